// Mottlex.aip in the headless host, fed a companion message through the handler the module
// gave the envoy suite (see ModuleCompanionFuzz.h): whatever it sends is one answer for the
// ui window, and the module shuts down cleanly.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>

#include "ModuleCompanionFuzz.h"

namespace {
// The module stays mapped from the first input on (libFuzzer keeps its counters).
void* const gKeptModule = dlopen(MOTTLEX_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static_cast<void>(gKeptModule);
  return qxfuzz::feedCompanionMessage(MOTTLEX_MODULE, 26, 0, data, size, false);
}
