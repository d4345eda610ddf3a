// Unused artboards and art beside every artboard, on a 400 × 400 document whose first
// artboard is the page; the expected removals are worked out from the rectangles by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/ArtboardCleanups.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Scenario.h"

namespace pathmend {
namespace {

class PathmendArtboardCleanups : public PathmendCleanupTest {
 protected:
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(sAIArtboard);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    PathmendCleanupTest::TearDown();
  }
  void addArtboard(HostRealRect r) {
    HostArtboardList list = nullptr;
    ASSERT_EQ(sAIArtboard->GetArtboardList(&list), 0);
    HostArtboardProperties props = nullptr;
    ASSERT_EQ(sAIArtboard->Init(&props), 0);
    ASSERT_EQ(sAIArtboard->SetPosition(props, &r), 0);
    int32_t index = -1;
    ASSERT_EQ(sAIArtboard->AddNew(list, props, &index), 0);
    sAIArtboard->Dispose(props);
    sAIArtboard->ReleaseArtboardList(list);
  }
  std::vector<HostRealRect> boards() {
    std::vector<HostRealRect> r;
    collectArtboardRects(r);
    return r;
  }
  bool exists(HostArtHandle a) { return sAIArt->ValidArt(a, 1) != 0; }
  // Counting, then fixing: the same number, and the count leaves the boards alone.
  int32_t countThenFix(bool duplicates, std::vector<HostRealRect>& found) {
    bool outlines = false;
    const size_t before = boards().size();
    const int32_t counted = removeUnusedArtboards(false, duplicates, found, outlines, true);
    EXPECT_EQ(boards().size(), before);
    std::vector<HostRealRect> none;
    EXPECT_EQ(removeUnusedArtboards(false, duplicates, none, outlines, false), counted);
    EXPECT_TRUE(none.empty());
    return counted;
  }
};

bool sameRect(const HostRealRect& a, const HostRealRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PathmendArtboardCleanups, UnusedArtboards) {
  const HostRealRect page = boards().at(0);
  struct Case {
    const char* name;
    std::vector<HostRealRect> extra;  // boards added after the page
    std::vector<HostRealPoint> art;  // 2 × 2 squares at these corners
    bool duplicates;
    int32_t count;
    size_t left;  // boards the document keeps
  };
  const HostRealRect right{500, 400, 900, 0};
  const std::vector<Case> cases = {
      {"one board never goes", {}, {}, true, 0, 1},
      // Three boards and no art: two go, the first stays and the count is one less.
      {"three empty boards", {right, {1000, 400, 1400, 0}}, {}, false, 2, 1},
      {"art on the middle one", {right, {1000, 400, 1400, 0}}, {{600, 100}}, false, 2, 1},
      {"equal boards, with duplicates", {page}, {{10, 10}}, true, 1, 1},
      {"equal boards, without", {page}, {{10, 10}}, false, 0, 2},
      // A square whose edge meets the board's edge touches it.
      {"edges touching", {right}, {{10, 10}, {498, 10}}, false, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openDocument("boards", 400, 400);
    for (const HostRealRect& r : c.extra) addArtboard(r);
    for (const HostRealPoint& p : c.art) newSquare(p.h, p.v, 2);
    const std::vector<HostRealRect> before = boards();
    std::vector<HostRealRect> found;
    EXPECT_EQ(countThenFix(c.duplicates, found), c.count);
    const std::vector<HostRealRect> after = boards();
    EXPECT_EQ(after.size(), c.left);
    // Every board the count named is gone, every other one is still there.
    for (const HostRealRect& b : before) {
      const bool named = std::any_of(found.begin(), found.end(),
                                     [&b](const HostRealRect& f) { return sameRect(f, b); });
      const auto kept = std::count_if(after.begin(), after.end(),
                                      [&b](const HostRealRect& a) { return sameRect(a, b); });
      if (!named) EXPECT_GE(kept, 1);
    }
  }
  // The art on the middle board keeps that one and only that one.
  openDocument("middle", 400, 400);
  addArtboard(right);
  addArtboard({1000, 400, 1400, 0});
  newSquare(600, 100, 2);
  std::vector<HostRealRect> found;
  EXPECT_EQ(countThenFix(false, found), 2);
  ASSERT_EQ(boards().size(), 1u);
  EXPECT_TRUE(sameRect(boards()[0], right));
}

TEST_F(PathmendArtboardCleanups, OffArtboardArt) {
  const HostArtHandle on = newSquare(10, 10, 5);
  const HostArtHandle off = newSquare(600, 10, 5);
  const HostArtHandle touching = newSquare(395, 10, 5);  // its right edge on the board's
  // A group beside the board counts by its three descendants and goes whole.
  const HostArtHandle away = newArt(hostart::kGroup);
  newSquare(600, 100, 5, away);
  const HostArtHandle inner = newArt(hostart::kGroup, away);
  newSquare(610, 100, 5, inner);
  // One member on the board keeps a group.
  const HostArtHandle straddling = newArt(hostart::kGroup);
  newSquare(600, 200, 5, straddling);
  newSquare(50, 200, 5, straddling);
  // A group whose locked member the set leaves out stays.
  const HostArtHandle holding = newArt(hostart::kGroup);
  const HostArtHandle free = newSquare(600, 300, 5, holding);
  const HostArtHandle locked = newSquare(610, 300, 5, holding);
  ASSERT_EQ(sAIArt->SetArtUserAttr(locked, hostart::kLocked, hostart::kLocked), 0);
  // The document's art as a fix without a selection takes it: the locked square left out.
  HostArtSet set = nullptr;
  uint64_t n = 0;
  collectDocumentArt(set, n, false);
  sets.push_back(set);

  IssueList issues;
  bool outlines = false;
  EXPECT_EQ(removeOffArtboardArt(set, false, issues, outlines, true), 4);
  EXPECT_EQ(issues.size(), 4u);
  EXPECT_TRUE(exists(off) && exists(away));
  EXPECT_EQ(removeOffArtboardArt(set, false, issues, outlines, false), 4);
  EXPECT_FALSE(exists(off));
  EXPECT_FALSE(exists(away));
  for (HostArtHandle kept : {on, touching, straddling, holding, locked}) EXPECT_TRUE(exists(kept));
  EXPECT_FALSE(outlines);
  EXPECT_EQ(removeOffArtboardArt(setOf({}), false, issues, outlines, true), 0);
}

// A count that measures text by its outlines makes and deletes them (a silent step): the
// counter tells the panel so, and only for counts that made some.
TEST_F(PathmendArtboardCleanups, CountsMeasuringTextByOutlinesAreCounted) {
  newSquare(50, 50, 10);
  const OperationRun run{false, false, 0.01, 1.0};
  IssueList issues;
  const uint64_t before = temporaryOutlineCounts();
  ASSERT_EQ(runCheckableOperation(9, {1, 0, 0}, run, issues, true), 0);
  EXPECT_EQ(temporaryOutlineCounts(), before);  // no text, no outlines

  qxhost::Scenario sc;
  qxhost::addDocumentCommands(sc);
  ASSERT_TRUE(sc.run(host, "text far point 900 900 : Far away\n")) << qxtest::logText(host);
  const int made = qxtest::logCount(host, "art suite: DuplicateArt -> 0");
  EXPECT_EQ(runCheckableOperation(9, {1, 0, 0}, run, issues, true), 1);
  EXPECT_GT(qxtest::logCount(host, "art suite: DuplicateArt -> 0"), made);
  EXPECT_EQ(temporaryOutlineCounts(), before + 1);
  // Without outlines (the frame's own bounds) nothing is made.
  EXPECT_EQ(runCheckableOperation(9, {0, 0, 0}, run, issues, true), 1);
  EXPECT_EQ(temporaryOutlineCounts(), before + 1);
  // A fix's outlines are part of its own change, not a check's.
  EXPECT_EQ(runCheckableOperation(9, {1, 0, 0}, run, issues, false), 1);
  EXPECT_EQ(temporaryOutlineCounts(), before + 1);
}

}  // namespace
}  // namespace pathmend
