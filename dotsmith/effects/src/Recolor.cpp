#include "dotsmith/effects/Recolor.h"

#include <algorithm>
#include <cstring>

#include "dotsmith/shell/ModuleSuites.h"
#include "plugin_base/ProductSuites.h"

namespace dotsmith {

namespace {

constexpr int32_t kTilePixels = 4096, kTileSide = 64;
constexpr int32_t kNormalBlend = 0;
// A one-bit grey raster whose clear pixels are transparent.
constexpr uint16_t kTransparentZeros = 2;
constexpr int16_t kOneBit = 1;
// The colour visitor's options for plug-in art and symbols: the art's own colours and
// those inside its effects.
constexpr int32_t kAdjustOptions = 0x501;
constexpr int16_t kMeshArt = 11, kTextFrameArt = 12;
// Geometry, and the opacity mask with it.
constexpr int32_t kTransformObjects = 0x1, kTransformMask = 0x20;

bool visible(HostArtHandle art) {
  int32_t attr = 0;
  return sAIArt->GetArtUserAttr(art, hostart::kHidden, &attr) == 0 && !(attr & hostart::kHidden);
}

void recolorPathStyle(HostArtHandle art, const HostFillStyle& colour) {
  HostPathStyle style{};
  HostBool advanced = 0;
  if (sAIPathStyle->GetPathStyle(art, &style, &advanced) != 0) return;
  bool changed = false;
  if (style.fillPaint) {
    style.fill.color = colour.color;
    changed = true;
  }
  if (style.strokePaint) {
    style.stroke.color = colour.color;
    changed = true;
  }
  if (changed) sAIPathStyle->SetPathStyle(art, &style);
}

// One tile copy: each tile read from the source and written to the destination through
// the scratch block; `convert` turns the read bytes into the written ones in place (the
// block holds both, the read part first).
template <class Convert>
void copyTiles(ShellState& state, HostArtHandle source, HostArtHandle destination,
               const HostRasterRecord& info, int32_t readChannels, bool packedBits,
               Convert convert) {
  const int32_t w = info.bounds.right, h = info.bounds.bottom;
  for (const HostSlice& s : rasterCopyTiles(w, h)) {
    const int32_t tw = s.right - s.left, th = s.bottom - s.top;
    const int32_t readRowBytes = packedBits ? (tw + 7) / 8 : tw * readChannels;
    const uint32_t readBytes = static_cast<uint32_t>(readRowBytes * th);
    const uint32_t writeBytes = static_cast<uint32_t>(tw * th);
    auto* block = static_cast<uint8_t*>(state.acquireScratchBuffer(readBytes + writeBytes));
    if (!block) return;
    HostSlice read = s;
    read.back = readChannels;
    HostTile in{block, read, readRowBytes, readChannels, {0, 1, 2, 3, 4, 5, 6, 7}};
    if (sAIRaster->GetRasterTile(source, &read, &in, &read) != 0) continue;
    uint8_t* out = block + readBytes;
    convert(block, tw, th, out);
    HostSlice write = s;
    write.back = 1;
    HostTile tile{out, write, tw, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    sAIRaster->SetRasterTile(destination, &write, &tile, &write);
  }
}

void replaceColorProc(HostColor* color, void* userData, HostErr* result, HostBool* altered) {
  if (!color || !userData || (result && *result)) return;
  *color = static_cast<const HostFillStyle*>(userData)->color;
  if (altered) *altered = 1;
}

// A paint feature of a run's character features (fill or stroke): turned off when the
// colour is none, else given the colour; true when anything changed.
void releasePaint(HostATEApplicationPaintRef paint) {
  if (sATEApplicationPaint) sATEApplicationPaint->Release(paint);
}

template <class GetOn, class SetOn, class SetColor>
bool recolorRunPaint(HostATECharFeaturesRef features, GetOn getOn, SetOn setOn, SetColor setColor,
                     const HostFillStyle& colour) {
  HostBool assigned = 0, on = 0;
  if (getOn(features, &assigned, &on) != 0 || !assigned || !on) return false;
  if (colour.color.kind == colorkind::kNone) return setOn(features, 0) == 0;
  HostATEApplicationPaintRef paint = nullptr;
  if (!sAIATEPaint || sAIATEPaint->GetATEApplicationPaint(&colour.color, &paint) != 0 || !paint)
    return false;
  // Setting takes a copy; the paint handed out is ours to release.
  const bool done = setColor(features, paint) == 0;
  releasePaint(paint);
  return done;
}

}  // namespace

bool copyFillColor(const HostFillStyle& source, HostColor* color, HostBool* overprint,
                   int32_t colorOnly) {
  if (!color) return false;
  *color = source.color;
  if (colorOnly == 0 && overprint) *overprint = source.overprint;
  return true;
}

void recolorPluginArt(HostArtHandle art, const HostFillStyle& colour) {
  HostBool modified = 0;
  sAIPathStyle->AdjustObjectAIColors(art, reinterpret_cast<void*>(&replaceColorProc),
                                     const_cast<HostFillStyle*>(&colour), kAdjustOptions,
                                     &modified);
}

void recolorMesh(HostArtHandle mesh, const HostFillStyle& colour) {
  if (!sAIMesh || !sAIMeshVertex) return;
  HostMeshIterator it = nullptr;
  if (sAIMesh->NewVertexIterator(mesh, &it) != 0 || !it) return;
  for (; !sAIMesh->AtEnd(it); sAIMesh->Next(it)) {
    HostMeshVertex v = nullptr;
    if (sAIMesh->GetIteratorVertex(it, &v) == 0 && v && sAIMeshVertex->IsValid(v))
      sAIMeshVertex->SetColor(v, &colour.color);
  }
  sAIMesh->ReleaseIterator(it);
}

void recolorTextRuns(HostATETextRangeRef range, const HostFillStyle& colour) {
  if (!range || !sATETextRange || !sATETextRuns || !sATECharFeatures) return;
  HostATETextRunsIteratorRef runs = nullptr;
  if (sATETextRange->GetTextRuns(range, &runs) != 0 || !runs) return;
  const HostATECharFeaturesSuite& cf = *sATECharFeatures;
  for (HostBool done = 0; sATETextRuns->IsDone(runs, &done) == 0 && !done;
       sATETextRuns->Next(runs)) {
    HostATETextRangeRef run = nullptr;
    if (sATETextRuns->Item(runs, &run) != 0 || !run) break;
    HostATECharFeaturesRef features = nullptr;
    if (sATETextRange->GetUniqueLocalCharFeatures(run, &features) == 0 && features) {
      bool changed = recolorRunPaint(features, cf.GetFill, cf.SetFill, cf.SetFillColor, colour);
      changed |= recolorRunPaint(features, cf.GetStroke, cf.SetStroke, cf.SetStrokeColor, colour);
      // Only the changed features are written, so the run's other settings stay its own.
      if (changed) sATETextRange->ReplaceOrAddLocalCharFeatures(run, features);
      cf.Release(features);
    }
    sATETextRange->Release(run);
  }
  sATETextRuns->Release(runs);
}

void recolorTextFrame(HostArtHandle frame, const HostFillStyle& colour) {
  if (!sAITextFrame) return;
  HostATETextRangeRef range = nullptr;
  if (sAITextFrame->GetATETextRange(frame, &range) != 0 || !range) return;
  recolorTextRuns(range, colour);
  sATETextRange->Release(range);
}

bool recolorArtStyle(HostArtHandle art, const HostFillStyle& colour) {
  if (!sAIArtStyle || !sAIArtStyleParser) return false;
  HostArtStyleHandle style = nullptr;
  if (sAIArtStyle->GetArtStyle(art, &style) != 0 || !style) return false;
  HostStyleParser parser = nullptr;
  if (sAIArtStyleParser->NewParser(&parser) != 0 || !parser) return false;
  bool applied = false;
  if (sAIArtStyleParser->ParseStyle(parser, style) == 0 &&
      sAIArtStyleParser->IsStyleParseable(parser)) {
    bool changed = false;
    const int32_t n = sAIArtStyleParser->CountPaintFields(parser);
    for (int32_t i = 0; i < n; ++i) {
      HostParserPaintField field = nullptr;
      if (sAIArtStyleParser->GetNthPaintField(parser, i, &field) != 0 || !field) continue;
      if (sAIArtStyleParser->IsFill(field)) {
        HostFillStyle fill{};
        if (sAIArtStyleParser->GetFill(field, &fill, nullptr) == 0 &&
            fill.color.kind != colorkind::kNone && copyFillColor(colour, &fill.color, nullptr, 1))
          changed |= sAIArtStyleParser->SetFill(field, &fill) == 0;
      } else if (sAIArtStyleParser->IsStroke(field)) {
        HostStrokeStyle stroke{};
        if (sAIArtStyleParser->GetStroke(field, &stroke, nullptr) == 0 &&
            stroke.color.kind != colorkind::kNone &&
            copyFillColor(colour, &stroke.color, nullptr, 1))
          changed |= sAIArtStyleParser->SetStroke(field, &stroke) == 0;
      }
    }
    HostArtStyleHandle restyled = nullptr;
    if (changed && sAIArtStyleParser->CreateNewStyle(parser, &restyled) == 0 && restyled)
      applied = sAIArtStyle->SetArtStyle(art, restyled) == 0;
  }
  sAIArtStyleParser->DisposeParser(parser);
  return applied;
}

std::vector<HostSlice> rasterCopyTiles(int32_t width, int32_t height) {
  std::vector<HostSlice> out;
  if (width <= 0 || height <= 0) return out;
  int32_t rows = height, cols = width;
  if (static_cast<int64_t>(width) * height > kTilePixels) {
    rows = (std::min)(height, kTileSide);
    cols = static_cast<int64_t>(rows) * width <= kTilePixels ? width : kTileSide;
  }
  for (int32_t top = 0; top < height; top += rows)
    for (int32_t left = 0; left < width; left += cols)
      out.push_back(
          {top, left, (std::min)(top + rows, height), (std::min)(left + cols, width), 0, 1});
  return out;
}

void expandBits(const uint8_t* packed, int32_t width, int32_t rows, int32_t packedRowBytes,
                uint8_t* out) {
  for (int32_t y = 0; y < rows; ++y)
    for (int32_t x = 0; x < width; ++x)
      out[y * width + x] = (packed[y * packedRowBytes + x / 8] >> (7 - x % 8) & 1) ? 255 : 0;
}

void copyRasterAlphaTiles(ShellState& state, HostArtHandle source, HostArtHandle destination,
                          const HostRasterRecord& info) {
  // The source's channel 0 is its alpha; the mask shows its raster's luminance, and this
  // host keeps grey pixels as ink, so the alpha goes in as the ink of its complement.
  copyTiles(state, source, destination, info, 1, false,
            [](const uint8_t* in, int32_t tw, int32_t th, uint8_t* out) {
              for (int32_t i = 0; i < tw * th; ++i) out[i] = static_cast<uint8_t>(255 - in[i]);
            });
}

void expandBitmapTiles(ShellState& state, HostArtHandle source, HostArtHandle destination,
                       const HostRasterRecord& info) {
  copyTiles(state, source, destination, info, 1, true,
            [](const uint8_t* in, int32_t tw, int32_t th, uint8_t* out) {
              std::vector<uint8_t> bytes(static_cast<size_t>(tw) * th);
              expandBits(in, tw, th, (tw + 7) / 8, bytes.data());
              for (size_t i = 0; i < bytes.size(); ++i)
                out[i] = static_cast<uint8_t>(255 - bytes[i]);
            });
}

void recolorRaster(ShellState& state, HostArtHandle& raster, const HostRasterRecord& info,
                   const HostFillStyle& colour) {
  HostArtHandle rect = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, raster, &rect) != 0 || !rect) return;
  const double w = info.bounds.right, h = info.bounds.bottom;
  const HostRealPoint corners[4] = {{0, 0}, {w, 0}, {w, -h}, {0, -h}};
  HostPathSegment segs[4]{};
  for (int i = 0; i < 4; ++i) segs[i] = {corners[i], corners[i], corners[i], 1};
  sAIPath->SetPathSegmentCount(rect, 4);
  sAIPath->SetPathSegments(rect, 0, 4, segs);
  sAIPath->SetPathClosed(rect, 1);
  HostPathStyle style{};
  style.fillPaint = 1;
  style.fill = colour;
  style.strokePaint = 0;
  style.stroke.color.kind = colorkind::kNone;
  style.resolution = 800;
  sAIPathStyle->SetPathStyle(rect, &style);

  HostMaskRef old = nullptr;
  const bool oneBit = info.colorSpace == hostraster::kGrey && info.bitsPerPixel == kOneBit &&
                      (info.flags & kTransparentZeros);
  const bool alpha = (info.colorSpace & hostraster::kAlpha) != 0;
  if (sAIMask && sAIMask->GetMask(raster, &old) == 0 && old) {
    HostMaskRef mask = nullptr;
    if (sAIMask->CreateMask(rect) == 0 && sAIMask->GetMask(rect, &mask) == 0 && mask) {
      HostArtHandle from = sAIMask->GetArt(old), into = sAIMask->GetArt(mask);
      HostArtHandle child = nullptr;
      if (from && into)
        for (sAIArt->GetArtFirstChild(from, &child); child; sAIArt->GetArtSibling(child, &child)) {
          HostArtHandle copy = nullptr;
          sAIArt->DuplicateArt(child, hostart::kPlaceInsideOnBottom, into, &copy);
        }
      sAIMask->SetInverted(mask, sAIMask->GetInverted(old));
      sAIMask->SetClipping(mask, sAIMask->GetClipping(old));
      sAIMask->Release(mask);
    }
    sAIMask->Release(old);
  } else if (sAIMask && (oneBit || alpha)) {
    HostMaskRef mask = nullptr;
    if (sAIMask->CreateMask(rect) == 0 && sAIMask->GetMask(rect, &mask) == 0 && mask) {
      HostArtHandle into = sAIMask->GetArt(mask);
      HostArtHandle grey = nullptr;
      HostRealMatrix matrix{};
      if (into &&
          sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnBottom, into, &grey) == 0 &&
          grey) {
        HostRasterRecord g = info;
        g.flags = 0;
        g.colorSpace = hostraster::kGrey;
        g.bitsPerPixel = 8;
        g.byteWidth = info.bounds.right;
        sAIRaster->SetRasterInfo(grey, &g);
        if (sAIRaster->GetRasterMatrix(raster, &matrix) == 0)
          sAIRaster->SetRasterMatrix(grey, &matrix);
        if (oneBit) expandBitmapTiles(state, raster, grey, info);
        else copyRasterAlphaTiles(state, raster, grey, info);
      }
      sAIMask->SetClipping(mask, 1);
      sAIMask->Release(mask);
    }
  }
  HostRealMatrix matrix{};
  if (sAIRaster->GetRasterMatrix(raster, &matrix) == 0 && sAITransformArt)
    sAITransformArt->TransformArt(rect, &matrix, 1, kTransformObjects | kTransformMask);
  sAIArt->DisposeArt(raster);
  raster = rect;
}

void recolorArt(ShellState& state, HostArtHandle art, const HostFillStyle& colour) {
  if (!visible(art)) return;
  if (sAIBlendStyle) {
    sAIBlendStyle->SetBlendingMode(art, kNormalBlend);
    sAIBlendStyle->SetOpacity(art, 1.0);
  }
  int16_t type = 0;
  if (sAIArt->GetArtType(art, &type) != 0) return;
  const bool restyled = type != hostart::kRaster && recolorArtStyle(art, colour);
  switch (type) {
    case hostart::kGroup: {
      HostArtHandle child = nullptr;
      // The next child is found first: a raster child is replaced while it is visited.
      sAIArt->GetArtFirstChild(art, &child);
      while (child) {
        HostArtHandle next = nullptr;
        sAIArt->GetArtSibling(child, &next);
        recolorArt(state, child, colour);
        child = next;
      }
      break;
    }
    case hostart::kPath:
    case hostart::kCompoundPath:
      if (!restyled) recolorPathStyle(art, colour);
      break;
    case hostart::kRaster: {
      HostRasterRecord info{};
      if (sAIRaster->GetRasterInfo(art, &info) == 0) recolorRaster(state, art, info, colour);
      break;
    }
    case hostart::kPluginGroup:
    case hostart::kSymbol: recolorPluginArt(art, colour); break;
    case kMeshArt: recolorMesh(art, colour); break;
    case kTextFrameArt: {
      recolorTextFrame(art, colour);
      // A story threaded through several frames is recoloured in all of them.
      HostArtHandle next = nullptr;
      if (sAITextFrame && sAITextFrame->GetNextFrame(art, &next) == 0 && next && next != art)
        recolorArt(state, next, colour);
      break;
    }
    default: break;
  }
}

}  // namespace dotsmith
