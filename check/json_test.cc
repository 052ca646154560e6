/*
 * Checks the UTF-8 decoder, JSON strings, and the JSON and SARIF documents made from the same
 * kinds of findings. Documents are built as a program would stream them, by joining what each call
 * returns, so a finding shows up only after a later call or the closing one. Expected text is
 * compared byte for byte where the layout matters and searched for where only one part does. The
 * whole-file finding from loneCrs is shared by both formats.
 */
#include "check/json.h"

#include <gtest/gtest.h>

#include <string>

#include "check/sarif.h"
#include "check/utf8.h"

namespace babble {
namespace {

using namespace std::string_literals;

TEST(DecodeUtf8Test, TakesOnlyWellFormedCharacters) {
  // The good cases sit at the edges of each length: DF BF is U+07FF, the last in two bytes, and E0
  // A0 80 is U+0800, the first in three. ED 9F BF and EE 80 80 lie on either side of the
  // surrogates. The bad cases step just over those edges, as E0 9F BF does, which would spell
  // U+07FF in three bytes.
  const struct {
    std::string text;
    std::size_t size;
    char32_t code;
  } cases[] = {
      {"a", 1, 'a'},
      {"\0"s, 1, 0},
      {"\x7f", 1, 0x7f},
      {"\xc2\xa0", 2, 0xa0},
      {"\xdf\xbf", 2, 0x7ff},
      {"\xe0\xa0\x80", 3, 0x800},
      {"\xef\xbb\xbf<", 3, 0xfeff},
      {"\xed\x9f\xbf", 3, 0xd7ff},
      {"\xee\x80\x80", 3, 0xe000},
      {"\xf0\x90\x80\x80", 4, 0x10000},
      {"\xf4\x8f\xbf\xbf", 4, 0x10ffff},
      {"", 0, 0},
      {"\x80", 0, 0},          // a continuation byte alone
      {"\xc2", 0, 0},          // cut short
      {"\xe2\x80", 0, 0},      // cut short
      {"\xc2x", 0, 0},         // not continued
      {"\xc0\x80", 0, 0},      // overlong
      {"\xc1\xbf", 0, 0},      // overlong
      {"\xe0\x9f\xbf", 0, 0},  // overlong
      {"\xf0\x8f\xbf\xbf", 0, 0},
      {"\xed\xa0\x80", 0, 0},  // a surrogate
      {"\xed\xbf\xbf", 0, 0},
      {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
      {"\xf5\x80\x80\x80", 0, 0},
      {"\xf8\x90\x80\x80", 0, 0},  // no byte from F5 up leads a character
      {"\xfc\x80\x80\x80", 0, 0},
      {"\xff", 0, 0},
  };
  for (const auto& c : cases) {
    // A failure must give code 0 as well as size 0. The size tells it apart from a real zero
    // character, which has size 1.
    const Utf8Char got = decodeUtf8(c.text);
    EXPECT_EQ(got.size, c.size) << c.text;
    EXPECT_EQ(got.code, c.code) << c.text;
  }
  // A character cut off by the end of the text given, whatever follows it.
  EXPECT_EQ(decodeUtf8(std::string_view("\xc2\x80", 1)).size, 0u);
  // The bytes in memory go on to complete the character, but the view ends before them, so the
  // decoder must go by the view's length.
  EXPECT_EQ(decodeUtf8(std::string_view("\xe2\x80\xa2", 2)).size, 0u);
}

TEST(JsonStringTest, EscapesWhatJsonMustAndMendsWhatIsNoUtf8) {
  // DEL (7F) stays as it is, since JSON requires escapes only below 0x20. The literals with FF are
  // split before "b" because a hex escape takes in every hex digit that follows, and "b" is one.
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", "\"\""},
      {"plain 'text'", "\"plain 'text'\""},
      {"\"quoted\" and \\", "\"\\\"quoted\\\" and \\\\\""},
      {"\0\x01\n\x1f\x7f"s, "\"\\u0000\\u0001\\u000a\\u001f\x7f\""},
      {"caf\xc3\xa9 \xe2\x80\xa2", "\"caf\xc3\xa9 \xe2\x80\xa2\""},
      {"a\xff"
       "b\xc3",
       "\"a\xef\xbf\xbd"
       "b\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

TEST(JsonDocumentTest, NestsEachNoteInItsFinding) {
  // The rule is left at its default, which is why the findings below are all expected to be named
  // unknown-tag.
  const auto at = [](Severity severity, bool attached, std::uint64_t line, std::uint64_t offset,
                     std::string message) {
    Diagnostic d;
    d.severity = severity;
    d.attached = attached;
    d.offset = offset;
    d.position = {line, 1};
    d.message = std::move(message);
    return d;
  };
  JsonDocument document;
  // The FF in the name shows that file names are mended like any other string.
  std::string out = openJson("in\xFF.txt");
  out += addJsonFinding(document, at(Severity::Warning, false, 2, 5, "first"));
  // The notes lie on lines before and after their finding, yet stay nested in it in the order they
  // came. What places them is the attached flag, not the position.
  out += addJsonFinding(document, at(Severity::Note, true, 1, 0, "one"));
  out += addJsonFinding(document, at(Severity::Note, true, 3, 9, "two"));
  // A note that is not attached closes the finding before it and stands in the list by itself,
  // with a rule, length, fix and an empty list of notes.
  out += addJsonFinding(document, at(Severity::Note, false, 4, 12, "alone"));
  CheckReport report;
  // A read error gives status 2, while the findings made before it remain in the document.
  report.end = LoadEnd::ReadError;
  out += closeJson(document, report, "babble-check: in.txt: Input/output error");
  // The comparison stops before the counts, so a change to the summary's wording does not touch
  // this test.
  EXPECT_EQ(out.substr(0, out.find("  \"warnings\"")),
            "{\n  \"file\": \"in\xEF\xBF\xBD.txt\",\n  \"findings\": [\n"
            "    {\"severity\": \"warning\", \"rule\": \"unknown-tag\", \"line\": 2, \"column\": "
            "1, \"offset\": 5, "
            "\"message\": \"first\", \"length\": 0, \"fix\": null, \"notes\": [{\"severity\": "
            "\"note\", \"line\": 1, "
            "\"column\": 1, \"offset\": 0, \"message\": \"one\"}, {\"severity\": \"note\", "
            "\"line\": 3, \"column\": 1, \"offset\": 9, \"message\": \"two\"}]},\n"
            "    {\"severity\": \"note\", \"rule\": \"unknown-tag\", \"line\": 4, \"column\": 1, "
            "\"offset\": 12, "
            "\"message\": \"alone\", \"length\": 0, \"fix\": null, \"notes\": []}\n  ],\n"
            "  \"omitted\": 0,\n  \"status\": 2,\n"
            "  \"error\": \"babble-check: in.txt: Input/output error\",\n");
  // The rest is that of any document.
  EXPECT_NE(out.find("\"summary\": {"), std::string::npos) << out;
}

// A finding about the whole file whose fix writes it anew.
Diagnostic loneCrs() {
  // Its safety is left at the default, Safe, and its list of replacements stays empty: the formats
  // must work them out from the file's bytes.
  Diagnostic d;
  d.rule = Rule::CrLineEnds;
  d.severity = Severity::Note;
  d.wholeFile = true;
  d.message = "lone carriage returns";
  Fix fix;
  fix.description = "end the lines in line feeds";
  fix.transcoding = Transcoding::LoneCrToLf;
  d.fix = fix;
  return d;
}

TEST(JsonDocumentTest, GivesAFixThatWritesTheFileAnewAsItsReplacements) {
  const std::string_view bytes = "a\rb\r";
  JsonDocument readable;
  // The view is a named variable because the caller has to keep it for as long as the source is
  // read.
  readable.source = memorySource(bytes);
  std::string out = addJsonFinding(readable, loneCrs());
  // The finding is held back until the document closes, so without this call there would be
  // nothing to search.
  out += closeJson(readable, CheckReport{});
  // The carriage returns are bytes 1 and 3 of "a\rb\r", and each is replaced alone. Their new line
  // feeds appear in escaped form.
  EXPECT_NE(out.find("\"fix\": {\"safe\": true, \"description\": \"end the lines in line feeds\", "
                     "\"replacements\": [{\"offset\": 1, \"length\": 1, \"text\": \"\\u000a\"}, "
                     "{\"offset\": 3, \"length\": 1, \"text\": \"\\u000a\"}]}"),
            std::string::npos)
      << out;
  // When the file cannot be read again, the replacements are unknown.
  JsonDocument unreadable;
  // The default source has a null read function, so the fix is null, but the finding is still
  // listed.
  out = addJsonFinding(unreadable, loneCrs());
  out += closeJson(unreadable, CheckReport{});
  EXPECT_NE(out.find("\"fix\": null"), std::string::npos) << out;
}

TEST(JsonDocumentTest, ListsNoFindingAsAnEmptyList) {
  JsonDocument document;
  CheckReport report;
  // Entry 0 is the nouns, the first category written. The other categories keep their defaults and
  // show the nulls and false of a list never started.
  report.lists[0].started = true;
  report.lists[0].count = 2;
  // The count and the words read differ on purpose, so that swapping the two fields would fail the
  // test.
  report.lists[0].wordsRead = 1;
  report.lists[0].firstWordLine = report.lists[0].lastWordLine = 3;
  const std::string out = openJson("-") + closeJson(document, report);
  // The compared part ends just before the summary key, hence the two spaces of indent left at its
  // end.
  EXPECT_EQ(out.substr(0, out.find("\"summary\"")),
            "{\n  \"file\": \"-\",\n  \"findings\": [],\n  \"omitted\": 0,\n  \"status\": 0,\n"
            "  \"warnings\": 0,\n  \"notes\": 0,\n  \"safeFixes\": 0,\n  \"unsafeFixes\": 0,\n  ");
  EXPECT_NE(out.find("{\"name\": \"nouns\", \"count\": 2, \"words\": 1, \"list\": true, "
                     "\"firstLine\": 3, \"lastLine\": 3},\n      {\"name\": \"adjectives\", "
                     "\"count\": 0, \"words\": 0, \"list\": false, \"firstLine\": null, "
                     "\"lastLine\": null},"),
            std::string::npos)
      << out;
  // The last line of the summary must have no comma after it, and the document must end in a line
  // feed.
  EXPECT_TRUE(out.ends_with("\"no verbs: output.txt will stay empty\"\n    ]\n  }\n}\n")) << out;
}

// The slash stays, since it parts the folders, while a space, '#' and '?' are escaped because they
// would end or break the URI. A percent sign is escaped too, or "100%" would read as a broken
// escape. A character beyond ASCII is escaped byte by byte: C3 A9 becomes %C3%A9.
TEST(SarifTest, NamesFilesAsRelativeUris) {
  EXPECT_EQ(uriOf("input.txt"), "input.txt");
  EXPECT_EQ(uriOf("lists/my words.txt"), "lists/my%20words.txt");
  EXPECT_EQ(uriOf("caf\xC3\xA9#1?.txt"), "caf%C3%A9%231%3F.txt");
  EXPECT_EQ(uriOf("100%"), "100%25");
  EXPECT_EQ(uriOf("AZaz09-._~"), "AZaz09-._~");  // unreserved, each class to its ends
}

TEST(SarifTest, GivesAFixThatWritesTheFileAnewAsItsReplacements) {
  const std::string_view bytes = "a\rb\r";
  SarifLog log;
  std::string out = addSarifResult(log, loneCrs(), "in.txt", memorySource(bytes));
  out += closeSarif(log, 0);
  // The search stops inside the second replacement, enough to show that both carriage returns, at
  // 1 and 3, are there.
  EXPECT_NE(out.find("\"replacements\": [{\"deletedRegion\": {\"byteOffset\": 1, \"byteLength\": "
                     "1}, \"insertedContent\": {\"text\": \"\\u000a\"}}, {\"deletedRegion\": "
                     "{\"byteOffset\": 3, \"byteLength\": 1}"),
            std::string::npos)
      << out;
  SarifLog other;
  out = addSarifResult(other, loneCrs(), "in.txt", ByteSource{});
  out += closeSarif(other, 0);
  // Where the JSON document says null, the SARIF result leaves out the whole key.
  EXPECT_EQ(out.find("\"fixes\""), std::string::npos) << out;
}

TEST(SarifTest, GivesEachFindingItsRuleAndItsNotesAsRelatedLocations) {
  SarifLog log;
  Diagnostic warning;
  warning.rule = Rule::RepeatedTag;
  warning.offset = 14;
  warning.length = 6;
  warning.position = {2, 1};
  warning.message = "again";
  // The copy keeps the warning's rule and its length of 6, so the related location below also has
  // a byteLength of 6.
  Diagnostic note = warning;
  note.severity = Severity::Note;
  note.attached = true;
  note.offset = 0;
  note.position = {1, 1};
  note.message = "here";
  Diagnostic whole;
  whole.rule = Rule::MissingList;
  // A finding about the whole file has no place in it, so its location names the file but has no
  // region.
  whole.wholeFile = true;
  whole.message = "no nouns";
  // The note must come straight after its warning, as it joins the result still being held. The
  // third finding then closes that result.
  std::string out = addSarifResult(log, warning, "in.txt", ByteSource{});
  out += addSarifResult(log, note, "in.txt", ByteSource{});
  out += addSarifResult(log, whole, "in.txt", ByteSource{});
  out += closeSarif(log, 1);
  // Exit code 1 goes with executionSuccessful true: findings were made, but the run itself did not
  // fail. The index of repeated-tag is written out as 3, so a rule added before it changes this
  // text, while that of missing-list follows the enum.
  EXPECT_EQ(out,
            "      {\"ruleId\": \"repeated-tag\", \"ruleIndex\": 3, \"level\": \"warning\", "
            "\"message\": {\"text\": \"again\"}, \"locations\": [{\"physicalLocation\": "
            "{\"artifactLocation\": {\"uri\": \"in.txt\"}, \"region\": {\"startLine\": 2, "
            "\"byteOffset\": 14, \"byteLength\": 6}}}], \"relatedLocations\": [{\"id\": 0, "
            "\"physicalLocation\": {\"artifactLocation\": {\"uri\": \"in.txt\"}, \"region\": "
            "{\"startLine\": 1, \"byteOffset\": 0, \"byteLength\": 6}}, \"message\": {\"text\": "
            "\"here\"}}]},\n"
            "      {\"ruleId\": \"missing-list\", \"ruleIndex\": " +
                std::to_string(static_cast<int>(Rule::MissingList)) +
                ", \"level\": \"warning\", "
                "\"message\": {\"text\": \"no nouns\"}, \"locations\": [{\"physicalLocation\": "
                "{\"artifactLocation\": {\"uri\": \"in.txt\"}}}]}\n"
                "    ],\n    \"invocations\": [{\"executionSuccessful\": true, \"exitCode\": 1}]\n"
                "  }]\n}\n");
}

}  // namespace
}  // namespace babble
