// Where Seekswap's searches live and when they are read and written: the panel's search
// ("SQPanel"), the last search of each art kind ("SQLastUsed00".."SQLastUsed15") and the
// history ("SQHistory000".."") in "LastUsed"; the user's saved searches, one file per
// search named by the search, in "UserSettings". Both folders are in
// "Brivel Graphics/Seekswap" under the user's roaming application-data folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/HostTypes.h"
#include "products/shared/SettingsFolders.h"
#include "seekswap/Seekswap.h"
#include "seekswap/criteria/SearchFile.h"

namespace seekswap {

// The history preferences as the plug-in holds them.
struct HistorySettings {
  bool maintainHistory = true;
  int32_t historySize = 30;  // 1..999
};

// Fills `folder` with "LastUsed" (true) or "UserSettings", making missing levels.
bool getSearchFolderPath(HostFilePath folder, bool lastUsed);
// The history files of "LastUsed" (`history`), ordered by their number, or every file of
// "UserSettings" as the file system lists them; hidden files and folders left out.
std::vector<qxshared::OwnedFilePath> listSearchFiles(bool history);

inline constexpr const char* kPanelSearchFile = "SQPanel";

// How a search file was read: missing, read whole, or there but not read whole (no regular
// file, a damaged value or block, the text cut short).
enum class ReadOutcome { kMissing, kRead, kNotWhole };

// Empties the rows, then reads the file `name` of "LastUsed"; a file that does not read
// whole leaves the default search in `c`.
ReadOutcome loadLastUsedSearch(SearchCriteria& c, RowPictures& pictures, const char* name);
// Writes the whole file `name` of "LastUsed"; the old file stays unless all was written.
bool saveLastUsedSearch(const SearchCriteria& c, const RowPictures& pictures, const char* name);

// At application start: the panel's search, the sixteen last-used ones (each put back to
// its kind) and, when the history is kept, its first historySize files. A file that is
// there but does not read whole gives the default search (a history entry is left out)
// and its name goes into `store.keptFiles`, for the caller to report. The panel's part
// (re-linking references, showing rows and history buttons) is the caller's.
void restoreSearches(SearchStore& store, const HistorySettings& settings);
// At shut-down: the same files written, each whole, except the kept ones, which stay as
// they are (history entries take the numbers they leave free). Only once every history
// entry is on disk are the files beyond the history's length deleted, so an interrupted
// shut-down loses no entry. Answers the names that could not be saved.
std::vector<std::string> storeSearches(const SearchStore& store, const HistorySettings& settings);

// What the user is told about the files above.
std::string searchesNotReadMessage(const std::vector<std::string>& names);
std::string searchesNotSavedMessage(const std::vector<std::string>& names);
void deleteHistoryFiles();

// The saved searches of "UserSettings", in listing order.
void rebuildSavedSearchList(SearchStore& store);

// Whether a typed name (trailing blanks cut) is refused as a saved search's name; then
// `message` is the text to show. Beyond the forbidden characters and the empty name, the
// names a file system takes for another ("." and "..", trailing dots and blanks, control
// characters, device names) are refused too.
bool validateSearchName(const char16_t* name, const char*& message);
// "Seekswap Search <n>" for the first n from 1 that no saved search is named.
void defaultSearchName(const std::vector<qxshared::SettingsFileEntry>& entries, char16_t* name);
// The file of a saved search named `name` in "UserSettings"; false when the name is refused.
bool savedSearchPath(const char16_t* name, HostFilePath file);

namespace searchmessage {
inline constexpr const char* kEmpty =
    "Search file names must include at least one non-space character.";
inline constexpr const char* kIllegal = "That search file name contains an illegal character.";
inline constexpr const char* kSystemName = "That search file name is reserved by the system.";
inline constexpr const char* kExists = "That search file name already exists.";
inline constexpr const char* kWillOverwrite =
    "That search file name already exists; saving will overwrite it.";
}  // namespace searchmessage

}  // namespace seekswap
