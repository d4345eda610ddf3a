// Trim Open Paths: the ends of selected open paths cut back to the places where they
// cross or touch other visible art (or themselves), widths of variable-width strokes kept
// where they were. The search and the cutting work on plain pieces and anchors; the
// host side gathers them and writes the results back.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "host/ArtSuites.h"
#include "host/DocumentTypes.h"
#include "tracewise/geometry/GeometryContext.h"
#include "tracewise/geometry/Segment.h"

namespace tracewise::snapacts {

using twgeom::CubicBezier;
using twgeom::GeomPoint;

// Stands for a hit that carries no exact point.
inline constexpr GeomPoint kNoCutPoint{99999, 99999};
inline bool isNoCutPoint(const GeomPoint& p) {
  return p.x == kNoCutPoint.x && p.y == kNoCutPoint.y;
}

// The hits on one piece of the trimmed path, parameters strictly inside (0, 1), each with
// its point (kNoCutPoint unless exact), in the order found.
struct PieceHits {
  int32_t piece = 0;
  std::vector<double> parameters;
  std::vector<GeomPoint> points;
};

// A path that can cut: its pieces (the closing one last for a closed path), its anchor
// count, its bounds without stroke, and whether it is the trimmed path itself.
struct CuttingPath {
  std::vector<CubicBezier> pieces;
  int32_t anchorCount = 0;
  HostRealRect bounds{};
  bool self = false;
};

// The pieces of an open path, anchor i to anchor i + 1.
std::vector<CubicBezier> piecesOf(const std::vector<HostPathSegment>& anchors, bool closed);
// Rectangles meet when they overlap or touch (top and bottom taken either way round).
bool boxesMeet(const HostRealRect& a, const HostRealRect& b);

// Whether q lies on s within tol; t is its parameter there.
bool locatePoint(const CubicBezier& s, const GeomPoint& q, double tol, bool acceptEnds,
                 twgeom::GeometryContext& context, double& t);

// The hits of every piece of the trimmed path (pieces, bounds without stroke) by the
// cutting paths, in piece order; pieces without hits have no record.
std::vector<PieceHits> collectPieceHits(const std::vector<CubicBezier>& pieces,
                                        const HostRealRect& bounds,
                                        const std::vector<CuttingPath>& cutters,
                                        twgeom::GeometryContext& context);

// The paths that can cut, read once, with an index over their bounds: a trimmed path is
// given only those whose bounds meet its own, in the order read, so that trimming m paths
// among n costs about m log n box searches instead of m n box tests.
class CuttingPathIndex {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  explicit CuttingPathIndex(std::vector<CuttingPath> paths);
  ~CuttingPathIndex();
  CuttingPathIndex(const CuttingPathIndex&) = delete;
  CuttingPathIndex& operator=(const CuttingPathIndex&) = delete;

  const std::vector<CuttingPath>& paths() const { return paths_; }
  // What collectPieceHits finds for the trimmed path (pieces, bounds without stroke) among
  // every path read; `self` is the trimmed path's position among them (kNone when it is
  // not one of them).
  std::vector<PieceHits> hitsOf(const std::vector<CubicBezier>& pieces, const HostRealRect& bounds,
                                size_t self, twgeom::GeometryContext& context) const;

 private:
  struct Tree;
  std::vector<CuttingPath> paths_;
  std::unique_ptr<Tree> tree_;
};

// Piece lengths with their (t, length) samples, sampled finely for the cut decision.
struct TrimLengthTable {
  std::vector<double> lengths;
  std::vector<std::vector<HostRealPoint>> samples;
  double total = 0;
};
TrimLengthTable buildTrimLengthTable(const std::vector<CubicBezier>& pieces);
// The length along the path before the global parameter h (piece index plus t).
double lengthBefore(double h, const TrimLengthTable& table);

// Where one path is cut: global parameters, -1 for an end not cut, with the hit's point.
struct CutDecision {
  double start = -1, end = -1;
  GeomPoint startPoint = kNoCutPoint, endPoint = kNoCutPoint;
};
CutDecision decideCuts(const std::vector<PieceHits>& hits, bool shift, bool startOnShift,
                       const std::vector<CubicBezier>& pieces);

// The anchors of the part between global parameters c and d (swapped when c > d, with
// their points). An exact point (not kNoCutPoint) is where that end's new anchor goes, the
// kept part of its piece straight from there; a straight piece cut at both ends keeps the
// straight part between them.
std::vector<HostPathSegment> anchorsBetween(const std::vector<HostPathSegment>& anchors, double c,
                                            double d, GeomPoint exactC = kNoCutPoint,
                                            GeomPoint exactD = kNoCutPoint);
// The anchors left after cutting at x: the part before it when keepStart, else the part
// after it. An exact point (not kNoCutPoint) makes the two halves straight pieces meeting
// there.
std::vector<HostPathSegment> anchorsAfterCut(const std::vector<HostPathSegment>& anchors, double x,
                                             bool keepStart, const GeomPoint& exact);

// A variable width: positions (fractions of the length, ascending) with widths in points:
// A the total of a symmetric profile, else the left; B the right (empty when symmetric).
struct WidthProfile {
  std::vector<double> positions, a, b;
  bool symmetric = true;
};
// The stroke's widths (A, B) at a fraction of the path's length.
using WidthsAt = std::function<std::pair<double, double>(double fraction)>;
// The profile of the part kept between fractions e < f, before fraction d, after d.
WidthProfile profileBetween(const WidthProfile& old, double e, double f, const WidthsAt& at);
WidthProfile profileBefore(const WidthProfile& old, double d, const WidthsAt& at);
WidthProfile profileAfter(const WidthProfile& old, double d, const WidthsAt& at);
// The largest width (A, or A + B): the stroke weight the profile is stored relative to.
double profileWeight(const WidthProfile& p);

// ---- on the document

struct TrimSettings {
  bool startOnShift = false;
  bool splitProfiles = true;
};
bool readWidthProfile(HostArtHandle path, WidthProfile& profile);
// Answers the host's error of the write (0 when written or when the style is not
// parseable).
HostErr writeWidthProfile(HostArtHandle path, const WidthProfile& profile);
// Cuts the selected open paths; answers whether there was a candidate (the caller then
// names the step). A failing profile write ends the run with the host's code in `error`.
bool runTrimOpenPaths(bool shift, const TrimSettings& settings, HostErr& error);

}  // namespace tracewise::snapacts
