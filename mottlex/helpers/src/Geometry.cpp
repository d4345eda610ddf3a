#include "mottlex/helpers/Geometry.h"

#include <algorithm>
#include <cmath>

namespace mottlex {

double normalizeAngle(double angle) {
  // Repeated steps of 2 pi never end for infinity and take forever for 1e300.
  if (!std::isfinite(angle)) return 0;
  double a = std::fmod(angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  return a >= kTwoPi ? 0 : a;
}

double angleBetweenPoints(const HostRealPoint& from, const HostRealPoint& to) {
  double a = std::atan2(to.v - from.v, to.h - from.h);
  if (a < 0) a += kTwoPi;
  return a;
}

bool rectsIntersect(const HostViewRect& a, const HostViewRect& b) {
  return !(a.right < b.left || a.left > b.right || a.bottom < b.top || a.top > b.bottom);
}

bool realRectsIntersect(const HostRealRect& a, const HostRealRect& b) {
  return !(a.right < b.left || a.left > b.right || a.top < b.bottom || a.bottom > b.top);
}

void inflateRect(HostViewRect& r, int32_t margin) {
  r.left -= margin;
  r.top -= margin;
  r.right += margin;
  r.bottom += margin;
}

void inflateRectBy2(HostViewRect& r) { inflateRect(r, 2); }

void inflateRealRect(HostRealRect& r, double margin) {
  r.left -= margin;
  r.top += margin;
  r.right += margin;
  r.bottom -= margin;
}

HostViewRect unionRect(const HostViewRect& a, const HostViewRect& b) {
  return {(std::min)(a.left, b.left), (std::min)(a.top, b.top), (std::max)(a.right, b.right),
          (std::max)(a.bottom, b.bottom)};
}

bool pointInRect(const HostViewPoint& p, const HostViewRect& r) {
  return r.left < p.h && p.h < r.right && r.top < p.v && p.v < r.bottom;
}

}  // namespace mottlex
