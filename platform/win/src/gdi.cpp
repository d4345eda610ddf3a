// GDI: regions, pictures, device contexts, drawing objects, blits, shapes and text.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <lodepng.h>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "core_state.h"
#include "gdi_internal.h"
#include "qxwin_test.h"

namespace qxwin {

// ====================================================================== regions
bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Disjoint inputs give an inverted rectangle rather than a zeroed one: {0,0,10,10} and
// {20,0,30,10} yield left 20 and right 10. Test the result with rectEmpty before using it.
RECT rectIntersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// An empty or inverted rectangle becomes a region with no rectangles, so later loops over the list
// have nothing degenerate to handle.
Region Region::fromRect(const RECT& r) {
  Region g;
  if (!rectEmpty(r)) g.rects.push_back(r);
  return g;
}

// The smallest rectangle that covers the list. It may include area outside the region, and a
// region with no rectangles answers {0,0,0,0}.
RECT Region::bounds() const {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  RECT b = rects[0];
  for (auto& r : rects) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

// Each rectangle is clipped on its own, so a list without overlaps stays without overlaps. Pieces
// that vanish are dropped, which can leave the region empty.
void Region::intersect(const RECT& c) {
  std::vector<RECT> out;
  for (auto& r : rects) {
    RECT i = rectIntersect(r, c);
    if (!rectEmpty(i)) out.push_back(i);
  }
  rects.swap(out);
}

// Intersects every pair from the two lists. If neither list overlaps itself the result doesn't
// either, but it can hold up to the product of both counts.
void Region::intersect(const Region& other) {
  std::vector<RECT> out;
  for (auto& a : rects)
    for (auto& b : other.rects) {
      RECT i = rectIntersect(a, b);
      if (!rectEmpty(i)) out.push_back(i);
    }
  rects.swap(out);
}

// Replaces each rectangle hit by s with up to four strips around the hole. Full-width bands come
// from above and below, and the side strips cover just the height of the hole, so the strips never
// overlap. Taking {2,2,5,5} from {0,0,10,10} leaves {0,0,10,2}, {0,5,10,10}, {0,2,2,5} and
// {5,2,10,5}.
void Region::subtract(const RECT& s) {
  std::vector<RECT> out;
  for (auto& r : rects) {
    RECT i = rectIntersect(r, s);
    if (rectEmpty(i)) {
      out.push_back(r);
      continue;
    }
    if (r.top < i.top) out.push_back(RECT{r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back(RECT{r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back(RECT{i.right, i.top, r.right, i.bottom});
  }
  rects.swap(out);
}

// Appends just the part of a that isn't covered yet, which keeps the list free of overlaps.
// Neighbours aren't merged, so two rectangles that form one larger rectangle still count as two.
void Region::add(const RECT& a) {
  if (rectEmpty(a)) return;
  Region piece = Region::fromRect(a);
  for (auto& r : rects) piece.subtract(r);
  rects.insert(rects.end(), piece.rects.begin(), piece.rects.end());
}

void Region::offset(int dx, int dy) {
  for (auto& r : rects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// ====================================================================== surfaces
void Surface::prepare() {
  // For a surface without separate DIB memory there is nothing to copy in. Otherwise the
  // application may have written through its bits pointer, so those bits are loaded into the cairo
  // image before anything reads or draws on it.
  if (!dibSeparate || !dibBits) return;
  // Cairo must finish pending drawing before its pixels are touched directly.
  cairo_surface_flush(cs);
  unsigned char* dst = cairo_image_surface_get_data(cs);
  int stride = cairo_image_surface_get_stride(cs);
  for (int y = 0; y < height; ++y) {
    // A bottom-up DIB stores the last picture row first. With height 100, picture row 0 is read
    // from memory row 99.
    const unsigned char* src = dibBits + size_t(dibBottomUp ? height - 1 - y : y) * dibStride;
    unsigned char* d = dst + size_t(y) * stride;
    if (dibBpp == 32) {
      std::memcpy(d, src, size_t(width) * 4);
    } else {
      for (int x = 0; x < width; ++x) {
        d[x * 4 + 0] = src[x * 3 + 0];
        d[x * 4 + 1] = src[x * 3 + 1];
        d[x * 4 + 2] = src[x * 3 + 2];
        // 24-bit pixels carry no alpha, so they become fully opaque in the ARGB32 image.
        d[x * 4 + 3] = 255;
      }
    }
  }
  // Tells cairo that the pixels changed behind its back, so that it doesn't go on using cached
  // contents.
  cairo_surface_mark_dirty(cs);
}

// The counterpart of prepare: it publishes finished drawing to the DIB memory that the application
// sees. The flush comes before the early return because a DIB that shares its memory with cairo
// needs it too, though it needs no copy.
void Surface::commit() {
  cairo_surface_flush(cs);
  if (!dibSeparate || !dibBits) return;
  const unsigned char* src = cairo_image_surface_get_data(cs);
  int stride = cairo_image_surface_get_stride(cs);
  for (int y = 0; y < height; ++y) {
    unsigned char* d = dibBits + size_t(dibBottomUp ? height - 1 - y : y) * dibStride;
    const unsigned char* s = src + size_t(y) * stride;
    if (dibBpp == 32) {
      std::memcpy(d, s, size_t(width) * 4);
    } else {
      for (int x = 0; x < width; ++x) {
        // Three of the four bytes are stored; the alpha byte has no place in a 24-bit row.
        d[x * 3 + 0] = s[x * 4 + 0];
        d[x * 3 + 1] = s[x * 4 + 1];
        d[x * 3 + 2] = s[x * 4 + 2];
      }
    }
  }
}

// Returns null for a side outside 1 to 32767 or when cairo can't create the image. The new pixels
// are all zero, which is transparent black, and the caller owns the result.
Surface* newSurface(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status of the returned surface object, not with a null
  // pointer, and that object still has to be destroyed.
  if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(cs);
    return nullptr;
  }
  auto* s = new Surface();
  s->cs = cs;
  s->width = width;
  s->height = height;
  return s;
}

void deleteSurface(Surface* s) {
  if (!s) return;
  // The cairo surface goes first because it may have been created directly over dibBits. Freeing
  // the bits earlier would leave it pointing at released memory.
  cairo_surface_destroy(s->cs);
  if (s->ownsDib) std::free(s->dibBits);
  delete s;
}

// The void pointer is a Surface, passed untyped to callers outside the GDI code. It must be given
// back through surfaceDestroy.
void* surfaceCreate(int width, int height) {
  Surface* s = newSurface(width, height);
  if (!s) return nullptr;
  // a fresh window picture starts white, as an empty screen area would be shown
  cairo_t* cr = cairo_create(s->cs);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}
void surfaceDestroy(void* s) { deleteSurface(static_cast<Surface*>(s)); }
void surfaceSize(void* s, int* w, int* h) {
  *w = static_cast<Surface*>(s)->width;
  *h = static_cast<Surface*>(s)->height;
}

namespace {

// Writes the part of area that lies on the surface as an RGBA PNG. Nothing is written when that
// part is empty. With opaque set, the stored alpha is ignored and every pixel is saved solid.
bool writePNG(Surface* s, RECT area, const char* path, bool opaque) {
  area = rectIntersect(area, RECT{0, 0, s->width, s->height});
  if (rectEmpty(area)) return false;
  // Picks up pixels that the application wrote straight into DIB memory since the last drawing
  // call.
  s->prepare();
  cairo_surface_flush(s->cs);
  const unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  unsigned w = unsigned(area.right - area.left), h = unsigned(area.bottom - area.top);
  std::vector<unsigned char> rgba(size_t(w) * h * 4);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      const unsigned char* p = data + size_t(area.top + int(y)) * stride + size_t(area.left + int(x)) * 4;
      unsigned a = p[3];
      unsigned char* o = &rgba[(size_t(y) * w + x) * 4];
      // Cairo keeps ARGB32 as blue, green, red, alpha in little-endian memory, while the PNG wants
      // red first, hence the swapped indexes.
      if (opaque || a == 255) {
        o[0] = p[2];
        o[1] = p[1];
        o[2] = p[0];
        o[3] = 255;
      } else if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
      } else {
        // Cairo stores colours multiplied by alpha and PNG stores them plain, so the channel is
        // divided by alpha with rounding. A stored 64 at alpha 128 gives (64 * 255 + 64) / 128 =
        // 128. The cap at 255 handles a channel larger than its alpha.
        o[0] = (unsigned char)std::min(255u, (p[2] * 255 + a / 2) / a);
        o[1] = (unsigned char)std::min(255u, (p[1] * 255 + a / 2) / a);
        o[2] = (unsigned char)std::min(255u, (p[0] * 255 + a / 2) / a);
        o[3] = (unsigned char)a;
      }
    }
  // lodepng returns an error code, where zero means success.
  return lodepng::encode(path, rgba, w, h) == 0;
}

}  // namespace

bool surfaceWritePNG(void* surface, const RECT& area, const char* path) {
  return writePNG(static_cast<Surface*>(surface), area, path, true);
}

// ====================================================================== objects
namespace {

// Common base of everything behind a GDI handle. The handle value is the address of this base
// part, and the virtual destructor lets DeleteObject free any kind through it.
struct GdiObj {
  DWORD type;
  // Shared objects that outlive their users; DeleteObject reports success for them but keeps them.
  bool stock = false;
  // Raised by SelectObject and SaveDC and lowered when a selection is replaced, restored over or
  // released with its DC. DeleteObject refuses an object while this is above zero.
  int selected = 0;
  explicit GdiObj(DWORD t) : type(t) {}
  virtual ~GdiObj() = default;
};
struct BrushObj : GdiObj {
  COLORREF color = 0;
  // A null brush paints no interior. Its colour is meaningless, so users have to look at this flag
  // first.
  bool null = false;
  BrushObj() : GdiObj(OBJ_BRUSH) {}
};
struct PenObj : GdiObj {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  PenObj() : GdiObj(OBJ_PEN) {}
};
// Keeps the request exactly as given; the family and pixel size are worked out by fontFromHfont
// each time the font is used.
struct FontObj : GdiObj {
  LOGFONTW lf{};
  FontObj() : GdiObj(OBJ_FONT) {}
};
struct BitmapObj : GdiObj {
  // Owned by the bitmap and freed in its destructor. DCs that have the bitmap selected merely
  // borrow it.
  Surface* surface = nullptr;
  bool dib = false;
  BITMAPINFOHEADER header{};
  BitmapObj() : GdiObj(OBJ_BITMAP) {}
  ~BitmapObj() override { deleteSurface(surface); }
};
struct RgnObj : GdiObj {
  Region region;
  RgnObj() : GdiObj(OBJ_REGION) {}
};

// Everything that SaveDC copies and RestoreDC brings back. The four object pointers are not owned;
// the selected counters keep those objects alive instead.
struct DcState {
  BrushObj* brush;
  PenObj* pen;
  FontObj* font;
  BitmapObj* bitmap;
  COLORREF text, bk, dcBrush, dcPen;
  int bkMode, rop2;
  UINT align;
  POINT viewport, pos;
  // No value means no application clip, while an empty region means that nothing may be drawn. The
  // coordinates are relative to the DC's own origin, before the viewport shift.
  std::optional<Region> clip;
};

// One of three kinds: screen, memory, or, when both flags are false, window. dcTarget uses the
// kind to find the surface to draw on.
struct DcObj : GdiObj {
  HWND hwnd = nullptr;
  bool screen = false;
  bool memory = false;
  Surface* windowSurface = nullptr;  // window DCs draw on their top-level window's picture
  POINT windowOrigin{};
  Region windowClip;
  DcState st{};
  // A stack with the oldest state first; its size is the level number that SaveDC returns.
  std::vector<DcState> saved;
  DcObj() : GdiObj(OBJ_DC) {}
};

// Guards the handle table and the objects. It is recursive because locked functions call each
// other, as SelectObject does with SelectClipRgn.
std::recursive_mutex gGdiMutex;
// Addresses of all live objects. A handle is looked up here before it is dereferenced, so a value
// that isn't in the set is rejected without touching memory.
std::unordered_set<void*> gObjects;
Surface* gScreen = nullptr;

// Turns a handle into a typed object, or null if it is unknown or of another type. Asking for
// OBJ_DC also accepts memory DCs, whose type field says OBJ_MEMDC. The caller holds gGdiMutex for
// as long as it uses the pointer.
template <typename T>
T* obj(HGDIOBJ h, DWORD type) {
  if (!h || !gObjects.count(h)) return nullptr;
  auto* o = static_cast<GdiObj*>(h);
  if (type == OBJ_DC) return (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? static_cast<T*>(o) : nullptr;
  return o->type == type ? static_cast<T*>(o) : nullptr;
}

// Registers a new object so that obj can find it. The base address is stored, because that is what
// the handles are made from.
template <typename T>
T* track(T* o) {
  gObjects.insert(static_cast<GdiObj*>(o));
  return o;
}

// Indexed by the Windows COLOR_ constants, 0 to 30. Index 5, the window background, is white. The
// bounds checks in sysBrush and GetSysColor repeat this size and must change with it.
COLORREF kSysColors[31] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

// Brushes are made on first use and then shared. They are marked as stock so that an application
// deleting one doesn't remove it for everybody else. Callers hold gGdiMutex, which also protects
// the static array.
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

GdiObj* stockObject(int index) {
  static GdiObj* stock[20] = {};
  // Index 9 is a gap in the Windows numbering of stock objects.
  if (index < 0 || index > 19 || index == 9) return nullptr;
  // The same index always gives the same pointer. Other code relies on that when it compares a
  // selected brush or pen with DC_BRUSH or DC_PEN.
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
    // Copies the letters without a terminator; the zero-initialised LOGFONTW supplies it.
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
  o->stock = true;
  gObjects.insert(o);
  stock[index] = o;
  return o;
}

// The 1 x 1 monochrome bitmap that a new memory DC starts with. All memory DCs share it, which
// works because stock bitmaps are exempt from the rule of one DC per bitmap.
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

// Gives every kind of DC the same starting attributes. What isn't set here is zero from the
// initialiser: alignment, viewport, pen position and no clip. The initial stock objects are not
// counted as selected, which is why the code that lowers the counters first checks for zero.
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

COLORREF brushColor(DcObj* dc, BrushObj* b) {
  // The DC brush has no fixed colour of its own: each DC supplies the one set by SetDCBrushColor.
  // This compares by identity with the shared stock object.
  if (b == stockObject(DC_BRUSH)) return dc->st.dcBrush;
  return b->color;
}

void setSource(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// A COLORREF has red in its low byte, while a surface pixel has blue there, so the channels are
// swapped and alpha is set to opaque. RGB(255, 0, 0) is 0x000000FF as a COLORREF and becomes
// 0xFFFF0000.
uint32_t pixelOf(COLORREF c) { return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

}  // namespace

int dcDpi() {
  auto& s = state();
  std::lock_guard<std::recursive_mutex> lk(s.m);
  return s.dpi;
}

// Resolves a DC to the surface it draws on, the origin of its logical coordinates there and the
// clip in surface coordinates. All drawing goes through here. The surface is borrowed, while the
// clip is a copy that the caller may change.
bool dcTarget(HDC hdc, DcTarget* out) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return false;
  DcTarget t;
  if (dc->memory) {
    t.surface = dc->st.bitmap ? dc->st.bitmap->surface : nullptr;
  } else if (dc->screen) {
    // The screen picture is created on first use, with the size of the first monitor, and is
    // shared by all screen DCs. The state lock is taken inside the GDI lock here; taking them in
    // the opposite order elsewhere could deadlock.
    if (!gScreen) {
      auto& s = state();
      std::lock_guard<std::recursive_mutex> l2(s.m);
      gScreen = static_cast<Surface*>(surfaceCreate(s.monitors[0].rc.right - s.monitors[0].rc.left,
                                                    s.monitors[0].rc.bottom - s.monitors[0].rc.top));
    }
    t.surface = gScreen;
  } else {
    t.surface = dc->windowSurface;
    t.origin = dc->windowOrigin;
    t.clip = dc->windowClip;
    // Window drawing is limited to the visible region even when the application sets no clip. An
    // empty region then blocks all output.
    t.clipped = true;
  }
  if (!t.surface) return false;
  if (dc->st.clip) {
    Region c = *dc->st.clip;
    // The application clip moves by the window origin alone, so this must come before the viewport
    // is added below. With origin x 100 and viewport x 10, a clip edge at 0 lands on surface
    // column 100, while logical x 0 lands on 110.
    c.offset(t.origin.x, t.origin.y);
    // An application clip can narrow the window's visible region but never widen it.
    if (t.clipped) t.clip.intersect(c);
    else t.clip = c;
    t.clipped = true;
  }
  t.origin.x += dc->st.viewport.x;
  t.origin.y += dc->st.viewport.y;
  *out = t;
  return true;
}

// Opens a cairo context in the DC's logical coordinates. Each successful call needs a matching
// dcDone, which destroys the context and writes the result back to DIB memory.
cairo_t* dcCairo(HDC hdc, DcTarget* t) {
  if (!dcTarget(hdc, t)) return nullptr;
  t->surface->prepare();
  cairo_t* cr = cairo_create(t->surface->cs);
  if (t->clipped) {
    // The clip rectangles are in surface coordinates, so they are applied before the translation.
    // With no rectangles the clip path is empty and nothing gets drawn.
    for (auto& r : t->clip.rects) cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
  }
  cairo_translate(cr, t->origin.x, t->origin.y);
  return cr;
}

// The context is released before commit, so that the copied pixels include everything drawn
// through it.
void dcDone(DcTarget& t, cairo_t* cr) {
  cairo_destroy(cr);
  t.surface->commit();
}

// A null window means the screen, and then target is ignored. Otherwise the surface, origin and
// clip are captured now and stay fixed for the life of this DC.
HDC createWindowDC(HWND hwnd, const PaintTarget& target) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = newDc();
  dc->hwnd = hwnd;
  if (!hwnd) {
    dc->screen = true;
  } else {
    dc->windowSurface = static_cast<Surface*>(target.surface);
    dc->windowOrigin = target.origin;
    dc->windowClip = target.clip;
  }
  return reinterpret_cast<HDC>(static_cast<GdiObj*>(dc));
}

bool fontFromHfont(HFONT h, FontSpec* spec, double* em) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  FontObj* f = obj<FontObj>(h, OBJ_FONT);
  if (!f) return false;
  const LOGFONTW& lf = f->lf;
  // The face name may fill the whole array without a terminator, so the scan stops at LF_FACESIZE.
  size_t n = 0;
  while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
  spec->family = resolveFamily(std::u16string_view(lf.lfFaceName, n), true);
  // Weights are reduced to regular or bold: semibold, 600, and above count as bold.
  spec->bold = lf.lfWeight >= 600;
  spec->italic = lf.lfItalic != 0;
  spec->underline = lf.lfUnderline != 0;
  spec->strikeout = lf.lfStrikeOut != 0;
  double height = lf.lfHeight;
  if (height == 0) height = -12;
  // LOGFONT uses the sign to choose the meaning: a negative height is the em size itself, a
  // positive one is the height of the character cell. Zero was replaced by the default of -12 just
  // before.
  if (height < 0) {
    *em = -height;
  } else {  // cell height: ascent + descent
    // The cell is measured at an em of 100 pixels and scaled in proportion. If ascent plus descent
    // is 125 there, a requested cell height of 20 gives an em of 16.
    FontMetrics m = fontMetrics(*spec, 100.0);
    *em = height * 100.0 / (m.ascent + m.descent);
  }
  return true;
}

namespace {

bool dcFont(DcObj* dc, FontSpec* spec, double* em) {
  return fontFromHfont(reinterpret_cast<HFONT>(static_cast<GdiObj*>(dc->st.font)), spec, em);
}

// Runs fn(pixel pointer) over every pixel of a logical rectangle inside the DC's clip.
template <typename Fn>
bool forPixels(HDC hdc, RECT r, Fn fn) {
  // Resolves the target once and then works on raw pixels, bracketed by prepare and commit like
  // the cairo path. The return value is true even if clipping leaves no pixel to visit.
  DcTarget t;
  if (!dcTarget(hdc, &t)) return false;
  Surface* s = t.surface;
  s->prepare();
  cairo_surface_flush(s->cs);
  unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  OffsetRect(&r, t.origin.x, t.origin.y);
  // Cutting the rectangle to the surface keeps the row pointers inside the image, whatever
  // coordinates the caller passes.
  Region area = Region::fromRect(rectIntersect(r, RECT{0, 0, s->width, s->height}));
  if (t.clipped) area.intersect(t.clip);
  for (auto& a : area.rects)
    for (int y = a.top; y < a.bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      // The callback gets logical coordinates back, so blits can use the destination position to
      // index their copied source.
      for (int x = a.left; x < a.right; ++x) fn(row[x], x - t.origin.x, y - t.origin.y);
    }
  cairo_surface_mark_dirty(s->cs);
  s->commit();
  return true;
}

// Puts the corners in order, so callers may name any two opposite corners.
RECT normalized(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

}  // namespace

void fillRectWithBrush(HDC hdc, const RECT& r, HBRUSH brush) { FillRect(hdc, &r, brush); }

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== DCs
QXWIN_FN HDC CreateCompatibleDC(HDC hdc) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  // The DC argument is merely checked; null is accepted and no attributes are copied from it.
  if (hdc && !obj<DcObj>(hdc, OBJ_DC)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  DcObj* dc = newDc();
  // Changes the type that GetObjectType reports; obj still finds the DC when asked for OBJ_DC.
  dc->type = OBJ_MEMDC;
  dc->memory = true;
  dc->st.bitmap = defaultBitmap();
  return reinterpret_cast<HDC>(static_cast<GdiObj*>(dc));
}

namespace {
// Drops one count for each object in the current state. It has to run before that state is
// overwritten or destroyed, or the objects would stay undeletable.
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
  releaseSelections(dc);
  gObjects.erase(static_cast<GdiObj*>(dc));
  delete dc;
  return TRUE;
}

QXWIN_FN int ReleaseDC(HWND, HDC hdc) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  // Memory DCs are refused here and must go to DeleteDC. The window argument plays no part.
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
  dc->saved.push_back(dc->st);
  // The saved copy holds a second pointer to each object, so each gets another count. An object
  // that is replaced in the DC afterwards therefore can't be deleted while a saved state still
  // needs it.
  for (GdiObj* o : {static_cast<GdiObj*>(dc->st.brush), static_cast<GdiObj*>(dc->st.pen),
                    static_cast<GdiObj*>(dc->st.font), static_cast<GdiObj*>(dc->st.bitmap)})
    if (o) ++o->selected;
  return int(dc->saved.size());
}

QXWIN_FN BOOL RestoreDC(HDC hdc, int level) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return FALSE;
  int n = int(dc->saved.size());
  // A positive level is absolute and a negative one counts back from the newest. With three saved
  // states, -1 means level 3 and -3 means level 1; zero maps to 4 and is rejected below.
  int target = level < 0 ? n + level + 1 : level;
  if (target < 1 || target > n) return FALSE;
  // The target level is popped as well. Restoring level 2 of 3 takes off levels 3 and 2 and leaves
  // one saved state.
  while (int(dc->saved.size()) >= target) {
    // Releases the counts of the state being dropped. The state that replaces it already has its
    // own counts from SaveDC, so none are added.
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

// Accepts 1-bit and 32-bit pixels and stores both as 32-bit cairo pixels; bpp merely remembers the
// depth to report. Null bits give opaque black for monochrome and transparent black for 32-bit.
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
        // Source rows are packed with no gap, while cairo chooses its own stride, so rows are
        // copied one by one.
        std::memcpy(row, src + size_t(y) * width * 4, size_t(width) * 4);
      } else {
        // A width of 17 gives ((17 + 15) / 16) * 2 = 4 bytes per row.
        int rowBytes = ((width + 15) / 16) * 2;  // monochrome rows are word aligned
        for (int x = 0; x < width; ++x) {
          // The leftmost pixel is the highest bit of its byte: x = 9 tests mask 0x40 in byte 1.
          bool white = src[size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8));
          row[x] = white ? 0xFFFFFFFFu : 0xFF000000u;
        }
      }
    }
  } else {
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      for (int x = 0; x < width; ++x) row[x] = bitCount == 1 ? 0xFF000000u : 0;
    }
  }
  cairo_surface_mark_dirty(s->cs);
  auto* b = track(new BitmapObj());
  b->surface = s;
  return reinterpret_cast<HBITMAP>(static_cast<GdiObj*>(b));
}

QXWIN_FN HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  // Cleared before any check, so the caller sees null on each failure path.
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
  // With a plain 40-byte header the three masks follow it, where a colour table would otherwise
  // start. A V5 header holds them in its own fields.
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
  // The sign of the height gives the row order: positive is bottom-up, negative is top-down.
  bool bottomUp = h.biHeight > 0;
  // DIB rows are padded to four bytes. A 24-bit row of width 3 has 72 bits, so (72 + 31) / 32 * 4
  // gives 12 bytes.
  int stride = ((width * h.biBitCount + 31) / 32) * 4;
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  Surface* s = nullptr;
  // A top-down 32-bit DIB has the same layout as a cairo ARGB32 image, so both can use one block
  // of memory and prepare and commit have nothing to copy. Other layouts need a cairo image of
  // their own beside the DIB memory.
  if (!bottomUp && h.biBitCount == 32) {
    auto* mem = static_cast<unsigned char*>(std::calloc(size_t(stride) * height, 1));
    if (!mem) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    cairo_surface_t* cs = cairo_image_surface_create_for_data(mem, CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(cs);
      // The block was never handed to a Surface, so it is released here, after the cairo object
      // that refers to it.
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
    // Turns on the copying in prepare and commit, which converts the row order and depth between
    // the two blocks.
    s->dibSeparate = true;
  }
  s->bpp = h.biBitCount;
  auto* b = track(new BitmapObj());
  b->surface = s;
  b->dib = true;
  b->header = h;
  // Only the basic header was copied, so its size field must not keep claiming a longer V4 or V5
  // header.
  b->header.biSize = sizeof(BITMAPINFOHEADER);
  if (bits) *bits = s->dibBits;
  return reinterpret_cast<HBITMAP>(static_cast<GdiObj*>(b));
}

QXWIN_FN int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  BitmapObj* b = obj<BitmapObj>(bitmap, OBJ_BITMAP);
  if (!b || !info || !obj<DcObj>(hdc, OBJ_DC) || usage != DIB_RGB_COLORS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  BITMAPINFOHEADER& h = info->bmiHeader;
  // A call without a buffer is a query: it fills the header with the size and a 32-bit format,
  // which the caller can use to allocate the buffer for a second call.
  if (!bits) {
    h.biWidth = b->surface->width;
    h.biHeight = b->surface->height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(b->surface->width * b->surface->height * 4);
    return 1;
  }
  // No conversion or scaling is done here, so the requested depth must be 32 and the width must
  // equal the bitmap's.
  if (h.biBitCount != 32 || h.biWidth != b->surface->width) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Surface* s = b->surface;
  s->prepare();
  cairo_surface_flush(s->cs);
  const unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  bool bottomUp = h.biHeight > 0;
  int height = s->height;
  UINT done = 0;
  // Stops at the bitmap's last row even when more lines are requested; the return value says how
  // many were copied.
  for (UINT i = 0; i < lines && start + i < UINT(height); ++i) {
    int srcRow = bottomUp ? height - 1 - int(start + i) : int(start + i);
    std::memcpy(static_cast<unsigned char*>(bits) + size_t(i) * s->width * 4, data + size_t(srcRow) * stride,
                size_t(s->width) * 4);
    ++done;
  }
  return int(done);
}

// The drawing functions here finish their work and commit it before they return, so no batch is
// waiting to be flushed.
QXWIN_FN BOOL GdiFlush(void) { return TRUE; }

// ====================================================================== objects
QXWIN_FN HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  // Puts the object in the slot for its type and returns the one that was there, which callers
  // normally select back later. The use counts of both are updated together at the end.
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc || !h || !gObjects.count(h)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  auto* o = static_cast<GdiObj*>(h);
  GdiObj* old = nullptr;
  switch (o->type) {
    case OBJ_BRUSH: old = dc->st.brush; dc->st.brush = static_cast<BrushObj*>(o); break;
    case OBJ_PEN: old = dc->st.pen; dc->st.pen = static_cast<PenObj*>(o); break;
    case OBJ_FONT: old = dc->st.font; dc->st.font = static_cast<FontObj*>(o); break;
    case OBJ_BITMAP: {
      if (!dc->memory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      auto* b = static_cast<BitmapObj*>(o);
      if (b->selected > 0 && b != dc->st.bitmap && !b->stock) {  // a bitmap lives in one DC at a time
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      old = dc->st.bitmap;
      dc->st.bitmap = b;
      break;
    }
    case OBJ_REGION: {
      // The region is copied into the clip, so the handle is not counted as selected and can be
      // deleted at once. The return value is a region code, not a previous object.
      SelectClipRgn(hdc, reinterpret_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(uintptr_t(SIMPLEREGION));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
  // Counting up before counting down leaves the count unchanged when an object is selected again
  // over itself.
  ++o->selected;
  if (old && old->selected > 0) --old->selected;
  return old;
}

QXWIN_FN BOOL DeleteObject(HGDIOBJ h) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  if (!h || !gObjects.count(h)) return FALSE;
  auto* o = static_cast<GdiObj*>(h);
  // DCs also live in the handle table, but they hold counts on other objects that must be
  // released, so they are left to DeleteDC and ReleaseDC.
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
    // Window and screen DCs draw on a surface that has no bitmap object behind it.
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

// With a null buffer it returns the size needed for the object's type; otherwise it returns the
// number of bytes written, or zero if the buffer is too small. Fonts are the exception, as they
// may be copied in part.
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
      // A DIB is described in full if the buffer has room for a DIBSECTION. A smaller buffer gets
      // just the BITMAP part.
      if (b->dib && size >= int(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        // The value computed above is word aligned, but DIB rows are aligned to four bytes. For
        // 24-bit pixels at width 3 that is 10 against the real 12.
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
      if (!out) return int(sizeof(LOGBRUSH));
      if (size < int(sizeof(LOGBRUSH))) return 0;
      auto* b = static_cast<BrushObj*>(o);
      LOGBRUSH lb{UINT(b->null ? BS_NULL : BS_SOLID), b->color, 0};
      std::memcpy(out, &lb, sizeof lb);
      return int(sizeof lb);
    }
    case OBJ_PEN: {
      if (!out) return int(sizeof(LOGPEN));
      if (size < int(sizeof(LOGPEN))) return 0;
      auto* p = static_cast<PenObj*>(o);
      LOGPEN lp{UINT(p->style), POINT{p->width, 0}, p->color};
      std::memcpy(out, &lp, sizeof lp);
      return int(sizeof lp);
    }
    case OBJ_FONT: {
      if (!out) return int(sizeof(LOGFONTW));
      // A short buffer gets the leading part of the LOGFONTW, and the return value tells how much.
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
  // Keeps the three colour bytes and drops the flag byte at the top.
  b->color = color & 0x00FFFFFF;
  return reinterpret_cast<HBRUSH>(static_cast<GdiObj*>(b));
}

QXWIN_FN HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb || (lb->lbStyle != BS_SOLID && lb->lbStyle != BS_NULL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Null brushes have nothing to configure, so the shared stock one is returned. Deleting that
  // handle later succeeds without effect.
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
  // A width of zero or less becomes one pixel, the thinnest line that can be drawn.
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
  f->lf = *lf;
  return reinterpret_cast<HFONT>(static_cast<GdiObj*>(f));
}

QXWIN_FN HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                           DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                           DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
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
  // Longer names are cut to LF_FACESIZE - 1 characters plus the terminator. Without a name the
  // field stays empty.
  if (faceName) lstrcpynW(lf.lfFaceName, faceName, LF_FACESIZE);
  return CreateFontIndirectW(&lf);
}

// ====================================================================== DC attributes
namespace {
// Common frame of the attribute functions: it takes the lock, checks the handle and runs f on the
// DC. On a bad handle it sets the error and returns fail, whose type must match what f returns.
template <typename F>
auto withDc(HDC hdc, F f, decltype(f(nullptr)) fail) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return fail;
  }
  return f(dc);
}
}  // namespace

// Stored per DC and used just while the stock DC_BRUSH is selected. Like the other setters it
// returns the previous value.
QXWIN_FN COLORREF SetDCBrushColor(HDC hdc, COLORREF c) {
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.dcBrush, c); }, COLORREF(CLR_INVALID));
}
QXWIN_FN COLORREF SetDCPenColor(HDC hdc, COLORREF c) {
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.dcPen, c); }, COLORREF(CLR_INVALID));
}
QXWIN_FN COLORREF SetTextColor(HDC hdc, COLORREF c) {
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.text, c & 0xFFFFFF); }, COLORREF(CLR_INVALID));
}
QXWIN_FN COLORREF GetTextColor(HDC hdc) {
  return withDc(hdc, [&](DcObj* dc) { return dc->st.text; }, COLORREF(CLR_INVALID));
}
QXWIN_FN COLORREF SetBkColor(HDC hdc, COLORREF c) {
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.bk, c & 0xFFFFFF); }, COLORREF(CLR_INVALID));
}
QXWIN_FN COLORREF GetBkColor(HDC hdc) {
  return withDc(hdc, [&](DcObj* dc) { return dc->st.bk; }, COLORREF(CLR_INVALID));
}
QXWIN_FN int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.bkMode, mode); }, 0);
}
QXWIN_FN int GetBkMode(HDC hdc) {
  return withDc(hdc, [&](DcObj* dc) { return dc->st.bkMode; }, 0);
}
QXWIN_FN UINT SetTextAlign(HDC hdc, UINT align) {
  // The failure value has all bits set because zero is a valid alignment.
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.align, align); }, UINT(0xFFFFFFFF));
}
QXWIN_FN int SetROP2(HDC hdc, int rop2) {
  // mixPixel turns the mode into a table by subtracting one, so values outside R2_BLACK to
  // R2_WHITE must not get into the DC.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return withDc(hdc, [&](DcObj* dc) { return std::exchange(dc->st.rop2, rop2); }, 0);
}
// The viewport origin is added to logical coordinates when drawing, in dcTarget. A clip that is
// already set doesn't move with it, because clips are kept in device coordinates.
QXWIN_FN BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return withDc(hdc, [&](DcObj* dc) {
    if (old) *old = dc->st.viewport;
    dc->st.viewport = POINT{x, y};
    return TRUE;
  }, FALSE);
}
QXWIN_FN BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  return withDc(hdc, [&](DcObj* dc) {
    if (!origin) return FALSE;
    *origin = dc->st.viewport;
    return TRUE;
  }, FALSE);
}
QXWIN_FN BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return withDc(hdc, [&](DcObj* dc) {
    if (old) *old = dc->st.viewport;
    dc->st.viewport.x += dx;
    dc->st.viewport.y += dy;
    return TRUE;
  }, FALSE);
}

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
    // The size of whatever the DC draws on: for a memory DC that is the selected bitmap, for a
    // window DC the whole picture of its top-level window.
    case HORZRES: return t.surface->width;
    case VERTRES: return t.surface->height;
    // Pixels to millimetres: 1920 pixels at 96 dpi are 1920 * 25.4 / 96 = 508.
    case HORZSIZE: return int(t.surface->width * 25.4 / dpi);
    case VERTSIZE: return int(t.surface->height * 25.4 / dpi);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

// ====================================================================== clipping
QXWIN_FN int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  return withDc(hdc, [&](DcObj* dc) {
    RECT c = normalized(l, t, r, b);
    // Converts logical to device coordinates. The window origin is left out on purpose, since
    // dcTarget adds it when the clip is used.
    OffsetRect(&c, dc->st.viewport.x, dc->st.viewport.y);
    if (!dc->st.clip) {
      DcTarget tg;
      std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
      dc->st.clip = Region::fromRect(c);
    } else {
      dc->st.clip->intersect(c);
    }
    return dc->st.clip->empty() ? NULLREGION : (dc->st.clip->rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
  }, 0);
}

QXWIN_FN int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  return withDc(hdc, [&](DcObj* dc) {
    RECT c = normalized(l, t, r, b);
    OffsetRect(&c, dc->st.viewport.x, dc->st.viewport.y);
    // With no clip set there is nothing to cut from, so a rectangle far larger than any surface
    // stands for everything. Its limits leave room in 32 bits for the offsets added later.
    if (!dc->st.clip) dc->st.clip = Region::fromRect(RECT{-0x3FFFFFF, -0x3FFFFFF, 0x3FFFFFF, 0x3FFFFFF});
    dc->st.clip->subtract(c);
    return dc->st.clip->empty() ? NULLREGION : (dc->st.clip->rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
  }, 0);
}

QXWIN_FN int GetClipBox(HDC hdc, LPRECT rect) {
  DcTarget t;
  if (!rect || !dcTarget(hdc, &t)) return 0;
  // Starts from the whole surface, so the answer is meaningful without a clip. The box is then
  // moved back into the DC's logical coordinates.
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
  return g->region.empty() ? NULLREGION : (g->region.rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION);
}

QXWIN_FN int SelectClipRgn(HDC hdc, HRGN h) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return ERROR;
  // A null region removes the application clip altogether. That differs from an empty region,
  // which blocks all drawing.
  if (!h) {
    dc->st.clip.reset();
    return SIMPLEREGION;
  }
  RgnObj* g = obj<RgnObj>(h, OBJ_REGION);
  if (!g) return ERROR;
  dc->st.clip = g->region;  // region coordinates are device coordinates of the DC
  return g->region.empty() ? NULLREGION : SIMPLEREGION;
}

// ====================================================================== blits and fills
QXWIN_FN int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  if (!rect) return 0;
  COLORREF color;
  {
    std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
    DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
    if (!dc) return 0;
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    // Windows allows a system colour index plus one in place of a brush handle. The value 6
    // therefore picks index 5, the window background. Real handles are addresses and lie above
    // this small range.
    BrushObj* b = (v > 0 && v <= 31) ? sysBrush(int(v) - 1) : obj<BrushObj>(brush, OBJ_BRUSH);
    if (!b) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    // Painting with a null brush changes no pixels, and that counts as success.
    if (b->null) return 1;
    color = brushColor(dc, b);
  }
  uint32_t px = pixelOf(color);
  return forPixels(hdc, *rect, [&](uint32_t& p, int, int) { p = px; }) ? 1 : 0;
}

// Draws the border as four strips one pixel thick, inside the rectangle. The corners are painted
// twice, which makes no difference with a solid colour.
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
  // Flips the colour bits and keeps alpha, so a second call restores the original pixels.
  return forPixels(hdc, *r, [](uint32_t& p, int, int) { p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu); }) ? TRUE : FALSE;
}

QXWIN_FN BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  // Negative sizes extend to the left or upwards from the starting point.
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
    // The XOR would also cancel two opaque alpha bytes to zero, so alpha is set again.
    case PATINVERT: return forPixels(hdc, r, [&](uint32_t& p, int, int) { p = 0xFF000000u | ((p ^ brush) & 0xFFFFFF); });
    case DSTINVERT: return forPixels(hdc, r, [](uint32_t& p, int, int) { p = (p & 0xFF000000u) | (~p & 0xFFFFFFu); });
    case BLACKNESS: return forPixels(hdc, r, [](uint32_t& p, int, int) { p = 0xFF000000u; });
    case WHITENESS: return forPixels(hdc, r, [](uint32_t& p, int, int) { p = 0xFFFFFFFFu; });
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

namespace {
// Copies the source pixels that a blit reads (the source may be the destination itself).
bool readSource(HDC src, int sx, int sy, int w, int h, std::vector<uint32_t>& out, std::vector<bool>* inside) {
  // The copy is taken before the destination is written. Overlapping blits within one surface
  // therefore read the original pixels and not ones already overwritten.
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
      // Positions outside the surface stay zero in out and false in inside. The DC's clip is not
      // applied to reading.
      if (px < 0 || py < 0 || px >= s->width || py >= s->height) continue;
      out[size_t(y) * w + x] = reinterpret_cast<const uint32_t*>(data + size_t(py) * stride)[px];
      if (inside) (*inside)[size_t(y) * w + x] = true;
    }
  return true;
}
}  // namespace

QXWIN_FN BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  // These operations don't use a source, so src may be null for them.
  if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS)
    return PatBlt(dst, x, y, w, h, rop);
  if (w <= 0 || h <= 0) return TRUE;
  std::vector<uint32_t> pix;
  if (!readSource(src, sx, sy, w, h, pix, nullptr)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  RECT r{x, y, x + w, y + h};
  // Maps a destination position to the copied source. This works because forPixels passes logical
  // coordinates, so clipped pixels are skipped without shifting the rest.
  auto at = [&](int px, int py) { return pix[size_t(py - y) * w + (px - x)]; };
  switch (rop) {
    // A plain copy carries the source alpha along; the other operations below force the result to
    // opaque.
    case SRCCOPY: return forPixels(dst, r, [&](uint32_t& p, int px, int py) { p = at(px, py); });
    case NOTSRCCOPY:
      return forPixels(dst, r, [&](uint32_t& p, int px, int py) { p = 0xFF000000u | (~at(px, py) & 0xFFFFFF); });
    case SRCAND: return forPixels(dst, r, [&](uint32_t& p, int px, int py) { p = 0xFF000000u | (p & at(px, py)); });
    case SRCPAINT: return forPixels(dst, r, [&](uint32_t& p, int px, int py) { p = 0xFF000000u | (p | at(px, py)); });
    case SRCINVERT:
      return forPixels(dst, r, [&](uint32_t& p, int px, int py) { p = 0xFF000000u | ((p ^ at(px, py)) & 0xFFFFFF); });
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

QXWIN_FN BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  if (rop != SRCCOPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (w == 0 || h == 0 || sw <= 0 || sh <= 0) return TRUE;
  std::vector<uint32_t> pix;
  if (!readSource(src, sx, sy, sw, sh, pix, nullptr)) return FALSE;
  RECT r = normalized(x, y, x + w, y + h);
  return forPixels(dst, r, [&](uint32_t& p, int px, int py) {
    // Picks the nearest source pixel from the centre of the destination pixel. Stretching 2
    // columns to 4, column 1 gives 1.5 * 2 / 4 = 0.75, so source 0, and column 2 gives 1.25, so
    // source 1. A negative w makes both the distance and the divisor negative, which mirrors the
    // picture.
    int ux = int(((px - x) + 0.5) * sw / w), uy = int(((py - y) + 0.5) * sh / h);
    ux = std::clamp(ux, 0, sw - 1);
    uy = std::clamp(uy, 0, sh - 1);
    p = pix[size_t(uy) * sw + ux];
  });
}

QXWIN_FN BOOL AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                         BLENDFUNCTION bf) {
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
    // Without AC_SRC_ALPHA the alpha byte is ignored and the source counts as opaque.
    unsigned sa = perPixel ? (s >> 24) : 255;
    unsigned out = 0;
    for (int c = 0; c < 3; ++c) {
      unsigned sc = (s >> (c * 8)) & 0xFF, dc = (p >> (c * 8)) & 0xFF;
      // Source colours are taken as already multiplied by their own alpha, so just the constant
      // alpha is applied to them. A source value of 128 with alpha 128 over a destination of 200,
      // at constant alpha 255, gives 128 + 200 * 127 / 255 = 227.
      unsigned scs = sc * ca / 255;
      unsigned a = sa * ca / 255;
      unsigned v = scs + dc * (255 - a) / 255;
      // Source colours that exceed their alpha could push the sum past 255 and spill into the next
      // channel.
      out |= std::min(255u, v) << (c * 8);
    }
    p = 0xFF000000u | out;
  });
}

QXWIN_FN COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  uint32_t px = pixelOf(color);
  // forPixels succeeds even when the point is clipped away, so the callback records whether a
  // pixel was really written.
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
  // readSource checks just the surface bounds, so the clip is tested separately here: a pixel
  // outside it reads as invalid.
  if (t.clipped) {
    bool in = false;
    for (auto& r : t.clip.rects)
      if (x + t.origin.x >= r.left && x + t.origin.x < r.right && y + t.origin.y >= r.top && y + t.origin.y < r.bottom) in = true;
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
  // The mode minus one is the truth table, one bit per case. R2_COPYPEN is 13, so 12 selects the
  // two cases with the pen bit set, which gives the pen. R2_XORPEN is 7, so 6 selects the two
  // cases where the bits differ.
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
  // Cairo has no operator for these modes, so the shape is first drawn into a mask as large as the
  // surface, and the covered pixels are then combined by hand.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, s->width, s->height);
  cairo_t* m = cairo_create(mask);
  if (t.clipped) {
    // The mask context starts with default settings, so it needs the same clip and origin as the
    // real one. For the same reason draw must set line width, caps and dashes on the context it is
    // given, not on one it captured.
    for (auto& r : t.clip.rects) cairo_rectangle(m, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(m);
  }
  cairo_translate(m, t.origin.x, t.origin.y);
  // A pixel must be either fully mixed or left alone, since a bitwise mode has no meaning for
  // partial coverage.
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
  // Later drawing through the still open context must see the pixels changed here.
  cairo_surface_mark_dirty(s->cs);
  cairo_surface_destroy(mask);
}

// The dashes of a one-pixel pen's style, as the screen draws them. Wider pens made with
// CreatePen draw solid whatever their style.
void setPenDashes(cairo_t* cr, int style, int width) {
  // Lengths in pixels, alternating between drawn and skipped.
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
  // Drawn parts shrink by one pixel and gaps grow by one, so the period stays the same. With
  // square caps the dot pattern 3, 3 becomes 2, 4, and the caps bring it back to 3 drawn and 3
  // skipped.
  for (int i = 0; i < n; ++i) d[i] = pattern[i] + (i % 2 ? grow : -grow);
  cairo_set_dash(cr, d, n, 0);
}

bool shape(HDC hdc, RECT r, bool ellipse) {
  // The pen and brush settings are copied out under the lock, so the drawing below doesn't depend
  // on the objects staying selected.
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
  cairo_set_antialias(cr, ellipse ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // Cairo centres a stroke on its path, so the path moves in by half the pen width to keep the
  // outline inside the rectangle. For a 10 pixel square and a 1 pixel pen it runs from 0.5 to 9.5
  // and covers pixels 0 to 9.
  double inset = noLine ? 0 : width / 2.0;
  double x = r.left + inset, y = r.top + inset, w = r.right - r.left - 2 * inset, h = r.bottom - r.top - 2 * inset;
  if (noLine) {  // a null pen leaves the rectangle one pixel smaller on the right and bottom
    w -= 1;
    h -= 1;
  }
  auto path = [&](cairo_t* c) {
    // A rectangle too small for the pen gives no path. Besides, scaling by zero would put the
    // cairo context into an error state.
    if (w <= 0 || h <= 0) return;
    if (ellipse) {
      cairo_save(c);
      cairo_translate(c, x + w / 2, y + h / 2);
      cairo_scale(c, w / 2, h / 2);
      cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
      // The path keeps its shape after the restore, but the scale is gone. Stroking with it in
      // force would make the pen width uneven.
      cairo_restore(c);
    } else {
      cairo_rectangle(c, x, y, w, h);
    }
  };
  // The interior is drawn first so that the outline lies on top of it.
  if (!noFill)
    drawMixed(t, cr, fill, rop2, [&](cairo_t* c) {
      path(c);
      cairo_fill(c);
    });
  if (!noLine)
    drawMixed(t, cr, line, rop2, [&](cairo_t* c) {
      path(c);
      cairo_set_line_width(c, width);
      setPenDashes(c, style, width);
      cairo_stroke(c);
    });
  dcDone(t, cr);
  return true;
}
}  // namespace

QXWIN_FN BOOL Rectangle(HDC hdc, int l, int t, int r, int b) { return shape(hdc, normalized(l, t, r, b), false); }
QXWIN_FN BOOL Ellipse(HDC hdc, int l, int t, int r, int b) { return shape(hdc, normalized(l, t, r, b), true); }

QXWIN_FN BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  return withDc(hdc, [&](DcObj* dc) {
    if (old) *old = dc->st.pos;
    // Kept in logical coordinates and used as the start of the next LineTo.
    dc->st.pos = POINT{x, y};
    return TRUE;
  }, FALSE);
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
    // The position moves even when the pen is null or nothing is visible, so a chain of LineTo
    // calls stays connected.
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
  // the end point itself is not drawn
  double dx = x - from.x, dy = y - from.y;
  double len = std::sqrt(dx * dx + dy * dy);
  double ex = x, ey = y;
  // A line of zero length draws nothing, and skipping it avoids a division by zero.
  if (len > 0) {
    // Pulls the end back by one pixel along the line. From (0, 0) to (10, 0) the path runs from
    // 0.5 to 9.5, and the square caps extend it to cover 0 to 10, which is pixels 0 to 9.
    ex = x - dx / len;
    ey = y - dy / len;
    drawMixed(t, cr, color, rop2, [&](cairo_t* c) {
      cairo_set_line_width(c, width);
      cairo_set_line_cap(c, CAIRO_LINE_CAP_SQUARE);
      setPenDashes(c, style, width);
      cairo_move_to(c, from.x + 0.5, from.y + 0.5);
      cairo_line_to(c, ex + 0.5, ey + 0.5);
      cairo_stroke(c);
    });
  }
  dcDone(t, cr);
  return TRUE;
}

// ====================================================================== text
namespace {
// A copy of the text settings of a DC, taken under the lock so that measuring and drawing can work
// without it.
struct DcText {
  FontSpec spec;
  double em = 12;
  COLORREF text = 0, bk = 0;
  int bkMode = OPAQUE;
  UINT align = 0;
};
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

QXWIN_FN BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  DcText dt;
  if (!dcText(hdc, &dt) || (!text && count > 0)) return FALSE;
  // A negative count is treated as an empty string.
  std::u16string_view s(text ? text : u"", size_t(std::max(0, count)));
  TextLayoutParams p;
  p.x = x;
  p.y = y;
  p.wrap = false;
  TextLayout lay = layoutText(dt.spec, dt.em, s, p);
  double w = lay.lines.empty() ? 0 : lay.lines[0].width;
  double dx = 0, dy = 0;
  // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. The combined values
  // must be compared in full and tested first, or centred text would be taken for right-aligned.
  if ((dt.align & TA_CENTER) == TA_CENTER) dx = -w / 2;
  else if (dt.align & TA_RIGHT) dx = -w;
  if ((dt.align & TA_BASELINE) == TA_BASELINE) dy = -lay.metrics.ascent;
  else if (dt.align & TA_BOTTOM) dy = -(lay.metrics.ascent + lay.metrics.descent);
  // Alignment needs the measured width, so the text is laid out at the plain position and then
  // shifted.
  for (auto& l : lay.lines) {
    l.x += dx;
    l.y += dy;
  }
  DcTarget t;
  cairo_t* cr = dcCairo(hdc, &t);
  if (!cr) return FALSE;
  // Opaque mode paints the text cell before the glyphs are drawn; text with no width paints no
  // background.
  if (dt.bkMode == OPAQUE && w > 0) {
    setSource(cr, dt.bk);
    cairo_rectangle(cr, x + dx, y + dy, std::ceil(w), std::ceil(lay.metrics.ascent + lay.metrics.descent));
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
  // Ascent and descent are rounded up separately so that the height equals tmHeight from
  // GetTextMetricsW. With 11.2 and 3.1 that is 12 + 4 = 16, not 15.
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
  // The part of the cell beyond the em size: a height of 16 with an em of 12 gives 4.
  tm->tmInternalLeading = std::max<LONG>(0, tm->tmHeight - LONG(std::lround(dt.em)));
  tm->tmExternalLeading = std::max<LONG>(0, LONG(std::lround(m.lineSpacing)) - tm->tmHeight);
  // The width of a lowercase x stands for the average character.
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

QXWIN_FN int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  DcObj* dc = obj<DcObj>(hdc, OBJ_DC);
  if (!dc) return 0;
  // This is the name that was asked for, not the family it was resolved to.
  const WCHAR* name = dc->st.font->lf.lfFaceName;
  int n = int(wideLen(name));
  // Without a buffer the answer is the size needed, including the terminator. With one, it is the
  // number of characters copied, without the terminator.
  if (!face) return n + 1;
  lstrcpynW(face, name, count);
  return std::min(n, count - 1);
}

QXWIN_FN int DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  DcText dt;
  if (!rect || !dcText(hdc, &dt) || !text) return 0;
  // A negative count means the text runs to its terminator.
  std::u16string_view s(text, count < 0 ? wideLen(text) : size_t(count));
  TextLayoutParams p;
  p.x = rect->left;
  p.y = rect->top;
  // Measuring without word breaks passes zero, so the caller's current rectangle has no influence
  // on the width found. With word breaks the width is needed, because it decides where lines wrap.
  p.width = (format & DT_CALCRECT) && !(format & DT_WORDBREAK) ? 0 : rect->right - rect->left;
  p.height = (format & (DT_CALCRECT | DT_NOCLIP)) ? 0 : rect->bottom - rect->top;
  p.wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
  p.align = (format & DT_CENTER) ? 1 : ((format & DT_RIGHT) ? 2 : 0);
  // Vertical alignment takes effect for single-line text only.
  if (format & DT_SINGLELINE) p.lineAlign = (format & DT_VCENTER) ? 1 : ((format & DT_BOTTOM) ? 2 : 0);
  p.trimming = (format & DT_END_ELLIPSIS) ? 3 : 0;
  p.hotkey = (format & DT_NOPREFIX) ? 0 : ((format & DT_HIDEPREFIX) ? 2 : 1);
  // Declared out here because s is pointed at it below; it has to live until the text has been
  // drawn.
  std::u16string single;
  if (format & DT_SINGLELINE) {
    single.assign(s);
    for (auto& c : single)
      if (c == u'\n' || c == u'\r') c = u' ';
    s = single;
  }
  // With no width to align within, the position itself becomes the anchor: the middle of the
  // rectangle for centred text, its right edge for right-aligned text.
  if (p.width == 0 && p.align) p.x = p.align == 1 ? (rect->left + rect->right) / 2.0 : rect->right;
  TextLayout lay = layoutText(dt.spec, dt.em, s, p);
  int height = int(std::ceil(lay.height));
  // Measuring moves just the right and bottom edges of the caller's rectangle and draws nothing.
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
    // This narrows the clip that dcCairo has already set, so text stays inside both the rectangle
    // and the DC's clip.
    cairo_clip(cr);
  }
  // All line backgrounds are painted before any text, so the box of one line can't cover letters
  // of another that reach into it.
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

QXWIN_FN int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  // The length of the converted text is passed on, since it can differ from the byte count.
  // Changes made by DT_CALCRECT go straight to the caller's rectangle.
  if (!text) return 0;
  std::u16string w = toWide(text, count, CP_ACP);
  return DrawTextW(hdc, w.c_str(), int(w.size()), rect, format);
}

QXWIN_FN DWORD GetSysColor(int index) {
  if (index < 0 || index > 30) return 0;
  return kSysColors[index];
}

QXWIN_FN HBRUSH GetSysColorBrush(int index) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  // The brush is shared and owned here; an index out of range gives a null handle.
  return reinterpret_cast<HBRUSH>(static_cast<GdiObj*>(sysBrush(index)));
}

QXWIN_FN BOOL qxwinSaveBitmapPNG(HBITMAP bitmap, const char* path) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  BitmapObj* b = obj<BitmapObj>(bitmap, OBJ_BITMAP);
  if (!b || !path) return FALSE;
  // Transparency is kept here, unlike in surfaceWritePNG.
  return writePNG(b->surface, RECT{0, 0, b->surface->width, b->surface->height}, path, false) ? TRUE : FALSE;
}

namespace qxwin {
// The surface still belongs to the bitmap, so the pointer is valid just as long as the bitmap
// exists.
Surface* bitmapSurface(HBITMAP bitmap) {
  std::lock_guard<std::recursive_mutex> lk(gGdiMutex);
  BitmapObj* b = obj<BitmapObj>(bitmap, OBJ_BITMAP);
  return b ? b->surface : nullptr;
}
}  // namespace qxwin

// ====================================================================== icons and cursors
namespace {
// Holds its own copies of the pixels, so the bitmaps an icon was made from can be deleted right
// away. Both lists store rows from the top without padding.
struct IconObj {
  BOOL icon;
  DWORD hotX, hotY;
  int width, height;
  std::vector<uint32_t> colour;  // empty for monochrome cursors
  std::vector<uint32_t> mask;
};
// Icons have their own table and lock, apart from the GDI objects.
std::mutex gIconMutex;
std::unordered_set<IconObj*>& gIcons = *new std::unordered_set<IconObj*>();  // lives to the end

std::vector<uint32_t> pixelsOf(Surface* s) {
  s->prepare();
  cairo_surface_flush(s->cs);
  std::vector<uint32_t> out(size_t(s->width) * s->height);
  const unsigned char* d = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  // Copying row by row removes any padding that cairo keeps at the end of its rows.
  for (int y = 0; y < s->height; ++y) std::memcpy(&out[size_t(y) * s->width], d + size_t(y) * stride, size_t(s->width) * 4);
  return out;
}

HBITMAP bitmapFromPixels(int w, int h, const std::vector<uint32_t>& px) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height asks for a top-down DIB. At 32 bits this is the layout that shares memory
  // with cairo, so the rows can be copied in as one block. px must hold exactly w * h pixels.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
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
  ic->hotX = info->fIcon ? DWORD(mask->width / 2) : info->xHotspot;
  // Icons get their centre as the hotspot; cursors bring their own. A monochrome mask is twice as
  // high as the picture, so its height is halved first: a 32 x 64 mask gives an icon height of 32
  // and a hotspot y of 16.
  ic->hotY = info->fIcon ? DWORD((colour ? mask->height : mask->height / 2) / 2) : info->yHotspot;
  ic->width = mask->width;
  ic->height = colour ? colour->height : mask->height / 2;  // a monochrome mask holds AND and XOR halves
  ic->mask = pixelsOf(mask);
  if (colour) ic->colour = pixelsOf(colour);
  // The lock is taken after the pixels have been copied, so it covers just the table change.
  std::lock_guard<std::mutex> lk(gIconMutex);
  gIcons.insert(ic);
  return reinterpret_cast<HICON>(ic);
}

QXWIN_FN BOOL GetIconInfo(HICON icon, PICONINFO info) {
  IconObj copy;
  {
    std::lock_guard<std::mutex> lk(gIconMutex);
    auto* ic = reinterpret_cast<IconObj*>(icon);
    if (!info || !gIcons.count(ic)) {
      SetLastError(ERROR_INVALID_CURSOR_HANDLE);
      return FALSE;
    }
    // The record is copied so that the bitmaps can be built after the lock is released. The icon
    // lock is then never held while the GDI lock is taken.
    copy = *ic;
  }
  info->fIcon = copy.icon;
  info->xHotspot = copy.hotX;
  info->yHotspot = copy.hotY;
  // Without a colour picture the mask holds two halves, so it goes back out at double height, the
  // same shape that CreateIconIndirect accepts.
  int maskH = copy.colour.empty() ? copy.height * 2 : copy.height;
  // Each call makes new bitmaps, which the caller has to delete.
  info->hbmMask = bitmapFromPixels(copy.width, maskH, copy.mask);
  info->hbmColor = copy.colour.empty() ? nullptr : bitmapFromPixels(copy.width, copy.height, copy.colour);
  return info->hbmMask ? TRUE : FALSE;
}

QXWIN_FN BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> lk(gIconMutex);
  auto* ic = reinterpret_cast<IconObj*>(icon);
  // The pointer is used just as a key until the table confirms it, so a foreign value is never
  // dereferenced.
  if (!gIcons.count(ic)) {
    uintptr_t v = reinterpret_cast<uintptr_t>(icon);
    if (v >= 0x20000 + 32512 && v <= 0x20000 + 32651) return TRUE;  // the shared system cursors stay
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  gIcons.erase(ic);
  delete ic;
  return TRUE;
}

// Cursors and icons are the same kind of record in one table, told apart by the icon flag.
QXWIN_FN BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }
