// Dotsmith's reading of the companion application's messages, from any bytes: nothing is
// thrown back and the answer is 0 (without the envoy nothing is sent).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dotsmith/shell/DotsmithMenus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (dotsmith::handleCompanionMessage("ui", text.c_str()) != 0) std::abort();
  return 0;
}
