// A document's colours following a change of its colour model: paths', texts' characters',
// mesh vertices', gradient stops' and raster pixels'.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "qxhost/Color.h"
#include "qxhost/ColorModel.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/RasterRecord.h"
#include "qxhost/Text.h"

namespace qxhost::doc {

namespace {

// Carries a document's grey, RGB and CMYK colours over when its colour model changes.
// changeColorModel converts the gradient stops first, then walks the art and hands each object to
// the converter for its type. Paints, characters, mesh vertices and stops all end in
// convertProcess, while rasters go through color::convertPixels. An object is written back only if
// something in it changed, and a colour that cannot be converted stays as it was. The document's
// own model is set last.
constexpr int16_t kGreyModel = 0, kRgbModel = 1, kCmykModel = 2;

// The host colour kind a process colour of the model has (grey kept where it is valid).
int32_t targetKind(int32_t kind, int16_t model) {
  // The grey model takes every kind to grey, but the other two leave grey alone: under kCmykModel
  // kThree becomes kFour, while kGray and kFour come back unchanged.
  if (model == kGreyModel) return colorkind::kGray;
  if (kind == colorkind::kGray) return kind;
  return model == kCmykModel ? colorkind::kFour : colorkind::kThree;
}

int32_t spaceOfKind(int32_t kind) {
  switch (kind) {
    case colorkind::kGray: return hostcolor::kGrey;
    case colorkind::kFour: return hostcolor::kCMYK;
    default: return hostcolor::kRGB;
  }
}

// A grey, RGB or CMYK colour in the model's kind; false when it stays as it is.
bool convertProcess(HostColor& c, int16_t model) {
  if (c.kind != colorkind::kGray && c.kind != colorkind::kThree && c.kind != colorkind::kFour)
    return false;
  const int32_t to = targetKind(c.kind, model);
  // A colour already in its target kind reports no change, so callers skip the write and the
  // values are not rounded by a needless conversion.
  if (to == c.kind) return false;
  float in[4] = {}, out[4] = {};
  switch (c.kind) {
    case colorkind::kGray: in[0] = static_cast<float>(c.c.gray); break;
    case colorkind::kThree:
      in[0] = static_cast<float>(c.c.three.red);
      in[1] = static_cast<float>(c.c.three.green);
      in[2] = static_cast<float>(c.c.three.blue);
      break;
    default:
      in[0] = static_cast<float>(c.c.four.cyan);
      in[1] = static_cast<float>(c.c.four.magenta);
      in[2] = static_cast<float>(c.c.four.yellow);
      in[3] = static_cast<float>(c.c.four.black);
  }
  // Stored components may lie outside 0 to 1; they are brought into range before the conversion
  // sees them.
  for (float& v : in) v = std::clamp(v, 0.0f, 1.0f);
  if (color::convertSample(spaceOfKind(c.kind), in, spaceOfKind(to), out) != hosterr::kNoError)
    return false;
  HostColor n{};
  n.kind = to;
  if (to == colorkind::kGray) n.c.gray = out[0];
  else if (to == colorkind::kThree) n.c.three = {out[0], out[1], out[2]};
  else n.c.four = {out[0], out[1], out[2], out[3]};
  // c is replaced only here, so a failed conversion leaves it whole and no component of the old
  // kind survives a successful one.
  c = n;
  return true;
}

bool convertPaint(DocRef d, Paint& p, int16_t model) {
  if (p.kind != Paint::Kind::Color) return false;
  // A negative hostKind passes this test; the kind that colorOf returns then decides in
  // convertProcess.
  if (p.hostKind >= 0 && p.hostKind != colorkind::kGray && p.hostKind != colorkind::kThree &&
      p.hostKind != colorkind::kFour)
    return false;  // custom colours and patterns keep their own definitions
  HostColor c = paint::colorOf(d, p, {});
  if (!convertProcess(c, model)) return false;
  Paint n;
  if (paint::paintOf(d, c, true, n) != hosterr::kNoError) return false;
  // n is a new Paint, so the overprint setting has to be carried over by hand before it replaces
  // p.
  n.overprint = p.overprint;
  p = n;
  return true;
}

void convertArtPaints(Model& m, DocRef d, ArtRef a, int16_t model) {
  Style s;
  if (m.style(a, s) != hosterr::kNoError) return;
  const bool fill = convertPaint(d, s.fill, model);
  // Both calls run before the test below. Written inside the || they would skip the stroke
  // whenever the fill had changed.
  const bool stroke = convertPaint(d, s.stroke, model);
  if (fill || stroke) m.setStyle(a, s);
}

// A text frame's characters' fills and strokes, and what new text would take. A threaded
// story is converted with its first frame; the others find it done.
void convertStory(Model& m, DocRef d, ArtRef a, int16_t model) {
  text::Story s;
  if (text::story(m, a, s) != hosterr::kNoError) return;
  bool changed = false;
  auto convert = [&](text::CharFeatures& f) {
    // The call stands left of the || so that it runs even when changed is already true.
    changed = convertPaint(d, f.fill, model) || changed;
    changed = convertPaint(d, f.stroke, model) || changed;
  };
  for (text::CharFeatures& f : s.features) convert(f);
  convert(s.defaults);
  if (changed) text::setStory(m, a, std::move(s));
}

void convertMesh(Model& m, ArtRef a, int16_t model) {
  mesh::Grid g;
  if (mesh::read(m, a, g) != hosterr::kNoError) return;
  bool changed = false;
  for (Color& c : g.colors) {
    HostColor h = paint::hostColor(c);
    if (!convertProcess(h, model)) continue;
    Color n;
    // A vertex whose new colour has no plain form keeps its old colour; the other vertices are
    // still converted.
    if (paint::plainColor(h, n)) c = n, changed = true;
  }
  if (changed) mesh::write(m, a, g);
}

// The raster's space in the model: RGB and CMYK, with or without alpha, swap; grey stays
// unless the model is grey.
int32_t targetSpace(int32_t space, int16_t model) {
  const bool alpha = space == hostcolor::kAlphaRGB || space == hostcolor::kAlphaCMYK ||
                     space == hostcolor::kAlphaGrey;
  const bool grey = space == hostcolor::kGrey || space == hostcolor::kAlphaGrey;
  if (model == kGreyModel) return alpha ? hostcolor::kAlphaGrey : hostcolor::kGrey;
  if (grey) return space;
  if (model == kCmykModel) return alpha ? hostcolor::kAlphaCMYK : hostcolor::kCMYK;
  // Anything not grey lands here under the RGB model, Lab included. Alpha is kept either way:
  // kAlphaCMYK becomes kAlphaRGB.
  return alpha ? hostcolor::kAlphaRGB : hostcolor::kRGB;
}

void convertRaster(Model& m, ArtRef a, int16_t model) {
  Model::Record rec;
  // convertPixels reads one byte per component, so bitmaps of other depths are left alone.
  if (m.record(a, rec) != hosterr::kNoError || !rec.bitmap || rec.bitmap->bits != 8) return;
  const raster::Bitmap& now = *rec.bitmap;
  const int32_t to = targetSpace(now.space, model);
  if (to == now.space) return;
  // The result goes into a new bitmap: other holders of the shared one keep their pixels, and
  // `now` must stay readable until the conversion is done.
  auto b = std::make_shared<raster::Bitmap>(now);
  b->space = to;
  b->channels = hostcolor::componentCount(to);
  const int64_t count = static_cast<int64_t>(now.width) * now.height;
  // The pixel size can change, which convertPixels refuses to do in place. A 100 by 50 image grows
  // from 15,000 bytes in RGB to 20,000 in CMYK.
  b->bytes.assign(static_cast<size_t>(count) * b->channels, 0);
  if (color::convertPixels(now.space, now.bytes.data(), to, b->bytes.data(), count) !=
      hosterr::kNoError)
    return;
  rec.bitmap = std::move(b);
  m.setRecord(a, rec);
}

void convertStop(GradientStop& s, int16_t model) {
  if (s.inkKind == colorkind::kCustom) return;  // a custom colour keeps its own definition
  HostColor c{};
  if (s.inkKind == colorkind::kFour) {
    c.kind = colorkind::kFour;
    c.c.four = {s.ink[0], s.ink[1], s.ink[2], s.ink[3]};
  } else if (s.inkKind == colorkind::kGray) {
    c.kind = colorkind::kGray;
    c.c.gray = s.ink[0];
  } else {
    // With any other inkKind the stop's colour is its RGB in s.color, and s.ink is not read.
    c.kind = colorkind::kThree;
    c.c.three = {s.color.r, s.color.g, s.color.b};
  }
  if (!convertProcess(c, model)) return;
  // What the stop shows: the RGB of its ink through the same profiles.
  HostColor shown = c;
  if (c.kind == colorkind::kGray) {
    shown.kind = colorkind::kThree;
    shown.c.three = {1 - c.c.gray, 1 - c.c.gray, 1 - c.c.gray};  // grey is ink
  } else if (c.kind == colorkind::kFour && !convertProcess(shown, kRgbModel)) {
    // Nothing in s has been written yet, so the stop never ends up with new ink and an old display
    // colour.
    return;
  }
  s.color = {shown.c.three.red, shown.c.three.green, shown.c.three.blue};
  // An RGB stop is marked -1, which the reading branches above take as "use s.color".
  s.inkKind = c.kind == colorkind::kThree ? -1 : c.kind;
  if (c.kind == colorkind::kFour) {
    const double ink[4] = {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black};
    std::copy(std::begin(ink), std::end(ink), s.ink);
  } else {
    // Clears the four inks of a former CMYK stop; grey then uses only the first.
    std::fill(std::begin(s.ink), std::end(s.ink), 0.0);
    if (c.kind == colorkind::kGray) s.ink[0] = c.c.gray;
  }
}

}  // namespace

HostErr changeColorModel(Model& m, DocRef d, int16_t model) {
  if (!m.valid(d)) return hosterr::kBadParameter;
  if (model < kGreyModel || model > kCmykModel) return hosterr::kBadParameter;
  if (m.colorModel(d) == model) return hosterr::kNoError;
  if (std::vector<Gradient>* gradients = m.gradients(d))
    for (Gradient& g : *gradients)
      for (GradientStop& s : g.stops) convertStop(s, model);
  m.forEachArt(d, [&](ArtRef a, int) {
    ArtType t = ArtType::Unknown;
    if (m.artType(a, t) != hosterr::kNoError) return;
    switch (t) {
      case ArtType::Path:
      case ArtType::CompoundPath: convertArtPaints(m, d, a, model); break;
      case ArtType::TextFrame: convertStory(m, d, a, model); break;
      case ArtType::Mesh: convertMesh(m, a, model); break;
      case ArtType::Raster: convertRaster(m, a, model); break;
      default: break;
    }
  });
  // Objects that could not be converted do not stop the walk; the result reports only whether the
  // model itself was set.
  return m.setColorModel(d, model);
}

}  // namespace qxhost::doc
