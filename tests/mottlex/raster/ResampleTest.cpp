// Resampling checked against values worked out by hand from the rule (single precision,
// truncation after each partial sum, partial rows and columns weighted, the nominal area),
// against closed forms (row pairs averaged, constant images kept), and the selector
// against the variant it must choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "mottlex/raster/Resample.h"

namespace mottlex {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes gray(const Bytes& src, int32_t sw, int32_t sh, int32_t dw, int32_t dh) {
  Bytes out(static_cast<size_t>(dw) * dh, 0xEE);
  resampleGray(out.data(), dw, dh, src.data(), sw, sh);
  return out;
}

TEST(MottlexResample, WorkedRows) {
  struct Case {
    Bytes src;
    int32_t sw, dw;
    Bytes want;
  };
  const Case cases[] = {
      {{0, 255}, 2, 4, {0, 127, 255, 254}},  // enlarging: the last pixel loses one step
      {{10, 20, 30, 40}, 4, 2, {15, 35}},
      {{30, 60, 90}, 3, 2, {40, 80}},  // the middle pixel counts half to each side
      {{7, 8, 9}, 3, 3, {7, 8, 9}},  // equal sizes copy
  };
  for (const Case& k : cases) EXPECT_EQ(gray(k.src, k.sw, 1, k.dw, 1), k.want) << int(k.src[0]);
}

// The rule written out pixel by pixel, as a second method: bilinear with float positions
// accumulated by addition and the sum truncated after each of its four terms; the area
// average with partial first and last rows and columns, summed in float and divided by the
// nominal area. `ch` channels, each on its own.
Bytes bilinearByRule(const Bytes& src, int32_t sw, int32_t sh, int32_t dw, int32_t dh, int ch) {
  Bytes out(static_cast<size_t>(dw) * dh * ch);
  const float stepX = float(sw) / float(dw), stepY = float(sh) / float(dh);
  float sy = 0;
  for (int32_t y = 0; y < dh; ++y, sy += stepY) {
    float sx = 0;
    for (int32_t x = 0; x < dw; ++x, sx += stepX) {
      const int32_t iy = int32_t(sy), ix = int32_t(sx);
      const float fy = sy - float(iy), fx = sx - float(ix);
      const int32_t right = sx < float(sw - 1) ? ix + 1 : ix;
      const int32_t lower = sy < float(sh - 1) ? iy + 1 : iy;
      for (int c = 0; c < ch; ++c) {
        auto at = [&](int32_t cx, int32_t cy) {
          return float(src[(size_t(cy) * sw + cx) * ch + c]);
        };
        float v = std::trunc(at(ix, iy) * (1 - fx) * (1 - fy));
        v = std::trunc(v + at(right, iy) * fx * (1 - fy));
        v = std::trunc(v + at(ix, lower) * (1 - fx) * fy);
        v = std::trunc(v + at(right, lower) * fx * fy);
        out[(size_t(y) * dw + x) * ch + c] = uint8_t(std::clamp(v, 0.0f, 255.0f));
      }
    }
  }
  return out;
}

// The cells [first, last) covers with their weights: the first partial, then whole ones,
// then the last partial.
std::vector<std::pair<int32_t, float>> coverByRule(float a0, float a1, float step, int32_t n) {
  std::vector<std::pair<int32_t, float>> cells;
  const int32_t first = int32_t(a0);
  float w0 = std::ceil(a0) - a0;
  if (w0 == 0) w0 = 1;
  float w1 = a1 - std::floor(a1);
  if (w1 == 0 && step != 1.0f) w1 = 1;
  if (first < n) cells.push_back({first, w0});
  int32_t c = first + 1, m = 0;
  for (; float(c) < a1 - 1 && c < n; ++c, ++m) cells.push_back({c, 1.0f});
  if (first + 1 + m < n) cells.push_back({first + 1 + m, w1});
  return cells;
}

Bytes areaByRule(const Bytes& src, int32_t sw, int32_t sh, int32_t dw, int32_t dh, int ch) {
  Bytes out(static_cast<size_t>(dw) * dh * ch);
  const float stepX = float(sw) / float(dw), stepY = float(sh) / float(dh);
  float y0 = 0;
  for (int32_t y = 0; y < dh; ++y) {
    const float y1 = y0 + stepY;
    const auto rows = coverByRule(y0, y1, stepY, sh);
    float x0 = 0;
    for (int32_t x = 0; x < dw; ++x) {
      const float x1 = x0 + stepX;
      const auto columns = coverByRule(x0, x1, stepX, sw);
      for (int c = 0; c < ch; ++c) {
        float sum = 0;
        for (const auto& [r, wy] : rows)
          for (const auto& [k, wx] : columns)
            sum += float(src[(size_t(r) * sw + k) * ch + c]) * (wx * wy);
        const float v = std::clamp(sum / (stepX * stepY), 0.0f, 255.0f);
        out[(size_t(y) * dw + x) * ch + c] = uint8_t(std::trunc(v));
      }
      x0 = x1;
    }
    y0 = y1;
  }
  return out;
}

TEST(MottlexResample, EveryVariantGivesTheRulesBytes) {
  const struct {
    int32_t sw, sh, dw, dh;
  } sizes[] = {{7, 5, 3, 2},  {7, 5, 7, 2},    {13, 11, 5, 4}, {10, 10, 3, 3},
               {9, 6, 4, 6},  {3, 3, 8, 7},    {5, 4, 12, 9},  {4, 4, 8, 2},
               {6, 1, 17, 1}, {31, 17, 10, 6}, {100, 3, 7, 3}, {2, 9, 5, 4}};
  for (const auto& z : sizes)
    for (int ch : {1, 4}) {
      Bytes src(static_cast<size_t>(z.sw) * z.sh * ch);
      uint32_t seed = 12345u + uint32_t(z.sw * 31 + z.dh);
      for (uint8_t& b : src) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
      }
      Bytes bilinear(static_cast<size_t>(z.dw) * z.dh * ch), area(bilinear.size());
      if (ch == 1) {
        resampleGrayBilinear(bilinear.data(), z.dw, z.dh, src.data(), z.sw, z.sh);
        resampleGrayAreaAverage(area.data(), z.dw, z.dh, src.data(), z.sw, z.sh);
      } else {
        resampleRgbaBilinear(bilinear.data(), z.dw, z.dh, src.data(), z.sw, z.sh);
        resampleRgbaAreaAverage(area.data(), z.dw, z.dh, src.data(), z.sw, z.sh);
      }
      EXPECT_EQ(bilinear, bilinearByRule(src, z.sw, z.sh, z.dw, z.dh, ch))
          << z.sw << "x" << z.sh << " -> " << z.dw << "x" << z.dh << " ch " << ch;
      if (z.dw <= z.sw && z.dh <= z.sh)
        EXPECT_EQ(area, areaByRule(src, z.sw, z.sh, z.dw, z.dh, ch))
            << z.sw << "x" << z.sh << " -> " << z.dw << "x" << z.dh << " ch " << ch;
    }
}

TEST(MottlexResample, AnEmptyTargetIsNotWritten) {
  uint8_t out[4] = {1, 2, 3, 4};
  const uint8_t src[4] = {9, 9, 9, 9};
  resampleGray(out, 0, 2, src, 2, 2);
  resampleRgba(out, 1, 0, src, 1, 1);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[3], 4);
}

TEST(MottlexResample, HalvingTheHeightAveragesRowPairsInTheirColumns) {
  constexpr int32_t w = 5, h = 6;
  Bytes src(w * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) src[y * w + x] = static_cast<uint8_t>(17 * x + 31 * y + 3);
  const Bytes out = gray(src, w, h, w, h / 2);
  for (int32_t y = 0; y < h / 2; ++y)
    for (int32_t x = 0; x < w; ++x)
      EXPECT_EQ(out[y * w + x], (src[2 * y * w + x] + src[(2 * y + 1) * w + x]) / 2) << x << y;
}

// Wider and lower at once grows in one direction: the bilinear variant for both.
TEST(MottlexResample, GrowingInOneDirectionIsBilinear) {
  Bytes src(16);
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i * 16);
  Bytes viaSelector(16), bilinear(16), average(16);
  resampleGray(viaSelector.data(), 8, 2, src.data(), 4, 4);
  resampleGrayBilinear(bilinear.data(), 8, 2, src.data(), 4, 4);
  resampleGrayAreaAverage(average.data(), 8, 2, src.data(), 4, 4);
  EXPECT_EQ(viaSelector, bilinear);
  EXPECT_NE(viaSelector, average);
  // Row 1 samples source row 2 exactly (sy = 2); columns step by a half.
  EXPECT_EQ(bilinear[8 + 0], src[8]);
  EXPECT_EQ(bilinear[8 + 2], src[9]);
  EXPECT_EQ(bilinear[8 + 1], (src[8] + src[9]) / 2);
}

// Each channel is resampled on its own: swapping two channels of the source swaps them in
// the target, for both variants; a one-channel run of any channel gives the same bytes.
TEST(MottlexResample, ChannelsNeverMix) {
  constexpr int32_t sw = 7, sh = 5;
  Bytes src(sw * sh * 4), swapped(src.size());
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>((i * 37 + 11) % 251);
  for (size_t p = 0; p < src.size(); p += 4) {
    swapped[p] = src[p + 2];
    swapped[p + 1] = src[p + 1];
    swapped[p + 2] = src[p];
    swapped[p + 3] = src[p + 3];
  }
  for (const auto& [dw, dh] : {std::pair{3, 2}, std::pair{11, 9}}) {
    Bytes a(static_cast<size_t>(dw) * dh * 4), b(a.size());
    resampleRgba(a.data(), dw, dh, src.data(), sw, sh);
    resampleRgba(b.data(), dw, dh, swapped.data(), sw, sh);
    for (size_t p = 0; p < a.size(); p += 4) {
      EXPECT_EQ(a[p], b[p + 2]);
      EXPECT_EQ(a[p + 2], b[p]);
    }
    for (int c = 0; c < 4; ++c) {
      Bytes plane(sw * sh);
      for (size_t i = 0; i < plane.size(); ++i) plane[i] = src[i * 4 + c];
      const Bytes one = gray(plane, sw, sh, dw, dh);
      for (size_t i = 0; i < one.size(); ++i) ASSERT_EQ(one[i], a[i * 4 + c]) << dw << " " << c;
    }
  }
}

// At 16000 pixels a side the accumulated positions stay inside the source (the sanitizer
// sees every read) and a constant image stays constant but for the truncation of sums.
TEST(MottlexResample, LongSidesStayInsideTheSource) {
  constexpr int32_t longSide = 16000;
  const Bytes column(longSide, 200);
  for (const auto& [dw, dh] :
       {std::pair{1, longSide - 1}, std::pair{1, longSide - 7}, std::pair{2, longSide},
        std::pair{1, longSide + 3}, std::pair{1, 333}}) {
    const Bytes out = gray(column, 1, longSide, dw, dh);
    for (uint8_t v : out) ASSERT_NEAR(v, 200, 1) << dw << " x " << dh;
  }
  const Bytes row(longSide, 90);
  const Bytes wide = gray(row, longSide, 1, longSide - 3, 1);
  for (uint8_t v : wide) ASSERT_NEAR(v, 90, 1);
}

// A window of the target holds the very bytes of the whole image there, for each variant the
// selector takes (copy, bilinear, area average, growing one way only) and windows at every
// corner, inside and whole. The long cases start windows thousands of steps in, where a
// position taken as index x step instead of the added-up steps lands a pixel apart.
TEST(MottlexResample, AWindowHoldsTheWholeImagesBytes) {
  struct Case {
    int32_t sw, sh, dw, dh;
  };
  const Case cases[] = {{9, 7, 9, 7},     {9, 7, 40, 31},     {40, 31, 9, 7},   {9, 31, 40, 7},
                        {3, 2, 15997, 3}, {667, 3, 16000, 5}, {16000, 2, 7, 2}, {5, 433, 7, 10399}};
  for (const Case& c : cases) {
    Bytes src(static_cast<size_t>(c.sw) * c.sh);
    for (size_t i = 0; i < src.size(); ++i)
      src[i] = static_cast<uint8_t>((i * 89 + i / 7 * 13) % 256);
    const Bytes all = gray(src, c.sw, c.sh, c.dw, c.dh);
    const int32_t w = std::max(1, c.dw / 3), h = std::max(1, c.dh / 3);
    const std::pair<int32_t, int32_t> corners[] = {{0, 0},
                                                   {c.dw - w, 0},
                                                   {0, c.dh - h},
                                                   {c.dw - w, c.dh - h},
                                                   {c.dw / 2 - w / 2, c.dh / 2 - h / 2}};
    std::vector<std::array<int32_t, 4>> windows{{0, 0, c.dw, c.dh}, {c.dw - 1, c.dh - 1, 1, 1}};
    for (const auto& [x, y] : corners) windows.push_back({x, y, w, h});
    for (const auto& [x, y, ww, wh] : windows) {
      Bytes part(static_cast<size_t>(ww) * wh, 0xEE);
      resampleGrayWindow(part.data(), c.dw, c.dh, src.data(), c.sw, c.sh, x, y, ww, wh);
      for (int32_t r = 0; r < wh; ++r)
        for (int32_t k = 0; k < ww; ++k)
          ASSERT_EQ(part[static_cast<size_t>(r) * ww + k],
                    all[static_cast<size_t>(y + r) * c.dw + x + k])
              << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh << " window " << x << "," << y
              << " " << ww << "x" << wh << " at " << k << "," << r;
    }
  }
}

// A window that does not lie wholly inside the target writes nothing.
TEST(MottlexResample, AWindowBesideTheTargetWritesNothing) {
  const Bytes src(16, 100);
  const std::array<int32_t, 4> windows[] = {{-1, 0, 2, 2}, {0, -1, 2, 2}, {3, 0, 2, 2},
                                            {0, 3, 2, 2},  {0, 0, 0, 2},  {0, 0, 2, 0}};
  for (const auto& [x, y, w, h] : windows) {
    Bytes out(4, 0xEE);
    resampleGrayWindow(out.data(), 4, 4, src.data(), 4, 4, x, y, w, h);
    EXPECT_EQ(out, Bytes(4, 0xEE)) << x << "," << y << " " << w << "x" << h;
  }
}

}  // namespace
}  // namespace mottlex
