// Small questions and edits on whole paths that the tools ask again and again: the share of
// a path's length before a point, whether a path is only a point, how it arrives at and
// leaves an anchor, its real first and last segments, anchor equality, joining and
// rewriting paths, the exact bounds of its curves, smoothing a nearly smooth anchor, and a
// piecewise-linear profile.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/geometry/Segment.h"

namespace tracewise {

// The flatness the path lengths are measured to.
inline constexpr double kPathLengthFlatness = 0.01;
// Handles and anchors this close are one place when anchors are compared.
inline constexpr double kAnchorEqualTolerance = 1e-6;
// Handles opposite to within this (1 degree) are made exactly opposite.
inline constexpr double kSmoothAnchorTolerance = 0.017453292519943295;

// Share of the path's length before the fractional anchor index x, in [0, 1].
double pathLengthFractionAt(HostArtHandle path, double x);
// Fewer than two anchors, or every cubic a single point.
bool pathIsDegenerate(HostArtHandle path);
// Directions in [0, 2 pi) in which the path arrives at and leaves anchor i.
double incomingTangentAngle(HostArtHandle path, int32_t i);
double outgoingTangentAngle(HostArtHandle path, int32_t i);
// The first (or last) anchor index of the path's real extent: leading (trailing) anchors
// that coincide with retracted handles are skipped; 0 when nothing real is found.
int32_t firstOrLastRealSegment(HostArtHandle path, bool first);
bool anchorsEqual(const HostPathSegment& a, const HostPathSegment& b);
// Appends the source's anchors to the target and disposes of the source; false, nothing
// changed, when the joined path would exceed the host's 32000 anchors.
bool appendPathAndDispose(HostArtHandle target, HostArtHandle source);
// Writes the segments as the path's whole; an empty list disposes of the path.
void setPathSegmentsOrDispose(HostArtHandle path, const std::vector<HostPathSegment>& segments);
// Appends the path's segments to the list.
void appendPathSegments(HostArtHandle path, std::vector<HostPathSegment>& segments);
// The path's segments; none when the host cannot give them.
std::vector<HostPathSegment> pathSegmentsOf(HostArtHandle path);
// The exact bounds of the curves of a path or of a compound path's members.
HostRealRect pathGeometricBounds(HostArtHandle art);
// Both handles retracted: a corner. Handles opposite within a degree: made exactly opposite
// (the in-handle turned when `turnIn`, else the out-handle), marked smooth. One retracted
// handle: unchanged.
void smoothOrCornerAnchor(HostPathSegment& segment, bool turnIn);
// The y of the profile (points ascending in x from 0 to 1 or more) at x: 0 at or below 0,
// the last y at or above 1.
double interpolatePiecewiseLinear(double x, const std::vector<HostRealPoint>& profile);

// A path's segments with their arc lengths and length samples, for walking along it.
struct PathLengthEntry {
  twgeom::CubicBezier bezier{};
  double length = 0;
  // (parameter, length so far) from (0, 0) to (1, length).
  std::vector<HostRealPoint> samples;
};
struct PathLengthTable {
  HostArtHandle path = nullptr;
  int32_t closed = 0;
  int16_t anchorCount = 0;
  double totalLength = 0;
  std::vector<PathLengthEntry> entries;
};
// Fills the table from the path's segments (the closing one of a closed path included),
// sampled to the path-length flatness; false, the table empty, without at least two
// anchors.
bool buildPathLengthTable(HostArtHandle path, PathLengthTable& table);
// The length along the path up to the fractional segment index x: 0 at or before the
// start, the total at or after the end.
double lengthAtPathParameter(double x, const PathLengthTable& table);

// Art sets of the document for the tools and panels (the caller disposes of each).
// Art neither hidden nor inside hidden art, locked or not, selected or not.
void collectUnhiddenArt(HostArtSet& set, size_t& count);
// Point text, raster, placed and symbol art neither hidden nor locked (nor inside such art).
void collectVisibleTextImageSymbolArt(HostArtSet& set, size_t& count);
// Art locked itself, not hidden and inside no hidden art.
void collectVisibleLockedArt(HostArtSet& set, size_t& count);
// The fully selected art.
void getFullySelectedArtSet(HostArtSet& set, size_t& count);

}  // namespace tracewise
