// The source line under a finding, as clang shows it:
//
//   input.txt:2:1: warning: '<verb' is not a tag, ... [unknown-tag]
//       2 | <verb 2> sees chases
//         | ^~~~~
//         | <verbs
//
// the line itself, a caret with tildes under the bytes the finding names,
// and a fix-it line with what the finding's fix puts there, under what it
// replaces. A character that would not show (a control byte, a byte that is
// no UTF-8, an invisible character) is shown escaped, as in a message, and
// a tab as the spaces to the next tab stop. A long line is cut around the
// place, "..." marking each cut: the excerpt reads a few hundred bytes of
// the input, however long the line, so that memory never grows with it.

#ifndef BABBLE_CHECK_EXCERPT_H_
#define BABBLE_CHECK_EXCERPT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "check/fix.h"
#include "check/positions.h"

namespace babble {

// What an excerpt shows.
struct ExcerptPlace {
  std::uint64_t offset = 0;  // the byte the finding names
  std::uint64_t length = 0;  // and how many it speaks of (0: just a place)
  Position position;         // where the byte stands
};

// How much of a line an excerpt shows at most, in bytes, before and after
// the place, and of the bytes the finding speaks of.
inline constexpr std::uint64_t kExcerptBefore = 60;
inline constexpr std::uint64_t kExcerptAfter = 60;
inline constexpr std::uint64_t kExcerptUnderlined = 80;

// Each line is its gutter and its text: "    2 | " and "<verb 2> sees
// chases", then "      | " and "^~~~~", then "      | " and "<verbs".
struct Excerpt {
  std::string gutter;  // the line's number and a bar
  std::string blank;   // as wide, without the number
  std::string text;    // the line as shown, empty when it cannot be read
  std::string caret;
  std::string fixIt;       // empty when the fix puts nothing on the bytes shown
  std::uint64_t from = 0;  // the bytes the excerpt shows: [from, to)
  std::uint64_t to = 0;
};

// The excerpt of `place`, read from `source`, with the replacements of
// `fix` that stand on the bytes shown (none: nullptr). Nothing (line
// empty) when the place cannot be read.
Excerpt excerptOf(ByteSource source, const ExcerptPlace& place, const Fix* fix);

}  // namespace babble

#endif  // BABBLE_CHECK_EXCERPT_H_
