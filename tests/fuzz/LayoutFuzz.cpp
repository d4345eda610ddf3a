// The layout language: every view the parser hands over, with names looked up as the
// binding does (numbers, texts and missing names).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "layoutengine/Parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t views = 0;
  const eve::LookupProc lookup = [](std::string_view name) -> eve::Value {
    if (name.empty()) return {};
    if (name.front() == 'n') return eve::Value(static_cast<double>(name.size()));
    if (name.front() == 's') return eve::Value(std::string(name));
    return {};
  };
  const eve::AddViewProc addView = [&](const eve::ViewEvent& e) {
    if (e.depth < 0 || (e.depth == 0) == e.parent.valid) std::abort();
    // Every third view makes nothing, as an unknown keyword does in the binding.
    return views++ % 3 == 2 ? eve::ViewPosition{} : eve::ViewPosition{views, true};
  };
  try {
    eve::parseLayout(text, "fuzz", lookup, addView);
  } catch (const eve::StreamError& e) {
    eve::describe(e);
  }
  return 0;
}
