// The Flat Color to Gradient named settings: files "FCTG<name>" in the Rampwright folder,
// the entries that mirror them, the names a user may give, saving, loading, and the Manage
// Settings dialog's deletions and renames applied on its OK.
#pragma once

#include <string>
#include <vector>

#include "products/shared/SettingsFolders.h"
#include "tracewise/conversions/FctgSettings.h"

namespace tracewise {

// The files' prefix; the settings name is what follows it.
inline constexpr const char16_t* kFctgPrefix = u"FCTG";
inline constexpr size_t kFctgPrefixUnits = 4;
// A name's units in the dialogs' text fields (64 less the prefix).
inline constexpr size_t kFctgNameUnits = 60;

namespace fctgmessage {
inline constexpr const char* kLastUsedReserved = "The settings file name 'LastUsed' is reserved.";
inline constexpr const char* kRenameExists = "That settings name already exists.";
inline constexpr const char* kCouldNotLoad = "Could not load settings.";
}  // namespace fctgmessage

// Names compared as the file system compares them: without case.
bool sameSettingsName(const std::u16string& a, const std::u16string& b);

// The named settings in the order the file system lists them: "FCTGLastUsed", names of four
// units or fewer and names without the prefix left out. In both names the file's name (cut to
// 64 units), marks clear.
std::vector<qxshared::SettingsFileEntry> reloadFctgSettingsEntries();
// The settings name an entry shows: its working (display) name less the prefix.
std::u16string fctgEntryName(const qxshared::SettingsFileEntry& entry);
// The texts of menu entries 4 on, in entry order.
std::vector<std::u16string> settingsManagerMenuTexts(
    const std::vector<qxshared::SettingsFileEntry>& entries);

// Whether a typed name (trailing blanks removed) may not be used, with its message: the
// shared rules (empty, illegal characters, trailing dots, device names), "[Default Settings]"
// and "LastUsed" in any case.
bool validateFctgSettingsName(const std::u16string& name, const char*& message);
// The first "Flat Color to Gradient Setting %u" no entry is named.
std::u16string proposeFctgSettingsName(const std::vector<qxshared::SettingsFileEntry>& entries);
// The Save dialog's warning for a typed name: a refusal, the overwrite notice for the name of
// an entry not marked deleted, or null. `saveEnabled` whether Save may be pressed.
const char* saveNameWarning(const std::u16string& name,
                            const std::vector<qxshared::SettingsFileEntry>& entries,
                            bool& saveEnabled);
// Writes the settings as "FCTG<name>" (replacing a file of that name); false when the folder
// cannot be had or the file not written.
bool saveFctgSettings(const std::u16string& name, const FctgSettings& settings);
// Reads an entry's file into `settings`; false (the record unchanged) when it cannot be opened.
bool loadFctgSettings(const qxshared::SettingsFileEntry& entry, FctgSettings& settings);

// The Rename dialog's check of a new name for the entry now called `oldName` (working names
// with the prefix): a refusal, "That settings name already exists." for another entry not
// marked deleted, or null.
const char* renameNameWarning(const std::u16string& name, const std::u16string& oldName,
                              const std::vector<qxshared::SettingsFileEntry>& entries);
// Renames the entry (working name "FCTG" + name, rename mark) and sorts the entries by their
// working names; answers the entry's new position.
size_t renameFctgEntry(std::vector<qxshared::SettingsFileEntry>& entries, size_t index,
                       const std::u16string& name);

// Removes trailing blanks (spaces, tabs, line ends) from a typed name.
std::u16string trimTrailingBlanks(std::u16string name);

}  // namespace tracewise
