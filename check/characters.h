// What a character is to a reader, for the characters babble takes as
// letters of a token but a person does not see as such.
//
// babble splits tokens at space and the bytes 9 to 13 only. Every other
// character is part of a word, also one that shows as a space, one that
// shows as nothing, and a control character. The checker finds them by
// their Unicode general category (Unicode 15.1), not by a list of the ones
// seen so far: every space separator (Zs), line and paragraph separator (Zl,
// Zp) and format character (Cf), and every control character (Cc).

#ifndef BABBLE_CHECK_CHARACTERS_H_
#define BABBLE_CHECK_CHARACTERS_H_

#include <cstddef>

namespace babble {

enum class CharacterKind {
  Plain,          // shows as itself
  Space,          // shows as a space or a line break: a space separator, U+0085, U+200B
  Invisible,      // a format character that shows as nothing
  Joiner,         // U+200C or U+200D, which join or part letters in some scripts and emoji
  ByteOrderMark,  // U+FEFF
  Control,        // a control character other than whitespace: C0, DEL, C1
};

// The kind of the character `code`. The whitespace babble splits at (9 to
// 13, 32), and NUL, which ends a word's written text, are Plain here.
CharacterKind characterKind(char32_t code);

// Whether `code` is of the general category Cf.
bool isFormatCharacter(char32_t code);

// Whether `code` is a space, line or paragraph separator (Zs, Zl, Zp).
bool isSeparator(char32_t code);

// How many columns a terminal gives the character: 0 for a combining mark,
// 2 for a wide East Asian character or an emoji, else 1.
std::size_t columnsOf(char32_t code);

}  // namespace babble

#endif  // BABBLE_CHECK_CHARACTERS_H_
