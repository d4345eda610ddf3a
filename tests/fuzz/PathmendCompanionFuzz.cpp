// Pathmend.aip in the headless host, fed a companion message through the handler the module
// gave the envoy suite (see ModuleCompanionFuzz.h): a request to show the panel, a notice that
// profiles changed, or anything else. Whatever it sends is one answer for the ui window that
// says it succeeded, and a reload leaves the module able to shut down cleanly. The module
// writes its built-in profiles into a roaming folder of the target's own.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ModuleCompanionFuzz.h"

namespace {

// The profiles folder hangs below APPDATA: a folder made for this run, left for the next.
const bool gAppData = [] {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("pathmend-companion-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  return setenv("APPDATA", folder.c_str(), 1) == 0;
}();

// The module stays mapped from the first input on (libFuzzer keeps its counters).
void* const gKeptModule = dlopen(PATHMEND_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qxfuzz::check(gAppData);
  static_cast<void>(gKeptModule);
  return qxfuzz::feedCompanionMessage(PATHMEND_MODULE, 27, 3, data, size, true);
}
