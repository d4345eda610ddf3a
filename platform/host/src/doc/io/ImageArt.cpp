// Pixels of placed and raster art: image files (read by ImageFiles.cpp), raster art's own
// pixels, and both drawn by cairo under the art's matrix. Also the data URIs that carry
// raster art in a saved drawing.
#include "doc/io/ImageArt.h"

#include <lodepng.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <list>
#include <mutex>

#include "host/ColorSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Placed.h"

namespace qxhost::doc {
namespace {

// At most 16384 pixels a side and 64 million in all, as for renders.
bool sane(uint64_t w, uint64_t h) {
  // The sides are tested before the product, which therefore cannot overflow. A negative int from
  // a caller arrives as a huge unsigned number and fails the side test. 16384 by 4096 is exactly
  // the limit and passes.
  return w > 0 && h > 0 && w <= 16384 && h <= 16384 && w * h <= (uint64_t{1} << 26);
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four letters, with '=' for each missing byte.
// The single byte 0x4D gives 19 and 16, so "TQ==".
std::string base64(const std::vector<uint8_t>& in) {
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    uint32_t v = static_cast<uint32_t>(in[i]) << 16;
    if (i + 1 < in.size()) v |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (i + 2 < in.size()) v |= in[i + 2];
    out += kBase64[v >> 18 & 63];
    out += kBase64[v >> 12 & 63];
    out += i + 1 < in.size() ? kBase64[v >> 6 & 63] : '=';
    out += i + 2 < in.size() ? kBase64[v & 63] : '=';
  }
  return out;
}

// Appends to out without clearing it, and may leave part of the data there on failure. Padding and
// white space are skipped wherever they stand, and leftover bits that make no full byte are
// dropped. The accumulator may overflow at the top, since only its lowest bits are still used.
bool unbase64(std::string_view in, std::vector<uint8_t>& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    const char* p = std::strchr(kBase64, c);
    // strchr also finds the terminating zero of the table, so a zero character needs its own test.
    if (!p || !c) return false;
    acc = acc << 6 | static_cast<uint32_t>(p - kBase64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return true;
}

// Linked files decoded once and kept while they stay the same (same size and time of last
// change), the most recently drawn first, up to kCacheBytes of pixels in all.
struct Decoded {
  std::filesystem::path file;
  uintmax_t size;
  std::filesystem::file_time_type changed;
  std::shared_ptr<const RgbaImage> image;  // null: the file could not be read
};
// Two of the largest images the host reads (64 million pixels each).
constexpr size_t kCacheBytes = size_t{2} << 28;

// Returns the decoded file, or null when it cannot be read. Failures are cached too, so an
// unreadable file is not tried again until its size or time changes.
std::shared_ptr<const RgbaImage> cachedImageFile(const std::filesystem::path& file) {
  static std::mutex lock;
  static std::list<Decoded> cache;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) return nullptr;
  const auto changed = std::filesystem::last_write_time(file, ec);
  if (ec) return nullptr;
  // Held during decoding as well, so threads asking for the same file decode it once; requests for
  // other files wait meanwhile.
  std::lock_guard<std::mutex> hold(lock);
  for (auto i = cache.begin(); i != cache.end(); ++i)
    if (i->file == file) {
      if (i->size == size && i->changed == changed) {
        // Moves the entry to the front without copying it, which keeps the list in order of last
        // use for the trimming below.
        cache.splice(cache.begin(), cache, i);
        return cache.front().image;
      }
      // The file has changed since it was decoded, so the old entry goes and the file is read
      // afresh.
      cache.erase(i);
      break;
    }
  auto img = std::make_shared<RgbaImage>();
  std::shared_ptr<const RgbaImage> kept;
  if (decodeImageFile(file, *img)) kept = std::move(img);
  cache.push_front({file, size, changed, kept});
  // Adds up sizes from the most recent entry on and drops what lies past the limit. Dropped
  // entries stay in the sum, so all older ones go too: with 400, 200 and 10 million bytes, the
  // second passes the limit of about 537 million and the third follows it out. Pixels still held
  // by a caller outlive their entry.
  size_t bytes = 0;
  for (auto i = cache.begin(); i != cache.end();) {
    bytes += i->image ? i->image->rgba.size() : 0;
    // The newest entry stays whatever its size.
    i = bytes > kCacheBytes && i != cache.begin() ? cache.erase(i) : std::next(i);
  }
  return kept;
}

// What shows for placed art whose file cannot be read: its extent filled grey and crossed.
void drawMissingImage(cairo_t* cr, const Rect& e, const Matrix& x) {
  if (e.empty() || e.right == e.left || e.top == e.bottom) return;
  constexpr double kGrey = 0.8;  // light enough to tell from art
  constexpr double kLineWidth = 1.0;  // one point, whatever the art's scale
  cairo_save(cr);
  cairo_matrix_t cm{x.a, x.b, x.c, x.d, x.tx, x.ty};
  cairo_transform(cr, &cm);
  cairo_rectangle(cr, e.left, e.top, e.right - e.left, e.bottom - e.top);
  cairo_set_source_rgb(cr, kGrey, kGrey, kGrey);
  // The rectangle is kept in the path so that the stroke below draws the outline together with the
  // two diagonals.
  cairo_fill_preserve(cr);
  cairo_move_to(cr, e.left, e.top);
  cairo_line_to(cr, e.right, e.bottom);
  cairo_move_to(cr, e.right, e.top);
  cairo_line_to(cr, e.left, e.bottom);
  // Cairo has already transformed the path's points, so resetting the matrix here changes only the
  // pen. Left in place, the art's matrix would scale and skew the line.
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, kLineWidth);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

bool decodeImageFile(const std::filesystem::path& file, RgbaImage& out) {
  raster::Bitmap b;
  if (raster::readImageFile(file, b) != 0) return false;
  out = rgbaOf(b);
  return !out.rgba.empty();
}

// Accepts only base64 data, and the marker must stand before the comma; anything else returns
// false. drawImageArt relies on this to tell embedded pixels from a file path.
bool decodeDataUri(std::string_view uri, RgbaImage& out) {
  size_t comma = uri.find(',');
  if (uri.rfind("data:", 0) != 0 || comma == std::string_view::npos) return false;
  if (uri.substr(0, comma).find(";base64") == std::string_view::npos) return false;
  std::vector<uint8_t> bytes;
  raster::Bitmap b;
  if (!unbase64(uri.substr(comma + 1), bytes) || raster::readImageBytes(bytes, b) != 0)
    return false;
  out = rgbaOf(b);
  return !out.rgba.empty();
}

// Converts through alpha-first pixels to RGBA, and returns an empty image when the bitmap is
// unusable, which callers detect by its empty rgba.
RgbaImage rgbaOf(const raster::Bitmap& b) {
  const size_t count = static_cast<size_t>(b.width) * b.height;
  // The byte count must match the dimensions, one byte a channel, because the conversion is given
  // only a pixel count and reads that many.
  if (!sane(b.width, b.height) || b.bytes.size() != count * b.channels) return {};
  std::vector<uint8_t> argb(count * 4);
  if (b.nChannel() ? !raster::nChannelArgb(b, argb)
                   : color::convertPixels(b.space, b.bytes.data(), hostcolor::kAlphaRGB,
                                          argb.data(), static_cast<int64_t>(count)) != 0)
    return {};
  RgbaImage out{b.width, b.height, std::vector<uint8_t>(count * 4)};
  // Moves alpha from first to last: 255, 10, 20, 30 becomes 10, 20, 30, 255.
  for (size_t i = 0; i < count; ++i) {
    out.rgba[4 * i] = argb[4 * i + 1];
    out.rgba[4 * i + 1] = argb[4 * i + 2];
    out.rgba[4 * i + 2] = argb[4 * i + 3];
    out.rgba[4 * i + 3] = argb[4 * i];
  }
  // A one-bit raster so flagged is a mask of ink: its clear pixels show what is below.
  if (b.bits == 1 && b.channels == 1 && (b.flags & hostraster::kClearBitsTransparent))
    for (size_t i = 0; i < count; ++i)
      if (b.bytes[i] == 0) out.rgba[4 * i + 3] = 0;
  return out;
}

// The opposite reordering to rgbaOf: alpha goes back to the front.
std::shared_ptr<const raster::Bitmap> bitmapOf(const RgbaImage& img) {
  raster::Bitmap b;
  b.space = hostcolor::kAlphaRGB;
  b.channels = 4;
  b.width = img.width;
  b.height = img.height;
  b.bytes.resize(img.rgba.size());
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    b.bytes[i] = img.rgba[i + 3];
    b.bytes[i + 1] = img.rgba[i];
    b.bytes[i + 2] = img.rgba[i + 1];
    b.bytes[i + 3] = img.rgba[i + 2];
  }
  return std::make_shared<const raster::Bitmap>(std::move(b));
}

// Returns an empty string when the size is out of range, the pixel count does not fit it, or
// encoding fails.
std::string pngDataUri(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> png;
  if (!sane(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4 ||
      lodepng::encode(png, rgba, width, height) != 0)
    return {};
  return "data:image/png;base64," + base64(png);
}

// An N-channel raster's inks after its bytes: family:process:red:green:blue:name as hex
// UTF-16 code units, separated by ';'.
std::string inksText(const std::vector<raster::Ink>& inks) {
  // Nine significant digits bring a float back exactly. Writing the name as hex keeps ':' and ';'
  // in it from being taken for separators; "Ag" becomes 00410067.
  std::string out;
  char buf[64];
  for (const raster::Ink& ink : inks) {
    if (!out.empty()) out += ';';
    std::snprintf(buf, sizeof buf, "%d:%d:%.9g:%.9g:%.9g:", ink.family, ink.process,
                  static_cast<double>(ink.rgb[0]), static_cast<double>(ink.rgb[1]),
                  static_cast<double>(ink.rgb[2]));
    out += buf;
    for (char16_t u : ink.name) {
      std::snprintf(buf, sizeof buf, "%04x", static_cast<unsigned>(u));
      out += buf;
    }
  }
  return out;
}

bool inksFromText(std::string_view text, std::vector<raster::Ink>& inks) {
  while (!text.empty()) {
    // The last ink has no ';' after it, so a failed search is cut to the text's length; the same
    // limit below keeps the removal within the text.
    const size_t end = (std::min)(text.find(';'), text.size());
    const std::string one(text.substr(0, end));
    text.remove_prefix((std::min)(end + 1, text.size()));
    raster::Ink ink;
    int family = 0, process = 0, used = 0;
    float r = 0, g = 0, bl = 0;
    // %n is not counted in sscanf's result, so five matches do not prove that the last ':' was
    // there. In that case used stays 0, which the second test catches.
    if (std::sscanf(one.c_str(), "%d:%d:%g:%g:%g:%n", &family, &process, &r, &g, &bl, &used) != 5 ||
        used <= 0)
      return false;
    const std::string hex = one.substr(static_cast<size_t>(used));
    // Each UTF-16 unit takes four digits; an empty name is allowed.
    if (hex.size() % 4 != 0) return false;
    for (size_t i = 0; i < hex.size(); i += 4) {
      char* stop = nullptr;
      const std::string unit = hex.substr(i, 4);
      const unsigned long u = std::strtoul(unit.c_str(), &stop, 16);
      if (*stop) return false;
      ink.name += static_cast<char16_t>(u);
    }
    ink.family = static_cast<int16_t>(family);
    ink.process = static_cast<int16_t>(process);
    ink.rgb[0] = r, ink.rgb[1] = g, ink.rgb[2] = bl;
    inks.push_back(std::move(ink));
  }
  return true;
}

// Writes space, flags, base64 bytes and, for N-channel rasters, the inks, separated by blanks.
// Width and height are not included, so they must be kept elsewhere and given to bitmapFromText.
std::string bitmapText(const raster::Bitmap& b) {
  std::string text =
      std::to_string(b.space) + " " + std::to_string(b.flags) + " " + base64(b.bytes);
  if (b.nChannel()) text += " " + inksText(b.inks);
  return text;
}

std::shared_ptr<const raster::Bitmap> bitmapFromText(std::string_view text, int width, int height) {
  raster::Bitmap b;
  // If the first blank is missing, second takes the same npos, so one test covers both.
  const size_t first = text.find(' '),
               second = first == text.npos ? first : text.find(' ', first + 1);
  if (second == text.npos || !sane(width, height)) return nullptr;
  const std::string space(text.substr(0, first)), flags(text.substr(first + 1, second - first - 1));
  char* end = nullptr;
  b.space = static_cast<int32_t>(std::strtol(space.c_str(), &end, 10));
  // An empty number also leaves end at a terminating zero, so it has to be tested separately.
  if (space.empty() || *end) return nullptr;
  b.flags = static_cast<uint32_t>(std::strtoul(flags.c_str(), &end, 10));
  if (flags.empty() || *end) return nullptr;
  std::string_view data = text.substr(second + 1);
  b.channels = hostcolor::componentCount(b.space);
  if (b.nChannel()) {
    const size_t third = data.find(' ');
    if (third == data.npos || !inksFromText(data.substr(third + 1), b.inks) || b.inks.empty())
      return nullptr;
    // The inks must be cut off before decoding, as their ':' is not a base64 character and would
    // make unbase64 fail.
    data = data.substr(0, third);
    b.channels = static_cast<int>(b.inks.size()) + (b.inkAlpha() ? 1 : 0);
    if (b.channels > 8) return nullptr;
  }
  b.width = width;
  b.height = height;
  // The decoded bytes must fill the raster exactly: 10 by 5 pixels with 4 channels need 200.
  if (b.space == hostcolor::kLab || b.channels == 0 || !unbase64(data, b.bytes) ||
      b.bytes.size() != static_cast<size_t>(width) * height * b.channels)
    return nullptr;
  return std::make_shared<const raster::Bitmap>(std::move(b));
}

// Carries the converted RGBA pixels only; the raster's own colour space and inks travel through
// bitmapText.
std::string rasterDataUri(const Model::Record& rec) {
  if (!rec.bitmap) return {};
  RgbaImage img = rgbaOf(*rec.bitmap);
  return pngDataUri(img.width, img.height, img.rgba);
}

// Takes the pixels from the record's bitmap, else from a data URI in the source, else from the
// linked file, and draws them into the art's extent under its matrix.
void drawImageArt(cairo_t* cr, Model& m, ArtRef a) {
  Model::Record rec;
  if (m.record(a, rec)) return;
  RgbaImage own;
  std::shared_ptr<const RgbaImage> linked;
  ArtType t;
  m.artType(a, t);
  if (t == ArtType::Raster || rec.bitmap) {
    // Raster art, or placed art whose file's pixels are already in its record.
    if (!rec.bitmap) return;
    own = rgbaOf(*rec.bitmap);
    if (own.rgba.empty()) return;
  } else if (!decodeDataUri(rec.source, own)) {
    std::filesystem::path file = rec.source;
    // Relative links are resolved against the folder of the document's file, not the working
    // directory.
    if (file.is_relative()) file = m.documentFile(m.documentOf(a)).parent_path() / file;
    linked = rec.source.empty() ? nullptr : cachedImageFile(file);
    if (!linked) return drawMissingImage(cr, rec.extent, rec.matrix);
  }
  const RgbaImage& img = linked ? *linked : own;
  Rect e = rec.extent;
  // Without a usable extent the image gets one unit per pixel, its bottom left at the origin.
  if (e.empty() || e.right == e.left || e.top == e.bottom)
    e = {0, static_cast<double>(img.height), static_cast<double>(img.width), 0};
  const Matrix& x = rec.matrix;
  if (x.a * x.d - x.b * x.c == 0) return;  // flat: nothing shows
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return;
  }
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.height; ++y)
    for (int col = 0; col < img.width; ++col) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + col) * 4];
      uint32_t alpha = p[3];
      // Cairo's ARGB32 wants colours already multiplied by alpha; adding 127 rounds to the nearest
      // value. 200 at alpha 128 gives 25727 / 255, so 100.
      auto pre = [&](uint8_t c) { return (c * alpha + 127) / 255; };
      reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[col] =
          alpha << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
    }
  // Cairo must be told that the pixels were written directly, or it may use what it knew of the
  // surface before.
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_matrix_t cm{x.a, x.b, x.c, x.d, x.tx, x.ty};
  cairo_transform(cr, &cm);
  // The pixel grid's top left is the extent's top left, its bottom right the extent's.
  cairo_translate(cr, e.left, e.top);
  // The vertical scale is negative because pixel rows run down while artwork runs up. For an
  // extent from 100 down to 0 and 50 rows the scale is -2, so row 10 lies at 80.
  cairo_scale(cr, (e.right - e.left) / img.width, -(e.top - e.bottom) / img.height);
  cairo_set_source_surface(cr, s, 0, 0);
  // Repeats the edge pixels outwards, so that filtering a scaled image does not blend its border
  // with transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, img.width, img.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

}  // namespace qxhost::doc
