// The Reference Point Setter's handler and the panel's way into it.
#include "scatterly/tools/ReferencePointSetter.h"

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/tools/HintLabels.h"

namespace scatterly::tools {

const HostToolboxSuite* sAIToolbox = nullptr;

// Null means the kind has no reference point to set; the handler then leaves the label text alone.
const char* setterHintText(int32_t kind) {
  switch (kind) {
    case kRotation:
    case kScaling: return "Click to set reference point";
    case kOffsetDA: return "Click to set start point";
    default: return nullptr;
  }
}

// Writes the point into the pair of fields that belongs to the settings' kind. False means that
// the kind takes no point and nothing was changed.
bool storeSetterPoint(KindSettings& settings, HostRealPoint point) {
  switch (settings.kind) {
    case kRotation:
      settings.rotation_tpoint.absolute_x = point.h;
      settings.rotation_tpoint.absolute_y = point.v;
      return true;
    case kScaling:
      settings.scaling_tpoint.absolute_x = point.h;
      settings.scaling_tpoint.absolute_y = point.v;
      return true;
    case kOffsetDA:
      settings.offsetA_relative_startX = point.h;
      settings.offsetA_relative_startY = point.v;
      return true;
    default: return false;
  }
}

namespace {

// The pointer snapped as the host snaps its own tools; unsnapped without a view.
HostRealPoint snapped(const HostToolMessage& message) {
  HostRealPoint point = message.cursor;
  int32_t views = 0;

  HostDocumentView view = nullptr;
  // The tests run in order, so a missing suite is found before it is called. The view at index 0
  // is the one used for snapping.
  if (!sAICursorSnap || !sAIDocumentView || sAIDocumentView->CountDocumentViews(&views) != 0 ||
      views < 1 || sAIDocumentView->GetNthDocumentView(0, &view) != 0 || !view)
    return point;
  // Track writes into a copy, so a failed call cannot leave a half-changed point behind.
  HostRealPoint result = point;
  if (sAICursorSnap->Track(view, &message.cursor, &message.event, kSetterSnapControl, &result) == 0)
    point = result;
  return point;
}

}  // namespace

// Every event moves the cursor points and renews the label. Tracking stops there; the other events
// also store the snapped point, so a drag updates the settings continuously, and mouse up then
// hands the tool back.
HostErr referencePointToolHandler(ReferencePointSetter& setter, const HostToolMessage& message,
                                  SetterEvent event, uint32_t now) {
  // The old position is kept so that the label can be invalidated both where it was and where it
  // is now.
  setter.previousCursorPoint = setter.cursorPoint;
  setter.cursorPoint = message.cursor;
  if (setter.setCursor) setter.setCursor(kCrosshairCursor);
  const int32_t kind = setter.settings ? setter.settings->kind : -1;
  // Kinds without a point keep the label's previous text.
  if (const char* text = setterHintText(kind)) setter.hint.text = text;
  setter.hint.shown = true;
  setter.hint.stamp = now;
  if (setter.invalidateHint) setter.invalidateHint(setter.previousCursorPoint, setter.cursorPoint);
  const HostRealPoint point = snapped(message);
  if (event == SetterEvent::TrackCursor) return 0;
  if (setter.settings) storeSetterPoint(*setter.settings, point);
  // This runs after the store, so that it sees the new point.
  if (setter.applyRelativeReference) setter.applyRelativeReference();
  if (event != SetterEvent::MouseUp) return 0;
  // The hint goes at the next refresh; the user's tool comes back.
  setter.hint.stamp = now - uint32_t(kHintLifetimeMs);
  setter.active = false;
  return sAIToolbox ? sAIToolbox->SetCurrentToolByNumber(setter.previousTool) : 0;
}

// Refuses while a setter run is active or no document is open. It leaves setter.active as it is;
// the handler clears it on mouse up.
bool startReferencePointSetter(ReferencePointSetter& setter, HostToolHandle tool) {
  int32_t documents = 0;
  if (setter.active || !tool || !sAIToolbox || !sAITool || !sAIDocumentList ||
      sAIDocumentList->Count(&documents) != 0 || documents < 1)
    return false;
  int32_t current = -1;
  // The current tool must be read before the selection below, since afterwards the number would be
  // the setter's own and mouse up could not return to the user's tool.
  if (sAIToolbox->GetCurrentToolNumber(&current) != 0) return false;
  setter.previousTool = current;
  return sAITool->SetSelectedTool(tool) == 0;
}

}  // namespace scatterly::tools
