// The panel's items for each combination of its sections, and its menu as it reads after
// opening with and without a document, a selection and the modifier keys.
#include <gtest/gtest.h>

#include <map>

#include "pathmend/panel/PathmendPanel.h"

namespace pathmend {
namespace {

std::map<int32_t, ADMRect> rectsOf(const PanelSections& s) {
  std::map<int32_t, ADMRect> out;
  for (const PanelItem& item : panelItems(s)) out[item.id] = item.rect;
  return out;
}

TEST(PathmendPanel, HeightAndPlacesFollowTheSections) {
  struct Case {
    PanelSections sections;
    int32_t height;
    int32_t buttonsTop;  // the picture buttons' top: 9 below the banner row
    int32_t checkTop;  // the check button's top: 57 below the text buttons
  };
  const Case cases[] = {
      {{true, true, false}, 393, 25, 113}, {{false, true, false}, 377, 9, 97},
      {{true, false, false}, 353, 25, 73}, {{false, false, false}, 337, 9, 57},
      {{true, true, true}, 491, 25, 113},
  };
  for (const Case& c : cases) {
    const std::map<int32_t, ADMRect> r = rectsOf(c.sections);
    EXPECT_EQ(panelHeight(c.sections), c.height);
    EXPECT_EQ(r.at(panelitem::kSuperSmartRemove).top, c.buttonsTop);
    EXPECT_EQ(r.at(panelitem::kCheck).top, c.checkTop);
    // Every shown item lies inside the panel, the result line last of all.
    for (const auto& [id, rect] : r) {
      if (!c.sections.explanation &&
          (id == panelitem::kInfoPicture || id == panelitem::kExplanation))
        continue;
      EXPECT_LE(rect.right, kPanelWidth) << id;
      EXPECT_LE(rect.bottom, c.height) << id;
      EXPECT_LE(rect.bottom, r.at(panelitem::kResultLine).bottom) << id;
    }
  }
  // The result line sits below the explanation when it is shown, right under the fixes
  // when not.
  EXPECT_EQ(rectsOf({true, true, true}).at(panelitem::kResultLine).top, 56 + 410);
  EXPECT_EQ(rectsOf({true, true, false}).at(panelitem::kResultLine).top, 56 + 312);
  EXPECT_EQ(panelItems({}).size(), 29u);
}

TEST(PathmendPanel, MenuTextsAndEnablingOnOpening) {
  MenuOpenState s;
  s.manualProfile = u"Basic Clean Up";
  std::vector<MenuEntry> menu = panelMenuOnOpen(s);
  ASSERT_EQ(menu.size(), 39u);
  EXPECT_FALSE(menu[0].enabled) << "no document";
  EXPECT_FALSE(menu[menuentry::kOpacityMasks].enabled);
  EXPECT_TRUE(menu[menuentry::kPreferences].enabled);
  EXPECT_EQ(menu[menuentry::kFixUsingProfile].text, u"Fix Document Using Profile 'Basic Clean Up'");
  EXPECT_EQ(menu[22].text, u"") << "a separator";

  s.documentOpen = true;
  s.alt = true;
  s.shift = true;
  s.hasSelectedArt = true;
  s.textSelection = true;
  s.emptyTextRange = false;
  s.showTextButtons = false;
  menu = panelMenuOnOpen(s);
  EXPECT_EQ(menu[0].text, u"Remove Stray Points");
  EXPECT_EQ(menu[1].text, u"Remove Unneeded Points...");
  EXPECT_EQ(menu[3].text, u"Remove Empty Text Paths");
  EXPECT_EQ(menu[13].text, u"Remove Unused Artboards...");
  EXPECT_EQ(menu[19].text, u"Remove Zero Opacities");
  EXPECT_EQ(menu[21].text, u"Remove Unnecessary Handles...");
  EXPECT_TRUE(menu[0].enabled);
  EXPECT_EQ(menu[menuentry::kFixUsingProfile].text,
            u"Fix Selection Using Profile 'Basic Clean Up'");
  EXPECT_EQ(menu[menuentry::kBreakAtSelection].text, u"Break Text at Selection");
  EXPECT_EQ(menu[menuentry::kUngroup].text, u"Completely Ungroup");
  EXPECT_TRUE(menu[menuentry::kOpacityMasks].enabled);
  EXPECT_EQ(menu[menuentry::kTextButtons].text, u"Show Text Operation Buttons");
  EXPECT_EQ(menu[menuentry::kExplanation].text, u"Hide Explanatory Text");

  // The Morph Figures entry moves everything from 31 down by one.
  s.morphFigures = true;
  menu = panelMenuOnOpen(s);
  ASSERT_EQ(menu.size(), 40u);
  EXPECT_EQ(menu[31].text, u"Convert to Morph Figures");
  EXPECT_EQ(menu[39].text, u"Pathmend Preferences...");
  EXPECT_EQ(panelMenuEntryId(30, true), 30);
  EXPECT_EQ(panelMenuEntryId(31, true), -1);
  EXPECT_EQ(panelMenuEntryId(39, true), menuentry::kPreferences);
  EXPECT_EQ(panelMenuEntryId(31, false), 31);
}

}  // namespace
}  // namespace pathmend
