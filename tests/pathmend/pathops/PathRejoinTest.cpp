// Rejoin Paths: the joining of entries, the partner choice, and the run on a document.
#include <gtest/gtest.h>

#include <cmath>

#include "CleanupFixture.h"
#include "HostLog.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/MeshSuites.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/pathops/PathRejoin.h"

namespace pathmend {
namespace {

SegmentRecord at(double x, double y) { return {x, y, x, y, x, y, true}; }
RejoinEntry entryOf(std::vector<SegmentRecord> s, int32_t style = 0) {
  RejoinEntry e;
  e.segments = std::move(s);
  e.style = style;
  return e;
}
std::vector<double> xs(const RejoinEntry& e) {
  std::vector<double> out;
  for (const SegmentRecord& s : e.segments) out.push_back(s.x);
  return out;
}

TEST(PathmendRejoin, AnEndMeetsAStartWithinTheTolerance) {
  // p2 starts 0.05 from p1's end, its first handle pointing on.
  SegmentRecord p2first = at(10.05, 0);
  p2first.outX = 13, p2first.outY = 1;
  std::vector<RejoinEntry> e = {entryOf({at(0, 0), at(10, 0)}),
                                entryOf({p2first, at(20, 0), at(30, 0)})};
  EXPECT_EQ(rejoinEntries(e, {0.1, 1, false, true}), 1);
  EXPECT_EQ(xs(e[0]), (std::vector<double>{0, 10, 20, 30}));
  // The joined anchor keeps p1's place; its out handle is p2's, moved with the anchor.
  EXPECT_DOUBLE_EQ(e[0].segments[1].outX, 12.95);
  EXPECT_EQ(e[0].segments[1].outY, 1);
  EXPECT_TRUE(e[1].consumed);
  EXPECT_EQ(e[1].absorbedBy, 0);
  // At document scale 10 the same gap is 0.5 real points: no join.
  std::vector<RejoinEntry> scaled = {entryOf({at(0, 0), at(10, 0)}),
                                     entryOf({at(10.05, 0), at(20, 0)})};
  EXPECT_EQ(rejoinEntries(scaled, {0.1, 10, false, true}), 0);
}

TEST(PathmendRejoin, DirectionsStylesAndTheAnchorLimit) {
  // End to end: joined only with different directions allowed, the partner reversed.
  for (const bool directions : {false, true}) {
    std::vector<RejoinEntry> e = {entryOf({at(0, 0), at(10, 0)}),
                                  entryOf({at(30, 0), at(20, 0), at(10.02, 0)})};
    EXPECT_EQ(rejoinEntries(e, {0.1, 1, false, directions}), directions ? 1 : 0);
    if (directions) EXPECT_EQ(xs(e[0]), (std::vector<double>{0, 10, 20, 30}));
  }
  // Start to start: the partner is reversed and put in front.
  std::vector<RejoinEntry> s = {entryOf({at(10, 0), at(20, 0)}),
                                entryOf({at(10.01, 0), at(0, 0), at(-10, 0)})};
  EXPECT_EQ(rejoinEntries(s, {0.1, 1, false, true}), 1);
  EXPECT_EQ(xs(s[0]), (std::vector<double>{-10, 0, 10, 20}));
  // Another art style is never joined unless allowed.
  for (const bool styles : {false, true}) {
    std::vector<RejoinEntry> e = {entryOf({at(0, 0), at(10, 0)}, 0),
                                  entryOf({at(10, 0), at(20, 0)}, 1)};
    EXPECT_EQ(rejoinEntries(e, {0.1, 1, styles, true}), styles ? 1 : 0);
  }
  // Two paths whose anchors add up past the limit stay apart, even as the only candidate.
  std::vector<SegmentRecord> big, other;
  for (int i = 0; i < 16000; ++i) big.push_back(at(i * 0.01, 1 + (i % 2)));
  big.back() = at(500, 0);
  for (int i = 0; i < 16000; ++i) other.push_back(at(500 + i * 0.01, -1 - (i % 2)));
  other.front() = at(500, 0);
  std::vector<RejoinEntry> limit = {entryOf(big), entryOf(other)};
  EXPECT_EQ(rejoinEntries(limit, {0.1, 1, false, true}), 0);
  EXPECT_EQ(limit[0].segments.size(), 16000u);
  EXPECT_FALSE(limit[1].consumed);
}

TEST(PathmendRejoin, ThreeEndsAtOneSpotJoinTheSmoothestPair) {
  // p0 arrives heading east at (10, 0); p1 leaves heading north, p2 leaves heading east:
  // p0 continues into p2.
  std::vector<RejoinEntry> e = {entryOf({at(0, 0), at(10, 0)}), entryOf({at(10, 0), at(10, 10)}),
                                entryOf({at(10, 0), at(20, 0)})};
  EXPECT_EQ(rejoinEntries(e, {0.1, 1, false, true}), 1);
  EXPECT_EQ(xs(e[0]), (std::vector<double>{0, 10, 20}));
  EXPECT_FALSE(e[1].consumed);
  // p1 leaves heading north and p2 arrives heading north: they continue each other better
  // than either continues p0, so p0 takes neither; p1 then takes p2 at its start.
  std::vector<RejoinEntry> f = {entryOf({at(0, 0), at(10, 0)}), entryOf({at(10, 0), at(10, 10)}),
                                entryOf({at(10, -10), at(10, 0)})};
  EXPECT_EQ(rejoinEntries(f, {0.1, 1, false, true}), 1);
  EXPECT_EQ(f[0].segments.size(), 2u);
  EXPECT_EQ(f[2].absorbedBy, 1);
  EXPECT_EQ(f[1].segments.front().y, -10);
}

TEST(PathmendRejoin, EndTangentsAlongHandlesOrTheNextOnes) {
  constexpr double kPi = 3.141592653589793;
  SegmentRecord a = at(0, 0), b = at(10, 0);
  std::vector<SegmentRecord> s = {a, b};
  EXPECT_DOUBLE_EQ(endTangentAngle(s, false, 0), 0);
  EXPECT_DOUBLE_EQ(endTangentAngle(s, false, 1), 0);
  // A start's own out handle; the last anchor's in handle.
  s[0].outX = 0, s[0].outY = 5;
  s[1].inX = 10, s[1].inY = -5;
  EXPECT_DOUBLE_EQ(endTangentAngle(s, false, 0), kPi / 2);
  EXPECT_DOUBLE_EQ(endTangentAngle(s, false, 1), kPi / 2);
  // Handles on their anchors: toward the next anchor's in handle, from the previous out.
  s[0].outX = 0, s[0].outY = 0;
  s[1].inX = 10, s[1].inY = 0;
  s[1].inX = 5, s[1].inY = -5;
  EXPECT_NEAR(endTangentAngle(s, false, 0), 2 * kPi - kPi / 4, 1e-12);
  EXPECT_EQ(endTangentAngle({a}, false, 0), 0);
}

// ---- the run on the headless host's document

class PathmendRejoinHost : public PathmendCleanupTest {
 protected:
  // Every position the operations call is built.
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    PathmendCleanupTest::TearDown();
  }
  void SetUp() override {
    PathmendCleanupTest::SetUp();
    acquire(sAIBeautifulStrokes);
    acquire(sAIDocument);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  RejoinRun run(double tolerance = 0.1) {
    RejoinRun r;
    r.options = RejoinOptions{tolerance, 1, false, true};
    return r;
  }
  bool alive(HostArtHandle a) {
    int16_t type = 0;
    return sAIArt->GetArtType(a, &type) == 0;
  }
  int32_t pathCount() {
    HostArtSet set = nullptr;
    uint64_t n = 0;
    collectDocumentPaths(set, n, true);
    if (set) sAIArtSet->DisposeArtSet(&set);
    return static_cast<int32_t>(n);
  }
};

TEST_F(PathmendRejoinHost, JoinsClosesSelectsAndDeletesThePartner) {
  // Three pieces of a square: joined into one path whose ends then meet and close it.
  HostArtHandle a = newPath({{0, 0}, {100, 0}}, false);
  HostArtHandle b = newPath({{100.03, 0}, {100, 100}, {0, 100}}, false);
  HostArtHandle c = newPath({{0, 100.02}, {0, 0.04}}, false);
  for (HostArtHandle p : {a, b, c}) paint(p, false, true);
  ASSERT_EQ(sAIArt->SetArtUserAttr(c, hostart::kSelected, hostart::kSelected), 0);
  // Ends closer than the redundant-point tolerance become one anchor when closing.
  RejoinRun r = run();
  r.redundantTolerance = 0.05;
  EXPECT_EQ(runRejoinPaths(false, false, r), 2);
  EXPECT_EQ(pathCount(), 1);
  // The set runs from the top: c took b, then a.
  ASSERT_TRUE(alive(c));
  EXPECT_FALSE(alive(a));
  EXPECT_FALSE(alive(b));
  EXPECT_EQ(anchorCount(c), 4);
  HostBool closed = 0;
  ASSERT_EQ(sAIPath->GetPathClosed(c, &closed), 0);
  EXPECT_TRUE(closed);
  for (int16_t i = 0; i < 4; ++i) {
    int16_t selected = 0;
    ASSERT_EQ(sAIPath->GetPathSegmentSelected(c, i, &selected), 0);
    EXPECT_TRUE(selected) << i;
  }
}

TEST_F(PathmendRejoinHost, AStraightClosedPathTakesPartThroughAnOpenCopy) {
  // A closed two-anchor line near another path's end: joined through its copy, the closed
  // path itself deleted.
  HostArtHandle line = newPath({{50, 0}, {50, 40}}, true);
  HostArtHandle path = newPath({{50, 40.05}, {50, 80}, {90, 80}}, false);
  for (HostArtHandle p : {line, path}) paint(p, false, true);
  EXPECT_EQ(runRejoinPaths(false, false, run()), 1);
  EXPECT_EQ(pathCount(), 1);
  EXPECT_FALSE(alive(line));
  // Without a partner the closed line stays as it was.
  HostArtHandle alone = newPath({{200, 0}, {200, 40}}, true);
  paint(alone, false, true);
  EXPECT_EQ(runRejoinPaths(false, false, run()), 0);
  EXPECT_TRUE(alive(alone));
  HostBool closed = 0;
  ASSERT_EQ(sAIPath->GetPathClosed(alone, &closed), 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(pathCount(), 2);
}

TEST_F(PathmendRejoinHost, AVariableWidthStrokeTakesPartOnlyWhenAllowed) {
  HostArtHandle a = newPath({{0, 200}, {100, 200}}, false);
  HostArtHandle b = newPath({{100, 200}, {200, 200}}, false);
  for (HostArtHandle p : {a, b}) paint(p, false, true);
  EXPECT_FALSE(hasVariableWidthStroke(a));
  // A stroke effect whose parameters take their widths from a profile, on a's stroke.
  const auto* dict = acquire<HostDictionarySuite>();
  const auto* effects = acquire<HostLiveEffectSuite>();
  HostLiveEffectHandle effect = nullptr;
  ASSERT_EQ(effects->GetNthLiveEffect(0, &effect), 0);
  HostDictionaryRef params = nullptr, stroke = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&params), 0);
  ASSERT_EQ(dict->CreateDictionary(&stroke), 0);
  ASSERT_EQ(dict->SetIntegerEntry(stroke, dict->Key("WidthSource"), hoststroke::kWidthProfile), 0);
  ASSERT_EQ(dict->SetDictionaryEntry(params, dict->Key(kHostStrokeParamsKey), stroke), 0);
  HostArtStyleHandle style = nullptr;
  ASSERT_EQ(sAIArtStyle->GetArtStyle(a, &style), 0);
  HostStyleParser parser = nullptr;
  ASSERT_EQ(sAIArtStyleParser->NewParser(&parser), 0);
  ASSERT_EQ(sAIArtStyleParser->ParseStyle(parser, style), 0);
  HostParserPaintField field = nullptr;
  ASSERT_EQ(sAIArtStyleParser->GetFocusStroke(parser, &field), 0);
  HostParserLiveEffect entry = nullptr;
  ASSERT_EQ(sAIArtStyleParser->NewParserLiveEffect(effect, params, &entry), 0);
  ASSERT_EQ(sAIArtStyleParser->InsertNthEffectOfPaintField(field, 0, entry), 0);
  HostArtStyleHandle made = nullptr;
  ASSERT_EQ(sAIArtStyleParser->CreateNewStyle(parser, &made), 0);
  ASSERT_EQ(sAIArtStyle->SetArtStyle(a, made), 0);
  sAIArtStyleParser->DisposeParser(parser);
  sAICountedObject->Release(stroke);
  sAICountedObject->Release(params);
  EXPECT_TRUE(hasVariableWidthStroke(a));

  RejoinRun r = run();
  r.options.differentStyles = true;
  EXPECT_EQ(runRejoinPaths(false, false, r), 0);
  r.variableWidth = true;
  EXPECT_EQ(runRejoinPaths(false, false, r), 1);
}

}  // namespace
}  // namespace pathmend
