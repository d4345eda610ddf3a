// The names of the textures a document uses, as the Texture Manager's Delete gathers them:
// the effects of all art, hidden art and art kept only as a symbol's definition included,
// each name compared exactly with the library texture's.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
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
#include "ArtNamed.h"

namespace {

namespace doc = qxhost::doc;
namespace fx = qxhost::fx;
namespace fs = std::filesystem;

void writeGreyPng(const fs::path& file, unsigned w, unsigned h, uint8_t light) {
  std::vector<uint8_t> pixels;
  for (unsigned i = 0; i < w * h; ++i) {
    pixels.push_back(static_cast<uint8_t>(light + i));
    pixels.push_back(255);
  }
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, pixels, w, h, LCT_GREY_ALPHA), 0u);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

std::u16string windowText(const std::u16string& title, int id) {
  HWND item = qxtest::childItemWindow(qxtest::shownThreadWindowTitled(title), id);
  if (item == nullptr) return u"(no item)";
  WCHAR text[512] = {};
  GetWindowTextW(item, text, 512);
  return reinterpret_cast<const char16_t*>(text);
}

class DocumentTextureNames : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(textures);
    // The library holds Ramp and Tile alone (the samples are not written); the Manager
    // lists them in that order.
    writeGreyPng(textures / "Ramp.png", 40, 20, 0);
    writeGreyPng(textures / "Tile.png", 8, 4, 90);
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(MOTTLEX_MODULE), nullptr);
    const void* p = nullptr;
    ASSERT_EQ(
        host.basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p), 0);
    const auto* prefs = static_cast<const HostPreferenceSuite*>(p);
    prefs->PutBooleanPreference("Mottlex", "SampleTextures2Written", 1);
    prefs->PutUnicodeStringPreference("Mottlex", "MXCurrentTexture", u"Ramp");
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
  }
  void TearDown() override {
    qxhost::ui::setModalProbe("warning", nullptr);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  std::vector<std::string> play(const std::string& lines) {
    return qxtest::playModuleScenario(host, lines);
  }
  // A new drawing of two boxes "a" and "b", each with one texture effect naming `names[i]`.
  void openBoxes(const std::u16string (&names)[2]) {
    const fs::path drawing = dir.path() / ("boxes" + std::to_string(++drawings) + ".svg");
    std::ofstream(drawing)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\">"
           "<rect id=\"a\" x=\"10\" y=\"10\" width=\"20\" height=\"10\" fill=\"#c04040\"/>"
           "<rect id=\"b\" x=\"60\" y=\"10\" width=\"20\" height=\"10\" fill=\"#40c040\"/>"
           "</svg>\n";
    ASSERT_EQ(play("open " + drawing.string() +
                   "\napply-effect BRVGTexture to a\napply-effect BRVGTexture to b\n"),
              std::vector<std::string>{});
    doc::Model& m = doc::Model::current();
    for (int i = 0; i < 2; ++i) {
      const doc::ArtRef art = artNamed(i == 0 ? "a" : "b");
      ASSERT_TRUE(art);
      std::vector<fx::Instance> list = fx::instances(art);
      ASSERT_EQ(list.size(), 1u);
      ASSERT_EQ(m.set(list[0].params, "name", names[i]), 0);
      ASSERT_EQ(fx::setInstances(art, list), 0);
    }
  }
  static doc::ArtRef artNamed(const std::string& name) { return qxtest::artNamed(name); }
  // Opens the Texture Manager, deletes Tile, then Ramp, each row alone, with `answers`
  // for the warnings between, and leaves by `leave` (1 OK, 2 Cancel).
  std::vector<std::string> deleteBoth(const std::string& warnings, int leave) {
    const std::string m = "dialog-answer Mottlex Texture Manager | ";
    return play(m + "4 | entry 2\n" + m + "13 | click\n" + warnings + m + "4 | entry 1\n" + m +
                "13 | click\n" + warnings + m + std::to_string(leave) +
                " | click\n"
                "menu MX Panel Menu Item\nflyout Texture | 8\n");
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-document-names"};
  const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
  qxhost::Host host;
  int drawings = 0;
};

const std::u16string kWarningTail =
    u" is being used in the current document.\n\nThe deleted texture won't be visible in art "
    u"objects that are subsequently edited until a texture of the same name is again present "
    u"in the texture library.";

// Ramp used only by hidden art, Tile only inside a symbol's definition: deleting either
// warns with its name.
TEST_F(DocumentTextureNames, HiddenArtAndSymbolDefinitionsCountAsUses) {
  openBoxes({u"Ramp", u"Tile"});
  doc::Model& m = doc::Model::current();
  const doc::ArtRef a = artNamed("a"), b = artNamed("b");
  ASSERT_EQ(m.setUserAttrs(a, doc::attr::kHidden, doc::attr::kHidden), 0);
  qxhost::color::SymbolRef symbol{};
  ASSERT_EQ(qxhost::color::Resources::current().newSymbol(m.currentDocument(), "Boxes", b, symbol),
            0);
  ASSERT_EQ(m.disposeArt(b), 0);
  std::vector<std::u16string> shown;
  qxhost::ui::setModalProbe("warning", [&] { shown.push_back(windowText(u"Texture Manager", 4)); });
  ASSERT_EQ(deleteBoth("dialog-answer Texture Manager | 1 | probe warning\n"
                       "dialog-answer Texture Manager | 1 | click\n",
                       2),
            std::vector<std::string>{});
  EXPECT_EQ(shown, (std::vector<std::u16string>{
                       u"The texture you are about to delete (Tile)" + kWarningTail,
                       u"The texture you are about to delete (Ramp)" + kWarningTail}));
  // The Manager was cancelled: the files stay.
  EXPECT_TRUE(fs::exists(textures / "Ramp.png"));
  EXPECT_TRUE(fs::exists(textures / "Tile.png"));
}

// Effects naming "ramp" and "TILE" use neither library texture: both go without a warning
// (one would find no answer and fail the run).
TEST_F(DocumentTextureNames, ANameDifferingInCaseIsNoUse) {
  openBoxes({u"ramp", u"TILE"});
  ASSERT_EQ(deleteBoth("", 1), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(textures / "Ramp.png"));
  EXPECT_FALSE(fs::exists(textures / "Tile.png"));
}

}  // namespace
