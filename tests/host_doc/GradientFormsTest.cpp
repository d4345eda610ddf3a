// Gradients in every form a drawing may hold them (page units, box units, a
// gradientTransform that rotates, skews and scales, href chains, art with a transform of
// its own, strokes) read through the path style suite as a module reads them: the style
// gives the gradient as drawn, in page coordinates; written back unchanged it reads back
// the same and the page looks as librsvg draws the original; saved, the drawing shows
// librsvg what was set, and opened again it reads the same style; moved, the art takes
// the gradient along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "Librsvg.h"
#include "host/ArtSuites.h"
#include "host/PaintRecords.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"

namespace qxtest {
namespace {

using qxhost::color::handleOf;

// The pictures are 200 x 200 pixels at one a unit. Mean absolute difference per channel
// (Librsvg.h) and the largest difference of one channel of one pixel, in [0, 1]: both
// renderers draw through cairo, so what differs is the gradient's geometry.
constexpr int kSide = 200;
constexpr double kMeanBound = 0.002, kMaxBound = 0.05;

// A drawing with one shape ("shape") painted by the gradient "g", and what the style
// must read: the gradient's origin and length on the page (y up), worked out by hand from
// the drawing's numbers (NaN: not checked, where the form stretches the gradient).
struct Form {
  const char* name;
  const char* defs;
  const char* shape;
  double x, y, length;
  // False where librsvg draws the drawing otherwise than SVG says (2.54: box units over art
  // with a transform of its own take a box other than the art's own, in its user space):
  // there what is written back and saved is held against our picture of it as opened.
  bool asLibrsvg = true;
};

const char* const kRect =
    R"s(<rect id="shape" x="20" y="40" width="160" height="100" fill="url(#g)"/>)s";
const char* const kStops =
    R"s(<stop offset="0" stop-color="#ff0000"/><stop offset="0.5" stop-color="#ffff00"/>)s"
    R"s(<stop offset="1" stop-color="#0000ff"/>)s";

std::string drawing(const Form& f) {
  std::string defs = f.defs;
  for (size_t at; (at = defs.find("STOPS")) != std::string::npos;) defs.replace(at, 5, kStops);
  return std::string(
             R"s(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="200"><defs>)s") +
         defs + "</defs>" + (f.shape ? f.shape : kRect) + "</svg>";
}

const double kNo = std::nan("");
const Form kForms[] = {
    {"linear, page units",
     R"s(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="30" y1="50" x2="170" y2="120">STOPS</linearGradient>)s",
     nullptr, 30, -50, std::hypot(140, 70)},
    {"linear, box units",
     R"s(<linearGradient id="g" x1="0.1" y1="0" x2="0.9" y2="0">STOPS</linearGradient>)s", nullptr,
     36, -40, 128},
    {"linear, rotated",
     R"s(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="100" y2="0" gradientTransform="translate(100 90) rotate(30)">STOPS</linearGradient>)s",
     nullptr, 100, -90, 100},
    {"linear, box units skewed and scaled",
     R"s(<linearGradient id="g" x1="0" y1="0" x2="1" y2="0.5" gradientTransform="skewX(25) scale(0.8 1.2)">STOPS</linearGradient>)s",
     nullptr, 20, -40, kNo},
    {"radial, page units with a focus",
     R"s(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="93" cy="90" r="60" fx="70" fy="80">STOPS</radialGradient>)s",
     nullptr, 93, -90, 60},
    {"radial, box units (an ellipse)",
     R"s(<radialGradient id="g" cx="0.4" cy="0.5" r="0.5" fx="0.3" fy="0.4">STOPS</radialGradient>)s",
     nullptr, 84, -90, kNo},
    {"radial, rotated and scaled",
     R"s(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="40" fx="10" fy="5" gradientTransform="translate(100 90) rotate(-20) scale(1.5)">STOPS</radialGradient>)s",
     nullptr, 100, -90, 60},
    {"radial, skewed and stretched",
     R"s(<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="0" cy="0" r="50" fx="-15" fy="10" gradientTransform="translate(100 90) skewX(30) scale(1.6 0.7) rotate(15)">STOPS</radialGradient>)s",
     nullptr, 100, -90, kNo},
    {"radial, box units transformed",
     R"s(<radialGradient id="g" cx="0.5" cy="0.5" r="0.4" gradientTransform="rotate(20 0.5 0.5)">STOPS</radialGradient>)s",
     nullptr, 100, -90, kNo},
    {"href chain: stops, units and transform from the ones named",
     R"s(<linearGradient id="stops">STOPS</linearGradient>)s"
     R"s(<linearGradient id="placed" xlink:href="#stops" gradientUnits="userSpaceOnUse" gradientTransform="rotate(-15 100 90)"/>)s"
     R"s(<radialGradient id="g" xlink:href="#placed" cx="110" cy="85" r="70" fx="90" fy="70"/>)s",
     nullptr, kNo, kNo, 70},
    {"box units on art with a transform of its own",
     R"s(<linearGradient id="g" x1="0" y1="0" x2="1" y2="1">STOPS</linearGradient>)s",
     R"s(<rect id="shape" x="-60" y="-40" width="120" height="80" fill="url(#g)" transform="translate(100 100) rotate(35)"/>)s",
     kNo, kNo, kNo, false},
    {"stroke in box units",
     R"s(<radialGradient id="g" cx="0.5" cy="0.5" r="0.6">STOPS</radialGradient>)s",
     R"s(<rect id="shape" x="30" y="30" width="140" height="140" fill="none" stroke="url(#g)" stroke-width="24"/>)s",
     100, -100, 84},
};

// The larger of the mean and the largest channel difference of two pictures.
struct Difference {
  double mean, max;
};
Difference difference(const Pixels& a, const Pixels& b) {
  Difference d{meanDifference(a, b), 0};
  if (a.argb.size() != b.argb.size()) return {1, 1};
  for (size_t i = 0; i < a.argb.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      d.max = std::max(d.max, std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                                       static_cast<int>((b.argb[i] >> shift) & 0xff)) /
                                  255.0);
  return d;
}

class GradientForms : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite(HostPathStyleSuite::kName,
                                              HostPathStyleSuite::kVersion, &p),
              0);
    styles = static_cast<const HostPathStyleSuite*>(p);
  }
  void TearDown() override { m.clear(); }
  ArtRef shape(DocRef d) {
    ArtRef found;
    m.forEachArt(d, [&](ArtRef a, int) {
      std::string n;
      if (!m.artName(a, n) && n == "shape") found = a;
    });
    return found;
  }
  HostPathStyle read(ArtRef a) {
    HostPathStyle s{};
    HostBool advanced = 0;
    EXPECT_EQ(styles->GetPathStyle(handleOf<HostArtHandle>(a), &s, &advanced), 0);
    return s;
  }

  Model& m = Model::current();
  qxhost::Host host;
  const HostPathStyleSuite* styles = nullptr;
};

TEST_F(GradientForms, EveryFormReadsAsDrawnWritesBackAndSavesWhatWasSet) {
  double worstMean = 0, worstMax = 0;
  for (const Form& f : kForms) {
    SCOPED_TRACE(f.name);
    const std::string svg = drawing(f);
    std::vector<std::string> warnings;
    std::string error;
    DocRef d = openSvgText(m, svg, "forms.svg", warnings, error);
    ASSERT_TRUE(d) << error;
    const ArtRef a = shape(d);
    ASSERT_TRUE(a);
    const HostPathStyle first = read(a);
    const bool stroked = first.strokePaint && first.stroke.color.kind == colorkind::kGradient;
    const HostColor& paint = stroked ? first.stroke.color : first.fill.color;
    ASSERT_EQ(paint.kind, colorkind::kGradient);
    const HostGradientStyle& g = paint.c.gradient;
    if (!std::isnan(f.x)) EXPECT_NEAR(g.origin.h, f.x, 1e-9);
    if (!std::isnan(f.y)) EXPECT_NEAR(g.origin.v, f.y, 1e-9);
    if (!std::isnan(f.length)) EXPECT_NEAR(g.length, f.length, 1e-9);

    const Pixels librsvg = rsvgPixels(svg, kSide, kSide), ours = renderPixels(m, d, 1);
    ASSERT_GT(coverage(librsvg), 0.1);
    const Difference opening = difference(ours, librsvg);
    if (f.asLibrsvg) {
      EXPECT_LT(opening.mean, kMeanBound);
      EXPECT_LT(opening.max, kMaxBound);
    }
    const Pixels& theirs = f.asLibrsvg ? librsvg : ours;
    // Written back unchanged: the same record, and the page as librsvg draws it.
    ASSERT_EQ(styles->SetPathStyle(handleOf<HostArtHandle>(a), &first), 0);
    const HostPathStyle again = read(a);
    EXPECT_EQ(std::memcmp(&again.fill.color, &first.fill.color, sizeof first.fill.color), 0);
    EXPECT_EQ(std::memcmp(&again.stroke.color, &first.stroke.color, sizeof first.stroke.color), 0);
    const Difference written = difference(renderPixels(m, d, 1), theirs);
    EXPECT_LT(written.mean, kMeanBound);
    EXPECT_LT(written.max, kMaxBound);
    // Saved: librsvg sees what was set; opened again, the style reads the same.
    const std::string saved = svgText(m, d);
    const Difference shown = difference(rsvgPixels(saved, kSide, kSide), theirs);
    EXPECT_LT(shown.mean, kMeanBound);
    EXPECT_LT(shown.max, kMaxBound);
    DocRef reopened = openSvgText(m, saved, "saved.svg", warnings, error);
    ASSERT_TRUE(reopened) << error;
    const HostPathStyle kept = read(shape(reopened));
    const HostGradientStyle& k = (stroked ? kept.stroke.color : kept.fill.color).c.gradient;
    EXPECT_EQ(std::memcmp(&k.origin, &g.origin, sizeof g - offsetof(HostGradientStyle, origin)), 0);
    const Difference opened = difference(renderPixels(m, reopened, 1), theirs);
    EXPECT_LT(opened.mean, kMeanBound);
    EXPECT_LT(opened.max, kMaxBound);
    std::printf("%-58s opened %.5f / %.4f written %.5f / %.4f saved %.5f / %.4f\n", f.name,
                opening.mean, opening.max, written.mean, written.max, shown.mean, shown.max);
    worstMean = std::max({worstMean, opening.mean, written.mean, shown.mean, opened.mean});
    worstMax = std::max({worstMax, opening.max, written.max, shown.max, opened.max});
    // Moved with its gradients, the art takes the gradient set through the style along:
    // the picture moves whole, 10 pixels left and 5 down.
    const Pixels before = renderPixels(m, d, 1);
    ASSERT_EQ(m.transformArt(a, Matrix{1, 0, 0, 1, -10, -5}, 1,
                             xform::kObjects | xform::kFillGradients | xform::kStrokeGradients),
              0);
    const Pixels after = renderPixels(m, d, 1);
    int moved = 0;
    for (int y = 5; y < kSide; ++y)
      for (int x = 0; x + 10 < kSide; ++x)
        for (int shift = 0; shift < 32; shift += 8)
          moved +=
              std::abs(static_cast<int>(
                  ((after.argb[static_cast<size_t>(y * kSide + x)] >> shift) & 0xff) -
                  ((before.argb[static_cast<size_t>((y - 5) * kSide + x + 10)] >> shift) & 0xff))) >
              1;
    EXPECT_EQ(moved, 0);
    m.closeDocument(reopened);
    m.closeDocument(d);
  }
  std::printf("worst mean %.5f, worst channel %.4f\n", worstMean, worstMax);
}

}  // namespace
}  // namespace qxtest
