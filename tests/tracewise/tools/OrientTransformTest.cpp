// The Orient Transform tool in TracewiseNeo.aip, driven by gestures in the headless host:
// the first line (100, 100)-(200, 100) mapped onto a second line, plain, flipped, mirrored
// and with the size locked, every anchor checked against the similarity worked out here
// from the two lines; a transformation that would leave the drawing area is refused with
// nothing changed; Alt keeps the original and selects the copy; a group and its member
// selected together move once.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/ArtSuites.h"
#include "qxhost/Annotation.h"
#include "qxhost/UI.h"
#include "qxhost/ViewPicture.h"
#include "qxhost/Views.h"

namespace {

constexpr double kPi = std::numbers::pi;
const HostRealPoint kA{100, 100}, kB{200, 100}, kC{250, 150}, kD{250, 200};
const std::vector<HostRealPoint> kShape{{120, 130}, {180, 110}, {150, 160}};

// s R(angle) (p - from) + to, after reflecting p across the horizontal through `from` when
// `mirror`.
HostRealPoint similar(HostRealPoint p, const HostRealPoint& from, const HostRealPoint& to,
                      double angle, double s, bool mirror) {
  if (mirror) p.v = 2 * from.v - p.v;
  const double x = p.h - from.h, y = p.v - from.v;
  return {to.h + s * (x * std::cos(angle) - y * std::sin(angle)),
          to.v + s * (x * std::sin(angle) + y * std::cos(angle))};
}

class OrientTransform : public qxtest::TracewiseToolTest {
 protected:
  bool run(const std::string& gestures) {
    return TracewiseToolTest::run("Orient Transform Tool", gestures);
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  static std::string at(const HostRealPoint& p) {
    return std::to_string(p.h) + " " + std::to_string(p.v);
  }
  // A selected path of the shape; the tool picked again so that it takes the new selection.
  HostArtHandle selectedShape(HostArtHandle inside = nullptr) {
    HostArtHandle a = newPath(kShape, false, inside);
    art()->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected);
    return a;
  }
  void repick() { EXPECT_TRUE(TracewiseToolTest::run("Circle by Points Tool", "")); }
  // Both lines by clicks, the second one's end by a drag with `keys` pressed during it.
  std::string lines(const HostRealPoint& c, const HostRealPoint& d, const std::string& keys = "",
                    const std::string& releaseKeys = "") {
    std::string s = click(kA.h, kA.v) + click(kB.h, kB.v) + "hover " + at(c) + "\npress " + at(c) +
                    "\ndrag " + std::to_string(c.h + 1) + " " + std::to_string(c.v + 1) + "\n";
    for (char k : keys)
      s += std::string("key ") + (k == ' ' ? "space" : std::string(1, k)) + " down\n";
    s += "drag " + at(d) + "\n";
    for (char k : keys)
      s += std::string("key ") + (k == ' ' ? "space" : std::string(1, k)) + " up\n";
    return s + "release " + at(d) + (releaseKeys.empty() ? "" : " " + releaseKeys) + "\n";
  }
  std::vector<HostRealPoint> anchors(HostArtHandle a) {
    bool closed = false;
    std::vector<HostRealPoint> out;
    for (const HostPathSegment& s : segments(a, closed)) out.push_back(s.p);
    return out;
  }
};

void expectPoints(const std::vector<HostRealPoint>& got, const std::vector<HostRealPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].h, want[i].h, 1e-9) << i;
    EXPECT_NEAR(got[i].v, want[i].v, 1e-9) << i;
  }
}

TEST_F(OrientTransform, TheFirstLineLandsOnTheSecond) {
  struct Case {
    const char* name;
    const char* keys;  // pressed while the second line is dragged
    HostRealPoint to;
    double angle, scale;
    bool mirror;
  };
  // The second line (250, 150)-(250, 200) is a quarter turn and half the first one's length.
  const Case cases[] = {
      {"plain", "", kC, kPi / 2, 0.5, false},
      {"flipped", " ", kD, 3 * kPi / 2, 0.5, false},
      {"mirrored", "a", kC, kPi / 2, 0.5, true},
      {"mirror off, size locked", "as", kC, kPi / 2, 1, false},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostArtHandle a = selectedShape();
    repick();
    ASSERT_TRUE(run(lines(kC, kD, c.keys) + "expect-undo-text Undo Orient Transform\n"))
        << failures;
    std::vector<HostRealPoint> want;
    for (const HostRealPoint& p : kShape)
      want.push_back(similar(p, kA, c.to, c.angle, c.scale, c.mirror));
    expectPoints(anchors(a), want);
    art()->DisposeArt(a);
  }
}

TEST_F(OrientTransform, AResultOffTheDrawingAreaIsRefusedWithNothingChanged) {
  start();
  HostArtHandle a = selectedShape();
  repick();
  qxhost::ui::clearAlerts();
  const HostRealPoint c{90000, 90000}, d{90000, 90050};
  ASSERT_TRUE(run(lines(c, d))) << failures;
  expectPoints(anchors(a), kShape);
  const auto& alerts = qxhost::ui::alerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text,
            "Can't Orient Transform the objects. The requested transformation would make some "
            "objects fall completely off the drawing area.");
}

TEST_F(OrientTransform, AltKeepsTheOriginalAndSelectsTheCopy) {
  start();
  HostArtHandle a = selectedShape();
  repick();
  ASSERT_TRUE(run(lines(kC, kD, "", "alt"))) << failures;
  const std::vector<HostArtHandle> all = paths();
  ASSERT_EQ(all.size(), 2u);
  HostArtHandle copy = all[0] == a ? all[1] : all[0];
  expectPoints(anchors(a), kShape);
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& p : kShape) want.push_back(similar(p, kA, kC, kPi / 2, 0.5, false));
  expectPoints(anchors(copy), want);
  int32_t on = 0;
  art()->GetArtUserAttr(copy, hostart::kSelected, &on);
  EXPECT_NE(on, 0);
  art()->GetArtUserAttr(a, hostart::kSelected, &on);
  EXPECT_EQ(on, 0);
}

TEST_F(OrientTransform, AGroupAndItsMemberMoveOnce) {
  start();
  const auto* layers = acquire<HostLayerSuite>();
  HostLayerHandle layer = nullptr;
  HostArtHandle top = nullptr, group = nullptr;
  layers->GetCurrentLayer(&layer);
  art()->GetFirstArtOfLayer(layer, &top);
  ASSERT_EQ(art()->NewArt(hostart::kGroup, hostart::kPlaceInsideOnTop, top, &group), 0);
  HostArtHandle member = selectedShape(group);
  art()->SetArtUserAttr(group, hostart::kSelected, hostart::kSelected);
  repick();
  ASSERT_TRUE(run(lines(kC, kD))) << failures;
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& p : kShape) want.push_back(similar(p, kA, kC, kPi / 2, 0.5, false));
  expectPoints(anchors(member), want);
}

// Transform Again maps the result once more by the same similarity, as a step of its own;
// after Alt it transforms a copy of the selected copy and leaves that one in place.
TEST_F(OrientTransform, TransformAgainRepeatsTheMappingAndItsCopies) {
  const auto twice = [](const HostRealPoint& p) {
    return similar(similar(p, kA, kC, kPi / 2, 0.5, false), kA, kC, kPi / 2, 0.5, false);
  };
  start();
  HostArtHandle a = selectedShape();
  repick();
  ASSERT_TRUE(run(lines(kC, kD))) << failures;
  ASSERT_TRUE(run("transform-again\nexpect-undo-text Undo Transform\n")) << failures;
  std::vector<HostRealPoint> want;
  for (const HostRealPoint& p : kShape) want.push_back(twice(p));
  expectPoints(anchors(a), want);
  art()->DisposeArt(a);

  a = selectedShape();
  repick();
  ASSERT_TRUE(run(lines(kC, kD, "", "alt"))) << failures;
  ASSERT_EQ(paths().size(), 2u);
  ASSERT_TRUE(run("transform-again\n")) << failures;
  const std::vector<HostArtHandle> all = paths();
  ASSERT_EQ(all.size(), 3u);
  std::vector<HostRealPoint> once;
  for (const HostRealPoint& p : kShape) once.push_back(similar(p, kA, kC, kPi / 2, 0.5, false));
  int movedOnce = 0, movedTwice = 0;
  for (HostArtHandle h : all) {
    if (h == a) {
      expectPoints(anchors(h), kShape);
      continue;
    }
    const std::vector<HostRealPoint> got = anchors(h);
    ASSERT_EQ(got.size(), kShape.size());
    if (std::abs(got[0].h - once[0].h) < 1e-9 && std::abs(got[0].v - once[0].v) < 1e-9) {
      expectPoints(got, once);
      ++movedOnce;
    } else {
      expectPoints(got, want);
      ++movedTwice;
      int32_t on = 0;
      art()->GetArtUserAttr(h, hostart::kSelected, &on);
      EXPECT_NE(on, 0) << "the newest copy stays selected";
    }
  }
  EXPECT_EQ(movedOnce, 1);
  EXPECT_EQ(movedTwice, 1);
}

// While the second line is dragged it is dashed 4 on, 4 off, and 4 on, 12 off while the
// mapping mirrors: read off the view's picture down the line (vertical, clear of the
// previewed shape and of the dots at its ends).
TEST_F(OrientTransform, TheSecondLinesDashesOpenUpWhileMirroring) {
  start();
  const auto* views = acquire<HostDocumentViewSuite>();
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    HostArtHandle a = selectedShape();
    repick();
    const std::string drag = click(kA.h, kA.v) + click(kB.h, kB.v) + "hover " + at(kC) +
                             "\npress " + at(kC) + "\ndrag 251 151\n" +
                             (mirror ? "key a down\n" : "") + "drag 250 350\n";
    ASSERT_TRUE(run(drag)) << failures;
    qxhost::annotation::drawPending(host);
    const qxhost::doc::Pixels px = qxhost::views::pixels(*qxhost::views::frontView());
    HostRealPoint top{250, 340}, bottom{250, 160};
    HostViewPoint vt{}, vb{};
    ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &top, &vt), 0);
    ASSERT_EQ(views->ArtworkPointToViewPoint(nullptr, &bottom, &vb), 0);
    int longestGap = 0, gap = 0, inked = 0;
    for (int y = (std::min)(vt.v, vb.v); y <= (std::max)(vt.v, vb.v); ++y) {
      bool ink = false;
      for (int x = vt.h - 1; x <= vt.h + 1; ++x)
        ink = ink || px.argb[static_cast<size_t>(y) * px.width + x] != 0xFFFFFFFF;
      gap = ink ? 0 : gap + 1;
      inked += ink;
      longestGap = (std::max)(longestGap, gap);
    }
    EXPECT_GT(inked, 20) << "the line is drawn";
    if (mirror) EXPECT_GE(longestGap, 10);
    else EXPECT_LE(longestGap, 6);
    ASSERT_TRUE(run((mirror ? std::string("key a up\n") : std::string()) + "release 250 350\n"))
        << failures;
    art()->DisposeArt(a);
  }
}

// The snap ring of a cursor on an anchor: around the first line's start while it follows
// the cursor, and around the second line's start once the first line is placed; none on the
// line's own end (red pixels 6 to 10 view pixels from the point, off the lines).
TEST_F(OrientTransform, TheSnapRingMarksTheAnchorUnderTheCursor) {
  start();
  newPath({{250, 250}, {300, 300}}, false);
  const auto* views = acquire<HostDocumentViewSuite>();
  HostDocumentView view = nullptr;
  ASSERT_EQ(views->GetNthDocumentView(0, &view), 0);
  auto ringPixels = [&](const std::string& gestures, const HostRealPoint& at) {
    HostViewPoint c{};
    EXPECT_EQ(views->ArtworkPointToViewPoint(view, &at, &c), 0);
    return countPicturePixelsAt(
        "Orient Transform Tool", gestures, "save-view", [&](int x, int y, int r, int g, int b) {
          const double dx = x + 0.5 - c.h, dy = y + 0.5 - c.v;
          const double d = std::hypot(dx, dy);
          return r > 200 && g < 80 && b < 80 && d >= 6 && d <= 10 && std::abs(dy) > 3;
        });
  };
  const std::string firstLine = click(100, 100) + click(180, 100);
  EXPECT_GT(ringPixels("hover 250.5 250.5\n", {250, 250}), 10) << "phase 0, on the anchor";
  EXPECT_GT(ringPixels(firstLine + "hover 300.5 299.5\n", {300, 300}), 10)
      << "the second line's start on the anchor";
  EXPECT_EQ(ringPixels(firstLine + "hover 220.5 100.5\n", {220.5, 100.5}), 0)
      << "away from every point";
}

}  // namespace
