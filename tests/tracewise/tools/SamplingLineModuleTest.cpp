// The Dirodava Rido Vod tool in TracewiseNeo.aip, driven by gestures in the headless host: the
// line lands in the document's record under its undo texts, undo and redo bring the record
// and the tool's line back, the recalculation waits for three ticks, and the cursors and key
// hints follow the line.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/DictionarySuites.h"
#include "qxhost/UI.h"

namespace {

constexpr const char* kTool = "Dirodava Rido Vod Tool";
constexpr const char* kCapture = "rasterize suite: rasterize ->";

class SamplingLineModule : public qxtest::TracewiseToolTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  // The document's record as (x, y) pairs; empty without one.
  std::vector<std::pair<double, double>> record() {
    const auto* documents = acquire<HostDocumentSuite>();
    const auto* dictionaries = acquire<HostDictionarySuite>();
    const auto* arrays = acquire<HostArraySuite>();
    const auto* counted = acquire<HostCountedObjectSuite>();
    std::vector<std::pair<double, double>> out;
    HostDictionaryRef d = nullptr;
    if (documents->GetDictionary(&d) != 0 || d == nullptr) return out;
    const HostDictKey key = dictionaries->Key("QXTracewiseGA_SL");
    HostArrayRef a = nullptr;
    if (dictionaries->IsKnown(d, key) && dictionaries->GetArrayEntry(d, key, &a) == 0 && a) {
      for (int32_t i = 0; i + 1 < arrays->Size(a); i += 2) {
        double x = 0, y = 0;
        arrays->GetRealEntry(a, i, &x);
        arrays->GetRealEntry(a, i + 1, &y);
        out.emplace_back(x, y);
      }
      counted->Release(a);
    }
    counted->Release(d);
    return out;
  }
  using Nodes = std::vector<std::pair<double, double>>;
};

TEST_F(SamplingLineModule, EditsAreWrittenUnderTheirUndoTextsAndUndoBringsTheLineBack) {
  start();
  ASSERT_TRUE(run(kTool,
                  "hover 50 100\npress 50 100\ndrag-to 350 100 steps 4\nrelease 350 100\n"
                  "expect-undo-text Undo Create Dirodava Rido Vod Sampling Line\n"))
      << failures;
  EXPECT_EQ(record(), (Nodes{{50, 100}, {350, 100}}));

  // The end node moved: "Modify"; undone, the first line is the record and the tool's line
  // again (a drag from the old end moves it once more).
  ASSERT_TRUE(run(kTool,
                  "hover 350 100\npress 350 100\ndrag-to 300 200 steps 2\nrelease 300 200\n"
                  "expect-undo-text Undo Modify Dirodava Rido Vod Sampling Line\n"))
      << failures;
  EXPECT_EQ(record(), (Nodes{{50, 100}, {300, 200}}));
  ASSERT_TRUE(run(kTool, "undo\n")) << failures;
  EXPECT_EQ(record(), (Nodes{{50, 100}, {350, 100}}));
  ASSERT_TRUE(run(kTool, "redo\nundo\n")) << failures;
  ASSERT_TRUE(
      run(kTool, "hover 350 100\npress 350 100\ndrag-to 350 150 steps 2\nrelease 350 150\n"))
      << failures;
  EXPECT_EQ(record(), (Nodes{{50, 100}, {350, 150}}));

  // Alt on empty canvas removes line and record.
  ASSERT_TRUE(run(kTool,
                  "hover 200 300 alt\npress 200 300 alt\nrelease 200 300 alt\n"
                  "expect-undo-text Undo Remove Dirodava Rido Vod Sampling Line\n"))
      << failures;
  EXPECT_TRUE(record().empty());
  ASSERT_TRUE(run(kTool, "undo\n")) << failures;
  EXPECT_EQ(record(), (Nodes{{50, 100}, {350, 150}}));
}

TEST_F(SamplingLineModule, ClicksBuildALineNodeByNodeAndAltEndsIt) {
  setFlag("GADraggingCreatesTwoPointLine", false);
  start();
  ASSERT_TRUE(run(kTool, click(50, 50) + click(150, 50) +
                             "expect-undo-text Undo Create Dirodava Rido Vod Sampling Line\n" +
                             click(150, 150) + click(250, 150, "alt") +
                             "expect-undo-text Undo Extend Dirodava Rido Vod Sampling Line\n" +
                             "hover 300 300\npress 300 300\nrelease 300 300\n"))
      << failures;
  // The click after Alt ended the line starts a new one, which is not written yet.
  EXPECT_EQ(record(), (Nodes{{50, 50}, {150, 50}, {150, 150}, {250, 150}}));
}

TEST_F(SamplingLineModule, TheArtIsCapturedThreeTicksAfterAnEdit) {
  start();
  newSquare(0, 0, 400);
  const int before = qxtest::logCount(host, kCapture);
  ASSERT_TRUE(run(kTool,
                  "hover 50 100\npress 50 100\ndrag-to 350 100 steps 2\n"
                  "release 350 100\nticks 2\n"))
      << failures;
  EXPECT_EQ(qxtest::logCount(host, kCapture), before) << "not before the third tick";
  ASSERT_TRUE(run(kTool, "ticks 1\n")) << failures;
  const int once = qxtest::logCount(host, kCapture);
  EXPECT_EQ(once, before + 1);
  ASSERT_TRUE(run(kTool, "ticks 6\n")) << failures;
  EXPECT_EQ(qxtest::logCount(host, kCapture), once) << "the timer stops when it fires";
}

TEST_F(SamplingLineModule, CursorsAndKeyHintsFollowTheLine) {
  start();
  std::vector<std::pair<int, int>> hints;
  watchKeyHints(hints);
  struct Step {
    const char* gestures;
    int32_t cursor;
    const char* picture;
    std::pair<int, int> hint;  // the last one announced
  };
  const Step steps[] = {
      {"hover 20 20\n", 16020, "Crosshair.svg", {43, 0}},
      {"press 50 100\ndrag-to 350 100 steps 2\n", 16020, "Crosshair.svg", {43, 3}},
      {"release 350 100\n", 16039, "CrosshairOverLine.svg", {43, 7}},
      {"hover 200 103\n", 16039, "CrosshairOverLine.svg", {43, 8}},
      {"hover 200 103 alt\n", 16034, "OrientCopy.svg", {43, 8}},
      {"hover 50 100 alt\n", 16042, "CrosshairDeleteNode.svg", {43, 7}},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(run(kTool, s.gestures)) << failures;
    const qxhost::ui::CurrentCursor now = qxhost::ui::currentCursor();
    EXPECT_EQ(now.id, s.cursor) << s.gestures;
    EXPECT_EQ(now.picture, s.picture) << s.gestures;
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), s.hint) << s.gestures;
  }
}

}  // namespace
