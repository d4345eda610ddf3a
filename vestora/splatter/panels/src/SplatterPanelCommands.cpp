// The Splatter panel's commands: its flyout's entries (the time warning's reset among them)
// and what the shared steps of Apply, Detach All, Remove All and the named settings ask of
// the panel.
#include "plugin_base/QXFile.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/StyleInstancePanel.h"
#include "vestora/splatter/effect/SplatterEffect.h"
#include "vestora/splatter/effect/SplatterParameters.h"
#include "vestora/splatter/effect/SplatterSettingsFile.h"
#include "vestora/splatter/panels/SplatterPanel.h"

namespace vestora {

namespace {

// Each value is the entry's position in kFlyout, with the null rows counted, which is why 2, 4 and
// 7 are skipped. Adding or moving a row there means renumbering every entry after it here.
enum Entry : int32_t {
  kDetachAll = 0,
  kRemoveAll = 1,
  kResetWarning = 3,
  kSave = 5,
  kManage = 6,
  kDefaults = 8,
};
const char* const kFlyout[] = {"Detach All Selected QX Splatter Effects",
                               "Remove All Selected QX Splatter Effects",
                               nullptr,
                               "Reset Warning Dialog",
                               nullptr,
                               "Save Settings...",
                               "Manage Settings...",
                               nullptr,
                               "[Default Settings]"};

}  // namespace

// Takes the effect handle rather than a panel, so it can run without one. Art is matched by
// kSplatterNote.
bool detachSplatters(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& drops) {
  // Below the art, whatever the instance's positioning, in the drops' own stacking order.
  return styleinstances::detachNotedArt(effect, art, kSplatterNote, false, true, drops);
}

void SplatterPanel::writeParameters(HostDictionaryRef dictionary) const {
  writeSplatterParameters(*effect, dictionary);
}

// The unnamed flag is ignored, so the caller's choice makes no difference to how splatters are
// detached.
bool SplatterPanel::detachArt(HostArtHandle art, std::vector<HostArtHandle>& out, bool) const {
  return detachSplatters(effect->effect, art, out);
}

// Must stay paired with readSettings: both pass params() and documentScale, so a change to one
// side needs the same change on the other.
bool SplatterPanel::writeSettings(QXFile& stream) {
  return writeSplatterSettingsFile(stream, params(), documentScale);
}

void SplatterPanel::readSettings(QXFile& stream) {
  readSplatterSettingsFile(stream, params(), documentScale);
}

void SplatterPanel::resetPanelState() { resetSplatterPanel(*effect); }

// The values are reset first, so that the refresh shows the defaults and not the old settings.
void SplatterPanel::resetToDefaults() {
  resetPanelState();
  refreshControls();
}

void SplatterPanel::menuChosen(int32_t index) {
  switch (index) {
    case kDetachAll: detachAll(); return;
    case kRemoveAll: removeAll(); return;
    case kResetWarning: effect->showTimeWarning = true; return;
    case kSave: saveSettings(); return;
    case kManage: manageSettings(); return;
    case kDefaults: defaultSettings(); return;
    default:
      // The check comes before the cast because a negative difference would wrap to a huge size_t.
      // kFirstSettingsEntry itself loads setting 0, the next index setting 1.
      if (index >= kFirstSettingsEntry)
        loadSettings(static_cast<size_t>(index - kFirstSettingsEntry));
      return;
  }
}

// kResetWarning serves here as a list index, so the list must keep kFlyout's order.
void SplatterPanel::prepareMenu(ADMListRef list) {
  enableCarryingEntries(list);
  // Greyed while the warning is on already.
  if (ADMEntryRef e = admListSuite->IndexEntry(list, kResetWarning))
    admEntrySuite->Enable(e, !effect->showTimeWarning);
}

// Reads panel.dialog at once, so it must be set before this call.
void setUpSplatterFlyout(SplatterPanel& panel) {
  effectpanel::setUpFlyout(panel.dialog, SplatterPanel::kTraits, SplatterPanel::onMenu,
                           SplatterPanel::trackMenu, kFlyout, panel.settingsList,
                           panel.settingsFolder);
}

}  // namespace vestora
