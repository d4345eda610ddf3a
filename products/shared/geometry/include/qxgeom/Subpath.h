// Building, reversing, joining, transforming, measuring and comparing subpaths.
#pragma once

#include "qxgeom/CubicBezier.h"
#include "qxgeom/Types.h"

namespace qxgeom {

// Writes segments into the subpath it refers to; holds nothing else.
class SubpathBuilder {
 public:
  explicit SubpathBuilder(BezierSubpath& s) : subpath_(&s) {}
  BezierSubpath& subpath() const { return *subpath_; }

 private:
  BezierSubpath* subpath_;
};

void appendBezierToSubpath(SubpathBuilder builder, const CubicBezier& s);
// An in handle within kTiny of its anchor on both axes becomes the anchor
// itself, as the builder leaves every anchor it joins or closes.
void snapInHandle(BezierAnchor& a);
void closeBuiltSubpath(BezierSubpath& s);
BezierSubpath makeLineSubpath(const GeomPoint& a, const GeomPoint& b);
BezierSubpath makeRectangleSubpath(double x, double y, double w, double h);
BezierSubpath makeCircleSubpath(double cx, double cy, double r);
BezierSubpath reverseSubpath(const BezierSubpath& s);
BezierSubpath appendSubpath(const BezierSubpath& f, const BezierSubpath& g);
BezierSubpath retractEndHandles(const BezierSubpath& s);
BezierSubpath transformSubpath(const BezierSubpath& s, const AffineMatrix& m);
double subpathSignedArea(const BezierSubpath& s);  // counter-clockwise positive
int subpathOrientation(const BezierSubpath& s);
GeomBounds subpathBounds(const BezierSubpath& s);
GeomBounds subpathControlBounds(const BezierSubpath& s);
GeomBounds pathBounds(const CompoundPath& p);
// 1 same, -1 the same traversed backwards from the same first anchor, 0 otherwise.
int compareSubpaths(const BezierSubpath& a, const BezierSubpath& b);
bool subpathLess(const BezierSubpath& a, const BezierSubpath& b);

}  // namespace qxgeom
