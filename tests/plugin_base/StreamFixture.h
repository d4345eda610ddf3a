// Temporary folder and host file paths for the stream and file-system tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FakeHost.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"

class StreamFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const void* procs = nullptr;
    ASSERT_EQ(host.acquire(kHostFilePathSuite, kHostFilePathSuiteVersion, &procs), 0);
    sAIFilePath = static_cast<const HostFilePathSuite*>(procs);
    dir = std::filesystem::temp_directory_path() /
          ("qx_pb_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    sAIFilePath = nullptr;
    std::error_code ec;
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
  }

  HostFilePath path(const std::string& name) { return host.newPath(dir / name); }
  void writeBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string readBytes(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A file of `bytes` opened for reading.
  void openWith(QXFile& f, const std::string& bytes) {
    writeBytes("in.txt", bytes);
    ASSERT_TRUE(f.openForRead(path("in.txt")));
  }

  FakeHost host;
  std::filesystem::path dir;
};
