// Helpers for babble's tests: whole files as byte strings, scratch
// directories, output captured in memory and runs of the built program.

#ifndef BABBLE_TESTING_TEST_UTIL_H_
#define BABBLE_TESTING_TEST_UTIL_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/lexicon.h"
#include "textio/text_stream.h"

namespace babble::testing {

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// How many entries the directory `dir` holds.
int entriesIn(const std::filesystem::path& dir);

// How many descriptors this process has open, as /proc/self/fd lists them
// (which a test that counts them checks is there).
int openDescriptors();

// A lexicon's reallocate hook whose memory runs out after `allowedGrowths`
// more growths: a test sets the count, then the hook.
extern int allowedGrowths;
void* failingReallocate(void* block, std::size_t size);

// A fresh, empty directory, removed with everything in it at scope exit.
struct TempDir {
  std::filesystem::path path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

// The bytes that `write` sends through a TextOutput, flushes included.
std::string captureOutput(const std::function<void(TextOutput&)>& write);

// The same, one string for each time the TextOutput handed bytes on: each is
// one write call of a real file.
std::vector<std::string> captureWrites(const std::function<void(TextOutput&)>& write);

// Calls `read` with a TextInput over `bytes`, handed out `chunk` bytes at a
// time.
void withInput(std::string_view bytes, const std::function<void(TextInput&)>& read,
               std::size_t chunk = kInputBufferSize);

// The Lexicon that loading `bytes` gives, read `chunk` bytes at a time.
Lexicon loadBytes(std::string_view bytes, std::size_t chunk = kInputBufferSize);

struct RunResult {
  int status = -1;     // the exit status, or -1 if the program did not exit normally
  std::string output;  // what it wrote to standard output
};

// Runs the shell `command` in `dir` (via /bin/sh), its standard output going
// to a file that is read back.
RunResult runIn(const std::filesystem::path& dir, const std::string& command);

// Quotes `text` for the shell.
std::string shellQuote(std::string_view text);

// What babble prints for `input` before its tab.
std::string reportFor(std::string_view input);

// What babble writes into output.txt for `input` when seeded with `seed`.
std::string textForSeed(std::string_view input, std::uint32_t seed);

// The seed babble takes from the clock now.
std::uint32_t clockSeed();

// Whether `text` is what babble writes for `input` with a seed from `first`
// to `last`.
bool isTextOfSeedBetween(std::string_view text, std::string_view input, std::uint32_t first,
                         std::uint32_t last);

struct SeededRun {
  RunResult run;
  std::string text;    // output.txt after the run
  std::string status;  // the file "status", if the command wrote one
  // output.txt is the text of a seed taken from the clock while it ran.
  bool textOfClockSeed = false;
};

// Writes `input` as input.txt into `dir` (unless `input` is null), runs the
// shell `command` there, and checks output.txt against the clock's seeds, for
// babble having loaded `loadedAs` (by default, `input` itself).
SeededRun runSeeded(const std::filesystem::path& dir, const std::string* input,
                    const std::string& command, const std::string* loadedAs = nullptr);

// runSeeded in a fresh directory, removed afterwards.
SeededRun runFresh(const std::string* input, const std::string& command,
                   const std::string* loadedAs = nullptr);

}  // namespace babble::testing

#endif  // BABBLE_TESTING_TEST_UTIL_H_
