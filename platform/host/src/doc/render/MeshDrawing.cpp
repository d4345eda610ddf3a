// Mesh art drawn as cairo mesh patterns: each patch blends its corners' colours under the
// art's matrix (DrawArt.h).
#include "doc/render/DrawArt.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"

namespace qxhost::doc {

// Corners are placed by the mesh's own matrix here, so the pattern holds coordinates in the space
// of cr's current matrix.
void drawMesh(cairo_t* cr, Model& m, ArtRef a) {
  mesh::Grid g;
  if (mesh::read(m, a, g)) return;
  const Matrix at = mesh::placement(m, a);
  cairo_pattern_t* pat = cairo_pattern_create_mesh();
  for (int j = 0; j < g.rows; ++j)
    for (int i = 0; i < g.columns; ++i) {
      // The corners go round the patch, not row by row: for patch (0, 0) they are (0,0), (1,0),
      // (1,1), (0,1). Row order would make two sides cross.
      const int corners[4] = {g.index(i, j), g.index(i + 1, j), g.index(i + 1, j + 1),
                              g.index(i, j + 1)};
      cairo_mesh_pattern_begin_patch(pat);
      for (int k = 0; k < 4; ++k) {
        const Point p = at.apply(g.points[corners[k]]);
        if (k == 0) cairo_mesh_pattern_move_to(pat, p.x, p.y);
        else cairo_mesh_pattern_line_to(pat, p.x, p.y);
        const Rgb c = paint::colorRgb(paint::hostColor(g.colors[corners[k]]));
        // Cairo numbers corners in the order the path visits them, so k serves both point and
        // colour.
        cairo_mesh_pattern_set_corner_color_rgba(pat, k, c.r, c.g, c.b, g.opacityAt(corners[k]));
      }
      cairo_mesh_pattern_end_patch(pat);
    }
  cairo_save(cr);
  cairo_set_source(cr, pat);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(pat);
}

}  // namespace qxhost::doc
