// The Separations panel in Huefinder.aip: its Window item and check mark, Generate
// Separations from the panel's button, the plates' eyes (plain clicks, Alt solo, the
// single visible plate in black), the group rows, release, and a separations document
// whose top layer the user unlocks. What the panel did is read back from the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/PaintSuites.h"
#include "host/HostSuites.h"
#include "host/HostUISuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

// Opening the Output Preview drawing matches its text's font through the machine's
// fontconfig rules, whose parser keeps a block of its own until the process ends; the leak
// checker's quick stacks end inside fontconfig, so it is told to pass over fontconfig's
// blocks in this program.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n";
}

namespace {

// The panel's title (its layout names it).
constexpr const char* kPanel = "Separations";
constexpr const char* kItem = "Huefinder Separations";

class SeparationsPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    beforeStart();
    ASSERT_NE(host.load(HUEFINDER_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::color::addColorCommands(sc);
    layers = suite<HostLayerSuite>();
    art = suite<HostArtSuite>();
    dict = suite<HostDictionarySuite>();
    doc = suite<HostDocumentSuite>();
    counted = suite<HostCountedObjectSuite>();
    paths = suite<HostPathStyleSuite>();
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << "no operation the host lacks";
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  virtual void beforeStart() {}
  const HostPreferenceSuite* preferences() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite("AI Preference Suite", 7, &p), 0);
    return static_cast<const HostPreferenceSuite*>(p);
  }
  template <class S>
  const S* suite() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(S::kName, S::kVersion, &p), 0) << S::kName;
    return static_cast<const S*>(p);
  }
  void play(const std::string& lines) {
    EXPECT_TRUE(sc.run(host, lines)) << qxtest::logText(host);
    for (const auto& f : sc.failures()) ADD_FAILURE() << f;
  }
  // A press in the eye column of list row `row` (0 the first), with Alt when asked.
  static std::string eye(int row, bool alt = false) {
    const std::string y = std::to_string(row * 18 + 9);
    return std::string("panel-item ") + kPanel + " | 140 | drag 8 " + y + " 8 " + y + " steps 1" +
           (alt ? " alt" : "") + "\n";
  }
  std::string title(HostLayerHandle l) {
    const void* found = nullptr;
    host.basicSuite()->AcquireSuite(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
                                    &found);
    const auto* strings = static_cast<const HostUnicodeStringSuite*>(found);
    HostUnicodeString s = nullptr;
    strings->NewFromUTF8("", 0, &s);
    layers->GetLayerTitle(l, s);
    const char16_t* text = nullptr;
    int32_t n = 0;
    strings->GetUTF16(s, &text, &n);
    std::string out;
    for (int32_t i = 0; i < n; ++i) out += static_cast<char>(text[i]);
    strings->Dispose(s);
    return out;
  }
  // The sublayers of the separations document's top layer, from the top.
  std::vector<HostLayerHandle> plates() {
    std::vector<HostLayerHandle> out;
    HostLayerHandle top = nullptr, l = nullptr;
    if (layers->GetFirstLayer(&top) != 0 || layers->GetLayerFirstChild(top, &l) != 0) return out;
    for (; l != nullptr; layers->GetNextLayer(l, &l)) out.push_back(l);
    return out;
  }
  bool visible(HostLayerHandle l) {
    HostBool v = 0;
    layers->GetLayerVisible(l, &v);
    return v != 0;
  }
  // "CMYK" with a letter per visible process plate, '-' for a hidden one.
  std::string shown() {
    const std::vector<HostLayerHandle> p = plates();
    std::string out;
    for (size_t i = 1; i < p.size() && i <= 4; ++i) out += visible(p[i]) ? "CMYK"[i - 1] : '-';
    return out;
  }
  // Whether the plate is shown in black (the marker its group keeps).
  bool black(HostLayerHandle l) {
    HostArtHandle g = nullptr;
    HostDictionaryRef d = nullptr;
    HostBool v = 0;
    if (art->GetFirstArtOfLayer(l, &g) != 0 || art->GetDictionary(g, &d) != 0) return false;
    dict->GetBooleanEntry(d, dict->Key("-Huefinder Separation Black"), &v);
    counted->Release(d);
    return v != 0;
  }
  // The top-level layer with the title (none when there is none).
  HostLayerHandle topLayer(const std::string& name) {
    HostLayerHandle l = nullptr;
    for (layers->GetFirstLayer(&l); l != nullptr; layers->GetNextLayer(l, &l))
      if (title(l) == name) return l;
    return nullptr;
  }
  // The process fills of the paths below the art, from the top.
  void processFills(HostArtHandle a, std::vector<HostColor>& out) {
    int16_t type = 0;
    art->GetArtType(a, &type);
    if (type == hostart::kPath) {
      HostPathStyle style{};
      if (paths->GetPathStyle(a, &style, nullptr) == 0 && style.fillPaint &&
          style.fill.color.kind == colorkind::kFour)
        out.push_back(style.fill.color);
    }
    HostArtHandle c = nullptr;
    for (art->GetArtFirstChild(a, &c); c != nullptr; art->GetArtSibling(c, &c))
      processFills(c, out);
  }
  std::vector<HostColor> processFills(HostLayerHandle l) {
    std::vector<HostColor> out;
    HostArtHandle g = nullptr;
    if (l != nullptr && art->GetFirstArtOfLayer(l, &g) == 0) processFills(g, out);
    return out;
  }
  int separationsMarker() {
    HostDictionaryRef d = nullptr;
    HostBool v = 0;
    if (doc->GetDictionary(&d) != 0) return -2;
    const HostErr e = dict->GetBooleanEntry(d, dict->Key("-Huefinder Separations"), &v);
    counted->Release(d);
    return e != 0 ? -1 : v;
  }
  bool itemChecked() {
    qxhost::app::updateMenus();
    const auto* s = qxhost::app::menuItem(qxhost::app::findMenuItem(kItem));
    return s != nullptr && s->checked;
  }
  void generate() {
    play(std::string("open ") + HUEFINDER_DRAWING + " cmyk\n" + "expect-panel-text " + kPanel +
         " | 141 | Generate Separations\n" + "panel-item " + kPanel + " | 141 | click\n");
  }

  qxtest::OwnAppData appData;
  qxhost::Host host;
  qxhost::Scenario sc;
  const HostLayerSuite* layers = nullptr;
  const HostArtSuite* art = nullptr;
  const HostDictionarySuite* dict = nullptr;
  const HostDocumentSuite* doc = nullptr;
  const HostCountedObjectSuite* counted = nullptr;
  const HostPathStyleSuite* paths = nullptr;
};

TEST_F(SeparationsPanel, TheWindowItemTogglesThePanelAndCarriesItsCheckMark) {
  const HostMenuItemHandle item = qxhost::app::findMenuItem(kItem);
  const qxhost::app::MenuItemState* s = qxhost::app::menuItem(item);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->group, qxhost::app::findMenuGroup("com.brivelgraphics.window"));
  EXPECT_EQ(s->text, u"Huefinder Separations");
  EXPECT_EQ(s->options, 1);
  // Built at start-up and shown.
  EXPECT_NE(qxtest::panelDialogWindow(u"Separations"), nullptr);
  EXPECT_TRUE(itemChecked());
  play(std::string("menu ") + kItem + "\n");
  EXPECT_FALSE(itemChecked());
  play(std::string("menu ") + kItem + "\n");
  EXPECT_TRUE(itemChecked());
}

// Generated from the panel: four process plates below the marks layer, the button turned
// to "Release Separations"; the eyes then follow the sequences a user clicks.
TEST_F(SeparationsPanel, TheEyesShowHideAndSoloThePlatesWithASingleVisiblePlateInBlack) {
  generate();
  ASSERT_EQ(separationsMarker(), 0);
  std::vector<HostLayerHandle> p = plates();
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(title(p[0]), "Printer's Marks");
  EXPECT_EQ(title(p[1]), "Cyan");
  EXPECT_EQ(title(p[4]), "Black");
  play(std::string("expect-panel-text ") + kPanel + " | 141 | Release Separations\n");
  EXPECT_EQ(shown(), "CMYK");
  // Rows: 0 Process Plates, 1 Cyan, 2 Magenta, 3 Yellow, 4 Black.
  play(eye(2));
  EXPECT_EQ(shown(), "C-YK");
  play(eye(1) + eye(4));
  EXPECT_EQ(shown(), "--Y-");
  EXPECT_TRUE(black(p[3]));
  play(eye(1));
  EXPECT_EQ(shown(), "C-Y-");
  EXPECT_FALSE(black(p[3]));
  EXPECT_FALSE(black(p[1]));
  // Alt on Cyan: Cyan alone, in black; again: the plates shown before come back in ink.
  play(eye(4) + eye(1, true));
  EXPECT_EQ(shown(), "C---");
  EXPECT_TRUE(black(p[1]));
  play(eye(1, true));
  EXPECT_EQ(shown(), "C-YK");
  EXPECT_FALSE(black(p[1]));
  // A plain click ends a solo: a later Alt-click on Cyan solos again.
  play(eye(1, true) + eye(2) + eye(1, true));
  EXPECT_EQ(shown(), "C---");
  EXPECT_TRUE(black(p[1]));
  // The group row: everything hidden, then everything shown.
  play(eye(0));
  EXPECT_EQ(shown(), "----");
  EXPECT_FALSE(black(p[1]));
  play(eye(0));
  EXPECT_EQ(shown(), "CMYK");
}

TEST_F(SeparationsPanel, ReleaseLeavesTheButtonDisabledWithTheNotice) {
  generate();
  ASSERT_EQ(separationsMarker(), 0);
  play(std::string("panel-item ") + kPanel + " | 141 | click\n");
  EXPECT_EQ(separationsMarker(), 1);
  HostLayerHandle top = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&top), 0);
  EXPECT_NE(title(top), "DO NOT MODIFY");
  play(std::string("expect-panel-text ") + kPanel + " | 141 | Release Separations\n" +
       "expect-panel-text " + kPanel + " | 287 | Separations were released or modified.\n");
  HWND button = qxtest::childItemWindow(qxtest::panelDialogWindow(u"Separations"), 141);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(IsWindowEnabled(button));
  // Released as black (the panel menu's option is on at first): the cyan plate is black ink.
  const std::vector<HostColor> fills = processFills(topLayer("Cyan"));
  ASSERT_FALSE(fills.empty());
  for (const HostColor& c : fills) {
    EXPECT_EQ(c.c.four.cyan, 0);
    EXPECT_EQ(c.c.four.magenta, 0);
    EXPECT_EQ(c.c.four.yellow, 0);
  }
}

// The panel menu's "Release Separations as Black" switched off: the plates keep their inks.
TEST_F(SeparationsPanel, ReleaseInInksFollowsThePanelMenu) {
  generate();
  play(std::string("flyout ") + kPanel + " | 1\n" + "panel-item " + kPanel + " | 141 | click\n");
  ASSERT_EQ(separationsMarker(), 1);
  const std::vector<HostColor> fills = processFills(topLayer("Cyan"));
  ASSERT_FALSE(fills.empty());
  bool inked = false;
  for (const HostColor& c : fills) {
    EXPECT_EQ(c.c.four.magenta, 0);
    EXPECT_EQ(c.c.four.yellow, 0);
    EXPECT_EQ(c.c.four.black, 0);
    inked = inked || c.c.four.cyan > 0;
  }
  EXPECT_TRUE(inked);
}

// Unlocking the top layer marks the document released; layers inside it change nothing.
TEST_F(SeparationsPanel, UnlockingTheTopLayerMarksTheDocumentReleased) {
  generate();
  ASSERT_EQ(separationsMarker(), 0);
  std::vector<HostLayerHandle> p = plates();
  ASSERT_FALSE(p.empty());
  play("layer unlock Cyan\nlayer lock Cyan\n");
  EXPECT_EQ(separationsMarker(), 0);
  play("layer unlock DO NOT MODIFY\n");
  EXPECT_EQ(separationsMarker(), 1);
  play(std::string("expect-panel-text ") + kPanel +
       " | 287 | Separations were released or modified.\n");
}

// An ordinary document carries no marker, and unlocking its top layer gives it none.
TEST_F(SeparationsPanel, UnlockingALayerOfAnOrdinaryDocumentAddsNoMarker) {
  play(std::string("open ") + HUEFINDER_DRAWING + " cmyk\n");
  ASSERT_EQ(separationsMarker(), -1);
  play("layer new Top\nlayer lock Top\nlayer unlock Top\n");
  EXPECT_EQ(separationsMarker(), -1);
}

// With two spot colours the spot group follows the process plates: rows 6 and 7 are the
// two spot plates in the tree's order, and the group row shows or hides both.
TEST_F(SeparationsPanel, SpotPlatesFollowTheirGroupRow) {
  play(std::string("open ") + HUEFINDER_PREVIEW_DRAWING + " cmyk\n" +
       "custom-color Crimson cmyk 0 1 0.6 0 spot\ncustom-color Harbour cmyk 1 0.3 0 0 spot\n"
       "swatch Crimson custom Crimson\nswatch Harbour custom Harbour\n"
       "paint stamp with Crimson\npaint seal with Harbour\n" +
       "panel-item " + kPanel + " | 141 | click\n");
  std::vector<HostLayerHandle> p = plates();
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(title(p[5]), "Harbour");
  EXPECT_EQ(title(p[6]), "Crimson");
  // Row 5 is the spot group, rows 6 and 7 the plates.
  play(eye(7));
  EXPECT_FALSE(visible(p[6]));
  EXPECT_TRUE(visible(p[5]));
  play(eye(5));
  EXPECT_FALSE(visible(p[5]));
  EXPECT_EQ(shown(), "CMYK") << "the process plates are not the spot group's";
  play(eye(5));
  EXPECT_TRUE(visible(p[5]));
  EXPECT_TRUE(visible(p[6]));
  // Harbour alone is drawn in black, and back in its ink when Crimson shows again.
  play(eye(0) + eye(7));
  EXPECT_TRUE(black(p[5]));
  play(eye(7));
  EXPECT_FALSE(black(p[5]));
}

// A plate made visible sets its group row's flag: after Black shows, the group row's next
// click hides everything rather than showing everything.
TEST_F(SeparationsPanel, AVisiblePlateSetsItsGroupRowsFlag) {
  generate();
  play(eye(0));
  ASSERT_EQ(shown(), "----");
  play(eye(4));
  EXPECT_EQ(shown(), "---K");
  play(eye(0));
  EXPECT_EQ(shown(), "----");
}

// The marks check box shows and hides the marks layer and keeps the choice.
TEST_F(SeparationsPanel, TheMarksCheckBoxShowsTheMarksLayerAndStoresTheChoice) {
  generate();
  const HostLayerHandle marks = plates().at(0);
  ASSERT_TRUE(visible(marks));
  play(std::string("panel-item ") + kPanel + " | 300 | click\n");
  EXPECT_FALSE(visible(marks));
  const auto* prefs = preferences();
  HostBool stored = 1;
  ASSERT_EQ(prefs->GetBooleanPreference("Huefinder Separations", "addPrintersMarks", &stored), 0);
  EXPECT_EQ(stored, 0);
  HWND trim = qxtest::childItemWindow(qxtest::panelDialogWindow(u"Separations"), 301);
  ASSERT_NE(trim, nullptr);
  EXPECT_FALSE(IsWindowEnabled(trim));
  play(std::string("panel-item ") + kPanel + " | 300 | click\n");
  EXPECT_TRUE(visible(marks));
  EXPECT_TRUE(IsWindowEnabled(trim));
}

// The marks popup lists the separations document's artboards after "Artwork": choosing the
// second stores rectangle 1 and draws the trim marks around that artboard, 27 points out
// from its corners at offset 0.
TEST_F(SeparationsPanel, TheSecondArtboardStoresItsIndexAndCarriesTheMarks) {
  generate();
  const auto* boards = suite<HostArtboardSuite>();
  HostArtboardList list = nullptr;
  ASSERT_EQ(boards->GetArtboardList(&list), 0);
  int32_t count = 0;
  ASSERT_EQ(boards->GetCount(list, &count), 0);
  HostArtboardProperties props = nullptr;
  ASSERT_EQ(boards->Init(&props), 0);
  // The second artboard, away from the first (its place is the test's own).
  const HostRealRect second{900, 500, 1100, 300};
  ASSERT_EQ(boards->SetPosition(props, &second), 0);
  int32_t index = -1;
  ASSERT_EQ(boards->AddNew(list, props, &index), 0);
  EXPECT_EQ(index, count);
  boards->Dispose(props);
  boards->ReleaseArtboardList(list);
  ASSERT_GE(index, 1);
  // The popup is rebuilt when the panel hears of the change. Entries count from 1 with
  // "Artwork" first, so the second artboard is entry index + 2.
  play(std::string("panel-item ") + kPanel + " | 307 | text 0\n" + "panel-item " + kPanel +
       " | 304 | entry " + std::to_string(index + 2) + "\n");
  const auto* prefs = preferences();
  int32_t stored = -5;
  ASSERT_EQ(prefs->GetIntegerPreference("Huefinder Separations", "bbox", &stored), 0);
  EXPECT_EQ(stored, index);
  const HostLayerHandle marks = plates().at(0);
  HostLayerHandle trim = nullptr;
  ASSERT_EQ(layers->GetLayerFirstChild(marks, &trim), 0);
  HostArtHandle g = nullptr, c = nullptr;
  ASSERT_EQ(art->GetFirstArtOfLayer(trim, &g), 0);
  HostRealRect all{1e9, -1e9, -1e9, 1e9};
  int lines = 0;
  for (art->GetArtFirstChild(g, &c); c != nullptr; art->GetArtSibling(c, &c)) {
    HostRealRect b{};
    ASSERT_EQ(art->GetArtBounds(c, &b), 0);
    all = {std::min(all.left, b.left), std::max(all.top, b.top), std::max(all.right, b.right),
           std::min(all.bottom, b.bottom)};
    ++lines;
  }
  EXPECT_EQ(lines, 8);
  EXPECT_DOUBLE_EQ(all.left, second.left - 27);
  EXPECT_DOUBLE_EQ(all.right, second.right + 27);
  EXPECT_DOUBLE_EQ(all.top, second.top + 27);
  EXPECT_DOUBLE_EQ(all.bottom, second.bottom - 27);
}

// Without banners every item sits 16 pixels higher.
class SeparationsPanelPlain : public SeparationsPanel {
 protected:
  void beforeStart() override {
    const auto* prefs = preferences();
    ASSERT_EQ(prefs->PutBooleanPreference(nullptr, "BrivelPanelBanners", 0), 0);
  }
};

int itemTop(HWND item) {
  RECT r{};
  GetWindowRect(item, &r);
  POINT at{r.left, r.top};
  ScreenToClient(GetParent(item), &at);
  return at.y;
}

TEST_F(SeparationsPanelPlain, ItemsMoveUpByTheBannersHeight) {
  HWND panel = qxtest::panelDialogWindow(u"Separations");
  ASSERT_NE(panel, nullptr);
  // The layout puts the list 12 below the 16-pixel banner row.
  EXPECT_EQ(itemTop(qxtest::childItemWindow(panel, 140)), 12);
  EXPECT_FALSE(IsWindowVisible(qxtest::childItemWindow(panel, 611)));
}

}  // namespace
