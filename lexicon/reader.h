// Reading "input.txt" into the Lexicon.
//
// The file is a sequence of whitespace-separated tokens (whitespace: space and
// the bytes 9 to 13; every other byte, NUL and bytes from 128 up included, is
// a token character). A list is a tag such as "<nouns" (ASCII case ignored),
// a count token and then that many word tokens, taken by position alone: a
// tag inside a list is a word, and the token after a tag is always its count.
// Tokens outside a list that are not tags are ignored. Tags and counts are
// read from the text before a token's first NUL.

#ifndef BABBLE_LEXICON_READER_H_
#define BABBLE_LEXICON_READER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lexicon/category.h"
#include "lexicon/lexicon.h"
#include "textio/text_stream.h"

namespace babble {

// One whitespace-delimited read into `token`, which is always emptied first.
// A stream that already met end of file or failed reads nothing and is marked
// failed. Meeting the end of the data marks end of file, even when a token ran
// up to it (that token is returned whole); a read that yields no character
// marks the stream failed too. The whitespace after a token is left unread.
// A read error marks the stream failed without end of file.
void readToken(TextInput& in, std::string& token);

// The token's leading decimal number as a count: an optional sign and digits,
// like strtoul in base 10. No digits give 0; values beyond 4294967295 give
// 4294967295; a minus sign negates modulo 2^32; the 32 bits are then signed.
// So "12>" is 12, "-3" is -3 and "4294967295" is -1.
std::int32_t parseCount(std::string_view token);

// The category whose tag `token` is, if any.
std::optional<WordCategory> findTag(std::string_view token);

// Reads `in` to its end, replacing a category's list each time its tag is
// met. Loading also ends when the stream fails without end of file (a missing
// or unreadable file); the Lexicon keeps what was loaded so far. A list cut
// short by the end of the file keeps its count; its missing words are empty.
void loadLexicon(TextInput& in, std::string& token, Lexicon& lexicon);

}  // namespace babble

#endif  // BABBLE_LEXICON_READER_H_
