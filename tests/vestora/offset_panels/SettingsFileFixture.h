// Settings files of the effects against the headless host: a temporary folder, host file
// paths into it, and streams opened on its files.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostSuiteFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"

namespace vestora {

class SettingsFileTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    acquire(sAIFilePath, kHostFilePathSuite, kHostFilePathSuiteVersion);
    acquire(sAIUnicodeString, kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion);
    acquire(sAIGradient);
    acquire(sAICustomColor);
    acquire(sAIColorConversion);
    openDocument();
    dir = std::filesystem::temp_directory_path() /
          ("qx_vop_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    HostSuiteTest::TearDown();
  }
  HostFilePath path(const std::string& name) {
    HostFilePath p = nullptr;
    EXPECT_EQ(sAIFilePath->NewFilePath((dir / name).string().c_str(), &p), 0);
    return p;
  }
  void writeText(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  std::string readText(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Writes through `write` into a file and answers the file's text.
  template <class F>
  std::string written(F write) {
    HostFilePath p = path("out");
    {
      QXFile f;
      EXPECT_TRUE(f.openForWrite(p));
      EXPECT_TRUE(write(f));
    }
    sAIFilePath->DisposeFilePath(p);
    return readText("out");
  }
  // Reads `text` as a file through `read`.
  template <class F>
  void readFrom(const std::string& text, F read) {
    writeText("in", text);
    HostFilePath p = path("in");
    QXFile f;
    ASSERT_TRUE(f.openForRead(p));
    read(f);
    sAIFilePath->DisposeFilePath(p);
  }

  std::filesystem::path dir;
};

}  // namespace vestora
