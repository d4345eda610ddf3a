// The picture a document view shows: the artwork as the view sees it (zoom, centre and
// rotation) with the annotators' drawing over it. Annotators draw into it during a draw
// pass, each clipped to the rectangles invalidated for that pass; the art under those
// rectangles is painted afresh first. A picture is made on first use with the artwork
// only. A view that shows the grid draws it over the artwork: lines an inch apart through
// the artwork origin, turned by the host's constrain angle ("constrain/angle").
#pragma once

#include <filesystem>
#include <string>

#include "qxhost/Document.h"
#include "qxhost/Views.h"

typedef struct _cairo cairo_t;

namespace qxhost::views {

// Repaints the artwork inside `rects` (view coordinates) and answers a context for the
// annotators clipped to them; the caller destroys it. Null when the view has no area.
cairo_t* beginRepaint(View& v, const std::vector<HostRealRect>& rects);
// The whole picture, made afresh with the artwork when the view has none or changed size.
doc::Pixels pixels(View& v);
bool savePng(View& v, const std::filesystem::path& file, std::string& error);
// What the overprint preview of a page of flat opaque paths records of its fills before it
// lays them on the picture (64 MB; the same picture, for tests to lay it often).
void setPreviewRecordLimit(size_t bytes);

}  // namespace qxhost::views
