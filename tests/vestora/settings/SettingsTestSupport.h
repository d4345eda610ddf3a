// A headless host with the suites that Vestora's files use, and an application-data
// folder of its own under the temporary folder (AppDataFixture.h), with helpers for the
// user-settings folder, file bytes and host file paths.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AppDataFixture.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxwin_test.h"

namespace vestora::test {

class SettingsTest : public qxtest::AppDataTest {
 protected:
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
  void disposePaths() {
    for (HostFilePath p : paths_) sAIFilePath->DisposeFilePath(p);
    paths_.clear();
  }

 private:
  std::vector<HostFilePath> paths_;
};

}  // namespace vestora::test
