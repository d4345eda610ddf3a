// The temporary flattening layer, the foreign-object and outline conversions,
// variable-width strokes and smooth shadings (host/MeshSuites.h).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "StrokeArea_p.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ColorSuites.h"
#include "host/MeshSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/InkPlanes.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/Raster.h"
#include "qxhost/Text.h"

namespace qxhost::detail {

using namespace qxhost::doc;

namespace {

Model& model() { return Model::current(); }

struct State {
  std::set<uint64_t> flatteningLayers;
};
State& st() {
  static State s;
  return s;
}

// ---- AI Mask Flattener Suite

HostLayerHandle layerHandle(LayerRef l) {
  return reinterpret_cast<HostLayerHandle>(static_cast<uintptr_t>(l.bits()));
}
LayerRef layerOf(HostLayerHandle h) { return LayerRef::fromBits(reinterpret_cast<uintptr_t>(h)); }

HostErr createFlatteningLayer(HostLayerHandle* out) {
  Model& m = model();
  DocRef d = m.currentDocument();
  LayerRef l;
  if (!out || !m.valid(d)) return logged("mask flattener suite", "Create", hosterr::kBadParameter);
  if (HostErr e = m.newLayer(d, PaintOrder::AboveAll, {}, l))
    return logged("mask flattener suite", "Create", e);
  m.setLayerTitle(l, "Flattening");
  ArtRef group;
  if (HostErr e = m.newArt(ArtType::Group, PaintOrder::InsideOnTop, m.layerGroup(l), group)) {
    m.deleteLayer(l);
    return logged("mask flattener suite", "Create", e);
  }
  st().flatteningLayers.insert(l.bits());
  *out = layerHandle(l);
  return logged("mask flattener suite", "Create", hosterr::kNoError);
}
HostErr disposeFlatteningLayer(HostLayerHandle layer) {
  LayerRef l = layerOf(layer);
  if (!st().flatteningLayers.count(l.bits()))
    return logged("mask flattener suite", "Dispose", hosterr::kBadParameter);
  st().flatteningLayers.erase(l.bits());
  return logged("mask flattener suite", "Dispose", model().deleteLayer(l));
}
HostBool isFlatteningLayer(HostLayerHandle layer) {
  LayerRef l = layerOf(layer);
  return st().flatteningLayers.count(l.bits()) && model().layerGroup(l);
}

// ---- AI FO Conversion Suite

void eachArt(ArtRef a, const std::function<void(ArtRef)>& f) {
  f(a);
  for (ArtRef c : model().children(a)) eachArt(c, f);
}

HostErr reportContents(HostArtHandle art, HostFOContentProc report, void* userData) {
  Model& m = model();
  ArtRef a = artOf(art);
  if (!report || !m.valid(a))
    return logged("FO conversion suite", "ReportContents", hosterr::kBadParameter);
  std::vector<void*> customs;
  bool overprint = false;
  eachArt(a, [&](ArtRef x) {
    Style s;
    ArtType t = ArtType::Unknown;
    m.artType(x, t);
    if (t == ArtType::Raster && m.style(x, s) == 0) {
      overprint |= s.fill.overprint;  // an image's own overprinting
      return;
    }
    if ((t != ArtType::Path && t != ArtType::CompoundPath) || m.style(x, s)) return;
    for (const Paint* p : {&s.fill, &s.stroke}) {
      if (p->kind == Paint::Kind::None) continue;
      overprint |= p->overprint;
      if (p->hostKind != colorkind::kCustom) continue;
      HostColorValues v;
      std::memcpy(&v, p->hostValues.data(), sizeof v);
      void* c = v.custom.color;
      if (std::find(customs.begin(), customs.end(), c) == customs.end()) customs.push_back(c);
    }
  });
  for (void* c : customs) report(hostfo::kCustomColor, c, userData);
  if (overprint) report(hostfo::kOverprint, reinterpret_cast<void*>(uintptr_t{1}), userData);
  return logged("FO conversion suite", "ReportContents", hosterr::kNoError);
}

HostErr convertToNative(HostArtHandle art, int32_t, int16_t paintOrder, HostArtHandle prep,
                        HostArtHandle* out) {
  Model& m = model();
  ArtType t = ArtType::Unknown;
  ArtRef group;
  if (!out || m.artType(artOf(art), t) || t != ArtType::Foreign)
    return logged("FO conversion suite", "ConvertToNative", hosterr::kBadParameter);
  if (HostErr e = m.newArt(ArtType::Group, static_cast<PaintOrder>(paintOrder), artOf(prep), group))
    return logged("FO conversion suite", "ConvertToNative", e);
  *out = artHandle(group);
  return logged("FO conversion suite", "ConvertToNative", hosterr::kNoError);
}

// ---- AI Art Converter Suite

using Polygon = std::vector<Point>;

// Counterclockwise, so that the non-zero rule unites every polygon.
void addPolygon(std::vector<Polygon>& out, Polygon p) {
  double area = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point& a = p[i];
    const Point& b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area == 0) return;
  if (area < 0) std::reverse(p.begin(), p.end());
  out.push_back(std::move(p));
}

// A path's curve flattened into 16 straight pieces a segment.
Polygon flatten(const std::vector<Segment>& s, bool closed) {
  Polygon out;
  if (s.empty()) return out;
  out.push_back(s[0].p);
  const size_t pieces = closed ? s.size() : s.size() - 1;
  for (size_t i = 0; i < pieces; ++i) {
    const Segment& a = s[i];
    const Segment& b = s[(i + 1) % s.size()];
    for (int k = 1; k <= 16; ++k) {
      const double t = k / 16.0, u = 1 - t;
      out.push_back(
          {u * u * u * a.p.x + 3 * u * u * t * a.out.x + 3 * u * t * t * b.in.x + t * t * t * b.p.x,
           u * u * u * a.p.y + 3 * u * u * t * a.out.y + 3 * u * t * t * b.in.y +
               t * t * t * b.p.y});
    }
  }
  return out;
}

HostErr convertToOutline(HostArtHandle art, int32_t options, int16_t paintOrder, HostArtHandle prep,
                         HostArtHandle* out) {
  Model& m = model();
  ArtRef a = artOf(art);
  if (!out || !m.valid(a))
    return logged("art converter suite", "ConvertToOutline", hosterr::kBadParameter);
  std::vector<Polygon> polygons;
  eachArt(a, [&](ArtRef x) {
    ArtType t = ArtType::Unknown;
    m.artType(x, t);
    if (t != ArtType::Path) return;
    Style s;
    ArtRef parent = m.parent(x);
    ArtType pt = ArtType::Unknown;
    m.artType(parent, pt);
    m.style(pt == ArtType::CompoundPath ? parent : x, s);
    int n = 0;
    bool closed = false;
    m.segmentCount(x, n);
    m.closed(x, closed);
    std::vector<Segment> segs(static_cast<size_t>(n));
    if (n == 0 || m.segments(x, 0, n, segs.data())) return;
    const Polygon line = flatten(segs, closed);
    const bool painted = options & hostconvert::kPaintedArea;
    if ((painted || (options & hostconvert::kFills)) && s.fill.kind != Paint::Kind::None &&
        line.size() > 2)
      addPolygon(polygons, line);
    if ((painted || (options & hostconvert::kStrokes)) && s.stroke.kind != Paint::Kind::None)
      for (Polygon& ring : strokeArea(line, closed, s)) polygons.push_back(std::move(ring));
  });
  ArtRef outline;
  if (HostErr e = m.newArt(ArtType::CompoundPath, static_cast<PaintOrder>(paintOrder), artOf(prep),
                           outline))
    return logged("art converter suite", "ConvertToOutline", e);
  for (const Polygon& p : polygons) {
    ArtRef member;
    if (HostErr e = m.newArt(ArtType::Path, PaintOrder::InsideOnBottom, outline, member)) {
      m.disposeArt(outline);
      return logged("art converter suite", "ConvertToOutline", e);
    }
    std::vector<Segment> segs;
    for (const Point& q : p) segs.push_back({q, q, q, true});
    m.setSegmentCount(member, static_cast<int>(segs.size()));
    m.setSegments(member, 0, static_cast<int>(segs.size()), segs.data());
    m.setClosed(member, true);
  }
  Style black;
  black.fill = {Paint::Kind::Color, {0, 0, 0}, -1};
  m.setStyle(outline, black);
  *out = artHandle(outline);
  return logged("art converter suite", "ConvertToOutline", hosterr::kNoError);
}

}  // namespace

HostErr expandStroke(ArtRef a, ArtRef& out) {
  Model& m = model();
  out = {};
  ArtType t = ArtType::Unknown;
  Style s;
  if (!m.valid(a) || m.artType(a, t) || (t != ArtType::Path && t != ArtType::CompoundPath) ||
      m.style(a, s))
    return hosterr::kBadParameter;
  ArtType parentType = ArtType::Unknown;
  m.artType(m.parent(a), parentType);
  // A compound path's member paints with the compound's style: the compound is expanded.
  if (parentType == ArtType::CompoundPath) return hosterr::kBadParameter;
  if (s.stroke.kind == Paint::Kind::None) return hosterr::kNoError;
  std::vector<Polygon> rings;
  const std::vector<ArtRef> paths = t == ArtType::Path ? std::vector<ArtRef>{a} : m.children(a);
  for (ArtRef x : paths) {
    ArtType xt = ArtType::Unknown;
    int n = 0;
    bool closed = false;
    if (m.artType(x, xt) || xt != ArtType::Path || m.segmentCount(x, n) || n == 0) continue;
    m.closed(x, closed);
    std::vector<Segment> segs(static_cast<size_t>(n));
    if (m.segments(x, 0, n, segs.data())) continue;
    for (Polygon& ring : strokeArea(flatten(segs, closed), closed, s)) rings.push_back(ring);
  }
  // The stroke's area, painted as the stroke was, above the art.
  ArtRef outline;
  if (HostErr e = m.newArt(ArtType::CompoundPath, PaintOrder::Above, a, outline)) return e;
  for (const Polygon& ring : rings) {
    ArtRef member;
    if (HostErr e = m.newArt(ArtType::Path, PaintOrder::InsideOnBottom, outline, member)) {
      m.disposeArt(outline);
      return e;
    }
    std::vector<Segment> segs;
    for (const Point& q : ring) segs.push_back({q, q, q, true});
    m.setSegmentCount(member, static_cast<int>(segs.size()));
    m.setSegments(member, 0, static_cast<int>(segs.size()), segs.data());
    m.setClosed(member, true);
  }
  Style painted = s;
  painted.fill = s.stroke;
  painted.fillOpacity = s.strokeOpacity;
  painted.fillGradientMatrix = s.strokeGradientMatrix;
  painted.evenOdd = false;  // outlines counterclockwise, holes clockwise
  painted.stroke = Paint{};
  painted.dash.clear();
  m.setStyle(outline, painted);
  if (s.fill.kind == Paint::Kind::None) {
    out = outline;
    return m.disposeArt(a);
  }
  // Filled too: the fill stays as the art without its stroke, grouped under the outline.
  ArtRef group;
  if (HostErr e = m.newArt(ArtType::Group, PaintOrder::Below, a, group)) {
    m.disposeArt(outline);
    return e;
  }
  Style fillOnly = s;
  fillOnly.stroke = Paint{};
  fillOnly.dash.clear();
  m.setStyle(a, fillOnly);
  if (HostErr e = m.reorderArt(a, PaintOrder::InsideOnTop, group)) return e;
  if (HostErr e = m.reorderArt(outline, PaintOrder::InsideOnTop, group)) return e;
  out = group;
  return hosterr::kNoError;
}

namespace {
// ---- AI Mask Flattener Suite: flattening

// Whether the art's own style asks for compositing with what lies below it.
bool hasTransparency(Model& m, ArtRef a, const Style& s) {
  return s.opacity < 1 || s.fillOpacity < 1 || s.strokeOpacity < 1 || s.blendMode != 0 ||
         static_cast<bool>(m.maskOf(a));
}

// The art as a CMYK image with alpha in its place; `a` becomes the image.
HostErr rasterizeInPlace(Model& m, ArtRef& a, double ppi) {
  // The area with the strokes, whatever the document's preference.
  const doc::DocRef owner = m.documentOf(a);
  const bool preference = m.includeStrokeInBounds(owner);
  m.setIncludeStrokeInBounds(owner, true);
  doc::Rect area;
  const HostErr bounded =
      m.artBounds(a, doc::bounds::kNoHidden | doc::bounds::kStrokeByPreference, area);
  m.setIncludeStrokeInBounds(owner, preference);
  if (bounded) return bounded;
  if (area.empty()) return m.disposeArt(a);  // paints nothing
  raster::Image img;
  if (HostErr e = raster::rasterize(m, std::vector<ArtRef>{a}, area, ppi, hostcolor::kAlphaCMYK,
                                    img, raster::Options{}))
    return e;
  // In a CMYK document the inks are the art's own rather than their way through the
  // screen's colours: each covered pixel takes the process inks the art, drawn opaque,
  // puts there; the alpha keeps the art's coverage and transparency. Art that paints with
  // spot colours keeps their plates: the image is then an N-channel one of the process
  // inks and the spots (as many as an image holds beside its alpha).
  const doc::DocRef owner2 = m.documentOf(a);
  Style s;
  raster::InkPlanes spotPlanes;
  if (m.colorModel(owner2) == 2 && m.style(a, s) == 0) {
    Style opaque = s;
    opaque.opacity = opaque.fillOpacity = opaque.strokeOpacity = 1;
    opaque.blendMode = 0;
    m.setStyle(a, opaque);
    raster::InkPlanes planes;
    const HostErr inked =
        raster::rasterizeArtInkPlanes(m, owner2, {a}, area, ppi, false, false, planes);
    m.setStyle(a, s);
    if (!inked && planes.width == img.width && planes.height == img.height &&
        planes.plates.size() >= 4 && img.channels == 5) {
      for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
          uint8_t* px = img.pixels.data() + (static_cast<size_t>(y) * img.width + x) * 5;
          const size_t at = static_cast<size_t>(y) * planes.width + x;
          for (int c = 0; c < 4; ++c) px[1 + c] = planes.ink[static_cast<size_t>(c)][at];
        }
      if (planes.plates.size() > 4 && planes.plates.size() <= 7) spotPlanes = std::move(planes);
    }
  }
  ArtRef image;
  if (HostErr e =
          raster::newRasterArt(m, m.documentOf(a), std::move(img), PaintOrder::Above, a, image))
    return e;
  if (!spotPlanes.plates.empty()) {
    // Alpha first, then every plate's ink; the image keeps its size and matrix.
    const raster::Bitmap process = *raster::rasterBitmap(m, image);
    const int n = static_cast<int>(spotPlanes.plates.size());
    HostErr e = raster::setNChannelRasterSize(m, image, process.width, process.height, n, true, 0);
    if (!e) {
      raster::Bitmap b = *raster::rasterBitmap(m, image);
      const size_t count = static_cast<size_t>(b.width) * b.height;
      for (size_t i = 0; i < count; ++i) {
        uint8_t* px = b.bytes.data() + i * static_cast<size_t>(n + 1);
        px[0] = process.bytes[i * 5];
        for (int k = 0; k < n; ++k) px[1 + k] = spotPlanes.ink[static_cast<size_t>(k)][i];
      }
      b.inks = raster::planeInks(spotPlanes);
      e = raster::setRasterBitmap(m, image, std::move(b));
    }
    if (e) {
      m.disposeArt(image);
      return e;
    }
  }
  if (HostErr e = m.disposeArt(a)) return e;
  a = image;
  return hosterr::kNoError;
}

// The art as an image clipped to the art's own outline, so that the edge between image and
// vector art is the path's rather than the pixels': a clip group of a paintless copy of the
// path over the image, in the art's place.
HostErr rasterizeClipped(Model& m, ArtRef& a, double ppi) {
  ArtRef outline;
  if (HostErr e = m.duplicateArt(a, PaintOrder::Above, a, outline)) return e;
  ArtRef image = a;
  if (HostErr e = rasterizeInPlace(m, image, ppi)) {
    m.disposeArt(outline);
    return e;
  }
  if (!m.valid(image)) {  // the art painted nothing
    a = image;
    return m.disposeArt(outline);
  }
  Style clip;
  m.style(outline, clip);
  clip.fill = Paint{};
  clip.stroke = Paint{};
  clip.opacity = clip.fillOpacity = clip.strokeOpacity = 1;
  clip.blendMode = 0;
  ArtRef group;
  HostErr e = m.newArt(ArtType::Group, PaintOrder::Above, outline, group);
  if (!e) e = m.setStyle(outline, clip);
  if (!e) e = m.reorderArt(outline, PaintOrder::InsideOnTop, group);
  if (!e) e = m.reorderArt(image, PaintOrder::InsideOnBottom, group);
  if (!e) e = m.setUserAttrs(outline, attr::kClipMask, attr::kClipMask);
  if (!e) e = m.setClipped(group, true);
  if (e) {
    m.disposeArt(outline);
    a = image;
    return e;
  }
  a = group;
  return hosterr::kNoError;
}

// The stroke outlined as Expand outlines it, in place: the outline alone, or, when the art
// is filled too, the art with its fill alone under the outline (not grouped); `a` becomes
// what takes the art's place.
HostErr outlineStroke(Model& m, ArtRef& a) {
  ArtRef out;
  if (HostErr e = expandStroke(a, out)) return e;
  if (!out) return hosterr::kNoError;
  ArtType t = ArtType::Unknown;
  m.artType(out, t);
  if (t != ArtType::Group) {
    a = out;
    return hosterr::kNoError;
  }
  // Bottom to top, each directly under the group: the order inside it is kept.
  const std::vector<ArtRef> members = m.children(out);
  for (auto c = members.rbegin(); c != members.rend(); ++c)
    if (HostErr e = m.reorderArt(*c, PaintOrder::Below, out)) return e;
  return m.disposeArt(out);
}

// Which of the art (listed top to bottom) lies under transparency beyond what the balance
// keeps as vector art: with a balance b between 1 and 99, plain art (not a group) whose
// bounds are covered by more than b per cent by the bounds of one transparent art above it
// is made an image too, so that what shows through the transparency is pixels like it.
std::vector<bool> rasterizedUnderTransparency(Model& m, const std::vector<ArtRef>& arts,
                                              int16_t balance) {
  std::vector<bool> out(arts.size(), false);
  if (balance <= 0 || balance >= 100) return out;
  std::vector<doc::Rect> above;
  for (size_t i = 0; i < arts.size(); ++i) {
    ArtType t = ArtType::Unknown;
    Style s;
    doc::Rect b;
    uint32_t hidden = 0;
    if (m.artType(arts[i], t) || m.artBounds(arts[i], doc::bounds::kNoHidden, b) ||
        (m.userAttrs(arts[i], attr::kHidden, hidden) == 0 && hidden != 0))
      continue;
    const bool styled = m.style(arts[i], s) == hosterr::kNoError;
    if (styled && t != ArtType::Raster && hasTransparency(m, arts[i], s)) {
      above.push_back(b);
      continue;
    }
    const double area = (b.right - b.left) * (b.top - b.bottom);
    if (t == ArtType::Group || !(area > 0)) continue;
    for (const doc::Rect& r : above) {
      const double w = std::min(r.right, b.right) - std::max(r.left, b.left);
      const double h = std::min(r.top, b.top) - std::max(r.bottom, b.bottom);
      if (w > 0 && h > 0 && 100 * (w * h) > balance * area) out[i] = true;
    }
  }
  return out;
}

HostErr flattenInPlace(Model& m, ArtRef a, const HostFlatteningOptions& o,
                       bool underTransparency = false) {
  uint32_t hidden = 0;
  if (m.userAttrs(a, attr::kHidden, hidden) == 0 && hidden != 0) return m.disposeArt(a);
  if (!fx::instances(a).empty()) {
    ArtRef out;
    if (HostErr e = fx::expandAppearance(a, out)) return e;
    if (!out) return hosterr::kNoError;
    a = out;
  }
  ArtType t = ArtType::Unknown;
  if (HostErr e = m.artType(a, t)) return e;
  Style s;
  const bool styled = m.style(a, s) == hosterr::kNoError;
  if (o.balance <= 0 || (underTransparency && t != ArtType::Raster) ||
      (styled && t != ArtType::Raster && hasTransparency(m, a, s))) {
    if (!(o.flags & hostflatten::kClipComplexRegions) ||
        (t != ArtType::Path && t != ArtType::CompoundPath))
      return rasterizeInPlace(m, a, o.rasterResolution);
    return rasterizeClipped(m, a, o.rasterResolution);
  }
  if (t == ArtType::TextFrame && (o.flags & hostflatten::kOutlineText)) {
    ArtRef outlines;
    if (HostErr e = text::createOutline(m, a, outlines)) return e;
    if (HostErr e = m.disposeArt(a)) return e;
    return outlines ? flattenInPlace(m, outlines, o) : hosterr::kNoError;
  }
  if (t == ArtType::Group) {
    const std::vector<ArtRef> members = m.children(a);
    const std::vector<bool> under = rasterizedUnderTransparency(m, members, o.balance);
    for (size_t i = 0; i < members.size(); ++i)
      if (HostErr e = flattenInPlace(m, members[i], o, under[i])) return e;
    return hosterr::kNoError;
  }
  if ((t == ArtType::Path || t == ArtType::CompoundPath) && styled) {
    // A compound path's members paint with its style.
    if ((o.flags & hostflatten::kOutlineStrokes) && s.stroke.kind != Paint::Kind::None &&
        (t == ArtType::CompoundPath || m.parent(a) == ArtRef{} || [&] {
          ArtType pt = ArtType::Unknown;
          m.artType(m.parent(a), pt);
          return pt != ArtType::CompoundPath;
        }()))
      return outlineStroke(m, a);
  }
  return hosterr::kNoError;
}

HostErr flattenArt(HostArtSet set, const HostFlatteningOptions* options, HostArtHandle prep,
                   int16_t paintOrder) {
  Model& m = model();
  const std::vector<ArtRef>* arts = m.artSet(color::refOf<doc::SetRef>(set));
  if (!arts || !options || !(options->rasterResolution > 0) ||
      !std::isfinite(options->rasterResolution))
    return logged("mask flattener suite", "FlattenArt", hosterr::kBadParameter);
  const std::vector<ArtRef> list = *arts;
  for (ArtRef a : list)
    if (!m.valid(a)) return logged("mask flattener suite", "FlattenArt", hosterr::kBadParameter);
  // A mark where the copies go: each is put directly above it, so below the one before.
  ArtRef mark;
  if (HostErr e = m.newArt(ArtType::Group, static_cast<PaintOrder>(paintOrder), artOf(prep), mark))
    return logged("mask flattener suite", "FlattenArt", e);
  HostErr result = hosterr::kNoError;
  const std::vector<bool> under = rasterizedUnderTransparency(m, list, options->balance);
  for (size_t i = 0; i < list.size(); ++i) {
    ArtRef copy;
    result = m.duplicateArt(list[i], PaintOrder::Above, mark, copy);
    if (!result) result = flattenInPlace(m, copy, *options, under[i]);
    if (result) break;
  }
  m.disposeArt(mark);
  if (result) return logged("mask flattener suite", "FlattenArt", result);
  return logged("mask flattener suite", "FlattenArt", hosterr::kNoError);
}

// ---- AI Beautiful Strokes Suite

// The stroke parameters of the art: those of the first live effect of its stroke field that
// holds them.
DictRef strokeParams(ArtRef a) {
  for (const fx::Instance& in : fx::instances(a)) {
    if (in.field != 0 || !model().valid(in.params)) continue;  // field 0: the stroke
    const Value* v = model().get(in.params, kHostStrokeParamsKey);
    if (v && std::holds_alternative<DictRef>(*v)) return std::get<DictRef>(*v);
  }
  return {};
}
HostErr artStrokeParams(HostArtHandle art, HostDictionaryRef* params, double* weight,
                        HostBool* accepts) {
  Model& m = model();
  ArtRef a = artOf(art);
  Style s;
  ArtType t = ArtType::Unknown;
  if (m.style(a, s) || m.artType(a, t))
    return logged("beautiful strokes suite", "GetArtStrokeParams", hosterr::kBadParameter);
  DictRef p = strokeParams(a);
  if (params) {
    if (p) m.addRef(p);
    *params = dictHandle(p);
  }
  if (weight) *weight = s.strokeWidth;
  if (accepts)
    *accepts =
        (t == ArtType::Path || t == ArtType::CompoundPath) && s.stroke.kind != Paint::Kind::None;
  return logged("beautiful strokes suite", "GetArtStrokeParams", hosterr::kNoError);
}
HostErr widthSource(HostDictionaryRef params, int32_t* source) {
  DictRef d = dictOf(params);
  if (!source || !model().valid(d))
    return logged("beautiful strokes suite", "GetWidthSource", hosterr::kBadParameter);
  const Value* v = model().get(d, "WidthSource");
  *source =
      v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v) : hoststroke::kConstantWidth;
  return logged("beautiful strokes suite", "GetWidthSource", hosterr::kNoError);
}
HostErr setWidthSource(HostDictionaryRef params, int32_t source) {
  DictRef d = dictOf(params);
  if (!model().valid(d) || source < 0)
    return logged("beautiful strokes suite", "SetWidthSource", hosterr::kBadParameter);
  return logged("beautiful strokes suite", "SetWidthSource", model().set(d, "WidthSource", source));
}
// The reals of an array; false when it holds anything else.
bool reals(ArrayRef a, std::vector<double>& out) {
  int n = 0;
  if (!model().valid(a) || model().arraySize(a, n)) return false;
  out.clear();
  for (int i = 0; i < n; ++i) {
    const Value* v = model().at(a, i);
    if (!v || !std::holds_alternative<double>(*v)) return false;
    out.push_back(std::get<double>(*v));
  }
  return true;
}
ArrayRef arrayOfReals(const std::vector<double>& v) {
  ArrayRef a = model().newArray();
  for (size_t i = 0; i < v.size(); ++i) model().insertAt(a, static_cast<int>(i), v[i]);
  return a;
}
// Positions rising from 0 to 1, widths not negative, all of one count.
HostErr setProfile(HostDictionaryRef params, HostArrayRef positions,
                   std::initializer_list<std::pair<const char*, HostArrayRef>> widths) {
  Model& m = model();
  DictRef d = dictOf(params);
  std::vector<double> at;
  if (!m.valid(d) || !reals(arrayOf(positions), at) || at.empty()) return hosterr::kBadParameter;
  for (size_t i = 0; i < at.size(); ++i)
    if (!(at[i] >= 0 && at[i] <= 1) || (i && at[i] < at[i - 1])) return hosterr::kBadParameter;
  std::vector<std::pair<const char*, std::vector<double>>> lists;
  for (const auto& [key, list] : widths) {
    std::vector<double> w;
    if (!reals(arrayOf(list), w) || w.size() != at.size()) return hosterr::kBadParameter;
    for (double x : w)
      if (!(x >= 0) || !std::isfinite(x)) return hosterr::kBadParameter;
    lists.push_back({key, w});
  }
  for (const char* key : {"Widths", "LeftWidths", "RightWidths"}) m.remove(d, key);
  m.set(d, "Positions", arrayOfReals(at));
  for (const auto& [key, w] : lists) m.set(d, key, arrayOfReals(w));
  return hosterr::kNoError;
}
HostErr getProfile(HostDictionaryRef params, HostArrayRef* positions,
                   std::initializer_list<std::pair<const char*, HostArrayRef*>> widths) {
  Model& m = model();
  DictRef d = dictOf(params);
  if (!m.valid(d) || !positions) return hosterr::kBadParameter;
  auto arrayAt = [&](const char* key) {
    const Value* v = m.get(d, key);
    return v && std::holds_alternative<ArrayRef>(*v) ? std::get<ArrayRef>(*v) : ArrayRef{};
  };
  if (!arrayAt("Positions")) return hosterr::kNotFound;
  for (const auto& [key, out] : widths)
    if (!out || !arrayAt(key)) return out ? hosterr::kNotFound : hosterr::kBadParameter;
  ArrayRef copy;
  m.copyArray(arrayAt("Positions"), copy);
  *positions = arrayHandle(copy);
  for (const auto& [key, out] : widths) {
    m.copyArray(arrayAt(key), copy);
    *out = arrayHandle(copy);
  }
  return hosterr::kNoError;
}
HostErr setCentered(HostDictionaryRef params, HostArrayRef positions, HostArrayRef widths) {
  return logged("beautiful strokes suite", "SetCenteredWidthProfile",
                setProfile(params, positions, {{"Widths", widths}}));
}
HostErr getCentered(HostDictionaryRef params, HostArrayRef* positions, HostArrayRef* widths) {
  return logged("beautiful strokes suite", "GetCenteredWidthProfile",
                getProfile(params, positions, {{"Widths", widths}}));
}
HostErr setUncentered(HostDictionaryRef params, HostArrayRef positions, HostArrayRef left,
                      HostArrayRef right) {
  return logged("beautiful strokes suite", "SetUncenteredWidthProfile",
                setProfile(params, positions, {{"LeftWidths", left}, {"RightWidths", right}}));
}
HostErr getUncentered(HostDictionaryRef params, HostArrayRef* positions, HostArrayRef* left,
                      HostArrayRef* right) {
  return logged("beautiful strokes suite", "GetUncenteredWidthProfile",
                getProfile(params, positions, {{"LeftWidths", left}, {"RightWidths", right}}));
}
// The profile's value at `at`, straight between its markers (the ends held beyond them).
double profileAt(const std::vector<double>& pos, const std::vector<double>& w, double at) {
  if (at <= pos.front()) return w.front();
  for (size_t i = 1; i < pos.size(); ++i)
    if (at <= pos[i])
      return pos[i] == pos[i - 1]
                 ? w[i]
                 : w[i - 1] + (w[i] - w[i - 1]) * (at - pos[i - 1]) / (pos[i] - pos[i - 1]);
  return w.back();
}
HostErr widthsAt(HostArtHandle art, double fraction, double, double* total, double* left,
                 double* right) {
  Model& m = model();
  Style s;
  if (!total || !left || !right || !(fraction >= 0 && fraction <= 1) || m.style(artOf(art), s))
    return logged("beautiful strokes suite", "GetWidthsAtDistance", hosterr::kBadParameter);
  const double w = s.stroke.kind == Paint::Kind::None ? 0 : s.strokeWidth;
  double l = w / 2, r = w / 2;
  DictRef p = strokeParams(artOf(art));
  const Value* src = p ? m.get(p, "WidthSource") : nullptr;
  if (src && std::holds_alternative<int32_t>(*src) &&
      std::get<int32_t>(*src) == hoststroke::kWidthProfile) {
    auto list = [&](const char* key, std::vector<double>& out) {
      const Value* v = m.get(p, key);
      return v && std::holds_alternative<ArrayRef>(*v) && reals(std::get<ArrayRef>(*v), out);
    };
    std::vector<double> pos, a, b;
    if (list("Positions", pos) && !pos.empty()) {
      if (list("Widths", a) && a.size() == pos.size()) {
        l = r = profileAt(pos, a, fraction) * w / 2;
      } else if (list("LeftWidths", a) && list("RightWidths", b) && a.size() == pos.size() &&
                 b.size() == pos.size()) {
        l = profileAt(pos, a, fraction) * w;
        r = profileAt(pos, b, fraction) * w;
      }
    }
  }
  *left = l;
  *right = r;
  *total = l + r;
  return logged("beautiful strokes suite", "GetWidthsAtDistance", hosterr::kNoError);
}
HostErr arrowheads(HostDictionaryRef params, HostBool* start, HostBool* end) {
  DictRef d = dictOf(params);
  if (!start || !end || !model().valid(d))
    return logged("beautiful strokes suite", "GetArrowheads", hosterr::kBadParameter);
  // The name as the dictionary suite stores it (UTF-16) or as a document read it.
  auto named = [&](const char* key) {
    const Value* v = model().get(d, key);
    if (const auto* text = v ? std::get_if<std::u16string>(v) : nullptr) return !text->empty();
    return v && std::holds_alternative<std::string>(*v) && !std::get<std::string>(*v).empty();
  };
  *start = named("StartArrowhead");
  *end = named("EndArrowhead");
  return logged("beautiful strokes suite", "GetArrowheads", hosterr::kNoError);
}

HostErr gradientApplication(HostDictionaryRef params, int32_t* mode) {
  DictRef d = dictOf(params);
  if (!mode || !model().valid(d))
    return logged("beautiful strokes suite", "GetGradientApplication", hosterr::kBadParameter);
  const Value* v = model().get(d, "GradientApplication");
  *mode = v && std::holds_alternative<int32_t>(*v) ? std::get<int32_t>(*v)
                                                   : hoststroke::kGradientWithin;
  return logged("beautiful strokes suite", "GetGradientApplication", hosterr::kNoError);
}
HostErr setGradientApplication(HostDictionaryRef params, int32_t mode) {
  DictRef d = dictOf(params);
  if (!model().valid(d) || mode < hoststroke::kGradientWithin || mode > hoststroke::kGradientAcross)
    return logged("beautiful strokes suite", "SetGradientApplication", hosterr::kBadParameter);
  return logged("beautiful strokes suite", "SetGradientApplication",
                model().set(d, "GradientApplication", Value(mode)));
}

// ---- AI Smooth Shading Style Suite

HostErr hasShading(HostArtHandle art, HostBool* has) {
  std::vector<mesh::ShadingPoint> points;
  HostErr e = has ? mesh::shading(model(), artOf(art), points) : hosterr::kBadParameter;
  if (!e) *has = !points.empty();
  return logged("smooth shading style suite", "HasSmoothShading", e);
}
HostErr setShading(HostArtHandle art, const HostSmoothShadingPoint* points, int32_t count) {
  std::vector<mesh::ShadingPoint> list;
  for (int32_t i = 0; points && i < count; ++i) {
    Color c;
    if (!meshColor(&points[i].color, c))
      return logged("smooth shading style suite", "SetSmoothShading", hosterr::kBadParameter);
    list.push_back({{points[i].at.h, points[i].at.v}, c});
  }
  if (count < 0 || (count && !points))
    return logged("smooth shading style suite", "SetSmoothShading", hosterr::kBadParameter);
  return logged("smooth shading style suite", "SetSmoothShading",
                mesh::setShading(model(), artOf(art), list));
}
HostErr countShading(HostArtHandle art, int32_t* count) {
  std::vector<mesh::ShadingPoint> points;
  HostErr e = count ? mesh::shading(model(), artOf(art), points) : hosterr::kBadParameter;
  if (!e) *count = static_cast<int32_t>(points.size());
  return logged("smooth shading style suite", "CountSmoothShadingPoints", e);
}
HostErr shadingPoint(HostArtHandle art, int32_t n, HostSmoothShadingPoint* point) {
  std::vector<mesh::ShadingPoint> points;
  if (!point || mesh::shading(model(), artOf(art), points) || n < 0 ||
      n >= static_cast<int32_t>(points.size()))
    return logged("smooth shading style suite", "GetSmoothShadingPoint", hosterr::kBadParameter);
  const mesh::ShadingPoint& p = points[static_cast<size_t>(n)];
  *point = {{p.at.x, p.at.y}, paint::hostColor(p.color)};
  return logged("smooth shading style suite", "GetSmoothShadingPoint", hosterr::kNoError);
}

}  // namespace

void installConversionSuites(Host& host) {
  st() = State{};
  static const HostMaskFlattenerSuite kFlattener =
      SuiteBuilder<HostMaskFlattenerSuite>()
          .set<&HostMaskFlattenerSuite::CreateTemporaryFlatteningLayer>(createFlatteningLayer)
          .set<&HostMaskFlattenerSuite::DisposeTemporaryFlatteningLayer>(disposeFlatteningLayer)
          .set<&HostMaskFlattenerSuite::IsTemporaryFlatteningLayer>(isFlatteningLayer)
          .set<&HostMaskFlattenerSuite::FlattenArt>(flattenArt)
          .build();
  static const HostFOConversionSuite kForeign =
      SuiteBuilder<HostFOConversionSuite>()
          .set<&HostFOConversionSuite::ReportContents>(reportContents)
          .set<&HostFOConversionSuite::ConvertToNative>(convertToNative)
          .build();
  static const HostArtConverterSuite kConverter =
      SuiteBuilder<HostArtConverterSuite>()
          .set<&HostArtConverterSuite::ConvertToOutline>(convertToOutline)
          .build();
  using B = HostBeautifulStrokesSuite;
  static const B kStrokes = SuiteBuilder<B>()
                                .set<&B::GetArtStrokeParams>(artStrokeParams)
                                .set<&B::GetWidthSource>(widthSource)
                                .set<&B::SetWidthSource>(setWidthSource)
                                .set<&B::SetCenteredWidthProfile>(setCentered)
                                .set<&B::GetCenteredWidthProfile>(getCentered)
                                .set<&B::SetUncenteredWidthProfile>(setUncentered)
                                .set<&B::GetUncenteredWidthProfile>(getUncentered)
                                .set<&B::GetWidthsAtDistance>(widthsAt)
                                .set<&B::GetArrowheads>(arrowheads)
                                .set<&B::GetGradientApplication>(gradientApplication)
                                .set<&B::SetGradientApplication>(setGradientApplication)
                                .build();
  using S = HostSmoothShadingStyleSuite;
  static const S kShading = SuiteBuilder<S>()
                                .set<&S::HasSmoothShading>(hasShading)
                                .set<&S::SetSmoothShading>(setShading)
                                .set<&S::CountSmoothShadingPoints>(countShading)
                                .set<&S::GetSmoothShadingPoint>(shadingPoint)
                                .build();
  offer(host, &kFlattener);
  offer(host, &kForeign);
  offer(host, &kConverter);
  offer(host, &kStrokes);
  offer(host, &kShading);
}

}  // namespace qxhost::detail
