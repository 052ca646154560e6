/*
 * Spells a verb's third person singular from its base: the irregular table wins, then the caller's
 * doubled verbs, then withEndingS.
 */
#include "words/conjugation.h"

#include <array>
#include <utility>

#include "words/inflection.h"

namespace babble {
namespace {

// The two verbs whose third person is not spelled from the base form.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kIrregular = {{
    {"be", "is"},
    {"have", "has"},
}};

}  // namespace

bool isDoubledThirdPerson(std::string_view form, std::string_view base) {
  // The empty and size tests come first: they keep back() and the index in range. "quizzes" passes
  // for "quiz": 7 = 4 + 3.
  return !base.empty() && form.size() == base.size() + 3 && form.starts_with(base) &&
         form[base.size()] == base.back() && form.ends_with("es");
}

std::string thirdPersonSingular(std::string_view base, const DoubledVerbs& doubled) {
  for (const auto& [verb, form] : kIrregular) {
    if (base == verb) return std::string(form);
  }
  std::string form(base);
  // An empty base leaves here, before back() needs a last letter.
  if (base.empty() || !doubled.contains(form)) return withEndingS(base);
  form += base.back();
  form += "es";
  return form;
}

}  // namespace babble
