// The image-id table text and the cursor descriptions (XML) of a module's resources.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

#include "QXDM/ImageTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  try {
    QXDM::readIDToFileText(text, size);
  } catch (const std::exception&) {
    // A malformed table is refused as a whole.
    if (!QXDM::IDToFileMap().empty()) std::abort();
  }
  QXDM::clearIDToFileMap();
  return 0;
}
