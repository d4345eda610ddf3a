// The host's colour services as modules see them: conversion of colour samples and of
// pixel runs between the host's colour spaces, through the colour profiles the host has
// chosen (see platform/host/README.md, "Colour").
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/Notifiers.h"
#include "host/SuiteCommon.h"

// Colour spaces of the conversion suite, with their components in order:
//   1 grey (ink: 0 white, 1 black), 2 RGB, 3 alpha-RGB (alpha first), 4 CMYK,
//   5 alpha-CMYK, 6 alpha-grey, 7 Lab.
// Float components run 0..1, except Lab: L 0..100, a and b -128..127 (D50).
// 8-bit pixels run 0..255 in the same orders; Lab pixels are L*255/100, a+128, b+128.
namespace hostcolor {
inline constexpr int32_t kNone = 0, kGrey = 1, kRGB = 2, kAlphaRGB = 3, kCMYK = 4, kAlphaCMYK = 5,
                         kAlphaGrey = 6, kLab = 7;
// Number of components of a space; 0 for an unknown code.
constexpr int32_t componentCount(int32_t space) {
  constexpr int32_t counts[] = {0, 1, 3, 4, 4, 5, 2, 3};
  return space >= 0 && space <= 7 ? counts[space] : 0;
}
// Purposes of a conversion: for showing on screen (perceptual) and for output
// (relative colorimetric with black point compensation).
inline constexpr int32_t kPurposeDisplay = 1, kPurposeExport = 2;
}  // namespace hostcolor

struct HostColorConvertOptions {
  int32_t purpose;  // hostcolor::kPurposeDisplay or kPurposeExport; 0 is kPurposeExport
};

// "AI Color Conversion Suite" 10.
struct HostColorConversionSuite {
  static constexpr const char* kName = host::suite::kColorConversion;
  static constexpr int32_t kVersion = 10;
  // One colour: the source space's components in, the target's out (written only on
  // success). `inGamut` (may be null) tells whether the colour fitted the target
  // without clipping.
  HostErr (*ConvertSampleColor)(int32_t sourceSpace, const float* source, int32_t targetSpace,
                                float* target, const HostColorConvertOptions* options,
                                HostBool* inGamut);  // 0
  // A run of `count` 8-bit pixels, components interleaved as above. Alpha goes over
  // unchanged (and is 255 when only the target has it). Source and target may be the
  // same buffer when both spaces have the same pixel size.
  HostErr (*ConvertImageColor)(int32_t sourceSpace, const uint8_t* source, int32_t targetSpace,
                               uint8_t* target, int32_t count,
                               const HostColorConvertOptions* options, HostBool* inGamut);  // 1
  HostProc unbuilt[30];  // 2-31
};
static_assert(sizeof(HostColorConversionSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostColorConversionSuite, ConvertSampleColor) == 0 * sizeof(void*));
static_assert(offsetof(HostColorConversionSuite, ConvertImageColor) == 1 * sizeof(void*));
