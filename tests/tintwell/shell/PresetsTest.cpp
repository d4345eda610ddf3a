// TintwellNeo.aip's built-in options presets: written into a new Options folder when the
// application has started (the folders above it made too), byte for byte the texts the
// module ships; a folder that exists is never filled again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The presets' names and texts as the sources give them (the string table beside the
// resource list).
std::map<std::string, std::string> shippedPresets() {
  const fs::path resources = TINTWELL_RESOURCES;
  std::map<std::string, std::string> files;  // resource id -> preset file
  std::ifstream list(resources / "resources.txt");
  for (std::string type, id, file; list >> type;) {
    if (type == "PRST" && list >> id >> file) files[id] = contents(resources / file);
    else std::getline(list, file);
  }
  std::map<std::string, std::string> presets;
  std::ifstream strings(resources / "strings" / "Presets.txt");
  for (std::string line; std::getline(strings, line);) {
    const size_t quote = line.find('"');
    const std::string id = line.substr(0, line.find(' '));
    if (quote != std::string::npos && files.count(id))
      presets[line.substr(quote + 1, line.rfind('"') - quote - 1)] = files[id];
  }
  return presets;
}

std::map<std::string, std::string> folderFiles(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir))
    files[e.path().filename().string()] = contents(e);
  return files;
}

class TintwellPresets : public ::testing::Test {
 protected:
  void run() {
    qxhost::Host host;
    ASSERT_NE(host.load(TINTWELL_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
  }
  fs::path options() const { return appData.path() / "Brivel Graphics" / "Tintwell" / "Options"; }
  qxtest::OwnAppData appData;
};

TEST_F(TintwellPresets, AFreshProfileGetsTheTwelvePresets) {
  ASSERT_FALSE(fs::exists(appData.path() / "Brivel Graphics"));
  run();
  const auto shipped = shippedPresets();
  ASSERT_EQ(shipped.size(), 12u);
  EXPECT_EQ(folderFiles(options()), shipped);
  EXPECT_NE(shipped.at("Rich Black to Pure Black (90%)").find("/convertRichBlackValue 0.900000\n"),
            std::string::npos);
}

TEST_F(TintwellPresets, AnOptionsFolderThatExistsIsLeftAsItIs) {
  // A start that finds the folder (the user removed one preset and changed another) leaves
  // it as it is.
  run();
  fs::remove(options() / "Only adjust vectors");
  std::ofstream(options() / "Ignore White (0%)", std::ios::trunc) << "/ignoreWhite 0\n";
  const auto before = folderFiles(options());
  run();
  EXPECT_EQ(folderFiles(options()), before);
  EXPECT_EQ(before.count("Only adjust vectors"), 0u);
}

}  // namespace
