// The steps that every construction tool of the module takes alike when it is selected or
// deselected and when the mouse button goes down, on the shared pointer state.
#pragma once

#include <cstdint>

#include "host/HostAppSuites.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

// Key hints {code, 0}, the button up and no drag, tip 0 hidden, no circle, the annotations
// invalidated in the front view and the tool's annotator on.
void selectConstructionTool(TracewiseNeoPlugin& plugin, uint8_t code, const char* annotator);
// The annotator off, the key hints of no tool, the annotations invalidated.
void deselectConstructionTool(TracewiseNeoPlugin& plugin, const char* annotator);
// The button down at the message's point: no drag yet, nothing cancelled.
void pressPointer(PointerState& pointer, const HostToolMessage& message);
// Whether the host's insertion point takes new art.
bool insertionEditable();

// The tools' cursors (the module's cursor resources).
inline constexpr int32_t kCrosshairCursor = 16020, kLayerLockedCursor = 16021,
                         kTangentCircleAlternateCursor = 16031;
// Makes a cursor of the module's the host's through the plug-in's cursor resource manager;
// false when the host has no manager or refuses the id.
bool setToolCursor(const TracewiseNeoPlugin& plugin, int32_t cursorId);
// The crosshair over an insertion point that takes new art, the locked cursor otherwise;
// answers whether it takes new art.
bool setInsertionCursor(const TracewiseNeoPlugin& plugin);

}  // namespace tracewise
