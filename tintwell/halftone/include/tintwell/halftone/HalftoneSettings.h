// Halftone's parameter set and its one text form. The live-effect entry "HlfT", the
// action value 'HlfT', the filter's stream and the user's "TNH" settings files all hold
// the same lines of "key: value" (a line feed ends each); the built-in presets are such
// texts written with the older keys, so the reader keeps those meaningful: "dot type"
// with its older numbering, and a text without "new algorithm" read with the legacy dot
// placement and with except edges on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "products/shared/adjust/AdjustContext.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/CurveMap.h"

namespace tintwell {

using qxadjust::AdjustmentColorRecord;
using qxadjust::DocumentColorModel;

namespace halftone {
inline constexpr int32_t kMonochrome = 0, kSeparations = 1, kSampled = 2;
inline constexpr int32_t kGrid = 0, kFM = 1, kRadial = 2;
inline constexpr int32_t kCircle = 0, kPseudoEuclidean = 1, kSquare = 2, kLine = 3, kCharacter = 4,
                         kSymbol = 5;
inline constexpr int32_t kBlendNormal = 0, kBlendTransparency = 1, kBlendOverprint = 2;
inline constexpr uint32_t kSeparationActive = 0x1000;
// Keys, hex values and text values stay within this many bytes.
inline constexpr size_t kLineBytes = 2047;
inline constexpr size_t kSeparationNameUnits = 63;
inline constexpr size_t kCharacterUnits = 2047;
// The preference that keeps the legacy dot placement for new effects (its section is the
// live-effect name).
inline constexpr const char* kLegacyPreference = "LegacyHalftones";
inline constexpr const char* kPreferenceSection = "Tintwell CS Halftone";
}  // namespace halftone

// One ink of a separated halftone; the list order is the stacking order.
struct HalftoneSeparation {
  // 1..4 the process inks (cyan or red, magenta or green, yellow or blue, black); any
  // other non-zero value the document's custom colour handle; 0 none.
  uint64_t ink = 0;
  std::u16string name;
  double angle = 0, originX = 0, originY = 0, offsetX = 0, offsetY = 0;
  uint32_t flags = 0;

  bool active() const { return (flags & halftone::kSeparationActive) != 0; }
  bool operator==(const HalftoneSeparation&) const = default;
};

struct HalftoneParameters {
  int32_t type = 0, pattern = 0, method = 0;
  int32_t sampleTint = 0;
  double dpi = 12, globalAngle = 0, globalOriginX = 0, globalOriginY = 0;
  int32_t alignmentH = 0, alignmentV = 0, relative = 1;
  int32_t undercoat = 0;
  AdjustmentColorRecord undercoatColor, dotColor;
  int32_t dotType = 0;
  double dotScaleWidth = 1, dotScaleHeight = 1;
  int32_t scaleLinked = 1, dotTintAdjustment = 3;
  double dotAngle = 0;
  int32_t dotAngleRelative = 0, dotBlend = 0;
  HostPatternHandle dotSymbol = nullptr;  // a document symbol (dictionary entry "dotSymbol")
  int32_t symbolColorize = 0, dotGainCurveLinear = 0;
  CurveRecord dotGainCurve;
  std::vector<HalftoneSeparation> separations;
  // The character font by its PostScript name; empty is the host's default font.
  std::string characterFont;
  int32_t characterSelection = 0;
  std::u16string characters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int32_t clipToObject = 0, newAlgorithm = 1;
  // The reader's assumption for texts without the key; no factory value otherwise.
  int32_t exceptEdges = 1;
  int32_t includeVariants = 0, variantMode = 0, dotRoundness = 100, dotRoundnessDetail = 0;
};

// Two parameter sets that render alike: every parameter equal (reals exactly, colours by
// the colour-record equality, the separations in list order), the symbol not compared.
bool sameHalftoneParams(const HalftoneParameters& a, const HalftoneParameters& b);

// "Cyan" and "Red" 0, "Magenta" and "Green" 1, "Yellow" and "Blue" 2, "Black" 3, else -1.
int processInkIndex(const std::u16string& name);

// The factory values in the document's colour model (the separations only with
// `withSeparations`; without it the existing ones get the factory inks' names and angles
// again). `legacyPlacement` is the "LegacyHalftones" preference. `exceptEdges` is kept.
void resetHalftoneParameters(HalftoneParameters& p, DocumentColorModel model, bool withSeparations,
                             bool legacyPlacement);
// The preference read from the host (unset counts as off).
bool legacyHalftonesPreference();

// Every value clamped to its limits; the colours re-linked to the document's custom
// colours; a symbol dot without a symbol becomes a circle. Answers 0.
int32_t validateHalftoneParameters(HalftoneParameters& p, DocumentColorModel model);

// The settings text: 0, or "INVD" when the stream failed by the last line.
int32_t writeHalftoneSettings(const HalftoneParameters& p, qxartkit::QXTintwellFile& stream);
// Reads over the current values (never fails; values are validated later). "separation"
// lines place the named inks first in their order; a spot ink is looked up among the
// document's custom colours and added inactive. `known`, when given, counts the lines of
// keys it took.
int32_t readHalftoneSettings(HalftoneParameters& p, qxartkit::QXTintwellFile& stream,
                             DocumentColorModel model, int32_t* known = nullptr);
// A settings file: its lines read as above, but a file holding no line of a known key (not a
// settings file at all) answers "INVD" and leaves the values as they were.
int32_t readHalftoneSettingsFile(HalftoneParameters& p, qxartkit::QXTintwellFile& stream,
                                 DocumentColorModel model);

// The text as the binary entry "HlfT" (written in a counting pass, then into a scratch
// buffer of that size): 0, the dictionary's error or "!MEM".
int32_t writeHalftoneDictionary(qxadjust::AdjustContext& context, const HalftoneParameters& p,
                                HostDictionaryRef dictionary);
int32_t readHalftoneDictionary(qxadjust::AdjustContext& context, HalftoneParameters& p,
                               HostDictionaryRef dictionary, DocumentColorModel model);

// A blend step at percentage fraction `fraction` (0 the end's values, 1 the start's):
// the scales, angles, origins and DPI move linearly, the dot colour too when the start's
// is RGB or CMYK; everything else is the start's.
HalftoneParameters blendHalftoneParameters(const HalftoneParameters& start,
                                           const HalftoneParameters& end, double fraction);
// The live-effect blend: the temporary reads the end, then the start over it.
int32_t interpolateHalftoneDictionaries(qxadjust::AdjustContext& context, HostDictionaryRef start,
                                        HostDictionaryRef end, HostDictionaryRef output,
                                        double fraction, DocumentColorModel model);

}  // namespace tintwell
