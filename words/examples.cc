#include "words/examples.h"

#include <algorithm>
#include <array>
#include <string>

#include "words/inflection.h"

namespace babble {
namespace {

// Lexicographer files of verbs of the mind, feeling, a state and the
// weather: verb.cognition, verb.emotion, verb.stative and verb.weather.
// The senses' (verb.perception) are not among them: watching and listening
// are done ("we watched anxiously").
constexpr std::array<unsigned, 4> kNoActionFiles = {31, 37, 42, 43};
constexpr unsigned kPersonFile = 18;  // noun.person

constexpr std::array<std::string_view, 7> kPersonalPronouns = {"i",  "you",  "he", "she",
                                                               "we", "they", "one"};
// Before an adverb, these make what follows a state or a quality: "he was
// adequately prepared", "he looked vaguely familiar".
constexpr std::array<std::string_view, 16> kLinkingVerbs = {
    "is",    "are",    "was",   "were",   "am",      "be",     "been", "being",
    "seems", "seemed", "looks", "looked", "becomes", "became", "gets", "got"};
// Before a word, these make it a noun: "the files".
constexpr std::array<std::string_view, 14> kDeterminers = {"the",   "a",     "an",  "this", "that",
                                                           "these", "those", "my",  "your", "his",
                                                           "her",   "its",   "our", "their"};
// How far before the adverb its verb may stand: "we searched the files
// thoroughly".
constexpr std::size_t kVerbReach = 5;

template <typename Values, typename Value>
bool isOneOf(const Values& values, const Value& value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The words of an example in lower case; an empty word for punctuation,
// which ends a clause. An apostrophe or a hyphen parts words only.
std::vector<std::string> wordsOf(std::string_view example) {
  std::vector<std::string> words;
  std::string word;
  const auto end = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (char c : example) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (isLowerLetter(lower)) {
      word += lower;
    } else {
      end();
      if (c != ' ' && c != '\'' && c != '-' && c != '`') words.emplace_back();
    }
  }
  end();
  return words;
}

// A verb form read as a verb: the lemma it is a form of, and whether the
// form is a past participle's or a past tense's (irregular, or in -ed).
struct VerbForm {
  const Lemma* verb = nullptr;
  bool past = false;
};

// Used in that part of speech at least as often as `word` is in every other.
bool isReadAsVerb(const Database& database, const Lemma& verb, std::string_view word) {
  if (verb.frequency == 0) return false;
  for (Part part : {Part::Noun, Part::Adjective, Part::Adverb}) {
    if (frequencyOf(database, part, word) > verb.frequency) return false;
  }
  return true;
}

VerbForm verbFormOf(const Database& database, std::string_view word) {
  const auto [from, to] = database.verbExceptions.basesOf.equal_range(word);
  for (auto it = from; it != to; ++it) {
    const Lemma* verb = findLemma(database, Part::Verb, it->second);
    if (verb != nullptr && isReadAsVerb(database, *verb, word)) return {verb, !word.ends_with('s')};
  }
  for (std::string_view ending : {"ed", "ing", "es", "s"}) {
    for (const std::string& stem : stemsBefore(word, ending)) {
      const Lemma* verb = findLemma(database, Part::Verb, stem);
      if (verb != nullptr && isReadAsVerb(database, *verb, word)) return {verb, ending == "ed"};
    }
  }
  const Lemma* verb = findLemma(database, Part::Verb, word);
  if (verb != nullptr && isReadAsVerb(database, *verb, word)) return {verb, false};
  return {};
}

bool isOfAction(const Database& database, const Lemma& verb) {
  const Synset* sense = findSynset(database, Part::Verb, verb.senses.front());
  return sense != nullptr && !isOneOf(kNoActionFiles, sense->lexFile);
}

bool isPerson(const Database& database, std::string_view word) {
  if (isOneOf(kPersonalPronouns, word)) return true;
  const Lemma* noun = findLemma(database, Part::Noun, word);
  const Synset* sense =
      noun == nullptr ? nullptr : findSynset(database, Part::Noun, noun->senses.front());
  return sense != nullptr && sense->lexFile == kPersonFile;
}

// The verb form of words[i], unless a determiner stands before it ("the
// files") or it is one itself, or a pronoun.
VerbForm verbFormAt(const Database& database, const std::vector<std::string>& words,
                    std::size_t i) {
  const std::string_view word = words[i];
  if (isOneOf(kDeterminers, word) || isOneOf(kPersonalPronouns, word)) return {};
  if (i > 0 && isOneOf(kDeterminers, words[i - 1])) return {};
  return verbFormOf(database, word);
}

// The verb that the adverb at words[at] goes with, and where it stands;
// none when the adverb is said of a state or a quality, or of no verb.
struct VerbOfAdverb {
  VerbForm form;
  std::size_t at = 0;
};

VerbOfAdverb verbOfAdverb(const Database& database, const std::vector<std::string>& words,
                          std::size_t at) {
  const std::string_view before = at > 0 ? std::string_view(words[at - 1]) : "";
  const std::string_view after = at + 1 < words.size() ? std::string_view(words[at + 1]) : "";
  if (isOneOf(kLinkingVerbs, before)) return {};
  if (!after.empty() && !isOneOf(kDeterminers, after) && !isOneOf(kPersonalPronouns, after)) {
    const VerbForm next = verbFormOf(database, after);
    if (next.verb != nullptr) return {next, at + 1};
    if (findLemma(database, Part::Adjective, after) != nullptr) return {};
  }
  // Before it in its clause ("he spoke softly"), else after it, past the
  // subject ("bravely he went").
  for (std::size_t i = at; i > 0 && at - i < kVerbReach;) {
    --i;
    if (words[i].empty()) break;
    const VerbForm form = verbFormAt(database, words, i);
    if (form.verb == nullptr) continue;
    // "had been correctly depicted", "was rigidly erected": a state.
    if (form.past && i > 0 && isOneOf(kLinkingVerbs, words[i - 1])) return {};
    return {form, i};
  }
  for (std::size_t i = at + 1; i < words.size() && i - at <= kVerbReach; ++i) {
    if (words[i].empty()) break;
    const VerbForm form = verbFormAt(database, words, i);
    if (form.verb != nullptr) return {form, i};
  }
  return {};
}

}  // namespace

std::vector<std::string_view> examplesOf(std::string_view gloss) {
  std::vector<std::string_view> examples;
  for (std::size_t open = gloss.find('"'); open != std::string_view::npos;) {
    const std::size_t close = gloss.find('"', open + 1);
    if (close == std::string_view::npos) break;
    examples.push_back(gloss.substr(open + 1, close - open - 1));
    open = gloss.find('"', close + 1);
  }
  return examples;
}

bool showsSomebodyActing(const Database& database, std::string_view example,
                         std::span<const std::string_view> adverbs) {
  const std::vector<std::string> words = wordsOf(example);
  for (std::size_t at = 0; at < words.size(); ++at) {
    if (!isOneOf(adverbs, words[at])) continue;
    const VerbOfAdverb verb = verbOfAdverb(database, words, at);
    if (verb.form.verb == nullptr || !isOfAction(database, *verb.form.verb)) continue;
    for (std::size_t i = 0; i < verb.at; ++i) {
      if (i != at && isPerson(database, words[i])) return true;
    }
  }
  return false;
}

}  // namespace babble
