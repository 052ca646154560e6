#include "check/check.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

#include "generator/generator.h"

namespace babble {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// How many edits a token may be from a tag and still be taken for it.
constexpr std::size_t kNearMiss = 2;

// The longest token compared with the tags for a near miss; kept tokens are
// longer than any tag plus kNearMiss.
constexpr std::size_t kLongestNearMiss = 13 + kNearMiss;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string plural(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A token as a message shows it: quoted, control bytes escaped, and cut
// after its kept bytes. Bytes from 128 up pass unchanged: they are likely
// the user's own letters.
std::string quoted(std::string_view text, bool more = false) {
  std::string shown = "'";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown + (more ? "...'" : "'");
}

// The written text of a token, as far as it was kept.
std::string_view writtenKept(const Token& token) {
  return token.keptText().substr(0, static_cast<std::size_t>(token.written));
}
bool writtenBeyondKept(const Token& token) { return token.written > token.keptSize; }
std::string quoted(const Token& token) {
  return quoted(writtenKept(token), writtenBeyondKept(token));
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours, on texts of at most kLongestNearMiss bytes.
std::size_t editDistance(std::string_view a, std::string_view b) {
  constexpr std::size_t kRow = kLongestNearMiss + 1;
  std::size_t rows[3][kRow];  // the rows for a's length i - 2, i - 1 and i
  for (std::size_t j = 0; j <= b.size(); ++j) rows[1][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t* const before = rows[(i + 2) % 3];
    std::size_t* const last = rows[i % 3];
    std::size_t* const row = rows[(i + 1) % 3];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
  }
  return rows[(a.size() + 1) % 3][b.size()];
}

// `text` folded to lower case, with what trails its last ASCII letter split
// off: "<Nouns:" is "<nouns" and ":".
struct Stem {
  std::string folded;
  std::string_view trail;
};

Stem stemOf(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && !isAsciiLetter(text[end - 1])) --end;
  Stem stem{std::string(text.substr(0, end)), text.substr(end)};
  for (char& c : stem.folded) c = foldAscii(c);
  return stem;
}

// The tag a token that starts with '<' most likely meant, written out as the
// user should write it; empty when no tag is near.
std::string likelyTag(std::string_view text) {
  if (text.size() > kLongestNearMiss) return "";
  const Stem stem = stemOf(text);
  std::optional<WordCategory> best;
  std::size_t bestDistance = kNearMiss + 1;
  for (WordCategory category : kAllCategories) {
    const std::size_t distance = editDistance(stem.folded, categoryTable(category).tag);
    if (distance < bestDistance) {
      best = category;
      bestDistance = distance;
    }
  }
  if (!best) return "";
  std::string tag(categoryTable(*best).tag);
  // "<nouns3>": the count belongs in a token of its own.
  if (!stem.trail.empty() && isDigit(stem.trail[0])) {
    tag += ' ';
    tag += stem.trail;
  }
  return tag;
}

// The tag a word such as "nouns" or "Verbs:" is, once given its '<'.
std::optional<WordCategory> tagWithoutBracket(std::string_view text) {
  if (text.empty() || text.size() > kLongestNearMiss) return std::nullopt;
  // Most tokens outside lists are words that fail here, at little cost.
  const auto startsTagWord = [first = foldAscii(text[0])](WordCategory category) {
    return categoryTable(category).tag[1] == first;
  };
  if (std::none_of(kAllCategories.begin(), kAllCategories.end(), startsTagWord)) {
    return std::nullopt;
  }
  const Stem stem = stemOf(text);
  for (WordCategory category : kAllCategories) {
    if (stem.folded == categoryTable(category).tag.substr(1)) return category;
  }
  return std::nullopt;
}

bool isUsedByText(WordCategory category) { return category != WordCategory::Preposition; }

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

std::size_t indexOf(WordCategory category) { return static_cast<std::size_t>(category); }

// A byte of the input and where it stands.
struct Place {
  std::uint64_t offset = 0;
  Position position;
};

// The loader's observer: turns what babble's reader takes into findings.
struct Checker {
  static constexpr bool kSeesEveryToken = true;  // the ignored tokens are findings too

  Checker(TextInput& input, Lexicon& loaded, std::uint64_t inputSize, DiagnosticSink findings,
          void* findingsContext)
      : in(input), lexicon(loaded), size(inputSize), sink(findings), context(findingsContext) {}

  TextInput& in;
  Lexicon& lexicon;
  std::uint64_t size;
  DiagnosticSink sink;
  void* context;

  LineTracker lines;
  CheckReport report;
  std::array<std::string, kCategoryCount> tagTexts;  // each kept list's tag as written
  std::array<Place, kCategoryCount> tagPlaces;       // and where it stands
  Place tagAt;                                       // the tag whose list is being read
  Place countAt;                                     // and its count
  std::array<bool, kCategoryCount> countWarned{};    // a kept list's count had a warning
  bool anyList = false;
  bool cutShortTold = false;  // the list being read was found cut short

  std::uint64_t outside = 0;  // tokens outside lists with no finding of their own
  Place firstOutside;
  std::string firstOutsideText;

  Place at(std::uint64_t offset) { return {offset, positionAt(lines, offset)}; }
  // Where the input ends: the byte that ended it, or its last byte when that
  // is a line feed, since no line follows it.
  Place atEnd() {
    const std::uint64_t end = in.offset();
    return at(end > 0 && !in.stoppedAtEndByte() && in.previous() == '\n' ? end - 1 : end);
  }

  void emit(Diagnostic diagnostic) {
    ++(diagnostic.severity == Severity::Warning ? report.warnings : report.notes);
    sink(context, diagnostic);
  }
  void warn(const Place& place, std::string message) {
    emit({Severity::Warning, false, false, place.offset, place.position, std::move(message)});
  }
  void note(const Place& place, std::string message) {
    emit({Severity::Note, false, false, place.offset, place.position, std::move(message)});
  }
  // A note that belongs to the finding just told.
  void attachNote(const Place& place, std::string message) {
    emit({Severity::Note, false, true, place.offset, place.position, std::move(message)});
  }
  void warnOfFile(std::string message) {
    emit({Severity::Warning, true, false, 0, {}, std::move(message)});
  }

  void tagRead(WordCategory category, const Token& tag);
  void listStarted(WordCategory category, const Token& tag, const Token& countToken,
                   const CountParser& count);
  void wordRead(WordCategory category, std::int32_t index, const Token& token, bool stored);
  void listCutShort(WordCategory category, std::int32_t wordsRead);
  void ignored(const Token& token);
  void loadEnded(LoadEnd why, const Token& lastToken);

  bool checkCount(WordCategory category, const Token& countToken, const CountParser& count);
  void cutShort(WordCategory category);
  void checkEmptyLists();
};

void Checker::tagRead(WordCategory category, const Token& tag) {
  tagAt = at(tag.start);
  const std::size_t i = indexOf(category);
  const std::string text(writtenKept(tag));
  if (report.lists[i].started) {
    warn(tagAt, quoted(text) + " comes again: this list replaces the earlier one");
    attachNote(tagPlaces[i], "the earlier " + quoted(tagTexts[i]) + " list is here");
  }
  tagTexts[i] = text;
  tagPlaces[i] = tagAt;
}

void Checker::listStarted(WordCategory category, const Token&, const Token& countToken,
                          const CountParser& count) {
  ListReport& list = report.lists[indexOf(category)];
  list = ListReport{};
  list.started = true;
  list.count = count.count();
  list.tag = tagAt.position;
  anyList = true;
  cutShortTold = false;
  countWarned[indexOf(category)] = true;
  if (countToken.size == 0) {
    warn(tagAt, quoted(tagTexts[indexOf(category)]) +
                    " ends the input without a count: its list is replaced by an empty one");
    return;
  }
  countAt = at(countToken.start);
  countWarned[indexOf(category)] = checkCount(category, countToken, count);
  if (isUsedByText(category) && list.count > static_cast<std::int32_t>(kIndexedWords)) {
    warn(countAt, quoted(tagTexts[indexOf(category)]) + " counts " + std::to_string(list.count) +
                      " words, but the text only ever uses the first " +
                      std::to_string(kIndexedWords));
  }
}

// Warns of a count that reads otherwise than it looks; true if it did.
bool Checker::checkCount(WordCategory category, const Token& countToken, const CountParser& count) {
  const std::string tag = quoted(tagTexts[indexOf(category)]);
  const std::string token = quoted(countToken);
  const std::int32_t value = count.count();
  const std::string empty = value <= 0 ? ": the list is empty" : "";
  if (findTag(countToken)) {
    warn(countAt, token + " is taken as the count of " + tag +
                      " and reads as 0, so it starts no list of its own");
  } else if (!count.digits) {
    warn(countAt, "the count " + token + " of " + tag +
                      " does not start with a number: it reads as 0 and the list is empty");
  } else if (count.beyondRange()) {
    warn(countAt, "the count " + token + " of " + tag + " is out of range and reads as " +
                      std::to_string(value) + empty);
  } else if (count.value > (count.negative ? 2147483648u : 2147483647u)) {
    warn(countAt, "the count " + token + " of " + tag + " is out of range and wraps around to " +
                      std::to_string(value) + empty);
  } else if (value < 0) {
    warn(countAt, "the count " + token + " of " + tag + " is negative: the list is empty");
  } else if (count.trailing > 1 || (count.trailing == 1 && count.firstTrailing != '>')) {
    // A '>' after the count is customary: "<nouns 3>".
    warn(countAt, "the count " + token + " of " + tag + " reads as " + std::to_string(value) +
                      ": the text after its digits is ignored");
  } else {
    return false;
  }
  return true;
}

void Checker::wordRead(WordCategory category, std::int32_t index, const Token& token, bool stored) {
  const Place place = at(token.start);
  const Position position = place.position;
  if (!stored) {
    warn(place, "memory ran out for this word: loading ends here");
    return;
  }
  // The read that meets the end of the input gives an empty word: it is
  // stored, but the input never supplied it. The list may seem full to the
  // reader, which then has nothing to tell of its end.
  if (token.size == 0) {
    cutShort(category);
    return;
  }
  ListReport& list = report.lists[indexOf(category)];
  if (list.wordsRead++ == 0) list.firstWordLine = position.line;
  list.lastWordLine = position.line;
  const std::string tag = quoted(tagTexts[indexOf(category)]);
  const std::string_view word = lastWord(lexicon[category]);
  const std::string number = std::to_string(static_cast<std::int64_t>(index) + 1);
  if (findTag(word)) {
    warn(place, quoted(word) + " is word " + number + " of " + tag +
                    ", so it is taken as a word, not a tag; is the count " +
                    std::to_string(list.count) + " too large?");
  }
  if (token.hasNul()) {
    warn(at(token.start + token.written), "a NUL byte in word " + number + " of " + tag +
                                              ": only " + quoted(word) +
                                              " is written, never the rest");
  }
}

void Checker::listCutShort(WordCategory category, std::int32_t) {
  if (!cutShortTold) cutShort(category);
}

void Checker::cutShort(WordCategory category) {
  cutShortTold = true;
  const ListReport& list = report[category];
  const auto count = static_cast<std::uint64_t>(list.count);
  const std::uint64_t missing = count - list.wordsRead;
  warn(countAt, quoted(tagTexts[indexOf(category)]) + " counts " + plural(count, "word", "words") +
                    " but the input ends " +
                    (list.wordsRead == 0 ? std::string("before the first")
                                         : "after " + std::to_string(list.wordsRead)) +
                    ": " + std::to_string(missing) + (missing == 1 ? " is" : " are") +
                    " missing, and the report will print " +
                    plural(missing, "empty line", "empty lines"));
  attachNote(atEnd(), "the input ends here");
}

void Checker::ignored(const Token& token) {
  const std::string_view text = writtenKept(token);
  const bool more = writtenBeyondKept(token);
  if (token.start == 0 && text.starts_with(kByteOrderMark) &&
      findTag(text.substr(kByteOrderMark.size()))) {
    warn(at(0), "a byte-order mark starts the file, so " +
                    quoted(text.substr(kByteOrderMark.size())) +
                    " is not read as a tag; save the file without one");
  } else if (text.starts_with('<')) {
    std::string message = quoted(text, more) + " is not a tag, so this token is ignored";
    if (text.starts_with("</")) {
      message += "; a list has no closing tag, it ends after its count of words";
    } else if (const std::string tag = likelyTag(text); !tag.empty()) {
      message += "; did you mean " + quoted(tag) + "?";
    }
    warn(at(token.start), message);
  } else if (const auto category = tagWithoutBracket(text); category && !more) {
    note(at(token.start), quoted(text) + " is not a tag, so this token is ignored; did you mean " +
                              quoted(categoryTable(*category).tag) + "?");
  } else if (outside++ == 0) {
    firstOutside = at(token.start);
    firstOutsideText = quoted(text, more);
  }
}

void Checker::loadEnded(LoadEnd why, const Token& lastToken) {
  report.end = why;
  if (why == LoadEnd::ReadError) {
    report.errorNumber = in.errorNumber();
    return;
  }
  if (lastToken.size > 0) {
    if (const auto category = findTag(lastToken)) {
      warn(at(lastToken.start),
           quoted(lastToken) + " is the last token and nothing follows it, so it is not read " +
               "as a tag" + (report[*category].started ? ": the list before it stays" : ""));
    } else {
      ignored(lastToken);  // never compared, and ignored all the same
    }
  }
  // Only where the data ended: memory running out ends loading earlier.
  if (why == LoadEnd::EndOfData && in.stoppedAtEndByte() &&
      (size == kUnknownSize || in.offset() + 1 < size)) {
    warn(at(in.offset()),
         "a byte of code 26 ends the input here: " +
             (size == kUnknownSize ? std::string("nothing after it is read")
                                   : "the " + plural(size - in.offset() - 1, "byte", "bytes") +
                                         " after it are never read"));
  }
  if (outside > 0) {
    note(firstOutside,
         firstOutsideText + (outside == 1
                                 ? std::string(" is outside any list and ignored")
                                 : " and " + plural(outside - 1, "more token", "more tokens") +
                                       " outside any list are ignored"));
  }
  if (!anyList) {
    warnOfFile("nothing to load: the input holds no list, so output.txt will stay empty");
    return;
  }
  checkEmptyLists();
}

void Checker::checkEmptyLists() {
  for (WordCategory category : kAllCategories) {
    const ListReport& list = report[category];
    if (!isUsedByText(category) || list.count > 0) continue;
    const std::string tag = quoted(categoryTable(category).tag);
    const bool needed = category == WordCategory::Noun || category == WordCategory::Verb;
    // A count already warned of has said the list is empty; without nouns or
    // verbs there is no text at all, which bears saying again.
    if (list.started && (needed || !countWarned[indexOf(category)])) {
      warn(tagPlaces[indexOf(category)],
           "the " + tag + " list is empty: " + std::string(withoutWords(category)));
    } else if (needed) {
      warnOfFile("no " + tag + " list: " + std::string(withoutWords(category)));
    }
  }
}

}  // namespace

std::string_view categoryName(WordCategory category) {
  return categoryTable(category).tag.substr(1);
}

CheckReport checkInput(TextInput& in, Lexicon& lexicon, std::uint64_t size, DiagnosticSink sink,
                       void* context) {
  Checker checker(in, lexicon, size, sink, context);
  in.observeChunks(trackChunk, &checker.lines);
  Token token;
  loadLexicon(in, token, lexicon, checker);
  in.observeChunks(nullptr, nullptr);
  return checker.report;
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
      if (list.wordsRead < drawn) {
        lines.push_back(name + ": " + std::to_string(drawn - list.wordsRead) + " of the " +
                        std::to_string(drawn) + " words the text draws from are empty");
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

std::vector<std::string> summaryLines(const CheckReport& report) {
  std::vector<std::string> lines;
  for (WordCategory category : kAllCategories)
    lines.push_back(listLine(category, report[category]));
  addTextLines(report, lines);
  return lines;
}

}  // namespace babble
