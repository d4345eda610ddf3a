// Set and Revert Bounding Box Angle: every selected object's bounding-box rotation set to
// one angle, its previous rotation kept beside it so that Revert can put it back.
#pragma once

#include "host/ArtSuites.h"

namespace tracewise::snapacts {

// The key this module keeps an object's rotation before the last Set under.
inline constexpr const char* kOriginalAngleKey = "QXOriginalBBAngle";
inline constexpr const char* kLiveShapeKey = "ai::LiveShape";

bool isLiveShape(HostArtHandle art);
// A stored angle text as radians in [0, 2 pi): text that is no finite number is 0.
double revertedAngle(const char* text);
// Set: remembers the current rotation (0 without one), drops the live-shape entry and
// writes `degrees`. Revert: puts the remembered rotation back and forgets it; an object
// that remembers none is left alone. Layer groups are skipped.
void setBoundingBoxAngle(HostArtHandle art, double degrees);
void revertBoundingBoxAngle(HostArtHandle art);

}  // namespace tracewise::snapacts
