#include "dotsmith/dialogs/SymbolStippleControls.h"

#include <cmath>
#include <limits>

#include "dotsmith/params/VariantNames.h"

namespace dotsmith {

double sliderPositionToDensity(double position) {
  if (position <= 10) return std::pow(10.0, position / 5 - 1);
  if (position <= 75) return std::pow(10.0, (position - 10) / 65 + 1);
  return std::pow(10.0, (position - 75) / 12.5 + 2);
}

double densityToSliderPosition(double density) {
  const double l = std::log10(density);
  if (density <= 10) return (l + 1) * 5;
  if (density <= 100) return (l - 1) * 65 + 10;
  return (l - 2) * 12.5 + 75;
}

double roundSliderDensity(double density) {
  if (density < 1) return std::floor(density * 10 + 0.5) / 10;
  return std::floor(density + 0.5);
}

int32_t seedFromRandom(uint32_t value) {
  const auto s = static_cast<int32_t>(value);
  // The most negative value has no positive twin in 32 bits.
  if (s == (std::numeric_limits<int32_t>::min)()) return (std::numeric_limits<int32_t>::max)();
  return s < 0 ? -s : s;
}

void SeedHistory::start(uint32_t seed) {
  seeds_.clear();
  seeds_.push_back(seed);
  at_ = 0;
}

void SeedHistory::push(uint32_t seed) {
  if (seeds_.empty()) {
    start(seed);
    return;
  }
  seeds_.resize(at_ + 1);
  seeds_.push_back(seed);
  at_ = seeds_.size() - 1;
}

uint32_t SeedHistory::back() {
  if (canGoBack()) --at_;
  return current();
}

uint32_t SeedHistory::forward() {
  if (canGoForward()) ++at_;
  return current();
}

int32_t depthSortPointCell(int32_t x, int32_t y, int32_t width, int32_t height) {
  const auto cell = [](int32_t v, int32_t extent) {
    const int32_t third = extent / 3;
    int32_t c = third > 0 ? v / third : 0;
    return c < 0 ? 0 : (c > 2 ? 2 : c);
  };
  return 3 * cell(y, height) + cell(x, width);
}

bool symbolPopupText(std::u16string_view name, std::u16string& text) {
  size_t suffix = 0;
  if (findVariantMarker(name, suffix)) return false;
  text.assign(name.substr(0, kSymbolPopupTextUnits));
  return true;
}

}  // namespace dotsmith
