// The shared pseudo-random source of the geometry library.
//
// One sequence per thread, never seeded by the library: state starts at 1,
// state <- state * 214013 + 2531011 (mod 2^32), and each draw is
// (state >> 16) & 0x7FFF. Every draw on a thread advances the same sequence, so
// a result that depends on draws depends on every earlier draw.
#pragma once

#include <cstdint>

namespace qxgeom {

// Next integer 0..32767.
int sharedRandomDraw();
// Sets the state of the calling thread's sequence (1 restarts it).
void resetSharedRandom(std::uint32_t state = 1);
std::uint32_t sharedRandomState();

}  // namespace qxgeom
