// Width profiles and variable-width outlines along a subpath.
//
// A profile gives, for each side of a spine (+1 and -1), a width at every
// fraction of the spine's arc length, made of quintic Hermite pieces that do
// not overshoot their samples.
#pragma once

#include <cstdint>
#include <vector>

#include "qxgeom/ArcLength.h"
#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

struct ProfilePiece {
  double startWidth = 0, endWidth = 0;
  double startSlope = 0, endSlope = 0;
  double startBend = 0, endBend = 0;
  std::int32_t linear = 0;
};

struct WidthProfile {
  std::vector<double> plusPositions, plusWidths;
  std::vector<ProfilePiece> plusPieces;
  std::vector<double> minusPositions, minusWidths;
  std::vector<ProfilePiece> minusPieces;
  double scale = 0;

  double plusWidthAt(double t) const;
  double minusWidthAt(double t) const;
  double plusWidthSlopeAt(double t) const;
  double minusWidthSlopeAt(double t) const;
  std::vector<double> plusPositionList() const { return plusPositions; }
  std::vector<double> minusPositionList() const { return minusPositions; }
  double plusSampleWidth(int i) const { return plusWidths[static_cast<std::size_t>(i)] * scale; }
  double minusSampleWidth(int i) const { return minusWidths[static_cast<std::size_t>(i)] * scale; }
  int firstZeroPositionIndex() const;
};

WidthProfile fitWidthProfile(const std::vector<double>& plusWidths,
                             const std::vector<double>& plusPositions,
                             const std::vector<double>& minusWidths,
                             const std::vector<double>& minusPositions);
void buildProfilePieces(const std::vector<double>& x, const std::vector<double>& y,
                        std::vector<ProfilePiece>& pieces);
double smoothingCurveValue(const double x[4], const double y[4], double u);
int smoothingCurveExtrema(const double x[4], const double y[4], double roots[2]);
double quinticHermiteValue(const ProfilePiece& p, double u);
double quinticHermiteSlope(const ProfilePiece& p, double u);

// ---- Corner joins of variable-width outlines ----

GeomPoint offsetDirectionAt(const BezierSubpath& spine, const WidthProfile& profile,
                            const ArchitectPathInfo& info, int segment, double t, int side);
int classifyOutlineJoin(const CubicBezier& a, const CubicBezier& b, const GeomPoint& endOfFirst,
                        const GeomPoint& startOfSecond, double v, double tolerance);
BezierSubpath buildArcJoin(const BezierSubpath& spine, const WidthProfile& profile,
                           const ArchitectPathInfo& info, int k, int side, double width);

// Above this |e| = |d1 · d2| the two arcs of a join are centred halfway
// between the offset ends.
inline constexpr double kArcJoinParallelLimit = 0.04908738521234052;

// ---- Variable-width outline of one side ----

BezierSubpath offsetSubpathByWidthProfile(const BezierSubpath& spine, const ArchitectPathInfo& info,
                                          const WidthProfile& profile, int side);
int sampleSegmentOffsets(const CubicBezier& segment, const ArchitectPathInfo& info,
                         const WidthProfile& profile, int segmentIndex, int side,
                         std::vector<double>& x, std::vector<double>& y,
                         std::vector<std::int32_t>& samplePoints, double tolerance);

}  // namespace qxgeom
