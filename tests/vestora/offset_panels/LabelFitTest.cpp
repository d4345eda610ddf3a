// The effect panels' labels show whole at UI scales 100 and 150: each one-line label is as
// wide as its text in the dialog font.
#include <gtest/gtest.h>

#include "LabelFit.h"
#include "OffsetPanelFixture.h"
#include "vestora/offset/panels/BlockShadowPanel.h"
#include "vestora/offset/panels/OffsetPanel.h"

namespace vestora {
namespace {

class LabelFitTest : public PanelTest {
 protected:
  void TearDown() override {
    PanelTest::TearDown();
    qxwinSetScreenDpi(96);
  }
  // Shows the panel and checks its labels.
  void expectWhole(const char* name, ADMDialogRef dialog) {
    ASSERT_NE(dialog, nullptr) << name;
    admDialogSuite->Show(dialog, true);
    pump();
    const auto cut = qxtest::cutLabels(admDialogSuite->GetWindowRef(dialog));
    EXPECT_TRUE(cut.empty()) << name << ": " << qxtest::describe(cut);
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
      expectWhole("Offset panel", offset.create(plugin));
      offset.close();

      BlockShadowPanel shadow;
      shadow.banners = rows;
      shadow.advanced = rows;
      shadow.instances = shadows.access();
      expectWhole("Block Shadow panel", shadow.create(plugin));
      shadow.close();
    }
  }
}

}  // namespace
}  // namespace vestora
