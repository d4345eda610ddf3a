// GDI drawing: blits, fills, mix modes, lines and shapes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "CoreState.h"
#include "Gdi_p.h"
#include "qxwin_test.h"

using namespace qxwin;

// ====================================================================== blits and fills
QXWIN_FN int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  COLORREF color;
  {
    std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
    DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
    if (!dc) return 0;
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    BrushObj* b = (v > 0 && v <= 31) ? sysBrush(int(v) - 1) : obj<BrushObj>(brush, OBJ_BRUSH);
    if (!b) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    if (b->null) return 1;
    color = brushColor(dc, b);
  }
  uint32_t px = pixelOf(color);
  return forPixels(hdc, *rect, [&](uint32_t& p, int, int) { p = px; }) ? 1 : 0;
}

QXWIN_FN int FrameRect(HDC hdc, const RECT* r, HBRUSH brush) {
  if (!r || rectEmpty(*r)) return 0;
  RECT edges[4] = {{r->left, r->top, r->right, r->top + 1},
                   {r->left, r->bottom - 1, r->right, r->bottom},
                   {r->left, r->top, r->left + 1, r->bottom},
                   {r->right - 1, r->top, r->right, r->bottom}};
  for (auto& e : edges)
    if (!FillRect(hdc, &e, brush)) return 0;
  return 1;
}

QXWIN_FN BOOL InvertRect(HDC hdc, const RECT* r) {
  if (!r) return FALSE;
  return forPixels(hdc, *r,
                   [](uint32_t& p, int, int) { p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu); })
             ? TRUE
             : FALSE;
}

QXWIN_FN BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  RECT r = normalized(x, y, x + w, y + h);
  uint32_t brush = 0xFF000000u;
  {
    std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
    DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
    if (!dc) return FALSE;
    brush = pixelOf(brushColor(dc, dc->st.brush));
  }
  switch (rop) {
    case PATCOPY: return forPixels(hdc, r, [&](uint32_t& p, int, int) { p = brush; });
    case PATINVERT:
      return forPixels(hdc, r,
                       [&](uint32_t& p, int, int) { p = 0xFF000000u | ((p ^ brush) & 0xFFFFFF); });
    case DSTINVERT:
      return forPixels(hdc, r,
                       [](uint32_t& p, int, int) { p = (p & 0xFF000000u) | (~p & 0xFFFFFFu); });
    case BLACKNESS: return forPixels(hdc, r, [](uint32_t& p, int, int) { p = 0xFF000000u; });
    case WHITENESS: return forPixels(hdc, r, [](uint32_t& p, int, int) { p = 0xFFFFFFFFu; });
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

namespace {
// Copies the source pixels that a blit reads (the source may be the destination itself).
bool readSource(HDC src, int sx, int sy, int w, int h, std::vector<uint32_t>& out,
                std::vector<bool>* inside) {
  DcTarget t;
  if (!dcTarget(src, &t)) return false;
  Surface* s = t.surface;
  s->prepare();
  cairo_surface_flush(s->cs);
  const unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  out.assign(size_t(w) * h, 0);
  if (inside) inside->assign(size_t(w) * h, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int px = sx + x + t.origin.x, py = sy + y + t.origin.y;
      if (px < 0 || py < 0 || px >= s->width || py >= s->height) continue;
      out[size_t(y) * w + x] = reinterpret_cast<const uint32_t*>(data + size_t(py) * stride)[px];
      if (inside) (*inside)[size_t(y) * w + x] = true;
    }
  return true;
}
}  // namespace

namespace {
// One axis of a blit rectangle: `count` pixels from `first`, in the direction of the extent.
struct Span {
  int first, count;
  int origin;  // where the extent starts
  bool backwards;
};
Span span(int origin, int extent) {
  if (extent >= 0) return Span{origin, extent, origin, false};
  return Span{origin + extent + 1, -extent, origin, true};
}
// The source pixel a destination pixel samples: both are measured from their own origin in
// their own direction, the centre of the destination pixel scaled to the source.
int sampleOf(const Span& dst, const Span& src, int p) {
  const int along = dst.backwards ? dst.origin - p : p - dst.origin;
  const int k = std::clamp(int((along + 0.5) * src.count / dst.count), 0, src.count - 1);
  return src.backwards ? src.origin - k : src.origin + k;
}
}  // namespace

QXWIN_FN BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS ||
      rop == WHITENESS)
    return PatBlt(dst, x, y, w, h, rop);
  if (w <= 0 || h <= 0) return TRUE;
  std::vector<uint32_t> pix;
  if (!readSource(src, sx, sy, w, h, pix, nullptr)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  RECT r{x, y, x + w, y + h};
  auto at = [&](int px, int py) { return pix[size_t(py - y) * w + (px - x)]; };
  switch (rop) {
    case SRCCOPY: return forPixels(dst, r, [&](uint32_t& p, int px, int py) { p = at(px, py); });
    case NOTSRCCOPY:
      return forPixels(
          dst, r, [&](uint32_t& p, int px, int py) { p = 0xFF000000u | (~at(px, py) & 0xFFFFFF); });
    case SRCAND:
      return forPixels(dst, r,
                       [&](uint32_t& p, int px, int py) { p = 0xFF000000u | (p & at(px, py)); });
    case SRCPAINT:
      return forPixels(dst, r,
                       [&](uint32_t& p, int px, int py) { p = 0xFF000000u | (p | at(px, py)); });
    case SRCINVERT:
      return forPixels(dst, r, [&](uint32_t& p, int px, int py) {
        p = 0xFF000000u | ((p ^ at(px, py)) & 0xFFFFFF);
      });
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

QXWIN_FN BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw,
                         int sh, DWORD rop) {
  if (rop != SRCCOPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
  // A negative extent runs from its origin backwards, the origin pixel included (a mirror of
  // w pixels is StretchBlt(dst, w - 1, 0, -w, ...)); opposite signs mirror the picture.
  const Span dx = span(x, w), dy = span(y, h), ux = span(sx, sw), uy = span(sy, sh);
  std::vector<uint32_t> pix;
  if (!readSource(src, ux.first, uy.first, ux.count, uy.count, pix, nullptr)) return FALSE;
  RECT r{dx.first, dy.first, dx.first + dx.count, dy.first + dy.count};
  return forPixels(dst, r, [&](uint32_t& p, int px, int py) {
    const int fx = sampleOf(dx, ux, px) - ux.first, fy = sampleOf(dy, uy, py) - uy.first;
    p = pix[size_t(fy) * ux.count + fx];
  });
}

QXWIN_FN BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw,
                         int sh, BLENDFUNCTION bf) {
  if (bf.BlendOp != AC_SRC_OVER || w < 0 || h < 0 || sw < 0 || sh < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return TRUE;
  std::vector<uint32_t> pix;
  std::vector<bool> inside;
  if (!readSource(src, sx, sy, sw, sh, pix, &inside)) return FALSE;
  for (bool in : inside)
    if (!in) {  // the source rectangle must lie inside the source
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  unsigned ca = bf.SourceConstantAlpha;
  bool perPixel = bf.AlphaFormat & AC_SRC_ALPHA;
  return forPixels(dst, RECT{x, y, x + w, y + h}, [&](uint32_t& p, int px, int py) {
    int ux = std::clamp(int(((px - x) + 0.5) * sw / w), 0, sw - 1);
    int uy = std::clamp(int(((py - y) + 0.5) * sh / h), 0, sh - 1);
    uint32_t s = pix[size_t(uy) * sw + ux];
    // What covers the destination: the source's own alpha with AC_SRC_ALPHA, else all of it;
    // scaled by the constant alpha. The destination's alpha blends as a fourth channel.
    const unsigned a = (perPixel ? (s >> 24) : 255) * ca / 255;
    unsigned out = 0;
    for (int c = 0; c < 4; ++c) {
      unsigned sc = (s >> (c * 8)) & 0xFF, dc = (p >> (c * 8)) & 0xFF;
      unsigned scs = sc * ca / 255;
      unsigned v = scs + dc * (255 - a) / 255;
      out |= std::min(255u, v) << (c * 8);
    }
    p = out;
  });
}

QXWIN_FN COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  uint32_t px = pixelOf(color);
  bool hit = false;
  forPixels(hdc, RECT{x, y, x + 1, y + 1}, [&](uint32_t& p, int, int) {
    p = px;
    hit = true;
  });
  return hit ? (color & 0xFFFFFF) : COLORREF(-1);
}

QXWIN_FN COLORREF GetPixel(HDC hdc, int x, int y) {
  std::vector<uint32_t> pix;
  std::vector<bool> inside;
  if (!readSource(hdc, x, y, 1, 1, pix, &inside) || !inside[0]) return CLR_INVALID;
  DcTarget t;
  dcTarget(hdc, &t);
  if (t.clipped) {
    bool in = false;
    for (auto& r : t.clip.rects)
      if (x + t.origin.x >= r.left && x + t.origin.x < r.right && y + t.origin.y >= r.top &&
          y + t.origin.y < r.bottom)
        in = true;
    if (!in) return CLR_INVALID;
  }
  uint32_t p = pix[0];
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// ====================================================================== shapes
namespace {
// The foreground mix mode of a DC: how pens and brush interiors combine with the pixels
// already there. Each mode is a truth table over (pen bit, destination bit), applied to
// every bit of the colour.
uint32_t mixPixel(int rop2, uint32_t pen, uint32_t dst) {
  const unsigned table = unsigned(rop2 - 1);
  uint32_t r = 0;
  if (table & 1) r |= ~pen & ~dst;
  if (table & 2) r |= ~pen & dst;
  if (table & 4) r |= pen & ~dst;
  if (table & 8) r |= pen & dst;
  return 0xFF000000u | (r & 0x00FFFFFFu);
}

// Draws `draw(cr)` in `color` through the mix mode: R2_COPYPEN paints as usual; any other
// mode combines every covered pixel with the colour as the mode says.
template <typename Draw>
void drawMixed(const DcTarget& t, cairo_t* cr, COLORREF color, int rop2, Draw draw) {
  if (rop2 == R2_COPYPEN) {
    setSource(cr, color);
    draw(cr);
    return;
  }
  if (rop2 == R2_NOP) return;
  Surface* s = t.surface;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, s->width, s->height);
  cairo_t* m = cairo_create(mask);
  if (t.clipped) {
    for (auto& r : t.clip.rects)
      cairo_rectangle(m, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(m);
  }
  cairo_translate(m, t.origin.x, t.origin.y);
  cairo_set_antialias(m, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  draw(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  cairo_surface_flush(s->cs);
  const unsigned char* mdata = cairo_image_surface_get_data(mask);
  const int mstride = cairo_image_surface_get_stride(mask);
  unsigned char* data = cairo_image_surface_get_data(s->cs);
  const int stride = cairo_image_surface_get_stride(s->cs);
  const uint32_t pen = pixelOf(color);
  for (int y = 0; y < s->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    const unsigned char* mrow = mdata + size_t(y) * mstride;
    for (int x = 0; x < s->width; ++x)
      if (mrow[x] >= 0x80) row[x] = mixPixel(rop2, pen, row[x]);
  }
  cairo_surface_mark_dirty(s->cs);
  cairo_surface_destroy(mask);
}

// The dashes of a one-pixel pen's style, as the screen draws them. Wider pens made with
// CreatePen draw solid whatever their style.
void setPenDashes(cairo_t* cr, int style, int width) {
  static const double dash[] = {18, 6}, dot[] = {3, 3}, dashDot[] = {9, 6, 3, 6},
                      dashDotDot[] = {9, 3, 3, 3, 3, 3};
  if (width > 1) return;
  const double* pattern = nullptr;
  int n = 0;
  switch (style) {
    case PS_DASH: pattern = dash, n = 2; break;
    case PS_DOT: pattern = dot, n = 2; break;
    case PS_DASHDOT: pattern = dashDot, n = 4; break;
    case PS_DASHDOTDOT: pattern = dashDotDot, n = 6; break;
    default: return;
  }
  // square caps add half a pixel at each end of every dash
  const double grow = cairo_get_line_cap(cr) == CAIRO_LINE_CAP_SQUARE ? 1.0 : 0.0;
  double d[6];
  for (int i = 0; i < n; ++i) d[i] = pattern[i] + (i % 2 ? grow : -grow);
  cairo_set_dash(cr, d, n, 0);
}

bool shape(HDC hdc, RECT r, bool ellipse) {
  COLORREF fill, line;
  bool noFill, noLine;
  int width, rop2, style;
  {
    std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
    DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
    if (!dc) return false;
    fill = brushColor(dc, dc->st.brush);
    noFill = dc->st.brush->null;
    line = dc->st.pen == stockObject(DC_PEN) ? dc->st.dcPen : dc->st.pen->color;
    noLine = dc->st.pen->style == PS_NULL;
    width = dc->st.pen->width;
    style = dc->st.pen->style;
    rop2 = dc->st.rop2;
  }
  DcTarget t;
  cairo_t* cr = dcCairo(hdc, &t);
  if (!cr) return false;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // GDI sets whole pixels
  // The outline runs through the centres of the border pixels and the pen is centred on it;
  // PS_INSIDEFRAME keeps the whole pen inside the rectangle.
  double inset = noLine ? 0 : (style == PS_INSIDEFRAME ? width / 2.0 : 0.5);
  double x = r.left + inset, y = r.top + inset, w = r.right - r.left - 2 * inset,
         h = r.bottom - r.top - 2 * inset;
  if (noLine) {  // a null pen leaves the rectangle one pixel smaller on the right and bottom
    w -= 1;
    h -= 1;
  }
  auto path = [&](cairo_t* c) {
    if (w <= 0 || h <= 0) return;
    if (ellipse) {
      cairo_save(c);
      cairo_translate(c, x + w / 2, y + h / 2);
      cairo_scale(c, w / 2, h / 2);
      cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(c);
    } else {
      cairo_rectangle(c, x, y, w, h);
    }
  };
  if (!noFill)
    drawMixed(t, cr, fill, rop2, [&](cairo_t* c) {
      path(c);
      cairo_fill(c);
    });
  if (!noLine)
    drawMixed(t, cr, line, rop2, [&](cairo_t* c) {
      path(c);
      cairo_set_line_width(c, width);
      if (width > 1) cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);  // a geometric pen's joins
      setPenDashes(c, style, width);
      cairo_stroke(c);
    });
  dcDone(t, cr);
  return true;
}
}  // namespace

QXWIN_FN BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  return shape(hdc, normalized(l, t, r, b), false);
}
QXWIN_FN BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  return shape(hdc, normalized(l, t, r, b), true);
}

QXWIN_FN BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  return setDcPoint(hdc, &DcState::pos, x, y, old);
}

QXWIN_FN BOOL LineTo(HDC hdc, int x, int y) {
  POINT from;
  COLORREF color;
  int width, rop2, style;
  bool none;
  {
    std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
    DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
    if (!dc) return FALSE;
    rop2 = dc->st.rop2;
    from = dc->st.pos;
    dc->st.pos = POINT{x, y};
    color = dc->st.pen == stockObject(DC_PEN) ? dc->st.dcPen : dc->st.pen->color;
    width = dc->st.pen->width;
    style = dc->st.pen->style;
    none = style == PS_NULL;
  }
  if (none) return TRUE;
  DcTarget t;
  cairo_t* cr = dcCairo(hdc, &t);
  if (!cr) return FALSE;
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // A one-pixel (cosmetic) pen leaves the end point out; a wider (geometric) pen made with
  // CreatePen has round ends centred on both points.
  const bool geometric = width > 1;
  double dx = x - from.x, dy = y - from.y;
  double len = std::sqrt(dx * dx + dy * dy);
  double ex = x, ey = y;
  if (len > 0) {
    if (!geometric) {
      ex = x - dx / len;
      ey = y - dy / len;
    }
    drawMixed(t, cr, color, rop2, [&](cairo_t* c) {
      cairo_set_line_width(c, width);
      cairo_set_line_cap(c, geometric ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
      setPenDashes(c, style, width);
      cairo_move_to(c, from.x + 0.5, from.y + 0.5);
      cairo_line_to(c, ex + 0.5, ey + 0.5);
      cairo_stroke(c);
    });
  }
  dcDone(t, cr);
  return TRUE;
}
