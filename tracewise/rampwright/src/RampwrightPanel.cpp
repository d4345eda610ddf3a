/*
 * Builds the Rampwright panel from a table of items and joins it to the plug-in's panel, notifier
 * and action rows. Host notifications reach the panel through the wrapped notifier rows: a change
 * of selection or art scans the selection into the shared state and shows it, while a change of
 * units or coordinate system only updates the display. User edits run the other way: the item
 * procedure writes the typed value into that state, runs the matching command on the art, names
 * the undo step and, while the host records, adds an action. Settings kept between sessions live
 * in the plug-in's preferences, and the state holds working copies of them. Installing wraps
 * handlers that are already in place, so the plug-in's rows must exist before it runs.
 */
#include "tracewise/rampwright/RampwrightPanel.h"

#include <windows.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "host/HostUISuites.h"
#include "eve/Layout.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"
#include "products/shared/EffectToolDialogs.h"
#include "products/shared/ViewState.h"
#include "products/shared/KeyLatches.h"
#include "tracewise/gradient_foundry/DistributeEasing.h"
#include "tracewise/gradients/PocketImages.h"
#include "tracewise/rampwright/GradientOriginSetter.h"
#include "tracewise/rampwright/RampwrightEdits.h"
#include "tracewise/shell/ImportTable.h"
#include "tracewise/toolbase/PanelBanner.h"
#include "tracewise/toolbase/Units.h"
#include "plugin_base/HostSuitePointers.h"

namespace tracewise {

namespace {

namespace pi = qxshared::panelitems;
namespace kind = qxshared::panelitems::itemkind;
namespace item = rampwrightitem;
namespace gc = gradientcommand;

constexpr const char* kPanelName = "Rampwright";
constexpr int32_t kPanelWidth = 240;
constexpr int32_t kIconWithBanner = 8674, kIconWithoutBanner = 8174;
// The boxes round the switched-on side of the source item.
constexpr int32_t kFillBoxPicture = 2100, kStrokeBoxPicture = 2102;
constexpr const char* kPicture = "ADM Picture Static Type";
constexpr const char* kPictureButton = "ADM Picture Push Button Type";
constexpr const char* kSpinPopup = "ADM Spin Edit Popup Type";
constexpr const char* kFrame = "ADM Frame Type";
// The tracker action compared with GetAction; the track procedures act on this press only.
constexpr int32_t kButtonDown = 2;
constexpr int32_t kLinearOriginTipLayout = 16103, kLengthLimitWarningLayout = 16104,
                  kSharedMatrixWarningLayout = 16113;
constexpr uint32_t kShiftHeld = 0x20, kAltHeld = 0x80;

// One item of the panel. The rect is measured without the banner row, which build adds to top and
// bottom. A null text or tip, or a picture id of 0, means that the property is not set.
struct Row {
  int32_t id;
  const char* type;
  ADMRect rect;
  const char* text = nullptr;
  const char* tip = nullptr;
  int32_t picture = 0, dimmed = 0;
};

// Rows 11 and 13 share one rectangle, and 12 overlaps 14 and 15: they are the two angle modes, and
// updateAngleModeItems shows one group at a time. The ids must run within 1 to 28 and agree with
// the rampwrightitem constants, because refresh enables items by that range and act switches on
// those names.
const Row kRows[] = {
    {1, kind::kUser, {0, 10, 240, 34}},
    {2, kPicture, {4, 39, 29, 64}, nullptr, nullptr, 2104, 2106},
    {3, kind::kStatic, {31, 46, 45, 58}, "X:"},
    {4, kind::kSpin, {45, 42, 119, 61}, nullptr, "X coordinate of the gradient's origin"},
    {5, kind::kStatic, {126, 46, 140, 58}, "Y:"},
    {6, kind::kSpin, {140, 42, 214, 61}, nullptr, "Y coordinate of the gradient's origin"},
    {7,
     kPicture,
     {219, 45, 232, 60},
     nullptr,
     "Set the origin by clicking on the artboard",
     2108,
     2110},
    {8, kind::kStatic, {8, 73, 83, 85}, "Length/Radius:"},
    {9,
     kind::kSpin,
     {83, 69, 157, 88},
     nullptr,
     "Gradient length (for linear gradients) or radius (for radial gradients)"},
    {10,
     kind::kPushButton,
     {164, 69, 232, 88},
     "Fit to Art",
     "Restore the gradient length/radius to Illustrator's 'default' value"},
    {11, kPicture, {6, 95, 27, 116}, nullptr, nullptr, 2132, 2134},
    {12, kSpinPopup, {29, 96, 103, 115}, nullptr, "Gradient angle"},
    {13, kPicture, {6, 95, 27, 116}, nullptr, nullptr, 2136, 2138},
    {14, kind::kSpin, {29, 96, 76, 115}, nullptr, "Change to gradient angle"},
    {15,
     kind::kPushButton,
     {80, 96, 126, 115},
     "Change",
     "Change the selected gradients' angles by the specified amount Shift-click to invert the "
     "direction of change)"},
    {16, kPicture, {133, 95, 154, 116}, nullptr, nullptr, 2140, 2142},
    {17, kSpinPopup, {158, 96, 232, 115}, nullptr, "Radial gradient aspect ratio"},
    {18, kFrame, {8, 122, 232, 124}},
    {19,
     kind::kPushButton,
     {8, 131, 66, 150},
     "Capture",
     "Capture the selected gradient (including its origin and length)"},
    {20,
     kind::kPushButton,
     {70, 131, 128, 150},
     "Apply",
     "Apply the previously-captured gradient to the selected art objects (Shift-click to only "
     "apply origin and length)"},
    {21,
     kPicture,
     {140, 130, 174, 150},
     nullptr,
     "One or more of the selected gradients has a transformation matrix, which, if non-uniform, "
     "may cause its apparent angle, length, and aspect ratio to differ from the numeric values "
     "on the panel",
     2112},
    {22,
     kind::kPushButton,
     {180, 131, 232, 150},
     "Reset",
     "Removes the transformation matrix caused by transforming art with an existing gradient "
     "(hold Shift to also reset the angle)"},
    {23, kFrame, {8, 157, 232, 159}},
    {24,
     kPictureButton,
     {8, 162, 42, 194},
     nullptr,
     "Evenly distributes the positions of the stops of all selected gradients (hold Shift to "
     "retain midpoints; hold Alt to use eased distribution)",
     2126,
     2128},
    {25,
     kPictureButton,
     {55, 162, 89, 194},
     nullptr,
     "Reverses the selected gradients",
     2824,
     2826},
    {26,
     kPictureButton,
     {103, 162, 137, 194},
     nullptr,
     "Rotates the colors of all selected gradients to the left (keeps stop positions)",
     2114,
     2116},
    {27,
     kPictureButton,
     {150, 162, 184, 194},
     nullptr,
     "Rotates the colors of all selected gradients to the right (keeps stop positions)",
     2118,
     2120},
    {28,
     kPictureButton,
     {198, 162, 232, 194},
     nullptr,
     "Randomizes the order of the colors of all selected gradients (keeps stop positions)",
     2122,
     2124},
};

// Entries offered in the angle popup. They are suggestions only: the field also takes typed
// values, within the range build gives it.
const char* const kAngleEntries[] = {"180", "150", "135", "120", "90",   "60",   "45",   "30",  "0",
                                     "-30", "-45", "-60", "-90", "-120", "-135", "-150", "-180"};
const char* const kAspectEntries[] = {"10%",  "20%",  "25%",  "30%",  "40%",  "50%",
                                      "60%",  "70%",  "75%",  "80%",  "90%",  "100%",
                                      "150%", "200%", "300%", "400%", "600%", "800%"};

// The panel menu: entries 1 to 6 with their separators (ids from 100).
struct MenuRow {
  // The id, not the position, is what the menu code works with. A null text makes the row a
  // separator, which still takes up a position in the menu.
  uint32_t id;
  const char16_t* text;
};
const MenuRow kMenu[] = {
    {1, u"Flat Color to Gradient..."},
    {2, u"Gradient to Flat Color..."},
    {3, u"Gradient Fill to Lines"},
    {100, nullptr},
    {4, u"Add Gradients in Selected Art to Swatches"},
    {101, nullptr},
    {5, u"Reset Tip Dialogs"},
    {6, u"Rampwright Preferences..."},
};
constexpr int32_t kMenuButtonItem = -5;
constexpr int32_t kItalicFont = 4;  // the dialog manager's italic panel font

// Null when the host does not supply the suite, so callers test it before use.
const HostFlyoutMenuSuite* flyoutMenus() { return QXDM::hostSuites().flyoutMenu; }

// False as well when the suite is missing or the count cannot be read, so a failure looks the same
// as no open document.
bool documentOpen() {
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

// Copies each char to one char16_t without decoding, so the text must be plain ASCII to come out
// right.
std::u16string widened(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The preferences dialog: relative angles (5), lengths from the centre (6), help (7).
constexpr int32_t kPreferencesLayout = 16013;
// Item ids within the dialog's layout; they have nothing to do with the ids of the panel's own
// rows.
constexpr int32_t kRelativeAngles = 5, kLengthsFromCenter = 6, kPreferencesHelp = 7;
constexpr qxshared::PreferenceTip kPreferenceTips[] = {
    {5, 5,
     "When enabled, the angle value lets you change the angle of the selected gradients rather "
     "than setting it. Alt-click on the angle icon to toggle this preference quickly."},
    {6, 6,
     "When enabled, changing the length of a linear gradient keeps the center of the gradient "
     "(rather than the start of the gradient) in the same position."},
    {7, 7, "Click for help (opens in Brivel Manager)"},
};
struct PreferencesText {
  static constexpr qxshared::EffectToolDialogText kDialogText{
      nullptr, "twcd3:98d31b76-6edb-4b51-8474-66fadc58d4d8", kPreferencesHelp, kPreferenceTips,
      "Hold the cursor over a preference for additional information."};
};
using PreferencesDialog = qxshared::EffectToolDialogs<PreferencesText>;

// Tells build which rows get the notify procedure. Labels, frames and icons are left out; the
// source item and the clickable icons use track procedures instead. A new field or button needs
// its id here, or act is never called for it.
bool notifiedItem(int32_t id) {
  switch (id) {
    case 4:
    case 6:
    case 9:
    case 10:
    case 12:
    case 14:
    case 15:
    case 17:
    case 19:
    case 20:
    case 22:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28: return true;
    default: return false;
  }
}

// The panel with its state. Items and the dialog carry a raw pointer to this object as user data,
// so it must stay at one address and outlive the dialog; the shared pointers captured in
// installRampwright keep it alive.
class Panel {
 public:
  explicit Panel(TracewiseNeoPlugin& plugin) : p_(plugin) {}

  // Creates the items and connects their procedures. A failure to create an item, or to add a menu
  // entry, ends the build at once with a non-zero result.
  ADMErr build(ADMDialogRef d) {
    // Set before anything else, because itemOf, and through it show and fill, find no item while
    // this is null.
    dialog_ = d;
    const TracewisePreferences& prefs = p_.preferences;
    RampwrightState& s = r_.state;
    // The preferences are copied first because updateAngleModeItems and the angle-change field
    // further down read them from the state.
    s.setAngleMode = prefs.GRSetAngleMode ? 1 : 0;
    s.lengthFromCenter = prefs.GRLengthFromCenter ? 1 : 0;
    s.angleChange = prefs.GRAngleChange;
    s.linearOriginTipDisabled = prefs.GRLinearOriginTipDisabled ? 1 : 0;
    s.lengthLimitWarningDisabled = prefs.GRLengthLimitWarningDisabled ? 1 : 0;
    s.sharedMatrixWarningDisabled = prefs.GRSharedMatrixWarningDisabled ? 1 : 0;
    clearGradientSwatchImage(s.fillSwatchImage);
    clearGradientSwatchImage(s.strokeSwatchImage);
    // Height taken by the banner row, 0 when there is none; the rows, the panel icon and the panel
    // height all follow from it.
    const int32_t t = createPanelBannerRow(p_, d, kPanelName, kPanelWidth);
    for (const Row& row : kRows) {
      // Moves the row below the banner: with t = 16, the X field's 42 to 61 becomes 58 to 77.
      const ADMRect rect{row.rect.left, row.rect.top + t, row.rect.right, row.rect.bottom + t};
      ADMItemRef i = admItemSuite->Create(d, row.id, row.type, &rect, nullptr, 0, 0);
      if (i == nullptr) return -1;
      if (row.picture) admItemSuite->SetPictureID(i, row.picture, nullptr);
      if (row.dimmed) admItemSuite->SetDisabledPictureID(i, row.dimmed, nullptr);
      if (row.text) admItemSuite->SetText(i, row.text);
      if (row.tip) admItemSuite->SetTipString(i, row.tip);
      admItemSuite->SetUserData(i, reinterpret_cast<intptr_t>(this));
      if (notifiedItem(row.id)) admItemSuite->SetNotifyProc(i, &Panel::notify);
      // Items start disabled; refresh switches them on according to what the selection offers.
      admItemSuite->Enable(i, false);
    }
    show(item::kMatrixIcon, false);
    updateAngleModeItems();
    fill(item::kAngle, kAngleEntries);
    fill(item::kAspect, kAspectEntries);
    updateUnitItems();
    if (ADMItemRef i = itemOf(item::kAngle))
      pi::setNumeric(i, -36000, 36000, pi::kUnitDegrees, true, 4);
    if (ADMItemRef i = itemOf(item::kAngleChange)) {
      pi::setNumeric(i, -360, 360, pi::kUnitDegrees, true, 4);
      admItemSuite->SetRealValue(i, s.angleChange);
    }
    if (ADMItemRef i = itemOf(item::kAspect))
      pi::setNumeric(i, 0.5, 32767, pi::kUnitPercent, true, 4);
    // Marks the values as unknown, so the unit fields don't show a number before a selection has
    // been read.
    for (int32_t id : {item::kOriginX, item::kOriginY, item::kLength})
      if (ADMItemRef i = itemOf(id)) admItemSuite->Known(i, false);
    if (ADMItemRef i = itemOf(item::kSource)) {
      admItemSuite->SetDrawProc(i, &Panel::drawSource);
      // The new bits are added to the mask the item already has, so its default events still
      // arrive.
      admItemSuite->SetMask(i, admItemSuite->GetMask(i) | 0x8000804);
      admItemSuite->SetTrackProc(i, &Panel::trackSource);
    }
    for (int32_t id :
         {item::kOriginIcon, item::kSetPointIcon, item::kSetAngleIcon, item::kChangeAngleIcon})
      if (ADMItemRef i = itemOf(id)) {
        admItemSuite->SetMask(i, admItemSuite->GetMask(i) | 0x8000804);
        admItemSuite->SetTrackProc(i, &Panel::trackIcon);
      }
    if (HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d); menu && flyoutMenus()) {
      for (const MenuRow& m : kMenu) {
        const HostErr err = m.text == nullptr ? flyoutMenus()->AppendSeparator(menu, m.id)
                                              : flyoutMenus()->AppendItem(menu, m.id, m.text);
        if (err != 0) return err;
      }
      // Disabled until the menu button is pressed, when prepareMenu sets each entry for the
      // current document and selection.
      for (uint32_t entry = 1; entry <= 6; ++entry) flyoutMenus()->SetItemEnabled(menu, entry, 0);
      admDialogSuite->SetFlyoutMenuProc(d, &Panel::menuChosen);
    }
    if (ADMItemRef button = admDialogSuite->GetItem(d, kMenuButtonItem))
      admItemSuite->SetTrackProc(button, &Panel::trackMenuButton);
    pi::setPanelIconPicture(d, t != 0 ? kIconWithBanner : kIconWithoutBanner);
    // The visibility, menu and menu button procedures find the panel through this pointer. It is
    // set before the visibility procedure, so the first showing already finds it.
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(this));
    admDialogSuite->SetPanelVisibilityProc(d, &Panel::visibility);
    admDialogSuite->SetNotifyProc(d, &panelBannerNotify);
    const ADMRect size{0, 0, kPanelWidth, rampwrightPanelHeight(t != 0)};
    admDialogSuite->SetLocalRect(d, &size);
    return 0;
  }

  // The selection scanned again and shown, while the panel is visible.
  void follow() {
    // A hidden panel skips the scan of the art altogether; the visibility procedure calls this
    // again when the panel is shown, so it catches up then.
    if (dialog_ == nullptr || !admDialogSuite->IsVisible(dialog_)) return;
    collectSelectedGradientArt(r_.state);
    refresh();
    RampwrightState& s = r_.state;
    if (s.linearOriginTipPending) {
      // Cleared before the modal notice opens, so a further follow while the notice is up does not
      // open a second one.
      s.linearOriginTipPending = false;
      // Only the preference is written here; the copy in the state catches up at the next
      // syncNoticeSwitches, which refresh calls.
      if (runNotice(kLinearOriginTipLayout, "GRLinearOriginTipDLOG").dontShowAgain)
        p_.preferences.GRLinearOriginTipDisabled = true;
    }
    if (s.lengthWarningPending) {
      s.lengthWarningPending = false;
      runLengthWarning();
    }
  }

  // Shows the current state without scanning the selection again. That is enough when only the way
  // of showing it has changed, such as the coordinate system or the side being edited.
  void refresh() {
    if (dialog_ == nullptr || !admDialogSuite->IsVisible(dialog_)) return;
    RampwrightState& s = r_.state;
    syncNoticeSwitches();
    // The open flag matters because the warning is modal: a refresh that runs while it is up must
    // not start another.
    if (s.lengthWarningPending && !s.lengthWarningOpen) {
      s.lengthWarningPending = false;
      runLengthWarning();
    }
    // The images are rendered before the source item is invalidated, so its next drawing uses the
    // new pixels.
    renderSwatch(s.fillGradient, s.fillGradientsMixed, s.fillSwatchImage);
    renderSwatch(s.strokeGradient, s.strokeGradientsMixed, s.strokeSwatchImage);
    invalidate(item::kSource);
    shown_ = gatherRampwrightValues(s);
    // The source item is how the user switches between fills and strokes: it is on from the
    // first refresh, whatever there is to edit.
    if (ADMItemRef i = itemOf(item::kSource)) pi::enable(i, true);
    // Starts at 2 because item 1, the source item, has just been switched on without regard to the
    // selection. The matrix icon's visibility is set separately below.
    for (int32_t id = 2; id <= 28; ++id)
      if (ADMItemRef i = itemOf(id)) pi::enable(i, rampwrightItemEnabled(r_, shown_, id));
    show(item::kMatrixIcon, shown_.somethingToEdit && shown_.matrixPresent);
    // With nothing to edit, only the two origin fields are written, as mixed. The return keeps
    // values left in the state by an earlier selection from being shown as if they were current.
    if (!shown_.somethingToEdit) {
      pi::showReal(itemOf(item::kOriginX), true, 0);
      pi::showReal(itemOf(item::kOriginY), true, 0);
      return;
    }
    const double scale = p_.documentScale;
    // Passed for the Y field alone; X and length have no direction to turn. act passes the same
    // flag when it reads Y back, so the two conversions must stay a pair.
    const bool yDown = p_.rulerQuadrant;
    pi::showReal(itemOf(item::kOriginX), s.originXMixed, shownFieldValue(s.originX, scale, false));
    pi::showReal(itemOf(item::kOriginY), s.originYMixed, shownFieldValue(s.originY, scale, yDown));
    pi::showReal(itemOf(item::kLength), s.lengthMixed, shownFieldValue(s.length, scale, false));
    pi::showReal(itemOf(item::kAngle), s.angleMixed, s.angle);
    if (ADMItemRef i = itemOf(item::kAspect)) {
      // The state holds a ratio and the field shows percent, so 0.75 appears as 75. An unset ratio
      // that is not mixed blanks the field, so that the marker value is never shown as a number.
      if (s.aspectMixed || s.aspectRatio != RampwrightState::kUnsetValue)
        pi::showReal(i, s.aspectMixed, s.aspectRatio * 100);
      else admItemSuite->Known(i, false);
    }
  }

 private:
  // Null before build has run and when the dialog has no such item.
  ADMItemRef itemOf(int32_t id) const {
    return dialog_ ? admDialogSuite->GetItem(dialog_, id) : nullptr;
  }
  // Taking the array by reference lets the entry count come from its type, so the tables can grow
  // without a separate length.
  template <size_t N>
  void fill(int32_t id, const char* const (&texts)[N]) {
    if (ADMItemRef i = itemOf(id))
      if (ADMListRef list = admItemSuite->GetList(i)) pi::fillEntries(list, texts, 1);
  }
  void show(int32_t id, bool on) { pi::show(itemOf(id), on); }
  void invalidate(int32_t id) {
    if (ADMItemRef i = itemOf(id)) admItemSuite->Invalidate(i);
  }

  // The preferences dialog over the two switches; OK stores both and shows the angle
  // items of the mode chosen, Cancel keeps both.
  void runPreferences() {
    // The binding holds a plain pointer to this object. Being static, it stays valid for as long
    // as the binding is kept, beyond this call.
    static qxshared::ViewState hint;
    // The dialog's procedures are plain function pointers and cannot carry this panel, so they
    // find it here. It holds only while the modal call runs and is cleared right after.
    preferencesOwner_ = this;
    hint.preferenceHint = u"Hold the cursor over a preference for additional information.";
    qxshared::EffectToolDialogBinding binding;
    binding.view = &hint;
    binding.showHelp = [](const std::string& topic) { pluginbase::showHelpTopic(topic); };
    PreferencesDialog::bind(std::move(binding));
    Eve::runModalLayout(p_.pluginRef, "GRPreferencesDLOG", kPreferencesLayout,
                        [](ADMDialogRef d) -> ADMErr {
                          PreferencesDialog::setUpPreferences(d, &Panel::onPreferencesOK);
                          const RampwrightState& s = preferencesOwner_->r_.state;
                          // The box is worded the opposite way to the state: it is ticked when
                          // setAngleMode is 0.
                          if (ADMItemRef i = admDialogSuite->GetItem(d, kRelativeAngles))
                            admItemSuite->SetBooleanValue(i, s.setAngleMode == 0);
                          if (ADMItemRef i = admDialogSuite->GetItem(d, kLengthsFromCenter))
                            admItemSuite->SetBooleanValue(i, s.lengthFromCenter != 0);
                          return 0;
                        });
    preferencesOwner_ = nullptr;
  }

  // Runs when OK is notified. The boxes are read before DefaultNotify, because that call lets the
  // dialog close.
  static void onPreferencesOK(ADMItemRef ok, ADMNotifierRef n) {
    ADMDialogRef d = admItemSuite->GetDialog(ok);
    if (Panel* self = preferencesOwner_) {
      RampwrightState& s = self->r_.state;
      ADMItemRef relative = admDialogSuite->GetItem(d, kRelativeAngles);
      ADMItemRef centre = admDialogSuite->GetItem(d, kLengthsFromCenter);
      // A ticked box gives 0, change by an amount; an unticked or missing box gives 1, set the
      // angle.
      s.setAngleMode = relative != nullptr && admItemSuite->GetBooleanValue(relative) ? 0 : 1;
      s.lengthFromCenter = centre != nullptr && admItemSuite->GetBooleanValue(centre) ? 1 : 0;
      // The preferences are written from the state just stored, so the two cannot differ.
      self->p_.preferences.GRSetAngleMode = s.setAngleMode != 0;
      self->p_.preferences.GRLengthFromCenter = s.lengthFromCenter != 0;
      self->updateAngleModeItems();
    }
    admItemSuite->DefaultNotify(ok, n);
  }

  // Both members stay false when the notice closes by any way other than OK.
  struct NoticeAnswer {
    bool ok = false;
    bool dontShowAgain = false;
  };
  // A notice of one layout: OK (item 1) with "Don't show again" (item 3) read as it closes.
  NoticeAnswer runNotice(int32_t layout, const char* name) {
    // Static so that the captureless procedures below can reach it without user data. It has to be
    // reset for each notice, or the answer to the previous one would be returned when this one is
    // cancelled.
    static NoticeAnswer answer;
    answer = NoticeAnswer{};
    Eve::runModalLayout(p_.pluginRef, name, layout, [](ADMDialogRef d) -> ADMErr {
      if (ADMItemRef ok = admDialogSuite->GetItem(d, 1))
        admItemSuite->SetNotifyProc(ok, [](ADMItemRef i, ADMNotifierRef n) {
          // The box is read here, while the dialog still exists; DefaultNotify comes last because
          // it lets the dialog close.
          ADMItemRef box = admDialogSuite->GetItem(admItemSuite->GetDialog(i), 3);
          answer.ok = true;
          answer.dontShowAgain = box != nullptr && admItemSuite->GetBooleanValue(box) != 0;
          admItemSuite->DefaultNotify(i, n);
        });
      return 0;
    });
    return answer;
  }

  void runLengthWarning() {
    RampwrightState& s = r_.state;
    // Asked again here, so a warning already pending when the user switched warnings off is simply
    // dropped.
    if (p_.preferences.GRLengthLimitWarningDisabled) return;
    // Stays set while the modal notice runs, which holds back the warning in a nested refresh.
    s.lengthWarningOpen = true;
    if (runNotice(kLengthLimitWarningLayout, "GRLengthLimitWarningDLOG").dontShowAgain)
      p_.preferences.GRLengthLimitWarningDisabled = true;
    s.lengthWarningOpen = false;
    // Carries a new "Don't show again" into the state at once, so the next length edit in act no
    // longer raises the warning.
    syncNoticeSwitches();
  }

  // The shared-matrix question: true to go on (OK), its "Don't show again" kept.
  bool askSharedMatrix() {
    // Handed to applyCapturedGradient as a callback. Cancelling returns false and leaves the
    // preference as it was, even with the box ticked.
    const NoticeAnswer a = runNotice(kSharedMatrixWarningLayout, "GR Shared Matrix");
    if (a.ok && a.dontShowAgain) p_.preferences.GRSharedMatrixWarningDisabled = true;
    return a.ok;
  }

  // The Gradient Foundry's easing dialog on an Alt-Distribute: 100 minus its value after
  // OK, 50 (even) after Cancel.
  double runDistributeEasing() {
    // A dialog value of 30 gives 70, and 50 gives 50, the same result as Cancel.
    const std::optional<double> value =
        runDistributeEasingDialog(p_.pluginRef, p_.preferences.GFDistributeEasingValue);
    return value ? 100 - *value : 50;
  }

  // "Don't show again" answers live in the preferences (Reset Tip Dialogs clears them).
  void syncNoticeSwitches() {
    // The copy goes one way, from preferences to state. A change written only to the state's
    // switches is lost at the next call, so new answers must be stored in the preferences.
    const TracewisePreferences& prefs = p_.preferences;
    RampwrightState& s = r_.state;
    s.linearOriginTipDisabled = prefs.GRLinearOriginTipDisabled ? 1 : 0;
    s.lengthLimitWarningDisabled = prefs.GRLengthLimitWarningDisabled ? 1 : 0;
    s.sharedMatrixWarningDisabled = prefs.GRSharedMatrixWarningDisabled ? 1 : 0;
  }

  // Must be called after each change of setAngleMode, as build, the preferences dialog and the
  // Alt-click do. It changes visibility only, not the values in the fields.
  void updateAngleModeItems() {
    const bool set = r_.state.setAngleMode != 0;
    show(item::kSetAngleIcon, set);
    show(item::kAngle, set);
    show(item::kChangeAngleIcon, !set);
    show(item::kAngleChange, !set);
    show(item::kChange, !set);
  }

  // Called from build and again whenever the ruler units or the document change, so the limits are
  // renewed together with the unit setup.
  void updateUnitItems() {
    for (int32_t id : {item::kOriginX, item::kOriginY, item::kLength})
      if (ADMItemRef i = itemOf(id)) configureUnitItem(i, 1);
    if (ADMItemRef i = itemOf(item::kOriginX)) {
      admItemSuite->SetMinFloatValue(i, -16384);
      admItemSuite->SetMaxFloatValue(i, 16384);
    }
    if (ADMItemRef i = itemOf(item::kOriginY)) {
      admItemSuite->SetMinFloatValue(i, -16384);
      admItemSuite->SetMaxFloatValue(i, 16384);
    }
    if (ADMItemRef i = itemOf(item::kLength)) {
      constexpr int32_t kMillimetres = 3;  // the dialog manager's unit code
      // The lower limit depends on the ruler unit: 0.001 mm is 0.001 × 72 / 25.4, about 0.00283
      // points, which matches the larger minimum used for millimetres. Both keep the length above
      // zero.
      admItemSuite->SetMinFloatValue(i, currentRulerUnit() == kMillimetres ? 0.00283f : 0.001f);
      admItemSuite->SetMaxFloatValue(i, 16384);
    }
  }

  // Mixed gradients, or a model without stops, leave the image cleared; drawSource writes "Mixed"
  // or "No gradient" in its place. Clearing first also removes the previous selection's swatch.
  void renderSwatch(const GradientModel& model, bool mixed, GradientSwatchImage& image) {
    clearGradientSwatchImage(image);
    if (mixed || model.stops.empty()) return;
    // A view on the image's own buffer, so the preview is rendered straight into it with no copy.
    const ImagePixels pixels{image.pixels.data(), GradientSwatchImage::kRowBytes,
                             GradientSwatchImage::kWidth, GradientSwatchImage::kHeight};
    renderGradientPreview(
        pixels, model, [] { return 0.5; }, false);
  }

  // ---- Item procedures ----

  static void notify(ADMItemRef i, ADMNotifierRef n) {
    // The default handling runs first, so act reads the item's value after the item itself has
    // dealt with the event.
    admItemSuite->DefaultNotify(i, n);
    // Other notifications are dropped here, so act runs only for a change made by the user.
    if (!admNotifierSuite->IsNotifierType(n, pi::kUserChanged)) return;
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr) return;
    // The keys are read at once, before any dialog that act may open gives the user time to
    // release them.
    const bool shift = qxshared::keyDown(VK_SHIFT), alt = qxshared::keyDown(VK_MENU);
    // Panel events arrive outside a plug-in message, so the host needs an application context for
    // the calls act makes. It lasts until this function returns.
    AppContextScope context(self->p_.pluginRef);
    self->act(i, admItemSuite->GetID(i), shift, alt);
  }

  // Handles one user edit in two stages. The switch puts the item's value into the state; cases
  // that break go on to the command lookup below, and cases that return have finished their work
  // or refused the input.
  void act(ADMItemRef i, int32_t id, bool shift, bool alt) {
    RampwrightState& s = r_.state;
    // A document scale of 0 is treated as 1, so typed values are never converted with a zero
    // scale.
    const double scale = p_.documentScale != 0 ? p_.documentScale : 1;
    const double value = admItemSuite->GetRealValue(i);
    switch (id) {
      case item::kOriginX:
        // Cleared before the command runs, so that afterwards the flag speaks for this edit only;
        // the tip test below depends on that.
        s.linearOriginMoved = false;
        s.originX = typedFieldValue(value, scale, false);
        break;
      case item::kOriginY:
        s.linearOriginMoved = false;
        s.originY = typedFieldValue(value, scale, p_.rulerQuadrant);
        break;
      case item::kLength:
        s.length = typedFieldValue(value, scale, false);
        // The limit flag and the edit count are both reset here and read again after the command,
        // to learn what this one edit did.
        s.lengthLimitHit = false;
        s.lengthEditCount = 0;
        break;
      case item::kAngle: {
        const std::optional<double> angle = typedAngle(value);
        // A refused entry leaves the state and the art alone, and no command runs.
        if (!angle) return;
        s.angle = *angle;
        // Writes the accepted angle back, as it may differ from what was typed.
        admItemSuite->SetRealValue(i, s.angle);
        break;
      }
      case item::kAngleChange:
        // Without this test, fmax would discard a NaN and store -360, and an infinite entry would
        // become 360 or -360.
        if (!std::isfinite(value)) return;
        // Clamps to one full turn either way: 400 is stored as 360. This is a setting only, so the
        // case returns without touching the art; the Change button uses it later.
        s.angleChange = std::fmin(360, std::fmax(-360, value));
        p_.preferences.GRAngleChange = s.angleChange;
        return;
      // The field is in percent and the state holds a ratio: 75 is stored as 0.75.
      case item::kAspect: s.aspectRatio = value / 100; break;
      case item::kCapture:
        pluginbase::showHelpTopic("twcd3:6d3deec2-7a38-4bf9-98b1-bf54ffdb39f0");
        if (ADMItemRef apply = itemOf(item::kApply)) {
          const ADMItemRef matrix = itemOf(item::kMatrixIcon);
          // The icon is visible only when the last refresh found a matrix in something editable,
          // so its visibility is passed on as that answer.
          const bool visible = matrix != nullptr && admItemSuite->IsVisible(matrix);
          // The capture must stay the left operand: with the operands swapped, an empty target
          // list would skip it. Apply comes on only if the capture succeeded and there is art to
          // receive it.
          pi::enable(apply, captureRampwrightGradient(r_, visible) && !s.targets.empty());
        }
        return;
      case item::kApply:
        if (r_.capturedStyle.gradient == nullptr) return;
        pluginbase::showHelpTopic("twcd3:3c33574e-a4fa-4973-b3b3-230a7e224d3c");
        // When this reports false, the undo names are left as they were.
        if (!applyCapturedGradient(r_, p_.twister, shift, [this] { return askSharedMatrix(); }))
          return;
        pluginbase::setUndoRedoNames(shift ? "Apply Captured Gradient (Origin/Length)"
                                           : "Apply Captured Gradient");
        return;
      case item::kReset:
        pluginbase::showHelpTopic("twcd3:438ac54a-5baf-485e-8313-458bc80045c2");
        resetGradientTransforms(r_, shift);
        pluginbase::setUndoRedoNames("Reset Gradient Transforms");
        return;
      case item::kDistribute:
        // Set back to 50 for each press, so an eased value from an earlier Alt-click does not
        // carry over. Cancelling the easing dialog also gives 50, and the distribution still goes
        // ahead.
        s.distributeEasing = 50;
        if (alt) s.distributeEasing = runDistributeEasing();
        break;
      default: break;
    }
    // Shift can select a different command for the same item. An id without a command ends here,
    // with nothing changed.
    const std::optional<RampwrightItemCommand> command = rampwrightItemCommand(id, shift);
    if (!command) return;
    pluginbase::showHelpTopic(command->topic);
    runRampwrightCommand(r_, p_.twister, command->command);
    // Set after the command, so the undo and redo names describe the change just made.
    pluginbase::setUndoRedoNames(command->undoName);
    // The tip is only marked as pending here. follow shows it later, after the selection has been
    // scanned and the fields refreshed.
    if ((id == item::kOriginX || id == item::kOriginY) && !s.linearOriginTipDisabled &&
        s.linearOriginMoved)
      s.linearOriginTipPending = true;
    if (id == item::kLength && s.lengthLimitHit) {
      if (!s.lengthLimitWarningDisabled) s.lengthWarningPending = true;
      // refresh also puts the length held in the state back into the field, replacing what was
      // typed.
      if (s.lengthEditCount == 0) refresh();  // nothing was written: no notice will follow
    }
    // A null action marks a command that has no recorded form.
    if (command->action != nullptr) record(*command);
  }

  // While the host records, the command joins the recording with its settings.
  void record(const RampwrightItemCommand& command) {
    const HostActionManagerSuite* am = sAIActionManager;
    HostBool recording = 0;
    // A missing suite, a failed query and a host that is not recording all end here quietly; the
    // edit itself is already done.
    if (am == nullptr || am->InRecordMode(&recording) != 0 || recording == 0) return;
    HostActionParamValue v = nullptr;
    if (am->NewActionParamValue(&v) != 0 || v == nullptr) return;
    // The event is recorded only if all settings could be written. The parameter value belongs to
    // this function, so it is deleted in either case.
    if (writeRampwrightAction(v, command, r_.state)) am->RecordActionEvent(command.action, 0, v);
    am->DeleteActionParamValue(v);
  }

 public:
  // Gives out a reference into this object, which the origin setter shares; it is valid only while
  // the panel lives.
  Rampwright& rampwright() { return r_; }
  // The ruler units or the document changed: the unit fields follow (once the panel exists).
  void unitsChanged() {
    // Notifications can arrive before the host has built the panel.
    if (dialog_ != nullptr) updateUnitItems();
  }
  // The set-point icon's press selects the Gradient Origin Setter through this.
  std::function<void()> startSetter_;

  // A recorded gradient action played back on the selection; false for another owner's.
  bool play(int32_t code, HostActionParamValue params) {
    // Works on the state and the art alone and needs no items, so it does not test whether the
    // panel has been built.
    return playRampwrightAction(r_, p_.twister, code, params);
  }

 private:
  // The fill's and the stroke's swatch with their labels, the switched-on side boxed.
  static void drawSource(ADMItemRef i, ADMDrawerRef drawer) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self == nullptr) return;
    const RampwrightState& s = self->r_.state;
    // Dark grey, 0x3333 of 0xFFFF or 20 percent, used when the theme suite or its colour is not
    // available.
    ADMRGBColor text{0x3333, 0x3333, 0x3333};
    // The theme's panel text colour, softened.
    const auto* theme = static_cast<const HostThemeSuite*>(gHeldSuites[kThemeSlot]);
    HostThemeColor themed{};
    if (theme != nullptr && theme->GetUIComponentColor(1, 1, &themed) == 0) {
      const HostThemeColor c = rampwrightSourceTextColor(themed, theme->IsDarkUI() != 0);
      // Scales a channel from 0 to 1 up to 16 bits: 0.5 becomes 32768. Values must lie in that
      // range, or the cast to 16 bits would wrap.
      const auto channel = [](double v) { return static_cast<uint16_t>(std::lround(v * 65535)); };
      text = {channel(c.red), channel(c.green), channel(c.blue)};
    }
    // The boxes are drawn first, so the labels and swatches land on top of them.
    auto box = [&](int32_t picture, int32_t left) {
      const ADMPoint at{left, 0};
      admDrawerSuite->DrawResPicture(drawer, self->p_.pluginRef, picture, &at);
    };
    if (s.editFill) box(kFillBoxPicture, 9);
    if (s.editStroke) box(kStrokeBoxPicture, 115);
    admDrawerSuite->SetRGBColor(drawer, &text);
    drawLabel(drawer, "Fill:", 13);
    drawLabel(drawer, "Stroke:", 119);
    // Translucent stops show over the checkerboard.
    const auto swatch = [&](const GradientSwatchImage& image, const GradientModel& model,
                            bool mixed, int32_t left) {
      // Translucent pixels have to be blended beforehand, because drawSwatch paints each pixel
      // solid.
      if (swatchNeedsCheckerboard(model, mixed))
        drawSwatch(drawer, swatchOverCheckerboard(image), left);
      else drawSwatch(drawer, image, left);
    };
    swatch(s.fillSwatchImage, s.fillGradient, s.fillGradientsMixed, 34);
    swatch(s.strokeSwatchImage, s.strokeGradient, s.strokeGradientsMixed, 158);
    auto note = [&](bool mixed, const GradientModel& model, int32_t mixedAt, int32_t noneAt) {
      if (!mixed && !model.stops.empty()) return;
      // Set again because drawSwatch leaves the drawer on the colour of the last pixel it painted.
      admDrawerSuite->SetRGBColor(drawer, &text);
      // The drawer's font is saved and put back, so the italic does not reach whatever is drawn
      // next.
      const int32_t font = admDrawerSuite->GetFont(drawer);
      admDrawerSuite->SetFont(drawer, kItalicFont);
      drawLabel(drawer, mixed ? "Mixed" : "No gradient", mixed ? mixedAt : noneAt);
      admDrawerSuite->SetFont(drawer, font);
    };
    note(s.fillGradientsMixed, s.fillGradient, 50, 38);
    note(s.strokeGradientsMixed, s.strokeGradient, 174, 162);
  }

  // A text whose baseline is at y 16 of the item.
  static void drawLabel(ADMDrawerRef drawer, const char* text, int32_t left) {
    const ADMRect r{left, 4, left + 110, 20};
    admDrawerSuite->DrawTextLeft(drawer, text, &r);
  }

  // Paints one filled 1 × 1 rectangle per pixel, starting 4 below the item's top, level with the
  // top of the label text.
  static void drawSwatch(ADMDrawerRef drawer, const GradientSwatchImage& image, int32_t left) {
    for (int32_t y = 0; y < GradientSwatchImage::kHeight; ++y)
      for (int32_t x = 0; x < GradientSwatchImage::kWidth; ++x) {
        const uint8_t* px =
            &image.pixels[static_cast<size_t>(y) * GradientSwatchImage::kRowBytes + x * 4];
        // Fully transparent pixels are skipped and leave the background as it is. Any other alpha
        // is ignored here.
        if (px[3] == 0) continue;
        // The swatch's pixels are blue, green, red, alpha.
        const ADMRGBColor c{static_cast<uint16_t>(px[2] * 257), static_cast<uint16_t>(px[1] * 257),
                            static_cast<uint16_t>(px[0] * 257)};
        admDrawerSuite->SetRGBColor(drawer, &c);
        const ADMRect r{left + x, 4 + y, left + x + 1, 5 + y};
        admDrawerSuite->FillRect(drawer, &r);
      }
  }

  // Handles a press itself, without passing it to DefaultTrack; every other event gets the default
  // handling.
  static ADMBoolean trackSource(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    if (self != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown) {
      ADMPoint at{};
      admTrackerSuite->GetPoint(tracker, &at);
      // The horizontal position decides which side was clicked. True leads to a redraw and a
      // refresh, which shows the newly chosen side from the state without another scan.
      if (toggleGradientSource(self->r_.state, at.h)) {
        AppContextScope context(self->p_.pluginRef);
        admItemSuite->Invalidate(i);
        self->refresh();
      }
      return false;
    }
    return admItemSuite->DefaultTrack(i, tracker);
  }

  // Shift on the origin icon centres the origins; Alt on an angle icon switches between
  // setting the angle and changing it by an amount.
  static ADMBoolean trackIcon(ADMItemRef i, ADMTrackerRef tracker) {
    auto* self = reinterpret_cast<Panel*>(admItemSuite->GetUserData(i));
    // The default tracking runs for every event first, and its result is returned unless the angle
    // mode is switched.
    const ADMBoolean handled = admItemSuite->DefaultTrack(i, tracker);
    if (self == nullptr || admTrackerSuite->GetAction(tracker) != kButtonDown) return handled;
    // Taken from the tracker, so these are the modifiers that belong to this press.
    const uint32_t keys = admTrackerSuite->GetModifiers(tracker);
    const int32_t id = admItemSuite->GetID(i);
    if (id == item::kSetPointIcon) {
      AppContextScope context(self->p_.pluginRef);
      // Empty until installRampwright assigns it, and calling an empty function would throw.
      if (self->startSetter_) self->startSetter_();
    } else if (id == item::kOriginIcon && (keys & kShiftHeld) != 0) {
      AppContextScope context(self->p_.pluginRef);
      runRampwrightCommand(self->r_, self->p_.twister, gc::kOriginToBoundsCenter);
      pluginbase::setUndoRedoNames("Change Gradient Origin");
    } else if (id != item::kOriginIcon && (keys & kAltHeld) != 0) {
      RampwrightState& s = self->r_.state;
      // The choice goes into the state and the preferences together, then the two groups of angle
      // items change places.
      s.setAngleMode = s.setAngleMode != 0 ? 0 : 1;
      self->p_.preferences.GRSetAngleMode = s.setAngleMode != 0;
      self->updateAngleModeItems();
      return true;
    }
    return handled;
  }

  // The menu button's press: the entries' texts and enabling as the conversions give them
  // (Shift held changes the texts); the preferences entry is always on.
  static ADMBoolean trackMenuButton(ADMItemRef i, ADMTrackerRef tracker) {
    // The menu button is not one of the rows and never gets the panel as its own user data, so the
    // panel is taken from the dialog.
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(admItemSuite->GetDialog(i)));
    // Must come before DefaultTrack, which handles the press that opens the menu; afterwards the
    // new texts would be too late.
    if (self != nullptr) self->prepareMenu();
    return admItemSuite->DefaultTrack(i, tracker);
  }

  void prepareMenu() {
    HostFlyoutMenuRef menu = dialog_ ? admDialogSuite->GetPanelFlyoutMenu(dialog_) : nullptr;
    if (!menu || !flyoutMenus() || !p_.owners.prepareRampwrightMenu) return;
    // Indexed by entry id, 1 to 5, so element 0 is not used.
    std::array<std::string, 6> texts;
    std::array<bool, 6> enabled{};
    p_.owners.prepareRampwrightMenu(qxshared::keyDown(VK_SHIFT), documentOpen(), texts, enabled);
    for (uint32_t entry = 1; entry <= 5; ++entry) {
      const std::u16string text = widened(texts[entry]);
      flyoutMenus()->SetItemText(menu, entry, text.c_str());
      flyoutMenus()->SetItemEnabled(menu, entry, enabled[entry] ? 1 : 0);
    }
    flyoutMenus()->SetItemEnabled(menu, 6, 1);
  }

  static void menuChosen(ADMDialogRef d, int32_t chosen) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    HostFlyoutMenuRef menu = admDialogSuite->GetPanelFlyoutMenu(d);
    uint32_t id = 0;
    // chosen counts from 1 and the menu's positions from 0, with separators counted too: the
    // seventh line is position 6 and gives id 5. Testing for less than 1 first keeps the
    // subtraction from wrapping to a huge unsigned position.
    if (self == nullptr || chosen < 1 || !menu || !flyoutMenus() ||
        flyoutMenus()->GetItemIDAt(menu, static_cast<uint32_t>(chosen - 1), &id) != 0)
      return;
    HostBool enabled = 0;
    // A disabled entry does nothing, even if its choice is reported.
    if (flyoutMenus()->GetItemEnabled(menu, id, &enabled) != 0 || !enabled) return;
    if (id >= 1 && id <= 5 && self->p_.owners.chooseRampwrightMenu)
      self->p_.owners.chooseRampwrightMenu(static_cast<int>(id));
    if (id == 6) self->runPreferences();
    // An entry may have changed the preferences, as Reset Tip Dialogs does, so the state's
    // switches are copied again.
    self->syncNoticeSwitches();
  }

  static void visibility(ADMDialogRef d, ADMBoolean shownNow) {
    auto* self = reinterpret_cast<Panel*>(admDialogSuite->GetUserData(d));
    // Hiding needs no work. On showing, the selection is scanned, since follow ignored all changes
    // while the panel was hidden.
    if (self == nullptr || !shownNow) return;
    AppContextScope context(self->p_.pluginRef);
    self->follow();
  }

  static inline Panel* preferencesOwner_ = nullptr;  // while its preferences dialog runs
  // A reference, so the plug-in object must outlive the panel.
  TracewiseNeoPlugin& p_;
  ADMDialogRef dialog_ = nullptr;
  // Holds the selection's values and the captured gradient; the origin setter and action playback
  // work on this same object.
  Rampwright r_;
  // The values gathered by the last refresh; they decide which items are enabled.
  RampwrightShown shown_;
};

}  // namespace

// Gives 203 without the banner and 219 with it. The lowest buttons end at 194, which leaves a
// margin of 9.
int32_t rampwrightPanelHeight(bool banners) { return 203 + (banners ? 16 : 0); }

// Changes rows that already exist and adds none: a panel or notifier row entered later would not
// be connected.
void installRampwright(TracewiseNeoPlugin& plugin) {
  // Shared by the lambdas below, which together keep the panel alive as long as the plug-in holds
  // any of them.
  auto panel = std::make_shared<Panel>(plugin);
  for (pluginbase::PanelRow& row : plugin.panels)
    if (pluginbase::sameName(row.name, kPanelName))
      row.build = [panel](ADMDialogRef d) { return panel->build(d); };
  std::shared_ptr<GradientOriginSetter> setter =
      installGradientOriginSetter(plugin, panel->rampwright());
  panel->startSetter_ = [setter] { startGradientOriginSetter(*setter); };
  // The earlier handler is moved into the new one before the assignment replaces it, so playback
  // forms a chain: this panel first, then the earlier handler, then "not handled".
  plugin.owners.playAction = [before = std::move(plugin.owners.playAction),
                              panel](int32_t code, HostActionParamValue params) -> HostErr {
    if (panel->play(code, params)) return hosterr::kNoError;
    return before ? before(code, params) : hosterr::kNotHandled;
  };
  // These rows are wrapped before the ones in kFollowed. "AI Document Changed Notifier" is in both
  // lists, and since each wrapper calls the earlier handler first, the unit fields are set up
  // before the selection is scanned and shown.
  static const char* const kUnitsFollow[] = {"AI Document Ruler Unit Changed Notifier",
                                             "AI Document Opened Notifier",
                                             "AI Document Changed Notifier"};
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const char* type : kUnitsFollow)
      if (pluginbase::sameName(n.type, type))
        n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
          // The handler already in the row may be empty; when there is one, it keeps its place
          // ahead of the panel.
          if (before) before(m);
          panel->unitsChanged();
        };
  static const char* const kFollowed[] = {
      "AI Art Selection Changed Notifier", "AI Art Properties Changed Notifier",
      "AI Paint Style Fill Stroke Changed Notifier", "AI Document Changed Notifier",
      "AI Command Notifier: After Undo",
      // The panel shows the focused fill's (or stroke's) gradient of the art.
      "AI Art Style Focus Changed Notifier"};
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    for (const char* type : kFollowed)
      if (pluginbase::sameName(n.type, type))
        n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
          if (before) before(m);
          panel->follow();
        };
  // Its origin fields show the coordinates of the rulers now in use.
  for (pluginbase::NotifierRow& n : plugin.notifierRows)
    if (pluginbase::sameName(n.type, "AI Current Coordinate System Changed Notifier"))
      n.react = [before = std::move(n.react), panel](const HostNotifierMessage& m) {
        if (before) before(m);
        // refresh is enough: the selected art is the same, and only the conversion of its
        // coordinates has changed.
        panel->refresh();
      };
}

}  // namespace tracewise
