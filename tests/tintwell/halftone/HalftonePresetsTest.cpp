// Halftone's 16 settings presets: written by TintwellNeo.aip into a new HalftoneV4 folder
// under Presets when the application has started, byte for byte the texts it ships; those
// texts are older settings texts ("dot type", no "new algorithm") that read as their
// names promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "HostLog.h"
#include "OwnAppData.h"
#include "host/PlumbingSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/BinaryStream.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tintwell/halftone/HalftoneSettings.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The file names (the string table) and texts (the resource list) the sources give.
std::map<std::string, std::string> shippedPresets() {
  const fs::path resources = TINTWELL_RESOURCES;
  std::map<std::string, std::string> files;
  std::ifstream list(resources / "resources.txt");
  for (std::string type, id, file; list >> type;) {
    if (type == "PRST" && list >> id >> file) files[id] = contents(resources / file);
    else std::getline(list, file);
  }
  std::map<std::string, std::string> presets;
  std::ifstream strings(resources / "strings" / "HalftonePresets.txt");
  for (std::string line; std::getline(strings, line);) {
    const size_t quote = line.find('"');
    const std::string id = line.substr(0, line.find(' '));
    if (quote != std::string::npos && files.count(id))
      presets[line.substr(quote + 1, line.rfind('"') - quote - 1)] = files[id];
  }
  return presets;
}

tintwell::HalftoneParameters readText(std::string text, tintwell::DocumentColorModel model) {
  tintwell::HalftoneParameters p;
  tintwell::resetHalftoneParameters(p, model, true, false);
  qxartkit::PMemory in;
  in.attach(text.data(), text.size());
  EXPECT_EQ(tintwell::readHalftoneSettings(p, in, model), 0);
  tintwell::validateHalftoneParameters(p, model);
  return p;
}

TEST(HalftonePresets, WrittenOnceIntoANewFolder) {
  qxtest::OwnAppData appData;
  const fs::path folder =
      appData.path() / "Brivel Graphics" / "Tintwell" / "Presets" / "HalftoneV4";
  const auto start = [] {
    qxhost::Host host;
    ASSERT_NE(host.load(TINTWELL_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
  };
  start();
  const auto shipped = shippedPresets();
  ASSERT_EQ(shipped.size(), 16u);
  std::map<std::string, std::string> written;
  for (const auto& e : fs::directory_iterator(folder))
    written[e.path().filename().string()] = contents(e);
  EXPECT_EQ(written, shipped);
  // A folder that exists stays as the user left it.
  fs::remove(folder / "Wild.TNH");
  start();
  EXPECT_FALSE(fs::exists(folder / "Wild.TNH"));
  EXPECT_TRUE(fs::exists(folder / "Abstract.TNH"));
}

class HalftonePresetTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    qxhost::doc::Model::current().newDocument("presets", {0, 100, 100, 0});
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    qxhost::doc::Model::current().clear();
  }
  static std::vector<HostSuiteRow> rows() {
    return {{HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
             hostSuiteSlot(&sAICharacterEncoding)}};
  }
  qxhost::Host host;
};

TEST_F(HalftonePresetTexts, ReadAsTheirNamesPromise) {
  const auto presets = shippedPresets();
  using tintwell::DocumentColorModel;
  // "Abstract": Sampled, 3 DPI, squares (the older numbering's 1), the legacy placement
  // with except edges on (no "new algorithm" line).
  const auto abstract = readText(presets.at("Abstract.TNH"), DocumentColorModel::Cmyk);
  EXPECT_EQ(abstract.type, 2);
  EXPECT_EQ(abstract.dpi, 3);
  EXPECT_EQ(abstract.dotType, tintwell::halftone::kSquare);
  EXPECT_EQ(abstract.newAlgorithm, 0);
  EXPECT_EQ(abstract.exceptEdges, 1);
  EXPECT_EQ(abstract.alignmentH, -1);
  EXPECT_EQ(abstract.dotTintAdjustment, 2);
  for (const auto& [name, text] : presets) {
    EXPECT_EQ(text.find("new algorithm"), std::string::npos) << name;
    EXPECT_NE(text.find("dot type: "), std::string::npos) << name;
    EXPECT_EQ(text.find("dot type v2"), std::string::npos) << name;
  }
  struct Case {
    const char* name;
    int type, pattern, method, dotType;
  };
  for (const Case c :
       {Case{"Alphabet Soup.TNH", 0, 0, 0, 4}, Case{"Halftone Rosette.TNH", 1, 0, 0, 0},
        Case{"Fine Radial with diagonal origins.TNH", 0, 2, 6, 0},
        Case{"Radial Sampled Line Cut.TNH", 2, 2, 7, 3},
        Case{"Square Block - 45deg.TNH", 0, 0, 0, 2}, Case{"Wild.TNH", 2, 1, 0, 0},
        Case{"Wood Cut.TNH", 0, 0, 0, 3}}) {
    const auto p = readText(presets.at(c.name), DocumentColorModel::Rgb);
    EXPECT_EQ(p.type, c.type) << c.name;
    EXPECT_EQ(p.pattern, c.pattern) << c.name;
    EXPECT_EQ(p.method, c.method) << c.name;
    EXPECT_EQ(p.dotType, c.dotType) << c.name;
  }
  const auto fox = readText(presets.at("The Quick Brown Fox.TNH"), DocumentColorModel::Rgb);
  EXPECT_EQ(fox.characters, u"THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG ");
  EXPECT_EQ(fox.characterSelection, 1);
  // The LCD presets in an RGB document: red, green and blue side by side a third of a
  // cell apart.
  const auto lcd =
      readText(presets.at("LCD vertically aligned (RGB only).TNH"), DocumentColorModel::Rgb);
  ASSERT_EQ(lcd.separations.size(), 3u);
  EXPECT_EQ(lcd.separations[0].offsetX, -3);
  EXPECT_EQ(lcd.separations[2].offsetX, 3);
  const auto inverse = readText(presets.at("Inverse Mono Dots.TNH"), DocumentColorModel::Cmyk);
  EXPECT_EQ(inverse.dotGainCurve.points[0][1], 255);
  EXPECT_EQ(inverse.dotGainCurve.points[1][1], 0);
}

}  // namespace
