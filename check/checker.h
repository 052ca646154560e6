// The parts of babble-check's reading that the sources of its library
// share: the observer that babble's reader drives (Checker), what it keeps of
// the list being read and of the file, and the words its messages are made
// of. Not installed, and included only by the sources that define the
// checker's parts; check.h is the library's contract.
//
// Checker's members are defined by concept: check.cc has the reader's
// callbacks and the bookkeeping of tokens, word_faults.cc what is wrong with
// a word, list_end.cc what is told when a list ends, outside.cc the tokens
// outside lists, file_findings.cc the file as a whole.

#ifndef BABBLE_CHECK_CHECKER_H_
#define BABBLE_CHECK_CHECKER_H_

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "check/check.h"
#include "check/encoding.h"
#include "check/fix.h"
#include "check/positions.h"
#include "check/rules.h"
#include "lexicon/category.h"
#include "lexicon/lexicon.h"
#include "lexicon/reader.h"
#include "textio/text_stream.h"

namespace babble::checker {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file in UTF-16 or UTF-32 shows in the tokens that start before this
// offset.
inline constexpr std::uint64_t kEncodingShows = 16;

// How many tokens outside any list the folded note names.
inline constexpr std::uint64_t kOutsideNamed = 3;

// The most replacements one fix holds; a list with more such words is
// mended over several rounds of --fix.
inline constexpr std::size_t kMostReplacements = std::size_t{1} << 20;

// "1 word", "3 words": `n` with the noun that fits it.
std::string plural(std::uint64_t n, std::string_view one, std::string_view many);

std::string number(std::uint64_t n);

// The written text of a token, as far as it was kept, and the whole of what
// was kept, NUL bytes and all.
std::string_view writtenKept(const Token& token);

// A token quoted as a message shows it: its written text, or all that was
// kept of it; "..." after it when it was cut.
std::string quotedWritten(const Token& token);
std::string quotedKept(const Token& token);

// "; a no-break space is not whitespace to babble", when `text` holds one.
std::string invisibleRemark(std::string_view text);

// Whether the text draws from a category's words (all but prepositions),
// and whether there is no text without them (nouns and verbs).
bool isUsedByText(WordCategory category);
bool isNeeded(WordCategory category);

// What the text lacks without a category's words.
std::string_view withoutWords(WordCategory category);

std::size_t indexOf(WordCategory category);

Severity severityOf(Rule rule);

// The number `text` is, with a '>' after it or not, or -1: a count.
std::int64_t numberOf(std::string_view text, bool whole);

// Whether `word` is two or more letters, all of them capital ones: "EOF".
bool isCapitals(std::string_view word);

// What is wrong with a count token.
enum class CountFault { None, Tag, NoNumber, Range, Wraps, Negative, Trailing };

// A byte of the input and where it stands, or none: the file as a whole.
struct Place {
  std::uint64_t offset = 0;
  Position position;
  bool wholeFile = false;
  std::uint64_t length = 0;  // the bytes it names
};

// What became of a finding: handed on, left out by the limit, or silenced.
enum class Told { Shown, Omitted, Silenced };

// Something found in some words of a list, told once for the list at the
// first of them, with one fix for all of them.
struct WordFault {
  std::uint64_t words = 0;              // how many words of the list have it
  std::uint64_t lastWord = UINT64_MAX;  // the offset of the last word counted
  Place first;
  std::int32_t index = 0;  // the first one's index in the list
  std::string word;        // and its text, quoted
  std::string detail;      // what the message names of it: a mark, a space
  Fix fix;
  std::int64_t wordsAdded = 0;  // how many more words the list has once fixed (or fewer)
  std::int64_t firstAdded = 0;  // of them, the first word's
  bool unsafe = false;          // a part of the fix guesses
};

// A removal whose end waits for the next token: a mark taken out goes
// with the space after it, when the next token is on its line.
struct PendingRemoval {
  Fix* fix = nullptr;
  std::uint64_t offset = 0;  // the replacement's offset, to find it again
  std::uint64_t line = 0;
  // The end of the token before it on its line, if there is one: the last
  // token of a line goes with the space before it.
  std::optional<std::uint64_t> before;
};

// The list being read, from its tag until the next tag or the end of the
// input, judged then.
struct OpenList {
  bool open = false;
  WordCategory category = WordCategory::Noun;
  std::string tagText;  // as written
  Place tag;
  Place count;
  Token countToken;
  CountParser parser;
  CountFault countFault = CountFault::None;
  bool ateWord = false;  // the count is "3>dog": the word after its '>' is lost
  bool again = false;    // it replaces an earlier list
  Place earlier;
  std::string earlierText;
  std::uint64_t previousLine = 0;  // the line of the token before the next word
  bool wordsOnOwnLines = true;     // each word stands on a line after the token before it
  bool wordsDone = false;          // the count's words are read
  bool extentClosed = false;       // no token that follows can be one of its words
  bool cutShort = false;

  // A tag among the words: the first, its category, and the words before it.
  WordFault tagAsWord;
  WordCategory swallowedCategory = WordCategory::Noun;
  std::bitset<kCategoryCount> swallowedTags;
  std::int32_t beforeTag = 0;
  bool detached = false;         // the first word is a '>' of the count, or ends in one
  bool detachedCarries = false;  // and the count's fix goes with its finding

  WordFault nul, symbol, numbers, stuck, joined, entity, space, invisible, control, mark, closing,
      detachedBracket;
  std::int64_t innerSpaces = 0;  // runs of space-like characters inside words
  // A comment line among the words: its fault, and the line it is on.
  WordFault comment;
  std::uint64_t wordCommentLine = 0;
  std::uint64_t commentStrays = 0;  // tokens of that line after the count's words
  bool json = false;                // the first word opens a JSON array or object
  bool capitalWords = false;        // a word is all capital letters
  bool pipesOnly = true;            // every mark alone is a '|'

  // Tokens after the count's words, up to the next tag.
  std::uint64_t strays = 0;
  Place firstStray;
  std::string firstStrayText;
  std::uint64_t strayLine = 0;         // the line of the last one
  std::int64_t firstStrayNumber = -1;  // the first one's number, if it is one: "12", "12>"
  bool straysOnWordsLine = true;       // all on the line of the list's last word
  bool straysOneToALine = true;        // each on a line after the one before
  bool straysLookLikeText = false;     // sentences, or a marker in capitals
  // What makes them words the count left out a guess, not a certainty:
  // a line with nothing on it before them, one of them that is no plain
  // word ("(animals)", "2026-12-01"), or no tag after them, as a remark at
  // the end of the file ("The end", "last edited by Ann") has none.
  bool straysUncertain = false;
  bool endsWithInput = false;  // no tag ended the list: the input did
  std::array<std::pair<Place, std::string>, kOutsideNamed> strayNames;  // the first few
  WordFault straySymbols, strayNumbers;  // marks alone and numbers among them
  bool strayPipesOnly = true;
  // Numbers that start lines one after another, as "cat -n" or a
  // spreadsheet's first column puts them: "1 dog", "2 cat".
  WordFault lineNumbers;
  std::int64_t lastLineNumber = -1;
  std::uint64_t lineNumberLine = 0;     // the line of the last one
  std::uint64_t besideLineNumbers = 0;  // tokens after them on their lines
  bool numbersAreLines = true;          // each is the number of its line
  std::uint64_t commentLine = 0;        // a comment runs to the end of this line
  std::uint64_t lastWordLine = 0;
};

// A token that opens a list the markup way ("<nouns>dog", "<nouns>") or as
// a heading ("Nouns:"), and the words after it, told when they end.
struct Opener {
  bool open = false;
  bool heading = false;  // "Nouns:" rather than "<nouns>"
  WordCategory category = WordCategory::Noun;
  Place place;
  std::string shown;       // the token, quoted
  std::uint64_t size = 0;  // of the opening tag or heading, in bytes
  bool restAfter = false;  // a word follows the '>' in the same token
  bool numberFirst = false;
  std::uint64_t words = 0;
  std::optional<Replacement> closing;  // the closing tag, to remove
  bool firstSeen = false;
};

// Tokens outside lists right after a token of a finding of its own count
// nowhere, but the first few outside any list are named.
struct Tally {
  std::uint64_t shown = 0;
  std::uint64_t omitted = 0;
  Position lastShown;
};

// What the bytes of the file show, as they stream by.
struct FileBytes {
  Utf8Scanner utf8;
  std::uint64_t invalid = 0;   // bytes that are no part of a UTF-8 character
  Place firstInvalid;          // the first of them, placed as it streams by
  bool undefined1252 = false;  // one of them is a byte Windows-1252 leaves undefined
  std::uint64_t controls = 0;  // NUL and control bytes other than whitespace
  std::uint64_t loneCrs = 0;   // carriage returns without a line feed after them
  Place firstLoneCr;
  bool afterCr = false;        // the last chunk ended in a carriage return
  std::uint64_t crOffset = 0;  // its offset
  std::uint64_t size = 0;
};

// Each category whose tag a list took as one of its words, and where.
struct Swallowed {
  bool swallowed = false;
  Place place;
  std::string by;  // the tag of the list, quoted
};

// The loader's observer: turns what babble's reader takes into findings.
struct Checker {
  static constexpr bool kSeesEveryToken = true;  // the ignored tokens are findings too

  Checker(TextInput& input, Lexicon& loaded, const CheckOptions& checkOptions,
          DiagnosticSink findings, void* findingsContext)
      : in(input),
        lexicon(loaded),
        options(checkOptions),
        sink(findings),
        context(findingsContext) {}

  TextInput& in;
  Lexicon& lexicon;
  CheckOptions options;
  DiagnosticSink sink;
  void* context;

  LineTracker lines;
  std::uint64_t markLeadEnd = 0;  // just after the last byte 0xEF seen, which starts a BOM
  FileBytes bytes;
  CheckReport report;
  // By rule and by what its fix makes: a tag meant for each category, or none.
  std::array<std::array<Tally, kCategoryCount + 1>, kRuleCount> tallies;
  std::array<std::string, kCategoryCount> tagTexts;  // each kept list's tag as written
  std::array<Place, kCategoryCount> tagPlaces;       // and where it stands
  // A finding has said that the category's tag starts no list.
  std::array<bool, kCategoryCount> toldNoList{};
  std::array<Swallowed, kCategoryCount> swallowed{};
  bool anyList = false;
  // The file is no text babble can read: its tokens say nothing more.
  FileEncoding encoding = FileEncoding::Utf8;
  std::optional<std::string_view> container;
  bool notText() const { return encoding != FileEncoding::Utf8 || container.has_value() || json; }
  bool firstToken = true;
  std::string firstTokenText;     // its first bytes, for a file of JSON
  bool json = false;              // the file starts as JSON does
  std::uint64_t legacyWords = 0;  // words of lists that hold bytes which are no UTF-8

  OpenList list;
  Opener opener;
  std::vector<PendingRemoval> pendingRemovals;
  // The token being looked at, and the one before it: where each ends, and
  // on which line.
  std::uint64_t currentEnd = 0, currentLine = 0, beforeEnd = 0, beforeLine = 0;

  std::uint64_t commentLine = 0;  // a comment ('#', '//') outside lists runs to its line's end
  std::uint64_t outside = 0;      // tokens outside lists with no finding of their own
  std::array<std::pair<Place, std::string>, kOutsideNamed> firstOutside;

  Place at(std::uint64_t offset, std::uint64_t length = 0) {
    return {offset, positionAt(lines, offset), false, length};
  }
  Place atToken(const Token& token) { return at(token.start, token.size); }
  // Where the input ends: the byte that ended it, or its last byte when that
  // is a line feed, since no line follows it.
  Place atEnd() {
    const std::uint64_t end = in.offset();
    return at(!in.stoppedAtEndByte() && in.previous() == '\n' ? end - 1 : end);
  }

  // Counts a finding of `rule` and hands it on, unless the limit leaves it
  // out or the rule is silenced (then it is not even counted); `message`
  // makes its text only when it is handed on. `variant` tells findings of
  // the rule with unlike fixes apart, for the limit.
  template <typename Message>
  Told tell(Rule rule, const Place& place, Message&& message, const Fix* fix = nullptr,
            std::size_t variant = 0, bool aboutFile = false) {
    if (contains(options.disabled, rule)) return Told::Silenced;
    const Severity severity = severityOf(rule);
    ++(severity == Severity::Warning ? report.warnings : report.notes);
    const bool fixes = fix != nullptr && !fix->empty();
    if (fixes) {
      ++(fix->safety == FixSafety::Safe ? report.safeFixes : report.unsafeFixes);
      if (options.fixes != nullptr) options.fixes(options.fixesContext, rule, *fix, place.position);
    }
    Tally& tally = tallies[static_cast<std::size_t>(rule)][variant];
    // Findings about the whole file are few by nature: they are all told.
    if (!place.wholeFile && !aboutFile && options.maxFindings != 0 &&
        tally.shown >= options.maxFindings) {
      ++tally.omitted;
      ++report.omitted;
      return Told::Omitted;
    }
    ++tally.shown;
    tally.lastShown = place.position;
    Diagnostic diagnostic;
    diagnostic.severity = severity;
    diagnostic.wholeFile = place.wholeFile;
    diagnostic.offset = place.offset;
    diagnostic.position = place.position;
    diagnostic.message = message();
    diagnostic.rule = rule;
    diagnostic.length = place.length;
    diagnostic.aboutFile = aboutFile || place.wholeFile;
    if (fixes) diagnostic.fix = *fix;
    sink(context, diagnostic);
    return Told::Shown;
  }
  // A note of the finding just told, which goes with it: left out with it,
  // and silenced with it.
  void attach(Told told, Rule rule, const Place& place, std::string message) {
    if (told == Told::Silenced) return;
    ++report.notes;
    ++report.attachedNotes;
    if (told == Told::Omitted) {
      ++report.omitted;
      return;
    }
    Diagnostic note;
    note.severity = Severity::Note;
    note.attached = true;
    note.offset = place.offset;
    note.position = place.position;
    note.message = std::move(message);
    note.rule = rule;
    note.length = place.length;
    sink(context, note);
  }

  void tagRead(WordCategory category, const Token& tag);
  void listStarted(WordCategory category, const Token& tag, const Token& countToken,
                   const CountParser& count);
  void wordRead(WordCategory category, std::int32_t index, const Token& token, bool stored);
  void listCutShort(WordCategory category, std::int32_t wordsRead);
  void ignored(const Token& token);
  [[gnu::noinline]] void ignoredOtherwise(const Token& token);
  void loadEnded(LoadEnd why, const Token& lastToken);

  void nextToken(const Token& token);
  void settleRemovals(std::optional<std::uint64_t> nextStart, std::uint64_t nextLine);
  void noteFault(WordFault& fault, const Place& place, std::int32_t index, std::string_view word,
                 std::string detail = {});
  void removeToken(WordFault& fault, const Token& token);
  void analyseWord(std::int32_t index, const Token& token, std::string_view word);
  void noteHidden(std::int32_t index, const Token& token, std::string_view word);
  void noteMarks(std::int32_t index, const Token& token, std::string_view word);
  void wordsDone();
  void endList();
  void tellListStart(bool strays);
  void tellCount(const Fix* countFix);
  void tellWordFaults(std::int32_t safeCount, bool explained, std::int64_t base,
                      const std::function<void()>& tellStrays);
  void stray(const Token& token);
  void settleStrays();
  bool lineNumber(std::int32_t index, const Token& token, std::string_view word, bool firstOnLine);
  void mergeFault(WordFault& into, WordFault& from);
  bool isComment(const Token& token) const;
  bool countClosesTag() const;
  void startOpener(const Token& token, WordCategory category, bool heading, std::uint64_t size,
                   bool restAfter);
  bool openerToken(const Token& token);
  void endOpener();
  bool tellNotATag(const Token& token);
  void tellOutside(const Token& token);
  void sniffStart(const Token& token);
  void tellFileFindings();
  Fix countFix(std::int32_t value) const;
};

// The chunk observer: lines are counted, the last byte that may start a
// byte-order mark is found, and the bytes that are no text are counted,
// once for each chunk rather than each token.
void watchChunk(void* context, std::string_view chunk, std::uint64_t offset);

}  // namespace babble::checker

#endif  // BABBLE_CHECK_CHECKER_H_
