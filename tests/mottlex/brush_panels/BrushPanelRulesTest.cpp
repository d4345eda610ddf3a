// The brush panels' rules against hand-worked values.
#include "mottlex/brush_panels/BrushPanelRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mottlex {
namespace {

TEST(BrushPanelRules, SizeOnALogarithmicScaleAndTheBaseOpacity) {
  // 10^1.5 = 31.62: truncated to 31; the ends give 1 and 1000; a typed 12.5 puts the
  // slider at log10(12.5) = 1.09691.
  EXPECT_EQ(sliderToSize(1.5), 31);
  EXPECT_EQ(sliderToSize(0), 1);
  EXPECT_EQ(sliderToSize(3), 1000);
  EXPECT_EQ(sliderToSize(2), 100);
  EXPECT_NEAR(sizeToSlider(12.5), 1.0969100130080565, 1e-15);
  EXPECT_EQ(sizeToSlider(1000), 3);
  // 30 % shown stores 0.7; 0.7 shows 30 %.
  EXPECT_DOUBLE_EQ(baseOpacityFromShown(30), 0.7);
  EXPECT_DOUBLE_EQ(shownBaseOpacity(0.7), 30);
  EXPECT_EQ(shownBaseOpacity(0), 100);
}

TEST(BrushPanelRules, HeightsRowsAndNotifications) {
  struct Case {
    bool opacity, compact, banners;
    int32_t height, line;
  };
  for (const Case& c : {Case{true, false, false, 281, 111}, Case{true, true, false, 150, 47},
                        Case{false, false, false, 313, 123}, Case{false, true, false, 186, 65},
                        Case{true, false, true, 297, 127}, Case{false, true, true, 202, 81}}) {
    EXPECT_EQ(brushPanelHeight(c.opacity, c.compact, c.banners), c.height);
    EXPECT_EQ(selectToolLineTop(c.opacity, c.compact, c.banners), c.line);
  }
  EXPECT_EQ(targetLabelTop(false, false), 290);
  EXPECT_EQ(targetPopupTop(true, true), 174);
  EXPECT_TRUE(compactExpansion(1));
  EXPECT_TRUE(compactExpansion(2));
  EXPECT_FALSE(compactExpansion(0));
  for (int32_t slider : {3, 6, 9, 12}) {
    EXPECT_TRUE(itemActsOn(slider, true));
    EXPECT_TRUE(itemActsOn(slider, false));
  }
  for (int32_t field : {4, 7, 10, 13, 15, 17, 26, 28}) {
    EXPECT_FALSE(itemActsOn(field, true)) << field;
    EXPECT_TRUE(itemActsOn(field, false)) << field;
  }
}

TEST(BrushPanelRules, TheTargetPopup) {
  int32_t mode = 0, index = 0;
  std::string name;
  // Nothing selected with a visible effect: empty.
  EXPECT_EQ(fillTargetPopup({}, mode, name, index).kind, 0);

  // One art, one visible effect: only its name; choosing it means "Topmost Visible".
  mode = 1;
  TargetPopup p = fillTargetPopup({{"Chip Board"}}, mode, name, index);
  EXPECT_EQ(p.kind, 3);
  EXPECT_EQ(p.entries, (std::vector<std::string>{"Chip Board"}));
  EXPECT_EQ(p.selected, 0);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(name, "Chip Board");
  chooseTargetEntry(p, 0, mode, name, index);
  EXPECT_EQ(mode, 1);

  // Two arts: "All Visible" and "Topmost Visible"; a one-instance choice becomes Topmost.
  mode = 2;
  p = fillTargetPopup({{"A"}, {"B", "C"}}, mode, name, index);
  EXPECT_EQ(p.kind, 1);
  EXPECT_EQ(p.entries, (std::vector<std::string>{"All Visible", "Topmost Visible"}));
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(p.selected, 1);
  chooseTargetEntry(p, 0, mode, name, index);
  EXPECT_EQ(mode, 0);

  // One art of three: "All Visible", a separator, the names; a kept name is found again
  // at another place, an unknown one falls back to the first name.
  mode = 2;
  name = "C";
  index = 2;
  p = fillTargetPopup({{"A", "B", "C"}}, mode, name, index);
  EXPECT_EQ(p.kind, 2);
  EXPECT_EQ(p.entries, (std::vector<std::string>{"All Visible", "", "A", "B", "C"}));
  EXPECT_EQ(p.selected, 4);
  EXPECT_EQ(p.instanceOf[4], 2);
  chooseTargetEntry(p, 3, mode, name, index);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(name, "B");
  EXPECT_EQ(index, 3);
  name = "Z";
  EXPECT_EQ(fillTargetPopup({{"A", "B", "C"}}, mode, name, index).selected, 2);
  mode = 0;
  EXPECT_EQ(fillTargetPopup({{"A", "B", "C"}}, mode, name, index).selected, 0);
  // Two instances of one name: the kept place wins over the first of the name; a kept
  // mode without a name takes the first instance.
  mode = 2;
  name = "A";
  index = 3;
  p = fillTargetPopup({{"A", "A", "B"}}, mode, name, index);
  EXPECT_EQ(p.selected, 3);
  EXPECT_EQ(p.instanceOf[3], 1);
  index = 4;
  EXPECT_EQ(fillTargetPopup({{"A", "A", "B"}}, mode, name, index).selected, 2);
  name.clear();
  index = 4;
  EXPECT_EQ(fillTargetPopup({{"A", "A", "B"}}, mode, name, index).selected, 2);
  // "All Visible" chosen from the names' list.
  chooseTargetEntry(p, 0, mode, name, index);
  EXPECT_EQ(mode, 0);
  // Names are cut to 64 characters in the popup.
  EXPECT_EQ(fillTargetPopup({{std::string(80, 'x')}}, mode, name, index).entries[0].size(), 64u);
}

}  // namespace
}  // namespace mottlex
