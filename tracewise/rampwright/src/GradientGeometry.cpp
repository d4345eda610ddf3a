/*
 * Computes how a gradient paint looks after its matrix is applied, and turns edits of that look
 * back into stored origin, angle and length. Each command starts from a PaintFrame, a snapshot of
 * the apparent matrix, its inverse and the apparent origin and end. The helpers work out the
 * wanted points in apparent space and send them through the inverse. A snapshot goes stale once
 * the paint is edited, so setLength takes its own. Nothing here calls the host: results go into
 * the paint or the returned outcome, which the caller must act on.
 */
#include "tracewise/rampwright/GradientGeometry.h"

#include <cmath>
#include <numbers>

namespace tracewise {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

HostRealPoint operator+(HostRealPoint p, HostRealPoint q) { return {p.h + q.h, p.v + q.v}; }
HostRealPoint operator-(HostRealPoint p, HostRealPoint q) { return {p.h - q.h, p.v - q.v}; }
HostRealPoint scaled(HostRealPoint p, double s) { return {p.h * s, p.v * s}; }
HostRealPoint unit(double radians) { return {std::cos(radians), std::sin(radians)}; }
double lengthOf(HostRealPoint p) { return std::hypot(p.h, p.v); }

// One step each way is enough for input from direction(). A tiny negative angle plus 2 pi can
// round up to a full turn, which the first test brings back to 0.
double degreesIn0To360(double radians) {
  double degrees = radians * 180 / std::numbers::pi;
  if (degrees >= 360) degrees -= 360;
  if (degrees < 0) degrees += 360;
  return degrees;
}

// Edits steer by heading, which follows the mapped end point; shown.angle comes from the mapped
// perpendicular and can differ from it when the matrix skews.
struct PaintFrame {
  HostRealMatrix apparent;
  std::optional<HostRealMatrix> inverse;
  ApparentGradient shown;
  double length;  // apparent length
  double heading;  // direction of the apparent end from the apparent origin
};

PaintFrame frameOf(const GradientPaint& paint) {
  PaintFrame f;
  f.apparent = apparentMatrix(paint.style.matrix, paint.aspectRatio);
  f.inverse = invertMatrix(f.apparent);
  f.shown = computeApparentGradient(paint.style, paint.aspectRatio);
  const HostRealPoint span = f.shown.end - f.shown.origin;
  f.length = lengthOf(span);
  // A paint of length 0 has no end of its own: its heading is its angle.
  f.heading = f.length > 0 ? direction(span.h, span.v) : f.shown.angle;
  return f;
}

// The target is an apparent point. Stored angle and length stay as they are, and because the
// mapping is affine the apparent end shifts along with the origin.
void moveOrigin(GradientPaint& paint, const PaintFrame& f, HostRealPoint target,
                GeometryOutcome& out) {
  if (!f.inverse) return;
  paint.style.origin = transformPoint(*f.inverse, target);
  if (!paint.radial) out.linearOriginMoved = true;
}

// The stored angle that points the apparent gradient along `heading`. The direction does
// not depend on how far along it the mapped point lies, so a paint of length 0 is turned
// through a unit step.
void turnTo(GradientPaint& paint, const PaintFrame& f, double heading) {
  if (!f.inverse) return;
  const double w = f.length > 0 ? f.length : 1;
  const HostRealPoint end = f.shown.origin + scaled(unit(heading), w);
  // The stored angle differs from the heading when the matrix scales unevenly: with x doubled, a
  // heading of 45 degrees maps back to about (0.35, 0.71) and is stored as 63.4 degrees.
  const HostRealPoint p = transformPoint(*f.inverse, end) - paint.style.origin;
  if (p.h == 0 && p.v == 0) return;
  paint.style.angle = degreesIn0To360(direction(p.h, p.v));
}

void setLength(GradientPaint& paint, bool keepCenter, double& typedLength, GeometryOutcome& out) {
  const PaintFrame f = frameOf(paint);
  const double shown = f.length;
  // The default length is recovered from the reported share: 50 shown at factor 0.5 gives 100, so
  // a typed 0.05 is a share of 0.0005 and falls below the limit.
  const double fitted = paint.lengthFactor != 0 ? shown / paint.lengthFactor : 0;
  double wanted = typedLength;
  // Against a default length of 0 (or one the factor cannot give) no length is too short.
  const bool belowLimit = fitted > 0 && std::isfinite(fitted) && wanted / fitted < kLengthLimit;
  const HostRealPoint along = unit(f.heading);
  if (keepCenter && !paint.radial) {
    if (belowLimit) {
      out.lengthLimitHit = true;
      wanted = fitted * kLengthLimit;
      typedLength = wanted;
      out.correctedLength = wanted;
    }
    // Half the change goes to each end, which keeps the midpoint: from 100 to 60, grow is -40 and
    // both ends move 20 inwards. The angle needs no update because both ends stay on the same
    // line.
    const double grow = wanted - shown;
    const HostRealPoint origin = f.shown.origin - scaled(along, grow / 2);
    const HostRealPoint end = f.shown.end + scaled(along, grow / 2);
    if (!f.inverse) return;
    paint.style.origin = transformPoint(*f.inverse, origin);
    out.linearOriginMoved = true;
    paint.style.length = lengthOf(transformPoint(*f.inverse, end) - paint.style.origin);
    return;
  }
  // The length is left alone here; applyGradientCommand works out the smallest one from the flag.
  if (belowLimit) {
    out.smallestLength = true;
    out.lengthLimitHit = true;
    return;
  }
  // The end is stretched about the origin, so 100 to 150 scales the span by 1.5; the test on shown
  // avoids a division by zero.
  const HostRealPoint end =
      shown > 0 ? f.shown.origin + scaled(f.shown.end - f.shown.origin, wanted / shown)
                : f.shown.origin;
  if (!f.inverse) return;
  paint.style.length = lengthOf(transformPoint(*f.inverse, end) - paint.style.origin);
}

}  // namespace

// r must not be 0. Only the second column is divided, because that is where the stored matrix
// carries the aspect ratio.
HostRealMatrix apparentMatrix(const HostRealMatrix& m, double r) {
  return {m.a, m.b, m.c / r, m.d / r, m.tx, m.ty};
}

std::optional<HostRealMatrix> invertMatrix(const HostRealMatrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  // Parallel columns such as (2, 4) and (1, 2) give a determinant of 0. The check on the six
  // results below also catches a determinant so small that dividing by it overflows.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  const double a = m.d / det, b = -m.b / det, c = -m.c / det, d = m.a / det;
  // The translation is the old one sent through the inverted columns and negated: {2, 0, 0, 4, 10,
  // 20} becomes {0.5, 0, 0, 0.25, -5, -5}.
  const HostRealMatrix inverse{a, b, c, d, -(a * m.tx + c * m.ty), -(b * m.tx + d * m.ty)};
  for (double v : {inverse.a, inverse.b, inverse.c, inverse.d, inverse.tx, inverse.ty})
    if (!std::isfinite(v)) return std::nullopt;
  return inverse;
}

HostRealPoint transformPoint(const HostRealMatrix& m, HostRealPoint p) {
  return {m.a * p.h + m.c * p.v + m.tx, m.b * p.h + m.d * p.v + m.ty};
}

double direction(double dx, double dy) {
  const double t = std::atan2(dy, dx);
  return t < 0 ? t + kTwoPi : t;
}

ApparentGradient computeApparentGradient(const HostGradientStyle& style, double r) {
  ApparentGradient g;
  const double theta = style.angle * std::numbers::pi / 180;
  // With length 0 the points below would coincide and the aspect ratio would be 0 / 0, so the
  // stored values are returned without the matrix.
  if (style.length == 0) {
    g.origin = g.end = style.origin;
    g.aspectRatio = r;
    g.angle = theta;
    return g;
  }
  const HostRealMatrix m = apparentMatrix(style.matrix, r);
  g.origin = transformPoint(m, style.origin);
  g.end = transformPoint(m, style.origin + scaled(unit(theta), style.length));
  const HostRealPoint p1 = transformPoint(m, style.origin + HostRealPoint{style.length, 0});
  const HostRealPoint p2 = transformPoint(m, style.origin + HostRealPoint{0, r * style.length});
  // Compares the mapped lengths of the two axes. With a = 1, d = 2 and r = 2, the apparent d is 1,
  // the second axis is mapped to twice the first and the ratio is 2.
  g.aspectRatio = lengthOf(p2 - g.origin) / lengthOf(p1 - g.origin);
  const HostRealPoint p3 = transformPoint(
      m, style.origin + scaled(unit(theta + std::numbers::pi / 2), r * style.length));
  // P3 lies a quarter turn ahead of the gradient's direction: turning it back gives the
  // direction the gradient runs along.
  const HostRealPoint q = p3 - g.origin;
  double angle = direction(q.h, q.v) - std::numbers::pi / 2;
  if (angle < 0) angle += kTwoPi;
  g.angle = angle;
  return g;
}

GeometryOutcome applyGeometryCommand(int32_t command, GradientPaint& paint,
                                     const GeometryValues& values) {
  namespace gc = gradientcommand;
  GeometryOutcome out;
  // Taken before any edit, so the cases below measure from the paint as it was.
  const PaintFrame f = frameOf(paint);
  const HostRealPoint point{values.originX, values.originY};
  const double degree = std::numbers::pi / 180;
  switch (command) {
    case gc::kSetOriginX: moveOrigin(paint, f, {values.originX, f.shown.origin.v}, out); break;
    case gc::kSetOriginY: moveOrigin(paint, f, {f.shown.origin.h, values.originY}, out); break;
    case gc::kSetOrigin: moveOrigin(paint, f, point, out); break;
    case gc::kOriginToBoundsCenter: moveOrigin(paint, f, values.boundsCenter, out); break;
    case gc::kSetCenter:
      // Steps back half the length from the wanted centre: centre (100, 0), length 40 and heading
      // 0 put the origin at (80, 0).
      moveOrigin(paint, f, point - scaled(unit(f.heading), f.length / 2), out);
      break;
    case gc::kSetLength: {
      double typed = values.length;
      setLength(paint, values.lengthFromCenter, typed, out);
      break;
    }
    // Needs no inverse, so it also works on a paint whose matrix cannot be inverted.
    case gc::kFitToArt: paint.style.length = 0; break;
    case gc::kApplyCapturedOriginLength: {
      // The origin has to move first, since setLength measures from the origin it finds in the
      // paint; passing false for keepCenter stops it from moving that origin again.
      moveOrigin(paint, f, point, out);
      double typed = values.length;
      setLength(paint, false, typed, out);
      break;
    }
    case gc::kSetAngle: turnTo(paint, f, values.angle * degree); break;
    // The sum may pass a full turn without harm, since turnTo only takes its cosine and sine: 350
    // plus 45 acts as 35 degrees.
    case gc::kIncreaseAngle: turnTo(paint, f, f.heading + values.angleChange * degree); break;
    case gc::kDecreaseAngle: turnTo(paint, f, f.heading - values.angleChange * degree); break;
    case gc::kSetAspectRatio: {
      if (!paint.radial) break;
      // This is the matrix's own share of the shown ratio. Shown 3 with 2 reported gives 1.5, so a
      // typed 6 needs a new ratio of 4. The paint is not changed here; the caller writes the
      // result into the matrix.
      const double ratio = f.shown.aspectRatio / paint.aspectRatio;
      const double r = values.aspectRatio / ratio;
      if (std::isfinite(r) && r > 0 && r != paint.aspectRatio) out.newAspectRatio = r;
      break;
    }
    case gc::kSetAnglesTowards: {
      const HostRealPoint centre = scaled(f.shown.origin + f.shown.end, 0.5);
      const HostRealPoint toward = point - centre;
      // A point exactly on the gradient's midpoint gives no direction, so the angle is kept.
      if (toward.h == 0 && toward.v == 0) break;
      turnTo(paint, f, direction(toward.h, toward.v));
      break;
    }
    default: break;
  }
  return out;
}

bool normalizeShownAngle(double& degrees) {
  if (!std::isfinite(degrees)) return false;
  // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
  // enough: 190 becomes -170 and -200 becomes 160, while 180 and -180 both stay as they are.
  double a = std::fmod(degrees, 360.0);
  if (a > 180) a -= 360;
  else if (a < -180) a += 360;
  degrees = a;
  return true;
}

}  // namespace tracewise
