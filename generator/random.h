// babble's own pseudo-random generator, so that one seed gives the same text
// on every platform and compiler: a 32-bit linear congruential generator,
// state = state * 214013 + 2531011 (mod 2^32), each draw being bits 16 to 30
// of the new state. Seeded with 1, its first draws are 41, 18467, 6334.
//
// Its state is the program's only global mutable state.

#ifndef BABBLE_GENERATOR_RANDOM_H_
#define BABBLE_GENERATOR_RANDOM_H_

#include <cstdint>

namespace babble {

inline constexpr int kRandMax = 32767;

void srand(std::uint32_t seed);

// One draw, from 0 to kRandMax.
int rand();

}  // namespace babble

#endif  // BABBLE_GENERATOR_RANDOM_H_
