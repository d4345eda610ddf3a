// Rendering of the Offset live effect: stepped offset copies of the input art, each
// recoloured, re-weighted and faded as the parameters say, grouped as the "Offset Group"
// and placed above, below or in place of the source art.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/EffectSuites.h"
#include "qxgeom/Offset.h"
#include "qxgeom/Types.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/offset/effect/OffsetEffectState.h"

namespace vestora {

using qxgeom::CompoundPath;

// The note every step copy carries, and the name of the group that holds the steps.
inline constexpr const char* kOffsetStepNote = "QXVE1Offset";
inline constexpr const char* kOffsetGroupName = "Offset Group";

// Steps closer to the source than this (or just inside it) are plain copies of it.
inline constexpr double kOffsetCopyDistance = 0.001;
inline constexpr double kOffsetInsideCopyDistance = -0.07;

// The Go Live answer: replaces the message's art with the result (or leaves it alone when
// nothing is made). Always answers 0.
HostErr runOffsetEffect(OffsetEffectState& state, HostLiveEffectGoMessage& message);

// The steps of one source art with its geometry, placed relative to `placement`; with
// `wrap` the source and the steps are grouped and the group becomes the message's art.
// Answers the step group (or, for a single step, the step copy); null when nothing is made.
HostArtHandle offsetArt(OffsetEffectState& state, OffsetParams& params,
                        HostLiveEffectGoMessage& message, HostArtHandle source,
                        const CompoundPath& geometry, HostArtHandle placement, bool wrap);

// The offset outline of one step at distance t (positive outwards).
CompoundPath offsetPathForStep(const CompoundPath& geometry, double t, qxgeom::OffsetJoin join,
                               double miterLimit, qxgeom::LoopMode loopMode);
// The join of a "cornertype" value (0 mitered, 1 rounded, 2 beveled).
qxgeom::OffsetJoin offsetJoinOf(int32_t cornerType);

// The union of the closed parts of the paths, with every open subpath appended in order.
// `keepGoing` is asked before each step; when it answers false the result is empty.
// When every part is one closed subpath that does not cross itself, all are united in one
// sweep (they fill the same area under either fill rule); otherwise one after the other
// as uniteRegionsInOrder does.
CompoundPath uniteRegions(const std::vector<CompoundPath>& parts, qxgeom::BooleanOptions options,
                          const std::function<bool(size_t part)>& keepGoing = nullptr);
// The running union, part by part (a part equal to the union so far is not combined again).
CompoundPath uniteRegionsInOrder(const std::vector<CompoundPath>& parts,
                                 qxgeom::BooleanOptions options,
                                 const std::function<bool(size_t part)>& keepGoing = nullptr);

// Whether one of the art's Offset instances picks its stroke or fill colours from a
// gradient (such art renders again when the document's gradients change).
bool offsetTakesColorFromGradient(OffsetEffectState& state, HostArtHandle art);

// Whether a direct child of the group is a path carrying the step note (the group is the
// output of an earlier Offset instance).
bool isOffsetEffectArt(HostArtHandle group);

}  // namespace vestora
