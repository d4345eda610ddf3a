// Shift Art's reference search in the headless host: the anchor grid kept between tracks
// answers what a plain look at every selected anchor answers (worked out here from the
// paths as they were made), follows edits and selection changes, and meshes offer their
// boundary points only.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "ToolbaseHost.h"
#include "host/MeshSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "tracewise/snapacts/ReferenceSetter.h"

namespace {

using namespace tracewise::snapacts;

class ReferenceSearchHost : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    qxartkit::sAIMesh = acquire<HostMeshSuite>();
    qxartkit::sAIMeshSegment = acquire<HostMeshSegmentSuite>();
  }
  void TearDown() override {
    qxartkit::sAIMesh = nullptr;
    qxartkit::sAIMeshSegment = nullptr;
    ToolbaseHostTest::TearDown();
  }
  void select(HostArtHandle a, bool on = true) {
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kSelected, on ? hostart::kSelected : 0), 0);
  }

  struct Made {
    HostArtHandle art;
    std::vector<HostRealPoint> anchors;
    bool selected;
  };
  // The nearest selected anchor strictly within t, the first of equals, from what was made:
  // the selection lists the topmost path first, so the last made comes first.
  static ShiftArtReference nearest(const std::vector<Made>& made, const HostRealPoint& c,
                                   double t) {
    ShiftArtReference best;
    double bestDistance = t;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      const Made& m = *it;
      if (!m.selected) continue;
      for (size_t k = 0; k < m.anchors.size(); ++k) {
        const double d = std::hypot(m.anchors[k].h - c.h, m.anchors[k].v - c.v);
        if (d < bestDistance) {
          bestDistance = d;
          best = {m.art, m.anchors[k], static_cast<int16_t>(k)};
        }
      }
    }
    return best;
  }
};

TEST_F(ReferenceSearchHost, TheGridFindsWhatEveryAnchorWouldGive) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> coord(0, 1000);
  std::uniform_int_distribution<int> count(1, 6);
  std::vector<Made> made;
  for (int i = 0; i < 300; ++i) {
    Made m{nullptr, {}, i % 3 != 0};
    const int n = count(rng);
    for (int k = 0; k < n; ++k) {
      // A quarter of the paths on a 50-unit lattice: shared points and equal distances.
      if (i % 4 == 0)
        m.anchors.push_back({std::round(coord(rng) / 50) * 50, std::round(coord(rng) / 50) * 50});
      else m.anchors.push_back({coord(rng), coord(rng)});
    }
    m.art = newPath(m.anchors, false);
    if (m.selected) select(m.art);
    made.push_back(m);
  }
  SelectedAnchorIndex index;
  std::uniform_real_distribution<double> around(-100, 1100);
  const double tolerances[] = {0.5, 30, 12, 40, 5000};
  int found = 0;
  for (int q = 0; q < 400; ++q) {
    // Half the cursors sit halfway between two lattice points, equally near both.
    HostRealPoint c{around(rng), around(rng)};
    if (q % 4 == 0) c = {std::round(c.h / 50) * 50 + 25, std::round(c.v / 50) * 50};
    if (q % 4 == 2) c = {std::round(c.h / 50) * 50, std::round(c.v / 50) * 50 - 25};
    const double t = tolerances[q % 5];
    const ShiftArtReference want = nearest(made, c, t);
    ReferenceSearch walk(c, t), grid(c, t);
    const bool walked = findSelectedPathAnchor(walk);
    ASSERT_EQ(findSelectedPathAnchor(grid, index), walked) << q;
    ASSERT_EQ(walked, want.art != nullptr) << q;
    EXPECT_EQ(grid.best().art, want.art) << q;
    EXPECT_EQ(grid.best().segment, want.segment) << q;
    EXPECT_EQ(grid.best().point.h, want.point.h) << q;
    EXPECT_EQ(walk.best().art, want.art) << q;
    found += walked;
  }
  EXPECT_GT(found, 100) << "most cursors near something";
  EXPECT_EQ(index.builds(), 1u) << "built once while nothing changed";
  // Non-finite cursors and a zero tolerance find nothing.
  ReferenceSearch nan({std::nan(""), 0}, 12), zero(made[1].anchors[0], 0);
  EXPECT_FALSE(findSelectedPathAnchor(nan, index));
  EXPECT_FALSE(findSelectedPathAnchor(zero, index));
}

TEST_F(ReferenceSearchHost, TheGridFollowsEditsAndTheSelection) {
  HostArtHandle a = newPath({{10, 10}, {60, 10}}, false);
  HostArtHandle b = newPath({{10, 12}, {60, 80}}, false);
  select(a);
  select(b);
  SelectedAnchorIndex index;
  auto at = [&](HostRealPoint c) {
    ReferenceSearch s(c, 5);
    findSelectedPathAnchor(s, index);
    return s.best();
  };
  EXPECT_EQ(at({10, 10.9}).art, a);
  EXPECT_EQ(at({10, 11.1}).art, b);
  EXPECT_EQ(at({200, 200}).art, nullptr);
  // a moves by 190: found at its new place, gone from its old one.
  std::vector<HostPathSegment> s(2);
  ASSERT_EQ(sAIPath->GetPathSegments(a, 0, 2, s.data()), 0);
  for (HostPathSegment& g : s) g.p = g.in = g.out = {g.p.h + 190, g.p.v + 190};
  ASSERT_EQ(sAIPath->SetPathSegments(a, 0, 2, s.data()), 0);
  EXPECT_EQ(at({200, 200}).art, a);
  EXPECT_EQ(at({200, 200}).segment, 0);
  EXPECT_EQ(at({10, 10.9}).art, b) << "only b is left there";
  // b deselected: its anchors are no references any more.
  select(b, false);
  EXPECT_EQ(at({10, 11.1}).art, nullptr);
  const size_t builds = index.builds();
  EXPECT_EQ(builds, 3u) << "once at the start, once a change";
  EXPECT_EQ(at({250, 200}).art, a);
  EXPECT_EQ(index.builds(), builds);
  // Without the layer suite no change can be seen: the grid is built for every search, so a
  // moved path is still found where it is.
  const void* layers = tracewise::gHeldSuites[tracewise::kLayerSlot];
  tracewise::gHeldSuites[tracewise::kLayerSlot] = nullptr;
  for (HostPathSegment& g : s) g.p = g.in = g.out = {g.p.h - 100, g.p.v};
  ASSERT_EQ(sAIPath->SetPathSegments(a, 0, 2, s.data()), 0);
  EXPECT_EQ(at({100, 200}).art, a);
  EXPECT_EQ(at({200, 200}).art, nullptr);
  EXPECT_EQ(index.builds(), builds + 2);
  tracewise::gHeldSuites[tracewise::kLayerSlot] = layers;
}

TEST_F(ReferenceSearchHost, MeshesOfferTheirBoundaryPointsOnly) {
  // A 2 x 2 mesh over (0, 0)-(40, 30): vertices at x 0, 20, 40 and y 0, 15, 30; the edges
  // are straight with inner points at thirds.
  HostArtHandle mesh = newArt(11);
  const HostRealRect r{0, 30, 40, 0};
  HostColor grey{};
  grey.kind = colorkind::kGray;
  ASSERT_EQ(qxartkit::sAIMesh->InitCartesian(mesh, 2, 2, &r, &grey), 0);
  ReferenceSearch none({20.5, 29}, 3);
  EXPECT_FALSE(findMeshPoint(none)) << "not selected";
  select(mesh);
  ReferenceSearch top({20.5, 29}, 3);
  ASSERT_TRUE(findMeshPoint(top));
  EXPECT_EQ(top.best().art, mesh);
  EXPECT_EQ(top.best().point.h, 20);
  EXPECT_EQ(top.best().point.v, 30);
  ReferenceSearch third({40, 10}, 1);
  ASSERT_TRUE(findMeshPoint(third));
  EXPECT_NEAR(third.best().point.v, 10, 1e-9) << "an edge's inner point at a third";
  ReferenceSearch inner({20.5, 15.5}, 3);
  EXPECT_FALSE(findMeshPoint(inner)) << "the inner vertex lies on no boundary edge";
}

}  // namespace
