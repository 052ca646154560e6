// babble-check: reads a word-list file exactly as babble does and tells the
// user what will go wrong, as warnings in the compilers' form, then what
// babble will load from it. Exit status: 0 with nothing to warn about, 1 with
// warnings, 2 when the file cannot be read or the command line is wrong.

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "check/check.h"
#include "lexicon/lexicon.h"
#include "textio/text_stream.h"

namespace {

constexpr int kClean = 0;
constexpr int kTrouble = 2;

constexpr char kProgram[] = "babble-check";

constexpr char kUsage[] =
    "Usage: babble-check [OPTION]... [FILE]\n"
    "Read FILE (input.txt by default) as babble reads it, warn of everything\n"
    "babble will take otherwise than it was likely meant, then tell what babble\n"
    "will load from it.\n"
    "\n"
    "  -q, --quiet          print the warnings and notes only, not the summary\n"
    "      --color[=WHEN]   color the warnings and notes: WHEN is 'auto' (the\n"
    "                       default: on a terminal, unless NO_COLOR is set),\n"
    "                       'always' (the default of a bare --color) or 'never'\n"
    "  -h, --help           display this help and exit\n"
    "      --version        output version information and exit\n"
    "\n"
    "Exit status is 0 if there is nothing to warn about, 1 if there are\n"
    "warnings, and 2 if FILE cannot be read or the command line is wrong.\n";

enum class Color { Auto, Always, Never };

struct Options {
  const char* file = "input.txt";
  bool quiet = false;
  Color color = Color::Auto;
};

int usageError() {
  std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgram);
  return kTrouble;
}

// Parses the command line into `options`; an exit status when the program
// is to stop at once.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  enum { kColorOption = 256, kVersionOption };
  static const option kLong[] = {{"quiet", no_argument, nullptr, 'q'},
                                 {"color", optional_argument, nullptr, kColorOption},
                                 {"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, kVersionOption},
                                 {nullptr, 0, nullptr, 0}};
  // getopt_long names the program by argv[0]: every message names it alike.
  argv[0] = const_cast<char*>(kProgram);
  for (int c; (c = getopt_long(argc, argv, "qh", kLong, nullptr)) != -1;) {
    switch (c) {
      case 'q':
        options.quiet = true;
        break;
      case kColorOption:
        if (optarg == nullptr || std::strcmp(optarg, "always") == 0) {
          options.color = Color::Always;
        } else if (std::strcmp(optarg, "never") == 0) {
          options.color = Color::Never;
        } else if (std::strcmp(optarg, "auto") == 0) {
          options.color = Color::Auto;
        } else {
          std::fprintf(stderr, "%s: invalid argument '%s' for '--color'\n", kProgram, optarg);
          std::fprintf(stderr, "Valid arguments are 'auto', 'always' and 'never'.\n");
          return usageError();
        }
        break;
      case 'h':
        std::fputs(kUsage, stdout);
        return kClean;
      case kVersionOption:
        std::printf("%s (babble) %s\n", kProgram, BABBLE_VERSION);
        return kClean;
      default:  // getopt_long has said what is wrong
        return usageError();
    }
  }
  if (optind < argc) options.file = argv[optind++];
  if (optind < argc) {
    std::fprintf(stderr, "%s: extra operand '%s'\n", kProgram, argv[optind]);
    return usageError();
  }
  return std::nullopt;
}

bool useColor(Color color) {
  if (color != Color::Auto) return color == Color::Always;
  const char* noColor = std::getenv("NO_COLOR");
  return isatty(STDOUT_FILENO) && (noColor == nullptr || noColor[0] == '\0');
}

struct Printer {
  const char* file;
  bool color;
  std::uint64_t printed = 0;
};

// One diagnostic line, as compilers print them, and as editors read them.
void printDiagnostic(void* context, const babble::Diagnostic& diagnostic) {
  Printer& printer = *static_cast<Printer*>(context);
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
  std::printf("%s%s%s:%s %s%s%s %s\n", bold, printer.file, place, reset, hue,
              warning ? "warning:" : "note:", reset, diagnostic.message.c_str());
  ++printer.printed;
}

// The whole size of the file at `path`, when it is a regular one.
std::uint64_t sizeOf(const char* path) {
  struct stat status;
  if (stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return babble::kUnknownSize;
  return static_cast<std::uint64_t>(status.st_size);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> status = parseOptions(argc, argv, options)) return *status;

  babble::TextInput input;
  input.open(options.file);
  babble::Lexicon lexicon;
  Printer printer{options.file, useColor(options.color)};
  const babble::CheckReport report =
      babble::checkInput(input, lexicon, sizeOf(options.file), printDiagnostic, &printer);
  input.close();
  if (babble::exitStatus(report) == kTrouble) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, options.file, std::strerror(report.errorNumber));
    return kTrouble;
  }

  if (!options.quiet) {
    if (printer.printed > 0) std::putchar('\n');
    for (const std::string& line : babble::summaryLines(report)) std::puts(line.c_str());
  }
  babble::releaseLexicon(lexicon);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: write error: %s\n", kProgram, std::strerror(errno));
    return kTrouble;
  }
  return babble::exitStatus(report);
}
