#include "check/characters.h"

#include <algorithm>
#include <array>

namespace babble {
namespace {

struct Range {
  char32_t first;
  char32_t last;
};

template <std::size_t kSize>
bool inRanges(const std::array<Range, kSize>& ranges, char32_t code) {
  // The ranges are in order: the first that does not end before `code`.
  const auto it = std::lower_bound(ranges.begin(), ranges.end(), code,
                                   [](const Range& range, char32_t c) { return range.last < c; });
  return it != ranges.end() && it->first <= code;
}

// General category Cf, Unicode 15.1.
constexpr std::array<Range, 21> kFormat = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

// General categories Zs, Zl and Zp.
constexpr std::array<Range, 8> kSeparators = {{
    {0x0020, 0x0020},
    {0x00A0, 0x00A0},
    {0x1680, 0x1680},
    {0x2000, 0x200A},
    {0x2028, 0x2029},
    {0x202F, 0x202F},
    {0x205F, 0x205F},
    {0x3000, 0x3000},
}};

// Marks that combine with the character before them, taking no column of
// their own (the common blocks; a terminal may differ on rarer ones).
constexpr std::array<Range, 14> kCombining = {{
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E},
    {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
    {0xE0100, 0xE01EF},
}};

// Wide East Asian characters and emoji, two columns each.
constexpr std::array<Range, 16> kWide = {{
    {0x1100, 0x115F},
    {0x2E80, 0x303E},
    {0x3041, 0x33FF},
    {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF},
    {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},
    {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF},
    {0x20000, 0x3FFFD},
}};

}  // namespace

bool isFormatCharacter(char32_t code) { return inRanges(kFormat, code); }

bool isSeparator(char32_t code) { return inRanges(kSeparators, code); }

CharacterKind characterKind(char32_t code) {
  if (code < 0x20) {
    // NUL ends a word's written text, 26 ends the input, and 9 to 13 part
    // tokens: none of them is ever inside a word.
    return code == 0 || code == 26 || (code >= 9 && code <= 13) ? CharacterKind::Plain
                                                                : CharacterKind::Control;
  }
  if (code < 0x7F) return CharacterKind::Plain;
  // U+0085, a next-line control, ends a line where it means anything.
  if (code == 0x85) return CharacterKind::Space;
  if (code <= 0x9F) return CharacterKind::Control;
  if (isSeparator(code)) return CharacterKind::Space;
  if (code == 0xFEFF) return CharacterKind::ByteOrderMark;
  // A zero-width space parts words as a space does, showing nothing.
  if (code == 0x200B) return CharacterKind::Space;
  if (code == 0x200C || code == 0x200D) return CharacterKind::Joiner;
  if (isFormatCharacter(code)) return CharacterKind::Invisible;
  return CharacterKind::Plain;
}

std::size_t columnsOf(char32_t code) {
  if (inRanges(kCombining, code)) return 0;
  return inRanges(kWide, code) ? 2 : 1;
}

}  // namespace babble
