// Halftone's Settings Manager in TintwellNeo.aip, driven through the Halftone dialog as a
// user would: a saved file loaded into the dialog and saved again under the proposed name,
// the Save dialog's warnings, and the Manage dialog's delete and rename, read back from the
// HalftoneV4 folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "plugin_base/Envoy.h"
#include "products/shared/artkit/BinaryStream.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "tintwell/halftone/HalftoneSettings.h"
#include "qxwin_test.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A settings text unlike the factory one: Sampled, radial, 3 DPI, squares at 150 %.
std::string customText() {
  tintwell::HalftoneParameters p;
  tintwell::resetHalftoneParameters(p, tintwell::DocumentColorModel::Rgb, true, false);
  p.type = 2;
  p.pattern = 2;
  p.method = 5;
  p.dpi = 3;
  p.dotType = 2;
  p.dotScaleWidth = p.dotScaleHeight = 1.5;
  qxartkit::PMemory counting;
  EXPECT_EQ(tintwell::writeHalftoneSettings(p, counting), 0);
  std::string text(counting.position(), '\0');
  qxartkit::PMemory out;
  out.attach(text.data(), text.size());
  EXPECT_EQ(tintwell::writeHalftoneSettings(p, out), 0);
  return text;
}

constexpr const char* kTitle = "Tintwell Halftone";

class HalftoneSettingsManager : public ::testing::Test {
 protected:
  void SetUp() override {
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    ASSERT_NE(host.load(TINTWELL_MODULE), nullptr);
    ASSERT_EQ(host.startAll(), 0) << qxtest::logText(host);
    // Only what each test puts into the folder.
    ASSERT_TRUE(fs::is_directory(folder));
    for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
    drawing = appData.path() / "drawing.svg";
    std::ofstream(drawing)
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="box" x="10" y="10" width="50" height="50" fill="rgb(51,102,153)"/>
</svg>
)svg";
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  // Opens the Halftone dialog on the box with the answers, then cancels it.
  std::string play(const std::string& answers) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    sc.run(host, "open " + drawing.string() + "\n" + answers + "dialog-answer " + kTitle +
                     " | 2 | click\napply-effect Tintwell CS Halftone to box\n");
    std::string failures;
    for (const std::string& f : sc.failures()) failures += f + "\n";
    for (const std::string& f : qxhost::ui::takeModalFailures()) failures += f + "\n";
    return failures;
  }
  static std::string answer(const std::string& title, int item, const std::string& action) {
    return "dialog-answer " + title + " | " + std::to_string(item) + " | " + action + "\n";
  }

  qxtest::OwnAppData appData;
  qxhost::Host host;
  fs::path folder = appData.path() / "Brivel Graphics" / "Tintwell" / "Presets" / "HalftoneV4";
  fs::path drawing;
};

// The popup is worked from the keyboard, as the dialog-answer's "entry" does: every entry
// passed on the way is chosen, so the Save and Manage dialogs on the way are cancelled.
TEST_F(HalftoneSettingsManager, ALoadedFileIsSavedAgainUnderTheProposedName) {
  const std::string text = customText();
  std::ofstream(folder / "Mine.TNH", std::ios::binary) << text;
  std::ofstream(folder / "[Default].TNH") << "type: 1\n";
  std::ofstream(folder / ".hidden.TNH") << "type: 1\n";
  fs::create_directory(folder / "Folder.TNH");
  std::ofstream(folder / "notes.txt") << "not settings\n";
  // The popup holds Save, Manage, the separator and "Mine" alone: its fourth entry loads
  // it; then Save proposes "Untitled Settings 2" and writes what the dialog now shows.
  const std::string failures =
      play(answer(kTitle, 29, "entry 4") + answer("Save Settings", 2, "click") +
           answer("Manage Settings", 2, "click") + answer(kTitle, 29, "entry 1") +
           answer("Save Settings", 1, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{"Mine.TNH", ".hidden.TNH", "Folder.TNH",
                                                    "notes.txt", "Untitled Settings 2.TNH"}));
  EXPECT_EQ(contents(folder / "Untitled Settings 2.TNH"), text);
}

// A file in the folder that holds no settings line (a picture saved under the extension)
// is refused aloud when chosen; the dialog keeps what it showed, so saving again writes the
// settings as they were, not the file's.
TEST_F(HalftoneSettingsManager, AChosenFileWithoutSettingsIsRefusedAloudAndChangesNothing) {
  std::ofstream(folder / "Broken.TNH", std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  qxhost::ui::clearAlerts();
  const std::string failures =
      play(answer(kTitle, 29, "entry 4") + answer("Save Settings", 2, "click") +
           answer("Manage Settings", 2, "click") + answer(kTitle, 29, "entry 1") +
           answer("Save Settings", 1, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  int refused = 0;
  for (const auto& a : qxhost::ui::alerts())
    refused += a.text == "Could not load halftone settings.";
  EXPECT_EQ(refused, 1) << qxtest::logText(host);
  // The settings saved after the refusal still use the dialog's algorithm.
  EXPECT_NE(contents(folder / "Untitled Settings 2.TNH").find("new algorithm: 1"),
            std::string::npos)
      << contents(folder / "Untitled Settings 2.TNH");
}

TEST_F(HalftoneSettingsManager, TheSaveDialogProposesAFreeNameAndWarnsOfBadAndTakenOnes) {
  std::ofstream(folder / "Mine.TNH") << customText();
  std::ofstream(folder / "Untitled Settings 2.TNH") << customText();
  const std::string failures =
      play(answer(kTitle, 29, "entry 1") + answer("Save Settings", 4, "log") +
           answer("Save Settings", 4, "text a/b") + answer("Save Settings", 6, "log") +
           answer("Save Settings", 4, "text Mine") + answer("Save Settings", 6, "log") +
           answer("Save Settings", 2, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(host, "item 4: Untitled Settings 3"), 1) << qxtest::logText(host);
  EXPECT_EQ(
      qxtest::logCount(host, "item 6: That settings file name contains an illegal character."), 1)
      << qxtest::logText(host);
  EXPECT_EQ(qxtest::logCount(
                host, "item 6: That settings file name already exists; saving will overwrite it."),
            1)
      << qxtest::logText(host);
  // Cancel saves nothing.
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{"Mine.TNH", "Untitled Settings 2.TNH"}));
}

TEST_F(HalftoneSettingsManager, ManageDeletesAndRenamesOnOkAndNothingOnCancel) {
  std::ofstream(folder / "A.TNH") << customText();
  std::ofstream(folder / "B.TNH") << customText();
  // Cancel first: the marks are dropped.
  std::string failures =
      play(answer(kTitle, 29, "entry 2") + answer("Save Settings", 2, "click") +
           answer("Manage Settings", 3, "entry 1") + answer("Manage Settings", 5, "click") +
           answer("Manage Settings", 2, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{"A.TNH", "B.TNH"}));
  // Then the first row deleted and the remaining one renamed "C", confirmed.
  failures = play(answer(kTitle, 29, "entry 2") + answer("Save Settings", 2, "click") +
                  answer("Manage Settings", 3, "entry 1") + answer("Manage Settings", 5, "click") +
                  answer("Manage Settings", 3, "entry 1") + answer("Manage Settings", 4, "click") +
                  answer("Rename Settings", 5, "text C") + answer("Rename Settings", 1, "click") +
                  answer("Manage Settings", 1, "click"));
  EXPECT_EQ(failures, "") << qxtest::logText(host);
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{"C.TNH"}));
}

}  // namespace

// "choose" is for items that open a menu; the settings popup shows a list of its own. The
// run tells so and goes on (the list closed as Escape closes it, the dialog cancelled), and
// the unused choice reaches no later menu.
TEST_F(HalftoneSettingsManager, ChooseOnThePopupListFailsAtOnceInsteadOfWaitingForever) {
  const std::string failures = play(answer(kTitle, 29, "choose 2"));
  EXPECT_NE(failures.find("the item opened no menu (a popup list takes entry 2)"),
            std::string::npos)
      << failures;
  EXPECT_TRUE(filesIn(folder).empty()) << "neither Save nor Manage ran";
  EXPECT_EQ(qxwinForgetMenuChoices(), 0u);
}
