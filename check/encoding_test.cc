/*
 * Checks the UTF-8 scanner, the transcoder and the detection by first bytes against small literal
 * inputs. Two helpers drive the streaming functions as a caller must: chunks in order with one
 * state object, then the finishing call. The scanner and transcoder cases run at several chunk
 * sizes and expect the same result from each, so state lost between chunks shows up as a failure.
 */
#include "check/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace babble {
namespace {

using namespace std::string_literals;

// The offsets scanUtf8 finds invalid in `text`, fed `chunk` bytes at a time.
std::vector<std::uint64_t> invalidBytes(std::string_view text, std::size_t chunk) {
  std::vector<std::uint64_t> found;
  Utf8Scanner scanner;
  const auto invalid = [&](std::uint64_t offset, unsigned char) { found.push_back(offset); };
  // The last substr is clipped to what is left, and passing `at` makes the offsets count from the
  // start of the text. `chunk` must not be zero, or the loop would not end.
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    scanUtf8(scanner, text.substr(at, chunk), at, invalid);
  }
  // Without this the lone lead byte C3 would go unreported, since nothing comes after it to break
  // the sequence.
  finishUtf8(scanner, invalid);
  return found;
}

TEST(Utf8ScannerTest, FindsTheBytesOfNoCharacterAcrossChunks) {
  const struct {
    std::string text;
    std::vector<std::uint64_t> invalid;
  } cases[] = {
      {"plain ascii", {}},
      {"caf\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", {}},
      {"caf\xE9", {3}},
      {"\x92t", {0}},
      {"\xC3", {0}},                // cut short by the end
      {"\xE2\x80x", {0, 1}},        // broken off: both bytes, then 'x' afresh
      {"\xE2\xC3\xA9", {0}},        // a lead that breaks off a lead: the second is good
      {"\xC0\x80", {0, 1}},         // overlong
      {"\xED\xA0\x80", {0, 1, 2}},  // a surrogate
      {"\xF4\x90\x80\x80", {0, 1, 2, 3}},
      {"\x80\xBF", {0, 1}},
  };
  for (const auto& c : cases) {
    // Sizes 1 to 3 cut the multibyte characters at different places; 64 is longer than any text
    // here and feeds it whole.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
      EXPECT_EQ(invalidBytes(c.text, chunk), c.invalid) << c.text << " by " << chunk;
    }
  }
}

// `text` transcoded, fed `chunk` bytes at a time.
std::string transcoded(Transcoding transcoding, std::string_view text, std::size_t chunk) {
  Transcoder transcoder;
  transcoder.transcoding = transcoding;
  std::string out;
  for (std::size_t at = 0; at < text.size(); at += chunk) {
    transcode(transcoder, text.substr(at, chunk), out);
  }
  // Writes what the last chunk left open, such as the line feed for the final carriage return in
  // "c\r".
  finishTranscoding(transcoder, out);
  return out;
}

// Literals holding NUL bytes carry the `s` suffix, since a std::string made from a plain literal
// would end at the first NUL.
TEST(TranscodeTest, WritesFilesAnewInUtf8) {
  const struct {
    Transcoding transcoding;
    std::string text;
    std::string out;
  } cases[] = {
      {Transcoding::FromUtf16Le, "\xFF\xFE<\0n\0\xE9\0 \0"s, "<n\xC3\xA9 "},
      {Transcoding::FromUtf16Le, "<\0n\0"s, "<n"},
      {Transcoding::FromUtf16Be, "\xFE\xFF\0<\0n"s, "<n"},
      {Transcoding::FromUtf16Le, "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},  // a surrogate pair
      {Transcoding::FromUtf16Le, "\x3D\xD8x\0"s, "\xEF\xBF\xBDx"},          // a lone high one
      {Transcoding::FromUtf16Le, "a\0b"s, "a\xEF\xBF\xBD"},                 // an odd byte last
      {Transcoding::FromUtf32Le, "\xFF\xFE\0\0<\0\0\0\xE9\0\0\0"s, "<\xC3\xA9"},
      {Transcoding::FromUtf32Be, "\0\0\0<\0\x01\xF6\0"s, "<\xF0\x9F\x98\x80"},
      {Transcoding::FromUtf32Le, "\0\0\x11\0"s, "\xEF\xBF\xBD"},  // past U+10FFFF
      {Transcoding::FromWindows1252, "don\x92t caf\xe9 \xC3\xA9",
       "don\xE2\x80\x99t caf\xC3\xA9 \xC3\xA9"},
      {Transcoding::FromWindows1252,
       "\x93"
       "dog\x94 \x81",
       "\xE2\x80\x9C"
       "dog\xE2\x80\x9D \xEF\xBF\xBD"},
      {Transcoding::FromWindows1252, "\xE2\x80", "\xC3\xA2\xE2\x82\xAC"},  // cut short: each byte
      {Transcoding::LoneCrToLf, "a\rb\r\nc\r", "a\nb\r\nc\n"},
      {Transcoding::LoneCrToLf, "\r\r\n", "\n\r\n"},
  };
  for (const auto& c : cases) {
    // A chunk of 3 bytes straddles both the 2-byte and the 4-byte code units, so units have to be
    // joined across calls.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
      EXPECT_EQ(transcoded(c.transcoding, c.text, chunk), c.out) << c.text << " by " << chunk;
    }
  }
}

TEST(EncodingTest, TellsWhatAFileIsByItsFirstBytes) {
  EXPECT_EQ(encodingOf("<nouns 1 dog"), FileEncoding::Utf8);
  EXPECT_EQ(encodingOf("\xFF\xFE<\0"s), FileEncoding::Utf16Le);
  EXPECT_EQ(encodingOf("\xFE\xFF\0<"s), FileEncoding::Utf16Be);
  // The same two bytes begin the UTF-16 mark, so this fails if the shorter mark is tried first.
  EXPECT_EQ(encodingOf("\xFF\xFE\0\0"s), FileEncoding::Utf32Le);
  EXPECT_EQ(encodingOf("\0\0\xFE\xFF"s), FileEncoding::Utf32Be);
  // With no mark, the NUL bytes after each of two ASCII characters give the encoding away.
  EXPECT_EQ(encodingOf("<\0\0\0n\0\0\0"s), FileEncoding::Utf32Le);
  EXPECT_EQ(encodingOf("\0\0\0<\0\0\0n"s), FileEncoding::Utf32Be);
  EXPECT_EQ(containerOf("\x1F\x8B\x08"), "compressed (gzip)");
  EXPECT_EQ(containerOf("PK\x03\x04"), "a zip archive");
  EXPECT_EQ(containerOf("%PDF-1.7"), "a PDF document");
  EXPECT_EQ(containerOf("<nouns"), std::nullopt);
  // Two bytes of a four-byte magic number are not enough, so text beginning with "PK" is not taken
  // for an archive.
  EXPECT_EQ(containerOf("PK"), std::nullopt);
  // 0x80 and 0x9F are the two ends of the table and 0x81 is one of its gaps; 0xE9 lies past it and
  // stands for itself.
  EXPECT_EQ(windows1252(0x80), 0x20ACu);
  EXPECT_EQ(windows1252(0x81), 0u);
  EXPECT_EQ(windows1252(0x9F), 0x178u);
  EXPECT_EQ(windows1252(0xE9), 0xE9u);
}

}  // namespace
}  // namespace babble
