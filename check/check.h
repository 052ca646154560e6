// babble-check's reading of an input: what babble loads from it, and what
// will go wrong, told as compilers tell of a source file.
//
// checkInput loads the input through babble's own reader (loadLexicon, with
// an observer), so what it reports is what babble loads, by construction. As
// the reader goes it hands each finding to a sink, in the order it is found:
// a warning for whatever makes babble read the file other than its writer
// likely meant or leaves the text poorer, a note for what is merely worth
// knowing, each with its line and column and its byte offset. A warning may
// be followed by notes of its own, which point at the places it speaks of.
// A finding about the file as a whole (no verbs, nothing to load) has no
// place; those come last. The findings are not kept: memory follows the
// lists loaded, never the size of the input.
//
// summaryLines then says what was loaded, one line per category in babble's
// order, and what that means for the text.

#ifndef BABBLE_CHECK_CHECK_H_
#define BABBLE_CHECK_CHECK_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/positions.h"
#include "lexicon/category.h"
#include "lexicon/lexicon.h"
#include "lexicon/reader.h"
#include "textio/text_stream.h"

namespace babble {

enum class Severity { Warning, Note };

struct Diagnostic {
  Severity severity = Severity::Warning;
  bool wholeFile = false;    // about the file as a whole: no offset, no position
  bool attached = false;     // a note that belongs to the finding before it
  std::uint64_t offset = 0;  // the byte it names, counted from 0
  Position position;         // that byte's line and column
  std::string message;
};

using DiagnosticSink = void (*)(void* context, const Diagnostic& diagnostic);

// The size of an input that cannot be known in advance.
inline constexpr std::uint64_t kUnknownSize = UINT64_MAX;

// What babble keeps of one category.
struct ListReport {
  bool started = false;         // a tag started the list babble keeps
  std::int32_t count = 0;       // as the report prints it
  std::uint64_t wordsRead = 0;  // the words the input supplied
  Position tag;                 // where the tag stands, when started
  std::uint64_t firstWordLine = 0;
  std::uint64_t lastWordLine = 0;
};

struct CheckReport {
  std::array<ListReport, kCategoryCount> lists;
  std::uint64_t warnings = 0;
  std::uint64_t notes = 0;
  LoadEnd end = LoadEnd::EndOfData;
  int errorNumber = 0;  // the system's reason, when end is ReadError

  const ListReport& operator[](WordCategory category) const {
    return lists[static_cast<std::size_t>(category)];
  }
};

// Loads `in` into `lexicon` (whose lists start empty) as babble does,
// handing every finding to `sink`. `size` is the input's whole size in bytes,
// or kUnknownSize: it tells whether anything follows a byte of code 26.
CheckReport checkInput(TextInput& in, Lexicon& lexicon, std::uint64_t size, DiagnosticSink sink,
                       void* context);

// The checker's exit status: 0 with nothing to warn about, 1 with warnings
// (notes alone are not), 2 when the input could not be read.
int exitStatus(const CheckReport& report);

// The category's name in the summary: "nouns", "adjectives" ...
std::string_view categoryName(WordCategory category);

// One line per category, starting with its name and its count as babble's
// report prints it ("nouns: 44 words, lines 2-6"), then what the lists mean
// for output.txt ("no verbs: output.txt will stay empty").
std::vector<std::string> summaryLines(const CheckReport& report);

}  // namespace babble

#endif  // BABBLE_CHECK_CHECK_H_
