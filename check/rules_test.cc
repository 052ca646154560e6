#include "check/rules.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace babble
