/*
 * Keeps the composite and per-ink level sets in a big-endian binary form and looks after the
 * preset files that hold them. writeInkPresetFile and readInkPresetFile open a host file and hand
 * it to writeInkLevels and readInkLevels; installInkCoveragePresets sends the built-in table down
 * the same writing path. On reading, colours are clamped to 0..1 and the levels then pass through
 * keepInkLevelsRising, so a damaged order is repaired instead of refused. The remaining functions
 * list, name and check presets and manage the temp folder.
 */
#include "huefinder/preview/InkLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "host/HostTypes.h"
#include "host/HostSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/QXFile.h"

namespace huefinder {

namespace {

constexpr int32_t kInvalid = hostCode("INVD");
// An entry is a level with its colour. The file holds five of both, a set in memory five colours
// but four levels, because the first level is 0.
constexpr int16_t kMarker = 1, kVersion = 2, kEntries = 5;
constexpr double kLevelStep = 0.001;  // the level edits' 0.1 % steps

using Colours = std::array<std::array<float, 4>, 5>;
using Levels = std::array<float, 4>;

// The tables are float and the sets double, so 0.03f arrives as about 0.02999999933, a value that
// a four-byte float in a file gives back unchanged.
InkLevelSet makeSet(const Colours& colours, const Levels& levels) {
  InkLevelSet s{};
  for (size_t i = 0; i < 5; ++i)
    for (size_t k = 0; k < 4; ++k) s.colours[i][k] = colours[i][k];
  for (size_t i = 0; i < 4; ++i) s.levels[i] = levels[i];
  return s;
}

// The colour sets of the defaults and the built-ins.
constexpr Colours kCompositeA = {
    {{0, 0, 0, 0}, {0, 0, 0, 0.5f}, {0.25f, 0, 1, 0}, {0, 1, 0.5f, 0}, {0, 0.5f, 1, 0}}};
constexpr Colours kCompositeB = {{{0, 0, 0, 0},
                                  {0.8081330060958862f, 0.6056153178215027f, 0, 0},
                                  {0.5991759896278381f, 0, 0.932921290397644f, 0},
                                  {0.24411381781101227f, 0, 1, 0},
                                  {0, 0.9939879179000854f, 1, 0}}};
constexpr Colours kPerInkDefault = {
    {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 0.25f}}};
constexpr Colours kPerInkF = {
    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0.25f}}};
constexpr Colours kPerInkKPlus = {
    {{0, 0, 0, 0}, {0, 0, 0, 0.25f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.75f}, {0, 0, 0, 1}}};
constexpr Colours kPerInkKMinus = {
    {{0, 0, 0, 1}, {0, 0, 0, 0.75f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.25f}, {0, 0, 0, 0}}};

InkLevelSettings settingsOf(int32_t blend, const Levels& compositeLevels, const Colours& composite,
                            const Levels& perInkLevels, const Colours& perInk) {
  return {blend, makeSet(composite, compositeLevels), makeSet(perInk, perInkLevels)};
}

// Writes 104 bytes: two 16-bit header fields (4), five levels (20) and five colours of four floats
// (80). readSet depends on this order.
void writeSet(const InkLevelSet& set, QXFile& file) {
  file.writeUInt16BE(kEntries);
  file.writeUInt16BE(0);
  file.writeFloatBE(0.0);
  for (double level : set.levels) file.writeFloatBE(level);
  for (const auto& colour : set.colours)
    for (double v : colour) file.writeFloatBE(v);
}

// Stores the number only once it is known to be finite, so a failed read leaves value as it was.
// bad marks a NaN or infinity, as opposed to data that ran out.
bool readReal(QXFile& file, double& value, bool& bad) {
  double v = 0;
  if (!file.readFloatBE(v)) return false;
  if (!std::isfinite(v)) {
    bad = true;
    return false;
  }
  value = v;
  return true;
}

// One block: entries past the fifth are skipped (all levels come before all colours).
bool readSet(InkLevelSet& set, QXFile& file, bool& bad) {
  int16_t count = 0, extra = 0;
  if (!file.readInt16BE(count) || !file.readInt16BE(extra)) return false;
  // extra is the number of bytes between the header and the first level. A negative one would turn
  // into a huge size_t in the skip below.
  if (extra < 0) {
    bad = true;
    return false;
  }
  if (extra > 0 && !file.skip(static_cast<size_t>(extra))) return false;
  // An empty block succeeds, leaves the set as the caller filled it and consumes nothing past its
  // header.
  if (count <= 0) return true;
  // With a count of 3, two levels and three colours are read and the other entries keep their
  // earlier values. With 7, five entries are kept, then 2 * 4 bytes of levels and 2 * 16 bytes of
  // colours are skipped.
  const int kept = (std::min)(static_cast<int>(count), static_cast<int>(kEntries));
  if (!file.skip(4)) return false;  // the first level is always 0
  for (int i = 0; i < kept - 1; ++i)
    if (!readReal(file, set.levels[i], bad)) return false;
  if (count > kEntries && !file.skip(static_cast<size_t>(count - kEntries) * 4)) return false;
  for (int i = 0; i < kept; ++i)
    for (double& v : set.colours[i]) {
      if (!readReal(file, v, bad)) return false;
      v = std::clamp(v, 0.0, 1.0);
    }
  if (count > kEntries && !file.skip(static_cast<size_t>(count - kEntries) * 16)) return false;
  return true;
}

}  // namespace

// Levels rise from 0.001 on by at least the edits' step, as the level edits keep them, and
// stay within what a pixel's coverage can hold (0xFFFF units: 257 full inks).
void keepInkLevelsRising(InkLevelSet& set) {
  constexpr double kMaxLevel = 0xFFFF / 255.0;
  // Each level sets the minimum of the next: {0.5, 0.5, 0.2, 300} becomes {0.5, 0.501, 0.502,
  // 257}.
  double floor = kLevelStep;
  for (double& level : set.levels) {
    level = (std::max)((std::min)(level, kMaxLevel), floor);
    floor = level + kLevelStep;
  }
}

InkLevelSettings defaultInkLevels() {
  return settingsOf(0, {2.5f, 3.2f, 3.6f, 4.0f}, kCompositeA, {0.004f, 0.03f, 0.97f, 1.0f},
                    kPerInkDefault);
}

int32_t writeInkLevels(const InkLevelSettings& settings, QXFile& file) {
  file.writeUInt16BE(kMarker);
  file.writeUInt16BE(kVersion);
  file.writeUInt16BE(settings.blend != 0 ? 1 : 0);
  file.writeUInt16BE(0);
  writeSet(settings.composite, file);
  writeSet(settings.perInk, file);
  // The single writes are not checked; the file's state is asked once, after the last of them.
  return file.good() ? 0 : kInvalid;
}

// Works directly on settings, which may be half changed when this fails; readInkPresetFile
// therefore passes a copy. A version 1 file has no per-ink block, and settings.perInk then keeps
// the levels and colours it came with.
int32_t readInkLevels(InkLevelSettings& settings, QXFile& file) {
  int16_t marker = 0, version = 0, blend = 0, reserved = 0;
  if (!file.readInt16BE(marker) || !file.readInt16BE(version) || version <= 0) return kInvalid;
  if (!file.readInt16BE(blend)) return kInvalid;
  settings.blend = blend & 1;
  if (!file.readInt16BE(reserved)) return kInvalid;
  bool bad = false;
  const bool ok = readSet(settings.composite, file, bad) &&
                  (version <= 1 || readSet(settings.perInk, file, bad));
  // Done on failure too, since readSet may have replaced some levels of a set and left the others.
  keepInkLevelsRising(settings.composite);
  keepInkLevelsRising(settings.perInk);
  return ok && !bad ? 0 : kInvalid;
}

std::span<const BuiltInInkPreset> builtInInkPresets() {
  static const Levels kFlexo = {2.75f, 2.9f, 3.0f, 4.0f};
  static const Levels kQuarters = {0.25f, 0.5f, 0.75f, 1.0f};
  // Static, so the returned span stays valid after the call. The Flexo per-ink levels mirror the
  // cut-off at both ends: 3 % gives 0.03 and 0.97.
  static const BuiltInInkPreset kPresets[] = {
      {"Flexo 1% cut-off.HUE",
       settingsOf(0, kFlexo, kCompositeA, {0.001f, 0.01f, 0.99f, 1.0f}, kPerInkF)},
      {"Flexo 2% cut-off.HUE",
       settingsOf(0, kFlexo, kCompositeA, {0.001f, 0.02f, 0.98f, 1.0f}, kPerInkF)},
      {"Flexo 3% cut-off.HUE",
       settingsOf(0, kFlexo, kCompositeA, {0.001f, 0.03f, 0.97f, 1.0f}, kPerInkF)},
      {"Flexo 4% cut-off.HUE",
       settingsOf(0, kFlexo, kCompositeA, {0.001f, 0.04f, 0.96f, 1.0f}, kPerInkF)},
      {"Flexo 5% cut-off.HUE",
       settingsOf(0, kFlexo, kCompositeA, {0.001f, 0.05f, 0.95f, 1.0f}, kPerInkF)},
      {"Separations (-).HUE",
       settingsOf(1, {1.0f, 2.0f, 3.0f, 4.0f}, kCompositeB, kQuarters, kPerInkKMinus)},
      {"Separations (+).HUE",
       settingsOf(1, {1.0f, 2.0f, 3.0f, 4.0f}, kCompositeB, kQuarters, kPerInkKPlus)},
      {"U.S. Newsprint (SNAP 2007).HUE",
       settingsOf(0, {1.97f, 2.07f, 2.17f, 4.0f}, kCompositeA, kQuarters, kPerInkKPlus)},
      {"U.S. Web Coated (SWOP) v2.HUE",
       settingsOf(0, kFlexo, kCompositeA, kQuarters, kPerInkKPlus)},
  };
  return kPresets;
}

// Returns true when this call made the folder, whatever became of the single files. An existing
// folder, even an empty one, is left alone, so presets the user deleted do not come back.
bool installInkCoveragePresets(const std::filesystem::path& presets) {
  std::error_code ec;
  const std::filesystem::path folder = presets / "Ink Coverage";
  // exists clears ec for a path that is simply missing, so an error here means the folder's state
  // could not be found out.
  if (std::filesystem::exists(folder, ec) || ec) return false;
  if (!std::filesystem::create_directories(folder, ec) || ec) return false;
  for (const BuiltInInkPreset& preset : builtInInkPresets()) {
    const std::filesystem::path file = folder / preset.fileName;
    if (std::filesystem::exists(file, ec) || ec) continue;
    writeInkPresetFile(file, preset.settings);
  }
  return true;
}

// Gives the names without ".HUE", which callers append again to reach the file. The order is the
// directory's own, and a missing folder gives an empty list.
std::vector<std::u16string> listInkPresets(const std::filesystem::path& folder) {
  std::vector<std::u16string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    // An error on one entry skips that entry, as increment sets ec anew; an error from increment
    // itself ends the walk.
    if (!it->is_regular_file(ec) || ec) continue;
    const std::filesystem::path name = it->path().filename();
    if (name.extension() != ".HUE" || name.stem().empty()) continue;
    names.push_back(name.stem().u16string());
  }
  return names;
}

std::u16string proposePresetName(std::span<const std::u16string> names, const std::string& format) {
  // Counting starts behind the number of names: with "Preset 1" and "Preset 3" present, 3 is tried
  // first, found taken, and 4 is proposed. The format must take one unsigned number, and its text
  // has to change with n for the search to end.
  for (size_t n = names.size() + 1;; ++n) {
    char text[300] = {};
    std::snprintf(text, sizeof text, format.c_str(), static_cast<unsigned>(n));
    const std::u16string proposal(text, text + std::char_traits<char>::length(text));
    if (std::find(names.begin(), names.end(), proposal) == names.end()) return proposal;
  }
}

namespace {
// clearHuefinderTempFolder spells out the same three parts, so a change here has to be made there
// as well.
std::filesystem::path tempFolderBelow(const std::filesystem::path& roaming) {
  return roaming / "Brivel Graphics" / "Huefinder" / "Temp";
}
}  // namespace

std::filesystem::path getHuefinderTempFolder(const std::filesystem::path& roaming) {
  if (!roaming.is_absolute()) return {};
  const std::filesystem::path folder = tempFolderBelow(roaming);
  std::error_code ec;
  // The return value is false for a folder that already exists, so success is judged by ec.
  std::filesystem::create_directories(folder, ec);
  return ec ? std::filesystem::path() : folder;
}

bool clearHuefinderTempFolder(const std::filesystem::path& roaming) {
  if (!roaming.is_absolute()) return false;
  std::error_code ec;
  // Every step from the roaming folder down must be a real folder: a link would take the
  // removal somewhere else.
  std::filesystem::path step = roaming;
  for (const char* part : {"", "Brivel Graphics", "Huefinder", "Temp"}) {
    // The empty first part checks the roaming folder itself. Appending it would add a trailing
    // separator to the path.
    if (*part != 0) step /= part;
    const std::filesystem::file_status status = std::filesystem::symlink_status(step, ec);
    // Tested before ec, because a missing path may set ec as well. A missing roaming folder counts
    // as failure, a missing folder below it as already cleared.
    if (status.type() == std::filesystem::file_type::not_found)
      return *part != 0;  // nothing to remove
    if (ec) return false;
    if (std::filesystem::is_symlink(status) || !std::filesystem::is_directory(status)) return false;
  }
  // step has grown to the full Temp path by now. The folder itself goes too, and
  // getHuefinderTempFolder makes it again.
  std::filesystem::remove_all(step, ec);
  return !ec;
}

bool isSafePresetName(const std::u16string& name) {
  if (name.empty() || name.size() > 255 || name == u"HFNLastUsed") return false;
  if (name.back() == u'.' || name.back() == u' ' || name.find(u"..") != std::u16string::npos)
    return false;
  for (char16_t c : name)
    if (c < 0x20 || c == 0x7F ||
        std::u16string_view(u"/\\:*?\"<>|").find(c) != std::u16string_view::npos)
      return false;
  // Names the system keeps for devices, with or without an extension.
  std::u16string stem = name.substr(0, name.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.pop_back();
  // Folding a to z is enough, as the device names are plain ASCII. "con .txt" is cut to "con",
  // becomes "CON" and is refused.
  for (char16_t& c : stem)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  static const char16_t* const kDevices[] = {u"CON",  u"PRN",  u"AUX",  u"NUL",  u"COM1", u"COM2",
                                             u"COM3", u"COM4", u"COM5", u"COM6", u"COM7", u"COM8",
                                             u"COM9", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5",
                                             u"LPT6", u"LPT7", u"LPT8", u"LPT9"};
  // The whole stem is compared, so "CONSOLE" and "COM10" pass.
  for (const char16_t* device : kDevices)
    if (stem == device) return false;
  return true;
}

bool writeInkPresetFile(const std::filesystem::path& file, const InkLevelSettings& settings) {
  HostFilePath path = nullptr;
  if (sAIFilePath == nullptr ||
      sAIFilePath->NewFilePath(reinterpret_cast<const char*>(file.u8string().c_str()), &path) !=
          0 ||
      path == nullptr)
    return false;
  bool written = false;
  try {
    // Declared inside the try block so that the file object is gone before the path it was opened
    // with is disposed of.
    QXFile out;
    if (out.openForWrite(path)) {
      if (writeInkLevels(settings, out) == 0) written = out.commitWrite();
      else out.discardWrite();
    }
  } catch (...) {
    written = false;  // a path the host cannot give as text: the file is left out
  }
  sAIFilePath->DisposeFilePath(path);
  return written;
}


bool readInkPresetFile(const std::filesystem::path& file, InkLevelSettings& settings) {
  HostFilePath path = nullptr;
  if (sAIFilePath == nullptr ||
      sAIFilePath->NewFilePath(reinterpret_cast<const char*>(file.u8string().c_str()), &path) !=
          0 ||
      path == nullptr)
    return false;
  bool read = false;
  try {
    QXFile in;
    // Starts from the caller's settings, so parts the file leaves out keep their present values,
    // and a failed read changes nothing for the caller.
    InkLevelSettings loaded = settings;
    if (in.openForRead(path) && readInkLevels(loaded, in) == 0) {
      settings = loaded;
      read = true;
    }
  } catch (...) {
    read = false;
  }
  sAIFilePath->DisposeFilePath(path);
  return read;
}

}  // namespace huefinder
