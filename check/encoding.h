// What a file is made of, seen as its bytes stream by, and how to write it
// anew as UTF-8.
//
// babble reads bytes and writes them as they are: a list saved in UTF-16,
// in Windows-1252 or compressed still "loads", as nonsense. The checker
// tells such files by their first bytes (a byte-order mark, a container's
// magic number, NUL bytes between letters) and by the bytes that are no
// UTF-8. A fix writes the file anew: each function here takes the bytes a
// chunk at a time, with a small state between chunks, so that neither
// finding nor mending holds more of the file than one chunk.

#ifndef BABBLE_CHECK_ENCODING_H_
#define BABBLE_CHECK_ENCODING_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace babble {

// Finds the bytes that are no part of a well-formed UTF-8 character, across
// chunks: a sequence cut by a chunk's end is finished in the next.
struct Utf8Scanner {
  unsigned char pending[4] = {};
  std::size_t pendingSize = 0;
  std::size_t needed = 0;          // the size of the character being read
  std::uint64_t pendingStart = 0;  // the offset of its first byte
};

// Calls `invalid(offset, byte)` for each byte of `chunk` (at `offset` in the
// input) that is no part of a character, in order; a byte of a sequence
// begun in an earlier chunk may be told here.
template <typename Invalid>
void scanUtf8(Utf8Scanner& scanner, std::string_view chunk, std::uint64_t offset,
              Invalid&& invalid);

// The end of the input: the bytes of a sequence cut short are invalid.
template <typename Invalid>
void finishUtf8(Utf8Scanner& scanner, Invalid&& invalid);

// The character of Windows-1252 that the byte 128 to 255 stands for, or 0
// for the five bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
char32_t windows1252(unsigned char byte);

// `code` in UTF-8.
std::string utf8Of(char32_t code);

// The encodings of a whole file that babble cannot read.
enum class FileEncoding { Utf8, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The encoding the first bytes of a file show: a byte-order mark, or NUL
// bytes beside the bytes of ASCII letters; Utf8 when they show neither.
FileEncoding encodingOf(std::string_view start);

// What a file that is no text holds, named by its first bytes ("gzip",
// "zip" ...); nullopt for any other file.
std::optional<std::string_view> containerOf(std::string_view start);

// Ways to write a file anew, a chunk at a time.
enum class Transcoding {
  None,
  FromUtf16Le,  // a byte-order mark first is left out
  FromUtf16Be,
  FromUtf32Le,
  FromUtf32Be,
  FromWindows1252,  // each byte that is no part of a UTF-8 character
  LoneCrToLf,       // a carriage return alone ends a line: a line feed takes its place
};

// The state of a transcoding between chunks.
struct Transcoder {
  Transcoding transcoding = Transcoding::None;
  std::uint64_t offset = 0;  // of the next byte fed
  unsigned char carried[4] = {};
  std::size_t carriedSize = 0;
  char32_t highSurrogate = 0;
  bool afterCr = false;
  Utf8Scanner utf8;  // Windows-1252: the character being read
};

// Appends to `out` what `chunk`, the next bytes, becomes.
void transcode(Transcoder& transcoder, std::string_view chunk, std::string& out);

// Appends what is left at the end of the input.
void finishTranscoding(Transcoder& transcoder, std::string& out);

// The transcoding from a file's encoding, None for UTF-8.
Transcoding transcodingFrom(FileEncoding encoding);

// ---- The scanner's templates. ----

namespace utf8_detail {

// Whether `next` may follow `lead` as the second byte of a character: the
// ranges that rule out overlong forms, surrogates and values past U+10FFFF.
inline bool maySecond(unsigned char lead, unsigned char next) {
  if ((next & 0xC0) != 0x80) return false;
  switch (lead) {
    case 0xE0:
      return next >= 0xA0;
    case 0xED:
      return next <= 0x9F;
    case 0xF0:
      return next >= 0x90;
    case 0xF4:
      return next <= 0x8F;
    default:
      return true;
  }
}

inline std::size_t leadSize(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// How many bytes from `at` on are ASCII, a word at a time.
inline std::size_t asciiRun(std::string_view text, std::size_t at) {
  std::size_t i = at;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & kHigh) != 0) break;
    i += 8;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i - at;
}

}  // namespace utf8_detail

template <typename Invalid>
void scanUtf8(Utf8Scanner& s, std::string_view chunk, std::uint64_t offset, Invalid&& invalid) {
  std::size_t i = 0;
  while (i < chunk.size()) {
    if (s.pendingSize == 0) {
      i += utf8_detail::asciiRun(chunk, i);
      if (i == chunk.size()) break;
      const auto lead = static_cast<unsigned char>(chunk[i]);
      const std::size_t size = utf8_detail::leadSize(lead);
      if (size == 0) {
        invalid(offset + i, lead);
      } else {
        s.pending[0] = lead;
        s.pendingSize = 1;
        s.needed = size;
        s.pendingStart = offset + i;
      }
      ++i;
      continue;
    }
    const auto next = static_cast<unsigned char>(chunk[i]);
    const bool fits =
        s.pendingSize == 1 ? utf8_detail::maySecond(s.pending[0], next) : (next & 0xC0) == 0x80;
    if (!fits) {
      // The sequence breaks off: its bytes so far are no character, and
      // `next` starts afresh.
      for (std::size_t k = 0; k < s.pendingSize; ++k) invalid(s.pendingStart + k, s.pending[k]);
      s.pendingSize = 0;
      continue;
    }
    s.pending[s.pendingSize++] = next;
    ++i;
    if (s.pendingSize == s.needed) s.pendingSize = 0;
  }
}

template <typename Invalid>
void finishUtf8(Utf8Scanner& s, Invalid&& invalid) {
  for (std::size_t k = 0; k < s.pendingSize; ++k) invalid(s.pendingStart + k, s.pending[k]);
  s.pendingSize = 0;
}

}  // namespace babble

#endif  // BABBLE_CHECK_ENCODING_H_
