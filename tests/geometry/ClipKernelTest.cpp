// The crossing search's small kernels against plain forms of the same steps:
// their answers feed parameters that are recorded as they are, so a kernel
// must give the very bits of the plain form, not merely close values. The
// tables hold pieces as short as the search's last ones, where the steps
// swing around the rounding floor and any change of an operation shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BezierClip_p.h"

namespace qxgeom {
namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gauss-Newton steps towards x from the chord's projection, one coordinate
// at a time through evaluate() and derivativeAt(); `steps` counts the steps
// that moved the parameter.
bool plainLocate(const CubicBezier& c, const GeomPoint& x, double& u, int& steps) {
  steps = 0;
  const GeomPoint chord = c.p3 - c.p0;
  const double cc = dot(chord, chord);
  u = cc > 0 ? std::clamp(dot(x - c.p0, chord) / cc, 0.0, 1.0) : 0.5;
  for (int k = 0; k < 16; ++k) {
    const GeomPoint d = c.evaluate(u) - x;
    const GeomPoint d1 = c.derivativeAt(u);
    const double den = dot(d1, d1);
    if (!(den > 0)) break;
    const double next = std::clamp(u - dot(d, d1) / den, 0.0, 1.0);
    if (next == u) break;
    u = next;
    ++steps;
  }
  return length(c.evaluate(u) - x) <= kOnPieceDistance * onPieceScale(x);
}

std::vector<CubicBezier> piecesOfAllSizes() {
  std::vector<CubicBezier> out = {
      CubicBezier(0, 0, 20, 90, 80, -40, 100, 50),
      CubicBezier(0, 0, 100, 100, 0, 100, 100, 0),
      CubicBezier(0, 0, 0, 0, 30, 40, 50, 10),
      CubicBezier(1e5, 1e5, 1e5 + 3, 1e5 + 5, 1e5 + 8, 1e5 - 2, 1e5 + 10, 1e5),
      CubicBezier(3, 3, 3, 3, 3, 3, 3, 3),
  };
  // Ever shorter parts of one curved segment, down to the widths where the
  // search stops.
  const CubicBezier wave(0.1, 0.2, 0.35, 0.9, 0.71, -0.3, 1.05, 0.47);
  for (double w : {1e-2, 1e-4, 1e-6, 1e-8, 1e-10})
    for (double lo : {0.0, 0.137, 0.5 - w / 2, 1 - w}) out.push_back(wave.subSegment(lo, lo + w));
  return out;
}

TEST(ClipKernel, PointLocationGivesThePlainStepsBits) {
  int located = 0, unsettled = 0;
  for (const CubicBezier& c : piecesOfAllSizes()) {
    const double size = std::max(length(c.p3 - c.p0), 1e-300);
    for (double t : {0.0, 0.03, 0.25, 0.5, 0.77, 1.0}) {
      const GeomPoint on = c.evaluate(t);
      // On the piece, a rounding step off it, and well off it.
      for (double off : {0.0, 1e-12, 1e-3}) {
        const GeomPoint x{on.x + off * size, on.y - 0.5 * off * size};
        double u = -1, v = -1;
        const bool got = locatePointOnPiece(c, x, u);
        int steps = 0;
        const bool want = plainLocate(c, x, v, steps);
        EXPECT_EQ(got, want) << t << " " << off;
        EXPECT_TRUE(sameBits(u, v)) << u << " " << v;
        if (off == 0) {
          // A point of the piece is found on it, where the piece passes it.
          EXPECT_TRUE(got) << t;
          EXPECT_LE(length(c.evaluate(u) - x), kOnPieceDistance * onPieceScale(x));
        }
        located += got;
        unsettled += steps == 16;
      }
    }
  }
  EXPECT_GT(located, 100);
  // Cases where the steps run to their limit without settling are in the
  // table.
  EXPECT_GT(unsettled, 20);
}

}  // namespace
}  // namespace qxgeom
