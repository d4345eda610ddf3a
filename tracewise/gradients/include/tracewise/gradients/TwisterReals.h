// Uniform reals from a 32-bit Twister, a block at a time. The reals are the very ones
// `std::uniform_real_distribution<double>(a, b)` gives from the same engine, draw for draw, and
// the engine is left where the distribution would leave it, so whatever draws next is
// unchanged. The distribution works out the number of words a real needs with a long double
// logarithm on every call; here that number is fixed (two words of 32 bits for the 53 bits of
// a double), which is most of the cost of a draw.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

namespace tracewise {

// The real of [0, 1) made of two words drawn in this order: the first is the low one, the
// second is weighed by 2^32, both summed in doubles and divided by 2^64; a sum that rounds up
// to 1 is clamped to the largest double below 1.
inline double unitRealOfWords(uint32_t first, uint32_t second) {
  double sum = 0.0;
  sum += static_cast<double>(first) * 1.0;
  sum += static_cast<double>(second) * 4294967296.0;
  const double u = sum / 18446744073709551616.0;
  return u >= 1.0 ? std::nextafter(1.0, 0.0) : u;
}

// Writes the next n reals of [a, b) that `std::uniform_real_distribution<double>(a, b)` would
// draw from `engine`, in order.
void drawUniformReals(std::mt19937& engine, double a, double b, double* out, size_t n);

}  // namespace tracewise
