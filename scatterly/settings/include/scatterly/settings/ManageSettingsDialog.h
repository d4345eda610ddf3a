// "Manage Settings" (layout 16002) and the "Rename Settings" dialog it opens (16003): the
// saved settings listed as "<kind>: <name>", renamed within their kind and deleted, all of
// it reaching the disk only on OK. The dialogs are the shared tier's with Scatterly's words.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/HostTypes.h"
#include "scatterly/settings/SavedSettings.h"

namespace scatterly {

inline constexpr const char* kManageSettingsDialogName = "SYManageSettingsDLOG";
inline constexpr int32_t kManageSettingsLayoutID = 16002;
inline constexpr const char* kRenameSettingsDialogName = "SYRenameSettingsDLOG";
inline constexpr int32_t kRenameSettingsLayoutID = 16003;

namespace manageitem {
inline constexpr int32_t kOK = 1, kCancel = 2, kList = 3, kRename = 4, kDelete = 5;
}  // namespace manageitem
namespace renameitem {
inline constexpr int32_t kOK = 1, kCancel = 2, kOriginalName = 3, kName = 5, kWarningPicture = 6,
                         kMessage = 7;
}  // namespace renameitem

inline constexpr const char* kRenameCollision = "That settings name already exists.";

// Runs Manage Settings over `saved` (listed with their paths). On OK the deletions and
// renames are carried out (single failures are not reported) and the folder's settings
// are answered anew; on Cancel nothing changes and nothing is answered.
std::optional<std::vector<SavedSetting>> runManageSettingsDialog(
    HostPluginRef plugin, const std::vector<SavedSetting>& saved);

}  // namespace scatterly
