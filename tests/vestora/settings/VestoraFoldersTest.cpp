// Vestora's settings kinds and the folder each is kept in.
#include <gtest/gtest.h>

#include "SettingsTestSupport.h"
#include "plugin_base/QXFile.h"
#include "vestora/settings/SettingsFolders.h"

namespace vestora {
namespace {

// Checks the mapping from a settings kind to its folder twice, as a bare name and as the full path
// the shared code resolves. The fixture's own application-data folder is the root, so no real user
// settings are touched.
class VestoraFolders : public test::SettingsTest {};

TEST_F(VestoraFolders, EachKindHasAFolderBelowTheProducts) {
  EXPECT_STREQ(settingsFolderName(settingskind::kUser), "UserSettings");
  // The bare number 7 must give the same folder as kSplatter in the table below.
  EXPECT_STREQ(settingsFolderName(7), "QXSplatterSettings");
  struct Row {
    int32_t kind;
    const char* folder;
  };
  for (const Row& r : {Row{settingskind::kUser, "UserSettings"},
                       Row{settingskind::kArchitect, "QXArchitectSettings"},
                       Row{settingskind::kBlockShadow, "QXBlockShadowSettings"},
                       Row{settingskind::kOffset, "QXOffsetSettings"},
                       Row{settingskind::kSplatter, "QXSplatterSettings"}}) {
    qxshared::OwnedFilePath folder;
    ASSERT_TRUE(qxshared::getSettingsFolder(settingsFolderOf(r.kind), folder.get())) << r.kind;
    EXPECT_EQ(hostPathToFsPath(folder.get()), appData / "Brivel Graphics" / "Vestora" / r.folder);
  }
}

}  // namespace
}  // namespace vestora
