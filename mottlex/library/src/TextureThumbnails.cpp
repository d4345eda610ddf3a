/*
 * Makes two square previews of a texture: a crop from its middle at full scale and a fit of the
 * whole picture. computeTextureThumbnails cuts the crop, reuses it as the fit when the texture is
 * no larger than the square, and otherwise scales the pixels and centres the result.
 * buildTextureThumbnail does both placements and swaps the first and third bytes of four-byte
 * pixels, so its input must not be swapped already.
 */
#include "mottlex/library/TextureThumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mottlex/library/TextureMetadata.h"
#include "mottlex/raster/Resample.h"

namespace mottlex {

namespace {

constexpr int32_t kSide = kThumbnailSide;

// The output range [from, to) a side covers and the image index of output 0.
struct Window {
  int32_t from, to, source;
};
Window windowOf(int32_t size, int32_t offset) {
  // A small side is centred and the offset ignored: with a square of 224, size 100 gives centred
  // -62, so outputs 62 to 161 read image indices 0 to 99.
  if (size <= kSide) {
    const int32_t centred = (size - kSide) / 2;
    return {-centred, -centred + size, centred};
  }
  // A larger side fills the square; the clamp keeps the window inside the image.
  const int32_t o = std::clamp(offset, 0, size - kSide);
  return {0, kSide, o};
}

}  // namespace

void buildTextureThumbnail(const uint8_t* pixels, int32_t width, int32_t height,
                           int32_t bytesPerPixel, int32_t offsetX, int32_t offsetY, uint8_t* out) {
  // Cleared first, so what the image does not cover stays transparent.
  std::memset(out, 0, kThumbnailBytes);
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  const Window wx = windowOf(width, offsetX), wy = windowOf(height, offsetY);
  for (int32_t y = wy.from; y < wy.to; ++y)
    for (int32_t x = wx.from; x < wx.to; ++x) {
      const uint8_t* p = pixels + (static_cast<size_t>(y + wy.source) * width + x + wx.source) *
                                      static_cast<size_t>(bytesPerPixel);
      uint8_t* q = out + (static_cast<size_t>(y) * kSide + x) * 4;
      if (bytesPerPixel == 2) {
        q[0] = q[1] = q[2] = p[0];
        q[3] = p[1];
      } else {
        q[0] = p[2];
        q[1] = p[1];
        q[2] = p[0];
        q[3] = p[3];
      }
    }
}

TextureThumbnails computeTextureThumbnails(const uint8_t* pixels, int32_t width, int32_t height,
                                           int32_t bytesPerPixel) {
  TextureThumbnails t;
  t.cropX = (width - kSide) / 2;
  t.cropY = (height - kSide) / 2;
  t.crop.assign(kThumbnailBytes, 0);
  t.fit.assign(kThumbnailBytes, 0);
  buildTextureThumbnail(pixels, width, height, bytesPerPixel, t.cropX, t.cropY, t.crop.data());
  if (width <= kSide && height <= kSide) {
    t.fit = t.crop;
    return t;
  }
  int32_t tw = kSide, th = kSide;
  // The longer side becomes 224 and the other is rounded: 448 by 300 gives a height of 150, 1000
  // by 2 gives 0.
  if (height < width) th = static_cast<int32_t>(std::trunc(224.0 / width * height + 0.5));
  else if (width < height) tw = static_cast<int32_t>(std::trunc(224.0 / height * width + 0.5));
  // Grey pairs are expanded to RGBA first; RGBA pixels are read where they are.
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> expanded;
  if (bytesPerPixel == 2) {
    expanded.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
      expanded[i * 4] = expanded[i * 4 + 1] = expanded[i * 4 + 2] = pixels[i * 2];
      expanded[i * 4 + 3] = pixels[i * 2 + 1];
    }
  }
  const uint8_t* rgba = bytesPerPixel == 2 ? expanded.data() : pixels;
  std::vector<uint8_t> scaled(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
  if ((tw == width && th == height) || tw == 0 || th == 0)
    std::copy_n(rgba, (std::min)(n * 4, scaled.size()), scaled.begin());
  else if (tw > width || th > height)
    resampleRgbaBilinear(scaled.data(), tw, th, rgba, width, height);
  else resampleRgbaAreaAverage(scaled.data(), tw, th, rgba, width, height);
  // A side rounded to 0 leaves the fit blank.
  if (tw > 0 && th > 0)
    buildTextureThumbnail(scaled.data(), tw, th, 4, (tw - kSide) / 2, (th - kSide) / 2,
                          t.fit.data());
  return t;
}

}  // namespace mottlex
