// The adjuster dialog base: the object behind every adjuster's modal dialog. It runs the
// dialog from the adjuster's layout, sets up the items every adjuster dialog shares,
// receives the item notifications (the adjuster's own handling first, then OK, Cancel and
// Reset, Preview and the preview of the document), keeps paired number items in step and
// remembers where the dialog was.
//
// One object serves three callers: a filter dialog (the preview adjusts the selection and
// is undone again), an effect dialog (the preview writes the parameters into the effect
// and the host renders it again), and a panel dialog, which edits one effect over several
// objects at once (the preview, and OK with the preview off, give every object the
// dialog's effect in place of its own).
#pragma once

#include <string>
#include <vector>

#include <cstddef>
#include <cstdint>

#include "QXDM/ADMSuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

// Items with one meaning in every adjuster dialog.
namespace dlgitem {
inline constexpr int32_t kOK = 1, kCancel = 2, kPreview = 3, kChannel = 4, kLoad = 6, kSave = 7;
// The dialog's cancel identifier while Alt turns Cancel into Reset (no such item).
inline constexpr int32_t kAltCancel = 200;
// Adjuster items; a number field and its slider name each other in their user data.
inline constexpr int32_t kFirstAdjusterItem = 150, kLastAdjusterItem = 169;
}  // namespace dlgitem

// The dialog's action mask (key and mouse events the track procedure sees) and the Alt
// modifier of a tracker.
inline constexpr uint32_t kAdjusterDialogMask = 0x82008B;
inline constexpr uint32_t kAltModifier = 0x80;

// The channel popup's menus: CMYK, Cyan, Magenta, Yellow, Black; RGB, Red, Green, Blue.
inline constexpr int32_t kCmykChannelMenu = 700;
inline constexpr int32_t kRgbChannelMenu = 701;
inline constexpr int32_t kChannelPopupWidth = 125;

// The string list of the warnings and notes (entries from 1).
inline constexpr int32_t kWarningStrings = 18100;

// The name of every adjuster dialog and the preference of its position.
inline constexpr const char* kAdjusterDialogName = "Tintwell Dialog";
inline constexpr const char* kDialogPositionKey = "dlgPos";

class SAdjustmentDlg {
 public:
  // The effect form (with a message) and the form with neither message (preview allowed).
  SAdjustmentDlg(SAdjustmentCore& adjustment, HostLiveEffectEditParamMessage* effect);
  // The filter form.
  SAdjustmentDlg(SAdjustmentCore& adjustment, HostFilterMessage* filter, bool previewAllowed);
  // The panel form over its objects (preview allowed; each object's types and colour
  // contents classified).
  SAdjustmentDlg(SAdjustmentCore& adjustment, std::vector<HostArtHandle> targets);
  virtual ~SAdjustmentDlg() = default;
  SAdjustmentDlg(const SAdjustmentDlg&) = delete;
  SAdjustmentDlg& operator=(const SAdjustmentDlg&) = delete;

  // The common handling of one item notification; answers false, so that the dialog
  // manager's default handling follows (which ends the dialog for OK and for Cancel).
  virtual bool itemChanged(int32_t number, ADMItemRef item, bool intermediate);

  // Runs the modal dialog of the adjustment's layout; the item that ended it (1 OK,
  // 2 Cancel), or -1 when the dialog could not run.
  int32_t runAdjusterDialog();

  // Item routines; an item the layout lacks is ignored.
  ADMItemRef item(int32_t number) const;
  // An integer field and its slider (the slider only when its number is 1 or more).
  void bindSliderToEdit(int32_t edit, int32_t slider, int32_t value, int32_t minimum,
                        int32_t maximum);
  // One real-valued number item; a small increment below 1 makes it work in tenths.
  void setupSlider(int32_t number, double value, double minimum, double maximum, int32_t units,
                   bool showUnits, double smallIncrement, double largeIncrement);
  // The channel popup (item 4): its first entry selected; prepared (an RGB document's
  // channels from menu 701, identifiers 1, 2, 3 ... by position, 125 wide); the index of
  // its active entry (none active: the first is selected and 0 answered); that entry's
  // identifier (no such entry: the index).
  void selectFirstChannel() const;
  void fillChannelPopup() const;
  int32_t selectedChannelEntry() const;
  int32_t selectedChannel() const;
  // Makes the item a colour swatch of the record (kept by the caller while the dialog
  // runs): drawn from it, and a click opens the host's colour picker on it.
  void installCustomItem(int32_t number, AdjustmentColorRecord& record) const;
  // Gives the keyboard focus to the item the context remembers (an adjuster sets it) with
  // all its text selected.
  void focusRememberedItem() const;
  double getItemReal(int32_t number) const;
  int32_t getItemShort(int32_t number) const;
  void getItemBoolean(int32_t number, bool& flag) const;
  void setItemBoolean(int32_t number, bool flag) const;
  void setItemEnabled(int32_t number, bool flag) const;

  bool isFilterDialog() const { return filterMessage != nullptr; }
  bool isEffectDialog() const { return effectMessage != nullptr; }
  bool isPanelDialog() const { return panelForm; }

  SAdjustmentCore& adjustment;
  HostFilterMessage* filterMessage = nullptr;
  HostLiveEffectEditParamMessage* effectMessage = nullptr;
  ADMDialogRef dialog = nullptr;
  bool previewAllowed = false;
  HostArtSet previewArtSet = nullptr;
  uint16_t artTypeMask = 0;
  uint16_t colorContentFlags = 0;
  int32_t runCount = 0;
  // The document (or the effect) shows the items' current parameters already.
  bool previewCurrent = false;
  // The modal dialog's name (a product of its own may give its dialogs its own name).
  const char* dialogName = kAdjusterDialogName;
  // The panel form's objects, in the order they are given the effect.
  std::vector<HostArtHandle> panelTargets;

 protected:
  // The panel form: every object of panelTargets gets the adjustment's effect with the
  // dialog's parameters in place of the one it has (the caller's effect storage).
  virtual void applyToTargets() {}

 private:
  bool panelForm = false;
  void refreshPreview(int32_t number, bool& redraw);
  // The Load and Save buttons of the adjuster's own settings files.
  void loadSettings();
  void saveSettings();
  void storePosition() const;
};

// The dialog object of an adjuster dialog (its user data); null for another dialog.
SAdjustmentDlg* adjusterDialogOf(ADMDialogRef dialog);

// The initialisation procedure of a notice with a "Don't show again" checkbox (item 4): it
// brings the notice to the front, and its OK button (item 1) stores the box's state, 0 or 1,
// into the int32_t the dialog's user data points to.
ADMErr dontShowAgainNotice(ADMDialogRef dialog);

// The dialog's procedures.
ADMErr initAdjusterDialog(ADMDialogRef dialog);
void adjusterDialogNotify(ADMDialogRef dialog, ADMNotifierRef notifier);
ADMBoolean updateResetCancelButton(ADMDialogRef dialog, ADMTrackerRef tracker);

// The filter dialog's preview cycle: the preview is undone (false when none was applied);
// the preview is undone and the adjustment applied to the dialog's art again (true when
// the art changed).
bool revertPreview(SAdjustmentDlg& dlg);
bool applyPreview(SAdjustmentDlg& dlg);
// Selects the art and all it holds, the deepest first: the children of a group or a
// compound path, the result art of a plug-in group.
void walkGroupArt(HostArtHandle art);

// The colour swatch's procedures: a click (the button going up) on an enabled swatch
// picks a new colour into its record; the swatch drawn in a sunken frame, empty when
// disabled or without a colour to show. The panel's swatch uses them too.
ADMBoolean trackColorSwatch(ADMItemRef item, ADMTrackerRef tracker);
void drawColorSwatchItem(ADMItemRef item, ADMDrawerRef drawer);
// The same drawing in a rectangle, for a record (drawn as enabled); kind none, or a
// custom kind without its colour, is the empty swatch.
void drawColorSwatch(ADMDrawerRef drawer, const ADMRect& rect, const AdjustmentColorRecord& record);
// The display colour of a host colour as 16-bit RGB (each component trunc(c x 65535));
// false when it has none (none, a custom colour whose definition cannot be read, a
// failed conversion). `rgb` may be null.
bool resolveCustomColorToProcess(const HostColor& color, ADMRGBColor* rgb);

// The owner bits of a swatch's record: the swatch takes process colours only (a picked
// spot or registration colour keeps its process equivalent), or spot colours only (a
// picked process custom colour is taken as its values).
inline constexpr uint16_t kSwatchProcessOnly = 0x1000;
inline constexpr uint16_t kSwatchSpotOnly = 0x2000;
// The mouse-button-up action added to a swatch's tracking mask.
inline constexpr uint32_t kButtonUpAction = 0x40000;

// Appends entry `index` of the warning strings, after two line feeds when the text is not
// empty, as far as the capacity allows.
void appendParagraphBreak(HostPluginRef plugin, char* text, size_t capacity, int32_t index);
// The settings files' kinds by name: string list 12300 (2 "Curves", 4 "Hue/Sat. Settings",
// 5 "Duotone Options", 6 "Transfer Functions", 7 "Halftone Settings", 8 "Exposure
// Adjustment").
inline constexpr int32_t kFileKindStrings = 12300;
// Appends "<name> (*.<extension>):*.<extension>:" with the kind's name from the list (the
// given name when the module has no such entry), within 255 characters.
void appendSettingsFileKind(HostPluginRef plugin, std::string& filter, int32_t entry,
                            const char* name, const char* extension);

}  // namespace qxadjust
