// babble-words: writes an input.txt for babble from a WordNet 3.0 database.
// Usage errors and a database that cannot be read exit with status 2, a
// failed write with status 1.

#include <getopt.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "words/word_list.h"
#include "words/wordnet.h"

namespace {

constexpr const char* kProgram = "babble-words";
constexpr int kExitWriteFailed = 1;
constexpr int kExitUsage = 2;

// Where a user of this system gets the database, and how to name it.
#ifdef _WIN32
constexpr const char* kWhereTheDatabaseIs =
    "download WordNet-3.0.tar.gz from https://wordnet.princeton.edu/download/current-version,"
    " unpack it (tar -xf WordNet-3.0.tar.gz) and name its dict folder with -d, as in:"
    " babble-words -d WordNet-3.0\\dict -o input.txt";
#else
constexpr const char* kWhereTheDatabaseIs =
    "on Debian it is the package wordnet-base (apt-get install wordnet-base);"
    " --database names another directory";
#endif

struct Options {
  std::string database{babble::kDefaultDatabase};
  std::string output = "-";  // standard output
  babble::WordLimits limits;
};

void printUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: %s [OPTION]...\n"
               "Write a word list for babble, in the format of its input.txt, made from the\n"
               "WordNet 3.0 database.\n"
               "\n"
               "  -d, --database=DIR    the WordNet database directory (default %s)\n"
               "  -o, --output=FILE     write to FILE instead of standard output\n"
               "      --nouns=N         at most N nouns (default 2000)\n"
               "      --adjectives=N    at most N adjectives (default 800)\n"
               "      --verbs=N         at most N verbs (default 800)\n"
               "      --adverbs=N       at most N adverbs (default 300)\n"
               "  -h, --help            show this help and exit\n"
               "      --version         show the version and exit\n"
               "\n"
               "N is from 0 to %d. The same database always gives the same list.\n",
               kProgram, babble::kDefaultDatabase.data(), babble::kMaxListWords);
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

// Fills `options` from the command line; -1 to go on, else the exit status.
int parseOptions(int argc, char** argv, Options& options) {
  static const option kLongOptions[] = {
      {"database", required_argument, nullptr, 'd'},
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
  for (int c; (c = getopt_long(argc, argv, ":d:o:h", kLongOptions, nullptr)) != -1;) {
    int* limit = nullptr;
    switch (c) {
      case 'd':
        options.database = optarg;
        break;
      case 'o':
        options.output = optarg;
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
        printUsage(stdout);
        return 0;
      case kVersion:
        std::printf("%s (babble) %s\n", kProgram, BABBLE_VERSION);
        return 0;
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
  return -1;
}

// Writes `text` to the file `path` ("-": standard output), reporting a failure.
bool writeAll(const std::string& path, const std::string& text) {
  const bool console = path == "-";
  std::FILE* file = console ? stdout : std::fopen(path.c_str(), "wb");
  const std::string name = console ? "standard output" : path;
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot create %s: %s\n", kProgram, name.c_str(),
                 std::strerror(errno));
    return false;
  }
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const bool flushed = std::fflush(file) == 0;
  const bool closed = console || std::fclose(file) == 0;
  if (!written || !flushed || !closed) {
    std::fprintf(stderr, "%s: cannot write %s: %s\n", kProgram, name.c_str(),
                 errno != 0 ? std::strerror(errno) : "write error");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int status = parseOptions(argc, argv, options); status >= 0) return status;

  babble::Vocabulary vocabulary;
  std::string error;
  if (!babble::chooseWords(options.database, options.limits, vocabulary, error)) {
    std::fprintf(stderr, "%s: cannot read the WordNet database: %s\n%s: %s\n", kProgram,
                 error.c_str(), kProgram, kWhereTheDatabaseIs);
    return kExitUsage;
  }
  babble::addFixedWords(vocabulary);
  return writeAll(options.output, babble::formatWordLists(vocabulary)) ? 0 : kExitWriteFailed;
}
