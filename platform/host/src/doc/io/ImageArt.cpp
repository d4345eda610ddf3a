// Pixels of placed and raster art: image files (read by ImageFiles.cpp), raster art's own
// pixels, and both drawn by cairo under the art's matrix. Also the data URIs that carry
// raster art in a saved drawing.
#include "doc/io/ImageArt.h"

#include <lodepng.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/Placed.h"

namespace qxhost::doc {
namespace {

// At most 16384 pixels a side and 64 million in all, as for renders.
bool sane(uint64_t w, uint64_t h) {
  return w > 0 && h > 0 && w <= 16384 && h <= 16384 && w * h <= (uint64_t{1} << 26);
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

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

bool unbase64(std::string_view in, std::vector<uint8_t>& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    if (c == '=' || c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    const char* p = std::strchr(kBase64, c);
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

}  // namespace

bool decodeImageFile(const std::filesystem::path& file, RgbaImage& out) {
  raster::Bitmap b;
  if (raster::readImageFile(file, b) != 0) return false;
  out = rgbaOf(b);
  return !out.rgba.empty();
}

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

RgbaImage rgbaOf(const raster::Bitmap& b) {
  const size_t count = static_cast<size_t>(b.width) * b.height;
  if (!sane(b.width, b.height) || b.bytes.size() != count * b.channels) return {};
  std::vector<uint8_t> argb(count * 4);
  if (color::convertPixels(b.space, b.bytes.data(), hostcolor::kAlphaRGB, argb.data(),
                           static_cast<int64_t>(count)) != 0)
    return {};
  RgbaImage out{b.width, b.height, std::vector<uint8_t>(count * 4)};
  for (size_t i = 0; i < count; ++i) {
    out.rgba[4 * i] = argb[4 * i + 1];
    out.rgba[4 * i + 1] = argb[4 * i + 2];
    out.rgba[4 * i + 2] = argb[4 * i + 3];
    out.rgba[4 * i + 3] = argb[4 * i];
  }
  return out;
}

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

std::string pngDataUri(int width, int height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> png;
  if (!sane(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4 ||
      lodepng::encode(png, rgba, width, height) != 0)
    return {};
  return "data:image/png;base64," + base64(png);
}

std::string bitmapText(const raster::Bitmap& b) {
  return std::to_string(b.space) + " " + std::to_string(b.flags) + " " + base64(b.bytes);
}

std::shared_ptr<const raster::Bitmap> bitmapFromText(std::string_view text, int width, int height) {
  raster::Bitmap b;
  const size_t first = text.find(' '),
               second = first == text.npos ? first : text.find(' ', first + 1);
  if (second == text.npos || !sane(width, height)) return nullptr;
  const std::string space(text.substr(0, first)), flags(text.substr(first + 1, second - first - 1));
  char* end = nullptr;
  b.space = static_cast<int32_t>(std::strtol(space.c_str(), &end, 10));
  if (space.empty() || *end) return nullptr;
  b.flags = static_cast<uint32_t>(std::strtoul(flags.c_str(), &end, 10));
  if (flags.empty() || *end) return nullptr;
  b.channels = hostcolor::componentCount(b.space);
  b.width = width;
  b.height = height;
  if (b.space == hostcolor::kLab || b.channels == 0 ||
      !unbase64(text.substr(second + 1), b.bytes) ||
      b.bytes.size() != static_cast<size_t>(width) * height * b.channels)
    return nullptr;
  return std::make_shared<const raster::Bitmap>(std::move(b));
}

std::string rasterDataUri(const Model::Record& rec) {
  if (!rec.bitmap) return {};
  RgbaImage img = rgbaOf(*rec.bitmap);
  return pngDataUri(img.width, img.height, img.rgba);
}

void drawImageArt(cairo_t* cr, Model& m, ArtRef a) {
  Model::Record rec;
  if (m.record(a, rec)) return;
  RgbaImage img;
  ArtType t;
  m.artType(a, t);
  if (t == ArtType::Raster) {
    if (!rec.bitmap) return;
    img = rgbaOf(*rec.bitmap);
    if (img.rgba.empty()) return;
  } else {
    std::filesystem::path file = rec.source;
    if (file.is_relative()) file = m.documentFile(m.documentOf(a)).parent_path() / file;
    if (!decodeDataUri(rec.source, img) && !decodeImageFile(file, img)) return;
  }
  Rect e = rec.extent;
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
      auto pre = [&](uint8_t c) { return (c * alpha + 127) / 255; };
      reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride)[col] =
          alpha << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
    }
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_matrix_t cm{x.a, x.b, x.c, x.d, x.tx, x.ty};
  cairo_transform(cr, &cm);
  // The pixel grid's top left is the extent's top left, its bottom right the extent's.
  cairo_translate(cr, e.left, e.top);
  cairo_scale(cr, (e.right - e.left) / img.width, -(e.top - e.bottom) / img.height);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, img.width, img.height);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

}  // namespace qxhost::doc
