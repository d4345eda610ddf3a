/*
 * Changes the inks of artwork, colour by colour and image by image. SSeparationAdjuster sorts the
 * work: four-ink colours go to adjustProcess and images to a method chosen by colour space, and
 * the classes below it supply the actual ink mapping. A return of false means that nothing was
 * changed. Image channels are numbered without alpha, which sits first when present and shifts the
 * inks by one.
 */
#include "huefinder/separations/SeparationAdjusters.h"

#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "huefinder/preview/RasterChannels.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannelsAdjuster.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/ArtRelations.h"

namespace huefinder {

namespace {

constexpr int16_t kAlphaSpace = 0x10, kGreySpace = 0, kCmykSpace = 2, kSeparationSpace = 4;

bool between(double v) { return v > 0 && v < 1; }

}  // namespace

// applyToGroup calls this before each run, so that gradients remembered for one ink mapping are
// not picked up by an adjuster with another.
void clearSeparationRunCounters() {
  if (PluginGlobals* g = context().globals) g->gradientCache.count = g->secondPaintCache.count = 0;
  huefinder::context().adjust.gradientCache.clear();
}

SSeparationAdjuster::SSeparationAdjuster() : qxadjust::SAdjuster(huefinder::context().adjust) {
  flags = kSeparationScope;
}

bool SSeparationAdjuster::adjustColor(HostColor& color, void* first, void* second) {
  if (color.kind == colorkind::kFour) {
    // Works on a copy, so a refused adjustment leaves the colour as it was.
    std::array<double, 4> v{color.c.four.cyan, color.c.four.magenta, color.c.four.yellow,
                            color.c.four.black};
    if (!adjustProcess(v)) return false;
    color.c.four = {v[0], v[1], v[2], v[3]};
    return true;
  }
  return adjustPatternOrGradient(color, first, second);
}

// A colourized grey image takes its colour from the fill of its path style, not from its pixels,
// so changing the fill is enough and the pixels stay.
bool SSeparationAdjuster::adjustColorizedRaster(HostArtHandle raster) {
  HostRasterRecord info{};
  HostPathStyle style{};
  if (sAIRaster == nullptr || sAIPathStyle == nullptr ||
      sAIRaster->GetRasterInfo(raster, &info) != 0 ||
      !qxartkit::isColorizedGrayRaster(raster, info, &style, nullptr))
    return false;
  bool overprint = style.fill.overprint != 0;
  if (!adjustPaint(&style.fill.color, overprint, nullptr)) return false;
  return sAIPathStyle->SetPathStyle(raster, &style) == 0;
}

bool SSeparationAdjuster::adjustRaster(HostArtHandle& raster, HostRasterRecord& record) {
  const int32_t alpha = (record.colorSpace & kAlphaSpace) != 0 ? 1 : 0;
  // The alpha flag is masked off before the choice: 0x12 becomes 2, a four-ink image, with alpha
  // passed on as 1.
  switch (static_cast<int16_t>(record.colorSpace & ~kAlphaSpace)) {
    case kGreySpace: return adjustColorizedRaster(raster);
    case kCmykSpace: return adjustCmykRaster(raster, record, alpha);
    case kSeparationSpace: return adjustSeparationRaster(raster, record);
    default: return false;
  }
}

// ---------------------------------------------------------------- one ink into another

bool SMoveChannelAdjuster::adjustProcess(std::array<double, 4>& cmyk) {
  if (from_ < 0 || from_ > 3 || to_ < 0 || to_ > 3) return false;
  // The target ink is overwritten, not added to: moving 0 to 3 turns {0.2, 0, 0, 0.7} into {0, 0,
  // 0, 0.2}.
  cmyk[static_cast<size_t>(to_)] = cmyk[static_cast<size_t>(from_)];
  cmyk[static_cast<size_t>(from_)] = 0;
  return true;
}

bool SMoveChannelAdjuster::adjustCmykRaster(HostArtHandle& raster, const HostRasterRecord& record,
                                            int32_t alpha) {
  if (from_ < 0 || from_ > 3 || to_ < 0 || to_ > 3 || from_ == to_) return false;
  // The copy has to come before the clearing. With alpha, moving 0 to 3 copies channel 1 to
  // channel 4 and then clears channel 1.
  const bool copied = copyRasterChannel(raster, from_ + alpha, to_ + alpha);
  return fillRasterChannel(raster, from_ + alpha, record, 0) || copied;
}

bool SMoveChannelAdjuster::adjustSeparationRaster(HostArtHandle&, const HostRasterRecord&) {
  // A one-ink image names its ink through its colour space; the host offers no space of a
  // single process ink, so the image keeps the ink it has.
  return false;
}

// ---------------------------------------------------------------- one ink into black

bool SSpotToBlackAdjuster::adjustProcess(std::array<double, 4>& cmyk) {
  // Black itself is refused: index 3 would be copied onto itself and then cleared.
  // releaseSeparations relies on this when it passes 3 for plates whose ink is already in black.
  if (channel_ < 0 || channel_ > 2) return false;
  cmyk[3] = cmyk[static_cast<size_t>(channel_)];
  cmyk[static_cast<size_t>(channel_)] = 0;
  return true;
}

bool SSpotToBlackAdjuster::adjustSpotColor(HostColor& color, const HostCustomColor&) {
  if (spot_ == nullptr || color.c.custom.color != spot_) return false;
  // The tint is read first because the next line replaces the whole colour. Tint 0.25 becomes
  // black 0.75.
  const double tint = color.c.custom.tint;
  color = HostColor{colorkind::kFour, {}};
  color.c.four = {0, 0, 0, 1 - tint};
  return true;
}

bool SSpotToBlackAdjuster::adjustCmykRaster(HostArtHandle& raster, const HostRasterRecord& record,
                                            int32_t) {
  return replaceRasterByChannel(raster, channel_, record);
}

bool SSpotToBlackAdjuster::adjustSeparationRaster(HostArtHandle& raster,
                                                  const HostRasterRecord& record) {
  return replaceRasterByChannel(raster, 0, record);
}

// ---------------------------------------------------------------- one process ink kept

bool SIsolateAsBlackChannelAdjuster::adjustProcess(std::array<double, 4>& cmyk) {
  // An index outside 0 to 3, as a spot plate passes, clears all four inks. For magenta, index 1,
  // the patch {0, 1, 1, 0} becomes {0, 1, 0, 0}, or {0, 0, 0, 1} when shown as black.
  const double v = channel_ >= 0 && channel_ <= 3 ? cmyk[static_cast<size_t>(channel_)] : 0;
  cmyk = {0, 0, 0, 0};
  if (channel_ >= 0 && channel_ <= 3) {
    if (asBlack_) cmyk[3] = v;
    else cmyk[static_cast<size_t>(channel_)] = v;
  }
  return true;
}

// ---------------------------------------------------------------- colour-bar patches

SColorMarkAdjuster::SColorMarkAdjuster() {
  // Text is left out, so the patch labels keep their colour.
  flags = kSeparationScope & ~qxadjust::adjusterflag::kText;
}

bool SColorMarkAdjuster::adjustProcess(std::array<double, 4>& cmyk) {
  if (!singleVisible) {
    for (size_t i = 0; i < 4; ++i)
      cmyk[i] = between(cmyk[i]) ? (visible[i] ? kPatchInk : kHiddenPatchInk) : 0;
    return true;
  }
  // Has to be read before the loop overwrites the values. With no process plate visible,
  // lastVisible is outside 0 to 3 and no patch is raised.
  const bool holdsLast =
      lastVisible >= 0 && lastVisible <= 3 && between(cmyk[static_cast<size_t>(lastVisible)]);
  for (double& x : cmyk) x = between(x) ? kHiddenPatchInk : 0;
  // A patch holding the only visible ink is shown in black. If black is not one of its own inks it
  // gets exactly 1, which the next run does not count as patch ink and resets to 0.
  if (holdsLast) cmyk[3] = cmyk[3] == kHiddenPatchInk ? kPatchInk : 1;
  return true;
}

// ---------------------------------------------------------------- an image as black ink

bool replaceRasterByChannel(HostArtHandle& raster, int32_t channel,
                            const HostRasterRecord& record) {
  if (raster == nullptr || sAIArt == nullptr || sAIRaster == nullptr || channel < 0) return false;
  const bool hasAlpha = (record.colorSpace & kAlphaSpace) != 0;
  const int32_t a = hasAlpha ? 1 : 0;
  HostRasterRecord made{};
  made.flags = 0;
  made.bounds = record.bounds;
  made.byteWidth = 0;
  made.colorSpace = hasAlpha ? kAlphaSpace : kGreySpace;
  // Eight bits for grey, and eight more for alpha when the source has it.
  made.bitsPerPixel = hasAlpha ? 16 : 8;
  made.originalColorSpace = -1;
  HostArtHandle grey = nullptr;
  if (sAIArt->NewArt(hostart::kRaster, hostart::kPlaceAbove, raster, &grey) != 0 || grey == nullptr)
    return false;
  // Takes the wanted ink to the grey channel: black with alpha goes from channel 4 to channel 1.
  // On failure only the new image is removed and the original stays.
  if (sAIRaster->SetRasterInfo(grey, &made) != 0 ||
      !copyRasterChannelInto(raster, grey, channel + a, a, true)) {
    sAIArt->DisposeArt(grey);
    return false;
  }
  HostRealMatrix matrix{};
  // The new image needs the old one's matrix to lie in the same place and size.
  if (sAIRaster->GetRasterMatrix(raster, &matrix) == 0) sAIRaster->SetRasterMatrix(grey, &matrix);
  sAIArt->TransferAttributes(raster, grey, ~uint64_t{0});
  sAIArt->DisposeArt(raster);
  // The old image is gone by now, so the caller's handle has to name the new one.
  raster = grey;
  return true;
}

}  // namespace huefinder
