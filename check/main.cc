// babble-check: reads word-list files exactly as babble does and tells the
// user what will go wrong, as warnings in the compilers' form, then what
// babble will load from each. Exit status: the worst of the files': 0 with
// nothing to warn about, 1 with warnings, 2 when a file cannot be read or
// the command line is wrong.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/diff.h"
#include "check/excerpt.h"
#include "check/fix_rounds.h"
#include "check/json.h"
#include "check/options.h"
#include "check/sarif.h"
#include "check/source.h"
#include "check/token_text.h"
#include "lexicon/lexicon.h"
#include "textio/replace_file.h"
#include "textio/system_io.h"
#include "textio/text_stream.h"

using babble::cli::finishOutput;
using babble::cli::Fixing;
using babble::cli::fixRounds;
using babble::cli::Format;
using babble::cli::FoundFix;
using babble::cli::isStandardInput;
using babble::cli::kClean;
using babble::cli::kProgram;
using babble::cli::kTrouble;
using babble::cli::Options;
using babble::cli::parseOptions;
using babble::cli::readAgain;
using babble::cli::sizeOf;
using babble::cli::useColor;

namespace {

struct Printer {
  std::string file;  // as the findings name it
  Format format = Format::Text;
  bool color = false;
  std::FILE* out = stdout;  // standard error when standard output takes a fixed list
  const char* before = "";  // printed before the first line, to part it from the file before
  std::uint64_t printed = 0;
  babble::JsonDocument json;
  babble::SarifLog* sarif = nullptr;  // the log of all the files, in SARIF
  std::string name;                   // the file's name as given, for SARIF
  babble::ByteSource bytes{};         // the file's bytes read again, for fixes in SARIF
  // Where the lines under the findings are read from; none without them.
  babble::ByteSource* source = nullptr;
  // The findings of an input copied as it is read, held until the copy is
  // whole: a line may go on past what was read when its finding came.
  bool hold = false;
  std::vector<babble::Diagnostic> held;
  // The fix of the last finding, whose notes show the rest of it, and the
  // bytes its line showed.
  std::optional<babble::Fix> fix;
  std::uint64_t shownFrom = 0, shownTo = 0;

  // Called before each line of text.
  void startLine() {
    std::fputs(before, out);
    before = "";
  }
};

// The source line under a finding, with its caret and its fix-it, as clang
// prints them; nothing for a finding about the whole file, or one whose
// line cannot be read.
void printExcerpt(Printer& printer, const babble::Diagnostic& diagnostic) {
  if (printer.source == nullptr || diagnostic.wholeFile) return;
  // A note shows what its finding's fix puts on its line, if that is not
  // the finding's line.
  std::optional<babble::Fix> rest;
  if (diagnostic.attached && printer.fix) {
    rest = babble::Fix{};
    for (const babble::Replacement& r : printer.fix->replacements) {
      if (r.offset < printer.shownFrom || r.offset > printer.shownTo) {
        rest->replacements.push_back(r);
      }
    }
  }
  const babble::Fix* fix = diagnostic.attached ? (rest ? &*rest : nullptr)
                                               : (diagnostic.fix ? &*diagnostic.fix : nullptr);
  const babble::Excerpt excerpt = babble::excerptOf(
      *printer.source, {diagnostic.offset, diagnostic.length, diagnostic.position}, fix);
  if (!diagnostic.attached) {
    printer.fix = diagnostic.fix;
    printer.shownFrom = excerpt.from;
    printer.shownTo = excerpt.to;
  }
  if (excerpt.text.empty() && excerpt.caret.empty()) return;
  const char* const green = printer.color ? "\033[1;32m" : "";
  const char* const reset = printer.color ? "\033[m" : "";
  std::fprintf(printer.out, "%s%s\n%s%s%s%s\n", excerpt.gutter.c_str(), excerpt.text.c_str(),
               excerpt.blank.c_str(), green, excerpt.caret.c_str(), reset);
  if (!excerpt.fixIt.empty()) {
    std::fprintf(printer.out, "%s%s%s%s\n", excerpt.blank.c_str(), green, excerpt.fixIt.c_str(),
                 reset);
  }
}

// One diagnostic line, as compilers print them, and as editors read them.
void printText(Printer& printer, const babble::Diagnostic& diagnostic) {
  const bool warning = diagnostic.severity == babble::Severity::Warning;
  const char* const bold = printer.color ? "\033[1m" : "";
  const char* const hue = !printer.color ? "" : warning ? "\033[1;35m" : "\033[1;36m";
  const char* const reset = printer.color ? "\033[m" : "";
  // A finding about the whole file names the file alone, as compilers do.
  char place[48] = "";
  if (!diagnostic.wholeFile) {
    std::snprintf(place, sizeof place, ":%llu:%llu",
                  static_cast<unsigned long long>(diagnostic.position.line),
                  static_cast<unsigned long long>(diagnostic.position.column));
  }
  // A finding names its rule, as compilers name the flag of a warning; a
  // note that goes with a finding is the finding's.
  const std::string rule =
      diagnostic.attached ? "" : " [" + std::string(babble::ruleName(diagnostic.rule)) + "]";
  printer.startLine();
  std::fprintf(printer.out, "%s%s%s:%s %s%s%s %s%s\n", bold, printer.file.c_str(), place, reset,
               hue, warning ? "warning:" : "note:", reset, diagnostic.message.c_str(),
               rule.c_str());
  printExcerpt(printer, diagnostic);
}

void printDiagnostic(void* context, const babble::Diagnostic& diagnostic) {
  Printer& printer = *static_cast<Printer*>(context);
  if (printer.format == Format::Json) {
    std::fputs(babble::addJsonFinding(printer.json, diagnostic).c_str(), printer.out);
  } else if (printer.format == Format::Sarif) {
    std::fputs(
        babble::addSarifResult(*printer.sarif, diagnostic, printer.name, printer.bytes).c_str(),
        printer.out);
  } else if (printer.hold) {
    printer.held.push_back(diagnostic);
  } else {
    printText(printer, diagnostic);
  }
  ++printer.printed;
}

// The findings held while the input was copied, now that it is whole.
void printHeld(Printer& printer) {
  printer.hold = false;
  for (const babble::Diagnostic& diagnostic : printer.held) printText(printer, diagnostic);
  printer.held.clear();
}

// One line for each kind of finding that had more than the limit, printed
// as a note on the file.
void printOmissions(Printer& printer, const babble::CheckReport& report) {
  for (const babble::Omission& omission : report.omissions) {
    const bool warnings = omission.severity == babble::Severity::Warning;
    const bool one = omission.count == 1;
    babble::Diagnostic line;
    line.severity = babble::Severity::Note;
    line.wholeFile = true;
    line.rule = omission.rule;
    line.message = std::to_string(omission.count) + " more " +
                   (warnings ? (one ? "warning" : "warnings") : (one ? "note" : "notes")) +
                   " like the one at " + std::to_string(omission.lastShown.line) + ":" +
                   std::to_string(omission.lastShown.column) + (one ? " is" : " are") +
                   " not shown";
    printText(printer, line);
  }
}

// A file's name in a message on standard error: as it is, or quoted and
// escaped as a token is, when it is empty or holds what would not show.
std::string nameInMessage(std::string_view name) {
  const std::string escaped = babble::escaped(name);
  return name.empty() || escaped != name ? babble::quoted(name) : escaped;
}

// What the checks of all the files add up to.
struct Totals {
  int status = kClean;  // the worst
  babble::CheckReport counts;
  std::uint64_t fixed = 0;     // fixes made, with --fix
  bool fixing = false;         // --fix was given
  std::uint64_t wouldFix = 0;  // with --diff, the fixes it shows
};

// Copies what `fd` has yet to give into `source`'s copy; false with errno
// set when that failed.
bool copyRest(int fd, babble::Source& source) {
  std::vector<char> buffer(std::size_t{1} << 16);
  for (;;) {
    const long got = babble::readSome(fd, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0 || !babble::writeAll(source.fd, buffer.data(), static_cast<std::size_t>(got))) {
      return false;
    }
  }
}

// Copies all of `source` to `fd`; false with errno set when a write failed.
bool copyAll(babble::ByteSource source, int fd) {
  std::vector<char> buffer(std::size_t{1} << 16);
  for (std::uint64_t offset = 0;;) {
    const std::size_t got = source.read(source.context, offset, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (!babble::writeAll(fd, buffer.data(), got)) return false;
    offset += got;
  }
}

// What --fix printed for a file: the fixes made, each as a line of its own,
// at most so many of a rule, then how many more.
void printFixed(Printer& printer, const std::vector<FoundFix>& applied, std::uint64_t maxFindings) {
  std::array<std::uint64_t, babble::kRuleCount> told{};
  const char* const green = printer.color ? "\033[1;32m" : "";
  const char* const bold = printer.color ? "\033[1m" : "";
  const char* const reset = printer.color ? "\033[m" : "";
  for (const FoundFix& found : applied) {
    std::uint64_t& shown = told[static_cast<std::size_t>(found.rule)];
    if (maxFindings != 0 && shown++ >= maxFindings) continue;
    printer.startLine();
    // "FILE: fixed:", so that an editor takes no place of the old text
    // for a finding of the new.
    std::fprintf(printer.out, "%s%s:%s %sfixed:%s %s (at %llu:%llu) [%s]\n", bold,
                 printer.file.c_str(), reset, green, reset, found.fix.description.c_str(),
                 static_cast<unsigned long long>(found.position.line),
                 static_cast<unsigned long long>(found.position.column),
                 std::string(babble::ruleName(found.rule)).c_str());
  }
  for (std::size_t rule = 0; rule < babble::kRuleCount; ++rule) {
    if (maxFindings == 0 || told[rule] <= maxFindings) continue;
    const std::uint64_t more = told[rule] - maxFindings;
    printer.startLine();
    std::fprintf(printer.out, "%s%s:%s %sfixed:%s %llu more of the same [%s]\n", bold,
                 printer.file.c_str(), reset, green, reset, static_cast<unsigned long long>(more),
                 std::string(babble::ruleName(static_cast<babble::Rule>(rule))).c_str());
  }
}

// Whether the file `name` is still the one `before` describes: a file that
// changed while it was read is not written over.
bool unchanged(const char* name, const struct stat& before) {
  struct stat now {};
  if (stat(name, &now) != 0) return false;
  return now.st_dev == before.st_dev && now.st_ino == before.st_ino &&
         now.st_size == before.st_size && now.st_mtime == before.st_mtime
#ifdef __linux__
         && now.st_mtim.tv_nsec == before.st_mtim.tv_nsec
#endif
      ;
}

// Reports on the input `fd` (whose second reading is `source`, if any), as
// the findings, the summary and the rest; true if it printed anything.
bool report(const Options& options, std::string_view shownName, int fd, babble::Source* source,
            bool several, Printer& printer, Totals& totals, std::optional<std::uint64_t> fixed) {
  const int openError = errno;  // the reason, if `fd` is -1
  babble::TextInput input;
  errno = openError;
  input.openDescriptor(fd);
  babble::Lexicon lexicon;
  printer.json.fixed = fixed;
  if (options.format == Format::Json) {
    printer.startLine();
    std::fputs(babble::openJson(shownName).c_str(), printer.out);
  }
  babble::CheckOptions checkOptions;
  checkOptions.size = sizeOf(fd);
  checkOptions.maxFindings = options.maxFindings;
  checkOptions.disabled = options.disabled;
  // The lines under the findings are read again: from the file, or from a
  // copy of what a pipe gave.
  babble::ByteSource bytes{};
  if (source != nullptr) {
    bytes = babble::byteSource(*source);
    printer.json.source = bytes;
    printer.bytes = bytes;
    if (options.format == Format::Text && options.source) printer.source = &bytes;
    if (source->copied && fixed == std::nullopt) {
      printer.hold = options.format == Format::Text;
      checkOptions.chunks = babble::copyChunk;
      checkOptions.chunksContext = source;
    }
  }
  const babble::CheckReport checked =
      babble::checkInput(input, lexicon, checkOptions, printDiagnostic, &printer);
  input.close();
  babble::releaseLexicon(lexicon);
  printHeld(printer);
  const int status = babble::exitStatus(checked);
  totals.status = std::max(totals.status, status);
  totals.counts.warnings += checked.warnings;
  totals.counts.notes += checked.notes;
  totals.counts.attachedNotes += checked.attachedNotes;
  totals.counts.safeFixes += checked.safeFixes;
  totals.counts.unsafeFixes += checked.unsafeFixes;
  if (status == kTrouble) {
    const std::string error = std::string(kProgram) + ": " + nameInMessage(shownName) + ": " +
                              std::strerror(checked.errorNumber);
    if (options.format == Format::Json) {
      std::fputs(babble::closeJson(printer.json, checked, error).c_str(), printer.out);
    }
    if (options.format == Format::Sarif) babble::addSarifError(*printer.sarif, printer.name, error);
    // What goes to standard output comes before the message.
    std::fflush(printer.out);
    std::fprintf(stderr, "%s\n", error.c_str());
    return options.format == Format::Json || printer.printed > 0;
  }
  if (options.format == Format::Json) {
    std::fputs(babble::closeJson(printer.json, checked).c_str(), printer.out);
    return true;
  }
  if (options.format == Format::Sarif) return true;
  printOmissions(printer, checked);
  if (options.quiet) return printer.printed > 0 || !checked.omissions.empty();
  printer.startLine();
  if (printer.printed > 0 || !checked.omissions.empty()) std::fputc('\n', printer.out);
  // With several files, each summary says whose it is, as head(1) does.
  if (several) std::fprintf(printer.out, "==> %s <==\n", printer.file.c_str());
  for (const std::string& line : babble::summaryLines(checked)) {
    std::fprintf(printer.out, "%s\n", line.c_str());
  }
  return true;
}

// Says that `name` cannot be done with, and why.
void failFile(Printer& printer, std::string_view name, const std::string& why, Totals& totals) {
  const std::string error = std::string(kProgram) + ": " + nameInMessage(name) + ": " + why;
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", error.c_str());
  if (printer.format == Format::Sarif) babble::addSarifError(*printer.sarif, printer.name, error);
  totals.status = kTrouble;
}

// Checks the file `name` (standard input for "-"), printing what it finds;
// with --fix or --diff, mends it first. `several` tells that other files are
// checked too, and `before` is text to print before anything else. True if
// it printed anything on standard output.
bool checkFile(const Options& options, const char* name, bool several, const char* before,
               babble::SarifLog& sarif, Totals& totals) {
  const bool standardInput = isStandardInput(name);
  const std::string_view shownName = standardInput ? options.stdinName : name;
  // The size comes from the descriptor read, never from a second look at
  // the name.
  const int fd = standardInput ? dup(STDIN_FILENO) : babble::openForReading(name);
  const int openError = errno;  // why it could not be opened, if it could not
  Printer printer;
  printer.file = babble::escaped(shownName);
  printer.format = options.format;
  printer.color = useColor(options.color);
  printer.before = before;
  printer.sarif = &sarif;
  printer.name = shownName;
  babble::Source source;
  const bool readable = fd >= 0 && babble::openSource(source, fd);
  if (!options.fix && !options.diff) {
    errno = openError;
    const bool printed =
        report(options, shownName, fd, readable ? &source : nullptr, several, printer, totals, {});
    babble::closeSource(source);
    return printed;
  }

  // --fix and --diff: the rounds of fixes first, then what remains.
  struct stat identity {};
  if (fd < 0 || fstat(fd, &identity) != 0) {
    failFile(printer, shownName, std::strerror(fd < 0 ? openError : errno), totals);
    if (fd >= 0) babble::closeDescriptor(fd);
    return false;
  }
  if (!standardInput && !S_ISREG(identity.st_mode)) {
    failFile(printer, shownName, "not a regular file, which --fix could write anew", totals);
    babble::closeDescriptor(fd);
    return false;
  }
  if (!readable) {
    failFile(printer, shownName, "cannot be read twice: no temporary file can be made", totals);
    babble::closeDescriptor(fd);
    return false;
  }
  // What a pipe gives is copied whole first, the bytes after a byte 26 too,
  // so that a fixed list keeps every byte it does not change.
  int input = fd;
  if (source.copied) {
    const bool copied = copyRest(fd, source);
    babble::closeDescriptor(fd);
    input = copied ? readAgain(source) : -1;
    source.copied = false;  // a file now, read where it lies
    if (input < 0) {
      failFile(printer, shownName, std::string("cannot copy: ") + std::strerror(errno), totals);
      babble::closeSource(source);
      return false;
    }
  }
  Fixing fixing = fixRounds(input, source, options);
  if (fixing.first.end == babble::LoadEnd::ReadError) {
    failFile(printer, shownName, std::strerror(fixing.first.errorNumber), totals);
    babble::closeSource(source);
    return false;
  }
  if (fixing.failed || source.failed) {
    failFile(printer, shownName,
             std::string("cannot write a temporary file: ") + std::strerror(fixing.errorNumber),
             totals);
    babble::closeSource(source);
    return false;
  }
  if (options.diff) {
    bool failed = false;
    const bool changed = babble::writeUnifiedDiff(
        babble::byteSource(source), fixing.result, shownName,
        {[](void*, std::string_view bytes) {
           return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
         },
         nullptr},
        failed);
    totals.wouldFix += fixing.applied.size();
    totals.status = std::max(totals.status, changed ? 1 : kClean);
    babble::closeSource(source);
    return changed;
  }
  if (standardInput) {
    // The fixed list goes to standard output, as it is; all the rest goes
    // to standard error.
    std::fflush(stdout);
    if (!copyAll(fixing.result, STDOUT_FILENO)) {
      failFile(printer, "standard output", std::strerror(errno), totals);
      babble::closeSource(source);
      return false;
    }
    printer.out = stderr;
  } else if (!fixing.applied.empty()) {
    std::string error;
    const babble::TextWriter write = [&](int out, std::string& why) {
      if (!copyAll(fixing.result, out)) return false;
      if (!unchanged(name, identity)) {
        why = std::string(kProgram) + ": " + nameInMessage(shownName) +
              ": changed while it was read, so it is not fixed";
        return false;
      }
      return true;
    };
    if (!babble::replaceFile(name, write, error)) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n",
                   error.starts_with(kProgram) ? error.c_str()
                                               : (std::string(kProgram) + ": " + error).c_str());
      totals.status = kTrouble;
      babble::closeSource(source);
      return false;
    }
  }
  totals.fixing = true;
  totals.fixed += fixing.applied.size();
  if (options.format == Format::Text && !options.quiet)
    printFixed(printer, fixing.applied, options.maxFindings);
  // What remains: the fixed text checked anew.
  babble::Source& last = fixing.spools.empty() ? source : fixing.spools.back()->source;
  const bool printed = report(options, shownName, readAgain(last), &last, several, printer, totals,
                              fixing.applied.size());
  babble::closeSource(source);
  return printed && printer.out == stdout;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> status = parseOptions(argc, argv, options)) return *status;

  const bool several = options.files.size() > 1;
  // The documents of several files make one JSON array.
  const bool jsonArray = options.format == Format::Json && several && !options.diff;
  // With --fix on standard input, the fixed list alone goes to standard
  // output.
  const bool fixedToOutput =
      options.fix && !options.diff &&
      std::any_of(options.files.begin(), options.files.end(), isStandardInput);
  std::FILE* const out = fixedToOutput ? stderr : stdout;
  if (jsonArray) std::fputs("[\n", out);
  // One SARIF log holds the results of all the files.
  babble::SarifLog sarif;
  const bool sarifLog = options.format == Format::Sarif && !options.diff;
  if (sarifLog) std::fputs(babble::openSarif(BABBLE_VERSION).c_str(), out);
  Totals totals;
  bool printed = false;
  for (const char* file : options.files) {
    // A file's output is parted from the one before it by a comma in a JSON
    // array, and by an empty line in text (findings alone need none).
    const char* before = !printed ? "" : jsonArray ? ",\n" : !options.quiet ? "\n" : "";
    printed = checkFile(options, file, several, before, sarif, totals) || printed;
  }
  if (jsonArray) std::fputs("]\n", out);
  if (sarifLog) std::fputs(babble::closeSarif(sarif, totals.status).c_str(), out);
  if (options.diff) {
    if (!options.quiet && totals.status != kTrouble) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n",
                   totals.wouldFix == 0
                       ? "nothing to fix"
                       : (std::to_string(totals.wouldFix) +
                          (totals.wouldFix == 1 ? " fix" : " fixes") + " would be made")
                             .c_str());
    }
  } else if (options.format == Format::Text && !options.quiet) {
    std::string count = babble::countLine(
        totals.counts, totals.fixing ? std::optional(totals.fixed) : std::nullopt);
    if (!count.empty()) std::fprintf(out, "\n%s\n", count.c_str());
  }
  return finishOutput(totals.status);
}
