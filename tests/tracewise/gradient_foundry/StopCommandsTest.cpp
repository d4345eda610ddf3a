// The panel's stop edits on small gradients, each against positions and selections worked
// out by hand, with the undo text it names; which controls the stops enable; the colour
// shuffle checked for uniformity over many runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <random>

#include "host/PaintRecords.h"
#include "tracewise/gradient_foundry/FoundryPanel.h"
#include "tracewise/gradient_foundry/StopCommands.h"

namespace {

using tracewise::ColorRecord;
using tracewise::FoundrySelection;
using tracewise::GradientModel;
using tracewise::GradientStop;

GradientModel stopsAt(std::initializer_list<double> positions) {
  GradientModel g;
  int k = 0;
  for (double p : positions) {
    GradientStop s;
    s.reset();
    s.rampPoint = s.startRampPoint = p;
    s.color.kind = colorkind::kThree;
    s.color.setComponent(0, k / 10.0);  // each stop its own red
    s.opacity = 1 - k / 100.0;
    ++k;
    g.stops.push_back(s);
  }
  return g;
}

std::vector<double> positions(const GradientModel& g) {
  std::vector<double> v;
  for (const GradientStop& s : g.stops) v.push_back(s.rampPoint);
  return v;
}
std::vector<size_t> selected(const GradientModel& g) {
  std::vector<size_t> v;
  g.selectedStopIndices(v);
  return v;
}
void select(GradientModel& g, std::initializer_list<size_t> which) {
  for (size_t i : which) g.stops[i].selected = true;
}
using Positions = std::vector<double>;
using Indices = std::vector<size_t>;

TEST(StopCommands, UndoTextsTakeTheirGlobalVariant) {
  const std::pair<const char*, const char*> cases[] = {
      {"Change Gradient Type", "Change Global Gradient Type"},
      {"Delete Gradient Stop(s)", "Delete Global Gradient Stop(s)"},
      {"Crop Gradient At Selected Stops", "Crop Global Gradient At Selected Stops"},
      {"Adjust Gradient Stop Colors", "Adjust Global Gradient Stop Colors"},
  };
  for (const auto& [local, global] : cases) {
    EXPECT_EQ(tracewise::undoTextFor(local, false), local);
    EXPECT_EQ(tracewise::undoTextFor(local, true), global);
  }
}

TEST(StopCommands, LocationAndOpacityFields) {
  GradientModel g = stopsAt({0, 300, 600, 1000});
  FoundrySelection sel;
  select(g, {1, 2});
  EXPECT_EQ(tracewise::setSelectionLocation(g, sel, 100), "Change Gradient Stop Position");
  EXPECT_EQ(positions(g), (Positions{0, 1000, 1000, 1000}));
  EXPECT_EQ(sel.selectedStops, (Indices{1, 2}));  // sorted stably: the moved pair first
  // A midpoint alone: 95 % is limited to 87 %.
  g = stopsAt({0, 1000});
  g.stops[0].midPointSelected = true;
  EXPECT_EQ(tracewise::setSelectionLocation(g, sel, 95), "Change Gradient Stop Position");
  EXPECT_EQ(g.stops[0].midPoint, 870);
  EXPECT_EQ(tracewise::setSelectionLocation(g, sel, 95), "");
  // Opacity: rounded to a whole percent; the same value commits nothing.
  g = stopsAt({0, 1000});
  select(g, {0});
  EXPECT_EQ(tracewise::setSelectionOpacity(g, 100), "");
  EXPECT_EQ(tracewise::setSelectionOpacity(g, 40.4), "Change Gradient Stop Opacity");
  EXPECT_EQ(g.stops[0].opacity, 0.4);
  EXPECT_EQ(tracewise::setSelectionOpacity(g, 40), "");
}

TEST(StopCommands, DeleteSelectsTheStopBefore) {
  struct Case {
    std::initializer_list<size_t> pick;
    Positions left;
    Indices after;
    const char* text;
  };
  const Case cases[] = {
      {{0}, {250, 500, 750, 1000}, {}, "Delete Gradient Stop(s)"},
      {{2}, {0, 250, 750, 1000}, {1}, "Delete Gradient Stop(s)"},
      {{2, 3}, {0, 250, 1000}, {1}, "Delete Gradient Stop(s)"},
      {{1, 3}, {0, 500, 1000}, {}, "Delete Gradient Stop(s)"},
      {{0, 1, 2, 3}, {0, 250, 500, 750, 1000}, {0, 1, 2, 3}, ""},  // one would remain
  };
  for (const Case& c : cases) {
    GradientModel g = stopsAt({0, 250, 500, 750, 1000});
    select(g, c.pick);
    FoundrySelection sel;
    EXPECT_EQ(tracewise::deleteSelectedStops(g, sel), c.text);
    EXPECT_EQ(positions(g), c.left);
    EXPECT_EQ(selected(g), c.after);
  }
}

TEST(StopCommands, SelectionButtons) {
  GradientModel g = stopsAt({0, 200, 400, 600, 1000});
  EXPECT_TRUE(tracewise::selectAllStops(g, true));
  EXPECT_EQ(selected(g), (Indices{0, 2, 4}));
  EXPECT_TRUE(tracewise::selectInverseStops(g));
  EXPECT_EQ(selected(g), (Indices{1, 3}));
  g.clearStopSelection();
  select(g, {0});
  EXPECT_TRUE(tracewise::selectPreviousStops(g, false));  // wraps to the last
  EXPECT_EQ(selected(g), (Indices{4}));
  EXPECT_TRUE(tracewise::selectNextStops(g, true));  // Shift adds
  EXPECT_EQ(selected(g), (Indices{0, 4}));
  g.selectAllStops();
  EXPECT_FALSE(tracewise::selectPreviousStops(g, false));
  // Same colour and same opacity: only the compared property counts.
  g = stopsAt({0, 200, 400, 1000});
  g.stops[3].color = g.stops[1].color;
  g.stops[2].opacity = g.stops[0].opacity;
  g.stops[1].selected = true;
  EXPECT_TRUE(tracewise::selectSameColorStops(g));
  EXPECT_EQ(selected(g), (Indices{1, 3}));
  g.clearStopSelection();
  g.stops[0].selected = true;
  EXPECT_TRUE(tracewise::selectSameOpacityStops(g));
  EXPECT_EQ(selected(g), (Indices{0, 2}));
}

TEST(StopCommands, DistributeWithEasing) {
  // Closed forms: 1000 (1/2)^(ln .5 / ln .75) = 188.2, 1000 (1 - (1/2)^(ln .5 / ln .75)).
  const double crowded = 1000 * std::pow(0.5, std::log(0.5) / std::log(0.75));
  struct Case {
    double easing;
    bool shift;
    double middle, midpoint;
  };
  const Case cases[] = {{50, false, 500, 500},
                        {75, false, crowded, 500},
                        {25, false, 1000 - crowded, 500},
                        {50, true, 500, 300}};
  for (const Case& c : cases) {
    GradientModel g = stopsAt({0, 100, 1000});
    g.stops[0].midPoint = 300;
    EXPECT_EQ(tracewise::distributeStops(g, c.easing, c.shift), "Distribute Gradient Stops");
    EXPECT_NEAR(g.stops[1].rampPoint, c.middle, 1e-9);
    EXPECT_EQ(g.stops[0].midPoint, c.midpoint);
    EXPECT_TRUE(selected(g).empty());  // the temporary selection is gone
  }
  EXPECT_EQ(std::round(crowded), 188);  // about 18.8 %
  GradientModel two = stopsAt({0, 1000});
  EXPECT_EQ(tracewise::distributeStops(two, 50, false), "");
}

TEST(StopCommands, ReverseMirrorsPositionsAndMidpoints) {
  GradientModel g = stopsAt({0, 400, 1000});
  g.stops[0].midPoint = 300;
  g.stops[1].midPoint = 600;
  const ColorRecord first = g.stops[0].color;
  FoundrySelection sel;
  EXPECT_EQ(tracewise::reverseStops(g, sel), "Reverse Gradient");
  EXPECT_EQ(positions(g), (Positions{0, 600, 1000}));
  EXPECT_EQ(g.stops[0].midPoint, 400);  // 1000 - 600
  EXPECT_EQ(g.stops[1].midPoint, 700);  // 1000 - 300
  EXPECT_EQ(g.stops[2].color.component(0), first.component(0));
  // Part of the ramp: only the selection's span turns over.
  g = stopsAt({0, 200, 500, 1000});
  select(g, {1, 2});
  EXPECT_EQ(tracewise::reverseStops(g, sel), "Modify Gradient");
  EXPECT_EQ(positions(g), (Positions{0, 200, 500, 1000}));
  EXPECT_EQ(g.stops[1].color.component(0), 0.2);
  select(g, {0});
  g.stops[1].selected = false;
  EXPECT_EQ(tracewise::reverseStops(g, sel), "");  // not contiguous
}

TEST(StopCommands, SnapAndCrop) {
  GradientModel g = stopsAt({0, 333, 1000});
  EXPECT_EQ(tracewise::snapStopsToGrid(g, 50), "Snap Gradient Stop Positions");
  EXPECT_EQ(positions(g), (Positions{0, 350, 1000}));
  EXPECT_EQ(tracewise::snapStopsToGrid(g, 50), "");
  // Crop to two selected stops: the others go, the pair spans the ramp.
  g = stopsAt({0, 200, 600, 1000});
  select(g, {1, 2});
  FoundrySelection sel;
  EXPECT_EQ(tracewise::cropToSelectedStops(g, sel), "Crop Gradient At Selected Stops");
  EXPECT_EQ(positions(g), (Positions{0, 1000}));
  EXPECT_EQ(g.stops[0].color.component(0), 0.1);
  // A stacked selection spreads evenly in its order.
  g = stopsAt({0, 500, 500, 500, 1000});
  select(g, {1, 2, 3});
  EXPECT_EQ(tracewise::cropToSelectedStops(g, sel), "Crop Gradient At Selected Stops");
  EXPECT_EQ(positions(g), (Positions{0, 500, 1000}));
  EXPECT_EQ(g.stops[2].color.component(0), 0.3);
  // Nothing to crop on a full ramp without a selection.
  g = stopsAt({0, 1000});
  EXPECT_EQ(tracewise::cropToSelectedStops(g, sel), "");
}

// Same colour through the hash selects what the pairwise comparison selects, on random
// gradients whose colours sit within and just outside the tolerance of each other, of every
// kind, with custom colours and tints; same opacity and Crop likewise against their plain
// forms.
TEST(StopCommands, HashedSameColourAndLinearCropMatchThePlainForms) {
  std::mt19937 random(20261230);
  const double near[] = {0, 0.00004, -0.00004, 0.00006, 0.0001, 0.00005, 0.5e-5};
  auto pick = [&random](size_t n) {
    return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(random));
  };
  const int32_t kinds[] = {colorkind::kGray, colorkind::kFour, colorkind::kThree, colorkind::kNone,
                           colorkind::kGradient};
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    GradientModel g;
    const size_t n = 2 + pick(40);
    for (size_t i = 0; i < n; ++i) {
      GradientStop st;
      st.reset();
      st.rampPoint = st.startRampPoint = static_cast<double>(i * 1000 / n);
      ColorRecord& c = st.color;
      c.kind = kinds[pick(std::size(kinds))];
      const double base = 0.25 * static_cast<double>(pick(3));
      for (int k = 0; k < 4; ++k) c.setComponent(k, base + near[pick(std::size(near))]);
      if (c.kind == colorkind::kGradient) c.setReference(1 + pick(2));
      if (pick(4) == 0) {
        c.customColor = 7 + pick(2);
        c.tint = 0.5 + near[pick(std::size(near))];
      }
      st.opacity = pick(3) == 0 ? -0.0 : 0.5 * static_cast<double>(pick(3));
      st.selected = pick(3) == 0;
      st.orderIndex = i;
      g.stops.push_back(st);
    }
    GradientModel hashed = g, pairwise = g;
    EXPECT_EQ(tracewise::selectSameColorStops(hashed),
              tracewise::selectSameColorStopsPairwise(pairwise));
    EXPECT_EQ(selected(hashed), selected(pairwise));
    // Opacity: every stop against every selected one, worked here.
    GradientModel byOpacity = g;
    std::vector<size_t> want = selected(g);
    for (size_t i = 0; i < n; ++i)
      if (!g.stops[i].selected)
        for (size_t j : selected(g))
          if (g.stops[i].opacity == g.stops[j].opacity) {
            want.push_back(i);
            break;
          }
    std::sort(want.begin(), want.end());
    tracewise::selectSameOpacityStops(byOpacity);
    EXPECT_EQ(selected(byOpacity), want);
    // Crop of a random run (or of nothing selected).
    GradientModel linear = g, erasing = g;
    for (GradientModel* m : {&linear, &erasing}) m->clearStopSelection();
    if (pick(4) != 0) {
      const size_t first = pick(n - 1), last = first + 1 + pick(n - first - 1);
      for (size_t i = first; i <= last; ++i)
        linear.stops[i].selected = erasing.stops[i].selected = true;
    }
    FoundrySelection a, b;
    a.refreshStops(linear);
    b.refreshStops(erasing);
    EXPECT_EQ(tracewise::cropToSelectedStops(linear, a),
              tracewise::cropToSelectedStopsByErasing(erasing, b));
    ASSERT_EQ(positions(linear), positions(erasing));
    for (size_t i = 0; i < linear.stops.size(); ++i)
      EXPECT_EQ(linear.stops[i].orderIndex, erasing.stops[i].orderIndex) << i;
    EXPECT_EQ(a.remembered, b.remembered);
  }
}

TEST(StopCommands, Mirror) {
  GradientModel g = stopsAt({0, 400, 1000});
  g.stops[0].midPoint = 300;
  g.stops[1].midPoint = 600;
  FoundrySelection sel;
  sel.selectedStops = {1};
  tracewise::MirrorRefusal refusal;
  EXPECT_EQ(tracewise::mirrorStops(g, sel, refusal), "Mirror Gradient");
  EXPECT_EQ(positions(g), (Positions{0, 200, 500, 800, 1000}));
  // Segments: 300, 600, then mirrored 1000 - 600 and 1000 - 300; the last keeps stop 0's.
  EXPECT_EQ(g.stops[0].midPoint, 300);
  EXPECT_EQ(g.stops[1].midPoint, 600);
  EXPECT_EQ(g.stops[2].midPoint, 400);
  EXPECT_EQ(g.stops[3].midPoint, 700);
  EXPECT_EQ(g.stops[4].color.component(0), 0);
  EXPECT_TRUE(sel.selectedStops.empty());
  // No stop at the end: the last stop keeps its midpoint towards its copy.
  g = stopsAt({0, 600});
  g.stops[1].midPoint = 250;
  EXPECT_EQ(tracewise::mirrorStops(g, sel, refusal), "Mirror Gradient");
  EXPECT_EQ(positions(g), (Positions{0, 300, 700, 1000}));
  EXPECT_EQ(g.stops[1].midPoint, 250);
  // Every stop at the end: refused, unchanged.
  g = stopsAt({1000, 1000});
  EXPECT_EQ(tracewise::mirrorStops(g, sel, refusal), "");
  EXPECT_EQ(refusal, tracewise::MirrorRefusal::AllAtEnd);
  EXPECT_EQ(g.stops.size(), 2u);
  // Past half the host's limit: refused with the alert.
  g.stops.assign(16384, g.stops[0]);
  EXPECT_EQ(tracewise::mirrorStops(g, sel, refusal), "");
  EXPECT_EQ(refusal, tracewise::MirrorRefusal::TooManyStops);
}

TEST(StopCommands, MoveIsLimitedByTheEnds) {
  struct Case {
    double last;
    bool right, shift;
    double moved;
    const char* text;
  };
  const Case cases[] = {{950, true, false, 1000, "Shift Gradient Stops Right"},
                        {500, true, true, 1000, "Shift Gradient Stops Right"},
                        {500, true, false, 600, "Shift Gradient Stops Right"},
                        {500, false, false, 400, "Shift Gradient Stops Left"},
                        {1000, true, false, 1000, ""}};
  for (const Case& c : cases) {
    GradientModel g = stopsAt({0, c.last});
    g.stops.push_back(g.stops[0]);
    g.stops.back().rampPoint = 1000;
    select(g, {1});
    FoundrySelection sel;
    EXPECT_EQ(tracewise::moveSelectedStops(g, sel, c.right, 100, c.shift), c.text);
    EXPECT_EQ(g.stops[1].rampPoint, c.moved);
  }
  GradientModel g = stopsAt({0, 500, 1000});
  select(g, {1});
  FoundrySelection sel;
  EXPECT_EQ(tracewise::moveSelectedStops(g, sel, true, 0, false), "");
}

TEST(StopCommands, RotateColoursKeepPositions) {
  GradientModel g = stopsAt({0, 300, 1000});
  EXPECT_EQ(tracewise::rotateStopColors(g, true), "Rotate Gradient Stop Colors Left");
  EXPECT_EQ(g.stops[0].color.component(0), 0.1);
  EXPECT_EQ(g.stops[2].color.component(0), 0);
  EXPECT_EQ(g.stops[2].opacity, 1);
  EXPECT_EQ(positions(g), (Positions{0, 300, 1000}));
  EXPECT_EQ(tracewise::rotateStopColors(g, false), "Rotate Gradient Stop Colors Right");
  EXPECT_EQ(g.stops[0].color.component(0), 0);
  select(g, {1});
  EXPECT_EQ(tracewise::rotateStopColors(g, false), "");
}

TEST(StopCommands, RandomizeIsAUniformShuffle) {
  std::mt19937 random(12345);
  std::map<std::vector<double>, int> seen;
  const int runs = 6000;
  for (int r = 0; r < runs; ++r) {
    GradientModel g = stopsAt({0, 500, 1000});
    ASSERT_EQ(tracewise::randomizeStopColors(g, random), "Randomize Gradient Stop Color Order");
    std::vector<double> reds;
    for (const GradientStop& s : g.stops) {
      reds.push_back(s.color.component(0));
      EXPECT_NEAR(s.opacity, 1 - s.color.component(0) / 10, 1e-12);  // travels with it
    }
    ++seen[reds];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, 150);
}

TEST(StopCommands, AdjustWorksOnTheLoadedColours) {
  GradientModel loaded = stopsAt({0, 1000});
  loaded.stops[0].color.setComponent(0, 1);  // pure red
  loaded.stops[1].color.customColor = 77;
  loaded.stops[1].color.flags = 1;  // a spot colour
  GradientModel g = loaded;
  tracewise::AdjustAmounts amounts{120, 0, 0};
  EXPECT_EQ(tracewise::adjustStopColors(g, loaded, amounts, false, false, 1),
            "Adjust Gradient Stop Colors");
  // Red turned by 120 degrees is green.
  EXPECT_NEAR(g.stops[0].color.component(0), 0, 1e-9);
  EXPECT_NEAR(g.stops[0].color.component(1), 1, 1e-9);
  EXPECT_EQ(g.stops[1].color.customColor, 77u);
  EXPECT_EQ(g.stops[1].color.component(0), loaded.stops[1].color.component(0));
  EXPECT_EQ(amounts.hue, 120);
  // Again: from the loaded colours, not on top of the first.
  g.stops[0].selected = true;
  EXPECT_EQ(tracewise::adjustStopColors(g, loaded, amounts, false, true, 1),
            "Adjust Gradient Stop Color");
  EXPECT_NEAR(g.stops[0].color.component(1), 1, 1e-9);
  EXPECT_EQ(amounts.hue, 0);  // Shift cleared them
  EXPECT_EQ(tracewise::adjustStopColors(g, loaded, amounts, false, false, 1), "");
  // Alt puts the loaded gradient back without a step.
  amounts = {30, 10, 0};
  EXPECT_EQ(tracewise::adjustStopColors(g, loaded, amounts, true, false, 1), "");
  EXPECT_EQ(g.stops[0].color.component(0), 1);
  EXPECT_EQ(amounts.saturation, 0);
}

TEST(StopCommands, ControlStates) {
  using tracewise::FoundryControlStates;
  GradientModel g = stopsAt({0, 1000});
  FoundryControlStates st = tracewise::updatePanelControlStates(g, {});
  EXPECT_FALSE(st.enabled[30]);  // crop: the ramp is full
  EXPECT_TRUE(st.enabled[28]);
  EXPECT_FALSE(st.enabled[27]);
  EXPECT_FALSE(st.enabled[15]);
  EXPECT_FALSE(st.enabled[12]);
  select(g, {1});
  st = tracewise::updatePanelControlStates(g, st);
  EXPECT_TRUE(st.enabled[28]);  // one stop is a contiguous run
  EXPECT_FALSE(st.enabled[27]);  // distribute needs three
  EXPECT_FALSE(st.enabled[15]);  // one stop would remain
  EXPECT_TRUE(st.enabled[32]);
  EXPECT_FALSE(st.enabled[34]);
  EXPECT_FALSE(st.enabled[36]);
  EXPECT_EQ(st.locationText, "100");
  EXPECT_EQ(st.opacityText, "99");
  EXPECT_EQ(st.locationMenu, 704);
  // Midpoints only: their menu and range.
  g.clearStopSelection();
  g.stops[0].midPoint = 455;
  g.stops[0].midPointSelected = true;
  st = tracewise::updatePanelControlStates(g, st);
  EXPECT_EQ(st.locationMenu, 705);
  EXPECT_EQ(st.locationText, "45.5");
  EXPECT_EQ(st.locationMin, 13);
  EXPECT_FALSE(st.enabled[13]);
  // No stops: the stop controls go off, the Move amount stays as it was.
  st.enabled[33] = true;
  st = tracewise::updatePanelControlStates(GradientModel(), st);
  EXPECT_FALSE(st.enabled[20]);
  EXPECT_TRUE(st.enabled[33]);
}

// 518 less the banner row's 16 and the two extra pocket rows' 52, each when off.
TEST(StopCommands, PanelHeights) {
  EXPECT_EQ(tracewise::gradientFoundryPanelHeight(true, false), 466);
  EXPECT_EQ(tracewise::gradientFoundryPanelHeight(false, true), 502);
  EXPECT_EQ(tracewise::gradientFoundryPanelHeight(true, true), 518);
}

}  // namespace
