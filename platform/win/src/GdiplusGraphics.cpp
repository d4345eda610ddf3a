// GDI+ start-up and graphics: state, clip, transforms and drawing.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <mutex>
#include <string>

#include "Gdiplus_p.h"
#include "WinInternal.h"
#include "qxwin_test.h"

namespace Gdiplus {

namespace {
// Counts start-ups not yet matched by a shutdown. GdiplusStartup hands out the count after its
// increment as the token, so the first caller gets 1 and zero can mean "no token".
std::atomic<int> gStarted{0};

// The texts DrawString drew, for tests that read what a window shows; only the latest
// ones are kept, so that a process that never takes them does not grow.
constexpr size_t kDrawnTextsKept = 64 * 1024;
// Guards gDrawnTexts, which drawing calls append to and qxwinTakeDrawnTexts empties, possibly from
// different threads.
std::mutex gDrawnMutex;
std::string gDrawnTexts;

// Appends one text as a UTF-8 line. Once the store passes 65536 bytes it is cut to its newest
// 32768, not just below the limit: at 65540 bytes the first 32772 go. The costly move of the
// string therefore happens once per many draws instead of at each one.
void noteDrawnText(std::u16string_view text) {
  std::lock_guard lock(gDrawnMutex);
  gDrawnTexts += qxwin::toUtf8(text) + "\n";
  if (gDrawnTexts.size() > kDrawnTextsKept)
    gDrawnTexts.erase(0, gDrawnTexts.size() - kDrawnTextsKept / 2);
}
}  // namespace

// Makes an alpha-only surface where alpha 1 lets drawing through and alpha 0 blocks it. A new
// image surface starts as all zeros, so only a full mask needs painting. Sizes below one are
// raised to one pixel.
std::shared_ptr<cairo_surface_t> newMask(int w, int h, bool full) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, std::max(1, w), std::max(1, h));
  if (full) {
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // The deleter ties the surface to its last owner, since the graphics' clip, its saved states and
  // other graphics can hold the same mask.
  return std::shared_ptr<cairo_surface_t>(s, cairo_surface_destroy);
}

// ---------------------------------------------------------------- clip combination
Status combineClip(GpGraphics* g, const GpPath& shape, CombineMode mode, bool shapeIsRect,
                   double rx, double ry, double rw, double rh) {
  // The clip is kept in device pixels in one of three forms: infinite, one rectangle, or a mask as
  // large as the target. Shapes arrive in world coordinates and go through the device matrix here,
  // so a later change of transform does not move a clip already set.
  int tw, th;
  if (!g->targetSize(&tw, &th)) return GenericError;
  cairo_matrix_t m = g->deviceMatrix();
  // Without rotation or shear a rectangle stays a rectangle in device space and can be kept as
  // four exact numbers. A quarter turn fails this test as well, because its scale sits in xy and
  // yx, and takes the mask route.
  bool axisAligned = m.xy == 0 && m.yx == 0;
  Clip& c = g->clip;
  if (shapeIsRect && axisAligned) {
    double x0 = m.xx * rx + m.x0, y0 = m.yy * ry + m.y0;
    double x1 = m.xx * (rx + rw) + m.x0, y1 = m.yy * (ry + rh) + m.y0;
    // A negative scale swaps the edges, so they are sorted: with xx = -1 and x0 = 0, a rectangle
    // from 10 to 30 maps to -10 and -30, giving l = -30 and r = -10.
    double l = std::min(x0, x1), t = std::min(y0, y1), r = std::max(x0, x1), b = std::max(y0, y1);
    // Intersecting with an infinite clip leaves just the new rectangle, so it is handled as a
    // replacement.
    if (mode == CombineModeReplace || (mode == CombineModeIntersect && c.infinite)) {
      c = Clip{false, true, l, t, r - l, b - t, nullptr};
      return Ok;
    }
    if (mode == CombineModeIntersect && c.isRect) {
      // The overlap runs from the larger near edge to the smaller far edge: 0..100 with 50..150
      // gives 50..100. Rectangles that do not meet would give a negative size; it is held at zero,
      // which makes an empty clip and not an unlimited one.
      double nl = std::max(l, c.rx), nt = std::max(t, c.ry);
      double nr = std::min(r, c.rx + c.rw), nb = std::min(b, c.ry + c.rh);
      c.rx = nl;
      c.ry = nt;
      c.rw = std::max(0.0, nr - nl);
      c.rh = std::max(0.0, nb - nt);
      return Ok;
    }
    // An unlimited clip already contains whatever is added to it.
    if (mode == CombineModeUnion && c.infinite) return Ok;
  }
  // general case: masks
  std::shared_ptr<cairo_surface_t> current;
  // Whatever form the clip has is first turned into a fresh mask, so that the operators below have
  // one kind of input.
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
    // SOURCE copies the old alpha values unchanged, partly covered edge pixels included.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  // The shape is drawn into its own mask under the device matrix, with its own fill rule. The
  // combining step then works pixel for pixel, with no transform.
  auto shapeMask = newMask(tw, th, false);
  {
    cairo_t* cr = cairo_create(shapeMask.get());
    cairo_set_matrix(cr, &m);
    replayPath(cr, shape);
    cairo_set_fill_rule(cr, shape.fill == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                          : CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_destroy(cr);
  }
  cairo_t* cr = cairo_create(current.get());
  cairo_operator_t op = CAIRO_OPERATOR_SOURCE;
  // The shape is the source and the current clip the destination. For a pixel inside the shape but
  // outside the clip, union, xor and complement give 1, intersect and exclude give 0. For a pixel
  // inside both, only replace, intersect and union give 1.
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
  // Pending drawing has to reach the surface before its pixels are read directly.
  cairo_surface_flush(current.get());
  c = Clip{false, false, 0, 0, 0, 0, current};
  return Ok;
}

// ====================================================================== flat interface
namespace DllExports {

extern "C" {

// Start-ups may be nested; each adds one to the count. Only interface versions 1 and 2 are
// accepted.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                      GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion < 1 || input->GdiplusVersion > 2) return UnsupportedGdiplusVersion;
  if (input->SuppressBackgroundThread && !output) return InvalidParameter;
  if (output) {
    output->NotificationHook = nullptr;
    output->NotificationUnhook = nullptr;
  }
  *token = ULONG_PTR(++gStarted);
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  // The token is tested only for being non-zero; it is not matched to the start-up that returned
  // it.
  if (token && gStarted > 0) --gStarted;
}

// ---------------------------------------------------------------- graphics
Status GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) {
  if (!graphics) return InvalidParameter;
  *graphics = nullptr;
  // The target is looked up only to test the DC and is then dropped; the graphics keeps the handle
  // itself.
  DcTarget t;
  if (!hdc || !dcTarget(hdc, &t)) return OutOfMemory;  // what GDI+ answers for a bad DC
  auto* g = new GpGraphics();
  g->hdc = hdc;
  *graphics = g;
  return Ok;
}

Status GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
  if (!image || !graphics) return InvalidParameter;
  // The graphics keeps a plain pointer to the image and takes no ownership, so the image must
  // outlive it. Later calls read the image's size, resolution and surface through that pointer.
  auto* g = new GpGraphics();
  g->image = image;
  *graphics = g;
  return Ok;
}

Status GdipDeleteGraphics(GpGraphics* g) {
  if (!g) return InvalidParameter;
  // A DC still on loan is returned first: for an image this writes back what was drawn through it
  // and frees the DC and its bitmap.
  if (g->lentDc) GdipReleaseDC(g, g->lentDc);
  delete g;
  return Ok;
}

// Lends a DC for plain GDI drawing, one at a time; a second request gets ObjectBusy until
// GdipReleaseDC. A graphics made from a DC lends that same DC, while one over an image needs a
// temporary bitmap.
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
  // A negative height asks for a top-down bitmap, so row 0 is the top row as in the cairo surface
  // and the rows can be copied in order.
  bi.bmiHeader.biHeight = -g->image->height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  // Either creation can fail alone, so whichever one succeeded is freed before the error is
  // returned.
  if (!bm || !dc) {
    if (bm) DeleteObject(bm);
    if (dc) DeleteDC(dc);
    return OutOfMemory;
  }
  // Drawing that cairo still holds back must be in memory before the pixels are read with memcpy.
  cairo_surface_flush(g->image->surface);
  int stride = cairo_image_surface_get_stride(g->image->surface);
  // Rows are copied one at a time because the strides can differ: the 32-bit bitmap packs a row
  // into exactly width * 4 bytes, while the cairo surface states its own stride.
  for (int y = 0; y < g->image->height; ++y)
    std::memcpy(static_cast<unsigned char*>(bits) + size_t(y) * g->image->width * 4,
                cairo_image_surface_get_data(g->image->surface) + size_t(y) * stride,
                size_t(g->image->width) * 4);
  // The bitmap the DC started with is remembered because it must be selected back before ours can
  // be deleted.
  g->lentOld = SelectObject(dc, bm);
  g->lentBitmap = bm;
  g->lentDc = dc;
  *hdc = dc;
  return Ok;
}

// Ends the loan begun by GdipGetDC and accepts only the very handle that was lent. For an image
// the pixels are copied back before the bitmap is destroyed; for a DC graphics only the note of
// the loan is cleared, since the DC belongs to the caller.
Status GdipReleaseDC(GpGraphics* g, HDC hdc) {
  if (!g || !hdc || hdc != g->lentDc) return InvalidParameter;
  if (g->image) {
    Surface* s = bitmapSurface(g->lentBitmap);
    if (s) {
      // GDI drawing into the bitmap has to be complete before its rows are read.
      cairo_surface_flush(s->cs);
      int dstStride = cairo_image_surface_get_stride(g->image->surface);
      int srcStride = cairo_image_surface_get_stride(s->cs);
      for (int y = 0; y < g->image->height; ++y)
        std::memcpy(cairo_image_surface_get_data(g->image->surface) + size_t(y) * dstStride,
                    cairo_image_surface_get_data(s->cs) + size_t(y) * srcStride,
                    size_t(g->image->width) * 4);
      // The image's pixels changed behind cairo's back; without this call cairo could go on using
      // cached content.
      cairo_surface_mark_dirty(g->image->surface);
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so the old
    // one goes back first.
    SelectObject(hdc, g->lentOld);
    DeleteObject(g->lentBitmap);
    DeleteDC(hdc);
    g->lentBitmap = nullptr;
  }
  g->lentDc = nullptr;
  return Ok;
}

Status GdipFlush(GpGraphics* g, INT) { return g ? Ok : InvalidParameter; }

// A setting kept as it is given; `refused` values answer InvalidParameter.
#define GRAPHICS_SETTER(Name, Type, field, refused) \
  Status Gdip##Name(GpGraphics* g, Type v) {        \
    if (!g || (refused)) return InvalidParameter;   \
    g->field = v;                                   \
    return Ok;                                      \
  }
#define GRAPHICS_GETTER(Name, Type, field)                            \
  Status Gdip##Name(GpGraphics* g, Type* v) {                         \
    return answer(g, v, [](const GpGraphics& x) { return x.field; }); \
  }

// The mode is folded before it is stored, so after SmoothingModeHighSpeed is set
// GdipGetSmoothingMode reports SmoothingModeNone.
Status GdipSetSmoothingMode(GpGraphics* g, SmoothingMode v) {
  if (!g || v == SmoothingModeInvalid) return InvalidParameter;
  // default and high-speed draw without anti-aliasing, high quality with it
  g->smoothing = (v == SmoothingModeDefault || v == SmoothingModeHighSpeed) ? SmoothingModeNone : v;
  return Ok;
}
GRAPHICS_GETTER(GetSmoothingMode, SmoothingMode, smoothing)
GRAPHICS_SETTER(SetPixelOffsetMode, PixelOffsetMode, pixelOffset, v == PixelOffsetModeInvalid)
GRAPHICS_GETTER(GetPixelOffsetMode, PixelOffsetMode, pixelOffset)
GRAPHICS_SETTER(SetTextRenderingHint, TextRenderingHint, textHint, false)
GRAPHICS_GETTER(GetTextRenderingHint, TextRenderingHint, textHint)
GRAPHICS_SETTER(SetInterpolationMode, InterpolationMode, interpolation,
                v == InterpolationModeInvalid)
GRAPHICS_GETTER(GetInterpolationMode, InterpolationMode, interpolation)
GRAPHICS_SETTER(SetCompositingMode, CompositingMode, compositing, false)
Status GdipSetCompositingQuality(GpGraphics* g, CompositingQuality) {
  return g ? Ok : InvalidParameter;
}
GRAPHICS_SETTER(SetPageUnit, Unit, pageUnit,
                v == UnitWorld || v > UnitMillimeter)  // world is no page unit
GRAPHICS_GETTER(GetPageUnit, Unit, pageUnit)
GRAPHICS_SETTER(SetPageScale, REAL, pageScale, v <= 0)
Status GdipGetDpiX(GpGraphics* g, REAL* d) {
  return answer(g, d, [](const GpGraphics& x) { return x.dpi(); });
}
// An image can have different resolutions across and down, so the vertical one is read from the
// image itself; a DC graphics uses one value for both.
Status GdipGetDpiY(GpGraphics* g, REAL* d) {
  return answer(g, d, [](const GpGraphics& x) { return x.image ? x.image->dpiY : x.dpi(); });
}

Status GdipSaveGraphics(GpGraphics* g, GraphicsState* state) {
  if (!g || !state) return InvalidParameter;
  // The values are listed by position, so their order must follow the fields of SavedState. A
  // setting added there has to be added here and in GdipRestoreGraphics too. The clip's mask is
  // shared, not copied, which is why combining always writes to a new mask.
  SavedState s{g->nextState++, g->world,    g->pageUnit,      g->pageScale,   g->smoothing,
               g->pixelOffset, g->textHint, g->interpolation, g->compositing, g->clip};
  g->saved.push_back(s);
  *state = s.id;
  return Ok;
}

// Puts back the settings saved under this id. States need not be restored in reverse order: after
// saving A, B and C, restoring B drops both B and C and leaves A usable.
Status GdipRestoreGraphics(GpGraphics* g, GraphicsState state) {
  if (!g) return InvalidParameter;
  auto it = std::find_if(g->saved.begin(), g->saved.end(),
                         [&](const SavedState& s) { return s.id == state; });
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
  // This must come last, because the iterator and the state it points to are gone afterwards.
  // Restoring the same id again then finds nothing and changes nothing.
  g->saved.erase(it, g->saved.end());  // later states are gone with it
  return Ok;
}

Status GdipSetWorldTransform(GpGraphics* g, GpMatrix* m) {
  if (!g || !m) return InvalidParameter;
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
  // The matrix is tested here because the next line already reads through it to pass its value on.
  if (!m) return InvalidParameter;
  return transformBy(g, &GpGraphics::world, m->m, order);
}
Status GdipTranslateWorldTransform(GpGraphics* g, REAL dx, REAL dy, MatrixOrder order) {
  return transformBy(g, &GpGraphics::world, translation(dx, dy), order);
}
Status GdipScaleWorldTransform(GpGraphics* g, REAL sx, REAL sy, MatrixOrder order) {
  return transformBy(g, &GpGraphics::world, scaling(sx, sy), order);
}
Status GdipRotateWorldTransform(GpGraphics* g, REAL angle, MatrixOrder order) {
  return transformBy(g, &GpGraphics::world, rotation(angle), order);
}

Status GdipSetClipGraphics(GpGraphics* g, GpGraphics* source, CombineMode mode) {
  if (!g || !source) return InvalidParameter;
  if (mode != CombineModeReplace) return NotImplemented;
  // The clip is copied in device pixels, so the transforms of the two graphics play no part.
  g->clip = source->clip;
  return Ok;
}
Status GdipSetClipRect(GpGraphics* g, REAL x, REAL y, REAL w, REAL h, CombineMode mode) {
  if (!g) return InvalidParameter;
  // The rectangle is passed twice: as numbers for the exact rectangle route and as a path for the
  // mask route, as combineClip picks between them.
  return combineClip(g, rectPath(x, y, w, h), mode, true, x, y, w, h);
}
Status GdipSetClipRectI(GpGraphics* g, INT x, INT y, INT w, INT h, CombineMode mode) {
  return GdipSetClipRect(g, REAL(x), REAL(y), REAL(w), REAL(h), mode);
}
Status GdipSetClipPath(GpGraphics* g, GpPath* path, CombineMode mode) {
  if (!g || !path) return InvalidParameter;
  // The false flag sends even a rectangular path through the masks, so the four zeros are not
  // read.
  return combineClip(g, *path, mode, false, 0, 0, 0, 0);
}
// Uses the graphics' own clip as a workspace: the clip is set aside, the region is built in its
// place with combineClip under the current transform, and the old clip is put back before the two
// are combined.
Status GdipSetClipRegion(GpGraphics* g, GpRegion* region, CombineMode mode) {
  if (!g || !region) return InvalidParameter;
  // Evaluate the region's shape into the clip: start from its initial shape, then its steps.
  Clip before = g->clip;
  g->clip = Clip{};
  // A finite region starts out empty. A path without area covers no pixels, so replacing with it
  // leaves an all-zero mask for the steps to build on.
  if (!region->infinite)
    combineClip(g, rectPath(0, 0, 0, 0), CombineModeReplace, false, 0, 0, 0, 0);
  // The steps run in the order they were recorded, since exclude and complement give other results
  // in another order.
  for (auto& op : region->ops) combineClip(g, *op.path, op.mode, false, 0, 0, 0, 0);
  Clip shape = g->clip;
  g->clip = before;
  // Replacing needs no combining and keeps the shape's form, so an infinite region gives an
  // infinite clip without a mask.
  if (mode == CombineModeReplace) {
    g->clip = shape;
    return Ok;
  }
  // With an unlimited shape, intersecting changes nothing and union gives an unlimited clip. The
  // other modes still need the masks below.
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
  // Gives a clip as a mask. One that is a mask already is returned itself, not copied, so the
  // result may be read but must not be drawn into.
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
  // The current clip is copied into a new surface first, because cur may be a mask that saved
  // states also hold.
  auto out = newMask(tw, th, false);
  cairo_t* cr = cairo_create(out.get());
  cairo_set_source_surface(cr, cur.get(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  // Replace has returned earlier, so the last branch is for complement: the part of the region
  // outside the current clip.
  cairo_operator_t op = mode == CombineModeIntersect ? CAIRO_OPERATOR_IN
                        : mode == CombineModeUnion   ? CAIRO_OPERATOR_OVER
                        : mode == CombineModeXor     ? CAIRO_OPERATOR_XOR
                        : mode == CombineModeExclude ? CAIRO_OPERATOR_DEST_OUT
                                                     : CAIRO_OPERATOR_OUT;
  cairo_set_operator(cr, op);
  // The mask may be a temporary that is released after this statement; cairo takes its own
  // reference to the surface, which keeps it alive for the paint.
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

// Answers in world coordinates although the clip is stored in device pixels, so the result depends
// on the transform in force at the time of the call.
Status GdipGetClipBounds(GpGraphics* g, RectF* r) {
  if (!g || !r) return InvalidParameter;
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
  // The corners are taken back through the inverse matrix: under a plain scale of 2, device edges
  // 10 and 30 become 5 and 15. A matrix that flattens everything to a line or point has no inverse
  // and is answered with an error.
  cairo_matrix_t inv = g->deviceMatrix();
  if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return InvalidParameter;
  double xs[4] = {l, rr, l, rr}, ys[4] = {t, t, b, b};
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  // All four corners are mapped, since under rotation the extremes can lie at any of them; the
  // result is the upright box around them.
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

Status GdipGetClipBoundsI(GpGraphics* g, Rect* r) {
  if (!r) return InvalidParameter;
  RectF f;
  Status s = GdipGetClipBounds(g, &f);
  if (s != Ok) return s;
  *r = Rect(INT(std::floor(f.X)), INT(std::floor(f.Y)),
            INT(std::ceil(f.X + f.Width) - std::floor(f.X)),
            INT(std::ceil(f.Y + f.Height) - std::floor(f.Y)));
  return Ok;
}

Status GdipIsClipEmpty(GpGraphics* g, BOOL* result) {
  if (!g || !result) return InvalidParameter;
  if (g->clip.infinite) *result = FALSE;
  else if (g->clip.isRect) *result = (g->clip.rw <= 0 || g->clip.rh <= 0) ? TRUE : FALSE;
  else {
    // The four bounds are needed only for the call; its return value alone tells whether the mask
    // has content.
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
  // SOURCE replaces the pixels, alpha included, so clearing with a transparent colour erases
  // instead of leaving the old picture visible.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  GpBrush b;
  b.color = color;
  cairo_pattern_t* p = patternFor(&b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  if (grouped) {  // the mask decides which pixels are replaced
    cairo_pop_group_to_source(cr);
    // The mask is in device pixels, so the world and page transforms must be off while it is
    // applied.
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_mask_surface(cr, g->clip.mask.get(), 0, 0);
    // The group has been popped here already, and end() is told so.
    grouped = false;
  }
  g->end(t, cr, grouped);
  return Ok;
}

Status GdipFillRectangle(GpGraphics* g, GpBrush* b, REAL x, REAL y, REAL w, REAL h) {
  // The callback only traces the outline in world coordinates; fillWith is given the brush and the
  // fill mode.
  return fillWith(g, b, FillModeAlternate, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}
Status GdipFillRectangleI(GpGraphics* g, GpBrush* b, INT x, INT y, INT w, INT h) {
  return GdipFillRectangle(g, b, REAL(x), REAL(y), REAL(w), REAL(h));
}
Status GdipDrawRectangle(GpGraphics* g, GpPen* p, REAL x, REAL y, REAL w, REAL h) {
  return strokeWith(g, p, [&](cairo_t* cr) { cairo_rectangle(cr, x, y, w, h); });
}
Status GdipDrawRectangleI(GpGraphics* g, GpPen* p, INT x, INT y, INT w, INT h) {
  return GdipDrawRectangle(g, p, REAL(x), REAL(y), REAL(w), REAL(h));
}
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
// The line is left open at its end; GdipDrawPolygon takes the same points and joins the last to
// the first.
Status GdipDrawLines(GpGraphics* g, GpPen* pen, const PointF* pts, INT count) {
  if (!pts || count < 2) return InvalidParameter;
  return strokeWith(g, pen, [&](cairo_t* cr) {
    cairo_move_to(cr, pts[0].X, pts[0].Y);
    for (INT i = 1; i < count; ++i) cairo_line_to(cr, pts[i].X, pts[i].Y);
  });
}
Status GdipFillPolygon(GpGraphics* g, GpBrush* b, const PointF* pts, INT count, FillMode mode) {
  // Fewer than three points enclose no area. Drawing an outline, in GdipDrawPolygon, accepts two.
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
  // The path is tested here because its fill mode is read while the arguments are being built.
  if (!path) return InvalidParameter;
  return fillWith(g, b, path->fill, [&](cairo_t* cr) { replayPath(cr, *path); });
}
Status GdipDrawPath(GpGraphics* g, GpPen* pen, GpPath* path) {
  if (!path) return InvalidParameter;
  return strokeWith(g, pen, [&](cairo_t* cr) { replayPath(cr, *path); });
}

// Draws the source rectangle, in image pixels, stretched onto the destination rectangle. A
// negative dw or dh mirrors the picture, as the scale then turns negative.
Status GdipDrawImageRectRect(GpGraphics* g, GpImage* image, REAL dx, REAL dy, REAL dw, REAL dh,
                             REAL sx, REAL sy, REAL sw, REAL sh, Unit srcUnit,
                             const GpImageAttributes* attributes, void*, void*) {
  if (!g || !image) return InvalidParameter;
  if (attributes || srcUnit != UnitPixel)
    return NotImplemented;  // image attributes are not offered
  if (sw <= 0 || sh <= 0) return InvalidParameter;
  // A destination without width or height shows nothing, and a zero scale would put the cairo
  // context into an error state.
  if (dw == 0 || dh == 0) return Ok;
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  // The clip is set before the transform changes, while the destination is still in the graphics'
  // own coordinates. It is what keeps the paint below, which has no bounds of its own, inside the
  // destination.
  cairo_rectangle(cr, dx, dy, dw, dh);
  cairo_clip(cr);
  // The three steps map image pixels to the destination: with dx = 10, dw = 100, sx = 5 and sw =
  // 50 the scale is 2, so source column 5 lands on 10 and column 55 on 110.
  cairo_translate(cr, dx, dy);
  cairo_scale(cr, dw / sw, dh / sh);
  cairo_translate(cr, -sx, -sy);
  cairo_set_source_surface(cr, image->surface, 0, 0);
  cairo_pattern_t* p = cairo_get_source(cr);
  // Edge pixels are repeated beyond the image; otherwise bilinear filtering would mix in
  // transparency and leave faded borders.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(p, g->interpolation == InterpolationModeNearestNeighbor
                                  ? CAIRO_FILTER_NEAREST
                                  : CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  g->end(t, cr, grouped);
  return Ok;
}

Status GdipDrawImageRect(GpGraphics* g, GpImage* image, REAL x, REAL y, REAL w, REAL h) {
  if (!image) return InvalidParameter;
  return GdipDrawImageRectRect(g, image, x, y, w, h, 0, 0, REAL(image->width), REAL(image->height),
                               UnitPixel, nullptr, nullptr, nullptr);
}
Status GdipDrawImageRectI(GpGraphics* g, GpImage* image, INT x, INT y, INT w, INT h) {
  return GdipDrawImageRect(g, image, REAL(x), REAL(y), REAL(w), REAL(h));
}
Status GdipDrawImage(GpGraphics* g, GpImage* image, REAL x, REAL y) {
  if (!g || !image) return InvalidParameter;
  // drawn at its physical size: pixels scaled by the graphics' and the image's resolutions
  REAL w = REAL(image->width) * g->dpi() / image->dpiX;
  // A 300-pixel side at 150 dpi drawn on a 96 dpi graphics becomes 300 * 96 / 150 = 192 units
  // long. The vertical resolution is chosen as in GdipGetDpiY.
  REAL h = REAL(image->height) * (g->image ? g->image->dpiY : g->dpi()) / image->dpiY;
  return GdipDrawImageRect(g, image, x, y, w, h);
}

Status GdipDrawString(GpGraphics* g, const WCHAR* text, INT length, const GpFont* font,
                      const RectF* layout, const GpStringFormat* format, const GpBrush* brush) {
  if (!g || !text || !font || !layout || !brush) return InvalidParameter;
  // A negative length means the text ends at its terminating zero.
  std::u16string_view s(text, length < 0 ? wideLen(text) : size_t(length));
  // The text is noted before the target is opened, so it is recorded even when begin() then fails.
  noteDrawnText(s);
  double em = emPixels(font, g->dpi());
  FontSpec spec = font->spec();
  TextLayout lay = layoutText(spec, em, s, layoutParams(format, *layout, em));
  DcTarget t;
  bool grouped;
  cairo_t* cr = g->begin(&t, &grouped);
  if (!cr) return GenericError;
  INT flags = format ? format->flags : 0;
  // A layout without width or height sets no limit in that direction, so clipping to it would hide
  // the text altogether.
  if (!(flags & StringFormatFlagsNoClip) && layout->Width > 0 && layout->Height > 0) {
    cairo_rectangle(cr, layout->X, layout->Y, layout->Width, layout->Height);
    cairo_clip(cr);
  }
  cairo_font_options_t* opt = cairo_font_options_create();
  // Only the two single-bit hints turn smoothing off; the others, ClearType among them, are drawn
  // with gray levels.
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

// Lays the text out with the same calls as GdipDrawString, so measured and drawn text break into
// the same lines. Nothing is drawn or noted, and the two counts are optional.
Status GdipMeasureString(GpGraphics* g, const WCHAR* text, INT length, const GpFont* font,
                         const RectF* layout, const GpStringFormat* format, RectF* bounds,
                         INT* codepointsFitted, INT* linesFilled) {
  if (!g || !text || !font || !layout || !bounds) return InvalidParameter;
  std::u16string_view s(text, length < 0 ? wideLen(text) : size_t(length));
  double em = emPixels(font, g->dpi());
  TextLayout lay = layoutText(font->spec(), em, s, layoutParams(format, *layout, em));
  double x = layout->X;
  if (!lay.lines.empty()) {
    double minx = 1e300;
    // Lines can start at different places, for example when centred, so the box begins at the
    // leftmost one.
    for (auto& l : lay.lines) minx = std::min(minx, l.x);
    // Unless the format is typographic, the box starts a sixth of an em before the text: 4 pixels
    // for an em of 24.
    x = minx - ((format && format->typographic) ? 0 : em / 6.0);
  }
  *bounds = RectF(REAL(x), layout->Y, REAL(lay.width), REAL(lay.height));
  if (codepointsFitted) *codepointsFitted = lay.charsFitted;
  if (linesFilled) *linesFilled = INT(lay.lines.size());
  return Ok;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus

// Copies out the texts noted so far and empties the store, whether or not all of them fitted; a
// null buffer just discards them. The full length is returned without the terminating zero: 10
// bytes with a capacity of 8 gives 7 bytes, a zero and the answer 10, which tells the caller that
// the copy was cut.
size_t qxwinTakeDrawnTexts(char* buffer, size_t capacity) {
  std::lock_guard lock(Gdiplus::gDrawnMutex);
  const size_t length = Gdiplus::gDrawnTexts.size();
  if (buffer && capacity > 0) {
    const size_t n = std::min(length, capacity - 1);
    std::memcpy(buffer, Gdiplus::gDrawnTexts.data(), n);
    buffer[n] = '\0';
  }
  Gdiplus::gDrawnTexts.clear();
  return length;
}
