/*
 * Reads, checks, names and writes checkup profiles as small binary files in one folder. Loading
 * goes from the folder listing through readProfileFile, which brings an entry's parameters into
 * range before keeping it, and ends in a sort; saving goes from the name check through the path to
 * a whole-file write. The path is built only from a name that passes the check, so saving under a
 * refused name fails before a file is touched. The functions keep no state of their own: the list
 * and the preferences come from the caller, and installProfiles ties them to the plug-in's hooks.
 */
#include "pathmend/profiles/ProfileFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/QXFile.h"
#include "plugin_base/TextHelpers.h"

namespace pathmend {

namespace fs = std::filesystem;

namespace {

constexpr double kMaxAxisAngle = 0.08726646259971647;  // 5 degrees
constexpr double kMaxSmoothAngle = 0.2617993877991494;  // 15 degrees
constexpr double kMaxHandleAngle = 0.017453292519943295;  // 1 degree

double clamped(double value, double low, double high) {
  return value < low ? low : (value > high ? high : value);
}
// Any non-zero value counts as on, so 0.3 becomes 1.0; a NaN would too, which is why makeValid
// replaces it first.
double flag(double value) { return value == 0.0 ? 0.0 : 1.0; }

// Makes an entry's parameters valid for its operation; a parameter that is not a finite
// number takes the operation's default (a NaN passes every comparison of a clamp, and an
// infinity is no value the user chose at the top of the range).
void makeValid(CheckupEntry& e, const PathmendPreferences& defaults) {
  const CheckupEntry fallback = getDefaultOperationParams(defaults, e.operation);
  for (size_t i = 0; i < e.parameters.size(); ++i)
    if (!std::isfinite(e.parameters[i])) e.parameters[i] = fallback.parameters[i];
  // References into the entry, so the switch below edits it in place. Slots an operation does not
  // use are set to 0, which keeps stale values from making two equal profiles differ in
  // profilesDiffer.
  double& p1 = e.parameters[0];
  double& p2 = e.parameters[1];
  switch (e.operation) {
    case 1:
      p1 = flag(p1);
      p2 = clamped(p2, 0, 0.1);
      break;
    case 2:
      p1 = clamped(p1, 0, 1);
      p2 = 0;
      break;
    case 4:
    case 7:
    case 8:
    case 9:
      p1 = flag(p1);
      p2 = 0;
      break;
    case 13:
      p1 = flag(p1);
      p2 = flag(p2);
      break;
    case 14:
    case 15:
    case 17:
      p1 = clamped(p1, 0, 6);
      p2 = 0;
      break;
    case 18:
      p1 = clamped(p1, 0, kMaxAxisAngle);
      p2 = clamped(p2, 0, 6);
      break;
    case 20:
      p1 = clamped(p1, 0, kMaxSmoothAngle);
      p2 = 0;
      break;
    case 21:
      p1 = clamped(p1, 0, kMaxHandleAngle);
      p2 = 0;
      break;
    default:
      p1 = 0;
      p2 = 0;
      break;
  }
  e.parameters[2] = 0;
}

// Profile names are compared as the host compares them without letter case.
bool sameName(const char16_t* a, const char16_t* b) {
  const pluginbase::HostString sa = pluginbase::HostString::fromUTF16(a);
  const pluginbase::HostString sb = pluginbase::HostString::fromUTF16(b);
  // Starts as different: if the host's comparison fails, the names count as not equal.
  int32_t result = 1;
  return sAIUnicodeString->CompareNoCase(sa.get(), sb.get(), &result) == 0 && result == 0;
}

bool readDouble(QXFile& file, double& value) {
  int64_t bits = 0;
  if (!file.readInt64(bits)) return false;
  // The bits are copied, not converted, so a value returns exactly as written: 1.0 is stored as
  // the integer 0x3FF0000000000000.
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

void writeDouble(QXFile& file, double value) {
  int64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  file.writeInt64(bits);
}

}  // namespace

bool getProfilesFolder(HostFilePath folder) {
  return qxshared::getSettingsFolder(kProfilesFolder, folder);
}

bool profileFilePath(const char16_t* name, HostFilePath file) {
  const char* refused = nullptr;
  // The null test must come first, because checkProfileName measures the text at once. The reason
  // for a refusal is dropped here.
  if (name == nullptr || checkProfileName(name, refused)) return false;
  qxshared::OwnedFilePath folder;
  if (!getProfilesFolder(folder.get())) return false;
  const fs::path dir = hostPathToFsPath(folder.get()).lexically_normal();
  // Normalising resolves any dot parts before the comparison: a name of two dots would end at the
  // parent of the folder, and the test below would refuse it.
  const fs::path target = (dir / fs::path(std::u16string(name))).lexically_normal();
  // The name is one file of the folder, never a way out of it.
  if (target.parent_path() != dir || target.filename().empty()) return false;
  const std::u8string text = target.u8string();
  return sAIFilePath->SetFromString(file, reinterpret_cast<const char*>(text.c_str())) == 0;
}

CheckupEntry getDefaultOperationParams(const PathmendPreferences& options, int32_t operation) {
  CheckupEntry entry;
  profileEntryFromOptions(options, operation, entry);
  return entry;
}

bool readProfileFile(QXFile& file, CheckupProfile& profile, const PathmendPreferences& defaults) {
  if (!file.good()) return false;
  int16_t magic = 0, version = 0, count = 0;
  if (!file.readInt16(magic) || static_cast<uint16_t>(magic) != kProfileMagic) return false;
  if (!file.readInt16(version) || version != kProfileVersion) return false;
  // An entry is 26 bytes after a 6-byte header, so 19 entries take 500 bytes. The limits match
  // those in saveProfile, so a saved count is accepted here.
  if (!file.readInt16(count) || count < 1 || count > kMaxProfileEntries) return false;
  for (int16_t i = 0; i < count; ++i) {
    int16_t operation = 0;
    if (!file.readInt16(operation) || operation < 0 || operation >= kCheckupKindCount) return false;
    CheckupEntry entry;
    entry.operation = operation;
    for (double& p : entry.parameters)
      if (!readDouble(file, p)) return false;
    makeValid(entry, defaults);
    profile.entries.push_back(entry);
  }
  return true;
}

bool writeProfileFile(QXFile& file, const CheckupProfile& profile) {
  file.writeInt16(static_cast<int16_t>(kProfileMagic));
  file.writeInt16(static_cast<int16_t>(kProfileVersion));
  file.writeInt16(static_cast<int16_t>(profile.entries.size()));
  for (const CheckupEntry& e : profile.entries) {
    file.writeInt16(static_cast<int16_t>(e.operation & 0xFFFF));
    for (double p : e.parameters) writeDouble(file, p);
  }
  return file.good();
}

bool saveProfile(const CheckupProfile& profile) {
  if (profile.entries.empty() || profile.entries.size() > kMaxProfileEntries) return false;
  qxshared::OwnedFilePath file;
  if (!profileFilePath(profile.name.data(), file.get())) return false;
  return qxshared::writeWholeFile(file.get(),
                                  [&](QXFile& f) { return writeProfileFile(f, profile); });
}

void loadProfiles(std::vector<CheckupProfile>& list, const PathmendPreferences& defaults) {
  // Entries already in the list keep their places; with one profile present, sorting starts at
  // index 1.
  const size_t first = list.size();
  for (const qxshared::OwnedFilePath& path : qxshared::listSettingsFiles(kProfilesFolder)) {
    const std::u16string name = hostPathToFsPath(path.get()).filename().u16string();
    if (name.empty() || sameName(name.c_str(), kCheckAllIssues)) continue;
    CheckupProfile profile;
    pluginbase::copyWide64(name.c_str(), profile.name.data());
    QXFile file;
    if (!file.openForRead(path.get())) continue;
    // A file that fails halfway leaves its entries only in the local profile, which is dropped.
    if (readProfileFile(file, profile, defaults)) list.push_back(std::move(profile));
  }
  // By name, as the editor keeps them after a rename: this platform's listing has no order.
  std::sort(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
            [](const CheckupProfile& a, const CheckupProfile& b) {
              // Compares code units, so plain capitals come first: B sorts before a.
              return std::u16string_view(a.name.data()) < std::u16string_view(b.name.data());
            });
}

void makeDefaultProfileName(const std::vector<CheckupProfile>& list, StoredName& name) {
  // Ends because each profile can block at most one number. With 1 and 3 taken, the result is 2;
  // letter case is ignored.
  for (unsigned n = 1;; ++n) {
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "Pathmend Profile %u", n);
    StoredName candidate{};
    for (size_t i = 0; narrow[i] != 0 && i < kStoredNameUnits; ++i)
      candidate[i] = static_cast<char16_t>(static_cast<unsigned char>(narrow[i]));
    const bool taken = std::any_of(list.begin(), list.end(), [&](const CheckupProfile& p) {
      return sameName(p.name.data(), candidate.data());
    });
    if (!taken) {
      name = candidate;
      return;
    }
  }
}

bool checkProfileName(const char16_t* name, const char*& message) {
  message = nullptr;
  const std::u16string_view text(name);
  if (text.empty()) {
    message = profilemessage::kEmpty;
    return true;
  }
  static constexpr std::u16string_view kIllegal = u"/?<>\\:*|\"";
  if (std::any_of(text.begin(), text.end(), [](char16_t u) {
        return u < 0x20 || u == 0x7F || kIllegal.find(u) != std::u16string_view::npos;
      })) {
    message = profilemessage::kIllegal;
    return true;
  }
  if (sameName(name, kCheckAllIssues)) {
    message = profilemessage::kReserved;
    return true;
  }
  // The name becomes a file name: the file system's own names and names it would change
  // (trailing dots and spaces) are refused as well.
  const char* shared = nullptr;
  // A refusal carrying the shared reserved-name message does not count here, since this product's
  // own reserved name was tested above; other refusals become one of the two messages below.
  if (qxshared::validateSettingsName(name, shared) &&
      std::strcmp(shared, qxshared::settingsmessage::kReserved) != 0) {
    message = std::strcmp(shared, qxshared::settingsmessage::kSystemName) == 0
                  ? profilemessage::kSystemName
                  : profilemessage::kIllegal;
    return true;
  }
  return false;
}

bool profilesDiffer(const CheckupProfile& a, const CheckupProfile& b) {
  // Unlike sameName this sees letter case, so a change from a to A counts. The views stop at the
  // terminator, so units behind it are ignored. Entries are compared by position: the same steps
  // in another order differ.
  if (std::u16string_view(a.name.data()) != std::u16string_view(b.name.data())) return true;
  if (a.entries.size() != b.entries.size()) return true;
  for (size_t i = 0; i < a.entries.size(); ++i)
    if (a.entries[i].operation != b.entries[i].operation ||
        a.entries[i].parameters != b.entries[i].parameters)
      return true;
  return false;
}

void installProfiles(PathmendPlugin& plugin) {
  // After a partial failure the flag stays false, and the next start writes all the built-in
  // profiles again.
  plugin.loadProfileFiles = [&plugin] {
    // Written once: only a start at which every built-in profile reached the disk counts.
    if (!plugin.prefs.profilesWritten && createBuiltInProfiles())
      plugin.prefs.profilesWritten = true;
    loadProfiles(plugin.profiles, plugin.prefs);
  };
  plugin.reloadProfileFiles = [&plugin] {
    // Keeps the first profile and drops the rest, so a reload does not list the files twice.
    if (plugin.profiles.size() > 1) plugin.profiles.resize(1);
    loadProfiles(plugin.profiles, plugin.prefs);
  };
}

}  // namespace pathmend
