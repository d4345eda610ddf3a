// How a curve graph and its ramps are drawn, for every dialog that edits a tone curve on a
// graph (Curves, Halftone's dot gain): a bevelled frame, the theme's background and grid
// picture, the drawn map one dot per column and the curve's points as small squares; in
// percent display both axes count ink (level 0 at the right and at the top).
#pragma once

#include <cstdint>

#include "QXDM/ADMTypes.h"
#include "host/HostUISuites.h"
#include "tintwell/adjusters/CurveMap.h"

namespace tintwell {

// The graph's inner area lies 3 pixels inside the item.
inline constexpr int kCurveGraphInset = 3;

struct CurveGraphPicture {
  const CurveMap* map = nullptr;
  // The points to draw (none: the map alone, as in pencil mode).
  const CurveRecord* curve = nullptr;
  int selected = -1;
  bool percent = false;
};

// The graph of `picture` over the drawer's bounds, with the grid picture of the plug-in.
void drawCurveGraphPicture(ADMDrawerRef drawer, HostPluginRef plugin,
                           const CurveGraphPicture& picture);

// A gray ramp over the inner part of a ramp item (its bounds less a 1-pixel frame), one
// column or row per step, from white when `lightFirst`.
void drawCurveRampSteps(ADMDrawerRef drawer, const ADMRect& inner, bool horizontal,
                        bool lightFirst);

}  // namespace tintwell
