// The base of the panels whose effect instances live in the art's parsed style and are
// found by the effect's handle (Architect, Splatter): the panel state in the effect's
// state, what the last loading from the targets found mixed, the module's services, the
// named settings, and the steps and procedures both panels take alike (the seed button,
// the instance chooser, the edit message, the swatch, Apply, Detach All, Remove All, the
// defaults and the named settings of the flyout).
//
// A panel `P` derives from StyleInstancePanelBase<P, State> (State has `panel`,
// `instanceIndex`, `effect` and `documentScale`) and gives:
//   kTraits (EffectPanelTraits), kSwatch, kSeedButton, kApplyButton, kApplyTopic;
//   readInstances(art, index), sameRecord(a, b) (static), swatchColor(),
//   writeParameters(dictionary) (the panel state), detachArt(art, out, above),
//   detachesAbove() (Apply's side), firstDetachesAbove(art) (Detach All's side),
//   readSettings(stream), resetPanelState(), showPanelState(), itemChanged(id),
//   menuChosen(index), prepareMenu(list) and updateFromSelection().
// The dialog's user data is the panel.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/QXFile.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/EffectPanel.h"
#include "products/shared/EffectPanelItems.h"
#include "vestora/effect_panels/EffectPanelBase.h"
#include "vestora/effect_panels/PanelServices.h"
#include "vestora/effect_panels/PanelTargets.h"
#include "vestora/effect_panels/StyleInstancePanel.h"

namespace vestora {

template <class P, class State>
struct StyleInstancePanelBase {
  // The effect's state (the panel state, the instance index, the effect's handle).
  State* effect = nullptr;
  ADMDialogRef dialog = nullptr;

  // Document and preferences, as the module has them when the panel is built or loaded.
  double documentScale = 1;
  int32_t colorModel = 2;  // 1 RGB, else CMYK
  bool banners = false;
  bool helpButtons = false;

  // What the last loading from the targets found: some value differs (values), the
  // swatch's colours differ, the seeds differ; the largest instance count met.
  bool valuesMixed = false, colorMixed = false, seedMixed = false;
  int32_t largestInstanceCount = 0;

  // The module's services: the host's colour picker (true when the user accepted), the
  // seed dialog run modally (the item that ended it), the shell's seed generator, art just
  // given an instance or newly randomised (the shell's list of freshly applied art), the
  // tool, a help topic to the companion application.
  std::function<bool(HostColor& colour)> pickColor;
  std::function<int32_t(P&)> runSeedDialog;
  std::function<int32_t()> nextSeed;
  std::function<void(HostArtHandle art)> freshlyApplied;
  std::function<void()> selectTool;  // the panel has no tool of its own
  std::function<void(const char* topic)> showHelpTopic;

  // The named settings of the flyout, from the traits' first settings entry on.
  std::vector<SettingsFileEntry> settingsList;
  SettingsFolderAccess settingsFolder;

  StyleInstancePanelBase(const StyleInstancePanelBase&) = delete;
  StyleInstancePanelBase& operator=(const StyleInstancePanelBase&) = delete;

  static P* of(ADMDialogRef d) {
    return d ? reinterpret_cast<P*>(admDialogSuite->GetUserData(d)) : nullptr;
  }
  ADMItemRef item(int32_t id) const {
    return dialog ? admDialogSuite->GetItem(dialog, id) : nullptr;
  }
  auto& params() { return effect->panel; }

  // The targeted art carrying an instance, in art-set order (largestInstanceCount set);
  // answers whether any art was targeted at all.
  bool collectTargets(std::vector<HostArtHandle>& targets) {
    return styleinstances::collectTargets(effect->effect, targets, largestInstanceCount);
  }
  // Whether a targeted art carries the effect (the flyout's entries 0 and 1 are enabled).
  bool targetsCarryEffect() {
    std::vector<HostArtHandle> targets;
    collectTargets(targets);
    return !targets.empty();
  }
  // `write` (art, effect, instance index) for every target having the chosen instance;
  // answers the art written to.
  template <class Write>
  std::vector<HostArtHandle> writeToTargets(Write write) {
    const HostLiveEffectHandle e = effect->effect;
    return styleinstances::writeToTargets(e, effect->instanceIndex,
                                          [&](HostArtHandle art, int32_t n) { write(art, e, n); });
  }
  // The panel state into instance `n` of the art; false when it has none.
  bool writePanelToInstance(HostArtHandle art, int32_t n) {
    return styleinstances::rewriteInstance(
        effect->effect, art, n, [this](HostDictionaryRef d) { self().writeParameters(d); });
  }

  // The seed button: Alt asks for one seed for every target (an empty field writes
  // nothing), else every target gets a seed of its own and the panel's seed stays.
  void seedButtonPressed() {
    styleinstances::changeSeeds(
        effect->effect, effect->instanceIndex, qxshared::panelitems::altKeyDown(),
        [this]() -> std::optional<int32_t> {
          if (runSeedDialog && runSeedDialog(self()) == 1 && !seedMixed) return params().seed;
          return std::nullopt;
        },
        nextSeed);
  }
  // The instance chooser: the panel loaded again with the chosen instance.
  void instanceChosen(ADMItemRef chooser) {
    effect->instanceIndex = std::max(0, qxshared::panelitems::selectedEntryIndex(chooser));
    self().updateFromSelection();
  }
  // The swatch changed by the track procedure: the tip and the colour in the targets.
  void swatchChanged(ADMItemRef swatch, const char* key) {
    colorMixed = false;
    qxshared::panelitems::setSwatchTip(swatch, self().swatchColor(), false);
    writeToTargets([&](HostArtHandle art, HostLiveEffectHandle e, int32_t n) {
      qxshared::setEffectColorParam(art, e, n, key, self().swatchColor());
    });
  }
  // The swatch or its label was clicked: Alt resets to black, else the picker runs.
  void pickSwatchColor(bool reset) {
    styleinstances::changeSwatchColor(self().swatchColor(), reset, pickColor, item(P::kSwatch));
  }

  // The host's edit of an instance read into the panel state: the panel shown and, for an
  // existing instance, the instance index moved to the first of the first target's
  // instances that equals it.
  void showForEdit(bool newInstance) {
    if (!dialog || !effect) return;
    admDialogSuite->Show(dialog, 1);
    if (newInstance) return;
    std::vector<HostArtHandle> targets;
    collectTargets(targets);
    if (targets.empty() || largestInstanceCount <= 1) return;
    const auto records = self().readInstances(targets.front(), -1);
    for (size_t n = 0; n < records.size(); ++n)
      if (P::sameRecord(records[n], params())) {
        effect->instanceIndex = static_cast<int32_t>(n);
        break;
      }
    self().updateFromSelection();
  }

  // A custom colour re-linked to the document's swatch of its name; after a change of the
  // document's colour model the colour in that model and the tip set again.
  void refreshColorSwatch(bool colorModelChanged) {
    if (!dialog) return;
    pluginbase::ParamColor& colour = self().swatchColor();
    bool changed = colour.findMatchingSwatch();
    if (colorModelChanged) {
      if (colorModel == 1) colour.toRGB();
      else colour.toCMYK();
      if (ADMItemRef swatch = item(P::kSwatch))
        qxshared::panelitems::setSwatchTip(swatch, colour, false);
      changed = true;
    }
    if (changed && admDialogSuite->IsVisible(dialog))
      if (ADMItemRef swatch = item(P::kSwatch)) admItemSuite->Invalidate(swatch);
  }

  // Apply: a new instance of the panel state on every targeted art; with Shift its result
  // detached at once and the detached art selected (with Alt the source art instead).
  void apply(bool shift, bool alt) {
    using qxshared::panelitems::nameUndo;
    if (showHelpTopic) showHelpTopic(P::kApplyTopic);
    HostArtSet set = nullptr;
    size_t count = 0;
    pluginbase::getTargetedArt(set, count);
    std::vector<HostArtHandle> applied, detached;
    const bool above = self().detachesAbove();
    for (size_t i = 0; set && i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
      if (!styleinstances::appendInstance(
              effect->effect, art, [this](HostDictionaryRef d) { self().writeParameters(d); }))
        continue;
      applied.push_back(art);
      if (shift) self().detachArt(art, detached, above);
      else if (freshlyApplied) freshlyApplied(art);
    }
    if (set) sAIArtSet->DisposeArtSet(&set);
    const std::string name = P::kTraits.name;
    if (!shift) {
      nameUndo(("Apply " + name).c_str());
      qxshared::panelitems::enable(item(P::kApplyButton), false);
      return;
    }
    nameUndo(("Apply Detached " + name).c_str());
    if (!alt) selectOnly(detached);
    else styleinstances::selectSourceArt(applied);
  }

  // The flyout's entries every such panel has.
  void detachAll() {
    std::vector<HostArtHandle> detached;
    for (HostArtHandle art : styleinstances::selectedStyledArt()) {
      int32_t total = 0, pre = 0;
      qxshared::countEffectInstances(art, effect->effect, total, pre);
      if (total > 0) self().detachArt(art, detached, self().firstDetachesAbove(art));
    }
    if (detached.empty()) return;
    qxshared::panelitems::nameUndo(
        ("Detach All " + std::string(P::kTraits.name) + " Effects").c_str());
    selectOnly(detached);
  }
  void removeAll() {
    for (HostArtHandle art : styleinstances::selectedStyledArt())
      qxshared::removeEffectFromArt(art, effect->effect);
    qxshared::panelitems::nameUndo(
        ("Remove All " + std::string(P::kTraits.name) + " Effects").c_str());
    qxshared::panelitems::enable(item(P::kApplyButton), true);
  }
  void saveSettings() {
    effectpanel::saveSettings(item(-5), settingsList, settingsFolder, P::kTraits,
                              [this](QXFile& f) { return self().writeSettings(f); });
  }
  void manageSettings() {
    effectpanel::manageSettings(item(-5), settingsList, settingsFolder, P::kTraits);
  }
  // "[Default Settings]": the panel state reset and shown, then written into the selected
  // art's chosen instance.
  void defaultSettings() {
    self().resetPanelState();
    self().showPanelState();
    if (writeToSelection())
      qxshared::panelitems::nameUndo(
          ("Reset " + std::string(P::kTraits.name) + " Effects to Default Settings").c_str());
  }
  // Named setting `position` into the panel state, shown and written into the selected
  // art's chosen instance; false, after the alert, when it cannot be opened.
  bool loadSettings(size_t position) {
    QXFile stream;
    if (!effectpanel::openSettings(settingsList, settingsFolder, P::kTraits, position, stream))
      return false;
    self().readSettings(stream);
    stream.close();
    self().showPanelState();
    writeToSelection();
    return true;
  }
  // The settings list refilled from the folder, and the flyout's entries with it.
  void refreshSettingsMenu() {
    effectpanel::refreshSettingsMenu(item(-5), settingsList, settingsFolder, P::kTraits);
  }

  // ---- Procedures ----
  static void onItem(ADMItemRef item, ADMNotifierRef notifier) {
    qxshared::panelitems::onPanelItem<P, &P::itemChanged>(item, notifier);
  }
  static ADMBoolean trackSwatch(ADMItemRef item, ADMTrackerRef tracker) {
    const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
    P* p = qxshared::panelitems::panelOfItem<P>(item);
    ADMItemRef swatch = p ? p->item(P::kSwatch) : nullptr;
    if (!swatch || !admItemSuite->IsEnabled(swatch) ||
        admTrackerSuite->GetAction(tracker) != kMouseUp)
      return result;
    admTrackerSuite->Abort(tracker);
    AppContextScope context(admItemSuite->GetPluginRef(item));
    p->pickSwatchColor(qxshared::panelitems::altKeyDown());
    return false;
  }
  static void drawSwatch(ADMItemRef item, ADMDrawerRef drawer) {
    using namespace qxshared::panelitems;
    ADMRect r;
    if (!beginSwatchDrawing(item, drawer, r)) return;
    P* p = panelOfItem<P>(item);
    if (!p) return;
    if (p->colorMixed) {
      drawMixedWell(drawer);
      return;
    }
    drawColorWell(drawer, r, p->swatchColor(), admItemSuite->GetPluginRef(item), kSpotBadge,
                  kGlobalBadge);
  }
  static void onShown(ADMDialogRef dialog, ADMBoolean visible) {
    P* p = of(dialog);
    if (!p || !visible) return;
    AppContextScope context(admDialogSuite->GetPluginRef(dialog));
    p->updateFromSelection();
  }
  static void onMenu(ADMItemRef item, ADMNotifierRef notifier) {
    qxshared::panelitems::onUserChange<P>(item, notifier, [item](P& p) {
      ADMListRef list = admItemSuite->GetList(item);
      if (ADMEntryRef chosen = list ? admListSuite->GetActiveEntry(list) : nullptr)
        p.menuChosen(admEntrySuite->GetIndex(chosen));
    });
  }
  // When the flyout opens: detach and remove are enabled while a target carries the effect,
  // then the panel's own entries.
  static ADMBoolean trackMenu(ADMItemRef item, ADMTrackerRef tracker) {
    P* p = qxshared::panelitems::panelOfItem<P>(item);
    if (p && p->effect && admTrackerSuite->GetAction(tracker) == kMousePress) {
      AppContextScope context(admItemSuite->GetPluginRef(item));
      if (ADMListRef list = admItemSuite->GetList(item)) p->prepareMenu(list);
    }
    return admItemSuite->DefaultTrack(item, tracker);
  }
  static void onApply(ADMItemRef item, ADMNotifierRef notifier) {
    qxshared::panelitems::onUserChange<P>(item, notifier, [](P& p) {
      p.apply(qxshared::panelitems::shiftKeyDown(), qxshared::panelitems::altKeyDown());
    });
  }

 protected:
  explicit StyleInstancePanelBase(int32_t settingsKind) : settingsFolder{settingsKind, {}, {}} {}
  ~StyleInstancePanelBase() = default;

  // Detach and remove enabled exactly while a target carries the effect.
  void enableCarryingEntries(ADMListRef list) {
    const bool on = targetsCarryEffect();
    for (int32_t i : {flyout::kDetachAll, flyout::kRemoveAll})
      if (ADMEntryRef e = admListSuite->IndexEntry(list, i)) admEntrySuite->Enable(e, on);
  }

 private:
  // The tracker's actions of a mouse press (the flyout opening) and of its release.
  static constexpr int32_t kMousePress = 2, kMouseUp = -2;
  // Badges of a custom colour in the swatch.
  static constexpr int32_t kSpotBadge = 2556, kGlobalBadge = 2558;

  P& self() { return static_cast<P&>(*this); }
  const P& self() const { return static_cast<const P&>(*this); }
  // The panel state into the chosen instance of every selected art; whether any art was
  // selected.
  bool writeToSelection() {
    const std::vector<HostArtHandle> art = styleinstances::selectedStyledArt();
    for (HostArtHandle a : art) writePanelToInstance(a, effect->instanceIndex);
    return !art.empty();
  }
};

}  // namespace vestora
