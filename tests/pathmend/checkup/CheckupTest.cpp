// The checkup over a worker that plays the clean-ups (its counts are the test's own), and
// over the real clean-ups on a drawing with planted faults: counting changes nothing, Fix
// All with a rerun leaves a document without issues.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "CleanupFixture.h"
#include "pathmend/checkup/Checkup.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace pathmend {
namespace {

CheckupProfile profileOf(std::initializer_list<int32_t> operations) {
  CheckupProfile p;
  for (int32_t op : operations) p.entries.push_back({op, {0.5, 0, 0}, false});
  return p;
}

// Issues per kind that a fix takes away, some kinds coming back `returns` times.
struct FakeDocument {
  std::map<int32_t, int32_t> issues;
  std::map<int32_t, int32_t> returns;
  std::vector<bool> scopes;  // the selection flag of every count
  int32_t fixes = 0;
  OperationWorker worker() {
    return [this](int32_t op, const std::array<double, 3>& p, bool selection, IssueList& list,
                  bool countOnly) -> std::optional<int32_t> {
      EXPECT_EQ(p[0], 0.5);
      if (op == 4) return std::nullopt;  // not linked
      if (countOnly) {
        scopes.push_back(selection);
        list.assign(static_cast<size_t>(issues[op]), CheckupIssue{});
        return issues[op];
      }
      ++fixes;
      const int32_t done = issues[op];
      issues[op] = returns[op]-- > 0 ? 1 : 0;
      return done;
    };
  }
};

TEST(PathmendCheckup, EveryLinkedEntryHasAResultAndTheListShowsTheFoundKinds) {
  FakeDocument doc;
  doc.issues = {{0, 2}, {1, 0}, {10, 1}, {15, 1}};
  CheckupState state;
  state.manual = true;
  runCheckup(profileOf({0, 1, 4, 10, 15}), state, false, true, doc.worker());
  ASSERT_TRUE(state.valid);
  ASSERT_EQ(state.results.size(), 4u);  // kind 4 has no worker: left out
  EXPECT_EQ(state.results[0].text, "2 stray points");
  EXPECT_EQ(state.results[0].issues.size(), 2u);
  EXPECT_EQ(state.results[1].count, 0);
  EXPECT_EQ(state.results[1].text, "");
  EXPECT_FALSE(state.results[2].showable);  // unused symbols have no place to show
  EXPECT_TRUE(state.results[3].objectIssues);
  EXPECT_EQ(doc.scopes, std::vector<bool>(4, true));
  EXPECT_EQ(checkupHeader(state), "Manual Checkup Results:");
  const std::vector<CheckupListEntry> list = checkupListEntries(state);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, 0);
  EXPECT_EQ(list[1].text, "1 unused symbol");
  EXPECT_EQ(list[2].text, "1 barely open path");

  // A selection checkup skips the document's resources; forcing the document counts there.
  doc.scopes.clear();
  state.selection = true;
  runCheckup(profileOf({10, 11, 12, 13}), state, true, true, doc.worker());
  EXPECT_TRUE(state.results.empty());
  EXPECT_TRUE(doc.scopes.empty());
  ASSERT_EQ(checkupListEntries(state).size(), 1u);
  EXPECT_EQ(checkupListEntries(state)[0].text, "No issues in selection");
  EXPECT_EQ(checkupListEntries(state)[0].id, -1);
  state.valid = false;
  EXPECT_TRUE(checkupListEntries(state).empty());
  EXPECT_EQ(checkupHeader(state), "");
}

TEST(PathmendCheckup, FixAllReruns) {
  struct Case {
    const char* name;
    FixAllOptions options;
    int32_t comesBack;  // times kind 2 reappears after a fix
    int32_t reruns, kindsFixed;
    bool clean, valid;
  };
  const std::vector<Case> cases = {
      {"no rerun", {false, false, 3}, 0, 0, 2, true, false},
      {"one rerun that is clean", {true, false, 3}, 0, 1, 2, true, true},
      {"one rerun, no autofix", {true, false, 3}, 1, 1, 2, false, true},
      {"autofix stops at the first clean checkup", {true, true, 3}, 1, 2, 3, true, true},
      {"autofix stops at the limit", {true, true, 2}, 9, 3, 4, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeDocument doc;
    doc.issues = {{0, 1}, {2, 4}};
    doc.returns = {{2, c.comesBack}};
    const CheckupProfile profile = profileOf({0, 2});
    CheckupState state;
    state.manual = true;
    runCheckup(profile, state, false, false, doc.worker());
    const FixOutcome out = fixAllIssues(profile, state, c.options, false, doc.worker());
    EXPECT_EQ(out.reruns, c.reruns);
    EXPECT_EQ(out.kindsFixed, c.kindsFixed);
    EXPECT_EQ(out.undoName, "Fix Multiple Issues");
    EXPECT_EQ(doc.issues[2] == 0, c.clean);
    EXPECT_EQ(state.valid, c.valid);
  }
}

TEST(PathmendCheckup, ListSelectionAndFixSelected) {
  FakeDocument doc;
  doc.issues = {{0, 2}, {10, 1}, {15, 1}};
  CheckupState state;
  runCheckup(profileOf({0, 10, 15}), state, true, false, doc.worker());
  state.selectedKind = 0;
  struct Case {
    std::vector<int32_t> selected;
    const char* explanation;
    bool show, fix;
  };
  const std::vector<Case> cases = {
      {{0},
       "Remove single-point paths that cannot be stroked or filled, but affect the "
       "bounding box of the document, often inadvertently.",
       true,
       true},
      {{10}, "Remove symbols not used in the document.", false, true},
      {{0, 15}, "Select a single checkup issue for additional information.", false, true},
      {{}, "Select a single checkup issue for additional information.", false, false},
  };
  for (const Case& c : cases) {
    const ListSelectionView v = onResultsListChanged(state, c.selected);
    EXPECT_EQ(v.explanation, c.explanation);
    EXPECT_EQ(v.showEnabled, c.show);
    EXPECT_EQ(v.fixEnabled, c.fix);
    EXPECT_EQ(state.selectedKind, -1);
  }

  const FixOutcome two = fixSelectedIssues(state, {0, 15}, doc.worker());
  EXPECT_EQ(two.kindsFixed, 2);
  EXPECT_EQ(two.undoName, "Fix Multiple Issues");
  EXPECT_TRUE(state.valid);  // the unused symbol is left
  EXPECT_EQ(checkupListEntries(state).size(), 1u);
  const FixOutcome one = fixSelectedIssues(state, {10}, doc.worker());
  EXPECT_EQ(one.undoName, "");
  EXPECT_EQ(one.resultText, "1 unused symbol removed");
  EXPECT_FALSE(state.valid);
  // The no-issues entry: its explanation, and nothing to fix.
  runCheckup(profileOf({0}), state, true, false, doc.worker());
  const ListSelectionView none = onResultsListChanged(state, {-1});
  EXPECT_EQ(none.explanation,
            "This document has no issues based upon the profile used to check it.");
  EXPECT_FALSE(none.fixEnabled);
}

class PathmendCheckupOnADrawing : public PathmendCleanupTest {
 protected:
  // An outline only, or (`stroked` off) nothing at all.
  void outline(HostArtHandle a, bool stroked) { paint(a, false, stroked); }
};

TEST_F(PathmendCheckupOnADrawing, CountsChangeNothingAndFixAllLeavesNoIssues) {
  const HostArtHandle stray = newPath({{5, 5}}, false);
  const HostArtHandle runs = newPath({{0, 100}, {10, 100}, {20, 100}, {30, 100}, {30, 130}}, false);
  const HostArtHandle gap = newPath({{100, 100}, {150, 100}, {150, 150}, {100.05, 100}}, false);
  const HostArtHandle ghost = newSquare(200, 200, 20);
  outline(ghost, false);
  outline(runs, true);
  outline(gap, true);
  PathmendPreferences prefs;
  const CheckupProfile profile = checkAllIssuesProfile(prefs);
  const OperationWorker worker = [](int32_t op, const std::array<double, 3>& p, bool selection,
                                    IssueList& issues, bool countOnly) {
    return runCheckableOperation(op, p, OperationRun{selection, false, 0.01}, issues, countOnly);
  };

  CheckupState state;
  state.manual = true;
  runCheckup(profile, state, false, false, worker);
  std::map<int32_t, int32_t> counts;
  for (const CheckupResult& r : state.results) counts[r.operation] = r.count;
  // The kinds with workers, each with what was planted.
  const std::map<int32_t, int32_t> expected = {{0, 1},  {1, 2},  {2, 0},  {3, 0},  {4, 0},  {5, 0},
                                               {6, 0},  {7, 1},  {8, 0},  {9, 0},  {10, 0}, {11, 0},
                                               {12, 0}, {13, 0}, {15, 1}, {16, 0}, {19, 0}};
  EXPECT_EQ(counts, expected);
  EXPECT_NE(sAIArt->ValidArt(stray, 1), 0);
  EXPECT_EQ(anchorCount(runs), 5);
  EXPECT_NE(sAIArt->ValidArt(ghost, 1), 0);

  const FixOutcome out = fixAllIssues(profile, state, {true, false, 3}, false, worker);
  EXPECT_EQ(out.kindsFixed, 4);
  EXPECT_EQ(out.undoName, "Fix Multiple Issues");
  ASSERT_EQ(checkupListEntries(state).size(), 1u);
  EXPECT_EQ(checkupListEntries(state)[0].text, "No issues in document");
  EXPECT_EQ(sAIArt->ValidArt(stray, 1), 0);
  EXPECT_EQ(sAIArt->ValidArt(ghost, 1), 0);
  EXPECT_EQ(anchorCount(runs), 3);
  HostBool closed = 0;
  ASSERT_EQ(sAIPath->GetPathClosed(gap, &closed), 0);
  EXPECT_TRUE(closed);
}

TEST_F(PathmendCheckupOnADrawing, ShowMarksEachIssueAsTheDocumentIsNow) {
  const HostArtHandle runs = newPath({{0, 100}, {10, 100}, {20, 100}, {30, 100}, {30, 130}}, false);
  const HostArtHandle gap = newPath({{100, 100}, {150, 100}, {150, 150}, {100.05, 100}}, false);
  const HostArtHandle strayA = newPath({{5, 5}}, false);
  const HostArtHandle strayB = newPath({{7, 9}}, false);
  for (HostArtHandle a : {runs, gap}) outline(a, true);
  const OperationWorker worker = [](int32_t op, const std::array<double, 3>& p, bool selection,
                                    IssueList& issues, bool countOnly) {
    return runCheckableOperation(op, p, OperationRun{selection, false, 0.01}, issues, countOnly);
  };
  CheckupProfile profile;
  profile.entries = {{0, {}, false}, {1, {0, 0, 0}, false}, {15, {1, 0, 0}, false}};
  CheckupState state;
  runCheckup(profile, state, true, false, worker);
  ASSERT_EQ(state.results.size(), 3u);

  // Anchor issues: a point at each unneeded anchor as it lies now.
  state.selectedKind = 1;
  EXPECT_TRUE(showIssues(state, ShowStep::All));
  ASSERT_EQ(state.highlight.rectangles.size(), 2u);
  EXPECT_EQ(state.highlight.rectangles[0].left, 10);
  EXPECT_EQ(state.highlight.rectangles[0].right, 10);
  EXPECT_EQ(state.highlight.rectangles[1].left, 20);
  EXPECT_EQ(state.highlight.changed, (std::vector<bool>{false, false}));
  // The path lost three anchors since: the first index is still there but changed, the
  // second is past its end.
  ASSERT_EQ(sAIPath->DeletePathSegments(runs, 1, 3), 0);
  EXPECT_TRUE(showIssues(state, ShowStep::All));
  EXPECT_EQ(state.highlight.changed[0], true);
  EXPECT_TRUE(isVanishedMark(state.highlight.rectangles[1]));

  // The stored marker point of a barely open path.
  state.selectedKind = 15;
  EXPECT_TRUE(showIssues(state, ShowStep::Next));
  ASSERT_EQ(state.highlight.rectangles.size(), 1u);
  EXPECT_EQ(state.highlight.rectangles[0].left, 100);

  // Object issues one at a time, forwards with wrapping and back; a removed one is gone.
  state.selectedKind = 0;
  state.shownInstance = -1;
  const auto shownLeft = [&](ShowStep step) {
    showIssues(state, step);
    return state.highlight.rectangles.at(0).left;
  };
  const double first = shownLeft(ShowStep::Next);
  const double second = shownLeft(ShowStep::Next);
  EXPECT_NE(first, second);
  EXPECT_EQ(shownLeft(ShowStep::Next), first);
  EXPECT_EQ(shownLeft(ShowStep::Back), second);
  ASSERT_EQ(sAIArt->DisposeArt(strayA), 0);
  ASSERT_EQ(sAIArt->DisposeArt(strayB), 0);
  EXPECT_FALSE(showIssues(state, ShowStep::All));
  ASSERT_EQ(state.highlight.rectangles.size(), 2u);
  EXPECT_TRUE(isVanishedMark(state.highlight.rectangles[0]));
  // A kind without a result shows nothing.
  state.selectedKind = 9;
  EXPECT_FALSE(showIssues(state, ShowStep::All));
  EXPECT_TRUE(state.highlight.empty());
}

// The two ways of turning an issue rectangle into view pixels agree on an upright view,
// and follow the view's zoom.
TEST_F(PathmendCheckupOnADrawing, IssueRectanglesInViewPixels) {
  acquire(sAIDocumentView);
  acquire(sAIDocumentView15);
  ASSERT_EQ(sAIDocumentView->SetDocumentViewZoom(nullptr, 2), 0);
  const HostRealRect art{10, 80, 30, 40};
  HostViewRect older{}, newer{};
  ASSERT_TRUE(issueRectToViewRect(nullptr, art, older, false));
  ASSERT_TRUE(issueRectToViewRect(nullptr, art, newer, true));
  EXPECT_EQ(older.left, newer.left);
  EXPECT_EQ(older.top, newer.top);
  EXPECT_EQ(older.right, newer.right);
  EXPECT_EQ(older.bottom, newer.bottom);
  EXPECT_EQ(older.right - older.left, 40);  // 20 points at zoom 2
  EXPECT_EQ(older.bottom - older.top, 80);  // y runs down in the view

  // The marks' union, y up: a point and a rectangle below and to its left.
  const HostRealRect marks[] = {{50, 90, 50, 90}, {10, 80, 30, 40}};
  const HostRealRect u = uniteIssueRects(marks);
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.top, 90);
  EXPECT_EQ(u.right, 50);
  EXPECT_EQ(u.bottom, 40);
}

}  // namespace
}  // namespace pathmend
