// The one scan of the selection that the gradient panels share: the targeted art turned
// into the objects their commands visit (a plug-in group by its editable art, a painted
// group whole, an unpainted one by its leaves, a compound path once for its members), the
// subset whose focus fill or focus stroke is a gradient, the first fill and stroke
// gradient loaded as models, and whether the targets disagree on either.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"
#include "tracewise/gradients/GradientModel.h"

namespace tracewise {

// A gradient swatch of the panel's source item: 70 x 16 pixels of four bytes, alpha last.
struct GradientSwatchImage {
  static constexpr int kWidth = 70, kHeight = 16, kRowBytes = kWidth * 4;
  std::array<uint8_t, kRowBytes * kHeight> pixels{};
};

// The Rampwright panel's state with its initial values (one set per plug-in).
struct RampwrightState {
  std::vector<HostArtHandle> targets;
  std::vector<HostArtHandle> gradientArt;
  GradientModel fillGradient;
  GradientModel strokeGradient;
  bool fillGradientsMixed = false;
  bool strokeGradientsMixed = false;
  void* panel = nullptr;
  bool originSetterActive = false;
  int16_t previousToolNumber = 0;
  bool editFill = true;
  bool editStroke = false;
  bool linearOriginMoved = false;
  bool linearOriginTipPending = false;
  bool lengthWarningPending = false;
  bool lengthWarningOpen = false;
  bool lengthLimitHit = false;
  int32_t lengthEditCount = 0;
  double distributeEasing = 50;
  bool angleTowardsMode = false;
  GradientSwatchImage fillSwatchImage;
  GradientSwatchImage strokeSwatchImage;
  std::vector<std::array<void*, 2>> gradientMap;  // {old, new} host gradients
  bool radialPresent = false;
  bool originXMixed = false, originYMixed = false;
  double originX = kUnsetValue, originY = kUnsetValue;
  bool lengthMixed = false;
  double length = kUnsetValue;
  bool angleMixed = false;
  double angle = kUnsetValue;
  bool aspectMixed = false;
  double aspectRatio = kUnsetValue;
  void* capturedGradient = nullptr;
  double capturedAspect = 0;
  double capturedOrigin[2] = {0, 0};
  double capturedLength = 0;
  bool capturedHasMatrix = false;
  int32_t setAngleMode = 1;
  int32_t lengthFromCenter = 0;
  double angleChange = 45;  // degrees, -360..360
  int32_t linearOriginTipDisabled = 0;
  int32_t lengthLimitWarningDisabled = 0;
  int32_t sharedMatrixWarningDisabled = 0;
  int32_t gtfcMethod = 2;
  int32_t gtfcStopIndex = 0;
  int32_t gtfcAffectFills = 1;
  int32_t gtfcAffectStrokes = 1;

  // A shown value not gathered yet.
  static constexpr double kUnsetValue = 999999;
};

// The amount of the Change button as it is stored: any stored number limited to
// -360..360, 45 when none (or no finite one) is stored.
double readAngleChange(bool stored, double value);

// Rebuilds both lists, both models and both mixed flags from the current document's
// targeted art, clearing both swatch images first.
void collectSelectedGradientArt(RampwrightState& state);
// The same scan with every "already listed" test a scan of the list instead of a hash set
// (the plain form, for the benchmark and the tests that compare the two).
void collectSelectedGradientArt(RampwrightState& state, bool listScans);
// Appends the targets of one art object by the target rules.
void collectGradientTargets(HostArtHandle art, std::vector<HostArtHandle>& list);
// All pixels zero, then a frame of black at alpha 76 round the edge.
void clearGradientSwatchImage(GradientSwatchImage& image);

}  // namespace tracewise
