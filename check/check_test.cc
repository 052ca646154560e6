#include "check/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "check/positions.h"
#include "lexicon/reader.h"
#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;

// A finding as the program prints it, without the file name.
std::string describe(const Diagnostic& d) {
  const std::string place = d.wholeFile ? ""
                                        : std::to_string(d.position.line) + ":" +
                                              std::to_string(d.position.column) + ": ";
  return place + (d.severity == Severity::Warning ? "warning: " : "note: ") + d.message;
}

struct Checked {
  std::vector<std::string> diagnostics;
  CheckReport report;
};

Checked check(std::string_view bytes, std::size_t chunk = kInputBufferSize) {
  Checked checked;
  testing::withInput(
      bytes,
      [&](TextInput& in) {
        Lexicon lexicon;
        checked.report = checkInput(
            in, lexicon, bytes.size(),
            [](void* context, const Diagnostic& d) {
              static_cast<std::vector<std::string>*>(context)->push_back(describe(d));
            },
            &checked.diagnostics);
      },
      chunk);
  return checked;
}

// Complete lists of every category the text uses: nothing to warn about.
const std::string kLists =
    "<nouns 2 dog cat\n<verbs 1 sees\n<articles 1 the\n<adjectives 1 red\n"
    "<adverbs 1 often\n<conjunctions 1 and\n";

std::string manyWords(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += " w";
  return words;
}

TEST(CheckInputTest, FindsWhatBabbleWillReadOtherwiseThanMeant) {
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> diagnostics;
    int status;
  } cases[] = {
      {"complete lists", kLists, {}, 0},
      {"capital tags, a closing bracket, CR LF and tabs",
       "<NOUNS 2> dog cat\r\n<Verbs\t1>\tsees\r\n",
       {},
       0},
      {"lists the text can do without, left out", "<nouns 1 dog <verbs 1 sees", {}, 0},
      {"a byte 26 as the last byte", kLists + "\x1a", {}, 0},

      {"a near miss without its s",
       kLists + "<noun 1 fox",
       {"7:1: warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'?",
        "7:7: note: '1' and 1 more token outside any list are ignored"},
       1},
      {"near misses with a bracket, a colon, a capital, a count",
       "<nouns> <Nouns: <adjective <nuons <nouns3>\n" + kLists,
       {"1:1: warning: '<nouns>' is not a tag, so this token is ignored; did you mean '<nouns'?",
        "1:9: warning: '<Nouns:' is not a tag, so this token is ignored; did you mean '<nouns'?",
        "1:17: warning: '<adjective' is not a tag, so this token is ignored; "
        "did you mean '<adjectives'?",
        "1:28: warning: '<nuons' is not a tag, so this token is ignored; did you mean '<nouns'?",
        "1:35: warning: '<nouns3>' is not a tag, so this token is ignored; "
        "did you mean '<nouns 3>'?"},
       1},
      {"a '<' token near no tag, and a closing tag",
       kLists + "<x </nouns> " + "<" + "\n",
       {"7:1: warning: '<x' is not a tag, so this token is ignored",
        "7:4: warning: '</nouns>' is not a tag, so this token is ignored; a list has no closing "
        "tag, it ends after its count of words",
        "7:13: warning: '<' is not a tag, so this token is ignored"},
       1},
      {"a tag written without its '<'",
       "Nouns: 1 dog\n" + kLists,
       {"1:1: note: 'Nouns:' is not a tag, so this token is ignored; did you mean '<nouns'?",
        "1:8: note: '1' and 1 more token outside any list are ignored"},
       0},
      {"a tag taken as the count of the tag before it",
       "<adverbs <nouns 2 dog cat\n<verbs 1 sees\n",
       {"1:10: warning: '<nouns' is taken as the count of '<adverbs' and reads as 0, so it "
        "starts no list of its own",
        "1:17: note: '2' and 2 more tokens outside any list are ignored",
        "warning: no \'<nouns\' list: output.txt will stay empty"},
       1},
      {"a count that is no number",
       "<nouns dog cat\n<verbs 1 sees\n",
       {"1:8: warning: the count 'dog' of '<nouns' does not start with a number: it reads as 0 "
        "and the list is empty",
        "1:12: note: 'cat' is outside any list and ignored",
        "1:1: warning: the '<nouns' list is empty: output.txt will stay empty"},
       1},
      {"a negative count",
       "<verbs 1 sees <nouns -2 dog cat\n",
       {"1:22: warning: the count '-2' of '<nouns' is negative: the list is empty",
        "1:25: note: 'dog' and 1 more token outside any list are ignored",
        "1:15: warning: the '<nouns' list is empty: output.txt will stay empty"},
       1},
      {"a count that wraps",
       "<verbs 1 sees\n<nouns 2147483648 dog\n",
       {"2:8: warning: the count '2147483648' of '<nouns' is out of range and wraps around to "
        "-2147483648: the list is empty",
        "2:19: note: 'dog' is outside any list and ignored",
        "2:1: warning: the '<nouns' list is empty: output.txt will stay empty"},
       1},
      {"a count beyond 32 bits",
       "<verbs 1 sees\n<nouns 4294967296 dog\n",
       {"2:8: warning: the count '4294967296' of '<nouns' is out of range and reads as -1: the "
        "list is empty",
        "2:19: note: 'dog' is outside any list and ignored",
        "2:1: warning: the '<nouns' list is empty: output.txt will stay empty"},
       1},
      {"a negative count that wraps",
       "<verbs 1 sees\n<nouns -4294967295 dog\n",
       {"2:8: warning: the count '-4294967295' of '<nouns' is out of range and wraps around to 1"},
       1},
      {"text after the digits of a count, but for one '>'",
       "<nouns 1 dog <verbs 1 sees <adverbs 1x often <articles 1>> the <conjunctions 1> and\n",
       {"1:37: warning: the count '1x' of '<adverbs' reads as 1: the text after its digits is "
        "ignored",
        "1:56: warning: the count '1>>' of '<articles' reads as 1: the text after its digits is "
        "ignored"},
       1},
      {"a list cut short, whitespace last",
       "<verbs 1 sees\n<nouns 3 dog\ncat\n",
       {"2:8: warning: '<nouns' counts 3 words but the input ends after 2: 1 is missing, and the "
        "report will print 1 empty line",
        "3:4: note: the input ends here"},
       1},
      {"a list cut short, its count last",
       "<verbs 1 sees\n<nouns 2",
       {"2:8: warning: '<nouns' counts 2 words but the input ends before the first: 2 are "
        "missing, and the report will print 2 empty lines",
        "2:9: note: the input ends here"},
       1},
      {"a tag among the words of a list",
       "<nouns 3 dog cat\n<verbs 1 sees\n",
       {"2:1: warning: '<verbs' is word 3 of '<nouns', so it is taken as a word, not a tag; is "
        "the count 3 too large?",
        "2:8: note: '1' and 1 more token outside any list are ignored",
        "warning: no \'<verbs\' list: output.txt will stay empty"},
       1},
      {"a tag met again",
       "<verbs 1 sees\n<nouns 1 dog\n<VERBS 2 finds chases\n",
       {"3:1: warning: '<VERBS' comes again: this list replaces the earlier one",
        "1:1: note: the earlier '<verbs' list is here"},
       1},
      {"a tag last, with nothing after it",
       "<nouns 1 dog <verbs 1 sees <adverbs",
       {"1:28: warning: '<adverbs' is the last token and nothing follows it, so it is not read "
        "as a tag"},
       1},
      {"a tag last, after its list",
       "<nouns 1 dog <verbs 1 sees <verbs",
       {"1:28: warning: '<verbs' is the last token and nothing follows it, so it is not read as "
        "a tag: the list before it stays"},
       1},
      {"a tag last, with a line break after it",
       "<nouns 1 dog <verbs 1 sees <adverbs 1 often <adverbs\n",
       {"1:45: warning: '<adverbs' comes again: this list replaces the earlier one",
        "1:28: note: the earlier '<adverbs' list is here",
        "1:45: warning: '<adverbs' ends the input without a count: its list is replaced by an "
        "empty one"},
       1},
      {"a byte-order mark before the first tag",
       "\xEF\xBB\xBF<nouns 1 dog <verbs 1 sees",
       {"1:1: warning: a byte-order mark starts the file, so '<nouns' is not read as a tag; "
        "save the file without one",
        "1:11: note: '1' and 1 more token outside any list are ignored",
        "warning: no \'<nouns\' list: output.txt will stay empty"},
       1},
      {"a byte-order mark before a word",
       "\xEF\xBB\xBFhello\n<nouns 1 dog <verbs 1 sees",
       {"1:1: note: '\xEF\xBB\xBFhello' is outside any list and ignored"},
       0},
      {"a byte 26 before the end",
       "<nouns 1 dog <verbs 1 sees\n\x1a<adverbs 1 often\n",
       {"2:1: warning: a byte of code 26 ends the input here: the 17 bytes after it are never "
        "read"},
       1},
      {"a byte 26 inside a list",
       "<verbs 1 sees <nouns 2 dog\x1a cat",
       {"1:22: warning: '<nouns' counts 2 words but the input ends after 1: 1 is missing, and "
        "the report will print 1 empty line",
        "1:27: note: the input ends here",
        "1:27: warning: a byte of code 26 ends the input here: the 4 bytes after it are never "
        "read"},
       1},
      {"NUL bytes in words",
       "<nouns 2 do\0g cat <verbs 1 se\0\0es"s,
       {"1:12: warning: a NUL byte in word 1 of '<nouns': only 'do' is written, never the rest",
        "1:30: warning: a NUL byte in word 1 of '<verbs': only 'se' is written, never the rest"},
       1},
      {"no nouns",
       "<verbs 1 sees\n",
       {"warning: no \'<nouns\' list: output.txt will stay empty"},
       1},
      {"no verbs",
       "<nouns 1 dog <verbs 0\n",
       {"1:14: warning: the '<verbs' list is empty: output.txt will stay empty"},
       1},
      {"empty lists the text can do without",
       "<nouns 1 dog <verbs 1 sees <articles 0 <adjectives 0 <adverbs 0 <conjunctions -0 "
       "<prepositions 0\n",
       {"1:40: warning: the '<adjectives' list is empty: no noun has an adjective",
        "1:54: warning: the '<adverbs' list is empty: no verb has an adverb",
        "1:28: warning: the '<articles' list is empty: no noun has an article",
        "1:65: warning: the '<conjunctions' list is empty: every clause ends with a full stop"},
       1},
      {"lists longer than the text can use",
       "<nouns 1 dog <verbs 1 sees <adverbs 32769" + manyWords(32769) + "\n<prepositions 40000" +
           manyWords(40000),
       {"1:37: warning: '<adverbs' counts 32769 words, but the text only ever uses the first "
        "32768"},
       1},
      {"tokens outside any list",
       "words before\n<nouns 1 dog <verbs 1 sees and after",
       {"1:1: note: 'words' and 3 more tokens outside any list are ignored"},
       0},
      {"an empty file",
       "",
       {"warning: nothing to load: the input holds no list, so output.txt will stay empty"},
       1},
      {"no tags",
       "just some\nwords\n",
       {"1:1: note: 'just' and 2 more tokens outside any list are ignored",
        "warning: nothing to load: the input holds no list, so output.txt will stay empty"},
       1},
      {"a tag alone",
       "<nouns",
       {"1:1: warning: '<nouns' is the last token and nothing follows it, so it is not read as "
        "a tag",
        "warning: nothing to load: the input holds no list, so output.txt will stay empty"},
       1},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, kInputBufferSize}) {
      const Checked checked = check(c.input, chunk);
      EXPECT_EQ(checked.diagnostics, c.diagnostics) << c.what << ", by " << chunk;
      EXPECT_EQ(exitStatus(checked.report), c.status) << c.what << ", by " << chunk;
    }
  }
}

TEST(CheckInputTest, TheExampleWordListsAreClean) {
  for (const char* path : {BABBLE_EXAMPLE, BABBLE_WORDNET_EXAMPLE}) {
    const Checked checked = check(testing::readFile(path));
    EXPECT_EQ(checked.diagnostics, std::vector<std::string>{}) << path;
    EXPECT_EQ(exitStatus(checked.report), 0) << path;
  }
}

TEST(CheckInputTest, AnUnreadableInputGivesItsReason) {
  const testing::TempDir dir;
  TextInput in;
  in.open(dir.path.c_str());  // a directory opens, but cannot be read
  Lexicon lexicon;
  const CheckReport report = checkInput(
      in, lexicon, kUnknownSize, [](void*, const Diagnostic&) {}, nullptr);
  EXPECT_EQ(report.end, LoadEnd::ReadError);
  EXPECT_EQ(report.errorNumber, EISDIR);
  EXPECT_EQ(exitStatus(report), 2);
}

TEST(CheckInputTest, MemoryRunningOutEndsLoadingWithAWarning) {
  testing::withInput("<verbs 1 sees\n<nouns 2 dog cat", [](TextInput& in) {
    Lexicon lexicon;
    lexicon.reallocate = [](void*, std::size_t) -> void* { return nullptr; };
    std::vector<std::string> diagnostics;
    const CheckReport report = checkInput(
        in, lexicon, kUnknownSize,
        [](void* context, const Diagnostic& d) {
          static_cast<std::vector<std::string>*>(context)->push_back(describe(d));
        },
        &diagnostics);
    EXPECT_EQ(report.end, LoadEnd::OutOfMemory);
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(diagnostics[0], "1:10: warning: memory ran out for this word: loading ends here");
    EXPECT_EQ(exitStatus(report), 1);
  });
}

TEST(SummaryTest, SaysWhatBabbleLoadsAndWhatTheTextWillBe) {
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> lines;
  } cases[] = {
      {"the example",
       testing::readFile(BABBLE_EXAMPLE),
       {"nouns: 44 words, lines 2-6", "adjectives: 26 words, lines 9-11",
        "verbs: 27 words, lines 14-16", "adverbs: 16 words, lines 19-20",
        "articles: 3 words, line 23", "prepositions: 8 words, line 26",
        "conjunctions: 5 words, line 29", "output.txt: 48 clauses",
        "prepositions: in the report only; the text never uses them"}},
      {"nothing",
       "",
       {"nouns: 0 words, no list", "adjectives: 0 words, no list", "verbs: 0 words, no list",
        "adverbs: 0 words, no list", "articles: 0 words, no list", "prepositions: 0 words, no list",
        "conjunctions: 0 words, no list", "no nouns and no verbs: output.txt will stay empty"}},
      {"a negative count and a list cut short",
       "<nouns 1 dog\n<verbs -2 x\n<adverbs 3\nfast\n",
       {"nouns: 1 word, line 1", "adjectives: 0 words, no list", "verbs: -2 words, line 2",
        "adverbs: 3 words, 1 in the input, line 4", "articles: 0 words, no list",
        "prepositions: 0 words, no list", "conjunctions: 0 words, no list",
        "no verbs: output.txt will stay empty"}},
      {"lists the text draws from in part",
       "<verbs 1 sees\n<nouns 40000" + manyWords(40000) +
           "\n<adverbs 0 <conjunctions 2> and\nbut\n<articles 2 the",
       {"nouns: 40000 words, line 2", "adjectives: 0 words, no list", "verbs: 1 word, line 1",
        "adverbs: 0 words, line 3", "articles: 2 words, 1 in the input, line 5",
        "prepositions: 0 words, no list", "conjunctions: 2 words, lines 3-4",
        "output.txt: 48 clauses", "nouns: the text draws from the first 32768 words only",
        "no adjectives: no noun has an adjective", "no adverbs: no verb has an adverb",
        "articles: 1 of the 2 words the text draws from are empty"}},
  };
  for (const auto& c : cases) EXPECT_EQ(summaryLines(check(c.input).report), c.lines) << c.what;
}

// Where `offset` stands in `text`, counted the plain way.
Position plainPosition(std::string_view text, std::uint64_t offset) {
  const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
  const std::size_t lastBreak = before.rfind('\n');
  const std::uint64_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  return {1 + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n')),
          offset - lineStart + 1};
}

TEST(LineTrackerTest, PlacesEveryTokenAsItStreamsBy) {
  const std::string longToken(300, 'x');
  const std::string texts[] = {
      "",
      "one",
      "\n\n\nfour",
      "a b\nc\r\nd\n\n e\t\tf\n",
      "\n" + longToken + "\n" + longToken + " y\n\n" + longToken,
      "lines\nof\none\nword\n",
  };
  for (const std::string& text : texts) {
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}, kInputBufferSize}) {
      testing::withInput(
          text,
          [&](TextInput& in) {
            LineTracker tracker;
            in.observeChunks(trackChunk, &tracker);
            Token token;
            for (readToken(in, token); token.size > 0; readToken(in, token)) {
              EXPECT_EQ(positionAt(tracker, token.start), plainPosition(text, token.start))
                  << testing::shellQuote(text) << " at " << token.start << ", by " << chunk;
            }
            EXPECT_EQ(positionAt(tracker, in.offset()), plainPosition(text, text.size()));
          },
          chunk);
    }
  }
}

TEST(CheckInputTest, PlacesFindingsInAFileAcrossItsChunks) {
  // A tag whose line breaks after it end one chunk while its count starts
  // the next; later a byte 26 starts a chunk, so the last chunk's bytes are
  // gone when the last word and the end are placed.
  std::string text = "<nouns 1 dog\n";
  const auto fillTo = [&](std::size_t end) {  // lines of junk, then spaces, up to `end`
    while (text.size() + 10 <= end) text += "junk junk\n";
    text.append(end - text.size(), ' ');
  };
  fillTo(kInputBufferSize - 8);
  const std::size_t firstVerbs = text.size();
  text += "<verbs\n\n2 sees\nfinds\n<verbs 1 sees\n";
  fillTo(2 * kInputBufferSize - 17);
  text +=
      "\n<adverbs 2 often\x1a"
      "tail";
  ASSERT_EQ(text.substr(kInputBufferSize - 2, 2), "\n\n");
  ASSERT_EQ(text[2 * kInputBufferSize], '\x1a');

  const testing::TempDir dir;
  testing::writeFile(dir.path / "input.txt", text);
  std::vector<std::string> fromFile;
  TextInput in;
  in.open((dir.path / "input.txt").c_str());
  Lexicon lexicon;
  checkInput(
      in, lexicon, text.size(),
      [](void* context, const Diagnostic& d) {
        static_cast<std::vector<std::string>*>(context)->push_back(describe(d));
      },
      &fromFile);

  const Position verbs = plainPosition(text, firstVerbs);
  const std::string earlier = std::to_string(verbs.line) + ":" + std::to_string(verbs.column) +
                              ": note: the earlier '<verbs' list is here";
  EXPECT_TRUE(std::find(fromFile.begin(), fromFile.end(), earlier) != fromFile.end()) << earlier;
  for (std::size_t chunk : {std::size_t{7}, kInputBufferSize}) {
    EXPECT_EQ(fromFile, check(text, chunk).diagnostics) << "by " << chunk;
  }
}

}  // namespace
}  // namespace babble
