// Reading "input.txt" into the Lexicon.
//
// The file is a sequence of whitespace-separated tokens (whitespace: space and
// the bytes 9 to 13; every other byte, NUL and bytes from 128 up included, is
// a token character). A list is a tag such as "<nouns" (ASCII case ignored),
// a count token and then that many word tokens, taken by position alone: a
// tag inside a list is a word, and the token after a tag is always its count.
// Tokens outside a list that are not tags are ignored. Tags and counts are
// read from a token's written text, the bytes before its first NUL.
//
// Memory follows what is kept, never the bytes read: a token is kept only as
// far as it can matter (a tag has at most 13 characters), a count is read as
// its digits stream by, and a word goes straight into its list. When memory
// for a word runs out, loading ends as if the data ended there.
//
// babble-check watches the same reading through a LoadObserver (below); the
// program's own run passes NoObserver, whose calls cost nothing.

#ifndef BABBLE_LEXICON_READER_H_
#define BABBLE_LEXICON_READER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "lexicon/category.h"
#include "lexicon/lexicon.h"
#include "textio/text_stream.h"

namespace babble {

// How many bytes of a token are kept: more than any tag, and enough for a
// checker to show what it found.
inline constexpr std::size_t kTokenKept = 32;

// One token as read: its first bytes and where it stands.
struct Token {
  char kept[kTokenKept];
  std::size_t keptSize = 0;   // the first min(size, kTokenKept) bytes are in `kept`
  std::uint64_t size = 0;     // the whole token's length in bytes
  std::uint64_t start = 0;    // its offset in the input
  std::uint64_t written = 0;  // the length of its written text: the bytes before a NUL

  std::string_view keptText() const { return {kept, keptSize}; }
  bool hasNul() const { return written < size; }
};

// Reads a count as its token streams by, like strtoul in base 10 on the
// token's written text: an optional sign, then digits. No digits give 0;
// values beyond 4294967295 give 4294967295; a minus sign negates modulo 2^32;
// the 32 bits are then signed. So "12>" is 12, "-3" is -3 and "4294967295"
// is -1, and a million leading zeros still read as the number after them.
struct CountParser {
  enum class Stage { Sign, Digits, Rest };
  Stage stage = Stage::Sign;
  bool negative = false;
  bool digits = false;         // at least one digit was read
  std::uint64_t value = 0;     // saturates just past 4294967295
  std::uint64_t trailing = 0;  // written bytes after the number
  char firstTrailing = 0;      // the first of them

  void feed(std::string_view bytes);
  bool beyondRange() const { return value > 4294967295u; }
  std::int32_t count() const;
};

// The count of a whole token.
std::int32_t parseCount(std::string_view token);

// The category whose tag `token` is, if any.
std::optional<WordCategory> findTag(std::string_view token);
std::optional<WordCategory> findTag(const Token& token);

// One whitespace-delimited read into `token`, which is always emptied first.
// A stream that already met end of file or failed reads nothing and is marked
// failed. Meeting the end of the data marks end of file, even when a token ran
// up to it; a read that yields no character marks the stream failed too. The
// whitespace after a token is left unread. A read error marks the stream
// failed without end of file.
void readToken(TextInput& in, Token& token);

// readToken for a count token, parsed into `count` as it streams by.
void readCount(TextInput& in, Token& token, CountParser& count);

// readToken for a word token, storing its written text as the list's next
// word. False when memory for it ran out: the word is not stored.
bool readWord(TextInput& in, Token& token, WordList& list);

// Stores the list's next words, at most `wanted`, for as long as each stands
// whole in the chunk, ended by whitespace, without a NUL, shorter than
// kLongWord, and fits the memory the list already has. How many it stored;
// the whitespace after the last one is left unread. Nothing is told of them:
// it serves a run that nobody watches.
std::int32_t storeWholeWords(TextInput& in, WordList& list, std::int32_t wanted);

// Outside a list only tags matter, and every tag starts with '<'. Moves the
// stream past every token that does not, to the '<' that starts the next
// token, or to the end of the data. Call it just after a token.
void skipToPossibleTag(TextInput& in);

// Why loading ended.
enum class LoadEnd { EndOfData, ReadError, OutOfMemory };

// What a LoadObserver is told, in file order:
//
//   tagRead(category, tag)                          a tag outside a list, told
//                                                   before its count is read
//   listStarted(category, tag, countToken, count)   a tag and its count token
//   wordRead(category, index, token, stored)        word `index` of that list;
//                                                   `stored` false: memory ran out
//   listCutShort(category, wordsRead)               the data ended inside the list
//   ignored(token)                                  a token outside lists, no tag
//   loadEnded(why, lastToken)                       loading is over; `lastToken`
//                                                   ran up to the end and was
//                                                   never compared (size 0: none)
//
// Each event comes right after the last token it names was read, before
// anything more is read; tagRead tells of a tag before its count moves the
// input on, so that an observer of the chunks can still place the tag.
//
// With kSeesEveryToken false, tokens outside lists that cannot be tags are
// skipped unseen at memory speed and never reach ignored().
struct NoObserver {
  static constexpr bool kSeesEveryToken = false;
  void tagRead(WordCategory, const Token&) {}
  void listStarted(WordCategory, const Token&, const Token&, const CountParser&) {}
  void wordRead(WordCategory, std::int32_t, const Token&, bool) {}
  void listCutShort(WordCategory, std::int32_t) {}
  void ignored(const Token&) {}
  void loadEnded(LoadEnd, const Token&) {}
};

// Reads `in` to its end, replacing a category's list each time its tag is
// met. Loading also ends when the stream fails without end of file (a missing
// or unreadable file), and when memory for a word runs out; the Lexicon keeps
// what was loaded so far. A list cut short keeps its count; its missing words
// are empty.
template <typename Observer>
void loadLexicon(TextInput& in, Token& token, Lexicon& lexicon, Observer& observer) {
  const auto usedUp = [&] { return in.endOfFile() || in.failed(); };
  readToken(in, token);
  // A read that fails without end of file would fail again for ever: it ends
  // loading just as the end of the file does.
  while (!usedUp()) {
    if (const std::optional<WordCategory> category = findTag(token)) {
      observer.tagRead(*category, token);
      const Token tag = token;
      CountParser count;
      readCount(in, token, count);  // the count token, even if it is itself a tag
      replaceList(lexicon, *category, count.count());
      observer.listStarted(*category, tag, token, count);
      WordList& list = lexicon[*category];
      // Words past the end of the data are empty and need no reading.
      std::int32_t i = 0;
      for (; i < list.count && !usedUp(); ++i) {
        if constexpr (std::is_same_v<Observer, NoObserver>) {
          // Unwatched, the words that stand whole in the chunk go in one sweep.
          i += storeWholeWords(in, list, list.count - i);
          if (i == list.count) break;
        }
        const bool stored = readWord(in, token, list);
        observer.wordRead(*category, i, token, stored);
        if (!stored) {
          observer.loadEnded(LoadEnd::OutOfMemory, Token{});
          return;
        }
      }
      if (i < list.count) observer.listCutShort(*category, i);
    } else {
      observer.ignored(token);
    }
    if constexpr (!Observer::kSeesEveryToken) skipToPossibleTag(in);
    readToken(in, token);
  }
  observer.loadEnded(in.failed() && !in.endOfFile() ? LoadEnd::ReadError : LoadEnd::EndOfData,
                     token);
}

// Loading for babble itself: nobody watches.
void loadLexicon(TextInput& in, Token& token, Lexicon& lexicon);

}  // namespace babble

#endif  // BABBLE_LEXICON_READER_H_
