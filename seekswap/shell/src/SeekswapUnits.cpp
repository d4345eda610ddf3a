// The unit tables of the numeric fields.
#include "seekswap/SeekswapUnits.h"

namespace seekswap {

namespace {

using namespace fieldunit;

// One point is 1/72 inch: a millimetre is 72 / 25.4 points.
constexpr double kPointsPerMillimeter = 2.834645669291339;
constexpr double kPointsPerCentimeter = 28.346456692913385;

struct LengthRow {
  int32_t rulerUnits;  // the document's code
  int32_t rulerType;  // the preference's code
  FieldUnits units;
};
// The last row serves every other code.
constexpr LengthRow kLengthRows[] = {
    {1, 0, {kInches, "SIInches", 4.5, "LIInches", 36, 4}},
    {2,
     4,
     {kCentimeters, "SICentimeters", kPointsPerMillimeter, "LICentimeters", kPointsPerCentimeter,
      4}},
    {4, 3, {kPicas, "SIPicas", 1, "LIPicas", 12, 3}},
    {5,
     1,
     {kMillimeters, "SIMillimeters", kPointsPerMillimeter, "LIMillimeters", kPointsPerCentimeter,
      3}},
    {6, 6, {kPixels, "SIPixels", 1, "LIPixels", 10, 3}},
    {7, 5, {kQ, "SIPoints", 1, "LIPoints", 10, 3}},
    {8, 7, {kFeetInches, "SIInches", 4.5, "LIInches", 36, 4}},
    {9, 8, {kMeters, nullptr, 283.46456692913387, nullptr, 2834.6456692913384, 4}},
    {10, 9, {kYards, nullptr, 216, nullptr, 2592, 4}},
    {11, 10, {kFeet, nullptr, 86.4, nullptr, 864, 4}},
    {3, 2, {kPoints, "SIPoints", 1, "LIPoints", 10, 3}},
};

struct StrokeRow {
  int32_t strokeUnits;
  FieldUnits units;
};
// Stroke increments are fixed, with the host's rounded millimetre.
constexpr StrokeRow kStrokeRows[] = {
    {0, {kInches, nullptr, 4.5, nullptr, 36, 4}},
    {1, {kMillimeters, nullptr, 2.8346457, nullptr, 28.346457, 3}},
    {3, {kPicas, nullptr, 1, nullptr, 12, 3}},
    {4, {kCentimeters, nullptr, 2.8346457, nullptr, 28.346457, 4}},
    {5, {kQ, nullptr, 1, nullptr, 10, 3}},
    {6, {kPixels, nullptr, 1, nullptr, 10, 3}},
    {2, {kPoints, nullptr, 1, nullptr, 10, 3}},
};

}  // namespace

const FieldUnits& lengthUnitsOfDocument(int32_t rulerUnits) {
  for (const LengthRow& r : kLengthRows) {
    if (r.rulerUnits == rulerUnits) return r.units;
  }
  return std::end(kLengthRows)[-1].units;
}

const FieldUnits& lengthUnitsOfRulerType(int32_t rulerType) {
  for (const LengthRow& r : kLengthRows) {
    if (r.rulerType == rulerType) return r.units;
  }
  return std::end(kLengthRows)[-1].units;
}

const FieldUnits& strokeUnitsOf(int32_t strokeUnits) {
  for (const StrokeRow& r : kStrokeRows) {
    if (r.strokeUnits == strokeUnits) return r.units;
  }
  return std::end(kStrokeRows)[-1].units;
}

Increments incrementsOf(const FieldUnits& units,
                        const std::function<std::optional<double>(const char* key)>& preference) {
  const auto read = [&](const char* key, double fallback) {
    if (!key) return fallback;
    return preference(key).value_or(fallback);
  };
  return {static_cast<float>(read(units.smallKey, units.smallDefault)),
          static_cast<float>(read(units.largeKey, units.largeDefault))};
}

}  // namespace seekswap
