// The third person singular present of an English verb: "see" gives "sees",
// the form babble's clauses need after a singular subject.
//
// The spelling rules: a verb ending in s, x, z, ch or sh takes "es"
// (watches); one ending in a consonant and o takes "es" (goes); one ending in
// a consonant and y turns the y into "ies" (carries), while a vowel and y
// just takes "s" (plays); every other verb takes "s". "be" and "have" give
// "is" and "has". A verb that doubles its last consonant before "es" (quiz,
// quizzes) is known only from WordNet's exception list, passed in as
// `doubled`.

#ifndef BABBLE_WORDS_CONJUGATION_H_
#define BABBLE_WORDS_CONJUGATION_H_

#include <string>
#include <string_view>
#include <unordered_set>

namespace babble {

// The verbs, in their base form, whose third person doubles the last
// consonant: "quiz" when the exception list has "quizzes".
using DoubledVerbs = std::unordered_set<std::string>;

// Whether `form` is `base` with its last letter doubled and "es" added, the
// shape of an exception-list entry that DoubledVerbs records.
bool isDoubledThirdPerson(std::string_view form, std::string_view base);

// The third person singular present of the lower-case verb `base`.
std::string thirdPersonSingular(std::string_view base, const DoubledVerbs& doubled);

}  // namespace babble

#endif  // BABBLE_WORDS_CONJUGATION_H_
