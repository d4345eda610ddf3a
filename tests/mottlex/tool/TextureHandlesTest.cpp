// The Texture tool's handles and controls without the host: the sliders' mappings and hit
// radii, the lists' rows, the rotation cursors, what a point hits on a turned texture, the
// edits of each kind against hand-worked geometry, and the status texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mottlex/tool/TextureHandles.h"

namespace {

using namespace mottlex;

constexpr double kPi = 3.14159265358979323846;

// A view of zoom z whose origin is the artwork origin (view y down).
ControlScale viewOf(double d, double z) {
  ControlScale s;
  s.d = d;
  s.z = z;
  s.toView = [z](const HostRealPoint& p) {
    return HostViewPoint{static_cast<int32_t>(std::lround(p.h * z)),
                         static_cast<int32_t>(std::lround(-p.v * z))};
  };
  return s;
}

// A 100 x 50 texture at scale 1 whose centre is (1000, 0), far from the art's centre at the
// origin (where the controls are).
TextureEditor editorAt(double rotation, bool abspos = false) {
  TextureEditor e;
  e.inLibrary = true;
  e.textureWidth = 100;
  e.textureHeight = 50;
  e.record.centerX = 1000;
  e.record.centerY = 0;
  e.record.rotation = rotation;
  e.record.abspos = abspos;
  refreshTextureHandleGeometry(e);
  return e;
}

void expectPoint(HostRealPoint p, double h, double v) {
  EXPECT_NEAR(p.h, h, 1e-9);
  EXPECT_NEAR(p.v, v, 1e-9);
}

TEST(TextureControls, ScaleSliderIsLogarithmicAndOpacityLinear) {
  ELEAnnoScaleSlider scale;
  const ControlScale s = viewOf(1, 1);
  // 24 display units at 1 %, 140 at 10000 %, 100 % halfway; beyond the range at the end.
  const struct {
    double value, knob;
  } cases[] = {{1, 82}, {0.01, 24}, {100, 140}, {1000, 140}, {0.1, 53}, {0.001, 24}};
  for (const auto& c : cases) {
    scale.value = c.value;
    expectPoint(scale.knobPoint(s), c.knob, 0);
  }
  // Back from the track: a quarter of the way is 10 %.
  EXPECT_NEAR(scale.valueAt({53, 7}, s), 0.1, 1e-12);
  EXPECT_DOUBLE_EQ(scale.valueAt({10, 0}, s), 0.01);
  EXPECT_DOUBLE_EQ(scale.valueAt({500, 0}, s), 100);
  ELEAnnoOpacitySlider opacity;
  opacity.angle = kPi / 2;
  opacity.value = 0.5;
  expectPoint(opacity.knobPoint(s), 0, 82);
  EXPECT_NEAR(opacity.valueAt({3, 24 + 116 * 0.3}, s), 0.3, 1e-12);
}

TEST(TextureControls, SlidersHitTheKnobBeforeTheTrackAtEveryAnnotationScale) {
  for (double d : {1.0, 2.0}) {
    for (double z : {1.0, 4.0}) {
      ELEAnnoScaleSlider slider;
      slider.value = 1;
      const ControlScale s = viewOf(d, z);
      const double unit = d / z, knob = 82 * unit;
      HostRealPoint at{};
      EXPECT_EQ(slider.hitTest({knob, 8.9 * unit}, s, &at), 1) << d << " " << z;
      expectPoint(at, knob, 0);
      // Outside the knob, within 8 of the track: the projection.
      EXPECT_EQ(slider.hitTest({knob + 10 * unit, 7.9 * unit}, s, &at), 2);
      expectPoint(at, knob + 10 * unit, 0);
      // Before the track's start the nearest point is its start.
      EXPECT_EQ(slider.hitTest({20 * unit, 0}, s, &at), 2);
      expectPoint(at, 24 * unit, 0);
      EXPECT_EQ(slider.hitTest({knob + 10 * unit, 8.1 * unit}, s, nullptr), 0);
      EXPECT_EQ(slider.hitTest({150 * unit, 0}, s, nullptr), 0);
    }
  }
}

TEST(TextureControls, ListRowsStartOnTheFramesBottomLine) {
  TextureAnnoList list;
  list.entries = blendModeNames();
  list.width = 100;
  const ControlScale s = viewOf(1, 1);
  // The anchor 54 units east of the origin: view (54, 0); frame 4..104 x -6..6.
  const HostViewRect f = list.frame(s);
  EXPECT_EQ(f.left, 4);
  EXPECT_EQ(f.top, -6);
  EXPECT_EQ(f.bottom, 6);
  EXPECT_EQ(list.rowAt({50, 6}, s), -1);  // closed: no rows
  list.open = true;
  EXPECT_EQ(list.listArea(s).bottom, 6 + 17 * 12 + 1);
  const struct {
    HostViewPoint at;
    int32_t row;
  } cases[] = {{{50, 6}, 0},    {{50, 7}, 0},   {{50, 18}, 0},   {{50, 19}, 1},
               {{50, 5}, -1},   {{3, 30}, -1},  {{105, 30}, -1}, {{50, 6 + 204}, 16},
               {{50, 211}, 16}, {{50, 212}, -1}};
  for (const auto& c : cases) EXPECT_EQ(list.rowAt(c.at, s), c.row) << c.at.h << "," << c.at.v;
  EXPECT_TRUE(list.contains({50, 0}, s));
  EXPECT_FALSE(list.contains({4, 0}, s));  // on the frame is not inside
  // Twice the annotation scale: rows of 24 pixels.
  EXPECT_EQ(list.rowAt({108, 6 + 25}, viewOf(2, 1)), 0);
}

TEST(TextureControls, ButtonsAndPaleColours) {
  TextureAnnoButton b;
  b.angle = 0;
  const ControlScale s = viewOf(1, 2);
  expectPoint(b.position(s), 30, 0);
  EXPECT_TRUE(b.contains({30 + 5.9, -5.9}, s));
  EXPECT_FALSE(b.contains({36, 0}, s));
  const HostRGBColor pale = towardsWhite({65535, 0, 32768}, 0.7);
  EXPECT_EQ(pale.red, 65535);
  EXPECT_EQ(pale.green, 45874);  // floor(65535 x 0.7)
  EXPECT_EQ(pale.blue, 32768 + 22936);  // + floor(32767 x 0.7)
}

TEST(TextureHandles, RotationCursorsCoverEightDirections) {
  const struct {
    double a;
    int32_t id;
  } cases[] = {{0, 16031},
               {kPi / 4, 16032},
               {kPi / 2, 16033},
               {kPi, 16035},
               {3 * kPi / 2, 16037},
               {-kPi / 4, 16038},
               {kPi / 8 - 1e-9, 16031},
               {kPi / 8 + 1e-9, 16032},
               {-kPi / 8 + 1e-9, 16031},
               {-kPi / 8 - 1e-9, 16038}};
  for (const auto& c : cases) EXPECT_EQ(rotationCursor(c.a), c.id) << c.a;
  // Every one of the eight: east 16031 counter-clockwise to south-east 16038, at each
  // direction itself and just inside both edges of its eighth, also a turn later.
  for (int k = 0; k < 8; ++k)
    for (double turn : {0.0, 2 * kPi, -2 * kPi})
      for (double off : {0.0, kPi / 8 - 1e-6, -kPi / 8 + 1e-6})
        EXPECT_EQ(rotationCursor(k * kPi / 4 + off + turn), 16031 + k) << k << " " << off;
}

TEST(TextureHandles, AQuarterTurnedTextureIsHitInOrder) {
  const TextureEditor e = editorAt(kPi / 2);
  // Turned a quarter: top-left (-50, 25) of the centre goes to (-25, -50), and so on.
  expectPoint(e.corners[0], 975, -50);
  expectPoint(e.corners[1], 975, 50);
  expectPoint(e.corners[2], 1025, 50);
  expectPoint(e.corners[3], 1025, -50);
  const ControlScale s = viewOf(1, 1);
  const EditorControls c = editorControls(e, 1, {});
  // Points given in the texture's own frame (x right, y up from its centre), turned the
  // same quarter by hand: (x, y) -> (1000 - y, x).
  auto local = [](double x, double y) { return HostRealPoint{1000 - y, x}; };
  const struct {
    HostRealPoint p;
    int kind;
  } cases[] = {
      {local(-50, 25), handle::kCorner},  // exactly on a corner: the corner, not an edge
      {local(50, -25), handle::kCorner + 2},
      {local(-53, 28), handle::kCorner},  // within 9
      {local(0, 25), handle::kEdge},  // top edge
      {local(50, 0), handle::kEdge + 1},  // right edge
      {local(0, 0), handle::kBody},
      {local(-60, 35), handle::kRotate},  // outside the top-left corner, facing away
      {local(-45, 38), handle::kRotate},
      {local(60, -35), handle::kRotate + 2},
      {local(-35, 34), handle::kNone},  // near the corner, on the rectangle's side
      {local(-70, 45), handle::kNone},  // beyond 18
      // The other corners, edges and rotation zones, each at its own place.
      {local(50, 25), handle::kCorner + 1},
      {local(-50, -25), handle::kCorner + 3},
      {local(0, -25), handle::kEdge + 2},
      {local(-50, 0), handle::kEdge + 3},
      {local(60, 35), handle::kRotate + 1},
      {local(-60, -35), handle::kRotate + 3},
  };
  for (const auto& k : cases) {
    const HitResult r = hitTestTextureEditor(e, c, k.p, s, true, false);
    EXPECT_EQ(r.kind, k.kind) << k.p.h << "," << k.p.v;
    EXPECT_EQ(r.hit, k.kind != handle::kNone);
  }
  // Without the body only the controls answer; a texture not in the library answers nothing.
  EXPECT_EQ(hitTestTextureEditor(e, c, local(0, 0), s, false, false).kind, handle::kNone);
  TextureEditor missing = e;
  missing.inLibrary = false;
  EXPECT_FALSE(hitTestTextureEditor(missing, c, local(-50, 25), s, true, false).hit);
}

TEST(TextureHandles, ControlsAroundTheArtCentre) {
  const TextureEditor e = editorAt(0);
  const ControlScale s = viewOf(1, 1);
  const EditorControls c = editorControls(e, 1, {});
  // The ring 136 units along the rotation, within 8 / z.
  EXPECT_EQ(hitTestTextureEditor(e, c, {136, 7.9}, s, true, false).kind, handle::kRing);
  // At zoom 2 the ring is 68 artwork units out and its reach 4.
  EXPECT_EQ(hitTestTextureEditor(e, c, {68, 3.9}, viewOf(1, 2), true, false).kind, handle::kRing);
  EXPECT_EQ(hitTestTextureEditor(e, c, {68, 4.1}, viewOf(1, 2), true, false).kind, handle::kNone);
  // The scale slider at 240 degrees, its knob at 82 units for scale 1.
  const double a = 240 * kPi / 180;
  EXPECT_EQ(hitTestTextureEditor(e, c, {82 * std::cos(a), 82 * std::sin(a)}, s, true, false).kind,
            handle::kScaleKnob);
  EXPECT_EQ(hitTestTextureEditor(e, c, {130 * std::cos(a), 130 * std::sin(a)}, s, true, false).kind,
            handle::kScaleTrack);
  // The autocover button 60 units at -80 degrees.
  const double b = -80 * kPi / 180;
  EXPECT_EQ(hitTestTextureEditor(e, c, {60 * std::cos(b), 60 * std::sin(b)}, s, true, false).kind,
            handle::kAutocover);
}

// Runs a press at `from`, one drag to `to` and the release there.
EditResult dragHandle(TextureEditor& e, int kind, HostRealPoint from, HostRealPoint to,
                      EditEvent ev = {}, EditSession* kept = nullptr) {
  EditSession own;
  EditSession& session = kept != nullptr ? *kept : own;
  session.kind = kind;
  ev.scale = viewOf(1, 1);
  ev.phase = 0;
  ev.point = from;
  applyTextureHandleEdit(e, session, ev);
  ev.moved = true;
  ev.phase = 1;
  ev.point = to;
  applyTextureHandleEdit(e, session, ev);
  ev.phase = 2;
  return applyTextureHandleEdit(e, session, ev);
}

TEST(TextureEdits, CornersAndEdgesScaleAboutTheirAnchor) {
  TextureEditor e = editorAt(0);
  // Twice as far from the bottom-right corner as the top-left: double scale, bottom-right
  // fixed, the centre halfway.
  EditResult r = dragHandle(e, handle::kCorner, {950, 25}, {850, 75});
  EXPECT_TRUE(r.changed);
  EXPECT_STREQ(r.undoText, "Change Texture Scaling");
  EXPECT_DOUBLE_EQ(e.record.scale, 2);
  expectPoint(e.corners[2], 1050, -25);
  expectPoint(e.textureCentre, 950, 25);
  // With Alt about the centre.
  e = editorAt(0);
  EditEvent alt;
  alt.alt = true;
  dragHandle(e, handle::kCorner, {950, 25}, {900, 50}, alt);
  EXPECT_DOUBLE_EQ(e.record.scale, 2);
  expectPoint(e.textureCentre, 1000, 0);
  // The top edge pulled up by its height: the bottom edge stays on its line, its middle
  // in place.
  e = editorAt(0);
  dragHandle(e, handle::kEdge, {1000, 25}, {1000, 75});
  EXPECT_DOUBLE_EQ(e.record.scale, 2);
  expectPoint(e.corners[3], 900, -25);
  expectPoint(e.corners[2], 1100, -25);
  // Across from the anchor (90 degrees off): the smallest scale.
  e = editorAt(0);
  dragHandle(e, handle::kEdge, {1000, 25}, {1100, -25});
  EXPECT_DOUBLE_EQ(e.record.scale, 0.01);
}

// Every corner and every edge of the unturned 100 x 50 texture: dragged to twice its
// distance from the opposite corner (the opposite edge's middle) and a tenth of it aside
// (the scale follows the drag along the line to the opposite one only), the scale doubles
// and the opposite corner (edge middle) stays where it was; the texture centre ends halfway.
TEST(TextureEdits, EachCornerAndEdgeScalesAboutItsOpposite) {
  const HostRealPoint corner[4] = {{950, 25}, {1050, 25}, {1050, -25}, {950, -25}};
  auto mid = [](HostRealPoint a, HostRealPoint b) {
    return HostRealPoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
  };
  auto away = [](HostRealPoint from, HostRealPoint anchor) {
    const double dx = from.h - anchor.h, dy = from.v - anchor.v;
    return HostRealPoint{anchor.h + 2 * dx - dy / 10, anchor.v + 2 * dy + dx / 10};
  };
  for (int i = 0; i < 4; ++i) {
    TextureEditor e = editorAt(0);
    const HostRealPoint anchor = corner[(i + 2) % 4];
    dragHandle(e, handle::kCorner + i, corner[i], away(corner[i], anchor));
    EXPECT_NEAR(e.record.scale, 2, 1e-12) << "corner " << i;
    SCOPED_TRACE("corner " + std::to_string(i));
    expectPoint(e.corners[(i + 2) % 4], anchor.h, anchor.v);
    expectPoint(e.textureCentre, corner[i].h, corner[i].v);
  }
  for (int j = 0; j < 4; ++j) {
    TextureEditor e = editorAt(0);
    const HostRealPoint edge = mid(corner[j], corner[(j + 1) % 4]);
    const HostRealPoint opposite = mid(corner[(j + 2) % 4], corner[(j + 3) % 4]);
    dragHandle(e, handle::kEdge + j, edge, away(edge, opposite));
    EXPECT_NEAR(e.record.scale, 2, 1e-12) << "edge " << j;
    SCOPED_TRACE("edge " + std::to_string(j));
    const HostRealPoint kept = mid(e.corners[(j + 2) % 4], e.corners[(j + 3) % 4]);
    expectPoint(kept, opposite.h, opposite.v);
    expectPoint(e.textureCentre, edge.h, edge.v);
  }
}

TEST(TextureEdits, RotationSnapsAndTheRingOrbits) {
  // Shift gives 45 degree steps plus the constrain angle.
  for (double constrain : {0.0, 10.0}) {
    for (double turn : {20.0, 30.0, 100.0, 200.0}) {
      TextureEditor e = editorAt(0);
      EditEvent ev;
      ev.shift = true;
      ev.constrainAngle = constrain * kPi / 180;
      const double a = (153.43494882292202 + turn) * kPi / 180;  // the press's direction + turn
      const double r = std::hypot(60, 30);
      dragHandle(e, handle::kRotate, {940, 30}, {1000 + r * std::cos(a), r * std::sin(a)}, ev);
      const double deg = e.record.rotation * 180 / kPi;
      const double expected = std::fmod(std::floor(turn / 45 + 0.5) * 45 + constrain, 360);
      EXPECT_NEAR(deg, expected, 1e-9) << constrain << " " << turn;
    }
  }
  // The ring turned a quarter: the texture's centre a quarter turn about the art's centre.
  TextureEditor e = editorAt(0);
  const EditResult r = dragHandle(e, handle::kRing, {136, 0}, {0, 136});
  EXPECT_STREQ(r.undoText, "Change Texture Rotation");
  EXPECT_NEAR(e.record.rotation, kPi / 2, 1e-12);
  EXPECT_NEAR(e.record.centerX, 0, 1e-9);
  EXPECT_NEAR(e.record.centerY, 1000, 1e-9);
  expectPoint(e.corners[0], -25, 950);
}

TEST(TextureEdits, MovesWithShiftAlongEightDirections) {
  TextureEditor e = editorAt(0);
  EditEvent ev;
  ev.shift = true;
  const EditResult r = dragHandle(e, handle::kBody, {1000, 0}, {1030, 10}, ev);
  EXPECT_STREQ(r.undoText, "Change Texture Position");
  EXPECT_NEAR(e.record.centerX, 1030, 1e-9);
  EXPECT_NEAR(e.record.centerY, 0, 1e-9);
  // A diagonal: (20, 18) goes onto 45 degrees, 19 x sqrt 2 along it.
  e = editorAt(0);
  dragHandle(e, handle::kBody, {1000, 0}, {1020, 18}, ev);
  EXPECT_NEAR(e.record.centerX, 1019, 1e-9);
  EXPECT_NEAR(e.record.centerY, 19, 1e-9);
}

// Hard coordinates of a page 500 points high whose y runs down.
HostRealPoint hardOf(HostRealPoint p) { return {p.h, 500 - p.v}; }

TEST(TextureEdits, PositionModeKeepsTheTextureInPlace) {
  TextureEditor e = editorAt(0);
  EditSession session;
  session.lists.positionWidth = 60;
  EditEvent ev;
  ev.soften = ev.harden = hardOf;
  ev.scale = viewOf(1, 1);
  const HostRealPoint frame = {54 * std::cos(kPi / 3), 54 * std::sin(kPi / 3)};
  auto click = [&](HostRealPoint p) {
    session.kind = handle::kPositionList;
    ev.point = p;
    ev.phase = 0;
    applyTextureHandleEdit(e, session, ev);
    ev.phase = 2;
    return applyTextureHandleEdit(e, session, ev);
  };
  // The first click opens the list, the second on row 0 ("Absolute") picks it.
  EXPECT_FALSE(click(frame).changed);
  EXPECT_TRUE(session.listOpen);
  const HostViewPoint v = ev.scale.toView(frame);
  const HostRealPoint row0 = {frame.h, -(v.v + 6 + 5.0)};
  const EditResult r = click(row0);
  EXPECT_TRUE(r.changed);
  EXPECT_TRUE(r.writeReference);
  EXPECT_STREQ(r.undoText, "Change Texture Position Mode");
  EXPECT_FALSE(session.listOpen);
  EXPECT_TRUE(e.record.abspos);
  EXPECT_DOUBLE_EQ(e.record.centerX, 1000);
  EXPECT_DOUBLE_EQ(e.record.centerY, 500);
  expectPoint(e.textureCentre, 1000, 0);
  // And back to "Relative" on row 1.
  click(frame);
  const EditResult back = click({frame.h, -(v.v + 6 + 12 + 5.0)});
  EXPECT_TRUE(back.changed);
  EXPECT_FALSE(e.record.abspos);
  EXPECT_DOUBLE_EQ(e.record.centerX, 1000);
  EXPECT_DOUBLE_EQ(e.record.centerY, 0);
  expectPoint(e.textureCentre, 1000, 0);
}

TEST(TextureEdits, SlidersButtonsAndTheirSteps) {
  // The opacity knob with Shift in steps of 0.1; the scale knob in steps of 0.01.
  TextureEditor e = editorAt(0);
  EditEvent ev;
  ev.shift = true;
  const double oa = 120 * kPi / 180, sa = 240 * kPi / 180;
  auto onTrack = [](double a, double f) {
    return HostRealPoint{(24 + 116 * f) * std::cos(a), (24 + 116 * f) * std::sin(a)};
  };
  EXPECT_STREQ(dragHandle(e, handle::kOpacityKnob, onTrack(oa, 1), onTrack(oa, 0.33), ev).undoText,
               "Change Texture Opacity");
  EXPECT_DOUBLE_EQ(e.record.opacity, 0.3);
  e = editorAt(0);
  // Three quarters of the track: 10 (1000 %), the centre ten times as far from the art's.
  dragHandle(e, handle::kScaleKnob, onTrack(sa, 0.5), onTrack(sa, 0.75), ev);
  EXPECT_NEAR(e.record.scale, 10, 1e-12);
  EXPECT_NEAR(e.record.centerX, 10000, 1e-6);
  // An autocover button pressed, left and released outside: nothing.
  e = editorAt(0);
  const double b = -80 * kPi / 180;
  EditSession session;
  EditResult r = dragHandle(e, handle::kAutocover, {60 * std::cos(b), 60 * std::sin(b)}, {0, 0},
                            EditEvent{}, &session);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.undoText, nullptr);
  EXPECT_EQ(session.kind, handle::kAutocoverOutside);
  // Released inside: toggled, with its text by the new state.
  const double i = -40 * kPi / 180;
  const HostRealPoint invert = {60 * std::cos(i), 60 * std::sin(i)};
  r = dragHandle(e, handle::kInvert, invert, {invert.h + 1, invert.v});
  EXPECT_TRUE(e.record.invert);
  EXPECT_STREQ(r.undoText, "Enable Texture Invert");
}

TEST(TextureStatus, ScaleAndResolutionFollowEachOther) {
  EXPECT_DOUBLE_EQ(ppiOfScalePercent(100), 72);
  EXPECT_DOUBLE_EQ(scalePercentOfPpi(144), 50);
  EXPECT_DOUBLE_EQ(ppiOfScalePercent(10000), 0.72);
  EXPECT_DOUBLE_EQ(scalePercentOfPpi(7200), 1);
  EXPECT_EQ(valueDialogOf(handle::kCorner + 3), 2);
  EXPECT_EQ(valueDialogOf(handle::kScaleTrack), 0);
  EXPECT_EQ(valueDialogOf(handle::kRing), 3);
  // The value dialog of every kind: 1 centre, 2 scale, 3 rotation, 4 opacity, 0 none (the
  // tracks, the lists, the buttons and no handle).
  const int dialogs[25] = {0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2,
                           2, 3, 4, 0, 2, 0, 0, 0, 0, 0, 0, 0};
  for (int kind = 0; kind < 25; ++kind) EXPECT_EQ(valueDialogOf(kind), dialogs[kind]) << kind;
  EXPECT_EQ(valueDialogOf(25), 0);
}

TEST(TextureStatus, TextsOfTheHandles) {
  TextureEffectParams r;
  r.scale = 0.5;
  r.rotation = kPi / 2;
  r.opacity = 0.25;
  r.centerX = 12;
  r.centerY = -3;
  StatusContext c;
  c.distance = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f pt", v);
    return std::string(b);
  };
  EXPECT_EQ(textureStatusText(handle::kCorner, r, c), "Scale: 50.00% (144.00 ppi)");
  EXPECT_EQ(textureStatusText(handle::kScaleTrack, r, c), "Scale: 50.00% (144.00 ppi)");
  c.showPpi = false;
  EXPECT_EQ(textureStatusText(handle::kEdge, r, c), "Scale: 50.00%");
  EXPECT_EQ(textureStatusText(handle::kRing, r, c), "Rotation: 90.00\u00B0");
  EXPECT_EQ(textureStatusText(handle::kOpacityTrack, r, c), "Opacity: 25.0%");
  EXPECT_EQ(textureStatusText(handle::kAutocover, r, c), "Autocover Disabled");
  c.rulersDown = true;
  c.documentScale = 2;
  EXPECT_EQ(textureStatusText(handle::kBody, r, c), "Center Offset: 24.000 pt, 6.000 pt");
  EXPECT_EQ(textureStatusText(handle::kBlendList, r, c), "");
}

// Every handle kind's text at a document scale factor of 2: the scale and the centre shown
// times 2, the rotation and opacity as they are; the lists, the buttons' outer parts and no
// handle leave the status alone.
TEST(TextureStatus, EveryHandleKindShowsItsText) {
  TextureEffectParams r;
  r.scale = 0.25;
  r.rotation = kPi / 6;
  r.opacity = 0.25;
  r.centerX = 12;
  r.centerY = -3;
  r.autocover = true;
  r.invert = true;
  StatusContext c;
  c.documentScale = 2;
  c.distance = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f pt", v);
    return std::string(b);
  };
  const std::string scale = "Scale: 50.00% (144.00 ppi)", turn = "Rotation: 30.00\u00B0";
  const std::string expected[25] = {"",
                                    "Center Offset: 24.000 pt, -6.000 pt",
                                    scale,
                                    scale,
                                    scale,
                                    scale,
                                    turn,
                                    turn,
                                    turn,
                                    turn,
                                    scale,
                                    scale,
                                    scale,
                                    scale,
                                    turn,
                                    "Opacity: 25.0%",
                                    "Opacity: 25.0%",
                                    scale,
                                    scale,
                                    "",
                                    "",
                                    "Autocover Enabled",
                                    "",
                                    "Invert Enabled",
                                    ""};
  for (int kind = 0; kind < 25; ++kind)
    EXPECT_EQ(textureStatusText(kind, r, c), expected[kind]) << kind;
}

// The second branch of each rule: an absolute centre in ruler coordinates times the factor,
// a zero offset not negated on downward rulers, the buttons off.
TEST(TextureStatus, AbsoluteCentresAndSwitchedOffButtons) {
  TextureEffectParams r;
  r.centerX = 10;
  r.centerY = 0;
  StatusContext c;
  c.documentScale = 2;
  c.rulersDown = true;
  c.distance = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f pt", v);
    return std::string(b);
  };
  EXPECT_EQ(textureStatusText(handle::kBody, r, c), "Center Offset: 20.000 pt, 0.000 pt");
  r.abspos = true;
  r.centerY = 5;
  c.toRuler = [](HostRealPoint p) { return HostRealPoint{p.h - 4, 30 - p.v}; };
  EXPECT_EQ(textureStatusText(handle::kBody, r, c), "Center: 12.000 pt, 50.000 pt");
  r.autocover = false;
  r.invert = false;
  EXPECT_EQ(textureStatusText(handle::kAutocover, r, c), "Autocover Disabled");
  EXPECT_EQ(textureStatusText(handle::kInvert, r, c), "Invert Disabled");
}

// A canvas that writes down what is drawn, in the colour and dash of the moment.
class RecordingCanvas : public ControlCanvas {
 public:
  struct Shape {
    std::string kind;
    HostRGBColor colour;
    double width, dashOn, dashOff;
    std::vector<HostViewPoint> points;
    HostViewRect rect;
    bool fill;
  };
  std::vector<Shape> shapes;
  void setColor(const HostRGBColor& c) override { colour_ = c; }
  void setLineWidth(double w) override { width_ = w; }
  void setDash(double on, double off) override {
    on_ = on;
    off_ = off;
  }
  void line(HostViewPoint a, HostViewPoint b) override { add("line", {a, b}, {}, false); }
  void rect(const HostViewRect& r, bool fill) override { add("rect", {}, r, fill); }
  void ellipse(const HostViewRect& r, bool fill) override { add("ellipse", {}, r, fill); }
  void polygon(const std::vector<HostViewPoint>& p, bool fill) override {
    add("polygon", p, {}, fill);
  }
  void beziers(const std::vector<HostViewPoint>& p, bool fill) override {
    add("beziers", p, {}, fill);
  }
  void text(const std::u16string&, HostViewPoint o, double, bool) override {
    add("text", {o}, {}, true);
  }
  int32_t textWidth(const std::u16string& s, double size, bool) override {
    return static_cast<int32_t>(s.size() * size / 2);
  }

 private:
  void add(const char* kind, std::vector<HostViewPoint> p, HostViewRect r, bool fill) {
    shapes.push_back({kind, colour_, width_, on_, off_, std::move(p), r, fill});
  }
  HostRGBColor colour_{0, 0, 0};
  double width_ = 1, on_ = 0, off_ = 0;
};

bool sameColour(const HostRGBColor& a, const HostRGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

TEST(TextureDrawing, OnlyTheActiveEditorShowsItsOutline) {
  constexpr HostRGBColor kRed{65535, 0, 0};
  const ControlScale s = viewOf(1, 1);
  RecordingCanvas canvas;
  ListView lists;
  TextureEditor a = editorAt(0), b = editorAt(kPi / 4), c = editorAt(kPi / 2);
  c.repeating = true;
  drawTextureEditorAnnotation(canvas, a, false, kInactiveGrey, s, lists, 1);
  drawTextureEditorAnnotation(canvas, b, false, kInactiveGrey, s, lists, 1);
  const size_t inactive = canvas.shapes.size();
  drawTextureEditorAnnotation(canvas, c, true, kRed, s, lists, 1);
  // The outline: one closed four-point polygon, the active editor's, grey and dashed 8 / 3
  // for the repeating texture, through its corners in view pixels (y down).
  std::vector<const RecordingCanvas::Shape*> outlines, squares;
  for (size_t i = 0; i < canvas.shapes.size(); ++i) {
    const auto& sh = canvas.shapes[i];
    if (sh.kind == "polygon" && !sh.fill && sh.points.size() == 4) outlines.push_back(&sh);
    if (sh.kind == "rect" && sh.fill && sh.rect.right - sh.rect.left == 8 &&
        sh.rect.bottom - sh.rect.top == 8 && sameColour(sh.colour, kInactiveGrey))
      squares.push_back(&sh);
    if (i < inactive) {
      EXPECT_FALSE(sameColour(sh.colour, kRed)) << sh.kind;
    }
  }
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_TRUE(sameColour(outlines[0]->colour, kInactiveGrey));
  EXPECT_DOUBLE_EQ(outlines[0]->width, 1.5);
  EXPECT_DOUBLE_EQ(outlines[0]->dashOn, 8);
  EXPECT_DOUBLE_EQ(outlines[0]->dashOff, 3);
  const int32_t want[4][2] = {{975, 50}, {975, -50}, {1025, -50}, {1025, 50}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(outlines[0]->points[static_cast<size_t>(i)].h, want[i][0]);
    EXPECT_EQ(outlines[0]->points[static_cast<size_t>(i)].v, want[i][1]);
  }
  ASSERT_EQ(squares.size(), 4u);
  EXPECT_EQ(squares[0]->rect.left, 971);
  EXPECT_EQ(squares[0]->rect.top, 46);
  // A solid outline for a texture that does not repeat.
  RecordingCanvas solid;
  drawTextureEditorAnnotation(solid, a, true, kRed, s, lists, 1);
  for (const auto& sh : solid.shapes)
    if (sh.kind == "polygon" && !sh.fill && sh.points.size() == 4) EXPECT_EQ(sh.dashOn, 0);
  // A texture the library lacks: the centre dot alone.
  RecordingCanvas dot;
  TextureEditor missing = editorAt(0);
  missing.textureWidth = missing.textureHeight = 0;
  drawTextureEditorAnnotation(dot, missing, true, kRed, s, lists, 1);
  ASSERT_EQ(dot.shapes.size(), 2u);
  EXPECT_EQ(dot.shapes[0].kind, "ellipse");
  EXPECT_EQ(dot.shapes[0].rect.right - dot.shapes[0].rect.left, 16);
}

}  // namespace
