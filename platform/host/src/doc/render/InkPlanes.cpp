// The page as ink planes: every plate of a CMYK page (cyan, magenta, yellow, black, then
// each spot colour the visible art paints with) drawn as 8-bit ink, and the N-channel
// raster art made of them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "doc/TextCodec.h"
#include "doc/render/DrawArt.h"
#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/InkPlanes.h"
#include "qxhost/Raster.h"
#include "qxhost/Text.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::raster {

using doc::ArtRef;
using doc::DocRef;
using doc::Model;
using doc::Rect;

namespace {

// A spot colour a paint names, or none.
color::CustomColorRef spotOf(const doc::Paint& p) {
  // A paint that isn't a custom colour gives an empty ref, which tests false, so callers need no
  // separate check. The kind is tested first because the bytes copied below mean a custom colour
  // only under `kCustom`.
  if (p.kind != doc::Paint::Kind::Color || p.hostKind != colorkind::kCustom) return {};
  HostColor c{};
  std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
  const auto ref = color::refOf<color::CustomColorRef>(c.c.custom.color);
  color::CustomColor cc;
  // A true result from `customColor` means the lookup failed. Colours flagged as registration are
  // turned away even when they also carry the spot flag, so they never get a plate of their own.
  if (color::Resources::current().customColor(ref, cc) || !(cc.flags & color::CustomColor::kSpot) ||
      (cc.flags & color::CustomColor::kRegistration))
    return {};
  return ref;
}

}  // namespace

namespace {

// The four process plates, then the spot colours met walking the roots (hidden art and
// what it holds left out), each once.
std::vector<doc::Plate> platesOf(Model& m, const std::vector<ArtRef>& roots) {
  // The process plates fill indices 0 to 3 whether or not the art uses them, so spot plates start
  // at 4. `newLightAndSpotArt` relies on that offset.
  std::vector<doc::Plate> plates(4);
  for (int i = 0; i < 4; ++i) {
    plates[i].process = i;
    plates[i].name = doc::toUtf16(kProcessInkNames[i]);
  }
  doc::ArtWalk walk(m);
  std::vector<color::CustomColorRef> spots;
  std::function<void(ArtRef)> visit = [&](ArtRef a) {
    // Returning before the children are visited leaves out the whole subtree, even content that
    // isn't itself hidden.
    if (walk.attrs(a) & doc::attr::kHidden) return;
    const doc::Style& s = walk.style(a);
    for (const doc::Paint* p : {&s.fill, &s.stroke})
      if (color::CustomColorRef r = spotOf(*p);
          r && std::find(spots.begin(), spots.end(), r) == spots.end())
        spots.push_back(r);
    // Text colours sit in the story's features, not only in the frame's style. Every feature is
    // read, without asking which of them this frame shows.
    if (walk.type(a) == doc::ArtType::TextFrame && walk.record(a).story)
      for (const auto& f : walk.record(a).story->features)
        for (const doc::Paint* p : {&f.fill, &f.stroke})
          if (color::CustomColorRef r = spotOf(*p);
              r && std::find(spots.begin(), spots.end(), r) == spots.end())
            spots.push_back(r);
    // An art's own paints are met before its children's, and that first meeting fixes the order of
    // the spot plates.
    for (ArtRef c = walk.first(a); c; c = walk.next(c)) visit(c);
  };
  for (ArtRef root : roots) visit(root);
  for (color::CustomColorRef r : spots) {
    std::string name;
    // A spot whose name can't be read gets no plate, and the later ones move up by one.
    if (color::Resources::current().customColorName(r, name)) continue;
    // Process -1 marks a spot plate; `planeInks` tells the two kinds apart by this sign.
    plates.push_back({-1, r, doc::toUtf16(name)});
  }
  return plates;
}

}  // namespace

std::vector<doc::Plate> documentPlates(Model& m, DocRef d) {
  // Spot colours in the order the visible art meets them, from the top layer down.
  std::vector<ArtRef> layers;
  for (doc::LayerRef l : m.layers(d)) layers.push_back(m.layerGroup(l));
  return platesOf(m, layers);
}

std::vector<doc::Plate> artPlates(Model& m, const std::vector<ArtRef>& arts) {
  return platesOf(m, arts);
}

namespace {

// The plates over the area, each drawn from the page (no arts given) or from the arts.
HostErr inkPlanesOf(Model& m, DocRef d, const std::vector<ArtRef>* arts, const Rect& area,
                    double ppi, bool smooth, bool alignToGrid, InkPlanes& out) {
  // Written as `!(ppi > 0)` so that NaN is refused along with zero and negatives; `isfinite` then
  // catches infinity.
  if (!(ppi > 0) || !std::isfinite(ppi) || area.empty()) return hosterr::kBadParameter;
  const double scale = ppi / 72.0;
  // Grows the area outwards to whole pixels counted from the document's origin; y points up, so
  // the top takes the ceiling and the bottom the floor. At 144 ppi the scale is 2: a left of 10.3
  // becomes 10, a right of 20.2 becomes 20.5, and the width is 21 pixels.
  const Rect b =
      alignToGrid
          ? Rect{std::floor(area.left * scale) / scale, std::ceil(area.top * scale) / scale,
                 std::ceil(area.right * scale) / scale, std::floor(area.bottom * scale) / scale}
          : area;
  doc::Canvas canvas;
  if (!doc::canvasOf(m, d, scale, &b, canvas)) return hosterr::kBadParameter;
  if (alignToGrid) {
    // The edges were divided by the scale, so multiplying back may land a hair off a whole number;
    // rounding to nearest keeps that from adding or losing a pixel.
    canvas.width = std::max(1, static_cast<int>(std::lround((b.right - b.left) * scale)));
    canvas.height = std::max(1, static_cast<int>(std::lround((b.top - b.bottom) * scale)));
  }
  InkPlanes planes;
  planes.plates = arts ? artPlates(m, *arts) : documentPlates(m, d);
  planes.width = canvas.width;
  planes.height = canvas.height;
  planes.bounds = b;
  // Maps pixels to document points, with y flipped since rows run downwards. At scale 2, pixel (4,
  // 6) lands at (left + 2, top - 3).
  planes.matrix = {1 / scale, 0, 0, -1 / scale, b.left, b.top};
  const size_t count = static_cast<size_t>(canvas.width) * canvas.height;
  for (const doc::Plate& plate : planes.plates) {
    cairo_surface_t* s = arts ? doc::drawPlateOfArts(m, d, canvas, plate, smooth, *arts)
                              : doc::drawPlate(m, d, canvas, plate, smooth);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(s);
      return hosterr::kBadParameter;
    }
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint8_t> ink(count);
    for (int y = 0; y < canvas.height; ++y)
      for (int x = 0; x < canvas.width; ++x) {
        uint32_t p;
        // Cairo pads rows to its stride, while the plane is packed at `width` bytes a row. Reading
        // the pixel as a native 32-bit value puts red in bits 16 to 23 on either byte order.
        std::memcpy(&p, data + static_cast<size_t>(y) * stride + x * 4, 4);
        ink[static_cast<size_t>(y) * canvas.width + x] = static_cast<uint8_t>((p >> 16) & 0xff);
      }
    cairo_surface_destroy(s);
    planes.ink.push_back(std::move(ink));
  }
  // `out` is assigned only once every plate is drawn, so a failure leaves the caller's planes as
  // they were.
  out = std::move(planes);
  return hosterr::kNoError;
}

}  // namespace

HostErr rasterizeInkPlanes(Model& m, DocRef d, const Rect& area, double ppi, bool smooth,
                           bool alignToGrid, InkPlanes& out) {
  return inkPlanesOf(m, d, nullptr, area, ppi, smooth, alignToGrid, out);
}

HostErr rasterizeArtInkPlanes(Model& m, DocRef d, const std::vector<ArtRef>& arts, const Rect& area,
                              double ppi, bool smooth, bool alignToGrid, InkPlanes& out) {
  // Without this, an empty list would still yield the four process plates, all blank.
  if (arts.empty()) return hosterr::kBadParameter;
  return inkPlanesOf(m, d, &arts, area, ppi, smooth, alignToGrid, out);
}

// Keeps the plates' order, so ink k describes channel k of the raster built from them.
std::vector<Ink> planeInks(const InkPlanes& planes) {
  std::vector<Ink> inks;
  for (const doc::Plate& p : planes.plates) {
    Ink ink;
    ink.name = p.name;
    if (p.process >= 0) {
      ink.family = hostraster::kCMYK;
      ink.process = static_cast<int16_t>(p.process);
    } else {
      double rgb[3] = {0, 0, 0};
      color::Resources::current().customColorRGB(p.spot, 0, rgb);
      for (int c = 0; c < 3; ++c) ink.rgb[c] = static_cast<float>(rgb[c]);
    }
    inks.push_back(std::move(ink));
  }
  return inks;
}


HostErr newInkPlanesArt(Model& m, DocRef d, const InkPlanes& planes, doc::PaintOrder order,
                        ArtRef prep, ArtRef& out) {
  // With the four process plates from `platesOf`, this leaves room for four spots; a fifth makes
  // nine and is refused.
  const int n = static_cast<int>(planes.plates.size());
  if (n < 1 || n > 8) return hosterr::kBadParameter;  // an N-channel raster holds 8 at most
  ArtRef a;
  if (HostErr e = m.newArtIn(d, doc::ArtType::Raster, order, prep, a)) return e;
  HostErr e = setNChannelRasterSize(m, a, planes.width, planes.height, n, false, 0);
  // The art exists from here on, so an error is carried in `e` and handed to `placeRasterArt` with
  // the art instead of being returned at once.
  if (!e) {
    Bitmap b = *rasterBitmap(m, a);
    const size_t count = static_cast<size_t>(planes.width) * planes.height;
    // Turns separate planes into interleaved channels: with five plates, the first spot of pixel 2
    // goes to byte 2 * 5 + 4 = 14.
    for (size_t i = 0; i < count; ++i)
      for (int k = 0; k < n; ++k) b.bytes[i * n + k] = planes.ink[k][i];
    b.inks = planeInks(planes);
    e = setRasterBitmap(m, a, std::move(b));
  }
  return placeRasterArt(m, a, planes.matrix, e, out);
}

HostErr newLightAndSpotArt(Model& m, DocRef d, const std::vector<uint8_t>& argb,
                           const InkPlanes& planes, doc::PaintOrder order, ArtRef prep,
                           ArtRef& out) {
  const size_t count = static_cast<size_t>(planes.width) * planes.height;
  if (planes.plates.size() < 4 || planes.ink.size() != planes.plates.size() ||
      argb.size() != count * 4)
    return hosterr::kBadParameter;
  const size_t spots = planes.plates.size() - 4;
  // `n` counts colours without alpha, and `channels` adds it. Two spots give n = 5 and 6 bytes a
  // pixel; four spots reach the limit of 8.
  const int n = 3 + static_cast<int>(spots), channels = n + 1;
  if (channels > 8) return hosterr::kBadParameter;  // a raster holds 8 channels at most
  std::vector<Ink> inks(3);
  static constexpr const char* kLight[3] = {"Red", "Green", "Blue"};
  for (int k = 0; k < 3; ++k) {
    inks[static_cast<size_t>(k)].name = doc::toUtf16(kLight[k]);
    inks[static_cast<size_t>(k)].family = hostraster::kRGB;
    inks[static_cast<size_t>(k)].process = static_cast<int16_t>(k);
  }
  const std::vector<Ink> plateInks = planeInks(planes);
  // Drops the four process inks, since red, green and blue stand in for them here.
  inks.insert(inks.end(), plateInks.begin() + 4, plateInks.end());
  ArtRef a;
  if (HostErr e = m.newArtIn(d, doc::ArtType::Raster, order, prep, a)) return e;
  HostErr e = setNChannelRasterSize(m, a, planes.width, planes.height, n, true, 0);
  if (!e) {
    Bitmap b = *rasterBitmap(m, a);
    for (size_t i = 0; i < count; ++i) {
      uint8_t* o = &b.bytes[i * static_cast<size_t>(channels)];
      const uint8_t alpha = argb[i * 4];
      for (int k = 0; k < 4; ++k) o[k] = argb[i * 4 + static_cast<size_t>(k)];
      // The plate was drawn over paper, its ink already weighed by the art's cover.
      for (size_t s = 0; s < spots; ++s) {
        // Dividing by alpha undoes that weighing, rounded to nearest: ink 64 under alpha 128 gives
        // (16320 + 64) / 128 = 128. Ink slightly above alpha would pass 255 and wrap in a byte,
        // hence the cap; zero alpha stores no ink and avoids dividing by zero.
        const unsigned ink = planes.ink[4 + s][i];
        o[4 + s] =
            alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (ink * 255 + alpha / 2) / alpha));
      }
    }
    b.inks = std::move(inks);
    e = setRasterBitmap(m, a, std::move(b));
  }
  return placeRasterArt(m, a, planes.matrix, e, out);
}

}  // namespace qxhost::raster
