// The Splatter panel's commands: Apply, Detach All and Remove All, the time warning's
// reset, and the named settings of the flyout.
#include <string>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/QXFile.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/offset/panels/EffectPanelBase.h"
#include "vestora/offset/panels/PanelTargets.h"
#include "vestora/offset/panels/StyleInstancePanel.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/splatter/effect/SplatterEffect.h"
#include "vestora/splatter/effect/SplatterParameters.h"
#include "vestora/splatter/effect/SplatterSettingsFile.h"
#include "vestora/splatter/panels/SplatterPanel.h"

namespace vestora {

namespace {

using namespace qxshared::panelitems;

// The panel's companion topic, which Apply sends as well.
constexpr const char* kPanelTopic = "vesd2:7c8d6ba2-ca4b-4b67-be2c-bc2b63d8ad2e";
// The tracker's action of a mouse press (the flyout opening).
constexpr int32_t kMousePress = 2;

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

// What the shared settings steps need of the panel: its name and first named setting.
constexpr EffectPanelTraits kTraits{"QX Splatter",
                                    16021,
                                    8662,
                                    8162,
                                    SplatterPanel::kFirstSettingsEntry,
                                    buildSplatterPanelLayout,
                                    "QX Splatters",
                                    SplatterPanel::kApplyButton,
                                    -1};

int32_t instanceCount(HostLiveEffectHandle effect, HostArtHandle art) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, effect, total, pre);
  return total;
}

}  // namespace

bool detachSplatters(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& drops) {
  // Below the art, whatever the instance's positioning, in the drops' own stacking order.
  return styleinstances::detachNotedArt(effect, art, kSplatterNote, false, true, drops);
}

bool SplatterPanel::writePanelToInstance(HostArtHandle art, int32_t n) {
  return styleinstances::rewriteInstance(
      effect->effect, art, n, [this](HostDictionaryRef d) { writeSplatterParameters(*effect, d); });
}

void SplatterPanel::refreshSettingsMenu() {
  effectpanel::refreshSettingsMenu(item(-5), settingsList, settingsFolder, kTraits);
}

bool SplatterPanel::targetsCarryEffect() {
  std::vector<HostArtHandle> targets;
  collectTargets(targets);
  return !targets.empty();
}

void SplatterPanel::resetToDefaults() {
  resetSplatterPanel(*effect);
  refreshControls();
}

void SplatterPanel::apply(bool shift, bool alt) {
  if (showHelpTopic) showHelpTopic(kPanelTopic);
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  std::vector<HostArtHandle> applied, drops;
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    if (!styleinstances::appendInstance(effect->effect, art, [this](HostDictionaryRef d) {
          writeSplatterParameters(*effect, d);
        }))
      continue;
    applied.push_back(art);
    if (shift) detachSplatters(effect->effect, art, drops);
    else if (freshlyApplied) freshlyApplied(art);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (!shift) {
    nameUndo("Apply QX Splatter");
    enable(item(kApplyButton), false);
    return;
  }
  nameUndo("Apply Detached QX Splatter");
  if (!alt) selectOnly(drops);
  else styleinstances::selectSourceArt(applied);
}

bool SplatterPanel::loadSettings(size_t position) {
  QXFile stream;
  if (!effectpanel::openSettings(settingsList, settingsFolder, kTraits, position, stream))
    return false;
  readSplatterSettingsFile(stream, params(), documentScale);
  stream.close();
  refreshControls();
  for (HostArtHandle art : styleinstances::selectedStyledArt())
    writePanelToInstance(art, effect->instanceIndex);
  return true;
}

void SplatterPanel::menuChosen(int32_t index) {
  switch (index) {
    case kDetachAll: {
      std::vector<HostArtHandle> drops;
      for (HostArtHandle art : styleinstances::selectedStyledArt())
        if (instanceCount(effect->effect, art) > 0) detachSplatters(effect->effect, art, drops);
      if (drops.empty()) return;
      nameUndo("Detach All QX Splatter Effects");
      selectOnly(drops);
      return;
    }
    case kRemoveAll:
      for (HostArtHandle art : styleinstances::selectedStyledArt())
        qxshared::removeEffectFromArt(art, effect->effect);
      nameUndo("Remove All QX Splatter Effects");
      enable(item(kApplyButton), true);
      return;
    case kResetWarning: effect->showTimeWarning = true; return;
    case kSave:
      effectpanel::saveSettings(item(-5), settingsList, settingsFolder, kTraits, [this](QXFile& f) {
        return writeSplatterSettingsFile(f, params(), documentScale);
      });
      return;
    case kManage:
      effectpanel::manageSettings(item(-5), settingsList, settingsFolder, kTraits);
      return;
    case kDefaults: {
      resetToDefaults();
      const std::vector<HostArtHandle> art = styleinstances::selectedStyledArt();
      for (HostArtHandle a : art) writePanelToInstance(a, effect->instanceIndex);
      if (!art.empty()) nameUndo("Reset QX Splatter Effects to Default Settings");
      return;
    }
    default:
      if (index >= kFirstSettingsEntry)
        loadSettings(static_cast<size_t>(index - kFirstSettingsEntry));
      return;
  }
}

void onSplatterPanelMenu(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<SplatterPanel>(item, notifier, [item](SplatterPanel& p) {
    ADMListRef list = admItemSuite->GetList(item);
    if (ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr)
      p.menuChosen(admEntrySuite->GetIndex(chosen));
  });
}

ADMBoolean trackSplatterPanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  SplatterPanel* p = panelOfItem<SplatterPanel>(item);
  if (p && p->effect && admTrackerSuite->GetAction(tracker) == kMousePress) {
    AppContextScope context(admItemSuite->GetPluginRef(item));
    const bool on = p->targetsCarryEffect();
    if (ADMListRef list = admItemSuite->GetList(item)) {
      for (int32_t i : {kDetachAll, kRemoveAll})
        if (ADMEntryRef e = admListSuite->IndexEntry(list, i)) admEntrySuite->Enable(e, on);
      // Greyed while the warning is on already.
      if (ADMEntryRef e = admListSuite->IndexEntry(list, kResetWarning))
        admEntrySuite->Enable(e, !p->effect->showTimeWarning);
    }
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void onApplySplatter(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<SplatterPanel>(item, notifier,
                              [](SplatterPanel& p) { p.apply(shiftKeyDown(), altKeyDown()); });
}

void setUpSplatterFlyout(SplatterPanel& panel) {
  effectpanel::setUpFlyout(panel.dialog, kTraits, onSplatterPanelMenu, trackSplatterPanelMenu,
                           kFlyout, panel.settingsList, panel.settingsFolder);
}

}  // namespace vestora
