// Item-building and item-filling steps of the effect panels: items from a table, numbers,
// the banner row, icons, lists and their named settings, swatch tips and wells, values
// that are blank while the targets disagree, the instance chooser.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "plugin_base/ParamColor.h"
#include "products/shared/SettingsFolders.h"

namespace qxshared::panelitems {

using pluginbase::ParamColor;

inline constexpr const char* kUserChanged = "ADM User Changed Notifier";
inline constexpr const char* kBoundsChanged = "ADM Bounds Changed Notifier";

// The dialog manager's names of the kinds of items the panels make.
namespace itemkind {
inline constexpr const char* kStatic = "ADM Text Static Type";
inline constexpr const char* kSpin = "ADM Spin Edit Type";
inline constexpr const char* kEdit = "ADM Text Edit Type";
inline constexpr const char* kCheck = "ADM Text Check Box Type";
inline constexpr const char* kRadio = "ADM Text Radio Button Type";
inline constexpr const char* kPopup = "ADM Popup List Type";
inline constexpr const char* kUser = "ADM User Type";
inline constexpr const char* kPushButton = "ADM Text Push Button Type";
}  // namespace itemkind

// Unit codes of numeric items besides the lengths of ViewState.h.
inline constexpr int32_t kUnitNone = 0, kUnitPercent = 6, kUnitDegrees = 7;

// One item of a panel: where it goes and what it says.
struct ItemRow {
  int32_t id;
  const char* type;
  ADMRect rect;  // left, top, right, bottom
  const char* text = nullptr;
  const char* tip = nullptr;
  int32_t picture = 0;
};

// Creates the item, moved down by `dy`, with its text, tip and picture.
ADMItemRef createItem(ADMDialogRef dialog, const ItemRow& row, int32_t dy);
// Numeric item set-up: bounds, units (shown or not) and precision.
void setNumeric(ADMItemRef item, double low, double high, int32_t units, bool showUnits,
                int32_t precision);
void setIntegerBounds(ADMItemRef item, int32_t low, int32_t high);

// The banner row of a panel when it shows banners (PanelChrome's row, its help button
// asking for the product's topic; none when `topic` is null); answers how far the items
// below it move down.
int32_t createBannerRow(ADMDialogRef dialog, const char* product, const char* topic, int32_t width,
                        bool banners, bool helpButtons, ADMItemTrackProc bannerTrack);

// The panel's icon from a picture resource (its dark twin at id + 1000).
void setPanelIconPicture(ADMDialogRef dialog, int32_t picture);

// Entries of a popup or menu list: `texts` in order, ids from `firstId`; a null text is a
// separator.
void fillEntries(ADMListRef list, std::span<const char* const> texts, int32_t firstId);
void selectEntryById(ADMItemRef popup, int32_t id);  // none selected for id 0 or less
void setFirstEntryText(ADMItemRef popup, const char* text);
int32_t selectedEntryIndex(ADMItemRef popup);  // -1 when none

// The named settings after a list's fixed entries: entries from `first` on are replaced
// by one per setting (id its index in the list, user data its position in `settings`).
void populateSettingsList(ADMListRef list, const std::vector<SettingsFileEntry>& settings,
                          int32_t first);

// The tip of a colour or gradient swatch: a gradient's name (" [as linear]" after a
// radial one's), "Default Gradient" without one, else the colour's label.
void setSwatchTip(ADMItemRef item, const ParamColor& slot, bool gradient);

// Values that are blank while the targets disagree about them (a value is only set, and
// the item only redrawn, when it differs from what the item shows).
void showReal(ADMItemRef item, bool mixed, double value);
void showBool(ADMItemRef item, bool mixed, bool value);
void enable(ADMItemRef item, bool on);
void show(ADMItemRef item, bool on);

// The instance chooser: "Copy 1" ... "Copy n" with `selected` chosen, shown for n > 1.
// Answers the selected index, moved to 0 when the targets no longer have that many.
int32_t refreshInstanceChooser(ADMItemRef chooser, int32_t maxCount, int32_t selected);

// The colour well of a swatch item inside `r`: a dark frame, a light frame, then the
// colour (a custom colour's tint applied, a colour of kind none in the frame's grey) and
// the spot or global badge of a custom colour.
void drawColorWell(ADMDrawerRef drawer, ADMRect r, const ParamColor& colour, HostPluginRef plugin,
                   int32_t spotBadge, int32_t globalBadge);
// The look of a swatch whose targets disagree: a grey frame around "?".
void drawMixedWell(ADMDrawerRef drawer);
// The frame of a swatch; answers the inner rectangle.
ADMRect drawWellFrame(ADMDrawerRef drawer, ADMRect r);

// Sends a topic identifier to the companion application's tray; the outcome is not
// awaited.
void sendHelpTopic(const char* topic);

// Whether the key of the menu key (Alt) or Shift is down now.
bool altKeyDown();
bool shiftKeyDown();

}  // namespace qxshared::panelitems
