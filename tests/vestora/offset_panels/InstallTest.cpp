// The panels' entries in the module's hooks: filled, and building the panels the shell
// creates (the shell creates each dialog and hands it to the build entry).
#include <gtest/gtest.h>

#include "OffsetPanelFixture.h"
#include "vestora/offset/panels/InstallOffsetPanels.h"

namespace vestora {
namespace {

EffectHooks* gHooks = nullptr;

class InstallPanels : public PanelTest {};

TEST_F(InstallPanels, BuildsThePanelsTheShellCreates) {
  OwnedPartContext part;
  EffectHooks& hooks = part.hooks;
  installOffsetPanels(part.context);
  gHooks = &hooks;
  // The two panels' entries, in creation order, with their rows.
  const OffsetPanelEntries& entries = offsetPanelEntries();
  ASSERT_EQ(hooks.panels.size(), 2u);
  EXPECT_EQ(entries.offset, 0);
  EXPECT_EQ(entries.blockShadow, 1);
  EXPECT_STREQ(hooks.panels[0].names.name, "QX Offset");
  EXPECT_STREQ(hooks.panels[1].names.name, "QX Block Shadow");
  for (const EffectPanelHooks* h :
       {&hooks.panel(entries.offset), &hooks.panel(entries.blockShadow)}) {
    EXPECT_TRUE(h->build && h->updateFromSelection && h->refreshValues && h->refreshUnits &&
                h->refreshColorSwatches && h->rescaleLengths && h->fillSettingsList &&
                h->collectTargets);
  }
  EXPECT_TRUE(hooks.effectSelect(kOffsetEffectName).select);
  EXPECT_TRUE(offsetPanel()->settingsFolder.saveDialog &&
              blockShadowPanel()->settingsFolder.manageDialog);
  EXPECT_TRUE(hooks.offsetGradients.refreshGradientSwatch);
  ASSERT_NE(offsetPanel(), nullptr);

  ADMDialogRef offset = admDialogSuite->Create(
      plugin, "QX Offset", 16012, 3,
      [](ADMDialogRef d) { return gHooks->panel(offsetPanelEntries().offset).build(d); }, 0, 0);
  ADMDialogRef shadow = admDialogSuite->Create(
      plugin, "QX Block Shadow", 16016, 3,
      [](ADMDialogRef d) { return gHooks->panel(offsetPanelEntries().blockShadow).build(d); }, 0,
      0);
  EXPECT_EQ(offsetPanel()->dialog, offset);
  EXPECT_EQ(blockShadowPanel()->dialog, shadow);
  EXPECT_NE(offsetPanel()->item(43), nullptr);
  EXPECT_NE(blockShadowPanel()->item(26), nullptr);

  // Shut-down: the shell destroys the dialogs; the panels forget them.
  for (auto& stop : hooks.stopping) stop();
  admDialogSuite->Destroy(offset);
  admDialogSuite->Destroy(shadow);
  EXPECT_EQ(offsetPanel(), nullptr);
  gHooks = nullptr;
}

}  // namespace
}  // namespace vestora
