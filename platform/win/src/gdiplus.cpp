// GDI+ drawn with cairo: graphics with state, clip and transform, brushes, pens, paths,
// fonts and strings, and bitmaps decoded from PNG.
#include "gdiplus.h"

#include <lodepng.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "gdi_internal.h"

using namespace qxwin;

namespace Gdiplus {

// ====================================================================== objects
class GpBrush {
 public:
  // Pens hold brushes through this base type and GdipDeleteBrush deletes through it, so the
  // destructor must stay virtual.
  virtual ~GpBrush() = default;
  // Chooses which of the fields below count: false means patternFor reads only color, true means
  // it reads the two points, c1, c2 and wrap.
  bool gradient = false;
  ARGB color = 0xFF000000;
  // End points of the gradient in world coordinates. They follow the world transform because the
  // pattern is set as source while the device matrix is in force.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ARGB c1 = 0, c2 = 0;
  WrapMode wrap = WrapModeTile;
};
// The two derived brushes add no fields, which is what lets GdipCloneBrush copy one by assigning
// the base part. A field added to either would be lost in a clone.
class GpSolidFill : public GpBrush {};
class GpLineGradient : public GpBrush {};

// Line style plus the brush that paints it. strokeWith paints from brush and never from color;
// color is kept beside it for GdipGetPenColor, so code that changes one must keep the other in
// step.
class GpPen {
 public:
  ARGB color = 0xFF000000;
  REAL width = 1;
  // Owned by the pen. GdipCreatePen1 fills it, GdipCreatePen2 replaces it with a clone of the
  // caller's brush, and GdipSetPenColor swaps in a solid one.
  std::unique_ptr<GpBrush> brush;
  DashStyle dash = DashStyleSolid;
  LineJoin join = LineJoinMiter;
  LineCap startCap = LineCapFlat, endCap = LineCapFlat;
  PenAlignment alignment = PenAlignmentCenter;
};

// A family keeps two names: the one the caller asked for, which is reported back, and the one
// resolveFamily returned, which is used for measuring and drawing.
class GpFontFamily {
 public:
  std::u16string name;
  std::string resolved;
};

// Holds copies of the family's two names, so the family may be deleted once the font exists. The
// size stays in its own unit until emPixels turns it into pixels for a given resolution.
class GpFont {
 public:
  std::u16string familyName;
  std::string resolved;
  REAL size = 0;
  INT style = 0;
  Unit unit = UnitPoint;
  // The size is not part of the result. Callers pass it separately as an em in pixels, because it
  // depends on the resolution of the target.
  FontSpec spec() const {
    FontSpec s;
    s.family = resolved;
    s.bold = style & FontStyleBold;
    s.italic = style & FontStyleItalic;
    s.underline = style & FontStyleUnderline;
    s.strikeout = style & FontStyleStrikeout;
    return s;
  }
};

// The defaults here match what layoutParams uses when a caller passes no format at all; change
// both together.
class GpStringFormat {
 public:
  INT flags = 0;
  StringAlignment align = StringAlignmentNear, lineAlign = StringAlignmentNear;
  StringTrimming trimming = StringTrimmingCharacter;
  INT hotkey = HotkeyPrefixNone;
  bool typographic = false;
  bool generic = false;  // the shared generic formats are never deleted
};

// Owns its cairo surface through a raw pointer. Copying the object would destroy the surface
// twice, which is why GdipCloneImage builds a new one field by field.
class GpImage {
 public:
  virtual ~GpImage() {
    if (surface) cairo_surface_destroy(surface);
  }
  // Each pixel is a native 32-bit word with alpha on top, then red, green and blue, each colour
  // already multiplied by alpha. Code that touches pixels directly must convert to and from the
  // straight ARGB that callers use.
  cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied
  int width = 0, height = 0;
  REAL dpiX = 96, dpiY = 96;
  // The format the caller named when creating the bitmap. It is only reported back: the surface
  // itself is ARGB32 whatever stands here.
  PixelFormat format = PixelFormat32bppARGB;
  // LockBits
  std::vector<uint32_t> lockBuffer;
  std::vector<uint8_t> lockBytes;  // 24-bit locks: rows of blue, green, red, padded to 4 bytes
  // One lock at a time. While it is set the caller holds a pointer into one of the buffers above,
  // so they must not be resized.
  bool locked = false;
  // The locked area in image pixels. Buffer rows count from its top left corner, not from that of
  // the image.
  Rect lockRect;
  UINT lockFlags = 0;
  PixelFormat lockFormat = 0;
  // ImageLockModeUserInputBuf: the caller's rows, read into and written back from
  uint8_t* userScan0 = nullptr;
  // May be negative when the caller's rows run upwards in memory; GdipBitmapLockBits compares its
  // absolute value with the row length.
  INT userStride = 0;
};
class GpBitmap : public GpImage {};

class GpMatrix {
 public:
  // Maps a point as x' = xx*x + xy*y + x0 and y' = yx*x + yy*y + y0.
  cairo_matrix_t m;
  GpMatrix() { cairo_matrix_init_identity(&m); }
};

// A path is a list of recorded steps, turned into cairo calls by replayPath each time it is drawn,
// measured or used as a clip. The meaning of v depends on the kind: point pairs for Line and
// Polygon, four points for Bezier, x, y, width, height for Rectangle and Ellipse, the same plus
// start and sweep in degrees for Arc, and nothing for Start and Close.
class GpPath {
 public:
  enum Kind { Line, Bezier, Arc, Rectangle, Ellipse, Polygon, Start, Close };
  struct Op {
    Kind kind;
    std::vector<double> v;
  };
  FillMode fill = FillModeAlternate;
  std::vector<Op> ops;
};

// A region only records its steps. They become pixels in GdipSetClipRegion, since a mask needs the
// size and transform of a particular graphics; the same region can therefore cover different
// pixels after the transform changes.
class GpRegion {
 public:
  struct Op {
    CombineMode mode;
    // A copy made when the step was added, so later edits to the caller's path do not reach the
    // region.
    std::shared_ptr<GpPath> path;
  };
  bool infinite = true;  // the starting shape: everything or nothing
  // Applied in order to the starting shape; the order matters for modes such as exclude and
  // complement.
  std::vector<Op> ops;
};

class GpFontCollection {};
class GpImageAttributes {};

namespace {

// Startups not yet matched by a shutdown. The drawing functions do not consult it.
std::atomic<int> gStarted{0};

// ---------------------------------------------------------------- path replay
void replayPath(cairo_t* cr, const GpPath& p) {
  // True while the current figure has an end point to continue from. The next segment is then
  // joined to it by a straight line; otherwise it begins a new figure with a move.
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
        // After a close cairo's current point is back at the start of the figure. Clearing the
        // flag makes the next segment move to its own start instead of drawing a line from there.
        open = false;
        break;
      case GpPath::Line:
        // Only the first point can begin a figure. If a figure is open at (5,5), the points (0,0)
        // and (10,0) give a connecting line to (0,0) and then the line to (10,0). The bound i + 1
        // keeps a lone trailing number from being read as a point.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
          if (!open && i == 0) cairo_move_to(cr, v[0], v[1]);
          else cairo_line_to(cr, v[i], v[i + 1]);
          open = true;
        }
        break;
      case GpPath::Bezier:
        // The curve's first control point is its start, so it is reached by a move or a joining
        // line, and the other three go to cairo_curve_to.
        if (!open) cairo_move_to(cr, v[0], v[1]);
        else cairo_line_to(cr, v[0], v[1]);
        cairo_curve_to(cr, v[2], v[3], v[4], v[5], v[6], v[7]);
        open = true;
        break;
      case GpPath::Arc: {
        double x = v[0], y = v[1], w = v[2], h = v[3], start = v[4], sweep = v[5];
        // A zero scale would make the matrix singular and put the cairo context into an error
        // state, after which it would draw nothing more.
        if (w <= 0 || h <= 0) break;
        cairo_matrix_t saved;
        // The arc is drawn as part of a unit circle under a temporary translate and scale. For x =
        // 10 and w = 20 the centre is 20 and the scale 10. The matrix must be put back before any
        // stroke, or the pen's width would be scaled too.
        cairo_get_matrix(cr, &saved);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        // Degrees to radians. Both count from the x axis towards the y axis, so with y pointing
        // down a start of 90 is the bottom of the circle.
        double a0 = start * M_PI / 180, a1 = (start + sweep) * M_PI / 180;
        // cairo_arc draws a line from the current point to the arc's start. That is the wanted
        // join inside an open figure; for a new figure the sub-path call drops the old point
        // first.
        if (!open) cairo_new_sub_path(cr);
        // cairo_arc raises the end angle by full turns until it is not below the start, so a sweep
        // of -90 would come out as 270 degrees. Negative sweeps need the other call.
        if (sweep >= 0) cairo_arc(cr, 0, 0, 1, a0, a1);
        else cairo_arc_negative(cr, 0, 0, 1, a0, a1);
        cairo_set_matrix(cr, &saved);
        open = true;
        break;
      }
      case GpPath::Rectangle:
        // cairo_rectangle makes a closed figure of its own, so nothing may be joined to it
        // afterwards.
        cairo_rectangle(cr, v[0], v[1], v[2], v[3]);
        open = false;
        break;
      case GpPath::Ellipse: {
        // An empty ellipse adds nothing and leaves open as it was, for the same reason of a
        // singular scale as in the arc.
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
        // Fewer than two points make no figure.
        if (v.size() < 4) break;
        cairo_move_to(cr, v[0], v[1]);
        for (size_t i = 2; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
        cairo_close_path(cr);
        open = false;
        break;
    }
  }
}

// Sizes are not checked, so a rectangle of zero size gives a path that covers nothing.
// GdipSetClipRegion relies on that to start from an empty shape.
GpPath rectPath(double x, double y, double w, double h) {
  GpPath p;
  p.ops.push_back({GpPath::Rectangle, {x, y, w, h}});
  return p;
}

// ---------------------------------------------------------------- clip (device space)
struct Clip {
  // A clip takes one of three forms: infinite (no clipping, the other fields ignored), a rectangle
  // when isRect is set, or else the mask. Code that reads a clip has to test them in that order.
  bool infinite = true;
  bool isRect = false;
  // In surface pixels, after world transform, page scale and origin. Later changes to the
  // transform do not move a clip already set.
  double rx = 0, ry = 0, rw = 0, rh = 0;
  // Shared between the current clip, saved states and graphics that copied the clip. A mask is
  // never painted on once stored here; combining always makes a new one.
  std::shared_ptr<cairo_surface_t> mask;  // A8, size of the target
};

// Sizes below one are raised to one so the surface is never empty. A new image surface starts
// fully transparent, which means nothing is inside the mask, and full paints it opaque so that
// everything is.
std::shared_ptr<cairo_surface_t> newMask(int w, int h, bool full) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, w), std::max(1, h));
  if (full) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // The last holder of the pointer destroys the surface.
  return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
}

// A snapshot of the settings a caller can change, without the target itself. GdipSaveGraphics
// fills it by position, so new fields must be added in the same place in both.
struct SavedState {
  GraphicsState id;
  cairo_matrix_t world;
  Unit pageUnit;
  REAL pageScale;
  SmoothingMode smoothing;
  PixelOffsetMode pixelOffset;
  TextRenderingHint textHint;
  InterpolationMode interpolation;
  CompositingMode compositing;
  Clip clip;
};

}  // namespace

// Drawing state for exactly one target, either a device context or an image. Setters only store
// values; each drawing call goes through begin, which turns the state into a cairo context with
// clip, matrix and operator, then adds its path or picture, and hands the context back through
// end.
class GpGraphics {
 public:
  HDC hdc = nullptr;
  // Not owned. The image has to outlive the graphics, since drawing, the resolution and the size
  // are all read from it.
  GpImage* image = nullptr;
  cairo_matrix_t world;
  Unit pageUnit = UnitDisplay;
  REAL pageScale = 1;
  SmoothingMode smoothing = SmoothingModeNone;
  PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
  TextRenderingHint textHint = TextRenderingHintSystemDefault;
  InterpolationMode interpolation = InterpolationModeBilinear;
  CompositingMode compositing = CompositingModeSourceOver;
  Clip clip;
  // Oldest first. Restoring a state drops it together with those after it.
  std::vector<SavedState> saved;
  // Counts up and is never rewound, so an id that was restored or dropped cannot match a later
  // state.
  GraphicsState nextState = 1;
  // Set while a DC is lent, for either kind of target; a second GdipGetDC is refused until it is
  // released.
  HDC lentDc = nullptr;  // a DC handed out by GetDC for an image graphics
  HBITMAP lentBitmap = nullptr;
  // What the memory DC held before the copy was selected, needed to take the copy out again before
  // deleting it.
  HGDIOBJ lentOld = nullptr;
  GpGraphics() { cairo_matrix_init_identity(&world); }

  // The horizontal resolution of an image also serves for page units and font sizes; only
  // GdipGetDpiY and GdipDrawImage look at the vertical one.
  REAL dpi() const { return image ? image->dpiX : REAL(dcDpi()); }

  // Size of the picture that clip masks cover.
  bool targetSize(int* w, int* h) const {
    if (image) {
      *w = image->width;
      *h = image->height;
      return true;
    }
    // A DC's surface is looked up anew each time rather than kept, and the size is that of the
    // whole surface, not of a part of it.
    DcTarget t;
    if (!dcTarget(hdc, &t)) return false;
    *w = t.surface->width;
    *h = t.surface->height;
    return true;
  }

  // Offset of the DC's drawing area inside its surface, in pixels. Falls back to zero if the DC
  // gives no target.
  POINT origin() const {
    if (image) return POINT{0, 0};
    DcTarget t;
    if (!dcTarget(hdc, &t)) return POINT{0, 0};
    return t.origin;
  }

  // Surface pixels for one page unit. At 96 dpi and scale 1 a point is 96 / 72 = 1.33 pixels and a
  // millimetre 96 / 25.4 = 3.78. Display and pixel units use the scale alone.
  double pageFactor() const {
    double d = dpi();
    switch (pageUnit) {
      case UnitPoint: return pageScale * d / 72.0;
      case UnitInch: return pageScale * d;
      case UnitDocument: return pageScale * d / 300.0;
      case UnitMillimeter: return pageScale * d / 25.4;
      default: return pageScale;
    }
  }

  // world -> surface pixels (without the pixel offset)
  cairo_matrix_t deviceMatrix() const {
    // cairo_matrix_multiply applies its first operand first, so a point goes through world, then
    // page scale, then origin. With a world shift of 10, factor 2 and origin 5, x = 1 becomes (1 +
    // 10) * 2 + 5 = 27. The origin has to come last, or the page scale would enlarge it.
    cairo_matrix_t page, m, base;
    double f = pageFactor();
    cairo_matrix_init_scale(&page, f, f);
    cairo_matrix_multiply(&m, &world, &page);
    POINT o = origin();
    cairo_matrix_init_translate(&base, o.x, o.y);
    cairo_matrix_t out;
    cairo_matrix_multiply(&out, &m, &base);
    return out;
  }

  // Looks for three modes only, since GdipSetSmoothingMode already stores default and high speed
  // as none.
  bool antialias() const { return smoothing == SmoothingModeHighQuality || smoothing == SmoothingModeAntiAlias || smoothing == SmoothingModeAntiAlias8x8; }

  // A cairo context with the device transform and both clips set; drawing into a group
  // when the clip is a mask.
  cairo_t* begin(DcTarget* t, bool* grouped) {
    // Returns null only when the DC gives no context. Otherwise the caller must call end with the
    // same target and flag, on error paths too, or the context and the group stay open.
    cairo_t* cr = nullptr;
    *grouped = false;
    if (image) {
      cr = cairo_create(image->surface);
    } else {
      cr = dcCairo(hdc, t);
      if (!cr) return nullptr;
      // The clip below is in surface pixels, so it has to be set under the identity matrix, before
      // the device matrix.
      cairo_identity_matrix(cr);
    }
    if (!clip.infinite && clip.isRect) {
      cairo_rectangle(cr, clip.rx, clip.ry, clip.rw, clip.rh);
      cairo_clip(cr);
    }
    if (!clip.infinite && !clip.isRect && clip.mask) {
      // Cairo cannot clip to a mask directly. Drawing goes to a temporary group instead, and end
      // paints that group through the mask.
      cairo_push_group(cr);
      *grouped = true;
    }
    cairo_matrix_t m = deviceMatrix();
    // GDI+ puts pixel centres on whole coordinates in these modes, cairo on halves. A vertical
    // line of width 1 at x = 10 spans 9.5 to 10.5 and would smear over two columns; shifted by
    // half a pixel it fills column 10 exactly. The shift is added after scaling, so it is half a
    // device pixel at any zoom.
    if (antialias() && (pixelOffset == PixelOffsetModeDefault || pixelOffset == PixelOffsetModeNone ||
                        pixelOffset == PixelOffsetModeHighSpeed))
      m.x0 += 0.5, m.y0 += 0.5;
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, antialias() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    // Source copy replaces the pixels including their alpha; otherwise colours are blended over
    // what is there.
    cairo_set_operator(cr, compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    return cr;
  }

  void end(DcTarget& t, cairo_t* cr, bool grouped) {
    // Popping the group brings back the state from before it was pushed, so the matrix and
    // operator set by begin no longer apply. The identity matrix puts the mask, which is as large
    // as the surface, at its own pixels.
    if (grouped) {
      cairo_pop_group_to_source(cr);
      cairo_identity_matrix(cr);
      cairo_mask_surface(cr, clip.mask.get(), 0, 0);
    }
    if (image) {
      cairo_destroy(cr);
      // Pixels are also read and written directly elsewhere in this code, which needs cairo's
      // pending drawing finished first.
      cairo_surface_flush(image->surface);
    } else {
      dcDone(t, cr);
    }
  }
};

namespace {

// Gives a new pattern that the caller must destroy. ARGB is taken apart with straight alpha, as
// cairo expects: 0x80FF0000 becomes red 1.0 with alpha 128 / 255 = 0.50.
cairo_pattern_t* patternFor(const GpBrush* b) {
  auto comp = [](ARGB c, int shift) { return ((c >> shift) & 0xFF) / 255.0; };
  if (!b->gradient)
    return cairo_pattern_create_rgba(comp(b->color, 16), comp(b->color, 8), comp(b->color, 0), comp(b->color, 24));
  cairo_pattern_t* p = cairo_pattern_create_linear(b->x1, b->y1, b->x2, b->y2);
  cairo_pattern_add_color_stop_rgba(p, 0, comp(b->c1, 16), comp(b->c1, 8), comp(b->c1, 0), comp(b->c1, 24));
  cairo_pattern_add_color_stop_rgba(p, 1, comp(b->c2, 16), comp(b->c2, 8), comp(b->c2, 0), comp(b->c2, 24));
  // What happens beyond the two end points: clamp holds the end colours, tile starts over, and the
  // flipping modes all become a mirrored repeat, because a linear gradient varies along one
  // direction only.
  switch (b->wrap) {
    case WrapModeClamp: cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD); break;
    case WrapModeTile: cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT); break;
    default: cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT); break;
  }
  return p;
}

// Fills or strokes a path built by `build` in world coordinates.
template <typename Build>
Status fillWith(GpGraphics* g, const GpBrush* brush, FillMode mode, Build build) {
  // Arguments are checked before begin, so a refusal leaves no context to close.
  if (!g || !brush) return InvalidParameter;
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  // The path is transformed as it is added, and the source below is fixed to the matrix in force
  // when it is set. Both happen under the device matrix, so shape and gradient share world
  // coordinates.
  build(cr);
  cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_pattern_t* p = patternFor(brush);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can go now.
  cairo_pattern_destroy(p);
  g->end(t, cr, grouped);
  return Ok;
}

// The pen's joins, caps and dashes on `cr` for a line `w` wide. Caps are drawn flat, round
// or square, the same at both ends; other caps, and different caps at the two ends, are
// not offered and answer NotImplemented.
Status setPenStroke(cairo_t* cr, const GpPen* pen, double w) {
  // The caps are checked before anything is changed on the context. All widths and dashes below
  // are in user units, so the matrix current at stroke time scales them.
  auto capOk = [](LineCap c) { return c == LineCapFlat || c == LineCapRound || c == LineCapSquare; };
  if (pen->startCap != pen->endCap || !capOk(pen->startCap)) return NotImplemented;
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, pen->join == LineJoinRound ? CAIRO_LINE_JOIN_ROUND
                          : pen->join == LineJoinBevel ? CAIRO_LINE_JOIN_BEVEL
                                                       : CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, pen->startCap == LineCapRound ? CAIRO_LINE_CAP_ROUND
                         : pen->startCap == LineCapSquare ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
  // Alternating lengths of line and gap, six at most, in multiples of the line width. A dash-dot
  // pen of width 2 gives 6 on, 2 off, 2 on, 2 off.
  double dashes[6];
  int n = 0;
  switch (pen->dash) {
    case DashStyleDash: dashes[0] = 3 * w, dashes[1] = w, n = 2; break;
    case DashStyleDot: dashes[0] = w, dashes[1] = w, n = 2; break;
    case DashStyleDashDot: dashes[0] = 3 * w, dashes[1] = w, dashes[2] = w, dashes[3] = w, n = 4; break;
    case DashStyleDashDotDot:
      dashes[0] = 3 * w, dashes[1] = w, dashes[2] = w, dashes[3] = w, dashes[4] = w, dashes[5] = w, n = 6;
      break;
    default: break;
  }
  // n stays 0 for a solid pen, and then no dash is set.
  if (n) cairo_set_dash(cr, dashes, n, 0);
  return Ok;
}

// Like fillWith, with one difference: the pen's width is settled after begin, because the
// one-pixel minimum depends on the final matrix.
template <typename Build>
Status strokeWith(GpGraphics* g, const GpPen* pen, Build build) {
  if (!g || !pen) return InvalidParameter;
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  build(cr);
  // A pen narrower than one pixel draws one pixel wide.
  double w = pen->width;
  // Measures how many device pixels one unit along the x axis covers. At a zoom of 0.25 a pen of
  // width 1 would be a quarter pixel wide, so w becomes 1 / 0.25 = 4 units, which is one pixel. A
  // width of 0 is raised the same way, and the test on scale avoids a division by zero.
  double ux = 1, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  double scale = std::sqrt(ux * ux + uy * uy);
  if (w * scale < 1.0 && scale > 0) w = 1.0 / scale;
  // A pen that cannot be drawn is found out only here, with the context already open. The path is
  // dropped and end still runs, so nothing is drawn but the context and a possible group are
  // closed.
  if (Status st = setPenStroke(cr, pen, w); st != Ok) {
    cairo_new_path(cr);
    g->end(t, cr, grouped);
    return st;
  }
  cairo_pattern_t* p = patternFor(pen->brush ? pen->brush.get() : nullptr);
  cairo_set_source(cr, p);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  g->end(t, cr, grouped);
  return Ok;
}

// ---------------------------------------------------------------- clip combination
Status combineClip(GpGraphics* g, const GpPath& shape, CombineMode mode, bool shapeIsRect, double rx, double ry,
                   double rw, double rh) {
  // Adds a shape in world coordinates to the clip. Rectangles stay rectangles as long as the
  // transform and the mode allow it, which keeps clipping cheap; everything else goes through
  // masks of the target's size. The rectangle arguments are read only when shapeIsRect is set, and
  // shape must describe the same area.
  int tw, th;
  if (!g->targetSize(&tw, &th)) return GenericError;
  cairo_matrix_t m = g->deviceMatrix();
  // Without rotation or shear a rectangle stays one on the surface. A quarter turn also fails this
  // test and takes the mask route.
  bool axisAligned = m.xy == 0 && m.yx == 0;
  Clip& c = g->clip;
  if (shapeIsRect && axisAligned) {
    // A negative scale swaps the edges, so they are sorted afterwards. With xx = -1 and x0 = 100,
    // the range 10 to 30 becomes 90 and 70, giving left 70 and right 90.
    double x0 = m.xx * rx + m.x0, y0 = m.yy * ry + m.y0;
    double x1 = m.xx * (rx + rw) + m.x0, y1 = m.yy * (ry + rh) + m.y0;
    double l = std::min(x0, x1), t = std::min(y0, y1), r = std::max(x0, x1), b = std::max(y0, y1);
    // Intersecting with an unlimited clip is the same as replacing it.
    if (mode == CombineModeReplace || (mode == CombineModeIntersect && c.infinite)) {
      c = Clip{false, true, l, t, r - l, b - t, nullptr};
      return Ok;
    }
    if (mode == CombineModeIntersect && c.isRect) {
      // Rectangles that do not meet give a negative size, cut to zero. For 0 to 10 and 20 to 30
      // the left is 20, the right 10 and the width 0: still a rectangle clip, but one that lets
      // nothing through.
      double nl = std::max(l, c.rx), nt = std::max(t, c.ry);
      double nr = std::min(r, c.rx + c.rw), nb = std::min(b, c.ry + c.rh);
      c.rx = nl;
      c.ry = nt;
      c.rw = std::max(0.0, nr - nl);
      c.rh = std::max(0.0, nb - nt);
      return Ok;
    }
    // Adding to an unlimited clip leaves it unlimited.
    if (mode == CombineModeUnion && c.infinite) return Ok;
  }
  // general case: masks
  std::shared_ptr<cairo_surface_t> current;
  // First the present clip is drawn as a mask of its own. An unlimited one becomes a full mask, so
  // from here on the clip ends at the edges of the target.
  if (c.infinite) {
    current = newMask(tw, th, true);
  } else if (c.isRect) {
    current = newMask(tw, th, false);
    cairo_t* cr = cairo_create(current.get());
    cairo_rectangle(cr, c.rx, c.ry, c.rw, c.rh);
    cairo_fill(cr);
    cairo_destroy(cr);
  } else {
    current = newMask(tw, th, false);  // copy: saved states share the old mask
    cairo_t* cr = cairo_create(current.get());
    cairo_set_source_surface(cr, c.mask.get(), 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // The shape goes on its own mask under the device matrix. Combining two finished masks lets soft
  // edges take part in each mode, not just whole pixels.
  auto shapeMask = newMask(tw, th, false);
  {
    cairo_t* cr = cairo_create(shapeMask.get());
    cairo_set_matrix(cr, &m);
    replayPath(cr, shape);
    cairo_set_fill_rule(cr, shape.fill == FillModeWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_t* cr = cairo_create(current.get());
  // The present clip is the destination and the shape the source. Where the clip is 1 and the
  // shape 0.25, intersect leaves 0.25, union 1, xor 0.75, exclude 0.75 and complement 0.
  cairo_operator_t op = CAIRO_OPERATOR_SOURCE;
  switch (mode) {
    case CombineModeReplace: op = CAIRO_OPERATOR_SOURCE; break;
    case CombineModeIntersect: op = CAIRO_OPERATOR_IN; break;
    case CombineModeUnion: op = CAIRO_OPERATOR_OVER; break;
    case CombineModeXor: op = CAIRO_OPERATOR_XOR; break;
    case CombineModeExclude: op = CAIRO_OPERATOR_DEST_OUT; break;
    case CombineModeComplement: op = CAIRO_OPERATOR_OUT; break;
  }
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, shapeMask.get(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // maskBounds reads the bytes of the mask directly, so drawing must have reached them.
  cairo_surface_flush(current.get());
  c = Clip{false, false, 0, 0, 0, 0, current};
  return Ok;
}

// Scans the whole mask for the box around its non-zero pixels. Right and bottom are exclusive: a
// single pixel at (3,5) gives 3, 5, 4, 6. Returns false for an empty mask and then leaves the four
// results unset.
bool maskBounds(cairo_surface_t* m, double* l, double* t, double* r, double* b) {
  cairo_surface_flush(m);
  int w = cairo_image_surface_get_width(m), h = cairo_image_surface_get_height(m);
  int stride = cairo_image_surface_get_stride(m);
  const unsigned char* d = cairo_image_surface_get_data(m);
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

// ---------------------------------------------------------------- images
GpBitmap* bitmapFromRGBA(const std::vector<unsigned char>& rgba, unsigned w, unsigned h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
  // On failure cairo returns a surface in an error state rather than null, so the status has to be
  // asked and the surface still destroyed.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      const unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
      unsigned a = p[3];
      // The stride is in bytes and may be larger than the row, so the row is found before the
      // cast. Colours are multiplied by alpha on the way in: 200, 100, 0 with alpha 128 becomes
      // 100, 50, 0, the word 0x80643200.
      auto* o = reinterpret_cast<uint32_t*>(d + size_t(y) * stride) + x;
      *o = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
    }
  // Cairo must be told that its pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  auto* b = new GpBitmap();
  b->surface = s;
  b->width = int(w);
  b->height = int(h);
  return b;
}

// The common end of loading from a file and from a stream. The result is null unless Ok is
// returned; the caller then owns the bitmap.
Status decodeImage(const std::vector<unsigned char>& bytes, GpBitmap** out) {
  *out = nullptr;
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kPng, 8) != 0) return InvalidParameter;  // only PNG here
  // A default state asks lodepng for 8-bit RGBA whatever the file holds, the layout bitmapFromRGBA
  // expects, and it keeps the file's resolution for use below.
  lodepng::State state;
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  if (lodepng::decode(rgba, w, h, state, bytes) != 0) return InvalidParameter;
  GpBitmap* b = bitmapFromRGBA(rgba, w, h);
  if (!b) return OutOfMemory;
  // Unit 1 is pixels per metre, and an inch is 0.0254 metres: 3780 per metre gives 96.01 dpi.
  // Without that entry the bitmap keeps its default of 96.
  if (state.info_png.phys_defined && state.info_png.phys_unit == 1) {
    b->dpiX = REAL(state.info_png.phys_x * 0.0254);
    b->dpiY = REAL(state.info_png.phys_y * 0.0254);
  }
  *out = b;
  return Ok;
}

// Reads from the stream's current position to its end; the stream is not rewound. After a failure
// out may hold the part read so far.
bool readStream(IStream* stream, std::vector<unsigned char>* out) {
  out->clear();
  unsigned char buf[65536];
  for (;;) {
    ULONG got = 0;
    HRESULT hr = stream->Read(buf, sizeof buf, &got);
    if (FAILED(hr)) return false;
    out->insert(out->end(), buf, buf + got);
    // A read shorter than the buffer marks the end. If the length is an exact multiple of the
    // buffer, one more read returns nothing and ends the loop.
    if (got < sizeof buf) return true;
  }
}

// Backslashes become slashes so that Windows paths open on other systems. An empty file counts as
// a failure, the same as one that cannot be read.
bool readFile(const WCHAR* file, std::vector<unsigned char>* out) {
  std::string path = toUtf8(file);
  for (auto& c : path)
    if (c == '\\') c = '/';
  return lodepng::load_file(*out, path) == 0 && !out->empty();
}

// Height of the em in pixels at the given resolution: 12 points at 96 dpi are 12 * 96 / 72 = 16.
// The world transform is not included, since it scales the text when it is drawn.
double emPixels(const GpFont* f, double dpi) {
  switch (f->unit) {
    case UnitPoint: return f->size * dpi / 72.0;
    case UnitInch: return f->size * dpi;
    case UnitDocument: return f->size * dpi / 300.0;
    case UnitMillimeter: return f->size * dpi / 25.4;
    default: return f->size;  // world, display and pixel units
  }
}

// Accepts a null format and fills in the defaults. Both drawing and measuring take their
// parameters from here, so a string is measured as it will be drawn.
TextLayoutParams layoutParams(const GpStringFormat* f, const RectF& r, double em) {
  TextLayoutParams p;
  p.x = r.X;
  p.y = r.Y;
  p.width = r.Width;
  p.height = r.Height;
  INT flags = f ? f->flags : 0;
  p.wrap = !(flags & StringFormatFlagsNoWrap);
  p.lineLimit = flags & StringFormatFlagsLineLimit;
  p.align = f ? int(f->align) : 0;
  p.lineAlign = f ? int(f->lineAlign) : 0;
  p.trimming = f ? int(f->trimming) : int(StringTrimmingCharacter);
  p.hotkey = f ? f->hotkey : 0;
  // Ordinary formats leave a sixth of an em free beside the text, 3 pixels for an em of 18;
  // typographic ones leave none. GdipMeasureString uses the same fraction, so change both
  // together.
  p.padding = (f && f->typographic) ? 0 : em / 6.0;
  return p;
}

// Shared by the delete functions. Brushes and images are deleted through their base class, which
// their virtual destructors allow.
template <typename T>
Status deleteChecked(T* p) {
  if (!p) return InvalidParameter;
  delete p;
  return Ok;
}

}  // namespace

namespace {
// Prepend: the new transform applies first (in world space); append: after.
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
cairo_matrix_t rotation(REAL degrees) {
  cairo_matrix_t m;
  // Positive angles turn from the x axis towards the y axis, which is clockwise on a surface where
  // y points down.
  cairo_matrix_init_rotate(&m, degrees * M_PI / 180.0);
  return m;
}

// The order decides whether the old transform acts on the new one. With target a scale by 2 and m
// a shift by 10, prepending takes x = 1 to (1 + 10) * 2 = 22, appending to 1 * 2 + 10 = 12.
void combine(cairo_matrix_t* target, const cairo_matrix_t& m, MatrixOrder order) {
  cairo_matrix_t r;
  if (order == MatrixOrderPrepend) cairo_matrix_multiply(&r, &m, target);
  else cairo_matrix_multiply(&r, target, &m);
  *target = r;
}
}  // namespace

namespace {
// Makes a new family on each call, which the caller must delete, unlike the generic string
// formats, which are shared. There is no not-found answer here: whatever resolveFamily gives is
// taken.
Status generic(const char16_t* name, GpFontFamily** family) {
  if (!family) return InvalidParameter;
  auto* f = new GpFontFamily();
  f->name = name;
  f->resolved = resolveFamily(name, true);
  *family = f;
  return Ok;
}
}  // namespace

namespace {
// Font metrics in design units on an em of 2048: which is 0 for the em itself, 1 for ascent, 2 for
// descent and 3 for line spacing. Measuring at an em of 2048 pixels makes pixels equal units, so
// an ascent of 0.9 em gives 1843.
Status designMetric(const GpFontFamily* f, INT style, UINT16* out, int which) {
  if (!f || !out) return InvalidParameter;
  FontSpec s;
  s.family = f->resolved;
  s.bold = style & FontStyleBold;
  s.italic = style & FontStyleItalic;
  FontMetrics m = fontMetrics(s, 2048.0);
  double v = which == 0 ? 2048 : which == 1 ? m.ascent : which == 2 ? m.descent : m.lineSpacing;
  *out = UINT16(std::lround(v));
  return Ok;
}
}  // namespace

// ====================================================================== flat interface
namespace DllExports {

extern "C" {

// The token is the new count of startups, so it is never zero, the value that GdiplusShutdown
// ignores.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 2) return UnsupportedGdiplusVersion;
  // A caller that suppresses the background thread is expected to receive hooks, so it must give a
  // place for them. They are set to null below.
  if (input->SuppressBackgroundThread && !output) return InvalidParameter;
  if (output) {
    output->NotificationHook = nullptr;
    output->NotificationUnhook = nullptr;
  }
  *token = ULONG_PTR(++gStarted);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  // The token is tested only for zero. A shutdown without a matching startup leaves the count at
  // zero.
  if (token && gStarted > 0) --gStarted;
}

// ---------------------------------------------------------------- graphics
Status GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  // This lookup only tests the DC. Its result is not kept, because begin asks again at each
  // drawing call.
  DcTarget t;
  if (!hdc || !dcTarget(hdc, &t)) return OutOfMemory;  // what GDI+ answers for a bad DC
  auto* g = new GpGraphics();
  g->hdc = hdc;
  *graphics = g;
  return Ok;
}

Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics) return InvalidParameter;
  auto* g = new GpGraphics();
  g->image = image;
  *graphics = g;
  return Ok;
}

Status GdipDeleteGraphics(GpGraphics* g) {
  if (!g) return InvalidParameter;
  // A DC still lent out is taken back first: for an image that copies the pixels drawn on it into
  // the image and frees the DC and its bitmap.
  if (g->lentDc) GdipReleaseDC(g, g->lentDc);
  delete g;
  return Ok;
}

// Lends a DC for plain GDI drawing. A graphics on a DC returns that very DC; one on an image makes
// a copy, so GDI drawing reaches the image only at GdipReleaseDC, which overwrites the whole image
// with the copy.
Status GdipGetDC(GpGraphics* g, HDC* hdc) {
  if (!g || !hdc) return InvalidParameter;
  if (g->lentDc) return ObjectBusy;
  if (!g->image) {
    *hdc = g->hdc;
    g->lentDc = g->hdc;
    return Ok;
  }
  // a memory DC over a copy of the image; ReleaseDC writes it back
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = g->image->width;
  // A negative height makes the rows run from top to bottom, the same order as in the cairo
  // surface.
  bi.bmiHeader.biHeight = -g->image->height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  // Either of the two may have failed, so whichever exists is freed.
  if (!bm || !dc) {
    if (bm) DeleteObject(bm);
    if (dc) DeleteDC(dc);
    return OutOfMemory;
  }
  cairo_surface_flush(g->image->surface);
  int stride = cairo_image_surface_get_stride(g->image->surface);
  // Rows are copied one by one because the surface may pad its rows, while a 32-bit bitmap row is
  // exactly width times 4 bytes.
  for (int y = 0; y < g->image->height; ++y)
    std::memcpy(static_cast<unsigned char*>(bits) + size_t(y) * g->image->width * 4,
                cairo_image_surface_get_data(g->image->surface) + size_t(y) * stride, size_t(g->image->width) * 4);
  g->lentOld = SelectObject(dc, bm);
  g->lentBitmap = bm;
  g->lentDc = dc;
  *hdc = dc;
  return Ok;
}

// Accepts only the DC that was lent. For an image it copies the pixels back and frees what
// GdipGetDC made; a graphics on a DC just forgets the loan.
Status GdipReleaseDC(GpGraphics* g, HDC hdc) {
  if (!g || !hdc || hdc != g->lentDc) return InvalidParameter;
  if (g->image) {
    Surface* s = bitmapSurface(g->lentBitmap);
    if (s) {
      cairo_surface_flush(s->cs);
      int dstStride = cairo_image_surface_get_stride(g->image->surface);
      int srcStride = cairo_image_surface_get_stride(s->cs);
      for (int y = 0; y < g->image->height; ++y)
        std::memcpy(cairo_image_surface_get_data(g->image->surface) + size_t(y) * dstStride,
                    cairo_image_surface_get_data(s->cs) + size_t(y) * srcStride, size_t(g->image->width) * 4);
      cairo_surface_mark_dirty(g->image->surface);
    }
    // GDI does not delete a bitmap that is selected into a DC, so the old one goes back in first.
    SelectObject(hdc, g->lentOld);
    DeleteObject(g->lentBitmap);
    DeleteDC(hdc);
    g->lentBitmap = nullptr;
  }
  g->lentDc = nullptr;
  return Ok;
}

// Each drawing call closes its own cairo context in end, so no drawing is waiting here.
Status GdipFlush(GpGraphics* g, INT) { return g ? Ok : InvalidParameter; }

// Writes one setter that stores the value without a range check. Settings with invalid values to
// refuse have functions written out instead.
#define GRAPHICS_SETTER(Name, Type, field)            \
  Status Gdip##Name(GpGraphics* g, Type v) {          \
    if (!g) return InvalidParameter;                  \
    g->field = v;                                     \
    return Ok;                                        \
  }
#define GRAPHICS_GETTER(Name, Type, field)            \
  Status Gdip##Name(GpGraphics* g, Type* v) {         \
    if (!g || !v) return InvalidParameter;            \
    *v = g->field;                                    \
    return Ok;                                        \
  }

// Stores the mode actually used, so after setting the default the getter reports none.
Status GdipSetSmoothingMode(GpGraphics* g, SmoothingMode v) {
  if (!g || v == SmoothingModeInvalid) return InvalidParameter;
  // default and high-speed draw without anti-aliasing, high quality with it
  g->smoothing = (v == SmoothingModeDefault || v == SmoothingModeHighSpeed) ? SmoothingModeNone : v;
  return Ok;
}
GRAPHICS_GETTER(GetSmoothingMode, SmoothingMode, smoothing)
Status GdipSetPixelOffsetMode(GpGraphics* g, PixelOffsetMode v) {
  if (!g || v == PixelOffsetModeInvalid) return InvalidParameter;
  g->pixelOffset = v;
  return Ok;
}
GRAPHICS_GETTER(GetPixelOffsetMode, PixelOffsetMode, pixelOffset)
GRAPHICS_SETTER(SetTextRenderingHint, TextRenderingHint, textHint)
GRAPHICS_GETTER(GetTextRenderingHint, TextRenderingHint, textHint)
Status GdipSetInterpolationMode(GpGraphics* g, InterpolationMode v) {
  // GdipDrawImageRectRect tells only nearest neighbour from the rest, which are drawn bilinear.
  if (!g || v == InterpolationModeInvalid) return InvalidParameter;
  g->interpolation = v;
  return Ok;
}
GRAPHICS_GETTER(GetInterpolationMode, InterpolationMode, interpolation)
GRAPHICS_SETTER(SetCompositingMode, CompositingMode, compositing)
Status GdipSetCompositingQuality(GpGraphics* g, CompositingQuality) { return g ? Ok : InvalidParameter; }
Status GdipSetPageUnit(GpGraphics* g, Unit u) {
  if (!g || u == UnitWorld || u > UnitMillimeter) return InvalidParameter;  // world is no page unit
  g->pageUnit = u;
  return Ok;
}
GRAPHICS_GETTER(GetPageUnit, Unit, pageUnit)
Status GdipSetPageScale(GpGraphics* g, REAL s) {
  // A scale of zero would leave the device matrix without an inverse, which GdipGetClipBounds
  // needs.
  if (!g || s <= 0) return InvalidParameter;
  g->pageScale = s;
  return Ok;
}
Status GdipGetDpiX(GpGraphics* g, REAL* d) {
  if (!g || !d) return InvalidParameter;
  *d = g->dpi();
  return Ok;
}
Status GdipGetDpiY(GpGraphics* g, REAL* d) {
  if (!g || !d) return InvalidParameter;
  *d = g->image ? g->image->dpiY : g->dpi();
  return Ok;
}

// Pushes a copy of all settings and returns its id. States nest; GdipRestoreGraphics takes the id,
// not just the latest state.
Status GdipSaveGraphics(GpGraphics* g, GraphicsState* state) {
  if (!g || !state) return InvalidParameter;
  // The values must stand in the order of the fields in SavedState. Copying the clip copies only
  // the pointer to its mask, which is why masks are never changed in place.
  SavedState s{g->nextState++, g->world, g->pageUnit, g->pageScale, g->smoothing, g->pixelOffset,
               g->textHint,    g->interpolation, g->compositing, g->clip};
  g->saved.push_back(s);
  *state = s.id;
  return Ok;
}

Status GdipRestoreGraphics(GpGraphics* g, GraphicsState state) {
  if (!g) return InvalidParameter;
  auto it = std::find_if(g->saved.begin(), g->saved.end(), [&](const SavedState& s) { return s.id == state; });
  if (it == g->saved.end()) return Ok;  // an unknown state changes nothing
  g->world = it->world;
  g->pageUnit = it->pageUnit;
  g->pageScale = it->pageScale;
  g->smoothing = it->smoothing;
  g->pixelOffset = it->pixelOffset;
  g->textHint = it->textHint;
  g->interpolation = it->interpolation;
  g->compositing = it->compositing;
  g->clip = it->clip;
  // The restored state goes as well, so an id works once. With 1, 2 and 3 saved, restoring 2
  // leaves only 1.
  g->saved.erase(it, g->saved.end());  // later states are gone with it
  return Ok;
}

Status GdipSetWorldTransform(GpGraphics* g, GpMatrix* m) {
  if (!g || !m) return InvalidParameter;
  // The matrix is copied; later changes to the caller's object do not affect the graphics.
  g->world = m->m;
  return Ok;
}
Status GdipGetWorldTransform(GpGraphics* g, GpMatrix* m) {
  if (!g || !m) return InvalidParameter;
  m->m = g->world;
  return Ok;
}
Status GdipResetWorldTransform(GpGraphics* g) {
  if (!g) return InvalidParameter;
  cairo_matrix_init_identity(&g->world);
  return Ok;
}


Status GdipMultiplyWorldTransform(GpGraphics* g, const GpMatrix* m, MatrixOrder order) {
  if (!g || !m) return InvalidParameter;
  combine(&g->world, m->m, order);
  return Ok;
}
Status GdipTranslateWorldTransform(GpGraphics* g, REAL dx, REAL dy, MatrixOrder order) {
  if (!g) return InvalidParameter;
  combine(&g->world, translation(dx, dy), order);
  return Ok;
}
Status GdipScaleWorldTransform(GpGraphics* g, REAL sx, REAL sy, MatrixOrder order) {
  if (!g) return InvalidParameter;
  combine(&g->world, scaling(sx, sy), order);
  return Ok;
}
Status GdipRotateWorldTransform(GpGraphics* g, REAL angle, MatrixOrder order) {
  if (!g) return InvalidParameter;
  combine(&g->world, rotation(angle), order);
  return Ok;
}

Status GdipSetClipGraphics(GpGraphics* g, GpGraphics* source, CombineMode mode) {
  if (!g || !source) return InvalidParameter;
  // Only replacing is offered. The clip is copied in surface pixels, without regard to the
  // transforms of the two graphics.
  if (mode != CombineModeReplace) return NotImplemented;
  g->clip = source->clip;
  return Ok;
}
// The rectangle is passed both as a path and as numbers, so that combineClip can choose between
// keeping a rectangle and drawing a mask.
Status GdipSetClipRect(GpGraphics* g, REAL x, REAL y, REAL w, REAL h, CombineMode mode) {
  if (!g) return InvalidParameter;
  return combineClip(g, rectPath(x, y, w, h), mode, true, x, y, w, h);
}
Status GdipSetClipRectI(GpGraphics* g, INT x, INT y, INT w, INT h, CombineMode mode) {
  return GdipSetClipRect(g, REAL(x), REAL(y), REAL(w), REAL(h), mode);
}
Status GdipSetClipPath(GpGraphics* g, GpPath* path, CombineMode mode) {
  if (!g || !path) return InvalidParameter;
  return combineClip(g, *path, mode, false, 0, 0, 0, 0);
}
Status GdipSetClipRegion(GpGraphics* g, GpRegion* region, CombineMode mode) {
  if (!g || !region) return InvalidParameter;
  // Evaluate the region's shape into the clip: start from its initial shape, then its steps.
  Clip before = g->clip;
  // The graphics' own clip serves as scratch space here, so that combineClip can build the region
  // under the present transform. The real clip was put aside above and is restored before it is
  // combined.
  g->clip = Clip{};
  // An empty start is made by replacing with a rectangle of no size. It is passed as a plain
  // shape, which gives a blank mask for the steps to build on.
  if (!region->infinite) combineClip(g, rectPath(0, 0, 0, 0), CombineModeReplace, false, 0, 0, 0, 0);
  for (auto& op : region->ops) combineClip(g, *op.path, op.mode, false, 0, 0, 0, 0);
  Clip shape = g->clip;
  g->clip = before;
  if (mode == CombineModeReplace) {
    g->clip = shape;
    return Ok;
  }
  // A region that stayed unlimited changes nothing when intersected and lifts the clip when
  // united. The other modes need real masks and go on below.
  if (shape.infinite) {
    if (mode == CombineModeIntersect) return Ok;
    if (mode == CombineModeUnion) {
      g->clip = Clip{};
      return Ok;
    }
  }
  // combine through masks
  int tw = 0, th = 0;
  g->targetSize(&tw, &th);
  // Brings any of the three clip forms to a mask. An existing mask is returned as it is and must
  // only be read, since saved states may share it.
  auto toMask = [&](const Clip& c) {
    if (!c.infinite && !c.isRect) return c.mask;
    auto m = newMask(tw, th, c.infinite);
    if (c.isRect) {
      cairo_t* cr = cairo_create(m.get());
      cairo_rectangle(cr, c.rx, c.ry, c.rw, c.rh);
      cairo_fill(cr);
      cairo_destroy(cr);
    }
    return m;
  };
  auto cur = toMask(g->clip);
  // The result goes on a fresh surface, first filled with a copy of the present clip, so that the
  // shared mask stays as it was.
  auto out = newMask(tw, th, false);
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_surface(cr, cur.get(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  // The same operators as in combineClip, with the present clip as destination. Replace has
  // already returned, so the last case is complement.
  cairo_operator_t op = mode == CombineModeIntersect ? CAIRO_OPERATOR_IN
                        : mode == CombineModeUnion   ? CAIRO_OPERATOR_OVER
                        : mode == CombineModeXor     ? CAIRO_OPERATOR_XOR
                        : mode == CombineModeExclude ? CAIRO_OPERATOR_DEST_OUT
                                                     : CAIRO_OPERATOR_OUT;
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, toMask(shape).get(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  g->clip = Clip{false, false, 0, 0, 0, 0, out};
  return Ok;
}

Status GdipResetClip(GpGraphics* g) {
  if (!g) return InvalidParameter;
  g->clip = Clip{};
  return Ok;
}

Status GdipGetClipBounds(GpGraphics* g, RectF* r) {
  if (!g || !r) return InvalidParameter;
  // An unlimited clip is reported as a fixed large square around the origin, from -4194304 to
  // 4194304, whatever the transform.
  if (g->clip.infinite) {
    *r = RectF(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);
    return Ok;
  }
  double l, t, rr, b;
  if (g->clip.isRect) {
    l = g->clip.rx;
    t = g->clip.ry;
    rr = l + g->clip.rw;
    b = t + g->clip.rh;
  } else if (!maskBounds(g->clip.mask.get(), &l, &t, &rr, &b)) {
    *r = RectF(0, 0, 0, 0);
    return Ok;
  }
  // The clip is kept in surface pixels but callers expect world coordinates, so its box goes back
  // through the inverse. At a scale of 2, pixels 20 to 40 are reported as 10 to 20. A world
  // transform that cannot be inverted gives InvalidParameter.
  cairo_matrix_t inv = g->deviceMatrix();
  if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return InvalidParameter;
  // All four corners are needed because a rotation can make any of them the extreme one. The box
  // can then be larger than the clip itself.
  double xs[4] = {l, rr, l, rr}, ys[4] = {t, t, b, b};
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  for (int i = 0; i < 4; ++i) {
    double x = xs[i], y = ys[i];
    cairo_matrix_transform_point(&inv, &x, &y);
    minx = std::min(minx, x);
    maxx = std::max(maxx, x);
    miny = std::min(miny, y);
    maxy = std::max(maxy, y);
  }
  *r = RectF(REAL(minx), REAL(miny), REAL(maxx - minx), REAL(maxy - miny));
  return Ok;
}

// Rounds outwards so that the whole clip stays inside: X = 1.5 with a width of 2 ends at 3.5 and
// becomes X = 1 with a width of 3.
Status GdipGetClipBoundsI(GpGraphics* g, Rect* r) {
  if (!r) return InvalidParameter;
  RectF f;
  Status s = GdipGetClipBounds(g, &f);
  if (s != Ok) return s;
  *r = Rect(INT(std::floor(f.X)), INT(std::floor(f.Y)), INT(std::ceil(f.X + f.Width) - std::floor(f.X)),
            INT(std::ceil(f.Y + f.Height) - std::floor(f.Y)));
  return Ok;
}

Status GdipIsClipEmpty(GpGraphics* g, BOOL* result) {
  if (!g || !result) return InvalidParameter;
  if (g->clip.infinite) *result = FALSE;
  else if (g->clip.isRect) *result = (g->clip.rw <= 0 || g->clip.rh <= 0) ? TRUE : FALSE;
  else {
    // Only whether the scan finds a pixel matters here; the box is discarded.
    double l, t, r, b;
    *result = maskBounds(g->clip.mask.get(), &l, &t, &r, &b) ? FALSE : TRUE;
  }
  return Ok;
}

Status GdipGraphicsClear(GpGraphics* g, ARGB color) {
  if (!g) return InvalidParameter;
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  // Clearing replaces pixels, alpha included, whatever the compositing mode, and it stays within
  // the clip.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  GpBrush b;
  b.color = color;
  cairo_pattern_t* p = patternFor(&b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  // end would blend the group over the old pixels, so clearing to a transparent colour would have
  // no effect. The group is therefore popped here with the source operator, and the flag is reset
  // so that end does not pop it a second time.
  if (grouped) {  // the mask decides which pixels are replaced
    cairo_pop_group_to_source(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_mask_surface(cr, g->clip.mask.get(), 0, 0);
    grouped = false;
  }
  g->end(t, cr, grouped);
  return Ok;
}

Status GdipFillRectangle(GpGraphics* g, GpBrush* b, REAL x, REAL y, REAL w, REAL h) {
  return fillWith(g, b, FillModeAlternate, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}
// The integer forms convert and call the floating-point ones, so behaviour needs changing in one
// place only.
Status GdipFillRectangleI(GpGraphics* g, GpBrush* b, INT x, INT y, INT w, INT h) {
  return GdipFillRectangle(g, b, REAL(x), REAL(y), REAL(w), REAL(h));
}
Status GdipDrawRectangle(GpGraphics* g, GpPen* p, REAL x, REAL y, REAL w, REAL h) {
  return strokeWith(g, p, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}
Status GdipDrawRectangleI(GpGraphics* g, GpPen* p, INT x, INT y, INT w, INT h) {
  return GdipDrawRectangle(g, p, REAL(x), REAL(y), REAL(w), REAL(h));
}
// Goes through replayPath, which skips an ellipse without width or height; the call still answers
// Ok and draws nothing.
Status GdipFillEllipse(GpGraphics* g, GpBrush* b, REAL x, REAL y, REAL w, REAL h) {
  GpPath p;
  p.ops.push_back({GpPath::Ellipse, {x, y, w, h}});
  return fillWith(g, b, FillModeAlternate, [&](cairo_t* cr) { replayPath(cr, p); });
}
Status GdipDrawEllipse(GpGraphics* g, GpPen* pen, REAL x, REAL y, REAL w, REAL h) {
  GpPath p;
  p.ops.push_back({GpPath::Ellipse, {x, y, w, h}});
  return strokeWith(g, pen, [&](cairo_t* cr) { replayPath(cr, p); });
}
Status GdipDrawLine(GpGraphics* g, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
  return strokeWith(g, pen, [&](cairo_t* cr) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
  });
}
// The lines stay open; GdipDrawPolygon is the one that joins the last point to the first.
Status GdipDrawLines(GpGraphics* g, GpPen* pen, const PointF* pts, INT count) {
  if (!pts || count < 2) return InvalidParameter;
  return strokeWith(g, pen, [&](cairo_t* cr) {
    cairo_move_to(cr, pts[0].X, pts[0].Y);
    for (INT i = 1; i < count; ++i) cairo_line_to(cr, pts[i].X, pts[i].Y);
  });
}
Status GdipFillPolygon(GpGraphics* g, GpBrush* b, const PointF* pts, INT count, FillMode mode) {
  if (!pts || count < 3) return InvalidParameter;
  return fillWith(g, b, mode, [&](cairo_t* cr) {
    cairo_move_to(cr, pts[0].X, pts[0].Y);
    for (INT i = 1; i < count; ++i) cairo_line_to(cr, pts[i].X, pts[i].Y);
    cairo_close_path(cr);
  });
}
Status GdipDrawPolygon(GpGraphics* g, GpPen* pen, const PointF* pts, INT count) {
  if (!pts || count < 2) return InvalidParameter;
  return strokeWith(g, pen, [&](cairo_t* cr) {
    cairo_move_to(cr, pts[0].X, pts[0].Y);
    for (INT i = 1; i < count; ++i) cairo_line_to(cr, pts[i].X, pts[i].Y);
    cairo_close_path(cr);
  });
}
Status GdipFillPath(GpGraphics* g, GpBrush* b, GpPath* path) {
  // Only the path is checked here, since its fill mode is read before fillWith tests the graphics
  // and the brush.
  if (!path) return InvalidParameter;
  return fillWith(g, b, path->fill, [&](cairo_t* cr) { replayPath(cr, *path); });
}
Status GdipDrawPath(GpGraphics* g, GpPen* pen, GpPath* path) {
  if (!path) return InvalidParameter;
  return strokeWith(g, pen, [&](cairo_t* cr) { replayPath(cr, *path); });
}

// Draws the source rectangle of the image, in pixels, stretched over the destination rectangle in
// world coordinates. The other image functions end up here.
Status GdipDrawImageRectRect(GpGraphics* g, GpImage* image, REAL dx, REAL dy, REAL dw, REAL dh, REAL sx, REAL sy,
                             REAL sw, REAL sh, Unit srcUnit, const GpImageAttributes* attributes, void*, void*) {
  if (!g || !image) return InvalidParameter;
  if (attributes || srcUnit != UnitPixel) return NotImplemented;  // image attributes are not offered
  if (sw <= 0 || sh <= 0) return InvalidParameter;
  // A flat destination shows nothing, and its zero scale would put the context into an error
  // state.
  if (dw == 0 || dh == 0) return Ok;
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  // The pattern below goes on without end past the image's edges, so painting has to be limited to
  // the destination.
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  // Cairo applies the last of these to a point first: the source corner moves to zero, is scaled,
  // then moves to the destination. With sx = 10, sw = 20, dx = 100 and dw = 40, source pixel 15
  // lands at (15 - 10) * 2 + 100 = 110. A negative dw mirrors the image.
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_translate(cr, -sx, -sy);
  cairo_set_source_surface(cr, image->surface, 0, 0);
  cairo_pattern_t* p = cairo_get_source(cr);
  // Repeats the edge pixels outwards. Otherwise bilinear filtering would mix the border with
  // transparent and leave faded edges on enlarged images.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(p, g->interpolation == InterpolationModeNearestNeighbor ? CAIRO_FILTER_NEAREST
                                                                                   : CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  g->end(t, cr, grouped);
  return Ok;
}

Status GdipDrawImageRect(GpGraphics* g, GpImage* image, REAL x, REAL y, REAL w, REAL h) {
  if (!image) return InvalidParameter;
  return GdipDrawImageRectRect(g, image, x, y, w, h, 0, 0, REAL(image->width), REAL(image->height), UnitPixel,
                               nullptr, nullptr, nullptr);
}
Status GdipDrawImageRectI(GpGraphics* g, GpImage* image, INT x, INT y, INT w, INT h) {
  return GdipDrawImageRect(g, image, REAL(x), REAL(y), REAL(w), REAL(h));
}
Status GdipDrawImage(GpGraphics* g, GpImage* image, REAL x, REAL y) {
  // The image's size in inches is kept: 200 pixels at 192 dpi on a 96 dpi target are drawn 200 *
  // 96 / 192 = 100 units wide.
  if (!g || !image) return InvalidParameter;
  // drawn at its physical size: pixels scaled by the graphics' and the image's resolutions
  REAL w = REAL(image->width) * g->dpi() / image->dpiX;
  REAL h = REAL(image->height) * (g->image ? g->image->dpiY : g->dpi()) / image->dpiY;
  return GdipDrawImageRect(g, image, x, y, w, h);
}

Status GdipDrawString(GpGraphics* g, const WCHAR* text, INT length, const GpFont* font, const RectF* layout,
                      const GpStringFormat* format, const GpBrush* brush) {
  if (!g || !text || !font || !layout || !brush) return InvalidParameter;
  // A negative length means the text ends at its terminating null.
  std::u16string_view s(text, length < 0 ? wideLen(text) : size_t(length));
  double em = emPixels(font, g->dpi());
  FontSpec spec = font->spec();
  // The layout is done before begin, in world units, so the transform then scales and turns the
  // finished lines as a whole.
  TextLayout lay = layoutText(spec, em, s, layoutParams(format, *layout, em));
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  INT flags = format ? format->flags : 0;
  // A width or height of zero or less means no limit in that direction, and such a layout
  // rectangle is not used for clipping at all.
  if (!(flags & StringFormatFlagsNoClip) && layout->Width > 0 && layout->Height > 0) {
    cairo_rectangle(cr, layout->X, layout->Y, layout->Width, layout->Height);
    cairo_clip(cr);
  }
  cairo_font_options_t* opt = cairo_font_options_create();
  // Only the two single-bit modes draw hard edges; the other hints give grey smoothing. The shape
  // setting for smoothing plays no part in this.
  bool aliased = g->textHint == TextRenderingHintSingleBitPerPixel ||
                 g->textHint == TextRenderingHintSingleBitPerPixelGridFit;
  cairo_font_options_set_antialias(opt, aliased ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, opt);
  cairo_font_options_destroy(opt);
  cairo_pattern_t* p = patternFor(brush);
  cairo_set_source(cr, p);
  drawTextLayout(cr, spec, em, lay);
  cairo_pattern_destroy(p);
  g->end(t, cr, grouped);
  return Ok;
}

// Lays the text out as GdipDrawString does and reports its box without drawing. The two counts are
// optional.
Status GdipMeasureString(GpGraphics* g, const WCHAR* text, INT length, const GpFont* font, const RectF* layout,
                         const GpStringFormat* format, RectF* bounds, INT* codepointsFitted, INT* linesFilled) {
  if (!g || !text || !font || !layout || !bounds) return InvalidParameter;
  std::u16string_view s(text, length < 0 ? wideLen(text) : size_t(length));
  double em = emPixels(font, g->dpi());
  TextLayout lay = layoutText(font->spec(), em, s, layoutParams(format, *layout, em));
  double x = layout->X;
  // The box starts at the leftmost line, moved left by the padding that layoutParams put in. With
  // an em of 18 and a line at 13 it starts at 10. Text without lines starts at the layout's own
  // left edge.
  if (!lay.lines.empty()) {
    double minx = 1e300;
    for (auto& l : lay.lines) minx = std::min(minx, l.x);
    x = minx - ((format && format->typographic) ? 0 : em / 6.0);
  }
  *bounds = RectF(REAL(x), layout->Y, REAL(lay.width), REAL(lay.height));
  if (codepointsFitted) *codepointsFitted = lay.charsFitted;
  if (linesFilled) *linesFilled = INT(lay.lines.size());
  return Ok;
}

// ---------------------------------------------------------------- brushes
Status GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
  if (!brush) return InvalidParameter;
  auto* b = new GpSolidFill();
  b->color = color;
  *brush = b;
  return Ok;
}
Status GdipSetSolidFillColor(GpSolidFill* b, ARGB color) {
  // A gradient brush has no single colour, so it is refused.
  if (!b || b->gradient) return InvalidParameter;
  b->color = color;
  return Ok;
}
Status GdipGetSolidFillColor(GpSolidFill* b, ARGB* color) {
  if (!b || !color || b->gradient) return InvalidParameter;
  *color = b->color;
  return Ok;
}

// Two equal points give no direction to run along, so they are refused, as is clamping.
Status GdipCreateLineBrush(const PointF* p1, const PointF* p2, ARGB c1, ARGB c2, WrapMode wrap, GpLineGradient** brush) {
  if (!p1 || !p2 || !brush || (p1->X == p2->X && p1->Y == p2->Y) || wrap == WrapModeClamp) return InvalidParameter;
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

Status GdipCreateLineBrushFromRectWithAngle(const RectF* r, ARGB c1, ARGB c2, REAL angle, BOOL, WrapMode wrap,
                                            GpLineGradient** brush) {
  // An empty rectangle has no extent for the gradient to cross.
  if (!r || !brush || r->Width <= 0 || r->Height <= 0) return InvalidParameter;
  // the gradient runs along the angle through the rectangle, from corner to opposite corner
  double a = angle * M_PI / 180.0;
  double dx = std::cos(a), dy = std::sin(a);
  double cx = r->X + r->Width / 2.0, cy = r->Y + r->Height / 2.0;
  // Half the extent of the rectangle measured along the direction, so the end colours fall on the
  // outermost corners. For 100 by 50 this is 50 at 0 degrees, 25 at 90 and about 53 at 45.
  double half = (std::abs(dx) * r->Width + std::abs(dy) * r->Height) / 2.0;
  PointF p1(REAL(cx - dx * half), REAL(cy - dy * half)), p2(REAL(cx + dx * half), REAL(cy + dy * half));
  return GdipCreateLineBrush(&p1, &p2, c1, c2, wrap, brush);
}

Status GdipCreateLineBrushFromRect(const RectF* r, ARGB c1, ARGB c2, LinearGradientMode mode, WrapMode wrap,
                                   GpLineGradient** brush) {
  if (!r) return InvalidParameter;
  REAL angle = mode == LinearGradientModeHorizontal ? 0.0f
               : mode == LinearGradientModeVertical ? 90.0f
               : mode == LinearGradientModeForwardDiagonal ? 45.0f
                                                           : 135.0f;
  // The straight modes take their points from the rectangle's edges, which keeps them exact; cos
  // and sin of 90 degrees carry a small rounding error. The diagonals go by the angle.
  if (mode == LinearGradientModeHorizontal || mode == LinearGradientModeVertical) {
    if (r->Width <= 0 || r->Height <= 0 || !brush) return InvalidParameter;
    PointF p1(r->X, r->Y);
    PointF p2 = mode == LinearGradientModeHorizontal ? PointF(r->X + r->Width, r->Y) : PointF(r->X, r->Y + r->Height);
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

Status GdipCloneBrush(GpBrush* b, GpBrush** clone) {
  if (!b || !clone) return InvalidParameter;
  // The clone gets the matching derived type, then the assignment copies the fields, all of which
  // live in the base.
  GpBrush* c = b->gradient ? static_cast<GpBrush*>(new GpLineGradient()) : static_cast<GpBrush*>(new GpSolidFill());
  *c = *b;
  *clone = c;
  return Ok;
}

// ---------------------------------------------------------------- pens
Status GdipCreatePen1(ARGB color, REAL width, Unit, GpPen** pen) {
  // The unit is ignored: the width is taken in world units when stroking. The solid brush is made
  // right away because strokeWith paints with it.
  if (!pen) return InvalidParameter;
  auto* p = new GpPen();
  p->color = color;
  p->width = width;
  p->brush = std::make_unique<GpSolidFill>();
  p->brush->color = color;
  *pen = p;
  return Ok;
}
// Builds a plain pen first and then replaces its brush with a clone, so the caller may delete its
// own. For a gradient brush the pen's reported colour is the brush's default, opaque black.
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
Status GdipSetPenWidth(GpPen* p, REAL w) {
  if (!p) return InvalidParameter;
  p->width = w;
  return Ok;
}
Status GdipGetPenWidth(GpPen* p, REAL* w) {
  if (!p || !w) return InvalidParameter;
  *w = p->width;
  return Ok;
}
// Puts in a new solid brush, so a pen made from a gradient becomes a plain one.
Status GdipSetPenColor(GpPen* p, ARGB c) {
  if (!p) return InvalidParameter;
  p->color = c;
  p->brush = std::make_unique<GpSolidFill>();
  p->brush->color = c;
  return Ok;
}
Status GdipGetPenColor(GpPen* p, ARGB* c) {
  if (!p || !c) return InvalidParameter;
  *c = p->color;
  return Ok;
}
Status GdipSetPenDashStyle(GpPen* p, DashStyle s) {
  // No custom dash lengths are kept, so setPenStroke would have nothing to draw them from.
  if (!p || s == DashStyleCustom) return InvalidParameter;
  p->dash = s;
  return Ok;
}
Status GdipSetPenLineJoin(GpPen* p, LineJoin j) {
  if (!p) return InvalidParameter;
  p->join = j;
  return Ok;
}
// Caps are stored unchecked, since the two ends are set one after the other and may differ in
// between. Whether the pair can be drawn is decided in setPenStroke.
Status GdipSetPenStartCap(GpPen* p, LineCap c) {
  if (!p) return InvalidParameter;
  p->startCap = c;
  return Ok;
}
Status GdipSetPenEndCap(GpPen* p, LineCap c) {
  if (!p) return InvalidParameter;
  p->endCap = c;
  return Ok;
}
Status GdipSetPenMode(GpPen* p, PenAlignment a) {
  if (!p) return InvalidParameter;
  // Strokes are drawn centred on the outline; a pen drawn inside it is not offered.
  if (a == PenAlignmentInset) return NotImplemented;
  p->alignment = a;
  return Ok;
}

// ---------------------------------------------------------------- fonts
Status GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection*, GpFontFamily** family) {
  if (!name || !family) return InvalidParameter;
  *family = nullptr;
  // Unlike the generic families this passes false, and an empty answer is reported as a missing
  // font. The name is kept as the caller wrote it.
  std::string resolved = resolveFamily(name, false);
  if (resolved.empty()) return FontFamilyNotFound;
  auto* f = new GpFontFamily();
  f->name = name;
  f->resolved = resolved;
  *family = f;
  return Ok;
}
Status GdipGetGenericFontFamilySansSerif(GpFontFamily** f) { return generic(u"Microsoft Sans Serif", f); }
Status GdipGetGenericFontFamilySerif(GpFontFamily** f) { return generic(u"Times New Roman", f); }
Status GdipGetGenericFontFamilyMonospace(GpFontFamily** f) { return generic(u"Courier New", f); }
Status GdipDeleteFontFamily(GpFontFamily* f) { return deleteChecked(f); }
Status GdipCloneFontFamily(GpFontFamily* f, GpFontFamily** clone) {
  if (!f || !clone) return InvalidParameter;
  *clone = new GpFontFamily(*f);
  return Ok;
}
Status GdipGetFamilyName(const GpFontFamily* f, WCHAR name[LF_FACESIZE], LANGID) {
  if (!f || !name) return InvalidParameter;
  // Cuts a long name to fit and always ends it with a null.
  lstrcpynW(name, f->name.c_str(), LF_FACESIZE);
  return Ok;
}
Status GdipGetEmHeight(const GpFontFamily* f, INT style, UINT16* v) { return designMetric(f, style, v, 0); }
Status GdipGetCellAscent(const GpFontFamily* f, INT style, UINT16* v) { return designMetric(f, style, v, 1); }
Status GdipGetCellDescent(const GpFontFamily* f, INT style, UINT16* v) { return designMetric(f, style, v, 2); }
Status GdipGetLineSpacing(const GpFontFamily* f, INT style, UINT16* v) { return designMetric(f, style, v, 3); }

Status GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit, GpFont** font) {
  // A size in display units is refused, while world units are allowed and count as pixels in
  // emPixels.
  if (!family || !font || emSize <= 0 || unit == UnitDisplay) return InvalidParameter;
  auto* f = new GpFont();
  f->familyName = family->name;
  f->resolved = family->resolved;
  f->size = emSize;
  f->style = style;
  f->unit = unit;
  *font = f;
  return Ok;
}

Status GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* lf, GpFont** font) {
  if (!hdc || !lf || !font) return InvalidParameter;
  // A temporary GDI font is made so that fontFromHfont works out the family and em size. It is
  // deleted before the result is tested, so no path leaks it.
  HFONT h = CreateFontIndirectW(lf);
  FontSpec spec;
  double em = 0;
  bool ok = fontFromHfont(h, &spec, &em);
  DeleteObject(h);
  if (!ok) return InvalidParameter;
  auto* f = new GpFont();
  // A face name that fills the whole array has no terminating null, so the count stops at the
  // array's size.
  size_t n = 0;
  while (n < LF_FACESIZE && lf->lfFaceName[n]) ++n;
  f->familyName.assign(lf->lfFaceName, n);
  f->resolved = spec.family;
  f->size = REAL(em);
  // em came back in pixels, so the font no longer depends on a resolution.
  f->unit = UnitPixel;
  f->style = (spec.bold ? FontStyleBold : 0) | (spec.italic ? FontStyleItalic : 0) |
             (spec.underline ? FontStyleUnderline : 0) | (spec.strikeout ? FontStyleStrikeout : 0);
  *font = f;
  return Ok;
}

Status GdipCreateFontFromDC(HDC hdc, GpFont** font) {
  LOGFONTW lf{};
  HGDIOBJ current = GetCurrentObject(hdc, OBJ_FONT);
  // Covers both a DC without a font and an object whose description cannot be read; the
  // description then goes the same way as a caller's own.
  if (!current || !GetObjectW(current, sizeof lf, &lf)) return InvalidParameter;
  return GdipCreateFontFromLogfontW(hdc, &lf, font);
}

Status GdipDeleteFont(GpFont* f) { return deleteChecked(f); }
Status GdipCloneFont(GpFont* f, GpFont** clone) {
  if (!f || !clone) return InvalidParameter;
  *clone = new GpFont(*f);
  return Ok;
}

Status GdipGetLogFontW(GpFont* f, GpGraphics* g, LOGFONTW* lf) {
  if (!f || !g || !lf) return InvalidParameter;
  std::memset(lf, 0, sizeof *lf);
  // A negative height tells GDI that the em size is meant, not the cell height. 12 points at 96
  // dpi give -16.
  lf->lfHeight = -LONG(std::lround(emPixels(f, g->dpi())));
  lf->lfWeight = (f->style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  lf->lfItalic = (f->style & FontStyleItalic) ? 1 : 0;
  lf->lfUnderline = (f->style & FontStyleUnderline) ? 1 : 0;
  lf->lfStrikeOut = (f->style & FontStyleStrikeout) ? 1 : 0;
  lf->lfCharSet = DEFAULT_CHARSET;
  lf->lfQuality = DEFAULT_QUALITY;
  lstrcpynW(lf->lfFaceName, f->familyName.c_str(), LF_FACESIZE);
  return Ok;
}

Status GdipGetFontHeightGivenDPI(const GpFont* f, REAL dpi, REAL* h) {
  if (!f || !h) return InvalidParameter;
  double em = emPixels(f, dpi);
  FontMetrics m = fontMetrics(f->spec(), em);
  *h = REAL(m.lineSpacing);
  return Ok;
}
Status GdipGetFontHeight(const GpFont* f, const GpGraphics* g, REAL* h) {
  if (!f || !h) return InvalidParameter;
  // Without a graphics the resolution of the screen DC is used.
  return GdipGetFontHeightGivenDPI(f, g ? g->dpi() : REAL(dcDpi()), h);
}
Status GdipGetFontSize(GpFont* f, REAL* s) {
  if (!f || !s) return InvalidParameter;
  *s = f->size;
  return Ok;
}
Status GdipGetFontStyle(GpFont* f, INT* s) {
  if (!f || !s) return InvalidParameter;
  *s = f->style;
  return Ok;
}
Status GdipGetFontUnit(GpFont* f, Unit* u) {
  if (!f || !u) return InvalidParameter;
  *u = f->unit;
  return Ok;
}
// Makes a new family from the names the font kept, which the caller must delete; it is not the
// object the font was created from.
Status GdipGetFamily(GpFont* f, GpFontFamily** family) {
  if (!f || !family) return InvalidParameter;
  auto* ff = new GpFontFamily();
  ff->name = f->familyName;
  ff->resolved = f->resolved;
  *family = ff;
  return Ok;
}

// ---------------------------------------------------------------- string formats
Status GdipCreateStringFormat(INT flags, LANGID, GpStringFormat** format) {
  if (!format) return InvalidParameter;
  auto* f = new GpStringFormat();
  f->flags = flags;
  *format = f;
  return Ok;
}
Status GdipStringFormatGetGenericDefault(GpStringFormat** format) {
  if (!format) return InvalidParameter;
  // Made once, on the first call, and shared by all callers afterwards. The setters would change
  // it for everyone, so a caller that wants other settings should clone it first.
  static GpStringFormat* f = [] {
    auto* x = new GpStringFormat();
    x->generic = true;
    return x;
  }();
  *format = f;
  return Ok;
}
Status GdipStringFormatGetGenericTypographic(GpStringFormat** format) {
  if (!format) return InvalidParameter;
  static GpStringFormat* f = [] {
    auto* x = new GpStringFormat();
    // Typographic layout has no padding, is not clipped to its rectangle and shows only whole
    // lines; trimming is off.
    x->flags = StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip;
    x->trimming = StringTrimmingNone;
    x->typographic = true;
    x->generic = true;
    return x;
  }();
  *format = f;
  return Ok;
}
Status GdipCloneStringFormat(const GpStringFormat* f, GpStringFormat** clone) {
  if (!f || !clone) return InvalidParameter;
  auto* c = new GpStringFormat(*f);
  // The copy belongs to the caller. With the flag still set GdipDeleteStringFormat would never
  // free it.
  c->generic = false;
  *clone = c;
  return Ok;
}
Status GdipDeleteStringFormat(GpStringFormat* f) {
  if (!f) return InvalidParameter;
  // Deleting a shared format does nothing but answers Ok, so callers need not know which kind they
  // hold.
  if (!f->generic) delete f;
  return Ok;
}
// Writes a setter and a getter for one field; values are stored without a range check.
#define FORMAT_FIELD(SetName, GetName, Type, field)                       \
  Status Gdip##SetName(GpStringFormat* f, Type v) {                       \
    if (!f) return InvalidParameter;                                      \
    f->field = v;                                                         \
    return Ok;                                                            \
  }                                                                       \
  Status Gdip##GetName(const GpStringFormat* f, Type* v) {                \
    if (!f || !v) return InvalidParameter;                                \
    *v = f->field;                                                        \
    return Ok;                                                            \
  }
FORMAT_FIELD(SetStringFormatFlags, GetStringFormatFlags, INT, flags)
FORMAT_FIELD(SetStringFormatAlign, GetStringFormatAlign, StringAlignment, align)
FORMAT_FIELD(SetStringFormatLineAlign, GetStringFormatLineAlign, StringAlignment, lineAlign)
FORMAT_FIELD(SetStringFormatTrimming, GetStringFormatTrimming, StringTrimming, trimming)
FORMAT_FIELD(SetStringFormatHotkeyPrefix, GetStringFormatHotkeyPrefix, INT, hotkey)

// ---------------------------------------------------------------- images
Status GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  if (!stream || !bitmap) return InvalidParameter;
  std::vector<unsigned char> bytes;
  if (!readStream(stream, &bytes)) return InvalidParameter;
  return decodeImage(bytes, bitmap);
}
Status GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  if (!image) return InvalidParameter;
  // A separate variable is needed because the pointer types differ. It starts as null, so the
  // caller gets null after a failure.
  GpBitmap* b = nullptr;
  Status s = GdipCreateBitmapFromStream(stream, &b);
  *image = b;
  return s;
}
Status GdipCreateBitmapFromFile(const WCHAR* file, GpBitmap** bitmap) {
  if (!file || !bitmap) return InvalidParameter;
  *bitmap = nullptr;
  std::vector<unsigned char> bytes;
  // A missing, unreadable or empty file ends here; one that is not a PNG is refused later with
  // InvalidParameter.
  if (!readFile(file, &bytes)) return FileNotFound;
  return decodeImage(bytes, bitmap);
}
Status GdipLoadImageFromFile(const WCHAR* file, GpImage** image) {
  if (!image) return InvalidParameter;
  GpBitmap* b = nullptr;
  Status s = GdipCreateBitmapFromFile(file, &b);
  *image = b;
  return s;
}

// Without scan0 the bitmap starts blank. With it, pixels are either used in place or converted to
// premultiplied ARGB32, depending on format and stride.
Status GdipCreateBitmapFromScan0(INT w, INT h, INT stride, PixelFormat format, BYTE* scan0, GpBitmap** bitmap) {
  if (!bitmap || w <= 0 || h <= 0) return InvalidParameter;
  *bitmap = nullptr;
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB && format != PixelFormat32bppRGB &&
      format != PixelFormat24bppRGB)
    return NotImplemented;
  if (scan0 && stride == 0) return InvalidParameter;
  auto* b = new GpBitmap();
  b->width = w;
  b->height = h;
  b->format = format;
  // Premultiplied pixels with a fitting stride already have cairo's layout, so the bitmap shares
  // the caller's memory. That memory must outlive the bitmap, is changed by drawing, and is not
  // freed with it.
  if (scan0 && format == PixelFormat32bppPARGB && stride % 4 == 0 && stride >= w * 4) {
    // drawn in place in the caller's memory
    b->surface = cairo_image_surface_create_for_data(scan0, CAIRO_FORMAT_ARGB32, w, h, stride);
  } else {
    b->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (scan0 && cairo_surface_status(b->surface) == CAIRO_STATUS_SUCCESS) {
      unsigned char* d = cairo_image_surface_get_data(b->surface);
      int ds = cairo_image_surface_get_stride(b->surface);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          // Bytes are in the order blue, green, red and, in four-byte formats, one more. A
          // negative stride steps upwards from scan0, which suits bitmaps stored bottom first.
          const BYTE* p = scan0 + ptrdiff_t(y) * stride + x * (format == PixelFormat24bppRGB ? 3 : 4);
          // Formats without alpha become fully opaque, whatever their fourth byte holds.
          unsigned a = (format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB) ? p[3] : 255;
          unsigned r = p[2], g = p[1], bl = p[0];
          // Only straight alpha needs multiplying. Premultiplied pixels reach this loop when their
          // stride did not suit cairo, and are copied unchanged.
          if (format == PixelFormat32bppARGB) {
            r = r * a / 255;
            g = g * a / 255;
            bl = bl * a / 255;
          }
          reinterpret_cast<uint32_t*>(d + size_t(y) * ds)[x] = (a << 24) | (r << 16) | (g << 8) | bl;
        }
      cairo_surface_mark_dirty(b->surface);
    }
  }
  if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS) {
    // Deleting the bitmap also destroys the failed surface.
    delete b;
    return OutOfMemory;
  }
  *bitmap = b;
  return Ok;
}

Status GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  Surface* s = bitmapSurface(hbm);
  if (!s) return InvalidParameter;
  s->prepare();
  cairo_surface_flush(s->cs);
  GpBitmap* b = nullptr;
  // Creates a blank surface of the same size; the pixels are then copied below.
  Status st = GdipCreateBitmapFromScan0(s->width, s->height, 0, PixelFormat32bppRGB, nullptr, &b);
  if (st != Ok) return st;
  unsigned char* d = cairo_image_surface_get_data(b->surface);
  const unsigned char* src = cairo_image_surface_get_data(s->cs);
  int ds = cairo_image_surface_get_stride(b->surface), ss = cairo_image_surface_get_stride(s->cs);
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x)  // a GDI bitmap has no alpha
      reinterpret_cast<uint32_t*>(d + size_t(y) * ds)[x] =
          0xFF000000u | (reinterpret_cast<const uint32_t*>(src + size_t(y) * ss)[x] & 0xFFFFFF);
  cairo_surface_mark_dirty(b->surface);
  b->format = PixelFormat32bppRGB;
  *bitmap = b;
  return Ok;
}

Status GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* out, ARGB background) {
  if (!bitmap || !out) return InvalidParameter;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bitmap->width;
  // Rows from top to bottom, as in the bitmap's surface.
  bi.bmiHeader.biHeight = -bitmap->height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP hbm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!hbm) return OutOfMemory;
  Surface* s = bitmapSurface(hbm);
  cairo_t* cr = cairo_create(s->cs);
  GpBrush bg;
  bg.color = background;
  cairo_pattern_t* p = patternFor(&bg);
  cairo_set_source(cr, p);
  // The background replaces whatever the new bitmap holds, and the image is then blended over it,
  // so transparent parts show the background. The order cannot be swapped.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, bitmap->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  s->commit();
  *out = hbm;
  return Ok;
}

// A deep copy. It owns its pixels even if the original draws in the caller's memory, and it starts
// unlocked.
Status GdipCloneImage(GpImage* image, GpImage** clone) {
  if (!image || !clone) return InvalidParameter;
  auto* c = new GpBitmap();
  c->width = image->width;
  c->height = image->height;
  c->dpiX = image->dpiX;
  c->dpiY = image->dpiY;
  c->format = image->format;
  c->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image->width, image->height);
  cairo_t* cr = cairo_create(c->surface);
  cairo_set_source_surface(cr, image->surface, 0, 0);
  // Copies the pixels as they are, alpha included, instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  *clone = c;
  return Ok;
}

Status GdipDisposeImage(GpImage* image) { return deleteChecked(image); }

Status GdipGetImageWidth(GpImage* i, UINT* v) {
  if (!i || !v) return InvalidParameter;
  *v = UINT(i->width);
  return Ok;
}
Status GdipGetImageHeight(GpImage* i, UINT* v) {
  if (!i || !v) return InvalidParameter;
  *v = UINT(i->height);
  return Ok;
}
Status GdipGetImageHorizontalResolution(GpImage* i, REAL* v) {
  if (!i || !v) return InvalidParameter;
  *v = i->dpiX;
  return Ok;
}
Status GdipGetImageVerticalResolution(GpImage* i, REAL* v) {
  if (!i || !v) return InvalidParameter;
  *v = i->dpiY;
  return Ok;
}
Status GdipGetImagePixelFormat(GpImage* i, PixelFormat* v) {
  if (!i || !v) return InvalidParameter;
  *v = i->format;
  return Ok;
}
Status GdipGetImageType(GpImage* i, ImageType* t) {
  if (!i || !t) return InvalidParameter;
  *t = ImageTypeBitmap;
  return Ok;
}
// Changes only the resolution, not the pixels. It affects the size at which GdipDrawImage draws
// the bitmap and the units of a graphics on it.
Status GdipBitmapSetResolution(GpBitmap* b, REAL x, REAL y) {
  if (!b || x <= 0 || y <= 0) return InvalidParameter;
  b->dpiX = x;
  b->dpiY = y;
  return Ok;
}

Status GdipBitmapGetPixel(GpBitmap* b, INT x, INT y, ARGB* color) {
  if (!b || !color || x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
  cairo_surface_flush(b->surface);
  uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                                 size_t(y) * cairo_image_surface_get_stride(b->surface))[x];
  unsigned a = p >> 24;
  // With alpha 0 the colour is lost through premultiplying, and dividing by it would fail.
  if (a == 0) {
    *color = 0;
    return Ok;
  }
  // Undoes the multiplication by alpha with rounding, limited to 255. A stored 100 at alpha 128
  // gives (25500 + 64) / 128 = 199; since 200 was stored as 100, a written colour can come back
  // slightly different.
  auto un = [&](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
  *color = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
  return Ok;
}

// Takes straight ARGB and stores it premultiplied, replacing the pixel rather than blending.
Status GdipBitmapSetPixel(GpBitmap* b, INT x, INT y, ARGB color) {
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
  cairo_surface_flush(b->surface);
  unsigned a = color >> 24;
  uint32_t p = (a << 24) | ((((color >> 16) & 0xFF) * a / 255) << 16) | ((((color >> 8) & 0xFF) * a / 255) << 8) |
               ((color & 0xFF) * a / 255);
  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->surface) +
                              size_t(y) * cairo_image_surface_get_stride(b->surface))[x] = p;
  cairo_surface_mark_dirty(b->surface);
  return Ok;
}

namespace {
// Bytes of one locked row, and where the stand-in keeps it.
size_t lockRowBytes(const GpBitmap* b) { return size_t(b->lockRect.Width) * (b->lockFormat == PixelFormat24bppRGB ? 3 : 4); }
// Start of row y in the bitmap's own lock buffer. 24-bit rows are padded to four bytes: 5 pixels
// take 15 bytes and a row of 16. lockRowBytes counts only the 15, so padding in the caller's
// buffer is not touched.
uint8_t* lockRow(GpBitmap* b, INT y) {
  if (b->lockFormat == PixelFormat24bppRGB)
    return b->lockBytes.data() + size_t(y) * ((b->lockRect.Width * 3 + 3) & ~3);
  return reinterpret_cast<uint8_t*>(b->lockBuffer.data() + size_t(y) * b->lockRect.Width);
}
}  // namespace

// Gives the caller a copy of an area in the format asked for; GdipBitmapUnlockBits writes it back.
// The surface cannot be handed out itself, because its pixels are premultiplied.
Status GdipBitmapLockBits(GpBitmap* b, const Rect* rect, UINT flags, PixelFormat format, BitmapData* data) {
  if (!b || !data) return InvalidParameter;
  if (b->locked) return WrongState;
  if (flags & ImageLockModeUserInputBuf) {
    // The caller's buffer (Scan0, Stride) receives the rows and is read back on unlocking.
    auto* scan0 = static_cast<uint8_t*>(data->Scan0);
    const INT stride = data->Stride;
    const INT width = rect ? rect->Width : b->width;
    const INT rowBytes = width * (format == PixelFormat24bppRGB ? 3 : 4);
    // Checked before the bitmap is locked, so a refusal leaves it unlocked.
    if (!scan0 || std::abs(stride) < rowBytes) return InvalidParameter;
    BitmapData own{};
    // Calls itself without the flag to check the rest and fill the bitmap's own buffer, then
    // copies the rows out. That call stored the reduced flags, so the full ones are put back
    // below.
    Status st = GdipBitmapLockBits(b, rect, flags & ~UINT(ImageLockModeUserInputBuf), format, &own);
    if (st != Ok) return st;
    b->lockFlags = flags;
    b->userScan0 = scan0;
    b->userStride = stride;
    for (INT y = 0; y < b->lockRect.Height; ++y)
      std::memcpy(scan0 + std::ptrdiff_t(y) * stride, lockRow(b, y), lockRowBytes(b));
    // Scan0 and Stride stay as the caller set them.
    data->Width = own.Width;
    data->Height = own.Height;
    data->PixelFormat = own.PixelFormat;
    data->Reserved = 0;
    return Ok;
  }
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB && format != PixelFormat24bppRGB)
    return NotImplemented;
  Rect r = rect ? *rect : Rect(0, 0, b->width, b->height);
  // The area must lie fully inside the image; it is not cut to fit.
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + r.Width > b->width || r.Y + r.Height > b->height)
    return InvalidParameter;
  if (format == PixelFormat24bppRGB) {
    const INT stride = (r.Width * 3 + 3) & ~3;
    // Starts as zeros. A lock for writing only hands them out as they are, and unlocking writes
    // the whole area back, so the caller has to fill each pixel.
    b->lockBytes.assign(size_t(stride) * r.Height, 0);
    if (flags & ImageLockModeRead) {
      for (INT y = 0; y < r.Height; ++y)
        for (INT x = 0; x < r.Width; ++x) {
          ARGB c = 0;
          // Reads through GdipBitmapGetPixel to get the colour without premultiplication. The
          // alpha is dropped, as the format has no place for it.
          GdipBitmapGetPixel(b, r.X + x, r.Y + y, &c);
          uint8_t* p = b->lockBytes.data() + size_t(y) * stride + size_t(x) * 3;
          p[0] = uint8_t(c);
          p[1] = uint8_t(c >> 8);
          p[2] = uint8_t(c >> 16);
        }
    }
    b->locked = true;
    b->lockRect = r;
    b->lockFlags = flags;
    b->lockFormat = format;
    data->Width = UINT(r.Width);
    data->Height = UINT(r.Height);
    data->Stride = stride;
    data->PixelFormat = format;
    data->Scan0 = b->lockBytes.data();
    data->Reserved = 0;
    return Ok;
  }
  b->lockBuffer.assign(size_t(r.Width) * r.Height, 0);
  if (flags & ImageLockModeRead) {
    for (INT y = 0; y < r.Height; ++y)
      for (INT x = 0; x < r.Width; ++x) {
        ARGB c = 0;
        // Straight ARGB has to be converted pixel by pixel, while the premultiplied format is the
        // surface's own and is copied as a word.
        if (format == PixelFormat32bppARGB) {
          GdipBitmapGetPixel(b, r.X + x, r.Y + y, &c);
        } else {
          c = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                                size_t(r.Y + y) * cairo_image_surface_get_stride(b->surface))[r.X + x];
        }
        b->lockBuffer[size_t(y) * r.Width + x] = c;
      }
  }
  b->locked = true;
  b->lockRect = r;
  b->lockFlags = flags;
  b->lockFormat = format;
  data->Width = UINT(r.Width);
  data->Height = UINT(r.Height);
  data->Stride = r.Width * 4;
  data->PixelFormat = format;
  // Points into the vector, so it is valid only until unlocking.
  data->Scan0 = b->lockBuffer.data();
  data->Reserved = 0;
  return Ok;
}

Status GdipBitmapUnlockBits(GpBitmap* b, BitmapData*) {
  if (!b) return InvalidParameter;
  if (!b->locked) return WrongState;
  // The caller's rows come back into the bitmap's own buffer first, so the code below handles both
  // kinds of lock alike. Padding bytes are left out.
  if (b->userScan0 && (b->lockFlags & ImageLockModeWrite))
    for (INT y = 0; y < b->lockRect.Height; ++y)
      std::memcpy(lockRow(b, y), b->userScan0 + std::ptrdiff_t(y) * b->userStride, lockRowBytes(b));
  // Cleared so that a later lock without a caller's buffer does not copy from this one.
  b->userScan0 = nullptr;
  b->userStride = 0;
  if ((b->lockFlags & ImageLockModeWrite) && b->lockFormat == PixelFormat24bppRGB) {
    const Rect& r = b->lockRect;
    const INT stride = (r.Width * 3 + 3) & ~3;
    for (INT y = 0; y < r.Height; ++y)
      for (INT x = 0; x < r.Width; ++x) {
        const uint8_t* p = b->lockBytes.data() + size_t(y) * stride + size_t(x) * 3;
        // 24-bit pixels carry no alpha, so what is written back becomes opaque, even where the
        // image was transparent before.
        GdipBitmapSetPixel(b, r.X + x, r.Y + y, 0xFF000000u | ARGB(p[2]) << 16 | ARGB(p[1]) << 8 | p[0]);
      }
    cairo_surface_mark_dirty(b->surface);
  } else if (b->lockFlags & ImageLockModeWrite) {
    const Rect& r = b->lockRect;
    for (INT y = 0; y < r.Height; ++y)
      for (INT x = 0; x < r.Width; ++x) {
        ARGB c = b->lockBuffer[size_t(y) * r.Width + x];
        // The reverse of locking: straight colours are multiplied by alpha again, premultiplied
        // words go back unchanged.
        if (b->lockFormat == PixelFormat32bppARGB) {
          GdipBitmapSetPixel(b, r.X + x, r.Y + y, c);
        } else {
          reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                      size_t(r.Y + y) * cairo_image_surface_get_stride(b->surface))[r.X + x] = c;
        }
      }
    cairo_surface_mark_dirty(b->surface);
  }
  // The pointer given out by the lock must not be used after this.
  b->locked = false;
  b->lockBuffer.clear();
  b->lockBytes.clear();
  return Ok;
}

// ---------------------------------------------------------------- matrices
Status GdipCreateMatrix(GpMatrix** m) {
  if (!m) return InvalidParameter;
  *m = new GpMatrix();
  return Ok;
}
Status GdipCreateMatrix2(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy, GpMatrix** m) {
  if (!m) return InvalidParameter;
  *m = new GpMatrix();
  // Both libraries take the elements in the same order: x' = m11*x + m21*y + dx and y' = m12*x +
  // m22*y + dy, so m12 is cairo's yx.
  cairo_matrix_init(&(*m)->m, m11, m12, m21, m22, dx, dy);
  return Ok;
}
Status GdipCloneMatrix(GpMatrix* m, GpMatrix** clone) {
  if (!m || !clone) return InvalidParameter;
  *clone = new GpMatrix(*m);
  return Ok;
}
Status GdipDeleteMatrix(GpMatrix* m) { return deleteChecked(m); }
Status GdipSetMatrixElements(GpMatrix* m, REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) {
  if (!m) return InvalidParameter;
  cairo_matrix_init(&m->m, m11, m12, m21, m22, dx, dy);
  return Ok;
}
Status GdipGetMatrixElements(const GpMatrix* m, REAL* e) {
  if (!m || !e) return InvalidParameter;
  // The order is m11, m12, m21, m22, dx, dy, so yx comes before xy. The array must have room for
  // six values.
  e[0] = REAL(m->m.xx);
  e[1] = REAL(m->m.yx);
  e[2] = REAL(m->m.xy);
  e[3] = REAL(m->m.yy);
  e[4] = REAL(m->m.x0);
  e[5] = REAL(m->m.y0);
  return Ok;
}
Status GdipTranslateMatrix(GpMatrix* m, REAL dx, REAL dy, MatrixOrder order) {
  if (!m) return InvalidParameter;
  combine(&m->m, translation(dx, dy), order);
  return Ok;
}
Status GdipScaleMatrix(GpMatrix* m, REAL sx, REAL sy, MatrixOrder order) {
  if (!m) return InvalidParameter;
  combine(&m->m, scaling(sx, sy), order);
  return Ok;
}
Status GdipRotateMatrix(GpMatrix* m, REAL angle, MatrixOrder order) {
  if (!m) return InvalidParameter;
  combine(&m->m, rotation(angle), order);
  return Ok;
}
Status GdipMultiplyMatrix(GpMatrix* m, const GpMatrix* other, MatrixOrder order) {
  if (!m || !other) return InvalidParameter;
  combine(&m->m, other->m, order);
  return Ok;
}
Status GdipInvertMatrix(GpMatrix* m) {
  if (!m) return InvalidParameter;
  // Works on a copy, so a matrix without an inverse is left as it was.
  cairo_matrix_t c = m->m;
  if (cairo_matrix_invert(&c) != CAIRO_STATUS_SUCCESS) return InvalidParameter;
  m->m = c;
  return Ok;
}
Status GdipTransformMatrixPoints(GpMatrix* m, PointF* pts, INT count) {
  // The points are transformed in place; a count of zero is refused rather than ignored.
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
// Also sets the fill mode back to alternate, whatever mode the path was created with.
Status GdipResetPath(GpPath* p) {
  if (!p) return InvalidParameter;
  p->ops.clear();
  p->fill = FillModeAlternate;
  return Ok;
}
// Only a mark: the next line, curve or arc begins a new figure instead of joining the last one.
// The figure before it stays open.
Status GdipStartPathFigure(GpPath* p) {
  if (!p) return InvalidParameter;
  p->ops.push_back({GpPath::Start, {}});
  return Ok;
}
Status GdipClosePathFigure(GpPath* p) {
  if (!p) return InvalidParameter;
  p->ops.push_back({GpPath::Close, {}});
  return Ok;
}
Status GdipAddPathLine(GpPath* p, REAL x1, REAL y1, REAL x2, REAL y2) {
  if (!p) return InvalidParameter;
  p->ops.push_back({GpPath::Line, {x1, y1, x2, y2}});
  return Ok;
}
Status GdipAddPathLine2(GpPath* p, const PointF* pts, INT count) {
  // A single point is allowed: it begins a figure or extends the open one by a line.
  if (!p || !pts || count < 1) return InvalidParameter;
  GpPath::Op op{GpPath::Line, {}};
  for (INT i = 0; i < count; ++i) {
    op.v.push_back(pts[i].X);
    op.v.push_back(pts[i].Y);
  }
  p->ops.push_back(op);
  return Ok;
}
Status GdipAddPathBezier(GpPath* p, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4) {
  if (!p) return InvalidParameter;
  p->ops.push_back({GpPath::Bezier, {x1, y1, x2, y2, x3, y3, x4, y4}});
  return Ok;
}
Status GdipAddPathArc(GpPath* p, REAL x, REAL y, REAL w, REAL h, REAL start, REAL sweep) {
  // An arc without size is refused here, while a rectangle without size is dropped silently and an
  // empty ellipse is recorded and then skipped by replayPath.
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
  if (!p) return InvalidParameter;
  p->ops.push_back({GpPath::Ellipse, {x, y, w, h}});
  return Ok;
}
Status GdipAddPathPolygon(GpPath* p, const PointF* pts, INT count) {
  if (!p || !pts || count < 3) return InvalidParameter;
  // Recorded as a closed figure of its own, never joined to what comes before or after.
  GpPath::Op op{GpPath::Polygon, {}};
  for (INT i = 0; i < count; ++i) {
    op.v.push_back(pts[i].X);
    op.v.push_back(pts[i].Y);
  }
  p->ops.push_back(op);
  return Ok;
}
// The bounds of the path, transformed by `m`; with a pen, of the outline it would draw.
Status GdipGetPathWorldBounds(GpPath* p, RectF* bounds, const GpMatrix* m, const GpPen* pen) {
  if (!p || !bounds) return InvalidParameter;
  // A tiny surface is enough, because only a context is needed for measuring, and the extents of
  // paths and strokes do not depend on the surface's size.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  if (m) cairo_set_matrix(cr, &m->m);
  replayPath(cr, *p);
  double x1, y1, x2, y2;
  Status st = Ok;
  if (pen) {
    // the pen's width is in path units, so the outline is measured before the transform
    cairo_matrix_t toDevice;
    cairo_get_matrix(cr, &toDevice);
    // The pen's plain width is used, without the one-pixel minimum of strokeWith. A pen with
    // unsupported caps gives NotImplemented, returned only after the context is destroyed.
    st = setPenStroke(cr, pen, pen->width);
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    // The extents are a box in path units. Its four corners are transformed and boxed again, so
    // under a rotation the result can be larger than the outline itself.
    double xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) cairo_matrix_transform_point(&toDevice, &xs[i], &ys[i]);
    x1 = *std::min_element(xs, xs + 4), x2 = *std::max_element(xs, xs + 4);
    y1 = *std::min_element(ys, ys + 4), y2 = *std::max_element(ys, ys + 4);
  } else {
    // The points were already transformed when they were added; the identity matrix makes cairo
    // report them that way instead of turning them back.
    cairo_identity_matrix(cr);
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  }
  cairo_destroy(cr);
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
// Starts from nothing and adds the rectangle as its first step, so further steps combine with it
// in order.
Status GdipCreateRegionRect(const RectF* rect, GpRegion** r) {
  if (!rect || !r) return InvalidParameter;
  *r = new GpRegion();
  (*r)->infinite = false;
  (*r)->ops.push_back({CombineModeUnion, std::make_shared<GpPath>(rectPath(rect->X, rect->Y, rect->Width, rect->Height))});
  return Ok;
}
// Holds a copy of the path, fill mode included, so the caller may change or delete its own.
Status GdipCreateRegionPath(GpPath* path, GpRegion** r) {
  if (!path || !r) return InvalidParameter;
  *r = new GpRegion();
  (*r)->infinite = false;
  (*r)->ops.push_back({CombineModeUnion, std::make_shared<GpPath>(*path)});
  return Ok;
}
Status GdipDeleteRegion(GpRegion* r) { return deleteChecked(r); }
Status GdipSetInfinite(GpRegion* r) {
  if (!r) return InvalidParameter;
  r->infinite = true;
  // The steps must go as well, or they would be applied again to the new starting shape.
  r->ops.clear();
  return Ok;
}
Status GdipSetEmpty(GpRegion* r) {
  if (!r) return InvalidParameter;
  r->infinite = false;
  r->ops.clear();
  return Ok;
}
// Only records the step. An unusable mode or an empty rectangle is not noticed here, as the region
// is worked out when it is set as a clip.
Status GdipCombineRegionRect(GpRegion* r, const RectF* rect, CombineMode mode) {
  if (!r || !rect) return InvalidParameter;
  r->ops.push_back({mode, std::make_shared<GpPath>(rectPath(rect->X, rect->Y, rect->Width, rect->Height))});
  return Ok;
}
Status GdipCombineRegionPath(GpRegion* r, GpPath* path, CombineMode mode) {
  if (!r || !path) return InvalidParameter;
  r->ops.push_back({mode, std::make_shared<GpPath>(*path)});
  return Ok;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
