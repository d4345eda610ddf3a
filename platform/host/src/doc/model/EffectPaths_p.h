// The outlines of the host's distorting live effects, worked on anchors alone so that the
// renders (HostEffects.cpp) only read parameters and place art. A path is its anchors and
// whether it closes; every function answers a new outline and leaves its input alone.
#pragma once

#include <cstdint>
#include <vector>

#include "qxhost/Document.h"

namespace qxhost::fx::paths {

using doc::Point;
using doc::Rect;
using doc::Segment;

struct Outline {
  std::vector<Segment> segments;
  bool closed = false;
};

// Bloat (factor > 0) pulls the anchors towards `centre` by factor / 2 of their distance and
// pushes the handles away by the same share; pucker (factor < 0) the other way. Straight
// pieces get handles at their thirds first, so that they bend. factor 1 is 100 %.
Outline puckerBloat(const Outline& in, Point centre, double factor);

// Each piece split in kTwirlPieces; every point turned about `centre` by
// angle x (1 - r / radius), r its distance from the centre: the full angle at the centre,
// nothing at `radius` and beyond. Radians, anticlockwise.
inline constexpr int kTwirlPieces = 16;
Outline twirl(const Outline& in, Point centre, double radius, double angle);

// `ridges` points inside each piece at equal parameter steps, moved `size` off the path
// along its normal, alternately to the left and to the right; the anchors stay. Smooth
// points get handles along the path a third of the way to their neighbours.
Outline zigzag(const Outline& in, double size, int ridges, bool smooth);

// Each piece split so that the path has `perInch` anchors per inch of its length (at least
// one piece each); every anchor then moved by a random distance up to `size` in a random
// direction, drawn from a Mersenne Twister seeded with `seed`. Smooth points get handles
// towards their neighbours (a sixth of the chord between them), corners none.
Outline roughen(const Outline& in, double size, double perInch, bool smooth, uint32_t seed);

// A rectangle (kind 0), a rounded rectangle of corner `radius` (1) or an ellipse (2) filling
// `box`, closed and anticlockwise from its right side.
Outline shape(int kind, const Rect& box, double radius);

// The strokes of a scribble over closed outlines: lines at `angle` (radians) `spacing` apart,
// each reaching from one crossing of the outlines to the next, `overlap` beyond them, joined
// back and forth while each line crosses the fill once. Each variation is the half-width of
// a uniform random change of its value per line or end; `curviness` (0..1) rounds the turns.
struct Scribble {
  double angle = 0, spacing = 5, spacingVariation = 0, overlap = 0, overlapVariation = 0;
  double curviness = 0, curvinessVariation = 0;
  uint32_t seed = 5489;
};
std::vector<Outline> scribble(const std::vector<Outline>& fills, const Scribble& s);

// The outline as straight pieces, each curved piece in kFlatPieces.
inline constexpr int kFlatPieces = 16;
std::vector<Point> flatten(const Outline& in);
// The length of the outline, measured on the flattened pieces.
double length(const Outline& in);

}  // namespace qxhost::fx::paths
