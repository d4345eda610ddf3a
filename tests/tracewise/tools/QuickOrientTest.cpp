// The Quick Orient tool in TracewiseNeo.aip, driven by gestures in the headless host: a
// click on a square turned by 30 degrees (its accumulated rotation says so) turns it upright
// about its centre; with a constrain angle of 15 degrees a marquee over squares turned by
// 40 and 15 degrees turns only the first, by -25; Alt orients a path to the segment under
// the cursor; hovering and a cancelled marquee leave the document as it was. Each result
// is checked against the squares worked out here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/TextEngineSuites.h"

namespace {

constexpr double kPi = std::numbers::pi;

HostRealPoint turned(const HostRealPoint& p, const HostRealPoint& c, double a) {
  const double x = p.h - c.h, y = p.v - c.v;
  return {c.h + x * std::cos(a) - y * std::sin(a), c.v + x * std::sin(a) + y * std::cos(a)};
}

class QuickOrient : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Quick Orient Tool", gestures);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  const HostUnicodeStringSuite* strings() {
    return acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
  }
  // A square of side 60 about the centre, turned by `degrees`, its accumulated rotation
  // stored as the products store it.
  HostArtHandle turnedSquare(const HostRealPoint& c, double degrees) {
    std::vector<HostRealPoint> p;
    for (const HostRealPoint& q : upright(c)) p.push_back(turned(q, c, degrees * kPi / 180));
    HostArtHandle a = newPath(p, true);
    markRotation(a, degrees);
    return a;
  }
  // Stores the accumulated rotation as the products store it.
  void markRotation(HostArtHandle a, double degrees) {
    const auto* dicts = acquire<HostDictionarySuite>();
    HostDictionaryRef d = nullptr;
    EXPECT_EQ(art()->GetDictionary(a, &d), 0);
    char text[64];
    std::snprintf(text, sizeof text, "%.15f", degrees * kPi / 180);
    HostUnicodeString s = nullptr;
    strings()->NewFromUTF8(text, -1, &s);
    EXPECT_EQ(dicts->SetUnicodeStringEntry(d, dicts->Key("BBAccumRotation"), s), 0);
    strings()->Dispose(s);
  }
  static std::vector<HostRealPoint> upright(const HostRealPoint& c) {
    return {{c.h - 30, c.v + 30}, {c.h + 30, c.v + 30}, {c.h + 30, c.v - 30}, {c.h - 30, c.v - 30}};
  }
  std::vector<HostRealPoint> anchors(HostArtHandle a) {
    bool closed = false;
    std::vector<HostRealPoint> out;
    for (const HostPathSegment& s : segments(a, closed)) out.push_back(s.p);
    return out;
  }
  double accumRotation(HostArtHandle a) {
    const auto* dicts = acquire<HostDictionarySuite>();
    HostDictionaryRef d = nullptr;
    if (art()->GetDictionary(a, &d) != 0 || !d) return NAN;
    HostUnicodeString s = nullptr;
    strings()->NewFromUTF8("", 0, &s);
    double value = NAN;
    if (dicts->GetUnicodeStringEntry(d, dicts->Key("BBAccumRotation"), s) == 0) {
      const char16_t* text = nullptr;
      int32_t n = 0;
      strings()->GetUTF16(s, &text, &n);
      value = std::strtod(std::string(text, text + n).c_str(), nullptr);
    }
    strings()->Dispose(s);
    return value;
  }
};

void expectPoints(const std::vector<HostRealPoint>& got, const std::vector<HostRealPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].h, want[i].h, 1e-9) << i;
    EXPECT_NEAR(got[i].v, want[i].v, 1e-9) << i;
  }
}

TEST_F(QuickOrient, AClickTurnsATurnedSquareUpright) {
  start();
  const HostRealPoint c{200, 200};
  HostArtHandle square = turnedSquare(c, 30);
  const HostRealPoint corner = turned(upright(c)[0], c, kPi / 6);
  ASSERT_TRUE(run(click(corner.h, corner.v) + "expect-undo-text Undo Quick Orient\n")) << failures;
  expectPoints(anchors(square), upright(c));
  EXPECT_NEAR(accumRotation(square), 0, 1e-12);
}

TEST_F(QuickOrient, AMarqueeTurnsOnlyMisorientedArtToTheConstrainAngle) {
  preferences()->PutRealPreference(nullptr, "constrain/angle", 15);
  start();
  const HostRealPoint c1{100, 200}, c2{280, 200};
  HostArtHandle tilted = turnedSquare(c1, 40), oriented = turnedSquare(c2, 15);
  const std::vector<HostRealPoint> orientedWas = anchors(oriented);
  ASSERT_TRUE(run("hover 20 380\npress 20 380\ndrag 200 300\ndrag 390 20\nrelease 390 20\n"))
      << failures;
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& q : upright(c1)) want.push_back(turned(q, c1, 15 * kPi / 180));
  expectPoints(anchors(tilted), want);
  expectPoints(anchors(oriented), orientedWas);
  EXPECT_NEAR(accumRotation(tilted), 15 * kPi / 180, 1e-12);
}

// A path is marqueed by its pieces, not its bounds: a marquee in the empty corner of a
// diagonal's bounds leaves it, one across the diagonal turns it (about its centre, by the
// constrain angle 0 less its accumulated 40 degrees).
TEST_F(QuickOrient, AMarqueeTakesAPathOnlyWhereItsPiecesPass) {
  start();
  HostArtHandle diagonal = newPath({{200, 300}, {300, 200}}, false);
  markRotation(diagonal, 40);
  const std::vector<HostRealPoint> was = anchors(diagonal);
  ASSERT_TRUE(run("hover 295 290\npress 295 290\ndrag 280 280\ndrag 270 270\nrelease 270 270\n"))
      << failures;
  expectPoints(anchors(diagonal), was);
  ASSERT_TRUE(run("hover 240 270\npress 240 270\ndrag 250 260\ndrag 260 250\nrelease 260 250\n"))
      << failures;
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& q : was) want.push_back(turned(q, {250, 250}, -40 * kPi / 180));
  expectPoints(anchors(diagonal), want);
}

// The diagonal of a right triangle turned to the horizontal about its midpoint.
TEST_F(QuickOrient, AltOrientsAPathToTheSegmentUnderTheCursor) {
  start();
  HostArtHandle path = newPath({{100, 100}, {200, 100}, {100, 200}}, false);
  ASSERT_TRUE(run(click(150, 150, "alt"))) << failures;
  const HostRealPoint mid{150, 150};
  const double a = -(3 * kPi / 4);  // the chord from (200, 100) to (100, 200) lies at 135
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& q : std::vector<HostRealPoint>{{100, 100}, {200, 100}, {100, 200}})
    want.push_back(turned(q, mid, a));
  expectPoints(anchors(path), want);
}

TEST_F(QuickOrient, HoveringAndACancelledMarqueeChangeNothing) {
  start();
  const HostRealPoint c{200, 200};
  HostArtHandle square = turnedSquare(c, 30);
  const std::vector<HostRealPoint> was = anchors(square);
  const HostRealPoint corner = turned(upright(c)[0], c, kPi / 6);
  const std::string at = std::to_string(corner.h) + " " + std::to_string(corner.v);
  ASSERT_TRUE(run("hover " + at +
                  "\nhover 20 20\npress 20 20\ndrag 300 300\n"
                  "key escape down\ndrag 390 390\nrelease 390 390\nkey escape up\n"))
      << failures;
  const std::vector<HostRealPoint> now = anchors(square);
  ASSERT_EQ(now.size(), was.size());
  for (size_t i = 0; i < now.size(); ++i) {
    EXPECT_EQ(now[i].h, was[i].h);
    EXPECT_EQ(now[i].v, was[i].v);
  }
  EXPECT_NEAR(accumRotation(square), kPi / 6, 1e-12);
  int32_t past = -1, future = -1;
  acquire<HostUndoSuite>()->CountTransactions(&past, &future);
  EXPECT_EQ(past, 0) << "no undo step";
}

}  // namespace

namespace {

// A marquee over point texts outlines each text once for the whole gesture, however many
// drag steps it takes, and still turns the misoriented texts it reaches by their letters.
TEST_F(QuickOrient, AMarqueeOutlinesEachPointTextOncePerGesture) {
  start();
  const auto* frames = acquire<HostTextFrameSuite>();
  const auto* ranges = acquire<HostATETextRangeSuite>();
  std::vector<HostArtHandle> texts;
  for (int k = 0; k < 3; ++k) {
    HostArtHandle f = nullptr;
    ASSERT_EQ(frames->NewPointText(hostart::kPlaceAboveAll, nullptr, 0, {80.0 + 100 * k, 200}, &f),
              0);
    HostATETextRangeRef r = nullptr;
    ASSERT_EQ(frames->GetATETextRange(f, &r), 0);
    ASSERT_EQ(ranges->InsertAfter(r, u"Oh", 2), 0);
    ranges->Release(r);
    markRotation(f, 20);
    texts.push_back(f);
  }
  host.clearLog();
  std::string gesture = "hover 20 380\npress 20 380\n";
  for (int step = 0; step < 8; ++step)
    gesture += "drag " + std::to_string(300 + 10 * step) + " " + std::to_string(20 + step) + "\n";
  ASSERT_TRUE(run(gesture + "release 390 30\n")) << failures;
  EXPECT_EQ(qxtest::logCount(host, "create outline -> 0"), 3);
  for (HostArtHandle f : texts) EXPECT_NEAR(accumRotation(f), 0, 1e-12);
}

}  // namespace

namespace {

// Art drawn while the tool is selected becomes a target when a document opens, another
// view becomes active or the selection changes: a click then turns it upright.
TEST_F(QuickOrient, AnOpenedDocumentOrAnActiveViewCollectsTheTargetsAgain) {
  start();
  ASSERT_TRUE(run("hover 390 390\n")) << failures;
  const char* const notifiers[] = {"AI Document Opened Notifier",
                                   "AI Document View Style Active View Changed Notifier",
                                   "AI Art Selection Changed Notifier"};
  const HostRealPoint centres[] = {{100, 100}, {280, 280}, {100, 300}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(notifiers[i]);
    const HostRealPoint c = centres[i];
    HostArtHandle square = turnedSquare(c, 30);
    const HostRealPoint corner = turned(upright(c)[0], c, kPi / 6);
    ASSERT_TRUE(run(std::string("broadcast ") + notifiers[i] + "\n" + click(corner.h, corner.v)))
        << failures;
    expectPoints(anchors(square), upright(c));
  }
}

}  // namespace
