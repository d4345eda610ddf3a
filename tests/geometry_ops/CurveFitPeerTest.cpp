// The curve fitter against lib2geom's fitter at the same tolerance: every sampled point
// within the tolerance of the fitted chain (measured on a fine flattening of it, not with
// the library's own distance), and no more segments than the peer needs.
#include <gtest/gtest.h>

#include <2geom/bezier-utils.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "Families.h"
#include "qxgeom/CurveFit.h"
#include "qxgeom/Subpath.h"

namespace qxgeom {
namespace {

double distanceToSegment(GeomPoint p, GeomPoint a, GeomPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::fmin(1, std::fmax(0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The cubic evaluated from its Bernstein form here, 512 chords a segment.
std::vector<GeomPoint> flatten(const CubicBezier& c) {
  std::vector<GeomPoint> out;
  for (int k = 0; k <= 512; ++k) {
    const double t = k / 512.0, m = 1 - t;
    const double w0 = m * m * m, w1 = 3 * t * m * m, w2 = 3 * t * t * m, w3 = t * t * t;
    out.push_back({w0 * c.p0.x + w1 * c.p1.x + w2 * c.p2.x + w3 * c.p3.x,
                   w0 * c.p0.y + w1 * c.p1.y + w2 * c.p2.y + w3 * c.p3.y});
  }
  return out;
}

// The largest distance of a point from the chain; only segments whose control box, grown by
// `reach`, holds the point are measured (a cubic lies inside its control box), so the answer
// is exact up to the flattening whenever it is below `reach`.
double worstDistance(const BezierSubpath& s, const std::vector<GeomPoint>& pts, double reach) {
  struct Piece {
    double x0, y0, x1, y1;
    std::vector<GeomPoint> line;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < s.segmentCount(); ++i) {
    const CubicBezier c = s.segment(i);
    Piece piece{std::fmin(std::fmin(c.p0.x, c.p1.x), std::fmin(c.p2.x, c.p3.x)) - reach,
                std::fmin(std::fmin(c.p0.y, c.p1.y), std::fmin(c.p2.y, c.p3.y)) - reach,
                std::fmax(std::fmax(c.p0.x, c.p1.x), std::fmax(c.p2.x, c.p3.x)) + reach,
                std::fmax(std::fmax(c.p0.y, c.p1.y), std::fmax(c.p2.y, c.p3.y)) + reach,
                flatten(c)};
    pieces.push_back(std::move(piece));
  }
  double worst = 0;
  for (const GeomPoint& p : pts) {
    double best = INFINITY;
    for (const Piece& piece : pieces) {
      if (p.x < piece.x0 || p.x > piece.x1 || p.y < piece.y0 || p.y > piece.y1) continue;
      for (std::size_t k = 1; k < piece.line.size(); ++k)
        best = std::fmin(best, distanceToSegment(p, piece.line[k - 1], piece.line[k]));
    }
    worst = std::fmax(worst, best);
  }
  return worst;
}

int peerSegments(const std::vector<GeomPoint>& pts, double error) {
  std::vector<Geom::Point> data;
  for (const GeomPoint& p : pts) data.emplace_back(p.x, p.y);
  const unsigned most = static_cast<unsigned>(pts.size());
  std::vector<Geom::Point> out(4 * most);
  std::vector<int> splits(most);
  return Geom::bezier_fit_cubic_full(out.data(), splits.data(), data.data(),
                                     static_cast<int>(data.size()), Geom::Point(0, 0),
                                     Geom::Point(0, 0), error, most);
}

std::vector<GeomPoint> noisyWave(int n) {
  std::mt19937 rng(42);
  std::normal_distribution<double> noise(0, 0.05);
  std::vector<GeomPoint> pts;
  for (int i = 0; i < n; ++i) {
    const double t = 4 * std::numbers::pi * i / (n - 1);
    pts.push_back({t * 25 + noise(rng), 40 * std::sin(t) + 10 * std::sin(3.3 * t) + noise(rng)});
  }
  return pts;
}

std::vector<GeomPoint> sampled(const BezierSubpath& s, int perSegment) {
  std::vector<GeomPoint> pts;
  for (std::size_t i = 0; i < s.segmentCount(); ++i)
    for (int k = 0; k < perSegment; ++k)
      pts.push_back(s.segment(i).evaluate(double(k) / perSegment));
  return pts;
}

TEST(CurveFitPeerTest, WithinTheToleranceWithNoMoreSegmentsThanThePeer) {
  BezierSubpath cusp;
  appendBezierToSubpath(SubpathBuilder(cusp), CubicBezier(0, 0, 300, 200, 0, 200, 300, 0));
  const BezierSubpath glyph = qxbench::glyphOutline(qxoracle::glyphFonts()[1], U'S').subpaths[0];
  const struct {
    std::string name;
    std::vector<GeomPoint> pts;
  } inputs[] = {
      {"wave 200", noisyWave(200)},   {"wave 1000", noisyWave(1000)},
      {"wave 5000", noisyWave(5000)}, {"glyph S", sampled(glyph, 40)},
      {"cusp", sampled(cusp, 1000)},
  };
  for (const auto& in : inputs)
    for (double error : {1.0, 0.25, 0.01}) {  // squared distances
      const BezierSubpath fit = fitCubicsToPoints(in.pts, error);
      EXPECT_EQ(fit.firstPoint(), in.pts.front()) << in.name;
      EXPECT_EQ(fit.lastPoint(), in.pts.back()) << in.name;
      EXPECT_LE(worstDistance(fit, in.pts, 2 * std::sqrt(error)), std::sqrt(error) * (1 + 1e-6))
          << in.name << " " << error;
      EXPECT_LE(static_cast<int>(fit.segmentCount()), peerSegments(in.pts, error))
          << in.name << " " << error;
    }
}

}  // namespace
}  // namespace qxgeom
