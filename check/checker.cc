/*
 * Stateless helpers that turn tokens, counts and categories into the pieces of a finding's
 * message, and classify short texts such as "12>" or "EOF" for the code that judges a list.
 */
#include "check/checker.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/token_text.h"

namespace babble::checker {

// Only 1 takes `one`, so zero reads "0 words".
std::string plural(std::uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string number(std::uint64_t n) { return std::to_string(n); }

// `written` can exceed what was kept, so the smaller size bounds the view; it points into the
// token's kept bytes and owns nothing.
std::string_view writtenKept(const Token& token) {
  return {token.kept, std::min(token.keptSize, static_cast<std::size_t>(token.written))};
}

std::string quotedWritten(const Token& token) {
  return quoted(writtenKept(token), token.written > token.keptSize);
}
std::string quotedKept(const Token& token) {
  return quoted(token.keptText(), token.size > token.keptSize);
}

// Empty when nothing is found, so the result can be appended to a message unconditionally.
std::string invisibleRemark(std::string_view text) {
  const std::optional<Invisible> invisible = findInvisible(text);
  if (!invisible) return "";
  return "; " + invisibleName(invisible->code) + " is not whitespace to babble";
}

bool isUsedByText(WordCategory category) { return category != WordCategory::Preposition; }
bool isNeeded(WordCategory category) {
  return category == WordCategory::Noun || category == WordCategory::Verb;
}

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
    // Meant for nouns and verbs, which isNeeded names; a preposition would land here too, so ask
    // isUsedByText first.
    default:
      return "output.txt will stay empty";
  }
}

std::size_t indexOf(WordCategory category) { return static_cast<std::size_t>(category); }

Severity severityOf(Rule rule) { return ruleInfo(rule).severity; }

std::int64_t numberOf(std::string_view text, bool whole) {
  // Only one '>' goes: "12>" gives 12, but "12>>" gives -1 at the second.
  if (text.ends_with('>')) text.remove_suffix(1);
  // Nine digits at most, so the value stays below 2^31.
  if (!whole || text.empty() || text.size() > 9) return -1;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isCapitals(std::string_view word) {
  // The size test also keeps out empty text, for which all_of is true.
  return word.size() >= 2 &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace babble::checker
