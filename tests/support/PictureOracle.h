// Whole pictures compared: a rendered picture (premultiplied ARGB32, as the renderer hands
// it out) composited over white paper, set beside the picture a test expects, pixel by
// pixel, within a mean and a largest difference of a channel (0..255). When they differ
// more, the before, after and expected pictures are written side by side into a PNG in a
// folder of its own below the temporary folder, and the message names it.
#pragma once

#include <gtest/gtest.h>
#include <lodepng.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qxhost/Document.h"

namespace qxtest {

// A picture of 0..255 channels, red, green, blue.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<std::array<double, 3>> rgb;
  const std::array<double, 3>& at(int x, int y) const {
    return rgb[static_cast<size_t>(y) * width + x];
  }
};

// One pixel of a rendered picture, unpremultiplied: its channels (0..1) and its alpha (0..1).
struct Coverage {
  std::array<double, 3> color{1, 1, 1};
  double alpha = 0;
};
inline Coverage coverageAt(const qxhost::doc::Pixels& p, int x, int y) {
  const uint32_t v = p.argb[static_cast<size_t>(y) * p.width + x];
  Coverage c;
  c.alpha = ((v >> 24) & 0xff) / 255.0;
  if (c.alpha <= 0) return c;
  for (int k = 0; k < 3; ++k)
    c.color[k] = std::min(1.0, ((v >> (16 - 8 * k)) & 0xff) / 255.0 / c.alpha);
  return c;
}

// The rendered picture as it shows on white paper.
inline RgbPicture overWhite(const qxhost::doc::Pixels& p) {
  RgbPicture out{p.width, p.height, {}};
  out.rgb.reserve(p.argb.size());
  for (uint32_t v : p.argb) {
    const double gap = 255.0 - ((v >> 24) & 0xff);
    out.rgb.push_back({((v >> 16) & 0xff) + gap, ((v >> 8) & 0xff) + gap, (v & 0xff) + gap});
  }
  return out;
}

// The expected picture made pixel by pixel from the before picture.
inline RgbPicture expectedFrom(const qxhost::doc::Pixels& before,
                               const std::function<std::array<double, 3>(const Coverage&)>& pixel) {
  RgbPicture out{before.width, before.height, {}};
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) out.rgb.push_back(pixel(coverageAt(before, x, y)));
  return out;
}

namespace detail {

inline std::string keepSideBySide(const std::string& name, const std::vector<RgbPicture>& pics) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("picture-oracle-" + name + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return "(no folder for the pictures)";
  const int h = pics.front().height, w = pics.front().width, gap = 4;
  const int total = static_cast<int>(pics.size()) * (w + gap) - gap;
  std::vector<unsigned char> rgba(static_cast<size_t>(total) * h * 4, 128);
  for (size_t i = 0; i < pics.size(); ++i)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t o = (static_cast<size_t>(y) * total + i * (w + gap) + x) * 4;
        for (int k = 0; k < 3; ++k)
          rgba[o + k] = static_cast<unsigned char>(std::clamp(pics[i].at(x, y)[k], 0.0, 255.0));
        rgba[o + 3] = 255;
      }
  const std::string file = pattern + "/before-after-expected.png";
  lodepng::encode(file, rgba, static_cast<unsigned>(total), static_cast<unsigned>(h));
  return file;
}

}  // namespace detail

// Whether `after` shows `expected` within the mean and the largest channel difference.
inline ::testing::AssertionResult picturesAgree(const std::string& name, const RgbPicture& before,
                                                const RgbPicture& after, const RgbPicture& expected,
                                                double meanLimit, double maxLimit) {
  if (after.width != expected.width || after.height != expected.height || after.rgb.empty())
    return ::testing::AssertionFailure() << name << ": the pictures differ in size";
  double sum = 0, largest = 0;
  int worstX = 0, worstY = 0;
  for (size_t i = 0; i < after.rgb.size(); ++i)
    for (int k = 0; k < 3; ++k) {
      const double d = std::abs(after.rgb[i][k] - expected.rgb[i][k]);
      sum += d;
      if (d > largest) {
        largest = d;
        worstX = static_cast<int>(i % after.width);
        worstY = static_cast<int>(i / after.width);
      }
    }
  const double mean = sum / (3.0 * after.rgb.size());
  if (mean <= meanLimit && largest <= maxLimit) return ::testing::AssertionSuccess();
  const std::array<double, 3> got = after.at(worstX, worstY), want = expected.at(worstX, worstY);
  return ::testing::AssertionFailure()
         << name << ": mean difference " << mean << " (limit " << meanLimit << "), largest "
         << largest << " (limit " << maxLimit << ") at (" << worstX << ", " << worstY << "): shows "
         << got[0] << " " << got[1] << " " << got[2] << ", expected " << want[0] << " " << want[1]
         << " " << want[2] << "; pictures in "
         << detail::keepSideBySide(name, {before, after, expected});
}

}  // namespace qxtest
