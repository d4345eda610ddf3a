// Typed numbers with units (both text forms) and values back to text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QXDM/Units.h"

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t units = data[0] % 17;  // every unit code and none
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  double value = 0;
  const bool narrow = QXDM::parseNumericEntry(text.c_str(), units, &value);
  if (narrow && !std::isfinite(value)) std::abort();  // a typed number is always finite

  std::u16string wide;
  for (unsigned char c : text) wide.push_back(c);
  double wideValue = 0;
  const bool wideOk = QXDM::parseNumericEntry(wide.c_str(), units, &wideValue);
  if (wideOk && !std::isfinite(wideValue)) std::abort();

  // Value to text for what was read, at a precision and capacity taken from the input.
  if (narrow) {
    char out[64];
    char16_t wideOut[64];
    const int32_t precision = static_cast<int32_t>(data[0] >> 5) - 1;  // -1..6
    const int32_t capacity = 1 + static_cast<int32_t>(size % 64);
    QXDM::formatValueWithUnits(value, out, capacity, units, precision, (data[0] & 16) != 0);
    QXDM::formatValueWithUnits(value, wideOut, capacity, units, precision, true);
    QXDM::formatCompoundValue(value, precision, "p", "", out, capacity);
    QXDM::formatCompoundValue(value, precision, "'", "\"", wideOut, capacity);
  }
  // Any double, the ones no typed text gives too.
  if (size >= 1 + sizeof(double)) {
    double raw;
    std::memcpy(&raw, data + 1, sizeof raw);
    char out[32];
    QXDM::formatValueWithUnits(raw, out, sizeof out, units, data[0] % 9, true);
    QXDM::formatCompoundValue(raw, data[0] % 9, "p", "", out, sizeof out);
  }
  return 0;
}
