// The module's first start in the headless host writes the built-in profiles once, and only
// a start at which all of them reached the disk counts as that once.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <iterator>
#include <fstream>
#include <string>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "host/HostSuites.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"

namespace {

namespace fs = std::filesystem;

// Each test plays one or more whole module sessions through run(), then checks what they left
// behind: the files in folder() and the preference behind writtenFlag(). Both carry over from one
// run() to the next within a test, which is how a later start is told from the first.
class BuiltInProfiles : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    preferences = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
  }
  void TearDown() override {
    host.shutdownAll();
    qxhost::fx::reset();
    qxhost::doc::Model::current().clear();
  }
  void run() {
    // A second run() in the same test finds the module already loaded and only starts it again. A
    // failed ASSERT here leaves run() alone, not the calling test, whose own checks still execute.
    if (host.find("Pathmend") == nullptr) ASSERT_NE(host.load(PATHMEND_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    ASSERT_EQ(host.shutdownAll(), 0) << qxtest::logText(host);
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    qxhost::fx::reset();
  }
  fs::path folder() const {
    return appData.path() / "Brivel Graphics" / "Pathmend" / "PathmendProfiles";
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    // Directories are listed as well as files, and a missing folder throws, which fails the test.
    for (const auto& e : fs::directory_iterator(folder()))
      names.insert(e.path().filename().string());
    return names;
  }
  HostBool writtenFlag() const {
    // Starting at 2, neither false nor true, keeps a call that leaves v untouched from passing as
    // either answer.
    HostBool v = 2;
    preferences->GetBooleanPreference("Pathmend", "BrivelProfilesWritten", &v);
    return v;
  }

  qxtest::OwnAppData appData;
  const HostPreferenceSuite* preferences = nullptr;
};

// A sorted set, like the result of files(), so the order in which the directory is read does not
// matter.
const std::set<std::string> kNames = {"Adobe Acrobat PDF Files",
                                      "Adobe Capture",
                                      "Adobe Illustrator Draw",
                                      "Adobe InDesign",
                                      "Affinity Designer",
                                      "Basic Clean Up",
                                      "CAD Files",
                                      "Corel Draw",
                                      "Excel + Word + PowerPoint",
                                      "Freehand",
                                      "Generic EPS",
                                      "Live Trace (Adobe Illustrator)",
                                      "Optimized Clean Up",
                                      "Pages + Keynote + Numbers",
                                      "QuarkXpress",
                                      "Reduce File Size",
                                      "Wacom Bamboo Spark"};

TEST_F(BuiltInProfiles, FirstStartWritesThemAndLaterStartsNeverAgain) {
  run();
  EXPECT_EQ(files(), kNames);
  // The sum is 500 bytes here and 240 for each of the next two.
  EXPECT_EQ(fs::file_size(folder() / "Reduce File Size"), 6u + 26u * 19u);
  EXPECT_EQ(fs::file_size(folder() / "Basic Clean Up"), 6u + 26u * 9u);
  EXPECT_EQ(fs::file_size(folder() / "CAD Files"), 6u + 26u * 9u);
  const auto bytes = [this](const char* name) {
    // An unreadable file yields an empty string, so two missing profiles would compare equal; the
    // check for non-empty content below rules that out.
    std::ifstream in(folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes("Adobe Illustrator Draw"), bytes("Adobe Capture"));
  EXPECT_FALSE(bytes("Adobe Capture").empty());
  EXPECT_EQ(writtenFlag(), 1);
  // With two of the 17 gone and the flag still 1, the next start must leave 15.
  fs::remove(folder() / "CAD Files");
  fs::remove(folder() / "Freehand");
  run();
  EXPECT_EQ(files().size(), 15u) << "deleted built-ins stay deleted";
  EXPECT_EQ(files().count("CAD Files"), 0u);
}

TEST_F(BuiltInProfiles, AStartThatCouldNotWriteOneTriesAgainNextTime) {
  // A directory holding the name makes opening it as a file for writing fail.
  fs::create_directories(folder() / "Generic EPS");  // where that profile's file belongs
  run();
  EXPECT_EQ(files().size(), 17u);  // sixteen profiles and the folder in the way
  EXPECT_EQ(writtenFlag(), 0);
  // Removes a directory only while it is empty, and throws otherwise.
  fs::remove(folder() / "Generic EPS");
  run();
  EXPECT_EQ(files(), kNames);
  // The name alone would also match a directory, so the file type is checked separately.
  EXPECT_EQ(fs::is_regular_file(folder() / "Generic EPS"), true);
  EXPECT_EQ(writtenFlag(), 1);
}

}  // namespace
