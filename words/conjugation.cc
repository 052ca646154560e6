#include "words/conjugation.h"

#include <array>
#include <utility>

namespace babble {
namespace {

// The two verbs whose third person is not spelled from the base form.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kIrregular = {{
    {"be", "is"},
    {"have", "has"},
}};

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Ends in a hissing sound that needs a syllable of its own before the s.
bool endsInSibilant(std::string_view base) {
  return base.ends_with('s') || base.ends_with('x') || base.ends_with('z') ||
         base.ends_with("ch") || base.ends_with("sh");
}

// The last letter is `letter` and the one before it a consonant.
bool endsInConsonantAnd(std::string_view base, char letter) {
  return base.size() >= 2 && base.back() == letter && !isVowel(base[base.size() - 2]);
}

}  // namespace

bool isDoubledThirdPerson(std::string_view form, std::string_view base) {
  return !base.empty() && form.size() == base.size() + 3 && form.starts_with(base) &&
         form[base.size()] == base.back() && form.ends_with("es");
}

std::string thirdPersonSingular(std::string_view base, const DoubledVerbs& doubled) {
  for (const auto& [verb, form] : kIrregular) {
    if (base == verb) return std::string(form);
  }
  std::string form(base);
  if (!base.empty() && doubled.contains(form)) {
    form += base.back();
    form += "es";
  } else if (endsInSibilant(base) || endsInConsonantAnd(base, 'o')) {
    form += "es";
  } else if (endsInConsonantAnd(base, 'y')) {
    form.back() = 'i';
    form += "es";
  } else {
    form += 's';
  }
  return form;
}

}  // namespace babble
