#include "check/token_text.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "check/encoding.h"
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

// Quotes a tag pasted from a string may keep, and brackets that open other
// things more often than a tag.
constexpr std::array<std::string_view, 8> kLooseOpeners = {
    "\"",
    "'",
    "`",
    "\xE2\x80\x9C",  // U+201C, a left double quotation mark
    "\xE2\x80\x98",  // U+2018, a left single one
    "\xE2\x80\x9E",  // U+201E, a low double one
    "{",
    "(",
};

// Names of the categories as people shorten them, or as grammar books call
// them, that are too far from the tag for a near miss.
struct Alias {
  std::string_view name;
  WordCategory category;
};
constexpr std::array<Alias, 24> kAliases = {{
    {"n", WordCategory::Noun},
    {"nn", WordCategory::Noun},
    {"v", WordCategory::Verb},
    {"vb", WordCategory::Verb},
    {"vbs", WordCategory::Verb},
    {"adj", WordCategory::Adjective},
    {"adjs", WordCategory::Adjective},
    {"adjectival", WordCategory::Adjective},
    {"adv", WordCategory::Adverb},
    {"advs", WordCategory::Adverb},
    {"advb", WordCategory::Adverb},
    {"art", WordCategory::Article},
    {"arts", WordCategory::Article},
    {"det", WordCategory::Article},
    {"dets", WordCategory::Article},
    {"determiner", WordCategory::Article},
    {"determiners", WordCategory::Article},
    {"prep", WordCategory::Preposition},
    {"preps", WordCategory::Preposition},
    {"conj", WordCategory::Conjunction},
    {"conjs", WordCategory::Conjunction},
    {"cnj", WordCategory::Conjunction},
    {"noun", WordCategory::Noun},
    {"verb", WordCategory::Verb},
}};

constexpr std::array<std::string_view, 28> kNumberWords = {
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty",
    "thirty",   "forty",   "fifty",   "sixty",     "seventy",  "eighty",   "hundred"};

// Whether the character is punctuation or a symbol, never a letter or digit.
bool isSymbol(Utf8Char c) {
  if (c.size == 1)
    return c.code > ' ' && c.code < 0x7F && !isAsciiLetter(static_cast<char>(c.code)) &&
           !isDigit(static_cast<char>(c.code));
  const char32_t code = c.code;
  return (isInRange(code, 0xA1, 0xBF) && code != 0xAA && code != 0xAD && code != 0xB5 &&
          code != 0xBA) ||
         code == 0xD7 || code == 0xF7 || isInRange(code, 0x2010, 0x2027) ||
         isInRange(code, 0x2030, 0x205E) || isInRange(code, 0x2190, 0x23FF) ||
         isInRange(code, 0x2500, 0x27BF);
}

// The size of the symbol that ends `text`, 0 if it ends otherwise.
std::size_t trailingSymbolSize(std::string_view text) {
  for (std::size_t size = 1; size <= std::min<std::size_t>(4, text.size()); ++size) {
    const Utf8Char c = decodeUtf8(text.substr(text.size() - size));
    if (c.size == size) return isSymbol(c) ? size : 0;
  }
  return 0;
}

// The named entities of HTML that babble's words are likely to hold: the
// 96 of Latin-1, from &nbsp; (U+00A0) on in the order of their characters,
// and a few more of punctuation.
constexpr std::array<std::string_view, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct NamedEntity {
  std::string_view name;
  char32_t code;
};
constexpr std::array<NamedEntity, 17> kOtherEntities = {{
    {"amp", '&'},
    {"lt", '<'},
    {"gt", '>'},
    {"quot", '"'},
    {"apos", '\''},
    {"ndash", 0x2013},
    {"mdash", 0x2014},
    {"lsquo", 0x2018},
    {"rsquo", 0x2019},
    {"ldquo", 0x201C},
    {"rdquo", 0x201D},
    {"hellip", 0x2026},
    {"bull", 0x2022},
    {"euro", 0x20AC},
    {"trade", 0x2122},
    {"OElig", 0x152},
    {"oelig", 0x153},
}};

// The character an entity's name (between '&' and ';') stands for, or 0.
char32_t entityCode(std::string_view name) {
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 7) return 0;
    char32_t code = 0;
    for (char c : digits) {
      const int value = isDigit(c)                    ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
      if (value < 0) return 0;
      code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    return code == 0 || code > 0x10FFFF || isInRange(code, 0xD800, 0xDFFF) ? 0 : code;
  }
  for (std::size_t i = 0; i < kLatin1Entities.size(); ++i) {
    if (kLatin1Entities[i] == name) return static_cast<char32_t>(0xA0 + i);
  }
  for (const NamedEntity& entity : kOtherEntities) {
    if (entity.name == name) return entity.code;
  }
  return 0;
}

// The tag whose name (the tag without its '<') `name` is, ASCII case aside.
std::optional<WordCategory> tagNamed(std::string_view name) {
  for (WordCategory category : kAllCategories) {
    const std::string_view tag = categoryTable(category).tag.substr(1);
    if (name.size() != tag.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = foldAscii(name[i]) == tag[i];
    if (same) return category;
  }
  return std::nullopt;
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
    } else if (characterKind(c.code) != CharacterKind::Plain) {
      appendEscape(shown, "\\u%04x", static_cast<unsigned>(c.code));
    } else {
      shown += text.substr(0, c.size);
    }
    text.remove_prefix(c.size);
  }
  return shown;
}

std::vector<Invisible> hiddenCharacters(std::string_view text) {
  std::vector<Invisible> found;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decodeUtf8(text.substr(i));
    if (c.size > 0) {
      const CharacterKind kind = characterKind(c.code);
      if (kind != CharacterKind::Plain) found.push_back({i, c.size, c.code, kind});
    }
    i += std::max<std::size_t>(c.size, 1);
  }
  return found;
}

std::optional<Invisible> findInvisible(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decodeUtf8(text.substr(i));
    if (c.size > 0 && characterKind(c.code) == CharacterKind::Space) {
      return Invisible{i, c.size, c.code, CharacterKind::Space};
    }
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
    case 0x85:
      return "a next-line control (U+0085)";
    case 0xAD:
      return "a soft hyphen (U+00AD)";
    case 0x200C:
      return "a zero-width non-joiner (U+200C)";
    case 0x200D:
      return "a zero-width joiner (U+200D)";
    case 0x2060:
      return "a word joiner (U+2060)";
    case 0x202E:
      return "a right-to-left override (U+202E)";
    case 0x1B:
      return "an escape control (\\x1b)";
    case 0x7F:
      return "a delete control (\\x7f)";
    default: {
      char name[40];
      if (code < 0x20) {
        std::snprintf(name, sizeof name, "a control byte (\\x%02x)", static_cast<unsigned>(code));
      } else if (characterKind(code) == CharacterKind::Control) {
        std::snprintf(name, sizeof name, "a control character (U+%04X)",
                      static_cast<unsigned>(code));
      } else if (isFormatCharacter(code)) {
        std::snprintf(name, sizeof name, "an invisible character (U+%04X)",
                      static_cast<unsigned>(code));
      } else {
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
      }
      return name;
    }
  }
}

bool startsWithTagLookalike(std::string_view text) { return lookalikeSize(text) > 0; }

std::size_t looseOpenerSize(std::string_view text) {
  for (std::string_view opener : kLooseOpeners) {
    if (text.starts_with(opener)) return opener.size();
  }
  return 0;
}

TagGuess guessTag(std::string_view text) {
  std::string asTag;
  if (const std::size_t opener = looseOpenerSize(text)) {
    // A quote before a tag, or before a bracket like it; a loose bracket.
    const std::string_view rest = text.substr(opener);
    const bool bracket = text[0] == '{' || text[0] == '(';
    if (rest.starts_with('<') || lookalikeSize(rest) > 0) {
      asTag = std::string(rest);
    } else if (bracket) {
      asTag = "<" + std::string(rest);
    } else {
      return {};  // a quoted word
    }
    text = asTag;
  }
  if (const std::size_t opener = lookalikeSize(text)) {
    asTag = "<" + std::string(text.substr(opener));
    text = asTag;
  }
  TagGuess guess;
  if (!text.starts_with('<')) return guess;
  const Stem stem = stemOf(text);
  if (stem.folded.size() > kLongestNearMiss) return guess;
  std::size_t bestDistance = kNearMiss + 1;
  std::string choices;
  for (WordCategory category : kAllCategories) {
    const std::string_view tag = categoryTable(category).tag;
    // Texts whose lengths differ by more than a near miss are no near miss,
    // and a file of ten million "<noun" asks this of each.
    const std::size_t length = stem.folded.size();
    if (length > tag.size() + kNearMiss || tag.size() > length + kNearMiss) continue;
    const std::size_t distance = editDistance(stem.folded, tag);
    if (distance < bestDistance) {
      guess.category = category;
      bestDistance = distance;
      choices = "'" + std::string(tag) + "'";
    } else if (distance == bestDistance) {
      choices += " or '" + std::string(tag) + "'";
      guess.category.reset();
    }
  }
  if (bestDistance > kNearMiss && stem.folded.size() > 1) {
    choices.clear();
    for (const Alias& alias : kAliases) {
      if (std::string_view(stem.folded).substr(1) == alias.name) guess.category = alias.category;
    }
  }
  if (!guess.category) {
    if (choices.find(" or ") != std::string::npos) guess.choices = choices;
    return guess;
  }
  guess.written = categoryTable(*guess.category).tag;
  // "<nouns3>", "<nouns:3>": the count belongs in a token of its own.
  const std::size_t digits = stem.trail.find_first_of("0123456789");
  if (digits != std::string_view::npos) {
    const std::string_view number = stem.trail.substr(digits);
    guess.written += ' ';
    guess.written +=
        number.substr(0, std::min(number.size(), number.find_first_not_of("0123456789")));
    if (stem.trail.find('>') != std::string_view::npos) guess.written += '>';
  }
  return guess;
}

std::string likelyTag(std::string_view text) { return guessTag(text).written; }

std::optional<MarkupTag> openingMarkupTag(std::string_view text) {
  const std::size_t close = text.find('>');
  if (!text.starts_with('<') || close == std::string_view::npos) return std::nullopt;
  const std::optional<WordCategory> category = tagNamed(text.substr(1, close - 1));
  if (!category) return std::nullopt;
  return MarkupTag{*category, 0, close + 1};
}

std::optional<MarkupTag> closingMarkupTag(std::string_view text) {
  if (!text.ends_with('>')) return std::nullopt;
  const std::size_t open = text.rfind("</");
  if (open == std::string_view::npos) return std::nullopt;
  const std::optional<WordCategory> category =
      tagNamed(text.substr(open + 2, text.size() - open - 3));
  if (!category) return std::nullopt;
  return MarkupTag{*category, open, text.size() - open};
}

std::optional<WordCategory> tagWithoutBracket(std::string_view text) {
  if (text.empty() || text.size() > kLongestNearMiss || !mayBeTagWithoutBracket(text[0])) {
    return std::nullopt;
  }
  // The letters up to the last one, compared in place: most tokens asked
  // are words, and none is copied.
  std::size_t end = text.size();
  while (end > 0 && !isAsciiLetter(text[end - 1])) --end;
  const std::string_view stem = text.substr(0, end);
  for (WordCategory category : kAllCategories) {
    const std::string_view name = categoryTable(category).tag.substr(1);
    if (stem.size() == name.size() &&
        std::equal(stem.begin(), stem.end(), name.begin(),
                   [](char a, char b) { return foldAscii(a) == b; })) {
      return category;
    }
  }
  return std::nullopt;
}

bool isNumberWord(std::string_view word) {
  const std::string folded = stemOf(word).folded;
  return std::find(kNumberWords.begin(), kNumberWords.end(), folded) != kNumberWords.end();
}

std::int32_t numberWordValue(std::string_view word) {
  const std::string folded = stemOf(word).folded;
  const auto it = std::find(kNumberWords.begin(), kNumberWords.end(), folded);
  if (it == kNumberWords.end()) return -1;
  const auto index = static_cast<std::int32_t>(it - kNumberWords.begin());
  // zero to twenty count on by one, then by tens, then a hundred.
  return index <= 20 ? index : index < 27 ? (index - 18) * 10 : 100;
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

MarkRuns stuckMarks(std::string_view word) {
  MarkRuns runs;
  if (isLoneSymbol(word)) return runs;
  while (runs.leading < word.size()) {
    const Utf8Char c = decodeUtf8(word.substr(runs.leading));
    if (c.size == 0 || !isSymbol(c)) break;
    runs.leading += c.size;
  }
  while (runs.leading + runs.trailing < word.size()) {
    const std::size_t size = trailingSymbolSize(word.substr(0, word.size() - runs.trailing));
    if (size == 0) break;
    runs.trailing += size;
  }
  return runs;
}

std::string_view stuckMark(std::string_view word) {
  const MarkRuns runs = stuckMarks(word);
  if (runs.leading > 0) return word.substr(0, runs.leading);
  return word.substr(word.size() - runs.trailing);
}

std::optional<Joined> joinedWords(std::string_view word) {
  Joined joined;
  bool letters = false;  // a part so far holds a letter or digit, not only marks
  bool anyLetter = false;
  std::size_t pending = std::string_view::npos;  // a separator after a part, not yet between two
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    if (c == ',' || c == ';' || c == '|') {
      if (letters && pending == std::string_view::npos) pending = i;
      letters = false;
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (isAsciiLetter(c) || byte >= 0x80) {
      if (pending != std::string_view::npos) {
        if (joined.at.empty()) joined.separator = word[pending];
        joined.at.push_back(pending);
        // Other separators between the same two parts go with it.
        for (std::size_t j = pending + 1; j < i; ++j) {
          if (word[j] == ',' || word[j] == ';' || word[j] == '|') joined.at.push_back(j);
        }
        pending = std::string_view::npos;
      }
      letters = anyLetter = true;
    } else if (isDigit(c)) {
      // "1,000" is a number, not words.
      if (pending != std::string_view::npos && !anyLetter) pending = std::string_view::npos;
      letters = letters || anyLetter;
    }
  }
  if (joined.at.empty()) return std::nullopt;
  return joined;
}

bool isItemNumber(std::string_view word) {
  // "(1)" as much as "1)" and "1.".
  const bool parenthesised = word.starts_with('(') && word.ends_with(')');
  if (parenthesised) word.remove_prefix(1);
  if (word.size() < 2 || !isDigit(word[0])) return false;
  const char last = word.back();
  if (last != ')' && (parenthesised || last != '.')) return false;
  for (char c : word.substr(0, word.size() - 1)) {
    if (!isDigit(c)) return false;
  }
  return true;
}

std::vector<Entity> htmlEntities(std::string_view word) {
  std::vector<Entity> found;
  for (std::size_t at = word.find('&'); at != std::string_view::npos; at = word.find('&', at + 1)) {
    const std::size_t end = word.find(';', at + 1);
    if (end == std::string_view::npos || end - at > 10) continue;
    if (const char32_t code = entityCode(word.substr(at + 1, end - at - 1))) {
      found.push_back({at, end + 1 - at, utf8Of(code)});
      at = end;
    }
  }
  return found;
}

std::vector<Span> terminalEscapes(std::string_view word) {
  std::vector<Span> found;
  for (std::size_t at = word.find('\x1b'); at != std::string_view::npos;
       at = word.find('\x1b', at + 1)) {
    std::size_t end = at + 1;
    if (end < word.size() && word[end] == '[') {
      // A control sequence: parameters, intermediates, then one final byte.
      ++end;
      while (end < word.size() && word[end] >= 0x30 && word[end] <= 0x3F) ++end;
      while (end < word.size() && word[end] >= 0x20 && word[end] <= 0x2F) ++end;
      if (end == word.size() || word[end] < 0x40 || word[end] > 0x7E) continue;
      ++end;
    } else if (end < word.size() && word[end] >= 0x40 && word[end] <= 0x7E) {
      ++end;  // an escape of two bytes
    } else {
      continue;
    }
    found.push_back({at, end - at});
    at = end - 1;
  }
  return found;
}

}  // namespace babble
