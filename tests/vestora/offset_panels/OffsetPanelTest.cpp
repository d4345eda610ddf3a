// The Offset panel: its layout with and without the banner row, the enabling rules, the
// loading of a selection with mixed values and several instances, editing into the
// targets with clamps, and its picture.
#include <gtest/gtest.h>

#include "OffsetPanelFixture.h"
#include "vestora/offset/panels/OffsetPanel.h"
#include "products/shared/PanelChrome.h"

namespace vestora {
namespace {

using Store = InstanceStore<OffsetParams>;

class OffsetPanelTest : public EffectPanelTest<OffsetPanel, OffsetParams> {
 protected:
  void make(bool banners = false, bool help = false) {
    panel.helpButtons = help;
    show(banners);
  }
  bool enabled(int32_t id) { return admItemSuite->IsEnabled(item(id)); }

  std::string typed;
};

TEST_F(OffsetPanelTest, LayoutWithAndWithoutBanner) {
  make();
  ADMRect size;
  admDialogSuite->GetLocalRect(panel.dialog, &size);
  EXPECT_EQ(size.bottom - size.top, 403);
  EXPECT_EQ(rectOf(item(2)).top, 14);
  EXPECT_EQ(item(99), nullptr);
  EXPECT_FALSE(enabled(43));
  EXPECT_FALSE(admItemSuite->IsVisible(item(44)));
  panel.close();

  make(true, false);
  admDialogSuite->GetLocalRect(panel.dialog, &size);
  EXPECT_EQ(size.bottom - size.top, 419);
  EXPECT_EQ(rectOf(item(2)).top, 30);
  EXPECT_EQ(rectOf(item(2)).bottom, 49);
  EXPECT_EQ(rectOf(item(99)).right, 240);
  EXPECT_EQ(item(100), nullptr);
  panel.close();

  make(true, true);
  EXPECT_EQ(rectOf(item(99)).right, 216);
  EXPECT_EQ(rectOf(item(100)).left, 216);
  // The help button draws its picture and sends the panel's help topic when pressed.
  EXPECT_EQ(admItemSuite->GetDrawProc(item(100)), qxshared::drawHelpButton);
  EXPECT_EQ(admItemSuite->GetTrackProc(item(100)), qxshared::trackPanelHelpButton);
  EXPECT_EQ(qxshared::panelHelpTopic(panel.dialog), "vesd2:69d72ce2-e031-49cd-a3fc-ca6f89466916");
  picture(panel.dialog, "offset_panel_banner");
}

TEST_F(OffsetPanelTest, EnablingFollowsTheParameters) {
  make();
  panel.params.stepCount = 1;
  panel.params.cornerType = 2;
  panel.params.strokeOp = 3;  // Alter Weight
  panel.params.fillOp = 3;  // Force
  panel.loadOffsetPanelItems();
  for (int32_t id : {3, 19, 20, 21, 22, 23, 24, 9, 10, 11, 31, 32, 33})
    EXPECT_FALSE(enabled(id)) << id;
  for (int32_t id : {34, 35, 38, 39, 40}) EXPECT_TRUE(enabled(id)) << id;
  char text[32];
  admItemSuite->GetText(item(15), text, sizeof text);
  EXPECT_STREQ(text, "step");
  ADMListRef fillMode = admItemSuite->GetList(item(39));
  admEntrySuite->GetText(admListSuite->IndexEntry(fillMode, 0), text, sizeof text);
  EXPECT_STREQ(text, "Force To");
  // The stroke's colour popup reads "Force To" for Force (5) only, also as the user picks.
  ADMListRef strokeMode = admItemSuite->GetList(item(32));
  auto strokeFirst = [&] {
    admEntrySuite->GetText(admListSuite->IndexEntry(strokeMode, 0), text, sizeof text);
    return std::string(text);
  };
  EXPECT_EQ(strokeFirst(), "Blend Original To");
  ADMListRef strokeOps = admItemSuite->GetList(item(30));
  for (auto [entry, first] : {std::pair{5, "Force To"}, {4, "Blend Original To"}}) {
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(strokeOps); ++i)
      admEntrySuite->Select(admListSuite->IndexEntry(strokeOps, i), i == entry);
    admItemSuite->SendNotify(item(30), "ADM User Changed Notifier");
    EXPECT_EQ(panel.params.strokeOp, entry);
    EXPECT_EQ(strokeFirst(), first) << entry;
  }

  // Reset in a document of scale 10 shows the default distance of 12.
  panel.documentScale = 10;
  panel.resetOffsetPanelToDefaults();
  EXPECT_DOUBLE_EQ(panel.params.distance, 1.2);
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(2)), 12);
}

TEST_F(OffsetPanelTest, SelectionWithMixedValuesAndInstances) {
  OffsetParams a, b;
  a.distance = 10;
  b.distance = 12;
  a.stepCount = b.stepCount = 4;
  a.randomSeed = 1;
  b.randomSeed = 2;
  store.art[Store::handle(1)] = {a, a, a};
  store.art[Store::handle(2)] = {b};
  store.art[Store::handle(3)] = {};  // targeted, no Offset
  store.targeted = {Store::handle(1), Store::handle(2), Store::handle(3)};
  make();
  panel.updateOffsetPanelFromSelection();
  EXPECT_FALSE(known(2));  // distances 10 and 12
  EXPECT_TRUE(known(14));
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(14)), 4);
  EXPECT_TRUE(panel.mixed[kOffsetShowsMixed]);
  EXPECT_TRUE(panel.mixed[kRandomSeedMixed]);
  EXPECT_FALSE(enabled(43));  // some targeted art carries an Offset

  // The chooser lists three copies; with the third chosen only the first art takes part.
  ASSERT_TRUE(admItemSuite->IsVisible(item(44)));
  ADMListRef copies = admItemSuite->GetList(item(44));
  ASSERT_EQ(admListSuite->NumberOfEntries(copies), 3);
  char text[16];
  admEntrySuite->GetText(admListSuite->IndexEntry(copies, 2), text, sizeof text);
  EXPECT_STREQ(text, "Copy 3");
  panel.selectedIndex = 2;
  panel.updateOffsetPanelFromSelection();
  EXPECT_TRUE(known(2));  // one record now
  EXPECT_FALSE(panel.mixed[kOffsetShowsMixed]);
  type(item(2), 7);
  EXPECT_EQ(store.writtenArt("distance"), std::vector<HostArtHandle>{Store::handle(1)});
  EXPECT_EQ(store.writes.back().index, 2);

  // A selection whose largest count is 2 moves the choice back to the first copy.
  store.art[Store::handle(1)].pop_back();
  panel.updateOffsetPanelFromSelection();
  EXPECT_EQ(panel.selectedIndex, 0);

  // Only the seed differs: every field known, only the seed flag set.
  b = a;
  b.randomSeed = 99;
  store.art[Store::handle(1)] = {a};
  store.art[Store::handle(2)] = {b};
  panel.updateOffsetPanelFromSelection();
  EXPECT_FALSE(panel.mixed[kOffsetShowsMixed]);
  EXPECT_TRUE(panel.mixed[kRandomSeedMixed]);
  EXPECT_TRUE(known(2));
  EXPECT_FALSE(admItemSuite->IsVisible(item(44)));

  // Art without any Offset: Apply is enabled and the panel keeps its values.
  store.targeted = {Store::handle(3)};
  panel.updateOffsetPanelFromSelection();
  EXPECT_TRUE(enabled(43));
  store.targeted.clear();
  panel.updateOffsetPanelFromSelection();
  EXPECT_FALSE(enabled(43));
}

TEST_F(OffsetPanelTest, ColoursCompareByKindAndTolerance) {
  auto cmyk = [](double c) {
    ParamColor p;
    p.kind = colorkind::kFour;
    p.setComponent(0, c);
    return p;
  };
  ParamColor rgbBlack;
  rgbBlack.kind = colorkind::kThree;
  OffsetParams a, b;
  a.strokeColor = cmyk(0.3);
  b.strokeColor = cmyk(0.30004);
  EXPECT_FALSE(compareOffsetRecords({a, b}).flags[kStrokeColorMixed]);
  b.strokeColor = rgbBlack;
  a.strokeColor = cmyk(0);
  const OffsetComparison c = compareOffsetRecords({a, b});
  EXPECT_TRUE(c.flags[kStrokeColorMixed]);
  EXPECT_TRUE(c.flags[kOffsetShowsMixed]);  // the active stroke slot is mixed
  a.strokeColorFromGradient = b.strokeColorFromGradient = 1;  // the colour is not shown
  EXPECT_FALSE(compareOffsetRecords({a, b}).flags[kOffsetShowsMixed]);
}

TEST_F(OffsetPanelTest, EditingClampsAndWritesTargets) {
  OffsetParams one;
  store.art[Store::handle(1)] = {one};
  store.art[Store::handle(2)] = {one};
  store.targeted = {Store::handle(1), Store::handle(2)};
  make();
  panel.documentScale = 10;
  type(item(2), 20000);  // more than the field shows: stored 16000 / 10
  EXPECT_DOUBLE_EQ(panel.params.distance, 1600);
  ASSERT_EQ(store.writtenArt("distance").size(), 2u);
  EXPECT_EQ(std::get<double>(store.writes.back().value), 1600);
  EXPECT_EQ(store.previewClears, 1);

  // The stroke weight steps down from 1 pt instead of dropping to 0.
  panel.documentScale = 1;
  panel.params.strokeOp = 3;
  panel.params.strokeWeight = 1;
  panel.loadOffsetPanelItems();
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    type(item(35), 0);
    seen.push_back(panel.params.strokeWeight);
  }
  EXPECT_EQ(seen, (std::vector<double>{0.75, 0.5, 0.25, 0}));
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(35)), 0.25 * 0 + 0);

  // Step count 1 disables the step items; the field clamps.
  type(item(14), 0);
  EXPECT_EQ(panel.params.stepCount, 1);
  EXPECT_FALSE(enabled(19));
  type(item(14), 5000);
  EXPECT_EQ(panel.params.stepCount, 999);
  EXPECT_TRUE(enabled(19));

  // Seed: each target gets a seed of its own; the panel's stays.
  const int32_t seed = panel.params.randomSeed;
  admItemSuite->SendNotify(item(24), "ADM User Changed Notifier");
  std::vector<int32_t> seeds;
  for (const auto& w : store.writes)
    if (w.key == "randomseed") seeds.push_back(std::get<int32_t>(w.value));
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_NE(seeds[0], seeds[1]);
  EXPECT_EQ(panel.params.randomSeed, seed);
}

TEST_F(OffsetPanelTest, AltSeedSetsTheTypedSeedOnEveryTarget) {
  store.art[Store::handle(1)] = {OffsetParams()};
  store.art[Store::handle(2)] = {OffsetParams()};
  store.targeted = {Store::handle(1), Store::handle(2)};
  make();
  // The dialog's items as its layout makes them; the user types 4711 and presses OK.
  panel.runSeedDialog = [this](OffsetPanel& p) {
    ADMDialogRef d = makeDialog(2, 240, 80);
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&p));
    ADMItemRef ok = WidgetTest::make(d, "ADM Text Push Button Type", ADMRect{150, 40, 230, 60}, 1);
    ADMItemRef field = WidgetTest::make(d, "ADM Text Edit Type", ADMRect{10, 10, 118, 30}, 4);
    initRandomSeedDialog(d);
    EXPECT_EQ(admItemSuite->IsKnown(field), !p.mixed[kRandomSeedMixed]);
    if (!typed.empty()) admItemSuite->SetText(field, typed.c_str());
    else admItemSuite->SetText(field, "");
    admItemSuite->SendNotify(ok, "ADM User Changed Notifier");
    admDialogSuite->Destroy(d);
    return 1;
  };
  qxwinSetKeyState(VK_MENU, TRUE);
  typed = "4711";
  admItemSuite->SendNotify(item(24), "ADM User Changed Notifier");
  EXPECT_EQ(panel.params.randomSeed, 4711);
  EXPECT_EQ(store.writtenArt("randomseed"), store.targeted);

  // A mixed seed and an empty field change nothing.
  store.writes.clear();
  panel.mixed[kRandomSeedMixed] = true;
  typed.clear();
  admItemSuite->SendNotify(item(24), "ADM User Changed Notifier");
  qxwinSetKeyState(VK_MENU, FALSE);
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(panel.params.randomSeed, 4711);
}

// Apply asks where art with complex strokes goes and warns about Nibwave strokes: the
// user's answers decide what is applied, and Cancel or Abort apply nothing at all.
TEST_F(OffsetPanelTest, ApplyAsksAboutComplexAndNibwaveStrokes) {
  const HostArtHandle plain = Store::handle(1), complex = Store::handle(2),
                      nibwave = Store::handle(3);
  struct Case {
    const char* what;
    std::vector<HostArtHandle> targets;
    std::vector<int32_t> answers;  // of the dialogs in the order they are shown
    std::vector<std::string> shown;
    std::vector<std::pair<HostArtHandle, bool>> added;  // art, above the strokes
  };
  const std::string tip = "LOComplexStrokeTipDLOG", warning = "LONibwaveWarning";
  const Case cases[] = {
      {"tip cancelled", {plain, complex, nibwave}, {2}, {tip}, {}},
      {"above: complex art only, no warning",
       {plain, complex, nibwave},
       {3},
       {tip},
       {{plain, false}, {complex, true}, {nibwave, false}}},
      {"below, then aborted", {complex, nibwave}, {1, 2}, {tip, warning}, {}},
      {"below, then proceed",
       {complex, nibwave},
       {1, 1},
       {tip, warning},
       {{complex, false}, {nibwave, false}}},
      {"nothing complex: only the warning", {plain, nibwave}, {2}, {warning}, {}},
      {"nothing to ask", {plain}, {}, {}, {{plain, false}}},
  };
  make();
  for (const Case& c : cases) {
    store.targeted = c.targets;
    std::vector<std::string> shown;
    std::vector<std::pair<HostArtHandle, bool>> added;
    size_t next = 0;
    panel.hasComplexStroke = [&](HostArtHandle a) { return a == complex; };
    panel.holdsNibwave = [&](HostArtHandle a) { return a == nibwave; };
    panel.runModal = [&](const char* name, int32_t layout, ADMDialogInitProc) {
      shown.push_back(name);
      EXPECT_EQ(layout, std::string(name) == tip ? 16015 : 16026);
      return next < c.answers.size() ? c.answers[next++] : 1;
    };
    panel.instances.add = [&](HostArtHandle a, const OffsetParams&, bool above) {
      added.emplace_back(a, above);
      return true;
    };
    EXPECT_EQ(panel.applyOffset(false), !c.added.empty()) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    EXPECT_EQ(added, c.added) << c.what;
  }
}

// "Remember choice" in the tip makes the next Apply go above without asking; "Reset
// Tip/Warning Dialogs" asks again. The switches are the ones the rest of the module reads.
TEST_F(OffsetPanelTest, RememberedTipAnswerUntilTheDialogsAreReset) {
  bool toolTipDisabled = false, toolAbove = false, toolPattern = true;
  panel.complexTipDisabled.link(&toolTipDisabled);
  panel.preEffectForComplex.link(&toolAbove);
  panel.patternWarningDisabled.link(&toolPattern);
  store.targeted = {Store::handle(1)};
  make();
  int tips = 0;
  std::vector<bool> above;
  panel.hasComplexStroke = [](HostArtHandle) { return true; };
  panel.instances.add = [&](HostArtHandle, const OffsetParams&, bool a) {
    above.push_back(a);
    return true;
  };
  // The tip as its layout makes it: the user ticks the box and presses "Apply Above".
  panel.runModal = [&](const char*, int32_t, ADMDialogInitProc init) {
    ++tips;
    ADMDialogRef d = makeDialog(2, 300, 120);
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&panel));
    for (int32_t id : {1, 2, 3})
      WidgetTest::make(d, "ADM Text Push Button Type", ADMRect{10 + id * 60, 80, 60 + id * 60, 100},
                       id);
    ADMItemRef box = WidgetTest::make(d, "ADM Text Check Box Type", ADMRect{10, 50, 280, 66}, 4);
    init(d);
    admItemSuite->SetBooleanValue(box, true);
    admItemSuite->SendNotify(admDialogSuite->GetItem(d, 3), "ADM User Changed Notifier");
    admDialogSuite->Destroy(d);
    return 3;
  };
  ASSERT_TRUE(panel.applyOffset(false));
  EXPECT_TRUE(toolTipDisabled && toolAbove);
  ASSERT_TRUE(panel.applyOffset(false));
  EXPECT_EQ(tips, 1) << "not asked again";
  EXPECT_EQ(above, (std::vector<bool>{true, true}));

  // The flyout's entry 3 clears all three.
  panel.offsetMenuChosen(3);
  EXPECT_FALSE(toolTipDisabled || toolAbove || toolPattern);
  ASSERT_TRUE(panel.applyOffset(false));
  EXPECT_EQ(tips, 2);

  // Entry 5 opens the tool's preferences.
  int preferences = 0;
  panel.showToolPreferences = [&] { ++preferences; };
  panel.offsetMenuChosen(5);
  EXPECT_EQ(preferences, 1);
  panel.complexTipDisabled.link(nullptr);
  panel.preEffectForComplex.link(nullptr);
  panel.patternWarningDisabled.link(nullptr);
}

TEST_F(OffsetPanelTest, PictureOfThePanel) {
  make();
  panel.params.stepCount = 5;
  panel.params.useEasing = 1;
  panel.params.strokeOp = 5;
  panel.params.fillOp = 2;
  panel.params.fillColor.kind = colorkind::kThree;
  panel.params.fillColor.setComponent(0, 1);
  panel.loadOffsetPanelItems();
  const qxdmtest::Picture pic = picture(panel.dialog, "offset_panel");
  ASSERT_GE(pic.width, 240u);
  // The fill swatch's well is the fill colour (red) inside its two frames.
  const ADMRect r = rectOf(item(40));
  EXPECT_EQ(pic.rgb(r.left + 12, r.top + 12), 0xFF0000u);
  EXPECT_EQ(pic.rgb(r.left, r.top), 0x1A1A1Au);  // 0x1B00 of 65535
}

}  // namespace
}  // namespace vestora
