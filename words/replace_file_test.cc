// Tests of replacing a file only once all of it is written.

#include "words/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "testing/test_util.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Counts entries of every kind, names with a leading dot too, so a temporary file left behind
// shows.
int filesIn(const fs::path& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++count;
  return count;
}

// The iterator's own descriptor may be among those counted, so a count means something only
// against another made the same way.
int openFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

TEST(ReplaceFileTest, WritesANewFileOrReplacesTheOld) {
  const TempDir dir;
  const fs::path file = dir.path / "input.txt";
  std::string error;
  ASSERT_TRUE(replaceFile(file, "one\n", error)) << error;
  EXPECT_EQ(readFile(file), "one\n");
  // The rename puts a new file in the old one's place, so this mode lasts only if replaceFile
  // copies it.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(replaceFile(file, "two\n", error)) << error;
  EXPECT_EQ(readFile(file), "two\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(filesIn(dir.path), 1);
}

// A temporary name already taken is passed over, and leaves no file open.
TEST(ReplaceFileTest, TakesTheNextFreeTemporaryName) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd to count open files";
  const TempDir dir;
  // The first name createBeside tries in this process: with process id 4711, ".input.txt.4711-0"
  // is taken and ".input.txt.4711-1" is used.
  const std::string taken = ".input.txt." + std::to_string(getpid()) + "-0";
  writeFile(dir.path / taken, "someone else's");
  const int before = openFiles();
  std::string error;
  ASSERT_TRUE(replaceFile(dir.path / "input.txt", "list\n", error)) << error;
  EXPECT_EQ(openFiles(), before);
  EXPECT_EQ(readFile(dir.path / "input.txt"), "list\n");
  EXPECT_EQ(readFile(dir.path / taken), "someone else's");
  // The list and the taken file; the rename used up the temporary name.
  EXPECT_EQ(filesIn(dir.path), 2);
}

// A FIFO is no file to replace: what is written goes to its reader.
TEST(ReplaceFileTest, WritesAFifoDirectly) {
  const TempDir dir;
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a FIFO for writing normally waits for a reader, so the reading needs a thread of its
  // own; it ends once replaceFile has closed the FIFO.
  std::thread reader([&] { received = readFile(fifo); });
  std::string error;
  EXPECT_TRUE(replaceFile(fifo, "list\n", error)) << error;
  reader.join();
  EXPECT_EQ(received, "list\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(filesIn(dir.path), 1);
}

TEST(ReplaceFileTest, AFailureSaysWhatAndLeavesNothingBehind) {
  const TempDir dir;
  std::string error;
  // No temporary file can be made in a missing directory, and the message gives the path asked
  // for, not the temporary one.
  EXPECT_FALSE(replaceFile(dir.path / "no/such/input.txt", "list\n", error));
  EXPECT_EQ(error, "cannot create " + (dir.path / "no/such/input.txt").string() +
                       ": No such file or directory");
  // This device opens but fails each write, so the error comes from writeAndClose and not from the
  // open.
  EXPECT_FALSE(replaceFile("/dev/full", "list\n", error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
  // A directory is no regular file: it is opened, which fails.
  fs::create_directory(dir.path / "input.txt");
  EXPECT_FALSE(replaceFile(dir.path / "input.txt", "list\n", error));
  EXPECT_EQ(error, "cannot create " + (dir.path / "input.txt").string() + ": Is a directory");
  EXPECT_EQ(filesIn(dir.path), 1);
}

}  // namespace
}  // namespace babble
