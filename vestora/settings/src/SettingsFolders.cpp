#include "vestora/settings/SettingsFolders.h"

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
    default: return "QXSplatterSettings";
  }
}

qxshared::SettingsFolder settingsFolderOf(int32_t kind) {
  return {kProductFolder, settingsFolderName(kind)};
}

}  // namespace vestora
