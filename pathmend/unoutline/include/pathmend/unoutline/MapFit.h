// The map of a font outline onto an art outline fitted over every matched anchor and handle.
//
// The host sets an outline in 1/64 pt at the size it is drawn, and the font data holds the
// outline at 36 pt in the same steps, so a map read from three key points is off by those
// steps divided by the key points' spread: at small sizes, or for a glyph whose reference
// contour is a dot, enough to shear the text made, to give it a size between whole ones, or
// to throw a second contour (the other dot of a colon, the stem of "!") outside the
// tolerance, so that the glyph falls apart into lookalike marks. The fit over all points is
// steps divided by the whole outline's spread; the simplest map that still holds every point
// within the tolerance (the previous match's, a whole size upright, a whole size turned, a
// turn and scale, a free linear map) is the one the text is made from.
#pragma once

#include <optional>
#include <vector>

#include "host/DocumentTypes.h"

namespace pathmend::mapfit {

// Art contour segments paired index by index with font contour segments.
struct ContourPair {
  const HostPathSegment* art = nullptr;
  const HostPathSegment* font = nullptr;
  size_t count = 0;
};

// A linear map with the art point that font point `fontOrigin` goes to.
struct FittedMap {
  HostRealMatrix map{1, 0, 0, 1, 0, 0};
  HostRealPoint artOrigin{};
};

// The largest distance of a pair's points (anchors; handles that are off their anchors in the
// font) under the map; a font handle on its anchor needs the art's exactly on its anchor
// (answered as infinity otherwise).
double worstDistance(const ContourPair& pair, HostRealPoint fontOrigin, const FittedMap& m);
// Every point of the pair within `tolerance` under the map (the walk ends at the first that
// is not).
bool within(const ContourPair& pair, HostRealPoint fontOrigin, const FittedMap& m,
            double tolerance);

// The least-squares linear map and translation over the pairs; none when the font points do
// not span the plane.
std::optional<FittedMap> fitLinear(const std::vector<ContourPair>& pairs, HostRealPoint fontOrigin);

// The simplest map within `tolerance` at every point of the pairs, tried in order: `previous`
// (the last match's linear map); a whole 36-pt multiple turned by a quarter turn, by a whole
// degree or by the fitted turn; the fitted scale turned the same three ways; the free fit.
// None when not even the free fit holds.
std::optional<FittedMap> simplestMap(const std::vector<ContourPair>& pairs,
                                     HostRealPoint fontOrigin, const HostRealMatrix* previous,
                                     double tolerance);

}  // namespace pathmend::mapfit
