// TintwellNeo's preferences against the headless host's store: the defaults from an empty
// store, values read from their sections, and the keys written back in their order, the
// read-only ones left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "host/HostUISuites.h"
#include "tintwell/shell/TintwellPreferences.h"

namespace {

using tintwell::TintwellPreferences;

class PreferencesTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    ASSERT_NE(sAIPreference, nullptr);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() {
    return {{kHostPreferenceSuite, kHostPreferenceSuiteVersion, hostSuiteSlot(&sAIPreference)}};
  }
  static int32_t stored(const char* section, const char* key, HostBool missing = 7) {
    HostBool v = missing;
    sAIPreference->GetBooleanPreference(section, key, &v);
    return v;
  }
};

// The product's switches, in the order they are written, with their defaults.
struct Written {
  const char* key;
  int32_t defaultValue;
};
constexpr Written kWritten[] = {
    {"HalftoneShowCWarning", 1},
    {"ShowMEPWarning", 1},
    {"ShowPCRGBWarning", 1},
    {"ShowARNWarning", 1},
    {"EnableARWhenWarningSuppressed", 0},
    {"ShowTipBubble", 1},
    {"TNPanelShowFST", 1},
    {"TNPanelShowBC", 1},
    {"TNPanelShowHLS", 1},
    {"TNPanelShowE", 1},
    {"TNPanelShowTT", 1},
    {"TNPanelShowSTC", 1},
    {"TNPanelShowI", 1},
    {"TNPanelShowD", 1},
    {"TNPanelShowPC", 1},
    {"TNPanelShiftUnifies", 1},
    {"TNPanelSliderLive", 1},
    {"ShowMoreOptions", 0},
    {"Preview", 1},
    {"FineGrid", 0},
};

std::vector<std::string> gPuts;
HostErr recordPut(const char* section, const char* key, HostBool) {
  gPuts.push_back(std::string(section ? section : "-") + "/" + key);
  return 0;
}

TEST_F(PreferencesTest, EmptyStoreKeepsTheDefaultsAndWritesThemInOrder) {
  TintwellPreferences prefs;
  prefs.read(*sAIPreference);
  EXPECT_EQ(prefs.panelBanners, 1);
  EXPECT_EQ(prefs.helpButtons, 1);
  EXPECT_EQ(prefs.autoshowPanels, 1);
  EXPECT_EQ(prefs.stickyAutoRasterize, 0);
  ASSERT_EQ(prefs.write(*sAIPreference), 0);
  for (const Written& w : kWritten) EXPECT_EQ(stored("Tintwell", w.key), w.defaultValue) << w.key;
  // Only read: the shared keys and the sticky switch stay out of the store.
  EXPECT_EQ(stored(nullptr, "BrivelPanelBanners"), 7);
  EXPECT_EQ(stored("Tintwell", "StickyAutoRasterize"), 7);

  HostPreferenceSuite recording = *sAIPreference;
  recording.PutBooleanPreference = recordPut;
  gPuts.clear();
  ASSERT_EQ(prefs.write(recording), 0);
  std::vector<std::string> expected;
  for (const Written& w : kWritten) expected.push_back(std::string("Tintwell/") + w.key);
  EXPECT_EQ(gPuts, expected);
}

TEST_F(PreferencesTest, StoredValuesAreReadFromTheirSections) {
  ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "BrivelPanelBanners", 0), 0);
  ASSERT_EQ(sAIPreference->PutBooleanPreference("Tintwell", "StickyAutoRasterize", 1), 0);
  ASSERT_EQ(sAIPreference->PutBooleanPreference("Tintwell", "Preview", 0), 0);
  ASSERT_EQ(sAIPreference->PutBooleanPreference("Tintwell", "FineGrid", 1), 0);
  // The product's key in the shared section is not the product's.
  ASSERT_EQ(sAIPreference->PutBooleanPreference(nullptr, "ShowTipBubble", 0), 0);
  // Another type under a key leaves the default.
  ASSERT_EQ(sAIPreference->PutIntegerPreference("Tintwell", "ShowMoreOptions", 5), 0);
  TintwellPreferences prefs;
  prefs.read(*sAIPreference);
  EXPECT_EQ(prefs.panelBanners, 0);
  EXPECT_EQ(prefs.stickyAutoRasterize, 1);
  EXPECT_EQ(prefs.preview, 0);
  EXPECT_EQ(prefs.fineGrid, 1);
  EXPECT_EQ(prefs.showTipBubble, 1);
  EXPECT_EQ(prefs.showMoreOptions, 0);
}

}  // namespace
