// "Scatterly Preferences": the two preferences of the panel's flyout menu with a help area
// that explains the preference under the pointer and a help button.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/HostTypes.h"

namespace scatterly {

inline constexpr const char* kPreferencesDialogName = "SYPreferencesDLOG";
inline constexpr int32_t kPreferencesLayoutID = 16009;
inline constexpr const char* kPreferencesHelpTopic = "scy1:07b3d332-129d-42fd-bd1a-8ffe1b506e22";

// The dialog's items: OK and Cancel, the information picture and the help area, the two
// check boxes and the help button.
namespace preferenceitem {
inline constexpr int32_t kOK = 1, kCancel = 2, kHelpArea = 4, kTextAsCharacters = 5,
                         kApplyImmediately = 6, kHelp = 7;
}  // namespace preferenceitem

struct PreferencesDialogRun {
  int32_t endedBy = -1;  // the item that ended the dialog; -1 when it could not be made
  // "Always Affect Text Objects at Character Level" changed: the panel's colour preview
  // samples the selection again.
  bool textAsCharactersChanged = false;
};

// The two preferences the dialog edits, where the plug-in keeps them.
struct PreferenceFlags {
  bool* textAsCharacters;
  bool* applyImmediately;
};

// Runs the dialog over the plug-in's preferences, which change only through OK. The help
// button sends the dialog's topic through `showHelp`; by default to the companion
// application's tray and as its documentation request.
PreferencesDialogRun runPreferencesDialog(HostPluginRef plugin, PreferenceFlags preferences,
                                          std::function<void(const std::string&)> showHelp);

// The help area's text while the dialog runs (the default when the pointer is over no
// preference).
const std::u16string& preferencesHelpText();

}  // namespace scatterly
