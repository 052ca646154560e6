/*
 * Writes the findings of a check as one SARIF log, in pieces of text to be joined in the order
 * they are returned. openSarif gives the start, addSarifResult gives back the result before the
 * one it is handed, and closeSarif gives the last result and the end. Results lag by one because
 * the notes attached to a finding come after it and belong inside its object, so SarifLog keeps
 * that object unclosed until the next finding or the end. Errors gather in the log as well, and
 * closeSarif writes them.
 */
#include "check/sarif.h"

#include <cstdio>

#include "check/json.h"
#include "check/token_text.h"
#include "check/utf8.h"

namespace babble {
namespace {

// A column is counted in code points up to this many bytes into a line;
// past it the region gives the byte offset alone.
constexpr std::uint64_t kMostCounted = std::uint64_t{1} << 20;

std::string text(std::string_view message) { return "{\"text\": " + jsonString(message) + "}"; }

std::string artifact(std::string_view file) { return "{\"uri\": " + jsonString(uriOf(file)) + "}"; }

// The column of `d` in code points, from the bytes of its line before it;
// 0 when they cannot be read.
std::uint64_t codePointColumn(const Diagnostic& d, ByteSource source) {
  // A column of 0 wraps round to a huge number here and is turned down by the limit below. The
  // test against the offset keeps the subtraction in the read from wrapping too.
  const std::uint64_t before = d.position.column - 1;
  if (source.read == nullptr || before > kMostCounted || before > d.offset) return 0;
  std::string bytes(static_cast<std::size_t>(before), '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    // A read may give fewer bytes than asked for, so it is repeated from where it stopped. A read
    // of nothing gives up the column, since a count of part of the line would be wrong.
    const std::size_t more = source.read(source.context, d.offset - before + got,
                                         bytes.data() + got, bytes.size() - got);
    if (more == 0) return 0;
    got += more;
  }
  std::uint64_t column = 1;
  // Columns start at 1: for a '<' after "é", which is two bytes, the byte column is 3, two bytes
  // are read, one character is decoded, and the result is 2.
  for (std::string_view rest = bytes; !rest.empty(); ++column) {
    // A byte that does not decode has size 0 and counts as one character; without the minimum of 1
    // the loop would never end.
    rest.remove_prefix(std::max<std::size_t>(decodeUtf8(rest).size, 1));
  }
  return column;
}

std::string physicalLocation(const Diagnostic& d, std::string_view file, ByteSource source) {
  std::string out = "{\"artifactLocation\": " + artifact(file);
  if (!d.wholeFile) {
    out += ", \"region\": {\"startLine\": " + std::to_string(d.position.line);
    // A column of 0 means unknown, so startColumn is left out and the byte offset alone tells the
    // place within the line.
    if (const std::uint64_t column = codePointColumn(d, source)) {
      out += ", \"startColumn\": " + std::to_string(column);
    }
    out += ", \"byteOffset\": " + std::to_string(d.offset) +
           ", \"byteLength\": " + std::to_string(d.length) + "}";
  }
  return out + "}";
}

// Returns an empty string when a transcoding yields no replacements or the source cannot be read;
// addSarifResult then writes no "fixes" for the finding.
std::string fixOf(const Fix& fix, std::string_view file, ByteSource source) {
  std::vector<Replacement> made;
  if (fix.transcoding != Transcoding::None) {
    if (source.read == nullptr) return "";
    made = replacementsOf(fix.transcoding, source, kMostJsonText);
    if (made.empty()) return "";
  }
  // Both choices are lvalues, so this refers to one of the vectors without a copy; `made` is
  // declared outside the block above to live as long.
  const std::vector<Replacement>& replacements =
      fix.transcoding != Transcoding::None ? made : fix.replacements;
  std::string out = "{\"description\": " + text(fix.description) +
                    ", \"artifactChanges\": [{\"artifactLocation\": " + artifact(file) +
                    ", \"replacements\": [";
  for (std::size_t i = 0; i < replacements.size(); ++i) {
    const Replacement& r = replacements[i];
    out += std::string(i == 0 ? "" : ", ") +
           "{\"deletedRegion\": {\"byteOffset\": " + std::to_string(r.offset) +
           ", \"byteLength\": " + std::to_string(r.length) +
           "}, \"insertedContent\": " + text(r.text) + "}";
  }
  return out +
         "]}], \"properties\": {\"safe\": " + (fix.safety == FixSafety::Safe ? "true" : "false") +
         "}}";
}

std::string level(Severity severity) {
  return severity == Severity::Warning ? "\"warning\"" : "\"note\"";
}

// The help of a rule: its example, and what its fix makes of it.
std::string help(const RuleInfo& info) {
  if (info.example.empty()) return info.summary.empty() ? "" : std::string(info.summary) + ".";
  std::string out = "For example: " + quoted(info.example);
  if (!info.fixed.empty()) {
    out += std::string(info.fix == FixKind::Unsafe ? ", which --unsafe-fixes makes "
                                                   : ", which --fix makes ") +
           quoted(info.fixed);
  }
  return out + ".";
}

}  // namespace

std::string uriOf(std::string_view path) {
  std::string out;
  for (const char c : path) {
    // Where char is signed, a byte such as 0xC3 would be negative, fail to print as two digits and
    // be cut off by the buffer.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~' || c == '/';
    if (unreserved) {
      out += c;
    } else {
      // Room for '%', two hexadecimal digits and the closing NUL: a space becomes "%20".
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned>(byte));
      out += escape;
    }
  }
  return out;
}

std::string openSarif(std::string_view version) {
  std::string out =
      "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n"
      "  \"version\": \"2.1.0\",\n  \"runs\": [{\n    \"tool\": {\"driver\": {\"name\": "
      "\"babble-check\", \"version\": " +
      jsonString(version) + ", \"rules\": [\n";
  // The comma is left off after the last rule, known by its `rule` value, which no earlier entry
  // may therefore share.
  for (const RuleInfo& info : kRules) {
    out += "      {\"id\": " + jsonString(info.name) +
           ", \"shortDescription\": " + text(info.summary) + ", \"help\": " + text(help(info)) +
           ", \"defaultConfiguration\": {\"level\": " + level(info.severity) +
           "}, \"properties\": {\"fix\": " + jsonString(fixKindName(info.fix)) + "}}" +
           (info.rule != kRules.back().rule ? ",\n" : "\n");
  }
  return out + "    ]}},\n    \"columnKind\": \"unicodeCodePoints\",\n    \"results\": [\n";
}

std::string addSarifResult(SarifLog& log, const Diagnostic& d, std::string_view file,
                           ByteSource source) {
  // An attached note joins the result being held, and the first one opens the relatedLocations
  // array. One that comes before any result has nothing to join and becomes a result of its own.
  if (d.attached && log.anyResult) {
    log.result += std::string(log.related == 0 ? ", \"relatedLocations\": [" : ", ") +
                  "{\"id\": " + std::to_string(log.related) +
                  ", \"physicalLocation\": " + physicalLocation(d, file, source) +
                  ", \"message\": " + text(d.message) + "}";
    ++log.related;
    return "";
  }
  // The held result gets its closing here: "]}" if notes opened an array, "}" if not. The comma is
  // right because the new result will follow it.
  std::string done =
      log.anyResult ? "      " + log.result + (log.related > 0 ? "]}" : "}") + ",\n" : "";
  log.anyResult = true;
  log.related = 0;
  // The ruleIndex is the enumerator's value, so kRules must list the rules in the order of the
  // enum: a reader of the log looks the rule up by its place in the array openSarif wrote. The
  // object is left without its last brace for notes to be added.
  log.result = "{\"ruleId\": " + jsonString(ruleName(d.rule)) +
               ", \"ruleIndex\": " + std::to_string(static_cast<std::size_t>(d.rule)) +
               ", \"level\": " + level(d.severity) + ", \"message\": " + text(d.message) +
               ", \"locations\": [{\"physicalLocation\": " + physicalLocation(d, file, source) +
               "}]";
  if (d.fix) {
    if (const std::string fix = fixOf(*d.fix, file, source); !fix.empty()) {
      log.result += ", \"fixes\": [" + fix + "]";
    }
  }
  return done;
}

void addSarifError(SarifLog& log, std::string_view file, std::string_view message) {
  log.notifications.push_back(
      "{\"level\": \"error\", \"message\": " + text(message) +
      ", \"locations\": [{\"physicalLocation\": {\"artifactLocation\": " + artifact(file) + "}}]}");
}

std::string closeSarif(SarifLog& log, int exitCode) {
  std::string out;
  // The last result is closed as in addSarifResult but takes no comma, as nothing follows it in
  // the array.
  if (log.anyResult) out = "      " + log.result + (log.related > 0 ? "]}" : "}") + "\n";
  out += "    ],\n    \"invocations\": [{\"executionSuccessful\": " +
         std::string(log.notifications.empty() ? "true" : "false") +
         ", \"exitCode\": " + std::to_string(exitCode);
  if (!log.notifications.empty()) {
    out += ", \"toolExecutionNotifications\": [";
    for (std::size_t i = 0; i < log.notifications.size(); ++i) {
      out += (i == 0 ? "" : ", ") + log.notifications[i];
    }
    out += "]";
  }
  return out + "}]\n  }]\n}\n";
}

}  // namespace babble
