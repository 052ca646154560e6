#include "check/token_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "check/utf8.h"

namespace babble {
namespace {

// How many edits a token may be from a tag and still be taken for it.
constexpr std::size_t kNearMiss = 2;

// The longest token compared with the tags for a near miss: the longest tag
// and kNearMiss more.
constexpr std::size_t kLongestNearMiss = [] {
  std::size_t longest = 0;
  for (const CategoryTexts& texts : kCategoryTexts) longest = std::max(longest, texts.tag.size());
  return longest + kNearMiss;
}();

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isInRange(char32_t code, char32_t first, char32_t last) {
  return code >= first && code <= last;
}

// Characters babble takes as letters that a reader sees as a space.
bool isSpaceLike(char32_t code) {
  return code == 0xA0 || code == 0x1680 || isInRange(code, 0x2000, 0x200D) || code == 0x2028 ||
         code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x2060 || code == 0x3000 ||
         code == 0xFEFF;
}

// Characters that show nothing, or not themselves, when printed.
bool isHidden(char32_t code) {
  return isSpaceLike(code) || isInRange(code, 0x80, 0x9F) || code == 0xAD ||
         isInRange(code, 0x200E, 0x200F) || isInRange(code, 0x202A, 0x202E) ||
         isInRange(code, 0x2061, 0x206F);
}

// `text` without a character cut in two at its end.
std::string_view withoutCutCharacter(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && text.size() - start < 3 &&
         (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
    --start;
  }
  if (start == 0) return text;
  const std::size_t expected = utf8Length(static_cast<unsigned char>(text[start - 1]));
  const std::size_t present = text.size() - start + 1;
  return expected > present ? text.substr(0, start - 1) : text;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
  char escape[16];  // room for any unsigned value
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and swaps of neighbours, on texts of at most kLongestNearMiss bytes.
std::size_t editDistance(std::string_view a, std::string_view b) {
  constexpr std::size_t kRow = kLongestNearMiss + 1;
  std::size_t rows[3][kRow];  // the rows for a's length i - 2, i - 1 and i
  for (std::size_t j = 0; j <= b.size(); ++j) rows[1][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t* const before = rows[(i + 2) % 3];
    std::size_t* const last = rows[i % 3];
    std::size_t* const row = rows[(i + 1) % 3];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
  }
  return rows[(a.size() + 1) % 3][b.size()];
}

// `text` folded to lower case, with what trails its last ASCII letter split
// off: "<Nouns:" is "<nouns" and ":".
struct Stem {
  std::string folded;
  std::string_view trail;
};

Stem stemOf(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && !isAsciiLetter(text[end - 1])) --end;
  Stem stem{std::string(text.substr(0, end)), text.substr(end)};
  for (char& c : stem.folded) c = foldAscii(c);
  return stem;
}

// Brackets that stand for '<' in text copied from elsewhere: '[', an HTML
// "&lt;", and the angle brackets of other scripts and of typesetting.
constexpr std::array<std::string_view, 8> kTagLookalikes = {
    "[",
    "&lt;",
    "\xEF\xBC\x9C",  // U+FF1C, the full-width '<'
    "\xEF\xB9\xA4",  // U+FE64, the small '<'
    "\xE2\x80\xB9",  // U+2039, a single angle quotation mark
    "\xC2\xAB",      // U+00AB, a double one
    "\xE2\x9F\xA8",  // U+27E8, a mathematical angle bracket
    "\xE3\x80\x88",  // U+3008, a CJK angle bracket
};

std::size_t lookalikeSize(std::string_view text) {
  for (std::string_view opener : kTagLookalikes) {
    if (text.starts_with(opener)) return opener.size();
  }
  return 0;
}

constexpr std::array<std::string_view, 28> kNumberWords = {
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",
    "thirty",   "forty",   "fifty",   "sixty",     "seventy",  "eighty",   "hundred"};

// Marks that open a word, and marks that close one or end a sentence.
constexpr std::array<std::string_view, 11> kOpeningMarks = {
    "(",        "[",       "{", "\"", "'", "`", "\xE2\x80\x9C", "\xE2\x80\x98", "\xE2\x80\x9E",
    "\xC2\xAB", "\xC2\xBF"};
constexpr std::array<std::string_view, 15> kClosingMarks = {",",
                                                            ".",
                                                            ";",
                                                            ":",
                                                            "!",
                                                            "?",
                                                            ")",
                                                            "]",
                                                            "}",
                                                            "\"",
                                                            "'",
                                                            "\xE2\x80\x9D",
                                                            "\xE2\x80\x99",
                                                            "\xC2\xBB",
                                                            "\xE2\x80\xA6"};

// Whether the character is punctuation or a symbol, never a letter or digit.
bool isSymbol(Utf8Char c) {
  if (c.size == 1)
    return c.code > ' ' && c.code < 0x7F && !isAsciiLetter(static_cast<char>(c.code)) &&
           !isDigit(static_cast<char>(c.code));
  const char32_t code = c.code;
  return (isInRange(code, 0xA1, 0xBF) && code != 0xAA && code != 0xB5 && code != 0xBA) ||
         code == 0xD7 || code == 0xF7 || isInRange(code, 0x2010, 0x2027) ||
         isInRange(code, 0x2030, 0x205E) || isInRange(code, 0x2190, 0x23FF) ||
         isInRange(code, 0x2500, 0x27BF);
}

}  // namespace

std::string quoted(std::string_view text, bool cut) {
  if (cut) text = withoutCutCharacter(text);
  return "'" + escaped(text) + (cut ? "...'" : "'");
}

std::string escaped(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const Utf8Char c = decodeUtf8(text);
    if (c.size == 0 || c.code < 0x20 || c.code == 0x7F) {
      appendEscape(shown, "\\x%02x", static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    if (c.code == '\\') {
      shown += "\\\\";
    } else if (isHidden(c.code)) {
      appendEscape(shown, "\\u%04x", static_cast<unsigned>(c.code));
    } else {
      shown += text.substr(0, c.size);
    }
    text.remove_prefix(c.size);
  }
  return shown;
}

std::optional<Invisible> findInvisible(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decodeUtf8(text.substr(i));
    if (c.size > 0 && isSpaceLike(c.code)) return Invisible{i, c.code};
    i += std::max<std::size_t>(c.size, 1);
  }
  return std::nullopt;
}

std::string invisibleName(char32_t code) {
  switch (code) {
    case 0xA0:
      return "a no-break space";
    case 0x202F:
      return "a narrow no-break space";
    case 0x200B:
      return "a zero-width space";
    case 0x3000:
      return "an ideographic space";
    case 0xFEFF:
      return "a byte-order mark";
    default: {
      char name[12];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      return name;
    }
  }
}

bool startsWithTagLookalike(std::string_view text) { return lookalikeSize(text) > 0; }

std::string likelyTag(std::string_view text) {
  std::string asTag;
  if (const std::size_t opener = lookalikeSize(text)) {
    asTag = "<" + std::string(text.substr(opener));
    text = asTag;
  }
  if (text.size() > kLongestNearMiss) return "";
  const Stem stem = stemOf(text);
  std::optional<WordCategory> best;
  std::size_t bestDistance = kNearMiss + 1;
  for (WordCategory category : kAllCategories) {
    const std::size_t distance = editDistance(stem.folded, categoryTable(category).tag);
    if (distance < bestDistance) {
      best = category;
      bestDistance = distance;
    }
  }
  if (!best) return "";
  std::string tag(categoryTable(*best).tag);
  // "<nouns3>", "<nouns:3>": the count belongs in a token of its own.
  const std::size_t digits = stem.trail.find_first_of("0123456789");
  if (digits != std::string_view::npos) {
    const std::string_view number = stem.trail.substr(digits);
    tag += ' ';
    tag += number.substr(0, std::min(number.size(), number.find_first_not_of("0123456789")));
    if (stem.trail.find('>') != std::string_view::npos) tag += '>';
  }
  return tag;
}

std::optional<WordCategory> tagWithoutBracket(std::string_view text) {
  if (text.empty() || text.size() > kLongestNearMiss || !mayBeTagWithoutBracket(text[0])) {
    return std::nullopt;
  }
  const Stem stem = stemOf(text);
  for (WordCategory category : kAllCategories) {
    if (stem.folded == categoryTable(category).tag.substr(1)) return category;
  }
  return std::nullopt;
}

bool isNumberWord(std::string_view word) {
  const std::string folded = stemOf(word).folded;
  return std::find(kNumberWords.begin(), kNumberWords.end(), folded) != kNumberWords.end();
}

bool isLoneSymbol(std::string_view word) {
  if (word.empty()) return false;
  while (!word.empty()) {
    const Utf8Char c = decodeUtf8(word);
    if (c.size == 0 || !isSymbol(c)) return false;
    word.remove_prefix(c.size);
  }
  return true;
}

std::string_view stuckMark(std::string_view word) {
  if (isLoneSymbol(word)) return {};
  for (std::string_view mark : kOpeningMarks) {
    if (word.starts_with(mark)) return word.substr(0, mark.size());
  }
  for (std::string_view mark : kClosingMarks) {
    if (word.ends_with(mark)) return word.substr(word.size() - mark.size());
  }
  return {};
}

}  // namespace babble
