// Tests of replacing a file only once all of it is written.

#include "textio/replace_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/test_util.h"
#include "textio/system_io.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::entriesIn;
using testing::openDescriptors;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

struct stat statusOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

// What replacing `path` with "new\n" gives: "replaced", or the error.
std::string outcomeOf(const fs::path& path) {
  std::string error;
  return replaceFile(path, "new\n", error) ? "replaced" : error;
}

// The user nobody, whom root becomes to be refused what root may do.
const passwd* nobody() { return getpwnam("nobody"); }

// Gives `path` to nobody.
void giveToNobody(const fs::path& path) {
  ASSERT_EQ(chown(path.c_str(), nobody()->pw_uid, nobody()->pw_gid), 0) << path;
}

// Runs `body` without root's powers: as nobody, in a child process whose
// answer comes back through a pipe, when the tests run as root; else here.
std::string withoutRoot(const std::function<std::string()>& body) {
  if (geteuid() != 0) return body();
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::string answer =
        setgroups(0, nullptr) == 0 && setgid(nobody()->pw_gid) == 0 && setuid(nobody()->pw_uid) == 0
            ? body()
            : "cannot become nobody";
    const bool sent = write(ends[1], answer.data(), answer.size()) == ssize_t(answer.size());
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  std::string answer;
  char chunk[512];
  for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) {
    answer.append(chunk, std::size_t(got));
  }
  close(ends[0]);
  waitpid(child, nullptr, 0);
  return answer;
}

// A new file, the old one replaced: its permissions stay, and another hard
// link to it keeps the old text.
TEST(ReplaceFileTest, WritesANewFileOrReplacesTheOld) {
  const TempDir dir;
  const fs::path file = dir.path / "input.txt";
  std::string error;
  ASSERT_TRUE(replaceFile(file, "one\n", error)) << error;
  EXPECT_EQ(readFile(file), "one\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_hard_link(file, dir.path / "other.txt");
  ASSERT_TRUE(replaceFile(file, "two\n", error)) << error;
  EXPECT_EQ(readFile(file), "two\n");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(dir.path / "other.txt"), "one\n");
  EXPECT_EQ(entriesIn(dir.path), 2);
}

// Text written as it is made: in pieces, or not at all when the writer
// says why, leaving the old file and no temporary one.
TEST(ReplaceFileTest, TakesTextAsItIsWritten) {
  const TempDir dir;
  const fs::path file = dir.path / "input.txt";
  writeFile(file, "old\n");
  std::string error;
  const TextWriter pieces = [](int fd, std::string&) {
    return writeAll(fd, "ne", 2) && writeAll(fd, "w\n", 2);
  };
  ASSERT_TRUE(replaceFile(file, pieces, error)) << error;
  EXPECT_EQ(readFile(file), "new\n");
  const TextWriter refusing = [](int fd, std::string& why) {
    writeAll(fd, "half", 4);
    why = "input.txt changed while it was read";
    return false;
  };
  EXPECT_FALSE(replaceFile(file, refusing, error));
  EXPECT_EQ(error, "input.txt changed while it was read");
  EXPECT_EQ(readFile(file), "new\n");
  EXPECT_EQ(entriesIn(dir.path), 1);
}

// The longest name a file system allows is made and replaced: the
// temporary file's name beside it is no longer.
TEST(ReplaceFileTest, ReplacesAFileOfTheLongestName) {
  const TempDir dir;
  const fs::path file = dir.path / std::string(255, 'n');
  EXPECT_EQ(outcomeOf(file), "replaced");
  EXPECT_EQ(outcomeOf(file), "replaced");
  EXPECT_EQ(readFile(file), "new\n");
  EXPECT_EQ(entriesIn(dir.path), 1);
}

// A temporary name already taken is passed over, and leaves no file open.
TEST(ReplaceFileTest, TakesTheNextFreeTemporaryName) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd to count open files";
  const TempDir dir;
  const std::string taken = ".input.txt." + std::to_string(getpid()) + "-0";
  writeFile(dir.path / taken, "someone else's");
  const int before = openDescriptors();
  std::string error;
  ASSERT_TRUE(replaceFile(dir.path / "input.txt", "list\n", error)) << error;
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(readFile(dir.path / "input.txt"), "list\n");
  EXPECT_EQ(readFile(dir.path / taken), "someone else's");
  EXPECT_EQ(entriesIn(dir.path), 2);
}

// A FIFO is no file to replace: what is written goes to its reader.
TEST(ReplaceFileTest, WritesAFifoDirectly) {
  const TempDir dir;
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = readFile(fifo); });
  std::string error;
  EXPECT_TRUE(replaceFile(fifo, "list\n", error)) << error;
  reader.join();
  EXPECT_EQ(received, "list\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(entriesIn(dir.path), 1);
}

TEST(ReplaceFileTest, AFailureSaysWhatAndLeavesNothingBehind) {
  const TempDir dir;
  std::string error;
  EXPECT_FALSE(replaceFile(dir.path / "no/such/input.txt", "list\n", error));
  EXPECT_EQ(error, "cannot create " + (dir.path / "no/such/input.txt").string() +
                       ": No such file or directory");
  // A FIFO whose reader goes away unread: more than it holds cannot go.
  const fs::path fifo = dir.path / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread reader([&] { close(open(fifo.c_str(), O_RDONLY)); });
  const auto previous = std::signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(replaceFile(fifo, std::string(1 << 20, 'x'), error));
  std::signal(SIGPIPE, previous);
  reader.join();
  EXPECT_EQ(error, "cannot write " + fifo.string() + ": Broken pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove(fifo);
  // A directory is no regular file: it is opened, which fails.
  fs::create_directory(dir.path / "input.txt");
  EXPECT_FALSE(replaceFile(dir.path / "input.txt", "list\n", error));
  EXPECT_EQ(error, "cannot create " + (dir.path / "input.txt").string() + ": Is a directory");
  EXPECT_EQ(entriesIn(dir.path), 1);
}

// A symbolic link is followed, from the directory it stands in, to the file
// it names, which is replaced or, when missing, made there; the links stay.
TEST(ReplaceFileTest, FollowsSymbolicLinks) {
  const struct {
    const char* name;                                        // replaced
    std::vector<std::pair<const char*, const char*>> links;  // link, target
    const char* written;                                     // the file made or replaced
    const char* error;                                       // else
  } cases[] = {
      {"link", {{"link", "input.txt"}}, "input.txt", nullptr},
      {"sub/link", {{"sub/link", "../input.txt"}}, "input.txt", nullptr},
      {"a", {{"a", "b"}, {"b", "input.txt"}}, "input.txt", nullptr},
      {"link", {{"link", "made.txt"}}, "made.txt", nullptr},
      {"sub/link", {{"sub/link", "made.txt"}}, "sub/made.txt", nullptr},
      {"a", {{"a", "sub/b"}, {"sub/b", "made.txt"}}, "sub/made.txt", nullptr},
      {"link", {{"link", "no/such/made.txt"}}, nullptr, "No such file or directory"},
      {"a", {{"a", "b"}, {"b", "a"}}, nullptr, "Too many levels of symbolic links"},
      {"a", {{"a", "a"}}, nullptr, "Too many levels of symbolic links"},
  };
  for (const auto& c : cases) {
    const TempDir dir;
    writeFile(dir.path / "input.txt", "old\n");
    fs::create_directory(dir.path / "sub");
    for (const auto& [link, target] : c.links) fs::create_symlink(target, dir.path / link);
    const std::string expected =
        c.written != nullptr ? "replaced"
                             : "cannot create " + (dir.path / c.name).string() + ": " + c.error;
    EXPECT_EQ(outcomeOf(dir.path / c.name), expected) << c.name << " -> " << c.links[0].second;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path)) {
      files += fs::is_regular_file(entry.symlink_status());
    }
    if (c.written != nullptr) {
      EXPECT_EQ(readFile(dir.path / c.written), "new\n") << c.written;
    }
    const bool madeOne = c.written != nullptr && std::string(c.written) != "input.txt";
    EXPECT_EQ(files, madeOne ? 2 : 1) << c.name << " -> " << c.links[0].second;
    if (c.written == nullptr || madeOne) {
      EXPECT_EQ(readFile(dir.path / "input.txt"), "old\n");
    }
    for (const auto& [link, target] : c.links) EXPECT_TRUE(fs::is_symlink(dir.path / link)) << link;
  }
}

// In a directory anyone may write and only owners delete from, like /tmp,
// a link is followed only when it is the user's or the directory owner's:
// another user's link could lead to a file of the user's choosing.
TEST(ReplaceFileTest, FollowsNoStrangersLinkInASharedDirectory) {
  if (geteuid() != 0 || nobody() == nullptr) {
    GTEST_SKIP() << "only root makes a link of another user (nobody)";
  }
  const struct {
    bool directoryIsNobodys, linkIsNobodys;
    bool followed;
  } cases[] = {
      {false, false, true},  // the user's own link
      {false, true, false},  // a stranger's
      {true, true, true},    // the directory owner's
  };
  for (const auto& c : cases) {
    const TempDir dir;
    const fs::path shared = dir.path / "tmp";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    writeFile(dir.path / "victim.txt", "old\n");
    const fs::path link = shared / "out.txt";
    fs::create_symlink(dir.path / "victim.txt", link);
    if (c.directoryIsNobodys) giveToNobody(shared);
    if (c.linkIsNobodys) {
      ASSERT_EQ(lchown(link.c_str(), nobody()->pw_uid, nobody()->pw_gid), 0);
    }
    EXPECT_EQ(outcomeOf(link),
              c.followed ? "replaced" : "cannot create " + link.string() + ": Permission denied")
        << c.directoryIsNobodys << c.linkIsNobodys;
    EXPECT_EQ(readFile(dir.path / "victim.txt"), c.followed ? "new\n" : "old\n");
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// A file the user may not write stays as it is, although the user may
// replace it in the directory.
TEST(ReplaceFileTest, LeavesAFileTheUserMayNotWrite) {
  if (geteuid() == 0 && nobody() == nullptr) GTEST_SKIP() << "no user nobody to run as";
  const TempDir dir;
  const fs::path file = dir.path / "input.txt";
  writeFile(file, "old\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  if (geteuid() == 0) {
    giveToNobody(dir.path);
    giveToNobody(file);
  }
  EXPECT_EQ(withoutRoot([&] { return outcomeOf(file); }),
            "cannot create " + file.string() + ": Permission denied");
  EXPECT_EQ(readFile(file), "old\n");
  EXPECT_EQ(entriesIn(dir.path), 1);
}

// Root gives the new file the old one's owner and group.
TEST(ReplaceFileTest, KeepsTheOwnerAndGroup) {
  if (geteuid() != 0 || nobody() == nullptr) {
    GTEST_SKIP() << "only root gives a file to another user (nobody)";
  }
  const TempDir dir;
  const fs::path file = dir.path / "input.txt";
  writeFile(file, "old\n");
  giveToNobody(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const struct stat before = statusOf(file);
  EXPECT_EQ(outcomeOf(file), "replaced");
  const struct stat after = statusOf(file);
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file
  EXPECT_EQ(after.st_uid, nobody()->pw_uid);
  EXPECT_EQ(after.st_gid, nobody()->pw_gid);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(readFile(file), "new\n");
}

// A file the user may write but no new file can replace is written in
// place: a file of another user, and a file in a directory the user may not
// write.
TEST(ReplaceFileTest, WritesInPlaceWhatNoNewFileCanReplace) {
  if (geteuid() != 0 || nobody() == nullptr) {
    GTEST_SKIP() << "only root makes a file of another user (nobody) to write";
  }
  const TempDir dir;
  giveToNobody(dir.path);
  const fs::path rootsFile = dir.path / "roots.txt";
  writeFile(rootsFile, "old\n");
  fs::permissions(rootsFile, fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                 ~fs::perms::others_exec);
  fs::create_directory(dir.path / "locked");
  const fs::path lockedIn = dir.path / "locked/input.txt";
  writeFile(lockedIn, "old\n");
  giveToNobody(lockedIn);
  for (const fs::path& file : {rootsFile, lockedIn}) {
    const struct stat before = statusOf(file);
    EXPECT_EQ(withoutRoot([&] { return outcomeOf(file); }), "replaced") << file;
    const struct stat after = statusOf(file);
    EXPECT_EQ(after.st_ino, before.st_ino) << file;
    EXPECT_EQ(after.st_uid, before.st_uid) << file;
    EXPECT_EQ(readFile(file), "new\n") << file;
  }
  EXPECT_EQ(entriesIn(dir.path), 2);
  EXPECT_EQ(entriesIn(dir.path / "locked"), 1);
}

}  // namespace
}  // namespace babble
