// The host's colour management, for the host's own code and tests: conversions between
// the colour spaces of the colour-conversion suite (host/ColorSuites.h) through
// LittleCMS and fixed profiles: sRGB and Lab (D50) built into LittleCMS, grey as sRGB
// lightness, CMYK from the Ghostscript profile shipped by Debian.
#pragma once

#include <cstdint>

#include "host/ColorSuites.h"

namespace qxhost::color {

// Where the CMYK profile is read from.
inline constexpr const char* kCMYKProfilePath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

// One colour (see HostColorConversionSuite::ConvertSampleColor); purpose 0 is export.
HostErr convertSample(int32_t sourceSpace, const float* source, int32_t targetSpace, float* target,
                      int32_t purpose = hostcolor::kPurposeExport, bool* inGamut = nullptr);
// A run of 8-bit pixels (see HostColorConversionSuite::ConvertImageColor).
HostErr convertPixels(int32_t sourceSpace, const uint8_t* source, int32_t targetSpace,
                      uint8_t* target, int64_t count, int32_t purpose = hostcolor::kPurposeExport);

}  // namespace qxhost::color
