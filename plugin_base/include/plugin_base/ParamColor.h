// The products' colour record: a host colour value with its cached RGB and CMYK
// equivalents, flags, a display label and a link to a document custom colour (spot or
// global colour) by reference, name and tint. Effect parameters, panels, preferences
// and settings files carry colours in this record, which is stored whole: its byte
// layout below is a file format.
//
// A custom colour is never held as kind 3: it is held as its process equivalent (CMYK or
// RGB, or none) together with the custom-colour reference, the tint, the spot and
// registration flags, flag bit 4, and its name in the label.
//
// Sections: record and environment; resets and tests; conversions; labels; comparison;
// text form; small colour helpers (16-bit RGB, draw colours, contour points).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "host/PaintSuites.h"

class QXFile;

namespace pluginbase {

// ---- Record and environment ----

namespace colorflag {
inline constexpr uint16_t kSpot = 0x1;
inline constexpr uint16_t kRegistration = 0x2;
inline constexpr uint16_t kFromCustomColor = 0x10;
inline constexpr uint16_t kKeptBits = 0xF000;  // kept by conversions, cleared by resets
}  // namespace colorflag

// Custom-colour value of a colour known only by the name in its label.
inline constexpr uint64_t kUnresolvedCustomColor = 1;

// Label capacity: 65 units with the terminator; texts are cut to 62 units.
inline constexpr size_t kLabelUnits = 65;
inline constexpr size_t kLabelTextUnits = 62;

// What the colour routines read from the product's plug-in object.
struct ColorEnvironment {
  int32_t documentColorModel = 2;  // 1 RGB, 2 CMYK
  char decimalSeparator = '.';
};
ColorEnvironment& colorEnvironment();

// Host colour spaces of the conversion suite and their component counts.
int32_t colorSpaceComponentCount(int32_t space);
// Converts one colour through the host; the target is written only on success.
[[nodiscard]] HostErr convertColorSpace(int32_t sourceSpace, const double* source,
                                        int32_t targetSpace, double* target, int32_t purpose,
                                        bool* inGamut);

struct ParamColor {
  int32_t kind;
  int32_t padding0;
  // The host colour value's union: grey level at 0; CMYK at 0, 8, 16, 24; RGB at 0, 8, 16;
  // pattern or gradient: the host's reference at 0 and its transform values after it.
  uint8_t components[128];
  double cachedRGB[3];
  double cachedCMYK[4];
  uint16_t flags;
  char16_t label[kLabelUnits];
  int32_t padding1;
  uint64_t customColor;  // host custom-colour reference; 0 none; 1 unresolved
  double tint;  // 1.0 = full strength; the host's own tint is 1 - tint

  // Kind none, caches not computed, no flags, no custom colour, tint 1, empty label;
  // the components are cleared.
  ParamColor();

  double component(int i) const;
  void setComponent(int i, double value);
  uint64_t reference() const;  // pattern or gradient reference
  void setReference(uint64_t reference);
  bool hasCustomColor() const { return customColor != 0; }
  bool isSpot() const { return hasCustomColor() && (flags & colorflag::kSpot) != 0; }

  // ---- Resets and tests ----
  void resetToBlack();  // CMYK (0, 0, 0, 1), "C=0 M=0 Y=0 K=100"
  void resetForDocument();  // black in the document colour model
  void resetToWhiteForDocument();
  void keepProcessOrBlack();  // CMYK, custom and RGB stay; other kinds become black
  bool isWhite() const;
  bool isBlack() const;
  bool isCMYK() const { return kind == colorkind::kFour; }
  bool isRGB() const { return kind == colorkind::kThree; }

  // ---- Conversions ----
  void markNotComputed();
  void toCMYK();
  void toRGB();
  void updateCachedEquivalents();
  // Converts into `target`, whose kind is already set; answers the host's code.
  [[nodiscard]] HostErr convertTo(ParamColor& target) const;
  void blendToward(const ParamColor& other, double factor);
  // blendToward's components alone: the equivalents in the other models are left not
  // worked out. Answers whether the colour changed.
  bool mixToward(const ParamColor& other, double factor);
  // Folds the tint of a custom colour into the components (CMYK scaled, RGB lightened).
  void applyTint();

  // ---- The host's colours ----
  // Takes a document custom colour's components, flags, reference and name.
  void setFromCustomColor(uint64_t reference);
  // Sets the colour from a host colour value (custom colours through their definition;
  // process colours in the document's colour model).
  void assignFromAIColor(const HostColor& colour);
  // The colour as a host colour value: the custom colour with its host tint, a gradient
  // unchanged, else in the document's colour model.
  void toAIColor(HostColor& out, bool ignoreCustomFlag) const;
  // Links a custom colour known by name again; true when the document's colour of that
  // name has other components than the record held.
  bool findMatchingSwatch();
  // Before the colour is written into an effect: creates a custom colour known only by
  // name, and a swatch for it.
  void resolveCustomColor();

  // ---- Labels ----
  void updateLabel();
  void setLabel(const char16_t* text);
};

static_assert(sizeof(ParamColor) == 344);
static_assert(offsetof(ParamColor, components) == 8);
static_assert(offsetof(ParamColor, cachedRGB) == 136);
static_assert(offsetof(ParamColor, cachedCMYK) == 160);
static_assert(offsetof(ParamColor, flags) == 192);
static_assert(offsetof(ParamColor, label) == 194);
static_assert(offsetof(ParamColor, customColor) == 328);
static_assert(offsetof(ParamColor, tint) == 336);

// The subsystems that speak of a colour choice mean this record.
using ColorChoice = ParamColor;

// A percentage as labels print it: "%.2f" of value x 100 without trailing zeros (and
// without a trailing decimal separator).
void formatPercent(double value, char* out, size_t capacity);
// The label, plus " [tint%]" for a custom colour with a tint other than 1, into `out`
// (256 units).
void formatTintSuffix(const ParamColor& colour, char16_t* out);

// The host's name of a custom colour into 64 units (terminated); false when the host
// cannot give it.
bool getCustomColorName(HostCustomColorHandle colour, char16_t* buffer64);
// The same into a label (cut to 62 units).
bool copyCustomColorName(HostCustomColorHandle colour, char16_t* label);
// A copy of `start` whose components move toward `end` by the fraction (grey, RGB and
// CMYK; other kinds stay copies of start); answers the kind.
int32_t interpolateHostColor(const HostColor& start, const HostColor& end, double fraction,
                             HostColor& out);
// The RGB of a host custom colour at a host tint (0 full, 1 paper); false when the host
// cannot give its definition or it has no RGB form.
bool customColorRGB(HostCustomColorHandle colour, double hostTint, double rgb[3]);
// The name of a document gradient or pattern for a label; empty when it has none.
void referenceName(int32_t kind, uint64_t reference, char16_t* label);

// Adds a swatch of that colour and name at the end of the current document's swatch list.
bool appendSwatch(const HostColor& colour, HostUnicodeString name);

// ---- Comparison ----
bool colorsDiffer(const ParamColor& a, const ParamColor& b);

// ---- Text form in settings files ----
void writeColorSetting(QXFile& stream, const ParamColor& colour);
// A custom colour's name keeps at most `nameUnits` units (the host's names have 62; a
// format that holds 63 with the terminator passes 63).
bool readColorSetting(QXFile& stream, ParamColor& colour, size_t nameUnits = kLabelTextUnits);
// The same record read whole or refused: false as well when a tint or a component is not a
// finite number. Out-of-range fractions are clamped to 0..1 as above.
bool readColorSettingWhole(QXFile& stream, ParamColor& colour, size_t nameUnits = kLabelTextUnits);

// ---- Small colour helpers ----

// The RGB equivalent with 16-bit components (value x 65535, truncated); false when the
// colour has none. `rgb` may be null (test only).
bool colorToRGB16(const ParamColor& colour, uint16_t* rgb);
// factor >= 1 copies; otherwise each component moves toward white by 1 - factor.
void lightenRGB16(uint16_t* out, const uint16_t* in, double factor);

// A colour to paint with: alpha, red, green, blue, each clamped to 0..1.
struct DrawColor {
  double alpha = 1, red = 0, green = 0, blue = 0;
  DrawColor() = default;
  DrawColor(double a, double r, double g, double b);
  static DrawColor blend(const DrawColor& a, const DrawColor& b, double factor);
};

// Contour point lists: a 16-bit count followed by (x, y) pairs sorted by x. The list
// holds room for `capacity` points.
struct ContourPoint {
  int16_t x, y;
};
// Inserts keeping the order by x (from index 1 on); answers the index, or -1 when the
// list is full.
int insertContourPoint(int16_t& count, ContourPoint* points, int capacity, int16_t x, int16_t y);
void clearContourPoint(ContourPoint* points, int index);
bool tablesEqual256(const uint8_t* a, const uint8_t* b);

}  // namespace pluginbase
