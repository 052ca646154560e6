#include "lexicon/reader.h"

#include <algorithm>
#include <array>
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

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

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
      while (p != end && classOf(*p) == kTokenByte) ++p;
      const auto size = static_cast<std::size_t>(p - begin);
      if (size > 0 && !written(std::string_view(begin, size))) return false;
      token.written += size;
      hidden = p != end && classOf(*p) == kNul;
    }
    if (hidden) {
      while (p != end && !isSpace(*p)) ++p;
    }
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

bool readWord(TextInput& in, Token& token, WordList& list) {
  return scanToken<false>(in, token,
                          [&](std::string_view bytes) { return appendToWord(list, bytes); }) &&
         endWord(list);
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
