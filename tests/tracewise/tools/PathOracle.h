// An oracle of the tools' gesture tests that shares no code with the tools: points and
// tangents of cubics by the Bernstein form, and the nearest point of a path to a point by
// dense sampling refined by a golden-section search.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "host/DocumentTypes.h"

namespace qxtest {

using Cubic = std::array<HostRealPoint, 4>;

inline HostRealPoint cubicAt(const Cubic& p, double t) {
  const double s = 1 - t;
  auto f = [&](double a, double b, double c, double d) {
    return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
  };
  return {f(p[0].h, p[1].h, p[2].h, p[3].h), f(p[0].v, p[1].v, p[2].v, p[3].v)};
}
inline HostRealPoint cubicTangent(const Cubic& p, double t) {
  const double s = 1 - t;
  auto f = [&](double a, double b, double c, double d) {
    return 3 * (s * s * (b - a) + 2 * s * t * (c - b) + t * t * (d - c));
  };
  return {f(p[0].h, p[1].h, p[2].h, p[3].h), f(p[0].v, p[1].v, p[2].v, p[3].v)};
}

// The nearest point of a path to p by dense sampling of its cubics, refined by a golden
// section search around the best sample, and how far off perpendicular to the line to p the
// path runs there (the cosine of the angle between the tangent and that line).
struct Nearest {
  double distance = 1e300;
  HostRealPoint point{};
  double tangentCosine = 1;
  HostRealPoint tangent{};  // the path's derivative there
};
inline Nearest nearestOn(const std::vector<Cubic>& path, const HostRealPoint& p) {
  constexpr int kSamples = 20000;
  auto dist = [&p](const Cubic& c, double t) {
    const HostRealPoint q = cubicAt(c, t);
    return std::hypot(q.h - p.h, q.v - p.v);
  };
  Nearest n;
  for (const Cubic& c : path) {
    double best = 0, bestD = 1e300;
    for (int k = 0; k <= kSamples; ++k)
      if (const double d = dist(c, double(k) / kSamples); d < bestD) bestD = d, best = k;
    double lo = std::max(0.0, (best - 1) / kSamples), hi = std::min(1.0, (best + 1) / kSamples);
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
      const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
      if (dist(c, a) < dist(c, b)) hi = b;
      else lo = a;
    }
    const double t = (lo + hi) / 2, d = dist(c, t);
    if (d >= n.distance) continue;
    const HostRealPoint q = cubicAt(c, t), v = cubicTangent(c, t);
    n = {d, q, std::abs(v.h * (q.h - p.h) + v.v * (q.v - p.v)) / (std::hypot(v.h, v.v) * d), v};
  }
  return n;
}

}  // namespace qxtest
