/*
 * Holds characterKind and columnsOf to expected answers for chosen code points, one table row or
 * one assertion to a character; the two tests share no state, so either can run alone.
 */
#include "check/characters.h"

#include <gtest/gtest.h>

namespace babble {
namespace {

// The codes sit at both sides of the edges of the ranges, so a bound off by one fails a row: 0x9F
// is Control, 0xA0 is Space, 0xA1 is Plain again. 0x1A is Plain among the control codes around it;
// babble ends the input at that byte, so no word holds it.
TEST(CharacterKindTest, JudgesByCategory) {
  const struct {
    char32_t code;
    CharacterKind kind;
  } cases[] = {
      {'a', CharacterKind::Plain},
      {' ', CharacterKind::Plain},  // whitespace parts tokens: never in a word
      {'\t', CharacterKind::Plain},
      {0, CharacterKind::Plain},
      {0x1A, CharacterKind::Plain},
      {0x01, CharacterKind::Control},
      {0x08, CharacterKind::Control},
      {0x1B, CharacterKind::Control},
      {0x1F, CharacterKind::Control},
      {0x7E, CharacterKind::Plain},
      {0x7F, CharacterKind::Control},
      {0x80, CharacterKind::Control},
      {0x85, CharacterKind::Space},
      {0x9F, CharacterKind::Control},
      {0xA0, CharacterKind::Space},
      {0xA1, CharacterKind::Plain},
      {0xAD, CharacterKind::Invisible},
      {0xE9, CharacterKind::Plain},
      {0x061C, CharacterKind::Invisible},
      {0x1680, CharacterKind::Space},
      {0x180E, CharacterKind::Invisible},
      {0x2000, CharacterKind::Space},
      {0x200A, CharacterKind::Space},
      {0x200B, CharacterKind::Space},
      {0x200C, CharacterKind::Joiner},
      {0x200D, CharacterKind::Joiner},
      {0x200E, CharacterKind::Invisible},
      {0x2010, CharacterKind::Plain},
      {0x2028, CharacterKind::Space},
      {0x2029, CharacterKind::Space},
      {0x202A, CharacterKind::Invisible},
      {0x202E, CharacterKind::Invisible},
      {0x202F, CharacterKind::Space},
      {0x205F, CharacterKind::Space},
      {0x2060, CharacterKind::Invisible},
      {0x2064, CharacterKind::Invisible},
      {0x2065, CharacterKind::Plain},  // unassigned
      {0x2066, CharacterKind::Invisible},
      {0x2069, CharacterKind::Invisible},
      {0x206F, CharacterKind::Invisible},
      {0x2070, CharacterKind::Plain},
      {0x3000, CharacterKind::Space},
      {0xFEFF, CharacterKind::ByteOrderMark},
      {0xFFF9, CharacterKind::Invisible},
      {0xFFFC, CharacterKind::Plain},
      {0x1343F, CharacterKind::Invisible},
      {0xE0001, CharacterKind::Invisible},
      {0xE0020, CharacterKind::Invisible},
      {0xE007F, CharacterKind::Invisible},
      {0xE0080, CharacterKind::Plain},
  };
  for (const auto& c : cases) {
    // C++20 deletes operator<< for a char32_t on a narrow stream, so the code goes through
    // unsigned; a failure then names it in hex, as the table writes it.
    EXPECT_EQ(characterKind(c.code), c.kind) << std::hex << static_cast<unsigned>(c.code);
  }
}

// 0x0301 is judged alone, with no letter before it: the width belongs to the code, not to its
// place in a word.
TEST(ColumnsTest, CountsWhatATerminalShows) {
  EXPECT_EQ(columnsOf('a'), 1u);
  EXPECT_EQ(columnsOf(0xE9), 1u);
  EXPECT_EQ(columnsOf(0x0301), 0u);  // a combining acute accent
  EXPECT_EQ(columnsOf(0x4E2D), 2u);  // a CJK ideograph
  EXPECT_EQ(columnsOf(0xFF1C), 2u);  // the full-width '<'
  EXPECT_EQ(columnsOf(0x1F600), 2u);
}

}  // namespace
}  // namespace babble
