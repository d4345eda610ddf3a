// The Scatterlet tool's messages: selected and deselected, another tool lent for a while,
// the options, the cursor, and the mouse down, drag and up on the control or the canvas.
#include "scatterly/tools/Scatterlet.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <windows.h>

#include "QXDM/Units.h"
#include "host/PluginGroupSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/TextHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/AnnotationColors.h"
#include "products/shared/artkit/ArtRelations.h"
#include "products/shared/artkit/ArtWalks.h"
#include "products/shared/artkit/BezierGeometry.h"
#include "products/shared/artkit/Outlines.h"
#include "scatterly/engine/Randomize.h"

#include "Scatterlet_p.h"

namespace scatterly::tools {

using namespace detail;

const HostHitTestSuite* sAIHitTest = nullptr;
const HostPluginGroupSuite* sAIPluginGroup = nullptr;

// ---- hint label

void ScatterletTool::showHint() {
  // The text depends on in.hitPart, so a hit test has to come first. A part without a text, such
  // as the apply button, leaves the shown flag and the stamp as they were.
  hintText = annotation.hintText(in);
  if (hintText.empty()) return;
  hintShown = true;
  hintStamp = now ? now() : 0;
}

// Ages the label instead of hiding it at once. Repeated calls add up until showHint sets a new
// stamp.
void ScatterletTool::expireHint() { hintStamp -= 1250; }

// ---- handlers

HostErr ScatterletTool::toolSelect() {
  broadcast(0);
  toolActive = true;
  suppressAnnotation = false;
  // The phases are 0 for mouse down, 1 once a drag has begun, 2 during mouse up and 3 when idle.
  // SLAnnotation::track tells a press from a release by them.
  in.toolPhase = 3;
  in.dragged = in.clickFlag = in.onHandle = false;
  in.overCentre = in.overHue = in.overApply = false;
  hintShown = false;
  in.applyPressed = in.huePressed = in.resetPressed = false;
  hueApplied = false;
  anchor = {kUnsetAnchor, kUnsetAnchor};
  if (refreshZoom) refreshZoom();
  refreshToolAnnotations();
  if (refreshView) refreshView();
  return 0;
}

HostErr ScatterletTool::toolDeselect() {
  if (refreshView) refreshView();
  toolActive = false;
  if (broadcastKeys) broadcastKeys(0, 0);
  return 0;
}

void ScatterletTool::effectiveToolChanged(bool ours) {
  // A lent tool leaves toolActive set, so only a real deselect makes these messages ignored.
  if (!toolActive) return;
  if (ours) {
    suppressAnnotation = false;
    if (refreshView) refreshView();
    broadcast(0);
    return;
  }
  // While another tool is lent the control is suppressed and all hover and drag state is dropped,
  // so that no stale part is acted on when the tool comes back. The next cursor tracking also
  // lifts the suppression.
  suppressAnnotation = true;
  in.dragged = in.firstDrag = in.onHandle = false;
  in.overCentre = in.overHue = in.overApply = false;
  in.hitPart = kNoPart;
  anchor = {kUnsetAnchor, kUnsetAnchor};
  if (refreshView) refreshView();
  if (broadcastKeys) broadcastKeys(0, kSuspendedKeyState);
}

HostErr ScatterletTool::toolEditOptions() {
  // With art selected, Return applies the control as the apply button does and never opens the
  // dialog, even when the values are the identity and there is nothing to do.
  if (keyDown && keyDown(VK_RETURN) && !selectedArt.empty()) {
    if (!annotation.isIdentity()) {
      anchor = annotation.centre;
      randomizeToolArt();
    }
    return 0;
  }
  const bool before = ignoreGrouping;
  if (optionsDialog) optionsDialog();
  // Only a change of the grouping rule needs the annotations gathered again.
  if (ignoreGrouping != before) refreshToolAnnotations();
  return 0;
}

HostErr ScatterletTool::toolTrackCursor(const HostToolMessage& m) {
  prevCursorPoint = cursorPoint;
  cursorPoint = m.cursor;
  suppressAnnotation = false;
  // Any movement between two clicks cancels the pending double click.
  if (dist(prevCursorPoint, cursorPoint) > 0) in.clickFlag = false;
  if (refreshZoom) refreshZoom();
  const bool wasCentre = in.overCentre, wasHue = in.overHue, wasApply = in.overApply,
             wasHandle = in.onHandle;
  // hitTest only sets these flags and never clears them, so they are cleared here, after the old
  // values were saved for the comparison below.
  in.overCentre = in.overHue = in.overApply = in.onHandle = false;
  in.cursorId = kFirstIdleCursor;
  if (!selectedArt.empty()) {
    if (annotation.hitTest(cursorPoint, metrics, in)) showHint();
    else expireHint();
  }
  // Only changes are sent, at most one per move: the first changed flag wins, in the order centre,
  // hue, apply, handle.
  if (in.overCentre != wasCentre) broadcast(in.overCentre ? 3 : 0);
  else if (in.overHue != wasHue) broadcast(in.overHue ? 2 : 0);
  else if (in.overApply != wasApply) broadcast(in.overApply ? 1 : 0);
  else if (in.onHandle != wasHandle) broadcast(in.onHandle ? 4 : 0);
  if (!in.overCentre && !in.overHue && !in.overApply && !in.onHandle) {
    // Off the control, every eighth move picks another idle cursor. The number comes from 6 times
    // a uniform draw, 0.5 giving 3, and is drawn again until it differs from the present one.
    if (++trackCount > 7) {
      trackCount = 0;
      if (draws) {
        int32_t next = cursorVariant;
        while (next == cursorVariant) next = int32_t(6 * draws->uniform());
        cursorVariant = next;
      }
    }
    in.cursorId = kFirstIdleCursor + cursorVariant;
  }
  if (setCursor) setCursor(in.cursorId);
  if (invalidateHint) invalidateHint(prevCursorPoint, cursorPoint);
  return 0;
}

HostErr ScatterletTool::toolMouseDown(const HostToolMessage& m) {
  in.toolPhase = 0;
  in.dragged = colorKeyLatch = groupKeyLatch = false;
  in.overCentre = in.overHue = false;
  // All drag and marquee points start at the press, so the first drag message measures its
  // movement from here.
  downPoint = prevDragPoint = dragPoint = marqueeStart = marqueePrevEnd = cursorPoint =
      prevCursorPoint = effectiveDragPoint = m.cursor;
  in.applyPressed = in.huePressed = in.resetPressed = hueApplied = false;
  if (nextSeed) toolSeed = nextSeed();
  // Idle cursor tracking takes numbers from the same generator, so reseeding at the press makes
  // the following draws depend on the seed and not on how far the pointer wandered before.
  if (draws) draws->reseed(toolSeed);
  in.cursorId = kFirstIdleCursor + cursorVariant;
  if (refreshZoom) refreshZoom();
  if (selectedArt.empty()) {
    clickSelect(m);
  } else {
    // The hit test must precede track, which acts on the part stored in in.hitPart.
    if (annotation.hitTest(cursorPoint, metrics, in)) {
      showHint();
      if (in.onHandle) broadcast(5);
    } else {
      expireHint();
    }
    // A press can change only offset or scale, by landing on a slider's track. Rotation needs a
    // drag or a second click, so it is not compared here.
    const double offset = annotation.offset, scale = annotation.scale;
    in.shift = keyDown && keyDown(VK_SHIFT);
    if (annotation.track(dragPoint, metrics, in) &&
        (annotation.offset != offset || annotation.scale != scale))
      buildToolPreview();
  }
  if (setCursor) setCursor(in.cursorId);
  if (refreshView) refreshView();
  return 0;
}

HostErr ScatterletTool::toolMouseDrag(const HostToolMessage& m) {
  const bool ctrl = keyDown && keyDown(VK_CONTROL);
  if (!selectedArt.empty() && keyDown) {
    if (keyDown('C')) {
      // Drag messages repeat while the key is held; the latch allows one colour step per key
      // press. The index runs 0 to 4 and then starts again at 0.
      if (!colorKeyLatch) {
        colorKeyLatch = true;
        colorIndex = colorIndex >= 4 ? 0 : colorIndex + 1;
        tempMessage = 1;
        tempStamp = now ? now() : 0;
        if (refreshView) refreshView();
      }
    } else {
      colorKeyLatch = false;
    }
    if (keyDown('G')) {
      if (!groupKeyLatch) {
        groupKeyLatch = true;
        // The message is chosen before the flip: 2 when grouping is about to be ignored, 3 when it
        // is about to be respected again.
        tempMessage = ignoreGrouping ? 3 : 2;
        ignoreGrouping = !ignoreGrouping;
        tempStamp = now ? now() : 0;
        refreshToolAnnotations();
        if (refreshView) refreshView();
      }
    } else {
      groupKeyLatch = false;
    }
  }
  // Until the pointer leaves the press point this is still a click. The C and G keys are handled
  // above, so they also work with the pointer at rest.
  if (!in.dragged && samePoint(m.cursor, downPoint)) {
    if (invalidateHint) invalidateHint(prevDragPoint, dragPoint);
    return 0;
  }
  if (in.dragged) {
    // firstDrag lives for one drag message only, which lets track announce the drag once.
    in.firstDrag = false;
  } else {
    in.dragged = in.firstDrag = true;
    in.toolPhase = 1;
    // A fine drag starts from the exact point hit on the part and not from the press beside it, so
    // the knob does not jump at the start.
    if (ctrl) effectiveDragPoint = in.hitPoint;
  }
  prevDragPoint = dragPoint;
  prevCursorPoint = cursorPoint;
  cursorPoint = dragPoint = m.cursor;
  double dx = dragPoint.h - prevDragPoint.h, dy = dragPoint.v - prevDragPoint.v;
  // Control slows the drag to a tenth: a move of 30 counts as 3. The steps are summed in
  // effectiveDragPoint, which therefore may lie away from the pointer, so pressing or releasing
  // Control midway causes no jump.
  if (ctrl) {
    dx /= 10;
    dy /= 10;
  }
  effectiveDragPoint.h += dx;
  effectiveDragPoint.v += dy;
  if (!selectedArt.empty()) {
    const double rotation = annotation.rotation, offset = annotation.offset,
                 scale = annotation.scale;
    in.shift = keyDown && keyDown(VK_SHIFT);
    in.announceDrag = in.hintExpire = false;
    if (annotation.track(effectiveDragPoint, metrics, in)) {
      showHint();
      // track also returns true when only the centre moved, so the values are compared to avoid
      // rebuilding the preview for nothing.
      if (std::fabs(annotation.rotation - rotation) > 1e-7 || annotation.offset != offset ||
          annotation.scale != scale)
        buildToolPreview();
    }
    if (in.announceDrag) broadcast(5);
    if (in.hintExpire) expireHint();
    if (refreshView) refreshView();
  } else if (marqueeMode == 1) {
    marqueeDrag(m.cursor);
  }
  if (invalidateHint) invalidateHint(prevDragPoint, dragPoint);
  return 0;
}

HostErr ScatterletTool::toolMouseUp(const HostToolMessage&) {
  hintShown = false;
  // The phase must be 2 before track runs; button releases and second clicks are recognized by it.
  in.toolPhase = 2;
  in.cursorId = kFirstIdleCursor + cursorVariant;
  if (!selectedArt.empty()) {
    const double rotation = annotation.rotation, offset = annotation.offset,
                 scale = annotation.scale;
    in.shift = keyDown && keyDown(VK_SHIFT);
    in.announceDrag = in.hintExpire = false;
    if (annotation.track(effectiveDragPoint, metrics, in) &&
        (std::fabs(annotation.rotation - rotation) > 1e-7 || annotation.offset != offset ||
         annotation.scale != scale))
      buildToolPreview();
    if (in.applyPressed) {
      if (!annotation.isIdentity()) {
        anchor = annotation.centre;
        randomizeToolArt();
      }
      in.applyPressed = false;
      // With Shift held, applying also ends the work on this art: the selection and the preview
      // are both dropped.
      if (keyDown && keyDown(VK_SHIFT) && sAIMatchingArt) {
        sAIMatchingArt->DeselectAll();
        selectedArt.clear();
        clearToolPreview();
      }
    } else if (in.resetPressed) {
      annotation.reset();
      buildToolPreview();
    } else if (in.huePressed) {
      randomizeToolArtHues();
    }
    // The test runs on a copy because it would overwrite the cursor and the hover flags; only the
    // part is taken back. The selection is tested again since a Shift apply may just have emptied
    // it.
    SLInteraction probe = in;
    if (!selectedArt.empty() && annotation.hitTest(cursorPoint, metrics, probe)) {
      in.hitPart = probe.hitPart;
      showHint();  // the part released on keeps its label (a value, the centre, the hues)
      if (probe.onHandle) broadcast(4);
      else if (!probe.overCentre && !probe.overHue && !probe.overApply) broadcast(0);
    } else {
      broadcast(0);
      expireHint();
    }
  } else if (marqueeMode == 1 && !samePoint(marqueeStart, marqueeEnd)) {
    // A marquee that ends where it began selects nothing.
    marqueeSelectArt();
  }
  // A plain click leaves the flag set and a drag clears it, so the next mouse up at the same place
  // counts as a second click. This has to follow track, which reads the flag from the earlier
  // click.
  in.clickFlag = in.dragged ? false : !in.clickFlag ? true : in.clickFlag;
  in.dragged = false;
  in.toolPhase = 3;
  if (setCursor) setCursor(in.cursorId);
  if (refreshView) refreshView();
  return 0;
}

}  // namespace scatterly::tools
