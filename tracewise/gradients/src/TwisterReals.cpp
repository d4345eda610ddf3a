#include "tracewise/gradients/TwisterReals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <type_traits>

#include "tracewise/gradients/Dither.h"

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

namespace {

#if defined(__GNUC__)
#define QX_TWISTER_INLINE inline __attribute__((always_inline))
#else
#define QX_TWISTER_INLINE inline
#endif

constexpr size_t kStateWords = 624;

QX_TWISTER_INLINE uint32_t temper(uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  return y ^ (y >> 18);
}

// The recurrence in three runs, so that each loop reads only words it has not yet written or
// has already written in this pass, and the compiler can take eight at a time.
QX_TWISTER_INLINE void refillWords(uint32_t* x) {
  constexpr size_t kShift = 397;
  constexpr uint32_t kTwist = 0x9908B0DFu;
  for (size_t k = 0; k < kStateWords - kShift; ++k) {
    const uint32_t y = (x[k] & 0x80000000u) | (x[k + 1] & 0x7FFFFFFFu);
    x[k] = x[k + kShift] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
  }
  for (size_t k = kStateWords - kShift; k < kStateWords - 1; ++k) {
    const uint32_t y = (x[k] & 0x80000000u) | (x[k + 1] & 0x7FFFFFFFu);
    x[k] = x[k + kShift - kStateWords] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
  }
  const uint32_t y = (x[kStateWords - 1] & 0x80000000u) | (x[0] & 0x7FFFFFFFu);
  x[kStateWords - 1] = x[kShift - 1] ^ (y >> 1) ^ ((0u - (y & 1u)) & kTwist);
}

// The reals of the words x[0], x[1], ... taken two at a time, tempered on the way.
QX_TWISTER_INLINE void realsOfState(const uint32_t* x, double a, double span, double* out,
                                    size_t run) {
  if (span == 1.0 && a == 0.0) {
    // Reals of 0..1 (the dither's): u x 1 + 0 is u itself, bit for bit (u is never -0).
    for (size_t i = 0; i < run; ++i)
      out[i] = unitRealOfWords(temper(x[2 * i]), temper(x[2 * i + 1]));
    return;
  }
  for (size_t i = 0; i < run; ++i)
    out[i] = unitRealOfWords(temper(x[2 * i]), temper(x[2 * i + 1])) * span + a;
}

void refillNarrow(uint32_t* x) { refillWords(x); }
void realsNarrow(const uint32_t* x, double a, double span, double* out, size_t run) {
  realsOfState(x, a, span, out, run);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define QX_TWISTER_WIDE 1
// The same operations in 256-bit lanes where the processor has them (whole-number operations
// and the double sums, products and quotient of the narrow form: the same bits).
__attribute__((target("avx2"))) void refillWide(uint32_t* x) { refillWords(x); }
__attribute__((target("avx2"))) void realsWide(const uint32_t* x, double a, double span,
                                               double* out, size_t run) {
  realsOfState(x, a, span, out, run);
}
// And in 512-bit lanes, which also turn unsigned words into doubles directly.
__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw"))) void refillWidest(uint32_t* x) {
  refillWords(x);
}
__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw"))) void realsWidest(
    const uint32_t* x, double a, double span, double* out, size_t run) {
  realsOfState(x, a, span, out, run);
}
bool wideLanes() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && laneLimit() != LaneLimit::k128Bits;
}
bool widestLanes() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw");
  return has && laneLimit() == LaneLimit::kWidest;
}
#endif

void refillState(uint32_t* x) {
#if defined(QX_TWISTER_WIDE)
  if (widestLanes()) return refillWidest(x);
  if (wideLanes()) return refillWide(x);
#endif
  refillNarrow(x);
}

void realsOfStateRun(const uint32_t* x, double a, double span, double* out, size_t run) {
#if defined(QX_TWISTER_WIDE)
  if (widestLanes()) return realsWidest(x, a, span, out, run);
  if (wideLanes()) return realsWide(x, a, span, out, run);
#endif
  realsNarrow(x, a, span, out, run);
}

}  // namespace

void TwisterBlocks::refill() {
  refillState(state_);
  next_ = 0;
}

void TwisterBlocks::reals(double a, double b, double* out, size_t n) {
  const double span = b - a;
  if (direct_ != nullptr) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t first = (*this)();
      const uint32_t second = (*this)();
      out[i] = unitRealOfWords(first, second) * span + a;
    }
    return;
  }
  while (n > 0) {
    if (next_ >= kWords) refill();
    const size_t pairs = (kWords - next_) / 2;
    if (pairs == 0) {
      // One word is left before the refill: this real takes it and the refill's first.
      const uint32_t first = (*this)();
      const uint32_t second = (*this)();
      *out++ = unitRealOfWords(first, second) * span + a;
      --n;
      continue;
    }
    const size_t run = (std::min)(n, pairs);
    realsOfStateRun(state_ + next_, a, span, out, run);
    next_ += 2 * run;
    out += run;
    n -= run;
  }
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
  words.reals(a, b, out, n);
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
  if (words.direct()) {
    realsOf(words, a, b, out, n);
    return;
  }
  words.reals(a, b, out, n);
#else
  std::uniform_real_distribution<double> unit(a, b);
  for (size_t i = 0; i < n; ++i) out[i] = unit(words);
#endif
}

}  // namespace tracewise
