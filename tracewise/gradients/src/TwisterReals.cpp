#include "tracewise/gradients/TwisterReals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <type_traits>

namespace tracewise {

#if defined(__GLIBCXX__)
namespace {

// The engine's object as this standard library lays it out: its 624 words (each in a wider
// unsigned integer), then the position of the next word, the same two things its text form
// writes in this order. Copying the bytes costs a few hundred nanoseconds where the text form
// costs tens of microseconds.
struct EngineLayout {
  std::mt19937::result_type words[624];
  size_t next;
};
constexpr bool kEngineLaidOut = sizeof(EngineLayout) == sizeof(std::mt19937) &&
                                std::is_trivially_copyable_v<std::mt19937> &&
                                std::mt19937::state_size == 624;

}  // namespace
#endif

TwisterBlocks::TwisterBlocks(std::mt19937& engine) {
#if defined(__GLIBCXX__)
  if constexpr (kEngineLaidOut) {
    EngineLayout bytes;
    std::memcpy(&bytes, &engine, sizeof bytes);
    // A state that does not look like one (a word wider than 32 bits, a position past the
    // end) is read through the text form instead.
    bool plausible = bytes.next <= kWords;
    for (size_t k = 0; k < kWords; ++k) {
      state_[k] = static_cast<uint32_t>(bytes.words[k]);
      plausible = plausible && bytes.words[k] == state_[k];
    }
    next_ = bytes.next;
    if (plausible) {
      laidOut_ = true;
      return;
    }
  }
  std::stringstream text;
  text.imbue(std::locale::classic());
  text << engine;
  for (uint32_t& word : state_) text >> word;
  text >> next_;
#else
  direct_ = &engine;
#endif
}

void TwisterBlocks::store(std::mt19937& engine) const {
  if (direct_ != nullptr) return;
#if defined(__GLIBCXX__)
  if constexpr (kEngineLaidOut) {
    if (laidOut_) {
      EngineLayout bytes;
      for (size_t k = 0; k < kWords; ++k) bytes.words[k] = state_[k];
      bytes.next = next_;
      std::memcpy(static_cast<void*>(&engine), &bytes, sizeof bytes);
      return;
    }
  }
#endif
  std::stringstream text;
  text.imbue(std::locale::classic());
  for (uint32_t word : state_) text << word << ' ';
  text << next_;
  text >> engine;
}

void TwisterBlocks::refill() {
  // The recurrence in three runs, so that each loop reads only words it has not yet written
  // or has already written in this pass, and the compiler can take eight at a time.
  constexpr size_t kShift = 397;
  constexpr uint32_t kTwist = 0x9908B0DFu;
  uint32_t* x = state_;
  for (size_t k = 0; k < kWords - kShift; ++k) {
    const uint32_t y = (x[k] & 0x80000000u) | (x[k + 1] & 0x7FFFFFFFu);
    x[k] = x[k + kShift] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
  }
  for (size_t k = kWords - kShift; k < kWords - 1; ++k) {
    const uint32_t y = (x[k] & 0x80000000u) | (x[k + 1] & 0x7FFFFFFFu);
    x[k] = x[k + kShift - kWords] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
  }
  const uint32_t y = (x[kWords - 1] & 0x80000000u) | (x[0] & 0x7FFFFFFFu);
  x[kWords - 1] = x[kShift - 1] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
  next_ = 0;
}

void TwisterBlocks::words(uint32_t* out, size_t n) {
  if (direct_ != nullptr) {
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint32_t>((*direct_)());
    return;
  }
  while (n > 0) {
    if (next_ >= kWords) refill();
    const size_t run = (std::min)(n, kWords - next_);
    const uint32_t* x = state_ + next_;
    for (size_t i = 0; i < run; ++i) {
      uint32_t y = x[i];
      y ^= y >> 11;
      y ^= (y << 7) & 0x9D2C5680u;
      y ^= (y << 15) & 0xEFC60000u;
      out[i] = y ^ (y >> 18);
    }
    next_ += run;
    out += run;
    n -= run;
  }
}

namespace {

// The reals of long blocks: the words a refill at a time, then each pair made a real.
void realsOfBlocks(TwisterBlocks& blocks, double a, double b, double* out, size_t n) {
  const double span = b - a;
  constexpr size_t kPairs = 312;
  uint32_t words[2 * kPairs];
  while (n > 0) {
    const size_t run = (std::min)(n, kPairs);
    blocks.words(words, 2 * run);
    for (size_t i = 0; i < run; ++i)
      out[i] = unitRealOfWords(words[2 * i], words[2 * i + 1]) * span + a;
    out += run;
    n -= run;
  }
}

template <class Words>
void realsOf(Words& words, double a, double b, double* out, size_t n) {
  const double span = b - a;
  for (size_t i = 0; i < n; ++i) {
    const auto first = static_cast<uint32_t>(words());
    const auto second = static_cast<uint32_t>(words());
    out[i] = unitRealOfWords(first, second) * span + a;
  }
}

}  // namespace

void drawUniformReals(std::mt19937& engine, double a, double b, double* out, size_t n) {
#if defined(__GLIBCXX__)
  // The standard library's canonical real of two words, then its affine map u * (b - a) + a.
  static_assert((std::mt19937::min)() == 0 && (std::mt19937::max)() == 0xFFFFFFFFu,
                "the Twister gives whole 32-bit words");
  // Taking the state out and back costs about as much as a few dozen draws from the engine
  // itself: worth it from blocks of some hundred reals.
  constexpr size_t kLongBlock = 128;
  if (n < kLongBlock) {
    realsOf(engine, a, b, out, n);
    return;
  }
  TwisterBlocks words(engine);
  realsOfBlocks(words, a, b, out, n);
  words.store(engine);
#else
  // Another standard library may build its reals otherwise: take them from its own
  // distribution.
  std::uniform_real_distribution<double> unit(a, b);
  for (size_t i = 0; i < n; ++i) out[i] = unit(engine);
#endif
}

void drawUniformReals(TwisterBlocks& words, double a, double b, double* out, size_t n) {
#if defined(__GLIBCXX__)
  realsOfBlocks(words, a, b, out, n);
#else
  std::uniform_real_distribution<double> unit(a, b);
  for (size_t i = 0; i < n; ++i) out[i] = unit(words);
#endif
}

}  // namespace tracewise
