// The adjuster dialog's Load and Save buttons: the file dialogs as the user answers them,
// the adjuster's own file read and written, its parameters kept when a load fails, and the
// messages of each failure. The files are written and read here byte by byte.
#include <gtest/gtest.h>

#include <windows.h>
#include <qxwin_test.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "HostLog.h"
#include "QXDM/Startup.h"
#include "TempFolder.h"
#include "TestAdjuster.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/adjust/SettingsFileDialogs.h"

namespace {

namespace fs = std::filesystem;
using qxadjust::fourCharCode;

// An adjuster with a settings file of its own: "TSET", a version (1) and a level, all
// big-endian. A read takes the level before it checks it, so a refused file has already
// changed the parameters when it fails.
class FileAdjuster : public adjusttest::TestAdjuster {
 public:
  using TestAdjuster::TestAdjuster;
  void getSettingsFileFilter(std::string& filter, bool) override { filter = "Test (*.TST):*.TST:"; }
  int32_t readSettingsFile(qxartkit::QXTintwellFile& s, const char* extension) override {
    extensions.emplace_back(extension);
    uint32_t magic = 0;
    int32_t version = 0;
    if (!s.readInt32(magic) || magic != fourCharCode("TSET")) return fourCharCode("BADF");
    if (!s.readInt32(version)) return fourCharCode("BADF");
    s.readInt32(level);
    if (version != 1) return qxadjust::code::kOtherVersion;
    if (level < 0) return qxadjust::code::kInvalid;
    return s.status() ? 0 : fourCharCode("BADF");
  }
  int32_t writeSettingsFile(qxartkit::QXTintwellFile& s, const char*) override {
    s.writeInt32(fourCharCode("TSET"));
    s.writeInt32(1);
    s.writeInt32(static_cast<uint32_t>(level));
    return 0;
  }
  int32_t level = 5;
  std::vector<std::string> extensions;
};

std::string bytes(uint32_t magic, int32_t version, int32_t level) {
  std::string out;
  for (uint32_t v : {magic, static_cast<uint32_t>(version), static_cast<uint32_t>(level)})
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
  return out;
}

class SettingsFileButtons : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    message.check = kHostMessageCheck;
    message.basic = host.basicSuite();
    QXDM::startup(&message);
    qxwinClearFileDialogAnswers();
    fileDialogLog();
  }
  void TearDown() override {
    QXDM::shutdown();
    qxwinClearFileDialogAnswers();
    sAIFilePath = nullptr;
    AdjustTest::TearDown();
  }
  static void answer(const fs::path& file) { qxwinQueueFileDialogAnswer(file.u16string().c_str()); }
  // Taking the log empties it.
  static std::string fileDialogLog() {
    std::string text(16384, '\0');
    text.resize(qxwinTakeFileDialogLog(text.data(), text.size()));
    return text;
  }
  void press(int32_t item) { dlg.itemChanged(item, nullptr, false); }
  void write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
  }

  HostMessageData message{};
  qxadjust::AdjustContext context;
  FileAdjuster adjuster{context};
  qxadjust::SAdjustmentDlg dlg{adjuster, static_cast<HostLiveEffectEditParamMessage*>(nullptr)};
  qxtest::TempFolder folder{"adjust-settings-files"};
};

TEST_F(SettingsFileButtons, SaveProposesTheFiltersExtensionAndWritesTheAdjustersFile) {
  adjuster.level = 0x01020304;
  const fs::path file = folder.path() / "mine";
  answer(file);
  press(qxadjust::dlgitem::kSave);
  // The dialog: title, filter pieces, the proposed name, the default extension, the flags
  // overwrite-prompt and no-read-only-return.
  EXPECT_EQ(fileDialogLog(), "save\tSave\tTest (*.TST)|*.TST\tUntitled.tst\tTST\t8002\t" +
                                 (folder.path() / "mine.TST").string() + "\n");
  std::ifstream in(folder.path() / "mine.TST", std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(content, bytes(fourCharCode("TSET"), 1, 0x01020304));
  EXPECT_EQ(qxtest::logCount(host, "error alert"), 0) << qxtest::logText(host);
}

TEST_F(SettingsFileButtons, LoadReadsTheChosenFileAndFillsTheDialog) {
  const fs::path file = folder.path() / "seven.tst";
  write(file, bytes(fourCharCode("TSET"), 1, 7));
  const int fills = adjuster.fills;
  answer(file);
  press(qxadjust::dlgitem::kLoad);
  EXPECT_EQ(adjuster.level, 7);
  EXPECT_EQ(adjuster.fills, fills + 1);
  ASSERT_EQ(adjuster.extensions.size(), 1u);
  EXPECT_EQ(adjuster.extensions[0], "tst");  // the chosen file's own, without the dot
  EXPECT_EQ(fileDialogLog(), "open\tLoad\tTest (*.TST)|*.TST\t\t\t1004\t" + file.string() + "\n");
  EXPECT_EQ(qxtest::logCount(host, "error alert"), 0) << qxtest::logText(host);
}

TEST_F(SettingsFileButtons, AFailedLoadKeepsTheParametersAndSaysWhy) {
  struct Case {
    std::string content;
    std::string alert;
  };
  const Case cases[] = {
      {bytes(fourCharCode("TSET"), 2, 9),
       "Could not load the settings because the file is not compatible with this version of "
       "Tintwell."},
      {bytes(fourCharCode("TSET"), 1, -4),
       "Could not load the settings because the settings in the file are invalid."},
      {"TSE", "Could not load the settings from the file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alert);
    const fs::path file = folder.path() / "bad.tst";
    write(file, c.content);
    adjuster.level = 5;
    const int fills = adjuster.fills;
    answer(file);
    host.clearLog();
    press(qxadjust::dlgitem::kLoad);
    EXPECT_EQ(adjuster.level, 5);
    EXPECT_EQ(adjuster.fills, fills);
    EXPECT_EQ(qxtest::logCount(host, "error alert '" + c.alert + "'"), 1) << qxtest::logText(host);
  }
}

TEST_F(SettingsFileButtons, CancelledDialogsAndUnwritableFiles) {
  qxwinQueueFileDialogAnswer(nullptr);
  press(qxadjust::dlgitem::kLoad);
  qxwinQueueFileDialogAnswer(nullptr);
  press(qxadjust::dlgitem::kSave);
  EXPECT_TRUE(adjuster.extensions.empty());
  EXPECT_EQ(qxtest::logCount(host, "error alert"), 0);
  // A folder that does not exist cannot take the file.
  answer(folder.path() / "missing" / "out.tst");
  press(qxadjust::dlgitem::kSave);
  EXPECT_FALSE(fs::exists(folder.path() / "missing"));
  EXPECT_EQ(qxtest::logCount(host,
                             "error alert 'Could not save the settings to the file. Please make "
                             "sure that there is enough free disk space and that you have write "
                             "access to the destination folder.'"),
            1)
      << qxtest::logText(host);
}

TEST(SettingsFileNames, TheProposedNameTakesAShortExtensionOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Curves (*.ACV):*.ACV:", "Untitled.acv"},
      {"Maps (*.AMP):*.AMP:Text (*.TXT):*.TXT:", "Untitled.amp"},
      {"Long (*.ABCD):*.ABCD:", "Untitled.abcd"},
      {"Longer (*.ABCDE):*.ABCDE:", "Untitled"},
      {"All files:*:", "Untitled"},
      {"", "Untitled"},
  };
  for (const auto& [filter, name] : cases)
    EXPECT_EQ(qxadjust::defaultSettingsFileName(filter), name) << filter;
  EXPECT_EQ(qxadjust::settingsFileExtension("Long (*.ABCD):*.ABCD:"), "ABC");
  EXPECT_EQ(qxadjust::settingsFileExtension("All files:*:"), "");
}

}  // namespace
