#include "check/check.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "check/token_text.h"
#include "generator/generator.h"

namespace babble {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A file in UTF-16 shows in the tokens that start before this offset.
constexpr std::uint64_t kUtf16Shows = 16;

// How many tokens outside any list the folded note names.
constexpr std::uint64_t kOutsideNamed = 3;

std::string plural(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string number(std::uint64_t n) { return std::to_string(n); }

// The written text of a token, as far as it was kept, and the whole of what
// was kept, NUL bytes and all.
std::string_view writtenKept(const Token& token) {
  return {token.kept, std::min(token.keptSize, static_cast<std::size_t>(token.written))};
}

std::string quotedWritten(const Token& token) {
  return quoted(writtenKept(token), token.written > token.keptSize);
}
std::string quotedKept(const Token& token) {
  return quoted(token.keptText(), token.size > token.keptSize);
}

// "; a no-break space is not whitespace to babble", when `text` holds one.
std::string invisibleRemark(std::string_view text) {
  const std::optional<Invisible> invisible = findInvisible(text);
  if (!invisible) return "";
  return "; " + invisibleName(invisible->code) + " is not whitespace to babble";
}

bool isUsedByText(WordCategory category) { return category != WordCategory::Preposition; }
bool isNeeded(WordCategory category) {
  return category == WordCategory::Noun || category == WordCategory::Verb;
}

// What the text lacks without a category's words.
std::string_view withoutWords(WordCategory category) {
  switch (category) {
    case WordCategory::Adjective:
      return "no noun has an adjective";
    case WordCategory::Adverb:
      return "no verb has an adverb";
    case WordCategory::Article:
      return "no noun has an article";
    case WordCategory::Conjunction:
      return "every clause ends with a full stop";
    default:
      return "output.txt will stay empty";
  }
}

// What an empty list means, after a finding that made it so.
std::string emptied(WordCategory category) {
  return isNeeded(category) ? ": the list is empty, so output.txt will stay empty"
                            : ": the list is empty";
}

std::size_t indexOf(WordCategory category) { return static_cast<std::size_t>(category); }

Severity severityOf(Rule rule) { return ruleInfo(rule).severity; }

// What is wrong with a count token.
enum class CountFault { None, Tag, NoNumber, Range, Wraps, Negative, Trailing };

CountFault countFaultOf(const Token& token, const CountParser& count) {
  if (token.size == 0) return CountFault::None;  // no count at all
  if (findTag(token)) return CountFault::Tag;
  if (!count.digits) return CountFault::NoNumber;
  if (count.beyondRange()) return CountFault::Range;
  if (count.value > (count.negative ? 2147483648u : 2147483647u)) return CountFault::Wraps;
  if (count.count() < 0) return CountFault::Negative;
  // A '>' after the count is customary: "<nouns 3>".
  if (count.trailing > 1 || (count.trailing == 1 && count.firstTrailing != '>')) {
    return CountFault::Trailing;
  }
  return CountFault::None;
}

// The rule of a fault of a count.
Rule countRule(CountFault fault, bool ateWord) {
  switch (fault) {
    case CountFault::Tag:
      return Rule::TagAsCount;
    case CountFault::NoNumber:
      return Rule::CountNotNumber;
    case CountFault::Range:
    case CountFault::Wraps:
      return Rule::CountOutOfRange;
    case CountFault::Negative:
      return Rule::NegativeCount;
    default:
      return ateWord ? Rule::CountJoinedWord : Rule::CountTrailingText;
  }
}

// A byte of the input and where it stands, or none: the file as a whole.
struct Place {
  std::uint64_t offset = 0;
  Position position;
  bool wholeFile = false;
};
constexpr Place kWholeFile{0, {}, true};

// Something found in some words of a list, told once for the list at the
// first of them.
struct WordFault {
  std::uint64_t words = 0;  // how many words of the list have it
  Place first;
  std::int32_t index = 0;  // the first one's index in the list
  std::string word;        // and its text, quoted
  std::string detail;      // what the message names of it: a mark, a space
};

// The list being read, judged when it ends.
struct OpenList {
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
  bool lastIsTag = false;          // the last word read is a tag
  bool cutShort = false;
  std::uint64_t loneSymbols = 0;  // words that are marks alone, a '>' too
  WordFault tagAsWord, nul, symbol, stuck, invisible;
};

// Tokens outside lists right after a list's words, on their line: most
// likely words the count left out.
struct MissingWords {
  bool armed = false;
  bool lineByLine = false;      // the list's words stand one to a line, and so may these
  std::uint64_t line = 0;       // the line the next one stands on, or the line before it
  std::uint64_t explained = 0;  // tokens another finding has accounted for
  std::uint64_t tokens = 0;
  Place first;
  std::string firstText;
  std::string tagText;
  std::int32_t count = 0;
};

// What became of a finding: handed on, left out by the limit, or silenced.
enum class Told { Shown, Omitted, Silenced };

struct Tally {
  std::uint64_t shown = 0;
  std::uint64_t omitted = 0;
  Position lastShown;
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
  CheckReport report;
  std::array<Tally, kRuleCount> tallies;
  std::array<std::string, kCategoryCount> tagTexts;  // each kept list's tag as written
  std::array<Place, kCategoryCount> tagPlaces;       // and where it stands
  // A finding has said that the category's tag starts no list.
  std::array<bool, kCategoryCount> toldNoList{};
  bool anyList = false;
  bool utf16 = false;  // the file is UTF-16: its tokens say nothing more

  OpenList list;
  MissingWords missing;

  std::uint64_t outside = 0;  // tokens outside lists with no finding of their own
  std::array<std::pair<Place, std::string>, kOutsideNamed> firstOutside;

  Place at(std::uint64_t offset) { return {offset, positionAt(lines, offset), false}; }
  // Where the input ends: the byte that ended it, or its last byte when that
  // is a line feed, since no line follows it.
  Place atEnd() {
    const std::uint64_t end = in.offset();
    return at(!in.stoppedAtEndByte() && in.previous() == '\n' ? end - 1 : end);
  }

  // Counts a finding of `rule` and hands it on, unless the limit leaves it
  // out or the rule is silenced (then it is not even counted); `message`
  // makes its text only when it is handed on.
  template <typename Message>
  Told tell(Rule rule, const Place& place, Message&& message) {
    if (contains(options.disabled, rule)) return Told::Silenced;
    const Severity severity = severityOf(rule);
    ++(severity == Severity::Warning ? report.warnings : report.notes);
    Tally& tally = tallies[static_cast<std::size_t>(rule)];
    // Findings about the whole file are few by nature: they are all told.
    if (!place.wholeFile && options.maxFindings != 0 && tally.shown >= options.maxFindings) {
      ++tally.omitted;
      ++report.omitted;
      return Told::Omitted;
    }
    ++tally.shown;
    tally.lastShown = place.position;
    Diagnostic diagnostic{severity,     place.wholeFile, false,
                          place.offset, place.position,  message()};
    diagnostic.rule = rule;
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
    Diagnostic note{Severity::Note, false, true, place.offset, place.position, std::move(message)};
    note.rule = rule;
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

  void noteFault(WordFault& fault, const Place& place, std::int32_t index, std::string_view word,
                 std::string detail = {});
  void closeList();
  void tellListStart();
  bool tellCount();
  void tellWordFaults();
  bool swallowedLastTag() const;
  void armMissingWords();
  void endMissingWords();
  bool isUtf16(const Token& token) const;
  void tellOutside(const Token& token);
  void tellFileFindings();
};

// The chunk observer: lines are counted, and the last byte that may start a
// byte-order mark is found, once for each chunk rather than each token.
void watchChunk(void* context, std::string_view chunk, std::uint64_t offset) {
  Checker& checker = *static_cast<Checker*>(context);
  trackChunk(&checker.lines, chunk, offset);
  const char* const end = chunk.data() + chunk.size();
  for (const char* p = chunk.data(); p != end;) {
    const void* lead = std::memchr(p, kByteOrderMark[0], static_cast<std::size_t>(end - p));
    if (lead == nullptr) break;
    p = static_cast<const char*>(lead) + 1;
    checker.markLeadEnd = offset + static_cast<std::uint64_t>(p - chunk.data());
  }
}

void Checker::tagRead(WordCategory category, const Token& tag) {
  endMissingWords();
  list = OpenList{};
  list.category = category;
  list.tag = at(tag.start);
  list.tagText = std::string(writtenKept(tag));
  const std::size_t i = indexOf(category);
  if (report.lists[i].started) {
    list.again = true;
    list.earlier = tagPlaces[i];
    list.earlierText = tagTexts[i];
  }
  tagTexts[i] = list.tagText;
  tagPlaces[i] = list.tag;
}

void Checker::listStarted(WordCategory category, const Token&, const Token& countToken,
                          const CountParser& count) {
  ListReport& kept = report.lists[indexOf(category)];
  kept = ListReport{};
  kept.started = true;
  kept.count = count.count();
  kept.tag = list.tag.position;
  anyList = true;
  list.countToken = countToken;
  list.parser = count;
  list.countFault = countFaultOf(countToken, count);
  // "3>dog": a word after the count's '>', for want of a space; seen as far
  // as the count token was kept.
  if (list.countFault == CountFault::Trailing && count.firstTrailing == '>') {
    const std::string_view written = writtenKept(countToken);
    const std::size_t bracket = written.find('>');  // the sign and digits hold none
    list.ateWord = bracket != std::string_view::npos && bracket + 1 < written.size() &&
                   written[bracket + 1] != '>';
  }
  list.count = at(countToken.start);
  list.previousLine = list.count.position.line;
  if (countToken.size == 0 || kept.count <= 0) closeList();
}

void Checker::noteFault(WordFault& fault, const Place& place, std::int32_t index,
                        std::string_view word, std::string detail) {
  if (fault.words++ > 0) return;
  fault.first = place;
  fault.index = index;
  fault.word = quoted(word.substr(0, std::min(word.size(), kTokenKept)), word.size() > kTokenKept);
  fault.detail = std::move(detail);
}

void Checker::wordRead(WordCategory category, std::int32_t index, const Token& token, bool stored) {
  const Place place = at(token.start);
  if (!stored) {
    closeList();
    tell(Rule::OutOfMemory, place,
         [] { return "memory ran out for this word: loading ends here"; });
    return;
  }
  ListReport& kept = report.lists[indexOf(category)];
  // The read that meets the end of the input gives an empty word: it is
  // stored, but the input never supplied it.
  if (token.size == 0) {
    list.cutShort = true;
  } else {
    if (kept.wordsRead++ == 0) kept.firstWordLine = place.position.line;
    kept.lastWordLine = place.position.line;
    if (place.position.line == list.previousLine) list.wordsOnOwnLines = false;
    list.previousLine = place.position.line;
    const std::string_view word = lastWord(lexicon[category]);
    if (word.empty() && static_cast<std::size_t>(index) < kIndexedWords) ++kept.emptyDrawn;
    const std::optional<WordCategory> tag = findTag(word);
    list.lastIsTag = tag.has_value();
    if (tag) {
      noteFault(list.tagAsWord, place, index, word);
      toldNoList[indexOf(*tag)] = true;
    }
    // Places are asked for in file order: what stands in the written text
    // before the NUL that ends it.
    if (const std::optional<Invisible> invisible = findInvisible(word)) {
      noteFault(list.invisible, at(token.start + invisible->at), index, word,
                invisibleName(invisible->code));
    }
    if (token.hasNul()) noteFault(list.nul, at(token.start + token.written), index, word);
    const bool lone = isLoneSymbol(word);
    list.loneSymbols += lone ? 1 : 0;
    if (index == 0 && word.starts_with('>') && list.countFault == CountFault::None &&
        list.parser.trailing == 0) {
      // "<nouns 3 > dog": the '>' was meant for the count.
      noteFault(list.symbol, place, index, word,
                list.tagText + " " + std::string(writtenKept(list.countToken)) + ">" +
                    (word.size() > 1 ? " " + std::string(word.substr(1)) : ""));
    } else if (lone) {
      noteFault(list.symbol, place, index, word);
    } else if (const std::string_view mark = stuckMark(word); !mark.empty()) {
      noteFault(list.stuck, place, index, word, std::string(mark));
    }
  }
  if (index + 1 == kept.count) closeList();
}

void Checker::listCutShort(WordCategory, std::int32_t) {
  list.cutShort = true;
  closeList();
}

// The list has ended: everything found in it, in file order.
void Checker::closeList() {
  tellListStart();
  const bool countTold = tellCount();
  const WordCategory category = list.category;
  const ListReport& kept = report[category];
  if (isUsedByText(category) && kept.count > static_cast<std::int32_t>(kIndexedWords)) {
    tell(Rule::LongList, list.count, [&] {
      return quoted(list.tagText) + " counts " + number(static_cast<std::uint64_t>(kept.count)) +
             " words, but the text only ever uses the first " + number(kIndexedWords);
    });
  }
  if (list.cutShort) {
    const auto count = static_cast<std::uint64_t>(kept.count);
    const std::uint64_t missingWords = count - kept.wordsRead;
    const Told told = tell(Rule::ListCutShort, list.count, [&] {
      return quoted(list.tagText) + " counts " + plural(count, "word", "words") +
             " but the input ends " +
             (kept.wordsRead == 0 ? std::string("before the first")
                                  : "after " + number(kept.wordsRead)) +
             ": " + number(missingWords) + (missingWords == 1 ? " is" : " are") +
             " missing, and the report will print " +
             plural(missingWords, "empty line", "empty lines");
    });
    attach(told, Rule::ListCutShort, atEnd(), "the input ends here");
  }
  tellWordFaults();
  if (!countTold) armMissingWords();
}

// What is to be said at the tag: that it comes again, that nothing follows
// it, or that its list is empty.
void Checker::tellListStart() {
  const WordCategory category = list.category;
  const std::int32_t count = report[category].count;
  const std::string tag = quoted(list.tagText);
  // Said by the count's own finding, if it has one; without a count, below.
  const bool plainlyEmpty = count == 0 && list.countFault == CountFault::None;
  const std::string consequence =
      plainlyEmpty && isUsedByText(category) ? ": " + std::string(withoutWords(category)) : "";
  if (list.countToken.size == 0) {
    const Told told = tell(Rule::MissingCount, list.tag, [&] {
      return tag +
             (list.again ? " comes again and ends the input without a count: its list is "
                           "replaced by an empty one"
                         : " ends the input without a count: its list is empty") +
             (isNeeded(category) ? ", so output.txt will stay empty" : "");
    });
    if (list.again) {
      attach(told, Rule::MissingCount, list.earlier,
             "the earlier " + quoted(list.earlierText) + " list is here");
    }
  } else if (list.again) {
    const Told told = tell(Rule::RepeatedTag, list.tag, [&] {
      return tag + " comes again: this list replaces the earlier one" +
             (plainlyEmpty ? " and is empty" : "") + consequence;
    });
    attach(told, Rule::RepeatedTag, list.earlier,
           "the earlier " + quoted(list.earlierText) + " list is here");
  } else if (plainlyEmpty && isNeeded(category)) {
    tell(Rule::EmptyList, list.tag, [&] { return "the " + tag + " list is empty" + consequence; });
  } else if (plainlyEmpty && isUsedByText(category)) {
    tell(Rule::EmptyOptionalList, list.tag,
         [&] { return "the " + tag + " list is empty" + consequence; });
  }
}

// Warns of a count that reads otherwise than it looks; true if there was one.
bool Checker::tellCount() {
  const CountFault fault = list.countFault;
  if (fault == CountFault::None) return false;
  const WordCategory category = list.category;
  const Token& token = list.countToken;
  const std::int32_t value = list.parser.count();
  tell(countRule(fault, list.ateWord), list.count, [&] {
    const std::string tag = quoted(list.tagText);
    const std::string shown = quotedKept(token);
    const std::string start = "the count " + shown + " of " + tag;
    const std::string empty = value <= 0 ? emptied(category) : "";
    const std::string remark = invisibleRemark(token.keptText());
    const std::string_view written = writtenKept(token);
    switch (fault) {
      case CountFault::Tag:
        return shown + " is taken as the count of " + tag +
               " and reads as 0, so it starts no list of its own";
      case CountFault::NoNumber:
        return start + " does not start with a number and reads as 0" + empty + remark +
               (isNumberWord(written) ? "; write the number in digits"
                : !written.empty() && written[0] != '+' && written[0] != '-'
                    ? "; is the count missing?"
                    : "");
      case CountFault::Range:
        return start + " is out of range and reads as " + std::to_string(value) + empty;
      case CountFault::Wraps:
        return start + " is out of range and wraps around to " + std::to_string(value) + empty;
      case CountFault::Negative:
        return start + " is negative" + empty;
      default:
        break;
    }
    if (!list.ateWord) {
      return start + " reads as " + std::to_string(value) +
             ": the text after its digits is ignored" + remark;
    }
    const std::size_t wordStart = written.find('>') + 1;
    std::string message = start + " reads as " + std::to_string(value) + ", and " +
                          quoted(written.substr(wordStart), token.written > token.keptSize) +
                          " is not a word of the list: put a space after '>'";
    if (swallowedLastTag()) {
      message += ", or " + list.tagAsWord.word + " stays its word " +
                 number(static_cast<std::uint64_t>(value)) + ", not a tag";
    }
    return message + remark;
  });
  if (fault == CountFault::Tag) {
    if (const auto swallowed = findTag(token)) toldNoList[indexOf(*swallowed)] = true;
  }
  return true;
}

// The count ate the first word ("3>dog") and a tag became the last word in
// its stead: the count's finding tells of both.
bool Checker::swallowedLastTag() const {
  return list.ateWord && list.lastIsTag && list.tagAsWord.words == 1 &&
         list.tagAsWord.index + 1 == report[list.category].count;
}

void Checker::tellWordFaults() {
  const std::string tag = quoted(list.tagText);
  const std::int32_t count = report[list.category].count;
  const auto wordOf = [&](const WordFault& fault) {
    return "word " + number(static_cast<std::uint64_t>(fault.index) + 1) + " of " + tag;
  };
  const auto many = [](const WordFault& fault, std::string_view what) {
    return fault.words > 1 ? "; " + number(fault.words) + " words of the list " + std::string(what)
                           : std::string();
  };
  struct WordFaultOf {
    const WordFault* fault;
    Rule kind;
  };
  std::vector<WordFaultOf> faults;
  const Rule symbolRule = list.symbol.detail.empty() ? Rule::LoneMark : Rule::DetachedBracket;
  const Rule invisibleRule =
      list.invisible.detail == invisibleName(0xFEFF) ? Rule::ByteOrderMark : Rule::UnicodeSpace;
  for (const WordFaultOf& told : {WordFaultOf{&list.tagAsWord, Rule::TagAsWord},
                                  {&list.nul, Rule::NulInWord},
                                  {&list.symbol, symbolRule},
                                  {&list.stuck, Rule::StuckMark},
                                  {&list.invisible, invisibleRule}}) {
    if (told.fault->words > 0) faults.push_back(told);
  }
  if (swallowedLastTag()) faults.erase(faults.begin());  // the count's finding named it
  std::sort(faults.begin(), faults.end(), [](const WordFaultOf& a, const WordFaultOf& b) {
    return a.fault->first.offset < b.fault->first.offset;
  });
  for (const WordFaultOf& told : faults) {
    const WordFault& fault = *told.fault;
    tell(told.kind, fault.first, [&] {
      switch (told.kind) {
        case Rule::TagAsWord:
          return fault.word + " is word " + number(static_cast<std::uint64_t>(fault.index) + 1) +
                 " of " + tag + ", so it is taken as a word, not a tag" +
                 (fault.words > 1
                      ? " (and so are " + plural(fault.words - 1, "more tag", "more tags") + ")"
                      : "") +
                 "; is the count " + std::to_string(count) + " too large?";
        case Rule::NulInWord:
          return (fault.word == "''" ? wordOf(fault) +
                                           " starts with a NUL byte, so babble writes "
                                           "it as an empty word"
                                     : "a NUL byte in " + wordOf(fault) + ": only " + fault.word +
                                           " is written, never the rest") +
                 many(fault, "hold one");
        case Rule::DetachedBracket:
          return wordOf(fault) + " is " + fault.word + ": the '>' belongs to the count; write " +
                 quoted(fault.detail);
        case Rule::LoneMark:
          return wordOf(fault) + " is " + fault.word + ": a mark alone is taken as a word" +
                 many(fault, "are marks alone");
        case Rule::StuckMark:
          return wordOf(fault) + " is " + fault.word + ": the " + quoted(fault.detail) +
                 " is part of the word, and babble writes it" + many(fault, "carry such marks");
        default:
          if (fault.detail == invisibleName(0xFEFF)) {
            return wordOf(fault) + " is " + fault.word +
                   ": a byte-order mark (U+FEFF) stands in it, and babble writes it with the "
                   "word" +
                   many(fault, "hold such a mark") + "; were two files joined?";
          }
          return wordOf(fault) + " is " + fault.word + ": " + fault.detail +
                 " is not whitespace to babble, so this is one word" +
                 many(fault, "hold such a space");
      }
    });
  }
}

// After a list whose count had no finding of its own, and whose words are
// all there: a tag as its last word takes the place of the word that would
// have followed.
void Checker::armMissingWords() {
  const ListReport& kept = report[list.category];
  if (kept.count <= 0 || list.lastIsTag ||
      kept.wordsRead < static_cast<std::uint64_t>(kept.count)) {
    return;
  }
  missing = MissingWords{};
  missing.armed = true;
  missing.lineByLine = list.wordsOnOwnLines;
  missing.line = kept.lastWordLine;
  // Marks alone, such as a '>' meant for the count or a bullet, took the
  // places of as many words.
  missing.explained = list.loneSymbols;
  missing.tagText = list.tagText;
  missing.count = kept.count;
}

void Checker::endMissingWords() {
  if (!missing.armed) return;
  missing.armed = false;
  if (missing.tokens == 0) return;
  tell(Rule::WordsAfterList, missing.first, [&] {
    const auto count = static_cast<std::uint64_t>(missing.count);
    return missing.firstText +
           (missing.tokens == 1
                ? std::string(" follows the ")
                : " and " + plural(missing.tokens - 1, "more token", "more tokens") +
                      " follow the ") +
           plural(count, "word", "words") + " of " + quoted(missing.tagText) +
           (missing.lineByLine ? ", one to a line" : " on the same line") + ": is the count " +
           number(count) + " too small?";
  });
}

// UTF-16 text holds a NUL before or after every ASCII letter.
bool Checker::isUtf16(const Token& token) const {
  const std::string_view kept = token.keptText();
  if (token.start == 0 && (kept.starts_with("\xFF\xFE") || kept.starts_with("\xFE\xFF"))) {
    return true;
  }
  if (kept.size() < 4) return false;
  for (std::size_t parity : {std::size_t{0}, std::size_t{1}}) {
    bool alternates = true;
    for (std::size_t i = 0; i < kept.size() && alternates; ++i) {
      alternates = (kept[i] == '\0') == (i % 2 == parity);
    }
    if (alternates) return true;
  }
  return false;
}

void Checker::ignored(const Token& token) {
  // Most tokens outside lists are plain words, passed here at little cost:
  // not at the start, where a file in UTF-16 shows, no bracket first, no
  // byte 0xEF that might start a byte-order mark, no tag without its '<'.
  const auto first = static_cast<unsigned char>(token.kept[0]);
  if (token.start >= kUtf16Shows && !utf16 && token.start >= markLeadEnd && first < 0x80 &&
      first != '<' && first != '[' && first != '&' &&
      !(mayBeTagWithoutBracket(token.kept[0]) && token.written <= token.keptSize &&
        tagWithoutBracket(writtenKept(token)))) {
    if (missing.armed || outside < kOutsideNamed) {
      tellOutside(token);
    } else {
      ++outside;  // the usual case: just one more for the folded note
    }
    return;
  }
  ignoredOtherwise(token);
}

void Checker::ignoredOtherwise(const Token& token) {
  // What a UTF-16 file holds is no text to babble: one finding says so.
  if (!utf16 && token.start < kUtf16Shows) utf16 = isUtf16(token);
  if (utf16) return;
  const std::string_view written = writtenKept(token);
  const std::string_view kept = token.keptText();
  const auto first = static_cast<unsigned char>(kept[0]);
  const bool cut = token.written > token.keptSize;
  if (first == '<' ||
      ((first == '[' || first == '&' || first >= 0xC2) && startsWithTagLookalike(kept))) {
    endMissingWords();
    tell(Rule::UnknownTag, at(token.start), [&] {
      std::string message =
          quotedKept(token) + " is not a tag, so this token is ignored" + invisibleRemark(kept);
      if (written.starts_with("</")) {
        message += "; a list has no closing tag, it ends after its count of words";
      } else if (const std::string tag = likelyTag(written); !tag.empty()) {
        message += "; did you mean " + quoted(tag) + "?";
      }
      return message;
    });
    return;
  }
  // A token with no byte 0xEF holds no byte-order mark: most are passed by
  // where the last such byte stands.
  const std::size_t mark =
      token.start < markLeadEnd ? kept.find(kByteOrderMark) : std::string_view::npos;
  if (mark == 0 && token.start == 0) {
    if (findTag(written.substr(kByteOrderMark.size()))) {
      tell(Rule::ByteOrderMark, at(0), [&] {
        return "a byte-order mark starts the file, so " +
               quoted(written.substr(kByteOrderMark.size())) +
               " is not read as a tag; save the file without one";
      });
      return;
    }
  } else if (mark != std::string_view::npos) {
    endMissingWords();
    tell(Rule::ByteOrderMark, at(token.start + mark), [&] {
      const std::string_view after = written.substr(std::min(written.size(), mark + 3));
      if (mark == 0 && findTag(after)) {
        return "a byte-order mark (U+FEFF) stands before " + quoted(after) +
               ", so it is not read as a tag; were two files joined?";
      }
      return "a byte-order mark (U+FEFF) stands in " + quotedKept(token) +
             "; were two files joined?";
    });
    return;
  }
  if (const auto category = tagWithoutBracket(written); category && !cut) {
    endMissingWords();
    tell(Rule::TagWithoutBracket, at(token.start), [&] {
      return quotedKept(token) + " is not a tag, so this token is ignored; did you mean " +
             quoted(categoryTable(*category).tag) + "?";
    });
    return;
  }
  tellOutside(token);
}

// A token outside any list with no finding of its own: most likely a word
// the count left out, or else one for the note that folds them all.
void Checker::tellOutside(const Token& token) {
  if (missing.armed) {
    const Place place = at(token.start);
    const std::string_view written = writtenKept(token);
    const bool comment = written.starts_with('#') || written.starts_with("//");
    const std::uint64_t line = place.position.line;
    if (!comment && (line == missing.line || (missing.lineByLine && line == missing.line + 1))) {
      missing.line = line;
      if (missing.explained > 0) {
        --missing.explained;
      } else if (missing.tokens++ == 0) {
        missing.first = place;
        missing.firstText = quotedKept(token);
      }
      return;
    }
    endMissingWords();
  }
  if (outside < kOutsideNamed)
    firstOutside[static_cast<std::size_t>(outside)] = {at(token.start), quotedKept(token)};
  ++outside;
}

void Checker::loadEnded(LoadEnd why, const Token& lastToken) {
  report.end = why;
  if (lastToken.size > 0) {
    if (const auto category = findTag(lastToken)) {
      endMissingWords();
      const bool started = report[*category].started;
      tell(Rule::TagAtEnd, at(lastToken.start), [&] {
        return quotedWritten(lastToken) +
               " is the last token and nothing follows it, so it is not read as a tag" +
               (started ? ": the list before it stays" : "");
      });
      if (!started) toldNoList[indexOf(*category)] = true;
    } else {
      ignored(lastToken);  // never compared, and ignored all the same
    }
  }
  endMissingWords();
  if (why == LoadEnd::ReadError) {
    report.errorNumber = in.errorNumber();
    return;
  }
  // Only where the data ended: memory running out ends loading earlier. A
  // byte 26 last is harmless; whether one is last is told by what follows,
  // which the size of a pipe cannot tell.
  const Place end = at(in.offset());  // the last place asked for: what follows may be read
  if (why == LoadEnd::EndOfData && in.bytesFollowEndByte()) {
    tell(Rule::EndByte, end, [&] {
      // A size that does not hold the bytes after the byte 26 is no size
      // of this input.
      const std::uint64_t after = options.size - in.offset() - 1;
      return "a byte of code 26 ends the input here: " +
             (options.size == kUnknownSize || options.size < in.offset() + 2
                  ? std::string("nothing after it is read")
                  : "the " + plural(after, "byte", "bytes") +
                        (after == 1 ? " after it is" : " after it are") + " never read");
    });
  }
  tellFileFindings();
}

// What holds for the file as a whole, told last.
void Checker::tellFileFindings() {
  if (utf16) {
    tell(Rule::Utf16, kWholeFile,
         [] { return "the file is UTF-16: babble reads bytes; save it as UTF-8"; });
    if (!anyList) return;
  }
  if (outside > 0) {
    tell(Rule::OutsideTokens, kWholeFile, [&] {
      const auto named = std::min(outside, kOutsideNamed);
      std::string places;
      for (std::uint64_t i = 0; i < named; ++i) {
        const auto& [place, text] = firstOutside[static_cast<std::size_t>(i)];
        places += (i == 0                               ? ""
                   : i + 1 == named && outside == named ? " and "
                                                        : ", ") +
                  text + " at " + number(place.position.line) + ":" + number(place.position.column);
      }
      if (outside == 1) return places + " is outside any list and ignored";
      return plural(outside, "token", "tokens") + " outside any list are ignored: " + places +
             (outside > named ? " and " + number(outside - named) + " more" : "");
    });
  }
  if (!anyList) {
    tell(Rule::NothingToLoad, kWholeFile,
         [] { return "nothing to load: the input holds no list, so output.txt will stay empty"; });
    return;
  }
  // Without nouns or verbs there is no text, which bears saying even after
  // a finding that named the tag; the other lists may be left out.
  for (WordCategory category : kAllCategories) {
    if (report[category].started || !isUsedByText(category)) continue;
    if (!isNeeded(category) && toldNoList[indexOf(category)]) continue;
    const std::string tag = quoted(categoryTable(category).tag);
    tell(isNeeded(category) ? Rule::MissingList : Rule::MissingOptionalList, kWholeFile,
         [&] { return "no " + tag + " list: " + std::string(withoutWords(category)); });
  }
}

}  // namespace

std::string_view categoryName(WordCategory category) {
  return categoryTable(category).tag.substr(1);
}

CheckReport checkInput(TextInput& in, Lexicon& lexicon, const CheckOptions& options,
                       DiagnosticSink sink, void* context) {
  Checker checker(in, lexicon, options, sink, context);
  in.observeChunks(watchChunk, &checker);
  Token token;
  loadLexicon(in, token, lexicon, checker);
  in.observeChunks(nullptr, nullptr);
  CheckReport& report = checker.report;
  for (std::size_t kind = 0; kind < kRuleCount; ++kind) {
    const Tally& tally = checker.tallies[kind];
    if (tally.omitted > 0) {
      const auto rule = static_cast<Rule>(kind);
      report.omissions.push_back({rule, severityOf(rule), tally.omitted, tally.lastShown});
    }
  }
  std::sort(report.omissions.begin(), report.omissions.end(),
            [](const Omission& a, const Omission& b) {
              return a.lastShown.line != b.lastShown.line ? a.lastShown.line < b.lastShown.line
                                                          : a.lastShown.column < b.lastShown.column;
            });
  return report;
}

namespace {

std::string listLine(WordCategory category, const ListReport& list) {
  std::string line = std::string(categoryName(category)) + ": " + std::to_string(list.count) +
                     (list.count == 1 ? " word" : " words");
  if (!list.started) return line + ", no list";
  if (list.count > 0 && list.wordsRead < static_cast<std::uint64_t>(list.count)) {
    line += ", " + (list.wordsRead == 0 ? std::string("none") : std::to_string(list.wordsRead)) +
            " in the input";
  }
  if (list.wordsRead == 0) return line + ", line " + std::to_string(list.tag.line);
  if (list.firstWordLine == list.lastWordLine) {
    return line + ", line " + std::to_string(list.firstWordLine);
  }
  return line + ", lines " + std::to_string(list.firstWordLine) + "-" +
         std::to_string(list.lastWordLine);
}

// What the lists mean for output.txt.
void addTextLines(const CheckReport& report, std::vector<std::string>& lines) {
  const bool noNouns = report[WordCategory::Noun].count <= 0;
  const bool noVerbs = report[WordCategory::Verb].count <= 0;
  if (noNouns || noVerbs) {
    lines.push_back(std::string(noNouns && noVerbs ? "no nouns and no verbs"
                                : noNouns          ? "no nouns"
                                                   : "no verbs") +
                    ": output.txt will stay empty");
    return;
  }
  lines.push_back("output.txt: " + std::to_string(kPassCount) + " clauses");
  for (WordCategory category : kAllCategories) {
    const ListReport& list = report[category];
    const std::string name(categoryName(category));
    if (!isUsedByText(category)) {
      if (list.count > 0) lines.push_back(name + ": in the report only; the text never uses them");
    } else if (list.count <= 0) {
      lines.push_back("no " + name + ": " + std::string(withoutWords(category)));
    } else {
      // A draw is at most 32767: words from there on are never drawn.
      const auto drawn =
          std::min<std::uint64_t>(static_cast<std::uint64_t>(list.count), kIndexedWords);
      // Words the input never supplied, and words that start with a NUL.
      const std::uint64_t empty = drawn - std::min(list.wordsRead, drawn) + list.emptyDrawn;
      if (empty > 0) {
        lines.push_back(name + ": " + std::to_string(empty) + " of the " + std::to_string(drawn) +
                        " words the text draws from are empty");
      }
      if (static_cast<std::uint64_t>(list.count) > kIndexedWords) {
        lines.push_back(name + ": the text draws from the first " + std::to_string(kIndexedWords) +
                        " words only");
      }
    }
  }
}

}  // namespace

int exitStatus(const CheckReport& report) {
  if (report.end == LoadEnd::ReadError) return 2;
  return report.warnings > 0 ? 1 : 0;
}

std::string countLine(const CheckReport& report) {
  const std::uint64_t notes = report.notes - report.attachedNotes;
  std::string line;
  if (report.warnings > 0) line = plural(report.warnings, "warning", "warnings");
  if (notes > 0) line += (line.empty() ? "" : " and ") + plural(notes, "note", "notes");
  return line;
}

std::vector<std::string> summaryLines(const CheckReport& report) {
  std::vector<std::string> lines;
  for (WordCategory category : kAllCategories)
    lines.push_back(listLine(category, report[category]));
  addTextLines(report, lines);
  return lines;
}

}  // namespace babble
