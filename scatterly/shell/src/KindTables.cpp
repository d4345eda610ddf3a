#include <cmath>

#include "scatterly/Scatterly.h"

namespace scatterly {

const std::array<std::string_view, kKindCount> kindKeywords = {
    "rotation", "scaling", "offsetXY",       "offsetDA", "strokeweight",
    "opacity",  "color",   "stacking_order", "le_param"};
const std::array<std::string_view, kKindCount> kindNames = {
    "Rotation", "Scaling", "Move (Horiz/Vert)", "Move (Dist/Angle)", "Stroke Weight",
    "Opacity",  "Color",   "Stacking Order",    "Live Effects"};
const std::array<std::string_view, kKindCount> kindFilePrefixes = {
    "ROT_", "SCA_", "OXY_", "ODA_", "SWT_", "OPC_", "CLR_", "STK_", "LIV_"};
const std::array<int32_t, kKindCount> kindMenuOrder = {6, 8, 3, 2, 5, 0, 1, 7, 4};

namespace {

struct LiveEffectType {
  std::string_view name;  // the value of "leparam_type"
  int32_t slot;
  double minimum, maximum;  // clamp values read from settings files
};

// Types 0 to 35; 22 to 29 are other products' seeds, offered by no name here.
constexpr LiveEffectType kLiveEffectTypes[] = {
    {"tintwell_brightness", 0, -100, 100},
    {"tintwell_contrast", 1, -100, 100},
    {"tintwell_hue", 2, -180, 180},
    {"tintwell_hueColorizing", 3, 0, 360},
    {"tintwell_saturation", 4, -100, 100},
    {"tintwell_saturationColorizing", 5, 0, 100},
    {"tintwell_lightness", 6, -100, 100},
    {"qxoffset_distance", 7, -8000, 8000},
    {"puckerbloat", 8, -200, 200},
    {"roughen_sizeAbsolute", 9, 0, 100},
    {"roughen_sizeRelative", 10, 0, 100},
    {"roughen_detail", 11, 0, 100},
    {"qxblockshadow_position", kNoSlot, 0, 0},
    {"nibwave_size", 12, 0.1, 1296},
    {"feather_radius", 13, 0.2, 250},
    {"innerglow_blur", 14, 0, 144},
    {"innerglow_opacity", 15, 0, 100},
    {"outerglow_blur", 16, 0, 144},
    {"outerglow_opacity", 17, 0, 100},
    {"dropshadow_blur", 18, 0, 144},
    {"dropshadow_opacity", 19, 0, 100},
    {"dropshadow_position", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"", kNoSlot, 0, 0},
    {"colorrandomizer_hueseed", kNoSlot, 0, 0},
    {"colorrandomizer_saturationseed", kNoSlot, 0, 0},
    {"colorrandomizer_lightnessseed", kNoSlot, 0, 0},
    {"colorrandomizer_filterseed", kNoSlot, 0, 0},
    {"opacityrandomizer_variationseed", kNoSlot, 0, 0},
    {"opacityrandomizer_filterseed", kNoSlot, 0, 0},
};
constexpr int32_t kNamedTypes = static_cast<int32_t>(std::size(kLiveEffectTypes));

// Factory low and high of each slot.
constexpr double kSlotRanges[kLiveEffectSlotCount][2] = {
    {-50, 50}, {-50, 50}, {-25, 25}, {0, 50},  {-50, 50}, {0, 50},  {-50, 50},
    {0, 12},   {0, 25},   {1, 5},    {1, 5},   {30, 50},  {10, 20}, {5, 10},
    {5, 10},   {50, 70},  {5, 10},   {50, 70}, {3, 5},    {50, 70}};

const LiveEffectType* typeEntry(int32_t type) {
  return type >= 0 && type < kNamedTypes ? &kLiveEffectTypes[type] : nullptr;
}

}  // namespace

int32_t liveEffectParamSlot(int32_t type) {
  const LiveEffectType* entry = typeEntry(type);
  return entry != nullptr ? entry->slot : kNoSlot;
}

std::string_view liveEffectTypeName(int32_t type) {
  const LiveEffectType* entry = typeEntry(type);
  return entry != nullptr ? entry->name : std::string_view();
}

double leParamMinimum(int32_t type) {
  const LiveEffectType* entry = typeEntry(type);
  return entry != nullptr ? entry->minimum : 0;
}

double leParamMaximum(int32_t type) {
  const LiveEffectType* entry = typeEntry(type);
  return entry != nullptr ? entry->maximum : 0;
}

KindSettings::KindSettings() {
  for (size_t slot = 0; slot < leparam_entries.size(); ++slot) {
    LiveEffectParam& entry = leparam_entries[slot];
    entry.val_low = kSlotRanges[slot][0];
    entry.val_high = kSlotRanges[slot][1];
    entry.val_centre = (entry.val_low + entry.val_high) / 2;
  }
}

double pow10(double exponent) { return std::pow(10.0, exponent); }

double hueRangeCentre(double low, double high) {
  if (low < high) return (low + high) / 2;
  const double m = (low + high + 360) / 2;
  return m >= 360 ? m - 360 : m;
}

}  // namespace scatterly
