// The built-in options presets, written once into a new Options folder: the file names are
// the module's strings from 11600 on, the texts its "PRST" resources of the same ids; and
// Halftone's settings presets the same way from 11500 on into a new HalftoneV4 folder.
#include "tintwell/shell/BuiltInPresets.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "QXDM/ImageTable.h"
#include "plugin_base/QXFile.h"
#include "products/shared/SettingsFolders.h"
#include "products/shared/adjust/OptionsFiles.h"

namespace tintwell {

namespace {

constexpr int32_t kFirstOptionsPreset = 11600;
constexpr int32_t kFirstHalftonePreset = 11500;
constexpr qxshared::SettingsFolder kPresetsFolder{"Tintwell", "Presets"};
constexpr const char* kHalftoneFolder = "HalftoneV4";
// A preset's name is read into this many units (the terminator included).
constexpr int32_t kPresetNameUnits = 512;
constexpr const char* kPresetResourceType = "PRST";

bool presetBytes(HMODULE module, int32_t id, const char*& bytes, DWORD& size) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id & 0xFFFF), kPresetResourceType);
  if (!found) return false;
  size = SizeofResource(module, found);
  HGLOBAL loaded = size != 0 ? LoadResource(module, found) : nullptr;
  bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  return bytes != nullptr;
}

// The presets from `firstId` on into the folder made just now.
int32_t writePresetFiles(HostPluginRef plugin, const std::filesystem::path& dir, int32_t firstId) {
  int32_t written = 0;
  HMODULE module = QXDM::pluginModule(plugin);
  if (module == nullptr) return 0;
  for (int32_t id = firstId;; ++id) {
    char16_t name[kPresetNameUnits] = {};
    if (!QXDM::loadPluginStringW(plugin, id, name, kPresetNameUnits) || name[0] == 0) break;
    const char* bytes = nullptr;
    DWORD size = 0;
    if (!presetBytes(module, id, bytes, size)) continue;
    const std::filesystem::path file = dir / std::u16string(name);
    std::error_code ec;
    if (file.parent_path() != dir || std::filesystem::exists(file, ec) || ec) continue;
    std::ofstream out(file, std::ios::binary);
    out.write(bytes, static_cast<std::streamsize>(size));
    if (out.good()) ++written;
  }
  return written;
}

}  // namespace

int32_t installBuiltInPresets(HostPluginRef plugin) {
  int32_t written = 0;
  try {
    qxshared::OwnedFilePath folder;
    // A folder that exists is left alone: presets the user removed stay removed.
    if (qxshared::makeNewSettingsFolder(qxadjust::kOptionsFolder, folder.get()))
      written += writePresetFiles(plugin, hostPathToFsPath(folder.get()), kFirstOptionsPreset);
    // Halftone's folder sits in the Presets folder; only its own last level is made here.
    qxshared::OwnedFilePath presets;
    if (qxshared::getSettingsFolder(kPresetsFolder, presets.get())) {
      const std::filesystem::path dir = hostPathToFsPath(presets.get()) / kHalftoneFolder;
      std::error_code ec;
      if (!std::filesystem::exists(dir, ec) && !ec && std::filesystem::create_directory(dir, ec))
        written += writePresetFiles(plugin, dir, kFirstHalftonePreset);
    }
  } catch (...) {
    // Nothing of the presets is ever reported.
  }
  return written;
}

}  // namespace tintwell
