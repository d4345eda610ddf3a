// The art's transparency ("AI Blend Style Suite") and its opacity mask ("AI Mask Suite").
// The path style suite is in host/ArtSuites.h; its records in host/PaintRecords.h.
//
// Positions are part of the interface: never reorder.
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/SuiteCommon.h"

struct HostMaskRec;
using HostMaskRef = HostMaskRec*;

namespace hostblend {
// Blending modes: 0 normal, 1 multiply, 2 screen, 3 overlay, 4 soft light, 5 hard light,
// 6 colour dodge, 7 colour burn, 8 darken, 9 lighten, 10 difference, 11 exclusion, 12 hue,
// 13 saturation, 14 colour, 15 luminosity.
inline constexpr int32_t kNormal = 0;
inline constexpr int32_t kLuminosity = 15;
// Knockout states.
inline constexpr int32_t kKnockoutOff = 0, kKnockoutOn = 1;
}  // namespace hostblend

// ---- "AI Blend Style Suite" 5
struct HostBlendStyleSuite {
  static constexpr const char* kName = "AI Blend Style Suite";
  static constexpr int32_t kVersion = 5;
  double (*GetOpacity)(HostArtHandle art);  // 0; 1 for an unknown art
  HostErr (*SetOpacity)(HostArtHandle art, double opacity);  // 1; 0..1
  int32_t (*GetBlendingMode)(HostArtHandle art);  // 2
  HostErr (*SetBlendingMode)(HostArtHandle art, int32_t mode);  // 3
  int32_t (*GetKnockout)(HostArtHandle art);  // 4
  int32_t (*GetInheritedKnockout)(HostArtHandle art);  // 5; on when a group above is on
  HostErr (*SetKnockout)(HostArtHandle art, int32_t knockout);  // 6
  // The attributes as dictionary entries: "Opacity" (real), "Mode" (integer), "Knockout"
  // (integer) and, on reading, "Has Opacity Mask" (boolean).
  HostErr (*GetArtAttrs)(HostArtHandle art, HostDictionaryRef attrs);  // 7
  HostErr (*SetArtAttrs)(HostArtHandle art, HostDictionaryRef attrs);  // 8
  HostBool (*HasOpacityMask)(HostArtHandle art);  // 9
  HostProc reserved10[22];  // 10-31
};
static_assert(sizeof(HostBlendStyleSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostBlendStyleSuite, SetKnockout) == 6 * sizeof(HostProc));
static_assert(offsetof(HostBlendStyleSuite, HasOpacityMask) == 9 * sizeof(HostProc));

// ---- "AI Mask Suite" 5. A mask reference stands for the opacity mask of one art; the
// mask's art is a group outside the document's tree whose luminance shows the art.
struct HostMaskSuite {
  static constexpr const char* kName = "AI Mask Suite";
  static constexpr int32_t kVersion = 5;
  int32_t (*AddRef)(HostMaskRef mask);  // 0; answers the count
  int32_t (*Release)(HostMaskRef mask);  // 1
  HostErr (*GetMask)(HostArtHandle art, HostMaskRef* mask);  // 2; null when the art has none
  HostErr (*CreateMask)(HostArtHandle art);  // 3; an empty mask art
  HostErr (*DeleteMask)(HostArtHandle art);  // 4
  HostErr (*SetLinked)(HostMaskRef mask, HostBool linked);  // 5
  HostBool (*GetLinked)(HostMaskRef mask);  // 6
  HostErr (*SetInverted)(HostMaskRef mask, HostBool inverted);  // 7
  HostBool (*GetInverted)(HostMaskRef mask);  // 8
  HostErr (*SetClipping)(HostMaskRef mask, HostBool clipping);  // 9
  HostBool (*GetClipping)(HostMaskRef mask);  // 10
  HostErr (*Copy)(HostArtHandle source, HostArtHandle destination);  // 11
  HostArtHandle (*GetArt)(HostMaskRef mask);  // 12; the mask's group
  HostArtHandle (*GetMaskedArt)(HostMaskRef mask);  // 13
  HostProc reserved14[18];  // 14-31
};
static_assert(sizeof(HostMaskSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostMaskSuite, GetArt) == 12 * sizeof(HostProc));
