// babble-check: reads word-list files exactly as babble does and tells the
// user what will go wrong, as warnings in the compilers' form, then what
// babble will load from each. Exit status: the worst of the files': 0 with
// nothing to warn about, 1 with warnings, 2 when a file cannot be read or
// the command line is wrong.

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/excerpt.h"
#include "check/json.h"
#include "check/source.h"
#include "check/token_text.h"
#include "lexicon/lexicon.h"
#include "textio/system_io.h"
#include "textio/text_stream.h"

namespace {

constexpr int kClean = 0;
constexpr int kTrouble = 2;

constexpr char kProgram[] = "babble-check";

constexpr char kUsage[] =
    "Usage: babble-check [OPTION]... [FILE]...\n"
    "Read each FILE (input.txt by default; standard input when FILE is -) as\n"
    "babble reads it, warn of everything babble will take otherwise than it was\n"
    "likely meant, then tell what babble will load from it.\n"
    "\n"
    "  -q, --quiet            print the warnings and notes only, not the summary\n"
    "      --format=FORMAT    print the findings and the summary as 'text' (the\n"
    "                         default) or as one 'json' document\n"
    "      --max-findings=N   print at most N findings of each kind (20 by\n"
    "                         default; 0 for all), and how many more there were\n"
    "      --no-source        print no source line under a finding\n"
    "      --color[=WHEN]     color the warnings and notes: WHEN is 'auto' (the\n"
    "                         default: on a terminal, unless NO_COLOR is set or\n"
    "                         TERM is dumb), 'always' (the default of a bare\n"
    "                         --color) or 'never'\n"
    "      --disable=RULE[,RULE...]\n"
    "                         neither print nor count the findings of these\n"
    "                         rules (see --list-rules)\n"
    "      --list-rules       list the rules, one to a line, and exit\n"
    "      --stdin-filename=NAME  name standard input NAME in what is printed\n"
    "  -h, --help             display this help and exit\n"
    "      --version          output version information and exit\n"
    "\n"
    "Exit status is 0 if there is nothing to warn about, 1 if there are\n"
    "warnings, and 2 if a FILE cannot be read, the output cannot be written or\n"
    "the command line is wrong.\n";

enum class Color { Auto, Always, Never };
enum class Format { Text, Json };

struct Options {
  std::vector<const char*> files;  // input.txt when none is given
  const char* stdinName = "-";     // what standard input is called
  bool quiet = false;
  bool source = true;  // the source line under each finding
  babble::RuleSet disabled;
  Color color = Color::Auto;
  Format format = Format::Text;
  std::uint64_t maxFindings = babble::kDefaultMaxFindings;
};

int usageError() {
  std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
  return kTrouble;
}

// The index of `argument` among `valid`, which it names whole or by an
// unambiguous start ("al" for "always"), as GNU tools take them; after
// saying what is wrong, nothing.
template <std::size_t kCount>
std::optional<std::size_t> matchArgument(const char* argument, const char* option,
                                         const char* const (&valid)[kCount], const char* list) {
  std::optional<std::size_t> match;
  bool ambiguous = false;
  const std::size_t length = std::strlen(argument);
  for (std::size_t i = 0; i < kCount; ++i) {
    if (std::strcmp(argument, valid[i]) == 0) return i;
    if (length > 0 && std::strncmp(argument, valid[i], length) == 0) {
      ambiguous = match.has_value();
      match = i;
    }
  }
  if (match && !ambiguous) return match;
  std::fprintf(stderr, "%s: %s argument '%s' for '%s'\n", kProgram,
               ambiguous ? "ambiguous" : "invalid", argument, option);
  std::fprintf(stderr, "Valid arguments are %s.\n", list);
  return std::nullopt;
}

// Everything printed has gone out; otherwise says why not.
int finishOutput(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: write error: %s\n", kProgram, std::strerror(errno));
    return kTrouble;
  }
  return status;
}

// A number of findings: decimal digits alone.
std::optional<std::uint64_t> parseCount(const char* text) {
  if (*text == '\0') return std::nullopt;
  std::uint64_t n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    if (n > (UINT64_MAX - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

// Adds the rules of a comma-separated list to `rules`; false after saying
// which name is no rule.
bool addRules(const char* list, babble::RuleSet& rules) {
  const std::string_view names(list);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    const std::string name(names.substr(start, end - start));
    const std::optional<babble::Rule> rule = babble::findRule(name);
    if (!rule) {
      std::fprintf(stderr, "%s: invalid argument '%s' for '--disable'\n", kProgram, name.c_str());
      std::fprintf(stderr, "Valid arguments are the rules that '%s --list-rules' lists.\n",
                   kProgram);
      return false;
    }
    rules.set(static_cast<std::size_t>(*rule));
    if (end == names.size()) return true;
    start = end + 1;
  }
}

// Parses the command line into `options`; an exit status when the program
// is to stop at once. The whole command line is read before --help or
// --version is answered, so that a mistake is one wherever it stands.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  enum {
    kColorOption = 256,
    kFormatOption,
    kMaxFindingsOption,
    kDisableOption,
    kListRulesOption,
    kStdinFilenameOption,
    kNoSourceOption,
    kVersionOption
  };
  static const option kLong[] = {
      {"quiet", no_argument, nullptr, 'q'},
      {"color", optional_argument, nullptr, kColorOption},
      {"format", required_argument, nullptr, kFormatOption},
      {"max-findings", required_argument, nullptr, kMaxFindingsOption},
      {"disable", required_argument, nullptr, kDisableOption},
      {"list-rules", no_argument, nullptr, kListRulesOption},
      {"no-source", no_argument, nullptr, kNoSourceOption},
      {"stdin-filename", required_argument, nullptr, kStdinFilenameOption},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersionOption},
      {nullptr, 0, nullptr, 0}};
  // getopt_long names the program by argv[0]: every message names it alike.
  argv[0] = const_cast<char*>(kProgram);
  int answer = 0;  // 'h', kListRulesOption or kVersionOption, whichever came first
  for (int c; (c = getopt_long(argc, argv, "qh", kLong, nullptr)) != -1;) {
    switch (c) {
      case 'q':
        options.quiet = true;
        break;
      case kColorOption: {
        static const char* const kWhen[] = {"auto", "always", "never"};
        constexpr Color kColors[] = {Color::Auto, Color::Always, Color::Never};
        if (optarg == nullptr) {
          options.color = Color::Always;
        } else if (const auto i =
                       matchArgument(optarg, "--color", kWhen, "'auto', 'always' and 'never'")) {
          options.color = kColors[*i];
        } else {
          return usageError();
        }
        break;
      }
      case kFormatOption: {
        static const char* const kFormats[] = {"text", "json"};
        const auto i = matchArgument(optarg, "--format", kFormats, "'text' and 'json'");
        if (!i) return usageError();
        options.format = *i == 0 ? Format::Text : Format::Json;
        break;
      }
      case kMaxFindingsOption: {
        const std::optional<std::uint64_t> n = parseCount(optarg);
        if (!n) {
          std::fprintf(stderr, "%s: invalid number of findings: '%s'\n", kProgram, optarg);
          return usageError();
        }
        options.maxFindings = *n;
        break;
      }
      case kNoSourceOption:
        options.source = false;
        break;
      case kStdinFilenameOption:
        if (*optarg == '\0') {
          std::fprintf(stderr, "%s: invalid argument '' for '--stdin-filename'\n", kProgram);
          return usageError();
        }
        options.stdinName = optarg;
        break;
      case kDisableOption:
        if (!addRules(optarg, options.disabled)) return usageError();
        break;
      case 'h':
      case kListRulesOption:
      case kVersionOption:
        if (answer == 0) answer = c;
        break;
      default:  // getopt_long has said what is wrong
        return usageError();
    }
  }
  options.files.assign(argv + optind, argv + argc);
  if (options.files.empty()) options.files.push_back("input.txt");
  if (answer == 'h') {
    std::fputs(kUsage, stdout);
    return finishOutput(kClean);
  }
  if (answer == kListRulesOption) {
    std::fputs(babble::ruleListing().c_str(), stdout);
    return finishOutput(kClean);
  }
  if (answer == kVersionOption) {
    std::printf("%s (babble) %s\n", kProgram, BABBLE_VERSION);
    return finishOutput(kClean);
  }
  return std::nullopt;
}

bool useColor(Color color) {
  if (color != Color::Auto) return color == Color::Always;
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");  // "dumb": a terminal that shows no color
  return isatty(STDOUT_FILENO) && (noColor == nullptr || noColor[0] == '\0') &&
         (term == nullptr || std::strcmp(term, "dumb") != 0);
}

// "-" names standard input, as for other tools; "./-" is the file.
bool isStandardInput(const char* file) { return std::strcmp(file, "-") == 0; }

struct Printer {
  std::string file;  // as the findings name it
  Format format = Format::Text;
  bool color = false;
  const char* before = "";  // printed before the first line, to part it from the file before
  std::uint64_t printed = 0;
  babble::JsonDocument json;
  // Where the lines under the findings are read from; none without them.
  babble::Source* source = nullptr;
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
    std::fputs(before, stdout);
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
      if (r.offset < printer.shownFrom || r.offset > printer.shownTo)
        rest->replacements.push_back(r);
    }
  }
  const babble::Fix* fix = diagnostic.attached ? (rest ? &*rest : nullptr)
                                               : (diagnostic.fix ? &*diagnostic.fix : nullptr);
  const babble::Excerpt excerpt =
      babble::excerptOf(babble::byteSource(*printer.source),
                        {diagnostic.offset, diagnostic.length, diagnostic.position}, fix);
  if (!diagnostic.attached) {
    printer.fix = diagnostic.fix;
    printer.shownFrom = excerpt.from;
    printer.shownTo = excerpt.to;
  }
  if (excerpt.text.empty() && excerpt.caret.empty()) return;
  const char* const green = printer.color ? "\033[1;32m" : "";
  const char* const reset = printer.color ? "\033[m" : "";
  std::printf("%s%s\n%s%s%s%s\n", excerpt.gutter.c_str(), excerpt.text.c_str(),
              excerpt.blank.c_str(), green, excerpt.caret.c_str(), reset);
  if (!excerpt.fixIt.empty()) {
    std::printf("%s%s%s%s\n", excerpt.blank.c_str(), green, excerpt.fixIt.c_str(), reset);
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
  std::printf("%s%s%s:%s %s%s%s %s%s\n", bold, printer.file.c_str(), place, reset, hue,
              warning ? "warning:" : "note:", reset, diagnostic.message.c_str(), rule.c_str());
  printExcerpt(printer, diagnostic);
}

void printDiagnostic(void* context, const babble::Diagnostic& diagnostic) {
  Printer& printer = *static_cast<Printer*>(context);
  if (printer.format == Format::Json) {
    std::fputs(babble::addJsonFinding(printer.json, diagnostic).c_str(), stdout);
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

// How many bytes there are to read from `fd`, when it is a regular file:
// from where it stands, for standard input may have been read before.
std::uint64_t sizeOf(int fd) {
  struct stat status;
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || at < 0 || at > status.st_size) {
    return babble::kUnknownSize;
  }
  return static_cast<std::uint64_t>(status.st_size - at);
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
};

// Checks the file `name` (standard input for "-"), printing what it finds;
// `several` tells that other files are checked too, and `before` is text
// to print before anything else. True if it printed anything.
bool checkFile(const Options& options, const char* name, bool several, const char* before,
               Totals& totals) {
  const bool standardInput = isStandardInput(name);
  const std::string_view shownName = standardInput ? options.stdinName : name;
  // The size comes from the descriptor read, never from a second look at
  // the name.
  const int fd = standardInput ? dup(STDIN_FILENO) : babble::openForReading(name);
  babble::TextInput input;
  input.openDescriptor(fd);
  babble::Lexicon lexicon;
  Printer printer;
  printer.file = babble::escaped(shownName);
  printer.format = options.format;
  printer.color = useColor(options.color);
  printer.before = before;
  if (options.format == Format::Json) {
    printer.startLine();
    std::fputs(babble::openJson(shownName).c_str(), stdout);
  }
  babble::CheckOptions checkOptions;
  checkOptions.size = sizeOf(fd);
  checkOptions.maxFindings = options.maxFindings;
  checkOptions.disabled = options.disabled;
  // The lines under the findings are read again: from the file, or from a
  // copy of what a pipe gave.
  babble::Source source;
  if (options.format == Format::Text && options.source && babble::openSource(source, fd)) {
    printer.source = &source;
    if (source.copied) {
      printer.hold = true;
      checkOptions.chunks = babble::copyChunk;
      checkOptions.chunksContext = &source;
    }
  }
  const babble::CheckReport report =
      babble::checkInput(input, lexicon, checkOptions, printDiagnostic, &printer);
  input.close();
  babble::releaseLexicon(lexicon);
  printHeld(printer);
  babble::closeSource(source);
  const int status = babble::exitStatus(report);
  totals.status = std::max(totals.status, status);
  totals.counts.warnings += report.warnings;
  totals.counts.notes += report.notes;
  totals.counts.attachedNotes += report.attachedNotes;
  totals.counts.safeFixes += report.safeFixes;
  totals.counts.unsafeFixes += report.unsafeFixes;
  if (status == kTrouble) {
    const std::string error = std::string(kProgram) + ": " + nameInMessage(shownName) + ": " +
                              std::strerror(report.errorNumber);
    if (options.format == Format::Json) {
      std::fputs(babble::closeJson(printer.json, report, error).c_str(), stdout);
    }
    // What goes to standard output comes before the message.
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", error.c_str());
    return options.format == Format::Json || printer.printed > 0;
  }
  if (options.format == Format::Json) {
    std::fputs(babble::closeJson(printer.json, report).c_str(), stdout);
    return true;
  }
  printOmissions(printer, report);
  if (options.quiet) return printer.printed > 0 || !report.omissions.empty();
  printer.startLine();
  if (printer.printed > 0 || !report.omissions.empty()) std::putchar('\n');
  // With several files, each summary says whose it is, as head(1) does.
  if (several) std::printf("==> %s <==\n", printer.file.c_str());
  for (const std::string& line : babble::summaryLines(report)) std::puts(line.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> status = parseOptions(argc, argv, options)) return *status;

  const bool several = options.files.size() > 1;
  // The documents of several files make one JSON array.
  const bool jsonArray = options.format == Format::Json && several;
  if (jsonArray) std::fputs("[\n", stdout);
  Totals totals;
  bool printed = false;
  for (const char* file : options.files) {
    // A file's output is parted from the one before it by a comma in a JSON
    // array, and by an empty line in text (findings alone need none).
    const char* before = !printed ? "" : jsonArray ? ",\n" : !options.quiet ? "\n" : "";
    printed = checkFile(options, file, several, before, totals) || printed;
  }
  if (jsonArray) std::fputs("]\n", stdout);
  if (options.format == Format::Text && !options.quiet) {
    if (const std::string count = babble::countLine(totals.counts); !count.empty()) {
      std::printf("\n%s\n", count.c_str());
    }
  }
  return finishOutput(totals.status);
}
