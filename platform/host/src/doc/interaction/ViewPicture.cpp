// The pictures of document views.
#include "qxhost/ViewPicture.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "doc/render/DrawArt.h"
#include "qxhost/LiveEffects.h"

namespace qxhost::views {
namespace {

// Artwork to view pixels, as artworkToView with the rotation.
cairo_matrix_t viewMatrix(const View& v) {
  const double a = v.rotation * std::numbers::pi / 180;
  const double c = v.rotation == 0 ? 1 : std::cos(a), s = v.rotation == 0 ? 0 : std::sin(a);
  const double z = v.zoom;
  cairo_matrix_t m;
  m.xx = z * c;
  m.xy = -z * s;
  m.yx = -z * s;
  m.yy = -z * c;
  m.x0 = v.width / 2 - z * (c * v.center.h - s * v.center.v);
  m.y0 = v.height / 2 + z * (s * v.center.h + c * v.center.v);
  return m;
}

int pixelsOf(double d) { return d > 0 && d <= 16384 ? static_cast<int>(std::ceil(d)) : 0; }

// Paints the art under the current clip of `cr`: a white ground, then the layers.
void paintArt(View& v, cairo_t* cr, int w, int h) {
  fx::renderDocument(v.doc);  // appearances first: painting never renders
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_matrix_t m = viewMatrix(v);
  cairo_set_matrix(cr, &m);
  doc::paintDocument(doc::Model::current(), v.doc, cr, w, h);
  cairo_restore(cr);
}

// The view's picture, made with the artwork when missing or of another size.
cairo_surface_t* ensure(View& v) {
  const int w = pixelsOf(v.width), h = pixelsOf(v.height);
  if (!w || !h || !doc::Model::current().valid(v.doc)) return nullptr;
  cairo_surface_t* s = v.picture.get();
  if (s && cairo_image_surface_get_width(s) == w && cairo_image_surface_get_height(s) == h)
    return s;
  s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  v.picture.reset(s, cairo_surface_destroy);
  cairo_t* cr = cairo_create(s);
  paintArt(v, cr, w, h);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

}  // namespace

cairo_t* beginRepaint(View& v, const std::vector<HostRealRect>& rects) {
  cairo_surface_t* s = ensure(v);
  if (!s) return nullptr;
  cairo_t* cr = cairo_create(s);
  for (const HostRealRect& r : rects)
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr);
  paintArt(v, cr, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  return cr;
}

doc::Pixels pixels(View& v) {
  cairo_surface_t* s = ensure(v);
  return s ? doc::surfacePixels(s) : doc::Pixels{};
}

bool savePng(View& v, const std::filesystem::path& file, std::string& error) {
  cairo_surface_t* s = ensure(v);
  if (!s) {
    error = "the view has no picture (no document or no area)";
    return false;
  }
  cairo_surface_flush(s);
  return doc::writePng(s, file, error);
}

}  // namespace qxhost::views
