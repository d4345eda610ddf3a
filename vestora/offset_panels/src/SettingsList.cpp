// Named settings files: listing, naming, saving, managing and opening.
#include <cstdio>
#include <cstring>
#include <string>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/EffectSettingsList.h"

namespace vestora {

namespace {

constexpr size_t kNameUnits = 64;

// A host path owned for one scope.
class OwnedPath {
 public:
  OwnedPath() = default;
  explicit OwnedPath(HostFilePath p) : path_(p) {}
  OwnedPath(const OwnedPath&) = delete;
  OwnedPath& operator=(const OwnedPath&) = delete;
  ~OwnedPath() {
    if (path_ && sAIFilePath) sAIFilePath->DisposeFilePath(path_);
  }
  HostFilePath& get() { return path_; }

 private:
  HostFilePath path_ = nullptr;
};

// The file name of a host path as UTF-16 (empty when the host cannot give it).
std::u16string fileNameOf(HostFilePath path) {
  char utf8[1024];
  size_t length = 0;
  if (sAIFilePath->GetFileName(path, utf8, sizeof utf8, &length) != 0) return {};
  HostUnicodeString text = nullptr;
  if (sAIUnicodeString->NewFromUTF8(utf8, static_cast<int32_t>(length), &text) != 0) return {};
  const char16_t* units = nullptr;
  int32_t count = 0;
  std::u16string name;
  if (sAIUnicodeString->GetUTF16(text, &units, &count) == 0) name.assign(units, count);
  sAIUnicodeString->Dispose(text);
  return name;
}

// A new path of the folder's file of that name; null when it cannot be made.
HostFilePath fileInFolder(const SettingsFolderAccess& access, const char16_t* name) {
  HostFilePath folder = nullptr;
  if (!access.folder || !access.folder(folder) || !folder) return nullptr;
  pluginbase::HostString component = pluginbase::HostString::fromUTF16(name);
  if (sAIFilePath->AddComponentUnicode(folder, component.get()) != 0) {
    sAIFilePath->DisposeFilePath(folder);
    return nullptr;
  }
  return folder;
}

}  // namespace

bool isUsableSettingsName(const char16_t* name) {
  if (!name || name[0] == 0 || name[0] == u'.') return false;
  if (pluginbase::utf16Equal(name, kDefaultSettingsName)) return false;
  size_t n = 0;
  for (; name[n] != 0; ++n) {
    const char16_t c = name[n];
    if (c < 0x20 || c == 0x7F || std::strchr("/\\<>:\"|?*", c < 0x80 ? static_cast<int>(c) : 1))
      return false;
  }
  return n <= kNameUnits && name[n - 1] != u' ' && name[n - 1] != u'.';
}

void fillSettingsList(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access) {
  list.clear();
  std::vector<HostFilePath> files;
  if (access.list) access.list(files);
  for (HostFilePath file : files) {
    const std::u16string name = fileNameOf(file);
    // A file of the reserved name, or one the user could not have typed, is not a setting
    // of this list; it is left on disk untouched.
    if (name.size() > kNameUnits || !isUsableSettingsName(name.c_str())) {
      sAIFilePath->DisposeFilePath(file);
      continue;
    }
    SettingsFileEntry& e = list.emplace_back();
    e.path = file;  // the entry owns it now
    pluginbase::copyWide64(name.c_str(), e.fileName);
    pluginbase::copyWide64(name.c_str(), e.displayName);
  }
}

void proposeSettingsName(const char* product, const std::vector<SettingsFileEntry>& list,
                         char16_t* name) {
  for (unsigned n = 1;; ++n) {
    char text[128];
    std::snprintf(text, sizeof text, "%s Settings %u", product, n);
    std::u16string wide(text, text + std::strlen(text));
    bool used = false;
    for (const SettingsFileEntry& e : list) used = used || wide == e.fileName;
    if (!used) {
      pluginbase::copyWide64(wide.c_str(), name);
      return;
    }
  }
}

bool saveNamedSettings(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access,
                       const char* product, const std::function<bool(QXFile&)>& write) {
  char16_t proposed[kNameUnits + 1] = {};
  char16_t confirmed[kNameUnits + 1] = {};
  proposeSettingsName(product, list, proposed);
  if (!access.saveDialog || access.saveDialog(list, proposed, confirmed) != 1) return false;
  confirmed[kNameUnits] = 0;
  bool saved = false;
  if (isUsableSettingsName(confirmed)) {
    OwnedPath path(fileInFolder(access, confirmed));
    if (path.get()) {
      QXFile stream;
      saved = stream.openForWrite(path.get()) && write(stream);
      stream.close();
    }
  }
  if (!saved) {
    admBasicSuite->ErrorAlert("Could not save settings.");
    return false;
  }
  fillSettingsList(list, access);
  return true;
}

bool manageNamedSettings(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access) {
  if (!access.manageDialog || access.manageDialog(list) != 1) return false;
  for (SettingsFileEntry& e : list)
    if (e.deleted && e.path) deleteFile(e.path);
  for (SettingsFileEntry& e : list) {
    if (!e.renamed || e.deleted || !e.path || !isUsableSettingsName(e.displayName)) continue;
    OwnedPath target;
    if (sAIFilePath->NewFilePath("", &target.get()) != 0) continue;
    if (sAIFilePath->GetParent(e.path, target.get()) != 0) continue;
    pluginbase::HostString component = pluginbase::HostString::fromUTF16(e.displayName);
    if (sAIFilePath->AddComponentUnicode(target.get(), component.get()) != 0) continue;
    moveFile(e.path, target.get());
  }
  fillSettingsList(list, access);
  return true;
}

bool openNamedSettings(const std::vector<SettingsFileEntry>& list,
                       const SettingsFolderAccess& access, size_t position, QXFile& stream) {
  if (position >= list.size()) return false;
  OwnedPath path(fileInFolder(access, list[position].fileName));
  return path.get() && stream.openForRead(path.get());
}

}  // namespace vestora
