// The dialogs every effect tool of the suite shows, and their common items: the tool's
// preferences dialog (OK, item 1; a hint area, item 4, showing the tip of the item under
// the pointer; the tool's own items from item 5 to its help button, the last) and its
// pattern-editing warning (OK, item 1; a "don't warn again" check box, item 3).
//
// A tool holds one EffectToolDialogs<Tool>, whose item procedures are plain functions of
// the dialog manager: while one of its dialogs runs (one modal dialog at a time) they find
// the tool's preferences, view and help through the binding of that tool's dialogs. Each
// tool type has bindings of its own, so that two tools' dialogs can be bound at once.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "QXDM/ADMProcs.h"
#include "QXDM/ADMTypes.h"
#include "products/shared/ViewState.h"

namespace qxshared {

namespace tooldialog {
inline constexpr int32_t kOK = 1;
inline constexpr int32_t kDontWarnAgain = 3;  // of the pattern-editing warning
inline constexpr int32_t kHintArea = 4;  // of the preferences dialog
inline constexpr int32_t kFirstTipped = 5;  // the first of the tool's own items
}  // namespace tooldialog

// The hint of a preferences dialog while the pointer is over none of its items.
inline constexpr const char* kDefaultPreferenceHint =
    "Hold the cursor over a preference for additional information";

// The tip of the preferences items from `first` to `last`.
struct PreferenceTip {
  int32_t first, last;
  const char* tip;
};

// What a tool's dialogs say and where its help button is.
struct EffectToolDialogText {
  const char* panelName;  // the effect's panel, whose flyout menu resets the warning
  const char* helpTopic;  // of the preferences dialog's help button
  int32_t helpItem;  // the help button, the last item with a tip
  std::span<const PreferenceTip> tips;
  // The hint while the pointer is over none of the items (some products end it with a full
  // stop).
  const char* idleHint = kDefaultPreferenceHint;
};

// The tool whose dialogs run: what they read and change.
struct EffectToolDialogBinding {
  ViewState* view = nullptr;  // whose preference hint the hint area shows
  bool* patternWarningDisabled = nullptr;  // set by the warning's check box
  std::function<void(const std::string& topic)> showHelp;  // empty: no help
};

// The tip of a preferences item; null for none.
const char* preferenceTipOf(const EffectToolDialogText& text, int32_t item);
// Draws a preferences dialog's hint area with the hint.
void drawPreferenceHint(ADMItemRef item, ADMDrawerRef drawer, const char16_t* hint);
// The track procedure of a preferences dialog's items: on entering an item its tip (from
// `tipOf`, null for none) becomes the view's hint, on leaving `idleHint`; the hint area is
// redrawn after a change.
ADMBoolean trackPreferenceTip(ADMItemRef item, ADMTrackerRef tracker, ViewState* view,
                              const char* (*tipOf)(int32_t item),
                              const char* idleHint = kDefaultPreferenceHint);

// The steps of the dialogs, for a binding and the item procedures given (effecttooldialogs_p).
namespace tooldialogsteps {
void setUpPreferences(ADMDialogRef dialog, const EffectToolDialogText& text, ADMItemNotifyProc ok,
                      ADMItemNotifyProc help, ADMItemDrawProc hint, ADMItemTrackProc track);
void setUpPatternWarning(ADMDialogRef dialog, const EffectToolDialogText& text,
                         ADMItemNotifyProc ok);
void patternWarningOK(const EffectToolDialogBinding& binding, ADMItemRef item,
                      ADMNotifierRef notifier);
void help(const EffectToolDialogBinding& binding, const EffectToolDialogText& text, ADMItemRef item,
          ADMNotifierRef notifier);
}  // namespace tooldialogsteps

// The dialogs of the tool type Tool, which says what they say (Tool::kDialogText).
template <class Tool>
class EffectToolDialogs {
 public:
  static void bind(EffectToolDialogBinding binding) { binding_() = std::move(binding); }
  static const EffectToolDialogBinding& bound() { return binding_(); }

  // Sets up the preferences dialog's common items: `ok` on the OK button (it ends with
  // the default notification), the help button, the hint area and the tips.
  static void setUpPreferences(ADMDialogRef dialog, ADMItemNotifyProc ok) {
    tooldialogsteps::setUpPreferences(dialog, Tool::kDialogText, ok, onHelp, drawHint, trackTip);
  }
  static ADMErr initPatternWarning(ADMDialogRef dialog) {
    tooldialogsteps::setUpPatternWarning(dialog, Tool::kDialogText, onPatternWarningOK);
    return 0;
  }
  static const char* tipOf(int32_t item) { return preferenceTipOf(Tool::kDialogText, item); }

  static ADMBoolean trackTip(ADMItemRef item, ADMTrackerRef tracker) {
    return trackPreferenceTip(item, tracker, bound().view, tipOf, Tool::kDialogText.idleHint);
  }
  static void drawHint(ADMItemRef item, ADMDrawerRef drawer) {
    drawPreferenceHint(item, drawer, bound().view ? bound().view->preferenceHint.c_str() : u"");
  }
  static void onHelp(ADMItemRef item, ADMNotifierRef notifier) {
    tooldialogsteps::help(bound(), Tool::kDialogText, item, notifier);
  }
  static void onPatternWarningOK(ADMItemRef item, ADMNotifierRef notifier) {
    tooldialogsteps::patternWarningOK(bound(), item, notifier);
  }

 private:
  static EffectToolDialogBinding& binding_() {
    static EffectToolDialogBinding binding;
    return binding;
  }
};

}  // namespace qxshared
