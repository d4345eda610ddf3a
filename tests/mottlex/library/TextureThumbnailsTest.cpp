// Thumbnails of a small and a large image, checked pixel by pixel against the image: a
// side of at most 224 centred 1:1, a longer one windowed from the crop offset, the fit
// thumbnail of a large image scaled to 224 on its long side and centred; blue, green,
// red, alpha order, grey pairs spread to three channels, uncovered pixels transparent.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "mottlex/library/TextureThumbnails.h"

namespace mottlex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes image(int32_t w, int32_t h) {
  Bytes b(static_cast<size_t>(w) * h * 4);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = &b[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x + y);
      p[3] = 200;
    }
  return b;
}

const uint8_t* at(const Bytes& t, int32_t x, int32_t y) { return &t[(y * 224 + x) * 4]; }

TEST(MottlexThumbnails, ASmallImageIsCentredOneToOne) {
  const Bytes px = image(100, 50);
  const TextureThumbnails t = computeTextureThumbnails(px.data(), 100, 50, 4);
  EXPECT_EQ(t.cropX, -62);
  EXPECT_EQ(t.cropY, -87);
  EXPECT_EQ(t.fit, t.crop);
  for (int32_t y = 0; y < 224; ++y)
    for (int32_t x = 0; x < 224; ++x) {
      const uint8_t* q = at(t.crop, x, y);
      const bool inside = x >= 62 && x < 162 && y >= 87 && y < 137;
      if (!inside) {
        ASSERT_EQ(q[3], 0) << x << " " << y;
        continue;
      }
      const uint8_t* p = &px[((y - 87) * 100 + x - 62) * 4];
      ASSERT_EQ(q[0], p[2]);  // blue
      ASSERT_EQ(q[1], p[1]);
      ASSERT_EQ(q[2], p[0]);  // red
      ASSERT_EQ(q[3], p[3]);
    }
}

TEST(MottlexThumbnails, ALargeImageIsWindowedAndFitted) {
  const Bytes px = image(1000, 500);
  const TextureThumbnails t = computeTextureThumbnails(px.data(), 1000, 500, 4);
  EXPECT_EQ(t.cropX, 388);
  EXPECT_EQ(t.cropY, 138);
  for (int32_t y = 0; y < 224; y += 37)
    for (int32_t x = 0; x < 224; x += 23)
      ASSERT_EQ(at(t.crop, x, y)[2], px[((y + 138) * 1000 + x + 388) * 4]) << x << " " << y;
  // 224 x 112 with 56 transparent rows above and below; the constant alpha 200 kept but
  // for the area average's truncation.
  for (int32_t y = 0; y < 224; ++y) {
    const bool covered = y >= 56 && y < 168;
    for (int32_t x = 0; x < 224; x += 31) {
      if (covered) ASSERT_NEAR(at(t.fit, x, y)[3], 200, 1) << y;
      else ASSERT_EQ(at(t.fit, x, y)[3], 0) << y;
    }
  }
}

TEST(MottlexThumbnails, GreyPairsAndLongSidesHeldToTheImage) {
  Bytes grey(300 * 10 * 2);
  for (size_t i = 0; i < grey.size(); i += 2) {
    grey[i] = static_cast<uint8_t>(i / 2 % 300);
    grey[i + 1] = 255;
  }
  Bytes out(224 * 224 * 4);
  buildTextureThumbnail(grey.data(), 300, 10, 2, 1000, 0, out.data());  // offset held to 76
  const uint8_t* q = at(out, 0, 107);
  EXPECT_EQ(q[0], 76);
  EXPECT_EQ(q[1], 76);
  EXPECT_EQ(q[2], 76);
  EXPECT_EQ(q[3], 255);
  EXPECT_EQ(at(out, 0, 106)[3], 0);
}

}  // namespace
}  // namespace mottlex
