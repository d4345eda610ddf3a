// The Block Shadow panel: layout with the banner and advanced rows, mixed values of the
// selection, editing into the targets, type conversions with their messages, reset, and
// its picture.
#include <gtest/gtest.h>

#include "OffsetPanelFixture.h"
#include "qxhost/UI.h"
#include "vestora/offset/panels/BlockShadowPanel.h"

namespace vestora {
namespace {

using Store = InstanceStore<BlockShadowParams>;

// Each test fills the in-memory store or the panel's parameters, has the panel built over them,
// and then drives it by item notifications or direct calls. Results are read back from item
// rectangles and states, from the panel's own record, from the store's log of writes and from the
// host's alerts. Building the panel replaces its whole instance access, so callbacks into the
// instances are set after that step. The tests address items by number, for example 11 for the
// length and 26 for the lowest item whose position is checked.
class BlockShadowPanelTest : public EffectPanelTest<BlockShadowPanel, BlockShadowParams> {
 protected:
  // The advanced switch has to be set before show(), which creates the dialog and so fixes the
  // rows it is laid out with.
  void make(bool banners = false, bool advanced = false) {
    panel.advanced = advanced;
    show(banners);
  }
  int32_t height() {
    ADMRect r;
    admDialogSuite->GetLocalRect(panel.dialog, &r);
    return r.bottom - r.top;
  }
};

// The expected numbers follow from two row heights. The advanced rows add 51 to the height (186 to
// 237): item 10 moves down by 24 and item 26 by the full 51, so 27 of it lies between them. The
// banner adds 16 at the top, which moves everything below it alike (42 to 58, 206 to 222, 237 to
// 253). The space from the top of item 26 to the bottom edge stays 31.
TEST_F(BlockShadowPanelTest, LayoutRows) {
  make();
  EXPECT_EQ(height(), 186);
  EXPECT_EQ(rectOf(item(10)).top, 18);
  EXPECT_EQ(rectOf(item(26)).top, 155);
  EXPECT_FALSE(admItemSuite->IsVisible(item(1)));
  EXPECT_FALSE(admItemSuite->IsVisible(item(25)));
  EXPECT_FALSE(admItemSuite->IsEnabled(item(26)));
  EXPECT_FALSE(admItemSuite->IsVisible(item(27)));
  picture(panel.dialog, "block_shadow_panel");

  // Showing the advanced rows re-lays the panel as if it had been built with them.
  panel.setBlockShadowAdvancedVisible(true);
  EXPECT_EQ(height(), 237);
  EXPECT_EQ(rectOf(item(10)).top, 42);
  EXPECT_EQ(rectOf(item(26)).top, 206);
  EXPECT_TRUE(admItemSuite->IsVisible(item(25)));
  panel.close();

  // The banner switch is set by show() ahead of creation, so this layout needs a new dialog, and
  // the old one is closed first.
  make(true, true);
  EXPECT_EQ(height(), 253);
  EXPECT_EQ(rectOf(item(10)).top, 58);
  EXPECT_EQ(rectOf(item(26)).top, 222);
  // Setting the field directly tells the items nothing; loading them is what swaps the length item
  // for item 7.
  panel.params.fixedVP = 1;
  panel.loadBlockShadowPanelItems();
  EXPECT_TRUE(admItemSuite->IsVisible(item(7)));
  EXPECT_FALSE(admItemSuite->IsVisible(item(11)));
  picture(panel.dialog, "block_shadow_panel_advanced");
}

TEST_F(BlockShadowPanelTest, MixedValuesAndEditing) {
  BlockShadowParams a, b;
  // The angle is the one field in which the two records differ, so item 13 loses its known value
  // while the other items checked keep theirs.
  b.angle = 30;
  store.art[Store::handle(1)] = {a};
  store.art[Store::handle(2)] = {b};
  store.targeted = {Store::handle(1), Store::handle(2)};
  make();
  panel.updateBlockShadowPanelFromSelection();
  EXPECT_FALSE(known(13));
  for (int32_t id : {11, 15, 23}) EXPECT_TRUE(known(id)) << id;
  EXPECT_TRUE(panel.mixed[kShadowShowsMixed]);

  // The item shows percent and the record holds a fraction, so 40 is written as 0.4. One write per
  // target is expected, in target order. The store's write callback only logs, so the log is what
  // is checked, not the art's records.
  type(item(23), 40);
  EXPECT_EQ(store.writtenArt("opacity"), store.targeted);
  EXPECT_EQ(std::get<double>(store.writes.back().value), 0.4);
  EXPECT_EQ(panel.editedArt, store.targeted);

  // Lengths: shown up to 16000, stored divided by the document's scale.
  panel.documentScale = 10;
  // 50000 is first limited to 16000 and then divided by the scale of 10, which gives 1600.
  type(item(11), 50000);
  EXPECT_DOUBLE_EQ(panel.params.length, 1600);

  // Vanishing points differing by less than the tolerance are one point.
  struct Case {
    double dx;
    bool mixed;
  };
  for (const Case& c : {Case{0.005, false}, Case{0.01, true}}) {
    // Both records start equal in each round, so the horizontal distance is the only difference. A
    // gap of 0.005 is ignored and one of 0.01 is reported.
    a = b = BlockShadowParams();
    a.fixedVP = b.fixedVP = 1;
    b.vpX += c.dx;
    EXPECT_EQ(compareBlockShadowRecords({a, b}).flags[kVanishingXMixed], c.mixed) << c.dx;
  }
}

TEST_F(BlockShadowPanelTest, TypeConversionMessages) {
  store.art[Store::handle(1)] = {BlockShadowParams()};
  store.art[Store::handle(2)] = {BlockShadowParams()};
  store.art[Store::handle(3)] = {BlockShadowParams()};
  make(false, true);
  std::map<HostArtHandle, ShadowConversion> answer;
  // The callback reads the map by reference, so each case changes the answers without replacing
  // the callback. The map has to outlive the calls to changeShadowType.
  panel.toVanishingPoint = [&](HostArtHandle art, int32_t) { return answer[art]; };
  struct Case {
    int targets;
    int failures;
    const char* start;  // of the message; null: none
  };
  // The wording depends on both numbers: a single target that fails is "The shadow", one failure
  // among several is "One shadow", more are "Some shadows", and no failure gives no alert.
  for (const Case& c : {Case{1, 1, "The shadow could not"}, Case{3, 1, "One shadow could not"},
                        Case{3, 2, "Some shadows could not"}, Case{3, 0, nullptr}}) {
    store.targeted.clear();
    for (int i = 1; i <= c.targets; ++i) {
      store.targeted.push_back(Store::handle(i));
      // The first handles fail and the rest convert: with 3 targets and 2 failures, handles 1 and
      // 2 fail and 3 succeeds.
      answer[Store::handle(i)] =
          i <= c.failures ? ShadowConversion::kNotPossible : ShadowConversion::kConverted;
    }
    // Alerts pile up over the cases, so without this the count of one would fail from the second
    // case on.
    qxhost::ui::clearAlerts();
    // The previous case may have left the type changed; every case has to start from the other
    // type.
    panel.params.fixedVP = 0;
    panel.changeShadowType(true);
    const auto& alerts = qxhost::ui::alerts();
    if (!c.start) {
      EXPECT_TRUE(alerts.empty());
      continue;
    }
    ASSERT_EQ(alerts.size(), 1u) << c.start;
    // A search limited to position 0 makes this a prefix test, so the rest of the message is left
    // open.
    EXPECT_EQ(alerts[0].text.rfind(c.start, 0), 0u) << alerts[0].text;
  }
}

// Apply warns about Nibwave strokes first: Abort applies nothing, Proceed applies to every
// target. The flyout resets the warnings the effect and the tool read, and opens the tool's
// preferences.
TEST_F(BlockShadowPanelTest, ApplyWarnsAboutNibwaveAndTheFlyoutResetsWarnings) {
  const HostArtHandle plain = Store::handle(1), nibwave = Store::handle(2);
  store.targeted = {plain, nibwave};
  make();
  // The answers are used up from the front, one per warning: 2 is Abort, 1 is Proceed. Another
  // apply that warns needs another answer here.
  std::vector<int32_t> answers = {2, 1};
  std::vector<std::string> shown;
  std::vector<HostArtHandle> added;
  panel.holdsNibwave = [&](HostArtHandle a) { return a == nibwave; };
  panel.runModal = [&](const char* name, int32_t layout, ADMDialogInitProc) {
    shown.push_back(name);
    EXPECT_EQ(layout, 16025);
    const int32_t answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  // This has to follow make(), which assigns a new access object and would drop the callback.
  panel.instances.add = [&](HostArtHandle a, const BlockShadowParams&, bool above) {
    EXPECT_FALSE(above);
    added.push_back(a);
    return true;
  };
  EXPECT_FALSE(panel.applyBlockShadow(false, false));
  // Even the art without a Nibwave stroke got nothing, so the question comes before the first
  // instance is added.
  EXPECT_TRUE(added.empty());
  EXPECT_TRUE(panel.applyBlockShadow(false, false));
  EXPECT_EQ(added, store.targeted);
  EXPECT_EQ(shown, (std::vector<std::string>{"LLSNibwaveWarning", "LLSNibwaveWarning"}));

  // Both flags start opposite to their reset state, and they have opposite senses: one turns a
  // warning on, the other turns one off.
  bool effectWarns = false, toolPatternOff = true;
  panel.showTimeWarning.link(&effectWarns);
  panel.patternWarningDisabled.link(&toolPatternOff);
  panel.blockShadowMenuChosen(5);
  EXPECT_TRUE(effectWarns);
  EXPECT_FALSE(toolPatternOff);
  int preferences = 0;
  panel.showToolPreferences = [&] { ++preferences; };
  panel.blockShadowMenuChosen(8);
  EXPECT_EQ(preferences, 1);
  // The linked flags are locals while the panel belongs to the fixture and lives longer, so the
  // links are cut before the flags go.
  panel.showTimeWarning.link(nullptr);
  panel.patternWarningDisabled.link(nullptr);
}

// At scale 10 the default length of 72 is stored as 7.2 and shown as 72 again, while the vanishing
// point gets its defaults undivided.
TEST_F(BlockShadowPanelTest, ResetDividesOnlyTheLength) {
  make();
  panel.documentScale = 10;
  panel.params.vpX = 5;
  panel.resetBlockShadowPanelToDefaults();
  EXPECT_DOUBLE_EQ(panel.params.length, 7.2);
  EXPECT_EQ(panel.params.vpX, 8192);
  EXPECT_EQ(panel.params.vpY, -8192);
  EXPECT_DOUBLE_EQ(admItemSuite->GetRealValue(item(11)), 72);
}

}  // namespace
}  // namespace vestora
