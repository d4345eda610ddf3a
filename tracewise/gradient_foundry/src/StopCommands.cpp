/*
 * Carries out the commands on a gradient's stops, from moving, deleting and recolouring to
 * selecting, and works out the state of the panel's controls. Commands that edit the gradient
 * answer with an undo text, empty when there is no step to name; the selecting ones answer with a
 * bool. Ramp points and midpoints run from 0 to 1000, opacity from 0 to 1. Several commands take
 * the first and last selected index as the left and right ends, so the stops must stay sorted by
 * ramp point. Where order or number changes, the row layout and the FoundrySelection must follow
 * the model.
 */
#include "tracewise/gradient_foundry/StopCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "tracewise/gradients/ColorAdjust.h"
#include "tracewise/gradients/ColorOps.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace tracewise {

namespace {

constexpr double kMinMid = 130, kMaxMid = 870;

std::vector<size_t> selectedOf(const GradientModel& g) {
  std::vector<size_t> list;
  g.selectedStopIndices(list);
  return list;
}

// Expects ascending indices. An empty list and a single index both count as contiguous, so callers
// that need at least two test the size themselves.
bool contiguous(const std::vector<size_t>& list) {
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i] != list[i - 1] + 1) return false;
  return true;
}

// Selects every stop for a command when none is selected; answers whether it did, so that
// the command clears that selection when it is done.
bool selectAllWhenNone(GradientModel& g) {
  if (g.countSelectedStops(false) != 0) return false;
  g.selectAllStops();
  return true;
}

// Stops at the same ramp point keep their relative order, which matters because two stops at one
// point form a hard edge whose sides would otherwise swap.
void sortStable(GradientModel& g) {
  std::stable_sort(
      g.stops.begin(), g.stops.end(),
      [](const GradientStop& a, const GradientStop& b) { return a.rampPoint < b.rampPoint; });
}

// The start value moves along with the current one, so no stale starting position is left behind
// after a command; setMidPoint does the same.
void setRampPoint(GradientStop& s, double v) {
  s.rampPoint = v;
  s.startRampPoint = v;
}
void setMidPoint(GradientStop& s, double v) {
  s.midPoint = v;
  s.startMidPoint = v;
}

// A stop's colour as the colour commands move it: the record, its drawing colour and the
// opacity.
struct StopColour {
  ColorRecord color;
  uint16_t display[3];
  double opacity;
};
StopColour colourOf(const GradientStop& s) {
  return {s.color, {s.displayColor[0], s.displayColor[1], s.displayColor[2]}, s.opacity};
}
void giveColour(GradientStop& s, const StopColour& c) {
  s.color = c.color;
  std::copy(c.display, c.display + 3, s.displayColor);
  s.opacity = c.opacity;
}

std::string percentText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string s = text;
  trimTrailingZeros(s, '.');
  return s;
}

void selectStop(GradientStop& s, bool on) {
  s.selected = on;
  s.wasSelected = on;
}

}  // namespace

std::string undoTextFor(const std::string& text, bool globalEditing) {
  if (!globalEditing) return text;
  // Only the first occurrence is extended: "Change Gradient Stop Position" becomes "Change Global
  // Gradient Stop Position". A text without the word is returned as it is.
  const size_t at = text.find("Gradient");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + "Global " + text.substr(at);
}

std::string setSelectionLocation(GradientModel& g, FoundrySelection& sel, double percent) {
  // Percent times ten gives the ramp scale, so 25 becomes 250. The old selection is remembered
  // before the sort, because the sort can change the indices that refreshStops then collects anew.
  if (!g.setSelectedPosition(percent * 10)) return {};
  sel.remembered = sel.selectedStops;
  sortStable(g);
  g.layoutStopRows();
  sel.refreshStops(g);
  return "Change Gradient Stop Position";
}

std::string setSelectionOpacity(GradientModel& g, double percent) {
  // Rounded to whole percent before scaling: 33.4 is stored as 0.33, and anything outside 0 to 100
  // ends at the nearer limit.
  const double o = std::clamp(std::round(percent) / 100, 0.0, 1.0);
  return g.setSelectedOpacity(o) ? "Change Gradient Stop Opacity" : std::string();
}

std::string deleteSelectedStops(GradientModel& g, FoundrySelection& sel) {
  const std::vector<size_t> list = selectedOf(g);
  // A gradient has to keep two stops, so the command does nothing when fewer would remain.
  if (list.empty() || g.stops.size() - list.size() < 2) return {};
  sel.remembered = sel.selectedStops;
  // When one unbroken run is deleted, the stop in front of it becomes selected: deleting 2 and 3
  // selects 1. That index stays valid after the erase because only later stops have gone. A run
  // starting at 0 has no stop in front, and a broken selection leaves nothing selected.
  const bool keepBefore = (list.size() == 1 || contiguous(list)) && list.front() > 0;
  const size_t before = keepBefore ? list.front() - 1 : 0;
  g.stops.erase(std::remove_if(g.stops.begin(), g.stops.end(),
                               [](const GradientStop& s) { return s.selected; }),
                g.stops.end());
  if (keepBefore) selectStop(g.stops[before], true);
  g.layoutStopRows();
  sel.refreshStops(g);
  return "Delete Gradient Stop(s)";
}

// Applies the amounts to the colours as loaded and not to the current ones, so repeated calls do
// not add up: hue 10 followed by hue 20 ends at 20. With alt the loaded gradient is restored and
// the amounts are cleared, without an undo text.
std::string adjustStopColors(GradientModel& g, const GradientModel& loaded, AdjustAmounts& amounts,
                             bool alt, bool shift, int32_t documentColorModel, bool useHsluv) {
  if (alt) {
    g = loaded;
    amounts = AdjustAmounts();
    return {};
  }
  if (amounts.hue == 0 && amounts.saturation == 0 && amounts.lightness == 0) return {};
  // The selection as the user made it, on the colours as they were loaded.
  std::vector<bool> marks;
  // Assigning `loaded` also overwrites the selection, so the marks are taken first and put back by
  // index, as far as both stop lists reach.
  for (const GradientStop& s : g.stops) marks.push_back(s.selected);
  g = loaded;
  for (size_t i = 0; i < g.stops.size() && i < marks.size(); ++i) g.stops[i].selected = marks[i];
  const bool temporary = selectAllWhenNone(g);
  const size_t count = g.countSelectedStops(false);
  for (GradientStop& s : g.stops) {
    // Spot colours are passed over, but they still count towards the singular or plural of the
    // undo text.
    if (!s.selected || s.color.isSpot()) continue;
    adjustColorHsl(s.color, amounts.hue, amounts.saturation, amounts.lightness, documentColorModel,
                   useHsluv);
    toDisplayRGB16(s.color, s.displayColor);
  }
  if (temporary) g.clearStopSelection();
  if (shift) amounts = AdjustAmounts();
  return count == 1 ? "Adjust Gradient Stop Color" : "Adjust Gradient Stop Colors";
}

bool selectAllStops(GradientModel& g, bool alt) {
  g.clearMidPointSelection();
  bool changed = false;
  for (size_t i = 0; i < g.stops.size(); ++i) {
    // With alt every other stop is selected, starting with the first: 0, 2, 4. The old state is
    // compared before it is overwritten, so the answer tells whether anything changed.
    const bool on = !alt || i % 2 == 0;
    changed = changed || g.stops[i].selected != on;
    g.stops[i].selected = on;
  }
  return changed;
}

bool selectInverseStops(GradientModel& g) {
  g.clearMidPointSelection();
  for (GradientStop& s : g.stops) s.selected = !s.selected;
  return !g.stops.empty();
}

namespace {

// Moves the whole selection by `step` places, wrapping at the end. With four stops and 3 selected,
// step 1 selects 0 and step 3 selects 2, so stepping back is a step of n - 1. With shift the old
// selection stays and the new one is added.
bool stepSelection(GradientModel& g, bool shift, size_t step) {
  g.clearMidPointSelection();
  const size_t n = g.stops.size();
  const std::vector<size_t> list = selectedOf(g);
  if (n == 0 || list.size() == n) return false;
  // The new marks are gathered apart from the stops; setting them in place would let a freshly
  // selected stop be moved again.
  std::vector<bool> next(n, false);
  for (size_t i : list) next[(i + step) % n] = true;
  bool changed = false;
  for (size_t i = 0; i < n; ++i) {
    const bool on = next[i] || (shift && g.stops[i].selected);
    changed = changed || on != g.stops[i].selected;
    selectStop(g.stops[i], on);
  }
  return changed;
}

template <class Same>
bool selectMatching(GradientModel& g, Same same) {
  g.clearMidPointSelection();
  // The list is fixed before the loop, so stops selected on the way do not become patterns for
  // further matches. With a tolerant comparison the selection could otherwise creep from one near
  // colour to the next.
  const std::vector<size_t> list = selectedOf(g);
  bool changed = false;
  for (GradientStop& s : g.stops) {
    if (s.selected) continue;
    for (size_t i : list)
      if (same(s, g.stops[i])) {
        selectStop(s, true);
        changed = true;
        break;
      }
  }
  return changed;
}

}  // namespace

// ---- Colours by hash ----
//
// A stop's colour equals a selected one (`colorsEqual`) only when their kinds and their
// components' buckets agree: custom colours by reference and tint, grey and four-colour
// components within a tolerance, three-colour ones by their eight-bit values, patterns and
// gradients by reference. Components compared within the tolerance fall into buckets twice
// its width, so an equal component lies in the same bucket or in the next one toward its
// own value; a look-up visits those, and `colorsEqual` decides among what it finds.

namespace {

// The neighbour search rests on a bucket being twice the tolerance wide. If the comparison in
// colorsEqual allowed more than this tolerance, equal colours could be missed.
constexpr double kColourTolerance = 0.00005, kBucket = 2 * kColourTolerance;

// Equality covers all four slots, so those a colour does not use must stay 0; the key functions
// reset the key before filling it.
struct ColourKey {
  int32_t kind = 0;
  uint64_t reference = 0;
  std::array<int64_t, 4> q{};
  bool operator==(const ColourKey&) const = default;
};
struct ColourKeyHash {
  // Different keys may share a hash value. That only costs time, since the map still compares the
  // keys themselves.
  size_t operator()(const ColourKey& k) const {
    uint64_t h = static_cast<uint64_t>(k.kind) * 0x9E3779B97F4A7C15ull ^ k.reference;
    for (int64_t v : k.q) h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// The buckets of a value that a value within the tolerance may fall into (one or two; three
// where rounding leaves the value near the middle); none for a value that equals nothing.
int bucketsOf(double v, int64_t out[3]) {
  const double u = v / kBucket;
  // Infinite, NaN and huge values have no bucket: casting them to an integer could be undefined,
  // and the limit keeps the floor and its neighbours well inside 64 bits.
  if (!std::isfinite(u) || std::abs(u) > 1e15) return 0;
  const double q = std::floor(u);
  int n = 0;
  // A value's own bucket has to come first, because ownBucket takes entry 0. For 0.50002 u is
  // 5000.2, which gives 5000 and then 4999; 5001 is 0.8 away and left out. The 0.51 instead of 0.5
  // leaves room for rounding at the middle.
  out[n++] = static_cast<int64_t>(q);
  if (u - q < 0.51) out[n++] = static_cast<int64_t>(q) - 1;
  if (q + 1 - u < 0.51) out[n++] = static_cast<int64_t>(q) + 1;
  return n;
}
bool ownBucket(double v, int64_t& q) {
  int64_t b[3];
  if (bucketsOf(v, b) == 0) return false;
  q = b[0];
  return true;
}

// Rounds to the nearest eight-bit step, so 0.5 gives 127.5 and then 128. Components that round to
// the same step give the same key and need no neighbour search.
int64_t low8(const ColorRecord& c, int i) {
  return static_cast<int64_t>(std::llround(c.component(i) * 255)) & 0xFF;
}

// The key of a colour's process side (kind and components) and of its custom side
// (reference and tint); false when no colour can equal it that way.
bool processKey(const ColorRecord& c, ColourKey& k) {
  // The key is reused between calls, so it is cleared first; a reference or component left from
  // the previous colour would spoil the look-up.
  k = ColourKey{};
  k.kind = c.kind;
  switch (c.kind) {
    case colorkind::kGray: return ownBucket(c.component(0), k.q[0]);
    case colorkind::kFour:
      for (int i = 0; i < 4; ++i)
        if (!ownBucket(c.component(i), k.q[static_cast<size_t>(i)])) return false;
      return true;
    case colorkind::kThree:
      for (int i = 0; i < 3; ++i) k.q[static_cast<size_t>(i)] = low8(c, i);
      return true;
    case colorkind::kNone: return true;
    case colorkind::kPattern:
    case colorkind::kGradient: k.reference = c.reference(); return true;
    default: return false;
  }
}
bool customKey(const ColorRecord& c, ColourKey& k) {
  k = ColourKey{};
  k.kind = -1;
  k.reference = c.customColor;
  return ownBucket(c.tint, k.q[0]);
}

// The selected colours by both keys (every colour by its process side, since a colour
// without a custom colour compares only kinds and components; custom ones also by theirs).
class ColourIndex {
 public:
  // Each selected colour is stored under its own bucket alone; the widening to neighbours is left
  // to matches. The index keeps a reference to the gradient and stop numbers, so while it is in
  // use the gradient must stay alive and its stops must not be reordered or recoloured. Changing
  // selection flags is harmless.
  ColourIndex(const GradientModel& g, const std::vector<size_t>& selected) : g_(g) {
    ColourKey k;
    for (size_t i : selected) {
      const ColorRecord& c = g.stops[i].color;
      if (processKey(c, k)) process_[k].push_back(i);
      if (c.hasCustomColor() && customKey(c, k)) custom_[k].push_back(i);
    }
  }

  bool matches(const ColorRecord& a) const {
    ColourKey k;
    // A custom colour is looked up by reference and tint alone and never falls through to the
    // process side.
    if (a.hasCustomColor()) {
      if (!customKey(a, k)) return false;
      int64_t b[3];
      const int n = bucketsOf(a.tint, b);
      for (int j = 0; j < n; ++j) {
        k.q[0] = b[j];
        if (found(custom_, k, a)) return true;
      }
      return false;
    }
    if (!processKey(a, k)) return false;
    if (a.kind != colorkind::kGray && a.kind != colorkind::kFour) return found(process_, k, a);
    const int count = a.kind == colorkind::kGray ? 1 : 4;
    int64_t b[4][3];
    // Unused dimensions run exactly once, so one nest of loops serves grey and four components.
    // For grey only b[0] is filled, which is why the other rows are read under the count test.
    // Four components with two buckets each take at most 16 look-ups, with three each 81.
    int n[4] = {1, 1, 1, 1};
    for (int i = 0; i < count; ++i) n[i] = bucketsOf(a.component(i), b[i]);
    for (int i0 = 0; i0 < n[0]; ++i0)
      for (int i1 = 0; i1 < n[1]; ++i1)
        for (int i2 = 0; i2 < n[2]; ++i2)
          for (int i3 = 0; i3 < n[3]; ++i3) {
            k.q[0] = b[0][i0];
            if (count == 4) {
              k.q[1] = b[1][i1];
              k.q[2] = b[2][i2];
              k.q[3] = b[3][i3];
            }
            if (found(process_, k, a)) return true;
          }
    return false;
  }

 private:
  using Map = std::unordered_map<ColourKey, std::vector<size_t>, ColourKeyHash>;
  bool found(const Map& map, const ColourKey& k, const ColorRecord& a) const {
    const auto it = map.find(k);
    if (it == map.end()) return false;
    // Sharing a bucket does not make two colours equal: 0.50001 and 0.50009 share one but lie
    // further apart than the tolerance. The exact comparison therefore has the last word.
    for (size_t i : it->second)
      if (colorsEqual(a, g_.stops[i].color)) return true;
    return false;
  }
  const GradientModel& g_;
  Map process_, custom_;
};

}  // namespace

bool selectPreviousStops(GradientModel& g, bool shift) {
  // The test for no stops keeps the unsigned subtraction from wrapping round to a huge step.
  return stepSelection(g, shift, g.stops.empty() ? 0 : g.stops.size() - 1);
}
bool selectNextStops(GradientModel& g, bool shift) { return stepSelection(g, shift, 1); }

bool selectSameColorStops(GradientModel& g) {
  g.clearMidPointSelection();
  const ColourIndex index(g, selectedOf(g));
  bool changed = false;
  for (GradientStop& s : g.stops)
    if (!s.selected && index.matches(s.color)) {
      selectStop(s, true);
      changed = true;
    }
  return changed;
}

// Compares unselected stops with the selected ones directly, stopping at the first match, so its
// cost grows with the product of the two counts, where the index above visits a few buckets for
// each stop.
bool selectSameColorStopsPairwise(GradientModel& g) {
  return selectMatching(g, [](const GradientStop& a, const GradientStop& b) {
    return colorsEqual(a.color, b.color);
  });
}

bool selectSameOpacityStops(GradientModel& g) {
  g.clearMidPointSelection();
  // Exact equality: 0 and -0 meet in one entry, a NaN meets nothing, as with ==.
  std::unordered_set<double> opacities;
  for (size_t i : selectedOf(g)) opacities.insert(g.stops[i].opacity);
  bool changed = false;
  for (GradientStop& s : g.stops)
    if (!s.selected && opacities.count(s.opacity) != 0) {
      selectStop(s, true);
      changed = true;
    }
  return changed;
}

// Spaces the selected stops between the first and last of them, which stay in place. `v` bends the
// spacing: the stop at the fraction v / 100 of the sequence lands in the middle of the span. With
// five stops and v 75, the fourth has u 0.75 and reaches the halfway point. `v` must lie strictly
// between 0 and 100, as log(1) = 0 would be the divisor at either end.
std::string distributeStops(GradientModel& g, double v, bool keepMidpoints) {
  const bool temporary = g.stops.size() > 2 && selectAllWhenNone(g);
  const std::vector<size_t> list = selectedOf(g);
  if (list.size() < 3) {
    if (temporary) g.clearStopSelection();
    return {};
  }
  const size_t n = list.size() - 1;
  const double first = g.stops[list[0]].rampPoint;
  const double span = g.stops[list[n]].rampPoint - first;
  for (size_t k = 1; k < n; ++k) {
    const double u = static_cast<double>(k) / static_cast<double>(n);
    double p;
    if (v == 50) p = first + static_cast<double>(k) * span / static_cast<double>(n);
    else if (v > 50) p = first + span * std::pow(u, std::log(0.5) / std::log(v / 100));
    else p = first + span * (1 - std::pow(1 - u, std::log(0.5) / std::log(1 - v / 100)));
    setRampPoint(g.stops[list[k]], p);
  }
  // A midpoint belongs to the gap after its stop, so the last selected stop keeps its own: the gap
  // behind it is not part of the distribution.
  if (!keepMidpoints)
    for (size_t k = 0; k < n; ++k) setMidPoint(g.stops[list[k]], 500);
  // The selection may have gaps, so a moved stop can pass an unselected one and the order has to
  // be restored.
  sortStable(g);
  if (temporary) g.clearStopSelection();
  return "Distribute Gradient Stops";
}

std::string reverseStops(GradientModel& g, FoundrySelection& sel) {
  const bool temporary = selectAllWhenNone(g);
  const std::vector<size_t> list = selectedOf(g);
  if (list.size() < 2 || !contiguous(list)) {
    if (temporary) g.clearStopSelection();
    return {};
  }
  const size_t m = list.size();
  const bool whole = m == g.stops.size();
  std::vector<double> mids;
  for (size_t i : list) mids.push_back(g.stops[i].midPoint);
  std::vector<double> prepared(m);
  // Once the order is reversed, a gap's midpoint belongs to the stop that used to end the gap, and
  // is measured from the other side. Midpoints 300, 600, 500 become 400, 700, 500; the last one
  // stays because it describes the gap behind the run.
  for (size_t k = 0; k + 1 < m; ++k) prepared[k] = 1000 - mids[m - 2 - k];
  prepared[m - 1] = mids[m - 1];
  // The whole gradient is turned about 0 to 1000, so a first stop at 100 ends at 900. A part is
  // turned within its own ends: 200, 300, 600 becomes 200, 500, 600.
  const double lo = whole ? 0 : g.stops[list.front()].rampPoint;
  const double hi = whole ? 1000 : g.stops[list.back()].rampPoint;
  std::reverse(g.stops.begin() + static_cast<std::ptrdiff_t>(list.front()),
               g.stops.begin() + static_cast<std::ptrdiff_t>(list.back()) + 1);
  for (size_t k = 0; k < m; ++k) {
    GradientStop& s = g.stops[list[k]];
    setRampPoint(s, lo + hi - s.rampPoint);
    setMidPoint(s, prepared[k]);
  }
  sortStable(g);
  if (temporary) g.clearStopSelection();
  if (!whole) return "Modify Gradient";
  std::reverse(sel.selectedMidpoints.begin(), sel.selectedMidpoints.end());
  // Midpoint j lies between stops j and j + 1, so with four stops 0 becomes 2. Reversing the list
  // beforehand keeps an ascending list ascending after this renumbering.
  if (g.stops.size() > 2)
    for (size_t& j : sel.selectedMidpoints) j = g.stops.size() - j - 2;
  return "Reverse Gradient";
}

std::string snapStopsToGrid(GradientModel& g, double increment) {
  if (g.stops.empty() || !(increment > 0)) return {};
  const bool temporary = selectAllWhenNone(g);
  bool changed = false;
  for (GradientStop& s : g.stops) {
    if (!s.selected) continue;
    // A grid that does not divide 1000 can round beyond the end: with an increment of 400, 1000
    // rounds to 1200 and is brought back to 1000.
    const double v = std::clamp(std::round(s.rampPoint / increment) * increment, 0.0, 1000.0);
    changed = changed || v != s.rampPoint;
    setRampPoint(s, v);
  }
  if (changed) sortStable(g);
  if (temporary) g.clearStopSelection();
  return changed ? "Snap Gradient Stop Positions" : std::string();
}

// Keeps the selected run and stretches it over the full ramp: stops at 200, 300 and 600 become 0,
// 250 and 1000. With nothing selected all stops are kept and stretched, provided the ends are not
// already at 0 and 1000. At least two stops remain on either path, so m - 1 below is never zero.
std::string cropToSelectedStops(GradientModel& g, FoundrySelection& sel) {
  std::vector<size_t> list = selectedOf(g);
  if (!list.empty() && (list.size() < 2 || !contiguous(list))) return {};
  if (list.empty()) {
    const bool spread =
        g.stops.size() >= 2 && (g.stops.front().rampPoint != 0 || g.stops.back().rampPoint != 1000);
    if (!spread) return {};
  }
  sel.remembered = sel.selectedStops;
  selectAllWhenNone(g);
  list = selectedOf(g);
  const size_t m = list.size();
  const double lo = g.stops[list.front()].rampPoint, hi = g.stops[list.back()].rampPoint;
  const double span = hi - lo;
  // The selected stops moved to the front in order, the others dropped in one pass.
  size_t j = 0;
  for (size_t i = 0; i < g.stops.size(); ++i) {
    if (!g.stops[i].selected) continue;
    // The write index never passes the read index, so no stop is overwritten before it has been
    // read.
    if (j != i) g.stops[j] = g.stops[i];
    GradientStop& s = g.stops[j];
    // Stops that all share one point have no span to scale by and are spread evenly instead, three
    // of them at 0, 500 and 1000. The last point is set to 1000 outright so that rounding cannot
    // leave it just short.
    if (span == 0) setRampPoint(s, static_cast<double>(j) * 1000 / static_cast<double>(m - 1));
    else if (s.rampPoint == hi) setRampPoint(s, 1000);
    else setRampPoint(s, (s.rampPoint - lo) * 1000 / span);
    ++j;
  }
  g.stops.resize(j);
  g.clearStopSelection();
  g.layoutStopRows();
  sel.selectedStops.clear();
  return "Crop Gradient At Selected Stops";
}

std::string cropToSelectedStopsByErasing(GradientModel& g, FoundrySelection& sel) {
  std::vector<size_t> list = selectedOf(g);
  if (!list.empty() && (list.size() < 2 || !contiguous(list))) return {};
  if (list.empty()) {
    const bool spread =
        g.stops.size() >= 2 && (g.stops.front().rampPoint != 0 || g.stops.back().rampPoint != 1000);
    if (!spread) return {};
  }
  sel.remembered = sel.selectedStops;
  selectAllWhenNone(g);
  list = selectedOf(g);
  const size_t m = list.size();
  const double lo = g.stops[list.front()].rampPoint, hi = g.stops[list.back()].rampPoint;
  const double span = hi - lo;
  size_t j = m;
  // Walks from the back so that an erase does not shift the stops still to be visited, while j
  // counts down to number the kept ones as a forward pass would. Each erase moves the stops behind
  // it, which makes this slower than one compacting pass on long gradients.
  for (size_t i = g.stops.size(); i-- > 0;) {
    GradientStop& s = g.stops[i];
    if (!s.selected) {
      g.stops.erase(g.stops.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    --j;
    if (span == 0) setRampPoint(s, static_cast<double>(j) * 1000 / static_cast<double>(m - 1));
    else if (s.rampPoint == hi) setRampPoint(s, 1000);
    else setRampPoint(s, (s.rampPoint - lo) * 1000 / span);
  }
  g.clearStopSelection();
  g.layoutStopRows();
  sel.selectedStops.clear();
  return "Crop Gradient At Selected Stops";
}

// Squeezes the gradient into the left half and adds its reflection on the right: 0, 400, 1000
// becomes 0, 200, 500, 800, 1000. A stop at 1000 becomes the single centre and any stops after it
// are dropped. Without one, the last stop is doubled as well: 0, 800 becomes 0, 400, 600, 1000.
std::string mirrorStops(GradientModel& g, FoundrySelection& sel, MirrorRefusal& refusal) {
  refusal = MirrorRefusal::None;
  if (g.stops.size() < 2) return {};
  if (g.stops.size() > 16383) {
    refusal = MirrorRefusal::TooManyStops;
    return {};
  }
  int c = -1;
  for (size_t i = 0; i < g.stops.size(); ++i)
    if (g.stops[i].rampPoint == 1000) {
      c = static_cast<int>(i);
      break;
    }
  // Every stop at the end: the mirror would keep one stop, which no gradient can hold.
  if (c == 0) {
    refusal = MirrorRefusal::AllAtEnd;
    return {};
  }
  sel.remembered = sel.selectedStops;
  if (c >= 0) g.stops.resize(static_cast<size_t>(c) + 1);
  for (GradientStop& s : g.stops) setRampPoint(s, s.rampPoint / 2);
  const int top = c >= 0 ? c - 1 : static_cast<int>(g.stops.size()) - 1;
  for (int j = top; j >= 0; --j) {
    // Copied by value because push_back may reallocate the stops and leave a reference dangling.
    GradientStop copy = g.stops[static_cast<size_t>(j)];
    setRampPoint(copy, 1000 - copy.rampPoint);
    // The copy of stop j is followed by the copy of j - 1, so its gap mirrors the one that starts
    // at j - 1. A midpoint of 300 there becomes 700 here.
    if (j > 0) setMidPoint(copy, 1000 - g.stops[static_cast<size_t>(j) - 1].midPoint);
    g.stops.push_back(copy);
  }
  if (c > 0) {
    GradientStop& centre = g.stops[static_cast<size_t>(c)];
    // Set only after the copying; the centre now starts the mirrored gap and needs the turned
    // midpoint of the stop before it.
    setMidPoint(centre, 1000 - g.stops[static_cast<size_t>(c) - 1].midPoint);
  }
  g.clearMidPointSelection();
  g.clearStopSelection();
  g.layoutStopRows();
  sel.selectedStops.clear();
  sel.selectedMidpoints.clear();
  return "Mirror Gradient";
}

std::string moveSelectedStops(GradientModel& g, FoundrySelection& sel, bool right,
                              double shiftValue, bool shift) {
  const std::vector<size_t> list = selectedOf(g);
  if (!(shiftValue > 0) || list.empty()) return {};
  double d = shiftValue * (shift ? 10 : 1);
  if (right) {
    const double last = g.stops[list.back()].rampPoint;
    if (last >= 1000) return {};
    // The distance is cut to what the outermost stop has left, so the selection keeps its spacing:
    // with the last stop at 950, a shift of 100 moves all by 50.
    d = std::min(d, 1000 - last);
  } else {
    const double first = g.stops[list.front()].rampPoint;
    if (first <= 0) return {};
    d = -std::min(d, first);
  }
  // Moved stops may pass unselected ones, hence the sort afterwards. The clamp catches rounding at
  // the ends.
  for (size_t i : list) setRampPoint(g.stops[i], std::clamp(g.stops[i].rampPoint + d, 0.0, 1000.0));
  sortStable(g);
  g.layoutStopRows();
  sel.refreshStops(g);
  return right ? "Shift Gradient Stops Right" : "Shift Gradient Stops Left";
}

std::string rotateStopColors(GradientModel& g, bool left) {
  const bool temporary = selectAllWhenNone(g);
  const std::vector<size_t> list = selectedOf(g);
  std::string text;
  if (list.size() >= 2) {
    std::vector<StopColour> colours;
    for (size_t i : list) colours.push_back(colourOf(g.stops[i]));
    const size_t m = list.size();
    for (size_t k = 0; k < m; ++k)
      giveColour(g.stops[list[k]], colours[left ? (k + 1) % m : (k + m - 1) % m]);
    text = left ? "Rotate Gradient Stop Colors Left" : "Rotate Gradient Stop Colors Right";
  }
  if (temporary) g.clearStopSelection();
  return text;
}

std::string randomizeStopColors(GradientModel& g, std::mt19937& random) {
  const bool temporary = selectAllWhenNone(g);
  const std::vector<size_t> list = selectedOf(g);
  std::string text;
  if (list.size() >= 2) {
    std::vector<StopColour> colours;
    for (size_t i : list) colours.push_back(colourOf(g.stops[i]));
    for (size_t k = 1; k < colours.size(); ++k) {
      // A Fisher-Yates shuffle: the range includes k itself, so an entry may stay put, which is
      // needed for every order to be equally likely. The order can therefore come out unchanged,
      // and the undo text is returned even then.
      std::uniform_int_distribution<size_t> pick(0, k);
      std::swap(colours[k], colours[pick(random)]);
    }
    for (size_t k = 0; k < list.size(); ++k) giveColour(g.stops[list[k]], colours[k]);
    text = "Randomize Gradient Stop Color Order";
  }
  if (temporary) g.clearStopSelection();
  return text;
}

FoundryControlStates updatePanelControlStates(const GradientModel& g,
                                              const FoundryControlStates& previous) {
  // Starts from the previous states, so items and limits not set below keep what they had. With no
  // stops the function returns early, before anything reads the first or last stop.
  FoundryControlStates st = previous;
  auto on = [&](int item, bool value) { st.enabled[static_cast<size_t>(item)] = value; };
  if (g.stops.empty()) {
    for (int item = 11; item <= 15; ++item) on(item, false);
    for (int item = 20; item <= 48; ++item)
      if (item != 26 && item != 33 && item != 35) on(item, false);
    return st;
  }
  const std::vector<size_t> list = selectedOf(g);
  std::vector<size_t> mids;
  g.selectedMidPointIndices(mids);
  const size_t s = list.size(), m = mids.size();
  for (int item : {20, 21, 31}) on(item, true);
  for (int item = 39; item <= 48; ++item) on(item, true);
  on(11, s != 0 || m != 0);
  on(12, s != 0 || m != 0);
  st.locationMenu = m != 0 ? 705 : 704;
  on(13, s != 0);
  on(14, s != 0);
  st.locationText.clear();
  st.opacityText.clear();
  if (s != 0) {
    const double p = g.stops[list[0]].rampPoint, o = g.stops[list[0]].opacity;
    // A text is shown only when all selected stops agree exactly; otherwise it stays empty. Ramp
    // points are divided by ten and opacity is multiplied by 100 to give percent.
    bool sameP = true, sameO = true;
    for (size_t i : list) {
      sameP = sameP && g.stops[i].rampPoint == p;
      sameO = sameO && g.stops[i].opacity == o;
    }
    if (sameP) st.locationText = percentText(p / 10);
    if (sameO) st.opacityText = percentText(o * 100);
    st.locationMin = 0;
    st.locationMax = 100;
  } else if (m != 0) {
    const double p = g.stops[mids[0]].midPoint;
    bool same = true;
    for (size_t i : mids) same = same && g.stops[i].midPoint == p;
    if (same) st.locationText = percentText(p / 10);
    st.locationMin = 13;
    st.locationMax = 87;
  }
  const bool adjacent = s >= 2 && contiguous(list);
  // The same condition as in deleteSelectedStops: something is selected and at least two stops
  // would remain.
  on(15, s != 0 && g.stops.size() - s >= 2);
  for (int item = 22; item <= 25; ++item) on(item, s != 0);
  on(29, true);
  on(28, s == 0 || contiguous(list));
  on(27, s == 0 ? g.stops.size() > 2 : (s >= 3 && adjacent));
  on(30, s == 0 ? (g.stops.front().rampPoint != 0 || g.stops.back().rampPoint != 1000) : adjacent);
  // Items 32 and 34 follow the room left at either end, tested on the outermost selected stops
  // just as moveSelectedStops does before it moves them.
  on(32, s != 0 && g.stops[list.front()].rampPoint > 0);
  on(34, s != 0 && g.stops[list.back()].rampPoint < 1000);
  for (int item = 36; item <= 38; ++item) on(item, s != 1);
  return st;
}

}  // namespace tracewise
