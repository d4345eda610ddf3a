// Scatterly's randomisation settings files read from any text: the reader never fails
// hard, every value of the section it read lies within the format's limits (ranges in
// order, lists bounded and clamped, the reference points and the live-effect values inside
// their types' limits), and what was read writes a file that reads back to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "plugin_base/QXFile.h"
#include "scatterly/Scatterly.h"
#include "scatterly/settings/SettingsFile.h"
#include "TextStream.h"

namespace {

using namespace scatterly;

void check(bool ok) {
  if (!ok) std::abort();
}
// Both bounds are inclusive, so -360 and 360 pass for a rotation; NaN and the infinities fail
// whatever the bounds are.
void inside(double v, double low, double high) { check(std::isfinite(v) && v >= low && v <= high); }
// An empty list passes. The cap is on the number of values, the bounds are on each value.
void list(const std::vector<double>& values, double low, double high) {
  check(values.size() <= 32767);
  for (double v : values) inside(v, low, high);
}
// Equal values pass, and a NaN in any place fails because its comparison is false. An infinite end
// can pass, so sections that need a bounded range also put their ends through inside().
void ordered(double low, double centre, double high) { check(low <= centre && centre <= high); }
void point(const RelativePoint& p) {
  check(p.relative == 0 || p.relative == 1);
  check(p.relative_type >= 0 && p.relative_type <= 3);
  check(p.orientation >= 0 && p.orientation <= 8);
  inside(p.absolute_x, -16384, 16384);
  inside(p.absolute_y, -16384, 16384);
}
void distribution(int32_t d) { check(d >= 0 && d <= 3); }

// The limits of the section of the kind read (the reader normalises only that one).
void checkSection(const KindSettings& r) {
  switch (r.kind) {
    case kRotation:
      distribution(r.rotation_distribution);
      list(r.rotation_set_values, -360, 360);
      inside(r.rotation_val_low, -360, 360);
      inside(r.rotation_val_high, -360, 360);
      // Both ends are already known to be within -360..360, so the order bounds the centre too:
      // with ends -30 and 45, a centre of 400 fails here.
      ordered(r.rotation_val_low, r.rotation_val_centre, r.rotation_val_high);
      point(r.rotation_tpoint);
      break;
    case kScaling:
      distribution(r.scalingH_distribution);
      distribution(r.scalingV_distribution);
      list(r.scalingH_set_values, 0.01, 100);
      list(r.scalingV_set_values, 0.01, 100);
      inside(r.scalingH_val_low, 0.01, 100);
      inside(r.scalingH_val_high, 0.01, 100);
      inside(r.scalingV_val_low, 0.01, 100);
      inside(r.scalingV_val_high, 0.01, 100);
      // Scaling is held to ordered ends alone; its centre values are not part of this check.
      check(r.scalingH_val_low <= r.scalingH_val_high && r.scalingV_val_low <= r.scalingV_val_high);
      point(r.scaling_tpoint);
      break;
    case kOffsetXY:
      list(r.offsetX_set_values, -16384, 16384);
      list(r.offsetY_set_values, -16384, 16384);
      ordered(r.offsetX_val_low, r.offsetX_val_centre, r.offsetX_val_high);
      ordered(r.offsetY_val_low, r.offsetY_val_centre, r.offsetY_val_high);
      break;
    case kOffsetDA:
      list(r.offsetA_set_values, -360, 360);
      ordered(r.offsetD_val_low, r.offsetD_val_centre, r.offsetD_val_high);
      ordered(r.offsetA_val_low, r.offsetA_val_centre, r.offsetA_val_high);
      check(r.offsetA_relative_endpoint_type >= 0 && r.offsetA_relative_endpoint_type <= 2);
      break;
    case kStrokeWeight:
      list(r.strokeweight_set_values, 0, 1000);
      ordered(r.strokeweight_val_low, r.strokeweight_val_centre, r.strokeweight_val_high);
      // The order checked above carries this cap of 1000 to the low and centre values as well.
      inside(r.strokeweight_val_high, 0, 1000);
      break;
    case kOpacity:
      list(r.opacity_set_values, 0, 1);
      inside(r.opacity_val_low, 0, 1);
      inside(r.opacity_val_high, 0, 1);
      ordered(r.opacity_val_low, r.opacity_val_centre, r.opacity_val_high);
      break;
    case kColor:
      check(r.color_set_values.size() <= 32767);
      for (const ColorEntry& c : r.color_set_values) {
        for (int i = 0; i < 4; ++i) inside(c.component(i), 0, 1);
        inside(c.tint, 0, 1);
      }
      inside(r.colorH_val_low, 0, 360);
      inside(r.colorH_val_high, 0, 360);
      inside(r.colorS_val_low, 0, 1);
      inside(r.colorS_val_high, 0, 1);
      inside(r.colorB_val_low, 0, 1);
      inside(r.colorB_val_high, 0, 1);
      // The S and B ranges must have ordered ends, while the H range need not: low 350 with high
      // 10 passes.
      check(r.colorS_val_low <= r.colorS_val_high && r.colorB_val_low <= r.colorB_val_high);
      break;
    case kLiveEffect: {
      check(r.leparam_type >= 0 && r.leparam_type < kLiveEffectTypeCount);
      for (int32_t type = 0; type < kScalarLiveEffectTypes; ++type) {
        const int32_t slot = liveEffectParamSlot(type);
        // A type without a slot has no entry in leparam_entries, and kNoSlot must not be used as
        // an index.
        if (slot == kNoSlot) continue;
        const LiveEffectParam& e = r.leparam_entries[static_cast<size_t>(slot)];
        list(e.set_values, leParamMinimum(type), leParamMaximum(type));
        distribution(e.distribution);
        // The range is compared for the selected type alone; entries of the other types answer
        // just for their list and distribution.
        if (type == r.leparam_type) ordered(e.val_low, e.val_centre, e.val_high);
      }
      break;
    }
    default: break;
  }
}

// Gives a record as text, so that two records can be compared without naming their fields.
std::string writtenText(const KindSettings& r) {
  TextStream out;
  writeSettingsFile(r, out);
  return out.text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KindSettings record;
  TextStream in(std::string(reinterpret_cast<const char*>(data), size));
  // A refused input ends the run here, before the half-read record is looked at.
  if (readSettingsFile(record, in) != 0) return 0;
  // This has to come before checkSection(), whose switch lets a kind without a case pass
  // unchecked.
  check(record.kind >= 0 && record.kind < kKindCount);
  checkSection(record);
  // The normalised record is a fixed point: its file reads back to the same text.
  const std::string once = writtenText(record);
  // A fresh record, so that a value the second reading misses cannot be supplied by the first.
  KindSettings again;
  TextStream back(once);
  check(readSettingsFile(again, back) == 0);
  // The comparison is with the first written text and not with the input, which may hold values
  // that were clamped: a rotation value of 500 brought to 360 must be written as 360 both times.
  check(writtenText(again) == once);
  return 0;
}
