/*
 * Maps an effect kind to its settings folder and opens a settings file, telling a missing file
 * from an unreadable or unsuitable one.
 */
#include "vestora/settings/SettingsFolders.h"

#include <filesystem>
#include <system_error>

#include "plugin_base/QXFile.h"

namespace vestora {

namespace {

// The product's folder below the maker's.
constexpr const char* kProductFolder = "Vestora";

}  // namespace

const char* settingsFolderName(int32_t kind) {
  switch (kind) {
    case settingskind::kUser: return "UserSettings";
    case settingskind::kArchitect: return "QXArchitectSettings";
    case settingskind::kBlockShadow: return "QXBlockShadowSettings";
    case settingskind::kOffset: return "QXOffsetSettings";
    // Any kind without a case of its own lands here, so a new kind needs a case or it shares the
    // Splatter folder.
    default: return "QXSplatterSettings";
  }
}

qxshared::SettingsFolder settingsFolderOf(int32_t kind) {
  return {kProductFolder, settingsFolderName(kind)};
}

SettingsFileOpen openSettingsFileForRead(HostFilePath path, QXFile& file) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(hostPathToFsPath(path), ec);
  // Tested ahead of `ec`, because status() may set the error code for a missing path too; the
  // other order would report such a file as failed.
  if (status.type() == std::filesystem::file_type::not_found) return SettingsFileOpen::missing;
  if (ec) return SettingsFileOpen::failed;
  if (status.type() != std::filesystem::file_type::regular) return SettingsFileOpen::notRegular;
  return file.openForRead(path) ? SettingsFileOpen::opened : SettingsFileOpen::failed;
}

}  // namespace vestora
