// TIFF files written with libtiff in the test (byte orders, bit depths, photometric
// interpretations, compressions, planes, tiles, predictor 2) read back, against bytes
// worked out from the reader's rules: high bytes of 16-bit samples, inverted
// WhiteIsZero, n x 255 / (2^b - 1) for bit fields, colour composited over white as
// (c + 255 - a) mod 256, the colour map's high bytes.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "mottlex/raster/TiffRead.h"

namespace mottlex {
namespace {

using Bytes = std::vector<uint8_t>;

class MottlexTiff : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<qxtest::TempFolder>("mottlex-tiff");
    dir_ = folder_->path();
  }

  struct Spec {
    uint32_t width = 4, height = 2;
    uint16_t spp = 3, bps = 8, photometric = PHOTOMETRIC_RGB;
    uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, predictor = 1;
    int extra = -1;  // ExtraSamples value, -1 none
    uint32_t rowsPerStrip = 0;  // 0: one strip
    uint32_t tile = 0;  // tile side, 0: strips
    bool bigEndian = false;
    std::vector<uint16_t> colorMap;  // palette: red, green, blue thirds
  };

  // Writes `data` (the stored samples, rows or tiles or planes in file order).
  std::string write(const Spec& s, const std::vector<Bytes>& chunks) {
    const std::string path = (dir_ / ("t" + std::to_string(count_++) + ".tif")).string();
    TIFF* t = TIFFOpen(path.c_str(), s.bigEndian ? "wb" : "wl");
    EXPECT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, s.spp);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, s.bps);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(t, TIFFTAG_COMPRESSION, s.compression);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, s.planar);
    if (s.predictor != 1) TIFFSetField(t, TIFFTAG_PREDICTOR, s.predictor);
    if (s.extra >= 0) {
      const uint16_t v = static_cast<uint16_t>(s.extra);
      TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &v);
    }
    if (!s.colorMap.empty()) {
      const size_t n = s.colorMap.size() / 3;
      TIFFSetField(t, TIFFTAG_COLORMAP, s.colorMap.data(), s.colorMap.data() + n,
                   s.colorMap.data() + 2 * n);
    }
    if (s.tile) {
      TIFFSetField(t, TIFFTAG_TILEWIDTH, s.tile);
      TIFFSetField(t, TIFFTAG_TILELENGTH, s.tile);
      for (size_t i = 0; i < chunks.size(); ++i)
        EXPECT_GE(TIFFWriteEncodedTile(t, static_cast<uint32_t>(i),
                                       const_cast<uint8_t*>(chunks[i].data()),
                                       static_cast<tmsize_t>(chunks[i].size())),
                  0);
    } else {
      TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, s.rowsPerStrip ? s.rowsPerStrip : s.height);
      for (size_t i = 0; i < chunks.size(); ++i)
        EXPECT_GE(TIFFWriteEncodedStrip(t, static_cast<uint32_t>(i),
                                        const_cast<uint8_t*>(chunks[i].data()),
                                        static_cast<tmsize_t>(chunks[i].size())),
                  0);
    }
    TIFFClose(t);
    return path;
  }

  struct Result {
    Bytes pixels;
    int width = 0, height = 0, format = 0;
  };
  static Result read(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    Result r;
    uint8_t* p = readTiffImage(f, &r.width, &r.height, &r.format);
    std::fclose(f);
    if (p != nullptr) {
      const size_t per = r.format == tiffformat::kRgb ? 3 : r.format == tiffformat::kCmyk ? 4 : 1;
      r.pixels.assign(p, p + static_cast<size_t>(r.width) * r.height * per);
      std::free(p);
    }
    return r;
  }

  std::unique_ptr<qxtest::TempFolder> folder_;
  std::filesystem::path dir_;
  int count_ = 0;
};

Bytes ramp(size_t n, int step = 7, int from = 3) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(from + step * static_cast<int>(i));
  return b;
}

// The same pixels whatever the compression and byte order.
TEST_F(MottlexTiff, RgbStripsInEveryCompression) {
  const Bytes rgb = ramp(4 * 2 * 3);
  for (uint16_t compression :
       {COMPRESSION_NONE, COMPRESSION_LZW, COMPRESSION_ADOBE_DEFLATE, COMPRESSION_PACKBITS})
    for (bool big : {false, true}) {
      Spec s;
      s.compression = compression;
      s.bigEndian = big;
      const Result r = read(write(s, {rgb}));
      EXPECT_EQ(r.format, tiffformat::kRgb) << compression;
      EXPECT_EQ(r.width, 4);
      EXPECT_EQ(r.height, 2);
      EXPECT_EQ(r.pixels, rgb) << compression << big;
    }
}

TEST_F(MottlexTiff, GreyDepthsAndPolarity) {
  Spec s;
  s.spp = 1;
  s.photometric = PHOTOMETRIC_MINISWHITE;
  const Bytes g = ramp(8, 30);
  Result r = read(write(s, {g}));
  EXPECT_EQ(r.format, tiffformat::kGrey);
  for (size_t i = 0; i < g.size(); ++i) EXPECT_EQ(r.pixels[i], 255 - g[i]);

  // 16 bits keep their high byte, in either byte order (libtiff is handed native words).
  s.photometric = PHOTOMETRIC_MINISBLACK;
  s.bps = 16;
  std::vector<uint16_t> words(8);
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(0x1234 * (i + 1));
  Bytes raw(reinterpret_cast<const uint8_t*>(words.data()),
            reinterpret_cast<const uint8_t*>(words.data()) + 16);
  for (bool big : {false, true}) {
    s.bigEndian = big;
    r = read(write(s, {raw}));
    ASSERT_EQ(r.pixels.size(), 8u);
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(r.pixels[i], words[i] >> 8) << big;
  }

  // One bit a pixel: rows start on byte boundaries; 0 -> 0, 1 -> 255.
  s = Spec{};
  s.width = 10;
  s.spp = 1;
  s.bps = 1;
  s.photometric = PHOTOMETRIC_MINISBLACK;
  const Bytes bits = {0b10110000, 0b01000000, 0b01001111, 0b11000000};
  r = read(write(s, {bits}));
  const Bytes want = {255, 0,   255, 255, 0,   0,   0,   0,   0,   255,
                      0,   255, 0,   0,   255, 255, 255, 255, 255, 255};
  EXPECT_EQ(r.pixels, want);

  // Samples wider than a machine word (here 128 bits, stored little-endian as the machine
  // is) keep their most significant byte too; 64 bits the same.
  for (uint16_t bits : {64, 128}) {
    s = Spec{};
    s.spp = 1;
    s.bps = bits;
    s.photometric = PHOTOMETRIC_MINISBLACK;
    const size_t bytes = bits / 8;
    Bytes wide(8 * bytes);
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<uint8_t>(i * 13 + 5);
    r = read(write(s, {wide}));
    ASSERT_EQ(r.pixels.size(), 8u) << bits;
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(r.pixels[i], wide[i * bytes + bytes - 1]) << bits;
  }
}

TEST_F(MottlexTiff, AlphaCompositesOverWhiteOnlyWhenAssociated) {
  Spec s;
  s.width = 1;
  s.height = 1;
  s.spp = 4;
  s.extra = EXTRASAMPLE_ASSOCALPHA;
  Result r = read(write(s, {{100, 50, 0, 128}}));
  EXPECT_EQ(r.pixels, (Bytes{227, 177, 127}));
  s.extra = EXTRASAMPLE_UNASSALPHA;
  r = read(write(s, {{100, 50, 0, 128}}));
  EXPECT_EQ(r.pixels, (Bytes{100, 50, 0})) << "other extra samples are skipped: opaque";
}

TEST_F(MottlexTiff, CmykKeepsItsBytesAndLosesItsAlpha) {
  Spec s;
  s.width = 2;
  s.height = 1;
  s.spp = 4;
  s.photometric = PHOTOMETRIC_SEPARATED;
  Result r = read(write(s, {{1, 2, 3, 4, 250, 251, 252, 253}}));
  EXPECT_EQ(r.format, tiffformat::kCmyk);
  EXPECT_EQ(r.pixels, (Bytes{1, 2, 3, 4, 250, 251, 252, 253}));
  s.spp = 5;
  s.extra = EXTRASAMPLE_ASSOCALPHA;
  r = read(write(s, {{1, 2, 3, 4, 9, 250, 251, 252, 253, 9}}));
  EXPECT_EQ(r.pixels, (Bytes{1, 2, 3, 4, 250, 251, 252, 253}));
}

TEST_F(MottlexTiff, PaletteTilesPlanesAndPredictor) {
  // Palette: the map's high bytes, opaque.
  Spec s;
  s.width = 3;
  s.height = 1;
  s.spp = 1;
  s.bps = 2;
  s.photometric = PHOTOMETRIC_PALETTE;
  s.colorMap = {0x1100, 0x22FF, 0x3300, 0x4400, 0x5500, 0x6600,
                0x7700, 0x8800, 0x9900, 0xAA00, 0xBB00, 0xCC00};
  Result r = read(write(s, {{0b00011000}}));  // indices 0, 1, 2
  EXPECT_EQ(r.pixels, (Bytes{0x11, 0x55, 0x99, 0x22, 0x66, 0xAA, 0x33, 0x77, 0xBB}));

  // Tiles of 16 over a 20 x 18 image: clipped at the right and bottom.
  s = Spec{};
  s.width = 20;
  s.height = 18;
  s.tile = 16;
  auto value = [](uint32_t x, uint32_t y, int c) {
    return static_cast<uint8_t>(x * 11 + y * 3 + c * 80);
  };
  std::vector<Bytes> tiles;
  for (uint32_t ty = 0; ty < 2; ++ty)
    for (uint32_t tx = 0; tx < 2; ++tx) {
      Bytes t(16 * 16 * 3, 0);
      for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
          for (int c = 0; c < 3; ++c) t[(y * 16 + x) * 3 + c] = value(tx * 16 + x, ty * 16 + y, c);
      tiles.push_back(t);
    }
  r = read(write(s, tiles));
  ASSERT_EQ(r.pixels.size(), 20u * 18 * 3);
  for (uint32_t y = 0; y < 18; ++y)
    for (uint32_t x = 0; x < 20; ++x)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(r.pixels[(y * 20 + x) * 3 + c], value(x, y, c)) << x << y;

  // Separate planes, one strip each: R, G and B in turn.
  s = Spec{};
  s.planar = PLANARCONFIG_SEPARATE;
  const Bytes red = ramp(8, 1, 10), green = ramp(8, 1, 100), blue = ramp(8, 1, 200);
  r = read(write(s, {red, green, blue}));
  ASSERT_EQ(r.pixels.size(), 24u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(r.pixels[i * 3], red[i]);
    EXPECT_EQ(r.pixels[i * 3 + 1], green[i]);
    EXPECT_EQ(r.pixels[i * 3 + 2], blue[i]);
  }

  // Predictor 2 on 16-bit RGB (LZW): undone on the words before their high bytes remain.
  s = Spec{};
  s.bps = 16;
  s.compression = COMPRESSION_LZW;
  s.predictor = 2;
  std::vector<uint16_t> words(4 * 2 * 3);
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(0x0F0F * i + 0x0123);
  const Bytes raw(reinterpret_cast<const uint8_t*>(words.data()),
                  reinterpret_cast<const uint8_t*>(words.data()) + words.size() * 2);
  r = read(write(s, {raw}));
  ASSERT_EQ(r.pixels.size(), words.size());
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(r.pixels[i], words[i] >> 8) << i;
}

TEST_F(MottlexTiff, RefusedFiles) {
  Spec s;
  const std::string good = write(s, {ramp(24)});
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    std::FILE* in = std::fopen(good.c_str(), "rb");
    Bytes all;
    for (int c; (c = std::fgetc(in)) != EOF;) all.push_back(static_cast<uint8_t>(c));
    std::fclose(in);
    for (size_t i = 0; i < bytes.size(); ++i) all[at + i] = bytes[i];
    const std::string path = (dir_ / ("p" + std::to_string(count_++) + ".tif")).string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(all.data(), 1, all.size(), out);
    std::fclose(out);
    return path;
  };
  for (const std::string& path : {patched(2, {43, 0}), patched(0, {0x41, 0x42})}) {
    const Result r = read(path);
    EXPECT_EQ(r.format, 0);
    EXPECT_EQ(r.width, -1);
    EXPECT_EQ(r.height, -1);
  }
  s.spp = 17;
  s.photometric = PHOTOMETRIC_MINISBLACK;
  EXPECT_EQ(read(write(s, {ramp(4 * 2 * 17)})).format, 0);
  s = Spec{};
  s.spp = 1;  // RGB without its three samples a pixel
  EXPECT_EQ(read(write(s, {ramp(8)})).format, 0);
  s.photometric = PHOTOMETRIC_SEPARATED;
  s.spp = 3;  // CMYK with three
  EXPECT_EQ(read(write(s, {ramp(24)})).format, 0);
  s = Spec{};
  s.compression = COMPRESSION_JPEG;  // not accepted
  EXPECT_EQ(read(write(s, {ramp(24)})).format, 0);
}

// A strip too large to decode whole (one deflated strip of 4000 x 6000 RGB, 72 MB) is read a
// row at a time to the same pixels; a row no texture could have is refused.
TEST_F(MottlexTiff, LargeStripsAreReadByRowsAndHugeRowsRefused) {
  Spec s;
  s.width = 4000;
  s.height = 6000;
  s.compression = COMPRESSION_ADOBE_DEFLATE;
  auto value = [](size_t x, size_t y, int c) {
    return static_cast<uint8_t>(x * 11 + y * 3 + c * 80 + (x * y >> 7));
  };
  Bytes rgb(size_t{s.width} * s.height * 3);
  for (size_t y = 0; y < s.height; ++y)
    for (size_t x = 0; x < s.width; ++x)
      for (int c = 0; c < 3; ++c) rgb[(y * s.width + x) * 3 + c] = value(x, y, c);
  const Result r = read(write(s, {rgb}));
  EXPECT_EQ(r.format, tiffformat::kRgb);
  EXPECT_EQ(r.width, 4000);
  EXPECT_EQ(r.height, 6000);
  EXPECT_TRUE(r.pixels == rgb);

  // 16 samples of 1000 bytes each over 16000 pixels: a row of 256 MB from a file of bytes.
  s = Spec{};
  s.width = 16000;
  s.height = 1;
  s.spp = 16;
  s.bps = 8000;
  s.photometric = PHOTOMETRIC_MINISBLACK;
  const Result huge = read(write(s, {ramp(64)}));
  EXPECT_EQ(huge.format, 0);
  EXPECT_EQ(huge.width, -1);
}

// The Part's YCbCr cases: offset 127, G truncated after its division.
TEST(MottlexTiffYcbcr, SampleConversion) {
  uint8_t rgb[3];
  ycbcrToRgb(128, 127, 127, 0.299, 0.587, 0.114, rgb);
  EXPECT_EQ(rgb[0], 128);
  EXPECT_EQ(rgb[1], 128);
  EXPECT_EQ(rgb[2], 128);
  ycbcrToRgb(63, 127, 127, 0.299, 0.587, 0.114, rgb);
  EXPECT_EQ(rgb[0], 63);
  EXPECT_EQ(rgb[1], 62);
  EXPECT_EQ(rgb[2], 63);
}

}  // namespace
}  // namespace mottlex
