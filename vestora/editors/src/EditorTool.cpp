/*
 * Turns the host's mouse, hover and drawing messages into work on the effect editors of the
 * targeted art. Each entry of panels_.targetEditors pairs an art with its editors, currentTarget
 * selects the active entry, and the shared edit_ state carries a gesture from mouseDown() through
 * mouseDrag() to mouseUp(). Editors follow the pointer during a drag, and the art receives a new
 * style at the release. A drag that begins on an editor's centre handle becomes a sync, which
 * copies its values to effects of the same kind on other arts. Writing to the art can rebuild the
 * target list.
 */
#include "vestora/editors/EditorTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/editors/EditorKinds.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/HostEffectEditor.h"
#include "vestora/editors/Widgets.h"
#include "vestora/offset/tools/EffectTool.h"
#include "vestora/settings/DocumentRaster.h"

namespace vestora {

namespace {

// A handle drag becomes a sync once the pointer is this far from the handle, and a sync
// target is taken within this distance of its handle (view pixels).
constexpr double kSyncStartPixels = 8, kSyncPickPixels = 16;
// The sync marks: squares of this half-side, lines of this width and opacity.
constexpr double kSyncMarkPixels = 5, kSyncLinePixels = 10, kSyncLineOpacity = 0.333;
constexpr HostRGBColor kInactiveColour{32768, 32768, 32768};
// The tool's six annotation colours (red, blue, magenta, green, black, grey).
constexpr HostRGBColor kAnnotationColours[6] = {{65535, 0, 0},     {0, 32768, 65535},
                                                {65535, 0, 65535}, {0, 65535, 0},
                                                {0, 0, 0},         {32768, 32768, 32768}};
// Stands in for a zoom of zero, because pixel distances are divided by the zoom throughout.
constexpr double kZeroZoom = 0.01;
// The host snapping control letters the release point is tracked with (anchors, paths).
constexpr const char* kReleaseSnapControl = "AP v i o";
// The readout of string list 17100 after the two of the smart guides.
constexpr int32_t kAnnotationColourReadout = 4;
// Indexed by the readout kind, so the order is fixed. annotate() accepts the indexes 1 to 7 and
// has to change with the length of the list.
constexpr const char* kReadoutStrings[] = {"",
                                           "Pick Color",
                                           "Smart Guides Enabled",
                                           "Smart Guides Disabled",
                                           "Change Annotation Color",
                                           "Click To Target",
                                           "Drag to Sync",
                                           "Sync Effect"};

bool ctrlDown(const HostToolMessage& m) { return modifierDown(m, kHostCtrlKey, VK_CONTROL); }

// The art's style parsed, and the entries of its effects in tool order.
struct StyleEffects {
  // The effect entries come from this style's parser, so the two are kept together and live
  // equally long.
  qxshared::ParsedStyle style;
  ParsedEffects effects;
  explicit StyleEffects(HostArtHandle art) : style(art, qxshared::ParsedStyle::Of::ArtOnly) {
    if (style.parseable()) parseArtStyleEffects(style.parser(), effects);
  }
  bool ok() const { return style.parseable(); }
};

// Writes the editor's values into instance `index` of the art's style and gives the art
// the new style; any failing host call leaves the art as it was.
void writeInstance(HostArtHandle art, int32_t index, const EditableLE& editor) {
  StyleEffects parsed(art);
  // The style is parsed afresh here, and may by now hold fewer effects than when the index was
  // recorded.
  if (!parsed.ok() || index < 0 || index >= static_cast<int32_t>(parsed.effects.effects.size()))
    return;
  HostDictionaryRef params = nullptr;
  if (sAIArtStyleParser->GetLiveEffectParams(parsed.effects.effects[static_cast<size_t>(index)],
                                             &params) != 0 ||
      !params)
    return;
  // The values go in unscaled, into the parser's entry; the art sees them only through the new
  // style made below.
  editor.writeParameters(params, false);
  // The dictionary reference obtained above is given back once the values are written.
  sAICountedObject->Release(params);
  HostArtStyleHandle created = nullptr;
  if (sAIArtStyleParser->CreateNewStyle(parsed.style.parser(), &created) != 0 || !created) return;
  sAIArtStyle->SetArtStyle(art, created);
}

}  // namespace

// Returns null when no entry is active or the index is out of range. The pointer leads into the
// vector, so it must not be kept across anything that rebuilds the target list.
TargetEditors* EditorTool::active() {
  const int32_t i = panels_.currentTarget;
  return i >= 0 && i < static_cast<int32_t>(panels_.targetEditors.size())
             ? &panels_.targetEditors[static_cast<size_t>(i)]
             : nullptr;
}

EditableLE* EditorTool::activeEditor() {
  TargetEditors* a = active();
  return a ? a->current() : nullptr;
}

void EditorTool::hint(uint8_t state) {
  if (context_.view) qxshared::sendToolKeysShow(*context_.view, kEditorToolKeyHints, state);
}

// Some code assigns cursor_ alone while it is still searching for a hit; this call is what passes
// the choice to the host.
void EditorTool::setCursor(int32_t id) {
  cursor_ = id;
  if (context_.setCursor) context_.setCursor(id);
}

void EditorTool::invalidate() {
  if (context_.view) qxshared::invalidateView(*context_.view);
}

// Uses the event stored by readMessage(), which must have run for the current message. snapped is
// meaningful only when this returns true.
bool EditorTool::trackSnap(const HostRealPoint& point, const char* control,
                           HostRealPoint& snapped) const {
  if (!sAICursorSnap || !context_.view) return false;
  return sAICursorSnap->Track(context_.view->currentView, &point, &event_, control, &snapped) == 0;
}

// Runs first in the mouse handlers, because the hit tests and drags that follow take modifiers,
// zoom and tolerances from the shared state and not from the message.
void EditorTool::readMessage(const HostToolMessage& m) {
  EffectEditState& e = *edit_;
  event_ = m.event;
  e.shift = shiftDown(m);
  e.alt = altDown(m);
  e.ctrl = ctrlDown(m);
  e.now = context_.now();
  e.documentScale = context_.documentScale > 0 ? context_.documentScale : 1;
  e.constrainAngle = context_.constrainAngle;
  e.annotationScale = context_.view ? context_.view->imageScaleFactor : 1;
  double zoom = context_.view ? currentZoom(*context_.view) : 1;
  e.viewZoom = zoom == 0 ? kZeroZoom : zoom;
  e.viewRotation = context_.view ? qxshared::getViewRotationRadians(*context_.view) : 0;
  // The largest tolerance the host's preference has given, in view pixels.
  int32_t tolerance = 0;
  if (sAIPreference &&
      sAIPreference->GetIntegerPreference(nullptr, "snappingTolerance", &tolerance) == 0)
    snapPixels_ = std::max(snapPixels_, tolerance);
  // Pixels become artwork units: a tolerance of 8 pixels at zoom 2 reaches 4 units.
  e.snapTolerance = snapPixels_ / e.viewZoom;
}

// The check for a negative target comes first, since the index is converted to an unsigned type.
bool EditorTool::otherArtHasKind(int kind) const {
  return panels_.currentTarget >= 0 &&
         entryBesideHasKind(static_cast<size_t>(panels_.currentTarget), kind);
}

// Looks at the current editor of each other entry, not at its remaining effects, because a sync
// works between current editors.
bool EditorTool::entryBesideHasKind(size_t entry, int kind) const {
  for (size_t i = 0; i < panels_.targetEditors.size(); ++i) {
    if (i == entry) continue;
    const EditableLE* e = panels_.targetEditors[i].current();
    if (e && e->kind() == kind) return true;
  }
  return false;
}

// Makes an editor for each effect whose name belongs to a known kind. The position i in the full
// effect list is recorded, so skipped effects still count: with an unknown effect first and a drop
// shadow second, the shadow's editor gets index 1. writeInstance() parses the art in the same
// order and relies on that number.
void EditorTool::collectEditableEffects(HostArtHandle art, TargetEditors& entry) {
  StyleEffects parsed(art);
  if (!parsed.ok()) return;
  const ParsedEffects& fx = parsed.effects;
  for (size_t i = 0; i < fx.effects.size(); ++i) {
    const char* name = qxshared::effectNameOf(fx.effects[i]);
    if (!name) continue;
    for (int k = 0; k < editorkind::kCount; ++k) {
      const EditableLE* proto = panels_.editorPrototypes[static_cast<size_t>(k)].get();
      // A prototype's own name is preferred; the table of names serves kinds without a prototype.
      const char* own = proto ? proto->effectName() : editorEffectName(k);
      if (!own || std::strcmp(own, name) != 0) continue;
      EditorRef editor = makeEditorOf(k, art, fx.effects[i], static_cast<int32_t>(i), edit_);
      if (editor) {
        editor->art = art;
        if (auto* host = dynamic_cast<HostEffectEditor*>(editor.get()))
          host->paintColour = fx.paints[i];
        editor->setEffectPosition(fx.positions[i]);
        entry.editors.push_back(std::move(editor));
      }
      // A name belongs to one kind, so the search ends at the first match, even if no editor could
      // be made.
      break;
    }
  }
}

// The target and its art are set before the popup is filled, as both read from panels_. align is
// false for a Shift press, which switches the target without the panel state being updated.
void EditorTool::makeActive(size_t index, bool align) {
  if (static_cast<int32_t>(index) == panels_.currentTarget) return;
  panels_.currentTarget = static_cast<int32_t>(index);
  panels_.currentTargetArt = panels_.targetEditors[index].art;
  fillPanelEditorPopup(panels_);
  if (align) updateActiveEditorState(panels_);
}

// Returns the index of the entry under the point, or -1. The current editor is tried first, so it
// wins over others lying beneath it, and within an editor its centre handle is tried before its
// parts.
int32_t EditorTool::hitEntries(const HostRealPoint& point, bool press) {
  EffectEditState& e = *edit_;
  int32_t hit = -1;
  int32_t cursor = editorcursor::kCrosshair;
  // An open popup list takes every press: a press elsewhere closes it at the release.
  if (e.popupListOpen) {
    EditableLE* current = activeEditor();
    if (!current || !current->hitTest(point, cursor)) return -1;
    cursor_ = cursor;
    return panels_.currentTarget;
  }
  if (EditableLE* current = activeEditor()) {
    if (current->isNearHandle(point)) {
      e.syncCandidate = true;
      // These fields are set at a press only. The anchor and kind are copied, so the sync does not
      // depend on the list later.
      if (press) {
        e.pressedOnHandle = true;
        e.syncAnchor = current->handleCentre;
        e.syncKind = current->kind();
        if (otherArtHasKind(current->kind())) e.showReadoutKind(readoutkind::kDragToSync);
      }
      return panels_.currentTarget;
    }
    if (current->hitTest(point, cursor)) {
      current->updateReadout();
      cursor_ = cursor;
      return panels_.currentTarget;
    }
  }
  // The other entries are tried in list order and the first hit ends the loop.
  for (size_t i = 0; i < panels_.targetEditors.size() && hit < 0; ++i) {
    if (static_cast<int32_t>(i) == panels_.currentTarget) continue;
    EditableLE* other = panels_.targetEditors[i].current();
    if (!other) continue;
    if (other->isNearHandle(point)) {
      if (press) {
        // Marking both handle flags lets the press activate this entry and lets the same drag turn
        // into a sync.
        e.pressedOnOtherHandle = e.syncCandidate = e.pressedOnHandle = true;
        e.syncAnchor = other->handleCentre;
        e.syncKind = other->kind();
        // The entry itself is passed because currentTarget still names the old one until
        // mouseDown() switches it.
        if (entryBesideHasKind(i, other->kind())) e.showReadoutKind(readoutkind::kDragToSync);
      }
      hit = static_cast<int32_t>(i);
    } else if (other->hitTest(point, cursor)) {
      other->updateReadout();
      cursor_ = cursor;
      hit = static_cast<int32_t>(i);
    }
  }
  return hit;
}

// Handles moves without a button, and is also called at the end of mouseUp(). It works out the
// hover state from scratch and compares it with the previous one, so hints are sent on changes
// alone.
HostErr EditorTool::trackCursor(const HostToolMessage& m) {
  EffectEditState& e = *edit_;
  readMessage(m);
  e.previousHoverPoint = e.hoverPoint;
  e.hoverPoint = m.cursor;
  // A second click counts only if the pointer has not moved since the first.
  if (e.previousHoverPoint.h != e.hoverPoint.h || e.previousHoverPoint.v != e.hoverPoint.v)
    e.clickArmed = false;
  if (e.popupListOpen) {
    // The open list follows the pointer over its rows.
    if (EditableLE* current = activeEditor()) {
      e.pointOfAction = m.cursor;
      current->drag(m.cursor);
      int32_t c = editorcursor::kCrosshair;
      setCursor(current->hitTest(m.cursor, c) ? c : editorcursor::kCrosshair);
      invalidate();
      return 0;
    }
    e.popupListOpen = false;
  }
  // The old values are kept before the flags are cleared below, for the comparisons further down.
  const bool wasCandidate = e.syncCandidate;
  const auto highlights = e.partHighlight;
  e.syncCandidate = e.targetHint = false;
  e.partHighlight.fill(0);
  cursor_ = editorcursor::kCrosshair;
  EditableLE* current = activeEditor();
  if (current && current->isNearHandle(e.hoverPoint)) {
    e.syncCandidate = true;
    e.ageReadout();
  } else if (int32_t c = cursor_; current && current->hitTest(e.hoverPoint, c)) {
    cursor_ = c;
    current->updateReadout();
  } else {
    bool found = false;
    for (size_t i = 0; i < panels_.targetEditors.size() && !found; ++i) {
      if (static_cast<int32_t>(i) == panels_.currentTarget) continue;
      EditableLE* other = panels_.targetEditors[i].current();
      if (!other) continue;
      // A handle sets the hint but leaves found false, so the search goes on and a part of a later
      // editor can still take over the readout and cursor.
      if (other->isNearHandle(e.hoverPoint)) {
        e.showReadoutKind(readoutkind::kClickToTarget);
        e.targetHint = true;
      } else if (int32_t oc = cursor_; other->hitTest(e.hoverPoint, oc)) {
        cursor_ = oc;
        other->updateReadout();
        found = true;
      }
    }
    // The readout ages only if nothing under the pointer has asked for one.
    if (!found && !e.targetHint) e.ageReadout();
  }
  if (wasCandidate != e.syncCandidate) {
    if (e.syncCandidate && current) hint(otherArtHasKind(current->kind()) ? 15 : 16);
    else hint(0);
    invalidate();
  }
  // Each slot that changed sends its own hint, 9 for slot 0 and 10 for slot 1, or 0 when the
  // highlight went out.
  for (size_t k = 0; k < highlights.size(); ++k)
    if (highlights[k] != e.partHighlight[k]) hint(e.partHighlight[k] ? 9 + k : 0);
  e.readoutShows();
  if (e.readoutVisible || highlights != e.partHighlight) invalidate();
  setCursor(cursor_);
  return 0;
}

// Clears what the last gesture left, finds the pressed entry and makes it active, then lets its
// editor see the press. The flags must be cleared before hitEntries(), which sets some of them
// again.
HostErr EditorTool::mouseDown(const HostToolMessage& m) {
  EffectEditState& e = *edit_;
  readMessage(m);
  hint(0);
  e.dragCancelled = e.snapToggleAllowed = e.syncCancelled = false;
  latches_.clear();
  e.syncCandidate = e.pressedOnHandle = e.pressedOnOtherHandle = e.syncMode = false;
  e.syncTargets.clear();
  e.nearestSyncTarget = kNoSyncTarget;
  e.mousePhase = mousephase::kPressed;
  e.dragged = e.firstDragStep = false;
  e.previousPoint = e.currentPoint = e.pressPoint = e.dragPoint = e.hoverPoint = m.cursor;
  // Set before the hit test, because an editor may replace hitPoint with the exact position of the
  // part it found.
  e.hitPoint = e.pointOfAction = m.cursor;
  cursor_ = editorcursor::kCrosshair;
  const int32_t hit = hitEntries(m.cursor, true);
  if (hit >= 0 && hit != panels_.currentTarget) makeActive(static_cast<size_t>(hit), !e.shift);
  // A press on another entry's handle only makes that entry active; no editor drag begins.
  if (hit >= 0 && !e.pressedOnOtherHandle) {
    e.pressedOnEditor = true;
    if (!e.pressedOnHandle)
      if (TargetEditors* a = active())
        if (EditorRef editor = a->editors.empty() ? nullptr : a->editors[a->currentEditor]) {
          // With the phase at pressed and nothing dragged yet, this call lets the editor note its
          // starting values, as the drop shadow does with its angle.
          editor->drag(e.dragPoint);
          editor->updateReadout();
        }
  } else {
    e.pressedOnEditor = false;
  }
  setCursor(cursor_);
  invalidate();
  if (sAIDocument) sAIDocument->RedrawDocument();
  return 0;
}

// Handles the keys first, then moves the drag point, and last passes the step either to the
// pressed editor or to the sync. Which keys apply depends on whether a sync is running.
HostErr EditorTool::mouseDrag(const HostToolMessage& m) {
  EffectEditState& e = *edit_;
  readMessage(m);
  if (!e.syncMode) {
    if (!e.dragCancelled && e.pressedOnEditor && escapeDown()) {
      // Esc drops what the drag changed: the editors are read again from the art.
      e.dragCancelled = true;
      e.dragged = e.pressedOnEditor = false;
      setCursor(editorcursor::kCrosshair);
      e.ageReadout();
      e.readoutVisible = false;
      rebuildTargetEditors(panels_);
      invalidate();
      return 0;
    }
    // U, in a drag that snaps to smart guides, turns their snapping off or on again.
    if (latches_.pressed('U') && e.snapToggleAllowed && context_.view &&
        smartGuidesOn(*context_.view)) {
      e.smartGuidesOff = !e.smartGuidesOff;
      e.showReadoutKind(e.smartGuidesOff ? readoutkind::kGuidesOff : readoutkind::kGuidesOn);
    }
  } else {
    // A cancelled sync ignores the rest of the drag; mouseUp() then ends it without writing.
    if (e.syncCancelled) return 0;
    if (escapeDown()) {
      e.syncCancelled = true;
      e.dragged = false;
      hint(0);
      e.ageReadout();
      e.readoutVisible = false;
      invalidate();
      return 0;
    }
    // Backspace removes the target that was added last.
    if (latches_.pressed(VK_BACK) && !e.syncTargets.empty()) e.syncTargets.pop_back();
    // A adds every other entry whose current editor is of the synced kind and skips those already
    // listed, so no art is written twice.
    if (latches_.pressed('A'))
      for (size_t i = 0; i < panels_.targetEditors.size(); ++i) {
        const EditableLE* other = panels_.targetEditors[i].current();
        if (static_cast<int32_t>(i) != panels_.currentTarget && other &&
            other->kind() == e.syncKind &&
            std::find(e.syncTargets.begin(), e.syncTargets.end(), i) == e.syncTargets.end())
          e.syncTargets.push_back(i);
      }
    if (latches_.pressed('N')) e.syncTargets.clear();
  }
  if (e.pressedOnEditor && latches_.pressed('C')) {
    // The index runs from 0 to 5 and then starts again, matching the six annotation colours.
    e.annotationColorIndex = e.annotationColorIndex >= 5 ? 0 : e.annotationColorIndex + 1;
    if (!e.dragged) invalidate();
  }
  if (e.dragCancelled) return 0;
  e.firstDragStep = false;
  if (!e.dragged) {
    // The gesture remains a click until the pointer leaves the exact press point.
    if (m.cursor.h == e.pressPoint.h && m.cursor.v == e.pressPoint.v) return 0;
    e.dragged = e.firstDragStep = true;
    e.mousePhase = mousephase::kDragging;
    e.clickArmed = false;
    // A precise drag starts at the part's own position, such as the centre of the shadow handle,
    // instead of the pointer's.
    if (e.ctrl) e.dragPoint = e.hitPoint;
  }
  e.previousPoint = e.currentPoint;
  e.currentPoint = m.cursor;
  double dx = e.currentPoint.h - e.previousPoint.h, dy = e.currentPoint.v - e.previousPoint.v;
  // With Ctrl the step is divided, so at a divider of 10 a move of 20 units shifts the drag point
  // by 2. Since steps are added up, pressing or releasing Ctrl midway causes no jump.
  if (e.ctrl && e.slowDragDivider > 0) {
    dx /= e.slowDragDivider;
    dy /= e.slowDragDivider;
  }
  e.dragPoint.h += dx;
  e.dragPoint.v += dy;
  e.pointOfAction = e.dragPoint;
  if (e.pressedOnEditor && !e.pressedOnHandle) {
    if (TargetEditors* a = active(); a && a->current()) {
      // A reference of its own keeps the editor alive for the length of the call.
      EditorRef editor = a->editors[a->currentEditor];
      editor->drag(e.dragPoint);
      // The smart guides' and the annotation colour's readouts stay until they age.
      const bool keyReadout =
          e.readoutKind >= readoutkind::kGuidesOn && e.readoutKind <= kAnnotationColourReadout;
      if (!(e.readoutShows() && keyReadout)) editor->updateReadout();
    }
    invalidate();
  } else if (e.pressedOnHandle && e.syncMode) {
    e.showReadoutKind(readoutkind::kSyncEffect);
    int64_t nearest = kNoSyncTarget;
    // The reach is 16 pixels, or 8 units at zoom 2. The first candidate may lie exactly on that
    // limit, while later ones must be strictly nearer, so a tie keeps the earlier entry.
    double best = kSyncPickPixels / e.viewZoom;
    for (size_t i = 0; i < panels_.targetEditors.size(); ++i) {
      const EditableLE* other = panels_.targetEditors[i].current();
      if (static_cast<int32_t>(i) == panels_.currentTarget || !other || other->kind() != e.syncKind)
        continue;
      const double d = pointDistance(other->handleCentre, e.currentPoint);
      if (d <= best && (nearest == kNoSyncTarget || d < best)) {
        best = d;
        nearest = static_cast<int64_t>(i);
      }
    }
    // The list changes only when the pointer arrives at a different target, not on each move over
    // the same one. Without this test a target removed with Shift would be added again as soon as
    // Shift was released over it.
    if (nearest != e.nearestSyncTarget && nearest != kNoSyncTarget) {
      const auto at =
          std::find(e.syncTargets.begin(), e.syncTargets.end(), static_cast<size_t>(nearest));
      if (e.shift && at != e.syncTargets.end()) e.syncTargets.erase(at);
      else if (at == e.syncTargets.end()) e.syncTargets.push_back(static_cast<size_t>(nearest));
    }
    // Moving away stores the no-target value, so coming back to the same art counts as a new
    // arrival.
    e.nearestSyncTarget = nearest;
    invalidate();
  } else if (e.pressedOnHandle) {
    const EditableLE* current = activeEditor();
    // A sync needs another art with the same kind of effect and a pull of more than 8 pixels,
    // which is 4 units at zoom 2. Shorter pulls leave the drag without effect.
    if (current && otherArtHasKind(current->kind()) &&
        pointDistance(e.currentPoint, current->handleCentre) > kSyncStartPixels / e.viewZoom) {
      e.syncMode = true;
      hint(8);
    }
  }
  if (context_.view) qxshared::refreshViewIfScrolled(*context_.view);
  return 0;
}

// Gives the editor its release step and, if that reports a change, adjusts the document raster
// settings and writes the style. The caller keeps the phase at releasing and dragged unchanged
// until this returns, because the editors tell a click from a drag by them.
bool EditorTool::dragCurrentAndCommit(const HostRealPoint& point) {
  TargetEditors* a = active();
  if (!a || !a->current()) return false;
  // The commit's notifications rebuild the target list: the editor and its art are held
  // here, never through the list.
  EditorRef editor = a->editors[a->currentEditor];
  const HostArtHandle art = a->art;
  EffectEditState& e = *edit_;
  // Emptied first, so that a name found afterwards comes from this step.
  e.undoName.clear();
  // No change means no write and no undo step.
  if (!editor->drag(point)) return false;
  short type = 0;
  sAIArt->GetArtType(art, &type);
  e.lastEditArtKind = type == hostart::kGroup ? 1 : 2;
  GeneralSettings& general = panels_.settings();
  if (general.lowerResolutionOnEdit && editor->isRasterEffect()) {
    // The smaller of the two custom resolutions is used: 72 for 72 and 300.
    const int32_t resolution = std::min(general.customResolution1, general.customResolution2);
    setDocumentRasterResolution(resolution, panels_.documentScale);
    if (panels_.services.updatePanelResolutionText) panels_.services.updatePanelResolutionText();
  }
  // The document's padding is only ever raised here, and only when the effect needs more than it
  // has.
  if (general.autoPad && editor->needsRasterPadding() &&
      editor->rasterPadding() > getDocumentRasterPadding(panels_.documentScale)) {
    setDocumentRasterPadding(editor->rasterPadding(), panels_.documentScale);
    if (!general.autoPadWarningDisabled)
      context_.modal("REAutoPadWarningDLOG", kAutoPadWarningLayoutID, initAutoPadWarningDialog);
  }
  if (!e.undoName.empty()) pluginbase::setUndoRedoNames(e.undoName.c_str());
  writeInstance(art, editor->effectIndex, *editor);
  return true;
}

// Writes the active editor's values into the instance at the target's own effect index. Kinds are
// not compared here, so choosing a fitting target is up to the caller.
void EditorTool::syncEditorToArt(size_t target) {
  EditableLE* source = activeEditor();
  if (!source || target >= panels_.targetEditors.size()) return;
  const TargetEditors& entry = panels_.targetEditors[target];
  const EditableLE* to = entry.current();
  if (!to) return;
  // The art is copied out of the entry before the write, after which the entry may no longer
  // exist.
  const HostArtHandle art = entry.art;
  writeInstance(art, to->effectIndex, *source);
  applyEditorContour(panels_, art, *source);
}

// Opens the host's dialog for the active instance by narrowing the targeting to its art, editing
// the parsed style and then restoring the targeting. The previous targets are first copied into a
// vector, so the host's set can be disposed of early.
void EditorTool::openHostDialog() {
  TargetEditors* a = active();
  if (!a || !a->current() || !sAIArt) return;
  // Held by value: the changes of the targeted set rebuild the list.
  const HostArtHandle art = a->art;
  const int32_t index = a->current()->effectIndex;
  std::vector<HostArtHandle> targeted;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle t = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &t) == 0 && t) targeted.push_back(t);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  // The dialog edits the instance of this art alone.
  HostArtHandle only = art;
  sAIArt->ModifyTargetedArtSet(&only, 1, hostart::kTargetReplace);
  // Becomes true only if the dialog is accepted, a new style is made and the art takes it;
  // otherwise the changes are undone at the end.
  bool edited = false;
  {
    // The inner block ends the parse before the targeting is changed back.
    StyleEffects parsed(art);
    if (parsed.ok() && index >= 0 && index < static_cast<int32_t>(parsed.effects.effects.size()) &&
        sAIArtStyleParser->EditEffectParameters(
            parsed.style.parser(), parsed.effects.effects[static_cast<size_t>(index)]) == 0) {
      HostArtStyleHandle made = nullptr;
      edited = sAIArtStyleParser->CreateNewStyle(parsed.style.parser(), &made) == 0 && made &&
               sAIArtStyle->SetArtStyle(art, made) == 0;
    }
  }
  sAIArt->ModifyTargetedArtSet(targeted.data(), static_cast<int32_t>(targeted.size()),
                               hostart::kTargetReplace);
  // A cancelled dialog changed nothing: the targeting around it is no step either.
  if (!edited && sAIUndo) sAIUndo->UndoChanges();
}

// Ends the gesture in one of three ways: a click on the centre handle, a sync, or an editor
// commit. It then resets the state and finds again what lies under the pointer.
HostErr EditorTool::mouseUp(const HostToolMessage& m) {
  EffectEditState& e = *edit_;
  readMessage(m);
  e.mousePhase = mousephase::kReleasing;
  setCursor(editorcursor::kCrosshair);
  hint(0);
  // Noted before the editor's step, which may close the list. A press outside an open list leaves
  // pressedOnEditor false, yet its release still has to reach the editor.
  const bool listWasOpen = e.popupListOpen;
  if (e.pressedOnHandle && !e.syncMode) {
    // A second click on the handle is the host's own dialog of the instance.
    if (e.clickArmed && !e.dragged) {
      openHostDialog();
      e.clickArmed = false;
    } else {
      // The first click arms the handle and a drag disarms it.
      e.clickArmed = !e.dragged;
    }
  } else if (e.syncMode) {
    if (!e.syncCancelled) {
      // Held by value: the writes' notifications rebuild the list.
      EditorRef source;
      if (TargetEditors* a = active(); a && a->current()) source = a->editors[a->currentEditor];
      std::vector<HostArtHandle> arts;
      std::vector<int32_t> indexes;
      // The stored indexes are checked again against the list, and the arts and effect indexes are
      // gathered in full before the first write.
      for (size_t i : e.syncTargets)
        if (i < panels_.targetEditors.size() && panels_.targetEditors[i].current()) {
          arts.push_back(panels_.targetEditors[i].art);
          indexes.push_back(panels_.targetEditors[i].current()->effectIndex);
        }
      if (source)
        for (size_t i = 0; i < arts.size(); ++i) {
          writeInstance(arts[i], indexes[i], *source);
          // The contour follows the values.
          applyEditorContour(panels_, arts[i], *source);
        }
      char name[256];
      std::snprintf(name, sizeof name, "Sync %s", editorDisplayName(e.syncKind));
      pluginbase::setUndoRedoNames(name);
    }
    e.syncMode = e.syncCancelled = false;
    e.syncTargets.clear();
  } else if ((e.pressedOnEditor || listWasOpen) && !e.dragCancelled) {
    // clickArmed still holds the previous click's state during this call, so the editor can
    // recognise a second click. It is set for the next one afterwards.
    dragCurrentAndCommit(e.dragPoint);
    e.clickArmed = !e.dragged;
  }
  // Reset after the commit, which reads dragged and mousePhase.
  e.readoutVisible = false;
  e.dragged = false;
  e.mousePhase = mousephase::kIdle;
  e.pressedOnEditor = false;
  // The host's snapping feedback follows the pointer to where it was let go.
  HostRealPoint snapped{};
  // Called for the host's feedback; neither the result nor the snapped point is used.
  trackSnap(m.cursor, kReleaseSnapControl, snapped);
  // What lies under the release point: the current handle (a sync can start from it), a
  // part of the current editor, or else the first other art's editor hit there, whose art
  // becomes the active one.
  if (!e.popupListOpen) {
    e.syncCandidate = false;
    EditableLE* current = activeEditor();
    int32_t cursor = editorcursor::kCrosshair;
    if (current && current->isNearHandle(m.cursor)) {
      e.syncCandidate = true;
      hint(otherArtHasKind(current->kind()) ? 15 : 16);
    } else if (current && current->hitTest(m.cursor, cursor)) {
      current->updateReadout();
    } else {
      for (size_t i = 0; i < panels_.targetEditors.size(); ++i) {
        if (static_cast<int32_t>(i) == panels_.currentTarget) continue;
        EditableLE* other = panels_.targetEditors[i].current();
        if (other && other->hitTest(m.cursor, cursor)) {
          makeActive(i, true);
          break;
        }
      }
    }
  }
  // Emptied so that trackCursor() sees a part still under the pointer as newly highlighted and
  // sends its hint again.
  e.partHighlight.fill(0);
  setCursor(cursor_);
  // After a plain click the release point equals the hover point stored at the press, so
  // clickArmed survives this call.
  trackCursor(m);
  // Set last, because trackCursor() has just chosen a cursor of its own.
  if (e.popupListOpen) setCursor(editorcursor::kFinger);
  invalidate();
  return 0;
}

// Draws the other arts' editors in grey, then the active one over them, then the sync marks, and
// last the readout.
HostErr EditorTool::annotate(const HostAnnotatorMessage& m) {
  EffectEditState& e = *edit_;
  const bool highlight = highlightShown && highlightShown();
  if (!(e.toolSelected || highlight) || !context_.view) return 0;
  // Held annotations are still drawn while a readout is showing, so its text can appear and go.
  if (annotationHeld && annotationHeld() && !e.readoutShows()) return 0;
  // A drag with Space held pans the view: the host draws it, not the tool.
  if (e.dragged && !highlight && keyDown(VK_SPACE)) return 0;
  // Only the update rectangles of the current view are drawn into.
  if (!beginToolAnnotation(*context_.view, m, false)) return 0;
  // The zoom is read again because the view may have changed since the last mouse message, and the
  // editors size their parts by it.
  const double zoom = currentZoom(*context_.view);
  e.viewZoom = zoom == 0 ? kZeroZoom : zoom;
  e.annotationScale = context_.view->imageScaleFactor;
  const double s = e.annotationScale;
  HostAnnotatorDrawer d = m.drawer;
  sAIAnnotatorDrawer->SetColor(d, &kInactiveColour);
  for (size_t i = 0; i < panels_.targetEditors.size(); ++i) {
    if (static_cast<int32_t>(i) == panels_.currentTarget) continue;
    EditableLE* other = panels_.targetEditors[i].current();
    // During a sync, entries of another kind are left out and the rest show their centre alone,
    // leaving only possible targets in sight.
    if (!other || (e.syncMode && other->kind() != e.syncKind)) continue;
    // Set again for each editor, since the one drawn before may have changed the drawer's colour.
    sAIAnnotatorDrawer->SetColor(d, &kInactiveColour);
    other->drawAnnotations(d, false, e.syncMode);
  }
  // The clamp keeps the index within the six colours.
  const HostRGBColor& colour = kAnnotationColours[std::clamp(e.annotationColorIndex, 0, 5)];
  if (EditableLE* current = activeEditor()) {
    sAIAnnotatorDrawer->SetColor(d, &colour);
    current->drawAnnotations(d, true, false);
  }
  if ((e.syncCandidate || e.syncMode) && !e.syncCancelled) {
    sAIAnnotatorDrawer->SetColor(d, &colour);
    drawSquare(d, toView(e.syncAnchor), kSyncMarkPixels * s, true);
    if (e.syncMode) {
      // Records whether the pointer is close to a chosen target. The loose line to the pointer is
      // then left out, as that target already has its own.
      bool nearTarget = false;
      for (size_t i : e.syncTargets) {
        const EditableLE* t =
            i < panels_.targetEditors.size() ? panels_.targetEditors[i].current() : nullptr;
        if (!t) continue;
        sAIAnnotatorDrawer->SetColor(d, &kInactiveColour);
        drawSquare(d, toView(t->handleCentre), kSyncMarkPixels * s, true);
        if (pointDistance(t->handleCentre, e.currentPoint) <= kSyncPickPixels / e.viewZoom)
          nearTarget = true;
      }
      if (e.dragged) {
        sAIAnnotatorDrawer->SetColor(d, &colour);
        sAIAnnotatorDrawer->SetOpacity(d, kSyncLineOpacity);
        sAIAnnotatorDrawer->SetLineWidth(d, kSyncLinePixels * s);
        const HostViewPoint anchor = toView(e.syncAnchor);
        for (size_t i : e.syncTargets)
          if (const EditableLE* t =
                  i < panels_.targetEditors.size() ? panels_.targetEditors[i].current() : nullptr) {
            const HostViewPoint to = toView(t->handleCentre);
            sAIAnnotatorDrawer->DrawLine(d, &anchor, &to);
          }
        if (!nearTarget) {
          const HostViewPoint to = toView(e.currentPoint);
          sAIAnnotatorDrawer->DrawLine(d, &anchor, &to);
        }
        // Full opacity is restored so that the readout and later drawing are not faint.
        sAIAnnotatorDrawer->SetOpacity(d, 1);
      }
    }
  }
  // The readout beside the pointer: the editors' text, or an entry of the tool's list.
  if (e.readoutShows()) {
    // The editors' own text is used for the text kind, kinds 1 to 7 take a fixed string, and
    // anything else gives an empty readout.
    const std::string text = e.readoutKind == readoutkind::kText ? e.readout
                             : e.readoutKind > 0 && e.readoutKind < 8
                                 ? kReadoutStrings[e.readoutKind]
                                 : std::string();
    context_.view->readoutText = text;
    showLabel(*context_.view, Label::readout, text, e.readoutTicks);
  } else {
    hideLabel(*context_.view, Label::readout);
  }
  endToolAnnotation(*context_.view, d, toGeom(e.hoverPoint));
  return 0;
}

}  // namespace vestora
