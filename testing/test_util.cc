/*
 * Lets a test run babble's code inside its own process and as a shell command, and compare the
 * two. In memory, loadBytes fills a lexicon and captureOutput gathers what is written from it.
 * runSeeded reads the clock on both sides of a command, then searches the seeds in that span for
 * one whose in-process text equals output.txt.
 */
#include "testing/test_util.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/reader.h"
#include "report/inventory.h"

namespace babble::testing {
namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  char chunk[1 << 16];
  // The last read usually fills only part of the chunk and fails, so gcount tells whether it still
  // brought bytes: a file of 70000 bytes comes as 65536 and then 4464. A file that cannot be
  // opened gives an empty string.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int entriesIn(const fs::path& dir) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++count;
  return count;
}

int openDescriptors() { return entriesIn("/proc/self/fd"); }

int allowedGrowths = 0;

void* failingReallocate(void* block, std::size_t size) {
  // Refused calls count down too, so once the count is used up every call fails until a test sets
  // it again. A refused block is neither freed nor moved.
  if (allowedGrowths-- <= 0) return nullptr;
  return std::realloc(block, size);
}

TempDir::TempDir() {
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("babble-test-" + std::to_string(entropy()));
    // False means the name is already taken, so a directory that was there before is never adopted
    // and later deleted.
    if (fs::create_directory(candidate)) {
      path = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave unreadable or unwritable entries behind; make them
  // removable. A link is left alone: what it points to (/dev/null, a test's
  // own standard output) is not the test's to change.
  for (const auto& entry : fs::recursive_directory_iterator(path, ignored)) {
    if (entry.is_symlink(ignored)) continue;
    // The iterator enters a directory only on its next step, so an unreadable one is opened up in
    // time.
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path, ignored);
}

std::vector<std::string> captureWrites(const std::function<void(TextOutput&)>& write) {
  std::vector<std::string> writes;
  {
    TextOutput out;
    out.attach(
        [](void* context, std::string_view bytes) {
          static_cast<std::vector<std::string>*>(context)->emplace_back(bytes);
          return true;
        },
        &writes);
    write(out);
    out.close();
  }
  return writes;
}

std::string captureOutput(const std::function<void(TextOutput&)>& write) {
  std::string bytes;
  for (const std::string& piece : captureWrites(write)) bytes += piece;
  return bytes;
}

void withInput(std::string_view bytes, const std::function<void(TextInput&)>& read,
               std::size_t chunk) {
  TextInput in;
  in.attach(bytes, chunk);
  read(in);
}

Lexicon loadBytes(std::string_view bytes, std::size_t chunk) {
  Lexicon lexicon;
  withInput(
      bytes,
      [&](TextInput& in) {
        Token token;
        loadLexicon(in, token, lexicon);
      },
      chunk);
  return lexicon;
}

std::string shellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped quote
    // and opens them again: it's becomes 'it'\''s'.
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

RunResult runIn(const fs::path& dir, const std::string& command) {
  // Kept beside the directory, not in it, so the capture adds no entry that the command or a count
  // of entries would see.
  const fs::path stdoutFile = dir.parent_path() / (dir.filename().string() + ".stdout");
  const std::string line = "cd " + shellQuote(dir.string()) + " && { " + command + "; } > " +
                           shellQuote(stdoutFile.string());
  const int raw = std::system(line.c_str());
  RunResult result;
  // system() returns a wait status, in which an exit status of 3 is 768 on Linux, so it has to be
  // unpacked. The -1 stays when the shell could not be started or was itself killed by a signal.
  if (raw != -1 && WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.output = readFile(stdoutFile);
  fs::remove(stdoutFile);
  return result;
}

std::string reportFor(std::string_view input) {
  const Lexicon lexicon = loadBytes(input);
  return captureOutput([&](TextOutput& out) { printInventory(lexicon, out); });
}

std::string textForSeed(std::string_view input, std::uint32_t seed) {
  const Lexicon lexicon = loadBytes(input);
  srand(seed);
  return captureOutput([&](TextOutput& out) { generateText(lexicon, out); });
}

std::uint32_t clockSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

bool isTextOfSeedBetween(std::string_view text, std::string_view input, std::uint32_t first,
                         std::uint32_t last) {
  // Testing for inequality lets the range cross the 32-bit wrap: from 4294967295 to 0 tries both
  // seeds, where a less-than test would try none.
  for (std::uint32_t seed = first; seed != last + 1; ++seed) {
    if (text == textForSeed(input, seed)) return true;
  }
  return false;
}

SeededRun runSeeded(const fs::path& dir, const std::string* input, const std::string& command,
                    const std::string* loadedAs) {
  if (input != nullptr) writeFile(dir / "input.txt", *input);
  SeededRun result;
  // Has to be read before the command starts, or its seed could fall below the range. Readings of
  // 100 and 102 give the seeds 100 to 103 to try.
  const std::uint32_t before = clockSeed();
  result.run = runIn(dir, command);
  // time() reads a clock that may lag the system's precise one by a tick, so
  // a runtime that reads the precise one (Wine's) can already be a second on.
  const std::uint32_t after = clockSeed() + 1;
  result.text = readFile(dir / "output.txt");
  result.status = readFile(dir / "status");
  // With neither string given, the text is compared with what an empty input produces.
  const std::string loaded = loadedAs != nullptr ? *loadedAs : input != nullptr ? *input : "";
  result.textOfClockSeed = isTextOfSeedBetween(result.text, loaded, before, after);
  return result;
}

SeededRun runFresh(const std::string* input, const std::string& command,
                   const std::string* loadedAs) {
  const TempDir dir;
  return runSeeded(dir.path, input, command, loadedAs);
}

}  // namespace babble::testing
