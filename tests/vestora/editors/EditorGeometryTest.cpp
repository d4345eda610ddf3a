// The geometry the Transform, Free Distort and Offset Path editors model, against values
// worked out by hand from the effects' definitions, and their drags driven through the
// edit state as the tool drives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <numbers>

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/FreeDistortEditor.h"
#include "vestora/editors/GaussianBlurEditor.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/TransformEditor.h"

namespace vestora {
namespace {

constexpr double kPi = std::numbers::pi;
using qxgeom::GeomPoint;

void expectPoint(const HostRealPoint& got, double x, double y) {
  EXPECT_NEAR(got.h, x, 1e-9);
  EXPECT_NEAR(got.v, y, 1e-9);
}

std::shared_ptr<EffectEditState> stateAtZoom(double zoom) {
  auto e = std::make_shared<EffectEditState>();
  e->viewZoom = zoom;
  return e;
}

// Press at `from` on the editor's part there, then drag to `to`, as the tool does.
bool pressAndDrag(EditableLE& editor, EffectEditState& e, const HostRealPoint& from,
                  const HostRealPoint& to) {
  int32_t cursor = 0;
  if (!editor.hitTest(from, cursor)) return false;
  e.mousePhase = mousephase::kPressed;
  e.pointOfAction = from;
  editor.drag(from);
  e.mousePhase = mousephase::kDragging;
  e.dragged = e.firstDragStep = true;
  e.pointOfAction = to;
  return editor.drag(to);
}

TEST(TransformModel, CornersFlipsAndFinalCopies) {
  const HostRealRect box{0, 100, 100, 0};
  struct Case {
    double scale, rotation;
    bool reflectX;
    HostRealPoint corner0, corner2;
  };
  // Scale 2 about the centre (50, 50); a quarter turn takes corner 0 (0, 100) to (0, 0);
  // reflect X mirrors it to the right.
  const Case cases[] = {{2, 0, false, {-50, 150}, {150, -50}},
                        {1, kPi / 2, false, {0, 0}, {100, 100}},
                        {1, 0, true, {100, 100}, {0, 0}}};
  for (const Case& c : cases) {
    auto t = ELETransform::makeDefault();
    t->scaleH = t->scaleV = c.scale;
    t->rotation = c.rotation;
    t->reflectX = c.reflectX;
    t->setArtBox(box);
    expectPoint(t->corners[0], c.corner0.h, c.corner0.v);
    expectPoint(t->corners[2], c.corner2.h, c.corner2.v);
  }
  auto t = ELETransform::makeDefault();
  t->moveH = 10;
  t->copies = 3;
  t->setArtBox(box);
  expectPoint(t->finalCopyCentre(), 80, 50);
  t->copies = 0;
  expectPoint(t->finalCopyCentre(), 60, 50);
  // A pure quarter turn about corner 0 comes round after four steps; the fourth centre is
  // back on the art's centre and is not part of the path. A clockwise quarter turn stored
  // as -pi / 2 goes the same way round as 3 pi / 2: its first copy's centre is (-50, 50).
  std::vector<HostRealPoint> clockwise;
  for (double rotation : {kPi / 2, -kPi / 2, 3 * kPi / 2}) {
    SCOPED_TRACE(rotation);
    auto turn = ELETransform::makeDefault();
    turn->rotation = rotation;
    turn->referencePoint = 0;
    turn->edit = stateAtZoom(1);
    turn->setArtBox(box);
    const std::vector<HostRealPoint> path = turn->copyCentrePath();
    ASSERT_EQ(path.size(), 3u);
    if (rotation < 0) {
      expectPoint(path[0], -50, 50);
      clockwise = path;
    } else if (rotation > kPi) {
      for (size_t i = 0; i < path.size(); ++i) expectPoint(path[i], clockwise[i].h, clockwise[i].v);
    }
  }
}

TEST(TransformModel, CornerAndBodyDragsWriteScaleAndMove) {
  auto e = stateAtZoom(1);
  auto t = ELETransform::makeDefault();
  t->edit = e;
  t->setArtBox({0, 100, 100, 0});
  // Corner 2 (bottom right) from (100, 0) to (150, -50): the box grows about corner 0 by
  // 1.5 both ways.
  ASSERT_TRUE(pressAndDrag(*t, *e, {100, 0}, {150, -50}));
  EXPECT_NEAR(t->scaleH, 1.5, 1e-12);
  EXPECT_NEAR(t->scaleV, 1.5, 1e-12);
  expectPoint(t->corners[0], 0, 100);
  e->activePart = 0;
  t->updateReadout();
  e->activePart = transformpart::kFirstCorner + 2;
  t->updateReadout();
  EXPECT_EQ(e->readout, "HScale: 150.00% VScale: 150.00%");
  EXPECT_EQ(e->undoName, "Change Transform Scaling");
  // The body, moved 20 right, 10 down; with Shift (constrain angle 0) a pointer 20 right
  // and 2 down moves it exactly 20 along the horizontal.
  ASSERT_TRUE(pressAndDrag(*t, *e, {50, 50}, {70, 40}));
  const double moveH = t->moveH, moveV = t->moveV;
  EXPECT_EQ(e->undoName, "Change Transform Offset");
  e->shift = true;
  ASSERT_TRUE(pressAndDrag(*t, *e, {70, 40}, {90, 38}));
  EXPECT_NEAR(t->moveH, moveH + 20, 1e-9);
  EXPECT_NEAR(t->moveV, moveV, 1e-9);
}

TEST(TransformModel, SideDragsScaleOneWayOrBothWithShift) {
  struct Case {
    bool shift;
    double scaleH, scaleV;
    HostRealPoint corner0;
  };
  // The right side from (100, 80) to (150, 80) (above the copies stepper beside the centre),
  // the left side held; with Shift the height follows by the same ratio about the box's
  // middle.
  const Case cases[] = {{false, 1.5, 1, {0, 100}}, {true, 1.5, 1.5, {0, 125}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shift);
    auto e = stateAtZoom(1);
    e->shift = c.shift;
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->setArtBox({0, 100, 100, 0});
    ASSERT_TRUE(pressAndDrag(*t, *e, {100, 80}, {150, 80}));
    EXPECT_EQ(e->activePart, transformpart::kFirstSide + 1);
    EXPECT_NEAR(t->scaleH, c.scaleH, 1e-12);
    EXPECT_NEAR(t->scaleV, c.scaleV, 1e-12);
    expectPoint(t->corners[0], c.corner0.h, c.corner0.v);
    // The corners are the effect's own transform of the art box.
    expectPoint(t->transformPoint({100, 0}), 150, 100 - c.corner0.v);
  }
}

TEST(TransformModel, RotationZonesLieOutsideEachCornersDiagonal) {
  // The box (0, 100)-(100, 0) at zoom 1: a zone is the half of the 18-unit circle about an
  // upright corner on the outer side of the diagonal through it; its part is the upright
  // corner's (top left 8 .. bottom left 11), also when a reflection swaps the box's corners.
  struct Case {
    HostRealPoint at;
    bool reflectX;
    int32_t part;  // 0: nothing there
  };
  const Case cases[] = {{{-12, 90}, false, 8},  {{-12, 90}, true, 8},  {{-9, 88}, false, 0},
                        {{112, 110}, false, 9}, {{109, 12}, false, 0}, {{112, -5}, false, 10},
                        {{10, -12}, false, 11}, {{-12, 10}, true, 11}, {{88, -9}, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.at.h << ", " << c.at.v << (c.reflectX ? " reflected" : ""));
    auto e = stateAtZoom(1);
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->reflectX = c.reflectX;
    t->setArtBox({0, 100, 100, 0});
    int32_t cursor = 0;
    EXPECT_EQ(t->hitTest(c.at, cursor), c.part != 0);
    EXPECT_EQ(e->activePart, c.part);
  }
}

TEST(TransformReadout, ScalingAndTurningPartsRaiseTheFirstHighlight) {
  // As the tool hovers: highlights cleared, the hit, then the readout. Every corner, side
  // and rotation zone of the box (0, 100)-(100, 0) raises the first highlight; the body its
  // own (the third) only.
  struct Case {
    HostRealPoint at;
    int32_t part;
    const char* text;
    bool first;
  };
  const Case cases[] = {{{100, 0}, 6, "HScale: 100.00% VScale: 100.00%", true},
                        {{20, 100}, 12, "HScale: 100.00% VScale: 100.00%", true},
                        {{100, 85}, 13, "HScale: 100.00% VScale: 100.00%", true},
                        {{112, 110}, 9, "Rotation: 0.00\u00b0", true},
                        {{30, 30}, 3, "Offset: 0.00 pt, 0.00 pt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    auto e = stateAtZoom(1);
    auto t = ELETransform::makeDefault();
    t->edit = e;
    t->setArtBox({0, 100, 100, 0});
    int32_t cursor = 0;
    ASSERT_TRUE(t->hitTest(c.at, cursor));
    ASSERT_EQ(e->activePart, c.part);
    t->updateReadout();
    EXPECT_EQ(e->readout, c.text);
    EXPECT_EQ(e->partHighlight[0], c.first ? 1 : 0);
  }
}

TEST(DropShadowReadout, AltClickOnTheHandleSwitchesOffsetAndDistanceForms) {
  bool byXY = true;
  editorEnvironment().offsetByXY = &byXY;
  auto e = stateAtZoom(1);
  auto shadow = ELEDropShadow::makeDefault();
  shadow->edit = e;
  shadow->horizontal = 3;
  shadow->vertical = 4;
  int32_t cursor = 0;
  ASSERT_TRUE(shadow->hitTest(shadow->handlePoint(), cursor));
  shadow->updateReadout();
  EXPECT_EQ(e->readout, "Offset: 3.00 pt, 4.00 pt");
  e->mousePhase = mousephase::kReleasing;
  e->alt = true;
  EXPECT_FALSE(shadow->drag(shadow->handlePoint()));
  EXPECT_FALSE(byXY);
  // 3, 4 down: 5 away, at the angle the offset dialog shows: atan2(4, 3), or atan2(-4, 3)
  // with rulers whose y grows downward; a leftward offset reads 180 either way.
  struct Case {
    bool rulersDown;
    double horizontal, vertical;
    const char* text;
  };
  const Case cases[] = {{false, 3, 4, "Distance: 5.00 pt, Angle: 53.130\u00b0"},
                        {true, 3, 4, "Distance: 5.00 pt, Angle: -53.130\u00b0"},
                        {true, -5, 0, "Distance: 5.00 pt, Angle: 180.000\u00b0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const bool down = c.rulersDown;
    editorEnvironment().rulersGrowDown = [down] { return down; };
    shadow->horizontal = c.horizontal;
    shadow->vertical = c.vertical;
    shadow->updateReadout();
    EXPECT_EQ(e->readout, c.text);
  }
  editorEnvironment().rulersGrowDown = nullptr;
  editorEnvironment().offsetByXY = nullptr;
}

TEST(FreeDistortModel, MappingAndVanishingPoints) {
  auto fd = ELEFreeDistort::makeDefault();
  fd->mapOntoBounds({10, 50, 70, 20});
  expectPoint(fd->destination[0], 10, 50);
  expectPoint(fd->destination[1], 70, 50);
  expectPoint(fd->destination[2], 10, 20);
  expectPoint(fd->destination[3], 70, 20);
  // A rectangle has no vanishing points.
  EXPECT_EQ(fd->vanishing[0].h, ELEFreeDistort::kNoVanishingPoint);
  EXPECT_EQ(fd->vanishing[1].h, ELEFreeDistort::kNoVanishingPoint);
  // The top edge tilted (rising 10 over 60): its line meets the bottom edge's line, y = 20,
  // 30 below d0 and so 180 to the left of it, at (-170, 20); the sides stay parallel.
  fd->destination[1] = {70, 60};
  fd->updateVanishingPoints();
  EXPECT_NE(fd->vanishing[0].h, ELEFreeDistort::kNoVanishingPoint);
  EXPECT_EQ(fd->vanishing[1].h, ELEFreeDistort::kNoVanishingPoint);
  expectPoint(fd->vanishing[0], 10 - 30 / (10.0 / 60), 20);
  // A crossed quadrilateral has none.
  fd->destination[0] = {70, 50};
  fd->destination[1] = {10, 50};
  fd->updateVanishingPoints();
  EXPECT_EQ(fd->vanishing[0].h, ELEFreeDistort::kNoVanishingPoint);
  // A stored source frame of no width maps x by (width + 100) / 100 from the left edge.
  auto narrow = ELEFreeDistort::makeDefault();
  narrow->source[1].h = narrow->source[0].h;
  narrow->destination[1].h = 50;
  narrow->mapOntoBounds({10, 50, 70, 20});
  EXPECT_NEAR(narrow->destination[1].h, 10 + 50 * 160.0 / 100, 1e-12);
}

// The mapping's second branch: a stored source frame of no height maps y by
// (height + 100) / 100 from the bottom edge.
TEST(FreeDistortModel, ASourceFrameOfNoHeightMapsFromTheBottom) {
  auto flat = ELEFreeDistort::makeDefault();
  flat->source[2].v = flat->source[0].v;
  flat->destination[2].v = -50;
  flat->mapOntoBounds({10, 50, 70, 20});
  EXPECT_NEAR(flat->destination[2].v, 20 + (-50 - 0) * 130.0 / 100, 1e-12);
  EXPECT_NEAR(flat->destination[0].v, 20, 1e-12);
}

// Shift: a corner moves along whichever of its two edge lines (as at the press) lies
// nearer to the pointer; an edge moves in steps of 45 degrees from the constrain angle,
// by the pointer's movement projected onto that step.
TEST(FreeDistortModel, ShiftKeepsCornersOnTheirEdgeLinesAndEdgesOnFortyFiveDegrees) {
  auto e = stateAtZoom(1);
  e->shift = true;
  struct Case {
    HostRealPoint press, to;
    double constrainDegrees;
    int corner;
    HostRealPoint expected;
  };
  const Case cases[] = {
      // Corner 0, (0, 100): the left edge's line x = 0 is 5 away, the top's y = 100 is 40.
      {{0, 100}, {5, 60}, 0, 0, {0, 60}},
      {{0, 100}, {40, 95}, 0, 0, {40, 100}},
      // The top edge pressed at (50, 100), the pointer 10 right and 30 up: 90 degrees, 30.
      {{50, 100}, {60, 130}, 0, 0, {0, 130}},
      {{50, 100}, {60, 130}, 0, 1, {100, 130}},
      // From a constrain angle of 30 degrees the steps are 30, 75, 120...: 75 is nearest
      // to 71.57; the movement's length projected onto it.
      {{50, 100}, {60, 130}, 30, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.h);
    auto fd = ELEFreeDistort::makeDefault();
    fd->edit = e;
    fd->mapOntoBounds({0, 100, 100, 0});
    e->constrainAngle = c.constrainDegrees;
    ASSERT_TRUE(pressAndDrag(*fd, *e, c.press, c.to));
    HostRealPoint want = c.expected;
    if (c.constrainDegrees != 0) {
      const double h = std::atan2(30.0, 10.0), m = 75 * kPi / 180;
      const double along = std::hypot(10.0, 30.0) * std::cos(h - m);
      want = {along * std::cos(m), 100 + along * std::sin(m)};
    }
    expectPoint(fd->destination[static_cast<size_t>(c.corner)], want.h, want.v);
  }
}

TEST(FreeDistortModel, CornersSnapOntoTheBoundsUnlessCtrl) {
  auto e = stateAtZoom(2);
  auto fd = ELEFreeDistort::makeDefault();
  fd->edit = e;
  fd->mapOntoBounds({0, 100, 100, 0});
  // Corner 0 dragged to (40, 60), then back to within 8 view pixels (4 units at zoom 2)
  // of the bounds' corner: it lands on it; with Ctrl it stays where the pointer is.
  ASSERT_TRUE(pressAndDrag(*fd, *e, {0, 100}, {40, 60}));
  expectPoint(fd->destination[0], 40, 60);
  EXPECT_EQ(e->undoName, "Change Free Distort");
  ASSERT_TRUE(pressAndDrag(*fd, *e, {40, 60}, {2, 98}));
  expectPoint(fd->destination[0], 0, 100);
  e->ctrl = true;
  ASSERT_TRUE(pressAndDrag(*fd, *e, {0, 100}, {2, 98}));
  expectPoint(fd->destination[0], 2, 98);
}

TEST(FreeDistortModel, AVanishingPointDragSwingsTheEdgeTowardsIt) {
  // The top edge rising 10 over 60 meets the bottom edge's line at (-170, 20), left of
  // corner 0: dragging that point swings the left edge (corners 0 and 2) along the lines
  // from the right corners through it.
  auto e = stateAtZoom(1);
  auto tilted = [&e] {
    auto fd = ELEFreeDistort::makeDefault();
    fd->edit = e;
    fd->mapOntoBounds({10, 50, 70, 20});
    fd->destination[1] = {70, 60};
    fd->updateVanishingPoints();
    return fd;
  };
  auto fd = tilted();
  EXPECT_EQ(fd->vanishingSide(0), 0);
  // Out to (-230, 20): the line from (70, 60) through it crosses x = 10 at y = 52; the
  // bottom edge stays on y = 20. The point lands where it was dragged.
  ASSERT_TRUE(pressAndDrag(*fd, *e, {-170, 20}, {-230, 20}));
  EXPECT_EQ(e->activePart, 9);
  expectPoint(fd->destination[0], 10, 52);
  expectPoint(fd->destination[2], 10, 20);
  expectPoint(fd->vanishing[0], -230, 20);
  EXPECT_EQ(e->undoName, "Change Free Distort");
  // With Shift it slides along the nearer converging edge: (-200, 25) is 5 from the bottom
  // edge's line and 9.9 from the top one's, so it lands on (-200, 20).
  fd = tilted();
  e->shift = true;
  ASSERT_TRUE(pressAndDrag(*fd, *e, {-170, 20}, {-200, 25}));
  expectPoint(fd->vanishing[0], -200, 20);
  expectPoint(fd->destination[0], 10, 60 - 60 * 40.0 / 270);
  e->shift = false;
  // Dragged across to (40, 20) the left edge would cross over: the corners stay.
  fd = tilted();
  ASSERT_TRUE(pressAndDrag(*fd, *e, {-170, 20}, {40, 20}));
  expectPoint(fd->destination[0], 10, 50);
  expectPoint(fd->destination[2], 10, 20);
  // A rectangle has none to hit.
  fd = ELEFreeDistort::makeDefault();
  fd->edit = e;
  fd->mapOntoBounds({10, 50, 70, 20});
  int32_t cursor = 0;
  EXPECT_FALSE(fd->hitTest({-170, 20}, cursor));
}

TEST(FreeDistortReadout, CornersAndVanishingPointsInTheRulersCoordinates) {
  // Rulers growing upward from an origin at (100, 50), at document scale 2: a point is
  // shifted to the origin first and then scaled, its height kept the right way up.
  editorEnvironment().toRuler = [](double& x, double& y) {
    x -= 100;
    y -= 50;
  };
  auto e = stateAtZoom(1);
  e->documentScale = 2;
  auto fd = ELEFreeDistort::makeDefault();
  fd->edit = e;
  fd->mapOntoBounds({10, 50, 70, 20});
  fd->destination[1] = {70, 60};
  fd->updateVanishingPoints();
  struct Case {
    HostRealPoint at;
    int32_t part;
    const char* text;
  };
  for (const Case& c :
       {Case{{10, 50}, 1, "-180.00 pt, 0.00 pt"}, Case{{70, 60}, 2, "-60.00 pt, 20.00 pt"},
        Case{{-170, 20}, 9, "-540.00 pt, -60.00 pt"}}) {
    SCOPED_TRACE(c.part);
    int32_t cursor = 0;
    ASSERT_TRUE(fd->hitTest(c.at, cursor));
    ASSERT_EQ(e->activePart, c.part);
    fd->updateReadout();
    EXPECT_EQ(e->readout, c.text);
  }
  editorEnvironment().toRuler = nullptr;
}

TEST(OffsetPathArrow, OffsetAlongTheDrawnArrow) {
  auto e = stateAtZoom(1);
  auto op = ELEOffsetPath::makeDefault();
  EXPECT_EQ(op->effectPosition(), effectpos::kPre);
  op->edit = e;
  op->handleCentre = {100, 100};
  expectPoint(op->base(), 100, 136);
  expectPoint(op->end(), 110, 136);
  struct Case {
    bool shift;
    double toX, offset;
  };
  // Half away from zero with Shift: -12.6 is -13 (truncating x + 0.5 would give -12).
  const Case cases[] = {
      {false, 125, 25}, {true, 112.6, 13}, {true, 87.4, -13}, {false, -30000, -16000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toX);
    e->shift = c.shift;
    ASSERT_TRUE(pressAndDrag(*op, *e, op->end(), {c.toX, 136}));
    EXPECT_NEAR(op->offset, c.offset, 1e-9);
    EXPECT_EQ(e->undoName, "Change Offset Path Offset");
  }
  // Turned with the view, the arrow is measured along its drawn direction.
  e->shift = false;
  e->viewRotation = kPi / 2;
  op->offset = 10;
  const HostRealPoint b = op->base();
  expectPoint(b, 100 - 36, 100);
  ASSERT_TRUE(pressAndDrag(*op, *e, op->end(), {b.h, b.v + 30}));
  EXPECT_NEAR(op->offset, 30, 1e-9);
}

// A square's pieces, anticlockwise or clockwise, as straight cubics.
std::vector<qxgeom::CubicBezier> square(double x, double y, double side, bool clockwise) {
  std::vector<GeomPoint> p{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
  if (clockwise) std::reverse(p.begin(), p.end());
  std::vector<qxgeom::CubicBezier> out;
  for (size_t i = 0; i < 4; ++i) {
    const GeomPoint a = p[i], b = p[(i + 1) % 4];
    out.emplace_back(a, GeomPoint{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
                     GeomPoint{a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}, b);
  }
  return out;
}

TEST(OffsetPathArrow, RayCrossingsTellInsideFromOutside) {
  // A ring: an outer circle of four cubics and a square hole. Inside or outside by the
  // even-odd rule, checked against the distance from the centre.
  constexpr double k = 0.5522847498 * 50;
  std::vector<qxgeom::CubicBezier> circle{{{50, 0}, {50, k}, {k, 50}, {0, 50}},
                                          {{0, 50}, {-k, 50}, {-50, k}, {-50, 0}},
                                          {{-50, 0}, {-50, -k}, {-k, -50}, {0, -50}},
                                          {{0, -50}, {k, -50}, {50, -k}, {50, 0}}};
  const auto hole = square(-10, -10, 20, true);
  for (double x : {-60.0, -45.0, -30.0, -5.0, 0.3, 12.0, 33.0, 49.0, 51.0})
    for (double y : {-41.0, -7.0, 2.5, 20.0}) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      const int crossings = countRayCrossings(circle, {x, y}, {x + 1000, y + 300}) +
                            countRayCrossings(hole, {x, y}, {x + 1000, y + 300});
      const bool inHole = std::fabs(x) < 10 && std::fabs(y) < 10;
      const bool inside = std::hypot(x, y) < 50 && !inHole;
      EXPECT_EQ(crossings % 2 == 1, inside);
    }
}

TEST(OffsetPathArrow, OutwardNormalOnEitherOrientation) {
  // The middle of the bottom edge of a square (y = 0) faces down whichever way the
  // outline runs; the right edge's middle faces right.
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise);
    const auto sq = square(0, 0, 100, clockwise);
    const std::vector<std::vector<qxgeom::CubicBezier>> paths{sq};
    const qxgeom::CubicBezier& bottom = clockwise ? sq[2] : sq[0];
    const qxgeom::CubicBezier& right = sq[1];
    const double down = outwardNormal(paths, bottom, 0.5);
    EXPECT_NEAR(std::cos(down), 0, 1e-9);
    EXPECT_NEAR(std::sin(down), -1, 1e-9);
    const double east = outwardNormal(paths, right, 0.5);
    EXPECT_NEAR(std::cos(east), 1, 1e-9);
  }
}


// Shift rounds the radius sliders to whole units as shown, never to nothing: a Gaussian
// Blur's least is 0.1 pixels, a Feather's 0.2 as shown (at document scale 2: 0.1).
TEST(RadiusSliders, ShiftNeverRoundsTheRadiusAway) {
  auto e = stateAtZoom(1);
  e->documentScale = 2;
  e->shift = true;
  const HostRealPoint farLeft{-1000, 0};
  auto blur = ELEGaussianBlur::makeDefault();
  blur->edit = e;
  blur->slider.place({0, 0}, 0, blur->shownPixelRadius, true);
  ASSERT_TRUE(pressAndDrag(*blur, *e, blur->slider.knobPosition(*e), farLeft));
  EXPECT_EQ(blur->pixelRadius, 0.1);
  EXPECT_EQ(blur->shownPixelRadius, 0.1);
  auto feather = ELEFeather::makeDefault();
  feather->edit = e;
  feather->slider.place({0, 0}, 0, feather->radius * 2, true);
  ASSERT_TRUE(pressAndDrag(*feather, *e, feather->slider.knobPosition(*e), farLeft));
  EXPECT_EQ(feather->radius, 0.1);
  // Without Shift the knob stops at the slider's least as shown.
  e->shift = false;
  feather->slider.setValue(feather->radius * 2);
  ASSERT_TRUE(pressAndDrag(*feather, *e, feather->slider.knobPosition(*e), {1000, 0}));
  EXPECT_EQ(feather->radius, 125);
}

}  // namespace
}  // namespace vestora
