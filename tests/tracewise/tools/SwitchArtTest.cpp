// The Vav Arudivad operation in-process on the headless host's suites: three squares
// cycled down and up land on each other's centres; a seeded shuffle is the permutation the
// swaps of the seed's draws give (worked out here); fit mode with kept aspect ratio puts
// each object's top-left corner on the one it replaces at its target's width; the stacking
// swap moves objects between groups and leaves no placeholder; zero-sized bounds in fit
// mode change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ToolbaseHost.h"
#include "tracewise/tools/SwitchArt.h"

namespace {

using namespace tracewise;

class SwitchArt : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    gHeldSuites[26] = acquire<HostTransformArtSuite>();
    sAIUndo = acquire<HostUndoSuite>();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  void TearDown() override {
    gHeldSuites[26] = nullptr;
    ToolbaseHostTest::TearDown();
  }
  HostArtHandle square(double x, double y, double w, double h, HostArtHandle inside = nullptr) {
    HostArtHandle a = newPath({{x, y + h}, {x + w, y + h}, {x + w, y}, {x, y}}, true, inside);
    sAIArt->SetArtUserAttr(a, hostart::kTargeted | hostart::kSelected,
                           hostart::kTargeted | hostart::kSelected);
    return a;
  }
  // {left, top, right, bottom} of the anchors.
  static HostRealRect box(HostArtHandle a) {
    int16_t n = 0;
    sAIPath->GetPathSegmentCount(a, &n);
    std::vector<HostPathSegment> s(static_cast<size_t>(n));
    sAIPath->GetPathSegments(a, 0, n, s.data());
    HostRealRect r{s[0].p.h, s[0].p.v, s[0].p.h, s[0].p.v};
    for (const HostPathSegment& x : s)
      r = {std::min(r.left, x.p.h), std::max(r.top, x.p.v), std::max(r.right, x.p.h),
           std::min(r.bottom, x.p.v)};
    return r;
  }
  // The targeted art in the host's art-set order.
  static std::vector<HostArtHandle> setOrder() {
    HostArtSet set = nullptr;
    size_t n = 0;
    const HostMatchingArtSpec spec{hostart::kAny, hostart::kTargeted, hostart::kTargeted};
    sAIArtSet->NewArtSet(&set);
    sAIArtSet->MatchingArtSet(&spec, 1, set);
    sAIArtSet->CountArtSet(set, &n);
    std::vector<HostArtHandle> out(n);
    for (size_t i = 0; i < n; ++i) sAIArtSet->IndexArtSet(set, i, &out[i]);
    sAIArtSet->DisposeArtSet(&set);
    return out;
  }
  static HostRealPoint centre(HostArtHandle a) {
    const HostRealRect r = box(a);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  TracewisePreferences settings;
};

void expectAt(const HostRealPoint& got, const HostRealPoint& want) {
  EXPECT_NEAR(got.h, want.h, 1e-9);
  EXPECT_NEAR(got.v, want.v, 1e-9);
}

// Entry i goes to entry i + 1 (down) or i - 1 (up) of the host's art set.
TEST_F(SwitchArt, ThreeObjectsCycleDownAndUp) {
  square(200, 300, 10, 30);
  square(100, 50, 40, 10);
  square(10, 10, 20, 20);
  const std::vector<HostArtHandle> order = setOrder();
  ASSERT_EQ(order.size(), 3u);
  std::vector<HostRealPoint> was;
  for (HostArtHandle x : order) was.push_back(centre(x));
  settings.SWRetainStackingOrder = true;
  ASSERT_TRUE(switchArt(switchop::kCycleDown, settings, [] { return uint64_t{1}; }));
  for (size_t i = 0; i < 3; ++i) expectAt(centre(order[i]), was[(i + 1) % 3]);
  // Up twice from there: each one step before where it started.
  ASSERT_TRUE(switchArt(switchop::kCycleUp, settings, [] { return uint64_t{1}; }));
  ASSERT_TRUE(switchArt(switchop::kCycleUp, settings, [] { return uint64_t{1}; }));
  for (size_t i = 0; i < 3; ++i) expectAt(centre(order[i]), was[(i + 2) % 3]);
}

TEST_F(SwitchArt, ASeededShuffleIsThePermutationOfItsDraws) {
  std::vector<HostArtHandle> arts;
  std::vector<HostRealPoint> was;
  for (int i = 0; i < 6; ++i) square(10 + 60 * i, 10 + 30 * i, 20, 20);
  arts = setOrder();
  for (HostArtHandle x : arts) was.push_back(centre(x));
  settings.SWRetainStackingOrder = true;
  ASSERT_TRUE(switchArt(switchop::kRandomize, settings, [] { return uint64_t{2026}; }));
  // The shuffle written out: identity, then position k swapped with a draw from 0..k.
  std::mt19937_64 random(2026);
  std::vector<size_t> perm{0, 1, 2, 3, 4, 5};
  for (size_t k = 1; k < perm.size(); ++k) {
    std::uniform_int_distribution<size_t> pick(0, k);
    const size_t j = pick(random);
    const size_t t = perm[k];
    perm[k] = perm[j];
    perm[j] = t;
  }
  for (size_t i = 0; i < arts.size(); ++i) expectAt(centre(arts[i]), was[perm[i]]);
}

TEST_F(SwitchArt, FitWithKeptAspectRatioPutsTopLeftOnTopLeft) {
  HostArtHandle wide = square(10, 10, 80, 20), tall = square(200, 100, 30, 90);
  const HostRealRect bw = box(wide), bt = box(tall);
  settings.SWUseExistingBB = settings.SWKeepAspectRatio = settings.SWRetainStackingOrder = true;
  settings.SWReferenceOrient = 0;
  ASSERT_TRUE(switchArt(switchop::kCycleDown, settings, [] { return uint64_t{1}; }));
  // The wide one in the tall one's place at its width (30 x 7.5), top-left on top-left; the
  // tall one in the wide one's at its height (6.667 x 20).
  const HostRealRect nw = box(wide), nt = box(tall);
  EXPECT_NEAR(nw.left, bt.left, 1e-6);
  EXPECT_NEAR(nw.top, bt.top, 1e-6);
  EXPECT_NEAR(nw.right - nw.left, 30, 1e-3);
  EXPECT_NEAR(nw.top - nw.bottom, 7.5, 1e-3);
  EXPECT_NEAR(nt.left, bw.left, 1e-6);
  EXPECT_NEAR(nt.top, bw.top, 1e-6);
  EXPECT_NEAR(nt.top - nt.bottom, 20, 1e-3);
  EXPECT_NEAR(nt.right - nt.left, 20.0 * 30 / 90, 1e-3);
}

TEST_F(SwitchArt, TheStackingSwapMovesObjectsBetweenGroups) {
  HostArtHandle layerGroup = nullptr, group = nullptr, parent = nullptr;
  const auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  layers->GetCurrentLayer(&layer);
  sAIArt->GetFirstArtOfLayer(layer, &layerGroup);
  ASSERT_EQ(sAIArt->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, layerGroup, &group), 0);
  HostArtHandle inside = square(10, 10, 20, 20, group), outside = square(200, 200, 20, 20);
  ASSERT_TRUE(switchArt(switchop::kCycleDown, settings, [] { return uint64_t{1}; }));
  sAIArt->GetArtParent(inside, &parent);
  EXPECT_EQ(parent, layerGroup) << "moved out of its group into its target's";
  sAIArt->GetArtParent(outside, &parent);
  EXPECT_EQ(parent, group);
  int groups = 0;
  HostArtHandle x = nullptr;
  for (sAIArt->GetArtFirstChild(layerGroup, &x); x; sAIArt->GetArtSibling(x, &x)) {
    int16_t type = 0;
    sAIArt->GetArtType(x, &type);
    groups += type == hostart::kGroup ? 1 : 0;
  }
  EXPECT_EQ(groups, 1) << "no placeholder left";
}

TEST_F(SwitchArt, ZeroSizedBoundsInFitModeChangeNothing) {
  HostArtHandle a = square(10, 10, 20, 20);
  HostArtHandle line = newPath({{100, 50}, {180, 50}}, false);
  sAIArt->SetArtUserAttr(line, hostart::kTargeted, hostart::kTargeted);
  const HostRealPoint ca = centre(a), cl = centre(line);
  settings.SWUseExistingBB = true;
  EXPECT_FALSE(switchArt(switchop::kCycleDown, settings, [] { return uint64_t{1}; }));
  expectAt(centre(a), ca);
  expectAt(centre(line), cl);
}

}  // namespace
