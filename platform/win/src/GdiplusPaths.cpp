// GDI+ paths, regions and matrices.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Gdiplus_p.h"

namespace Gdiplus {

// ---------------------------------------------------------------- path replay
namespace {
// Records one operation of a path; InvalidParameter without the path.
Status addOp(GpPath* p, GpPath::Op op) {
  if (!p) return InvalidParameter;
  // The operation was passed by value, so its coordinates can be moved into the list instead of
  // copied.
  p->ops.push_back(std::move(op));
  return Ok;
}

// A figure of `count` points as one recorded operation.
GpPath::Op pointsOp(GpPath::Kind kind, const PointF* pts, INT count) {
  // Coordinates are flattened, so point i sits at v[2 * i] and v[2 * i + 1]; replayPath relies on
  // this order.
  GpPath::Op op{kind, {}};
  for (INT i = 0; i < count; ++i) {
    op.v.push_back(pts[i].X);
    op.v.push_back(pts[i].Y);
  }
  return op;
}

// Records a figure of at least `least` points.
Status addPoints(GpPath* p, GpPath::Kind kind, const PointF* pts, INT count, INT least) {
  // Checks only the points; a null path is caught by addOp.
  if (!pts || count < least) return InvalidParameter;
  return addOp(p, pointsOp(kind, pts, count));
}
}  // namespace

// Adds the recorded operations to the context's current path, under its current matrix. It neither
// clears an earlier path nor sets the fill rule, which is left to the caller. The flag `open` says
// whether a figure is in progress: lines, curves and arcs then join it with a straight line, while
// rectangles, ellipses and polygons stand on their own and end it.
void replayPath(cairo_t* cr, const GpPath& p) {
  bool open = false;
  for (const GpPath::Op& op : p.ops) {
    const auto& v = op.v;
    switch (op.kind) {
      case GpPath::Start:
        cairo_new_sub_path(cr);
        open = false;
        break;
      case GpPath::Close:
        cairo_close_path(cr);
        // Cairo keeps a current point after closing, so this flag is what makes the next line
        // start a new figure with a move instead of continuing from there.
        open = false;
        break;
      case GpPath::Line:
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
          // Only the first point of an operation can start a figure. Lines (0,0)-(10,0) and
          // (10,10)-(20,10) in sequence give one move and three line segments, including the join
          // from (10,0) to (10,10).
          if (!open && i == 0) cairo_move_to(cr, v[0], v[1]);
          else cairo_line_to(cr, v[i], v[i + 1]);
          open = true;
        }
        break;
      case GpPath::Bezier:
        // The first pair is the start of the curve, and the remaining six values are the two
        // control points and the end.
        if (!open) cairo_move_to(cr, v[0], v[1]);
        else cairo_line_to(cr, v[0], v[1]);
        cairo_curve_to(cr, v[2], v[3], v[4], v[5], v[6], v[7]);
        open = true;
        break;
      case GpPath::Arc: {
        double x = v[0], y = v[1], w = v[2], h = v[3], start = v[4], sweep = v[5];
        // A zero scale would make the matrix singular and put the cairo context into an error
        // state, so empty boxes are skipped.
        if (w <= 0 || h <= 0) break;
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        // Draws an arc of the unit circle, moved to the centre of the box and scaled to its half
        // width and half height.
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        // Degrees become radians. With y pointing down, a positive sweep runs clockwise: start 0
        // and sweep 90 go from the right edge to the bottom.
        double a0 = start * M_PI / 180, a1 = (start + sweep) * M_PI / 180;
        // With no figure open, this drops the current point; cairo_arc would otherwise draw a line
        // from it to the start of the arc.
        if (!open) cairo_new_sub_path(cr);
        // cairo_arc raises its end angle by full turns until it passes the start, so a negative
        // sweep drawn with it would go the wrong way round.
        if (sweep >= 0) cairo_arc(cr, 0, 0, 1, a0, a1);
        else cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        // Points already added keep their transformed positions, so restoring the matrix leaves
        // the arc in place and keeps later operations and pen widths unscaled.
        cairo_set_matrix(cr, &saved);
        open = true;
        break;
      }
      case GpPath::Rectangle:
        cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
        open = false;
        break;
      case GpPath::Ellipse: {
        // GdipAddPathEllipse records boxes of any size, so empty ones are dropped here, again to
        // avoid a singular matrix.
        if (v[2] <= 0 || v[3] <= 0) break;
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        cairo_new_sub_path(cr);
        cairo_translate(cr, v[0] + v[2] / 2, v[1] + v[3] / 2);
        cairo_scale(cr, v[2] / 2, v[3] / 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_set_matrix(cr, &saved);
        open = false;
        break;
      }
      case GpPath::Polygon:
        // Fewer than two points give nothing to draw.
        if (v.size() < 4) break;
        cairo_move_to(cr, v[0], v[1]);
        for (size_t i = 2; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
        cairo_close_path(cr);
        open = false;
        break;
    }
  }
}

// Makes a path of a single rectangle without checking its size.
GpPath rectPath(double x, double y, double w, double h) {
  GpPath p;
  p.ops.push_back({GpPath::Rectangle, {x, y, w, h}});
  return p;
}

// Finds the smallest box around the non-zero bytes of a mask with one byte per pixel. The right
// and bottom edges are exclusive: a single set pixel at (3, 5) gives 3, 5, 4, 6. An all-zero mask
// returns false and leaves the outputs unset.
bool maskBounds(cairo_surface_t* m, double* l, double* t, double* r, double* b) {
  cairo_surface_flush(m);
  int w = cairo_image_surface_get_width(m), h = cairo_image_surface_get_height(m);
  int stride = cairo_image_surface_get_stride(m);
  const unsigned char* d = cairo_image_surface_get_data(m);
  // The minimums start past the far edge and the maximums before the near one, so the first set
  // pixel replaces all four; a maximum still at -1 means none was found.
  int minx = w, miny = h, maxx = -1, maxy = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (d[size_t(y) * stride + x]) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
      }
  if (maxx < 0) return false;
  *l = minx;
  *t = miny;
  *r = maxx + 1;
  *b = maxy + 1;
  return true;
}

cairo_matrix_t translation(REAL dx, REAL dy) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, dx, dy);
  return m;
}
cairo_matrix_t scaling(REAL sx, REAL sy) {
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, sx, sy);
  return m;
}
// Cairo takes radians, while the flat interface takes degrees.
cairo_matrix_t rotation(REAL degrees) {
  cairo_matrix_t m;
  cairo_matrix_init_rotate(&m, degrees * M_PI / 180.0);
  return m;
}

// cairo_matrix_multiply applies its first operand first, so prepending makes `m` act before the
// existing transform. With a target that moves by 10 and an `m` that scales by 2, x = 1 becomes 12
// when prepended (1, 2, 12) and 22 when appended (1, 11, 22).
void combine(cairo_matrix_t* target, const cairo_matrix_t& m, MatrixOrder order) {
  cairo_matrix_t r;
  if (order == MatrixOrderPrepend) cairo_matrix_multiply(&r, &m, target);
  else cairo_matrix_multiply(&r, target, &m);
  *target = r;
}

// ====================================================================== flat interface
namespace DllExports {

extern "C" {

// ---------------------------------------------------------------- matrices
Status GdipCreateMatrix(GpMatrix** m) {
  if (!m) return InvalidParameter;
  *m = new GpMatrix();
  return Ok;
}
Status GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** m) {
  if (!m) return InvalidParameter;
  *m = new GpMatrix();
  // The elements are in the order cairo expects, so x' = m11 * x + m21 * y + dx and y' = m12 * x +
  // m22 * y + dy.
  cairo_matrix_init(&(*m)->m, m11, m12, m21, m22, dx, dy);
  return Ok;
}
Status GdipCloneMatrix(GpMatrix* m, GpMatrix** clone) {
  if (!m || !clone) return InvalidParameter;
  *clone = new GpMatrix(*m);
  return Ok;
}
Status GdipDeleteMatrix(GpMatrix* m) { return deleteChecked(m); }
Status GdipSetMatrixElements(GpMatrix* m, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx,
                             REAL dy) {
  if (!m) return InvalidParameter;
  cairo_matrix_init(&m->m, m11, m12, m21, m22, dx, dy);
  return Ok;
}
Status GdipGetMatrixElements(const GpMatrix* m, REAL* e) {
  if (!m || !e) return InvalidParameter;
  // Same order as in GdipCreateMatrix2, so yx comes before xy; swapping them would transpose the
  // rotation part.
  e[0] = REAL(m->m.xx);
  e[1] = REAL(m->m.yx);
  e[2] = REAL(m->m.xy);
  e[3] = REAL(m->m.yy);
  e[4] = REAL(m->m.x0);
  e[5] = REAL(m->m.y0);
  return Ok;
}
Status GdipTranslateMatrix(GpMatrix* m, REAL dx, REAL dy, MatrixOrder order) {
  return transformBy(m, &GpMatrix::m, translation(dx, dy), order);
}
Status GdipScaleMatrix(GpMatrix* m, REAL sx, REAL sy, MatrixOrder order) {
  return transformBy(m, &GpMatrix::m, scaling(sx, sy), order);
}
Status GdipRotateMatrix(GpMatrix* m, REAL angle, MatrixOrder order) {
  return transformBy(m, &GpMatrix::m, rotation(angle), order);
}
Status GdipMultiplyMatrix(GpMatrix* m, const GpMatrix* other, MatrixOrder order) {
  if (!other) return InvalidParameter;
  return transformBy(m, &GpMatrix::m, other->m, order);
}
Status GdipInvertMatrix(GpMatrix* m) {
  if (!m) return InvalidParameter;
  // Inverts a copy, so a matrix without an inverse, such as a scale by 0, is reported and left
  // unchanged.
  cairo_matrix_t c = m->m;
  if (cairo_matrix_invert(&c) != CAIRO_STATUS_SUCCESS) return InvalidParameter;
  m->m = c;
  return Ok;
}
// Overwrites the points in place. The translation is included, and the arithmetic is done in
// double before rounding back to REAL.
Status GdipTransformMatrixPoints(GpMatrix* m, PointF* pts, INT count) {
  if (!m || !pts || count <= 0) return InvalidParameter;
  for (INT i = 0; i < count; ++i) {
    double x = pts[i].X, y = pts[i].Y;
    cairo_matrix_transform_point(&m->m, &x, &y);
    pts[i] = PointF(REAL(x), REAL(y));
  }
  return Ok;
}

// ---------------------------------------------------------------- paths
Status GdipCreatePath(FillMode mode, GpPath** path) {
  if (!path) return InvalidParameter;
  *path = new GpPath();
  (*path)->fill = mode;
  return Ok;
}
Status GdipDeletePath(GpPath* p) { return deleteChecked(p); }
Status GdipResetPath(GpPath* p) {
  if (!p) return InvalidParameter;
  p->ops.clear();
  // Resetting also returns the fill mode to alternate, whatever mode the path was created with.
  p->fill = FillModeAlternate;
  return Ok;
}
Status GdipStartPathFigure(GpPath* p) { return addOp(p, {GpPath::Start, {}}); }
Status GdipClosePathFigure(GpPath* p) { return addOp(p, {GpPath::Close, {}}); }
Status GdipAddPathLine(GpPath* p, REAL x1, REAL y1, REAL x2, REAL y2) {
  return addOp(p, {GpPath::Line, {x1, y1, x2, y2}});
}
Status GdipAddPathLine2(GpPath* p, const PointF* pts, INT count) {
  // A single point is allowed: on replay it extends the open figure or becomes the start of a new
  // one.
  return addPoints(p, GpPath::Line, pts, count, 1);
}
Status GdipAddPathBezier(GpPath* p, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                         REAL y4) {
  return addOp(p, {GpPath::Bezier, {x1, y1, x2, y2, x3, y3, x4, y4}});
}
Status GdipAddPathArc(GpPath* p, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  // An empty box is an error here, whereas GdipAddPathRectangle accepts one and records nothing.
  if (!p || w <= 0 || h <= 0) return InvalidParameter;
  p->ops.push_back({GpPath::Arc, {x, y, w, h, start, sweep}});
  return Ok;
}
Status GdipAddPathRectangle(GpPath* p, REAL x, REAL y, REAL w, REAL h) {
  if (!p) return InvalidParameter;
  if (w > 0 && h > 0) p->ops.push_back({GpPath::Rectangle, {x, y, w, h}});
  return Ok;
}
Status GdipAddPathEllipse(GpPath* p, REAL x, REAL y, REAL w, REAL h) {
  return addOp(p, {GpPath::Ellipse, {x, y, w, h}});
}
Status GdipAddPathPolygon(GpPath* p, const PointF* pts, INT count) {
  // A polygon needs three points; replay closes it, so the first point need not be repeated.
  return addPoints(p, GpPath::Polygon, pts, count, 3);
}
// The bounds of the path, transformed by `m`; with a pen, of the outline it would draw.
Status GdipGetPathWorldBounds(GpPath* p, RectF* bounds, const GpMatrix* m, const GpPen* pen) {
  if (!p || !bounds) return InvalidParameter;
  // The surface only serves to carry a cairo context. The extents calls used below ignore surface
  // size and clipping, so one pixel is enough.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  // Set before the replay, so the points are transformed as they are added.
  if (m) cairo_set_matrix(cr, &m->m);
  replayPath(cr, *p);
  double x1, y1, x2, y2;
  Status st = Ok;
  if (pen) {
    // the pen's width is in path units, so the outline is measured before the transform
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    st = setPenStroke(cr, pen, pen->width);
    // The extents come back in path units. The four corners of that box are then transformed and
    // boxed again, so under a rotation the result can be larger than the tightest box around the
    // outline.
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) cairo_matrix_transform_point(&toDevice, &xs[i], &ys[i]);
    x1 = *std::min_element(xs, xs + 4), x2 = *std::max_element(xs, xs + 4);
    y1 = *std::min_element(ys, ys + 4), y2 = *std::max_element(ys, ys + 4);
  } else {
    // Extents are reported through the current matrix. With the identity they come out in
    // transformed coordinates, and the points already added do not move.
    cairo_identity_matrix(cr);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  }
  cairo_destroy(cr);
  // The pen's status is looked at only after the context is released, so the error path has just
  // the surface left to free.
  if (st != Ok) {
    cairo_surface_destroy(s);
    return st;
  }
  cairo_surface_destroy(s);
  *bounds = RectF(REAL(x1), REAL(y1), REAL(x2 - x1), REAL(y2 - y1));
  return Ok;
}

// ---------------------------------------------------------------- regions
Status GdipCreateRegion(GpRegion** r) {
  if (!r) return InvalidParameter;
  *r = new GpRegion();
  return Ok;
}
// A bounded region is an empty one with a first shape united into it, which is why `infinite` is
// cleared before the operation is added.
Status GdipCreateRegionRect(const RectF* rect, GpRegion** r) {
  if (!rect || !r) return InvalidParameter;
  *r = new GpRegion();
  (*r)->infinite = false;
  (*r)->ops.push_back({CombineModeUnion, std::make_shared<GpPath>(rectPath(
                                             rect->X, rect->Y, rect->Width, rect->Height))});
  return Ok;
}
Status GdipCreateRegionPath(GpPath* path, GpRegion** r) {
  if (!path || !r) return InvalidParameter;
  *r = new GpRegion();
  (*r)->infinite = false;
  (*r)->ops.push_back({CombineModeUnion, std::make_shared<GpPath>(*path)});
  return Ok;
}
Status GdipDeleteRegion(GpRegion* r) { return deleteChecked(r); }
// The start state and the list of operations together describe a region, so the list has to be
// cleared too; old operations would otherwise still apply to the new start state. GdipSetEmpty
// does the same.
Status GdipSetInfinite(GpRegion* r) {
  if (!r) return InvalidParameter;
  r->infinite = true;
  r->ops.clear();
  return Ok;
}
Status GdipSetEmpty(GpRegion* r) {
  if (!r) return InvalidParameter;
  r->infinite = false;
  r->ops.clear();
  return Ok;
}
// Only records the shape and the mode; no geometry is worked out here. The operations must stay in
// call order, since uniting and then excluding a shape differs from the reverse.
Status GdipCombineRegionRect(GpRegion* r, const RectF* rect, CombineMode mode) {
  if (!r || !rect) return InvalidParameter;
  r->ops.push_back(
      {mode, std::make_shared<GpPath>(rectPath(rect->X, rect->Y, rect->Width, rect->Height))});
  return Ok;
}
Status GdipCombineRegionPath(GpRegion* r, GpPath* path, CombineMode mode) {
  if (!r || !path) return InvalidParameter;
  // Stores a private copy, as in GdipCreateRegionPath.
  r->ops.push_back({mode, std::make_shared<GpPath>(*path)});
  return Ok;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
