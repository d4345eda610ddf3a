// The Texture Manager of Mottlex.aip in the headless host: Rename Texture's rules and a
// rename the files and the document follow, deleting with and without the in-use warning,
// and a new category on the selected row.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <lodepng.h>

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

class Manager : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(textures);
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
    const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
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
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::commands::addCommandCommands(sc);
    fx::addEffectCommands(sc);
    sc.run(host, lines);
    std::vector<std::string> failures = sc.failures();
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures.push_back(f);
    return failures;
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

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-manager"};
  const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
  qxhost::Host host;
};

const std::string kManager = "Mottlex Texture Manager", kRename = "Rename Texture",
                  kNewCategory = "New Texture Category", kWarning = "Texture Manager";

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

}  // namespace
