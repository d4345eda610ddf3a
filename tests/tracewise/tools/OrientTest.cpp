// The Orient tool in TracewiseNeo.aip, driven by gestures in the headless host: a reference
// line laid by two clicks, then swung by either end; the selected art turns by the line's
// turn about the other end (every anchor checked against the rotation worked out here),
// "BBAccumRotation" grows on every leaf, Alt turns copies, Transform Again repeats, Escape
// leaves the document exactly as it was, and the line kept in the document follows undo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "qxhost/App.h"
#include "qxhost/Text.h"

namespace {

constexpr double kPi = std::numbers::pi;

class Orient : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) { return TracewiseToolTest::run("Orient Tool", gestures); }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  // A group of two open paths, selected with its members.
  HostArtHandle selectedGroup() {
    const auto* groups = acquire<HostArtSuite>();
    HostArtHandle layerGroup = nullptr, group = nullptr;
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    layers->GetCurrentLayer(&layer);
    groups->GetFirstArtOfLayer(layer, &layerGroup);
    EXPECT_EQ(groups->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, layerGroup, &group), 0);
    HostArtHandle a = newPath({{250, 250}, {300, 260}, {330, 300}}, false, group);
    HostArtHandle b = newPath({{240, 320}, {280, 340}}, false, group);
    for (HostArtHandle x : {group, a, b})
      groups->SetArtUserAttr(x, hostart::kSelected, hostart::kSelected);
    return group;
  }
  std::vector<HostArtHandle> leavesOf(HostArtHandle group) {
    std::vector<HostArtHandle> out;
    HostArtHandle c = nullptr;
    for (art()->GetArtFirstChild(group, &c); c; art()->GetArtSibling(c, &c)) out.push_back(c);
    return out;
  }
  std::vector<HostArtHandle> groups() {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    HostArtHandle top = nullptr, a = nullptr;
    layers->GetCurrentLayer(&layer);
    art()->GetFirstArtOfLayer(layer, &top);
    std::vector<HostArtHandle> out;
    for (art()->GetArtFirstChild(top, &a); a; art()->GetArtSibling(a, &a)) {
      int16_t type = 0;
      art()->GetArtType(a, &type);
      if (type == hostart::kGroup) out.push_back(a);
    }
    return out;
  }
  std::vector<HostRealPoint> anchorsOf(HostArtHandle group) {
    std::vector<HostRealPoint> out;
    for (HostArtHandle leaf : leavesOf(group)) {
      bool closed = false;
      for (const HostPathSegment& s : segments(leaf, closed)) out.push_back(s.p);
    }
    return out;
  }
  // The accumulated rotation the art keeps as text; NAN without one.
  double accumRotation(HostArtHandle a) {
    const auto* dicts = acquire<HostDictionarySuite>();
    const auto* strings =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    HostDictionaryRef d = nullptr;
    if (art()->GetDictionary(a, &d) != 0 || !d) return NAN;
    HostUnicodeString s = nullptr;
    strings->NewFromUTF8("", 0, &s);
    double value = NAN;
    if (dicts->GetUnicodeStringEntry(d, dicts->Key("BBAccumRotation"), s) == 0) {
      const char16_t* text = nullptr;
      int32_t n = 0;
      strings->GetUTF16(s, &text, &n);
      value = std::strtod(std::string(text, text + n).c_str(), nullptr);
    }
    strings->Dispose(s);
    return value;
  }
  // The document's reference line; empty without one.
  std::vector<double> referenceLine() {
    const auto* dicts = acquire<HostDictionarySuite>();
    const auto* arrays = acquire<HostArraySuite>();
    const auto* docs = acquire<HostDocumentSuite>();
    HostDictionaryRef d = nullptr;
    HostArrayRef a = nullptr;
    std::vector<double> out;
    if (docs->GetDictionary(&d) != 0 ||
        dicts->GetArrayEntry(d, dicts->Key("QXTracewiseOR"), &a) != 0)
      return out;
    for (int32_t i = 0; i < arrays->Size(a); ++i) {
      double v = NAN;
      arrays->GetRealEntry(a, i, &v);
      out.push_back(v);
    }
    return out;
  }
};

HostRealPoint turned(const HostRealPoint& p, const HostRealPoint& pivot, double a) {
  const double x = p.h - pivot.h, y = p.v - pivot.v;
  return {pivot.h + x * std::cos(a) - y * std::sin(a), pivot.v + x * std::sin(a) + y * std::cos(a)};
}

void expectTurned(const std::vector<HostRealPoint>& got, const std::vector<HostRealPoint>& was,
                  const HostRealPoint& pivot, double a) {
  ASSERT_EQ(got.size(), was.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const HostRealPoint want = turned(was[i], pivot, a);
    EXPECT_NEAR(got[i].h, want.h, 1e-9) << i;
    EXPECT_NEAR(got[i].v, want.v, 1e-9) << i;
  }
}

// The line (100, 100)-(200, 100); swinging its end to straight up turns by 90 degrees about
// the start, swinging its start to above the end turns by -90 degrees about the end.
TEST_F(Orient, TheArtTurnsByTheLinesTurnAboutTheOtherEnd) {
  struct Case {
    const char* name;
    HostRealPoint grab, to, pivot;
    double angle;
  };
  const Case cases[] = {
      {"the end swings", {200, 100}, {100, 180}, {100, 100}, kPi / 2},
      {"the start swings", {100, 100}, {200, 180}, {200, 100}, 3 * kPi / 2},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostArtHandle group = selectedGroup();
    const std::vector<HostRealPoint> was = anchorsOf(group);
    const std::string at = std::to_string(c.to.h) + " " + std::to_string(c.to.v);
    const std::string grab = std::to_string(c.grab.h) + " " + std::to_string(c.grab.v);
    ASSERT_TRUE(run(click(100, 100) + click(200, 100) + "hover " + grab + "\npress " + grab +
                    "\ndrag " + at + "\ndrag " + at + "\nrelease " + at +
                    "\nexpect-undo-text Undo Orient Art\n"))
        << failures;
    expectTurned(anchorsOf(group), was, c.pivot, c.angle);
    for (HostArtHandle leaf : leavesOf(group))
      EXPECT_NEAR(accumRotation(leaf), c.angle, 1e-12) << "every leaf's rotation grew";
    art()->DisposeArt(group);
    ASSERT_TRUE(run("key escape down\nhover 0 0\nkey escape up\n")) << failures;
  }
}

// Alt at release leaves the original and selects a turned copy; Transform Again turns a
// copy of that copy by as much again.
TEST_F(Orient, AltTurnsCopiesAndTransformAgainRepeats) {
  start();
  HostArtHandle group = selectedGroup();
  const std::vector<HostRealPoint> was = anchorsOf(group);
  ASSERT_TRUE(run(click(100, 100) + click(200, 100) +
                  "hover 200 100\npress 200 100\ndrag 100 180\nrelease 100 180 alt\n"))
      << failures;
  std::vector<HostArtHandle> all = groups();
  ASSERT_EQ(all.size(), 2u);
  expectTurned(anchorsOf(group), was, {100, 100}, 0);
  HostArtHandle copy = all[0] == group ? all[1] : all[0];
  expectTurned(anchorsOf(copy), was, {100, 100}, kPi / 2);
  int32_t attrs = 0;
  art()->GetArtUserAttr(group, hostart::kSelected, &attrs);
  EXPECT_EQ(attrs, 0) << "the original is not selected";
  art()->GetArtUserAttr(copy, hostart::kSelected, &attrs);
  EXPECT_NE(attrs, 0) << "the copy is";
  EXPECT_NEAR(accumRotation(leavesOf(copy)[0]), kPi / 2, 1e-12);
  EXPECT_TRUE(std::isnan(accumRotation(leavesOf(group)[0])));
  ASSERT_TRUE(run("transform-again\nexpect-undo-text Undo Transform\n")) << failures;
  all = groups();
  ASSERT_EQ(all.size(), 3u);
  int turnedTwice = 0;
  for (HostArtHandle g : all) {
    const std::vector<HostRealPoint> now = anchorsOf(g);
    const HostRealPoint want = turned(was[0], {100, 100}, kPi);
    if (std::hypot(now[0].h - want.h, now[0].v - want.v) < 1e-9) ++turnedTwice;
  }
  EXPECT_EQ(turnedTwice, 1);
}

TEST_F(Orient, EscapeDuringTheSwingLeavesTheArtExactly) {
  start();
  HostArtHandle group = selectedGroup();
  const std::vector<HostRealPoint> was = anchorsOf(group);
  ASSERT_TRUE(run(click(100, 100) + click(200, 100) +
                  "hover 200 100\npress 200 100\ndrag 150 180\ndrag 100 180\n"
                  "key escape down\ndrag 90 180\nrelease 90 180\nkey escape up\n"))
      << failures;
  const std::vector<HostRealPoint> now = anchorsOf(group);
  ASSERT_EQ(now.size(), was.size());
  for (size_t i = 0; i < now.size(); ++i) {
    EXPECT_EQ(now[i].h, was[i].h);
    EXPECT_EQ(now[i].v, was[i].v);
  }
  EXPECT_TRUE(std::isnan(accumRotation(leavesOf(group)[0])));
}

// The line is kept in the document: after a swing the swung line, after undoing it the
// line as it was, from which the next swing turns again.
TEST_F(Orient, TheReferenceLineFollowsUndo) {
  start();
  HostArtHandle group = selectedGroup();
  const std::vector<HostRealPoint> was = anchorsOf(group);
  ASSERT_TRUE(run(click(100, 100) + click(200, 100))) << failures;
  EXPECT_EQ(referenceLine(), (std::vector<double>{100, 100, 200, 100}));
  ASSERT_TRUE(run("hover 200 100\npress 200 100\ndrag 100 180\nrelease 100 180\n")) << failures;
  const std::vector<double> swung = referenceLine();
  ASSERT_EQ(swung.size(), 4u);
  EXPECT_NEAR(swung[2], 100, 1e-9);
  EXPECT_NEAR(swung[3], 200, 1e-9);
  ASSERT_TRUE(run("undo\n")) << failures;
  EXPECT_EQ(referenceLine(), (std::vector<double>{100, 100, 200, 100}));
  expectTurned(anchorsOf(group), was, {100, 100}, 0);
  ASSERT_TRUE(run("hover 200 100\npress 200 100\ndrag 200 200\nrelease 200 200\n")) << failures;
  expectTurned(anchorsOf(group), was, {100, 100}, kPi / 4);
}

// The host's snapping reaches at most 8 pixels for the tool (a guide 7 pixels away snaps,
// one 9 away not, whatever the host's own tolerance of 3), and the host's tolerance is
// as it was afterwards.
TEST_F(Orient, TheHostSnapsWithinEightPixelsAndKeepsItsTolerance) {
  setFlag("ORSnapToObjectsOnly", false);  // guides too
  start();
  preferences()->PutIntegerPreference(nullptr, "snappingTolerance", 3);
  ASSERT_TRUE(
      run("smart-guides on\nguide h 150\nhover 50 157\nexpect-info 16 150\n"
          "hover 50 159\nexpect-info 16 159\n"))
      << failures;
  int32_t tolerance = 0;
  ASSERT_EQ(preferences()->GetIntegerPreference(nullptr, "snappingTolerance", &tolerance), 0);
  EXPECT_EQ(tolerance, 3);
}

// Objects the tool snaps to besides paths: a point-text frame's anchor, and an anchor of a
// symbol's definition where the instance puts it (scaled by 2 and moved), which is no
// corner of the instance.
TEST_F(Orient, ItSnapsToPointTextAnchorsAndSymbolAnchors) {
  start();
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  doc::ArtRef frame;
  ASSERT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {100, 200}, frame), 0);
  qxhost::text::Story story;
  story.chars = U"Anchor";
  ASSERT_EQ(qxhost::text::setStory(m, frame, story), 0);
  HostArtHandle triangle = newPath({{0, 0}, {10, 0}, {5, 8}}, true);
  const auto* symbols = acquire<HostSymbolSuite>();
  const auto* strings =
      acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  HostUnicodeString name = nullptr;
  ASSERT_EQ(strings->NewFromUTF8("Tri", -1, &name), 0);
  HostPatternHandle symbol = nullptr;
  ASSERT_EQ(symbols->NewSymbol(triangle, name, &symbol), 0);
  strings->Dispose(name);
  ASSERT_EQ(art()->DisposeArt(triangle), 0);
  const HostRealMatrix place{2, 0, 0, 2, 200, 100};
  HostArtHandle instance = nullptr;
  ASSERT_EQ(symbols->PlaceSymbol(symbol, &place, &instance), 0);
  ASSERT_TRUE(
      run("hover 104 203\nexpect-info 15 100\nexpect-info 16 200\n"
          "hover 211 114\nexpect-info 15 210\nexpect-info 16 116\n"))
      << failures;
}

// The two ends of a point text's first baseline snap: its start (which is the anchor) and the
// end of its last glyph's advance; the second line's ends do not.
TEST_F(Orient, ItSnapsToTheEndsOfThePointTextsFirstBaseline) {
  start();
  namespace doc = qxhost::doc;
  doc::Model& m = doc::Model::current();
  doc::ArtRef frame;
  ASSERT_EQ(qxhost::text::newPointText(m, doc::PaintOrder::AboveAll, {}, 0, {100, 300}, frame), 0);
  qxhost::text::Story story;
  story.chars = U"lll\nllllll";
  story.defaults.size = 20;
  ASSERT_EQ(qxhost::text::setStory(m, frame, story), 0);
  // The advance of one glyph, from the host's own layout of the frame.
  const std::vector<qxhost::text::PlacedGlyph> glyphs = qxhost::text::layout(m, frame);
  ASSERT_GE(glyphs.size(), 2u);
  const double advance = glyphs[1].toPage.tx - glyphs[0].toPage.tx;
  ASSERT_GT(advance, 1);
  const double end = 100 + 3 * advance;
  struct Case {
    double x, y;  // hovered
    double h, v;  // the point the Info panel shows
  };
  const Case cases[] = {
      {end + 2, 302, end, 300},  // the first line's end
      {end + 2, 298, end, 300},
      // The second line (24 lower) runs on to 100 + 6 advances: its end is no snap point.
      {100 + 6 * advance + 2, 277, 100 + 6 * advance + 2, 277},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    ASSERT_TRUE(run("hover " + std::to_string(k.x) + " " + std::to_string(k.y) + "\n")) << failures;
    const auto& info = qxhost::app::infoPanel();
    ASSERT_TRUE(info.count(15) && info.count(16));
    EXPECT_NEAR(info.at(15), k.h, 1e-6);
    EXPECT_NEAR(info.at(16), k.v, 1e-6);
  }
}

}  // namespace

namespace {

// A document opened with a reference line in it gives the selected tool that line: a drag
// from its end swings the selection about its start at once.
TEST_F(Orient, AnOpenedDocumentsReferenceLineIsTakenUp) {
  start();
  HostArtHandle group = selectedGroup();
  const std::vector<HostRealPoint> was = anchorsOf(group);
  ASSERT_TRUE(run("hover 300 300\n")) << failures;
  // The line from (100, 100) to (200, 100), as the tool stores it.
  const auto* dicts = acquire<HostDictionarySuite>();
  const auto* arrays = acquire<HostArraySuite>();
  HostDictionaryRef d = nullptr;
  HostArrayRef line = nullptr;
  ASSERT_EQ(acquire<HostDocumentSuite>()->GetDictionary(&d), 0);
  ASSERT_EQ(arrays->CreateArray(&line), 0);
  const double ends[] = {100, 100, 200, 100};
  for (int32_t i = 0; i < 4; ++i) ASSERT_EQ(arrays->SetRealEntry(line, i, ends[i]), 0);
  ASSERT_EQ(dicts->SetArrayEntry(d, dicts->Key("QXTracewiseOR"), line), 0);
  acquire<HostCountedObjectSuite>()->Release(line);
  acquire<HostCountedObjectSuite>()->Release(d);
  ASSERT_EQ(referenceLine(), (std::vector<double>{100, 100, 200, 100}));
  ASSERT_TRUE(
      run("broadcast AI Document Opened Notifier\n"
          "hover 200 100\npress 200 100\ndrag 100 180\ndrag 100 180\nrelease 100 180\n"))
      << failures;
  expectTurned(anchorsOf(group), was, {100, 100}, kPi / 2);
}

}  // namespace

namespace {

// The snap ring shows only while the cursor is on a point: after the cursor left an anchor
// for an end of the placed line, the picture of the view has no red ring around the cursor
// (red pixels 6 to 10 view pixels away from it, off the line), though it had one on the anchor.
TEST_F(Orient, TheSnapRingLeavesWithTheAnchor) {
  start();
  newPath({{250, 250}, {300, 300}}, false);
  const auto* views = acquire<HostDocumentViewSuite>();
  HostDocumentView view = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &view), 0);
  auto ringPixels = [&](const std::string& gestures, const HostRealPoint& at) {
    HostViewPoint c{};
    EXPECT_EQ(views->ArtworkPointToViewPoint(view, &at, &c), 0);
    return countPicturePixelsAt(
        "Orient Tool", gestures, "save-view", [&](int x, int y, int r, int g, int b) {
          const double dx = x + 0.5 - c.h, dy = y + 0.5 - c.v, d = std::hypot(dx, dy);
          return r > 200 && g < 80 && b < 80 && d >= 6 && d <= 10 && std::abs(dy) > 3;
        });
  };
  const std::string line = click(100, 100) + click(180, 100);
  EXPECT_GT(ringPixels(line + "hover 250.5 250.5\n", {250, 250}), 10) << "a ring on the anchor";
  EXPECT_EQ(ringPixels(line + "hover 250.5 250.5\nhover 180.5 100.5\n", {180.5, 100.5}), 0)
      << "no ring beside the line's end";
}

}  // namespace
