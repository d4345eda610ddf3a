// The Architect panel's commands: its flyout's entries and what the shared steps of Apply,
// Detach All, Remove All and the named settings ask of the panel.
#include "plugin_base/QXFile.h"
#include "vestora/architect/effect/ArchitectEffect.h"
#include "vestora/architect/effect/ArchitectParameters.h"
#include "vestora/architect/effect/ArchitectSettingsFile.h"
#include "vestora/architect/panels/ArchitectPanel.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/StyleInstancePanel.h"

namespace vestora {

namespace {

// Each value is the entry's position in kFlyout, so the two must change together. Positions 2 and
// 5 are the null entries there and have no name here.
enum Entry : int32_t {
  kDetachAll = 0,
  kRemoveAll = 1,
  kSave = 3,
  kManage = 4,
  kDefaults = 6,
};
const char* const kFlyout[] = {"Detach All Selected QX Architect Effects",
                               "Remove All Selected QX Architect Effects",
                               nullptr,
                               "Save Settings...",
                               "Manage Settings...",
                               nullptr,
                               "[Default Settings]"};

}  // namespace

// The const overload of the work: the shared steps pass a dictionary, and the values come from the
// bound effect state, which must be set.
void ArchitectPanel::writeParameters(HostDictionaryRef dictionary) const {
  writeArchitectParameters(*effect, dictionary);
}

bool ArchitectPanel::detachArt(HostArtHandle art, std::vector<HostArtHandle>& out,
                               bool above) const {
  return detachArchitect(effect->effect, art, out, above);
}

// Asks for instance 0 alone and reads its positioning, where 0 counts as above. Art that yields no
// record answers false.
bool ArchitectPanel::firstDetachesAbove(HostArtHandle art) const {
  const std::vector<ArchitectParams> records = readInstances(art, 0);
  return !records.empty() && records.front().positioning == 0;
}

// The document scale goes along with the parameters here and in readSettings, so both directions
// must keep passing the same one.
bool ArchitectPanel::writeSettings(QXFile& stream) {
  return writeArchitectSettingsFile(stream, params(), documentScale);
}

void ArchitectPanel::readSettings(QXFile& stream) {
  readArchitectSettingsFile(stream, params(), documentScale);
}

// The defaults are restored first, then the four lengths are divided by the document scale: a
// default of 10 at scale 2 becomes 5. Dividing before reset() would be overwritten.
void ArchitectPanel::resetPanelState() {
  ArchitectParams& p = params();
  p.reset();
  for (double* length :
       {&p.extendOnlyIfLengthVal, &p.lengthAbsVal, &p.strokeWeight, &p.terminusLengthAbsVal})
    *length /= documentScale;
}

// Art is matched by kArchitectNote, so the effect's output has to carry that note to be found.
bool detachArchitect(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& detached, bool above) {
  return styleinstances::detachNotedArt(effect, art, kArchitectNote, above, false, detached);
}

void ArchitectPanel::menuChosen(int32_t index) {
  switch (index) {
    case kDetachAll: detachAll(); return;
    case kRemoveAll: removeAll(); return;
    case kSave: saveSettings(); return;
    case kManage: manageSettings(); return;
    case kDefaults: defaultSettings(); return;
    default:
      // Saved settings follow the fixed entries. The test keeps the subtraction from going
      // negative before the cast to an unsigned index; other unmatched indices do nothing.
      if (index >= kFirstSettingsEntry)
        loadSettings(static_cast<size_t>(index - kFirstSettingsEntry));
      return;
  }
}

void setUpArchitectFlyout(ArchitectPanel& panel) {
  effectpanel::setUpFlyout(panel.dialog, ArchitectPanel::kTraits, ArchitectPanel::onMenu,
                           ArchitectPanel::trackMenu, kFlyout, panel.settingsList,
                           panel.settingsFolder);
}

}  // namespace vestora
