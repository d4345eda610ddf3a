#include "tintwell/halftone/SetColorAdjuster.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/adjust/RasterTiles.h"

namespace tintwell {

namespace {

// The tiles of a w x h image in the order of the shared tile rule, as edges.
template <class F>
void eachTile(int w, int h, F f) {
  qxadjust::forEachRasterTile(
      w, h, [&](const qxadjust::RasterTile& t) { f(t.left, t.top, t.right, t.bottom); });
}

}  // namespace

void bitmapToMaskRaster(HostArtHandle image, HostArtHandle mask, const HostRasterRecord& r) {
  const int w = r.bounds.right - r.bounds.left, h = r.bounds.bottom - r.bounds.top;
  eachTile(w, h, [&](int left, int top, int right, int bottom) {
    const int tw = right - left, th = bottom - top, rowBytes = (tw + 7) / 8;
    std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * th),
        bytes(static_cast<size_t>(tw) * th);
    const HostSlice slice{top, left, bottom, right, 0, 1}, work{0, 0, th, tw, 0, 1};
    HostTile in{bits.data(), work, rowBytes, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
    if (sAIRaster->GetRasterTile(image, &slice, &in, &work) != 0) return;  // left as made
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x)
        bytes[static_cast<size_t>(y) * tw + x] =
            (bits[static_cast<size_t>(y) * rowBytes + x / 8] & (0x80 >> (x % 8))) != 0 ? 255 : 0;
    const HostTile out{bytes.data(), work, tw, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
    sAIRaster->SetRasterTile(mask, &slice, &out, &work);
  });
}

void copyRasterChannel(HostArtHandle source, HostArtHandle destination, int channel,
                       const HostRasterRecord& r) {
  const int w = r.bounds.right - r.bounds.left, h = r.bounds.bottom - r.bounds.top;
  eachTile(w, h, [&](int left, int top, int right, int bottom) {
    const int tw = right - left, th = bottom - top;
    std::vector<uint8_t> bytes(static_cast<size_t>(tw) * th);
    const HostSlice from{top, left, bottom, right, channel, channel + 1};
    const HostSlice to{top, left, bottom, right, 0, 1}, work{0, 0, th, tw, 0, 1};
    HostTile tile{bytes.data(), work, tw, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
    if (sAIRaster->GetRasterTile(source, &from, &tile, &work) != 0) return;
    sAIRaster->SetRasterTile(destination, &to, &tile, &work);
  });
}

bool SSetColorAdjuster::adjustPaint(HostColor* paint, bool& overprintOut, void*) {
  overprintOut = overprint;
  if (paint != nullptr) *paint = color;
  return true;
}

bool SSetColorAdjuster::adjustColor(HostColor& paint, void*, void*) {
  paint = color;
  return true;
}

bool SSetColorAdjuster::adjustRaster(HostArtHandle& image, HostRasterRecord& r) {
  HostRealMatrix m{};
  if (sAIRaster == nullptr || sAIRaster->GetRasterMatrix(image, &m) != 0) return false;
  HostArtHandle rect = nullptr;
  if (sAIArt->NewArt(hostart::kPath, hostart::kPlaceAbove, image, &rect) != 0) return false;
  // The pixel area in the image's own space, placed by the image's matrix: pixel (x, y)
  // lies at (a x - c y + tx, b x - d y + ty).
  const double w = r.bounds.right, h = r.bounds.bottom;
  std::vector<HostPathSegment> s;
  for (const auto& [x, y] :
       {std::pair{0.0, h}, std::pair{w, h}, std::pair{w, 0.0}, std::pair{0.0, 0.0}}) {
    const HostRealPoint p{m.a * x - m.c * y + m.tx, m.b * x - m.d * y + m.ty};
    s.push_back({p, p, p, 1});
  }
  sAIPath->SetPathSegmentCount(rect, 4);
  sAIPath->SetPathSegments(rect, 0, 4, s.data());
  sAIPath->SetPathClosed(rect, 1);
  HostPathStyle style{};
  HostBool advanced = 0;
  sAIPathStyle->GetPathStyle(rect, &style, &advanced);
  style.fillPaint = 1;
  style.strokePaint = 0;
  style.fill.color = color;
  style.fill.overprint = overprint ? 1 : 0;
  sAIPathStyle->SetPathStyle(rect, &style);
  keepTransparency(image, rect, r, m);
  sAIArt->DisposeArt(image);
  image = rect;
  return true;
}

void SSetColorAdjuster::keepTransparency(HostArtHandle image, HostArtHandle rect,
                                         const HostRasterRecord& r, const HostRealMatrix& m) {
  if (sAdjustMask == nullptr) return;
  HostMaskRef old = nullptr;
  if (sAdjustMask->GetMask(image, &old) == 0 && old != nullptr) {
    // The image's own mask art moves, in its order, to the rectangle's mask.
    HostMaskRef mask = nullptr;
    HostArtHandle from = sAdjustMask->GetArt(old), to = nullptr;
    if (sAdjustMask->CreateMask(rect) == 0 && sAdjustMask->GetMask(rect, &mask) == 0 &&
        mask != nullptr && (to = sAdjustMask->GetArt(mask)) != nullptr && from != nullptr) {
      HostArtHandle child = nullptr;
      sAIArt->GetArtFirstChild(from, &child);
      while (child != nullptr) {
        HostArtHandle next = nullptr;
        if (sAIArt->GetArtSibling(child, &next) != 0) next = nullptr;
        sAIArt->ReorderArt(child, hostart::kPlaceInsideOnBottom, to);
        child = next;
      }
      sAdjustMask->SetLinked(mask, sAdjustMask->GetLinked(old));
      sAdjustMask->SetClipping(mask, sAdjustMask->GetClipping(old));
    }
    if (mask != nullptr) sAdjustMask->Release(mask);
    sAdjustMask->Release(old);
    return;
  }
  const bool imageMask = r.colorSpace == hostraster::kGrey && r.bitsPerPixel == 1 &&
                         (r.flags & hostraster::kClearBitsTransparent) != 0;
  const bool alpha = (r.colorSpace & hostraster::kAlpha) != 0;
  if (!imageMask && !alpha) return;
  // A grey mask of the image's pixels: its set bits, or its alpha.
  HostMaskRef mask = nullptr;
  HostArtHandle maskArt = nullptr, raster = nullptr;
  if (sAdjustMask->CreateMask(rect) == 0 && sAdjustMask->GetMask(rect, &mask) == 0 &&
      mask != nullptr && (maskArt = sAdjustMask->GetArt(mask)) != nullptr &&
      sAIArt->NewArt(hostart::kRaster, hostart::kPlaceInsideOnBottom, maskArt, &raster) == 0 &&
      raster != nullptr) {
    const HostRasterRecord grey{0, r.bounds, 0, hostraster::kGrey, 8, -1};
    if (sAIRaster->SetRasterInfo(raster, &grey) == 0 &&
        sAIRaster->SetRasterMatrix(raster, &m) == 0) {
      if (imageMask) bitmapToMaskRaster(image, raster, r);
      else copyRasterChannel(image, raster, 0, r);
      sAdjustMask->SetClipping(mask, 1);
    }
  }
  if (mask != nullptr) sAdjustMask->Release(mask);
}

bool SSetColorAdjuster::adjustArt(HostArtHandle& art) {
  int32_t hidden = 0;
  if (art == nullptr ||
      (sAIArt->GetArtUserAttr(art, hostart::kHidden, &hidden) == 0 && (hidden & hostart::kHidden)))
    return false;
  if (sAdjustBlendStyle != nullptr) {
    sAdjustBlendStyle->SetBlendingMode(art, hostblend::kNormal);
    sAdjustBlendStyle->SetOpacity(art, 1);
  }
  return adjustArtPaint(art);
}

}  // namespace tintwell
