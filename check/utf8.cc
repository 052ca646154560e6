/*
 * Decodes UTF-8 by hand: the lead byte gives the length, each continuation byte adds six bits, and
 * the finished code point is refused if overlong, a surrogate or past U+10FFFF.
 */
#include "check/utf8.h"

namespace babble {

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

Utf8Char decodeUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t size = utf8Length(lead);
  if (size == 1) return {1, lead};
  if (size == 0 || text.size() < size) return {};
  // The smallest code point of each length: shorter forms are overlong.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // The shift leaves only the payload bits of the lead: for C3 A9 the mask is 0x1F, so the lead
  // gives 3, and 3 << 6 | 0x29 is 0xE9.
  char32_t code = lead & (0x7Fu >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {};
    code = code << 6 | (next & 0x3Fu);
  }
  if (code < kLeast[size] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {size, code};
}

bool utf8Valid(std::string_view text) {
  while (!text.empty()) {
    if (static_cast<unsigned char>(text[0]) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    const Utf8Char c = decodeUtf8(text);
    if (c.size == 0) return false;
    text.remove_prefix(c.size);
  }
  return true;
}

}  // namespace babble
