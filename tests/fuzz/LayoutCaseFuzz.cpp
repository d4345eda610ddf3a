// The layout JSON that qxlayout solves: any JSON text is parsed, solved as a tree of
// placeables and its placements formatted. A refusal is an exception of the standard
// library's, never a crash; a solved tree places every view it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "layoutengine/CaseJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json tree = nlohmann::json::parse(text);
    const nlohmann::json out = eve::solveCase(tree);
    if (!out.contains("error") && out.at("placements").empty()) std::abort();
    eve::formatCaseResult(out);
  } catch (const std::exception&) {
  }
  return 0;
}
