// Rasterizing art: cairo draws the art alone (DrawArt.h), the premultiplied pixels are
// unpremultiplied into alpha-first bytes and converted into the wanted colour space.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "doc/render/DrawArt.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Raster.h"

namespace qxhost::raster {

using doc::ArtRef;
using doc::Model;
using doc::Rect;

namespace {

// The arts drawn back to front (the last in document order first), each alone, over one
// another.
cairo_surface_t* drawArts(Model& m, const std::vector<ArtRef>& arts, double scale, const Rect& area,
                          int w, int h, bool smooth, bool spotsApart) {
  // A single art needs no ordering or compositing, so its own surface is handed straight to the
  // caller, who destroys it either way.
  if (arts.size() == 1) return doc::drawArt(m, arts[0], scale, area, w, h, smooth, spotsApart);
  std::vector<std::pair<int, ArtRef>> order;
  int n = 0;
  const doc::DocRef d = m.documentOf(arts[0]);
  std::vector<ArtRef> rest = arts;
  m.forEachArt(d, [&](ArtRef a, int) {
    ++n;
    for (ArtRef& r : rest)
      if (r == a) {
        // n is the art's position in the document walk. An art listed twice matches twice here and
        // is drawn twice.
        order.push_back({n, a});
        // Clearing the entry marks it as found, so the loop below picks up only arts the walk
        // never met.
        r = {};
      }
  });
  for (ArtRef r : rest)  // art outside the layers goes under the rest
    if (r) order.push_back({n + 1, r});
  // Highest position first: found arts at 2 and 5 in a walk of 9 sort as 5, 2, and an art outside
  // the layers, numbered 10, is painted before both.
  std::sort(order.begin(), order.end(),
            [](const auto& x, const auto& y) { return x.first > y.first; });
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  for (const auto& [i, a] : order) {
    // Each art gets the same scale, area and size, which is why it can be laid at (0, 0) without
    // an offset.
    cairo_surface_t* one = doc::drawArt(m, a, scale, area, w, h, smooth, spotsApart);
    cairo_set_source_surface(cr, one, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(one);
  }
  cairo_destroy(cr);
  return s;
}

}  // namespace

HostErr rasterize(Model& m, ArtRef a, double ppi, int32_t space, Image& out) {
  Rect b;
  if (HostErr e = m.artBounds(a, doc::bounds::kStrokeByPreference, b)) return e;
  return rasterize(m, std::vector<ArtRef>{a}, b, ppi, space, out);
}

// Checks everything before drawing, and assigns `out` only at the very end, so a failed call
// leaves the caller's image as it was.
HostErr rasterize(Model& m, const std::vector<ArtRef>& arts, const Rect& area, double ppi,
                  int32_t space, Image& out, const Options& options) {
  const bool alpha = space == hostcolor::kAlphaRGB || space == hostcolor::kAlphaCMYK ||
                     space == hostcolor::kAlphaGrey;
  if (!(space == hostcolor::kRGB || space == hostcolor::kCMYK || space == hostcolor::kGrey ||
        alpha))
    return hosterr::kBadParameter;
  // Written as !(ppi > 0) so that NaN is refused along with zero and negatives.
  if (!(ppi > 0) || !std::isfinite(ppi) || arts.empty()) return hosterr::kBadParameter;
  // drawArts takes its order from the document of arts[0] alone, so all arts must share it.
  for (ArtRef a : arts)
    if (!m.valid(a) || m.documentOf(a) != m.documentOf(arts[0])) return hosterr::kBadParameter;
  if (area.empty()) return hosterr::kBadParameter;
  const double scale = ppi / 72.0;
  // Edges move outward to whole pixels, with top rounded up because y grows upwards. At 144 ppi
  // (scale 2), left 10.3 becomes 10 and right 20.2 becomes 20.5, giving 21 pixels.
  const Rect b =
      options.alignToGrid
          ? Rect{std::floor(area.left * scale) / scale, std::ceil(area.top * scale) / scale,
                 std::ceil(area.right * scale) / scale, std::floor(area.bottom * scale) / scale}
          : area;
  // Whole pixels: an aligned area is whole already, up to the rounding of its division.
  auto pixels = [&](double extent) {
    // With ceil, an aligned extent of 21.0000001 would gain a 22nd pixel.
    return options.alignToGrid ? std::round(extent * scale) : std::ceil(extent * scale);
  };
  const double wd = pixels(b.right - b.left), hd = pixels(b.top - b.bottom);
  // The negated test also refuses NaN, and it must come before the casts to int below.
  if (!(wd <= 16384 && hd <= 16384)) return hosterr::kBadParameter;
  const int w = std::max(1, static_cast<int>(wd)), h = std::max(1, static_cast<int>(hd));

  cairo_surface_t* s = drawArts(m, arts, scale, b, w, h, options.smooth, options.spotsApart);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return hosterr::kBadParameter;
  }
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Alpha-RGB bytes, unpremultiplied (on white paper when the target has no alpha).
  std::vector<uint8_t> argb(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      std::memcpy(&p, data + static_cast<size_t>(y) * stride + x * 4, 4);
      uint32_t pa = p >> 24, pr = (p >> 16) & 0xff, pg = (p >> 8) & 0xff, pb = p & 0xff;
      uint8_t* o = &argb[(static_cast<size_t>(y) * w + x) * 4];
      if (!alpha) {
        // Premultiplied colour over white: c + (255 - a).
        o[0] = 255;
        // Cannot overflow, as a premultiplied channel is at most its alpha. Half-covered red (pa
        // 128, pr 128, pg 0) gives red 255 and green 127.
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
          // Adding pa / 2 rounds to nearest: c 64 at pa 128 gives (16320 + 64) / 128 = 128.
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
  // Maps pixels to document points with y flipped: at scale 2, pixel (4, 6) lies at left + 2, top
  // - 3.
  img.matrix = {1 / scale, 0, 0, -1 / scale, b.left, b.top};
  const int64_t count = static_cast<int64_t>(w) * h;
  if (space == hostcolor::kAlphaRGB) {
    img.pixels = std::move(argb);
  } else {
    img.pixels.resize(static_cast<size_t>(count) * img.channels);
    if (HostErr e = color::convertPixels(hostcolor::kAlphaRGB, argb.data(), space,
                                         img.pixels.data(), count))
      return e;
  }
  out = std::move(img);
  return hosterr::kNoError;
}

}  // namespace qxhost::raster
