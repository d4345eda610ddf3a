/*
 * Turns hovering, pressing, dragging and releasing the mouse into edits of the texture effects on
 * the targeted art. installTextureTool attaches these handlers to the tool's row and the plugin's
 * hooks. rebuildTextureToolTargets collects editors from the document into textureToolState(); a
 * drag changes them there as a preview, and commitEdit writes the result on release. gSession
 * carries zoom, pointer positions, flags and the phase between messages: 0 for press, 1 for drag,
 * 2 for release and 3 for idle. The targets have to be rebuilt before a handler can find an active
 * editor.
 */
#include "mottlex/tool/TextureTool.h"

#include <windows.h>

#include <algorithm>
#include <numbers>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/helpers/Geometry.h"
#include "mottlex/helpers/ModuleSuites.h"
#include "mottlex/helpers/ToolFeedback.h"
#include "mottlex/helpers/Units.h"
#include "mottlex/library/TextureLibrary.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "mottlex/tool/TextureHandles.h"
#include "QXDM/Units.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "ToolDialogs.h"
#include "ToolSelection.h"
#include "ToolSession.h"
#include "mottlex/effect/TexturePlacement.h"

namespace mottlex {

namespace {

// Dictionary keys under which the art carries its reference point. With other strings, the points
// already stored in art would no longer be found.
constexpr const char* kReferenceX = "QXMXAbsoluteMXValX";
constexpr const char* kReferenceY = "QXMXAbsoluteMXValY";
constexpr int32_t kVisibleBounds = 0x8;
// Divided by the zoom wherever it is used, so the centre mark is equally easy to hit on screen: at
// zoom 2 the reach is 4 in art coordinates.
constexpr double kCentreReach = 8;
constexpr int32_t kClickToTarget = 1, kChangeAnnotationColor = 2;

// Shared with the tool's other code through toolSession().
ToolSession gSession;

// Converts a point for display and editing; harden is the way back. Without the suite both return
// the point unchanged.
HostRealPoint soften(HostRealPoint hard) {
  HostRealPoint soft = hard;
  if (sMXHardSoft != nullptr) sMXHardSoft->SoftenPoint(&hard, &soft);
  return soft;
}
HostRealPoint harden(HostRealPoint soft) {
  HostRealPoint hard = soft;
  if (sMXHardSoft != nullptr) sMXHardSoft->HardenPoint(&soft, &hard);
  return hard;
}

double distanceOf(HostRealPoint a, HostRealPoint b) { return std::hypot(a.h - b.h, a.v - b.v); }

// Falls back to 1 for a missing plugin or a scale that is not positive, so the divisions by it in
// editByDialog have a usable divisor.
double documentScale() {
  const MottlexPlugin* p = plugin();
  return p != nullptr && p->documentScale > 0 ? p->documentScale : 1;
}

const HostDocumentViewSuite* viewSuite() {
  const MottlexPlugin* p = plugin();
  return p != nullptr ? p->viewSuites().v14 : nullptr;
}

// Null when no document is open or the view can't be read. The document count is checked before a
// view is asked for.
HostDocumentView frontView() {
  HostDocumentView view = nullptr;
  int32_t count = 0;
  const HostDocumentViewSuite* views = viewSuite();
  if (sAIDocumentList == nullptr || sAIDocumentList->Count(&count) != 0 || count == 0)
    return nullptr;
  if (views == nullptr || views->GetNthDocumentView(0, &view) != 0) return nullptr;
  return view;
}

// A missing view, a failed call or a value that is not finite gives 1. Zero becomes 0.01, because
// the zoom is used as a divisor for the hit distances.
void readZoom() {
  double z = 1;
  HostDocumentView view = frontView();
  if (view == nullptr || viewSuite()->GetDocumentViewZoom(view, &z) != 0 || !std::isfinite(z))
    z = 1;
  gSession.zoom = z == 0 ? 0.01 : z;
}

// State 0xff withdraws the tool altogether by sending 0 for both values; other states go out
// together with the tool's number.
void sendKeys(uint8_t state) {
  if (MottlexPlugin* p = plugin())
    p->broadcastToolKeys(state == 0xff ? 0 : kTextureToolNumber, state == 0xff ? 0 : state);
}

void setCursor(int32_t id) {
  if (MottlexPlugin* p = plugin()) setToolCursor(p->cursorManager(), id);
}

void invalidateAll() {
  if (MottlexPlugin* p = plugin()) {
    p->invalidateToolAnnotation();
    gSession.view = p->viewValues.view;
  }
}

bool keyDown(int key) { return isKeyDown(key); }

TextureToolTarget* active() { return textureToolState().current(); }
// Null when there is no current target or that target has no current editor, so callers have to
// test it.
TextureEditor* activeEditor() {
  TextureToolTarget* t = active();
  return t != nullptr ? t->current() : nullptr;
}

void refreshPanel() {
  MottlexPlugin* p = plugin();
  if (p != nullptr && p->hooks.textureToolChanged) p->hooks.textureToolChanged();
}

// The library texture's size and repeat, and the geometry.
void placeEditor(HostArtHandle art, TextureEditor& e) {
  HostRealRect b{};
  // When the bounds can't be read, the editor keeps the bounds and centre it had.
  if (sAIArt != nullptr && sAIArt->GetArtTransformBounds(art, nullptr, kVisibleBounds, &b) == 0) {
    e.artBounds = b;
    e.artCentre = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }
  const TextureLibraryState& library = textureLibrary();
  // This test goes by name alone, while the lookup for size and repeat below also takes the hash.
  e.inLibrary = findLibraryTextureByName(library, e.record.name.data()) >= 0;
  const int32_t found = findLibraryTexture(library, e.record.hash, e.record.name.data());
  if (found >= 0) {
    const TextureLibraryEntry& entry = *library.entries[static_cast<size_t>(found)];
    e.textureWidth = entry.width;
    e.textureHeight = entry.height;
    e.repeating = entry.repeating;
  } else {
    // Size zero stands for a texture that the library lookup did not find.
    e.textureWidth = e.textureHeight = 0;
  }
  // Comes last, after the bounds, centre and size have been brought up to date.
  refreshTextureHandleGeometry(e, soften);
}

// A dictionary returned here has to be given back with release, as each caller below does once it
// has finished with it.
HostDictionaryRef dictionaryOf(HostArtHandle art) {
  HostDictionaryRef d = nullptr;
  if (sAIArt == nullptr || sAIDictionary == nullptr || sAIArt->GetDictionary(art, &d) != 0)
    return nullptr;
  return d;
}
void release(HostDictionaryRef d) {
  if (d != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(d);
}

}  // namespace

ToolSession& toolSession() { return gSession; }

void placeTextureToolEditor(HostArtHandle art, TextureEditor& e) { placeEditor(art, e); }

void invalidateTextureToolAnnotation() { invalidateAll(); }

// The zoom is the one last read by readZoom, which trackCursor and mouseDown call before they test
// for hits.
ControlScale toolControlScale() {
  ControlScale s;
  const MottlexPlugin* p = plugin();
  s.d = p != nullptr ? p->annotationScale : 1;
  s.z = gSession.zoom;
  const ViewSuites suites = p != nullptr ? p->viewSuites() : ViewSuites{};
  HostDocumentView view = frontView();
  // Suites and view are captured by value because the function outlives this call. It keeps
  // describing the view that was in front at this moment.
  s.toView = [suites, view](const HostRealPoint& a) {
    return artPointToViewPoint(suites, view, a);
  };
  return s;
}

const std::string& textureToolStatus() { return gSession.status; }

// ---------------------------------------------------------------- reference points

bool hasAbsoluteReference(HostArtHandle art) {
  HostDictionaryRef d = dictionaryOf(art);
  if (d == nullptr) return false;
  // Both coordinates are required; art with only one of them counts as having no reference.
  const bool both = sAIDictionary->IsKnown(d, sAIDictionary->Key(kReferenceX)) &&
                    sAIDictionary->IsKnown(d, sAIDictionary->Key(kReferenceY));
  release(d);
  return both;
}

// The caller's point changes only when both coordinates were read, so a failure can't leave it
// half updated.
bool readAbsoluteReference(HostArtHandle art, HostRealPoint& point) {
  if (!hasAbsoluteReference(art)) return false;
  HostDictionaryRef d = dictionaryOf(art);
  HostRealPoint p{};
  const bool ok = sAIDictionary->GetRealEntry(d, sAIDictionary->Key(kReferenceX), &p.h) == 0 &&
                  sAIDictionary->GetRealEntry(d, sAIDictionary->Key(kReferenceY), &p.v) == 0;
  release(d);
  if (ok) point = p;
  return ok;
}

namespace {
// The first anchor of a path, the centre of the bounds of other art.
bool referencePointOf(HostArtHandle art, HostRealPoint& p) {
  int16_t count = 0;
  HostPathSegment first{};
  if (pluginbase::artType(art) == hostart::kPath && sAIPath != nullptr &&
      sAIPath->GetPathSegmentCount(art, &count) == 0 && count > 0 &&
      sAIPath->GetPathSegments(art, 0, 1, &first) == 0) {
    p = first.p;
    return true;
  }
  // A path without segments, or one whose first segment can't be read, also ends up here and uses
  // its bounds.
  HostRealRect b{};
  if (sAIArt == nullptr || sAIArt->GetArtBounds(art, &b) != 0) return false;
  p = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  return true;
}
}  // namespace

// Returns false when the art offers no point or no dictionary. Vertical is written only after
// horizontal has succeeded.
bool writeAbsoluteReference(HostArtHandle art) {
  HostRealPoint p{};
  if (!referencePointOf(art, p)) return false;
  HostDictionaryRef d = dictionaryOf(art);
  if (d == nullptr) return false;
  const bool ok = sAIDictionary->SetRealEntry(d, sAIDictionary->Key(kReferenceX), p.h) == 0 &&
                  sAIDictionary->SetRealEntry(d, sAIDictionary->Key(kReferenceY), p.v) == 0;
  release(d);
  return ok;
}

void removeAbsoluteReference(HostArtHandle art) {
  HostDictionaryRef d = dictionaryOf(art);
  if (d == nullptr) return;
  sAIDictionary->DeleteEntry(d, sAIDictionary->Key(kReferenceX));
  sAIDictionary->DeleteEntry(d, sAIDictionary->Key(kReferenceY));
  release(d);
}

// Handles art that changed outside the tool's own edits, in two passes: absolutely placed textures
// first, then those that cover or repeat.
void followChangedTextureArt() {
  TextureToolState& tool = textureToolState();
  // Art with absolutely placed textures that has moved: the textures stay where the tool
  // last had them, and the new reference point is kept.
  for (TextureToolTarget& t : tool.targets) {
    HostRealPoint stored{}, now{};
    if (!readAbsoluteReference(t.art, stored) || !referencePointOf(t.art, now)) continue;
    // Unmoved art is skipped, so nothing is written to the document for it.
    if (stored.h == now.h && stored.v == now.v) continue;
    for (const TextureEditor& e : t.editors)
      if (e.record.abspos) commitTextureEffectInstance(t.art, e.location, e.record);
    // With a stored point of (100, 50) and art now at (120, 50), this stores (120, 50). The next
    // call then finds no difference and does not commit the same records again.
    writeAbsoluteReference(t.art);
  }
  // Covering and repeating textures follow their art's new bounds: on the selection's
  // ancestors and on the targets.
  std::vector<HostArtHandle> arts;
  // Each handle is taken once. The climb ends at the first ancestor already seen, whose own
  // ancestors were added before it: two selected siblings add their shared parent one time.
  std::unordered_set<HostArtHandle> seen;
  for (HostArtHandle a : artListOf(pluginbase::getSelectedArtSet))
    for (HostArtHandle up = pluginbase::artParent(a); up != nullptr && seen.insert(up).second;
         up = pluginbase::artParent(up))
      arts.push_back(up);
  for (const TextureToolTarget& t : tool.targets)
    if (seen.insert(t.art).second) arts.push_back(t.art);
  const TextureLibraryState& library = textureLibrary();
  for (HostArtHandle art : arts)
    for (TextureEditor& e : collectTextureEditors(art)) {
      // These editors are collected afresh from the art and are not the ones held by the tool. The
      // call below passes true and no commit follows it, whereas commitEdit passes false and
      // commits by itself.
      const TextureEffectParams& r = e.record;
      const int32_t bound = findLibraryTexture(library, r.hash, r.name.data());
      const bool repeating = bound >= 0 && library.entries[static_cast<size_t>(bound)]->repeating;
      if (r.autocover || repeating) recomputeTextureGeometry(art, e, true);
    }
}

// ---------------------------------------------------------------- targets

std::vector<TextureEditor> collectTextureToolEditors(HostArtHandle art) {
  // The collected editors still lack the library size and handle geometry that hit testing works
  // with, so each one is placed before it is returned.
  std::vector<TextureEditor> editors = collectTextureEditors(art);
  for (TextureEditor& e : editors) placeEditor(art, e);
  return editors;
}

// The active art in the session is left alone, since a rebuild looks for that handle first.
void clearTextureToolTargets() {
  TextureToolState& tool = textureToolState();
  tool.targets.clear();
  tool.currentTarget = -1;
}

// Replaces the whole target list, so pointers and indices into the old one must not be kept across
// this call. Choosing the current target and its editor follows once the list is complete.
void rebuildTextureToolTargets() {
  TextureToolState& tool = textureToolState();
  tool.targets.clear();
  // The targeted art; where the host targets nothing, the selection.
  std::vector<HostArtHandle> targeted = artListOf(pluginbase::getTargetedArtSet);
  if (targeted.empty()) targeted = artListOf(pluginbase::getSelectedArtSet);
  // Concerns the art and not the textures: when art without textures is targeted, the target list
  // stays empty but this is false, and a press then starts no marquee.
  gSession.noTargets = targeted.empty();
  for (HostArtHandle art : targeted) {
    TextureToolTarget target;
    target.art = art;
    target.editors = collectTextureToolEditors(art);
    if (target.editors.empty()) continue;
    // Keeps the stored point in step with the records. It is written when the first absolute
    // texture appears and removed with the last one. An existing point is not overwritten, because
    // followChangedTextureArt needs the old value to notice a move.
    const bool anyAbsolute = std::any_of(target.editors.begin(), target.editors.end(),
                                         [](const TextureEditor& e) { return e.record.abspos; });
    if (anyAbsolute && !hasAbsoluteReference(art)) writeAbsoluteReference(art);
    if (!anyAbsolute && hasAbsoluteReference(art)) removeAbsoluteReference(art);
    target.currentEditor = 0;
    tool.targets.push_back(std::move(target));
  }
  // The old index means nothing in the new list, so the target is found again by its art handle;
  // failing that, the first one becomes current.
  tool.currentTarget = -1;
  for (size_t i = 0; i < tool.targets.size(); ++i)
    if (tool.targets[i].art == gSession.activeArt) tool.currentTarget = static_cast<int32_t>(i);
  if (tool.currentTarget < 0 && !tool.targets.empty()) {
    tool.currentTarget = 0;
    gSession.activeArt = tool.targets[0].art;
  }
  if (tool.targets.empty()) gSession.activeArt = nullptr;
  // The active target's editor: the one the panel shows, or the one holding the record
  // the panel has just applied.
  const bool pending = tool.recordPending;
  // Editors are matched by the value of their record. Among equal records the first wins, and
  // without a match the target stays on editor 0.
  const TextureEffectParams wanted = pending ? tool.pendingRecord : tool.panelRecord;
  if (TextureToolTarget* t = tool.current())
    for (size_t i = 0; i < t->editors.size(); ++i)
      if (t->editors[i].record == wanted) {
        t->currentEditor = static_cast<int32_t>(i);
        break;
      }
  if (pending) {
    // The pending record is used for one rebuild. The panel's record and the edit snapshot take it
    // over, so later rebuilds keep finding the same editor.
    tool.recordPending = false;
    tool.panelRecord = wanted;
    gSession.edit.snapshot.record = wanted;
  }
}

namespace {

void showMessage(int32_t index) {
  MottlexPlugin* p = plugin();
  if (p != nullptr) showFeedbackLabel(p->feedbackLabel, index, p->milliseconds());
}

void showStatus(const TextureEditor& e, int kind) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return;
  // While the colour message shows, the status waits.
  if (p->feedbackLabel.on && p->feedbackLabel.index == kChangeAnnotationColor) return;
  StatusContext c;
  c.documentScale = documentScale();
  c.showPpi = p->prefs.showPPI;
  // Distances as a number field in the document's ruler units shows them.
  const int32_t units = getRulerUnitsCode();
  const int32_t precision = getUnitsPrecision(units);
  // The lambdas below capture their units, precision and frame by value, so they don't depend on
  // this function's locals.
  c.distance = [units, precision](double points) {
    char text[64] = {};
    QXDM::formatValueWithUnits(points, text, sizeof text, units, precision, true);
    return std::string(text);
  };
  const RulerFrame frame{};
  c.rulersDown = frame.yDown;
  c.toRuler = [frame](HostRealPoint hard) { return hardToRuler(hard, frame, soften).point; };
  const std::string text = textureStatusText(kind, e.record, c);
  // Without a text the previous status and label stay as they are.
  if (text.empty()) return;
  // The text is kept here for textureToolStatus(); the label gets -1 in place of the index of a
  // fixed message.
  gSession.status = text;
  showFeedbackLabel(p->feedbackLabel, -1, p->milliseconds());
}

void expireLabel() {
  if (MottlexPlugin* p = plugin()) expireFeedbackLabel(p->feedbackLabel);
}

// Callers pass true for allowBody only with the active editor. Other targets react on their
// handles alone, so a large texture lying over another can't catch the cursor with its body.
HitResult hitEditor(const TextureEditor& e, HostRealPoint point, bool allowBody) {
  const ControlScale s = toolControlScale();
  return hitTestTextureEditor(e, editorControls(e, documentScale(), gSession.edit.lists), point, s,
                              allowBody, gSession.edit.listOpen);
}

// Bundles one mouse position with the session's state for the edit code. The modifier keys are
// read at this moment, so pressing Shift or Alt in the middle of a drag takes effect with the next
// event.
EditEvent eventAt(int phase, HostRealPoint point) {
  EditEvent ev;
  ev.phase = phase;
  ev.point = point;
  ev.moved = gSession.moved;
  ev.shift = keyDown(VK_SHIFT);
  ev.alt = keyDown(VK_MENU);
  const MottlexPlugin* p = plugin();
  // The preference is in degrees and the event in radians: 45 becomes about 0.785.
  ev.constrainAngle = p != nullptr ? p->suitePrefs.constrainAngle * std::numbers::pi / 180 : 0;
  ev.documentScale = documentScale();
  ev.scale = toolControlScale();
  ev.soften = soften;
  ev.harden = harden;
  return ev;
}

// Applies the event to the active editor in memory and passes on the side effects asked for.
// Nothing is committed here; mouseUp does that when the result says changed. Without an active
// editor the empty result comes back.
EditResult trackHandle(int phase, HostRealPoint point) {
  TextureEditor* e = activeEditor();
  if (e == nullptr) return {};
  const EditResult r = applyTextureHandleEdit(*e, gSession.edit, eventAt(phase, point));
  if (r.showStatus) showStatus(*e, gSession.edit.kind);
  if (r.expireLabel) expireLabel();
  if (r.cursor != 0) setCursor(r.cursor);
  return r;
}

// The index has to be valid for the target list. The panel is told only when the target really
// changes.
void activate(size_t index) {
  TextureToolState& tool = textureToolState();
  if (static_cast<int32_t>(index) == tool.currentTarget) return;
  tool.currentTarget = static_cast<int32_t>(index);
  gSession.activeArt = tool.targets[index].art;
  refreshPanel();
}

int32_t trackCursor(HostRealPoint point) {
  ToolSession& s = gSession;
  int32_t cursor = kTextureToolCursor;
  s.previous = s.current;
  s.current = point;
  // A second click opens the value dialog only if the cursor stayed put since the first, so
  // movement disarms it.
  if (s.previous.h != point.h || s.previous.v != point.v) s.clickArmed = false;
  readZoom();
  // The previous flags are kept so that redraws and key hints below go out only when something
  // flips, not on every mouse move.
  const bool wasOverHandle = s.overHandle, wasOverBody = s.overBody, wasCentreHover = s.centreHover;
  s.centreHover = s.otherCentreHover = s.overHandle = s.overBody = false;
  TextureToolState& tool = textureToolState();
  const double reach = kCentreReach / s.zoom;
  // An open list takes the hover for itself: other targets and centre marks are not tested while
  // it shows.
  if (s.edit.listOpen) {
    if (TextureEditor* e = activeEditor()) {
      const HitResult r = hitEditor(*e, point, false);
      cursor = r.hit ? r.cursor : cursor;
      // The open list's hover row follows the cursor.
      const int32_t hover = s.edit.lists.hover;
      // Phase 3 tells the edit code about a hover with no button involved. A redraw is needed only
      // if it moved to another row.
      trackHandle(3, point);
      if (s.edit.lists.hover != hover) invalidateAll();
    }
  } else {
    bool hit = false, overList = false;
    // Other targets' centre marks are tested whatever the active editor reports, so their message
    // can show while the cursor is also over something else.
    for (size_t i = 0; i < tool.targets.size(); ++i) {
      const TextureEditor* e = tool.targets[i].current();
      if (static_cast<int32_t>(i) == tool.currentTarget || e == nullptr) continue;
      if (distanceOf(point, e->artCentre) <= reach) {
        s.otherCentreHover = true;
        showMessage(kClickToTarget);
      }
    }
    if (TextureEditor* e = activeEditor()) {
      // The active centre mark comes first, then the active controls and body, and the handles of
      // other targets last.
      if (distanceOf(point, e->artCentre) <= reach) {
        s.centreHover = true;
      } else if (const HitResult r = hitEditor(*e, point, true); r.hit) {
        hit = true;
        overList = r.overList;
        cursor = r.cursor;
        s.overHandle = r.overHandle;
        s.overBody = r.overBody;
        s.edit.kind = r.kind;
        showStatus(*e, r.kind);
      } else {
        for (size_t i = 0; i < tool.targets.size() && !hit; ++i) {
          const TextureEditor* other = tool.targets[i].current();
          if (static_cast<int32_t>(i) == tool.currentTarget || other == nullptr) continue;
          if (const HitResult o = hitEditor(*other, point, false); o.hit) {
            hit = true;
            overList = o.overList;
            cursor = o.cursor;
            s.overHandle = o.overHandle;
            showStatus(*other, o.kind);
          }
        }
      }
    }
    // The label is also withdrawn over an open part of a list, even though that counts as a hit.
    if ((!hit && !s.otherCentreHover) || overList) expireLabel();
  }
  if (s.centreHover != wasCentreHover) invalidateAll();
  if (s.overHandle != wasOverHandle) sendKeys(s.overHandle ? 5 : 0);
  if (s.overBody != wasOverBody) sendKeys(s.overBody ? 6 : 0);
  return cursor;
}

void moveFeedback(HostRealPoint from, HostRealPoint to) {
  MottlexPlugin* p = plugin();
  if (p == nullptr) return;
  drawTimedFeedbackLine(p->feedbackLabel, p->viewSuites(), frontView(), from, to,
                        p->annotationScale, p->milliseconds());
}

HostErr mouseDown(HostToolMessage& m) {
  ToolSession& s = gSession;
  sendKeys(0);
  setCursor(kTextureToolCursor);
  // clickArmed is not reset here, because mouseUp needs to know whether this press follows an
  // earlier click at the same place.
  s.cancelled = s.otherCentreHover = s.centreHover = s.centrePressed = s.colourLatch = false;
  s.moved = false;
  s.phase = 0;
  // All positions start at the press, so the first drag step is measured from there.
  s.press = s.previous = s.current = s.slowed = s.marqueeStart = s.marqueeEnd = m.cursor;
  readZoom();
  if (MottlexPlugin* p = plugin()) p->feedbackLabel.on = false;
  TextureToolState& tool = textureToolState();
  // While a list is open the press belongs to it wherever it lands, and the active target can't
  // change.
  if (s.edit.listOpen) {
    s.editing = true;
    trackHandle(0, m.cursor);
  } else if (!tool.targets.empty()) {
    const double reach = kCentreReach / s.zoom;
    int32_t take = -1;
    bool handleHit = false;
    // Centre marks of other targets win over everything else, so a target can be picked even where
    // the active texture covers its mark. The following steps run only while nothing has been
    // taken.
    for (size_t i = 0; i < tool.targets.size() && take < 0; ++i) {
      const TextureEditor* e = tool.targets[i].current();
      if (static_cast<int32_t>(i) != tool.currentTarget && e != nullptr &&
          distanceOf(m.cursor, e->artCentre) <= reach) {
        take = static_cast<int32_t>(i);
        // mouseDrag checks this flag and leaves the texture alone, so pressing a centre mark only
        // picks a target.
        s.centrePressed = s.centreHover = true;
      }
    }
    if (take < 0 && activeEditor() != nullptr) {
      TextureEditor& e = *activeEditor();
      if (distanceOf(m.cursor, e.artCentre) <= reach) {
        take = tool.currentTarget;
        s.centrePressed = s.centreHover = true;
      } else if (const HitResult r = hitEditor(e, m.cursor, true); r.hit) {
        take = tool.currentTarget;
        handleHit = true;
        s.edit.kind = r.kind;
        s.handlePoint = r.handlePoint;
        showStatus(e, r.kind);
      }
    }
    for (size_t i = 0; i < tool.targets.size() && take < 0; ++i) {
      const TextureEditor* e = tool.targets[i].current();
      if (static_cast<int32_t>(i) == tool.currentTarget || e == nullptr) continue;
      if (const HitResult r = hitEditor(*e, m.cursor, false); r.hit) {
        take = static_cast<int32_t>(i);
        handleHit = true;
        s.edit.kind = r.kind;
        s.handlePoint = r.handlePoint;
        showStatus(*e, r.kind);
      }
    }
    // Has to happen before trackHandle, which works on the active target's editor.
    if (take >= 0) activate(static_cast<size_t>(take));
    if (handleHit) {
      s.editing = true;
      trackHandle(0, m.cursor);
    }
  }
  // Nothing to edit: the press selects what is under it, or starts a marquee.
  s.marquee = false;
  // Requires that neither targeted nor selected art exists. The marquee starts only if
  // selectArtAtPoint returns false.
  if (s.noTargets && !s.edit.listOpen) {
    s.marquee = !selectArtAtPoint(frontView(), m);
    if (s.marquee) setCursor(kMarqueeCursor);
  }
  invalidateAll();
  return 0;
}

HostErr mouseDrag(HostToolMessage& m) {
  ToolSession& s = gSession;
  MottlexPlugin* p = plugin();
  // Escape works once per press. The cancelled flag holds until the release, so further movement
  // can't start the edit again and mouseUp commits nothing.
  if (keyDown(VK_ESCAPE) && !s.cancelled && s.editing) {
    s.cancelled = true;
    s.moved = s.editing = false;
    setCursor(kTextureToolCursor);
    expireLabel();
    // The preview is dropped: the targets come back from the document.
    rebuildTextureToolTargets();
    invalidateAll();
    return 0;
  }
  const bool c = keyDown('C');
  // The latch makes a held key count once; it has to be let go before the next step. The index
  // wraps, so 4 is followed by 0.
  if (!textureToolState().targets.empty() && c && !s.colourLatch && p != nullptr) {
    p->prefs.annotationColor = (p->prefs.annotationColor + 1) % 5;
    showMessage(kChangeAnnotationColor);
    invalidateAll();
  }
  s.colourLatch = c;
  const bool ctrl = keyDown(VK_CONTROL);
  // Entered at the first position that differs from the press. From then on it counts as a drag,
  // even if the cursor returns to where it started.
  if (!s.moved && !s.cancelled && (m.cursor.h != s.press.h || m.cursor.v != s.press.v)) {
    s.moved = s.firstDrag = true;
    s.phase = 1;
    // A slow drag continues from the handle itself and not from the point where it was grabbed.
    if (ctrl) s.slowed = s.handlePoint;
    if (s.editing) sendKeys(dragHintOf(s.edit.kind));
  } else {
    s.firstDrag = false;
  }
  if (s.moved) {
    s.previous = s.current;
    s.current = m.cursor;
    // Movement is summed step by step into s.slowed. With a divider of 4, a cursor step of 8
    // advances the edit by 2, and pressing or releasing Ctrl in the middle of a drag causes no
    // jump.
    double dx = s.current.h - s.previous.h, dy = s.current.v - s.previous.v;
    if (ctrl && p != nullptr && p->prefs.slowDragDivider > 0) {
      dx /= p->prefs.slowDragDivider;
      dy /= p->prefs.slowDragDivider;
    }
    s.slowed = {s.slowed.h + dx, s.slowed.v + dy};
    if (!s.centrePressed && s.editing) {
      trackHandle(1, s.slowed);
      invalidateAll();
    } else if (s.noTargets && s.marquee) {
      s.marqueeEnd = m.cursor;
      setCursor(kMarqueeCursor);
      invalidateAll();
    }
  }
  moveFeedback(s.previous, s.current);
  return 0;
}

// The geometry is recomputed first because it can change the record that is committed further
// down. The reference point is written before the effect, so both describe the art as it is now.
void commitEdit(TextureToolTarget& target, TextureEditor& e, const EditResult& r) {
  const bool repeating = e.repeating;
  if (e.record.autocover || repeating) {
    if (recomputeTextureGeometry(target.art, e, false)) refreshTextureHandleGeometry(e, soften);
  }
  if (r.undoText != nullptr && sAIUndo != nullptr) pluginbase::setUndoRedoNames(r.undoText);
  if (r.writeReference) writeAbsoluteReference(target.art);
  commitTextureEffectInstance(target.art, e.location, e.record);
  // The panel's record follows the commit; the next rebuild compares against it to find this
  // editor again.
  textureToolState().panelRecord = e.record;
}

// A second click on a handle: its value dialog instead of the edit. A changed value is
// an edit of the kind.
EditResult editByDialog(TextureEditor& e, int kind) {
  EditResult out;
  const double S = documentScale();
  TextureEffectParams& r = e.record;
  const TextureEffectParams before = r;
  // The scale case works from the state captured by the edit, so the centre is moved relative to
  // where it was then and not from a value already changed.
  const EditSnapshot& snap = gSession.edit.snapshot;
  ValueDialogValues v;
  switch (valueDialogOf(kind)) {
    case 1: {
      const RulerFrame frame{};
      if (r.abspos) {
        const RulerPoints ruler = hardToRuler({r.centerX, r.centerY}, frame, soften);
        v.value1 = ruler.point.h * S;
        v.value2 = ruler.point.v * S;
        // The canvas corners may come out in reverse order along an axis, so they are sorted into
        // a minimum and a maximum.
        v.min1 = std::min(ruler.canvasLow.h, ruler.canvasHigh.h) * S;
        v.max1 = std::max(ruler.canvasLow.h, ruler.canvasHigh.h) * S;
        v.min2 = std::min(ruler.canvasLow.v, ruler.canvasHigh.v) * S;
        v.max2 = std::max(ruler.canvasLow.v, ruler.canvasHigh.v) * S;
        if (!runValueDialog(ValueDialog::Centre, v)) return out;
        const double x = rulerToHard(v.value1 / S, true, frame, harden);
        const double y = rulerToHard(v.value2 / S, false, frame, harden);
        // Equal values return with changed still false, and no commit follows. A dialog that
        // returns false ends the same way.
        if (x == r.centerX && y == r.centerY) return out;
        r.centerX = x;
        r.centerY = y;
      } else {
        // Offsets are stored with y upwards. When the rulers run down, a stored 10 shows as -10 at
        // document scale 1, and the entry is turned back below.
        const double sign = frame.yDown ? -1 : 1;
        v.value1 = S * r.centerX;
        // Zero is handled apart, since multiplying it by a negative sign would give a negative
        // zero.
        v.value2 = r.centerY != 0 ? sign * S * r.centerY : 0;
        if (!runValueDialog(ValueDialog::CentreOffset, v)) return out;
        const double x = v.value1 / S, y = v.value2 != 0 ? sign * v.value2 / S : 0;
        if (x == r.centerX && y == r.centerY) return out;
        r.centerX = x;
        r.centerY = y;
      }
      break;
    }
    case 2: {
      // Shows the effective percentage: a scale of 0.5 in a document with scale 10 appears as 500.
      v.value1 = S * r.scale * 100;
      if (!runValueDialog(ValueDialog::Scale, v)) return out;
      const double scale = v.value1 / 100 / S, s0 = snap.record.scale;
      // Written as a negated comparison so that NaN is refused along with zero and negative
      // values.
      if (!(scale > 0) || scale == r.scale) return out;
      r.scale = scale;
      // The knob scales the centre's distance from the art's centre: from scale 1 to 2, a distance
      // of 10 becomes 20. For other handles the centre shifts towards the handle, which keeps the
      // opposite side in place: with the handle 10 to the right, doubling moves the centre by 10
      // and the left side stays. With Alt held the centre doesn't move.
      if (kind == handle::kScaleKnob)
        storeTextureCentre(e,
                           {e.artCentre.h + (snap.textureCentre.h - e.artCentre.h) * (scale / s0),
                            e.artCentre.v + (snap.textureCentre.v - e.artCentre.v) * (scale / s0)},
                           harden);
      else if (!keyDown(VK_MENU))
        storeTextureCentre(
            e,
            {snap.textureCentre.h + (snap.handle.h - snap.textureCentre.h) * (scale / s0 - 1),
             snap.textureCentre.v + (snap.handle.v - snap.textureCentre.v) * (scale / s0 - 1)},
            harden);
      break;
    }
    case 3: {
      v.value1 = r.rotation * 180 / std::numbers::pi;
      if (!runValueDialog(ValueDialog::Rotation, v)) return out;
      const double rotation = normalizeAngle(v.value1 * std::numbers::pi / 180);
      if (rotation == r.rotation) return out;
      r.rotation = rotation;
      break;
    }
    case 4: {
      v.value1 = r.opacity * 100;
      if (!runValueDialog(ValueDialog::Opacity, v)) return out;
      // The entry is limited to 0..100 percent, so 130 is stored as 1.
      const double opacity = std::clamp(v.value1 / 100, 0.0, 1.0);
      if (opacity == r.opacity) return out;
      r.opacity = opacity;
      break;
    }
    default: return out;
  }
  // The handles are computed again here because the dialog path doesn't pass through trackHandle.
  refreshTextureHandleGeometry(e, soften);
  out.changed = r != before;
  if (out.changed) out.undoText = undoTextOf(kind, false);
  return out;
}

HostErr mouseUp(HostToolMessage& m) {
  ToolSession& s = gSession;
  MottlexPlugin* p = plugin();
  if (p != nullptr) p->feedbackLabel.on = false;
  s.phase = 2;
  sendKeys(0);
  int32_t cursor = kTextureToolCursor;
  if ((s.editing || s.edit.listOpen) && !s.cancelled) {
    TextureToolTarget* t = active();
    TextureEditor* e = activeEditor();
    if (t != nullptr && e != nullptr) {
      // Needs an armed click, no drag in between, no open list and a kind that has a value dialog.
      // Otherwise the release ends the normal edit.
      const bool secondClick =
          !s.moved && s.clickArmed && !s.edit.listOpen && valueDialogOf(s.edit.kind) != 0;
      // After a drag the edit ends at the slowed position; the real cursor would make a slow drag
      // jump at the end.
      const EditResult r = secondClick ? editByDialog(*e, s.edit.kind)
                                       : trackHandle(2, s.moved ? s.slowed : m.cursor);
      if (r.changed) commitEdit(*t, *e, r);
      // A release without a drag arms the value dialog for the next one; the dialog
      // disarms it.
      s.clickArmed = !s.moved && !secondClick && !s.clickArmed;
    }
  }
  // A press without movement has equal corners and selects nothing; a difference along one axis is
  // enough.
  if (s.noTargets && s.marquee &&
      (s.marqueeStart.h != s.marqueeEnd.h || s.marqueeStart.v != s.marqueeEnd.v))
    selectArtInMarquee(s.marqueeStart, s.marqueeEnd, s.zoom);
  s.marquee = false;
  s.moved = false;
  // Back to idle. The selectionChanged hook rebuilds the targets only in this phase, so it can't
  // replace the list while a press, drag or release is using editors from it.
  s.phase = 3;
  s.editing = false;
  s.cancelled = false;
  if (p != nullptr) p->feedbackLabel.on = false;
  TextureToolState& tool = textureToolState();
  if (s.edit.listOpen) {
    cursor = kControlCursor;
  } else if (!tool.targets.empty()) {
    s.centreHover = false;
    // The editor is fetched again and the hover worked out for the release point, so the cursor is
    // right even if the mouse doesn't move afterwards.
    TextureEditor* e = activeEditor();
    if (e != nullptr && distanceOf(m.cursor, e->artCentre) <= kCentreReach / s.zoom) {
      s.centreHover = true;
    } else if (e != nullptr) {
      if (const HitResult r = hitEditor(*e, m.cursor, true); r.hit) {
        cursor = r.cursor;
        showStatus(*e, r.kind);
      } else {
        for (size_t i = 0; i < tool.targets.size(); ++i) {
          const TextureEditor* other = tool.targets[i].current();
          if (static_cast<int32_t>(i) == tool.currentTarget || other == nullptr) continue;
          if (const HitResult o = hitEditor(*other, m.cursor, false); o.hit) {
            // Releasing over a handle of another target makes that target active.
            activate(i);
            cursor = o.cursor;
            showStatus(*other, o.kind);
            break;
          }
        }
      }
    }
  }
  setCursor(cursor);
  invalidateAll();
  return 0;
}

HostErr stepEffect(bool up) {
  TextureToolTarget* t = active();
  if (t == nullptr || t->editors.empty()) return 0;
  const int32_t n = static_cast<int32_t>(t->editors.size());
  // Wraps in both directions. The extra + n is needed because the remainder of a negative number
  // is negative: with three editors, stepping down from 0 gives (-1 + 3) % 3 = 2.
  t->currentEditor = ((t->currentEditor + (up ? 1 : -1)) % n + n) % n;
  // The panel's record has to follow the step, or the next rebuild would go back to the previous
  // editor.
  textureToolState().panelRecord = t->current()->record;
  refreshPanel();
  invalidateAll();
  return 0;
}

// Closes an open list and drops unfinished gestures. Setting the phase to 3 matters because
// selectionChanged ignores the tool in any other phase.
void resetSession() {
  ToolSession& s = gSession;
  s.edit.listOpen = false;
  s.edit.lists.openKind = 0;
  s.edit.lists.hover = -1;
  s.clickArmed = s.overHandle = s.overBody = s.moved = s.editing = false;
  s.centreHover = s.otherCentreHover = s.centrePressed = false;
  s.phase = 3;
  if (MottlexPlugin* p = plugin()) p->feedbackLabel.on = false;
}

}  // namespace

HostErr drawTextureToolAnnotation(HostAnnotatorMessage& m);

void installTextureTool(MottlexPlugin& plugin) {
  pluginbase::ToolRow& row = plugin.tool(ToolId::Texture);
  // Selecting the tool starts over; the shell rebuilds the targets through the hook.
  row.selected = [select = std::move(row.selected)] {
    resetSession();
    if (textureToolState().targets.empty()) gSession.activeArt = nullptr;
    if (select) select();
  };
  row.trackCursor = [](HostToolMessage& m) -> HostErr {
    // Taken before trackCursor, which overwrites the session's current position; the feedback line
    // needs the old point as its start.
    const HostRealPoint from = gSession.current;
    const int32_t cursor = trackCursor(m.cursor);
    moveFeedback(from, m.cursor);
    setCursor(cursor);
    return 0;
  };
  row.mouseDown = mouseDown;
  row.mouseDrag = mouseDrag;
  row.mouseUp = mouseUp;
  row.step = stepEffect;
  row.editOptions = []() -> HostErr {
    showMottlexPreferencesDialog();
    return 0;
  };
  // Passes false, so the textures are not placed again after a larger padding when the dialog is
  // opened through this hook.
  plugin.hooks.openTexturePreferences = [] { return showMottlexPreferencesDialog(false); };
  plugin.hooks.rebuildTextureToolTargets = [] { rebuildTextureToolTargets(); };
  plugin.hooks.redrawTextureAnnotation = [] { invalidateAll(); };
  // The indices come from outside, so both are checked against the present list; those that no
  // longer fit are ignored.
  plugin.hooks.refreshTextureHandleGeometry = [](size_t t, size_t e) {
    TextureToolState& tool = textureToolState();
    if (t < tool.targets.size() && e < tool.targets[t].editors.size())
      refreshTextureHandleGeometry(tool.targets[t].editors[e], soften);
  };
  plugin.hooks.artPropertiesChanged = [] { followChangedTextureArt(); };
  // The targets follow the selection while the tool is selected.
  plugin.hooks.selectionChanged = [&plugin, chained = std::move(plugin.hooks.selectionChanged)] {
    // Requires that the tool is selected and no mouse gesture is under way.
    if (plugin.toolActive[static_cast<size_t>(ToolId::Texture)] && gSession.phase == 3) {
      rebuildTextureToolTargets();
      invalidateAll();
    }
    // The hook installed earlier still runs, whether or not the targets were rebuilt.
    if (chained) chained();
  };
  if (plugin.annotators.size() == 3) plugin.annotators[2].draw = drawTextureToolAnnotation;
  installTexturePanelCommands(plugin);
}

}  // namespace mottlex
