// The Block Shadow instances of art: reading them, writing the panel parameters into one,
// adding one, converting between the standard type (length and angle) and the
// vanishing-point type, detaching the shadows into plain art, selecting the art that
// carries them, and the vanishing point between stored and ruler coordinates.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DocumentTypes.h"
#include "qxgeom/Types.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

// Appends the parameters of the art's instances: all of them in instance order for index
// -1, else only instance `index` when the art has it.
void readBlockShadowInstances(OffsetEffectState& state, HostArtHandle art,
                              std::vector<BlockShadowParams>& out, int32_t index);
// Writes the panel parameters into instance `index` of the art's style (null art: of the
// current style, unless it is mixed); true when the instance was there.
bool writeBlockShadowInstance(OffsetEffectState& state, HostArtHandle art, int32_t index);
// A new instance of the panel parameters as the last post-effect; true when added.
bool addBlockShadowInstance(OffsetEffectState& state, HostArtHandle art);
int32_t countBlockShadowInstances(const OffsetEffectState& state, HostArtHandle art);

// The outline that casts the art's shadow, as one compound path (out unchanged when the
// art casts none).
void uniteShadowCastingGeometry(HostArtHandle art, const BlockShadowParams& params,
                                qxgeom::CompoundPath& out);

enum class VanishingPointConversion { converted, notPossible, nothingToConvert };
// A parallel extrusion (scale within 0.999 .. 1.001) has no finite vanishing point.
VanishingPointConversion convertBlockShadowToVanishingPoint(OffsetEffectState& state,
                                                            HostArtHandle art, int32_t index);
// Back to length and angle from the stored vanishing point; false when there was nothing
// to convert.
bool convertBlockShadowToStandard(OffsetEffectState& state, HostArtHandle art, int32_t index);

// Turns the art's shadows into plain art below it and then removes its Block Shadows.
// The effect is removed only when shadow art was produced; every failure leaves the art
// as it was and no duplicate behind. Answers whether art was detached.
bool detachBlockShadows(OffsetEffectState& state, HostArtHandle art,
                        std::vector<HostArtHandle>& out);

// Selection kinds: all Block Shadows, the standard ones, the vanishing-point ones.
inline constexpr int32_t kSelectAllShadows = 100, kSelectStandardShadows = 101,
                         kSelectVanishingPointShadows = 102;
// Selects the visible art carrying Block Shadows of the kind; true when any was found.
bool selectBlockShadows(OffsetEffectState& state, int32_t kind);

// Stored (hard) coordinates to ruler coordinates and back.
void documentToRulerPoint(const OffsetEffectState& state, double x, double y, double& outX,
                          double& outY);
void rulerToDocumentPoint(const OffsetEffectState& state, double x, double y, double& outX,
                          double& outY);

}  // namespace vestora
