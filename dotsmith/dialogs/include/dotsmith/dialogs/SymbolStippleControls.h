// The Symbol Stipple dialog's controls without a dialog: the logarithmic density slider,
// the history of the seeds tried, the 3 x 3 point selector and the symbol popup's entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dotsmith {

// The slider runs from 0 to 100 in three logarithmic pieces meeting at (10, density 10)
// and (75, density 100): position 0 is density 0.1, position 100 is 10000.
double sliderPositionToDensity(double position);
double densityToSliderPosition(double density);
// A density the slider chose, rounded to one decimal below 1 and to a whole number above.
double roundSliderDensity(double density);

// A fresh seed from the generator's next value: its magnitude as a signed 32-bit number,
// kept inside the seed field's 0 to 2147483647.
int32_t seedFromRandom(uint32_t value);

// The seeds tried while the dialog is open, with the current position.
class SeedHistory {
 public:
  SeedHistory(std::vector<uint32_t>& seeds, size_t& position) : seeds_(seeds), at_(position) {}
  // Opening: the history holds only the instance's seed.
  void start(uint32_t seed);
  // A new seed goes after the current one; the seeds after it are dropped.
  void push(uint32_t seed);
  // Steps back or forward and answers the seed there (the current one at an end).
  uint32_t back();
  uint32_t forward();
  bool canGoBack() const { return at_ > 0; }
  bool canGoForward() const { return at_ + 1 < seeds_.size(); }
  uint32_t current() const { return seeds_.empty() ? 0 : seeds_[at_]; }

 private:
  std::vector<uint32_t>& seeds_;
  size_t& at_;
};

// The cell of the 3 x 3 point selector under a press at (x, y) in an item of the given
// size: 0 top-left to 8 bottom-right.
int32_t depthSortPointCell(int32_t x, int32_t y, int32_t width, int32_t height);
// The picture of the selector showing `orientation` (0 to 8).
inline constexpr int32_t kDepthSortPointPicture = 2020;

// The popup lists only base symbols; their text is the name's first 63 units. False for a
// variant name.
inline constexpr size_t kSymbolPopupTextUnits = 63;
bool symbolPopupText(std::u16string_view name, std::u16string& text);

}  // namespace dotsmith
