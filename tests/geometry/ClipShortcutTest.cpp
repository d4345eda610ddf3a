// The crossing search's quick answer "this point is not on the piece" must
// never contradict the Newton search it skips; points built on both sides of
// its margin, around pieces of several shapes and sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BezierClip_p.h"
#include "qxgeom/Tolerances.h"

namespace qxgeom {
namespace {

struct Piece {
  const char* name;
  CubicBezier c;
};

GeomPoint unitNormalAt(const CubicBezier& c, double t) {
  const GeomPoint d = c.derivativeAt(t);
  const double len = std::sqrt(d.x * d.x + d.y * d.y);
  return {-d.y / len, d.x / len};
}

TEST(ClipShortcut, ClearlyOffNeverContradictsTheNewtonSearch) {
  const std::vector<Piece> pieces = {
      {"wave", CubicBezier(0, 0, 20, 90, 80, -40, 100, 50)},
      {"flat", CubicBezier(0, 0, 1, 1e-7, 2, -1e-7, 3, 0)},
      {"loop", CubicBezier(0, 0, 100, 100, -50, 100, 0, 0)},
      {"far out", CubicBezier(1e6, 1e6, 1e6 + 3, 1e6 + 5, 1e6 + 8, 1e6 - 2, 1e6 + 10, 1e6)},
      {"tiny", CubicBezier(1e-6, 0, 2e-6, 1e-6, 3e-6, -1e-6, 4e-6, 0)},
      {"line", CubicBezier(0, 0, 0, 0, 50, 50, 50, 50)},
  };
  // Distances from the piece as multiples of the distance allowed on it.
  const std::vector<double> multiples = {0, 0.25, 0.9, 1.1, 1.9, 2, 2.1, 3, 10, 1e3, 1e6};
  int fired = 0, found = 0;
  for (const Piece& p : pieces) {
    for (double t : {0.0, 1e-9, 0.1, 0.37, 0.5, 0.81, 1 - 1e-9, 1.0}) {
      const GeomPoint on = p.c.evaluate(t);
      const GeomPoint n = unitNormalAt(p.c, t == 0 ? 1e-6 : (t == 1 ? 1 - 1e-6 : t));
      for (double m : multiples) {
        for (int side : {-1, 1}) {
          const double d = side * m * kOnPieceDistance * onPieceScale(on);
          // Beside the piece, and beyond its ends along the tangent.
          for (const GeomPoint& x : {GeomPoint{on.x + n.x * d, on.y + n.y * d},
                                     GeomPoint{on.x + n.y * d, on.y - n.x * d}}) {
            double u = -1;
            const bool off = pointClearlyOffPiece(p.c, x);
            const bool located = locatePointOnPiece(p.c, x, u);
            EXPECT_FALSE(off && located) << p.name << " t=" << t << " multiple=" << m;
            fired += off;
            found += located;
          }
        }
      }
    }
  }
  // Both answers occur in the table, so neither check passes vacuously.
  EXPECT_GT(fired, 50);
  EXPECT_GT(found, 50);
}

// A point that the control boxes of a segment's halves (or quarters) show
// more than gap away is never located on the segment within half of it, the
// long way; the same table of points beside and beyond the pieces, for the
// overlap tolerance and for the tiny one. Points of the segment are never
// far, and neither is anything when the coordinates are too large for the
// boxes to say it.
TEST(ClipShortcut, PiecesFarNeverContradictsThePointLocation) {
  const std::vector<Piece> pieces = {
      {"wave", CubicBezier(0, 0, 20, 90, 80, -40, 100, 50)},
      {"flat", CubicBezier(0, 0, 1, 1e-7, 2, -1e-7, 3, 0)},
      {"loop", CubicBezier(0, 0, 100, 100, -50, 100, 0, 0)},
      {"cusp", CubicBezier(0, 0, 100, 100, 0, 100, 100, 0)},
      {"retracted", CubicBezier(0, 0, 0, 0, 30, 40, 50, 10)},
      {"far out", CubicBezier(1e5, 1e5, 1e5 + 3, 1e5 + 5, 1e5 + 8, 1e5 - 2, 1e5 + 10, 1e5)},
      {"tiny", CubicBezier(1e-6, 0, 2e-6, 1e-6, 3e-6, -1e-6, 4e-6, 0)},
  };
  const std::vector<double> multiples = {0, 0.25, 0.9, 1.1, 1.5, 2, 3, 10, 1e3};
  int fired = 0, located = 0;
  for (const double gap : {2 * kBooleanTolerance, 2 * kTiny}) {
    for (const Piece& p : pieces) {
      for (double t : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0}) {
        const GeomPoint on = p.c.evaluate(t);
        EXPECT_FALSE(p.c.piecesFarFrom(on, gap)) << p.name << " t=" << t;
        const GeomPoint n = unitNormalAt(p.c, t == 0 ? 1e-6 : (t == 1 ? 1 - 1e-6 : t));
        for (double m : multiples) {
          for (int side : {-1, 1}) {
            const double d = side * m * gap;
            for (const GeomPoint& x : {GeomPoint{on.x + n.x * d, on.y + n.y * d},
                                       GeomPoint{on.x + n.y * d, on.y - n.x * d}}) {
              const bool far = p.c.piecesFarFrom(x, gap);
              const bool on = p.c.locatePoint(x, gap / 2) != 0;
              EXPECT_FALSE(far && on) << p.name << " t=" << t << " multiple=" << m;
              fired += far;
              located += on;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(fired, 100);
  EXPECT_GT(located, 50);
  const CubicBezier huge(3e9, 0, 3e9 + 30, 40, 3e9 + 70, 40, 3e9 + 100, 0);
  EXPECT_FALSE(huge.piecesFarFrom(GeomPoint{3e9 + 50, -20}, 2 * kTiny));
  EXPECT_TRUE(huge.piecesFarFrom(GeomPoint{3e9 + 50, -20}, 2 * kBooleanTolerance));
  EXPECT_FALSE(pieces[0].c.piecesFarFrom(GeomPoint{NAN, 0}, 2 * kBooleanTolerance));
}

TEST(ClipShortcut, PointsOfThePieceAreNeverClearlyOff) {
  const CubicBezier c(3, 4, 40, 90, 70, -60, 100, 20);
  for (int k = 0; k <= 64; ++k) {
    const double t = k / 64.0;
    EXPECT_FALSE(pointClearlyOffPiece(c, c.evaluate(t))) << t;
    EXPECT_FALSE(pointClearlyOffPiece(c, c.pointAt(t))) << t;
  }
  // Not a number never counts as clearly off: the full search decides.
  EXPECT_FALSE(pointClearlyOffPiece(c, GeomPoint{NAN, 0}));
  EXPECT_TRUE(pointClearlyOffPiece(c, GeomPoint{50, 200}));
}

}  // namespace
}  // namespace qxgeom
