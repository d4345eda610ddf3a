// What the panel's clicks do: the angle and increment presets with their modifier keys,
// Zero and the lock, the displays that open their dialogs, the guide and grid buttons and
// the flyout menu.
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "Panel_p.h"
#include "QXDM/ADMSuites.h"
#include "host/ActionSuites.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "tweakdock/helpers/HostSettings.h"
#include "tweakdock/helpers/TweakdockPreferences.h"
#include "tweakdock/shell/ShellSuites.h"

namespace tweakdock::panel {

namespace {

// Carries out the clicks made in the panel. The button handlers first run the host toolkit's
// default notification, then ignore anything that is not a finished user change, and then act on
// the plug-in object and its preferences. Angle and increment presets either write their value to
// the host or, with Alt, store the preset's index in customTarget and open a dialog that reads it.
// The two displays open their dialogs from track procedures instead. Guide and grid clicks read
// the host's present state, flip one part of it, notify listeners and refresh the buttons, while
// the flyout menu is prepared on the press and dispatched by entry index.
constexpr const char* kAngleTopic = "pbrdx:3f111336-ed52-4662-a947-6cfbdee2c122";
constexpr const char* kIncrementTopic = "pbrdx:45f6ef01-1b5d-4557-9e64-c1a3d5c7699a";
constexpr const char* kGuidesTopic = "pbrdx:11d524c7-8173-4f20-951a-b25b472c12c4";
constexpr const char* kGridTopic = "pbrdx:57ef15b7-a5c1-4451-a830-f54c8ed5e702";
constexpr const char* kAutoshowOnTopic = "pbrdx:5abba76a-2ff4-42c8-acb5-56a431081427";
constexpr const char* kAutoshowOffTopic = "pbrdx:c8910953-902f-40e6-b355-fb65a0fca542";
constexpr const char* kRotationTopic = "pbrdx:6ea874fa-43c2-43d2-bc2e-f1142baa0d7e";

constexpr const char* kLockedAlert =
    "You must disable constrain locking to manually set the constrain angle.";

constexpr int32_t kButtonDown = 2;  // tracker action
constexpr double kHalfTurn = 180, kFullTurn = 360;
// With a preset of 2, a Shift click writes 20. The stored preset itself does not change.
constexpr double kShiftFactor = 10;  // Shift applies ten times an increment preset

// The flyout menu's entries, by index.
namespace entry {
// These numbers are positions in the menu's list, so they must match the order of the entries
// there. Positions 1, 4 and 9 have no case in onPanelMenu and do nothing when chosen.
inline constexpr int32_t kRestoreDefaults = 0, kAutoshow = 2, kDarkGraphs = 3, kOpacity = 5,
                         kRotationIncrement = 6, kIncreaseRotation = 7, kDecreaseRotation = 8,
                         kPreferences = 10;
}

constexpr const char* kLockGuideEvent = kHostLockGuideEvent;
constexpr uint32_t kLockKey = kHostLockGuideKey;
constexpr const char* kRefreshGraphsNotifier = "Brivel Refresh Panel Graphs Notifier";

bool shiftDown() { return pluginbase::isKeyDown(VK_SHIFT); }
bool altDown() { return pluginbase::isKeyDown(VK_MENU); }

void writeIncrement(const TweakdockPlugin& p, double length) {
  writeKeyboardIncrement(length, p.documentScale);
}

// Plays the host's own guide lock event without a dialog.
void playLockGuides(bool lock) {
  // Without the action manager, or when no parameter block can be made, the guides keep their
  // present lock state and the caller is not told.
  if (sAIActionManager == nullptr) return;
  HostActionParamValue params = nullptr;
  if (sAIActionManager->NewActionParamValue(&params) != 0) return;
  sAIActionManager->SetBoolean(params, kLockKey, lock);
  sAIActionManager->PlayActionEvent(kLockGuideEvent, 0, params);
  // The parameter block belongs to this function, so it is released once the event has been
  // played.
  sAIActionManager->DeleteActionParamValue(params);
}

// Fetches the view again instead of taking one from the caller, and does nothing when there is no
// plug-in object, view suite or current view.
void setGuidesShown(bool shown) {
  TweakdockPlugin* p = plugin();
  const HostDocumentViewSuiteBase* views = p != nullptr ? p->views() : nullptr;
  if (HostDocumentView view = p != nullptr ? p->currentView() : nullptr; views && view)
    views->SetShowGuides(view, shown);
}

// Rewrites the button texts from the stored presets. The presets have to be changed first, or the
// buttons would show the old angles.
void relabelAnglePresets(const TweakdockPlugin& p, ADMDialogRef panel) {
  for (int n = 0; n < kAnglePresetCount; ++n)
    if (ADMItemRef it = itemOf(panel, item::kFirstAnglePreset + n))
      formatAngleText(it, p.prefs.anglePresets[n]);
}

}  // namespace

// Alt is tested before Shift, so holding both opens the custom angle dialog. A plain click writes
// the preset, and Shift writes the opposite direction.
void onAngleButton(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  TweakdockPlugin* p = plugin();
  if (p == nullptr || !userChanged(notifier)) return;
  ::AppContextScope context(p->pluginRef);
  // Preset items have consecutive ids, so the difference is the index into anglePresets. The range
  // check below guards that array.
  const int preset = admItemSuite->GetID(item) - item::kFirstAnglePreset;
  if (preset < 0 || preset >= kAnglePresetCount) return;
  if (altDown()) {
    // Must be set before the dialog runs: both its initial value and its OK step index the presets
    // with customTarget.
    p->customTarget = preset;
    runCustomAngleDialog(admItemSuite->GetPluginRef(item));
  } else {
    double angle = p->prefs.anglePresets[preset];
    if (shiftDown()) {
      // A half turn on; results below zero stay as they are.
      angle += kHalfTurn;
      // One subtraction is enough, because the custom angle dialog limits its field to 360 either
      // way. A preset of 200 gives 380 and then 20, 360 gives 540 and then 180, and -200 gives
      // -20.
      if (angle >= kFullTurn) angle -= kFullTurn;
    }
    writeConstrainAngle(angle, p->views());
  }
  pluginbase::showHelpTopic(kAngleTopic);
}

// Serves two items. Zero writes the angle 0 and returns, while the lock ties the constrain angle
// to the view's rotation and disables the controls that would set it by hand.
void onZeroOrLock(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  TweakdockPlugin* p = plugin();
  if (p == nullptr || !userChanged(notifier)) return;
  ::AppContextScope context(p->pluginRef);
  ADMDialogRef panel = admItemSuite->GetDialog(item);
  if (admItemSuite->GetID(item) == item::kZero) {
    writeConstrainAngle(0, p->views());
    return;
  }
  if (!p->rotationSupported) return;
  // Read after DefaultNotify, so the preference follows the state the button has ended up in.
  p->prefs.constrainLocking = admItemSuite->GetBooleanValue(item) != 0 ? 1 : 0;
  const bool locked = p->prefs.constrainLocking != 0;
  // Zero is among the disabled items, which is why its branch above does not test the lock. The
  // angle display stays enabled and refuses the press itself, with an alert.
  for (int32_t id : {item::kZero, item::kAngleLabel, item::kFirstAnglePreset,
                     item::kFirstAnglePreset + 1, item::kFirstAnglePreset + 2})
    enableItem(panel, id, !locked);
  // Locking in a view turned by 25 degrees writes 25, and unlocking writes 0 rather than the angle
  // used before the lock. The preference is set before the redraw because the display draws from
  // it.
  p->prefs.constrainAngle = locked ? p->currentRotation() : 0;
  writeConstrainAngle(p->prefs.constrainAngle, p->views());
  redrawItem(panel, item::kAngleDisplay);
}

// Works like the angle presets, but the row of values depends on the current ruler unit, so the
// same button can stand for a different length after the units change.
void onIncrementButton(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  TweakdockPlugin* p = plugin();
  if (p == nullptr || !userChanged(notifier)) return;
  ::AppContextScope context(p->pluginRef);
  const int preset = admItemSuite->GetID(item) - item::kFirstIncrementPreset;
  if (preset < 0 || preset >= kPresetsPerRow) return;
  if (altDown()) {
    p->customTarget = preset;
    runCustomIncrementDialog(admItemSuite->GetPluginRef(item));
  } else {
    // Presets are kept per unit. The length goes out together with the document scale, which
    // writeIncrement adds.
    const double length = p->prefs.increments[incrementUnitIndex()][preset];
    writeIncrement(*p, shiftDown() ? kShiftFactor * length : length);
  }
  pluginbase::showHelpTopic(kIncrementTopic);
}

namespace {

// A display's track procedure: a press in it ends the tracking and opens its dialog,
// then sends the topic; `allowed` may refuse the press first.
ADMBoolean openFromDisplay(ADMItemRef item, ADMTrackerRef tracker, int32_t (*run)(HostPluginRef),
                           const char* topic, bool (*allowed)(const TweakdockPlugin&)) {
  if (admTrackerSuite->GetAction(tracker) != kButtonDown)
    return admItemSuite->DefaultTrack(item, tracker);
  // Tracking has to end before the modal dialog opens, since the dialog takes over the mouse. The
  // press is not passed to DefaultTrack.
  admTrackerSuite->Abort(tracker);
  TweakdockPlugin* p = plugin();
  // A refused press returns here, so neither the dialog nor the help topic appears.
  if (p == nullptr || !allowed(*p)) return 0;
  ::AppContextScope context(p->pluginRef);
  run(admItemSuite->GetPluginRef(item));
  pluginbase::showHelpTopic(topic);
  return 0;
}

}  // namespace

ADMBoolean onAngleDisplayClick(ADMItemRef item, ADMTrackerRef tracker) {
  return openFromDisplay(item, tracker, runConstrainAngleDialog, kAngleTopic,
                         [](const TweakdockPlugin& p) {
                           // The lock only counts where view rotation is supported. Elsewhere the
                           // dialog opens whatever the stored preference says.
                           if (!p.rotationSupported || p.prefs.constrainLocking == 0) return true;
                           admBasicSuite->MessageAlert(kLockedAlert);
                           return false;
                         });
}

ADMBoolean onIncrementDisplayClick(ADMItemRef item, ADMTrackerRef tracker) {
  return openFromDisplay(item, tracker, runKeyboardIncrementDialog, kIncrementTopic,
                         [](const TweakdockPlugin&) { return true; });
}

// The state is a snapshot taken before the change, so each case sends the opposite of what it
// holds. The buttons are refreshed at the end from the host's new state.
void onGuideGridButton(ADMItemRef item, ADMNotifierRef notifier) {
  admItemSuite->DefaultNotify(item, notifier);
  TweakdockPlugin* p = plugin();
  if (p == nullptr || !userChanged(notifier)) return;
  ::AppContextScope context(p->pluginRef);
  const HostDocumentViewSuiteBase* views = p->views();
  HostDocumentView view = p->currentView();
  GuideGridState state;
  if (views == nullptr || view == nullptr || !readGuideGridState(state)) return;
  const bool lockWhenHidden = p->prefs.lockHiddenGuides != 0;
  switch (admItemSuite->GetID(item)) {
    case item::kGuidesVisible:
      views->SetShowGuides(view, !state.guidesShown);
      // A set guidesShown means this click has just hidden the guides. With the preference on they
      // are locked as well; showing them again does not unlock them.
      if (state.guidesShown && lockWhenHidden) {
        playLockGuides(true);
        redrawAllViews(views);
      }
      // Sent after the change, so that listeners which query the host on this notifier find the
      // new state.
      sAINotifier->Notify("AI Command Notifier: After Show/Hide Guides", nullptr);
      pluginbase::showHelpTopic(kGuidesTopic);
      break;
    case item::kGuidesLocked:
      if (state.guidesEditable) {
        playLockGuides(true);
        redrawAllViews(views);
      } else {
        playLockGuides(false);
        // Unlocked guides may not stay hidden while the preference ties the two together, so
        // unlocking also shows them.
        if (lockWhenHidden) setGuidesShown(true);
      }
      sAINotifier->Notify("AI Command Notifier: After Lock/Unlock Guides", nullptr);
      pluginbase::showHelpTopic(kGuidesTopic);
      break;
    case item::kGridVisible:
      // The call sets both grid options at once, so the snap setting is passed back unchanged. The
      // snap case below does the same with the visibility.
      views->SetGridOptions(view, !state.gridShown, state.snapToGrid);
      sAINotifier->Notify("AI Command Notifier: After Show/Hide Grid", nullptr);
      pluginbase::showHelpTopic(kGridTopic);
      break;
    case item::kSnapToGrid:
      views->SetGridOptions(view, state.gridShown, !state.snapToGrid);
      sAINotifier->Notify("AI Command Notifier: After Enable/Disable Grid Snap", nullptr);
      pluginbase::showHelpTopic(kGridTopic);
      break;
    default: return;
  }
  updateGuideGridButtons();
}

// Brings the checks and enabled states up to date on the press, before DefaultTrack handles it.
// Other tracking actions go straight through.
ADMBoolean preparePanelMenu(ADMItemRef item, ADMTrackerRef tracker) {
  TweakdockPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(item);
  if (p != nullptr && list != nullptr && admTrackerSuite->GetAction(tracker) == kButtonDown) {
    if (ADMEntryRef e = admListSuite->IndexEntry(list, entry::kAutoshow))
      admEntrySuite->Check(e, p->prefs.shared.autoshowPanels != 0);
    if (ADMEntryRef e = admListSuite->IndexEntry(list, entry::kDarkGraphs)) {
      admEntrySuite->Check(e, p->prefs.shared.darkGraphs != 0);
      // Dark graphs can be switched only while the host's interface is dark. Without the theme
      // suite the entry stays disabled.
      admEntrySuite->Enable(e, sAITheme != nullptr && sAITheme->IsDarkUI());
    }
    // The opacity entry is disabled while isolation mode is active. Without that suite it stays
    // enabled.
    if (ADMEntryRef e = admListSuite->IndexEntry(list, entry::kOpacity))
      admEntrySuite->Enable(e,
                            sAIIsolationMode == nullptr || !sAIIsolationMode->IsInIsolationMode());
  }
  return admItemSuite->DefaultTrack(item, tracker);
}

void onPanelMenu(ADMItemRef item, ADMNotifierRef notifier) {
  TweakdockPlugin* p = plugin();
  ADMListRef list = admItemSuite->GetList(item);
  ADMEntryRef chosen = list != nullptr ? admListSuite->GetActiveEntry(list) : nullptr;
  // With no plug-in object, a disabled panel, an unfinished change or no active entry, the menu
  // gets just its default handling.
  if (p == nullptr || p->panelDisabled || !userChanged(notifier) || chosen == nullptr) {
    admItemSuite->DefaultNotify(item, notifier);
    return;
  }
  ::AppContextScope context(p->pluginRef);
  ADMDialogRef panel = admItemSuite->GetDialog(item);
  HostPluginRef ref = admItemSuite->GetPluginRef(item);
  switch (admEntrySuite->GetIndex(chosen)) {
    case entry::kRestoreDefaults: {
      writeConstrainAngle(0, p->views());
      p->prefs.anglePresets = {150, 90, 30};
      relabelAnglePresets(*p, panel);
      resetDefaultIncrements(p->prefs);
      // Taken after the reset, and a reference into the preferences, so the increment and the
      // labels below both use the default values for the current ruler unit.
      const IncrementRow& row = p->prefs.increments[incrementUnitIndex()];
      writeIncrement(*p, row[0]);
      for (int n = 0; n < kPresetsPerRow; ++n)
        if (ADMItemRef it = itemOf(panel, item::kFirstIncrementPreset + n))
          formatLengthText(it, row[n]);
      admDialogSuite->Invalidate(panel);
      break;
    }
    case entry::kAutoshow:
      p->prefs.shared.autoshowPanels = p->prefs.shared.autoshowPanels != 0 ? 0 : 1;
      writeAutoshowPanels(p->prefs);
      pluginbase::showHelpTopic(p->prefs.shared.autoshowPanels != 0 ? kAutoshowOnTopic
                                                                    : kAutoshowOffTopic);
      break;
    case entry::kDarkGraphs: {
      p->prefs.shared.darkGraphs = p->prefs.shared.darkGraphs != 0 ? 0 : 1;
      writeDarkGraphs(p->prefs);
      int32_t data = 0;
      // Sent once the new setting is stored and written, so graphs that redraw on it can pick up
      // the new value.
      sAINotifier->Notify(kRefreshGraphsNotifier, &data);
      break;
    }
    case entry::kOpacity: runIsolationOpacityDialog(ref); break;
    case entry::kRotationIncrement: runViewRotationIncrementDialog(ref); break;
    case entry::kIncreaseRotation:
    case entry::kDecreaseRotation: {
      if (!p->rotationSupported) break;
      const bool increase = admEntrySuite->GetIndex(chosen) == entry::kIncreaseRotation;
      // An increment of 30 turns the view by 30 or by -30. The action recorded below has its own
      // code for each direction.
      p->rotateViewBy(increase ? p->prefs.viewRotationIncrement : -p->prefs.viewRotationIncrement);
      pluginbase::showHelpTopic(kRotationTopic);
      p->recordAction(increase ? 5 : 6);
      break;
    }
    case entry::kPreferences: runPreferencesDialog(ref); break;
    default: break;
  }
  // The default handling comes last here, unlike in the button handlers, so the chosen entry is
  // still the active one while the command runs.
  admItemSuite->DefaultNotify(item, notifier);
}

}  // namespace tweakdock::panel
