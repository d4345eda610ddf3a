#include "products/shared/SettingsFolders.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace qxshared {

namespace fs = std::filesystem;

namespace {

constexpr size_t kAppDataUnits = 300;  // of the application-data folder's text
// The maker's folder, which holds one folder per product.
constexpr const char* kCompanyFolder = "Brivel Graphics";

const HostFilePathSuite& filePaths() {
  if (!sAIFilePath) throw ai::Error(hosterr::kSuiteNotFound);
  return *sAIFilePath;
}

// Appends a folder to the path and makes it when it is missing.
bool enterFolder(HostFilePath path, const char* name) {
  const HostFilePathSuite& suite = filePaths();
  if (suite.AddComponent(path, name) != 0) return false;
  if (resolveFolderPath(path)) return true;
  return suite.CreateFolder(path, 0) == 0 && resolveFolderPath(path);
}

// Names that this platform's file system or Windows treat as something else than a file.
bool isDeviceName(const char16_t* name) {
  static constexpr const char* kDevices[] = {"CON",  "PRN",  "AUX",  "NUL",  "COM1",   "COM2",
                                             "COM3", "COM4", "COM5", "COM6", "COM7",   "COM8",
                                             "COM9", "LPT1", "LPT2", "LPT3", "LPT4",   "LPT5",
                                             "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$"};
  // The part before the first dot counts ("NUL.txt" is the device too).
  std::string stem;
  for (const char16_t* u = name; *u && *u != u'.'; ++u) {
    if (*u > 0x7F) return false;
    stem += static_cast<char>(*u >= u'a' && *u <= u'z' ? *u - 32 : *u);
  }
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  return std::any_of(std::begin(kDevices), std::end(kDevices),
                     [&](const char* d) { return stem == d; });
}

// A file left by a save that never finished (see QXFile::openForWrite): "<name>.tmp<n>-<n>".
bool isUnfinishedSave(const std::string& name) {
  const size_t at = name.rfind(".tmp");
  if (at == std::string::npos) return false;
  const std::string tail = name.substr(at + 4);
  const size_t dash = tail.find('-');
  auto digits = [](const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return dash != std::string::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

}  // namespace

SettingsFileEntry::SettingsFileEntry(const SettingsFileEntry& other)
    : renamed(other.renamed), deleted(other.deleted), extra(other.extra) {
  if (other.path) {
    ai::check(filePaths().NewFilePath("", &path));
    if (HostErr err = sAIFilePath->CopyFilePath(path, other.path)) {
      sAIFilePath->DisposeFilePath(path);
      path = nullptr;
      throw ai::Error(err);
    }
  }
  std::copy(std::begin(other.fileName), std::end(other.fileName), fileName);
  std::copy(std::begin(other.displayName), std::end(other.displayName), displayName);
}

SettingsFileEntry::~SettingsFileEntry() {
  if (path && sAIFilePath) sAIFilePath->DisposeFilePath(path);
}

OwnedFilePath::OwnedFilePath() { ai::check(filePaths().NewFilePath("", &path_)); }

OwnedFilePath& OwnedFilePath::operator=(OwnedFilePath&& other) noexcept {
  if (this != &other) {
    if (path_) sAIFilePath->DisposeFilePath(path_);
    path_ = other.path_;
    other.path_ = nullptr;
  }
  return *this;
}

OwnedFilePath::~OwnedFilePath() {
  if (path_ && sAIFilePath) sAIFilePath->DisposeFilePath(path_);
}

namespace {

// The application-data folder; false when the system cannot tell it, and with `whole` also
// when its text is longer than the units kept (rather than a cut path).
bool appDataFolder(OwnedFilePath& start, bool whole = false) {
  PWSTR appData = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData))) {
    CoTaskMemFree(appData);
    return false;
  }
  char16_t text[kAppDataUnits + 1];
  // WCHAR is a 16-bit unit on every platform this builds for.
  static_assert(sizeof(WCHAR) == sizeof(char16_t));
  if (whole) {
    size_t n = 0;
    while (appData[n] != 0 && n <= kAppDataUnits) ++n;
    if (n > kAppDataUnits) {
      CoTaskMemFree(appData);
      return false;
    }
  }
  pluginbase::copyUTF16(reinterpret_cast<const char16_t*>(appData), text, kAppDataUnits);
  CoTaskMemFree(appData);

  const HostFilePathSuite& suite = filePaths();
  HostFilePath made = nullptr;
  if (suite.NewFromUTF16(text, &made) != 0) return false;
  suite.CopyFilePath(start.get(), made);
  suite.DisposeFilePath(made);
  return true;
}

// Whether the settings have a folder of their own inside the product's.
bool hasKindFolder(const SettingsFolder& where) {
  return where.kind != nullptr && *where.kind != 0;
}

}  // namespace

bool getSettingsFolder(const SettingsFolder& where, HostFilePath folder) {
  OwnedFilePath start;
  if (!appDataFolder(start) || !enterFolder(start.get(), kCompanyFolder) ||
      !enterFolder(start.get(), where.product) ||
      (hasKindFolder(where) && !enterFolder(start.get(), where.kind)))
    return false;
  return filePaths().CopyFilePath(folder, start.get()) == 0;
}

bool getMakerFolder(const char* name, HostFilePath folder) {
  OwnedFilePath start;
  if (!appDataFolder(start, true) || !enterFolder(start.get(), kCompanyFolder) ||
      !enterFolder(start.get(), name))
    return false;
  return filePaths().CopyFilePath(folder, start.get()) == 0;
}

bool makeNewSettingsFolder(const SettingsFolder& where, HostFilePath folder) {
  OwnedFilePath start;
  const bool kind = hasKindFolder(where);
  if (!appDataFolder(start) || !enterFolder(start.get(), kCompanyFolder) ||
      (kind && !enterFolder(start.get(), where.product)))
    return false;
  const HostFilePathSuite& suite = filePaths();
  if (suite.AddComponent(start.get(), kind ? where.kind : where.product) != 0 ||
      resolveFolderPath(start.get()))
    return false;
  return suite.CreateFolder(start.get(), 0) == 0 && resolveFolderPath(start.get()) &&
         suite.CopyFilePath(folder, start.get()) == 0;
}

bool adoptEarlierSettings(const SettingsFolder& now, const SettingsFolder& earlier) {
  OwnedFilePath made, start;
  if (!makeNewSettingsFolder(now, made.get()) || !appDataFolder(start)) return false;
  fs::path from = hostPathToFsPath(start.get()) / kCompanyFolder / earlier.product;
  if (hasKindFolder(earlier)) from /= earlier.kind;
  const fs::path to = hostPathToFsPath(made.get());
  bool whole = true;
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || isUnfinishedSave(name)) continue;
    std::error_code kindError;
    if (!it->is_regular_file(kindError)) continue;
    std::error_code copyError;
    fs::copy_file(it->path(), to / it->path().filename(), fs::copy_options::skip_existing,
                  copyError);
    whole = whole && !copyError;
  }
  return whole && !ec;
}

std::vector<OwnedFilePath> listSettingsFiles(const SettingsFolder& where) {
  std::vector<OwnedFilePath> files;
  OwnedFilePath folder;
  if (!getSettingsFolder(where, folder.get())) return files;
  const fs::path dir = hostPathToFsPath(folder.get());
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.' || isUnfinishedSave(name)) continue;  // hidden
    std::error_code kindError;
    if (it->is_directory(kindError) || !it->is_regular_file(kindError)) continue;
    OwnedFilePath file;
    filePaths().CopyFilePath(file.get(), folder.get());
    if (filePaths().AddComponent(file.get(), name.c_str()) != 0) continue;
    files.push_back(std::move(file));
  }
  return files;
}

bool settingsFilePathW(const SettingsFolder& where, const char16_t* name, HostFilePath file) {
  const char* refused = nullptr;
  if (!name || validateSettingsName(name, refused)) return false;
  OwnedFilePath folder;
  if (!getSettingsFolder(where, folder.get())) return false;
  const fs::path dir = hostPathToFsPath(folder.get()).lexically_normal();
  const fs::path target = (dir / fs::path(std::u16string(name))).lexically_normal();
  // The name is one component of the folder, never a way out of it.
  if (target.parent_path() != dir.lexically_normal() || target.filename().empty()) return false;
  const std::u8string text = target.u8string();
  return filePaths().SetFromString(file, reinterpret_cast<const char*>(text.c_str())) == 0;
}

std::vector<SettingsFileEntry> settingsEntries(const SettingsFolder& where) {
  std::vector<SettingsFileEntry> entries;
  for (const OwnedFilePath& file : listSettingsFiles(where)) {
    entries.emplace_back();
    SettingsFileEntry& e = entries.back();
    ai::check(filePaths().NewFilePath("", &e.path));
    ai::check(filePaths().CopyFilePath(e.path, file.get()));
    const std::u16string name = hostPathToFsPath(file.get()).filename().u16string();
    pluginbase::copyWide64(name.c_str(), e.fileName);
    pluginbase::copyWide64(name.c_str(), e.displayName);
  }
  return entries;
}

bool writeWholeFile(HostFilePath path, const std::function<bool(QXFile&)>& write) {
  QXFile f;
  if (!f.openForWrite(path)) return false;
  if (!write(f)) {
    f.discardWrite();
    return false;
  }
  return f.commitWrite();
}

bool settingsFilePath(const SettingsFolder& where, const char* name, HostFilePath file) {
  if (!name) return false;
  const std::u16string wide = fs::u8path(name).u16string();
  return settingsFilePathW(where, wide.c_str(), file);
}

void makeDefaultSettingsName(const char* effectTitle, const std::vector<SettingsFileEntry>& entries,
                             char16_t* name) {
  for (unsigned n = 1;; ++n) {
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "%s Settings %u", effectTitle ? effectTitle : "", n);
    WCHAR wide[kSettingsNameUnits + 1] = {};
    const int units =
        MultiByteToWideChar(CP_ACP, 0, narrow, -1, wide, static_cast<int>(kSettingsNameUnits + 1));
    if (units <= 0) wide[0] = 0;
    wide[kSettingsNameUnits] = 0;
    const bool taken = std::any_of(entries.begin(), entries.end(), [&](const SettingsFileEntry& e) {
      return pluginbase::equalUTF16Text(e.fileName, reinterpret_cast<const char16_t*>(wide));
    });
    if (!taken) {
      pluginbase::copyUTF16(reinterpret_cast<const char16_t*>(wide), name, kSettingsNameUnits);
      return;
    }
  }
}

bool validateSettingsName(const char16_t* name, const char*& message) {
  message = nullptr;
  size_t length = 0;
  while (name[length]) ++length;
  if (length == 0) {
    message = settingsmessage::kEmpty;
    return true;
  }
  static constexpr char16_t kIllegal[] = u"/?<>\\:*|\"";
  for (size_t i = 0; i < length; ++i) {
    const char16_t u = name[i];
    if (u < 0x20 || u == 0x7F || std::char_traits<char16_t>::find(kIllegal, 9, u)) {
      message = settingsmessage::kIllegal;
      return true;
    }
  }
  // Windows drops trailing dots and spaces from file names, so such a name is another
  // file's name.
  if (name[length - 1] == u'.' || name[length - 1] == u' ') {
    message =
        (length <= 2 && name[0] == u'.') ? settingsmessage::kSystemName : settingsmessage::kIllegal;
    return true;
  }
  if (pluginbase::equalUTF16Text(name, u"[Default Settings]")) {
    message = settingsmessage::kReserved;
    return true;
  }
  if (isDeviceName(name)) {
    message = settingsmessage::kSystemName;
    return true;
  }
  return false;
}

namespace {

bool onDisk(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// One rename of the Manage dialog: the file, the name it gets, and where it waits between
// the two steps.
struct PendingMove {
  fs::path from, to, parked;
};

// A name in `folder` that nothing has; hidden (the listing leaves it out) while it lasts.
fs::path parkingName(const fs::path& folder, size_t index) {
  for (unsigned attempt = 0;; ++attempt) {
    fs::path p = folder / (".qxrename-" + std::to_string(index) + "-" + std::to_string(attempt));
    if (!onDisk(p)) return p;
  }
}

}  // namespace

bool applySettingsChanges(const std::vector<SettingsFileEntry>& entries) {
  bool complete = true;
  for (const SettingsFileEntry& e : entries) {
    if (!e.path || !e.deleted) continue;
    std::error_code ec;
    if (!fs::remove(hostPathToFsPath(e.path), ec) || ec) complete = false;
  }
  std::vector<PendingMove> moves;
  for (const SettingsFileEntry& e : entries) {
    if (!e.path || e.deleted || !e.renamed) continue;
    const char* refused = nullptr;
    if (validateSettingsName(e.displayName, refused)) continue;
    const fs::path from = hostPathToFsPath(e.path);
    const fs::path to = from.parent_path() / fs::path(std::u16string(e.displayName));
    if (to.parent_path() != from.parent_path()) continue;  // the name stays inside the folder
    if (to == from) continue;
    moves.push_back({from, to, {}});
  }
  // A move whose new name is held by a file that stays (one not moved away, or the new name
  // of an earlier move) would replace it: it is not made, and then its own file stays too.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < moves.size(); ++i) {
      const PendingMove& m = moves[i];
      const bool leaves = std::any_of(moves.begin(), moves.end(),
                                      [&](const PendingMove& o) { return o.from == m.to; });
      const bool taken = std::any_of(moves.begin(), moves.begin() + static_cast<ptrdiff_t>(i),
                                     [&](const PendingMove& o) { return o.to == m.to; });
      if ((onDisk(m.to) && !leaves) || taken || !onDisk(m.from)) {
        moves.erase(moves.begin() + static_cast<ptrdiff_t>(i));
        complete = false;
        dropped = true;
        break;
      }
    }
  }
  // Every file first moves to a name of its own, so that swaps and chains of renames
  // (A to B, B to A) keep every file; then each takes its new name.
  for (size_t i = 0; i < moves.size(); ++i) {
    std::error_code ec;
    moves[i].parked = parkingName(moves[i].from.parent_path(), i);
    fs::rename(moves[i].from, moves[i].parked, ec);
    if (ec) {
      moves[i].parked.clear();
      complete = false;
    }
  }
  for (PendingMove& m : moves) {
    if (m.parked.empty()) continue;
    std::error_code ec;
    // Something appeared under the new name meanwhile: the file goes back to its old name.
    const fs::path& target = onDisk(m.to) ? m.from : m.to;
    if (target == m.from) complete = false;
    if (!onDisk(target)) fs::rename(m.parked, target, ec);
    else ec = std::make_error_code(std::errc::file_exists);
    if (ec) complete = false;
  }
  return complete;
}

}  // namespace qxshared
