// The Offset panel's colour and gradient swatches and their 40 x 40 preview images.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "PanelCommands_p.h"
#include "PanelItems_p.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/OffsetPanel.h"

namespace vestora {

using namespace panelitems;

namespace {

// Five samples for each of the 40 preview columns; makeRampPixels reads up to index 199.
constexpr int kSamples = 200;
constexpr size_t kPreviewBytes = kPreviewSide * kPreviewSide * 4;
constexpr int32_t kSpotBadge = 2560, kGlobalBadge = 2562;

// Clamps, then truncates: 0.5 becomes 127, and anything from 1 up becomes 255.
uint8_t byteOf(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255); }

// The first row must be complete before this runs. It suits the ramps because their colour changes
// only from left to right.
void copyFirstRowDown(uint8_t* pixels) {
  for (int row = 1; row < kPreviewSide; ++row)
    std::memcpy(pixels + row * kPreviewSide * 4, pixels, kPreviewSide * 4);
}

// A view of one side of the panel, stroke or fill, so that the swatch code is written once. The
// pointers lead into the panel's own params and the flags index its mixed array, but fromGradient
// and image are copies taken at the call and go stale if the panel changes.
struct SideSlots {
  bool fromGradient;
  ParamColor* colour;
  ParamColor* gradient;
  int colourFlag, fromFlag, gradientFlag;
  ADMImageRef image;
};

SideSlots sideOf(OffsetPanel& p, bool stroke) {
  if (stroke)
    return {p.params.strokeColorFromGradient != 0,
            &p.params.strokeColor,
            &p.params.strokeGradient,
            kStrokeColorMixed,
            kStrokeFromGradientMixed,
            kStrokeGradientMixed,
            p.strokeGradientImage};
  return {p.params.fillColorFromGradient != 0,
          &p.params.fillColor,
          &p.params.fillGradient,
          kFillColorMixed,
          kFillFromGradientMixed,
          kFillGradientMixed,
          p.fillGradientImage};
}

}  // namespace

void makeGreyRampPixels(uint8_t* pixels) {
  for (int i = 0; i < kPreviewSide; ++i) {
    // Runs from 255 in column 0 to 7 in column 39, where 39 / 40 * 255 truncates to 248, so it
    // stops just short of black.
    const auto grey = static_cast<uint8_t>(255 - static_cast<int>(i / 40.0 * 255));
    uint8_t* px = pixels + i * 4;
    px[0] = px[1] = px[2] = grey;
    px[3] = 255;
  }
  copyFirstRowDown(pixels);
}

// Averages five samples per column; column 2, for example, takes samples 10 to 14. Null opacities
// count as fully opaque.
void makeRampPixels(const double (*colours)[3], const double* opacities, uint8_t* pixels) {
  for (int c = 0; c < kPreviewSide; ++c) {
    double sum[4] = {};
    for (int k = 5 * c; k < 5 * c + 5; ++k) {
      for (int j = 0; j < 3; ++j) sum[j] += colours[k][j];
      sum[3] += opacities ? opacities[k] : 1;
    }
    uint8_t* px = pixels + c * 4;
    // The preview stores blue first, so the red, green, blue sums are written in reverse, with
    // alpha last.
    px[0] = byteOf(sum[2] / 5);
    px[1] = byteOf(sum[1] / 5);
    px[2] = byteOf(sum[0] / 5);
    px[3] = byteOf(sum[3] / 5);
  }
  copyFirstRowDown(pixels);
}

bool copyRasterToPreviewPixels(const uint8_t* raster, int32_t bitsPerPixel, int32_t width,
                               int32_t height, size_t rowBytes, uint8_t* pixels) {
  // Cleared before the checks, so a rejected raster leaves a blank preview and a small one gets a
  // transparent border.
  std::memset(pixels, 0, kPreviewBytes);
  // Only four bytes a pixel (alpha, red, green, blue) can be reordered into the preview.
  if (!raster || bitsPerPixel != 32 || width <= 0 || height <= 0 ||
      rowBytes < static_cast<size_t>(width) * 4)
    return false;
  // A small raster is centred: a height of 20 starts at row 10. A larger one gets offset 0 and is
  // cropped to its top left 40 by 40 pixels.
  const int rowOffset = std::max(0, (kPreviewSide - height) / 2);
  const int colOffset = std::max(0, (kPreviewSide - width) / 2);
  const int rows = std::min(height, kPreviewSide), cols = std::min(width, kPreviewSide);
  for (int r = 0; r < rows; ++r) {
    const uint8_t* src = raster + static_cast<size_t>(r) * rowBytes;
    uint8_t* dst = pixels + ((rowOffset + r) * kPreviewSide + colOffset) * 4;
    // Reverses the four bytes: destination byte 0 takes source byte 3, blue, and byte 3 takes byte
    // 0, alpha.
    for (int c = 0; c < cols; ++c)
      for (int b = 0; b < 4; ++b) dst[c * 4 + b] = src[c * 4 + 3 - b];
  }
  return true;
}

// Null means that access was not opened; otherwise each call must be matched by endPreviewPixels.
uint8_t* beginPreviewPixels(ADMImageRef image) {
  return image ? static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)) : nullptr;
}

void endPreviewPixels(ADMImageRef image) {
  if (image) admImageSuite->EndPixelAccess(image);
}

bool copyRasterToPreviewImage(HostArtHandle raster, ADMImageRef image) {
  uint8_t* pixels = beginPreviewPixels(image);
  if (!pixels) return false;
  bool copied = false;
  HostRasterRecord info{};
  if (sAIRaster && sAIRaster->GetRasterInfo(raster, &info) == 0) {
    const int32_t width = info.bounds.right - info.bounds.left;
    const int32_t height = info.bounds.bottom - info.bounds.top;
    // Checked before the buffer is allocated, since its size and the tile layout assume four bytes
    // a pixel and positive dimensions.
    if (info.bitsPerPixel == 32 && width > 0 && height > 0) {
      std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4);
      HostTile tile{};
      tile.data = buffer.data();
      tile.bounds = {0, 0, height, width, 0, 4};
      tile.colBytes = 4;
      tile.rowBytes = width * 4;
      for (int16_t k = 0; k < 4; ++k) tile.channelInterleave[k] = k;
      // The art slice uses the raster's own bounds, which need not start at zero, while the work
      // slice is the same size from the origin: columns 10 to 50 land in 0 to 40.
      const HostSlice art{
          info.bounds.top, info.bounds.left, info.bounds.bottom, info.bounds.right, 0, 4};
      const HostSlice work{0, 0, height, width, 0, 4};
      if (sAIRaster->GetRasterTile(raster, &art, &tile, &work) == 0)
        copied = copyRasterToPreviewPixels(buffer.data(), 32, width, height, tile.rowBytes, pixels);
    }
  }
  // A failure at any step above blanks the preview instead of leaving an older image in it. This
  // must happen before the pixel access is closed.
  if (!copied) std::memset(pixels, 0, kPreviewBytes);
  endPreviewPixels(image);
  return copied;
}

void OffsetPanel::refreshOffsetGradientSwatch(bool stroke) {
  const SideSlots s = sideOf(*this, stroke);
  if (uint8_t* pixels = beginPreviewPixels(s.image)) {
    // Static, so 6400 bytes of samples stay off the stack. Both sides share the arrays, which is
    // fine because they are used up before the call returns.
    static double colours[kSamples][3];
    static double opacities[kSamples];
    // Without a gradient, without a sampler, or when sampling fails, the grey ramp stands in.
    if (s.gradient->reference() != 0 && sampleGradient &&
        sampleGradient(*s.gradient, colours, opacities))
      makeRampPixels(colours, opacities, pixels);
    else makeGreyRampPixels(pixels);
    endPreviewPixels(s.image);
  }
  ADMItemRef swatch = item(stroke ? 33 : 40);
  if (!swatch) return;
  if (mixed[s.fromFlag] || mixed[s.gradientFlag]) {
    admItemSuite->SetTipString(swatch, "");
    return;
  }
  // A side that shows a plain colour gets its tip from refreshOffsetColorSwatches instead.
  if (s.fromGradient) setSwatchTip(swatch, *s.gradient, true);
}

void OffsetPanel::refreshOffsetColorSwatches(bool modelChanged) {
  if (!dialog) return;
  bool relinked = params.strokeColor.findMatchingSwatch();
  // The call comes before the "||" on purpose: the other way round, a stroke match would skip the
  // search for the fill.
  relinked = params.fillColor.findMatchingSwatch() || relinked;
  if (modelChanged) {
    // Both colours are converted even if their side currently shows a gradient.
    for (ParamColor* c : {&params.strokeColor, &params.fillColor}) {
      if (colorModel == 1) c->toRGB();
      else c->toCMYK();
    }
  }
  for (bool stroke : {true, false}) {
    const SideSlots s = sideOf(*this, stroke);
    if (!mixed[s.fromFlag] && !mixed[s.colourFlag] && !s.fromGradient)
      setSwatchTip(item(stroke ? 33 : 40), *s.colour, false);
  }
  // Repaints only when something changed and the dialog can be seen.
  if ((modelChanged || relinked) && admDialogSuite->IsVisible(dialog))
    for (int32_t id : {33, 40})
      if (ADMItemRef i = item(id)) admItemSuite->Invalidate(i);
}

void drawOffsetColorSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r;
  if (!beginSwatchDrawing(item, drawer, r)) return;
  OffsetPanel* p = OffsetPanel::of(admItemSuite->GetDialog(item));
  const int32_t id = admItemSuite->GetID(item);
  // An item without a panel, or with an ID other than stroke 33 or fill 40, gets a default colour
  // well.
  if (!p || (id != 33 && id != 40)) {
    ParamColor none;
    drawColorWell(drawer, r, none, nullptr, kSpotBadge, kGlobalBadge);
    return;
  }
  const SideSlots s = sideOf(*p, id == 33);
  // The second flag depends on what the side shows: the gradient's when it draws from a gradient,
  // otherwise the colour's.
  if (p->mixed[s.fromFlag] ||
      (s.fromGradient ? p->mixed[s.gradientFlag] : p->mixed[s.colourFlag])) {
    drawMixedWell(drawer);
  } else if (s.fromGradient) {
    const ADMRect inner = drawWellFrame(drawer, r);
    const ADMPoint at{inner.left, inner.top};
    // The checkerboard goes under the preview so that it shows through translucent parts of the
    // gradient.
    if (p->checkerboardImage) admDrawerSuite->DrawADMImage(drawer, p->checkerboardImage, &at);
    if (s.image) admDrawerSuite->DrawADMImage(drawer, s.image, &at);
  } else {
    drawColorWell(drawer, r, *s.colour, admItemSuite->GetPluginRef(item), kSpotBadge, kGlobalBadge);
  }
}

// Handles a click on either swatch: a colour is reset or picked, a gradient goes through the
// gradient picker. It returns false on every path, including after a change.
ADMBoolean trackOffsetColorSwatch(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  if (!admItemSuite->IsEnabled(item) || admTrackerSuite->GetAction(tracker) != -2) return false;
  // Tracking is ended before a picker can open.
  admTrackerSuite->Abort(tracker);
  OffsetPanel* p = OffsetPanel::of(admItemSuite->GetDialog(item));
  if (!p) return false;
  // Lives until the function returns, so the host calls and pickers below all run inside this
  // context.
  AppContextScope context(admItemSuite->GetPluginRef(item));
  const bool stroke = admItemSuite->GetID(item) == 33;
  const SideSlots s = sideOf(*p, stroke);
  if (!s.fromGradient) {
    if (altKeyDown()) {
      s.colour->resetForDocument();
      admItemSuite->Invalidate(item);
      return false;
    }
    // The picker works on a copy, so cancelling it leaves the panel's colour as it was.
    HostColor edit{};
    s.colour->toAIColor(edit, false);
    if (p->pickColor && p->pickColor(edit)) {
      s.colour->assignFromAIColor(edit);
      admItemSuite->Invalidate(item);
    }
    return false;
  }
  // Starts at 1 so that a missing document list suite does not block the picker; only a reported
  // count of zero does.
  int32_t documents = 1;
  if (sAIDocumentList) sAIDocumentList->Count(&documents);
  if (documents <= 0) return false;
  // pickerSelection carries the reference both ways: it holds the current gradient going in and is
  // read back below when the picker returns 1.
  p->pickerSelection = s.gradient->reference();
  const int32_t result = p->pickGradient ? p->pickGradient(*p) : 0;
  p->pickerCancelled = result != 1;
  if (result == 1) {
    p->mixed[s.gradientFlag] = false;
    s.gradient->customColor = 0;
    s.gradient->kind = colorkind::kGradient;
    s.gradient->setReference(p->pickerSelection);
    s.gradient->updateLabel();
    // Comes after the new reference is set, because the preview is sampled from it, and after the
    // mixed flag is cleared, because that flag would suppress the tip.
    p->refreshOffsetGradientSwatch(stroke);
  }
  return false;
}

}  // namespace vestora
