/*
 * Keeps the four draggable markers of a hue range on a circular colour bar and turns their columns
 * back into angles. Place sets the markers from a range; press picks a part, drag moves it, pushes
 * neighbours it runs into and writes the new angles to the range. All columns wrap at the bar's
 * width, and a scroll offset shifts markers and spectrum together. Two free functions make the
 * range names and angle texts that go with the bar.
 */
#include "tintwell/adjusters/HueColorBar.h"

#include <cstdio>

namespace tintwell {

namespace {

// Division rounding down, so that a column left of the offset gives the angle before it.
int32_t floorDiv(int32_t a, int32_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Rounds column * 360 / w to the nearest degree. With w = 180, column 7 gives 14, and column -1
// gives -2, which wraps to 358. One turn is corrected, so column must lie within one width of the
// range.
int32_t angleOf(int32_t column, int32_t w) {
  int32_t a = floorDiv(column * 720 + w, 2 * w);
  if (a < 0) a += 360;
  if (a > 359) a -= 360;
  return a;
}

// The handles' widths: begin ramp, the two sustain ends, end ramp.
constexpr std::array<int32_t, 4> kHandleWidth{5, 4, 4, 5};

}  // namespace

int32_t HueColorBar::wrap(int32_t x) const {
  x %= width_;
  return x < 0 ? x + width_ : x;
}

// Each handle takes two entries of p_, its left edge and the column after its right edge. Begin
// handles end on their angle's column and end handles start on theirs, hence the + 1 in x1 and x2.
// With w = 360 and offset 0, the range 315, 345, 15, 45 gives 311, 316, 342, 346, 15, 19, 45, 50.
void HueColorBar::place(const HueSatRange& r) {
  const int32_t w = width_;
  const int32_t x1 = (r.beginRamp * w + 180) / 360 + 1, x2 = (r.beginSustain * w + 180) / 360 + 1;
  const int32_t x3 = (r.endSustain * w + 180) / 360, x4 = (r.endRamp * w + 180) / 360;
  p_ = {x1 - 5, x1, x2 - 4, x2, x3, x3 + 4, x4, x4 + 5};
  for (int32_t& v : p_) v = wrap(v + offset_);
}

void HueColorBar::storeAngles(HueSatRange& r) const {
  r.beginRamp = static_cast<int16_t>(angleOf(p_[1] - offset_ - 1, width_));
  r.beginSustain = static_cast<int16_t>(angleOf(p_[3] - offset_ - 1, width_));
  r.endSustain = static_cast<int16_t>(angleOf(p_[4] - offset_, width_));
  r.endRamp = static_cast<int16_t>(angleOf(p_[6] - offset_, width_));
}

int32_t HueColorBar::hit(int32_t x) const {
  // Part i runs from p_[i] to p_[i + 1]: even parts are handles, 1 and 5 the ramps, 3 the sustain.
  // Where a > b the part crosses the bar's right edge.
  auto inside = [&](int i) {
    const int32_t a = p_[static_cast<size_t>(i)], b = p_[static_cast<size_t>(i + 1)];
    if (a == b) return false;
    return a < b ? (x >= a && x < b) : (x >= a || x < b);
  };
  for (int i : {0, 6, 2, 4, 3, 1, 5})
    if (inside(i)) return i;
  auto distance = [&](int32_t to) {
    const int32_t d = wrap(x - to);
    return d > width_ / 2 ? width_ - d : d;
  };
  return distance(p_[0]) <= distance(p_[7]) ? 0 : 6;
}

void HueColorBar::moveHandle(int k, int32_t d) {
  p_[static_cast<size_t>(2 * k)] = wrap(p_[static_cast<size_t>(2 * k)] + d);
  p_[static_cast<size_t>(2 * k + 1)] = wrap(p_[static_cast<size_t>(2 * k + 1)] + d);
}

void HueColorBar::pushAhead(int from, int32_t d) {
  if (d == 0) return;
  // The gaps to the handles ahead as they were before `from` moved by d.
  int32_t left = d > 0 ? d : -d;
  int k = from;
  for (int n = 0; n < 3 && left > 0; ++n) {
    const int next = d > 0 ? (k + 1) % 4 : (k + 3) % 4;
    // The handle at k has already moved, so left is added back to get the old gap. If the gap was
    // 3 and the move 5, the next handle is pushed by 2.
    const int32_t gap =
        d > 0 ? wrap(p_[static_cast<size_t>(2 * next)] - p_[static_cast<size_t>(2 * k + 1)] + left)
              : wrap(p_[static_cast<size_t>(2 * k)] + left - p_[static_cast<size_t>(2 * next + 1)]);
    left -= gap;
    if (left <= 0) break;
    moveHandle(next, d > 0 ? left : -left);
    k = next;
  }
}

void HueColorBar::press(int32_t x, HueSatRange& range) {
  part_ = hit(x);
  lastX_ = x;
  // A pressed handle jumps to the pointer at once; a ramp or the sustain waits for movement.
  if (part_ % 2 == 0) drag(x, range);
}

void HueColorBar::drag(int32_t x, HueSatRange& range) {
  if (part_ < 0 || part_ > 6) return;
  x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
  int32_t d = 0;
  if (part_ % 2 == 1) d = x - lastX_;
  else if (part_ == 0 || part_ == 2) d = x - p_[static_cast<size_t>(part_ + 1)] + 1;
  else d = x - p_[static_cast<size_t>(part_)];
  // Takes the shorter way round, so crossing the bar's edge doesn't send the part through a whole
  // turn.
  if (d > width_ / 2) d -= width_;
  if (d < -width_ / 2) d += width_;
  lastX_ = x;
  if (d == 0) return;
  if (part_ == 3) {
    for (int k = 0; k < 4; ++k) moveHandle(k, d);
  } else if (part_ % 2 == 0) {
    const int k = part_ / 2;
    moveHandle(k, d);
    pushAhead(k, d);
  } else {
    // A ramp moves the handles at both of its ends; the leading one pushes.
    const int first = part_ / 2, second = (first + 1) % 4;
    moveHandle(first, d);
    moveHandle(second, d);
    pushAhead(d > 0 ? second : first, d);
  }
  storeAngles(range);
}

void HueColorBar::scroll(int32_t dx) {
  offset_ = wrap(offset_ + dx);
  for (int32_t& v : p_) v = wrap(v + dx);
}

std::array<std::string, kHueRanges> hueRangeEntryNames(
    const std::array<HueSatRange, kHueRanges>& ranges) {
  return hueRangeEntryNames(ranges, {});
}

std::array<std::string, kHueRanges> hueRangeEntryNames(
    const std::array<HueSatRange, kHueRanges>& ranges, const std::array<std::string, 6>& families) {
  static constexpr const char* kFamilies[6] = {"Reds%s",  "Yellows%s", "Greens%s",
                                               "Cyans%s", "Blues%s",   "Magentas%s"};
  std::array<int, 6> seen{};
  std::array<std::string, kHueRanges> out;
  for (size_t k = 0; k < kHueRanges; ++k) {
    const HueSatRange& r = ranges[k];
    // Twice the middle of the sustain: 345 and 15 give 720, so c is 0 and the range is a red.
    // Middles from 330 up become negative and count as red too.
    const int sum = r.beginSustain + r.endSustain + (r.endSustain < r.beginSustain ? 360 : 0);
    const int c = sum >= 660 ? sum / 2 - 360 : sum / 2;
    const int family = c <= 30 ? 0 : 1 + (c - 31) / 60;
    const int f = family > 5 ? 0 : family;
    const int count = ++seen[static_cast<size_t>(f)];
    const std::string& given = families[static_cast<size_t>(f)];
    // Only a format with one "%s" and no other conversion is taken.
    const size_t at = given.find("%s");
    const bool usable = at != std::string::npos && given.find('%', at + 2) == std::string::npos &&
                        given.find('%') == at;
    const std::string format = usable ? given : kFamilies[f];
    const std::string suffix = count > 1 ? " " + std::to_string(count) : "";
    const size_t s = format.find("%s");
    out[k] = format.substr(0, s) + suffix + format.substr(s + 2);
  }
  return out;
}

std::array<std::string, 2> hueRangeAngleTexts(const HueSatRange& r) {
  char a[32], b[32];
  // The degree sign is one byte. A hex digit right after \xB0 would be read as part of the escape.
  std::snprintf(a, sizeof a, "%d\xB0/ %d\xB0", r.beginRamp, r.beginSustain);
  std::snprintf(b, sizeof b, "%d\xB0 \\%d\xB0", r.endSustain, r.endRamp);
  return {a, b};
}

}  // namespace tintwell
