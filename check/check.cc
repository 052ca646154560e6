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
