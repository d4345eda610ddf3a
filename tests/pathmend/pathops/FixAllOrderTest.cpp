// Fix All over the clean-ups and the tidying on a drawing: what the fixes leave is what a
// checkup afterwards accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CleanupFixture.h"
#include "pathmend/checkup/Checkup.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/pathops/PathTidyingRun.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/ProductSuites.h"

namespace pathmend {
namespace {

class PathmendFixAllOrder : public PathmendCleanupTest {
 protected:
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(sAIUser, kHostUserSuite, kHostUserSuiteVersion);
    acquire(sAIDocument);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    linkOperations(&runPathTidying, kPathTidyingOperations);
  }
  HostPathSegment segment(HostArtHandle path, int16_t i) {
    HostPathSegment s{};
    EXPECT_EQ(sAIPath->GetPathSegments(path, i, 1, &s), 0);
    return s;
  }
  std::vector<std::string> listed(const CheckupState& state) {
    std::vector<std::string> out;
    for (const CheckupListEntry& e : checkupListEntries(state)) out.push_back(e.text);
    return out;
  }
};

// An open path whose first segment is a curve only in name: both handles lie on its chord,
// which is 0.29° off level. Its middle anchor is smooth, the out handle opposite the in one;
// the second segment is a true curve.
TEST_F(PathmendFixAllOrder, WhatTheFixesMakeIsFixedToo) {
  const std::vector<HostPathSegment> s = {
      {{0, 0}, {0, 0}, {30, 0.15}, 1},
      {{100, 0.5}, {70, 0.35}, {130, 0.65}, 0},
      {{150, 100}, {150, 60}, {150, 100}, 1},
  };
  const HostArtHandle path = newPathOfSegments(s, false);
  paint(path, false, true);
  const PathmendPreferences prefs;
  const CheckupProfile profile = checkAllIssuesProfile(prefs);
  const OperationWorker worker = [](int32_t op, const std::array<double, 3>& p, bool selection,
                                    IssueList& issues, bool countOnly) {
    return runCheckableOperation(op, p, OperationRun{selection, false, 0.01}, issues, countOnly);
  };
  CheckupState state;
  state.manual = true;
  runCheckup(profile, state, false, false, worker);
  // Only the two handles along the chord.
  ASSERT_EQ(listed(state), std::vector<std::string>{"2 unnecessary handles"});

  // Fix All with a checkup after it (no further fixing): the checkup finds nothing.
  const FixOutcome out = fixAllIssues(profile, state, {true, false, 3}, false, worker);
  EXPECT_EQ(listed(state), std::vector<std::string>{"No issues in document"});
  EXPECT_EQ(out.reruns, 1);
  EXPECT_EQ(out.kindsFixed, 3);
  EXPECT_EQ(out.undoName, "Fix Multiple Issues");
  // The last fix's text: the point types come last.
  EXPECT_EQ(out.resultText, "1 point type modified");
  // The document: a level straight segment, and a corner at the anchor of one handle.
  const HostPathSegment a = segment(path, 0), b = segment(path, 1);
  EXPECT_EQ(a.out.h, a.p.h);
  EXPECT_EQ(b.in.h, b.p.h);
  EXPECT_EQ(a.p.v, b.p.v);
  EXPECT_EQ(b.corner, 1);
  EXPECT_EQ(segment(path, 2).in.h, 150);
}

}  // namespace
}  // namespace pathmend
