// The swatch grid against hand-worked rows, entries, labels and drops, and the colour
// section's items and its adjustment preview.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "host/PaintRecords.h"
#include "tracewise/gradient_foundry/ColorSection.h"
#include "tracewise/gradient_foundry/StopColorEditor.h"
#include "tracewise/gradient_foundry/SwatchGrid.h"

namespace {

using tracewise::ColorRecord;
using tracewise::GradientModel;
using tracewise::GradientStop;

// Components are filled in list order, after the kind is set. Any component the list leaves out
// keeps the value a new ColorRecord starts with.
ColorRecord colour(int32_t kind, std::initializer_list<double> values) {
  ColorRecord c;
  c.kind = kind;
  int i = 0;
  for (double v : values) c.setComponent(i++, v);
  return c;
}

// Stop k gets red k / 10 and order index k, so the stops differ in colour: three positions give
// reds 0, 0.1 and 0.2. Stops stay in the order given and nothing is sorted here, so pass positions
// in ascending order.
GradientModel stopsAt(std::initializer_list<double> positions) {
  GradientModel g;
  int k = 0;
  for (double p : positions) {
    GradientStop s;
    s.reset();
    // Both positions are set alike, as for a stop that has not been moved.
    s.rampPoint = s.startRampPoint = p;
    s.color = colour(colorkind::kThree, {k / 10.0, 0, 0});
    s.orderIndex = static_cast<uint64_t>(k++);
    g.stops.push_back(s);
  }
  return g;
}

std::vector<size_t> selected(const GradientModel& g) {
  std::vector<size_t> v;
  g.selectedStopIndices(v);
  return v;
}

TEST(SwatchGrid, ScrollRowsAndEntries) {
  // The grid is 14 columns wide and shows 3 rows, so 42 entries just fit. Entry 43 opens a fourth
  // row and gives one row of scrolling; 57 entries need 5 rows, and 5 - 3 = 2.
  EXPECT_EQ(tracewise::maxScrollRow(0), 0u);
  EXPECT_EQ(tracewise::maxScrollRow(42), 0u);
  EXPECT_EQ(tracewise::maxScrollRow(43), 1u);
  EXPECT_EQ(tracewise::maxScrollRow(56), 1u);
  EXPECT_EQ(tracewise::maxScrollRow(57), 2u);
  // Entry 70 lies in row 5: from row 0 the grid scrolls to row 3; from row 4 it shows.
  uint64_t row = 0;
  EXPECT_TRUE(tracewise::scrollToHighlightedSwatch(70, row));
  EXPECT_EQ(row, 3u);
  EXPECT_FALSE(tracewise::scrollToHighlightedSwatch(70, row));
  row = 4;
  EXPECT_FALSE(tracewise::scrollToHighlightedSwatch(70, row));
  // Row 5 now lies above the first row shown, so the grid scrolls up just far enough to make it
  // the first. Scrolling down, as above, stops once it is the last.
  row = 6;
  EXPECT_TRUE(tracewise::scrollToHighlightedSwatch(70, row));
  EXPECT_EQ(row, 5u);
  // An index of -1 is what findSwatchForSelection gives for no match; there is nothing to scroll
  // to.
  EXPECT_FALSE(tracewise::scrollToHighlightedSwatch(-1, row));
  // Points: 14-pixel chips, rows counted from the first shown.
  EXPECT_EQ(tracewise::swatchAtPoint(0, 0, 0, 43), 0);
  // Column 15 / 14 = 1 and row 29 / 14 = 2, so the entry is 2 x 14 + 1 = 29.
  EXPECT_EQ(tracewise::swatchAtPoint(15, 29, 0, 43), 29);
  EXPECT_EQ(tracewise::swatchAtPoint(15, 29, 1, 43), -1);  // entry 43 does not exist
  // One row scrolled makes this row 3, column 0: 3 x 14 = 42, the last of 43 entries.
  EXPECT_EQ(tracewise::swatchAtPoint(1, 29, 1, 43), 42);
  // 197 / 14 = 14, while the columns run from 0 to 13. Without this check the point would fall on
  // the first entry of the next row.
  EXPECT_EQ(tracewise::swatchAtPoint(197, 0, 0, 43), -1);  // past the last column
}

TEST(SwatchGrid, ScrollArrows) {
  using tracewise::swatchScrollButtons;
  // With 42 entries nothing can scroll, so the arrows stay away. The next case has enough entries
  // to scroll, and there the third argument alone hides them.
  EXPECT_FALSE(swatchScrollButtons(42, 0, false, true).shown);
  EXPECT_FALSE(swatchScrollButtons(100, 0, true, true).shown);
  auto b = swatchScrollButtons(43, 0, false, true);
  EXPECT_TRUE(b.shown && !b.upEnabled && b.downEnabled);
  b = swatchScrollButtons(43, 1, false, true);  // the last row shown
  EXPECT_TRUE(b.shown && b.upEnabled && !b.downEnabled);
  // The last argument greys both arrows without hiding them, even though row 0 of 43 entries could
  // scroll down.
  b = swatchScrollButtons(43, 0, false, false);
  EXPECT_TRUE(b.shown && !b.upEnabled && !b.downEnabled);
  uint64_t row = 0;
  // The result tells whether the row changed: going up from row 0 is refused. With 57 entries two
  // steps down succeed, and the third leaves row at 2.
  EXPECT_FALSE(tracewise::scrollSwatchGrid(false, 57, row));
  EXPECT_TRUE(tracewise::scrollSwatchGrid(true, 57, row));
  EXPECT_TRUE(tracewise::scrollSwatchGrid(true, 57, row));
  EXPECT_FALSE(tracewise::scrollSwatchGrid(true, 57, row));  // row 2 is the last first row
  EXPECT_EQ(row, 2u);
}

TEST(SwatchGrid, ListedKindsAndMatch) {
  EXPECT_TRUE(tracewise::listedSwatchKind(colorkind::kGray, false));
  EXPECT_TRUE(tracewise::listedSwatchKind(colorkind::kCustom, false));
  // The second argument drops only custom colours from the list; gradients, patterns and no colour
  // are left out even when it is false.
  EXPECT_FALSE(tracewise::listedSwatchKind(colorkind::kCustom, true));
  EXPECT_FALSE(tracewise::listedSwatchKind(colorkind::kGradient, false));
  EXPECT_FALSE(tracewise::listedSwatchKind(colorkind::kPattern, false));
  EXPECT_FALSE(tracewise::listedSwatchKind(colorkind::kNone, false));

  // Entries 1 and 2 are equal on purpose, to show that the lower index wins.
  const std::vector<ColorRecord> entries = {colour(colorkind::kGray, {0.5}),
                                            colour(colorkind::kThree, {0.2, 0, 0}),
                                            colour(colorkind::kThree, {0.2, 0, 0})};
  GradientModel g = stopsAt({0, 500, 1000});
  EXPECT_EQ(tracewise::findSwatchForSelection(entries, g), -1);  // nothing selected
  g.stops[2].selected = true;
  g.stops[2].color = colour(colorkind::kThree, {0.2, 0, 0});
  EXPECT_EQ(tracewise::findSwatchForSelection(entries, g), 1);  // the first equal entry
  // Stop 0 is black and stop 2 has red 0.2, so the selection has no single colour to look up,
  // although one of the two is in the list.
  g.stops[0].selected = true;  // a second colour
  EXPECT_EQ(tracewise::findSwatchForSelection(entries, g), -1);
}

TEST(SwatchGrid, Labels) {
  EXPECT_EQ(tracewise::describeSwatchColor(colour(colorkind::kGray, {0.5})), "K=50");
  EXPECT_EQ(tracewise::describeSwatchColor(colour(colorkind::kFour, {0.125, 0, 1, 0})),
            "C=12.5 M=0 Y=100 K=0");
  // At most two decimals are shown and trailing zeros are dropped: 33.33, but 5 and 0.
  EXPECT_EQ(tracewise::describeSwatchColor(colour(colorkind::kFour, {0.3333, 0.05, 0, 1})),
            "C=33.33 M=5 Y=0 K=100");
  // Three-component colours are scaled to 255 and rounded: 0.5 x 255 = 127.5 gives 128.
  EXPECT_EQ(tracewise::describeSwatchColor(colour(colorkind::kThree, {1, 0.5, 0})),
            "R=255 G=128 B=0");
}

TEST(SwatchGrid, DropsBelowTheRamp) {
  GradientModel g = stopsAt({0, 1000});
  int gap = 0;
  // x 250 without snapping: 500.
  EXPECT_EQ(tracewise::swatchDropLocation(250, g, false, false, 10, false, gap), 500);
  EXPECT_EQ(gap, 0);  // 500 is the centre of the one gap
  // Each pixel covers two ramp units, so x 123 gives 246. With snapping off the increment of 10 is
  // ignored, and gap is overwritten with -1 because no centre was hit.
  EXPECT_EQ(tracewise::swatchDropLocation(123, g, false, false, 10, false, gap), 246);
  EXPECT_EQ(gap, -1);
  // Snap to Centers within 20; beyond it the increment.
  EXPECT_EQ(tracewise::swatchDropLocation(241, g, true, true, 30, false, gap), 500);
  EXPECT_EQ(gap, 0);
  // x 230 is 460, 40 from the centre; the nearest multiple of 30 is 450.
  EXPECT_EQ(tracewise::swatchDropLocation(230, g, true, true, 30, false, gap), 450);
  EXPECT_EQ(gap, -1);
  // Ctrl: the increment only.
  EXPECT_EQ(tracewise::swatchDropLocation(241, g, true, true, 30, true, gap), 480);
  EXPECT_EQ(gap, -1);

  // Selected beforehand so that the check below proves the drop moves the selection to the new
  // stop alone.
  g.stops[0].selected = true;
  const ColorRecord green = colour(colorkind::kThree, {0, 1, 0});
  // The returned index is the new stop's place after sorting, not the end of the list where a
  // plain append would leave it.
  const size_t at = tracewise::addDroppedStop(g, green, 500);
  ASSERT_EQ(g.stops.size(), 3u);
  EXPECT_EQ(at, 1u);
  EXPECT_EQ(g.stops[1].rampPoint, 500);
  EXPECT_EQ(g.stops[1].midPoint, 500);
  EXPECT_EQ(g.stops[1].opacity, 1);
  EXPECT_EQ(g.stops[1].displayColor[1], 65535);
  EXPECT_EQ(selected(g), (std::vector<size_t>{1}));
  // Order indices are renumbered to match the new positions; the old stop at 1000 goes from 1 to
  // 2.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(g.stops[i].orderIndex, i);
  // A drop at a stop's own place goes after it (the sort is stable).
  EXPECT_EQ(tracewise::addDroppedStop(g, green, 1000), 3u);
}

TEST(SwatchGrid, MarkersUnderAPoint) {
  // Stops at 0 and 500 of the ramp: markers from x 13 and 263 (13 + 500 / 2), 13 wide, from
  // y 44, 21 high.
  GradientModel g = stopsAt({0, 500});
  EXPECT_EQ(tracewise::hitStopMarker(g, 13, 44), 0);
  // Both far edges are tested on their last pixel: x 13 + 13 - 1 = 25 and y 44 + 21 - 1 = 64. One
  // pixel further, at x 26 or y 65, misses.
  EXPECT_EQ(tracewise::hitStopMarker(g, 25, 64), 0);
  EXPECT_EQ(tracewise::hitStopMarker(g, 26, 50), -1);
  EXPECT_EQ(tracewise::hitStopMarker(g, 270, 50), 1);
  EXPECT_EQ(tracewise::hitStopMarker(g, 270, 43), -1);
  EXPECT_EQ(tracewise::hitStopMarker(g, 270, 65), -1);
}

TEST(SwatchGrid, AltClickStepsTheSelection) {
  GradientModel g = stopsAt({0, 300, 600, 1000});
  g.stops[2].selected = true;
  EXPECT_TRUE(tracewise::stepStopSelection(g, false));
  EXPECT_EQ(selected(g), (std::vector<size_t>{3}));
  EXPECT_TRUE(tracewise::stepStopSelection(g, false));  // wraps
  EXPECT_EQ(selected(g), (std::vector<size_t>{0}));
  EXPECT_TRUE(tracewise::stepStopSelection(g, true));  // Shift: backwards, wrapping
  EXPECT_EQ(selected(g), (std::vector<size_t>{3}));
  g.selectAllStops();
  // Stepping needs a single stop to start from; with all four selected it returns false.
  EXPECT_FALSE(tracewise::stepStopSelection(g, false));
  EXPECT_EQ(tracewise::swatchDropUndoText(false), "Modify Gradient");
  EXPECT_EQ(tracewise::swatchDropUndoText(true), "Modify Global Gradient");
}

TEST(SwatchGrid, CustomSwatchKeepsTheStopsTint) {
  ColorRecord spot = colour(colorkind::kFour, {0, 1, 0, 0});
  spot.customColor = 0x1234;
  spot.flags = pluginbase::colorflag::kSpot;
  spot.tint = 1;
  ColorRecord other = spot;
  other.customColor = 0x5678;
  GradientStop s;
  s.reset();
  s.color = spot;
  s.color.tint = 0.4;
  // True keeps the stop's own tint of 0.4 while the custom colour is replaced; false, below, takes
  // the swatch's tint of 1 as well.
  tracewise::giveStopSwatchColor(s, other, true);
  EXPECT_EQ(s.color.customColor, 0x5678u);
  EXPECT_EQ(s.color.tint, 0.4);
  tracewise::giveStopSwatchColor(s, spot, false);  // a mixed selection
  EXPECT_EQ(s.color.tint, 1);
  s.color.tint = 0.4;
  // A swatch without a custom colour clears the stop's custom colour, even when keeping the tint
  // is asked for.
  tracewise::giveStopSwatchColor(s, colour(colorkind::kGray, {0.5}), true);
  EXPECT_FALSE(s.color.hasCustomColor());
}

TEST(ColorSection, ItemsBySectionAndModel) {
  tracewise::ColorSectionState s;
  s.adjustMode = true;
  auto items = tracewise::colorSectionItems(s);
  for (int id = 36; id <= 48; ++id) EXPECT_TRUE(items.visible[id]) << id;
  EXPECT_TRUE(items.visible[50]);
  EXPECT_FALSE(items.visible[49]);
  EXPECT_FALSE(items.visible[51]);
  for (int id = 52; id <= 74; ++id) EXPECT_FALSE(items.visible[id]) << id;
  // Both flags are set together, so this shows that items 49 and 51 appear with the pair, not
  // which flag brings which.
  s.spotAffected = s.useHsluv = true;
  items = tracewise::colorSectionItems(s);
  EXPECT_TRUE(items.visible[49]);
  EXPECT_TRUE(items.visible[51]);

  struct Case {
    int32_t model;
    int lastRowItem;  // items 56 .. this one shown
    bool tintText;
  };
  // Models 4, 1 and 3, and 0 and 5 show 16, 12 and 4 items from 56 on. Models 0 and 5 differ only
  // in item 74.
  for (const Case& c : {Case{4, 71, false}, Case{1, 67, false}, Case{3, 67, false},
                        Case{0, 59, false}, Case{5, 59, true}}) {
    tracewise::ColorSectionState set;
    set.model = c.model;
    set.stopSelected = false;
    set.colorToSet = true;
    items = tracewise::colorSectionItems(set);
    for (int id = 56; id <= 71; ++id) {
      EXPECT_EQ(items.visible[id], id <= c.lastRowItem) << c.model << " " << id;
      // Visibility follows the model, enabling follows the selection: the shown items stay in
      // place but disabled until a stop is selected.
      EXPECT_FALSE(items.enabled[id]);  // no stop selected
    }
    EXPECT_EQ(items.visible[74], c.tintText);
    EXPECT_TRUE(items.visible[52] && items.visible[53] && items.visible[72]);
    for (int id = 36; id <= 51; ++id) EXPECT_FALSE(items.visible[id]);
    set.stopSelected = true;
    EXPECT_TRUE(tracewise::colorSectionItems(set).enabled[56]);
  }
  EXPECT_STREQ(tracewise::colorSectionInfoText(45), "Click to reset this slider's value.");
  // Item 41 has no text here; infoTextOnEnter supplies one for it, as the gates test below shows.
  EXPECT_EQ(tracewise::colorSectionInfoText(41), nullptr);
}

TEST(ColorSection, PreviewWithoutSelectionKeepsSpots) {
  GradientModel g = stopsAt({0, 500, 1000});
  g.stops[0].color = colour(colorkind::kThree, {1, 0, 0});
  g.stops[1].color = colour(colorkind::kThree, {0, 0, 1});
  g.stops[2].color = colour(colorkind::kFour, {0, 1, 0, 0});
  g.stops[2].color.customColor = 0x99;
  g.stops[2].color.flags = pluginbase::colorflag::kSpot;
  // With no stop selected the adjustment covers them all, so the spot colour of stop 2 counts.
  EXPECT_TRUE(tracewise::adjustmentTouchesSpot(g));
  const GradientModel before = g;
  // Zero amounts change nothing.
  tracewise::previewAdjustment(g, {}, 1, false);
  EXPECT_TRUE(g.equals(before));
  // Hue +30: red becomes (1, 0.5, 0), blue (0.5, 0, 1); the spot stop stays; none selected.
  tracewise::previewAdjustment(g, {30, 0, 0}, 1, false);
  EXPECT_NEAR(g.stops[0].color.component(0), 1, 1e-9);
  EXPECT_NEAR(g.stops[0].color.component(1), 0.5, 1e-9);
  EXPECT_NEAR(g.stops[0].color.component(2), 0, 1e-9);
  EXPECT_NEAR(g.stops[1].color.component(0), 0.5, 1e-9);
  EXPECT_NEAR(g.stops[1].color.component(1), 0, 1e-9);
  EXPECT_NEAR(g.stops[1].color.component(2), 1, 1e-9);
  EXPECT_TRUE(g.stops[2].color.isSpot());
  EXPECT_EQ(g.stops[2].color.component(1), 1);
  EXPECT_TRUE(selected(g).empty());
  // Only the selected stop when one is.
  g = before;
  g.stops[1].selected = true;
  // The spot stop is still in the model but outside the selection, so it no longer counts.
  EXPECT_FALSE(tracewise::adjustmentTouchesSpot(g));
  tracewise::previewAdjustment(g, {30, 0, 0}, 1, false);
  EXPECT_EQ(g.stops[0].color.component(1), 0);
  EXPECT_NEAR(g.stops[1].color.component(0), 0.5, 1e-9);
}

}  // namespace

namespace {

TEST(ColorSection, InformationTextGates) {
  using tracewise::infoTextOnEnter;
  // A null text means that the call returns none. Whether the box is shown and what the call
  // returns are checked separately, since they can differ: item 41 outside Adjust hides the box
  // yet returns true.
  struct Case {
    int32_t id;
    bool adjustMode;
    const char* text;
    bool show, result;
  };
  const Case cases[] = {
      {31, false, "Mirrors the entire gradient across its right edge.", true, true},
      {41, true, "Amount to change the hue.", true, true},
      {41, false, nullptr, false, true},  // an Adjust field while Set Colors shows
      {72, true, nullptr, false, true},
      {72, false, "Allows switching between color spaces for specifying stop color.", true, true},
      {62, true, nullptr, false, false},  // a component field while Adjust shows
      {62, false, "Changes the saturation of the color of the selected stop(s).", true, true},
      {9, false, nullptr, true, true},  // no text of its own: the box shows what it holds
  };
  for (const Case& c : cases) {
    const auto e = infoTextOnEnter(c.id, c.adjustMode, 2);
    // Null is compared as a pointer and real text by its characters, since equal strings may have
    // different addresses.
    if (c.text == nullptr) EXPECT_EQ(e.text, nullptr) << c.id;
    else EXPECT_STREQ(e.text, c.text) << c.id;
    EXPECT_EQ(e.show, c.show) << c.id;
    EXPECT_EQ(e.result, c.result) << c.id;
  }
}

}  // namespace
