// The end of a list: the tokens after its words, its count, and what is
// told at its tag, judged once the next tag or the end of the input comes.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/checker.h"
#include "check/token_text.h"
#include "lexicon/lexicon.h"

namespace babble::checker {
namespace {

// What an empty list means, after a finding that made it so.
std::string emptied(WordCategory category) {
  return isNeeded(category) ? ": the list is empty, so output.txt will stay empty"
                            : ": the list is empty";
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

// A token after the words of a list, before the next tag: most likely a
// word the count left out.
void Checker::stray(const Token& token) {
  // Most tokens after a list are passed here, by the million in a file of
  // junk: their place is found only when it is kept.
  const std::uint64_t line = currentLine;  // nextToken has placed the token
  if (isComment(token) || line == list.commentLine) {
    list.commentLine = line;
    return;  // a comment is meant to be ignored: no note counts it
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
    list.straysUncertain = line > list.lastWordLine + 1;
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
  // A plain word starts and ends with a letter (or a character beyond
  // ASCII): looked at its two ends only, and only until one is not, for a
  // file of junk has millions.
  if (!list.straysUncertain) {
    const auto last = static_cast<unsigned char>(kept.back());
    const bool lastLetter = last >= 0x80 || ((last | 0x20) >= 'a' && (last | 0x20) <= 'z');
    list.straysUncertain = !(letterFirst || static_cast<unsigned char>(first) >= 0x80) ||
                           !lastLetter || token.written != token.size;
  }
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
    if (fix && (list.straysUncertain || list.endsWithInput)) fix->safety = FixSafety::Unsafe;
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
      // "1x>sees": what follows a '>' may be a word, and to take it off a
      // guess; marks alone ("2>\"", "1>>") are no word.
      const std::size_t bracket = written.find('>');
      if (bracket != std::string_view::npos && bracket + 1 < written.size() &&
          !isLoneSymbol(written.substr(bracket + 1))) {
        fix.safety = FixSafety::Unsafe;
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

}  // namespace babble::checker
