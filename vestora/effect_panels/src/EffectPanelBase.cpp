/*
 * Carries out the dialog steps that effect panels share, driven by the traits value passed in, so
 * nothing here knows a concrete panel class. Setting up the flyout fills the caller's settings
 * list and shows it from the traits' first settings entry on. The later refresh, save, manage and
 * open calls need that same list, folder and traits, so that a menu position and a list position
 * keep meaning the same setting. The two seed functions are a pair around item 4 of the seed
 * dialog: one prepares the field, the other reads it back on OK.
 */
#include "vestora/effect_panels/EffectPanelBase.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string>

#include "vestora/effect_panels/PanelCommands.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/PanelChrome.h"
#include "vestora/helpers/PanelTopics.h"

namespace vestora::effectpanel {

using namespace qxshared::panelitems;
using namespace panelitems;

void create(HostPluginRef plugin, const EffectPanelTraits& traits, intptr_t panel) {
  admDialogSuite->Create(plugin, traits.name, traits.dialogId, 3, traits.build, panel, 0);
}

void close(ADMDialogRef& dialog) {
  if (!dialog) return;
  ADMDialogRef d = dialog;
  // Cleared through the reference before the destroy call, so code that runs during destruction
  // finds the caller's handle null and a repeated close returns at once.
  dialog = nullptr;
  qxshared::forgetPanelHelpTopic(d);
  admDialogSuite->Destroy(d);
}

void refreshIcon(ADMDialogRef dialog, const EffectPanelTraits& traits, bool banners) {
  setPanelIconPicture(dialog, banners ? traits.bannerIcon : traits.plainIcon);
}

int32_t createBanner(ADMDialogRef dialog, const EffectPanelTraits& traits, int32_t width,
                     bool banners, bool helpButtons, ADMItemTrackProc bannerTrack) {
  return createBannerRow(dialog, kVestoraIdentifier, helpTopicOfPanel(traits.name), width, banners,
                         helpButtons, bannerTrack);
}

void setUpFlyout(ADMDialogRef dialog, const EffectPanelTraits& traits, ADMItemNotifyProc notify,
                 ADMItemTrackProc track, std::span<const char* const> entries,
                 std::vector<SettingsFileEntry>& settings, const SettingsFolderAccess& folder) {
  ADMItemRef flyout = admDialogSuite->GetItem(dialog, -5);
  if (!flyout) return;
  admItemSuite->SetNotifyProc(flyout, notify);
  admItemSuite->SetTrackProc(flyout, track);
  if (ADMListRef list = admItemSuite->GetList(flyout)) {
    fillEntries(list, entries, 0);
    // The list must be filled before the next call, which makes the menu entries from it.
    fillSettingsList(settings, folder);
    populateSettingsList(list, settings, traits.firstSettingsEntry);
  }
}

void finishLayout(ADMDialogRef dialog, const EffectPanelTraits& traits, bool banners,
                  ADMDialogNotifyProc notify, ADMDialogVisibilityProc visibility, int32_t width,
                  int32_t height) {
  admDialogSuite->SetNotifyProc(dialog, notify);
  refreshIcon(dialog, traits, banners);
  admDialogSuite->SetPanelVisibilityProc(dialog, visibility);
  const ADMRect size{0, 0, width, height};
  admDialogSuite->SetLocalRect(dialog, &size);
}

void refreshSettingsMenu(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                         const SettingsFolderAccess& folder, const EffectPanelTraits& traits) {
  // Qualified because the function of the same name in this namespace would hide the one meant
  // here.
  vestora::panelitems::refreshSettingsMenu(flyout, list, folder, traits.firstSettingsEntry);
}

bool saveSettings(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                  const SettingsFolderAccess& folder, const EffectPanelTraits& traits,
                  const std::function<bool(QXFile&)>& write) {
  return saveSettingsOfMenu(flyout, list, folder, traits.firstSettingsEntry, traits.name, write);
}

bool manageSettings(ADMItemRef flyout, std::vector<SettingsFileEntry>& list,
                    const SettingsFolderAccess& folder, const EffectPanelTraits& traits) {
  return manageSettingsOfMenu(flyout, list, folder, traits.firstSettingsEntry);
}

bool openSettings(const std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& folder,
                  const EffectPanelTraits& traits, size_t position, QXFile& stream) {
  const std::string failure = std::string("Could not load ") + traits.name + " settings.";
  return openSettingsOfMenu(list, folder, position, stream, failure.c_str());
}

void setUpSeedField(ADMDialogRef dialog, bool mixed, int32_t seed) {
  ADMItemRef field = admDialogSuite->GetItem(dialog, 4);
  if (!field) return;
  admItemSuite->SetPrecision(field, -1);
  admItemSuite->SetUnits(field, kUnitNone);
  admItemSuite->ShowUnits(field, false);
  // The whole int32_t range is allowed, so negative seeds can be typed too.
  setIntegerBounds(field, INT32_MIN, INT32_MAX);
  // Seeds that differ leave the field without a value; OK on the untouched blank field then makes
  // typedSeed answer false, and no single seed replaces them.
  if (mixed) admItemSuite->Known(field, false);
  else admItemSuite->SetIntValue(field, seed);
  admItemSuite->Activate(field, true);
  admItemSuite->SelectAll(field);
}

// Parses the text instead of asking for a number, so a blank field is distinct from a typed 0. The
// whole text must be one int32_t: "-12" gives -12, while "12a" stops early and "2147483648" is out
// of range, so both answer false and leave `seed` untouched.
bool typedSeed(ADMItemRef ok, int32_t& seed) {
  ADMItemRef field = admDialogSuite->GetItem(admItemSuite->GetDialog(ok), 4);
  // Starts empty, so a dialog without the field is treated like a blank one.
  char text[32] = "";
  if (field) admItemSuite->GetText(field, text, sizeof text);
  const char* end = text + std::strlen(text);
  int32_t value = 0;
  const auto [at, ec] = std::from_chars(text, end, value);
  if (text[0] == 0 || ec != std::errc() || at != end) return false;
  seed = value;
  return true;
}

}  // namespace vestora::effectpanel
