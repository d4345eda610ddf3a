// Hue/Saturation's colour bar: the hue spectrum across W columns, scrolled by an offset
// (W / 2 puts red in the middle), and the four handles of the selected range drawn over it
// (the begin ramp's, 5 columns, the two sustain ends', 4, the end ramp's, 5). Dragging a
// handle or a region moves the range's angles, pushing the handles ahead along so that
// none overlap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tintwell/adjusters/HueSaturation.h"

namespace tintwell {

class HueColorBar {
 public:
  explicit HueColorBar(int32_t width) : width_(width), offset_(width / 2) {}

  // The markers p0..p7 of a range's angles at the current offset.
  void place(const HueSatRange& range);
  // The part under column x (0..6: the handles and regions in marker order; -1 none), in
  // the hit order 0, 6, 2, 4, 3, 1, 5; outside every part the nearer ramp handle.
  int32_t hit(int32_t x) const;
  // A press at x: the part it takes; a handle jumps to the mouse at once.
  void press(int32_t x, HueSatRange& range);
  // The mouse at x with a part held: the part moves, pushing handles ahead of it, and the
  // range's angles follow.
  void drag(int32_t x, HueSatRange& range);
  void release() { part_ = -1; }
  // Both spectra and the markers scrolled by dx columns (the angles stay).
  void scroll(int32_t dx);

  // The angles the markers stand for.
  void storeAngles(HueSatRange& range) const;

  int32_t width() const { return width_; }
  int32_t offset() const { return offset_; }
  int32_t part() const { return part_; }
  const std::array<int32_t, 8>& markers() const { return p_; }

 private:
  int32_t wrap(int32_t x) const;
  void moveHandle(int k, int32_t d);
  // Handles ahead of handle `from` in the direction of d pushed so that none overlaps.
  void pushAhead(int from, int32_t d);
  int32_t width_;
  int32_t offset_;
  std::array<int32_t, 8> p_{};
  int32_t part_ = -1;
  int32_t lastX_ = 0;
};

// The Edit popup's names of the six ranges by the centre of each one's sustain ("Reds",
// "Yellows", ..., a second range of a family "Reds 2"). `families` holds the six
// families' formats ("Reds%s", ...: the module's list 12200), the names built in when
// empty; the format takes "" for a family's first range and " N" for the N-th.
std::array<std::string, kHueRanges> hueRangeEntryNames(
    const std::array<HueSatRange, kHueRanges>& ranges, const std::array<std::string, 6>& families);
std::array<std::string, kHueRanges> hueRangeEntryNames(
    const std::array<HueSatRange, kHueRanges>& ranges);
// Items 168 and 169 of a range: "315°/ 345°" and "15° \45°".
std::array<std::string, 2> hueRangeAngleTexts(const HueSatRange& range);

}  // namespace tintwell
