// Block-shadow extrusion: the region a path sweeps while a copy of it slides
// towards a vanishing point and is scaled about that point.
#pragma once

#include <vector>

#include "qxgeom/Boolean.h"
#include "qxgeom/Types.h"

namespace qxgeom {

struct SubpathSplitPoint {
  int segment = 0;
  double parameter = 0;
};

// The status word, when asked, receives 0 or the worst status of the
// Boolean steps (see Boolean.h).
GeomPoint computeVanishingPoint(const CompoundPath& art, double angle, double length,
                                double& scale);
CompoundPath buildBlockShadow(const CompoundPath& art, const GeomPoint& vanishingPoint,
                              double scale, BooleanStatus* status = nullptr);
CompoundPath buildBlockShadowFromAngle(const CompoundPath& art, double angle, double length,
                                       double scale, BooleanStatus* status = nullptr);
double normalizeAngleOffAxes(double angle);
CompoundPath orderSubpathsByNesting(const CompoundPath& path);
SubpathSplitPoint findSubpathMinX(const BezierSubpath& s);
SubpathSplitPoint findSubpathMaxX(const BezierSubpath& s);
// First chain (lower side in the rotated frame), then second chain.
std::pair<BezierSubpath, BezierSubpath> splitAtHorizontalExtremes(const BezierSubpath& s);
std::vector<BezierSubpath> splitAtSilhouettePoints(const BezierSubpath& chain, const GeomPoint& q);
CompoundPath extrudeFilledSubpath(const BezierSubpath& s, const AffineMatrix& far,
                                  const GeomPoint& q, BooleanStatus* status = nullptr);
CompoundPath extrudeHoleSubpath(const BezierSubpath& s, const AffineMatrix& far, const GeomPoint& q,
                                BooleanStatus* status = nullptr);
CompoundPath extrudeOpenSubpath(const BezierSubpath& s, const AffineMatrix& far, const GeomPoint& q,
                                BooleanStatus* status = nullptr);
CompoundPath transformCompoundPath(const CompoundPath& path, const AffineMatrix& m);

}  // namespace qxgeom
