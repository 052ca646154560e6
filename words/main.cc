// babble-words: writes an input.txt for babble from a WordNet 3.0 database.
// Usage errors and a database or word list that cannot be read, or is
// damaged, exit with status 2, a failed write with status 1.

#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "textio/replace_file.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace {

constexpr const char* kProgram = "babble-words";
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

struct Options {
  babble::WordSources sources;
  std::string output = "-";  // standard output
  babble::WordLimits limits;
  int answer = 0;  // 'h' or kVersion when asked first for help or the version
};

void printUsage(std::FILE* to) {
  const babble::WordLimits defaults;
  std::fprintf(to,
               "Usage: %s [OPTION]...\n"
               "Write a word list for babble, in the format of its input.txt, made from the\n"
               "WordNet 3.0 database and SCOWL's word lists.\n"
               "\n"
               "  -d, --database=DIR    the WordNet database directory (default %s)\n"
               "  -w, --word-lists=DIR  SCOWL's word lists (default %s)\n"
               "  -o, --output=FILE     write to FILE instead of standard output; - is\n"
               "                        standard output\n"
               "      --nouns=N         at most N nouns (default %d)\n"
               "      --adjectives=N    at most N adjectives (default %d)\n"
               "      --verbs=N         at most N verbs (default %d)\n"
               "      --adverbs=N       at most N adverbs (default %d)\n"
               "  -h, --help            show this help and exit\n"
               "      --version         show the version and exit\n"
               "\n"
               "N is from 0 to %d, and not 0 for all four. The same files always give the\n"
               "same list.\n",
               kProgram, babble::kDefaultDatabase.data(), babble::kDefaultWordLists.data(),
               defaults.nouns, defaults.adjectives, defaults.verbs, defaults.adverbs,
               babble::kMaxListWords);
}

// Reports a usage error the GNU way and gives the exit status for it.
int usageError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(),
               kProgram);
  return kExitUsage;
}

bool parseLimit(std::string_view text, int& limit) {
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), limit);
  return !text.empty() && status == std::errc() && end == text.data() + text.size() && limit >= 0 &&
         limit <= babble::kMaxListWords;
}

enum LongOnly { kNouns = 256, kAdjectives, kVerbs, kAdverbs, kVersion };

// Fills `options` from the command line; -1 to go on, else the exit status
// of a usage error. Every option is read before any is acted on, so that
// an error is one wherever it stands.
int parseOptions(int argc, char** argv, Options& options) {
  static const option kLongOptions[] = {
      {"database", required_argument, nullptr, 'd'},
      {"word-lists", required_argument, nullptr, 'w'},
      {"output", required_argument, nullptr, 'o'},
      {"nouns", required_argument, nullptr, kNouns},
      {"adjectives", required_argument, nullptr, kAdjectives},
      {"verbs", required_argument, nullptr, kVerbs},
      {"adverbs", required_argument, nullptr, kAdverbs},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, kVersion},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;  // the messages below name the option the GNU way
  for (int c; (c = getopt_long(argc, argv, ":d:w:o:h", kLongOptions, nullptr)) != -1;) {
    int* limit = nullptr;
    switch (c) {
      case 'd':
        options.sources.database = optarg;
        if (*optarg == '\0') return usageError("the database directory is an empty name");
        break;
      case 'w':
        options.sources.wordLists = optarg;
        if (*optarg == '\0') return usageError("the word list directory is an empty name");
        break;
      case 'o':
        options.output = optarg;
        if (*optarg == '\0') return usageError("the output file is an empty name");
        break;
      case kNouns:
        limit = &options.limits.nouns;
        break;
      case kAdjectives:
        limit = &options.limits.adjectives;
        break;
      case kVerbs:
        limit = &options.limits.verbs;
        break;
      case kAdverbs:
        limit = &options.limits.adverbs;
        break;
      case 'h':
      case kVersion:
        if (options.answer == 0) options.answer = c;
        break;
      case ':':
        return usageError("option '" + std::string(argv[optind - 1]) + "' requires an argument");
      default:
        return usageError("unrecognized option '" + std::string(argv[optind - 1]) + "'");
    }
    if (limit != nullptr && !parseLimit(optarg, *limit)) {
      return usageError("invalid word count '" + std::string(optarg) + "': from 0 to " +
                        std::to_string(babble::kMaxListWords));
    }
  }
  if (optind < argc) return usageError("unexpected argument '" + std::string(argv[optind]) + "'");
  const babble::WordLimits& limits = options.limits;
  if (options.answer == 0 && limits.nouns == 0 && limits.adjectives == 0 && limits.verbs == 0 &&
      limits.adverbs == 0) {
    return usageError("every word count is 0: the list would hold no word of WordNet");
  }
  return -1;
}

// The exit status once the help or the version is printed: all of it has
// gone out, or it is a write error.
int finishOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "%s: write error: %s\n", kProgram, std::strerror(errno));
    return kExitWriteFailed;
  }
  return 0;
}

// The hint after a source that cannot be read.
const char* hintFor(babble::LibrarySource source) {
  switch (source) {
    case babble::LibrarySource::WordLists:
#ifdef _WIN32
      return "download scowl-2020.12.07.tar.gz from http://wordlist.aspell.net and unpack it"
             " in the current folder (tar -xf scowl-2020.12.07.tar.gz), or name its final"
             " folder with -w, as in: babble-words -w D:\\scowl-2020.12.07\\final";
#else
      return "on Debian they are the package scowl (apt-get install scowl);"
             " --word-lists names another directory";
#endif
    case babble::LibrarySource::Exclusions:
      return "the exclusion list built into the program is damaged";
    case babble::LibrarySource::Database:
      break;
  }
#ifdef _WIN32
  return "download WordNet-3.0.tar.gz from https://wordnet.princeton.edu/download/current-version"
         " and unpack it in the current folder (tar -xf WordNet-3.0.tar.gz), or name its dict"
         " folder with -d, as in: babble-words -d D:\\WordNet-3.0\\dict";
#else
  return "on Debian it is the package wordnet-base (apt-get install wordnet-base);"
         " --database names another directory";
#endif
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A write past a file-size limit fails, to be reported, instead of ending
  // the program.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  Options options;
  if (const int status = parseOptions(argc, argv, options); status >= 0) return status;
  if (options.answer == 'h') {
    printUsage(stdout);
    return finishOutput();
  }
  if (options.answer == kVersion) {
    std::printf("%s (babble) %s\n", kProgram, BABBLE_VERSION);
    return finishOutput();
  }

  babble::Vocabulary vocabulary;
  std::string error;
  babble::LibrarySource failed = babble::LibrarySource::Database;
  if (!babble::chooseWords(options.sources, options.limits, vocabulary, error, failed)) {
    const char* what =
        failed == babble::LibrarySource::WordLists ? "the word lists" : "the WordNet database";
    std::fprintf(stderr, "%s: cannot read %s: %s\n%s: %s\n", kProgram, what, error.c_str(),
                 kProgram, hintFor(failed));
    return kExitUsage;
  }
  babble::addFixedWords(vocabulary);
  const std::string text = babble::formatWordLists(vocabulary);
  const bool written = options.output == "-" ? babble::writeToStandardOutput(text, error)
                                             : babble::replaceFile(options.output, text, error);
  if (!written) {
    std::fprintf(stderr, "%s: %s\n", kProgram, error.c_str());
    return kExitWriteFailed;
  }
  return 0;
}
