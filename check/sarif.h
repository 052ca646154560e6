// babble-check's findings as one SARIF 2.1.0 log, the format that GitHub's
// code scanning and editors read:
//
//   {"$schema": "...sarif-2.1.0...", "version": "2.1.0", "runs": [{
//     "tool": {"driver": {"name": "babble-check", "version": "1.0.0",
//                          "rules": [{"id": "unknown-tag", ...}, ...]}},
//     "columnKind": "unicodeCodePoints",
//     "results": [
//       {"ruleId": "unknown-tag", "ruleIndex": 0, "level": "warning",
//        "message": {"text": "..."},
//        "locations": [{"physicalLocation": {
//          "artifactLocation": {"uri": "input.txt"},
//          "region": {"startLine": 2, "startColumn": 1,
//                     "byteOffset": 17, "byteLength": 5}}}],
//        "relatedLocations": [...the finding's notes...],
//        "fixes": [{"description": {"text": "..."},
//                   "artifactChanges": [{"artifactLocation": {"uri": ...},
//                     "replacements": [{"deletedRegion": {"byteOffset": 17,
//                                                         "byteLength": 5},
//                                       "insertedContent": {"text": "<nouns"}}]}],
//                   "properties": {"safe": true}}]}, ...],
//     "invocations": [{"executionSuccessful": true, "exitCode": 1}]}]}
//
// One run holds the results of every file checked, in turn. The rules are
// those of the registry (rules.h), a result's ruleIndex the rule's place in
// it. A finding about the whole file has a location without a region; a
// note of a finding is one of its related locations. Columns count code
// points, as SARIF's columnKind says; the byte offset and length give the
// bytes themselves. A file that could not be read is a notification of the
// invocation, which is then not successful.
//
// As the JSON document, the log is written as the findings stream by, one
// result to a line.

#ifndef BABBLE_CHECK_SARIF_H_
#define BABBLE_CHECK_SARIF_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/fix.h"

namespace babble {

struct SarifLog {
  std::string result;  // the result being written, with its notes so far
  bool anyResult = false;
  std::uint64_t related = 0;  // the ids of its related locations
  std::vector<std::string> notifications;
};

// The start of the log, up to its first result, for babble-check of
// `version`.
std::string openSarif(std::string_view version);

// Adds `diagnostic` of the file `file`, whose bytes `source` reads (read
// null: none can be); returns the result before it once it is complete.
std::string addSarifResult(SarifLog& log, const Diagnostic& diagnostic, std::string_view file,
                           ByteSource source);

// Tells that `file` could not be read, and why.
void addSarifError(SarifLog& log, std::string_view file, std::string_view message);

// The rest of the log.
std::string closeSarif(SarifLog& log, int exitCode);

// `path` as a relative URI: each byte but the unreserved ones and '/'
// percent-encoded.
std::string uriOf(std::string_view path);

}  // namespace babble

#endif  // BABBLE_CHECK_SARIF_H_
