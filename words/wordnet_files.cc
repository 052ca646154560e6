#include "words/wordnet_files.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "lexicon/category.h"
#include "words/read_file.h"

namespace babble {
namespace {

namespace fs = std::filesystem;

// ---- Files and lines -----------------------------------------------------

// The index or data file of `part`: "index.noun", "data.adj".
fs::path fileOf(const fs::path& directory, std::string_view kind, Part part) {
  return directory / (std::string(kind) + "." + std::string(fileSuffix(part)));
}

// A file being checked line by line: it names the file and the line in what
// it reports.
struct LineReader {
  std::string_view name;  // the file's name in messages
  std::string_view text;
  std::size_t start = 0;  // of the current line
  std::size_t next = 0;   // of the line after it
  unsigned number = 0;    // of the current line, from 1
  std::string* error;

  // Takes the next line, without its line end (a carriage return before the
  // line feed included); false at the end of the file, or when the file ends
  // in the middle of a line, which is then the error.
  bool nextLine(std::string_view& line) {
    if (next >= text.size()) return false;
    start = next;
    ++number;
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      fail("the file ends in the middle of a line: it is cut short");
      return false;
    }
    line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    next = end + 1;
    return true;
  }

  bool fail(std::string_view what) {
    if (error->empty()) {
      *error = std::string(name) + ":" + std::to_string(number) + ": " + std::string(what);
    }
    return false;
  }
};

// The licence at the top of WordNet's index and data files: every line of it
// begins with two spaces, which no entry does.
bool isLicenceLine(std::string_view line) { return line.starts_with("  "); }

// The fields of a line, taken one at a time from the front.
struct Fields {
  std::string_view rest;

  // The next space-separated field; empty when none is left.
  std::string_view next() {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      rest = {};
      return {};
    }
    rest.remove_prefix(start);
    const std::size_t end = std::min(rest.find(' '), rest.size());
    const std::string_view field = rest.substr(0, end);
    rest.remove_prefix(end);
    return field;
  }

  bool atEnd() const { return rest.find_first_not_of(' ') == std::string_view::npos; }
};

// `field` as a number in `base`, of exactly `width` digits (0: any number
// of them).
template <typename Number>
bool parseNumber(std::string_view field, Number& value, int base = 10, std::size_t width = 0) {
  if (field.empty() || (width != 0 && field.size() != width)) return false;
  const auto [end, status] =
      std::from_chars(field.data(), field.data() + field.size(), value, base);
  return status == std::errc() && end == field.data() + field.size();
}

// ---- The parts of speech ------------------------------------------------

// The part of speech letter of an index line and a pointer: n, v, a, r (a
// pointer may also say s, an adjective satellite).
bool partOfLetter(std::string_view letter, Part& part) {
  if (letter.size() != 1) return false;
  switch (letter[0]) {
    case 'n':
      part = Part::Noun;
      return true;
    case 'v':
      part = Part::Verb;
      return true;
    case 'a':
    case 's':
      part = Part::Adjective;
      return true;
    case 'r':
      part = Part::Adverb;
      return true;
    default:
      return false;
  }
}

// The part of a sense key's synset type: 1 noun, 2 verb, 3 adjective,
// 4 adverb, 5 adjective satellite.
bool partOfSenseType(char type, Part& part) {
  if (type < '1' || type > '5') return false;
  constexpr std::array<Part, 5> kByType = {Part::Noun, Part::Verb, Part::Adjective, Part::Adverb,
                                           Part::Adjective};
  part = kByType[static_cast<std::size_t>(type - '1')];
  return true;
}

// The synset types a data file may hold.
bool typeFits(Part part, char type) {
  switch (part) {
    case Part::Noun:
      return type == 'n';
    case Part::Verb:
      return type == 'v';
    case Part::Adjective:
      return type == 'a' || type == 's';
    case Part::Adverb:
      return type == 'r';
  }
  return false;
}

constexpr std::size_t kOffsetWidth = 8;

// ---- Index files ----------------------------------------------------------

// index line: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt
// tagsense_cnt synset_offset... (the offsets in order of frequency).
bool parseIndexLine(std::string_view line, Part part, Lemma& lemma, LineReader& file) {
  Fields fields{line};
  lemma.text = fields.next();
  Part linePart = part;
  if (!partOfLetter(fields.next(), linePart) || linePart != part) {
    return file.fail("the part of speech is not the file's");
  }
  std::size_t synsetCount = 0, pointerCount = 0, senseCount = 0, taggedCount = 0;
  if (!parseNumber(fields.next(), synsetCount) || synsetCount == 0) {
    return file.fail("no synset count");
  }
  if (!parseNumber(fields.next(), pointerCount)) return file.fail("no pointer count");
  for (std::size_t i = 0; i < pointerCount; ++i) {
    if (fields.next().empty()) return file.fail("fewer pointer symbols than the pointer count");
  }
  if (!parseNumber(fields.next(), senseCount) || senseCount != synsetCount) {
    return file.fail("the sense count is not the synset count");
  }
  if (!parseNumber(fields.next(), taggedCount)) return file.fail("no tagged sense count");
  lemma.senses.clear();
  for (std::size_t i = 0; i < synsetCount; ++i) {
    std::uint32_t offset = 0;
    if (!parseNumber(fields.next(), offset, 10, kOffsetWidth)) {
      return file.fail("fewer synset offsets than the synset count");
    }
    lemma.senses.push_back(offset);
  }
  if (!fields.atEnd()) return file.fail("more synset offsets than the synset count");
  return true;
}

// Reads the lines of an index or data file: the licence, then one entry a
// line, each handed to `onEntry`.
bool forEachEntry(LineReader& file, const std::function<bool(std::string_view)>& onEntry) {
  bool licence = true;
  for (std::string_view line; file.nextLine(line);) {
    if (isLicenceLine(line)) {
      if (!licence) return file.fail("a licence line among the entries");
      continue;
    }
    licence = false;
    if (!onEntry(line)) return false;
  }
  return file.error->empty();
}

bool readIndex(std::string_view name, Part part, PartOfSpeech& words, std::string& error) {
  LineReader file{name, words.indexText, 0, 0, 0, &error};
  return forEachEntry(file, [&](std::string_view line) {
    Lemma lemma;
    if (!parseIndexLine(line, part, lemma, file)) return false;
    if (!words.lemmaNumbers.emplace(lemma.text, words.lemmas.size()).second) {
      return file.fail("a lemma the index already has");
    }
    words.lemmas.push_back(std::move(lemma));
    return true;
  });
}

// ---- Data files -----------------------------------------------------------

// data line: synset_offset lex_filenum ss_type w_cnt word lex_id [word
// lex_id...] p_cnt [ptr...] [frames...] | gloss. w_cnt and lex_id are hex;
// a pointer is symbol, offset, pos and source/target (four hex digits);
// verb frames are f_cnt and then "+ f_num w_num" each, w_num in hex.
bool parseSynset(std::string_view line, Part part, Synset& synset, LineReader& file) {
  const std::size_t bar = line.find(" | ");
  if (bar == std::string_view::npos) return file.fail("no \" | \" before the gloss");
  synset.gloss = line.substr(bar + 3);
  Fields fields{line.substr(0, bar)};
  if (!parseNumber(fields.next(), synset.offset, 10, kOffsetWidth)) {
    return file.fail("no synset offset");
  }
  if (synset.offset != file.start) {
    return file.fail("the line starts at byte " + std::to_string(file.start) +
                     ", not at its offset " + std::to_string(synset.offset));
  }
  if (!parseNumber(fields.next(), synset.lexFile, 10, 2)) {
    return file.fail("no lexicographer file number");
  }
  const std::string_view type = fields.next();
  if (type.size() != 1 || !typeFits(part, type[0]))
    return file.fail("a synset type not of the file");
  synset.type = type[0];
  std::size_t wordCount = 0;
  if (!parseNumber(fields.next(), wordCount, 16, 2) || wordCount == 0) {
    return file.fail("no word count");
  }
  for (std::size_t i = 0; i < wordCount; ++i) {
    const std::string_view word = fields.next();
    unsigned lexId = 0;
    if (word.empty() || !parseNumber(fields.next(), lexId, 16, 1)) {
      return file.fail("fewer words than the word count");
    }
    synset.words.push_back(word);
  }
  std::size_t pointerCount = 0;
  if (!parseNumber(fields.next(), pointerCount, 10, 3)) return file.fail("no pointer count");
  for (std::size_t i = 0; i < pointerCount; ++i) {
    Pointer pointer;
    pointer.symbol = fields.next();
    unsigned ends = 0;
    if (pointer.symbol.empty() || !parseNumber(fields.next(), pointer.offset, 10, kOffsetWidth) ||
        !partOfLetter(fields.next(), pointer.part) || !parseNumber(fields.next(), ends, 16, 4)) {
      return file.fail("fewer pointers than the pointer count");
    }
    pointer.source = ends >> 8;
    pointer.target = ends & 0xff;
    synset.pointers.push_back(pointer);
  }
  if (part == Part::Verb) {
    std::size_t frameCount = 0;
    if (!parseNumber(fields.next(), frameCount, 10, 2)) return file.fail("no frame count");
    for (std::size_t i = 0; i < frameCount; ++i) {
      Frame frame;
      if (fields.next() != "+" || !parseNumber(fields.next(), frame.number, 10, 2) ||
          !parseNumber(fields.next(), frame.word, 16, 2)) {
        return file.fail("fewer frames than the frame count");
      }
      synset.frames.push_back(frame);
    }
  }
  if (!fields.atEnd()) return file.fail("more fields than the counts say");
  return true;
}

bool readData(std::string_view name, Part part, PartOfSpeech& words, std::string& error) {
  LineReader file{name, words.dataText, 0, 0, 0, &error};
  return forEachEntry(file, [&](std::string_view line) {
    Synset synset;
    if (!parseSynset(line, part, synset, file)) return false;
    words.synsets.push_back(std::move(synset));
    return true;
  });
}

// ---- Cross-checks -----------------------------------------------------------

// The line number of byte `offset` of `text`, from 1.
unsigned lineAt(std::string_view text, std::size_t offset) {
  return 1 + static_cast<unsigned>(std::count(text.begin(), text.begin() + offset, '\n'));
}

std::string at(std::string_view name, std::string_view text, std::size_t offset) {
  return std::string(name) + ":" + std::to_string(lineAt(text, offset)) + ": ";
}

// A synset's word as the index spells it: in lower case, without an
// adjective's marker ("Paris" is "paris", "afraid(p)" is "afraid").
std::string lemmaOf(std::string_view word) {
  std::string lemma(withoutMarker(word));
  for (char& c : lemma) c = foldAscii(c);
  return lemma;
}

bool equalsIgnoringCase(std::string_view word, std::string_view lemma) {
  return word.size() == lemma.size() &&
         std::equal(word.begin(), word.end(), lemma.begin(),
                    [](char a, char b) { return foldAscii(a) == b; });
}

// Each index offset is a synset of the data file that holds the lemma, and
// each word of a synset is a lemma whose index line lists the synset.
bool checkIndexAgainstData(const fs::path& directory, Part part, const PartOfSpeech& words,
                           const Database& database, std::string& error) {
  const std::string index = fileOf(directory, "index", part).string();
  const std::string data = fileOf(directory, "data", part).string();
  for (const Lemma& lemma : words.lemmas) {
    for (std::uint32_t offset : lemma.senses) {
      const Synset* synset = findSynset(database, part, offset);
      const std::size_t line = std::size_t(lemma.text.data() - words.indexText.data());
      if (synset == nullptr) {
        error = at(index, words.indexText, line) + "the offset " + std::to_string(offset) +
                " is not the start of a line of " + data;
        return false;
      }
      if (wordNumberOf(*synset, lemma.text, true) == 0) {
        error = at(index, words.indexText, line) + "the synset at " + std::to_string(offset) +
                " does not hold the lemma";
        return false;
      }
    }
  }
  for (const Synset& synset : words.synsets) {
    for (std::string_view word : synset.words) {
      const Lemma* lemma = findLemma(database, part, lemmaOf(word));
      if (lemma == nullptr || std::find(lemma->senses.begin(), lemma->senses.end(),
                                        synset.offset) == lemma->senses.end()) {
        error = at(data, words.dataText, synset.offset) +
                "the index does not list the synset under \"" + lemmaOf(word) + "\"";
        return false;
      }
    }
  }
  return true;
}

// Every pointer names a synset of the part it says.
bool checkPointers(const fs::path& directory, Part part, const PartOfSpeech& words,
                   const Database& database, std::string& error) {
  for (const Synset& synset : words.synsets) {
    for (const Pointer& pointer : synset.pointers) {
      if (findSynset(database, pointer.part, pointer.offset) == nullptr) {
        error = at(fileOf(directory, "data", part).string(), words.dataText, synset.offset) +
                "a pointer to " + std::to_string(pointer.offset) +
                ", which starts no line of data." + std::string(fileSuffix(pointer.part));
        return false;
      }
    }
  }
  return true;
}

// ---- Counts and exceptions ---------------------------------------------

// The most a tagged count, or a lemma's sum of them, may be: WordNet 3.0's
// are below 10^5, and so far below it every sum made of them stays far from
// overflowing.
constexpr std::int64_t kMostTagged = (std::int64_t{1} << 31) - 1;

// cntlist.rev line: sense_key sense_number tag_cnt, the key being
// lemma%ss_type:lex_filenum:lex_id:head_word:head_id.
bool readCounts(const fs::path& path, Database& database, std::string& error) {
  std::string text;
  if (!appendFile(path, text, error)) return false;
  const std::string name = path.string();
  LineReader file{name, text, 0, 0, 0, &error};
  for (std::string_view line; file.nextLine(line);) {
    Fields fields{line};
    const std::string_view key = fields.next();
    const std::size_t percent = key.find('%');
    Part part = Part::Noun;
    unsigned senseNumber = 0;
    std::int64_t count = 0;
    if (percent == 0 || percent == std::string_view::npos || percent + 1 >= key.size() ||
        !partOfSenseType(key[percent + 1], part)) {
      return file.fail("no sense key");
    }
    if (!parseNumber(fields.next(), senseNumber) || senseNumber == 0 ||
        !parseNumber(fields.next(), count) || count < 0 || !fields.atEnd()) {
      return file.fail("not a sense number and a count");
    }
    if (count > kMostTagged) {
      return file.fail("the count " + std::to_string(count) + " is more than " +
                       std::to_string(kMostTagged));
    }
    PartOfSpeech& words = database[part];
    const auto found = words.lemmaNumbers.find(key.substr(0, percent));
    if (found == words.lemmaNumbers.end()) continue;
    Lemma& lemma = words.lemmas[found->second];
    if (count > kMostTagged - lemma.frequency) {
      return file.fail("the counts of \"" + std::string(lemma.text) + "\" add up to more than " +
                       std::to_string(kMostTagged));
    }
    lemma.frequency += count;
    lemma.mostInOneSense = std::max(lemma.mostInOneSense, count);
  }
  return error.empty();
}

// An exception list line: inflected_form base_form [base_form...].
bool readExceptions(const fs::path& path, Exceptions& exceptions, std::string& error) {
  if (!appendFile(path, exceptions.text, error)) return false;
  const std::string name = path.string();
  LineReader file{name, exceptions.text, 0, 0, 0, &error};
  for (std::string_view line; file.nextLine(line);) {
    Fields fields{line};
    const std::string_view form = fields.next();
    std::string_view base = fields.next();
    if (base.empty()) return file.fail("an inflected form without a base form");
    for (; !base.empty(); base = fields.next()) {
      exceptions.basesOf.emplace(form, base);
      exceptions.formsOf.emplace(base, form);
    }
  }
  return error.empty();
}

}  // namespace

std::string_view withoutMarker(std::string_view word) { return word.substr(0, word.find('(')); }

unsigned wordNumberOf(const Synset& synset, std::string_view lemma, bool ignoringCase) {
  for (std::size_t i = 0; i < synset.words.size(); ++i) {
    const std::string_view word = withoutMarker(synset.words[i]);
    if (ignoringCase ? equalsIgnoringCase(word, lemma) : word == lemma) {
      return static_cast<unsigned>(i + 1);
    }
  }
  return 0;
}

std::string_view fileSuffix(Part part) {
  constexpr std::array<std::string_view, 4> kSuffixes = {"noun", "verb", "adj", "adv"};
  return kSuffixes[static_cast<std::size_t>(part)];
}

bool readDatabase(const fs::path& directory, Database& database, std::string& error) {
  error.clear();
  for (Part part : kParts) {
    PartOfSpeech& words = database[part];
    const fs::path index = fileOf(directory, "index", part);
    const fs::path data = fileOf(directory, "data", part);
    if (!appendFile(index, words.indexText, error) ||
        !readIndex(index.string(), part, words, error) ||
        !appendFile(data, words.dataText, error) || !readData(data.string(), part, words, error)) {
      return false;
    }
  }
  for (Part part : kParts) {
    if (!checkIndexAgainstData(directory, part, database[part], database, error) ||
        !checkPointers(directory, part, database[part], database, error)) {
      return false;
    }
  }
  return readCounts(directory / "cntlist.rev", database, error) &&
         readExceptions(directory / "noun.exc", database.nounExceptions, error) &&
         readExceptions(directory / "verb.exc", database.verbExceptions, error) &&
         readExceptions(directory / "adj.exc", database.adjectiveExceptions, error);
}

const Synset* findSynset(const Database& database, Part part, std::uint32_t offset) {
  const std::vector<Synset>& synsets = database[part].synsets;
  const auto found = std::lower_bound(
      synsets.begin(), synsets.end(), offset,
      [](const Synset& synset, std::uint32_t value) { return synset.offset < value; });
  return found != synsets.end() && found->offset == offset ? &*found : nullptr;
}

const Lemma* findLemma(const Database& database, Part part, std::string_view text) {
  const PartOfSpeech& words = database[part];
  const auto found = words.lemmaNumbers.find(text);
  return found == words.lemmaNumbers.end() ? nullptr : &words.lemmas[found->second];
}

std::int64_t frequencyOf(const Database& database, Part part, std::string_view text) {
  const Lemma* lemma = findLemma(database, part, text);
  return lemma == nullptr ? 0 : lemma->frequency;
}

}  // namespace babble
