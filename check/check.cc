#include "check/check.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "check/checker.h"
#include "check/encoding.h"
#include "check/token_text.h"
#include "check/utf8.h"
#include "generator/generator.h"

namespace babble::checker {
namespace {

// A word as a message quotes it: its first kTokenKept bytes.
std::string quotedWord(std::string_view word) {
  return quoted(word.substr(0, std::min(word.size(), kTokenKept)), word.size() > kTokenKept);
}

// What an empty list means, after a finding that made it so.
std::string emptied(WordCategory category) {
  return isNeeded(category) ? ": the list is empty, so output.txt will stay empty"
                            : ": the list is empty";
}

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

}  // namespace

// A token is read: the removals of the tokens before it can be settled.
void Checker::nextToken(const Token& token) {
  const std::uint64_t line = positionAt(lines, token.start).line;
  if (!pendingRemovals.empty()) settleRemovals(token.start, line);
  beforeEnd = currentEnd;
  beforeLine = currentLine;
  currentEnd = token.start + token.size;
  currentLine = line;
}

// A token taken out goes with the space after it, when the next token
// stands on its line (at `nextStart`), or else with the space before it.
void Checker::settleRemovals(std::optional<std::uint64_t> nextStart, std::uint64_t nextLine) {
  for (const PendingRemoval& pending : pendingRemovals) {
    for (Replacement& r : pending.fix->replacements) {
      if (r.offset != pending.offset || !r.text.empty()) continue;
      if (nextStart && pending.line == nextLine) {
        r.length = *nextStart - r.offset;
      } else if (pending.before) {
        // Unless the token before is taken out with the space after it.
        const std::uint64_t start = r.offset;
        const bool taken = std::any_of(
            pending.fix->replacements.begin(), pending.fix->replacements.end(),
            [&](const Replacement& other) {
              return other.offset < start && other.offset + other.length > *pending.before;
            });
        if (!taken) {
          r.length += start - *pending.before;
          r.offset = *pending.before;
        }
      }
      break;
    }
  }
  pendingRemovals.clear();
}

void Checker::removeToken(WordFault& fault, const Token& token) {
  if (fault.fix.replacements.size() >= kMostReplacements) return;
  addReplacement(fault.fix, {token.start, token.size, ""});
  const std::uint64_t line = positionAt(lines, token.start).line;
  std::optional<std::uint64_t> before;
  if (beforeLine == line && beforeEnd > 0) before = beforeEnd;
  pendingRemovals.push_back({&fault.fix, token.start, line, before});
}

void Checker::tagRead(WordCategory category, const Token& tag) {
  nextToken(tag);
  endList();
  endOpener();
  list = OpenList{};
  list.open = true;
  list.category = category;
  list.tag = atToken(tag);
  list.tagText = std::string(writtenKept(tag));
  const std::size_t i = indexOf(category);
  if (report.lists[i].started) {
    list.again = true;
    list.earlier = tagPlaces[i];
    list.earlierText = tagTexts[i];
  }
  tagTexts[i] = list.tagText;
  tagPlaces[i] = list.tag;
  if (firstToken) sniffStart(tag);
}

void Checker::listStarted(WordCategory category, const Token&, const Token& countToken,
                          const CountParser& count) {
  if (countToken.size > 0) nextToken(countToken);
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
  if (count.digits && count.trailing > 1 && count.firstTrailing == '>') {
    const std::string_view written = writtenKept(countToken);
    const std::size_t bracket = written.find('>');  // the sign and digits hold none
    list.ateWord = bracket != std::string_view::npos && bracket + 1 < written.size() &&
                   written[bracket + 1] != '>';
  }
  list.count = atToken(countToken);
  list.previousLine = list.count.position.line;
  list.lastWordLine = list.count.position.line;
  if (countToken.size == 0) {
    list.extentClosed = true;  // the input ends here
  } else if (list.countFault == CountFault::Tag) {
    list.extentClosed = true;  // the tag's own words follow
    if (const auto swallowedTag = findTag(countToken)) toldNoList[indexOf(*swallowedTag)] = true;
  }
  if (countToken.size == 0 || kept.count <= 0) wordsDone();
}

void Checker::wordsDone() {
  list.wordsDone = true;
  list.strayLine = list.lastWordLine;
}

void Checker::noteFault(WordFault& fault, const Place& place, std::int32_t index,
                        std::string_view word, std::string detail) {
  // A word with two such faults is one word that has it.
  if (fault.lastWord == currentEnd) return;
  fault.lastWord = currentEnd;
  if (fault.words++ > 0) return;
  fault.first = place;
  fault.index = index;
  fault.word = quotedWord(word);
  fault.detail = std::move(detail);
}

void Checker::wordRead(WordCategory category, std::int32_t index, const Token& token, bool stored) {
  if (token.size > 0) nextToken(token);
  const Place place = atToken(token);
  if (!stored) {
    list.extentClosed = true;  // loading ends here, not the input
    endList();
    tell(Rule::OutOfMemory, place,
         [] { return "memory ran out for this word: loading ends here"; });
    return;
  }
  ListReport& kept = report.lists[indexOf(category)];
  // The read that meets the end of the input gives an empty word: it is
  // stored, but the input never supplied it.
  if (token.size == 0) {
    list.cutShort = true;
    list.extentClosed = true;
  } else {
    if (kept.wordsRead++ == 0) kept.firstWordLine = place.position.line;
    kept.lastWordLine = place.position.line;
    list.lastWordLine = place.position.line;
    const bool firstOnLine = place.position.line != list.previousLine;
    if (!firstOnLine) list.wordsOnOwnLines = false;
    list.previousLine = place.position.line;
    const std::string_view word = lastWord(lexicon[category]);
    if (word.empty() && static_cast<std::size_t>(index) < kIndexedWords) ++kept.emptyDrawn;
    if (firstToken) sniffStart(token);
    // A line that starts with '#' or '//' among the words was meant as a
    // comment; babble takes its words as words.
    const bool commentStarts = list.tagAsWord.words == 0 && firstOnLine &&
                               (word.starts_with('#') || word.starts_with("//"));
    if (commentStarts ||
        (list.wordCommentLine != 0 && place.position.line == list.wordCommentLine)) {
      if (commentStarts) {
        list.wordCommentLine = place.position.line;
        noteFault(list.comment, place, index, word);
      }
      --list.comment.wordsAdded;
      removeToken(list.comment, token);
    } else if (list.tagAsWord.words == 0) {
      // After a tag among its words, the list's words are those of the
      // tag's own list: they say nothing of this one.
      if (const std::optional<WordCategory> tag = findTag(word)) {
        noteFault(list.tagAsWord, place, index, word);
        list.beforeTag = index;
        list.swallowedCategory = *tag;
        list.swallowedTags.set(indexOf(*tag));
        list.extentClosed = true;  // what follows is the tag's own list
        Swallowed& taken = swallowed[indexOf(*tag)];
        if (!taken.swallowed) taken = {true, place, quoted(list.tagText)};
      } else if (!lineNumber(index, token, word, firstOnLine)) {
        analyseWord(index, token, word);
      }
    } else if (const std::optional<WordCategory> tag = findTag(word)) {
      ++list.tagAsWord.words;
      list.swallowedTags.set(indexOf(*tag));
      Swallowed& taken = swallowed[indexOf(*tag)];
      if (!taken.swallowed) taken = {true, place, quoted(list.tagText)};
    }
    if (!utf8Valid(word)) ++legacyWords;
  }
  if (index + 1 == kept.count) wordsDone();
}

void Checker::listCutShort(WordCategory, std::int32_t) {
  list.cutShort = true;
  list.extentClosed = true;
  wordsDone();
}

// What is wrong with a word: each kind of fault is noted, with what mends
// it, for the finding that tells of the list.

void Checker::analyseWord(std::int32_t index, const Token& token, std::string_view word) {
  const Place place = atToken(token);
  if (isCapitals(word)) list.capitalWords = true;
  // Places are asked for in file order: what stands before the NUL first.
  noteHidden(index, token, word);
  if (token.hasNul()) noteFault(list.nul, at(token.start + token.written), index, word);
  if (index == 0 && list.countFault == CountFault::None && list.parser.trailing == 0) {
    // "<nouns 3 > dog", "<nouns 3 >dog", "<nouns 3 words> dog": the '>'
    // was meant for the count.
    const std::uint64_t countEnd = list.countToken.start + list.countToken.size;
    const std::string count = std::string(writtenKept(list.countToken));
    if (word.starts_with('>') && (word.size() == 1 || word[1] != '>')) {
      noteFault(list.detachedBracket, place, index, word,
                list.tagText + " " + count + ">" +
                    (word.size() > 1 ? " " + std::string(word.substr(1)) : ""));
      addReplacement(list.detachedBracket.fix, {countEnd, token.start - countEnd, ""});
      if (word.size() > 1) {
        addReplacement(list.detachedBracket.fix, {token.start + 1, 0, " "});
      } else {
        list.detached = true;
      }
      return;
    }
    if (word.size() > 1 && word.back() == '>' && word.find('>') == word.size() - 1 &&
        std::all_of(word.begin(), word.end() - 1,
                    [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })) {
      noteFault(list.detachedBracket, place, index, word, list.tagText + " " + count + ">");
      addReplacement(list.detachedBracket.fix,
                     {countEnd, token.start + word.size() - 1 - countEnd, ""});
      list.detached = true;
      return;
    }
  }
  if (isLoneSymbol(word)) {
    if (word != "|" && !(word.starts_with('|') && word.ends_with('|'))) list.pipesOnly = false;
    noteFault(list.symbol, place, index, word);
    removeToken(list.symbol, token);
    --list.symbol.wordsAdded;
    return;
  }
  if (isItemNumber(word)) {
    noteFault(list.numbers, place, index, word);
    removeToken(list.numbers, token);
    --list.numbers.wordsAdded;
    return;
  }
  if (index == 0 &&
      (word.starts_with("[\"") || word.starts_with("{\"") || word.starts_with("['"))) {
    list.json = true;
  }
  noteMarks(index, token, word);
}

// Characters that show otherwise than they are: spaces that are none,
// characters that show as nothing, control characters.
void Checker::noteHidden(std::int32_t index, const Token& token, std::string_view word) {
  const std::vector<Span> escapes = terminalEscapes(word);
  for (const Span& escape : escapes) {
    noteFault(list.control, at(token.start + escape.at, escape.size), index, word,
              "terminal colour codes");
    if (list.control.fix.replacements.size() < kMostReplacements) {
      addReplacement(list.control.fix, {token.start + escape.at, escape.size, ""});
    }
  }
  // What shows of the word lies between the colour codes at its ends.
  std::size_t shownStart = 0, shownEnd = word.size();
  for (const Span& escape : escapes) {
    if (escape.at == shownStart) shownStart = escape.at + escape.size;
  }
  for (auto escape = escapes.rbegin(); escape != escapes.rend(); ++escape) {
    if (escape->at + escape->size == shownEnd) shownEnd = escape->at;
  }
  bool innerRun = false;  // the last character was a space inside the word
  for (const Invisible& c : hiddenCharacters(word)) {
    const std::uint64_t offset = token.start + c.at;
    const bool inEscape = std::any_of(escapes.begin(), escapes.end(), [&](const Span& escape) {
      return c.at >= escape.at && c.at < escape.at + escape.size;
    });
    if (inEscape) continue;
    WordFault* fault = nullptr;
    std::string text;  // what takes its place
    switch (c.kind) {
      case CharacterKind::Space: {
        fault = &list.space;
        // At an edge of the word it parts nothing: it goes. Inside, it
        // parts two words, as a space would.
        const bool edge = c.at <= shownStart || c.at + c.size >= shownEnd;
        if (!edge) {
          text = " ";
          if (!innerRun) ++list.innerSpaces;
        }
        innerRun = !edge;
        break;
      }
      case CharacterKind::ByteOrderMark:
        fault = &list.mark;
        innerRun = false;
        break;
      case CharacterKind::Invisible:
      case CharacterKind::Joiner:
        fault = &list.invisible;
        // Joiners are letters of some scripts, and of emoji.
        if (c.kind == CharacterKind::Joiner) list.invisible.unsafe = true;
        innerRun = false;
        break;
      case CharacterKind::Control:
        fault = &list.control;
        list.control.unsafe = true;
        innerRun = false;
        break;
      default:
        continue;
    }
    noteFault(*fault, at(offset, c.size), index, word, invisibleName(c.code));
    if (fault->fix.replacements.size() < kMostReplacements) {
      addReplacement(fault->fix, {offset, c.size, text});
    }
  }
}

// Marks stuck to a word, separators that join words, closing tags, HTML
// entities.
void Checker::noteMarks(std::int32_t index, const Token& token, std::string_view word) {
  const Place place = atToken(token);
  const std::vector<Entity> entities = htmlEntities(word);
  for (const Entity& entity : entities) {
    noteFault(list.entity, place, index, word, std::string(word.substr(entity.at, entity.size)));
    if (list.entity.fix.replacements.size() < kMostReplacements) {
      addReplacement(list.entity.fix, {token.start + entity.at, entity.size, entity.text});
    }
  }
  std::string_view rest = word;
  if (const std::optional<MarkupTag> closing = closingMarkupTag(word); closing && closing->at > 0) {
    noteFault(list.closing, place, index, word);
    addReplacement(list.closing.fix, {token.start + closing->at, closing->size, ""});
    rest = word.substr(0, closing->at);
  }
  if (std::optional<Joined> joined = joinedWords(rest)) {
    // The ';' of an entity joins nothing.
    std::erase_if(joined->at, [&](std::size_t at) {
      return std::any_of(entities.begin(), entities.end(), [&](const Entity& entity) {
        return at >= entity.at && at < entity.at + entity.size;
      });
    });
    if (!joined->at.empty()) {
      const bool first = list.joined.words == 0;
      noteFault(list.joined, place, index, word, std::string(1, word[joined->at.front()]));
      const auto added = static_cast<std::int64_t>(joined->at.size());
      list.joined.wordsAdded += added;
      if (first) list.joined.firstAdded = added;
      for (std::size_t at : joined->at) {
        if (list.joined.fix.replacements.size() < kMostReplacements) {
          addReplacement(list.joined.fix, {token.start + at, 1, " "});
        }
      }
    }
  }
  MarkRuns runs = stuckMarks(rest);
  // The ';' of an entity at the end, and its '&' at the start, are the
  // entity's own.
  if (!entities.empty() && entities.back().at + entities.back().size == rest.size()) {
    runs.trailing = 0;
  }
  if (!entities.empty() && entities.front().at == 0) runs.leading = 0;
  if (!runs.any()) return;
  const std::string_view shown =
      runs.leading > 0 ? rest.substr(0, runs.leading) : rest.substr(rest.size() - runs.trailing);
  noteFault(list.stuck, place, index, word, std::string(shown));
  if (list.stuck.fix.replacements.size() >= kMostReplacements) return;
  if (runs.leading > 0) addReplacement(list.stuck.fix, {token.start, runs.leading, ""});
  if (runs.trailing > 0) {
    addReplacement(list.stuck.fix, {token.start + rest.size() - runs.trailing, runs.trailing, ""});
  }
}

// A token after the words of a list, before the next tag: most likely a
// word the count left out.
void Checker::stray(const Token& token) {
  // Most tokens after a list are passed here, by the million in a file of
  // junk: their place is found only when it is kept.
  const std::uint64_t line = currentLine;  // nextToken has placed the token
  if (isComment(token) || line == list.commentLine) {
    list.commentLine = line;
    tellOutside(token);
    return;
  }
  // A token that starts with a NUL would be an empty word: NUL bytes that
  // pad a file are no word left out.
  if (token.written == 0) {
    tellOutside(token);
    return;
  }
  // The rest of a comment line that starts among the words goes with it.
  if (list.wordCommentLine != 0 && line == list.wordCommentLine) {
    removeToken(list.comment, token);
    --list.comment.wordsAdded;
    ++list.commentStrays;
    return;
  }
  const bool firstOnLine = line != list.strayLine && line != list.lastWordLine;
  if (list.strays == 0) {
    list.firstStray = atToken(token);
    list.firstStrayText = quotedKept(token);
    list.firstStrayNumber = numberOf(writtenKept(token), token.written == token.size);
  }
  if (list.strays < kOutsideNamed) {
    list.strayNames[static_cast<std::size_t>(list.strays)] = {atToken(token), quotedKept(token)};
  }
  if (line != list.lastWordLine) list.straysOnWordsLine = false;
  if (line == list.strayLine) list.straysOneToALine = false;
  list.strayLine = line;
  ++list.strays;
  // Sentences end in their marks: these are notes, not words. So is a
  // marker in capitals after words that have none ("EOF").
  const std::string_view kept = writtenKept(token);
  const char first = kept[0];  // a token written holds a byte
  const bool letterFirst = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
  if (first >= 'A' && first <= 'Z' && !list.capitalWords && !list.straysLookLikeText &&
      isCapitals(kept)) {
    list.straysLookLikeText = true;
  }
  if ((kept.back() == '.' || kept.back() == '!' || kept.back() == '?') &&
      (letterFirst || (!isLoneSymbol(kept) && !isItemNumber(kept)))) {
    list.straysLookLikeText = true;
  }
  // Bullets and numbers among them are marks, not words, as in the list; a
  // token that starts with a letter is neither.
  if (letterFirst) {
    if (line == list.lineNumberLine) ++list.besideLineNumbers;
  } else if (token.size <= kTokenKept && token.written == token.size) {
    if (lineNumber(-1, token, kept, firstOnLine)) {
      // taken out with the list's
    } else if (isLoneSymbol(kept)) {
      if (kept != "|") list.strayPipesOnly = false;
      noteFault(list.straySymbols, atToken(token), -1, kept);
      removeToken(list.straySymbols, token);
      --list.straySymbols.wordsAdded;
    } else if (isItemNumber(kept)) {
      noteFault(list.strayNumbers, atToken(token), -1, kept);
      removeToken(list.strayNumbers, token);
      --list.strayNumbers.wordsAdded;
    }
  }
}

// The tokens after a list are words it left out, unless they are text:
// then they are tokens outside any list, as babble takes them.
void Checker::settleStrays() {
  if (list.strays > 0 && list.straysLookLikeText) {
    for (std::uint64_t i = 0; i < list.strays && i < kOutsideNamed; ++i) {
      if (outside + i < kOutsideNamed) {
        firstOutside[static_cast<std::size_t>(outside + i)] =
            list.strayNames[static_cast<std::size_t>(i)];
      }
    }
    outside += list.strays;
    list.strays = 0;
    return;
  }
  // Their marks are told with the list's, and taken out with them.
  mergeFault(list.symbol, list.straySymbols);
  mergeFault(list.numbers, list.strayNumbers);
  if (!list.strayPipesOnly) list.pipesOnly = false;
  // Line numbers are such when most lines they start have more on them,
  // and there are two, or one that is its line's.
  if ((list.lineNumbers.words >= 2 || list.numbersAreLines) &&
      list.besideLineNumbers * 2 >= list.lineNumbers.words) {
    mergeFault(list.numbers, list.lineNumbers);
  } else {
    list.lineNumbers = WordFault{};
  }
}

// Whether `word` is a number that starts a line, one more than the last
// such: it is noted, and kept out of the words, until the list ends. A
// token after one on its line is counted.
bool Checker::lineNumber(std::int32_t index, const Token& token, std::string_view word,
                         bool firstOnLine) {
  const std::uint64_t line = currentLine;  // nextToken has placed the token
  const std::int64_t value =
      !firstOnLine || word.empty() || word[0] < '0' || word[0] > '9' || word.ends_with('>')
          ? -1
          : numberOf(word, token.written == token.size);
  if (value >= 0 && (list.lastLineNumber < 0 || value == list.lastLineNumber + 1)) {
    noteFault(list.lineNumbers, atToken(token), index, word);
    removeToken(list.lineNumbers, token);
    --list.lineNumbers.wordsAdded;
    list.lastLineNumber = value;
    list.lineNumberLine = line;
    if (static_cast<std::uint64_t>(value) != line) list.numbersAreLines = false;
    return true;
  }
  if (line == list.lineNumberLine) ++list.besideLineNumbers;
  return false;
}

// Adds the words `from` has to those of `into`, told as one fault.
void Checker::mergeFault(WordFault& into, WordFault& from) {
  if (from.words == 0) return;
  for (PendingRemoval& pending : pendingRemovals) {
    if (pending.fix == &from.fix) pending.fix = &into.fix;
  }
  if (into.words == 0) {
    into = std::move(from);
  } else {
    if (from.first.offset < into.first.offset) {
      into.first = from.first;
      into.index = from.index;
      into.word = std::move(from.word);
      into.detail = std::move(from.detail);
    }
    into.words += from.words;
    into.wordsAdded += from.wordsAdded;
    into.unsafe = into.unsafe || from.unsafe;
    for (Replacement& replacement : from.fix.replacements) {
      addReplacement(into.fix, std::move(replacement));
    }
  }
  from = WordFault{};
}

// Whether the count token, no number, ends in the '>' that closes a tag:
// it stands for the count ("<nouns {n}>"), and is no word of the list.
bool Checker::countClosesTag() const {
  const Token& token = list.countToken;
  const std::string_view written = writtenKept(token);
  return token.written == token.size && token.written <= token.keptSize && written.size() > 1 &&
         written.ends_with('>') && written.find('>') == written.size() - 1;
}

bool Checker::isComment(const Token& token) const {
  const std::string_view written = writtenKept(token);
  return written.starts_with('#') || written.starts_with("//");
}

// A count of `value`, in place of the count token's number, or put before
// the token when it holds none.
Fix Checker::countFix(std::int32_t value) const {
  Fix fix;
  const Token& token = list.countToken;
  const std::string_view written = writtenKept(token);
  const std::string digits = std::to_string(value);
  std::string description;
  const bool signFirst = !written.empty() && (written[0] == '+' || written[0] == '-');
  if (list.countFault == CountFault::NoNumber && countClosesTag() && !isNumberWord(written)) {
    // "{len(nouns)}>", 'count="27">': what stands for the count goes.
    fix.replacements.push_back({token.start, token.size, digits + ">"});
    description = "replace " + quotedWritten(token) + " with " + quoted(digits + ">");
  } else if (list.countFault == CountFault::Tag ||
             (list.countFault == CountFault::NoNumber && !isNumberWord(written) && !signFirst)) {
    // No number at all: one goes before the token, which is then a word
    // (or the tag it is).
    fix.replacements.push_back({token.start, 0, digits + " "});
    description = "put the count " + digits + " before " + quotedWritten(token);
  } else if (list.countFault == CountFault::NoNumber) {
    // A sign with no digits after it ("-x") tells nothing of the count.
    if (!isNumberWord(written) || token.written > token.keptSize) return fix;
    // A number in letters: its letters give way to digits.
    std::size_t letters = 0;
    while (letters < written.size() && ((written[letters] >= 'a' && written[letters] <= 'z') ||
                                        (written[letters] >= 'A' && written[letters] <= 'Z'))) {
      ++letters;
    }
    fix.replacements.push_back({token.start, letters, digits});
    description = "write the count " + quoted(written.substr(0, letters)) + " as " + digits;
  } else {
    // The sign and the digits, however many were read: a count of a million
    // zeros and a digit is replaced whole.
    const std::uint64_t numberBytes = token.written - list.parser.trailing;
    fix.replacements.push_back({token.start, numberBytes, digits});
    description = "make the count " + digits;
  }
  fix.description = description;
  return fix;
}

// The words of the list are all there: what follows up to the next tag is
// judged with them. Everything is told here, in file order.
void Checker::endList() {
  if (!list.open) return;
  list.open = false;
  settleStrays();
  const WordCategory category = list.category;
  const ListReport& kept = report[category];
  const std::int32_t count = kept.count;
  const bool hasCount = list.countToken.size > 0;
  const bool tagSwallowed = list.tagAsWord.words > 0;
  // The words the list plainly has, as the tokens stand: up to a tag among
  // them, or the end of the input, or the last stray token before the next
  // tag.
  std::int64_t extent = 0;
  if (list.countFault == CountFault::Tag) {
    extent = 0;
  } else if (tagSwallowed) {
    extent = list.beforeTag;
  } else if (list.cutShort) {
    extent = static_cast<std::int64_t>(kept.wordsRead);
  } else {
    extent = std::max<std::int64_t>(count, 0) + static_cast<std::int64_t>(list.strays) +
             static_cast<std::int64_t>(list.commentStrays);
    const std::string_view written = writtenKept(list.countToken);
    if (list.countFault == CountFault::NoNumber && !isNumberWord(written) && !written.empty() &&
        written[0] != '+' && written[0] != '-' && !countClosesTag()) {
      ++extent;  // the count token is the list's first word, its count missing
    }
  }
  // Certain mends: the word a count ate, the '>' taken from the words.
  const std::int64_t base = extent + (list.ateWord ? 1 : 0) - (list.detached ? 1 : 0);
  const std::int64_t splits = list.innerSpaces;
  // Guesses: words joined or split, marks alone taken out.
  const std::int64_t guessed = list.joined.wordsAdded + list.symbol.wordsAdded +
                               list.numbers.wordsAdded + list.comment.wordsAdded;
  // "<nouns = 3>", "<nouns: 3>": a mark between the tag and its count.
  const std::string_view countWritten = writtenKept(list.countToken);
  if (list.countFault == CountFault::NoNumber && (countWritten == "=" || countWritten == ":") &&
      !tagSwallowed && !list.cutShort && list.commentStrays == 0 && list.strays > 0 &&
      list.firstStrayNumber == static_cast<std::int64_t>(list.strays) - 1) {
    tellListStart(true);
    Fix fix;
    fix.replacements.push_back(
        {list.countToken.start, list.firstStray.offset - list.countToken.start, ""});
    fix.description = "take out the " + quotedWritten(list.countToken);
    tell(
        Rule::CountNotNumber, list.count,
        [&] {
          return "the count " + quotedKept(list.countToken) + " of " + quoted(list.tagText) +
                 " does not start with a number and reads as 0" + emptied(category) +
                 "; the number after it, " + list.firstStrayText + ", counts the words that follow";
        },
        &fix);
    return;
  }
  const bool spacesPart = splits > 0 && count == base + splits;
  const bool matched = count == base || spacesPart;
  const bool explained =
      !matched && guessed != 0 && (count == base + guessed || count == base + splits + guessed);
  // A count that is no plain number is mended whatever it reads as.
  const bool faultyCount =
      list.countFault != CountFault::None && list.countFault != CountFault::Trailing;
  const bool needsCount = hasCount && (faultyCount || (!matched && !explained));
  // The count once the safe fixes are made.
  const std::int32_t safeCount = needsCount ? static_cast<std::int32_t>(base) : count;
  // Spaces inside words that the count does not count apart are meant so:
  // to make them spaces is a guess.
  if (!spacesPart && splits > 0) list.space.unsafe = true;

  // Which finding carries the fix of the count: the count's own, when it
  // is no plain number; else the finding of what the count misses (a tag
  // among the words, the end of the input, words after them); else the
  // one that made the count wrong (a word the count ate, a '>' apart).
  const bool otherCarrier = tagSwallowed || list.cutShort || list.strays > 0;
  const bool countFaultCarries = needsCount && list.countFault != CountFault::None &&
                                 (list.countFault != CountFault::Trailing || !otherCarrier);
  list.detachedCarries = needsCount && !otherCarrier && list.countFault == CountFault::None;
  std::optional<Fix> countMend;
  if (needsCount && base >= 0 && base <= INT32_MAX) {
    countMend = countFix(static_cast<std::int32_t>(base));
    if (countMend->empty()) countMend.reset();
  }
  const std::string tag = quoted(list.tagText);

  tellListStart(list.strays > 0);
  tellCount(countFaultCarries && countMend ? &*countMend : nullptr);
  if (isUsedByText(category) && count > static_cast<std::int32_t>(kIndexedWords) && !needsCount) {
    tell(Rule::LongList, list.count, [&] {
      return tag + " counts " + number(static_cast<std::uint64_t>(count)) +
             " words, but the text only ever uses the first " + number(kIndexedWords);
    });
  }
  const bool mismatchTold = needsCount && !countFaultCarries;
  if (mismatchTold && list.cutShort && !tagSwallowed) {
    const auto all = static_cast<std::uint64_t>(count);
    const std::uint64_t missingWords = all - kept.wordsRead;
    std::optional<Fix> fix;
    if (kept.wordsRead > 0) fix = countMend;
    const Told told = tell(
        Rule::ListCutShort, list.count,
        [&] {
          return tag + " counts " + plural(all, "word", "words") + " but the input ends " +
                 (kept.wordsRead == 0 ? std::string("before the first")
                                      : "after " + number(kept.wordsRead)) +
                 ": " + number(missingWords) + (missingWords == 1 ? " is" : " are") +
                 " missing, and the report will print " +
                 plural(missingWords, "empty line", "empty lines");
        },
        fix ? &*fix : nullptr);
    attach(told, Rule::ListCutShort, atEnd(), "the input ends here");
  }
  // The words after the list, told among the faults of the words (a tag
  // among them too), in file order.
  const auto tellStrays = [&] {
    if (!mismatchTold || tagSwallowed || list.cutShort || list.strays == 0) return;
    std::optional<Fix> fix = countMend;
    const Told told = tell(
        Rule::WordsAfterList, list.firstStray,
        [&] {
          const std::string more =
              list.strays == 1
                  ? std::string(" follows ")
                  : " and " + plural(list.strays - 1, "more token", "more tokens") + " follow ";
          if (count == 0) {
            return list.firstStrayText + more + tag + ", whose count is 0: is the count too small?";
          }
          const auto all = static_cast<std::uint64_t>(count);
          const std::string where = list.straysOnWordsLine ? " on the same line"
                                    : list.wordsOnOwnLines ? ", one to a line"
                                                           : "";
          return list.firstStrayText + more + "the " + plural(all, "word", "words") + " of " + tag +
                 where + ": is the count " + number(all) + " too small?";
        },
        fix ? &*fix : nullptr);
    if (list.firstStray.position.line != list.count.position.line) {
      attach(told, Rule::WordsAfterList, list.count,
             tag + " counts " + number(static_cast<std::uint64_t>(std::max(count, 0))) +
                 " here; its words up to the next tag are " +
                 number(static_cast<std::uint64_t>(base)));
    }
  };
  tellWordFaults(safeCount, explained || spacesPart, base, tellStrays);
}

// What is to be said at the tag: that it comes again, that nothing follows
// it, or that its list is empty.
void Checker::tellListStart(bool strays) {
  const WordCategory category = list.category;
  const std::int32_t count = report[category].count;
  const std::string tag = quoted(list.tagText);
  // Said by the count's own finding, if it has one; without a count, below;
  // with words after it, by the finding of those.
  const bool plainlyEmpty = count == 0 && list.countFault == CountFault::None && !strays;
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

// Warns of a count that reads otherwise than it looks, with `countFix` when
// the count is to be made another.
void Checker::tellCount(const Fix* countFix) {
  const CountFault fault = list.countFault;
  if (fault == CountFault::None) return;
  const WordCategory category = list.category;
  const Token& token = list.countToken;
  const std::int32_t value = list.parser.count();
  const std::string_view written = writtenKept(token);
  // The fault's own mend: the text after the digits taken off, a space put
  // after the '>'; with the count's, when it carries that one.
  Fix fix;
  if (countFix != nullptr) fix = *countFix;
  const auto also = [&](std::string_view what) {
    fix.description = fix.description.empty() ? std::string(what)
                                              : std::string(what) + ", and " + fix.description;
  };
  if (list.ateWord) {
    const std::size_t bracket = written.find('>');
    addReplacement(fix, {token.start + bracket + 1, 0, " "});
    also("put a space after the count's '>'");
  } else if (fault == CountFault::Trailing) {
    const std::uint64_t numberEnd = token.start + token.written - list.parser.trailing;
    if (token.written <= token.keptSize) {
      // The text after the digits goes, but for a '>' that closes the tag.
      const std::uint64_t end = token.start + token.written;
      if (list.parser.firstTrailing == '>') {
        addReplacement(fix, {numberEnd + 1, end - numberEnd - 1, ""});
      } else if (written.back() == '>') {
        addReplacement(fix, {numberEnd, end - 1 - numberEnd, ""});
      } else {
        addReplacement(fix, {numberEnd, end - numberEnd, ""});
      }
      also("take off the text after the count's digits");
    }
  }
  tell(
      countRule(fault, list.ateWord), list.count,
      [&] {
        const std::string tag = quoted(list.tagText);
        const std::string shown = quotedKept(token);
        const std::string start = "the count " + shown + " of " + tag;
        const std::string empty = value <= 0 ? emptied(category) : "";
        const std::string remark = invisibleRemark(token.keptText());
        // "-4294967295>dog": the count has more than one fault.
        const std::string ate = list.ateWord && fault != CountFault::Trailing
                                    ? ", and " +
                                          quoted(written.substr(written.find('>') + 1),
                                                 token.written > token.keptSize) +
                                          " is not a word of the list: put a space after '>'"
                                    : "";
        switch (fault) {
          case CountFault::Tag:
            return shown + " is taken as the count of " + tag +
                   " and reads as 0, so it starts no list of its own";
          case CountFault::NoNumber:
            return start + " does not start with a number and reads as 0" + empty + remark +
                   (isNumberWord(written) ? "; write the number in digits"
                    : countClosesTag()    ? "; write the count in digits"
                    : !written.empty() && written[0] != '+' && written[0] != '-'
                        ? "; is the count missing?"
                        : "");
          case CountFault::Range:
            return start + " is out of range and reads as " + std::to_string(value) + empty + ate;
          case CountFault::Wraps:
            return start + " is out of range and wraps around to " + std::to_string(value) + empty +
                   ate;
          case CountFault::Negative:
            return start + " is negative" + empty + ate;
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
        if (list.tagAsWord.words > 0 && list.beforeTag + 1 == value) {
          message += ", or " + list.tagAsWord.word + " stays its word " +
                     number(static_cast<std::uint64_t>(value)) + ", not a tag";
        }
        return message + remark;
      },
      fix.empty() ? nullptr : &fix);
}

namespace {

// What the fix of a fault of the words does.
std::string describeWordFix(Rule rule, const WordFault& fault) {
  switch (rule) {
    case Rule::TagAsWord:
      return "make the count the words before the tag";
    case Rule::DetachedBracket:
      return "give the '>' back to the count";
    case Rule::LoneMark:
      return "take out the marks alone";
    case Rule::MarkdownTable:
      return "take out the '|' of the table";
    case Rule::NumberedList:
      return "take out the numbers";
    case Rule::CommentInList:
      return "take out the comment lines";
    case Rule::StuckMark:
      return "take off the marks stuck to the words";
    case Rule::Json:
      return "take off the quotes, commas and brackets of JSON";
    case Rule::JoinedWords:
      return "split the words at " + quoted(fault.detail);
    case Rule::HtmlEntity:
      return "write each HTML entity as the character it stands for";
    case Rule::ClosingTag:
      return "take out the closing tag";
    case Rule::ByteOrderMark:
      return "take out the byte-order marks";
    case Rule::InvisibleCharacter:
      return "take out the characters that show as nothing";
    case Rule::ControlCharacter:
      return fault.detail == "terminal colour codes" ? "take out the terminal colour codes"
                                                     : "take out the control characters";
    case Rule::UnicodeSpace:
      return "make each of them a space, or take it out at the end of a word";
    default:
      return "";
  }
}

}  // namespace

void Checker::tellWordFaults(std::int32_t safeCount, bool explained, std::int64_t base,
                             const std::function<void()>& tellStrays) {
  const std::string tag = quoted(list.tagText);
  const std::int32_t count = report[list.category].count;
  const auto wordOf = [&](const WordFault& fault) {
    if (fault.index < 0) return "a token after " + tag;
    return "word " + number(static_cast<std::uint64_t>(fault.index) + 1) + " of " + tag;
  };
  const auto many = [](const WordFault& fault, std::string_view what) {
    return fault.words > 1 ? "; " + number(fault.words) + " words of the list " + std::string(what)
                           : std::string();
  };
  // A fault that makes the count right, once mended, says so: the finding
  // the count would have had is its own.
  const auto countedRight = [&](const WordFault& fault) -> std::string {
    if (!explained || fault.wordsAdded == 0) return "";
    return (fault.wordsAdded > 0 ? "; split there, the list has the "
                                 : "; without them, the list has the ") +
           plural(static_cast<std::uint64_t>(count), "word", "words") + " its count says";
  };
  const bool tagSwallowed = list.tagAsWord.words > 0;
  const bool needsCount =
      list.countToken.size > 0 && (safeCount != count || (list.countFault != CountFault::None &&
                                                          list.countFault != CountFault::Trailing));
  struct WordFaultOf {
    WordFault* fault;
    Rule rule;
  };
  std::vector<WordFaultOf> faults;
  const Rule symbolRule = list.pipesOnly ? Rule::MarkdownTable : Rule::LoneMark;
  for (const WordFaultOf& told : {WordFaultOf{&list.tagAsWord, Rule::TagAsWord},
                                  {&list.nul, Rule::NulInWord},
                                  {&list.detachedBracket, Rule::DetachedBracket},
                                  {&list.symbol, symbolRule},
                                  {&list.numbers, Rule::NumberedList},
                                  {&list.comment, Rule::CommentInList},
                                  {&list.stuck, list.json ? Rule::Json : Rule::StuckMark},
                                  {&list.joined, Rule::JoinedWords},
                                  {&list.entity, Rule::HtmlEntity},
                                  {&list.closing, Rule::ClosingTag},
                                  {&list.space, Rule::UnicodeSpace},
                                  {&list.invisible, Rule::InvisibleCharacter},
                                  {&list.control, Rule::ControlCharacter},
                                  {&list.mark, Rule::ByteOrderMark}}) {
    if (told.fault->words > 0) faults.push_back(told);
  }
  // A tag among the words is a finding of the count's: told only when the
  // count is wrong.
  const bool countCarried =
      needsCount && list.countFault != CountFault::None && list.countFault != CountFault::Trailing;
  if (tagSwallowed && (!needsCount || list.ateWord)) faults.erase(faults.begin());
  std::stable_sort(faults.begin(), faults.end(), [](const WordFaultOf& a, const WordFaultOf& b) {
    return a.fault->first.offset < b.fault->first.offset;
  });
  bool straysTold = false;
  for (const WordFaultOf& told : faults) {
    WordFault& fault = *told.fault;
    if (!straysTold && list.strays > 0 && fault.first.offset > list.firstStray.offset) {
      tellStrays();
      straysTold = true;
    }
    Fix& fix = fault.fix;
    fix.safety = fault.unsafe ? FixSafety::Unsafe : FixSafety::Safe;
    switch (told.rule) {
      case Rule::StuckMark:
      case Rule::Json:
      case Rule::JoinedWords:
      case Rule::LoneMark:
      case Rule::MarkdownTable:
      case Rule::NumberedList:
      case Rule::CommentInList:
        fix.safety = FixSafety::Unsafe;
        break;
      default:
        break;
    }
    // A guess that changes how many words the list has changes its count
    // too, unless the count already counts them so (then the description
    // says so).
    std::int64_t added = fault.wordsAdded;
    std::string countAdded;
    if (told.rule == Rule::UnicodeSpace && fix.safety == FixSafety::Unsafe)
      added = list.innerSpaces;
    if (!explained && added != 0 && fix.safety == FixSafety::Unsafe && list.countToken.size > 0 &&
        list.countFault != CountFault::Tag) {
      const std::int64_t target = safeCount + added;
      if (target >= 0 && target <= INT32_MAX) {
        const Fix counted = countFix(static_cast<std::int32_t>(target));
        for (const Replacement& r : counted.replacements) addReplacement(fix, r);
        if (!counted.empty()) countAdded = ", and make the count " + std::to_string(target);
      }
    }
    if (told.rule == Rule::DetachedBracket && list.detachedCarries && base >= 0 &&
        base <= INT32_MAX) {
      const Fix counted = countFix(static_cast<std::int32_t>(base));
      for (const Replacement& r : counted.replacements) addReplacement(fix, r);
      if (!counted.empty()) countAdded = ", and make the count " + std::to_string(base);
    }
    if (fix.description.empty()) fix.description = describeWordFix(told.rule, fault) + countAdded;
    if (told.rule == Rule::TagAsWord) {
      // The count's own finding, unless the count has a fault of its own
      // that mends it: the words before the tag are the list.
      fix = Fix{};
      if (!countCarried && base >= 0 && base <= INT32_MAX) {
        fix = countFix(static_cast<std::int32_t>(base));
      }
    }
    const Told outcome = tell(
        told.rule, fault.first,
        [&] {
          switch (told.rule) {
            case Rule::TagAsWord:
              return fault.word + " is word " +
                     number(static_cast<std::uint64_t>(fault.index) + 1) + " of " + tag +
                     ", so it is taken as a word, not a tag" +
                     (fault.words > 1
                          ? " (and so are " + plural(fault.words - 1, "more tag", "more tags") + ")"
                          : "") +
                     "; is the count " + std::to_string(count) + " too large?" +
                     (base + 1 < count && base >= 0 ? " " +
                                                          plural(static_cast<std::uint64_t>(base),
                                                                 "word comes", "words come") +
                                                          " before it"
                                                    : "");
            case Rule::NulInWord:
              return (fault.word == "''" ? wordOf(fault) +
                                               " starts with a NUL byte, so babble writes "
                                               "it as an empty word"
                                         : "a NUL byte in " + wordOf(fault) + ": only " +
                                               fault.word + " is written, never the rest") +
                     many(fault, "hold one");
            case Rule::DetachedBracket:
              return wordOf(fault) + " is " + fault.word +
                     ": the '>' belongs to the count; write " + quoted(fault.detail);
            case Rule::LoneMark:
              return wordOf(fault) + " is " + fault.word + ": a mark alone is taken as a word" +
                     many(fault, "are marks alone") + countedRight(fault);
            case Rule::MarkdownTable:
              return wordOf(fault) + " is " + fault.word +
                     ": this looks like a row of a Markdown table, and its '|' are taken as "
                     "words" +
                     countedRight(fault);
            case Rule::NumberedList:
              return wordOf(fault) + " is " + fault.word +
                     ": the numbers of a numbered list are taken as words" +
                     many(fault, "are such numbers") + countedRight(fault);
            case Rule::CommentInList:
              return wordOf(fault) + " is " + fault.word +
                     ": babble has no comments, so the line it starts is words of the list" +
                     (fault.words > 1 ? "; " + number(fault.words) + " lines of the list start so"
                                      : std::string()) +
                     countedRight(fault);
            case Rule::StuckMark:
              return wordOf(fault) + " is " + fault.word + ": the " + quoted(fault.detail) +
                     " is part of the word, and babble writes it" + many(fault, "carry such marks");
            case Rule::Json:
              return wordOf(fault) + " is " + fault.word +
                     ": this looks like JSON, and babble writes its quotes, commas and brackets "
                     "as parts of the words";
            case Rule::JoinedWords:
              return wordOf(fault) + " is " + fault.word + ": it looks like " +
                     number(static_cast<std::uint64_t>(1 + fault.firstAdded)) +
                     " words joined by " + quoted(fault.detail) + many(fault, "are joined so") +
                     countedRight(fault);
            case Rule::HtmlEntity:
              return wordOf(fault) + " is " + fault.word + ": " + quoted(fault.detail) +
                     " is an HTML entity, and babble writes it as it stands" +
                     many(fault, "hold one");
            case Rule::ClosingTag:
              return wordOf(fault) + " is " + fault.word +
                     ": a list has no closing tag, and babble writes it with the word";
            case Rule::ByteOrderMark:
              return wordOf(fault) + " is " + fault.word +
                     ": a byte-order mark (U+FEFF) stands in it, and babble writes it with the "
                     "word" +
                     many(fault, "hold such a mark") + "; were two files joined?";
            case Rule::InvisibleCharacter:
              return wordOf(fault) + " is " + fault.word + ": it holds " + fault.detail +
                     ", which shows as nothing, and babble writes it" +
                     many(fault, "hold such characters");
            case Rule::ControlCharacter:
              return wordOf(fault) + " is " + fault.word + ": it holds " + fault.detail +
                     ", and babble writes " +
                     (fault.detail == "terminal colour codes" ? "them" : "it") +
                     many(fault, "hold control characters");
            default:
              return wordOf(fault) + " is " + fault.word + ": " + fault.detail +
                     " is not whitespace to babble, so this is one word" +
                     many(fault, "hold such a space") +
                     (list.innerSpaces > 0 && explained && count != base
                          ? "; split there, the list has the " +
                                plural(static_cast<std::uint64_t>(count), "word", "words") +
                                " its count says"
                          : "");
          }
        },
        fix.empty() ? nullptr : &fix, 0);
    if (told.rule == Rule::TagAsWord) {
      for (WordCategory category : kAllCategories) {
        if (outcome != Told::Silenced && list.swallowedTags.test(indexOf(category))) {
          toldNoList[indexOf(category)] = true;
        }
      }
      if (!fix.empty() && list.count.position.line != fault.first.position.line) {
        attach(outcome, Rule::TagAsWord, list.count,
               tag + " counts " + number(static_cast<std::uint64_t>(std::max(count, 0))) +
                   " here; " + plural(static_cast<std::uint64_t>(base), "word", "words") +
                   " stand before the tag");
      }
    }
  }
  if (!straysTold) tellStrays();
}

void Checker::ignored(const Token& token) {
  // Most tokens outside lists are plain words, passed here at little cost:
  // not at the start, where the encoding of a file shows, no bracket
  // first, no byte 0xEF that might start a byte-order mark, no tag without
  // its '<', nothing pending.
  const auto first = static_cast<unsigned char>(token.kept[0]);
  if (token.start >= kEncodingShows && !notText() && token.start >= markLeadEnd && first < 0x80 &&
      first != '<' && first != '[' && first != '&' && first != '"' && first != '\'' &&
      first != '`' && first != '{' && first != '(' && first != '#' && first != '/' &&
      first != 0x1B && !opener.open && pendingRemovals.empty() &&
      !(mayBeTagWithoutBracket(token.kept[0]) && token.written <= token.keptSize &&
        tagWithoutBracket(writtenKept(token)))) {
    if (list.open && list.wordsDone && !list.extentClosed) {
      nextToken(token);
      stray(token);
    } else if (outside < kOutsideNamed) {
      tellOutside(token);
    } else {
      ++outside;  // the usual case: just one more for the folded note
    }
    return;
  }
  ignoredOtherwise(token);
}

void Checker::loadEnded(LoadEnd why, const Token& lastToken) {
  report.end = why;
  if (lastToken.size > 0) {
    if (const auto category = findTag(lastToken)) {
      nextToken(lastToken);
      endList();
      endOpener();
      const bool started = report[*category].started;
      tell(Rule::TagAtEnd, atToken(lastToken), [&] {
        return quotedWritten(lastToken) +
               " is the last token and nothing follows it, so it is not read as a tag" +
               (started ? ": the list before it stays" : "");
      });
      if (!started) toldNoList[indexOf(*category)] = true;
    } else {
      ignored(lastToken);  // never compared, and ignored all the same
    }
  }
  settleRemovals(std::nullopt, 0);
  endList();
  endOpener();
  finishUtf8(bytes.utf8, [&](std::uint64_t offset, unsigned char byte) {
    if (bytes.invalid++ == 0) bytes.firstInvalid = at(offset, 1);
    if (windows1252(byte) == 0) bytes.undefined1252 = true;
  });
  if (bytes.afterCr && bytes.loneCrs++ == 0) bytes.firstLoneCr = at(bytes.crOffset, 1);
  report.size = in.offset();
  if (why == LoadEnd::ReadError) {
    report.errorNumber = in.errorNumber();
    return;
  }
  // Only where the data ended: memory running out ends loading earlier. A
  // byte 26 last is harmless; whether one is last is told by what follows,
  // which the size of a pipe cannot tell.
  const Place end = at(in.offset(), 1);  // the last place asked for: what follows may be read
  if (why == LoadEnd::EndOfData && in.bytesFollowEndByte()) {
    Fix fix{FixSafety::Unsafe, "take out the byte of code 26", {{in.offset(), 1, ""}}, {}};
    tell(
        Rule::EndByte, end,
        [&] {
          // A size that does not hold the bytes after the byte 26 is no size
          // of this input.
          const std::uint64_t after = options.size - in.offset() - 1;
          return "a byte of code 26 ends the input here: " +
                 (options.size == kUnknownSize || options.size < in.offset() + 2
                      ? std::string("nothing after it is read")
                      : "the " + plural(after, "byte", "bytes") +
                            (after == 1 ? " after it is" : " after it are") + " never read");
        },
        &fix);
  }
  tellFileFindings();
}

}  // namespace babble::checker

namespace babble {

using checker::Checker;
using checker::severityOf;
using checker::Tally;
using checker::watchChunk;

CheckReport checkInput(TextInput& in, Lexicon& lexicon, const CheckOptions& options,
                       DiagnosticSink sink, void* context) {
  Checker checker(in, lexicon, options, sink, context);
  in.observeChunks(watchChunk, &checker);
  Token token;
  loadLexicon(in, token, lexicon, checker);
  in.observeChunks(nullptr, nullptr);
  CheckReport& report = checker.report;
  for (std::size_t rule = 0; rule < kRuleCount; ++rule) {
    for (const Tally& tally : checker.tallies[rule]) {
      if (tally.omitted == 0) continue;
      const auto kind = static_cast<Rule>(rule);
      report.omissions.push_back({kind, severityOf(kind), tally.omitted, tally.lastShown});
    }
  }
  std::sort(report.omissions.begin(), report.omissions.end(),
            [](const Omission& a, const Omission& b) {
              return a.lastShown.line != b.lastShown.line ? a.lastShown.line < b.lastShown.line
                                                          : a.lastShown.column < b.lastShown.column;
            });
  return report;
}

}  // namespace babble
