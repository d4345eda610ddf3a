// The search files of the "LastUsed" and "UserSettings" folders.
#include "seekswap/files/SearchFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "seekswap/criteria/CriteriaRows.h"

namespace seekswap {

namespace {

namespace fs = std::filesystem;

constexpr qxshared::SettingsFolder kLastUsedFolder{"Seekswap", "LastUsed"};
constexpr qxshared::SettingsFolder kUserFolder{"Seekswap", "UserSettings"};
constexpr std::string_view kHistoryPrefix = "SQHistory";
// "%03d" numbers the history files: the history holds at most 999 entries.
constexpr int32_t kMaxHistory = 999;

std::string lastUsedName(int32_t kind) {
  char name[16];
  std::snprintf(name, sizeof name, "SQLastUsed%02d", static_cast<int>(kind));
  return name;
}

std::string historyName(size_t index) {
  char name[16];
  std::snprintf(name, sizeof name, "SQHistory%03d", static_cast<int>(index));
  return name;
}

// The number of a history file's name ("SQHistory042" gives 42), -1 for other names.
long historyNumber(const std::string& name) {
  if (name.rfind(kHistoryPrefix, 0) != 0) return -1;
  const std::string digits = name.substr(kHistoryPrefix.size());
  if (digits.empty() || digits.size() > 9 ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return -1;
  }
  return std::strtol(digits.c_str(), nullptr, 10);
}

std::string fileNameOf(HostFilePath path) { return hostPathToFsPath(path).filename().string(); }

// Every line the writer ends with a line feed: a text that ends otherwise was cut.
bool endsWithLineFeed(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  return in.get() == '\n';
}

bool isKept(const SearchStore& store, const std::string& name) {
  return std::find(store.keptFiles.begin(), store.keptFiles.end(), name) != store.keptFiles.end();
}

// A file that is missing leaves `c` as it was; one that is there but does not read whole
// (no regular file, a value or block damaged, the text cut) puts `c` back to `fallback`.
ReadOutcome readFrom(HostFilePath path, SearchCriteria& c, RowPictures& pictures,
                     const SearchCriteria& fallback) {
  const fs::path file = hostPathToFsPath(path);
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) return ReadOutcome::kMissing;
  QXFile stream;
  if (fs::is_regular_file(status) && stream.openForRead(path) &&
      readSearchFile(c, pictures, stream) == 0 && endsWithLineFeed(file))
    return ReadOutcome::kRead;
  c = fallback;
  pictures = RowPictures();
  return ReadOutcome::kNotWhole;
}

// Reads the last-used file `name` into `c`; a file that does not read whole is listed
// among the kept ones.
void restoreLastUsed(SearchStore& store, SearchCriteria& c, RowPictures& pictures,
                     const std::string& name) {
  const SearchCriteria fallback = c;
  c.attribute_ids.clear();
  c.row_slots.clear();
  qxshared::OwnedFilePath file;
  if (!qxshared::settingsFilePath(kLastUsedFolder, name.c_str(), file.get())) return;
  if (readFrom(file.get(), c, pictures, fallback) == ReadOutcome::kNotWhole)
    store.keptFiles.push_back(name);
}

}  // namespace

bool getSearchFolderPath(HostFilePath folder, bool lastUsed) {
  return qxshared::getSettingsFolder(lastUsed ? kLastUsedFolder : kUserFolder, folder);
}

std::vector<qxshared::OwnedFilePath> listSearchFiles(bool history) {
  std::vector<qxshared::OwnedFilePath> files =
      qxshared::listSettingsFiles(history ? kLastUsedFolder : kUserFolder);
  if (!history) return files;
  // Only "SQHistory<number>", in the order of the numbers: the history's order does not
  // depend on how the file system lists names.
  std::vector<std::pair<long, qxshared::OwnedFilePath>> numbered;
  for (qxshared::OwnedFilePath& f : files) {
    const long n = historyNumber(fileNameOf(f.get()));
    if (n >= 0) numbered.emplace_back(n, std::move(f));
  }
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<qxshared::OwnedFilePath> ordered;
  for (auto& [n, f] : numbered) ordered.push_back(std::move(f));
  return ordered;
}

ReadOutcome loadLastUsedSearch(SearchCriteria& c, RowPictures& pictures, const char* name) {
  const SearchCriteria fallback;
  c.attribute_ids.clear();
  c.row_slots.clear();
  qxshared::OwnedFilePath file;
  if (!qxshared::settingsFilePath(kLastUsedFolder, name, file.get())) return ReadOutcome::kMissing;
  return readFrom(file.get(), c, pictures, fallback);
}

bool saveLastUsedSearch(const SearchCriteria& c, const RowPictures& pictures, const char* name) {
  qxshared::OwnedFilePath file;
  if (!qxshared::settingsFilePath(kLastUsedFolder, name, file.get())) return false;
  return qxshared::writeWholeFile(file.get(), [&](QXFile& stream) {
    writeSearchFile(c, pictures, stream);
    return stream.isGood();
  });
}

void restoreSearches(SearchStore& store, const HistorySettings& settings) {
  store.keptFiles.clear();
  restoreLastUsed(store, store.panelCriteria, store.pictures, kPanelSearchFile);
  for (int32_t kind = 0; kind < kArtKindCount; ++kind) {
    SearchCriteria& c = store.lastUsed[kind];
    RowPictures scratch;  // the row pictures are the panel's search's
    restoreLastUsed(store, c, scratch, lastUsedName(kind));
    if (c.art_kind != kind) {
      c.art_kind = kind;
      removeRowsNotAllowedForKind(c);
    }
  }
  store.history.clear();
  if (!settings.maintainHistory) return;
  const size_t limit = static_cast<size_t>(std::clamp(settings.historySize, 1, kMaxHistory));
  store.history.reserve(limit);
  std::vector<qxshared::OwnedFilePath> files = listSearchFiles(true);
  for (size_t i = 0; i < files.size() && i < limit; ++i) {
    SearchCriteria entry;
    RowPictures scratch;
    const ReadOutcome read = readFrom(files[i].get(), entry, scratch, SearchCriteria());
    if (read == ReadOutcome::kRead) store.history.push_back(std::move(entry));
    else if (read == ReadOutcome::kNotWhole) store.keptFiles.push_back(fileNameOf(files[i].get()));
  }
  const int32_t count = static_cast<int32_t>(store.history.size());
  if (count == 0) {
    store.historyIndex = 0;
  } else if (store.historyIndex >= count) {
    store.historyIndex = count - 1;
  }
}

void deleteHistoryFiles() {
  for (const qxshared::OwnedFilePath& f : listSearchFiles(true)) deleteFile(f.get());
}

std::vector<std::string> storeSearches(const SearchStore& store, const HistorySettings& settings) {
  std::vector<std::string> unsaved;
  // A file that did not read whole at start is the user's to look at: never written over,
  // so the search meant for it is not saved.
  const auto save = [&](const SearchCriteria& c, const RowPictures& pictures,
                        const std::string& name) {
    if (isKept(store, name)) {
      unsaved.push_back(name);
      return true;
    }
    if (saveLastUsedSearch(c, pictures, name.c_str())) return true;
    unsaved.push_back(name);
    return false;
  };
  save(store.panelCriteria, store.pictures, kPanelSearchFile);
  const RowPictures none;
  for (int32_t kind = 0; kind < kArtKindCount; ++kind)
    save(store.lastUsed[kind], none, lastUsedName(kind));
  if (!settings.maintainHistory) return unsaved;
  // The entries take the numbers in order, passing over those of kept files (the reader
  // passes over them too, so the order stays).
  const size_t count = std::min(store.history.size(), static_cast<size_t>(kMaxHistory));
  bool allWritten = true;
  size_t number = 0;
  for (size_t i = 0; i < count && number < static_cast<size_t>(kMaxHistory); ++i, ++number) {
    while (number + 1 < static_cast<size_t>(kMaxHistory) && isKept(store, historyName(number)))
      ++number;
    allWritten = save(store.history[i], none, historyName(number)) && allWritten;
  }
  // Files beyond the history's length (and stray names) go only once every entry is on disk.
  if (!allWritten) return unsaved;
  for (const qxshared::OwnedFilePath& f : listSearchFiles(true)) {
    const std::string name = fileNameOf(f.get());
    const long n = historyNumber(name);
    if (isKept(store, name)) continue;
    if (n >= static_cast<long>(number) || name != historyName(static_cast<size_t>(n)))
      deleteFile(f.get());
  }
  return unsaved;
}

namespace {
std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "\"" : ", \"") + n + "\"";
  return text;
}
}  // namespace

std::string searchesNotReadMessage(const std::vector<std::string>& names) {
  return "The search file" + std::string(names.size() == 1 ? " " : "s ") + listed(names) +
         (names.size() == 1 ? " could not be read whole. It is kept as it is"
                            : " could not be read whole. They are kept as they are") +
         "; the default search is used instead.";
}

std::string searchesNotSavedMessage(const std::vector<std::string>& names) {
  return "The search file" + std::string(names.size() == 1 ? " " : "s ") + listed(names) +
         " could not be saved. Please make sure that there is enough free disk space and that "
         "you have write access to the folder \"Brivel Graphics/Seekswap/LastUsed\".";
}

void rebuildSavedSearchList(SearchStore& store) {
  // Every listed file has a name: the listing leaves out what has none.
  store.savedSearches = qxshared::settingsEntries(kUserFolder);
}

bool validateSearchName(const char16_t* name, const char*& message) {
  const char* shared = nullptr;
  if (!qxshared::validateSettingsName(name, shared)) {
    message = nullptr;
    return false;
  }
  // The suite's rules with this product's words; the texts are compared, not their
  // addresses, which each library may hold a copy of.
  const std::string_view refusal = shared ? shared : "";
  message = refusal == qxshared::settingsmessage::kEmpty     ? searchmessage::kEmpty
            : refusal == qxshared::settingsmessage::kIllegal ? searchmessage::kIllegal
                                                             : searchmessage::kSystemName;
  return true;
}

void defaultSearchName(const std::vector<qxshared::SettingsFileEntry>& entries, char16_t* name) {
  for (unsigned n = 1;; ++n) {
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "Seekswap Search %u", n);
    char16_t wide[qxshared::kSettingsNameUnits + 1] = {};
    for (size_t i = 0; narrow[i] && i < qxshared::kSettingsNameUnits; ++i)
      wide[i] = static_cast<unsigned char>(narrow[i]);
    const bool taken =
        std::any_of(entries.begin(), entries.end(), [&](const qxshared::SettingsFileEntry& e) {
          return pluginbase::equalUTF16Text(e.fileName, wide);
        });
    if (!taken) {
      pluginbase::copyUTF16(wide, name, qxshared::kSettingsNameUnits);
      return;
    }
  }
}

bool savedSearchPath(const char16_t* name, HostFilePath file) {
  const char* message = nullptr;
  if (!name || validateSearchName(name, message)) return false;
  return qxshared::settingsFilePathW(kUserFolder, name, file);
}

}  // namespace seekswap
