// Which drags of the editors snap to smart guides (and so let the U key turn them off),
// with which control letters, and the Offset Path's snapping line along its arrow; through
// a stand-in for the host's cursor snapping that records what it was asked and moves every
// tracked point by a fixed amount.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "vestora/editors/EditorParts.h"
#include "vestora/editors/FreeDistortEditor.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"
#include "EditorGestures.h"

namespace vestora {
namespace {

constexpr double kPi = std::numbers::pi;
// How far the stand-in's smart guides pull every tracked point.
constexpr HostRealPoint kPull{0.5, -0.25};

class Snapping : public testing::Test {
 protected:
  void SetUp() override {
    EditorEnvironment& env = editorEnvironment();
    env.trackSnap = [this](const HostRealPoint& p, const char* control, HostRealPoint& out) {
      controls.emplace_back(control);
      out = p.h == kHostSnapFarPoint ? p : HostRealPoint{p.h + kPull.h, p.v + kPull.v};
      return true;
    };
    env.snapLines = [this](const HostSnapConstraint* l, int32_t n) {
      if (n > 0) lines.push_back(l[0]);
    };
  }
  void TearDown() override { editorEnvironment() = {}; }

  std::vector<std::string> controls;
  std::vector<HostSnapConstraint> lines;
};

// The press and one drag step of a gesture; what the drag step answered.
bool pressAndStep(EditableLE& editor, EffectEditState& e, const HostRealPoint& from,
                  const HostRealPoint& to) {
  int32_t cursor = 0;
  e.snapToggleAllowed = false;
  if (!editor.hitTest(from, cursor)) return false;
  e.mousePhase = mousephase::kPressed;
  e.dragged = false;
  e.pointOfAction = from;
  editor.drag(from);
  e.mousePhase = mousephase::kDragging;
  e.dragged = e.firstDragStep = true;
  e.pointOfAction = to;
  return editor.drag(to);
}

TEST_F(Snapping, TransformSnapsItsScalingAndTheLastCopysMove) {
  struct Case {
    const char* what;
    HostRealPoint press;
    bool alt, ctrl;
    bool allowed;  // the U key may turn the guides off
    bool tracked;  // the drag step's point went through the guides
  };
  // The art box (0, 100)-(100, 0) at zoom 1: corner 2 at (100, 0), the top side's middle
  // (50, 100) beside the scale-strokes toggle's reach, the body at (30, 30), the last copy
  // at the centre (50, 50).
  const Case cases[] = {{"corner", {100, 0}, false, false, true, true},
                        {"corner with Ctrl", {100, 0}, false, true, true, false},
                        {"side", {20, 100}, false, false, true, true},
                        {"body", {30, 30}, false, false, false, false},
                        {"copies", {50, 50}, false, false, false, false},
                        {"last copy's move", {50, 50}, true, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = std::make_shared<EffectEditState>();
    e->alt = c.alt;
    e->ctrl = c.ctrl;
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->copies = 2;
    t->setArtBox({0, 100, 100, 0});
    if (c.alt) t->moveH = 0;
    controls.clear();
    pressAndStep(*t, *e, c.press, {c.press.h + 10, c.press.v - 10});
    EXPECT_EQ(e->snapToggleAllowed, c.allowed);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[1], c.tracked ? kDragSnapControl : kFarSnapControl);
  }
  // Turned off with U, a scaling drag tracks only the far point.
  auto e = std::make_shared<EffectEditState>();
  e->smartGuidesOff = true;
  auto t = ELETransform::makeDefault();
  t->edit = e;
  t->setArtBox({0, 100, 100, 0});
  controls.clear();
  ASSERT_TRUE(pressAndStep(*t, *e, {100, 0}, {150, -50}));
  EXPECT_EQ(controls[1], kFarSnapControl);
  EXPECT_NEAR(t->scaleH, 1.5, 1e-12);
}

TEST_F(Snapping, TheArrowSnapsAlongItsOwnLineOnlyWhenItHasOne) {
  struct Case {
    const char* what;
    bool placed;
    double angle;
    bool line;
  };
  // Unplaced arrows snap to nothing; a placed one on the outline snaps along its normal;
  // placed off every outline it has no angle, and so no line (the marker is no angle).
  const Case cases[] = {{"unplaced", false, 0, false},
                        {"placed", true, -kPi / 2, true},
                        {"placed off the outline", true, ELEOffsetPath::kNoAngle, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = std::make_shared<EffectEditState>();
    e->constrainAngle = 10;
    auto op = ELEOffsetPath::makeDefault();
    op->edit = e;
    op->handleCentre = {100, 100};
    op->placed = c.placed;
    op->anchor = {100, 50};
    op->annotationAngle = c.angle;
    lines.clear();
    controls.clear();
    const HostRealPoint end = op->end();
    ASSERT_TRUE(pressAndStep(*op, *e, end, {end.h + 3, end.v - 20}));
    EXPECT_EQ(e->snapToggleAllowed, c.placed);
    ASSERT_EQ(lines.size(), c.line ? 2u : 0u);  // at the press and at the step
    if (c.line) {
      EXPECT_EQ(lines[1].origin.h, 100);
      EXPECT_EQ(lines[1].origin.v, 50);
      EXPECT_EQ(lines[1].angle, static_cast<float>(-90.0 - 10));
    }
    EXPECT_EQ(controls.back(), c.placed ? "ATFPLX i o" : kFarSnapControl);
    // The offset along the arrow from the tracked point: the guides' pull counts only where
    // the point was tracked.
    const double d = c.placed && c.angle != ELEOffsetPath::kNoAngle ? c.angle : 0;
    const HostRealPoint p{end.h + 3 + (c.placed ? kPull.h : 0),
                          end.v - 20 + (c.placed ? kPull.v : 0)};
    const HostRealPoint b = op->base();
    EXPECT_NEAR(op->offset, (p.h - b.h) * std::cos(d) + (p.v - b.v) * std::sin(d), 1e-9);
  }
}

TEST_F(Snapping, FreeDistortCornersSnapUnlessCtrlOrTurnedOff) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    auto e = std::make_shared<EffectEditState>();
    e->ctrl = mode == 1;
    e->smartGuidesOff = mode == 2;
    auto fd = ELEFreeDistort::makeDefault();
    fd->edit = e;
    fd->mapOntoBounds({0, 100, 100, 0});
    controls.clear();
    ASSERT_TRUE(pressAndStep(*fd, *e, {0, 100}, {40, 60}));
    EXPECT_TRUE(e->snapToggleAllowed);
    const bool tracked = mode == 0;
    EXPECT_EQ(controls[1], tracked ? kDragSnapControl : kFarSnapControl);
    EXPECT_NEAR(fd->destination[0].h, 40 + (tracked ? kPull.h : 0), 1e-12);
    EXPECT_NEAR(fd->destination[0].v, 60 + (tracked ? kPull.v : 0), 1e-12);
  }
}

TEST_F(Snapping, TransformTurnsWithThePointerAndPointsItsCursorThatWay) {
  // The art box (0, 100)-(100, 0) turned from its top-right rotation zone (110, 110), 45
  // degrees from the centre, to (50, 160), 90 degrees: a quarter less, 45 degrees, whatever
  // the guides made of either point; the cursor points north-north-west's eighth (16033).
  std::vector<int32_t> cursors;
  editorEnvironment().setCursor = [&cursors](int32_t c) { cursors.push_back(c); };
  auto e = std::make_shared<EffectEditState>();
  auto t = ELETransform::makeDefault();
  t->edit = e;
  t->setArtBox({0, 100, 100, 0});
  controls.clear();
  ASSERT_TRUE(pressAndStep(*t, *e, {110, 110}, {50, 160}));
  EXPECT_EQ(e->activePart, 9);
  EXPECT_EQ(controls.back(), kDragSnapControl);
  EXPECT_NEAR(t->rotation, kPi / 4, 1e-12);
  EXPECT_EQ(cursors, std::vector<int32_t>{16033});
}

// Where the line from `from` through `through` reaches the height `y`.
HostRealPoint atHeight(const HostRealPoint& from, const HostRealPoint& through, double y) {
  const double t = (y - from.v) / (through.v - from.v);
  return {from.h + t * (through.h - from.h), y};
}

TEST_F(Snapping, FreeDistortShiftConstrainsThePointerItself) {
  auto e = std::make_shared<EffectEditState>();
  e->shift = true;
  // The top edge pressed at (50, 100) and dragged to (90, 120): 45 degrees from the
  // constrain angle 0 is the nearest step, and the pointer's projection on it is (30, 30).
  auto fd = ELEFreeDistort::makeDefault();
  fd->edit = e;
  fd->mapOntoBounds({0, 100, 100, 0});
  ASSERT_TRUE(pressAndStep(*fd, *e, {50, 100}, {90, 120}));
  EXPECT_NEAR(fd->destination[0].h, 30, 1e-12);
  EXPECT_NEAR(fd->destination[0].v, 130, 1e-12);
  EXPECT_NEAR(fd->destination[1].h, 130, 1e-12);
  EXPECT_NEAR(fd->destination[1].v, 130, 1e-12);
}

TEST_F(Snapping, FreeDistortSecondVanishingPointOnEitherSide) {
  // The right edge leaning in meets the left edge's line x = 0 above the art at (0, 1000)
  // (side 1: the top edge moves) or below it at (0, -900) (side 2: the bottom edge moves).
  // Without Shift the tracked point is the vanishing point; with Shift the pointer's foot
  // on the left edge's line, the nearer of the two converging lines.
  struct Case {
    int corner;  // the corner leaning in
    HostRealPoint leaning;  // where it leans to
    HostRealPoint vanishing;
    int side, moving, other, fixedE, fixedF;
  };
  for (const Case& c :
       {Case{1, {90, 100}, {0, 1000}, 1, 1, 0, 3, 2}, Case{3, {90, 0}, {0, -900}, 2, 2, 3, 0, 1}})
    for (bool shift : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.side << (shift ? " shift" : ""));
      auto e = std::make_shared<EffectEditState>();
      auto fd = ELEFreeDistort::makeDefault();
      fd->edit = e;
      fd->mapOntoBounds({0, 100, 100, 0});
      fd->destination[static_cast<size_t>(c.corner)] = c.leaning;
      fd->updateVanishingPoints();
      ASSERT_NEAR(fd->vanishing[1].h, c.vanishing.h, 1e-9);
      ASSERT_NEAR(fd->vanishing[1].v, c.vanishing.v, 1e-9);
      ASSERT_EQ(fd->vanishingSide(1), c.side);
      const auto fixedE = fd->destination[static_cast<size_t>(c.fixedE)];
      const auto fixedF = fd->destination[static_cast<size_t>(c.fixedF)];
      const double edgeHeight = fd->destination[static_cast<size_t>(c.moving)].v;
      const HostRealPoint pointer{5, c.vanishing.v * 1.1};
      e->shift = shift;
      ASSERT_TRUE(pressAndStep(*fd, *e, c.vanishing, pointer));
      EXPECT_EQ(e->activePart, 10);
      const HostRealPoint v = shift ? HostRealPoint{0, pointer.v}
                                    : HostRealPoint{pointer.h + kPull.h, pointer.v + kPull.v};
      const HostRealPoint k = atHeight(fixedE, v, edgeHeight);
      const HostRealPoint o = atHeight(fixedF, v, edgeHeight);
      EXPECT_NEAR(fd->destination[static_cast<size_t>(c.moving)].h, k.h, 1e-9);
      EXPECT_NEAR(fd->destination[static_cast<size_t>(c.moving)].v, k.v, 1e-9);
      EXPECT_NEAR(fd->destination[static_cast<size_t>(c.other)].h, o.h, 1e-9);
      EXPECT_NEAR(fd->destination[static_cast<size_t>(c.other)].v, o.v, 1e-9);
      EXPECT_NEAR(fd->vanishing[1].h, v.h, 1e-9);
      EXPECT_NEAR(fd->vanishing[1].v, v.v, 1e-9);
    }
}

}  // namespace
}  // namespace vestora
