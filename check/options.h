// babble-check's command line: its options, read as GNU tools read theirs,
// and what they mean for the output.

#ifndef BABBLE_CHECK_OPTIONS_H_
#define BABBLE_CHECK_OPTIONS_H_

#include <cstdint>
#include <optional>
#include <vector>

#include "check/check.h"
#include "check/rules.h"

namespace babble::cli {

// The exit statuses of a clean run and of trouble: a file that cannot be
// read, output that cannot be written, a wrong command line.
inline constexpr int kClean = 0;
inline constexpr int kTrouble = 2;

inline constexpr char kProgram[] = "babble-check";

enum class Color { Auto, Always, Never };
enum class Format { Text, Json, Sarif };

struct Options {
  std::vector<const char*> files;  // input.txt when none is given
  const char* stdinName = "-";     // what standard input is called
  bool quiet = false;
  bool source = true;  // the source line under each finding
  bool fix = false;
  bool unsafeFixes = false;
  bool diff = false;
  babble::RuleSet disabled;
  Color color = Color::Auto;
  Format format = Format::Text;
  std::uint64_t maxFindings = babble::kDefaultMaxFindings;
};

// Parses the command line into `options`; an exit status when the program
// is to stop at once. The whole command line is read before --help or
// --version is answered, so that a mistake is one wherever it stands.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

// Everything printed has gone out; otherwise says why not. Returns `status`,
// or kTrouble when standard output failed.
int finishOutput(int status);

// Whether what is printed is colored: as `color` says; for Color::Auto, when
// standard output is a terminal, NO_COLOR is unset or empty and TERM is not
// dumb.
bool useColor(Color color);

// "-" names standard input, as for other tools; "./-" is the file.
bool isStandardInput(const char* file);

}  // namespace babble::cli

#endif  // BABBLE_CHECK_OPTIONS_H_
