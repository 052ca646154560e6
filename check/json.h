// babble-check's findings and summary as one JSON document, for editors, CI
// and web pages:
//
//   {
//     "file": "input.txt",
//     "findings": [
//       {"severity": "warning", "rule": "unknown-tag", "line": 2,
//        "column": 1, "offset": 23, "message": "...", "length": 5,
//        "fix": {"safe": true, "description": "replace '<verb' with '<verbs'",
//                "replacements": [{"offset": 23, "length": 5,
//                                  "text": "<verbs"}]},
//        "notes": [{"severity": "note", ...}]}
//     ],
//     "omitted": 0, "status": 1, "warnings": 3, "notes": 2,
//     "safeFixes": 1, "unsafeFixes": 0,
//     "summary": {"categories": [{"name": "nouns", "count": 3, "words": 3,
//                 "list": true, "firstLine": 1, "lastLine": 1}, ...],
//                 "lines": ["nouns: 3 words, line 1", ...]}
//   }
//
// A finding about the whole file has null for its line, column and offset;
// "length" is how many bytes a finding names, "fix" null or what mends it
// (its replacements in the file as it is, in order, none overlapping), and
// a note goes with its finding's rule and fix. With --fix, "fixed" after
// the counts says how many fixes were made before the findings were.
// When the file cannot be read the document has the same shape, with what
// was found before the error (nothing, when the file could not be opened),
// "status": 2 and the "error" printed on standard error after it.
//
// The document is written as the findings stream by: each piece below is
// text to print at once, and each finding is one line, its notes with it, so
// memory stays that of one finding. Every string in it is valid UTF-8: a
// byte that is not becomes U+FFFD.

#ifndef BABBLE_CHECK_JSON_H_
#define BABBLE_CHECK_JSON_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "check/check.h"

namespace babble {

// `text` as a JSON string, quotes included.
std::string jsonString(std::string_view text);

// A file written anew gets a fix of at most this much text in a document.
inline constexpr std::uint64_t kMostJsonText = std::uint64_t{64} << 20;

struct JsonDocument {
  std::string finding;  // the finding being written, with its notes so far
  bool anyFinding = false;
  // Where the replacements of a fix that writes the file anew are made
  // from (read null: none can be).
  ByteSource source{};
  // With --fix: how many fixes were made before the findings were.
  std::optional<std::uint64_t> fixed;
};

// The start of the document, for the file named `file`.
std::string openJson(std::string_view file);

// Adds `diagnostic`; returns the finding before it once it is complete.
std::string addJsonFinding(JsonDocument& document, const Diagnostic& diagnostic);

// The rest of the document: the counts (the report's omitted findings left
// out of the list), the exit status, the error that stopped the reading if
// there was one, and the summary.
std::string closeJson(JsonDocument& document, const CheckReport& report,
                      std::string_view error = {});

}  // namespace babble

#endif  // BABBLE_CHECK_JSON_H_
