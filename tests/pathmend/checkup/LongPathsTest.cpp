// Paths of more anchors than the host counts in 16 bits: the checkup and the operations that
// read anchors pass them by, and their results say how many.
#include <gtest/gtest.h>

#include <vector>

#include "CleanupFixture.h"
#include "pathmend/checkup/Checkup.h"
#include "pathmend/checkup/Dispatch.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/ops/Replay.h"
#include "pathmend/shell/Pathmend.h"
#include "qxhost/Document.h"

namespace pathmend {
namespace {

class PathmendLongPaths : public PathmendCleanupTest {
 protected:
  // An open path of `anchors` anchors along a line, every one of them unneeded but the
  // ends, made through the document since the suites count in 16 bits.
  HostArtHandle longPath(int anchors) {
    const HostArtHandle path = newPath({{0, 0}, {1, 0}}, false);
    paint(path, false, true);
    auto& m = qxhost::doc::Model::current();
    const auto ref = qxhost::doc::ArtRef::fromBits(reinterpret_cast<uintptr_t>(path));
    std::vector<qxhost::doc::Segment> s(static_cast<size_t>(anchors));
    for (int i = 0; i < anchors; ++i) {
      const qxhost::doc::Point p{i * 0.01, 50};
      s[static_cast<size_t>(i)] = {p, p, p, true};
    }
    EXPECT_EQ(m.setSegmentCount(ref, anchors), 0);
    EXPECT_EQ(m.setSegments(ref, 0, anchors, s.data()), 0);
    return path;
  }
  OperationWorker worker() {
    return [](int32_t op, const std::array<double, 3>& p, bool selection, IssueList& issues,
              bool countOnly) {
      return runCheckableOperation(op, p, OperationRun{selection, false, 0.01}, issues, countOnly);
    };
  }
};

TEST_F(PathmendLongPaths, TheCheckupListsThePathsItCouldNotCheck) {
  struct Case {
    std::vector<int> lengths;
    bool withIssue;
    std::vector<std::string> list;
  };
  const std::vector<Case> cases = {
      {{40000}, false, {"1 path too long to check"}},
      {{40000, 32768}, false, {"2 paths too long to check"}},
      {{32767}, false, {"1 unneeded point found"}},  // the most the host counts is checked
      {{40000}, true, {"1 stray point", "1 path too long to check"}},
      {{}, false, {"No issues in document"}},
  };
  for (const Case& c : cases) {
    for (int n : c.lengths) longPath(n);
    if (c.withIssue) newPath({{300, 300}}, false);
    PathmendPreferences prefs;
    const CheckupProfile profile = checkAllIssuesProfile(prefs);
    CheckupState state;
    state.manual = true;
    runCheckup(profile, state, false, false, worker());
    std::vector<std::string> texts;
    for (const CheckupListEntry& e : checkupListEntries(state)) texts.push_back(e.text);
    if (c.lengths == std::vector<int>{32767}) {
      // One path of unneeded anchors: counted as the clean-up counts them.
      ASSERT_FALSE(texts.empty());
      EXPECT_EQ(texts.back().find("too long"), std::string::npos);
    } else {
      EXPECT_EQ(texts, c.list) << c.lengths.size();
    }
    const std::vector<CheckupListEntry> entries = checkupListEntries(state);
    if (!c.lengths.empty() && c.lengths[0] > 32767) {
      EXPECT_EQ(entries.back().id, kPathsTooLongEntry);
      // Selecting it explains it and fixes nothing.
      const ListSelectionView view = onResultsListChanged(state, {kPathsTooLongEntry});
      EXPECT_NE(view.explanation.find("32,767 anchors"), std::string::npos);
      EXPECT_EQ(view.fixEnabled, c.withIssue);
    }
    openDocument("next", 400, 400);
  }
}

TEST_F(PathmendLongPaths, TheOperationsResultLineNamesThePathsPassedBy) {
  longPath(40000);
  std::string resultText;
  bool ignoreSelection = false;
  CheckupState state;
  // A path operation run as a command, and one that reads no anchors.
  ASSERT_TRUE(runOperationFromAction(false, {1, {0.01, 0, 0}, false}, false,
                                     {state, resultText, ignoreSelection}, worker(), {}));
  EXPECT_EQ(resultText, "No unneeded points found; 1 path too long to check");
  ASSERT_TRUE(runOperationFromAction(false, {5, {0, 0, 0}, false}, false,
                                     {state, resultText, ignoreSelection}, worker(), {}));
  EXPECT_EQ(resultText, "No unnecessary groups found");

  // Super Smart Remove Points through its recorded command.
  WorkerTable workers{};
  workers[kSuperSmartRemoveCode] = [](const ReplayContext&) -> std::optional<int32_t> { return 0; };
  runRecordedCommand(kSuperSmartRemoveCode, ReplayOptions{}, false, workers, resultText);
  EXPECT_EQ(resultText, "No points could be removed; 1 path too long to check");

  // Fix All: the last result text, naming them too.
  PathmendPreferences prefs;
  CheckupState checkup;
  checkup.manual = true;
  newPath({{300, 300}}, false);
  runCheckup(checkAllIssuesProfile(prefs), checkup, false, false, worker());
  const FixOutcome out =
      fixAllIssues(checkAllIssuesProfile(prefs), checkup, {false, false, 0}, false, worker());
  EXPECT_EQ(out.resultText, "1 stray point removed; 1 path too long to check");
}

}  // namespace
}  // namespace pathmend
