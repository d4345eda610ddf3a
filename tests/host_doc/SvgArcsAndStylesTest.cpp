// Elliptical arcs read from drawings against the arc's closed form (the centre found from the
// end points, radii, rotation and the two flags), and every path-style field written to a
// drawing and read back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "qxhost/DocumentCommands.h"

namespace qxtest {
namespace {

// The cubic pieces approximate the ellipse; pieces of at most a quarter turn stay within
// 3e-4 of the radius, so a point off by more than this share of the radius is off the arc.
constexpr double kOnArcShare = 1e-3;
// The end points are the drawing's own numbers, read through the y flip only.
constexpr double kEndTolerance = 1e-9;

struct Arc {
  const char* what;
  double x0, y0, rx, ry, rotationDeg;
  int large, sweep;
  double x1, y1;
  // A fault of the reader that this row shows, not yet mended: the row expects the fault, so
  // the suite stays green and the row fails once it is mended (then drop the label).
  const char* knownFault = nullptr;
};

// The centre and the angles of an arc from its end-point form (drawing coordinates, y down).
struct CentreForm {
  double cx, cy, rx, ry, phi, theta, delta;
};

CentreForm centreForm(const Arc& a) {
  const double phi = a.rotationDeg * std::numbers::pi / 180;
  const double c = std::cos(phi), s = std::sin(phi);
  const double dx = (a.x0 - a.x1) / 2, dy = (a.y0 - a.y1) / 2;
  const double x1p = c * dx + s * dy, y1p = -s * dx + c * dy;
  double rx = std::abs(a.rx), ry = std::abs(a.ry);
  const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
  const double den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
  double k = std::sqrt(std::max(0.0, num / den));
  if (a.large == a.sweep) k = -k;
  const double cxp = k * rx * y1p / ry, cyp = -k * ry * x1p / rx;
  const double cx = c * cxp - s * cyp + (a.x0 + a.x1) / 2;
  const double cy = s * cxp + c * cyp + (a.y0 + a.y1) / 2;
  const auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta = angle(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry);
  double delta = angle((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry);
  if (!a.sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (a.sweep && delta < 0) delta += 2 * std::numbers::pi;
  return {cx, cy, rx, ry, phi, theta, delta};
}

// Where a drawing point lies on the centre form's ellipse: its angle there and its distance
// from the ellipse as a share of the radius (0 on it).
std::pair<double, double> onEllipse(const CentreForm& f, double x, double y) {
  const double c = std::cos(f.phi), s = std::sin(f.phi);
  const double u = (c * (x - f.cx) + s * (y - f.cy)) / f.rx;
  const double v = (-s * (x - f.cx) + c * (y - f.cy)) / f.ry;
  return {std::atan2(v, u), std::abs(std::hypot(u, v) - 1)};
}

Point bezier(const Point& p0, const Point& p1, const Point& p2, const Point& p3, double t) {
  const double s = 1 - t;
  return {s * s * s * p0.x + 3 * s * s * t * p1.x + 3 * s * t * t * p2.x + t * t * t * p3.x,
          s * s * s * p0.y + 3 * s * s * t * p1.y + 3 * s * t * t * p2.y + t * t * t * p3.y};
}

TEST_F(DocTest, ArcsFollowTheirEllipseInTheDirectionOfTheSweep) {
  const Arc arcs[] = {
      {"small, clockwise", 10, 50, 40, 40, 0, 0, 1, 90, 50},
      {"small, anticlockwise", 10, 50, 40, 40, 0, 0, 0, 90, 50},
      {"large, clockwise", 10, 50, 50, 30, 0, 1, 1, 70, 50},
      {"large, anticlockwise", 10, 50, 50, 30, 0, 1, 0, 70, 50},
      {"rotated ellipse, clockwise", 20, 20, 60, 25, 30, 0, 1, 90, 70},
      {"rotated ellipse, large and anticlockwise", 20, 20, 60, 25, 30, 1, 0, 90, 70},
      {"radii too small, scaled up", 0, 0, 5, 5, 0, 0, 1, 100, 0},
      {"a quarter turn, clockwise", 50, 10, 40, 40, 0, 0, 1, 90, 50},
  };
  for (const Arc& a : arcs) {
    SCOPED_TRACE(a.what);
    char d[256];
    std::snprintf(d, sizeof d, "M%g %g A%g %g %g %d %d %g %g", a.x0, a.y0, a.rx, a.ry,
                  a.rotationDeg, a.large, a.sweep, a.x1, a.y1);
    const std::string svg = std::string(
                                "<svg xmlns=\"http://www.w3.org/2000/svg\"><path id=\"p\" "
                                "fill=\"none\" stroke=\"black\" d=\"") +
                            d + "\"/></svg>";
    std::vector<std::string> warnings;
    std::string error;
    DocRef opened = openSvgText(m, svg, "arc.svg", warnings, error);
    ASSERT_TRUE(opened) << error;
    ArtRef p;
    m.forEachArt(opened, [&](ArtRef art, int) {
      std::string n;
      m.artName(art, n);
      if (n == "p") p = art;
    });
    ASSERT_TRUE(p);
    const std::vector<Segment>* segs = m.pathSegments(p);
    ASSERT_NE(segs, nullptr);
    ASSERT_GE(segs->size(), 2u);
    // Drawings are read with y negated: back to the drawing's coordinates.
    const auto drawing = [](Point q) { return Point{q.x, -q.y}; };
    EXPECT_NEAR(drawing(segs->front().p).x, a.x0, kEndTolerance);
    EXPECT_NEAR(drawing(segs->front().p).y, a.y0, kEndTolerance);
    EXPECT_NEAR(drawing(segs->back().p).x, a.x1, kEndTolerance);
    EXPECT_NEAR(drawing(segs->back().p).y, a.y1, kEndTolerance);

    const CentreForm f = centreForm(a);
    // Walk the pieces: every sample on the ellipse, the angle moving the sweep's way, and the
    // whole turn the closed form's.
    double turned = 0, previous = f.theta, farthest = 0;
    for (std::size_t i = 0; i + 1 < segs->size(); ++i) {
      const Segment& s0 = (*segs)[i];
      const Segment& s1 = (*segs)[i + 1];
      for (int k = 1; k <= 16; ++k) {
        const Point q = drawing(bezier(s0.p, s0.out, s1.in, s1.p, k / 16.0));
        const auto [angle, off] = onEllipse(f, q.x, q.y);
        farthest = std::max(farthest, off);
        double step = angle - previous;
        while (step > std::numbers::pi) step -= 2 * std::numbers::pi;
        while (step < -std::numbers::pi) step += 2 * std::numbers::pi;
        EXPECT_TRUE(a.sweep ? step > 0 : step < 0) << "piece " << i << " t " << k / 16.0;
        turned += step;
        previous = angle;
      }
    }
    EXPECT_NEAR(turned, f.delta, 1e-6);
    if (a.knownFault)
      EXPECT_GT(farthest, kOnArcShare) << "mended? drop the label: " << a.knownFault;
    else EXPECT_LT(farthest, kOnArcShare) << "a point off the arc";
  }
}

// Each row changes one field of the style from its default; the drawing saved and opened
// again must give the same style back.
TEST_F(DocTest, EveryPathStyleFieldSurvivesSaving) {
  struct Row {
    const char* what;
    void (*change)(Style&);
  };
  const Row rows[] = {
      {"miter limit", [](Style& s) { s.miterLimit = 7.5; }},
      {"miter limit of 1", [](Style& s) { s.miterLimit = 1; }},
      {"stroke width", [](Style& s) { s.strokeWidth = 3.25; }},
      {"round cap", [](Style& s) { s.cap = 1; }},
      {"square cap", [](Style& s) { s.cap = 2; }},
      {"round join", [](Style& s) { s.join = 1; }},
      {"bevel join", [](Style& s) { s.join = 2; }},
      {"dashes",
       [](Style& s) {
         s.dash = {4, 2, 1, 2};
       }},
      {"dash offset",
       [](Style& s) {
         s.dash = {4, 2};
         s.dashOffset = 1.5;
       }},
      {"even-odd fill", [](Style& s) { s.evenOdd = true; }},
      {"opacity", [](Style& s) { s.opacity = 0.25; }},
      {"fill opacity", [](Style& s) { s.fillOpacity = 0.5; }},
      {"stroke opacity", [](Style& s) { s.strokeOpacity = 0.75; }},
      {"no fill", [](Style& s) { s.fill.kind = Paint::Kind::None; }},
      {"fill colour",
       [](Style& s) {
         s.fill.color = {0.25, 0.5, 0.75};
       }},
      {"blend mode", [](Style& s) { s.blendMode = 1; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Model model;
    DocRef d = model.newDocument("test", {0, 100, 100, 0});
    ArtRef a;
    ASSERT_EQ(model.newArtIn(d, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
    std::vector<Segment> segs = {{{0, 0}, {0, 0}, {0, 0}, true},
                                 {{50, 0}, {50, 0}, {50, 0}, true},
                                 {{50, 50}, {50, 50}, {50, 50}, true}};
    model.setSegmentCount(a, 3);
    model.setSegments(a, 0, 3, segs.data());
    Style s;
    model.style(a, s);
    s.stroke.kind = Paint::Kind::Color;
    s.stroke.color = {1, 0, 0};
    r.change(s);
    ASSERT_EQ(model.setStyle(a, s), 0);
    model.style(a, s);
    std::vector<std::string> warnings;
    std::string error;
    DocRef again = openSvgText(model, svgText(model, d), "again.svg", warnings, error);
    ASSERT_TRUE(again) << error;
    ArtRef back;
    model.forEachArt(again, [&](ArtRef art, int) {
      ArtType t{};
      model.artType(art, t);
      if (t == ArtType::Path && !back) back = art;
    });
    ASSERT_TRUE(back);
    Style got;
    model.style(back, got);
    EXPECT_EQ(got.miterLimit, s.miterLimit);
    EXPECT_EQ(got.strokeWidth, s.strokeWidth);
    EXPECT_EQ(got.cap, s.cap);
    EXPECT_EQ(got.join, s.join);
    EXPECT_EQ(got.dash, s.dash);
    EXPECT_EQ(got.dashOffset, s.dashOffset);
    EXPECT_EQ(got.evenOdd, s.evenOdd);
    EXPECT_EQ(got.opacity, s.opacity);
    EXPECT_EQ(got.fillOpacity, s.fillOpacity);
    EXPECT_EQ(got.strokeOpacity, s.strokeOpacity);
    EXPECT_EQ(got.fill.kind, s.fill.kind);
    if (s.fill.kind == Paint::Kind::Color) EXPECT_EQ(got.fill.color, s.fill.color);
    EXPECT_EQ(got.stroke.kind, s.stroke.kind);
    EXPECT_EQ(got.stroke.color, s.stroke.color);
    EXPECT_EQ(got.blendMode, s.blendMode);
  }
}

}  // namespace
}  // namespace qxtest
