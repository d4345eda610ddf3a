// Internals of the GDI+ implementation: the objects behind the flat interface's handles,
// the graphics state, and the helpers the parts of the flat interface share.
#pragma once

#include "windows.h"
#include "gdiplus.h"

#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GdiInternal.h"

namespace Gdiplus {

using namespace qxwin;

// ====================================================================== objects
class GpBrush {
 public:
  virtual ~GpBrush() = default;
  bool gradient = false;
  ARGB color = 0xFF000000;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ARGB c1 = 0, c2 = 0;
  WrapMode wrap = WrapModeTile;
};
class GpSolidFill : public GpBrush {};
class GpLineGradient : public GpBrush {};

class GpPen {
 public:
  ARGB color = 0xFF000000;
  REAL width = 1;
  std::unique_ptr<GpBrush> brush;
  DashStyle dash = DashStyleSolid;
  LineJoin join = LineJoinMiter;
  LineCap startCap = LineCapFlat, endCap = LineCapFlat;
  PenAlignment alignment = PenAlignmentCenter;
};

class GpFontFamily {
 public:
  std::u16string name;
  std::string resolved;
};

class GpFont {
 public:
  std::u16string familyName;
  std::string resolved;
  REAL size = 0;
  INT style = 0;
  Unit unit = UnitPoint;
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

class GpStringFormat {
 public:
  INT flags = 0;
  StringAlignment align = StringAlignmentNear, lineAlign = StringAlignmentNear;
  StringTrimming trimming = StringTrimmingCharacter;
  INT hotkey = HotkeyPrefixNone;
  bool typographic = false;
  bool generic = false;  // the shared generic formats are never deleted
};

class GpImage {
 public:
  virtual ~GpImage() {
    if (surface) cairo_surface_destroy(surface);
  }
  cairo_surface_t* surface = nullptr;  // ARGB32, premultiplied
  int width = 0, height = 0;
  REAL dpiX = 96, dpiY = 96;
  PixelFormat format = PixelFormat32bppARGB;
  // LockBits
  std::vector<uint32_t> lockBuffer;
  std::vector<uint8_t> lockBytes;  // 24-bit locks: rows of blue, green, red, padded to 4 bytes
  bool locked = false;
  Rect lockRect;
  UINT lockFlags = 0;
  PixelFormat lockFormat = 0;
  // ImageLockModeUserInputBuf: the caller's rows, read into and written back from
  uint8_t* userScan0 = nullptr;
  INT userStride = 0;
};
class GpBitmap : public GpImage {};

class GpMatrix {
 public:
  cairo_matrix_t m;
  GpMatrix() { cairo_matrix_init_identity(&m); }
};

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

class GpRegion {
 public:
  struct Op {
    CombineMode mode;
    std::shared_ptr<GpPath> path;
  };
  bool infinite = true;  // the starting shape: everything or nothing
  std::vector<Op> ops;
};

class GpFontCollection {};
class GpImageAttributes {};

// ---------------------------------------------------------------- images without alpha
// (gdiplus_images.cpp)
bool hasAlpha(PixelFormat format);  // false for the RGB formats, whose pixels are all opaque
// Sets every pixel's alpha to opaque, keeping its premultiplied colour: what was drawn ends
// up over black, as in a bitmap without alpha.
void makeOpaque(GpImage* image);

// ---------------------------------------------------------------- clip (device space)
struct Clip {
  bool infinite = true;
  bool isRect = false;
  double rx = 0, ry = 0, rw = 0, rh = 0;
  std::shared_ptr<cairo_surface_t> mask;  // A8, size of the target
};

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

class GpGraphics {
 public:
  HDC hdc = nullptr;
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
  std::vector<SavedState> saved;
  GraphicsState nextState = 1;
  HDC lentDc = nullptr;  // a DC handed out by GetDC for an image graphics
  HBITMAP lentBitmap = nullptr;
  HGDIOBJ lentOld = nullptr;
  GpGraphics() { cairo_matrix_init_identity(&world); }

  REAL dpi() const { return image ? image->dpiX : REAL(dcDpi()); }

  // Size of the picture that clip masks cover.
  bool targetSize(int* w, int* h) const {
    if (image) {
      *w = image->width;
      *h = image->height;
      return true;
    }
    DcTarget t;
    if (!dcTarget(hdc, &t)) return false;
    *w = t.surface->width;
    *h = t.surface->height;
    return true;
  }

  POINT origin() const {
    if (image) return POINT{0, 0};
    DcTarget t;
    if (!dcTarget(hdc, &t)) return POINT{0, 0};
    return t.origin;
  }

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

  bool antialias() const {
    return smoothing == SmoothingModeHighQuality || smoothing == SmoothingModeAntiAlias ||
           smoothing == SmoothingModeAntiAlias8x8;
  }

  // A cairo context with the device transform and both clips set; drawing into a group
  // when the clip is a mask.
  cairo_t* begin(DcTarget* t, bool* grouped) {
    cairo_t* cr = nullptr;
    *grouped = false;
    if (image) {
      cr = cairo_create(image->surface);
    } else {
      cr = dcCairo(hdc, t);
      if (!cr) return nullptr;
      cairo_identity_matrix(cr);
    }
    if (!clip.infinite && clip.isRect) {
      cairo_rectangle(cr, clip.rx, clip.ry, clip.rw, clip.rh);
      cairo_clip(cr);
    }
    if (!clip.infinite && !clip.isRect && clip.mask) {
      cairo_push_group(cr);
      *grouped = true;
    }
    cairo_matrix_t m = deviceMatrix();
    // Without the half-pixel offset GDI+ centres pixel (x, y) on the integer point, with or
    // without antialiasing: a one-pixel line at y = 5 covers row 5.
    if (pixelOffset == PixelOffsetModeDefault || pixelOffset == PixelOffsetModeNone ||
        pixelOffset == PixelOffsetModeHighSpeed)
      m.x0 += 0.5, m.y0 += 0.5;
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, antialias() ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, compositing == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE
                                                                    : CAIRO_OPERATOR_OVER);
    return cr;
  }

  void end(DcTarget& t, cairo_t* cr, bool grouped) {
    if (grouped) {
      cairo_pop_group_to_source(cr);
      cairo_identity_matrix(cr);
      cairo_mask_surface(cr, clip.mask.get(), 0, 0);
    }
    if (image) {
      cairo_destroy(cr);
      cairo_surface_flush(image->surface);
      if (!hasAlpha(image->format)) makeOpaque(image);
    } else {
      dcDone(t, cr);
    }
  }
};

// ---------------------------------------------------------------- paths (gdiplus_paths.cpp)
void replayPath(cairo_t* cr, const GpPath& p);
GpPath rectPath(double x, double y, double w, double h);
bool maskBounds(cairo_surface_t* m, double* l, double* t, double* r, double* b);
// Prepend: the new transform applies first (in world space); append: after.
cairo_matrix_t translation(REAL dx, REAL dy);
cairo_matrix_t scaling(REAL sx, REAL sy);
cairo_matrix_t rotation(REAL degrees);
void combine(cairo_matrix_t* target, const cairo_matrix_t& m, MatrixOrder order);
// Combines `m` into the object's transform; InvalidParameter without the object.
template <typename Object>
Status transformBy(Object* object, cairo_matrix_t Object::*transform, const cairo_matrix_t& m,
                   MatrixOrder order) {
  if (!object) return InvalidParameter;
  combine(&(object->*transform), m, order);
  return Ok;
}

// ---------------------------------------------------------------- clip (gdiplus_graphics.cpp)
std::shared_ptr<cairo_surface_t> newMask(int w, int h, bool full);
Status combineClip(GpGraphics* g, const GpPath& shape, CombineMode mode, bool shapeIsRect,
                   double rx, double ry, double rw, double rh);

// ---------------------------------------------------------------- brushes and pens
// (gdiplus_brushes.cpp)
cairo_pattern_t* patternFor(const GpBrush* b);
// The pen's joins, caps and dashes on `cr` for a line `w` wide. Caps are drawn flat, round
// or square, the same at both ends; other caps, and different caps at the two ends, are
// not offered and answer NotImplemented.
Status setPenStroke(cairo_t* cr, const GpPen* pen, double w);

// Draws a path built by `build` in world coordinates with `paint`, which sets the source
// and fills or strokes; InvalidParameter without the graphics or the brush or pen.
template <typename Build, typename Paint>
Status drawPath(GpGraphics* g, const void* tool, Build build, Paint paint) {
  if (!g || !tool) return InvalidParameter;
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  build(cr);
  Status st = paint(cr);
  g->end(t, cr, grouped);
  return st;
}

template <typename Build>
Status fillWith(GpGraphics* g, const GpBrush* brush, FillMode mode, Build build) {
  return drawPath(g, brush, build, [&](cairo_t* cr) {
    cairo_set_fill_rule(cr, mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                    : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* p = patternFor(brush);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return Ok;
  });
}

// Strokes the current path (set up by setPenStroke, source set) when the pen's start and
// end caps differ: cairo caps both ends alike, so the stroke is drawn flat and each open
// figure gets its start and end caps of its own, all in one group so that a translucent
// pen covers the overlaps once.
void strokeWithOwnCaps(cairo_t* cr, const GpPen* pen, double width);

template <typename Build>
Status strokeWith(GpGraphics* g, const GpPen* pen, Build build) {
  return drawPath(g, pen, build, [&](cairo_t* cr) {
    // A pen narrower than one pixel draws one pixel wide.
    double w = pen->width;
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    double scale = std::sqrt(ux * ux + uy * uy);
    if (w * scale < 1.0 && scale > 0) w = 1.0 / scale;
    if (Status st = setPenStroke(cr, pen, w); st != Ok) {
      cairo_new_path(cr);
      return st;
    }
    cairo_pattern_t* p = patternFor(pen->brush ? pen->brush.get() : nullptr);
    cairo_set_source(cr, p);
    if (pen->startCap == pen->endCap) cairo_stroke(cr);
    else strokeWithOwnCaps(cr, pen, w);
    cairo_pattern_destroy(p);
    return Ok;
  });
}

// ---------------------------------------------------------------- images (gdiplus_images.cpp)
GpBitmap* bitmapFromRGBA(const std::vector<unsigned char>& rgba, unsigned w, unsigned h);
Status decodeImage(const std::vector<unsigned char>& bytes, GpBitmap** out);
bool readStream(IStream* stream, std::vector<unsigned char>* out);
bool readFile(const WCHAR* file, std::vector<unsigned char>* out);

// ---------------------------------------------------------------- text (gdiplus_text.cpp)
double emPixels(const GpFont* f, double dpi);
TextLayoutParams layoutParams(const GpStringFormat* f, const RectF& r, double em);

template <typename T>
Status deleteChecked(T* p) {
  if (!p) return InvalidParameter;
  delete p;
  return Ok;
}

// A flat getter: the value `read` takes from the object; InvalidParameter without the
// object or the place for the answer.
template <typename Object, typename T, typename Read>
Status answer(const Object* object, T* out, Read read) {
  if (!object || !out) return InvalidParameter;
  *out = read(*object);
  return Ok;
}

// A flat setter: the value into the object's field; InvalidParameter without the object.
template <typename Object, typename T, typename Value>
Status assign(Object* object, T Object::*field, Value value) {
  if (!object) return InvalidParameter;
  object->*field = value;
  return Ok;
}

}  // namespace Gdiplus
