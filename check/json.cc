/*
 * Builds the JSON text piece by piece while findings arrive. The document holds one finding, left
 * open so that its notes can still be added; the next finding that is no attached note closes it
 * and hands it back to be printed. The pieces make valid JSON only in the order openJson, any
 * number of addJsonFinding calls, then closeJson, which flushes the last finding.
 */
#include "check/json.h"

#include <cstdio>
#include <vector>

#include "check/utf8.h"
#include "lexicon/category.h"

namespace babble {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const Utf8Char c = decodeUtf8(text);
    // A size of 0 means that no character starts here. Skipping a single byte keeps the loop
    // moving and lets a good character right after the bad byte survive: FF then "b" gives U+FFFD
    // and "b".
    if (c.size == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD, for a byte that is no character
      text.remove_prefix(1);
      continue;
    }
    if (c.code == '"' || c.code == '\\') {
      out += '\\';
      out += static_cast<char>(c.code);
    } else if (c.code < 0x20) {
      char escape[16];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c.code));
      out += escape;
    } else {
      // Everything else is copied as its own bytes, DEL and characters beyond ASCII included, for
      // JSON lets them stand unescaped.
      out += text.substr(0, c.size);
    }
    text.remove_prefix(c.size);
  }
  return out + '"';
}

namespace {

// A fix: whether it is safe, what it does, and its replacements (those a
// file written anew gets from its bytes, when they can be had).
std::string fixOf(const JsonDocument& document, const Fix& fix) {
  std::vector<Replacement> made;
  if (fix.transcoding != Transcoding::None) {
    if (document.source.read == nullptr) return "null";
    made = replacementsOf(fix.transcoding, document.source, kMostJsonText);
    // An empty list stands for more than kMostJsonText bytes of text, or for nothing to change.
    // Either way the finding says null rather than offer a fix that does nothing.
    if (made.empty()) return "null";
  }
  // A reference spares a copy of the list. `made` is declared outside the branch above so that it
  // lives as long as this.
  const std::vector<Replacement>& replacements =
      fix.transcoding != Transcoding::None ? made : fix.replacements;
  std::string out = std::string("{\"safe\": ") +
                    (fix.safety == FixSafety::Safe ? "true" : "false") +
                    ", \"description\": " + jsonString(fix.description) + ", \"replacements\": [";
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    const Replacement& r = replacements[i];
    out += (i == 0 ? "" : ", ") + std::string("{\"offset\": ") + std::to_string(r.offset) +
           ", \"length\": " + std::to_string(r.length) + ", \"text\": " + jsonString(r.text) + "}";
  }
  return out + "]}";
}

// The object comes back without its closing brace: a note is closed by addJsonFinding at once,
// while a finding first gets its list of notes.
std::string finding(const JsonDocument& document, const Diagnostic& d) {
  std::string out = "{\"severity\": ";
  out += d.severity == Severity::Warning ? "\"warning\"" : "\"note\"";
  // A note of a finding goes with the finding's rule.
  if (!d.attached) out += ", \"rule\": " + jsonString(ruleName(d.rule));
  if (d.wholeFile) {
    out += ", \"line\": null, \"column\": null, \"offset\": null";
  } else {
    out += ", \"line\": " + std::to_string(d.position.line) +
           ", \"column\": " + std::to_string(d.position.column) +
           ", \"offset\": " + std::to_string(d.offset);
  }
  out += ", \"message\": " + jsonString(d.message);
  // A note goes with its finding's fix.
  if (!d.attached) {
    out += d.fix ? ", \"length\": " + std::to_string(d.length) +
                       ", \"fix\": " + fixOf(document, *d.fix)
                 : ", \"length\": " + std::to_string(d.length) + ", \"fix\": null";
  }
  return out;
}

// The finding being written, closed, as a line of the list.
std::string completeFinding(const JsonDocument& document) {
  // The bracket closes the list of notes and the brace the finding. The comma after it is left to
  // the caller, who knows whether another finding follows.
  return "    " + document.finding + "]}";
}

std::string closeFindings(JsonDocument& document) {
  // Empty text tells closeJson that the list was never opened.
  if (!document.anyFinding) return "";
  return completeFinding(document) + "\n  ],\n";
}

// A line, or null for none: lines count from 1.
std::string nullable(std::uint64_t line) { return line == 0 ? "null" : std::to_string(line); }

}  // namespace

std::string openJson(std::string_view file) { return "{\n  \"file\": " + jsonString(file) + ",\n"; }

// For findings A and B, the call for A returns only the opening of the list, the call for B
// returns A with a comma, and closeJson returns B without one. An attached note returns nothing,
// as it only makes the held finding longer. One that comes before any finding is listed as a
// finding itself, though without rule, length or fix.
std::string addJsonFinding(JsonDocument& document, const Diagnostic& diagnostic) {
  if (diagnostic.attached && document.anyFinding) {
    // The text ends in '[' only while the list of notes is empty. After a note it ends in '}', and
    // a comma is due.
    if (document.finding.back() != '[') document.finding += ", ";
    document.finding += finding(document, diagnostic) + "}";
    return "";
  }
  // The held finding must be taken out before document.finding is overwritten below.
  std::string done =
      document.anyFinding ? completeFinding(document) + ",\n" : "  \"findings\": [\n";
  document.anyFinding = true;
  document.finding = finding(document, diagnostic) + ", \"notes\": [";
  return done;
}

std::string closeJson(JsonDocument& document, const CheckReport& report, std::string_view error) {
  std::string out = closeFindings(document);
  // No finding ever opened the list, so it is opened and closed here to keep the key in the
  // document.
  if (out.empty()) out = "  \"findings\": [],\n";
  out += "  \"omitted\": " + std::to_string(report.omitted) +
         ",\n  \"status\": " + std::to_string(exitStatus(report));
  if (!error.empty()) out += ",\n  \"error\": " + jsonString(error);
  out += ",\n  \"warnings\": " + std::to_string(report.warnings) +
         ",\n  \"notes\": " + std::to_string(report.notes) +
         ",\n  \"safeFixes\": " + std::to_string(report.safeFixes) +
         ",\n  \"unsafeFixes\": " + std::to_string(report.unsafeFixes);
  // The key is left out when no number is set, so a count of 0 still shows that fixing was asked
  // for.
  if (document.fixed) out += ",\n  \"fixed\": " + std::to_string(*document.fixed);
  out += ",\n  \"summary\": {\n    \"categories\": [\n";
  // Every category gets its entry, even one whose list never started: its lines are then null and
  // its "list" false.
  for (WordCategory category : kAllCategories) {
    const ListReport& list = report[category];
    out += "      {\"name\": " + jsonString(categoryName(category)) +
           ", \"count\": " + std::to_string(list.count) +
           ", \"words\": " + std::to_string(list.wordsRead) +
           ", \"list\": " + (list.started ? "true" : "false") +
           ", \"firstLine\": " + nullable(list.firstWordLine) +
           ", \"lastLine\": " + nullable(list.lastWordLine) + "}" +
           (category != kAllCategories.back() ? ",\n" : "\n");
  }
  out += "    ],\n    \"lines\": [\n";
  const std::vector<std::string> lines = summaryLines(report);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // JSON allows no comma after the last element, hence the look ahead.
    out += "      " + jsonString(lines[i]) + (i + 1 < lines.size() ? ",\n" : "\n");
  }
  return out + "    ]\n  }\n}\n";
}

}  // namespace babble
