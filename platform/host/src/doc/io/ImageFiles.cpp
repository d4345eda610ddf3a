// Reading image files for placed art: PNG (LodePNG), JPEG (libjpeg) and TIFF (libtiff),
// told apart by their first bytes, into alpha-RGB bitmaps.
// jpeglib.h takes FILE and size_t as given.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <lodepng.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <fstream>
#include <memory>

#include "host/ColorSuites.h"
#include "qxhost/Placed.h"

namespace qxhost::raster {
namespace {

// The largest image read: as large as raster art and renders may be, 16384 pixels a side
// and 64 million in all (256 MB as alpha-RGB).
constexpr uint64_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
// The largest file read: the largest image the host takes, uncompressed, with room for a
// TIFF's tags. A file is read whole before its pixels are decoded.
constexpr uintmax_t kMaxFileBytes = (kMaxPixels * 4) + (uintmax_t{1} << 20);

// Whether an image of this size may be decoded: asked of the header, before any pixels
// are allocated, so that a small file claiming a huge image costs nothing.
bool fits(uint64_t w, uint64_t h) {
  return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

bool sized(Bitmap& b, int w, int h) {
  if (w < 1 || h < 1 || !fits(static_cast<uint64_t>(w), static_cast<uint64_t>(h))) return false;
  b.space = hostcolor::kAlphaRGB;
  b.channels = 4;
  b.width = w;
  b.height = h;
  b.bytes.assign(static_cast<size_t>(w) * h * 4, 0);
  return true;
}

HostErr readPng(const std::vector<uint8_t>& bytes, Bitmap& out) {
  std::vector<unsigned char> rgba;
  unsigned w = 0, h = 0;
  lodepng::State header;
  if (lodepng_inspect(&w, &h, &header, bytes.data(), bytes.size()) != 0 || !fits(w, h))
    return hosterr::kFileError;
  if (lodepng::decode(rgba, w, h, bytes) != 0) return hosterr::kFileError;
  Bitmap b;
  if (!sized(b, static_cast<int>(w), static_cast<int>(h))) return hosterr::kFileError;
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    b.bytes[i * 4] = rgba[i * 4 + 3];
    for (int c = 0; c < 3; ++c) b.bytes[i * 4 + 1 + c] = rgba[i * 4 + c];
  }
  out = std::move(b);
  return hosterr::kNoError;
}

// libjpeg reports fatal errors by calling error_exit, which must not return.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

HostErr readJpeg(const std::vector<uint8_t>& bytes, Bitmap& out) {
  jpeg_decompress_struct info{};
  JpegError err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFail;
  Bitmap b;
  std::vector<uint8_t> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return hosterr::kFileError;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Grey and YCbCr come out as RGB; CMYK files are not read.
  if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ||
      !fits(info.image_width, info.image_height) ||
      !sized(b, static_cast<int>(info.image_width), static_cast<int>(info.image_height))) {
    jpeg_destroy_decompress(&info);
    return hosterr::kFileError;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  row.resize(static_cast<size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < b.width; ++x) {
      uint8_t* p = b.pixel(x, y);
      p[0] = 255;
      for (int c = 0; c < 3; ++c) p[1 + c] = row[static_cast<size_t>(x) * 3 + c];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  out = std::move(b);
  return hosterr::kNoError;
}

HostErr readTiff(const std::filesystem::path& file, Bitmap& out) {
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  std::unique_ptr<TIFF, void (*)(TIFF*)> tif(TIFFOpen(file.c_str(), "r"), TIFFClose);
  if (!tif) return hosterr::kFileError;
  uint32_t w = 0, h = 0;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h);
  Bitmap b;
  if (!fits(w, h) || !sized(b, static_cast<int>(w), static_cast<int>(h)))
    return hosterr::kFileError;
  std::vector<uint32_t> abgr(static_cast<size_t>(w) * h);
  if (!TIFFReadRGBAImageOriented(tif.get(), w, h, abgr.data(), ORIENTATION_TOPLEFT, 0))
    return hosterr::kFileError;
  for (size_t i = 0; i < abgr.size(); ++i) {
    const uint32_t p = abgr[i];
    // libtiff hands colour premultiplied by alpha; bitmaps keep it straight.
    const uint32_t a = TIFFGetA(p);
    auto straight = [a](uint32_t c) {
      return static_cast<uint8_t>(a == 255 ? c
                                  : a      ? std::min<uint32_t>(255, (c * 255 + a / 2) / a)
                                           : 0);
    };
    b.bytes[i * 4] = static_cast<uint8_t>(a);
    b.bytes[i * 4 + 1] = straight(TIFFGetR(p));
    b.bytes[i * 4 + 2] = straight(TIFFGetG(p));
    b.bytes[i * 4 + 3] = straight(TIFFGetB(p));
  }
  out = std::move(b);
  return hosterr::kNoError;
}

}  // namespace

namespace {
bool startsWith(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}
}  // namespace

HostErr readImageBytes(const std::vector<uint8_t>& bytes, Bitmap& out) {
  if (startsWith(bytes, {0x89, 'P', 'N', 'G'})) return readPng(bytes, out);
  if (startsWith(bytes, {0xff, 0xd8, 0xff})) return readJpeg(bytes, out);
  return hosterr::kFileError;
}

HostErr readImageFile(const std::filesystem::path& file, Bitmap& out) {
  // Only a regular file of a readable size: an empty name, a folder, a device or a FIFO
  // would fail, read without end or block.
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return hosterr::kFileError;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxFileBytes) return hosterr::kFileError;
  std::ifstream in(file, std::ios::binary);
  if (!in) return hosterr::kFileError;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (startsWith(bytes, {'I', 'I', 42, 0}) || startsWith(bytes, {'M', 'M', 0, 42}))
    return readTiff(file, out);
  return readImageBytes(bytes, out);
}

}  // namespace qxhost::raster
