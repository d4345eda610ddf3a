// The small dialogs of the Flat Color to Gradient named settings: Save Settings, which names
// the dialog's settings, and Rename Settings, run from Manage Settings for one entry.
#pragma once

#include <string>
#include <vector>

#include "QXDM/ADMProcs.h"
#include "host/HostTypes.h"
#include "products/shared/SettingsFolders.h"

namespace tracewise {

// What the Save Settings dialog is given and gives back: the entries (for the overwrite
// notice), the proposed name it opens with, and the typed name, trailing blanks removed.
struct SaveSettingsRequest {
  const std::vector<qxshared::SettingsFileEntry>* entries = nullptr;
  std::u16string proposedName;
  std::u16string enteredName;
};

// The dialog's initialisation; its user data is a SaveSettingsRequest.
ADMErr initSaveSettingsDialog(ADMDialogRef dialog);
// Runs the dialog (layout 16114); 1 for Save with `request.enteredName` set, else 2.
int32_t runSaveSettingsDialog(HostPluginRef plugin, SaveSettingsRequest& request);

// What the Rename Settings dialog is given and gives back: the entry's working name (with the
// "FCTG" prefix), the entries to compare with, and the entered name ("FCTG" and the typed
// name, trailing blanks removed) as the field held it last.
struct RenameSettingsRequest {
  std::u16string oldName;
  const std::vector<qxshared::SettingsFileEntry>* entries = nullptr;
  std::u16string enteredName;
};

// The dialog's initialisation; its user data is a RenameSettingsRequest.
ADMErr initRenameSettingsDialog(ADMDialogRef dialog);
// Runs the dialog (layout 16116); 1 for OK with `request.enteredName` set, else 2.
int32_t runRenameSettingsDialog(HostPluginRef plugin, RenameSettingsRequest& request);

}  // namespace tracewise
