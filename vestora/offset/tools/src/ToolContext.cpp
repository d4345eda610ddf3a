/*
 * Wraps the host suites in the small operations the Offset tools share: keys, clock and modal
 * dialogs, view and layer queries, invalidation, annotation and access to path and outline art. An
 * annotation pass calls beginToolAnnotation, draws only if that returned true, and finishes with
 * endToolAnnotation, which resets the drawer and adds the label. activateTool and deactivateTool
 * switch the annotator on and off around a tool's use. Several helpers treat an absent optional
 * suite as a plain "no" or zero result.
 */
#include "vestora/offset/tools/ToolContext.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {

// Takes a string of digit characters and returns the value of the lowest one held down, or -1 for
// none: with "123" and both 3 and 2 held, the result is 2. The order of the string does not
// matter.
int lowestDigitDown(const char* digits) {
  int lowest = -1;
  for (const char* d = digits; *d; ++d)
    if (keyDown(*d) && (lowest < 0 || *d - '0' < lowest)) lowest = *d - '0';
  return lowest;
}

// The system tick count wraps to zero after about 49.7 days, so intervals should be taken by
// unsigned subtraction, not by comparing two times directly.
uint32_t ToolContext::now() const { return ticks ? ticks() : GetTickCount(); }

// A runModal callback, when set, replaces the Eve dialog entirely and supplies the result.
int32_t ToolContext::modal(const char* name, int32_t layoutId, ADMDialogInitProc init) const {
  if (runModal) return runModal(name, layoutId, init);
  return Eve::runModalLayout(plugin, name, layoutId, init);
}

// Never returns zero or less, because annotate divides by the result; a failed query counts as 100
// percent.
double currentZoom(const qxshared::ViewState& view) {
  double zoom = 1;
  if (sAIDocumentView->GetDocumentViewZoom(view.currentView, &zoom) != 0 || zoom <= 0) zoom = 1;
  return zoom;
}

bool isPatternEditing() { return sAIPattern && sAIPattern->IsCurrentlyEditingPattern(); }

bool insertionPointEditable() {
  HostArtHandle art = nullptr;
  int16_t order = 0;
  HostBool editable = 0;
  if (sAIArt->GetInsertionPoint(&art, &order, &editable) != 0) return false;
  return editable != 0;
}

// Tracks a point far from the art so that nothing is close enough to snap to, which clears the
// feedback on screen. The snapped point is discarded.
void clearSnapFeedback(const qxshared::ViewState& view, const HostToolMessage& message) {
  if (!sAICursorSnap) return;
  HostRealPoint farPoint = kFarPoint, out{};
  sAICursorSnap->Track(view.currentView, &farPoint, &message.event, kClearSnapControl, &out);
}

// A missing suite, a failed call and a cleared flag all read as off.
bool smartGuidesOn(const qxshared::ViewState&) {
  HostBool on = 0;
  return sAICursorSnap && sAICursorSnap->UseSmartGuides(&on) == 0 && on;
}

bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return art && sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer;
}

// The walk starts at the art itself, so a layer group is its own answer.
HostArtHandle layerGroupOf(HostArtHandle art) {
  for (HostArtHandle a = art; a; a = pluginbase::artParent(a))
    if (isLayerGroup(a)) return a;
  return nullptr;
}

// Climbs until the next parent is a layer group or null. For a path in a group on a layer it
// returns the group; for a path directly on the layer, the path itself.
HostArtHandle topArtBelowLayer(HostArtHandle art) {
  HostArtHandle top = art;
  for (HostArtHandle p = pluginbase::artParent(top); p && !isLayerGroup(p);
       p = pluginbase::artParent(top))
    top = p;
  return top;
}

bool inList(const ArtList& list, HostArtHandle art) {
  for (HostArtHandle a : list)
    if (a == art) return true;
  return false;
}

void invalidateProhibitedMark(const qxshared::ViewState& view, const HostRealPoint& point) {
  HostViewPoint v{};
  sAIDocumentView->FixedArtworkPointToViewPoint(view.currentView, &point, &v);
  const double s = view.imageScaleFactor;
  // The box runs right and down from the point: 120 by 24 view pixels at scale 1, 240 by 48 at
  // scale 2.
  HostViewRect r{v.h, v.v, v.h + static_cast<int32_t>(120 * s), v.v + static_cast<int32_t>(24 * s)};
  sAIAnnotator->InvalAnnotationRect(view.currentView, &r);
}

void invalidateArtworkRect(const qxshared::ViewState& view, const HostRealRect& rect,
                           int32_t margin) {
  HostViewRect r = qxshared::artRectToViewRect(view, rect);
  // The margin is applied after the conversion, so it is in view pixels at any zoom. View y runs
  // downward, so the top shrinks here, the opposite of OffsetTool::invalidateArtArea.
  r.left -= margin;
  r.top -= margin;
  r.right += margin;
  r.bottom += margin;
  sAIAnnotator->InvalAnnotationRect(view.currentView, &r);
}

// Returns 0 for null art.
uint32_t artTimeStamp(HostArtHandle art) {
  uint32_t stamp = 0;
  if (art) sAIArt->GetArtTimeStamp(art, 4, &stamp);
  return stamp;
}

void deselectAllArt() { sAIMatchingArt->DeselectAll(); }

void selectArt(HostArtHandle art) {
  // The first flag says which attribute to change and the second gives its value, so other
  // attributes keep theirs.
  sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

void activateTool(ToolContext& context, const std::function<void()>& showPanel) {
  if (context.annotator) sAIAnnotator->SetAnnotatorActive(context.annotator, 1);
  qxshared::invalidateView(*context.view);
  HostBool autoshow = 0;
  // The panel opens only if the preference could be read, is on, and a callback was given; a
  // failed read counts as off.
  if (sAIPreference &&
      sAIPreference->GetBooleanPreference(nullptr, "BrivelAutoshowPanels", &autoshow) == 0 &&
      autoshow && showPanel)
    showPanel();
}

// Hides both labels and switches the annotator off before invalidating the view, so that the
// repaint clears what the tool had drawn.
void deactivateTool(ToolContext& context) {
  qxshared::ViewState& view = *context.view;
  hideLabel(view, Label::readout);
  hideLabel(view, Label::message);
  if (context.annotator) sAIAnnotator->SetAnnotatorActive(context.annotator, 0);
  qxshared::sendToolKeysShow(view, 0, 0);
  qxshared::invalidateView(view);
}

namespace {

int32_t trunc32(double v) { return static_cast<int32_t>(std::trunc(v)); }

constexpr HostRGBColor kWhite{65535, 65535, 65535};
constexpr HostRGBColor kRed{65535, 0, 0};

}  // namespace

HostViewPoint artworkToView(const qxshared::ViewState& view, const GeomPoint& p) {
  HostViewPoint v{};
  const HostRealPoint a = toHost(p);
  sAIDocumentView->FixedArtworkPointToViewPoint(view.currentView, &a, &v);
  return v;
}

bool beginToolAnnotation(const qxshared::ViewState& view, const HostAnnotatorMessage& m,
                         bool cancelled) {
  // Refuses to draw for a cancelled drag, an empty invalidation or a view other than the current
  // one. The drawer has not been touched at that point, so the caller can simply return.
  if (cancelled || !m.invalidationRects || m.invalidationRectCount == 0 ||
      m.view != view.currentView)
    return false;
  sAIAnnotatorDrawer->SetLineWidth(m.drawer, 0);
  // The rectangles drawn between the start and end calls define the clip instead of showing, which
  // limits later drawing to the invalidated areas.
  sAIAnnotatorDrawer->DefineClipStart(m.drawer);
  for (int32_t i = 0; i < m.invalidationRectCount; ++i) {
    const HostRealRect& r = m.invalidationRects[i];
    const HostViewRect v{trunc32(r.left), trunc32(r.top), trunc32(r.right), trunc32(r.bottom)};
    sAIAnnotatorDrawer->DrawRect(m.drawer, &v, 1);
  }
  sAIAnnotatorDrawer->DefineClipEnd(m.drawer);
  sAIAnnotatorDrawer->SetMode(m.drawer, 1, 1);
  return true;
}

// Puts back the mode, opacity and line width that the drawing may have changed, before any label
// is drawn.
void endToolAnnotation(const qxshared::ViewState& view, HostAnnotatorDrawer drawer,
                       const GeomPoint& cursor) {
  sAIAnnotatorDrawer->SetMode(drawer, 1, 0);
  sAIAnnotatorDrawer->SetOpacity(drawer, 1);
  sAIAnnotatorDrawer->SetLineWidth(drawer, 1);
  const bool message = labelShown(view, Label::message);
  // Only one label is drawn: a message takes the place of the readout when both are showing.
  if (!message && !labelShown(view, Label::readout)) return;
  const double s = view.imageScaleFactor;
  const HostViewPoint c = artworkToView(view, cursor);
  // Up and to the right of the cursor: for a cursor at (100, 100) and scale 1 the anchor is (112,
  // 91).
  const HostViewPoint anchor{c.h + trunc32(12 * s), c.v - trunc32(9 * s)};
  qxshared::drawAnnotationLabel(view, drawer, anchor,
                                labelText(view, message ? Label::message : Label::readout));
}

void drawProhibitedMark(HostAnnotatorDrawer drawer, const HostViewPoint& cursor, double s) {
  sAIAnnotatorDrawer->SetOpacity(drawer, 1);
  // Centred below and to the right of the cursor: at scale 1 it is 12 across, 17 down, with radius
  // 6; at scale 2, 24, 34 and 12.
  const int32_t x = cursor.h + trunc32(12 * s), y = cursor.v + trunc32(17 * s), r = trunc32(6 * s);
  const HostViewRect circle{x - r, y - r, x + r, y + r};
  sAIAnnotatorDrawer->SetColor(drawer, &kWhite);
  // The filled white disc goes first so that the red ring and slash stand out over any art.
  sAIAnnotatorDrawer->DrawEllipse(drawer, &circle, 1);
  sAIAnnotatorDrawer->SetLineWidth(drawer, trunc32(3 * s));
  sAIAnnotatorDrawer->SetColor(drawer, &kRed);
  sAIAnnotatorDrawer->DrawEllipse(drawer, &circle, 0);
  // 4 is 6 cos 45 degrees, truncated.
  const HostViewPoint a{x + 4, y - 4}, b{x - 4, y + 4};
  sAIAnnotatorDrawer->DrawLine(drawer, &a, &b);
}

// Uses the supplied callback to list the members, or the leaf art when there is none.
ArtList effectTargetsOf(const std::function<void(HostArtHandle, ArtList&)>& effectTargets,
                        HostArtHandle art) {
  ArtList members;
  if (effectTargets) effectTargets(art, members);
  else collectLeafArt(art, members);
  return members;
}

bool isOrHoldsNibwaveArt(const std::function<void(HostArtHandle, ArtList&)>& effectTargets,
                         HostArtHandle art) {
  // Only groups are expanded; other art is tested directly. A group with no members gives false.
  if (pluginbase::artType(art) != hostart::kGroup) return isNibwaveArt(art, false);
  const ArtList members = effectTargetsOf(effectTargets, art);
  return std::any_of(members.begin(), members.end(),
                     [](HostArtHandle a) { return isNibwaveArt(a, false); });
}

// Returns an empty list when the segments cannot be read, though closed may still be set then, so
// callers must check the size first, as hitTestPathArt does.
std::vector<HostPathSegment> readPathSegments(HostArtHandle path, bool& closed) {
  int16_t n = 0;
  std::vector<HostPathSegment> segs;
  closed = false;
  if (sAIPath->GetPathSegmentCount(path, &n) != 0 || n <= 0) return segs;
  segs.resize(static_cast<size_t>(n));
  if (sAIPath->GetPathSegments(path, 0, n, segs.data()) != 0) segs.clear();
  HostBool c = 0;
  sAIPath->GetPathClosed(path, &c);
  closed = c != 0;
  return segs;
}

// Expands a duplicate, so the original text frame or symbol is left alone. The art given to visit
// is disposed right after it returns, so the visitor must not keep the handle. Returns true only
// if something was visited.
bool visitOutlineArt(const ToolHostSuites& suites, HostArtHandle art,
                     const std::function<void(HostArtHandle)>& visit) {
  const int16_t type = pluginbase::artType(art);
  if (sAIArt == nullptr || (type != kTextFrameArt && type != hostart::kSymbol)) return false;
  // Checked before duplicating, so that no copy has to be cleaned up.
  if ((type == kTextFrameArt && !suites.textFrame) || (type == hostart::kSymbol && !suites.symbol))
    return false;
  HostArtHandle copy = nullptr;
  if (sAIArt->DuplicateArt(art, hostart::kPlaceAbove, art, &copy) != 0 || copy == nullptr)
    return false;
  HostArtHandle plain = nullptr;
  if (type == kTextFrameArt) {
    // Reset on failure so that no handle left by the failed call is visited or disposed.
    if (suites.textFrame->CreateOutline(copy, &plain) != 0) plain = nullptr;
  } else if (suites.symbol->BreakLinkToSymbol(copy, &plain) == 0) {
    copy = nullptr;  // the expansion took the copy's place
  } else {
    plain = nullptr;
  }
  if (plain != nullptr) visit(plain);
  if (plain != nullptr) sAIArt->DisposeArt(plain);
  // A text copy is still there after its outlines are made and needs its own disposal; after a
  // successful symbol expansion copy is null and this is skipped.
  if (copy != nullptr) sAIArt->DisposeArt(copy);
  return plain != nullptr;
}

// A symbol's expansion is visited whole. A text outline is broken into its members, and only those
// that are compound paths are visited.
void visitOutlineParts(const ToolHostSuites& suites,
                       const std::function<void(HostArtHandle, ArtList&)>& effectTargets,
                       HostArtHandle art, const std::function<void(HostArtHandle)>& visit) {
  const bool text = pluginbase::artType(art) == kTextFrameArt;
  visitOutlineArt(suites, art, [&](HostArtHandle plain) {
    if (!text) return visit(plain);
    for (HostArtHandle glyph : effectTargetsOf(effectTargets, plain))
      if (pluginbase::artType(glyph) == hostart::kCompoundPath) visit(glyph);
  });
}

int32_t textFrameLength(const ToolHostSuites& suites, HostArtHandle frame) {
  HostATETextRangeRef range = nullptr;
  int32_t size = 0;
  if (!suites.textFrame || !suites.textRange ||
      suites.textFrame->GetATETextRange(frame, &range) != 0 || range == nullptr)
    return 0;
  if (suites.textRange->GetSize(range, &size) != 0) size = 0;
  // The range reference is owned here, so it is released whether or not its size could be read.
  suites.textRange->Release(range);
  return size;
}

}  // namespace vestora
