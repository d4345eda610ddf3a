// Rendering of the Block Shadow live effect: the painted region of the input art (fills,
// stroke outlines when asked, placed images) is united, extruded towards a vanishing
// point and added as filled shadow art below the source art.
#pragma once

#include <vector>

#include "QXDM/ADMTypes.h"
#include "host/EffectSuites.h"
#include "qxgeom/Types.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

using qxgeom::CompoundPath;

// Notes of the shadow art; the second marks a shadow that replaces the art's fill.
inline constexpr const char* kBlockShadowNote = "QXVE1BlockShadow";
inline constexpr const char* kConsumingShadowNote = "QXVE1BlockConsumingShadow";

// The Go Live answer: adds the shadow to (or wraps it around) the message's art.
HostErr runBlockShadowEffect(OffsetEffectState& state, HostLiveEffectGoMessage& message);

// The painted region of a path or compound path: its fill area (an open path closed when
// it is filled or `includeFill` is set), united with its stroke outline when the
// parameters shadow strokes, clipped by the clip paths around it.
void readPaintedPathRegion(HostArtHandle art, bool includeFill, const BlockShadowParams& params,
                           CompoundPath& region);
// The rectangle of placed or raster art, clipped as above.
void readPlacedArtRegion(HostArtHandle art, CompoundPath& region);

// The shadow geometry of a region: extruded towards the vanishing point (the fixed one in
// artwork coordinates, else the one computed from length, angle and scale), minus the gap.
CompoundPath shadowRegion(const CompoundPath& region, const BlockShadowParams& params,
                          const qxgeom::GeomPoint* fixedVanishingPoint);

// Computes the shadow of a region and makes its art (see blockShadowArt).
void castShadowFromRegion(const CompoundPath& region, HostArtHandle styleSource,
                          const BlockShadowParams& params, HostLiveEffectGoMessage& message,
                          HostArtHandle placement, bool wrap);
// Creates the shadow art below `placement`: styled from `styleSource` (its fill) or with
// the shadow colour, noted, blended; with `wrap` the placement art and the shadow are
// grouped and the group becomes the message's art.
void blockShadowArt(const BlockShadowParams& params, HostLiveEffectGoMessage& message,
                    HostArtHandle placement, HostArtHandle styleSource,
                    const std::vector<CompoundPath>& regions, bool wrap);

// Asks whether a render of many paths should go on: the state's answer when it has one,
// else the time-warning dialog (its "Don't show again" box clears the warning switch).
bool confirmLongRender(OffsetEffectState& state);

}  // namespace vestora
