#include "scatterly/panel/PanelLayout.h"

#include <algorithm>
#include <array>

namespace scatterly::panel {

namespace {

constexpr int32_t kRange = 0;
constexpr int32_t kCentred = 1;  // the distribution whose centre field is shown

// ---------------------------------------------------------------- built rectangles

struct BuiltItem {
  int32_t id;
  ItemRect rect;
};
// Items 1 to 116 but the colour channels, which repeat one row set (below).
constexpr BuiltItem kBuilt[] = {
    {1, {7, 16, 139, 37}},       {2, {143, 21, 169, 33}},     {3, {170, 16, 233, 37}},
    {4, {18, 44, 213, 103}},     {5, {18, 65, 213, 124}},     {6, {18, 181, 213, 240}},
    {7, {7, 47, 115, 151}},      {8, {117, 47, 139, 66}},     {9, {140, 47, 212, 66}},
    {10, {117, 75, 138, 94}},    {11, {120, 137, 220, 151}},  {12, {8, 45, 88, 57}},
    {13, {7, 58, 115, 157}},     {14, {117, 58, 139, 77}},    {15, {140, 58, 212, 77}},
    {16, {117, 86, 138, 105}},   {17, {120, 143, 220, 157}},  {18, {52, 159, 70, 174}},
    {19, {8, 176, 88, 188}},     {20, {7, 189, 115, 288}},    {21, {117, 189, 139, 208}},
    {22, {140, 189, 212, 208}},  {23, {117, 217, 138, 236}},  {24, {120, 274, 220, 288}},
    {25, {21, 106, 87, 125}},    {26, {94, 106, 160, 125}},   {27, {167, 106, 233, 125}},
    {28, {7, 48, 87, 62}},       {29, {7, 164, 87, 178}},     {30, {21, 127, 87, 146}},
    {31, {94, 127, 160, 146}},   {32, {167, 127, 233, 146}},  {33, {21, 243, 87, 262}},
    {34, {94, 243, 160, 262}},   {35, {167, 243, 233, 262}},  {36, {114, 150, 132, 165}},
    {37, {7, 139, 55, 153}},     {38, {55, 137, 121, 156}},   {39, {8, 169, 100, 181}},
    {40, {100, 166, 162, 182}},  {41, {164, 166, 226, 182}},  {42, {24, 188, 144, 209}},
    {43, {156, 188, 178, 210}},  {44, {151, 194, 160, 203}},  {45, {24, 193, 38, 205}},
    {46, {38, 189, 114, 208}},   {47, {121, 193, 135, 205}},  {48, {135, 189, 211, 208}},
    {49, {217, 192, 230, 207}},  {50, {7, 224, 70, 238}},     {51, {76, 224, 143, 238}},
    {52, {149, 224, 215, 238}},  {53, {7, 361, 70, 375}},     {54, {76, 361, 143, 375}},
    {55, {149, 361, 219, 375}},  {56, {7, 384, 162, 398}},    {57, {7, 307, 70, 321}},
    {58, {76, 307, 143, 321}},   {59, {7, 50, 87, 62}},       {60, {7, 189, 53, 201}},
    {61, {56, 186, 128, 202}},   {62, {131, 186, 198, 202}},  {63, {21, 159, 69, 173}},
    {64, {69, 157, 135, 176}},   {65, {21, 300, 69, 314}},    {66, {69, 298, 135, 317}},
    {67, {8, 216, 71, 228}},     {68, {8, 270, 61, 282}},     {69, {24, 289, 144, 310}},
    {97, {8, 472, 232, 474}},    {98, {8, 483, 57, 495}},     {99, {10, 500, 232, 532}},
    {100, {7, 47, 233, 412}},    {101, {6, 415, 28, 434}},    {102, {28, 415, 46, 433}},
    {103, {110, 415, 131, 434}}, {104, {140, 418, 240, 432}}, {105, {8, 447, 106, 459}},
    {106, {108, 443, 152, 462}}, {107, {159, 443, 229, 462}}, {108, {9, 542, 57, 556}},
    {109, {66, 542, 128, 556}},  {110, {137, 542, 199, 556}}, {111, {7, 50, 101, 64}},
    {112, {7, 49, 43, 61}},      {113, {43, 44, 179, 65}},    {114, {7, 77, 63, 89}},
    {115, {63, 72, 209, 93}},    {116, {63, 77, 211, 89}},
};

// One colour channel's nine items (hue, from 70); saturation and brightness repeat them
// nine ids on and kChannelRows lower each.
constexpr int32_t kFirstChannelItem = 70, kChannelItems = 9, kChannelRows = 124;
constexpr std::array<ItemRect, kChannelItems> kHueRows = {{
    {7, 108, 87, 122},  // switch
    {21, 127, 87, 146},  // low
    {94, 127, 160, 146},  // centre
    {167, 127, 233, 146},  // high
    {19, 150, 235, 162},  // centre marker
    {22, 162, 232, 178},  // ramp
    {19, 178, 235, 190},  // handles
    {21, 199, 69, 213},  // "Step:"
    {69, 197, 135, 216},  // step value
}};

// The bottom rows, from the panel height (banner included).
struct BottomRow {
  int32_t id;
  int32_t left, fromBottomTop, right, fromBottomBottom;
};
constexpr BottomRow kBottomRows[] = {
    {117, 8, 44, 232, 42}, {118, 24, 31, 102, 12}, {119, 121, 29, 221, 15}};

// ---------------------------------------------------------------- heights

constexpr int32_t kHeightOtherKind = 286;
struct KindHeight {
  int32_t kind;
  int32_t range, list;
};
constexpr KindHeight kKindHeights[] = {
    {kRotation, 295, 295}, {kScaling, 455, 455},       {kOffsetXY, 378, 378},
    {kOffsetDA, 399, 368}, {kStrokeWeight, 213, 213},  {kOpacity, 213, 213},
    {kColor, 610, 610},    {kStackingOrder, 120, 120},
};
constexpr int32_t kHeightSlotParameter = 269, kHeightPositionRange = 426, kHeightPositionList = 406,
                  kHeightSeed = 145, kHeightOtherParameter = 426;
constexpr int32_t kFirstSeedType = 22, kLastSeedType = 45;

bool isPosition(int32_t type) {
  return type == kBlockShadowPositionType || type == kDropShadowPositionType;
}
bool isSeed(int32_t type) { return type >= kFirstSeedType && type <= kLastSeedType; }

int32_t positionMethod(const KindSettings& r) {
  return r.leparam_type == kBlockShadowPositionType ? r.leparam_qxblockshadowposition_method
                                                    : r.leparam_dropshadowposition_method;
}

// ---------------------------------------------------------------- shown items

// The groups whose parameter is chosen in popup 115 (several parameters); the others
// name their one parameter in item 116.
struct TypeSpan {
  int32_t first, last;
};
constexpr TypeSpan kMultiParameterGroups[] = {{0, 6}, {9, 11}, {15, 21}, {30, 35}, {36, 44}};
bool choosesParameter(int32_t type) {
  return std::any_of(std::begin(kMultiParameterGroups), std::end(kMultiParameterGroups),
                     [&](const TypeSpan& g) { return type >= g.first && type <= g.last; });
}

// The reference point group lies this much lower for scaling than its built rows.
constexpr int32_t kScalingReferenceShift = 137;

class Shown {
 public:
  void keep(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) items_.push_back({id});
  }
  void at(std::initializer_list<int32_t> ids, int32_t top, int32_t height) {
    for (int32_t id : ids) items_.push_back({id, top, height});
  }
  // Lowers built rows by `shift` (a whole group moved down).
  void shifted(std::initializer_list<int32_t> ids, int32_t shift) {
    for (int32_t id : ids) {
      const ItemRect r = builtRect(id, 0);
      if (shift == 0) items_.push_back({id});
      else items_.push_back({id, r.top + shift, r.bottom - r.top});
    }
  }
  std::vector<ShownItem> done() {
    std::sort(items_.begin(), items_.end(),
              [](const ShownItem& a, const ShownItem& b) { return a.id < b.id; });
    return std::move(items_);
  }

 private:
  std::vector<ShownItem> items_;
};

void referencePoint(Shown& s, const RelativePoint& p, int32_t shift) {
  s.shifted({39, 40, 41}, shift);
  if (!p.relative) {
    s.shifted({45, 46, 47, 48, 49}, shift);
    return;
  }
  s.shifted({42}, shift);
  // Bounds and artboard take an orientation; the anchors warn that other art uses bounds.
  const bool anchor = p.relative_type == 1 || p.relative_type == 2;
  s.shifted({anchor ? 44 : 43}, shift);
}

// The single range (25 to 27) or list (7 to 11) with its step, rows from `top`.
void singleValues(Shown& s, int32_t method, int32_t distribution, int32_t top) {
  constexpr int32_t kPictureHeight = 59, kFieldHeight = 19, kBoxHeight = 14, kListHeight = 104;
  if (method == kRange) {
    s.at({4}, top, kPictureHeight);
    s.at({25, 27}, top + 62, kFieldHeight);
    if (distribution == kCentred) s.at({26}, top + 62, kFieldHeight);
    s.at({37}, top + 95, kBoxHeight);
    s.at({38}, top + 93, kFieldHeight);
    return;
  }
  const int32_t listTop = top + 3;
  s.at({7}, listTop, kListHeight);
  s.at({8, 9}, listTop, kFieldHeight);
  s.at({10}, listTop + 28, kFieldHeight);
  s.at({11}, top + 93, kBoxHeight);
}

// The two lists (12 to 17 and 19 to 24) from `top`, item 18 between them for scaling.
// Their list boxes keep the height they are built with (99): the single list's 104
// would run the first box into the uniform switch below it.
void twoLists(Shown& s, int32_t top, bool uniformSwitch) {
  constexpr int32_t kPairListHeight = 99;
  s.at({12}, top, 12);
  s.at({13}, top + 13, kPairListHeight);
  s.at({14, 15}, top + 13, 19);
  s.at({16}, top + 41, 19);
  s.at({17}, top + 98, 14);
  if (uniformSwitch) s.keep({18});
  s.at({19}, top + 131, 12);
  s.at({20}, top + 144, kPairListHeight);
  s.at({21, 22}, top + 144, 19);
  s.at({23}, top + 172, 19);
  s.at({24}, top + 229, 14);
}

// One range of two: its switch at `top`, its distribution picture below it and its low,
// high (and, centred, centre) fields under the picture.
struct RangeItems {
  int32_t rangeSwitch, picture, low, centre, high;
};
constexpr RangeItems kFirstRange{28, 5, 30, 31, 32}, kSecondRange{29, 6, 33, 34, 35};
void rangeRows(Shown& s, const RangeItems& items, int32_t top, int32_t distribution) {
  s.at({items.rangeSwitch}, top, 14);
  s.at({items.picture}, top + 17, 59);
  s.at({items.low, items.high}, top + 79, 19);
  if (distribution == kCentred) s.at({items.centre}, top + 79, 19);
}

// The two ranges of scaling and move horizontal/vertical, one step for both.
void twoRanges(Shown& s, int32_t d1, int32_t d2) {
  rangeRows(s, kFirstRange, 48, d1);
  rangeRows(s, kSecondRange, 164, d2);
  s.at({37}, 276, 14);
  s.at({38}, 274, 19);
}

// The position parameters' distance and angle ranges, each with its step.
void positionRanges(Shown& s, int32_t d1, int32_t d2) {
  rangeRows(s, kFirstRange, 102, d1);
  s.at({63}, 213, 14);
  s.at({64}, 211, 19);
  rangeRows(s, kSecondRange, 241, d2);
  s.at({65}, 352, 14);
  s.at({66}, 350, 19);
}

void moveDistanceAngle(Shown& s, const KindSettings& r) {
  if (r.offsetDA_method != kRange) {
    twoLists(s, 45, false);
    s.at({57, 58}, 299, 14);
    return;
  }
  s.at({59}, 50, 12);
  s.at({5}, 65, 59);
  s.at({30, 32}, 127, 19);
  if (r.offsetD_distribution == kCentred) s.at({31}, 127, 19);
  s.at({63}, 159, 14);
  s.at({64}, 157, 19);
  s.at({60}, 189, 12);
  s.keep({61, 62});
  if (!r.offsetA_relative) {
    s.at({6}, 206, 59);
    s.at({33, 35}, 268, 19);
    if (r.offsetA_distribution == kCentred) s.at({34}, 268, 19);
    s.at({65}, 300, 14);
    s.at({66}, 298, 19);
  } else {
    s.at({45, 47}, 240, 12);
    s.at({46, 48}, 236, 19);
    s.at({49}, 239, 15);
    s.keep({67, 68, 69});
    // The anchor warning beside the end-point popup (its built row is the reference
    // point's, where the angle's radio buttons lie).
    if (r.offsetA_relative_endpoint_type == 1 || r.offsetA_relative_endpoint_type == 2)
      s.at({44}, 296, 9);
  }
  s.at({57, 58}, 328, 14);
}

void color(Shown& s, const KindSettings& r) {
  if (r.color_method == kRange) {
    s.at({4}, 44, 59);
    for (int32_t j = 0; j < 3; ++j) {
      const int32_t base = kFirstChannelItem + kChannelItems * j;
      s.keep({base, base + 1, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8});
      if (r.color_distribution == kCentred) s.keep({base + 2});
    }
  } else {
    s.keep({100, 101, 102, 103, 104, 105, 106, 107});
  }
  s.keep({97, 98, 99, 108, 109, 110});
}

void liveEffect(Shown& s, const KindSettings& r) {
  const int32_t type = r.leparam_type;
  s.keep({112, 113, 114});
  if (type < 0 || type > kLastSeedType) return;  // no parameter to show
  s.keep({choosesParameter(type) ? 115 : 116});
  if (isSeed(type)) return;
  if (isPosition(type)) {
    const bool block = type == kBlockShadowPositionType;
    const int32_t d1 = block ? r.leparam_qxblockshadowpositionD_distribution
                             : r.leparam_dropshadowpositionD_distribution;
    const int32_t d2 = block ? r.leparam_qxblockshadowpositionA_distribution
                             : r.leparam_dropshadowpositionA_distribution;
    if (positionMethod(r) == kRange) positionRanges(s, d1, d2);
    else twoLists(s, 104, false);
    return;
  }
  const int32_t slot = liveEffectParamSlot(type);
  if (slot < 0) return;
  const LiveEffectParam& p = r.leparam_entries[size_t(slot)];
  singleValues(s, p.method, p.distribution, 100);
}

}  // namespace

ItemRect builtRect(int32_t id, int32_t height) {
  for (const BuiltItem& b : kBuilt)
    if (b.id == id) return b.rect;
  const int32_t channel = id - kFirstChannelItem;
  if (channel >= 0 && channel < 3 * kChannelItems) {
    ItemRect r = kHueRows[size_t(channel % kChannelItems)];
    const int32_t down = kChannelRows * (channel / kChannelItems);
    return {r.left, r.top + down, r.right, r.bottom + down};
  }
  for (const BottomRow& b : kBottomRows)
    if (b.id == id) return {b.left, height - b.fromBottomTop, b.right, height - b.fromBottomBottom};
  return {};
}

int32_t panelHeight(const KindSettings& r, bool banners) {
  int32_t height = kHeightOtherKind;
  for (const KindHeight& k : kKindHeights) {
    if (k.kind != r.kind) continue;
    const int32_t method = r.kind == kOffsetDA ? r.offsetDA_method : kRange;
    height = method == kRange ? k.range : k.list;
  }
  if (r.kind == kLiveEffect) {
    const int32_t type = r.leparam_type;
    if (isPosition(type))
      height = positionMethod(r) == kRange ? kHeightPositionRange : kHeightPositionList;
    else if (isSeed(type)) height = kHeightSeed;
    else if (liveEffectParamSlot(type) >= 0) height = kHeightSlotParameter;
    else height = kHeightOtherParameter;
  }
  return height + (banners ? kBannerOffset : 0);
}

std::vector<ShownItem> shownItems(const KindSettings& r) {
  Shown s;
  s.keep({1, 117, 118, 119});
  const bool seed = r.kind == kLiveEffect && isSeed(r.leparam_type);
  if (r.kind != kStackingOrder && !seed) s.keep({2, 3});
  switch (r.kind) {
    case kRotation:
      singleValues(s, r.rotation_method, r.rotation_distribution, 44);
      referencePoint(s, r.rotation_tpoint, 0);
      s.keep({50, 51, 52});
      break;
    case kScaling:
      if (r.scaling_method == kRange) {
        twoRanges(s, r.scalingH_distribution, r.scalingV_distribution);
        s.keep({36});
      } else {
        twoLists(s, 45, true);
      }
      referencePoint(s, r.scaling_tpoint, kScalingReferenceShift);
      s.keep({53, 54, 55, 56});
      break;
    case kOffsetXY:
      if (r.offsetXY_method == kRange) twoRanges(s, r.offsetX_distribution, r.offsetY_distribution);
      else twoLists(s, 45, false);
      s.at({57, 58}, 307, 14);
      break;
    case kOffsetDA: moveDistanceAngle(s, r); break;
    case kStrokeWeight:
      singleValues(s, r.strokeweight_method, r.strokeweight_distribution, 44);
      break;
    case kOpacity: singleValues(s, r.opacity_method, r.opacity_distribution, 44); break;
    case kColor: color(s, r); break;
    case kStackingOrder: s.keep({111}); break;
    case kLiveEffect: liveEffect(s, r); break;
    default: break;
  }
  return s.done();
}

ItemRect placedRect(const ShownItem& item, int32_t height, bool banners) {
  ItemRect r = builtRect(item.id, height);
  if (item.top != kKeepRow) {
    r.top = item.top;
    r.bottom = item.top + item.height;
  }
  const bool bottomRow = std::any_of(std::begin(kBottomRows), std::end(kBottomRows),
                                     [&](const BottomRow& b) { return b.id == item.id; });
  if (banners && !bottomRow) {
    r.top += kBannerOffset;
    r.bottom += kBannerOffset;
  }
  return r;
}

}  // namespace scatterly::panel
