// What the main panel shows of a record: the items each kind's (or live-effect parameter's)
// values, switches and field set-ups go to, its distributions, its value lists and the
// reference point it edits.
#include "MainPanel_p.h"

namespace scatterly::panel::detail {

// Points into the record itself, so writes through the result change the record. A type without a
// slot gives null, which callers have to test for.
LiveEffectParam* slotOf(KindSettings& r) {
  const int32_t slot = liveEffectParamSlot(r.leparam_type);
  return slot >= 0 ? &r.leparam_entries[size_t(slot)] : nullptr;
}

// The initialisers are matched by position: the distance's switch and step switch, the angle's
// two, then low, centre, high and step value of the distance and of the angle. Two swapped
// pointers of one type would still compile and tie a field to the wrong value.
PositionFields positionOf(KindSettings& r) {
  if (r.leparam_type == kBlockShadowPositionType)
    return {
        &r.leparam_qxblockshadowpositionD_rangeEnable, &r.leparam_qxblockshadowpositionD_step,
        &r.leparam_qxblockshadowpositionA_rangeEnable, &r.leparam_qxblockshadowpositionA_step,
        &r.leparam_qxblockshadowpositionD_val_low,     &r.leparam_qxblockshadowpositionD_val_centre,
        &r.leparam_qxblockshadowpositionD_val_high,    &r.leparam_qxblockshadowpositionD_step_val,
        &r.leparam_qxblockshadowpositionA_val_low,     &r.leparam_qxblockshadowpositionA_val_centre,
        &r.leparam_qxblockshadowpositionA_val_high,    &r.leparam_qxblockshadowpositionA_step_val};
  // Any type other than the block shadow's ends up here, so callers check editsPosition first, as
  // liveEffectValues does.
  return {&r.leparam_dropshadowpositionD_rangeEnable, &r.leparam_dropshadowpositionD_step,
          &r.leparam_dropshadowpositionA_rangeEnable, &r.leparam_dropshadowpositionA_step,
          &r.leparam_dropshadowpositionD_val_low,     &r.leparam_dropshadowpositionD_val_centre,
          &r.leparam_dropshadowpositionD_val_high,    &r.leparam_dropshadowpositionD_step_val,
          &r.leparam_dropshadowpositionA_val_low,     &r.leparam_dropshadowpositionA_val_centre,
          &r.leparam_dropshadowpositionA_val_high,    &r.leparam_dropshadowpositionA_step_val};
}

namespace {

// One range (low 25, centre 26, high 27) with its step (37, 38).
void addSingleRange(KindValues& v, double& low, double& centre, double& high, double& step,
                    int32_t& stepOn, double factor) {
  // The factor turns the stored number into the one shown: with 100, a stored 0.25 stands as 25 in
  // the field. The step takes the same factor because it is in the same unit as the range.
  v.reals.insert(
      v.reals.end(),
      {{25, &low, factor}, {26, &centre, factor}, {27, &high, factor}, {38, &step, factor}});
  v.flags.push_back({37, &stepOn});
}

KindValues rotationValues(KindSettings& r) {
  KindValues v;
  addSingleRange(v, r.rotation_val_low, r.rotation_val_centre, r.rotation_val_high,
                 r.rotation_step_val, r.rotation_step, 1);
  // Each set-up holds its items, lowest and highest value, units and number of decimals. The step
  // (38) has a set-up of its own because it starts at 0, while the range and the list's field (9)
  // go down to -360.
  v.fields = {{{25, 26, 27, 9}, -360, 360, kUnitDegrees, 3}, {{38}, 0, 360, kUnitDegrees, 3}};
  v.flags.insert(v.flags.end(), {{50, &r.rotation_affect_objects},
                                 {51, &r.rotation_affect_patterns},
                                 {52, &r.rotation_affect_gradients}});
  return v;
}

// Each axis has its own range switch (28, 29) and three values, but both share the one step (37,
// 38). Items 30 to 35 serve other kinds too, so an item number means something only together with
// the record's kind.
KindValues scalingValues(KindSettings& r) {
  KindValues v;
  v.reals = {{30, &r.scalingH_val_low, 100},    {31, &r.scalingH_val_centre, 100},
             {32, &r.scalingH_val_high, 100},   {33, &r.scalingV_val_low, 100},
             {34, &r.scalingV_val_centre, 100}, {35, &r.scalingV_val_high, 100},
             {38, &r.scaling_step_val, 100}};
  v.flags = {{28, &r.scalingH_rangeEnable},
             {29, &r.scalingV_rangeEnable},
             {37, &r.scaling_step},
             {53, &r.scaling_affect_objects},
             {54, &r.scaling_affect_patterns},
             {55, &r.scaling_affect_corners},
             {56, &r.scaling_affect_strokesAndEffects}};
  // The limits are in shown percents, not stored ratios: 1 to 10000 is 0.01 to 100 in the record.
  // The two lists' fields (15, 22) take the limits of the ranges, so a listed value cannot be
  // typed that the range would refuse.
  v.fields = {{{30, 31, 32, 33, 34, 35, 15, 22}, 1, 10000, kUnitPercent, 3},
              {{38}, 0, 100, kUnitPercent, 3}};
  return v;
}

// Laid out as for scaling, with one step for both axes, but the record holds points already, so no
// entry carries a factor.
KindValues offsetXYValues(KindSettings& r) {
  KindValues v;
  v.reals = {{30, &r.offsetX_val_low},  {31, &r.offsetX_val_centre}, {32, &r.offsetX_val_high},
             {33, &r.offsetY_val_low},  {34, &r.offsetY_val_centre}, {35, &r.offsetY_val_high},
             {38, &r.offsetXY_step_val}};
  v.flags = {{28, &r.offsetX_rangeEnable},
             {29, &r.offsetY_rangeEnable},
             {37, &r.offsetXY_step},
             {57, &r.offsetXY_affect_objects},
             {58, &r.offsetXY_affect_patterns}};
  v.fields = {{{30, 31, 32, 33, 34, 35, 15, 22}, -16384, 16384, kUnitPoints, 3},
              {{38}, 0, 16384, kUnitPoints, 3}};
  return v;
}

// A distance (30 to 32, step 64) and an angle (33 to 35, step 66) of the distance and angle
// move.
const std::vector<FieldSetUp>& distanceAngleFields() {
  // Built once, on the first call, and shared from then on. Callers assign it to their own fields.
  static const std::vector<FieldSetUp> fields = {{{30, 31, 32, 15}, -16384, 16384, kUnitPoints, 3},
                                                 {{33, 34, 35, 22}, -360, 360, kUnitDegrees, 3},
                                                 {{64}, 0, 16384, kUnitPoints, 3},
                                                 {{66}, 0, 360, kUnitDegrees, 3}};
  return fields;
}

// Distance and angle differ in units, so each has its own step switch and value (63 and 64, 65 and
// 66) in place of the shared 37 and 38. There are no range switches 28 and 29 here, unlike for a
// shadow position.
KindValues offsetDAValues(KindSettings& r) {
  KindValues v;
  v.reals = {{30, &r.offsetD_val_low},  {31, &r.offsetD_val_centre}, {32, &r.offsetD_val_high},
             {33, &r.offsetA_val_low},  {34, &r.offsetA_val_centre}, {35, &r.offsetA_val_high},
             {64, &r.offsetD_step_val}, {66, &r.offsetA_step_val}};
  v.flags = {{63, &r.offsetD_step},
             {65, &r.offsetA_step},
             {57, &r.offsetDA_affect_objects},
             {58, &r.offsetDA_affect_patterns}};
  v.fields = distanceAngleFields();
  return v;
}

KindValues colorValues(KindSettings& r) {
  KindValues v;
  // The rows are nine items apart: hue starts at 70, saturation at 79, brightness at 88. Within a
  // row, the switch is at 0, low, centre and high at 1 to 3, the step switch at 7 and its value at
  // 8. trackColorRow computes rows and fields from this spacing (85 - 70 = 15, so row 1, place 6)
  // and uses the same factors, 1 for hue and 100 for the others, so both have to change together.
  v.reals = {{71, &r.colorH_val_low},       {72, &r.colorH_val_centre},
             {73, &r.colorH_val_high},      {78, &r.colorH_step_val},
             {80, &r.colorS_val_low, 100},  {81, &r.colorS_val_centre, 100},
             {82, &r.colorS_val_high, 100}, {87, &r.colorS_step_val, 100},
             {89, &r.colorB_val_low, 100},  {90, &r.colorB_val_centre, 100},
             {91, &r.colorB_val_high, 100}, {96, &r.colorB_step_val, 100}};
  // The colours' switch for duplicates (104) is bound here as a plain flag, since valueListOf has
  // no list for this kind; other kinds get theirs along with the list.
  v.flags = {{70, &r.colorH_rangeEnable},          {77, &r.colorH_step},
             {79, &r.colorS_rangeEnable},          {86, &r.colorS_step},
             {88, &r.colorB_rangeEnable},          {95, &r.colorB_step},
             {104, &r.color_set_values_allowDups}, {108, &r.color_affect_fills},
             {109, &r.color_affect_strokes},       {110, &r.color_affect_whites}};
  v.fields = {{{71, 72, 73}, 0, 360, kUnitDegrees, 2},
              {{80, 81, 82, 89, 90, 91}, 0, 100, kUnitPercent, 2},
              {{78}, 0, 360, kUnitDegrees, 3},
              {{87, 96}, 0, 100, kUnitPercent, 2}};
  return v;
}

// A shadow position: its distance and the distance's step from 0 to 1,000 pt (as far as a
// settings file keeps them), its angle as a rotation.
const std::vector<FieldSetUp>& positionFields() {
  static const std::vector<FieldSetUp> fields = {{{30, 31, 32, 15}, 0, 1000, kUnitPoints, 3},
                                                 {{33, 34, 35, 22}, -360, 360, kUnitDegrees, 3},
                                                 {{64}, 0, 1000, kUnitPoints, 3},
                                                 {{66}, 0, 360, kUnitDegrees, 3}};
  return fields;
}

// A numeric parameter's range, list field and step by its kind of value, within its limits.
// The values are the effect's own (an opacity of 50 is 50): no field scales them.
std::vector<FieldSetUp> parameterFields(int32_t type) {
  const double low = leParamMinimum(type), high = leParamMaximum(type);
  // One set-up for range, list field and step together. The opacities below cannot use it, because
  // their step has two decimals and their range none.
  const auto all = [&](int32_t units, int32_t precision) {
    return std::vector<FieldSetUp>{{{25, 26, 27, 9, 38}, low, high, units, precision}};
  };
  switch (type) {
    case 7:
    case 9:
    case 13:
    case 14:
    case 15:
    case 17:
    case 19: return all(kUnitPoints, 3);
    case 8:
    case 10: return all(kUnitPercent, 2);
    case 11: return all(kUnitNone, 2);
    case 16:
    case 18:
    case 20:  // opacities: whole percents, the step finer
      return {{{25, 26, 27, 9}, low, high, kUnitPercent, 0}, {{38}, low, high, kUnitPercent, 2}};
    default: return all(kUnitNone, 0);  // 0 to 6: whole numbers
  }
}

// A position fills the paired distance and angle items, any other parameter with a slot the single
// range. A type with neither leaves the result empty, so no item is tied to a value.
KindValues liveEffectValues(KindSettings& r) {
  KindValues v;
  if (editsPosition(r)) {
    const PositionFields f = positionOf(r);
    v.reals = {{30, f.distanceLow},       {31, f.distanceCentre}, {32, f.distanceHigh},
               {33, f.angleLow},          {34, f.angleCentre},    {35, f.angleHigh},
               {64, f.distanceStepValue}, {66, f.angleStepValue}};
    v.flags = {{28, f.distanceOn}, {29, f.angleOn}, {63, f.distanceStep}, {65, f.angleStep}};
    v.fields = positionFields();
  } else if (LiveEffectParam* p = slotOf(r)) {
    addSingleRange(v, p->val_low, p->val_centre, p->val_high, p->step_val, p->step, 1);
    v.fields = parameterFields(r.leparam_type);
  }
  return v;
}

}  // namespace

bool editsPosition(const KindSettings& r) {
  return r.kind == kLiveEffect &&
         (r.leparam_type == kBlockShadowPositionType || r.leparam_type == kDropShadowPositionType);
}

// The result holds pointers into the record, not copies: writing through them edits the record,
// and they must not outlive it. Since kinds reuse item numbers (30 is the horizontal low for
// scaling and the distance low for the distance and angle move), it has to be built again after
// the kind or the live-effect parameter changes.
KindValues valuesOf(KindSettings& r) {
  KindValues v;
  switch (r.kind) {
    case kRotation: return rotationValues(r);
    case kScaling: return scalingValues(r);
    case kOffsetXY: return offsetXYValues(r);
    case kOffsetDA: return offsetDAValues(r);
    case kStrokeWeight:
      addSingleRange(v, r.strokeweight_val_low, r.strokeweight_val_centre, r.strokeweight_val_high,
                     r.strokeweight_step_val, r.strokeweight_step, 1);
      v.fields = {{{25, 26, 27, 9, 38}, 0, 1000, kUnitPoints, 3}};
      return v;
    case kOpacity:
      // Stored as a fraction, hence the factor 100 against limits of 0 to 100. A live effect's
      // opacity parameter is stored as the percent itself and goes through with factor 1.
      addSingleRange(v, r.opacity_val_low, r.opacity_val_centre, r.opacity_val_high,
                     r.opacity_step_val, r.opacity_step, 100);
      v.fields = {{{25, 26, 27, 9, 38}, 0, 100, kUnitPercent, 0}};
      return v;
    case kColor: return colorValues(r);
    // A single switch, with no numbers and so no field to set up.
    case kStackingOrder: v.flags = {{111, &r.stacking_respect_layers}}; return v;
    case kLiveEffect: return liveEffectValues(r);
    default: return v;
  }
}

// Copies the current settings, the horizontal or distance one first where there are two.
// distributionField gives write access to the same members, so a kind added to one needs its case
// in the other, in the same order.
Distributions distributionsOf(const KindSettings& r) {
  switch (r.kind) {
    case kRotation: return {r.rotation_distribution};
    case kScaling: return {r.scalingH_distribution, r.scalingV_distribution};
    case kOffsetXY: return {r.offsetX_distribution, r.offsetY_distribution};
    case kOffsetDA: return {r.offsetD_distribution, r.offsetA_distribution};
    case kStrokeWeight: return {r.strokeweight_distribution};
    case kOpacity: return {r.opacity_distribution};
    case kColor: return {r.color_distribution};
    case kLiveEffect:
      if (r.leparam_type == kBlockShadowPositionType)
        return {r.leparam_qxblockshadowpositionD_distribution,
                r.leparam_qxblockshadowpositionA_distribution};
      if (r.leparam_type == kDropShadowPositionType)
        return {r.leparam_dropshadowpositionD_distribution,
                r.leparam_dropshadowpositionA_distribution};
      // The test for a negative slot has to come before the cast: -1 as size_t would be an
      // enormous index.
      if (const int32_t slot = liveEffectParamSlot(r.leparam_type); slot >= 0)
        return {r.leparam_entries[size_t(slot)].distribution};
      return {};
    default: return {};
  }
}

// Gives pointers to the record's own list and to its duplicates switch, so edits land in the
// record. Kinds with one list ignore the box; colours, stacking order and live effects without a
// slot get an empty result.
ValueList valueListOf(KindSettings& r, int32_t box) {
  // Only box 20 means the second list; any other number, even an unknown one, means the first.
  const bool first = box != 20;
  // Takes both pairs by reference so that the addresses returned are those of the record's
  // members, not of copies. Each list has to be passed with the switch of its own axis.
  auto pick = [first](std::vector<double>& a, int32_t& da, std::vector<double>& b, int32_t& db) {
    return first ? ValueList{&a, &da} : ValueList{&b, &db};
  };
  switch (r.kind) {
    case kRotation: return {&r.rotation_set_values, &r.rotation_set_values_allowDups};
    case kScaling:
      return pick(r.scalingH_set_values, r.scalingH_set_values_allowDups, r.scalingV_set_values,
                  r.scalingV_set_values_allowDups);
    case kOffsetXY:
      return pick(r.offsetX_set_values, r.offsetX_set_values_allowDups, r.offsetY_set_values,
                  r.offsetY_set_values_allowDups);
    case kOffsetDA:
      return pick(r.offsetD_set_values, r.offsetD_set_values_allowDups, r.offsetA_set_values,
                  r.offsetA_set_values_allowDups);
    case kStrokeWeight: return {&r.strokeweight_set_values, &r.strokeweight_set_values_allowDups};
    case kOpacity: return {&r.opacity_set_values, &r.opacity_set_values_allowDups};
    case kLiveEffect: {
      if (r.leparam_type == kBlockShadowPositionType)
        return pick(r.leparam_qxblockshadowpositionD_set_values,
                    r.leparam_qxblockshadowpositionD_set_values_allowDups,
                    r.leparam_qxblockshadowpositionA_set_values,
                    r.leparam_qxblockshadowpositionA_set_values_allowDups);
      if (r.leparam_type == kDropShadowPositionType)
        return pick(r.leparam_dropshadowpositionD_set_values,
                    r.leparam_dropshadowpositionD_set_values_allowDups,
                    r.leparam_dropshadowpositionA_set_values,
                    r.leparam_dropshadowpositionA_set_values_allowDups);
      const int32_t slot = liveEffectParamSlot(r.leparam_type);
      if (slot < 0) return {};
      LiveEffectParam& p = r.leparam_entries[size_t(slot)];
      return {&p.set_values, &p.set_values_allowDups};
    }
    default: return {};
  }
}
const std::vector<double>* listOf(const KindSettings& r, int32_t box) {
  // The cast is harmless because valueListOf only takes addresses and writes nothing, and the list
  // goes back out as const.
  return valueListOf(const_cast<KindSettings&>(r), box).values;
}
// Every kind but rotation gets the scaling point, so there is no failure result. The reference
// lets the orientation grid write straight into the record: a click in column 2 of row 1 stores 2
// + 3 * 1 = 5.
RelativePoint& editedPoint(KindSettings& r) {
  return r.kind == kRotation ? r.rotation_tpoint : r.scaling_tpoint;
}

PointFrame currentFrame(const PanelModel& m) {
  // The callback may be unset, and calling it then would fail, so a default frame stands in.
  return m.pointFrame ? m.pointFrame() : PointFrame{};
}
// The click handler steps the value through this pointer, from 3 back to 0. Null means there is
// nothing to step, as for stacking order, and the click is then left to the default tracking.
int32_t* distributionField(KindSettings& r, int32_t item) {
  // Item 5 is the picture of the first distribution and any other item counts as the second. Kinds
  // with a single distribution ignore the number.
  const bool first = item == 5;
  switch (r.kind) {
    case kRotation: return &r.rotation_distribution;
    case kStrokeWeight: return &r.strokeweight_distribution;
    case kOpacity: return &r.opacity_distribution;
    case kColor: return &r.color_distribution;
    case kScaling: return first ? &r.scalingH_distribution : &r.scalingV_distribution;
    case kOffsetXY: return first ? &r.offsetX_distribution : &r.offsetY_distribution;
    case kOffsetDA: return first ? &r.offsetD_distribution : &r.offsetA_distribution;
    case kLiveEffect:
      if (r.leparam_type == kBlockShadowPositionType)
        return first ? &r.leparam_qxblockshadowpositionD_distribution
                     : &r.leparam_qxblockshadowpositionA_distribution;
      if (r.leparam_type == kDropShadowPositionType)
        return first ? &r.leparam_dropshadowpositionD_distribution
                     : &r.leparam_dropshadowpositionA_distribution;
      if (LiveEffectParam* p = slotOf(r)) return &p->distribution;
      return nullptr;
    default: return nullptr;
  }
}
// The result points into v's own vector, so v has to stay alive and unchanged while it is used;
// calling this on a temporary KindValues would leave it dangling. Null means that the current kind
// has no number for the item.
const RealValue* realOf(const KindValues& v, int32_t id) {
  for (const RealValue& r : v.reals)
    if (r.item == id) return &r;
  return nullptr;
}
// Unlike realOf, this returns the stored pointer to the record's switch, which stays good after v
// is gone, for as long as the record lives.
int32_t* flagOf(const KindValues& v, int32_t id) {
  for (const FlagValue& f : v.flags)
    if (f.item == id) return f.flag;
  return nullptr;
}

}  // namespace scatterly::panel::detail
