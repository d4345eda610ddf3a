// Placed art from image files: PNG, JPEG and TIFF written here with their own libraries,
// read back through the Placed suite with their pixels, bounding box and matrix.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>
#include <lodepng.h>
#include <tiffio.h>

#include "host/HostSuites.h"
#include "host/RasterSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/Placed.h"

namespace {

using namespace qxhost::doc;
using qxhost::color::handleOf;
using qxhost::color::refOf;
using Px = std::array<int, 4>;  // alpha, red, green, blue

class Placed : public ::testing::Test {
 protected:
  void SetUp() override {
    m.clear();
    d = m.newDocument("placed", {0, 200, 200, 0});
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    m.clear();
    std::filesystem::remove_all(dir);
  }
  static Px at(const qxhost::raster::Bitmap& b, int x, int y) {
    const uint8_t* p = b.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  void writeJpeg(const std::filesystem::path& file, int w, int h, const uint8_t rgb[3]) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_stdio_dest(&info, f);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    for (int x = 0; x < w; ++x) std::copy(rgb, rgb + 3, row.begin() + x * 3);
    while (info.next_scanline < info.image_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
  }
  void writeTiff(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w,
                 int h) {
    TIFF* t = TIFFOpen(file.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    for (int y = 0; y < h; ++y)
      TIFFWriteScanline(t, const_cast<uint8_t*>(rgba.data()) + static_cast<size_t>(y) * w * 4, y,
                        0);
    TIFFClose(t);
  }

  Model& m = Model::current();
  DocRef d;
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("qxplaced-" + std::to_string(::getpid()));
};

TEST_F(Placed, PngJpegAndTiffReadIntoAlphaFirstPixels) {
  using qxhost::raster::Bitmap;
  using qxhost::raster::readImageFile;
  // PNG: red, half-transparent green; blue, clear.
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 0, 0, 0, 0};
  ASSERT_EQ(lodepng::encode((dir / "a.png").string(), rgba, 2, 2), 0u);
  Bitmap png;
  ASSERT_EQ(readImageFile(dir / "a.png", png), 0);
  ASSERT_EQ(png.width, 2);
  EXPECT_EQ(at(png, 0, 0), (Px{255, 255, 0, 0}));
  EXPECT_EQ(at(png, 1, 0), (Px{128, 0, 255, 0}));
  EXPECT_EQ(at(png, 0, 1), (Px{255, 0, 0, 255}));
  EXPECT_EQ(at(png, 1, 1)[0], 0);

  const uint8_t orange[3] = {200, 100, 50};
  writeJpeg(dir / "b.jpg", 16, 8, orange);
  Bitmap jpg;
  ASSERT_EQ(readImageFile(dir / "b.jpg", jpg), 0);
  EXPECT_EQ(jpg.width, 16);
  EXPECT_EQ(jpg.height, 8);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(jpg, 9, 5)[1 + c], orange[c], 3) << c;
  EXPECT_EQ(at(jpg, 9, 5)[0], 255);

  // TIFF with straight alpha: the colour comes back straight.
  writeTiff(dir / "c.tif", {200, 100, 50, 255, 200, 100, 50, 128}, 2, 1);
  Bitmap tif;
  ASSERT_EQ(readImageFile(dir / "c.tif", tif), 0);
  EXPECT_EQ(at(tif, 0, 0), (Px{255, 200, 100, 50}));
  const Px half = at(tif, 1, 0);
  EXPECT_EQ(half[0], 128);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(half[1 + c], orange[c], 2) << c;

  std::ofstream(dir / "d.png") << "not an image at all";
  std::ofstream(dir / "e.png") << "\x89PNG broken";
  for (const char* bad : {"d.png", "e.png", "missing.tif"}) {
    Bitmap b;
    EXPECT_EQ(readImageFile(dir / bad, b), hosterr::kFileError) << bad;
  }
}

TEST_F(Placed, TheSuitePlacesAFileWithItsBoundingBoxAndMatrix) {
  qxhost::Host host;
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostPlacedSuite::kName, HostPlacedSuite::kVersion, &p),
            0);
  const auto* placed = static_cast<const HostPlacedSuite*>(p);
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostFilePathSuite, kHostFilePathSuiteVersion, &p), 0);
  const auto* paths = static_cast<const HostFilePathSuite*>(p);
  const std::vector<uint8_t> rgba(4 * 3 * 4, 255);  // 4 x 3 white
  ASSERT_EQ(lodepng::encode((dir / "w.png").string(), rgba, 4, 3), 0u);
  HostFilePath file = nullptr, junk = nullptr, back = nullptr;
  ASSERT_EQ(paths->NewFilePath((dir / "w.png").c_str(), &file), 0);
  ASSERT_EQ(paths->NewFilePath((dir / "none.png").c_str(), &junk), 0);
  ASSERT_EQ(paths->NewFilePath("", &back), 0);

  HostArtHandle art = nullptr;
  EXPECT_EQ(placed->PlaceFile(junk, 5, nullptr, &art), hosterr::kFileError);
  EXPECT_EQ(art, nullptr);
  ASSERT_EQ(placed->PlaceFile(file, 5, nullptr, &art), 0);
  HostRealRect box{};
  ASSERT_EQ(placed->GetPlacedBoundingBox(art, &box), 0);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.bottom, -3);
  // Scaled by 2, turned a quarter, moved: the art's bounds follow, and a corner of the
  // box maps as the suite says.
  const HostRealMatrix mx{0, 2, -2, 0, 50, 60};
  ASSERT_EQ(placed->SetPlacedMatrix(art, &mx), 0);
  HostRealMatrix got{};
  ASSERT_EQ(placed->GetPlacedMatrix(art, &got), 0);
  EXPECT_EQ(got.b, 2);
  EXPECT_EQ(got.c, -2);
  Rect b;
  ASSERT_EQ(m.artBounds(refOf<ArtRef>(art), 0, b), 0);
  const double x = 4, y = -3;  // a corner of the box
  const double px = mx.a * x - mx.c * y + mx.tx, py = -mx.b * x + mx.d * y + mx.ty;
  EXPECT_TRUE(px == b.left || px == b.right) << px;
  EXPECT_TRUE(py == b.top || py == b.bottom) << py;
  EXPECT_EQ(b.right - b.left, 6);
  EXPECT_EQ(b.top - b.bottom, 8);

  ASSERT_EQ(placed->GetPlacedFilePath(art, back), 0);
  char text[512];
  size_t len = 0;
  ASSERT_EQ(paths->GetFullPath(back, text, sizeof text, &len), 0);
  EXPECT_EQ(std::string(text, len), (dir / "w.png").string());
  EXPECT_EQ(placed->SetPlacedFilePath(art, junk), hosterr::kFileError);
  ASSERT_EQ(placed->GetPlacedBoundingBox(art, &box), 0);
  EXPECT_EQ(box.right, 4);  // unchanged
  for (HostFilePath f : {file, junk, back}) paths->DisposeFilePath(f);
}

}  // namespace
