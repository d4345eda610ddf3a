// Where Scatterly keeps its settings files: the folders "LastUsed" and "UserSettings" in
// "Brivel Graphics/Scatterly" under the user's roaming application-data folder, the names
// that may become a file there, and the LastUsed files of the plug-in's records.
#pragma once

#include <string>
#include <string_view>

#include "host/HostTypes.h"
#include "scatterly/Scatterly.h"

namespace scatterly {

inline constexpr const char* kLastUsedFolder = "LastUsed";
inline constexpr const char* kUserSettingsFolder = "UserSettings";

// Fills `folder` with the "LastUsed" (true) or "UserSettings" (false) folder, making the
// missing folders on the way; false when the roaming folder is not found, a folder cannot
// be made or a path cannot be extended.
bool getSettingsSubfolder(HostFilePath folder, bool lastUsed);

// "Brivel Graphics/Scatterly" itself (made when missing), where the effects keep their
// custom-defaults files.
bool getScatterlyAppDataFolder(HostFilePath folder);

// The longest text a file of that folder may hold (its defaults files are a few lines).
inline constexpr size_t kLargestAppDataText = 64 * 1024;
// The whole text of a file of that folder, by its fixed name; false (and no text) when it
// does not open or is longer than kLargestAppDataText.
bool readAppDataText(const char* name, std::string& text);
// Replaces the file only when the whole text was written.
bool writeAppDataText(const char* name, std::string_view text);

// Whether a name (a typed one, or a recorded action's setting) is refused as a file name
// of the settings folders; then `message` is the text to show. Refused: the empty name,
// "." and "..", trailing dots and blanks, control and path characters, device names.
bool validateSettingsName(const char16_t* name, const char*& message);

// The file of a saved setting of `kind` named `name` in "UserSettings" (the kind's prefix
// and the name, one file name that stays inside the folder); false when the name is
// refused or the folder cannot be had.
bool userSettingsFile(int32_t kind, const std::string& name, HostFilePath file);

// Reads the LastUsed file `name` into the record; a missing or damaged file leaves what it
// does not hold. Answers whether the file was read whole; a file that was not is kept
// beside as "<name> (damaged)" before the shut-down's save writes the record over it.
bool loadLastUsedSettings(KindSettings& record, const std::string& name);
// Writes the record's section to the LastUsed file `name`, replacing it only when the whole
// file was written.
bool saveLastUsedSettings(const KindSettings& record, const std::string& name);

}  // namespace scatterly
