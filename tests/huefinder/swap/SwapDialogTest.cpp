// The Swap Channels dialog's choice of a row's target: the companion changes that keep the
// process mapping a permutation, given as the targets expected after each choice.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "SwapFixture.h"
#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/TextHelpers.h"
#include "qxhost/ColorResources.h"

namespace {

using huefinder::SSwapChannels;
namespace target = huefinder::swaptarget;

using SwapDialogTest = huefindertest::SwapTest;

TEST_F(SwapDialogTest, ChoosingAProcessTargetKeepsTheMappingAPermutation) {
  struct Case {
    std::array<int16_t, 4> start;
    int row;
    int16_t choice;
    std::array<int16_t, 4> want;
  };
  const std::vector<Case> cases = {
      // Cyan to Process Magenta: magenta takes cyan's old target, a swap.
      {{0, 1, 2, 3}, 0, 1, {1, 0, 2, 3}},
      // A copy of black: whatever went to cyan is removed.
      {{1, 0, 2, 3}, 0, target::kCopyProcess + 3, {1027, 5, 2, 3}},
      // A channel that was a copy takes the old target of the row choosing it.
      {{0, target::kCopyProcess, 2, 3}, 0, 1, {1, 0, 2, 3}},
      // The same for the copy of a spot row, as the choice and as the chosen channel's own.
      {{1, 0, 2, 3}, 0, target::copyOfColour(0), {target::copyOfColour(0), 5, 2, 3}},
      {{0, target::copyOfColour(1), 2, 3}, 0, 1, {1, 0, 2, 3}},
      // An old copy target is given on as Remove.
      {{target::kCopyProcess + 2, 1, 0, 3}, 0, 1, {1, 5, 0, 3}},
      // Remove and colours change the row alone.
      {{0, 1, 2, 3}, 2, target::kRemove, {0, 1, 5, 3}},
      {{0, 1, 2, 3}, 3, target::colour(0), {0, 1, 2, target::colour(0)}},
  };
  for (const Case& c : cases) {
    std::memcpy(swap.processTarget, c.start.data(), sizeof swap.processTarget);
    EXPECT_TRUE(swap.chooseRowTarget(c.row, c.choice));
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(swap.processTarget[i], c.want[i]) << "row " << c.row << " choice " << c.choice;
  }
  // The current target again changes nothing.
  EXPECT_FALSE(swap.chooseRowTarget(0, swap.processTarget[0]));
}

TEST_F(SwapDialogTest, TheAlphaAndSpotRowsTakeTheirChoiceAlone) {
  qxadjust::AdjustmentColorRecord r;
  ASSERT_TRUE(swap.addColour(r));
  ASSERT_TRUE(swap.addSpotRow({0, target::colour(0)}));
  EXPECT_TRUE(swap.chooseRowTarget(target::kAlphaUnchanged, target::kRemove));
  EXPECT_EQ(swap.alphaTarget, target::kRemove);
  EXPECT_TRUE(swap.chooseRowTarget(~0, 1));
  EXPECT_EQ(swap.spotRows()[0].target, 1);
  const int16_t process[4] = {0, 1, 2, 3};
  EXPECT_EQ(std::memcmp(swap.processTarget, process, sizeof process), 0);
  EXPECT_FALSE(swap.chooseRowTarget(~1, 1));  // no such row
}

TEST_F(SwapDialogTest, NewColorTakesAListedSwatchAndAddsAnUnlistedOne) {
  auto& picker = qxhost::color::Resources::current();
  const HostCustomColorHandle listed = addSpot(u"Signal", target::colour(0));
  const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0.2, 0, 1, 0}};
  HostCustomColorHandle other = nullptr;
  ASSERT_EQ(sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(u"Lime").get(),
                                           &other),
            0);
  auto spot = [](HostCustomColorHandle h) {
    HostColor c{colorkind::kCustom, {}};
    c.c.custom = {h, 0};
    return c;
  };
  // The picker cancelled: the old target, nothing added.
  picker.setPickerAnswers({});
  EXPECT_EQ(swap.pickNewColour(target::colour(0)), target::colour(0));
  EXPECT_EQ(swap.colours().size(), 1u);
  // A listed swatch is chosen, not added again.
  picker.setPickerAnswers({spot(listed)});
  EXPECT_EQ(swap.pickNewColour(target::kRemove), target::colour(0));
  EXPECT_EQ(swap.colours().size(), 1u);
  // Another document colour is added with its name and values.
  picker.setPickerAnswers({spot(other)});
  EXPECT_EQ(swap.pickNewColour(target::kRemove), target::colour(1));
  ASSERT_EQ(swap.colours().size(), 2u);
  EXPECT_EQ(swap.colours()[1].customColor, other);
  EXPECT_EQ(std::u16string(swap.colours()[1].name), u"Lime");
  EXPECT_EQ(swap.spotRows().size(), 1u);  // a target, not a row of its own
}

TEST_F(SwapDialogTest, ProposedNamesSkipTheListedOnes) {
  EXPECT_EQ(swap.proposedColourName(u"New Color"), u"New Color 1");
  qxadjust::AdjustmentColorRecord r;
  const std::u16string taken = u"New Color 1";
  taken.copy(r.name, taken.size());
  ASSERT_TRUE(swap.addColour(r));
  EXPECT_EQ(swap.proposedColourName(u"New Color"), u"New Color 2");
}

// A colour made with "New Color..." sits between two spot colours: copy codes and colour
// codes both name colour records (not rows), so the copy of the second spot names it.
TEST_F(SwapDialogTest, CopyCodesNameColourRecordsWhenARecordHasNoRow) {
  addSpot(u"Alpha Ink", target::colour(0));
  qxadjust::AdjustmentColorRecord teal;
  const std::u16string tealName = u"Teal";
  tealName.copy(teal.name, tealName.size());
  ASSERT_TRUE(swap.addColour(teal));
  addSpot(u"Beta Ink", target::colour(2));
  ASSERT_EQ(swap.spotRows().size(), 2u);
  ASSERT_EQ(swap.spotRows()[1].colour, 2);
  const auto endsWith = [](const std::u16string& s, const std::u16string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  EXPECT_EQ(huefinder::swapTargetName(swap, target::colour(2)), u"Beta Ink");
  EXPECT_TRUE(endsWith(huefinder::swapTargetName(swap, target::copyOfColour(2)), u"Beta Ink"));
  EXPECT_TRUE(endsWith(huefinder::swapTargetName(swap, target::copyOfColour(1)), u"Teal"));
  // A copy of a record chosen on a process row: whatever went to that channel is removed,
  // and the code stays the record's.
  EXPECT_TRUE(swap.chooseRowTarget(0, target::copyOfColour(2)));
  EXPECT_EQ(swap.processTarget[0], target::copyOfColour(2));
  EXPECT_EQ(swap.validateParameters(), 0);
  EXPECT_EQ(swap.processTarget[0], target::copyOfColour(2));
}

}  // namespace
