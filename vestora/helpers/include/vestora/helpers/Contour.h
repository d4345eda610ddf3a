// Contours: tone curves through up to 16 control points, or drawn freehand as a
// 256-entry map, that reshape the result of a raster effect. This file holds the record,
// the map builder, the point edits, and the binary forms shared with the curves
// effect's presets (big-endian curves blocks) and the contour setting of settings files.
#pragma once

#include <cstddef>
#include <cstdint>

class PMemory;
class QXFile;

namespace vestora {

struct ContourPoint16 {
  int16_t input;
  int16_t output;
};

struct ContourCurve {
  static constexpr int kMaxPoints = 16;
  int16_t pointCount;
  ContourPoint16 points[kMaxPoints];
};
static_assert(sizeof(ContourCurve) == 66);

struct Contour {
  uint8_t usesPoints = 1;
  ContourCurve curve{};
  uint8_t map[256];

  Contour();  // the default: (0, 0) and (255, 255), identity map
  bool isIdentity() const;
};

// The two default points (0, 0) and (255, 255).
void setDefaultCurve(ContourCurve& curve);
bool isIdentityCurve(const ContourCurve& curve);
bool isIdentityMap(const uint8_t map[256]);
// Natural cubic spline through the visible points, clamped to 0..255, passing exactly
// through every point.
void buildContourMap(const ContourCurve& curve, uint8_t map[256]);
// Moves point n; an interior point that would leave its range is refused (false).
bool setContourPoint(ContourCurve& curve, int n, int input, int output);
// Removes hidden interior points (both coordinates 0). `selected` follows the removals
// and becomes -1 when the selected point was removed (then the answer is true).
bool removeHiddenContourPoints(ContourCurve& curve, int& selected);

// Brings control points read from outside into shape: fewer than 2 points become the two
// default points, more than 16 become 16; inputs rise by at least 4 from a first input of
// at least 0 to a last one of at most 255. Outputs are left as they are (the map builder
// clamps them).
void clampContourCurve(ContourCurve& curve);

// A curves block of one curve: version 4, curve count 1, the point count and the points
// as (output, input), all big-endian.
bool writeContourCurve(const ContourCurve& curve, QXFile& stream);
bool readContourCurve(QXFile& stream, ContourCurve& curve);
bool readContourCurveFromMemory(PMemory& memory, ContourCurve& curve);
bool writeCurvesBlock(const ContourCurve* curves, PMemory& memory, int count);
bool writeContourMap(const uint8_t map[256], QXFile& stream);
bool readContourMap(QXFile& stream, uint8_t map[256]);

// A contour preset record: a 16-bit version (1; ignored when read), a 16-bit mode
// (`usesPoints`), then the one-curve curves block in curve mode or the 256-byte map in
// map mode. The reader fills `contour` only when the whole record was read; the curve is
// clamped and the map built from it in curve mode.
bool writeContourPreset(const Contour& contour, QXFile& stream);
bool readContourPreset(QXFile& stream, Contour& contour);

// The contour of a settings file: an enabled flag, the control points and the map.
struct ContourSetting {
  bool enabled = false;
  ContourCurve curve{};
  uint8_t map[256];
  ContourSetting();
};
bool writeContourSetting(const ContourSetting& setting, QXFile& stream);
bool readContourSetting(QXFile& stream, ContourSetting& setting);

}  // namespace vestora
