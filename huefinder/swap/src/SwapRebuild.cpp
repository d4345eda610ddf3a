// Swap Channels on images whose channels change: the image rebuilt from the rows' output
// channels (process channels first, then the spot colours that receive ink), colourised
// grey images, and one-bit images widened to grey.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/RasterChannels.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustmentColorRecord.h"
#include "SwapRasterTiles.h"
#include "SwapRebuildSteps.h"

namespace huefinder {

using namespace swapraster;

using swaprebuild::kSpotOrRegistration;
using swaprebuild::processFactors;
using swaprebuild::ProcessName;
using swaprebuild::processName;

// A channel named "Gray" does not take the process branch: it is looked up as a custom colour, as
// a spot name is. A process colorant carries its model and code and no handle, a custom one
// carries code -1 and its handle. Entries are appended in channel order, and after false the
// vector may already hold the names before the one that failed.
bool rasterColorants(HostArtHandle raster, std::vector<HostColorant>& colorants) {
  std::vector<std::u16string> names;
  if (!colorantNames(raster, names) || sAICustomColor == nullptr) return false;
  for (const std::u16string& name : names) {
    const ProcessName* p = processName(name);
    if (p != nullptr && p->family != hostraster::kGrey) {
      colorants.push_back({p->family, p->code, nullptr});
      continue;
    }
    HostCustomColorHandle h = customColorNamed(name);
    if (h == nullptr) return false;
    colorants.push_back({0, -1, h});
  }
  return true;
}

// The inks come from one image and the alpha flag from the other, because the colour space must
// match the channels of the image that receives it. Setting the space is the last link of the
// chain, so an earlier failure leaves the receiving image as it was.
bool copyInkNames(HostArtHandle from, HostArtHandle to) {
  std::vector<HostColorant> colorants;
  HostRasterRecord info{};
  HostColorSpaceRef space = nullptr;
  return rasterInfo(to, info) && rasterColorants(from, colorants) &&
         sHuefinderColorSpace->NewNChannelSpace(colorants.data(),
                                                static_cast<int32_t>(colorants.size()),
                                                hasAlpha(info) ? 1 : 0, &space) == 0 &&
         sAIRaster->SetRasterColorSpace(to, space) == 0;
}

// The rebuild calls these suites without testing them again, so this has to hold before a Rebuild
// is used.
bool SSwapChannelsAdjuster::canRebuild() const {
  return sHuefinderColorSpace != nullptr && sHuefinderColorSpace->NewNChannelSpace != nullptr &&
         sAIUnicodeString != nullptr && sAICustomColor != nullptr && sAIRaster != nullptr &&
         sAIRaster->SetRasterColorSpace != nullptr;
}

// Removing the alpha does not count as acting: rebuildRaster does it by flattening the finished
// image, and it gives no reason to add an alpha to an image without one.
bool SSwapChannelsAdjuster::alphaActs() const {
  return owner_->alphaTarget != swaptarget::kAlphaUnchanged &&
         owner_->alphaTarget != swaptarget::kRemove;
}

// RGB values count light, so black is three zeros; the four-channel form counts ink, so black is
// full black ink and no other.
HostColor SSwapChannelsAdjuster::processBlack() const {
  HostColor black{};
  if (rgb_) {
    black.kind = colorkind::kThree;
    black.c.three = {0, 0, 0};
  } else {
    black.kind = colorkind::kFour;
    black.c.four = {0, 0, 0, 1};
  }
  return black;
}

// Takes ownership of the new image and accepts null, so a builder's result can be passed straight
// in. The record is read before the old image is disposed; if that fails, the new image goes and
// the old one stays in place.
bool SSwapChannelsAdjuster::processAgain(HostArtHandle& raster, HostArtHandle made) {
  if (made == nullptr) return false;
  HostRasterRecord next{};
  if (!rasterInfo(made, next)) {
    sAIArt->DisposeArt(made);
    return false;
  }
  sAIArt->DisposeArt(raster);
  raster = made;
  // The second pass needs the new image's record, since its channels differ from those of the
  // image just disposed.
  adjustRaster(raster, next);
  return true;
}

// False leaves the original image in place, either because nothing changes or because a step
// failed. True means the handle was replaced, or is null when no colour channel remains, so
// callers must not keep the old one. The steps build on each other: the sources decide the counts,
// the counts decide the record, and the transfers complete the ink list.
bool SSwapChannelsAdjuster::rebuildRaster(HostArtHandle& raster, const HostRasterRecord& info) {
  if (!canRebuild() || info.bitsPerPixel % 8 != 0) return false;
  swaprebuild::Rebuild rebuild(*this, alphaActs(), info);
  if (!rebuild.takeInventory(raster)) return false;
  rebuild.addCopiedSources();
  if (!rebuild.changes()) return false;
  rebuild.countOutputs();
  if (rebuild.outputChannels() == 0) {
    sAIArt->DisposeArt(raster);
    raster = nullptr;
    return true;
  }

  const HostRasterRecord out = rebuild.outputRecord(info);
  // Colour channels and alpha together may number eight: seven plus an alpha pass, eight plus an
  // alpha make nine and are refused. Testing before the new art exists means there is nothing to
  // dispose, and output indexes stay within the eight flags the transfer keeps.
  if (!rebuild.fits()) return false;
  HostArtHandle made = newRasterAbove(raster, out);
  if (made == nullptr) return false;
  rebuild.assignProcessOutputs();
  rebuild.gatherTransfers();
  // This has to follow gatherTransfers, which appends the spot inks; setInks compares the length
  // of that list with the counted outputs.
  if (!rebuild.setInks(made)) {
    sAIArt->DisposeArt(made);
    return false;
  }
  rebuild.gatherAlpha();
  // Pixels are read from the old image and written to the new one, so a failure here still leaves
  // the original whole.
  if (!rebuild.steps().empty() && !runChannelSteps(raster, made, rebuild.steps())) {
    sAIArt->DisposeArt(made);
    return false;
  }

  replaceRaster(raster, made);
  // A removed alpha is first carried through the rebuild, then flattened away with the finished
  // colours. If flattening yields nothing, the rebuilt image stays with its alpha and the result
  // is still true.
  if (rebuild.outAlpha() && owner_->alphaTarget == swaptarget::kRemove) {
    if (HostArtHandle flat = flattenRasterAlpha(raster, out)) {
      sAIArt->DisposeArt(raster);
      raster = flat;
    }
  }
  return true;
}

// Makes at most one grey image per spot row, painted in that row's colour. The group and the
// overlays are created on the first contribution, so the result is null when no row contributes.
HostArtHandle SSwapChannelsAdjuster::addRasterOverlays(HostArtHandle raster,
                                                       const HostRasterRecord& info) {
  const int32_t a = hasAlpha(info) ? 1 : 0;
  HostArtHandle group = nullptr;
  for (const SpotRow& row : owner_->spotRows()) {
    HostArtHandle overlay = nullptr;
    HostRasterRecord grey{};
    // Starts false for each row and goes along with each accumulation, so the first contribution
    // to an overlay can be told from later ones.
    bool written = false;
    auto contribute = [&](int32_t channel) {
      if (overlay == nullptr) {
        HostColor colour{};
        if (!overlayColour(row.colour, colour)) return;
        if (group == nullptr &&
            (sAIArt->NewArt(hostart::kGroup, hostart::kPlaceBelow, raster, &group) != 0 ||
             group == nullptr)) {
          group = nullptr;
          return;
        }
        // The copied record keeps the image's bounds while the format fields are set for grey.
        // With alpha that is 16 bits a pixel, so a width of 100 takes 200 bytes a row.
        grey = info;
        grey.flags = 0;
        grey.colorSpace =
            static_cast<int16_t>(hostraster::kGrey | (a != 0 ? hostraster::kAlpha : 0));
        grey.bitsPerPixel = static_cast<int16_t>(8 * (1 + a));
        grey.byteWidth = widthOf(info) * (1 + a);
        grey.originalColorSpace = -1;
        HostArtHandle made = nullptr;
        if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &made) != 0 ||
            made == nullptr)
          return;
        if (sAIRaster->SetRasterInfo(made, &grey) != 0) {
          sAIArt->DisposeArt(made);
          return;
        }
        // Without the image's matrix the overlay would not lie over the same pixels.
        HostRealMatrix matrix{};
        if (sAIRaster->GetRasterMatrix(raster, &matrix) == 0)
          sAIRaster->SetRasterMatrix(made, &matrix);
        HostPathStyle style{};
        sAIPathStyle->GetPathStyle(made, &style, nullptr);
        style.fillPaint = 1;
        style.strokePaint = 0;
        style.fill.color = colour;
        // Overprinting and the blending mode are alternatives: the mode is set when overprinting
        // is off, and it depends on the document's colour model.
        style.fill.overprint = overprintOverlays != 0 ? 1 : 0;
        sAIPathStyle->SetPathStyle(made, &style);
        if (overprintOverlays == 0 && sHuefinderBlendStyle != nullptr)
          sHuefinderBlendStyle->SetBlendingMode(made, rgb_ ? 1 : 8);
        if (a != 0) copyRasterChannelInto(raster, made, 0, 0, false);
        overlay = made;
      }
      // An alpha occupies channel 0 and moves the colour channels up by one, so process channel 2
      // is read from channel 3 when there is an alpha.
      accumulateSpotOverlay(raster, overlay, channel + a, a, written);
    };
    // Process rows whose ink follows this colour, then the colour's own copy of a channel.
    for (int k = 0; k < channelCount(); ++k)
      if (owner_->processTarget[k] == swaptarget::colour(row.colour)) contribute(k);
    if (row.target >= swaptarget::kCopyProcess && row.target < swaptarget::kCopyProcess + 4)
      contribute(row.target - swaptarget::kCopyProcess);
  }
  return group;
}

// ---------------------------------------------------------------- colourised grey images

std::array<uint8_t, 256> colouriseTable(bool light, double value) {
  // A value that is not finite becomes 0, which keeps the conversions to int below defined; the
  // clamp keeps the results within a byte.
  const double v = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
  std::array<uint8_t, 256> table{};
  // White paper stays unpainted in both forms: grey 255 gives light 255 or ink 0. With a value of
  // 0.5, grey 0 gives light 255 - floor(127.5) = 128, or ink floor(127.5) = 127.
  for (int i = 0; i < 256; ++i)
    table[static_cast<size_t>(i)] =
        static_cast<uint8_t>(light ? 255 - static_cast<int>(std::floor((255 - i) * (1 - v)))
                                   : static_cast<int>(std::floor((255 - i) * v)));
  return table;
}

// The value is a whole byte covering eight pixels, so 0 clears them and 255 sets them. True means
// at least one tile was written, not that the whole image was.
bool fillOneBitRaster(HostArtHandle raster, const HostRasterRecord& info, uint8_t value) {
  const int32_t width = widthOf(info), height = heightOf(info);
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(qxadjust::kRasterTilePixels, 0));
  if (buffer == nullptr || info.bitsPerPixel != 1 || sAIRaster == nullptr) return false;
  bool any = false;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top, rowBytes = (w + 7) / 8;
    const HostSlice art{t.top, t.left, t.bottom, t.right, 0, 1};
    const HostSlice into{0, 0, h, w, 0, 1};
    HostTile tile{buffer, into, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    std::memset(buffer, value, static_cast<size_t>(rowBytes) * static_cast<size_t>(h));
    if (sAIRaster->SetRasterTile(raster, &art, &tile, &into) == 0) any = true;
  }
  return any;
}

// When clear bits are transparent the result has an alpha and a grey channel, otherwise grey
// alone. The original is not disposed here, so the caller has to deal with both images; null means
// no new image was made.
HostArtHandle expandOneBitRaster(HostArtHandle raster, const HostRasterRecord& info) {
  if (info.bitsPerPixel != 1 || sAIRaster == nullptr) return nullptr;
  const bool mask = (info.flags & hostraster::kClearBitsTransparent) != 0;
  const bool inverted = (info.flags & kInvertedBits) != 0;
  const int32_t width = widthOf(info), height = heightOf(info);
  HostRasterRecord out = info;
  out.flags = 0;
  out.colorSpace = static_cast<int16_t>(hostraster::kGrey | (mask ? hostraster::kAlpha : 0));
  out.bitsPerPixel = mask ? 16 : 8;
  out.byteWidth = width * (mask ? 2 : 1);
  out.originalColorSpace = -1;
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(2 * qxadjust::kRasterTilePixels, 0));
  if (buffer == nullptr) return nullptr;
  HostArtHandle made = newRasterAbove(raster, out);
  if (made == nullptr) return nullptr;
  // One scratch buffer serves both forms: packed bits in the first half, one byte per pixel in the
  // second, so unpacking does not overwrite bits still to be read.
  uint8_t* bits = buffer;
  uint8_t* bytes = buffer + qxadjust::kRasterTilePixels;
  const int32_t a = mask ? 1 : 0;
  for (const CoverageTile& t : coverageTiles(width, height)) {
    const int32_t w = t.right - t.left, h = t.bottom - t.top, rowBytes = (w + 7) / 8;
    const HostSlice art{t.top, t.left, t.bottom, t.right, 0, 1};
    const HostSlice into{0, 0, h, w, 0, 1};
    HostTile packed{bits, into, rowBytes, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    if (sAIRaster->GetRasterTile(raster, &art, &packed, &into) != 0) continue;
    auto black = [&](int32_t x, int32_t y) {
      // The leftmost pixel is the highest bit: x = 10 is in byte 1 under mask 0x20. Inverted
      // images swap which bit value means black.
      const bool set = (bits[y * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0;
      return set != inverted;
    };
    HostTile plane{bytes, into, w, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    for (int32_t channel = 0; channel <= a; ++channel) {
      // Alpha and grey are opposites of the same bit. A black pixel gets alpha 255 and grey 0, a
      // white one alpha 0 and grey 255.
      const bool alpha = mask && channel == 0;
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) bytes[y * w + x] = black(x, y) == alpha ? 255 : 0;
      const HostSlice to{t.top, t.left, t.bottom, t.right, channel, channel + 1};
      sAIRaster->SetRasterTile(made, &to, &plane, &into);
    }
  }
  takePlace(raster, made);
  return made;
}

// Builds process channels, or a single ink channel for a custom colour, out of the grey. Other
// colour kinds give null. The original is left for the caller to dispose, and a failed copy is
// disposed here.
HostArtHandle colourisedCopy(HostArtHandle raster, const HostRasterRecord& info,
                             const HostColor& colour) {
  int16_t space = 0;
  // A custom colour keeps the first value, 1, so its table is 255 - i: black grey becomes full ink
  // and white none.
  std::array<double, 4> value{1, 1, 1, 1};
  int32_t count = 1;
  bool light = false;
  if (colour.kind == colorkind::kThree) {
    space = hostraster::kRGB, count = 3, light = true;
    value = {colour.c.three.red, colour.c.three.green, colour.c.three.blue, 0};
  } else if (colour.kind == colorkind::kFour) {
    space = hostraster::kCMYK, count = 4;
    value = {colour.c.four.cyan, colour.c.four.magenta, colour.c.four.yellow, colour.c.four.black};
  } else if (colour.kind == colorkind::kCustom && colour.c.custom.color != nullptr) {
    space = hostraster::kNChannel;
  } else {
    return nullptr;
  }
  HostArtHandle source = raster, widened = nullptr;
  HostRasterRecord src = info;
  // A one-bit image is widened to a temporary grey one first. The output record is then built from
  // the widened record, so an alpha gained from transparent bits is carried on.
  if (info.bitsPerPixel == 1) {
    widened = expandOneBitRaster(raster, info);
    if (widened == nullptr || !rasterInfo(widened, src)) {
      if (widened != nullptr) sAIArt->DisposeArt(widened);
      return nullptr;
    }
    source = widened;
  }
  const int32_t a = hasAlpha(src) ? 1 : 0;
  HostRasterRecord out = src;
  out.flags = 0;
  out.colorSpace = static_cast<int16_t>(space | (a != 0 ? hostraster::kAlpha : 0));
  out.bitsPerPixel = static_cast<int16_t>(8 * (count + a));
  out.byteWidth = widthOf(src) * (count + a);
  out.originalColorSpace = -1;
  HostArtHandle made = newRasterAbove(raster, out);
  bool ok = made != nullptr;
  // An N-channel image needs its single ink named before its pixels are written.
  if (ok && space == hostraster::kNChannel) {
    const HostColorant ink{0, -1, colour.c.custom.color};
    HostColorSpaceRef inks = nullptr;
    ok = sHuefinderColorSpace != nullptr &&
         sHuefinderColorSpace->NewNChannelSpace(&ink, 1, a, &inks) == 0 &&
         sAIRaster->SetRasterColorSpace(made, inks) == 0;
  }
  for (int32_t c = 0; ok && c < count; ++c) {
    // A custom colour's channel holds its ink: the grey's light turned over.
    const std::array<uint8_t, 256> table = colouriseTable(light, value[static_cast<size_t>(c)]);
    ok = eachTilePair(source, made, a, c + a, false, false,
                      [&table](uint8_t* s, uint8_t* d, size_t n) {
                        for (size_t i = 0; i < n; ++i) d[i] = table[s[i]];
                      });
  }
  if (ok && a != 0) ok = copyRasterChannelInto(source, made, 0, 0, false);
  // The temporary is disposed on success and failure alike, once the last channel has been read
  // from it.
  if (widened != nullptr) sAIArt->DisposeArt(widened);
  if (!ok) {
    if (made != nullptr) sAIArt->DisposeArt(made);
    return nullptr;
  }
  takePlace(raster, made);
  return made;
}

// On false the handle still names the original; on true the original is gone and the handle names
// the copy.
bool colouriseGreyRaster(HostArtHandle& raster, const HostRasterRecord& info,
                         const HostColor& colour) {
  HostArtHandle made = colourisedCopy(raster, info, colour);
  if (made == nullptr) return false;
  sAIArt->DisposeArt(raster);
  raster = made;
  return true;
}

// A grey image painted with a fill can often be adjusted by changing the fill alone. Pixels are
// rebuilt when rows need the colour in channels of its own, or when an image with alpha turns from
// a spot to a process colour. After true the handle may be new or null.
bool SSwapChannelsAdjuster::adjustColorizedGrey(HostArtHandle& raster, const HostRasterRecord& info,
                                                HostPathStyle& style) {
  const HostColor fill = style.fill.color;
  const bool greyAlpha = info.colorSpace == (hostraster::kGrey | hostraster::kAlpha);
  auto setFill = [&](const HostColor& c) {
    style.fill.color = c;
    return sAIPathStyle->SetPathStyle(raster, &style) == 0;
  };
  HostCustomColor definition{};
  if (fill.kind == colorkind::kCustom && sAICustomColor != nullptr &&
      sAICustomColor->GetCustomColor(fill.c.custom.color, &definition) == 0 &&
      (definition.flags & kSpotOrRegistration) != 0) {
    // 1. A spot colour: rows that copy its channel need it as a channel of its own.
    const std::span<qxadjust::AdjustmentColorRecord> colours = owner_->colours();
    bool copied = false;
    for (size_t k = 0; k < colours.size(); ++k) {
      if (colours[k].customColor != fill.c.custom.color) continue;
      const int16_t code = swaptarget::copyOfColour(static_cast<int>(k));
      for (const SpotRow& row : owner_->spotRows()) copied = copied || row.target == code;
      // Process rows count as copying this colour only when planNeeded is set; spot rows count
      // regardless.
      for (int p = 0; planNeeded && p < channelCount(); ++p)
        copied = copied || owner_->processTarget[p] == code;
    }
    if (canRebuild() && (alphaActs() || copied))
      return processAgain(raster, colourisedCopy(raster, info, fill));
    HostColor c = fill;
    // When the fill itself does not change, the alpha may still have to.
    if (!adjustColor(c)) return adjustAlpha(raster, info);
    if (c.kind == colorkind::kNone) {
      sAIArt->DisposeArt(raster);
      raster = nullptr;
      return true;
    }
    // A custom colour, or an image without alpha, keeps its grey pixels and takes the new fill. A
    // process colour on grey with alpha goes on to real channels.
    if (c.kind == colorkind::kCustom || !greyAlpha) {
      const bool set = setFill(c);
      // The fill was set beforehand and adjustAlpha stands first, so a successful fill cannot
      // short-circuit the alpha's turn.
      return adjustAlpha(raster, info) || set;
    }
    return colouriseGreyRaster(raster, info, c);
  }
  // 2. A process colour.
  if (canRebuild() && (spotWork || alphaActs())) {
    HostColor c = fill;
    std::array<double, 4> f{};
    if (processFactors(c, rgb_, f)) {
      if (rgb_) c.kind = colorkind::kThree, c.c.three = {f[0], f[1], f[2]};
      else c.kind = colorkind::kFour, c.c.four = {f[0], f[1], f[2], f[3]};
      return processAgain(raster, colourisedCopy(raster, info, c));
    }
  }
  HostColor c = fill;
  const bool set = adjustColor(c) && setFill(c);
  return adjustAlpha(raster, info) || set;
}

}  // namespace huefinder
