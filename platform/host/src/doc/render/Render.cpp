// Drawing a document with cairo: fills and strokes (dashes, caps, joins, miter limit),
// even-odd and non-zero fills, opacity, groups, clip groups (the union of their clip
// paths), compound paths, opacity masks (luminance, inverted, clipping or not), blending
// modes, knockout groups, linear and radial gradients, and the colours of path styles
// (custom colours as they are defined now; patterns repeat their tile art).
// Placed and raster art show their pixels (ImageArt.cpp), symbols their definition.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "doc/render/DrawArt.h"
#include "doc/io/ImageArt.h"
#include "doc/model/GlyphShapes.h"
#include "qxhost/Text.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"
#include "qxhost/ColorResources.h"
#include "qxhost/PaintStyle.h"

namespace qxhost::doc {
namespace {

class Painter {
 public:
  Painter(Model& m, DocRef d, cairo_t* cr, int w, int h)
      : m_(m), walk_(m), d_(d), cr_(cr), w_(w), h_(h) {}

  void layers() {
    auto ls = m_.layers(d_);
    for (auto it = ls.rbegin(); it != ls.rend(); ++it) {
      ArtRef g = m_.layerGroup(*it);
      if (walk_.attrs(g) & attr::kHidden) continue;
      children(g);
    }
  }
  void one(ArtRef a) { art(a); }

 private:
  void children(ArtRef g) {
    for (ArtRef c = walk_.last(g); c; c = walk_.prev(c)) art(c);
  }

  void addSegments(const std::vector<Segment>& s, bool closed) {
    if (s.empty()) return;
    cairo_move_to(cr_, s[0].p.x, s[0].p.y);
    size_t n = s.size();
    size_t pieces = closed ? n : n - 1;
    for (size_t i = 0; i < pieces; ++i) {
      const Segment& a = s[i];
      const Segment& b = s[(i + 1) % n];
      cairo_curve_to(cr_, a.out.x, a.out.y, b.in.x, b.in.y, b.p.x, b.p.y);
    }
    if (closed) cairo_close_path(cr_);
  }

  void outline(ArtRef a) {
    if (walk_.type(a) == ArtType::Path) addSegments(walk_.segments(a), walk_.closed(a));
    else
      for (ArtRef c = walk_.first(a); c; c = walk_.next(c))
        if (walk_.type(c) == ArtType::Path) addSegments(walk_.segments(c), walk_.closed(c));
  }

  // Sets the paint as the source; false when it paints nothing. Drawing shapes, every
  // paint is opaque black.
  bool source(ArtRef a, const Paint& p, double alpha, const Matrix& gm) {
    if (!paintSource(a, p, alpha, gm)) return false;
    if (shapes_) cairo_set_source_rgba(cr_, 0, 0, 0, 1);
    return true;
  }
  bool paintSource(ArtRef a, const Paint& p, double alpha, const Matrix& gm) {
    switch (p.kind) {
      case Paint::Kind::None: return false;
      case Paint::Kind::Color: {
        if (p.hostKind == colorkind::kPattern) return pattern(p, alpha);
        Rgb c;
        if (!paint::paintRgb(p, c)) return false;
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
        return true;
      }
      case Paint::Kind::Gradient:
        return p.hostKind == colorkind::kGradient ? hostGradient(p, alpha)
                                                  : gradient(a, p.gradient, alpha, gm);
    }
    return false;
  }

  bool gradient(ArtRef a, int index, double alpha, const Matrix& gm) {
    const auto& list = *m_.gradients(d_);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return false;
    const Gradient& g = list[index];
    if (g.stops.empty()) return false;
    Matrix space = g.transform;
    if (!g.userSpace) {
      // The unit square is the art's box in its own user space.
      Matrix inv;
      if (!gm.inverse(inv)) return false;
      Rect b;
      m_.transformBounds(a, &inv, 0, b);
      if (b.empty() || b.right == b.left || b.top == b.bottom) return false;
      space = space.then(Matrix{b.right - b.left, 0, 0, b.top - b.bottom, b.left, b.bottom});
    }
    space = space.then(gm);
    cairo_pattern_t* pat = g.radial ? cairo_pattern_create_radial(g.fx, g.fy, 0, g.cx, g.cy, g.r)
                                    : cairo_pattern_create_linear(g.x1, g.y1, g.x2, g.y2);
    return setGradient(pat, g, alpha, space);
  }

  // A gradient as a path style gives it: from the origin along the angle for the length
  // (radial: that radius, the highlight at its angle and fraction of the radius), in the
  // space of the style's matrix.
  bool hostGradient(const Paint& p, double alpha) {
    const auto& list = *m_.gradients(d_);
    if (p.gradient < 0 || static_cast<size_t>(p.gradient) >= list.size()) return false;
    const Gradient& g = list[p.gradient];
    if (g.stops.empty()) return false;
    HostGradientStyle gs;
    std::memcpy(&gs, p.hostValues.data(), sizeof gs);
    double rad = gs.angle * std::numbers::pi / 180,
           hi = (gs.angle + gs.hiliteAngle) * std::numbers::pi / 180;
    double x = gs.origin.h, y = gs.origin.v, len = gs.length;
    cairo_pattern_t* pat =
        g.radial
            ? cairo_pattern_create_radial(x + std::cos(hi) * gs.hiliteLength * len,
                                          y + std::sin(hi) * gs.hiliteLength * len, 0, x, y,
                                          std::fabs(len))
            : cairo_pattern_create_linear(x, y, x + std::cos(rad) * len, y + std::sin(rad) * len);
    const HostRealMatrix& mm = gs.matrix;
    return setGradient(pat, g, alpha, Matrix{mm.a, mm.b, mm.c, mm.d, mm.tx, mm.ty});
  }

  // A pattern paint: its tile art drawn once at the device's resolution and repeated, the
  // tile (the art's bounds) mapped by the record's transform (all zeros: none). A tile of
  // no area, a singular transform or a pattern that is gone paint nothing.
  bool pattern(const Paint& p, double alpha) {
    if (&m_ != &Model::current()) return false;  // patterns are the process model's
    HostColor c{};
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
    ArtRef tile = color::Resources::current().patternArt(
        color::refOf<color::PatternRef>(c.c.pattern.pattern));
    Rect b;
    if (!tile || m_.artBounds(tile, 0, b) || !(b.right > b.left && b.top > b.bottom)) return false;
    const HostRealMatrix& t = c.c.pattern.transform;
    Matrix place{t.a, t.b, t.c, t.d, t.tx, t.ty};
    if (place == Matrix{0, 0, 0, 0, 0, 0}) place = Matrix{};
    // Device pixels a point along each side of the tile under the current matrix.
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    const double sx = std::hypot(ctm.xx * place.a + ctm.xy * place.b,
                                 ctm.yx * place.a + ctm.yy * place.b),
                 sy = std::hypot(ctm.xx * place.c + ctm.xy * place.d,
                                 ctm.yx * place.c + ctm.yy * place.d);
    const double wd = std::ceil((b.right - b.left) * sx), hd = std::ceil((b.top - b.bottom) * sy);
    if (!(wd >= 1 && hd >= 1)) return false;  // singular, or no pixel on the device
    const int w = static_cast<int>(std::min(wd, 4096.0)),
              h = static_cast<int>(std::min(hd, 4096.0));
    const double kx = w / (b.right - b.left), ky = h / (b.top - b.bottom);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* tc = cairo_create(img);
    cairo_matrix_t tm{kx, 0, 0, -ky, -b.left * kx, b.top * ky};
    cairo_set_matrix(tc, &tm);
    cairo_push_group(tc);
    Painter(m_, m_.documentOf(tile), tc, w, h).one(tile);
    cairo_pop_group_to_source(tc);
    cairo_paint_with_alpha(tc, alpha);
    cairo_destroy(tc);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    cairo_surface_destroy(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
    // Pattern pixels to user space: the tile's pixel grid, then the record's transform.
    return setSource(pat, Matrix{1 / kx, 0, 0, -1 / ky, b.left, b.top}.then(place));
  }

  // A smooth shading as the source: over the path's extent at the device's resolution (at
  // most 2048 pixels a side), each pixel the points' colours weighted by the inverse square
  // of their distance (a pixel on a point takes its colour). False for art without one.
  bool smoothShading(ArtRef a, double alpha) {
    std::vector<mesh::ShadingPoint> points;
    if (shapes_ || mesh::shading(m_, a, points) || points.empty()) return false;
    double x1, y1, x2, y2;
    cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    const double s = std::sqrt(std::fabs(ctm.xx * ctm.yy - ctm.xy * ctm.yx));
    const double wd = std::ceil((x2 - x1) * s), hd = std::ceil((y2 - y1) * s);
    if (!(wd >= 1 && hd >= 1)) return false;
    const int w = static_cast<int>(std::min(wd, 2048.0)),
              h = static_cast<int>(std::min(hd, 2048.0));
    const double kx = w / (x2 - x1), ky = h / (y2 - y1);
    std::vector<Rgb> colors;
    for (const mesh::ShadingPoint& p : points)
      colors.push_back(paint::colorRgb(paint::hostColor(p.color)));
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const double x = x1 + (px + 0.5) / kx, y = y1 + (py + 0.5) / ky;
        double r = 0, g = 0, b = 0, sum = 0;
        for (size_t i = 0; i < points.size(); ++i) {
          const double dx = points[i].at.x - x, dy = points[i].at.y - y, d2 = dx * dx + dy * dy;
          const double wt = d2 > 0 ? 1 / d2 : 1e300;
          r += wt * colors[i].r;
          g += wt * colors[i].g;
          b += wt * colors[i].b;
          sum += wt;
        }
        auto byte = [&](double c) {
          return static_cast<uint32_t>(std::lround(std::clamp(c / sum, 0.0, 1.0) * alpha * 255));
        };
        const uint32_t pixel = static_cast<uint32_t>(std::lround(alpha * 255)) << 24 |
                               byte(r) << 16 | byte(g) << 8 | byte(b);
        std::memcpy(data + static_cast<size_t>(py) * stride + px * 4, &pixel, 4);
      }
    cairo_surface_mark_dirty(img);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    cairo_surface_destroy(img);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    return setSource(pat, Matrix{1 / kx, 0, 0, 1 / ky, x1, y1});
  }

  // Makes the pattern, whose space `space` maps to user space, the source; false (and the
  // pattern gone) when that space is singular.
  bool setSource(cairo_pattern_t* pat, const Matrix& space) {
    cairo_matrix_t cm{space.a, space.b, space.c, space.d, space.tx, space.ty};
    if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) {
      cairo_pattern_destroy(pat);
      return false;
    }
    cairo_pattern_set_matrix(pat, &cm);
    cairo_set_source(cr_, pat);
    cairo_pattern_destroy(pat);
    return true;
  }

  // Stops, spread and the space of a gradient pattern, which becomes the source.
  bool setGradient(cairo_pattern_t* pat, const Gradient& g, double alpha, const Matrix& space) {
    double last = 0;
    for (const GradientStop& s : g.stops) {
      last = std::max(last, s.offset);
      cairo_pattern_add_color_stop_rgba(pat, last, s.color.r, s.color.g, s.color.b,
                                        s.opacity * alpha);
    }
    static const cairo_extend_t ext[] = {CAIRO_EXTEND_PAD, CAIRO_EXTEND_REFLECT,
                                         CAIRO_EXTEND_REPEAT};
    cairo_pattern_set_extend(pat, ext[std::clamp(g.spread, 0, 2)]);
    return setSource(pat, space);
  }

  void shape(ArtRef a) {
    const Style& s = walk_.style(a);
    cairo_new_path(cr_);
    outline(a);
    if (smoothShading(a, s.fillOpacity) || source(a, s.fill, s.fillOpacity, s.fillGradientMatrix)) {
      cairo_set_fill_rule(cr_, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      cairo_fill_preserve(cr_);
    }
    if (s.strokeWidth > 0 && source(a, s.stroke, s.strokeOpacity, s.strokeGradientMatrix)) {
      cairo_set_line_width(cr_, s.strokeWidth);
      static const cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                              CAIRO_LINE_CAP_SQUARE};
      static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                CAIRO_LINE_JOIN_BEVEL};
      cairo_set_line_cap(cr_, caps[std::clamp(s.cap, 0, 2)]);
      cairo_set_line_join(cr_, joins[std::clamp(s.join, 0, 2)]);
      cairo_set_miter_limit(cr_, s.miterLimit);
      double sum = 0;
      for (double v : s.dash) sum += v;
      bool dashed = sum > 0;
      for (double v : s.dash) dashed = dashed && v >= 0;
      if (dashed) {
        // An odd count repeats once, as SVG says.
        std::vector<double> d = s.dash;
        if (d.size() % 2) d.insert(d.end(), s.dash.begin(), s.dash.end());
        cairo_set_dash(cr_, d.data(), static_cast<int>(d.size()), s.dashOffset);
      } else {
        cairo_set_dash(cr_, nullptr, 0, 0);
      }
      cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
  }

  // Text: each glyph's outline with its character's fill, then its stroke.
  void textFrame(ArtRef a) {
    const Model::Record& rec = walk_.record(a);
    if (!rec.story) return;
    for (const text::GlyphShape& g : text::frameOutlines(m_, a)) {
      const text::CharFeatures& f = rec.story->features[g.charIndex];
      cairo_new_path(cr_);
      for (const std::vector<Segment>& c : g.contours) addSegments(c, true);
      if (f.fillOn && source(a, f.fill, f.opacity, {})) {
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        cairo_fill_preserve(cr_);
      }
      if (g.stroke > 0 && source(a, f.stroke, f.opacity, {})) {
        cairo_set_line_width(cr_, g.stroke);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
        cairo_set_dash(cr_, nullptr, 0, 0);
        cairo_stroke_preserve(cr_);
      }
      cairo_new_path(cr_);
    }
  }

  // A luminance mask of a detached group, as an alpha-only pattern. Without clipping the
  // area outside the mask's art shows the art (the mask art lies on white).
  // The body painted through the mask (its alpha), as a new group; both are used up.
  cairo_pattern_t* masked(cairo_pattern_t* body, cairo_pattern_t* mask) {
    cairo_push_group(cr_);
    cairo_set_source(cr_, body);
    cairo_mask(cr_, mask);
    cairo_pattern_destroy(mask);
    cairo_pattern_destroy(body);
    return cairo_pop_group(cr_);
  }

  cairo_pattern_t* luminance(ArtRef group, bool clip, bool inverted) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w_, h_);
    cairo_t* mc = cairo_create(img);
    if (!clip) {
      cairo_set_source_rgb(mc, 1, 1, 1);
      cairo_paint(mc);
    }
    cairo_matrix_t cm;
    cairo_get_matrix(cr_, &cm);
    cairo_set_matrix(mc, &cm);
    Painter sub(m_, d_, mc, w_, h_);
    sub.children(group);
    cairo_destroy(mc);
    cairo_surface_flush(img);
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, w_, h_);
    unsigned char* src = cairo_image_surface_get_data(img);
    unsigned char* dst = cairo_image_surface_get_data(a8);
    int ss = cairo_image_surface_get_stride(img), ds = cairo_image_surface_get_stride(a8);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        uint32_t p = reinterpret_cast<uint32_t*>(src + y * ss)[x];
        // Premultiplied channels: the luminance already carries the alpha.
        double l = 0.2125 * ((p >> 16) & 0xff) + 0.7154 * ((p >> 8) & 0xff) + 0.0721 * (p & 0xff);
        long v = std::lround(std::min(255.0, l));
        dst[y * ds + x] = static_cast<unsigned char>(inverted ? 255 - v : v);
      }
    cairo_surface_mark_dirty(a8);
    cairo_surface_destroy(img);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(a8);
    cairo_surface_destroy(a8);
    return pat;
  }

  void art(ArtRef a) {
    if (walk_.attrs(a) & attr::kHidden) return;
    // Art with live effects shows its rendered appearance instead.
    if (ArtRef shown = fx::shownAppearance(a)) return art(shown);
    const Style& style = walk_.style(a);
    const ArtRef maskArt = walk_.mask(a);
    bool clip = walk_.type(a) == ArtType::Group && walk_.clipped(a);
    bool isolated = style.opacity < 1 || maskArt || clip || style.blendMode || style.knockout;
    if (!isolated) {
      content(a);
      return;
    }
    cairo_push_group(cr_);
    content(a);
    cairo_pattern_t* body = cairo_pop_group(cr_);
    if (clip) {
      // The union of the clip paths, each with its own fill rule.
      cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
      for (ArtRef c = walk_.first(a); c; c = walk_.next(c)) {
        if (!(walk_.attrs(c) & attr::kClipMask)) continue;
        cairo_new_path(cr_);
        outline(c);
        cairo_set_fill_rule(cr_, walk_.style(c).evenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                        : CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        cairo_fill(cr_);
      }
      cairo_pattern_t* mask = cairo_pop_group(cr_);
      body = masked(body, mask);
    }
    if (maskArt) {
      // The mask is drawn in device space: its pattern maps user space there.
      cairo_pattern_t* mask = luminance(maskArt, style.maskClip, style.maskInverted);
      cairo_matrix_t cm;
      cairo_get_matrix(cr_, &cm);
      cairo_pattern_set_matrix(mask, &cm);
      body = masked(body, mask);
    }
    // The blending modes in their order, from normal to luminosity.
    static const cairo_operator_t modes[] = {
        CAIRO_OPERATOR_OVER,          CAIRO_OPERATOR_MULTIPLY,       CAIRO_OPERATOR_SCREEN,
        CAIRO_OPERATOR_OVERLAY,       CAIRO_OPERATOR_SOFT_LIGHT,     CAIRO_OPERATOR_HARD_LIGHT,
        CAIRO_OPERATOR_COLOR_DODGE,   CAIRO_OPERATOR_COLOR_BURN,     CAIRO_OPERATOR_DARKEN,
        CAIRO_OPERATOR_LIGHTEN,       CAIRO_OPERATOR_DIFFERENCE,     CAIRO_OPERATOR_EXCLUSION,
        CAIRO_OPERATOR_HSL_HUE,       CAIRO_OPERATOR_HSL_SATURATION, CAIRO_OPERATOR_HSL_COLOR,
        CAIRO_OPERATOR_HSL_LUMINOSITY};
    cairo_set_source(cr_, body);
    cairo_set_operator(cr_, modes[std::clamp(style.blendMode, 0, 15)]);
    cairo_paint_with_alpha(cr_, shapes_ ? 1 : style.opacity);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(body);
  }

  void content(ArtRef a) {
    switch (walk_.type(a)) {
      case ArtType::Path:
      case ArtType::CompoundPath: shape(a); break;
      case ArtType::Group:
      case ArtType::PluginGroup: {
        const bool clipped = walk_.clipped(a), knockout = walk_.style(a).knockout;
        for (ArtRef c = walk_.last(a); c; c = walk_.prev(c)) {
          if (clipped && (walk_.attrs(c) & attr::kClipMask)) continue;
          if (knockout) knockedOut(c);
          else art(c);
        }
        break;
      }
      case ArtType::Symbol: symbol(a); break;
      case ArtType::TextFrame: textFrame(a); break;
      case ArtType::Placed:
      case ArtType::Raster: drawImageArt(cr_, m_, a); break;
      case ArtType::Mesh: drawMesh(cr_, m_, a); break;
      default: break;
    }
  }

  // A member of a knockout group hides what the members behind it drew where its shape
  // covers, whatever its opacity.
  void knockedOut(ArtRef a) {
    bool was = shapes_;
    shapes_ = true;
    cairo_push_group(cr_);
    art(a);
    cairo_pattern_t* shape = cairo_pop_group(cr_);
    shapes_ = was;
    cairo_push_group(cr_);
    art(a);
    cairo_pattern_t* member = cairo_pop_group(cr_);
    cairo_set_source(cr_, shape);
    cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OUT);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_set_source(cr_, member);
    cairo_paint(cr_);
    cairo_pattern_destroy(shape);
    cairo_pattern_destroy(member);
  }

  // A symbol instance draws its definition under the instance matrix (symbols are kept
  // for the process's model only).
  void symbol(ArtRef a) {
    if (&m_ != &Model::current()) return;
    color::Resources& res = color::Resources::current();
    ArtRef def = res.symbolDefinition(res.symbolOf(a));
    Model::Record rec;
    if (!def || m_.record(a, rec)) return;
    const Matrix& x = rec.matrix;
    if (x.a * x.d - x.b * x.c == 0) return;  // a flat instance shows nothing
    cairo_save(cr_);
    cairo_matrix_t cm{rec.matrix.a, rec.matrix.b,  rec.matrix.c,
                      rec.matrix.d, rec.matrix.tx, rec.matrix.ty};
    cairo_transform(cr_, &cm);
    art(def);
    cairo_restore(cr_);
  }

  Model& m_;
  ArtWalk walk_;
  DocRef d_;
  cairo_t* cr_;
  bool shapes_ = false;  // drawing the shapes of art only (opaque, no transparency)
  int w_, h_;
};

}  // namespace

cairo_surface_t* drawArt(Model& m, ArtRef a, double scale, const Rect& area, int w, int h,
                         bool smooth) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  if (!smooth) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_matrix_t cm{scale, 0, 0, -scale, -area.left * scale, area.top * scale};
  cairo_set_matrix(cr, &cm);
  Painter(m, m.documentOf(a), cr, w, h).one(a);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

bool canvasOf(Model& m, DocRef d, double scale, const Rect* area, Canvas& out) {
  const auto* boards = m.artboards(d);
  if (!boards || (boards->empty() && !area)) return false;
  const Rect r = area ? *area : (*boards)[0].rect;
  // Sized in double before any conversion: a non-finite scale or area, or one of 1e308
  // points, fails the range check instead of converting out of range.
  const double wd = std::ceil((r.right - r.left) * scale);
  const double hd = std::ceil((r.top - r.bottom) * scale);
  // At most 16384 pixels a side and 64 million in all (256 MB of pixels).
  if (!std::isfinite(scale) || !(wd > 0 && hd > 0 && wd <= 16384 && hd <= 16384) ||
      wd * hd > static_cast<double>(int64_t{1} << 26))
    return false;
  out = {r, scale, static_cast<int>(wd), static_cast<int>(hd)};
  return true;
}

cairo_surface_t* drawCanvas(Model& m, DocRef d, const Canvas& c) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.width, c.height);
  cairo_t* cr = cairo_create(s);
  cairo_matrix_t cm{c.scale, 0, 0, -c.scale, -c.area.left * c.scale, c.area.top * c.scale};
  cairo_set_matrix(cr, &cm);
  Painter(m, d, cr, c.width, c.height).layers();
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void paintDocument(Model& m, DocRef d, cairo_t* cr, int w, int h) {
  Painter(m, d, cr, w, h).layers();
}

Pixels surfacePixels(cairo_surface_t* s) {
  Pixels p;
  cairo_surface_flush(s);
  p.width = cairo_image_surface_get_width(s);
  p.height = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  p.argb.resize(static_cast<size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y)
    std::memcpy(&p.argb[static_cast<size_t>(y) * p.width], data + static_cast<size_t>(y) * stride,
                static_cast<size_t>(p.width) * 4);
  return p;
}

bool writePng(cairo_surface_t* s, const std::filesystem::path& file, std::string& error) {
  cairo_status_t st = cairo_surface_write_to_png(s, file.c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + file.string() + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace qxhost::doc
