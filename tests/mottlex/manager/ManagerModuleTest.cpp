// The Texture Manager of Mottlex.aip in the headless host: Rename Texture's rules and a
// rename the files and the document follow, deleting with and without the in-use warning,
// a new category on the selected row, Export with its conflicts, the list's keys and mixed
// flags, the header's sorting, the preview's magnifier and the dialog's stored place.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ScenarioPlay.h"
#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "PanelWindows.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
namespace fs = std::filesystem;


// A grey ramp and a small repeating colour tile, as the library stores them.
std::vector<uint8_t> rampPixels() {
  std::vector<uint8_t> p;
  for (unsigned y = 0; y < 20; ++y)
    for (unsigned x = 0; x < 40; ++x) {
      p.push_back(static_cast<uint8_t>(x * 6 + y));
      p.push_back(255);
    }
  return p;
}
std::vector<uint8_t> tilePixels() {
  std::vector<uint8_t> p;
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 8; ++x)
      for (uint8_t v :
           {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 60), uint8_t{7}, uint8_t{255}})
        p.push_back(v);
  return p;
}

void writePng(const fs::path& file, const std::vector<uint8_t>& raw, unsigned w, unsigned h,
              LodePNGColorType type, bool repeating, const char* category) {
  lodepng::State state;
  state.info_raw.colortype = type;
  state.info_png.color.colortype = type;
  state.encoder.auto_convert = 0;
  if (repeating) lodepng_add_text(&state.info_png, "repeating", "true");
  lodepng_add_itext(&state.info_png, "category", "", "", category);
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, raw.data(), w, h, state), 0u);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// An item of the shown dialog titled `title`: its text and whether it is enabled.
struct ItemState {
  std::u16string text;
  bool enabled = false, visible = false;
};
ItemState itemOf(const std::u16string& title, int id) {
  ItemState s;
  HWND item = qxtest::childItemWindow(qxtest::shownThreadWindowTitled(title), id);
  if (item == nullptr) return s;
  WCHAR text[512] = {};
  GetWindowTextW(item, text, 512);
  s.text = reinterpret_cast<const char16_t*>(text);
  s.enabled = IsWindowEnabled(item) != 0;
  s.visible = IsWindowVisible(item) != 0;
  return s;
}

// The text chunk `key` of a PNG file; empty when it has none.
std::string pngText(const fs::path& file, const std::string& key) {
  std::vector<uint8_t> bytes, pixels;
  if (lodepng::load_file(bytes, file.string()) != 0) return {};
  lodepng::State state;
  unsigned w = 0, h = 0;
  if (lodepng::decode(pixels, w, h, state, bytes) != 0) return {};
  for (size_t i = 0; i < state.info_png.text_num; ++i)
    if (key == state.info_png.text_keys[i]) return state.info_png.text_strings[i];
  for (size_t i = 0; i < state.info_png.itext_num; ++i)
    if (key == state.info_png.itext_keys[i]) return state.info_png.itext_strings[i];
  return {};
}

// The pixels of a decoded PNG file as 8-bit grey-and-alpha, and its size.
std::vector<uint8_t> greyAlphaOf(const fs::path& file, unsigned& w, unsigned& h) {
  std::vector<uint8_t> pixels;
  if (lodepng::decode(pixels, w, h, file.string(), LCT_GREY_ALPHA, 8) != 0) return {};
  return pixels;
}

// Presses and releases a key in the window, Ctrl (and Shift) held.
void pressCtrlKey(HWND window, WPARAM key, bool shift) {
  qxwinSetKeyState(VK_CONTROL, TRUE);
  if (shift) qxwinSetKeyState(VK_SHIFT, TRUE);
  SendMessageW(window, WM_KEYDOWN, key, 1);
  SendMessageW(window, WM_KEYUP, key, 1);
  if (shift) qxwinSetKeyState(VK_SHIFT, FALSE);
  qxwinSetKeyState(VK_CONTROL, FALSE);
}

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(textures);
    if (wide) {
      // 300 x 10, wider than the preview's thumbnail.
      std::vector<uint8_t> p;
      for (unsigned i = 0; i < 300 * 10; ++i) p.insert(p.end(), {static_cast<uint8_t>(i), 255});
      writePng(textures / "Wide.png", p, 300, 10, LCT_GREY_ALPHA, false, "C");
    }
    // Ramp in the category A, Tile in B.
    writePng(textures / "Ramp.png", rampPixels(), 40, 20, LCT_GREY_ALPHA, false, "A");
    writePng(textures / "Tile.png", tilePixels(), 8, 4, LCT_RGBA, true, "B");
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(MOTTLEX_MODULE), nullptr);
    // The library holds only the two textures (and the built-in noise); Ramp is current.
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    prefs = static_cast<const HostPreferenceSuite*>(p);
    prefs->PutBooleanPreference("Mottlex", "SampleTextures2Written", 1);
    prefs->PutUnicodeStringPreference("Mottlex", "MXCurrentTexture", u"Ramp");
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    const fs::path drawing = dir.path() / "box.svg";
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                              "height=\"400\"><rect id=\"a\" x=\"10\" y=\"10\" width=\"20\" "
                              "height=\"10\" fill=\"#c04040\"/></svg>\n";
    ASSERT_EQ(play("open " + drawing.string() + "\napply-effect BRVGTexture to a\n"),
              std::vector<std::string>{});
  }
  void TearDown() override {
    for (const char* probe : {"one", "two", "three", "four"})
      qxhost::ui::setModalProbe(probe, nullptr);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  std::vector<std::string> play(const std::string& lines) {
    return qxtest::playModuleScenario(host, lines);
  }
  std::u16string effectName() {
    doc::Model& m = doc::Model::current();
    doc::ArtRef found{};
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (!found && m.artName(a, n) == 0 && n == "a") found = a;
    });
    const std::vector<fx::Instance> list = fx::instances(found);
    if (list.empty()) return u"(none)";
    return std::get<std::u16string>(*m.get(list[0].params, "name"));
  }
  // Opens the Texture Manager from the panel's menu with the answers given.
  std::vector<std::string> run(const std::string& answers) {
    return play(answers + "menu MX Panel Menu Item\nflyout Texture | 8\n");
  }
  static std::string answer(const std::string& title, int item, const std::string& action) {
    return "dialog-answer " + title + " | " + std::to_string(item) + " | " + action + "\n";
  }

  bool wide = false;  // a third texture, Wide, larger than the thumbnail
  const HostPreferenceSuite* prefs = nullptr;
  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-manager"};
  const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
  qxhost::Host host;
};

const std::string kManager = "Mottlex Texture Manager", kRename = "Rename Texture",
                  kNewCategory = "New Texture Category", kWarning = "Texture Manager";

// The companion says the module's textures changed while the Manager is open: the library
// is not read again under the open dialog (its rows stand for the textures it showed); the
// refresh runs when the dialog closes, and only then its alert names the unreadable file
// that came meanwhile.
TEST_F(Manager, ALibraryRefreshAskedForWhileItIsOpenWaitsUntilItCloses) {
  host.broadcast("AI All Plug-ins Started Notifier");
  ASSERT_NE(qxtest::EnvoyStandIn::handler, nullptr);
  const std::string alert =
      "error alert 'At least one texture file could not be read and was skipped.'";
  int alertsWhileOpen = -1;
  qxhost::ui::setModalProbe("one", [&] {
    std::ofstream(textures / "Broken.png") << "not a picture";
    EXPECT_EQ(qxtest::EnvoyStandIn::handler("ui",
                                            "{\"targets\": {\"names\": null, \"plugin_names\": "
                                            "[\"com.brivelgraphics.mottlex\"]}}"),
              0);
    alertsWhileOpen = qxtest::logCount(host, alert);
  });
  ASSERT_EQ(run(answer(kManager, 4, "probe one") + answer(kManager, 2, "click")),
            std::vector<std::string>{});
  EXPECT_EQ(alertsWhileOpen, 0) << "the refresh waits for the Manager";
  EXPECT_EQ(qxtest::logCount(host, alert), 1) << qxtest::logText(host);
}

TEST_F(Manager, RenameRefusesBlanksNoiseAndATakenNameAndTheFilesAndDocumentFollowTheNewName) {
  ASSERT_EQ(effectName(), u"Ramp");
  std::vector<ItemState> messages, oks;
  auto probe = [&] {
    messages.push_back(itemOf(u"Rename Texture", 7));
    oks.push_back(itemOf(u"Rename Texture", 1));
  };
  for (const char* name : {"one", "two", "three", "four"}) qxhost::ui::setModalProbe(name, probe);
  // Rows by name: Ramp, Tile (Noise is not a row).
  ASSERT_EQ(run(answer(kManager, 4, "entry 1") + answer(kManager, 5, "click") +
                answer(kRename, 5, "text    ") + answer(kRename, 1, "probe one") +
                answer(kRename, 5, "text Noise") + answer(kRename, 1, "probe two") +
                answer(kRename, 5, "text tile") + answer(kRename, 1, "probe three") +
                answer(kRename, 5, "text Bark  ") + answer(kRename, 1, "probe four") +
                answer(kRename, 1, "click") + answer(kManager, 1, "click")),
            std::vector<std::string>{});
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].text, u"Texture names must include at least one non-space character.");
  EXPECT_EQ(messages[1].text, u"The texture name 'Noise' is reserved.");
  EXPECT_EQ(messages[2].text, u"That texture name already exists.");
  EXPECT_FALSE(oks[0].enabled);
  EXPECT_FALSE(oks[1].enabled);
  EXPECT_FALSE(oks[2].enabled);
  EXPECT_FALSE(messages[3].visible);
  EXPECT_TRUE(oks[3].enabled);
  // The trailing blanks are cut; the PNG and its side file move; the effect follows.
  EXPECT_TRUE(fs::exists(textures / "Bark.png"));
  EXPECT_FALSE(fs::exists(textures / "Ramp.png"));
  EXPECT_TRUE(fs::exists(textures / "Metadata" / "Bark.txmeta"));
  EXPECT_EQ(effectName(), u"Bark");
}

TEST_F(Manager, AnUnusedTextureIsDeletedWithoutAskingAndAUsedOneAfterTheWarning) {
  ItemState warning;
  qxhost::ui::setModalProbe("one", [&] { warning = itemOf(u"Texture Manager", 4); });
  // Tile (unused) goes at once (a warning would take the Cancel meant for Ramp's); Ramp
  // (used) asks, Cancel keeps it.
  ASSERT_EQ(run(answer(kManager, 4, "entry 2") + answer(kManager, 13, "click") +
                answer(kManager, 4, "entry 1") + answer(kManager, 13, "click") +
                answer(kWarning, 1, "probe one") + answer(kWarning, 2, "click") +
                answer(kManager, 1, "click")),
            std::vector<std::string>{});
  EXPECT_EQ(warning.text,
            u"The texture you are about to delete (Ramp) is being used in the current "
            u"document.\n\nThe deleted texture won't be visible in art objects that are "
            u"subsequently edited until a texture of the same name is again present in the "
            u"texture library.");
  EXPECT_FALSE(fs::exists(textures / "Tile.png"));
  EXPECT_TRUE(fs::exists(textures / "Ramp.png"));
}

TEST_F(Manager, ANewCategoryRefusesAFilterNameAcceptsNoiseAndGoesToTheSelectedRow) {
  ItemState okOnAll, okOnNoise;
  qxhost::ui::setModalProbe("one", [&] { okOnAll = itemOf(u"New Texture Category", 1); });
  qxhost::ui::setModalProbe("two", [&] { okOnNoise = itemOf(u"New Texture Category", 1); });
  ASSERT_EQ(run(answer(kManager, 4, "entry 2") + answer(kManager, 7, "entry 1") +
                answer(kNewCategory, 4, "text All") + answer(kNewCategory, 2, "probe one") +
                answer(kNewCategory, 4, "text Noise") + answer(kNewCategory, 2, "probe two") +
                answer(kNewCategory, 1, "click") + answer(kManager, 1, "click")),
            std::vector<std::string>{});
  EXPECT_FALSE(okOnAll.enabled);
  EXPECT_TRUE(okOnNoise.enabled);
  // The library writes the changed settings into the PNGs when the host shuts down.
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_EQ(pngText(textures / "Tile.png", "category"), "Noise");
  EXPECT_EQ(pngText(textures / "Ramp.png", "category"), "A");
}

// Category A deleted and category B renamed A in one visit of Manage Categories: the former
// A texture has no category, the former B texture has A; Rename Category refuses "Noise".
TEST_F(Manager, ManageCategoriesAppliesTheDeletionBeforeTheRenameToTheDeletedName) {
  ItemState reserved, okOnNoise;
  qxhost::ui::setModalProbe("one", [&] {
    reserved = itemOf(u"Rename Category", 7);
    okOnNoise = itemOf(u"Rename Category", 1);
  });
  const std::string kCategories = "Manage Categories", kRenameCategory = "Rename Category";
  // No row is selected at opening: the category popup holds New... and Manage... only.
  ASSERT_EQ(run(answer(kManager, 7, "from-end 0") + answer(kCategories, 3, "entry 1") +
                answer(kCategories, 5, "click") + answer(kCategories, 4, "click") +
                answer(kRenameCategory, 5, "text Noise") + answer(kRenameCategory, 2, "probe one") +
                answer(kRenameCategory, 5, "text A") + answer(kRenameCategory, 1, "click") +
                answer(kCategories, 1, "click") + answer(kManager, 1, "click")),
            std::vector<std::string>{});
  EXPECT_EQ(reserved.text, u"Sorry, that category name is reserved. Please enter another.");
  EXPECT_FALSE(okOnNoise.enabled);
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_EQ(pngText(textures / "Ramp.png", "category"), "");
  EXPECT_EQ(pngText(textures / "Tile.png", "category"), "A");
}

const std::string kConflict = "Export Textures Conflict";

// The edited name is exported; a.png and a [1].png on disk give a [2].png under Rename; the
// row's repeating flag, set in the dialog only, is written into the copy; Cancel leaves the
// library as it was.
TEST_F(Manager, ExportRenamesAConflictToTheFirstFreeNumberWithTheRowsSettingsInTheCopy) {
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  std::ofstream(out / "a.png") << "not ours";
  std::ofstream(out / "a [1].png") << "not ours either";
  ASSERT_EQ(run(answer(kManager, 4, "entry 1") + answer(kManager, 5, "click") +
                answer(kRename, 5, "text a") + answer(kRename, 1, "click") +
                answer(kManager, 8, "click") + "file-dialog " + out.string() + "\n" +
                answer(kManager, 12, "click") + answer(kConflict, 1, "click") +
                answer(kManager, 2, "click")),
            std::vector<std::string>{});
  std::vector<std::string> alerts;
  for (const qxhost::ui::Alert& a : qxhost::ui::alerts()) alerts.push_back(a.text);
  EXPECT_EQ(alerts, std::vector<std::string>{"Successfully exported 1 texture."});
  unsigned w = 0, h = 0;
  EXPECT_EQ(greyAlphaOf(out / "a [2].png", w, h), rampPixels());
  EXPECT_EQ(w, 40u);
  EXPECT_EQ(h, 20u);
  EXPECT_EQ(pngText(out / "a [2].png", "repeating"), "true");
  EXPECT_EQ(pngText(out / "a [2].png", "category"), "A");
  std::ifstream kept(out / "a.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not ours");
  EXPECT_TRUE(fs::exists(textures / "Ramp.png"));
  EXPECT_FALSE(fs::exists(textures / "a.png"));
  ASSERT_EQ(host.shutdownAll(), 0);
  EXPECT_EQ(pngText(textures / "Ramp.png", "repeating"), "");
}

// Ctrl+A selects both rows (the repeating flags differ: mixed), Export with Skip copies only
// the texture without a file of its name, Replace then overwrites; Ctrl+Shift+A selects none.
TEST_F(Manager, CtrlASelectsEveryRowWithMixedFlagsAndExportSkipsOrReplacesConflicts) {
  const fs::path out = dir.path() / "out";
  fs::create_directories(out);
  std::ofstream(out / "Tile.png") << "older";
  struct Seen {
    LRESULT repeating = -1, favourite = -1;
    bool deleteEnabled = false;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    HWND dialog = qxtest::shownThreadWindowTitled(u"Mottlex Texture Manager");
    Seen s;
    s.repeating = SendMessageW(qxtest::childItemWindow(dialog, 8), BM_GETCHECK, 0, 0);
    s.favourite = SendMessageW(qxtest::childItemWindow(dialog, 11), BM_GETCHECK, 0, 0);
    s.deleteEnabled = IsWindowEnabled(qxtest::childItemWindow(dialog, 13)) != 0;
    seen.push_back(s);
  };
  auto list = [] {
    return qxtest::childItemWindow(qxtest::shownThreadWindowTitled(u"Mottlex Texture Manager"), 4);
  };
  qxhost::ui::setModalProbe("one", [&] {
    pressCtrlKey(list(), 'A', false);
    look();
  });
  qxhost::ui::setModalProbe("two", [&] {
    pressCtrlKey(list(), 'A', true);
    look();
  });
  ASSERT_EQ(run(answer(kManager, 4, "probe one") + "file-dialog " + out.string() + "\n" +
                answer(kManager, 12, "click") + answer(kConflict, 4, "click") +
                answer(kManager, 2, "probe two") + answer(kManager, 2, "click")),
            std::vector<std::string>{});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].repeating, BST_INDETERMINATE);
  EXPECT_EQ(seen[0].favourite, BST_UNCHECKED);
  EXPECT_TRUE(seen[0].deleteEnabled);
  EXPECT_FALSE(seen[1].deleteEnabled);
  EXPECT_TRUE(fs::exists(out / "Ramp.png"));
  std::ifstream older(out / "Tile.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older");

  qxhost::ui::clearAlerts();
  qxhost::ui::setModalProbe("three", [&] { pressCtrlKey(list(), 'A', false); });
  ASSERT_EQ(run(answer(kManager, 4, "probe three") + "file-dialog " + out.string() + "\n" +
                answer(kManager, 12, "click") + answer(kConflict, 3, "click") +
                answer(kManager, 2, "click")),
            std::vector<std::string>{});
  std::vector<std::string> alerts;
  for (const qxhost::ui::Alert& a : qxhost::ui::alerts()) alerts.push_back(a.text);
  EXPECT_EQ(alerts, std::vector<std::string>{"Successfully exported 2 textures."});
  EXPECT_EQ(pngText(out / "Tile.png", "category"), "B");
  std::ifstream copy(out / "Ramp.png", std::ios::binary),
      own(textures / "Ramp.png", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}),
            std::string(std::istreambuf_iterator<char>(own), {}));
}

// Both rows selected, one of them used: "One of the textures"; a name beyond ASCII is shown
// as it is.
TEST_F(Manager, TheInUseWarningNamesARenamedRowBeyondAscii) {
  ItemState warning;
  qxhost::ui::setModalProbe("one", [&] { warning = itemOf(u"Texture Manager", 4); });
  qxhost::ui::setModalProbe("all", [&] {
    pressCtrlKey(
        qxtest::childItemWindow(qxtest::shownThreadWindowTitled(u"Mottlex Texture Manager"), 4),
        'A', false);
  });
  ASSERT_EQ(run(answer(kManager, 4, "entry 1") + answer(kManager, 5, "click") +
                answer(kRename, 5,
                       "text \xC3\x89"
                       "corce \xE6\x9C\xA8") +
                answer(kRename, 1, "click") + answer(kManager, 4, "probe all") +
                answer(kManager, 13, "click") + answer(kWarning, 1, "probe one") +
                answer(kWarning, 2, "click") + answer(kManager, 2, "click")),
            std::vector<std::string>{});
  EXPECT_EQ(warning.text,
            u"One of the textures you are about to delete (\u00C9corce \u6728) is being used in "
            u"the current document.\n\nThe deleted texture won't be visible in art objects "
            u"that are subsequently edited until a texture of the same name is again present "
            u"in the texture library.");
}

// Clicks on the header: Size, Size again (descending), then Name; the state is kept.
TEST_F(Manager, ASecondClickOnAColumnReversesAndTheStateIsStored) {
  ASSERT_EQ(run(answer(kManager, 3, "drag 600 15 600 15 steps 1") +
                answer(kManager, 3, "drag 600 15 600 15 steps 1") + answer(kManager, 1, "click")),
            std::vector<std::string>{});
  ASSERT_EQ(host.shutdownAll(), 0);
  int32_t state = -1;
  ASSERT_EQ(prefs->GetIntegerPreference("Mottlex", "MXManagedSort", &state), 0);
  EXPECT_EQ(state, 16 + 5);
}

// The place stored under MXManageDlgPos is where the dialog opens; OK stores where it is.
TEST_F(Manager, TheDialogOpensAtItsStoredPlaceAndOkStoresIt) {
  prefs->PutPointPreference("Mottlex", "MXManageDlgPos", HostPrefPoint{40, 50});
  RECT at{};
  qxhost::ui::setModalProbe("one", [&] {
    GetWindowRect(qxtest::shownThreadWindowTitled(u"Mottlex Texture Manager"), &at);
    SetWindowPos(qxtest::shownThreadWindowTitled(u"Mottlex Texture Manager"), nullptr, 70, 90, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  });
  ASSERT_EQ(run(answer(kManager, 4, "probe one") + answer(kManager, 1, "click")),
            std::vector<std::string>{});
  EXPECT_EQ(at.left, 40);
  EXPECT_EQ(at.top, 50);
  HostPrefPoint stored{0, 0};
  ASSERT_EQ(prefs->GetPointPreference("Mottlex", "MXManageDlgPos", &stored), 0);
  EXPECT_EQ(stored.h, 70);
  EXPECT_EQ(stored.v, 90);
}

class ManagerWithWide : public Manager {
 protected:
  ManagerWithWide() { wide = true; }
};

// Wide (300 pixels) is selected: a press and release on the magnifier square flips the
// preview mode, one elsewhere in the preview does not; with only small rows selected the
// square does nothing.
TEST_F(ManagerWithWide, TheMagnifierSquareFlipsThePreviewModeOnlyForALargeTexture) {
  // Rows by name: Ramp, Tile, Wide.
  ASSERT_EQ(
      run(answer(kManager, 4, "entry 3") + answer(kManager, 14, "drag 100 100 100 100 steps 1") +
          answer(kManager, 14, "drag 205 205 205 205 steps 1") + answer(kManager, 4, "entry 1") +
          answer(kManager, 14, "drag 205 205 205 205 steps 1") + answer(kManager, 1, "click")),
      std::vector<std::string>{});
  ASSERT_EQ(host.shutdownAll(), 0);
  HostBool fit = 0;
  ASSERT_EQ(prefs->GetBooleanPreference("Mottlex", "MXManagedThumbFit", &fit), 0);
  EXPECT_EQ(fit, 1);
}

}  // namespace
