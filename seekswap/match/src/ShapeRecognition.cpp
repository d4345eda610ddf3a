// The shape fits and their tolerances.
#include "seekswap/match/ShapeRecognition.h"

#include "seekswap/match/RoundedCorners.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace seekswap {

namespace {

// Recognises rectangles, ellipses, circles, regular polygons and stars by measuring a path,
// building the ideal shape from those measurements and comparing the two point by point.
// matchesShape is the gate for a requested mode: it checks anchor count and handles, calls
// recogniseShape directly or through sharpenRoundedCorners, then checks the kind found.
// recogniseShape picks the fit functions to try, and most of these compare against
// buildShapeModel; circles with other anchor layouts are sampled instead. Models run in one
// direction, so a fit must also handle paths drawn the other way. ShapeFit holds its two sizes in
// the opposite order to the ShapeSpec passed to buildShapeModel.
constexpr double kPi = std::numbers::pi;
constexpr double kTurn = 2 * kPi;

using Point = HostRealPoint;

double distance(Point a, Point b) { return std::hypot(b.h - a.h, b.v - a.v); }
double direction(Point from, Point to) { return std::atan2(to.v - from.v, to.h - from.h); }
// fmod keeps the sign of its argument, so a negative remainder needs one more turn to land in the
// range from 0 to kTurn.
double wrap(double a) {
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}
Point mid(Point a, Point b) { return {(a.h + b.h) / 2, (a.v + b.v) / 2}; }
// The closeness test: points within the tolerance of each other.
bool close(Point a, Point b, double tolerance) { return distance(a, b) <= tolerance; }

// Rotates about the origin before moving by the offset, so models are laid out around (0, 0) and
// by becomes their centre.
Point turn(Point p, double angle, Point by) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.h * c - p.v * s + by.h, p.h * s + p.v * c + by.v};
}
HostPathSegment turnSegment(HostPathSegment g, double angle, Point by) {
  return {turn(g.p, angle, by), turn(g.in, angle, by), turn(g.out, angle, by), g.corner};
}
HostPathSegment cornerAt(Point p) { return {p, p, p, 1}; }

// Compares anchors index by index and ignores handles. The model must therefore start at the same
// anchor and run the same way as the path, which is what the second attempts in the fits arrange.
bool anchorsClose(const ShapePath& path, const ShapePath& model, double tolerance) {
  if (path.size() != model.size()) return false;
  for (size_t i = 0; i < path.size(); ++i)
    if (!close(path[i].p, model[i].p, tolerance)) return false;
  return true;
}

Point meanOfAnchors(const ShapePath& path) {
  Point c{};
  for (const HostPathSegment& g : path) c = {c.h + g.p.h, c.v + g.p.v};
  const auto n = static_cast<double>(path.size());
  return {c.h / n, c.v / n};
}

Point bezierPoint(Point p0, Point p1, Point p2, Point p3, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.h + b * p1.h + c * p2.h + d * p3.h, a * p0.v + b * p1.v + c * p2.v + d * p3.v};
}

// The extremes of one coordinate of a cubic: its ends and the roots of its derivative.
void extendByCubic(double p0, double p1, double p2, double p3, double& lo, double& hi) {
  const auto at = [&](double t) {
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
  };
  const auto take = [&](double v) {
    lo = (std::min)(lo, v);
    hi = (std::max)(hi, v);
  };
  take(p0);
  take(p3);
  // B'(t) / 3 = a t^2 + b t + c.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), c = p1 - p0;
  const auto root = [&](double t) {
    if (t > 0 && t < 1) take(at(t));
  };
  // A vanishing quadratic term leaves a linear equation, and dividing by 2a would fail. Values 0,
  // 1, 1, 0 give a = 0, b = -2, c = 1, so the extreme is at t = 0.5 with value 0.75.
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) root(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double q = std::sqrt(disc);
  root((-b + q) / (2 * a));
  root((-b - q) / (2 * a));
}

// Takes centre and radius from the exact bounding box, then requires eleven points on each
// segment, the closing one included, to lie within a factor g of the radius. At tolerance 1, g is
// 1.01, so a radius of 100 admits distances from about 99.01 to 101. fit is written on success
// alone.
bool sampledCircle(const ShapePath& path, double tolerance, ShapeFit& fit) {
  const size_t n = path.size();
  const double g = 1 + 0.01 + (tolerance - 1) / 1320;
  const auto inBand = [g](double x) { return x >= 1 / g && x <= g; };
  double left = 99999, right = -99999, bottom = 99999, top = -99999;
  for (size_t i = 0; i < n; ++i) {
    const HostPathSegment& a = path[i];
    const HostPathSegment& b = path[(i + 1) % n];
    extendByCubic(a.p.h, a.out.h, b.in.h, b.p.h, left, right);
    extendByCubic(a.p.v, a.out.v, b.in.v, b.p.v, bottom, top);
  }
  const double height = top - bottom, width = right - left;
  if (height < 0.001 || !inBand(width / height)) return false;
  const Point centre{(left + right) / 2, (bottom + top) / 2};
  const double r = (width + height) / 4;
  for (size_t i = 0; i < n; ++i) {
    const HostPathSegment& a = path[i];
    const HostPathSegment& b = path[(i + 1) % n];
    for (int k = 0; k <= 10; ++k) {
      const Point q = bezierPoint(a.p, a.out, b.in, b.p, k / 10.0);
      if (!inBand(distance(centre, q) / r)) return false;
    }
  }
  fit = {kCircleShape, static_cast<int32_t>(n), 2 * r, 2 * r};
  return true;
}

// Treats the lines between opposite anchors as the two axes, so the anchors must sit at the axis
// ends. The midpoints must nearly coincide, within 0.5 percent of the mean axis at tolerance 1,
// and then anchors and handles must each be within 1 percent of it.
bool fitFourAnchorEllipse(const ShapePath& path, double tolerance, double scale, ShapeFit& fit) {
  const Point p0 = path[0].p, p1 = path[1].p, p2 = path[2].p, p3 = path[3].p;
  const double d02 = distance(p0, p2), d13 = distance(p1, p3);
  if (d02 < 0.01 / scale || d13 < 0.01 / scale) return false;
  const double w = (d02 + d13) / 2;
  for (const HostPathSegment& g : path)
    if (distance(g.p, g.in) < 0.001 / scale || distance(g.p, g.out) < 0.001 / scale) return false;
  const Point m02 = mid(p0, p2), m13 = mid(p1, p3);
  if (!close(m02, m13, w / 200 * ((tolerance - 1) / 20 + 1))) return false;
  const Point centre = mid(m02, m13);
  // The model's first anchor points along 90 degrees before turning, so subtracting that puts it
  // on p0.
  double angle = wrap(direction(centre, p0) - kPi / 2);
  const double u = w / 100 * ((tolerance - 1) / 10 + 1);
  const auto matches = [&](const ShapePath& model) {
    for (size_t i = 0; i < 4; ++i)
      if (!close(path[i].p, model[i].p, u) || !close(path[i].in, model[i].in, u) ||
          !close(path[i].out, model[i].out, u))
        return false;
    return true;
  };
  if (matches(buildShapeModel({kEllipseShape, 4, centre, d13, d02, angle}))) {
    fit.size1 = d02, fit.size2 = d13;
    return true;
  }
  // Handles a path running the other way. Reversal brings the model's last anchor to the front, so
  // the model is first turned back a quarter to put that anchor on p0. The quarter turn exchanges
  // the axes, hence the swapped sizes.
  angle = wrap(angle - kPi / 2);
  ShapePath second = buildShapeModel({kEllipseShape, 4, centre, d02, d13, angle});
  reversePathSegments(second);
  fit.size1 = d13, fit.size2 = d02;
  return matches(second);
}

bool fitRectangle(const ShapePath& path, double tolerance, ShapeFit& fit) {
  const Point p0 = path[0].p, p1 = path[1].p, p2 = path[2].p, p3 = path[3].p;
  const double s1 = distance(p0, p1), s2 = distance(p1, p2);
  fit.size1 = s1, fit.size2 = s2;
  const double u = (s1 + s2) / 2 / 500 * ((tolerance - 1) / 15 + 1);
  const Point ma = mid(p0, p2), mb = mid(p1, p3);
  if (!close(ma, mb, u)) return false;
  const Point centre = mid(ma, mb);
  // The midpoint of p3 and p0 is the middle of the model's top side. When s1 is 0 that point falls
  // on the centre and has no direction, so p0 is used, lying on the model's horizontal axis.
  const double angle =
      s1 == 0 ? wrap(direction(centre, p0)) : wrap(direction(centre, mid(p3, p0)) - kPi / 2);
  // The two anchors off the longer side lie on one side of it.
  const Point a = s1 > s2 ? p0 : p1, b = s1 > s2 ? p1 : p2;
  const Point q1 = s1 > s2 ? p2 : p0, q2 = p3;
  // The sign of the cross product tells the side of line a-b; opposite signs mean a crossed
  // outline. Zero is accepted with either sign.
  const auto side = [&](Point q) { return (b.h - a.h) * (q.v - a.v) - (b.v - a.v) * (q.h - a.h); };
  if ((side(q1) > 0 && side(q2) < 0) || (side(q1) < 0 && side(q2) > 0)) return false;
  // The model's first side is vertical and has length size2, so s1 goes there. Reversing needs no
  // new angle, because the top side keeps its midpoint in both directions.
  ShapePath model = buildShapeModel({kRectangleShape, 4, centre, s2, s1, angle});
  if (anchorsClose(path, model, u)) return true;
  reversePathSegments(model);
  return anchorsClose(path, model, u);
}

bool fitRegularPolygon(const ShapePath& path, double tolerance, ShapeFit& fit) {
  const auto n = static_cast<int32_t>(path.size());
  const Point centre = meanOfAnchors(path);
  const double d = 2 * distance(centre, path[0].p);
  fit.size2 = d;
  if (d < 0.01) return false;
  // Even counts have their first model anchor half a step before the top, which gives a flat top:
  // for a hexagon it sits at 60 degrees instead of 90.
  const double base = kPi / 2 - (n % 2 == 0 ? kPi / n : 0);
  double angle = wrap(direction(centre, path[0].p) - base);
  const double u = d / 500 * ((tolerance - 1) / 15 + 1);
  if (anchorsClose(path, buildShapeModel({kPolygonShape, n, centre, d, d, angle}), u)) return true;
  // After reversal the model starts with its former last anchor, one step beyond the first.
  // Turning back by a step, 60 degrees for a hexagon, puts it on path[0].
  angle = wrap(angle - kTurn / n);
  ShapePath model = buildShapeModel({kPolygonShape, n, centre, d, d, angle});
  reversePathSegments(model);
  return anchorsClose(path, model, u);
}

// Reorders the caller's path to suit the model instead of trying two models: first the direction
// is made to agree, then an outer tip is put in front. The path stays changed even when the fit
// fails.
bool fitStar(ShapePath& path, int32_t k, double tolerance, ShapeFit& fit) {
  const size_t n = path.size();
  const Point centre = meanOfAnchors(path);
  size_t e = 0;
  for (size_t i = 1; i < n; ++i) {
    const Point q = path[i].p, best = path[e].p;
    // The lowest anchor, the rightmost one on a tie, is on the convex hull, so the bend there
    // gives the direction of the whole outline. An inner corner of the star could give the
    // opposite sign.
    if (q.v < best.v || (q.v == best.v && q.h > best.h)) e = i;
  }
  const Point ep = path[e].p, a = path[(e + n - 1) % n].p, b = path[(e + 1) % n].p;
  const double cross = (a.h - ep.h) * (b.v - ep.v) - (a.v - ep.v) * (b.h - ep.h);
  if (!(cross >= 0)) reversePathSegments(path);
  // Tips and inner corners alternate, so moving the start by one anchor is enough to begin with a
  // tip.
  if (!(distance(centre, path[0].p) > distance(centre, path[1].p)))
    std::rotate(path.begin(), path.begin() + 1, path.end());
  const double outer = 2 * distance(centre, path[0].p), inner = 2 * distance(centre, path[1].p);
  fit.size1 = inner, fit.size2 = outer;
  if (outer < 0.01) return false;
  const double angle = wrap(direction(centre, path[0].p) - kPi / 2);
  const double u = outer / 200 * ((tolerance - 1) / 12 + 1);
  return anchorsClose(path, buildShapeModel({kStarShape, k, centre, outer, inner, angle}), u);
}

bool hasBezierHandles(const ShapePath& path) {
  for (const HostPathSegment& g : path)
    if (g.in.h != g.p.h || g.in.v != g.p.v || g.out.h != g.p.h || g.out.v != g.p.v) return true;
  return false;
}

}  // namespace

void reversePathSegments(ShapePath& path) {
  std::reverse(path.begin(), path.end());
  // Travelling backwards, the handle that led out of an anchor now leads into it.
  for (HostPathSegment& g : path) std::swap(g.in, g.out);
}

// Sizes are full widths or diameters, halved here. A kind without its own case gives an empty
// path, which anchorsClose refuses against a non-empty one.
ShapePath buildShapeModel(const ShapeSpec& s) {
  ShapePath out;
  switch (s.kind) {
    case kRectangleShape: {
      const double w = s.size1 / 2, h = s.size2 / 2;
      for (Point p : {Point{w, h}, Point{w, -h}, Point{-w, -h}, Point{-w, h}})
        out.push_back(turnSegment(cornerAt(p), s.angle, s.centre));
      break;
    }
    case kEllipseShape: {
      const int32_t n = (std::max)(s.count, 1);
      double r = s.size1 / 2, squeezeH = 1, squeezeV = 1;
      if (s.size2 > s.size1) {
        r = s.size2 / 2;
        squeezeH = s.size1 / s.size2;
      } else if (s.size1 != 0) {
        squeezeV = s.size2 / s.size1;
      }
      // Handle length for an arc of one n-th of a circle, equal to 4/3 tan(pi / 2n) times r. Four
      // anchors give about 0.5523 r.
      const double h = (1 - std::cos(kPi / n)) / std::sin(kPi / n) * 4 / 3 * r;
      for (int32_t i = 0; i < n; ++i) {
        HostPathSegment g = turnSegment({{0, r}, {-h, r}, {h, r}, 0}, -i * kTurn / n, {0, 0});
        // Squeezing must come after the step round the circle and before the turn by s.angle;
        // otherwise the axes would not follow the shape's own rotation.
        for (Point* p : {&g.p, &g.in, &g.out}) *p = {p->h * squeezeH, p->v * squeezeV};
        out.push_back(turnSegment(g, s.angle, s.centre));
      }
      break;
    }
    case kPolygonShape: {
      const int32_t n = (std::max)(s.count, 1);
      const double o = n % 2 == 0 ? kPi / n : 0;
      for (int32_t i = 0; i < n; ++i)
        out.push_back(
            turnSegment(cornerAt({0, s.size1 / 2}), s.angle - o - i * kTurn / n, s.centre));
      break;
    }
    case kStarShape: {
      const int32_t k = (std::max)(s.count, 1);
      for (int32_t j = 0; j < k; ++j) {
        // Tips step backwards in angle, and each is followed by an inner corner half a step on.
        // With five points, tips are 72 degrees apart and inner corners 36 degrees after them.
        const double a = s.angle - j * kTurn / k;
        out.push_back(turnSegment(cornerAt({0, s.size1 / 2}), a, s.centre));
        out.push_back(turnSegment(
            cornerAt({s.size2 / 2 * std::sin(kPi / k), s.size2 / 2 * std::cos(kPi / k)}), a,
            s.centre));
      }
      break;
    }
    default: break;
  }
  return out;
}

// The path must be one the caller can spare, since the star fit may reorder it. Each fit works on
// a local ShapeFit, so fit keeps its old value when nothing matches.
bool recogniseShape(ShapePath& path, bool smooth, double tolerance, ShapeFit& fit,
                    double documentScale) {
  const size_t n = path.size();
  if (smooth) {
    if (n == 4) {
      ShapeFit f = fit;
      if (fitFourAnchorEllipse(path, tolerance, documentScale, f)) {
        // The axes may differ by a 0.001 fraction at tolerance 5 for the result to be called a
        // circle.
        f.kind = (tolerance / 5) * 0.001 > std::fabs(f.size2 / f.size1 - 1) ? kCircleShape
                                                                            : kEllipseShape;
        fit = f;
        return true;
      }
    }
    if (n < 3) return false;
    // Also reached by a four-anchor path that failed the ellipse fit, such as a circle with
    // unevenly spaced anchors.
    return sampledCircle(path, tolerance, fit);
  }
  if (n == 4) {
    ShapeFit f;
    if (!fitRectangle(path, tolerance, f)) return false;
    f.count = 4;
    // Sides within 0.001 are averaged, so a square reports two equal sizes.
    if (std::fabs(f.size2 - f.size1) < 0.001) {
      f.size1 = f.size2 = (f.size1 + f.size2) / 2;
      f.kind = kSquareShape;
    } else {
      f.kind = kRectangleShape;
    }
    fit = f;
    return true;
  }
  if (n < 3 || n > 200) return false;
  // Polygons go before stars because a regular hexagon also fits a three-pointed star whose inner
  // and outer sizes are equal. A star spends two anchors on each point, so its limit of 200
  // anchors also means 100 points.
  if (n <= 100) {
    ShapeFit f;
    f.count = static_cast<int32_t>(n);
    if (fitRegularPolygon(path, tolerance, f)) {
      f.size1 = f.size2;
      f.kind = kPolygonShape;
      fit = f;
      return true;
    }
  }
  if (n % 2 != 0) return false;
  ShapeFit f;
  f.count = static_cast<int32_t>(n / 2);
  if (!fitStar(path, f.count, tolerance, f)) return false;
  f.kind = kStarShape;
  fit = f;
  return true;
}

// Cheap checks on count and handles run before any fitting. minimum and maximum apply to the
// polygon and star modes alone, and bound the sides or points of the recognised shape, not the
// anchors passed in.
bool matchesShape(int32_t mode, const ShapePath& segments, bool closed, double tolerance,
                  int32_t minimum, int32_t maximum, double documentScale, bool rounded) {
  if (!closed || mode < 0 || mode > kStarShape) return false;
  const auto n = static_cast<int32_t>(segments.size());
  // The ratio allowed for a near-square, 1.005 at tolerance 1: sides of 100 and 100.4 pass, 100
  // and 101 do not.
  const double m = 1 + 0.005 + (tolerance - 1) / 1042.1052631578948;
  const auto squareRatio = [m](const ShapeFit& f) {
    const double r = f.size1 / f.size2;
    return r >= 1 / m && r <= m;
  };
  const bool smooth = mode == kCircleShape || mode == kEllipseShape;
  // The switch matters to the cornered shapes only.
  const bool sharpen = rounded && !smooth;
  bool countOk = false;
  switch (mode) {
    case kSquareShape:
    // A corner rounded by a single arc has two anchors in place of one, so a rectangle with one to
    // four such corners has 5 to 8. The polygon and star ranges follow the same pattern: one above
    // the sharp minimum, twice the sharp maximum.
    case kRectangleShape: countOk = sharpen ? n >= 5 && n <= 8 : n == 4; break;
    case kEllipseShape: countOk = n == 4; break;
    case kCircleShape: countOk = n >= 3 && n <= 200; break;
    case kPolygonShape: countOk = sharpen ? n >= 4 && n <= 200 : n >= 3 && n <= 100; break;
    case kStarShape: countOk = sharpen ? n >= 7 && n <= 400 : n >= 6 && n <= 200; break;
    default: break;
  }
  if (!countOk) return false;
  // A sharp shape has no curves; a rounded one, a circle or an ellipse has them.
  if (hasBezierHandles(segments) != (smooth || sharpen)) return false;
  ShapeFit fit;
  if (sharpen) {
    // With no corners found, the edges were not checked for straightness and the cornered fits
    // ignore handles. Requiring at least one corner keeps out a square with curved sides.
    int32_t corners = 0;
    if (!sharpenRoundedCorners(segments, tolerance, fit, corners, documentScale) || corners < 1)
      return false;
  } else {
    // A copy, because recogniseShape may reorder its path while segments is const.
    ShapePath path = segments;
    if (!recogniseShape(path, smooth, tolerance, fit, documentScale)) return false;
  }
  switch (mode) {
    case kSquareShape:
      return fit.size2 >= 0.004 &&
             (fit.kind == kSquareShape || (fit.kind == kRectangleShape && squareRatio(fit)));
    case kCircleShape: return fit.kind == kCircleShape;
    case kRectangleShape:
      return fit.size1 >= 0.004 && fit.size2 >= 0.004 &&
             (fit.kind == kSquareShape || fit.kind == kRectangleShape);
    // Equal axes come back as a circle, which is still accepted as an ellipse.
    case kEllipseShape: return fit.kind == kCircleShape || fit.kind == kEllipseShape;
    case kPolygonShape:
      // Four anchors are reported as a square or rectangle with a count of 4, so those kinds are
      // accepted here too, a rectangle only when its sides are nearly equal.
      return fit.count >= minimum && fit.count <= maximum &&
             (fit.kind == kPolygonShape || fit.kind == kSquareShape ||
              (fit.kind == kRectangleShape && squareRatio(fit)));
    case kStarShape: return fit.kind == kStarShape && fit.count >= minimum && fit.count <= maximum;
    default: return false;
  }
}

}  // namespace seekswap
