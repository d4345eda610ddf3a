// The unoutline set editor worked through its windows, from the preferences' "Configure...",
// with scripted answers: switching sets with changes asks first, renaming over another set's
// name is refused until a free name is typed, and the files are what the steps leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostLog.h"
#include "HostSuiteFixture.h"
#include "OwnAppData.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEditor = "Pathmend Unoutline Text Set Configuration";

class UnoutlineSetWindows : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    const auto* preferences =
        acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    preferences->PutBooleanPreference("Pathmend", "BrivelProfilesWritten", 1);
    // The sets are read when the module starts.
    fs::create_directories(folder());
    put("Other", "version: 1\nDejaVuSans\n");
    put("Seed", "version: 1\nDejaVuSans\nDejaVuSerif\n");
    openDocument("sets", 400, 400);
    ASSERT_NE(host.load(QXHUB_MODULE), nullptr);
    ASSERT_NE(host.load(PATHMEND_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    ASSERT_TRUE(run("menu Pathmend Panel Menu Item"));
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::fx::reset();
    qxhost::doc::Model::current().clear();
  }
  bool run(const std::string& lines) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    const bool ok = sc.run(host, lines);
    EXPECT_TRUE(qxhost::ui::takeModalFailures().empty()) << lines;
    return ok;
  }
  fs::path folder() const {
    return appData.path() / "Brivel Graphics" / "Pathmend" / "PathmendUnoutlineSets";
  }
  void put(const char* name, const std::string& text) {
    std::ofstream(folder() / name, std::ios::binary) << text;
  }
  std::string contents(const char* name) {
    std::ifstream in(folder() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string editor(const std::string& answer) {
    return std::string("dialog-answer ") + kEditor + " | " + answer + "\n";
  }

  qxtest::OwnAppData appData;
};

TEST_F(UnoutlineSetWindows, SwitchingWithChangesAsksAndRenamingOverAnotherSetIsRefused) {
  // Sets: [New Set], Other, Seed. Seed loses DejaVu Serif; choosing Other asks and Cancel
  // stays on the changed Seed, which is saved; renaming it to "Other" leaves OK disabled:
  // the host reports the click it could not make and the rename dialog goes unanswered.
  qxhost::Scenario sc;
  qxhost::ui::addUICommands(sc);
  EXPECT_FALSE(sc.run(host, "dialog-answer Pathmend Preferences | 38 | click\n" +
                                editor("13 | entry 3") + editor("15 | entry 2") +
                                editor("8 | click") + editor("13 | entry 2") +
                                "dialog-answer Switch Unoutline Sets | 2 | click\n" +
                                editor("18 | click") + editor("17 | click") +
                                "dialog-answer Rename Unoutline Set | 5 | text Other\n"
                                "dialog-answer Rename Unoutline Set | 1 | click\n"
                                "flyout Pathmend | 39\n"));
  qxhost::ui::takeModalFailures();
  ASSERT_EQ(sc.failures().size(), 1u) << qxtest::logText(host);
  EXPECT_NE(sc.failures()[0].find("'Rename Unoutline Set' shows no enabled item 1"),
            std::string::npos)
      << sc.failures()[0];
  EXPECT_EQ(contents("Seed"), "version: 1\nDejaVuSans\n");
  EXPECT_EQ(contents("Other"), "version: 1\nDejaVuSans\n");

  // A free name is taken: the file moves, its fonts stay.
  ASSERT_TRUE(run("dialog-answer Pathmend Preferences | 38 | click\n" + editor("13 | entry 3") +
                  editor("17 | click") +
                  "dialog-answer Rename Unoutline Set | 5 | text Fresh\n"
                  "dialog-answer Rename Unoutline Set | 1 | click\n" +
                  editor("2 | click") +
                  "dialog-answer Pathmend Preferences | 2 | click\n"
                  "flyout Pathmend | 39\n"))
      << qxtest::logText(host);
  EXPECT_EQ(contents("Fresh"), "version: 1\nDejaVuSans\n");
  EXPECT_EQ(contents("Other"), "version: 1\nDejaVuSans\n");
  EXPECT_FALSE(fs::exists(folder() / "Seed"));
}

TEST_F(UnoutlineSetWindows, LeavingWithChangesAsksAndContinueDropsThem) {
  // Other gains the first available font; Done asks and Cancel stays in the editor, where
  // Save writes two fonts. Then a font is removed: Done asks and Continue leaves unsaved.
  ASSERT_TRUE(run("dialog-answer Pathmend Preferences | 38 | click\n" + editor("13 | entry 2") +
                  editor("6 | entry 1") + editor("7 | click") + editor("2 | click") +
                  "dialog-answer Exit Unoutline Set Configuration | 2 | click\n" +
                  editor("18 | click") + editor("15 | entry 1") + editor("8 | click") +
                  editor("2 | click") +
                  "dialog-answer Exit Unoutline Set Configuration | 1 | click\n"
                  "dialog-answer Pathmend Preferences | 2 | click\n"
                  "flyout Pathmend | 39\n"))
      << qxtest::logText(host);
  const std::string other = contents("Other");
  EXPECT_EQ(other.rfind("version: 1\n", 0), 0u) << other;
  EXPECT_EQ(std::count(other.begin(), other.end(), '\n'), 3) << other;
  EXPECT_NE(other.find("\nDejaVuSans\n"), std::string::npos) << other;
  EXPECT_EQ(contents("Seed"), "version: 1\nDejaVuSans\nDejaVuSerif\n");
}

TEST_F(UnoutlineSetWindows, SaveAsOverAnotherSetAndDeletingAfterTheQuestion) {
  // Seed saved as "Other" (a warning, yet allowed) overwrites Other; deleting Seed asks,
  // Cancel keeps it and Delete removes its file.
  ASSERT_TRUE(run("dialog-answer Pathmend Preferences | 38 | click\n" + editor("13 | entry 3") +
                  editor("19 | click") +
                  "dialog-answer Save Unoutline Set As | 4 | text Other\n"
                  "dialog-answer Save Unoutline Set As | 1 | click\n" +
                  editor("13 | entry 3") + editor("16 | click") +
                  "dialog-answer Delete Unoutline Set | 2 | click\n" + editor("16 | click") +
                  "dialog-answer Delete Unoutline Set | 1 | click\n" + editor("2 | click") +
                  "dialog-answer Pathmend Preferences | 2 | click\n"
                  "flyout Pathmend | 39\n"))
      << qxtest::logText(host);
  EXPECT_EQ(contents("Other"), "version: 1\nDejaVuSans\nDejaVuSerif\n");
  EXPECT_FALSE(fs::exists(folder() / "Seed"));
}

}  // namespace

// Alt on the Unoutline Text button: Cancel in the options runs nothing, so no first-use
// question comes; OK (with another set chosen in the popup) goes on to the conversion,
// which asks first.
TEST_F(UnoutlineSetWindows, AltOnUnoutlineTextAsksForTheOptionsFirst) {
  const std::string options = "dialog-answer Unoutline Text | ";
  ASSERT_TRUE(
      run(options + "5 | log\n" + options + "2 | click\npanel-item Pathmend | 5 | click alt"))
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "dialog 'Unoutline Text' item 5: Unoutline Text Set:"), 1)
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "dialog 'Pathmend' item"), 0);

  ASSERT_TRUE(run(options + "6 | rows\n" + options + "6 | entry 3\n" + options + "3 | click\n" +
                  options +
                  "1 | click\ndialog-answer Pathmend | 5 | log\ndialog-answer Pathmend | 2 | "
                  "click\npanel-item Pathmend | 5 | click alt"))
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "dialog 'Pathmend' item 5: A new document"), 1)
      << qxtest::logText(host);
  // The set popup offers every font, then the sets read at start-up, and nothing else.
  const std::string rows = "dialog 'Unoutline Text' item 6 row ";
  for (const std::string row : {"1: [All]", "2: Other", "3: Seed"})
    EXPECT_EQ(qxtest::logCount(host, rows + row), 1) << row << "\n" << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, rows + "4"), 0) << qxtest::logText(host);
}
