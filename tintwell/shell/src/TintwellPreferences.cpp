/*
 * Maps stored boolean preferences to members of TintwellPreferences through one table. Each row
 * gives a section, a key, a member pointer and whether the key is written back. read() walks the
 * whole table, write() walks it again but passes over the read-only rows, and preferenceKeys()
 * lends it to other code. A new preference therefore needs one row here, and its place sets its
 * turn in both passes.
 */
#include "tintwell/shell/TintwellPreferences.h"

#include <array>

namespace tintwell {

namespace {

using P = TintwellPreferences;
constexpr const char* kShared = nullptr;
constexpr const char* kOwn = kPreferenceSection;

// In the order they are written (the read-only keys first).
constexpr std::array<PreferenceKey, 24> kKeys = {{
    {kShared, "BrivelPanelBanners", &P::panelBanners, false},
    {kShared, "BrivelHelpButtons", &P::helpButtons, false},
    {kShared, "BrivelAutoshowPanels", &P::autoshowPanels, false},
    {kOwn, "StickyAutoRasterize", &P::stickyAutoRasterize, false},
    {kOwn, "HalftoneShowCWarning", &P::showHalftoneComplexityWarning, true},
    {kOwn, "ShowMEPWarning", &P::showMixedParamsWarning, true},
    {kOwn, "ShowPCRGBWarning", &P::showPrepressRGBWarning, true},
    {kOwn, "ShowARNWarning", &P::showAutoRasterizeWarning, true},
    {kOwn, "EnableARWhenWarningSuppressed", &P::autoRasterizeWhenSuppressed, true},
    {kOwn, "ShowTipBubble", &P::showTipBubble, true},
    {kOwn, "TNPanelShowFST", &P::showApplyTo, true},
    {kOwn, "TNPanelShowBC", &P::showBrightnessContrast, true},
    {kOwn, "TNPanelShowHLS", &P::showHueSaturation, true},
    {kOwn, "TNPanelShowE", &P::showExposure, true},
    {kOwn, "TNPanelShowTT", &P::showTemperatureTint, true},
    {kOwn, "TNPanelShowSTC", &P::showShiftToColor, true},
    {kOwn, "TNPanelShowI", &P::showInvert, true},
    {kOwn, "TNPanelShowD", &P::showDesaturate, true},
    {kOwn, "TNPanelShowPC", &P::showPrepressCorrect, true},
    {kOwn, "TNPanelShiftUnifies", &P::shiftUnifies, true},
    {kOwn, "TNPanelSliderLive", &P::sliderLivePreview, true},
    {kOwn, "ShowMoreOptions", &P::showMoreOptions, true},
    {kOwn, "Preview", &P::preview, true},
    {kOwn, "FineGrid", &P::fineGrid, true},
}};

}  // namespace

// The span points at the static table, so it stays valid. It includes the read-only rows: check
// written before storing through it.
std::span<const PreferenceKey> preferenceKeys() { return kKeys; }

void TintwellPreferences::read(const HostPreferenceSuite& store) {
  // A non-zero answer from the store also leaves the member as it was; a value read becomes
  // exactly 1 or 0.
  for (const PreferenceKey& k : kKeys) {
    // The store leaves the value alone for a missing key: the member's default stays.
    HostBool value = this->*k.member != 0;
    if (store.GetBooleanPreference(k.section, k.key, &value) == 0) this->*k.member = value ? 1 : 0;
  }
}

HostErr TintwellPreferences::write(const HostPreferenceSuite& store) const {
  HostErr first = 0;
  for (const PreferenceKey& k : kKeys) {
    if (!k.written) continue;
    const HostErr err = store.PutBooleanPreference(k.section, k.key, this->*k.member != 0);
    // An error does not stop the loop: the remaining keys are still written, and the earliest
    // error is the one returned.
    if (first == 0) first = err;
  }
  return first;
}

}  // namespace tintwell
