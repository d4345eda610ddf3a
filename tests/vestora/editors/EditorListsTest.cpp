// The popup lists and the colour button: their geometry against the rectangles worked out
// by hand, and the popup-list and colour-button gestures of the editors driven through the
// edit state as the tool drives them. Without a host view, artwork (x, y) shows at view
// (x, -y).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vestora/editors/DropShadowEditor.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/GlowEditors.h"
#include "vestora/editors/OffsetPathEditor.h"
#include "vestora/editors/Widgets.h"
#include "EditorGestures.h"

namespace vestora {
namespace {

TEST(PopupList, FrameListAndRowsAtTwoScales) {
  for (double s : {1.0, 1.5}) {
    SCOPED_TRACE(s);
    EffectEditState e;
    e.annotationScale = s;
    ELEAnnoPopupList list;
    list.place({0, 0}, 0, 0, false);
    list.setRows({"Miter", "Round", "Bevel"}, 0);
    list.width = 60;
    // 60 wide and 12 s high about the view point (0, 0); the rows hang below it.
    const int32_t h = static_cast<int32_t>(std::lround(12 * s));
    const HostViewRect f = list.frameRect(e);
    EXPECT_EQ(f.left, -30);
    EXPECT_EQ(f.right, 30);
    EXPECT_EQ(f.top, -h / 2);
    EXPECT_EQ(f.bottom, -h / 2 + h);
    const HostViewRect l = list.listRect(e);
    EXPECT_EQ(l.top, f.bottom);
    EXPECT_EQ(l.bottom, f.bottom + static_cast<int32_t>(std::lround(36 * s)) + 1);
    // Hidden rows answer none anywhere.
    EXPECT_EQ(list.rowAt({0, f.bottom + 2}, e), -1);
    list.rowsShown = true;
    const double row = 12 * s;
    struct Case {
      int32_t x, y, row;
    };
    const Case cases[] = {{0, f.bottom, 0},
                          {0, f.bottom + 1, 0},
                          {0, f.bottom + static_cast<int32_t>(row), 0},
                          {0, f.bottom + 1 + static_cast<int32_t>(std::ceil(row)), 1},
                          {-30, f.bottom + 1 + static_cast<int32_t>(std::ceil(2 * row)), 2},
                          {0, l.bottom, 2},  // the list's last pixel belongs to the last row
                          {31, f.bottom + 3, -1},
                          {0, l.bottom + 1, -1},
                          {0, f.top, -1}};
    for (const Case& c : cases) EXPECT_EQ(list.rowAt({c.x, c.y}, e), c.row) << c.x << " " << c.y;
    // The frame takes only points strictly inside it.
    EXPECT_TRUE(list.contains({29, f.bottom - 1}, e));
    EXPECT_FALSE(list.contains({30, 0}, e));
  }
}

TEST(ColourButton, ContainsStrictlyInsideItsSquareGrownByTwo) {
  for (double s : {1.0, 1.5}) {
    SCOPED_TRACE(s);
    EffectEditState e;
    e.annotationScale = s;
    e.viewZoom = 2;
    ELEAnnoColorPickerButton b;
    // 20 view pixels along 0: 10 s artwork units at zoom 2.
    b.place({0, 0}, 0, 20, false);
    const HostRealPoint c = b.centre(e);
    EXPECT_DOUBLE_EQ(c.h, 10 * s);
    const double half = std::lround(6 * s) + 2;  // view pixels from the centre
    // Without a view, view x is artwork x: in just inside, out on the edge.
    const double cx = std::lround(10 * s);
    EXPECT_TRUE(b.contains({cx + half - 1, 0}, e));
    EXPECT_FALSE(b.contains({cx + half, 0}, e));
    EXPECT_FALSE(b.contains({cx, half}, e));
    b.setShowsDarkness(5);
    EXPECT_EQ(b.showsDarkness(), 1);
    b.setShowsDarkness(-2);
    EXPECT_EQ(b.showsDarkness(), 0);
  }
}

// The artwork point at the middle of row `row` of an unturned list at zoom 1.
HostRealPoint onRow(const ELEAnnoPopupList& list, const EffectEditState& e, int32_t row) {
  const HostViewRect l = list.listRect(e);
  return {(l.left + l.right) / 2.0, -(l.top + 1 + 12 * row + 6.0)};
}

HostRealPoint inFrame(const ELEAnnoPopupList& list, const EffectEditState& e) {
  const HostViewRect f = list.frameRect(e);
  return {(f.left + f.right) / 2.0, -(f.top + f.bottom) / 2.0};
}

TEST(PopupGestures, ClickOpensAndPicksDragPicksAndStaysClosed) {
  auto e = std::make_shared<EffectEditState>();
  auto shadow = ELEDropShadow::makeDefault();
  shadow->edit = e;
  shadow->handleCentre = {0, 0};
  shadow->blendList.setRows(blendModeRows(), shadow->blendMode);
  shadow->blendList.width = 80;
  shadow->placeWidgets();
  ELEAnnoPopupList& list = shadow->blendList;
  const HostRealPoint frame = inFrame(list, *e);
  // A click on the closed list opens it and changes nothing.
  EXPECT_FALSE(gesture(*shadow, *e, frame, nullptr, frame));
  EXPECT_TRUE(e->popupListOpen);
  EXPECT_TRUE(list.rowsShown);
  EXPECT_EQ(shadow->blendMode, 1);
  // A click on a row of the open list picks it and closes the list.
  const HostRealPoint softLight = onRow(list, *e, 4);
  EXPECT_TRUE(gesture(*shadow, *e, softLight, nullptr, softLight));
  EXPECT_EQ(shadow->blendMode, 4);
  EXPECT_EQ(list.selected, 4);
  EXPECT_EQ(e->undoName, "Change Drop Shadow Blend Mode");
  EXPECT_FALSE(e->popupListOpen);
  EXPECT_FALSE(list.rowsShown);
  // A press on the closed list dragged onto a row and released there picks it; the list
  // stays closed. Onto the row already chosen, nothing changes.
  const HostRealPoint darken = onRow(list, *e, 8);
  list.rowsShown = false;
  EXPECT_TRUE(gesture(*shadow, *e, frame, &darken, darken));
  EXPECT_EQ(shadow->blendMode, 8);
  EXPECT_FALSE(e->popupListOpen);
  EXPECT_FALSE(gesture(*shadow, *e, frame, &darken, darken));
  // Dragged away and released back in the frame: a click after all, the list opens.
  const HostRealPoint away{frame.h + 500, frame.v};
  EXPECT_FALSE(gesture(*shadow, *e, frame, &away, frame));
  EXPECT_TRUE(e->popupListOpen);
  // With the list open a press anywhere else is no hit.
  int32_t cursor = 0;
  EXPECT_FALSE(shadow->hitTest(away, cursor));
}

TEST(PopupGestures, TheJoinAndGlowTypeListsMapTheirRows) {
  // Join rows Miter, Round, Bevel stand for join types 2, 0, 1.
  auto e = std::make_shared<EffectEditState>();
  auto op = ELEOffsetPath::makeDefault();
  op->edit = e;
  op->joinType = 1;
  op->joinList.setRows({"Miter", "Round", "Bevel"}, ELEOffsetPath::rowOfJoin(op->joinType));
  EXPECT_EQ(op->joinList.selected, 2);
  op->joinList.width = 60;
  op->joinList.place({0, 0}, 36, 3 * std::acos(-1.0) / 2, true);
  const HostRealPoint frame = inFrame(op->joinList, *e);
  EXPECT_FALSE(gesture(*op, *e, frame, nullptr, frame));
  const HostRealPoint miter = onRow(op->joinList, *e, 0);
  EXPECT_TRUE(gesture(*op, *e, miter, nullptr, miter));
  EXPECT_EQ(op->joinType, 2);
  EXPECT_EQ(e->undoName, "Change Offset Path Join Type");
  // The Inner Glow's second list: Center and Edge; the current row records nothing.
  auto glow = ELEInnerGlow::makeDefault();
  glow->edit = e;
  glow->typeList.setRows({"Center", "Edge"}, glow->glowType);
  glow->typeList.width = 50;
  glow->typeList.place({0, 0}, 72, std::acos(-1.0) / 2, true);
  const HostRealPoint typeFrame = inFrame(glow->typeList, *e);
  const HostRealPoint edge = onRow(glow->typeList, *e, 1), centre = onRow(glow->typeList, *e, 0);
  EXPECT_FALSE(gesture(*glow, *e, typeFrame, &edge, edge));
  EXPECT_TRUE(gesture(*glow, *e, typeFrame, &centre, centre));
  EXPECT_EQ(glow->glowType, 0);
  EXPECT_EQ(e->undoName, "Change Inner Glow Type");
}

TEST(ColourButtonGestures, AltSwitchesDarknessWhichItsDialogSets) {
  int32_t asked = 0;
  editorEnvironment().runDialog = [&asked](const ValueDialogRequest& r, EffectEditState& e) {
    ++asked;
    EXPECT_STREQ(r.name, "Darkness");
    EXPECT_EQ(e.dialogValue, 100);
    e.dialogValue = 40;
    return 1;
  };
  auto e = std::make_shared<EffectEditState>();
  auto shadow = ELEDropShadow::makeDefault();
  shadow->edit = e;
  shadow->handleCentre = {0, 0};
  shadow->placeWidgets();
  const HostRealPoint button = shadow->colourButton.centre(*e);
  // Alt-click: darkness instead of the colour, no dialog.
  e->alt = true;
  EXPECT_TRUE(gesture(*shadow, *e, button, nullptr, button));
  EXPECT_EQ(shadow->colorSource, 1);
  EXPECT_EQ(shadow->colourButton.showsDarkness(), 1);
  EXPECT_EQ(e->undoName, "Change Drop Shadow Color Mode");
  e->alt = false;
  EXPECT_TRUE(gesture(*shadow, *e, button, nullptr, button));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(shadow->darkness, 40);
  EXPECT_EQ(e->undoName, "Change Drop Shadow Darkness");
  // Pressed on the button and released off it: nothing.
  const HostRealPoint away{button.h + 100, button.v};
  EXPECT_FALSE(gesture(*shadow, *e, button, &away, away));
  EXPECT_EQ(e->activePart, shadowpart::kOffColour);
  EXPECT_EQ(asked, 1);
  editorEnvironment() = {};
}

}  // namespace
}  // namespace vestora
