// The Scatterlet tool: its control's value mappings and hit zones, the offset snapping,
// and gestures on the headless host's drawing. Expected transforms come from a second
// Twister at the same seed (u = output x 2^-32) carried through the similarity written out
// here; expected selections from the drawing's own geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <algorithm>
#include <utility>

#include <cairo.h>

#include "EngineFixture.h"
#include "qxhost/Annotation.h"
#include "qxhost/Views.h"
#include "products/shared/artkit/ArtRelations.h"
#include "scatterly/tools/Scatterlet.h"

namespace scatterly::tools {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

HostToolMessage at(double h, double v) {
  HostToolMessage m{};
  m.cursor = {h, v};
  return m;
}

TEST(ScatterletControl, SliderEndsAndMiddles) {
  const SLAnnoScaleSlider scale;
  const SLAnnoOffsetSlider offset;
  // Scale: 1 % at the inner end, 100 % in the middle, 10000 % at the outer end.
  EXPECT_DOUBLE_EQ(scale.valueToPosition(1), 0.5);
  EXPECT_DOUBLE_EQ(scale.valueToPosition(0.01), 0);
  EXPECT_DOUBLE_EQ(scale.valueToPosition(100), 1);
  EXPECT_DOUBLE_EQ(scale.positionToValue(0.75), 10);
  // Offset: 0 and 1000 points at the ends, 30 points about the middle (sqrt(1001) - 1).
  EXPECT_DOUBLE_EQ(offset.valueToPosition(0), 0);
  EXPECT_DOUBLE_EQ(offset.valueToPosition(1000), 1);
  EXPECT_NEAR(offset.positionToValue(0.5), std::sqrt(1001.0) - 1, 1e-9);
  for (double v : {0.02, 0.5, 3.0, 77.0})
    EXPECT_NEAR(scale.positionToValue(scale.valueToPosition(v)), v, 1e-12);
  for (double v : {0.0, 2.5, 30.0, 640.0})
    EXPECT_NEAR(offset.positionToValue(offset.valueToPosition(v)), v, 1e-9);
}

TEST(ScatterletControl, OffsetSnapsByRulerUnit) {
  struct Case {
    int32_t unit;
    double in, out;  // in the unit
    double factor;  // points per unit
  };
  const Case cases[] = {
      {2, 0.3, 0.3, 72},
      {2, 3.1, 3.0, 72},
      {2, 12.3, 12.5, 72},
      {4, 0.456, 0.46, 28.346456692913385},
      {4, 4.44, 4.4, 28.346456692913385},
      {1, 17.4, 17, 1},
      {1, 4.26, 4.3, 1},
      {14, 2.345, 2.35, 1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(roundOffsetStep(c.in * c.factor, c.unit), c.out * c.factor, 1e-9)
        << c.unit << " " << c.in;
}

// The offset's hint in the document's ruler unit (the values worked by hand from 72 points
// an inch), with a third decimal for inches, centimetres and the feet units.
TEST(ScatterletControl, OffsetHintInTheRulerUnit) {
  struct Case {
    int32_t unit;
    double points;
    const char* text;
  };
  const Case cases[] = {
      {1, 100, "Offset: 100 pt"},   {2, 100, "Offset: 1.389 in"},  {3, 100, "Offset: 35.28 mm"},
      {4, 100, "Offset: 3.528 cm"}, {10, 12.5, "Offset: 12.5 px"}, {16, 36, "Offset: 0.042 ft"},
      {14, 7200, "Offset: 2.54 m"}, {5, 30, "Offset: 2p6"},
  };
  for (const Case& c : cases) {
    SLAnnotation a;
    a.offset = c.points;
    SLInteraction in;
    in.rulerUnits = c.unit;
    in.hitPart = kOffsetKnob;
    EXPECT_EQ(a.hintText(in), c.text) << c.unit;
    in.hitPart = kOffsetTrack;
    EXPECT_EQ(a.hintText(in), c.text) << c.unit;
  }
}

// The two buttons' frames around their centres, 54 UI units out at +60 and -60 degrees from
// the spoke: the hue button's 20 units square less one pixel, the Apply button's 19 by 8
// either way; a point counts as inside only strictly within.
TEST(ScatterletControl, ButtonFramesAtEveryScale) {
  SLAnnotation a;
  a.setCentre({0, 0});
  a.sync();
  for (const double s : {1.0, 1.25, 1.5}) {
    SCOPED_TRACE(s);
    SLMetrics m;
    m.s = s;
    const auto view = [](double x, double y) {
      return HostViewPoint{int32_t(std::lround(x)), int32_t(std::lround(y))};
    };
    const HostViewPoint hue = view(54 * s * std::cos(60 * kDeg), 54 * s * std::sin(60 * kDeg));
    const HostViewPoint apply = view(54 * s * std::cos(-60 * kDeg), 54 * s * std::sin(-60 * kDeg));
    const int32_t k10 = int32_t(10 * s), k20 = int32_t(20 * s), k19 = int32_t(19 * s),
                  k8 = int32_t(8 * s);
    const HostViewRect h = a.hueButton.frameRect(m), p = a.applyButton.frameRect(m);
    EXPECT_EQ(h.left, hue.h - k10);
    EXPECT_EQ(h.top, hue.v - k10);
    EXPECT_EQ(h.right, hue.h - k10 + k20 - 1);
    EXPECT_EQ(h.bottom, hue.v - k10 + k20 - 1);
    EXPECT_EQ(p.left, apply.h - k19);
    EXPECT_EQ(p.top, apply.v - k8);
    EXPECT_EQ(p.right, apply.h + k19);
    EXPECT_EQ(p.bottom, apply.v + k8);
    EXPECT_FALSE(a.applyButton.contains({double(p.right), double(apply.v)}, m)) << "its edge";
    EXPECT_TRUE(a.applyButton.contains({double(p.right - 1), double(apply.v)}, m));
  }
}

// Shift while dragging: the rotation handle takes the nearest 10 degrees on from the
// host's constrain angle, the scale knob the nearest whole percent.
TEST(ScatterletControl, ShiftSnapsTheRotationAndTheScale) {
  SLAnnotation a;
  a.setCentre({0, 0});
  a.sync();
  SLMetrics m;
  struct Turn {
    double pointer, constrain, snapped;  // degrees
  } const turns[] = {{14, 0, 10}, {16, 0, 20}, {-4, 0, 0}, {12, 5, 15}, {9.9, 5, 5}};
  for (const Turn& t : turns) {
    SLInteraction in;
    in.hitPart = kRotationHandle;
    in.dragged = in.shift = true;
    in.constrainAngle = t.constrain;
    ASSERT_TRUE(
        a.track({100 * std::cos(t.pointer * kDeg), 100 * std::sin(t.pointer * kDeg)}, m, in));
    const double got = std::remainder(a.rotation / kDeg - t.snapped, 360);
    EXPECT_NEAR(got, 0, 1e-9) << t.pointer << " with " << t.constrain;
  }
  a.rotation = 0;
  a.sync();
  for (const double fraction : {0.3, 0.5512, 0.6, 0.8123}) {
    SLInteraction in;
    in.hitPart = kScaleKnob;
    in.dragged = in.shift = true;
    const double along = 24 + fraction * 116, angle = a.scaleSlider.angle;
    ASSERT_TRUE(a.track({along * std::cos(angle), along * std::sin(angle)}, m, in));
    const double v = std::pow(10.0, 4 * fraction - 2);
    EXPECT_NEAR(a.scale, std::floor(v * 100 + 0.5) / 100, 1e-12) << fraction;
  }
}

TEST(ScatterletControl, HitZonesFollowTheUiScale) {
  SLAnnotation a;
  a.setCentre({0, 0});
  a.sync();
  SLMetrics m;
  m.s = 1.5;
  // The scale track runs at 120 degrees; drawn from 36 to 210 pixels at this scale.
  const double angle = 120 * kDeg;
  for (double r : {40.0, 150.0, 200.0}) {
    SLInteraction in;
    ASSERT_TRUE(a.hitTest({r * std::cos(angle), r * std::sin(angle)}, m, in)) << r;
    EXPECT_EQ(in.hitPart, kScaleTrack) << r;
  }
  // The knob (scale 1: the middle, 36 + 87 pixels out) anywhere within 9 x 1.5 pixels.
  const double knob = 36 + 0.5 * 174;
  SLInteraction in;
  ASSERT_TRUE(a.hitTest({knob * std::cos(angle) + 13, knob * std::sin(angle)}, m, in));
  EXPECT_EQ(in.hitPart, kScaleKnob);
  EXPECT_FALSE(a.hitTest({300, 300}, m, in));
}

class ScatterletGesture : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    enginetest::EngineTest::SetUp();
    tool.draws = &draws;
    tool.nextSeed = [] { return enginetest::kRunSeed; };
  }
  void target(HostArtHandle art) {
    sAIArt->SetArtUserAttr(art, hostart::kSelected | hostart::kTargeted,
                           hostart::kSelected | hostart::kTargeted);
  }
  HostRealPoint knob(const SLAnnoSlider& s) { return s.knobPoint(tool.metrics); }
  void click(HostRealPoint p) {
    tool.toolMouseDown(at(p.h, p.v));
    tool.toolMouseUp(at(p.h, p.v));
  }
  // A square's corners against p' = c + f R(angle) (p - c), c its centre.
  void expectTurned(HostArtHandle square, double x, double y, double cx, double cy, double f,
                    double angle) {
    const std::vector<HostPathSegment> s = segments(square);
    ASSERT_EQ(s.size(), 4u);
    const double corners[4][2] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
    for (int k = 0; k < 4; ++k) {
      const double px = corners[k][0] - cx, py = corners[k][1] - cy;
      EXPECT_NEAR(s[k].p.h, cx + f * (std::cos(angle) * px - std::sin(angle) * py), 1e-9);
      EXPECT_NEAR(s[k].p.v, cy + f * (std::sin(angle) * px + std::cos(angle) * py), 1e-9);
    }
  }
  ScatterletTool tool;
};

TEST_F(ScatterletGesture, DraggedScaleKnobAndApplyTransformEachObject) {
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle a = newSquare(10, 10, 20, group);
  HostArtHandle b = newSquare(50, 10, 20, group);
  HostArtHandle lone = newSquare(200, 100, 20);
  target(group);
  target(lone);
  tool.annotation.rotation = 20 * kDeg;
  tool.toolSelect();
  ASSERT_EQ(tool.selectedArt.size(), 2u);
  // The control sits at the centre of the union of the bounds: (10..220, 10..120).
  EXPECT_DOUBLE_EQ(tool.annotation.centre.h, 115);
  EXPECT_DOUBLE_EQ(tool.annotation.centre.v, 65);

  // Press on the scale knob and drag it 29 units outwards along its track: the track
  // fraction 0.5 + 29 / 116 = 0.75 gives the scale 10.
  const HostRealPoint k = knob(tool.annotation.scaleSlider);
  const double dir = tool.annotation.scaleSlider.angle;
  tool.toolMouseDown(at(k.h, k.v));
  EXPECT_EQ(tool.in.hitPart, kScaleKnob);
  const HostRealPoint to{k.h + 29 * std::cos(dir), k.v + 29 * std::sin(dir)};
  tool.toolMouseDrag(at(to.h, to.v));
  tool.toolMouseUp(at(to.h, to.v));
  EXPECT_NEAR(tool.annotation.scale, 10, 1e-9);
  EXPECT_TRUE(tool.hintShown) << "released on the knob, its value stays in the label";
  EXPECT_EQ(tool.hintText, "Scale: 1000%");
  ASSERT_EQ(tool.previewMatrices.size(), 2u);
  // The preview: the three squares' outlines, closed (the first anchor again at the end),
  // each under its object's matrix.
  ASSERT_EQ(tool.pathOutlines.size(), 3u);
  for (const SLOutline& o : tool.pathOutlines) {
    ASSERT_EQ(o.size(), 5u);
    EXPECT_EQ(o.front().p.h, o.back().p.h);
  }
  const HostRealPoint corner = transformPoint(tool.previewMatrices[0], {200, 100});
  EXPECT_EQ(tool.pathOutlines[0].front().p.h, corner.h) << "the lone square first";
  EXPECT_EQ(tool.pathOutlines[0].front().p.v, corner.v);

  // Apply: the preview of the last rebuild (the drag's) is committed. Each rebuild draws two
  // values per object (u1 for the turn, u2 for the scale) from the press's seed onwards:
  // the press drew nothing (a knob), the drag one rebuild, the release none.
  const HostRealPoint apply = tool.annotation.applyButton.centrePoint(tool.metrics);
  click(apply);
  const double r = 20 * kDeg;
  const double u1 = peerUniform(), u2 = peerUniform();
  const double w1 = peerUniform(), w2 = peerUniform();
  // The lone square, made last, is frontmost: first in the selection.
  const double fb = 9 * u2 + 1, fa = 9 * w2 + 1;
  const double tb = 2 * r * u1 - r, ta = 2 * r * w1 - r;
  // The group turns about its bounds' centre (40, 20); the lone square about its own.
  expectTurned(a, 10, 10, 40, 20, fa, ta);
  expectTurned(b, 50, 10, 40, 20, fa, ta);
  expectTurned(lone, 200, 100, 210, 110, fb, tb);
  // The group's paths grew their accumulated rotation, the group itself has none.
  for (auto [art, turn] : {std::pair{a, ta}, std::pair{b, ta}, std::pair{lone, tb}}) {
    double stored = 0;
    ASSERT_TRUE(qxartkit::readAccumRotation(art, stored));
    EXPECT_NEAR(stored, qxartkit::reduceAccumRotation(turn), 1e-12);
  }
  double none = 0;
  EXPECT_FALSE(qxartkit::readAccumRotation(group, none));
  EXPECT_EQ(tool.anchor.h, tool.annotation.centre.h) << "the control stays where it was";
}

TEST_F(ScatterletGesture, IdentityValuesDrawOneValueEachAndApplyNothing) {
  HostArtHandle a = newSquare(10, 10, 20);
  HostArtHandle b = newSquare(60, 10, 20);
  target(a);
  target(b);
  tool.toolSelect();
  draws.reseed(enginetest::kRunSeed);
  tool.buildToolPreview();
  peerUniform();
  peerUniform();
  EXPECT_EQ(draws.uniform(), peerUniform()) << "scale 1, offset 0: one draw per object";
  tool.randomizeToolArt();  // identity matrices
  expectTurned(a, 10, 10, 20, 20, 1, 0);
  // Apply by the button with identity values leaves the art as it was.
  click(tool.annotation.applyButton.centrePoint(tool.metrics));
  expectTurned(b, 60, 10, 70, 20, 1, 0);
}

// A tool lent while a modifier is held hides the control and ends the gesture; the
// shortcut panel hears {0, 255}, and {39, 0} when the tool is back.
TEST_F(ScatterletGesture, ALentToolSuspendsTheControlUntilTheToolIsBack) {
  std::vector<std::array<uint8_t, 2>> sent;
  tool.broadcastKeys = [&sent](uint8_t code, uint8_t state) { sent.push_back({code, state}); };
  HostArtHandle a = newSquare(10, 10, 20);
  target(a);
  tool.toolSelect();
  const HostRealPoint k = knob(tool.annotation.scaleSlider);
  tool.toolMouseDown(at(k.h, k.v));
  tool.toolMouseDrag(at(k.h + 5, k.v + 5));
  ASSERT_TRUE(tool.in.dragged);
  tool.anchor = tool.annotation.centre;
  sent.clear();
  tool.effectiveToolChanged(false);
  EXPECT_TRUE(tool.suppressAnnotation);
  EXPECT_FALSE(tool.in.dragged);
  EXPECT_FALSE(tool.in.onHandle);
  EXPECT_EQ(tool.anchor.h, kUnsetAnchor);
  EXPECT_EQ(tool.anchor.v, kUnsetAnchor);
  tool.effectiveToolChanged(true);
  EXPECT_FALSE(tool.suppressAnnotation);
  const std::vector<std::array<uint8_t, 2>> expected = {{0, 255}, {39, 0}};
  EXPECT_EQ(sent, expected);
  // Once another tool is selected for good, changes of the tool in effect are not its own.
  tool.toolDeselect();
  sent.clear();
  tool.effectiveToolChanged(false);
  EXPECT_FALSE(tool.suppressAnnotation);
  EXPECT_TRUE(sent.empty());
}

// The control is drawn only into the view it is placed in, only where the host redraws,
// and not at all when nothing is to be redrawn: its red pixels counted in a picture the
// headless host's drawer paints.
TEST_F(ScatterletGesture, TheControlDrawsOnlyInItsViewAndInsideTheRedrawnRectangles) {
  const void* suite = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Annotator Drawer Suite", 8, &suite), 0);
  const HostAnnotatorDrawerSuite* before = sAIAnnotatorDrawer;
  sAIAnnotatorDrawer = static_cast<const HostAnnotatorDrawerSuite*>(suite);
  qxhost::views::View* view = qxhost::views::frontView();
  ASSERT_NE(view, nullptr);
  target(newSquare(150, 150, 40));
  tool.toolSelect();
  ASSERT_FALSE(tool.selectedArt.empty());
  tool.currentView = qxhost::views::handle(view);
  const auto redPixels = [&](HostDocumentView in, std::vector<HostRealRect> rects) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 400);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    HostAnnotatorDrawer drawer = qxhost::annotation::beginDrawer(*view, cr);
    tool.drawToolAnnotation(drawer, in, rects.data(), int32_t(rects.size()), {});
    qxhost::annotation::endDrawer(drawer);
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    int red = 0, outsideRects = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        const uint32_t c = data[y * stride + x];
        if (((c >> 16) & 0xFF) < 200 || ((c >> 8) & 0xFF) > 60 || (c & 0xFF) > 60) continue;
        ++red;
        const bool inside = std::any_of(rects.begin(), rects.end(), [&](const HostRealRect& r) {
          return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
        outsideRects += !inside;
      }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return std::pair{red, outsideRects};
  };
  const HostRealRect whole{0, 0, 400, 400}, leftHalf{0, 0, 170, 400};
  EXPECT_GT(redPixels(tool.currentView, {whole}).first, 50) << "the control in its view";
  const auto [clipped, outside] = redPixels(tool.currentView, {leftHalf});
  EXPECT_GT(clipped, 10) << "the left half of the control";
  EXPECT_EQ(outside, 0) << "nothing right of the redrawn half";
  EXPECT_EQ(redPixels(reinterpret_cast<HostDocumentView>(uintptr_t(0x5150)), {whole}).first, 0)
      << "another view";
  EXPECT_EQ(redPixels(tool.currentView, {}).first, 0) << "nothing to redraw";
  sAIAnnotatorDrawer = before;
}

// Over empty canvas the idle cursor keeps its variant for seven tracks and takes another
// at the eighth, never the one it had.
TEST_F(ScatterletGesture, TheIdleCursorChangesAfterSevenTracksToAnotherVariant) {
  std::vector<int32_t> cursors;
  tool.setCursor = [&cursors](int32_t id) { cursors.push_back(id); };
  for (int n = 0; n < 24; ++n) tool.toolTrackCursor(at(300 + n, 300));
  ASSERT_EQ(cursors.size(), 24u);
  for (size_t n = 0; n < cursors.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_GE(cursors[n], 16022);
    EXPECT_LE(cursors[n], 16027);
    if (n == 0) continue;
    if (n % 8 == 7) EXPECT_NE(cursors[n], cursors[n - 1]) << "the eighth track";
    else EXPECT_EQ(cursors[n], cursors[n - 1]);
  }
}

TEST_F(ScatterletGesture, SecondClickOnAKnobOpensItsDialog) {
  HostArtHandle a = newSquare(10, 10, 20);
  target(a);
  tool.toolSelect();
  std::vector<std::pair<int32_t, double>> asked;
  tool.in.valueDialog = [&asked](int32_t part, double& value) {
    asked.emplace_back(part, value);
    value = 250;
    return true;
  };
  const HostRealPoint k = knob(tool.annotation.scaleSlider);
  click(k);
  EXPECT_TRUE(asked.empty()) << "one click does nothing";
  click(k);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, kScaleKnob);
  EXPECT_DOUBLE_EQ(asked[0].second, 100) << "the scale in percent";
  EXPECT_DOUBLE_EQ(tool.annotation.scale, 2.5);
}

TEST_F(ScatterletGesture, MarqueeSelectsTouchedUnlockedVisibleArtAsTopLevelObjects) {
  acquire(sAIHitTest);
  acquire(sAIRaster);
  HostArtHandle touched = newSquare(10, 10, 20);
  HostArtHandle locked = newSquare(40, 10, 20);
  HostArtHandle hidden = newSquare(70, 10, 20);
  HostArtHandle hiddenGroup = newArt(hostart::kGroup);
  HostArtHandle insideHidden = newSquare(100, 10, 20, hiddenGroup);
  // A line whose bounds (130..160, 10..60) the marquee enters in their empty corner.
  HostArtHandle line = newPath({{130, 60}, {160, 10}}, false);
  HostArtHandle group = newArt(hostart::kGroup);
  HostArtHandle member = newSquare(180, 10, 20, group);
  HostArtHandle other = newSquare(300, 300, 20, group);
  sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked);
  sAIArt->SetArtUserAttr(hidden, hostart::kHidden, hostart::kHidden);
  sAIArt->SetArtUserAttr(hiddenGroup, hostart::kHidden, hostart::kHidden);
  tool.toolSelect();
  ASSERT_TRUE(tool.selectedArt.empty());
  // From empty canvas below the row to (140, 20): x 25..140, y -20..20.
  tool.toolMouseDown(at(25, -20));
  EXPECT_EQ(tool.marqueeMode, 1);
  tool.toolMouseDrag(at(140, 20));
  tool.toolMouseUp(at(140, 20));
  const auto selected = [](HostArtHandle art) {
    int32_t attrs = 0;
    sAIArt->GetArtUserAttr(art, hostart::kSelected, &attrs);
    return attrs != 0;
  };
  EXPECT_TRUE(selected(touched));
  EXPECT_FALSE(selected(locked));
  EXPECT_FALSE(selected(hidden));
  EXPECT_FALSE(selected(insideHidden));
  EXPECT_FALSE(selected(line)) << "bounds overlap without a touched segment";
  EXPECT_FALSE(selected(member));
  // A second marquee over the group's first member selects the whole group. Other art is
  // chosen by its bounds: an image whose bounds meet the marquee's corner is, one just
  // below it is not.
  const auto image = [](double left, double bottom) {
    HostArtHandle art = nullptr;
    EXPECT_EQ(sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAboveAll, nullptr, &art), 0);
    const HostRasterRecord info{0, {0, 0, 10, 10}, 3 * 10, 1, 24, 0};
    EXPECT_EQ(sAIRaster->SetRasterInfo(art, &info), 0);
    const HostRealMatrix m{1, 0, 0, 1, left, bottom};
    EXPECT_EQ(sAIRaster->SetRasterMatrix(art, &m), 0);
    return art;
  };
  HostArtHandle meeting = image(183, 12), below = image(177, -32);
  HostRealRect b{};
  ASSERT_EQ(sAIArt->GetArtBounds(below, &b), 0);
  ASSERT_LT(b.top, -20) << "below the marquee";
  ASSERT_GT(b.right, 175);
  ASSERT_EQ(sAIArt->GetArtBounds(meeting, &b), 0);
  ASSERT_LT(b.left, 185);
  ASSERT_LT(b.bottom, 15);
  tool.toolMouseDown(at(175, -20));
  tool.toolMouseDrag(at(185, 15));
  tool.toolMouseUp(at(185, 15));
  EXPECT_TRUE(selected(group));
  EXPECT_TRUE(selected(member));
  EXPECT_TRUE(selected(other));
  EXPECT_TRUE(selected(meeting));
  EXPECT_FALSE(selected(below));
}

}  // namespace
}  // namespace scatterly::tools
