// Vestora's preference keys and an editor's contour defaults read from a preference store
// whose every value (flags, numbers, colour, ramp and contour blocks) comes from the input.
// Every number read must be inside its range, and the blocks in shape.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "PreferenceInput.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/settings/ContourEffect.h"
#include "vestora/settings/VestoraPreferences.h"

namespace {

const HostPreferenceSuite kSuite = qxfuzz::PreferenceInput::suite();

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  sAIPreference = &kSuite;
  qxfuzz::PreferenceInput::start(data + 1, size - 1);
  const double scales[] = {1, 10, 0.25, 0, -1, INFINITY, NAN};
  const double scale = scales[data[0] % 7];

  vestora::VestoraPreferences p;
  p.read(scale);
  check(p.general.customResolution1 >= 1 && p.general.customResolution1 <= 2400);
  check(p.architect.terminusDashCount >= 1 && p.architect.terminusDashCount <= 9);
  check(!std::isnan(p.offset.distance) && !std::isnan(p.curvature.scale));
  check(p.curvature.scale >= 1 && p.curvature.scale <= 100000);
  check(p.curvature.colorScheme.count >= 2 &&
        p.curvature.colorScheme.count <= vestora::GradientRamp::kMaxStops);
  check(p.offset.strokeColor.label[pluginbase::kLabelUnits - 1] == 0);
  const int32_t kind = p.offset.fillColor.kind;
  check(kind == colorkind::kFour || kind == colorkind::kThree || kind == colorkind::kCustom);

  vestora::Contour contour;
  vestora::readContourPreferences(contour, "DS");
  const vestora::ContourCurve& c = contour.curve;
  check(c.pointCount >= 2 && c.pointCount <= vestora::ContourCurve::kMaxPoints);
  check(c.points[0].input >= 0 && c.points[c.pointCount - 1].input <= 255);
  for (int i = 1; i < c.pointCount; ++i) check(c.points[i].input >= c.points[i - 1].input + 4);
  sAIPreference = nullptr;
  return 0;
}
