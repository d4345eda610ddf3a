/*
 * Finds out what a piece of art contains, as bits for art types and for colour uses, and counts
 * the tones of a raster into histograms. Art goes through classifyArtContents, which joins a
 * report from the host with a walk of its own; text goes through the selection scan, then the run
 * scan, and ends in classifyPaintColor like other paints. Results are only ever added to the two
 * bit words, so the caller must clear them before the first call and can gather several objects in
 * one pair. Spot colours met on the way are also recorded in the context.
 */
#include "products/shared/adjust/ArtContents.h"

#include <algorithm>

#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/RasterTiles.h"

namespace qxadjust {

namespace {

constexpr int16_t kTextFrame = 12;

// Walks groups recursively and adds one bit for each type met. A failed type query ends the branch
// without an error.
void classify(HostArtHandle art, uint16_t& types, uint16_t& colors) {
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return;
  // Type n takes bit n - 1, so a text frame, type 12, sets 0x0800 and type 16 sets 0x8000. The
  // range test keeps the shift inside the 16-bit word.
  if (type > 0 && type <= 16) types |= static_cast<uint16_t>(1u << (type - 1));
  if (type == kTextFrame) {
    HostArtHandle path = nullptr;
    int32_t attr = 0;
    // The frame's own path counts only when it is itself selected; otherwise the frame adds just
    // its type bit.
    if (sAdjustTextFrame != nullptr && sAdjustTextFrame->GetPathObject(art, &path) == 0 &&
        path != nullptr && sAIArt->GetArtUserAttr(path, hostart::kSelected, &attr) == 0 &&
        (attr & hostart::kSelected))
      classify(path, types, colors);
  } else if (type == hostart::kGroup) {
    HostArtHandle child = nullptr;
    for (sAIArt->GetArtFirstChild(art, &child); child != nullptr;) {
      classify(child, types, colors);
      // The sibling call overwrites the child it starts from, so a failure must leave the loop at
      // once or the same child could come round again.
      if (sAIArt->GetArtSibling(child, &child) != 0) break;
    }
  } else if (type == hostart::kRaster && sAIRaster != nullptr) {
    HostRasterRecord record{};
    if (sAIRaster->GetRasterInfo(art, &record) != 0) return;
    // Alpha is a flag joined to the colour space, so it is noted and then masked off; with it left
    // in, an RGB image with alpha would match neither comparison below. Grey images add no space
    // bit.
    if (record.colorSpace & hostraster::kAlpha) colors |= content::kAlphaImage;
    const int16_t space = record.colorSpace & ~hostraster::kAlpha;
    if (space == hostraster::kCMYK) colors |= content::kCmykImage;
    else if (space == hostraster::kRGB) colors |= content::kRgbImage;
  }
}

}  // namespace

// Receives the host's findings one by one. The data pointer is the ContentReport on the stack of
// classifyArtContents, so it must not be kept beyond the call.
void contentReportCallback(int32_t kind, void* value, void* data) {
  auto* report = static_cast<ContentReport*>(data);
  if (report == nullptr) return;
  if (kind == hostfo::kCustomColor && value != nullptr) {
    report->context->addUsedSpotColor(static_cast<HostCustomColorHandle>(value));
    *report->colors |= content::kSpotColor;
  } else if (kind == hostfo::kOverprint && value != nullptr) {
    *report->colors |= content::kOverprint;
  }
}

// Adds the bit for one colour and follows patterns and gradients down to the colours inside them.
// A caller that passes null for the types keeps patterns from being entered.
void classifyPaintColor(AdjustContext& context, const HostColor& color, uint16_t* types,
                        uint16_t& colors) {
  switch (color.kind) {
    case colorkind::kGray: colors |= content::kGrayColor; break;
    case colorkind::kFour: colors |= content::kCmykColor; break;
    case colorkind::kThree: colors |= content::kRgbColor; break;
    case colorkind::kPattern: {
      HostArtHandle art = nullptr;
      if (types != nullptr && sAIPattern != nullptr &&
          sAIPattern->GetPatternArt(color.c.pattern.pattern, &art) == 0 && art != nullptr)
        classifyArtContents(context, art, *types, colors);
      break;
    }
    case colorkind::kCustom: {
      HostCustomColor d{};
      if (sAICustomColor == nullptr ||
          sAICustomColor->GetCustomColor(color.c.custom.color, &d) != 0)
        break;
      // Registration is tested before spot, so a colour with both flags counts as registration and
      // is not recorded among the used spots.
      if (d.flags & hostpaint::kRegistrationColor) {
        colors |= content::kRegistrationColor;
      } else if (d.flags & hostpaint::kSpotColor) {
        colors |= content::kSpotColor;
        context.addUsedSpotColor(color.c.custom.color);
      } else {
        colors |= content::kGlobalProcessColor;
      }
      break;
    }
    case colorkind::kGradient: {
      int16_t n = 0;
      const HostGradientHandle gradient = color.c.gradient.gradient;
      if (sAIGradient == nullptr || sAIGradient->GetGradientStopCount(gradient, &n) != 0 || n < 2)
        break;
      // Each stop takes the same path as a plain paint, so a gradient between a spot and an RGB
      // colour sets both bits. A stop that cannot be read is passed over.
      for (int16_t i = 0; i < n; ++i) {
        HostGradientStop stop{};
        if (sAIGradient->GetNthGradientStop(gradient, i, &stop) == 0)
          classifyPaintColor(context, stop.color, types, colors);
      }
      break;
    }
    default: break;
  }
}

void classifyArtContents(AdjustContext& context, HostArtHandle art, uint16_t& types,
                         uint16_t& colors) {
  if (art == nullptr) return;
  // The report supplies spot colours and overprint, which the walk below does not look for.
  // Without the conversion suite the result holds just types and image spaces.
  if (sAdjustFOConversion != nullptr) {
    ContentReport report{&context, &colors};
    sAdjustFOConversion->ReportContents(art, contentReportCallback, &report);
  }
  classify(art, types, colors);
}

// Fills entries 1 and up with one histogram per channel and entry 0 with their sum. On false the
// entries may hold partial counts or old ones and must not be used.
bool rasterHistogram(AdjustContext& context, HostArtHandle raster, Histograms& out) {
  HostRasterRecord record{};
  if (sAIRaster == nullptr || sAIRaster->GetRasterInfo(raster, &record) != 0) return false;
  for (auto& h : out) h.fill(0);
  const int32_t width = record.bounds.right - record.bounds.left;
  const int32_t height = record.bounds.bottom - record.bounds.top;
  const int32_t bytes = record.bitsPerPixel / 8;
  const bool alpha = (record.colorSpace & hostraster::kAlpha) != 0;
  // The channel count alone tells ink from light: 32 bits with alpha give 4 - 1 = 3 channels,
  // taken as RGB, while 32 bits without alpha give 4, taken as CMYK.
  const int32_t channels = bytes - (alpha ? 1 : 0);
  // Other layouts (grey, N-channel) are not this routine's; it reads nothing for them.
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4))
    return channels == 3 || channels == 4;
  // The buffer is sized for a full tile, while rows are packed to the width of the tile at hand; a
  // narrower tile at the edge therefore needs its own stride of w * bytes, both in the host's tile
  // and in the loop below.
  const TileSize size = rasterTileSize(width, height);
  const bool ink = channels == 4;
  const bool read = forEachRasterTile(width, height, [&](const RasterTile& t) {
    const int32_t w = t.width(), h = t.height();
    // The buffer may move when it grows: it is taken again for every tile.
    auto* block = static_cast<uint8_t*>(
        context.scratchBuffer(static_cast<size_t>(size.rows) * size.columns * bytes, 0));
    if (block == nullptr) return false;
    const HostSlice slice{t.top, t.left, t.bottom, t.right, 0, bytes};
    const HostSlice work{0, 0, h, w, 0, bytes};
    HostTile tile{block, work, w * bytes, bytes, {0, 1, 2, 3, 4, 5, 6, 7}};
    if (sAIRaster->GetRasterTile(raster, &slice, &tile, &work) != 0) return false;
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* pixel = block + static_cast<size_t>(y) * w * bytes;
      for (int32_t x = 0; x < w; ++x, pixel += bytes) {
        double weight = 1;
        const uint8_t* value = pixel;
        if (alpha) {
          // Alpha is the first byte of a pixel. Fully clear pixels are left out and others count
          // by their opacity, so alpha 51 adds 51 / 255 = 0.2 to each channel's bin.
          if (pixel[0] == 0) continue;
          weight = pixel[0] / 255.0;
          ++value;
        }
        // Ink is turned round so that high bins mean light in both models: a cyan byte of 0, no
        // ink, lands in bin 255.
        for (int32_t k = 0; k < channels; ++k)
          out[static_cast<size_t>(k) + 1][ink ? 255 - value[k] : value[k]] += weight;
      }
    }
    return true;
  });
  if (!read) return false;
  for (size_t bin = 0; bin < 256; ++bin) {
    double sum = 0;
    for (int32_t k = 1; k <= channels; ++k) sum += out[static_cast<size_t>(k)][bin];
    out[0][bin] = sum;
  }
  return true;
}

}  // namespace qxadjust

namespace qxadjust {

namespace {

// One paint of a run: its colour's kind when the colour is set, and `overprintBit` when
// its overprint is set and on.
template <class GetColor, class GetOverprint>
void addRunPaint(AdjustContext& context, HostATECharFeaturesRef features, GetColor getColor,
                 GetOverprint getOverprint, uint16_t overprintBit, uint16_t& types,
                 uint16_t& colors) {
  // One flag serves both queries below, and each call must have succeeded before its value is
  // looked at.
  HostBool assigned = 0;
  HostATEApplicationPaintRef paint = nullptr;
  if (getColor(features, &assigned, &paint) == 0 && assigned && paint != nullptr) {
    HostColor color{};
    if (sAdjustTextPaint->GetAIColor(paint, &color) == 0)
      classifyPaintColor(context, color, &types, colors);
    // The paint is released after its colour has been copied out, and also when that copy failed.
    if (sAdjustApplicationPaint != nullptr) sAdjustApplicationPaint->Release(paint);
  }
  HostBool overprint = 0;
  if (getOverprint(features, &assigned, &overprint) == 0 && assigned && overprint)
    colors |= overprintBit;
}

}  // namespace

// The caller keeps ownership of the iterator and releases it; what is fetched from it here, runs
// and their features, is released within each turn.
void scanTextRunColors(AdjustContext& context, HostATETextRunsIteratorRef runs, uint16_t& types,
                       uint16_t& colors) {
  if (runs == nullptr || sAdjustTextRange == nullptr || sAdjustTextRuns == nullptr ||
      sAdjustCharFeatures == nullptr || sAdjustTextPaint == nullptr)
    return;
  const HostATECharFeaturesSuite& cf = *sAdjustCharFeatures;
  for (HostBool done = 0; sAdjustTextRuns->IsDone(runs, &done) == 0 && !done;) {
    HostATETextRangeRef run = nullptr;
    if (sAdjustTextRuns->Item(runs, &run) != 0 || run == nullptr) break;
    HostATECharFeaturesRef features = nullptr;
    if (sAdjustTextRange->GetUniqueCharFeatures(run, &features) == 0 && features != nullptr) {
      // The suite's own functions are passed in, so fill and stroke share one helper and differ
      // just in the getters and the overprint bit.
      addRunPaint(context, features, cf.GetFillColor, cf.GetFillOverPrint, content::kFillOverprint,
                  types, colors);
      addRunPaint(context, features, cf.GetStrokeColor, cf.GetStrokeOverPrint,
                  content::kStrokeOverprint, types, colors);
      cf.Release(features);
    }
    sAdjustTextRange->Release(run);
    // A failed step must end the loop, since the iterator may still stand on the same run and
    // IsDone would never turn true.
    if (sAdjustTextRuns->Next(runs) != 0) break;
  }
}

void scanTextSelectionColors(AdjustContext& context, uint16_t& types, uint16_t& colors) {
  HostATETextRangesRef ranges = nullptr;
  if (sAdjustTextRanges == nullptr || sAdjustTextRange == nullptr || sAIDocument == nullptr ||
      sAIDocument->GetTextSelection(&ranges) != 0 || ranges == nullptr)
    return;
  int32_t count = 0;
  // A failed size query becomes an empty loop and not an early return, so that the ranges are
  // still released at the end.
  if (sAdjustTextRanges->GetSize(ranges, &count) != 0) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    HostATETextRangeRef range = nullptr;
    if (sAdjustTextRanges->Item(ranges, i, &range) != 0 || range == nullptr) continue;
    HostATETextRunsIteratorRef runs = nullptr;
    if (sAdjustTextRange->GetTextRuns(range, &runs) == 0 && runs != nullptr) {
      scanTextRunColors(context, runs, types, colors);
      sAdjustTextRuns->Release(runs);
    }
    sAdjustTextRange->Release(range);
  }
  sAdjustTextRanges->Release(ranges);
}

}  // namespace qxadjust
