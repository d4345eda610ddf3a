// The dispatchers over a worker that plays the clean-ups: what they name, write and drop
// from the checkup's results, and what they leave alone.
#include <gtest/gtest.h>

#include <vector>

#include "CleanupFixture.h"
#include "pathmend/checkup/Dispatch.h"
#include "pathmend/shell/Pathmend.h"
#include "qxhost/Undo.h"

namespace pathmend {
namespace {

// The fake worker adds to runs, and the hooks add to shown and rebuilds, so a test reads what a
// dispatcher did from these members. They pile up over several calls in one test, which is why the
// tests reset them between cases.
class PathmendDispatch : public PathmendCleanupTest {
 protected:
  // Counts `done` for every operation; nullopt for the unlinked kind 5.
  OperationWorker worker(int32_t done) {
    // The lambda keeps a pointer to the fixture, so it must not outlive the test. A run is noted
    // before the kind 5 exit, so an unlinked kind still shows up in runs.
    return [this, done](int32_t op, const std::array<double, 3>& p, bool selection, IssueList&,
                        bool countOnly) -> std::optional<int32_t> {
      // Dispatchers are expected to make the change straight away, without a counting pass first.
      EXPECT_FALSE(countOnly);
      runs.push_back({op, p[0], selection});
      if (op == 5) return std::nullopt;
      if (done > 0) newSquare(0, 0, 1);  // a change, so that the host keeps an undo step
      return done;
    };
  }
  // The count of 2 differs from the counts the workers give, so a text such as "3 stray points
  // removed" can only come from the worker's answer and not from the old listing.
  CheckupState listed(std::initializer_list<int32_t> kinds) {
    CheckupState s;
    s.valid = true;
    for (int32_t k : kinds) {
      CheckupResult r;
      r.operation = k;
      r.count = 2;
      s.results.push_back(r);
    }
    return s;
  }
  struct Run {
    int32_t operation;
    double p1;
    bool selection;
  };
  std::vector<Run> runs;
  std::string resultText;
  bool ignoreSelection = false;
  int rebuilds = 0;
  std::vector<std::string> shown;
  DispatchHooks hooks() {
    return {.showResult = [this](const std::string& t) { shown.push_back(t); },
            .rebuildResults = [this] { ++rebuilds; }};
  }
};

TEST_F(PathmendDispatch, ACommandNamesItsStepWritesItsTextAndDropsItsListedKind) {
  CheckupState state = listed({0, 1});
  qxhost::undo::beginContext();
  // The first argument is the scope: true reaches the worker as its selection flag. The one after
  // the entry asks for a refresh of the results.
  const auto count = runOperationFromAction(
      true, {0, {0, 0, 0}, false}, false, {state, resultText, ignoreSelection}, worker(3), hooks());
  qxhost::undo::endContext();
  ASSERT_EQ(count, 3);
  EXPECT_EQ(resultText, "3 stray points removed");
  EXPECT_EQ(shown, std::vector<std::string>{resultText});
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Remove Stray Points");
  EXPECT_TRUE(ignoreSelection);
  ASSERT_EQ(state.results.size(), 1u);
  EXPECT_EQ(state.results[0].operation, 1);
  EXPECT_EQ(rebuilds, 0) << "no refresh asked, kind 0 is not rebuilt at once";
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].selection);
}

TEST_F(PathmendDispatch, RebuildsSelectionFlagAndNumbersOutsideTheCheckableRange) {
  struct Case {
    int32_t operation;
    bool refresh;
    int rebuilds;  // 17, 18, 20 and 21 rebuild at once when listed
    bool ignoresSelection;  // 0 to 6
  };
  // Kind 21 with a refresh gives 2: one rebuild at once and one for the refresh. Kind 18 gives the
  // first alone, kind 16 the second alone. Kinds 6 and 7 stand on both sides of the limit for
  // ignoring the selection.
  const Case cases[] = {
      {18, false, 1, false}, {21, true, 2, false}, {16, true, 1, false},
      {7, false, 0, false},  {6, false, 0, true},
  };
  for (const Case& c : cases) {
    CheckupState state = listed({c.operation});
    rebuilds = 0;
    ignoreSelection = false;
    runOperationFromAction(false, {c.operation, {0.5, 0, 0}, false}, c.refresh,
                           {state, resultText, ignoreSelection}, worker(1), hooks());
    EXPECT_EQ(rebuilds, c.rebuilds) << c.operation;
    EXPECT_EQ(ignoreSelection, c.ignoresSelection) << c.operation;
    EXPECT_TRUE(state.results.empty()) << c.operation;
  }
  runs.clear();
  // The values -1 and 22 lie just outside 0 to 21. The worker would answer 4, so a result of 0
  // together with empty runs shows that it was not called. The answer is 0 here, while an unlinked
  // kind gives nullopt.
  for (int32_t outside : {-1, 22, 29}) {
    CheckupState state = listed({0});
    EXPECT_EQ(runOperationFromAction(false, {outside, {}, false}, true,
                                     {state, resultText, ignoreSelection}, worker(4), hooks()),
              0);
    EXPECT_EQ(
        fixIssueKind({outside, {}, false}, false, {state, resultText, ignoreSelection}, worker(4)),
        0);
    EXPECT_EQ(state.results.size(), 1u);
  }
  EXPECT_TRUE(runs.empty());
}

TEST_F(PathmendDispatch, NothingFoundNamesNoStepAndAnUnlinkedWorkerLeavesEverything) {
  // Taken before the undo context opens, so that the same number afterwards proves that a run with
  // nothing found leaves no step behind.
  const int steps = qxhost::undo::pastSteps();
  CheckupState state = listed({0, 5});
  resultText = "earlier";
  qxhost::undo::beginContext();
  EXPECT_EQ(runOperationFromAction(true, {0, {}, false}, false,
                                   {state, resultText, ignoreSelection}, worker(0), hooks()),
            0);
  qxhost::undo::endContext();
  EXPECT_EQ(resultText, "No stray points found in selection");
  EXPECT_EQ(qxhost::undo::pastSteps(), steps);
  // A marker text: if the unlinked run wrote any result, the comparison below would fail.
  resultText = "earlier";
  shown.clear();
  EXPECT_EQ(runOperationFromAction(false, {5, {}, false}, true,
                                   {state, resultText, ignoreSelection}, worker(2), hooks()),
            std::nullopt);
  EXPECT_EQ(resultText, "earlier");
  EXPECT_TRUE(shown.empty());
  // Two kinds were listed, so the first run dropped kind 0 although it found nothing.
  EXPECT_EQ(state.results.size(), 1u) << "the unlinked kind stays listed";
}

TEST_F(PathmendDispatch, FixingAKindShowsNothingAndAlwaysDropsItsEntry) {
  CheckupState state = listed({2, 15});
  ignoreSelection = false;
  // No hooks are passed here, so the text goes to resultText alone. Kind 15 is above 6, so
  // ignoreSelection stays false.
  EXPECT_EQ(fixIssueKind({15, {0.3, 0, 0}, false}, false, {state, resultText, ignoreSelection},
                         worker(0)),
            0);
  EXPECT_EQ(resultText, "No closable open paths found");
  EXPECT_FALSE(ignoreSelection);
  ASSERT_EQ(state.results.size(), 1u);
  EXPECT_EQ(state.results[0].operation, 2);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].p1, 0.3);
}

TEST_F(PathmendDispatch, AProfileRunsEveryEntryInOrderUnderOneStep) {
  CheckupState state = listed({1});
  CheckupProfile profile;
  // The kinds run downwards, 2, 1, 0, so a dispatcher that sorted them or followed the checkup
  // list would fail the order checks below.
  profile.entries = {{2, {0.1, 0, 0}, false}, {1, {0, 0.2, 0}, false}, {0, {}, false}};
  qxhost::undo::beginContext();
  fixUsingProfile(profile, false, {state, resultText, ignoreSelection}, worker(1), hooks());
  qxhost::undo::endContext();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].operation, 2);
  EXPECT_EQ(runs[1].operation, 1);
  EXPECT_EQ(runs[2].operation, 0);
  EXPECT_FALSE(state.valid);
  EXPECT_TRUE(checkupHeader(state).empty());
  // Three entries ran, yet the results are rebuilt once, for the profile as a whole.
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(qxhost::undo::lastUndoText(), "Undo Fix Using Profile");

  std::vector<CheckupProfile> profiles(2);
  profiles[0].name[0] = u'A';
  const std::u16string job = u"Job Profile";
  std::copy(job.begin(), job.end(), profiles[1].name.begin());
  EXPECT_EQ(profileNamed(profiles, u"Job Profile"), &profiles[1]);
  // An unknown name falls back to the first profile; with no profiles at all the answer is null,
  // which callers have to expect.
  EXPECT_EQ(profileNamed(profiles, u"Gone"), &profiles[0]);
  EXPECT_EQ(profileNamed({}, u"Gone"), nullptr);
  // A profile of 64 units is named by its stored form, the first 63; a name of 63 units
  // that is a profile of its own is that profile.
  const std::u16string long64(64, u'L');
  // Growing the vector may move the profiles, so pointers found earlier must not be used after
  // this; the checks below look the names up again.
  profiles.resize(4);
  std::copy(long64.begin(), long64.end(), profiles[2].name.begin());
  StoredName stored{};
  storeName(stored, long64);
  EXPECT_EQ(profileNamed(profiles, stored.data()), &profiles[2]);
  std::copy_n(long64.begin(), 63, profiles[3].name.begin());
  // Both profiles 2 and 3 now fit the stored 63 units. The exact name wins although the longer one
  // comes first in the list.
  EXPECT_EQ(profileNamed(profiles, stored.data()), &profiles[3]);
}

}  // namespace
}  // namespace pathmend
