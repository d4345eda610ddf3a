/*
 * Names, lists, loads, saves and renames the settings files of the flat colour to gradient dialog.
 * A file counts as one of these when its name starts with a fixed prefix, which is cut off for
 * display and put back for saving and comparing. Each list entry carries a file name and a working
 * name; a rename changes just the working name and a flag in the list, not the file. Names are
 * compared without regard to case, and the checking functions hand back a message for the dialog
 * to show.
 */
#include "tracewise/conversions/NamedSettings.h"

#include <algorithm>
#include <cstdio>

#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/toolbase/PanelOperations.h"

namespace tracewise {

namespace {

// Moves small letters 32 places down to their capitals, such as 0x61 to 0x41 or 0xE9 to 0xC9.
// Other units are returned unchanged, so letters beyond Latin-1 compare case-sensitively.
char16_t fold(char16_t u) {
  if (u >= u'a' && u <= u'z') return static_cast<char16_t>(u - 32);
  // Latin-1 small letters but for the division sign and y with diaeresis.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char16_t>(u - 32);
  return u;
}

std::u16string text(const char16_t* units) { return units ? std::u16string(units) : u""; }

void copyName(const std::u16string& from, char16_t (&to)[65]) {
  // Longer names are cut to the limit. It must not exceed 64, since the array of 65 also takes the
  // terminating zero.
  const size_t n = std::min<size_t>(from.size(), qxshared::kSettingsNameUnits);
  std::copy_n(from.begin(), n, to);
  to[n] = 0;
}

}  // namespace

bool sameSettingsName(const std::u16string& a, const std::u16string& b) {
  // Sizes are compared first because std::equal reads as many units from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return fold(x) == fold(y); });
}

std::u16string trimTrailingBlanks(std::u16string name) {
  while (!name.empty() && (name.back() == u' ' || name.back() == u'\t' || name.back() == u'\r' ||
                           name.back() == u'\n' || name.back() == u'\v'))
    name.pop_back();
  return name;
}

std::vector<qxshared::SettingsFileEntry> reloadFctgSettingsEntries() {
  std::vector<qxshared::SettingsFileEntry> kept;
  for (qxshared::SettingsFileEntry& e : qxshared::settingsEntries(rampwrightFolder())) {
    const std::u16string name = text(e.fileName);
    // The last-used file is the dialog's own memory and not a saved setting, so it is passed over
    // in whatever case it is written. The prefix must match exactly and be followed by at least
    // one unit.
    if (sameSettingsName(name, u"FCTGLastUsed") || name.size() <= kFctgPrefixUnits ||
        name.compare(0, kFctgPrefixUnits, kFctgPrefix) != 0)
      continue;
    kept.push_back(e);
  }
  return kept;
}

std::u16string fctgEntryName(const qxshared::SettingsFileEntry& entry) {
  const std::u16string name = text(entry.displayName);
  return name.size() > kFctgPrefixUnits ? name.substr(kFctgPrefixUnits) : u"";
}

std::vector<std::u16string> settingsManagerMenuTexts(
    const std::vector<qxshared::SettingsFileEntry>& entries) {
  std::vector<std::u16string> texts;
  // Unlike fctgEntryName this uses the file name, so a rename still pending in the list does not
  // show. A name too short gives a blank text instead of being skipped, which keeps positions
  // equal to those in the entries.
  for (const auto& e : entries) {
    const std::u16string name = text(e.fileName);
    texts.push_back(name.size() > kFctgPrefixUnits ? name.substr(kFctgPrefixUnits) : u"");
  }
  return texts;
}

// True means the name is refused, with the reason in message; false means it may be used, with
// message set to null.
bool validateFctgSettingsName(const std::u16string& name, const char*& message) {
  if (qxshared::validateSettingsName(name.c_str(), message)) return true;
  if (sameSettingsName(name, u"[Default Settings]")) {
    message = qxshared::settingsmessage::kReserved;
    return true;
  }
  if (sameSettingsName(name, u"LastUsed")) {
    message = fctgmessage::kLastUsedReserved;
    return true;
  }
  // Beyond the field's 60 units the file name would be cut.
  if (name.size() > kFctgNameUnits) {
    message = qxshared::settingsmessage::kIllegal;
    return true;
  }
  message = nullptr;
  return false;
}

std::u16string proposeFctgSettingsName(const std::vector<qxshared::SettingsFileEntry>& entries) {
  // Takes the lowest free number: with 1 and 3 in the list it proposes 2. The list is finite, so
  // the loop ends. Entries marked deleted still count as taken.
  for (unsigned n = 1;; ++n) {
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "Flat Color to Gradient Setting %u", n);
    const std::u16string name(narrow, narrow + std::char_traits<char>::length(narrow));
    const bool taken = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
      const std::u16string file = text(e.fileName);
      return file.size() > kFctgPrefixUnits &&
             sameSettingsName(file.substr(kFctgPrefixUnits), name);
    });
    if (!taken) return name;
  }
}

const char* saveNameWarning(const std::u16string& name,
                            const std::vector<qxshared::SettingsFileEntry>& entries,
                            bool& saveEnabled) {
  const char* message = nullptr;
  // A refused name disables saving. A name that already exists returns a message too, but leaves
  // saving enabled, so callers must look at the flag and not just at the message.
  saveEnabled = !validateFctgSettingsName(name, message);
  if (!saveEnabled) return message;
  for (const auto& e : entries) {
    const std::u16string file = text(e.fileName);
    if (!e.deleted && file.size() > kFctgPrefixUnits &&
        sameSettingsName(file.substr(kFctgPrefixUnits), name))
      return qxshared::settingsmessage::kWillOverwrite;
  }
  return nullptr;
}

bool saveFctgSettings(const std::u16string& name, const FctgSettings& settings) {
  const char* message = nullptr;
  if (validateFctgSettingsName(name, message)) return false;
  const std::u16string fileName = kFctgPrefix + name;
  // Exceptions thrown while building the path or writing end as a plain false.
  try {
    qxshared::OwnedFilePath path;
    if (!qxshared::settingsFilePathW(rampwrightFolder(), fileName.c_str(), path.get()))
      return false;
    return qxshared::writeWholeFile(path.get(), [&settings](QXFile& f) {
      settings.write(f);
      return f.good();
    });
  } catch (...) {
    return false;
  }
}

bool loadFctgSettings(const qxshared::SettingsFileEntry& entry, FctgSettings& settings) {
  if (entry.path == nullptr) return false;
  QXFile f;
  if (!f.openForRead(entry.path)) return false;
  // Loading never writes: what did read is in the working copy, the file stays as it is.
  settings.read(f);
  return true;
}

const char* renameNameWarning(const std::u16string& name, const std::u16string& oldName,
                              const std::vector<qxshared::SettingsFileEntry>& entries) {
  const char* message = nullptr;
  if (validateFctgSettingsName(name, message)) return message;
  const std::u16string entered = kFctgPrefix + name;
  // The old name includes the prefix, like the entered one built above. An unchanged name draws no
  // warning.
  if (sameSettingsName(entered, oldName) && entered == oldName) return nullptr;
  for (const auto& e : entries) {
    const std::u16string working = text(e.displayName);
    // Passing over the entry being renamed lets a change of case alone go through; entries marked
    // deleted do not block a name either.
    if (e.deleted || working == oldName) continue;
    if (sameSettingsName(working, entered)) return fctgmessage::kRenameExists;
  }
  return nullptr;
}

// Renames the entry in the list, sorts the list again and returns the entry's new position, so the
// caller can keep it selected. The index must be valid on entry.
size_t renameFctgEntry(std::vector<qxshared::SettingsFileEntry>& entries, size_t index,
                       const std::u16string& name) {
  const std::u16string working = kFctgPrefix + name;
  copyName(working, entries[index].displayName);
  entries[index].renamed = 1;
  // Sorted by working name; the entries hold host paths, so they move by index.
  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    // Compares plain code units, so capitals sort before small letters; the stable sort leaves
    // equal names in their former order.
    return text(entries[a].displayName) < text(entries[b].displayName);
  });
  std::vector<qxshared::SettingsFileEntry> sorted;
  sorted.reserve(entries.size());
  size_t at = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == index) at = i;
    sorted.push_back(entries[order[i]]);
  }
  entries.swap(sorted);
  return at;
}

}  // namespace tracewise
