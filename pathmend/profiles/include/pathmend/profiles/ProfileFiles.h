// Checkup profiles kept as files: one file per profile in "Brivel Graphics/Pathmend/
// PathmendProfiles" below the roaming application-data folder, named as the profile, little-
// endian: magic 0x6269, version 1, the entry count (1 to 22), then per entry the operation
// number (16 bits) and its three parameters (doubles).
#pragma once

#include <cstdint>
#include <vector>

#include "host/HostTypes.h"
#include "pathmend/shell/Pathmend.h"
#include "products/shared/SettingsFolders.h"

class QXFile;

namespace pathmend {

inline constexpr qxshared::SettingsFolder kProfilesFolder{"Pathmend", "PathmendProfiles"};
inline constexpr uint16_t kProfileMagic = 0x6269;
inline constexpr uint16_t kProfileVersion = 1;
inline constexpr int32_t kMaxProfileEntries = kCheckupKindCount;

namespace profilemessage {
inline constexpr const char* kEmpty =
    "Profile names must include at least one non-space character.";
inline constexpr const char* kIllegal = "That profile name contains an illegal character.";
inline constexpr const char* kReserved = "The profile name '[Check All Issues]' is reserved.";
inline constexpr const char* kSystemName = "That profile name is reserved by the system.";
}  // namespace profilemessage

// The profiles folder, made level by level when missing; false when the application-data
// folder is not available or a folder cannot be made.
bool getProfilesFolder(HostFilePath folder);
// The file of the profile named `name` in the profiles folder; false when the folder is
// not available or the name is refused (checkProfileName) and so could lead elsewhere.
bool profileFilePath(const char16_t* name, HostFilePath file);

// An entry for `operation` with the parameters the options give it (0 where it has none).
CheckupEntry getDefaultOperationParams(const PathmendPreferences& options, int32_t operation);

// Appends the entries of one profile file to `profile`, each made valid for its operation
// (a parameter that is not a number takes the operation's default from `defaults`); false
// on a malformed or short file, the entries read so far left in place.
bool readProfileFile(QXFile& file, CheckupProfile& profile, const PathmendPreferences& defaults);
// Writes the profile; true when the stream reports no error.
bool writeProfileFile(QXFile& file, const CheckupProfile& profile);
// Writes the profile's file through a temporary file renamed over the old one.
bool saveProfile(const CheckupProfile& profile);

// Appends every readable profile of the folder, sorted by name; files named
// "[Check All Issues]" (any case) and unreadable files are left out.
void loadProfiles(std::vector<CheckupProfile>& list, const PathmendPreferences& defaults);

// "Pathmend Profile <n>" with the first n from 1 that no profile of the list is named.
void makeDefaultProfileName(const std::vector<CheckupProfile>& list, StoredName& name);
// True when the name (trailing blanks removed) is refused; `message` then says why.
bool checkProfileName(const char16_t* name, const char*& message);
// Name, entry count or any entry's operation or parameters differ (the selection does not).
bool profilesDiffer(const CheckupProfile& a, const CheckupProfile& b);

// The seventeen profiles written at the first start, in their order.
std::vector<CheckupProfile> builtInProfiles();
// Writes each built-in profile; true only when every one was written.
bool createBuiltInProfiles();

// Start-up: the built-in profiles written once, then the folder's profiles after
// "[Check All Issues]".
void installProfiles(PathmendPlugin& plugin);

}  // namespace pathmend
