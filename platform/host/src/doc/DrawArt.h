// One art drawn alone by the document renderer (Render.cpp), for rasterizing.
#pragma once

#include <cairo.h>

#include "qxhost/Document.h"

namespace qxhost::doc {

// A w x h ARGB32 surface (premultiplied, as cairo keeps it) showing `a` and its content
// at `scale` pixels per point, the top left pixel at (area.left, area.top).
cairo_surface_t* drawArt(Model& m, ArtRef a, double scale, const Rect& area, int w, int h);

}  // namespace qxhost::doc
