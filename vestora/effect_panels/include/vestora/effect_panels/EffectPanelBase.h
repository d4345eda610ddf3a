// The base of Vestora's effect panels (Offset, Block Shadow, and the panels of the effects
// to come): the panel parameters and what the panel shows of the selection, the dialog
// made from the panel's build procedure with its banner row, icon and flyout, the targeted
// instances, the named settings of the flyout, and the writing of one key into the
// targets.
//
// A panel `P` derives from EffectPanelBase<P, Params> and gives P::kTraits (its name,
// layout, icons, first settings entry of the flyout and build procedure); the dialog's
// user data is the panel, which P::of finds again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "host/HostTypes.h"
#include "products/shared/EffectPanel.h"
#include "vestora/helpers/EffectParams.h"
#include "vestora/effect_panels/EffectSettingsList.h"
#include "vestora/effect_panels/PanelServices.h"
#include "vestora/effect_panels/PanelTargets.h"

class QXFile;

namespace vestora {

// What an effect panel is.
struct EffectPanelTraits {
  const char* name;  // the dialog's name, "QX <Effect>", and its settings files' product
  int32_t dialogId;  // its layout resource
  int32_t bannerIcon, plainIcon;  // the icon with and without the banner row
  int32_t firstSettingsEntry;  // the flyout's first named-settings entry
  ADMDialogInitProc build;  // builds the panel's items (its user data is the panel)
  const char* effects;  // the effect's instances in undo names, "QX <Effect>s"
  int32_t applyButton;  // the Apply button, enabled again when the instances are removed
  int32_t preferencesEntry;  // the flyout's entry of the tool's preferences
};

// The flyout entries every effect panel has: detach and remove the selected art's
// instances first, then its own entries, the tool's preferences, and before the named
// settings Save, Manage and "[Default Settings]".
namespace flyout {
inline constexpr int32_t kDetachAll = 0, kRemoveAll = 1;
// Save, Manage and the defaults stand this far before the first named setting.
inline constexpr int32_t kSaveBeforeSettings = 4, kManageBeforeSettings = 3,
                         kDefaultsBeforeSettings = 1;
}  // namespace flyout

// The steps that are the same for every panel type, with the panel's traits.
namespace effectpanel {
// The dialog of the panel (style 3); its build procedure keeps it in the panel.
void create(HostPluginRef plugin, const EffectPanelTraits& traits, intptr_t panel);
void close(ADMDialogRef& dialog);
void refreshIcon(ADMDialogRef dialog, const EffectPanelTraits& traits, bool banners);
// The banner row of a panel of `width`; answers how far the items below it move down.
int32_t createBanner(ADMDialogRef dialog, const EffectPanelTraits& traits, int32_t width,
                     bool banners, bool helpButtons, ADMItemTrackProc bannerTrack);
// The flyout's procedures and its fixed `entries`, then the named settings refilled from
// the folder.
void setUpFlyout(ADMDialogRef dialog, const EffectPanelTraits& traits, ADMItemNotifyProc notify,
                 ADMItemTrackProc track, std::span<const char* const> entries,
                 std::vector<SettingsFileEntry>& settings, const SettingsFolderAccess& folder);
// The dialog's notification, its icon, visibility and size of `width` by `height`.
void finishLayout(ADMDialogRef dialog, const EffectPanelTraits& traits, bool banners,
                  ADMDialogNotifyProc notify, ADMDialogVisibilityProc visibility, int32_t width,
                  int32_t height);
void refreshSettingsMenu(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                         const SettingsFolderAccess& folder, const EffectPanelTraits& traits);
bool saveSettings(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                  const SettingsFolderAccess& folder, const EffectPanelTraits& traits,
                  const std::function<bool(QXFile&)>& write);
bool manageSettings(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                    const SettingsFolderAccess& folder, const EffectPanelTraits& traits);
// Opens named setting `position`; false, after the alert "Could not load <name>
// settings.", when it cannot be had.
bool openSettings(const std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& folder,
                  const EffectPanelTraits& traits, size_t position, QXFile& stream);
// The panels' seed dialogs: the field (item 4) takes any 32-bit integer without units,
// blank when the targets' seeds differ, else `seed`, selected and with the focus; OK's
// seed is the text typed (the field may not have taken it as its value yet), none when the
// field is empty or holds no whole number.
void setUpSeedField(ADMDialogRef dialog, bool mixed, int32_t seed);
bool typedSeed(ADMItemRef ok, int32_t& seed);
}  // namespace effectpanel

template <class P, class Params>
class EffectPanelBase {
 public:
  // Panel parameters and what the panel shows of the selection.
  Params params;
  int32_t selectedIndex = 0;
  int32_t maxInstanceCount = 0;
  bool mixed[8] = {};

  // Document and preferences, kept up to date by the shell.
  double documentScale = 1;
  int16_t colorModel = 2;  // 1 RGB, else CMYK
  bool banners = false;
  bool helpButtons = false;
  SharedFlag patternWarningDisabled{false};  // the tool's "don't warn again"

  std::vector<SettingsFileEntry> settingsList;
  EffectInstanceAccess<Params> instances;
  SettingsFolderAccess settingsFolder;
  // The host's colour picker on a colour; true when the user accepted it.
  std::function<bool(HostColor& colour)> pickColor;
  // Makes the panel's tool the current tool (the banner's click).
  std::function<void()> selectTool;
  // Apply's question whether an art, or a group through the art its effect acts on, holds
  // feathered or splattered Nibwave strokes; and the modal dialogs of the module's layouts
  // (the Nibwave warning), answering the item that ended them.
  std::function<bool(HostArtHandle art)> holdsNibwave;
  std::function<int32_t(const char* name, int32_t layout, ADMDialogInitProc init)> runModal;
  // The panel's tool's preferences dialog (a flyout entry).
  std::function<void()> showToolPreferences;

  ADMDialogRef dialog = nullptr;

  EffectPanelBase(const EffectPanelBase&) = delete;
  EffectPanelBase& operator=(const EffectPanelBase&) = delete;

  // The panel through the dialog manager (style 3); the build procedure sets `dialog`.
  ADMDialogRef create(HostPluginRef plugin) {
    if (!dialog)
      effectpanel::create(plugin, P::kTraits, reinterpret_cast<intptr_t>(static_cast<P*>(this)));
    return dialog;
  }
  void close() { effectpanel::close(dialog); }
  ADMItemRef item(int32_t id) const {
    return dialog ? admDialogSuite->GetItem(dialog, id) : nullptr;
  }
  // The panel of a dialog made by create (null for none).
  static P* of(ADMDialogRef d) {
    return d ? reinterpret_cast<P*>(admDialogSuite->GetUserData(d)) : nullptr;
  }
  void refreshIcon() { effectpanel::refreshIcon(dialog, P::kTraits, banners); }

  // The targeted art that carries an instance (maxInstanceCount the most instances met);
  // answers whether any art was targeted at all.
  bool collectTargets(std::vector<HostArtHandle>& targets) {
    return collectInstanceTargets(instances, targets, maxInstanceCount);
  }
  // Whether a targeted art carries an instance.
  bool hasTargets() {
    for (HostArtHandle art : targetedArtOf(instances))
      if (instances.count && instances.count(art) > 0) return true;
    return false;
  }

  // Named settings of the flyout: the list refilled from the folder (and the flyout's
  // entries with it), the Save and Manage dialogs.
  void fillSettings() { fillSettingsList(settingsList, settingsFolder); }
  void refreshSettingsMenu() {
    effectpanel::refreshSettingsMenu(item(-5), settingsList, settingsFolder, P::kTraits);
  }
  bool manageSettings() {
    return effectpanel::manageSettings(item(-5), settingsList, settingsFolder, P::kTraits);
  }

  // The build procedure's common steps: the banner row (answers how far the items move
  // down), and after the items the flyout (`chosen` for its fixed entries, P::loadSettings
  // for the named settings from the traits' first entry on), the banner-following
  // notification, the icon, `visibility` and the size.
  int32_t buildBanner(ADMDialogRef d, int32_t width) {
    dialog = d;
    return effectpanel::createBanner(d, P::kTraits, width, banners, helpButtons,
                                     qxshared::panelitems::trackPanelBanner<P>);
  }
  template <void (P::*chosen)(int32_t)>
  void finishBuild(ADMItemTrackProc flyoutTrack, std::span<const char* const> entries,
                   ADMDialogVisibilityProc visibility, int32_t width, int32_t height) {
    using qxshared::panelitems::onPanelFlyout;
    effectpanel::setUpFlyout(
        dialog, P::kTraits,
        onPanelFlyout<P, P::kTraits.firstSettingsEntry, &P::loadSettings, chosen>, flyoutTrack,
        entries, settingsList, settingsFolder);
    effectpanel::finishLayout(dialog, P::kTraits, banners, qxshared::panelitems::onPanelNotify<P>,
                              visibility, width, height);
  }

 protected:
  explicit EffectPanelBase(int32_t settingsKind) : settingsFolder{settingsKind, {}, {}} {}
  ~EffectPanelBase() { close(); }

  bool saveSettingsWith(const std::function<bool(QXFile&)>& write) {
    return effectpanel::saveSettings(item(-5), settingsList, settingsFolder, P::kTraits, write);
  }
  bool openSettings(size_t position, QXFile& stream) {
    return effectpanel::openSettings(settingsList, settingsFolder, P::kTraits, position, stream);
  }

  // One key into the selected instance of every target that has it; the tool's cache of
  // the art refreshed when `refresh`, the art added to `edited` when given.
  void writeToTargets(const char* key, const EffectValue& value, bool refresh,
                      std::vector<HostArtHandle>* edited) {
    std::vector<HostArtHandle> targets;
    collectTargets(targets);
    for (HostArtHandle art : targets) {
      if (!instances.count || instances.count(art) < selectedIndex + 1) continue;
      if (instances.write) instances.write(art, selectedIndex, key, value);
      if (refresh && instances.refreshToolTarget) instances.refreshToolTarget(art);
      if (edited) edited->push_back(art);
    }
  }
};

}  // namespace vestora
