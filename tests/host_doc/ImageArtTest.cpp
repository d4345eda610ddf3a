// Placed art (linked PNG, JPEG and TIFF files) and raster art drawn by the renderer under
// their matrices, and raster pixels kept exactly through a saved drawing.
// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <lodepng.h>
#include <tiffio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <filesystem>

#include <gmock/gmock.h>

#include <fstream>

#include "DocFixture.h"
#include "host/ColorSuites.h"
#include "qxhost/RasterRecord.h"

namespace qxtest {
namespace {

namespace fs = std::filesystem;

// RGBA rows as raster art keeps them: alpha-RGB, alpha first.
std::shared_ptr<const qxhost::raster::Bitmap> argbBitmap(int w, int h,
                                                         const std::vector<uint8_t>& rgba) {
  qxhost::raster::Bitmap b;
  b.space = hostcolor::kAlphaRGB;
  b.channels = 4;
  b.width = w;
  b.height = h;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    b.bytes.insert(b.bytes.end(), {rgba[i + 3], rgba[i], rgba[i + 1], rgba[i + 2]});
  return std::make_shared<const qxhost::raster::Bitmap>(std::move(b));
}

// 16 x 8 pixels: the left half red, the right half blue (blocks of 8 keep JPEG clean).
std::vector<uint8_t> halves() {
  std::vector<uint8_t> px;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      bool left = x < 8;
      px.insert(px.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
    }
  return px;
}

void writePng(const fs::path& f, const std::vector<uint8_t>& px) {
  ASSERT_EQ(lodepng::encode(f.string(), px, 16, 8), 0u);
}

void writeJpeg(const fs::path& f, const std::vector<uint8_t>& px) {
  FILE* out = std::fopen(f.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, out);
  c.image_width = 16;
  c.image_height = 8;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(16 * 3);
  while (c.next_scanline < 8) {
    for (int x = 0; x < 16; ++x)
      for (int k = 0; k < 3; ++k) row[x * 3 + k] = px[(c.next_scanline * 16 + x) * 4 + k];
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(out);
}

void writeTiff(const fs::path& f, const std::vector<uint8_t>& px) {
  TIFF* t = TIFFOpen(f.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 16);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  uint16_t extra = EXTRASAMPLE_UNASSALPHA;
  TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &extra);
  for (uint32_t y = 0; y < 8; ++y)
    TIFFWriteScanline(t, const_cast<uint8_t*>(&px[y * 16 * 4]), y, 0);
  TIFFClose(t);
}

class ImageArt : public DocTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("qx-image-art-" + std::to_string(getpid()));
    fs::create_directories(dir);
    m.setDocumentFile(doc, dir / "drawing.svg");
  }
  void TearDown() override { fs::remove_all(dir); }

  // Art of `type` whose 16 x 8 pixel grid covers x 10..42, y 10..26 of the page.
  ArtRef image(ArtType type, std::string source, std::vector<uint8_t> pixels = {}) {
    ArtRef a;
    EXPECT_EQ(m.newArtIn(doc, type, PaintOrder::AboveAll, {}, a), 0);
    Model::Record r;
    r.source = std::move(source);
    r.extent = {0, 8, 16, 0};
    r.matrix = {2, 0, 0, 2, 10, 10};
    r.width = 16;
    r.height = 8;
    if (!pixels.empty()) r.bitmap = argbBitmap(16, 8, pixels);
    EXPECT_EQ(m.setRecord(a, r), 0);
    return a;
  }
  // The rendered pixel at a page point, at one pixel per point (the page is 100 high).
  static uint32_t at(const Pixels& p, int x, int y) { return p.argb[(100 - y) * p.width + x]; }

  fs::path dir;
};

MATCHER_P2(Near, argb, tolerance, "") {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int(arg >> shift & 0xff) - int(argb >> shift & 0xff)) > tolerance) return false;
  return true;
}

TEST_F(ImageArt, PlacedFilesAreDecodedAndDrawnUnderTheirMatrix) {
  std::vector<uint8_t> px = halves();
  writePng(dir / "halves.png", px);
  writeJpeg(dir / "halves.jpg", px);
  writeTiff(dir / "halves.tif", px);
  struct Case {
    const char* file;
    int tolerance;  // JPEG is lossy
  };
  for (Case c : {Case{"halves.png", 0}, Case{"halves.jpg", 6}, Case{"halves.tif", 0}}) {
    SCOPED_TRACE(c.file);
    // A file name relative to the document's file, and the same file by full path.
    for (std::string source : {std::string(c.file), (dir / c.file).string()}) {
      ArtRef a = image(ArtType::Placed, source);
      Pixels p = renderPixels(m, doc, 1);
      EXPECT_THAT(at(p, 12, 12), Near(0xffff0000u, c.tolerance));
      EXPECT_THAT(at(p, 40, 24), Near(0xff0000ffu, c.tolerance));
      EXPECT_EQ(at(p, 50, 12), 0u);  // outside the extent
      EXPECT_EQ(at(p, 12, 30), 0u);
      m.disposeArt(a);
    }
  }
  // A missing or unreadable file, or a reference to something that is not a regular file,
  // draws the missing-image placeholder over the extent and nothing outside it.
  std::ofstream(dir / "broken.png") << "\x89PNG not really";
  // A JPEG frame of no pixels: libjpeg gives up in the header.
  std::ofstream(dir / "broken.jpg", std::ios::binary)
      .write("\xff\xd8\xff\xc0\x00\x0b\x08\x00\x00\x00\x00\x01\x01\x11\x00", 15);
  fs::create_directories(dir / "folder.png");
  ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  for (std::string source : {"nothing-here.png", "broken.png", "broken.jpg", "folder.png",
                             "fifo.png", ".", "", "/dev/zero"}) {
    ArtRef a = image(ArtType::Placed, source);
    Pixels p = renderPixels(m, doc, 1);
    EXPECT_EQ(at(p, 26, 12), 0xffccccccu) << source;  // away from the cross
    EXPECT_EQ(at(p, 50, 12), 0u) << source;
    m.disposeArt(a);
  }
}

// A linked file is decoded once: drawing again does not read it again while it stays the
// same, and reads it anew once it changes.
TEST_F(ImageArt, PlacedFilesAreDecodedOnceWhileTheyStayTheSame) {
  std::vector<uint8_t> px = halves(), swapped;
  for (size_t i = 0; i < px.size(); i += 4)
    swapped.insert(swapped.end(), {px[i + 2], px[i + 1], px[i], px[i + 3]});
  const fs::path file = dir / "once.png";
  writePng(file, px);
  image(ArtType::Placed, file.string());
  EXPECT_EQ(at(renderPixels(m, doc, 1), 12, 12), 0xffff0000u);
  // Other pixels of the same byte count behind the same time of change: the first decode
  // still shows, so the file was not read again.
  const auto changed = fs::last_write_time(file);
  const auto size = fs::file_size(file);
  writePng(file, swapped);
  ASSERT_EQ(fs::file_size(file), size);
  fs::last_write_time(file, changed);
  EXPECT_EQ(at(renderPixels(m, doc, 1), 12, 12), 0xffff0000u);
  fs::last_write_time(file, changed + std::chrono::seconds(5));
  EXPECT_EQ(at(renderPixels(m, doc, 1), 12, 12), 0xff0000ffu);
}

// The converter draws a drawing's linked image, found beside the drawing.
TEST_F(ImageArt, TheConverterDrawsLinkedImages) {
  writePng(dir / "halves.png", halves());
  std::ofstream(dir / "page.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
         "width='40' height='20'><image x='4' y='2' width='32' height='16' "
         "preserveAspectRatio='none' xlink:href='halves.png'/></svg>";
  std::string cmd = std::string(QXHOST_EXE) + " --open " + (dir / "page.svg").string() +
                    " --render " + (dir / "page.png").string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<uint8_t> rgba;
  unsigned w = 0, h = 0;
  ASSERT_EQ(lodepng::decode(rgba, w, h, (dir / "page.png").string()), 0u);
  ASSERT_EQ(w, 40u);
  auto px = [&](int x, int y) {
    const uint8_t* p = &rgba[(y * w + x) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(px(6, 10), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(px(33, 10), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(px(1, 10), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ImageArt, RasterPixelsAreDrawnAndKeptExactlyThroughSaving) {
  std::vector<uint8_t> px = halves();
  px[(3 * 16 + 2) * 4 + 3] = 128;  // one half-transparent pixel survives as it is
  ArtRef a = image(ArtType::Raster, "", px);
  Pixels before = renderPixels(m, doc, 1);
  EXPECT_EQ(at(before, 12, 12), 0xffff0000u);
  EXPECT_EQ(at(before, 40, 24), 0xff0000ffu);
  m.transformArt(a, {1, 0, 0, 1, 30, 40}, 1, xform::kObjects);
  Pixels moved = renderPixels(m, doc, 1);
  EXPECT_EQ(at(moved, 12, 12), 0u);
  EXPECT_EQ(at(moved, 42, 52), 0xffff0000u);

  std::string text = svgText(m, doc);
  EXPECT_NE(text.find("data:image/png;base64,"), std::string::npos);
  std::vector<std::string> warnings;
  std::string error;
  DocRef again = openSvgText(m, text, "again", warnings, error);
  ASSERT_TRUE(again) << error;
  EXPECT_TRUE(warnings.empty());
  ArtRef b = m.firstChild(m.layerGroup(m.layers(again).front()));
  ArtType t;
  ASSERT_EQ(m.artType(b, t), 0);
  EXPECT_EQ(t, ArtType::Raster);
  Model::Record r1, r2;
  m.record(a, r1);
  m.record(b, r2);
  ASSERT_TRUE(r1.bitmap && r2.bitmap);
  EXPECT_EQ(r2.bitmap->bytes, r1.bitmap->bytes);
  r2.bitmap = r1.bitmap;
  EXPECT_EQ(r2, r1);
  Pixels after = renderPixels(m, again, 1);
  EXPECT_EQ(after.argb, moved.argb);

  // Raster art kept in a dictionary keeps its pixels too.
  DictRef d;
  m.documentDictionary(doc, d);
  ArtRef copy;
  ASSERT_EQ(m.duplicateDetached(a, copy), 0);
  m.set(d, "art", copy);
  m.release(d);
  DocRef third = openSvgText(m, svgText(m, doc), "third", warnings, error);
  m.documentDictionary(third, d);
  const Value* v = m.get(d, "art");
  ASSERT_NE(v, nullptr);
  Model::Record r3;
  ASSERT_EQ(m.record(std::get<ArtRef>(*v), r3), 0);
  ASSERT_TRUE(r3.bitmap && r1.bitmap);
  EXPECT_EQ(r3.bitmap->bytes, r1.bitmap->bytes);
  m.release(d);
}

}  // namespace
}  // namespace qxtest
