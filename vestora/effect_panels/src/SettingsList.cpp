// Named settings files of the effects on top of the settings folders: listing, saving,
// managing and opening.
#include <string>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/effect_panels/EffectSettingsList.h"
#include "vestora/settings/SettingsDialogs.h"
#include "vestora/settings/SettingsFolders.h"

namespace vestora {

namespace {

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
  // `units` points into the host string, so the name is copied out before the string is disposed.
  sAIUnicodeString->Dispose(text);
  return name;
}

}  // namespace

// The null test comes first because the next one reads name[0]. A nonzero answer from
// validateSettingsName means refused, and the length limit keeps the name within the
// kSettingsNameUnits + 1 buffers used for saving.
bool isUsableSettingsName(const char16_t* name) {
  const char* refused = nullptr;
  if (!name || name[0] == u'.' || qxshared::validateSettingsName(name, refused)) return false;
  return std::char_traits<char16_t>::length(name) <= qxshared::kSettingsNameUnits;
}

void fillSettingsList(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access) {
  list.clear();
  for (const qxshared::OwnedFilePath& file :
       qxshared::listSettingsFiles(settingsFolderOf(access.kind))) {
    const std::u16string name = fileNameOf(file.get());
    // A file of the reserved name, or of one a user could not have typed, is no setting
    // of the list; it stays on disk untouched.
    if (!isUsableSettingsName(name.c_str())) continue;
    // The listed path belongs to `file` and goes with the loop's list, so the entry needs a copy
    // of its own. A file whose path cannot be copied is left out and the listing goes on.
    HostFilePath own = nullptr;
    if (sAIFilePath->NewFilePath("", &own) != 0) continue;
    if (sAIFilePath->CopyFilePath(own, file.get()) != 0) {
      sAIFilePath->DisposeFilePath(own);
      continue;
    }
    SettingsFileEntry& e = list.emplace_back();
    e.path = own;  // the entry owns it now
    pluginbase::copyWide64(name.c_str(), e.fileName);
    pluginbase::copyWide64(name.c_str(), e.displayName);
  }
}

// False covers both a cancelled dialog, which shows no alert, and a failed save, which does. The
// list is read again from the folder only after a successful save.
bool saveNamedSettings(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access,
                       const char* product, const std::function<bool(QXFile&)>& write) {
  char16_t proposed[qxshared::kSettingsNameUnits + 1] = {};
  char16_t confirmed[qxshared::kSettingsNameUnits + 1] = {};
  qxshared::makeDefaultSettingsName(product, list, proposed);
  if (!access.saveDialog || access.saveDialog(list, proposed, confirmed) != 1) return false;
  // Ends the text even if the dialog filled the whole buffer.
  confirmed[qxshared::kSettingsNameUnits] = 0;
  bool saved = false;
  if (isUsableSettingsName(confirmed)) {
    qxshared::OwnedFilePath path;
    if (qxshared::settingsFilePathW(settingsFolderOf(access.kind), confirmed, path.get())) {
      QXFile stream;
      // `write` runs only on a stream that opened, and its own failure counts as a failed save.
      saved = stream.openForWrite(path.get()) && write(stream);
      stream.close();
    }
  }
  if (!saved) {
    admBasicSuite->ErrorAlert(qxshared::settingsmessage::kCouldNotSave);
    return false;
  }
  fillSettingsList(list, access);
  return true;
}

bool manageNamedSettings(std::vector<SettingsFileEntry>& list, const SettingsFolderAccess& access) {
  if (!access.manageDialog || access.manageDialog(list) != 1) return false;
  // A rename to an unusable name is dropped by itself; the other changes in the list still go
  // through.
  for (SettingsFileEntry& e : list)
    if (e.renamed && !isUsableSettingsName(e.displayName)) e.renamed = 0;
  if (!applySettingsChanges(list)) admBasicSuite->ErrorAlert(kCouldNotManageSettings);
  // Read again even after a failure, so that the list shows what is really on disk. The answer is
  // then still true: it says the dialog was confirmed.
  fillSettingsList(list, access);
  return true;
}

// The path is built from the folder and the entry's fileName, not from its displayName, which the
// manage dialog may change. On true the stream is open and the caller reads from it.
bool openNamedSettings(const std::vector<SettingsFileEntry>& list,
                       const SettingsFolderAccess& access, size_t position, QXFile& stream) {
  if (position >= list.size()) return false;
  qxshared::OwnedFilePath path;
  return qxshared::settingsFilePathW(settingsFolderOf(access.kind), list[position].fileName,
                                     path.get()) &&
         openSettingsFileForRead(path.get(), stream) == SettingsFileOpen::opened;
}

}  // namespace vestora
