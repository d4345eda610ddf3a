// Where the editors draw their widgets: each editor draws through a recording drawer, and
// the recorded rectangles must include the widget's box at the place its distance and
// angle from the centre give, worked out here from the placement rule (view pixels times
// the annotation scale over the zoom; the view's rotation added for the widgets that keep
// their screen direction), at annotation scales 1 and 1.5 and with the view turned.
// Without a host view, artwork (x, y) shows at view (x, -y).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "InProcessTool.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Views.h"
#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/FreeDistortEditor.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"
#include "qxwin_test.h"
// The Windows headers rename DrawText, the drawer's text operation.
#undef DrawText

namespace vestora {
namespace {

constexpr double kPi = std::numbers::pi;
// Every label the recording drawer measures is this wide.
constexpr int32_t kTextWidth = 40;

struct Drawn {
  enum class Op { rect, ellipse } op;
  HostViewRect r;
  bool fill;
};
std::vector<Drawn>& drawn() {
  static std::vector<Drawn> list;
  return list;
}
// The lines drawn, each with whether dashing was on.
struct Line {
  HostViewPoint a, b;
  bool dashed;
  double dash;  // the first length of the dash pattern (0: the drawer's own)
};
std::vector<Line>& lines() {
  static std::vector<Line> list;
  return list;
}
bool& dashing() {
  static bool on = false;
  return on;
}
double& dashLength() {
  static double length = 0;
  return length;
}

// The drawer's table: rectangles and ellipses recorded, the rest accepted.
HostAnnotatorDrawerSuite recordingDrawer() {
  HostAnnotatorDrawerSuite t{};
  t.SetColor = [](HostAnnotatorDrawer, const HostRGBColor*) -> HostErr { return 0; };
  t.GetColor = [](HostAnnotatorDrawer, HostRGBColor* c) -> HostErr {
    *c = {65535, 0, 0};
    return 0;
  };
  t.SetLineWidth = [](HostAnnotatorDrawer, double) -> HostErr { return 0; };
  t.SetLineDashed = [](HostAnnotatorDrawer, HostBool on) -> HostErr {
    dashing() = on != 0;
    return 0;
  };
  t.SetLineDashPattern = [](HostAnnotatorDrawer, const double* lengths, int32_t n) -> HostErr {
    dashLength() = n > 0 ? lengths[0] : 0;
    return 0;
  };
  t.SetOpacity = [](HostAnnotatorDrawer, double) -> HostErr { return 0; };
  t.DrawLine = [](HostAnnotatorDrawer, const HostViewPoint* a, const HostViewPoint* b) -> HostErr {
    lines().push_back({*a, *b, dashing(), dashLength()});
    return 0;
  };
  t.DrawRect = [](HostAnnotatorDrawer, const HostViewRect* r, HostBool fill) -> HostErr {
    drawn().push_back({Drawn::Op::rect, *r, fill != 0});
    return 0;
  };
  t.DrawEllipse = [](HostAnnotatorDrawer, const HostViewRect* r, HostBool fill) -> HostErr {
    drawn().push_back({Drawn::Op::ellipse, *r, fill != 0});
    return 0;
  };
  t.DrawPolygon = [](HostAnnotatorDrawer, const HostViewPoint*, int32_t, HostBool) -> HostErr {
    return 0;
  };
  t.DrawPolyBezier = [](HostAnnotatorDrawer, const HostViewPoint*, int32_t, HostBool) -> HostErr {
    return 0;
  };
  t.DrawText = [](HostAnnotatorDrawer, HostUnicodeString, const HostViewPoint*) -> HostErr {
    return 0;
  };
  t.GetTextBounds = [](HostAnnotatorDrawer, HostUnicodeString, const HostViewPoint*,
                       HostViewRect* b) -> HostErr {
    *b = {0, -8, kTextWidth, 2};
    return 0;
  };
  t.SetFontSize = [](HostAnnotatorDrawer, double) -> HostErr { return 0; };
  t.SetFontPreset = [](HostAnnotatorDrawer, int32_t) -> HostErr { return 0; };
  t.SetFontByName = [](HostAnnotatorDrawer, HostUnicodeString) -> HostErr { return 0; };
  t.DrawTextAligned = [](HostAnnotatorDrawer, HostUnicodeString, int32_t, int32_t,
                         const HostViewRect*) -> HostErr { return 0; };
  t.SetAntiAliasing = [](HostAnnotatorDrawer, HostBool) -> HostErr { return 0; };
  return t;
}

// The view point `pixels` out from the centre along `angle`.
HostViewPoint placed(const HostRealPoint& centre, double pixels, double angle, double s,
                     double zoom) {
  const double d = pixels * s / zoom;
  return {static_cast<int32_t>(std::lround(centre.h + d * std::cos(angle))),
          static_cast<int32_t>(std::lround(-(centre.v + d * std::sin(angle))))};
}

int32_t px(double v) { return static_cast<int32_t>(std::lround(v)); }

// The square of half-side `half` view pixels around a view point.
HostViewRect square(const HostViewPoint& c, double half) {
  const int32_t h = px(half);
  return {c.h - h, c.v - h, c.h + h, c.v + h};
}

// A popup list's frame: its measured width (the widest label, 12 s and 7 s of room) by a
// row's height, about a view point.
HostViewRect frame(const HostViewPoint& c, double s) {
  const int32_t w = kTextWidth + static_cast<int32_t>(12 * s) + static_cast<int32_t>(7 * s);
  const int32_t h = px(12 * s);
  return {c.h - w / 2, c.v - h / 2, c.h - w / 2 + w, c.v - h / 2 + h};
}

bool wasDrawn(Drawn::Op op, const HostViewRect& r) {
  for (const Drawn& d : drawn())
    if (d.op == op && d.r.left == r.left && d.r.top == r.top && d.r.right == r.right &&
        d.r.bottom == r.bottom)
      return true;
  return false;
}

#define EXPECT_DRAWN(op, rect)                                                                \
  EXPECT_TRUE(wasDrawn(op, rect)) << #rect << ": " << (rect).left << " " << (rect).top << " " \
                                  << (rect).right << " " << (rect).bottom

class EditorDrawing : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    table = recordingDrawer();
    sAIAnnotatorDrawer = &table;
  }
  void TearDown() override {
    sAIAnnotatorDrawer = nullptr;
    sAIUnicodeString = nullptr;
    sAIDocument = nullptr;
    drawn().clear();
    lines().clear();
    dashing() = false;
    dashLength() = 0;
    HostSuiteTest::TearDown();
  }
  HostAnnotatorDrawerSuite table{};
};

struct View {
  double scale, rotation, zoom;
};
constexpr View kViews[] = {{1, 0, 1}, {1.5, 0, 1}, {1.5, kPi / 6, 2}};

std::shared_ptr<EffectEditState> stateFor(const View& v) {
  auto e = std::make_shared<EffectEditState>();
  e->annotationScale = v.scale;
  e->viewRotation = v.rotation;
  e->viewZoom = v.zoom;
  return e;
}

TEST_F(EditorDrawing, TheShadowsWidgetsTurnWithTheShadowNotTheView) {
  const HostRealPoint c{100, 100};
  for (const View& v : kViews) {
    SCOPED_TRACE(testing::Message() << v.scale << " " << v.rotation);
    drawn().clear();
    auto e = stateFor(v);
    auto shadow = ELEDropShadow::makeDefault();
    shadow->edit = e;
    shadow->handleCentre = c;
    const double a = 7 * kPi / 4;  // the default offset (7, 7) points down and right
    e->rememberedShadowAngle = a;
    shadow->blendList.setRows(blendModeRows(), shadow->blendMode);
    shadow->placeWidgets();
    shadow->drawAnnotations(nullptr, true, false);
    const double s = v.scale;
    EXPECT_DRAWN(Drawn::Op::rect, square(placed(c, 0, 0, s, v.zoom), 8 * s));  // centre box
    const HostRealPoint h = shadow->handlePoint();
    EXPECT_DRAWN(Drawn::Op::rect, square({px(h.h), px(-h.v)}, 4 * s));
    EXPECT_DRAWN(Drawn::Op::rect, square(placed(c, 54, a + 5 * kPi / 3, s, v.zoom), 6 * s));
    EXPECT_DRAWN(Drawn::Op::rect, frame(placed(c, 54, a + kPi, s, v.zoom), s));
  }
}

TEST_F(EditorDrawing, TheGlowsWidgetsKeepTheirScreenDirections) {
  const HostRealPoint c{50, -30};
  for (const View& v : kViews) {
    SCOPED_TRACE(testing::Message() << v.scale << " " << v.rotation);
    const double s = v.scale, r = v.rotation;
    for (bool inner : {true, false}) {
      SCOPED_TRACE(inner);
      drawn().clear();
      auto e = stateFor(v);
      std::shared_ptr<GlowEditor> glow;
      if (inner) glow = ELEInnerGlow::makeDefault();
      else glow = ELEOuterGlow::makeDefault();
      glow->edit = e;
      glow->handleCentre = c;
      glow->placeWidgets();
      glow->drawAnnotations(nullptr, true, false);
      EXPECT_DRAWN(Drawn::Op::rect, square(placed(c, 54, 3 * kPi / 2 + r, s, v.zoom), 6 * s));
      const double blendAngle = inner ? 3 * kPi / 4 : kPi / 2, blendPixels = inner ? 72 : 54;
      EXPECT_DRAWN(Drawn::Op::rect, frame(placed(c, blendPixels, blendAngle + r, s, v.zoom), s));
      if (inner) EXPECT_DRAWN(Drawn::Op::rect, frame(placed(c, 72, kPi / 4 + r, s, v.zoom), s));
    }
  }
}

TEST_F(EditorDrawing, TransformsWidgetsSitAroundTheCentre) {
  for (const View& v : kViews) {
    SCOPED_TRACE(testing::Message() << v.scale << " " << v.rotation);
    drawn().clear();
    const double s = v.scale, r = v.rotation;
    auto e = stateFor(v);
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->setArtBox({0, 100, 100, 0});
    t->drawAnnotations(nullptr, true, false);
    const HostRealPoint c{50, 50};
    // The grid, 27 pixels square; the first of its nine cells at its top left.
    const HostViewPoint g = placed(c, 47, kPi + r, s, v.zoom);
    const int32_t gl = px(g.h - 13.5 * s), gt = px(g.v - 13.5 * s);
    EXPECT_DRAWN(Drawn::Op::rect, (HostViewRect{gl, gt, gl + px(7 * s), gt + px(7 * s)}));
    // The random toggle, a circle of 8 pixels.
    EXPECT_DRAWN(Drawn::Op::ellipse, square(placed(c, 46, 3 * kPi / 2 + r, s, v.zoom), 8 * s));
    // The stepper's plus box: b pixels square from its top left.
    const int32_t b = s < 1.2 ? 14 : 22, gap = s < 1.2 ? 3 : 4;
    const HostViewPoint st = placed(c, 43, r, s, v.zoom);
    const HostViewRect plus{st.h - b / 2, st.v - gap / 2 - b - 1, st.h - b / 2 + b,
                            st.v - gap / 2 - 1};
    EXPECT_DRAWN(Drawn::Op::rect, plus);
    // The scale-strokes toggle's box, 26 by 14 pixels.
    const HostViewPoint k = placed(c, 44, kPi / 2 + r, s, v.zoom);
    EXPECT_DRAWN(Drawn::Op::rect, (HostViewRect{px(k.h - 13 * s), px(k.v - 7 * s), px(k.h + 13 * s),
                                                px(k.v + 7 * s)}));
  }
}

// Whether a line from a to b was drawn, dashed (with a dash of `dash` pixels) or solid.
bool lineDrawn(const HostViewPoint& a, const HostViewPoint& b, bool dashed, double dash = 0) {
  for (const Line& l : lines())
    if (l.a.h == a.h && l.a.v == a.v && l.b.h == b.h && l.b.v == b.v && l.dashed == dashed &&
        (!dashed || l.dash == dash))
      return true;
  return false;
}

// Whether the top edge of the box centred on (50, 50) with half-side `half` was drawn.
bool topEdgeDrawn(double half) {
  return lineDrawn({px(50 - half), px(-(50 + half))}, {px(50 + half), px(-(50 + half))}, false);
}

TEST_F(EditorDrawing, TransformsGuidesAndTheCopiesThatShow) {
  auto e = stateFor(kViews[1]);
  auto t = ELETransform::makeDefault();
  t->edit = e;
  t->setArtBox({0, 100, 100, 0});
  // Moved 20 right: dashed (5 units, 7.5 pixels at annotation scale 1.5) from the art's
  // top-left and bottom-right corners to theirs.
  t->moveH = 20;
  t->updateCorners();
  t->drawAnnotations(nullptr, true, false);
  EXPECT_TRUE(lineDrawn({0, -100}, {20, -100}, true, 7.5));
  EXPECT_TRUE(lineDrawn({100, 0}, {120, 0}, true, 7.5));
  EXPECT_FALSE(dashing());
  EXPECT_EQ(dashLength(), 0);
  // Doubled 1,000 times about the centre: copy n is 100 x 2^n wide. Copy 9 (half-side
  // 25,600) still fits the view's coordinates; copy 10 would reach x = 51,250, so it and
  // every later copy are left out.
  lines().clear();
  t->moveH = 0;
  t->scaleH = t->scaleV = 2;
  t->copies = 1000;
  t->updateCorners();
  t->drawAnnotations(nullptr, true, false);
  EXPECT_TRUE(topEdgeDrawn(25600));
  EXPECT_FALSE(topEdgeDrawn(51200));
  bool withinReach = true;
  for (const Line& l : lines())
    for (const HostViewPoint& p : {l.a, l.b})
      withinReach = withinReach && p.h > -32768 && p.h < 32767;
  EXPECT_TRUE(withinReach);
  // On a document 1,000 wide, copies moved 200 at a time: copy 5 (x from 1,000) still
  // touches it, copy 6 does not, and none after it is drawn.
  openDocument("copies", 1000, 1000);
  acquire(sAIDocument);
  lines().clear();
  t->scaleH = t->scaleV = 1;
  t->moveH = 200;
  t->copies = 8;
  t->updateCorners();
  t->drawAnnotations(nullptr, true, false);
  const auto copyTop = [](int n) {
    return lineDrawn({200 * n, -100}, {200 * n + 100, -100}, false);
  };
  EXPECT_TRUE(copyTop(5));
  EXPECT_FALSE(copyTop(6));
  EXPECT_FALSE(copyTop(7));
}

TEST_F(EditorDrawing, FreeDistortsVanishingGuidesAreDashedInAnnotationUnits) {
  // The top edge rising 10 over 60 meets the bottom edge's line at (-170, 20), on the side
  // of corners 0 and 2: with that point under the pointer its guides run to them, dashed 5
  // units (7.5 pixels at annotation scale 1.5).
  auto e = stateFor(kViews[1]);
  auto fd = ELEFreeDistort::makeDefault();
  fd->edit = e;
  fd->mapOntoBounds({10, 50, 70, 20});
  fd->destination[1] = {70, 60};
  fd->updateVanishingPoints();
  e->activePart = 9;
  fd->drawAnnotations(nullptr, true, false);
  EXPECT_TRUE(lineDrawn({-170, -20}, {10, -50}, true, 7.5));
  EXPECT_TRUE(lineDrawn({-170, -20}, {10, -20}, true, 7.5));
  EXPECT_FALSE(dashing());
  EXPECT_EQ(dashLength(), 0);
}

TEST_F(EditorDrawing, TheJoinListHangsBelowTheCentre) {
  const HostRealPoint c{-20, 10};
  for (const View& v : kViews) {
    SCOPED_TRACE(testing::Message() << v.scale << " " << v.rotation);
    drawn().clear();
    auto e = stateFor(v);
    auto op = ELEOffsetPath::makeDefault();
    op->edit = e;
    op->handleCentre = c;
    op->placeWidgets();
    op->drawAnnotations(nullptr, true, false);
    EXPECT_DRAWN(Drawn::Op::rect,
                 frame(placed(c, 36, 3 * kPi / 2 + v.rotation, v.scale, v.zoom), v.scale));
  }
}


// When the tool's annotation draws at all: one Drop Shadow editor active, an "AI Draw" for
// the current view with one update rectangle, and each condition turned against it.
class ToolAnnotation : public EditorDrawing, protected InProcessTool {
 protected:
  void SetUp() override {
    EditorDrawing::SetUp();
    openDocument("annotation", 400, 400);
    ASSERT_TRUE(startTool(host));
    // The clipping and drawing modes the tool sets around its drawing, accepted.
    table.DefineClipStart = [](HostAnnotatorDrawer) -> HostErr { return 0; };
    table.DefineClipEnd = [](HostAnnotatorDrawer) -> HostErr { return 0; };
    table.SetMode = [](HostAnnotatorDrawer, int32_t, int32_t) -> HostErr { return 0; };
    sAIAnnotatorDrawer = &table;
    view.currentView = qxhost::views::handle(qxhost::views::frontView());
    view.imageScaleFactor = 1;
    auto shadow = ELEDropShadow::makeDefault();
    shadow->edit = edit;
    shadow->handleCentre = {100, 100};
    shadow->blendList.setRows(blendModeRows(), shadow->blendMode);
    shadow->placeWidgets();
    TargetEditors entry;
    entry.editors.push_back(shadow);
    panels.targetEditors.push_back(std::move(entry));
    panels.currentTarget = 0;
  }
  void TearDown() override {
    qxwinSetKeyState(VK_SPACE, FALSE);
    EditorDrawing::TearDown();
  }
  // Whether anything beside the clipping to the update rectangle was drawn.
  bool drewEditors(const HostRealRect& update) const {
    for (const Drawn& d : drawn())
      if (d.op != Drawn::Op::rect || d.r.left != static_cast<int32_t>(update.left) ||
          d.r.top != static_cast<int32_t>(update.top) ||
          d.r.right != static_cast<int32_t>(update.right) ||
          d.r.bottom != static_cast<int32_t>(update.bottom))
        return true;
    return false;
  }
};

TEST_F(ToolAnnotation, DrawsOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    bool rects, selected, highlight, readout, held, otherView, dragged, space, draws;
  };
  const Case cases[] = {
      {"tool selected", true, true, false, false, false, false, false, false, true},
      {"no update rectangles", false, true, false, false, false, false, false, false, false},
      {"tool put away", true, false, false, false, false, false, false, false, false},
      {"put away, explorer highlight", true, false, true, false, false, false, false, false, true},
      {"held", true, true, false, false, true, false, false, false, false},
      {"held, readout showing", true, true, false, true, true, false, false, false, true},
      {"another view", true, true, false, false, false, true, false, false, false},
      {"space drag", true, true, false, false, false, false, true, true, false},
      {"space drag, highlight", true, true, true, false, false, false, true, true, true},
      {"drag", true, true, false, false, false, false, true, false, true},
      {"space, no drag", true, true, false, false, false, false, false, true, true},
  };
  const HostRealRect update{0, 0, 300, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawn().clear();
    EffectEditState& e = *edit;
    e.toolSelected = c.selected;
    e.dragged = c.dragged;
    e.readoutVisible = c.readout;
    e.readoutTicks = e.now;
    e.readoutKind = readoutkind::kClickToTarget;
    tool->annotationHeld = [&c] { return c.held; };
    tool->highlightShown = [&c] { return c.highlight; };
    qxwinSetKeyState(VK_SPACE, c.space ? TRUE : FALSE);
    HostAnnotatorMessage m{};
    m.view = c.otherView ? reinterpret_cast<HostDocumentView>(uintptr_t{0x51}) : view.currentView;
    m.invalidationRectCount = c.rects ? 1 : 0;
    m.invalidationRects = c.rects ? &update : nullptr;
    EXPECT_EQ(tool->annotate(m), 0);
    EXPECT_EQ(drewEditors(update), c.draws);
  }
}

}  // namespace
}  // namespace vestora
