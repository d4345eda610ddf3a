// The pocket area's geometry, scrolling and insertion against positions worked by hand from
// the area's layout (cells 173 pixels apart, rows 26 from y 12) and the insertion rule.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "tracewise/gradient_foundry/PocketArea.h"

namespace {

using tracewise::GradientModel;
using tracewise::GradientStop;
using tracewise::PocketPart;

// Positions are kept in the order given and startRampPoint starts equal to rampPoint. orderIndex
// is left as reset() sets it.
GradientModel stopsAt(std::initializer_list<double> positions) {
  GradientModel g;
  for (double p : positions) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = p;
    g.stops.push_back(s);
  }
  return g;
}

std::vector<double> positions(const GradientModel& g) {
  std::vector<double> out;
  for (const GradientStop& s : g.stops) out.push_back(s.rampPoint);
  return out;
}

// Pocket numbers are used directly as array indices, so they must lie below kPocketAreaPockets.
// The braces start the others as false.
std::array<bool, tracewise::kPocketAreaPockets> filledOnly(std::initializer_list<int> pockets) {
  std::array<bool, tracewise::kPocketAreaPockets> f{};
  for (int k : pockets) f[static_cast<size_t>(k)] = true;
  return f;
}

TEST(PocketArea, WhereAPointFalls) {
  struct Case {
    int32_t x, y;
    uint32_t row;
    int32_t rows, pocket;
    PocketPart part;
  };
  // A pocket is (top row + row on screen) * 3 + column: the second case is row 1, column 1, so 1 *
  // 3 + 1 = 4, and the third (3 + 0) * 3 + 2 = 11. An x past the last column still names that
  // column's pocket, with part None. Two rows end at 12 + 2 * 26 = 64, so y = 65 gives -1.
  const Case cases[] = {
      {20, 12, 0, 2, 0, PocketPart::Store},  // cell 0, (20, 0)
      {173 + 150, 12 + 26 + 5, 0, 2, 4, PocketPart::Insert},
      {2 * 173 + 60, 12 + 8, 3, 2, 11, PocketPart::Thumbnail},  // row 3 on top
      {100, 12 + 20, 0, 2, 0, PocketPart::Hover},
      {600, 12 + 3 * 26 + 1, 0, 4, 11, PocketPart::None},  // past the last column
      {10, 65, 0, 2, -1, PocketPart::None},  // below two rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    const tracewise::PocketHit hit = tracewise::hitPocketArea(c.x, c.y, c.row, c.rows);
    EXPECT_EQ(hit.pocket, c.pocket);
    EXPECT_EQ(hit.part, c.part);
  }
  // The arrows lie right of the cells, which end at 3 * 173 = 519. The down arrow moves with the
  // height of the area: y = 50 hits it with two rows but not with four.
  EXPECT_TRUE(tracewise::hitPocketArea(520, 10, 0, 2).up);
  EXPECT_TRUE(tracewise::hitPocketArea(520, 50, 0, 2).down);
  EXPECT_FALSE(tracewise::hitPocketArea(520, 50, 0, 4).down);
  EXPECT_TRUE(tracewise::hitPocketArea(520, 105, 0, 4).down);
}

TEST(PocketArea, TheArrowsAndKeepingAPocketInView) {
  using tracewise::scrollPocketsDown;
  using tracewise::scrollPocketsUp;
  // The fourth argument seeks a filled pocket out of view and brings its row in at the bottom.
  // Pocket 59 is in row 19, so the top becomes 19 - 1 = 18; with four rows pocket 30 in row 10
  // gives 10 - 3 = 7.
  EXPECT_EQ(scrollPocketsDown(0, 2, false, true, filledOnly({59})), 18u);
  // Nothing is filled below row 5, so the search wraps round to pocket 4 in row 1, and the top
  // becomes 1 - 1 = 0.
  EXPECT_EQ(scrollPocketsDown(5, 2, false, true, filledOnly({4})), 0u);
  EXPECT_EQ(scrollPocketsDown(0, 4, false, true, filledOnly({2, 30})), 7u);
  EXPECT_EQ(scrollPocketsDown(3, 2, false, true, filledOnly({})), 0u);
  EXPECT_EQ(scrollPocketsUp(0, 2, false, true, filledOnly({57})), 18u);
  EXPECT_EQ(scrollPocketsUp(0, 4, false, true, filledOnly({57})), 16u);
  // The third argument moves by as many rows as are visible, held within range: 17 + 2 would be
  // 19, but the last top row for two of the 20 rows is 18. Going up, 9 - 4 = 5 and 3 - 4 stops at
  // 0.
  EXPECT_EQ(scrollPocketsDown(17, 2, true, false, filledOnly({})), 18u);
  EXPECT_EQ(scrollPocketsUp(3, 4, true, false, filledOnly({})), 0u);
  EXPECT_EQ(scrollPocketsUp(9, 4, true, false, filledOnly({})), 5u);
  EXPECT_EQ(scrollPocketsDown(18, 2, false, false, filledOnly({})), 18u);
  EXPECT_EQ(scrollPocketsUp(0, 2, false, false, filledOnly({})), 0u);
  EXPECT_EQ(tracewise::ensurePocketVisible(59, 0, 2), 18u);
  EXPECT_EQ(tracewise::ensurePocketVisible(4, 0, 2), 0u);
  // A row above the view is also placed at the bottom, so row 1 gives top 0 and not 1.
  EXPECT_EQ(tracewise::ensurePocketVisible(4, 10, 2), 0u);
  EXPECT_EQ(tracewise::ensurePocketVisible(40, 0, 4), 10u);
}

TEST(PocketArea, TheInsertButtonsState) {
  GradientModel g = stopsAt({0, 500, 500, 1000});
  // A false second argument turns the button off, though with the same gradient and no selection a
  // true one allows it.
  EXPECT_FALSE(tracewise::pocketInsertEnabled(g, false));
  EXPECT_TRUE(tracewise::pocketInsertEnabled(g, true));  // nothing selected
  g.stops[1].selected = true;
  EXPECT_FALSE(tracewise::pocketInsertEnabled(g, true));  // one stop
  g.stops[2].selected = true;
  EXPECT_FALSE(tracewise::pocketInsertEnabled(g, true));  // a run at one point
  // The selected run now reaches from 500 to 1000, so there is a span for the pocket's gradient to
  // fill.
  g.stops[3].selected = true;
  EXPECT_TRUE(tracewise::pocketInsertEnabled(g, true));
  g.stops[2].selected = false;
  EXPECT_FALSE(tracewise::pocketInsertEnabled(g, true));  // scattered
  g.selectAllStops();
  EXPECT_TRUE(tracewise::pocketInsertEnabled(g, true));
  EXPECT_FALSE(tracewise::pocketInsertEnabled(GradientModel(), true));
}

TEST(PocketArea, InsertingAPocketsGradient) {
  struct Case {
    GradientModel pocket;
    std::vector<double> expected;
    std::vector<size_t> selected;
  };
  // The selection spans 200 to 600, so a pocket position p lands at 200 + 0.4 * p: 100 goes to 240
  // and 900 to 560. A pocket that begins at 0 and ends at 1000 replaces the outer selected stops;
  // otherwise these stay and only the pocket's stops end up selected.
  const Case cases[] = {
      {stopsAt({0, 1000}), {0, 200, 600, 1000}, {1, 2}},
      {stopsAt({100, 900}), {0, 200, 240, 560, 600, 1000}, {2, 3}},
  };
  for (const Case& c : cases) {
    GradientModel g = stopsAt({0, 200, 400, 600, 1000});
    for (size_t i : {1u, 2u, 3u}) g.stops[i].selected = true;
    tracewise::FoundrySelection sel;
    sel.refreshStops(g);
    EXPECT_EQ(tracewise::insertPocketGradient(g, c.pocket, sel), tracewise::PocketInsert::Done);
    EXPECT_EQ(positions(g), c.expected);
    EXPECT_EQ(sel.selectedStops, c.selected);
    // The selection as it was before the insertion is kept here, in the old indices.
    EXPECT_EQ(sel.remembered, (std::vector<size_t>{1, 2, 3}));
  }
  // One selected stop: nothing; no selection: the pocket's stops and type, the handle kept.
  GradientModel g = stopsAt({0, 300, 1000});
  // Any recognisable address will do as the handle; it is only compared afterwards to show that
  // replacing the stops leaves it alone.
  g.gradient = &g;
  g.stops[1].selected = true;
  tracewise::FoundrySelection sel;
  GradientModel pocket = stopsAt({0, 250, 750, 1000});
  pocket.type = 1;
  EXPECT_EQ(tracewise::insertPocketGradient(g, pocket, sel), tracewise::PocketInsert::Ignored);
  EXPECT_EQ(g.stops.size(), 3u);
  g.stops[1].selected = false;
  EXPECT_EQ(tracewise::insertPocketGradient(g, pocket, sel), tracewise::PocketInsert::Done);
  EXPECT_EQ(positions(g), (std::vector<double>{0, 250, 750, 1000}));
  EXPECT_EQ(g.type, 1);
  EXPECT_EQ(g.gradient, &g);
  // Past 32767 stops: refused, unchanged.
  GradientModel big;
  big.stops.resize(32766);
  for (size_t i = 0; i < big.stops.size(); ++i)
    big.stops[i].rampPoint = static_cast<double>(i % 1000);
  big.stops[0].rampPoint = 0;
  // Both selected ends would stay and two stops come in between them, so 32766 + 2 = 32768, one
  // past the limit.
  big.stops[0].selected = big.stops[1].selected = true;
  big.stops[1].rampPoint = 500;
  EXPECT_EQ(tracewise::insertPocketGradient(big, stopsAt({100, 900}), sel),
            tracewise::PocketInsert::TooManyStops);
  EXPECT_EQ(big.stops.size(), 32766u);
}

TEST(PocketArea, OneCustomColourForStopsOfOneName) {
  GradientModel g = stopsAt({0, 300, 600, 1000});
  const char16_t* names[] = {u"Ochre", u"Teal", u"Ochre", u"Ochre"};
  for (size_t i = 0; i < g.stops.size(); ++i) {
    g.stops[i].color.customColor = 1;
    g.stops[i].color.setLabel(names[i]);
    g.stops[i].color.tint = 0.25 * static_cast<double>(i + 1);
  }
  std::vector<std::u16string> made;
  // The callback makes a colour only while customColor is still 1. Later stops named Ochre must
  // receive the first one's value, or a second Ochre would be recorded.
  tracewise::shareNamedCustomColors(g, [&](tracewise::ColorRecord& c) {
    if (c.customColor == 1) {
      made.emplace_back(c.label);
      // The size is read after the name is added, so the values are 101 and 102: distinct, and
      // never the 1 that marks a colour still to be made.
      c.customColor = 100 + made.size();
    }
  });
  EXPECT_EQ(made, (std::vector<std::u16string>{u"Ochre", u"Teal"}));
  EXPECT_EQ(g.stops[2].color.customColor, g.stops[0].color.customColor);
  EXPECT_EQ(g.stops[3].color.customColor, g.stops[0].color.customColor);
  EXPECT_EQ(g.stops[3].color.tint, 1.0);  // each keeps its own tint
  EXPECT_EQ(g.stops[2].color.tint, 0.75);
}

}  // namespace
