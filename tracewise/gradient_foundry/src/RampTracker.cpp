/*
 * Turns pointer and key events over a gradient ramp into edits of g_ and answers each with a
 * RampFeedback: cursor, tip, field values and flags. press chooses mode_: 2 for one stop, 3 for
 * several, 4 for one midpoint, 5 for several, 6 for a marquee, 0 for no gesture. drag and
 * keysChanged then work through step, and release or abort ends the gesture. Dragged positions are
 * computed from the start values stored at the press, not from the previous step, so a step can be
 * repeated or undone. pressGradient_ is what abort restores and what release compares with.
 */
#include "tracewise/gradient_foundry/RampTracker.h"

#include <algorithm>
#include <cmath>

#include "tracewise/gradients/ColorOps.h"

namespace tracewise {

namespace {

// Subtracted from pointer positions before hit testing, so that x from 0 to 500 spans ramp
// positions 0 to 1000.
constexpr int32_t kOriginX = 20, kOriginY = 23;

constexpr const char* kStopTopic = "twcd3:35533ba7-b348-4963-81de-85fdc5fc600b";
constexpr const char* kStopsTopic = "twcd3:43bd8d04-31b4-44ca-8c8c-173ef0122915";
constexpr const char* kMidpointTopic = "twcd3:3a5a9a39-fccf-4ba8-8c2d-d41d1df360b4";
constexpr const char* kMidpointsTopic = "twcd3:e833cd8e-6200-440d-bebd-9fe89e30235d";
constexpr const char* kPickerTopic = "twcd3:8f742c6a-a8ae-4401-8c38-2755bfb71260";

bool held(uint32_t keys, uint32_t key) { return (keys & key) != 0; }

// One pixel is 2 ramp units. Adding 0.5 before the floor rounds to the nearest pixel: 333 gives
// 166.5 and so pixel 167.
int32_t pixelOf(double rampPoint) {
  return static_cast<int32_t>(std::floor(rampPoint / 1000 * 500 + 0.5));
}

size_t countUnselected(const GradientModel& g) {
  size_t n = 0;
  for (const GradientStop& s : g.stops) n += s.selected ? 0 : 1;
  return n;
}

// A copy left behind by an Alt drag: unselected, at the place the gesture started from.
GradientStop duplicateOf(const GradientStop& s) {
  GradientStop copy = s;
  // The copy must not keep the mark, or activeIndex could return it in place of the stop being
  // dragged.
  copy.wasSelected = copy.selected = copy.marked = false;
  // dragStops finds the copy by this flag on its next step, erases it and makes a new one if Alt
  // is still held.
  copy.deleteMark = true;
  copy.rampPoint = copy.startRampPoint;
  return copy;
}

}  // namespace

// Searches from the last stop down, so where markers overlap the later stop wins. The box is 16
// pixels wide and 24 high and shifts with rowOffset, so the rows must be laid out again after
// stops move. Returns -1 when nothing is hit.
int RampTracker::hitStop(const GradientModel& g, int32_t x, int32_t y) {
  for (size_t k = g.stops.size(); k-- > 0;) {
    const GradientStop& s = g.stops[k];
    const int32_t px = pixelOf(s.rampPoint);
    if (x >= px - 8 && x <= px + 7 && y >= 20 + s.rowOffset && y <= 43 + s.rowOffset)
      return static_cast<int>(k);
  }
  return -1;
}

// Returns the index of the stop to the left of the interval, since that stop holds the interval's
// midPoint, or -1. Fewer than two stops give no interval and no hit.
int RampTracker::hitMidpoint(const GradientModel& g, int32_t x, int32_t y) {
  if (y < -10 || y > 0) return -1;
  for (size_t k = g.stops.size(); k-- > 1;) {
    const double p = g.stops[k - 1].rampPoint, q = g.stops[k].rampPoint;
    // midPoint counts thousandths of its interval. Stops at 200 and 600 with midPoint 500 put the
    // midpoint at 400, pixel 200, so x from 194 to 204 hits.
    const auto m = static_cast<int32_t>(
        std::floor((p / 1000 + (q - p) / 1000 * g.stops[k - 1].midPoint / 1000) * 500 + 0.5));
    if (x >= m - 6 && x <= m + 4) return static_cast<int>(k - 1);
  }
  return -1;
}

// The marked stop is the one the gesture holds. Insertions and sorting change indices, so it is
// found again by its mark instead of by a stored number.
int RampTracker::activeIndex() const {
  for (size_t i = 0; i < g_.stops.size(); ++i)
    if (g_.stops[i].marked) return static_cast<int>(i);
  return -1;
}

// Indices into g_.stops taken before this call may no longer fit, because dragging can change the
// order of the stops.
void RampTracker::sortAndLayout() {
  g_.sortStops();
  g_.layoutStopRows();
}

RampFeedback RampTracker::enter() {
  RampFeedback f;
  tip_ = f.tip = 0;
  return f;
}

RampFeedback RampTracker::leave() {
  RampFeedback f;
  f.hideTip = true;
  return f;
}

RampFeedback RampTracker::hover(RampPoint pt, uint32_t keys) {
  RampFeedback f;
  if (g_.stops.empty()) return f;
  // One move reported at the exact place of the last release is ignored, and leaves a pending
  // click alone. Resetting the point to a far-off place makes this happen once per release.
  if (pt.x == lastRelease_.x && pt.y == lastRelease_.y) {
    lastRelease_ = {-9999, -9999};
    return f;
  }
  // A move to another place ends a pending first click, so the pointer must stay put between the
  // two clicks of a double click.
  clickPending_ = false;
  const int32_t x = pt.x - kOriginX, y = pt.y - kOriginY;
  // Stop markers overlap the track's y range of 20 to 39, so they are tested before it. press
  // keeps the same order.
  if (hitStop(g_, x, y) >= 0) {
    f.cursor = rampcursor::kMove;
    f.tip = 2;
  } else if (hitMidpoint(g_, x, y) >= 0) {
    f.cursor = rampcursor::kMove;
    f.tip = 1;
  } else if (x >= 0 && x <= 500 && y >= 20 && y <= 39) {
    f.tip = settings_.altToAddStop ? 4 : 3;
    if (!settings_.altToAddStop || held(keys, rampkey::kAlt)) f.cursor = rampcursor::kAddStop;
  } else {
    f.tip = 0;
  }
  tip_ = f.tip;
  return f;
}

RampFeedback RampTracker::press(RampPoint pt, uint32_t keys, const RampColorAt& colorAt) {
  RampFeedback f;
  if (g_.stops.empty()) return f;
  // Taken before the selection, marks or start values change, so that abort can undo the whole
  // gesture, including a stop added by this press.
  pressGradient_ = g_;
  pressPt_ = lastPt_ = pt;
  moved_ = stopJustAdded_ = scaleAvailable_ = false;
  removed_.clear();
  unselectedGaps_.clear();
  allGaps_.clear();
  snappedCentre_ = snappedAllCentre_ = -1;
  // Every stop starts the gesture where it stands, in the order it stands in.
  for (size_t i = 0; i < g_.stops.size(); ++i) {
    GradientStop& s = g_.stops[i];
    s.startRampPoint = s.rampPoint;
    s.startMidPoint = s.midPoint;
    s.marked = false;
    s.orderIndex = i;
  }
  const bool shift = held(keys, rampkey::kShift), ctrl = held(keys, rampkey::kCtrl),
             alt = held(keys, rampkey::kAlt);
  const int32_t x = pt.x - kOriginX, y = pt.y - kOriginY;
  int s = hitStop(g_, x, y);
  // Shift extends a selection of one kind only: while midpoints are selected, a stop is not picked
  // up, and further down the same holds the other way round.
  if (shift && g_.countSelectedMidPoints(false) > 0) s = -1;
  if (s >= 0) {
    GradientStop& stop = g_.stops[static_cast<size_t>(s)];
    if (shift) {
      if (stop.selected) {
        stop.selected = stop.wasSelected = false;
        // Taking a stop out of the selection starts no drag: with mode 0, the drag, key and
        // release handlers leave the gradient alone.
        mode_ = 0;
        f.fieldsEnabled = 0;
        f.changed = true;
        f.hideTip = true;
        tip_ = -1;
        return f;
      }
      stop.selected = true;
      f.changed = true;
    }
    // A stop Shift has just added drags with the others already selected.
    const bool lone = !stop.selected || g_.countSelectedStops(false) == 1;
    stop.marked = true;
    showStopFields(stop, f);
    if (lone) {
      mode_ = 2;
      g_.clearMidPointSelection();
      g_.clearStopSelection();
      stop.selected = true;
      // The saved gradient gets the same new selection, so abort puts the stops back but keeps the
      // pressed stop selected.
      pressGradient_.clearMidPointSelection();
      pressGradient_.clearStopSelection();
      pressGradient_.stops[static_cast<size_t>(s)].selected = true;
      f.tip = settings_.snapLocations || settings_.snapToCenters ? 5 : 6;
    } else {
      mode_ = 3;
      // How far the whole selection can move before one of its stops leaves 0 to 1000. Stops at
      // 200 and 700 leave 200 to the left and 300 to the right.
      roomLeft_ = roomRight_ = 99999;
      std::vector<size_t> sel;
      g_.selectedStopIndices(sel);
      for (size_t k : sel) {
        roomLeft_ = std::min(roomLeft_, g_.stops[k].rampPoint);
        roomRight_ = std::min(roomRight_, 1000 - g_.stops[k].rampPoint);
      }
      // Scaling with Space needs a fixed end and a moving end, so the selected stops must be
      // neighbours and the pressed one must be the first or last of them.
      scaleAvailable_ = g_.selectedStopsAreAdjacent() && (static_cast<size_t>(s) == sel.front() ||
                                                          static_cast<size_t>(s) == sel.back());
      f.tip =
          scaleAvailable_ ? (settings_.snapLocations ? 9 : 10) : (settings_.snapLocations ? 7 : 8);
    }
    // The gaps are those at the start of the gesture. They are not rebuilt while stops move, so
    // the centres to snap to stay in place.
    rebuildGapLists(g_, allGaps_, unselectedGaps_);
    if (settings_.snapToCenters && !ctrl && !alt)
      for (size_t k = 0; k < unselectedGaps_.size(); ++k)
        if (unselectedGaps_[k].centre == stop.rampPoint) {
          snappedCentre_ = static_cast<int>(k);
          break;
        }
    f.cursor = rampcursor::kMove;
    f.changed = true;
  } else {
    int m = hitMidpoint(g_, x, y);
    if (shift && g_.countSelectedStops(false) > 0) m = -1;
    if (m >= 0) {
      GradientStop& owner = g_.stops[static_cast<size_t>(m)];
      if (shift) {
        if (owner.midPointSelected) {
          owner.midPointSelected = owner.midPointWasSelected = false;
          mode_ = 0;
          f.fieldsEnabled = 0;
          f.changed = true;
          f.hideTip = true;
          tip_ = -1;
          return f;
        }
        owner.midPointSelected = true;
      }
      owner.marked = true;
      f.fieldsEnabled = 1;
      f.location = owner.midPoint / 10;
      // A midpoint outside a larger selection is dragged alone and everything else is deselected;
      // otherwise the selected midpoints move together.
      if (!owner.midPointSelected || g_.countSelectedMidPoints(false) == 1) {
        mode_ = 4;
        g_.clearMidPointSelection();
        g_.clearStopSelection();
        owner.midPointSelected = true;
      } else {
        mode_ = 5;
        // Midpoints stay within 130 to 870. With midpoints at 300 and 600 the shared shift may run
        // from -170 to 270. The second pair of limits uses the snapped ends, for drags that snap.
        midRoomLeft_ = midRoomRight_ = midSnapRoomLeft_ = midSnapRoomRight_ = 99999;
        const double lo = snapMid(130), hi = snapMid(870);
        for (const GradientStop& st : g_.stops)
          if (st.midPointSelected) {
            midRoomLeft_ = std::min(midRoomLeft_, st.midPoint - 130);
            midSnapRoomLeft_ = std::min(midSnapRoomLeft_, st.midPoint - lo);
            midRoomRight_ = std::min(midRoomRight_, 870 - st.midPoint);
            midSnapRoomRight_ = std::min(midSnapRoomRight_, hi - st.midPoint);
          }
      }
      f.tip = 11;
      f.cursor = rampcursor::kMove;
      // If the stop limit is reached, or altToAddStop is set and Alt is not held, a press on the
      // track starts a marquee instead.
      f.changed = true;
    } else if (x >= 0 && x <= 500 && y >= 20 && y <= 39 && (!settings_.altToAddStop || alt) &&
               g_.stops.size() < static_cast<size_t>(kMaxStops)) {
      addStop(x, keys, colorAt, f);
    } else {
      mode_ = 6;
      // The start is kept in pointer coordinates while rect_ is relative to the ramp, so
      // dragMarquee subtracts the origin again.
      marqueeStart_ = pt;
      rect_ = normalizeMarquee({x, y}, {x, y});
      // Counts and flags record the selection as it stood before the marquee changes anything.
      counts_.stops = static_cast<int>(g_.countSelectedStops(false));
      counts_.midPoints = static_cast<int>(g_.countSelectedMidPoints(false));
      for (GradientStop& st : g_.stops) {
        st.wasSelected = st.selected;
        st.midPointWasSelected = st.midPointSelected;
      }
    }
  }
  if (f.tip >= 0) tip_ = f.tip;
  // Unlike pressGradient_, this copy includes the new selection, the mark and any added stop.
  // Rippling the unselected stops starts from it.
  startGradient_ = g_;
  return f;
}

// Makes the new stop the only selection and leaves the gesture in mode 2, so the same press can go
// on to drag it.
void RampTracker::addStop(int32_t x, uint32_t keys, const RampColorAt& colorAt, RampFeedback& f) {
  g_.clearStopSelection();
  g_.clearMidPointSelection();
  GradientStop s;
  s.reset();
  // Two ramp units per pixel: x 125 gives 250 before snapping.
  s.rampPoint = s.startRampPoint = snapStop(x * 1000.0 / 500);
  s.selected = s.marked = true;
  // Opacity and colour are read before the stop joins the list, so they come from the ramp as it
  // was. The scales differ: a stop at 250 asks opacityAt for 0.25 and colorAt for 25.
  s.opacity = g_.opacityAt(s.rampPoint / 1000);
  ColorRecord colour;
  // Without a callback, or when it returns false, the stop keeps the colour that reset gave it.
  if (colorAt && colorAt(g_, s.rampPoint / 10, colour)) s.color = colour;
  toDisplayRGB16(s.color, s.displayColor);
  g_.stops.push_back(s);
  g_.sortStops();
  size_t d = 0;
  for (size_t i = 0; i < g_.stops.size(); ++i) {
    // Sorting may have put the new stop anywhere, so its mark tells where it went.
    if (g_.stops[i].marked) d = i;
    g_.stops[i].orderIndex = i;
  }
  g_.layoutStopRows();
  // The shape of the split interval is kept: the eased side's midpoint is fitted again.
  if (d > 0) {
    GradientStop& added = g_.stops[d];
    GradientStop& left = g_.stops[d - 1];
    const double pm = left.midPoint;
    // Behind the former last stop there was no interval to split, so the new stop just takes over
    // its left neighbour's midpoint.
    if (d + 1 == g_.stops.size()) {
      added.midPoint = added.startMidPoint = pm;
    } else {
      const double pl = left.rampPoint, pr = g_.stops[d + 1].rampPoint;
      // A stop placed exactly on a neighbour splits nothing and is left as reset made it. The test
      // also keeps the division away from an interval of zero width.
      if (added.rampPoint != pl && added.rampPoint != pr) {
        const double t = (added.rampPoint - pl) / (pr - pl);
        // From 500 up the left stop keeps its midpoint and the new stop's is fitted. Below 500 the
        // new stop inherits it and the left one is fitted on the mirrored interval: with midpoint
        // 300 and a split at 0.25, the fit is called with 0.7 and 0.75 and its result is taken
        // from 1000.
        if (pm >= 500) {
          added.midPoint = added.startMidPoint = 1000 * fitSplitMidpoint(pm / 1000, t);
        } else {
          added.midPoint = added.startMidPoint = pm;
          left.midPoint = left.startMidPoint =
              1000 - 1000 * fitSplitMidpoint((1000 - pm) / 1000, 1 - t);
        }
      }
    }
  }
  rebuildGapLists(g_, allGaps_, unselectedGaps_);
  snappedCentre_ = -1;
  if (settings_.snapToCenters && !held(keys, rampkey::kCtrl))
    for (size_t k = 0; k < unselectedGaps_.size(); ++k)
      if (unselectedGaps_[k].centre == g_.stops[d].rampPoint) {
        snappedCentre_ = static_cast<int>(k);
        break;
      }
  mode_ = 2;
  f.cursor = rampcursor::kMove;
  // Setting moved_ keeps the release from counting as a click. stopJustAdded_ keeps an Alt held
  // for adding the stop from also duplicating it during the drag.
  moved_ = stopJustAdded_ = true;
  showStopFields(g_.stops[d], f);
  f.changed = true;
}

RampFeedback RampTracker::drag(RampPoint pt, uint32_t keys) {
  RampFeedback f;
  if (g_.stops.empty() || mode_ == 0) return f;
  // Events at the press point are ignored until the pointer has moved. After that they must be
  // handled, or a drag back to the start would leave the stop one step away.
  if (pt.x == pressPt_.x && pt.y == pressPt_.y && !moved_) return f;
  lastPt_ = pt;
  step(pt, keys, f);
  return f;
}

// Shared by pointer moves and modifier key changes. It marks the gesture as moved, so a modifier
// that reruns the step also stops the release from being a click.
void RampTracker::step(RampPoint pt, uint32_t keys, RampFeedback& f) {
  moved_ = true;
  clickPending_ = false;
  snappedCentre_ = snappedAllCentre_ = -1;
  if (mode_ == 2 || mode_ == 3) dragStops(pt, keys, f);
  else if (mode_ == 4 || mode_ == 5) dragMidpoints(pt, keys, f);
  else if (mode_ == 6) dragMarquee(pt, keys, f);
  f.changed = true;
  if (settings_.livePreview && mode_ != 6) {
    previewInProgress_ = true;
    f.preview = true;
  }
}

// Rebuilds the stops for the current pointer and keys: old copies go, removed stops come back, the
// selection is placed, then copies and unselected stops follow. Sorting comes last because the
// index of the active stop is used until then.
void RampTracker::dragStops(RampPoint pt, uint32_t keys, RampFeedback& f) {
  const bool shift = held(keys, rampkey::kShift), ctrl = held(keys, rampkey::kCtrl),
             alt = held(keys, rampkey::kAlt), space = held(keys, rampkey::kSpace);
  const int32_t x = pt.x - kOriginX, y = pt.y - kOriginY;
  const double p = std::clamp(x * 1000.0 / 500, 0.0, 1000.0);
  // The copies of the previous step go first, so that they never count as stops that stay.
  g_.stops.erase(std::remove_if(g_.stops.begin(), g_.stops.end(),
                                [](const GradientStop& s) { return s.deleteMark; }),
                 g_.stops.end());
  // Pulling the selection to y 64 or below takes it off the ramp, unless Alt is held or fewer than
  // two stops would remain.
  if (y >= 64 && !alt && countUnselected(g_) >= 2) {
    for (GradientStop& s : g_.stops)
      if (!s.selected) s.rampPoint = s.startRampPoint;
    // Goes backwards so that erasing does not shift indices still to be visited. removed_ is
    // therefore in reverse order, and is read in reverse when the stops return.
    for (size_t k = g_.stops.size(); k-- > 0;)
      if (g_.stops[k].selected) {
        removed_.push_back(g_.stops[k]);
        g_.stops.erase(g_.stops.begin() + static_cast<std::ptrdiff_t>(k));
      }
    f.fieldsEnabled = 0;
    sortAndLayout();
    return;
  }
  if (!removed_.empty()) {
    for (auto it = removed_.rbegin(); it != removed_.rend(); ++it) g_.stops.push_back(*it);
    removed_.clear();
  }
  int a = activeIndex();
  if (a < 0) return;
  // The number of stops after duplication, since an Alt drag adds one copy for each selected stop.
  const size_t total = g_.stops.size() + g_.countSelectedStops(false);
  const bool mayDuplicate = alt && !stopJustAdded_ && total < 32768;
  double q = p;
  bool centreTaken = false;
  const bool scaling = mode_ == 3 && scaleAvailable_ && space && !alt;
  auto startOf = [&](int i) { return g_.stops[static_cast<size_t>(i)].startRampPoint; };
  if (mode_ == 3) {
    // The limits hold for the whole selection, so its spacing survives at the ends. With stops
    // starting at 200 and 700, dragging the first to 600 asks for a shift of 400, is held to 300
    // and gives 500.
    const double delta = std::clamp(p - startOf(a), -roomLeft_, roomRight_);
    q = startOf(a) + delta;
  }
  if (scaling) {
    std::vector<size_t> sel;
    g_.selectedStopIndices(sel);
    const size_t n = sel.size();
    const bool fromFirst = static_cast<size_t>(a) == sel.front();
    if (fromFirst) {
      const double anchor = g_.stops[sel.back()].startRampPoint;
      const double span = anchor - g_.stops[sel.front()].startRampPoint;
      q = std::clamp(p, 0.0, anchor);
      for (size_t k = 0; k < n; ++k) {
        GradientStop& s = g_.stops[sel[k]];
        if (q == anchor || k + 1 == n) s.rampPoint = anchor;
        else if (k == 0) s.rampPoint = q;
        else {
          // Keeps each inner stop's share of the distance to the anchor. Starts of 200, 400 and
          // 600 with the first dragged to 400 give the middle one 0.5, so it lands at 600 - 0.5 *
          // 200 = 500. When all starts coincide, the stops are spread evenly by index.
          const double frac = span != 0
                                  ? (anchor - s.startRampPoint) / span
                                  : static_cast<double>(n - k - 1) / static_cast<double>(n - 1);
          s.rampPoint = anchor - frac * (anchor - q);
          if (!ctrl) s.rampPoint = snapStop(s.rampPoint);
        }
      }
    } else {
      const double anchor = g_.stops[sel.front()].startRampPoint;
      const double span = g_.stops[sel.back()].startRampPoint - anchor;
      // The mirrored case: the first selected stop stays and the last follows the pointer, which
      // cannot pass the anchor.
      q = std::clamp(p, anchor, 1000.0);
      for (size_t k = 0; k < n; ++k) {
        GradientStop& s = g_.stops[sel[k]];
        if (q == anchor || k == 0) s.rampPoint = anchor;
        else if (k + 1 == n) s.rampPoint = q;
        else {
          const double frac = span != 0 ? (s.startRampPoint - anchor) / span
                                        : static_cast<double>(k) / static_cast<double>(n - 1);
          s.rampPoint = anchor + frac * (q - anchor);
          if (!ctrl) s.rampPoint = snapStop(s.rampPoint);
        }
      }
    }
  } else if (mode_ == 3 && mayDuplicate) {
    if (settings_.snapToCenters && !ctrl) {
      const int k = nearestGapCenter(q, allGaps_);
      if (k >= 0) {
        snappedAllCentre_ = k;
        q = allGaps_[static_cast<size_t>(k)].centre;
        centreTaken = true;
      }
    }
    const double delta = q - startOf(a);
    // Runs backwards because each copy is inserted at k and pushes the later stops up. The active
    // stop is skipped here and gets its copy further down.
    for (size_t k = g_.stops.size(); k-- > 0;) {
      if (!g_.stops[k].selected || static_cast<int>(k) == a) continue;
      GradientStop& s = g_.stops[k];
      s.rampPoint = s.startRampPoint + delta;
      if (!ctrl && !centreTaken) s.rampPoint = snapStop(s.rampPoint);
      g_.stops.insert(g_.stops.begin() + static_cast<std::ptrdiff_t>(k), duplicateOf(g_.stops[k]));
    }
    // Copies inserted below the active stop have moved it, so its index is looked up again.
    a = activeIndex();
  } else if (mode_ == 3) {
    // Shift moves the unselected stops as well, so the gap centres between them are no fixed
    // targets and are not used. Once a centre is taken, the grid is skipped too, which keeps the
    // selection's spacing exact.
    if (settings_.snapToCenters && !shift && !ctrl) {
      const int k = nearestGapCenter(q, unselectedGaps_);
      if (k >= 0) {
        snappedCentre_ = k;
        q = unselectedGaps_[static_cast<size_t>(k)].centre;
        centreTaken = true;
      }
    }
    const double delta = q - startOf(a);
    for (size_t k = 0; k < g_.stops.size(); ++k) {
      GradientStop& s = g_.stops[k];
      if (!s.selected || static_cast<int>(k) == a) continue;
      s.rampPoint = s.startRampPoint + delta;
      if (!ctrl && !centreTaken) s.rampPoint = snapStop(s.rampPoint);
    }
  } else if (settings_.snapToCenters && !ctrl && !(shift && !alt)) {
    // With Alt a copy holds the dragged stop's starting place, so gaps that count this place
    // apply; without Alt only those between the unselected stops do.
    const std::vector<RampGap>& gaps = alt ? allGaps_ : unselectedGaps_;
    const int k = nearestGapCenter(q, gaps);
    if (k >= 0) {
      (alt ? snappedAllCentre_ : snappedCentre_) = k;
      q = gaps[static_cast<size_t>(k)].centre;
      centreTaken = true;
    }
  }
  if (!scaling) {
    if (!ctrl && !centreTaken) q = snapStop(q);
    g_.stops[static_cast<size_t>(a)].rampPoint = q;
  }
  f.cursor = rampcursor::kMove;
  if (mayDuplicate) {
    // Inserted behind the active stop, so that its index stays valid for the lines below.
    g_.stops.insert(g_.stops.begin() + a + 1, duplicateOf(g_.stops[static_cast<size_t>(a)]));
    f.cursor = rampcursor::kMoveClone;
  }
  if (!scaling) {
    if (!shift) {
      // Undoes a ripple from an earlier step in which Shift was held.
      for (GradientStop& s : g_.stops)
        if (!s.selected && !s.deleteMark) s.rampPoint = s.startRampPoint;
    } else if (!alt && countUnselected(g_) > 0 && removed_.empty()) {
      rippleUnselectedStops(g_, startGradient_);
    }
  }
  showStopFields(g_.stops[static_cast<size_t>(a)], f);
  sortAndLayout();
}

void RampTracker::dragMidpoints(RampPoint pt, uint32_t keys, RampFeedback& f) {
  const bool ctrl = held(keys, rampkey::kCtrl);
  f.cursor = rampcursor::kMove;
  const int a = activeIndex();
  // The last stop has no interval to its right, so its midpoint cannot be dragged.
  if (a < 0 || static_cast<size_t>(a) + 1 >= g_.stops.size()) return;
  GradientStop& owner = g_.stops[static_cast<size_t>(a)];
  const double left = owner.rampPoint, right = g_.stops[static_cast<size_t>(a) + 1].rampPoint;
  const double pos = (pt.x - kOriginX) * 1000.0 / 500;
  // Two stops at the same place leave no width to measure the pointer in, and the division below
  // would fail.
  if (left == right) {
    if (!ctrl) owner.midPoint = snapMid(owner.midPoint);
  } else {
    // The pointer's share of the interval in thousandths: between 200 and 600, position 500 gives
    // 750. Outside the interval the nearer limit applies.
    double v = pos <= left    ? 130
               : pos >= right ? 870
                              : std::clamp((pos - left) / (right - left) * 1000, 130.0, 870.0);
    if (mode_ == 5) {
      // Limits the one shift shared by all selected midpoints, so the one nearest to a limit stops
      // the others as well.
      const bool raw = !settings_.snapLocations || ctrl;
      const double delta =
          std::clamp(v - owner.startMidPoint, raw ? -midRoomLeft_ : -midSnapRoomLeft_,
                     raw ? midRoomRight_ : midSnapRoomRight_);
      v = owner.startMidPoint + delta;
      for (size_t k = 0; k < g_.stops.size(); ++k) {
        GradientStop& s = g_.stops[k];
        if (!s.midPointSelected || static_cast<int>(k) == a) continue;
        s.midPoint = s.startMidPoint + delta;
        if (!ctrl) s.midPoint = snapMid(s.midPoint);
      }
    }
    if (!ctrl) v = snapMid(v);
    owner.midPoint = v;
  }
  f.fieldsEnabled = 1;
  f.location = owner.midPoint / 10;
}

void RampTracker::dragMarquee(RampPoint pt, uint32_t keys, RampFeedback&) {
  rect_ = normalizeMarquee({marqueeStart_.x - kOriginX, marqueeStart_.y - kOriginY},
                           {pt.x - kOriginX, pt.y - kOriginY});
  marqueeSelect(g_, rect_, held(keys, rampkey::kShift), counts_);
}

// Applies a modifier change at once, without waiting for the pointer to move. Shift is handled in
// place, while the other keys repeat the last step.
RampFeedback RampTracker::keysChanged(uint32_t before, uint32_t keys) {
  RampFeedback f;
  if (g_.stops.empty() || mode_ == 0) return f;
  const uint32_t changed = before ^ keys;
  if ((changed & rampkey::kShift) != 0) {
    clickPending_ = false;
    if (mode_ == 6) {
      f.changed = marqueeSelect(g_, rect_, held(keys, rampkey::kShift), counts_);
    } else if ((mode_ == 2 || mode_ == 3) && !held(keys, rampkey::kAlt) && removed_.empty()) {
      // Compared afterwards, so that a Shift change that moves no stop causes no sorting and
      // reports no change.
      const GradientModel copy = g_;
      if (held(keys, rampkey::kShift)) {
        rippleUnselectedStops(g_, startGradient_);
        snappedCentre_ = snappedAllCentre_ = -1;
      } else {
        for (GradientStop& s : g_.stops)
          if (!s.selected) s.rampPoint = s.startRampPoint;
      }
      if (!g_.equals(copy)) {
        sortAndLayout();
        f.changed = true;
      }
    }
  }
  // Space matters only where scaling is possible; elsewhere it causes no new step.
  const uint32_t rerun = rampkey::kCtrl | rampkey::kAlt | (scaleAvailable_ ? rampkey::kSpace : 0);
  if ((changed & rerun) != 0 && mode_ != 6) {
    const RampPoint at = (lastPt_.x == 0 && lastPt_.y == 0) ? pressPt_ : lastPt_;
    step(at, keys, f);
  }
  return f;
}

// Ends the gesture: handles clicks, double clicks and help topics when the pointer is back at the
// press point, then clears the gesture's state and reports whether there is a change to commit.
RampFeedback RampTracker::release(RampPoint pt, uint32_t keys, const RampPickColor& pickColor) {
  RampFeedback f;
  if (g_.stops.empty() && removed_.empty()) return f;
  // Cleared at every end of a gesture, whatever the settings became meanwhile.
  previewInProgress_ = false;
  lastRelease_ = pt;
  if (mode_ == 0) return f;
  if (pt.x == pressPt_.x && pt.y == pressPt_.y) {
    if (mode_ == 2) f.helpTopic = kStopTopic;
    else if (mode_ == 3) f.helpTopic = kStopsTopic;
    else if (mode_ == 4) f.helpTopic = kMidpointTopic;
    else if (mode_ == 5) f.helpTopic = kMidpointsTopic;
    if (mode_ == 6) {
      // A plain click on empty space deselects everything; with Shift the selection stays.
      if (!held(keys, rampkey::kShift)) {
        g_.clearStopSelection();
        g_.clearMidPointSelection();
        f.changed = true;
      }
    } else if (!moved_) {
      // A second click at the same point opens the colour picker for a single selected stop, or
      // sets a single selected midpoint back to 500. Clearing the pending flag afterwards makes a
      // third click count as a first one.
      if (clickPending_ && firstClick_.x == pressPt_.x && firstClick_.y == pressPt_.y) {
        const size_t stops = g_.countSelectedStops(false), mids = g_.countSelectedMidPoints(false);
        const int a = activeIndex();
        if (mids == 0 && stops == 1 && a >= 0) {
          f.helpTopic = kPickerTopic;
          GradientStop& s = g_.stops[static_cast<size_t>(a)];
          if (pickColor && pickColor(s.color)) {
            toDisplayRGB16(s.color, s.displayColor);
            f.changed = true;
          }
        } else if (mids == 1 && a >= 0) {
          g_.stops[static_cast<size_t>(a)].midPoint = 500;
          f.changed = true;
        }
        clickPending_ = false;
      } else {
        firstClick_ = pressPt_;
        clickPending_ = true;
      }
    }
  }
  for (GradientStop& s : g_.stops) {
    s.wasSelected = s.selected;
    s.midPointWasSelected = s.midPointSelected;
    s.marked = false;
  }
  // From here on, stops dragged off the ramp are gone from g_.
  removed_.clear();
  snappedCentre_ = snappedAllCentre_ = -1;
  unselectedGaps_.clear();
  const size_t selected = g_.countSelectedStops(false);
  f.releaseStates = true;
  f.reverseEnabled = selected == 0 || selected == 1 || g_.selectedStopsAreAdjacent();
  f.rotateEnabled = selected != 1;
  // Compared with the gradient from before the press, so a drag that ends where it began has
  // nothing to commit.
  f.commit = !g_.equals(pressGradient_);
  if (!f.commit) {
    const int32_t x = pt.x - kOriginX, y = pt.y - kOriginY;
    if (hitStop(g_, x, y) >= 0) f.tip = 2;
    else if (hitMidpoint(g_, x, y) >= 0) f.tip = 1;
  }
  mode_ = 0;
  return f;
}

RampFeedback RampTracker::abort() {
  RampFeedback f;
  previewInProgress_ = false;
  if (mode_ == 0) return f;
  // Stops dragged off come back and nothing of the gesture stays.
  removed_.clear();
  g_ = pressGradient_;
  // The copy was made before press cleared the marks, so they are cleared here.
  for (GradientStop& s : g_.stops) s.marked = false;
  mode_ = 0;
  f.changed = true;
  return f;
}

}  // namespace tracewise
