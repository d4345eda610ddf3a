// "Save Settings": the name under which the record of the current kind is kept, checked as
// it is typed (a refused name disables Save; an existing one of the kind only warns).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "scatterly/settings/SavedSettings.h"

namespace scatterly {

inline constexpr const char* kSaveSettingsDialogName = "SYSaveSettingsDLOG";
inline constexpr int32_t kSaveSettingsLayoutID = 16001;

namespace saveitem {
inline constexpr int32_t kSave = 1, kCancel = 2, kName = 4, kWarningPicture = 5, kMessage = 6;
}  // namespace saveitem

// The message the dialog shows for a typed name (trailing blanks already cut), or null:
// a refused name, or the overwrite warning when a saved setting of `kind` has that name.
// `refused` says whether Save is disabled.
const char* saveNameMessage(const std::u16string& name, const std::u16string& proposed,
                            int32_t kind, const std::vector<SavedSetting>& saved, bool& refused);

// Runs the dialog with the first free default name; the name chosen, or nothing on Cancel.
std::optional<std::u16string> runSaveSettingsDialog(HostPluginRef plugin, int32_t kind,
                                                    const std::vector<SavedSetting>& saved);

}  // namespace scatterly
