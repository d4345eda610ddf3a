// The main panel's layout per kind, method and parameter: the items shown and the height,
// as a table, and the geometric checks that hold for every one of them (nothing shown
// overlaps, everything lies inside the panel and above its bottom rows, the banner row
// lowers all but the bottom rows).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "scatterly/panel/PanelLayout.h"

namespace {

using namespace scatterly;
using namespace scatterly::panel;

struct Variant {
  const char* name;
  std::function<void(KindSettings&)> set;
  int32_t height;  // without the banner row
  const char* shown;  // the ids shown, in order
};

std::string ids(const std::vector<ShownItem>& items) {
  std::ostringstream out;
  for (const ShownItem& i : items) out << (out.tellp() ? " " : "") << i.id;
  return out.str();
}

const std::vector<Variant>& variants() {
  static const std::vector<Variant> all = {
      {"rotation, range", [](KindSettings& r) { r.kind = kRotation; }, 295,
       "1 2 3 4 25 27 37 38 39 40 41 42 43 50 51 52 117 118 119"},
      {"rotation, range, centred, absolute point",
       [](KindSettings& r) {
         r.kind = kRotation;
         r.rotation_distribution = 1;
         r.rotation_tpoint.relative = 0;
       },
       295, "1 2 3 4 25 26 27 37 38 39 40 41 45 46 47 48 49 50 51 52 117 118 119"},
      {"rotation, list, first anchor",
       [](KindSettings& r) {
         r.kind = kRotation;
         r.rotation_method = 1;
         r.rotation_tpoint.relative_type = 1;
       },
       295, "1 2 3 7 8 9 10 11 39 40 41 42 44 50 51 52 117 118 119"},
      {"scaling, range", [](KindSettings& r) { r.kind = kScaling; }, 455,
       "1 2 3 5 6 28 29 30 32 33 35 36 37 38 39 40 41 42 43 53 54 55 56 117 118 119"},
      {"scaling, list, absolute point",
       [](KindSettings& r) {
         r.kind = kScaling;
         r.scaling_method = 1;
         r.scaling_tpoint.relative = 0;
       },
       455,
       "1 2 3 12 13 14 15 16 17 18 19 20 21 22 23 24 39 40 41 45 46 47 48 49 53 54 55 56 117 "
       "118 119"},
      {"move horizontal/vertical, range, both centred",
       [](KindSettings& r) {
         r.kind = kOffsetXY;
         r.offsetX_distribution = r.offsetY_distribution = 1;
       },
       378, "1 2 3 5 6 28 29 30 31 32 33 34 35 37 38 57 58 117 118 119"},
      {"move horizontal/vertical, list",
       [](KindSettings& r) {
         r.kind = kOffsetXY;
         r.offsetXY_method = 1;
       },
       378, "1 2 3 12 13 14 15 16 17 19 20 21 22 23 24 57 58 117 118 119"},
      {"move distance/angle, range", [](KindSettings& r) { r.kind = kOffsetDA; }, 399,
       "1 2 3 5 6 30 32 33 35 57 58 59 60 61 62 63 64 65 66 117 118 119"},
      {"move distance/angle, range, relative to an anchor",
       [](KindSettings& r) {
         r.kind = kOffsetDA;
         r.offsetA_relative = 1;
         r.offsetA_relative_endpoint_type = 2;
         r.offsetA_distribution = 1;  // no centre without the angle range
       },
       399, "1 2 3 5 30 32 44 45 46 47 48 49 57 58 59 60 61 62 63 64 67 68 69 117 118 119"},
      {"move distance/angle, list",
       [](KindSettings& r) {
         r.kind = kOffsetDA;
         r.offsetDA_method = 1;
       },
       368, "1 2 3 12 13 14 15 16 17 19 20 21 22 23 24 57 58 117 118 119"},
      {"stroke weight, range", [](KindSettings& r) { r.kind = kStrokeWeight; }, 213,
       "1 2 3 4 25 27 37 38 117 118 119"},
      {"opacity, list",
       [](KindSettings& r) {
         r.kind = kOpacity;
         r.opacity_method = 1;
       },
       213, "1 2 3 7 8 9 10 11 117 118 119"},
      {"colour, range", [](KindSettings& r) { r.kind = kColor; }, 610,
       "1 2 3 4 70 71 73 74 75 76 77 78 79 80 82 83 84 85 86 87 88 89 91 92 93 94 95 96 97 98 "
       "99 108 109 110 117 118 119"},
      {"colour, range, centred",
       [](KindSettings& r) {
         r.kind = kColor;
         r.color_distribution = 1;
       },
       610,
       "1 2 3 4 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 "
       "96 97 98 99 108 109 110 117 118 119"},
      {"colour, list",
       [](KindSettings& r) {
         r.kind = kColor;
         r.color_method = 1;
       },
       610, "1 2 3 97 98 99 100 101 102 103 104 105 106 107 108 109 110 117 118 119"},
      {"stacking order", [](KindSettings& r) { r.kind = kStackingOrder; }, 120,
       "1 111 117 118 119"},
      {"live effects, hue (a group's parameter), range",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         r.leparam_type = 2;
       },
       269, "1 2 3 4 25 27 37 38 112 113 114 115 117 118 119"},
      {"live effects, feather radius (one parameter), list",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         r.leparam_type = 14;
         r.leparam_entries[size_t(liveEffectParamSlot(14))].method = 1;
       },
       269, "1 2 3 7 8 9 10 11 112 113 114 116 117 118 119"},
      {"live effects, block shadow position, range",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         r.leparam_type = kBlockShadowPositionType;
       },
       426, "1 2 3 5 6 28 29 30 32 33 35 63 64 65 66 112 113 114 116 117 118 119"},
      {"live effects, drop shadow position, list",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         r.leparam_type = kDropShadowPositionType;
         r.leparam_dropshadowposition_method = 1;
       },
       406, "1 2 3 12 13 14 15 16 17 19 20 21 22 23 24 112 113 114 115 117 118 119"},
      {"live effects, a Color Randomizer seed",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         r.leparam_type = 31;
       },
       145, "1 112 113 114 115 117 118 119"},
      {"live effects, a lone seed",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         r.leparam_type = 22;
       },
       145, "1 112 113 114 116 117 118 119"},
  };
  return all;
}

TEST(PanelLayout, EveryKindAndMethodShowsItsItemsAtItsHeight) {
  for (const Variant& v : variants()) {
    SCOPED_TRACE(v.name);
    KindSettings r;
    v.set(r);
    EXPECT_EQ(ids(shownItems(r)), v.shown);
    EXPECT_EQ(panelHeight(r, false), v.height);
    EXPECT_EQ(panelHeight(r, true), v.height + kBannerOffset);
  }
  KindSettings other;
  other.kind = 12;
  EXPECT_EQ(panelHeight(other, false), 286) << "a kind the panel does not know";
}

TEST(PanelLayout, ShownItemsNeverOverlapAndFitAboveTheBottomRows) {
  auto overlap = [](const ItemRect& a, const ItemRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (const Variant& v : variants()) {
    for (bool banners : {false, true}) {
      SCOPED_TRACE(std::string(v.name) + (banners ? ", banners" : ""));
      KindSettings r;
      v.set(r);
      const int32_t height = panelHeight(r, banners);
      const std::vector<ShownItem> shown = shownItems(r);
      const ItemRect separator = placedRect({117}, height, banners);
      for (size_t i = 0; i < shown.size(); ++i) {
        const ItemRect a = placedRect(shown[i], height, banners);
        EXPECT_TRUE(a.left >= 0 && a.right <= kPanelWidth && a.left < a.right && a.top < a.bottom)
            << "item " << shown[i].id;
        EXPECT_GE(a.top, banners ? kBannerOffset : 0) << "item " << shown[i].id;
        if (shown[i].id < 117) EXPECT_LE(a.bottom, separator.top) << "item " << shown[i].id;
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(overlap(a, placedRect(shown[j], height, banners)))
              << "items " << shown[i].id << " and " << shown[j].id;
        // The banner row lowers everything but the rows that follow the height.
        const ItemRect plain = placedRect(shown[i], height, false);
        EXPECT_EQ(a.top - plain.top, banners && shown[i].id < 117 ? kBannerOffset : 0);
      }
      EXPECT_EQ(placedRect({119}, height, banners).bottom, height - 15);
    }
  }
}

TEST(PanelLayout, TheColourChannelsRepeatTheHueRowsLower) {
  for (int32_t k = 0; k < 9; ++k) {
    const ItemRect hue = builtRect(70 + k, 0);
    const ItemRect brightness = builtRect(88 + k, 0);
    EXPECT_EQ(brightness, (ItemRect{hue.left, hue.top + 248, hue.right, hue.bottom + 248}));
  }
  EXPECT_EQ(builtRect(500, 0), ItemRect{}) << "no such item";
}

}  // namespace
