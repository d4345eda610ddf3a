/*
 * Runs the shared behaviour of effect tool dialogs: a preferences dialog whose hint area follows
 * the pointer, and a pattern warning that can be switched off. setUpPreferences attaches the
 * callers' procs to the items. On a tipped item, trackPreferenceTip turns entering and leaving
 * into new text in the view's preferenceHint and invalidates the hint area, and drawPreferenceHint
 * paints the text a draw proc hands it. The warning and help steps act through the binding first
 * and then pass the notification to the default handling.
 */
#include "products/shared/EffectToolDialogs.h"

#include "QXDM/ADMSuites.h"

namespace qxshared {

namespace {

// Tracker actions of the dialog manager: the pointer enters and leaves an item.
constexpr int32_t kMouseEntered = 11, kMouseExited = -11;
// The events a tipped item is tracked for (entering and leaving besides its own).
constexpr uint32_t kEnterAndLeave = 0x8000800u;
// The hint area's font and colour (the dialog manager's small font, its text colour).
constexpr int32_t kHintFont = 15;
constexpr int32_t kHintColor = 2;
// The hint text starts this far below the area's top.
constexpr int32_t kHintTopInset = 3;

}  // namespace

// Both ends of a range count, so a tip with first 4 and last 6 answers for items 4, 5 and 6. Where
// ranges overlap, the earlier one in the table wins. Null means the item has no tip.
const char* preferenceTipOf(const EffectToolDialogText& text, int32_t item) {
  for (const PreferenceTip& t : text.tips)
    if (item >= t.first && item <= t.last) return t.tip;
  return nullptr;
}

void drawPreferenceHint(ADMItemRef item, ADMDrawerRef drawer, const char16_t* hint) {
  (void)item;
  ADMRect box{};
  admDrawerSuite->GetBoundsRect(drawer, &box);
  admDrawerSuite->Clear(drawer);
  box.top += kHintTopInset;
  admDrawerSuite->SetFont(drawer, kHintFont);
  admDrawerSuite->SetADMColor(drawer, kHintColor);
  admDrawerSuite->DrawTextInABoxW(drawer, &box, hint);
}

// The default tracking runs first and its result is returned unchanged, so the hint is purely a
// side effect and the item behaves as it would without one.
ADMBoolean trackPreferenceTip(ADMItemRef item, ADMTrackerRef tracker, ViewState* view,
                              const char* (*tipOf)(int32_t item), const char* idleHint) {
  const ADMBoolean result = admItemSuite->DefaultTrack(item, tracker);
  const char* hint = nullptr;
  if (admTrackerSuite->TestAction(tracker, kMouseEntered)) hint = tipOf(admItemSuite->GetID(item));
  else if (admTrackerSuite->TestAction(tracker, kMouseExited)) hint = idleHint;
  // An item without a tip, or an action that is neither entering nor leaving, gives no hint, and
  // the text shown before stays.
  if (hint && view) {
    view->preferenceHint.assign(hint, hint + std::char_traits<char>::length(hint));
    if (ADMItemRef area =
            admDialogSuite->GetItem(admItemSuite->GetDialog(item), tooldialog::kHintArea))
      admItemSuite->Invalidate(area);
  }
  return result;
}

namespace tooldialogsteps {

void setUpPreferences(ADMDialogRef dialog, const EffectToolDialogText& text, ADMItemNotifyProc ok,
                      ADMItemNotifyProc help, ADMItemDrawProc hint, ADMItemTrackProc track) {
  auto item = [dialog](int32_t id) { return admDialogSuite->GetItem(dialog, id); };
  admItemSuite->SetNotifyProc(item(tooldialog::kOK), ok);
  admItemSuite->SetNotifyProc(item(text.helpItem), help);
  admItemSuite->SetDrawProc(item(tooldialog::kHintArea), hint);
  // The range runs up to and including the help item, so the help item needs the highest ID of the
  // tipped items. Gaps in the numbering are skipped.
  for (int32_t id = tooldialog::kFirstTipped; id <= text.helpItem; ++id) {
    ADMItemRef it = item(id);
    if (!it) continue;
    // The two bits are added to the present mask, since replacing it would cost the item the
    // events it already tracks.
    admItemSuite->SetMask(it, admItemSuite->GetMask(it) | kEnterAndLeave);
    admItemSuite->SetTrackProc(it, track);
  }
}

void setUpPatternWarning(ADMDialogRef dialog, const EffectToolDialogText& text,
                         ADMItemNotifyProc ok) {
  admItemSuite->SetNotifyProc(admDialogSuite->GetItem(dialog, tooldialog::kOK), ok);
  if (ADMItemRef check = admDialogSuite->GetItem(dialog, tooldialog::kDontWarnAgain)) {
    const std::string tip =
        std::string("You may reset warnings using the ") + text.panelName + " panel flyout menu";
    admItemSuite->SetTipString(check, tip.c_str());
  }
}

void patternWarningOK(const EffectToolDialogBinding& binding, ADMItemRef item,
                      ADMNotifierRef notifier) {
  ADMItemRef check =
      admDialogSuite->GetItem(admItemSuite->GetDialog(item), tooldialog::kDontWarnAgain);
  // The flag is set but not cleared here: an unticked box leaves the earlier value. The box is
  // read before the default handling, which may close the dialog.
  if (binding.patternWarningDisabled && check && admItemSuite->GetBooleanValue(check))
    *binding.patternWarningDisabled = true;
  admItemSuite->DefaultNotify(item, notifier);
}

void help(const EffectToolDialogBinding& binding, const EffectToolDialogText& text, ADMItemRef item,
          ADMNotifierRef notifier) {
  if (binding.showHelp) binding.showHelp(text.helpTopic);
  admItemSuite->DefaultNotify(item, notifier);
}

}  // namespace tooldialogsteps

}  // namespace qxshared
