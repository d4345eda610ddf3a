/*
 * Shared steps for tools that build a shape point by point. Selecting resets the pointer and
 * circle in plugin.tool and turns the annotator on; deselecting turns it off. The cursor helpers
 * show a locked cursor where the insertion point cannot be edited, and setInsertionCursor returns
 * that answer to the tool.
 */
#include "tracewise/toolbase/ToolSteps.h"

#include "plugin_base/ProductSuites.h"
#include "tracewise/toolbase/Annotations.h"

namespace tracewise {

void selectConstructionTool(TracewiseNeoPlugin& plugin, uint8_t code, const char* annotator) {
  ToolState& s = plugin.tool;
  broadcastToolKeys(plugin, code, 0);
  s.pointer.mousePhase = 2;
  s.pointer.dragging = false;
  s.cursorTips[0].visible = false;
  s.circle.radius = 0;
  invalidateAnnotations(plugin);
  setAnnotatorActive(plugin, annotator, true);
}

void deselectConstructionTool(TracewiseNeoPlugin& plugin, const char* annotator) {
  setAnnotatorActive(plugin, annotator, false);
  broadcastToolKeys(plugin, 0, 0);
  invalidateAnnotations(plugin);
}

void pressPointer(PointerState& pointer, const HostToolMessage& message) {
  pointer.mousePhase = 0;
  pointer.moved = pointer.dragging = pointer.escCancelled = false;
  // Both points start at the press, so a drag handler that compares the cursor with mouseDown sees
  // no movement until the cursor leaves it.
  pointer.current = pointer.mouseDown = message.cursor;
}

bool insertionEditable() {
  HostArtHandle art = nullptr;
  int16_t order = 0;
  HostBool editable = 0;
  return sAIArt->GetInsertionPoint(&art, &order, &editable) == 0 && editable != 0;
}

bool setToolCursor(const TracewiseNeoPlugin& plugin, int32_t cursorId) {
  HostCursorManagerRef manager = plugin.cursorManager();
  return sAIUser != nullptr && manager != nullptr && sAIUser->SetSVGCursor(cursorId, manager) == 0;
}

bool setInsertionCursor(const TracewiseNeoPlugin& plugin) {
  const bool editable = insertionEditable();
  setToolCursor(plugin, editable ? kCrosshairCursor : kLayerLockedCursor);
  return editable;
}

}  // namespace tracewise
