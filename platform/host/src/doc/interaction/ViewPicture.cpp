// The pictures of document views.
#include "qxhost/ViewPicture.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "doc/render/DrawArt.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/UI.h"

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

constexpr int16_t kOverprintPreviewStyle = 0x100;

int pixelsOf(double d) { return d > 0 && d <= 16384 ? static_cast<int>(std::ceil(d)) : 0; }

// The grid: lines every kGridSpacing points through the artwork origin, turned by the
// constrain angle as the host's grid is, one view pixel wide over the whole view.
constexpr double kGridSpacing = 72;  // points (one inch)
constexpr double kGridColour[4] = {0.55, 0.65, 0.8, 0.8};  // light blue, mostly opaque
constexpr int kMostGridLines = 4096;  // a view zoomed far out shows no finer grid

void paintGrid(const View& v, cairo_t* cr, int w, int h) {
  const double angle = ui::hostRealPreference("constrain/angle", 0);
  cairo_matrix_t m = viewMatrix(v);
  cairo_matrix_rotate(&m, std::isfinite(angle) ? angle * std::numbers::pi / 180 : 0);
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return;
  // The view's corners in grid coordinates bound the lines to draw.
  double low[2] = {1e300, 1e300}, high[2] = {-1e300, -1e300};
  for (const auto& [cx, cy] :
       {std::pair{0.0, 0.0}, {double(w), 0.0}, {0.0, double(h)}, {double(w), double(h)}}) {
    double x = cx, y = cy;
    cairo_matrix_transform_point(&inverse, &x, &y);
    low[0] = std::min(low[0], x), high[0] = std::max(high[0], x);
    low[1] = std::min(low[1], y), high[1] = std::max(high[1], y);
  }
  const double first[2] = {std::floor(low[0] / kGridSpacing), std::floor(low[1] / kGridSpacing)};
  const double last[2] = {std::ceil(high[0] / kGridSpacing), std::ceil(high[1] / kGridSpacing)};
  if (last[0] - first[0] + last[1] - first[1] > kMostGridLines) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &m);
  for (double i = first[0]; i <= last[0]; ++i) {
    cairo_move_to(cr, i * kGridSpacing, low[1]);
    cairo_line_to(cr, i * kGridSpacing, high[1]);
  }
  for (double j = first[1]; j <= last[1]; ++j) {
    cairo_move_to(cr, low[0], j * kGridSpacing);
    cairo_line_to(cr, high[0], j * kGridSpacing);
  }
  cairo_identity_matrix(cr);  // one pixel wide whatever the zoom
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, kGridColour[0], kGridColour[1], kGridColour[2], kGridColour[3]);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Paints the art under the current clip of `cr`: a white ground, then the layers, then the
// grid when the view shows it. The overprint preview paints every pixel itself (paper where
// it cannot show the inks), so it needs no ground.
void paintArt(View& v, cairo_t* cr, int w, int h) {
  fx::renderDocument(v.doc);  // appearances first: painting never renders
  cairo_save(cr);
  const bool preview = v.style & kOverprintPreviewStyle;
  if (!preview) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  }
  cairo_matrix_t m = viewMatrix(v);
  cairo_set_matrix(cr, &m);
  // Overprint preview shows the page as its plates print.
  if (preview) {
    doc::paintDocumentPlates(doc::Model::current(), v.doc, cr, w, h, &v.plateSurfaces);
  } else {
    v.plateSurfaces.clear();
    doc::paintDocument(doc::Model::current(), v.doc, cr, w, h);
  }
  cairo_restore(cr);
  if (v.grid) paintGrid(v, cr, w, h);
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

void setPreviewRecordLimit(size_t bytes) { doc::setPreviewRecordLimit(bytes); }

}  // namespace qxhost::views
