// Dialogs hosted in a host panel at UI scale 125: the host shows, hides and resizes the
// panel and the dialog follows; geometry is converted between layout units and pixels.
#include <qxwin_test.h>


#include <fstream>
#include <string>
#include <utility>

#include "DialogFixture.h"
#include "QXDM/ItemTypes.h"
#include "TempFolder.h"
#include "qxhost/Scenario.h"

namespace {

using namespace qxdmtest;
namespace ui = qxhost::ui;

struct PanelEvents {
  static inline std::vector<std::string> notes;
  static inline std::vector<int> visibility;
  static void notify(ADMDialogRef, ADMNotifierRef n) { notes.push_back(n->type); }
  static void visible(ADMDialogRef, ADMBoolean shown) { visibility.push_back(shown); }
};

// At UI scale 125 invalidation is in layout units: (0, 0, 10, 10) is (0, 0, 13, 13) pixels.
void expectInvalidationInLayoutUnits(ADMDialogRef d) {
  ValidateRect(d->hwnd, nullptr);
  const ADMRect dirty{0, 0, 10, 10};
  admDialogSuite->InvalidateRect(d, &dirty);
  RECT update{};
  ASSERT_TRUE(GetUpdateRect(d->hwnd, &update, FALSE));
  EXPECT_EQ(update.right, 13);
  EXPECT_EQ(update.bottom, 13);
}

class PanelHosted : public DialogTest {
 protected:
  void SetUp() override {
    ui::setPanelWindowFactory([](HostPanelRef) -> void* {
      return CreateWindowExW(0, u"STATIC", u"panel", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 600, 600,
                             nullptr, nullptr, qxwinThisModule(), nullptr);
    });
    start(120);  // UI scale 125
    PanelEvents::notes.clear();
    PanelEvents::visibility.clear();
  }
  void TearDown() override {
    DialogTest::TearDown();
    ui::setPanelWindowFactory(nullptr);
  }
};

TEST_F(PanelHosted, FollowsTheHostPanel) {
  ASSERT_EQ(QXDM::uiScalePercent(), 125);
  ADMDialogRef d = admDialogSuite->Create(plugin, "Layers", 100, 5, nullptr, 0, 1);
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(ui::panels().size(), 1u);
  HostPanelRef panel = ui::panels()[0];
  ui::PanelState* state = ui::panelState(panel);
  EXPECT_EQ(state->title, u"Layers");
  EXPECT_EQ(state->stateCount, 2);
  EXPECT_TRUE(state->resizable);
  EXPECT_EQ(GetParent(d->hwnd), static_cast<HWND>(state->window));
  EXPECT_EQ(admDialogSuite->GetFont(d), 2);
  admDialogSuite->SetNotifyProc(d, PanelEvents::notify);
  ASSERT_EQ(admDialogSuite->SetPanelVisibilityProc(d, PanelEvents::visible), 0);

  // The host shows the panel: the dialog window appears and the product hears of it.
  EXPECT_FALSE(admDialogSuite->IsVisible(d));
  ui::setPanelShown(panel, true);
  EXPECT_TRUE(admDialogSuite->IsVisible(d));
  EXPECT_TRUE(GetWindowLongW(d->hwnd, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(PanelEvents::visibility, std::vector<int>{1});

  // The host resizes it: 200 x 100 layout units are 250 x 125 pixels.
  ui::resizePanel(panel, 200, 100);
  RECT client{};
  GetClientRect(d->hwnd, &client);
  EXPECT_EQ(client.right, 250);
  EXPECT_EQ(client.bottom, 125);
  EXPECT_EQ(PanelEvents::notes, (std::vector<std::string>{"ADM Bounds Changed Notifier",
                                                          "ADM Bounds Changed Notifier"}));
  ADMRect local{};
  admDialogSuite->GetLocalRect(d, &local);
  EXPECT_EQ(local.right, 200);
  EXPECT_EQ(local.bottom, 100);

  // The product sizes it: the host panel gets layout units, the window pixels, and the
  // programmatic change notifies nobody.
  PanelEvents::notes.clear();
  const ADMRect wanted{0, 0, 80, 40};
  admDialogSuite->SetLocalRect(d, &wanted);
  EXPECT_DOUBLE_EQ(state->width, 80);
  EXPECT_DOUBLE_EQ(state->height, 40);
  GetClientRect(d->hwnd, &client);
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 50);
  EXPECT_TRUE(PanelEvents::notes.empty());

  expectInvalidationInLayoutUnits(d);

  // The state cycles; the product hides the panel; a size below 1 keeps the last rectangle.
  PanelEvents::notes.clear();
  state->stateProc(panel, 1);
  EXPECT_EQ(PanelEvents::notes, std::vector<std::string>{"ADM Cycle Notifier"});
  admDialogSuite->Show(d, 0);
  EXPECT_FALSE(state->shown);
  EXPECT_EQ(PanelEvents::visibility, (std::vector<int>{1, 0}));
  EXPECT_TRUE(GetWindowLongW(d->hwnd, GWL_STYLE) & WS_VISIBLE)
      << "the host hides the panel, not the dialog";
  state->width = 0;
  admDialogSuite->GetLocalRect(d, &local);
  EXPECT_EQ(local.right, 80);
  EXPECT_EQ(local.bottom, 40);

  // Title, sizes and values live in the host panel.
  admDialogSuite->SetText(d, "Layers 2");
  EXPECT_EQ(state->title, u"Layers 2");
  char16_t small[5];
  admDialogSuite->SetTextW(d, u"0123456789");
  EXPECT_EQ(d->getTextW(small, 5), 11);
  EXPECT_EQ(std::u16string(small), u"0123");
  admDialogSuite->SetMinWidth(d, 150);
  EXPECT_EQ(admDialogSuite->GetMinWidth(d), 150);
  EXPECT_EQ(admDialogSuite->GetMinHeight(d), 300);
  admDialogSuite->SetPanelValueA(d, 2);
  EXPECT_EQ(admDialogSuite->GetPanelValueA(d), 2);
  EXPECT_NE(admDialogSuite->GetPanelFlyoutMenu(d), nullptr);
  EXPECT_EQ(state->menu, admDialogSuite->GetPanelFlyoutMenu(d));

  static int32_t chosen = 0;
  admDialogSuite->SetFlyoutMenuProc(d, [](ADMDialogRef, int32_t entry) { chosen = entry; });
  state->flyoutProc(panel, 3);
  EXPECT_EQ(chosen, 3) << "the product's flyout procedure gets the host's choice";

  admDialogSuite->Destroy(d);
  EXPECT_TRUE(ui::panels().empty()) << "the host panel is released";
  EXPECT_TRUE(QXDM::allDialogs().empty());
  EXPECT_TRUE(QXDM::panelDialogs().empty());
}

// An item that always takes the keyboard focus.
class FocusItem : public TestUserItem {
 public:
  using TestUserItem::TestUserItem;
  int32_t getFocusPolicy() override { return 2; }
};

TEST_F(PanelHosted, TabMovesTheFocusAmongItemsAndThenToTheHost) {
  QXDM::registerItemType("Test Focus Type",
                         [](QXDM::CoADMDialog* d, void*, int32_t id, const char* type,
                            const RECT& r, ADMItemInitProc init, intptr_t data,
                            int32_t options) -> QXDM::CoADMItem* {
                           return new FocusItem(d, nullptr, type, r, id, init, data, options);
                         });
  ADMDialogRef d = admDialogSuite->Create(plugin, "Focus", 7, 3, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  ui::setPanelShown(ui::panels()[0], true);
  ADMItemRef items[3];
  for (int i = 0; i < 3; ++i) {
    const ADMRect r{10, 10 + 30 * i, 100, 30 + 30 * i};
    items[i] = admItemSuite->Create(d, 20 + i, "Test Focus Type", &r, nullptr, 0, 0);
    ASSERT_NE(items[i], nullptr);
  }
  admItemSuite->Enable(items[1], 0);
  auto tab = [](ADMItemRef from, bool shift) {
    qxwinSetKeyState(VK_SHIFT, shift);
    SendMessageW(from->hwnd, WM_KEYDOWN, VK_TAB, 1);
    qxwinSetKeyState(VK_SHIFT, FALSE);
  };
  admItemSuite->Activate(items[0], 1);
  tab(items[0], false);
  EXPECT_EQ(GetFocus(), items[2]->hwnd) << "the disabled item is skipped";
  tab(items[2], false);
  EXPECT_EQ(GetFocus(), items[0]->hwnd) << "the walk wraps to the first item";
  tab(items[0], true);
  EXPECT_EQ(GetFocus(), items[2]->hwnd) << "Shift+Tab walks backwards";

  admItemSuite->Show(items[0], 0);
  tab(items[2], false);
  EXPECT_EQ(GetFocus(), appWindow) << "no other item qualifies: the host window";
  QXDM::itemTypeRegistry().erase("Test Focus Type");
}

TEST_F(PanelHosted, FloatingDialogsAnswerTheFixedPanelValues) {
  ADMDialogRef d = admDialogSuite->Create(plugin, "Floating", 1, 2, nullptr, 0, 0);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(admDialogSuite->GetMinWidth(d), 1);
  admDialogSuite->SetMinWidth(d, 40);
  EXPECT_EQ(admDialogSuite->GetMinWidth(d), 1);
  EXPECT_EQ(admDialogSuite->SetPanelVisibilityProc(d, PanelEvents::visible), kADMBadParameterErr);
  EXPECT_EQ(admDialogSuite->GetPanelFlyoutMenu(d), nullptr);
  // An ordinary dialog converts invalidated rectangles as well.
  expectInvalidationInLayoutUnits(d);
  admDialogSuite->Destroy(d);
}

// The width and height in a PNG file's header (its first chunk, big-endian words).
std::pair<int32_t, int32_t> pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {-1, -1};
  auto word = [&](int at) {
    return static_cast<int32_t>(head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 |
                                head[at + 3]);
  };
  return {word(16), word(20)};
}

// The host's own panel windows (no factory): the window takes the size the dialog's
// layout asks, at the screen's scale, so that the whole dialog shows and is pictured.
class PanelInHostWindow : public DialogTest {};

TEST_F(PanelInHostWindow, TheHostWindowTakesTheSizeTheLayoutAsks) {
  struct Case {
    int dpi;
    int32_t width, height;  // layout units the product asks for
    int32_t pixelWidth, pixelHeight;  // the dialog manager's own rounding at that scale
  };
  const Case cases[] = {
      {96, 240, 419, 240, 419},  // taller than the panel's 300 at creation
      {96, 240, 202, 240, 202},  // lower
      {144, 240, 419, 360, 629},  // UI scale 150: 628.5 rounds up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi, " << c.width << " x " << c.height);
    start(c.dpi);
    ADMDialogRef d = admDialogSuite->Create(plugin, "Tall", 100, 5, nullptr, 0, 1);
    ASSERT_NE(d, nullptr);
    ui::PanelState* state = ui::panelState(ui::panels()[0]);
    ASSERT_TRUE(state->ownWindow);
    ui::setPanelShown(ui::panels()[0], true);
    const ADMRect wanted{0, 0, c.width, c.height};
    admDialogSuite->SetLocalRect(d, &wanted);
    RECT host{}, dialog{};
    GetClientRect(static_cast<HWND>(state->window), &host);
    GetClientRect(d->hwnd, &dialog);
    EXPECT_EQ(dialog.right, c.pixelWidth);
    EXPECT_EQ(dialog.bottom, c.pixelHeight);
    // The host hears the size in whole layout units, rounded up from the pixels: at most
    // a pixel more than the dialog, never less.
    EXPECT_GE(host.right, dialog.right) << "the host window is as wide as the dialog";
    EXPECT_GE(host.bottom, dialog.bottom) << "and as high: no row is cut";
    EXPECT_LE(host.right - dialog.right, 1);
    EXPECT_LE(host.bottom - dialog.bottom, 1);

    // Its picture, as a scenario takes it, is of the whole panel.
    qxtest::TempFolder folder("qxdm-panel-picture");
    const std::string file = (folder.path() / "tall.png").string();
    qxhost::Scenario sc;
    ui::addUICommands(sc);
    EXPECT_TRUE(sc.run(this->host, "save-panel Tall | " + file));
    EXPECT_EQ(pngSize(file), std::make_pair(int32_t(host.right), int32_t(host.bottom)));
    EXPECT_FALSE(sc.run(this->host, "save-panel Nothing | " + file)) << "no such panel";

    // The user resizes the panel: the window follows as well.
    ui::resizePanel(ui::panels()[0], c.width, c.height / 2);
    GetClientRect(static_cast<HWND>(state->window), &host);
    GetClientRect(d->hwnd, &dialog);
    EXPECT_GE(host.bottom, dialog.bottom);
    EXPECT_LE(host.bottom - dialog.bottom, 1);
    admDialogSuite->Destroy(d);
  }
}

}  // namespace

namespace {

using namespace qxdmtest;

class Placement : public DialogTest {
 protected:
  void TearDown() override {
    const QXWIN_MONITOR_DESC standard{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
    qxwinSetMonitors(&standard, 1);
    DialogTest::TearDown();
  }
};

TEST_F(Placement, TopLevelDialogsAreCentredUnlessTheyPlaceThemselves) {
  const QXWIN_MONITOR_DESC monitors[] = {{{0, 0, 1000, 800}, {0, 40, 1000, 800}},
                                         {{1000, 0, 2000, 800}, {1000, 0, 2000, 800}}};
  ASSERT_TRUE(qxwinSetMonitors(monitors, 2));
  ADMDialogRef centred = admDialogSuite->Create(plugin, "Centred", 1, 4, nullptr, 0, 0);
  ASSERT_NE(centred, nullptr);
  RECT r{};
  GetWindowRect(centred->hwnd, &r);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 40 + (760 - (r.bottom - r.top)) / 2);
  EXPECT_TRUE(GetWindowLongW(centred->hwnd, GWL_STYLE) & WS_CAPTION) << "style 4 is captioned";

  auto placeItself = [](ADMDialogRef d) -> ADMErr {
    const ADMRect where{1100, 50, 1300, 150};
    admDialogSuite->SetBoundsRect(d, &where);
    return 0;
  };
  ADMDialogRef placed = admDialogSuite->Create(plugin, "Placed", 2, 9, placeItself, 0, 0);
  ASSERT_NE(placed, nullptr);
  GetWindowRect(placed->hwnd, &r);
  EXPECT_EQ(r.left, 1100);
  EXPECT_EQ(r.top, 50);
  EXPECT_TRUE(GetWindowLongW(placed->hwnd, GWL_STYLE) & WS_POPUP);
  ADMRect bounds{};
  admDialogSuite->GetBoundsRect(placed, &bounds);
  EXPECT_EQ(bounds.left, 1100);
  EXPECT_EQ(bounds.right, 1300);
}

}  // namespace
