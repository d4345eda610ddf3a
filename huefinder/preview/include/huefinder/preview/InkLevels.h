// The ink-level settings of the Ink Coverage display: the band levels and colours of the
// composite (total ink) view and of the single-ink view, their preset file form, the nine
// built-in presets, and the preset folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

class QXFile;

namespace huefinder {

// Five CMYK colours and four rising levels (fractions of one ink's full coverage): colour
// i (1..4) paints the band that reaches up to level i - 1, colour 0 no coverage.
struct InkLevelSet {
  double colours[5][4];
  double levels[4];
};

struct InkLevelSettings {
  int32_t blend;
  InkLevelSet composite;
  InkLevelSet perInk;
};

// The factory settings (levels as single-precision constants widened to double).
InkLevelSettings defaultInkLevels();

inline constexpr int32_t kInkPresetBytes = 216;
// The preset file: big-endian, reals in single precision (216 bytes). 0, or 'INVD' when
// the stream failed.
int32_t writeInkLevels(const InkLevelSettings& settings, QXFile& file);
// Reads a preset into `settings`: version 1 carries the composite block only; blocks of
// more than five entries give their first five. 'INVD' for a version below 1, a failed
// stream or a value that is not finite (values read before stay); colours are clamped to
// 0..1 and levels kept rising by at least 0.001 from 0.001 on, none above 257 (the
// most a pixel's coverage holds).
int32_t readInkLevels(InkLevelSettings& settings, QXFile& file);
// The levels of a set kept rising by at least 0.001 from 0.001 on, none above 257.
void keepInkLevelsRising(InkLevelSet& set);

// One preset file through the host's paths: written whole (replacing the file only when
// every value was written), or read into `settings` (left as they were when the file
// cannot be read or is refused).
bool writeInkPresetFile(const std::filesystem::path& file, const InkLevelSettings& settings);
bool readInkPresetFile(const std::filesystem::path& file, InkLevelSettings& settings);

struct BuiltInInkPreset {
  const char* fileName;
  InkLevelSettings settings;
};
// The nine presets that come with the module, in resource order.
std::span<const BuiltInInkPreset> builtInInkPresets();

// Creates `presets`/"Ink Coverage" and writes the built-ins into it, only when that folder
// did not exist (deleted built-ins stay deleted); an existing file is never replaced.
// False when nothing was installed.
bool installInkCoveragePresets(const std::filesystem::path& presets);
// The preset names (file names without ".HUE") of the folder, in listing order; other
// files are left out.
std::vector<std::u16string> listInkPresets(const std::filesystem::path& folder);
// The format ("Untitled Preset %u") with the first number from count + 1 on that names no
// preset.
std::u16string proposePresetName(std::span<const std::u16string> names, const std::string& format);
// Whether a typed name can name a preset file: not empty, at most 255 units, no path
// separators, "..", ':', wildcard or control characters, no trailing dot or space, no
// device name, and not "HFNLastUsed".
bool isSafePresetName(const std::u16string& name);

// The module's temporary folder, "Brivel Graphics/Huefinder/Temp" below the roaming
// application-data folder, made when missing; empty for a roaming folder that is not
// absolute.
std::filesystem::path getHuefinderTempFolder(const std::filesystem::path& roaming);
// Removes the temporary folder with its contents, only when the roaming folder is absolute
// and no step from it down is a link; true when it is gone.
bool clearHuefinderTempFolder(const std::filesystem::path& roaming);

}  // namespace huefinder
