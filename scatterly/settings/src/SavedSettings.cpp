/*
 * Keeps the named settings of the user's folder: lists them, proposes and checks names, saves and
 * loads single files, and builds the flyout menu that offers them. A file belongs to a kind by the
 * four-unit prefix of its name, and the rest is the name shown to the user. The list from
 * listSavedSettings is passed to the other functions by the caller, and menu items refer to it by
 * index, so the menu has to be rebuilt whenever the list changes.
 */
#include "scatterly/settings/SavedSettings.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/AIError.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "scatterly/settings/SettingsFile.h"
#include "scatterly/settings/SettingsFolders.h"

namespace scatterly {

namespace {

namespace fs = std::filesystem;

constexpr size_t kPrefixUnits = 4;
constexpr const char* kDefaultNameFormat = "Scatterly Setting %u";

std::u16string wide(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }
std::string utf8(const std::u16string& text) {
  // The path class does the UTF-16 to UTF-8 conversion; its char8_t result is copied into plain
  // chars.
  const std::u8string u = fs::path(text).u8string();
  return std::string(u.begin(), u.end());
}

// The kind whose prefix begins the name; -1 when none does.
int32_t kindOfFileName(const std::u16string& name) {
  for (int32_t k = 0; k < kKindCount; ++k)
    if (name.compare(0, kPrefixUnits, wide(kindFilePrefixes[size_t(k)])) == 0) return k;
  return -1;
}

bool sameText(const std::u16string& a, const char16_t* b) {
  return pluginbase::equalUTF16Text(a.c_str(), b);
}

}  // namespace

std::u16string settingNamePart(const char16_t* fileName) {
  const std::u16string name(fileName);
  // A name of 12 units gives the last 8; one of 4 or fewer gives an empty string.
  return name.size() > kPrefixUnits ? name.substr(kPrefixUnits) : std::u16string();
}

std::vector<SavedSetting> listSavedSettings() {
  std::vector<SavedSetting> saved;
  for (const qxshared::SettingsFileEntry& file : qxshared::settingsEntries(kUserSettings)) {
    const std::u16string name(file.fileName);
    // Files with an unknown prefix, or with nothing behind it, are left out of the list.
    const int32_t kind = name.size() > kPrefixUnits ? kindOfFileName(name) : -1;
    if (kind >= 0) saved.push_back({kind, file});
  }
  return saved;
}

std::u16string defaultSettingsName(const std::vector<SavedSetting>& saved) {
  // Takes the lowest free number across all kinds: with settings 1 and 3 present the result is
  // number 2. The list is finite, so a free number turns up.
  for (unsigned n = 1;; ++n) {
    char text[qxshared::kSettingsNameUnits + 1];
    std::snprintf(text, sizeof text, kDefaultNameFormat, n);
    const std::u16string name = wide(text);
    const bool taken = std::any_of(saved.begin(), saved.end(), [&](const SavedSetting& s) {
      return sameText(name, settingNamePart(s.file.fileName).c_str());
    });
    if (!taken) return name;
  }
}

bool saveWouldOverwrite(const std::vector<SavedSetting>& saved, int32_t kind,
                        const std::u16string& name) {
  // The same name under another kind is another file because of its prefix, and entries marked
  // deleted do not count.
  return std::any_of(saved.begin(), saved.end(), [&](const SavedSetting& s) {
    return !s.file.deleted && s.kind == kind &&
           sameText(name, settingNamePart(s.file.fileName).c_str());
  });
}

bool renameCollides(const std::vector<SavedSetting>& saved, int32_t kind,
                    const std::u16string& startName, const std::u16string& newName) {
  // Keeping the old name is no collision. Below, the entry being renamed is recognised by its
  // start name and left out of the comparison.
  if (sameText(newName, startName.c_str())) return false;
  return std::any_of(saved.begin(), saved.end(), [&](const SavedSetting& s) {
    return !s.file.deleted && s.kind == kind && !sameText(startName, s.file.displayName) &&
           sameText(newName, s.file.displayName);
  });
}

bool saveNamedSetting(const KindSettings& record, const std::u16string& name) {
  qxshared::OwnedFilePath file;
  // Without a target path nothing is written.
  if (!userSettingsFile(record.kind, utf8(name), file.get())) return false;
  return qxshared::writeWholeFile(file.get(), [&](QXFile& stream) {
    writeSettingsFile(record, stream);
    return true;
  });
}

bool loadNamedSetting(const SavedSetting& saved, KindSettings& current) {
  return loadNamedSetting(saved.file.path, current);
}

bool loadNamedSetting(HostFilePath file, KindSettings& current) {
  QXFile stream;
  if (!file || !stream.openForRead(file)) return false;
  // Reading goes into a fresh record, so a file that fails leaves the current settings untouched.
  KindSettings read;
  if (readSettingsFile(read, stream) != 0) return false;
  current = read;
  return true;
}

std::vector<SavedSetting> commitManagedSettings(const std::vector<SavedSetting>& saved) {
  std::vector<qxshared::SettingsFileEntry> entries;
  entries.reserve(saved.size());
  for (const SavedSetting& s : saved) entries.push_back(s.file);
  qxshared::applySettingsChanges(entries);  // single failures are not reported
  return listSavedSettings();
}

void rebuildSettingsFlyout(const HostFlyoutMenuSuite& menus, HostFlyoutMenuRef menu,
                           const std::vector<SavedSetting>& saved) {
  uint32_t count = 0;
  ai::check(menus.CountItems(menu, &count));
  // Runs from the last item to the first, since a removal shifts the positions behind it.
  for (uint32_t p = count; p-- > 0;) {
    uint32_t item = 0;
    ai::check(menus.GetItemIDAt(menu, p, &item));
    // Items with lower IDs are not built here and stay in the menu.
    if (item >= kFirstKindSubmenuID) ai::check(menus.RemoveItem(menu, item));
  }
  for (size_t position = 0; position < kindMenuOrder.size(); ++position) {
    const int32_t kind = kindMenuOrder[position];
    // A kind without saved settings gets no submenu.
    if (std::none_of(saved.begin(), saved.end(),
                     [&](const SavedSetting& s) { return s.kind == kind; }))
      continue;
    // The ID follows the place in the menu order, not the kind number. Skipped kinds leave gaps:
    // position 2 gets the first ID plus 2 even when position 1 is absent.
    const auto parent = kFirstKindSubmenuID + uint32_t(position);
    ai::check(menus.AppendItem(menu, parent, wide(kindNames[size_t(kind)]).c_str()));
    HostFlyoutMenuRef submenu = nullptr;
    ai::check(menus.Create(&submenu));
    // The item ID carries the index in the whole list, not in the submenu, so a chosen ID minus
    // the first ID finds the setting.
    for (size_t i = 0; i < saved.size(); ++i)
      if (saved[i].kind == kind)
        ai::check(menus.AppendItem(submenu, kFirstSavedSettingID + uint32_t(i),
                                   settingNamePart(saved[i].file.fileName).c_str()));
    ai::check(menus.SetItemSubmenu(menu, parent, submenu));
  }
}

}  // namespace scatterly
