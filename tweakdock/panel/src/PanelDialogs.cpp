// The panel's modal dialogs: five value dialogs (the constrain angle, a custom angle, the
// keyboard increment, a custom increment, the isolation-mode opacity and the rotation
// increment, one table) and the preferences dialog with its row switches. Values are
// applied by OK only.
#include <algorithm>
#include <cmath>

#include "Panel_p.h"
#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/PanelChrome.h"
#include "products/shared/ViewState.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/helpers/TweakdockPreferences.h"
#include "tweakdock/shell/ShellSuites.h"

namespace tweakdock::panel {

namespace {

namespace dialogitem {
// Runs the panel's modal dialogs and applies their results. Each value dialog is a constant record
// with a layout, a function that fills the field and a function that applies the number. One
// runner stores the record in gRunning, shows the layout and clears the pointer afterwards, and
// the shared OK handler uses that pointer to find what to apply. The preferences dialog is built
// separately: its switches are filled from the preferences, keep each other consistent while it is
// open, and are read back when OK is pressed.
inline constexpr int32_t kOK = 1, kField = 4;
// Item ids are local to a layout, so kShowKeyboard and kField can both be 4. The OK id is shared
// by the value dialogs and the preferences dialog.
inline constexpr int32_t kShowConstrain = 3, kShowKeyboard = 4, kShowGuides = 5,
                         kLockHiddenGuides = 6, kShowLock = 7, kHelp = 8;
}  // namespace dialogitem

constexpr int32_t kDegrees = 7, kPercent = 6;  // dialog-manager unit codes
constexpr double kAngleLimit = 360;  // degrees either way
constexpr const char* kPreferencesTopic = "pbrdx:fcde8efc-8b5f-4dfa-ab75-64b1e9074576";

ADMItemRef dialogItem(ADMDialogRef d, int32_t id) { return admDialogSuite->GetItem(d, id); }

void setRange(ADMItemRef field, double low, double high) {
  admItemSuite->SetMinFloatValue(field, static_cast<float>(low));
  admItemSuite->SetMaxFloatValue(field, static_cast<float>(high));
}

// One value dialog: its layout and name, how its field is set up, and what OK does with
// the value.
struct ValueDialog {
  const char* name;
  int32_t layout;
  // Receives the field before the user sees it, and sets its units, precision, range and starting
  // value.
  void (*setUp)(TweakdockPlugin& p, ADMItemRef field);
  // Called for a finite value only. Range limits beyond those of the field are up to each
  // function.
  void (*apply)(TweakdockPlugin& p, double value);
};

// The unit is set to degrees but not displayed. Up to four decimals are kept, and the range runs
// from -360 to 360.
void setUpAngle(ADMItemRef field, double value) {
  admItemSuite->SetUnits(field, kDegrees);
  admItemSuite->ShowUnits(field, 0);
  admItemSuite->SetPrecision(field, 4);
  setRange(field, -kAngleLimit, kAngleLimit);
  admItemSuite->SetRealValue(field, value);
}

// Expects a length already multiplied by the document scale. The upper limit is multiplied too, so
// with a scale of 10 the field accepts ten times the plain limit.
void setUpLength(TweakdockPlugin& p, ADMItemRef field, double value) {
  applyRulerUnitsToItem(field);
  admItemSuite->ShowUnits(field, 1);
  admItemSuite->SetPrecision(field, 4);
  setRange(field, 0, kKeyboardIncrementLimit * usableDocumentScale(p.documentScale));
  admItemSuite->SetRealValue(field, value);
}

// Updates one preset button after its value has changed. The whole panel is invalidated, not just
// the button, so the displays are drawn again as well.
void relabel(TweakdockPlugin& p, int32_t id, bool angle, double value) {
  ADMDialogRef panel = p.panelDialog();
  if (ADMItemRef it = itemOf(panel, id)) {
    if (angle) formatAngleText(it, value);
    else formatLengthText(it, value);
  }
  if (panel != nullptr) admDialogSuite->Invalidate(panel);
}

const ValueDialog kConstrainAngle{
    "Enter Constrain Angle", 16001,
    [](TweakdockPlugin& p, ADMItemRef f) { setUpAngle(f, p.prefs.constrainAngle); },
    [](TweakdockPlugin& p, double v) {
      writeConstrainAngle(v, p.views());
      // Recorded with the angle as entered, so that playback can repeat it. The custom angle
      // dialog records nothing.
      p.recordAction(1, v);
    }};
const ValueDialog kCustomAngle{
    "Enter Custom Angle", 16002,
    [](TweakdockPlugin& p, ADMItemRef f) { setUpAngle(f, p.prefs.anglePresets[p.customTarget]); },
    [](TweakdockPlugin& p, double v) {
      // The preset is stored and also takes effect at once, as if its button had been clicked.
      // customTarget must hold a valid index, which the button handler checks before opening the
      // dialog.
      p.prefs.anglePresets[p.customTarget] = v;
      writeConstrainAngle(v, p.views());
      relabel(p, item::kFirstAnglePreset + p.customTarget, true, v);
    }};
const ValueDialog kKeyboardIncrement{
    "Enter Keyboard Increment", 16003,
    [](TweakdockPlugin& p, ADMItemRef f) {
      // The cursor key length is held without the document scale, so it is multiplied here: a
      // length of 1 at scale 10 starts the field at 10. OK hands the value back along with the
      // scale.
      setUpLength(p, f, cursorKeyLength() * usableDocumentScale(p.documentScale));
    },
    [](TweakdockPlugin& p, double v) {
      writeKeyboardIncrement(v, p.documentScale);
      // Recorded as entered: the limit applies again when it is played back.
      p.recordAction(2, v);
    }};
const ValueDialog kCustomIncrement{
    "Enter Custom Increment", 16004,
    [](TweakdockPlugin& p, ADMItemRef f) {
      // Stored presets already include the document scale, so they go into the field unmultiplied.
      // The button text divides it out again.
      setUpLength(p, f, p.prefs.increments[incrementUnitIndex()][p.customTarget]);
    },
    [](TweakdockPlugin& p, double v) {
      // Changes the row of the current ruler unit only. The presets for other units keep their
      // values.
      p.prefs.increments[incrementUnitIndex()][p.customTarget] = v;
      writeKeyboardIncrement(v, p.documentScale);
      relabel(p, item::kFirstIncrementPreset + p.customTarget, false, v);
    }};
// A field of whole numbers with its units shown, from 0 to `high`.
void setUpWhole(ADMItemRef field, int32_t units, double high, double value) {
  admItemSuite->SetUnits(field, units);
  admItemSuite->ShowUnits(field, 1);
  admItemSuite->SetPrecision(field, 0);
  setRange(field, 0, high);
  admItemSuite->SetRealValue(field, value);
}

constexpr double kFullOpacity = 100;  // percent
constexpr double kFullTurn = 360;  // degrees

const ValueDialog kIsolationOpacity{
    "PXIsolationModeOpacity", 16007,
    [](TweakdockPlugin& p, ADMItemRef f) {
      setUpWhole(f, kPercent, kFullOpacity, p.prefs.isolationOpacity);
    },
    [](TweakdockPlugin& p, double v) {
      // Clamped again here, so the stored preference stays within 0 to 100 whatever the field
      // returns.
      p.prefs.isolationOpacity = std::clamp(v, 0.0, kFullOpacity);
      // The host takes a fraction: 40 percent is sent as 0.4. Without the suite the preference is
      // still kept and recorded.
      if (sAIIsolationMode != nullptr)
        sAIIsolationMode->SetIsolationModeOpacity(p.prefs.isolationOpacity / kFullOpacity);
      p.recordAction(3, p.prefs.isolationOpacity);
    }};
const ValueDialog kRotationIncrement{
    "PXViewRotationIncrement", 16008,
    [](TweakdockPlugin& p, ADMItemRef f) {
      setUpWhole(f, kDegrees, kFullTurn, p.prefs.viewRotationIncrement);
    },
    [](TweakdockPlugin& p, double v) {
      // Kept between 0 and 360 and never negative, because the menu command supplies the sign for
      // the direction. It takes effect at the next rotation; the view does not turn now.
      p.prefs.viewRotationIncrement = std::clamp(v, 0.0, kFullTurn);
      p.recordAction(4, p.prefs.viewRotationIncrement);
    }};

// The value dialog that runs (one at a time: they are modal).
const ValueDialog* gRunning = nullptr;

// Shared by the value dialogs. It reads the number and applies it before the default handling of
// the button runs.
void onValueOK(ADMItemRef item, ADMNotifierRef notifier) {
  TweakdockPlugin* p = plugin();
  if (p != nullptr && gRunning != nullptr && userChanged(notifier))
    if (ADMItemRef field = dialogItem(admItemSuite->GetDialog(item), dialogitem::kField)) {
      const double value = admItemSuite->GetRealValue(field);
      // A value that is not finite is dropped without a message, and OK still proceeds as usual.
      if (std::isfinite(value)) gRunning->apply(*p, value);
    }
  admItemSuite->DefaultNotify(item, notifier);
}

int32_t runValueDialog(HostPluginRef plugin, const ValueDialog& dialog) {
  // Qualified because the parameter named plugin hides the function of that name.
  TweakdockPlugin* p = tweakdock::plugin();
  if (p == nullptr) return -1;
  // Set before the dialog opens, since onValueOK receives only the item and has no other way to
  // know which record is running. The records are constants of this file, so the pointer stays
  // valid.
  gRunning = &dialog;
  const int32_t result =
      Eve::runModalLayout(plugin, dialog.name, dialog.layout, [&](ADMDialogRef d) -> ADMErr {
        if (ADMItemRef ok = dialogItem(d, dialogitem::kOK))
          admItemSuite->SetNotifyProc(ok, onValueOK);
        if (ADMItemRef f = dialogItem(d, dialogitem::kField)) {
          dialog.setUp(*p, f);
          // Focus and selection come after setUp has filled the field, so typing replaces the
          // starting value.
          admItemSuite->Activate(f, 1);
          admItemSuite->SelectAll(f);
        }
        return 0;
      });
  gRunning = nullptr;
  return result;
}

// ---- the preferences dialog

bool checked(ADMDialogRef d, int32_t id) {
  ADMItemRef it = dialogItem(d, id);
  return it != nullptr && admItemSuite->GetBooleanValue(it) != 0;
}
void setChecked(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef it = dialogItem(d, id)) admItemSuite->SetBooleanValue(it, on);
}
void enable(ADMDialogRef d, int32_t id, bool on) {
  if (ADMItemRef it = dialogItem(d, id)) admItemSuite->Enable(it, on);
}

// Handles the three group switches. It first restores a click that would leave no group on, then
// enables the dependent switches, so these follow the final state and not the undone one.
void onPreferencesSwitch(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (!userChanged(notifier)) return;
  ADMDialogRef d = admItemSuite->GetDialog(item);
  // One group stays on: the click that turned the last one off is undone.
  if (!checked(d, dialogitem::kShowConstrain) && !checked(d, dialogitem::kShowKeyboard) &&
      !checked(d, dialogitem::kShowGuides))
    admItemSuite->SetBooleanValue(item, 1);
  TweakdockPlugin* p = plugin();
  const int32_t id = admItemSuite->GetID(item);
  // If the constrain group was the last one on, the click on it has just been reversed, so
  // checked() returns true and the lock switch stays enabled.
  if (id == dialogitem::kShowConstrain && p != nullptr && p->rotationSupported)
    enable(d, dialogitem::kShowLock, checked(d, dialogitem::kShowConstrain));
  if (id == dialogitem::kShowGuides)
    enable(d, dialogitem::kLockHiddenGuides, checked(d, dialogitem::kShowGuides));
}

// Copies the switches into the preferences and rebuilds the panel from them. Closing the dialog
// any other way leaves the preferences untouched.
void onPreferencesOK(ADMItemRef item, ADMNotifierRef notifier) {
  TweakdockPlugin* p = plugin();
  if (p != nullptr && userChanged(notifier)) {
    ADMDialogRef d = admItemSuite->GetDialog(item);
    TweakdockPreferences& prefs = p->prefs;
    prefs.showConstrain = checked(d, dialogitem::kShowConstrain);
    // The layout without rotation gets no lock switch, so the stored lock preference must not be
    // read from it.
    if (p->rotationSupported) {
      prefs.showConstrainLock = checked(d, dialogitem::kShowLock);
      // Hiding the row or its lock button also releases the lock, as the user would otherwise have
      // no button to release it with.
      if (prefs.showConstrain == 0 || prefs.showConstrainLock == 0) prefs.constrainLocking = 0;
    }
    prefs.showKeyboard = checked(d, dialogitem::kShowKeyboard);
    prefs.showGuidesGrid = checked(d, dialogitem::kShowGuides);
    // Read even when the switch is disabled, so the choice survives while the guides group is
    // hidden.
    prefs.lockHiddenGuides = checked(d, dialogitem::kLockHiddenGuides);
    refreshTweakdockPanel();
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void onPreferencesHelp(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  if (userChanged(notifier)) qxshared::showHelpPage(kProductName, kPreferencesTopic);
}

}  // namespace

int32_t runConstrainAngleDialog(HostPluginRef plugin) {
  return runValueDialog(plugin, kConstrainAngle);
}
int32_t runCustomAngleDialog(HostPluginRef plugin) { return runValueDialog(plugin, kCustomAngle); }
int32_t runKeyboardIncrementDialog(HostPluginRef plugin) {
  return runValueDialog(plugin, kKeyboardIncrement);
}
int32_t runCustomIncrementDialog(HostPluginRef plugin) {
  return runValueDialog(plugin, kCustomIncrement);
}
int32_t runIsolationOpacityDialog(HostPluginRef plugin) {
  return runValueDialog(plugin, kIsolationOpacity);
}
int32_t runViewRotationIncrementDialog(HostPluginRef plugin) {
  return runValueDialog(plugin, kRotationIncrement);
}

int32_t runPreferencesDialog(HostPluginRef plugin) {
  TweakdockPlugin* p = tweakdock::plugin();
  if (p == nullptr) return -1;
  const bool rotation = p->rotationSupported;
  // Rotation support selects the layout as well as the items that are set up, so the name, the
  // number and the branch inside must agree.
  return Eve::runModalLayout(
      plugin, rotation ? "PXPreferenceCRDLOG" : "PXPreferenceDLOG", rotation ? 16006 : 16005,
      [p, rotation](ADMDialogRef d) -> ADMErr {
        const TweakdockPreferences& prefs = p->prefs;
        setChecked(d, dialogitem::kShowConstrain, prefs.showConstrain != 0);
        setChecked(d, dialogitem::kShowKeyboard, prefs.showKeyboard != 0);
        setChecked(d, dialogitem::kShowGuides, prefs.showGuidesGrid != 0);
        setChecked(d, dialogitem::kLockHiddenGuides, prefs.lockHiddenGuides != 0);
        if (rotation) {
          setChecked(d, dialogitem::kShowLock, prefs.showConstrainLock != 0);
          enable(d, dialogitem::kShowLock, prefs.showConstrain != 0);
        }
        enable(d, dialogitem::kLockHiddenGuides, prefs.showGuidesGrid != 0);
        // Handlers are attached after the switches have their starting values. Only the three
        // groups need one; the two dependent switches are simply read on OK.
        for (int32_t id :
             {dialogitem::kShowConstrain, dialogitem::kShowKeyboard, dialogitem::kShowGuides})
          if (ADMItemRef it = dialogItem(d, id))
            admItemSuite->SetNotifyProc(it, onPreferencesSwitch);
        if (ADMItemRef help = dialogItem(d, dialogitem::kHelp)) {
          admItemSuite->SetTipString(help, qxshared::kHelpButtonTip);
          admItemSuite->SetNotifyProc(help, onPreferencesHelp);
        }
        if (ADMItemRef ok = dialogItem(d, dialogitem::kOK))
          admItemSuite->SetNotifyProc(ok, onPreferencesOK);
        return 0;
      });
}

}  // namespace tweakdock::panel
