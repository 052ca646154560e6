/*
 * Pins exact draws for fixed seeds, then checks that neighbouring seeds differ and draws stay in
 * range.
 */
#include "generator/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace babble {
namespace {

std::vector<int> drawsAfter(std::uint32_t seed, int count) {
  // Reseeding makes each result independent of draws made earlier.
  srand(seed);
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(rand());
  return draws;
}

TEST(RandomTest, GivesTheKnownSequences) {
  EXPECT_EQ(drawsAfter(1, 5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
  // From seed 0 the first state is the increment alone: 2531011 >> 16 is 38.
  EXPECT_EQ(drawsAfter(0, 3), (std::vector<int>{38, 7719, 21238}));
  // The state wraps modulo 2^32 and the draw keeps bits 16 to 30 only.
  EXPECT_EQ(drawsAfter(0xffffffffu, 3), (std::vector<int>{35, 29739, 3374}));
}

TEST(RandomTest, DrawsStayInRange) {
  EXPECT_NE(drawsAfter(1766371200u, 100), drawsAfter(1766371201u, 100));
  for (int draw : drawsAfter(12345u, 10000)) {
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, kRandMax);
  }
}

}  // namespace
}  // namespace babble
