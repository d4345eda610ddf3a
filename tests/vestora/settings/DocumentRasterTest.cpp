// The document's raster-effects settings and the refresh of the main panel on host
// notifications.
#include <gtest/gtest.h>

#include <vector>

#include "FakeEditor.h"
#include "HostSuiteFixture.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/DocumentRaster.h"

namespace vestora {
namespace {

class DocumentRaster : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIDocument);
    acquire(sAIDocumentList);
    acquire(sAIDictionary);
    acquire(sAICountedObject);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  void TearDown() override {
    sAIDocumentList = nullptr;
    qxtest::HostSuiteTest::TearDown();
  }
};

TEST_F(DocumentRaster, ResolutionAndPaddingFollowTheDocumentAndItsScale) {
  EXPECT_EQ(getDocumentRasterResolution(1), 72);  // no document
  EXPECT_EQ(getDocumentRasterPadding(1), 36.0);
  openDocument();
  test::removeAutoRasterizeEntry();
  EXPECT_EQ(getDocumentRasterResolution(10), 720);  // no entry
  EXPECT_EQ(getDocumentRasterPadding(10), 3.6);
  setDocumentRasterResolution(300, 1);  // no entry: nothing written
  EXPECT_EQ(getDocumentRasterResolution(1), 72);

  test::addAutoRasterizeEntry();
  struct Case {
    int32_t set;
    double scale;
    int32_t stored;
  };
  for (const Case& c :
       {Case{0, 1, 1}, Case{5000, 1, 2400}, Case{30000, 10, 24000}, Case{300, 1, 300}}) {
    setDocumentRasterResolution(c.set, c.scale);
    EXPECT_EQ(getDocumentRasterResolution(c.scale), c.stored) << c.set;
  }
  setDocumentRasterPadding(-5, 1);
  EXPECT_EQ(getDocumentRasterPadding(1), 0);
  setDocumentRasterPadding(1000, 1);
  EXPECT_EQ(getDocumentRasterPadding(1), 720);
  setDocumentRasterPadding(1000, 0);  // a scale of 0 counts as 1, never a division by it
  EXPECT_EQ(getDocumentRasterPadding(1), 720);
}

TEST_F(DocumentRaster, NotificationsRefreshWhatTheirTableSays) {
  bool toolSelected = false;
  int32_t ignore = 2;
  int rebuilds = 0, states = 0, zooms = 0;
  std::vector<std::pair<int32_t, bool>> shown;
  bool freeDistort = false;
  PanelRefresh panel;
  panel.panelExists = true;
  panel.vestoraToolSelected = &toolSelected;
  panel.selectionNotificationsToIgnore = &ignore;
  panel.rebuildTargetEditors = [&] { ++rebuilds; };
  panel.updateMainPanelState = [&] { ++states; };
  panel.updateViewZoom = [&] { ++zooms; };
  panel.hasFreeDistortEditor = [&] { return freeDistort; };
  panel.showResolution = [&](int32_t r, bool on) { shown.emplace_back(r, on); };

  // Two selection changes after a chip was rendered are passed over, the third counts.
  toolSelected = true;
  for (int i = 0; i < 3; ++i)
    refreshPanelOnNotification("AI Art Selection Changed Notifier", panel);
  EXPECT_EQ(ignore, 0);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(states, 1);
  // An undo with another tool does nothing.
  toolSelected = false;
  refreshPanelOnNotification("AI Command Notifier: After Undo", panel);
  EXPECT_EQ(rebuilds, 1);
  EXPECT_EQ(states, 1);
  // The ruler origin rebuilds only for a Free Distort editor.
  refreshPanelOnNotification("AI Document Ruler Origin Changed Notifier", panel);
  EXPECT_EQ(rebuilds, 1);
  freeDistort = true;
  refreshPanelOnNotification("AI Document Ruler Origin Changed Notifier", panel);
  EXPECT_EQ(rebuilds, 2);
  // Without a document the resolution field shows 72, disabled; with one, the stored value
  // at scale 1.
  shown.clear();
  refreshPanelOnNotification("AI Document Closed Notifier", panel);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(72, false));
  openDocument();
  test::addAutoRasterizeEntry();
  setDocumentRasterResolution(1500, 10);
  panel.documentScale = 10;
  refreshPanelOnNotification("AI Layer Set Notifier", panel);
  EXPECT_EQ(shown.back(), std::make_pair(150, true));
  refreshPanelOnNotification("AI Document Opened Notifier", panel);
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(refreshPanelOnNotification("AI Layer Options Notifier", panel), 0);
}

}  // namespace
}  // namespace vestora
