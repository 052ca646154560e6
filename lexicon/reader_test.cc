#include "lexicon/reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "testing/test_util.h"

namespace babble {
namespace {

using namespace std::string_literals;
using testing::allowedGrowths;
using testing::failingReallocate;
using testing::loadBytes;
using testing::withInput;

TEST(ParseCountTest, ReadsTheLeadingNumberLikeStrtoul) {
  const struct {
    std::string token;
    std::int32_t count;
  } cases[] = {
      {"12", 12},
      {"12>", 12},
      {"+7", 7},
      {"-3", -3},
      {"007", 7},
      {"1e3", 1},
      {"3\0"s
       "5",
       3},
      {"abc", 0},
      {"", 0},
      {"+", 0},
      {"-", 0},
      {"--3", 0},
      {"+-3", 0},
      {"x12", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"2147483648", -2147483647 - 1},
      {"-2147483648", -2147483647 - 1},
      {"4294967295", -1},
      {"4294967296", -1},
      {"99999999999999999999999999999999", -1},
      {"-4294967295", 1},
      {"-4294967296", 1},
      {"-99999999999999999999999999999999", 1},
      {"3000000000", -1294967296},
      // Where a number past 64 bits would wrap round to a small one.
      {"18446744073709551616", -1},
      {"18446744073709551617", -1},
      {"-18446744073709551617", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCount(c.token), c.count) << c.token;
}

TEST(CountParserTest, GivesTheSameInAnyPieces) {
  const struct {
    std::string token;
    std::int32_t count;
    bool digits;
    bool beyondRange;
    std::uint64_t trailing;
    char firstTrailing;
  } cases[] = {
      {"12", 12, true, false, 0, 0},
      {"12>", 12, true, false, 1, '>'},
      {"2x5", 2, true, false, 2, 'x'},
      {"-7abc", -7, true, false, 3, 'a'},
      {"+", 0, false, false, 0, 0},
      {"--3", 0, false, false, 2, '-'},
      {"x12", 0, false, false, 3, 'x'},
      {"", 0, false, false, 0, 0},
      {"0000000000000000000000000009", 9, true, false, 0, 0},
      {"4294967295", -1, true, false, 0, 0},
      {"4294967296", -1, true, true, 0, 0},
      {"-99999999999999999999999999>>", 1, true, true, 2, '>'},
  };
  for (const auto& c : cases) {
    for (std::size_t piece = 1; piece <= std::max<std::size_t>(c.token.size(), 1); ++piece) {
      CountParser count;
      for (std::size_t at = 0; at < c.token.size(); at += piece) {
        count.feed(std::string_view(c.token).substr(at, piece));
      }
      EXPECT_EQ(count.count(), c.count) << c.token << " by " << piece;
      EXPECT_EQ(count.digits, c.digits) << c.token << " by " << piece;
      EXPECT_EQ(count.beyondRange(), c.beyondRange) << c.token << " by " << piece;
      EXPECT_EQ(count.trailing, c.trailing) << c.token << " by " << piece;
      if (c.trailing > 0) {
        EXPECT_EQ(count.firstTrailing, c.firstTrailing) << c.token << " by " << piece;
      }
    }
  }
}

TEST(FindTagTest, MatchesWholeTagsIgnoringAsciiCase) {
  EXPECT_EQ(findTag("<nouns"), WordCategory::Noun);
  EXPECT_EQ(findTag("<NOUNS"), WordCategory::Noun);
  EXPECT_EQ(findTag("<Nouns"), WordCategory::Noun);
  EXPECT_EQ(findTag("<ConJunctions"), WordCategory::Conjunction);
  EXPECT_EQ(findTag("<nouns\0junk"s), WordCategory::Noun);  // compared up to the NUL
  for (const char* notTag : {"<nouns>", "<noun", "nouns", "<nounss", " <nouns", "<", ""}) {
    EXPECT_EQ(findTag(notTag), std::nullopt) << notTag;
  }
  EXPECT_EQ(findTag("<nouns\xc3\x9f"), std::nullopt);
  for (WordCategory category : kAllCategories) {
    const std::string tag(categoryTable(category).tag);
    std::string upper = tag;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(findTag(tag), category);
    EXPECT_EQ(findTag(upper), category) << upper;  // every letter from A to Z folds
  }
}

// One readToken: the token and the stream marks after it.
struct Read {
  std::string token;
  bool endOfFile;
  bool failed;
  bool operator==(const Read&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Read& r) {
  return os << testing::shellQuote(r.token) << (r.endOfFile ? " eof" : "")
            << (r.failed ? " failed" : "");
}

std::vector<Read> readsOf(std::string_view file, int count, std::size_t chunk) {
  std::vector<Read> reads;
  withInput(
      file,
      [&](TextInput& in) {
        Token token;
        for (int i = 0; i < count; ++i) {
          readToken(in, token);
          reads.push_back({std::string(token.keptText()), in.endOfFile(), in.failed()});
        }
      },
      chunk);
  return reads;
}

TEST(ReadTokenTest, SetsTheStreamMarks) {
  const Read kDone{"", true, true};
  const struct {
    std::string file;
    std::vector<Read> reads;
  } cases[] = {
      {"", {kDone, kDone}},
      {"   \n\t", {kDone}},
      {"abc", {{"abc", true, false}, kDone}},  // a token up to the very end is whole
      {"abc ", {{"abc", false, false}, kDone}},
      {" a\tb\r\n\v\fc", {{"a", false, false}, {"b", false, false}, {"c", true, false}, kDone}},
      {"a\0b \x80\xff"s, {{"a\0b"s, false, false}, {"\x80\xff", true, false}}},
      {"a\x1a b", {{"a", true, false}, kDone}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, kInputBufferSize}) {
      EXPECT_EQ(readsOf(c.file, static_cast<int>(c.reads.size()), chunk), c.reads)
          << testing::shellQuote(c.file) << " by " << chunk;
    }
  }
}

// The token rules byte by byte, with nothing clever: what the reads must
// agree with.
bool plainSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What one read gives: where the token stands, its kept bytes, and its value
// (a read count, or the word stored).
struct Scanned {
  std::uint64_t start = 0, size = 0, written = 0;
  std::string kept, value;
  bool operator==(const Scanned&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Scanned& s) {
  return os << "@" << s.start << " size " << s.size << " written " << s.written << " kept "
            << testing::shellQuote(s.kept) << " value " << testing::shellQuote(s.value);
}

enum class Reader { Token, Count, Word };

// How token `index` is read: a Word reader reads a list, its tag and count first.
Reader readerFor(Reader reader, std::size_t index) {
  if (reader == Reader::Word && index == 0) return Reader::Token;
  if (reader == Reader::Word && index == 1) return Reader::Count;
  return reader;
}

std::vector<Scanned> plainScan(std::string_view file, Reader reader) {
  std::vector<Scanned> tokens;
  for (std::size_t i = 0;;) {
    while (i < file.size() && plainSpace(file[i])) ++i;
    if (i == file.size()) return tokens;
    const std::size_t start = i;
    while (i < file.size() && !plainSpace(file[i])) ++i;
    const std::string_view bytes = file.substr(start, i - start);
    const std::string_view written = bytes.substr(0, bytes.find('\0'));
    Scanned s{start, bytes.size(), written.size(), std::string(bytes.substr(0, kTokenKept)), ""};
    const Reader as = readerFor(reader, tokens.size());
    if (as == Reader::Count) s.value = std::to_string(parseCount(bytes));
    if (as == Reader::Word) {
      s.kept.clear();  // a word goes into its list, not into the token
      s.value = written;
    }
    tokens.push_back(s);
  }
}

std::vector<Scanned> scan(std::string_view file, Reader reader, std::size_t chunk) {
  std::vector<Scanned> tokens;
  withInput(
      file,
      [&](TextInput& in) {
        WordList words;
        words.count = 1000;
        for (Token token;;) {
          CountParser count;
          const Reader as = readerFor(reader, tokens.size());
          if (as == Reader::Token) readToken(in, token);
          if (as == Reader::Count) readCount(in, token, count);
          if (as == Reader::Word) {
            EXPECT_TRUE(readWord(in, token, words));
          }
          if (token.size == 0) break;
          Scanned s{token.start, token.size, token.written, std::string(token.keptText()), ""};
          if (as == Reader::Count) s.value = std::to_string(count.count());
          if (as == Reader::Word) s.value = lastWord(words);
          tokens.push_back(s);
        }
        EXPECT_TRUE(in.endOfFile());
      },
      chunk);
  return tokens;
}

// Token ends are found eight bytes at a time: every byte that ends a token, or
// its written text, and every byte that looks close to one, at every place in
// the eight-byte steps.
TEST(ReadTokenTest, FindsTokenEndsByThePlainByteRules) {
  const char probes[] = {'\0',   1,      8,      '\t',   '\n',   '\v',   '\f',   '\r',
                         14,     31,     ' ',    '!',    '0',    '\x7f', '\x80', '\x88',
                         '\x89', '\x8a', '\x8d', '\x8e', '\xa0', '\xa1', '\xff'};
  for (char filler : {'w', '\xe9'}) {
    for (char probe : probes) {
      for (std::size_t at = 0; at < 16; ++at) {
        std::string word(16, filler);
        word[at] = probe;
        // Then a token that ends the data, or one with a NUL and that word after it.
        for (const std::string& tail : {" 1"s, " 12\0" + word}) {
          const std::string file = "<nouns 3\t" + word + tail;
          for (Reader reader : {Reader::Token, Reader::Count, Reader::Word}) {
            const std::vector<Scanned> expected = plainScan(file, reader);
            for (std::size_t chunk : {std::size_t{1}, std::size_t{13}, kInputBufferSize}) {
              ASSERT_EQ(scan(file, reader, chunk), expected)
                  << testing::shellQuote(file) << " by " << chunk << ", reader "
                  << static_cast<int>(reader);
            }
          }
        }
      }
    }
  }
}

TEST(ReadTokenTest, UnopenedFileFailsWithoutEndOfFile) {
  TextInput in;
  in.open("/nonexistent/babble/input.txt");
  Token token;
  for (int i = 0; i < 2; ++i) {
    readToken(in, token);
    EXPECT_EQ(token.size, 0u);
    EXPECT_TRUE(in.failed());
    EXPECT_FALSE(in.endOfFile());
  }
}

TEST(ReadTokenTest, KeepsOnlyThePrefixButMeasuresTheWhole) {
  const std::string huge(5 * kInputBufferSize + 3, 'w');
  withInput(huge + "\nz\0tail"s, [&](TextInput& in) {
    Token token;
    readToken(in, token);
    EXPECT_EQ(token.keptText(), huge.substr(0, kTokenKept));
    EXPECT_EQ(token.size, huge.size());
    EXPECT_FALSE(token.hasNul());
    EXPECT_FALSE(in.endOfFile());
    readToken(in, token);
    EXPECT_EQ(token.start, huge.size() + 1);
    EXPECT_EQ(token.written, 1u);
    EXPECT_EQ(token.size, 6u);
    EXPECT_TRUE(in.endOfFile());
  });
}

// The lists that differ from an empty one, as "Noun 3 a|b|" (the words shown
// through wordAt, so a word never read shows as empty).
std::string describe(const Lexicon& lexicon) {
  const char* const names[] = {"Noun",    "Adjective",   "Verb",       "Adverb",
                               "Article", "Preposition", "Conjunction"};
  std::string text;
  for (WordCategory category : kAllCategories) {
    const WordList& list = lexicon[category];
    if (list.count == 0) continue;
    if (!text.empty()) text += "; ";
    text += names[static_cast<int>(category)] + (" " + std::to_string(list.count));
    for (std::int32_t i = 0; i < std::min(list.count, 10); ++i) {
      text += (i == 0 ? " " : "|") + std::string(wordAt(list, i));
    }
  }
  return text;
}

TEST(LoadLexiconTest, LoadsListsByTheTokenRules) {
  const struct {
    const char* what;
    std::string file;
    std::string loaded;
  } cases[] = {
      {"nothing", "", ""},
      {"no tags", "just some words\n", ""},
      {"a list", "<nouns 3 dog cat bird", "Noun 3 dog|cat|bird"},
      {"capital tag", "<NOUNS 2 dog cat", "Noun 2 dog|cat"},
      {"mixed case tag", "<Nouns 2 dog cat", "Noun 2 dog|cat"},
      {"bracket after count", "<nouns 2> dog cat", "Noun 2 dog|cat"},
      {"digits after the count's end", "<nouns 2x5 dog cat", "Noun 2 dog|cat"},
      {"count x", "<nouns x dog cat", ""},
      {"negative count", "<nouns -2 dog cat", "Noun -2"},
      {"zero count", "<nouns 0 dog <verbs 1 sees", "Verb 1 sees"},
      {"junk between lists", "junk <verbs 1 sees more junk <adverbs 1 fast junk",
       "Verb 1 sees; Adverb 1 fast"},
      {"every category",
       "<nouns 1 dog <adjectives 1 red <verbs 1 sees <adverbs 1 slowly <articles 1 the "
       "<prepositions 1 on <conjunctions 1 and",
       "Noun 1 dog; Adjective 1 red; Verb 1 sees; Adverb 1 slowly; Article 1 the; "
       "Preposition 1 on; Conjunction 1 and"},
      {"repeated tag replaces", "<verbs 2 a b <verbs 1 c", "Verb 1 c"},
      {"repeated tag empties", "<verbs 2 a b <verbs 0", ""},
      {"tag in word position", "<nouns 2 <verbs x", "Noun 2 <verbs|x"},
      {"tag consumed as count", "<nouns <verbs 1 sees", ""},
      {"cut short", "<nouns 3 dog cat", "Noun 3 dog|cat|"},
      {"cut short after whitespace", "<nouns 3 dog cat\n", "Noun 3 dog|cat|"},
      {"count at the very end", "<nouns 4", "Noun 4 |||"},
      {"tag at the very end", "<verbs 1 sees <verbs", "Verb 1 sees"},
      {"tag then newline at the end", "<verbs 1 sees <verbs\n", ""},
      {"mixed whitespace", "\t<nouns \t 2\r\n\r\n\n dog\v\f  cat  ", "Noun 2 dog|cat"},
      {"byte-order mark hides a first tag", "\xEF\xBB\xBF<nouns 1 dog", ""},
      {"byte-order mark as its own token", "\xEF\xBB\xBF <nouns 1 dog", "Noun 1 dog"},
      {"byte 26 ends the input", "<nouns 2 dog\x1a cat <verbs 1 sees", "Noun 2 dog|"},
      {"NULs", "<nouns\0junk 2\0x a\0b c"s, "Noun 2 a|c"},
      {"high bytes", "<nouns 1 \xc3\xa9t\xc3\xa9", "Noun 1 \xc3\xa9t\xc3\xa9"},
      {"huge count", "<nouns 2000000000", "Noun 2000000000 |||||||||"},
      {"a '<' inside a token is no tag", "<verbs 1 sees x<nouns 1 dog", "Verb 1 sees"},
      {"a tag after a token of '<'s", "<verbs 1 sees <<< <nouns 1 dog", "Noun 1 dog; Verb 1 sees"},
      {"a tag, a NUL and a long tail", "<nouns\0"s + std::string(100, 'x') + " 1 dog",
       "Noun 1 dog"},
      {"a tag with a long tail", "<nouns" + std::string(100, 's') + " 1 dog", ""},
      {"a long count", "<nouns " + std::string(100000, '0') + "2" + std::string(50, '9') + " a",
       "Noun -1"},
      {"a count with leading zeros", "<nouns +" + std::string(100000, '0') + "2> a b",
       "Noun 2 a|b"},
      {"a word's bytes after its NUL", "<nouns 2 do\0g\0 \0cat"s, "Noun 2 do|"},
  };
  // Every case read whole, and in chunks that split it everywhere.
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, kInputBufferSize}) {
      EXPECT_EQ(describe(loadBytes(c.file, chunk)), c.loaded) << c.what << ", by " << chunk;
    }
  }
}

// An observer that watches, and so has loading store each word on its own.
struct Watching : NoObserver {};

TEST(LoadLexiconTest, StoresALongListWordForWordWatchedOrNot) {
  // 40,000 words between runs of every kind of whitespace: most short, some
  // past 255 bytes, with control bytes, high bytes and NULs among them.
  std::uint32_t state = 7;
  const auto next = [&](std::uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  const std::string spaces = " \t\n\v\f\r";
  const std::string others = "\x01\x08\x0e\x1b\x1f!~\x80\xc3\xff";
  std::string file = "<nouns 40000";
  std::vector<std::string> written;
  for (std::uint32_t i = 0; i < 40000; ++i) {
    for (std::uint32_t n = 1 + (next(8) == 0 ? next(3) : 0); n > 0; --n) file += spaces[next(6)];
    // Every 997th word is 250 to 259 bytes long, around the longest word
    // that one byte of size holds.
    const std::size_t size = i % 997 == 0 ? 250 + i / 997 % 10 : 1 + next(20);
    std::string word(next(50) == 0 ? 240 + next(40) : size, 'a');
    for (char& c : word) c = next(10) == 0 ? others[next(10)] : static_cast<char>('a' + next(26));
    if (next(40) == 0) word[next(static_cast<std::uint32_t>(word.size()))] = '\0';
    file += word;
    written.push_back(word.substr(0, word.find('\0')));
  }
  file += " <verbs 2 sees finds";

  for (std::size_t chunk : {kInputBufferSize, std::size_t{4099}, std::size_t{9}}) {
    const Lexicon swept = loadBytes(file, chunk);
    Lexicon watched;
    withInput(
        file,
        [&](TextInput& in) {
          Token token;
          Watching watching;
          loadLexicon(in, token, watched, watching);
        },
        chunk);
    const WordList& nouns = swept[WordCategory::Noun];
    ASSERT_EQ(storedWords(nouns), written.size()) << "by " << chunk;
    std::size_t position = 0;
    for (std::size_t i = 0; i < written.size(); ++i) {
      ASSERT_EQ(nextWord(nouns, position), written[i]) << "word " << i << ", by " << chunk;
    }
    for (std::int32_t i : {0, 1, 32767, 32768, 39999}) {
      EXPECT_EQ(wordAt(nouns, i), written[static_cast<std::size_t>(i)]) << i << ", by " << chunk;
    }
    EXPECT_EQ(lastWord(nouns), written.back());
    EXPECT_EQ(describe(swept), describe(watched));
    // Both ways store the same bytes, and index the same words.
    const WordList& same = watched[WordCategory::Noun];
    EXPECT_EQ(std::string_view(nouns.text.data(), nouns.text.size()),
              std::string_view(same.text.data(), same.text.size()))
        << "by " << chunk;
    ASSERT_EQ(nouns.starts.size(), kIndexedWords);
    ASSERT_EQ(same.starts.size(), kIndexedWords);
    EXPECT_TRUE(
        std::equal(nouns.starts.data(), nouns.starts.data() + kIndexedWords, same.starts.data()))
        << "by " << chunk;
  }
}

// The sweep itself, which the loader would otherwise quietly replace by the
// word-by-word reader: it stores the words that stand whole in the chunk,
// up to the number wanted, and stops before the first that does not.
TEST(StoreWholeWordsTest, StoresTheWordsThatStandWholeAndStops) {
  if constexpr (std::endian::native != std::endian::little) {
    GTEST_SKIP() << "the sweep is for little-endian machines";
  }
  const struct {
    std::string bytes;
    std::int32_t wanted;
    std::vector<std::string> stored;
    std::uint64_t offset;  // where the stream stands after
  } cases[] = {
      {"dog cat\tfox  bird", 10, {"dog", "cat", "fox"}, 11},  // bird may go on
      {"dog cat fox ", 2, {"dog", "cat"}, 7},
      {"abcdefg cat", 10, {"abcdefg"}, 7},  // its end in the eighth byte
      {"do\0g cat "s, 10, {}, 0},           // a NUL is for the reader
  };
  for (const auto& c : cases) {
    withInput(c.bytes, [&](TextInput& in) {
      ASSERT_TRUE(in.refill());
      WordList list;
      list.count = 1000;
      ASSERT_TRUE(addWord(list, "first"));  // the memory the sweep fills
      EXPECT_EQ(storeWholeWords(in, list, c.wanted), std::int32_t(c.stored.size()))
          << testing::shellQuote(c.bytes);
      EXPECT_EQ(in.offset(), c.offset) << testing::shellQuote(c.bytes);
      for (std::size_t i = 0; i < c.stored.size(); ++i) {
        EXPECT_EQ(wordAt(list, std::int32_t(i + 1)), c.stored[i]) << testing::shellQuote(c.bytes);
      }
    });
  }
}

TEST(LoadLexiconTest, StoresOnlyTheWordsTheFileHolds) {
  const Lexicon lexicon = loadBytes("<nouns 2000000000 one two");
  const WordList& nouns = lexicon[WordCategory::Noun];
  EXPECT_EQ(nouns.count, 2000000000);
  EXPECT_EQ(storedWords(nouns), 2u);
  EXPECT_EQ(wordAt(nouns, 1), "two");
  EXPECT_EQ(wordAt(nouns, 1999999999), "");
}

TEST(LoadLexiconTest, UnreadableInputLeavesEverythingEmpty) {
  const testing::TempDir dir;
  for (const std::filesystem::path& path : {dir.path / "missing.txt", dir.path}) {
    TextInput in;
    in.open(path.c_str());
    Token token;
    Lexicon lexicon;
    loadLexicon(in, token, lexicon);  // must end, although no read meets end of file
    EXPECT_EQ(describe(lexicon), "") << path;
    EXPECT_FALSE(in.endOfFile());
  }
}

// Input that arrives through a pipe in the pieces given, one read each: the
// next piece is written only once the reader has taken the one before. When
// `failAfter` is not null, the read after that piece fails, as on a
// terminal that hangs up.
struct PipedPieces {
  std::vector<std::string> pieces;
  std::size_t next = 0;
  int reading = -1, writing = -1;
  const char* failAfter = nullptr;

  ~PipedPieces() {
    if (writing >= 0) close(writing);
  }

  void writeNext() {
    if (writing < 0) return;
    if (next == pieces.size()) {
      close(writing);
      writing = -1;
      if (failAfter != nullptr) {
        // A directory reads as an error: put one where the pipe was.
        const int directory = ::open(failAfter, O_RDONLY | O_DIRECTORY);
        ASSERT_GE(directory, 0);
        ASSERT_EQ(dup2(directory, reading), reading);
        close(directory);
      }
      return;
    }
    const std::string& piece = pieces[next++];
    ASSERT_EQ(write(writing, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
  }
};

Lexicon loadPiped(PipedPieces& piped, TextInput& in) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  piped.reading = ends[0];
  piped.writing = ends[1];
  in.openDescriptor(piped.reading);
  in.observeChunks([](void* context, std::string_view,
                      std::uint64_t) { static_cast<PipedPieces*>(context)->writeNext(); },
                   &piped);
  piped.writeNext();
  Token token;
  Lexicon lexicon;
  loadLexicon(in, token, lexicon);
  return lexicon;
}

TEST(LoadLexiconTest, TakesShortReadsThatCutTokens) {
  const struct {
    std::vector<std::string> pieces;
    std::string loaded;
  } cases[] = {
      // A tag, a count and a word cut between reads, and whitespace alone.
      {{"<nou", "ns 0", "2 abc", "def", " cat ", "<verbs 1 se", "es\n"},
       "Noun 2 abcdef|cat; Verb 1 sees"},
      {{"<verbs 1 sees <nouns 1 a", "b", "c"}, "Noun 1 abc; Verb 1 sees"},
      {{"<nouns 3", " ", "dog", "\n", "cat\x1a", "fox"}, "Noun 3 dog|cat|"},
  };
  for (const auto& c : cases) {
    PipedPieces piped{c.pieces};
    TextInput in;
    EXPECT_EQ(describe(loadPiped(piped, in)), c.loaded) << c.pieces[0];
    EXPECT_EQ(piped.next, c.pieces.size()) << "each piece was one read";
    EXPECT_TRUE(in.endOfFile());
  }
}

TEST(LoadLexiconTest, AReadErrorAfterSomeDataKeepsWhatWasLoaded) {
  const testing::TempDir dir;
  const struct {
    std::vector<std::string> pieces;
    std::string loaded;
  } cases[] = {
      {{"<nouns 2 dog cat <verbs 1 sees\n"}, "Noun 2 dog|cat; Verb 1 sees"},
      // A list the error cuts short keeps its count, and the word begun.
      {{"<verbs 1 sees <nouns 3 dog", " c"}, "Noun 3 dog|c|; Verb 1 sees"},
  };
  for (const auto& c : cases) {
    PipedPieces piped{c.pieces};
    piped.failAfter = dir.path.c_str();
    TextInput in;
    EXPECT_EQ(describe(loadPiped(piped, in)), c.loaded) << c.pieces[0];
    EXPECT_TRUE(in.failed());
    EXPECT_FALSE(in.endOfFile());
    EXPECT_TRUE(in.readError());
    EXPECT_EQ(in.errorNumber(), EISDIR);
  }
}

TEST(LoadLexiconTest, MemoryRunningOutEndsLoadingAsIfTheDataEnded) {
  std::string many = "<nouns 40";
  for (int i = 0; i < 40; ++i) many += " n";
  many += " <verbs 1 sees";
  const struct {
    const char* what;
    std::string file;
    int allowed;
    std::string loaded;
  } cases[] = {
      {"the first word's text", "<adverbs 2 fast slow <verbs 1 sees", 0, "Adverb 2 |"},
      {"the first word's index", "<adverbs 2 fast slow <verbs 1 sees", 1, "Adverb 2 |"},
      {"a later list", "<adverbs 2 fast slow <verbs 1 sees", 2, "Verb 1 ; Adverb 2 fast|slow"},
      // 64 bytes hold 32 words of "n\n": the 33rd needs the text to grow.
      {"the text growing", many, 2, "Noun 40 n|n|n|n|n|n|n|n|n|n"},
  };
  for (const auto& c : cases) {
    Lexicon lexicon;
    lexicon.reallocate = failingReallocate;
    allowedGrowths = c.allowed;
    withInput(c.file, [&](TextInput& in) {
      Token token;
      loadLexicon(in, token, lexicon);
    });
    EXPECT_EQ(describe(lexicon), c.loaded) << c.what;
  }
  Lexicon lexicon;
  lexicon.reallocate = failingReallocate;
  allowedGrowths = 2;
  withInput(many, [&](TextInput& in) {
    Token token;
    loadLexicon(in, token, lexicon);
  });
  EXPECT_EQ(storedWords(lexicon[WordCategory::Noun]), 32u);
  EXPECT_EQ(wordAt(lexicon[WordCategory::Noun], 32), "");
  EXPECT_EQ(lexicon[WordCategory::Verb].count, 0);  // loading ended before it
}

}  // namespace
}  // namespace babble
