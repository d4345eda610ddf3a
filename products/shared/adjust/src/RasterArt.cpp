// The engine's raster work: tiles, the colourised grey image's fill, conversions between
// colour spaces and the adjuster's tables over the pixels.
//
// The host keeps a grey channel as ink (255 full ink); the engine and the adjusters read
// grey pixels as light (255 white), so grey channels are turned over on the way in and out.
#include "products/shared/adjust/RasterArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string_view>
#include <vector>

#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

namespace {

// The host's tile record interleaves at most this many channels of one raster.
constexpr int32_t kMaxChannels = 32;
constexpr HostErr kNoMemory = 0x214D454D;  // '!MEM'
// Returned for refusals decided here rather than by the host: a missing suite, an empty list of
// art, or a target or fill that has no conversion.
constexpr HostErr kUnsupported = -1;
// The host's separation space (inks of a colour space list, like the N-channel space).
constexpr int16_t kSeparationSpace = 4;

// The colour space field is a family code with the alpha flag or'ed in. Where there is alpha it is
// channel 0 and the colour channels start at 1, which the channel arithmetic below depends on.
bool hasAlpha(const HostRasterRecord& r) { return (r.colorSpace & hostraster::kAlpha) != 0; }
int16_t familyOf(const HostRasterRecord& r) {
  return static_cast<int16_t>(r.colorSpace & ~hostraster::kAlpha);
}
// The bit depth has to be tested along with the family, as an 8-bit grey raster has the same
// family code but unpacked rows.
bool isOneBit(const HostRasterRecord& r) {
  return familyOf(r) == hostraster::kGrey && r.bitsPerPixel == 1;
}
int32_t widthOf(const HostRasterRecord& r) { return r.bounds.right - r.bounds.left; }
int32_t heightOf(const HostRasterRecord& r) { return r.bounds.bottom - r.bounds.top; }
// A channel is one byte, so a 32-bit RGB raster with alpha gives 4. One-bit rasters are taken
// apart first because 1 / 8 would leave them with no channels.
int32_t channelsOf(const HostRasterRecord& r) { return isOneBit(r) ? 1 : r.bitsPerPixel / 8; }
// Picks out the one channel that must be turned over: channel 0 of a plain grey raster, channel 1
// when alpha comes first. Alpha itself and packed one-bit rows are left as they are.
bool grayChannel(const HostRasterRecord& r, int32_t channel) {
  return !isOneBit(r) && familyOf(r) == hostraster::kGrey && channel == (hasAlpha(r) ? 1 : 0);
}

using Tile = RasterTile;

// The callbacks return true to go on and false to give up. Most passes keep their outcome in a
// captured variable; rasterIsWhite uses the returned value itself.
template <class F>
bool forEachTile(const HostRasterRecord& r, F f) {
  return forEachRasterTile(widthOf(r), heightOf(r), f);
}

// The exclusive or maps v to 255 - v (200 becomes 55) and undoes itself when run again. Stepping
// by `stride` touches one byte of each pixel, so the other interleaved channels keep their values.
void turnOver(uint8_t* data, int32_t position, int32_t stride, int32_t pixels) {
  for (int32_t i = 0; i < pixels; ++i) data[i * stride + position] ^= 0xFF;
}

// One channel of the tile, read into or written from `position` of an interleaved buffer
// of `stride` bytes a pixel; a grey channel goes over as light (the buffer is left as it
// was after a write).
HostErr transferChannel(bool write, HostArtHandle art, const HostRasterRecord& r, const Tile& t,
                        int32_t channel, uint8_t* data, int32_t stride, int32_t position,
                        bool grayInk = false) {
  const int32_t tw = t.right - t.left, th = t.bottom - t.top;
  // `slice` is in the raster's own coordinates and names the channel to move, while `work` is the
  // same area counted from the tile's corner, with a single channel.
  const HostSlice slice{t.top, t.left, t.bottom, t.right, channel, channel + 1};
  const HostSlice work{0, 0, th, tw, 0, 1};
  HostTile tile{data, {0, 0, th, tw, 0, stride}, tw * stride, stride, {}};
  // Tells the host which byte of each interleaved pixel belongs to this channel, so several calls
  // with different positions can fill one buffer.
  tile.channelInterleave[0] = static_cast<int16_t>(position);
  const bool gray = grayInk || grayChannel(r, channel);
  if (!write) {
    const HostErr e = sAIRaster->GetRasterTile(art, &slice, &tile, &work);
    // Turned over after a successful read only; after a failed one the buffer is not touched again
    // here.
    if (e == 0 && gray) turnOver(data, position, stride, t.pixels());
    return e;
  }
  // The buffer is turned to ink for the host and back to light after the call, even if the write
  // fails, so a caller can go on using its levels.
  if (gray) turnOver(data, position, stride, t.pixels());
  const HostErr e = sAIRaster->SetRasterTile(art, &slice, &tile, &work);
  if (gray) turnOver(data, position, stride, t.pixels());
  return e;
}
HostErr readChannel(HostArtHandle art, const HostRasterRecord& r, const Tile& t, int32_t channel,
                    uint8_t* data, int32_t stride, int32_t position, bool grayInk = false) {
  return transferChannel(false, art, r, t, channel, data, stride, position, grayInk);
}
HostErr writeChannel(HostArtHandle art, const HostRasterRecord& r, const Tile& t, int32_t channel,
                     uint8_t* data, int32_t stride, int32_t position, bool grayInk = false) {
  return transferChannel(true, art, r, t, channel, data, stride, position, grayInk);
}

// Channels [first, first + count) of the tile in one host call, interleaved as a buffer of
// `count` bytes a pixel (none of them a grey channel the host keeps as ink).
HostErr transferChannelSpan(bool write, HostArtHandle art, const Tile& t, int32_t first,
                            int32_t count, uint8_t* data) {
  const int32_t tw = t.right - t.left, th = t.bottom - t.top;
  const HostSlice slice{t.top, t.left, t.bottom, t.right, first, first + count};
  const HostSlice work{0, 0, th, tw, 0, count};
  // Byte k of a pixel takes channel first + k. Nothing is turned over on this path, so channels
  // that need it must be sent through transferChannel, which channelSpan sees to.
  HostTile tile{data, work, tw * count, count, {0, 1, 2, 3, 4, 5, 6, 7}};
  return write ? sAIRaster->SetRasterTile(art, &slice, &tile, &work)
               : sAIRaster->GetRasterTile(art, &slice, &tile, &work);
}

// The first of `count` channels that follow one another (none missing, none kept as ink),
// so that a tile of them goes over in one call; -1 when they do not.
int32_t channelSpan(const HostRasterRecord& r, const int32_t* channels, int32_t count,
                    bool grayInk) {
  // For a CMYK raster with alpha the list 1, 2, 3, 4 gives 1, and one call moves four channels. A
  // list such as 1, -1, -1, 3 has gaps and gives -1, as does a grey channel, and the caller then
  // moves the channels one by one.
  if (grayInk || count < 1 || count > kMaxChannels || channels[0] < 0) return -1;
  for (int32_t j = 0; j < count; ++j)
    if (channels[j] != channels[0] + j || channels[j] >= channelsOf(r) ||
        grayChannel(r, channels[j]))
      return -1;
  return channels[0];
}

// An ink channel of a separation or N-channel raster: the host keeps every ink as ink but
// those named after the RGB channels, so an ink named "Gray" goes over as light too.
bool isChannelRaster(const HostRasterRecord& r) {
  const int16_t f = familyOf(r);
  return f == kSeparationSpace || f == hostraster::kNChannel;
}
// grayChannel answers for the grey family alone, so adjustRasterTiles asks this as well and hands
// the answer to the channel transfers as `grayInk`.
bool grayInkChannel(const HostRasterRecord& r, int32_t space) {
  return isChannelRaster(r) && space == pixelspace::kGray;
}

// Every channel of a tile interleaved, as the host keeps them (grey as ink).
HostErr transferAll(bool write, HostArtHandle art, const HostRasterRecord& r, const Tile& t,
                    uint8_t* data) {
  const int32_t tw = t.right - t.left, th = t.bottom - t.top, n = channelsOf(r);
  const HostSlice slice{t.top, t.left, t.bottom, t.right, 0, n};
  const HostSlice work{0, 0, th, tw, 0, n};
  // One-bit rows are packed eight pixels to a byte and rounded up to a whole byte: a tile 13
  // pixels wide takes 2 bytes a row. Code that reads these rows must use the same rounding.
  const int32_t rowBytes = isOneBit(r) ? (tw + 7) / 8 : tw * n;
  HostTile tile{data, {0, 0, th, tw, 0, n}, rowBytes, n, {0, 1, 2, 3, 4, 5, 6, 7}};
  return write ? sAIRaster->SetRasterTile(art, &slice, &tile, &work)
               : sAIRaster->GetRasterTile(art, &slice, &tile, &work);
}
// Size of the buffer for one tile, made once and used again for each tile of a walk. A tile of 50
// rows by 100 columns takes 50 * 13 = 650 bytes at one bit, or 20000 as 32-bit RGB with alpha.
// Negative sizes are raised to 0 before the cast, which would otherwise turn them into huge ones.
size_t tileBytes(const HostRasterRecord& r) {
  const TileSize size = rasterTileSize(widthOf(r), heightOf(r));
  const size_t rows = static_cast<size_t>((std::max)(size.rows, 0));
  const size_t columns = static_cast<size_t>((std::max)(size.columns, 0));
  return isOneBit(r) ? rows * ((columns + 7) / 8) : rows * columns * channelsOf(r);
}

// The leftmost pixel is the highest bit of its byte: x = 10 is found in byte 1 under the mask 0x80
// >> 2 = 0x20.
bool bitAt(const uint8_t* rows, int32_t rowBytes, int32_t x, int32_t y) {
  return (rows[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
}

// The colour a grey image's levels are mapped through, brought to the target's kind.
enum class Colorization { None, Found, Failed };
// None and Failed must be kept apart by the caller. None means there is no colour to map through,
// so the pixels may go through the host's conversion; Failed means there is a colour that could
// not be worked out, and converting without it would lose it.
Colorization colorizationOf(HostArtHandle image, const HostRasterRecord& r, int32_t targetKind,
                            HostColor& out) {
  HostPathStyle style{};
  HostColor color{colorkind::kNone, {}};
  if (sAIPathStyle != nullptr && sAIPathStyle->GetPathStyle(image, &style, nullptr) == 0 &&
      style.fillPaint && style.fill.color.kind != colorkind::kNone) {
    // A custom colour is first reduced to a process colour at its tint, as the mapping needs
    // components it can multiply by the coverage.
    color = style.fill.color;
    if (color.kind == colorkind::kCustom) {
      HostCustomColor definition{};
      if (sAICustomColor == nullptr ||
          sAICustomColor->GetCustomColor(color.c.custom.color, &definition) != 0)
        return Colorization::Failed;
      const std::optional<HostColor> process =
          processColorAtStrength(definition, color.c.custom.tint);
      if (!process) return Colorization::Failed;
      color = *process;
    }
  } else if (isOneBit(r) && (r.flags & rasterflag::kMask)) {
    // A one-bit mask without a fill still paints its set bits, so it is given full black rather
    // than None.
    color.kind = colorkind::kGray;
    color.c.gray = 1.0;  // black
  } else {
    return Colorization::None;
  }
  if (color.kind == targetKind) {
    out = color;
    return Colorization::Found;
  }
  // The wanted kind is put into `out` before the call, as that is the only way the converter is
  // told what to produce.
  out = HostColor{targetKind, {}};
  return convertAdjustmentColorRecord(color, out) == 0 ? Colorization::Found : Colorization::Failed;
}

}  // namespace

// An art set of the listed art with its bounds rasterized into a new raster placed at
// (order, prep), with padding when the settings ask for it.
HostErr rasterizeArts(const AutoRasterizeSettings& s, const std::vector<HostArtHandle>& arts,
                      int16_t order, HostArtHandle prep, HostArtHandle& raster) {
  // The host is given a set rather than a list, so an empty list is refused before a set is made.
  // The listed art is left where it is; removing it is up to the caller, once the raster is known
  // to exist.
  if (sAdjustRasterize == nullptr || sAIArtSet == nullptr || arts.empty()) return kUnsupported;
  HostArtSet set = nullptr;
  if (HostErr e = sAIArtSet->NewArtSet(&set)) return e;
  HostErr e = 0;
  // After the first error the remaining steps are skipped rather than returned from, so that the
  // set is disposed of on each path once it has been made.
  for (HostArtHandle a : arts)
    if (e == 0) e = sAIArtSet->AddArtToArtSet(set, a);
  HostRealRect bounds{};
  if (e == 0) e = sAdjustRasterize->ComputeArtBounds(set, &bounds);
  if (e == 0)
    e = s.padding > 0
            ? sAdjustRasterize->RasterizeWithPadding(set, &s.settings, &bounds, order, prep,
                                                     &raster, nullptr, s.padding)
            : sAdjustRasterize->Rasterize(set, &s.settings, &bounds, order, prep, &raster, nullptr);
  sAIArtSet->DisposeArtSet(&set);
  return e;
}

// The settings go back to their defaults first and each key is read on its own, so a document
// without the entry, or with a part of it, keeps the defaults for whatever is missing.
void readAutoRasterizeSettings(AutoRasterizeSettings& s) {
  s = AutoRasterizeSettings{};
  HostDictionaryRef document = nullptr;
  if (sAIDictionary == nullptr || sAIDocument == nullptr ||
      sAIDocument->GetDictionary(&document) != 0 || document == nullptr)
    return;
  HostDictionaryRef entry = nullptr;
  if (sAIDictionary->GetDictionaryEntry(document, sAIDictionary->Key("AI Auto Rasterize"),
                                        &entry) == 0 &&
      entry != nullptr) {
    int32_t i = 0;
    HostBool b = 0;
    double r = 0;
    auto key = [](const char* k) { return sAIDictionary->Key(k); };
    if (sAIDictionary->GetIntegerEntry(entry, key("colr"), &i) == 0) s.settings.type = i;
    if (sAIDictionary->GetIntegerEntry(entry, key("dpi."), &i) == 0) s.settings.resolution = i;
    // This entry and the mask one can only switch a setting on; a stored false leaves the default.
    // The spot entry further down is taken either way.
    if (sAIDictionary->GetBooleanEntry(entry, key("alis"), &b) == 0 && b)
      s.settings.antialiasing = 2;
    if (sAIDictionary->GetBooleanEntry(entry, key("mask"), &b) == 0 && b) s.createMask = true;
    if (sAIDictionary->GetRealEntry(entry, key("padd"), &r) == 0) s.padding = r;
    if (sAIDictionary->GetBooleanEntry(entry, key("spot"), &b) == 0) s.preserveSpots = b != 0;
    // Both dictionaries came from the host as counted references, so each is released once after
    // the reads. The early return above holds none.
    sAICountedObject->Release(entry);
  }
  sAICountedObject->Release(document);
}

bool rasterIsWhite(AdjustContext& context, HostArtHandle raster) {
  HostRasterRecord r{};
  if (sAIRaster == nullptr || sAIRaster->GetRasterInfo(raster, &r) != 0 || isOneBit(r))
    return false;
  const int16_t family = familyOf(r);
  if (family == hostraster::kRGB || family == hostraster::kCMYK) return true;
  auto* data = static_cast<uint8_t*>(context.scratchBuffer(tileBytes(r), 0));
  if (data == nullptr) return false;
  const int32_t n = channelsOf(r), grey = hasAlpha(r) ? 1 : 0;
  // The walk stops at the first visible pixel with ink, and a failed read also answers false. With
  // alpha first, a pixel of 0, 200 passes because it is fully transparent, 255, 0 passes as white,
  // and 10, 200 does not pass, since even faint ink shows.
  return forEachTile(r, [&](const Tile& t) {
    if (transferAll(false, raster, r, t, data) != 0) return false;
    for (int32_t i = 0; i < t.pixels(); ++i) {
      const uint8_t* p = data + static_cast<size_t>(i) * n;
      if ((grey == 0 || p[0] != 0) && p[grey] != 0) return false;  // the host's ink 0 is white
    }
    return true;
  });
}

HostErr convertRasterColorSpace(AdjustContext& context, HostArtHandle image, HostArtHandle* out,
                                int16_t target) {
  // Cleared before anything can fail, so a caller can test the handle after an error. The new
  // raster belongs to the caller on success, and the source image is not altered or removed.
  if (out) *out = nullptr;
  if (sAIColorConversion == nullptr || sAIRaster == nullptr || out == nullptr) return kUnsupported;
  HostRasterRecord r{};
  if (HostErr e = sAIRaster->GetRasterInfo(image, &r)) return e;
  int16_t space = 0, bits = 0;
  // The grey defaults serve both the grey and the one-ink target. The one-ink target fills its
  // pixels from the table, so its pixel space is not used for a conversion.
  int32_t kind = colorkind::kGray, pixelSpace = hostcolor::kGrey;
  switch (target) {
    case rastercode::kGray: space = hostraster::kGrey, bits = 8; break;
    case rastercode::kRGB:
      space = hostraster::kRGB, bits = 24, kind = colorkind::kThree, pixelSpace = hostcolor::kRGB;
      break;
    case rastercode::kCMYK:
      space = hostraster::kCMYK, bits = 32, kind = colorkind::kFour, pixelSpace = hostcolor::kCMYK;
      break;
    case rastercode::kOneInk: space = hostraster::kNChannel, bits = 8; break;
    default: return kUnsupported;
  }
  const bool oneInk = target == rastercode::kOneInk;
  if (oneInk && (familyOf(r) != hostraster::kGrey || sAdjustColorSpace == nullptr))
    return kUnsupported;
  // The clear bits of a one-bit mask are see-through rather than white, so its result gains an
  // alpha channel although the source has none.
  const bool oneBit = isOneBit(r), mask = oneBit && (r.flags & rasterflag::kMask);
  const bool alpha = hasAlpha(r) || mask;
  // Alpha adds one byte a pixel, so a CMYK target goes from 32 to 40 bits. The space code, the
  // depth and the converter's pixel space must change together, or the layouts would disagree.
  if (alpha) {
    space |= hostraster::kAlpha;
    bits = static_cast<int16_t>(bits + 8);
    pixelSpace = pixelSpace == hostcolor::kGrey  ? hostcolor::kAlphaGrey
                 : pixelSpace == hostcolor::kRGB ? hostcolor::kAlphaRGB
                                                 : hostcolor::kAlphaCMYK;
  }
  HostArtHandle made = nullptr;
  if (HostErr e = sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAbove, image, &made)) return e;
  // From here on the new art exists, so error returns go through this to dispose of it and leave
  // nothing half made in the document.
  auto fail = [&](HostErr e) {
    sAIArt->DisposeArt(made);
    return e;
  };
  const HostRasterRecord record{0, r.bounds, 0, space, bits, -1};
  if (HostErr e = sAIRaster->SetRasterInfo(made, &record)) return fail(e);

  // The levels' table, as host bytes of the target (grey as ink).
  const int32_t outBytes = bits / 8 - (alpha ? 1 : 0);
  // Indexed by level of light: entry 0 is full coverage of the colour and entry 255 is none. With
  // `useTable` left false the pixels go through the host's converter instead.
  std::array<std::array<uint8_t, 4>, 256> table{};
  bool useTable = false;
  if (oneInk) {
    // The ink is the colourising fill's custom colour; the levels carry its tint.
    HostPathStyle style{};
    if (sAIPathStyle == nullptr || sAIPathStyle->GetPathStyle(image, &style, nullptr) != 0 ||
        !style.fillPaint || style.fill.color.kind != colorkind::kCustom)
      return fail(kUnsupported);
    const HostColorant ink{0, -1, style.fill.color.c.custom.color};
    HostColorSpaceRef inks = nullptr;
    if (HostErr e = sAdjustColorSpace->NewNChannelSpace(&ink, 1, alpha ? 1 : 0, &inks))
      return fail(e);
    if (HostErr e = sAIRaster->SetRasterColorSpace(made, inks)) return fail(e);
    // Tint counts away from full ink, so a tint of 0.25 leaves a strength of 0.75. Level 0 then
    // gives 255 * 0.75, cut to 191, level 155 gives 75, and level 255 gives no ink.
    const double strength = 1.0 - style.fill.color.c.custom.tint;
    for (int j = 0; j < 256; ++j)
      table[static_cast<size_t>(j)][0] = static_cast<uint8_t>((255 - j) * strength);
    useTable = true;
    // An inverted grey image swaps the ends of the table, so the pixel loop needs no case for it.
    // One-bit rasters are left out because their inversion is settled when the bits are expanded.
    if (!oneBit && (r.flags & rasterflag::kGrayInverted)) std::reverse(table.begin(), table.end());
  } else if (familyOf(r) == hostraster::kGrey) {
    HostColor c{};
    const Colorization found = colorizationOf(image, r, kind, c);
    if (found == Colorization::Failed) return fail(kUnsupported);
    useTable = found == Colorization::Found;
    // The flag in the loop's condition leaves the table empty when no colour was found.
    for (int j = 0; useTable && j < 256; ++j) {
      const double coverage = 255 - j;
      auto& e = table[static_cast<size_t>(j)];
      if (kind == colorkind::kGray) {
        const double v = 1.0 - c.c.gray;  // the colour's lightness
        // Comes down to coverage times the colour's ink, cut to a whole number: a gray of 0.5 at
        // level 55 has coverage 200 and gives 100, already in the host's ink sense.
        e[0] = static_cast<uint8_t>(255 - (255 - static_cast<int>(coverage * (1.0 - v))));
      } else if (kind == colorkind::kFour) {
        const auto& f = c.c.four;
        const double inks[4] = {f.cyan, f.magenta, f.yellow, f.black};
        // Each ink is scaled by the coverage, so a cyan of 0.5 at level 155 (coverage 100) gives
        // 50, and level 255 leaves the paper bare.
        for (int k = 0; k < 4; ++k) e[k] = static_cast<uint8_t>(coverage * inks[k]);
      } else {
        const auto& t = c.c.three;
        const double light[3] = {t.red, t.green, t.blue};
        // For light the coverage is taken away from white: a red of 0.5 at coverage 100 gives 255
        // - 50 = 205, and no coverage gives 255.
        for (int k = 0; k < 3; ++k)
          e[k] = static_cast<uint8_t>(255 - static_cast<int>(coverage * (1.0 - light[k])));
      }
    }
    if (useTable && !oneBit && (r.flags & rasterflag::kGrayInverted))
      std::reverse(table.begin(), table.end());
  }

  // The bounds alone do not place a raster on the page, so the matrix is carried over for the new
  // one to cover the same area.
  HostRealMatrix matrix{};
  if (HostErr e = sAIRaster->GetRasterMatrix(image, &matrix)) return fail(e);
  if (HostErr e = sAIRaster->SetRasterMatrix(made, &matrix)) return fail(e);

  // One scratch buffer is cut into three parts in a row: the source tile, the converted tile, and
  // one byte a pixel for expanded one-bit levels. The three sizes here must match the offsets
  // taken below.
  const TileSize size = rasterTileSize(widthOf(r), heightOf(r));
  const size_t tilePixels = static_cast<size_t>(size.rows) * size.columns;
  const size_t sourceBytes = tileBytes(r);
  auto* buffer = static_cast<uint8_t*>(context.scratchBuffer(
      sourceBytes + tilePixels * static_cast<size_t>(bits / 8) + tilePixels, 0));
  if (buffer == nullptr) return fail(kNoMemory);
  uint8_t* source = buffer;
  uint8_t* result = buffer + sourceBytes;
  uint8_t* expanded = result + tilePixels * static_cast<size_t>(bits / 8);
  const HostRasterRecord made_r = record;
  const bool bitsInverted = (r.flags & rasterflag::kBitsInverted) != 0;
  const int32_t sourceChannels = channelsOf(r);
  const HostColorConvertOptions convert{hostcolor::kPurposeExport};
  HostErr last = 0;
  const int32_t sourceSpace = [&] {
    const int16_t f = familyOf(r);
    const bool a = hasAlpha(r);
    if (f == hostraster::kRGB) return a ? hostcolor::kAlphaRGB : hostcolor::kRGB;
    if (f == hostraster::kCMYK) return a ? hostcolor::kAlphaCMYK : hostcolor::kCMYK;
    return a ? hostcolor::kAlphaGrey : hostcolor::kGrey;
  }();
  // The walk's own result is not looked at. `last` keeps the host's error, which tells a failure
  // from a normal end and is what the caller gets back.
  forEachTile(r, [&](const Tile& t) {
    if ((last = transferAll(false, image, r, t, source)) != 0) return false;
    const int32_t tw = t.right - t.left, n = t.pixels();
    const int32_t rowBytes = (tw + 7) / 8;
    const int32_t stride = bits / 8;
    if (oneBit) {
      // Expanded to grey levels, bit 1 full coverage (level 0).
      for (int32_t i = 0; i < n; ++i) {
        // The comparison works as an exclusive or: with the inverted flag set, a 0 bit counts as
        // covered and a 1 bit as empty.
        const bool on = bitAt(source, rowBytes, i % tw, i / tw) != bitsInverted;
        expanded[i] = on ? 0 : 255;
      }
    }
    if (useTable) {
      for (int32_t i = 0; i < n; ++i) {
        uint8_t* d = result + static_cast<size_t>(i) * stride;
        int level = 0;
        if (oneBit) {
          level = expanded[i];
          // For a mask the bit goes into alpha, 255 where covered and 0 elsewhere. The colour is
          // then taken from entry 0 for both, so clear pixels carry the full colour as well, under
          // zero opacity.
          if (alpha) {
            *d++ = level == 0 ? 255 : 0;
            level = 0;
          }
        } else {
          const uint8_t* p = source + static_cast<size_t>(i) * sourceChannels;
          if (alpha) *d++ = p[0];
          // The tile was read without turning over, so an ink of 200 must become level 55 before
          // it can index the table.
          level = 255 - p[alpha ? 1 : 0];  // the host's ink as a level of light
        }
        // `d` has already moved past an alpha byte if there is one, and `outBytes` leaves alpha
        // out, so the copy fills exactly the rest of the pixel.
        std::memcpy(d, table[static_cast<size_t>(level)].data(), static_cast<size_t>(outBytes));
      }
    } else {
      const uint8_t* from = source;
      int32_t fromSpace = sourceSpace;
      if (oneBit) {
        // The converter takes grey as the host keeps it, so the expanded levels go back to ink: a
        // covered pixel becomes 255. A one-bit mask does not come this way, since colorizationOf
        // gives it black at least, or fails.
        for (int32_t i = 0; i < n; ++i) expanded[i] = static_cast<uint8_t>(255 - expanded[i]);
        from = expanded;
        fromSpace = hostcolor::kGrey;
      }
      if ((last = sAIColorConversion->ConvertImageColor(fromSpace, from, pixelSpace, result, n,
                                                        &convert, nullptr)) != 0)
        return false;
    }
    return (last = transferAll(true, made, made_r, t, result)) == 0;
  });
  // A failure in any tile drops the whole new raster; the handle is passed out only after all the
  // tiles were written.
  if (last != 0) return fail(last);
  *out = made;
  return 0;
}

// ---- The adjuster's passes

bool SAdjustment::adjustRasterTiles(HostArtHandle raster, const HostRasterRecord& record,
                                    int32_t* channels, int32_t count, int32_t space) {
  // Asked first with no pixels, so an adjuster that turns the space down costs neither a buffer
  // nor a tile read.
  if (!adjustPixels(space, nullptr, 0, 0, record.flags)) return false;
  // Callers number the colour channels from 0 without alpha. The list is shifted in place, so 0,
  // -1, -1, 2 becomes 1, -1, -1, 3; callers must pass a list they do not need afterwards, and
  // missing channels stay at -1.
  if (hasAlpha(record))
    for (int32_t j = 0; j < count; ++j)
      if (channels[j] >= 0) ++channels[j];
  const TileSize size = rasterTileSize(widthOf(record), heightOf(record));
  const size_t work = static_cast<size_t>(size.rows) * size.columns * count;
  // The second half holds the tile, the first the RGB of a Safe CMYK round trip.
  auto* buffer = static_cast<uint8_t*>(context().scratchBuffer(2 * work, 0));
  if (buffer == nullptr) return false;
  uint8_t* pixels = buffer + work;
  const bool grayInk = grayInkChannel(record, space);
  bool written = false;
  const HostColorConvertOptions convert{hostcolor::kPurposeExport};
  // Channels that follow one another go over in one call a tile each way.
  const int32_t span = channelSpan(record, channels, count, grayInk);
  forEachTile(record, [&](const Tile& t) {
    const int32_t n = t.pixels();
    // When the channels do not follow one another, or the single call fails, the tile is read
    // channel by channel. The buffer is cleared first so that a missing channel reaches the
    // adjuster as 0 and not as bytes left from the tile before.
    if (span < 0 || transferChannelSpan(false, raster, t, span, count, pixels) != 0) {
      std::memset(pixels, 0, static_cast<size_t>(n) * count);
      for (int32_t j = 0; j < count; ++j)
        if (channels[j] >= 0 && channels[j] < kMaxChannels)
          readChannel(raster, record, t, channels[j], pixels, count, j, grayInk);
    }
    // False here means the adjuster left this tile alone, so it is not written back and the walk
    // goes on.
    if (!adjustPixels(space, pixels, static_cast<size_t>(n), static_cast<size_t>(n) * count,
                      record.flags))
      return true;
    // The adjusted inks are sent through RGB and back, which brings them to a mix the host's own
    // conversion produces. The RGB copy needs 3 of the 4 bytes a pixel kept in the first half; if
    // the way out fails, the adjusted inks stand.
    if (space == pixelspace::kCMYK && context().run.safeCMYK &&
        sAIColorConversion->ConvertImageColor(hostcolor::kCMYK, pixels, hostcolor::kRGB, buffer, n,
                                              &convert, nullptr) == 0)
      sAIColorConversion->ConvertImageColor(hostcolor::kRGB, buffer, hostcolor::kCMYK, pixels, n,
                                            &convert, nullptr);
    if (span >= 0) {
      if (transferChannelSpan(true, raster, t, span, count, pixels) == 0) written = true;
      return true;
    }
    // Results for missing channels are dropped, as there is nowhere to write them. One channel
    // written in one tile is enough to report a change, and a tile that fails does not stop the
    // rest.
    for (int32_t j = 0; j < count; ++j)
      if (channels[j] >= 0 && channels[j] < kMaxChannels &&
          writeChannel(raster, record, t, channels[j], pixels, count, j, grayInk) == 0)
        written = true;
    return true;
  });
  return written;
}

// Alpha is adjusted on its own, after or without the colour channels. It is channel 0, which
// transferChannel does not turn over, so the adjuster gets the opacity bytes as the host stores
// them. As with the colours, a call without data asks first whether there is work to do.
bool SAdjustment::adjustRasterAlpha(HostArtHandle raster, const HostRasterRecord& record) {
  if (!hasAlpha(record) || !adjustExtraChannel(nullptr, 0, 0, record.flags)) return false;
  const TileSize size = rasterTileSize(widthOf(record), heightOf(record));
  auto* bytes = static_cast<uint8_t*>(
      context().scratchBuffer(static_cast<size_t>(size.rows) * size.columns, 0));
  if (bytes == nullptr) return false;
  bool written = false;
  forEachTile(record, [&](const Tile& t) {
    const auto n = static_cast<size_t>(t.pixels());
    if (readChannel(raster, record, t, 0, bytes, 1, 0) == 0 &&
        adjustExtraChannel(bytes, n, n, record.flags) &&
        writeChannel(raster, record, t, 0, bytes, 1, 0) == 0)
      written = true;
    return true;
  });
  return written;
}

// Runs the adjuster over all 256 strengths of one spot ink and turns the answers into a byte table
// for the channel. With `tint`, the strongest answer is moved into the tint and the table is
// scaled to it, so the pixels keep their full range. Say the tint is 0.2 and the adjuster halves
// the ink: the peak falls from 0.8 to 0.4, the table comes out as identity, and just the tint
// changes, to 0.6.
bool SAdjustment::adjustSpotChannel(HostArtHandle raster, const HostRasterRecord& record,
                                    int32_t channel, HostCustomColorHandle color, double* tint,
                                    bool invert) {
  const double c = tint ? 1.0 - *tint : 1.0;
  std::array<double, 256> strength{};
  bool changed = false;
  double e = 0.0;
  for (int n = 255; n >= 0; --n) {
    // The tint the viewer sees for this byte: with c = 0.5, a byte of 51 is a strength of 0.2 *
    // 0.5 = 0.1, so the tint is 0.9.
    const double t = 1.0 - static_cast<double>(static_cast<float>(n) / 255.0f) * c;
    HostColor probe{colorkind::kCustom, {}};
    probe.c.custom = {color, t};
    if (adjustColor(probe)) changed = true;
    // If the adjuster turns the spot into another kind of colour, there is no tint to read, so the
    // strength from before the adjustment is kept.
    const double s = probe.kind == colorkind::kCustom ? 1.0 - probe.c.custom.tint : 1.0 - t;
    // Stored from the strong end: entry 0 belongs to byte 255 and entry 255 to byte 0. The table
    // below depends on this order.
    strength[static_cast<size_t>(255 - n)] = s;
    e = (std::max)(e, s);
  }
  if (!changed) return false;
  // Without a tint there is nowhere to keep a scale, so the divisor stays at c, which is 1, and
  // the strengths go into the bytes as they are.
  if (!tint) e = c;
  std::array<uint8_t, 256> table{};
  auto byteOf = [](double v) {
    return static_cast<uint8_t>(std::clamp(std::trunc(v * 255.0 + 0.5), 0.0, 255.0));
  };
  // With `invert` the bytes are light, so byte i stands for ink 255 - i, which is strength[i], and
  // the result is turned back to light. Otherwise byte i is ink and its strength sits at 255 - i.
  for (size_t i = 0; i < 256; ++i) {
    if (e <= 0.0)  // every tint adjusts to no ink
      table[i] = invert ? 255 : 0;
    else
      table[i] = invert ? static_cast<uint8_t>(255 - byteOf(strength[i] / e))
                        : byteOf(strength[255 - i] / e);
  }
  // When each byte maps to itself the tile pass is skipped; a change can then still come from the
  // tint alone.
  bool identity = true;
  for (size_t i = 0; i < 256; ++i) identity = identity && table[i] == i;
  if (!identity) {
    // The caller counts ink channels without alpha, so the offset is added here for the transfer,
    // which counts from the raster's first channel.
    const int32_t a = channel + (hasAlpha(record) ? 1 : 0);
    const TileSize size = rasterTileSize(widthOf(record), heightOf(record));
    auto* bytes = static_cast<uint8_t*>(
        context().scratchBuffer(static_cast<size_t>(size.rows) * size.columns, 0));
    if (bytes != nullptr && a < kMaxChannels)
      forEachTile(record, [&](const Tile& t) {
        if (readChannel(raster, record, t, a, bytes, 1, 0) != 0) return true;
        for (int32_t i = 0; i < t.pixels(); ++i) bytes[i] = table[bytes[i]];
        writeChannel(raster, record, t, a, bytes, 1, 0);
        return true;
      });
  }
  // The tint is handed back only if the peak strength moved. The caller must then store it with
  // the fill, because the rewritten bytes are scaled to the new tint.
  if (tint && e != c) {
    *tint = 1.0 - e;
    return true;
  }
  return !identity;
}

// Sorts the raster's inks by name. Spot inks are adjusted one at a time as they are met, while
// process inks are gathered and adjusted together afterwards, since an adjuster needs all the
// components of a pixel at once.
bool SAdjustment::adjustChannelRaster(HostArtHandle raster, const HostRasterRecord& record) {
  if (sAdjustColorSpace == nullptr || sAIUnicodeString == nullptr || sAICustomColor == nullptr)
    return false;
  HostColorSpaceRef space = nullptr;
  int32_t inks = 0;
  if (sAIRaster->GetRasterColorSpace(raster, &space) != 0 || space == nullptr ||
      sAdjustColorSpace->CountColorants(space, &inks) != 0)
    return false;
  // The process channels by name, the first ink of each name; later ones are passed over.
  static constexpr std::u16string_view kProcess[] = {u"Cyan", u"Magenta", u"Yellow", u"Black",
                                                     u"Red",  u"Green",   u"Blue",   u"Gray"};
  // Slots hold the ink's index without alpha, -1 for a name not present. Inks named Cyan, then a
  // spot, then Black give 0, -1, -1, 2 for the CMYK slots; the absent two are then read as 0 and
  // never written.
  std::array<int32_t, std::size(kProcess)> process{};
  process.fill(-1);
  const int32_t first = hasAlpha(record) ? 1 : 0;
  bool changed = false;
  for (int32_t n = 0; n < inks; ++n) {
    pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
    const char16_t* units = nullptr;
    int32_t length = 0;
    if (sAdjustColorSpace->GetNthColorantName(space, n, name.get()) != 0 ||
        sAIUnicodeString->GetUTF16(name.get(), &units, &length) != 0)
      continue;
    const std::u16string_view text(units, static_cast<size_t>((std::max)(length, 0)));
    const auto known = std::find(std::begin(kProcess), std::end(kProcess), text);
    if (known != std::end(kProcess)) {
      int32_t& slot = process[static_cast<size_t>(known - std::begin(kProcess))];
      if (slot < 0) slot = n;
      continue;
    }
    // A spot ink: the document's custom colour of its name.
    HostCustomColorHandle color = nullptr;
    if (n + first >= kMaxChannels ||
        sAICustomColor->GetCustomColorByName(name.get(), &color) != 0 || color == nullptr)
      continue;
    // The call stands to the left of the ||, so it runs even when an earlier ink has already
    // changed. No tint is passed, as an ink channel has no fill to hold one, and the bytes are
    // ink, hence no inversion.
    changed = adjustSpotChannel(raster, record, n, color, nullptr, false) || changed;
  }
  // rasterColorSpace may replace the code it is given with the space it would rather work in.
  // These channels are adjusted where they are and not converted, so a different answer counts as
  // a refusal.
  auto accepts = [&](int16_t code) {
    int16_t asked = code;
    return rasterColorSpace(asked) && asked == code;
  };
  const DocumentColorModel model = context().documentColorModel;
  // One process ink out of the group is enough to run the pass.
  const bool anyCmyk =
      std::any_of(process.begin(), process.begin() + 4, [](int32_t c) { return c >= 0; });
  const bool anyRgb =
      std::any_of(process.begin() + 4, process.begin() + 7, [](int32_t c) { return c >= 0; });
  // The CMYK and RGB groups are adjusted only in a document of the same model, while a gray ink
  // goes through in either.
  if (anyCmyk && model == DocumentColorModel::Cmyk && accepts(rastercode::kCMYK)) {
    std::array<int32_t, 4> list{process[0], process[1], process[2], process[3]};
    changed = adjustRasterTiles(raster, record, list.data(), 4, pixelspace::kCMYK) || changed;
  }
  if (anyRgb && model == DocumentColorModel::Rgb && accepts(rastercode::kRGB)) {
    std::array<int32_t, 3> list{process[4], process[5], process[6]};
    changed = adjustRasterTiles(raster, record, list.data(), 3, pixelspace::kRGB) || changed;
  }
  if (process[7] >= 0 && accepts(rastercode::kGray)) {
    int32_t gray = process[7];
    changed = adjustRasterTiles(raster, record, &gray, 1, pixelspace::kGray) || changed;
  }
  // Alpha is asked about under its own code and does not depend on whether any ink was adjusted.
  int16_t alpha = rastercode::kAlpha;
  if (hasAlpha(record) && rasterColorSpace(alpha))
    changed = adjustRasterAlpha(raster, record) || changed;
  return changed;
}

// Rasterized art no longer tells fill, stroke, text and image apart, so all four must be open to
// adjustment before any of it may be flattened.
bool SAdjustment::autoRasterizeCondition() const {
  return options.autoRasterize && options.adjustFill && options.adjustStroke &&
         options.adjustText && options.adjustBitmap;
}

// On success `art` is changed to the new raster and the old handle must not be used as if it were
// still the art's own. On failure the handle and the object stay as they were.
bool SAdjustment::rasterizeInPlace(HostArtHandle& art) {
  HostArtHandle raster = nullptr;
  if (rasterizeArts(context().rasterize, {art}, hostart::kPlaceAbove, art, raster) != 0 ||
      raster == nullptr)
    return false;
  // With a mask asked for, the object clips the raster inside the group the host makes and
  // stays; without one, or when the host cannot mask by it, the raster stands for it.
  bool masked = false;
  if (context().rasterize.createMask && sAIArtSet != nullptr) {
    HostArtSet set = nullptr;
    if (sAIArtSet->NewArtSet(&set) == 0) {
      HostArtHandle group = nullptr;
      // The mask counts as made only if the host returns a group. In that case the object has
      // become the clip and must not be disposed of below.
      masked = sAIArtSet->AddArtToArtSet(set, art) == 0 &&
               sAdjustRasterize->CreateMask(set, 1, raster, &group) == 0 && group != nullptr;
      sAIArtSet->DisposeArtSet(&set);
    }
  }
  if (!masked) sAIArt->DisposeArt(art);
  art = raster;
  return true;
}

// Replaces a group's children with one raster inside the group. An empty group makes rasterizeArts
// refuse, so it returns false and nothing is changed.
bool SAdjustment::rasterizeGroupContents(HostArtHandle group) {
  // The children are listed before the raster is made, because it is placed among them and a later
  // walk would meet it too. They are disposed of only once it exists, so a failure keeps the
  // group's contents.
  std::vector<HostArtHandle> children;
  HostArtHandle child = nullptr;
  sAIArt->GetArtFirstChild(group, &child);
  while (child) {
    children.push_back(child);
    if (sAIArt->GetArtSibling(child, &child) != 0) break;
  }
  HostArtHandle raster = nullptr;
  if (rasterizeArts(context().rasterize, children, hostart::kPlaceInsideOnTop, group, raster) != 0)
    return false;
  for (HostArtHandle a : children) sAIArt->DisposeArt(a);
  return true;
}

// Adjusts one raster by the shortest way open to it: ink by ink, through its fill alone, or over
// its pixels, with a conversion before or after. The handle may be replaced by a new raster, and
// the old one is then disposed of, so callers must go on with the handle as it is after the call.
bool SAdjustment::adjustRasterArt(HostArtHandle& raster) {
  RunFlags& run = context().run;
  // Cleared ahead of all the returns, so that no raster is adjusted under flags left on by art
  // handled before it.
  run.richBlackActive = run.overprintBlackActive = false;
  if (!options.adjustBitmap || sAIRaster == nullptr) return false;
  HostRasterRecord r{};
  if (sAIRaster->GetRasterInfo(raster, &r) != 0) return false;
  if (isChannelRaster(r)) return adjustChannelRaster(raster, r);
  const int16_t family = familyOf(r);
  const bool alpha = hasAlpha(r), oneBit = isOneBit(r);
  // The depth is checked with the space because channelsOf counts bytes: 48-bit RGB would pass for
  // six channels. Anything but one byte a channel, or one-bit grey, is left alone.
  const bool supported =
      (r.colorSpace == hostraster::kGrey && (r.bitsPerPixel == 8 || oneBit)) ||
      (r.colorSpace == (hostraster::kGrey | hostraster::kAlpha) && r.bitsPerPixel == 16) ||
      (r.colorSpace == hostraster::kRGB && r.bitsPerPixel == 24) ||
      (r.colorSpace == (hostraster::kRGB | hostraster::kAlpha) && r.bitsPerPixel == 32) ||
      (r.colorSpace == hostraster::kCMYK && r.bitsPerPixel == 32) ||
      (r.colorSpace == (hostraster::kCMYK | hostraster::kAlpha) && r.bitsPerPixel == 40);
  if (!supported) return false;
  const bool mask = (r.flags & rasterflag::kMask) != 0;

  // A grey image painted with a fill shows in that colour.
  bool converting = false, changed = false;
  // A fill is looked for on grey levels and on one-bit masks; a plain one-bit image skips this and
  // has its bits adjusted.
  if (family == hostraster::kGrey && !(oneBit && !mask)) {
    HostPathStyle style{};
    if (sAIPathStyle->GetPathStyle(raster, &style, nullptr) == 0 && style.fillPaint &&
        style.fill.color.kind != colorkind::kNone) {
      HostColor& fill = style.fill.color;
      const bool custom = fill.kind == colorkind::kCustom;
      HostCustomColor definition{};
      // A registration colour, or a custom colour whose definition cannot be read, leaves the
      // whole raster untouched, alpha included.
      if (custom && (sAICustomColor->GetCustomColor(fill.c.custom.color, &definition) != 0 ||
                     (definition.flags & hostpaint::kRegistrationColor)))
        return false;
      // A grey image with alpha and a process colour fill goes past this block, and its grey
      // pixels are adjusted directly.
      if (custom || !alpha) {
        if (style.fill.overprint && options.Overprint == overprint::kIgnoreOverprinted)
          return false;
        const bool spot = custom && (definition.flags & hostpaint::kSpotColor);
        bool handled = true;
        double probe = 0.0;
        // A spot whose tint can be adjusted has its levels remapped and its tint moved in one go.
        // Grey bytes are read as light, so the table is asked for inverted unless the image itself
        // is flagged as inverted.
        if (spot && !oneBit && adjustSpotTint(fill.c.custom.color, probe)) {
          double tint = fill.c.custom.tint;
          if (adjustSpotChannel(raster, r, 0, fill.c.custom.color, &tint,
                                !(r.flags & rasterflag::kGrayInverted))) {
            changed = true;
            fill.c.custom.tint = tint;
          }
        } else if (spot || !options.convertColGrayImg) {
          // Here the adjusted fill alone recolours the image and its grey levels are not
          // rewritten.
          changed = adjustColor(fill);
        } else {
          handled = false;
          // A process fill, with the option on, is to be worked into the pixels. The fill is not
          // adjusted here, since the converted pixels will be, and adjusting both would apply the
          // change twice.
          converting = true;
        }
        if (style.fill.overprint && options.overprintColGrayImg &&
            (options.Overprint == overprint::kRemove ||
             options.Overprint == overprint::kRemoveWhenWhite) &&
            (options.overprintSpots || !spot)) {
          // Under the remove-when-white setting the overprint stays unless the fill is white or
          // the raster is. The fill is tested after its adjustment, so one that has just become
          // white loses its overprint.
          const bool keep = options.Overprint == overprint::kRemoveWhenWhite &&
                            !(isWhiteColor(fill) || rasterIsWhite(context(), raster));
          if (!keep) {
            style.fill.overprint = 0;
            changed = true;
          }
        }
        // Tint, colour and overprint changes are stored in one write. It comes before any
        // conversion, which reads the fill from the art and not from this copy.
        if (changed && sAIPathStyle->SetPathStyle(raster, &style) != 0) return false;
        // A raster settled through its fill ends here, after its alpha. A converting one goes on
        // to the pixels and carries `changed` along for the early returns.
        if (handled) {
          int16_t code = rastercode::kAlpha;
          if (alpha && rasterColorSpace(code)) changed = adjustRasterAlpha(raster, r) || changed;
          return changed;
        }
      }
    }
  }

  // The pixels, in the document's model or the adjuster's working space.
  const int16_t s = oneBit ? (mask ? rastercode::kMaskBitmap : rastercode::kBitmap) : family;
  const bool cmykDocument = context().documentColorModel == DocumentColorModel::Cmyk;
  const bool rgbDocument = context().documentColorModel == DocumentColorModel::Rgb;
  // `o` is the space the document calls for: a converting image goes to the document's model, and
  // RGB or CMYK pixels go to the other model when the document uses it.
  int16_t o = s;
  if (converting) o = cmykDocument ? rastercode::kCMYK : rastercode::kRGB;
  else if (s == rastercode::kRGB && cmykDocument) o = rastercode::kCMYK;
  else if (s == rastercode::kCMYK && rgbDocument) o = rastercode::kRGB;
  // rasterColorSpace may rewrite `t`, which is the space the finished raster should have, so `o`
  // is kept apart from it.
  int16_t t = o;
  const bool accepted = rasterColorSpace(t);
  if (converting && !accepted) return changed;
  // When the document calls for a change its space is the one to work in; otherwise the adjuster's
  // answer is.
  const int16_t u = o == s ? t : o;
  HostArtHandle made = nullptr;
  HostArtHandle work = raster;
  HostRasterRecord wr = r;
  int16_t current = s;
  // The codes are compared as numbers. A move to a higher code is made before the adjustment, and
  // a move to a lower one waits until after it. One-bit codes are below 0, so a one-bit image that
  // the adjuster wants as grey is made grey first.
  if (u > s) {
    // A failed conversion leaves the original raster in place, and only what was done to its fill
    // is reported.
    if (convertRasterColorSpace(context(), raster, &made, u) != 0 ||
        sAIRaster->GetRasterInfo(made, &wr) != 0) {
      if (made) sAIArt->DisposeArt(made);
      return changed;
    }
    work = made;
    current = u;
  }
  bool result = changed;
  if (accepted) {
    // The bits are handed over packed, eight pixels to a byte, so the pixel count and the byte
    // count differ: a tile of 13 by 10 has 130 pixels in 20 bytes.
    if (current < 0) {
      // A one-bit image keeps its packed rows.
      if (adjustPixels(pixelspace::kBitmap, nullptr, 0, 0, wr.flags)) {
        auto* bytes = static_cast<uint8_t*>(context().scratchBuffer(tileBytes(wr), 0));
        if (bytes != nullptr)
          forEachTile(wr, [&](const Tile& tile) {
            const int32_t tw = tile.right - tile.left;
            const size_t count = static_cast<size_t>((tw + 7) / 8) * (tile.bottom - tile.top);
            if (transferAll(false, work, wr, tile, bytes) == 0 &&
                adjustPixels(pixelspace::kBitmap, bytes, static_cast<size_t>(tile.pixels()), count,
                             wr.flags) &&
                transferAll(true, work, wr, tile, bytes) == 0)
              result = true;
            return true;
          });
      }
    } else {
      const int32_t space = current == rastercode::kCMYK  ? pixelspace::kCMYK
                            : current == rastercode::kRGB ? pixelspace::kRGB
                                                          : pixelspace::kGray;
      const int32_t count = current == rastercode::kCMYK ? 4 : current == rastercode::kRGB ? 3 : 1;
      std::array<int32_t, 4> list{};
      // The list counts colour channels from 0; adjustRasterTiles moves it up by one when the
      // raster has alpha.
      std::iota(list.begin(), list.end(), 0);
      if (adjustRasterTiles(work, wr, list.data(), count, space)) result = true;
    }
    // Tested on the working raster and not on the original, as a one-bit mask has gained an alpha
    // channel in its conversion.
    if (hasAlpha(wr)) result = adjustRasterAlpha(work, wr) || result;
  }
  // The second conversion starts from the adjusted pixels, whether they are in the intermediate
  // raster or the original. The intermediate one is disposed of once it has been read, so one new
  // raster at most is left.
  if (t < current) {
    HostArtHandle down = nullptr;
    const HostErr e = convertRasterColorSpace(context(), made ? made : raster, &down, t);
    if (made) sAIArt->DisposeArt(made);
    made = down;
    if (e != 0) return result;
  }
  // Without a new raster the original was adjusted in place and the caller's handle still holds.
  if (made == nullptr) return result;
  constexpr uint64_t kAllAttributes = hostart::kTransferPaint | hostart::kTransferTransparency |
                                      hostart::kTransferDictionary | hostart::kTransferNote |
                                      hostart::kTransferOpacityMask;
  sAIArt->TransferAttributes(raster, made, kAllAttributes);
  // The fill came across with the attributes, but its colour is already in the pixels, so it is
  // taken off here. This has to follow the transfer, which would otherwise put it back.
  if (converting) {
    HostPathStyle style{};
    if (sAIPathStyle->GetPathStyle(made, &style, nullptr) == 0) {
      style.fillPaint = 0;
      style.fill.color = HostColor{colorkind::kNone, {}};
      sAIPathStyle->SetPathStyle(made, &style);
    }
  }
  // The original goes last, since the conversion and the attributes were read from it. The result
  // is true even if no pixel was adjusted, because the art itself has been replaced.
  sAIArt->DisposeArt(raster);
  raster = made;
  return true;
}

}  // namespace qxadjust
