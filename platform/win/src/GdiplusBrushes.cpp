// GDI+ brushes and pens.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "Gdiplus_p.h"

namespace Gdiplus {

// Builds the Cairo source for a brush; the caller owns the pattern and must destroy it. Colours
// are split from ARGB into fractions: 0x80FF0000 gives red 1.0 and alpha 128 / 255, about 0.5.
cairo_pattern_t* patternFor(const GpBrush* b) {
  auto comp = [](ARGB c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
  if (!b->gradient)
    return cairo_pattern_create_rgba(comp(b->color, 16), comp(b->color, 8), comp(b->color, 0),
                                     comp(b->color, 24));
  cairo_pattern_t* p = cairo_pattern_create_linear(b->x1, b->y1, b->x2, b->y2);
  cairo_pattern_add_color_stop_rgba(p, 0, comp(b->c1, 16), comp(b->c1, 8), comp(b->c1, 0),
                                    comp(b->c1, 24));
  cairo_pattern_add_color_stop_rgba(p, 1, comp(b->c2, 16), comp(b->c2, 8), comp(b->c2, 0),
                                    comp(b->c2, 24));
  // Sets what is shown beyond the two end points: clamp extends the end colours, tile starts the
  // gradient again, and the other modes mirror it.
  switch (b->wrap) {
    case WrapModeClamp: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
    case WrapModeTile: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
    default: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
  }
  return p;
}

namespace {

// One end of an open figure: where it ends and the direction it leaves in.
struct FigureEnd {
  double x, y, dx, dy;  // (dx, dy) of unit length, pointing away from the figure
};

// A cap shape at an end: a disc for round, half a square past the end for square, none
// for flat.
void addCap(cairo_t* cr, LineCap cap, const FigureEnd& e, double halfWidth) {
  if (cap == LineCapRound) {
    // Without a new sub-path, Cairo would join the current point to the start of the arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, e.x, e.y, halfWidth, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
  } else if (cap == LineCapSquare) {
    // (nx, ny) points across the line and (fx, fy) along it. An end at (10, 0) facing (1, 0) with
    // half width 2 gives the corners (10, 2), (12, 2), (12, -2) and (10, -2).
    const double nx = -e.dy * halfWidth, ny = e.dx * halfWidth;
    const double fx = e.dx * halfWidth, fy = e.dy * halfWidth;
    cairo_move_to(cr, e.x + nx, e.y + ny);
    cairo_line_to(cr, e.x + nx + fx, e.y + ny + fy);
    cairo_line_to(cr, e.x - nx + fx, e.y - ny + fy);
    cairo_line_to(cr, e.x - nx, e.y - ny);
    cairo_close_path(cr);
  }
}

// Gives the unit vector from one point to the other: (0, 0) to (3, 4) gives (0.6, 0.8). For
// coinciding points it returns false and leaves dx and dy alone; strokeWithOwnCaps relies on them
// staying zero.
bool direction(double fromX, double fromY, double toX, double toY, double& dx, double& dy) {
  const double len = std::hypot(toX - fromX, toY - fromY);
  if (len == 0) return false;
  dx = (toX - fromX) / len;
  dy = (toY - fromY) / len;
  return true;
}

}  // namespace

// Strokes the current path with separate start and end caps, which Cairo's single cap setting
// cannot do. The source and line width must already be set on cr, with width equal to that line
// width. Afterwards the path is used up and the source has been replaced.
void strokeWithOwnCaps(cairo_t* cr, const GpPen* pen, double width) {
  // Copied first because cairo_stroke clears the path. The flat form turns curves into lines, so
  // the end directions follow from plain points.
  cairo_path_t* path = cairo_copy_path_flat(cr);
  // Stroke and caps are drawn into a group with the SOURCE operator, so where they overlap they
  // replace each other instead of blending. The group is then painted once, and a translucent pen
  // does not get darker at its ends.
  cairo_push_group(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Butt ends keep the stroke from adding caps of its own under those drawn below.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
  // The caps of each open figure: its first point leaving backwards, its last forwards.
  std::vector<std::pair<FigureEnd, LineCap>> caps;
  std::vector<std::pair<double, double>> points;
  auto finish = [&](bool closed) {
    // Closed figures have no ends. The size test also skips the lone move that Cairo records after
    // closing a path.
    if (!closed && points.size() >= 2) {
      FigureEnd start{points[0].first, points[0].second, 0, 0};
      // Looks for the nearest point that differs from the end, since repeated points have no
      // direction. For (0,0), (0,0), (10,0) the start faces (-1, 0) and the end (1, 0).
      for (size_t i = 1; i < points.size(); ++i)
        if (direction(points[i].first, points[i].second, start.x, start.y, start.dx, start.dy))
          break;
      const auto& last = points.back();
      FigureEnd end{last.first, last.second, 0, 0};
      for (size_t i = points.size() - 1; i-- > 0;)
        if (direction(points[i].first, points[i].second, end.x, end.y, end.dx, end.dy)) break;
      // A direction still at zero means that all points coincide; such a figure gets no caps.
      if (start.dx != 0 || start.dy != 0) caps.push_back({start, pen->startCap});
      if (end.dx != 0 || end.dy != 0) caps.push_back({end, pen->endCap});
    }
    points.clear();
  };
  // header.length counts the header together with its points, so adding it leads to the next
  // header; the first point is at i + 1.
  for (int i = 0; path && i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t& d = path->data[i];
    switch (d.header.type) {
      case CAIRO_PATH_MOVE_TO:
        finish(false);
        points.emplace_back(path->data[i + 1].point.x, path->data[i + 1].point.y);
        break;
      case CAIRO_PATH_LINE_TO:
        points.emplace_back(path->data[i + 1].point.x, path->data[i + 1].point.y);
        break;
      case CAIRO_PATH_CLOSE_PATH: finish(true); break;
      default: break;  // a flattened path has no curves
    }
  }
  // The last figure has no following move to finish it.
  finish(false);
  cairo_path_destroy(path);
  cairo_new_path(cr);
  for (const auto& [end, cap] : caps) addCap(cr, cap, end, width / 2);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  // Popping also restores the state saved by the push, so the cap, operator and fill rule set for
  // the group do not leak out.
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
}

// Applies the pen's width, join, cap and dashes to cr. Caps other than flat, round and square are
// refused before cr is changed.
Status setPenStroke(cairo_t* cr, const GpPen* pen, double w) {
  auto capOk = [](LineCap c) {
    return c == LineCapFlat || c == LineCapRound || c == LineCapSquare;
  };
  if (!capOk(pen->startCap) || !capOk(pen->endCap)) return NotImplemented;
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, pen->join == LineJoinRound   ? CAIRO_LINE_JOIN_ROUND
                          : pen->join == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
  // Cairo has one cap for both ends, so startCap is used here; strokeWithOwnCaps is the one that
  // honours endCap.
  cairo_set_line_cap(cr, pen->startCap == LineCapRound    ? CAIRO_LINE_CAP_ROUND
                         : pen->startCap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
  // Alternating drawn and skipped lengths in multiples of the width, so the pattern grows with the
  // pen: a dash at width 2 is 6 drawn, 2 skipped. Six entries fit the longest style.
  double dashes[6];
  int n = 0;
  switch (pen->dash) {
    case DashStyleDash: dashes[0] = 3 * w, dashes[1] = w, n = 2; break;
    case DashStyleDot: dashes[0] = w, dashes[1] = w, n = 2; break;
    case DashStyleDashDot:
      dashes[0] = 3 * w, dashes[1] = w, dashes[2] = w, dashes[3] = w, n = 4;
      break;
    case DashStyleDashDotDot:
      dashes[0] = 3 * w, dashes[1] = w, dashes[2] = w, dashes[3] = w, dashes[4] = w, dashes[5] = w,
      n = 6;
      break;
    default: break;
  }
  // For a solid pen the dash setting of cr is left untouched.
  if (n) cairo_set_dash(cr, dashes, n, 0);
  return Ok;
}

// ====================================================================== flat interface
namespace DllExports {

extern "C" {

// ---------------------------------------------------------------- brushes
Status GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!brush) return InvalidParameter;
  auto* b = new GpSolidFill();
  b->color = color;
  *brush = b;
  return Ok;
}
Status GdipSetSolidFillColor(GpSolidFill* b, ARGB color) {
  // The flag tells the brush kinds apart; a gradient has no single colour to set.
  if (!b || b->gradient) return InvalidParameter;
  b->color = color;
  return Ok;
}
Status GdipGetSolidFillColor(GpSolidFill* b, ARGB* color) {
  if (!b || !color || b->gradient) return InvalidParameter;
  *color = b->color;
  return Ok;
}

Status GdipCreateLineBrush(const PointF* p1, const PointF* p2, ARGB c1, ARGB c2, WrapMode wrap,
                           GpLineGradient** brush) {
  // Coinciding points give the gradient no direction. On refusal *brush is not written.
  if (!p1 || !p2 || !brush || (p1->X == p2->X && p1->Y == p2->Y) || wrap == WrapModeClamp)
    return InvalidParameter;
  auto* b = new GpLineGradient();
  b->gradient = true;
  b->x1 = p1->X;
  b->y1 = p1->Y;
  b->x2 = p2->X;
  b->y2 = p2->Y;
  b->c1 = c1;
  b->c2 = c2;
  b->wrap = wrap;
  *brush = b;
  return Ok;
}

// Centres the gradient line on the rectangle and makes it just long enough for the end colours to
// fall on opposite corners. The BOOL is ignored.
Status GdipCreateLineBrushFromRectWithAngle(const RectF* r, ARGB c1, ARGB c2, REAL angle, BOOL,
                                            WrapMode wrap, GpLineGradient** brush) {
  if (!r || !brush || r->Width <= 0 || r->Height <= 0) return InvalidParameter;
  // the gradient runs along the angle through the rectangle, from corner to opposite corner
  double a = angle * M_PI / 180.0;
  double dx = std::cos(a), dy = std::sin(a);
  double cx = r->X + r->Width / 2.0, cy = r->Y + r->Height / 2.0;
  // Half the rectangle's extent along the direction; abs keeps it positive for angles past 90. A
  // 100x50 rectangle at the origin and 45 degrees gives about 53, so the line runs from (12.5,
  // -12.5) to (87.5, 62.5).
  double half = (std::abs(dx) * r->Width + std::abs(dy) * r->Height) / 2.0;
  PointF p1(REAL(cx - dx * half), REAL(cy - dy * half)),
      p2(REAL(cx + dx * half), REAL(cy + dy * half));
  return GdipCreateLineBrush(&p1, &p2, c1, c2, wrap, brush);
}

Status GdipCreateLineBrushFromRect(const RectF* r, ARGB c1, ARGB c2, LinearGradientMode mode,
                                   WrapMode wrap, GpLineGradient** brush) {
  if (!r) return InvalidParameter;
  REAL angle = mode == LinearGradientModeHorizontal        ? 0.0f
               : mode == LinearGradientModeVertical        ? 90.0f
               : mode == LinearGradientModeForwardDiagonal ? 45.0f
                                                           : 135.0f;
  // Straight gradients take their points directly from the edges, which avoids the rounding of
  // sine and cosine. Running along an edge instead of the centre looks the same, as colour does
  // not vary across the line.
  if (mode == LinearGradientModeHorizontal || mode == LinearGradientModeVertical) {
    if (r->Width <= 0 || r->Height <= 0 || !brush) return InvalidParameter;
    PointF p1(r->X, r->Y);
    PointF p2 = mode == LinearGradientModeHorizontal ? PointF(r->X + r->Width, r->Y)
                                                     : PointF(r->X, r->Y + r->Height);
    return GdipCreateLineBrush(&p1, &p2, c1, c2, wrap, brush);
  }
  return GdipCreateLineBrushFromRectWithAngle(r, c1, c2, angle, FALSE, wrap, brush);
}

Status GdipSetLineWrapMode(GpLineGradient* b, WrapMode wrap) {
  if (!b || !b->gradient) return InvalidParameter;
  b->wrap = wrap;
  return Ok;
}

Status GdipDeleteBrush(GpBrush* b) { return deleteChecked(b); }

// The flag picks the class to create, then the assignment copies the GpBrush part, which holds all
// the fields patternFor reads.
Status GdipCloneBrush(GpBrush* b, GpBrush** clone) {
  if (!b || !clone) return InvalidParameter;
  GpBrush* c = b->gradient ? static_cast<GpBrush*>(new GpLineGradient())
                           : static_cast<GpBrush*>(new GpSolidFill());
  *c = *b;
  *clone = c;
  return Ok;
}

// ---------------------------------------------------------------- pens
Status GdipCreatePen1(ARGB color, REAL width, Unit, GpPen** pen) {
  if (!pen) return InvalidParameter;
  auto* p = new GpPen();
  p->color = color;
  p->width = width;
  p->brush = std::make_unique<GpSolidFill>();
  p->brush->color = color;
  *pen = p;
  return Ok;
}
// Makes a solid pen first, then swaps in a clone of the brush, so the caller keeps ownership of
// the one passed in.
Status GdipCreatePen2(GpBrush* brush, REAL width, Unit unit, GpPen** pen) {
  if (!brush || !pen) return InvalidParameter;
  Status s = GdipCreatePen1(brush->color, width, unit, pen);
  if (s == Ok) {
    GpBrush* c = nullptr;
    GdipCloneBrush(brush, &c);
    (*pen)->brush.reset(c);
  }
  return s;
}
Status GdipDeletePen(GpPen* p) { return deleteChecked(p); }
Status GdipSetPenWidth(GpPen* p, REAL w) { return assign(p, &GpPen::width, w); }
Status GdipGetPenWidth(GpPen* p, REAL* w) {
  return answer(p, w, [](const GpPen& x) { return x.width; });
}
// Replaces the brush, so a pen made from a gradient becomes solid.
Status GdipSetPenColor(GpPen* p, ARGB c) {
  if (!p) return InvalidParameter;
  p->color = c;
  p->brush = std::make_unique<GpSolidFill>();
  p->brush->color = c;
  return Ok;
}
Status GdipGetPenColor(GpPen* p, ARGB* c) {
  return answer(p, c, [](const GpPen& x) { return x.color; });
}
Status GdipSetPenDashStyle(GpPen* p, DashStyle s) {
  // Custom dashes are refused because no call here supplies a pattern, and setPenStroke would draw
  // them as a solid line.
  if (!p || s == DashStyleCustom) return InvalidParameter;
  p->dash = s;
  return Ok;
}
Status GdipSetPenLineJoin(GpPen* p, LineJoin j) { return assign(p, &GpPen::join, j); }
// Cap kinds are not checked here; setPenStroke reports NotImplemented for those it cannot draw.
Status GdipSetPenStartCap(GpPen* p, LineCap c) { return assign(p, &GpPen::startCap, c); }
Status GdipSetPenEndCap(GpPen* p, LineCap c) { return assign(p, &GpPen::endCap, c); }
Status GdipSetPenMode(GpPen* p, PenAlignment a) {
  if (!p) return InvalidParameter;
  // Strokes are drawn centred on the outline; a pen drawn inside it is not offered.
  if (a == PenAlignmentInset) return NotImplemented;
  p->alignment = a;
  return Ok;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
