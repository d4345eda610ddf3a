// Writes three image files of its own patterns into a folder, for the texture import of
// the main job: "Lichen.png" (RGBA, with an iTXt "category" chunk "Moss"), "Bark.jpg" (a
// baseline RGB JPEG) and "Rust.tif" (8-bit RGB, LZW with the horizontal predictor).
//
//   texturefiles <folder>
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

namespace {

constexpr unsigned kSide = 96;

// Concentric bands of the channel's own period, so that the three files differ.
std::vector<uint8_t> pattern(unsigned channels, unsigned period) {
  std::vector<uint8_t> p(size_t{kSide} * kSide * channels);
  for (unsigned y = 0; y < kSide; ++y)
    for (unsigned x = 0; x < kSide; ++x)
      for (unsigned c = 0; c < channels; ++c) {
        const double r = std::hypot(double(x) - 40, double(y) - 50) + 7.0 * c;
        const double v = 127.5 + 127.5 * std::sin(r * 6.2831853 / (period + 3 * c));
        p[(size_t{y} * kSide + x) * channels + c] =
            c == 3 ? static_cast<uint8_t>(160 + (x + y) % 96) : static_cast<uint8_t>(v);
      }
  return p;
}

bool writePng(const std::filesystem::path& file) {
  lodepng::State state;
  state.info_raw.colortype = state.info_png.color.colortype = LCT_RGBA;
  state.info_raw.bitdepth = state.info_png.color.bitdepth = 8;
  state.encoder.auto_convert = 0;
  state.encoder.text_compression = 0;  // the iTXt text as it is, as the library writes it
  lodepng_add_itext(&state.info_png, "category", "", "category", "Moss");
  std::vector<uint8_t> png;
  const std::vector<uint8_t> pixels = pattern(4, 11);
  return lodepng::encode(png, pixels.data(), kSide, kSide, state) == 0 &&
         lodepng::save_file(png, file.string()) == 0;
}

bool writeJpeg(const std::filesystem::path& file) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  const std::vector<uint8_t> rgb = pattern(3, 17);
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

bool writeTiff(const std::filesystem::path& file) {
  TIFF* t = TIFFOpen(file.c_str(), "w");
  if (!t) return false;
  const std::vector<uint8_t> rgb = pattern(3, 23);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kSide);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, kSide);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, kSide);
  const bool ok = TIFFWriteEncodedStrip(t, 0, const_cast<uint8_t*>(rgb.data()),
                                        static_cast<tmsize_t>(rgb.size())) >= 0;
  TIFFClose(t);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texturefiles <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!writePng(folder / "Lichen.png") || !writeJpeg(folder / "Bark.jpg") ||
      !writeTiff(folder / "Rust.tif")) {
    std::fprintf(stderr, "texturefiles: could not write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
