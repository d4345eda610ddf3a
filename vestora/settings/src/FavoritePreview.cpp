// Rendering of favourite previews and colour chips through temporary art and the host's
// rasteriser.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/DocumentRaster.h"
#include "vestora/settings/Favorites.h"

namespace vestora {

namespace {

// Gaussian Blur padding of this many radii is what the blur reaches.
constexpr double kBlurReach = 2.71828;
constexpr double kPreviewHalfSide = 36;  // points, for effects that stay near the art
constexpr int32_t kGaussianBlurKind = 7, kFeatherKind = 1;

// Temporary art that is disposed of with the scope.
class TempArt {
 public:
  TempArt() = default;
  ~TempArt() {
    if (art_) sAIArt->DisposeArt(art_);
  }
  TempArt(const TempArt&) = delete;
  TempArt& operator=(const TempArt&) = delete;
  // For a host call to fill. Use it once per object: a second handle would overwrite the first,
  // which would then not be disposed of.
  HostArtHandle* out() { return &art_; }
  HostArtHandle get() const { return art_; }

 private:
  HostArtHandle art_ = nullptr;
};

// A closed square path of corners with their handles on the anchors.
bool makeSquare(HostArtHandle path, double cx, double cy, double h) {
  // Top left, top right, bottom right, bottom left, with y growing upwards; h is half the side.
  const HostRealPoint corners[4] = {
      {cx - h, cy + h}, {cx + h, cy + h}, {cx + h, cy - h}, {cx - h, cy - h}};
  HostPathSegment segments[4];
  for (int i = 0; i < 4; ++i) segments[i] = {corners[i], corners[i], corners[i], 1};
  // The count comes first because the next call fills segments 0 to 3. A failure at any step stops
  // the chain and gives false.
  return sAIPath->SetPathSegmentCount(path, 4) == 0 &&
         sAIPath->SetPathSegments(path, 0, 4, segments) == 0 &&
         sAIPath->SetPathClosed(path, 1) == 0;
}

// Rasterises the art into `bounds` at the resolution, with alpha; the raster goes above
// `prep` and is disposed of with `raster`.
HostErr rasterize(const RenderSetup& setup, std::initializer_list<HostArtHandle> art,
                  const HostRealRect& bounds, double resolution, HostArtHandle prep,
                  int32_t colorConvert, TempArt& raster) {
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return hosterr::kCantHappen;
  // A copy, because the elements of an initializer_list are const and the set is filled from a
  // plain array.
  std::vector<HostArtHandle> list(art);
  HostErr err = sAIArtSet->ArrayArtSet(set, list.data(), list.size());
  if (err == 0) {
    HostRasterizeSettings settings{};
    settings.type = hostraster::kRasterizeAlphaRGB;
    settings.resolution = resolution;
    settings.antialiasing = 2;
    settings.colorConvert = colorConvert;
    err = setup.rasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAbove, prep,
                                     raster.out(), nullptr);
  }
  // Reached whether or not the set could be filled or rasterised; err carries the result past the
  // disposal.
  sAIArtSet->DisposeArtSet(&set);
  return err;
}

// Copies a raster's pixels into `pixels` (side by side, 4 bytes each) with every pixel's
// bytes reversed: alpha, red, green, blue become blue, green, red, alpha.
bool copyRaster(HostArtHandle raster, int side, uint8_t* pixels) {
  HostRasterRecord info{};
  // The byte reversal below works on four bytes per pixel, so any other depth is refused before
  // `pixels` is touched.
  if (sAIRaster->GetRasterInfo(raster, &info) != 0 || info.bitsPerPixel != 32) return false;
  // A larger raster is cropped to the side. A smaller one fills the top left part, and the
  // remaining pixels keep their old content.
  const int width = std::min(side, info.bounds.right - info.bounds.left);
  const int height = std::min(side, info.bounds.bottom - info.bounds.top);
  if (width <= 0 || height <= 0) return false;
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  HostTile tile{};
  tile.data = buffer.data();
  tile.bounds = {0, 0, height, width, 0, 4};
  tile.rowBytes = width * 4;
  tile.colBytes = 4;
  for (int16_t k = 0; k < 4; ++k) tile.channelInterleave[k] = k;
  const HostSlice slice{0, 0, height, width, 0, 4};
  if (sAIRaster->GetRasterTile(raster, &slice, &tile, &slice) != 0) return false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* from = buffer.data() + (static_cast<size_t>(y) * width + x) * 4;
      // The two row lengths differ when the raster is narrower than the side. With a width of 47
      // and a side of 48, row 1 is read from byte 188 and written at byte 192.
      uint8_t* to = pixels + (static_cast<size_t>(y) * side + x) * 4;
      for (int b = 0; b < 4; ++b) to[b] = from[3 - b];
    }
  return true;
}

// No style: no fill and no stroke (a null style where the host takes one).
bool clearPaint(HostArtHandle path) {
  // The null style is tried first; on a refusal both paints are switched off in the path's own
  // style.
  if (sAIArtStyle->SetArtStyle(path, nullptr) == 0) return true;
  HostPathStyle style{};
  HostBool advanced = 0;
  if (!sAIPathStyle || sAIPathStyle->GetPathStyle(path, &style, &advanced) != 0) return false;
  style.fillPaint = style.strokePaint = 0;
  return sAIPathStyle->SetPathStyle(path, &style) == 0;
}

bool rendersAvailable(const RenderSetup& setup) {
  // sAIPathStyle is left out here: clearPaint needs it only as a fallback, and renderColorChip
  // tests for it separately.
  return setup.rasterize && sAIArt && sAIArtSet && sAIPath && sAIRaster && sAIArtStyle;
}

}  // namespace

std::optional<double> squareResolution(double halfSide, int pixels) {
  if (!std::isfinite(halfSide) || halfSide <= 0) return std::nullopt;
  // Pixels per 72 points. A half side of 36 and 48 pixels give 47.9999, which keeps the raster's
  // side a hair under the pixel count instead of on or over it.
  const double resolution = 72.0 * pixels / (2 * halfSide) - 0.0001;
  if (!std::isfinite(resolution) || resolution <= 0) return std::nullopt;
  return resolution;
}

// Draws a square with the favourite's effects, rasterises it and copies the pixels into `preview`.
// The result reports rasterising errors alone: when a suite is missing or the art cannot be made,
// it returns 0 and the old preview stays.
HostErr UserFavorite::makePreview(HostArtHandle art, const RenderSetup& setup) {
  if (!rendersAvailable(setup)) return 0;
  // The document's padding is changed for the rendering, so its present value is kept here and put
  // back at the end.
  const double padding = getDocumentRasterPadding(setup.documentScale);
  double blur = 0, feather = 0;
  for (const auto& editor : editors) {
    // Several effects of one kind do not add up: the largest blur and the largest feather decide
    // the size.
    if (editor->kind() == kGaussianBlurKind)
      blur = std::max(blur, editor->rasterPadding() / kBlurReach);
    if (editor->kind() == kFeatherKind) feather = std::max(feather, editor->featherRadius());
  }
  setDocumentRasterPadding(2 * blur, setup.documentScale);
  const double featherRoom = feather < 12 ? 24 : feather;
  // The square grows with the effects but its half side stays at 36 or more, since the blur term
  // is at least 1. A blur of 24 doubles it to 72, and so does a feather of 48.
  const double s = kPreviewHalfSide * std::max(std::max(blur, 12.0) / 12, featherRoom / 24);

  HostErr result = 0;
  HostLayerHandle layer = nullptr;
  HostArtHandle first = nullptr;
  TempArt styled, frame, raster;
  if (sAIArt->GetLayerOfArt(art, &layer) == 0 && sAIArt->GetFirstArtOfLayer(layer, &first) == 0 &&
      sAIArt->NewArt(hostart::kPath, hostart::kPlaceInsideOnTop, first, styled.out()) == 0 &&
      makeSquare(styled.get(), 0, 0, s) &&
      sAIArtStyle->SetArtStyle(styled.get(), setup.previewStyle) == 0) {
    // The style has to be on the square before the effects are added, and the effects before the
    // bounds are read, since the frame is sized from those bounds.
    applyToArt(styled.get(), setup.kinds);
    HostRealRect b{};
    if (sAIArt->GetArtBounds(styled.get(), &b) == 0) {
      // The effects may stretch the art to one side, so the frame is centred on the new bounds.
      // Left -36, right 60, top 36 and bottom -60 give the centre (12, -12) and a half side of 48.
      const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
      const double h = std::max(b.right - b.left, b.top - b.bottom) / 2;
      // A collapsed or unbounded appearance has no resolution: the old pixels stay.
      const std::optional<double> resolution = squareResolution(h, kPreviewSide);
      // An unpainted square with the same corners as the raster bounds, rasterised together with
      // the styled art; it also marks where the raster is placed.
      if (resolution &&
          sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, styled.get(), frame.out()) == 0 &&
          makeSquare(frame.get(), cx, cy, h) && clearPaint(frame.get())) {
        const HostRealRect bounds{cx - h, cy + h, cx + h, cy - h};
        result = rasterize(setup, {styled.get(), frame.get()}, bounds, *resolution, frame.get(), 0,
                           raster);
        if (result == 0 && raster.get()) copyRaster(raster.get(), kPreviewSide, preview.data());
      }
    }
  }
  // No return lies between the change of padding and this line, so each failure above also comes
  // through here.
  setDocumentRasterPadding(padding, setup.documentScale);
  return result;
}

// Plain colours are worked out as numbers without any art; patterns and gradients are painted on a
// temporary square and rasterised. `pixels` must have room for kChipBytes, and when the result is
// false it has not been written to.
bool renderColorChip(HostArtHandle placement, const HostFillStyle& fill, const RenderSetup& setup,
                     uint8_t* pixels) {
  const int32_t kind = fill.color.kind;
  if (kind != colorkind::kPattern && kind != colorkind::kGradient) {
    // The host colour as the colour record holds it (kind and value union).
    pluginbase::ParamColor colour;
    colour.kind = kind;
    std::memcpy(colour.components, &fill.color.c, sizeof colour.components);
    uint16_t rgb[3] = {0, 0, 0};
    // A colour that cannot be converted gives way to the one that resetForDocument sets.
    if (!pluginbase::colorToRGB16(colour, rgb)) {
      colour.resetForDocument();
      pluginbase::colorToRGB16(colour, rgb);
    }
    for (size_t i = 0; i < kChipBytes; i += 4) {
      // The high byte of each 16-bit value is kept, so 0x8000 becomes 128. The order is blue,
      // green, red, alpha, the same as copyRaster leaves.
      pixels[i] = static_cast<uint8_t>(rgb[2] >> 8);
      pixels[i + 1] = static_cast<uint8_t>(rgb[1] >> 8);
      pixels[i + 2] = static_cast<uint8_t>(rgb[0] >> 8);
      pixels[i + 3] = 255;
    }
    return true;
  }
  if (!rendersAvailable(setup) || !sAIPathStyle) return false;
  // Set before the first temporary art is made; refreshPanelOnNotification counts it down and
  // skips that many selection or property notifications.
  if (setup.selectionNotificationsToIgnore) *setup.selectionNotificationsToIgnore = 2;
  double b = 54;
  if (kind == colorkind::kPattern && sAIPattern) {
    // The square follows the longer side of the pattern tile within limits: a tile 160 wide gives
    // a half side of 80, one of 300 is held at 108 and one of 60 raised to 54.
    HostRealRect tile{};
    if (sAIPattern->GetPatternTileBounds(fill.color.c.pattern.pattern, &tile) == 0)
      b = std::clamp(std::max(tile.right - tile.left, tile.top - tile.bottom) / 2, 54.0, 108.0);
  }
  // The chip's square goes directly above the placement art, a pattern's background
  // square between them.
  TempArt background, chip, raster;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, placement, chip.out()) != 0 ||
      !makeSquare(chip.get(), 0, 0, b))
    return false;
  // Made after the chip but placed above the same art, so it slips in beneath the chip.
  if (kind == colorkind::kPattern &&
      (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, placement, background.out()) != 0 ||
       !makeSquare(background.get(), 0, 0, b) ||
       sAIArtStyle->SetArtStyle(background.get(), setup.chipBackgroundStyle) != 0))
    return false;
  HostPathStyle style{};
  HostBool advanced = 0;
  // Starting from the path's present style means that just the fill and the stroke are replaced
  // below.
  sAIPathStyle->GetPathStyle(chip.get(), &style, &advanced);
  style.fillPaint = 1;
  style.strokePaint = 0;
  style.fill = fill;
  if (sAIPathStyle->SetPathStyle(chip.get(), &style) != 0) return false;
  const HostRealRect bounds{-b, b, b, -b};
  const std::optional<double> resolution = squareResolution(b, kChipSide);
  if (!resolution) return false;
  if (kind == colorkind::kPattern) {
    if (rasterize(setup, {chip.get(), background.get()}, bounds, *resolution, chip.get(), 1,
                  raster) != 0)
      return false;
  } else if (rasterize(setup, {chip.get()}, bounds, *resolution, chip.get(), 1, raster) != 0) {
    return false;
  }
  // The handle is tested as well, since a call that reports success need not have filled it.
  return raster.get() && copyRaster(raster.get(), kChipSide, pixels);
}

}  // namespace vestora
