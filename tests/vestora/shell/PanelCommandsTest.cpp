// Vestora.aip in the headless host, worked through its Window menu as the user would: each
// panel's item, Show All and Hide All. What is checked is the host's own state: whether
// each panel shows, and the check marks the menu shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

namespace ui = qxhost::ui;
namespace app = qxhost::app;

// The Window-menu item of each panel the module builds, by the panel's title.
const std::map<std::u16string, const char*> kPanelItems = {
    {u"Vestora", "Vestora Panel Menu Item"},
    {u"QX Offset", "QX Offset Panel Menu Item"},
    {u"QX Block Shadow", "QX Block Shadow Panel Menu Item"},
};

std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class PanelCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.load(VESTORA_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0);
  }
  void TearDown() override {
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
  }

  void choose(const char* item) {
    const HostMenuItemHandle h = app::findMenuItem(item);
    ASSERT_NE(h, nullptr) << item;
    ASSERT_EQ(app::chooseMenuItem(h), 0) << item;
  }
  // Whether the host shows each panel of the module, by title.
  std::map<std::u16string, bool> shown() {
    std::map<std::u16string, bool> out;
    for (HostPanelRef p : ui::panels())
      if (const ui::PanelState* s = ui::panelState(p)) out[s->title] = s->shown;
    return out;
  }
  // Every panel's state is `expected` (those named in `except` the other way), and the
  // menu checks the items of the panels that show.
  void expectPanels(bool expected, const std::vector<std::u16string>& except = {}) {
    const std::map<std::u16string, bool> now = shown();
    app::updateMenus();
    for (const auto& [title, item] : kPanelItems) {
      bool want = expected;
      for (const std::u16string& e : except)
        if (e == title) want = !want;
      const auto it = now.find(title);
      // A panel never made is a panel that does not show.
      EXPECT_EQ(it != now.end() && it->second, want) << narrow(title);
      const app::MenuItemState* m = app::menuItem(app::findMenuItem(item));
      ASSERT_NE(m, nullptr) << item;
      EXPECT_EQ(m->checked, want) << item;
    }
  }

  qxhost::Host host;
};

TEST_F(PanelCommands, ShowAllAndHideAllReachEveryPanel) {
  expectPanels(false);
  // Each panel's item shows it, the others stay as they were.
  std::vector<std::u16string> opened;
  for (const auto& [title, item] : kPanelItems) {
    choose(item);
    opened.push_back(title);
    expectPanels(false, opened);
  }
  choose("QX Window Menu Hide All Item");
  expectPanels(false);
  choose("QX Window Menu Hide All Item");
  expectPanels(false);
  choose("QX Window Menu Show All Item");
  expectPanels(true);
  choose("QX Window Menu Show All Item");
  expectPanels(true);
  // A panel's item hides it while it shows; Hide All then hides the rest, and Show All
  // brings back the one hidden on its own too.
  choose("QX Offset Panel Menu Item");
  expectPanels(true, {u"QX Offset"});
  choose("QX Window Menu Hide All Item");
  expectPanels(false);
  choose("QX Window Menu Show All Item");
  expectPanels(true);
}

// Show All brings back panels that were shown once and then closed by the user at the
// panel itself (the host's close box), not only those hidden from the menu.
TEST_F(PanelCommands, ShowAllBringsBackPanelsTheUserClosed) {
  for (const auto& [title, item] : kPanelItems) choose(item);
  for (HostPanelRef p : ui::panels()) ui::setPanelShown(p, false);
  expectPanels(false);
  choose("QX Window Menu Show All Item");
  expectPanels(true);
}

}  // namespace
