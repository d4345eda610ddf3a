// The Lock Unlock tool's search for the locked art under the cursor, in-process on the
// headless host's suites: touching only the art whose listed bounds (grown by the
// tolerance) hold the point finds what making every listed art hittable finds, on random
// documents; either way every lock is back afterwards.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ToolbaseHost.h"
#include "tracewise/tools/LockUnlock.h"

namespace {

using namespace tracewise;

class LockedSearch : public qxtest::ToolbaseHostTest {
 protected:
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    gHeldSuites[kHitTestSlot] = acquire<HostHitTestSuite>();
  }
  void TearDown() override {
    gHeldSuites[kHitTestSlot] = nullptr;
    ToolbaseHostTest::TearDown();
  }
};

TEST_F(LockedSearch, TheNarrowedSearchFindsWhatTheFullOneFinds) {
  std::mt19937 random(20261229);
  std::uniform_real_distribution<double> at(0, 400), side(2, 40);
  std::vector<LockedArt> list;
  for (int i = 0; i < 300; ++i) {
    const HostArtHandle a = newSquare(at(random), at(random), side(random));
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kLocked, hostart::kLocked), 0);
    HostRealRect r{};
    ASSERT_EQ(sAIArt->GetArtBounds(a, &r), 0);
    list.push_back({a, r});
  }
  int hits = 0, untouched = 0;
  for (int i = 0; i < 400; ++i) {
    const HostRealPoint p{at(random), at(random)};
    const double tolerance = i % 2 ? 12 : 3;
    const LockedHit full = findLockedArtAt(list, p, tolerance, 1, false, {});
    const LockedHit narrowed = findLockedArtAt(list, p, tolerance, 1, true, {});
    ASSERT_EQ(narrowed.art, full.art) << p.h << " " << p.v;
    hits += full.art != nullptr;
    untouched += !narrowed.touched;
    if (!narrowed.touched) EXPECT_EQ(narrowed.art, nullptr);
  }
  EXPECT_GT(hits, 40) << "the points meet art often enough to compare";
  EXPECT_GT(untouched, 0) << "and miss it too";
  for (const LockedArt& l : list) {
    int32_t v = 0;
    ASSERT_EQ(sAIArt->GetArtUserAttr(l.art, hostart::kLocked, &v), 0);
    EXPECT_NE(v, 0) << "locked again after every search";
  }
}

// A hit test that fails from its third call on: the search ends without a hit, and what
// it unlocked for the moment is locked again all the same.
const HostHitTestSuite* gRealHits = nullptr;
int gHitCalls = 0;
HostErr failingHitTest(HostArtHandle art, const HostRealPoint* point, double tolerance,
                       int32_t request, HostHitRef* hit) {
  if (++gHitCalls >= 3) return hosterr::kCantHappen;
  return gRealHits->HitTestEx(art, point, tolerance, request, hit);
}

TEST_F(LockedSearch, AHostCallFailingMidSearchLeavesEveryLockInPlace) {
  std::vector<LockedArt> list;
  for (int i = 0; i < 5; ++i) {
    const HostArtHandle a = newSquare(100, 100, 50);
    ASSERT_EQ(sAIArt->SetArtUserAttr(a, hostart::kLocked, hostart::kLocked), 0);
    HostRealRect r{};
    ASSERT_EQ(sAIArt->GetArtBounds(a, &r), 0);
    list.push_back({a, r});
  }
  gRealHits = static_cast<const HostHitTestSuite*>(gHeldSuites[kHitTestSlot]);
  HostHitTestSuite failing = *gRealHits;
  failing.HitTestEx = failingHitTest;
  gHeldSuites[kHitTestSlot] = &failing;
  gHitCalls = 0;
  // Beside every square, all of them tested: two misses, then the failures.
  const LockedHit got = findLockedArtAt(list, {175, 175}, 1, 1, false, {});
  gHeldSuites[kHitTestSlot] = gRealHits;
  EXPECT_TRUE(got.touched);
  EXPECT_EQ(got.art, nullptr);
  EXPECT_GE(gHitCalls, 3) << "the failing call was made";
  for (const LockedArt& l : list) {
    int32_t v = 0;
    ASSERT_EQ(sAIArt->GetArtUserAttr(l.art, hostart::kLocked, &v), 0);
    EXPECT_NE(v, 0);
  }
}

}  // namespace
