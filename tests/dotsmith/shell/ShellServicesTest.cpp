// The shell's services in the test's own process: the ruler-unit code by document units
// and by the application preference, the grow-only scratch block, the seed generator and
// the default colours.
#include <gtest/gtest.h>

#include "HostSuiteFixture.h"
#include "dotsmith/shell/ShellState.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {
namespace {

class DotsmithShellServices : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    acquire(sAIBlock, "AI Block Suite", 4);
  }
};

TEST_F(DotsmithShellServices, RulerUnitCodes) {
  // Without a document: the "rulerType" preference, absent meaning points.
  qxhost::doc::Model::current().clear();
  EXPECT_EQ(getRulerUnitCode(), 1);
  struct Pref {
    int32_t rulerType, code;
  } prefs[] = {{0, 2}, {1, 3}, {2, 1}, {3, 5}, {4, 4}, {5, 8}, {6, 10}, {7, 1}, {12, 1}, {-1, 1}};
  for (const Pref& p : prefs) {
    sAIPreference->PutIntegerPreference(nullptr, "rulerType", p.rulerType);
    EXPECT_EQ(getRulerUnitCode(), p.code) << "rulerType " << p.rulerType;
  }
  // With a document: its ruler units.
  openDocument();
  struct Doc {
    int16_t units;
    int32_t code;
  } docs[] = {{0, 1}, {1, 2}, {2, 4}, {3, 1}, {4, 5}, {5, 3}, {6, 10}, {7, 8}, {8, 1}, {11, 1}};
  for (const Doc& d : docs) {
    ASSERT_EQ(sAIDocument->SetDocumentRulerUnits(d.units), 0);
    EXPECT_EQ(getRulerUnitCode(), d.code) << "units " << d.units;
  }
}

TEST_F(DotsmithShellServices, ScratchBlockGrowsInStepsOf64AndNeverShrinks) {
  ShellState p;
  void* first = p.acquireScratchBuffer(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(p.scratchSize(), 64u);
  EXPECT_EQ(p.acquireScratchBuffer(64), first);
  EXPECT_EQ(p.scratchSize(), 64u);
  ASSERT_NE(p.acquireScratchBuffer(65), nullptr);
  EXPECT_EQ(p.scratchSize(), 128u);
  ASSERT_NE(p.acquireScratchBuffer(10), nullptr);
  EXPECT_EQ(p.scratchSize(), 128u);
  sAIBlock->DisposeBlock(p.acquireScratchBuffer(1));
}

TEST_F(DotsmithShellServices, DefaultsAndReload) {
  ShellState p;
  EXPECT_EQ(p.defaultFill.color.kind, colorkind::kFour);
  EXPECT_EQ(p.defaultFill.color.c.four.black, 1.0);
  EXPECT_EQ(p.defaultFill.overprint, 1);
  EXPECT_EQ(p.dotPathStyle.fillPaint, 1);
  EXPECT_EQ(p.dotPathStyle.strokePaint, 0);
  EXPECT_EQ(p.dotPathStyle.stroke.color.kind, colorkind::kNone);
  EXPECT_EQ(p.dotPathStyle.resolution, 800);
  EXPECT_EQ(p.dotCount, -1);
  // Reload: the dots' generator starts over from 5489 and the seed history is emptied.
  p.random.reseed(99);
  p.seedHistory = {1, 2, 3};
  p.reloaded();
  EXPECT_TRUE(p.seedHistory.empty());
  EXPECT_EQ(p.random.draw(), 0.81472369190305471);
  // The seed generator differs between two objects made at different clocks only by its
  // seeding; what it gives is a sequence, never stuck.
  const uint32_t a = p.nextJkissRandom(), b = p.nextJkissRandom();
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace dotsmith
