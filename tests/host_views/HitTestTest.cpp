// Hit tests on anchors, segments, closing segments and fills, front to back.
#include <gtest/gtest.h>

#include "qxhost/Document.h"
#include "qxhost/HitTest.h"

namespace qxtest {
namespace {

using namespace qxhost::doc;
using qxhost::hit::Type;

class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Model::current().clear();
    doc = Model::current().newDocument("hits", {0, 200, 200, 0});
    // Behind: a filled square 0..100; in front: an open unfilled line from (150,0) to (150,100).
    square = path({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, true);
    line = path({{150, 0}, {150, 50}, {150, 100}}, false, false);
  }
  void TearDown() override { Model::current().clear(); }
  ArtRef path(std::vector<Point> pts, bool closed, bool filled) {
    Model& m = Model::current();
    ArtRef a;
    EXPECT_EQ(m.newArtIn(doc, ArtType::Path, PaintOrder::AboveAll, {}, a), 0);
    std::vector<Segment> s(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) s[i].p = s[i].in = s[i].out = pts[i];
    EXPECT_EQ(m.setSegmentCount(a, static_cast<int>(s.size())), 0);
    EXPECT_EQ(m.setSegments(a, 0, static_cast<int>(s.size()), s.data()), 0);
    EXPECT_EQ(m.setClosed(a, closed), 0);
    Style st;
    if (!filled) st.fill.kind = Paint::Kind::None;
    EXPECT_EQ(m.setStyle(a, st), 0);
    return a;
  }
  DocRef doc;
  ArtRef square, line;
};

TEST_F(HitTest, PartsOfTheFrontmostArt) {
  const struct {
    Point at;
    Type type;
    bool onSquare;
    int32_t segment;
    double t;
    Point point;
  } cases[] = {
      // Straight pieces with their handles on the anchors: the point at t is a fraction
      // 3t² − 2t³ of the way (0.25 of the way at t = 0.3263518, 0.6 at t = 0.5670689).
      {{101, 99}, Type::Anchor, true, 2, 0, {100, 100}},
      {{50, 1}, Type::Segment, true, 1, 0.5, {50, 0}},  // anchor 0 to 1
      {{99, 25}, Type::Segment, true, 2, 0.3263518, {100, 25}},  // anchor 1 to 2
      {{-2, 40}, Type::Segment, true, 0, 0.5670689, {0, 40}},  // the closing segment
      {{151, 75}, Type::Segment, false, 2, 0.5, {150, 75}},  // open path: anchor 1 to 2
      {{40, 60}, Type::Fill, true, 0, 0, {40, 60}},
  };
  for (const auto& c : cases) {
    auto h = qxhost::hit::hitTest(Model::current(), doc, c.at, 3);
    EXPECT_EQ(h.type, c.type) << c.at.x << "," << c.at.y;
    EXPECT_EQ(h.art, c.onSquare ? square : line) << c.at.x;
    EXPECT_EQ(h.segment, c.segment) << c.at.x;
    EXPECT_NEAR(h.t, c.t, 1e-7) << c.at.x;
    EXPECT_NEAR(h.point.x, c.point.x, 1e-6) << c.at.x;
    EXPECT_NEAR(h.point.y, c.point.y, 1e-6) << c.at.x;
  }
  // Outside the tolerance, an unfilled inside, a request without anchors.
  EXPECT_EQ(qxhost::hit::hitTest(Model::current(), doc, {120, 50}, 3).type, Type::None);
  auto h = qxhost::hit::hitTest(Model::current(), doc, {101, 99}, 3, {false, true, true});
  EXPECT_EQ(h.type, Type::Segment);
  h = qxhost::hit::hitTest(Model::current(), doc, {40, 60}, 3, {true, true, false});
  EXPECT_EQ(h.type, Type::None);
}

TEST_F(HitTest, ArtInFrontWinsAndHiddenArtIsSkipped) {
  ArtRef cover = path({{40, 40}, {60, 40}, {60, 60}, {40, 60}}, true, true);
  auto h = qxhost::hit::hitTest(Model::current(), doc, {50, 50}, 1);
  EXPECT_EQ(h.art, cover);
  ASSERT_EQ(Model::current().setUserAttrs(cover, attr::kHidden, attr::kHidden), 0);
  h = qxhost::hit::hitTest(Model::current(), doc, {50, 50}, 1);
  EXPECT_EQ(h.art, square);
}

}  // namespace
}  // namespace qxtest
