// The Orient Transform tool: a first reference line laid along a feature of the selected
// art, then a second line; the art moves, turns and (unless the size is locked) scales so
// that the first line lands on the second, previewed while the second line is dragged.
// Keys during that drag flip the direction (Space), mirror (A), lock the size (S), keep
// copying (D) and keep the selection (R); Alt at release copies.
#pragma once

#include <cstdint>

#include "host/DocumentTypes.h"
#include "tracewise/shell/TracewiseNeoPlugin.h"

namespace tracewise {

inline constexpr uint8_t kOrientTransformCode = 28;
inline constexpr const char* kOrientTransformUndo = "Orient Transform";
inline constexpr int32_t kOrientTransformLayout = 16010;
inline constexpr const char* kOrientTransformLineKey = "QXTracewiseOT1";
inline constexpr const char* kOffCanvasAlert =
    "Can't Orient Transform the objects. The requested transformation would make some objects "
    "fall completely off the drawing area.";
inline constexpr int32_t kOrientCopyCursor = 16034;

namespace ott {
inline constexpr int32_t kNoLine = 0, kFirstEndFollows = 1, kFirstPlaced = 2, kSecondEndFollows = 3,
                         kPressedA = 4, kPressedB = 5, kPressedC = 6, kPressedD = 7,
                         kDraggingFirst = 8, kDraggingSecond = 9;
}

// How the first line A-B maps onto the second C-D.
struct OrientTransformLines {
  HostRealPoint a{}, b{}, c{}, d{};
  bool flip = false, mirror = false, sizeLock = false;
};
struct OrientTransformMatrix {
  bool valid = false;
  HostRealMatrix matrix{1, 0, 0, 1, 0, 0};
  double rotation = 0, scale = 1;
};
// A onto the second line's start, A's direction onto the second line's (its ends exchanged
// with flip), with mirror reflected across the first line first, scaled by the lines'
// lengths unless the size is locked. Invalid for a second line of no length.
OrientTransformMatrix buildOrientTransformMatrix(const OrientTransformLines& lines);

void installOrientTransform(TracewiseNeoPlugin& plugin);
HostErr editOrientTransformOptions(TracewiseNeoPlugin& plugin);

}  // namespace tracewise
