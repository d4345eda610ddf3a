/*
 * Decodes a TIFF from the caller's stream into 8-bit pixels through libtiff. decode checks the
 * header, gathers the tags into an Image, validates them, allocates the buffer and fills it from
 * tiles, strips or single rows. Chunky data passes through convertChunky and then place, while
 * separate planes are written straight into the image. The alpha flag, layout and pixel sizes must
 * be settled before a reader runs, because the readers compute their offsets from them.
 * readTiffImage then blends or drops alpha and packs the pixels in the same heap buffer, which the
 * caller releases with free.
 */
#include "mottlex/raster/TiffRead.h"

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mottlex {

namespace {

// The textures' limit: larger images are refused before their pixels are allocated.
constexpr uint32_t kMaxSide = 16000;
constexpr double kMaxPixels = 536870911;
// A strip or tile is decoded whole only up to this size (its samples, or its pixels once
// converted); a larger strip is read a row at a time, a larger tile or row is refused. A
// file's header alone can claim strips of gigabytes.
constexpr size_t kMaxChunkBytes = size_t{64} << 20;
// Compared with the Compression tag in readFields; a file with any other value is refused before
// its strips are decoded.
constexpr uint16_t kAcceptedCompressions[] = {1, 2, 3, 4, 5, 8, 32946, 32773};
// T4Options bit 2: fill bits before end-of-line codes.
constexpr uint32_t kT4FillBits = 4;

// ---- the caller's stream for libtiff
tmsize_t readProc(thandle_t h, void* buffer, tmsize_t size) {
  // With an element size of 1, fread returns a byte count, so a short read reaches libtiff as a
  // short count.
  return static_cast<tmsize_t>(
      std::fread(buffer, 1, static_cast<size_t>(size), static_cast<std::FILE*>(h)));
}
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t seekProc(thandle_t h, toff_t offset, int whence) {
  std::FILE* f = static_cast<std::FILE*>(h);
  if (std::fseek(f, static_cast<long>(offset), whence) != 0) return static_cast<toff_t>(-1);
  return static_cast<toff_t>(std::ftell(f));
}
int closeProc(thandle_t) { return 0; }  // the caller closes the stream
// Measures by seeking to the end, then restores the position so that libtiff's next read is not
// displaced. A failed measurement reports 0.
toff_t sizeProc(thandle_t h) {
  std::FILE* f = static_cast<std::FILE*>(h);
  const long here = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  const long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return static_cast<toff_t>(end < 0 ? 0 : end);
}
// Returning 0 tells libtiff that the stream cannot be mapped, so it reads through readProc.
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}
// A nonzero result tells libtiff the message is handled, which keeps it from the process-wide
// handlers as well.
int silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Little-endian "II", else big-endian when the second byte is "M"; then 42 in that order
// (BigTIFF's 43 is refused).
bool headerAccepted(std::FILE* f) {
  uint8_t h[4] = {};
  const bool read = std::fread(h, 1, 4, f) == 4;
  // Rewinds even after a short read, so that libtiff starts at the header.
  std::fseek(f, 0, SEEK_SET);
  if (!read) return false;
  const bool little = h[0] == 0x49 && h[1] == 0x49;
  if (!little && h[1] != 0x4D) return false;
  // The bytes 49 49 2A 00 and 4D 4D 00 2A both give 42, while 4D 4D 2A 00 gives 10752 and is
  // refused.
  const int magic = little ? h[2] | (h[3] << 8) : (h[2] << 8) | h[3];
  return magic == 42;
}

// Tag values with the defaults that apply when a tag is missing, plus values decode derives from
// them: alpha, layout and the two pixel sizes. Those four mean nothing until valid has passed and
// decode has set them.
struct Image {
  uint32_t width = 0, height = 0;
  uint16_t spp = 0, bps = 0, photometric = 0, planar = 1, sampleFormat = 1, extra = 0;
  bool hasPhotometric = false, alpha = false;
  // The range that float samples are mapped from; integer samples do not use it.
  double sMin = 0, sMax = 512;
  float luma[3] = {0.299f, 0.587f, 0.114f};
  uint16_t subH = 2, subV = 2;
  // One RGB entry for each possible index, or empty when the file has no usable map.
  std::vector<std::array<uint8_t, 3>> colorMap;
  int layout = 0, pixelBytes = 0;  // the image buffer's
  int stripPixelBytes = 0;  // a decoded strip's, before it is copied in
};

// Grey gets an alpha byte even when the file has none. Palette, YCbCr and files without a
// photometric tag all become RGBA. im.alpha must be final before the call, since it decides
// between the two CMYK layouts.
int layoutOf(const Image& im) {
  if (!im.hasPhotometric) return tifflayout::kRgba;
  switch (im.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return tifflayout::kGreyAlpha;
    case PHOTOMETRIC_SEPARATED: return im.alpha ? tifflayout::kCmyka : tifflayout::kCmyk;
    default: return tifflayout::kRgba;
  }
}

int pixelBytesOf(int layout) { return layout == tifflayout::kGreyAlpha ? 2 : layout == 3 ? 5 : 4; }

// Can be smaller than the image's pixel: opaque RGB takes 3 bytes here against 4 in the image,
// opaque grey 1 against 2. place bridges the difference.
int stripPixelBytesOf(const Image& im) {
  if (!im.hasPhotometric) return 4;
  switch (im.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return im.alpha ? 2 : 1;
    case PHOTOMETRIC_RGB: return im.alpha ? 4 : 3;
    case PHOTOMETRIC_SEPARATED: return im.alpha ? 5 : 4;
    default: return 4;
  }
}

// ---- samples to bytes
// One sample of `bits` bits from decoded data: libtiff hands whole-byte samples over in
// the machine's byte order, so the most significant byte is found by value.
struct Samples {
  const uint8_t* data;
  size_t size;
  // Held by reference, like the data pointer, so both must outlive this view.
  const Image& im;
  // Decides the measure for positions throughout: bits when the sample width is not a multiple of
  // 8, bytes otherwise. At 12 bits the second sample is at position 12, at 16 bits it is at
  // position 2. Mixing the two measures would read the wrong samples.
  bool bitPath() const { return im.bps % 8 != 0; }
  // The value of the sample at bit position `bit` (bit path) or byte position (byte path).
  uint64_t bitsAt(size_t bit, int bits) const {
    // Bits are taken from the most significant end, and those past the data count as 0. With 4-bit
    // samples in the byte 0xA5, position 4 yields 5.
    uint64_t v = 0;
    for (int i = 0; i < bits; ++i, ++bit) {
      const size_t byte = bit / 8;
      const int b = byte < size ? (data[byte] >> (7 - bit % 8)) & 1 : 0;
      v = (v << 1) | static_cast<uint64_t>(b);
    }
    return v;
  }
  // A whole-byte sample of at most eight bytes.
  uint64_t wholeAt(size_t byte, int bytes) const {
    // Does no bounds check: the caller must have made sure that the bytes lie inside the data.
    uint64_t v = 0;
    std::memcpy(&v, data + byte, static_cast<size_t>(bytes));
    // On a big-endian machine the copied bytes land at the top of v, so a two-byte sample is
    // shifted down by 48 bits.
    if constexpr (std::endian::native == std::endian::big) v >>= 8 * (8 - bytes);
    return v;
  }
  uint8_t byteOf(size_t position) const {
    const int bits = im.bps;
    if (bitPath()) {
      const uint64_t v = bitsAt(position, bits);
      // Stretches the sample's full range to 0..255: a 4-bit 5 becomes 5 * 255 / 15 = 85, and a
      // 1-bit sample becomes 0 or 255. valid keeps these widths below 32 bits, so the product fits
      // in 64.
      return static_cast<uint8_t>(v * 255 / ((uint64_t{1} << bits) - 1));
    }
    const int bytes = bits / 8;
    // Samples wider than a machine word: only their most significant byte is wanted.
    if (im.sampleFormat == SAMPLEFORMAT_UINT && bytes > 8)
      return data[position + (std::endian::native == std::endian::little ? bytes - 1 : 0)];
    // Keeps the top byte: a 16-bit 0x1234 becomes 0x12.
    if (im.sampleFormat == SAMPLEFORMAT_UINT)
      return static_cast<uint8_t>(wholeAt(position, bytes) >> (8 * (bytes - 1)));
    if (im.sampleFormat == SAMPLEFORMAT_IEEEFP && (bytes == 4 || bytes == 8)) {
      double value = 0;
      if (bytes == 4) {
        float f = 0;
        std::memcpy(&f, data + position, 4);
        value = f;
      } else {
        std::memcpy(&value, data + position, 8);
      }
      // Maps sMin to 0 and sMax to 255; with the defaults 0 and 512, a sample of 256 gives 127.5
      // and is cut to 127.
      const double mapped = std::trunc((value - im.sMin) * 255 / (im.sMax - im.sMin));
      // Equal limits divide by zero and give an infinity or NaN, which end here as 0. The bound of
      // 9e18 keeps the following conversion within int64_t.
      if (!std::isfinite(mapped) || std::fabs(mapped) > 9e18) return 0;
      return static_cast<uint8_t>(static_cast<int64_t>(mapped) & 0xFF);
    }
    // Other sample formats and float widths are not interpreted and come out as 255.
    return 255;
  }
  // Returns the stored number without scaling, because it selects a colour map entry: a 4-bit 5
  // stays 5 here, where byteOf would make it 85.
  uint64_t indexOf(size_t position) const {
    if (bitPath()) return bitsAt(position, im.bps);
    // No colour map is read for samples over 16 bits, so a wider index names no entry.
    if (im.bps > 64) return ~uint64_t{0};
    return im.sampleFormat == SAMPLEFORMAT_UINT ? wholeAt(position, im.bps / 8) : 0;
  }
};

// Converts `rows` rows of decoded chunky data into strip pixels (stripPixelBytes each);
// false when the data cannot be converted.
bool convertChunky(const Image& im, const uint8_t* data, size_t size, uint32_t width, uint32_t rows,
                   std::vector<uint8_t>& out) {
  const int spb = im.stripPixelBytes;
  out.assign(static_cast<size_t>(width) * rows * spb, 0);
  // Sets the last byte of each strip pixel. Data that ends early is not an error: the returns of
  // true inside the loops leave the remaining pixels at this fill.
  for (size_t p = 0; p < out.size(); p += static_cast<size_t>(spb)) out[p + spb - 1] = 255;
  const Samples s{data, size, im};
  const bool bits = s.bitPath();
  const size_t unit = bits ? im.bps : im.bps / 8;  // a sample's bits or bytes
  // Rows of bit samples start on a byte boundary: 10 one-bit pixels occupy 16 bits, not 10.
  const size_t rowUnits = bits ? ((static_cast<size_t>(width) * im.spp * im.bps + 7) / 8) * 8
                               : static_cast<size_t>(width) * im.spp * unit;
  const size_t available = bits ? size * 8 : size;
  if (im.hasPhotometric && im.photometric == PHOTOMETRIC_YCBCR) {
    // A subsampling factor of 0 would keep the block loops from advancing, so it is refused here.
    if (bits || im.subH * im.subV > 16 || im.subH == 0 || im.subV == 0) return false;
    const double lr = im.luma[0], lg = im.luma[1] == 0 ? 1 : im.luma[1], lb = im.luma[2];
    // A block holds its luma samples first, then one Cb and one Cr: with 2 x 2 subsampling that is
    // 6 samples, with Cb at index 4 and Cr at index 5.
    const size_t block = static_cast<size_t>(im.subH) * im.subV + 2;
    size_t pos = 0;
    for (uint32_t by = 0; by < rows; by += im.subV)
      for (uint32_t bx = 0; bx < width; bx += im.subH) {
        if (pos + block * unit > size) return true;
        const int cb = s.byteOf(pos + (block - 2) * unit), cr = s.byteOf(pos + (block - 1) * unit);
        for (uint32_t j = 0; j < im.subV; ++j)
          for (uint32_t i = 0; i < im.subH; ++i) {
            const int y = s.byteOf(pos + (j * im.subH + i) * unit);
            // Blocks at the right and bottom edges are stored whole; their samples outside the
            // image are passed over.
            if (bx + i >= width || by + j >= rows) continue;
            uint8_t* px = &out[(static_cast<size_t>(by + j) * width + bx + i) * spb];
            ycbcrToRgb(y, cb, cr, lr, lg, lb, px);
            px[3] = 255;
          }
        pos += block * unit;
      }
    return true;
  }
  if (im.hasPhotometric && im.photometric == PHOTOMETRIC_SEPARATED && bits) return false;
  const bool grey =
      im.photometric == PHOTOMETRIC_MINISWHITE || im.photometric == PHOTOMETRIC_MINISBLACK;
  if (!bits && im.bps == 8 && im.sampleFormat == SAMPLEFORMAT_UINT && im.hasPhotometric &&
      (grey || im.photometric == PHOTOMETRIC_RGB || im.photometric == PHOTOMETRIC_SEPARATED)) {
    // Byte samples taken as they are: the same result as the general path below, without its
    // per-sample decisions.
    const int channels = grey                                ? (im.alpha ? 2 : 1)
                         : im.photometric == PHOTOMETRIC_RGB ? (im.alpha ? 4 : 3)
                                                             : (im.alpha ? 5 : 4);
    const size_t spp = im.spp;
    // XOR with 255 equals 255 - v, so 10 becomes 245. It is applied to the grey sample alone, and
    // alpha stays as stored.
    const uint8_t invert = im.photometric == PHOTOMETRIC_MINISWHITE ? 255 : 0;
    for (uint32_t y = 0; y < rows; ++y) {
      size_t first = y * rowUnits;
      uint8_t* px = &out[static_cast<size_t>(y) * width * spb];
      for (uint32_t x = 0; x < width; ++x, first += spp, px += spb) {
        // A pixel is taken only when all its samples are present, so the reads below stay inside
        // the data.
        if (first + spp > size) return true;
        const uint8_t* in = data + first;
        px[0] = static_cast<uint8_t>(in[0] ^ invert);
        for (int c = 1; c < channels; ++c) px[c] = static_cast<size_t>(c) < spp ? in[c] : 0;
      }
    }
    return true;
  }
  for (uint32_t y = 0; y < rows; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const size_t first = y * rowUnits + static_cast<size_t>(x) * im.spp * unit;
      // Covers every sample of the pixel at once, which is what lets byteOf read whole-byte
      // samples without a check of its own.
      if (first + im.spp * unit > available) return true;
      auto sample = [&](int k) -> uint8_t {
        return k < im.spp ? s.byteOf(first + static_cast<size_t>(k) * unit) : 0;
      };
      uint8_t* px = &out[(static_cast<size_t>(y) * width + x) * spb];
      // Without a photometric tag the samples have no known meaning, so the pixel stays black and
      // opaque from the initial fill.
      if (!im.hasPhotometric) continue;
      switch (im.photometric) {
        case PHOTOMETRIC_MINISWHITE:
        case PHOTOMETRIC_MINISBLACK:
          px[0] = im.photometric == PHOTOMETRIC_MINISWHITE ? 255 - sample(0) : sample(0);
          if (im.alpha) px[1] = sample(1);
          break;
        case PHOTOMETRIC_RGB:
          for (int c = 0; c < (im.alpha ? 4 : 3); ++c) px[c] = sample(c);
          break;
        case PHOTOMETRIC_PALETTE: {
          const uint64_t i = s.indexOf(first);
          // An index outside the map leaves the pixel black; with no map at all, every pixel ends
          // that way.
          if (i < im.colorMap.size()) std::copy_n(im.colorMap[i].data(), 3, px);
          px[3] = 255;
          break;
        }
        case PHOTOMETRIC_SEPARATED:
          for (int c = 0; c < (im.alpha ? 5 : 4); ++c) px[c] = sample(c);
          break;
        default: break;
      }
    }
  return true;
}

// Copies strip pixels in at (column, row), clipped; the smaller pixel size of the two.
void place(const Image& im, uint8_t* image, const std::vector<uint8_t>& strip, uint32_t stripWidth,
           uint32_t rows, uint32_t column, uint32_t row) {
  // When the strip pixel is the shorter one, the image keeps its own last byte, which decode
  // preset to 255: an opaque RGB pixel copies 3 bytes and leaves alpha alone.
  const int n = (std::min)(im.stripPixelBytes, im.pixelBytes);
  // Clips at the right and bottom: a 256-wide tile placed at column 256 of a 300-wide image
  // contributes 44 columns.
  for (uint32_t y = 0; y < rows && row + y < im.height; ++y)
    for (uint32_t x = 0; x < stripWidth && column + x < im.width; ++x)
      std::memcpy(image + (static_cast<size_t>(row + y) * im.width + column + x) * im.pixelBytes,
                  &strip[(static_cast<size_t>(y) * stripWidth + x) * im.stripPixelBytes],
                  static_cast<size_t>(n));
}

// Fails when the width, height or sample count is missing or the compression is not accepted.
// Other tags fall back to defaults. The numbers are only collected here, and valid must judge them
// before they are used for sizes.
bool readFields(TIFF* t, Image& im) {
  uint16_t v16 = 0;
  if (!TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &im.width) ||
      !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &im.height) ||
      !TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &im.spp))
    return false;
  im.bps = 1;
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &im.bps);
  // Presence is recorded separately because 0 is itself a meaningful value,
  // PHOTOMETRIC_MINISWHITE.
  im.hasPhotometric = TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &im.photometric) != 0;
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &im.planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &im.sampleFormat);
  uint16_t compression = 1;
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
  if (std::find(std::begin(kAcceptedCompressions), std::end(kAcceptedCompressions), compression) ==
      std::end(kAcceptedCompressions))
    return false;
  uint32_t t4 = 0;
  if (compression == COMPRESSION_CCITTFAX3 && TIFFGetField(t, TIFFTAG_GROUP3OPTIONS, &t4) &&
      (t4 & kT4FillBits))
    return false;
  uint16_t* extras = nullptr;
  // Only the first extra sample's type matters, since alpha is looked for directly after the
  // colours. The array belongs to libtiff and is not freed here.
  if (TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &v16, &extras) && v16 > 0 && extras != nullptr)
    im.extra = extras[0];
  double d = 0;
  if (TIFFGetField(t, TIFFTAG_SMINSAMPLEVALUE, &d)) im.sMin = d;
  if (TIFFGetField(t, TIFFTAG_SMAXSAMPLEVALUE, &d)) im.sMax = d;
  float* luma = nullptr;
  if (TIFFGetField(t, TIFFTAG_YCBCRCOEFFICIENTS, &luma) && luma != nullptr)
    std::copy_n(luma, 3, im.luma);
  TIFFGetFieldDefaulted(t, TIFFTAG_YCBCRSUBSAMPLING, &im.subH, &im.subV);
  uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
  // valid has not run yet, so this test is what bounds the shift and the allocation: at most 65536
  // entries. Each 16-bit component keeps its high byte.
  if (im.bps <= 16 && TIFFGetField(t, TIFFTAG_COLORMAP, &red, &green, &blue)) {
    const size_t entries = size_t{1} << im.bps;
    im.colorMap.resize(entries);
    for (size_t i = 0; i < entries; ++i)
      im.colorMap[i] = {static_cast<uint8_t>(red[i] >> 8), static_cast<uint8_t>(green[i] >> 8),
                        static_cast<uint8_t>(blue[i] >> 8)};
  }
  return true;
}

// Runs before any pixel memory is allocated, and later code relies on its limits for sizes and
// shifts.
bool valid(const Image& im) {
  if (im.width == 0 || im.height == 0 || im.width > kMaxSide || im.height > kMaxSide) return false;
  // Multiplied as double, so the product cannot wrap before it is compared.
  if (static_cast<double>(im.width) * im.height > kMaxPixels) return false;
  if (im.spp < 1 || im.spp > 16) return false;
  // Widths that are not whole bytes must stay under 32 bits, which the 64-bit scaling in byteOf
  // depends on. Whole-byte widths may be larger.
  if (im.bps < 1 || (im.bps > 32 && im.bps % 8 != 0)) return false;
  if (im.planar != PLANARCONFIG_CONTIG && im.planar != PLANARCONFIG_SEPARATE) return false;
  // RGB and CMYK need their colour samples in every pixel.
  if (im.hasPhotometric && im.photometric == PHOTOMETRIC_RGB && im.spp < 3) return false;
  if (im.hasPhotometric && im.photometric == PHOTOMETRIC_SEPARATED && im.spp < 4) return false;
  // ycbcrToRgb divides by the green coefficient. Written as "greater than 0", the test also
  // refuses NaN.
  return im.luma[0] > 0 && im.luma[1] > 0 && im.luma[2] > 0;
}

// The number of colour samples before the alpha sample.
int colorSamples(const Image& im) {
  if (!im.hasPhotometric) return 3;
  switch (im.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK: return 1;
    case PHOTOMETRIC_SEPARATED: return 4;
    default: return 3;
  }
}

// Reads the image a row at a time, for strips too large to decode whole; every codec the
// reader accepts decodes rows in order.
bool readRows(TIFF* t, const Image& im, uint8_t* image) {
  const tmsize_t rowSize = TIFFScanlineSize(t);
  if (rowSize <= 0 || static_cast<size_t>(rowSize) > kMaxChunkBytes) return false;
  // Subsampled YCbCr comes in blocks of several rows.
  if (im.hasPhotometric && im.photometric == PHOTOMETRIC_YCBCR) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(rowSize)), row;
  if (im.planar == PLANARCONFIG_SEPARATE) {
    // Samples takes its width and format from an Image, so this copy describes a single plane with
    // one sample per pixel.
    Image plane = im;
    plane.spp = 1;
    plane.hasPhotometric = false;
    const Samples s{raw.data(), raw.size(), plane};
    const size_t unit = s.bitPath() ? im.bps : im.bps / 8;
    const size_t available = s.bitPath() ? raw.size() * 8 : raw.size();
    const int channels = colorSamples(im) + (im.alpha ? 1 : 0);
    // The plane is the outer loop, so each plane is read from top to bottom before the next one
    // begins, in the order the codecs need.
    for (int k = 0; k < channels && k < im.spp; ++k)
      for (uint32_t y = 0; y < im.height; ++y) {
        if (TIFFReadScanline(t, raw.data(), y, static_cast<uint16_t>(k)) < 0) return false;
        for (uint32_t x = 0; x < im.width; ++x) {
          const size_t at = x * unit;
          if (at + unit > available) break;
          // Plane k supplies byte k of each image pixel, so an alpha plane after three colours
          // lands in byte 3.
          image[(static_cast<size_t>(y) * im.width + x) * im.pixelBytes + k] = s.byteOf(at);
        }
      }
    return true;
  }
  for (uint32_t y = 0; y < im.height; ++y) {
    if (TIFFReadScanline(t, raw.data(), y, 0) < 0) return false;
    // Each scanline is treated as a strip of one row, and the row buffer is reused between calls.
    if (!convertChunky(im, raw.data(), raw.size(), im.width, 1, row)) return false;
    place(im, image, row, im.width, 1, 0, y);
  }
  return true;
}

bool readStrips(TIFF* t, const Image& im, uint8_t* image) {
  std::vector<uint8_t> raw, strip;
  const tmsize_t stripSize = TIFFStripSize(t);
  if (stripSize <= 0) return false;
  uint32_t rowsPerStrip = im.height;
  TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
  // A missing tag or a value beyond the image height means a single strip; capping it keeps the
  // row arithmetic below within the image.
  if (rowsPerStrip == 0 || rowsPerStrip > im.height) rowsPerStrip = im.height;
  // Both sizes are tested because conversion can expand the data: a one-strip 1-bit palette image
  // of 16000 x 16000 decodes to 32,000,000 bytes but needs 1,024,000,000 as 4-byte pixels.
  if (static_cast<size_t>(stripSize) > kMaxChunkBytes ||
      static_cast<double>(im.width) * rowsPerStrip * im.stripPixelBytes > kMaxChunkBytes) {
    if (im.planar == PLANARCONFIG_SEPARATE &&
        (!im.hasPhotometric ||
         (im.photometric != PHOTOMETRIC_RGB && im.photometric != PHOTOMETRIC_SEPARATED)))
      return false;
    return readRows(t, im, image);
  }
  raw.resize(static_cast<size_t>(stripSize));
  const uint32_t strips = TIFFNumberOfStrips(t);
  if (im.planar == PLANARCONFIG_SEPARATE) {
    if (!im.hasPhotometric ||
        (im.photometric != PHOTOMETRIC_RGB && im.photometric != PHOTOMETRIC_SEPARATED))
      return false;
    // Rounded up for a shorter last strip. With 100 rows and 30 per strip each plane has 4 strips,
    // so strip 5 is plane 1 starting at row 30.
    const uint32_t perPlane = (im.height + rowsPerStrip - 1) / rowsPerStrip;
    const int channels = colorSamples(im) + (im.alpha ? 1 : 0);
    Image plane = im;
    plane.spp = 1;
    plane.hasPhotometric = false;
    for (uint32_t i = 0; i < strips; ++i) {
      const uint32_t k = i / perPlane, row = (i % perPlane) * rowsPerStrip;
      if (k >= im.spp) return false;
      // Planes after the wanted colours and alpha are skipped without being decoded.
      if (static_cast<int>(k) >= channels) continue;
      const tmsize_t n = TIFFReadEncodedStrip(t, i, raw.data(), stripSize);
      if (n < 0) return false;
      const uint32_t rows = (std::min)(rowsPerStrip, im.height - row);
      const Samples s{raw.data(), static_cast<size_t>(n), plane};
      const size_t rowUnits = s.bitPath() ? ((static_cast<size_t>(im.width) * im.bps + 7) / 8) * 8
                                          : static_cast<size_t>(im.width) * (im.bps / 8);
      const size_t unit = s.bitPath() ? im.bps : im.bps / 8;
      // Counts the bytes this strip actually produced, not the buffer's size, because raw still
      // holds the previous strip beyond them.
      const size_t available = s.bitPath() ? static_cast<size_t>(n) * 8 : static_cast<size_t>(n);
      for (uint32_t y = 0; y < rows; ++y)
        for (uint32_t x = 0; x < im.width; ++x) {
          const size_t at = y * rowUnits + x * unit;
          if (at + unit > available) break;
          image[(static_cast<size_t>(row + y) * im.width + x) * im.pixelBytes + k] = s.byteOf(at);
        }
    }
    return true;
  }
  for (uint32_t i = 0; i < strips; ++i) {
    const uint32_t row = i * rowsPerStrip;
    // Strips that would begin below the image are ignored.
    if (row >= im.height) break;
    const tmsize_t n = TIFFReadEncodedStrip(t, i, raw.data(), stripSize);
    if (n < 0) return false;
    const uint32_t rows =
        i + 1 == strips ? im.height - row : (std::min)(rowsPerStrip, im.height - row);
    if (!convertChunky(im, raw.data(), static_cast<size_t>(n), im.width, rows, strip)) return false;
    place(im, image, strip, im.width, rows, 0, row);
  }
  return true;
}

// Accepts chunky tiles only. As for strips, both the decoded and the converted size of a tile are
// bounded before memory is taken.
bool readTiles(TIFF* t, const Image& im, uint8_t* image) {
  uint32_t tw = 0, tl = 0;
  if (!TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw) || !TIFFGetField(t, TIFFTAG_TILELENGTH, &tl) ||
      tw == 0 || tl == 0 || static_cast<double>(tw) * tl * im.stripPixelBytes > kMaxChunkBytes ||
      im.planar != PLANARCONFIG_CONTIG)
    return false;
  const tmsize_t tileSize = TIFFTileSize(t);
  if (tileSize <= 0 || static_cast<size_t>(tileSize) > kMaxChunkBytes) return false;
  std::vector<uint8_t> raw(static_cast<size_t>(tileSize)), tile;
  // Tiles are numbered from left to right, then downwards. A 300-wide image with 256 x 256 tiles
  // has 2 across, so tile 3 goes to column 256, row 256. Edge tiles are converted at full size and
  // clipped by place.
  const uint32_t across = (im.width + tw - 1) / tw;
  const uint32_t tiles = TIFFNumberOfTiles(t);
  for (uint32_t j = 0; j < tiles; ++j) {
    const tmsize_t n = TIFFReadEncodedTile(t, j, raw.data(), tileSize);
    if (n < 0) return false;
    if (!convertChunky(im, raw.data(), static_cast<size_t>(n), tw, tl, tile)) return false;
    place(im, image, tile, tw, tl, (j % across) * tw, (j / across) * tl);
  }
  return true;
}

// Returns a heap buffer, or null on failure. The width and height are written as soon as the tags
// prove valid, even if decoding fails afterwards; the layout is written only on success.
uint8_t* decode(std::FILE* f, int* width, int* height, int* layout) {
  if (f == nullptr || !headerAccepted(f)) return nullptr;
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  if (options == nullptr) return nullptr;
  // The handlers are set for this one file, so the process-wide libtiff handlers stay as they are.
  TIFFOpenOptionsSetErrorHandlerExtR(options, silent, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options, silent, nullptr);
  TIFF* t = TIFFClientOpenExt("texture", "rm", f, readProc, writeProc, seekProc, closeProc,
                              sizeProc, mapProc, unmapProc, options);
  // libtiff has taken over the settings by the time the open returns, so the options can go
  // whether it succeeded or not.
  TIFFOpenOptionsFree(options);
  if (t == nullptr) return nullptr;
  Image im;
  uint8_t* image = nullptr;
  bool ok = readFields(t, im) && valid(im);
  if (ok) {
    *width = static_cast<int>(im.width);
    *height = static_cast<int>(im.height);
    // Alpha: associated alpha (ExtraSamples 1) in the sample after the colours.
    im.alpha = im.extra == EXTRASAMPLE_ASSOCALPHA && im.spp > colorSamples(im);
    // These two kinds get a fixed alpha of 255 in convertChunky, so an extra sample in the file is
    // not used.
    if (im.hasPhotometric &&
        (im.photometric == PHOTOMETRIC_PALETTE || im.photometric == PHOTOMETRIC_YCBCR))
      im.alpha = false;
    im.layout = layoutOf(im);
    im.pixelBytes = pixelBytesOf(im.layout);
    im.stripPixelBytes = stripPixelBytesOf(im);
    const size_t total = static_cast<size_t>(im.width) * im.height * im.pixelBytes;
    // Zeroed: pixels no strip reaches must not carry old heap bytes into documents.
    image = static_cast<uint8_t*>(std::calloc(total, 1));
    ok = image != nullptr;
    if (ok) {
      // Presets the last byte of each pixel, which is alpha in the layouts that have one. It must
      // happen before the readers run, because place leaves this byte alone for strips without
      // alpha.
      for (size_t p = im.pixelBytes - 1; p < total; p += im.pixelBytes) image[p] = 255;
      ok = TIFFIsTiled(t) ? readTiles(t, im, image) : readStrips(t, im, image);
    }
  }
  // Closing releases libtiff's state; closeProc does nothing, so the caller's stream stays open.
  TIFFClose(t);
  if (!ok) {
    std::free(image);
    return nullptr;
  }
  *layout = im.layout;
  return image;
}

}  // namespace

// Chroma is centred on 127, so cb = cr = 127 leaves red and blue equal to y. With y = 100, cr =
// 137 and a red coefficient of 0.299, red is 100 + 1.402 * 10, cut to 114.
void ycbcrToRgb(int y, int cb, int cr, double lumaRed, double lumaGreen, double lumaBlue,
                uint8_t rgb[3]) {
  const double r = std::trunc(y + (2 - 2 * lumaRed) * (cr - 127));
  const double b = std::trunc(y + (2 - 2 * lumaBlue) * (cb - 127));
  // Green is solved from the truncated but not yet clamped red and blue, so both must be computed
  // first.
  const double g = std::trunc((y - lumaBlue * b - lumaRed * r) / lumaGreen);
  auto clamp = [](double v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  rgb[0] = clamp(r);
  rgb[1] = clamp(g);
  rgb[2] = clamp(b);
}

// Each output pointer may be null. After a failure the layout is 0, while the width and height
// still receive the image's size if the tags were valid; otherwise they are left untouched.
uint8_t* decodeTiff(std::FILE* stream, int* width, int* height, int* layout) {
  int w = 0, h = 0, l = 0;
  uint8_t* pixels = decode(stream, &w, &h, &l);
  if (width != nullptr && (pixels != nullptr || w > 0)) *width = w;
  if (height != nullptr && (pixels != nullptr || h > 0)) *height = h;
  if (layout != nullptr) *layout = pixels != nullptr ? l : 0;
  return pixels;
}

// Unlike decodeTiff, any failure reports -1, -1 and format 0, even when the size was known.
uint8_t* readTiffImage(std::FILE* stream, int* width, int* height, int* format) {
  int w = -1, h = -1, layout = 0;
  uint8_t* pixels = decodeTiff(stream, &w, &h, &layout);
  uint8_t* out = nullptr;
  int code = 0;
  if (pixels != nullptr) {
    // Each conversion writes no further on than it reads, so it works in the decoded
    // buffer itself and then gives back the rest: a large image is never held twice.
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    size_t per = 0;
    switch (layout) {
      case tifflayout::kRgba:
        // Blends colours already multiplied by alpha onto white by adding 255 - a: a colour of 100
        // at alpha 200 becomes 155, and a fully transparent 0 becomes 255. Going forward is
        // essential, since pixel i is written at 3i and read at 4i.
        for (size_t i = 0; i < n; ++i) {
          const uint8_t a = pixels[i * 4 + 3];
          for (int c = 0; c < 3; ++c)
            pixels[i * 3 + c] = static_cast<uint8_t>(pixels[i * 4 + c] + 255 - a);
        }
        per = 3;
        code = tiffformat::kRgb;
        break;
      case tifflayout::kCmyk:
        per = 4;
        code = tiffformat::kCmyk;
        break;
      case tifflayout::kCmyka:
        // Drops alpha without blending. Source and destination overlap, for example bytes 5..8
        // moving to 4..7, so memcpy would not do.
        for (size_t i = 0; i < n; ++i) std::memmove(pixels + i * 4, pixels + i * 5, 4);
        per = 4;
        code = tiffformat::kCmyk;
        break;
      case tifflayout::kGreyAlpha:
        // The same blend onto white, from two bytes per pixel to one.
        for (size_t i = 0; i < n; ++i)
          pixels[i] = static_cast<uint8_t>(pixels[i * 2] + 255 - pixels[i * 2 + 1]);
        per = 1;
        code = tiffformat::kGrey;
        break;
      default: break;
    }
    // A layout without a conversion leaves per at 0; its buffer is freed and the call ends as a
    // failure.
    if (per != 0) {
      out = static_cast<uint8_t*>(std::realloc(pixels, n * per));
      if (out == nullptr) out = pixels;  // a failed shrink keeps the block as it was
    } else {
      std::free(pixels);
    }
  }
  if (out == nullptr) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (format != nullptr) *format = 0;
    return nullptr;
  }
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  if (format != nullptr) *format = code;
  return out;
}

}  // namespace mottlex
