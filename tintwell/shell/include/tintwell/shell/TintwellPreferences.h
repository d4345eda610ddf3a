// TintwellNeo's preferences: booleans of the host's store, read once at start-up. The
// product's keys live in the section "Tintwell" and are written back at shut-down; the
// suite-wide panel keys (no section) and "StickyAutoRasterize" are only read.
#pragma once

#include <cstdint>
#include <span>

#include "host/HostUISuites.h"

namespace tintwell {

// The members are 32-bit integers, as the panel and the dialogs keep them.
struct TintwellPreferences {
  int32_t panelBanners = 1;
  int32_t helpButtons = 1;
  int32_t autoshowPanels = 1;
  int32_t stickyAutoRasterize = 0;
  int32_t showHalftoneComplexityWarning = 1;
  int32_t showMixedParamsWarning = 1;
  int32_t showPrepressRGBWarning = 1;
  int32_t showAutoRasterizeWarning = 1;
  int32_t autoRasterizeWhenSuppressed = 0;
  int32_t showTipBubble = 1;
  int32_t showApplyTo = 1;
  int32_t showBrightnessContrast = 1;
  int32_t showHueSaturation = 1;
  int32_t showExposure = 1;
  int32_t showTemperatureTint = 1;
  int32_t showShiftToColor = 1;
  int32_t showInvert = 1;
  int32_t showDesaturate = 1;
  int32_t showPrepressCorrect = 1;
  int32_t shiftUnifies = 1;
  int32_t sliderLivePreview = 1;
  int32_t showMoreOptions = 0;
  int32_t preview = 1;
  int32_t fineGrid = 0;

  // A key missing from the store (or a store that fails) leaves the member as it is; a
  // value read is taken as a boolean (0 or 1).
  void read(const HostPreferenceSuite& store);
  // The written keys in their table order; the first failure is answered, after the rest
  // were tried.
  HostErr write(const HostPreferenceSuite& store) const;
};

// The section of the product's own keys.
inline constexpr const char* kPreferenceSection = "Tintwell";

// One preference: its section (null: application-wide), key and member.
struct PreferenceKey {
  const char* section;
  const char* key;
  int32_t TintwellPreferences::*member;
  bool written;
};
std::span<const PreferenceKey> preferenceKeys();

}  // namespace tintwell
