// The document renderer (Render.cpp): documents and single art drawn with cairo as the
// model has them now. It never renders an appearance: whoever asks for a picture brings
// the appearances up to date first (fx::renderDocument).
#pragma once

#include <vector>

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <string>

#include "qxhost/Document.h"
#include "qxhost/InkPlanes.h"

namespace qxhost::doc {

// A w x h ARGB32 surface (premultiplied, as cairo keeps it) showing `a` and its content
// at `scale` pixels per point, the top left pixel at (area.left, area.top). Not `smooth`:
// each pixel takes the art at its centre, without antialiasing. `spotsApart`: spot paints
// show paper (their ink goes on plates of their own).
cairo_surface_t* drawArt(Model& m, ArtRef a, double scale, const Rect& area, int w, int h,
                         bool smooth = true, bool spotsApart = false);

// Mesh art (MeshDrawing.cpp): its patches blending their corners' colours, under the art's
// matrix.
void drawMesh(cairo_t* cr, Model& m, ArtRef a);

// What a picture of a document covers: an area in document coordinates at `scale` pixels
// per point, `width` x `height` pixels.
struct Canvas {
  Rect area;
  double scale = 1;
  int width = 0, height = 0;
};
// The canvas of the artboard (or `area`); false when it is empty or too large.
bool canvasOf(Model& m, DocRef d, double scale, const Rect* area, Canvas& out);
// An ARGB32 surface of the canvas showing the document's visible layers.
cairo_surface_t* drawCanvas(Model& m, DocRef d, const Canvas& c);

// A w x h ARGB32 surface of the canvas's visible layers as ink of one plate: every pixel
// opaque, its red (and green and blue) the ink, 0 paper. Art knocks out the plate below it
// but where an overprinting paint leaves the plate; opacity and blending act on ink. Not
// `smooth`: each pixel takes the art at its centre.
cairo_surface_t* drawPlate(Model& m, DocRef d, const Canvas& c, const Plate& plate, bool smooth);
// The same plate of the given arts alone, in their order, over paper.
cairo_surface_t* drawPlateOfArts(Model& m, DocRef d, const Canvas& c, const Plate& plate,
                                 bool smooth, const std::vector<ArtRef>& arts);

// Paints the visible layers of `d` as a press would print them: every plate drawn under
// `cr`'s matrix and clip, the process plates back to RGB through the profile and each spot
// plate multiplying them with its colour. Every pixel under the clip is painted, opaque
// (paper when the inks have no look). `spare`, when given, keeps the w x h surfaces the
// plates are painted on for the next call (those of another size are dropped); a plain
// page, its plates painted at once, keeps only the A8 cover of its antialiased edges.
void paintDocumentPlates(Model& m, DocRef d, cairo_t* cr, int w, int h,
                         std::vector<std::shared_ptr<cairo_surface_t>>* spare = nullptr);
// The bytes a plain page's preview records of its fills before it lays them on the picture
// (64 MB by default; a page of many large fills holds no more while it is walked).
void setPreviewRecordLimit(size_t bytes);

// Paints the visible layers of `d` into `cr` under its current matrix (artwork to device)
// and clip; the device is w x h pixels.
void paintDocument(Model& m, DocRef d, cairo_t* cr, int w, int h);
// The pixels of an image surface, and the surface written as PNG.
Pixels surfacePixels(cairo_surface_t* s);
bool writePng(cairo_surface_t* s, const std::filesystem::path& file, std::string& error);

}  // namespace qxhost::doc
