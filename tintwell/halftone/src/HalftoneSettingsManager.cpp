#include "tintwell/halftone/HalftoneSettingsManager.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/OptionsFiles.h"
#include "products/shared/adjust/SAdjustmentDlg.h"
#include "products/shared/adjust/SettingsManager.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/halftone/Halftone.h"

namespace tintwell {

namespace fs = std::filesystem;

namespace {

constexpr qxshared::SettingsFolder kPresetsFolder{"Tintwell", "Presets"};
constexpr const char* kFolderName = "HalftoneV4";
constexpr const char16_t* kDefaultName = u"[Default]";

bool refusesName(const char16_t* name, const char*& message) {
  return qxshared::validateSettingsName(name, message);
}

bool isSettingsFile(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension == kHalftoneSettingsExtension;
}

// The folder's file of a shown name.
fs::path fileOf(const char16_t* name) {
  const fs::path folder = halftoneSettingsFolder();
  if (folder.empty()) return {};
  return folder / fs::path(std::u16string(name) + u".TNH");
}

void alert(const char* text) {
  if (admBasicSuite != nullptr) admBasicSuite->ErrorAlert(text);
}

ADMListRef popupList(ADMDialogRef dialog) {
  ADMItemRef popup =
      dialog != nullptr ? admDialogSuite->GetItem(dialog, kHalftoneSettingsManagerItem) : nullptr;
  return popup != nullptr ? admItemSuite->GetList(popup) : nullptr;
}

void refreshList(SHalftone& halftone, ADMDialogRef dialog) {
  halftone.settingsFiles = listHalftoneSettings();
  if (ADMListRef list = popupList(dialog))
    qxadjust::fillSettingsPopup(list, halftone.settingsFiles, htsettings::kFirstFile);
}

bool saveTo(SHalftone& halftone, const fs::path& file) {
  if (file.empty()) return false;
  qxartkit::QXTintwellFile stream;
  if (!stream.openForWrite(file)) return false;
  const std::string name = file.stem().string();
  if (halftone.writeSettingsFile(stream, name.c_str()) != 0 || !stream.good()) return false;
  stream.close();
  return stream.good() && stream.status();
}

}  // namespace

const qxshared::SettingsDialogWords kHalftoneSettingsWords{
    refusesName,
    htsettings::kWillOverwrite,
    htsettings::kExists,
    {"TNSaveHalftoneSettingsDLOG", kSaveHalftoneSettingsLayout},
    {"TNManageHalftoneSettingsDLOG", kManageHalftoneSettingsLayout},
    {"RenameHalftoneSettingsDLOG", kRenameHalftoneSettingsLayout},
};

fs::path halftoneSettingsFolder() {
  try {
    qxshared::OwnedFilePath presets;
    if (!qxshared::getSettingsFolder(kPresetsFolder, presets.get())) return {};
    const fs::path folder = hostPathToFsPath(presets.get()) / kFolderName;
    std::error_code ec;
    if (!fs::is_directory(folder, ec) && !fs::create_directory(folder, ec)) return {};
    return ec ? fs::path{} : folder;
  } catch (...) {
    return {};
  }
}

std::vector<qxshared::SettingsFileEntry> listHalftoneSettings() {
  std::vector<qxshared::SettingsFileEntry> entries;
  const fs::path folder = halftoneSettingsFolder();
  if (folder.empty() || sAIFilePath == nullptr) return entries;
  std::vector<fs::path> defaults;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path file = it->path();
    const std::string base = file.filename().string();
    std::error_code kind;
    if (base.empty() || base[0] == '.' || !it->is_regular_file(kind) || !isSettingsFile(file))
      continue;
    const std::u16string name = file.stem().u16string();
    if (pluginbase::equalUTF16Text(name.c_str(), kDefaultName)) {
      defaults.push_back(file);
      continue;
    }
    if (name.empty() || pluginbase::equalUTF16Text(name.c_str(), qxadjust::kDefaultOptionsFileName))
      continue;
    try {
      qxshared::SettingsFileEntry& e = entries.emplace_back();
      if (sAIFilePath->NewFilePath(file.string().c_str(), &e.path) != 0) {
        entries.pop_back();
        continue;
      }
      pluginbase::copyWide64(name.c_str(), e.fileName);
      pluginbase::copyWide64(name.c_str(), e.displayName);
    } catch (...) {
      entries.pop_back();
    }
  }
  for (const fs::path& file : defaults) fs::remove(file, ec);
  return entries;
}

void proposeHalftoneSettingsName(const std::vector<qxshared::SettingsFileEntry>& entries,
                                 char16_t* name) {
  for (unsigned n = 2;; ++n) {
    char text[40];
    std::snprintf(text, sizeof text, "Untitled Settings %u", n);
    const std::u16string candidate(text, text + std::char_traits<char>::length(text));
    bool taken = false;
    for (const qxshared::SettingsFileEntry& e : entries)
      taken = taken || std::u16string(e.fileName) == candidate;
    if (!taken) {
      pluginbase::copyWide64(candidate.c_str(), name);
      return;
    }
  }
}

bool applyHalftoneSettingsChanges(const std::vector<qxshared::SettingsFileEntry>& entries) {
  // The shared step moves a file to its display name: here the name with the extension.
  std::vector<qxshared::SettingsFileEntry> withExtension;
  withExtension.reserve(entries.size());
  for (const qxshared::SettingsFileEntry& e : entries) {
    qxshared::SettingsFileEntry& c = withExtension.emplace_back(e);
    if (c.renamed && !c.deleted) {
      const std::u16string named = std::u16string(e.displayName) + u".TNH";
      if (named.size() > qxshared::kSettingsNameUnits) {
        c.renamed = 0;  // a name of 64 units leaves no room for the extension
        continue;
      }
      pluginbase::copyWide64(named.c_str(), c.displayName);
    }
  }
  return qxshared::applySettingsChanges(withExtension);
}

void chooseHalftoneSettingsEntry(SHalftone& halftone, ADMDialogRef dialog, int32_t index) {
  std::vector<qxshared::SettingsFileEntry>& entries = halftone.settingsFiles;
  switch (index) {
    case htsettings::kSave: {
      qxshared::SettingsDialogState state;
      state.words = &kHalftoneSettingsWords;
      state.entries = &entries;
      proposeHalftoneSettingsName(entries, state.proposedName);
      if (qxshared::runSaveSettingsDialog(halftone.context().self, state) != 1) return;
      // What the dialog shows is what is saved.
      static_cast<void>(halftone.readDialog(dialog));
      if (!saveTo(halftone, fileOf(state.typedName))) {
        alert(htsettings::kCouldNotSave);
        return;
      }
      refreshList(halftone, dialog);
      return;
    }
    case htsettings::kManage: {
      qxshared::SettingsDialogState state;
      state.words = &kHalftoneSettingsWords;
      state.entries = &entries;
      qxshared::resetSettingsEntries(entries);
      if (qxshared::runManageSettingsDialog(halftone.context().self, state) != 1) return;
      static_cast<void>(applyHalftoneSettingsChanges(entries));
      refreshList(halftone, dialog);
      return;
    }
    default: break;
  }
  if (index < htsettings::kFirstFile) return;
  ADMListRef list = popupList(dialog);
  ADMEntryRef entry = list != nullptr ? admListSuite->IndexEntry(list, index) : nullptr;
  const int32_t id = entry != nullptr ? admEntrySuite->GetID(entry) : -1;
  if (id < 0 || static_cast<size_t>(id) >= entries.size()) return;
  const fs::path file = fileOf(entries[static_cast<size_t>(id)].fileName);
  qxartkit::QXTintwellFile stream;
  if (file.empty() || !stream.openForRead(file)) {
    alert(htsettings::kCouldNotLoad);
    return;
  }
  if (halftone.readSettingsFile(stream, kHalftoneSettingsExtension) != 0) {
    alert(htsettings::kCouldNotLoad);
    return;
  }
  static_cast<void>(halftone.validateParameters());
  static_cast<void>(halftone.fillDialog(dialog, false));
  if (qxadjust::SAdjustmentDlg* dlg = qxadjust::adjusterDialogOf(dialog))
    dlg->previewCurrent = false;
}

}  // namespace tintwell
