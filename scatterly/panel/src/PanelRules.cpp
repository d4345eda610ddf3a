#include "scatterly/panel/PanelRules.h"

#include <cmath>

#include "scatterly/Scatterly.h"
#include "scatterly/settings/SettingsFile.h"

namespace scatterly::panel {

namespace {

// The full circle of hue; its two ends are the same hue.
constexpr double kFullTurn = 360;

struct Triple {
  double low, centre, high;
};
Triple read(RangeRef r) { return {*r.low, *r.centre, *r.high}; }

// Stores the new triple and says which values differ from the old.
RangeChange store(RangeRef r, const Triple& before, const Triple& after) {
  *r.low = after.low;
  *r.centre = after.centre;
  *r.high = after.high;
  return {after.low != before.low, after.centre != before.centre, after.high != before.high};
}

// A new end; when it passes the other end the two exchange.
void setEnd(Triple& t, RangeField field, double value) {
  if (field == RangeField::kLow) {
    t.low = value;
    if (t.low > t.high) std::swap(t.low, t.high);
  } else {
    t.high = value;
    if (t.high < t.low) std::swap(t.low, t.high);
  }
}

// Ends that meet at 0 or at 360 are the whole circle.
void openFullCircle(Triple& t) {
  if ((t.low == 0 && t.high == 0) || (t.low == kFullTurn && t.high == kFullTurn)) {
    t.low = 0;
    t.high = kFullTurn;
  }
}

// Once round the circle at most: exactly 0 and 360 stay as they are.
double wrapOnce(double hue) {
  if (hue < 0) return hue + kFullTurn;
  if (hue > kFullTurn) return hue - kFullTurn;
  return hue;
}

}  // namespace

RangeChange applyRangeRule(RangeRef range, RangeField field, double value) {
  const Triple before = read(range);
  Triple t = before;
  if (field != RangeField::kCentre) {
    setEnd(t, field, value);
    t.centre = (t.low + t.high) / 2;
    return store(range, before, t);
  }
  t.centre = value;
  const double d1 = value - t.low, d2 = t.high - value;
  if (d1 == d2) return store(range, before, t);
  if (d1 < 0 || d2 < 0) {
    t.low = t.high = value;
  } else if (d2 > d1) {
    t.high = value + d1;
  } else {
    t.low = value - d2;
  }
  return store(range, before, t);
}

RangeChange applyLogRangeRule(RangeRef range, RangeField field, double value,
                              int32_t distribution) {
  constexpr int32_t kGaussian = 1;
  const Triple before = read(range);
  Triple t = before;
  if (field != RangeField::kCentre) {
    setEnd(t, field, value);
    // A Gaussian centred on 100 % stays centred there: the other end mirrors the edited
    // one about 1 on the logarithmic scale.
    if (distribution == kGaussian && t.low <= 1 && 1 <= t.high && t.centre == 1) {
      if (field == RangeField::kLow) t.high = 1 / t.low;
      else t.low = 1 / t.high;
    } else {
      t.centre = std::sqrt(t.low * t.high);
    }
    return store(range, before, t);
  }
  t.centre = value;
  if ((value >= t.low && value >= t.high) || (value <= t.low && value <= t.high)) {
    t.low = t.high = value;
    return store(range, before, t);
  }
  const double lc = std::log10(value);
  const double d1 = lc - std::log10(t.low), d2 = std::log10(t.high) - lc;
  if (d2 > d1) t.high = pow10(lc + d1);
  else t.low = pow10(lc - d2);
  return store(range, before, t);
}

RangeChange applyHueRule(RangeRef range, RangeField field, double value) {
  const Triple before = read(range);
  Triple t = before;
  switch (field) {
    case RangeField::kLow:
      if (value == t.low) return {};
      t.low = value;
      break;
    case RangeField::kHigh:
      if (value == t.high) return {};
      t.high = value;
      break;
    case RangeField::kCentre: {
      if (value == t.centre) return {};
      const double turn = value - t.centre;
      t.low = wrapOnce(t.low + turn);
      t.high = wrapOnce(t.high + turn);
      t.centre = value;
      openFullCircle(t);
      return store(range, before, t);
    }
  }
  openFullCircle(t);
  t.centre = hueRangeCentre(t.low, t.high);
  return store(range, before, t);
}

bool addListValue(std::vector<double>& list, double value, bool allowDuplicates) {
  // A list longer than a settings file holds would not read back.
  if (list.size() >= static_cast<size_t>(kListValuesMax)) return false;
  if (!allowDuplicates && std::find(list.begin(), list.end(), value) != list.end()) return false;
  list.insert(std::upper_bound(list.begin(), list.end(), value), value);
  return true;
}

bool dropAdjacentDuplicates(std::vector<double>& list) {
  return dropAdjacentDuplicates(list, [](double a, double b) { return a == b; });
}

int32_t setKeepingOneOn(std::span<int32_t* const> group, size_t edited, bool on) {
  *group[edited] = on ? 1 : 0;
  if (std::any_of(group.begin(), group.end(), [](const int32_t* s) { return *s != 0; })) return -1;
  const size_t next = (edited + 1) % group.size();
  *group[next] = 1;
  return int32_t(next);
}

bool setAllOrFirst(std::span<int32_t* const> group, std::span<const bool> boxes) {
  const bool any = std::find(boxes.begin(), boxes.end(), true) != boxes.end();
  for (size_t i = 0; i < group.size(); ++i) *group[i] = any ? (boxes[i] ? 1 : 0) : (i == 0);
  return !any;
}

double storedX(const PointFrame& f, double typed) {
  const double x = typed / f.scale;
  return f.artboardRulers ? x + f.left + f.originH : x;
}

double storedY(const PointFrame& f, double typed) {
  double y = typed / f.scale;
  if (f.flippedY) y = -y;
  return f.artboardRulers ? y + f.top - f.originV : y;
}

namespace {
double shown(double v, double scale) { return (std::fabs(v) < kShownZero ? 0 : v) * scale; }
}  // namespace

double shownX(const PointFrame& f, double stored) {
  return shown(f.artboardRulers ? stored - f.left - f.originH : stored, f.scale);
}

double shownY(const PointFrame& f, double stored) {
  double y = f.artboardRulers ? stored - f.top + f.originV : stored;
  if (f.flippedY) y = -y;
  return shown(y, f.scale);
}

}  // namespace scatterly::panel
