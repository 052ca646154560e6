#include "lexicon/reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace babble {
namespace {

// What a byte is to the token scan.
enum ByteClass : unsigned char { kTokenByte, kSpace, kNul };

constexpr std::array<ByteClass, 256> kByteClass = [] {
  std::array<ByteClass, 256> table{};
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[static_cast<unsigned char>(c)] = kSpace;
  table[0] = kNul;
  return table;
}();

ByteClass classOf(char c) { return kByteClass[static_cast<unsigned char>(c)]; }
bool isSpace(char c) { return classOf(c) == kSpace; }

// Finding the end of a token eight bytes at a time. Each mask marks, by its
// high bit, bytes of `v` (little-endian) that may stop the scan: the lowest
// marked byte is the first one to look at, and marks above it may be false.
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = kOnes * 0x80;

std::uint64_t zeroBytes(std::uint64_t v) { return (v - kOnes) & ~v & kHighs; }

// Exactly the whitespace bytes, so that a scan past a NUL runs through
// millions of NULs eight at a time.
std::uint64_t spaceBytes(std::uint64_t v) {
  const std::uint64_t low = v & (kOnes * 0x7f);
  // 8 < byte < 14: tab, line feed, vertical tab, form feed, carriage return.
  const std::uint64_t controls = (kOnes * (127 + 14) - low) & ~v & (low + kOnes * (127 - 8));
  return (controls & kHighs) | zeroBytes(v ^ (kOnes * ' '));
}

// The bytes below '!', which hold every whitespace byte and NUL, and a few
// rare control bytes besides, each then looked at on its own. A third of the
// work of marking exactly the bytes that end a word's written text: loading
// takes 28 instructions a word fewer (185 became 157, 100,000 nouns).
std::uint64_t bytesBelowBang(std::uint64_t v) { return (v - kOnes * '!') & ~v & kHighs; }

// The first byte in [p, end) that `stops`, or `end`; `marks` finds the
// candidates eight bytes at a time.
template <std::uint64_t (*marks)(std::uint64_t), bool (*stops)(char)>
const char* findStop(const char* p, const char* const end) {
  while (p != end) {
    if constexpr (std::endian::native == std::endian::little) {
      if (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        const std::uint64_t marked = marks(v);
        if (marked == 0) {
          p += 8;
          continue;
        }
        p += std::countr_zero(marked) >> 3;
      }
    }
    if (stops(*p)) return p;
    ++p;
  }
  return p;
}

bool endsWritten(char c) { return classOf(c) != kTokenByte; }

// The first whitespace byte, or `end`.
const char* findSpace(const char* p, const char* end) {
  return findStop<spaceBytes, isSpace>(p, end);
}

// The first whitespace or NUL byte: where a token's written text ends.
const char* findWrittenEnd(const char* p, const char* end) {
  return findStop<bytesBelowBang, endsWritten>(p, end);
}

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view tag) {
  if (text.size() != tag.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (foldAscii(text[i]) != foldAscii(tag[i])) return false;
  }
  return true;
}

void keep(Token& token, const char* bytes, std::size_t size) {
  const std::size_t room = kTokenKept - token.keptSize;
  const std::size_t kept = std::min(room, size);
  if (kept > 0) std::memcpy(token.kept + token.keptSize, bytes, kept);
  token.keptSize += kept;
}

// One token by readToken's rules. Each run of its written text is handed to
// `written` as it streams by; the bytes after a NUL are only passed over. With
// kKeep, the token's first bytes are kept. Stops early, leaving the rest of
// the token unread, when `written` returns false.
template <bool kKeep, typename Written>
bool scanToken(TextInput& in, Token& token, Written&& written) {
  token.keptSize = 0;
  token.size = token.written = 0;
  token.start = in.offset();
  if (in.endOfFile() || in.failed()) {
    in.markFailed();
    return true;
  }
  bool started = false;
  bool hidden = false;  // a NUL was met: the rest is never written
  for (;;) {
    const std::string_view bytes = in.available();
    if (bytes.empty()) {
      if (in.refill()) continue;
      break;
    }
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    if (!started) {
      while (p != end && isSpace(*p)) ++p;
      in.consume(static_cast<std::size_t>(p - bytes.data()));
      if (p == end) continue;
      started = true;
      token.start = in.offset();
    }
    const char* const begin = p;
    if (!hidden) {
      p = findWrittenEnd(p, end);
      const auto size = static_cast<std::size_t>(p - begin);
      if (size > 0 && !written(std::string_view(begin, size))) return false;
      token.written += size;
      hidden = p != end && classOf(*p) == kNul;
    }
    if (hidden) p = findSpace(p, end);
    const auto size = static_cast<std::size_t>(p - begin);
    if constexpr (kKeep) keep(token, begin, size);
    token.size += size;
    in.consume(size);
    if (p != end) return true;  // the whitespace that ended the token stays unread
  }
  if (in.readError()) {
    in.markFailed();
  } else {
    in.markEndOfFile();
  }
  if (token.size == 0) in.markFailed();
  return true;
}

}  // namespace

void CountParser::feed(std::string_view bytes) {
  constexpr std::uint64_t kMax = 4294967295u;
  std::size_t i = 0;
  if (stage == Stage::Sign && i < bytes.size()) {
    if (bytes[i] == '+' || bytes[i] == '-') negative = bytes[i++] == '-';
    stage = Stage::Digits;
  }
  if (stage == Stage::Digits) {
    for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
      digits = true;
      value = value * 10 + static_cast<std::uint64_t>(bytes[i] - '0');
      if (value > kMax) value = kMax + 1;  // saturates; stays far from overflow
    }
    if (i < bytes.size()) stage = Stage::Rest;
  }
  if (stage == Stage::Rest && i < bytes.size()) {
    if (trailing == 0) firstTrailing = bytes[i];
    trailing += bytes.size() - i;
  }
}

std::int32_t CountParser::count() const {
  auto bits = static_cast<std::uint32_t>(beyondRange() ? 4294967295u : value);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

std::int32_t parseCount(std::string_view token) {
  CountParser parser;
  parser.feed(writtenText(token));
  return parser.count();
}

std::optional<WordCategory> findTag(std::string_view token) {
  const std::string_view text = writtenText(token);
  if (text.empty() || text[0] != '<') return std::nullopt;
  for (WordCategory category : kAllCategories) {
    if (equalsIgnoringAsciiCase(text, categoryTable(category).tag)) return category;
  }
  return std::nullopt;
}

std::optional<WordCategory> findTag(const Token& token) {
  // A written text longer than what was kept is longer than any tag. Most
  // tokens fail on their first byte, before any search for a NUL.
  if (token.written > token.keptSize || token.keptSize == 0 || token.kept[0] != '<') {
    return std::nullopt;
  }
  return findTag(token.keptText());
}

void readToken(TextInput& in, Token& token) {
  scanToken<true>(in, token, [](std::string_view) { return true; });
}

void readCount(TextInput& in, Token& token, CountParser& count) {
  scanToken<true>(in, token, [&](std::string_view bytes) {
    count.feed(bytes);
    return true;
  });
}

namespace {

// A word that runs across chunks, holds a NUL or ends the data: stored in
// pieces as it streams by.
[[gnu::noinline]] bool readWordInPieces(TextInput& in, Token& token, WordList& list) {
  return scanToken<false>(in, token,
                          [&](std::string_view piece) { return appendToWord(list, piece); }) &&
         endWord(list);
}

}  // namespace

bool readWord(TextInput& in, Token& token, WordList& list) {
  // Most words stand whole in the chunk, with whitespace after them and no
  // NUL: they are found and stored in one step.
  const std::string_view bytes = in.available();
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p != end && isSpace(*p)) ++p;
  const char* const stop = findWrittenEnd(p, end);
  if (stop == end || stop == p || !isSpace(*stop) || in.endOfFile() || in.failed()) {
    return readWordInPieces(in, token, list);
  }
  const auto skipped = static_cast<std::size_t>(p - bytes.data());
  const auto size = static_cast<std::size_t>(stop - p);
  token.keptSize = 0;
  token.start = in.offset() + skipped;
  token.size = token.written = size;
  in.consume(skipped + size);
  return endWord(list, std::string_view(p, size));
}

namespace {

// Copies the word at `word` to `to` while finding its end, eight bytes at a
// time, reading and writing no more than `room` bytes. The word's size, or
// -1 when it does not end in whitespace within that room.
std::ptrdiff_t copyWord(const char* word, char* to, std::ptrdiff_t room) {
  for (std::ptrdiff_t k = 0; k + 8 <= room;) {
    std::uint64_t v;
    std::memcpy(&v, word + k, sizeof v);
    std::memcpy(to + k, &v, sizeof v);
    const std::uint64_t marked = bytesBelowBang(v);
    if (marked == 0) {
      k += 8;
      continue;
    }
    k += std::countr_zero(marked) >> 3;
    if (isSpace(word[k])) return k;
    if (classOf(word[k]) == kNul) return -1;
    ++k;  // a control byte, which is a token character
  }
  return -1;
}

}  // namespace

std::int32_t storeWholeWords(TextInput& in, WordList& list, std::int32_t wanted) {
  // Each word is copied into the list's memory as its end is looked for:
  // no copy of its own, no call, no token (loading 100,000 nouns takes 75
  // instructions a word instead of 160). The copy goes eight bytes at a
  // time, up to seven bytes past the word, which the next word or nothing
  // overwrites.
  if constexpr (std::endian::native != std::endian::little) return 0;
  const std::string_view bytes = in.available();
  const char* const end = bytes.data() + bytes.size();
  const char* last = bytes.data();  // the end of the last word stored
  const std::int32_t stored =
      storeInPlace(list, wanted, [&](char* to, std::size_t room) -> std::ptrdiff_t {
        const char* word = last;
        while (word != end && isSpace(*word)) ++word;
        const std::ptrdiff_t size =
            copyWord(word, to, std::min(end - word, static_cast<std::ptrdiff_t>(room)));
        if (size >= 0) last = word + size;
        return size;
      });
  in.consume(static_cast<std::size_t>(last - bytes.data()));
  return stored;
}

void skipToPossibleTag(TextInput& in) {
  while (in.skipTo('<')) {
    if (isSpace(in.previous())) return;
    in.consume(1);
  }
}

void loadLexicon(TextInput& in, Token& token, Lexicon& lexicon) {
  NoObserver nobody;
  loadLexicon(in, token, lexicon, nobody);
}

}  // namespace babble
