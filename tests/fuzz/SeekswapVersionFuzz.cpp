// The version another product replies with, from any bytes: -1 or a number of three
// digits' worth (0..999), never a read beyond the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "plugin_base/SuiteSet.h"
#include "seekswap/Seekswap.h"

// The plug-in base links the module's import table; the reply is read without a host.
const ImportSuite gImportSuites[] = {QX_IMPORT_END};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t v = seekswap::parseVersionReply(text.c_str());
  if (v < -1 || v > 999) std::abort();
  return 0;
}
