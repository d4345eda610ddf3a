#include "scatterly/settings/SettingsFolders.h"

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "QXDM/WideText.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/SettingsFolders.h"
#include "scatterly/settings/SettingsFile.h"

namespace scatterly {

namespace {

namespace fs = std::filesystem;

// Units of the roaming folder's text kept: the rest of MAX_PATH is left for the three
// folder names.
constexpr size_t kAppDataUnits = 300;
constexpr const char* kCompanyFolder = "Brivel Graphics";
constexpr const char* kProductFolder = "Scatterly";

// Extends both forms of the path by one folder and makes the folder when it is missing.
bool enterFolder(WCHAR* text, HostFilePath path, const char* name) {
  const std::u16string part(name, name + std::char_traits<char>::length(name));
  if (!PathAppendW(text, QXDM::wide(part))) return false;
  if (sAIFilePath->AddComponent(path, name) != 0) return false;
  if (resolveFolderPath(path)) return true;
  return CreateDirectoryW(text, nullptr) && resolveFolderPath(path);
}

}  // namespace

namespace {

// "Brivel Graphics/Scatterly" under the roaming folder, and `sub` inside it when given.
bool productFolder(HostFilePath folder, const char* sub) {
  if (sAIFilePath == nullptr) return false;
  PWSTR appData = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &appData))) {
    CoTaskMemFree(appData);
    return false;
  }
  WCHAR text[MAX_PATH] = {};
  pluginbase::copyUTF16(QXDM::utf16(appData), QXDM::utf16(text),
                        std::min<size_t>(kAppDataUnits, MAX_PATH - 1));
  CoTaskMemFree(appData);
  HostFilePath path = nullptr;
  if (sAIFilePath->NewFromUTF16(QXDM::utf16(text), &path) != 0) return false;
  const bool made = enterFolder(text, path, kCompanyFolder) &&
                    enterFolder(text, path, kProductFolder) &&
                    (sub == nullptr || enterFolder(text, path, sub)) &&
                    sAIFilePath->CopyFilePath(folder, path) == 0;
  sAIFilePath->DisposeFilePath(path);
  return made;
}

}  // namespace

bool getSettingsSubfolder(HostFilePath folder, bool lastUsed) {
  return productFolder(folder, lastUsed ? kLastUsedFolder : kUserSettingsFolder);
}

bool getScatterlyAppDataFolder(HostFilePath folder) { return productFolder(folder, nullptr); }

namespace {

// A fixed file name of the product's own folder.
bool appDataFile(const char* name, HostFilePath file) {
  if (sAIFilePath == nullptr) return false;
  qxshared::OwnedFilePath folder;
  if (!getScatterlyAppDataFolder(folder.get())) return false;
  const fs::path target = hostPathToFsPath(folder.get()) / fs::u8path(name);
  const std::u8string utf8 = target.u8string();
  return sAIFilePath->SetFromString(file, reinterpret_cast<const char*>(utf8.c_str())) == 0;
}

}  // namespace

bool readAppDataText(const char* name, std::string& text) {
  if (sAIFilePath == nullptr) return false;
  qxshared::OwnedFilePath file;
  if (!appDataFile(name, file.get())) return false;
  QXFile stream;
  if (!stream.openForRead(file.get())) return false;
  text.clear();
  char buffer[4096];
  while (const size_t n = stream.readSome(buffer, sizeof buffer)) {
    text.append(buffer, n);
    // The product's texts are a few lines: a longer file is not one of them and is not read.
    if (text.size() > kLargestAppDataText) {
      text.clear();
      return false;
    }
  }
  return true;
}

bool writeAppDataText(const char* name, std::string_view text) {
  if (sAIFilePath == nullptr) return false;
  qxshared::OwnedFilePath file;
  if (!appDataFile(name, file.get())) return false;
  return qxshared::writeWholeFile(file.get(), [&](QXFile& stream) {
    stream.write(text.data(), text.size());
    return true;
  });
}

bool validateSettingsName(const char16_t* name, const char*& message) {
  return qxshared::validateSettingsName(name, message);
}

namespace {

// The file `fileName` inside the folder: one component, which must not lead out of it.
bool fileInFolder(bool lastUsed, const std::u16string& fileName, HostFilePath file) {
  const char* refused = nullptr;
  if (validateSettingsName(fileName.c_str(), refused)) return false;
  qxshared::OwnedFilePath folder;
  if (!getSettingsSubfolder(folder.get(), lastUsed)) return false;
  const fs::path dir = hostPathToFsPath(folder.get()).lexically_normal();
  const fs::path target = (dir / fs::path(fileName)).lexically_normal();
  if (target.parent_path() != dir || target.filename().empty()) return false;
  const std::u8string utf8 = target.u8string();
  return sAIFilePath->SetFromString(file, reinterpret_cast<const char*>(utf8.c_str())) == 0;
}

std::u16string wideOf(const std::string& utf8) { return fs::u8path(utf8).u16string(); }

}  // namespace

bool userSettingsFile(int32_t kind, const std::string& name, HostFilePath file) {
  if (kind < 0 || kind >= kKindCount || name.empty()) return false;
  // The name alone is what the user typed or the action recorded: it is checked by itself
  // as well as with the prefix, so "." or ".." never pass behind a prefix.
  const char* refused = nullptr;
  if (validateSettingsName(wideOf(name).c_str(), refused)) return false;
  const std::string fileName = std::string(kindFilePrefixes[static_cast<size_t>(kind)]) + name;
  return fileInFolder(false, wideOf(fileName), file);
}

// A LastUsed file that did not read whole is kept, byte for byte, beside the file the next
// save writes: "<name> (damaged)", or "(damaged 2)" and on when that name is taken. False
// when no copy could be made.
static bool keepDamagedLastUsed(const fs::path& damaged) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    const std::string suffix = n == 1 ? " (damaged)" : " (damaged " + std::to_string(n) + ")";
    fs::path kept = damaged;
    kept += suffix;
    if (fs::exists(kept, ec)) continue;
    return fs::copy_file(damaged, kept, ec) && !ec;
  }
  return false;
}

bool loadLastUsedSettings(KindSettings& record, const std::string& name) {
  qxshared::OwnedFilePath file;
  if (!fileInFolder(true, wideOf(name), file.get())) return false;
  QXFile stream;
  if (!stream.openForRead(file.get())) return false;
  if (readSettingsFile(record, stream) == 0) return true;
  stream.close();
  keepDamagedLastUsed(hostPathToFsPath(file.get()));
  return false;
}

bool saveLastUsedSettings(const KindSettings& record, const std::string& name) {
  qxshared::OwnedFilePath file;
  if (!fileInFolder(true, wideOf(name), file.get())) return false;
  return qxshared::writeWholeFile(file.get(), [&](QXFile& stream) {
    writeSettingsFile(record, stream);
    return true;
  });
}

}  // namespace scatterly
