// Whole-program tests of babble-check: its options, its output and its exit
// statuses, run in fresh directories.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lexicon/category.h"
#include "testing/test_util.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::RunResult;
using testing::shellQuote;
using testing::TempDir;
using testing::writeFile;

// The tests start the built checker through a shell and compare its exit status, standard output
// and standard error with text written out here, mostly byte for byte. check is the usual way in:
// it adds the quoted program path below to a test's arguments and keeps the two streams apart.
// Tests that need a pipe, an environment variable or a merged stream call testing::runIn
// themselves. The kFaulty constants are one input and the pieces of its expected report, which
// faultyOutput joins with a file name. In the statuses expected here, 0 means no warning, 1 a
// warning and 2 a failure to read, write or understand the command line.
const std::string kCheck = shellQuote(BABBLE_CHECK_BINARY);

// A file with one near miss and one ignored token, and what is said of it.
constexpr char kFaulty[] =
    "<noun 1 fox\n<nouns 1 dog <verbs 1 sees\n"
    "<adjectives 1 red <adverbs 1 often <articles 1 the <conjunctions 1 and\n";
// The text begins at the colon because the caller puts the file name in front, so the same
// constant serves whatever name the file goes by. The five marks under the source line are as long
// as '<noun', the token being reported.
constexpr char kFaultyFindings[] =
    ":1:1: warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'? "
    "[unknown-tag]\n"
    "    1 | <noun 1 fox\n"
    "      | ^~~~~\n"
    "      | <nouns\n";
// The same without the source line under it (--no-source).
constexpr char kFaultyFinding[] =
    ":1:1: warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'? "
    "[unknown-tag]\n";
// The columns follow from the first line of kFaulty: '<noun' fills columns 1 to 5 and a blank
// column 6, so '1' stands at 7 and 'fox' at 9. A change to that line has to be carried over to
// here.
constexpr char kFaultyNotes[] =
    ": note: 2 tokens outside any list are ignored: '1' at 1:7 and 'fox' at 1:9 "
    "[outside-tokens]\n";
// The summary, and the count of the findings after it.
constexpr char kFaultySummary[] =
    "nouns: 1 word, line 2\nadjectives: 1 word, line 3\nverbs: 1 word, line 2\n"
    "adverbs: 1 word, line 3\narticles: 1 word, line 3\nprepositions: 0 words, no list\n"
    "conjunctions: 1 word, line 3\noutput.txt: 48 clauses\n\n"
    "1 warning and 1 note (1 fixable with --fix)\n";

// The streams are separate so that a test can tell a finding, which belongs on standard output,
// from an error message, which belongs on standard error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs babble-check with `arguments` in `dir`, standard error kept apart.
Outcome check(const TempDir& dir, const std::string& arguments) {
  // The redirection comes after the arguments, so these may end in redirections of their own, such
  // as "> /dev/full" or "<&-". It would belong to the last command of a pipe only, which is why
  // the piped cases don't come through here. The error file lies beside the test's directory, not
  // in it, so that the directory holds just what the test put there.
  const RunResult run = testing::runIn(
      dir.path, kCheck + " " + arguments + " 2> ../" + dir.path.filename().string() + ".err");
  // The same file as "../NAME.err" above, spelled from the parent directory because this process,
  // unlike the shell command, does not work inside dir.
  const fs::path err = dir.path.parent_path() / (dir.path.filename().string() + ".err");
  // Standard error has to be read here, before the file is removed. The removal is explicit
  // because the file lies outside the directory that dir stands for.
  Outcome result{run.status, run.output, readFile(err)};
  fs::remove(err);
  return result;
}

// The name is needed twice since the warning and the note are separate entries, each opening with
// the file: "input.txt:1:1: warning: ..." and then "input.txt: note: ...". The result includes the
// source line and its marks, so it fits runs without --no-source; the tests that pass this option
// build their text from kFaultyFinding instead.
std::string faultyOutput(const std::string& file) {
  return file + kFaultyFindings + file + kFaultyNotes;
}

TEST(ProgramTest, ReadsInputTxtByDefaultAndSaysWhatItFinds) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", kFaulty);
  const Outcome run = check(dir, "");
  EXPECT_EQ(run.status, 1);
  // One blank line parts the findings from the summary. It is added here and not in either
  // constant, because with -q the findings stand alone and end without it.
  EXPECT_EQ(run.out, faultyOutput("input.txt") + "\n" + kFaultySummary);
  EXPECT_EQ(run.err, "");
}

TEST(ProgramTest, ExitsZeroOnACleanFileAndPrintsOnlyTheSummary) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", readFile(BABBLE_EXAMPLE));
  const Outcome run = check(dir, "");
  EXPECT_EQ(run.status, 0);
  // Only the first line of the summary is compared, which ties this test to the nouns of the
  // example file: adding one there, or moving the list to other lines, changes the expected text.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "nouns: 44 words, lines 2-6");
  EXPECT_EQ(run.out.find("warning"), std::string::npos);
  EXPECT_EQ(check(dir, "-q").out, "");  // and quiet, nothing at all
}

TEST(ProgramTest, TakesOptionsInTheGnuStyle) {
  const TempDir dir;
  fs::create_directory(dir.path / "lists");
  // No input.txt is written in this test. Should an option swallow the file's name, the program
  // would fall back to the default file, fail to open it and exit with 2 instead of 1.
  writeFile(dir.path / "lists" / "words.txt", kFaulty);
  // A file whose name looks like an option, for the case "-q -- -q": the first -q is the option,
  // and the second, after "--", is this file.
  writeFile(dir.path / "-q", kFaulty);
  const std::string findings = faultyOutput("lists/words.txt");
  const struct {
    std::string arguments;
    std::string out;
  } cases[] = {
      {"lists/words.txt", findings + "\n" + kFaultySummary},
      {"-q lists/words.txt", findings},
      {"--quiet lists/words.txt", findings},
      {"lists/words.txt -q", findings},  // options may follow the file
      {"-q -- -q", faultyOutput("-q")},  // and "--" ends them
      {"-q --color=never lists/words.txt", findings},
      {"-q --color=auto lists/words.txt", findings},          // standard output is no terminal
      {"-q --color=n --format=t lists/words.txt", findings},  // a value may be cut short
  };
  // The arguments are streamed into each expectation because a failure inside the loop would
  // otherwise not say which case it belongs to.
  for (const auto& c : cases) {
    const Outcome run = check(dir, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
}

TEST(ProgramTest, ColorsTheFindingsAsCompilersDo) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", kFaulty);
  // The escapes are terminal attributes: 1 is bold, 35 magenta, 36 cyan, 32 green, and an empty
  // "\033[m" resets them. The place and the word "warning:" or "note:" are coloured, the message
  // and the quoted source line are left plain, and the marks and the replacement under them are
  // green. Each coloured piece is reset before the next text, so no colour runs on past the end of
  // a line.
  const std::string colored =
      "\033[1minput.txt:1:1:\033[m \033[1;35mwarning:\033[m '<noun' is not a tag, so this token "
      "is ignored; did you mean '<nouns'? [unknown-tag]\n"
      "    1 | <noun 1 fox\n"
      "      | \033[1;32m^~~~~\033[m\n"
      "      | \033[1;32m<nouns\033[m\n"
      "\033[1minput.txt:\033[m \033[1;36mnote:\033[m 2 tokens outside any list are ignored: '1' "
      "at 1:7 and 'fox' at 1:9 [outside-tokens]\n";
  // Four spellings of the same choice. A bare --color means always, also when it overrules an
  // earlier --color=never, and "al" is enough of "always" because "auto" parts from it at the
  // second letter. A lone "a" fits both and is refused in ExitsTwoOnAWrongCommandLine.
  for (const char* arguments :
       {"-q --color=always", "-q --color", "-q --color=never --color", "-q --color=al"}) {
    EXPECT_EQ(check(dir, arguments).out, colored) << arguments;
  }
  // The last choice counts.
  EXPECT_EQ(check(dir, "-q --color=always --color=never").out, faultyOutput("input.txt"));
  // NO_COLOR turns off the automatic choice only.
  EXPECT_EQ(testing::runIn(dir.path, "NO_COLOR=1 " + kCheck + " -q --color=always").output,
            colored);
}

TEST(ProgramTest, ColorsOnATerminalUnlessNoColorIsSet) {
  // The shell answers with a nonzero status when it finds no such program, and the test is then
  // skipped rather than failed, since the colour choice can't be seen without a terminal.
  if (std::system("script --version > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "script (util-linux) is needed for a terminal";
  }
  const TempDir dir;
  writeFile(dir.path / "input.txt", kFaulty);
  // The environment goes in front of the program as shell assignments, such as "NO_COLOR=1
  // babble-check -q", so it holds for that one command. The whole is quoted once more because
  // script takes the command as a single argument of -c. The expectations below search the output
  // instead of comparing it whole, as a terminal usually turns a line feed into a carriage return
  // and a line feed.
  const auto onTerminal = [&](const std::string& environment) {
    // script gives the program a terminal and copies what it shows to the file.
    return testing::runIn(
               dir.path,
               "script -qec " + shellQuote(environment + " " + kCheck + " -q") + " /dev/null")
        .output;
  };
  EXPECT_NE(onTerminal("").find("\033[1;35mwarning:"), std::string::npos);
  // The search is for the escape byte itself, not for one colour, so that a leftover reset would
  // be noticed as well.
  EXPECT_EQ(onTerminal("NO_COLOR=1").find('\033'), std::string::npos);
  EXPECT_NE(onTerminal("NO_COLOR=").find('\033'), std::string::npos);  // empty counts as unset
  EXPECT_EQ(onTerminal("TERM=dumb").find('\033'), std::string::npos);  // a terminal without color
  // Without this check, a run that printed nothing would pass the line above it.
  EXPECT_NE(onTerminal("TERM=dumb").find("warning:"), std::string::npos);
}

TEST(ProgramTest, ExitsTwoWhenTheFileCannotBeRead) {
  const TempDir dir;
  fs::create_directory(dir.path / "folder");
  // The first case names no file and shows that the default name appears in the message just as a
  // given one does. The folder exists, so its case is told apart from a missing file by the
  // system's reason alone.
  const struct {
    std::string arguments;
    std::string err;
  } cases[] = {
      {"", "babble-check: input.txt: No such file or directory\n"},
      {"missing.txt", "babble-check: missing.txt: No such file or directory\n"},
      {"folder", "babble-check: folder: Is a directory\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = check(dir, c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    // No summary is printed for a file that could not be read, although -q is not given here; a
    // script that reads standard output gets nothing it could take for a result.
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
  }
}

TEST(ProgramTest, ExitsTwoOnAWrongCommandLine) {
  const TempDir dir;
  // The file is there and holds a warning, so a program that checked it in spite of the wrong
  // option would print findings and exit with 1. Status 2 with an empty output shows that it
  // stopped before that.
  writeFile(dir.path / "input.txt", kFaulty);
  const std::string tryHelp = "Try 'babble-check --help' for more information.\n";
  // Some of these sit right at a limit. 99999999999999999999 does not fit in 64 bits, whose
  // largest value, 18446744073709551615, is accepted in PrintsAtMostSoManyFindingsOfAKind. The
  // comma at the end of "unknown-tag," leaves an empty second name, which is refused like any
  // unknown one. An empty value for --color is called invalid, not ambiguous, although it could
  // begin every valid value.
  const struct {
    std::string arguments;
    std::string err;
  } cases[] = {
      {"--colour", "babble-check: unrecognized option '--colour'\n" + tryHelp},
      {"-x", "babble-check: invalid option -- 'x'\n" + tryHelp},
      {"--color=sometimes",
       "babble-check: invalid argument 'sometimes' for '--color'\n"
       "Valid arguments are 'auto', 'always' and 'never'.\n" +
           tryHelp},
      {"--color=a",
       "babble-check: ambiguous argument 'a' for '--color'\n"
       "Valid arguments are 'auto', 'always' and 'never'.\n" +
           tryHelp},
      {"--format=xml",
       "babble-check: invalid argument 'xml' for '--format'\n"
       "Valid arguments are 'text', 'json' and 'sarif'.\n" +
           tryHelp},
      {"--format", "babble-check: option '--format' requires an argument\n" + tryHelp},
      {"--color=",
       "babble-check: invalid argument '' for '--color'\n"
       "Valid arguments are 'auto', 'always' and 'never'.\n" +
           tryHelp},
      {"--max-findings=-1", "babble-check: invalid number of findings: '-1'\n" + tryHelp},
      {"--max-findings=2x", "babble-check: invalid number of findings: '2x'\n" + tryHelp},
      {"--max-findings=", "babble-check: invalid number of findings: ''\n" + tryHelp},
      {"--max-findings=99999999999999999999",
       "babble-check: invalid number of findings: '99999999999999999999'\n" + tryHelp},
      // The whole command line is read before --help or --version is answered.
      {"--version --colour", "babble-check: unrecognized option '--colour'\n" + tryHelp},
      {"--help -x", "babble-check: invalid option -- 'x'\n" + tryHelp},
      {"-h --format=xml",
       "babble-check: invalid argument 'xml' for '--format'\n"
       "Valid arguments are 'text', 'json' and 'sarif'.\n" +
           tryHelp},
      {"--stdin-filename=", "babble-check: invalid argument '' for '--stdin-filename'\n" + tryHelp},
      {"--stdin-filename",
       "babble-check: option '--stdin-filename' requires an argument\n" + tryHelp},
      {"--disable=unknown-tags",
       "babble-check: invalid argument 'unknown-tags' for '--disable'\n"
       "Valid arguments are the rules that 'babble-check --list-rules' lists.\n" +
           tryHelp},
      {"--disable=unknown-tag,",
       "babble-check: invalid argument '' for '--disable'\n"
       "Valid arguments are the rules that 'babble-check --list-rules' lists.\n" +
           tryHelp},
      {"--disable", "babble-check: option '--disable' requires an argument\n" + tryHelp},
      {"--list-rules=x",
       "babble-check: option '--list-rules' doesn't allow an argument\n" + tryHelp},
  };
  for (const auto& c : cases) {
    const Outcome run = check(dir, c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
  }
}

TEST(ProgramTest, PrintsHelpAndVersion) {
  const TempDir dir;
  // The last case names a file that does not exist. Status 0 shows that the help is printed
  // without trying to open it.
  for (const char* arguments : {"--help", "-h", "--help missing.txt"}) {
    const Outcome run = check(dir, arguments);
    EXPECT_EQ(run.status, 0) << arguments;
    // The first line, one option and the closing words are pinned down, so the text between them
    // can be reworded without touching this test.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Usage: babble-check [OPTION]... [FILE]...");
    EXPECT_NE(run.out.find("--color[=WHEN]"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("cannot be written or\nthe command line is wrong.\n")) << run.out;
  }
  const Outcome version = check(dir, "--version");
  EXPECT_EQ(version.status, 0);
  // BABBLE_VERSION has to be a string literal, since it is joined to its neighbours by being
  // written next to them.
  EXPECT_EQ(version.out, "babble-check (babble) " BABBLE_VERSION "\n");
  // The first of them is answered.
  EXPECT_EQ(check(dir, "--version --help").out, version.out);
  // -q asks for no answer of its own, so --help still counts as the first of the two and --version
  // after it is passed over.
  EXPECT_EQ(check(dir, "-q --help --version").out, check(dir, "--help").out);
}

TEST(ProgramTest, PrintsOneJsonDocument) {
  const TempDir dir;
  writeFile(dir.path / "input.txt",
            "<verbs 1 sees\n<VERBS 1 finds\n"
            "<adjectives 1 red <adverbs 1 often <articles 1 the <conjunctions 1 and\n");
  const std::string document = R"json({
  "file": "input.txt",
  "findings": [
    {"severity": "warning", "rule": "repeated-tag", "line": 2, "column": 1, "offset": 14, "message": "'<VERBS' comes again: this list replaces the earlier one", "length": 6, "fix": null, "notes": [{"severity": "note", "line": 1, "column": 1, "offset": 0, "message": "the earlier '<verbs' list is here"}]},
    {"severity": "warning", "rule": "missing-list", "line": null, "column": null, "offset": null, "message": "no '<nouns' list: output.txt will stay empty", "length": 0, "fix": null, "notes": []}
  ],
  "omitted": 0,
  "status": 1,
  "warnings": 2,
  "notes": 1,
  "safeFixes": 0,
  "unsafeFixes": 0,
  "summary": {
    "categories": [
      {"name": "nouns", "count": 0, "words": 0, "list": false, "firstLine": null, "lastLine": null},
      {"name": "adjectives", "count": 1, "words": 1, "list": true, "firstLine": 3, "lastLine": 3},
      {"name": "verbs", "count": 1, "words": 1, "list": true, "firstLine": 2, "lastLine": 2},
      {"name": "adverbs", "count": 1, "words": 1, "list": true, "firstLine": 3, "lastLine": 3},
      {"name": "articles", "count": 1, "words": 1, "list": true, "firstLine": 3, "lastLine": 3},
      {"name": "prepositions", "count": 0, "words": 0, "list": false, "firstLine": null, "lastLine": null},
      {"name": "conjunctions", "count": 1, "words": 1, "list": true, "firstLine": 3, "lastLine": 3}
    ],
    "lines": [
      "nouns: 0 words, no list",
      "adjectives: 1 word, line 3",
      "verbs: 1 word, line 2",
      "adverbs: 1 word, line 3",
      "articles: 1 word, line 3",
      "prepositions: 0 words, no list",
      "conjunctions: 1 word, line 3",
      "no nouns: output.txt will stay empty"
    ]
  }
}
)json";
  // The last spelling shows that -q leaves the JSON document as it is, summary included; it
  // shortens the text output only.
  for (const char* arguments :
       {"--format=json", "--format json", "--format=j", "-q --format=json"}) {
    const Outcome run = check(dir, arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, document) << arguments;
    EXPECT_EQ(run.err, "") << arguments;
  }
}

TEST(ProgramTest, GivesTheErrorInJsonWhenTheFileCannotBeRead) {
  const TempDir dir;
  const Outcome run = check(dir, "--format=json missing.txt");
  EXPECT_EQ(run.status, 2);
  // The document keeps its shape: no finding, the counts, and the error.
  EXPECT_TRUE(
      run.out.starts_with("{\n  \"file\": \"missing.txt\",\n  \"findings\": [],\n"
                          "  \"omitted\": 0,\n  \"status\": 2,\n"
                          "  \"error\": \"babble-check: missing.txt: No such file or "
                          "directory\",\n  \"warnings\": 0,\n  \"notes\": 0,\n"
                          "  \"safeFixes\": 0,\n  \"unsafeFixes\": 0,\n"
                          "  \"summary\": {\n"))
      << run.out;
  // The last line of the summary is the one for a list with neither nouns nor verbs, so a reader
  // of the document finds the same keys whether or not the file could be read.
  EXPECT_NE(run.out.find("\"no nouns and no verbs: output.txt will stay empty\"\n    ]\n  }\n}\n"),
            std::string::npos)
      << run.out;
  // The error is given twice, in the document and here, so that somebody who redirects the
  // document to a file still sees it.
  EXPECT_EQ(run.err, "babble-check: missing.txt: No such file or directory\n");
  // All that goes to standard output comes before the message.
  const RunResult both = testing::runIn(dir.path, kCheck + " --format=json missing.txt 2>&1");
  // With both streams going to one place, the order shows whether standard output was flushed
  // before the message was written. Left in a buffer, the document would come out after it.
  EXPECT_EQ(both.output, run.out + run.err);
}

TEST(ProgramTest, PrintsAtMostSoManyFindingsOfAKind) {
  const TempDir dir;
  // The added fourth line holds three more near misses. '<noun' and a blank take 6 columns, so
  // they stand at columns 1, 7 and 13. They come under their own rule and are not counted among
  // the tokens outside any list, so kFaultyNotes still says 2.
  writeFile(dir.path / "input.txt", std::string(kFaulty) + "<noun <noun <noun\n");
  const std::string input = "input.txt";
  const std::string nearMiss =
      ": warning: '<noun' is not a tag, so this token is ignored; did you mean '<nouns'? "
      "[unknown-tag]\n";
  // There are four near misses in all. With a limit of 2, those at 1:1 and 4:1 are printed and a
  // closing note says that 2 more are like the one at 4:1, the last one shown; with 3, the note is
  // in the singular and names 4:7. A limit of 0 means no limit, and so in effect does the largest
  // 64-bit number. The closing note comes after the other findings, not where the first hidden one
  // would have stood.
  const struct {
    std::string arguments;
    std::string out;
  } cases[] = {
      {"-q", input + ":1:1" + nearMiss + input + ":4:1" + nearMiss + input + ":4:7" + nearMiss +
                 input + ":4:13" + nearMiss + input + kFaultyNotes},
      {"-q --max-findings=0", input + ":1:1" + nearMiss + input + ":4:1" + nearMiss + input +
                                  ":4:7" + nearMiss + input + ":4:13" + nearMiss + input +
                                  kFaultyNotes},
      {"-q --max-findings=2",
       input + ":1:1" + nearMiss + input + ":4:1" + nearMiss + input + kFaultyNotes + input +
           ": note: 2 more warnings like the one at 4:1 are not shown [unknown-tag]\n"},
      {"-q --max-findings=18446744073709551615", input + ":1:1" + nearMiss + input + ":4:1" +
                                                     nearMiss + input + ":4:7" + nearMiss + input +
                                                     ":4:13" + nearMiss + input + kFaultyNotes},
      {"-q --max-findings 3",
       input + ":1:1" + nearMiss + input + ":4:1" + nearMiss + input + ":4:7" + nearMiss + input +
           kFaultyNotes + input +
           ": note: 1 more warning like the one at 4:7 is not shown [unknown-tag]\n"},
  };
  for (const auto& c : cases) {
    // Without the source lines each finding is a single line, so the expected text can be put
    // together from the places and nearMiss.
    const Outcome run = check(dir, "--no-source " + c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
  }
  // Without -q, the summary follows; in JSON, the findings left out are
  // counted.
  const std::string out = check(dir, "--no-source --max-findings=1").out;
  EXPECT_NE(out.find("not shown [unknown-tag]\n\nnouns: 1 word, line 2\n"), std::string::npos)
      << out;
  // One of the four near misses is shown, so 3 are omitted, yet the count of warnings stays 4: the
  // limit changes what is printed, not what is counted. The note about the hidden ones is not
  // counted either.
  const std::string json = check(dir, "--max-findings=1 --format=json").out;
  EXPECT_NE(
      json.find("\n  \"omitted\": 3,\n  \"status\": 1,\n  \"warnings\": 4,\n  \"notes\": 1,\n"),
      std::string::npos)
      << json;
}

TEST(ProgramTest, SilencesTheRulesItIsToldTo) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", std::string(kFaulty) + "<nouns 1 cat\n");
  // Unlike nearMiss in the test before, this text has the file name inside it, because it spans
  // two entries: the warning at 4:1 and its note at 2:1.
  const std::string repeated =
      "input.txt:4:1: warning: '<nouns' comes again: this list replaces the earlier one "
      "[repeated-tag]\ninput.txt:2:1: note: the earlier '<nouns' list is here\n";
  const std::string input = "input.txt";
  const struct {
    std::string arguments;
    int status;
    std::string out;
  } cases[] = {
      {"-q", 1, input + kFaultyFinding + repeated + input + kFaultyNotes},
      {"-q --disable=unknown-tag", 1, repeated + input + kFaultyNotes},
      // A silenced warning no longer counts for the exit status, and a
      // finding's note goes with it.
      {"-q --disable=unknown-tag,repeated-tag", 0, input + kFaultyNotes},
      {"-q --disable=unknown-tag --disable=repeated-tag", 0, input + kFaultyNotes},
      {"-q --disable=outside-tokens,unknown-tag,repeated-tag", 0, ""},
      // Nor in the count at the end.
      {"--disable=unknown-tag,repeated-tag", 0,
       input + kFaultyNotes + "\nnouns: 1 word, line 4" +
           std::string(kFaultySummary)
               .substr(std::string_view(kFaultySummary).find('\n'))
               .replace(std::string_view(kFaultySummary).find("\n1 warning") + 1 -
                            std::string_view(kFaultySummary).find('\n'),
                        std::string::npos, "1 note\n")},
  };
  for (const auto& c : cases) {
    const Outcome run = check(dir, "--no-source " + c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, "") << c.arguments;
  }
  // In JSON, the counts leave them out too.
  const std::string json = check(dir, "--format=json --disable=unknown-tag").out;
  // One warning is left, the repeated tag. The two notes are the one that belongs to it and the
  // one about tokens outside any list.
  EXPECT_NE(json.find("\n  \"status\": 1,\n  \"warnings\": 1,\n  \"notes\": 2,\n"),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("unknown-tag"), std::string::npos) << json;
}

TEST(ProgramTest, ListsTheRules) {
  const TempDir dir;
  const Outcome run = check(dir, "--list-rules");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Shell completions take the first word of each line for a rule's name.
  std::size_t line = 0;
  // Counted so that the test can't pass by going round the loop zero times on an empty output.
  std::size_t rules = 0;
  while (line < run.out.size()) {
    const std::size_t end = run.out.find('\n', line);
    // This has to stop the test, not just record a failure: with no line feed found, end + 1 would
    // wrap round to 0 and the loop would start over for ever.
    ASSERT_NE(end, std::string::npos);
    const std::string name = run.out.substr(line, run.out.find(' ', line) - line);
    // The file is missing on purpose. The command line is judged before a file is opened, so
    // getting as far as the complaint about the file proves that the name was accepted, and there
    // is no report to compare. A name that --disable did not know would give "invalid argument"
    // instead.
    EXPECT_EQ(check(dir, "-q --disable=" + name + " missing.txt").err,
              "babble-check: missing.txt: No such file or directory\n")
        << name;  // every name listed is taken
    line = end + 1;
    ++rules;
  }
  // A lower bound rather than the exact number, so that a new rule does not break the test.
  EXPECT_GT(rules, 20u);
  EXPECT_TRUE(run.out.starts_with("unknown-tag ")) << run.out;
  EXPECT_EQ(check(dir, "--list-rules --help").out, run.out);  // the first is answered
}

TEST(ProgramTest, ReportsAFailedWrite) {
  // On Linux every write to this device fails as if the disk were full. Other systems may not have
  // it.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const TempDir dir;
  writeFile(dir.path / "input.txt", kFaulty);
  // The text report, the JSON document, the help and the version are each tried. All are short and
  // may sit in a buffer until the end, so the failure may show only when that buffer is written
  // out.
  for (const char* arguments : {"", "--format=json", "--help", "--version"}) {
    const Outcome run = check(dir, std::string(arguments) + " > /dev/full");
    // The findings alone would give 1. The failed write outweighs them, because a caller that saw
    // 1 would trust a report that never arrived.
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err, "babble-check: write error: No space left on device\n") << arguments;
  }
}

TEST(ProgramTest, ReadsStandardInputForADash) {
  const TempDir dir;
  const std::string lists =
      "<nouns 1 dog <verbs 1 sees\n"
      "<adjectives 1 red <adverbs 1 often <articles 1 the <conjunctions 1 and\n";
  // Byte 26 stands at the very end here. after.txt has one more byte behind it, the line feed, and
  // that is the "1 byte after it" of the messages below.
  writeFile(dir.path / "clean.txt", lists + "\x1a");
  writeFile(dir.path / "after.txt", lists + "\x1a\n");
  writeFile(dir.path / "headed.txt", "# a heading read before\n" + lists + "\x1a\n");
  // A file that is really named "-", with a fault in it. The case "./-" must report that fault,
  // while a plain "-" must not.
  writeFile(dir.path / "-", kFaulty);
  const std::string endByte = ":3:1: warning: a byte of code 26 ends the input here: ";
  const std::string rule = " [end-byte]\n";
  const struct {
    std::string arguments;
    int status;
    std::string out;
  } cases[] = {
      // A byte 26 last is harmless, from a pipe as from a file.
      {"-q clean.txt", 0, ""},
      {"-q - < clean.txt", 0, ""},
      {"cat clean.txt | " + kCheck + " --no-source -q -", 0, ""},
      // What follows one is counted where the size is known.
      {"-q after.txt", 1, "after.txt" + endByte + "the 1 byte after it is never read" + rule},
      {"-q - < after.txt", 1, "-" + endByte + "the 1 byte after it is never read" + rule},
      {"cat after.txt | " + kCheck + " --no-source -q -", 1,
       "-" + endByte + "nothing after it is read" + rule},
      {"-q -- - < after.txt", 1, "-" + endByte + "the 1 byte after it is never read" + rule},
      {"-q ./-", 1,
       "./-" + std::string(kFaultyFinding) + "./-" + kFaultyNotes},  // the file named "-"
      // Standard input is read from where it stands.
      {"{ read -r header; " + kCheck + " --no-source -q -; } < headed.txt", 1,
       "-" + endByte + "the 1 byte after it is never read" + rule},
  };
  for (const auto& c : cases) {
    // A case that starts with "cat" or "{" is a command of its own; the
    // others are the checker's arguments.
    const std::string command = c.arguments.starts_with("cat ") || c.arguments.starts_with("{")
                                    ? c.arguments
                                    : kCheck + " --no-source " + c.arguments;
    const RunResult run = testing::runIn(dir.path, command);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.output, c.out) << c.arguments;
  }
  // "<&-" makes the shell start the program with standard input closed. That has to be reported
  // like any other file that can't be read, under the name "-", and not pass for an empty list.
  const Outcome closed = check(dir, "- <&-");
  EXPECT_EQ(closed.status, 2);
  EXPECT_EQ(closed.err, "babble-check: -: Bad file descriptor\n");
}

TEST(ProgramTest, ChecksEachFileInTurn) {
  const TempDir dir;
  writeFile(dir.path / "a.txt", kFaulty);
  writeFile(dir.path / "b.txt", readFile(BABBLE_EXAMPLE));
  const std::string a = faultyOutput("a.txt");
  // Cutting at the blank line, and keeping one of its two line feeds, leaves the summary proper
  // without the count of findings. With several files that count comes once, after the last
  // summary.
  const std::string summaryA =
      std::string(kFaultySummary).substr(0, std::string_view(kFaultySummary).find("\n\n") + 1);
  // Taken from the program itself: b.txt has no findings, so checked alone it prints its summary
  // and nothing else. The cases below then test how the parts are joined, and survive a change to
  // the example file.
  const std::string summaryB = check(dir, "b.txt").out;
  const std::string missing = "babble-check: missing.txt: No such file or directory\n";
  // A file that can't be read does not end the run: b.txt is still checked after missing.txt, and
  // the 2 is kept though b.txt alone would give 0. The missing file gets no "==>" heading. The
  // blank line before a heading only parts it from something printed earlier, so the first heading
  // has none when there are no findings. Naming a file twice checks it twice.
  const struct {
    std::string arguments;
    int status;  // the worst of the files'
    std::string out;
    std::string err;
  } cases[] = {
      {"-q a.txt b.txt", 1, a, ""},
      {"-q b.txt a.txt a.txt", 1, a + a, ""},
      {"-q b.txt missing.txt", 2, "", missing},
      {"-q a.txt missing.txt b.txt", 2, a, missing},
      // Each summary says whose it is; the count at the end is of them all.
      {"a.txt b.txt", 1,
       a + "\n==> a.txt <==\n" + summaryA + "\n==> b.txt <==\n" + summaryB +
           "\n1 warning and 1 note (1 fixable with --fix)\n",
       ""},
      {"missing.txt b.txt", 2, "==> b.txt <==\n" + summaryB, missing},
      {"b.txt b.txt", 0, "==> b.txt <==\n" + summaryB + "\n==> b.txt <==\n" + summaryB, ""},
  };
  for (const auto& c : cases) {
    const Outcome run = check(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
  }
  // In JSON, one document for each file, in an array.
  const std::string json = check(dir, "--format=json a.txt missing.txt b.txt").out;
  const std::string documentA = check(dir, "--format=json a.txt").out;
  const std::string documentB = check(dir, "--format=json b.txt").out;
  const std::string documentMissing = check(dir, "--format=json missing.txt").out;
  // Each document ends with its own line feed, so the commas between them stand on lines of their
  // own. A single file gives a bare document without the brackets.
  EXPECT_EQ(json, "[\n" + documentA + ",\n" + documentMissing + ",\n" + documentB + "]\n");
}

TEST(ProgramTest, NamesEveryFileSoThatItShows) {
  const TempDir dir;
  writeFile(dir.path / "a\tb.txt", kFaulty);
  // The two bytes are one accented letter in UTF-8. It is printed as it is, unlike the tab in the
  // other name.
  writeFile(dir.path / "caf\xC3\xA9.txt", kFaulty);
  // The tab is byte 9 and appears as \x09, the line feed is byte 10 and appears as \x0a. In
  // findings the escaped name stands bare, while the error message puts such a name in quotes as
  // well. The name given by --stdin-filename replaces "-" both in findings and in errors, but
  // nothing is opened under it.
  const struct {
    std::string arguments;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      // A control byte in a name is escaped as in a token, so that a line
      // stays one line for an editor.
      {"-q " + shellQuote("a\tb.txt"), 1, faultyOutput("a\\x09b.txt"), ""},
      {"-q " + shellQuote("caf\xC3\xA9.txt"), 1, faultyOutput("caf\xC3\xA9.txt"), ""},
      {"-q " + shellQuote("new\nline.txt"), 2, "",
       "babble-check: 'new\\x0aline.txt': No such file or directory\n"},
      // An empty name is quoted, so that it shows.
      {"-q ''", 2, "", "babble-check: '': No such file or directory\n"},
      // Standard input is "-", unless told otherwise.
      {"-q - < " + shellQuote("a\tb.txt"), 1, faultyOutput("-"), ""},
      {"-q --stdin-filename=lists/input.txt - < " + shellQuote("a\tb.txt"), 1,
       faultyOutput("lists/input.txt"), ""},
      {"-q --stdin-filename=x.txt - <&-", 2, "", "babble-check: x.txt: Bad file descriptor\n"},
      // A file is named by its own name all the same.
      {"-q --stdin-filename=x.txt " + shellQuote("a\tb.txt"), 1, faultyOutput("a\\x09b.txt"), ""},
  };
  for (const auto& c : cases) {
    const Outcome run = check(dir, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments;
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
  }
  EXPECT_NE(check(dir, "--format=json --stdin-filename=x.txt - < " + shellQuote("a\tb.txt"))
                .out.find("\"file\": \"x.txt\""),
            std::string::npos);
}

TEST(ProgramTest, ShowsTheSourceLineUnderAFinding) {
  const TempDir dir;
  writeFile(dir.path / "input.txt",
            "<nouns 3> dog cat\n<verbs 1> sees\n<noun> " + std::string(200, 'x') + " <adverb\n");
  // The marks have to stay under the token after the line is cut. In front of '<adverb' the shown
  // text has "...", 59 of 'x' and a blank, 63 columns; the lines below it match that with 3 blanks
  // in "      |    ", beyond the one that follows each bar, and 60 more. The note on the count
  // marks the 2 bytes of "3>", and its replacement "2>" starts in the same column.
  const std::string expected =
      "input.txt:2:1: warning: '<verbs' is word 3 of '<nouns', so it is taken as a word, not a "
      "tag; is the count 3 too large? [tag-as-word]\n"
      "    2 | <verbs 1> sees\n"
      "      | ^~~~~~\n"
      // The fix of the count, under the count's line.
      "input.txt:1:8: note: '<nouns' counts 3 here; 2 words stand before the tag\n"
      "    1 | <nouns 3> dog cat\n"
      "      |        ^~\n"
      "      |        2>\n"
      "input.txt:3:1: warning: '<noun>' is not a tag, so this token is ignored; did you mean "
      "'<nouns'? [unknown-tag]\n"
      "    3 | <noun> " +
      std::string(59, 'x') +
      "...\n"
      "      | ^~~~~~\n"
      "      | <nouns\n"
      // A long line is cut around the place.
      "input.txt:3:209: warning: '<adverb' is not a tag, so this token is ignored; did you mean "
      "'<adverbs'? [unknown-tag]\n"
      "    3 | ..." +
      std::string(59, 'x') +
      " <adverb\n"
      "      |    " +
      std::string(60, ' ') +
      "^~~~~~~\n"
      "      |    " +
      std::string(60, ' ') + "<adverbs\n";
  // The three rules turned off would add entries about the stray tokens and the lists this input
  // lacks, which have nothing to do with how source lines are shown.
  const std::string run = check(dir,
                                "-q --disable=outside-tokens,missing-list,"
                                "missing-optional-list")
                              .out;
  EXPECT_EQ(run, expected);
  // From a pipe as from a file.
  EXPECT_EQ(testing::runIn(dir.path, "cat input.txt | " + kCheck +
                                         " -q --stdin-filename=input.txt --disable=outside-tokens,"
                                         "missing-list,missing-optional-list -")
                .output,
            expected);
  // Never with --no-source.
  EXPECT_EQ(check(dir,
                  "-q --no-source --disable=outside-tokens,missing-list,"
                  "missing-optional-list")
                .out.find(" | "),
            std::string::npos);
}

TEST(ProgramTest, ShowsAHugeLineCutWithoutHoldingIt) {
  // 20 MB on one line, a mistyped tag in the middle: a few hundred bytes of
  // it are shown.
  const TempDir dir;
  // The filler has no blank, so each half is a single token of ten million bytes and the tag in
  // the middle has no short neighbour to cut at.
  const std::string half(10'000'000, 'w');
  writeFile(dir.path / "input.txt", "<nouns 1> dog <verbs 1> sees " + half + " <noun " + half);
  const std::string out = check(dir, "-q --disable=outside-tokens,missing-optional-list").out;
  // The bound leaves room for the wording of the messages, but not for even a small share of the
  // line.
  EXPECT_LT(out.size(), 1000u) << out.size();
  EXPECT_NE(out.find("...w"), std::string::npos) << out;
  // The tag must be visible with filler on both sides, which shows that the cut was made around it
  // and not from the start of the line.
  EXPECT_NE(out.find("w <noun w"), std::string::npos) << out;
}

// The places an editor takes from babble-check's text, one a line: the
// file, the line, the column and what kind of entry it is.
TEST(ProgramTest, EditorsReadTheFindings) {
  const TempDir dir;
  writeFile(dir.path / "input.txt",
            "<nouns 3> dog cat\n<verbs 1> sees\n<noun 1> fox <adjectives 1> red\n");
  // The editors read this file in place of the program's live output. It is written into the same
  // directory, where the names in it lead to the checked file.
  writeFile(dir.path / "out.txt", check(dir, "-q").out);
  // Each line of a finding or a note with a place, as printed.
  const std::vector<std::string> places = {"input.txt:2:1", "input.txt:1:8", "input.txt:3:1"};
  if (std::system("vim --version > /dev/null 2>&1") == 0) {
    // vim's quickfix list with its default 'errorformat', as :cfile reads it.
    writeFile(dir.path / "quickfix.vim",
              "cgetfile out.txt\n"
              "let lines = []\n"
              "for e in getqflist()\n"
              "  if e.valid\n"
              "    call add(lines, bufname(e.bufnr) . ':' . e.lnum . ':' . e.col)\n"
              "  endif\n"
              "endfor\n"
              "call writefile(lines, 'vim.txt')\n"
              "qall!\n");
    // The switches keep vim silent and leave out the user's own settings and history, so the
    // default 'errorformat' is what gets tested. The empty input keeps it from waiting for a key.
    testing::runIn(dir.path, "vim -es -N -u NONE -i NONE -S quickfix.vim < /dev/null");
    std::string expected;
    for (const std::string& place : places) expected += place + "\n";
    EXPECT_EQ(readFile(dir.path / "vim.txt"), expected);
  } else {
    // A printed line and not GTEST_SKIP, which would leave the test at once and so pass over Emacs
    // too.
    std::printf("vim not found: its quickfix list is not tried\n");
  }
  if (std::system("emacs --version > /dev/null 2>&1") == 0) {
    // Emacs' compilation mode, with its own regexps: every message it
    // parses, with its type (1 a warning, 0 a note).
    writeFile(
        dir.path / "compilation.el",
        "(require 'compile)\n"
        "(with-temp-buffer\n"
        "  (insert-file-contents \"out.txt\")\n"
        "  (compilation-mode)\n"
        "  (compilation--ensure-parse (point-max))\n"
        "  (let ((pos (point-min)))\n"
        "    (while pos\n"
        "      (let ((msg (get-text-property pos 'compilation-message)))\n"
        "        (when msg\n"
        "          (let ((loc (compilation--message->loc msg)))\n"
        "            (princ (format \"%s:%s:%s %s\\n\"\n"
        "                           (caar (compilation--loc->file-struct loc))\n"
        "                           (compilation--loc->line loc) (compilation--loc->col loc)\n"
        "                           (compilation--message->type msg))))))\n"
        "      (setq pos (next-single-property-change pos 'compilation-message)))))\n");
    // -Q keeps the user's set-up out. In batch mode princ writes to standard output, while Emacs'
    // own messages go to standard error and are dropped, so the output is the list of places
    // alone.
    const RunResult emacs =
        testing::runIn(dir.path, "emacs --batch -Q -l compilation.el 2> /dev/null");
    // The script uses functions with a double hyphen in their names, which Emacs Lisp keeps for
    // internals. If this fails after a change of Emacs while the vim half passes, look there
    // first.
    EXPECT_EQ(emacs.output, places[0] + " 1\n" + places[1] + " 0\n" + places[2] + " 1\n");
  } else {
    std::printf("emacs not found: its compilation mode is not tried\n");
  }
}

// A list with mistakes that safe fixes mend (a tag, a count), one only an
// unsafe one does (a comma), and one none does (a tag met again).
constexpr char kMendable[] =
    "<noun 2> dog cat\n<verbs 3> sees chases\n<adjectives 1> red,\n<verbs 2> finds sees\n"
    "<adverbs 1 often <articles 1 the <conjunctions 1 and\n";

TEST(ProgramTest, FixesAFileAndTellsWhatRemains) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", kMendable);
  // Reading and writing for the owner alone is narrower than what a new file commonly gets, so a
  // fix that put a fresh file in place of the old one without copying its permissions would show
  // below.
  fs::permissions(dir.path / "input.txt", fs::perms::owner_read | fs::perms::owner_write);
  const Outcome run = check(dir, "--fix --no-source");
  EXPECT_EQ(run.status, 1);  // the comma and the tag met again remain
  // The two safe fixes depend on each other's result only through the text: the count 3 had
  // swallowed '<adjectives', and once it is 2 that tag opens a list again. The comma and the
  // second '<verbs' are left alone.
  EXPECT_EQ(readFile(dir.path / "input.txt"),
            "<nouns 2> dog cat\n<verbs 2> sees chases\n<adjectives 1> red,\n<verbs 2> finds sees\n"
            "<adverbs 1 often <articles 1 the <conjunctions 1 and\n");
  EXPECT_EQ(fs::status(dir.path / "input.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(run.err, "");
  // The places of the fixes are those in the list as it was, while the warnings after them
  // describe the mended list. The one about 'red,' can only arise there, since before the fix
  // '<adjectives' was itself a word and opened no list. Its column is 16 because "<adjectives 1> "
  // takes 15.
  EXPECT_TRUE(run.out.starts_with(
      "input.txt: fixed: replace '<noun' with '<nouns' (at 1:1) [unknown-tag]\n"
      "input.txt: fixed: make the count 2 (at 3:1) [tag-as-word]\n"
      "input.txt:3:16: warning: word 1 of '<adjectives' is 'red,': the ',' is part of the word, "
      "and babble writes it [stuck-mark]\n"
      "input.txt:4:1: warning: '<verbs' comes again: this list replaces the earlier one "
      "[repeated-tag]\n"))
      << run.out;
  // The 2 warnings are those that remain, not counting the 2 that were fixed. Of these only the
  // comma has a fix, an unsafe one, hence "1 more".
  EXPECT_TRUE(run.out.ends_with("\n2 warnings (2 fixed, 1 more fixable with --unsafe-fixes)\n"))
      << run.out;
  // Fixed once, the file has nothing more that --fix mends.
  const Outcome again = check(dir, "--fix -q --no-source");
  EXPECT_EQ(again.out.find("fixed:"), std::string::npos) << again.out;
  // The unsafe fixes too.
  const Outcome unsafe = check(dir, "--fix --unsafe-fixes --no-source");
  // This run starts from the file the earlier ones have already mended. It takes the comma off,
  // but the repeated '<verbs' has no fix of either kind and keeps the status at 1.
  EXPECT_EQ(unsafe.status, 1);
  EXPECT_NE(unsafe.out.find("input.txt: fixed: take off the marks stuck to the words (at 3:16) "
                            "[stuck-mark]\n"),
            std::string::npos)
      << unsafe.out;
  // Looks at the file itself, as the report could claim a fix that was never written.
  EXPECT_NE(readFile(dir.path / "input.txt").find("<adjectives 1> red\n"), std::string::npos);
}

TEST(ProgramTest, FixesStandardInputToStandardOutput) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", kMendable);
  // The fixed list alone goes to standard output, byte for byte; the rest
  // to standard error.
  const RunResult run =
      testing::runIn(dir.path, kCheck + " --fix -q --no-source - < input.txt 2> err.txt");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "<nouns 2> dog cat\n<verbs 2> sees chases\n<adjectives 1> red,\n<verbs 2> finds sees\n"
            "<adverbs 1 often <articles 1 the <conjunctions 1 and\n");
  // The findings are still made from the mended list, as with a file, but go to standard error so
  // that the output can be piped on or saved as a list.
  EXPECT_TRUE(readFile(dir.path / "err.txt").starts_with("-:3:16: warning: word 1 of "))
      << readFile(dir.path / "err.txt");
  EXPECT_EQ(readFile(dir.path / "input.txt"), kMendable);  // the file is not touched
  // From a pipe, with nothing to fix: the bytes as they came.
  writeFile(dir.path / "clean.txt", readFile(BABBLE_EXAMPLE) + "\x1a");
  const RunResult clean =
      testing::runIn(dir.path, "cat clean.txt | " + kCheck + " --fix - 2> /dev/null");
  EXPECT_EQ(clean.status, 0);
  // This includes the byte 26 at the end: reading the lists stops there, but the copy must not
  // lose it.
  EXPECT_EQ(clean.output, readFile(dir.path / "clean.txt"));
  // A list in UTF-16 comes out in UTF-8.
  writeFile(dir.path / "wide.txt", std::string("\xFF\xFE<\0n\0o\0u\0n\0s\0 \0"
                                               "1\0 \0d\0o\0g\0",
                                               26));
  // The input is 26 bytes: 2 of byte order mark and 2 for each of 12 characters. The output is the
  // 12 characters at one byte each, without a mark. The length is passed when the file is written
  // because the text is full of zero bytes, and its literal is split before the '1' because "\0"
  // followed by a digit would be read as one longer escape.
  EXPECT_EQ(testing::runIn(dir.path, kCheck + " --fix - < wide.txt 2> /dev/null").output,
            "<nouns 1 dog");
}

TEST(ProgramTest, ShowsWhatItWouldFixAsADiff) {
  const TempDir dir;
  writeFile(dir.path / "input.txt", kMendable);
  const Outcome run = check(dir, "--diff");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "--- input.txt\n+++ input.txt\n@@ -1,5 +1,5 @@\n-<noun 2> dog cat\n-<verbs 3> sees "
            "chases\n+<nouns 2> dog cat\n+<verbs 2> sees chases\n <adjectives 1> red,\n <verbs 2> "
            "finds sees\n <adverbs 1 often <articles 1 the <conjunctions 1 and\n");
  // The count goes to standard error, which leaves standard output a plain diff that can be saved
  // or applied.
  EXPECT_EQ(run.err, "2 fixes would be made\n");
  EXPECT_EQ(readFile(dir.path / "input.txt"), kMendable);  // nothing changes
  EXPECT_NE(check(dir, "--diff --unsafe-fixes").out.find("+<adjectives 1> red\n"),
            std::string::npos);
  // With standard input closed, the file opened may be descriptor 0.
  EXPECT_EQ(check(dir, "--diff <&-").out, run.out);
  // --diff over --fix: still nothing changes.
  EXPECT_EQ(check(dir, "--diff --fix").out, run.out);
  EXPECT_EQ(readFile(dir.path / "input.txt"), kMendable);
  writeFile(dir.path / "clean.txt", readFile(BABBLE_EXAMPLE));
  const Outcome clean = check(dir, "--diff clean.txt");
  // Status 0 tells a script that there is nothing to fix without its having to look at the output.
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "nothing to fix\n");
}

TEST(ProgramTest, FixesOnlyWhatItCanWriteAnew) {
  const TempDir dir;
  // The device can be read and is simply empty, so a plain check would have something to work on.
  // It is refused because of --fix, and with 2, as nothing was checked.
  const Outcome device = check(dir, "--fix /dev/null");
  EXPECT_EQ(device.status, 2);
  EXPECT_EQ(device.err,
            "babble-check: /dev/null: not a regular file, which --fix could write anew\n");
  const Outcome missing = check(dir, "--fix missing.txt");
  EXPECT_EQ(missing.status, 2);
  // The same words as without --fix: a missing file is not described as one that is "not a regular
  // file".
  EXPECT_EQ(missing.err, "babble-check: missing.txt: No such file or directory\n");
}

// The count on babble's heading line of `label` (" Nouns"), as printed.
std::string headingCount(const std::string& report, std::string_view label) {
  // Lines of babble's report end in "\r\n", and asking for that after the label makes sure it
  // closes its line. For a line "3 Nouns" and the label " Nouns", end is at the blank, start is at
  // the beginning of the line and the result is "3". The label has to be in the report: otherwise
  // end is npos and whatever follows the last line feed comes back.
  const std::size_t end = report.find(std::string(label) + "\r\n");
  const std::size_t start = report.rfind('\n', end) + 1;  // npos + 1 is 0: the first line
  return report.substr(start, end - start);
}

TEST(ProgramTest, GivesTheCountsOfBabblesOwnReport) {
  const TempDir dir;
  // The counts are chosen to be awkward: more than the words that follow, negative, above what a
  // signed 32-bit number holds, or not there at all. '<nouns' comes twice as well. Expecting fixed
  // numbers would only repeat a belief about babble, so both programs are run on the same file and
  // compared.
  writeFile(dir.path / "input.txt",
            "<verbs 2 sees <nouns 3 dog\n<adverbs -7 x <conjunctions 4294967295 <articles\n"
            "<nouns 2 cat <adjectives x <prepositions 3000000000");
  const std::string out = check(dir, "").out;
  // The first blank line ends the findings, so the input has to produce some; it does, with its
  // wrong counts and its repeated tag.
  const std::string summary = out.substr(out.find("\n\n") + 2);  // after the findings
  const std::string report = testing::runIn(dir.path, shellQuote(BABBLE_BINARY)).output;
  std::size_t line = 0;
  // One line of the summary is taken for each entry, so this table has to be in the order in which
  // the summary prints the categories.
  for (const CategoryTexts& texts : kCategoryTexts) {
    const std::size_t next = summary.find('\n', line);
    // substr(1) drops the '<' of the tag. The expected text stops at " word" so that it fits both
    // "1 word" and "3 words", and the blank before it keeps a count of 3 from matching 30.
    const std::string expected =
        std::string(texts.tag.substr(1)) + ": " + headingCount(report, texts.label) + " word";
    // Only the beginning of the line is compared; what follows, such as the line numbers, is the
    // checker's own addition.
    EXPECT_EQ(summary.substr(line, expected.size()), expected);
    line = next + 1;
  }
}

}  // namespace
}  // namespace babble
