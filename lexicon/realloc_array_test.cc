/*
 * Appends to ReallocArray with the reallocation function passed on each call, using the real
 * allocator for long growth and one that always refuses for the failure path, then moves arrays by
 * construction and by assignment. Contents are compared as data() with size(), so a wrong length
 * fails as surely as wrong bytes.
 */
#include "lexicon/realloc_array.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace babble {
namespace {

constexpr Reallocate kSystem = systemReallocate;

TEST(ReallocArrayTest, KeepsEverythingAppendedThroughEveryGrowth) {
  ReallocArray<std::size_t> numbers;
  ReallocArray<char> text;
  std::string expected;
  for (std::size_t i = 0; i < 300000; ++i) {
    ASSERT_TRUE(numbers.push_back(i * 7, kSystem));
    const std::string piece = std::to_string(i);
    ASSERT_TRUE(text.append(piece.data(), piece.size(), kSystem));
    expected += piece;
  }
  EXPECT_TRUE(text.append(nullptr, 0, kSystem));
  ASSERT_EQ(numbers.size(), 300000u);
  for (std::size_t i = 0; i < numbers.size(); ++i) ASSERT_EQ(numbers[i], i * 7);
  EXPECT_EQ(std::string_view(text.data(), text.size()), expected);
  text.truncate(3);
  EXPECT_EQ(std::string_view(text.data(), text.size()), "012");
}

TEST(ReallocArrayTest, FailedGrowthLeavesTheArrayAsItWas) {
  const Reallocate never = [](void*, std::size_t) -> void* { return nullptr; };
  ReallocArray<char> text;
  EXPECT_FALSE(text.append("abc", 3, never));
  EXPECT_EQ(text.size(), 0u);
  ASSERT_TRUE(text.append("abc", 3, kSystem));
  EXPECT_TRUE(text.append("d", 1, never));  // room left from the first growth
  const std::string big(100, 'x');
  EXPECT_FALSE(text.append(big.data(), big.size(), never));
  EXPECT_EQ(std::string_view(text.data(), text.size()), "abcd");
  // With 4 bytes held, the new size would wrap round to 3 and seem to fit, so the append has to
  // refuse before it copies anything.
  EXPECT_FALSE(text.append("x", static_cast<std::size_t>(-1), kSystem));  // no overflow
}

TEST(ReallocArrayTest, MovingHandsTheValuesOver) {
  ReallocArray<char> from;
  from.append("abc", 3, kSystem);
  ReallocArray<char> to(std::move(from));
  EXPECT_EQ(from.size(), 0u);
  EXPECT_EQ(std::string_view(to.data(), to.size()), "abc");
  ReallocArray<char> other;
  other.append("xy", 2, kSystem);
  // The target already holds "xy", which has to be replaced, not added to.
  other = std::move(to);
  EXPECT_EQ(std::string_view(other.data(), other.size()), "abc");
}

}  // namespace
}  // namespace babble
