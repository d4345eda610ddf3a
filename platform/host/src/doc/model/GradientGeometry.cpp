// A drawing's gradient as it is drawn: the space its coordinates live in, and the same
// gradient as the host's gradient style gives it, in page coordinates.
#include <cmath>
#include <numbers>

#include "qxhost/PaintStyle.h"

namespace qxhost::paint {

using namespace qxhost::doc;

namespace {

double degrees(double y, double x) { return std::atan2(y, x) * 180 / std::numbers::pi; }

// A linear map that is a rotation or reflection times a scale keeps circles circles.
bool conformal(const Matrix& l) {
  const double size = std::fabs(l.a) + std::fabs(l.b) + std::fabs(l.c) + std::fabs(l.d);
  const double eps = 1e-12 * size;
  return (std::fabs(l.a - l.d) <= eps && std::fabs(l.b + l.c) <= eps) ||
         (std::fabs(l.a + l.d) <= eps && std::fabs(l.b - l.c) <= eps);
}

// A linear gradient's value is an affine function of the point, so any space maps it to a
// linear gradient on the page: from the start's image along the page gradient of the value
// (the inverse transpose of the map applied to the vector, over its squared length), its
// length the inverse of that gradient's size.
void linearOnPage(const Gradient& g, const Matrix& s, HostGradientStyle& out) {
  const Point start = s.apply({g.x1, g.y1});
  out.origin = {start.x, start.y};
  const double dx = g.x2 - g.x1, dy = g.y2 - g.y1, dd = dx * dx + dy * dy;
  const double det = s.a * s.d - s.b * s.c;
  // w / (det dd) is the value's gradient on the page; kept apart so that the length of a
  // gradient moved, turned or mirrored comes out exact.
  const double wx = s.d * dx - s.b * dy, wy = -s.c * dx + s.a * dy;
  const double w = std::hypot(wx, wy);
  if (!(dd > 0) || det == 0 || !std::isfinite(det) || !(w > 0)) {
    out.length = 0;
    return;
  }
  out.angle = degrees(wy / det, wx / det);
  out.length = std::fabs(det) * dd / w;
}

// A radial gradient about the centre's image: its radius scaled by the map's linear size,
// and what the map does beyond a rotation, reflection and scale (an ellipse's stretch and
// skew) kept in the matrix, about the centre so that the origin stays the centre on the
// page. The highlight is the focal point's image, undone through that matrix.
void radialOnPage(const Gradient& g, const Matrix& s, HostGradientStyle& out) {
  const Point centre = s.apply({g.cx, g.cy}), focus = s.apply({g.fx, g.fy});
  out.origin = {centre.x, centre.y};
  const double det = s.a * s.d - s.b * s.c;
  const double scale = std::sqrt(std::fabs(det));
  out.length = g.r * scale;
  double vx = focus.x - centre.x, vy = focus.y - centre.y;
  if (!(scale > 0) || !std::isfinite(scale)) {
    out.length = 0;
    vx = vy = 0;
  } else if (!conformal(s)) {
    const Matrix l{s.a / scale, s.b / scale, s.c / scale, s.d / scale, 0, 0};
    const Point moved = l.apply({centre.x, centre.y});
    out.matrix = {l.a, l.b, l.c, l.d, centre.x - moved.x, centre.y - moved.y};
    Matrix inv;
    if (l.inverse(inv)) {
      const Point v = inv.apply({vx, vy});
      vx = v.x;
      vy = v.y;
    }
  }
  const double lv = std::hypot(vx, vy);
  out.hiliteAngle = lv > 0 ? degrees(vy, vx) - out.angle : 0;
  out.hiliteLength = out.length > 0 ? lv / out.length : 0;
}

}  // namespace

bool gradientSpace(const Model& m, ArtRef a, const Gradient& g, const Matrix& gm, Matrix& out) {
  Matrix space = g.transform;
  if (!g.userSpace) {
    // The unit square is the art's box in its own user space.
    Matrix inv;
    if (!gm.inverse(inv)) return false;
    Rect b;
    if (!a || m.transformBounds(a, &inv, 0, b)) return false;
    if (b.empty() || b.right == b.left || b.top == b.bottom) return false;
    space = space.then(Matrix{b.right - b.left, 0, 0, b.top - b.bottom, b.left, b.bottom});
  }
  out = space.then(gm);
  return true;
}

void gradientOnPage(const Gradient& g, const Matrix& space, HostGradientStyle& out) {
  out.origin = {0, 0};
  out.angle = out.length = out.hiliteAngle = out.hiliteLength = 0;
  out.matrix = {1, 0, 0, 1, 0, 0};
  if (g.radial) radialOnPage(g, space, out);
  else linearOnPage(g, space, out);
}

}  // namespace qxhost::paint
