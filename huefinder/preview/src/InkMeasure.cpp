/*
 * Measures how much ink lies on the visible art and paints the result as a heat map.
 * measureInkCoverage rasterizes the document into a temporary top layer, adds up its channels in
 * the preview's CoverageMeasurement and removes the layer again. drawCoverageHeatMap needs that
 * kept measurement: it turns each pixel's sum into a colour and writes a CMYK raster on a new
 * layer, which it leaves in the document. Thresholds and colours can therefore change without
 * another measurement.
 */
#include "huefinder/preview/InkMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "huefinder/common/HuefinderRoutines.h"
#include "huefinder/preview/InkCoverage.h"
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/preview/RasterChannels.h"
#include "plugin_base/ProductSuites.h"

namespace huefinder {

namespace {

constexpr size_t kTileBytes = qxadjust::kRasterTilePixels;  // a byte a pixel of a tile

struct ProcessChannel {
  const char16_t* colorant;
  int32_t string;  // of the shown name
  const char16_t* builtIn;  // the name when the module's strings cannot be read
};
// The colorant names are compared exactly. The table serves both the shown names and the choice of
// channels for which measureInkCoverage looks up a custom colour.
constexpr ProcessChannel kProcessChannels[] = {
    {u"Cyan", 13104, u"Process Cyan"},     {u"Magenta", 13105, u"Process Magenta"},
    {u"Yellow", 13106, u"Process Yellow"}, {u"Black", 13107, u"Process Black"},
    {u"Red", 13108, u"Red Channel"},       {u"Green", 13109, u"Green Channel"},
    {u"Blue", 13110, u"Blue Channel"},
};

std::u16string utf16Of(const std::string& text) {
  std::u16string out;
  HostUnicodeString s = nullptr;
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString != nullptr && sAIUnicodeString->NewFromUTF8(text.c_str(), -1, &s) == 0 &&
      sAIUnicodeString->GetUTF16(s, &units, &length) == 0)
    out.assign(units, static_cast<size_t>(length));
  else out.assign(text.begin(), text.end());  // the resources' texts are ASCII
  // s can be set only by a call through the suite, so the suite pointer needs no second check
  // here. The text was copied into out before this.
  if (s != nullptr) sAIUnicodeString->Dispose(s);
  return out;
}

// A new layer above all layers, shown, printed, editable, no template.
HostLayerHandle newTopLayer() {
  // The new layer is placed relative to the first one, so a document that reports no layer gives
  // null.
  const HostLayerSuite* layers = sHuefinderLayer;
  HostLayerHandle first = nullptr, made = nullptr;
  if (layers == nullptr || layers->GetFirstLayer(&first) != 0 || first == nullptr ||
      layers->InsertLayer(first, hostart::kPlaceAbove, &made) != 0)
    return nullptr;
  layers->SetLayerIsTemplate(made, 0);
  layers->SetLayerPreview(made, 1);
  layers->SetLayerVisible(made, 1);
  layers->SetLayerPrinted(made, 1);
  layers->SetLayerEditable(made, 1);
  return made;
}

// The union of the visible layers' art, each layer's art selected on the way.
bool visibleArtBounds(HostLayerHandle skip, HostRealRect& area) {
  const HostLayerSuite* layers = sHuefinderLayer;
  bool any = false;
  HostLayerHandle layer = nullptr;
  if (layers == nullptr || sAIArt == nullptr || layers->GetFirstLayer(&layer) != 0) return false;
  while (layer != nullptr) {
    HostBool visible = 0;
    HostArtHandle group = nullptr;
    HostRealRect b{};
    // The vertical axis points up, so top must exceed bottom. Layers with empty bounds are passed
    // over and do not pull the union towards their zero rectangle.
    if (layer != skip && layers->GetLayerVisible(layer, &visible) == 0 && visible != 0 &&
        layers->SelectArtOnLayer(layer) == 0 && sAIArt->GetFirstArtOfLayer(layer, &group) == 0 &&
        sAIArt->GetArtBounds(group, &b) == 0 && b.right > b.left && b.top > b.bottom) {
      // The first bounds replace the zero rectangle; otherwise art from 100 to 200 would give a
      // union from 0 to 200.
      if (!any) area = b;
      area.left = std::min(area.left, b.left);
      area.bottom = std::min(area.bottom, b.bottom);
      area.right = std::max(area.right, b.right);
      area.top = std::max(area.top, b.top);
      any = true;
    }
    HostLayerHandle next = nullptr;
    // A failing call ends the walk, whatever it left in next.
    if (layers->GetNextLayer(layer, &next) != 0) next = nullptr;
    layer = next;
  }
  return any;
}

}  // namespace

std::u16string channelDisplayName(const std::u16string& colorant) {
  for (const ProcessChannel& p : kProcessChannels)
    if (colorant == p.colorant) {
      const std::string text = resourceString(p.string, 0, 256);
      return text.empty() ? std::u16string(p.builtIn) : utf16Of(text);
    }
  if (colorant == u"Gray") return u"Gray";
  return colorant.substr(0, 63);
}

// full measures and names every channel and ignores channel. Otherwise a negative channel means
// all of them, and the names, sums and resolution of the last full measurement stay. The result is
// true once the raster's geometry was usable.
bool measureInkCoverage(SOutputPreview& preview, int32_t channel, bool full) {
  CoverageMeasurement& m = preview.measurement();
  // 1. Nothing kept from before.
  m.coverage.clear();
  // Gives the old buffer's memory back before the new raster is made: at 2048 by 2048 pixels and
  // two bytes a pixel that is 8 MB.
  m.coverage.shrink_to_fit();
  if (full) {
    // These values stand if the document has no visible art or cannot be rasterized.
    m.resolution = 72;
    m.totalUnits = 0;
    m.channels.clear();
    preview.setFourthProfileLevel(4.0);
  }
  // 2. The layers opened up, the visible art's extent.
  preview.prepareLayersForPreview();
  HostRealRect area{};
  // Taken before the new layer is inserted, so there is no layer to skip.
  const bool hasArt = visibleArtBounds(nullptr, area);
  // 3. The resolution keeps the raster between about 512 and 2048 pixels square.
  const double ppi =
      hasArt ? measurementResolution(area.right - area.left, area.top - area.bottom) : 72;
  bool measured = false;
  // 4. The plates into a layer of their own.
  HostLayerHandle layer = hasArt ? newTopLayer() : nullptr;
  HostArtHandle group = nullptr, raster = nullptr;
  if (layer != nullptr && sHuefinderRasterize != nullptr && sAIArt != nullptr &&
      sAIArt->GetFirstArtOfLayer(layer, &group) == 0) {
    const HostRasterizeSettings settings{hostraster::kRasterizeCMYK, ppi, 0,
                                         hostraster::kRasterizeDocumentNChannel, 0};
    if (sHuefinderRasterize->RasterizeDocument(&settings, &area, hostart::kPlaceInsideOnTop, group,
                                               &raster, nullptr) != 0)
      raster = nullptr;
  }
  // 5. The raster's geometry and the coverage buffer.
  HostRasterRecord info{};
  HostRealMatrix matrix{};
  if (raster != nullptr && sAIRaster != nullptr && sAIRaster->GetRasterInfo(raster, &info) == 0 &&
      sAIRaster->GetRasterMatrix(raster, &matrix) == 0) {
    const int32_t w = info.bounds.right - info.bounds.left,
                  h = info.bounds.bottom - info.bounds.top;
    // One byte per channel: 32 bits a pixel are four channels.
    const int32_t count = info.bitsPerPixel / 8;
    if (w > 0 && h > 0 && count > 0) {
      m.bounds = info.bounds;
      m.matrix = matrix;
      m.coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      if (full) {
        // 6. Every channel summed and named.
        double sh = 1, sv = 1;
        if (sAIRealMath != nullptr) sAIRealMath->MatrixGetScale(&matrix, &sh, &sv);
        // The matrix gives points per pixel and a point is 1/72 inch, so a scale of 0.5 means 144
        // pixels per inch. The sign is dropped because the vertical scale may be negative.
        m.resolution = sv != 0 ? 72 / std::fabs(sv) : 72;
        // What one channel would sum to at full ink everywhere, the measure for the channel sums:
        // 100 by 50 pixels give 1,275,000. Widened before multiplying so that the product is
        // worked out in 64 bits.
        m.totalUnits = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 255;
        std::vector<std::u16string> names;
        colorantNames(raster, names);
        preview.setFourthProfileLevel(count);
        // A channel without a name still gets a record, so m.channels has as many entries as sums,
        // which the copying of the sums below relies on.
        for (int32_t c = 0; c < count; ++c) {
          ChannelCoverage record;
          if (static_cast<size_t>(c) < names.size()) {
            record.name = channelDisplayName(names[static_cast<size_t>(c)]);
            bool process = false;
            for (const ProcessChannel& p : kProcessChannels)
              process = process || names[static_cast<size_t>(c)] == p.colorant;
            // Looked up by the colorant's full name, since the shown name may be cut to 63 units.
            if (!process) record.custom = customColorNamed(names[static_cast<size_t>(c)]);
          }
          m.channels.push_back(std::move(record));
        }
        std::vector<uint64_t> sums(static_cast<size_t>((std::max)(count, 0)), 0);
        accumulateRasterChannels(raster, info, m.coverage, sums);
        for (size_t c = 0; c < sums.size(); ++c) m.channels[c].sum = sums[c];
      } else {
        // 7. The chosen channels only.
        std::vector<uint64_t> sums(static_cast<size_t>((std::max)(count, 0)), 0);
        if (channel < 0) accumulateRasterChannels(raster, info, m.coverage, sums);
        else if (channel < count)
          accumulateRasterChannel(raster, channel, info, m.coverage, sums[0]);
      }
      measured = true;
    }
  }
  // 8. The raster, the layer and every change go.
  if (raster != nullptr && sAIArt != nullptr) sAIArt->DisposeArt(raster);
  // The clean-up runs after success and failure alike. The raster lies inside this layer and is
  // disposed of first.
  if (layer != nullptr) sHuefinderLayer->DeleteLayer(layer);
  if (sAIUndo != nullptr) sAIUndo->UndoChanges();
  preview.restoreLayersAfterPreview();
  if (!measured) m.coverage.clear();
  return measured;
}

// Returns false without a kept measurement. True means that at least one tile was written.
bool drawCoverageHeatMap(SOutputPreview& preview, const InkLevelSet& set, bool blend) {
  const CoverageMeasurement& m = preview.measurement();
  const int32_t w = m.width(), h = m.height();
  if (m.coverage.empty() || w <= 0 || h <= 0 || sAIArt == nullptr || sAIRaster == nullptr)
    return false;
  // 1. A layer above all others and a CMYK raster over the measured one.
  preview.prepareLayersForPreview();
  HostLayerHandle layer = newTopLayer();
  HostArtHandle group = nullptr, art = nullptr;
  if (layer == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0 ||
      sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnTop, group, &art) != 0)
    return false;
  // The raster starts at 0, 0 with the measured width and height, and the measured matrix puts it
  // in place.
  const HostRasterRecord info{0, {0, 0, w, h}, w * 4, hostraster::kCMYK, 32, -1};
  if (sAIRaster->SetRasterInfo(art, &info) != 0 || sAIRaster->SetRasterMatrix(art, &m.matrix) != 0)
    return false;
  // 2.-4. The table and the entry of each pixel.
  const auto table = heatMapTable(set, blend);
  const HeatMapThresholds t = heatMapThresholds(set);
  // Every coverage value's colour worked out once: the pixels only look theirs up.
  std::vector<uint32_t> colours(size_t{1} << 16);
  // The table covers all 65536 values a 16-bit coverage can have, so the pixel loop needs no range
  // check. The counter is wider than 16 bits so that it can pass 65535 and end.
  for (uint32_t q = 0; q < colours.size(); ++q)
    std::memcpy(&colours[q], table[heatMapEntry(q, t)].data(), 4);
  // 5. Written in tiles through scratch slot 0, four bytes a pixel.
  auto* buffer = static_cast<uint8_t*>(getScratchBuffer(kTileBytes * 4, 0));
  if (buffer == nullptr) return false;
  bool any = false;
  for (const CoverageTile& tile : coverageTiles(w, h)) {
    const int32_t tw = tile.right - tile.left, th = tile.bottom - tile.top;
    for (int32_t y = 0; y < th; ++y) {
      // The coverage is stored in rows of the full width w, the tile buffer in rows of tw pixels.
      // For w = 300, a tile at top 256 and left 128 starts its row 2 at 258 * 300 + 128 = 77528.
      const uint16_t* q = &m.coverage[static_cast<size_t>(tile.top + y) * static_cast<size_t>(w) +
                                      static_cast<size_t>(tile.left)];
      uint8_t* row = buffer + static_cast<size_t>(y) * static_cast<size_t>(tw) * 4;
      for (int32_t x = 0; x < tw; ++x)
        std::memcpy(row + static_cast<size_t>(x) * 4, &colours[q[x]], 4);
    }
    // The same area twice: into counts from the tile's corner, where from the raster's.
    const HostSlice into{0, 0, th, tw, 0, 4};
    const HostSlice where{tile.top, tile.left, tile.bottom, tile.right, 0, 4};
    HostTile data{buffer, into, tw * 4, 4, {0, 1, 2, 3, 0, 0, 0, 0}};
    if (sAIRaster->SetRasterTile(art, &where, &data, &into) == 0) any = true;
  }
  return any;
}

}  // namespace huefinder
