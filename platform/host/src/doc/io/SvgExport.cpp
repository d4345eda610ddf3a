// Saving a document as SVG, and the tree dump.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <set>
#include <sstream>

#include "doc/io/GroupPaint.h"
#include "doc/io/ImageArt.h"
#include "doc/io/ColorResourcesSvg.h"
#include "doc/io/SvgMeta.h"
#include "doc/io/SvgTree.h"
#include "doc/TextCodec.h"
#include "host/ColorSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Fonts.h"
#include "qxhost/Text.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"
#include "qxhost/Raster.h"

namespace qxhost::doc {
namespace {

constexpr Matrix kFlip{1, 0, 0, -1, 0, 0};

using svg::escapeXml;
using svg::num;

bool validId(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
      return false;
  return s.rfind("qx-", 0) != 0;  // our own generated ids
}

std::string pt(Point p) { return num(p.x) + " " + num(-p.y); }

void subpathData(std::string& d, const std::vector<Segment>& s, bool closed) {
  if (s.empty()) return;
  // A last anchor on the first one: "Z" alone would read back with the two merged, so the
  // closing piece is drawn out (the reader merges the piece's end, not the anchor).
  bool lastOnFirst = s.size() > 1 && svg::nearlyEqual(s.back().p.x, s[0].p.x) &&
                     svg::nearlyEqual(s.back().p.y, s[0].p.y);
  d += "M" + pt(s[0].p);
  size_t n = s.size();
  size_t pieces = closed ? n : n - 1;
  for (size_t i = 0; i < pieces; ++i) {
    const Segment& a = s[i];
    const Segment& b = s[(i + 1) % n];
    bool straight = a.out == a.p && b.in == b.p;
    bool last = i + 1 == n;
    if (last && straight && !lastOnFirst) break;  // "Z" draws it
    d += straight ? " L" + pt(b.p) : " C" + pt(a.out) + " " + pt(b.in) + " " + pt(b.p);
  }
  if (closed) d += " Z";
}

class Writer {
 public:
  Writer(Model& m, DocRef d) : m_(m), walk_(m), d_(d) {}

  std::string run() {
    const auto& boards = *m_.artboards(d_);
    Rect b = boards.empty() ? Rect{} : boards[0].rect;
    double w = b.right - b.left, h = b.top - b.bottom;
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "xmlns:qx=\"" +
        std::string(svg::kMetaNs) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
        "\" viewBox=\"" + num(b.left) + " " + num(-b.top) + " " + num(w) + " " + num(h) + "\">\n";
    auto layers = m_.layers(d_);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
      ArtRef g = m_.layerGroup(*it);
      std::string id = idFor(g, true);
      uint32_t attrs = 0;
      m_.userAttrs(g, ~0u, attrs);
      layerMeta_ += svg::layerRecord(m_, *it, id);
      record(g, id);
      out_ += "<g id=\"" + escapeXml(id) + "\"" +
              (attrs & attr::kHidden ? " display=\"none\"" : "") + ">\n";
      children(g);
      out_ += "</g>\n";
    }
    out_ += "<metadata><qx:document version=\"1\"";
    std::string name;
    m_.documentName(d_, name);
    out_ += " name=\"" + escapeXml(name) + "\" strokeInBounds=\"" +
            (m_.includeStrokeInBounds(d_) ? "1" : "0") + "\"";
    std::string current;
    m_.layerTitle(m_.currentLayer(d_), current);
    out_ += " currentLayer=\"" + escapeXml(current) + "\"";
    if (int active = m_.activeArtboard(d_); active > 0)
      out_ += " activeArtboard=\"" + std::to_string(active) + "\"";
    if (int16_t units = m_.rulerUnits(d_); units != 0)
      out_ += " rulerUnits=\"" + std::to_string(units) + "\"";
    if (int16_t model = m_.colorModel(d_); model != 1)
      out_ += " colorModel=\"" + std::to_string(model) + "\"";
    if (double scale = m_.documentScale(d_); scale != 1) out_ += " scale=\"" + num(scale) + "\"";
    out_ += ">";
    std::string xmp;
    if (m_.xmp(d_, xmp) == 0 && !xmp.empty()) out_ += "<qx:xmp>" + escapeXml(xmp) + "</qx:xmp>";
    for (const Artboard& a : boards)
      out_ += "<qx:artboard name=\"" + escapeXml(a.name) + "\" rect=\"" + num(a.rect.left) + " " +
              num(a.rect.top) + " " + num(a.rect.right) + " " + num(a.rect.bottom) +
              "\" origin=\"" + num(a.rulerOrigin.x) + " " + num(a.rulerOrigin.y) + "\"/>";
    out_ += layerMeta_ + artMeta_;
    DictRef dict;
    if (m_.documentDictionary(d_, dict) == 0) {
      if (!m_.keys(dict).empty()) out_ += svg::dictXml(m_, dict);
      m_.release(dict);
    }
    out_ += color::resourcesXml(m_, d_);
    out_ += "</qx:document></metadata>\n</svg>\n";
    return std::move(out_);
  }

 private:
  std::string idFor(ArtRef a, bool layer = false) {
    const std::string& name = walk_.name(a);
    if (!layer && validId(name) && used_.insert(name).second) return name;
    char b[40];
    std::snprintf(b, sizeof b, "qx-%llx", static_cast<unsigned long long>(walk_.uuid(a)));
    std::string id = b;
    while (!used_.insert(id).second) id += "_";
    return id;
  }

  // Children back to front: SVG paints later elements on top.
  void children(ArtRef g) {
    std::vector<ArtRef> kids = m_.children(g);
    const bool clipped = walk_.clipped(g);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (clipped && (walk_.attrs(*it) & attr::kClipMask)) continue;
      art(*it);
    }
  }

  std::string paint(const Paint& p, const Matrix& gm, ArtRef a) {
    switch (p.kind) {
      case Paint::Kind::None: return "none";
      case Paint::Kind::Color:
        if (p.hostKind == colorkind::kPattern) return patternPaint(p);
        return svg::hexColor(p.color);
      case Paint::Kind::Gradient: return "url(#" + gradient(p, gm, a) + ")";
    }
    return "none";
  }

  // A pattern paint as viewers see it: a <pattern> of the tile art (without records: the
  // pattern itself is kept with the colour resources, and the reader takes the paint from
  // there, which the qx:copy mark tells it), the tile its art's bounds, placed by the
  // paint's transform. One element a pattern and placement.
  std::string patternPaint(const Paint& p) {
    if (&m_ != &Model::current()) return "none";  // patterns are the process model's
    HostColor c;
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
    const ArtRef tile = color::Resources::current().patternArt(
        color::refOf<color::PatternRef>(c.c.pattern.pattern));
    Rect b;
    if (!tile || m_.artBounds(tile, 0, b) || !(b.right > b.left && b.top > b.bottom)) return "none";
    const HostRealMatrix& t = c.c.pattern.transform;
    Matrix place{t.a, t.b, t.c, t.d, t.tx, t.ty};
    if (place == Matrix{0, 0, 0, 0, 0, 0}) place = Matrix{};
    const Matrix m = kFlip.then(place).then(kFlip);  // the tile's drawn space to the page's
    for (const auto& [key, id] : patternIds_)
      if (key.first == tile.bits() && key.second == m) return "url(#" + id + ")";
    std::string id = "qx-pattern";
    while (!used_.insert(id).second) id += "_";
    patternIds_.push_back({{tile.bits(), m}, id});
    std::string out = std::move(out_), pending = std::move(pending_);
    out_.clear();
    pending_.clear();
    const bool was = inAppearance_;
    inAppearance_ = true;
    art(tile);
    inAppearance_ = was;
    const std::string content = pending_ + out_;
    out_ = std::move(out);
    pending_ = std::move(pending) + "<pattern id=\"" + id +
               "\" qx:copy=\"1\" patternUnits=\"userSpaceOnUse\" x=\"" + num(b.left) + "\" y=\"" +
               num(-b.top) + "\" width=\"" + num(b.right - b.left) + "\" height=\"" +
               num(b.top - b.bottom) + "\" patternTransform=\"matrix(" + num(m.a) + " " + num(m.b) +
               " " + num(m.c) + " " + num(m.d) + " " + num(m.tx) + " " + num(m.ty) + ")\">" +
               // The content's origin is the tile's corner.
               "<g transform=\"translate(" + num(-b.left) + " " + num(b.top) + ")\">\n" + content +
               "</g></pattern>\n";
    return "url(#" + id + ")";
  }

  // What a gradient element says of where the gradient lies: its units, coordinates and
  // gradientTransform (to the drawing's space, y down).
  struct GradientGeometry {
    bool userSpace = true;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0, cx = 0.5, cy = 0.5, r = 0.5, fx = 0.5, fy = 0.5;
    Matrix t;
    bool operator==(const GradientGeometry&) const = default;
  };
  // A gradient from a drawing as it was given, in the space of the art's gradient matrix.
  // In box units over art that had a transform of its own, the transform is folded so that
  // the box of the art as written (its page bounds) places it as the art's own box did.
  GradientGeometry drawnGeometry(const Gradient& g, const Matrix& gm, ArtRef a) {
    GradientGeometry o{g.userSpace,
                       g.x1,
                       g.y1,
                       g.x2,
                       g.y2,
                       g.cx,
                       g.cy,
                       g.r,
                       g.fx,
                       g.fy,
                       g.transform.then(gm).then(kFlip)};
    if (g.userSpace || gm == kFlip) return o;
    Matrix space, inv;
    Rect b;
    if (!paint::gradientSpace(m_, a, g, gm, space) || m_.artBounds(a, 0, b) ||
        !(b.right > b.left && b.top > b.bottom))
      return o;
    const Matrix written{b.right - b.left, 0, 0, b.top - b.bottom, b.left, -b.top};
    if (written.inverse(inv)) o.t = space.then(kFlip).then(inv);
    return o;
  }
  // A gradient a module set through a path style: its origin, angle, length and highlight
  // on the page under the style's matrix, as the renderer draws it.
  static GradientGeometry hostGeometry(const Paint& p, bool radial) {
    HostGradientStyle v;
    std::memcpy(&v, p.hostValues.data(), sizeof v);
    GradientGeometry o;
    const double len = v.length, x = v.origin.h, y = v.origin.v;
    const double along = v.angle * std::numbers::pi / 180,
                 hi = (v.angle + v.hiliteAngle) * std::numbers::pi / 180;
    if (radial) {
      o.cx = x, o.cy = y, o.r = std::fabs(len);
      o.fx = x + std::cos(hi) * v.hiliteLength * len;
      o.fy = y + std::sin(hi) * v.hiliteLength * len;
    } else {
      o.x1 = x, o.y1 = y, o.x2 = x + std::cos(along) * len, o.y2 = y + std::sin(along) * len;
    }
    const HostRealMatrix& mm = v.matrix;
    o.t = Matrix{mm.a, mm.b, mm.c, mm.d, mm.tx, mm.ty}.then(kFlip);
    return o;
  }

  std::string gradient(const Paint& p, const Matrix& gm, ArtRef a) {
    const int index = p.gradient;
    const auto& list = *m_.gradients(d_);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return "missing";
    const Gradient& g = list[index];
    const GradientGeometry geo =
        p.hostKind == colorkind::kGradient ? hostGeometry(p, g.radial) : drawnGeometry(g, gm, a);
    for (auto& [key, id] : gradientIds_)
      if (key.first == index && key.second == geo) return id;
    std::string id = validId(g.id) ? g.id : "qx-gradient";
    while (!used_.insert(id).second) id += "_";
    gradientIds_.push_back({{index, geo}, id});
    std::string s = g.radial ? "<radialGradient" : "<linearGradient";
    s += " id=\"" + escapeXml(id) + "\"";
    if (geo.userSpace) s += " gradientUnits=\"userSpaceOnUse\"";
    if (g.radial)
      s += " cx=\"" + num(geo.cx) + "\" cy=\"" + num(geo.cy) + "\" r=\"" + num(geo.r) + "\" fx=\"" +
           num(geo.fx) + "\" fy=\"" + num(geo.fy) + "\"";
    else
      s += " x1=\"" + num(geo.x1) + "\" y1=\"" + num(geo.y1) + "\" x2=\"" + num(geo.x2) +
           "\" y2=\"" + num(geo.y2) + "\"";
    const Matrix& t = geo.t;
    if (!t.identity())
      s += " gradientTransform=\"matrix(" + num(t.a) + " " + num(t.b) + " " + num(t.c) + " " +
           num(t.d) + " " + num(t.tx) + " " + num(t.ty) + ")\"";
    static const char* spreads[] = {"pad", "reflect", "repeat"};
    if (g.spread > 0 && g.spread < 3)
      s += std::string(" spreadMethod=\"") + spreads[g.spread] + "\"";
    s += ">";
    for (const GradientStop& st : g.stops) {
      s += "<stop offset=\"" + num(st.offset) + "\" stop-color=\"" + svg::hexColor(st.color) + "\"";
      if (st.opacity != 1) s += " stop-opacity=\"" + num(st.opacity) + "\"";
      s += "/>";
    }
    s += g.radial ? "</radialGradient>\n" : "</linearGradient>\n";
    pending_ += s;
    return id;
  }

  std::string styleAttrs(ArtRef a, const Style& s, bool shape) {
    std::string o;
    auto add = [&](const char* k, const std::string& v) {
      o += std::string(" ") + k + "=\"" + v + "\"";
    };
    if (shape) {
      add("fill", paint(s.fill, s.fillGradientMatrix, a));
      if (s.fillOpacity != 1) add("fill-opacity", num(s.fillOpacity));
      if (s.evenOdd) add("fill-rule", "evenodd");
      add("stroke", paint(s.stroke, s.strokeGradientMatrix, a));
      if (s.stroke.kind != Paint::Kind::None || s.strokeWidth != 1)
        add("stroke-width", num(s.strokeWidth));
      if (s.strokeOpacity != 1) add("stroke-opacity", num(s.strokeOpacity));
      static const char* caps[] = {"butt", "round", "square"};
      static const char* joins[] = {"miter", "round", "bevel"};
      if (s.cap > 0 && s.cap < 3) add("stroke-linecap", caps[s.cap]);
      if (s.join > 0 && s.join < 3) add("stroke-linejoin", joins[s.join]);
      if (s.miterLimit != 4) add("stroke-miterlimit", num(s.miterLimit));
      if (!s.dash.empty()) {
        std::string d;
        for (double v : s.dash) d += (d.empty() ? "" : " ") + num(v);
        add("stroke-dasharray", d);
      }
      if (s.dashOffset != 0) add("stroke-dashoffset", num(s.dashOffset));
    }
    if (s.opacity != 1) add("opacity", num(s.opacity));
    return o;
  }

  std::string pathData(ArtRef a) {
    std::string d;
    if (walk_.type(a) == ArtType::Path) {
      subpathData(d, walk_.segments(a), walk_.closed(a));
    } else {
      for (ArtRef c = m_.firstChild(a); c; c = m_.nextSibling(c)) {
        if (!d.empty()) d += " ";
        subpathData(d, walk_.segments(c), walk_.closed(c));
      }
    }
    return d;
  }

  std::string clip(ArtRef g, std::string& id) {
    id = "qx-clip";
    while (!used_.insert(id).second) id += "_";
    std::string s = "<clipPath id=\"" + id + "\" clipPathUnits=\"userSpaceOnUse\">";
    std::vector<ArtRef> kids = m_.children(g);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if (!(walk_.attrs(*it) & attr::kClipMask)) continue;
      const ArtType type = walk_.type(*it);
      if (type != ArtType::Path && type != ArtType::CompoundPath) continue;
      std::string cid = idFor(*it);
      record(*it, cid);
      s += "<path id=\"" + escapeXml(cid) + "\" d=\"" + pathData(*it) + "\"" +
           (walk_.style(*it).evenOdd ? " clip-rule=\"evenodd\"" : "") + "/>";
    }
    return s + "</clipPath>\n";
  }

  std::string mask(ArtRef a) {
    ArtRef mk = m_.maskOf(a);
    std::string saved = std::move(out_);
    out_.clear();
    // The mask element stands for the mask's group: its id is the group's.
    std::string id = idFor(mk);
    record(mk, id);
    out_ += "<mask id=\"" + id +
            "\" maskUnits=\"userSpaceOnUse\" x=\"-1e6\" y=\"-1e6\" "
            "width=\"2e6\" height=\"2e6\" maskContentUnits=\"userSpaceOnUse\">";
    children(mk);
    out_ += "</mask>\n";
    std::string s = std::move(out_);
    out_ = std::move(saved);
    return s + "|" + id;
  }

  // Placed art links its file, raster art carries its pixels as a PNG; the image fills
  // the record's extent under the record's matrix (in drawing coordinates, y down).
  std::string image(ArtRef a, const std::string& id, const std::string& extra) {
    const Model::Record& rec = walk_.record(a);
    const bool raster = walk_.type(a) == ArtType::Raster;
    Rect e = rec.extent;
    if (raster && (e.empty() || e.left == e.right || e.top == e.bottom))
      e = {0, static_cast<double>(rec.height), static_cast<double>(rec.width), 0};
    std::string href = raster ? rasterDataUri(rec) : rec.source;
    Matrix t = kFlip.then(rec.matrix).then(kFlip);
    std::string s = "<image id=\"" + escapeXml(id) + "\" x=\"" + num(e.left) + "\" y=\"" +
                    num(-e.top) + "\" width=\"" + num(e.right - e.left) + "\" height=\"" +
                    num(e.top - e.bottom) + "\" preserveAspectRatio=\"none\"";
    if (!t.identity())
      s += " transform=\"matrix(" + num(t.a) + " " + num(t.b) + " " + num(t.c) + " " + num(t.d) +
           " " + num(t.tx) + " " + num(t.ty) + ")\"";
    return s + " xlink:href=\"" + escapeXml(href) + "\"" + styleAttrs(a, walk_.style(a), false) +
           extra + "/>\n";
  }

  // What viewers show of a text frame: each glyph as text of its character, in its font
  // and size, placed by the glyph's matrix. The story itself rides in the art's record.
  std::string glyphText(ArtRef a) {
    const Model::Record& rec = walk_.record(a);
    std::string s;
    for (const text::PlacedGlyph& g : text::layout(m_, a)) {
      const text::CharFeatures& f = rec.story->features[g.charIndex];
      const Matrix t = kFlip.then(g.toPage).then(kFlip);
      std::string fill = "none";
      Rgb c;
      if (f.fillOn && paint::paintRgb(f.fill, c)) fill = svg::hexColor(c);
      s += "<text transform=\"matrix(" + num(t.a) + " " + num(t.b) + " " + num(t.c) + " " +
           num(t.d) + " " + num(t.tx) + " " + num(t.ty) + ")\" font-family=\"" +
           escapeXml(text::fontFamily(g.font)) + "\" font-size=\"" + num(g.size) + "\" fill=\"" +
           fill + "\"";
      if (f.opacity != 1) s += " fill-opacity=\"" + num(f.opacity) + "\"";
      std::string ch;
      appendUtf8(ch, rec.story->chars[g.charIndex]);
      s += ">" + escapeXml(ch) + "</text>\n";
    }
    return s;
  }

  void record(ArtRef a, const std::string& id) {
    if (inAppearance_) return;  // the reader drops an appearance: nothing to record
    artMeta_ += svg::artRecord(m_, a, id, id == walk_.name(a));
  }

  // Styled art: the art itself, hidden from viewers (its record keeps its attributes), then
  // the output of its effects in a group that viewers show and the reader drops again.
  void art(ArtRef a) {
    ArtRef shown = &m_ == &Model::current() ? fx::shownAppearance(a) : ArtRef{};
    bool hidden = walk_.attrs(a) & attr::kHidden;
    if (!shown && !hidden && walk_.type(a) == ArtType::Group) {
      const std::vector<svg::GroupPaintField> own = svg::readGroupPaint(walk_.extras(a));
      if (!own.empty()) {
        groupPaint(a, own, false);
        element(a, false);
        groupPaint(a, own, true);
        return;
      }
    }
    std::vector<std::pair<bool, Style>> stack;
    if (!shown && !hidden) stack = paintStack(a);
    const std::string shaded = !shown && !hidden ? shadedPicture(a) : std::string();
    if (!shaded.empty()) stack.clear();  // the picture shows the art as drawn
    element(a, (shown || !stack.empty() || !shaded.empty()) && !hidden);
    if ((!shown && stack.empty() && shaded.empty()) || hidden) return;
    std::string id = "qx-appearance";
    while (!used_.insert(id).second) id += "_";
    artMeta_ += "<qx:appearance ref=\"" + id + "\"/>";
    bool was = inAppearance_;
    inAppearance_ = true;
    out_ += pending_ + "<g id=\"" + id + "\">\n";
    pending_.clear();
    if (shown) art(shown);
    out_ += shaded;
    const std::string d = stack.empty() ? std::string() : pathData(a);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      std::string part = pending_;
      pending_.clear();
      part += "<path d=\"" + d + "\"" + styleAttrs(a, it->second, true) + "/>\n";
      out_ += part;
    }
    out_ += "</g>\n";
    inAppearance_ = was;
  }

  // What viewers see of a path or compound path filled by a smooth shading (SVG has no such
  // paint): the art as the host draws it, at twice the page's resolution, as an image over
  // its bounds. Empty for other art.
  std::string shadedPicture(ArtRef a) {
    const ArtType type = walk_.type(a);
    std::vector<mesh::ShadingPoint> points;
    if ((type != ArtType::Path && type != ArtType::CompoundPath) ||
        mesh::shading(m_, a, points) != 0 || points.empty())
      return {};
    raster::Image img;
    Rect area;
    if (m_.artBounds(a, bounds::kNoStroke, area) != 0) return {};
    const Style& st = walk_.style(a);
    if (st.stroke.kind != Paint::Kind::None && st.strokeWidth > 0) {
      const double half = st.strokeWidth / 2;  // the stroke reaches out of the outline
      area = {area.left - half, area.top + half, area.right + half, area.bottom - half};
    }
    if (raster::rasterize(m_, std::vector<ArtRef>{a}, area, 144, hostcolor::kAlphaRGB, img) != 0 ||
        img.channels != 4)
      return {};
    std::vector<uint8_t> rgba(img.pixels.size());
    for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
      rgba[i] = img.pixels[i + 1];
      rgba[i + 1] = img.pixels[i + 2];
      rgba[i + 2] = img.pixels[i + 3];
      rgba[i + 3] = img.pixels[i];
    }
    const Rect& b = img.bounds;
    return "<image x=\"" + num(b.left) + "\" y=\"" + num(-b.top) + "\" width=\"" +
           num(b.right - b.left) + "\" height=\"" + num(b.top - b.bottom) +
           "\" preserveAspectRatio=\"none\" xlink:href=\"" +
           pngDataUri(img.width, img.height, rgba) + "\"/>\n";
  }

  // What viewers show of a group's own fields under (or over) its members: each field's
  // paint on the outline of every shown path among them, in a group the reader drops.
  void groupPaint(ArtRef g, const std::vector<svg::GroupPaintField>& fields, bool over) {
    std::vector<ArtRef> paths;
    memberPaths(g, paths);
    bool any = false;
    for (const svg::GroupPaintField& f : fields) any = any || (f.over == over && f.visible);
    if (!any || paths.empty()) return;
    std::string id = "qx-appearance";
    while (!used_.insert(id).second) id += "_";
    artMeta_ += "<qx:appearance ref=\"" + id + "\"/>";
    const bool was = inAppearance_;
    inAppearance_ = true;
    out_ += pending_ + "<g id=\"" + id + "\">\n";
    pending_.clear();
    for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
      if (it->over != over || !it->visible) continue;
      const Style s = svg::groupFieldStyle(*it);
      for (ArtRef p : paths) {
        std::string part = "<path d=\"" + pathData(p) + "\"" + styleAttrs(g, s, true) + "/>\n";
        out_ += pending_ + part;
        pending_.clear();
      }
    }
    out_ += "</g>\n";
    inAppearance_ = was;
  }
  // The shown paths among a group's members, the lowest first.
  void memberPaths(ArtRef g, std::vector<ArtRef>& out) {
    std::vector<ArtRef> kids = m_.children(g);
    const bool clipped = walk_.clipped(g);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      if ((walk_.attrs(*it) & attr::kHidden) || (clipped && (walk_.attrs(*it) & attr::kClipMask)))
        continue;
      const ArtType t = walk_.type(*it);
      if (t == ArtType::Path || t == ArtType::CompoundPath) out.push_back(*it);
      else if (t == ArtType::Group) memberPaths(*it, out);
    }
  }

  // A path that keeps a style of several fills or strokes (its paint is the topmost of
  // each): the art's style once a visible field that paints, topmost first, each painting only its
  // fill or only its stroke. Empty when the art paints another way.
  std::vector<std::pair<bool, Style>> paintStack(ArtRef a) {
    std::vector<std::pair<bool, Style>> out;
    const ArtType type = walk_.type(a);
    if (type != ArtType::Path && type != ArtType::CompoundPath) return out;
    const auto& extras = walk_.extras(a);
    auto fields = extras.find(svg::kLayeredFieldsKey), paint = extras.find(svg::kLayeredPaintKey);
    const Style& own = walk_.style(a);
    if (fields == extras.end() || paint == extras.end() || svg::styleText(own) != paint->second)
      return out;
    std::istringstream lines(fields->second);
    for (std::string line; std::getline(lines, line);) {
      Style f;
      if (line.size() <= 4 || !svg::readStyleText(line.substr(4), f)) return {};
      if (line[1] != '1') continue;  // hidden
      if ((line[0] == 's' ? f.stroke : f.fill).kind == Paint::Kind::None) continue;
      Style s = own;
      if (line[0] == 's') {
        s.fill.kind = Paint::Kind::None;
        takeStrokePaint(s, f);
      } else {
        s.stroke.kind = Paint::Kind::None;
        takeFillPaint(s, f);
      }
      out.push_back({line[0] == 's', s});
    }
    return out;
  }

  void element(ArtRef a, bool hide) {
    const ArtType type = walk_.type(a);
    const Style& style = walk_.style(a);
    const bool layer = walk_.isLayer(a);
    std::string id = idFor(a, layer);
    record(a, id);
    if (layer) layerMeta_ += svg::layerRecord(m_, LayerRef{a.index, a.gen}, id);
    std::string extra;
    if ((walk_.attrs(a) & attr::kHidden) || hide) extra += " display=\"none\"";
    if (type == ArtType::Group && walk_.clipped(a)) {
      std::string cid;
      pending_ += clip(a, cid);
      extra += " clip-path=\"url(#" + cid + ")\"";
    }
    if (walk_.mask(a)) {
      std::string s = mask(a);
      size_t bar = s.rfind('|');
      pending_ += s.substr(0, bar);
      extra += " mask=\"url(#" + s.substr(bar + 1) + ")\"";
    }
    std::string open;
    switch (type) {
      case ArtType::Path:
      case ArtType::CompoundPath:
        open = "<path id=\"" + escapeXml(id) + "\" d=\"" + pathData(a) + "\"" +
               styleAttrs(a, style, true) + extra + "/>\n";
        out_ += pending_ + open;
        pending_.clear();
        return;
      case ArtType::TextFrame:
        out_ += pending_ + "<g id=\"" + escapeXml(id) + "\"" + styleAttrs(a, style, false) + extra +
                ">\n";
        pending_.clear();
        children(a);  // the area or line of area and path text
        out_ += glyphText(a) + "</g>\n";
        return;
      case ArtType::Placed:
      case ArtType::Raster:
        out_ += pending_ + image(a, id, extra);
        pending_.clear();
        return;
      default: break;
    }
    std::string head =
        "<g id=\"" + escapeXml(id) + "\"" + styleAttrs(a, style, false) + extra + ">\n";
    out_ += pending_ + head;
    pending_.clear();
    if (type == ArtType::Group || type == ArtType::PluginGroup) children(a);
    out_ += "</g>\n";
  }

  Model& m_;
  ArtWalk walk_;
  DocRef d_;
  std::string out_, pending_, layerMeta_, artMeta_;
  bool inAppearance_ = false;
  std::set<std::string> used_;
  std::vector<std::pair<std::pair<int, GradientGeometry>, std::string>> gradientIds_;
  std::vector<std::pair<std::pair<uint64_t, Matrix>, std::string>> patternIds_;
};

}  // namespace

std::string svgText(Model& m, DocRef d) {
  if (!m.valid(d)) return {};
  if (&m == &Model::current()) fx::renderDocument(d);  // appearances as they are now
  return Writer(m, d).run();
}

namespace {

// Writes `text` to a new temporary file beside `file`, flushed to the disk, and renames it
// over `file` in one step: a save that fails (a full disk) or is killed part way leaves
// the old drawing byte for byte. The reason of a failure is in `error`.
bool writeReplacing(const std::filesystem::path& file, std::string_view text, std::string& error) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp;
  int fd = -1;
  // A few tries at a name no other writer uses; one fails only when a stale file holds it.
  constexpr int kNameTries = 100;
  for (int i = 0; i < kNameTries && fd < 0; ++i) {
    temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  auto fail = [&](const char* what) {
    error = "cannot write " + file.string() + ": " + what + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    if (!temp.empty()) ::unlink(temp.c_str());
    return false;
  };
  if (fd < 0) {
    temp.clear();
    return fail("no temporary file beside it");
  }
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail("writing");
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("flushing");
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("closing");
  if (std::rename(temp.c_str(), file.c_str()) != 0) return fail("replacing the old file");
  return true;
}

}  // namespace

bool saveSvg(Model& m, DocRef d, const std::filesystem::path& file, std::string& error) {
  if (!m.valid(d)) {
    error = "no such document";
    return false;
  }
  if (!writeReplacing(file, svgText(m, d), error)) return false;
  m.setDocumentFile(d, file);
  m.setDocumentModified(d, false);
  return true;
}

std::string dumpTree(Model& m, DocRef d) {
  std::string out;
  auto line = [&](ArtRef a, int depth, const char* type) {
    const ArtWalk walk(m);
    std::string attrs;
    static const std::pair<uint32_t, const char*> kNames[] = {
        {attr::kSelected, "selected"}, {attr::kLocked, "locked"},
        {attr::kHidden, "hidden"},     {attr::kFullySelected, "fully-selected"},
        {attr::kTargeted, "targeted"}, {attr::kPartOfCompound, "compound-member"},
        {attr::kClipMask, "clip-mask"}};
    for (auto [bit, name] : kNames)
      if (walk.attrs(a) & bit) attrs += (attrs.empty() ? "" : ",") + std::string(name);
    if (walk.clipped(a)) attrs += (attrs.empty() ? "" : ",") + std::string("clipped");
    Rect b;
    m.artBounds(a, 0, b);
    char buf[160];
    if (b.empty()) std::snprintf(buf, sizeof buf, "empty");
    else std::snprintf(buf, sizeof buf, "%g %g %g %g", b.left, b.top, b.right, b.bottom);
    out += std::to_string(depth) + " " + type + " \"" + walk.name(a) + "\" [" + attrs + "] " + buf +
           "\n";
  };
  // Layers show as depth-0 lines; their art one deeper.
  std::function<void(ArtRef, int)> walk = [&](ArtRef g, int depth) {
    for (ArtRef c = m.firstChild(g); c; c = m.nextSibling(c)) {
      ArtType t;
      m.artType(c, t);
      line(c, depth, m.isLayerGroup(c) ? "layer" : artTypeName(t));
      walk(c, depth + 1);
    }
  };
  for (LayerRef l : m.layers(d)) {
    line(m.layerGroup(l), 0, "layer");
    walk(m.layerGroup(l), 1);
  }
  return out;
}

}  // namespace qxhost::doc
