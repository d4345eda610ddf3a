// The Architect panel on the dialog manager in the headless host, over real art carrying
// Architect instances: a change writes only its key into the chosen instance of each
// target having it, values the targets disagree about are blank, the instance chooser and
// the edit message pick the instance, the seed button gives one seed per target, the
// lengths follow the document scale; Apply with Shift and Alt, Detach All, Remove All and
// the named settings of the flyout.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "StyleInstancePanelFixture.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/architect/effect/ArchitectEffect.h"
#include "vestora/architect/effect/InstallArchitectEffect.h"
#include "vestora/architect/panels/ArchitectPanel.h"
#include "vestora/architect/panels/InstallArchitectPanel.h"
#include "vestora/offset/effect/OffsetEffectState.h"
#include "vestora/shell/EffectRows.h"

namespace vestora {
namespace {

inline constexpr char kEffectName[] = "BRVGQXArchitect";

using ArchitectPanelTest =
    StyleInstancePanelTest<ArchitectPanel, ArchitectEffectState, runArchitectEffect, kEffectName>;
ArchitectEffectState& gState = ArchitectPanelTest::state;

TEST_F(ArchitectPanelTest, AChangeWritesOnlyItsKeyIntoTheChosenInstance) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100);
  carry(a, {{{"strokeWeight", 1.0}}, {{"strokeWeight", 3.0}}});
  carry(b, {{{"strokeWeight", 5.0}}});
  target({a, b});
  panel.updateFromSelection();

  type(item(28), 2);
  EXPECT_EQ(real(a, 0, "strokeWeight"), 2);
  EXPECT_EQ(real(b, 0, "strokeWeight"), 2);
  EXPECT_EQ(real(a, 1, "strokeWeight"), 3);  // not the chosen instance
  for (const char* key : {"lengthAbsVal", "strokeOp", "seed", "extendCurved"})
    EXPECT_FALSE(has(a, 0, key)) << key;

  // The second instance chosen: only the art that has one is written.
  gState.instanceIndex = 1;
  type(item(28), 4);
  EXPECT_EQ(real(a, 1, "strokeWeight"), 4);
  EXPECT_EQ(real(b, 0, "strokeWeight"), 2);
  EXPECT_EQ(real(a, 0, "strokeWeight"), 2);
}

// Every value item writes its own key at its own scale, at document scale 2: lengths
// divided by the scale, percentages by 100 (a relative length too), angles and counts as
// typed, popups as the entry's index, check boxes as booleans.
TEST_F(ArchitectPanelTest, EveryItemWritesItsKeyAtItsScale) {
  open(2);
  HostArtHandle a = newLine(50);
  carry(a, {{}});
  target({a});
  panel.updateFromSelection();
  struct Row {
    int32_t id;
    double typed;
    const char* key;
    double stored;
  };
  const Row lengths[] = {
      {6, -30, "extendOnlyIfAngle", -30},    {8, 12.5, "extendOnlyIfAngleTol", 12.5},
      {11, 40, "extendOnlyIfLengthVal", 20}, {22, 90, "lengthAbsVal", 45},
      {28, 3, "strokeWeight", 1.5},          {37, 18, "terminusLengthAbsVal", 9},
      {42, 25, "lengthvariation", 0.25},     {44, 50, "dashCountVariation", 0.5},
      {46, 75, "extensionprob", 0.75},
  };
  for (const Row& row : lengths) {
    SCOPED_TRACE(row.key);
    type(item(row.id), row.typed);
    EXPECT_DOUBLE_EQ(real(a, 0, row.key), row.stored);
  }
  type(item(34), 4);
  EXPECT_EQ(whole(a, 0, "terminusDashCount"), 4);
  // In relative mode the two length fields are percentages.
  choose(item(21), 1);
  choose(item(36), 1);
  type(item(22), 150);
  type(item(37), 40);
  EXPECT_DOUBLE_EQ(real(a, 0, "lengthRelVal"), 1.5);
  EXPECT_DOUBLE_EQ(real(a, 0, "terminusLengthRelVal"), 0.4);
  const std::pair<int32_t, const char*> popups[] = {
      {19, "positioning"}, {24, "strokeOp"}, {30, "extendAsType"}, {32, "terminusType"}};
  for (const auto& [id, key] : popups) {
    SCOPED_TRACE(key);
    choose(item(id), 1);
    EXPECT_EQ(whole(a, 0, key), 1);
  }
  EXPECT_EQ(whole(a, 0, "length"), 1);
  EXPECT_EQ(whole(a, 0, "terminusLengthMode"), 1);
  const std::pair<int32_t, const char*> checks[] = {
      {3, "extendCurved"},        {4, "extendStraight"},
      {5, "extendOnlyIf"},        {9, "extendOnlyIfAngleIgnore180"},
      {10, "extendOnlyIfLength"}, {13, "extendSmooth"},
      {14, "extendCorner"},       {15, "extendEndpoints"},
      {16, "extendCPHoles"},      {39, "randomize"}};
  for (const auto& [id, key] : checks)
    for (const bool on : {true, false}) {
      SCOPED_TRACE(key);
      setCheck(item(id), on);
      EXPECT_EQ(std::get<bool>(*value(a, 0, key)), on);
    }
}

TEST_F(ArchitectPanelTest, DisagreeingTargetsShowBlankItems) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100), plain = newLine(150);
  carry(a, {{{"strokeWeight", 1.0}, {"terminusType", int32_t{1}}}});
  carry(b, {{{"strokeWeight", 2.0}, {"terminusType", int32_t{0}}}});
  target({a, b});
  panel.updateFromSelection();
  EXPECT_FALSE(admItemSuite->IsKnown(item(28)));
  EXPECT_TRUE(admItemSuite->IsKnown(item(22)));
  EXPECT_EQ(admItemSuite->GetRealValue(item(22)), 72);
  EXPECT_EQ(qxshared::panelitems::selectedEntryIndex(item(32)), -1);  // end styles differ: no entry
  for (int32_t id : {35, 36, 37}) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
  EXPECT_TRUE(panel.valuesMixed);
  EXPECT_FALSE(panel.colorMixed);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(ArchitectPanel::kApplyButton)));

  // Art without the effect: Apply is enabled, the items show the panel state again.
  target({plain});
  panel.updateFromSelection();
  EXPECT_TRUE(admItemSuite->IsEnabled(item(ArchitectPanel::kApplyButton)));
  EXPECT_TRUE(admItemSuite->IsKnown(item(28)));
}

TEST_F(ArchitectPanelTest, EndStyleShowsAndEnablesItsRows) {
  open();
  EXPECT_FALSE(admItemSuite->IsVisible(item(34)));
  for (int32_t id : {35, 36, 37}) EXPECT_FALSE(admItemSuite->IsEnabled(item(id)));
  setCheck(item(39), true);
  choose(item(32), 2);  // Dashed
  EXPECT_EQ(gState.panel.terminusType, 2);
  EXPECT_TRUE(admItemSuite->IsVisible(item(33)));
  EXPECT_TRUE(admItemSuite->IsVisible(item(34)));
  for (int32_t id : {35, 36, 37, 43, 44}) EXPECT_TRUE(admItemSuite->IsEnabled(item(id))) << id;
  choose(item(24), 0);  // Use Original: neither colour nor weight
  for (int32_t id : {25, 26, 27, 28}) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
}

TEST_F(ArchitectPanelTest, EveryEnablingRuleInBothWays) {
  open();
  struct Case {
    const char* what;
    void (*set)(ArchitectParams&);
    std::vector<int32_t> on, off;  // items enabled, items disabled
  };
  const Case cases[] = {
      {"nothing extends",
       [](ArchitectParams& p) { p.extendCurved = p.extendStraight = 0; },
       {},
       {5, 6, 7, 8, 9, 10, 11}},
      {"curved only, both conditions",
       [](ArchitectParams& p) {
         p.extendCurved = 1, p.extendStraight = 0, p.extendOnlyIf = p.extendOnlyIfLength = 1;
       },
       {5, 6, 7, 8, 9, 10, 11},
       {}},
      {"straight only, no condition",
       [](ArchitectParams& p) {
         p.extendCurved = 0, p.extendStraight = 1, p.extendOnlyIf = p.extendOnlyIfLength = 0;
       },
       {5, 10},
       {6, 7, 8, 9, 11}},
      {"stroke: original", [](ArchitectParams& p) { p.strokeOp = 0; }, {}, {25, 26, 27, 28}},
      {"stroke: colour", [](ArchitectParams& p) { p.strokeOp = 1; }, {25, 26}, {27, 28}},
      {"stroke: weight", [](ArchitectParams& p) { p.strokeOp = 2; }, {27, 28}, {25, 26}},
      {"stroke: both", [](ArchitectParams& p) { p.strokeOp = 3; }, {25, 26, 27, 28}, {}},
      {"normal end, no randomizing",
       [](ArchitectParams& p) { p.terminusType = 0, p.randomize = 0; },
       {},
       {35, 36, 37, 40, 41, 42, 43, 44, 45, 46}},
      {"tapered end, randomizing",
       [](ArchitectParams& p) { p.terminusType = 1, p.randomize = 1; },
       {35, 36, 37, 40, 41, 42, 45, 46},
       {43, 44}},
      {"dashed end, randomizing",
       [](ArchitectParams& p) { p.terminusType = 2, p.randomize = 1; },
       {35, 36, 37, 40, 41, 42, 43, 44, 45, 46},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(gState.panel);
    panel.showPanelState();
    for (int32_t id : c.on) EXPECT_TRUE(admItemSuite->IsEnabled(item(id))) << id;
    for (int32_t id : c.off) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
    const bool dashed = gState.panel.terminusType == 2;
    for (int32_t id : {33, 34}) EXPECT_EQ(admItemSuite->IsVisible(item(id)), dashed) << id;
  }

  // Targets that disagree about "Only if Angle is" (whichever of them is read first): the
  // item is blank and counts as off for every item that depends on it, "Include 180-Degree
  // Differences" too.
  for (bool firstOn : {true, false}) {
    SCOPED_TRACE(firstOn);
    HostArtHandle a = newLine(50), b = newLine(100);
    carry(a, {{{"extendCurved", true}, {"extendOnlyIf", firstOn}}});
    carry(b, {{{"extendCurved", true}, {"extendOnlyIf", !firstOn}}});
    target({a, b});
    panel.updateFromSelection();
    EXPECT_FALSE(known(5));
    EXPECT_TRUE(admItemSuite->IsEnabled(item(5)));
    for (int32_t id : {6, 7, 8, 9}) EXPECT_FALSE(admItemSuite->IsEnabled(item(id))) << id;
  }
}

TEST_F(ArchitectPanelTest, ChooserAndEditMessagePickTheInstance) {
  open();
  HostArtHandle a = newLine(50), one = newLine(100);
  carry(a, {{{"strokeWeight", 1.0}}, {{"strokeWeight", 2.0}}, {{"strokeWeight", 3.0}}});
  carry(one, {{{"strokeWeight", 9.0}}});
  target({a});
  panel.updateFromSelection();
  ADMListRef list = admItemSuite->GetList(item(ArchitectPanel::kChooser));
  ASSERT_EQ(admListSuite->NumberOfEntries(list), 3);
  for (int32_t i = 0; i < 3; ++i) {
    char t[32] = {};
    admEntrySuite->GetText(admListSuite->IndexEntry(list, i), t, sizeof t);
    EXPECT_EQ(std::string(t), "Copy " + std::to_string(i + 1));
  }
  choose(item(ArchitectPanel::kChooser), 2);
  EXPECT_EQ(gState.instanceIndex, 2);
  EXPECT_EQ(admItemSuite->GetRealValue(item(28)), 3);

  // The host's edit of the second instance: the panel state holds its values.
  gState.panel = panel.readInstances(a, 1).at(0);
  panel.showForEdit(false);
  EXPECT_EQ(gState.instanceIndex, 1);
  EXPECT_EQ(admItemSuite->GetRealValue(item(28)), 2);

  target({one});
  panel.updateFromSelection();
  EXPECT_EQ(gState.instanceIndex, 0);
  EXPECT_FALSE(admItemSuite->IsVisible(item(ArchitectPanel::kChooser)));
}

TEST_F(ArchitectPanelTest, SeedButtonGivesEachTargetItsOwnSeed) {
  open();
  HostArtHandle art[] = {newLine(50), newLine(100), newLine(150)};
  for (HostArtHandle a : art) carry(a, {{{"seed", int32_t{7}}}});
  target({art[0], art[1], art[2]});
  panel.updateFromSelection();
  int32_t next = 100;
  panel.nextSeed = [&next] { return next++; };
  admItemSuite->SendNotify(item(ArchitectPanel::kSeedButton), "ADM User Changed Notifier");
  auto seeds = [&] {
    std::vector<int32_t> out;
    for (HostArtHandle a : art) out.push_back(std::get<int32_t>(*value(a, 0, "seed")));
    return out;
  };
  const std::vector<int32_t> given = seeds();
  EXPECT_EQ(std::set<int32_t>(given.begin(), given.end()), (std::set<int32_t>{100, 101, 102}));
  EXPECT_EQ(gState.panel.seed, 7);  // the panel's seed stays

  // Alt: the dialog's items as its layout makes them; the user types and presses OK.
  std::string typed;
  answerSeedDialog(typed, initArchitectSeedDialog);
  qxwinSetKeyState(VK_MENU, TRUE);
  // The seeds differ now: an empty field writes nothing.
  panel.updateFromSelection();
  ASSERT_TRUE(panel.seedMixed);
  admItemSuite->SendNotify(item(ArchitectPanel::kSeedButton), "ADM User Changed Notifier");
  EXPECT_EQ(seeds(), given);
  typed = "4711";
  admItemSuite->SendNotify(item(ArchitectPanel::kSeedButton), "ADM User Changed Notifier");
  for (HostArtHandle a : art) EXPECT_EQ(std::get<int32_t>(*value(a, 0, "seed")), 4711);
}

TEST_F(ArchitectPanelTest, LengthsFollowTheDocumentScaleAndTheMode) {
  open(10);
  HostArtHandle a = newLine(50);
  carry(a, {{{"lengthAbsVal", 72.0}}});
  target({a});
  panel.updateFromSelection();
  EXPECT_EQ(admItemSuite->GetRealValue(item(22)), 720);
  type(item(22), 360);
  EXPECT_EQ(real(a, 0, "lengthAbsVal"), 36);
  EXPECT_EQ(gState.panel.lengthAbsVal, 36);

  // Relative: a percent field, the digits kept until the next loading.
  const std::string shown = text(item(22));
  choose(item(21), 1);
  EXPECT_EQ(std::get<int32_t>(*value(a, 0, "length")), 1);
  EXPECT_EQ(admItemSuite->GetUnits(item(22)), qxshared::panelitems::kUnitPercent);
  EXPECT_FLOAT_EQ(admItemSuite->GetMinFloatValue(item(22)), 0.0999f);
  EXPECT_FLOAT_EQ(admItemSuite->GetMaxFloatValue(item(22)), 10000.0f);
  EXPECT_EQ(admItemSuite->GetRealValue(item(22)), 360);
}

// A document scale change with nothing targeted reaches the panel through the shell's
// rescale hook: the four absolute lengths keep their size on the page, the relative values
// and angles stay as they were.
EffectHooks* gInstalled = nullptr;
PanelId gArchitectRow = kNoEntry;

TEST_F(ArchitectPanelTest, RescaleHookKeepsTheAbsoluteLengthsOnThePage) {
  OwnedPartContext part;
  installPlannedPanels(part.context);
  installArchitectEffect(part.context);
  installArchitectPanel(part.context);
  gInstalled = &part.hooks;
  for (size_t i = 0; i < part.hooks.panels.size(); ++i)
    if (std::string(part.hooks.panels[i].names.name) == "QX Architect")
      gArchitectRow = static_cast<PanelId>(i);
  ASSERT_NE(gArchitectRow, kNoEntry);
  EffectPanelHooks& h = part.hooks.panel(gArchitectRow);
  ASSERT_TRUE(h.rescaleLengths);

  ArchitectParams& state = architectEffectState()->panel;
  state.extendOnlyIfLengthVal = 10;
  state.lengthAbsVal = 72;
  state.strokeWeight = 2;
  state.terminusLengthAbsVal = 36;
  state.extendOnlyIfAngle = 45;
  state.lengthRelVal = 0.5;
  state.terminusLengthRelVal = 0.25;
  part.state.documentScale = 1;
  ADMDialogRef d = admDialogSuite->Create(
      plugin, "QX Architect", 16019, 3,
      [](ADMDialogRef dialog) { return gInstalled->panel(gArchitectRow).build(dialog); }, 0, 0);
  ASSERT_NE(d, nullptr);
  ArchitectPanel& shown = *architectPanel();
  EXPECT_EQ(admItemSuite->GetRealValue(shown.item(ArchitectPanel::kLengthField)), 72);

  // The shell stores the new scale, then hands the hook the ratio of new to old.
  part.state.documentScale = 4;
  h.rescaleLengths(4, 4);
  EXPECT_EQ(state.extendOnlyIfLengthVal, 10.0 / 4);
  EXPECT_EQ(state.lengthAbsVal, 72.0 / 4);
  EXPECT_EQ(state.strokeWeight, 2.0 / 4);
  EXPECT_EQ(state.terminusLengthAbsVal, 36.0 / 4);
  EXPECT_EQ(state.extendOnlyIfAngle, 45);
  EXPECT_EQ(state.lengthRelVal, 0.5);
  EXPECT_EQ(state.terminusLengthRelVal, 0.25);
  EXPECT_EQ(admItemSuite->GetRealValue(shown.item(ArchitectPanel::kLengthField)), 72);
  EXPECT_EQ(admItemSuite->GetRealValue(shown.item(ArchitectPanel::kStyledEndField)), 36);

  for (auto& stop : part.hooks.stopping) stop();
  admDialogSuite->Destroy(d);
  gInstalled = nullptr;
}

TEST_F(ArchitectPanelTest, SwatchResetAndPickedColourGoToTheTargets) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100);
  carry(a, {{}});
  carry(b, {{}});
  target({a, b});
  panel.updateFromSelection();
  bool asked = false;
  panel.pickColor = [&asked](HostColor& c) {
    asked = true;
    c.kind = colorkind::kThree;
    c.c.three = {1, 0, 0};
    return true;
  };
  panel.pickStrokeColor(false);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(has(a, 0, "strokeColor"));
  EXPECT_TRUE(has(b, 0, "strokeColor"));
  const pluginbase::ParamColor picked = gState.panel.strokeColor;
  // A cancelled picker changes nothing.
  panel.pickColor = [](HostColor&) { return false; };
  panel.pickStrokeColor(false);
  EXPECT_FALSE(colorsDiffer(gState.panel.strokeColor, picked));
  // Alt: black of the document's model, written into the targets.
  expectAltPicksDocumentBlack([&] { panel.pickStrokeColor(true); }, gState.panel.strokeColor,
                              [&] { return panel.readInstances(a, 0).at(0).strokeColor; });
}

TEST_F(ArchitectPanelTest, ShiftApplyDetachesBesideTheArtAndSelects) {
  open();
  struct Case {
    int32_t positioning;
    bool alt, above;
  };
  for (const Case c : {Case{0, false, true}, Case{2, false, false}, Case{2, true, false}}) {
    SCOPED_TRACE(c.positioning * 10 + c.alt);
    HostArtHandle square = newSquare();
    gState.panel.positioning = c.positioning;
    target({square});
    host.setCallLogging(true);  // the document's syncs counted
    const auto synced = [&] {
      return std::count_if(host.log().begin(), host.log().end(), [](const std::string& line) {
        return line.find("SyncDocument -> 0") != std::string::npos;
      });
    };
    const auto syncsBefore = synced();
    panel.apply(true, c.alt);
    // With Alt the document is brought up to date before the source art is selected.
    EXPECT_EQ(synced(), syncsBefore + (c.alt ? 1 : 0));
    EXPECT_EQ(instanceCount(square), 0u);
    const std::vector<HostArtHandle> lines = pathsBeside(square, c.above);
    EXPECT_EQ(lines.size(), 8u);  // two 72 pt extensions from each corner
    EXPECT_TRUE(pathsBeside(square, !c.above).empty());
    for (HostArtHandle line : lines) {
      EXPECT_FALSE(sAIArt->HasNote(line));
      EXPECT_EQ(selected(line), !c.alt);
    }
    EXPECT_EQ(selected(square), c.alt);
    for (HostArtHandle line : lines) sAIArt->DisposeArt(line);
    sAIArt->DisposeArt(square);
  }
}

TEST_F(ArchitectPanelTest, ApplyAppendsAnInstanceToEveryTarget) {
  open();
  HostArtHandle a = newLine(50), b = newLine(100);
  carry(b, {{}});
  target({a});
  panel.updateFromSelection();
  ASSERT_TRUE(admItemSuite->IsEnabled(item(ArchitectPanel::kApplyButton)));
  target({a, b});
  panel.apply(false, false);
  EXPECT_EQ(instanceCount(a), 1u);
  EXPECT_EQ(instanceCount(b), 2u);
  EXPECT_FALSE(admItemSuite->IsEnabled(item(ArchitectPanel::kApplyButton)));
}

TEST_F(ArchitectPanelTest, DetachAllAndRemoveAllTakeEveryInstance) {
  open();
  // The first instance says where all the extensions go: above.
  HostArtHandle square = newSquare();
  carry(square, {{{"positioning", int32_t{0}}}, {{"positioning", int32_t{2}}}});
  selectOnly(square);
  panel.menuChosen(0);
  EXPECT_EQ(instanceCount(square), 0u);
  EXPECT_GE(pathsBeside(square, true).size(), 8u);
  EXPECT_TRUE(pathsBeside(square, false).empty());

  HostArtHandle three = newLine(300);
  carry(three, {{}, {}, {}});
  selectOnly(three);
  panel.menuChosen(1);
  EXPECT_EQ(instanceCount(three), 0u);
  EXPECT_TRUE(admItemSuite->IsEnabled(item(ArchitectPanel::kApplyButton)));
}

TEST_F(ArchitectPanelTest, NamedSettingsSaveLoadAndDefaults) {
  open();
  panel.settingsFolder.saveDialog = [](std::vector<SettingsFileEntry>&, const char16_t*,
                                       char16_t* confirmed) {
    std::u16string name = u"Long lines";
    std::copy(name.begin(), name.end(), confirmed);
    confirmed[name.size()] = 0;
    return 1;
  };
  gState.panel.lengthAbsVal = 90;
  panel.menuChosen(3);
  ASSERT_EQ(panel.settingsList.size(), 1u);
  const auto file = appData / "Brivel Graphics" / "Vestora" / "QXArchitectSettings" / "Long lines";
  ASSERT_TRUE(std::filesystem::exists(file));

  // Loading writes the whole panel state into the selected art's chosen instance.
  HostArtHandle a = newLine(50);
  carry(a, {{{"lengthAbsVal", 10.0}}});
  selectOnly(a);
  gState.panel.lengthAbsVal = 5;
  panel.menuChosen(ArchitectPanel::kFirstSettingsEntry);
  EXPECT_EQ(gState.panel.lengthAbsVal, 90);
  EXPECT_EQ(real(a, 0, "lengthAbsVal"), 90);
  EXPECT_EQ(admItemSuite->GetRealValue(item(22)), 90);

  // The defaults: the panel's reset, written into the selected art.
  panel.menuChosen(6);
  EXPECT_EQ(gState.panel.lengthRelVal, 0.25);
  EXPECT_EQ(real(a, 0, "lengthAbsVal"), 72);
  EXPECT_EQ(real(a, 0, "lengthRelVal"), 0.25);
}

}  // namespace
}  // namespace vestora
