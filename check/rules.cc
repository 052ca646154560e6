/*
 * Holds the one table of rules and the lookups and texts made from it. Its rows must stand in the
 * order of the Rule enumerators, since ruleInfo() takes the enumerator's value as an index, with
 * no search. findRule() goes the other way, from a name to its enumerator, and ruleListing()
 * prints the rows in table order, with words from severityName() and fixKindName(). The table is
 * const and nothing here keeps other state, so the functions may be called in any order.
 */
#include "check/rules.h"

#include <algorithm>

namespace babble {

using namespace std::string_view_literals;

namespace {

// The severity in most rows, kept to one letter so that a row's rule, name, severity and fix fit
// on one line.
constexpr Severity W = Severity::Warning;
// The severity of findings such as an absent optional list. In the rows below, an example with a
// NUL byte inside needs its sv suffix: without it the view is made from a plain pointer and ends
// at the first NUL, so "do\0g" would shrink to "do". Some literals are split in two because an
// escape takes in the digits that follow it: "\xA0" "cat" written as one would read the 'c' and
// 'a' as more hex digits, and "\0" "1" would become the single octal escape \01.
constexpr Severity N = Severity::Note;

}  // namespace

// clang-format off
const std::array<RuleInfo, kRuleCount> kRules = {{
    {Rule::UnknownTag, "unknown-tag", W, FixKind::Either,
     "a token that starts with '<', or a bracket like it, is not a tag",
     "<noun 2> dog cat", "<nouns 2> dog cat"},
    {Rule::ClosingTag, "closing-tag", W, FixKind::Safe,
     "a closing tag such as '</nouns>': a list ends after its count of words",
     "<nouns 2> dog cat</nouns>", "<nouns 2> dog cat"},
    {Rule::TagWithoutBracket, "tag-without-bracket", N, FixKind::Unsafe,
     "a tag written without its '<', as a heading",
     "Nouns: dog cat", "<nouns 2> dog cat"},
    {Rule::RepeatedTag, "repeated-tag", W, FixKind::None,
     "a tag met again: its list replaces the earlier one",
     "<verbs 1> sees <verbs 1> finds", ""},
    {Rule::TagAtEnd, "tag-at-end", W, FixKind::None,
     "a tag as the very last token, with nothing after it: it is not read",
     "<nouns 1> dog <verbs", ""},
    {Rule::TagAsCount, "tag-as-count", W, FixKind::Safe,
     "a tag taken as the count of the tag before it, so it starts no list",
     "<adverbs <nouns 2> dog cat", "<adverbs 0 <nouns 2> dog cat"},
    {Rule::MissingCount, "missing-count", W, FixKind::None,
     "a tag that ends the input without a count",
     "<nouns 1> dog <verbs ", ""},
    {Rule::CountNotNumber, "count-not-number", W, FixKind::Safe,
     "a count that does not start with a number, and so reads as 0",
     "<nouns two> dog cat", "<nouns 2> dog cat"},
    {Rule::CountOutOfRange, "count-out-of-range", W, FixKind::Safe,
     "a count beyond the 32 bits babble reads, which wraps around",
     "<nouns 4294967296> dog", "<nouns 1> dog"},
    {Rule::NegativeCount, "negative-count", W, FixKind::Safe,
     "a negative count, which gives an empty list",
     "<nouns -2> dog cat", "<nouns 2> dog cat"},
    {Rule::CountTrailingText, "count-trailing-text", W, FixKind::Safe,
     "text after the digits of a count, other than one '>'",
     "<nouns 2x> dog cat", "<nouns 2> dog cat"},
    {Rule::CountJoinedWord, "count-joined-word", W, FixKind::Safe,
     "a count such as '3>dog' that takes the first word, for want of a space",
     "<nouns 2>dog cat", "<nouns 2> dog cat"},
    {Rule::DetachedBracket, "detached-bracket", W, FixKind::Safe,
     "a '>' apart from its count, or a word before it, taken as the first word",
     "<nouns 2 > dog cat", "<nouns 2> dog cat"},
    {Rule::TagAsWord, "tag-as-word", W, FixKind::Safe,
     "a tag among the words of a list, taken as a word: the count is too large",
     "<nouns 3> dog cat <verbs 1> sees", "<nouns 2> dog cat <verbs 1> sees"},
    {Rule::ListCutShort, "list-cut-short", W, FixKind::Safe,
     "a list cut short by the end of the input: its missing words are empty",
     "<nouns 3> dog cat", "<nouns 2> dog cat"},
    {Rule::WordsAfterList, "words-after-list", W, FixKind::Either,
     "words after the last word of a list, before the next tag: the count is too small",
     "<nouns 2> dog cat bird", "<nouns 3> dog cat bird"},
    {Rule::EmptyList, "empty-list", W, FixKind::None,
     "an empty list of nouns or verbs: output.txt stays empty",
     "<nouns 1> dog <verbs 0>", ""},
    {Rule::EmptyOptionalList, "empty-optional-list", N, FixKind::None,
     "an empty list of adjectives, adverbs, articles or conjunctions",
     "<adverbs 0>", ""},
    {Rule::LongList, "long-list", W, FixKind::None,
     "a list longer than the 32768 words the text draws from",
     "", ""},
    {Rule::StuckMark, "stuck-mark", W, FixKind::Unsafe,
     "a word with a mark of punctuation or a symbol stuck to it, which babble writes",
     "<nouns 2> dog, cat", "<nouns 2> dog cat"},
    {Rule::JoinedWords, "joined-words", W, FixKind::Unsafe,
     "words joined by ',', ';' or '|' into one word",
     "<nouns 1> dog,cat", "<nouns 2> dog cat"},
    {Rule::LoneMark, "lone-mark", W, FixKind::Unsafe,
     "a word that is a mark alone, such as a list bullet",
     "<nouns 2> - dog", "<nouns 1> dog"},
    {Rule::NumberedList, "numbered-list", W, FixKind::Unsafe,
     "the numbers of a numbered list, taken as words",
     "<nouns 2> 1. dog 2. cat", "<nouns 2> dog cat"},
    {Rule::CommentInList, "comment-in-list", W, FixKind::Unsafe,
     "a line among a list's words that starts with '#' or '//', meant as a comment",
     "<nouns 2>\n# pets\ndog cat", "<nouns 2>\n\ndog cat"},
    {Rule::MarkdownTable, "markdown-table", W, FixKind::Unsafe,
     "a row of a Markdown table, whose '|' are taken as words",
     "<nouns 2> | dog | cat |", "<nouns 2> dog cat"},
    {Rule::Json, "json", W, FixKind::Unsafe,
     "words written as JSON, or a whole file of JSON",
     "<nouns 2> [\"dog\", \"cat\"]", "<nouns 2> dog cat"},
    {Rule::HtmlEntity, "html-entity", W, FixKind::Safe,
     "an HTML entity such as '&eacute;' in a word, which babble writes as it stands",
     "<nouns 1> caf&eacute;", "<nouns 1> caf\xC3\xA9"},
    {Rule::NulInWord, "nul-in-word", W, FixKind::None,
     "a NUL byte in a word: babble never writes the rest of it",
     "<nouns 1> do\0g"sv, ""},
    {Rule::UnicodeSpace, "unicode-space", W, FixKind::Either,
     "a character that looks like a space but is part of a word to babble",
     "<nouns 2> dog\xC2\xA0" "cat", "<nouns 2> dog cat"},
    {Rule::InvisibleCharacter, "invisible-character", W, FixKind::Either,
     "a character that shows as nothing, such as a soft hyphen, in a word",
     "<nouns 1> dog\xC2\xAD", "<nouns 1> dog"},
    {Rule::ControlCharacter, "control-character", W, FixKind::Either,
     "a control character in a word, such as a terminal's colour code",
     "<nouns 1> \x1b[32mdog\x1b[0m", "<nouns 1> dog"},
    {Rule::ByteOrderMark, "byte-order-mark", W, FixKind::Safe,
     "a byte-order mark that hides the first tag, or one inside the file",
     "\xEF\xBB\xBF<nouns 1> dog", "<nouns 1> dog"},
    {Rule::Utf16, "utf-16", W, FixKind::Safe,
     "a file in UTF-16, in which babble finds nothing it can read",
     "<\0n\0o\0u\0n\0s\0 \0" "1\0 \0d\0o\0g\0"sv, "<nouns 1 dog"},
    {Rule::Utf32, "utf-32", W, FixKind::Safe,
     "a file in UTF-32, in which babble finds nothing it can read",
     "<\0\0\0n\0\0\0o\0\0\0u\0\0\0n\0\0\0s\0\0\0 \0\0\0" "1\0\0\0 \0\0\0d\0\0\0o\0\0\0g\0\0\0"sv,
     "<nouns 1 dog"},
    {Rule::BinaryFile, "binary-file", W, FixKind::None,
     "a file that is no text: compressed, an archive, a document or mostly NUL bytes",
     "\x1f\x8b\x08\x00", ""},
    {Rule::LegacyEncoding, "legacy-encoding", W, FixKind::Unsafe,
     "bytes that are no UTF-8, most likely Windows-1252, which babble writes as they are",
     "<nouns 1> caf\xE9", "<nouns 1> caf\xC3\xA9"},
    {Rule::CrLineEnds, "cr-line-ends", N, FixKind::Safe,
     "lines that end in a carriage return alone, so that every place is on line 1",
     "<nouns 1> dog\r<verbs 1> sees\r", "<nouns 1> dog\n<verbs 1> sees\n"},
    {Rule::EndByte, "end-byte", W, FixKind::Unsafe,
     "a byte of code 26 before the end: nothing after it is read",
     "<nouns 1> dog\x1a\n<verbs 1> sees", "<nouns 1> dog\n<verbs 1> sees"},
    {Rule::OutOfMemory, "out-of-memory", W, FixKind::None,
     "memory ran out while loading: loading ends there",
     "", ""},
    {Rule::OutsideTokens, "outside-tokens", N, FixKind::None,
     "tokens outside any list, which babble ignores",
     "hello <nouns 1> dog", ""},
    {Rule::NothingToLoad, "nothing-to-load", W, FixKind::None,
     "a file that holds no list at all",
     "dog cat bird", ""},
    {Rule::MissingList, "missing-list", W, FixKind::None,
     "no list of nouns or of verbs: output.txt stays empty",
     "<nouns 1> dog", ""},
    {Rule::MissingOptionalList, "missing-optional-list", N, FixKind::None,
     "no list of adjectives, adverbs, articles or conjunctions",
     "<nouns 1> dog <verbs 1> sees", ""},
}};
// clang-format on

std::optional<Rule> findRule(std::string_view name) {
  // A search from the first row on, which is enough for 43 rows. Names must be unique, since a
  // second row with the same name would never be reached.
  for (const RuleInfo& info : kRules) {
    // Compares length and bytes, so neither a prefix nor another case matches: "unknown" and
    // "Unknown-Tag" both miss "unknown-tag". An empty name finds nothing only while each row is
    // filled in: a row too few in the table still compiles and leaves a last element with an empty
    // name and the enumerator of value 0.
    if (info.name == name) return info.rule;
  }
  // A name that is not in the table is an ordinary result for the caller to handle, not an error
  // raised here.
  return std::nullopt;
}

// The view returned points at a string literal, so it stays valid for the whole run.
std::string_view severityName(Severity severity) {
  // Whatever is not Warning reads as "note", so a third severity would need its own case here. A
  // word longer than "warning" would also need a wider column in ruleListing().
  return severity == Severity::Warning ? "warning" : "note";
}

// Like severityName(), gives views of literals. The manual page test builds its expected text from
// these words, so a change to one must be made in the page too.
std::string_view fixKindName(FixKind fix) {
  switch (fix) {
    case FixKind::Safe:
      return "safe fix";
    case FixKind::Unsafe:
      return "unsafe fix";
    // The longest of these words, 18 characters, which sets the width of the fix column in
    // ruleListing().
    case FixKind::Either:
      return "safe or unsafe fix";
    // Takes FixKind::None, and gives a result for every other value as well. Because of it, a
    // compiler's usual warning about an unhandled enumerator stays silent when a kind is added,
    // which would then show as "-".
    default:
      return "-";
  }
}

// Goes over the table twice: once for the longest name, then to write the rows, as the first
// column's width must be known before the first line.
std::string ruleListing() {
  std::size_t width = 0;
  // Ends at 21, the length of "missing-optional-list", so the severity starts 23 characters into
  // each line.
  for (const RuleInfo& info : kRules) width = std::max(width, info.name.size());
  // Pads text to size plus two spaces, so that even the longest entry stands clear of the next
  // column: "json" at width 21 gets 19 spaces.
  const auto column = [](std::string_view text, std::size_t size) {
    // The sum is unsigned, so text must be no longer than size + 2: beyond that the count wraps to
    // a huge number and the string constructor throws. Adding before subtracting keeps each step
    // from going below zero.
    return std::string(text) + std::string(size + 2 - text.size(), ' ');
  };
  std::string out;
  for (const RuleInfo& info : kRules) {
    // 7 and 18 are the lengths of "warning" and "safe or unsafe fix", the longest words of their
    // columns. With the gaps, the fix starts at offset 32 and the summary at 52. The summary comes
    // last and unpadded, so its length is free and no line ends in spaces.
    out += column(info.name, width) + column(severityName(info.severity), 7) +
           column(fixKindName(info.fix), 18) + std::string(info.summary) + "\n";
  }
  // The last line ends in a newline too, so the text can be printed as it is.
  return out;
}

}  // namespace babble
