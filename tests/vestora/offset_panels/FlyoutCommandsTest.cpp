// The flyout commands every effect panel has, found by the text of their entries in each
// panel's flyout (not by their positions): each reaches what it names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "OffsetPanelFixture.h"
#include "vestora/offset/panels/BlockShadowPanel.h"
#include "vestora/offset/panels/OffsetPanel.h"

namespace vestora {
namespace {

// One typed test runs the same commands against both effect panels. A small struct per panel
// supplies what differs: the panel and record types, the words in its menu entries, its Apply
// button and its menu handler. The fixture replaces the panel's outgoing calls with counters and
// lists, then picks an entry by its text and passes its index to the handler. What was counted or
// changed in the store shows where the command went.
struct OffsetKind {
  using Panel = OffsetPanel;
  using Params = OffsetParams;
  static constexpr const char* kEffects = "QX Offsets";
  static constexpr int32_t kApplyButton = 43;
  static void choose(Panel& p, int32_t index) { p.offsetMenuChosen(index); }
  // The value has to differ from the default distance, or a reset would leave no trace.
  static void changeRecord(Params& p) { p.distance = 77; }
};
// The members carry the same names as those of the other struct, since the fixture and the test
// use them through the template parameter.
struct BlockShadowKind {
  using Panel = BlockShadowPanel;
  using Params = BlockShadowParams;
  static constexpr const char* kEffects = "QX Block Shadows";
  static constexpr int32_t kApplyButton = 26;
  static void choose(Panel& p, int32_t index) { p.blockShadowMenuChosen(index); }
  static void changeRecord(Params& p) { p.length = 77; }
};

// The record's defaults (at document scale 1).
template <class Params>
bool isDefault(const Params& p) {
  // The expected record comes from reset(), the record's own definition of its defaults, so no
  // values are repeated here.
  Params defaults;
  defaults.reset();
  return p == defaults;
}

template <class Kind>
class FlyoutCommands : public PanelTest {
 protected:
  using Panel = typename Kind::Panel;
  using Params = typename Kind::Params;

  void SetUp() override {
    PanelTest::SetUp();
    panel.instances = store.access();
    // The store's access leaves remove and detach empty, so they are set after the assignment
    // above, which would otherwise overwrite them.
    panel.instances.remove = [this](HostArtHandle a) { removed.push_back(a); };
    panel.instances.detach = [this](HostArtHandle a, std::vector<HostArtHandle>&) {
      detached.push_back(a);
    };
    panel.showToolPreferences = [this] { ++preferences; };
    panel.settingsFolder.saveDialog = [this](std::vector<SettingsFileEntry>&, const char16_t*,
                                             char16_t*) {
      ++saves;
      return 0;  // cancelled
    };
    panel.settingsFolder.manageDialog = [this](std::vector<SettingsFileEntry>&) {
      ++manages;
      return 0;
    };
    ASSERT_NE(panel.create(plugin), nullptr);
    art = Store::handle(1);
    // One instance on one art is enough, as the store reports the same list as targeted and as
    // selected art.
    store.art[art] = {Params{}};
    store.targeted = {art};
  }
  void TearDown() override {
    // The panel is closed before the base class takes down what it runs on.
    panel.close();
    PanelTest::TearDown();
  }
  // Chooses the flyout entry whose text is `text`.
  void choose(const std::string& text) {
    ADMListRef list = admItemSuite->GetList(panel.item(-5));
    ASSERT_NE(list, nullptr);
    for (int32_t i = 0; i < admListSuite->NumberOfEntries(list); ++i) {
      char buffer[128] = {};
      admEntrySuite->GetText(admListSuite->IndexEntry(list, i), buffer, sizeof buffer);
      // The whole text has to match, so an entry that merely begins alike is not chosen.
      if (text == buffer) {
        Kind::choose(panel, i);
        return;
      }
    }
    // A renamed or missing entry fails the test here instead of passing as a command that did
    // nothing. It leaves only this method; the test goes on with its next line.
    FAIL() << "no flyout entry " << text;
  }

  using Store = InstanceStore<Params>;
  Store store;
  Panel panel;
  HostArtHandle art = nullptr;
  std::vector<HostArtHandle> removed, detached;
  int preferences = 0, saves = 0, manages = 0;
};

using Kinds = ::testing::Types<OffsetKind, BlockShadowKind>;
TYPED_TEST_SUITE(FlyoutCommands, Kinds);

TYPED_TEST(FlyoutCommands, EachCommonEntryReachesWhatItNames) {
  const std::string effects = TypeParam::kEffects;
  this->choose("Detach All Selected " + effects);
  EXPECT_EQ(this->detached, std::vector<HostArtHandle>{this->art});

  // Apply is disabled by hand first, so that finding it enabled afterwards can be credited to the
  // removal.
  admItemSuite->Enable(this->panel.item(TypeParam::kApplyButton), false);
  this->choose("Remove All Selected " + effects);
  EXPECT_EQ(this->removed, std::vector<HostArtHandle>{this->art});
  EXPECT_TRUE(admItemSuite->IsEnabled(this->panel.item(TypeParam::kApplyButton)))
      << "Apply works again on the art without instances";

  this->choose(std::string(this->panel.kTraits.name) + " Preferences...");
  EXPECT_EQ(this->preferences, 1);
  this->choose("Save Settings...");
  EXPECT_EQ(this->saves, 1);
  this->choose("Manage Settings...");
  EXPECT_EQ(this->manages, 1);

  // [Default Settings]: the panel's record back to the defaults, written into the
  // selected art's instance.
  TypeParam::changeRecord(this->panel.params);
  // The stored record is changed as well. The store's single-key write only logs, so this record
  // can return to its defaults only if the panel writes it as a whole.
  TypeParam::changeRecord(this->store.art[this->art][0]);
  this->choose("[Default Settings]");
  EXPECT_TRUE(isDefault(this->panel.params));
  EXPECT_TRUE(isDefault(this->store.art[this->art][0]));
  // Nothing else ran on the way.
  EXPECT_EQ(this->preferences, 1);
  // Saving and managing ran once each, as did detaching and removing, so both sums are 2.
  EXPECT_EQ(this->saves + this->manages, 2);
  EXPECT_EQ(this->detached.size() + this->removed.size(), 2u);
}

}  // namespace
}  // namespace vestora
