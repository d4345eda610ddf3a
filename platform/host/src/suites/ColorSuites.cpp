// The colour suites: conversion of colours and pixel runs (qxhost/Color.h does the work).
#include <string>

#include "HostState.h"
#include "SuiteTable.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Host.h"

namespace qxhost::detail {

namespace {

HostErr logged(const char* op, HostErr r) {
  if (State* st = state()) st->logCall("color conversion suite", op, r);
  return r;
}

int32_t purposeOf(const HostColorConvertOptions* options) { return options ? options->purpose : 0; }

HostErr convertSampleColor(int32_t sourceSpace, const float* source, int32_t targetSpace,
                           float* target, const HostColorConvertOptions* options,
                           HostBool* inGamut) {
  bool fits = false;
  HostErr r = color::convertSample(sourceSpace, source, targetSpace, target, purposeOf(options),
                                   inGamut ? &fits : nullptr);
  if (r == hosterr::kNoError && inGamut) *inGamut = fits ? 1 : 0;
  return logged("convert sample colour", r);
}

HostErr convertImageColor(int32_t sourceSpace, const uint8_t* source, int32_t targetSpace,
                          uint8_t* target, int32_t count, const HostColorConvertOptions* options,
                          HostBool* inGamut) {
  HostErr r =
      color::convertPixels(sourceSpace, source, targetSpace, target, count, purposeOf(options));
  // Pixel runs are not measured against the gamut; they are always taken as fitting.
  if (r == hosterr::kNoError && inGamut) *inGamut = 1;
  return logged("convert image colour", r);
}

const HostColorConversionSuite kColorConversion =
    SuiteBuilder<HostColorConversionSuite>()
        .set<&HostColorConversionSuite::ConvertSampleColor>(convertSampleColor)
        .set<&HostColorConversionSuite::ConvertImageColor>(convertImageColor)
        .build();

}  // namespace

void installColorSuites(Host& host) { offer(host, &kColorConversion); }

}  // namespace qxhost::detail
