// The orientation tools' preview outlines in-process on the headless host: a point-text
// frame turned by 30 degrees previews as its flat frame's corners turned by 30 degrees (not
// its upright bounds), text in a path as the path it fills, and a mesh as its boundary
// moved with the matrix, one closed chain around the mesh's rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ToolbaseHost.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Text.h"
#include "tracewise/tools/OrientPreview.h"

namespace tracewise {
namespace {

namespace doc = qxhost::doc;

// Puts the host's suites into the global pointers that the tests and the preview helpers read,
// afresh for each test. The raster suite is not among them; the one test that needs it sets it
// itself.
class OrientPreviewTest : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    // The base is set up before any suite is acquired, and TearDown runs in the reverse order,
    // clearing the pointers before the base goes.
    ToolbaseHostTest::SetUp();
    sAIRealMath = acquire<HostRealMathSuite>();
    qxartkit::sAITextFrame = acquire<HostTextFrameSuite>();
    qxartkit::sAIMesh = acquire<HostMeshSuite>();
    qxartkit::sAIMeshSegment = acquire<HostMeshSegmentSuite>();
    gTextEngineSuite<HostATETextFrameSuite> = acquire<HostATETextFrameSuite>();
  }
  void TearDown() override {
    sAIRealMath = nullptr;
    qxartkit::sAITextFrame = nullptr;
    qxartkit::sAIMesh = nullptr;
    qxartkit::sAIMeshSegment = nullptr;
    gTextEngineSuite<HostATETextFrameSuite> = nullptr;
    ToolbaseHostTest::TearDown();
  }
  // Makes a point-text frame anchored at (50, 100). Its checks are EXPECT because ASSERT returns
  // without a value, which a function returning a handle can't do.
  HostArtHandle pointText() {
    doc::Model& m = doc::Model::current();
    doc::ArtRef frame;
    EXPECT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {50, 100}, frame), 0);
    qxhost::text::Story s;
    s.chars = U"Baseline";
    EXPECT_EQ(qxhost::text::setStory(m, frame, s), 0);
    // The handle is the document reference's own bits, so a frame built through the model can be
    // passed to the suite calls.
    return reinterpret_cast<HostArtHandle>(frame.bits());
  }
};

constexpr HostRealMatrix kIdentity{1, 0, 0, 1, 0, 0};

// Compares each axis on its own, strictly within 1e-6; a NaN coordinate never matches.
bool samePoint(const HostRealPoint& a, const HostRealPoint& b) {
  return std::fabs(a.h - b.h) < 1e-6 && std::fabs(a.v - b.v) < 1e-6;
}

TEST_F(OrientPreviewTest, ATurnedPointTextPreviewsItsTurnedFrame) {
  HostArtHandle frame = pointText();
  HostRealRect b{};
  // The bounds must be read before the turn, while they still are the flat frame's corners.
  ASSERT_EQ(sAIArt->GetArtBounds(frame, &b), 0);
  const double a = 30 * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
  const HostRealMatrix turn{c, s, -s, c, 0, 0};
  ASSERT_EQ(acquire<HostTransformArtSuite>()->TransformArt(frame, &turn, 1, 1 | 64), 0);
  OrientPreview preview;
  // With the identity passed in, the 30 degrees can come only from the turn the frame itself
  // holds.
  addTransformedPreview(preview, frame, kIdentity);
  ASSERT_EQ(preview.curves.size(), 5u) << "the frame's four sides and its bar";
  // The flat frame's corners, turned about the origin as the frame was.
  const HostRealPoint flat[4] = {
      {b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
  for (const HostRealPoint& p : flat) {
    const HostRealPoint want{c * p.h - s * p.v, s * p.h + c * p.v};
    // The order of the curves is left open: a corner counts as found if some curve starts there.
    const bool found = std::any_of(preview.curves.begin(), preview.curves.end(),
                                   [&](const HostRealBezier& k) { return samePoint(k.p0, want); });
    EXPECT_TRUE(found) << p.h << "," << p.v;
  }
  // Each side is straight: its handles on its ends.
  for (const HostRealBezier& k : preview.curves) {
    EXPECT_TRUE(samePoint(k.p0, k.p1));
    EXPECT_TRUE(samePoint(k.p2, k.p3));
  }
}

TEST_F(OrientPreviewTest, TextInAPathPreviewsThePath) {
  HostArtHandle square = newSquare(10, 10, 50);
  HostArtHandle frame = nullptr;
  ASSERT_EQ(
      qxartkit::sAITextFrame->NewInPathText(hostart::kPlaceAboveAll, nullptr, 0, square, &frame),
      0);
  HostArtHandle path = nullptr;
  // The path is asked back from the frame, so the comparison uses what the frame now holds and not
  // the handle passed in.
  ASSERT_EQ(qxartkit::sAITextFrame->GetPathObject(frame, &path), 0);
  ASSERT_NE(path, nullptr);
  OrientPreview fromText, fromPath;
  const HostRealMatrix shift{1, 0, 0, 1, 5, -7};
  addTransformedPreview(fromText, frame, shift);
  addTransformedPreview(fromPath, path, shift);
  // Four curves, one per side: unlike point text, text in a path gets no bar. Stopping here on a
  // mismatch also keeps the indexing below in range.
  ASSERT_EQ(fromText.curves.size(), 4u);
  ASSERT_EQ(fromText.curves.size(), fromPath.curves.size());
  for (size_t i = 0; i < fromText.curves.size(); ++i)
    EXPECT_TRUE(samePoint(fromText.curves[i].p0, fromPath.curves[i].p0)) << i;
  // (10, 10) moved by (5, -7) gives (15, 3).
  EXPECT_TRUE(samePoint(fromText.curves[0].p0, {15, 3})) << "the square's first corner, moved";
}

TEST_F(OrientPreviewTest, AMeshPreviewsItsBoundaryMoved) {
  HostArtHandle mesh = newArt(11);
  const HostRealRect r{0, 30, 40, 0};
  HostColor grey{};
  grey.kind = colorkind::kGray;
  ASSERT_EQ(qxartkit::sAIMesh->InitCartesian(mesh, 3, 2, &r, &grey), 0);
  OrientPreview preview;
  addTransformedPreview(preview, mesh, {1, 0, 0, 1, 100, 50});
  // Only a lower bound, since a side may be made of several curves.
  ASSERT_GE(preview.curves.size(), 4u);
  double around = 0;
  for (size_t i = 0; i < preview.curves.size(); ++i) {
    const HostRealBezier& k = preview.curves[i];
    // The rectangle 0 to 40 by 0 to 30, moved by (100, 50), has its edges at 100, 140, 50 and 80,
    // whole numbers that can be compared exactly.
    const bool onEdge = k.p0.h == 100 || k.p0.h == 140 || k.p0.v == 50 || k.p0.v == 80;
    EXPECT_TRUE(onEdge) << k.p0.h << "," << k.p0.v;
    // The modulo pairs the last curve with the first, so the chain must also close.
    EXPECT_TRUE(samePoint(k.p3, preview.curves[(i + 1) % preview.curves.size()].p0)) << "chained";
    // Sums the chords; an inner mesh line or a side drawn twice would push the total past 140.
    around += std::hypot(k.p3.h - k.p0.h, k.p3.v - k.p0.v);
  }
  EXPECT_NEAR(around, 2 * (40 + 30), 1e-9) << "once around the rectangle";
}

// A point-text frame's quad carries a bar three quarters of the way down the frame, and an
// image's quad its two diagonals: straight lines between points worked out here from the
// frame's bounds and the image's pixel rectangle.
TEST_F(OrientPreviewTest, TextQuadsCarryABarAndImageQuadsTheirDiagonals) {
  // Finds a straight segment between two points, drawn in either direction.
  auto hasLine = [](const OrientPreview& p, const HostRealPoint& a, const HostRealPoint& b) {
    return std::any_of(p.curves.begin(), p.curves.end(), [&](const HostRealBezier& k) {
      const bool straight = samePoint(k.p0, k.p1) && samePoint(k.p2, k.p3);
      return straight && ((samePoint(k.p0, a) && samePoint(k.p3, b)) ||
                          (samePoint(k.p0, b) && samePoint(k.p3, a)));
    });
  };
  HostArtHandle frame = pointText();
  HostRealRect b{};
  ASSERT_EQ(sAIArt->GetArtBounds(frame, &b), 0);
  OrientPreview text;
  const HostRealMatrix shift{1, 0, 0, 1, 10, 20};
  addTransformedPreview(text, frame, shift);
  // Vertical values grow upwards, so the bar lies below the top by 0.75 of the height, then moves
  // up by the shift's 20: top 112 and bottom 96 would give 112 - 12 + 20 = 120.
  const double barY = b.top - 0.75 * (b.top - b.bottom) + 20;
  EXPECT_EQ(text.curves.size(), 5u);
  EXPECT_TRUE(hasLine(text, {b.left + 10, barY}, {b.right + 10, barY})) << "the bar";

  sAIRaster = acquire<HostRasterSuite>();
  HostArtHandle image = newArt(hostart::kRaster);
  HostRasterRecord r{};
  r.bounds = {0, 0, 4, 2};
  r.colorSpace = hostraster::kRGB;
  r.bitsPerPixel = 24;
  // One row is 4 pixels of 24 bits, 12 bytes.
  r.byteWidth = 12;
  ASSERT_EQ(sAIRaster->SetRasterInfo(image, &r), 0);
  HostRealPoint c[4] = {};
  ASSERT_TRUE(pluginbase::getPlacedOrRasterCorners(image, c));
  OrientPreview pixels;
  addTransformedPreview(pixels, image, kIdentity);
  // Cleared once the preview is built; the checks below read only the stored curves and corners.
  sAIRaster = nullptr;
  EXPECT_EQ(pixels.curves.size(), 6u) << "four sides and two diagonals";
  EXPECT_TRUE(hasLine(pixels, c[0], c[2]));
  EXPECT_TRUE(hasLine(pixels, c[1], c[3]));
  // Corners collapsed into one point could pass the two checks above with lines of no length. At
  // one unit per pixel the 4 by 2 image's diagonal is about 4.47, just over its longer side.
  EXPECT_GT(std::hypot(c[0].h - c[2].h, c[0].v - c[2].v), 4) << "a real diagonal";
}

}  // namespace
}  // namespace tracewise
