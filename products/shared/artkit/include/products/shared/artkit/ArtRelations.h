// Where an art stands in the tree (its top-level ancestor, the clipping groups around it,
// its next sibling), what its style holds (stroke paint fields, its live effects and their
// places), the rotation the randomiser has accumulated on it, the colour kind of raster
// art and the hue step of HSL to RGB. Failures show only in the results.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"

namespace qxartkit {

// The art dictionary key of the accumulated rotation (radians, as "%.15f" text).
inline constexpr const char* kAccumRotationKey = "BBAccumRotation";

// Where an effect of a style sits.
enum EffectPlace : int32_t {
  kPreEffect = 0,
  kStrokeEffect = 1,
  kFillEffect = 2,
  kPostEffect = 3,
};

struct StyleEffectEntry {
  char name[68];  // the registered name, at most 64 characters; "M" for an entry without one
  int32_t position;  // EffectPlace
};

// The stroke paint fields of the art's style; 0 for no art or a style that cannot be read.
int32_t countStrokePaintFields(HostArtHandle art);
// Empties the list, then one entry per live effect of the art's style: the pre-effects, each
// paint field's effects, the post-effects.
void collectArtLiveEffects(HostArtHandle art, std::vector<StyleEffectEntry>& list);

// Climbs while the parent is not a layer group; the art itself when its parent is a layer or
// it has none.
HostArtHandle findTopLevelAncestor(HostArtHandle art);
// Some ancestor is a clipping group.
bool hasParentGroupWithClip(HostArtHandle art);
// A clipping group clips the art (its own clipping path is not clipped by its group).
bool isClippedByGroup(HostArtHandle art);
bool hasNextSibling(HostArtHandle art);

// Stores the angle as text in the art's dictionary; nothing when it has none.
void writeAccumRotation(HostArtHandle art, double radians);
// The stored angle reduced into [0, 2pi); text that is no finite number reads 0. False (the
// angle untouched) when the art has no entry.
bool readAccumRotation(HostArtHandle art, double& radians);
// The reduction alone (for values read elsewhere).
double reduceAccumRotation(double radians);

// Raster kinds: 0 1-bit grey, 1 other grey, 2 RGB, 3 RGB with alpha, 4 CMYK, 5 CMYK with
// alpha, 6 grey with alpha; any other space 1.
int32_t rasterKind(const HostRasterRecord& info);

// A grey raster (1-bit only as a mask) that its fill colours: a fill that is not grey, a
// spot or registration custom colour, a grey fill of a 1-bit mask; not a grey-with-alpha
// raster but for a spot fill. `style` and `custom` (may be null) receive the art's path
// style and the fill's custom colour.
bool isColorizedGrayRaster(HostArtHandle art, const HostRasterRecord& info, HostPathStyle* style,
                           HostCustomColor* custom);

// One RGB channel of an HSL colour (hue in degrees, brought into 0..360 by one turn).
double hueToChannel(double m1, double m2, double hue);

}  // namespace qxartkit
