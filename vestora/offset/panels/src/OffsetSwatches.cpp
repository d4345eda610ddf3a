// The Offset panel's colour and gradient swatches and their 40 x 40 preview images.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "vestora/effect_panels/PanelCommands.h"
#include "products/shared/EffectPanelItems.h"
#include "plugin_base/AppContextScope.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/offset/panels/OffsetPanel.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

using namespace panelitems;
using namespace qxshared::panelitems;

namespace {

// Five samples feed each of the 40 preview columns (200 / 40). makeRampPixels has that 5 written
// into its loop and its divisors, so the sample count, the preview side and that loop have to
// change together.
constexpr int kSamples = 200;
constexpr size_t kPreviewBytes = kGradientPreviewSide * kGradientPreviewSide * 4;
constexpr int32_t kSpotBadge = 2560, kGlobalBadge = 2562;

// Clamps first, so a value outside 0 to 1 cannot wrap when narrowed, then truncates: 0.5 gives
// 127.5 and is stored as 127.
uint8_t byteOf(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255); }

// Both ramps vary only from left to right, so they compute row 0 and have it repeated here. Row 0
// must be complete before the call.
void copyFirstRowDown(uint8_t* pixels) {
  for (int row = 1; row < kGradientPreviewSide; ++row)
    std::memcpy(pixels + row * kGradientPreviewSide * 4, pixels, kGradientPreviewSide * 4);
}

// One side's paint, stroke or fill, gathered so the code below need not branch on the side at each
// use. The pointers reach the panel's live parameters, but fromGradient and image are copies taken
// when sideOf ran. The three flags are indexes into the panel's mixed array, not states.
struct SideSlots {
  bool fromGradient;
  ParamColor* colour;
  ParamColor* gradient;
  int colourFlag, fromFlag, gradientFlag;
  ADMImageRef image;
};

// The braced lists fill SideSlots by position. The three flag indexes are all int, so swapping two
// of them would still compile and test the wrong mixed state.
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
  for (int i = 0; i < kGradientPreviewSide; ++i) {
    // Runs from white on the left towards black: column 0 gives 255, column 20 gives 255 - 127 =
    // 128, and column 39 gives 255 - 248 = 7, so pure black is not reached.
    const auto grey = static_cast<uint8_t>(255 - static_cast<int>(i / 40.0 * 255));
    uint8_t* px = pixels + i * 4;
    px[0] = px[1] = px[2] = grey;
    px[3] = 255;
  }
  copyFirstRowDown(pixels);
}

// Averages the samples in groups of five, so both arrays must hold 200 entries: column 0 takes
// samples 0 to 4 and column 39 takes 195 to 199. A null opacities array means fully opaque.
void makeRampPixels(const double (*colours)[3], const double* opacities, uint8_t* pixels) {
  for (int c = 0; c < kGradientPreviewSide; ++c) {
    double sum[4] = {};
    for (int k = 5 * c; k < 5 * c + 5; ++k) {
      for (int j = 0; j < 3; ++j) sum[j] += colours[k][j];
      sum[3] += opacities ? opacities[k] : 1;
    }
    uint8_t* px = pixels + c * 4;
    // Samples are in red, green, blue order while preview pixels are stored blue, green, red,
    // alpha, hence the reversed indexes. Colour is not multiplied by opacity.
    px[0] = byteOf(sum[2] / 5);
    px[1] = byteOf(sum[1] / 5);
    px[2] = byteOf(sum[0] / 5);
    px[3] = byteOf(sum[3] / 5);
  }
  copyFirstRowDown(pixels);
}

bool copyRasterToPreviewPixels(const uint8_t* raster, int32_t bitsPerPixel, int32_t width,
                               int32_t height, size_t rowBytes, uint8_t* pixels) {
  // Clearing comes before the checks, so a rejected raster leaves a fully transparent preview, and
  // so does the margin around a small one.
  std::memset(pixels, 0, kPreviewBytes);
  // Only four bytes a pixel (alpha, red, green, blue) can be reordered into the preview.
  if (!raster || bitsPerPixel != 32 || width <= 0 || height <= 0 ||
      rowBytes < static_cast<size_t>(width) * 4)
    return false;
  // A smaller raster is centred and a larger one is cropped from its top left corner. Height 30
  // gives offset 5 and fills rows 5 to 34; height 50 gives offset 0 and drops its last 10 rows.
  const int rowOffset = std::max(0, (kGradientPreviewSide - height) / 2);
  const int colOffset = std::max(0, (kGradientPreviewSide - width) / 2);
  const int rows = std::min(height, kGradientPreviewSide),
            cols = std::min(width, kGradientPreviewSide);
  for (int r = 0; r < rows; ++r) {
    // Steps by rowBytes rather than width * 4, so rows with padding at the end are read correctly.
    const uint8_t* src = raster + static_cast<size_t>(r) * rowBytes;
    uint8_t* dst = pixels + ((rowOffset + r) * kGradientPreviewSide + colOffset) * 4;
    for (int c = 0; c < cols; ++c)
      for (int b = 0; b < 4; ++b) dst[c * 4 + b] = src[c * 4 + 3 - b];
  }
  return true;
}

// Returns null for a null image or when no pixels are given. Each non-null result must be matched
// by one endPreviewPixels call on the same image.
uint8_t* beginPreviewPixels(ADMImageRef image) {
  return image ? static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)) : nullptr;
}

void endPreviewPixels(ADMImageRef image) {
  if (image) admImageSuite->EndPixelAccess(image);
}

bool copyRasterToPreviewImage(HostArtHandle raster, ADMImageRef image) {
  uint8_t* pixels = beginPreviewPixels(image);
  if (!pixels) return false;
  // From here on there is no early return: each failure falls through with copied still false, so
  // the image is blanked and its pixel access is ended exactly once.
  bool copied = false;
  HostRasterRecord info{};
  if (sAIRaster && sAIRaster->GetRasterInfo(raster, &info) == 0) {
    const int32_t width = info.bounds.right - info.bounds.left;
    const int32_t height = info.bounds.bottom - info.bounds.top;
    if (info.bitsPerPixel == 32 && width > 0 && height > 0) {
      std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4);
      HostTile tile{};
      tile.data = buffer.data();
      // The slices are given as top, left, bottom, right, then a channel range of 0 to 4. The tile
      // and the work slice start at the origin of the buffer, while the art slice keeps the
      // raster's own bounds, which need not start at zero.
      tile.bounds = {0, 0, height, width, 0, 4};
      tile.colBytes = 4;
      tile.rowBytes = width * 4;
      // Keeps the channels in their source order within each pixel; copyRasterToPreviewPixels does
      // the reversal afterwards.
      for (int16_t k = 0; k < 4; ++k) tile.channelInterleave[k] = k;
      const HostSlice art{
          info.bounds.top, info.bounds.left, info.bounds.bottom, info.bounds.right, 0, 4};
      const HostSlice work{0, 0, height, width, 0, 4};
      if (sAIRaster->GetRasterTile(raster, &art, &tile, &work) == 0)
        copied = copyRasterToPreviewPixels(buffer.data(), 32, width, height, tile.rowBytes, pixels);
    }
  }
  if (!copied) std::memset(pixels, 0, kPreviewBytes);
  endPreviewPixels(image);
  return copied;
}

// Repaints the side's preview image even while the side shows a plain colour, so the image is
// ready when drawOffsetColorSwatch needs it. It does not invalidate the item itself.
void OffsetPanel::refreshOffsetGradientSwatch(bool stroke) {
  const SideSlots s = sideOf(*this, stroke);
  if (uint8_t* pixels = beginPreviewPixels(s.image)) {
    // Static storage keeps the 6400 bytes of samples off the stack. Both sides share it, so the
    // contents are good only until the next call, and calls must not overlap.
    static double colours[kSamples][3];
    static double opacities[kSamples];
    // The grey ramp stands in when no gradient is set, no sampler is installed or sampling fails.
    if (s.gradient->reference() != 0 && sampleGradient &&
        sampleGradient(*s.gradient, colours, opacities))
      makeRampPixels(colours, opacities, pixels);
    else makeGreyRampPixels(pixels);
    endPreviewPixels(s.image);
  }
  // Item 33 is the stroke swatch and item 40 the fill swatch, here and in the rest of the file.
  ADMItemRef swatch = item(stroke ? 33 : 40);
  if (!swatch) return;
  // With a mixed source or gradient there is no single gradient to name, so setSwatchTip is
  // skipped.
  if (mixed[s.fromFlag] || mixed[s.gradientFlag]) {
    admItemSuite->SetTipString(swatch, "");
    return;
  }
  // A side showing a plain colour gets its tip from refreshOffsetColorSwatches instead.
  if (s.fromGradient) setSwatchTip(swatch, *s.gradient, true);
}

void OffsetPanel::refreshOffsetColorSwatches(bool modelChanged) {
  if (!dialog) return;
  bool relinked = params.strokeColor.findMatchingSwatch();
  // The call stands to the left of || so that it runs even when the stroke has already matched.
  // The other way round, a relinked stroke would leave the fill unchecked.
  relinked = params.fillColor.findMatchingSwatch() || relinked;
  if (modelChanged) {
    // Both plain colours are converted, including that of a side now showing a gradient, so
    // switching back does not bring up a colour in the old model.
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
  if ((modelChanged || relinked) && admDialogSuite->IsVisible(dialog))
    for (int32_t id : {33, 40})
      if (ADMItemRef i = item(id)) admItemSuite->Invalidate(i);
}

void drawOffsetColorSwatch(ADMItemRef item, ADMDrawerRef drawer) {
  ADMRect r;
  if (!beginSwatchDrawing(item, drawer, r)) return;
  OffsetPanel* p = OffsetPanel::of(admItemSuite->GetDialog(item));
  const int32_t id = admItemSuite->GetID(item);
  // Without a panel, or for another item ID, there is no side to look up, so a default ParamColor
  // is drawn.
  if (!p || (id != 33 && id != 40)) {
    ParamColor none;
    drawColorWell(drawer, r, none, nullptr, kSpotBadge, kGlobalBadge);
    return;
  }
  const SideSlots s = sideOf(*p, id == 33);
  // Only the flag of the paint on show counts: a mixed plain colour does not matter while the side
  // takes its colour from a gradient, and the reverse.
  if (p->mixed[s.fromFlag] ||
      (s.fromGradient ? p->mixed[s.gradientFlag] : p->mixed[s.colourFlag])) {
    drawMixedWell(drawer);
  } else if (s.fromGradient) {
    const ADMRect inner = drawWellFrame(drawer, r);
    const ADMPoint at{inner.left, inner.top};
    // The checkerboard goes down first so that it shows through the transparent parts of the
    // gradient image.
    if (p->checkerboardImage) admDrawerSuite->DrawADMImage(drawer, p->checkerboardImage, &at);
    if (s.image) admDrawerSuite->DrawADMImage(drawer, s.image, &at);
  } else {
    drawColorWell(drawer, r, *s.colour, admItemSuite->GetPluginRef(item), kSpotBadge, kGlobalBadge);
  }
}

ADMBoolean trackOffsetColorSwatch(ADMItemRef item, ADMTrackerRef tracker) {
  admItemSuite->DefaultTrack(item, tracker);
  if (!admItemSuite->IsEnabled(item) || admTrackerSuite->GetAction(tracker) != -2) return false;
  // Tracking is ended before a picker opens below. Every path returns false, because changes are
  // applied here directly and not through the return value.
  admTrackerSuite->Abort(tracker);
  OffsetPanel* p = OffsetPanel::of(admItemSuite->GetDialog(item));
  if (!p) return false;
  // Stays in force until the function returns, so it covers the pickers and the host calls below.
  AppContextScope context(admItemSuite->GetPluginRef(item));
  const bool stroke = admItemSuite->GetID(item) == 33;
  const SideSlots s = sideOf(*p, stroke);
  if (!s.fromGradient) {
    if (altKeyDown()) {
      s.colour->resetForDocument();
      admItemSuite->Invalidate(item);
      return false;
    }
    // The picker works on a copy, so cancelling it leaves the parameter as it was.
    HostColor edit{};
    s.colour->toAIColor(edit, false);
    if (p->pickColor && p->pickColor(edit)) {
      s.colour->assignFromAIColor(edit);
      admItemSuite->Invalidate(item);
    }
    return false;
  }
  // Starts at 1 so that a missing document suite does not block the picker; a reported count of
  // zero does.
  int32_t documents = 1;
  if (sAIDocumentList) sAIDocumentList->Count(&documents);
  if (documents <= 0) return false;
  // Must be set before the picker opens, since initGradientPickerDialog uses it to choose the
  // entry to select.
  p->pickerSelection = s.gradient->reference();
  const int32_t result = p->pickGradient ? p->pickGradient(item) : 0;
  // The list entries draw from these images, so they are destroyed after pickGradient has
  // returned.
  p->destroyPickerImages();
  p->pickerCancelled = result != 1;  // OK has set the slot already
  return false;
}

}  // namespace vestora

namespace vestora {

namespace {

// The first layer made visible and editable for the preview's temporary art, and put
// back as it was.
class OpenFirstLayer {
 public:
  // The state fields default to 1, so if a getter fails without writing a value the layer is taken
  // as already open, and neither the constructor nor the destructor changes it.
  OpenFirstLayer() {
    if (!sAILayer || sAILayer->GetFirstLayer(&layer_) != 0 || !layer_) return;
    sAILayer->GetLayerEditable(layer_, &editable_);
    sAILayer->GetLayerVisible(layer_, &visible_);
    if (!editable_) sAILayer->SetLayerEditable(layer_, 1);
    if (!visible_) sAILayer->SetLayerVisible(layer_, 1);
  }
  // Undoes the changes in reverse order, so visibility is put back while the layer is still
  // editable.
  ~OpenFirstLayer() {
    if (!layer_) return;
    if (!visible_) sAILayer->SetLayerVisible(layer_, 0);
    if (!editable_) sAILayer->SetLayerEditable(layer_, 0);
  }
  // A copy would restore the same layer a second time, possibly while the original still needs it
  // open.
  OpenFirstLayer(const OpenFirstLayer&) = delete;
  OpenFirstLayer& operator=(const OpenFirstLayer&) = delete;

 private:
  HostLayerHandle layer_ = nullptr;
  HostBool editable_ = 1, visible_ = 1;
};

// A square of half side b about the origin, filled with the paint, above all art.
HostArtHandle newSquare(double b, const HostColor& fill, int16_t order, HostArtHandle prep) {
  HostArtHandle square = nullptr;
  if (sAIArt->NewArt(hostart::kPath, order, prep, &square) != 0 || !square) return nullptr;
  const HostRealPoint corners[4] = {{-b, b}, {b, b}, {b, -b}, {-b, -b}};
  HostPathSegment segments[4];
  // Both direction points coincide with the anchor, which makes the edges straight. The corners
  // run clockwise from the top left, with y pointing up.
  for (int i = 0; i < 4; ++i) segments[i] = {corners[i], corners[i], corners[i], 1};
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill.color = fill;
  style.stroke.color.kind = colorkind::kNone;
  style.resolution = 800;
  // If a step fails, the half-built path is disposed so that it does not stay in the document. On
  // success the caller owns the square and must dispose it.
  if (sAIPath->SetPathSegmentCount(square, 4) != 0 ||
      sAIPath->SetPathSegments(square, 0, 4, segments) != 0 ||
      sAIPath->SetPathClosed(square, 1) != 0 || sAIPathStyle->SetPathStyle(square, &style) != 0) {
    sAIArt->DisposeArt(square);
    return nullptr;
  }
  return square;
}

}  // namespace

void renderGradientPreview(const HostColor& paint, ADMImageRef image,
                           const std::function<void()>& beforeArt) {
  const bool gradient = paint.kind == colorkind::kGradient;
  const bool pattern = paint.kind == colorkind::kPattern;
  // A gradient or pattern paint without its object cannot be rendered, so the preview is blanked
  // without touching the document.
  if ((gradient && !paint.c.gradient.gradient) || (pattern && !paint.c.pattern.pattern)) {
    if (uint8_t* pixels = beginPreviewPixels(image)) {
      std::memset(pixels, 0, kPreviewBytes);
      endPreviewPixels(image);
    }
    return;
  }
  if (!sAIArt || !sAIPath || !sAIPathStyle || !sAIArtSet || !sAIRasterize) return;
  // Runs before the first change to the document, which is the layer being opened on the next
  // line. It is not called on the early returns above.
  if (beforeArt) beforeArt();
  // Declared before any art is made and destroyed at the end of the function, so the layer stays
  // open until the temporary art has been disposed.
  OpenFirstLayer layer;

  double b = 54;
  HostRealRect tile{};
  // A pattern square grows to cover the longer side of one tile, within limits: a 150 x 90 tile
  // gives b = 75, while a 300 wide one gives 150, cut to 108. If the bounds cannot be read, b
  // stays 54.
  if (pattern && sAIPattern &&
      sAIPattern->GetPatternTileBounds(paint.c.pattern.pattern, &tile) == 0)
    b = std::clamp(std::max(tile.right - tile.left, tile.top - tile.bottom) / 2, 54.0, 108.0);
  HostColor fill = paint;
  if (gradient) {
    HostGradientStyle& g = fill.c.gradient;
    int16_t type = 0;
    sAIGradient->GetGradientType(g.gradient, &type);
    // Drops any angle, matrix and origin that came with the paint, so the preview shows the
    // gradient itself and not its placement on some art. Type 0 starts at the left edge and spans
    // the full side, 108 for b = 54; other types start at the centre and run to the edge, 54.
    g.angle = 0;
    g.matrix = {1, 0, 0, 1, 0, 0};
    g.origin = type == 0 ? HostRealPoint{-b, b} : HostRealPoint{0, 0};
    g.length = type == 0 ? 2 * b : b;
  }
  HostArtHandle square = newSquare(b, fill, hostart::kPlaceAboveAll, nullptr);
  if (!square) return;
  HostArtHandle backdrop = nullptr;
  // White behind a pattern fills the gaps between its marks. A gradient gets no backdrop, so its
  // transparency survives into the alpha channel for the checkerboard to show through.
  if (!gradient) {
    HostColor white{};
    white.kind = colorkind::kFour;  // CMYK (0, 0, 0, 0)
    backdrop = newSquare(b, white, hostart::kPlaceBelow, square);
  }
  HostArtSet set = nullptr;
  HostArtHandle raster = nullptr;
  if (sAIArtSet->NewArtSet(&set) == 0) {
    sAIArtSet->AddArtToArtSet(set, square);
    if (backdrop) sAIArtSet->AddArtToArtSet(set, backdrop);
    HostRealRect bounds{};
    sAIArt->GetArtBounds(square, &bounds);
    // The resolution makes the square come out 40 pixels wide whatever b is: for b = 54 it is 40 /
    // 108 * 72 = 26.67 per inch, and 108 points are 1.5 inches, so 40 pixels.
    const HostRasterizeSettings settings{hostraster::kRasterizeAlphaRGB,
                                         kGradientPreviewSide / (2 * b) * 72, 2, 0, 0};
    if (sAIRasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceAboveAll, nullptr, &raster,
                                nullptr) != 0)
      raster = nullptr;
    // Disposing the set does not remove its members, so the squares are disposed separately below.
    sAIArtSet->DisposeArtSet(&set);
  }
  sAIArt->DisposeArt(square);
  if (backdrop) sAIArt->DisposeArt(backdrop);
  // The raster is itself new art in the document, so it is removed once its pixels have been
  // copied.
  if (raster) {
    copyRasterToPreviewImage(raster, image);
    sAIArt->DisposeArt(raster);
  }
}

// Clearing the vector lets this run twice in a row, as when the list is refilled and the picker
// then closes, without destroying an image a second time.
void OffsetPanel::destroyPickerImages() {
  for (ADMImageRef image : pickerImages) admImageSuite->Destroy(image);
  pickerImages.clear();
}

// Rebuilds the list from the document's gradient swatches. Each entry's ID is its index in
// pickerImages, and its user data is the gradient handle as an integer, the form that current and
// pickerSelection also use.
void OffsetPanel::fillGradientPickerList(ADMListRef list, uint64_t current) {
  while (admListSuite->NumberOfEntries(list) > 0) admListSuite->RemoveEntry(list, 0);
  destroyPickerImages();
  HostSwatchListRef swatches = nullptr;
  int32_t count = 0;
  if (sAISwatchList && sAISwatchList->GetSwatchList(nullptr, &swatches) == 0)
    sAISwatchList->CountSwatches(swatches, &count);
  bool selected = false;
  // Counts inserted entries, not swatches: if only swatches 1 and 3 are gradients, they become
  // entries 0 and 1.
  int32_t i = 0;
  for (int32_t n = 0; n < count; ++n) {
    HostSwatchRef swatch = nullptr;
    HostColor colour{};
    if (sAISwatchList->GetNthSwatch(swatches, n, &swatch) != 0 ||
        sAISwatchList->GetAIColor(swatch, &colour) != 0 || colour.kind != colorkind::kGradient ||
        !colour.c.gradient.gradient)
      continue;
    ADMEntryRef entry = admListSuite->InsertEntry(list, i);
    if (!entry) continue;
    const auto reference = reinterpret_cast<uintptr_t>(colour.c.gradient.gradient);
    admEntrySuite->SetID(entry, i);
    admEntrySuite->SetUserData(entry, static_cast<intptr_t>(reference));
    if (reference == current) {
      admEntrySuite->Select(entry, true);
      selected = true;
    }
    ADMImageRef image = admImageSuite->Create(20, 20, 3);
    if (image) renderGradientPreview(colour, image, skipNextSelectionRefresh);
    // A null image is stored too; skipping it would shift later images away from their entry IDs.
    // The drawing code tests for null.
    pickerImages.push_back(image);
    ++i;
  }
  if (selected) return;
  // When the current gradient is not in the list, the first entry is selected and pickerSelection
  // follows it, or becomes 0 for an empty list.
  ADMEntryRef first = admListSuite->IndexEntry(list, 0);
  if (first) admEntrySuite->Select(first, true);
  pickerSelection = first ? static_cast<uint64_t>(admEntrySuite->GetUserData(first)) : 0;
}

ADMErr initGradientPickerDialog(ADMDialogRef dialog) {
  // The dialog's user data is the swatch item that opened it; the panel is reached through the
  // dialog that owns that swatch.
  const auto swatch = reinterpret_cast<ADMItemRef>(admDialogSuite->GetUserData(dialog));
  OffsetPanel* p = swatch ? OffsetPanel::of(admItemSuite->GetDialog(swatch)) : nullptr;
  if (ADMItemRef ok = admDialogSuite->GetItem(dialog, 1)) {
    admItemSuite->SetNotifyProc(ok, onGradientPickerOK);
    // The OK button carries the swatch, whereas the list box and the list carry the panel. Each
    // handler casts its user data to match, so these must not be exchanged.
    admItemSuite->SetUserData(ok, reinterpret_cast<intptr_t>(swatch));
  }
  ADMItemRef listBox = admDialogSuite->GetItem(dialog, 4);
  ADMListRef list = listBox ? admItemSuite->GetList(listBox) : nullptr;
  if (!list) return 0;
  admItemSuite->SetItemStyle(listBox, 8);
  admItemSuite->SetFont(listBox, 2);
  admItemSuite->SetNotifyProc(listBox, onGradientListNotify);
  admItemSuite->SetUserData(listBox, reinterpret_cast<intptr_t>(p));
  admListSuite->SetEntryHeight(list, 27);
  admListSuite->SetDrawProc(list, drawGradientPickerEntry);
  admListSuite->SetUserData(list, reinterpret_cast<intptr_t>(p));
  // Filling comes last, so the entry height, draw proc and user data are in place before the first
  // entry exists.
  if (p) p->fillGradientPickerList(list, p->pickerSelection);
  return 0;
}

void onGradientListNotify(ADMItemRef item, ADMNotifierRef notifier) {
  auto* p = reinterpret_cast<OffsetPanel*>(admItemSuite->GetUserData(item));
  ADMListRef list = admItemSuite->GetList(item);
  // Records the choice only for changes made by the user; the default handling below runs in every
  // case.
  if (p && list && userChanged(notifier))
    if (ADMEntryRef active = admListSuite->GetActiveEntry(list))
      p->pickerSelection = static_cast<uint64_t>(admEntrySuite->GetUserData(active));
  admItemSuite->DefaultNotify(item, notifier);
}

void onGradientPickerOK(ADMItemRef item, ADMNotifierRef notifier) {
  const auto swatch = reinterpret_cast<ADMItemRef>(admItemSuite->GetUserData(item));
  OffsetPanel* p = swatch ? OffsetPanel::of(admItemSuite->GetDialog(swatch)) : nullptr;
  if (p) {
    const bool stroke = admItemSuite->GetID(swatch) == 33;
    ParamColor& slot = stroke ? p->params.strokeGradient : p->params.fillGradient;
    // Cleared before the refresh below, which would otherwise still treat the gradient as mixed
    // and skip its tip.
    p->mixed[stroke ? kStrokeGradientMixed : kFillGradientMixed] = false;
    ADMItemRef listBox = admDialogSuite->GetItem(admItemSuite->GetDialog(item), 4);
    ADMListRef list = listBox ? admItemSuite->GetList(listBox) : nullptr;
    ADMEntryRef active = list ? admListSuite->GetActiveEntry(list) : nullptr;
    slot.customColor = 0;
    slot.kind = colorkind::kGradient;
    // Takes the list's active entry rather than pickerSelection. With no active entry the
    // reference is 0, and the refresh then paints the grey ramp.
    slot.setReference(active ? static_cast<uint64_t>(admEntrySuite->GetUserData(active)) : 0);
    slot.updateLabel();
    // Has to follow the slot changes, because it samples the gradient the slot now refers to.
    p->refreshOffsetGradientSwatch(stroke);
  }
  admItemSuite->DefaultNotify(item, notifier);
}

void drawGradientListEntry(ADMEntryRef entry, ADMDrawerRef drawer,
                           const std::vector<ADMImageRef>& images, ADMImageRef backdrop) {
  ADMRect b;
  admDrawerSuite->GetBoundsRect(drawer, &b);
  admDrawerSuite->ClearRect(drawer, &b);
  admEntrySuite->DefaultDraw(entry, drawer);
  const auto gradient = static_cast<uint64_t>(admEntrySuite->GetUserData(entry));

  char16_t name[pluginbase::kLabelUnits];
  pluginbase::referenceName(colorkind::kGradient, gradient, name);  // cut to 62 units
  admDrawerSuite->SetADMColor(drawer, 15);
  const ADMRect text{b.left + 30, b.top, b.left + 186, b.bottom};
  admDrawerSuite->DrawTextLeftW(drawer, name, &text);

  admDrawerSuite->SetADMColor(drawer, 0);
  // The frame is 22 units square and the picture starts one unit inside it, so a 20 x 20 picker
  // image leaves an even one-unit border. The text starts at 30, clear of the frame.
  const ADMRect frame{b.left + 2, b.top + 2, b.left + 24, b.top + 24};
  admDrawerSuite->FillRect(drawer, &frame);
  const ADMPoint at{b.left + 3, b.top + 3};
  const int32_t id = admEntrySuite->GetID(entry);
  if (backdrop) admDrawerSuite->DrawADMImage(drawer, backdrop, &at);
  // An entry exists before its image is added, so a redraw in between finds an ID equal to the
  // vector's size; the range test then leaves the picture out.
  if (id >= 0 && static_cast<size_t>(id) < images.size() && images[static_cast<size_t>(id)])
    admDrawerSuite->DrawADMImage(drawer, images[static_cast<size_t>(id)], &at);
  admDrawerSuite->SetADMColor(drawer, static_cast<int32_t>(0x181818FFu));  // opaque (24, 24, 24)
  const ADMPoint from{b.left, b.bottom}, to{b.right, b.bottom};
  admDrawerSuite->DrawLine(drawer, &from, &to);
}

void drawGradientPickerEntry(ADMEntryRef entry, ADMDrawerRef drawer) {
  ADMListRef list = admEntrySuite->GetList(entry);
  auto* p = list ? reinterpret_cast<OffsetPanel*>(admListSuite->GetUserData(list)) : nullptr;
  // A named static gives both branches of the conditional an lvalue, so the panel's vector is
  // bound by reference and not copied for each entry drawn.
  static const std::vector<ADMImageRef> kNone;
  drawGradientListEntry(entry, drawer, p ? p->pickerImages : kNone,
                        p ? p->checkerboardImage : nullptr);
}

}  // namespace vestora
