// The shared product tier in the test process: the suites it calls acquired from the
// headless host into the module-wide pointers, as a product's import table would.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/SharedSuites.h"
#include "qxwin_test.h"

namespace sharedtest {

class SharedTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }

  static std::vector<HostSuiteRow> rows() { return qxtest::sharedTierSuiteRows(); }
};

// The file-path, string and character-encoding suites, and an application-data folder of
// the test's own under the temporary folder.
class AppDataTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAICharacterEncoding);
    appData = std::filesystem::temp_directory_path() /
              ("products_shared_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(appData);
    std::filesystem::create_directories(appData);
    qxwinSetAppDataFolder(appData.u16string().c_str());
  }
  void TearDown() override {
    qxwinSetAppDataFolder(nullptr);
    std::filesystem::remove_all(appData);
    qxtest::HostSuiteTest::TearDown();
  }

  std::filesystem::path appData;
};

}  // namespace sharedtest
