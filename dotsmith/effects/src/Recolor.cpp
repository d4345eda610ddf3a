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
               const HostRasterRecord& info, int32_t readChannels, int32_t readRowBytes,
               Convert convert) {
  const int32_t w = info.bounds.right, h = info.bounds.bottom;
  for (const HostSlice& s : rasterCopyTiles(w, h)) {
    const int32_t tw = s.right - s.left, th = s.bottom - s.top;
    const uint32_t readBytes =
        static_cast<uint32_t>(readRowBytes > 0 ? readRowBytes * th : tw * th * readChannels);
    const uint32_t writeBytes = static_cast<uint32_t>(tw * th);
    auto* block = static_cast<uint8_t*>(state.acquireScratchBuffer(readBytes + writeBytes));
    if (!block) return;
    HostSlice read = s;
    read.back = readChannels;
    HostTile in{block,
                read,
                readRowBytes > 0 ? readRowBytes : tw * readChannels,
                readChannels,
                {0, 1, 2, 3, 4, 5, 6, 7}};
    if (sAIRaster->GetRasterTile(source, &read, &in, &read) != 0) continue;
    uint8_t* out = block + readBytes;
    convert(block, tw, th, out);
    HostSlice write = s;
    write.back = 1;
    HostTile tile{out, write, tw, 1, {0, 0, 0, 0, 0, 0, 0, 0}};
    sAIRaster->SetRasterTile(destination, &write, &tile, &write);
  }
}

}  // namespace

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
  copyTiles(state, source, destination, info, 1, 0,
            [](const uint8_t* in, int32_t tw, int32_t th, uint8_t* out) {
              for (int32_t i = 0; i < tw * th; ++i) out[i] = static_cast<uint8_t>(255 - in[i]);
            });
}

void expandBitmapTiles(ShellState& state, HostArtHandle source, HostArtHandle destination,
                       const HostRasterRecord& info) {
  copyTiles(state, source, destination, info, 1, 0,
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
    case hostart::kCompoundPath: recolorPathStyle(art, colour); break;
    case hostart::kRaster: {
      HostRasterRecord info{};
      if (sAIRaster->GetRasterInfo(art, &info) == 0) recolorRaster(state, art, info, colour);
      break;
    }
    default: break;
  }
}

}  // namespace dotsmith
