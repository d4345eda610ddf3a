// The Gradient Foundry's ramp editor: what a pointer gesture on the ramp does to the edited
// gradient (hover tips and cursors, selecting stops and midpoints, adding a stop, the
// marquee, dragging with grid and centre snapping, ripple, scaling, Alt duplicates, removal
// by dragging below the ramp, double clicks) and whether its release commits. Points are the
// ramp item's own pixels; the ramp starts at (20, 23) and runs 500 pixels for 0..1000.
// The host's part (the interpolated colour of a new stop, the colour picker) comes in
// through callbacks, so that the editor runs on a bare model.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tracewise/gradient_foundry/RampEditing.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

namespace rampkey {
inline constexpr uint32_t kShift = 1, kCtrl = 2, kAlt = 4, kSpace = 8;
}

namespace rampcursor {
inline constexpr int32_t kMove = 16039, kMoveClone = 16040, kAddStop = 16041;
}

struct RampSettings {
  bool altToAddStop = false;
  bool snapLocations = true;
  double snapLocationValue = 10;
  bool snapToCenters = true;
  bool livePreview = false;  // on and the source is art, not a swatch
};

// What one event asks of the panel.
struct RampFeedback {
  int32_t tip = -1;  // the tip to show, -1 none
  bool hideTip = false;
  int32_t cursor = 0;  // 0: unchanged
  std::string helpTopic;
  bool changed = false;  // the stops or their marks changed: redraw the ramp
  bool preview = false;  // write the step into the artwork and drop it again
  bool commit = false;  // the release left a gradient other than the press found
  // The location and opacity fields: -1 leaves them as they are.
  int32_t fieldsEnabled = -1;  // 0 off and blank, 1 on
  double location = -1, opacity = -1;
  // At release: the reverse button (28) and the colour rotation buttons (36, 37).
  bool releaseStates = false, reverseEnabled = false, rotateEnabled = false;
};

// The host's interpolated colour at a percent of the ramp.
using RampColorAt = std::function<bool(const GradientModel&, double percent, ColorRecord&)>;
// The colour picker on a stop's colour: true and the colour changed on OK.
using RampPickColor = std::function<bool(ColorRecord&)>;

class RampTracker {
 public:
  static constexpr int32_t kMaxStops = 32767;

  RampTracker(GradientModel& edited, const RampSettings& settings)
      : g_(edited), settings_(settings) {}

  RampFeedback enter();
  RampFeedback leave();
  RampFeedback hover(RampPoint pt, uint32_t keys);
  RampFeedback press(RampPoint pt, uint32_t keys, const RampColorAt& colorAt);
  RampFeedback drag(RampPoint pt, uint32_t keys);
  // Ctrl, Alt, Space or Shift pressed or let go during a gesture (`keys` after the change).
  RampFeedback keysChanged(uint32_t before, uint32_t keys);
  RampFeedback release(RampPoint pt, uint32_t keys, const RampPickColor& pickColor);
  // The tracking ended without a release: the gradient as the press found it.
  RampFeedback abort();

  int32_t mode() const { return mode_; }
  bool previewInProgress() const { return previewInProgress_; }
  const GradientModel& pressGradient() const { return pressGradient_; }
  const std::vector<GradientStop>& removedStops() const { return removed_; }
  int snappedCentre() const { return snappedCentre_; }
  int snappedAllStopCentre() const { return snappedAllCentre_; }
  const std::vector<RampGap>& allStopCentres() const { return allGaps_; }
  const std::vector<RampGap>& snapCentres() const { return unselectedGaps_; }
  const RampRect& marquee() const { return rect_; }

  // Hit tests on ramp-local points: the last marker or diamond hit wins; -1 for none.
  static int hitStop(const GradientModel& g, int32_t x, int32_t y);
  static int hitMidpoint(const GradientModel& g, int32_t x, int32_t y);

 private:
  void dragStops(RampPoint pt, uint32_t keys, RampFeedback& f);
  void dragMidpoints(RampPoint pt, uint32_t keys, RampFeedback& f);
  void dragMarquee(RampPoint pt, uint32_t keys, RampFeedback& f);
  void step(RampPoint pt, uint32_t keys, RampFeedback& f);
  void addStop(int32_t x, uint32_t keys, const RampColorAt& colorAt, RampFeedback& f);
  void sortAndLayout();
  int activeIndex() const;
  double snapStop(double q) const {
    return snapStopLocation(q, settings_.snapLocations, settings_.snapLocationValue);
  }
  double snapMid(double v) const {
    return snapMidpointLocation(v, settings_.snapLocations, settings_.snapLocationValue);
  }
  void showStopFields(const GradientStop& s, RampFeedback& f) const {
    f.fieldsEnabled = 1;
    f.location = s.rampPoint / 10;
    f.opacity = s.opacity * 100;
  }

  GradientModel& g_;
  const RampSettings& settings_;
  GradientModel pressGradient_, startGradient_;
  int32_t mode_ = 0;
  RampPoint pressPt_{0, 0}, lastPt_{0, 0}, lastRelease_{-9999, -9999}, firstClick_{0, 0};
  bool moved_ = false, clickPending_ = false, stopJustAdded_ = false, scaleAvailable_ = false;
  bool previewInProgress_ = false;
  std::vector<GradientStop> removed_;
  std::vector<RampGap> allGaps_, unselectedGaps_;
  int snappedCentre_ = -1, snappedAllCentre_ = -1;
  double roomLeft_ = 99999, roomRight_ = 99999;
  double midRoomLeft_ = 99999, midRoomRight_ = 99999, midSnapRoomLeft_ = 99999,
         midSnapRoomRight_ = 99999;
  RampPoint marqueeStart_{0, 0};
  RampRect rect_{0, 0, 0, 0};
  MarqueeCounts counts_;
  int32_t tip_ = -1;
};

}  // namespace tracewise
