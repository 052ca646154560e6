/*
 * Turns argv into a filled Options, or into an exit status when the program should stop at once.
 * parseOptions walks the options with getopt_long, handing values to matchArgument, parseCount and
 * addRules, which check them. A value that fails is explained on standard error, and usageError
 * then adds the hint and supplies the status. Help, the rule list and the version are printed only
 * after the whole line has parsed, and go through finishOutput so that a failed write changes the
 * status. Options holds pointers into argv, which must outlive it.
 */
#include "check/options.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "check/rules.h"

namespace babble::cli {
namespace {

// The default of 20 findings is spelled out here, while Options takes it from kDefaultMaxFindings,
// so the two have to be changed together. The option names likewise have to agree with the table
// in parseOptions.
constexpr char kUsage[] =
    "Usage: babble-check [OPTION]... [FILE]...\n"
    "Read each FILE (input.txt by default; standard input when FILE is -) as\n"
    "babble reads it, warn of everything babble will take otherwise than it was\n"
    "likely meant, then tell what babble will load from it.\n"
    "\n"
    "  -q, --quiet            print the warnings and notes only, not the summary\n"
    "      --format=FORMAT    print the findings and the summary as 'text' (the\n"
    "                         default), as one 'json' document, or the findings\n"
    "                         as one 'sarif' log (SARIF 2.1.0)\n"
    "      --max-findings=N   print at most N findings of each kind (20 by\n"
    "                         default; 0 for all), and how many more there were\n"
    "      --no-source        print no source line under a finding\n"
    "      --fix              mend what has a safe fix, in the file (a list on\n"
    "                         standard input goes to standard output, all else\n"
    "                         to standard error), then check what remains\n"
    "      --unsafe-fixes     with --fix or --diff, make the unsafe fixes too\n"
    "      --diff             print what --fix would change as a unified diff,\n"
    "                         and change nothing\n"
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

// Prints only the hint: the caller or getopt_long has already said what is wrong. Returning the
// status lets parseOptions end with a single return.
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
  // The last entry that starts with `argument`; it counts only if no other entry did too.
  std::optional<std::size_t> match;
  bool ambiguous = false;
  const std::size_t length = std::strlen(argument);
  for (std::size_t i = 0; i < kCount; ++i) {
    // A whole name wins at once, even if it is also the start of another entry or an earlier entry
    // has already made the match ambiguous.
    if (std::strcmp(argument, valid[i]) == 0) return i;
    // An empty argument is a start of every entry, so without the length test "--color=" would be
    // reported as ambiguous instead of invalid.
    if (length > 0 && std::strncmp(argument, valid[i], length) == 0) {
      // Has to be read before `match` is overwritten. For "a", "auto" sets the match, then
      // "always" finds it set and marks it ambiguous; further matches keep it so.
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

}  // namespace

// Flushing brings out errors that buffering would hide until exit, such as a full disk. ferror
// also catches a write that failed earlier, when the last flush has nothing left to report.
int finishOutput(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: write error: %s\n", kProgram, std::strerror(errno));
    return kTrouble;
  }
  return status;
}

namespace {

// A number of findings: decimal digits alone.
std::optional<std::uint64_t> parseCount(const char* text) {
  // Without this an empty string would pass through the loop untouched and count as 0.
  if (*text == '\0') return std::nullopt;
  std::uint64_t n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. With n at
    // 1844674407370955161, a digit of 5 gives exactly UINT64_MAX and is taken, while 6 lowers the
    // bound to 1844674407370955160 and is refused.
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
    // With no further comma, find gives npos, which min cuts down to the end of the list; that
    // also marks the last name. After a trailing comma, `start` equals the size, which substr
    // allows, and an empty name is looked up.
    const std::size_t end = std::min(names.find(',', start), names.size());
    const std::string name(names.substr(start, end - start));
    const std::optional<babble::Rule> rule = babble::findRule(name);
    if (!rule) {
      std::fprintf(stderr, "%s: invalid argument '%s' for '--disable'\n", kProgram, name.c_str());
      std::fprintf(stderr, "Valid arguments are the rules that '%s --list-rules' lists.\n",
                   kProgram);
      return false;
    }
    // Names are added as they are read, so those before a bad one are already in `rules` when
    // false is returned. Repeating a name or the option itself only adds to the set.
    rules.set(static_cast<std::size_t>(*rule));
    if (end == names.size()) return true;
    start = end + 1;
  }
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  // Long options without a short form get values from 256 up, beyond any character, so they cannot
  // collide with 'q', 'h' or the '?' that getopt_long returns for an error.
  enum {
    kColorOption = 256,
    kFormatOption,
    kMaxFindingsOption,
    kDisableOption,
    kListRulesOption,
    kStdinFilenameOption,
    kNoSourceOption,
    kFixOption,
    kUnsafeFixesOption,
    kDiffOption,
    kVersionOption
  };
  // A null flag makes getopt_long return the last field, and the row of zeros ends the table.
  // Unambiguous starts of long names are accepted too, so a new name can make a shorter spelling
  // ambiguous: "--di" already fits both "disable" and "diff".
  static const option kLong[] = {
      {"quiet", no_argument, nullptr, 'q'},
      {"color", optional_argument, nullptr, kColorOption},
      {"format", required_argument, nullptr, kFormatOption},
      {"max-findings", required_argument, nullptr, kMaxFindingsOption},
      {"disable", required_argument, nullptr, kDisableOption},
      {"list-rules", no_argument, nullptr, kListRulesOption},
      {"no-source", no_argument, nullptr, kNoSourceOption},
      {"fix", no_argument, nullptr, kFixOption},
      {"unsafe-fixes", no_argument, nullptr, kUnsafeFixesOption},
      {"diff", no_argument, nullptr, kDiffOption},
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
        // Runs parallel to kWhen: the index matched there picks the value here, so both must keep
        // the same order.
        constexpr Color kColors[] = {Color::Auto, Color::Always, Color::Never};
        // An optional argument is taken only when joined by '='. In "--color never", optarg is
        // null and "never" is left as a file name.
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
        static const char* const kFormats[] = {"text", "json", "sarif"};
        // In the same order as kFormats, whose index selects from it.
        constexpr Format kChosen[] = {Format::Text, Format::Json, Format::Sarif};
        const auto i = matchArgument(optarg, "--format", kFormats, "'text', 'json' and 'sarif'");
        if (!i) return usageError();
        options.format = kChosen[*i];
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
      case kFixOption:
        options.fix = true;
        break;
      case kUnsafeFixesOption:
        options.unsafeFixes = true;
        break;
      case kDiffOption:
        options.diff = true;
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
        // Only noted here, so that the loop goes on and a later bad option still ends in kTrouble.
        if (answer == 0) answer = c;
        break;
      default:  // getopt_long has said what is wrong
        return usageError();
    }
  }
  // getopt_long leaves the operands from optind on, having moved them behind the options where it
  // permutes argv. A lone "-" is among them, as it is no option.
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
  // No status means that the caller should go on with `options`.
  return std::nullopt;
}

bool useColor(Color color) {
  // An explicit choice settles it before the environment or the terminal is looked at, so
  // Color::Always colors even a pipe.
  if (color != Color::Auto) return color == Color::Always;
  const char* noColor = std::getenv("NO_COLOR");
  const char* term = std::getenv("TERM");  // "dumb": a terminal that shows no color
  // An unset TERM does not prevent color; only the exact value "dumb" does.
  return isatty(STDOUT_FILENO) && (noColor == nullptr || noColor[0] == '\0') &&
         (term == nullptr || std::strcmp(term, "dumb") != 0);
}

bool isStandardInput(const char* file) { return std::strcmp(file, "-") == 0; }

}  // namespace babble::cli
