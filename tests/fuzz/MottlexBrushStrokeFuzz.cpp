// Mottlex's stroke sampling and dab walk over any brush settings, pen words and points:
// every dab finite with its size at least 1, its opacity and roundness within range, and no
// more dabs than the walk took steps (each dab is at least one 0.005-point step after the
// last); a stroke ends (points are kept within +-128 so each input stays quick).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzBytes.h"
#include "mottlex/brushes/StrokeSampling.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qxfuzz::Bytes in{data, size};
  mottlex::BrushSettings b;
  b.size = 1 + in.byte() % 200;
  b.hardness = in.byte() % 101;
  b.opacity = in.byte() / 255.0;
  b.roundness = 0.1 + (in.byte() % 91) / 100.0;
  b.angle = in.byte() / 255.0 * 6.283;
  b.decreaseSpacing = (in.byte() & 1) != 0;
  b.sizeControl = in.byte() % 3;
  b.opacityControl = in.byte() % 3;
  b.roundnessAngleControl = in.byte() % 3;
  const int16_t pointer = static_cast<int16_t>(in.byte() % 4);
  const double scale = 1 + in.byte() % 4;
  mottlex::BrushStrokeState s;
  size_t samples = 0;
  while (in.more() && samples < 32) {
    mottlex::BrushSample p;
    p.x = static_cast<int8_t>(in.byte()) + in.byte() / 256.0;
    p.y = static_cast<int8_t>(in.byte()) + in.byte() / 256.0;
    p.pressure = in.raw<int16_t>();
    p.wheel = in.raw<int16_t>();
    p.tilt = in.raw<int16_t>();
    p.bearing = in.raw<int16_t>();
    p.rotation = in.raw<int16_t>();
    ++samples;
    if (!mottlex::addBrushSample(s, p, pointer)) {
      if (s.samples.size() == 1) mottlex::remakeFirstDab(s, b);
      continue;
    }
    if (s.dabs.empty()) mottlex::remakeFirstDab(s, b);
    else mottlex::appendSegmentDabs(s, b, scale);
  }
  check(s.dabs.size() <= s.walkPosition / mottlex::kWalkStep + 2);
  for (const mottlex::BrushStamp& d : s.dabs) {
    check(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.angle));
    check(d.size >= 1 && d.size <= 200);
    check(d.opacity >= 0 && d.opacity <= 1);
    check(d.roundness >= 0.1 - 1e-12 && d.roundness <= 1);
  }
  return 0;
}
