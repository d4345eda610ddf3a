// Mottlex's preferences: the 71 keys of section "Mottlex" (read at start-up and forced
// into their ranges, written back at shut-down), the increment keys read each time a
// number item is given units, and the suite's shared keys read without a section.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace mottlex {

inline constexpr const char* kPreferenceSection = "Mottlex";
// The three text keys keep at most this many UTF-16 units (and a terminator).
inline constexpr size_t kPreferenceTextUnits = 63;
using PreferenceText = std::array<char16_t, kPreferenceTextUnits + 1>;

// The settings of one brush (the Opacity Brush's and the Texture Brush's rows).
struct BrushSettings {
  int32_t resolution = 72;
  double baseOpacity = 0;
  bool decreaseSpacing = true;
  bool baseOpacityForNew = false;
  bool autoExtendMasks = true;  // the Opacity Brush's only
  int32_t previewQuality = 4;
  int32_t previewDColor = 5;
  int32_t previewEColor = 0;
  bool showData = false;
  bool hideEdges = true;  // no key: on at every start, the dialog's choice until shut-down
  double size = 50;
  double hardness = 0;
  double opacity = 1;
  int32_t noise = 10;
  double roundness = 1;
  double angle = 0;
  int32_t sizeControl = 1;
  int32_t opacityControl = 0;
  int32_t roundnessAngleControl = 1;
  int32_t targetTexture = 0;  // the Texture Brush's only, as the three below
  int32_t targetTextureIndex = 0;
  PreferenceText targetTextureName{};
  int32_t panelExpansion = 1;
};

struct MottlexPreferences {
  bool sampleTexturesWritten = false;  // "SampleTextures2Written"
  bool textureMessageShown = false;  // "TextureMessage1Shown"
  BrushSettings opacityBrush{};
  BrushSettings textureBrush{.previewDColor = 0, .previewEColor = 5};
  PreferenceText currentTexture{};
  PreferenceText currentCategory{};
  bool thumbFit = false;
  bool includeGray = true;
  bool includeColor = true;
  bool includeNR = true;
  int32_t blendingMode = 1;
  double opacity = 1;
  int32_t annotationColor = 0;
  double slowDragDivider = 10;
  double defaultScale = 1;
  bool defaultAutoCover = true;
  bool cropTextures = true;
  double paddingValue = 1;
  bool showPPI = true;
  bool downsample = false;
  int32_t downsampleValue = 72;
  bool backgroundUseTG = true;
  double backgroundRed = 0, backgroundGreen = 0, backgroundBlue = 0;
  int32_t managedSort = 0;
  bool managedThumbFit = false;
  bool findReplaceSourceThumbFit = false;
  bool findReplaceTargetThumbFit = false;
  bool findReplaceSourceProblemOnly = false;
  bool findReplaceIncludeGray = true;
  bool findReplaceIncludeColor = true;
  bool findReplaceIncludeNR = true;
};

// The section's keys in reading and writing order.
size_t preferenceKeyCount();
const char* preferenceKeyName(size_t index);

// Reads every stored key of the section into `prefs` and forces it into its range; a key
// that is not stored, or a real that is not a finite number, keeps the value it had.
void readMottlexPreferences(MottlexPreferences& prefs);
// Writes the section's keys in order, the mirrors as they are.
void writeMottlexPreferences(const MottlexPreferences& prefs);

// The increment keys ("SIInches", "LIPoints", ...): read at each use, `fallback` when not
// stored or not a finite number.
double readIncrementPreference(const char* key, double fallback);

// "MXManagedSort": a column 0 to 6, plus 16 for descending order; anything else is 0.
int32_t validManagedSort(int32_t value);

// A text key's value: at most 63 units and a terminator.
void storePreferenceText(const std::u16string& text, PreferenceText& out);
std::u16string preferenceText(const PreferenceText& text);

}  // namespace mottlex
