// The checks that babble's programs built for another system or processor,
// run here (under Wine or qemu), give the bytes of the programs built for
// this machine, in fresh directories, on the same cases: babble's standard
// output byte for byte and, in output.txt, the text of a seed from the run's
// clock window, also when its standard output fails; babble-check's findings
// and babble-words' word list, the same files and statuses, and the same
// console text in the line ends of the build's console. Each check is
// skipped, with its reason, where the build cannot run here.

#ifndef BABBLE_TESTING_FOREIGN_BUILD_H_
#define BABBLE_TESTING_FOREIGN_BUILD_H_

#include <string>

namespace babble::testing {

struct ForeignBuild {
  std::string bin;     // the folder of its programs
  std::string skip;    // why they cannot run here, or ""
  std::string runner;  // what comes before a program on a command line: the emulator
  std::string suffix;  // of the programs' names (".exe")
  bool crlfConsole;    // its C library ends the console's lines with CR LF (Windows)
};

// The programs built for this machine, and the files the cases read.
struct NativeBuild {
  std::string babble;
  std::string check;
  std::string words;
  std::string examples;       // examples/
  std::string wordsTestdata;  // words/testdata: a small database and its word lists
};

// The shell command that runs `program` of `build` (with its suffix).
std::string commandOf(const ForeignBuild& build, const std::string& program);

// `text` as the build's console shows it.
std::string onConsoleOf(const ForeignBuild& build, const std::string& text);

// babble on every category, CR LF input, a byte 26, a list cut short and no
// input.txt at all.
void expectTheTextOfTheNativeBuild(const ForeignBuild& build, const NativeBuild& native);

// A write to the console that fails, or a pipe whose reader has gone, ends
// the report and nothing else.
void expectAFailingConsoleToLoseNothingElse(const ForeignBuild& build);

// babble-check on the examples and on a list with a warning of each kind.
void expectTheFindingsOfTheNativeBuild(const ForeignBuild& build, const NativeBuild& native);

// babble-words on the small database, into a file and on the console.
void expectTheWordListOfTheNativeBuild(const ForeignBuild& build, const NativeBuild& native);

}  // namespace babble::testing

#endif  // BABBLE_TESTING_FOREIGN_BUILD_H_
