/*
 * Turns JPEG and TIFF files into the pixel layouts a texture uses, and packs such pixels as PNG.
 * Both loaders read the file, let a decoder produce samples and pass them to toTexturePixels,
 * which writes the entry's size and grey flag and copies the pixels. The decoder's buffer can
 * therefore be freed whatever the outcome. CMYK goes through a converter that the caller supplies.
 */
#include "mottlex/import/ImportDecode.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "mottlex/library/TextureFiles.h"
#include "mottlex/library/TexturePng.h"
#include "mottlex/raster/JpegDecode.h"
#include "mottlex/raster/PngEncode.h"
#include "mottlex/raster/TiffRead.h"

namespace mottlex {

namespace fs = std::filesystem;

namespace {

// Decoded samples (1 grey, 3 RGB or 4 CMYK bytes a pixel) into the texture's form.
bool toTexturePixels(const uint8_t* samples, int32_t width, int32_t height, int components,
                     bool invertCmyk, TextureLibraryEntry& entry, bool readMetadata,
                     std::vector<uint8_t>& pixels, const CmykToArgb& cmyk) {
  // Sizes are tested while still signed; a negative one cast to size_t would become a huge count.
  if (width <= 0 || height <= 0 || samples == nullptr) return false;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  entry.width = static_cast<uint32_t>(width);
  entry.height = static_cast<uint32_t>(height);
  entry.grey = components == 1;
  if (components == 1) {
    pixels.resize(n * 2);
    for (size_t i = 0; i < n; ++i) {
      pixels[i * 2] = samples[i];
      pixels[i * 2 + 1] = 255;
    }
  } else if (components == 3) {
    pixels.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
      for (size_t c = 0; c < 3; ++c) pixels[i * 4 + c] = samples[i * 3 + c];
      pixels[i * 4 + 3] = 255;
    }
  } else if (components == 4) {
    // The converter takes its count as int32_t, so larger images are refused, as is CMYK without a
    // converter.
    if (!cmyk || n > 0x7FFFFFFF) return false;
    std::vector<uint8_t> source(samples, samples + n * 4), argb(n * 4);
    // Inverted ink values are turned round here, 255 becoming 0; the JPEG loader asks for this,
    // the TIFF loader does not.
    if (invertCmyk)
      for (uint8_t& b : source) b = static_cast<uint8_t>(255 - b);
    if (!cmyk(source.data(), argb.data(), static_cast<int32_t>(n))) return false;
    pixels.resize(n * 4);
    for (size_t i = 0; i < n; ++i) {
      // The converter puts alpha first, so pixel 2 takes its colour from argb bytes 9 to 11 and
      // stores it at 8 to 10.
      for (size_t c = 0; c < 3; ++c) pixels[i * 4 + c] = argb[i * 4 + 1 + c];
      pixels[i * 4 + 3] = 255;
    }
  } else {
    return false;
  }
  if (readMetadata) {
    // The digest covers the converted pixels, not the file's bytes, so it must come after the
    // conversion.
    entry.digest = sha1Digest(pixels.data(), pixels.size());
    entry.category = entry.categoryStored;
    entry.category[kCategoryUnits - 1] = 0;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool loadJpegTexture(const fs::path& file, TextureLibraryEntry& entry, bool readMetadata,
                     std::vector<uint8_t>& pixels, const CmykToArgb& cmyk) {
  const std::vector<uint8_t> bytes = readLibraryFile(file, 1);
  if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) return false;
  DecodedImage* image = nullptr;
  decodeJpeg(&image, bytes.data(), static_cast<uint32_t>(bytes.size()));
  // The pixels are copied before the image is freed below.
  const bool ok = image != nullptr &&
                  toTexturePixels(image->pixels, image->width, image->height, image->components,
                                  true, entry, readMetadata, pixels, cmyk);
  freeDecodedImage(&image);
  return ok;
}

bool loadTiffTexture(const fs::path& file, TextureLibraryEntry& entry, bool readMetadata,
                     std::vector<uint8_t>& pixels, const CmykToArgb& cmyk) {
  if (libraryFileSize(file) == 0) return false;
#ifdef _WIN32
  std::unique_ptr<std::FILE, FileCloser> stream(_wfopen(file.c_str(), L"rb"));
#else
  std::unique_ptr<std::FILE, FileCloser> stream(std::fopen(file.c_str(), "rb"));
#endif
  if (!stream) return false;
  int width = 0, height = 0, format = 0;
  uint8_t* samples = readTiffImage(stream.get(), &width, &height, &format);
  // An unknown format becomes 0 components, which toTexturePixels refuses.
  const int components = format == tiffformat::kGrey   ? 1
                         : format == tiffformat::kRgb  ? 3
                         : format == tiffformat::kCmyk ? 4
                                                       : 0;
  const bool ok = samples != nullptr && toTexturePixels(samples, width, height, components, false,
                                                        entry, readMetadata, pixels, cmyk);
  std::free(samples);
  return ok;
}

std::vector<uint8_t> encodeImportPng(const uint8_t* pixels, uint32_t width, uint32_t height,
                                     bool grey) {
  // Two bytes a pixel for grey with alpha, four for RGB with alpha, as toTexturePixels lays them
  // out.
  return encodePngFast(pixels, width, height, grey ? 2 : 4);
}

}  // namespace mottlex
