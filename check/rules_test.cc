#include "check/rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace babble {
namespace {

TEST(RulesTest, EachRuleHasItsPlaceAndAStableName) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < kRules.size(); ++i) {
    const RuleInfo& info = kRules[i];
    EXPECT_EQ(static_cast<std::size_t>(info.rule), i) << info.name;
    EXPECT_TRUE(names.insert(info.name).second) << info.name << " twice";
    // Lower case words joined by hyphens: what a shell completes and a
    // configuration file names without quotes.
    EXPECT_FALSE(info.name.empty());
    EXPECT_NE(info.name.front(), '-') << info.name;
    EXPECT_NE(info.name.back(), '-') << info.name;
    EXPECT_EQ(info.name.find("--"), std::string_view::npos) << info.name;
    for (char c : info.name) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << info.name;
    }
    EXPECT_EQ(findRule(info.name), info.rule);
    EXPECT_FALSE(info.summary.empty()) << info.name;
    // A rule that can mend what it finds shows how on its example.
    EXPECT_EQ(info.fix == FixKind::None, info.fixed.empty()) << info.name;
  }
  EXPECT_EQ(findRule("Unknown-Tag"), std::nullopt);  // names are exact
  EXPECT_EQ(findRule("unknown"), std::nullopt);
  EXPECT_EQ(findRule(""), std::nullopt);
}

TEST(RulesTest, ListsOneRuleToALineItsNameFirst) {
  const std::string listing = ruleListing();
  std::size_t line = 0;
  for (const RuleInfo& info : kRules) {
    const std::size_t end = listing.find('\n', line);
    ASSERT_NE(end, std::string::npos);
    const std::string text = listing.substr(line, end - line);
    EXPECT_EQ(text.substr(0, text.find(' ')), info.name);
    EXPECT_NE(text.find(std::string(" ") + std::string(severityName(info.severity)) + " "),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with(info.summary)) << text;
    line = end + 1;
  }
  EXPECT_EQ(line, listing.size());
}

// `text` as running text of a manual page: a backslash and a hyphen
// escaped, and a line never starting with a control character.
std::string manText(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (out.starts_with('.') || out.starts_with('\'')) out.insert(0, "\\&");
  return out;
}

// The rules as the manual page lists them.
std::string manualRules() {
  std::string out;
  for (const RuleInfo& info : kRules) {
    out += ".TP\n.B " + manText(info.name) + "\n(" + std::string(severityName(info.severity));
    if (info.fix != FixKind::None) out += ", " + std::string(fixKindName(info.fix));
    out += ") " + manText(info.summary) + ".\n";
  }
  return out;
}

TEST(RulesTest, TheManualPageListsTheRules) {
  std::ifstream in(BABBLE_CHECK_MANUAL, std::ios::binary);
  ASSERT_TRUE(in) << BABBLE_CHECK_MANUAL;
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string begin = ".\\\" rules:begin\n", end = ".\\\" rules:end\n";
  const std::size_t from = page.find(begin), to = page.find(end);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string listed = page.substr(from + begin.size(), to - from - begin.size());
  EXPECT_EQ(listed, manualRules()) << "the block should be:\n" << manualRules();
}

}  // namespace
}  // namespace babble
