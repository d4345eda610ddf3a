// A headless host with the suites that settings files use (file paths, strings, character
// encodings, preferences) and an application-data folder of the test's own under the
// temporary folder; the file dialogs' scripted answers and log start empty.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"

namespace qxtest {

class AppDataTest : public HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAICharacterEncoding);
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    appData = std::filesystem::temp_directory_path() /
              ("qx_appdata_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    HostSuiteTest::TearDown();
  }

  std::filesystem::path appData;
};

// The preference store with the string and gradient suites its colours are read with;
// the store is let go after each test.
class PreferenceStoreTest : public HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIPreference, kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAIGradient);
  }
  void TearDown() override {
    sAIPreference = nullptr;
    HostSuiteTest::TearDown();
  }
};

}  // namespace qxtest
