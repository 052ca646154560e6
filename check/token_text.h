// How babble-check looks at the bytes of a token and shows them.
//
// babble takes a token as bytes: only space and the bytes 9 to 13 separate
// tokens, and only an exact tag opens a list. What a person typed is often
// near that without being it: a tag with a bracket or a letter too many, a
// no-break space where a space was meant, a comma after a word, a bullet
// before it. These functions find such things; the checker says what they
// mean.

#ifndef BABBLE_CHECK_TOKEN_TEXT_H_
#define BABBLE_CHECK_TOKEN_TEXT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/characters.h"
#include "lexicon/category.h"

namespace babble {

// `text` as a message shows it, in single quotes: a character that is valid
// UTF-8 passes as it is, but one that is invisible, looks like a space or
// is a control character of 128 and up (characters.h: U+00A0, U+200B,
// U+FEFF, U+0085 ...) is written \u00a0, and a control byte, a backslash or
// a byte that is not UTF-8 is escaped (\x00, \\, \xff). `cut` says that
// `text` is only the start of the token: "..." follows, and a character cut
// in two is left out.
std::string quoted(std::string_view text, bool cut = false);

// The same without the quotes, as a file's name is shown.
std::string escaped(std::string_view text);

// A character of a token that does not show as itself.
struct Invisible {
  std::size_t at = 0;  // its offset in the text
  std::size_t size = 0;
  char32_t code = 0;
  CharacterKind kind = CharacterKind::Plain;
};

// The first character of `text` that babble takes as a letter of the token
// but a reader takes for a space (CharacterKind::Space); nullopt if none.
std::optional<Invisible> findInvisible(std::string_view text);

// Every character of `text` that is not Plain, in order.
std::vector<Invisible> hiddenCharacters(std::string_view text);

// How a message names the character: "a no-break space", "a soft hyphen
// (U+00AD)", or "U+2003".
std::string invisibleName(char32_t code);

// The tag a token that starts with '<' (or a bracket that looks like one,
// such as '[' or U+FF1C, or a quote before either) most likely meant: one
// a letter or two from a tag ("<nuons", "<Nouns:"), or a name people
// shorten or take from grammar books ("<adj", "<n", "<determiners"). Only
// short tokens are compared.
struct TagGuess {
  std::optional<WordCategory> category;  // none when no tag is near, or two are as near
  // The tag as the user should write it, with the count if the token holds
  // one ("<nouns:3>" meant "<nouns 3>"); empty without a guess.
  std::string written;
  // The tags equally near, when more than one is: "'<verbs' or '<adverbs'".
  std::string choices;
};
TagGuess guessTag(std::string_view text);

// guessTag's `written`: "" when no tag, or more than one, is near.
std::string likelyTag(std::string_view text);

// Whether `text` starts with a bracket that stands for '<' (and is not it).
bool startsWithTagLookalike(std::string_view text);

// How many bytes of `text` are an opening quote before a tag, as a tag
// pasted from a string has ('"<nouns'), or a bracket that seldom stands for
// '<' but may ('{nouns', '(nouns'); 0 if none. A token so opened is only a
// tag typed otherwise when guessTag finds the tag.
std::size_t looseOpenerSize(std::string_view text);

// A tag written as markup: "<nouns>", "<Nouns>dog" (an opening tag and
// what follows its '>'), or the closing "</nouns>" at a token's end.
struct MarkupTag {
  WordCategory category = WordCategory::Noun;
  std::size_t at = 0;    // where the tag starts in the text
  std::size_t size = 0;  // its bytes, brackets included
};
std::optional<MarkupTag> openingMarkupTag(std::string_view text);
std::optional<MarkupTag> closingMarkupTag(std::string_view text);

// The tag a word such as "nouns" or "Verbs:" is, once given its '<'.
std::optional<WordCategory> tagWithoutBracket(std::string_view text);

// Whether a word that starts with `first` may be such a tag: most words
// fail here, before anything more is looked at.
inline bool mayBeTagWithoutBracket(char first) {
  // Asked of most tokens outside lists: a table, not a loop of branches.
  static constexpr std::array<bool, 256> kFirsts = [] {
    std::array<bool, 256> firsts{};
    for (int c = 0; c < 256; ++c) {
      for (const CategoryTexts& texts : kCategoryTexts) {
        if (texts.tag[1] == foldAscii(static_cast<char>(c))) {
          firsts[static_cast<std::size_t>(c)] = true;
        }
      }
    }
    return firsts;
  }();
  return kFirsts[static_cast<unsigned char>(first)];
}

// Whether `word` is a number written out in letters ("three").
bool isNumberWord(std::string_view word);

// The number such a word names ("three>" is 3), or -1 for another word.
std::int32_t numberWordValue(std::string_view word);

// Whether `word` is made of punctuation and symbols alone: a list bullet
// ("-", "*", U+2022), a dash or a stray bracket.
bool isLoneSymbol(std::string_view word);

// The marks of punctuation, and symbols, stuck to the start and the end of
// `word` ('"dog"', "bird.", "sees;", "dog>", "\u2014dog"), which babble
// writes as part of the word: the bytes of each run. A word that is marks
// alone has none; an apostrophe or a hyphen inside a word ("don't",
// "ice-cream") is no stuck mark.
struct MarkRuns {
  std::size_t leading = 0;
  std::size_t trailing = 0;
  bool any() const { return leading + trailing > 0; }
};
MarkRuns stuckMarks(std::string_view word);

// The run a message names: the leading one if there is one, else the
// trailing one; empty if none.
std::string_view stuckMark(std::string_view word);

// A word that is words joined by a separator: "dog,cat,bird",
// "dog;cat", "dog|cat". The offsets of the separators between its parts
// (a trailing one is a stuck mark), and the first of them.
struct Joined {
  char separator = 0;
  std::vector<std::size_t> at;
};
std::optional<Joined> joinedWords(std::string_view word);

// Whether `word` is the number of an item in a numbered list: "1.", "12)".
bool isItemNumber(std::string_view word);

// An HTML entity in a word ("&eacute;", "&#39;") and the UTF-8 it stands for.
struct Entity {
  std::size_t at = 0;
  std::size_t size = 0;
  std::string text;
};
std::vector<Entity> htmlEntities(std::string_view word);

// The terminal escape sequences in `word` ("\x1b[32m"): where each starts
// and how long it is.
struct Span {
  std::size_t at = 0;
  std::size_t size = 0;
};
std::vector<Span> terminalEscapes(std::string_view word);

}  // namespace babble

#endif  // BABBLE_CHECK_TOKEN_TEXT_H_
