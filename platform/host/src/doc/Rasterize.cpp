// Rasterizing art: cairo draws the art alone (DrawArt.h), the premultiplied pixels are
// unpremultiplied into alpha-first bytes and converted into the wanted colour space.
#include <cmath>
#include <cstring>

#include "DrawArt.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Raster.h"

namespace qxhost::raster {

using doc::ArtRef;
using doc::Model;
using doc::Rect;

HostErr rasterize(Model& m, ArtRef a, double ppi, int32_t space, Image& out) {
  const bool alpha = space == hostcolor::kAlphaRGB || space == hostcolor::kAlphaCMYK ||
                     space == hostcolor::kAlphaGrey;
  if (!(space == hostcolor::kRGB || space == hostcolor::kCMYK || space == hostcolor::kGrey ||
        alpha))
    return hosterr::kBadParameter;
  // The negated test also refuses NaN, which compares false with everything.
  if (!(ppi > 0) || !std::isfinite(ppi)) return hosterr::kBadParameter;
  Rect b;
  if (HostErr e = m.artBounds(a, doc::bounds::kStrokeByPreference, b)) return e;
  if (b.empty()) return hosterr::kBadParameter;
  const double scale = ppi / 72.0;
  // Rounds up so a partly covered last pixel is kept: 10.3 points at 144 ppi is 20.6, so 21
  // pixels. Page y grows upwards, hence top minus bottom.
  const double wd = std::ceil((b.right - b.left) * scale),
               hd = std::ceil((b.top - b.bottom) * scale);
  // Checked while still double, because casting an out-of-range value to int is undefined.
  if (!(wd <= 16384 && hd <= 16384)) return hosterr::kBadParameter;
  const int w = std::max(1, static_cast<int>(wd)), h = std::max(1, static_cast<int>(hd));

  cairo_surface_t* s = doc::drawArt(m, a, scale, b, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return hosterr::kBadParameter;
  }
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Alpha-RGB bytes, unpremultiplied (on white paper when the target has no alpha).
  std::vector<uint8_t> argb(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      // Rows are stride bytes apart in the surface but packed in argb. Cairo keeps a pixel as a
      // native-endian 32-bit word, so shifting the copied word works in either byte order.
      std::memcpy(&p, data + static_cast<size_t>(y) * stride + x * 4, 4);
      uint32_t pa = p >> 24, pr = (p >> 16) & 0xff, pg = (p >> 8) & 0xff, pb = p & 0xff;
      uint8_t* o = &argb[(static_cast<size_t>(y) * w + x) * 4];
      if (!alpha) {
        // Premultiplied colour over white: c + (255 - a).
        o[0] = 255;
        // Premultiplied colour never exceeds alpha, so this stays within 255: half-covered red
        // (alpha 128, red 128) gives red 255 and green 127.
        o[1] = static_cast<uint8_t>(pr + 255 - pa);
        o[2] = static_cast<uint8_t>(pg + 255 - pa);
        o[3] = static_cast<uint8_t>(pb + 255 - pa);
      } else if (pa == 255 || pa == 0) {
        // Opaque and empty pixels, most of any raster, need no division.
        o[0] = static_cast<uint8_t>(pa);
        o[1] = static_cast<uint8_t>(pr);
        o[2] = static_cast<uint8_t>(pg);
        o[3] = static_cast<uint8_t>(pb);
      } else {
        o[0] = static_cast<uint8_t>(pa);
        auto un = [pa](uint32_t c) {
          // Adding pa / 2 rounds to nearest: c 64 at alpha 128 gives (16320 + 64) / 128 = 128.
          return static_cast<uint8_t>(pa ? (c * 255 + pa / 2) / pa : 0);
        };
        o[1] = un(pr);
        o[2] = un(pg);
        o[3] = un(pb);
      }
    }
  }
  cairo_surface_destroy(s);

  Image img;
  img.width = w;
  img.height = h;
  img.space = space;
  img.channels = hostcolor::componentCount(space);
  img.bounds = b;
  // Maps pixels to page points, with y flipped because rows run downwards: at 144 ppi a pixel is
  // 0.5 point, so row 10 starts 5 points below b.top.
  img.matrix = {1 / scale, 0, 0, -1 / scale, b.left, b.top};
  const int64_t count = static_cast<int64_t>(w) * h;
  if (space == hostcolor::kAlphaRGB) {
    img.pixels = std::move(argb);
  } else {
    img.pixels.resize(static_cast<size_t>(count) * img.channels);
    // For targets without alpha the pixels were already flattened on white above, so the source
    // alpha is 255 throughout.
    if (HostErr e = color::convertPixels(hostcolor::kAlphaRGB, argb.data(), space,
                                         img.pixels.data(), count))
      return e;
  }
  // Assigned last, so a failed call leaves the caller's image as it was.
  out = std::move(img);
  return hosterr::kNoError;
}

}  // namespace qxhost::raster
