// GDI text (TextOut, DrawText, metrics) and icons and cursors made from bitmaps.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "CoreState.h"
#include "Gdi_p.h"
#include "qxwin_test.h"

using namespace qxwin;

// ====================================================================== text
namespace {
// A copy of the DC's text settings, taken under the lock so that layout and measuring can run
// without holding it.
struct DcText {
  FontSpec spec;
  double em = 12;
  COLORREF text = 0, bk = 0;
  int bkMode = OPAQUE;
  UINT align = 0;
};
// Fails for a handle that is not a DC and when dcFont finds no font. Memory DCs pass too, since
// obj accepts both DC types for OBJ_DC.
bool dcText(HDC hdc, DcText* out) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return false;
  if (!dcFont(dc, &out->spec, &out->em)) return false;
  out->text = dc->st.text;
  out->bk = dc->st.bk;
  out->bkMode = dc->st.bkMode;
  out->align = dc->st.align;
  return true;
}
}  // namespace

// Lays the text out at (x, y), then shifts the lines so that (x, y) becomes the reference point
// the DC's alignment asks for. Null text is accepted when count is zero or negative.
QXWIN_FN BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  DcText dt;
  if (!dcText(hdc, &dt) || (!text && count > 0)) return FALSE;
  std::u16string_view s(text ? text : u"", size_t(std::max(0, count)));
  TextLayoutParams p;
  p.x = x;
  p.y = y;
  p.wrap = false;
  TextLayout lay = layoutText(dt.spec, dt.em, s, p);
  double w = lay.lines.empty() ? 0 : lay.lines[0].width;
  double dx = 0, dy = 0;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so it is compared as a whole and tested first;
  // otherwise centred text would be placed as right-aligned. TA_BASELINE (24) and TA_BOTTOM (8)
  // below are related in the same way.
  if ((dt.align & TA_CENTER) == TA_CENTER) dx = -w / 2;
  else if (dt.align & TA_RIGHT) dx = -w;
  if ((dt.align & TA_BASELINE) == TA_BASELINE) dy = -lay.metrics.ascent;
  else if (dt.align & TA_BOTTOM) dy = -(lay.metrics.ascent + lay.metrics.descent);
  for (auto& l : lay.lines) {
    l.x += dx;
    l.y += dy;
  }
  DcTarget t;
  cairo_t* cr = dcCairo(hdc, &t);
  if (!cr) return FALSE;
  // The background box is filled before the glyphs, which it would otherwise cover, and uses the
  // same shift as the lines.
  if (dt.bkMode == OPAQUE && w > 0) {
    setSource(cr, dt.bk);
    cairo_rectangle(cr, x + dx, y + dy, std::ceil(w),
                    std::ceil(lay.metrics.ascent + lay.metrics.descent));
    cairo_fill(cr);
  }
  setSource(cr, dt.text);
  drawTextLayout(cr, dt.spec, dt.em, lay);
  dcDone(t, cr);
  return TRUE;
}

QXWIN_FN BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
  DcText dt;
  if (!size || !dcText(hdc, &dt) || (!text && count > 0)) return FALSE;
  std::u16string_view s(text ? text : u"", size_t(std::max(0, count)));
  FontMetrics m = fontMetrics(dt.spec, dt.em);
  size->cx = LONG(std::lround(textWidth(dt.spec, dt.em, s)));
  // Ascent and descent are rounded up separately so that cy equals tmHeight from GetTextMetricsW:
  // 10.2 and 2.3 give 11 + 3 = 14, while rounding their sum would give 13.
  size->cy = LONG(std::ceil(m.ascent) + std::ceil(m.descent));
  return TRUE;
}

QXWIN_FN BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW tm) {
  DcText dt;
  if (!tm || !dcText(hdc, &dt)) return FALSE;
  FontMetrics m = fontMetrics(dt.spec, dt.em);
  std::memset(tm, 0, sizeof *tm);
  tm->tmAscent = LONG(std::ceil(m.ascent));
  tm->tmDescent = LONG(std::ceil(m.descent));
  tm->tmHeight = tm->tmAscent + tm->tmDescent;
  // The part of the height beyond the em size, never negative: height 14 with em 12 gives 2.
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - LONG(std::lround(dt.em)));
  tm->tmExternalLeading = std::max<LONG>(0, LONG(std::lround(m.lineSpacing)) - tm->tmHeight);
  // The width of "x" stands in for the average character width.
  tm->tmAveCharWidth = LONG(std::lround(textWidth(dt.spec, dt.em, u"x")));
  tm->tmMaxCharWidth = LONG(std::ceil(m.maxAdvance));
  tm->tmWeight = dt.spec.bold ? FW_BOLD : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = dcDpi();
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = 0x2E;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = dt.spec.italic ? 255 : 0;
  tm->tmUnderlined = dt.spec.underline ? 255 : 0;
  tm->tmStruckOut = dt.spec.strikeout ? 255 : 0;
  tm->tmPitchAndFamily = VARIABLE_PITCH | 0x04 | FF_SWISS;  // TMPF_TRUETYPE
  tm->tmCharSet = ANSI_CHARSET;
  return TRUE;
}

// Keeps the lock to the end because the name is read through the DC's font pointer. For a
// five-letter name, a null buffer returns 6, terminator included; a buffer of 4 receives three
// letters and returns 3.
QXWIN_FN int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return 0;
  const WCHAR* name = dc->st.font->lf.lfFaceName;
  int n = int(wideLen(name));
  if (!face) return n + 1;
  lstrcpynW(face, name, count);
  return std::min(n, count - 1);
}

// Measures or draws text in a rectangle and returns the height of the laid out text, or 0 on
// failure. Any negative count means that the text is null-terminated.
QXWIN_FN int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  DcText dt;
  if (!rect || !dcText(hdc, &dt) || !text) return 0;
  std::u16string_view s(text, count < 0 ? wideLen(text) : size_t(count));
  TextLayoutParams p;
  p.x = rect->left;
  p.y = rect->top;
  // Measuring without word break must not be held to the rectangle's current width, so 0 is passed
  // instead. The height is likewise dropped when measuring or when clipping is off.
  p.width = (format & DT_CALCRECT) && !(format & DT_WORDBREAK) ? 0 : rect->right - rect->left;
  p.height = (format & (DT_CALCRECT | DT_NOCLIP)) ? 0 : rect->bottom - rect->top;
  p.wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  p.align = (format & DT_CENTER) ? 1 : ((format & DT_RIGHT) ? 2 : 0);
  // Vertical alignment counts for single-line text alone; without DT_SINGLELINE the DT_VCENTER and
  // DT_BOTTOM flags are ignored.
  if (format & DT_SINGLELINE)
    p.lineAlign = (format & DT_VCENTER) ? 1 : ((format & DT_BOTTOM) ? 2 : 0);
  p.trimming = (format & DT_END_ELLIPSIS) ? 3 : 0;
  p.hotkey = (format & DT_NOPREFIX) ? 0 : ((format & DT_HIDEPREFIX) ? 2 : 1);
  // Declared outside the block because s may point into it until the text is drawn.
  std::u16string single;
  if (format & DT_SINGLELINE) {
    single.assign(s);
    for (auto& c : single)
      if (c == u'\n' || c == u'\r') c = u' ';
    s = single;
  }
  // With no width to align within, the anchor itself moves to the middle or right edge of the
  // rectangle.
  if (p.width == 0 && p.align) p.x = p.align == 1 ? (rect->left + rect->right) / 2.0 : rect->right;
  TextLayout lay = layoutText(dt.spec, dt.em, s, p);
  int height = int(std::ceil(lay.height));
  // Measuring moves just the right and bottom edges and returns before a drawing context is
  // requested.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + LONG(std::ceil(lay.width));
    rect->bottom = rect->top + height;
    return height;
  }
  DcTarget t;
  cairo_t* cr = dcCairo(hdc, &t);
  if (!cr) return 0;
  if (!(format & DT_NOCLIP)) {
    cairo_rectangle(cr, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
    cairo_clip(cr);
  }
  // All line backgrounds are painted before any text, so one line's box cannot cut off glyphs that
  // reach down from the line above.
  if (dt.bkMode == OPAQUE)
    for (auto& l : lay.lines) {
      setSource(cr, dt.bk);
      cairo_rectangle(cr, std::floor(l.x), l.y, std::ceil(l.width), lay.metrics.lineSpacing);
      cairo_fill(cr);
    }
  setSource(cr, dt.text);
  drawTextLayout(cr, dt.spec, dt.em, lay);
  dcDone(t, cr);
  return height;
}

// Passes on the converted length, not count, since the two can differ: in a double-byte code page
// two bytes may become one UTF-16 unit.
QXWIN_FN int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!text) return 0;
  std::u16string w = toWide(text, count, CP_ACP);
  return DrawTextW(hdc, w.c_str(), int(w.size()), rect, format);
}

// ====================================================================== icons and cursors
namespace {
// Holds its own pixel copies, so it does not depend on the bitmaps it was made from. Without
// colour, mask has twice the rows that height says.
struct IconObj {
  BOOL icon;
  DWORD hotX, hotY;
  int width, height;
  std::vector<uint32_t> colour;  // empty for monochrome cursors
  std::vector<uint32_t> mask;
};
// Guards gIcons and the objects in it. A handle is looked up in the set before it is dereferenced,
// so stale or foreign values are refused.
std::mutex gIconMutex;
std::unordered_set<IconObj*>& gIcons = *new std::unordered_set<IconObj*>();  // lives to the end

// prepare comes first so that pixels written directly into a DIB are included. Rows are copied
// singly because the stride may be larger than width * 4.
std::vector<uint32_t> pixelsOf(Surface* s) {
  s->prepare();
  cairo_surface_flush(s->cs);
  std::vector<uint32_t> out(size_t(s->width) * s->height);
  const unsigned char* d = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  for (int y = 0; y < s->height; ++y)
    std::memcpy(&out[size_t(y) * s->width], d + size_t(y) * stride, size_t(s->width) * 4);
  return out;
}

HBITMAP bitmapFromPixels(int w, int h, const std::vector<uint32_t>& px) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height makes the DIB top-down, matching the row order of pixelsOf; a positive one
  // would turn the image upside down.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // One copy is enough because 32-bit rows have no padding. px must hold no more than w * h
  // pixels.
  if (b) std::memcpy(bits, px.data(), px.size() * 4);
  return b;
}
}  // namespace

QXWIN_FN HICON CreateIconIndirect(PICONINFO info) {
  if (!info || !info->hbmMask) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Surface* mask = bitmapSurface(info->hbmMask);
  Surface* colour = info->hbmColor ? bitmapSurface(info->hbmColor) : nullptr;
  if (!mask || (info->hbmColor && !colour)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* ic = new IconObj();
  ic->icon = info->fIcon;
  // Icons get their hot spot at the centre and ignore the given one; cursors keep theirs. A 32x64
  // monochrome mask makes a 32x32 icon with its hot spot at (16, 16).
  ic->hotX = info->fIcon ? DWORD(mask->width / 2) : info->xHotspot;
  ic->hotY = info->fIcon ? DWORD((colour ? mask->height : mask->height / 2) / 2) : info->yHotspot;
  ic->width = mask->width;
  ic->height =
      colour ? colour->height : mask->height / 2;  // a monochrome mask holds AND and XOR halves
  ic->mask = pixelsOf(mask);
  if (colour) ic->colour = pixelsOf(colour);
  std::lock_guard<std::mutex> lk(gIconMutex);
  gIcons.insert(ic);
  return reinterpret_cast<HICON>(ic);
}

// Copies the object under the lock and builds the bitmaps after releasing it, so a DestroyIcon on
// another thread cannot free the pixels in use. The caller owns the new bitmaps.
QXWIN_FN BOOL GetIconInfo(HICON icon, PICONINFO info) {
  IconObj copy;
  {
    std::lock_guard<std::mutex> lk(gIconMutex);
    auto* ic = reinterpret_cast<IconObj*>(icon);
    if (!info || !gIcons.count(ic)) {
      SetLastError(ERROR_INVALID_CURSOR_HANDLE);
      return FALSE;
    }
    copy = *ic;
  }
  info->fIcon = copy.icon;
  info->xHotspot = copy.hotX;
  info->yHotspot = copy.hotY;
  // A monochrome mask gets both its halves back: height 32 gives a mask of 64 rows.
  int maskH = copy.colour.empty() ? copy.height * 2 : copy.height;
  info->hbmMask = bitmapFromPixels(copy.width, maskH, copy.mask);
  info->hbmColor =
      copy.colour.empty() ? nullptr : bitmapFromPixels(copy.width, copy.height, copy.colour);
  return info->hbmMask ? TRUE : FALSE;
}

// Handles missing from gIcons are compared by value alone and never dereferenced.
QXWIN_FN BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> lk(gIconMutex);
  auto* ic = reinterpret_cast<IconObj*>(icon);
  if (!gIcons.count(ic)) {
    uintptr_t v = reinterpret_cast<uintptr_t>(icon);
    if (v >= 0x20000 + 32512 && v <= 0x20000 + 32651)
      return TRUE;  // the shared system cursors stay
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  gIcons.erase(ic);
  delete ic;
  return TRUE;
}

QXWIN_FN BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }
