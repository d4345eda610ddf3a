// Pictures of a document: its appearances brought up to date, then drawn by the renderer
// and handed out as pixels or written as PNG.
#include <cmath>
#include <string>

#include "doc/render/DrawArt.h"
#include "qxhost/Document.h"
#include "qxhost/LiveEffects.h"

namespace qxhost::doc {

namespace {

// The canvas's surface, or null when there is none; appearances first (painting never
// renders).
cairo_surface_t* picture(Model& m, DocRef d, double scale, const Rect* area) {
  Canvas c;
  if (!canvasOf(m, d, scale, area, c)) return nullptr;
  fx::renderDocument(d);
  return drawCanvas(m, d, c);
}

}  // namespace

Pixels renderPixels(Model& m, DocRef d, double scale, const Rect* area) {
  cairo_surface_t* s = picture(m, d, scale, area);
  if (!s) return {};
  Pixels p = surfacePixels(s);
  cairo_surface_destroy(s);
  return p;
}

bool renderPng(Model& m, DocRef d, const std::filesystem::path& file, double scale,
               std::string& error, const Rect* area) {
  if (!m.valid(d)) {
    error = "no such document";
    return false;
  }
  if (!std::isfinite(scale) || !(scale > 0)) {
    error = "cannot render at scale " + std::to_string(scale) + ": not a finite positive number";
    return false;
  }
  cairo_surface_t* s = picture(m, d, scale, area);
  if (!s) {
    error = "nothing to render: the area is empty, not finite or too large";
    return false;
  }
  const bool ok = writePng(s, file, error);
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace qxhost::doc
