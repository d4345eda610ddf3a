// The QX Layer Comps panel in TracewiseNeo.aip: comps made through its New button and name
// dialog, applied from a row's marker, stepped through with Next, renamed in the edit
// dialog from the flyout menu; what the panel did is read back from the layers and the
// document's stored comps.
#include <gtest/gtest.h>
#include <windows.h>

#include <cairo.h>

#include <cstring>
#include <string>

#include "HostLog.h"
#include "PanelWindows.h"
#include "ToolFixture.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "tracewise/layer_comps/LayerComp.h"
#include "tracewise/layer_comps/LayerCompsPanel.h"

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
  // Per stored comp, in order: its name and marks ("Day current", "Night broken").
  std::string named() {
    const auto* dict = acquire<HostDictionarySuite>();
    const auto* arrays = acquire<HostArraySuite>();
    const auto* doc = acquire<HostDocumentSuite>();
    const auto* strings =
        acquire<HostUnicodeStringSuite>(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    HostDictionaryRef d = nullptr;
    doc->GetDictionary(&d);
    HostArrayRef outer = nullptr;
    std::string out;
    if (dict->GetArrayEntry(d, dict->Key("BrivelLC"), &outer) != 0) return out;
    for (int32_t i = 0; i < arrays->Size(outer); ++i) {
      HostArrayRef comp = nullptr;
      arrays->GetArrayEntry(outer, i, &comp);
      HostUnicodeString name = nullptr;
      strings->NewFromUTF8("", 0, &name);
      arrays->GetUnicodeStringEntry(comp, 1, name);
      const char16_t* text = nullptr;
      int32_t length = 0;
      strings->GetUTF16(name, &text, &length);
      HostBool current = 0;
      arrays->GetBooleanEntry(comp, 3, &current);
      out += (out.empty() ? "" : ", ") + std::string(text, text + length) + (current ? "*" : "");
      strings->Dispose(name);
    }
    return out;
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
  // The tooltips as the mouse passes: the markers say what a click does, the warning on
  // Day's row how to clear it, the rest of a row has none.
  HWND list = qxtest::childItemWindow(qxtest::panelHostWindow(u"QX Layer Comps"), 1);
  ASSERT_NE(list, nullptr);
  RECT box{};
  GetClientRect(list, &box);
  // The rows leave the scroll bar's 16 pixels free; the warning is their last 20.
  const std::string warning = std::to_string(box.right - 24);
  const std::string tip = "expect-panel-tip QX Layer Comps | 1 | ";
  const std::string hover = "panel-item QX Layer Comps | 1 | hover ";
  // (The marker of row 0 is not hovered at (8, 10), the last release's point: that move
  // is the release's echo and is let go.)
  ASSERT_TRUE(panel(hover + "9 31\n" + tip + "Apply layer comp\n" + hover + "9 10\n" + tip +
                    "Restore last document state\n" + hover + "9 31\n" + tip +
                    "Apply layer comp\n" + hover + warning + " 31\n" + tip +
                    "The layer comp cannot be fully restored (click to clear)\n" + hover +
                    "9 31\n" + tip + "Apply layer comp\n" + hover + warning + " 31\n" + tip +
                    "The layer comp cannot be fully restored (click to clear)\n" + hover +
                    "9 10\n" + tip + "Restore last document state\n" + hover + "100 31\n" + tip +
                    "none\n" + hover + warning + " 52\n" + tip + "none\n"))
      << failures;
}

TEST_F(LayerCompsPanel, RowsAreSelectedRenamedAndDeletedInTheList) {
  ASSERT_TRUE(panel(newComp("One") + newComp("Two") + newComp(std::string(70, 'x')))) << failures;
  EXPECT_EQ(named(), "One, Two, " + std::string(63, 'x') + "*") << "a long name is cut to 63";
  // Two clicks without moving on the third row: the edit dialog renames its comp.
  ASSERT_TRUE(
      panel("dialog-answer Edit Layer Comp | 5 | text Three & co\n"
            "dialog-answer Edit Layer Comp | 1 | click\n"
            "panel-item QX Layer Comps | 1 | click\npanel-item QX Layer Comps | 1 | click\n"))
      << failures;
  EXPECT_EQ(named(), "One, Two, Three & co*");
  // A move between the two clicks is no double click: no dialog opens (an unanswered one
  // would fail the steps) and the name stays.
  ASSERT_TRUE(
      panel("panel-item QX Layer Comps | 1 | click\n"
            "panel-item QX Layer Comps | 1 | drag 100 70 110 70 steps 2\n"
            "panel-item QX Layer Comps | 1 | click\n"))
      << failures;
  EXPECT_EQ(named(), "One, Two, Three & co*");
  // A click selects a row alone, Ctrl adds another; Delete takes both.
  ASSERT_TRUE(
      panel("panel-item QX Layer Comps | 1 | drag 100 31 100 31 steps 1\n"
            "panel-item QX Layer Comps | 1 | drag 100 52 100 52 steps 1 ctrl\n"
            "panel-item QX Layer Comps | 8 | click\n"))
      << failures;
  EXPECT_EQ(named(), "Three & co*");
  // Shift on a marker moves only the view: the comp is not made current.
  ASSERT_TRUE(
      panel("layer hide B1\nzoom 3\n"
            "panel-item QX Layer Comps | 1 | drag 8 31 8 31 steps 1 shift\n"))
      << failures;
  EXPECT_EQ(named(), "Three & co") << "the hand-hidden layer cleared the mark; Shift set none";
  EXPECT_FALSE(visible(layer("B1")));
}

// The markers in the panel's picture: with no comps row 0's is the dimmed filled one; after
// New the new row's is filled and row 0's is the empty box.
TEST_F(LayerCompsPanel, MarkersShowWhichStateTheDocumentIsIn) {
  const std::string file = (appData.path() / "panel.png").string();
  // Pixels around a row's marker: strongly blue ones and faintly blue ones.
  auto marker = [&](int row, int& strong, int& faint) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    strong = faint = 0;
    for (int y = 24 + 21 * row; y < 40 + 21 * row; ++y)
      for (int x = 8; x < 22; ++x) {
        uint32_t px = 0;
        std::memcpy(&px, data + y * stride + x * 4, 4);
        const int r = (px >> 16) & 0xFF, b = px & 0xFF;
        strong += b - r > 120;
        faint += b - r > 30 && b - r <= 120;
      }
    cairo_surface_destroy(image);
  };
  int strong = 0, faint = 0;
  ASSERT_TRUE(panel("save-panel QX Layer Comps | " + file + "\n")) << failures;
  marker(0, strong, faint);
  EXPECT_EQ(strong, 0);
  EXPECT_GT(faint, 40) << "row 0's dimmed marker";
  ASSERT_TRUE(panel(newComp("Day") + "save-panel QX Layer Comps | " + file + "\n")) << failures;
  marker(1, strong, faint);
  EXPECT_GT(strong, 80) << "the new comp's filled marker";
  marker(0, strong, faint);
  EXPECT_EQ(strong + faint, 0) << "row 0's empty box";
}

// Shift adds the rows from the anchor (the last plain or Ctrl click) to the clicked one;
// with no document open every button is off.
TEST_F(LayerCompsPanel, ShiftSelectsARangeAndNoDocumentLeavesTheButtonsOff) {
  ASSERT_TRUE(panel(newComp("One") + newComp("Two") + newComp("Three") + newComp("Four")))
      << failures;
  ASSERT_TRUE(
      panel("panel-item QX Layer Comps | 1 | drag 100 52 100 52 steps 1 ctrl\n"
            "panel-item QX Layer Comps | 1 | drag 100 73 100 73 steps 1 ctrl\n"
            "panel-item QX Layer Comps | 1 | drag 100 31 100 31 steps 1 shift\n"
            "panel-item QX Layer Comps | 8 | click\n"))
      << failures;
  EXPECT_EQ(named(), "Four*") << "rows 1 to 3 (the anchor, Three, down to One) deleted";
  ASSERT_TRUE(panel("close\n")) << failures;
  for (int button = 2; button <= 8; ++button)
    EXPECT_FALSE(panel("panel-item QX Layer Comps | " + std::to_string(button) + " | click\n"))
        << "button " << button << " answers with no document";
  EXPECT_NE(failures.find("is disabled"), std::string::npos) << failures;
}

// The user makes the panel 400 by 300: the list grows to 29 pixels above the bottom, the
// buttons stand on the bottom row, the right five against the right edge.
TEST_F(LayerCompsPanel, AResizedPanelPlacesItsListAndButtons) {
  ASSERT_TRUE(panel(newComp("One"))) << failures;
  HostPanelRef shown = nullptr;
  for (HostPanelRef p : qxhost::ui::panels())
    if (qxhost::ui::panelState(p)->title == u"QX Layer Comps") shown = p;
  ASSERT_NE(shown, nullptr);
  qxhost::ui::resizePanel(shown, 400, 300);
  auto place = [&](int id) {
    HWND found =
        qxtest::childItemWindow(static_cast<HWND>(qxhost::ui::panelState(shown)->window), id);
    RECT r{};
    if (found == nullptr) return r;
    GetWindowRect(found, &r);
    MapWindowPoints(nullptr, GetParent(found), reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT del = place(8), list = place(1), previous = place(2);
  EXPECT_EQ(del.left, 361);
  EXPECT_EQ(del.right, 389);
  EXPECT_EQ(del.top, 274);
  EXPECT_EQ(del.bottom, 299);
  EXPECT_EQ(list.bottom, 271);
  EXPECT_EQ(list.right, 396);
  EXPECT_EQ(previous.left, 5) << "the left buttons keep their places";
  EXPECT_EQ(previous.top, 274);
}

TEST(LayerCompNames, TheNameCheckMessages) {
  tracewise::LayerCompsState state;
  state.layerComps.resize(2);
  const std::u16string sky = u"Sky", night = u"Night";
  std::copy(sky.begin(), sky.end(), state.layerComps[0].name.begin());
  std::copy(night.begin(), night.end(), state.layerComps[1].name.begin());
  const std::string empty = "The name must include at least one non-space character.",
                    taken = "That name already exists; saving will overwrite it.";
  struct Case {
    std::u16string entered;
    const std::u16string* reference;
    std::string message;
  };
  const Case cases[] = {{u"", nullptr, empty},   {u"", &sky, empty},    {u"Night", nullptr, taken},
                        {u"Night", &sky, taken}, {u"Sky", &sky, ""},    {u"sky", nullptr, ""},
                        {u" Sky", nullptr, ""},  {u"Dawn", nullptr, ""}};
  for (const Case& c : cases) {
    const char* m = tracewise::compNameMessage(c.entered, c.reference, state);
    EXPECT_EQ(m ? m : "", c.message) << std::string(c.entered.begin(), c.entered.end());
  }
}

}  // namespace
