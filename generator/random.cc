/*
 * Every caller shares one state, so reseeding restarts the sequence for all of them.
 */
#include "generator/random.h"

namespace babble {
namespace {

std::uint32_t state = 1;

}  // namespace

void srand(std::uint32_t seed) { state = seed; }

int rand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7fffu);
}

}  // namespace babble
