// Tweakdock's own settings, kept in the host's preference store: which panel rows show,
// the three constrain-angle presets, thirty keyboard-increment presets (three per ruler
// unit), the isolation-mode opacity and the view-rotation increment, next to the suite's
// four shared switches. Reading clamps what the store holds; a key the store lacks keeps
// its default.
#pragma once

#include <array>
#include <cstdint>

#include "host/HostTypes.h"

namespace tweakdock {

inline constexpr const char* kPreferenceSection = "Tweakdock";

inline constexpr int kAnglePresetCount = 3;
inline constexpr int kIncrementRowCount = 10;
inline constexpr int kPresetsPerRow = 3;

// Increment rows, by ruler unit (the order of the stored keys).
namespace incrementrow {
inline constexpr int kInches = 0, kCentimeters = 1, kPoints = 2, kPicas = 3, kMillimeters = 4,
                     kPixels = 5, kFeetInches = 6, kMeters = 7, kYards = 8, kFeet = 9;
}

using IncrementRow = std::array<double, kPresetsPerRow>;  // points

// The suite's switches shared by every product (outside any section).
struct SharedSwitches {
  int32_t panelBanners = 1;  // "BrivelPanelBanners", read only
  int32_t helpButtons = 1;  // "BrivelHelpButtons", read only
  int32_t autoshowPanels = 1;  // "BrivelAutoshowPanels"
  int32_t darkGraphs = 1;  // "BrivelDarkGraphs"
};

struct TweakdockPreferences {
  double constrainAngle = 0;  // the host's "constrain/angle", degrees
  SharedSwitches shared;
  int32_t showConstrain = 1;  // "WKShowConstrain"
  int32_t showConstrainLock = 1;  // "WKShowConstrainLock"
  int32_t constrainLocking = 0;  // "WKConstrainLocking"
  int32_t showKeyboard = 1;  // "WKShowKeyboard"
  int32_t showGuidesGrid = 1;  // "WKShowGuidesGrid"
  int32_t lockHiddenGuides = 0;  // "WKLockHiddenGuides"
  int32_t legacyTextSmoothing = 0;  // "WKLegacyAA", read only
  double isolationOpacity = 50;  // percent, "WKIsolationModeOpacity"
  double viewRotationIncrement = 90;  // degrees, "WKViewRotationIncrement"
  std::array<double, kAnglePresetCount> anglePresets{150, 90, 30};  // degrees, signed
  std::array<IncrementRow, kIncrementRowCount> increments = defaultIncrements();

  static std::array<IncrementRow, kIncrementRowCount> defaultIncrements();
};

// What is read keeps to these ranges; a stored value that is not finite reads as its default.
inline constexpr double kAngleLimit = 360;  // degrees either way
inline constexpr double kIncrementPresetLimit = 12960;  // points (180 inches)
inline constexpr double kOpacityLimit = 100;  // percent
inline constexpr double kViewRotationLimit = 360;  // degrees

// Reads every key: the host's constrain angle, the shared switches, the angle presets with
// their sign flags, the row switches (locking is forced off when a show switch is off),
// the increment presets (reset to the defaults first), then the text smoothing, opacity
// and rotation increment (each clamped to its range). Answers the host's result of the first read
// (the constrain angle), which callers may ignore.
HostErr readPreferences(TweakdockPreferences& p);
// Writes the product's keys at shut-down; never the read-only ones ("BrivelPanelBanners",
// "BrivelHelpButtons", "WKLegacyAA"). The angle presets go out as their magnitudes with a
// sign flag.
void writePreferences(const TweakdockPreferences& p);
// The flyout menu's two shared switches, written when they change.
void writeAutoshowPanels(const TweakdockPreferences& p);
void writeDarkGraphs(const TweakdockPreferences& p);

void resetDefaultIncrements(TweakdockPreferences& p);

// The isolation-mode opacity in percent as the host is given it: clamped to 0 to 100, the
// default when it is not finite.
double usableIsolationOpacity(double percent);

// The increment row of a dialog-manager unit code (Points for any unit without its own).
int incrementRowOf(int32_t unitCode);
// The row of the current ruler units.
int incrementUnitIndex();

}  // namespace tweakdock
