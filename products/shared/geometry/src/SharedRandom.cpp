/*
 * Draws pseudo-random integers from 0 to 32767 with a linear congruential generator whose state is
 * separate for each thread.
 */
#include "qxgeom/SharedRandom.h"

namespace qxgeom {

namespace {
thread_local std::uint32_t randomState = 1;
}

int sharedRandomDraw() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

void resetSharedRandom(std::uint32_t state) { randomState = state; }

std::uint32_t sharedRandomState() { return randomState; }

}  // namespace qxgeom
