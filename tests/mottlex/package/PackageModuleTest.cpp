// Package Textures of Mottlex.aip in the headless host: a document with a texture the
// library lacks asks once; Continue packages the others into "<document>_Textures" beside
// the document, Cancel packages nothing and opens no further dialog.
#include <gtest/gtest.h>

#include <qxwin_test.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <lodepng.h>

#include "ScenarioPlay.h"
#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "TempFolder.h"
#include "host/HostUISuites.h"
#include "qxhost/App.h"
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

void writeGreyPng(const fs::path& file, unsigned seed) {
  std::vector<uint8_t> p;
  for (unsigned i = 0; i < 16 * 8; ++i) p.insert(p.end(), {static_cast<uint8_t>(i * seed), 255});
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, p.data(), 16, 8, LCT_GREY_ALPHA), 0u);
  ASSERT_EQ(lodepng::save_file(png, file.string()), 0u);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(textures);
    writeGreyPng(textures / "Ramp.png", 3);
    writeGreyPng(textures / "Tile.png", 5);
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
    std::ofstream(drawing) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" "
                              "height=\"400\"><rect id=\"a\" x=\"10\" y=\"10\" width=\"20\" "
                              "height=\"10\" fill=\"#c04040\"/><rect id=\"b\" x=\"50\" "
                              "y=\"10\" width=\"20\" height=\"10\" fill=\"#40c040\"/></svg>\n";
    // a uses Ramp; b a texture the library lacks.
    ASSERT_EQ(play("open " + drawing.string() +
                   "\napply-effect BRVGTexture to a\napply-effect BRVGTexture to b\n"),
              std::vector<std::string>{});
    doc::Model& m = doc::Model::current();
    doc::ArtRef b{};
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (!b && m.artName(a, n) == 0 && n == "b") b = a;
    });
    std::vector<fx::Instance> list = fx::instances(b);
    ASSERT_EQ(list.size(), 1u);
    const doc::ArrayRef hash = m.newArray();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(m.insertAt(hash, i, 7), 0);
    ASSERT_EQ(m.set(list[0].params, "name", doc::Value{std::u16string(u"Gone")}), 0);
    ASSERT_EQ(m.set(list[0].params, "hash", doc::Value{hash}), 0);
    ASSERT_EQ(fx::setInstances(b, list), 0);
    qxhost::ui::clearAlerts();
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  std::vector<std::string> play(const std::string& lines) {
    return qxtest::playModuleScenario(host, lines);
  }
  // Package Textures from the panel's menu, with the answers given.
  std::vector<std::string> run(const std::string& answers) {
    return play(answers + "menu MX Panel Menu Item\nflyout Texture | 11\n");
  }
  std::vector<std::string> alerts() {
    std::vector<std::string> out;
    for (const qxhost::ui::Alert& a : qxhost::ui::alerts()) out.push_back(a.text);
    return out;
  }

  qxtest::OwnAppData appData;
  qxtest::TempFolder dir{"mottlex-package"};
  const fs::path textures = appData.path() / "Brivel Graphics" / "Mottlex" / "Textures";
  const fs::path drawing = dir.path() / "box.svg";
  qxhost::Host host;
};

const std::string kAnswerFirst = "dialog-answer Package Textures | 1 | click\n";

TEST_F(Package, TheMissingTextureAsksOnceAndContinuePackagesTheOthers) {
  // Continue in the warning, then Package in the packaging dialog (both are titled alike).
  ASSERT_EQ(run(kAnswerFirst + kAnswerFirst), std::vector<std::string>{});
  EXPECT_EQ(alerts(), std::vector<std::string>{"Texture packaging complete."});
  const fs::path folder = dir.path() / "box.svg_Textures";
  std::vector<std::string> files;
  for (const auto& f : fs::directory_iterator(folder))
    files.push_back(f.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"Ramp.png"});
  EXPECT_EQ(bytesOf(folder / "Ramp.png"), bytesOf(textures / "Ramp.png"));
}

TEST_F(Package, CancelInTheWarningPackagesNothing) {
  // A packaging dialog after the warning would find no answer and fail the run.
  ASSERT_EQ(run("dialog-answer Package Textures | 2 | click\n"), std::vector<std::string>{});
  EXPECT_EQ(alerts(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(dir.path() / "box.svg_Textures"));
}

}  // namespace
