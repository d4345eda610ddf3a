// The Offset tool's messages: select and deselect, cursor tracking, the press, the drag
// with its keys, and the release that writes the effect into the document.
#include "vestora/offset/tools/OffsetTool.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {

namespace {

constexpr double kPi = std::numbers::pi;
// The Full preview's invalidated margin covers the offset in every direction.
constexpr double kDiagonal = 1.4142135;
// Upper limit for the step keys in showStepsReadout.
constexpr int32_t kMaxSteps = 999;

// Goes from the first point towards the second, and past it if the distance is larger than the
// gap. From (0, 0) towards (6, 8), a distance of 5 gives f = 0.5 and the point (3, 4). Equal
// points have no direction, so the start is returned.
GeomPoint pointTowardAtDistance(const GeomPoint& from, double distance, const GeomPoint& toward) {
  const double d = pointDistance(from, toward);
  if (d == 0) return from;
  const double f = distance / d;
  return {from.x + (toward.x - from.x) * f, from.y + (toward.y - from.y) * f};
}

}  // namespace

// Hints 3 and 4 are for easing, 5 and 6 for none, the higher of each pair for several steps.
// showStepsReadout and the E key send the same numbers directly, so a change here must be made
// there too.
uint8_t offsetPressHint(const OffsetParams& p, bool autoEasing) {
  const bool easing = p.useEasing || autoEasing;
  if (p.stepCount <= 1) return easing ? 3 : 5;
  return easing ? 4 : 6;
}

OffsetTool::OffsetTool(ToolContext& context, OffsetParams& panel,
                       OffsetToolPreferences& preferences, OffsetEffectLinks links)
    : EffectTool(context, panel, preferences, std::move(links)) {}

// Without the link the panel distance is the single step. The link may return an empty list, which
// lastDistanceOf reads as 0.
std::vector<double> OffsetTool::distances(const OffsetParams& p) const {
  if (links_.stepDistances) return links_.stepDistances(p);
  return {p.distance};
}

double OffsetTool::lastDistanceOf(const OffsetParams& p) const {
  const std::vector<double> d = distances(p);
  return d.empty() ? 0 : d.back();
}

int32_t OffsetTool::targetCursor() const {
  return hover_.hollow ? cursor::kOffsetDefineHollow : cursor::kOffsetDefine;
}

uint8_t OffsetTool::pressHint() const { return offsetPressHint(panel_, prefs_.autoEasing); }

// Callers pass false when they have already refreshed the panel themselves or nothing in it
// changed.
void OffsetTool::message(const std::string& text, bool refresh) {
  showMessage(text);
  if (refresh) refreshPanel();
}

void OffsetTool::forgetHover() {
  // Must run before the hover is cleared, since that drops the handle it looks up.
  clearTargetHitGeometry(hover_.targetArt);
  hover_.clear();
}

bool OffsetTool::hasTargets() const {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getSelectedArtSet(set, count);
  // The set is ours to dispose of; the count outlives it.
  if (set) sAIArtSet->DisposeArtSet(&set);
  return count > 0;
}

// Updates the flag only while the tool is limited to the selection, but returns the answer in
// either mode.
bool OffsetTool::refreshNoSelection() {
  const bool any = hasTargets();
  if (prefs_.selectedOnly) noSelection_ = !any;
  return any;
}

// Compares time stamps and empties what has changed, leaving the rebuild to the next hover.
// Parameters and the keep mark survive, and indices stay valid because no entry is removed.
void OffsetTool::dropStaleGeometry() {
  for (OffsetTargetEntry& e : targets_) {
    const uint32_t stamp = artTimeStamp(e.art);
    if (stamp == e.stamp) continue;
    // This is the list ensureTargetEntry tests, so it has to be emptied for the other parts to be
    // rebuilt.
    e.segmentLists.clear();
    e.sources.clear();
    e.orientations.clear();
    e.preview.clear();
    e.stamp = stamp;
  }
  for (OffsetHoverGeometry& g : hoverGeometry_) {
    // Geometry taken from a group, text or symbol has no art of its own to compare and stays until
    // the targets are cleared.
    if (!g.art) continue;
    const uint32_t stamp = artTimeStamp(g.art);
    if (stamp == g.stamp) continue;
    g.segmentLists.clear();
    g.outlines.clear();
    g.stamp = stamp;
  }
}

// ---- Select and deselect ----

HostErr OffsetTool::select(const HostToolMessage&) {
  qxshared::ViewState& view = *context_.view;
  hover_.clear();
  beginSelect();
  hovering_ = false;
  // The first trackCursor call copies this into the previous point, so no old cursor position is
  // carried over from an earlier use of the tool.
  current_ = kFarPoint;
  hideLabel(view, Label::readout);
  hideLabel(view, Label::message);
  if (prefs_.selectedOnly) noSelection_ = !hasTargets();
  endSelect();
  return 0;
}

HostErr OffsetTool::deselect(const HostToolMessage&) {
  beginDeselect();
  previewed_ = nullptr;
  // Refusals and confirmations last for one use of the tool, so a long text is asked about again
  // after the next select.
  excluded_.clear();
  confirmedText_.clear();
  clearTargets();
  index_.clear();
  return 0;
}

// ---- Tracking ----

bool OffsetTool::lengthyTextRefused(OffsetHoverTarget& h) {
  // The limit is halved when groups are treated as compound: a text of length 150 then brings up
  // the question, but otherwise passes.
  const int32_t limit = panel_.groupsAsCompound ? 100 : 200;
  if (textFrameLength(context_.suites, h.targetArt) > limit &&
      context_.modal("LOTextObjectWarning", 16029, nullptr) != 1) {
    // An excluded text is skipped by later hit tests, so the question does not return with each
    // cursor move.
    excluded_.push_back(h.targetArt);
    // Text in an area or on a path: its path too.
    if (HostArtHandle path = pluginbase::artFirstChild(h.targetArt)) excluded_.push_back(path);
    h.clear();
    return true;
  }
  // Short texts are recorded too, which spares measuring them again on the next move.
  confirmedText_.push_back(h.targetArt);
  return false;
}

// While idle this searches for the target anew on each move, fills the caches it needs and
// invalidates the old and new preview. In other states the target stays as it was. Pattern editing
// may take the move over before anything about the hover changes.
HostErr OffsetTool::trackCursor(const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  previous_ = current_;
  current_ = m.cursor;
  if (trackPatternEditing(previous_, current_)) return 0;
  const bool wasHovering = hovering_;
  hovering_ = false;
  const bool shift = shiftDown(m);
  const bool alt = altDown(m);
  followInsertionLock();
  if (state_ == offsetstate::kIdle) {
    // A copy of the previous target, needed later to redraw the area it occupied.
    const OffsetHoverTarget old = hover_;
    lastStepDistance_ = lastDistanceOf(panel_);
    hover_.clear();
    findTarget(toGeom(current_), hover_);
    // Long text is asked about before its outlines are collected, as that is the costly part. A
    // refusal clears the target, which the next test notices.
    if (hover_.targetArt && prefs_.previewType == 0 &&
        pluginbase::artType(hover_.targetArt) == kTextFrameArt &&
        !inList(confirmedText_, hover_.targetArt))
      lengthyTextRefused(hover_);
    if (hover_.targetArt) {
      // Comes first because selectHoverGeometry works from the entry's outlines.
      const int32_t index = ensureTargetEntry(hover_);
      const int16_t kind = hover_.hitKind;
      if ((kind == hostart::kPath && hover_.ownParameters && prefs_.previewType == 1) ||
          kind == hostart::kGroup || kind == kTextFrameArt || kind == hostart::kSymbol)
        selectHoverGeometry(hover_, index);
    }
    // Tested again, as selectHoverGeometry clears a target whose outline is out of reach.
    if (hover_.targetArt) {
      hovering_ = true;
      const OffsetParams& params = hover_.ownParameters ? hover_.parameters : panel_;
      if (prefs_.previewType == 0) {
        // The full preview does not depend on the cursor position, so moving within the same art
        // needs no rebuild or redraw.
        if (hover_.targetArt != old.targetArt) {
          if (old.targetArt) invalidatePreview(old);
          const int32_t index = findTargetIndex(hover_.targetArt);
          if (index >= 0 && targets_[static_cast<size_t>(index)].preview.empty())
            buildPreview(hover_.targetArt, true);
          invalidatePreview(hover_);
        }
      } else {
        // In this mode the drawn line follows the cursor, so the old and the new position are
        // invalidated on each move, even over the same art.
        if (old.targetArt) invalidatePreview(old);
        if (hover_.hitKind == hostart::kPath) prepareHoverGeometry(hover_.hitArt);
        GeomPoint q = hover_.a;
        // The outline lies one unit outside the path, so its nearest point shows which of the two
        // normals leads outwards. With tangent 0 at (0, 0) and q at (0, 1), up is (0, 1) and plus
        // wins. Without an outline q stays on the path and plus is taken.
        if (const OffsetHoverGeometry* g = currentHoverGeometry())
          nearestPointOnSubpaths(*context_.scratch, g->outlines, hover_.a, q);
        const double plus = hover_.tangentAngle + kPi / 2, minus = hover_.tangentAngle - kPi / 2;
        const GeomPoint up{hover_.a.x + std::cos(plus), hover_.a.y + std::sin(plus)};
        const GeomPoint down{hover_.a.x + std::cos(minus), hover_.a.y + std::sin(minus)};
        dragAngle_ = pointDistance(down, q) < pointDistance(up, q) ? minus : plus;
        const double last = lastDistanceOf(params);
        double direction = dragAngle_;
        // A negative distance turns the line inwards and Shift turns it once more, so both
        // together point outwards again. The length uses the absolute value because the direction
        // already holds the sign.
        if (last < 0) direction += kPi;
        if (shift && !hover_.ownParameters) direction += kPi;
        hover_.b = {hover_.a.x + std::abs(last) * std::cos(direction),
                    hover_.a.y + std::abs(last) * std::sin(direction)};
        invalidatePreview(hover_);
      }
      if (!alt && prefs_.showReadout)
        showDistanceReadout(params, shift && (prefs_.previewType == 0 || !hover_.ownParameters));
      else expireLabel(view, Label::readout);
      setCursor(targetCursor());
    } else {
      if (old.targetArt) invalidatePreview(old);
      expireLabel(view, Label::readout);
      setCursor(cursor::kCrosshair);
    }
  }
  // Hints are sent when hovering starts or ends, not on each move over the target.
  if (wasHovering && !hovering_) sendHint(0);
  if (!wasHovering && hovering_) sendHint(hover_.ownParameters ? 2 : 1);
  if (prefs_.selectedOnly && noSelection_) invalidateMarks(previous_, current_);
  qxshared::invalidateFeedbackPoints(view, previous_, current_, context_.now());
  return 0;
}

// ---- Press ----

HostErr OffsetTool::mouseDown(const HostToolMessage& m) {
  beginPress();
  snappingOff_ = false;
  current_ = mouseDown_ = m.cursor;
  mouseDownView_ = m.event.where;
  targetIndex_ = -1;
  if (state_ != offsetstate::kLocked && hover_.targetArt) {
    // Pressing on art that has the effect loads its settings into the panel, so the drag and the
    // keys continue from them.
    if (hover_.ownParameters) panel_ = hover_.parameters;
    setCursor(targetCursor());
    sendHint(pressHint());
    targetIndex_ = findTargetIndex(hover_.targetArt);
    if (targetIndex_ >= 0 && prefs_.previewType == 0) {
      // Tracking prepares this in the other preview mode; here it has to happen at the press,
      // because mouseDrag measures nothing without hover geometry.
      if (hover_.hitKind == hostart::kPath) prepareHoverGeometry(hover_.hitArt);
      hover_.b = hover_.a;
    }
  }
  return 0;
}

// ---- Drag ----

void OffsetTool::showStepsReadout(bool increase) {
  if (state_ == offsetstate::kCancelled) return;
  const int32_t before = panel_.stepCount;
  int32_t n = before;
  if (increase && n < kMaxSteps) ++n;
  if (!increase && n > 1) --n;
  if (n != before) {
    panel_.stepCount = n;
    if (links_.refreshPanel) links_.refreshPanel();
    // Until the drag has begun, the target's own parameters may be shown; after that the panel's
    // values apply.
    if (prefs_.previewType == 0) buildPreview(hover_.targetArt, !dragging_);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%d step%s", n, n == 1 ? "" : "s");
  message(text, false);
  qxshared::invalidateView(*context_.view);
  const bool easing = panel_.useEasing || prefs_.autoEasing;
  // The hint changes only when the count crosses between one step and several.
  if (before == 1 && n > 1) sendHint(easing ? 4 : 6);
  if (before > 1 && n == 1) sendHint(easing ? 3 : 5);
}

// A non-zero value is set as it is and increase is ignored; zero means one percent up or down.
// Either way easing is switched on, even if it was active only through the automatic preference.
void OffsetTool::changeEasing(double value, bool increase) {
  if (!hover_.targetArt || state_ == offsetstate::kCancelled) return;
  panel_.useEasing = 1;
  int32_t percent = 0;
  if (value != 0) {
    panel_.easingValue = value;
    percent = static_cast<int32_t>(value * 100);
  } else {
    // The half rounds instead of cutting off: 0.29 * 100 comes out just under 29 and would become
    // 28, so a step up would seem to do nothing.
    int32_t e = static_cast<int32_t>(panel_.easingValue * 100 + 0.5);
    if (increase && e < 99) ++e;
    if (!increase && e > 1) --e;
    panel_.easingValue = std::clamp(e / 100.0, 0.01, 0.99);
    percent = e;
  }
  if (links_.refreshPanel) links_.refreshPanel();
  char text[64];
  std::snprintf(text, sizeof text, "Easing: %d%%", percent);
  message(text, false);
  qxshared::invalidateView(*context_.view);
}

// Toggles go through the latches, while steps and easing read the key state directly and can
// repeat while a key is held. It edits panel_ in place; mouseDrag notices by comparing it with an
// earlier copy.
void OffsetTool::handleDragKeys(bool& forcePreview, bool smartGuides, const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  // Returns the new state, so the message can be chosen in the same expression.
  auto toggle = [](int32_t& flag) {
    flag = flag ? 0 : 1;
    return flag != 0;
  };
  readoutKey();
  if (latches_.pressed('B')) toggle(panel_.bothSides);
  if (keyDown('B'))
    message(panel_.bothSides ? "Both Sides: Enabled" : "Both Sides: Disabled", true);
  if (colourKey()) qxshared::invalidateView(view);
  if (defaultsKey()) forcePreview = true;
  if (latches_.pressed('E')) {
    const bool on = toggle(panel_.useEasing);
    // With automatic easing the hint already counts easing as on, so the toggle does not alter it.
    if (!prefs_.autoEasing) sendHint(panel_.stepCount > 1 ? (on ? 4 : 6) : (on ? 3 : 5));
    message(on ? "Easing: Enabled" : "Easing: Disabled", true);
  }
  if (latches_.pressed('G')) {
    const bool on = toggle(panel_.groupsAsCompound);
    qxshared::invalidateView(view);
    message(on ? "Groups as Compound: Enabled" : "Groups as Compound: Disabled", true);
  }
  if (latches_.pressed('L'))
    message(toggle(panel_.loopsInvert) ? "Loops Invert" : "Loops Cut", true);
  if (latches_.pressed('T') && panel_.stepCount != 1)
    message(toggle(panel_.distanceIsTotal) ? "Distance is Total" : "Distance is First", true);
  if (latches_.pressed('R') && panel_.stepCount != 1)
    message(toggle(panel_.useRandomization) ? "Randomization: Enabled" : "Randomization: Disabled",
            true);
  snappingKey(snappingOff_, smartGuides, m);
  if (latches_.pressed('Q')) {
    prefs_.previewType = prefs_.previewType >= 1 ? 0 : 1;
    // The line preview then shows the panel's values instead of those stored with the art.
    if (prefs_.previewType == 1) hover_.ownParameters = false;
    qxshared::invalidateView(view);
    forcePreview = true;
  }
  // On a US keyboard these are the bracket keys. Increase wins if both directions are held.
  const bool more = keyDown(VK_OEM_6) || keyDown(VK_UP);
  if (more) showStepsReadout(true);
  else if (keyDown(VK_OEM_4) || keyDown(VK_DOWN)) showStepsReadout(false);
  if (panel_.useEasing || prefs_.autoEasing) {
    if (keyDown(VK_LEFT)) changeEasing(0, false);
    else if (keyDown(VK_RIGHT)) changeEasing(0, true);
    const int digit = lowestDigitDown("123456789");
    // Digit 3 sets 0.3; the last argument has no effect for a non-zero value.
    if (digit > 0) changeEasing(digit / 10.0, false);
  }
}

// Handles the keys first, then measures the distance from the path to the cursor and writes it to
// the panel. The document is not changed here; mouseUp does that.
HostErr OffsetTool::mouseDrag(const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  // Taken before the keys are handled, so a change made by a key rebuilds the preview just as a
  // new distance does.
  const OffsetParams entry = panel_;
  const bool smart = smartGuidesOn(view);
  bool forcePreview = false;
  handleDragKeys(forcePreview, smart, m);
  const bool moved = m.cursor.h != mouseDown_.h || m.cursor.v != mouseDown_.v;
  if (startDrag(moved, hover_.targetArt != nullptr) && hover_.targetArt && prefs_.previewType == 1)
    hover_.ownParameters = false;
  if (cancelOnEscape()) return 0;
  const OffsetHoverGeometry* g = currentHoverGeometry();
  if (!cancelled_ && state_ == offsetstate::kDragTarget && g) {
    previous_ = current_;
    current_ = m.cursor;
    snapped_ = snappingOff_ ? m.cursor : qxshared::snapPoint(view, m);
    double ignored = 0;
    // The anchor slides along the path to stay nearest to the cursor instead of remaining where
    // the press was. The tangent is not needed, because the direction is taken from the outline
    // below.
    nearestPointOnSegmentLists(*context_.scratch, g->segmentLists, toGeom(snapped_), dragAnchor_,
                               ignored);
    dragPoint_ = toGeom(snapped_);
    // Rounds the length and keeps the direction, moving the point along the line from the anchor.
    if (altDown(m))
      dragPoint_ = pointTowardAtDistance(
          dragAnchor_, qxshared::roundToViewStep(view, pointDistance(dragPoint_, dragAnchor_)),
          dragPoint_);
    GeomPoint q = dragAnchor_;
    nearestPointOnSubpaths(*context_.scratch, g->outlines, dragAnchor_, q);
    dragAngle_ = std::atan2(q.y - dragAnchor_.y, q.x - dragAnchor_.x);
    // Brings the angle into the range from 0 to 2 pi: -pi/2 becomes 3 pi/2.
    if (dragAngle_ < 0) dragAngle_ += 2 * kPi;
    const double length = pointDistance(dragPoint_, dragAnchor_);
    const GeomPoint u{std::cos(dragAngle_), std::sin(dragAngle_)};
    // The sign comes from comparing the cursor with one point on each side at the same length.
    // With the anchor at (0, 0), outwards pointing up and the cursor at (0, -5), the inside point
    // is (0, -5) and the distance becomes -5. A tie counts as outside.
    const GeomPoint inside{dragAnchor_.x - length * u.x, dragAnchor_.y - length * u.y};
    const GeomPoint outside{dragAnchor_.x + length * u.x, dragAnchor_.y + length * u.y};
    panel_.distance =
        pointDistance(inside, dragPoint_) < pointDistance(outside, dragPoint_) ? -length : length;
    const double old = lastStepDistance_;
    lastStepDistance_ = lastDistanceOf(panel_);
    if (prefs_.previewType == 0) {
      if (forcePreview || !(panel_ == entry)) {
        buildPreview(hover_.targetArt, false);
        // The larger of the old and new distance is used, so a shrinking preview is erased
        // completely. Going from 20 to 10 invalidates a margin of about 28.3.
        invalidateArtArea(hover_.targetArt,
                          std::max(std::abs(lastStepDistance_), std::abs(old)) * kDiagonal);
      }
    } else {
      // Invalidates the line where it was; the second call after a and b have moved covers where
      // it is now.
      invalidatePreview(hover_);
      hover_.a = dragAnchor_;
      if (!panel_.distanceIsTotal && panel_.stepCount != 1 && panel_.distance != 0) {
        // The line reaches to the last step, not the first. With a distance of 5 and a last step
        // of 15, f is 3. A zero distance is kept out as it would divide by zero.
        const double f = lastStepDistance_ / panel_.distance;
        hover_.b = {dragAnchor_.x + (dragPoint_.x - dragAnchor_.x) * f,
                    dragAnchor_.y + (dragPoint_.y - dragAnchor_.y) * f};
      } else {
        hover_.b = dragPoint_;
      }
      invalidatePreview(hover_);
    }
    if (prefs_.showReadout) showDistanceReadout(panel_, false);
    refreshPanel();
    setCursor(targetCursor());
  }
  if (patternMark_ || (prefs_.selectedOnly && noSelection_)) invalidateMarks(previous_, current_);
  qxshared::invalidateFeedbackPoints(view, previous_, current_, context_.now());
  qxshared::refreshViewIfScrolled(view);
  return 0;
}

// ---- Release ----

HostErr OffsetTool::mouseUp(const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  current_ = m.cursor;
  sendHint(0);
  if (releaseCommits(hover_.targetArt)) {
    // Kept separately because the hover is cleared before the end.
    HostArtHandle target = hover_.targetArt;
    // A click with Shift and no drag applies the panel distance to the opposite side. It has to
    // happen before the effect is written.
    if (!dragging_ && shiftDown(m)) {
      panel_.distance = -panel_.distance;
      refreshPanel();
    }
    // Stays null when the user declines, and then no commit is recorded.
    const char* name = nullptr;
    // Art that already has the effect gets its first instance rewritten, without the questions
    // asked for a new one.
    if (links_.countInstances && links_.countInstances(target) > 0) {
      if (links_.writeFirstInstance) links_.writeFirstInstance(target, panel_);
      name = "Edit QX Offset";
    } else {
      bool go = true, tested = false, complex = false;
      // The stroke is examined only if a preference makes use of the answer.
      if (!prefs_.cftTipDisabled || prefs_.preEffectForComplex) {
        tested = true;
        complex = links_.hasComplexStroke && links_.hasComplexStroke(target);
        if (complex && !prefs_.cftTipDisabled) {
          const int32_t answer =
              context_.modal("LOComplexStrokeTipDLOG", 16015, links_.complexStrokeTipInit);
          // Answer 3 applies the effect with the second argument true, answer 2 gives up, and
          // others go on to the ordinary route below.
          if (answer == 3) {
            if (links_.applyEffect) links_.applyEffect(target, true);
            name = "Apply QX Offset";
            go = false;
          } else if (answer == 2) {
            go = false;
          }
        } else if (complex) {
          // With the tip disabled, getting here means preEffectForComplex is on, so that variant
          // is applied without asking.
          if (links_.applyEffect) links_.applyEffect(target, true);
          name = "Apply QX Offset";
          go = false;
        }
      }
      // Asked last, and only if the effect is still going to be applied.
      if (go && hover_.nibwave && context_.modal("LONibwaveWarning", 16026, nullptr) != 1)
        go = false;
      if (go) {
        if (links_.applyEffect) links_.applyEffect(target, false);
        // Marking the entry as keep lets it use its own parameters and preview from now on. Art
        // found to have a complex stroke is left out.
        if (!(tested && complex) && targetIndex_ >= 0 &&
            static_cast<size_t>(targetIndex_) < targets_.size())
          targets_[static_cast<size_t>(targetIndex_)].keep = true;
        name = "Apply QX Offset";
      }
    }
    if (name) selectCommitted(name, target, true);
    refreshTarget(target);
    // Done explicitly, because clearPreviews passes over kept entries and refreshTarget returns
    // early when it reads no instance.
    if (const int32_t index = findTargetIndex(target); index >= 0)
      targets_[static_cast<size_t>(index)].preview.clear();
    clearPreviews();
    hover_.clear();
    lastMouseUp_ = current_;
    // Must precede trackCursor, which searches for a target only when idle. That call finds the
    // art again, now with the parameters just written.
    state_ = offsetstate::kIdle;
    clearSnapFeedback(view, m);
    trackCursor(m);
  }
  // Runs whether or not anything was committed.
  endRelease();
  return 0;
}

}  // namespace vestora
