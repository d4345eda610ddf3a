/*
 * Settles the look of the tone graphs from the host's theme and a preference: dark or light,
 * background colour, grid picture and cursor. The background and grid functions take the dark
 * choice as an argument and do not ask for it themselves.
 */
#include "tintwell/adjusters/ToneGraphLook.h"

#include <algorithm>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace tintwell {

namespace {

constexpr const char* kDarkGraphsKey = "BrivelDarkGraphs";
// The dialogs' context of the theme and its field background.
constexpr int32_t kDialogContext = 0, kFieldBackground = 4;

// Maps 0 to 1 onto 16 bits with rounding, so 0.2 gives 13107; the clamp keeps the cast in range.
uint16_t channel(double v) {
  return static_cast<uint16_t>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5);
}

const HostThemeSuite* theme() {
  static const HostThemeSuite* suite = nullptr;
  // Only a successful acquire is remembered, so a failed one is tried again at the next call.
  if (suite == nullptr && gBasicSuite != nullptr) {
    const void* procs = nullptr;
    if (gBasicSuite->AcquireSuite(kHostThemeSuite, kHostThemeSuiteVersion, &procs) == 0)
      suite = static_cast<const HostThemeSuite*>(procs);
  }
  return suite;
}

}  // namespace

ToneGraphSettings& toneGraphSettings() {
  static ToneGraphSettings settings;
  return settings;
}

bool toneGraphsDark() {
  if (theme() == nullptr || theme()->IsDarkUI() == 0) return false;
  // Starts as on, so without the preference suite a dark interface gets dark graphs.
  HostBool on = 1;
  if (sAIPreference != nullptr) sAIPreference->GetBooleanPreference(nullptr, kDarkGraphsKey, &on);
  return on != 0;
}

ADMRGBColor toneGraphBackground(bool dark) {
  if (!dark) return {65535, 65535, 65535};
  // These values stand when there is no theme suite.
  HostThemeColor c{1, 0.2, 0.2, 0.2};
  if (theme() != nullptr) theme()->GetUIComponentColor(kDialogContext, kFieldBackground, &c);
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

int32_t toneGraphGridPicture(bool dark, bool fine, int areaWidth) {
  // Dark, fine and 300 wide gives 2994; light, coarse and 200 wide gives 2994 - 2 - 63 - 4 = 2925.
  return 2994 - (dark ? 0 : 2) - (fine ? 0 : 63) - (areaWidth <= 200 ? 4 : 0);
}

bool setToneGraphCursor(int32_t cursorId) {
  const auto& cursors = toneGraphSettings().cursors;
  HostCursorManagerRef manager = cursors ? cursors() : nullptr;
  return sAIUser != nullptr && manager != nullptr && sAIUser->SetSVGCursor(cursorId, manager) == 0;
}

}  // namespace tintwell
