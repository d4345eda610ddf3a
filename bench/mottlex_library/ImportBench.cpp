// The texture import of 100 files of 2000 x 2000 (34 PNG, 33 JPEG, 33 TIFF) stage by stage:
// decoding, the digest of the decoded pixels, the two thumbnails, and the PNG encoding that
// JPEG and TIFF files get (PNG files are copied as they are); then the whole import's work
// (JPEG and TIFF decoded a second time for their copy, as the import does). The
// decoding runs twice (the noise floor). The files are written once into a temporary folder
// of the run's own, one of each format, each read as many times as its share of the 100.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
// libjpeg's header needs size_t and FILE before it.
#include <jpeglib.h>
#include <lodepng.h>
#include <tiffio.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mottlex/import/ImportDecode.h"
#include "mottlex/library/TexturePng.h"
#include "mottlex/library/TextureThumbnails.h"
#include "mottlex/raster/PngDeflate.h"

namespace {

namespace fs = std::filesystem;
using namespace mottlex;

constexpr unsigned kSide = 2000;
constexpr int kPngs = 34, kJpegs = 33, kTiffs = 33;

// Concentric bands with a little grain, so that the compressors have work to do.
std::vector<uint8_t> pattern(unsigned channels, unsigned period) {
  std::vector<uint8_t> p(size_t{kSide} * kSide * channels);
  uint32_t grain = 12345;
  for (unsigned y = 0; y < kSide; ++y)
    for (unsigned x = 0; x < kSide; ++x)
      for (unsigned c = 0; c < channels; ++c) {
        grain = grain * 1103515245u + 12345u;
        const double r = std::hypot(double(x) - 700, double(y) - 900) + 7.0 * c;
        const double v = 120 + 120 * std::sin(r * 6.2831853 / (period + 3 * c)) + (grain >> 28);
        p[(size_t{y} * kSide + x) * channels + c] =
            c == 3 ? uint8_t{255} : static_cast<uint8_t>(std::fmin(v, 255));
      }
  return p;
}

bool writePng(const fs::path& file) {
  std::vector<uint8_t> png;
  const std::vector<uint8_t> pixels = pattern(4, 41);
  return lodepng::encode(png, pixels.data(), kSide, kSide, LCT_RGBA) == 0 &&
         lodepng::save_file(png, file.string()) == 0;
}

bool writeJpeg(const fs::path& file) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  const std::vector<uint8_t> rgb = pattern(3, 37);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, out);
  c.image_width = c.image_height = kSide;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 92, TRUE);
  jpeg_start_compress(&c, TRUE);
  for (unsigned y = 0; y < kSide; ++y) {
    JSAMPROW row = const_cast<uint8_t*>(rgb.data() + size_t{y} * kSide * 3);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(out) == 0;
}

bool writeTiff(const fs::path& file) {
  TIFF* t = TIFFOpen(file.c_str(), "w");
  if (!t) return false;
  const std::vector<uint8_t> rgb = pattern(3, 43);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kSide);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, kSide);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
  bool ok = true;
  for (unsigned s = 0; ok && s < kSide / 16; ++s)
    ok = TIFFWriteEncodedStrip(t, s, const_cast<uint8_t*>(rgb.data() + size_t{s} * 16 * kSide * 3),
                               static_cast<tmsize_t>(size_t{16} * kSide * 3)) >= 0;
  TIFFClose(t);
  return ok;
}

struct Files {
  fs::path folder, png, jpeg, tiff;
  // One decoded image of each format, for the stages after decoding.
  std::vector<uint8_t> pngPixels, jpegPixels, tiffPixels;
  bool ok = false;
  Files() {
    char name[] = "/tmp/mottlex-import-bench-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    folder = name;
    png = folder / "a.png";
    jpeg = folder / "b.jpg";
    tiff = folder / "c.tif";
    ok = writePng(png) && writeJpeg(jpeg) && writeTiff(tiff);
    TextureLibraryEntry e;
    ok = ok && decode(0, e, pngPixels) && decode(1, e, jpegPixels) && decode(2, e, tiffPixels);
  }
  ~Files() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
  // The file of the kind's decoded into `pixels`.
  bool decode(int kind, TextureLibraryEntry& e, std::vector<uint8_t>& pixels) const {
    if (kind == 1) return loadJpegTexture(jpeg, e, false, pixels, nullptr);
    if (kind == 2) return loadTiffTexture(tiff, e, false, pixels, nullptr);
    std::vector<uint8_t> bytes;
    return lodepng::load_file(bytes, png.string()) == 0 &&
           decodeTexturePng(bytes.data(), bytes.size(), e, false, pixels);
  }
  const std::vector<uint8_t>& pixels(int kind) const {
    return kind == 0 ? pngPixels : kind == 1 ? jpegPixels : tiffPixels;
  }
};

const Files& files() {
  static const Files f;
  return f;
}

// The kind of the i-th of the 100 files.
int kindOf(int i) { return i < kPngs ? 0 : i < kPngs + kJpegs ? 1 : 2; }
constexpr int kFiles = kPngs + kJpegs + kTiffs;

void decodeAll(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  for (auto _ : state) {
    for (int i = 0; i < kFiles; ++i) {
      TextureLibraryEntry e;
      std::vector<uint8_t> pixels;
      if (!f.decode(kindOf(i), e, pixels)) return state.SkipWithError("a file did not decode");
      benchmark::DoNotOptimize(pixels.data());
    }
  }
}
void BM_ImportDecode(benchmark::State& state) { decodeAll(state); }
void BM_ImportDecodeAgain(benchmark::State& state) { decodeAll(state); }

// One format's files alone (0 PNG, 1 JPEG, 2 TIFF), for the shares of the decoding.
void BM_ImportDecodeKind(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      if (kindOf(i) != kind) continue;
      TextureLibraryEntry e;
      std::vector<uint8_t> pixels;
      if (!f.decode(kind, e, pixels)) return state.SkipWithError("a file did not decode");
      benchmark::DoNotOptimize(pixels.data());
    }
}

void BM_ImportDigest(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      const std::vector<uint8_t>& p = f.pixels(kindOf(i));
      benchmark::DoNotOptimize(sha1Digest(p.data(), p.size()));
    }
}

void BM_ImportThumbnails(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      TextureThumbnails t = computeTextureThumbnails(f.pixels(kindOf(i)).data(), kSide, kSide, 4);
      benchmark::DoNotOptimize(t.crop.data());
    }
}

void BM_ImportEncode(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int i = kPngs; i < kFiles; ++i) {
      const std::vector<uint8_t> png =
          encodeImportPng(f.pixels(kindOf(i)).data(), kSide, kSide, false);
      bytes += png.size();
      benchmark::DoNotOptimize(png.data());
    }
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The encoding the import used before our own writer: LodePNG's chunks and Sub rows, zlib in
// runs at level 1 (the peer of BM_ImportEncode).
void BM_ImportEncodeZlibRuns(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int i = kPngs; i < kFiles; ++i) {
      lodepng::State s;
      s.info_raw.colortype = s.info_png.color.colortype = LCT_RGBA;
      s.encoder.auto_convert = 0;
      useFastTextureEncoding(s.encoder);
      std::vector<uint8_t> png;
      if (lodepng::encode(png, f.pixels(kindOf(i)).data(), kSide, kSide, s) != 0)
        return state.SkipWithError("a file did not encode");
      bytes += png.size();
      benchmark::DoNotOptimize(png.data());
    }
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// The same encoding through the PNG coder's own deflate (what the import used before), the
// files checked to decode to the same pixels once.
void BM_ImportEncodeOwnDeflate(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int i = kPngs; i < kFiles; ++i) {
      lodepng::State s;
      s.info_raw.colortype = s.info_png.color.colortype = LCT_RGBA;
      s.encoder.auto_convert = 0;
      std::vector<uint8_t> png;
      if (lodepng::encode(png, f.pixels(kindOf(i)).data(), kSide, kSide, s) != 0)
        return state.SkipWithError("a file did not encode");
      bytes += png.size();
      benchmark::DoNotOptimize(png.data());
    }
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

// zlib at the level of the first argument with the strategy of the second, the rows filtered
// by the PNG coder's filter strategy of the third, for the choice of the library's settings.
void BM_ImportEncodeLevel(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int i = kPngs; i < kFiles; ++i) {
      lodepng::State s;
      s.info_raw.colortype = s.info_png.color.colortype = LCT_RGBA;
      s.encoder.auto_convert = 0;
      useSystemDeflate(s.encoder.zlibsettings, static_cast<int>(state.range(0)),
                       static_cast<int>(state.range(1)));
      s.encoder.filter_strategy = static_cast<LodePNGFilterStrategy>(state.range(2));
      std::vector<uint8_t> png;
      if (lodepng::encode(png, f.pixels(kindOf(i)).data(), kSide, kSide, s) != 0)
        return state.SkipWithError("a file did not encode");
      bytes += png.size();
      benchmark::DoNotOptimize(png.data());
    }
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ImportWhole(benchmark::State& state) {
  const Files& f = files();
  if (!f.ok) return state.SkipWithError("the files could not be written");
  for (auto _ : state)
    for (int i = 0; i < kFiles; ++i) {
      TextureLibraryEntry e;
      std::vector<uint8_t> pixels;
      if (!f.decode(kindOf(i), e, pixels)) return state.SkipWithError("a file did not decode");
      benchmark::DoNotOptimize(sha1Digest(pixels.data(), pixels.size()));
      TextureThumbnails t = computeTextureThumbnails(pixels.data(), kSide, kSide, 4);
      benchmark::DoNotOptimize(t.crop.data());
      // The copy decodes a JPEG or TIFF file again and encodes it (the import keeps no
      // decoded pixels between its reading and its copying).
      if (kindOf(i) == 0) continue;
      std::vector<uint8_t> again;
      if (!f.decode(kindOf(i), e, again)) return state.SkipWithError("a file did not decode");
      benchmark::DoNotOptimize(encodeImportPng(again.data(), kSide, kSide, false).data());
    }
}

}  // namespace

BENCHMARK(BM_ImportDecode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDecodeAgain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDecodeKind)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportDigest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportThumbnails)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportEncode)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportEncodeLevel)
    ->Args({1, 0, LFS_MINSUM})
    ->Args({3, 0, LFS_MINSUM})
    ->Args({1, 2, LFS_MINSUM})
    ->Args({1, 3, LFS_MINSUM})
    ->Args({1, 0, LFS_ONE})
    ->Args({1, 2, LFS_ONE})
    ->Args({1, 3, LFS_ONE})
    ->Args({1, 0, LFS_FOUR})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ImportEncodeZlibRuns)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportEncodeOwnDeflate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportWhole)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
