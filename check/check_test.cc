/*
 * Runs the checker over small texts and compares what it reports, as printed lines, with the
 * expected ones word for word. The usual path is check, which sets the options, then checkWith,
 * which feeds the bytes to checkInput in chunks of a chosen size, gathers the findings through the
 * sink and renders each with describe. Places in fixes are counted anew by plainPosition from the
 * whole text, so they do not lean on the line tracking under test. Later tests cover the limit on
 * findings, failing reads and memory, the summary, the line tracker, and files whose chunks
 * replace each other in memory.
 */
#include "check/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "check/positions.h"
#include "check/token_text.h"
#include "lexicon/reader.h"
#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;

// Where `offset` stands in `text`, counted the plain way.
Position plainPosition(std::string_view text, std::uint64_t offset) {
  // The offset may equal the size of the text, which names the end of the input, but not exceed
  // it: substr throws beyond that.
  const std::string_view before = text.substr(0, static_cast<std::size_t>(offset));
  // Looks for the last line feed before the offset, not at it, so a line feed counts as the last
  // byte of its own line. In "one two\nthree", offset 7 is 1:8 and offset 8 is 2:1.
  const std::size_t lastBreak = before.rfind('\n');
  const std::uint64_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  // Lines and columns count from 1, and a column is a byte, not a character: past the two bytes of
  // U+00E9 the column has grown by 2.
  return {1 + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n')),
          offset - lineStart + 1};
}

// Turns the bare offset of a replacement into line and column. A Replacement keeps no position of
// its own, so the text it was made for has to be at hand: the same offset in another text gives
// another place.
std::string at(std::string_view input, std::uint64_t offset) {
  const Position position = plainPosition(input, offset);
  return std::to_string(position.line) + ":" + std::to_string(position.column);
}

// A fix as the table shows it: "safe fix: 1:8+1 '3'" for each replacement
// (its place, how many bytes it replaces, and what with), or the encoding
// the file is written anew from.
std::string describeFix(const Fix& fix, std::string_view input) {
  // The safety comes first, ahead of the details, so the early returns of the switch carry it too.
  // A row that expects a safe fix thus fails when the same bytes are replaced by an unsafe one.
  std::string out = fix.safety == FixSafety::Safe ? " | safe fix:" : " | unsafe fix:";
  // A change of encoding or of line ends concerns the whole input, so its name is all that is
  // told: these cases return before the loop, and replacements held beside one would not show.
  switch (fix.transcoding) {
    case Transcoding::FromUtf16Le:
      return out + " from UTF-16LE";
    case Transcoding::FromUtf16Be:
      return out + " from UTF-16BE";
    case Transcoding::FromUtf32Le:
      return out + " from UTF-32LE";
    case Transcoding::FromUtf32Be:
      return out + " from UTF-32BE";
    case Transcoding::FromWindows1252:
      return out + " from Windows-1252";
    // The line ends change but the encoding does not, so there is no "from" in the text: it reads
    // " | safe fix: CR to LF".
    case Transcoding::LoneCrToLf:
      return out + " CR to LF";
    // A fix made of replacements comes here. So would a transcoding added later without a case of
    // its own: it would print its replacements, or nothing at all after the colon.
    default:
      break;
  }
  // Replacements print in the order the fix holds them, so the expected strings pin that order as
  // well as the edits. "1:10+0 ' '" replaces no bytes, so it inserts a space; "1:58+1 ''" puts
  // nothing back, so it takes a byte out.
  for (const Replacement& r : fix.replacements) {
    // The namespace is written out because the type of r.text lives in std: argument-dependent
    // lookup would otherwise bring in std::quoted too, wherever <iomanip> is included.
    out +=
        " " + at(input, r.offset) + "+" + std::to_string(r.length) + " " + babble::quoted(r.text);
  }
  return out;
}

// A finding as the program prints it, without the file name, and its fix.
std::string describe(const Diagnostic& d, std::string_view input) {
  // A finding about the file as a whole has no position, so its line begins with the severity at
  // once. Printing the fields all the same would show a place that means nothing.
  const std::string place = d.wholeFile ? ""
                                        : std::to_string(d.position.line) + ":" +
                                              std::to_string(d.position.column) + ": ";
  // An attached note leaves out its rule, which is that of the finding before it. In the expected
  // lists a line without a bracketed name at its end therefore belongs to the line above, such as
  // "note: the input ends here", while "[outside-tokens]" marks a note that stands by itself. The
  // fix is read just when there is one.
  return place + (d.severity == Severity::Warning ? "warning: " : "note: ") + d.message +
         (d.attached ? "" : " [" + std::string(ruleName(d.rule)) + "]") +
         (d.fix ? describeFix(*d.fix, input) : "");
}

// One run's findings are held twice, in the same order: diagnostics[i] is the text of found[i].
// Tests of wording compare the text; those of a rule, a fix or its description need the structure.
struct Checked {
  std::vector<std::string> diagnostics;
  std::vector<Diagnostic> found;
  CheckReport report;
};

// What checkInput finds in `bytes`, read `chunk` bytes at a time.
Checked checkWith(std::string_view bytes, std::size_t chunk, const CheckOptions& options) {
  // Declared outside the callback, since the sink's context points into it and the descriptions
  // are added once the run is over.
  Checked checked;
  testing::withInput(
      bytes,
      [&](TextInput& in) {
        // checkInput needs lists that start empty, so each run has a lexicon of its own; one kept
        // across runs would carry the lists of one text into the next.
        Lexicon lexicon;
        // The sink is a plain function pointer, so its lambda can capture nothing; the vector
        // travels as the untyped context and is cast back to the very type it was passed as. Each
        // finding is copied into the vector, as the checker keeps none itself.
        checked.report = checkInput(
            in, lexicon, options,
            [](void* context, const Diagnostic& d) {
              static_cast<std::vector<Diagnostic>*>(context)->push_back(d);
            },
            &checked.found);
      },
      chunk);
  // The descriptions are made from the whole text, not from a chunk, since a replacement may lie
  // far before its finding: words left over at 4:1 are mended at 1:8, where the count of their
  // list stands.
  for (const Diagnostic& d : checked.found) checked.diagnostics.push_back(describe(d, bytes));
  return checked;
}

// The same for a file whose size is known.
Checked check(std::string_view bytes, std::size_t chunk = kInputBufferSize,
              std::uint64_t maxFindings = kDefaultMaxFindings) {
  // The size lets the checker say how many bytes follow a byte of code 26; left at kUnknownSize,
  // as for a pipe, the same input gives another message. The callbacks for fixes and chunks stay
  // null, so the sink is the one way findings come out.
  CheckOptions options;
  options.size = bytes.size();
  options.maxFindings = maxFindings;
  return checkWith(bytes, chunk, options);
}

// Complete lists of every category the text uses: nothing to warn about.
const std::string kLists =
    "<nouns 2 dog cat\n<verbs 1 sees\n<articles 1 the\n<adjectives 1 red\n"
    "<adverbs 1 often\n<conjunctions 1 and\n";

// The lists the text can do without, on a line of their own, and the notes
// of a file that leaves them all out.
const std::string kOptionalLists =
    "<adjectives 1 red <adverbs 1 often <articles 1 the <conjunctions 1 and\n";
// The order matters: it is the order the checker tells them in, and the case of a tag last with
// nothing after it picks entries 0, 2 and 3 by index. It leaves out the one on adverbs, since its
// input ends in a lone '<adverbs' and the tag-at-end warning speaks for that list instead.
const std::vector<std::string> kNoOptionalLists = {
    "note: no '<adjectives' list: no noun has an adjective [missing-optional-list]",
    "note: no '<adverbs' list: no verb has an adverb [missing-optional-list]",
    "note: no '<articles' list: no noun has an article [missing-optional-list]",
    "note: no '<conjunctions' list: every clause ends with a full stop [missing-optional-list]"};

using Findings = std::vector<std::string>;

// Joins the findings of a case with the shared notes. The left side is taken by value and
// extended, so the caller's own list stays as it was. Both operands are standard vectors, so
// argument-dependent lookup does not find this operator: it is seen by ordinary lookup from inside
// this namespace.
Findings operator+(std::vector<std::string> findings, const std::vector<std::string>& more) {
  findings.insert(findings.end(), more.begin(), more.end());
  return findings;
}

// A count of 0 or below gives an empty text. The case of NUL bytes that pad a file uses it for the
// 32 escapes a cut quotation shows.
std::string repeated(std::string_view text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Each word brings the space before it, so the result can follow a count directly: "<nouns 32768"
// and manyWords(32768) make a full list, with no space left at its end.
std::string manyWords(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += " w";
  return words;
}

// A case lists all the findings of its input, so one too many fails like one missing. Take "<nouns
// 3 dog cat" with '<verbs' on the next line: the reader hands '<verbs' over as the word of index
// 2, findTag knows it, and beforeTag becomes 2. The message counts from 1 and says word 3, the fix
// makes the count 2, and since the tag was swallowed, the closing warning that there is no
// '<verbs' list can name the place 2:1.
TEST(CheckInputTest, FindsWhatBabbleWillReadOtherwiseThanMeant) {
  // The inputs are std::string so that they can hold NUL bytes; literals with one carry the suffix
  // s, without which they would end at the first NUL. Some literals are split in two after an
  // escape, as in "\xC2\xAB" "adverbs": a hex escape takes in all the hex digits that follow it,
  // so an 'a' right behind would join it. Likewise "\0" with a digit right behind would be read as
  // a longer octal escape.
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> diagnostics;
    int status;
  } cases[] = {
      {"complete lists", kLists, {}, 0},
      {"capital tags, a closing bracket, CR LF and tabs",
       "<NOUNS 2> dog cat\r\n<Verbs\t1>\tsees\r\n" + kOptionalLists,
       {},
       0},
      {"lists the text can do without, left out", "<nouns 1 dog <verbs 1 sees", kNoOptionalLists,
       0},
      {"a byte 26 as the last byte", kLists + "\x1a", {}, 0},
      {"a list of exactly the words the text draws from",
       "<verbs 1 sees\n<nouns 32768" + manyWords(32768) + "\n" + kOptionalLists,
       {},
       0},

      // Tokens that start with '<' but are no tag.
      {"a near miss without its s",
       kLists + "<noun 1 fox",
       {"7:1: warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:1+5 '<nouns'",
        "note: 2 tokens outside any list are ignored: '1' at 7:7 and 'fox' at 7:9 "
        "[outside-tokens]"},
       1},
      {"near misses with a bracket, a colon, a capital, a count",
       "<nouns> <Nouns: <adjective <nuons <nouns3>\n" + kLists,
       {"1:1: warning: '<nouns>' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 1:1+7 '<nouns'",
        "1:9: warning: '<Nouns:' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 1:9+7 '<nouns'",
        "1:17: warning: '<adjective' is not a tag, so this token is ignored; did you mean "
        "'<adjectives'? [unknown-tag] | safe fix: 1:17+10 '<adjectives'",
        "1:28: warning: '<nuons' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 1:28+6 '<nouns'",
        "1:35: warning: '<nouns3>' is not a tag, so this token is ignored; did you mean '<nouns "
        "3>'? [unknown-tag] | safe fix: 1:35+8 '<nouns 3>'"},
       1},
      {"a count joined to the tag by a bracket, '=' or ':'",
       kLists + "<nouns>3 <nouns=3> <nouns:3> <verbs3",
       {"7:1: warning: '<nouns>3' is not a tag, so this token is ignored; did you mean '<nouns "
        "3>'? [unknown-tag] | safe fix: 7:1+8 '<nouns 3>'",
        "7:10: warning: '<nouns=3>' is not a tag, so this token is ignored; did you mean '<nouns "
        "3>'? [unknown-tag] | safe fix: 7:10+9 '<nouns 3>'",
        "7:20: warning: '<nouns:3>' is not a tag, so this token is ignored; did you mean '<nouns "
        "3>'? [unknown-tag] | safe fix: 7:20+9 '<nouns 3>'",
        "7:30: warning: '<verbs3' is not a tag, so this token is ignored; did you mean '<verbs 3'? "
        "[unknown-tag] | safe fix: 7:30+7 '<verbs 3'"},
       1},
      {"a count's digits beside the tag's letters",
       kLists + "<nouns3z> <nouns0> <verbs9> <nouns3A <nouns3Z",
       {"7:1: warning: '<nouns3z>' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:1+9 '<nouns'",
        "7:11: warning: '<nouns0>' is not a tag, so this token is ignored; did you mean '<nouns "
        "0>'? [unknown-tag] | safe fix: 7:11+8 '<nouns 0>'",
        "7:20: warning: '<verbs9>' is not a tag, so this token is ignored; did you mean '<verbs "
        "9>'? [unknown-tag] | safe fix: 7:20+8 '<verbs 9>'",
        "7:29: warning: '<nouns3A' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:29+8 '<nouns'",
        "7:38: warning: '<nouns3Z' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:38+8 '<nouns'"},
       1},
      {"letters swapped, and too far from any tag",
       kLists + "<nuon <aadevrbs <aaaerbs <nxxxs <nuosn <ojun",
       {"7:1: warning: '<nuon' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:1+5 '<nouns'",
        "7:7: warning: '<aadevrbs' is not a tag, so this token is ignored; did you mean "
        "'<adverbs'? [unknown-tag] | safe fix: 7:7+9 '<adverbs'",
        "7:17: warning: '<aaaerbs' is not a tag, so this token is ignored; did you mean "
        "'<adverbs'? [unknown-tag] | safe fix: 7:17+8 '<adverbs'",
        "7:26: warning: '<nxxxs' is not a tag, so this token is ignored [unknown-tag]",
        "7:33: warning: '<nuosn' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:33+6 '<nouns'",
        "7:40: warning: '<ojun' is not a tag, so this token is ignored [unknown-tag]"},
       1},
      {"tokens as long as a near miss may be, and longer",
       kLists + "<conjunctionsxx <nouns>>>>>>>>>> nouns::::::::::: nouns:::::::::: nouns:",
       {"7:1: warning: '<conjunctionsxx' is not a tag, so this token is ignored; did you mean "
        "'<conjunctions'? [unknown-tag] | safe fix: 7:1+15 '<conjunctions'",
        "7:17: warning: '<nouns>>>>>>>>>>' is not a tag, so this token is ignored; did you mean "
        "'<nouns'? [unknown-tag] | safe fix: 7:17+16 '<nouns'",
        "7:51: note: 'nouns::::::::::' is not a tag, so this token is ignored; did you mean "
        "'<nouns'? [tag-without-bracket] | unsafe fix: 7:51+15 '<nouns'",
        "7:67: note: 'nouns:' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[tag-without-bracket] | unsafe fix: 7:67+6 '<nouns'",
        "note: 'nouns:::::::::::' at 7:34 is outside any list and ignored [outside-tokens]"},
       1},
      {"brackets that stand for '<'",
       kLists + "[nouns \xEF\xBC\x9Cnouns &lt;verbs \xC2\xAB"
                "adverbs",
       {"7:1: warning: '[nouns' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:1+6 '<nouns'",
        "7:8: warning: '\xef\xbc\x9cnouns' is not a tag, so this token is ignored; did you mean "
        "'<nouns'? [unknown-tag] | safe fix: 7:8+8 '<nouns'",
        "7:17: warning: '&lt;verbs' is not a tag, so this token is ignored; did you mean '<verbs'? "
        "[unknown-tag] | safe fix: 7:17+9 '<verbs'",
        "7:27: warning: '\xc2\xab"
        "adverbs' is not a tag, so this token is ignored; did you mean '<adverbs'? [unknown-tag] | "
        "safe fix: 7:27+9 '<adverbs'"},
       1},
      {"a '<' token near no tag, and a closing tag",
       kLists + "<x </nouns> " + "<" + "\n",
       {"7:1: warning: '<x' is not a tag, so this token is ignored [unknown-tag]",
        "7:4: warning: '</nouns>' is not a tag, so this token is ignored; a list has no closing "
        "tag, it ends after its count of words [closing-tag] | safe fix: 7:4+8 ''",
        "7:13: warning: '<' is not a tag, so this token is ignored [unknown-tag]"},
       1},
      {"a tag written without its '<'",
       "Nouns: 1 dog\n" + kLists,
       {"1:1: note: 'Nouns:' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[tag-without-bracket] | unsafe fix: 1:1+6 '<nouns'"},
       0},

      // Counts.
      {"a tag taken as the count of the tag before it",
       "<adverbs <nouns 2 dog cat\n<verbs 1 sees\n<adjectives 1 red <articles 1 the "
       "<conjunctions 1 and\n",
       {"1:10: warning: '<nouns' is taken as the count of '<adverbs' and reads as 0, so it starts "
        "no list of its own [tag-as-count] | safe fix: 1:10+0 '0 '",
        "note: 3 tokens outside any list are ignored: '2' at 1:17, 'dog' at 1:19 and 'cat' at 1:23 "
        "[outside-tokens]",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]"},
       1},
      {"a count that is no number: a word, a number in letters, a sign",
       "<nouns dog cat\n<verbs three> sees\n<adverbs -x often\n" + kOptionalLists,
       {"1:8: warning: the count 'dog' of '<nouns' does not start with a number and reads as 0: "
        "the list is empty, so output.txt will stay empty; is the count missing? "
        "[count-not-number] | safe fix: 1:8+0 '2 '",
        "2:8: warning: the count 'three>' of '<verbs' does not start with a number and reads as 0: "
        "the list is empty, so output.txt will stay empty; write the number in digits "
        "[count-not-number] | safe fix: 2:8+5 '1'",
        "3:10: warning: the count '-x' of '<adverbs' does not start with a number and reads as 0: "
        "the list is empty [count-not-number]",
        "4:19: warning: '<adverbs' comes again: this list replaces the earlier one [repeated-tag]",
        "3:1: note: the earlier '<adverbs' list is here"},
       1},
      {"a negative count",
       "<verbs 1 sees <nouns -2 dog cat\n" + kOptionalLists,
       {"1:22: warning: the count '-2' of '<nouns' is negative: the list is empty, so output.txt "
        "will stay empty [negative-count] | safe fix: 1:22+2 '2'"},
       1},
      {"a count that wraps",
       "<verbs 1 sees\n<nouns 2147483648 dog\n" + kOptionalLists,
       {"2:8: warning: the count '2147483648' of '<nouns' is out of range and wraps around to "
        "-2147483648: the list is empty, so output.txt will stay empty [count-out-of-range] | safe "
        "fix: 2:8+10 '1'"},
       1},
      {"a count beyond 32 bits",
       "<verbs 1 sees\n<nouns 4294967296 dog\n" + kOptionalLists,
       {"2:8: warning: the count '4294967296' of '<nouns' is out of range and reads as -1: the "
        "list is empty, so output.txt will stay empty [count-out-of-range] | safe fix: 2:8+10 '1'"},
       1},
      {"a negative count that wraps",
       "<verbs 1 sees\n<nouns -4294967295 dog\n" + kOptionalLists,
       {"2:8: warning: the count '-4294967295' of '<nouns' is out of range and wraps around to 1 "
        "[count-out-of-range] | safe fix: 2:8+11 '1'"},
       1},
      {"the counts at the ends of the range",
       "<nouns 1 dog <verbs 1 sees <adverbs -2147483648 " + kOptionalLists +
           "<prepositions 2147483647",
       {"1:37: warning: the count '-2147483648' of '<adverbs' is negative: the list is empty "
        "[negative-count] | safe fix: 1:37+11 '0'",
        "1:67: warning: '<adverbs' comes again: this list replaces the earlier one [repeated-tag]",
        "1:28: note: the earlier '<adverbs' list is here",
        "2:15: warning: '<prepositions' counts 2147483647 words but the input ends before the "
        "first: 2147483647 are missing, and the report will print 2147483647 empty lines "
        "[list-cut-short]",
        "2:25: note: the input ends here"},
       1},
      {"text after the digits of a count, but for one '>'",
       "<nouns 1 dog <verbs 1 sees <adverbs 1x often <articles 1>> the <conjunctions 1> and\n"
       "<adjectives 1 red\n",
       {"1:37: warning: the count '1x' of '<adverbs' reads as 1: the text after its digits is "
        "ignored [count-trailing-text] | safe fix: 1:38+1 ''",
        "1:56: warning: the count '1>>' of '<articles' reads as 1: the text after its digits is "
        "ignored [count-trailing-text] | safe fix: 1:58+1 ''"},
       1},
      // What follows a '>' may be a word: to take it off is a guess.
      {"a '>' in the text after a count's digits",
       "<nouns 2 dog cat\n<verbs 1x>sees runs\n" + kOptionalLists,
       {"2:8: warning: the count '1x>sees' of '<verbs' reads as 1: the text after its digits is "
        "ignored [count-trailing-text] | unsafe fix: 2:9+6 ''"},
       1},
      {"marks after a count's '>', what is left of quotes around the tag",
       "<nouns 2>\" dog cat\n<verbs 1>) sees\n" + kOptionalLists,
       {"1:8: warning: the count '2>\"' of '<nouns' reads as 2: the text after its digits is "
        "ignored [count-trailing-text] | safe fix: 1:10+1 ''",
        "2:8: warning: the count '1>)' of '<verbs' reads as 1: the text after its digits is "
        "ignored [count-trailing-text] | safe fix: 2:10+1 ''"},
       1},
      {"a count that takes the first word, and a tag in its place",
       "<nouns 3>dog cat bird\n<verbs 2> sees chases\n" + kOptionalLists,
       {"1:8: warning: the count '3>dog' of '<nouns' reads as 3, and 'dog' is not a word of the "
        "list: put a space after '>', or '<verbs' stays its word 3, not a tag [count-joined-word] "
        "| safe fix: 1:10+0 ' '",
        "note: 3 tokens outside any list are ignored: '2>' at 2:8, 'sees' at 2:11 and 'chases' at "
        "2:16 [outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 2:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},
      {"a count that takes the first word",
       "<verbs 1 sees\n<nouns 2>dog cat bird fish\n" + kOptionalLists,
       {"2:8: warning: the count '2>dog' of '<nouns' reads as 2, and 'dog' is not a word of the "
        "list: put a space after '>' [count-joined-word] | safe fix: 2:10+0 ' '",
        "2:23: warning: 'fish' follows the 2 words of '<nouns' on the same line: is the count 2 "
        "too small? [words-after-list] | safe fix: 2:8+1 '4'"},
       1},
      {"a '>' apart from its count, and a word too many",
       "<nouns 2 > dog cat bird\n<verbs 1 sees\n" + kOptionalLists,
       {"1:10: warning: word 1 of '<nouns' is '>': the '>' belongs to the count; write '<nouns 2>' "
        "[detached-bracket] | safe fix: 1:9+1 ''",
        "1:16: warning: 'cat' and 1 more token follow the 2 words of '<nouns' on the same line: is "
        "the count 2 too small? [words-after-list] | safe fix: 1:8+1 '3'"},
       1},
      {"a count that wraps to 1, and a tag in its list",
       "<verbs 1 sees\n<nouns -4294967295>dog <adverbs 1 often\n" + kOptionalLists,
       {"2:8: warning: the count '-4294967295>dog' of '<nouns' is out of range and wraps around to "
        "1, and 'dog' is not a word of the list: put a space after '>' [count-out-of-range] | safe "
        "fix: 2:8+11 '1' 2:20+0 ' '",
        "note: 2 tokens outside any list are ignored: '1' at 2:33 and 'often' at 2:35 "
        "[outside-tokens]"},
       1},
      {"a count that wraps to 2, and a tag as its second word",
       "<verbs 1 sees\n<nouns -4294967294 dog <adverbs 1 often\n" + kOptionalLists,
       {"2:8: warning: the count '-4294967294' of '<nouns' is out of range and wraps around to 2 "
        "[count-out-of-range] | safe fix: 2:8+11 '1'",
        "2:24: warning: '<adverbs' is word 2 of '<nouns', so it is taken as a word, not a tag; is "
        "the count 2 too large? [tag-as-word]",
        "note: 2 tokens outside any list are ignored: '1' at 2:33 and 'often' at 2:35 "
        "[outside-tokens]"},
       1},
      {"a tag as the first word of a list",
       "<nouns 1 dog\n<adverbs 2 <verbs 1 sees\n"
       "<adjectives 1 red <articles 1 the <conjunctions 1 and\n",
       {"2:12: warning: '<verbs' is word 1 of '<adverbs', so it is taken as a word, not a tag; is "
        "the count 2 too large? 0 words come before it [tag-as-word] | safe fix: 2:10+1 '0'",
        "note: 'sees' at 2:21 is outside any list and ignored [outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 2:12 is taken as a word of '<adverbs', so "
        "output.txt will stay empty [missing-list]"},
       1},
      {"a '>' apart from its count",
       "<nouns 3 > dog cat bird\n<verbs 1 >sees\n" + kOptionalLists,
       {"1:10: warning: word 1 of '<nouns' is '>': the '>' belongs to the count; write '<nouns 3>' "
        "[detached-bracket] | safe fix: 1:9+1 ''",
        "2:10: warning: word 1 of '<verbs' is '>sees': the '>' belongs to the count; write '<verbs "
        "1> sees' [detached-bracket] | safe fix: 2:9+1 '' 2:11+0 ' '"},
       1},

      {"counts whose '>' the kept bytes reach last, or never",
       "<verbs 1 sees\n<nouns " + std::string(30, '0') + "1>dog cat\n<adverbs " +
           std::string(40, '0') + "1>often fast\n" + kOptionalLists,
       {"2:8: warning: the count '" + std::string(30, '0') +
            "1>...' of '<nouns' reads as 1: the text after its digits is ignored "
            "[count-trailing-text]",
        "3:10: warning: the count '" + std::string(32, '0') +
            "...' of '<adverbs' reads as 1: the text after its digits is ignored "
            "[count-trailing-text]",
        "4:19: warning: '<adverbs' comes again: this list replaces the earlier one [repeated-tag]",
        "3:1: note: the earlier '<adverbs' list is here"},
       1},
      {"a count with text after its digits, and a word after the list",
       "<nouns 1 dog <verbs 1 sees\n<adverbs 1x often slowly\n"
       "<adjectives 1 red <articles 1 the <conjunctions 1 and\n",
       {"2:10: warning: the count '1x' of '<adverbs' reads as 1: the text after its digits is "
        "ignored [count-trailing-text] | safe fix: 2:11+1 ''",
        "2:19: warning: 'slowly' follows the 1 word of '<adverbs' on the same line: is the count 1 "
        "too small? [words-after-list] | safe fix: 2:10+1 '2'"},
       1},
      {"a tag the text can do without, taken as a count",
       "<nouns 1 dog <verbs 1 sees <adverbs <articles 1 the\n"
       "<adjectives 1 red <conjunctions 1 and\n",
       {"1:37: warning: '<articles' is taken as the count of '<adverbs' and reads as 0, so it "
        "starts no list of its own [tag-as-count] | safe fix: 1:37+0 '0 '",
        "note: 2 tokens outside any list are ignored: '1' at 1:47 and 'the' at 1:49 "
        "[outside-tokens]"},
       1},

      // Lists that end otherwise than meant.
      {"a list cut short, whitespace last", "<verbs 1 sees\n<nouns 3 dog\ncat\n",
       Findings{"2:8: warning: '<nouns' counts 3 words but the input ends after 2: 1 is missing, "
                "and the report will print 1 empty line [list-cut-short] | safe fix: 2:8+1 '2'",
                "3:4: note: the input ends here"} +
           kNoOptionalLists,
       1},
      {"a list cut short, its count last", "<verbs 1 sees\n<nouns 2",
       Findings{"2:8: warning: '<nouns' counts 2 words but the input ends before the first: 2 are "
                "missing, and the report will print 2 empty lines [list-cut-short]",
                "2:9: note: the input ends here"} +
           kNoOptionalLists,
       1},
      {"a list cut short, a space last", "<verbs 1 sees <nouns 3 dog ",
       Findings{"1:22: warning: '<nouns' counts 3 words but the input ends after 1: 2 are missing, "
                "and the report will print 2 empty lines [list-cut-short] | safe fix: 1:22+1 '1'",
                "1:28: note: the input ends here"} +
           kNoOptionalLists,
       1},
      {"a tag among the words of a list",
       "<nouns 3 dog cat\n<verbs 1 sees\n" + kOptionalLists,
       {"2:1: warning: '<verbs' is word 3 of '<nouns', so it is taken as a word, not a tag; is the "
        "count 3 too large? [tag-as-word] | safe fix: 1:8+1 '2'",
        "1:8: note: '<nouns' counts 3 here; 2 words stand before the tag",
        "note: 2 tokens outside any list are ignored: '1' at 2:8 and 'sees' at 2:10 "
        "[outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 2:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},
      {"tags among the words of a list",
       "<nouns 6 dog <adverbs <verbs <articles x y\n<verbs 1 sees\n<adjectives 1 red "
       "<conjunctions 1 and\n",
       {"1:14: warning: '<adverbs' is word 2 of '<nouns', so it is taken as a word, not a tag (and "
        "so are 2 more tags); is the count 6 too large? 1 word comes before it [tag-as-word] | "
        "safe fix: 1:8+1 '1'"},
       1},
      {"words left over on the line of a list",
       "# my words\n<nouns 2> dog cat bird\n<verbs 2> sees chases\n" + kOptionalLists,
       {"2:19: warning: 'bird' follows the 2 words of '<nouns' on the same line: is the count 2 "
        "too small? [words-after-list] | safe fix: 2:8+1 '3'"},
       1},
      {"words left over after a list of one word to a line",
       "<nouns 2>\ndog\ncat\nbird\nfish\n<verbs 1>\nsees\nand more\n" + kOptionalLists,
       {"4:1: warning: 'bird' and 1 more token follow the 2 words of '<nouns', one to a line: is "
        "the count 2 too small? [words-after-list] | safe fix: 1:8+1 '4'",
        "1:8: note: '<nouns' counts 2 here; its words up to the next tag are 4",
        "8:1: warning: 'and' and 1 more token follow the 1 word of '<verbs', one to a line: is the "
        "count 1 too small? [words-after-list] | safe fix: 6:8+1 '3'",
        "6:8: note: '<verbs' counts 1 here; its words up to the next tag are 3"},
       1},
      {"words on a line of their own after the count, and one on the next",
       "<nouns 2>\ndog cat\nbird\n<verbs 1 sees\n" + kOptionalLists,
       {"3:1: warning: 'bird' follows the 2 words of '<nouns': is the count 2 too small? "
        "[words-after-list] | safe fix: 1:8+1 '3'",
        "1:8: note: '<nouns' counts 2 here; its words up to the next tag are 3"},
       1},
      {"an empty list, and words after it",
       "<adjectives 0> red quiet\n<nouns 1 dog <verbs 1 sees\n"
       "<adverbs 1 often <articles 1 the <conjunctions 1 and\n",
       {"1:16: warning: 'red' and 1 more token follow '<adjectives', whose count is 0: is the "
        "count too small? [words-after-list] | safe fix: 1:13+1 '2'"},
       1},
      {"words left over, then findings of their own",
       "<verbs 1 sees <nouns 1 dog bird <noun <verb\n<verbs 1 sees <nouns 1 dog bird "
       "Verbs:\n" +
           kOptionalLists,
       {"1:28: warning: 'bird' follows the 1 word of '<nouns' on the same line: is the count 1 too "
        "small? [words-after-list] | safe fix: 1:22+1 '2'",
        "1:33: warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 1:33+5 '<nouns'",
        "1:39: warning: '<verb' is not a tag, so this token is ignored; did you mean '<verbs'? "
        "[unknown-tag] | safe fix: 1:39+5 '<verbs'",
        "2:1: warning: '<verbs' comes again: this list replaces the earlier one [repeated-tag]",
        "1:1: note: the earlier '<verbs' list is here",
        "2:15: warning: '<nouns' comes again: this list replaces the earlier one [repeated-tag]",
        "1:15: note: the earlier '<nouns' list is here",
        "2:28: warning: 'bird' follows the 1 word of '<nouns' on the same line: is the count 1 too "
        "small? [words-after-list] | safe fix: 2:22+1 '2'",
        "2:33: note: 'Verbs:' is not a tag, so this token is ignored; did you mean '<verbs'? "
        "[tag-without-bracket] | unsafe fix: 2:33+6 '<verbs'"},
       1},
      {"a word left over, then a tag last",
       kOptionalLists + "<verbs 1 sees <nouns 1 dog bird <verbs",
       {"2:28: warning: 'bird' follows the 1 word of '<nouns' on the same line: is the count 1 too "
        "small? [words-after-list] | unsafe fix: 2:22+1 '2'",
        "2:33: warning: '<verbs' is the last token and nothing follows it, so it is not read as a "
        "tag: the list before it stays [tag-at-end]"},
       1},
      // No tag after them, a line with nothing on it before them, or a token
      // that is no plain word: the words may be a remark, not words the
      // count left out, and to count them is a guess.
      {"a word left over at the very end",
       kOptionalLists + "<nouns 1 dog <verbs 1 sees bark",
       {"2:28: warning: 'bark' follows the 1 word of '<verbs' on the same line: is the count 1 too "
        "small? [words-after-list] | unsafe fix: 2:21+1 '2'"},
       1},
      {"words after a line with nothing on it",
       "<nouns 2> dog cat\n\nlast edited by Ann\n<verbs 1> sees\n" + kOptionalLists,
       {"3:1: warning: 'last' and 3 more tokens follow the 2 words of '<nouns': is the count 2 too "
        "small? [words-after-list] | unsafe fix: 1:8+1 '6'",
        "1:8: note: '<nouns' counts 2 here; its words up to the next tag are 6"},
       1},
      {"a remark in parentheses after the words",
       "<nouns 2> dog cat (pets)\n<verbs 1> sees\n" + kOptionalLists,
       {"1:19: warning: '(pets)' follows the 2 words of '<nouns' on the same line: is the count 2 "
        "too small? [words-after-list] | unsafe fix: 1:8+1 '3'"},
       1},
      // A word left over is plain by its two ends: letters, 'a' to 'z' and
      // 'A' to 'Z', or bytes beyond ASCII; a digit at either end is not.
      {"words left over, plain or not by their ends",
       "<nouns 1> dog fizz\n<verbs 1> sees Pizza\n<adjectives 1> red \xc3\xa9"
       "clair\n<adverbs 1> often dog2\n<articles 1> the 2dogs\n<conjunctions 1> and\n",
       {"1:15: warning: 'fizz' follows the 1 word of '<nouns' on the same line: is the count 1 too "
        "small? [words-after-list] | safe fix: 1:8+1 '2'",
        "2:16: warning: 'Pizza' follows the 1 word of '<verbs' on the same line: is the count 1 "
        "too "
        "small? [words-after-list] | safe fix: 2:8+1 '2'",
        "3:20: warning: '\xc3\xa9"
        "clair' follows the 1 word of '<adjectives' on the same line: is the count 1 too small? "
        "[words-after-list] | safe fix: 3:13+1 '2'",
        "4:19: warning: 'dog2' follows the 1 word of '<adverbs' on the same line: is the count 1 "
        "too small? [words-after-list] | unsafe fix: 4:10+1 '2'",
        "5:18: warning: '2dogs' follows the 1 word of '<articles' on the same line: is the count 1 "
        "too small? [words-after-list] | unsafe fix: 5:11+1 '2'"},
       1},
      {"a comment or a word on the next line after a list",
       "<nouns 2> dog cat # pets\n<verbs 1> sees\nhere\n" + kOptionalLists,
       {"3:1: warning: 'here' follows the 1 word of '<verbs': is the count 1 too small? "
        "[words-after-list] | safe fix: 2:8+1 '2'",
        "2:8: note: '<verbs' counts 1 here; its words up to the next tag are 2"},
       1},
      {"a tag met again",
       "<verbs 1 sees\n<nouns 1 dog\n<VERBS 2 finds chases\n" + kOptionalLists,
       {"3:1: warning: '<VERBS' comes again: this list replaces the earlier one [repeated-tag]",
        "1:1: note: the earlier '<verbs' list is here"},
       1},
      {"a tag met again with an empty list",
       "<verbs 1 sees\n<nouns 1 dog\n<verbs 0>\n" + kOptionalLists,
       {"3:1: warning: '<verbs' comes again: this list replaces the earlier one and is empty: "
        "output.txt will stay empty [repeated-tag]",
        "1:1: note: the earlier '<verbs' list is here"},
       1},
      {"a tag last, with nothing after it",
       "<nouns 1 dog <verbs 1 sees <adverbs",
       {"1:28: warning: '<adverbs' is the last token and nothing follows it, so it is not read "
        "as a tag [tag-at-end]",
        kNoOptionalLists[0], kNoOptionalLists[2], kNoOptionalLists[3]},
       1},
      {"a tag last, after its list", "<nouns 1 dog <verbs 1 sees <verbs",
       Findings{
           "1:28: warning: '<verbs' is the last token and nothing follows it, so it is not read as "
           "a tag: the list before it stays [tag-at-end]"} +
           kNoOptionalLists,
       1},
      {"a tag last, with a line break after it",
       kLists + "<adverbs\n",
       {"7:1: warning: '<adverbs' comes again and ends the input without a count: its list is "
        "replaced by an empty one [missing-count]",
        "5:1: note: the earlier '<adverbs' list is here"},
       1},
      {"a tag of nouns last, with a line break after it", "<nouns 1> dog\n<verbs 1> sees\n<nouns\n",
       Findings{
           "3:1: warning: '<nouns' comes again and ends the input without a count: its list is "
           "replaced by an empty one, so output.txt will stay empty [missing-count]",
           "1:1: note: the earlier '<nouns' list is here"} +
           kNoOptionalLists,
       1},

      // Words that babble takes otherwise than they look.
      {"long words quoted as far as they are kept",
       "<verbs 1 sees <nouns 2 " + std::string(31, 'x') + ", " + std::string(32, 'y') + ",\n" +
           kOptionalLists,
       {"1:24: warning: word 1 of '<nouns' is 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,': the ',' is part "
        "of the word, and babble writes it; 2 words of the list carry such marks [stuck-mark] | "
        "unsafe fix: 1:55+1 '' 1:89+1 ''"},
       1},
      {"punctuation stuck to words",
       "<nouns 3> dog, cat, bird\n<verbs 2> \"sees\" chases;\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is 'dog,': the ',' is part of the word, and babble "
        "writes it; 2 words of the list carry such marks [stuck-mark] | unsafe fix: 1:14+1 '' "
        "1:19+1 ''",
        "2:11: warning: word 1 of '<verbs' is '\"sees\"': the '\"' is part of the word, and babble "
        "writes it; 2 words of the list carry such marks [stuck-mark] | unsafe fix: 2:11+1 '' "
        "2:16+1 '' 2:24+1 ''"},
       1},
      {"list bullets",
       "<nouns 3>\n  - dog\n  - cat\n<verbs 1 sees\n" + kOptionalLists,
       {"2:3: warning: word 1 of '<nouns' is '-': a mark alone is taken as a word; 2 words of the "
        "list are marks alone [lone-mark] | unsafe fix: 1:8+1 '2' 2:3+2 '' 3:3+2 ''",
        "3:5: warning: 'cat' follows the 3 words of '<nouns' on the same line: is the count 3 too "
        "small? [words-after-list] | safe fix: 1:8+1 '4'",
        "1:8: note: '<nouns' counts 3 here; its words up to the next tag are 4"},
       1},
      {"NUL bytes in words",
       "<nouns 3 do\0g cat \0fox <verbs 1 se\0\0es\n"s + kOptionalLists,
       {"1:12: warning: a NUL byte in word 1 of '<nouns': only 'do' is written, never the rest; "
        "2 words of the list hold one [nul-in-word]",
        "1:35: warning: a NUL byte in word 1 of '<verbs': only 'se' is written, never the rest "
        "[nul-in-word]"},
       1},
      {"a word that starts with a NUL byte",
       "<verbs 1 sees <nouns 2 \0dog cat\n"s + kOptionalLists,
       {"1:24: warning: word 1 of '<nouns' starts with a NUL byte, so babble writes it as an "
        "empty word [nul-in-word]"},
       1},
      {"a no-break space in a word and in a tag",
       "<verbs 1 sees <nouns 2 dog\xC2\xA0"
       "cat bird\n<adverbs\xC2\xA0"
       "1> often\n" +
           kOptionalLists,
       {"1:27: warning: word 1 of '<nouns' is 'dog\\u00a0cat': a no-break space is not whitespace "
        "to babble, so this is one word [unicode-space] | unsafe fix: 1:22+1 '3' 1:27+2 ' '",
        "2:1: warning: '<adverbs\\u00a01>' is not a tag, so this token is ignored; a no-break "
        "space is not whitespace to babble; did you mean '<adverbs 1>'? [unknown-tag] | safe fix: "
        "2:1+12 '<adverbs 1>'",
        "note: 'often' at 2:14 is outside any list and ignored [outside-tokens]"},
       1},
      {"bytes that are no text, quoted as escapes",
       kLists + "<nou\xFF \x01junk \0x \xE2\x80\x8B\xC3\xA9 <\\x"s,
       {"7:1: warning: '<nou\\xff' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:1+5 '<nouns'",
        "7:22: warning: '<\\\\x' is not a tag, so this token is ignored [unknown-tag]",
        "7:5: warning: the file is not UTF-8; it looks like Windows-1252: babble writes these "
        "bytes as they are [legacy-encoding] | unsafe fix: from Windows-1252",
        "note: 3 tokens outside any list are ignored: '\\x01junk' at 7:7, '\\x00x' at 7:13 and "
        "'\\u200b\xc3\xa9' at 7:16 [outside-tokens]"},
       1},

      // What the file as a whole holds.
      {"a byte-order mark before the first tag",
       "\xEF\xBB\xBF<nouns 1 dog <verbs 1 sees\n" + kOptionalLists,
       {"1:1: warning: a byte-order mark starts the file, so '<nouns' is not read as a tag; save "
        "the file without one [byte-order-mark] | safe fix: 1:1+3 ''",
        "note: 2 tokens outside any list are ignored: '1' at 1:11 and 'dog' at 1:13 "
        "[outside-tokens]",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]"},
       1},
      {"a byte-order mark before a word",
       "\xEF\xBB\xBFhello\n<nouns 1 dog <verbs 1 sees\n" + kOptionalLists,
       {"note: '\\ufeffhello' at 1:1 is outside any list and ignored [outside-tokens]"},
       0},
      {"byte-order marks inside the file, where two were joined",
       "<nouns 2 dog \xEF\xBB\xBF"
       "cat\n\xEF\xBB\xBF<verbs 1 sees\nfox\xEF\xBB\xBF\n" +
           kOptionalLists,
       {"1:14: warning: word 2 of '<nouns' is '\\ufeffcat': a byte-order mark (U+FEFF) stands in "
        "it, and babble writes it with the word; were two files joined? [byte-order-mark] | safe "
        "fix: 1:14+3 ''",
        "2:1: warning: a byte-order mark (U+FEFF) stands before '<verbs', so it is not read as a "
        "tag; were two files joined? [byte-order-mark] | safe fix: 2:1+3 ''",
        "3:4: warning: a byte-order mark (U+FEFF) stands in 'fox\\ufeff'; were two files joined? "
        "[byte-order-mark] | safe fix: 3:4+3 ''",
        "note: 2 tokens outside any list are ignored: '1' at 2:11 and 'sees' at 2:13 "
        "[outside-tokens]",
        "warning: no '<verbs' list: output.txt will stay empty [missing-list]"},
       1},
      {"byte-order marks before words",
       "<verbs 1 sees <nouns 2 \xEF\xBB\xBF"
       "dog \xEF\xBB\xBF"
       "cat\n" +
           kOptionalLists,
       {"1:24: warning: word 1 of '<nouns' is '\\ufeffdog': a byte-order mark (U+FEFF) stands in "
        "it, and babble writes it with the word; 2 words of the list hold such a mark; were two "
        "files joined? [byte-order-mark] | safe fix: 1:24+3 '' 1:31+3 ''"},
       1},
      {"byte-order marks in tokens after a list",
       "<verbs 1 sees <nouns 1 dog bird \xEF\xBB\xBF"
       "fox x\xEF\xBB\xBF<verbs\n" +
           kOptionalLists,
       {"1:28: warning: 'bird' follows the 1 word of '<nouns' on the same line: is the count 1 too "
        "small? [words-after-list] | safe fix: 1:22+1 '2'",
        "1:33: warning: a byte-order mark (U+FEFF) stands in '\\ufefffox'; were two files joined? "
        "[byte-order-mark] | safe fix: 1:33+3 ''",
        "1:41: warning: a byte-order mark (U+FEFF) stands in 'x\\ufeff<verbs'; were two files "
        "joined? [byte-order-mark] | safe fix: 1:41+3 ''"},
       1},
      {"UTF-16 whose first token is two characters",
       "a\0b\0 \0\n\0"s,
       {"warning: the file is UTF-16: babble reads bytes; save it as UTF-8 [utf-16] | safe fix: "
        "from UTF-16LE"},
       1},
      {"NUL bytes every other byte, but past the start",
       "<nouns 1 dog \na <\0x\0 <verbs 1 sees\n"s + kOptionalLists,
       {"2:1: warning: 'a' follows the 1 word of '<nouns': is the count 1 too small? "
        "[words-after-list] | safe fix: 1:8+1 '2'",
        "1:8: note: '<nouns' counts 1 here; its words up to the next tag are 2",
        "2:3: warning: '<\\x00x\\x00' is not a tag, so this token is ignored [unknown-tag]"},
       1},
      {"UTF-16 whose first token is a tag",
       "<\0n\0o\0u\0n\0s\0 \0"
       "1\0 \0d\0o\0g\0\n\0"s,
       {"warning: the file is UTF-16: babble reads bytes; save it as UTF-8 [utf-16] | safe fix: "
        "from UTF-16LE"},
       1},
      {"UTF-16 with a byte-order mark",
       "\xFF\xFE<\0n\0o\0u\0n\0s\0 \0"
       "1\0 \0d\0o\0g\0\n\0"s,
       {"warning: the file is UTF-16: babble reads bytes; save it as UTF-8 [utf-16] | safe fix: "
        "from UTF-16LE"},
       1},
      {"UTF-16 without one",
       "\0<\0v\0e\0r\0b\0s\0 \0"
       "1\0 \0s\0e\0e\0s\0\n"s,
       {"warning: the file is UTF-16: babble reads bytes; save it as UTF-8 [utf-16] | safe fix: "
        "from UTF-16BE"},
       1},
      {"a byte 26 before the end", "<nouns 1 dog <verbs 1 sees\n\x1a<adverbs 1 often\n",
       Findings{"2:1: warning: a byte of code 26 ends the input here: the 17 bytes after it are "
                "never read [end-byte] | unsafe fix: 2:1+1 ''"} +
           kNoOptionalLists,
       1},
      {"a byte 26 inside a list", "<verbs 1 sees <nouns 2 dog\x1a cat",
       Findings{"1:22: warning: '<nouns' counts 2 words but the input ends after 1: 1 is missing, "
                "and the report will print 1 empty line [list-cut-short] | safe fix: 1:22+1 '1'",
                "1:27: note: the input ends here",
                "1:27: warning: a byte of code 26 ends the input here: the 4 bytes after it are "
                "never read [end-byte] | unsafe fix: 1:27+1 ''"} +
           kNoOptionalLists,
       1},
      {"no nouns",
       "<verbs 1 sees\n" + kOptionalLists,
       {"warning: no '<nouns' list: output.txt will stay empty [missing-list]"},
       1},
      {"no verbs, in a file of one line",
       "<nouns 1> dog\n" + kOptionalLists,
       {"warning: no '<verbs' list: output.txt will stay empty [missing-list]"},
       1},
      {"an empty list of verbs",
       "<nouns 1 dog <verbs 0\n" + kOptionalLists,
       {"1:14: warning: the '<verbs' list is empty: output.txt will stay empty [empty-list]"},
       1},
      {"empty lists the text can do without",
       "<nouns 1 dog <verbs 1 sees <articles 0 <adjectives 0> <adverbs 0 <conjunctions -0 "
       "<prepositions 0\n",
       {"1:28: note: the '<articles' list is empty: no noun has an article [empty-optional-list]",
        "1:40: note: the '<adjectives' list is empty: no noun has an adjective "
        "[empty-optional-list]",
        "1:55: note: the '<adverbs' list is empty: no verb has an adverb [empty-optional-list]",
        "1:66: note: the '<conjunctions' list is empty: every clause ends with a full stop "
        "[empty-optional-list]"},
       0},
      {"lists longer than the text can use",
       "<nouns 1 dog <verbs 1 sees <adverbs 32769" + manyWords(32769) + "\n<prepositions 40000" +
           manyWords(40000) + "\n<adjectives 1 red <articles 1 the <conjunctions 1 and",
       {"1:37: warning: '<adverbs' counts 32769 words, but the text only ever uses the first "
        "32768 [long-list]"},
       1},
      {"tokens outside any list",
       "words before\n<nouns 1 dog <verbs 1 sees\nand after\n" + kOptionalLists,
       {"3:1: warning: 'and' and 1 more token follow the 1 word of '<verbs': is the count 1 too "
        "small? [words-after-list] | safe fix: 2:21+1 '3'",
        "2:21: note: '<verbs' counts 1 here; its words up to the next tag are 3",
        "note: 2 tokens outside any list are ignored: 'words' at 1:1 and 'before' at 1:7 "
        "[outside-tokens]"},
       1},
      {"an empty file",
       "",
       {"warning: nothing to load: the input holds no list, so output.txt will stay empty "
        "[nothing-to-load]"},
       1},
      {"no tags",
       "just some\nwords\n",
       {"note: 3 tokens outside any list are ignored: 'just' at 1:1, 'some' at 1:6 and 'words' "
        "at 2:1 [outside-tokens]",
        "warning: nothing to load: the input holds no list, so output.txt will stay empty "
        "[nothing-to-load]"},
       1},
      {"a tag alone",
       "<nouns",
       {"1:1: warning: '<nouns' is the last token and nothing follows it, so it is not read as "
        "a tag [tag-at-end]",
        "warning: nothing to load: the input holds no list, so output.txt will stay empty "
        "[nothing-to-load]"},
       1},

      // Words joined by a separator: one word to babble.
      {"words joined by commas, where the count counts them apart",
       "<nouns 3>\ndog,cat,bird\n<verbs 1> sees\n" + kOptionalLists,
       {"2:1: warning: word 1 of '<nouns' is 'dog,cat,bird': it looks like 3 words joined by ','; "
        "split there, the list has the 3 words its count says [joined-words] | unsafe fix: 2:4+1 ' "
        "' 2:8+1 ' '",
        "note: 'sees' at 3:11 is outside any list and ignored [outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 3:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},
      {"words joined by a semicolon and a bar, the count as the tokens stand",
       "<nouns 2> dog;cat bird|fish\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is 'dog;cat': it looks like 2 words joined by ';'; 2 "
        "words of the list are joined so [joined-words] | unsafe fix: 1:8+1 '4' 1:14+1 ' ' 1:23+1 "
        "' '"},
       1},
      {"a number with a comma is no words joined",
       "<nouns 1> 1,000\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},

      // Text in an encoding babble does not read.
      {"Windows-1252 in words",
       "<nouns 2> don\x92t caf\xe9\n<verbs 1> \x93sees\x94\n" + kOptionalLists,
       {"1:14: warning: the file is not UTF-8; it looks like Windows-1252: babble writes these "
        "bytes as they are; 3 words hold such bytes [legacy-encoding] | unsafe fix: from "
        "Windows-1252"},
       1},
      {"bytes that are no UTF-8 nor Windows-1252",
       "<nouns 1> dog\x81\n<verbs 1> sees\n" + kOptionalLists,
       {"1:14: warning: the file is not UTF-8: babble writes these bytes as they are; 1 word holds "
        "such bytes [legacy-encoding]"},
       1},
      {"UTF-32 with a byte-order mark",
       "\xFF\xFE\0\0<\0\0\0n\0\0\0 \0\0\0"
       "1\0\0\0\n\0\0\0"s,
       {"warning: the file is UTF-32: babble reads bytes; save it as UTF-8 [utf-32] | safe fix: "
        "from UTF-32LE"},
       1},
      {"UTF-32 without one, big-endian",
       "\0\0\0<\0\0\0n\0\0\0o\0\0\0u\0\0\0n\0\0\0s\0\0\0 "s,
       {"warning: the file is UTF-32: babble reads bytes; save it as UTF-8 [utf-32] | safe fix: "
        "from UTF-32BE"},
       1},
      {"UTF-32 without one, little-endian, after a space",
       " \0\0\0<\0\0\0n\0\0\0o\0\0\0u\0\0\0n\0\0\0s\0\0\0"s,
       {"warning: the file is UTF-32: babble reads bytes; save it as UTF-8 [utf-32] | safe fix: "
        "from UTF-32LE"},
       1},
      {"a gzip file",
       "\x1f\x8b\x08\0\0\0\0\0\0\x03<nouns 1 dog"s,
       {"warning: this is not a text file: it is compressed (gzip); babble reads its bytes as "
        "words [binary-file]"},
       1},
      {"a file mostly of NUL bytes",
       std::string(100, '\0') + "<nouns 1 dog",
       {"warning: this is not a text file: most of its bytes are NUL or control bytes; babble "
        "reads them as words [binary-file]"},
       1},

      // Control bytes and characters that show as nothing.
      {"terminal colour codes in words",
       "<nouns 2> \x1b[32mdog\x1b[0m cat\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '\\x1b[32mdog\\x1b[0m': it holds terminal colour "
        "codes, and babble writes them [control-character] | safe fix: 1:11+5 '' 1:19+4 ''"},
       1},
      {"other control bytes in words",
       "<nouns 2> do\x08g cat\x7f\n<verbs 1> sees\n" + kOptionalLists,
       {"1:13: warning: word 1 of '<nouns' is 'do\\x08g': it holds a control byte (\\x08), and "
        "babble writes it; 2 words of the list hold control characters [control-character] | "
        "unsafe fix: 1:13+1 '' 1:19+1 ''"},
       1},
      {"format characters in words, by category",
       "<nouns 4> dog\xC2\xAD cat\xE2\x80\xAE bird\xE2\x81\xA6 fox\xE2\x81\xA0\n<verbs 1> sees\n" +
           kOptionalLists,
       {"1:14: warning: word 1 of '<nouns' is 'dog\\u00ad': it holds a soft hyphen (U+00AD), which "
        "shows as nothing, and babble writes it; 4 words of the list hold such characters "
        "[invisible-character] | safe fix: 1:14+2 '' 1:20+3 '' 1:28+3 '' 1:35+3 ''"},
       1},
      {"a joiner in a word, which letters may need",
       "<nouns 1> a\xE2\x80\x8D"
       "b\n<verbs 1> sees\n" +
           kOptionalLists,
       {"1:12: warning: word 1 of '<nouns' is 'a\\u200db': it holds a zero-width joiner (U+200D), "
        "which shows as nothing, and babble writes it [invisible-character] | unsafe fix: 1:12+3 "
        "''"},
       1},
      {"a next-line control between words",
       "<nouns 2> dog\xC2\x85"
       "cat\n<verbs 1> sees\n" +
           kOptionalLists,
       {"1:14: warning: word 1 of '<nouns' is 'dog\\u0085cat': a next-line control (U+0085) is not "
        "whitespace to babble, so this is one word; split there, the list has the 2 words its "
        "count says [unicode-space] | safe fix: 1:14+2 ' '",
        "note: 2 tokens outside any list are ignored: '1>' at 2:8 and 'sees' at 2:11 "
        "[outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 2:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},

      // Marks stuck to words, whichever.
      {"any mark stuck to a word",
       "<nouns 17> dog> dog< dog| dog* dog& dog@ dog$ dog+ dog= dog~ dog^ dog` dog# dog\\ "
       "dog\xE2\x80\x94 \xE2\x80\x94"
       "dog dog%\n<verbs 1> sees\n" +
           kOptionalLists,
       {"1:12: warning: word 1 of '<nouns' is 'dog>': the '>' is part of the word, and babble "
        "writes it; 17 words of the list carry such marks [stuck-mark] | unsafe fix: 1:15+1 '' "
        "1:20+1 '' 1:25+1 '' 1:30+1 '' 1:35+1 '' 1:40+1 '' 1:45+1 '' 1:50+1 '' 1:55+1 '' 1:60+1 '' "
        "1:65+1 '' 1:70+1 '' 1:75+1 '' 1:80+1 '' 1:85+3 '' 1:89+3 '' 1:99+1 ''"},
       1},
      {"an apostrophe or a hyphen inside a word",
       "<nouns 2> don't ice-cream\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},
      {"a word before the count's '>'",
       "<nouns 3 words> dog cat bird\n<verbs 1> sees\n" + kOptionalLists,
       {"1:10: warning: word 1 of '<nouns' is 'words>': the '>' belongs to the count; write "
        "'<nouns 3>' [detached-bracket] | safe fix: 1:9+6 ''"},
       1},

      // Words left over, on lines of their own.
      {"a word left over on its own line",
       "<nouns 3>\ndog cat bird\nfox\n<verbs 1> sees\n" + kOptionalLists,
       {"3:1: warning: 'fox' follows the 3 words of '<nouns': is the count 3 too small? "
        "[words-after-list] | safe fix: 1:8+1 '4'",
        "1:8: note: '<nouns' counts 3 here; its words up to the next tag are 4"},
       1},
      {"a comment after a list stays a comment",
       "<nouns 3>\ndog cat bird\n# fox\n// and more\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},
      {"notes after a list, past an empty line",
       "<nouns 3>\ndog cat bird\n\nmore to come.\n<verbs 1> sees\n" + kOptionalLists,
       {"note: 3 tokens outside any list are ignored: 'more' at 4:1, 'to' at 4:6 and 'come.' at "
        "4:9 [outside-tokens]"},
       0},

      {"a marker in capitals after a list",
       "<nouns 3>\ndog cat bird\nEOF\n<verbs 1> sees\n" + kOptionalLists,
       {"note: 'EOF' at 3:1 is outside any list and ignored [outside-tokens]"},
       0},
      {"a comment line among a list's words",
       "<nouns 3>\ndog cat\n# birds\nbird\n<verbs 1> sees\n" + kOptionalLists,
       {"3:1: warning: word 3 of '<nouns' is '#': babble has no comments, so the line it starts is "
        "words of the list; without them, the list has the 3 words its count says "
        "[comment-in-list] | unsafe fix: 3:1+2 '' 3:3+5 ''"},
       1},
      {"words of letters from 'a' to 'z' before the count's '>'",
       "<nouns 2 animals> dog cat\n<verbs 1 lazily> sees\n<adverbs 1 ZZ> often\n"
       "<adjectives 1 red <articles 1 the <conjunctions 1 and\n",
       {"1:10: warning: word 1 of '<nouns' is 'animals>': the '>' belongs to the count; write "
        "'<nouns 2>' [detached-bracket] | safe fix: 1:9+8 ''",
        "2:10: warning: word 1 of '<verbs' is 'lazily>': the '>' belongs to the count; write "
        "'<verbs 1>' [detached-bracket] | safe fix: 2:9+7 ''",
        "3:12: warning: word 1 of '<adverbs' is 'ZZ>': the '>' belongs to the count; write "
        "'<adverbs 1>' [detached-bracket] | safe fix: 3:11+3 ''"},
       1},
      {"a word not of letters before the count's '>'",
       "<nouns 2 2x> dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {"1:10: warning: word 1 of '<nouns' is '2x>': the '>' is part of the word, and babble "
        "writes it [stuck-mark] | unsafe fix: 1:12+1 ''",
        "1:18: warning: 'cat' follows the 2 words of '<nouns' on the same line: is the count 2 too "
        "small? [words-after-list] | safe fix: 1:8+1 '3'"},
       1},

      // A comment is meant to be ignored, and no note counts it; a word
      // outside lists after it is still noted.
      {"a comment before the first list",
       "# for pets, and what they do\n<nouns 2> dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},
      {"a comment, then a word outside lists",
       "# for pets\nanimals\n<nouns 2> dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {"note: 'animals' at 2:1 is outside any list and ignored [outside-tokens]"},
       0},
      {"an e-mail address in angle brackets",
       "From <ann@example.org>\n<nouns 2> dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {"note: 2 tokens outside any list are ignored: 'From' at 1:1 and '<ann@example.org>' at "
        "1:6 [outside-tokens]"},
       0},
      {"NUL bytes that pad a file of lists",
       "<nouns 2> dog cat\n<verbs 1> sees\n" + kOptionalLists + std::string(400, '\0'),
       {"note: '" + repeated("\\x00", 32) +
        "...' at 4:1 is outside any list and ignored [outside-tokens]"},
       0},

      {"an equals sign between a tag and its count",
       "<nouns = 2> dog cat\n<verbs : 1> sees\n" + kOptionalLists,
       {"1:8: warning: the count '=' of '<nouns' does not start with a number and reads as 0: the "
        "list is empty, so output.txt will stay empty; the number after it, '2>', counts the words "
        "that follow [count-not-number] | safe fix: 1:8+2 ''",
        "2:8: warning: the count ':' of '<verbs' does not start with a number and reads as 0: the "
        "list is empty, so output.txt will stay empty; the number after it, '1>', counts the words "
        "that follow [count-not-number] | safe fix: 2:8+2 ''"},
       1},
      {"a numbered list with its numbers in parentheses",
       "<nouns 2>\n(1) dog\n(2) cat\n<verbs 1> sees\n" + kOptionalLists,
       {"2:1: warning: word 1 of '<nouns' is '(1)': the numbers of a numbered list are taken as "
        "words; 2 words of the list are such numbers; without them, the list has the 2 words its "
        "count says [numbered-list] | unsafe fix: 2:1+4 '' 3:1+4 ''"},
       1},
      {"a long tag with a colon",
       "<nouns 2> dog cat\n<verbs 1> sees\n<conjunctions:1> and\n<adjectives 1 red <adverbs 1 "
       "often <articles 1 the\n",
       {"3:1: warning: '<conjunctions:1>' is not a tag, so this token is ignored; did you mean "
        "'<conjunctions 1>'? [unknown-tag] | safe fix: 3:1+16 '<conjunctions 1>'",
        "note: 'and' at 3:18 is outside any list and ignored [outside-tokens]",
        "note: no '<conjunctions' list: every clause ends with a full stop "
        "[missing-optional-list]"},
       1},

      {"rows numbered as a spreadsheet numbers them",
       "<nouns 3>\n1\tdog\n2\tcat\n3\tbird\n<verbs 1> sees\n" + kOptionalLists,
       {"2:1: warning: word 1 of '<nouns' is '1': the numbers of a numbered list are taken as "
        "words; 3 words of the list are such numbers; without them, the list has the 3 words its "
        "count says [numbered-list] | unsafe fix: 2:1+2 '' 3:1+2 '' 4:1+2 ''"},
       1},
      {"lines numbered by cat -n",
       "     1\t<nouns 2>\n     2\tdog cat\n     3\t<verbs 1>\n     4\tsees\n" + kOptionalLists,
       {"2:6: warning: word 1 of '<nouns' is '2': the numbers of a numbered list are taken as "
        "words; 2 words of the list are such numbers; without them, the list has the 2 words its "
        "count says [numbered-list] | unsafe fix: 2:6+2 '' 3:6+2 ''",
        "4:6: warning: word 1 of '<verbs' is '4': the numbers of a numbered list are taken as "
        "words; without them, the list has the 1 word its count says [numbered-list] | unsafe fix: "
        "4:6+2 ''",
        "note: '1' at 1:6 is outside any list and ignored [outside-tokens]"},
       1},
      {"numbers as the words of a list",
       "<nouns 3>\n1\n2\n3\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},

      {"colour codes before a tag",
       "\x1b[1;36m<nouns 2>\x1b[0m dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {"1:1: warning: terminal colour codes start '\\x1b[1;36m<nouns', so '<nouns' is not read as "
        "a tag [control-character] | safe fix: 1:1+7 ''",
        "note: 3 tokens outside any list are ignored: '2>\\x1b[0m' at 1:15, 'dog' at 1:22 and "
        "'cat' at 1:26 [outside-tokens]",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]"},
       1},

      {"a count left as a template's placeholder, or as an attribute",
       "<nouns {len(nouns)}> dog cat\n<verbs count=\"1\"> sees\n" + kOptionalLists,
       {"1:8: warning: the count '{len(nouns)}>' of '<nouns' does not start with a number and "
        "reads as 0: the list is empty, so output.txt will stay empty; write the count in digits "
        "[count-not-number] | safe fix: 1:8+13 '2>'",
        "2:8: warning: the count 'count=\"1\">' of '<verbs' does not start with a number and reads "
        "as 0: the list is empty, so output.txt will stay empty; write the count in digits "
        "[count-not-number] | safe fix: 2:8+10 '1>'"},
       1},

      {"a word in capitals before the count's '>'",
       "<nouns 2 NAMES> dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {"1:10: warning: word 1 of '<nouns' is 'NAMES>': the '>' belongs to the count; write "
        "'<nouns 2>' [detached-bracket] | safe fix: 1:9+6 ''"},
       1},
      {"a colour code and an invisible character in one word",
       "<nouns 2> \x1b[32mdog\xE2\x80\x8B\x1b[0m cat\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '\\x1b[32mdog\\u200b\\x1b[0m': it holds terminal "
        "colour codes, and babble writes them [control-character] | safe fix: 1:11+5 '' 1:22+4 ''",
        "1:19: warning: word 1 of '<nouns' is '\\x1b[32mdog\\u200b\\x1b[0m': a zero-width space is "
        "not whitespace to babble, so this is one word [unicode-space] | safe fix: 1:19+3 ''"},
       1},
      {"an invisible character just after a colour code",
       "<nouns 2> \x1b[32m\xE2\x80\x8B"
       "dog\x1b[0m cat\n<verbs 1> sees\n" +
           kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '\\x1b[32m\\u200bdog\\x1b[0m': it holds terminal "
        "colour codes, and babble writes them [control-character] | safe fix: 1:11+5 '' 1:22+4 ''",
        "1:16: warning: word 1 of '<nouns' is '\\x1b[32m\\u200bdog\\x1b[0m': a zero-width space is "
        "not whitespace to babble, so this is one word [unicode-space] | safe fix: 1:16+3 ''"},
       1},
      {"bars and a bullet among the words after a list",
       "<nouns 2> | dog | cat - bird\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '|': a mark alone is taken as a word; 3 words of the "
        "list are marks alone [lone-mark] | unsafe fix: 1:8+1 '3' 1:11+2 '' 1:17+2 '' 1:23+2 ''",
        "1:17: warning: '|' and 3 more tokens follow the 2 words of '<nouns' on the same line: is "
        "the count 2 too small? [words-after-list] | unsafe fix: 1:8+1 '6'"},
       1},
      {"a comment outside lists that speaks of a tag",
       "# the <noun list is renamed\n<nouns 2> dog cat\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},
      {"a heading with its count after it",
       "Nouns: 9" + manyWords(9) + "\n<verbs 1> sees\n" + kOptionalLists,
       {"1:1: note: 'Nouns:' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[tag-without-bracket] | unsafe fix: 1:1+6 '<nouns'",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]"},
       1},

      // Tags in other clothes.
      {"tags in other clothes before a count of 0",
       "<nouns 2 dog cat\n<verbs 1 sees\n<adverbs> 0\nAdjectives: 0\n"
       "<articles 1 the <conjunctions 1 and\n",
       {"3:1: warning: '<adverbs>' is not a tag, so this token is ignored; did you mean "
        "'<adverbs'? [unknown-tag] | safe fix: 3:1+9 '<adverbs'",
        "4:1: note: 'Adjectives:' is not a tag, so this token is ignored; did you mean "
        "'<adjectives'? [tag-without-bracket] | unsafe fix: 4:1+11 '<adjectives'",
        "note: no '<adjectives' list: no noun has an adjective [missing-optional-list]",
        "note: no '<adverbs' list: no verb has an adverb [missing-optional-list]"},
       1},
      {"a tag in braces, in parentheses, in quotes",
       "{nouns 1} dog\n(verbs 1) sees\n\"<adverbs 1>\" often\n" + kOptionalLists,
       {"1:1: warning: '{nouns' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 1:1+6 '<nouns'",
        "2:1: warning: '(verbs' is not a tag, so this token is ignored; did you mean '<verbs'? "
        "[unknown-tag] | safe fix: 2:1+6 '<verbs'",
        "3:1: warning: '\"<adverbs' is not a tag, so this token is ignored; did you mean "
        "'<adverbs'? [unknown-tag] | safe fix: 3:1+9 '<adverbs'",
        "note: 6 tokens outside any list are ignored: '1}' at 1:8, 'dog' at 1:11, '1)' at 2:8 and "
        "3 more [outside-tokens]",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]",
        "warning: no '<verbs' list: output.txt will stay empty [missing-list]"},
       1},
      {"a tag written as markup",
       "<nouns>dog cat bird</nouns>\n<verbs>\nsees\n</verbs>\n" + kOptionalLists,
       {"1:1: warning: '<nouns>dog' is not a tag, so this token is ignored; a list is a tag, a "
        "count and its words, with no closing tag; did you mean '<nouns 3>'? [unknown-tag] | safe "
        "fix: 1:1+7 '<nouns 3> ' 1:20+8 ''",
        "2:1: warning: '<verbs>' is not a tag, so this token is ignored; a list is a tag, a count "
        "and its words, with no closing tag; did you mean '<verbs 1>'? [unknown-tag] | safe fix: "
        "2:1+7 '<verbs 1>' 4:1+8 ''",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]",
        "warning: no '<verbs' list: output.txt will stay empty [missing-list]"},
       1},
      {"a tag as markup, with a count",
       "<nouns> 2 dog cat </nouns>\n<verbs 1> sees\n" + kOptionalLists,
       {"1:1: warning: '<nouns>' is not a tag, so this token is ignored; a list is a tag, a count "
        "and its words, with no closing tag; did you mean '<nouns'? [unknown-tag] | safe fix: "
        "1:1+7 '<nouns' 1:19+8 ''",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]"},
       1},
      {"names people shorten, or take from grammar books",
       kLists + "<noun <adj <adv <conj <prep <n <determiners <dets <verbz",
       {"7:1: warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:1+5 '<nouns'",
        "7:7: warning: '<adj' is not a tag, so this token is ignored; did you mean '<adjectives'? "
        "[unknown-tag] | safe fix: 7:7+4 '<adjectives'",
        "7:12: warning: '<adv' is not a tag, so this token is ignored; did you mean '<adverbs'? "
        "[unknown-tag] | safe fix: 7:12+4 '<adverbs'",
        "7:17: warning: '<conj' is not a tag, so this token is ignored; did you mean "
        "'<conjunctions'? [unknown-tag] | safe fix: 7:17+5 '<conjunctions'",
        "7:23: warning: '<prep' is not a tag, so this token is ignored; did you mean "
        "'<prepositions'? [unknown-tag] | safe fix: 7:23+5 '<prepositions'",
        "7:29: warning: '<n' is not a tag, so this token is ignored; did you mean '<nouns'? "
        "[unknown-tag] | safe fix: 7:29+2 '<nouns'",
        "7:32: warning: '<determiners' is not a tag, so this token is ignored; did you mean "
        "'<articles'? [unknown-tag] | safe fix: 7:32+12 '<articles'",
        "7:45: warning: '<dets' is not a tag, so this token is ignored; did you mean '<articles'? "
        "[unknown-tag] | safe fix: 7:45+5 '<articles'",
        "7:51: warning: '<verbz' is not a tag, so this token is ignored; did you mean '<verbs'? "
        "[unknown-tag] | safe fix: 7:51+6 '<verbs'"},
       1},
      {"a heading, and words after it",
       "Nouns: dog cat\nVerbs: sees\n" + kOptionalLists,
       {"1:1: note: 'Nouns:' is not a tag, so this token is ignored; did you mean '<nouns 2>'? "
        "[tag-without-bracket] | unsafe fix: 1:1+6 '<nouns 2>'",
        "2:1: note: 'Verbs:' is not a tag, so this token is ignored; did you mean '<verbs 1>'? "
        "[tag-without-bracket] | unsafe fix: 2:1+6 '<verbs 1>'",
        "warning: no '<nouns' list: output.txt will stay empty [missing-list]",
        "warning: no '<verbs' list: output.txt will stay empty [missing-list]"},
       1},

      // Formats pasted in.
      {"a numbered list",
       "<nouns 3> 1. dog 2. cat 3. bird\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '1.': the numbers of a numbered list are taken as "
        "words; 3 words of the list are such numbers; without them, the list has the 3 words its "
        "count says [numbered-list] | unsafe fix: 1:11+3 '' 1:18+3 '' 1:25+3 ''"},
       1},
      {"a JSON array",
       "<nouns 2> [\"dog\", \"cat\"]\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '[\"dog\",': this looks like JSON, and babble writes "
        "its quotes, commas and brackets as parts of the words [json] | unsafe fix: 1:11+2 '' "
        "1:16+2 '' 1:19+1 '' 1:23+2 ''"},
       1},
      {"a whole file of JSON",
       "{\"nouns\": [\"dog\", \"cat\"], \"verbs\": [\"sees\"]}\n",
       {"warning: this looks like JSON: babble reads lists written as a tag, a count and the "
        "words, such as '<nouns 2> dog cat', so output.txt will stay empty [json]"},
       1},
      {"a row of a Markdown table",
       "<nouns 2> | dog | cat |\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is '|': this looks like a row of a Markdown table, and "
        "its '|' are taken as words; without them, the list has the 2 words its count says "
        "[markdown-table] | unsafe fix: 1:11+2 '' 1:17+2 '' 1:22+2 ''"},
       1},
      {"HTML entities",
       "<nouns 2> caf&eacute; dog&#39;s\n<verbs 1> sees\n" + kOptionalLists,
       {"1:11: warning: word 1 of '<nouns' is 'caf&eacute;': '&eacute;' is an HTML entity, and "
        "babble writes it as it stands; 2 words of the list hold one [html-entity] | safe fix: "
        "1:14+8 '\xc3\xa9' 1:26+5 '''"},
       1},
      {"an ampersand that is no entity",
       "<nouns 1> AT&T\n<verbs 1> sees\n" + kOptionalLists,
       {},
       0},

      // Line ends of another system.
      {"lines that end in a carriage return alone",
       "<nouns 1> dog\r<verbs 1> sees\r<adjectives 1 red <adverbs 1 often <articles 1 the "
       "<conjunctions 1 and\r",
       {"1:14: note: the lines of this file end in a carriage return alone: babble reads its words "
        "all the same, but every place here is on line 1 [cr-line-ends] | safe fix: CR to LF"},
       0},

      // Findings that another finding causes.
      {"a count too large by two",
       "<nouns 5> dog cat bird\n<verbs 2> sees chases\n" + kOptionalLists,
       {"2:1: warning: '<verbs' is word 4 of '<nouns', so it is taken as a word, not a tag; is the "
        "count 5 too large? 3 words come before it [tag-as-word] | safe fix: 1:8+1 '3'",
        "1:8: note: '<nouns' counts 5 here; 3 words stand before the tag",
        "note: 2 tokens outside any list are ignored: 'sees' at 2:11 and 'chases' at 2:16 "
        "[outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 2:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},
      {"a no-break space between words, the count right",
       "<nouns 3> dog\xC2\xA0"
       "cat bird\n<verbs 1> sees\n" +
           kOptionalLists,
       {"1:14: warning: word 1 of '<nouns' is 'dog\\u00a0cat': a no-break space is not whitespace "
        "to babble, so this is one word; split there, the list has the 3 words its count says "
        "[unicode-space] | safe fix: 1:14+2 ' '",
        "note: 2 tokens outside any list are ignored: '1>' at 2:8 and 'sees' at 2:11 "
        "[outside-tokens]",
        "warning: no '<verbs' list: the '<verbs' at 2:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},
      {"a huge count on a short file",
       "<nouns 100000> dog cat bird\n<adjectives 1> red\n<verbs 1> sees\n<adverbs 1> often\n"
       "<articles 1> the\n<conjunctions 1> and\n",
       {"2:1: warning: '<adjectives' is word 4 of '<nouns', so it is taken as a word, not a tag "
        "(and so are 4 more tags); is the count 100000 too large? 3 words come before it "
        "[tag-as-word] | safe fix: 1:8+6 '3'",
        "1:8: note: '<nouns' counts 100000 here; 3 words stand before the tag",
        "warning: no '<verbs' list: the '<verbs' at 3:1 is taken as a word of '<nouns', so "
        "output.txt will stay empty [missing-list]"},
       1},
  };
  // Removals in the expected fixes take the space beside them along, as settleRemovals does it. In
  // "# birds" on its own line, '#' goes with the space after it, 3:1+2, since the next token is on
  // its line; 'birds' is last there and would take the space before it, but that one is gone
  // already, so it stays 3:3+5. In "| dog | cat |" the space before the last bar is still there,
  // so 1:22+2 starts one byte ahead of the bar at 1:23.
  for (const auto& c : cases) {
    // The chunk size must not show in the result. By 1, a token or character longer than a byte is
    // split at each of its bytes; 2 and 7 put the borders at other places; kInputBufferSize is the
    // size check uses by default. State lost between two chunks, such as half a byte-order mark or
    // a carriage return whose line feed is still to come, would make the sizes disagree.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, kInputBufferSize}) {
      // check passes the size of the input, which the case of a byte 26 before the end needs: with
      // 27 bytes before that byte and 45 in all, 45 - 27 - 1 gives the 17 bytes after it.
      const Checked checked = check(c.input, chunk);
      // The lists are compared whole, so order and wording count. Their numbers follow the 32-bit
      // reading of a count: 2147483648 is one past the top and wraps to -2147483648; -4294967295
      // wraps to 1, so the list gets a word; 4294967296 is beyond the range and reads as -1;
      // -2147483648 still fits, so it is told as negative and not as wrapped.
      EXPECT_EQ(checked.diagnostics, c.diagnostics) << c.what << ", by " << chunk;
      // Notes do not raise the status: the file that leaves out its optional lists gets four of
      // them and still gives 0, while a single warning, of whatever rule, gives 1.
      EXPECT_EQ(exitStatus(checked.report), c.status) << c.what << ", by " << chunk;
    }
  }
}

// `bytes` with `fix` applied.
std::string fixed(std::string_view bytes, const Fix& fix) {
  std::string out;
  // The output may come in several pieces, so the sink appends to out, whose address is its
  // context. It returns true each time, as an append to a string has no failure to report.
  const ByteSink sink{[](void* context, std::string_view more) {
                        static_cast<std::string*>(context)->append(more);
                        return true;
                      },
                      &out};
  // An EXPECT and not an ASSERT, since an ASSERT returns without a value, which a function with a
  // result does not allow. If applyFixes fails, the test fails here, and the caller still compares
  // the text written so far.
  EXPECT_TRUE(applyFixes({&fix}, memorySource(bytes), sink));
  return out;
}

// The rule table gives each rule an example and the text after its fix; this test holds both to
// what the checker does, so a rule changed without its example, or an example without its rule,
// fails here. An empty field says something too: no example means that no line shows the rule, no
// fixed text that the example gets no fix.
TEST(RulesTest, EachExampleShowsItsRuleAndItsFix) {
  for (const RuleInfo& info : kRules) {
    if (info.example.empty()) continue;  // no line of a file shows it
    // The example may give other findings besides: just the first one of the rule in question is
    // looked at, so an example need not be a complete file with all its lists.
    const Checked checked = check(info.example);
    // Attached notes carry the rule of their finding but come after it, so the first match is the
    // finding itself. That matters below, where its fix is asked for: a note never has one.
    const auto found = std::find_if(checked.found.begin(), checked.found.end(),
                                    [&](const Diagnostic& d) { return d.rule == info.rule; });
    // The failure is noted and the loop goes on, so one run names each rule whose example falls
    // short. The continue also keeps found from being read when it is the end of the vector.
    if (found == checked.found.end()) {
      ADD_FAILURE() << info.name << ": " << testing::shellQuote(info.example);
      continue;
    }
    // With no fixed text given, the finding must come without a fix, so a rule that gains one
    // fails here until its text is filled in.
    if (info.fixed.empty()) {
      EXPECT_FALSE(found->fix) << info.name;
      continue;
    }
    // Tested before the use below: reading through an empty optional is undefined, and an EXPECT
    // would note the failure but not stop the read.
    if (!found->fix) {
      ADD_FAILURE() << info.name << " has no fix";
      continue;
    }
    // Just this one finding's fix is applied, so the resulting text may still hold what other
    // findings of the example are about.
    EXPECT_EQ(fixed(info.example, *found->fix), info.fixed) << info.name;
    // A rule of safe fixes has no other; one of unsafe fixes neither.
    if (info.fix != FixKind::Either) {
      // A rule marked Either gives both kinds, depending on the input, and one example can show
      // just one of them; the other rules must give the kind the table promises, or their entry
      // misleads.
      EXPECT_EQ(found->fix->safety, info.fix == FixKind::Safe ? FixSafety::Safe : FixSafety::Unsafe)
          << info.name;
    }
  }
}

// The place is 7:1 in each case, as kLists has six lines and each ends in a line feed. What stands
// after the byte is not loaded: the '<verbs 1 finds' of the third input would otherwise be told as
// a repeated tag, and no such finding is expected.
TEST(CheckInputTest, TellsOfAByte26ByWhatFollowsIt) {
  // Through a pipe the size is unknown; the input is read on after the byte
  // to see, also when the byte ends a chunk.
  const std::string lists = kLists;
  // The inputs differ just in what follows the byte 26: nothing, a line feed, a whole list. The
  // first gives no finding; the other two give the very same words, since without a size the
  // number of bytes after it is not known.
  const struct {
    std::string input;
    std::vector<std::string> diagnostics;
  } cases[] = {
      {lists + "\x1a", {}},
      {lists + "\x1a\n",
       {"7:1: warning: a byte of code 26 ends the input here: nothing after it is read "
        "[end-byte] | unsafe fix: 7:1+1 ''"}},
      {lists + "\x1a<verbs 1 finds",
       {"7:1: warning: a byte of code 26 ends the input here: nothing after it is read "
        "[end-byte] | unsafe fix: 7:1+1 ''"}},
  };
  for (const auto& c : cases) {
    // With lists.size() + 1 the first chunk ends with the byte 26 itself, so whether something
    // follows shows only at another read. By 1 the same happens at that byte, and the tokens
    // before it are split as well; with the full buffer the answer is already at hand.
    for (std::size_t chunk : {std::size_t{1}, lists.size() + 1, kInputBufferSize}) {
      // The empty options leave size at kUnknownSize, which is what sets this call apart from
      // check. loadEnded then says "nothing after it is read" and gives no number.
      const Checked checked = checkWith(c.input, chunk, {});
      EXPECT_EQ(checked.diagnostics, c.diagnostics)
          << testing::shellQuote(c.input) << " by " << chunk;
    }
  }
  // With the size known, the bytes after it are counted.
  EXPECT_EQ(
      check(lists + "\x1a\n").diagnostics,
      std::vector<std::string>{"7:1: warning: a byte of code 26 ends the input here: the 1 "
                               "byte after it is never read [end-byte] | unsafe fix: 7:1+1 ''"});
}

// The limit holds for each kind apart and counts findings, not lines of output: a repeated tag and
// its note are one. Of 25 near misses and 22 repeats, 20 of each are shown, which makes 20 + 20 *
// 2 = 60 diagnostics; 5 and 2 are left out.
TEST(CheckInputTest, TellsOnlyTheFirstFindingsOfEachKind) {
  std::string input = kLists;
  for (int i = 0; i < 25; ++i) input += "<noun ";
  input += "\n";
  for (int i = 0; i < 22; ++i) input += "<verbs 1 sees\n";
  // This run takes the default limit of 20, not a number of the test's own, so a change of
  // kDefaultMaxFindings shifts the indexes and places expected below.
  const Checked limited = check(input);
  // 20 near misses, then 20 repeated tags with the note that points at the
  // one before.
  ASSERT_EQ(limited.diagnostics.size(), 20u + 40u);
  // The last near miss within the limit: index 19 stands at column 1 + 6 * 19 = 115.
  EXPECT_EQ(limited.diagnostics[19],
            "7:115: warning: '<noun' is not a tag, so this token is ignored; did you mean "
            "'<nouns'? [unknown-tag] | safe fix: 7:115+5 '<nouns'");
  // Right after the twentieth near miss comes the first repeat: the five left out take no entry
  // here and show in the report's numbers alone.
  EXPECT_EQ(limited.diagnostics[20],
            "8:1: warning: '<verbs' comes again: this list replaces the "
            "earlier one [repeated-tag]");
  EXPECT_EQ(limited.diagnostics[21], "2:1: note: the earlier '<verbs' list is here");
  EXPECT_EQ(limited.diagnostics.back(), "26:1: note: the earlier '<verbs' list is here");
  const CheckReport& report = limited.report;
  // The totals are counted in full: the limit cuts what is handed to the sink, not the numbers
  // that the exit status and the summary need.
  EXPECT_EQ(report.warnings, 25u + 22u);
  // One note to each repeat, those left out included; the near misses have none.
  EXPECT_EQ(report.notes, 22u);
  EXPECT_EQ(report.omitted, 5u + 2u * 2);  // the repeated tags' notes go with them
  // checkInput sorts the omissions by the place of the last one shown, 7:115 before 27:1, so the
  // near misses come first whatever the order of the rules. The ASSERT stops the test before
  // entries that are not there are read.
  ASSERT_EQ(report.omissions.size(), 2u);
  // An omission counts findings without their notes, unlike report.omitted: the two repeats left
  // out count 2 here but 4 there.
  EXPECT_EQ(report.omissions[0].count, 5u);
  EXPECT_EQ(report.omissions[0].lastShown, (Position{7, 115}));
  EXPECT_EQ(report.omissions[1].count, 2u);
  EXPECT_EQ(report.omissions[1].lastShown, (Position{27, 1}));
  EXPECT_EQ(exitStatus(report), 1);

  // A limit of 0 lifts the limit and does not silence anything: 25 near misses and 22 repeats with
  // a note each make 69 diagnostics.
  const Checked all = check(input, kInputBufferSize, 0);
  EXPECT_EQ(all.diagnostics.size(), 25u + 22u * 2);
  EXPECT_EQ(all.report.omitted, 0u);
  EXPECT_TRUE(all.report.omissions.empty());
  // With a limit of 1 each of the two kinds still shows once, the repeat together with its note,
  // which gives 1 + 2.
  EXPECT_EQ(check(input, kInputBufferSize, 1).diagnostics.size(), 1u + 2u);
}

// If kinds were told apart by rule alone, a limit of 1 would be used up by the first '<noun', and
// the mistyped tag for verbs, a different mistake, would stay unseen.
TEST(CheckInputTest, FindingsWithUnlikeFixesAreNotLikeEachOther) {
  // Three tags meant for '<nouns' are alike; the one meant for '<verbs' is
  // a kind of its own, and shown.
  const std::string input = kLists + "<noun <noun <noun <verbz\n";
  // The limit of 1 brings the split out at once: two findings of the same rule can both appear
  // here just when they are of different kinds.
  const Checked checked = check(input, kInputBufferSize, 1);
  // The tokens stand six bytes apart, at columns 1, 7, 13 and 19; those at 7 and 13 are the ones
  // left out.
  EXPECT_EQ(checked.diagnostics,
            (Findings{"7:1: warning: '<noun' is not a tag, so this token is ignored; did you mean "
                      "'<nouns'? [unknown-tag] | safe fix: 7:1+5 '<nouns'",
                      "7:19: warning: '<verbz' is not a tag, so this token is ignored; did you "
                      "mean '<verbs'? [unknown-tag] | safe fix: 7:19+6 '<verbs'"}));
  // The kind meant for '<verbs' was shown in full, so its tally has nothing omitted and checkInput
  // passes over it; one omission remains.
  ASSERT_EQ(checked.report.omissions.size(), 1u);
  EXPECT_EQ(checked.report.omissions[0].count, 2u);
  // This is the place of the last one shown, which with a limit of 1 is also the first, and not
  // that of the last one met, at 7:13.
  EXPECT_EQ(checked.report.omissions[0].lastShown, (Position{7, 1}));
  // The fixes of those left out are counted all the same.
  EXPECT_EQ(checked.report.safeFixes, 4u);

  // The tags meant for the last categories are kinds of their own too, and
  // share nothing with the rule after this one.
  const std::string last = kLists + "</nouns> <prepositionz <prepositionz <conjunctionz\n";
  // The closing tag gives a finding of another rule. After it '<prepositionz' stands at columns 10
  // and 24 and '<conjunctionz' at 38; with a limit of 1, the second '<prepositionz' is the one
  // left out.
  const Checked lastKinds = check(last, kInputBufferSize, 1);
  // One each for the closing tag, the prepositions and the conjunctions, in that order, so index 1
  // below is the first '<prepositionz'. The ASSERT guards that index.
  ASSERT_EQ(lastKinds.diagnostics.size(), 3u);
  EXPECT_EQ(lastKinds.diagnostics[1],
            "7:10: warning: '<prepositionz' is not a tag, so this token is ignored; did you mean "
            "'<prepositions'? [unknown-tag] | safe fix: 7:10+13 '<prepositions'");
  ASSERT_EQ(lastKinds.report.omissions.size(), 1u);
  // checkInput names the rule of an omission by the row its tally stands in, so a tally counted
  // one row too far would bring up the neighbouring rule here.
  EXPECT_EQ(lastKinds.report.omissions[0].rule, Rule::UnknownTag);
  EXPECT_EQ(lastKinds.report.omissions[0].count, 1u);
}

// A fix also says in words what it does, which describeFix does not print, so that is tested
// apart. In the second input, taking the marks out leaves dog, cat and bird, hence a count of 3;
// the other fix leaves the marks where they are and makes it 6, the 2 words of the list and the 4
// tokens after them.
TEST(CheckInputTest, SaysWhatEachFixDoes) {
  const auto descriptions = [](std::string_view input) {
    std::vector<std::string> found;
    // The loop runs over a data member of a temporary, which the range's reference keeps alive to
    // the end of the loop. Were found reached through a function that returns a reference, the
    // Checked would be gone before the first turn in C++ before C++23.
    for (const Diagnostic& d : check(input).found) {
      // Findings without a fix are passed over, so the result holds one entry to a fix, in the
      // order of their findings, and no gaps for the others.
      if (d.fix) found.push_back(d.fix->description);
    }
    return found;
  };
  // The input leaves out the optional lists, but their notes have no fix and so do not show.
  // Taking out the '=' with the space after it leaves "<nouns 2> dog cat", where the number
  // already there becomes the count.
  EXPECT_EQ(descriptions("<nouns = 2> dog cat\n<verbs 1> sees\n"),
            std::vector<std::string>{"take out the '='"});
  // A guess that changes how many words there are makes the count so.
  EXPECT_EQ(descriptions("<nouns 2> | dog | cat - bird\n<verbs 1> sees\n"),
            (std::vector<std::string>{"take out the marks alone, and make the count 3",
                                      "make the count 6"}));
}

// The report is filled by hand, with no input behind it, so each form of the line can be asked for
// directly, whatever findings would lead to it.
TEST(CheckInputTest, CountsTheFindingsInALine) {
  CheckReport report;
  EXPECT_EQ(countLine(report), "");
  // A given 0 is not the same argument as none given, yet with nothing fixed and nothing found the
  // line stays empty all the same.
  EXPECT_EQ(countLine(report, 0), "");
  // Once fixes were made there is something to tell even though no finding is left: the line says
  // "no warnings" and does not stay empty.
  EXPECT_EQ(countLine(report, 2), "no warnings (2 fixed)");
  report.warnings = 1;
  // Both are notes of their own, since attachedNotes stays 0; those that belong to a finding would
  // not be counted in the line.
  report.notes = 2;
  report.unsafeFixes = 1;
  // safeFixes is 0, so the line names --unsafe-fixes alone, without the "1 more" that follows a
  // number of safe ones.
  EXPECT_EQ(countLine(report), "1 warning and 2 notes (1 fixable with --unsafe-fixes)");
}

// No finding of any sort is let through, notes included, though notes alone would leave the status
// at 0. A new rule that speaks up about these lists fails here.
TEST(CheckInputTest, TheExampleWordListsAreClean) {
  // The paths are macros the build has to define. Nothing is put before them here, so each has to
  // be usable from the directory the test runs in.
  for (const char* path : {BABBLE_EXAMPLE, BABBLE_WORDNET_EXAMPLE}) {
    const Checked checked = check(testing::readFile(path));
    EXPECT_EQ(checked.diagnostics, std::vector<std::string>{}) << path;
    EXPECT_EQ(exitStatus(checked.report), 0) << path;
  }
}

// A failed read is told through the report and not as a finding: loadEnded returns at ReadError
// before it judges the file as a whole, so an input that was never seen is not also called one
// with nothing to load.
TEST(CheckInputTest, AnUnreadableInputGivesItsReason) {
  const testing::TempDir dir;
  TextInput in;
  in.open(dir.path.c_str());  // a directory opens, but cannot be read
  Lexicon lexicon;
  // The sink ignores what it gets, since just the report is looked at. It never touches its
  // context, so null will do there.
  const CheckReport report = checkInput(
      in, lexicon, {}, [](void*, const Diagnostic&) {}, nullptr);
  EXPECT_EQ(report.end, LoadEnd::ReadError);
  // EISDIR is what a read of a directory gives on POSIX systems. The reason has to be taken at the
  // failing read, as later calls may change errno.
  EXPECT_EQ(report.errorNumber, EISDIR);
  // 2 is kept apart from 1: the input holds no mistake that a warning could name, it could not be
  // read at all.
  EXPECT_EQ(exitStatus(report), 2);
}

TEST(CheckInputTest, MemoryRunningOutEndsLoadingWithAWarning) {
  // What the list had is told first; the byte 26 beyond is never reached.
  testing::withInput("<verbs 1x sees\n<nouns 2 dog cat\x1a tail", [](TextInput& in) {
    // The test makes its own lexicon and calls checkInput itself, since checkWith offers no way to
    // change the lexicon before the run.
    Lexicon lexicon;
    // Each request for memory fails, so the first word to be stored, 'sees', ends the loading.
    // wordRead gets stored as false for it, ends the list first and tells of the memory
    // afterwards, which puts the finding about the count '1x' ahead.
    lexicon.reallocate = [](void*, std::size_t) -> void* { return nullptr; };
    std::vector<Diagnostic> found;
    const CheckReport report = checkInput(
        in, lexicon, {},
        [](void* context, const Diagnostic& d) {
          static_cast<std::vector<Diagnostic>*>(context)->push_back(d);
        },
        &found);
    std::vector<std::string> diagnostics;
    for (const Diagnostic& d : found) {
      // The same text as the input above, since describe counts the places of the fixes in it: 1:9
      // is the 'x' of '1x'. If one of the two literals is changed, the other has to follow.
      diagnostics.push_back(describe(d, "<verbs 1x sees\n<nouns 2 dog cat\x1a tail"));
    }
    // The end is not EndOfData, the one case in which loadEnded asks what follows a byte 26, so no
    // end-byte finding is expected although the text holds such a byte.
    EXPECT_EQ(report.end, LoadEnd::OutOfMemory);
    // The input was not read as far as '<nouns', so that list is told as missing. The '<verbs'
    // list had started before its word failed, so nothing calls it missing, and the optional lists
    // get their usual four notes: the file is still judged as a whole after memory ran out.
    const Findings expected =
        Findings{
            "1:8: warning: the count '1x' of '<verbs' reads as 1: the text after its digits "
            "is ignored [count-trailing-text] | safe fix: 1:9+1 ''",
            "1:11: warning: memory ran out for this word: loading ends here [out-of-memory]",
            "warning: no '<nouns' list: output.txt will stay empty [missing-list]"} +
        kNoOptionalLists;
    EXPECT_EQ(diagnostics, expected);
    // Running out of memory is told as a warning, so the status is 1; 2 stays for an input that
    // could not be read.
    EXPECT_EQ(exitStatus(report), 1);
  });
}

// The first seven lines give one category each, with the count as babble reports it, whatever the
// input supplied; what the text will be like comes after them. "<adverbs 3" with one word after it
// says 3 words, 1 in the input; "<verbs -2 x" keeps its -2 and, having no words, names the line of
// its tag.
TEST(SummaryTest, SaysWhatBabbleLoadsAndWhatTheTextWillBe) {
  // A list of 32768 words gets no remark; one of 32769 is told to be drawn from in part, and its
  // last word, empty for its NUL, is not among the empty ones, since it lies past what the text
  // draws from. Of the nouns '\0dog', 'cat' and '\0fox' two count as empty; of 3 adverbs with just
  // 'fast' supplied, the two missing ones do.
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
      {"words that start with a NUL byte, and words the input lacks",
       "<verbs 1 sees <nouns 3 \0dog cat \0fox <adverbs 3 fast"s,
       {"nouns: 3 words, line 1", "adjectives: 0 words, no list", "verbs: 1 word, line 1",
        "adverbs: 3 words, 1 in the input, line 1", "articles: 0 words, no list",
        "prepositions: 0 words, no list", "conjunctions: 0 words, no list",
        "output.txt: 48 clauses", "nouns: 2 of the 3 words the text draws from are empty",
        "no adjectives: no noun has an adjective",
        "adverbs: 2 of the 3 words the text draws from are empty",
        "no articles: no noun has an article",
        "no conjunctions: every clause ends with a full stop"}},
      {"a list as long as the text draws from, and one word past it that starts with a NUL",
       "<verbs 1 sees <adverbs 32768" + manyWords(32768) + " <nouns 32769" + manyWords(32768) +
           " \0x"s,
       {"nouns: 32769 words, line 1", "adjectives: 0 words, no list", "verbs: 1 word, line 1",
        "adverbs: 32768 words, line 1", "articles: 0 words, no list",
        "prepositions: 0 words, no list", "conjunctions: 0 words, no list",
        "output.txt: 48 clauses", "nouns: the text draws from the first 32768 words only",
        "no adjectives: no noun has an adjective", "no articles: no noun has an article",
        "no conjunctions: every clause ends with a full stop"}},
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
  // Just the report is compared here, so the inputs are free to give findings of their own, as the
  // one with a negative count does. A failing case does not stop the ones after it.
  for (const auto& c : cases) EXPECT_EQ(summaryLines(check(c.input).report), c.lines) << c.what;
}

// The tracker is asked about each token right after it was read, as the checker asks in nextToken.
// The answer to match comes from plainPosition, which counts from the start of the whole text each
// time and so has no state that could go wrong in the same way.
TEST(LineTrackerTest, PlacesEveryTokenAsItStreamsBy) {
  // Longer than the 64-byte chunk below, so that one token runs through several chunks and its
  // start lies in one that has gone by when the token is complete.
  const std::string longToken(300, 'x');
  // The empty text has no token at all, so just its end is placed. The others bring line feeds
  // before the first token, CR LF, tabs, an empty line, long tokens on both sides of a break, and
  // text with and without a line feed at its end.
  const std::string texts[] = {
      "",
      "one",
      "\n\n\nfour",
      "a b\nc\r\nd\n\n e\t\tf\n",
      "\n" + longToken + "\n" + longToken + " y\n\n" + longToken,
      "lines\nof\none\nword\n",
  };
  for (const std::string& text : texts) {
    // 64 is less than the long token and more than the short texts, so a token over several chunks
    // and a text in a single chunk are both met. By 1, each line feed is a chunk of its own and
    // its line has to be carried over.
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{64}, kInputBufferSize}) {
      testing::withInput(
          text,
          [&](TextInput& in) {
            // Each run has its own tracker: it builds on the chunks it has been shown, so one used
            // again would add the breaks of the text before.
            LineTracker tracker;
            // The observer is set before the first read, so the tracker is shown the first chunk
            // too; the line feeds of a chunk it missed would be lacking in all later places.
            in.observeChunks(trackChunk, &tracker);
            Token token;
            // A token of size 0 is the end of the input. A token is read before each test of the
            // condition, so an empty text never enters the loop.
            for (readToken(in, token); token.size > 0; readToken(in, token)) {
              EXPECT_EQ(positionAt(tracker, token.start), plainPosition(text, token.start))
                  << testing::shellQuote(text) << " at " << token.start << ", by " << chunk;
            }
            // The end of the input, one past its last byte, can be asked for as well, as the note
            // "the input ends here" needs it. After a last line feed it is column 1 of a new line.
            EXPECT_EQ(positionAt(tracker, in.offset()), plainPosition(text, text.size()));
          },
          chunk);
    }
  }
}

TEST(LineTrackerTest, PlacesOffsetsAskedForOutOfOrder) {
  // The tokens start at 0, 4, 8, 15, 20 and 25. Offset 14, asked for at the end, is the line feed
  // of the empty third line, where no token starts.
  const std::string text = "one two\nthree\n\nfour five\nsix";
  testing::withInput(text, [&](TextInput& in) {
    LineTracker tracker;
    in.observeChunks(trackChunk, &tracker);
    Token token;
    std::vector<std::uint64_t> starts;
    // The text is read to its end before the first question, so the places asked for afterwards
    // all lie behind the reader. The starts are kept in rising order for the walk back.
    for (readToken(in, token); token.size > 0; readToken(in, token)) starts.push_back(token.start);
    // Back to the start of the chunk, then forward again.
    for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
      // From 25 down to 0, each offset lies before the one just asked for, so a tracker that could
      // only count on from its last answer would fail at the second question.
      EXPECT_EQ(positionAt(tracker, *at), plainPosition(text, *at)) << *at;
    }
    // Both directions in turn: 4 is ahead of the 0 asked for last, 0 is behind it again, and 14 is
    // ahead once more and gives 3:1.
    for (std::uint64_t at : {std::uint64_t{4}, std::uint64_t{0}, std::uint64_t{14}}) {
      EXPECT_EQ(positionAt(tracker, at), plainPosition(text, at)) << at;
    }
  });
}

// What checkInput finds in `text` read from a file, where the bytes of a
// chunk are gone once the next is read.
std::vector<std::string> checkFile(const std::string& text) {
  // dir is declared before in, so it is destroyed after it, and the directory is still there for
  // as long as the input that reads from it.
  const testing::TempDir dir;
  testing::writeFile(dir.path / "input.txt", text);
  std::vector<Diagnostic> found;
  TextInput in;
  in.open((dir.path / "input.txt").c_str());
  Lexicon lexicon;
  CheckOptions options;
  // Set as check sets it, so that the findings can be compared with those of the same text read
  // from memory, down to the number of bytes after a byte 26.
  options.size = text.size();
  // The report is dropped, as the callers compare findings alone.
  checkInput(
      in, lexicon, options,
      [](void* context, const Diagnostic& d) {
        static_cast<std::vector<Diagnostic>*>(context)->push_back(d);
      },
      &found);
  // text is still whole in memory, unlike the chunks the reader has gone past, so the places of
  // the fixes can be counted from it.
  std::vector<std::string> described;
  for (const Diagnostic& d : found) described.push_back(describe(d, text));
  return described;
}

TEST(CheckInputTest, PlacesAByte26ThatStartsAChunkWithoutItsBytes) {
  // The first chunk ends in a line feed; the next starts with the byte 26
  // and line feeds, which are read but are never the tracker's.
  std::string text = "<nouns 1 dog <verbs 1 sees " + kOptionalLists;
  text.back() = ' ';  // one line
  // Fills the text to one byte short of a chunk. The lists have to be shorter than that already:
  // the subtraction is unsigned and would wrap to a huge length.
  text.append(kInputBufferSize - 1 - text.size(), ' ');
  // The last byte of the first chunk, at offset kInputBufferSize - 1, and the one break that
  // counts: it alone puts the byte 26 at 2:1.
  text += '\n';
  // At offset kInputBufferSize, so it is the first byte of the second chunk and the input ends
  // before a single byte of that chunk is taken.
  text += '\x1a';
  // These are line feeds so that a tracker which counted them as read would put the end on a later
  // line. Their number comes back in the message: the size, less the offset of the byte 26, less
  // 1, is 1000.
  text.append(1000, '\n');
  // Nothing else is expected: the lists are complete, and the spaces that fill the chunk are no
  // tokens.
  EXPECT_EQ(checkFile(text),
            std::vector<std::string>{
                "2:1: warning: a byte of code 26 ends the input here: "
                "the 1000 bytes after it are never read [end-byte] | unsafe fix: 2:1+1 ''"});
}

TEST(CheckInputTest, PlacesFindingsInAFileAcrossItsChunks) {
  // A tag whose line breaks after it end one chunk while its count starts
  // the next; later a byte 26 starts a chunk, so the last chunk's bytes are
  // gone when the last word and the end are placed.
  std::string text = "<nouns 1 dog\n";
  const auto fillTo = [&](std::size_t end) {  // lines of junk, then spaces, up to `end`
    while (text.size() + 10 <= end) text += "junk junk\n";
    // Fewer than ten bytes are left after the loop, the length of one junk line, so spaces bring
    // the text exactly to the offset asked for. The text must not be longer than that beforehand,
    // as the difference is unsigned.
    text.append(end - text.size(), ' ');
  };
  // Leaves 8 bytes to the end of the first chunk: six for '<verbs' and two for the line feeds
  // after it.
  fillTo(kInputBufferSize - 8);
  // Taken before the append, while the size of the text is still the offset of the tag to come,
  // kInputBufferSize - 8.
  const std::size_t firstVerbs = text.size();
  // The count 2 becomes the first byte of the second chunk, so a tag and its count lie on both
  // sides of the border. The second '<verbs' makes the checker point back at the first one in a
  // note, at a time when the bytes of the first chunk have been overwritten.
  text += "<verbs\n\n2 sees\nfinds\n<verbs 1 sees\n";
  // The text added next has 17 bytes before its byte 26: one line feed, 8 for '<adverbs', 2 for
  // the space and the count, and 6 for the space and 'often'.
  fillTo(2 * kInputBufferSize - 17);
  // A list of 2 with one word, so the checker has to place its last word, the end of the input and
  // the byte 26 once the third chunk, which starts with that byte, has taken the place of the
  // second.
  text +=
      "\n<adverbs 2 often\x1a"
      "tail";
  // The sums above rest on the lengths of the texts added. If one of them is edited, the borders
  // slip, and the comparisons below could pass without a tag or an end lying on one; the two
  // assertions stop the test before that.
  ASSERT_EQ(text.substr(kInputBufferSize - 2, 2), "\n\n");
  ASSERT_EQ(text[2 * kInputBufferSize], '\x1a');

  const std::vector<std::string> fromFile = checkFile(text);

  // The line has to be counted, as the number of junk lines before the tag depends on
  // kInputBufferSize. The column is 1 or a little more, according to the spaces that ended the
  // filling.
  const Position verbs = plainPosition(text, firstVerbs);
  const std::string earlier = std::to_string(verbs.line) + ":" + std::to_string(verbs.column) +
                              ": note: the earlier '<verbs' list is here";
  // Were the two ways of reading just compared with each other, a note wrong or absent in both
  // would pass; this asks for it by its exact text.
  EXPECT_TRUE(std::find(fromFile.begin(), fromFile.end(), earlier) != fromFile.end()) << earlier;
  // By 7 the borders fall at other places, by the full buffer at the same ones, but with the text
  // in memory and not in a file. The findings have to agree in number, order and wording, so no
  // place may depend on bytes that are gone.
  for (std::size_t chunk : {std::size_t{7}, kInputBufferSize}) {
    EXPECT_EQ(fromFile, check(text, chunk).diagnostics) << "by " << chunk;
  }
}

}  // namespace
}  // namespace babble
