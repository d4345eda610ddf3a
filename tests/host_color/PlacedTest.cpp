// Placed art from image files: PNG, JPEG and TIFF written here with their own libraries,
// read back through the Placed suite with their pixels, bounding box and matrix.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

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

// The tags of an 8-bit RGBA TIFF of w x h pixels, in one plane.
void rgbaTiffHeader(TIFF* t, uint32_t w, uint32_t h) {
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  // Samples of one pixel lie side by side, so a row is w x 4 bytes; the row offsets in writeTiff
  // rely on this.
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
}

// Fixture that gives each test an empty model with one 200 x 200 document and a scratch folder.
// The model is the shared current one, so it is cleared both before and after a test; image files
// go only into the folder, which is removed with all its contents.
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
  // Reads four bytes in the bitmap's own order, alpha first, so it suits only bitmaps of four
  // channels.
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
    // Full quality keeps the loss small enough for the reading test's tolerance of 3 a channel.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    // Every row is the same colour, so one row buffer is filled once and handed to the encoder h
    // times.
    for (int x = 0; x < w; ++x) std::copy(rgb, rgb + 3, row.begin() + x * 3);
    while (info.next_scanline < info.image_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last compressed data to f, so it has to come before the file is
    // closed.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
  }
  void writeTiff(const std::filesystem::path& file, const std::vector<uint8_t>& rgba, int w,
                 int h) {
    TIFF* t = TIFFOpen(file.c_str(), "w");
    ASSERT_NE(t, nullptr);
    rgbaTiffHeader(t, w, h);
    // The fourth sample is declared as alpha that has not been multiplied into the colour; without
    // this tag a reader could not tell how to treat it.
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    for (int y = 0; y < h; ++y)
      TIFFWriteScanline(t, const_cast<uint8_t*>(rgba.data()) + static_cast<size_t>(y) * w * 4, y,
                        0);
    TIFFClose(t);
  }

  Model& m = Model::current();
  DocRef d;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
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
  // File order is red, green, blue, alpha: {0, 255, 0, 128} must come back as {128, 0, 255, 0},
  // with green still 255 and not scaled by the alpha.
  EXPECT_EQ(at(png, 1, 0), (Px{128, 0, 255, 0}));
  EXPECT_EQ(at(png, 0, 1), (Px{255, 0, 0, 255}));
  // Only the alpha of the clear pixel is compared; its colour is left open.
  EXPECT_EQ(at(png, 1, 1)[0], 0);

  const uint8_t orange[3] = {200, 100, 50};
  writeJpeg(dir / "b.jpg", 16, 8, orange);
  Bitmap jpg;
  ASSERT_EQ(readImageFile(dir / "b.jpg", jpg), 0);
  EXPECT_EQ(jpg.width, 16);
  EXPECT_EQ(jpg.height, 8);
  // JPEG is lossy, so the colour is compared within 3; the format has no alpha, and the pixel must
  // read as opaque.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(jpg, 9, 5)[1 + c], orange[c], 3) << c;
  EXPECT_EQ(at(jpg, 9, 5)[0], 255);

  // TIFF with straight alpha: the colour comes back straight.
  writeTiff(dir / "c.tif", {200, 100, 50, 255, 200, 100, 50, 128}, 2, 1);
  Bitmap tif;
  ASSERT_EQ(readImageFile(dir / "c.tif", tif), 0);
  EXPECT_EQ(at(tif, 0, 0), (Px{255, 200, 100, 50}));
  const Px half = at(tif, 1, 0);
  EXPECT_EQ(half[0], 128);
  // Colour multiplied by alpha would give about 100 for red (200 x 128 / 255), far from 200; the
  // tolerance of 2 leaves room for rounding only.
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(half[1 + c], orange[c], 2) << c;

  // Three ways to fail with the same error: no PNG signature at all, a file that starts like a
  // signature and then breaks off, and a file that does not exist.
  std::ofstream(dir / "d.png") << "not an image at all";
  std::ofstream(dir / "e.png") << "\x89PNG broken";
  for (const char* bad : {"d.png", "e.png", "missing.tif"}) {
    Bitmap b;
    EXPECT_EQ(readImageFile(dir / bad, b), hosterr::kFileError) << bad;
  }
}

TEST_F(Placed, TheSuitePlacesAFileWithItsBoundingBoxAndMatrix) {
  qxhost::Host host;
  // One pointer receives each suite in turn, so it is cast and kept before the next request
  // overwrites it.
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
  // The failing call goes first, while art is still null, so the check after it shows that no
  // handle was given out.
  EXPECT_EQ(placed->PlaceFile(junk, 5, nullptr, &art), hosterr::kFileError);
  EXPECT_EQ(art, nullptr);
  ASSERT_EQ(placed->PlaceFile(file, 5, nullptr, &art), 0);
  HostRealRect box{};
  ASSERT_EQ(placed->GetPlacedBoundingBox(art, &box), 0);
  EXPECT_EQ(box.right, 4);
  // The box starts at the image's top left with y pointing up, so three rows of pixels reach down
  // to -3, one unit a pixel.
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
  // Traced: px = 0 x 4 - (-2) x (-3) + 50 = 44 and py = -2 x 4 + 0 x (-3) + 60 = 52. The box's
  // origin maps to (50, 60), so the bounds run from 44 to 50 and from 52 to 60. All these values
  // are exact in a double, which allows comparing with ==.
  const double x = 4, y = -3;  // a corner of the box
  const double px = mx.a * x - mx.c * y + mx.tx, py = -mx.b * x + mx.d * y + mx.ty;
  EXPECT_TRUE(px == b.left || px == b.right) << px;
  EXPECT_TRUE(py == b.top || py == b.bottom) << py;
  // The quarter turn swaps the sides: the width is 3 rows x 2, the height 4 columns x 2.
  EXPECT_EQ(b.right - b.left, 6);
  EXPECT_EQ(b.top - b.bottom, 8);

  // The path is written into back, an object the caller already owns, and not returned as a new
  // one.
  ASSERT_EQ(placed->GetPlacedFilePath(art, back), 0);
  char text[512];
  size_t len = 0;
  ASSERT_EQ(paths->GetFullPath(back, text, sizeof text, &len), 0);
  EXPECT_EQ(std::string(text, len), (dir / "w.png").string());
  // A refused change of file must leave the art as it was; the box read again below shows that.
  EXPECT_EQ(placed->SetPlacedFilePath(art, junk), hosterr::kFileError);
  ASSERT_EQ(placed->GetPlacedBoundingBox(art, &box), 0);
  EXPECT_EQ(box.right, 4);  // unchanged
  for (HostFilePath f : {file, junk, back}) paths->DisposeFilePath(f);
}

// Files of a few hundred bytes whose headers claim 16384 x 16384 pixels: past the host's
// limit of 64 million pixels, and a gigabyte or more each if their pixels were allocated.
std::vector<std::filesystem::path> writeImageBombs(const std::filesystem::path& dir) {
  constexpr uint32_t kSide = 16384;
  // PNG stores its numbers with the highest byte first, whatever the machine's own order.
  auto be32 = [](uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  // PNG: a one-pixel image whose header then claims the size, its checksum mended.
  std::vector<uint8_t> png;
  // EXPECT and not ASSERT here and below, because a fatal assertion returns without a value and
  // this function returns one.
  EXPECT_EQ(lodepng::encode(png, std::vector<uint8_t>{1, 2, 3, 255}, 1, 1), 0u);
  // After the 8-byte signature and a 4-byte length, the header chunk's type starts at 12, its
  // width at 16 and its height at 20. The checksum at 29 covers the type and 13 data bytes, 17 in
  // all, so it is computed after both sizes are changed.
  be32(&png[16], kSide);
  be32(&png[20], kSide);
  be32(&png[29], lodepng_crc32(&png[12], 17));
  // JPEG: an 8 x 8 image whose frame header then claims the size.
  jpeg_compress_struct info{};
  jpeg_error_mgr err{};
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  jpeg_mem_dest(&info, &mem, &memSize);
  info.image_width = info.image_height = 8;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(8 * 3, 128);
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The library allocated mem with malloc and leaves it to the caller, so the bytes are copied out
  // before it is freed.
  std::vector<uint8_t> jpg(mem, mem + memSize);
  jpeg_destroy_compress(&info);
  std::free(mem);
  // Looks for the baseline frame marker FF C0. After it come two length bytes and one precision
  // byte, so the height is at i + 5 and the width at i + 7, two bytes each, high byte first: 16384
  // is written as 40 00. The loop's bound keeps i + 8 inside the data.
  for (size_t i = 2; i + 9 < jpg.size(); ++i)
    if (jpg[i] == 0xff && jpg[i + 1] == 0xc0) {
      for (size_t at : {i + 5, i + 7}) {
        jpg[at] = kSide >> 8 & 0xff;
        jpg[at + 1] = kSide & 0xff;
      }
      break;
    }
  const std::vector<std::filesystem::path> files = {dir / "bomb.png", dir / "bomb.jpg",
                                                    dir / "bomb.tif"};
  std::ofstream(files[0], std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::ofstream(files[1], std::ios::binary)
      .write(reinterpret_cast<const char*>(jpg.data()), static_cast<std::streamsize>(jpg.size()));
  // TIFF: one strip of the whole claimed size holding a few bytes.
  TIFF* t = TIFFOpen(files[2].c_str(), "w");
  EXPECT_NE(t, nullptr);
  rgbaTiffHeader(t, kSide, kSide);
  // As many rows a strip as the image has make strip 0 the only one, so a single raw write of 16
  // bytes completes the file.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kSide);
  uint8_t few[16] = {};
  TIFFWriteRawStrip(t, 0, few, sizeof few);
  TIFFClose(t);
  return files;
}

// The reading half of the next test, run in a process of its own under /usr/bin/time:
// when QX_IMAGE_BOMBS names a folder, this process reads the files there and ends
// before any test runs, exiting 0 only when each was refused.
const bool kReadsBombs = [] {
  // This initializer runs at program start, before main; without the variable it returns at once
  // and the tests run as usual.
  const char* dir = std::getenv("QX_IMAGE_BOMBS");
  if (!dir) return false;
  int refused = 0;
  for (const char* name : {"bomb.png", "bomb.jpg", "bomb.tif"}) {
    qxhost::raster::Bitmap b;
    refused +=
        qxhost::raster::readImageFile(std::filesystem::path(dir) / name, b) == hosterr::kFileError;
  }
  // Ends the process on the spot, so neither main nor any static destructor runs; the exit code
  // carries the result to the parent.
  std::_Exit(refused == 3 ? 0 : 1);
}();

TEST_F(Placed, ImagesPastThePixelLimitCostNoMemory) {
  writeImageBombs(dir);
  // Runs before the log is created in the same folder, so only the three image files are measured.
  for (const auto& f : std::filesystem::directory_iterator(dir))
    EXPECT_LT(std::filesystem::file_size(f), 1024u) << f.path();
  const std::filesystem::path log = dir / "time.log";
  // The link is resolved here because inside the command /proc/self would name another process.
  // The variable passes through time to the child, and time writes its report to the error stream,
  // hence the redirection to the log.
  const std::string cmd = "QX_IMAGE_BOMBS=" + dir.string() + " /usr/bin/time -v " +
                          std::filesystem::read_symlink("/proc/self/exe").string() +
                          " > /dev/null 2> " + log.string();
  // time passes on its child's exit status, so 0 means that all three files were refused.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(log);
  std::string line;
  // Stays -1 when the report has no such line, which the check after the loop turns into a
  // failure.
  long peakKb = -1;
  const std::string key = "Maximum resident set size (kbytes): ";
  while (std::getline(in, line))
    if (auto at = line.find(key); at != std::string::npos)
      peakKb = std::stol(line.substr(at + key.size()));
  ASSERT_GT(peakKb, 0);
  // The whole test process, sanitizers included, stays below 200 MB.
  EXPECT_LT(peakKb, 200 * 1024);
  std::cout << "peak resident memory reading the bombs: " << peakKb << " kB\n";
}

}  // namespace

namespace {

TEST_F(Placed, PlacedArtMadeNativeIsRasterArtOfItsPixelsInItsPlace) {
  qxhost::Host host;
  const void* p = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(HostPlacedSuite::kName, HostPlacedSuite::kVersion, &p),
            0);
  const auto* placed = static_cast<const HostPlacedSuite*>(p);
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kHostFilePathSuite, kHostFilePathSuiteVersion, &p), 0);
  const auto* paths = static_cast<const HostFilePathSuite*>(p);
  std::vector<uint8_t> rgba(4 * 3 * 4);
  // Multiples of 19 cut to a byte (14 x 19 = 266 becomes 10) differ for all 48 bytes, so a swapped
  // pixel or channel cannot go unnoticed.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 19);
  ASSERT_EQ(lodepng::encode((dir / "n.png").string(), rgba, 4, 3), 0u);
  HostFilePath file = nullptr;
  ASSERT_EQ(paths->NewFilePath((dir / "n.png").c_str(), &file), 0);
  HostArtHandle art = nullptr;
  ASSERT_EQ(placed->PlaceFile(file, 5, nullptr, &art), 0);
  const HostRealMatrix mx{0, 2, -2, 0, 50, 60};
  ASSERT_EQ(placed->SetPlacedMatrix(art, &mx), 0);
  const ArtRef a = refOf<ArtRef>(art);
  ASSERT_EQ(m.setNote(a, "kept"), 0);
  // Bounds and record are read before the conversion, because the placed art's reference is no
  // longer valid after it.
  Rect before;
  ASSERT_EQ(m.artBounds(a, 0, before), 0);
  Model::Record was;
  ASSERT_EQ(m.record(a, was), 0);

  HostArtHandle raster = nullptr;
  ASSERT_EQ(placed->MakePlacedArtNative(art, &raster), 0);
  EXPECT_FALSE(m.valid(a));
  const ArtRef r = refOf<ArtRef>(raster);
  ArtType t;
  ASSERT_EQ(m.artType(r, t), 0);
  EXPECT_EQ(t, ArtType::Raster);
  Model::Record now;
  ASSERT_EQ(m.record(r, now), 0);
  // Both bitmaps must exist before their bytes are compared through the pointers.
  ASSERT_TRUE(now.bitmap && was.bitmap);
  EXPECT_EQ(now.bitmap->bytes, was.bitmap->bytes);
  Rect after;
  ASSERT_EQ(m.artBounds(r, 0, after), 0);
  // The bounds may differ by rounding, since the raster's place need not be computed in the same
  // steps as the placed art's.
  EXPECT_NEAR(after.left, before.left, 1e-9);
  EXPECT_NEAR(after.top, before.top, 1e-9);
  EXPECT_NEAR(after.right, before.right, 1e-9);
  EXPECT_NEAR(after.bottom, before.bottom, 1e-9);
  std::string note;
  ASSERT_EQ(m.note(r, note), 0);
  EXPECT_EQ(note, "kept");
  // Raster art is not placed art.
  HostArtHandle again = nullptr;
  EXPECT_EQ(placed->MakePlacedArtNative(raster, &again), hosterr::kBadParameter);
  paths->DisposeFilePath(file);
}

}  // namespace
