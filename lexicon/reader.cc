#include "lexicon/reader.h"

#include <array>
#include <cstring>

namespace babble {
namespace {

constexpr std::array<bool, 256> kIsSpace = [] {
  std::array<bool, 256> table{};
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[static_cast<unsigned char>(c)] = true;
  return table;
}();

bool isSpace(char c) { return kIsSpace[static_cast<unsigned char>(c)]; }

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view tag) {
  if (text.size() != tag.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (foldAscii(text[i]) != foldAscii(tag[i])) return false;
  }
  return true;
}

// Once the data is used up, every further read gives only the empty token.
bool usedUp(const TextInput& in) { return in.endOfFile || in.failed; }

// Outside a list only tags matter, and every tag starts with '<'. Moves the
// stream past all tokens that do not, stopping at the '<' that starts the
// next token, or at the end of the data. This skips the bulk of a large file
// at memchr speed; the tokens passed over would have been read and ignored.
// Must be called where the last read left off: just after a token.
void skipToPossibleTag(TextInput& in) {
  char before = '\0';  // the byte before in.next: the end of a token, not whitespace
  do {
    const char* const end = in.end;
    for (const char* p = in.next; p != end; ++p) {
      p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p)));
      if (p == nullptr) break;
      if (isSpace(p == in.next ? before : p[-1])) {
        in.next = p;
        return;
      }
    }
    if (in.next != end) before = end[-1];
    in.next = end;
  } while (fillInput(in));
}

}  // namespace

void readToken(TextInput& in, std::string& token) {
  token.clear();
  if (usedUp(in)) {
    in.failed = true;
    return;
  }
  bool started = false;
  while (in.next != in.end || fillInput(in)) {
    const char* p = in.next;
    const char* const end = in.end;
    if (!started) {
      while (p != end && isSpace(*p)) ++p;
      if (p == end) {
        in.next = p;
        continue;
      }
      started = true;
    }
    const char* const start = p;
    while (p != end && !isSpace(*p)) ++p;
    token.append(start, static_cast<std::size_t>(p - start));
    in.next = p;
    if (p != end) return;  // the whitespace that ended the token stays unread
  }
  if (in.readError) {
    in.failed = true;
  } else {
    in.endOfFile = true;
  }
  if (token.empty()) in.failed = true;
}

std::int32_t parseCount(std::string_view token) {
  constexpr std::uint64_t kMax = 4294967295u;
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  std::uint64_t value = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    value = value * 10 + static_cast<std::uint64_t>(token[i] - '0');
    if (value > kMax) value = kMax + 1;  // saturates; stays far from overflow
  }
  auto bits = static_cast<std::uint32_t>(value > kMax ? kMax : value);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

std::optional<WordCategory> findTag(std::string_view token) {
  const std::string_view text = writtenText(token);
  if (text.empty() || text[0] != '<') return std::nullopt;
  for (WordCategory category : kAllCategories) {
    if (equalsIgnoringAsciiCase(text, categoryTable(category).tag)) return category;
  }
  return std::nullopt;
}

void loadLexicon(TextInput& in, std::string& token, Lexicon& lexicon) {
  readToken(in, token);
  // A read that fails without end of file would fail again for ever: it ends
  // loading just as the end of the file does.
  while (!usedUp(in)) {
    if (const std::optional<WordCategory> category = findTag(token)) {
      readToken(in, token);  // the count token, even if it is itself a tag
      const std::int32_t count = parseCount(token);
      replaceList(lexicon, *category, count);
      WordList& list = lexicon[*category];
      // Words past the end of the data are empty and need no reading.
      for (std::int32_t i = 0; i < count && !usedUp(in); ++i) {
        readToken(in, token);
        addWord(list, token);
      }
    }
    skipToPossibleTag(in);
    readToken(in, token);
  }
}

}  // namespace babble
