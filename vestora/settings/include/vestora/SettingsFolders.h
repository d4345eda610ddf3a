// Where Vestora keeps its files: one folder per settings kind under the user's roaming
// application-data folder ("Brivel Graphics/Vestora/<kind folder>"), how such a folder is
// listed, the default name proposed for new settings, and which typed names may become
// file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/HostTypes.h"
#include "vestora/EffectParams.h"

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

// A host file path owned for one scope (AI File Path Suite).
class OwnedFilePath {
 public:
  OwnedFilePath();  // an empty path; throws ai::Error when the host refuses
  OwnedFilePath(OwnedFilePath&& other) noexcept : path_(other.path_) { other.path_ = nullptr; }
  OwnedFilePath& operator=(OwnedFilePath&& other) noexcept;
  OwnedFilePath(const OwnedFilePath&) = delete;
  OwnedFilePath& operator=(const OwnedFilePath&) = delete;
  ~OwnedFilePath();
  HostFilePath get() const { return path_; }

 private:
  HostFilePath path_ = nullptr;
};

// Fills `folder` with the kind's folder, creating the missing folders on the way; false
// when the application-data folder is not available or a folder cannot be made.
bool getSettingsFolder(int32_t kind, HostFilePath folder);
// The plain files of the kind's folder, as the file system lists them; folders, hidden
// files and unfinished saves are left out. Empty when the folder cannot be had.
std::vector<OwnedFilePath> listSettingsFiles(int32_t kind);
// The kind's settings files as entries of a settings list: each file's path, and its file
// name (cut to 64 characters) as file and display name.
std::vector<SettingsFileEntry> settingsEntries(int32_t kind);
// The file `name` (a file name) inside the kind's folder; false when the folder is not
// available or the name would lead out of it.
bool settingsFilePath(int32_t kind, const char* name, HostFilePath file);
bool settingsFilePathW(int32_t kind, const char16_t* name, HostFilePath file);

// Writes a whole file through a temporary file beside it: the old file is replaced only
// when `write` answers true and everything reached the disk.
bool writeWholeFile(HostFilePath path, const std::function<bool(QXFile&)>& write);

inline constexpr size_t kSettingsNameUnits = 64;  // without the terminator

// "<title> Settings <n>" for the first n from 1 that no entry's file name has (host
// Unicode comparison), into `name` (kSettingsNameUnits + 1 units).
void makeDefaultSettingsName(const char* effectTitle, const std::vector<SettingsFileEntry>& entries,
                             char16_t* name);

// Whether a typed name (trailing blanks already removed) is refused as a settings file
// name; then `message` is the text to show.
bool validateSettingsName(const char16_t* name, const char*& message);

namespace settingsmessage {
inline constexpr const char* kEmpty =
    "Settings file names must include at least one non-space character.";
inline constexpr const char* kIllegal = "That settings file name contains an illegal character.";
inline constexpr const char* kReserved = "The settings file name '[Default Settings]' is reserved.";
inline constexpr const char* kSystemName = "That settings file name is reserved by the system.";
inline constexpr const char* kWillOverwrite =
    "That settings file name already exists; saving will overwrite it.";
inline constexpr const char* kExists = "That settings file name already exists.";
inline constexpr const char* kCouldNotSave = "Could not save settings.";
}  // namespace settingsmessage

}  // namespace vestora
