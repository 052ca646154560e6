// Fuzzes the whole pipeline on arbitrary bytes, in memory: load them as
// "input.txt", print the report and generate the text, through the same
// reader and text-mode streams the program uses. Loading is checked against
// a plain model of the file format; the report against the model's lists; and
// every word of the text must come from the lists. babble-check reads the
// same bytes: the lists it reports must be those loadLexicon loads, its
// findings come in file order, and every place it names must lie in the
// input.
//
// Built with -fsanitize=fuzzer it is a libFuzzer target; built plainly, the
// corpus test calls it on every file of the checked-in corpus.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/fix.h"
#include "check/utf8.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "lexicon/reader.h"
#include "report/inventory.h"
#include "textio/text_stream.h"

namespace babble {
namespace {

// Reports longer than this are not kept in memory; their heading and word
// lines are checked by loading alone.
constexpr std::uint64_t kMaxReportLines = 50000;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "pipeline check failed: %s\n", what);
  std::abort();
}

// ---- A plain model of the file format, written from the rules alone. ----
// It keeps every token whole; the reader keeps only what can matter (a
// tag's length, a count's digits, a word's text before a NUL), so the two
// must agree on every input.

struct ModelList {
  std::int32_t count = 0;
  std::vector<std::string> words;  // those the file supplied; the rest are empty
};

bool modelSpace(char c) { return c == ' ' || (c >= 9 && c <= 13); }

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return text;
}

std::int32_t modelCount(const std::string& token) {
  std::string text = token.substr(0, token.find('\0'));
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.erase(0, 1);
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  text.resize(digits);
  if (text.empty()) return 0;
  errno = 0;
  unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE || value > 4294967295ull) value = 4294967295ull;
  std::uint32_t bits = static_cast<std::uint32_t>(value);
  if (negative) bits = ~bits + 1u;
  return static_cast<std::int32_t>(bits);
}

std::vector<ModelList> modelLoad(std::string_view file) {
  file = file.substr(0, file.find('\x1a'));  // byte 26 ends the input
  std::size_t pos = 0;
  bool endOfFile = false, failed = false;
  const auto read = [&] {
    if (endOfFile || failed) {
      failed = true;
      return std::string();
    }
    while (pos < file.size() && modelSpace(file[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < file.size() && !modelSpace(file[pos])) ++pos;
    if (pos == file.size()) endOfFile = true;
    if (pos == start) failed = true;
    return std::string(file.substr(start, pos - start));
  };
  const char* const tags[] = {"<nouns",    "<adjectives",   "<verbs",       "<adverbs",
                              "<articles", "<prepositions", "<conjunctions"};
  std::vector<ModelList> lists(kCategoryCount);
  std::string token = read();
  while (!endOfFile) {
    const std::string text = lowerAscii(token.substr(0, token.find('\0')));
    for (std::size_t c = 0; c < kCategoryCount; ++c) {
      if (text != tags[c]) continue;
      ModelList list;
      list.count = modelCount(read());
      // Past the end of the file every word is empty: there is no need to go on.
      for (std::int32_t i = 0; i < list.count && !endOfFile; ++i) list.words.push_back(read());
      lists[c] = std::move(list);
      break;
    }
    token = read();
  }
  return lists;
}

std::string modelWord(const ModelList& list, std::int32_t index) {
  if (static_cast<std::size_t>(index) >= list.words.size()) return "";
  const std::string& word = list.words[static_cast<std::size_t>(index)];
  return word.substr(0, word.find('\0'));
}

// ---- Running the real code in memory. ----

Lexicon load(std::string_view bytes, std::size_t chunk) {
  Lexicon lexicon;
  TextInput in;
  in.attach(bytes, chunk);
  Token token;
  loadLexicon(in, token, lexicon);
  return lexicon;
}

std::string capture(const std::function<void(TextOutput&)>& write) {
  std::string bytes;
  TextOutput out;
  out.attach(
      [](void* context, std::string_view piece) {
        static_cast<std::string*>(context)->append(piece);
        return true;
      },
      &bytes);
  write(out);
  out.close();
  return bytes;
}

void checkLists(const Lexicon& lexicon, const std::vector<ModelList>& model) {
  for (WordCategory category : kAllCategories) {
    const WordList& list = lexicon[category];
    const ModelList& expected = model[static_cast<std::size_t>(category)];
    require(list.count == expected.count, "count");
    // Every word the file supplied is stored (as its text before any NUL),
    // and no more than the count.
    const std::size_t supplied = list.count > 0 ? expected.words.size() : 0;
    require(storedWords(list) == supplied, "stored words");
    std::size_t position = 0;
    for (std::size_t i = 0; i < supplied; ++i) {
      const auto index = static_cast<std::int32_t>(i);
      require(nextWord(list, position) == modelWord(expected, index), "word, walked");
      if (i < kIndexedWords) require(wordAt(list, index) == modelWord(expected, index), "word");
    }
    if (list.count > 0) {
      require(wordAt(list, list.count - 1) == modelWord(expected, list.count - 1), "last word");
    }
  }
}

void checkReport(const Lexicon& lexicon, const std::vector<ModelList>& model) {
  std::uint64_t lines = kCategoryCount;
  for (const ModelList& list : model) lines += list.count > 0 ? std::uint64_t(list.count) : 0;
  if (lines > kMaxReportLines) {
    // Still run it, into a console that fails: it must give up at once.
    TextOutput failed;
    failed.attach(nullptr, nullptr);
    printInventory(lexicon, failed);
    return;
  }
  std::string expected;
  for (WordCategory category : kAllCategories) {
    const ModelList& list = model[static_cast<std::size_t>(category)];
    expected += std::to_string(list.count) + std::string(categoryTable(category).label) + "\r\n";
    for (std::int32_t i = 0; i < list.count; ++i) expected += modelWord(list, i) + "\r\n";
  }
  require(capture([&](TextOutput& out) { printInventory(lexicon, out); }) == expected, "report");
}

void checkText(const Lexicon& lexicon, const std::vector<ModelList>& model, std::uint32_t seed) {
  srand(seed);
  std::string text = capture([&](TextOutput& out) { generateText(lexicon, out); });
  const auto& nouns = model[static_cast<std::size_t>(WordCategory::Noun)];
  const auto& verbs = model[static_cast<std::size_t>(WordCategory::Verb)];
  if (nouns.count <= 0 || verbs.count <= 0) {
    require(text.empty(), "a noun or verb count of zero or less, no text");
    return;
  }
  require(!text.empty() && text[0] == ' ', "the text starts with a space");

  std::set<std::string> allowed;
  for (WordCategory category : kAllCategories) {
    const ModelList& list = model[static_cast<std::size_t>(category)];
    if (category == WordCategory::Preposition || list.count <= 0) continue;
    if (list.words.size() < static_cast<std::size_t>(list.count)) allowed.insert("");
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(list.words.size()); ++i) {
      allowed.insert(modelWord(list, i));
    }
  }
  // A paragraph break follows a full stop: remove the breaks, then every
  // piece between spaces is a word, perhaps with a full stop after it.
  for (std::size_t at; (at = text.find("\r\n\t")) != std::string::npos;) {
    require(at > 0 && text[at - 1] == '.', "a paragraph break follows a full stop");
    text.erase(at, 3);
  }
  require(text.find_first_of("\r\n\t") == std::string::npos, "no stray line break or tab");
  std::size_t start = 1;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string piece = text.substr(start, end - start);
    if (allowed.count(piece) == 0) {
      require(!piece.empty() && piece.back() == '.', "a word from the lists");
      piece.pop_back();
      require(allowed.count(piece) == 1, "a word from the lists, before a full stop");
    }
    start = end + 1;
  }
}

// ---- babble-check on the same bytes. ----

struct Checked {
  CheckReport report;
  Lexicon lexicon;
  std::vector<Diagnostic> diagnostics;
};

Checked runCheck(std::string_view bytes, std::size_t chunk) {
  Checked checked;
  TextInput in;
  in.attach(bytes, chunk);
  CheckOptions options;
  options.size = bytes.size();
  checked.report = checkInput(
      in, checked.lexicon, options,
      [](void* context, const Diagnostic& d) {
        static_cast<std::vector<Diagnostic>*>(context)->push_back(d);
      },
      &checked.diagnostics);
  return checked;
}

void checkSameLists(const Lexicon& checked, const Lexicon& loaded) {
  for (WordCategory category : kAllCategories) {
    const WordList& mine = checked[category];
    const WordList& theirs = loaded[category];
    require(mine.count == theirs.count, "the checker loads babble's count");
    require(storedWords(mine) == storedWords(theirs), "the checker loads babble's words");
    std::size_t at = 0, theirsAt = 0;
    for (std::size_t i = 0; i < storedWords(mine); ++i) {
      require(nextWord(mine, at) == nextWord(theirs, theirsAt), "the checker loads babble's words");
    }
  }
}

// Whether a finding names a byte of `bytes`, or the place just after them,
// by an offset and a line and column that agree; one about the whole file
// names none.
bool placedInInput(std::string_view bytes, const Diagnostic& d) {
  if (d.wholeFile) return d.offset == 0 && d.position == Position{};
  if (d.offset > bytes.size()) return false;
  const std::string_view before = bytes.substr(0, static_cast<std::size_t>(d.offset));
  const std::size_t lastBreak = before.rfind('\n');
  const std::uint64_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
  const Position expected{
      1 + static_cast<std::uint64_t>(std::count(before.begin(), before.end(), '\n')),
      d.offset - lineStart + 1};
  return d.position == expected;
}

void checkFix(std::string_view bytes, const Fix& fix);
void checkFixing(std::string_view bytes, const std::vector<Diagnostic>& diagnostics);

void checkChecker(std::string_view bytes, const Lexicon& loaded,
                  const std::vector<ModelList>& model) {
  const Checked whole = runCheck(bytes, kInputBufferSize);
  checkSameLists(whole.lexicon, loaded);
  const std::vector<std::string> summary = summaryLines(whole.report);
  for (WordCategory category : kAllCategories) {
    const ListReport& list = whole.report[category];
    const ModelList& expected = model[static_cast<std::size_t>(category)];
    require(list.count == loaded[category].count, "the summary gives babble's count");
    // The model's last word is empty when its read met the end of the input.
    const auto supplied = static_cast<std::uint64_t>(
        std::count_if(expected.words.begin(), expected.words.end(),
                      [](const std::string& word) { return !word.empty(); }));
    require(list.wordsRead == supplied, "the summary gives the words the input holds");
    const std::string line = summary[static_cast<std::size_t>(category)];
    const std::string start =
        std::string(categoryName(category)) + ": " + std::to_string(list.count) + " word";
    require(line.compare(0, start.size(), start) == 0, "the summary line starts with the count");
  }
  require(exitStatus(whole.report) == (whole.report.warnings > 0 ? 1 : 0), "exit status");

  // Every finding is counted, those left out too; the ones told come in
  // file order, each note of a finding right after it, and those about the
  // whole file last.
  require(
      whole.report.warnings + whole.report.notes == whole.diagnostics.size() + whole.report.omitted,
      "every finding counted");
  std::uint64_t lastOffset = 0;
  bool wholeFileSeen = false;
  for (std::size_t i = 0; i < whole.diagnostics.size(); ++i) {
    const Diagnostic& d = whole.diagnostics[i];
    require(!d.attached || (i > 0 && d.severity == Severity::Note), "a note follows its finding");
    if (d.attached) continue;
    require(d.aboutFile || !wholeFileSeen, "findings about the whole file come last");
    wholeFileSeen = d.aboutFile;
    if (d.aboutFile) continue;
    require(d.offset >= lastOffset, "findings in file order");
    lastOffset = d.offset;
  }

  // Wherever the chunks end, the findings are the same, and in the input.
  const Checked chunked = runCheck(bytes, 1 + bytes.size() % 13);
  require(chunked.diagnostics.size() == whole.diagnostics.size(), "findings by chunk");
  for (std::size_t i = 0; i < whole.diagnostics.size(); ++i) {
    const Diagnostic& a = whole.diagnostics[i];
    const Diagnostic& b = chunked.diagnostics[i];
    require(a.severity == b.severity && a.wholeFile == b.wholeFile && a.attached == b.attached &&
                a.offset == b.offset && a.position == b.position && a.message == b.message &&
                a.rule == b.rule && a.fix.has_value() == b.fix.has_value(),
            "findings by chunk");
    require(placedInInput(bytes, a), "a finding's place lies in the input");
    if (!a.fix) continue;
    require(a.fix->replacements == b.fix->replacements && a.fix->safety == b.fix->safety &&
                a.fix->transcoding == b.fix->transcoding,
            "fixes by chunk");
    checkFix(bytes, *a.fix);
  }
  checkFixing(bytes, whole.diagnostics);
}

// A fix changes bytes of the input, in order, each once, into UTF-8.
void checkFix(std::string_view bytes, const Fix& fix) {
  std::uint64_t end = 0;
  bool first = true;
  for (const Replacement& r : fix.replacements) {
    require(first || r.offset >= end, "a fix's replacements in order, apart");
    require(r.offset + r.length <= bytes.size(), "a fix's replacement lies in the input");
    require(utf8Valid(r.text), "a fix's text is UTF-8");
    end = r.offset + r.length;
    first = false;
  }
}

// The input with the fixes of a round applied is checked in turn: whatever
// the fixes make, the checker reads it as babble does.
void checkFixing(std::string_view bytes, const std::vector<Diagnostic>& diagnostics) {
  std::vector<const Fix*> fixes;
  for (const Diagnostic& d : diagnostics) {
    if (d.fix) fixes.push_back(&*d.fix);
  }
  if (fixes.empty()) return;
  std::string fixed;
  const ByteSink sink{[](void* context, std::string_view more) {
                        static_cast<std::string*>(context)->append(more);
                        return true;
                      },
                      &fixed};
  require(applyFixes(fixesOfRound(fixes), memorySource(bytes), sink), "fixes applied");
  const Checked again = runCheck(fixed, kInputBufferSize);
  Lexicon loaded;
  TextInput in;
  in.attach(fixed);
  Token token;
  loadLexicon(in, token, loaded);
  checkSameLists(again.lexicon, loaded);
}

}  // namespace
}  // namespace babble

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace babble;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<ModelList> model = modelLoad(bytes);
  // Small chunks put chunk boundaries inside tokens, whitespace runs and tags.
  checkLists(load(bytes, 1 + size % 13), model);
  const Lexicon lexicon = load(bytes, kInputBufferSize);
  checkLists(lexicon, model);
  checkReport(lexicon, model);
  checkText(lexicon, model, static_cast<std::uint32_t>(size * 2654435761u));
  checkChecker(bytes, lexicon, model);
  return 0;
}
