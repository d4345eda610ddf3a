// The automatic checkup's schedule on a clock of the test's own: changes counted and let
// settle, the delay since the opening, pauses, results going stale, the records following
// the open documents.
#include <gtest/gtest.h>

#include <vector>

#include "pathmend/checkup/AutoCheckup.h"

namespace pathmend {
namespace {

HostDocumentHandle doc(uintptr_t n) { return reinterpret_cast<HostDocumentHandle>(n); }

constexpr uint64_t kMinute = 60 * 1000;

struct Session {
  AutoCheckupSchedule schedule;
  AutoCheckupOptions options;
  CheckupState state;
  OpenDocuments docs{doc(1), {doc(1)}};
  uint64_t now = 1000;
  // Ticks once a second until a checkup is due; answers the tick that was due (0: none in
  // `most` ticks). A due checkup is run.
  int dueWithin(int most) {
    for (int t = 1; t <= most; ++t) {
      now += 1000;
      if (schedule.tick(docs, now, options, state)) {
        schedule.checkupRan(docs, now, state);
        return t;
      }
    }
    return 0;
  }
  void changes(int n) {
    for (int i = 0; i < n; ++i) schedule.selectionChanged(docs, state);
  }
};

TEST(PathmendAutoCheckup, ChangesCountOnceTheySettle) {
  Session r;
  r.options.onChange = true;
  r.options.changeCount = 100;
  r.options.onDocumentOpen = true;
  EXPECT_TRUE(r.schedule.documentOpened(r.docs, r.now, r.options, r.state));
  r.schedule.checkupRan(r.docs, r.now, r.state);
  r.schedule.documentChanged(r.docs, false, r.state);  // the opening's own change
  EXPECT_EQ(r.schedule.records()[0].changes, 0);
  // A burst of edits with ticks between them: nothing runs while it goes on.
  for (int i = 0; i < 101; ++i) {
    r.changes(1);
    if (i % 2 == 1) {
      EXPECT_EQ(r.dueWithin(1), 0);
    }
  }
  EXPECT_EQ(r.dueWithin(10), 4);
  EXPECT_EQ(r.schedule.records()[0].changes, 0);
  // Exactly the count is not more than it.
  r.changes(100);
  EXPECT_EQ(r.dueWithin(10), 0);
}

TEST(PathmendAutoCheckup, DelaySinceOpeningNeedsAChangeOnTheTimedPath) {
  Session r;
  r.options.onDelay = true;
  r.options.delayMinutes = 5;
  EXPECT_FALSE(r.schedule.documentOpened(r.docs, r.now, r.options, r.state));
  EXPECT_EQ(r.schedule.records()[0].changes, 1);
  EXPECT_EQ(r.dueWithin(299), 0);
  EXPECT_EQ(r.dueWithin(5), 2);  // just past five minutes
  EXPECT_EQ(r.dueWithin(20 * 60), 0);  // never edited since
  r.changes(1);
  r.now += 5 * kMinute;
  EXPECT_EQ(r.dueWithin(10), 4);
}

TEST(PathmendAutoCheckup, PausedAndSelectionResultsPutItOff) {
  struct Case {
    const char* name;
    bool paused, selectionResults, wait;
    int due;
  };
  const std::vector<Case> cases = {
      {"running", false, false, true, 4},
      {"paused", true, false, true, 0},
      {"selection results shown", false, true, true, 0},
      {"selection results shown, not waiting", false, true, false, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session r;
    r.options.onChange = true;
    r.options.changeCount = 10;
    r.options.paused = c.paused;
    r.options.waitForSelectionResults = c.wait;
    r.schedule.documentOpened(r.docs, r.now, r.options, r.state);
    r.changes(11);
    r.state.valid = c.selectionResults;
    r.state.selection = c.selectionResults;
    EXPECT_EQ(r.dueWithin(4), c.due);
    if (c.due == 0) {
      // Put off and tried again four seconds later.
      EXPECT_EQ(r.schedule.settleCountdown(), 4);
      r.options.paused = false;
      r.state.valid = false;
      EXPECT_EQ(r.dueWithin(10), 4);
    }
  }
}

TEST(PathmendAutoCheckup, ResultsGoStaleAndRecordsFollowTheDocuments) {
  Session r;
  r.schedule.documentOpened(r.docs, r.now, r.options, r.state);
  r.schedule.documentChanged(r.docs, false, r.state);
  r.state.valid = true;
  r.state.selection = false;
  r.changes(1);
  EXPECT_TRUE(r.state.valid);  // a document checkup survives a selection change
  r.state.selection = true;
  r.changes(1);
  EXPECT_FALSE(r.state.valid);
  r.state.valid = true;
  r.schedule.undoOrRedo(r.state);
  EXPECT_FALSE(r.state.valid);
  r.state.valid = true;
  r.schedule.documentChanged(r.docs, false, r.state);
  EXPECT_FALSE(r.state.valid);
  // The checkup's own temporary changes are not the user's.
  r.state.temporaryChanges = true;
  r.schedule.checkupRan(r.docs, r.now, r.state);
  r.changes(1);
  EXPECT_EQ(r.schedule.records()[0].changes, 0);

  r.docs = {doc(2), {doc(1), doc(2)}};
  r.schedule.documentOpened(r.docs, r.now, r.options, r.state);
  r.schedule.documentChanged(r.docs, false, r.state);  // the opening's own
  EXPECT_EQ(findDocumentRecordIndex(r.schedule.records(), doc(2)), 1);
  EXPECT_EQ(findDocumentRecordIndex(r.schedule.records(), doc(3)), -1);
  r.docs = {doc(2), {doc(2)}};
  r.schedule.documentChanged(r.docs, true, r.state);
  ASSERT_EQ(r.schedule.records().size(), 1u);
  EXPECT_EQ(r.schedule.records()[0].document, doc(2));
  std::vector<DocumentCheckupRecord> records = r.schedule.records();
  pruneClosedDocumentRecords(records, {});
  EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace pathmend
