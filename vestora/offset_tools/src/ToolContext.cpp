#include "vestora/ToolContext.h"

#include <windows.h>

#include "eve/Layout.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"

namespace vestora {

namespace {

ReadoutSlot& slot(ViewState& view, Label label) {
  return view.readoutSlots[static_cast<int>(label)];
}
std::string& textOf(ViewState& view, Label label) {
  return label == Label::readout ? view.readoutText : view.secondReadoutText;
}

}  // namespace

void showLabel(ViewState& view, Label label, std::string text, uint32_t now) {
  textOf(view, label) = std::move(text);
  setFeedbackSlot(view, -1, label == Label::message, now);
}

void expireLabel(ViewState& view, Label label) {
  expireFeedbackSlot(view, label == Label::message);
}

void hideLabel(ViewState& view, Label label) {
  expireLabel(view, label);
  slot(view, label).active = false;
}

bool labelShown(const ViewState& view, Label label) {
  return view.readoutSlots[static_cast<int>(label)].active;
}

const std::string& labelText(const ViewState& view, Label label) {
  return label == Label::readout ? view.readoutText : view.secondReadoutText;
}

bool KeyLatches::pressed(int virtualKey) {
  bool& latch = latched_[static_cast<size_t>(virtualKey) & 0xFF];
  if (!keyDown(virtualKey)) {
    latch = false;
    return false;
  }
  if (latch) return false;
  latch = true;
  return true;
}

bool keyDown(int virtualKey) { return pluginbase::isKeyDown(virtualKey); }

int lowestDigitDown(const char* digits) {
  int lowest = -1;
  for (const char* d = digits; *d; ++d)
    if (keyDown(*d) && (lowest < 0 || *d - '0' < lowest)) lowest = *d - '0';
  return lowest;
}

uint32_t ToolContext::now() const { return ticks ? ticks() : GetTickCount(); }

int32_t ToolContext::modal(const char* name, int32_t layoutId, ADMDialogInitProc init) const {
  if (runModal) return runModal(name, layoutId, init);
  return Eve::modalLayoutDialog(plugin, name, layoutId, 0, init, 0, 0);
}

double currentZoom(const ViewState& view) {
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

void clearSnapFeedback(const ViewState& view, const HostToolMessage& message) {
  if (!sAICursorSnap) return;
  HostRealPoint far = kFarPoint, out{};
  sAICursorSnap->Track(view.currentView, &far, &message.event, kClearSnapControl, &out);
}

bool smartGuidesOn(const ViewState&) {
  HostBool on = 0;
  return sAICursorSnap && sAICursorSnap->UseSmartGuides(&on) == 0 && on;
}

bool isLayerGroup(HostArtHandle art) {
  HostBool layer = 0;
  return art && sAIArt->IsArtLayerGroup(art, &layer) == 0 && layer;
}

HostArtHandle layerGroupOf(HostArtHandle art) {
  for (HostArtHandle a = art; a; a = pluginbase::artParent(a))
    if (isLayerGroup(a)) return a;
  return nullptr;
}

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

void invalidateProhibitedMark(const ViewState& view, const HostRealPoint& point) {
  HostViewPoint v{};
  sAIDocumentView->FixedArtworkPointToViewPoint(view.currentView, &point, &v);
  const double s = view.imageScaleFactor;
  HostViewRect r{v.h, v.v, v.h + static_cast<int32_t>(120 * s), v.v + static_cast<int32_t>(24 * s)};
  sAIAnnotator->InvalAnnotationRect(view.currentView, &r);
}

void invalidateArtworkRect(const ViewState& view, const HostRealRect& rect, int32_t margin) {
  HostViewRect r = artRectToViewRect(view, rect);
  r.left -= margin;
  r.top -= margin;
  r.right += margin;
  r.bottom += margin;
  sAIAnnotator->InvalAnnotationRect(view.currentView, &r);
}

uint32_t artTimeStamp(HostArtHandle art) {
  uint32_t stamp = 0;
  if (art) sAIArt->GetArtTimeStamp(art, 4, &stamp);
  return stamp;
}

void deselectAllArt() { sAIMatchingArt->DeselectAll(); }

void selectArt(HostArtHandle art) {
  sAIArt->SetArtUserAttr(art, hostart::kSelected, hostart::kSelected);
}

}  // namespace vestora
