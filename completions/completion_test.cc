// The completions of babble-check's and babble-words' command lines, in the
// shells themselves, loaded from the folders and under the names they are
// installed with. bash and zsh run in a terminal (script gives them one) and
// get the keys a user presses: a command line, Tab, then an X that shows
// whether a space came after what was completed; the line is then written to
// a file instead of being run. bash also lists what it offers first (Ctrl-T,
// bound to possible-completions, one a line). fish answers complete -C. A
// shell that is not installed is skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "testing/test_util.h"

namespace babble {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::runIn;
using testing::shellQuote;
using testing::TempDir;
using testing::writeFile;

const fs::path kShare = BABBLE_COMPLETIONS;

bool have(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void makeProgram(const fs::path& path, const std::string& script) {
  writeFile(path, "#!/bin/sh\n" + script);
  fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
}

// Where the completing is done: a word list and a directory to complete, and
// apart from them the shells' start-up files, what they write, and on PATH a
// babble-check that prints three rules for --list-rules, as the program
// does, and a babble-words.
struct Workspace {
  TempDir files;
  TempDir tools;
  Workspace() {
    writeFile(files.path / "input.txt", "<nouns 1> dog\n");
    fs::create_directory(files.path / "lists");
    fs::create_directories(tools.path / "bin");
    fs::create_directories(tools.path / "home");
    makeProgram(tools.path / "bin" / "babble-check",
                "[ \"$1\" = --list-rules ] || exit 2\n"
                "printf 'unknown-tag      a tag that is none\\n"
                "count-too-large  more words counted than given\\n"
                "count-too-small  fewer words counted than given\\n'\n");
    makeProgram(tools.path / "bin" / "babble-words", "exit 0\n");
  }
  // Start-up lines that both bash and zsh take.
  std::string commonStart() const {
    return "PS1='$ '\n"
           "cd " +
           shellQuote(files.path.string()) + "\nPATH=" + shellQuote((tools.path / "bin").string()) +
           ":$PATH\n"
           // The line, written instead of run: its words with one space
           // between them, so that "--color=never X" and "--color=neverX"
           // tell whether a space followed.
           "r() { printf '%s\\n' \"$*\" >> \"$BABBLE_TYPED\"; }\n";
  }
};

struct Typed {
  std::string line;       // typed before Tab
  std::string offered;    // what bash lists for it, one a line
  std::string completed;  // the line after Tab and an X
};

// Types the lines of each session into a shell of its own in a terminal,
// started by `command` in the tools' folder, all the sessions at once: each
// line, then `listKey`, Tab, X, and the line made a call of r. Gives what
// each terminal showed and the lines that its r wrote.
struct Session {
  std::string screen;
  std::vector<std::string> completed;
};
std::vector<Session> typeInto(const Workspace& workspace, const std::string& command,
                              const std::vector<std::vector<std::string>>& sessions,
                              const std::string& listKey) {
  std::string all;
  for (std::size_t k = 0; k < sessions.size(); ++k) {
    std::string keys;
    for (const std::string& line : sessions[k]) {
      // "@@" on the screen marks where each line's listing starts.
      keys += "printf '@@\\n'\r" + line + listKey + "\tX\x01r \r";
    }
    keys += "exit\r";
    const std::string name = std::to_string(k);
    writeFile(workspace.tools.path / ("keys" + name), keys);
    all += "BABBLE_TYPED=" + shellQuote((workspace.tools.path / ("typed" + name)).string()) +
           " script -qec " + shellQuote(command) + " /dev/null < keys" + name + " > screen" + name +
           " &\n";
  }
  runIn(workspace.tools.path, all + "wait");
  std::vector<Session> typed;
  for (std::size_t k = 0; k < sessions.size(); ++k) {
    const std::string name = std::to_string(k);
    typed.push_back({readFile(workspace.tools.path / ("screen" + name)),
                     linesOf(readFile(workspace.tools.path / ("typed" + name)))});
  }
  return typed;
}

// What bash listed after each "@@" the terminal shows: the lines after the
// one with the typed line, up to the prompt shown again.
std::vector<std::string> listings(const std::string& screen) {
  std::vector<std::string> found;
  const std::vector<std::string> lines = linesOf(screen);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "@@") continue;
    std::string listed;
    for (std::size_t j = i + 2; j < lines.size() && lines[j].rfind("$ ", 0) != 0; ++j) {
      listed += lines[j] + "\n";
    }
    found.push_back(listed);
  }
  return found;
}

const std::vector<Typed> kTyped = {
    // Options: a value after '=' follows with no space.
    {"babble-check --fo", "--format=\n", "babble-check --format=X"},
    {"babble-check --format=", "json\nsarif\ntext\n", "babble-check --format=X"},
    {"babble-check --format=j", "json\n", "babble-check --format=json X"},
    {"babble-check --format j", "json\n", "babble-check --format json X"},
    {"babble-check --color=", "always\nauto\nnever\n", "babble-check --color=X"},
    {"babble-check --color=ne", "never\n", "babble-check --color=never X"},
    {"babble-check --max-findings=", "", "babble-check --max-findings=X"},
    {"babble-check --li", "--list-rules\n", "babble-check --list-rules X"},
    // Rules from babble-check --list-rules, after the commas of a list.
    {"babble-check --disable=", "count-too-large\ncount-too-small\nunknown-tag\n",
     "babble-check --disable=X"},
    {"babble-check --disable=unknown-tag,count-too-l", "unknown-tag,count-too-large\n",
     "babble-check --disable=unknown-tag,count-too-large X"},
    // Files, and after -- nothing but files.
    {"babble-check in", "input.txt\n", "babble-check input.txt X"},
    {"babble-check -q li", "lists/\n", "babble-check -q lists/X"},
    {"babble-check --stdin-filename=in", "input.txt\n",
     "babble-check --stdin-filename=input.txt X"},
    {"babble-check -- --f", "", "babble-check -- --fX"},
    // babble-words: directories for -d and -w, a file for -o, no operand.
    {"babble-words --data", "--database=\n", "babble-words --database=X"},
    {"babble-words -d ", "lists/\n", "babble-words -d lists/X"},
    {"babble-words --word-lists=", "lists/\n", "babble-words --word-lists=lists/X"},
    {"babble-words -o in", "input.txt\n", "babble-words -o input.txt X"},
    {"babble-words --output=in", "input.txt\n", "babble-words --output=input.txt X"},
    {"babble-words --no", "--nouns=\n", "babble-words --nouns=X"},
    {"babble-words --nouns=", "", "babble-words --nouns=X"},
};

// Settings that make bash's terminal plain: one offer a line, no bell, no
// question before a long list, and Ctrl-T (a key no sequence starts with)
// to list what it offers.
const char kPlainReadline[] =
    "bind 'set enable-bracketed-paste off'\n"
    "bind 'set completion-display-width 0'\n"
    "bind 'set completion-query-items 1000'\n"
    "bind 'set page-completions off'\n"
    "bind 'set bell-style none'\n"
    "bind '\"\\C-t\": possible-completions'\n";
const char kListKey[] = "\x14";

// Each line typed into a bash of its own, where `loading` loads the
// completions: after a completion that found nothing, readline takes the
// next possible-completions, even on another line, for a completion.
void expectBashToComplete(const Workspace& workspace, const std::string& loading,
                          const std::vector<Typed>& cases) {
  writeFile(workspace.tools.path / "bashrc", workspace.commonStart() + kPlainReadline + loading);
  std::vector<std::vector<std::string>> sessions;
  for (const Typed& typed : cases) sessions.push_back({typed.line});
  const std::vector<Session> typed =
      typeInto(workspace, "bash --noprofile --rcfile bashrc -i", sessions, kListKey);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::vector<std::string> listed = listings(typed[i].screen);
    ASSERT_EQ(listed.size(), 1u) << cases[i].line << "\n" << typed[i].screen;
    ASSERT_EQ(typed[i].completed.size(), 1u) << cases[i].line << "\n" << typed[i].screen;
    EXPECT_EQ(listed[0], cases[i].offered) << cases[i].line << "\n" << typed[i].screen;
    EXPECT_EQ(typed[i].completed[0], cases[i].completed) << cases[i].line;
  }
}

bool haveTerminal() { return have("script"); }

TEST(CompletionTest, BashCompletesTheCommandLines) {
  if (!have("bash") || !haveTerminal()) GTEST_SKIP() << "bash or script (util-linux) not found";
  const Workspace workspace;
  const fs::path completions = kShare / BABBLE_BASH_DIR;
  expectBashToComplete(workspace,
                       "source " + shellQuote((completions / "babble-check").string()) +
                           "\nsource " + shellQuote((completions / "babble-words").string()) + "\n",
                       kTyped);
}

// As a Debian user's bash has them: bash-completion finds each program's
// file by its name, in share/bash-completion/completions of XDG_DATA_DIRS,
// when the program is first completed.
TEST(CompletionTest, BashCompletionLoadsThemByName) {
  const char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";
  if (!have("bash") || !haveTerminal()) GTEST_SKIP() << "bash or script (util-linux) not found";
  if (!fs::exists(kBashCompletion)) {
    GTEST_SKIP() << "bash-completion not found (Debian: bash-completion)";
  }
  const Workspace workspace;
  expectBashToComplete(
      workspace,
      "XDG_DATA_DIRS=" + shellQuote(kShare.string()) + "\nsource " + kBashCompletion + "\n",
      kTyped);
}

// The program being completed is asked for its rules: babble-check as it is
// built, whose rules are what its --list-rules prints, or none if it cannot
// list them, and nothing else shows.
TEST(CompletionTest, BashAsksTheProgramForItsRules) {
  if (!have("bash") || !haveTerminal()) GTEST_SKIP() << "bash or script (util-linux) not found";
  const Workspace workspace;
  const testing::RunResult rules =
      runIn(workspace.files.path, shellQuote(BABBLE_CHECK_BINARY) + " --list-rules 2> /dev/null");
  std::vector<std::string> names;
  if (rules.status == 0) {
    for (const std::string& line : linesOf(rules.output)) {
      std::istringstream words(line);
      if (std::string name; words >> name) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  std::string offered;
  for (const std::string& name : names) offered += name + "\n";
  const std::string line = std::string(BABBLE_CHECK_BINARY) + " --disable=";
  expectBashToComplete(
      workspace,
      "source " + shellQuote((kShare / BABBLE_BASH_DIR / "babble-check").string()) + "\n",
      {{line, offered, line + "X"}});
}

TEST(CompletionTest, ZshCompletesTheCommandLines) {
  if (!have("zsh") || !haveTerminal()) GTEST_SKIP() << "zsh or script (util-linux) not found";
  const Workspace workspace;
  // zsh reads .zshrc from ZDOTDIR; -d leaves out the system's start-up files.
  writeFile(workspace.tools.path / ".zshrc",
            workspace.commonStart() + "unsetopt beep\nbindkey -e\nfpath=(" +
                shellQuote((kShare / BABBLE_ZSH_DIR).string()) +
                " $fpath)\nautoload -U compinit && compinit -u -D\n");
  std::vector<std::string> lines;
  for (const Typed& typed : kTyped) lines.push_back(typed.line);
  const Session session =
      typeInto(workspace, "ZDOTDIR=" + shellQuote(workspace.tools.path.string()) + " zsh -d -i",
               {lines}, "")[0];
  // zsh completes two lines its own way: it puts the separator after a rule,
  // ready for the next; and where the offers start alike nowhere, it inserts
  // what they share elsewhere ("-t" of count-too-large and unknown-tag), as
  // its settings decide.
  const std::map<std::string, std::string> otherwise = {
      {"babble-check --disable=unknown-tag,count-too-l",
       "babble-check --disable=unknown-tag,count-too-large,X"},
      {"babble-check --disable=", ""},
  };
  ASSERT_EQ(session.completed.size(), kTyped.size()) << session.screen;
  for (std::size_t i = 0; i < kTyped.size(); ++i) {
    const auto other = otherwise.find(kTyped[i].line);
    if (other == otherwise.end()) {
      EXPECT_EQ(session.completed[i], kTyped[i].completed) << kTyped[i].line;
    } else if (!other->second.empty()) {
      EXPECT_EQ(session.completed[i], other->second) << kTyped[i].line;
    }
  }
}

TEST(CompletionTest, FishOffersTheOptionsAndTheirValues) {
  if (!have("fish")) GTEST_SKIP() << "fish not found (Debian: fish)";
  const Workspace workspace;
  // fish offers each option with its description, and completes a value
  // after '=' as the whole word.
  const struct {
    const char* line;
    const char* offered;  // the offers, without their descriptions
  } cases[] = {
      {"babble-check --fo", "--format\n"},
      {"babble-check --format=", "--format=json\n--format=sarif\n--format=text\n"},
      {"babble-check --color=n", "--color=never\n"},
      {"babble-check --disable=",
       "--disable=count-too-large\n--disable=count-too-small\n"
       "--disable=unknown-tag\n"},
      {"babble-check --disable=unknown-tag,count-too-l", "--disable=unknown-tag,count-too-large\n"},
      {"babble-check in", "input.txt\n"},
      {"babble-check --max-findings=", ""},
      {"babble-words --data", "--database\n"},
      {"babble-words -d ", "lists/\n"},
      {"babble-words -o in", "input.txt\n"},
      {"babble-words in", ""},
  };
  for (const auto& c : cases) {
    // fish finds the files in vendor_completions.d of XDG_DATA_DIRS, for a
    // program on PATH; HOME keeps the user's own settings out.
    const testing::RunResult run =
        runIn(workspace.files.path,
              "HOME=" + shellQuote((workspace.tools.path / "home").string()) +
                  " XDG_CONFIG_HOME= XDG_DATA_HOME= XDG_DATA_DIRS=" + shellQuote(kShare.string()) +
                  ":/usr/share PATH=" + shellQuote((workspace.tools.path / "bin").string()) +
                  ":\"$PATH\" fish -c " +
                  shellQuote(std::string("complete -C ") + shellQuote(c.line)) + " | cut -f 1");
    EXPECT_EQ(run.status, 0) << c.line;
    EXPECT_EQ(run.output, c.offered) << c.line;
  }
}

}  // namespace
}  // namespace babble
