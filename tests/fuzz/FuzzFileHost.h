// The fake host's file-path suite for targets that read files through QXFile: the suite
// pointer set, and host paths of per-process files that hold the input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FakeHost.h"
#include "FuzzFiles.h"
#include "plugin_base/HostSuitePointers.h"

namespace qxfuzz {

struct FuzzFileHost {
  FuzzFileHost() {
    const void* procs = nullptr;
    if (host.acquire(kHostFilePathSuite, kHostFilePathSuiteVersion, &procs) != 0) std::abort();
    sAIFilePath = static_cast<const HostFilePathSuite*>(procs);
  }
  // A file of this process named after `stem`, and its host path.
  HostFilePath file(const std::string& stem, std::filesystem::path& file) {
    file = fuzzFile(stem);
    return host.newPath(file);
  }
  static void write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  FakeHost host;
};

}  // namespace qxfuzz
