// The Architect panel's commands: Apply, Detach All and Remove All, and the named
// settings of the flyout.
#include <string>

#include "plugin_base/AppContextScope.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/QXFile.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/architect/effect/ArchitectEffect.h"
#include "vestora/architect/effect/ArchitectParameters.h"
#include "vestora/architect/effect/ArchitectSettingsFile.h"
#include "vestora/architect/panels/ArchitectPanel.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/helpers/ArtNotes.h"
#include "vestora/offset/effect/OffsetEffectState.h"
#include "vestora/offset/panels/EffectPanelBase.h"
#include "vestora/offset/panels/PanelTargets.h"
#include "vestora/offset/panels/StyleInstancePanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using namespace qxshared::panelitems;

constexpr const char* kEffectHelpTopic = "vesd2:a526d48e-3279-449c-9d54-e359b17a229a";
// The tracker's action of a mouse press (the flyout opening).
constexpr int32_t kMousePress = 2;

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

// What the shared settings steps need of the panel: its name and first named setting.
constexpr EffectPanelTraits kTraits{"QX Architect",
                                    16019,
                                    8660,
                                    8160,
                                    ArchitectPanel::kFirstSettingsEntry,
                                    buildArchitectPanelLayout,
                                    "QX Architects",
                                    ArchitectPanel::kApplyButton,
                                    -1};

}  // namespace

bool ArchitectPanel::writePanelToInstance(HostArtHandle art, int32_t n) {
  return styleinstances::rewriteInstance(effect->effect, art, n, [this](HostDictionaryRef d) {
    writeArchitectParameters(*effect, d);
  });
}

void ArchitectPanel::refreshSettingsMenu() {
  effectpanel::refreshSettingsMenu(item(-5), settingsList, settingsFolder, kTraits);
}

bool ArchitectPanel::targetsCarryEffect() {
  std::vector<HostArtHandle> targets;
  collectTargets(targets);
  return !targets.empty();
}

void ArchitectPanel::apply(bool shift, bool alt) {
  if (showHelpTopic) showHelpTopic(kEffectHelpTopic);
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArt(set, count);
  std::vector<HostArtHandle> applied, detached;
  const bool above = params().positioning == 0;
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    if (!styleinstances::appendInstance(effect->effect, art, [this](HostDictionaryRef d) {
          writeArchitectParameters(*effect, d);
        }))
      continue;
    applied.push_back(art);
    if (shift) detachArchitect(effect->effect, art, detached, above);
    else if (freshlyApplied) freshlyApplied(art);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  if (!shift) {
    nameUndo("Apply QX Architect");
    enable(item(kApplyButton), false);
    return;
  }
  nameUndo("Apply Detached QX Architect");
  if (!alt) selectOnly(detached);
  else styleinstances::selectSourceArt(applied);
}

bool detachArchitect(HostLiveEffectHandle effect, HostArtHandle art,
                     std::vector<HostArtHandle>& detached, bool above) {
  return styleinstances::detachNotedArt(effect, art, kArchitectNote, above, false, detached);
}

void ArchitectPanel::menuChosen(int32_t index) {
  switch (index) {
    case kDetachAll: {
      std::vector<HostArtHandle> detached;
      for (HostArtHandle art : styleinstances::selectedStyledArt()) {
        const std::vector<ArchitectParams> records = readInstances(art, -1);
        if (!records.empty())
          detachArchitect(effect->effect, art, detached, records.front().positioning == 0);
      }
      if (detached.empty()) return;
      nameUndo("Detach All QX Architect Effects");
      selectOnly(detached);
      return;
    }
    case kRemoveAll:
      for (HostArtHandle art : styleinstances::selectedStyledArt())
        qxshared::removeEffectFromArt(art, effect->effect);
      nameUndo("Remove All QX Architect Effects");
      enable(item(kApplyButton), true);
      return;
    case kSave:
      effectpanel::saveSettings(item(-5), settingsList, settingsFolder, kTraits, [this](QXFile& f) {
        return writeArchitectSettingsFile(f, params(), documentScale);
      });
      return;
    case kManage:
      effectpanel::manageSettings(item(-5), settingsList, settingsFolder, kTraits);
      return;
    default: break;
  }
  if (index == kDefaults) {
    ArchitectParams& p = params();
    p.reset();
    for (double* length :
         {&p.extendOnlyIfLengthVal, &p.lengthAbsVal, &p.strokeWeight, &p.terminusLengthAbsVal})
      *length /= documentScale;
  } else if (index >= kFirstSettingsEntry) {
    QXFile stream;
    if (!effectpanel::openSettings(settingsList, settingsFolder, kTraits,
                                   static_cast<size_t>(index - kFirstSettingsEntry), stream))
      return;
    readArchitectSettingsFile(stream, params(), documentScale);
    stream.close();
  } else {
    return;
  }
  blank = {};
  valuesMixed = colorMixed = seedMixed = false;
  refreshValues();
  const std::vector<HostArtHandle> art = styleinstances::selectedStyledArt();
  for (HostArtHandle a : art) writePanelToInstance(a, effect->instanceIndex);
  if (index == kDefaults && !art.empty())
    nameUndo("Reset QX Architect Effects to Default Settings");
}

void onArchitectPanelMenu(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<ArchitectPanel>(item, notifier, [item](ArchitectPanel& p) {
    ADMListRef list = admItemSuite->GetList(item);
    if (ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr)
      p.menuChosen(admEntrySuite->GetIndex(chosen));
  });
}

ADMBoolean trackArchitectPanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  ArchitectPanel* p = panelOfItem<ArchitectPanel>(item);
  if (p && p->effect && admTrackerSuite->GetAction(tracker) == kMousePress) {
    AppContextScope context(admItemSuite->GetPluginRef(item));
    const bool on = p->targetsCarryEffect();
    if (ADMListRef list = admItemSuite->GetList(item))
      for (int32_t i : {kDetachAll, kRemoveAll})
        if (ADMEntryRef e = admListSuite->IndexEntry(list, i)) admEntrySuite->Enable(e, on);
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void onApplyArchitect(ADMItemRef item, ADMNotifierRef notifier) {
  onUserChange<ArchitectPanel>(item, notifier,
                               [](ArchitectPanel& p) { p.apply(shiftKeyDown(), altKeyDown()); });
}

void setUpArchitectFlyout(ArchitectPanel& panel) {
  effectpanel::setUpFlyout(panel.dialog, kTraits, onArchitectPanelMenu, trackArchitectPanelMenu,
                           kFlyout, panel.settingsList, panel.settingsFolder);
}

}  // namespace vestora
