// Tests of reading a WordNet database: a damaged one, line by line, is an
// error naming the file and the line; files that are missing or cannot be
// read; a line longer than one read; no file left open.

#include "words/wordnet_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "testing/test_util.h"
#include "words/word_list.h"
#include "words/wordnet.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::openDescriptors;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

const fs::path kFixtureDir = WORDS_TESTDATA;

// The files of a database, and the word lists.
const char* const kDatabaseFiles[] = {
    "index.noun", "index.verb", "index.adj",   "index.adv", "data.noun", "data.verb",
    "data.adj",   "data.adv",   "cntlist.rev", "noun.exc",  "verb.exc",  "adj.exc",
};
const char* const kWordListFiles[] = {
    "english-words.10",  "english-words.20",  "english-words.35",
    "american-words.10", "american-words.20", "american-words.35",
};

// A copy of the fixture, database and word lists, to damage.
struct Copy {
  TempDir dir;
  Copy() { fs::copy(kFixtureDir, dir.path, fs::copy_options::recursive); }
  fs::path file(std::string_view name) const { return dir.path / name; }
  WordSources sources() const { return {dir.path, dir.path / "scowl"}; }

  // Replaces `text` in the file, which must hold it once.
  void replace(std::string_view name, const std::string& text, const std::string& with) const {
    std::string bytes = readFile(file(name));
    const std::size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_EQ(bytes.find(text, at + 1), std::string::npos) << text;
    bytes.replace(at, text.size(), with);
    writeFile(file(name), bytes);
  }
};

// What reading the database gives: the error, or "" when it reads.
std::string errorOf(const WordSources& sources) {
  Library library;
  std::string error;
  LibrarySource failed;
  if (readLibrary(sources, library, error, failed)) return "";
  return error;
}

// The line number, from 1, of the line of the file that holds `text`.
int lineOf(const fs::path& file, std::string_view text) {
  const std::string bytes = readFile(file);
  const std::size_t at = bytes.find(text);
  return at == std::string::npos
             ? 0
             : 1 + static_cast<int>(std::count(bytes.data(), bytes.data() + at, '\n'));
}

struct Damage {
  const char* file;
  const char* text;  // in the file, replaced with `with`
  const char* with;
  const char* lineHolding;  // of the line the error names, when not `with`
  const char* message;
  const char* reported = nullptr;  // the file the error names, when not `file`
};

// The fixture's lines: "00000223 05 n 02 dog 0 domestic_dog 0 001 @ ..."
// (data.noun), "dog n 2 1 @ 2 2 00000223 00000323" (index.noun).
const Damage kDamage[] = {
    {"data.noun", "00000223 05 n", "00000224 05 n", nullptr,
     "the line starts at byte 223, not at its offset 224"},
    {"data.noun", "00000223 05 n", "0000223 05 n ", nullptr, "no synset offset"},
    {"data.noun", "00000223 05 n", "00000223 5 n ", nullptr, "no lexicographer file number"},
    {"data.noun", "00000223 05 n", "00000223 05 v", nullptr, "a synset type not of the file"},
    {"data.noun", "05 n 02 dog", "05 n 03 dog", nullptr, "fewer words than the word count"},
    {"data.noun", "05 n 02 dog", "05 n 0g dog", nullptr, "no word count"},
    {"data.noun", "lantern 0 000 |", "lantern 0 |", nullptr, "no pointer count"},
    {"data.noun", "domestic_dog 0 001 @", "domestic_dog 0 002 @", nullptr,
     "fewer pointers than the pointer count"},
    {"data.noun", "001 @ 00000382 n 0000", "001 @ 00000382 n 00x0", nullptr,
     "fewer pointers than the pointer count"},
    {"data.noun", "001 @ 00000382 n 0000", "001 @ 00000383 n 0000", nullptr,
     "a pointer to 383, which starts no line of data.noun"},
    {"data.noun", "lantern 0 000 |", "lantern 0 000 x |", nullptr,
     "more fields than the counts say"},
    {"data.noun", "lantern 0 000 | light", "lantern 0 000 / light", nullptr,
     "no \" | \" before the gloss"},
    {"data.verb", "02 + 08 00 + 09 00 |", "02 + 08 00 + 09 |", nullptr,
     "fewer frames than the frame count"},
    {"data.verb", "see 0 000 02 +", "see 0 000 +", nullptr, "no frame count"},
    {"data.noun", "  2 WordNet", "00000000 05", "00000000 05", "no \" | \" before the gloss"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog v 2 1 @ 2 2", nullptr, "the part of speech"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog x 2 1 @ 2 2", nullptr, "the part of speech"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog nn 2 1 @ 2 2", nullptr, "the part of speech"},
    {"data.noun", "001 @ 00000382 n 0000", "001 @ 00000382 x 0000", "001 @ 00000382",
     "fewer pointers than the pointer count"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog n 3 1 @ 3 2", nullptr,
     "fewer synset offsets than the synset count"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog n 1 1 @ 1 2", nullptr,
     "more synset offsets than the synset count"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog n 2 2 @ 2 2", nullptr,
     "fewer synset offsets than the synset count"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog n 2 1 @ 3 2", nullptr,
     "the sense count is not the synset count"},
    {"index.noun", "dog n 2 1 @ 2 2", "dog n x 1 @ 2 2", nullptr, "no synset count"},
    // A lemma of no synset at all, its line otherwise whole.
    {"index.noun", "dog n 2 1 @ 2 2 00000223 00000323", "dog n 0 1 @ 0 2", nullptr,
     "no synset count"},
    {"index.noun", "dog n 2 1 @ 2 2 00000223", "dog n 2 1 @ 2 2 00000224", nullptr,
     "the offset 224 is not the start of a line of"},
    {"index.noun", "dog n 2 1 @ 2 2 00000223", "dog n 2 1 @ 2 2 00000382", nullptr,
     "the synset at 382 does not hold the lemma"},
    {"index.noun", "mankind n 1 0 1 1 00002863", "mankind n 1 0 1 1 00003048", nullptr,
     "the synset at 3048 does not hold the lemma"},  // "man" begins "mankind", but is not it
    {"index.noun", "apple n 1 0 1 1 00000584  \n", "", "00000584 20 n 01 apple",
     "the index does not list the synset under \"apple\"", "data.noun"},
    {"index.noun", "apple n 1 0 1 1", "apple n 1 0 1 1 00000584  \ndog n 1 0 1 1",
     "dog n 2 1 @ 2 2", "a lemma the index already has"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: x 10", nullptr,
     "not a sense number and a count"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: 1 10 1", nullptr,
     "not a sense number and a count"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%9:00:00:: 1 10", nullptr, "no sense key"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "%1:00:00:: 1 10", nullptr, "no sense key"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog 1 10", nullptr, "no sense key"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "1dog 1 10", nullptr, "no sense key"},  // no %, a type
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog% 1 10", nullptr, "no sense key"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: 1 -10", nullptr,
     "not a sense number and a count"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: 0 10", nullptr,
     "not a sense number and a count"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: 1 9223372036854775807", nullptr,
     "the count 9223372036854775807 is more than 2147483647"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: 1 2147483648", nullptr,
     "the count 2147483648 is more than 2147483647"},
    {"cntlist.rev", "dog%1:00:00:: 1 10", "dog%1:00:00:: 1 2147483646", "dog%1:00:00:: 2 2",
     "the counts of \"dog\" add up to more than 2147483647"},
    {"noun.exc", "geese goose", "geese", nullptr, "an inflected form without a base form"},
    // The last file read: no file after it finds the error again.
    {"adj.exc", "older old", "older", nullptr, "an inflected form without a base form"},
};

TEST(DamagedDatabaseTest, EachDamageIsAnErrorNamingTheFileAndLine) {
  for (const Damage& damage : kDamage) {
    const Copy copy;
    copy.replace(damage.file, damage.text, damage.with);
    const fs::path reported = copy.file(damage.reported != nullptr ? damage.reported : damage.file);
    const std::string expected =
        reported.string() + ":" +
        std::to_string(
            lineOf(reported, damage.lineHolding != nullptr ? damage.lineHolding : damage.with)) +
        ": " + damage.message;
    const std::string error = errorOf(copy.sources());
    EXPECT_TRUE(error.starts_with(expected)) << "expected " << expected << "\n     got " << error;
  }
}

// `text` with each line feed made a carriage return and a line feed.
std::string withCrLf(const std::string& text) {
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// Damage to a whole file: cut, emptied, its line ends changed.
TEST(DamagedDatabaseTest, AWholeFileDamagedIsAnError) {
  const struct {
    const char* file;
    std::function<std::string(const std::string&)> damage;
    const char* message;
  } cases[] = {
      {"data.noun", [](const std::string& t) { return t.substr(0, t.size() / 2); },
       ": the file ends in the middle of a line: it is cut short"},
      {"data.noun", [](const std::string&) { return std::string(); }, "index.noun:4: the offset "},
      {"index.noun",
       [](const std::string& t) { return t.substr(0, t.rfind('\n', t.size() - 2) + 1); },
       ": the index does not list the synset under"},
      {"data.noun", withCrLf, "data.noun:4: the line starts at byte 226, not at its offset 223"},
      {"data.noun", [](const std::string& t) { return t + "  4 a licence line\n"; },
       ": a licence line among the entries"},
  };
  for (const auto& c : cases) {
    const Copy copy;
    writeFile(copy.file(c.file), c.damage(readFile(copy.file(c.file))));
    const std::string error = errorOf(copy.sources());
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
    EXPECT_TRUE(error.starts_with(copy.dir.path.string())) << error;
  }
}

// What the formats allow reads: a count of 0, a sense key of a lemma the
// index does not have (cntlist.rev was made for an earlier WordNet), counts
// up to 2^31 - 1 (dog's adding up to that too).
TEST(DamagedDatabaseTest, WhatTheFormatsAllowIsNoDamage) {
  const Copy copy;
  writeFile(copy.file("cntlist.rev"), readFile(copy.file("cntlist.rev")) +
                                          "apple%1:13:00:: 2 0\nunheard%1:06:00:: 1 2147483647\n"
                                          "dog%1:05:00:: 3 2147483635\n");
  EXPECT_EQ(errorOf(copy.sources()), "");
}

// Two damages: the error is the one found first, which nothing checked or
// read after it may take the place of.
TEST(DamagedDatabaseTest, OfTwoDamagesTheFirstFoundIsNamed) {
  const struct {
    const char* what;
    void (*damage)(const Copy& copy);
    const char* file;  // that the error names
    const char* message;
  } cases[] = {
      {"a pointer of data.noun, then an offset of index.verb",
       [](const Copy& copy) {
         copy.replace("data.noun", "001 @ 00000382 n 0000", "001 @ 00000383 n 0000");
         copy.replace("index.verb", "see v 1 0 1 1 00000223", "see v 1 0 1 1 00000224");
       },
       "data.noun", ": a pointer to 383, which starts no line of data.noun"},
      {"cntlist.rev and noun.exc missing",
       [](const Copy& copy) {
         fs::remove(copy.file("cntlist.rev"));
         fs::remove(copy.file("noun.exc"));
       },
       "cntlist.rev", ": No such file or directory"},
  };
  for (const auto& c : cases) {
    const Copy copy;
    c.damage(copy);
    const std::string error = errorOf(copy.sources());
    EXPECT_TRUE(error.starts_with(copy.file(c.file).string() + ":")) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

TEST(DamagedDatabaseTest, ReportsEachMissingFile) {
  const auto expectNamed = [](const Copy& copy, const fs::path& missing) {
    fs::remove(missing);
    const std::string error = errorOf(copy.sources());
    EXPECT_TRUE(error.starts_with(missing.string() + ": ")) << error;
  };
  for (const char* name : kDatabaseFiles) {
    const Copy copy;
    expectNamed(copy, copy.file(name));
  }
  for (const char* name : kWordListFiles) {
    const Copy copy;
    expectNamed(copy, copy.dir.path / "scowl" / name);
  }
}

// A file that opens but cannot be read: a directory in its place, and (not
// as root, who reads anything) a file without read permission.
TEST(DamagedDatabaseTest, AnUnreadableFileIsAnError) {
  {
    const Copy copy;
    fs::remove(copy.file("data.adj"));
    fs::create_directory(copy.file("data.adj"));
    EXPECT_EQ(errorOf(copy.sources()), copy.file("data.adj").string() + ": Is a directory");
  }
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
  const Copy copy;
  fs::permissions(copy.file("cntlist.rev"), fs::perms::none);
  EXPECT_EQ(errorOf(copy.sources()), copy.file("cntlist.rev").string() + ": Permission denied");
}

// The words the fixture gives, read from `sources`.
std::string chosenFrom(const WordSources& sources) {
  Vocabulary vocabulary;
  std::string error;
  LibrarySource failed;
  EXPECT_TRUE(chooseWords(sources, {}, vocabulary, error, failed)) << error;
  return formatWordLists(vocabulary);
}

// CR LF line ends read as LF in every file that no offset points into: the
// same words are chosen.
TEST(WordNetFilesTest, CrLfLineEndsReadAsLf) {
  const std::string expected = chosenFrom({kFixtureDir, kFixtureDir / "scowl"});
  for (const char* name : {"index.noun", "index.verb", "index.adj", "index.adv", "cntlist.rev",
                           "noun.exc", "verb.exc", "adj.exc"}) {
    const Copy copy;
    writeFile(copy.file(name), withCrLf(readFile(copy.file(name))));
    EXPECT_EQ(chosenFrom(copy.sources()), expected) << name;
  }
}

// A synset whose line is longer than one read of the file (64 KiB) reads
// whole: its word is chosen.
TEST(WordNetFilesTest, ALineLongerThanOneReadIsOneLine) {
  const Copy copy;
  const std::string data = readFile(copy.file("data.noun"));
  char offset[9];
  std::snprintf(offset, sizeof offset, "%08zu", data.size());
  writeFile(copy.file("data.noun"),
            data + offset + " 06 n 01 zither 0 000 | " + std::string(70000, 'z') + "  \n");
  writeFile(copy.file("index.noun"),
            readFile(copy.file("index.noun")) + "zither n 1 0 1 1 " + offset + "  \n");
  writeFile(copy.file("cntlist.rev"),
            readFile(copy.file("cntlist.rev")) + "zither%1:06:00:: 1 3\n");
  writeFile(copy.file("scowl/english-words.35"),
            readFile(copy.file("scowl/english-words.35")) + "zither\nzithers\n");
  Vocabulary vocabulary;
  std::string error;
  LibrarySource failed;
  ASSERT_TRUE(chooseWords(copy.sources(), {}, vocabulary, error, failed)) << error;
  const std::vector<std::string>& nouns = vocabulary[WordCategory::Noun];
  EXPECT_NE(std::find(nouns.begin(), nouns.end(), "zither"), nouns.end());
}

TEST(WordNetFilesTest, NoFileStaysOpen) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd to count open files";
  const int before = openDescriptors();
  const Copy copy;
  Vocabulary vocabulary;
  std::string error;
  LibrarySource failed;
  EXPECT_TRUE(chooseWords(copy.sources(), {}, vocabulary, error, failed)) << error;
  EXPECT_EQ(openDescriptors(), before);
  copy.replace("data.verb", "see 0 000 02 +", "see 0 000 +");
  EXPECT_FALSE(chooseWords(copy.sources(), {}, vocabulary, error, failed));
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace babble
