// GDI+ images: bitmaps decoded from PNG, pixels, locked bits and GDI bitmap conversions.
#include <lodepng.h>

#include <algorithm>
#include <cstring>

#include "Gdiplus_p.h"

namespace Gdiplus {

// ---------------------------------------------------------------- images
// Largest picture decoded from a file or stream. Module pictures, cursors and textures are
// far smaller; the bound keeps a hostile header from making the decoder allocate and work
// for gigabytes (16 million pixels are 64 MB of colour).
constexpr unsigned kMaxImageSide = 16384;
// This works alongside the side limit: 16384 x 1024 is exactly 2^24 pixels and passes both, while
// 16384 x 1025 passes the side limit and fails this one.
constexpr uint64_t kMaxImagePixels = uint64_t(1) << 24;

// Works by exclusion: a format other than the two RGB ones counts as having alpha.
bool hasAlpha(PixelFormat format) {
  return format != PixelFormat24bppRGB && format != PixelFormat32bppRGB;
}

// Sets the alpha byte of each pixel to 255 and leaves the colour bytes alone. Colours are not
// rescaled, so 0x80400000 becomes 0xFF400000. On a new cairo surface, which starts zeroed, the
// result is opaque black. A surface in an error state is left untouched, because it has no pixel
// data to write to.
void makeOpaque(GpImage* image) {
  if (cairo_surface_status(image->surface) != CAIRO_STATUS_SUCCESS) return;
  // Cairo requires a flush before its pixels are accessed directly and mark_dirty after they are
  // changed; otherwise pending drawing or cached copies could disagree with the memory.
  cairo_surface_flush(image->surface);
  unsigned char* data = cairo_image_surface_get_data(image->surface);
  int stride = cairo_image_surface_get_stride(image->surface);
  for (int y = 0; y < image->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < image->width; ++x) row[x] |= 0xFF000000u;
  }
  cairo_surface_mark_dirty(image->surface);
}

// Converts straight RGBA bytes to cairo's premultiplied 32-bit pixels, each a native-endian word
// with alpha on top. The vector must hold w * h * 4 bytes. The caller owns the result, which is
// null if the surface could not be made.
GpBitmap* bitmapFromRGBA(const std::vector<unsigned char>& rgba, unsigned w, unsigned h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      // Colours are scaled by alpha with truncating division. For R, G, B, A = 200, 100, 0, 128
      // the results are 25600 / 255 = 100, 12800 / 255 = 50 and 0, stored as 0x80643200.
      const unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
      unsigned a = p[3];
      auto* o = reinterpret_cast<uint32_t*>(d + size_t(y) * stride) + x;
      *o = (a << 24) | ((p[0] * a / 255) << 16) | ((p[1] * a / 255) << 8) | (p[2] * a / 255);
    }
  cairo_surface_mark_dirty(s);
  auto* b = new GpBitmap();
  b->surface = s;
  b->width = int(w);
  b->height = int(h);
  return b;
}

// Checks run from cheap to costly: signature, declared size, then the full decode. A picture over
// the limits and a failed surface both give OutOfMemory, while data that is not a readable PNG
// gives InvalidParameter. The output stays null unless the whole decode succeeds.
Status decodeImage(const std::vector<unsigned char>& bytes, GpBitmap** out) {
  *out = nullptr;
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kPng, 8) != 0)
    return InvalidParameter;  // only PNG here
  // A default lodepng state decodes to 8-bit RGBA, the layout bitmapFromRGBA expects. The same
  // state serves the decode, so the PNG's resolution can be read from it afterwards.
  lodepng::State state;
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  // The size the header declares is checked before anything is decoded: a small file
  // can declare a picture of gigabytes.
  if (lodepng_inspect(&w, &h, &state, bytes.data(), bytes.size()) != 0) return InvalidParameter;
  // The product is taken in 64 bits, and a picture exactly at a limit is accepted.
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide ||
      uint64_t(w) * h > kMaxImagePixels)
    return OutOfMemory;
  if (lodepng::decode(rgba, w, h, state, bytes) != 0) return InvalidParameter;
  GpBitmap* b = bitmapFromRGBA(rgba, w, h);
  if (!b) return OutOfMemory;
  // Unit 1 means pixels per metre, and an inch is 0.0254 m, so 3780 pixels per metre become about
  // 96.01 dpi. With another unit or no such chunk, the bitmap keeps its initial resolution.
  if (state.info_png.phys_defined && state.info_png.phys_unit == 1) {
    b->dpiX = REAL(state.info_png.phys_x * 0.0254);
    b->dpiY = REAL(state.info_png.phys_y * 0.0254);
  }
  *out = b;
  return Ok;
}

// Collects the stream from its current position in 64 KB pieces. A read that returns less than a
// full buffer is taken as the end, so a stream of exactly 65536 bytes needs a second read that
// yields 0. On failure the vector may hold the part read so far.
bool readStream(IStream* stream, std::vector<unsigned char>* out) {
  out->clear();
  unsigned char buf[65536];
  for (;;) {
    // Reset for each round so that a read which reports no count adds nothing.
    ULONG got = 0;
    HRESULT hr = stream->Read(buf, sizeof buf, &got);
    if (FAILED(hr)) return false;
    out->insert(out->end(), buf, buf + got);
    if (got < sizeof buf) return true;
  }
}

// Replaces backslashes byte by byte after the conversion to UTF-8, which cannot damage other
// characters because bytes of multi-byte sequences are all 0x80 or above. An empty file counts as
// a failure, so the caller reports FileNotFound for it.
bool readFile(const WCHAR* file, std::vector<unsigned char>* out) {
  std::string path = toUtf8(file);
  for (auto& c : path)
    if (c == '\\') c = '/';
  return lodepng::load_file(*out, path) == 0 && !out->empty();
}

// ====================================================================== flat interface
namespace DllExports {

extern "C" {

// ---------------------------------------------------------------- images
// Largest picture decoded from a file or stream. Module pictures, cursors and textures are
// far smaller; the bound keeps a hostile header from making the decoder allocate and work
// for gigabytes (16 million pixels are 64 MB of colour).
constexpr unsigned kMaxImageSide = 16384;
constexpr uint64_t kMaxImagePixels = uint64_t(1) << 24;

Status GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap) {
  if (!stream || !bitmap) return InvalidParameter;
  std::vector<unsigned char> bytes;
  if (!readStream(stream, &bytes)) return InvalidParameter;
  return decodeImage(bytes, bitmap);
}
// The local pointer starts null and is copied out whatever the status, so a failed load leaves the
// caller with a null image. It is also needed for the types: a GpBitmap* converts to GpImage*, but
// a GpBitmap** does not convert to GpImage**.
Status GdipLoadImageFromStream(IStream* stream, GpImage** image) {
  if (!image) return InvalidParameter;
  GpBitmap* b = nullptr;
  Status s = GdipCreateBitmapFromStream(stream, &b);
  *image = b;
  return s;
}
Status GdipCreateBitmapFromFile(const WCHAR* file, GpBitmap** bitmap) {
  if (!file || !bitmap) return InvalidParameter;
  *bitmap = nullptr;
  std::vector<unsigned char> bytes;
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

// Builds a bitmap on a premultiplied ARGB32 surface whatever format is asked for; the requested
// format is only recorded. Without scan0 the pixels start blank. With it they are either shared or
// copied, depending on format and stride.
Status GdipCreateBitmapFromScan0(INT w, INT h, INT stride, PixelFormat format, BYTE* scan0,
                                 GpBitmap** bitmap) {
  if (!bitmap || w <= 0 || h <= 0) return InvalidParameter;
  *bitmap = nullptr;
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB &&
      format != PixelFormat32bppRGB && format != PixelFormat24bppRGB)
    return NotImplemented;
  // A zero stride is accepted only without pixel data, as GdipCreateBitmapFromHBITMAP passes it.
  if (scan0 && stride == 0) return InvalidParameter;
  auto* b = new GpBitmap();
  b->width = w;
  b->height = h;
  b->format = format;
  // Sharing needs the layout cairo itself uses: premultiplied pixels and a positive, word-aligned
  // stride that covers the row. The caller must then keep scan0 alive as long as the bitmap uses
  // it. Other input, including bottom-up rows with a negative stride, is copied below.
  if (scan0 && format == PixelFormat32bppPARGB && stride % 4 == 0 && stride >= w * 4) {
    // drawn in place in the caller's memory
    b->surface = cairo_image_surface_create_for_data(scan0, CAIRO_FORMAT_ARGB32, w, h, stride);
  } else {
    b->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (!scan0 && !hasAlpha(format)) makeOpaque(b);  // starts opaque black
    if (scan0 && cairo_surface_status(b->surface) == CAIRO_STATUS_SUCCESS) {
      unsigned char* d = cairo_image_surface_get_data(b->surface);
      int ds = cairo_image_surface_get_stride(b->surface);
      // The signed row offset lets a negative stride walk upwards in memory from scan0, which then
      // points at the top row of the picture.
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const BYTE* p =
              scan0 + ptrdiff_t(y) * stride + x * (format == PixelFormat24bppRGB ? 3 : 4);
          unsigned a =
              (format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB) ? p[3] : 255;
          unsigned r = p[2], g = p[1], bl = p[0];
          // Only straight ARGB needs scaling by alpha. PARGB arrives already scaled, and the RGB
          // formats were given alpha 255 above, which would leave the colours unchanged.
          if (format == PixelFormat32bppARGB) {
            r = r * a / 255;
            g = g * a / 255;
            bl = bl * a / 255;
          }
          reinterpret_cast<uint32_t*>(d + size_t(y) * ds)[x] =
              (a << 24) | (r << 16) | (g << 8) | bl;
        }
      cairo_surface_mark_dirty(b->surface);
    }
  }
  // Both ways of creating the surface report failure through its status, so this one check covers
  // them.
  if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS) {
    delete b;
    return OutOfMemory;
  }
  *bitmap = b;
  return Ok;
}

// Copies the GDI pixels into a new bitmap, so later drawing on either one does not show in the
// other. The palette argument is ignored.
Status GdipCreateBitmapFromHBITMAP(HBITMAP hbm, HPALETTE, GpBitmap** bitmap) {
  if (!bitmap) return InvalidParameter;
  *bitmap = nullptr;
  Surface* s = bitmapSurface(hbm);
  if (!s) return InvalidParameter;
  // The source is prepared and flushed before its memory is read, so that the copy sees finished
  // drawing.
  s->prepare();
  cairo_surface_flush(s->cs);
  GpBitmap* b = nullptr;
  Status st = GdipCreateBitmapFromScan0(s->width, s->height, 0, PixelFormat32bppRGB, nullptr, &b);
  if (st != Ok) return st;
  unsigned char* d = cairo_image_surface_get_data(b->surface);
  const unsigned char* src = cairo_image_surface_get_data(s->cs);
  // Each surface has its own stride, and rows are located separately because the two need not be
  // equal.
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

// Flattens the bitmap over a background colour into a new 32-bit DIB section, which the caller
// then owns. Opaque pixels hide the background and transparent ones show it.
Status GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* out, ARGB background) {
  if (!bitmap || !out) return InvalidParameter;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = bitmap->width;
  // A negative height makes the DIB top-down, the same row order as the cairo surface.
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
  // SOURCE replaces whatever the DIB held, alpha included, so the background is laid down exactly.
  // The switch to OVER afterwards is what blends the bitmap onto it; a second SOURCE would wipe
  // the background out.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, bitmap->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Committed only after the cairo context is gone and the drawing is complete.
  s->commit();
  *out = hbm;
  return Ok;
}

// Makes a deep copy with its own pixels, so the clone of a bitmap that shares a caller's memory no
// longer depends on that memory. Resolution and format are carried over; a lock held on the
// original is not.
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
  // SOURCE copies alpha as it is instead of blending with the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  *clone = c;
  return Ok;
}

Status GdipDisposeImage(GpImage* image) { return deleteChecked(image); }

Status GdipGetImageWidth(GpImage* i, UINT* v) {
  return answer(i, v, [](const GpImage& x) { return UINT(x.width); });
}
Status GdipGetImageHeight(GpImage* i, UINT* v) {
  return answer(i, v, [](const GpImage& x) { return UINT(x.height); });
}
Status GdipGetImageHorizontalResolution(GpImage* i, REAL* v) {
  return answer(i, v, [](const GpImage& x) { return x.dpiX; });
}
Status GdipGetImageVerticalResolution(GpImage* i, REAL* v) {
  return answer(i, v, [](const GpImage& x) { return x.dpiY; });
}
Status GdipGetImagePixelFormat(GpImage* i, PixelFormat* v) {
  return answer(i, v, [](const GpImage& x) { return x.format; });
}
Status GdipGetImageType(GpImage* i, ImageType* t) {
  return answer(i, t, [](const GpImage&) { return ImageTypeBitmap; });
}
// Changes only the recorded resolution; the pixels and the size in pixels stay the same.
Status GdipBitmapSetResolution(GpBitmap* b, REAL x, REAL y) {
  if (!b || x <= 0 || y <= 0) return InvalidParameter;
  b->dpiX = x;
  b->dpiY = y;
  return Ok;
}

// Returns straight ARGB by undoing the premultiplication with rounding. Since storing truncates, a
// round trip can lose a step: red 200 at alpha 128 is stored as 100 and read back as (25500 + 64)
// / 128 = 199.
Status GdipBitmapGetPixel(GpBitmap* b, INT x, INT y, ARGB* color) {
  if (!b || !color || x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
  cairo_surface_flush(b->surface);
  uint32_t p =
      reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                        size_t(y) * cairo_image_surface_get_stride(b->surface))[x];
  unsigned a = p >> 24;
  // Avoids a division by zero; a fully transparent pixel has no colour left to recover.
  if (a == 0) {
    *color = 0;
    return Ok;
  }
  // The cap matters for pixels whose colour exceeds their alpha, which raw PARGB data can contain:
  // 200 at alpha 100 would give 510 and spill into the next channel.
  auto un = [&](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
  *color = (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
  return Ok;
}

// Takes straight ARGB and stores it premultiplied, so a colour with alpha 0 is stored as 0
// whatever its other channels say. The pixel is replaced, not blended.
Status GdipBitmapSetPixel(GpBitmap* b, INT x, INT y, ARGB color) {
  if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
  cairo_surface_flush(b->surface);
  unsigned a = color >> 24;
  uint32_t p = (a << 24) | ((((color >> 16) & 0xFF) * a / 255) << 16) |
               ((((color >> 8) & 0xFF) * a / 255) << 8) | ((color & 0xFF) * a / 255);
  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->surface) +
                              size_t(y) * cairo_image_surface_get_stride(b->surface))[x] = p;
  cairo_surface_mark_dirty(b->surface);
  return Ok;
}

namespace {
// Bytes of one locked row, and where the stand-in keeps it.
size_t lockRowBytes(const GpBitmap* b) {
  // Excludes the padding: a 24-bit row of 5 pixels has 15 bytes here but a stride of 16. Copying
  // only these bytes leaves the padding in a caller's buffer alone.
  return size_t(b->lockRect.Width) * (b->lockFormat == PixelFormat24bppRGB ? 3 : 4);
}
// 24-bit rows live in a byte vector with padded rows, while 32-bit rows live in a vector of whole
// pixels, so the second offset counts pixels, not bytes.
uint8_t* lockRow(GpBitmap* b, INT y) {
  if (b->lockFormat == PixelFormat24bppRGB)
    return b->lockBytes.data() + size_t(y) * ((b->lockRect.Width * 3 + 3) & ~3);
  return reinterpret_cast<uint8_t*>(b->lockBuffer.data() + size_t(y) * b->lockRect.Width);
}

// Marks the bitmap locked and tells the caller where the rows are.
Status recordLock(GpBitmap* b, const Rect& r, UINT flags, PixelFormat format, INT stride,
                  void* scan0, BitmapData* data) {
  b->locked = true;
  b->lockRect = r;
  b->lockFlags = flags;
  b->lockFormat = format;
  data->Width = UINT(r.Width);
  data->Height = UINT(r.Height);
  data->Stride = stride;
  data->PixelFormat = format;
  // For an ordinary lock this points into the bitmap's own vector, so it is valid only until
  // GdipBitmapUnlockBits clears that vector.
  data->Scan0 = scan0;
  data->Reserved = 0;
  return Ok;
}
}  // namespace

// Hands out a copy of the rectangle, not the surface itself. Edits reach the surface in
// GdipBitmapUnlockBits, and only if the write flag was given. A bitmap holds one lock at a time,
// since the buffers and the lock record are single.
Status GdipBitmapLockBits(GpBitmap* b, const Rect* rect, UINT flags, PixelFormat format,
                          BitmapData* data) {
  if (!b || !data) return InvalidParameter;
  if (b->locked) return WrongState;
  if (flags & ImageLockModeUserInputBuf) {
    // The caller's buffer (Scan0, Stride) receives the rows and is read back on unlocking.
    auto* scan0 = static_cast<uint8_t*>(data->Scan0);
    const INT stride = data->Stride;
    const INT width = rect ? rect->Width : b->width;
    const INT rowBytes = width * (format == PixelFormat24bppRGB ? 3 : 4);
    // The stride may be negative for a bottom-up buffer, so its magnitude is compared with the row
    // size.
    if (!scan0 || std::abs(stride) < rowBytes) return InvalidParameter;
    BitmapData own{};
    // Calls itself without the user-buffer flag, which does the validation and fills the internal
    // rows. The separate BitmapData keeps the caller's Scan0 and Stride from being overwritten.
    Status st = GdipBitmapLockBits(b, rect, flags & ~UINT(ImageLockModeUserInputBuf), format, &own);
    if (st != Ok) return st;
    // Puts back the full flags, since the inner call recorded them without the user-buffer bit.
    b->lockFlags = flags;
    b->userScan0 = scan0;
    b->userStride = stride;
    for (INT y = 0; y < b->lockRect.Height; ++y)
      std::memcpy(scan0 + std::ptrdiff_t(y) * stride, lockRow(b, y), lockRowBytes(b));
    data->Width = own.Width;
    data->Height = own.Height;
    data->PixelFormat = own.PixelFormat;
    data->Reserved = 0;
    return Ok;
  }
  if (format != PixelFormat32bppARGB && format != PixelFormat32bppPARGB &&
      format != PixelFormat24bppRGB)
    return NotImplemented;
  Rect r = rect ? *rect : Rect(0, 0, b->width, b->height);
  // A rectangle reaching outside the bitmap is refused, not clipped. The PARGB loops depend on
  // this, because they index the surface without a bounds check of their own.
  if (r.X < 0 || r.Y < 0 || r.Width <= 0 || r.Height <= 0 || r.X + r.Width > b->width ||
      r.Y + r.Height > b->height)
    return InvalidParameter;
  if (format == PixelFormat24bppRGB) {
    // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const INT stride = (r.Width * 3 + 3) & ~3;
    b->lockBytes.assign(size_t(stride) * r.Height, 0);
    if (flags & ImageLockModeRead) {
      for (INT y = 0; y < r.Height; ++y)
        for (INT x = 0; x < r.Width; ++x) {
          ARGB c = 0;
          GdipBitmapGetPixel(b, r.X + x, r.Y + y, &c);
          uint8_t* p = b->lockBytes.data() + size_t(y) * stride + size_t(x) * 3;
          // Bytes are stored in the order blue, green, red. Alpha is dropped after
          // GdipBitmapGetPixel has undone the premultiplication.
          p[0] = uint8_t(c);
          p[1] = uint8_t(c >> 8);
          p[2] = uint8_t(c >> 16);
        }
    }
    return recordLock(b, r, flags, format, stride, b->lockBytes.data(), data);
  }
  b->lockBuffer.assign(size_t(r.Width) * r.Height, 0);
  if (flags & ImageLockModeRead) {
    for (INT y = 0; y < r.Height; ++y)
      for (INT x = 0; x < r.Width; ++x) {
        ARGB c = 0;
        // ARGB callers get straight colours, whereas PARGB callers get the stored words unchanged
        // and so without rounding loss.
        if (format == PixelFormat32bppARGB) {
          GdipBitmapGetPixel(b, r.X + x, r.Y + y, &c);
        } else {
          c = reinterpret_cast<const uint32_t*>(
              cairo_image_surface_get_data(b->surface) +
              size_t(r.Y + y) * cairo_image_surface_get_stride(b->surface))[r.X + x];
        }
        b->lockBuffer[size_t(y) * r.Width + x] = c;
      }
  }
  return recordLock(b, r, flags, format, r.Width * 4, b->lockBuffer.data(), data);
}

// Writes the edited rows back if the lock was for writing, then releases the lock. The rectangle,
// format and flags come from the lock record; the BitmapData argument is ignored.
Status GdipBitmapUnlockBits(GpBitmap* b, BitmapData*) {
  if (!b) return InvalidParameter;
  if (!b->locked) return WrongState;
  // The caller's rows are first copied into the internal buffer, so the write-back below is the
  // same for both kinds of lock. The caller's buffer must therefore live until this point.
  if (b->userScan0 && (b->lockFlags & ImageLockModeWrite))
    for (INT y = 0; y < b->lockRect.Height; ++y)
      std::memcpy(lockRow(b, y), b->userScan0 + std::ptrdiff_t(y) * b->userStride, lockRowBytes(b));
  // Must be reset here because recordLock does not touch it; a later ordinary lock would otherwise
  // copy from the old buffer.
  b->userScan0 = nullptr;
  b->userStride = 0;
  if ((b->lockFlags & ImageLockModeWrite) && b->lockFormat == PixelFormat24bppRGB) {
    const Rect& r = b->lockRect;
    const INT stride = (r.Width * 3 + 3) & ~3;
    for (INT y = 0; y < r.Height; ++y)
      for (INT x = 0; x < r.Width; ++x) {
        const uint8_t* p = b->lockBytes.data() + size_t(y) * stride + size_t(x) * 3;
        // 24-bit data carries no alpha, so each written pixel becomes opaque, even where the
        // bitmap was transparent before.
        GdipBitmapSetPixel(b, r.X + x, r.Y + y,
                           0xFF000000u | ARGB(p[2]) << 16 | ARGB(p[1]) << 8 | p[0]);
      }
    cairo_surface_mark_dirty(b->surface);
  } else if (b->lockFlags & ImageLockModeWrite) {
    const Rect& r = b->lockRect;
    for (INT y = 0; y < r.Height; ++y)
      for (INT x = 0; x < r.Width; ++x) {
        ARGB c = b->lockBuffer[size_t(y) * r.Width + x];
        // Mirrors the read side: straight ARGB is premultiplied by GdipBitmapSetPixel, and PARGB
        // words are stored as they are.
        if (b->lockFormat == PixelFormat32bppARGB) {
          GdipBitmapSetPixel(b, r.X + x, r.Y + y, c);
        } else {
          reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(b->surface) +
                                      size_t(r.Y + y) *
                                          cairo_image_surface_get_stride(b->surface))[r.X + x] = c;
        }
      }
    cairo_surface_mark_dirty(b->surface);
  }
  b->locked = false;
  b->lockBuffer.clear();
  b->lockBytes.clear();
  return Ok;
}

}  // extern "C"
}  // namespace DllExports
}  // namespace Gdiplus
