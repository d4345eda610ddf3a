/*
 * Recolours closed shapes among the targeted art with the colours of the last targeted object.
 * createColorStamp rasterizes that source once, then for each shape either reads the colour at its
 * centre or rasterizes a black duplicate as a mask and averages the source pixels under it. Mask
 * and source share one resolution, and the averaging depends on that to match their pixels by
 * position. The capture helpers here, readRasterArt above all, also serve the line and view
 * captures.
 */
#include "tracewise/gradient_from_art/ColorStamp.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "host/DocumentTypes.h"
#include "host/PaintRecords.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_from_art/TemporaryLayer.h"
#include "tracewise/shell/ImportTable.h"

namespace tracewise {

namespace {

// A kind that is neither three components nor grey is written as CMYK.
HostColor hostColorOf(const SampleColor& s) {
  HostColor c{};
  c.kind = s.kind;
  if (s.kind == colorkind::kThree) c.c.three = {s.components[0], s.components[1], s.components[2]};
  else if (s.kind == colorkind::kGray) c.c.gray = s.components[0];
  else c.c.four = {s.components[0], s.components[1], s.components[2], s.components[3]};
  return c;
}

// Relies on the components of a new SampleColor being 0: that is already black in RGB, while CMYK
// needs its fourth component raised to 1.
HostColor maskBlack(int32_t documentColorModel) {
  SampleColor black;
  if (documentColorModel == 1) {
    black.kind = colorkind::kThree;
  } else {
    black.kind = colorkind::kFour;
    black.components[3] = 1;
  }
  return hostColorOf(black);
}

// Gives the art and its subpaths a black fill without stroke at full opacity.
void applyMaskStyle(const RasterCaptureSuites& suites, HostArtHandle art, const HostColor& black) {
  HostPathStyle style{};
  HostBool advanced = 0;
  // An object whose style cannot be read is left as it is, but its opacity and its children are
  // still handled.
  if (sAIPathStyle->GetPathStyle(art, &style, &advanced) == 0) {
    style.fillPaint = 1;
    style.fill.color = black;
    style.fill.overprint = 0;
    style.strokePaint = 0;
    style.stroke.color.kind = colorkind::kNone;
    (void)sAIPathStyle->SetPathStyle(art, &style);
  }
  // coveredMaskPixel accepts only full black, so a translucent shape left as it was would seem to
  // cover nothing.
  if (suites.blendStyle) (void)suites.blendStyle->SetOpacity(art, 1);
  HostArtHandle child = nullptr;
  // Goes down into each child before moving to its sibling, so nested groups and the parts of
  // compound paths are blackened too.
  for (sAIArt->GetArtFirstChild(art, &child); child;) {
    applyMaskStyle(suites, child, black);
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) break;
    child = next;
  }
}

// Rasterizes one art object into the temporary group and copies its pixels out; the raster
// art is deleted again.
bool rasterizeOne(const RasterCaptureSuites& suites, HostArtHandle art, HostArtHandle group,
                  const HostRasterizeSettings& settings, SamplingRaster& out) {
  out = SamplingRaster{};
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return false;
  HostRealRect bounds{};
  HostArtHandle raster = nullptr;
  // The chain stops at the first failing call. The set is disposed of in either case, before the
  // result is looked at.
  const bool made =
      sAIArtSet->AddArtToArtSet(set, art) == 0 &&
      suites.rasterize->ComputeArtBounds(set, &bounds) == 0 &&
      suites.rasterize->Rasterize(set, &settings, &bounds, hostart::kPlaceInsideOnBottom, group,
                                  &raster, nullptr) == 0 &&
      raster != nullptr;
  sAIArtSet->DisposeArtSet(&set);
  if (!made) return false;
  const bool read = readRasterArt(raster, settings.resolution, out);
  (void)sAIArt->DisposeArt(raster);
  return read;
}

}  // namespace

namespace {

// With four bytes a pixel the fourth must be 255, which is full K for the CMYK mask black;
// otherwise the first byte must be 0, as in RGB black. Anything in between counts as not covered.
bool coveredMaskPixel(const SamplingRaster& mask, int32_t i, int32_t j) {
  const uint8_t* p =
      mask.pixels.data() + (static_cast<size_t>(i) * mask.width + j) * mask.bytesPerPixel;
  return mask.bytesPerPixel == 4 ? p[3] == 255 : p[0] == 0;
}

// An alpha-first RGB pixel's channel over white, by alpha (high byte) and channel (low byte):
// the value readRasterSample and compositeSampleOverWhite give, made once.
const std::vector<double>& overWhiteTable() {
  // Filled once, on the first call, with 65536 values. Alpha 0 gives 1 (white) whatever the
  // channel holds; alpha 128 over channel 0 gives about 0.498; alpha 255 gives the channel itself.
  static const std::vector<double> table = [] {
    std::vector<double> t(256 * 256);
    for (int a = 0; a < 256; ++a)
      for (int c = 0; c < 256; ++c) t[a * 256 + c] = 1 - (1 - c / 255.0) * (a / 255.0);
    return t;
  }();
  return table;
}

// The pixel of the source under each mask column (or row) centre, -1 outside, found as
// sampleStampColor finds it.
void sourceColumns(const SamplingRaster& mask, const SamplingRaster& source,
                   std::vector<int64_t>& out) {
  out.assign(static_cast<size_t>(mask.width), -1);
  for (int32_t j = 0; j < mask.width; ++j) {
    // The mask's columns are stepped with the source's pixel size, so both rasters must have the
    // same resolution. With half-point pixels, a mask starting at 10 and a source at 8, column 3
    // has its centre at 11.75 and falls on source column 7.
    const double x =
        (mask.left + (j + 0.5) * source.pointsPerPixel - source.left) / source.pointsPerPixel;
    // The sign is tested before the cast, because truncation would turn -0.5 into column 0.
    if (x >= 0 && x < source.width) out[static_cast<size_t>(j)] = static_cast<int64_t>(x);
  }
}
void sourceRows(const SamplingRaster& mask, const SamplingRaster& source,
                std::vector<int64_t>& out) {
  out.assign(static_cast<size_t>(mask.height), -1);
  for (int32_t i = 0; i < mask.height; ++i) {
    // Rows count downwards while y runs upwards. With half-point pixels, a source top of 100 and a
    // mask top of 90, row 0 has its centre at 89.75 and falls on source row 20.
    const double y =
        (source.top - (mask.top - (i + 0.5) * source.pointsPerPixel)) / source.pointsPerPixel;
    if (y >= 0 && y < source.height) out[static_cast<size_t>(i)] = static_cast<int64_t>(y);
  }
}

}  // namespace

SampleColor stampMaskMean(const SamplingRaster& mask, const SamplingRaster& source,
                          int32_t documentColorModel, bool& covered) {
  SampleColor mean;
  mean.kind = documentColorModel == 1 ? colorkind::kThree : colorkind::kFour;
  double sums[4] = {0, 0, 0, 0};
  size_t count = 0;
  // Four channels are summed for a CMYK mask and three for an RGB one; the mask has no alpha
  // channel to allow for.
  const int channels = mask.bytesPerPixel == 4 ? 4 : 3;
  // Four bytes mean alpha and RGB here. Sources of any other pixel size, and an empty source, go
  // through sampleStampColor below.
  if (!source.empty() && source.bytesPerPixel == 4) {
    // An RGB source: each covered pixel's channels over white from the table, in the order
    // and with the values of the general reading below.
    const double* table = overWhiteTable().data();
    // The source pixel under each mask column and row, kept between calls: a stamp of many
    // small shapes asks for them once a shape.
    thread_local std::vector<int64_t> columns, rows;
    // Both lists are refilled for each mask, so nothing from the previous shape is carried over;
    // only their memory is reused.
    sourceColumns(mask, source, columns);
    sourceRows(mask, source, rows);
    const size_t maskStep = static_cast<size_t>(mask.bytesPerPixel);
    // A covered mask pixel: opaque in an alpha-first mask, black in a grey one.
    const size_t coverByte = mask.bytesPerPixel == 4 ? 3 : 0;
    const uint8_t coverValue = mask.bytesPerPixel == 4 ? 255 : 0;
    for (int32_t i = 0; i < mask.height; ++i) {
      const int64_t row = rows[static_cast<size_t>(i)];
      const uint8_t* maskPixel =
          mask.pixels.data() + static_cast<size_t>(i) * mask.width * maskStep + coverByte;
      const uint8_t* sourceRow =
          row < 0 ? nullptr : source.pixels.data() + static_cast<size_t>(row * source.width) * 4;
      for (int32_t j = 0; j < mask.width; ++j, maskPixel += maskStep) {
        if (*maskPixel != coverValue) continue;
        const int64_t column = columns[static_cast<size_t>(j)];
        // Counted before the test for outside, so pixels beyond the source weigh in as white: a
        // shape lying half over black and half outside averages 0.5.
        ++count;
        if (sourceRow == nullptr || column < 0) {
          for (int c = 0; c < 3; ++c) sums[c] += 1;  // outside reads white
          continue;
        }
        const uint8_t* p = sourceRow + static_cast<size_t>(column) * 4;
        // The alpha byte picks a row of 256 values and each colour byte a place in it, which
        // replaces the arithmetic for every pixel.
        const double* alphaRow = table + static_cast<size_t>(p[0]) * 256;
        sums[0] += alphaRow[p[1]];
        sums[1] += alphaRow[p[2]];
        sums[2] += alphaRow[p[3]];
      }
    }
    if (count > 0) mean.kind = colorkind::kThree;
  } else {
    // The slower general reading: each covered pixel's centre is turned into document coordinates
    // and sampled there. The result takes the kind of the samples, which may differ from the one
    // assumed at the start.
    for (int32_t i = 0; i < mask.height; ++i)
      for (int32_t j = 0; j < mask.width; ++j) {
        if (!coveredMaskPixel(mask, i, j)) continue;
        SampleColor s;
        sampleStampColor(source, mask.left + (j + 0.5) * source.pointsPerPixel,
                         mask.top - (i + 0.5) * source.pointsPerPixel, documentColorModel, s);
        for (int c = 0; c < channels; ++c) sums[c] += s.components[c];
        mean.kind = s.kind;
        ++count;
      }
  }
  covered = count > 0;
  // Without a covered pixel there is no division by zero; the components stay at their defaults
  // and the caller must look at `covered` before using the colour.
  if (covered)
    for (int c = 0; c < channels; ++c) mean.components[c] = sums[c] / static_cast<double>(count);
  return mean;
}

// The slots hold untyped pointers, so each cast is right only if the slot was filled with the
// suite of that type. The struct is a snapshot and does not follow later changes to the slots.
RasterCaptureSuites heldCaptureSuites() {
  RasterCaptureSuites s;
  s.layer = static_cast<const HostLayerSuite*>(gHeldSuites[kLayerSlot]);
  s.blendStyle = static_cast<const HostBlendStyleSuite*>(gHeldSuites[kBlendStyleSlot]);
  s.flattener = static_cast<const HostMaskFlattenerSuite*>(gHeldSuites[kFlattenerSlot]);
  s.rasterize = static_cast<const HostRasterizeSuite*>(gHeldSuites[kRasterizeSlot]);
  return s;
}

// Returns 1 for RGB and 2 for everything else, including a missing suite or a failed query.
int32_t documentColorModel() {
  int16_t model = 0;
  if (sAIDocument != nullptr && sAIDocument->GetDocumentColorModel(&model) == 0 && model == 1)
    return 1;
  return 2;
}

bool readRasterArt(HostArtHandle art, double resolution, SamplingRaster& raster) {
  raster = SamplingRaster{};
  HostRasterRecord record{};
  HostRealRect bounds{};
  if (sAIRaster->GetRasterInfo(art, &record) != 0 || sAIArt->GetArtBounds(art, &bounds) != 0)
    return false;
  // Widened before subtracting, so extreme bounds cannot overflow; sizes that do not fit in 32
  // bits are refused below.
  const int64_t width = int64_t{record.bounds.right} - record.bounds.left;
  const int64_t height = int64_t{record.bounds.bottom} - record.bounds.top;
  // Whole bytes only: a bitmap of 1 bit a pixel gives 0 and is refused. The upper limit of 8
  // matches the eight interleave entries filled in further down.
  const int64_t bpp = record.bitsPerPixel / 8;
  size_t bytes = 0;
  if (width <= 0 || height <= 0 || bpp <= 0 || bpp > 8 || width > INT32_MAX || height > INT32_MAX ||
      !rasterBlockSize(width, height, bpp, bytes))
    return false;
  // The size comes from the art, so running out of memory is reported as an unreadable raster
  // instead of being thrown through the host.
  try {
    raster.pixels.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    raster = SamplingRaster{};
    return false;
  }
  raster.width = static_cast<int32_t>(width);
  raster.height = static_cast<int32_t>(height);
  raster.bytesPerPixel = static_cast<int32_t>(bpp);
  raster.left = bounds.left;
  raster.top = bounds.top;
  // The size of a pixel in points: 0.5 at 144 pixels an inch. Later lookups divide by it to get
  // from document coordinates to columns and rows.
  raster.pointsPerPixel = 72 / resolution;
  HostSlice slice{0, 0, raster.height, raster.width, 0, raster.bytesPerPixel};
  HostTile tile{};
  tile.data = raster.pixels.data();
  tile.bounds = slice;
  // Rows are packed without padding, which the pixel arithmetic in coveredMaskPixel and
  // stampMaskMean depends on.
  tile.rowBytes = raster.width * raster.bytesPerPixel;
  tile.colBytes = raster.bytesPerPixel;
  // Channels keep the host's own order, so alpha stays first where it comes first.
  for (int16_t k = 0; k < 8; ++k) tile.channelInterleave[k] = k;
  // A failed copy may have filled part of the buffer, so the whole raster is dropped.
  if (sAIRaster->GetRasterTile(art, &slice, &tile, &slice) != 0) {
    raster = SamplingRaster{};
    return false;
  }
  return true;
}

double stampSourceResolution(double width, double height) {
  // Square inches, so r * r * area is the pixel count: 720 by 720 points at 144 is 100 square
  // inches, or 2,073,600 pixels. An area of 0 never exceeds the cap and so never reaches the
  // division.
  const double area = (width / 72) * (height / 72);
  double r = 144;
  if (r * r * area > kCapturePixelCap)
    r = std::clamp(std::floor(std::sqrt(kCapturePixelCap / area)), 18.0, 1200.0);
  // The floor of 18 can lift the resolution above what the cap allows, hence a last limit.
  return capResolutionToPixels(r, width, height);
}

// Groups are searched at any depth for closed paths. A compound path is taken as one shape, and
// only if it has children and each is a closed path; its parts are not listed singly. Art of other
// types is ignored.
void collectClosedPathArt(HostArtHandle art, std::vector<HostArtHandle>& shapes) {
  int16_t type = 0;
  if (!art || sAIArt->GetArtType(art, &type) != 0) return;
  // A shape can be reached twice, once as targeted itself and once through its targeted group, so
  // it is added only if not yet listed.
  auto add = [&shapes](HostArtHandle a) {
    if (std::find(shapes.begin(), shapes.end(), a) == shapes.end()) shapes.push_back(a);
  };
  auto closed = [](HostArtHandle a) {
    HostBool c = 0;
    return sAIPath->GetPathClosed(a, &c) == 0 && c != 0;
  };
  if (type == hostart::kPath) {
    if (closed(art)) add(art);
    return;
  }
  if (type != hostart::kGroup && type != hostart::kCompoundPath) return;
  bool allClosed = true, any = false;
  HostArtHandle child = nullptr;
  for (sAIArt->GetArtFirstChild(art, &child); child;) {
    if (type == hostart::kGroup) {
      collectClosedPathArt(child, shapes);
    } else {
      int16_t childType = 0;
      any = true;
      allClosed = allClosed && sAIArt->GetArtType(child, &childType) == 0 &&
                  childType == hostart::kPath && closed(child);
    }
    HostArtHandle next = nullptr;
    if (sAIArt->GetArtSibling(child, &next) != 0) break;
    child = next;
  }
  if (type == hostart::kCompoundPath && any && allClosed) add(art);
}

void sampleStampColor(const SamplingRaster& source, double x, double y, int32_t documentColorModel,
                      SampleColor& colour) {
  // An empty source reads as white: 1 in all three RGB channels, or no ink at all in CMYK.
  if (source.empty()) {
    colour = SampleColor{};
    colour.kind = documentColorModel == 1 ? colorkind::kThree : colorkind::kFour;
    if (documentColorModel == 1)
      colour.components[0] = colour.components[1] = colour.components[2] = 1;
    return;
  }
  double alpha = 1;
  // The stamp always reads colour: its sums need the raster's own components.
  readRasterSample(source.pixels.data(), true, false, source.width, source.height,
                   source.bytesPerPixel, (x - source.left) / source.pointsPerPixel,
                   (source.top - y) / source.pointsPerPixel, colour, alpha);
  // Transparent pixels take on white in proportion, so the stamp gives an opaque colour.
  compositeSampleOverWhite(colour, alpha);
}

HostErr createColorStamp(const RasterCaptureSuites& suites, bool centreOnly,
                         int32_t documentColorModel, StampOutcome& outcome) {
  // Set first, so each return before the source is rasterized leaves this outcome, including those
  // that carry an error.
  outcome = StampOutcome::kUnusable;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  std::vector<HostArtHandle> targeted;
  for (size_t i = 0; set && i < count; ++i) {
    HostArtHandle art = nullptr;
    HostBool layerGroup = 0;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    // Layer groups are skipped so that none of them can end up last and be taken for the source.
    if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) continue;
    targeted.push_back(art);
  }
  if (set) sAIArtSet->DisposeArtSet(&set);
  std::vector<HostArtHandle> shapes;
  if (targeted.size() >= 2)
    for (size_t i = 0; i + 1 < targeted.size(); ++i) collectClosedPathArt(targeted[i], shapes);
  // Leaves before the temporary layer is opened, so an unsuitable selection does not touch the
  // document.
  if (targeted.size() < 2 || shapes.empty()) return hosterr::kNoError;

  TemporaryLayer temporary(suites);
  if (HostErr e = temporary.open()) return e;
  // The last targeted object gives the colours; the loop above stopped one short of it.
  const HostArtHandle source = targeted.back();
  HostRealRect sourceBounds{};
  if (HostErr e = sAIArt->GetArtBounds(source, &sourceBounds)) return e;
  HostRasterizeSettings settings{};
  settings.type =
      documentColorModel == 1 ? hostraster::kRasterizeAlphaRGB : hostraster::kRasterizeAlphaCMYK;
  settings.resolution = stampSourceResolution(sourceBounds.right - sourceBounds.left,
                                              sourceBounds.top - sourceBounds.bottom);
  settings.antialiasing = 0;
  settings.options = 0;
  settings.colorConvert = 1;
  SamplingRaster stamp;
  if (!rasterizeOne(suites, source, temporary.group(), settings, stamp) || stamp.empty()) {
    outcome = StampOutcome::kNoSourcePixels;
    return hosterr::kNoError;
  }

  // Only the type differs from the source's settings. The shared resolution is what lets
  // sourceColumns and sourceRows step through the mask with the source's pixel size, and without
  // alpha the covered area is told by its black.
  HostRasterizeSettings maskSettings = settings;
  maskSettings.type =
      documentColorModel == 1 ? hostraster::kRasterizeRGB : hostraster::kRasterizeCMYK;
  const HostColor black = maskBlack(documentColorModel);
  for (HostArtHandle shape : shapes) {
    HostRealRect b{};
    if (sAIArt->GetArtBounds(shape, &b) != 0) continue;
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    SampleColor colour;
    // Both sides must fit in one pixel: at 144 pixels an inch a shape of 0.4 by 0.4 points is
    // tiny, one of 0.4 by 10 is not and gets a mask.
    const bool tiny =
        b.right - b.left <= stamp.pointsPerPixel && b.top - b.bottom <= stamp.pointsPerPixel;
    if (centreOnly || tiny) {
      sampleStampColor(stamp, cx, cy, documentColorModel, colour);
    } else {
      // The blackening is done on a duplicate, so the shape keeps its look until its new fill is
      // set.
      HostArtHandle duplicate = nullptr;
      if (sAIArt->DuplicateArt(shape, hostart::kPlaceInsideOnTop, temporary.group(), &duplicate) !=
              0 ||
          !duplicate)
        continue;
      applyMaskStyle(suites, duplicate, black);
      SamplingRaster mask;
      const bool masked = rasterizeOne(suites, duplicate, temporary.group(), maskSettings, mask);
      (void)sAIArt->DisposeArt(duplicate);
      // A shape whose mask cannot be made keeps its fill, and the loop goes on with the others.
      if (!masked) continue;
      bool covered = false;
      colour = stampMaskMean(mask, stamp, documentColorModel, covered);
      // A sliver that covers no whole pixel takes the colour at its centre.
      if (!covered) sampleStampColor(stamp, cx, cy, documentColorModel, colour);
    }
    HostPathStyle style{};
    HostBool advanced = 0;
    if (sAIPathStyle->GetPathStyle(shape, &style, &advanced) != 0) continue;
    // Only the fill is replaced; the stroke goes back as it was read.
    style.fillPaint = 1;
    style.fill.color = hostColorOf(colour);
    style.fill.overprint = 0;
    (void)sAIPathStyle->SetPathStyle(shape, &style);
  }
  // Closed here and not at the end of the scope, so that the layer is gone before the undo step is
  // named.
  temporary.close();
  pluginbase::setUndoRedoNames("Create Color Stamp");
  // Reported once the loop has run, even if some shapes were skipped on the way.
  outcome = StampOutcome::kRecoloured;
  return hosterr::kNoError;
}

}  // namespace tracewise
