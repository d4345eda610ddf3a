// The Orient tool: the user lays a reference line along a feature of the selected art, then
// swings either end of it; the art turns live about the other end by the line's turn (Shift
// in 45-degree steps from the constrain angle, Alt at release turns copies). Transform
// Again repeats the last turn. The point snapping and the markers are shared with the
// other orientation tools.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "host/HostAppSuites.h"
#include "host/ToolSuites.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr uint8_t kOrientCode = 27;
inline constexpr const char* kOrientUndo = "Orient Art";
inline constexpr int32_t kOrientLayout = 16009;
// The document's last reference line: four reals, start x, start y, end x, end y.
inline constexpr const char* kOrientLineKey = "QXTracewiseOR";
// The cursors while a reference line's end can be grabbed (with Alt: copies).
inline constexpr int32_t kOrientRotateCursor = 16032, kOrientRotateCopyCursor = 16033;

// The construction phases.
namespace ort {
inline constexpr int32_t kNoLine = 0, kEndFollows = 1, kPlaced = 2, kPressedNoLine = 3,
                         kPressedFollowing = 4, kPressedNearEnd = 5, kPressedNearStart = 6,
                         kDraggingLine = 7, kSwingEnd = 8, kSwingStart = 9, kCancelled = 10;
}

// The result of the orientation tools' point snapping.
struct OrientSnap {
  HostRealPoint point{};
  bool snapped = false, onPoint = false;
};
// The cursor snapped for the orientation tools: a path point within the tolerance (anchors
// first), else the nearest corner or anchor of point text, placed and raster art and symbol
// instances, else the host's snapping within the tolerance (at most 8 pixels; the host's
// own tolerance is put back on every way out). `objectsOnly` snaps to objects, not to the
// artboard and the host's guides.
OrientSnap snapOrientPoint(TracewiseNeoPlugin& plugin, const HostToolMessage& message,
                           int32_t tolerancePixels, bool objectsOnly);

// The matrix turning by `radians` about `pivot`.
HostRealMatrix rotationAbout(const HostRealPoint& pivot, double radians);
// Adds the angle to the accumulated rotation of the art, or for a group or compound path of
// every art below it.
void addBBAccumRotation(HostArtHandle art, double radians);
// The art of the list that lies below no other art of the list (a group and its member are
// turned once, by the group).
std::vector<HostArtHandle> outermostOf(const std::vector<HostArtHandle>& arts);
// Writes the line under the key of the document's dictionary as four reals; nothing unless
// all four are finite.
void writeReferenceLine(const char* key, const HostRealPoint& start, const HostRealPoint& end);
// Reads it back; false when missing or not four finite reals.
bool readReferenceLine(const char* key, HostRealPoint& start, HostRealPoint& end);
// After an undo, a redo or the opening of a document, `reload` runs while the tool named
// `toolName` is selected: the document holds the tool's reference line.
void reloadReferenceLineOnHistory(TracewiseNeoPlugin& plugin, const char* toolName,
                                  std::function<void()> reload);
// The host's "transformPatterns" preference.
bool transformPatternsOn();
// The selected art but layer groups, in the art set's order.
std::vector<HostArtHandle> selectedArtButLayerGroups();
void setArtSelected(HostArtHandle art, bool on);
// The host's transform-art and Transform Again suites (held by the import table).
const HostTransformArtSuite* transformArtSuite();
const HostTransformAgainSuite* transformAgainSuite();

void installOrient(TracewiseNeoPlugin& plugin);
HostErr editOrientOptions(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
