#include "tracewise/gradients/PocketImages.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "products/shared/Hsluv.h"
#include "tracewise/gradients/ColorModels.h"
#include "tracewise/gradients/Dither.h"

namespace tracewise {

namespace {

constexpr uint8_t kFrameAlpha = 76, kSliderFrameAlpha = 10;

void clear(const ImagePixels& image) {
  if (image.width > 0 && image.height > 0 && image.stride == static_cast<size_t>(image.width) * 4) {
    // Rows without a gap between them: one run.
    std::memset(image.rows, 0, image.stride * static_cast<size_t>(image.height));
    return;
  }
  for (int32_t y = 0; y < image.height; ++y)
    std::memset(image.rows + static_cast<size_t>(y) * image.stride, 0,
                static_cast<size_t>(image.width) * 4);
}

uint8_t* at(const ImagePixels& image, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return nullptr;
  return image.rows + static_cast<size_t>(y) * image.stride + static_cast<size_t>(x) * 4;
}

void put(const ImagePixels& image, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b,
         uint8_t a) {
  if (uint8_t* p = at(image, x, y)) {
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = a;
  }
}

// blendPixel, written out where it is called (its alphas are mostly constants there).
inline void blendInto(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const int32_t below = pixel[3];
  // Over nothing, or fully opaque, the blend is the fresh colour at its own alpha (the sums
  // below give exactly that): no divisions.
  if (a == 255 || below == 0) {
    pixel[0] = b, pixel[1] = g, pixel[2] = r, pixel[3] = a;
    return;
  }
  const uint8_t fresh[3] = {b, g, r};
  // Over an opaque pixel the alpha stays 255 and each sum is old x (255 - a) + fresh x a,
  // divided by 255 (a constant divisor).
  if (below == 255) {
    for (int i = 0; i < 3; ++i)
      pixel[i] = static_cast<uint8_t>((pixel[i] * (255 - a) + fresh[i] * a) / 255);
    return;
  }
  const int32_t alpha = (std::min)(255, below * (255 - a) / 255 + a);
  // Each sum is below 2^17 and alpha 1..255: the quotient is a product with alpha's
  // reciprocal, 2^25 / alpha rounded up, shifted back (exact for such sums and divisors).
  static constexpr auto kReciprocals = [] {
    std::array<uint64_t, 256> table{};
    for (uint64_t d = 1; d < 256; ++d) table[d] = ((uint64_t{1} << 25) + d - 1) / d;
    return table;
  }();
  const uint64_t reciprocal = kReciprocals[static_cast<size_t>(alpha)];
  for (int i = 0; i < 3; ++i) {
    const auto sum = static_cast<uint64_t>(pixel[i] * below * (255 - a) / 255 + fresh[i] * a);
    pixel[i] = static_cast<uint8_t>((std::min)(uint64_t{255}, (sum * reciprocal) >> 25));
  }
  pixel[3] = static_cast<uint8_t>(alpha);
}

void blendAt(const ImagePixels& image, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b,
             uint8_t a) {
  if (uint8_t* p = at(image, x, y)) blendInto(p, r, g, b, a);
}

// The band's frame: rows 2 and 9 across columns 2..103, columns 2 and 103 between them.
void bandFrame(const ImagePixels& image) {
  if (image.width > 103 && image.height > 9) {
    // Inside the image: written straight into its rows.
    const uint8_t pixel[4] = {0, 0, 0, kFrameAlpha};
    uint8_t* top = image.rows + 2 * image.stride + 2 * 4;
    uint8_t* bottom = image.rows + 9 * image.stride + 2 * 4;
    for (int32_t x = 0; x < 102; ++x) {
      std::memcpy(top + 4 * x, pixel, 4);
      std::memcpy(bottom + 4 * x, pixel, 4);
    }
    for (int32_t y = 3; y <= 8; ++y) {
      uint8_t* line = image.rows + static_cast<size_t>(y) * image.stride;
      std::memcpy(line + 2 * 4, pixel, 4);
      std::memcpy(line + 103 * 4, pixel, 4);
    }
    return;
  }
  for (int32_t x = 2; x <= 103; ++x) {
    put(image, x, 2, 0, 0, 0, kFrameAlpha);
    put(image, x, 9, 0, 0, 0, kFrameAlpha);
  }
  for (int32_t y = 3; y <= 8; ++y) {
    put(image, 2, y, 0, 0, 0, kFrameAlpha);
    put(image, 103, y, 0, 0, 0, kFrameAlpha);
  }
}

constexpr uint8_t byteOf16(double v) { return static_cast<uint8_t>(v / 65535 * 255); }

// byteOf16 of a 16-bit channel in integers: v / 65535 * 255 is v / 257, and the real-number
// form can land just under a whole number only where v is a multiple of 257 (elsewhere the
// quotient is at least 1/257 away from one), so those 256 channels are taken from it.
uint8_t byteOfChannel(uint16_t v) {
  static constexpr auto kMultiples = [] {
    std::array<uint8_t, 256> table{};
    for (uint32_t k = 0; k < 256; ++k) table[k] = byteOf16(257.0 * k);
    return table;
  }();
  const uint32_t quotient = v / 257u;
  return v == quotient * 257u ? kMultiples[quotient] : static_cast<uint8_t>(quotient);
}

// std::round(offset / 3.25) of a whole offset: offset / 3.25 is 4 * offset / 13, which is
// never within 1/26 of a half, so the nearest whole number is worked in integers.
int32_t rowShiftOf(int32_t offset) {
  const int64_t eight = int64_t{8} * offset;
  return static_cast<int32_t>(eight >= 0 ? (eight + 13) / 26 : -((13 - eight) / 26));
}

// std::round (halves away from zero) without the library call: the fraction v - trunc(v) is
// exact for |v| < 2^52, so it is compared with one half as it stands.
double roundHalfAway(double v) {
  if (!(std::abs(v) < 0x1p52)) return std::round(v);
  const auto whole = static_cast<double>(static_cast<int64_t>(v));
  const double fraction = v - whole;
  if (fraction >= 0.5) return whole + 1;
  if (fraction <= -0.5) return whole - 1;
  return whole;
}

// `count` pixels from `out` (blue, green, red, alpha), pixel k of colour `rgb[k]` and alpha
// `alpha[k]`, each channel dithered by the next of `reals` (three a pixel, red first).
void ditherRow(uint8_t* out, const uint16_t (*rgb)[3], const uint8_t* alpha, const double* reals,
               int32_t count) {
  ditherPixels(&rgb[0][0], reals, alpha, out, static_cast<size_t>((std::max)(0, count)));
}

// memcpy through the library's own routine: for a few hundred bytes of a size fixed at
// compile time the compiler otherwise picks a string instruction that is slower here.
#if defined(__GNUC__)
__attribute__((noipa))
#endif
void copyBytes(void* to, const void* from, size_t n) {
  std::memcpy(to, from, n);
}

// `count` pixels of `row` into the image from (x, y), those inside it.
void putRow(const ImagePixels& image, int32_t x, int32_t y, const uint8_t* row, int32_t count) {
  if (y < 0 || y >= image.height) return;
  const int32_t from = (std::max)(0, -x), to = (std::min)(count, image.width - x);
  if (from >= to) return;
  std::memcpy(image.rows + static_cast<size_t>(y) * image.stride +
                  static_cast<size_t>(x + from) * 4,
              row + static_cast<size_t>(from) * 4, static_cast<size_t>(to - from) * 4);
}

}  // namespace

DrawBlock drawsOf(const std::function<double()>& random) {
  return [random](double* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = random();
  };
}

void blendPixel(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  blendInto(pixel, r, g, b, a);
}

void drawSliderFrame(const ImagePixels& image, uint8_t ui) {
  clear(image);
  for (int32_t x = 3; x <= 104; ++x) {
    put(image, x, 0, ui, ui, ui, kSliderFrameAlpha);
    put(image, x, 5, ui, ui, ui, kSliderFrameAlpha);
  }
  for (int32_t y = 1; y <= 4; ++y) {
    put(image, 3, y, ui, ui, ui, kSliderFrameAlpha);
    put(image, 104, y, ui, ui, ui, kSliderFrameAlpha);
  }
}

void clearPocketThumbnail(const ImagePixels& image) {
  clear(image);
  bandFrame(image);
}

void renderPocketThumbnail(const ImagePixels& thumbnail, const ImagePixels& marks,
                           const GradientModel& model, const std::function<double()>& random,
                           uint8_t ui) {
  renderPocketThumbnail(thumbnail, marks, model, drawsOf(random), ui);
}

void renderPocketThumbnail(const ImagePixels& thumbnail, const ImagePixels& marks,
                           const GradientModel& model, const DrawBlock& draws, uint8_t ui) {
  clear(marks);
  if (model.stops.empty()) {
    clearPocketThumbnail(thumbnail);
    return;
  }
  constexpr int32_t kBandRows = 6, kBandColumns = 100;
  // The band's positions a / 99, worked out once.
  static constexpr auto kPositions = [] {
    std::array<double, kBandColumns> t{};
    for (int32_t a = 0; a < kBandColumns; ++a) t[static_cast<size_t>(a)] = a / 99.0;
    return t;
  }();
  // The band's colours and alphas, the one row repeated for all six: the rows are dithered in
  // one run of 600 pixels.
  uint16_t colours[kBandRows * kBandColumns][3];
  uint8_t alphas[kBandRows * kBandColumns];
  const RampSampler sampler(model);
  sampler.displayColorsAt(kPositions.data(), kBandColumns, &colours[0][0]);
  sampler.alphaBytesAt(kPositions.data(), kBandColumns, alphas);
  for (int32_t y = 1; y < kBandRows; ++y) {
    copyBytes(colours[y * kBandColumns], colours[0], sizeof colours[0] * kBandColumns);
    copyBytes(alphas + y * kBandColumns, alphas, kBandColumns);
  }
  // The band's 6 x 100 pixels take three draws each, row by row, in pixel order.
  double reals[kBandRows * kBandColumns * 3];
  draws(reals, std::size(reals));
  uint8_t band[kBandRows * kBandColumns * 4];
  ditherRow(band, colours, alphas, reals, kBandRows * kBandColumns);
  const auto bandRow = [&](int32_t y) { return band + static_cast<size_t>(y) * kBandColumns * 4; };
  if (thumbnail.width >= kBandColumns + 3 && thumbnail.height >= kBandRows + 3) {
    // The band covers its pixels whole: the rest is cleared and the band's rows copied in.
    const size_t rowBytes = static_cast<size_t>(thumbnail.width) * 4;
    const auto clearRows = [&](int32_t from, int32_t to) {
      uint8_t* line = thumbnail.rows + static_cast<size_t>(from) * thumbnail.stride;
      if (thumbnail.stride == rowBytes) {
        std::memset(line, 0, rowBytes * static_cast<size_t>(to - from));
        return;
      }
      for (int32_t y = from; y < to; ++y, line += thumbnail.stride) std::memset(line, 0, rowBytes);
    };
    clearRows(0, 3);
    clearRows(kBandRows + 3, thumbnail.height);
    for (int32_t y = 3; y < kBandRows + 3; ++y) {
      uint8_t* line = thumbnail.rows + static_cast<size_t>(y) * thumbnail.stride;
      std::memset(line, 0, 3 * 4);
      copyBytes(line + 3 * 4, bandRow(y - 3), kBandColumns * 4);
      std::memset(line + (kBandColumns + 3) * 4, 0, rowBytes - (kBandColumns + 3) * 4);
    }
    bandFrame(thumbnail);
  } else {
    clearPocketThumbnail(thumbnail);
    for (int32_t y = 0; y < kBandRows; ++y) putRow(thumbnail, 3, y + 3, bandRow(y), kBandColumns);
  }

  const size_t n = model.stops.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const GradientStop& s = model.stops[i];
    const double p =
        ((model.stops[i + 1].rampPoint - s.rampPoint) * s.midPoint / 1000 + s.rampPoint) / 1000;
    const int32_t m = static_cast<int32_t>(p * 100 + 2);
    if (m >= 1 && m + 1 < marks.width && marks.height >= 2) {
      uint8_t* top = marks.rows + static_cast<size_t>(m) * 4;
      uint8_t* below = top + marks.stride;
      blendInto(top, ui, ui, ui, 51);
      blendInto(below - 4, ui, ui, ui, 51);
      blendInto(below, ui, ui, ui, 204);
      blendInto(below + 4, ui, ui, ui, 51);
      continue;
    }
    blendAt(marks, m, 0, ui, ui, ui, 51);
    blendAt(marks, m - 1, 1, ui, ui, ui, 51);
    blendAt(marks, m, 1, ui, ui, ui, 204);
    blendAt(marks, m + 1, 1, ui, ui, ui, 51);
  }
  for (const GradientStop& s : model.stops) {
    const double x = roundHalfAway(s.rampPoint / 1000 * 500);
    // x is whole: x / 5 truncated is the integer quotient.
    const int32_t c =
        std::abs(x) < 0x1p31 ? static_cast<int32_t>(x) / 5 : static_cast<int32_t>(x / 5);
    const int32_t shift = rowShiftOf(s.rowOffset);
    const uint8_t r = byteOfChannel(s.displayColor[0]), g = byteOfChannel(s.displayColor[1]),
                  b = byteOfChannel(s.displayColor[2]);
    const bool custom = s.color.hasCustomColor(), translucent = s.opacity < 0.999;
    const int32_t top = 10 + shift, rows = translucent ? 6 : 4;
    if (c >= 0 && c + 4 < marks.width && top >= 0 && top + rows <= marks.height) {
      // The whole mark lies inside the image: its pixels are reached straight through the
      // rows. The stop's own colour is opaque, so it is written rather than blended.
      // Pixels as whole words (blue lowest): written at once, with no bytes to gather first.
      static_assert(std::endian::native == std::endian::little);
      const uint32_t colour =
          uint32_t{b} | uint32_t{g} << 8 | uint32_t{r} << 16 | uint32_t{255} << 24;
      const uint32_t corner = custom ? 0xFFE2E2E2u : colour;
      const size_t stride = marks.stride;
      uint8_t* line = marks.rows + static_cast<size_t>(top) * stride + static_cast<size_t>(c) * 4;
      for (int32_t k = 0; k < 2; ++k, line += stride) {
        blendInto(line + 4, ui, ui, ui, 51);
        std::memcpy(line + 8, &colour, 4);
        blendInto(line + 12, ui, ui, ui, 51);
      }
      for (int32_t k = 0; k < 2; ++k, line += stride) {
        blendInto(line, ui, ui, ui, 51);
        std::memcpy(line + 4, &colour, 4);
        std::memcpy(line + 8, &colour, 4);
        std::memcpy(line + 12, k == 1 ? &corner : &colour, 4);
        blendInto(line + 16, ui, ui, ui, 51);
      }
      if (translucent)
        for (int32_t k = 0; k < 2; ++k, line += stride)
          for (int32_t col = 1; col <= 3; ++col) blendInto(line + 4 * col, ui, ui, ui, 127);
      continue;
    }
    for (int32_t row = top; row <= top + 1; ++row) {
      blendAt(marks, c + 1, row, ui, ui, ui, 51);
      blendAt(marks, c + 2, row, r, g, b, 255);
      blendAt(marks, c + 3, row, ui, ui, ui, 51);
    }
    for (int32_t row = top + 2; row <= top + 3; ++row) {
      blendAt(marks, c, row, ui, ui, ui, 51);
      for (int32_t col = c + 1; col <= c + 3; ++col) {
        if (row == top + 3 && col == c + 3 && custom) blendAt(marks, col, row, 226, 226, 226, 255);
        else blendAt(marks, col, row, r, g, b, 255);
      }
      blendAt(marks, c + 4, row, ui, ui, ui, 51);
    }
    if (translucent)
      for (int32_t row = top + 4; row <= top + 5; ++row)
        for (int32_t col = c + 1; col <= c + 3; ++col) blendAt(marks, col, row, ui, ui, ui, 127);
  }
}

void renderGradientPreview(const ImagePixels& image, const GradientModel& model,
                           const std::function<double()>& random, bool dither) {
  renderGradientPreview(image, model, drawsOf(random), dither);
}

void renderGradientPreview(const ImagePixels& image, const GradientModel& model,
                           const DrawBlock& draws, bool dither) {
  if (model.stops.size() < 2) return;
  const int32_t w = image.width, h = image.height;
  if (w <= 0 || h <= 0) return;
  const bool transparent = model.hasTransparentStop();
  const RampSampler sampler(model);
  const int32_t inner = (std::max)(0, w - 2);
  // One row's colours and alphas, and the dither's draws for it.
  std::vector<uint16_t> rgb(static_cast<size_t>(inner) * 3);
  std::vector<uint8_t> alpha(static_cast<size_t>(inner));
  // The draws are taken several rows at a time (in order, so the same reals reach the same
  // pixels), as long blocks are cheaper to draw; some thousand at a time, which stay in the
  // processor's caches until the rows are dithered.
  const size_t rowReals = static_cast<size_t>(inner) * 3;
  const int32_t ditheredRows = (std::max)(0, h - 2);
  constexpr size_t kRealsAtOnce = 65536;
  const int32_t rowsAtOnce = static_cast<int32_t>(
      (std::min)(static_cast<size_t>((std::max)(1, ditheredRows)),
                 (std::max)(size_t{1}, rowReals == 0 ? size_t{1} : kRealsAtOnce / rowReals)));
  // Not zeroed first: every real is drawn before it is read.
  const std::unique_ptr<double[]> reals(
      new double[dither ? rowReals * static_cast<size_t>(rowsAtOnce) : 0]);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  // A row's positions, and its colours and alphas from them.
  std::vector<double> positions(static_cast<size_t>(inner)), opacity;
  if (transparent) opacity.resize(static_cast<size_t>(inner));
  std::fill(alpha.begin(), alpha.end(), uint8_t{255});
  const auto sampleRow = [&] {
    sampler.displayColorsAt(positions.data(), positions.size(), rgb.data());
    if (!transparent) return;
    sampler.opacitiesAt(positions.data(), positions.size(), opacity.data());
    for (size_t k = 0; k < opacity.size(); ++k)
      alpha[k] = static_cast<uint8_t>(opacity[k] * 255 + 0.5);
  };
  const bool radial = model.type == 1;
  if (!radial) {
    for (int32_t k = 0; k < inner; ++k)
      positions[static_cast<size_t>(k)] = w > 3 ? k / double(w - 3) : 0;
    sampleRow();
  }
  const double radius =
      std::sqrt(double(w - 2) * (w - 2) + double(h - 2) * (h - 2)) * 0.5 / std::sqrt(2.0);
  const uint8_t frame[4] = {0x1A, 0x1A, 0x1A, 0xFF};
  auto frameRow = [&](int32_t y) {
    for (int32_t x = 0; x < w; ++x) std::memcpy(&row[static_cast<size_t>(x) * 4], frame, 4);
    putRow(image, 0, y, row.data(), w);
  };
  // Undithered, every inner row of a linear strip is the first one again.
  const bool copyRows = !radial && !dither && h > 3;
  for (int32_t y = 0; y < h; ++y) {
    if (y == 0 || y == h - 1) {
      frameRow(y);
      continue;
    }
    if (copyRows && y > 1) {
      std::memcpy(image.rows + static_cast<size_t>(y) * image.stride, image.rows + image.stride,
                  static_cast<size_t>(w) * 4);
      continue;
    }
    if (radial) {
      for (int32_t x = 1; x + 1 < w; ++x) {
        const double dx = (x - 1) + 0.5 - (w / 2 - 1), dy = (y - 1) + 0.5 - (h / 2 - 1);
        positions[static_cast<size_t>(x - 1)] =
            std::abs(dx) < radius ? std::clamp(std::hypot(dx, dy) / radius, 0.0, 1.0) : 1.0;
      }
      sampleRow();
    }
    std::memcpy(&row[0], frame, 4);
    std::memcpy(&row[static_cast<size_t>(w - 1) * 4], frame, 4);
    const auto* colours = reinterpret_cast<const uint16_t(*)[3]>(rgb.data());
    if (dither) {
      const int32_t i = (y - 1) % rowsAtOnce;
      if (i == 0)
        draws(reals.get(),
              rowReals * static_cast<size_t>((std::min)(rowsAtOnce, ditheredRows - (y - 1))));
      ditherRow(&row[4], colours, alpha.data(), &reals[rowReals * static_cast<size_t>(i)], inner);
    } else {
      for (int32_t k = 0; k < inner; ++k) {
        uint8_t* p = &row[static_cast<size_t>(k + 1) * 4];
        p[2] = byteOf16(colours[k][0]);
        p[1] = byteOf16(colours[k][1]);
        p[0] = byteOf16(colours[k][2]);
        p[3] = alpha[static_cast<size_t>(k)];
      }
    }
    putRow(image, 0, y, row.data(), w);
  }
}

}  // namespace tracewise

namespace tracewise {

namespace {

int componentCountOfModel(int32_t model) {
  switch (model) {
    case 0:
    case 5: return 1;
    case 4: return 4;
    default: return 3;
  }
}

uint8_t byteOfUnit(double v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// The colour of ramp pixel j of a component, as bytes.
void rampColour(const SliderRampInput& in, int component, int j, uint8_t out[3]) {
  const double v = (j + 1) / 100.0;
  const uint8_t ramp = static_cast<uint8_t>(std::lround(v * 255));
  double c[4] = {in.values[0], in.values[1], in.values[2], in.values[3]};
  c[component] = v;
  double rgb[3] = {0, 0, 0};
  switch (in.model) {
    case 0: out[0] = out[1] = out[2] = static_cast<uint8_t>(255 - ramp); return;
    case 1:
      for (int i = 0; i < 3; ++i) out[i] = i == component ? ramp : byteOfUnit(in.values[i]);
      return;
    case 2: hsbToRgb(c[0] * 360, c[1], c[2], rgb); break;
    case 3: {
      qxshared::hsluvToRgb({c[0] * 360, c[1] * 100, c[2] * 100}, rgb);
      break;
    }
    case 4:
      if (in.cmykToRgb) in.cmykToRgb(c, rgb);
      break;
    default: {
      const double w = (100 - j) / 100.0;
      for (int i = 0; i < 3; ++i)
        out[i] =
            static_cast<uint8_t>(((65535 - in.tintRGB16[i]) * w + in.tintRGB16[i]) / 65535 * 255);
      return;
    }
  }
  for (int i = 0; i < 3; ++i) out[i] = byteOfUnit(rgb[i]);
}

}  // namespace

void renderChannelSliderRamp(const ImagePixels& image, const SliderRampInput& input,
                             int component) {
  if (component < 0 || component >= componentCountOfModel(input.model)) return;
  for (int j = 0; j < 100; ++j) {
    uint8_t rgb[3];
    rampColour(input, component, j, rgb);
    for (int32_t y = 1; y <= 4; ++y) put(image, 4 + j, y, rgb[0], rgb[1], rgb[2], 255);
  }
}

}  // namespace tracewise

namespace tracewise {

namespace {

constexpr int32_t kChipSize = 13, kChipsPerRow = 14, kGridRows = 3, kChipPitch = 14;

// Row 10 and 11 of a spot colour's chip, from column 7 and 6: b black, w white.
constexpr const char* kSpotRow10 = "bwwbbw";
constexpr const char* kSpotRow11 = "bwwwbbw";

}  // namespace

void drawSwatchChip(const ImagePixels& image, int32_t x, int32_t y, const SwatchChip& chip) {
  uint8_t c[3];
  for (int i = 0; i < 3; ++i) c[i] = byteOf16(chip.rgb16[i]);
  for (int32_t r = 0; r < kChipSize; ++r)
    for (int32_t k = 0; k < kChipSize; ++k) {
      char what = 'c';
      if (chip.custom && r >= 5) {
        const int32_t coloured = 17 - r;
        what = k < coloured ? 'c' : (k == coloured ? 'b' : 'w');
        if (chip.spot && (r == 10 || r == 11)) {
          const char* row = r == 10 ? kSpotRow10 : kSpotRow11;
          const int32_t from = r == 10 ? 7 : 6;
          what = k < from ? 'c' : row[k - from];
        }
      }
      if (what == 'c') put(image, x + k, y + r, c[0], c[1], c[2], 255);
      else if (what == 'b') put(image, x + k, y + r, 0, 0, 0, 255);
      else put(image, x + k, y + r, 255, 255, 255, 255);
    }
}

void renderDragChip(const ImagePixels& image, const SwatchChip& chip) {
  clear(image);
  drawSwatchChip(image, 0, 0, chip);
}

void renderSwatchGrid(const ImagePixels& grid, const ImagePixels& disabled,
                      const std::vector<SwatchChip>& entries, size_t scrollRow, bool darkUI) {
  clear(grid);
  clear(disabled);
  const size_t first = scrollRow * kChipsPerRow;
  const uint8_t cover = darkUI ? 66 : 220;
  for (size_t k = 0; first + k < entries.size() && k < kChipsPerRow * kGridRows; ++k) {
    const int32_t x = kChipPitch * static_cast<int32_t>(k % kChipsPerRow) + 1;
    const int32_t y = kChipPitch * static_cast<int32_t>(k / kChipsPerRow);
    drawSwatchChip(grid, x, y, entries[first + k]);
    for (int32_t r = 0; r < kChipSize; ++r)
      for (int32_t i = 0; i < kChipSize; ++i) put(disabled, x + i, y + r, cover, cover, cover, 191);
  }
}

}  // namespace tracewise
