// The QX Layer Comps panel in TracewiseNeo.aip: comps made through its New button and name
// dialog, applied from a row's marker, stepped through with Next, renamed in the edit
// dialog from the flyout menu; what the panel did is read back from the layers and the
// document's stored comps.
#include <gtest/gtest.h>

#include <string>

#include "HostLog.h"
#include "ToolFixture.h"
#include "host/DictionarySuites.h"

namespace {

class LayerCompsPanel : public qxtest::TracewiseToolTest {
 protected:
  void SetUp() override {
    start();
    layers = acquire<HostLayerSuite>();
    ASSERT_TRUE(run("Orient Tool",
                    "layer new B | below Layer 1\nlayer new A1 | inside Layer 1\n"
                    "layer new B1 | inside B\nlayer hide B\n"))
        << failures;
  }
  HostLayerHandle layer(const char* title) {
    qxhost::doc::Model& m = qxhost::doc::Model::current();
    const qxhost::doc::LayerRef l = m.layerByTitle(m.currentDocument(), title);
    return reinterpret_cast<HostLayerHandle>(static_cast<uintptr_t>(l.bits()));
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    TracewiseToolTest::TearDown();
  }
  // The first steps show the panel (its Window item toggles it).
  bool panel(const std::string& steps) {
    const std::string show = shown_ ? "" : "menu QX Layer Comps Panel Menu Item\n";
    shown_ = true;
    return run("Orient Tool", show + steps);
  }
  bool shown_ = false;
  static std::string newComp(const std::string& name) {
    return "dialog-answer QX Layer Comps | 4 | text " + name +
           "\ndialog-answer QX Layer Comps | 1 | click\npanel-item QX Layer Comps | 7 | click\n";
  }
  // A press and release on a row's marker (row 0 the last document state).
  static std::string marker(int row) {
    const std::string y = std::to_string(row * 21 + 10);
    return "panel-item QX Layer Comps | 1 | drag 8 " + y + " 8 " + y + " steps 1\n";
  }
  bool visible(HostLayerHandle l) {
    HostBool v = 0;
    layers->GetLayerVisible(l, &v);
    return v != 0;
  }
  // Per stored comp, in order: its broken flag.
  std::string stored() {
    const auto* dict = acquire<HostDictionarySuite>();
    const auto* arrays = acquire<HostArraySuite>();
    const auto* doc = acquire<HostDocumentSuite>();
    HostDictionaryRef d = nullptr;
    doc->GetDictionary(&d);
    HostArrayRef outer = nullptr;
    std::string out;
    if (dict->GetArrayEntry(d, dict->Key("BrivelLC"), &outer) == 0) {
      for (int32_t i = 0; i < arrays->Size(outer); ++i) {
        HostArrayRef comp = nullptr;
        arrays->GetArrayEntry(outer, i, &comp);
        HostBool broken = 0;
        arrays->GetBooleanEntry(comp, 4, &broken);
        out += broken ? "broken " : "whole ";
      }
    }
    return out;
  }

  const HostLayerSuite* layers = nullptr;
};

TEST_F(LayerCompsPanel, CompsAreMadeAppliedAndSteppedThroughThePanel) {
  ASSERT_TRUE(panel(newComp("Day") + "layer hide Layer 1\nlayer show B\n" + newComp("Night") +
                    "layer show Layer 1\n"))
      << failures;
  // The user showed every layer by hand: no comp is current.
  EXPECT_EQ(stored(), "whole whole ");
  ASSERT_TRUE(panel(marker(1))) << failures;
  EXPECT_TRUE(visible(layer("Layer 1"))) << "Day applied from its marker";
  EXPECT_FALSE(visible(layer("B")));
  ASSERT_TRUE(panel("panel-item QX Layer Comps | 3 | click\n")) << failures;
  EXPECT_FALSE(visible(layer("Layer 1"))) << "Next applied Night";
  EXPECT_TRUE(visible(layer("B")));
  ASSERT_TRUE(panel(marker(0))) << failures;
  EXPECT_TRUE(visible(layer("Layer 1"))) << "the last document state (before Day) came back";
  EXPECT_TRUE(visible(layer("B")));
  // A1 deleted: Day can no longer be fully applied.
  ASSERT_TRUE(panel("layer delete A1\n")) << failures;
  EXPECT_EQ(stored(), "broken whole ");
}

}  // namespace
