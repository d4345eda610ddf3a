// Uniform reals from a 32-bit Twister, a block at a time. The reals are the very ones
// `std::uniform_real_distribution<double>(a, b)` gives from the same engine, draw for draw, and
// the engine is left where the distribution would leave it, so whatever draws next is
// unchanged. A real takes two words of 32 bits for the 53 bits of a double; most of the cost
// of a draw is the engine refilling its state, which the block form does in wide lanes.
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
  // Each word as a double by way of a signed one (exactly the same value), which vector lanes
  // convert directly.
  const auto doubleOf = [](uint32_t w) {
    return static_cast<double>(static_cast<int32_t>(w ^ 0x80000000u)) + 2147483648.0;
  };
  // The first word is exact as a double, so the sum starts from it.
  const double sum = doubleOf(first) + doubleOf(second) * 4294967296.0;
  const double u = sum / 18446744073709551616.0;
  return u >= 1.0 ? std::nextafter(1.0, 0.0) : u;
}

class TwisterBlocks;

// Writes the next n reals of [a, b) that `std::uniform_real_distribution<double>(a, b)` would
// draw from `engine`, in order. A long block is drawn from a copy of the engine's state that
// is refilled 624 words at a time in wide lanes, and the state is handed back at the end.
void drawUniformReals(std::mt19937& engine, double a, double b, double* out, size_t n);

// The Twister's words in blocks: the state taken from a `std::mt19937` (a copy of its words
// and position, or through its text form), refilled as the engine refills it, the same tempering,
// and handed back by `store`. Between the two the engine itself must not be drawn from. With
// another standard library than the one whose text form is read here, the words come from the
// engine itself.
class TwisterBlocks {
 public:
  using result_type = uint32_t;
  static constexpr uint32_t(min)() { return 0; }
  static constexpr uint32_t(max)() { return 0xFFFFFFFFu; }
  explicit TwisterBlocks(std::mt19937& engine);
  // The next word, the one `engine()` would give.
  uint32_t operator()() {
    if (direct_ != nullptr) return static_cast<uint32_t>((*direct_)());
    if (next_ >= kWords) refill();
    uint32_t y = state_[next_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
  }
  // The next n words, as n calls would give them.
  void words(uint32_t* out, size_t n);
  // The next n reals of [a, b), as drawUniformReals gives them, the words tempered and made
  // reals in one pass over the state.
  void reals(double a, double b, double* out, size_t n);
  // Whether the words come from the engine itself (another standard library).
  bool direct() const { return direct_ != nullptr; }
  // Puts the state back into `engine`, as if it had given every word drawn here.
  void store(std::mt19937& engine) const;

 private:
  static constexpr size_t kWords = 624;
  void refill();
  uint32_t state_[kWords] = {};
  size_t next_ = 0;
  std::mt19937* direct_ = nullptr;
  bool laidOut_ = false;  // taken from the engine's bytes rather than its text form
};

// The same reals as drawUniformReals, from a block copy of the engine kept over many calls
// (say, one picture after another), for blocks too short to take the state out each time.
void drawUniformReals(TwisterBlocks& words, double a, double b, double* out, size_t n);

}  // namespace tracewise
