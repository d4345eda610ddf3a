// Routines several Huefinder features share: scratch memory kept in the plug-in-wide state,
// the list of spot inks met while walking art, the masks of what a selection holds, the
// document's flattener settings, an image's colorant names, the area-unit label and the
// message alerts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/DictionarySuites.h"
#include "host/HostTypes.h"
#include "host/PaintRecords.h"
#include "huefinder/shell/Huefinder.h"

namespace huefinder {

// Paint kinds.
namespace paintkind {
inline constexpr uint16_t kSpot = 0x1;
inline constexpr uint16_t kRegistration = 0x2;
inline constexpr uint16_t kGlobalProcess = 0x4;
inline constexpr uint16_t kCmyk = 0x8;
inline constexpr uint16_t kRgb = 0x10;
inline constexpr uint16_t kGray = 0x20;
inline constexpr uint16_t kImageAlpha = 0x40;
inline constexpr uint16_t kTextFillOverprint = 0x1000;
inline constexpr uint16_t kTextStrokeOverprint = 0x2000;
inline constexpr uint16_t kObjectOverprint = 0x3000;
inline constexpr uint16_t kCmykImage = 0x4000;
inline constexpr uint16_t kRgbImage = 0x8000;
}  // namespace paintkind

// The host's flattening options.
struct FlattenerSettings {
  uint32_t flags;  // 2 outline text, 4 outline strokes, 8 clip complex regions, 16 overprints
  int16_t balance;
  double rasterResolution;
  double meshResolution;
};

// A block of at least `size` bytes in scratch slot `slot` (0..3), grown in 64-byte steps;
// null without the block suite, for a size whose rounding passes 32 bits, or when growing
// fails (the slot then keeps its old block). Freed at shut-down only.
void* getScratchBuffer(size_t size, int slot);
// Appends a custom colour to the spot-ink list unless it is there; the list grows by 8.
void addUniqueToList(HostCustomColorHandle color);
// The spot inks listed so far, in the order met.
std::span<HostCustomColorHandle const> spotInks();
// Adds the art's types (bit t - 1 for art type t) and paint kinds to the masks; foreign
// contents are reported for the top object only.
void collectArtTypeMask(HostArtHandle art, uint16_t& artTypes, uint16_t& paintKinds);
// Adds a colour's kind to the paint-kind mask: grey, CMYK, RGB, and a custom colour as
// registration, spot (also listed as a spot ink) or global process; the colours of
// gradients and patterns are counted as well.
void artTypeBitsForEffect(const HostColor& color, uint16_t& paintKinds);
// Empties the spot-ink list, then adds the paint kinds of the fills and strokes of every
// text run of the range, with the text overprint bits.
void collectTextPaintKinds(HostATETextRangeRef range, uint16_t& artTypes, uint16_t& paintKinds);
// Turns every foreign object in the art (the art itself or inside its groups) into ordinary
// art through the host's conversion with `options`; a converted object is deleted.
void convertForeignObjects(HostArtHandle art, int32_t options);
// Copies the flattener keys present in the dictionary into the record.
void readFlattenerSettings(HostDictionaryRef dictionary, FlattenerSettings& settings);
// Content report callbacks: the flag word set when overprinting (kind 4) or a spot colour
// (kind 8) is reported.
void markOverprintFound(int32_t kind, void* value, void* flag);
void markSpotFound(int32_t kind, void* value, void* flag);
// Appends the image's colorant names (one to eight) to `names`, one a channel; a name the
// host cannot read is left empty. False when the host cannot tell the channels or one of
// their names.
bool colorantNames(HostArtHandle raster, std::vector<std::u16string>& names);
// The document's custom colour of that name; null when it has none or the name is empty.
HostCustomColorHandle customColorNamed(const std::u16string& name);
// " m²" and the like for units 1..5 (m, cm, mm, ft, in) into `out` (terminated); false
// for another unit or when the label does not fit.
bool areaUnitLabel(char16_t* out, size_t capacity, int unit);
// String 18000 + index in the dialog manager's error alert.
void showHuefinderAlert(int index);

}  // namespace huefinder
