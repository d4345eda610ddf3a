// What the settings file's parts share: the limits of the format and the small readers and
// writers of its lines. SettingsFile.cpp holds the section tables and reads and writes whole
// files, SettingsBlocks.cpp the colour, list and point blocks, SettingsNormalise.cpp puts a
// record read from a file in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugin_base/QXFile.h"
#include "scatterly/settings/SettingsFile.h"

namespace scatterly::settingsfile {

// ---- Limits of the format ----

// A label's bytes that a hexadecimal line fills: 63 UTF-16 units and the high half of the
// terminator's first byte, so a 63-character name and its terminator always fit.
inline constexpr size_t kLabelBytesBegun = 127;
inline constexpr size_t kLabelNameUnits = 63;

// Coordinates and lengths of the document's canvas.
inline constexpr double kCanvasLimit = 16384;
inline constexpr double kFullTurn = 360;
// Scale factors: a hundredth to a hundredfold.
inline constexpr double kScaleMin = 0.01;
inline constexpr double kScaleMax = 100;
inline constexpr double kStrokeWeightMax = 1000;
inline constexpr double kShadowDistanceMax = 1000;
inline constexpr double kBlockShadowListMax = 16000;
// Lists and keys: the counts a file may claim and the key lengths the reader accepts.
inline constexpr int32_t kListCountMax = kListValuesMax;
inline constexpr size_t kKeyMax = 299;
inline constexpr size_t kWordMax = 1023;
// Colour-entry equality: components within half a step of the panel's four decimals,
// tints of linked colours within a millionth.
inline constexpr double kComponentTolerance = 0.00005;
inline constexpr double kTintTolerance = 0.000001;
// A scaling range whose ends are reciprocal within this is centred on 1 (no change).
inline constexpr double kReciprocalTolerance = 0.001;
inline constexpr int32_t kDistributionMax = 3;

inline constexpr double kNoLimit = 0;  // low == high == 0: not clamped

void clampList(std::vector<double>& values, double low, double high);
// Low and high in order, the centre halfway.
void orderRange(double& low, double& centre, double& high);
void writeBlockKey(QXFile& stream, const char* key);
bool readNumber(QXFile& stream, int32_t& integer, double& real);
bool isWritableColor(const ColorEntry& colour);
bool readCount(QXFile& stream, int32_t& count);
void dropRepeatedColors(std::vector<ColorEntry>& colours);
void fitColorsToDocument(std::vector<ColorEntry>& colours);
void normaliseShadowPosition(std::vector<double>& distances, double& dLow, double& dCentre,
                             double& dHigh, std::vector<double>& angles, double& aLow,
                             double& aCentre, double& aHigh, int32_t& dEnabled, int32_t& aEnabled,
                             double distanceListMax);
// The live-effect type of each slot.
int32_t typeOfSlot(int32_t slot);

}  // namespace scatterly::settingsfile
