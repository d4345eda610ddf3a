// The panel's rules on the settings record's values, against results worked out by hand
// (the geometric and logarithmic ones in closed form).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "scatterly/panel/PanelRules.h"

namespace {

using namespace scatterly::panel;
using F = RangeField;

// Runs the panel's editing rules on small hand-made values and compares both the edited data and
// the returned report. The range rules change low, centre and high in place through pointers, so
// one shared runner can feed tables of cases to the plain, logarithmic and hue versions. The list,
// selection and switch rules also edit in place and return what happened. The point conversions
// are tested in both directions, from typed to stored and back to shown.
struct Triple {
  double low, centre, high;
};

// Rounding of the closed forms (square roots, powers of ten) against the rule's own.
constexpr double kClosedFormTolerance = 1e-12;

// Compares within the tolerance because a square root or product may differ in its last bits
// depending on how the rule reaches it.
void expectTriple(const Triple& got, const Triple& want) {
  EXPECT_NEAR(got.low, want.low, kClosedFormTolerance);
  EXPECT_NEAR(got.centre, want.centre, kClosedFormTolerance);
  EXPECT_NEAR(got.high, want.high, kClosedFormTolerance);
}

struct RangeCase {
  const char* what;
  Triple start;
  F field;
  double typed;
  Triple expected;
};

// Rule may be a plain function or a lambda, as long as it takes the references, the edited field
// and the typed value.
template <class Rule>
void runRangeCases(const std::vector<RangeCase>& cases, Rule rule) {
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The rule writes through pointers into this copy, which leaves c.start intact for the
    // comparison of changes below.
    Triple t = c.start;
    const RangeChange change = rule(RangeRef{&t.low, &t.centre, &t.high}, c.field, c.typed);
    expectTriple(t, c.expected);
    // The change names exactly the values that differ from the start.
    EXPECT_EQ(change, (RangeChange{t.low != c.start.low, t.centre != c.start.centre,
                                   t.high != c.start.high}));
  }
}

// An end typed past the other swaps with it: low 60 against high 45 gives 45 to 60 with centre
// 52.5. A centre inside the range keeps the nearer end and mirrors it to replace the far one: 3 in
// 0 to 10 lowers high to 6, while 8 raises low to 6. A centre outside pulls all three values onto
// itself.
TEST(PanelRules, RangeRuleSwapsMovesTheFarEndAndCollapsesOutside) {
  runRangeCases(
      {
          {"low passes high: swap", {-45, 0, 45}, F::kLow, 60, {45, 52.5, 60}},
          {"high passes low: swap", {10, 15, 20}, F::kHigh, 5, {5, 7.5, 10}},
          {"low inside: midpoint", {0, 5, 10}, F::kLow, 4, {4, 7, 10}},
          {"centre near low moves high", {-45, 0, 45}, F::kCentre, 15, {-15, 15, 45}},
          {"centre 3 of 0..10", {0, 5, 10}, F::kCentre, 3, {0, 3, 6}},
          {"centre near high moves low", {0, 5, 10}, F::kCentre, 8, {6, 8, 10}},
          {"centre midway: nothing more", {0, 2, 10}, F::kCentre, 5, {0, 5, 10}},
          {"centre above the range collapses", {0, 5, 10}, F::kCentre, 12, {12, 12, 12}},
          {"centre below the range collapses", {-45, 0, 45}, F::kCentre, -50, {-50, -50, -50}},
          {"opacity fractions collapse", {0.2, 0.5, 0.8}, F::kCentre, 0.9, {0.9, 0.9, 0.9}},
      },
      applyRangeRule);
}

TEST(PanelRules, ScalingRangesUseTheGeometricMidpointAndLogDistances) {
  constexpr int32_t kLinear = 0, kGaussian = 1;
  auto rule = [](int32_t distribution) {
    // Binds the distribution so that the runner can call a rule with three arguments. The capture
    // must be by value, since the parameter is gone when the inner lambda runs.
    return [=](RangeRef r, F f, double v) { return applyLogRangeRule(r, f, v, distribution); };
  };
  // With the centre at 1, a typed end sets the other to its reciprocal, so low 0.5 gives high 2
  // and the centre is not reported as changed. With another centre, or after a swap, the centre
  // becomes the root of low times high: 0.6 and 2 give the root of 1.2.
  runRangeCases(
      {
          {"Gaussian on 100 %: high mirrors low", {0.8, 1, 1.25}, F::kLow, 0.5, {0.5, 1, 2}},
          {"Gaussian on 100 %: low mirrors high", {0.8, 1, 1.25}, F::kHigh, 4, {0.25, 1, 4}},
          {"Gaussian off 100 %: geometric centre",
           {0.5, 0.9, 2},
           F::kLow,
           0.6,
           {0.6, std::sqrt(1.2), 2}},
          {"Gaussian, low swapped past high",
           {0.8, 1, 1.25},
           F::kLow,
           1.5,
           {1.25, std::sqrt(1.875), 1.5}},
      },
      rule(kGaussian));
  // Distances are ratios here. Centre 1.5 in 0.5 to 2 is closer to 2, so low becomes 1.5 * 1.5 / 2
  // = 1.125; centre 0.6 is closer to 0.5, so high becomes 0.36 / 0.5 = 0.72.
  runRangeCases(
      {
          {"linear: geometric centre", {0.8, 1, 1.25}, F::kLow, 0.5, {0.5, std::sqrt(0.625), 1.25}},
          {"centre 150 % of 50..200 moves low", {0.5, 1, 2}, F::kCentre, 1.5, {1.125, 1.5, 2}},
          {"centre 60 % of 50..200 moves high", {0.5, 1, 2}, F::kCentre, 0.6, {0.5, 0.6, 0.72}},
          {"centre above collapses", {0.5, 1, 2}, F::kCentre, 3, {3, 3, 3}},
          {"centre on the low end collapses", {0.5, 1, 2}, F::kCentre, 0.5, {0.5, 0.5, 0.5}},
      },
      rule(kLinear));
}

TEST(PanelRules, HueRangesWrapThroughZeroAndOpenTheFullCircle) {
  // Low to high is read as an arc that may pass 0, and moving the centre turns it without changing
  // its width: 20 to 60 around 40 becomes 350 to 30 around 10. A high end that lands on 0 is
  // written as 360. Retyping the same value must do nothing; otherwise low 90 on 90, 90, 90 would
  // throw the centre to 270.
  runRangeCases(
      {
          {"wrapping arc: centre through 0", {300, 180, 100}, F::kHigh, 60, {300, 0, 60}},
          {"equal ends: the opposite point", {40, 65, 90}, F::kLow, 90, {90, 270, 90}},
          {"ends meet at 0: full circle", {0, 90, 180}, F::kHigh, 0, {0, 180, 360}},
          {"ends meet at 360: full circle", {10, 185, 360}, F::kLow, 360, {0, 180, 360}},
          {"centre turns the arc through 0", {20, 40, 60}, F::kCentre, 10, {350, 10, 30}},
          {"centre turns a wrapping arc", {300, 345, 30}, F::kCentre, 15, {330, 15, 60}},
          {"centre turns onto 360 and 0", {30, 45, 60}, F::kCentre, 345, {330, 345, 360}},
          {"an unchanged low does nothing", {90, 90, 90}, F::kLow, 90, {90, 90, 90}},
          {"an unchanged centre does nothing", {20, 40, 60}, F::kCentre, 40, {20, 40, 60}},
      },
      applyHueRule);
}

TEST(PanelRules, ValueListsStaySortedAndKeepDuplicatesOnlyWhenAllowed) {
  struct AddCase {
    std::vector<double> list;
    double value;
    bool duplicates;
    std::vector<double> expected;
    bool added;
  } adds[] = {
      {{15, 45}, 30, false, {15, 30, 45}, true},
      {{15, 30, 45}, 30, false, {15, 30, 45}, false},
      {{15, 30, 45}, 30, true, {15, 30, 30, 45}, true},
      {{}, 7, false, {7}, true},
      {{1, 2}, -3, false, {-3, 1, 2}, true},
  };
  // Not const, because the rule inserts into c.list itself.
  for (AddCase& c : adds) {
    EXPECT_EQ(addListValue(c.list, c.value, c.duplicates), c.added);
    EXPECT_EQ(c.list, c.expected);
  }
  // A list grows to the 32,767 values a settings file holds, and no further.
  std::vector<double> full(32766, 1.0);
  EXPECT_TRUE(addListValue(full, 2, true));
  // The limit applies even with duplicates allowed, and a refused value must leave both the size
  // and the last entry as they were.
  EXPECT_FALSE(addListValue(full, 3, true));
  EXPECT_EQ(full.size(), 32767u);
  EXPECT_EQ(full.back(), 2);
  std::vector<double> runs{10, 10, 20, 20, 20};
  // Returns true only if something was dropped, so a second call on the cleaned list gives false.
  EXPECT_TRUE(dropAdjacentDuplicates(runs));
  EXPECT_EQ(runs, (std::vector<double>{10, 20}));
  EXPECT_FALSE(dropAdjacentDuplicates(runs));
}

TEST(PanelRules, RemovingEntriesSelectsTheRememberedPositionOrTheNewLast) {
  struct Case {
    const char* what;
    std::vector<int32_t> selected;
    std::string left;
    int32_t selectedAfter;  // -1: nothing
  } cases[] = {
      {"b and c", {1, 2}, "ad", 1},
      {"the last", {3}, "abc", 2},
      {"the first", {0}, "bcd", 0},
      {"every entry", {0, 1, 2, 3}, "", -1},
      {"nothing selected", {}, "abcd", -1},
      {"ids out of the list are no entries", {7, -1}, "abcd", -1},
      {"a and d, given twice", {3, 0, 3}, "bc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> list{'a', 'b', 'c', 'd'};
    // The position to select is clamped to the shortened list. Removing 3, 0 and 3 leaves two
    // entries, so position 1 is selected, and the repeated 3 must not take out a further entry.
    // Ids outside the list remove nothing and give -1.
    EXPECT_EQ(removeSelectedEntries(list, c.selected), c.selectedAfter);
    EXPECT_EQ(std::string(list.begin(), list.end()), c.left);
  }
}

TEST(PanelRules, SwitchGroupsNeverEndAllOff) {
  struct Case {
    const char* what;
    std::vector<int32_t> start;
    size_t edited;
    bool on;
    std::vector<int32_t> expected;
    // Index of the switch the rule itself turned on, or -1 if it did not have to. It is the first
    // one other than the edited switch: hue off alone turns on 1, brightness off alone turns on 0.
    int32_t turnedBackOn;
  } cases[] = {
      {"brightness off with hue and saturation off: hue", {0, 0, 1}, 2, false, {1, 0, 0}, 0},
      {"hue off alone: saturation", {1, 0, 0}, 0, false, {0, 1, 0}, 1},
      {"saturation off, another on", {1, 1, 0}, 1, false, {1, 0, 0}, -1},
      {"turning one on", {0, 1, 0}, 2, true, {0, 1, 1}, -1},
      {"fills off with strokes off: strokes", {1, 0}, 0, false, {0, 1}, 1},
      {"strokes off with fills off: fills", {0, 1}, 1, false, {1, 0}, 0},
      {"vertical range off with horizontal on", {1, 1}, 1, false, {1, 0}, -1},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int32_t> flags = c.start;
    std::vector<int32_t*> group;
    // The group points into flags, so that vector must not grow or be replaced until the rule has
    // run.
    for (int32_t& f : flags) group.push_back(&f);
    EXPECT_EQ(setKeepingOneOn(group, c.edited, c.on), c.turnedBackOn);
    EXPECT_EQ(flags, c.expected);
  }

  // The rotation boxes: only "Patterns" on, unchecked, leaves "Objects" on alone.
  int32_t objects = 0, patterns = 1, gradients = 0;
  int32_t* rotation[] = {&objects, &patterns, &gradients};
  const bool none[] = {false, false, false};
  // Writes all the boxes at once and returns true only when it had to turn the first one on
  // because none was checked.
  EXPECT_TRUE(setAllOrFirst(rotation, none));
  EXPECT_EQ(std::vector<int32_t>({objects, patterns, gradients}), (std::vector<int32_t>{1, 0, 0}));
  const bool two[] = {false, true, true};
  EXPECT_FALSE(setAllOrFirst(rotation, two));
  EXPECT_EQ(std::vector<int32_t>({objects, patterns, gradients}), (std::vector<int32_t>{0, 1, 1}));
}

TEST(PanelRules, TypedPointsFollowTheArtboardRulersTheAxisAndTheScale) {
  const PointFrame plain{};
  const PointFrame artboard{1, false, true, 100, 200, 0, 0};
  const PointFrame scaled{10};
  // X adds up, 100 + 5 + 10 = 115, while Y is subtracted from the top, 200 - 7 - 30 = 163.
  const PointFrame fourthQuadrant{1, true, true, 100, 200, 5, 7};
  struct Case {
    const char* what;
    PointFrame frame;
    double typedX, typedY;
    double storedX, storedY;
  } cases[] = {
      {"plain document", plain, 12, -3, 12, -3},
      {"artboard left 100, origin 0", artboard, 10, 10, 110, 210},
      {"scale factor 10", scaled, 50, 20, 5, 2},
      // Y grows downwards: typed 30 below the artboard's top is 30 lower in the document.
      {"fourth quadrant on an artboard", fourthQuadrant, 10, 30, 115, 163},
      {"fourth quadrant, scale 10", PointFrame{10, true, false}, 50, 50, 5, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(storedX(c.frame, c.typedX), c.storedX);
    EXPECT_DOUBLE_EQ(storedY(c.frame, c.typedY), c.storedY);
    EXPECT_DOUBLE_EQ(shownX(c.frame, c.storedX), c.typedX) << "shown as typed";
    EXPECT_DOUBLE_EQ(shownY(c.frame, c.storedY), c.typedY);
  }
  // A stored point a rounding away from the artboard's corner shows as 0, not as -0.0000.
  EXPECT_EQ(shownX(artboard, 100 - 1e-9), 0.0);
  // The shown zero lies at 200 - 7 = 193, so this point comes out a tiny negative before rounding.
  // The sign bit is tested because -0.0 compares equal to 0.0 and an equality check would let it
  // through.
  EXPECT_FALSE(std::signbit(shownY(fourthQuadrant, 193 + 1e-9)));
}

}  // namespace
