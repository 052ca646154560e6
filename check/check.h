// babble-check's reading of an input: what babble loads from it, and what
// will go wrong, told as compilers tell of a source file.
//
// checkInput loads the input through babble's own reader (loadLexicon, with
// an observer), so what it reports is what babble loads, by construction. It
// hands each finding to a sink, in file order: a warning for whatever makes
// babble read the file other than its writer likely meant or leaves the text
// poorer, a note for what is merely worth knowing, each with its line, column
// and byte offset. A warning may be followed by notes of its own, which
// point at the places it speaks of. A list is judged once it ends, so that
// one mistake in it is one finding; a finding about the file as a whole (no
// verbs, nothing to load, the tokens outside any list) has no place, and
// those come last.
//
// Of each kind of finding in the file only the first few are handed on
// (maxFindings); the rest are counted, for the summary and the exit status,
// so the output grows with the kinds of mistakes, not with the file. The
// findings about the file as a whole are few, and all handed on. The findings are not
// kept: memory follows the lists loaded, never the size of the input.
//
// summaryLines then says what was loaded, one line per category in babble's
// order, and what that means for the text.

#ifndef BABBLE_CHECK_CHECK_H_
#define BABBLE_CHECK_CHECK_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/fix.h"
#include "check/positions.h"
#include "check/rules.h"
#include "lexicon/category.h"
#include "lexicon/lexicon.h"
#include "lexicon/reader.h"
#include "textio/text_stream.h"

namespace babble {

struct Diagnostic {
  Severity severity = Severity::Warning;
  bool wholeFile = false;    // about the file as a whole: no offset, no position
  bool attached = false;     // a note that belongs to the finding before it
  std::uint64_t offset = 0;  // the byte it names, counted from 0
  Position position;         // that byte's line and column
  std::string message;
  Rule rule = Rule::UnknownTag;  // its rule; a note's is that of its finding
  std::uint64_t length = 0;      // the bytes from `offset` it speaks of: a token, say
  // Told with the findings about the file, last, though it has a place.
  bool aboutFile = false;
  std::optional<Fix> fix;  // never on a note
};

using DiagnosticSink = void (*)(void* context, const Diagnostic& diagnostic);

// Takes the fix of every finding that has one, those the limit leaves out
// too (not those of silenced rules), in the order they are found, with
// where the finding stands.
using FixSink = void (*)(void* context, Rule rule, const Fix& fix, const Position& position);

// The size of an input that cannot be known in advance.
inline constexpr std::uint64_t kUnknownSize = UINT64_MAX;

// How many findings of one kind are handed on unless told otherwise.
inline constexpr std::uint64_t kDefaultMaxFindings = 20;

struct CheckOptions {
  // The input's whole size in bytes, or kUnknownSize: it tells how much
  // follows a byte of code 26.
  std::uint64_t size = kUnknownSize;
  // How many findings of one kind are handed on; 0 for all.
  std::uint64_t maxFindings = kDefaultMaxFindings;
  // Rules whose findings are neither handed on nor counted.
  RuleSet disabled;
  // Given every fix, when not null.
  FixSink fixes = nullptr;
  void* fixesContext = nullptr;
  // Called with each chunk of the input as it is read, when not null.
  TextInput::ChunkObserver chunks = nullptr;
  void* chunksContext = nullptr;
};

// What babble keeps of one category.
struct ListReport {
  bool started = false;             // a tag started the list babble keeps
  std::int32_t count = 0;           // as the report prints it
  std::uint64_t wordsRead = 0;      // the words the input supplied
  std::uint64_t emptyDrawn = 0;     // of those the text draws from, the ones written as empty
  Position tag;                     // where the tag stands, when started
  std::uint64_t firstWordLine = 0;  // the lines of the first and last words supplied;
  std::uint64_t lastWordLine = 0;   // 0 without any
};

// Findings of one kind beyond maxFindings: how many, and where the last one
// handed on stands.
//
// Findings are of one kind when they are of one rule and their fixes are
// alike: a mistyped tag meant for '<nouns' is not like one meant for
// '<verbs'.
struct Omission {
  Rule rule = Rule::UnknownTag;
  Severity severity = Severity::Warning;
  std::uint64_t count = 0;
  Position lastShown;
};

struct CheckReport {
  std::array<ListReport, kCategoryCount> lists;
  std::uint64_t warnings = 0;  // every finding, those not handed on too
  std::uint64_t notes = 0;
  std::uint64_t attachedNotes = 0;  // of the notes, those that belong to a finding
  std::uint64_t safeFixes = 0;      // findings with a safe fix
  std::uint64_t unsafeFixes = 0;    // and with an unsafe one
  std::uint64_t size = 0;           // the bytes read
  std::uint64_t omitted = 0;        // the findings not handed on, with their notes
  std::vector<Omission> omissions;  // by kind, in file order of the last one shown
  LoadEnd end = LoadEnd::EndOfData;
  int errorNumber = 0;  // the system's reason, when end is ReadError

  const ListReport& operator[](WordCategory category) const {
    return lists[static_cast<std::size_t>(category)];
  }
};

// Loads `in` into `lexicon` (whose lists start empty) as babble does,
// handing the findings to `sink`.
CheckReport checkInput(TextInput& in, Lexicon& lexicon, const CheckOptions& options,
                       DiagnosticSink sink, void* context);

// The checker's exit status: 0 with nothing to warn about, 1 with warnings
// (notes alone are not), 2 when the input could not be read.
int exitStatus(const CheckReport& report);

// The category's name in the summary: "nouns", "adjectives" ...
std::string_view categoryName(WordCategory category);

// One line per category, starting with its name and its count as babble's
// report prints it ("nouns: 44 words, lines 2-6"), then what the lists mean
// for output.txt ("no verbs: output.txt will stay empty").
std::vector<std::string> summaryLines(const CheckReport& report);

// How many findings there were, as compilers count them at the end: "3
// warnings and 2 notes (2 fixable with --fix, 1 more with --unsafe-fixes)",
// the notes of a finding left out; empty for none.
std::string countLine(const CheckReport& report);

// The same after --fix made `fixed` fixes: "1 warning (3 fixed, 1 more
// fixable with --unsafe-fixes)".
std::string countLine(const CheckReport& report, std::optional<std::uint64_t> fixed);

}  // namespace babble

#endif  // BABBLE_CHECK_CHECK_H_
