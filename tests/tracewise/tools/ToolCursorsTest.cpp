// The construction tools' cursors in TracewiseNeo.aip, driven by gestures in the headless
// host: the crosshair over an editable layer, the locked cursor over a locked one, and the
// Tangent Circle's alternate-mode cursor while Alt inverts its add-points setting; each the
// module's own picture as the host found it through the module's cursor table.
#include <gtest/gtest.h>

#include <string>

#include "ToolFixture.h"
#include "qxhost/UI.h"

namespace {

struct Case {
  const char* tool;
  bool locked;
  const char* gestures;
  bool addPoints;  // the Tangent Circle's setting
  int32_t id;
  const char* picture;
};

const Case kCases[] = {
    {"Circle by Points Tool", false, "hover 100 100\n", false, 16020, "Crosshair.svg"},
    {"Circle by Points Tool", true, "hover 100 100\n", false, 16021, "LayerLocked.svg"},
    {"Circle by Points Tool", true, "press 100 100\n", false, 16021, "LayerLocked.svg"},
    {"Curvature Circle Tool", false, "hover 120 80\n", false, 16020, "Crosshair.svg"},
    {"Tangent Circle Tool", false, "hover 100 100\n", false, 16020, "Crosshair.svg"},
    {"Tangent Circle Tool", false, "hover 100 100 alt\n", false, 16031, "CrosshairAlternate.svg"},
    {"Tangent Circle Tool", false, "hover 100 100\n", true, 16031, "CrosshairAlternate.svg"},
    {"Tangent Circle Tool", false, "hover 100 100 alt\n", true, 16020, "Crosshair.svg"},
    {"Tangent Circle Tool", true, "hover 100 100 alt\n", false, 16021, "LayerLocked.svg"},
    // A release shows the plain crosshair whatever the add-points mode.
    {"Tangent Circle Tool", false, "hover 100 100\npress 100 100\nrelease 100 100\n", true, 16020,
     "Crosshair.svg"},
};

class ToolCursors : public qxtest::TracewiseToolTest, public ::testing::WithParamInterface<Case> {
 protected:
  void lockLayer(bool locked) {
    const auto* layers = acquire<HostLayerSuite>();
    HostLayerHandle layer = nullptr;
    ASSERT_EQ(layers->GetCurrentLayer(&layer), 0);
    ASSERT_EQ(layers->SetLayerEditable(layer, !locked), 0);
  }
};

TEST_P(ToolCursors, EachToolShowsTheCursorOfWhatAClickWouldDo) {
  const Case& k = GetParam();
  setFlag("TCAddPointsToExisting", k.addPoints);
  start();
  lockLayer(k.locked);
  ASSERT_TRUE(run(k.tool, k.gestures)) << failures;
  const qxhost::ui::CurrentCursor now = qxhost::ui::currentCursor();
  EXPECT_EQ(now.id, k.id) << k.tool << " " << k.gestures;
  EXPECT_EQ(now.picture, k.picture) << k.tool << " " << k.gestures;
  EXPECT_EQ(now.module, "Tracewise");
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolCursors, ::testing::ValuesIn(kCases));

}  // namespace
