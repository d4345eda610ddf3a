// Vestora's settings kinds and the folder of each (products/shared/SettingsFolders.h keeps
// the folders' scheme, their listing and the rules of settings names).
#pragma once

#include <cstdint>

#include "host/HostTypes.h"
#include "products/shared/SettingsFolders.h"

class QXFile;

namespace vestora {

// Settings kinds. Any value above 3 is Splatter.
namespace settingskind {
inline constexpr int32_t kUser = 0;  // favourites and contour presets
inline constexpr int32_t kArchitect = 1;
inline constexpr int32_t kBlockShadow = 2;
inline constexpr int32_t kOffset = 3;
inline constexpr int32_t kSplatter = 4;
}  // namespace settingskind

// The folder name of a kind ("UserSettings", "QXArchitectSettings", ...).
const char* settingsFolderName(int32_t kind);
// The kind's folder of Vestora's settings ("Brivel Graphics/Vestora/<kind folder>").
qxshared::SettingsFolder settingsFolderOf(int32_t kind);

// How the opening of a settings, favourites or presets file for reading went.
enum class SettingsFileOpen {
  opened,
  missing,  // nothing of that name: a fresh start
  notRegular,  // a FIFO, a device, a folder...: never opened
  failed,  // a regular file that could not be opened
};

// Opens the file for reading only when the path names a regular file (directly or
// through a shortcut). Opening a FIFO blocks until a writer comes, and reading a FIFO
// or a device may wait or run without end: such a file is never opened.
SettingsFileOpen openSettingsFileForRead(HostFilePath path, QXFile& file);

}  // namespace vestora
