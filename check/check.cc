#include "check/check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/checker.h"
#include "check/encoding.h"
#include "check/token_text.h"
#include "check/utf8.h"
#include "lexicon/lexicon.h"
#include "lexicon/reader.h"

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
  // as the count token was kept. Marks alone after it ("3>\"", "3>)") are
  // what is left of quotes or brackets around the tag, no word.
  if (count.digits && count.trailing > 1 && count.firstTrailing == '>') {
    const std::string_view written = writtenKept(countToken);
    const std::size_t bracket = written.find('>');  // the sign and digits hold none
    list.ateWord = bracket != std::string_view::npos && bracket + 1 < written.size() &&
                   written[bracket + 1] != '>' && !isLoneSymbol(written.substr(bracket + 1));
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

void Checker::ignored(const Token& token) {
  // Most tokens outside lists are plain words, passed here at little cost:
  // not at the start, where the encoding of a file shows, no bracket
  // first, no byte 0xEF that might start a byte-order mark, no tag without
  // its '<', nothing pending, no comment whose line may go on.
  const auto first = static_cast<unsigned char>(token.kept[0]);
  if (token.start >= kEncodingShows && !notText() && token.start >= markLeadEnd && first < 0x80 &&
      first != '<' && first != '[' && first != '&' && first != '"' && first != '\'' &&
      first != '`' && first != '{' && first != '(' && first != '#' && first != '/' &&
      first != 0x1B && !opener.open && pendingRemovals.empty() && commentLine == 0 &&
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
      list.endsWithInput = true;  // a tag at the very end is read as no tag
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
  list.endsWithInput = true;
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
