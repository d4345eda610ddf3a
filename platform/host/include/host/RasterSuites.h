// Raster art as modules see it: its record, its pixels read and written by tiles, its
// matrix; and rasterizing art into new raster art. Pixels are 8 bits a channel, alpha
// first (alpha, red, green, blue; alpha, cyan, magenta, yellow, black; alpha, grey ink),
// rows counted downward (see platform/host/COLOR.md).
#pragma once

#include <cstddef>

#include "host/DocumentTypes.h"
#include "host/Notifiers.h"
#include "host/PaintRecords.h"
#include "host/SuiteCommon.h"

namespace hostraster {
// Colour spaces of a raster record; kAlpha adds an alpha channel.
inline constexpr int16_t kGrey = 0, kRGB = 1, kCMYK = 2, kAlpha = 0x10;
// An N-channel raster: one channel an ink, named by its colour space (see
// HostColorSpaceSuite::NewNChannelSpace); 8 bits a channel, alpha first as ever.
inline constexpr int16_t kNChannel = 5;
// A separation raster: an image of one named ink (8 bits, alpha first as ever), a family of
// its own beside N-channel; its colour space names the ink, and SetRasterColorSpace names it
// anew with a one-colorant space.
inline constexpr int16_t kSeparation = 4;
// Types of rasterizing.
inline constexpr int32_t kRasterizeRGB = 0, kRasterizeCMYK = 1, kRasterizeGrey = 2,
                         kRasterizeAlphaRGB = 4, kRasterizeAlphaCMYK = 5, kRasterizeAlphaGrey = 6;
// Antialiasing is a factor of samples along a pixel's side: below this one, each pixel
// takes the art at its centre; from it on, edges are smoothed.
inline constexpr int32_t kSmoothFrom = 2;
// Option bits: the set's art drawn layer by layer, each object over those below it in the
// set and nothing of the page behind them (how this host always draws a set).
inline constexpr int32_t kRasterizeLayers = 0x1;
// The raster starts at the bounds' top left instead of on the pixel grid of
// its resolution.
inline constexpr int32_t kRasterizeOffGrid = 0x4;
// The raster is clear where no art is: a type without alpha gives its alpha twin.
inline constexpr int32_t kRasterizeTransparent = 0x20;
// Without bounds given, the area holds the art's strokes whatever the preference says.
inline constexpr int32_t kRasterizeStrokeBounds = 0x200;
// Option of Rasterize with type kRasterizeCMYK: the spot colours the art paints with keep
// plates of their own, the raster an N-channel one of "Cyan", "Magenta", "Yellow", "Black"
// and one channel per spot colour (as RasterizeDocument's plates, of the set's art alone).
// With type kRasterizeAlphaRGB the raster is an N-channel one with alpha of "Red",
// "Green", "Blue" (light, spot paints showing paper) and one channel per spot colour (at
// most four).
inline constexpr int32_t kRasterizeSpotPlates = 0x1000;
// Option of RasterizeDocument: spot colours keep plates of their own, the raster an
// N-channel one of the process and spot plates.
inline constexpr int32_t kRasterizeDocumentNChannel = 0x200;
// Record flag of a one-bit grey raster: its clear pixels show what lies below it
// (transparent) instead of paper white.
inline constexpr uint16_t kClearBitsTransparent = 0x2;
}  // namespace hostraster

// A colour space as the Color Space suite reads it (raster art's, for now).
struct HostColorSpaceRec;
using HostColorSpaceRef = HostColorSpaceRec*;

struct HostPixelRect {
  int32_t left, top, right, bottom;
};

// The record of raster art: its pixel bounds (0, 0, width, height), bytes a row, colour
// space and bits a pixel (8 for each channel).
struct HostRasterRecord {
  uint16_t flags;
  HostPixelRect bounds;
  int32_t byteWidth;
  int16_t colorSpace;
  int16_t bitsPerPixel;
  int16_t originalColorSpace;
};

// A block of pixels: columns left..right, rows top..bottom (end exclusive), channels
// front..back (end exclusive, alpha is channel 0 of a space with alpha).
struct HostSlice {
  int32_t top, left, bottom, right, front, back;
};
// A module's buffer of pixels: pixel (column x, row y) of `bounds` starts at
// data + (y - bounds.top) x rowBytes + (x - bounds.left) x colBytes; the k-th channel of a
// transfer is byte channelInterleave[k] of it.
struct HostTile {
  void* data;
  HostSlice bounds;
  int32_t rowBytes, colBytes;
  int16_t channelInterleave[8];
};

// ---- "AI Raster Suite" 10
struct HostRasterSuite {
  static constexpr const char* kName = host::suite::kRaster;
  static constexpr int32_t kVersion = 10;
  HostErr (*GetRasterInfo)(HostArtHandle raster, HostRasterRecord* info);  // 0
  // New pixels of the record's size and space (transparent, or paper white without alpha).
  HostErr (*SetRasterInfo)(HostArtHandle raster, const HostRasterRecord* info);  // 1
  // Copies the art's `artSlice` into the tile's `workSlice` (same width, height and channel
  // count), and back.
  HostErr (*GetRasterTile)(HostArtHandle raster, const HostSlice* artSlice, HostTile* tile,
                           const HostSlice* workSlice);  // 2
  HostErr (*SetRasterTile)(HostArtHandle raster, const HostSlice* artSlice, const HostTile* tile,
                           const HostSlice* workSlice);  // 3
  // Pixel (column x, row y) lies at (a x - c y + tx, b x - d y + ty) on the page.
  HostErr (*GetRasterMatrix)(HostArtHandle raster, HostRealMatrix* matrix);  // 4
  HostErr (*SetRasterMatrix)(HostArtHandle raster, const HostRealMatrix* matrix);  // 5
  // The pixel bounds as reals: 0, 0, width, height.
  HostErr (*GetRasterBoundingBox)(HostArtHandle raster, HostRealRect* bounds);  // 6
  // The raster's colour space, for the Color Space suite (nothing to release).
  HostErr (*GetRasterColorSpace)(HostArtHandle raster, HostColorSpaceRef* space);  // 7
  // Names the inks of an N-channel raster: a space of as many colorants as the raster has
  // colour channels, with its alpha or without as the raster ('PARM' otherwise).
  HostErr (*SetRasterColorSpace)(HostArtHandle raster, HostColorSpaceRef space);  // 8
  // Whether the page shows the raster in its fill colour: a grey raster without alpha (8-bit,
  // or 1-bit with kClearBitsTransparent) whose path style has a fill.
  HostErr (*IsColorized)(HostArtHandle raster, HostBool* colorized);  // 9
  // One new raster art per colour channel of an N-channel raster, each a one-ink N-channel
  // raster of that channel (with the source's alpha when it has one), the source's matrix
  // and attributes, placed above the source in channel order (the first channel's on
  // top); the source stays. `channels` (room for `capacity`) receives them and `count`
  // their number; with a null list only the count is given. 'PARM' for other art, a
  // one-bit or non-N-channel raster, or too little room.
  HostErr (*SplitChannels)(HostArtHandle raster, HostArtHandle* channels, int32_t capacity,
                           int32_t* count);  // 10
  // Whether the image overprints (prints its inks over what lies below instead of knocking
  // it out); the content report of the FO Conversion suite tells it as overprinting.
  HostErr (*GetOverprint)(HostArtHandle raster, HostBool* overprint);  // 11
  HostErr (*SetOverprint)(HostArtHandle raster, HostBool overprint);  // 12
  HostProc unbuilt[19];  // 13-31
};
static_assert(offsetof(HostRasterSuite, SplitChannels) == 10 * sizeof(HostProc));
static_assert(offsetof(HostRasterSuite, SetOverprint) == 12 * sizeof(HostProc));
static_assert(sizeof(HostRasterSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostRasterSuite, SetRasterTile) == 3 * sizeof(void*));

struct HostRasterizeSettings {
  int32_t type;  // hostraster::kRasterize...
  double resolution;  // pixels an inch; 0 is 72
  int32_t antialiasing;  // see kSmoothFrom
  int32_t options;  // hostraster::kRasterize... option bits
  int32_t colorConvert;
};

// ---- "AI Rasterize Suite" 12
struct HostRasterizeSuite {
  static constexpr const char* kName = host::suite::kRasterize;
  static constexpr int32_t kVersion = 12;
  // Rasterizes the set's art over `bounds` (null: the union of their bounds), grown to the
  // resolution's pixel grid unless the options ask kRasterizeOffGrid, into new raster art
  // placed at (paintOrder, prep), as the Art suite's NewArt places art.
  HostErr (*Rasterize)(HostArtSet set, const HostRasterizeSettings* settings,
                       const HostRealRect* bounds, int16_t paintOrder, HostArtHandle prep,
                       HostArtHandle* raster, void* progress);  // 0
  // The same over the area grown by `padding` points on every side.
  HostErr (*RasterizeWithPadding)(HostArtSet set, const HostRasterizeSettings* settings,
                                  const HostRealRect* bounds, int16_t paintOrder,
                                  HostArtHandle prep, HostArtHandle* raster, void* progress,
                                  double padding);  // 1
  // The bounds that Rasterize takes when it is given none: the union of the set's art's
  // bounds (an empty rectangle when none of them has any).
  HostErr (*ComputeArtBounds)(HostArtSet set, HostRealRect* bounds);  // 2
  // The current document's visible layers as its printing plates (type kRasterizeCMYK
  // only; see platform/host/COLOR.md) over `bounds` (null: the union of the visible art's
  // bounds), into new raster art placed at (paintOrder, prep). With
  // kRasterizeDocumentNChannel the raster is N-channel: "Cyan", "Magenta", "Yellow",
  // "Black" and one channel per spot colour used; without it a CMYK raster, refused
  // ('UNIM') when the page uses a spot colour. Antialiasing below kSmoothFrom takes each
  // pixel's art at its centre; kRasterizeOffGrid as for Rasterize.
  HostErr (*RasterizeDocument)(const HostRasterizeSettings* settings, const HostRealRect* bounds,
                               int16_t paintOrder, HostArtHandle prep, HostArtHandle* raster,
                               void* progress);  // 3
  // Masks a raster by the set's art: a new clip group takes the raster's place with the
  // raster inside and the set's paths and compound paths on top of it as its clipping
  // paths. `moveArt` 1 moves the set's art into the group (it stands for the raster and the
  // art from then on); 0 clips with copies and leaves the art where it is. Any other art in
  // the set ('TYP!'), an empty set or a handle that is no raster ('PARM') makes nothing.
  HostErr (*CreateMask)(HostArtSet set, int32_t moveArt, HostArtHandle raster,
                        HostArtHandle* group);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostRasterizeSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostRasterizeSuite, CreateMask) == 4 * sizeof(HostProc));
static_assert(offsetof(HostRasterizeSuite, ComputeArtBounds) == 2 * sizeof(HostProc));
static_assert(offsetof(HostRasterizeSuite, RasterizeDocument) == 3 * sizeof(HostProc));

// ---- "AI Placed Suite" 10
// Placed art shows an image file (PNG, JPEG or TIFF), one point a pixel before its matrix.
// Its bounding box is {0, 0, width, -height}; a corner (x, y) of it lies on the page at
// (a x - c y + tx, -b x + d y + ty).
struct HostPlacedSuite {
  static constexpr const char* kName = host::suite::kPlaced;
  static constexpr int32_t kVersion = 10;
  HostErr (*GetPlacedFilePath)(HostArtHandle placed, HostFilePath path);  // 0
  // Reads the file ('FILE' when it cannot: the art stays as it was).
  HostErr (*SetPlacedFilePath)(HostArtHandle placed, HostFilePath path);  // 1
  HostErr (*GetPlacedMatrix)(HostArtHandle placed, HostRealMatrix* matrix);  // 2
  HostErr (*SetPlacedMatrix)(HostArtHandle placed, const HostRealMatrix* matrix);  // 3
  HostErr (*GetPlacedBoundingBox)(HostArtHandle placed, HostRealRect* bounds);  // 4
  // New placed art of a file, placed as the Art suite's NewArt places art.
  HostErr (*PlaceFile)(HostFilePath path, int16_t paintOrder, HostArtHandle prep,
                       HostArtHandle* placed);  // 5
  // Raster art of the placed art's pixels in its place (the file read when it was not yet,
  // 'FILE' when it cannot be), with its style, note and dictionary; the placed art is
  // disposed of. No dialog.
  HostErr (*MakePlacedArtNative)(HostArtHandle placed, HostArtHandle* raster);  // 6
  HostProc unbuilt[25];  // 7-31
};
static_assert(sizeof(HostPlacedSuite) == 32 * sizeof(HostProc));
static_assert(offsetof(HostPlacedSuite, PlaceFile) == 5 * sizeof(void*));

// One colorant of an N-channel space: process channel `process` (0..3) of `family`
// (hostraster::kRGB or kCMYK), named as that family names it, or, with `process` -1, the
// custom colour `custom`, named after it.
struct HostColorant {
  int16_t family;
  int16_t process;
  HostCustomColorHandle custom;
};

// ---- "AI Color Space Suite" 7
// Grey has the colorant "Gray"; RGB "Red", "Green", "Blue"; CMYK "Cyan", "Magenta",
// "Yellow", "Black"; alpha is no colorant. Spaces are kept by the host for the session:
// nothing to release.
struct HostColorSpaceSuite {
  static constexpr const char* kName = host::suite::kColorSpace;
  static constexpr int32_t kVersion = 7;
  // hostraster::kGrey, kRGB, kCMYK, kSeparation or kNChannel.
  HostErr (*GetFamily)(HostColorSpaceRef space, int16_t* family);  // 0
  HostErr (*HasAlpha)(HostColorSpaceRef space, HostBool* alpha);  // 1
  HostErr (*CountColorants)(HostColorSpaceRef space, int32_t* count);  // 2
  HostErr (*GetNthColorantName)(HostColorSpaceRef space, int32_t n,
                                HostUnicodeString name);  // 3
  // An N-channel space of 1..8 colorants (less one with alpha), in order.
  HostErr (*NewNChannelSpace)(const HostColorant* colorants, int32_t count, HostBool alpha,
                              HostColorSpaceRef* space);  // 4
  HostProc unbuilt[27];  // 5-31
};
static_assert(sizeof(HostColorSpaceSuite) == 32 * sizeof(HostProc));
