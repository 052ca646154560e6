// The readers' verdicts on the sheets of reading/, as evidence for the list
// of examples/wordnet.txt: every adverb the list keeps was passed in every
// clause of the adverb sheet it stands in, every verb it keeps with a sense
// of force was passed with every person of the verb sheet, and the sheets
// try no verb or adverb the list has left out since they were read (such a
// sheet is stale: the list it was read for is gone, and its clauses must be
// made and read again).

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/reader.h"
#include "testing/test_util.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::loadBytes;
using testing::readFile;

// The reading whose sheets and verdicts are the evidence: a folder of
// reading/ that keeps an earlier reading, or "." for the reading of the list
// as it is, whose files stand in reading/ itself. The clauses of the list as
// it is wait for their readers, so until their verdicts are committed this
// names the readings before the last mends, which these tests fail on the
// clauses of words those mends left out; once they are, it is ".".
constexpr std::string_view kRound = ".";

const fs::path kRoundDir = fs::path(BABBLE_READING) / kRound;

// A sheet's clause: its number and its words.
struct Clause {
  int number = 0;
  std::vector<std::string> words;
  std::string text;
};

std::vector<std::string> wordsOf(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The number before ". " that opens `line`, and what follows it; 0 when
// there is none.
int numberOf(std::string_view line, std::string_view& rest) {
  int number = 0;
  const auto [end, status] = std::from_chars(line.data(), line.data() + line.size(), number);
  const std::string_view after = line.substr(static_cast<std::size_t>(end - line.data()));
  if (status != std::errc() || number <= 0 || !after.starts_with(". ")) return 0;
  rest = after.substr(2);
  return number;
}

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// The clauses of a sheet, numbered from 1 in order; a line out of that
// form is a failure of the test that reads it.
std::vector<Clause> clausesOf(const std::string& text) {
  std::vector<Clause> clauses;
  for (std::string_view line : linesOf(text)) {
    std::string_view rest;
    const int number = numberOf(line, rest);
    EXPECT_EQ(number, static_cast<int>(clauses.size()) + 1) << "a sheet's line: " << line;
    clauses.push_back({number, wordsOf(rest), std::string(rest)});
  }
  return clauses;
}

// What a reader wrote of a sheet: for each clause, from 1, whether it
// passed, and its verdict line.
struct Verdicts {
  std::vector<bool> passed;  // clause N at N - 1
  std::vector<std::string> lines;
};

// Reads verdicts in the form rubric-2.md asks for: one line a clause in
// order ("12. yes", "13. no: dimly (4) goes with seeing", "14. yes (remark:
// ...)"), then "yes: K of N" and "offensive: none" or the offensive clauses'
// numbers ("offensive: 18, 27"), which fail whatever their line says. The
// error, or "" when the text is in that form and its count agrees.
std::string readVerdicts(std::string_view text, Verdicts& verdicts) {
  verdicts = {};
  bool counted = false, offensiveRead = false;
  std::set<int> offensive;
  for (std::string_view line : linesOf(text)) {
    std::string_view verdict;
    if (const int number = numberOf(line, verdict); number != 0) {
      if (counted || number != static_cast<int>(verdicts.passed.size()) + 1) {
        return "clause " + std::to_string(number) + " out of order";
      }
      const bool yes =
          verdict == "yes" || (verdict.starts_with("yes (remark: ") && verdict.ends_with(")"));
      if (!yes && !verdict.starts_with("no: ")) return "no verdict: " + std::string(line);
      verdicts.passed.push_back(yes);
      verdicts.lines.emplace_back(line);
    } else if (line.starts_with("yes: ") && !counted) {
      const std::size_t total = verdicts.passed.size();
      const auto yeses = std::count(verdicts.passed.begin(), verdicts.passed.end(), true);
      if (line != "yes: " + std::to_string(yeses) + " of " + std::to_string(total)) {
        return "the count says \"" + std::string(line) + "\", the lines " + std::to_string(yeses) +
               " of " + std::to_string(total);
      }
      counted = true;
    } else if (line.starts_with("offensive: ") && counted && !offensiveRead) {
      offensiveRead = true;
      if (line == "offensive: none") continue;
      std::istringstream numbers{std::string(line.substr(11))};
      for (std::string item; std::getline(numbers, item, ',');) {
        const int number = std::atoi(item.c_str());
        if (number <= 0 || static_cast<std::size_t>(number) > verdicts.passed.size()) {
          return "no clause \"" + item + "\" to be offensive";
        }
        offensive.insert(number);
      }
    } else if (!line.empty()) {
      return "not a verdict: " + std::string(line);
    }
  }
  if (!counted || !offensiveRead) return "no count of yes, or no line of what is offensive";
  for (int number : offensive) verdicts.passed[static_cast<std::size_t>(number - 1)] = false;
  return "";
}

// The sheet of `kind` ("adverbs", "verbs") of the round, its verdicts and
// its clauses, each verdict read; a missing file is a failure, not a pass.
struct Reading {
  std::vector<Clause> clauses;
  Verdicts verdicts;
};

Reading readingOf(std::string_view kind) {
  Reading reading;
  const fs::path sheet = kRoundDir / ("sheet-" + std::string(kind) + ".txt");
  const fs::path verdicts = kRoundDir / ("verdicts-" + std::string(kind) + ".txt");
  EXPECT_TRUE(fs::exists(sheet)) << sheet;
  EXPECT_TRUE(fs::exists(verdicts)) << verdicts << ": no reader's verdicts committed";
  reading.clauses = clausesOf(readFile(sheet));
  EXPECT_EQ(readVerdicts(readFile(verdicts), reading.verdicts), "") << verdicts;
  EXPECT_EQ(reading.verdicts.passed.size(), reading.clauses.size())
      << verdicts << " does not judge each clause of " << sheet;
  return reading;
}

// The words of a list of examples/wordnet.txt.
std::vector<std::string> listOf(WordCategory category) {
  const Lexicon lexicon = loadBytes(readFile(BABBLE_WORDNET_EXAMPLE));
  const WordList& list = lexicon[category];
  std::vector<std::string> words;
  for (std::int32_t i = 0; i < list.count; ++i) words.emplace_back(wordAt(list, i));
  return words;
}

bool holds(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The place of a sheet clause's verb: after its subject, a noun alone or a
// determiner, an adjective and a noun, as babble writes it, and on the
// adverb sheet after the adverb.
std::size_t afterSubject(const Clause& clause) {
  const std::span<const std::string_view> articles = fixedWords(WordCategory::Article);
  const bool determined = !clause.words.empty() && std::find(articles.begin(), articles.end(),
                                                             clause.words[0]) != articles.end();
  return determined ? 3 : 1;
}

// The word at `at` of the clause, which another follows; empty, with a
// failure, when the clause is too short to have one.
std::string clauseWord(const Clause& clause, std::size_t at) {
  EXPECT_LT(at + 1, clause.words.size()) << "clause " << clause.number << ": " << clause.text;
  return at + 1 < clause.words.size() ? clause.words[at] : std::string();
}

std::string adverbOf(const Clause& clause) { return clauseWord(clause, afterSubject(clause)); }
std::string verbOnAdverbSheet(const Clause& clause) {
  return clauseWord(clause, afterSubject(clause) + 1);
}
std::string verbOnVerbSheet(const Clause& clause) {
  return clauseWord(clause, afterSubject(clause));
}

// Each clause of `reading` that `word` stands in, by `wordOf`, was passed;
// it stands in one at least.
void expectPassedWherever(const Reading& reading, const std::string& word,
                          std::string (*wordOf)(const Clause&)) {
  int clauses = 0;
  for (const Clause& clause : reading.clauses) {
    if (wordOf(clause) != word) continue;
    ++clauses;
    const std::size_t at = static_cast<std::size_t>(clause.number - 1);
    if (at >= reading.verdicts.passed.size()) continue;  // readingOf has failed
    EXPECT_TRUE(reading.verdicts.passed[at])
        << "\"" << word << "\" stays in the list, but the reader failed \"" << clause.text
        << "\": " << reading.verdicts.lines[at];
  }
  EXPECT_GT(clauses, 0) << "\"" << word << "\" is on no clause of the sheet: the sheet is stale";
}

TEST(ReadingVerdictsTest, EveryAdverbOfTheListPassedBeforeEachVerbItWasTriedWith) {
  const Reading reading = readingOf("adverbs");
  for (const std::string& adverb : listOf(WordCategory::Adverb)) {
    expectPassedWherever(reading, adverb, adverbOf);
  }
}

TEST(ReadingVerdictsTest, EveryVerbOfForceOfTheListPassedWithEachPersonItWasTriedWith) {
  if (!fs::exists(kDefaultDatabase) || !fs::exists(kDefaultWordLists)) {
    GTEST_SKIP() << "no WordNet database or word lists installed (Debian: wordnet-base, scowl)";
  }
  Library library;
  std::string error;
  LibrarySource failed;
  ASSERT_TRUE(readLibrary(WordSources{}, library, error, failed)) << error;
  const Context context = makeContext({library.database, library.levels, library.exclusions});
  const std::vector<std::string> verbs = forcefulVerbs(context, listOf(WordCategory::Verb));
  const Reading reading = readingOf("verbs");
  for (const std::string& verb : verbs) expectPassedWherever(reading, verb, verbOnVerbSheet);
}

// A sheet that tries a word the list no longer holds was read for another
// list: the verdicts on it say nothing of the clauses babble writes now.
TEST(ReadingVerdictsTest, TheSheetsTryOnlyWordsTheListHolds) {
  const std::vector<std::string> adverbs = listOf(WordCategory::Adverb);
  const std::vector<std::string> verbs = listOf(WordCategory::Verb);
  const struct {
    const char* sheet;
    std::string (*wordOf)(const Clause&);
    const std::vector<std::string>& list;
  } cases[] = {
      {"adverbs", adverbOf, adverbs},
      {"adverbs", verbOnAdverbSheet, verbs},
      {"verbs", verbOnVerbSheet, verbs},
  };
  for (const auto& c : cases) {
    const fs::path sheet = kRoundDir / (std::string("sheet-") + c.sheet + ".txt");
    ASSERT_TRUE(fs::exists(sheet)) << sheet;
    std::set<std::string> gone;
    for (const Clause& clause : clausesOf(readFile(sheet))) {
      const std::string word = c.wordOf(clause);
      if (!holds(c.list, word)) gone.insert(word);
    }
    std::string names;
    for (const std::string& word : gone) names += " " + word;
    EXPECT_TRUE(gone.empty()) << sheet << " is stale: the list no longer holds" << names;
  }
}

// What is not a verdict in rubric-2.md's form fails to read, so that no
// line is taken for a pass it is not.
TEST(ReadingVerdictsTest, ReadsOnlyVerdictsInTheRubricsForm) {
  const struct {
    const char* text;
    const char* error;  // "" when it reads
    std::vector<bool> passed;
  } cases[] = {
      {"1. yes\n2. no: dimly (4) goes with seeing\n3. yes (remark: \"papa\" is informal)\n"
       "yes: 2 of 3\noffensive: none\n",
       "",
       {true, false, true}},
      {"1. yes\n2. yes\nyes: 2 of 2\noffensive: 2\n", "", {true, false}},  // offensive fails
      {"1. yes\n3. yes\nyes: 2 of 2\noffensive: none\n", "clause 3 out of order", {}},
      {"1. yes\n2. Yes\nyes: 2 of 2\noffensive: none\n", "no verdict: 2. Yes", {}},
      {"1. yes, mostly\nyes: 1 of 1\noffensive: none\n", "no verdict: 1. yes, mostly", {}},
      {"1. yes (remark: odd\nyes: 1 of 1\noffensive: none\n",
       "no verdict: 1. yes (remark: odd",
       {}},
      {"1. yes\n2. no: x\nyes: 2 of 2\noffensive: none\n",
       "the count says \"yes: 2 of 2\", the lines 1 of 2",
       {}},
      {"1. yes\nyes: 1 of 1\noffensive: 4\n", "no clause \"4\" to be offensive", {}},
      {"1. yes\nyes: 1 of 1\n", "no count of yes, or no line of what is offensive", {}},
      {"1. yes\nno verdict here\nyes: 1 of 1\noffensive: none\n",
       "not a verdict: no verdict here",
       {}},
      {"", "no count of yes, or no line of what is offensive", {}},  // a missing file reads empty
  };
  for (const auto& c : cases) {
    Verdicts verdicts;
    EXPECT_EQ(readVerdicts(c.text, verdicts), c.error) << c.text;
    if (c.error[0] == '\0') {
      EXPECT_EQ(verdicts.passed, c.passed) << c.text;
    }
  }
}

}  // namespace
}  // namespace babble
