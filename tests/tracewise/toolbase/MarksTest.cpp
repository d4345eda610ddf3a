// Anchor and handle marks and the view banner, drawn into a recording drawer: rectangles
// are filled onto a pixel grid by the host's rule (left and top edges inside, right and
// bottom outside) and compared with the pictures of the host's own marks; the banner's box
// is checked to hold its measured text, centred at the top of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

#include "ToolbaseHost.h"
#include "qxhost/UI.h"
#include "tracewise/shell/HostMarks.h"
#include "tracewise/toolbase/Annotations.h"

namespace {

using namespace tracewise;

// Every text the recording drawer measures is this wide.
constexpr int32_t kTextWidth = 90;

// One drawing call as recorded. The fields are shared between kinds: "line" keeps its first point
// in left and top and its second in right and bottom, "mode" keeps its two arguments in left and
// top, and value holds the line width for "width" but the opacity for "bezier" and "text".
struct Op {
  std::string what;  // "rect", "ellipse", "line", "width", "mode", "bezier", "text"
  HostViewRect r{};
  bool fill = false;
  HostRGBColor color{};
  double value = 0;
  std::vector<HostViewPoint> points;
};

// Colour and opacity are current state, stamped onto later operations. Width and mode changes are
// recorded as operations of their own, so tests can check where they fall in the order.
struct Recorder {
  std::vector<Op> ops;
  HostRGBColor color{};
  double opacity = 1;
};
// One static recorder, because the suite's entries are plain function pointers and their lambdas
// can capture nothing. It outlives each test, so whatever an earlier test or loop pass drew stays
// until rec() is assigned afresh.
Recorder& rec() {
  static Recorder r;
  return r;
}

// Entries not set here stay null, so drawing code that starts to use another call of this suite
// needs an entry for it here first.
HostAnnotatorDrawerSuite recordingDrawer() {
  HostAnnotatorDrawerSuite t{};
  t.SetColor = [](HostAnnotatorDrawer, const HostRGBColor* c) -> HostErr {
    rec().color = *c;
    return 0;
  };
  t.SetOpacity = [](HostAnnotatorDrawer, double o) -> HostErr {
    rec().opacity = o;
    return 0;
  };
  t.SetLineWidth = [](HostAnnotatorDrawer, double w) -> HostErr {
    rec().ops.push_back({"width", {}, false, {}, w, {}});
    return 0;
  };
  t.SetMode = [](HostAnnotatorDrawer, int32_t s, int32_t v) -> HostErr {
    // The second argument lands in r.top, which is where the tests read the mode from.
    rec().ops.push_back({"mode", {s, v, 0, 0}, false, {}, 0, {}});
    return 0;
  };
  t.DrawLine = [](HostAnnotatorDrawer, const HostViewPoint* a, const HostViewPoint* b) -> HostErr {
    rec().ops.push_back({"line", {a->h, a->v, b->h, b->v}, false, rec().color, 0, {}});
    return 0;
  };
  t.DrawRect = [](HostAnnotatorDrawer, const HostViewRect* r, HostBool fill) -> HostErr {
    rec().ops.push_back({"rect", *r, fill != 0, rec().color, 0, {}});
    return 0;
  };
  t.DrawEllipse = [](HostAnnotatorDrawer, const HostViewRect* r, HostBool fill) -> HostErr {
    rec().ops.push_back({"ellipse", *r, fill != 0, rec().color, 0, {}});
    return 0;
  };
  t.DrawPolyBezier = [](HostAnnotatorDrawer, const HostViewPoint* p, int32_t n,
                        HostBool fill) -> HostErr {
    // Joined pieces share their end points, so n pieces take 3n + 1 points. They are copied
    // because the caller's array need not outlive the call.
    rec().ops.push_back({"bezier",
                         {},
                         fill != 0,
                         rec().color,
                         rec().opacity,
                         std::vector<HostViewPoint>(p, p + 3 * n + 1)});
    return 0;
  };
  // The same box whatever the text, font size or anchor point: 90 wide, from 10 above the origin
  // to 3 below it.
  t.GetTextBounds = [](HostAnnotatorDrawer, HostUnicodeString, const HostViewPoint*,
                       HostViewRect* b) -> HostErr {
    *b = {0, -10, kTextWidth, 3};
    return 0;
  };
  t.DrawTextAligned = [](HostAnnotatorDrawer, HostUnicodeString, int32_t h, int32_t v,
                         const HostViewRect* r) -> HostErr {
    // For text, fill means that both alignment arguments were 1.
    rec().ops.push_back({"text", *r, h == 1 && v == 1, rec().color, rec().opacity, {}});
    return 0;
  };
  t.SetFontSize = [](HostAnnotatorDrawer, double) -> HostErr { return 0; };
  t.SetFontPreset = [](HostAnnotatorDrawer, int32_t) -> HostErr { return 0; };
  return t;
}

class Marks : public qxtest::ToolbaseHostTest {
 protected:
  // The base class comes first, as the suites are acquired from the host it sets up. The drawer
  // pointer then refers to this fixture's own table.
  void SetUp() override {
    ToolbaseHostTest::SetUp();
    sAIUnicodeString =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    sAIRuntime = acquire<HostRuntimeSuite>(kHostRuntimeSuite, kHostRuntimeSuiteVersion);
    rec() = {};
    table = recordingDrawer();
    sAIAnnotatorDrawer = &table;
  }
  void TearDown() override {
    // Cleared here because the table is a member and is destroyed with the fixture; the global
    // pointer would dangle into the next test.
    sAIAnnotatorDrawer = nullptr;
    sAIRuntime = nullptr;
    ToolbaseHostTest::TearDown();
  }
  // The filled rectangles on a grid of 9 x 9 pixels about (50, 50): '#' the first colour
  // used, 'o' white, '.' nothing.
  std::string picture() const {
    // A later rectangle overwrites the pixels of an earlier one, so the map ends up with what is
    // visible on top, such as the white centre of handle mark 11. Lines, ellipses and outlines are
    // left out.
    std::map<std::pair<int, int>, char> px;
    for (const Op& op : rec().ops) {
      if (op.what != "rect" || !op.fill) continue;
      const char c = op.color.red == 65535 && op.color.green == 65535 ? 'o' : '#';
      for (int y = op.r.top; y < op.r.bottom; ++y)
        for (int x = op.r.left; x < op.r.right; ++x) px[{x, y}] = c;
    }
    std::string out;
    // Pixels outside 46 ... 54 are dropped, so a mark reaching further would not show in the
    // comparison.
    for (int y = 46; y <= 54; ++y) {
      for (int x = 46; x <= 54; ++x) out += px.count({x, y}) ? px[{x, y}] : '.';
      out += '\n';
    }
    return out;
  }
  ToolState state;
  double uiScale = 1;
  HostAnnotatorDrawerSuite table{};
  const HostRGBColor blue{0, 0, 65535};
};

TEST_F(Marks, OlderHandleAndAnchorMarksMatchTheHostsPictures) {
  struct Case {
    int32_t handleMark;  // -1: an anchor mark
    bool large;
    const char* picture;
  };
  // Rows y = 46 ... 54, columns x = 46 ... 54, the mark at (50, 50).
  const Case cases[] = {
      {4, false,
       ".........\n.........\n...##....\n..####...\n..####...\n...##....\n.........\n.........\n.........\n"},
      {10, false,
       ".........\n...###...\n..#####..\n..#####..\n..#####..\n...###...\n.........\n.........\n.........\n"},
      {11, false,
       ".........\n...##....\n..#oo#...\n.#oooo#..\n.#oooo#..\n..#oo#...\n...##....\n.........\n.........\n"},
      {-1, false,
       ".........\n.........\n..###....\n..###....\n..###....\n.........\n.........\n.........\n.........\n"},
      {-1, true,
       ".........\n.####....\n.####....\n.####....\n.####....\n.........\n.........\n.........\n.........\n"},
  };
  for (const Case& k : cases) {
    rec() = {};
    MarkStyle& m = state.marks;
    // Back to the defaults, so that no case inherits a setting from the one before.
    m = {};
    m.newHandleStyle = false;
    m.directionHandleMark = k.handleMark;
    m.largeSelectedAnchors = k.large;
    const HostViewPoint at{50, 50};
    if (k.handleMark < 0) drawAnchorMark(state, nullptr, blue, at);
    else drawHandleMark(state, nullptr, blue, {20, 20}, at);
    EXPECT_EQ(picture(), k.picture) << k.handleMark << " " << k.large;
    if (k.handleMark >= 0) {
      // The handle's line runs to the mark at width 1.
      ASSERT_GE(rec().ops.size(), 2u);
      EXPECT_EQ(rec().ops[0].what, "width");
      EXPECT_EQ(rec().ops[0].value, 1);
      EXPECT_EQ(rec().ops[1].what, "line");
      EXPECT_EQ(rec().ops[1].r.right, 50);
      EXPECT_EQ(rec().ops[1].r.bottom, 50);
    } else {
      // The anchor square is outlined after it is filled, over the same pixels.
      EXPECT_EQ(rec().ops.back().what, "rect");
      // This outline must be the last operation; picture() skips it, so only this check sees it.
      EXPECT_FALSE(rec().ops.back().fill);
    }
  }
}

TEST_F(Marks, NewerMarksAreSquaresAndCirclesOfTheAnchorSize) {
  // Odd and even sizes: 3 covers 49 ... 51, 4 covers 48 ... 51 and 7 covers 47 ... 53, all within
  // the picture's grid.
  for (int32_t size : {3, 4, 7}) {
    MarkStyle& m = state.marks;
    m = {};
    m.anchorSize = size;
    rec() = {};
    drawAnchorMark(state, nullptr, blue, {50, 50});
    // A square of `size` pixels holding the anchor's pixel, off centre by at most half.
    std::string want;
    for (int y = 46; y <= 54; ++y) {
      for (int x = 46; x <= 54; ++x)
        want += (x >= 50 - size / 2 && x < 50 - size / 2 + size && y >= 50 - size / 2 &&
                 y < 50 - size / 2 + size)
                    ? '#'
                    : '.';
      want += '\n';
    }
    EXPECT_EQ(picture(), want) << size;

    for (bool hollow : {false, true}) {
      m.hollowHandles = hollow;
      rec() = {};
      drawHandleMark(state, nullptr, blue, {10, 10}, {50, 50});
      std::vector<std::string> seq;
      for (const Op& op : rec().ops) {
        std::string s = op.what;
        if (op.what == "ellipse") {
          EXPECT_EQ(op.r.right - op.r.left, size);
          EXPECT_EQ(op.r.bottom - op.r.top, size);
          // With the next check, the mark's pixel lies inside the half-open box: left <= 50 <
          // right.
          EXPECT_LE(op.r.left, 50);
          EXPECT_GT(op.r.right, 50);
          // Green alone tells white from the mark's colour, since blue has no green.
          s += op.fill ? (op.color.green == 65535 ? " white" : " filled") : " outlined";
        }
        // std::to_string writes six decimals, hence "1.500000" in the expected sequences.
        if (op.what == "width") s += " " + std::to_string(op.value);
        if (op.what == "mode") s += " " + std::to_string(op.r.top);
        seq.push_back(s);
      }
      // The line is drawn before mode 1 is set, and the mode returns to 0 after the ellipse.
      const std::vector<std::string> solid = {"width 1.000000", "line", "mode 1", "ellipse filled",
                                              "mode 0"};
      // The white fill comes after the line and so covers its end inside the circle; the outline
      // follows at 1.5, and the width goes back to 1 afterwards.
      const std::vector<std::string> hollowSeq = {
          "width 1.000000",   "line",           "mode 1", "ellipse white", "width 1.500000",
          "ellipse outlined", "width 1.000000", "mode 0"};
      EXPECT_EQ(seq, hollow ? hollowSeq : solid) << size;
    }
  }
}

TEST_F(Marks, TheBannerHoldsItsTextCentredAtTheTopOfTheView) {
  state.bannerText = "Select two paths";
  state.annotationRect = {0, 0, 640, 480};
  for (double scale : {1.0, 1.5, 2.0}) {
    uiScale = scale;
    rec() = {};
    drawViewBanner(state, uiScale, nullptr);
    // These point into the recorder's vector, so nothing may be drawn or reset while they are in
    // use.
    const Op* box = nullptr;
    const Op* text = nullptr;
    for (const Op& op : rec().ops) {
      if (op.what == "bezier") box = &op;
      if (op.what == "text") text = &op;
    }
    ASSERT_NE(box, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(box->points.size(), 25u);  // eight pieces
    EXPECT_TRUE(box->fill);
    EXPECT_EQ(box->color.red, 65535);
    EXPECT_EQ(box->color.green, 65535);
    EXPECT_EQ(box->color.blue, 0);
    EXPECT_EQ(box->value, 0.7);
    EXPECT_EQ(box->points.front().h, box->points.back().h);  // closed
    EXPECT_EQ(box->points.front().v, box->points.back().v);
    // Start values beyond any coordinate, so the first point replaces all four. Control points
    // count too, and a Bezier curve stays within the hull of its control points.
    int32_t l = 1 << 30, r = -l, t = l, b = -l;
    for (const HostViewPoint& p : box->points) {
      l = std::min(l, p.h);
      r = std::max(r, p.h);
      t = std::min(t, p.v);
      b = std::max(b, p.v);
    }
    // Centred on the view within a pixel, the text with room on both sides, near the top.
    EXPECT_LE(std::abs((l + r) - 640), 2) << scale;
    // The measured width stays 90 at every scale; only the margin grows. The box may be 100 to 106
    // wide at scale 1, 105 to 114 at 1.5 and 110 to 122 at 2.
    EXPECT_GE(r - l, kTextWidth + static_cast<int32_t>(10 * scale)) << scale;
    EXPECT_LE(r - l, kTextWidth + static_cast<int32_t>(16 * scale)) << scale;
    // Each product is truncated by itself: at 1.5 this is 87 - 10 = 77, while 51 * 1.5 truncated
    // once would give 76.
    EXPECT_EQ(t, static_cast<int32_t>(58 * scale) - static_cast<int32_t>(7 * scale)) << scale;
    EXPECT_GT(t, 0);
    // The text is centred in the box's width, black, in its upper part.
    EXPECT_TRUE(text->fill);
    EXPECT_EQ(text->r.left, l);
    EXPECT_EQ(text->r.right, r);
    EXPECT_EQ(text->r.top, t);
    EXPECT_LT(text->r.bottom, b);
    EXPECT_EQ(text->color.red, 0);
    // The text is opaque, so the opacity must be raised again after the box's 0.7.
    EXPECT_EQ(text->value, 1.0);
    EXPECT_EQ(rec().ops.back().what, "mode");
    EXPECT_EQ(rec().ops.back().r.top, 0);
  }
}

TEST_F(Marks, TheHostsSettingsChooseTheMarks) {
  const HostPreferenceSuite* prefs = sAIPreference;
  struct Case {
    int32_t major, minor;
    int32_t anchorSize;  // stored; 0: none stored
    bool newStyle;
    int32_t wantSize;
  };
  // The newer style holds at 22.1 but not at 22.0. In it a stored size of 2 is read as 3, 9 is
  // kept and a missing one gives 5; the older style ignores the stored 9 and keeps 5.
  const Case cases[] = {{22, 1, 2, true, 3},
                        {28, 0, 0, true, 5},
                        {25, 0, 9, true, 9},
                        {22, 0, 9, false, 5},
                        {17, 4, 0, false, 5}};
  for (const Case& k : cases) {
    qxhost::ui::setAppVersion(k.major, k.minor);
    if (k.anchorSize != 0) prefs->PutIntegerPreference(nullptr, "anchorSizePref", k.anchorSize);
    prefs->PutBooleanPreference(nullptr, "handleTypePref", 1);
    // The same value 2 is stored for both anchor kinds, yet in the older style it makes only the
    // unselected ones large.
    prefs->PutIntegerPreference(nullptr, "unselectedAnchorMarkType", 2);
    prefs->PutIntegerPreference(nullptr, "selectedAnchorMarkType", 2);
    prefs->PutIntegerPreference(nullptr, "directionHandleMarkType", 11);
    MarkStyle m;
    readHostAnchorPreferences(m);
    EXPECT_EQ(m.newHandleStyle, k.newStyle) << k.major << "." << k.minor;
    EXPECT_EQ(m.anchorSize, k.wantSize) << k.major << "." << k.minor;
    // Each style reads only its own keys.
    EXPECT_EQ(m.hollowHandles, k.newStyle);
    EXPECT_EQ(m.largeUnselectedAnchors, !k.newStyle);
    EXPECT_FALSE(m.largeSelectedAnchors);  // large only above 2
    // Under the newer style the stored 11 is not read and the default 4 remains.
    EXPECT_EQ(m.directionHandleMark, k.newStyle ? 4 : 11);
    // Without this the second case, which stores no size, would find the first one's 2 and read 3
    // instead of 5.
    prefs->RemovePreference(nullptr, "anchorSizePref");
  }
  // The version is host state that outlives the loop; otherwise 17.4 from the last case would stay
  // in force.
  qxhost::ui::setAppVersion(28, 0);
}

}  // namespace
