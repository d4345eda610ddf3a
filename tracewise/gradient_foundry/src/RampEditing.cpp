/*
 * Holds the arithmetic behind dragging, snapping and marquee selection on the gradient ramp, where
 * positions run from 0 to 1000. Dragging and toggling work from states stored in the stops, such
 * as startRampPoint and wasSelected, and not from the previous result, so repeated calls don't
 * build up drift. Marquee tests convert ramp positions to a 500-pixel strip first. The final
 * routine fits a midpoint to part of an existing transition curve.
 */
#include "tracewise/gradient_foundry/RampEditing.h"

#include <algorithm>
#include <cmath>

namespace tracewise {

// Lists the spans between neighbouring stops as start, centre and end, skipping stacked pairs.
// unselectedGaps ignores the selected stops: with 0, 400 (selected) and 1000, allGaps has centres
// 200 and 700, unselectedGaps one at 500. It stays empty if fewer than two stops are unselected,
// or if several selected stops are not adjacent at one point.
void rebuildGapLists(const GradientModel& g, std::vector<RampGap>& allGaps,
                     std::vector<RampGap>& unselectedGaps) {
  allGaps.clear();
  const auto& s = g.stops;
  for (size_t i = 1; i < s.size(); ++i)
    if (s[i - 1].rampPoint != s[i].rampPoint)
      allGaps.push_back(
          {s[i - 1].rampPoint, (s[i - 1].rampPoint + s[i].rampPoint) / 2, s[i].rampPoint});
  unselectedGaps.clear();
  const size_t selected = g.countSelectedStops(false);
  if (selected > 1 && !g.selectedStopsAreAdjacent()) return;
  if (s.size() - selected < 2) return;
  if (selected >= 2 && !g.selectedStopsShareRampPoint()) return;
  const GradientStop* previous = nullptr;
  for (const GradientStop& stop : s) {
    if (stop.selected) continue;
    if (previous != nullptr && previous->rampPoint != stop.rampPoint)
      unselectedGaps.push_back(
          {previous->rampPoint, (previous->rampPoint + stop.rampPoint) / 2, stop.rampPoint});
    previous = &stop;
  }
}

// A centre counts up to and including 20 units away. On a tie the earlier gap wins; -1 means none
// is near enough.
int nearestGapCenter(double location, const std::vector<RampGap>& gaps) {
  int best = -1;
  double bestDistance = 0;
  for (size_t i = 0; i < gaps.size(); ++i) {
    const double d = std::fabs(gaps[i].centre - location);
    if (d <= 20 && (best < 0 || d < bestDistance)) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return best;
}

double snapStopLocation(double location, bool snapLocations, double increment) {
  // Written as a negated test so that a NaN increment also turns snapping off.
  if (!snapLocations || !(increment > 0)) return location;
  // Rounding can overshoot the ramp, hence the clamp: 950 at increment 600 rounds to 1200 and
  // becomes 1000.
  return std::clamp(std::round(location / increment) * increment, 0.0, 1000.0);
}

double snapMidpointLocation(double location, bool snapLocations, double increment) {
  if (!snapLocations || !(increment > 0)) return location;
  double v = std::round(location / increment) * increment;
  // A result in the outer zones is moved one increment inwards: 110 at increment 50 snaps to 100,
  // then becomes 150.
  if (v < 130) v += increment;
  else if (v > 870) v -= increment;
  return v;
}

namespace {

// The selected stop latest in the order before the drag (-1: none).
int lastSelected(const GradientModel& edited, const std::vector<int>& byOrder) {
  for (size_t k = byOrder.size(); k-- > 0;) {
    const int i = byOrder[k];
    if (i >= 0 && edited.stops[static_cast<size_t>(i)].selected) return i;
  }
  return -1;
}

}  // namespace

// Keeps each unselected stop at the same fraction between its selected neighbours as when the drag
// began. If a stop goes from 500 to 600, one that started at 250 moves to 300 and one from 750 to
// 800. Missing neighbours are replaced by the ramp's ends, and stops that started at 0 or 1000
// don't move.
void rippleUnselectedStops(GradientModel& edited, const GradientModel& beforeDrag) {
  // The edited stops by their place before the drag.
  const size_t n = beforeDrag.stops.size();
  std::vector<int> byOrder(n, -1);
  for (size_t i = 0; i < edited.stops.size(); ++i)
    if (edited.stops[i].orderIndex < n) byOrder[edited.stops[i].orderIndex] = static_cast<int>(i);
  // For each place, the nearest selected stop before and after it in that order (-1: none),
  // found in one pass each way rather than a search from every stop.
  std::vector<int> before(n + 1, -1), after(n + 1, -1);
  for (size_t k = 0, last = static_cast<size_t>(-1); k < n; ++k) {
    // Written before last is updated, so a selected stop is never its own neighbour.
    before[k] = last == static_cast<size_t>(-1) ? -1 : byOrder[last];
    const int i = byOrder[k];
    if (i >= 0 && edited.stops[static_cast<size_t>(i)].selected) last = k;
  }
  for (size_t k = n, next = static_cast<size_t>(-1); k-- > 0;) {
    after[k] = next == static_cast<size_t>(-1) ? -1 : byOrder[next];
    const int i = byOrder[k];
    if (i >= 0 && edited.stops[static_cast<size_t>(i)].selected) next = k;
  }
  for (GradientStop& stop : edited.stops) {
    if (stop.selected || stop.startRampPoint == 0 || stop.startRampPoint == 1000) continue;
    double g = 0, f = 0, h = 1000, o = 1000;
    // A stop placed after the drag began (its order beyond the old count) looks back from the
    // end and finds nothing after it.
    const size_t order = std::min<uint64_t>(stop.orderIndex, n);
    const int prev = order < n ? before[order] : (n > 0 ? lastSelected(edited, byOrder) : -1);
    const int next = order < n ? after[order] : -1;
    if (prev >= 0) {
      g = edited.stops[static_cast<size_t>(prev)].startRampPoint;
      f = edited.stops[static_cast<size_t>(prev)].rampPoint;
    }
    if (next >= 0) {
      h = edited.stops[static_cast<size_t>(next)].startRampPoint;
      o = edited.stops[static_cast<size_t>(next)].rampPoint;
    }
    // Selected stops that started stacked (g = h) leave no span to share: the stop stays
    // with the one before.
    if (f != o && h != g) stop.rampPoint = (stop.startRampPoint - g) / (h - g) * (o - f) + f;
    else stop.rampPoint = f;
  }
}

RampRect normalizeMarquee(RampPoint a, RampPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

namespace {

// Edges are inclusive, so a marquee that just touches a box hits it.
bool meets(const RampRect& r, int left, int top, int right, int bottom) {
  return left <= r.right && r.left <= right && top <= r.bottom && r.top <= bottom;
}

}  // namespace

std::vector<bool> stopsInMarquee(const GradientModel& g, const RampRect& rect) {
  std::vector<bool> in(g.stops.size(), false);
  for (size_t i = 0; i < g.stops.size(); ++i) {
    const GradientStop& s = g.stops[i];
    // 1000 ramp units span 500 pixels: a stop at 250 is centred on 125 and is hit from 117 to 132,
    // shifted down by its row offset.
    const int px = static_cast<int>(std::lround(s.rampPoint / 1000 * 500));
    in[i] = meets(rect, px - 8, 20 + s.rowOffset, px + 7, 43 + s.rowOffset);
  }
  return in;
}

// Entry i is the midpoint between stops i and i + 1, so the last entry stays false. Stops at 200
// and 600 with midPoint 500 put it at pixel 200.
std::vector<bool> midPointsInMarquee(const GradientModel& g, const RampRect& rect) {
  std::vector<bool> in(g.stops.size(), false);
  for (size_t i = 0; i + 1 < g.stops.size(); ++i) {
    const double p = g.stops[i].rampPoint, q = g.stops[i + 1].rampPoint;
    const int m = static_cast<int>(
        std::lround((p / 1000 + (q - p) / 1000 * g.stops[i].midPoint / 1000) * 500));
    in[i] = meets(rect, m - 6, -10, m + 4, 0);
  }
  return in;
}

// Applies the marquee to either stops or midpoints, clearing the other kind. counts carries the
// previous call's result in and this one's out. In midpoint mode, the return value tells whether
// clearing the stops changed anything, not whether midpoints changed.
bool marqueeSelect(GradientModel& g, const RampRect& rect, bool toggle, MarqueeCounts& counts) {
  if (g.stops.size() < 2) return false;
  const std::vector<bool> S = stopsInMarquee(g, rect), M = midPointsInMarquee(g, rect);
  const bool anyS = std::find(S.begin(), S.end(), true) != S.end();
  const bool anyM = std::find(M.begin(), M.end(), true) != M.end();
  bool midpointRule = false;
  if (!anyS && !anyM) {
    // With nothing hit, toggling puts back the stored selection, while a plain marquee clears both
    // kinds.
    if (toggle) {
      bool changed = false;
      for (GradientStop& s : g.stops) {
        changed =
            changed || s.selected != s.wasSelected || s.midPointSelected != s.midPointWasSelected;
        s.selected = s.wasSelected;
        s.midPointSelected = s.midPointWasSelected;
      }
      return changed;
    }
    g.clearMidPointSelection();
    g.clearStopSelection();
    counts.midPoints = 0;
    if (counts.stops > 0) {
      counts.stops = 0;
      return true;
    }
  } else {
    bool wasStop = false, wasMid = false;
    for (const GradientStop& s : g.stops) {
      wasStop = wasStop || s.wasSelected;
      wasMid = wasMid || s.midPointWasSelected;
    }
    // When toggling, the kind selected beforehand decides, with stops taking precedence. Otherwise
    // midpoints win if no stop is hit, or if both are hit and the last call had picked midpoints.
    if (toggle && (wasStop || wasMid)) midpointRule = !wasStop;
    else
      midpointRule =
          (anyS && anyM && counts.midPoints > 0) || (!anyS && (anyM || counts.midPoints > 0));
  }
  // Reset only here, because the rule above still needs the previous counts.
  counts = MarqueeCounts();
  if (midpointRule) {
    const bool changed = g.clearStopSelection();
    for (size_t i = 0; i < g.stops.size(); ++i) {
      GradientStop& s = g.stops[i];
      s.midPointSelected = toggle ? (M[i] ? !s.midPointWasSelected : s.midPointWasSelected) : M[i];
      counts.midPoints += s.midPointSelected ? 1 : 0;
    }
    return changed;
  }
  g.clearMidPointSelection();
  bool changed = false;
  for (size_t i = 0; i < g.stops.size(); ++i) {
    GradientStop& s = g.stops[i];
    // Toggling flips the stored state, not the current one, so a stop the marquee leaves again
    // gets its old state back.
    const bool now = toggle ? (S[i] ? !s.wasSelected : s.wasSelected) : S[i];
    changed = changed || now != s.selected;
    s.selected = now;
    counts.stops += now ? 1 : 0;
  }
  return changed;
}

// Finds the midpoint for the part of a curve from b to 1, by least squares in steps of 0.001 from
// 0.5 up to m. The curve is x^e, with e chosen so that it reaches 0.5 at m; for m = 0.7, e is
// about 1.94. m must be below 1, where log(m) would be 0.
double fitSplitMidpoint(double m, double b) {
  if (m <= 0.5) return 0.5;
  const double e = std::log(0.5) / std::log(m);
  const double f = std::pow(b, e);
  const double h = (1 - b) / 40;
  double best = 0.5, bestScore = 99999999;
  for (double c = 0.5; c < m; c += 0.001) {
    const double ec = std::log(0.5) / std::log(c);
    double score = 0;
    // Sampling starts at step 11 of 40, so the first part of the span has no say in the fit.
    for (int k = 11;; ++k) {
      const double x = b + k * h;
      if (!(x < 1)) break;
      // Compares the original curve with the candidate, rescaled to run from f at b up to 1.
      const double d = std::pow(x, e) - (f + (1 - f) * std::pow((x - b) / (1 - b), ec));
      score += d * d;
    }
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  return best;
}

}  // namespace tracewise
