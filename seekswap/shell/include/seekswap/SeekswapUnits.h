// The units, increments and decimals of the panel's numeric fields: length fields follow
// the document's ruler units (or the host preference "rulerType" without a document),
// stroke-weight fields the host preference "strokeUnits". Increments are in points; a row
// that names preference keys reads them from the "Seekswap" section with its defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace seekswap {

// Dialog-manager unit codes of the fields.
namespace fieldunit {
inline constexpr int32_t kPoints = 1, kInches = 2, kMillimeters = 3, kCentimeters = 4, kPicas = 5,
                         kPercent = 6, kQ = 8, kPixels = 10, kFeetInches = 13, kMeters = 14,
                         kYards = 15, kFeet = 16;
}

struct FieldUnits {
  int32_t unit;
  const char* smallKey;  // null: the default is fixed
  double smallDefault;
  const char* largeKey;
  double largeDefault;
  int32_t decimals;
};

// The document's ruler-unit code when a document is open (5 when the host gives none).
inline constexpr int32_t kNoRulerUnits = 5;
const FieldUnits& lengthUnitsOfDocument(int32_t rulerUnits);
// The host preference "rulerType" (default 2) without a document.
inline constexpr int32_t kDefaultRulerType = 2;
const FieldUnits& lengthUnitsOfRulerType(int32_t rulerType);
// The host preference "strokeUnits" (default 2).
inline constexpr int32_t kDefaultStrokeUnits = 2;
const FieldUnits& strokeUnitsOf(int32_t strokeUnits);

// The small and large increments as the dialog manager takes them (single precision),
// each read through `preference` when the row names its key.
struct Increments {
  float small;
  float large;
};
Increments incrementsOf(const FieldUnits& units,
                        const std::function<std::optional<double>(const char* key)>& preference);

}  // namespace seekswap
