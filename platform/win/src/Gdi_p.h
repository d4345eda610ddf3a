// Internals of the GDI implementation: the objects behind GDI handles and the helpers that
// the parts of GDI share.
#pragma once

#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include "GdiInternal.h"

namespace qxwin {

struct GdiObj {
  DWORD type;
  bool stock = false;
  int selected = 0;
  explicit GdiObj(DWORD t) : type(t) {}
  virtual ~GdiObj() = default;
};
struct BrushObj : GdiObj {
  COLORREF color = 0;
  bool null = false;
  BrushObj() : GdiObj(OBJ_BRUSH) {}
};
struct PenObj : GdiObj {
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
  PenObj() : GdiObj(OBJ_PEN) {}
};
struct FontObj : GdiObj {
  LOGFONTW lf{};
  FontObj() : GdiObj(OBJ_FONT) {}
};
struct BitmapObj : GdiObj {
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

struct DcState {
  BrushObj* brush;
  PenObj* pen;
  FontObj* font;
  BitmapObj* bitmap;
  COLORREF text, bk, dcBrush, dcPen;
  int bkMode, rop2;
  UINT align;
  POINT viewport, pos;
  std::optional<Region> clip;
};

struct DcObj : GdiObj {
  HWND hwnd = nullptr;
  bool screen = false;
  bool memory = false;
  Surface* windowSurface = nullptr;  // window DCs draw on their top-level window's picture
  POINT windowOrigin{};
  Region windowClip;
  bool followsWindow = false;  // GetDC and GetWindowDC: place and clip taken anew
  bool wholeWindow = false;  // GetWindowDC: the window rectangle, not the client area
  DcState st{};
  std::vector<DcState> saved;
  DcObj() : GdiObj(OBJ_DC) {}
  ~DcObj() override { surfaceRelease(windowSurface); }
};

// Every GDI object and its handle table are guarded by one lock.
extern std::recursive_mutex gGdiMutex;
extern std::unordered_set<void*> gObjects;
extern Surface* gScreen;  // the screen DC's picture, made on first use

template <typename T>
T* obj(HGDIOBJ h, DWORD type) {
  if (!h || !gObjects.count(h)) return nullptr;
  auto* o = static_cast<GdiObj*>(h);
  if (type == OBJ_DC)
    return (o->type == OBJ_DC || o->type == OBJ_MEMDC) ? static_cast<T*>(o) : nullptr;
  return o->type == type ? static_cast<T*>(o) : nullptr;
}

template <typename T>
T* track(T* o) {
  gObjects.insert(static_cast<GdiObj*>(o));
  return o;
}

// Runs f on the DC's object under the lock; fails with ERROR_INVALID_HANDLE for other handles.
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
// Sets a point of the DC's state, the old one to `old` when asked.
inline BOOL setDcPoint(HDC hdc, POINT DcState::*field, int x, int y, LPPOINT old) {
  return withDc(
      hdc,
      [&](DcObj* dc) {
        if (old) *old = dc->st.*field;
        dc->st.*field = POINT{x, y};
        return TRUE;
      },
      FALSE);
}

// ---- gdi_objects.cpp
extern COLORREF kSysColors[31];
BrushObj* sysBrush(int index);
GdiObj* stockObject(int index);
BitmapObj* defaultBitmap();
DcObj* newDc();
COLORREF brushColor(DcObj* dc, BrushObj* b);
void setSource(cairo_t* cr, COLORREF c);
uint32_t pixelOf(COLORREF c);
bool dcFont(DcObj* dc, FontSpec* spec, double* em);

// ---- gdi_surfaces.cpp
bool writePNG(Surface* s, RECT area, const char* path, bool opaque);

// Runs fn(pixel pointer) over every pixel of a logical rectangle inside the DC's clip.
template <typename Fn>
bool forPixels(HDC hdc, RECT r, Fn fn) {
  DcTarget t;
  if (!dcTarget(hdc, &t)) return false;
  Surface* s = t.surface;
  s->prepare();
  cairo_surface_flush(s->cs);
  unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  OffsetRect(&r, t.origin.x, t.origin.y);
  Region area = Region::fromRect(rectIntersect(r, RECT{0, 0, s->width, s->height}));
  if (t.clipped) area.intersect(t.clip);
  for (auto& a : area.rects)
    for (int y = a.top; y < a.bottom; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
      for (int x = a.left; x < a.right; ++x) fn(row[x], x - t.origin.x, y - t.origin.y);
    }
  cairo_surface_mark_dirty(s->cs);
  s->commit();
  return true;
}

inline RECT normalized(int l, int t, int r, int b) {
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

}  // namespace qxwin
