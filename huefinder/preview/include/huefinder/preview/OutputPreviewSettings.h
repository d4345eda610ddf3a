// The settings of the Output Preview dialog that live in the host's preferences: the
// overprint preview's dim and colours and the ink-level display; and the composite levels
// the document's colour profile suggests.
#pragma once

#include <array>

#include "huefinder/preview/InkLevels.h"

namespace huefinder {

struct OutputPreviewSettings {
  double dim;  // the dim fraction of the overprint preview
  std::array<double, 4> overprintColor;  // C, M, Y, K of overprinting paint
  std::array<double, 4> overprintWhiteColor;  // the same for white paint that overprints
  InkLevelSettings inkLevels;
};

inline constexpr const char* kOutputPreviewSection = "Huefinder Output Preview";

// The factory settings (dim 0.1 as its single-precision value).
OutputPreviewSettings defaultOutputPreviewSettings();
// The factory settings with every key of the section that can be read taken over.
OutputPreviewSettings readOutputPreviewPreferences();
void writeOutputPreviewPreferences(const OutputPreviewSettings& settings);
// p - 0.25, p - 0.1, p and 4.0 in single precision, p the ink sum of RGB black in CMYK
// through the host's conversion; 3.35, 3.5, 3.6, 4.0 when it cannot be had.
std::array<double, 4> profileLevels();

}  // namespace huefinder
