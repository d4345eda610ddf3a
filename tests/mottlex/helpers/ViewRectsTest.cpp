// Artwork rectangles and squares in the view, on a view at zoom 2 turned by 0, 30 and 90
// degrees: a square of half size h is 2 h x zoom wide and high around the point's own view
// position whatever the turn (its corners are taken along the view's axes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SharedFixture.h"
#include "mottlex/helpers/ViewRects.h"

namespace mottlex {
namespace {

class MottlexViewRects : public sharedtest::SharedTest {
 protected:
  void SetUp() override {
    SharedTest::SetUp();
    acquire(v14);
    acquire(v15);
    openDocument("view", 400, 300);
    ASSERT_EQ(v15->GetNthDocumentView(0, &view), 0);
    ASSERT_EQ(v15->SetDocumentViewZoom(view, 2), 0);
  }
  const HostDocumentViewSuite* v14 = nullptr;
  const HostDocumentViewSuite15* v15 = nullptr;
  HostDocumentView view = nullptr;
};

TEST_F(MottlexViewRects, SquaresFollowTheViewsTurn) {
  const ViewSuites turning{v14, v15, true};
  const HostRealPoint p{150, -120};
  for (double degrees : {0.0, 30.0, 90.0}) {
    ASSERT_EQ(v15->SetDocumentViewRotation(view, degrees), 0);
    HostViewPoint centre{};
    ASSERT_EQ(v15->ArtworkPointToViewPoint(view, &p, &centre), 0);
    const HostViewRect r = squareAroundPointToViewRect(turning, view, p, 10);
    EXPECT_NEAR(r.right - r.left, 40, 1) << degrees;
    EXPECT_NEAR(r.bottom - r.top, 40, 1) << degrees;
    EXPECT_NEAR((r.left + r.right) / 2.0, centre.h, 1) << degrees;
    EXPECT_NEAR((r.top + r.bottom) / 2.0, centre.v, 1) << degrees;
  }
  // Without rotation support the corners go through version 14, which does not turn.
  ASSERT_EQ(v15->SetDocumentViewRotation(view, 0), 0);
  const ViewSuites plain{v14, v15, false};
  const HostViewRect a = artRectToViewRect(plain, view, {100, -100, 140, -130});
  EXPECT_EQ(a.right - a.left, 80);
  EXPECT_EQ(a.bottom - a.top, 60);
  EXPECT_EQ(artRectToViewRect(turning, view, {100, -100, 140, -130}).left, a.left);
}

// The whole-pixel conversion: on a turned view the box of the corners as the point
// conversion gives them; without rotation support the same corners through version 14.
TEST_F(MottlexViewRects, WholePixelRectanglesAreTheBoxOfTheConvertedCorners) {
  const HostRealRect art{100.4, -100.2, 140.7, -130.9};
  const HostRealPoint corners[] = {
      {art.left, art.top}, {art.right, art.top}, {art.right, art.bottom}, {art.left, art.bottom}};
  ASSERT_EQ(v15->SetDocumentViewRotation(view, 30), 0);
  int32_t l = 1 << 30, t = 1 << 30, r = -(1 << 30), b = -(1 << 30);
  for (const HostRealPoint& c : corners) {
    HostViewPoint p{};
    ASSERT_EQ(v15->ArtworkPointToViewPoint(view, &c, &p), 0);
    l = (std::min)(l, p.h);
    t = (std::min)(t, p.v);
    r = (std::max)(r, p.h);
    b = (std::max)(b, p.v);
  }
  const HostViewRect turned = artRectToViewRectOf({v14, v15, true}, view, art);
  EXPECT_EQ(turned.left, l);
  EXPECT_EQ(turned.top, t);
  EXPECT_EQ(turned.right, r);
  EXPECT_EQ(turned.bottom, b);

  HostViewPoint tl{}, br{};
  ASSERT_EQ(v14->ArtworkPointToViewPoint(view, &corners[0], &tl), 0);
  ASSERT_EQ(v14->ArtworkPointToViewPoint(view, &corners[2], &br), 0);
  const HostViewRect plain = artRectToViewRectOf({v14, v15, false}, view, art);
  EXPECT_EQ(plain.left, tl.h);
  EXPECT_EQ(plain.top, tl.v);
  EXPECT_EQ(plain.right, br.h);
  EXPECT_EQ(plain.bottom, br.v);
}

}  // namespace
}  // namespace mottlex
