// The Splatter panel on the dialog manager in the headless host, over real art carrying
// Splatter instances: a change writes only its key into the chosen instance of each
// target having it, values the targets disagree about are blank, the sliders' scales, the
// lengths at the document scale, the chooser and the edit message, the seed button and
// its dialog, the swatch; Apply with Shift and Alt, Detach All, Remove All, the time
// warning's reset and the named settings of the flyout.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "EffectArtSupport.h"
#include "StyleInstancePanelFixture.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ViewState.h"
#include "vestora/splatter/effect/SplatterEffect.h"
#include "vestora/splatter/panels/SplatterPanel.h"

namespace vestora {
namespace {

namespace unit = qxshared::unit;

inline constexpr char kEffectName[] = "BRVGQXSplatter";
constexpr double kMillimetre = 72 / 25.4;

class SplatterPanelTest : public StyleInstancePanelTest<SplatterPanel, SplatterEffectState,
                                                        runSplatterEffect, kEffectName> {
 protected:
  void SetUp() override {
    StyleInstancePanelTest::SetUp();
    state.confirmLongRender = [](SplatterEffectState&) { return true; };
  }
  // A filled square, whose drops the effect throws.
  static HostArtHandle newFilledSquare() {
    HostArtHandle a = newSquare();
    qxtest::paintBlack(a, false, true);
    return a;
  }
  size_t keyCount(HostArtHandle art, int n) {
    size_t count = 0;
    for (const char* key : SplatterParams::kKeys) count += value(art, n, key) != nullptr;
    return count;
  }
};
SplatterEffectState& gState = SplatterPanelTest::state;

TEST(SplatterSliders, ScalesMatchTheirClosedForms) {
  // Density: a tenth of a decade per four positions up to 1, per eight above.
  struct Density {
    double x, density;
  };
  for (const Density c : {Density{0, 0.001}, Density{40, 0.01}, Density{120, 1}, Density{200, 10},
                          Density{280, 100}, Density{360, 999.999}, Density{100, 0.316}}) {
    EXPECT_DOUBLE_EQ(densityFromSlider(c.x), c.density) << c.x;
    if (c.x < 360 && c.x != 100) EXPECT_NEAR(densityToSlider(c.density), c.x, 1e-9) << c.x;
  }
  EXPECT_DOUBLE_EQ(densityFromSlider(130), 1.33);  // 10^(1/8) to the hundredth

  // Lengths: log10(points + 1); back in steps of the ruler unit.
  struct Length {
    int32_t unit;
    double points, expected;  // the length the slider is at, the length it gives
  };
  const Length lengths[] = {
      {unit::kPoints, 0.456, 0.46},  // below one unit: hundredths
      {unit::kPoints, 7.77, 7.8},  // below 10 points: tenths
      {unit::kPoints, 123.4, 123},  // else whole units
      {unit::kPoints, 500, 500},
      {unit::kMillimeters, 0.5 * kMillimetre + 0.004, 0.5 * kMillimetre},
      {unit::kMillimeters, 2.26 * kMillimetre, 2.3 * kMillimetre},
      {unit::kMillimeters, 40.4 * kMillimetre, 40 * kMillimetre},
      // 176.39 mm is the limit: the rounded 176 mm stays, 176.4 would pass 500 pt.
      {unit::kMillimeters, 500, 176 * kMillimetre},
      {unit::kInches, 0.25 * 72 + 0.1, 0.25 * 72},
  };
  for (const Length& c : lengths)
    EXPECT_NEAR(lengthFromSlider(lengthToSlider(c.points), 500, c.unit), c.expected, 1e-9)
        << c.unit << " " << c.points;
  EXPECT_DOUBLE_EQ(lengthFromSlider(std::log10(2000.0), 1000, unit::kPoints), 1000);
}

TEST_F(SplatterPanelTest, AChangeWritesOnlyItsKeyIntoTheChosenInstance) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100);
  carry(a, {{{"size", 4.0}}, {{"size", 8.0}}});
  carry(b, {{{"size", 5.0}}});
  target({a, b});
  panel.updateFromSelection();

  type(item(7), 12);
  EXPECT_EQ(real(a, 0, "size"), 12);
  EXPECT_EQ(real(b, 0, "size"), 12);
  EXPECT_EQ(real(a, 1, "size"), 8);  // not the chosen instance
  EXPECT_EQ(keyCount(a, 0), 1u);
  EXPECT_NEAR(admItemSuite->GetRealValue(item(6)), std::log10(13.0), 1e-6);  // the slider follows

  // A profile popup and a slider, with the second instance chosen: only the art that has
  // one is written.
  gState.instanceIndex = 1;
  choose(item(8), 1);  // Rising
  EXPECT_EQ(whole(a, 1, "sizeProfile"), 1);
  EXPECT_EQ(keyCount(b, 0), 1u);
  admItemSuite->SetRealValue(item(14), 42.4);
  admItemSuite->SendNotify(item(14), "ADM User Changed Notifier");
  EXPECT_EQ(real(a, 1, "spreadAngle"), 0.42);
  EXPECT_EQ(admItemSuite->GetRealValue(item(15)), 42);
  EXPECT_EQ(keyCount(a, 0), 1u);

  // The density slider dragged to its end: 999.999, shown as 99999.9 %.
  admItemSuite->SetRealValue(item(2), 360);
  admItemSuite->SendNotify(item(2), "ADM User Changed Notifier");
  EXPECT_EQ(real(a, 1, "density"), 999.999);
  EXPECT_NEAR(admItemSuite->GetRealValue(item(3)), 99999.9, 1e-6);
}

// Every value item and slider writes its own key with its own scale, at document scale 2:
// lengths divided by the scale, percentages by 100, sliders through their closed forms.
TEST_F(SplatterPanelTest, EveryItemWritesItsKeyAtItsScale) {
  open(2);
  HostArtHandle a = newLine(50);
  carry(a, {{}});
  target({a});
  panel.updateFromSelection();
  struct Row {
    int32_t id;
    double shown;  // typed into the edit, or the slider's position
    const char* key;
    double stored;
  };
  const Row rows[] = {
      {3, 250, "density", 2.5},
      {2, 200, "density", 10},
      {7, 12, "size", 6},
      {6, std::log10(13.0), "size", 6},
      {11, 30, "throwDistance", 15},
      {10, std::log10(31.0), "throwDistance", 15},
      {15, 40, "spreadAngle", 0.4},
      {14, 39.6, "spreadAngle", 0.4},
      {19, -30, "angleOffset", -30},
      {18, -29.6, "angleOffset", -30},
      {22, 25, "curvatureBias", 0.25},
      {28, 60, "shaping", 0.6},
      {26, 59.5, "shaping", 0.6},
      {37, 50, "fillOpacity", 0.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    type(item(row.id), row.shown);
    EXPECT_DOUBLE_EQ(real(a, 0, row.key), row.stored);
  }
  const std::pair<int32_t, const char*> popups[] = {
      {4, "densityProfile"}, {8, "sizeProfile"},  {12, "throwProfile"}, {16, "spreadProfile"},
      {20, "angleProfile"},  {31, "positioning"}, {33, "fillOp"}};
  for (const auto& [id, key] : popups) {
    SCOPED_TRACE(key);
    choose(item(id), 2);
    EXPECT_EQ(whole(a, 0, key), 2);
  }
  setCheck(item(23), true);
  EXPECT_TRUE(std::get<bool>(*value(a, 0, "curvatureAveraging")));
}

TEST_F(SplatterPanelTest, DisagreeingTargetsShowBlankItems) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100), plain = newLine(150);
  carry(a, {{{"size", 4.0}, {"throwProfile", int32_t{3}}, {"fillOp", int32_t{2}}}});
  carry(b, {{{"size", 5.0}, {"throwProfile", int32_t{1}}, {"fillOp", int32_t{2}}}});
  target({a, b});
  panel.updateFromSelection();
  for (int32_t id : {6, 7}) EXPECT_FALSE(known(id)) << id;  // size: edit and slider
  EXPECT_EQ(qxshared::panelitems::selectedEntryIndex(item(12)), -1);
  EXPECT_TRUE(panel.profileMixed[2]);
  for (int32_t id : {2, 3, 10, 11, 15, 19, 22, 23, 28, 37}) EXPECT_TRUE(known(id)) << id;
  EXPECT_EQ(qxshared::panelitems::selectedEntryIndex(item(8)), 0);
  EXPECT_TRUE(panel.valuesMixed);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(SplatterPanel::kApplyButton)));
  // "Specify Opacity" enables only the opacity's items.
  for (int32_t id : {34, 35}) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
  for (int32_t id : {36, 37}) EXPECT_TRUE(admItemSuite->IsEnabled(item(id))) << id;
  choose(item(33), 3);  // Specify Both
  for (int32_t id : {34, 35, 36, 37}) EXPECT_TRUE(admItemSuite->IsEnabled(item(id))) << id;
  EXPECT_EQ(whole(b, 0, "fillOp"), 3);

  // Art without the effect: Apply is enabled, the items show the panel state again.
  target({plain});
  panel.updateFromSelection();
  EXPECT_TRUE(admItemSuite->IsEnabled(item(SplatterPanel::kApplyButton)));
  EXPECT_TRUE(known(7));
  EXPECT_FALSE(panel.profileMixed[2]);
}

TEST_F(SplatterPanelTest, LengthsFollowTheDocumentScale) {
  open(10);
  HostArtHandle a = newLine(50);
  carry(a, {{{"size", 5.0}, {"density", 2.0}}});
  target({a});
  panel.updateFromSelection();
  EXPECT_EQ(admItemSuite->GetRealValue(item(7)), 50);
  EXPECT_NEAR(admItemSuite->GetRealValue(item(6)), std::log10(51.0), 1e-6);
  EXPECT_EQ(admItemSuite->GetRealValue(item(3)), 200);  // density in percent
  type(item(7), 80);
  EXPECT_EQ(real(a, 0, "size"), 8);
  // The throw slider at 100 points on the page: 10 in the document.
  admItemSuite->SetRealValue(item(10), std::log10(101.0));
  admItemSuite->SendNotify(item(10), "ADM User Changed Notifier");
  EXPECT_DOUBLE_EQ(real(a, 0, "throwDistance"), 10);
  EXPECT_EQ(admItemSuite->GetRealValue(item(11)), 100);
}

TEST_F(SplatterPanelTest, ChooserAndEditMessagePickTheInstance) {
  open();
  HostArtHandle a = newLine(50), one = newLine(100);
  carry(a, {{{"size", 1.0}}, {{"size", 2.0}}, {{"size", 3.0}}});
  carry(one, {{{"size", 9.0}}});
  target({a});
  panel.updateFromSelection();
  ADMListRef list = admItemSuite->GetList(item(SplatterPanel::kChooser));
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 3);
  choose(item(SplatterPanel::kChooser), 2);
  EXPECT_EQ(gState.instanceIndex, 2);
  EXPECT_EQ(admItemSuite->GetRealValue(item(7)), 3);

  gState.panel = panel.readInstances(a, 1).at(0);
  panel.showForEdit(false);
  EXPECT_EQ(gState.instanceIndex, 1);
  EXPECT_EQ(admItemSuite->GetRealValue(item(7)), 2);

  target({one});
  panel.updateFromSelection();
  EXPECT_EQ(gState.instanceIndex, 0);
  EXPECT_FALSE(admItemSuite->IsVisible(item(SplatterPanel::kChooser)));
}

TEST_F(SplatterPanelTest, SeedButtonGivesEachTargetItsOwnSeed) {
  open();
  HostArtHandle art[] = {newLine(50), newLine(100), newLine(150)};
  int32_t next = 100;
  panel.nextSeed = [&next] { return next++; };
  // Without targets nothing changes.
  admItemSuite->SendNotify(item(SplatterPanel::kSeedButton), "ADM User Changed Notifier");
  EXPECT_EQ(next, 100);
  for (HostArtHandle a : art) carry(a, {{{"seed", int32_t{7}}}});
  target({art[0], art[1], art[2]});
  panel.updateFromSelection();
  admItemSuite->SendNotify(item(SplatterPanel::kSeedButton), "ADM User Changed Notifier");
  auto seeds = [&] {
    std::vector<int32_t> out;
    for (HostArtHandle a : art) out.push_back(whole(a, 0, "seed"));
    return out;
  };
  const std::vector<int32_t> given = seeds();
  EXPECT_EQ(std::set<int32_t>(given.begin(), given.end()), (std::set<int32_t>{100, 101, 102}));
  EXPECT_EQ(gState.panel.seed, 7);  // the panel's seed stays

  // Alt: the dialog's items as its layout makes them; the user types and presses OK.
  std::string typed;
  answerSeedDialog(typed, initSplatterSeedDialog);
  qxwinSetKeyState(VK_MENU, TRUE);
  panel.updateFromSelection();
  ASSERT_TRUE(panel.seedMixed);
  admItemSuite->SendNotify(item(SplatterPanel::kSeedButton), "ADM User Changed Notifier");
  EXPECT_EQ(seeds(), given);  // the empty field writes nothing
  typed = "-4711";
  admItemSuite->SendNotify(item(SplatterPanel::kSeedButton), "ADM User Changed Notifier");
  for (HostArtHandle a : art) EXPECT_EQ(whole(a, 0, "seed"), -4711);
}

TEST_F(SplatterPanelTest, SwatchResetAndPickedColourGoToTheTargets) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100);
  carry(a, {{}});
  carry(b, {{}});
  target({a, b});
  panel.updateFromSelection();
  panel.pickColor = [](HostColor& c) {
    c.kind = colorkind::kThree;
    c.c.three = {1, 0, 0};
    return true;
  };
  panel.pickFillColor(false);
  for (HostArtHandle art : {a, b}) EXPECT_NE(value(art, 0, "fillColor"), nullptr);
  const pluginbase::ParamColor picked = gState.panel.fillColor;
  panel.pickColor = [](HostColor&) { return false; };  // cancelled: nothing changes
  panel.pickFillColor(false);
  EXPECT_FALSE(colorsDiffer(gState.panel.fillColor, picked));
  // Alt: black of the document's model, written into the targets.
  expectAltPicksDocumentBlack([&] { panel.pickFillColor(true); }, gState.panel.fillColor,
                              [&] { return panel.readInstances(a, 0).at(0).fillColor; });
}

TEST_F(SplatterPanelTest, ShiftApplyDetachesTheDropsBelowTheArt) {
  open();
  for (const bool alt : {false, true}) {
    SCOPED_TRACE(alt);
    HostArtHandle square = newFilledSquare(), second = newFilledSquare();
    gState.panel.positioning = 0;  // above, yet the drops go below
    target({square, second});
    host.setCallLogging(true);  // the document's syncs counted
    const auto synced = [&] {
      return std::count_if(host.log().begin(), host.log().end(), [](const std::string& line) {
        return line.find("SyncDocument -> 0") != std::string::npos;
      });
    };
    const auto syncsBefore = synced();
    panel.apply(true, alt);
    // With Alt the document is brought up to date before the source art is selected.
    EXPECT_EQ(synced(), syncsBefore + (alt ? 1 : 0));
    for (HostArtHandle art : {square, second}) {
      EXPECT_EQ(instanceCount(art), 0u);
      EXPECT_EQ(selected(art), alt);
    }
    const std::vector<HostArtHandle> drops = pathsBeside(second, false);
    ASSERT_GT(drops.size(), 4u);
    for (HostArtHandle drop : drops) {
      EXPECT_FALSE(sAIArt->HasNote(drop));
      if (drop != square) EXPECT_EQ(selected(drop), !alt);
    }
    EXPECT_TRUE(pathsBeside(second, true).empty());
    sAIMatchingArt->DeselectAll();
    for (HostArtHandle drop : drops) sAIArt->DisposeArt(drop);
    for (HostArtHandle art : {square, second})
      if (sAIArt->ValidArt(art, 1)) sAIArt->DisposeArt(art);
  }
}

TEST_F(SplatterPanelTest, ApplyAppendsAnInstanceToEveryTarget) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100);
  carry(b, {{}});
  target({a});
  panel.updateFromSelection();
  ASSERT_TRUE(admItemSuite->IsEnabled(item(SplatterPanel::kApplyButton)));
  gState.panel.size = 9;
  target({a, b});
  panel.apply(false, false);
  EXPECT_EQ(instanceCount(a), 1u);
  EXPECT_EQ(instanceCount(b), 2u);
  EXPECT_EQ(real(b, 1, "size"), 9);
  EXPECT_EQ(keyCount(b, 1), 18u);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(SplatterPanel::kApplyButton)));
}

TEST_F(SplatterPanelTest, DetachAllRemoveAllAndTheWarningReset) {
  open();
  HostArtHandle square = newFilledSquare();
  carry(square, {{{"positioning", int32_t{0}}}, {{"positioning", int32_t{2}}}});
  selectOnly(square);
  panel.menuChosen(0);
  EXPECT_EQ(instanceCount(square), 0u);
  EXPECT_GT(pathsBeside(square, false).size(), 4u);
  EXPECT_TRUE(pathsBeside(square, true).empty());

  HostArtHandle three = newLine(300);
  carry(three, {{}, {}, {}});
  selectOnly(three);
  panel.menuChosen(1);
  EXPECT_EQ(instanceCount(three), 0u);
  EXPECT_TRUE(admItemSuite->IsEnabled(item(SplatterPanel::kApplyButton)));

  // The flyout as it opens: detach and remove only while a target carries a Splatter,
  // "Reset Warning Dialog" greyed while the warning is on.
  ADMListRef flyout = admItemSuite->GetList(item(-5));
  auto enabled = [flyout](int32_t entry) {
    return admEntrySuite->IsEnabled(admListSuite->IndexEntry(flyout, entry)) != 0;
  };
  target({three});
  panel.prepareMenu(flyout);
  EXPECT_FALSE(enabled(0));
  EXPECT_FALSE(enabled(1));
  EXPECT_FALSE(enabled(3));
  carry(three, {{}});
  gState.showTimeWarning = false;
  panel.prepareMenu(flyout);
  EXPECT_TRUE(enabled(0));
  EXPECT_TRUE(enabled(1));
  EXPECT_TRUE(enabled(3));
  panel.menuChosen(3);
  EXPECT_TRUE(gState.showTimeWarning);
}

TEST_F(SplatterPanelTest, NamedSettingsSaveLoadAndDefaults) {
  open(2);
  panel.settingsFolder.saveDialog = [](std::vector<SettingsFileEntry>&, const char16_t*,
                                       char16_t* confirmed) {
    const std::u16string name = u"Big drops";
    std::copy(name.begin(), name.end(), confirmed);
    confirmed[name.size()] = 0;
    return 1;
  };
  gState.panel.size = 20;
  gState.panel.sizeProfile = 2;
  panel.menuChosen(5);
  ASSERT_EQ(panel.settingsList.size(), 1u);
  ASSERT_TRUE(std::filesystem::exists(appData / "Brivel Graphics" / "Vestora" /
                                      "QXSplatterSettings" / "Big drops"));

  // Loading writes the whole panel state into the selected art's chosen instance.
  HostArtHandle a = newLine(50);
  carry(a, {{{"size", 1.0}}});
  selectOnly(a);
  gState.panel.size = 5;
  gState.panel.sizeProfile = 0;
  panel.menuChosen(SplatterPanel::kFirstSettingsEntry);
  EXPECT_EQ(gState.panel.size, 20);
  EXPECT_EQ(real(a, 0, "size"), 20);
  EXPECT_EQ(whole(a, 0, "sizeProfile"), 2);
  EXPECT_EQ(admItemSuite->GetRealValue(item(7)), 40);  // at scale 2

  // The defaults: 6 and 16 points on the page, written into the selected art.
  panel.menuChosen(8);
  EXPECT_EQ(gState.panel.size, 3);
  EXPECT_EQ(real(a, 0, "throwDistance"), 8);
  EXPECT_EQ(whole(a, 0, "sizeProfile"), 0);
}

TEST_F(SplatterPanelTest, PanelPicture) {
  open();
  HostArtHandle a = newLine(50);
  carry(a, {{{"sizeProfile", int32_t{1}}, {"fillOp", int32_t{3}}}});
  target({a});
  panel.updateFromSelection();
  const qxdmtest::Picture shot = picture(panel.dialog, "QXSplatter");
  EXPECT_GT(shot.width, 0);
}

}  // namespace
}  // namespace vestora
