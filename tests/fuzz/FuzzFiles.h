// Files the targets read back through the code under test: one per target and process,
// in memory where the machine offers it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace qxfuzz {

inline std::filesystem::path fuzzFile(const std::string& stem) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
  return folder / (stem + "_" + std::to_string(::getpid()));
}

}  // namespace qxfuzz
