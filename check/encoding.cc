/*
 * Tells what a file is from its first bytes and rewrites its contents as UTF-8 or with other line
 * ends. A caller picks a transcoding, feeds the chunks in order to transcode with one Transcoder,
 * then calls finishTranscoding once. What a chunk's end leaves undecided (a partial code unit, a
 * high surrogate, an unfinished UTF-8 sequence, a carriage return) waits in that Transcoder, so
 * the output does not depend on where the chunks are cut. Output is appended to the caller's
 * string.
 */
#include "check/encoding.h"

#include <array>

namespace babble {
namespace {

// Windows-1252 from 0x80 to 0x9F; from 0xA0 on it is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Surrogates and values past U+10FFFF are not checked here, so callers must replace them first.
// Each continuation byte carries six bits: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A zero from the table means an undefined byte; it becomes U+FFFD, as otherwise a NUL would be
// written.
void appendWindows1252(std::string& out, unsigned char byte) {
  const char32_t code = windows1252(byte);
  appendUtf8(out, code == 0 ? kReplacementCharacter : code);
}

// Also accepts '<', which can be the first character of a list. The argument is wider than a byte
// so that encodingOf can pass 0x100 for a position past the end, which matches nothing.
bool isAsciiLetterOrDigit(unsigned c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '<';
}

// The code unit of `size` bytes at `bytes`, little- or big-endian.
char32_t unitAt(const unsigned char* bytes, std::size_t size, bool little) {
  char32_t unit = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Byte i counts from the least significant end, so 3D D8 read little-endian gives 0xD83D.
    unit |= static_cast<char32_t>(bytes[little ? i : size - 1 - i]) << (8 * i);
  }
  return unit;
}

// UTF-16 and UTF-32: whole code units, a byte-order mark first left out.
void transcodeUnits(Transcoder& t, std::string_view chunk, std::string& out) {
  const bool little =
      t.transcoding == Transcoding::FromUtf16Le || t.transcoding == Transcoding::FromUtf32Le;
  const std::size_t size =
      t.transcoding == Transcoding::FromUtf16Le || t.transcoding == Transcoding::FromUtf16Be ? 2
                                                                                             : 4;
  // Bytes are gathered one by one in `carried` because a chunk may end inside a unit; the rest of
  // the loop runs only once a unit is whole.
  for (char c : chunk) {
    t.carried[t.carriedSize++] = static_cast<unsigned char>(c);
    if (t.carriedSize < size) continue;
    t.carriedSize = 0;
    const char32_t unit = unitAt(t.carried, size, little);
    // The offset grows by whole units, so it is zero only for the first one. A mark later in the
    // input is kept as the character U+FEFF.
    const bool first = t.offset == 0;
    t.offset += size;
    if (first && unit == 0xFEFF) continue;
    // A high surrogate is held back until the next unit shows whether it has a partner. If one was
    // already waiting, it had none and becomes U+FFFD.
    if (size == 2 && unit >= 0xD800 && unit <= 0xDBFF) {
      if (t.highSurrogate != 0) appendUtf8(out, kReplacementCharacter);
      t.highSurrogate = unit;
      continue;
    }
    if (size == 2 && unit >= 0xDC00 && unit <= 0xDFFF && t.highSurrogate != 0) {
      // Each half gives ten bits: D83D and DE00 make 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      appendUtf8(out, 0x10000 + ((t.highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
      t.highSurrogate = 0;
      continue;
    }
    // The waiting high surrogate is replaced before the current unit is written, which keeps the
    // output in input order; the unit itself is not lost.
    if (t.highSurrogate != 0) appendUtf8(out, kReplacementCharacter);
    t.highSurrogate = 0;
    // Catches a low surrogate with no high one before it, and in UTF-32 any surrogate or a value
    // past U+10FFFF.
    const bool valid = unit <= 0x10FFFF && !(unit >= 0xD800 && unit <= 0xDFFF);
    appendUtf8(out, valid ? unit : kReplacementCharacter);
  }
}

// Windows-1252: the bytes of well-formed UTF-8 characters pass, every other
// byte becomes its character.
void transcodeWindows1252(Transcoder& t, std::string_view chunk, std::string& out) {
  Utf8Scanner& s = t.utf8;
  // `i` advances only when a byte is consumed, so a byte that breaks a sequence is looked at again
  // with nothing pending.
  for (std::size_t i = 0; i < chunk.size();) {
    const auto byte = static_cast<unsigned char>(chunk[i]);
    if (s.pendingSize == 0) {
      const std::size_t size = utf8_detail::leadSize(byte);
      if (size == 1) {
        out += static_cast<char>(byte);
      } else if (size == 0) {
        appendWindows1252(out, byte);
      } else {
        s.pending[0] = byte;
        s.pendingSize = 1;
        s.needed = size;
      }
      ++i;
      continue;
    }
    const bool fits =
        s.pendingSize == 1 ? utf8_detail::maySecond(s.pending[0], byte) : (byte & 0xC0) == 0x80;
    if (!fits) {
      // The held bytes were no UTF-8 after all, so each is converted by itself. In E9 followed by
      // a space, E9 looks like the lead of three bytes; the space does not fit, so C3 A9 is
      // written and the space then passes as ASCII.
      for (std::size_t k = 0; k < s.pendingSize; ++k) appendWindows1252(out, s.pending[k]);
      s.pendingSize = 0;
      continue;  // the byte starts afresh
    }
    s.pending[s.pendingSize++] = byte;
    ++i;
    if (s.pendingSize == s.needed) {
      out.append(reinterpret_cast<const char*>(s.pending), s.pendingSize);
      s.pendingSize = 0;
    }
  }
}

// Holds each carriage return back until the next byte is seen: before a line feed it is written
// unchanged, before anything else it becomes a line feed. So CR CR LF turns into LF CR LF.
void transcodeLoneCr(Transcoder& t, std::string_view chunk, std::string& out) {
  for (char c : chunk) {
    if (t.afterCr && c != '\n') {
      out += '\n';
    } else if (t.afterCr) {
      out += '\r';
    }
    t.afterCr = c == '\r';
    if (!t.afterCr) out += c;
  }
}

}  // namespace

char32_t windows1252(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kWindows1252High[byte - 0x80];
}

std::string utf8Of(char32_t code) {
  std::string out;
  appendUtf8(out, code);
  return out;
}

FileEncoding encodingOf(std::string_view start) {
  // Past the end this gives 0x100, which equals no byte value, so a short or empty start fails the
  // comparisons without a length check.
  const auto at = [&](std::size_t i) {
    return i < start.size() ? static_cast<unsigned char>(start[i]) : 0x100u;
  };
  // Byte-order marks; UTF-32's FF FE 00 00 begins as UTF-16's FF FE.
  if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) return FileEncoding::Utf32Le;
  if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) return FileEncoding::Utf32Be;
  if (at(0) == 0xFF && at(1) == 0xFE) return FileEncoding::Utf16Le;
  if (at(0) == 0xFE && at(1) == 0xFF) return FileEncoding::Utf16Be;
  // Without one: ASCII in code units, NUL bytes around each letter.
  if (start.size() >= 8) {
    // Eight bytes hold two UTF-32 units. Both must look like ASCII, as in 3C 00 00 00 6E 00 00 00,
    // so one letter beside NUL bytes is not enough.
    const auto isLetter = [&](std::size_t i) { return isAsciiLetterOrDigit(at(i)); };
    if (isLetter(0) && at(1) == 0 && at(2) == 0 && at(3) == 0 && isLetter(4) && at(5) == 0)
      return FileEncoding::Utf32Le;
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && isLetter(3) && at(4) == 0 && at(5) == 0)
      return FileEncoding::Utf32Be;
  }
  return FileEncoding::Utf8;
}

std::optional<std::string_view> containerOf(std::string_view start) {
  struct Magic {
    std::string_view bytes;
    std::string_view name;
  };
  // The xz entry gives its length because its last byte is NUL, where a view made from a plain
  // literal would stop. Some literals are split so that a hex escape does not take in the
  // following digit or letter.
  static constexpr Magic kMagic[] = {
      {"\x1F\x8B", "compressed (gzip)"},
      {"PK\x03\x04", "a zip archive"},
      {"BZh", "compressed (bzip2)"},
      {std::string_view("\xFD"
                        "7zXZ\0",
                        6),
       "compressed (xz)"},
      {"\x28\xB5\x2F\xFD", "compressed (zstd)"},
      {"7z\xBC\xAF\x27\x1C", "a 7-Zip archive"},
      {"%PDF-", "a PDF document"},
      {"\x89PNG", "a PNG image"},
      {"\xFF\xD8\xFF", "a JPEG image"},
      {"\x7F"
       "ELF",
       "a program (ELF)"},
      {std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "an old Office document"},
  };
  for (const Magic& magic : kMagic) {
    // A start shorter than the magic number does not match. The name returned views static text,
    // so it does not depend on `start`.
    if (start.starts_with(magic.bytes)) return magic.name;
  }
  return std::nullopt;
}

Transcoding transcodingFrom(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Utf16Le:
      return Transcoding::FromUtf16Le;
    case FileEncoding::Utf16Be:
      return Transcoding::FromUtf16Be;
    case FileEncoding::Utf32Le:
      return Transcoding::FromUtf32Le;
    case FileEncoding::Utf32Be:
      return Transcoding::FromUtf32Be;
    default:
      return Transcoding::None;
  }
}

// The state belongs to one input and one transcoding; use a fresh Transcoder for each file.
void transcode(Transcoder& t, std::string_view chunk, std::string& out) {
  switch (t.transcoding) {
    case Transcoding::FromUtf16Le:
    case Transcoding::FromUtf16Be:
    case Transcoding::FromUtf32Le:
    case Transcoding::FromUtf32Be:
      transcodeUnits(t, chunk, out);
      return;
    case Transcoding::FromWindows1252:
      transcodeWindows1252(t, chunk, out);
      return;
    case Transcoding::LoneCrToLf:
      transcodeLoneCr(t, chunk, out);
      return;
    default:
      out += chunk;
  }
}

void finishTranscoding(Transcoder& t, std::string& out) {
  switch (t.transcoding) {
    case Transcoding::FromUtf16Le:
    case Transcoding::FromUtf16Be:
    case Transcoding::FromUtf32Le:
    case Transcoding::FromUtf32Be:
      // A code unit cut short, or a lone high surrogate, is no character.
      if (t.highSurrogate != 0 || t.carriedSize > 0) appendUtf8(out, kReplacementCharacter);
      t.highSurrogate = 0;
      t.carriedSize = 0;
      return;
    case Transcoding::FromWindows1252:
      // A sequence cut short by the end is treated like one broken off: E2 80 becomes the two
      // characters U+00E2 and U+20AC.
      for (std::size_t k = 0; k < t.utf8.pendingSize; ++k)
        appendWindows1252(out, t.utf8.pending[k]);
      t.utf8.pendingSize = 0;
      return;
    case Transcoding::LoneCrToLf:
      // No line feed can follow any more, so the carriage return held back was a lone one.
      if (t.afterCr) out += '\n';
      t.afterCr = false;
      return;
    default:
      return;
  }
}

}  // namespace babble
