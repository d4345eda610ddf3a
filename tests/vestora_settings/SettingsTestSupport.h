// A headless host with the suites that Vestora's files use, and an application-data
// folder of its own under the temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"

namespace vestora::test {

// Gives each settings test a host with its suites acquired and an application-data folder of its
// own. SetUp creates the folder, points the Windows layer at it and drops arranged dialog answers;
// TearDown detaches the folder before deleting it and leaves the base class to finish last. Tests
// reach files below userFolder through bytesOf and writeBytes, and make host paths with newPath,
// which needs the file path suite that SetUp acquired.
class SettingsTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAICharacterEncoding);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    appData = std::filesystem::temp_directory_path() /
              ("vestora_settings_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so a folder of the same name may be left from an earlier
    // run; it must go before the test starts.
    std::filesystem::remove_all(appData);
    std::filesystem::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
    qxwinClearFileDialogAnswers();
    qxwinTakeFileDialogLog(nullptr, 0);
  }
  void TearDown() override {
    qxwinSetAppDataFolder(nullptr);
    qxwinClearFileDialogAnswers();
    std::filesystem::remove_all(appData);
    qxtest::HostSuiteTest::TearDown();
  }
  std::filesystem::path userFolder() const {
    return appData / "Brivel Graphics" / "Vestora" / "UserSettings";
  }
  static std::vector<uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  HostFilePath newPath(const std::filesystem::path& file) {
    HostFilePath p = nullptr;
    EXPECT_EQ(sAIFilePath->NewFilePath(file.string().c_str(), &p), 0);
    paths_.push_back(p);
    return p;
  }
  // TearDown does not call this, so a test that used newPath does, while sAIFilePath is still
  // usable. Clearing the list keeps a second call from disposing a path twice.
  void disposePaths() {
    for (HostFilePath p : paths_) sAIFilePath->DisposeFilePath(p);
    paths_.clear();
  }

  std::filesystem::path appData;

 private:
  std::vector<HostFilePath> paths_;
};

}  // namespace vestora::test
