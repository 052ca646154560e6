// Reading UTF-8, for showing tokens as the user typed them.
//
// babble itself applies no encoding: a token is bytes. The checker decodes
// them only to show them: a character that is valid UTF-8 passes as it is, a
// byte that is not is shown by its value.

#ifndef BABBLE_CHECK_UTF8_H_
#define BABBLE_CHECK_UTF8_H_

#include <cstddef>
#include <string_view>

namespace babble {

struct Utf8Char {
  std::size_t size = 0;  // bytes; 0 when `text` does not start with a character
  char32_t code = 0;
};

// How many bytes a character that starts with the byte `lead` takes: 1 for
// ASCII, 2 to 4 for a byte that leads a longer one, 0 for a byte that leads
// none (a continuation byte, C0, C1, F5 and up).
std::size_t utf8Length(unsigned char lead);

// The character that starts `text`. A stray continuation byte, a sequence
// cut short, an overlong form, a surrogate or a value past U+10FFFF is none.
Utf8Char decodeUtf8(std::string_view text);

// Whether all of `text` is well-formed UTF-8.
bool utf8Valid(std::string_view text);

}  // namespace babble

#endif  // BABBLE_CHECK_UTF8_H_
