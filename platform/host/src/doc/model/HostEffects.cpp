// The host's own live effects, which modules find by name, read and write the parameters
// of, and expect to see rendered. Each renders simply: a drop shadow is an offset copy
// behind the art, a glow a stroked copy, an offset path a stroke of twice the distance
// behind the art, a transform moves copies, a free distort maps the points from one
// quadrilateral to another, a Gaussian blur rasterizes the art with the document's raster
// settings and blurs the pixels, a feather blurs only the edge's coverage. The distorting
// effects (pucker and bloat, twirl, zigzag, roughen), the shape effect and the scribble
// reshape or replace the paths (their outlines are worked in EffectPaths.cpp).
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/uniform_real_distribution.hpp>

#include "doc/model/EffectPaths_p.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Raster.h"
#include "qxhost/RasterRecord.h"
#include "suites/SuitesDoc.h"

namespace qxhost::fx {

using namespace qxhost::doc;

namespace {

Model& model() { return Model::current(); }

double real(DictRef d, const char* key, double otherwise) {
  const Value* v = model().get(d, key);
  if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
  if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
  return otherwise;
}
int32_t integer(DictRef d, const char* key, int32_t otherwise) {
  const Value* v = model().get(d, key);
  if (v && std::holds_alternative<int32_t>(*v)) return std::get<int32_t>(*v);
  if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
  return otherwise;
}
// A colour entry as RGB; `otherwise` when missing or none.
Rgb colour(DictRef d, const char* key, Rgb otherwise) {
  const Value* v = model().get(d, key);
  if (!v || !std::holds_alternative<Color>(*v)) return otherwise;
  const Color& c = std::get<Color>(*v);
  switch (c.kind) {
    case 0: return {1 - c.c[0], 1 - c.c[0], 1 - c.c[0]};  // grey ink
    case 1: return {c.c[0], c.c[1], c.c[2]};
    case 2: {
      double k = 1 - c.c[3];
      return {(1 - c.c[0]) * k, (1 - c.c[1]) * k, (1 - c.c[2]) * k};
    }
    default: return otherwise;
  }
}

void eachPath(ArtRef root, const std::function<void(ArtRef)>& f) {
  ArtType t = ArtType::Unknown;
  model().artType(root, t);
  if (t == ArtType::Path || t == ArtType::CompoundPath) f(root);
  if (t != ArtType::Path)
    for (ArtRef c : model().children(root)) eachPath(c, f);
}

// A group in the input's place holding the input; the message's art becomes the group.
ArtRef wrap(HostLiveEffectGoMessage& msg) {
  Model& m = model();
  ArtRef input = detail::artOf(msg.art), group;
  if (m.newArt(ArtType::Group, PaintOrder::Above, input, group)) return {};
  m.reorderArt(input, PaintOrder::InsideOnTop, group);
  msg.art = detail::artHandle(group);
  return group;
}
// A copy of the input inside the group made by wrap, above or below the input.
ArtRef copyOf(ArtRef group, bool above) {
  ArtRef input = model().firstChild(group), copy;
  if (model().duplicateArt(input, above ? PaintOrder::Above : PaintOrder::Below, input, copy))
    return {};
  return copy;
}

// Every path of `a` painted with one colour: filled and/or stroked with `width`.
void paintAll(ArtRef a, Rgb c, bool fill, double strokeWidth, int join = 0, double miter = 4) {
  eachPath(a, [&](ArtRef p) {
    Style s;
    model().style(p, s);
    Paint solid{Paint::Kind::Color, c, -1};
    s.fill = fill ? solid : Paint{};
    s.stroke = strokeWidth > 0 ? solid : Paint{};
    s.strokeWidth = strokeWidth;
    s.join = join;
    s.miterLimit = miter;
    s.dash.clear();
    model().setStyle(p, s);
  });
}
void transparency(ArtRef a, double opacity, int blend) {
  Style s;
  model().style(a, s);
  s.opacity = std::clamp(opacity, 0.0, 1.0);
  s.blendMode = std::clamp(blend, 0, 15);
  model().setStyle(a, s);
}

HostErr dropShadow(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  ArtRef g = wrap(msg), shadow = g ? copyOf(g, false) : ArtRef{};
  if (!shadow) return hosterr::kBadParameter;
  // "vert" grows downward on the page.
  model().transformArt(shadow, {1, 0, 0, 1, real(p, "horz", 7), -real(p, "vert", 7)}, 1,
                       xform::kObjects);
  paintAll(shadow, colour(p, "sclr", {0, 0, 0}), true, 0);
  transparency(shadow, real(p, "opac", 0.75), integer(p, "blnd", 1));
  return hosterr::kNoError;
}
template <bool Inner>
HostErr glow(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  ArtRef g = wrap(msg), halo = g ? copyOf(g, Inner) : ArtRef{};
  if (!halo) return hosterr::kBadParameter;
  Rgb c = Inner ? colour(p, "gclr", {1, 1, 1}) : colour(p, "sclr", {0, 0, 0});
  paintAll(halo, c, false, 2 * real(p, "blur", 5), 1);
  transparency(halo, real(p, "opac", 0.75), integer(p, "blnd", Inner ? 1 : 2));
  return hosterr::kNoError;
}
HostErr offsetPath(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  double d = real(p, "ofst", 10);
  if (d <= 0) return hosterr::kNoError;  // only growing is drawn
  ArtRef input = detail::artOf(msg.art);
  Style first;
  eachPath(input, [&](ArtRef a) {
    if (first.fill.kind == Paint::Kind::Color) return;
    model().style(a, first);
  });
  ArtRef g = wrap(msg), ring = g ? copyOf(g, false) : ArtRef{};
  if (!ring) return hosterr::kBadParameter;
  static const int joins[] = {1, 2, 0};  // round, bevel, miter
  paintAll(ring, first.fill.color, true, 2 * d, joins[std::clamp(integer(p, "jntp", 2), 0, 2)],
           real(p, "mlim", 4));
  return hosterr::kNoError;
}
// The seed of an effect's random draws: "seed" in its parameters, so that a render is the
// same every time and a module may draw another; the engine's own default otherwise.
uint32_t seedOf(DictRef p) {
  constexpr int32_t kEngineDefault = 5489;
  return static_cast<uint32_t>(integer(p, "seed", kEngineDefault));
}
// A stored real of the Transform effect: non-finite reads as the default, the rest is
// held to the range (so that a thousand copies stay finite).
double bounded(DictRef p, const char* key, double otherwise, double limit) {
  const double v = real(p, key, otherwise);
  return std::isfinite(v) ? std::clamp(v, -limit, limit) : otherwise;
}
// The point of the box that "pinPoint" names: row x 3 + column, 0 the top left, 4 the
// centre, 8 the bottom right.
Point pinOf(const Rect& b, int32_t pin) {
  const int column = pin % 3, row = pin / 3;
  return {column == 0   ? b.left
          : column == 1 ? (b.left + b.right) / 2
                        : b.right,
          row == 0   ? b.top
          : row == 1 ? (b.top + b.bottom) / 2
                     : b.bottom};
}
// The Transform effect's stored values, read once.
struct TransformValues {
  Point pin;
  double scaleH = 1, scaleV = 1, rotation = 0, moveH = 0, moveV = 0;
  bool reflectX = false, reflectY = false;
};
TransformValues transformValues(DictRef p, const Rect& b) {
  constexpr double kMaxMove = 4000, kMaxScale = 40;
  TransformValues v;
  v.pin = pinOf(b, std::clamp(integer(p, "pinPoint", 4), 0, 8));
  v.scaleH = bounded(p, "scaleH_Factor", 1, kMaxScale);
  v.scaleV = bounded(p, "scaleV_Factor", 1, kMaxScale);
  v.rotation = real(p, "rotate_Radians", 0);
  if (!std::isfinite(v.rotation)) v.rotation = 0;
  v.moveH = bounded(p, "moveH_Pts", 0, kMaxMove);
  v.moveV = bounded(p, "moveV_Pts", 0, kMaxMove);
  v.reflectX = integer(p, "reflectX", 0) != 0;
  v.reflectY = integer(p, "reflectY", 0) != 0;
  return v;
}
// "randomize": each step takes its own values, each drawn evenly between doing nothing
// (scale 1, move and turn 0) and the stored value; the reflections stay.
TransformValues randomized(TransformValues v, boost::random::mt19937& engine) {
  boost::random::uniform_real_distribution<double> unit(0, 1);
  v.scaleH = 1 + unit(engine) * (v.scaleH - 1);
  v.scaleV = 1 + unit(engine) * (v.scaleV - 1);
  v.moveH *= unit(engine);
  v.moveV *= unit(engine);
  v.rotation *= unit(engine);
  return v;
}
// One step of the Transform effect: about the pin point, reflect ("reflectX" turns the
// horizontal axis over, "reflectY" the vertical one), scale, rotate anticlockwise, move.
Matrix transformStep(const TransformValues& v, double& sx, double& sy) {
  sx = v.scaleH * (v.reflectX ? -1 : 1);
  sy = v.scaleV * (v.reflectY ? -1 : 1);
  const double cs = std::cos(v.rotation), sn = std::sin(v.rotation);
  return Matrix{1, 0, 0, 1, -v.pin.x, -v.pin.y}
      .then({sx, 0, 0, sy, 0, 0})
      .then({cs, sn, -sn, cs, 0, 0})
      .then({1, 0, 0, 1, v.pin.x + v.moveH, v.pin.y + v.moveV});
}
// What the step moves: the objects ("transformObjects", on by default), their pattern
// fills and strokes ("transformPatterns"), stroke widths ("scaleLines").
uint32_t transformFlags(DictRef p) {
  uint32_t flags = 0;
  if (integer(p, "transformObjects", 1)) flags |= xform::kObjects;
  if (integer(p, "transformPatterns", 0)) flags |= xform::kFillPatterns | xform::kStrokePatterns;
  if (integer(p, "scaleLines", 0)) flags |= xform::kScaleLines;
  return flags;
}
// Without copies the art itself is transformed; with n copies the art stays and each copy
// is the one before it transformed once more.
HostErr transform(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  Model& m = model();
  ArtRef input = detail::artOf(msg.art);
  Rect b;
  m.artBounds(input, bounds::kNoStroke, b);
  const TransformValues stored = transformValues(p, b);
  const bool random = integer(p, "randomize", 0) != 0;
  boost::random::mt19937 engine(seedOf(p));
  const uint32_t flags = transformFlags(p);
  auto step = [&](ArtRef a) {
    double sx = 1, sy = 1;
    const Matrix t = transformStep(random ? randomized(stored, engine) : stored, sx, sy);
    return m.transformArt(a, t, std::sqrt(std::fabs(sx * sy)), flags);
  };
  const int copies = std::clamp(integer(p, "numCopies", 0), 0, 1000);
  if (copies == 0) return step(input);
  ArtRef g = wrap(msg);
  if (!g) return hosterr::kBadParameter;
  ArtRef last = input;
  for (int i = 0; i < copies; ++i) {
    ArtRef next;
    if (HostErr e = m.duplicateArt(last, PaintOrder::Above, last, next)) return e;
    if (HostErr e = step(next)) return e;
    last = next;
  }
  return hosterr::kNoError;
}
HostErr freeDistort(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  static const double defaults[4][2] = {{0, 0}, {100, 0}, {0, -100}, {100, -100}};
  Point src[4], dst[4];
  for (int i = 0; i < 4; ++i) {
    std::string k = std::to_string(i);
    src[i] = {real(p, ("src" + k + "h").c_str(), defaults[i][0]),
              real(p, ("src" + k + "v").c_str(), defaults[i][1])};
    dst[i] = {real(p, ("dst" + k + "h").c_str(), defaults[i][0]),
              real(p, ("dst" + k + "v").c_str(), defaults[i][1])};
  }
  double w = src[1].x - src[0].x, h = src[2].y - src[0].y;
  if (w == 0 || h == 0) return hosterr::kNoError;
  auto map = [&](Point q) {
    double u = (q.x - src[0].x) / w, v = (q.y - src[0].y) / h;
    auto mix = [&](double a, double b, double c, double d) {
      return (1 - u) * (1 - v) * a + u * (1 - v) * b + (1 - u) * v * c + u * v * d;
    };
    return Point{mix(dst[0].x, dst[1].x, dst[2].x, dst[3].x),
                 mix(dst[0].y, dst[1].y, dst[2].y, dst[3].y)};
  };
  eachPath(detail::artOf(msg.art), [&](ArtRef a) {
    const std::vector<Segment>* segs = model().pathSegments(a);
    if (!segs) return;
    std::vector<Segment> moved = *segs;
    for (Segment& s : moved) s = {map(s.p), map(s.in), map(s.out), s.corner};
    model().setSegments(a, 0, static_cast<int>(moved.size()), moved.data());
  });
  return hosterr::kNoError;
}
// The paths alone (not the compound paths that hold them) of the art.
void eachOutlinePath(ArtRef root, const std::function<void(ArtRef)>& f) {
  eachPath(root, [&](ArtRef a) {
    ArtType t = ArtType::Unknown;
    model().artType(a, t);
    if (t == ArtType::Path) f(a);
  });
}
paths::Outline outlineOf(ArtRef a) {
  paths::Outline o;
  if (const std::vector<Segment>* segs = model().pathSegments(a)) o.segments = *segs;
  model().closed(a, o.closed);
  return o;
}
void setOutline(ArtRef a, const paths::Outline& o) {
  const int n = static_cast<int>(o.segments.size());
  model().setSegmentCount(a, n);
  model().setSegments(a, 0, n, o.segments.data());
  model().setClosed(a, o.closed);
}
// Every path of the message's art replaced by `reshape` of its outline.
template <class F>
void reshapeAll(HostLiveEffectGoMessage& msg, F reshape) {
  eachOutlinePath(detail::artOf(msg.art), [&](ArtRef a) { setOutline(a, reshape(outlineOf(a))); });
}
Rect boundsOf(ArtRef a) {
  Rect b;
  model().artBounds(a, bounds::kNoStroke, b);
  return b;
}
Point centreOf(const Rect& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }
double diagonalOf(const Rect& b) { return std::hypot(b.right - b.left, b.top - b.bottom); }
// A two-way choice stored as a real (0 or 1): the second way from half up.
bool second(DictRef p, const char* key, double otherwise) { return real(p, key, otherwise) >= 0.5; }
// A size given either in points or, relative, in percent of the art's diagonal, as
// "absoluteness" chooses (1 absolute).
double sizeOf(DictRef p, ArtRef art, const char* absKey, const char* relKey, double absDefault,
              double relDefault) {
  if (second(p, "absoluteness", 0)) return std::max(0.0, real(p, absKey, absDefault));
  return std::max(0.0, real(p, relKey, relDefault)) / 100 * diagonalOf(boundsOf(art));
}

// "d_factor" (percent, -200..200): bloat above 0, pucker below, about the art's centre.
HostErr puckerBloat(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  const Point c = centreOf(boundsOf(detail::artOf(msg.art)));
  const double factor = real(p, "d_factor", 0) / 100;
  reshapeAll(msg, [&](const paths::Outline& o) { return paths::puckerBloat(o, c, factor); });
  return hosterr::kNoError;
}
// "angle" (degrees, anticlockwise): the full turn at the art's centre, none at its corners.
HostErr twirl(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  const Rect b = boundsOf(detail::artOf(msg.art));
  const double angle = real(p, "angle", 50) * std::numbers::pi / 180;
  reshapeAll(msg, [&](const paths::Outline& o) {
    return paths::twirl(o, centreOf(b), diagonalOf(b) / 2, angle);
  });
  return hosterr::kNoError;
}
// "amount" (points) or "relAmount" (percent) by "absoluteness"; "ridges" per piece;
// "roundness" 0 corner, 1 smooth.
HostErr zigzag(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  const double size = sizeOf(p, detail::artOf(msg.art), "amount", "relAmount", 10, 10);
  const int ridges = static_cast<int>(std::lround(std::clamp(real(p, "ridges", 4), 0.0, 100.0)));
  const bool smooth = second(p, "roundness", 0);
  reshapeAll(msg, [&](const paths::Outline& o) { return paths::zigzag(o, size, ridges, smooth); });
  return hosterr::kNoError;
}
// "asiz" (points) or "size" (percent) by "absoluteness"; "dtal" anchors per inch;
// "roundness" 0 corner, 1 smooth; "seed".
HostErr roughen(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  const double size = sizeOf(p, detail::artOf(msg.art), "asiz", "size", 5, 5);
  const double detail = std::clamp(real(p, "dtal", 10), 0.0, 100.0);
  const bool smooth = second(p, "roundness", 0);
  uint32_t seed = seedOf(p);
  reshapeAll(msg, [&](const paths::Outline& o) {
    // Each path draws from its own sequence, so that one path's change leaves the others.
    return paths::roughen(o, size, detail, smooth, seed++);
  });
  return hosterr::kNoError;
}
// "Shape" 0 rectangle, 1 rounded rectangle, 2 ellipse, centred on the art: "Absolute" 1
// sizes it "AbsWidth" by "AbsHeight", otherwise the art's size plus "RelWidth" and
// "RelHeight"; "CornerRadius". The shape takes the art's place and the first path's style.
HostErr shapeEffect(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  Model& m = model();
  ArtRef input = detail::artOf(msg.art), out;
  const Rect b = boundsOf(input);
  const bool absolute = second(p, "Absolute", 0);
  const double w = absolute ? real(p, "AbsWidth", 36) : b.right - b.left + real(p, "RelWidth", 18);
  const double h =
      absolute ? real(p, "AbsHeight", 36) : b.top - b.bottom + real(p, "RelHeight", 18);
  const Point c = centreOf(b);
  const double hw = std::max(0.0, w) / 2, hh = std::max(0.0, h) / 2;
  const int kind = static_cast<int>(std::lround(std::clamp(real(p, "Shape", 0), 0.0, 2.0)));
  Style style;
  bool styled = false;
  eachOutlinePath(input, [&](ArtRef a) {
    if (!styled) styled = m.style(a, style) == hosterr::kNoError;
  });
  if (HostErr e = m.newArt(ArtType::Path, PaintOrder::Above, input, out)) return e;
  setOutline(out, paths::shape(kind, {c.x - hw, c.y + hh, c.x + hw, c.y - hh},
                               real(p, "CornerRadius", 9)));
  m.setStyle(out, style);
  m.disposeArt(input);
  msg.art = detail::artHandle(out);
  return hosterr::kNoError;
}
// The fill drawn as scribbled strokes of the fill's paint: "Angle" (degrees), "Spacing",
// "SpacingVariation", "EdgeOverlap", "EdgeOverlapVariation", "StrokeWidth", "Scribbliness"
// and "ScribbleVariation" (0..1), "seed". The art keeps its stroke, above the scribble.
HostErr scribbleFill(HostLiveEffectGoMessage& msg) {
  DictRef p = detail::dictOf(msg.parameters);
  Model& m = model();
  std::vector<paths::Outline> fills;
  Paint paint{Paint::Kind::Color, {0, 0, 0}, -1};
  bool painted = false;
  eachOutlinePath(detail::artOf(msg.art), [&](ArtRef a) {
    Style s;
    m.style(a, s);
    if (s.fill.kind == Paint::Kind::None) return;
    if (!painted) paint = s.fill, painted = true;
    paths::Outline o = outlineOf(a);
    o.closed = true;  // a fill closes an open path
    fills.push_back(std::move(o));
  });
  paths::Scribble sc;
  sc.angle = real(p, "Angle", 30) * std::numbers::pi / 180;
  sc.spacing = std::max(real(p, "Spacing", 5), 0.01);
  sc.spacingVariation = std::max(real(p, "SpacingVariation", 0.5), 0.0);
  sc.overlap = real(p, "EdgeOverlap", 0);
  sc.overlapVariation = std::max(real(p, "EdgeOverlapVariation", 5), 0.0);
  sc.curviness = real(p, "Scribbliness", 0.05);
  sc.curvinessVariation = std::max(real(p, "ScribbleVariation", 0.01), 0.0);
  sc.seed = seedOf(p);
  const std::vector<paths::Outline> lines = paths::scribble(fills, sc);
  ArtRef g = wrap(msg);
  if (!g) return hosterr::kBadParameter;
  ArtRef input = m.firstChild(g);
  eachOutlinePath(input, [&](ArtRef a) {
    Style s;
    m.style(a, s);
    s.fill = Paint{};
    m.setStyle(a, s);
  });
  Style stroke;
  stroke.fill = Paint{};
  stroke.stroke = paint;
  stroke.strokeWidth = std::max(real(p, "StrokeWidth", 3), 0.01);
  stroke.join = stroke.cap = 1;  // round, as a pen draws
  for (const paths::Outline& line : lines) {
    ArtRef a;
    if (HostErr e = m.newArt(ArtType::Path, PaintOrder::Below, input, a)) return e;
    setOutline(a, line);
    m.setStyle(a, stroke);
  }
  return hosterr::kNoError;
}

// One box pass of half-width r along rows or columns over premultiplied values (a running
// sum; the edges average what lies inside).
void boxPass(std::vector<double>& v, int w, int h, int channels, int r, bool rows) {
  const int n = rows ? w : h, lines = rows ? h : w;
  std::vector<double> line(static_cast<size_t>(n) * channels);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) {
      return (rows ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l) * channels;
    };
    for (int c = 0; c < channels; ++c) {
      double sum = 0;
      for (int k = 0; k < std::min(n, r + 1); ++k) sum += v[at(k) + c];
      for (int i = 0; i < n; ++i) {
        line[static_cast<size_t>(i) * channels + c] = sum / (2 * r + 1);
        if (i + r + 1 < n) sum += v[at(i + r + 1) + c];
        if (i - r >= 0) sum -= v[at(i - r) + c];
      }
    }
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) v[at(i) + c] = line[static_cast<size_t>(i) * channels + c];
  }
}

// The art rasterized with the document's raster settings (padding and resolution), then
// three box passes of half-width `points` / 3 pixels over the alpha and the premultiplied
// colours. With `keepColour` the pixels the art covered keep their own colour: a feather
// softens the edge's coverage, not the art.
HostErr soften(HostLiveEffectGoMessage& msg, double points, bool keepColour) {
  Model& m = model();
  ArtRef input = detail::artOf(msg.art), out;
  if (HostErr e = raster::rasterizeForEffect(m, input, out)) return e;
  const raster::RasterSettings rs = raster::rasterSettings(m, m.documentOf(input));
  const double px = points * rs.resolution / 72;
  const int r = static_cast<int>(std::lround(std::clamp(px, 0.0, 1000.0) / 3));
  const raster::Bitmap* b = raster::rasterBitmap(m, out);
  if (b && r > 0) {
    raster::Bitmap blurred = *b;
    const int ch = b->channels;
    const size_t count = static_cast<size_t>(b->width) * b->height;
    std::vector<double> v(count * ch);
    for (size_t i = 0; i < count; ++i) {
      const double a = b->bytes[i * ch] / 255.0;
      v[i * ch] = a;
      for (int c = 1; c < ch; ++c) v[i * ch + c] = b->bytes[i * ch + c] / 255.0 * a;
    }
    for (int pass = 0; pass < 3; ++pass) {
      boxPass(v, b->width, b->height, ch, r, true);
      boxPass(v, b->width, b->height, ch, r, false);
    }
    for (size_t i = 0; i < count; ++i) {
      const double a = v[i * ch];
      blurred.bytes[i * ch] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255));
      if (keepColour && b->bytes[i * ch] > 0) continue;  // the art's own colour stays
      for (int c = 1; c < ch; ++c)
        blurred.bytes[i * ch + c] = static_cast<uint8_t>(
            a > 0 ? std::lround(std::clamp(v[i * ch + c] / a, 0.0, 1.0) * 255) : 0);
    }
    raster::setRasterBitmap(m, out, std::move(blurred));
  }
  m.disposeArt(input);
  msg.art = detail::artHandle(out);
  return hosterr::kNoError;
}
// "blur" (points, default 5).
HostErr gaussianBlur(HostLiveEffectGoMessage& msg) {
  return soften(msg, real(detail::dictOf(msg.parameters), "blur", 5), false);
}
// "Radius" (points, default 5): the coverage falls from whole at the radius inside the
// edge to none at the radius outside, half on the edge.
HostErr feather(HostLiveEffectGoMessage& msg) {
  return soften(msg, real(detail::dictOf(msg.parameters), "Radius", 5), true);
}

}  // namespace

void addHostEffects() {
  using namespace liveeffect;
  const int32_t art = inputBit(1) | inputBit(2) | inputBit(3);
  struct Row {
    const char* name;
    const char* title;
    int32_t flags;
    HostRender render;
  };
  static const Row rows[kHostEffectCount] = {
      {"Adobe Drop Shadow", "Drop Shadow", kPostEffect | kHasScalableParams, dropShadow},
      {"Adobe Outer Glow", "Outer Glow", kPostEffect | kHasScalableParams, glow<false>},
      {"Adobe Inner Glow", "Inner Glow", kPostEffect | kHasScalableParams, glow<true>},
      {"Adobe Offset Path", "Offset Path", kPostEffect | kHasScalableParams, offsetPath},
      {"Adobe Transform", "Transform", kPostEffect | kHasScalableParams, transform},
      {"Adobe Free Distort", "Free Distort", kPostEffect, freeDistort},
      {"Adobe Fuzzy Mask", "Feather", kPostEffect | kHasScalableParams, feather},
      {"Adobe PSL Gaussian Blur", "Gaussian Blur", kPostEffect | kHasScalableParams, gaussianBlur},
      {"Adobe Roughen", "Roughen", kPostEffect | kHasScalableParams, roughen},
      {"Adobe Punk and Bloat", "Pucker & Bloat", kPostEffect, puckerBloat},
      {"Adobe Zigzag", "Zig Zag", kPostEffect | kHasScalableParams, zigzag},
      {"Adobe Twirl", "Twist", kPostEffect, twirl},
      {"Adobe Scribble Fill", "Scribble", kPostEffect | kHasScalableParams, scribbleFill},
      {"Adobe Shape Effects", "Convert to Shape", kPostEffect | kHasScalableParams, shapeEffect},
  };
  for (const Row& r : rows) addHostEffect({nullptr, r.name, r.title, 1, 0, art, r.flags}, r.render);
}

}  // namespace qxhost::fx
