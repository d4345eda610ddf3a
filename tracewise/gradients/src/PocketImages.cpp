#include "tracewise/gradients/PocketImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "products/shared/Hsluv.h"
#include "tracewise/gradients/ColorModels.h"

namespace tracewise {

namespace {

constexpr uint8_t kFrameAlpha = 76, kSliderFrameAlpha = 10;

void clear(const ImagePixels& image) {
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

void blendAt(const ImagePixels& image, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b,
             uint8_t a) {
  if (uint8_t* p = at(image, x, y)) blendPixel(p, r, g, b, a);
}

// The band's frame: rows 2 and 9 across columns 2..103, columns 2 and 103 between them.
void bandFrame(const ImagePixels& image) {
  for (int32_t x = 2; x <= 103; ++x) {
    put(image, x, 2, 0, 0, 0, kFrameAlpha);
    put(image, x, 9, 0, 0, 0, kFrameAlpha);
  }
  for (int32_t y = 3; y <= 8; ++y) {
    put(image, 2, y, 0, 0, 0, kFrameAlpha);
    put(image, 103, y, 0, 0, 0, kFrameAlpha);
  }
}

uint8_t byteOf16(double v) { return static_cast<uint8_t>(v / 65535 * 255); }

}  // namespace

void blendPixel(uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const int32_t below = pixel[3];
  const int32_t alpha = (std::min)(255, below * (255 - a) / 255 + a);
  const uint8_t fresh[3] = {b, g, r};
  for (int i = 0; i < 3; ++i)
    pixel[i] = static_cast<uint8_t>(
        (std::min)(255, (pixel[i] * below * (255 - a) / 255 + fresh[i] * a) / alpha));
  pixel[3] = static_cast<uint8_t>(alpha);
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
  clear(marks);
  if (model.stops.empty()) {
    clearPocketThumbnail(thumbnail);
    return;
  }
  uint16_t colours[100][3];
  uint8_t alphas[100];
  const bool transparent = model.hasTransparentStop();
  const RampSampler sampler(model);
  for (int32_t a = 0; a < 100; ++a) {
    const double t = a / 99.0;
    sampler.displayColorAt(t, colours[a]);
    alphas[a] = transparent ? static_cast<uint8_t>(std::floor(sampler.opacityAt(t) * 255 + 0.5))
                            : uint8_t{255};
  }
  clearPocketThumbnail(thumbnail);
  for (int32_t y = 3; y <= 8; ++y)
    for (int32_t a = 0; a < 100; ++a) {
      uint8_t c[3];
      for (int i = 0; i < 3; ++i) {
        const double offset = std::trunc(random() * 192 - 96);
        c[i] = byteOf16(std::clamp(colours[a][i] + offset, 0.0, 65535.0));
      }
      put(thumbnail, 3 + a, y, c[0], c[1], c[2], alphas[a]);
    }

  const size_t n = model.stops.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const GradientStop& s = model.stops[i];
    const double p =
        ((model.stops[i + 1].rampPoint - s.rampPoint) * s.midPoint / 1000 + s.rampPoint) / 1000;
    const int32_t m = static_cast<int32_t>(p * 100 + 2);
    blendAt(marks, m, 0, ui, ui, ui, 51);
    blendAt(marks, m - 1, 1, ui, ui, ui, 51);
    blendAt(marks, m, 1, ui, ui, ui, 204);
    blendAt(marks, m + 1, 1, ui, ui, ui, 51);
  }
  for (const GradientStop& s : model.stops) {
    const double x = std::round(s.rampPoint / 1000 * 500);
    const int32_t c = static_cast<int32_t>(x / 5);
    const int32_t shift = static_cast<int32_t>(std::round(s.rowOffset / 3.25));
    const uint8_t r = byteOf16(s.displayColor[0]), g = byteOf16(s.displayColor[1]),
                  b = byteOf16(s.displayColor[2]);
    for (int32_t row = 10 + shift; row <= 11 + shift; ++row) {
      blendAt(marks, c + 1, row, ui, ui, ui, 51);
      blendAt(marks, c + 2, row, r, g, b, 255);
      blendAt(marks, c + 3, row, ui, ui, ui, 51);
    }
    for (int32_t row = 12 + shift; row <= 13 + shift; ++row) {
      blendAt(marks, c, row, ui, ui, ui, 51);
      for (int32_t col = c + 1; col <= c + 3; ++col) {
        if (row == 13 + shift && col == c + 3 && s.color.hasCustomColor())
          blendAt(marks, col, row, 226, 226, 226, 255);
        else blendAt(marks, col, row, r, g, b, 255);
      }
      blendAt(marks, c + 4, row, ui, ui, ui, 51);
    }
    if (s.opacity < 0.999)
      for (int32_t row = 14 + shift; row <= 15 + shift; ++row)
        for (int32_t col = c + 1; col <= c + 3; ++col) blendAt(marks, col, row, ui, ui, ui, 127);
  }
}

void renderGradientPreview(const ImagePixels& image, const GradientModel& model,
                           const std::function<double()>& random, bool dither) {
  if (model.stops.size() < 2) return;
  const int32_t w = image.width, h = image.height;
  const bool transparent = model.hasTransparentStop();
  struct Sample {
    uint16_t rgb[3];
    uint8_t alpha;
  };
  const RampSampler sampler(model);
  auto sample = [&](double t) {
    Sample s{};
    sampler.displayColorAt(t, s.rgb);
    s.alpha = transparent ? static_cast<uint8_t>(sampler.opacityAt(t) * 255 + 0.5) : uint8_t{255};
    return s;
  };
  const bool radial = model.type == 1;
  std::vector<Sample> columns;
  if (!radial)
    for (int32_t k = 0; k + 2 < w; ++k) columns.push_back(sample(w > 3 ? k / double(w - 3) : 0));
  const double radius =
      std::sqrt(double(w - 2) * (w - 2) + double(h - 2) * (h - 2)) * 0.5 / std::sqrt(2.0);
  // Undithered, every inner row of a linear strip is the first one again.
  const bool copyRows = !radial && !dither && h > 3;
  for (int32_t y = 0; y < h; ++y) {
    if (copyRows && y > 1 && y < h - 1) {
      std::memcpy(image.rows + static_cast<size_t>(y) * image.stride, image.rows + image.stride,
                  static_cast<size_t>(w) * 4);
      continue;
    }
    for (int32_t x = 0; x < w; ++x) {
      if (y == 0 || y == h - 1 || x == 0 || x == w - 1) {
        put(image, x, y, 0x1A, 0x1A, 0x1A, 0xFF);
        continue;
      }
      Sample s;
      if (radial) {
        const double dx = (x - 1) + 0.5 - (w / 2 - 1), dy = (y - 1) + 0.5 - (h / 2 - 1);
        const double t =
            std::abs(dx) < radius ? std::clamp(std::hypot(dx, dy) / radius, 0.0, 1.0) : 1.0;
        s = sample(t);
      } else {
        s = columns[static_cast<size_t>(x - 1)];
      }
      uint8_t c[3];
      for (int i = 0; i < 3; ++i) {
        double v = s.rgb[i];
        if (dither) v = std::clamp(v + std::trunc(random() * 192 - 96), 0.0, 65535.0);
        c[i] = byteOf16(v);
      }
      put(image, x, y, c[0], c[1], c[2], s.alpha);
    }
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
