// What is wrong with the words of a list: each fault noted as the words
// are read, with what mends it, and told for the list once it ends.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/checker.h"
#include "check/token_text.h"

namespace babble::checker {

// What is wrong with a word: each kind of fault is noted, with what mends
// it, for the finding that tells of the list.

void Checker::analyseWord(std::int32_t index, const Token& token, std::string_view word) {
  // The checks run from the most specific to the most general, and the first that claims the whole
  // word returns. A '>' that belongs to the count would otherwise be noted as a lone symbol, and
  // the '.' of "1." as a mark stuck to a word. Hidden characters and a NUL are noted beside
  // whatever else is found.
  const Place place = atToken(token);
  if (isCapitals(word)) list.capitalWords = true;
  // Places are asked for in file order: what stands before the NUL first.
  noteHidden(index, token, word);
  if (token.hasNul()) noteFault(list.nul, at(token.start + token.written), index, word);
  // Only the first word can hold the '>' of the count, and only while the count has no fault of
  // its own that would tell of it.
  if (index == 0 && list.countFault == CountFault::None && list.parser.trailing == 0) {
    // "<nouns 3 > dog", "<nouns 3 >dog", "<nouns 3 words> dog": the '>'
    // was meant for the count.
    const std::uint64_t countEnd = list.countToken.start + list.countToken.size;
    const std::string count = std::string(writtenKept(list.countToken));
    // Takes ">" and ">dog" but leaves ">>" and ">>dog" to the checks further down.
    if (word.starts_with('>') && (word.size() == 1 || word[1] != '>')) {
      noteFault(list.detachedBracket, place, index, word,
                list.tagText + " " + count + ">" +
                    (word.size() > 1 ? " " + std::string(word.substr(1)) : ""));
      // Taking out the gap between the count and this token moves the '>' to the count. Both
      // replacements use offsets of the text as it stands, not as the first one leaves it: "<nouns
      // 3 >dog" loses the byte before '>' and gains a space after it, which gives "<nouns 3> dog".
      addReplacement(list.detachedBracket.fix, {countEnd, token.start - countEnd, ""});
      if (word.size() > 1) {
        addReplacement(list.detachedBracket.fix, {token.start + 1, 0, " "});
      } else {
        // Set when the whole token is the '>' and no word remains of it; after ">dog" the word
        // "dog" is still there.
        list.detached = true;
      }
      return;
    }
    // The word must be ASCII letters with a single '>' at its end, so "words>" passes while
    // "dog2>" or "a>b>" goes on as an ordinary word.
    if (word.size() > 1 && word.back() == '>' && word.find('>') == word.size() - 1 &&
        std::all_of(word.begin(), word.end() - 1,
                    [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); })) {
      noteFault(list.detachedBracket, place, index, word, list.tagText + " " + count + ">");
      // The range runs from the end of the count up to the '>', which stays. In "<nouns 3 words>
      // dog" that is the 6 bytes of " words", and "<nouns 3> dog" is left.
      addReplacement(list.detachedBracket.fix,
                     {countEnd, token.start + word.size() - 1 - countEnd, ""});
      list.detached = true;
      return;
    }
  }
  if (isLoneSymbol(word)) {
    // One lone symbol without a '|' at both ends, such as "-", settles that this is no table. "|"
    // and "|---|" leave the flag as it is, and tellWordFaults then picks Rule::MarkdownTable over
    // Rule::LoneMark.
    if (word != "|" && !(word.starts_with('|') && word.ends_with('|'))) list.pipesOnly = false;
    noteFault(list.symbol, place, index, word);
    removeToken(list.symbol, token);
    // Taking out the token leaves the list one word shorter. tellWordFaults adds this negative
    // number to the count it proposes, so it has to keep step with the removals.
    --list.symbol.wordsAdded;
    return;
  }
  if (isItemNumber(word)) {
    noteFault(list.numbers, place, index, word);
    removeToken(list.numbers, token);
    --list.numbers.wordsAdded;
    return;
  }
  // The start of the first word decides for the whole list. There is no return here: noteMarks
  // still notes the quotes and commas in list.stuck, and the flag makes tellWordFaults tell them
  // under Rule::Json instead of Rule::StuckMark.
  if (index == 0 &&
      (word.starts_with("[\"") || word.starts_with("{\"") || word.starts_with("['"))) {
    list.json = true;
  }
  noteMarks(index, token, word);
}

// Characters that show otherwise than they are: spaces that are none,
// characters that show as nothing, control characters.
void Checker::noteHidden(std::int32_t index, const Token& token, std::string_view word) {
  // Escape sequences are looked for first because the rest depends on them: they settle where the
  // shown text starts and ends, and the characters inside them are passed over below.
  const std::vector<Span> escapes = terminalEscapes(word);
  for (const Span& escape : escapes) {
    // Unlike the Control case below, this does not mark the fault unsafe. The detail text is
    // compared word for word in describeWordFix and tellWordFaults, so it must be changed in all
    // these places together.
    noteFault(list.control, at(token.start + escape.at, escape.size), index, word,
              "terminal colour codes");
    // Past kMostReplacements a fault is still noted, but its fix grows no further; the same limit
    // is tested for the other faults that can have many replacements.
    if (list.control.fix.replacements.size() < kMostReplacements) {
      addReplacement(list.control.fix, {token.start + escape.at, escape.size, ""});
    }
  }
  // What shows of the word lies between the colour codes at its ends.
  std::size_t shownStart = 0, shownEnd = word.size();
  // Walks over escapes that follow each other from the start, which needs them in the order of the
  // text. For "\x1b[32mdog\x1b[0m" the first takes shownStart to 5, and the one at 8 does not
  // touch it.
  for (const Span& escape : escapes) {
    if (escape.at == shownStart) shownStart = escape.at + escape.size;
  }
  // The same from the end: in that word of 12 bytes the last escape covers 8 to 12, so shownEnd
  // becomes 8 and "dog" is what shows.
  for (auto escape = escapes.rbegin(); escape != escapes.rend(); ++escape) {
    if (escape->at + escape->size == shownEnd) shownEnd = escape->at;
  }
  bool innerRun = false;  // the last character was a space inside the word
  for (const Invisible& c : hiddenCharacters(word)) {
    const std::uint64_t offset = token.start + c.at;
    const bool inEscape = std::any_of(escapes.begin(), escapes.end(), [&](const Span& escape) {
      return c.at >= escape.at && c.at < escape.at + escape.size;
    });
    // The escape has been noted as a whole. Its control character, noted again here, would make
    // the fix for the list unsafe.
    if (inEscape) continue;
    WordFault* fault = nullptr;
    std::string text;  // what takes its place
    switch (c.kind) {
      case CharacterKind::Space: {
        fault = &list.space;
        // At an edge of the word it parts nothing: it goes. Inside, it
        // parts two words, as a space would.
        const bool edge = c.at <= shownStart || c.at + c.size >= shownEnd;
        // In "dog" and "cat" joined by U+00A0 the space covers bytes 3 to 5 of 8, so it is inside
        // and a plain space replaces it. In "dog" with U+00A0 at its end it reaches shownEnd, so
        // `text` stays empty and the space is taken out.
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
        // The flag belongs to the fault of the whole list, so one bare control character also
        // makes the removal of colour codes in other words unsafe.
        list.control.unsafe = true;
        innerRun = false;
        break;
      // Here `continue` goes on to the next character, past the code after the switch: no fault
      // was chosen, and the pointer is still null.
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
  // Entities are found before the other marks because their '&' and ';' look like stuck marks or
  // separators; both checks below use these spans to leave them out.
  const std::vector<Entity> entities = htmlEntities(word);
  for (const Entity& entity : entities) {
    noteFault(list.entity, place, index, word, std::string(word.substr(entity.at, entity.size)));
    if (list.entity.fix.replacements.size() < kMostReplacements) {
      addReplacement(list.entity.fix, {token.start + entity.at, entity.size, entity.text});
    }
  }
  std::string_view rest = word;
  // A closing tag counts here only with something before it. For "bird</nouns>" it starts at 4,
  // and `rest` becomes "bird", so the '>' of the tag is not noted again as a stuck mark. As `rest`
  // is a prefix of `word`, offsets in one hold in the other.
  if (const std::optional<MarkupTag> closing = closingMarkupTag(word); closing && closing->at > 0) {
    noteFault(list.closing, place, index, word);
    addReplacement(list.closing.fix, {token.start + closing->at, closing->size, ""});
    rest = word.substr(0, closing->at);
  }
  if (std::optional<Joined> joined = joinedWords(rest)) {
    // The ';' of an entity joins nothing.
    std::erase_if(joined->at, [&](std::size_t at) {
      // In "caf&eacute;s" the ';' at 10 lies in the entity that covers 3 to 11, so it is dropped,
      // and with no separator left the word is not noted as joined.
      return std::any_of(entities.begin(), entities.end(), [&](const Entity& entity) {
        return at >= entity.at && at < entity.at + entity.size;
      });
    });
    if (!joined->at.empty()) {
      // Has to be read before noteFault notes this word, or the first joined word could not be
      // told from later ones.
      const bool first = list.joined.words == 0;
      noteFault(list.joined, place, index, word, std::string(1, word[joined->at.front()]));
      // Each separator adds one word: "dog,cat,bird" has them at 3 and 7, so it adds 2. wordsAdded
      // sums this over the list, while firstAdded keeps the number for the word that the message
      // shows.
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
  // The message names one run, the leading one if there is one, though the fix below takes off
  // both.
  const std::string_view shown =
      runs.leading > 0 ? rest.substr(0, runs.leading) : rest.substr(rest.size() - runs.trailing);
  noteFault(list.stuck, place, index, word, std::string(shown));
  // Tested once before either run is added, so a word loses the marks at both its ends or keeps
  // both.
  if (list.stuck.fix.replacements.size() >= kMostReplacements) return;
  if (runs.leading > 0) addReplacement(list.stuck.fix, {token.start, runs.leading, ""});
  if (runs.trailing > 0) {
    // Counted from the end of `rest`, not of the word, so marks before a closing tag are found
    // too. In '"dog",' the trailing run has 2 of 6 bytes and starts at 4.
    addReplacement(list.stuck.fix, {token.start + rest.size() - runs.trailing, runs.trailing, ""});
  }
}

// Whether `word` is a number that starts a line, one more than the last
// such: it is noted, and kept out of the words, until the list ends. A
// token after one on its line is counted.
bool Checker::lineNumber(std::int32_t index, const Token& token, std::string_view word,
                         bool firstOnLine) {
  const std::uint64_t line = currentLine;  // nextToken has placed the token
  // The value is -1 for a word that cannot be a line number: one further along its line, one that
  // starts with no digit, or one such as "3>", whose '>' may close a count.
  const std::int64_t value =
      !firstOnLine || word.empty() || word[0] < '0' || word[0] > '9' || word.ends_with('>')
          ? -1
          : numberOf(word, token.written == token.size);
  // The first number may have any value, and each later one must be the last plus one. After 7
  // only 8 is taken: a 12 is refused and leaves lastLineNumber at 7.
  if (value >= 0 && (list.lastLineNumber < 0 || value == list.lastLineNumber + 1)) {
    noteFault(list.lineNumbers, atToken(token), index, word);
    removeToken(list.lineNumbers, token);
    --list.lineNumbers.wordsAdded;
    list.lastLineNumber = value;
    list.lineNumberLine = line;
    // One number that differs from the line it stands on clears the flag for the whole list.
    if (static_cast<std::uint64_t>(value) != line) list.numbersAreLines = false;
    return true;
  }
  if (line == list.lineNumberLine) ++list.besideLineNumbers;
  return false;
}

// Adds the words `from` has to those of `into`, told as one fault.
void Checker::mergeFault(WordFault& into, WordFault& from) {
  if (from.words == 0) return;
  // Removals still pending point at the fix they will add to. They are turned to `into` first,
  // because `from` is emptied at the end and would no longer carry what they add.
  for (PendingRemoval& pending : pendingRemovals) {
    if (pending.fix == &from.fix) pending.fix = &into.fix;
  }
  if (into.words == 0) {
    into = std::move(from);
  } else {
    // The message shows one word, and it should be the earliest in the file. Place, index, word
    // and detail therefore change together; taking one without the others would describe two words
    // at once.
    if (from.first.offset < into.first.offset) {
      into.first = from.first;
      into.index = from.index;
      into.word = std::move(from.word);
      into.detail = std::move(from.detail);
    }
    into.words += from.words;
    into.wordsAdded += from.wordsAdded;
    // One unsafe part makes the merged fix unsafe, since its replacements are applied as one.
    into.unsafe = into.unsafe || from.unsafe;
    for (Replacement& replacement : from.fix.replacements) {
      addReplacement(into.fix, std::move(replacement));
    }
  }
  // Leaves nothing behind to be told a second time; merging the same fault again returns at the
  // first test.
  from = WordFault{};
}

namespace {

// What the fix of a fault of the words does.
std::string describeWordFix(Rule rule, const WordFault& fault) {
  // Rules that fall to the default have no text of their own. Rule::NulInWord is one: analyseWord
  // notes it without adding a replacement.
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

// Tells the faults noted for the list in the order of the file, one finding for each kind.
// `safeCount` is the number of words that a fix starts from when it changes the count too, `base`
// the number used for a swallowed tag and a detached '>', and `explained` lets a fault that
// accounts for a wrong count say so. tellStrays is called exactly once: before the first fault
// that lies past the first stray, or else at the end.
void Checker::tellWordFaults(std::int32_t safeCount, bool explained, std::int64_t base,
                             const std::function<void()>& tellStrays) {
  const std::string tag = quoted(list.tagText);
  const std::int32_t count = report[list.category].count;
  const auto wordOf = [&](const WordFault& fault) {
    // A negative index means that the token has no number among the words; the others count from 0
    // and are shown from 1.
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
    // With a count of 3 and the words "dog,cat" and "bird", wordsAdded is 1, and the message ends
    // by saying that, split there, the list has the 3 words its count says.
    if (!explained || fault.wordsAdded == 0) return "";
    return (fault.wordsAdded > 0 ? "; split there, the list has the "
                                 : "; without them, the list has the ") +
           plural(static_cast<std::uint64_t>(count), "word", "words") + " its count says";
  };
  const bool tagSwallowed = list.tagAsWord.words > 0;
  // A list without a count token has no count to mend. Otherwise the count needs mending when it
  // differs from safeCount, or when it has a fault other than CountFault::Trailing.
  const bool needsCount =
      list.countToken.size > 0 && (safeCount != count || (list.countFault != CountFault::None &&
                                                          list.countFault != CountFault::Trailing));
  struct WordFaultOf {
    WordFault* fault;
    Rule rule;
  };
  std::vector<WordFaultOf> faults;
  // Both rules share the fault list.symbol, so a list gets one of the two findings, not both.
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
  // Relies on list.tagAsWord standing first in the table above: when a tag was swallowed, its
  // entry is the front one. After the sort this would take out some other fault.
  if (tagSwallowed && (!needsCount || list.ateWord)) faults.erase(faults.begin());
  // Faults of one word often share an offset, as '"dog,cat"' does with its stuck and joined marks.
  // A stable sort tells those in the order of the table.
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
    // The flag raised while the words were read decides first. The rules in the switch rest on a
    // guess about what was meant, so they are unsafe whatever the flag says.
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
    // noteHidden counts spaces inside words in list.innerSpaces and leaves wordsAdded alone, so
    // the number is fetched from there.
    if (told.rule == Rule::UnicodeSpace && fix.safety == FixSafety::Unsafe)
      added = list.innerSpaces;
    if (!explained && added != 0 && fix.safety == FixSafety::Unsafe && list.countToken.size > 0 &&
        list.countFault != CountFault::Tag) {
      // With safeCount 4 and two item numbers to take out, wordsAdded is -2 and the target 2. The
      // sum is made in 64 bits, and a target that is negative or too large for a count leaves the
      // word fix without a change of count.
      const std::int64_t target = safeCount + added;
      if (target >= 0 && target <= INT32_MAX) {
        const Fix counted = countFix(static_cast<std::int32_t>(target));
        // The new count goes into the same fix as the change to the words; applying one without
        // the other would leave a count that does not match the list.
        for (const Replacement& r : counted.replacements) addReplacement(fix, r);
        if (!counted.empty()) countAdded = ", and make the count " + std::to_string(target);
      }
    }
    // Here the count is set to `base` itself, not to safeCount plus the words added.
    if (told.rule == Rule::DetachedBracket && list.detachedCarries && base >= 0 &&
        base <= INT32_MAX) {
      const Fix counted = countFix(static_cast<std::int32_t>(base));
      for (const Replacement& r : counted.replacements) addReplacement(fix, r);
      if (!counted.empty()) countAdded = ", and make the count " + std::to_string(base);
    }
    if (fix.description.empty()) fix.description = describeWordFix(told.rule, fault) + countAdded;
    // Replaces the whole fix, with the safety and description set above, by one that sets the
    // count to the words before the tag. It stays empty when a fault of the count already carries
    // that change or `base` is out of range.
    if (told.rule == Rule::TagAsWord) {
      // The count's own finding, unless the count has a fault of its own
      // that mends it: the words before the tag are the list.
      fix = Fix{};
      if (!countCarried && base >= 0 && base <= INT32_MAX) {
        fix = countFix(static_cast<std::int32_t>(base));
      }
    }
    // An empty fix is passed as null, so the finding offers none. The message is built from the
    // fault after the changes above, and the outcome is needed below for what depends on whether
    // the finding was told.
    const Told outcome = tell(
        told.rule, fault.first,
        [&] {
          switch (told.rule) {
            case Rule::TagAsWord:
              // With a count of 5 and a `base` of 2 the message adds that 2 words come before the
              // tag. With a count of 3 that part is left out, as the tag is then the last word
              // counted.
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
              // fault.word is the quoted form, so two quotes alone mean that nothing stands before
              // the NUL.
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
              // Separators are one fewer than the parts, hence the 1: "dog,cat,bird" has
              // firstAdded 2 and is told as 3 words. wordsAdded would be wrong here, as it sums
              // the whole list.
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
              // Of the rules in the table only Rule::UnicodeSpace gets here. A rule added to the
              // table without a case of its own would be told with this text about whitespace.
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
        // A silenced finding has told the user nothing, so the swallowed categories are marked in
        // toldNoList only when it was not.
        if (outcome != Told::Silenced && list.swallowedTags.test(indexOf(category))) {
          toldNoList[indexOf(category)] = true;
        }
      }
      // A note at the count helps only when the count stands on another line than the tag. The fix
      // is not empty only if `base` was in range, so its cast to unsigned holds; `count` has no
      // such test and is raised to 0 if negative.
      if (!fix.empty() && list.count.position.line != fault.first.position.line) {
        attach(outcome, Rule::TagAsWord, list.count,
               tag + " counts " + number(static_cast<std::uint64_t>(std::max(count, 0))) +
                   " here; " + plural(static_cast<std::uint64_t>(base), "word", "words") +
                   (base == 1 ? " stands" : " stand") + " before the tag");
      }
    }
  }
  // Reached with strays untold when none lies before a fault, when the list has no fault, or when
  // there are no strays at all.
  if (!straysTold) tellStrays();
}

}  // namespace babble::checker
