// The Reference Point Setter: a transient tool that the panel's set-point button selects.
// One click on the canvas (snapped to anchors and the like) becomes the absolute point of
// the kind being edited: rotation's or scaling's reference point, or the start point of a
// move by distance and angle. The release gives the user the previous tool back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/HostAppSuites.h"
#include "host/ToolSuites.h"
#include "scatterly/Scatterly.h"

namespace scatterly::tools {

// The toolbox, by tool number (the module's import table fills it).
extern const HostToolboxSuite* sAIToolbox;

inline constexpr int32_t kCrosshairCursor = 16021;
// Where the pointer is before the tool has seen it: far off every artboard.
inline constexpr HostRealPoint kNoCursorPoint{-50000, -50000};
// What the snapping looks for: anchors, bounds, paths, lines, middles and the guides.
inline constexpr const char* kSetterSnapControl = "ATFPLMXYZ v i o";

// The tool's events, as the shell passes them.
enum class SetterEvent { TrackCursor = 2, MouseDown = 3, MouseDrag = 4, MouseUp = 5 };

// The hint beside the pointer: its text, shown while not expired.
struct SetterHint {
  std::string text;
  bool shown = false;
  uint32_t stamp = 0;  // tick count when it was shown
};

// What the tool shares with the plug-in object and the panel.
struct ReferencePointSetter {
  KindSettings* settings = nullptr;  // the record the panel edits
  HostRealPoint cursorPoint = kNoCursorPoint, previousCursorPoint = kNoCursorPoint;
  SetterHint hint;
  bool active = false;  // between the set-point button and the release
  int32_t previousTool = -1;  // the host tool number to go back to
  // Resolves the reference point and brings the panel up to date.
  std::function<void()> applyRelativeReference{};
  // Sets the host's cursor to one of the module's cursors.
  std::function<void(int32_t cursor)> setCursor{};
  // Refreshes the hint label around the previous and current pointer positions.
  std::function<void(HostRealPoint previous, HostRealPoint current)> invalidateHint{};
};

// The hint shown for the record's kind; null for a kind without a point to set.
const char* setterHintText(int32_t kind);

// Stores a point as the target of the record's kind (rotation's or scaling's absolute
// reference point, the distance and angle move's start point); false for other kinds.
bool storeSetterPoint(KindSettings& settings, HostRealPoint point);

// The tool's handler of one event: follows the pointer, snaps it, writes the point on
// press, drag and release, and on release restores the previous tool (its result).
HostErr referencePointToolHandler(ReferencePointSetter& setter, const HostToolMessage& message,
                                  SetterEvent event, uint32_t now);

// The panel's set-point button: with a document open and the tool not yet active,
// remembers the current tool and selects the setter (`tool`). False when it did nothing.
bool startReferencePointSetter(ReferencePointSetter& setter, HostToolHandle tool);

}  // namespace scatterly::tools
