// The Block Shadow tool's messages: select and deselect, tracking, the press (which may
// gather the vanishing-point handles), the drag with its keys, and the release that writes
// the shadow, moves linked vanishing points and detaches the shadow when asked.
#include "vestora/offset/tools/BlockShadowTool.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {

namespace {

constexpr double kPi = std::numbers::pi;
// Two step values closer than this (in percent) are the same multiple of the step.
constexpr double kStepTolerance = 1e-7;
constexpr const char* kShadowNote = "QXVE1BlockShadow";
constexpr const char* kConsumingShadowNote = "QXVE1BlockConsumingShadow";

// Brings an angle in radians into one positive turn. fmod keeps the sign of its argument, so a
// negative remainder needs a full turn added: -90 degrees becomes 270.
double normalizeAngle(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// The direction of `phi` snapped to the nearest multiple of 45 degrees from `constrain`.
double constrainedDirection(double phi, double constrain) {
  // Adding 0.5 before cutting rounds to the nearest step, which works because the normalized angle
  // is not negative. For 100 degrees and no constrain angle, 100 / 45 + 0.5 is 2.72, so k is 2 and
  // the result 90 degrees. Close to a full turn k reaches 8, which is the same direction as 0.
  const double k = std::trunc(normalizeAngle(phi - constrain) / (kPi / 4) + 0.5);
  return k * kPi / 4 + constrain;
}

// The art's note as UTF-8, or an empty string when there is none or a call fails. Callers
// therefore see a failed read as art without a note.
std::string artNote(HostArtHandle art) {
  if (!sAIArt->HasNote(art)) return {};
  HostUnicodeString s = nullptr;
  if (sAIUnicodeString->NewFromUTF8("", 0, &s) != 0) return {};
  std::string text;
  if (sAIArt->GetNote(art, s) == 0) {
    char buffer[256] = {};
    size_t length = 0;
    if (sAIUnicodeString->GetUTF8(s, buffer, sizeof buffer, &length) == 0) text = buffer;
  }
  // Reached whether or not the note could be read, so the host string does not leak.
  sAIUnicodeString->Dispose(s);
  return text;
}

// Tests each axis by itself, so the reach is a square with its edge included. Both points must be
// in the same coordinates; rewriteLinkedVanishingPoints compares stored ones.
bool nearPoint(double ax, double ay, double bx, double by) {
  return std::abs(ax - bx) <= kLinkedVanishingPointTolerance &&
         std::abs(ay - by) <= kLinkedVanishingPointTolerance;
}

}  // namespace

// Moves a fraction to the next multiple of step, which is in percent and must be positive. With a
// step of 5, 0.53 goes up to 0.55 and down to 0.50. Results are held at low and high, and a value
// already at or beyond the limit in its direction is returned as it is, so callers can compare for
// equality to see that nothing happened.
double stepFraction(double value, int32_t step, bool up, double low, double high) {
  const double percent = 100 * value;
  if (up) {
    if (value >= high) return value;
    // A value a rounding error below a multiple would otherwise be lifted by that error alone and
    // the key would seem dead. Within the tolerance it counts as being on the multiple and moves
    // by a whole step.
    const double m = std::ceil(percent / step);
    double next =
        std::abs(percent - m * step) <= kStepTolerance ? value + step / 100.0 : m * step / 100.0;
    return next >= high ? high : next;
  }
  if (value <= low) return value;
  const double m = std::floor(percent / step);
  double next =
      std::abs(percent - m * step) <= kStepTolerance ? value - step / 100.0 : m * step / 100.0;
  return next < low ? low : next;
}

BlockShadowTool::BlockShadowTool(ToolContext& context, BlockShadowParams& panel,
                                 BlockShadowToolPreferences& preferences,
                                 BlockShadowEffectLinks links)
    : EffectTool(context, panel, preferences, std::move(links)) {}

// Returns a reference to the hit's instance or to the live panel, not a copy: it must not outlive
// the hit, and in the second case it changes along with the panel.
const BlockShadowParams& BlockShadowTool::ownParameters(const BlockShadowHit& h) const {
  return h.hasInstance ? h.instance : panel_;
}

int32_t BlockShadowTool::targetCursor(bool dragging) const {
  if (dragging && detach_)
    return hit_.member ? cursor::kShadowDefineHollowDetach : cursor::kShadowDefineDetach;
  return hit_.member ? cursor::kShadowDefineHollow : cursor::kShadowDefine;
}

// The hint depends on whether vanishing-point handles are present, so it is worth asking again
// when handles_ or the hover changes.
uint8_t BlockShadowTool::idleHint(bool overTarget) const {
  if (overTarget) return handles_.empty() ? 2 : 5;
  return handles_.empty() ? 0 : 6;
}

void BlockShadowTool::message(const std::string& text) {
  showMessage(text);
  qxshared::invalidateView(*context_.view);
}

// The preview is cleared first, because clearing the hit loses the target it is looked up by.
void BlockShadowTool::forgetHover() {
  clearTargetPreview(hit_.target);
  hit_.clear();
}

void BlockShadowTool::previewTypeChanged() { clearPreviews(); }

// Types 0 and 1 use the wireframe, unless trackCursor has switched this target to the fast
// outline.
void BlockShadowTool::computePreview(HostArtHandle art, bool useOwnParameters) {
  if (prefs_.previewType < 2 && !autoSwitched_) computeWireframe(art, useOwnParameters);
  else computeFastOutline(art, useOwnParameters);
}

// ---- Select and deselect ----

HostErr BlockShadowTool::select(const HostToolMessage&) {
  qxshared::ViewState& view = *context_.view;
  hit_.clear();
  beginSelect();
  rebuildHandles();
  sendHint(handles_.empty() ? 0 : 6);
  // Parks the remembered cursor far away, so the first tracking message does not treat a position
  // from an earlier use as the previous one.
  current_ = toGeom(kFarPoint);
  hideLabel(view, Label::readout);
  endSelect();
  return 0;
}

HostErr BlockShadowTool::deselect(const HostToolMessage&) {
  beginDeselect();
  // The cached targets hold art handles, which should not be kept while the tool is inactive and
  // the document can change. activeHandle_ is an index into handles_ and has to be reset along
  // with it.
  targets_.clear();
  handles_.clear();
  activeHandle_ = -1;
  processed_ = nullptr;
  index_.clear();
  return 0;
}

// ---- Tracking ----

HostErr BlockShadowTool::trackCursor(const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  // Both positions are kept because the repaint at the end covers the place the cursor left as
  // well as the one it reached.
  previous_ = current_;
  current_ = toGeom(m.cursor);
  if (trackPatternEditing(toHost(previous_), toHost(current_))) return 0;
  const bool wasOver = overTarget_;
  overTarget_ = false;
  const bool alt = altDown(m);
  followInsertionLock();
  if (state_ == shadowstate::kIdle) {
    // The former hit is kept for comparison: it tells whether the target changed and which preview
    // and vanishing point need repainting.
    const BlockShadowHit old = hit_;
    hit_.clear();
    GeomPoint out;
    hitTest(out, current_, hit_);
    if (!hit_.target) {
      if (old.target) invalidateTargetPreview(old);
      expireLabel(view, Label::readout);
      setCursor(cursor::kCrosshair);
    } else {
      overTarget_ = true;
      // The switch to the fast outline is decided anew for each target, so a heavy one does not
      // affect the next.
      autoSwitched_ = false;
      if (old.target && old.target != hit_.target) invalidateTargetPreview(old);
      int32_t index = findTarget(hit_.target);
      // Geometry is built on the first hover and then reused. The index is looked up again
      // afterwards, since building may have added the entry.
      if (index < 0 || !targetHasPreviewData(index, prefs_.previewType)) {
        buildOutline(hit_);
        if (!hit_.complex) buildGeometry(hit_, true);
        index = findTarget(hit_.target);
      }
      // Complex targets get an outline but no casting geometry here, so only the fast outline can
      // be shown for them.
      if (hit_.complex) {
        autoSwitched_ = true;
      } else if (prefs_.previewType != 2 && prefs_.autoSwitchPreview && index >= 0) {
        size_t anchors = 0;
        for (const BezierSubpath& s : targets_[static_cast<size_t>(index)].unionOutline.subpaths)
          anchors += s.anchors.size();
        // The limit itself still counts as light: with a threshold of 500, 500 anchors keep the
        // wireframe and 501 switch to the outline.
        autoSwitched_ = anchors > static_cast<size_t>(prefs_.autoSwitchThreshold);
      }
      // An empty preview is the sign that it has to be computed; clearing it elsewhere is enough
      // to have it redone here.
      if (index >= 0 && targets_[static_cast<size_t>(index)].preview.empty())
        computePreview(hit_.target, true);
      // The colour of the Full preview: that of the paint field carrying the shadow, else
      // the artwork's.
      if (index >= 0 && prefs_.previewType == 0) {
        HostColor& colour = targets_[static_cast<size_t>(index)].artworkColor;
        // The second lookup runs only if the first left the colour uncomputed. A kColorNone from
        // the first is a valid answer and ends the search.
        if (colour.kind == kColorNotComputed && hit_.hasInstance && links_.effect)
          findBlockShadowFillColor(hit_.target, links_.effect(), colour);
        if (colour.kind == kColorNotComputed)
          findArtworkShadowColor(hit_.target, colour, &context_.suites);
      }
      if (!alt && prefs_.showReadout) buildReadout(ownParameters(hit_));
      else expireLabel(view, Label::readout);
      if (old.target != hit_.target) invalidateTargetPreview(hit_);
      setCursor(targetCursor(false));
      // Old and new vanishing points can lie far from both targets, so they are repainted on their
      // own.
      if (old.target) invalidateVanishingPointOf(ownParameters(old));
      invalidateVanishingPointOf(ownParameters(hit_));
      invalidateHandles(false);
    }
  }
  if (overTarget_ != wasOver) sendHint(idleHint(overTarget_));
  qxshared::invalidateFeedbackPoints(view, toHost(previous_), toHost(current_), context_.now());
  return 0;
}

// ---- Press ----

HostErr BlockShadowTool::mouseDown(const HostToolMessage& m) {
  const bool shift = shiftDown(m);
  const bool alt = altDown(m);
  beginPress();
  guidesSuspended_ = false;
  // Cleared on each press, so a detach or a gathering from the last drag cannot carry over into
  // this release.
  detach_ = gathered_ = false;
  gatheredFrom_.clear();
  current_ = mouseDown_ = snapped_ = toGeom(m.cursor);
  if (state_ == shadowstate::kLocked) return 0;
  // Gathering takes precedence over a press on a target, but needs at least one handle; without
  // handles the same keys make an ordinary press.
  const bool gather = shift && alt && !handles_.empty();
  if (hit_.target && !gather) {
    // Editing starts from the shadow's own values, so the drag changes only what the user moves.
    // For art without a shadow the panel's values stay.
    if (hit_.hasInstance) panel_ = hit_.instance;
    setCursor(targetCursor(false));
    if (const int32_t i = findTarget(hit_.target); i >= 0) {
      const GeomPoint& c = targets_[static_cast<size_t>(i)].centre;
      // How far from the target's centre it was grabbed. mouseDrag uses this to keep the grabbed
      // spot under the cursor when the scale is not 1.
      grabOffset_ = {hit_.point.x - c.x, hit_.point.y - c.y};
    }
    // Taken after the instance was loaded into the panel. The release compares other shadows with
    // this vanishing point to find those linked to it.
    atDragStart_ = panel_;
    activeHandle_ = panel_.fixedVP ? updateHandle(hit_.target, panel_) : -1;
    return 0;
  }
  if (!gather) return 0;
  // Shift+Alt: every handle jumps to the cursor and follows the drag. Each gathered
  // handle's art and its vanishing point before are kept, so the release rewrites these
  // shadows only.
  for (const VanishingPointHandle& h : handles_) {
    Gathered g{h.art, 0, 0};
    // Recorded in stored coordinates, as the release compares them with stored parameters. This
    // must happen before the handles are moved to the cursor below, or the old points would be
    // lost.
    artworkToStored(h.point, g.vpX, g.vpY);
    gatheredFrom_.push_back(g);
  }
  activeHandle_ = 0;
  hit_.clear();
  // The first handle's art stands for all gathered ones: it drives the preview and is the target
  // that mouseUp writes to.
  hit_.art = hit_.target = handles_.front().art;
  hit_.kind = -1;
  hit_.handle = true;
  hit_.point = mouseDown_;
  if (links_.readInstances) {
    const std::vector<BlockShadowParams> all = links_.readInstances(hit_.target);
    if (!all.empty()) {
      hit_.hasInstance = true;
      hit_.instance = all.front();
      panel_ = all.front();
    }
  }
  for (VanishingPointHandle& h : handles_) h.point = mouseDown_;
  // Overrides the point just loaded from the instance, so it has to come after that. atDragStart_
  // then holds the gathered position.
  artworkToStored(mouseDown_, panel_.vpX, panel_.vpY);
  atDragStart_ = panel_;
  if (links_.refreshPanel) links_.refreshPanel();
  if (!targetHasPreviewData(findTarget(hit_.target), prefs_.previewType)) {
    buildOutline(hit_);
    if (!hit_.complex) buildGeometry(hit_, true);
  }
  // Computed from the panel, not from the instance, because only the panel has the new vanishing
  // point.
  computePreview(hit_.target, false);
  invalidateTargetPreview(hit_);
  invalidateHandles(false);
  if (prefs_.showReadout) buildReadout(panel_);
  setCursor(targetCursor(false));
  sAIDocument->RedrawDocument();
  // Set once everything is gathered. It makes mouseDrag move all handles and the release rewrite
  // all the recorded shadows.
  gathered_ = true;
  return 0;
}

// ---- Drag ----

void BlockShadowTool::stepScale(bool up) {
  if (state_ == shadowstate::kCancelled) return;
  const double next = stepFraction(panel_.scale, prefs_.arrowKeyStep, up, 0, 100);
  if (next == panel_.scale) return;
  panel_.scale = next;
  if (links_.refreshPanel) links_.refreshPanel();
  if (prefs_.previewType == 2) computeFastOutline(hit_.target, !dragging_);
  else computeWireframe(hit_.target, !dragging_);
}

// The gap is held between 0 and 1. No preview is computed here; mouseDrag sees that the panel
// differs from its copy and does it.
void BlockShadowTool::stepGap(bool up) {
  const double next = stepFraction(panel_.gapValue, prefs_.arrowKeyStep, up, 0, 1);
  if (next == panel_.gapValue) return;
  panel_.gapValue = next;
  qxshared::invalidateView(*context_.view);
}

// Handles the keys held or pressed during a drag. Some branches compute a preview themselves,
// while others only change the panel and leave the rest to mouseDrag, which compares the panel
// with the copy it made before this call.
void BlockShadowTool::handleDragKeys(bool& recompute, bool smartGuides, const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  readoutKey();
  if (defaultsKey()) {
    recompute = true;
    qxshared::invalidateView(view);
  }
  if (colourKey() && !dragging_) qxshared::invalidateView(view);
  if (latches_.pressed('G')) {
    panel_.useGap = panel_.useGap ? 0 : 1;
    qxshared::invalidateView(view);
  }
  if (latches_.pressed('Q')) {
    // If the target was switched to the fast outline automatically, the first press goes to type 1
    // and lifts that switch. Otherwise the types run 2, 1, 0 and then 2 again.
    if (autoSwitched_) {
      prefs_.previewType = 1;
      autoSwitched_ = false;
    } else {
      prefs_.previewType = prefs_.previewType <= 0 ? 2 : prefs_.previewType - 1;
    }
    if (prefs_.previewType == 2) {
      computeFastOutline(hit_.target, false);
    } else if (hit_.target) {
      const int32_t i = findTarget(hit_.target);
      // With type 2 only the outline may have been built, so the casting regions are made up for
      // before the wireframe.
      if (i < 0 || targets_[static_cast<size_t>(i)].casting.empty() ||
          targets_[static_cast<size_t>(i)].outline.empty()) {
        buildOutline(hit_);
        buildGeometry(hit_, true);
      }
      computeWireframe(hit_.target, false);
    }
    qxshared::invalidateView(view);
  }
  if (latches_.pressed('S')) {
    panel_.shadowStrokes = panel_.shadowStrokes ? 0 : 1;
    // Whether strokes cast is part of the casting regions, so these are rebuilt, from the panel
    // that holds the new setting.
    if (hit_.target) buildGeometry(hit_, false);
    qxshared::invalidateView(view);
  }
  if (snappingKey(guidesSuspended_, smartGuides, m)) qxshared::invalidateView(view);
  if (latches_.pressed('X')) {
    detach_ = !detach_;
    message(detach_ ? "Detach Enabled" : "Detach Disabled");
  }
  if (keyDown(VK_OEM_6) || keyDown(VK_UP)) stepScale(true);
  else if (keyDown(VK_OEM_4) || keyDown(VK_DOWN)) stepScale(false);
  // Digits set the scale directly: 1 and 2 as they read, 5 for half, 7 for three quarters and 0
  // for a shadow that shrinks to its vanishing point. If several are down, the first in the table
  // wins.
  static constexpr struct {
    int key;
    double scale;
  } kScaleKeys[] = {{'1', 1}, {'2', 2}, {'5', 0.5}, {'7', 0.75}, {'0', 0}};
  for (const auto& k : kScaleKeys)
    if (keyDown(k.key)) {
      panel_.scale = k.scale;
      qxshared::invalidateView(view);
      break;
    }
  if (keyDown(VK_LEFT)) stepGap(false);
  else if (keyDown(VK_RIGHT)) stepGap(true);
}

HostErr BlockShadowTool::mouseDrag(const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  // Copied before the keys are handled, so that a key press with the mouse at rest also counts as
  // a change and renews the preview.
  const BlockShadowParams copy = panel_;
  bool recompute = false;
  const double zoom = currentZoom(view);
  handleDragKeys(recompute, smartGuidesOn(view), m);
  // True when the vanishing point itself was grabbed. With a fixed point but no handle, the drag
  // moves the point by the cursor's offset instead.
  const bool handleDrag = panel_.fixedVP && hit_.handle;
  const GeomPoint event = toGeom(m.cursor);
  if (startDrag(!(event == mouseDown_), hit_.target != nullptr)) {
    qxshared::invalidateView(view);
    if (hit_.target) sendHint(handleDrag ? 4 : (panel_.fixedVP ? 3 : 1));
  }
  if (cancelOnEscape()) return 0;
  if (dragging_ && !cancelled_) {
    if (patternMark_) {
      previous_ = current_;
      current_ = event;
      invalidateProhibitedMark(view, toHost(previous_));
      invalidateProhibitedMark(view, toHost(current_));
    }
  }
  if (!cancelled_ && state_ == shadowstate::kDragTarget) {
    const bool shift = shiftDown(m);
    const bool alt = altDown(m);
    const bool ctrl = modifierDown(m, kHostCtrlKey, VK_CONTROL);
    previous_ = current_;
    current_ = event;
    bool snappedToHandle = false;
    // Ctrl takes the raw cursor position and passes over both handles and guides.
    if (ctrl) {
      snapped_ = current_;
      snappedToHandle = true;
    } else if (handleDrag) {
      double best = 999999;
      for (size_t i = 0; i < handles_.size(); ++i) {
        // The dragged handle is left out, or it would snap to its own last position and stick
        // there.
        if (static_cast<int32_t>(i) == activeHandle_) continue;
        const double d = pointDistance(handles_[i].point, current_);
        if (d < kToolHitPixels / zoom && d < best) {
          best = d;
          snapped_ = handles_[i].point;
          snappedToHandle = true;
        }
      }
    }
    // Other handles come before guides. With guides suspended the cursor position is used as it
    // is.
    if (!snappedToHandle)
      snapped_ = guidesSuspended_ ? current_ : toGeom(qxshared::snapPoint(view, m));
    // Repaints the old preview and handle before they change; the calls after the update cover the
    // new ones. Without both, traces would remain.
    invalidateTargetPreview(hit_);
    invalidateHandles(true);
    const GeomPoint a = hit_.point;
    const double constrain = context_.constrainAngle * kPi / 180;
    if (!panel_.fixedVP) {
      GeomPoint p = snapped_;
      // Adds the drag to the shadow's existing offset: a length of 10 at 0 degrees dragged 5 to
      // the right becomes 15. The grab correction below is for drags that set the offset afresh.
      if (prefs_.editExistingRelatively && hit_.hasInstance) {
        const double theta = hit_.instance.angle * kPi / 180;
        p = {p.x + hit_.instance.length * std::cos(theta),
             p.y + hit_.instance.length * std::sin(theta)};
      } else if (panel_.scale != 1) {
        // Scaling about the centre pulls the grabbed spot towards it, and this makes up for that.
        // Grabbed 20 right of the centre at scale 0.5, the spot would end 10 short, so the offset
        // grows by 10 and the spot stays at the cursor.
        p = {p.x + (1 - panel_.scale) * grabOffset_.x, p.y + (1 - panel_.scale) * grabOffset_.y};
      }
      double length = pointDistance(p, a);
      const double phi = std::atan2(p.y - a.y, p.x - a.x);
      GeomPoint farPoint = p;
      double angle = phi * 180 / kPi;
      if (shift) {
        // Projects the dragged point onto the nearest 45-degree direction instead of just turning
        // it, so the length shortens: 10 at 40 degrees becomes about 9.96 at 45.
        const double psi = constrainedDirection(phi, constrain);
        const double t = std::cos(phi - psi) * length;
        farPoint = {a.x + t * std::cos(psi), a.y + t * std::sin(psi)};
        length = t;
        angle = psi * 180 / kPi;
      }
      // Rounds the length after any constraint, so it keeps the direction Shift has set. The zero
      // case is split off because the factor divides by d.
      if (alt) {
        const double d = pointDistance(farPoint, a);
        if (d == 0) {
          farPoint = a;
        } else {
          const double f = qxshared::roundToViewStep(view, d) / d;
          farPoint = {a.x + (farPoint.x - a.x) * f, a.y + (farPoint.y - a.y) * f};
        }
        length = pointDistance(farPoint, a);
      }
      panel_.length = length;
      panel_.angle = angle;
    } else {
      // Starts from the raw cursor, so Shift replaces any snapping found above.
      if (shift) {
        const double phi = std::atan2(current_.y - a.y, current_.x - a.x);
        const double j = pointDistance(current_, a);
        const double psi = constrainedDirection(phi, constrain);
        const double t = std::cos(phi - psi) * j;
        snapped_ = {a.x + t * std::cos(psi), a.y + t * std::sin(psi)};
      }
      if (!hit_.handle) {
        panel_.vpX = atDragStart_.vpX + (snapped_.x - a.x);
        panel_.vpY = atDragStart_.vpY - (snapped_.y - a.y);
        // The active handle follows the parameters, which are the leading values in this branch.
        if (activeHandle_ >= 0 && static_cast<size_t>(activeHandle_) < handles_.size())
          handles_[static_cast<size_t>(activeHandle_)].point =
              storedToArtwork(panel_.vpX, panel_.vpY);
      } else {
        artworkToStored(snapped_, panel_.vpX, panel_.vpY);
        // After a gathering all handles move together, otherwise only the active one.
        for (size_t i = 0; i < handles_.size(); ++i)
          if (gathered_ || static_cast<int32_t>(i) == activeHandle_) handles_[i].point = snapped_;
      }
    }
    // Skipped when neither keys nor mouse changed a parameter, since the wireframe is costly to
    // build.
    if (recompute || !(panel_ == copy)) computePreview(hit_.target, false);
    invalidateTargetPreview(hit_);
    invalidateHandles(false);
    if (prefs_.showReadout) buildReadout(panel_);
    if (links_.refreshPanel) links_.refreshPanel();
    setCursor(targetCursor(true));
  }
  qxshared::invalidateFeedbackPoints(view, toHost(previous_), toHost(current_), context_.now());
  qxshared::refreshViewIfScrolled(view);
  return 0;
}

// ---- Release ----

void BlockShadowTool::rewriteLinkedVanishingPoints(HostArtHandle target) {
  // Gives the new vanishing point to other shadows. After a gathering these are the first shadows
  // of the recorded art, plus those that shared an old point if linking is on; otherwise those
  // whose point matched this one when the drag began.
  if (!links_.readInstances || !links_.setRealParam) return;
  ArtList linked;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectVisibleArt(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0) continue;
    const std::vector<BlockShadowParams> all = links_.readInstances(art);
    for (size_t pos = 0; pos < all.size(); ++pos) {
      const BlockShadowParams& r = all[pos];
      if (!r.fixedVP) continue;
      bool rewrite = false;
      if (gathered_) {
        // An art that was gathered is matched by its handle, so its point need not agree with any
        // other. Further shadows on the same art qualify only through linking.
        for (const Gathered& g : gatheredFrom_)
          rewrite = rewrite || (pos == 0 && g.art == art) ||
                    (prefs_.linkVanishingPoints && nearPoint(r.vpX, r.vpY, g.vpX, g.vpY));
      } else {
        rewrite = nearPoint(r.vpX, r.vpY, atDragStart_.vpX, atDragStart_.vpY);
      }
      if (!rewrite) continue;
      const auto index = static_cast<int32_t>(pos);
      // The position within the art is passed along, so a second or third shadow is changed
      // without touching the first.
      links_.setRealParam(art, index, "VPX", panel_.vpX);
      links_.setRealParam(art, index, "VPY", panel_.vpY);
      // Only the first shadow is cached and selected for; a later one is written without these
      // steps. The target is left out of the list because the release has already selected it.
      if (pos == 0) {
        refreshTargetParameters(art);
        if (context_.editedArt) context_.editedArt->push_back(art);
        if (art != target) linked.push_back(art);
      }
    }
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  // Selecting waits until the set has been walked and disposed of.
  for (HostArtHandle art : linked) {
    selectArt(art);
    ArtList members;
    if (links_.effectTargets) links_.effectTargets(art, members);
    for (HostArtHandle a : members) selectArt(a);
  }
}

// The shadow becomes ordinary art below the target. The effect is removed only when
// shadow art was produced; every other outcome leaves the target as it was and disposes
// of what the attempt made.
bool BlockShadowTool::detachShadow(HostArtHandle target) {
  HostArtHandle duplicate = nullptr;
  // All work is done on a copy below the target, so a failure further on can be undone by
  // disposing of the copy.
  if (sAIArt->DuplicateArt(target, hostart::kPlaceBelow, target, &duplicate) != 0 || !duplicate)
    return false;
  HostArtHandle expansion = nullptr;
  if (links_.expandAppearance) {
    expansion = links_.expandAppearance(duplicate);
  } else if (context_.suites.expand && context_.suites.expand->Expand(duplicate, 0, 0) == 0) {
    expansion = duplicate;
  }
  // An expansion may have taken the duplicate's place.
  const bool duplicateLeft = expansion != duplicate && sAIArt->ValidArt(duplicate, 1);
  if (!expansion) {
    if (duplicateLeft) sAIArt->DisposeArt(duplicate);
    return false;
  }
  if (duplicateLeft) sAIArt->DisposeArt(duplicate);
  // The shadow pieces are sought inside a group. Any other result has nothing to separate and is
  // disposed of.
  if (pluginbase::artType(expansion) != hostart::kGroup) {
    sAIArt->DisposeArt(expansion);
    return false;
  }
  ArtList parts;
  collectPathArt(expansion, parts, false, false);
  int moved = 0;
  // Each piece goes directly below the expansion and pushes earlier ones down. Walking backwards
  // therefore keeps the order: from A, B, C, first C is placed, then B above it, then A above
  // both.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    const std::string note = artNote(*it);
    if (note == kShadowNote) {
      sAIArt->DeleteNote(*it);
      sAIArt->ReorderArt(*it, hostart::kPlaceBelow, expansion);
      ++moved;
    } else if (note == kConsumingShadowNote) {
      sAIArt->DeleteNote(*it);
      HostArtHandle parent = pluginbase::artParent(*it);
      // This kind of shadow moves with its enclosing group, except when that group is the
      // expansion itself, which cannot be placed below itself; then only the path moves.
      sAIArt->ReorderArt(parent == expansion ? *it : parent, hostart::kPlaceBelow, expansion);
      ++moved;
    }
  }
  // Removes what is left of the copied artwork. The pieces moved out above are no longer inside
  // and survive.
  sAIArt->DisposeArt(expansion);
  if (moved == 0) return false;
  if (links_.removeEffect) links_.removeEffect(target);
  // Keeps the cache in step with the removed effect. clearPreviewsOfNewTargets, called next by
  // mouseUp, relies on this flag.
  if (const int32_t i = findTarget(target); i >= 0)
    targets_[static_cast<size_t>(i)].hasInstance = false;
  ArtList members;
  if (links_.effectTargets) links_.effectTargets(target, members);
  for (HostArtHandle a : members) sAIArt->SetArtUserAttr(a, hostart::kSelected, 0);
  sAIArt->SetArtUserAttr(target, hostart::kSelected, 0);
  return true;
}

HostErr BlockShadowTool::mouseUp(const HostToolMessage& m) {
  qxshared::ViewState& view = *context_.view;
  current_ = toGeom(m.cursor);
  // Picks up the hover again without waiting for a mouse move. The state must be idle first,
  // because trackCursor runs its hit test only then.
  auto retrack = [&] {
    clearSnapFeedback(view, m);
    trackCursor(m);
  };
  if (!releaseCommits(hit_.target)) {
    // Nothing to write.
  } else if (hit_.complex && context_.modal("LLSNibwaveWarning", 16025, nullptr) != 1) {
    // Any answer other than 1 cancels: nothing is written and the tool returns to hovering.
    clearPreviewsOfNewTargets();
    hit_.clear();
    state_ = shadowstate::kIdle;
    retrack();
  } else {
    HostArtHandle target = hit_.target;
    const char* name = nullptr;
    // An existing first shadow is overwritten, otherwise one is added. The name passed on to
    // selectCommitted tells the two apart for the user.
    if (links_.countInstances && links_.countInstances(target) > 0) {
      if (links_.writeInstance) links_.writeInstance(target, 0, panel_);
      name = "Edit QX Block Shadow";
    } else {
      if (links_.addInstance) links_.addInstance(target, panel_);
      if (const int32_t i = findTarget(target); i >= 0)
        targets_[static_cast<size_t>(i)].hasInstance = true;
      name = "Apply QX Block Shadow";
    }
    if (context_.editedArt) context_.editedArt->push_back(target);
    selectCommitted(name, target, false);
    // Runs after the target has its new point, and not when detaching, as that takes the effect
    // off the target again.
    if (panel_.fixedVP && !detach_ && (prefs_.linkVanishingPoints || gathered_))
      rewriteLinkedVanishingPoints(target);
    // Reads back what was written, so the next hover shows the stored shadow. This comes before
    // detaching, while the effect is still on the target.
    refreshTargetParameters(target);
    clearTargetPreview(target);
    if (detach_) detachShadow(target);
    clearPreviewsOfNewTargets();
    hit_.clear();
    state_ = shadowstate::kIdle;
    // Keeps just the handle that was dragged, as index 0, to match the reset activeHandle_. After
    // a detach there is no shadow left for it to belong to, so the list is emptied.
    if (!detach_ && activeHandle_ >= 0 && static_cast<size_t>(activeHandle_) < handles_.size()) {
      const VanishingPointHandle kept = handles_[static_cast<size_t>(activeHandle_)];
      handles_.assign(1, kept);
      activeHandle_ = 0;
    } else {
      handles_.clear();
      activeHandle_ = -1;
    }
    retrack();
  }
  // Called on every path, including a release that commits nothing.
  endRelease();
  return 0;
}

}  // namespace vestora
