// The preferences dialog: the default parameters of the clean-ups, the parameters of the
// panel's top-row operations and the checkup options, edited in place of the plug-in's
// preference fields (OK stores them at once; the store is written at shut-down).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "pathmend/shell/Pathmend.h"

namespace pathmend {

inline constexpr int32_t kPreferencesDialog = 16004;
inline constexpr const char* kPreferenceHint =
    "Hold the cursor over a parameter for additional information.";

// What the dialog works on while it runs.
struct PreferenceDialogContext {
  PathmendPreferences* prefs = nullptr;
  // "[Check All Issues]" (the plug-in's first profile), rebuilt from the defaults on OK.
  CheckupProfile* checkAllIssues = nullptr;
  // The loaded unoutline sets' names, in load order.
  std::vector<std::u16string> unoutlineSets;
  // The information text under the pointer (item 81).
  std::u16string info;
  // Button 38: the unoutline sets' configuration; the dialog refills its popup after it.
  // Empty: the button is disabled.
  std::function<void()> configureSets;
  // The help button (item 48).
  std::function<void()> help;
};

// What OK asks of the caller beyond the fields.
struct PreferenceDialogResult {
  bool ok = false;
  // The unoutline set changed: its font data is read again before the next run.
  bool unoutlineSetChanged = false;
};

// Runs "PathmendPreferenceDLOG" from layout 16004 over the context. Cancel leaves every
// field as it was (the unoutline set, which the popup changes at once, is put back).
PreferenceDialogResult runPreferencesDialog(HostPluginRef plugin, PreferenceDialogContext& context);

// The information text of an item from 3 to 48; null for the others.
const char* preferenceInfoText(int32_t item);

}  // namespace pathmend
