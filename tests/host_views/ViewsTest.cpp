// Document views through both versions of the view suite, as a module calls them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/ArtSuites.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Views.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;

// The view suite a module uses for a host version: 15 above 25.2, 14 otherwise.
struct HostVersion {
  int32_t major, minor;
  int32_t viewVersion;
};

// Each test runs once per HostVersion of the instantiation at the end. Both suite versions are
// called through the same base type, rotation calls included, so a test must ask rotates() before
// it expects a turn to succeed.
class Views : public ::testing::TestWithParam<HostVersion> {
 protected:
  // The model and the view state live outside the fixture and outlast a test, so both are emptied
  // before the new document is made. The app version is set along with the suite version asked
  // for, so that the pair matches a real combination. The expected pixels in the tests below rest
  // on a view of 800 by 600, with its middle at (400, 300).
  void SetUp() override {
    Model::current().clear();
    qxhost::views::reset();
    qxhost::ui::setAppVersion(GetParam().major, GetParam().minor);
    Model::current().newDocument("views", {0, 600, 800, 0});
    const void* p = nullptr;
    ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Document View Suite", GetParam().viewVersion, &p),
              0);
    views = static_cast<const HostDocumentViewSuiteBase*>(p);
  }
  void TearDown() override { Model::current().clear(); }
  bool rotates() const { return GetParam().viewVersion == 15; }

  qxhost::Host host;
  const HostDocumentViewSuiteBase* views = nullptr;
};

TEST_P(Views, ArtworkAndViewPointsRoundTripAtZoomsScrollsAndRotations) {
  HostDocumentView view = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &view), 0);
  ASSERT_NE(view, nullptr);
  const double zooms[] = {0.25, 1, 3, 64};
  const HostRealPoint scrolls[] = {{0, 0}, {-120, 35}, {1000, -400}};
  const double rotations[] = {0, 30, -90};
  const HostRealPoint points[] = {{400, 300}, {410, 290}, {397, 312.5}};
  for (double zoom : zooms)
    for (HostRealPoint scroll : scrolls)
      for (double rotation : rotations) {
        ASSERT_EQ(views->SetDocumentViewZoom(view, zoom), 0);
        HostRealPoint center{400 + scroll.h, 300 + scroll.v};
        ASSERT_EQ(views->SetDocumentViewCenter(view, &center), 0);
        // Under version 14 the three passes over the rotations repeat the unrotated mapping.
        if (rotates()) ASSERT_EQ(views->SetDocumentViewRotation(view, rotation), 0);
        for (HostRealPoint a : points) {
          HostViewPoint v{};
          ASSERT_EQ(views->ArtworkPointToViewPoint(view, &a, &v), 0);
          HostRealPoint back{};
          ASSERT_EQ(views->ViewPointToArtworkPoint(view, &v, &back), 0);
          // Whole pixels: the way back lands within half a pixel (diagonal) of the point.
          const double d = std::hypot(back.h - a.h, back.v - a.v) * zoom;
          // The distance was multiplied by the zoom, so it is in pixels, and half a pixel off on
          // both axes gives sqrt(0.5), about 0.7071. Points at the limits are left out because a
          // clamped coordinate cannot lead back: at zoom 64 with the centre at h 1400, h 400 would
          // map to (400 - 1400) * 64 + 400 = -63600.
          if (std::abs(v.h) < 32767 && std::abs(v.v) < 32767)
            EXPECT_LE(d, 0.7072) << zoom << " " << scroll.h << " " << rotation;
          // The null view is the front view.
          HostViewPoint front{};
          ASSERT_EQ(views->FixedArtworkPointToViewPoint(nullptr, &a, &front), 0);
          EXPECT_EQ(front.h, v.h);
          EXPECT_EQ(front.v, v.v);
        }
      }
}

TEST_P(Views, ViewYGrowsDownwardsAndTheCentreIsTheMiddleOfTheView) {
  HostRealPoint center{100, 100};
  ASSERT_EQ(views->SetDocumentViewCenter(nullptr, &center), 0);
  ASSERT_EQ(views->SetDocumentViewZoom(nullptr, 2), 0);
  HostViewPoint v{};
  HostRealPoint a{110, 120};
  ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &a, &v), 0);
  // The point lies 10 right of and 20 above the centre; zoom 2 makes that 20 pixels right and 40
  // up, and up means a smaller v.
  EXPECT_EQ(v.h, 400 + 20);
  EXPECT_EQ(v.v, 300 - 40);
  HostRealRect bounds{};
  // At zoom 2 the 800 by 600 pixels show 400 by 300 artwork units, half of them on each side of
  // the centre. The bounds are artwork coordinates, so top is greater than bottom.
  ASSERT_EQ(views->GetDocumentViewBounds(nullptr, &bounds), 0);
  EXPECT_EQ(bounds.left, 100 - 200);
  EXPECT_EQ(bounds.right, 100 + 200);
  EXPECT_EQ(bounds.top, 100 + 150);
  EXPECT_EQ(bounds.bottom, 100 - 150);
  // The delta moves the centre in artwork units with y upwards, whatever the zoom: (100, 100) plus
  // (10, -5) gives (110, 95), although the zoom is 2.
  HostRealPoint delta{10, -5};
  ASSERT_EQ(views->DocumentViewScrollDelta(nullptr, &delta), 0);
  HostRealPoint c{};
  ASSERT_EQ(views->GetDocumentViewCenter(nullptr, &c), 0);
  EXPECT_EQ(c.h, 110);
  EXPECT_EQ(c.v, 95);
}

// View coordinates stop at the limits of a signed 16-bit integer instead of wrapping round, and
// each axis is clamped by itself: in the third case h saturates while v stays exact.
TEST_P(Views, PointsOutsideTheViewRangeSaturate) {
  ASSERT_EQ(views->SetDocumentViewZoom(nullptr, 64), 0);
  const struct {
    HostRealPoint a;
    int32_t h, v;
  } cases[] = {
      {{1e6, -1e6}, 32767, 32767},
      {{-1e6, 1e6}, -32768, -32768},
      {{1e6, 300}, 32767, 300},
  };
  // With the centre at v 300, an artwork v of 300 falls on the middle row, (300 - 300) * 64 + 300
  // = 300, which gives the third case its unclamped value.
  HostRealPoint center{0, 300};
  ASSERT_EQ(views->SetDocumentViewCenter(nullptr, &center), 0);
  for (const auto& c : cases) {
    HostViewPoint v{};
    ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &c.a, &v), 0);
    EXPECT_EQ(v.h, c.h) << c.a.h;
    EXPECT_EQ(v.v, c.v) << c.a.h;
  }
}

TEST_P(Views, OnlyTheNewerSuiteTurnsWithTheView) {
  HostRealPoint center{0, 0};
  ASSERT_EQ(views->SetDocumentViewCenter(nullptr, &center), 0);
  double angle = 0;
  // The older version has the call but refuses it, so there is no angle left to check.
  if (!rotates()) {
    EXPECT_EQ(views->SetDocumentViewRotation(nullptr, 90), hosterr::kUnimplemented);
    return;
  }
  // Angles are kept within one turn: 450 - 360 = 90.
  ASSERT_EQ(views->SetDocumentViewRotation(nullptr, 450), 0);
  ASSERT_EQ(views->GetDocumentViewRotation(nullptr, &angle), 0);
  EXPECT_EQ(angle, 90);
  // A quarter turn counter-clockwise: artwork +x points up on the screen.
  HostRealPoint a{10, 0};
  HostViewPoint v{};
  ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &a, &v), 0);
  // Unrotated, the point would be at (410, 300), 10 pixels right of the middle; turned, it is 10
  // pixels above it.
  EXPECT_EQ(v.h, 400);
  EXPECT_EQ(v.v, 290);
}

TEST_P(Views, DisplaySwitchesAndInvalidRectangles) {
  HostBool on = 0;
  ASSERT_EQ(views->GetShowEdges(nullptr, &on), 0);
  EXPECT_EQ(on, 1);
  ASSERT_EQ(views->SetShowEdges(nullptr, 0), 0);
  ASSERT_EQ(views->GetShowEdges(nullptr, &on), 0);
  EXPECT_EQ(on, 0);
  ASSERT_EQ(views->SetGridOptions(nullptr, 1, 0), 0);
  // Both start as the opposite of what is expected, so a call that succeeds without writing them
  // fails the test.
  HostBool show = 0, snap = 1;
  ASSERT_EQ(views->GetGridOptions(nullptr, &show, &snap), 0);
  EXPECT_EQ(show, 1);
  EXPECT_EQ(snap, 0);
  const HostRealRect a{10, 10, 20, 20}, b{50, 5, 60, 15};
  ASSERT_EQ(views->SetDocumentViewInvalidRect(nullptr, &a), 0);
  ASSERT_EQ(views->SetDocumentViewInvalidRect(nullptr, &b), 0);
  HostRealRect u{};
  ASSERT_EQ(views->GetDocumentViewInvalidRect(nullptr, &u), 0);
  // The result is the box around both rectangles. Here top is the smaller value, so the union
  // takes the least left and top and the greatest right and bottom: top is min(10, 5) = 5 and
  // bottom is max(20, 15) = 20.
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.top, 5);
  EXPECT_EQ(u.right, 60);
  EXPECT_EQ(u.bottom, 20);
  // The view keeps the two rectangles apart; only the getter joins them.
  EXPECT_EQ(qxhost::views::frontView()->invalid.size(), 2u);
  EXPECT_EQ(views->IsGPURenderingOn(nullptr), 0);
  qxhost::views::setRepaintsAtOnce(true);
  EXPECT_EQ(views->IsGPURenderingOn(nullptr), 1);
  // The setter names no view, so the test puts the flag back itself.
  qxhost::views::setRepaintsAtOnce(false);
}

TEST_P(Views, StyleBitsChangeOnlyUnderTheMask) {
  int16_t style = -1;
  ASSERT_EQ(views->GetDocumentViewStyle(nullptr, &style), 0);
  EXPECT_EQ(style, 0);
  // The arguments are the style, then the mask, and the result is (old & ~mask) | (style & mask).
  // Here bit 0x001 is dropped because the mask lacks it; the next call adds it and keeps 0x100,
  // and the last clears 0x100 and keeps 0x001.
  ASSERT_EQ(views->SetDocumentViewStyle(nullptr, 0x101, 0x100), 0);
  ASSERT_EQ(views->GetDocumentViewStyle(nullptr, &style), 0);
  EXPECT_EQ(style, 0x100);
  ASSERT_EQ(views->SetDocumentViewStyle(nullptr, 0x001, 0x001), 0);
  ASSERT_EQ(views->GetDocumentViewStyle(nullptr, &style), 0);
  EXPECT_EQ(style, 0x101);
  ASSERT_EQ(views->SetDocumentViewStyle(nullptr, 0, 0x100), 0);
  ASSERT_EQ(views->GetDocumentViewStyle(nullptr, &style), 0);
  EXPECT_EQ(style, 0x001);
  // The address of a local variable stands for a handle the suite never gave out.
  int bogus = 0;
  EXPECT_EQ(views->SetDocumentViewStyle(reinterpret_cast<HostDocumentView>(&bogus), 0x100, 0x100),
            hosterr::kBadParameter);
}

TEST_P(Views, EachDocumentHasAViewAndTheFrontOneComesFirst) {
  DocRef second = Model::current().newDocument("second", {0, 100, 100, 0});
  // Making the second document current brings its view to index 0.
  ASSERT_EQ(Model::current().setCurrentDocument(second), 0);
  int32_t n = 0;
  ASSERT_EQ(views->CountDocumentViews(&n), 0);
  EXPECT_EQ(n, 2);
  HostDocumentView front = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &front), 0);
  HostDocumentHandle d = nullptr;
  ASSERT_EQ(views->GetDocumentViewDocument(front, &d), 0);
  // A document handle carries the same bits as the model's DocRef.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(d), second.bits());
  ASSERT_EQ(Model::current().closeDocument(second), 0);
  double zoom = 0;
  EXPECT_NE(views->GetDocumentViewZoom(front, &zoom), 0);  // the view went with its document
  // One document is left, so index 0 is the last valid one.
  EXPECT_NE(views->GetNthDocumentView(1, &front), 0);
}

// Rectangles map as the box around their four corners, checked against the closed form of
// the unrotated mapping (view x = (x - cx) zoom + width / 2, view y = (cy - y) zoom +
// height / 2) and, rotated, against the corners converted one by one.
TEST_P(Views, RectanglesMapByTheirCornersBothWays) {
  const HostRealPoint center{100, 100};
  ASSERT_EQ(views->SetDocumentViewCenter(nullptr, &center), 0);
  ASSERT_EQ(views->SetDocumentViewZoom(nullptr, 2), 0);
  // Artwork rectangles have top above bottom in value; in the view the order turns round. This
  // square of 50 units becomes one of 100 pixels, from (380, 240) to (480, 340).
  const HostRealRect art{90, 130, 140, 80};
  HostRealRect v{};
  ASSERT_EQ(views->ArtworkRectToViewRect(nullptr, &art, &v), 0);
  EXPECT_EQ(v.left, (90 - 100) * 2 + 400);
  EXPECT_EQ(v.top, (100 - 130) * 2 + 300);
  EXPECT_EQ(v.right, (140 - 100) * 2 + 400);
  EXPECT_EQ(v.bottom, (100 - 80) * 2 + 300);
  HostRealRect back{};
  ASSERT_EQ(views->ViewRectToArtworkRect(nullptr, &v, &back), 0);
  EXPECT_EQ(back.left, art.left);
  EXPECT_EQ(back.top, art.top);
  EXPECT_EQ(back.right, art.right);
  EXPECT_EQ(back.bottom, art.bottom);
  EXPECT_NE(views->ArtworkRectToViewRect(nullptr, nullptr, &v), 0);

  if (!rotates()) return;
  ASSERT_EQ(views->SetDocumentViewRotation(nullptr, 30), 0);
  ASSERT_EQ(views->ArtworkRectToViewRect(nullptr, &art, &v), 0);
  // The extremes start beyond every corner's pixel, so the first corner replaces all four.
  double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
  for (HostRealPoint c : {HostRealPoint{90, 130}, HostRealPoint{140, 130}, HostRealPoint{140, 80},
                          HostRealPoint{90, 80}}) {
    HostViewPoint p{};
    ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &c, &p), 0);
    l = std::fmin(l, p.h);
    t = std::fmin(t, p.v);
    r = std::fmax(r, p.h);
    b = std::fmax(b, p.v);
  }
  // The points come as whole pixels: within half a pixel.
  EXPECT_NEAR(v.left, l, 0.5);
  EXPECT_NEAR(v.top, t, 0.5);
  EXPECT_NEAR(v.right, r, 0.5);
  EXPECT_NEAR(v.bottom, b, 0.5);
  // Rotated, the way back is the box around the rotated box: it holds the rectangle.
  ASSERT_EQ(views->ViewRectToArtworkRect(nullptr, &v, &back), 0);
  // The box grows on each trip: the 100-pixel square turned by 30 degrees needs a box of about
  // 136.6 pixels, or 68.3 units, and turning that back needs about 93.3 units for the original 50.
  // The tolerance only absorbs floating-point error.
  EXPECT_LE(back.left, art.left + 1e-9);
  EXPECT_GE(back.top, art.top - 1e-9);
  EXPECT_GE(back.right, art.right - 1e-9);
  EXPECT_LE(back.bottom, art.bottom + 1e-9);
}

// The whole-pixel rectangle is the box of the four corners as the point conversion gives
// them, at every turn of the view; bad arguments are refused.
TEST_P(Views, WholePixelRectanglesAreTheBoxOfTheConvertedCorners) {
  ASSERT_EQ(views->SetDocumentViewZoom(nullptr, 1.5), 0);
  // Fractional edges make rounding part of the check. Both sides are whole pixels, so they are
  // compared exactly.
  const HostRealRect art{90.3, 130.6, 140.2, 80.7};
  for (double degrees : {0.0, 30.0, 135.0}) {
    // Version 14 checks the unrotated pass only.
    if (degrees != 0 && !rotates()) break;
    if (rotates()) ASSERT_EQ(views->SetDocumentViewRotation(nullptr, degrees), 0);
    HostViewRect v{};
    ASSERT_EQ(views->FixedArtworkRectToViewRect(nullptr, &art, &v), 0);
    int32_t l = 1 << 30, t = 1 << 30, r = -(1 << 30), b = -(1 << 30);
    for (HostRealPoint c :
         {HostRealPoint{art.left, art.top}, HostRealPoint{art.right, art.top},
          HostRealPoint{art.right, art.bottom}, HostRealPoint{art.left, art.bottom}}) {
      HostViewPoint p{};
      ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &c, &p), 0);
      // The parentheses keep a min or max macro, such as the ones windows.h defines, from
      // expanding here.
      l = (std::min)(l, p.h);
      t = (std::min)(t, p.v);
      r = (std::max)(r, p.h);
      b = (std::max)(b, p.v);
    }
    EXPECT_EQ(v.left, l) << degrees;
    EXPECT_EQ(v.top, t) << degrees;
    EXPECT_EQ(v.right, r) << degrees;
    EXPECT_EQ(v.bottom, b) << degrees;
  }
  HostViewRect v{};
  EXPECT_NE(views->FixedArtworkRectToViewRect(nullptr, nullptr, &v), 0);
  EXPECT_NE(views->FixedArtworkRectToViewRect(nullptr, &art, nullptr), 0);
}

TEST_P(Views, TheDisplayScaleAndTheDrawingModeAreTheHostsSetByScenarios) {
  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  double scale = 0;
  int32_t mode = -1;
  ASSERT_EQ(views->GetDisplayScale(nullptr, &scale), 0);
  EXPECT_EQ(scale, 1);
  ASSERT_EQ(views->GetDrawingMode(&mode), 0);
  EXPECT_EQ(mode, kHostDrawNormal);
  ASSERT_TRUE(sc.run(host, "ui-scale 2\ndrawing-mode behind\n"));
  ASSERT_EQ(views->GetDisplayScale(nullptr, &scale), 0);
  EXPECT_EQ(scale, 2);
  ASSERT_EQ(views->GetDrawingMode(&mode), 0);
  EXPECT_EQ(mode, kHostDrawBehind);
  ASSERT_TRUE(sc.run(host, "drawing-mode inside\n"));
  ASSERT_EQ(views->GetDrawingMode(&mode), 0);
  EXPECT_EQ(mode, kHostDrawInside);
  // Now the other way: a mode set through the suite is seen by the host.
  ASSERT_EQ(views->SetDrawingMode(kHostDrawNormal), 0);
  EXPECT_EQ(qxhost::views::drawingMode(), kHostDrawNormal);
  EXPECT_NE(views->SetDrawingMode(3), 0);
  EXPECT_FALSE(sc.run(host, "drawing-mode sideways\n"));
  EXPECT_FALSE(sc.run(host, "ui-scale 0\n"));
  // The scale belongs to the ui state, which SetUp does not set, so it is put back here.
  qxhost::ui::setUIScaleFactor(1);
}

// 25.2 is the last version with the older suite and 25.3 the first with the newer. 26.0 has a
// smaller minor than both, so it shows that the major number counts first.
INSTANTIATE_TEST_SUITE_P(HostVersions, Views,
                         ::testing::Values(HostVersion{25, 2, 14}, HostVersion{25, 3, 15},
                                           HostVersion{26, 0, 15}),
                         [](const auto& info) {
                           // An underscore joins the numbers because a test name may not hold a
                           // dot: v25_2.
                           return "v" + std::to_string(info.param.major) + "_" +
                                  std::to_string(info.param.minor);
                         });

// Without the artboard ruler the soft origin is the hard one; with it, the origin is the
// document's top left corner, (100, 500), so (150, 450) becomes (50, -50). The fourth quadrant
// then negates v, as it grows downwards.
TEST(HardSoft, SoftPointsFollowTheRulerOriginAndQuadrant) {
  qxhost::Host host;
  Model::current().clear();
  qxhost::views::reset();
  Model::current().newDocument("ruler", {100, 500, 700, 0});
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("AI Hard Soft Suite", 6, &p), 0);
  auto* hs = static_cast<const HostHardSoftSuite*>(p);
  const HostRealPoint hard{150, 450};
  const struct {
    bool artboardRuler, fourth;
    HostRealPoint soft;
  } cases[] = {
      {false, true, {150, -450}},
      {false, false, {150, 450}},
      {true, true, {50, 50}},
      {true, false, {50, -50}},
  };
  for (const auto& c : cases) {
    qxhost::views::frontView()->usingArtboardRuler = c.artboardRuler;
    qxhost::views::setRulerIn4thQuadrant(c.fourth);
    HostRealPoint s{}, h{};
    ASSERT_EQ(hs->SoftenPoint(&hard, &s), 0);
    EXPECT_EQ(s.h, c.soft.h);
    EXPECT_EQ(s.v, c.soft.v);
    ASSERT_EQ(hs->HardenPoint(&s, &h), 0);
    EXPECT_EQ(h.h, hard.h);
    EXPECT_EQ(h.v, hard.v);
    // A translation by (10, 10) in hard coordinates, softened.
    HostRealMatrix m{1, 0, 0, 1, 10, 10}, soft{}, back{};
    ASSERT_EQ(hs->SoftenMatrix(&m, &soft), 0);
    // The origin cancels out of a pure translation, so tx stays 10 in all four cases and only the
    // direction of v changes ty.
    EXPECT_EQ(soft.tx, 10);
    EXPECT_EQ(soft.ty, c.fourth ? -10 : 10);
    ASSERT_EQ(hs->HardenMatrix(&soft, &back), 0);
    EXPECT_EQ(back.ty, 10);
  }
  qxhost::views::setRulerIn4thQuadrant(true);
  Model::current().clear();
}

}  // namespace
}  // namespace qxtest
