// What a check adds up to: the summary's lines, the count of findings and
// the exit status.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check.h"
#include "check/checker.h"
#include "generator/generator.h"

namespace babble {

using checker::isUsedByText;
using checker::number;
using checker::plural;
using checker::withoutWords;

// The tag without its leading '<': "<nouns" gives "nouns".
std::string_view categoryName(WordCategory category) {
  return categoryTable(category).tag.substr(1);
}

namespace {

std::string listLine(WordCategory category, const ListReport& list) {
  std::string line = std::string(categoryName(category)) + ": " + std::to_string(list.count) +
                     (list.count == 1 ? " word" : " words");
  if (!list.started) return line + ", no list";
  // The count is signed, and testing it first keeps a negative one from turning into a huge
  // unsigned number in the cast.
  if (list.count > 0 && list.wordsRead < static_cast<std::uint64_t>(list.count)) {
    line += ", " + (list.wordsRead == 0 ? std::string("none") : std::to_string(list.wordsRead)) +
            " in the input";
  }
  // Without any word read there is no first or last word line, so the line of the tag stands in.
  if (list.wordsRead == 0) return line + ", line " + std::to_string(list.tag.line);
  if (list.firstWordLine == list.lastWordLine) {
    return line + ", line " + std::to_string(list.firstWordLine);
  }
  return line + ", lines " + std::to_string(list.firstWordLine) + "-" +
         std::to_string(list.lastWordLine);
}

// What the lists mean for output.txt.
void addTextLines(const CheckReport& report, std::vector<std::string>& lines) {
  // A count may be zero or negative; both mean that there are no words. Lacking nouns or verbs,
  // the text stays empty, and the remarks on the other lists are skipped.
  const bool noNouns = report[WordCategory::Noun].count <= 0;
  const bool noVerbs = report[WordCategory::Verb].count <= 0;
  if (noNouns || noVerbs) {
    lines.push_back(std::string(noNouns && noVerbs ? "no nouns and no verbs"
                                : noNouns          ? "no nouns"
                                                   : "no verbs") +
                    ": output.txt will stay empty");
    return;
  }
  lines.push_back("output.txt: " + std::to_string(kPassCount) + " clauses");
  for (WordCategory category : kAllCategories) {
    const ListReport& list = report[category];
    const std::string name(categoryName(category));
    if (!isUsedByText(category)) {
      if (list.count > 0) lines.push_back(name + ": in the report only; the text never uses them");
    } else if (list.count <= 0) {
      lines.push_back("no " + name + ": " + std::string(withoutWords(category)));
    } else {
      // A draw is at most 32767: words from there on are never drawn.
      const auto drawn =
          std::min<std::uint64_t>(static_cast<std::uint64_t>(list.count), kIndexedWords);
      // Words the input never supplied, and words that start with a NUL.
      const std::uint64_t empty = drawn - std::min(list.wordsRead, drawn) + list.emptyDrawn;
      // With a count of 5, 3 words read and 1 in emptyDrawn, this is 5 - 3 + 1 = 3. The inner
      // minimum keeps the subtraction from wrapping when more words were read than can be drawn.
      if (empty > 0) {
        lines.push_back(name + ": " + std::to_string(empty) + " of the " + std::to_string(drawn) +
                        " words the text draws from are empty");
      }
      if (static_cast<std::uint64_t>(list.count) > kIndexedWords) {
        lines.push_back(name + ": the text draws from the first " + std::to_string(kIndexedWords) +
                        " words only");
      }
    }
  }
}

}  // namespace

// A read error outranks warnings, as the check did not see the whole input. Notes alone leave the
// status at 0.
int exitStatus(const CheckReport& report) {
  if (report.end == LoadEnd::ReadError) return 2;
  return report.warnings > 0 ? 1 : 0;
}

std::string countLine(const CheckReport& report) { return countLine(report, std::nullopt); }

// Puts the counts first and the fixes in parentheses: with nothing found and 3 fixed it gives "no
// warnings (3 fixed)". No value and a value of 0 for `fixed` read the same.
std::string countLine(const CheckReport& report, std::optional<std::uint64_t> fixed) {
  // Attached notes are part of another finding and are not counted apart; they must be included in
  // `notes`, or this would wrap.
  const std::uint64_t notes = report.notes - report.attachedNotes;
  std::string line;
  if (report.warnings > 0) line = plural(report.warnings, "warning", "warnings");
  if (notes > 0) line += (line.empty() ? "" : " and ") + plural(notes, "note", "notes");
  // Empty when there is nothing to tell: no warnings, no notes of their own and nothing fixed.
  if (line.empty() && fixed.value_or(0) == 0) return line;
  if (line.empty()) line = "no warnings";
  std::vector<std::string> parts;
  const bool anyFixed = fixed.value_or(0) > 0;
  if (anyFixed) parts.push_back(number(*fixed) + " fixed");
  if (report.safeFixes > 0) {
    parts.push_back(number(report.safeFixes) + (anyFixed ? " more" : "") + " fixable with --fix");
  }
  if (report.unsafeFixes > 0) {
    // The wording leans on the parts before it: after a --fix part "fixable" is already said, and
    // after a "fixed" part alone only "more" is added.
    parts.push_back(number(report.unsafeFixes) + (report.safeFixes > 0 ? " more with --unsafe-fixes"
                                                  : anyFixed ? " more fixable with --unsafe-fixes"
                                                             : " fixable with --unsafe-fixes"));
  }
  if (parts.empty()) return line;
  line += " (" + parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) line += ", " + parts[i];
  return line + ")";
}

std::vector<std::string> summaryLines(const CheckReport& report) {
  std::vector<std::string> lines;
  // One line for each category comes first, whether or not its list was started, and then what the
  // lists mean for the text.
  for (WordCategory category : kAllCategories)
    lines.push_back(listLine(category, report[category]));
  addTextLines(report, lines);
  return lines;
}

}  // namespace babble
