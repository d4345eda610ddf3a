#include "tracewise/gradients/TwisterReals.h"

namespace tracewise {

void drawUniformReals(std::mt19937& engine, double a, double b, double* out, size_t n) {
#if defined(__GLIBCXX__)
  // The standard library's canonical real of two words, then its affine map u * (b - a) + a.
  static_assert(std::mt19937::min() == 0 && std::mt19937::max() == 0xFFFFFFFFu,
                "the Twister gives whole 32-bit words");
  const double span = b - a;
  for (size_t i = 0; i < n; ++i) {
    const auto first = static_cast<uint32_t>(engine());
    const auto second = static_cast<uint32_t>(engine());
    out[i] = unitRealOfWords(first, second) * span + a;
  }
#else
  // Another standard library may build its reals otherwise: take them from its own
  // distribution.
  std::uniform_real_distribution<double> unit(a, b);
  for (size_t i = 0; i < n; ++i) out[i] = unit(engine);
#endif
}

}  // namespace tracewise
