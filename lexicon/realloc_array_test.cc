#include "lexicon/realloc_array.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace babble {
namespace {

TEST(ReallocArrayTest, KeepsEverythingAppendedThroughEveryGrowth) {
  ReallocArray<std::size_t> numbers;
  ReallocArray<char> text;
  std::string expected;
  for (std::size_t i = 0; i < 300000; ++i) {
    numbers.push_back(i * 7);
    const std::string piece = std::to_string(i);
    text.append(piece.data(), piece.size());
    expected += piece;
  }
  text.append(nullptr, 0);
  ASSERT_EQ(numbers.size(), 300000u);
  for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], i * 7);
  EXPECT_EQ(std::string_view(text.data(), text.size()), expected);
}

TEST(ReallocArrayTest, MovingHandsTheValuesOver) {
  ReallocArray<char> from;
  from.append("abc", 3);
  ReallocArray<char> to(std::move(from));
  EXPECT_EQ(from.size(), 0u);
  EXPECT_EQ(std::string_view(to.data(), to.size()), "abc");
  ReallocArray<char> other;
  other.append("xy", 2);
  other = std::move(to);
  EXPECT_EQ(std::string_view(other.data(), other.size()), "abc");
}

}  // namespace
}  // namespace babble
