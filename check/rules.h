// The rules of babble-check: every kind of finding, with a stable name.
//
// One table holds each rule once, as ruff's registry does: its name (what
// `--disable` takes and what every format shows, as clang shows
// [-Wunused]), its severity, a one-line summary, whether it can mend what
// it finds, and an example of a line it finds with what `--fix` makes of
// it. `--list-rules`, the manual page's list, SARIF's rules and the rule
// names of the text and JSON formats all come from this table, so that
// they cannot disagree. Names are lower case words joined by hyphens and
// never change once released; a rule's severity is fixed.

#ifndef BABBLE_CHECK_RULES_H_
#define BABBLE_CHECK_RULES_H_

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace babble {

enum class Severity { Warning, Note };

// In the order of the table, which is the order --list-rules prints.
enum class Rule {
  // Tags.
  UnknownTag,
  ClosingTag,
  TagWithoutBracket,
  RepeatedTag,
  TagAtEnd,
  // Counts.
  TagAsCount,
  MissingCount,
  CountNotNumber,
  CountOutOfRange,
  NegativeCount,
  CountTrailingText,
  CountJoinedWord,
  DetachedBracket,
  // The words of a list against its count.
  TagAsWord,
  ListCutShort,
  WordsAfterList,
  EmptyList,
  EmptyOptionalList,
  LongList,
  // Words.
  StuckMark,
  JoinedWords,
  LoneMark,
  NumberedList,
  CommentInList,
  MarkdownTable,
  Json,
  HtmlEntity,
  NulInWord,
  UnicodeSpace,
  InvisibleCharacter,
  ControlCharacter,
  ByteOrderMark,
  // The file as a whole.
  Utf16,
  Utf32,
  BinaryFile,
  LegacyEncoding,
  CrLineEnds,
  EndByte,
  OutOfMemory,
  OutsideTokens,
  NothingToLoad,
  MissingList,
  MissingOptionalList,
};

inline constexpr std::size_t kRuleCount = static_cast<std::size_t>(Rule::MissingOptionalList) + 1;

// What a rule's findings may carry as a fix. A safe fix changes the file to
// what it plainly means and --fix applies it; an unsafe one is a guess that
// only --unsafe-fixes applies.
enum class FixKind {
  None,    // never a fix
  Safe,    // a safe fix, whenever the mend is certain
  Unsafe,  // an unsafe fix
  Either,  // safe in some cases, unsafe in others
};

struct RuleInfo {
  Rule rule;
  std::string_view name;
  Severity severity;
  FixKind fix;
  std::string_view summary;  // what the rule finds, in one line
  // A line of input.txt the rule finds, and what its fix makes of the
  // line (empty for a rule without a fix). Each is checked by a test.
  std::string_view example;
  std::string_view fixed;
};

extern const std::array<RuleInfo, kRuleCount> kRules;

inline const RuleInfo& ruleInfo(Rule rule) { return kRules[static_cast<std::size_t>(rule)]; }
inline std::string_view ruleName(Rule rule) { return ruleInfo(rule).name; }

// The rule named `name` exactly, if any.
std::optional<Rule> findRule(std::string_view name);

// A set of rules, such as those --disable silences.
using RuleSet = std::bitset<kRuleCount>;

inline bool contains(const RuleSet& rules, Rule rule) {
  return rules.test(static_cast<std::size_t>(rule));
}

// "warning" or "note".
std::string_view severityName(Severity severity);

// "safe fix", "unsafe fix", "safe or unsafe fix", or "-" for none.
std::string_view fixKindName(FixKind fix);

// What --list-rules prints: one line per rule, its name first, then its
// severity, its fix and its summary, in columns.
std::string ruleListing();

}  // namespace babble

#endif  // BABBLE_CHECK_RULES_H_
