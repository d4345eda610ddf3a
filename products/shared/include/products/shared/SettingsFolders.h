// Where a product keeps its files: one folder per settings kind under the user's roaming
// application-data folder ("Brivel Graphics/<product>/<kind folder>"), how such a folder
// is listed, the entries of a settings list, the default name proposed for new settings,
// and which typed names may become file names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/HostTypes.h"

class QXFile;

namespace qxshared {

// One folder of a product's settings files: "Brivel Graphics/<product>/<kind>" under the
// user's roaming application-data folder ("Brivel Graphics/<product>" when kind is empty).
struct SettingsFolder {
  const char* product;  // the product's folder ("Vestora")
  const char* kind;  // the kind's folder ("UserSettings", "QXOffsetSettings", ...), or ""
};

// One file of a settings list.
struct SettingsFileEntry {
  HostFilePath path = nullptr;
  char16_t fileName[65] = {};
  char16_t displayName[65] = {};
  uint8_t renamed = 0;
  uint8_t deleted = 0;
  uint8_t extra = 0;

  SettingsFileEntry() = default;
  // Copies the path through the host; a host error is thrown as ai::Error.
  SettingsFileEntry(const SettingsFileEntry& other);
  SettingsFileEntry& operator=(const SettingsFileEntry&) = delete;
  ~SettingsFileEntry();
};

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

// Fills `folder` with the settings folder, creating the missing folders on the way; false
// when the application-data folder is not available or a folder cannot be made.
bool getSettingsFolder(const SettingsFolder& where, HostFilePath folder);
// Fills `folder` with "Brivel Graphics/<name>" under the roaming application-data folder,
// creating the missing folders; false when the application-data folder is not available or
// its path is longer than 300 units, or a folder cannot be made.
bool getMakerFolder(const char* name, HostFilePath folder);
// Makes the settings folder, with the folders above it that are missing, only when it does
// not exist yet; true when it was made now and its path is in `folder` (false when it
// existed, or could not be had or made).
bool makeNewSettingsFolder(const SettingsFolder& where, HostFilePath folder);
// Settings that moved to another folder: when `now` does not exist yet, makes it and copies
// into it the plain files of `earlier` (made by an earlier version), never replacing one;
// the earlier folder is not changed, so an older version still finds its files. False when
// `now` existed or could not be made, or a file could not be copied.
bool adoptEarlierSettings(const SettingsFolder& now, const SettingsFolder& earlier);
// The plain files of the settings folder, as the file system lists them; folders, hidden
// files and unfinished saves are left out. Empty when the folder cannot be had.
std::vector<OwnedFilePath> listSettingsFiles(const SettingsFolder& where);
// The folder's settings files as entries of a settings list: each file's path, and its
// file name (cut to 64 characters) as file and display name.
std::vector<SettingsFileEntry> settingsEntries(const SettingsFolder& where);
// The file `name` (a file name) inside the settings folder; false when the folder is not
// available or the name would lead out of it.
bool settingsFilePath(const SettingsFolder& where, const char* name, HostFilePath file);
bool settingsFilePathW(const SettingsFolder& where, const char16_t* name, HostFilePath file);

// Writes a whole file through a temporary file beside it: the old file is replaced only
// when `write` answers true and everything reached the disk.
bool writeWholeFile(HostFilePath path, const std::function<bool(QXFile&)>& write);

// Applies a Manage dialog's result on disk: deletes the files of the entries marked
// deleted, moves the renamed ones to their display name in their folder. Swaps and chains
// of renames keep every file; a rename never replaces a file that stays. False when a
// step failed (a file could not be deleted or moved, or its new name was held).
bool applySettingsChanges(const std::vector<SettingsFileEntry>& entries);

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

}  // namespace qxshared
