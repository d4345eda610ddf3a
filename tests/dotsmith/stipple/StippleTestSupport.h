// Rasters and a progress recorder for the generator's tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "dotsmith/stipple/Scatter.h"

namespace dotsmith::test {

// A raster of w x h pixels over (0, h) .. (w, 0) points, bytes from a function of the
// pixel's column and row.
struct Raster {
  std::vector<uint8_t> bytes;
  ToneRaster view;
  Raster(int64_t w, int64_t h, const std::function<uint8_t(int64_t, int64_t)>& at) {
    bytes.resize(static_cast<size_t>(w * h));
    for (int64_t r = 0; r < h; ++r)
      for (int64_t c = 0; c < w; ++c) bytes[static_cast<size_t>(r * w + c)] = at(c, r);
    view = {bytes.data(),          w, h, 0, static_cast<double>(h), static_cast<double>(w),
            static_cast<double>(h)};
  }
};

// Counts the host's cancel questions; answers yes from the `cancelFrom`-th one on.
struct Recorder : StippleProgress {
  int64_t questions = 0, cancelFrom = -1, lastDone = 0, lastTotal = 0;
  std::vector<int64_t> pointsAtQuestion;
  const std::vector<StipplePoint>* watched = nullptr;
  bool cancelled() override {
    ++questions;
    if (watched) pointsAtQuestion.push_back(static_cast<int64_t>(watched->size()));
    return cancelFrom >= 0 && questions >= cancelFrom;
  }
  void update(int64_t done, int64_t total) override {
    lastDone = done;
    lastTotal = total;
  }
};

}  // namespace dotsmith::test
