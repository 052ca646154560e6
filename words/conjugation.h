// The third person singular present of an English verb: "see" gives "sees",
// the form babble's clauses need after a singular subject.
//
// The form is the -s form of inflection.h (watches, goes, carries, plays,
// sees). "be" and "have" give "is" and "has". A verb that doubles its last
// consonant before "es" (quiz, quizzes) is known only from WordNet's
// exception list, passed in as `doubled`.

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
