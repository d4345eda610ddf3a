// The Swap Channels colour functor: its plans checked by running them on labelled channels
// against the source table, flat and spot colours against their closed forms, images read
// back pixel by pixel, and the overlays it builds on vector art.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "SwapFixture.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/TextHelpers.h"

namespace {

using huefinder::SSwapChannels;
using huefinder::SSwapChannelsAdjuster;
using huefinder::SwapPlanEntry;
namespace target = huefinder::swaptarget;

HostColor cmyk(double c, double m, double y, double k) {
  HostColor out{colorkind::kFour, {}};
  out.c.four = {c, m, y, k};
  return out;
}
HostColor rgb(double r, double g, double b) {
  HostColor out{colorkind::kThree, {}};
  out.c.three = {r, g, b};
  return out;
}
HostColor grey(double g) {
  HostColor out{colorkind::kGray, {}};
  out.c.gray = g;
  return out;
}

class SwapFunctorTest : public huefindertest::SwapTest {
 protected:
  void rgbDocument() {
    huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Rgb;
    swap.processTarget[3] = 3;
  }
  // A document spot colour listed as colour k with its own row.
  HostCustomColorHandle spotColour(const char16_t* name, int16_t rowTarget) {
    const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
    HostCustomColorHandle c = nullptr;
    EXPECT_EQ(
        sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(name).get(), &c), 0);
    qxadjust::AdjustmentColorRecord r;
    qxadjust::customColorRecordWithName(r, c);
    const auto k = static_cast<int16_t>(swap.colours().size());
    EXPECT_TRUE(swap.addColour(r));
    EXPECT_TRUE(swap.addSpotRow({k, rowTarget}));
    return c;
  }
  // Runs the plan on channels labelled by their input and answers which input each output
  // channel holds (-1 the alpha, -2 empty).
  static std::array<int, 4> runPlan(const SSwapChannelsAdjuster& f) {
    std::array<int, 4> ch{0, 1, 2, 3};
    for (int32_t i = 0; i < f.planLength; ++i) {
      const SwapPlanEntry& e = f.plan[static_cast<size_t>(i)];
      const auto d = static_cast<size_t>(e.destination);
      if (e.source < 0) ch[d] = e.source;
      else if (e.swap) std::swap(ch[d], ch[static_cast<size_t>(e.source)]);
      else ch[d] = ch[static_cast<size_t>(e.source)];
    }
    return ch;
  }
};

TEST_F(SwapFunctorTest, PlansMoveSwapAndFillAsTheSourceTableSays) {
  struct Case {
    std::array<int16_t, 4> targets;
    std::vector<SwapPlanEntry> plan;  // empty: only checked against the table
  };
  const std::vector<Case> cases = {
      {{1, 0, 2, 3}, {{0, 1, true}}},
      {{1, 2, 0, 3}, {}},  // C -> M -> Y -> C
      {{5, 1, 2, 0}, {{0, 3, false}, {3, -2, false}}},
      {{0, 1, 2, 5}, {{3, -2, false}}},
      {{0, 1024, 2, 3}, {{1, 0, false}}},  // magenta a copy of cyan
      {{3, 1, 2, 0}, {{0, 3, true}}},
      {{1034, 1, 2, 3}, {{0, -1, false}}},
      {{3, 0, 1, 2}, {}},
      {{1, 0, 3, 2}, {}},
      {{1025, 1024, 2, 3}, {}},
  };
  for (const Case& c : cases) {
    targets(c.targets[0], c.targets[1], c.targets[2], c.targets[3]);
    const SSwapChannelsAdjuster f(swap);
    ASSERT_TRUE(f.planNeeded);
    if (!c.plan.empty()) {
      ASSERT_EQ(f.planLength, static_cast<int32_t>(c.plan.size())) << c.targets[0];
      for (size_t i = 0; i < c.plan.size(); ++i) {
        EXPECT_EQ(f.plan[i].destination, c.plan[i].destination);
        EXPECT_EQ(f.plan[i].source, c.plan[i].source);
        EXPECT_EQ(f.plan[i].swap, c.plan[i].swap);
      }
    }
    // Every output ends up with what the table asks for.
    const std::array<int, 4> got = runPlan(f);
    for (size_t m = 0; m < 4; ++m) {
      const int16_t s = f.source[m];
      const int want = s == huefinder::swapsource::kEmpty   ? -2
                       : s == huefinder::swapsource::kAlpha ? -1
                                                            : s;
      EXPECT_EQ(got[m], want) << "case " << c.targets[0] << "," << c.targets[1] << " m " << m;
    }
  }
  // The cycle takes two swaps.
  targets(1, 2, 0, 3);
  const SSwapChannelsAdjuster cycle(swap);
  ASSERT_EQ(cycle.planLength, 2);
  EXPECT_TRUE(cycle.plan[0].swap);
  EXPECT_TRUE(cycle.plan[1].swap);
  // Identity: nothing to do, nothing changes.
  targets(0, 1, 2, 3);
  SSwapChannelsAdjuster same(swap);
  EXPECT_FALSE(same.planNeeded);
  EXPECT_EQ(same.planLength, 0);
  HostColor c = cmyk(0.2, 0.4, 0.6, 0.8), g = grey(0.3);
  EXPECT_FALSE(same.adjustColor(c));
  EXPECT_FALSE(same.adjustColor(g));
  EXPECT_EQ(c.c.four.magenta, 0.4);
  EXPECT_EQ(g.c.gray, 0.3);
}

TEST_F(SwapFunctorTest, FlagsSayWhichArtNeedsMoreThanThePlan) {
  struct Case {
    bool rgbDoc;
    std::array<int16_t, 4> targets;
    int16_t spotTarget;  // 0: no spot row; otherwise the row's target (its own is ~0)
    bool planNeeded, spotWork, greyNeedsCMYK;
  };
  const int16_t own = target::colour(0);
  const std::vector<Case> cases = {
      {false, {0, 1, 2, 3}, 0, false, false, false},
      {false, {0, 1, 2, 3}, own, false, false, false},
      {false, {0, 1, 2, 3}, target::kCopyProcess, false, true, false},
      {false, {0, 1, 2, 3}, target::kCopyProcess + 3, false, true, true},
      {false, {0, 1, 2, 3}, target::kCopyAlpha, false, true, false},
      {true, {0, 1, 2, 3}, target::kCopyProcess, false, true, true},
      {false, {0, 1, 2, own}, own, true, true, true},
      {false, {5, 1, 2, 0}, 0, true, false, true},
      {false, {0, 1, 2, 5}, 0, true, false, false},
      {false, {target::kCopyProcess + 3, 1, 2, 3}, 0, true, false, true},
      {false, {own, 1, 2, 3}, own, true, true, false},
      {true, {own, 1, 2, 3}, own, true, true, false},
      {true, {0, 1, 2, 5}, 0, false, false, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    swap.freeLists();
    swap.initLists();
    huefinder::context().adjust.documentColorModel =
        c.rgbDoc ? qxadjust::DocumentColorModel::Rgb : qxadjust::DocumentColorModel::Cmyk;
    const std::u16string name = u"Signal " + std::u16string(1, static_cast<char16_t>(u'a' + i));
    if (c.spotTarget != 0) spotColour(name.c_str(), c.spotTarget);
    targets(c.targets[0], c.targets[1], c.targets[2], c.targets[3]);
    const SSwapChannelsAdjuster f(swap);
    EXPECT_EQ(f.planNeeded, c.planNeeded);
    EXPECT_EQ(f.spotWork, c.spotWork);
    EXPECT_EQ(f.greyNeedsCMYK, c.greyNeedsCMYK);
  }
}

TEST_F(SwapFunctorTest, FlatProcessColoursFollowTheirSources) {
  struct Case {
    std::array<int16_t, 4> targets;
    HostColor in;
    HostColor out;
  };
  const std::vector<Case> cases = {
      {{1, 0, 2, 3}, cmyk(0.2, 0.4, 0.6, 0.8), cmyk(0.4, 0.2, 0.6, 0.8)},
      {{0, 1, 2, 5}, cmyk(0.1, 0.2, 0.3, 0.4), cmyk(0.1, 0.2, 0.3, 0)},
      {{0, 1, 2, 5}, grey(0.7), grey(0)},
      {{1024 + 1, 1, 2, 3}, cmyk(0.1, 0.5, 0, 0), cmyk(0.5, 0.5, 0, 0)},
      {{3, 1, 2, 0}, grey(0.7), cmyk(0.7, 0, 0, 0)},
      {{1034, 1, 2, 3}, cmyk(0.1, 0.2, 0.3, 0.4), cmyk(1, 0.2, 0.3, 0.4)},
  };
  for (const Case& c : cases) {
    targets(c.targets[0], c.targets[1], c.targets[2], c.targets[3]);
    SSwapChannelsAdjuster f(swap);
    HostColor got = c.in;
    EXPECT_TRUE(f.adjustColor(got));
    ASSERT_EQ(got.kind, c.out.kind);
    if (got.kind == colorkind::kGray) {
      EXPECT_EQ(got.c.gray, c.out.c.gray);
    } else {
      EXPECT_EQ(got.c.four.cyan, c.out.c.four.cyan);
      EXPECT_EQ(got.c.four.magenta, c.out.c.four.magenta);
      EXPECT_EQ(got.c.four.yellow, c.out.c.four.yellow);
      EXPECT_EQ(got.c.four.black, c.out.c.four.black);
    }
  }
  // Black kept: grey stays as it is. An RGB colour in a CMYK document is not this plan's.
  targets(1, 0, 2, 3);
  SSwapChannelsAdjuster f(swap);
  HostColor g = grey(0.7), r = rgb(1, 0, 0);
  EXPECT_FALSE(f.adjustColor(g));
  EXPECT_FALSE(f.adjustColor(r));

  // RGB: red and green swapped move the values and keep grey a grey.
  rgbDocument();
  targets(1, 0, 2, 3);
  SSwapChannelsAdjuster inRgb(swap);
  HostColor red = rgb(1, 0.25, 0.5), gr = grey(0.4);
  EXPECT_TRUE(inRgb.adjustColor(red));
  EXPECT_EQ(red.c.three.red, 0.25);
  EXPECT_EQ(red.c.three.green, 1);
  EXPECT_EQ(red.c.three.blue, 0.5);
  EXPECT_FALSE(inRgb.adjustColor(gr));
  EXPECT_EQ(gr.kind, colorkind::kGray);
  // A channel emptied turns grey into RGB first: blue gone from light 0.6.
  targets(0, 1, 5, 3);
  SSwapChannelsAdjuster noBlue(swap);
  EXPECT_TRUE(noBlue.adjustColor(gr));
  ASSERT_EQ(gr.kind, colorkind::kThree);
  EXPECT_EQ(gr.c.three.red, 1 - 0.4);
  EXPECT_EQ(gr.c.three.blue, 0);
}

TEST_F(SwapFunctorTest, SpotColoursTakeTheirRowsTargets) {
  const HostCustomColorHandle s = spotColour(u"Signal", target::kCopyProcess);
  const HostCustomColorHandle other = spotColour(u"Other", target::colour(1));
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
  auto spotAt = [](HostCustomColorHandle h, double tint) {
    HostColor c{colorkind::kCustom, {}};
    c.c.custom = {h, tint};
    return c;
  };
  auto rowTarget = [&](int16_t t) {
    swap.spotRows()[0].target = t;
    return SSwapChannelsAdjuster(swap);
  };
  {
    SSwapChannelsAdjuster f = rowTarget(1);  // Process Magenta
    HostColor c = spotAt(s, 0.25);
    EXPECT_TRUE(f.adjustSpotColor(c, def));
    ASSERT_EQ(c.kind, colorkind::kFour);
    EXPECT_EQ(c.c.four.cyan, 0);
    EXPECT_EQ(c.c.four.magenta, 0.75);
    EXPECT_EQ(c.c.four.black, 0);
  }
  {
    SSwapChannelsAdjuster f = rowTarget(target::colour(1));  // the other spot colour
    HostColor c = spotAt(s, 0.25);
    EXPECT_TRUE(f.adjustColor(c));
    ASSERT_EQ(c.kind, colorkind::kCustom);
    EXPECT_EQ(c.c.custom.color, other);
    EXPECT_EQ(c.c.custom.tint, 0.25);
  }
  {
    SSwapChannelsAdjuster f = rowTarget(target::kRemove);
    HostColor c = spotAt(s, 0.25);
    EXPECT_TRUE(f.adjustSpotColor(c, def));
    EXPECT_EQ(c.kind, colorkind::kNone);
    f.flags = huefinder::kPaintCannotBeNone;
    c = spotAt(s, 0.25);
    EXPECT_TRUE(f.adjustSpotColor(c, def));
    EXPECT_EQ(c.kind, colorkind::kCustom);
    EXPECT_EQ(c.c.custom.tint, 1.0);
  }
  {
    SSwapChannelsAdjuster f = rowTarget(target::kCopyAlpha);
    HostColor c = spotAt(s, 0.25);
    EXPECT_TRUE(f.adjustSpotColor(c, def));
    EXPECT_EQ(c.c.custom.tint, 0.0);
    f = rowTarget(target::kCopyProcess + 2);
    c = spotAt(s, 0.25);
    EXPECT_TRUE(f.adjustSpotColor(c, def));
    EXPECT_EQ(c.c.custom.tint, 1.0);
    // Its own colour, and a colour no row names, stay.
    f = rowTarget(target::colour(0));
    c = spotAt(s, 0.25);
    EXPECT_FALSE(f.adjustSpotColor(c, def));
    c = spotAt(nullptr, 0.25);
    EXPECT_FALSE(f.adjustSpotColor(c, def));
  }
  {
    // Process equivalent: the definition at the tint, then the process plan (C and M
    // swapped).
    targets(1, 0, 2, 3);
    SSwapChannelsAdjuster f = rowTarget(target::kProcessEquivalent);
    HostColor c = spotAt(s, 0.5);
    EXPECT_TRUE(f.adjustSpotColor(c, def));
    ASSERT_EQ(c.kind, colorkind::kFour);
    EXPECT_EQ(c.c.four.cyan, 0.5);
    EXPECT_EQ(c.c.four.magenta, 0);
    EXPECT_EQ(c.c.four.yellow, 0.5);
  }
  // In RGB, Process "Green" at tint 0.25 keeps green full and the others at the tint.
  rgbDocument();
  SSwapChannelsAdjuster f = rowTarget(1);
  HostColor c = spotAt(s, 0.25);
  EXPECT_TRUE(f.adjustSpotColor(c, def));
  ASSERT_EQ(c.kind, colorkind::kThree);
  EXPECT_EQ(c.c.three.red, 0.25);
  EXPECT_EQ(c.c.three.green, 1);
  EXPECT_EQ(c.c.three.blue, 0.25);
}

TEST_F(SwapFunctorTest, ASpotSentToAProcessColourTakesItAtItsTint) {
  // Colour 1 is a process colour without a custom colour of its own: the spot becomes that
  // colour with the spot's tint applied, as ink in CMYK and as light in RGB.
  const HostCustomColorHandle s = spotColour(u"Signal", target::colour(1));
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
  struct Case {
    bool rgbDoc;
    HostColor record;
    HostColor want;
  };
  const std::vector<Case> cases = {
      {false, cmyk(0.2, 0.4, 0, 1), cmyk(0.15, 0.3, 0, 0.75)},
      {true, rgb(0.2, 1, 0), rgb(0.4, 1, 0.25)},
      {true, grey(0.6), rgb(0.55, 0.55, 0.55)},
  };
  for (const Case& c : cases) {
    swap.freeLists();
    swap.initLists();
    qxadjust::AdjustmentColorRecord spot;
    qxadjust::customColorRecordWithName(spot, s);
    ASSERT_TRUE(swap.addColour(spot));
    qxadjust::AdjustmentColorRecord process;
    process.color = c.record;
    ASSERT_TRUE(swap.addColour(process));
    ASSERT_TRUE(swap.addSpotRow({0, target::colour(1)}));
    huefinder::context().adjust.documentColorModel =
        c.rgbDoc ? qxadjust::DocumentColorModel::Rgb : qxadjust::DocumentColorModel::Cmyk;
    SSwapChannelsAdjuster f(swap);
    HostColor got{colorkind::kCustom, {}};
    got.c.custom = {s, 0.25};
    ASSERT_TRUE(f.adjustSpotColor(got, def));
    ASSERT_EQ(got.kind, c.want.kind);
    if (got.kind == colorkind::kFour) {
      EXPECT_DOUBLE_EQ(got.c.four.cyan, c.want.c.four.cyan);
      EXPECT_DOUBLE_EQ(got.c.four.magenta, c.want.c.four.magenta);
      EXPECT_DOUBLE_EQ(got.c.four.yellow, c.want.c.four.yellow);
      EXPECT_DOUBLE_EQ(got.c.four.black, c.want.c.four.black);
    } else {
      EXPECT_DOUBLE_EQ(got.c.three.red, c.want.c.three.red);
      EXPECT_DOUBLE_EQ(got.c.three.green, c.want.c.three.green);
      EXPECT_DOUBLE_EQ(got.c.three.blue, c.want.c.three.blue);
    }
  }
}

}  // namespace
