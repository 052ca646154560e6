#include "check/json.h"

#include <gtest/gtest.h>

#include <string>

#include "check/utf8.h"

namespace babble {
namespace {

using namespace std::string_literals;

TEST(DecodeUtf8Test, TakesOnlyWellFormedCharacters) {
  const struct {
    std::string text;
    std::size_t size;
    char32_t code;
  } cases[] = {
      {"a", 1, 'a'},
      {"\0"s, 1, 0},
      {"\x7f", 1, 0x7f},
      {"\xc2\xa0", 2, 0xa0},
      {"\xdf\xbf", 2, 0x7ff},
      {"\xe0\xa0\x80", 3, 0x800},
      {"\xef\xbb\xbf<", 3, 0xfeff},
      {"\xed\x9f\xbf", 3, 0xd7ff},
      {"\xee\x80\x80", 3, 0xe000},
      {"\xf0\x90\x80\x80", 4, 0x10000},
      {"\xf4\x8f\xbf\xbf", 4, 0x10ffff},
      {"", 0, 0},
      {"\x80", 0, 0},          // a continuation byte alone
      {"\xc2", 0, 0},          // cut short
      {"\xe2\x80", 0, 0},      // cut short
      {"\xc2x", 0, 0},         // not continued
      {"\xc0\x80", 0, 0},      // overlong
      {"\xc1\xbf", 0, 0},      // overlong
      {"\xe0\x9f\xbf", 0, 0},  // overlong
      {"\xf0\x8f\xbf\xbf", 0, 0},
      {"\xed\xa0\x80", 0, 0},  // a surrogate
      {"\xed\xbf\xbf", 0, 0},
      {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xf5\x80\x80\x80", 0, 0},
      {"\xff", 0, 0},
  };
  for (const auto& c : cases) {
    const Utf8Char got = decodeUtf8(c.text);
    EXPECT_EQ(got.size, c.size) << c.text;
    EXPECT_EQ(got.code, c.code) << c.text;
  }
}

TEST(JsonStringTest, EscapesWhatJsonMustAndMendsWhatIsNoUtf8) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", "\"\""},
      {"plain 'text'", "\"plain 'text'\""},
      {"\"quoted\" and \\", "\"\\\"quoted\\\" and \\\\\""},
      {"\0\x01\n\x1f\x7f"s, "\"\\u0000\\u0001\\u000a\\u001f\x7f\""},
      {"caf\xc3\xa9 \xe2\x80\xa2", "\"caf\xc3\xa9 \xe2\x80\xa2\""},
      {"a\xff"
       "b\xc3",
       "\"a\xef\xbf\xbd"
       "b\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace babble
