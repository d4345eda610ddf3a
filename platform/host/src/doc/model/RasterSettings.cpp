// The document's raster-effects settings ("AI Auto Rasterize") and new raster art made
// from rasterized pixels.
#include <algorithm>
#include <cmath>

#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/Raster.h"
#include "qxhost/RasterRecord.h"

namespace qxhost::raster {

using doc::ArtRef;
using doc::DictRef;
using doc::Model;

// Makes raster art out of rasterized pixels, and keeps a document's raster-effects settings as an
// entry of its dictionary. rasterizeForEffect reads the settings, renders the art over its padded
// bounds and hands the image to newRasterArt, which creates and sizes the art, swaps in the pixels
// and leaves the matrix to placeRasterArt. An error after the art exists is carried into
// placeRasterArt, which disposes of the unfinished art, so out is set only on success.
HostErr newRasterArt(Model& m, doc::DocRef d, Image img, doc::PaintOrder order, ArtRef prep,
                     ArtRef& out) {
  ArtRef a;
  if (HostErr e = m.newArtIn(d, doc::ArtType::Raster, order, prep, a)) return e;
  HostErr e = setRasterSize(m, a, img.width, img.height, img.space, 0);
  Model::Record rec;
  if (!e) e = m.record(a, rec);
  if (!e) {
    // Copying the blank bitmap keeps its size, space and channels, which setRasterBitmap compares;
    // the new pixels must also match its byte count.
    Bitmap b = *rec.bitmap;
    b.bytes = std::move(img.pixels);
    e = setRasterBitmap(m, a, std::move(b));
  }
  return placeRasterArt(m, a, img.matrix, e, out);
}

HostErr placeRasterArt(Model& m, ArtRef a, const doc::Matrix& matrix, HostErr e, ArtRef& out) {
  Model::Record rec;
  if (!e) e = m.record(a, rec);
  if (!e) {
    // The art's extent runs from 0 down to minus its height, so c and d change sign: a point 5
    // rows down, at y = -5, lands at 5c + tx, 5d + ty.
    rec.matrix = {matrix.a, matrix.b, -matrix.c, -matrix.d, matrix.tx, matrix.ty};
    e = m.setRecord(a, rec);
  }
  if (e) {
    m.disposeArt(a);
    return e;
  }
  out = a;
  return hosterr::kNoError;
}

void addRasterSettings(Model& m, doc::DocRef d) {
  DictRef dict;
  if (m.documentDictionary(d, dict)) return;
  const RasterSettings s;
  DictRef entry = m.newDictionary();
  m.set(entry, "colr", s.type);
  // Stored as int32_t because rasterSettings reads it as that type and ignores a value of another.
  m.set(entry, "dpi.", static_cast<int32_t>(s.resolution));
  m.set(entry, "alis", s.antialias);
  m.set(entry, "mask", s.mask);
  m.set(entry, "padd", s.padding);
  m.set(entry, "spot", s.spot);
  m.set(dict, kAutoRasterizeKey, entry);
  m.release(dict);
}

RasterSettings rasterSettings(Model& m, doc::DocRef d) {
  RasterSettings s;
  DictRef dict;
  if (m.documentDictionary(d, dict)) return s;
  const doc::Value* v = m.get(dict, kAutoRasterizeKey);
  if (v && std::holds_alternative<DictRef>(*v)) {
    DictRef entry = std::get<DictRef>(*v);
    auto read = [&](const char* key, auto& to) {
      const doc::Value* x = m.get(entry, key);
      using T = std::decay_t<decltype(to)>;
      if (x && std::holds_alternative<T>(*x)) to = std::get<T>(*x);
    };
    int32_t dpi = static_cast<int32_t>(s.resolution);
    read("colr", s.type);
    read("dpi.", dpi);
    read("alis", s.antialias);
    read("mask", s.mask);
    read("padd", s.padding);
    read("spot", s.spot);
    s.resolution = std::clamp(dpi, 1, 2400);
    // The finite test comes first because clamp would let NaN through.
    s.padding = std::isfinite(s.padding) ? std::clamp(s.padding, 0.0, 720.0) : 0.0;
  }
  m.release(dict);
  return s;
}

HostErr rasterizeForEffect(Model& m, ArtRef a, ArtRef& out) {
  const RasterSettings s = rasterSettings(m, m.documentOf(a));
  // The type's space with alpha: the effect's output lies over what is behind it.
  const int32_t space =
      s.type == hostraster::kRasterizeCMYK || s.type == hostraster::kRasterizeAlphaCMYK
          ? hostcolor::kAlphaCMYK
      : s.type == hostraster::kRasterizeGrey || s.type == hostraster::kRasterizeAlphaGrey
          ? hostcolor::kAlphaGrey
          : hostcolor::kAlphaRGB;
  doc::Rect b;
  if (HostErr e = m.artBounds(a, doc::bounds::kStrokeByPreference, b)) return e;
  if (b.empty()) return hosterr::kBadParameter;
  const double p = s.padding;
  Image img;
  if (HostErr e =
          rasterize(m, std::vector<ArtRef>{a}, {b.left - p, b.top + p, b.right + p, b.bottom - p},
                    s.resolution, space, img))
    return e;
  return newRasterArt(m, m.documentOf(a), std::move(img), doc::PaintOrder::Above, a, out);
}

}  // namespace qxhost::raster
