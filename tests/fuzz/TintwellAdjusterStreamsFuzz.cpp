// Curves', Levels' and Hue/Saturation's parameter streams and settings files over any
// bytes, and Duotone's curve table over any 13 values. The first byte picks the reader;
// what an adjuster read is validated, written again and read back to equal parameters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "products/shared/artkit/BinaryStream.h"
#include "tintwell/adjusters/Curves.h"
#include "tintwell/adjusters/DuotoneCurve.h"
#include "tintwell/adjusters/HueSaturation.h"
#include "tintwell/adjusters/Levels.h"

namespace {

using qxartkit::PMemory;

template <class Adjuster, class Same>
void streamRoundTrip(Adjuster& a, qxadjust::AdjustContext& context, const Same& same) {
  a.validateParameters();
  std::vector<uint8_t> bytes(1 << 16);
  PMemory out;
  out.attach(bytes.data(), bytes.size());
  a.writeStream(out);
  if (!out.isOk()) std::abort();
  Adjuster back(context);
  back.parametersChanged(true);
  PMemory in;
  in.attach(bytes.data(), out.position());
  if (back.readStream(in) != 0) std::abort();
  back.validateParameters();
  // The run marks (spot flags) are part of the comparison: both prepared alike. The
  // common options have their own round trip (AdjustStreamsFuzz); a foreign stream may
  // leave a NaN in the rich-black colour, which never equals itself, so both take the
  // factory options here.
  a.beginGo();
  back.beginGo();
  a.options = back.options = qxadjust::CommonAdjustmentOptions{};
  if (!same(a, back)) std::abort();
}

void curves(const uint8_t* data, size_t size, bool file) {
  std::vector<uint8_t> input(data, data + size);
  PMemory in;
  in.attach(input.data(), input.size());
  qxadjust::AdjustContext context;
  tintwell::SCurves a(context);
  a.parametersChanged(true);
  if (size > 0) a.fileChannel = data[0] % 2;
  const int32_t r =
      file ? a.readSettingsFile(in, size > 1 && data[1] % 2 ? "amp" : "ACV") : a.readStream(in);
  if (r != 0) return;
  a.beginGo();
  HostColor c{colorkind::kThree, {}};
  c.c.three = {0.25, 0.5, 0.75};
  a.adjustColorValues(c);
  streamRoundTrip(a, context, [](const tintwell::SCurves& x, const tintwell::SCurves& y) {
    return tintwell::sameCurvesParams(x, y);
  });
}

void levels(const uint8_t* data, size_t size, bool file) {
  std::vector<uint8_t> input(data, data + size);
  PMemory in;
  in.attach(input.data(), input.size());
  qxadjust::AdjustContext context;
  tintwell::SLevels a(context);
  a.parametersChanged(true);
  const int32_t r = file ? a.readSettingsFile(in, "ALV") : a.readStream(in);
  if (r != 0) return;
  streamRoundTrip(a, context, [](const tintwell::SLevels& x, const tintwell::SLevels& y) {
    return tintwell::sameLevelsParams(x, y);
  });
}

void hueSaturation(const uint8_t* data, size_t size) {
  qxadjust::AdjustContext context;
  tintwell::SHueSaturation a(context);
  a.parametersChanged(true);
  if (a.readBlock(data, size) != 0) return;
  a.validateParameters();
  a.beginGo();
  HostColor c{colorkind::kThree, {}};
  c.c.three = {0.9, 0.3, 0.1};
  a.adjustColorValues(c);
  uint8_t block[tintwell::SHueSaturation::kBlockBytes];
  a.writeBlock(block);
  tintwell::SHueSaturation b(context);
  if (b.readBlock(block, sizeof block) != 0) std::abort();
  uint8_t again[sizeof block];
  b.writeBlock(again);
  if (std::memcmp(block, again, sizeof block) != 0) std::abort();
}

void duotoneCurve(const uint8_t* data, size_t size) {
  tintwell::DuotoneCurve curve{};
  for (size_t k = 0; k < curve.size(); ++k)
    curve[k] =
        static_cast<int16_t>(2 * k + 1 < size ? (data[2 * k] << 8 | data[2 * k + 1]) % 1001 : -1);
  for (int32_t count : {255, 166}) {
    const auto t = tintwell::duotoneCurveTable(curve, count);
    if (t.size() != static_cast<size_t>(count) + 1) std::abort();
    for (int32_t v : t)
      if (v < 0 || v > count) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* rest = data + 1;
  const size_t n = size - 1;
  switch (data[0] % 6) {
    case 0: curves(rest, n, false); break;
    case 1: curves(rest, n, true); break;
    case 2: levels(rest, n, false); break;
    case 3: levels(rest, n, true); break;
    case 4: hueSaturation(rest, n); break;
    default: duotoneCurve(rest, n); break;
  }
  return 0;
}
