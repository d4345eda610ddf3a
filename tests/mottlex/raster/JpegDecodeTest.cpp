// JPEG files made by libjpeg's encoder in the test (grey, YCbCr, Adobe CMYK) decoded back:
// sizes and components from the frame, pixels within the loss of quality 100 of what was
// encoded (flat colours), CMYK bytes as stored; truncated, empty and oversized files give
// null and leave the caller's pointer null.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "mottlex/raster/JpegDecode.h"

namespace mottlex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes encode(int w, int h, int components, J_COLOR_SPACE space, const Bytes& pixels) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = static_cast<JDIMENSION>(w);
  c.image_height = static_cast<JDIMENSION>(h);
  c.input_components = components;
  c.in_color_space = space;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(pixels.data()) +
                   static_cast<size_t>(c.next_scanline) * static_cast<size_t>(w * components);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes file(out, out + size);
  std::free(out);
  return file;
}

Bytes flat(int w, int h, std::vector<uint8_t> pixel) {
  Bytes b;
  for (int i = 0; i < w * h; ++i) b.insert(b.end(), pixel.begin(), pixel.end());
  return b;
}

TEST(MottlexJpeg, DecodesTheLibrarysDefaultOutput) {
  struct Case {
    int components;
    J_COLOR_SPACE space;
    std::vector<uint8_t> pixel;
  };
  const Case cases[] = {
      {1, JCS_GRAYSCALE, {77}},
      {3, JCS_RGB, {200, 40, 90}},  // stored as YCbCr, converted back to R G B
      {4, JCS_CMYK, {10, 250, 128, 60}},  // Adobe CMYK: the stored bytes, not inverted
  };
  constexpr int w = 24, h = 17;
  for (const Case& k : cases) {
    const Bytes file = encode(w, h, k.components, k.space, flat(w, h, k.pixel));
    DecodedImage* image = nullptr;
    ASSERT_NE(decodeJpeg(&image, file.data(), static_cast<uint32_t>(file.size())), nullptr);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    ASSERT_EQ(image->components, k.components);
    for (int i = 0; i < w * h; ++i)
      for (int c = 0; c < k.components; ++c)
        ASSERT_NEAR(image->pixels[i * k.components + c], k.pixel[c], 2) << k.components;
    freeDecodedImage(&image);
    EXPECT_EQ(image, nullptr);
  }
}

TEST(MottlexJpeg, FailuresAnswerNullAndReleaseTheEarlierImage) {
  const Bytes file = encode(8, 8, 1, JCS_GRAYSCALE, flat(8, 8, {5}));
  DecodedImage* image = nullptr;
  ASSERT_NE(decodeJpeg(&image, file.data(), static_cast<uint32_t>(file.size())), nullptr);
  // The second call on the same pointer releases the first image (the sanitizer sees a
  // leak otherwise); a header cut short fails and leaves the pointer null.
  EXPECT_EQ(decodeJpeg(&image, file.data(), 40), nullptr);
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(decodeJpeg(&image, file.data(), 0), nullptr);
  EXPECT_EQ(decodeJpeg(&image, nullptr, 100), nullptr);
  const Bytes junk(300, 0x5A);
  EXPECT_EQ(decodeJpeg(&image, junk.data(), static_cast<uint32_t>(junk.size())), nullptr);
  EXPECT_EQ(image, nullptr);
  freeDecodedImage(&image);
  freeDecodedImage(nullptr);
}

// A frame header declaring more than 16000 pixels a side is refused before the pixels
// are allocated. The header's width is patched into a small valid file.
TEST(MottlexJpeg, OversizedFramesAreRefused) {
  Bytes file = encode(8, 8, 1, JCS_GRAYSCALE, flat(8, 8, {5}));
  size_t sof = 0;
  for (size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      sof = i;
      break;
    }
  ASSERT_NE(sof, 0u);
  // Marker, length (2), precision (1), height (2), width (2).
  file[sof + 7] = 0xFA;  // width 64000
  file[sof + 8] = 0x00;
  DecodedImage* image = nullptr;
  EXPECT_EQ(decodeJpeg(&image, file.data(), static_cast<uint32_t>(file.size())), nullptr);
  EXPECT_EQ(image, nullptr);
}

}  // namespace
}  // namespace mottlex
