// The effect panels' labels show whole at UI scales 100 and 150: each one-line label is as
// wide as its text in the dialog font.
#include <gtest/gtest.h>

#include "LabelFit.h"
#include "OffsetPanelFixture.h"
#include "vestora/BlockShadowPanel.h"
#include "vestora/OffsetPanel.h"

namespace vestora {
namespace {

class LabelFitTest : public PanelTest {
 protected:
  void TearDown() override {
    PanelTest::TearDown();
    qxwinSetScreenDpi(96);
  }
  InstanceStore<OffsetParams> offsets;
  InstanceStore<BlockShadowParams> shadows;
};

TEST_F(LabelFitTest, EffectPanelLabelsShowWhole) {
  for (int dpi : {96, 144}) {  // UI scale 100 and 150
    SCOPED_TRACE(dpi);
    startManager(dpi);
    for (bool rows : {false, true}) {  // with and without the optional rows
      OffsetPanel offset;
      offset.banners = rows;
      offset.helpButtons = rows;
      offset.instances = offsets.access();
      ASSERT_NE(offset.createOffsetPanel(plugin), nullptr);
      admDialogSuite->Show(offset.dialog, true);
      pump();
      const auto cutOffset = qxtest::cutLabels(admDialogSuite->GetWindowRef(offset.dialog));
      EXPECT_TRUE(cutOffset.empty()) << "Offset panel: " << qxtest::describe(cutOffset);
      offset.closeOffsetPanel();

      BlockShadowPanel shadow;
      shadow.banners = rows;
      shadow.advanced = rows;
      shadow.instances = shadows.access();
      ASSERT_NE(shadow.createBlockShadowPanel(plugin), nullptr);
      admDialogSuite->Show(shadow.dialog, true);
      pump();
      const auto cutShadow = qxtest::cutLabels(admDialogSuite->GetWindowRef(shadow.dialog));
      EXPECT_TRUE(cutShadow.empty()) << "Block Shadow panel: " << qxtest::describe(cutShadow);
      shadow.closeBlockShadowPanel();
    }
  }
}

}  // namespace
}  // namespace vestora
