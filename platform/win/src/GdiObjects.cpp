// GDI objects and DCs: brushes, pens, fonts, bitmaps and regions, stock objects, device
// contexts with their attributes and clipping, and the system colours.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "CoreState.h"
#include "Gdi_p.h"
#include "qxwin_test.h"

namespace qxwin {

// Recursive because entry points call one another while holding it: SelectObject hands a region to
// SelectClipRgn, which locks again. Where the state mutex is needed too, dcTarget takes it inside
// this one; keep that order, or two threads can block each other.
std::recursive_mutex gGdiMutex;
// The live handles. A handle is the address of its GdiObj, so the functions that take a general
// HGDIOBJ look it up here before they dereference it. Objects derived from GdiObj are cast to
// GdiObj* before the cast to a handle, which keeps the address equal to the one stored here.
std::unordered_set<void*> gObjects;
// The picture behind screen DCs, shared between them and created by dcTarget the first time one is
// drawn on.
Surface* gScreen = nullptr;

// Indexed by the COLOR_ constants, so the order is fixed: entry 5 is COLOR_WINDOW, white, and
// entry 13 is COLOR_HIGHLIGHT, RGB(0, 120, 215). The range checks in sysBrush and GetSysColor
// repeat the table's last index, 30, and must change with its size.
COLORREF kSysColors[31] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(0, 120, 215),   RGB(240, 240, 240)};

// Creates the brush for a system colour on first request and returns the same object from then on.
// Expects the caller to hold gGdiMutex, since the cache is a plain static array. The stock mark
// makes DeleteObject report success and leave the brush alone, so the cached pointer stays valid.
BrushObj* sysBrush(int index) {
  static BrushObj* brushes[31] = {};
  if (index < 0 || index > 30) return nullptr;
  if (!brushes[index]) {
    brushes[index] = track(new BrushObj());
    brushes[index]->color = kSysColors[index];
    brushes[index]->stock = true;
  }
  return brushes[index];
}

// Builds stock objects on demand and caches them by index, so a stock handle keeps its value and
// can be compared by pointer, as brushColor does. The caller must hold gGdiMutex. Index 9 is a gap
// in the Windows numbering; it gives null, like an index out of range.
GdiObj* stockObject(int index) {
  static GdiObj* stock[20] = {};
  if (index < 0 || index > 19 || index == 9) return nullptr;
  if (stock[index]) return stock[index];
  GdiObj* o = nullptr;
  auto brush = [](COLORREF c, bool null) {
    auto* b = new BrushObj();
    b->color = c;
    b->null = null;
    return b;
  };
  auto pen = [](COLORREF c, int style) {
    auto* p = new PenObj();
    p->color = c;
    p->style = style;
    return p;
  };
  auto font = [](const char16_t* face, int height) {
    auto* f = new FontObj();
    f->lf.lfHeight = height;
    f->lf.lfWeight = FW_NORMAL;
    std::u16string n(face);
    std::memcpy(f->lf.lfFaceName, n.data(), n.size() * 2);
    return f;
  };
  switch (index) {
    case WHITE_BRUSH: o = brush(RGB(255, 255, 255), false); break;
    case LTGRAY_BRUSH: o = brush(RGB(192, 192, 192), false); break;
    case GRAY_BRUSH: o = brush(RGB(128, 128, 128), false); break;
    case DKGRAY_BRUSH: o = brush(RGB(64, 64, 64), false); break;
    case BLACK_BRUSH: o = brush(RGB(0, 0, 0), false); break;
    case NULL_BRUSH: o = brush(0, true); break;
    // The white here is just the initial value: brushColor recognises this object by its address
    // and answers with the DC's own dcBrush colour instead.
    case DC_BRUSH: o = brush(RGB(255, 255, 255), false); break;
    case WHITE_PEN: o = pen(RGB(255, 255, 255), PS_SOLID); break;
    case BLACK_PEN: o = pen(RGB(0, 0, 0), PS_SOLID); break;
    case NULL_PEN: o = pen(0, PS_NULL); break;
    case DC_PEN: o = pen(RGB(0, 0, 0), PS_SOLID); break;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: o = font(u"Courier New", -13); break;
    case DEFAULT_PALETTE: return nullptr;
    default: o = font(u"Segoe UI", -12); break;  // the system and GUI fonts
  }
  // Both steps are needed before the object is handed out: the mark protects it from DeleteObject,
  // and the entry in gObjects makes SelectObject and GetObjectW accept it.
  o->stock = true;
  gObjects.insert(o);
  stock[index] = o;
  return o;
}

// The 1 x 1 monochrome bitmap a new memory DC starts with, shared by those DCs. Its stock mark
// exempts it from SelectObject's rule that a bitmap lives in one DC at a time, so callers can put
// it back while other DCs still hold it.
BitmapObj* defaultBitmap() {
  static BitmapObj* b = nullptr;
  if (!b) {
    b = track(new BitmapObj());
    b->surface = newSurface(1, 1);
    b->stock = true;
    b->surface->bpp = 1;
  }
  return b;
}

// Creates a DC with the GDI default attributes. The stock objects are put in without raising their
// selected counts, which is why the code that lowers a count first checks that it is above zero.
// The caller holds gGdiMutex and then sets the kind of DC: memory, screen or window.
DcObj* newDc() {
  auto* dc = track(new DcObj());
  dc->st.brush = static_cast<BrushObj*>(stockObject(WHITE_BRUSH));
  dc->st.pen = static_cast<PenObj*>(stockObject(BLACK_PEN));
  dc->st.font = static_cast<FontObj*>(stockObject(SYSTEM_FONT));
  dc->st.text = RGB(0, 0, 0);
  dc->st.bk = RGB(255, 255, 255);
  dc->st.dcBrush = RGB(255, 255, 255);
  dc->st.dcPen = RGB(0, 0, 0);
  dc->st.bkMode = OPAQUE;
  dc->st.rop2 = R2_COPYPEN;
  return dc;
}

// Resolves a brush to the colour to paint with. The DC brush is one object shared by the whole
// process, so its colour has to come from the DC that is drawing. The null flag is not looked at
// here.
COLORREF brushColor(DcObj* dc, BrushObj* b) {
  if (b == stockObject(DC_BRUSH)) return dc->st.dcBrush;
  return b->color;
}

void setSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Turns a COLORREF, which holds red in its low byte, into an opaque cairo ARGB32 pixel, which
// holds blue there. RGB(0, 120, 215) is 0x00D77800 as a COLORREF and becomes 0xFF0078D7.
uint32_t pixelOf(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) |
         GetBValue(c);
}

int dcDpi() {
  auto& s = state();
  std::lock_guard<std::recursive_mutex> lk(s.m);
  return s.dpi;
}

namespace {
// Moves a window DC to where its window is now: a moved, resized or hidden window takes its
// DC along, so drawing lands at the new place or, hidden or destroyed, nowhere.
void followWindow(DcObj* dc) {
  // Asks for the window's present position, picture and clip, so this runs for each dcTarget call
  // on a DC that follows its window, not once at creation.
  PaintTarget now = windowPaintTarget(dc->hwnd, false, dc->wholeWindow, true);
  if (!now.valid) {
    // The old picture is kept and just the clip is emptied. dcTarget then still succeeds with a
    // surface, and drawing is clipped away instead of failing.
    dc->windowClip = Region{};
    return;
  }
  // The DC gives up its hold on the previous picture before it stores the new one, as a window
  // picture is deleted by the last holder to let go. Dropping this call would leak a picture after
  // a resize.
  surfaceRelease(dc->windowSurface);
  dc->windowSurface = static_cast<Surface*>(now.surface);
  dc->windowOrigin = now.origin;
  dc->windowClip = now.clip;
}
}  // namespace

// Works out the surface, the origin and the clip for one drawing operation. The result reflects
// the DC at this moment and should be fetched anew for the next operation, since a window may move
// and another bitmap may be selected. On failure *out is left untouched.
bool dcTarget(HDC hdc, DcTarget* out) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return false;
  DcTarget t;
  // A memory DC draws on its selected bitmap with origin (0, 0) and no clip of its own; the
  // surface edges are the limit.
  if (dc->memory) {
    t.surface = dc->st.bitmap ? dc->st.bitmap->surface : nullptr;
  } else if (dc->screen) {
    // The screen picture takes the size of the first monitor as it is at this first use and keeps
    // that size afterwards.
    if (!gScreen) {
      auto& s = state();
      std::lock_guard<std::recursive_mutex> l2(s.m);
      gScreen =
          static_cast<Surface*>(surfaceCreate(s.monitors[0].rc.right - s.monitors[0].rc.left,
                                              s.monitors[0].rc.bottom - s.monitors[0].rc.top));
    }
    t.surface = gScreen;
  } else {
    if (dc->followsWindow) followWindow(dc);
    t.surface = dc->windowSurface;
    t.origin = dc->windowOrigin;
    t.clip = dc->windowClip;
    // Set even when the window's clip is empty: an empty clip with this flag means draw nothing,
    // while a clear flag means no limit.
    t.clipped = true;
  }
  if (!t.surface) return false;
  // The DC's clip is stored in device coordinates, so it is moved by the window's origin to reach
  // the surface. Work on a copy, or the stored clip would drift further with each call.
  if (dc->st.clip) {
    Region c = *dc->st.clip;
    c.offset(t.origin.x, t.origin.y);
    if (t.clipped) t.clip.intersect(c);
    else t.clip = c;
    t.clipped = true;
  }
  // Added after the clip was moved, because clipToRect has already put the viewport into the
  // stored clip. With a window origin of 100 and a viewport of 10, a clip edge stored as 15 lands
  // at 115, and logical x = 5 lands at 115 as well. Adding the viewport earlier would shift the
  // clip twice.
  t.origin.x += dc->st.viewport.x;
  t.origin.y += dc->st.viewport.y;
  *out = t;
  return true;
}

// Opens a drawing operation. A non-null result must be closed with dcDone on the same DcTarget;
// null means there is nothing to draw on and nothing to close.
cairo_t* dcCairo(HDC hdc, DcTarget* t) {
  if (!dcTarget(hdc, t)) return nullptr;
  // Brings in what the caller wrote straight to DIB memory before cairo draws over it; without it,
  // dcDone's commit would copy stale pixels back over the caller's.
  t->surface->prepare();
  cairo_t* cr = cairo_create(t->surface->cs);
  if (t->clipped) {
    for (auto& r : t->clip.rects)
      cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    // With no rectangles the path is empty, and cairo then clips everything away, which is what an
    // empty clip should do.
    cairo_clip(cr);
  }
  // Comes after the clip, since the clip rectangles are in surface coordinates; translating first
  // would move them by the origin a second time.
  cairo_translate(cr, t->origin.x, t->origin.y);
  return cr;
}

// Closes what dcCairo opened. The context goes first so that its drawing is finished when commit
// copies the pixels out to a separate DIB memory.
void dcDone(DcTarget& t, cairo_t* cr) {
  cairo_destroy(cr);
  t.surface->commit();
}

// A null window gives a screen DC, for which the target is ignored and following is switched off.
// Otherwise the DC starts with the surface, origin and clip in target; without followsWindow it
// stays with them even if the window moves.
HDC createWindowDC(HWND hwnd, const PaintTarget& target, bool followsWindow, bool wholeWindow) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = newDc();
  dc->hwnd = hwnd;
  dc->followsWindow = followsWindow && hwnd;
  dc->wholeWindow = wholeWindow;
  if (!hwnd) {
    dc->screen = true;
  } else {
    dc->windowSurface = static_cast<Surface*>(target.surface);
    dc->windowOrigin = target.origin;
    dc->windowClip = target.clip;
  }
  return reinterpret_cast<HDC>(static_cast<GdiObj*>(dc));
}

// Translates a LOGFONTW into a font spec and an em size in pixels. Returns false, with both
// outputs untouched, when the handle is not a font.
bool fontFromHfont(HFONT h, FontSpec* spec, double* em) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  FontObj* f = obj<FontObj>(h, OBJ_FONT);
  if (!f) return false;
  const LOGFONTW& lf = f->lf;
  // The name is measured with a bound because a caller can fill all LF_FACESIZE characters and
  // leave no terminator.
  size_t n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
  spec->family = resolveFamily(std::u16string_view(lf.lfFaceName, n), true);
  // The spec knows just two weights: 600 (semibold) and above count as bold, anything lighter as
  // regular.
  spec->bold = lf.lfWeight >= 600;
  spec->italic = lf.lfItalic != 0;
  spec->underline = lf.lfUnderline != 0;
  spec->strikeout = lf.lfStrikeOut != 0;
  double height = lf.lfHeight;
  // Zero asks for the default height, taken here as an em of 12 pixels. A negative height gives
  // the em size directly, so -13 means 13 pixels.
  if (height == 0) height = -12;
  if (height < 0) {
    *em = -height;
  } else {  // cell height: ascent + descent
    // A positive height covers ascent plus descent, so the em is found by scaling from the metrics
    // at 100 pixels. If those were 90 and 30, a height of 24 would give 24 * 100 / 120 = 20
    // pixels. The family and style must be set in the spec by now, as the metrics depend on them.
    FontMetrics m = fontMetrics(*spec, 100.0);
    *em = height * 100.0 / (m.ascent + m.descent);
  }
  return true;
}

bool dcFont(DcObj* dc, FontSpec* spec, double* em) {
  return fontFromHfont(reinterpret_cast<HFONT>(static_cast<GdiObj*>(dc->st.font)), spec, em);
}

void fillRectWithBrush(HDC hdc, const RECT& r, HBRUSH brush) { FillRect(hdc, &r, brush); }

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== DCs
QXWIN_FN HDC CreateCompatibleDC(HDC hdc) {
  // A null DC is accepted and means compatible with the screen; a non-null one must be a live DC.
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (hdc && !obj<DcObj>(hdc, OBJ_DC)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcObj* dc = newDc();
  dc->type = OBJ_MEMDC;
  dc->memory = true;
  dc->st.bitmap = defaultBitmap();
  return reinterpret_cast<HDC>(static_cast<GdiObj*>(dc));
}

namespace {
// Gives back the DC's hold on its four selected objects so that DeleteObject will accept them
// again. Objects that newDc put in were not counted, hence the test for a count above zero.
void releaseSelections(DcObj* dc) {
  for (GdiObj* o : {static_cast<GdiObj*>(dc->st.brush), static_cast<GdiObj*>(dc->st.pen),
                    static_cast<GdiObj*>(dc->st.font), static_cast<GdiObj*>(dc->st.bitmap)})
    if (o && o->selected > 0) --o->selected;
}
}  // namespace

QXWIN_FN BOOL DeleteDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Must run before the delete, as it reads the selections from the DC. The handle then leaves
  // gObjects before the memory goes, so later calls with it are turned away instead of reading
  // freed memory.
  releaseSelections(dc);
  gObjects.erase(static_cast<GdiObj*>(dc));
  delete dc;
  return TRUE;
}

// Ends a window or screen DC. The window argument is ignored, and a memory DC is refused with 0
// because it belongs to DeleteDC.
QXWIN_FN int ReleaseDC(HWND, HDC hdc) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc || dc->memory) return 0;
  releaseSelections(dc);
  gObjects.erase(static_cast<GdiObj*>(dc));
  delete dc;
  return 1;
}

QXWIN_FN HWND WindowFromDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  return dc ? dc->hwnd : nullptr;
}

QXWIN_FN int SaveDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return 0;
  // The saved copy refers to the same objects as the live state, so their counts go up by one. An
  // object that is deselected later therefore still cannot be deleted while a saved state needs
  // it.
  dc->saved.push_back(dc->st);
  for (GdiObj* o : {static_cast<GdiObj*>(dc->st.brush), static_cast<GdiObj*>(dc->st.pen),
                    static_cast<GdiObj*>(dc->st.font), static_cast<GdiObj*>(dc->st.bitmap)})
    if (o) ++o->selected;
  // The new depth is the level to pass to RestoreDC; the first save returns 1, and 0 means
  // failure.
  return int(dc->saved.size());
}

// A positive level names a saved state, a negative one counts back from the newest. With three
// states saved, -1 becomes level 3 and -2 becomes level 2. Level 0 and levels outside the stack
// fail and change nothing.
QXWIN_FN BOOL RestoreDC(HDC hdc, int level) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return FALSE;
  int n = int(dc->saved.size());
  int target = level < 0 ? n + level + 1 : level;
  if (target < 1 || target > n) return FALSE;
  // Pops until the wanted state is live, discarding it and the newer ones from the stack. Each
  // round first releases the state being left. If pen P is selected and saved, its count is 2;
  // selecting Q lowers it to 1, and the restore drops Q to 0 and leaves P at 1 for the live state.
  while (int(dc->saved.size()) >= target) {
    releaseSelections(dc);
    dc->st = dc->saved.back();
    dc->saved.pop_back();
  }
  return TRUE;
}

// ====================================================================== bitmaps
QXWIN_FN HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (!obj<DcObj>(hdc, OBJ_DC)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (width <= 0 || height <= 0) {  // the system answers with a 1 x 1 bitmap
    width = height = 1;
  }
  Surface* s = newSurface(width, height);
  if (!s) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto* b = track(new BitmapObj());
  b->surface = s;
  return reinterpret_cast<HBITMAP>(static_cast<GdiObj*>(b));
}

// Accepts one plane with 1 or 32 bits. Both kinds are stored as 32-bit pixels, and just the
// reported bit count tells them apart.
QXWIN_FN HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (planes != 1 || (bitCount != 1 && bitCount != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Surface* s = newSurface(width, height);
  if (!s) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  s->bpp = int(bitCount);
  unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  if (bits) {
    auto* src = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      if (bitCount == 32) {
        // Rows of 32-bit pixels need no padding in the source, but cairo's stride may be larger,
        // so the copy goes row by row. Alpha is taken over as given.
        std::memcpy(row, src + size_t(y) * width * 4, size_t(width) * 4);
      } else {
        // For a width of 17 this is (32 / 16) * 2 = 4 bytes. The leftmost pixel is the highest
        // bit: x = 10 is found in byte 1 under the mask 0x80 >> 2 = 0x20. A set bit is white, a
        // clear one black.
        int rowBytes = ((width + 15) / 16) * 2;  // monochrome rows are word aligned
        for (int x = 0; x < width; ++x) {
          bool white = src[size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8));
          row[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
        }
      }
    }
  } else {
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      // Without source bits a monochrome bitmap starts opaque black and a 32-bit one starts with
      // zero in every channel, alpha included.
      for (int x = 0; x < width; ++x) row[x] = bitCount == 1 ? 0xFF000000u : 0;
    }
  }
  // The pixels were written behind cairo's back, so it has to be told before it uses the surface
  // again.
  cairo_surface_mark_dirty(s->cs);
  auto* b = track(new BitmapObj());
  b->surface = s;
  return reinterpret_cast<HBITMAP>(static_cast<GdiObj*>(b));
}

// Creates a bitmap whose pixel memory the caller can write directly. *bits is cleared first, so it
// is null after a failure. Supported are 32 and 24 bits without a file mapping; a negative height
// means top-down rows, a positive one bottom-up.
QXWIN_FN HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits,
                                  HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (!info || usage != DIB_RGB_COLORS || section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1 ||
      (h.biBitCount != 32 && h.biBitCount != 24) ||
      !(h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && h.biBitCount == 32))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (h.biCompression == BI_BITFIELDS) {
    // only the standard BGRA layout: red 0x00FF0000, green 0x0000FF00, blue 0x000000FF
    const DWORD* masks = (h.biSize >= sizeof(BITMAPV5HEADER))
                             ? &reinterpret_cast<const BITMAPV5HEADER*>(&h)->bV5RedMask
                             : reinterpret_cast<const DWORD*>(info->bmiColors);
    if (masks[0] != 0x00FF0000 || masks[1] != 0x0000FF00 || masks[2] != 0x000000FF) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  int width = h.biWidth;
  int height = std::abs(h.biHeight);
  bool bottomUp = h.biHeight > 0;
  // DIB rows are padded to four bytes: 5 pixels of 24 bits need 15 bytes and get ((120 + 31) / 32)
  // * 4 = 16.
  int stride = ((width * h.biBitCount + 31) / 32) * 4;
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  Surface* s = nullptr;
  // Top-down 32-bit rows have the very layout cairo uses, so cairo draws straight into the
  // caller's memory and dibSeparate stays false: nothing has to be copied around a drawing
  // operation.
  if (!bottomUp && h.biBitCount == 32) {
    auto* mem = static_cast<unsigned char*>(std::calloc(size_t(stride) * height, 1));
    if (!mem) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    cairo_surface_t* cs =
        cairo_image_surface_create_for_data(mem, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(cs);
      // The surface was made over memory that cairo does not own, so destroying it does not free
      // the pixels; they are released separately, and after the surface that refers to them.
      std::free(mem);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    s = new Surface();
    s->cs = cs;
    s->width = width;
    s->height = height;
    s->dibBits = mem;
    s->ownsDib = true;
    s->dibStride = stride;
  } else {
    // Bottom-up or 24-bit memory cannot back a cairo surface directly. The picture gets its own
    // pixels, and the fields set below tell prepare and commit how to convert between the two.
    s = newSurface(width, height);
    if (!s) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    auto* mem = static_cast<unsigned char*>(std::calloc(size_t(stride) * height, 1));
    s->dibBits = mem;
    s->ownsDib = true;
    s->dibStride = stride;
    s->dibBpp = h.biBitCount;
    s->dibBottomUp = bottomUp;
    s->dibSeparate = true;
  }
  s->bpp = h.biBitCount;
  auto* b = track(new BitmapObj());
  b->surface = s;
  b->dib = true;
  b->header = h;
  // The stored copy holds just the basic header, so its size field must say so even if the caller
  // passed a longer V5 header. GetObjectW returns this copy in a DIBSECTION.
  b->header.biSize = sizeof(BITMAPINFOHEADER);
  if (bits) *bits = s->dibBits;
  return reinterpret_cast<HBITMAP>(static_cast<GdiObj*>(b));
}

// Copies rows out as 32-bit pixels and returns how many were written. Without a buffer it fills in
// the header with the size and format to ask for and returns 1. With a buffer, the header must ask
// for 32 bits and the bitmap's exact width, as nothing is scaled or converted.
QXWIN_FN int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits,
                       LPBITMAPINFO info, UINT usage) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  BitmapObj* b = obj<BitmapObj>(bitmap, OBJ_BITMAP);
  if (!b || !info || !obj<DcObj>(hdc, OBJ_DC) || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (!bits) {
    h.biWidth = b->surface->width;
    h.biHeight = b->surface->height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(b->surface->width * b->surface->height * 4);
    return 1;
  }
  if (h.biBitCount != 32 || h.biWidth != b->surface->width) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Surface* s = b->surface;
  // Picks up what the caller wrote to separate DIB memory; the flush then makes sure cairo's own
  // pending drawing is in the pixels that are about to be read.
  s->prepare();
  cairo_surface_flush(s->cs);
  const unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  // Just the sign of the height matters here; the row count comes from the bitmap and from lines.
  bool bottomUp = h.biHeight > 0;
  int height = s->height;
  UINT done = 0;
  for (UINT i = 0; i < lines && start + i < UINT(height); ++i) {
    // Scan lines are numbered from the bottom for a bottom-up request. In a bitmap 10 rows high,
    // start = 2 reads row 10 - 1 - 2 = 7 first and then moves up. The loop stops at the last row,
    // so asking for too many lines gives a smaller result.
    int srcRow = bottomUp ? height - 1 - int(start + i) : int(start + i);
    std::memcpy(static_cast<unsigned char*>(bits) + size_t(i) * s->width * 4,
                data + size_t(srcRow) * stride, size_t(s->width) * 4);
    ++done;
  }
  return int(done);
}

// dcDone commits each drawing operation as it ends, so there is no batch to flush here.
QXWIN_FN BOOL GdiFlush(void) { return TRUE; }

// ====================================================================== objects
QXWIN_FN HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc || !h || !gObjects.count(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* o = static_cast<GdiObj*>(h);
  GdiObj* old = nullptr;
  switch (o->type) {
    case OBJ_BRUSH:
      old = dc->st.brush;
      dc->st.brush = static_cast<BrushObj*>(o);
      break;
    case OBJ_PEN:
      old = dc->st.pen;
      dc->st.pen = static_cast<PenObj*>(o);
      break;
    case OBJ_FONT:
      old = dc->st.font;
      dc->st.font = static_cast<FontObj*>(o);
      break;
    case OBJ_BITMAP: {
      if (!dc->memory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      auto* b = static_cast<BitmapObj*>(o);
      // Selecting the bitmap this DC already holds is allowed, and so is the shared stock bitmap.
      // A bitmap that is held elsewhere, even by a saved state, is refused.
      if (b->selected > 0 && b != dc->st.bitmap &&
          !b->stock) {  // a bitmap lives in one DC at a time
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      old = dc->st.bitmap;
      dc->st.bitmap = b;
      break;
    }
    case OBJ_REGION: {
      // The DC copies the region, so there is no previous object to return and no count to raise;
      // the caller may delete the region straight away. The result is a region code in the shape
      // of a handle.
      SelectClipRgn(hdc, reinterpret_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(uintptr_t(SIMPLEREGION));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  // Selecting the same object again raises and lowers one count, so it ends where it began. The
  // old object may be a default from newDc that was not counted, hence the test.
  ++o->selected;
  if (old && old->selected > 0) --old->selected;
  return old;
}

QXWIN_FN BOOL DeleteObject(HGDIOBJ h) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (!h || !gObjects.count(h)) return FALSE;
  auto* o = static_cast<GdiObj*>(h);
  // DCs share the handle table but need their selections released, so they have to go through
  // DeleteDC or ReleaseDC.
  if (o->type == OBJ_DC || o->type == OBJ_MEMDC) return FALSE;
  if (o->stock) return TRUE;  // stock objects stay
  if (o->selected > 0) return FALSE;  // still selected into a DC
  gObjects.erase(h);
  delete o;
  return TRUE;
}

QXWIN_FN HGDIOBJ GetStockObject(int index) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  return stockObject(index);
}

QXWIN_FN HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_BRUSH: return dc->st.brush;
    case OBJ_PEN: return dc->st.pen;
    case OBJ_FONT: return dc->st.font;
    // A window or screen DC has no bitmap to offer, as its surface is not a GDI object.
    case OBJ_BITMAP: return dc->memory ? dc->st.bitmap : nullptr;
    default: return nullptr;
  }
}

QXWIN_FN DWORD GetObjectType(HGDIOBJ h) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (!h || !gObjects.count(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<GdiObj*>(h)->type;
}

namespace {
// GetObject's answer with a fixed-size record: its size without a buffer, 0 for a buffer
// too small for it.
template <typename Record>
int objectRecord(const Record& record, int size, LPVOID out) {
  if (!out) return int(sizeof record);
  if (size < int(sizeof record)) return 0;
  std::memcpy(out, &record, sizeof record);
  return int(sizeof record);
}
}  // namespace

// Describes an object in the record for its type. Without a buffer it returns the size needed, and
// 0 means a dead handle, an unsupported type or, except for fonts, a buffer that is too small.
QXWIN_FN int GetObjectW(HGDIOBJ h, int size, LPVOID out) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (!h || !gObjects.count(h)) return 0;
  auto* o = static_cast<GdiObj*>(h);
  switch (o->type) {
    case OBJ_BITMAP: {
      auto* b = static_cast<BitmapObj*>(o);
      BITMAP bm{};
      bm.bmWidth = b->surface->width;
      bm.bmHeight = b->surface->height;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = WORD(b->surface->bpp);
      bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
      bm.bmBits = b->dib ? b->surface->dibBits : nullptr;
      if (!out) return b->dib ? int(sizeof(DIBSECTION)) : int(sizeof(BITMAP));
      // A DIB section has two possible answers: the full DIBSECTION if the buffer holds one, else
      // the plain BITMAP that begins it. Callers that know just BITMAP therefore work with both
      // kinds.
      if (b->dib && size >= int(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        // Uses the stride the memory was laid out with, padded to four bytes. For 3 pixels of 24
        // bits that is 12, where the word-aligned formula above gives 10.
        ds.dsBm.bmWidthBytes = b->surface->dibStride;
        ds.dsBmih = b->header;
        std::memcpy(out, &ds, sizeof ds);
        return int(sizeof ds);
      }
      if (size < int(sizeof(BITMAP))) return 0;
      std::memcpy(out, &bm, sizeof bm);
      return int(sizeof bm);
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<BrushObj*>(o);
      return objectRecord(LOGBRUSH{UINT(b->null ? BS_NULL : BS_SOLID), b->color, 0}, size, out);
    }
    case OBJ_PEN: {
      auto* p = static_cast<PenObj*>(o);
      // LOGPEN keeps the width in the x part of a point; y is not used.
      return objectRecord(LOGPEN{UINT(p->style), POINT{p->width, 0}, p->color}, size, out);
    }
    case OBJ_FONT: {
      if (!out) return int(sizeof(LOGFONTW));
      // A font record may be cut short: a smaller buffer gets the leading fields, and the result
      // says how many bytes were written.
      int n = std::min(size, int(sizeof(LOGFONTW)));
      std::memcpy(out, &static_cast<FontObj*>(o)->lf, size_t(n));
      return n;
    }
    default: return 0;
  }
}

QXWIN_FN HBRUSH CreateSolidBrush(COLORREF color) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  auto* b = track(new BrushObj());
  // Keeps the three colour channels and drops the high byte, which COLORREF can use for palette
  // flags.
  b->color = color & 0x00FFFFFF;
  return reinterpret_cast<HBRUSH>(static_cast<GdiObj*>(b));
}

QXWIN_FN HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The shared stock brush serves here. Callers may still delete it like their own: DeleteObject
  // reports success and keeps it.
  if (lb->lbStyle == BS_NULL) return reinterpret_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  return CreateSolidBrush(lb->lbColor);
}

QXWIN_FN HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  auto* p = track(new PenObj());
  p->style = style;
  // Width 0 asks GDI for a one-pixel line, so zero and negative widths are stored as 1.
  p->width = std::max(1, width);
  p->color = color & 0x00FFFFFF;
  return reinterpret_cast<HPEN>(static_cast<GdiObj*>(p));
}

QXWIN_FN HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  auto* f = track(new FontObj());
  // Stored as given, with no check of the face name; fontFromHfont finds a family for it when the
  // font is used.
  f->lf = *lf;
  return reinterpret_cast<HFONT>(static_cast<GdiObj*>(f));
}

QXWIN_FN HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                           DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                           DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                           DWORD pitchAndFamily, LPCWSTR faceName) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = BYTE(italic);
  lf.lfUnderline = BYTE(underline);
  lf.lfStrikeOut = BYTE(strikeOut);
  lf.lfCharSet = BYTE(charSet);
  lf.lfOutPrecision = BYTE(outPrecision);
  lf.lfClipPrecision = BYTE(clipPrecision);
  lf.lfQuality = BYTE(quality);
  lf.lfPitchAndFamily = BYTE(pitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters and terminates them. Without a name the zeroed field
  // stays empty, and the choice of family is left to the fallback in fontFromHfont.
  if (faceName) lstrcpynW(lf.lfFaceName, faceName, LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

// ====================================================================== DC attributes
namespace {
// Sets one colour of the DC's state and answers the old one (CLR_INVALID for no DC).
COLORREF exchangeDcColor(HDC hdc, COLORREF DcState::*field, COLORREF c) {
  return withDc(
      hdc, [&](DcObj* dc) { return std::exchange(dc->st.*field, c); }, COLORREF(CLR_INVALID));
}
COLORREF dcColor(HDC hdc, COLORREF DcState::*field) {
  return withDc(
      hdc, [&](DcObj* dc) { return dc->st.*field; }, COLORREF(CLR_INVALID));
}
}  // namespace

QXWIN_FN COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
  return exchangeDcColor(hdc, &DcState::dcBrush, c);
}
QXWIN_FN COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
  return exchangeDcColor(hdc, &DcState::dcPen, c);
}
QXWIN_FN COLORREF SetTextColor(HDC hdc, COLORREF c) {
  return exchangeDcColor(hdc, &DcState::text, c & 0xFFFFFF);
}
QXWIN_FN COLORREF GetTextColor(HDC hdc) { return dcColor(hdc, &DcState::text); }
QXWIN_FN COLORREF SetBkColor(HDC hdc, COLORREF c) {
  return exchangeDcColor(hdc, &DcState::bk, c & 0xFFFFFF);
}
QXWIN_FN COLORREF GetBkColor(HDC hdc) { return dcColor(hdc, &DcState::bk); }
QXWIN_FN int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return withDc(
      hdc, [&](DcObj* dc) { return std::exchange(dc->st.bkMode, mode); }, 0);
}
QXWIN_FN int GetBkMode(HDC hdc) {
  return withDc(
      hdc, [&](DcObj* dc) { return dc->st.bkMode; }, 0);
}
QXWIN_FN UINT SetTextAlign(HDC hdc, UINT align) {
  // The failure value has all bits set because 0 is a valid alignment (TA_LEFT, TA_TOP) and could
  // not signal an error.
  return withDc(
      hdc, [&](DcObj* dc) { return std::exchange(dc->st.align, align); }, UINT(0xFFFFFFFF));
}
QXWIN_FN int SetROP2(HDC hdc, int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return withDc(
      hdc, [&](DcObj* dc) { return std::exchange(dc->st.rop2, rop2); }, 0);
}
QXWIN_FN BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return setDcPoint(hdc, &DcState::viewport, x, y, old);
}
QXWIN_FN BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  return withDc(
      hdc,
      [&](DcObj* dc) {
        if (!origin) return FALSE;
        *origin = dc->st.viewport;
        return TRUE;
      },
      FALSE);
}
QXWIN_FN BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return withDc(
      hdc,
      [&](DcObj* dc) {
        if (old) *old = dc->st.viewport;
        // Moves the origin relative to where it is, in device units. The clip does not move along,
        // because it is stored in device coordinates.
        dc->st.viewport.x += dx;
        dc->st.viewport.y += dy;
        return TRUE;
      },
      FALSE);
}

// Answers from the DC's current target, so the size is that of the selected bitmap, the screen or
// the window's picture. A DC without a surface fails like a bad handle, and an unknown index gives
// 0.
QXWIN_FN int GetDeviceCaps(HDC hdc, int index) {
  DcTarget t;
  bool ok = dcTarget(hdc, &t);
  if (!ok) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  int dpi = dcDpi();
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi;
    case HORZRES: return t.surface->width;
    case VERTRES: return t.surface->height;
    // Millimetres from pixels, with 25.4 to the inch: 1920 pixels at 96 dpi give 1920 * 25.4 / 96
    // = 508.
    case HORZSIZE: return int(t.surface->width * 25.4 / dpi);
    case VERTSIZE: return int(t.surface->height * 25.4 / dpi);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

// ====================================================================== clipping
namespace {
// Narrows the DC's clipping to a rectangle (in logical units) or cuts the rectangle out of
// it; a DC without clipping starts from everything. Answers the kind of region left.
int clipToRect(HDC hdc, int l, int t, int r, int b, bool keepInside) {
  return withDc(
      hdc,
      [&](DcObj* dc) {
        RECT c = normalized(l, t, r, b);
        // Stored in device coordinates with the viewport of this moment, so a later change of the
        // viewport leaves the clip where it is.
        OffsetRect(&c, dc->st.viewport.x, dc->st.viewport.y);
        // Cutting a hole needs something to cut from, so a DC without a clip starts with a huge
        // rectangle. Its limits, about 67 million either way, stay well inside the int range,
        // which leaves room for the origin that dcTarget adds later.
        if (!dc->st.clip)
          dc->st.clip = keepInside
                            ? Region::fromRect(c)
                            : Region::fromRect(RECT{-0x3FFFFFF, -0x3FFFFFF, 0x3FFFFFF, 0x3FFFFFF});
        if (keepInside) dc->st.clip->intersect(c);
        else dc->st.clip->subtract(c);
        return dc->st.clip->empty()
                   ? NULLREGION
                   : (dc->st.clip->rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
      },
      0);
}
}  // namespace

QXWIN_FN int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  return clipToRect(hdc, l, t, r, b, true);
}

QXWIN_FN int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  return clipToRect(hdc, l, t, r, b, false);
}

// The bounds of what can be drawn on: the surface cut down by the window's and the DC's clips, in
// logical units. A surface of 200 x 100 with its origin at (20, 10) and no clip gives (-20, -10,
// 180, 90).
QXWIN_FN int GetClipBox(HDC hdc, LPRECT rect) {
  DcTarget t;
  if (!rect || !dcTarget(hdc, &t)) return 0;
  Region r = Region::fromRect(RECT{0, 0, t.surface->width, t.surface->height});
  if (t.clipped) r.intersect(t.clip);
  *rect = r.bounds();
  OffsetRect(rect, -t.origin.x, -t.origin.y);
  return r.empty() ? NULLREGION : (r.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

QXWIN_FN HRGN CreateRectRgn(int l, int t, int r, int b) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  auto* g = track(new RgnObj());
  g->region = Region::fromRect(normalized(l, t, r, b));
  return reinterpret_cast<HRGN>(static_cast<GdiObj*>(g));
}

QXWIN_FN HRGN CreateRectRgnIndirect(const RECT* r) {
  if (!r) return nullptr;
  return CreateRectRgn(r->left, r->top, r->right, r->bottom);
}

QXWIN_FN int GetRgnBox(HRGN h, LPRECT rect) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  RgnObj* g = obj<RgnObj>(h, OBJ_REGION);
  if (!g || !rect) return ERROR;
  *rect = g->region.bounds();
  return g->region.empty() ? NULLREGION
                           : (g->region.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

// Replaces the DC's own clip; a null region removes it. For a window DC the window's clip still
// applies, since dcTarget keeps that apart.
QXWIN_FN int SelectClipRgn(HDC hdc, HRGN h) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return ERROR;
  if (!h) {
    dc->st.clip.reset();
    return SIMPLEREGION;
  }
  RgnObj* g = obj<RgnObj>(h, OBJ_REGION);
  if (!g) return ERROR;
  // A copy, so later changes to the region object or its deletion do not affect the DC.
  dc->st.clip = g->region;  // region coordinates are device coordinates of the DC
  return g->region.empty() ? NULLREGION : SIMPLEREGION;
}

QXWIN_FN DWORD GetSysColor(int index) {
  if (index < 0 || index > 30) return 0;
  return kSysColors[index];
}

QXWIN_FN HBRUSH GetSysColorBrush(int index) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  return reinterpret_cast<HBRUSH>(static_cast<GdiObj*>(sysBrush(index)));
}

QXWIN_FN BOOL qxwinSaveBitmapPNG(HBITMAP bitmap, const char* path) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  BitmapObj* b = obj<BitmapObj>(bitmap, OBJ_BITMAP);
  if (!b || !path) return FALSE;
  return writePNG(b->surface, RECT{0, 0, b->surface->width, b->surface->height}, path, false)
             ? TRUE
             : FALSE;
}

namespace qxwin {
// Returns the bitmap's own surface, not a copy, and takes no reference to it. The lock ends with
// this call, so the caller has to keep the bitmap alive while it uses the pointer.
Surface* bitmapSurface(HBITMAP bitmap) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  BitmapObj* b = obj<BitmapObj>(bitmap, OBJ_BITMAP);
  return b ? b->surface : nullptr;
}
}  // namespace qxwin
