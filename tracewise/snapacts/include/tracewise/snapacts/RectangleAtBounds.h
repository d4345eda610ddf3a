// Rectangle At Bounds: stroked, unfilled rectangles at the bounds of the targeted objects
// (of each leaf member of a group with Shift, along the stored bounding-box rotation with
// Alt, one around everything with Ctrl), above, below or instead of the objects.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/shell/Preferences.h"

namespace tracewise::snapacts {

struct BoundsRectangleSettings {
  ParamColor strokeColor = fourColorBlack();
  double strokeWeight = 1;
  int32_t positioning = 0;  // 0 above, 1 replace, 2 below the original
  bool keepSelection = true;
  bool groupRectangles = true;
};

// The object operation's settings, or the text operation's (its own keys).
BoundsRectangleSettings rectangleSettingsFromPreferences(const TracewisePreferences& p,
                                                         bool text = false);
void storeRectangleSettings(const BoundsRectangleSettings& s, TracewisePreferences& p,
                            bool text = false);
// The stroke colour kept usable (keepStoredColor, StoredColor.h);
// the weight is kept within [0, 1000] and the positioning within [0, 2].
void clampRectangleSettings(BoundsRectangleSettings& s);

// The rectangle's four corner anchors: (left, top), (right, top), (right, bottom), (left,
// bottom), handles on their points, corners.
std::vector<HostPathSegment> rectangleAnchors(const HostRealRect& r);
// A rectangle of no width and no height.
bool boundsArePoint(const HostRealRect& r);
// "Above", "Replace" or "Below" (anything but 1 and 2 is above).
const char* positioningName(int32_t positioning);

// The operation on the targeted art; answers the rectangles and groups it made.
std::vector<HostArtHandle> runRectangleAtBounds(bool ignoreGroups, bool honorRotation,
                                                bool virtualGroup,
                                                const BoundsRectangleSettings& settings);

// The text operation on the selected text frames: one rectangle around the glyphs of each,
// or one per glyph with `useGlyphs`; turned text is measured upright and turned back.
std::vector<HostArtHandle> runRectangleAtBoundsText(bool useGlyphs,
                                                    const BoundsRectangleSettings& settings);

}  // namespace tracewise::snapacts
