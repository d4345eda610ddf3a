// Mesh art: a grid of patches whose corners (the vertices) carry colours that blend across
// each patch. The grid lives in the art's dictionary (key kMeshKey: "columns", "rows",
// "points" x and y of every vertex, "colors", "selected" and "opacity" one per vertex), so it is
// copied, saved and undone with the art; the points are in the art's own space, which the
// record's matrix places on the page (transforms move the matrix), and the record's extent
// is the points' box.
#pragma once

#include <vector>

#include "qxhost/Document.h"

namespace qxhost::mesh {

inline constexpr const char* kMeshKey = "qx:mesh";

struct Grid {
  int columns = 0, rows = 0;  // patches across and down
  // Vertex (i, j), column i of 0..columns and row j of 0..rows, is entry j x (columns + 1) + i.
  std::vector<doc::Point> points;
  std::vector<doc::Color> colors;  // grey, RGB or CMYK
  std::vector<bool> selected;
  std::vector<double> opacity;  // 0..1 per vertex; missing entries are opaque
  int count() const { return (columns + 1) * (rows + 1); }
  int index(int i, int j) const { return j * (columns + 1) + i; }
  double opacityAt(int k) const {
    return k >= 0 && k < static_cast<int>(opacity.size()) ? opacity[k] : 1.0;
  }
};

// Makes the mesh art a grid of columns x rows patches over `area` (on the page), every
// vertex `color`. kBadParameter for other art, fewer than 1 or more than 256 patches a
// side, an empty area or a colour that is none.
HostErr init(doc::Model& m, doc::ArtRef mesh, int columns, int rows, const doc::Rect& area,
             const doc::Color& color);
// The grid; kBadParameter for other art or a mesh without one.
HostErr read(doc::Model& m, doc::ArtRef mesh, Grid& out);
// Replaces the grid (sizes must agree), keeping the art's matrix.
HostErr write(doc::Model& m, doc::ArtRef mesh, const Grid& g);
// Where the art's own space lies on the page.
doc::Matrix placement(doc::Model& m, doc::ArtRef mesh);

// Smooth shadings of paths and compound paths: colour points blending across the fill,
// kept in the art's dictionary (kShadingKey) relative to the art's geometric bounds, so
// that they follow moves and scaling. The renderer fills such art with them.
inline constexpr const char* kShadingKey = "qx:smoothShading";
struct ShadingPoint {
  doc::Point at;  // on the page
  doc::Color color;  // grey, RGB or CMYK
};
// The points (none: an empty list); kBadParameter for art that is no path or compound path.
HostErr shading(doc::Model& m, doc::ArtRef a, std::vector<ShadingPoint>& out);
// Sets the points (at most 1024; an empty list removes the shading). kBadParameter for
// other art, a colour that is none or a point that is not finite; nothing changes then.
HostErr setShading(doc::Model& m, doc::ArtRef a, const std::vector<ShadingPoint>& points);

}  // namespace qxhost::mesh
