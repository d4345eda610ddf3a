/*
 * Keeps a gradient as a list of stops on a 0..1000 ramp, reads and writes it as text, samples it
 * and edits its selected stops. Sampling takes t from 0 to 1; placeOn decides which stop or
 * interval applies, and RampSampler::find makes the same decision from prebuilt tables, so the two
 * have to change together. Many methods count on stops being in ramp order, which sortStops
 * restores and layoutStopRows needs; the text reader runs both in that order. The selection
 * methods share the flags stored in the stops.
 */
#include "tracewise/gradients/GradientModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin_base/QXFile.h"
#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

namespace {

// The largest int16_t, the type in which stop counts and indices go to the host.
constexpr int32_t kMaxStops = 32767;
// Limits of a midpoint in thousandths of its interval. They keep it away from 0 and 1000, where
// the logarithms in easeMidpoint break down.
constexpr double kMinMidPoint = 130, kMaxMidPoint = 870;

// A number that is not finite ("nan", "inf") counts as one that does not parse: it would
// break the order of the stops.
bool readNumber(QXFile& s, double& value) {
  int32_t i = 0;
  double r = 0;
  if (!s.readNumberLine(i, r) || !std::isfinite(r)) return false;
  value = r;
  return true;
}

// Takes the integer form of the line and leaves value untouched when the line does not parse.
bool readInteger(QXFile& s, int32_t& value) {
  int32_t i = 0;
  double r = 0;
  if (!s.readNumberLine(i, r)) return false;
  value = i;
  return true;
}

}  // namespace

void writeColorText(QXFile& stream, const ColorRecord& colour) {
  pluginbase::writeColorSetting(stream, colour);
}

bool readColorText(QXFile& stream, ColorRecord& colour) {
  const bool ok = pluginbase::readColorSetting(stream, colour);
  // A colour that is not custom gets black's label whatever the text said, even when reading
  // failed.
  if (!colour.hasCustomColor()) {
    ColorRecord black;
    black.resetToBlack();
    std::copy(std::begin(black.label), std::end(black.label), std::begin(colour.label));
  }
  return ok;
}

void GradientStop::reset() {
  *this = GradientStop();
  color.resetToBlack();
}

// Compares within small tolerances, so rounding in the text form does not make two stops differ.
// Display colour, selection flags and row offset play no part.
bool GradientStop::equals(const GradientStop& other) const {
  return std::abs(rampPoint - other.rampPoint) <= 1e-9 &&
         std::abs(midPoint - other.midPoint) <= 1e-9 && std::abs(opacity - other.opacity) <= 1e-6 &&
         colorsEqual(color, other.color);
}

void GradientStop::writeText(QXFile& s) const {
  s.writeKey("rampPoint");
  s.writeRealLine(rampPoint);
  s.writeKey("midPoint");
  s.writeRealLine(midPoint);
  s.writeKey("color");
  writeColorText(s, color);
  static constexpr const char* kChannels[] = {"displayColorR", "displayColorG", "displayColorB"};
  for (int i = 0; i < 3; ++i) {
    s.writeKey(kChannels[i]);
    s.writeIntLine(displayColor[i]);
  }
  // Opacity has to stay the last key written, because readText ends the stop when it meets it.
  s.writeKey("opacity");
  s.writeRealLine(opacity);
}

// Starts from a reset stop, so a line that is missing or does not parse leaves its default. Such a
// line does not stop the reading; it makes the result false, and the rest of the stop is still
// taken. Keys before opacity may come in any order.
bool GradientStop::readText(QXFile& s) {
  reset();
  bool whole = true;
  char key[QXFile::kLineCapacity];
  while (s.readKey(key)) {
    double v = 0;
    int32_t n = 0;
    if (std::strcmp(key, "rampPoint") == 0) {
      if (readNumber(s, v)) rampPoint = std::clamp(v, 0.0, 1000.0);
      else whole = false;
    } else if (std::strcmp(key, "midPoint") == 0) {
      if (readNumber(s, v)) midPoint = std::clamp(v, kMinMidPoint, kMaxMidPoint);
      else whole = false;
    } else if (std::strcmp(key, "color") == 0) {
      if (!readColorText(s, color)) whole = false;
    } else if (std::strcmp(key, "displayColorR") == 0) {
      // Keeps the low 16 bits instead of clamping: 65536 becomes 0 and -1 becomes 65535. The other
      // channels do the same.
      if (readInteger(s, n)) displayColor[0] = static_cast<uint16_t>(n & 0xFFFF);
      else whole = false;
    } else if (std::strcmp(key, "displayColorG") == 0) {
      if (readInteger(s, n)) displayColor[1] = static_cast<uint16_t>(n & 0xFFFF);
      else whole = false;
    } else if (std::strcmp(key, "displayColorB") == 0) {
      if (readInteger(s, n)) displayColor[2] = static_cast<uint16_t>(n & 0xFFFF);
      else whole = false;
    } else if (std::strcmp(key, "opacity") == 0) {
      // The stop's last line, read or not: the next stop is never taken into this one.
      if (readNumber(s, v)) opacity = std::clamp(v, 0.0, 1.0);
      else whole = false;
      return whole;
    } else {
      whole = false;  // no line the writer writes
    }
  }
  return false;  // the text ended before the stop's last line
}

// Bends the fraction u so that u = m gives 0.5, while 0 and 1 stay fixed; m must lie strictly
// between 0 and 1. For m = 0.75 the exponent is log 0.5 / log 0.75, about 2.41, and 0.75 to that
// power is 0.5. Below 0.5 the same curve is used mirrored, so 0.25 has the same exponent.
double easeMidpoint(double u, double m) {
  if (m > 0.5) return std::pow(u, std::log(0.5) / std::log(m));
  if (m < 0.5) return 1 - std::pow(1 - u, std::log(0.5) / std::log(1 - m));
  return u;
}

namespace {

// Where x (0..1000) falls: the stop whose value it takes (`at`), or the interval from
// `left` to `left` + 1 with its eased fraction.
struct RampPlace {
  // At most one of the two is set; both stay at -1 when there are no stops.
  int at = -1, left = -1;
  double f = 0;
};

// With `sorted` the interval is found by halving; the answer is the scan's, whose first
// stop at or past x is the lower bound of x in stops sorted by ramp point.
RampPlace placeOn(const std::vector<GradientStop>& stops, double t, bool sorted = false) {
  RampPlace r;
  const int n = static_cast<int>(stops.size());
  if (n == 0) return r;
  const double x = 1000 * t;
  // Positions up to the first stop take that stop. At the very start, where several stops may
  // share 0, the last of them wins, since the ramp goes on from there.
  if (x <= stops[0].rampPoint) {
    r.at = 0;
    if (x <= 0 && stops[0].rampPoint == 0 && sorted) {
      // The last of the stops at 0.
      const auto it =
          std::upper_bound(stops.begin(), stops.end(), 0.0,
                           [](double v, const GradientStop& s) { return v < s.rampPoint; });
      r.at = static_cast<int>(it - stops.begin()) - 1;
      return r;
    }
    if (x <= 0 && stops[0].rampPoint == 0)
      for (int i = n - 1; i >= 0; --i)
        if (stops[static_cast<size_t>(i)].rampPoint == 0) {
          r.at = i;
          break;
        }
    return r;
  }
  // The mirror case: past the last stop its value holds, but at 1000 the first of the stops
  // sharing that point wins, as it ends the ramp before it.
  if (x >= stops[static_cast<size_t>(n - 1)].rampPoint) {
    r.at = n - 1;
    if (x >= 1000 && sorted) {
      // The first of the stops at 1000.
      const auto it =
          std::lower_bound(stops.begin(), stops.end(), 1000.0,
                           [](const GradientStop& s, double v) { return s.rampPoint < v; });
      if (it != stops.end() && it->rampPoint == 1000) r.at = static_cast<int>(it - stops.begin());
      return r;
    }
    if (x >= 1000)
      for (int i = 0; i < n; ++i)
        if (stops[static_cast<size_t>(i)].rampPoint == 1000) {
          r.at = i;
          break;
        }
    return r;
  }
  int first = 1;
  if (sorted)
    first = static_cast<int>(
        std::lower_bound(stops.begin() + 1, stops.end(), x,
                         [](const GradientStop& s, double v) { return s.rampPoint < v; }) -
        stops.begin());
  for (int i = first; i < n; ++i) {
    const GradientStop& right = stops[static_cast<size_t>(i)];
    if (x > right.rampPoint) continue;
    // An exact hit takes the first stop at that point, without any easing.
    if (x == right.rampPoint) {
      r.at = i;
      return r;
    }
    // The stops passed over all lie before x, even in an unsorted list, so left < x < right holds
    // and the divisor below is positive. With stops at 200 and 600, x = 300 gives the fraction
    // 0.25 before easing.
    const GradientStop& left = stops[static_cast<size_t>(i - 1)];
    r.left = i - 1;
    r.f = easeMidpoint((x - left.rampPoint) / (right.rampPoint - left.rampPoint),
                       left.midPoint / 1000);
    return r;
  }
  return r;
}


double opacityOn(const std::vector<GradientStop>& stops, double t, bool sorted) {
  // No stops means fully opaque. For a single stop, x cannot be both above and below the same
  // point, so the lookup goes on and yields that stop's opacity.
  if (stops.size() < 2) {
    const double x = 1000 * t;
    if (stops.empty() || (x > stops[0].rampPoint && x < stops.back().rampPoint)) return 1.0;
  }
  const RampPlace r = placeOn(stops, t, sorted);
  if (r.at >= 0) return stops[static_cast<size_t>(r.at)].opacity;
  if (r.left < 0) return 1.0;
  const double a = stops[static_cast<size_t>(r.left)].opacity,
               b = stops[static_cast<size_t>(r.left + 1)].opacity;
  return std::clamp(a + r.f * (b - a), 0.0, 1.0);
}

void displayColorOn(const std::vector<GradientStop>& stops, double t, bool sorted,
                    uint16_t rgb[3]) {
  const RampPlace r = placeOn(stops, t, sorted);
  for (int c = 0; c < 3; ++c) {
    if (r.at >= 0) {
      rgb[c] = stops[static_cast<size_t>(r.at)].displayColor[c];
    } else if (r.left >= 0) {
      const double a = stops[static_cast<size_t>(r.left)].displayColor[c],
                   b = stops[static_cast<size_t>(r.left + 1)].displayColor[c];
      // The cast drops the fraction: halfway between 0 and 65535 gives 32767. The batch version
      // must truncate the same way to agree.
      rgb[c] = static_cast<uint16_t>(a + r.f * (b - a));
    } else {
      // Without stops the colour is black.
      rgb[c] = 0;
    }
  }
}

}  // namespace

double GradientModel::opacityAt(double t) const { return opacityOn(stops, t, false); }

void GradientModel::displayColorAt(double t, uint16_t rgb[3]) const {
  displayColorOn(stops, t, false, rgb);
}

// Builds the tables only for two or more stops in ramp order. Otherwise points_ stays empty, which
// the batch methods read as the sign to look up each position through placeOn.
RampSampler::RampSampler(const GradientModel& model)
    : stops_(model.stops),
      sorted_(std::is_sorted(
          model.stops.begin(), model.stops.end(),
          [](const GradientStop& a, const GradientStop& b) { return a.rampPoint < b.rampPoint; })) {
  const size_t n = stops_.size();
  if (!sorted_ || n < 2) return;
  points_.resize(n);
  for (size_t i = 0; i < n; ++i) points_[i] = stops_[i].rampPoint;
  intervals_.resize(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    Interval& v = intervals_[i];
    v.from = points_[i];
    // Zero for stops that share a point. find does not divide by it, because it picks an interval
    // only when x lies strictly between its ends.
    v.span = points_[i + 1] - points_[i];
    // The curve of easeMidpoint for this midpoint, its exponent taken once.
    const double m = stops_[i].midPoint / 1000;
    // A midpoint of exactly 0.5 sets neither field; find takes curve 0 as the straight fraction.
    if (m > 0.5) {
      v.curve = 1;
      v.exponent = std::log(0.5) / std::log(m);
    } else if (m < 0.5) {
      v.curve = 2;
      v.exponent = std::log(0.5) / std::log(1 - m);
    }
  }
  // For points 0, 0, 400, 1000 the upper bound of 0 is index 2, so this is 1. When the first point
  // is above 0 it is -1, and find does not use it.
  lastAtZero_ = static_cast<int32_t>(std::upper_bound(points_.begin(), points_.end(), 0.0) -
                                     points_.begin()) -
                1;
  // The first stop at exactly 1000, or the last stop when there is none: points 0, 400, 1000, 1000
  // give 2.
  const auto end = std::lower_bound(points_.begin(), points_.end(), 1000.0);
  firstAtEnd_ = end != points_.end() && *end == 1000 ? static_cast<int32_t>(end - points_.begin())
                                                     : static_cast<int32_t>(n - 1);
}

double RampSampler::opacityAt(double t) const { return opacityOn(stops_, t, sorted_); }

void RampSampler::displayColorAt(double t, uint16_t rgb[3]) const {
  displayColorOn(stops_, t, sorted_, rgb);
}

// Where placeOn puts the position, in the same operations.
RampSampler::Found RampSampler::find(double t, size_t& k) const {
  const double x = 1000 * t;
  if (x <= points_.front()) return {x <= 0 && points_.front() == 0 ? lastAtZero_ : 0, -1, 0.0};
  if (x >= points_.back())
    return {x >= 1000 ? firstAtEnd_ : static_cast<int32_t>(points_.size()) - 1, -1, 0.0};
  // The first stop past the first one at or past x, as the halving finds it: the interval
  // of the position before, or the next one (rising rows), before a search.
  if (!(points_[k] < x && x <= points_[k + 1])) {
    // Rising positions usually step into the next interval, so that one is tried before the binary
    // search; the size test keeps k + 2 inside the table.
    if (k + 2 < points_.size() && points_[k + 1] < x && x <= points_[k + 2]) ++k;
    else
      k = static_cast<size_t>(std::lower_bound(points_.begin() + 1, points_.end(), x) -
                              points_.begin()) -
          1;
  }
  if (x == points_[k + 1]) return {static_cast<int32_t>(k + 1), -1, 0.0};
  const Interval& v = intervals_[k];
  const double u = (x - v.from) / v.span;
  const double f = v.curve == 0   ? u
                   : v.curve == 1 ? std::pow(u, v.exponent)
                                  : 1 - std::pow(1 - u, v.exponent);
  return {-1, static_cast<int32_t>(k), f};
}

// Fills three values for each of the n positions, so rgb must hold 3 * n. The positions may come
// in any order; rising ones are merely faster, since k then moves little.
void RampSampler::displayColorsAt(const double* t, size_t n, uint16_t* rgb) const {
  if (points_.empty()) {
    for (size_t i = 0; i < n; ++i) displayColorOn(stops_, t[i], sorted_, &rgb[3 * i]);
    return;
  }
  size_t k = 0;
  for (size_t i = 0; i < n;) {
    const Found p = find(t[i], k);
    uint16_t* out = &rgb[3 * i];
    if (p.at >= 0) {
      const uint16_t* c = stops_[static_cast<size_t>(p.at)].displayColor;
      out[0] = c[0], out[1] = c[1], out[2] = c[2];
      ++i;
      continue;
    }
    const uint16_t* a = stops_[static_cast<size_t>(p.left)].displayColor;
    const uint16_t* b = stops_[static_cast<size_t>(p.left) + 1].displayColor;
    // No stop answered, so find has left k equal to p.left and this is the interval of both
    // colours.
    const Interval& v = intervals_[k];
    // The positions after it strictly inside the same interval, when it has no midpoint
    // curve, take the same steps in a loop without branches (the compiler's lanes).
    size_t end = i + 1;
    if (v.curve == 0) {
      // Both bounds are strict because a position exactly on a stop takes that stop's own colour
      // and must go back through find.
      const double from = points_[k], to = points_[k + 1];
      while (end < n && from < 1000 * t[end] && 1000 * t[end] < to) ++end;
    }
    const double a0 = a[0], a1 = a[1], a2 = a[2];
    // The differences are taken in double so that a falling channel goes negative instead of
    // wrapping, and the sums below match those of displayColorOn.
    const double d0 = b[0] - a0, d1 = b[1] - a1, d2 = b[2] - a2;
    out[0] = static_cast<uint16_t>(a0 + p.f * d0);
    out[1] = static_cast<uint16_t>(a1 + p.f * d1);
    out[2] = static_cast<uint16_t>(a2 + p.f * d2);
    for (size_t j = i + 1; j < end; ++j) {
      const double u = (1000 * t[j] - v.from) / v.span;
      uint16_t* o = &rgb[3 * j];
      o[0] = static_cast<uint16_t>(a0 + u * d0);
      o[1] = static_cast<uint16_t>(a1 + u * d1);
      o[2] = static_cast<uint16_t>(a2 + u * d2);
    }
    // Jumps past the whole run; without one, end is i + 1 and the loop moves on by a single
    // position.
    i = end;
  }
}

void RampSampler::opacitiesAt(const double* t, size_t n, double* opacity) const {
  if (points_.empty()) {
    for (size_t i = 0; i < n; ++i) opacity[i] = opacityOn(stops_, t[i], sorted_);
    return;
  }
  size_t k = 0;
  for (size_t i = 0; i < n; ++i) {
    const Found p = find(t[i], k);
    if (p.at >= 0) {
      opacity[i] = stops_[static_cast<size_t>(p.at)].opacity;
      continue;
    }
    const double a = stops_[static_cast<size_t>(p.left)].opacity,
                 b = stops_[static_cast<size_t>(p.left) + 1].opacity;
    // The clamp, as in opacityOn, keeps the result in range if a stop's own opacity lies outside
    // 0..1.
    opacity[i] = std::clamp(a + p.f * (b - a), 0.0, 1.0);
  }
}

void RampSampler::alphaBytesAt(const double* t, size_t n, uint8_t* alpha) const {
  // When every stop is opaque no lookup is needed. An empty list passes this test too, which
  // agrees with opacityOn giving 1.0 for it.
  if (std::none_of(stops_.begin(), stops_.end(),
                   [](const GradientStop& s) { return s.opacity != 1.0; })) {
    std::fill(alpha, alpha + n, uint8_t{255});
    return;
  }
  double opacity[128];
  // Works in blocks through a fixed stack buffer: n = 300 runs as 128, 128 and 44. Each block
  // starts its interval search afresh, which changes the cost but not the values.
  for (size_t from = 0; from < n; from += 128) {
    const size_t count = (std::min)(size_t{128}, n - from);
    opacitiesAt(t + from, count, opacity);
    // Rounds to the nearest byte: opacity 0.5 is 127.5, plus 0.5 is 128.
    for (size_t i = 0; i < count; ++i)
      alpha[from + i] = static_cast<uint8_t>(std::floor(opacity[i] * 255 + 0.5));
  }
}

bool GradientModel::hasTransparentStop() const {
  for (const GradientStop& s : stops)
    if (s.opacity != 1.0) return true;
  return false;
}

// A midpoint belongs to the interval to the right of its stop, so it cannot simply travel with the
// stop. Stops at 0, 300, 1000 with midpoints 200, 700, 500 become 0, 700, 1000 with midpoints 300,
// 800, 500; the last one starts no interval and is carried over from the old last stop.
void GradientModel::reverse() {
  const size_t n = stops.size();
  if (n == 0) return;
  std::vector<double> mids(n);
  // Copied first because std::reverse moves the midpoints along with their stops.
  for (size_t i = 0; i < n; ++i) mids[i] = stops[i].midPoint;
  for (GradientStop& s : stops) s.rampPoint = 1000 - s.rampPoint;
  std::reverse(stops.begin(), stops.end());
  // New stop j was stop n-1-j; the interval it now starts was the one ending there.
  for (size_t j = 0; j + 1 < n; ++j) stops[j].midPoint = 1000 - mids[n - 2 - j];
  stops[n - 1].midPoint = mids[n - 1];
  sortStops();
}

void GradientModel::removeMarkedStops() {
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [](const GradientStop& s) { return s.deleteMark; }),
              stops.end());
}

// The sort must be stable: among stops at one point, their order decides which colour the ramp
// takes there and which row each gets.
void GradientModel::sortStops() {
  std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& a, const GradientStop& b) {
    return a.rampPoint < b.rampPoint;
  });
}

// Gives stops that share a position different row offsets, the last of each group at 0 and earlier
// ones higher. Two stops get 11 and 0; four get a step of 28 / 4 = 7, so 21, 14, 7 and 0. Only
// neighbours in the list are grouped, so the stops have to be sorted first.
void GradientModel::layoutStopRows() {
  for (GradientStop& s : stops) s.rowOffset = 0;
  size_t begin = 0;
  while (begin < stops.size()) {
    size_t end = begin + 1;
    while (end < stops.size() && stops[end].rampPoint - stops[begin].rampPoint < 1e-6) ++end;
    const size_t k = end - begin;
    if (k >= 2) {
      const double step = (std::min)(11.0, 28.0 / static_cast<double>(k));
      double offset = 0;
      for (size_t i = end; i-- > begin;) {
        // Only the stored value is truncated while the sum keeps its fraction: three stops step by
        // 9.33 and get 18, 9 and 0.
        stops[i].rowOffset = static_cast<int32_t>(offset);
        offset += step;
      }
    }
    begin = end;
  }
}

// Stops are compared pairwise in list order; the host handle is left out, so a model can equal one
// read from another gradient.
bool GradientModel::equals(const GradientModel& other) const {
  if (stops.size() != other.stops.size() || type != other.type) return false;
  for (size_t i = 0; i < stops.size(); ++i)
    if (!stops[i].equals(other.stops[i])) return false;
  return true;
}

// Gives 0 when no stop has the value, the same answer as a match on the first stop.
size_t GradientModel::indexOfOrderIndex(uint64_t value) const {
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i].orderIndex == value) return i;
  return 0;
}

void GradientModel::selectedStopIndices(std::vector<size_t>& list) const {
  list.clear();
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i].selected) list.push_back(i);
}

void GradientModel::selectedMidPointIndices(std::vector<size_t>& list) const {
  list.clear();
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i].midPointSelected) list.push_back(i);
}

// With saved set, counts the remembered flags instead of the current ones.
size_t GradientModel::countSelectedStops(bool saved) const {
  return static_cast<size_t>(std::count_if(stops.begin(), stops.end(), [saved](const auto& s) {
    return saved ? s.wasSelected : s.selected;
  }));
}

size_t GradientModel::countSelectedMidPoints(bool saved) const {
  return static_cast<size_t>(std::count_if(stops.begin(), stops.end(), [saved](const auto& s) {
    return saved ? s.midPointWasSelected : s.midPointSelected;
  }));
}

void GradientModel::selectAllStops() {
  for (GradientStop& s : stops) s.selected = true;
}

// Reports whether a stop had been selected, so a caller can tell if the call changed anything.
bool GradientModel::clearStopSelection() {
  bool any = false;
  for (GradientStop& s : stops) {
    any = any || s.selected;
    s.selected = false;
  }
  return any;
}

void GradientModel::clearMidPointSelection() {
  for (GradientStop& s : stops) s.midPointSelected = false;
}

int GradientModel::firstMarkedStop() const {
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i].marked) return static_cast<int>(i);
  return -1;
}

// before is overwritten up to index and after is set once, so both end on the nearest selected
// stop. With 1, 4 and 7 selected, index 4 gives 1 and 7; -1 means none on that side, and the stop
// at index itself is ignored.
void GradientModel::selectedNeighbours(size_t index, int& before, int& after) const {
  before = after = -1;
  for (size_t i = 0; i < stops.size(); ++i) {
    if (!stops[i].selected) continue;
    if (i < index) before = static_cast<int>(i);
    if (i > index && after < 0) after = static_cast<int>(i);
  }
}

// Fewer than two selected stops count as sharing. A custom colour is a kind of its own here,
// whatever kind its record holds.
bool GradientModel::selectedStopsShareColorKind() const {
  if (countSelectedStops(false) < 2) return true;
  int32_t kind = -1;
  for (const GradientStop& s : stops) {
    if (!s.selected) continue;
    const int32_t k = s.color.hasCustomColor() ? colorkind::kCustom : s.color.kind;
    if (kind >= 0 && k != kind) return false;
    kind = k;
  }
  return true;
}

bool GradientModel::selectedStopsShareRampPoint() const {
  if (countSelectedStops(false) < 2) return true;
  const GradientStop* first = nullptr;
  for (const GradientStop& s : stops) {
    if (!s.selected) continue;
    if (first != nullptr && s.rampPoint != first->rampPoint) return false;
    if (first == nullptr) first = &s;
  }
  return true;
}

// Adjacent means consecutive in the list, whatever the distance on the ramp. Unlike the two checks
// above, fewer than two selected stops give false.
bool GradientModel::selectedStopsAreAdjacent() const {
  std::vector<size_t> list;
  selectedStopIndices(list);
  if (list.size() < 2) return false;
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i] != list[i - 1] + 1) return false;
  return true;
}

// The value is clamped before the comparison, so setting 1.5 on stops already at 1 reports no
// change.
bool GradientModel::setSelectedOpacity(double value) {
  if (countSelectedStops(false) == 0) return false;
  const double v = std::clamp(value, 0.0, 1.0);
  bool changed = false;
  for (GradientStop& s : stops) {
    if (!s.selected) continue;
    changed = changed || s.opacity != v;
    s.opacity = v;
  }
  return changed;
}

// Selected stops take precedence; midpoints move only when no stop is selected. The stops are
// neither sorted nor given new rows here, so the list may be out of ramp order afterwards.
bool GradientModel::setSelectedPosition(double value) {
  if (stops.empty()) return false;
  bool changed = false;
  if (countSelectedStops(false) > 0) {
    const double v = std::clamp(value, 0.0, 1000.0);
    for (GradientStop& s : stops) {
      if (!s.selected) continue;
      changed = changed || s.rampPoint != v;
      s.rampPoint = v;
    }
  } else if (countSelectedMidPoints(false) > 0) {
    const double v = std::clamp(value, kMinMidPoint, kMaxMidPoint);
    for (GradientStop& s : stops) {
      if (!s.midPointSelected) continue;
      changed = changed || s.midPoint != v;
      s.midPoint = v;
    }
  }
  return changed;
}

void GradientModel::writeText(QXFile& s) const {
  s.writeKey("type");
  s.writeIntLine(type);
  s.writeKey("stopcount");
  s.writeIntLine(static_cast<int32_t>(stops.size()));
  for (const GradientStop& stop : stops) {
    s.writeSection("stop");
    stop.writeText(s);
  }
}

int GradientModel::readText(QXFile& s, std::string& pendingKey) {
  bool whole = true;
  return readText(s, pendingKey, whole);
}

// Returns 0 when the model ends with two or more stops and -1 otherwise, with the stops then
// cleared. whole is the stricter answer: it is false when a line was unknown or unreadable even
// though usable stops came out. New stops are appended to those the model already holds.
int GradientModel::readText(QXFile& s, std::string& pendingKey, bool& whole) {
  pendingKey.clear();
  whole = false;
  bool headWhole = true;
  char key[QXFile::kLineCapacity];
  while (s.readKey(key)) {
    if (std::strcmp(key, "type") == 0) {
      int32_t t = 0;
      if (readInteger(s, t)) {
        // Takes the low 16 bits as signed and limits them to 0 or 1: 7 gives 1, while 40000 turns
        // negative and gives 0.
        const int16_t low = static_cast<int16_t>(t & 0xFFFF);
        type = low < 0 ? 0 : (low > 1 ? 1 : low);
      } else {
        headWhole = false;
      }
      continue;
    }
    if (std::strcmp(key, "stopcount") != 0) {
      headWhole = false;
      continue;
    }
    int32_t count = 0;
    if (!readInteger(s, count)) break;
    // Two stops are tried even when the count says fewer, since a gradient needs two.
    const int32_t n = count < 2 ? 2 : count;
    // Whole when each stop read whole and the count is no more than a gradient may have;
    // stops past that limit are read and left out, so that what follows the block is read
    // in its place.
    bool stopsWhole = count <= kMaxStops;
    int32_t read = 0;
    for (int32_t i = 0; i < n; ++i) {
      if (!s.readKey(key)) break;
      if (std::strcmp(key, "stop") != 0) {
        // The key has already been taken from the stream, so it is handed to the caller, who would
        // otherwise lose the line that starts the next item.
        pendingKey = key;
        break;
      }
      // A stop that read only in part is still kept, with defaults in its gaps; only whole records
      // the loss.
      GradientStop stop;
      if (!stop.readText(s)) stopsWhole = false;
      if (i < kMaxStops) stops.push_back(stop);
      ++read;
    }
    whole = headWhole && stopsWhole && read >= 2;
    break;
  }
  if (stops.size() >= 2) {
    // Sorting comes first because the row layout groups neighbouring stops.
    sortStops();
    layoutStopRows();
    return 0;
  }
  stops.clear();
  return -1;
}

}  // namespace tracewise
