// Pathmend's curve geometry on segments built from the input's bytes: any real (NaN,
// infinities and 1e300 among them) and points repeated so that segments meet, coincide or
// collapse. Every call must end (within its pass, depth and count limits) and answer within
// its contract: a distance no number or not below 0, at most nine intersections.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pathmend/geometry/CurveFit.h"
#include "pathmend/geometry/SegmentGeometry.h"

namespace {

using pathmend::geometry::CubicBezier;
using pathmend::geometry::GeomPoint;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  std::vector<double> seen;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  // A selector byte: a special value, an earlier value again, or eight bytes as a real.
  double real() {
    static constexpr double kSpecial[] = {0,      1,        -1,        1e300, -1e300,
                                          1e-300, INFINITY, -INFINITY, NAN};
    const uint8_t s = byte();
    double v = 0;
    if (s < 9) {
      v = kSpecial[s];
    } else if (s < 64 && !seen.empty()) {
      v = seen[s % seen.size()];
    } else if (s < 160) {
      v = (static_cast<int>(byte()) - 128) * 0.5;
    } else {
      uint8_t b[8] = {};
      for (uint8_t& x : b) x = byte();
      std::memcpy(&v, b, 8);
    }
    seen.push_back(v);
    return v;
  }
  GeomPoint point() {
    const double x = real();
    return {x, real()};
  }
  CubicBezier segment() {
    const GeomPoint a = point(), b = point(), c = point();
    return CubicBezier(a, b, c, point());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r{data, size};
  const CubicBezier a = r.segment(), b = r.segment();
  const GeomPoint p = r.point();
  const double d = pathmend::geometry::distanceToPoint(a, p);
  if (d < 0) std::abort();
  pathmend::geometry::SegmentIntersections rec;
  const int n = pathmend::geometry::clipIntersections(a, b, rec, (r.byte() & 1) != 0);
  if (n < 0 || n > pathmend::geometry::SegmentIntersections::kCapacity || n != rec.count)
    std::abort();
  (void)pathmend::geometry::hasLoop(a);
  // A run of the two segments joined at a's end, fitted from a guess over both.
  CubicBezier second = b;
  second.p0 = a.p3;
  const std::vector<CubicBezier> run = {a, second};
  CubicBezier fit(a.p0, a.p1, second.p2, second.p3);
  const double e = pathmend::geometry::fitBezierRun(fit, run, false);
  if (e < 0) std::abort();
  return 0;
}
