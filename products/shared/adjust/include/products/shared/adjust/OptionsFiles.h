// The named options files of the Options folder ("Brivel Graphics/Tintwell/Options" under
// the user's application data) and the default options file among them: the options
// confirmed last, which every adjuster loads as its defaults.
//
// Every save writes a temporary file beside the old one and replaces it only when all of
// it reached the disk; typed names are checked on save as in the dialogs, and a name
// never leads out of the folder.
#pragma once

#include <vector>

#include "products/shared/SettingsFolders.h"
#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/CommonAdjustmentOptions.h"

namespace qxadjust {

inline constexpr qxshared::SettingsFolder kOptionsFolder{"Tintwell", "Options"};
inline constexpr const char16_t* kDefaultOptionsFileName = u"TNSLastUsed";
// The settings manager's own entries; files of these names are never options files.
inline constexpr const char16_t* kDefaultEntryName = u"[Default]";
inline constexpr const char16_t* kLastUsedEntryName = u"[Last Used]";

namespace optionsmessage {
inline constexpr const char* kEmpty =
    "Options file names must include at least one non-space character.";
inline constexpr const char* kIllegal = "That options file name contains an illegal character.";
inline constexpr const char* kReservedDefault = "The options file name '[Default]' is reserved.";
inline constexpr const char* kReservedLastUsed = "The options file name '[Last Used]' is reserved.";
inline constexpr const char* kSystemName = "That options file name is reserved by the system.";
inline constexpr const char* kWillOverwrite =
    "That options file name already exists; saving will overwrite it.";
inline constexpr const char* kExists = "That options file name already exists.";
inline constexpr const char* kCouldNotSave = "Could not save options.";
inline constexpr const char* kCouldNotLoad = "Could not load options.";
}  // namespace optionsmessage

using OptionsFileEntry = qxshared::SettingsFileEntry;

// True when a typed name (trailing blanks removed) is refused; `message` then says why.
// Besides the dialogs' rules: ".", "..", trailing dots and spaces, control characters and
// the system's device names.
bool validateOptionsFileName(const char16_t* name, const char*& message);
// "Untitled Options n" for the first n from 2 that no entry's name equals exactly.
void proposeOptionsName(const std::vector<OptionsFileEntry>& entries, char16_t* name);
// The options files in the folder's listing order; the default options file and files
// named like the manager's own entries are left out (and left on disk).
std::vector<OptionsFileEntry> listOptionsFiles();
// The context's list of options files read again from the Options folder.
void rebuildOptionsList(AdjustContext& context);

// The options under a typed name; false when the name is refused or the file cannot be
// written (the old file then stays).
bool saveOptionsFile(const CommonAdjustmentOptions& options, const char16_t* name);
// Reads a named file over the options; false when it cannot be opened or read, or holds
// no line that reads as an option (the options then stay as they were).
bool loadOptionsFile(CommonAdjustmentOptions& options, const char16_t* name);

// The plug-in-wide defaults to the default options file (autoRasterize only when it is
// sticky), and back: the file laid over the factory values, factory values without one;
// loading also lists the options files again.
void saveDefaultOptionsFile(const AdjustContext& context);
void loadDefaultCommonOptions(AdjustContext& context);
// Makes the context read its stale defaults from the default options file.
inline void useDefaultOptionsFile(AdjustContext& context) {
  context.reloadDefaultOptions = loadDefaultCommonOptions;
}

}  // namespace qxadjust
