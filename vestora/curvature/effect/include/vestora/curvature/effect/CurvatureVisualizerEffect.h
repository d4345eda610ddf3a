// The Curvature Visualizer's rendering: for the host's go-live message, a comb of filled
// polygons along the normals of every path of the input, grouped per path and coloured by
// the size of the curvature, placed above, in place of or below the input.
#pragma once

#include "host/EffectSuites.h"
#include "vestora/curvature/effect/CurvatureSampling.h"
#include "vestora/curvature/effect/CurvatureVisualizerParameters.h"

namespace vestora {

// Renders the message's art from its parameters; the art in the message is replaced by
// the result. Answers 0 in every case (art it cannot visualise stays as it is).
HostErr runCurvatureVisualizerEffect(const CurvatureVisualizerState& state,
                                     HostLiveEffectGoMessage& message);

// The visualisation group of one path or compound path, created next to `siblingArt`;
// with `top`, also the wrapping group that becomes the message's art. Null when
// `siblingArt` is null or the group cannot be made.
HostArtHandle curvatureVisualizerArt(const CurvatureVisualizerParams& params,
                                     HostLiveEffectGoMessage& message, HostArtHandle art,
                                     HostArtHandle siblingArt, bool top);

// One polygon of the comb as a closed path of corner points, on top inside `container`,
// with the polygons' note (one host string for the whole comb). Null when the host makes
// no path.
HostArtHandle newCurvaturePolygon(const CurvaturePolygon& polygon, HostArtHandle container,
                                  HostUnicodeString note);

}  // namespace vestora
