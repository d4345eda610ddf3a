/*
 * Carries the user's menu choices of kind, method, effect and parameter into the settings record
 * and finds the menu entry that belongs to a record. The choose functions reject entries out of
 * range and answer true only if the record changed. Effects with several parameters occupy runs of
 * consecutive types; chooseParameter remembers the place within a run, and chooseEffect returns to
 * it.
 */
#include "scatterly/panel/PanelChoices.h"

#include <algorithm>

namespace scatterly::panel {

namespace {

// The multi-parameter effects by their types, in the order of LastEffectParameters.
struct ParameterGroup {
  int32_t first, last;
};
// Both ends are inclusive, and a group's index here is also its index in LastEffectParameters, so
// the two must keep the same order.
constexpr std::array<ParameterGroup, kMultiParameterEffects> kParameterGroups = {
    {{0, 6}, {9, 11}, {15, 16}, {17, 18}, {19, 21}, {30, 33}, {34, 35}, {36, 44}}};

// The group of a type among the multi-parameter effects; -1 for the others.
int32_t parameterGroupOf(int32_t type) {
  for (size_t g = 0; g < kParameterGroups.size(); ++g)
    if (type >= kParameterGroups[g].first && type <= kParameterGroups[g].last) return int32_t(g);
  return -1;
}

}  // namespace

// QX Block Shadow, QX Offset, Color Randomizer, Drop Shadow, Feather, Nibwave, Inner Glow,
// Opacity Randomizer, Outer Glow, Tintwell, Pucker & Bloat, Roughen.
const std::array<int32_t, kEffectMenuEntries> kEffectFirstTypes = {12, 7,  30, 19, 14, 13,
                                                                   15, 34, 17, 0,  8,  9};

bool chooseKind(KindSettings& current, const std::array<KindSettings, kKindCount>& remembered,
                int32_t entry) {
  if (entry < 0 || entry >= kKindCount) return false;
  const int32_t kind = kindMenuOrder[size_t(entry)];
  if (kind == current.kind) return false;
  // The whole record is replaced, so settings worth keeping must be in remembered before the call.
  current = remembered[size_t(kind)];
  return true;
}

int32_t kindMenuEntry(int32_t kind) {
  const auto at = std::find(kindMenuOrder.begin(), kindMenuOrder.end(), kind);
  return at == kindMenuOrder.end() ? -1 : int32_t(at - kindMenuOrder.begin());
}

int32_t* methodField(KindSettings& r) {
  switch (r.kind) {
    case kRotation: return &r.rotation_method;
    case kScaling: return &r.scaling_method;
    case kOffsetXY: return &r.offsetXY_method;
    case kOffsetDA: return &r.offsetDA_method;
    case kStrokeWeight: return &r.strokeweight_method;
    case kOpacity: return &r.opacity_method;
    case kColor: return &r.color_method;
    case kLiveEffect: {
      // The two positions have method fields of their own and are tested before the slot lookup; a
      // type with neither gives null.
      if (r.leparam_type == kBlockShadowPositionType)
        return &r.leparam_qxblockshadowposition_method;
      if (r.leparam_type == kDropShadowPositionType) return &r.leparam_dropshadowposition_method;
      const int32_t slot = liveEffectParamSlot(r.leparam_type);
      return slot >= 0 ? &r.leparam_entries[size_t(slot)].method : nullptr;
    }
    default: return nullptr;
  }
}

bool chooseMethod(KindSettings& record, int32_t entry) {
  int32_t* method = methodField(record);
  if (!method || (entry != 0 && entry != 1) || *method == entry) return false;
  *method = entry;
  return true;
}

int32_t effectGroupStart(int32_t type) {
  const int32_t g = parameterGroupOf(type);
  return g < 0 ? type : kParameterGroups[size_t(g)].first;
}

int32_t effectMenuEntry(int32_t type) {
  const int32_t start = effectGroupStart(type);
  // Type 20 lies in the group 19 to 21, so its start 19 is found at entry 3. Types 36 to 44 start
  // at 36, which the menu does not list, and give -1.
  const auto at = std::find(kEffectFirstTypes.begin(), kEffectFirstTypes.end(), start);
  return at == kEffectFirstTypes.end() ? -1 : int32_t(at - kEffectFirstTypes.begin());
}

bool chooseEffect(KindSettings& record, LastEffectParameters& last, int32_t entry) {
  if (entry < 0 || size_t(entry) >= kEffectFirstTypes.size()) return false;
  const int32_t first = kEffectFirstTypes[size_t(entry)];
  // Choosing the effect already shown keeps its current parameter.
  if (first == effectGroupStart(record.leparam_type)) return false;
  const int32_t g = parameterGroupOf(first);
  // Reopens a group at the parameter last chosen: with 2 remembered for the group at 19, entry 3
  // gives type 21. Effects outside the groups have one type.
  const int32_t type = g < 0 ? first : first + last[size_t(g)];
  const bool changed = type != record.leparam_type;
  record.leparam_type = type;
  return changed;
}

bool chooseParameter(KindSettings& record, LastEffectParameters& last, int32_t entry) {
  const int32_t g = parameterGroupOf(record.leparam_type);
  if (g < 0) return false;
  const ParameterGroup& group = kParameterGroups[size_t(g)];
  // The entry counts from the group's first type, so 19 to 21 accepts 0, 1 and 2.
  if (entry < 0 || entry > group.last - group.first) return false;
  if (entry == record.leparam_type - group.first) return false;
  last[size_t(g)] = entry;
  record.leparam_type = group.first + entry;
  return true;
}

}  // namespace scatterly::panel
