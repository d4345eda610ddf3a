// GDI pictures: regions as rectangle lists, the pixel surfaces behind bitmaps and windows,
// and writing them as PNG.
#include <algorithm>
#include <cstring>
#include <lodepng.h>

#include "CoreState.h"
#include "Gdi_p.h"
#include "qxwin_test.h"

namespace qxwin {

// ====================================================================== regions
bool rectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give a result with right <= left or bottom <= top, not a zeroed one,
// so test it with rectEmpty before use.
RECT rectIntersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Empty rectangles are dropped, so a region without area has an empty list.
Region Region::fromRect(const RECT& r) {
  Region g;
  if (!rectEmpty(r)) g.rects.push_back(r);
  return g;
}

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

// Pieces that lie outside c vanish; the list may end up empty, which stands for the empty region.
void Region::intersect(const RECT& c) {
  std::vector<RECT> out;
  for (auto& r : rects) {
    RECT i = rectIntersect(r, c);
    if (!rectEmpty(i)) out.push_back(i);
  }
  rects.swap(out);
}

// Intersects each pair of pieces. When neither list overlaps itself, the results do not overlap
// either.
void Region::intersect(const Region& other) {
  std::vector<RECT> out;
  for (auto& a : rects)
    for (auto& b : other.rects) {
      RECT i = rectIntersect(a, b);
      if (!rectEmpty(i)) out.push_back(i);
    }
  rects.swap(out);
}

// Cuts s out of each piece, leaving up to four strips. {0,0,10,10} minus {3,3,6,6} becomes
// {0,0,10,3}, {0,6,10,10}, {0,3,3,6} and {6,3,10,6}.
void Region::subtract(const RECT& s) {
  std::vector<RECT> out;
  for (auto& r : rects) {
    RECT i = rectIntersect(r, s);
    if (rectEmpty(i)) {
      out.push_back(r);
      continue;
    }
    // The strips above and below take the full width; those at the sides span just i.top to
    // i.bottom, so the corners are not covered twice.
    if (r.top < i.top) out.push_back(RECT{r.left, r.top, r.right, i.top});
    if (i.bottom < r.bottom) out.push_back(RECT{r.left, i.bottom, r.right, r.bottom});
    if (r.left < i.left) out.push_back(RECT{r.left, i.top, i.left, i.bottom});
    if (i.right < r.right) out.push_back(RECT{i.right, i.top, r.right, i.bottom});
  }
  rects.swap(out);
}

// Appends the part of a that no existing piece covers, which keeps the list free of overlaps.
// Adding {5,0,15,10} to {0,0,10,10} appends {10,0,15,10}.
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
namespace {
// Copies one row of pixels between the picture (4 bytes a pixel) and a DIB (3 or 4 bytes);
// pixels copied into the picture from 3 bytes are opaque.
void copyRow(unsigned char* d, int dBytes, const unsigned char* s, int sBytes, int width) {
  // Equal sizes copy the fourth byte as it stands, so a 32-bit DIB's alpha bytes reach the picture
  // unchanged.
  if (dBytes == sBytes) {
    std::memcpy(d, s, size_t(width) * size_t(dBytes));
    return;
  }
  for (int x = 0; x < width; ++x) {
    d[x * dBytes + 0] = s[x * sBytes + 0];
    d[x * dBytes + 1] = s[x * sBytes + 1];
    d[x * dBytes + 2] = s[x * sBytes + 2];
    if (dBytes == 4) d[x * 4 + 3] = 255;
  }
}

// Calls row(DIB row, picture row) for every row of a DIB kept apart from its picture.
template <typename Row>
void forDibRows(Surface& s, Row row) {
  unsigned char* picture = cairo_image_surface_get_data(s.cs);
  int stride = cairo_image_surface_get_stride(s.cs);
  for (int y = 0; y < s.height; ++y)
    row(s.dibBits + size_t(s.dibBottomUp ? s.height - 1 - y : y) * s.dibStride,
        picture + size_t(y) * stride);
}
}  // namespace

// Brings what was written straight into the DIB bits over to the picture; call it before reading
// or drawing on the picture. Does nothing when the two share no separate storage.
void Surface::prepare() {
  if (!dibSeparate || !dibBits) return;
  cairo_surface_flush(cs);
  forDibRows(*this, [&](const unsigned char* dib, unsigned char* picture) {
    copyRow(picture, 4, dib, dibBpp / 8, width);
  });
  // Cairo must be told that its pixels changed behind its back, or it may go on using stale
  // content.
  cairo_surface_mark_dirty(cs);
}

// The reverse of prepare: after drawing, copies the picture back to the DIB bits. The flush comes
// before the early return, so pending drawing is finished for every surface.
void Surface::commit() {
  cairo_surface_flush(cs);
  if (!dibSeparate || !dibBits) return;
  forDibRows(*this, [&](unsigned char* dib, const unsigned char* picture) {
    copyRow(dib, dibBpp / 8, picture, 4, width);
  });
}

Surface* newSurface(int width, int height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through an error surface, not a null pointer, and that object still has
  // to be destroyed.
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
  cairo_surface_destroy(s->cs);
  if (s->ownsDib) std::free(s->dibBits);
  delete s;
}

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
void surfaceRetain(void* s) { ++static_cast<Surface*>(s)->refs; }
// Accepts null, which ~DcObj relies on when a DC has no window surface. The last release deletes
// the surface.
void surfaceRelease(void* s) {
  if (s && --static_cast<Surface*>(s)->refs == 0) deleteSurface(static_cast<Surface*>(s));
}
void surfaceSize(void* s, int* w, int* h) {
  *w = static_cast<Surface*>(s)->width;
  *h = static_cast<Surface*>(s)->height;
}

// Writes the part of area inside the surface; returns false when nothing is left or encoding
// fails. With opaque set, alpha is ignored and written as 255.
bool writePNG(Surface* s, RECT area, const char* path, bool opaque) {
  area = rectIntersect(area, RECT{0, 0, s->width, s->height});
  if (rectEmpty(area)) return false;
  s->prepare();
  cairo_surface_flush(s->cs);
  const unsigned char* data = cairo_image_surface_get_data(s->cs);
  int stride = cairo_image_surface_get_stride(s->cs);
  unsigned w = unsigned(area.right - area.left), h = unsigned(area.bottom - area.top);
  std::vector<unsigned char> rgba(size_t(w) * h * 4);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      const unsigned char* p =
          data + size_t(area.top + int(y)) * stride + size_t(area.left + int(x)) * 4;
      unsigned a = p[3];
      unsigned char* o = &rgba[(size_t(y) * w + x) * 4];
      if (opaque || a == 255) {
        // The picture stores blue first and PNG wants red first, hence the swapped indexes.
        o[0] = p[2];
        o[1] = p[1];
        o[2] = p[0];
        o[3] = 255;
      } else if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
      } else {
        // Cairo's colours are premultiplied and PNG's are not, so divide by alpha, rounding to
        // nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 was handled above, as
        // it cannot divide.
        o[0] = (unsigned char)std::min(255u, (p[2] * 255 + a / 2) / a);
        o[1] = (unsigned char)std::min(255u, (p[1] * 255 + a / 2) / a);
        o[2] = (unsigned char)std::min(255u, (p[0] * 255 + a / 2) / a);
        o[3] = (unsigned char)a;
      }
    }
  return lodepng::encode(path, rgba, w, h) == 0;
}

bool surfaceWritePNG(void* surface, const RECT& area, const char* path) {
  return writePNG(static_cast<Surface*>(surface), area, path, true);
}

}  // namespace qxwin
