// The main panel's layout per kind, method and parameter: the items shown and the height,
// as a table, and the geometric checks that hold for every one of them (nothing shown
// overlaps, everything lies inside the panel and above its bottom rows, the banner row
// lowers all but the bottom rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "scatterly/panel/PanelLayout.h"

namespace {

using namespace scatterly;
using namespace scatterly::panel;

// Pins the layout by running shownItems, panelHeight and placedRect on settings records built from
// one shared table. A row starts from a default KindSettings, changes a few fields through its
// function, and states the ids and the height that must come out. The first two tests walk the
// whole table, the third finds its rows by name and compares exact rectangles, and the last reads
// builtRect directly. The height has to be computed before anything is placed, because placedRect
// puts the bottom rows (ids 117 to 119) at distances from the height it is given.
struct Variant {
  const char* name;
  // Changes only the fields that matter to the case, so the rest of the expected layout rests on
  // the defaults of KindSettings. A changed default can therefore break rows that never name the
  // field.
  std::function<void(KindSettings&)> set;
  int32_t height;  // without the banner row
  const char* shown;  // the ids shown, in order
};

// Joins the ids with single spaces, so a whole list compares as one string and a missing, extra or
// reordered item fails. The write position is 0 only before the first id, which keeps a leading
// space out: 1, 2, 3 gives "1 2 3", and no items give an empty string.
std::string ids(const std::vector<ShownItem>& items) {
  std::ostringstream out;
  for (const ShownItem& i : items) out << (out.tellp() ? " " : "") << i.id;
  return out.str();
}

// The table is built once and handed out by reference. Callers may thus take begin() and end()
// from separate calls, as the name lookup further down does; returning a copy would make those
// iterators belong to different vectors.
const std::vector<Variant>& variants() {
  static const std::vector<Variant> all = {
      {"rotation, range", [](KindSettings& r) { r.kind = kRotation; }, 295,
       "1 2 3 4 25 27 37 38 39 40 41 42 43 50 51 52 117 118 119"},
      {"rotation, range, centred, absolute point",
       [](KindSettings& r) {
         r.kind = kRotation;
         // Against the plain rotation range, the centred distribution adds item 26, and the
         // absolute point below replaces items 42 and 43 with 45 to 49. The height stays 295, so
         // the choice of point does not move the bottom rows.
         r.rotation_distribution = 1;
         r.rotation_tpoint.relative = 0;
       },
       295, "1 2 3 4 25 26 27 37 38 39 40 41 45 46 47 48 49 50 51 52 117 118 119"},
      {"rotation, list, first anchor",
       [](KindSettings& r) {
         r.kind = kRotation;
         // The list method replaces the range items 4, 25, 27, 37 and 38 with 7 to 11. The point
         // is still relative, so 42 stays, while the changed relative type shows 44 in place of
         // 43.
         r.rotation_method = 1;
         r.rotation_tpoint.relative_type = 1;
       },
       295, "1 2 3 7 8 9 10 11 39 40 41 42 44 50 51 52 117 118 119"},
      {"scaling, range", [](KindSettings& r) { r.kind = kScaling; }, 455,
       "1 2 3 5 6 28 29 30 32 33 35 36 37 38 39 40 41 42 43 53 54 55 56 117 118 119"},
      {"scaling, list, absolute point",
       [](KindSettings& r) {
         r.kind = kScaling;
         // Scaling keeps two lists, items 12 to 17 and 19 to 24. Item 18 appears between them here
         // but in no other pair-list row of this table, so the pair lists cannot share one fixed
         // set of ids.
         r.scaling_method = 1;
         r.scaling_tpoint.relative = 0;
       },
       455,
       "1 2 3 12 13 14 15 16 17 18 19 20 21 22 23 24 39 40 41 45 46 47 48 49 53 54 55 56 117 "
       "118 119"},
      {"move horizontal/vertical, range, both centred",
       [](KindSettings& r) {
         r.kind = kOffsetXY;
         // Each axis has its own distribution, and each one brings its own centre item: 31 for the
         // first and 34 for the second.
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
         // A relative angle removes the second range (6, 33, 35, 65 and 66) and shows 44 to 49 and
         // 67 to 69 instead. The height remains 399, so the new items have to fit into the rows
         // that were freed.
         r.offsetA_relative = 1;
         r.offsetA_relative_endpoint_type = 2;
         r.offsetA_distribution = 1;  // no centre without the angle range
       },
       399, "1 2 3 5 30 32 44 45 46 47 48 49 57 58 59 60 61 62 63 64 67 68 69 117 118 119"},
      {"move distance/angle, list",
       [](KindSettings& r) {
         r.kind = kOffsetDA;
         // Here the method changes the height too: 368 for the list against 399 for the range.
         // Horizontal/vertical movement keeps 378 for both, so the height cannot be derived from
         // the kind alone.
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
         // One distribution serves all three channels, so it adds three centre items at once, 72,
         // 81 and 90, nine ids apart like the channels themselves.
         r.color_distribution = 1;
       },
       610,
       "1 2 3 4 70 71 72 73 74 75 76 77 78 79 80 81 82 83 84 85 86 87 88 89 90 91 92 93 94 95 "
       "96 97 98 99 108 109 110 117 118 119"},
      {"colour, list",
       [](KindSettings& r) {
         r.kind = kColor;
         // The list takes the place of item 4 and all channel items 70 to 96. Items 97 to 99 and
         // 108 to 110 belong to both methods and must stay.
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
         // An ordinary live-effect parameter keeps its method in an entry of its own, found by
         // slot, so setting another entry would leave type 14 on its range. The slot has to be
         // looked up from the type and is not the type number.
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
         // The position parameters carry their method in a named field rather than in the entry
         // array. The block shadow case above sets no method and gets the range at 426; this list
         // is 20 lower, at 406.
         r.leparam_dropshadowposition_method = 1;
       },
       406, "1 2 3 12 13 14 15 16 17 19 20 21 22 23 24 112 113 114 115 117 118 119"},
      {"live effects, a Color Randomizer seed",
       [](KindSettings& r) {
         r.kind = kLiveEffect;
         // A seed has neither a range nor a list, so the method items 2 and 3 disappear along with
         // all value items, and the height falls to 145.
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

// Checks items and height together for each row, on a fresh record per turn so that no field set
// by one row reaches the next. With the banner row the height must grow by exactly kBannerOffset,
// whatever the kind or method.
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
  // An unknown kind must still give a usable height. 286 belongs to no row of the table, so a
  // fallback to one of the known kinds would be noticed.
  other.kind = 12;
  EXPECT_EQ(panelHeight(other, false), 286) << "a kind the panel does not know";
}

TEST(PanelLayout, ShownItemsNeverOverlapAndFitAboveTheBottomRows) {
  // The comparisons are strict, so rectangles that merely share an edge pass. In the colour range
  // item 74 ends at 162 where item 75 begins, and 162 < 162 is false.
  auto overlap = [](const ItemRect& a, const ItemRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (const Variant& v : variants()) {
    for (bool banners : {false, true}) {
      SCOPED_TRACE(std::string(v.name) + (banners ? ", banners" : ""));
      KindSettings r;
      v.set(r);
      // This height already includes the banner row when there is one, and the same value goes
      // into every placement below. Mixing it with the other height would shift the bottom rows
      // against the rest.
      const int32_t height = panelHeight(r, banners);
      const std::vector<ShownItem> shown = shownItems(r);
      // The separator is the upper limit of the bottom rows. Its place follows from the height
      // alone: rotation at 295 puts it at 251 to 253, that is 44 to 42 above the lower edge.
      const ItemRect separator = placedRect({117}, height, banners);
      for (size_t i = 0; i < shown.size(); ++i) {
        const ItemRect a = placedRect(shown[i], height, banners);
        EXPECT_TRUE(a.left >= 0 && a.right <= kPanelWidth && a.left < a.right && a.top < a.bottom)
            << "item " << shown[i].id;
        EXPECT_GE(a.top, banners ? kBannerOffset : 0) << "item " << shown[i].id;
        // Ids from 117 up are the bottom rows themselves and are exempt. Everything else must end
        // at or above the separator; the last rotation items end at 238, well above 251.
        if (shown[i].id < 117) EXPECT_LE(a.bottom, separator.top) << "item " << shown[i].id;
        // Starting at i + 1 compares each pair once and never an item with itself, which would
        // always count as an overlap.
        for (size_t j = i + 1; j < shown.size(); ++j)
          EXPECT_FALSE(overlap(a, placedRect(shown[j], height, banners)))
              << "items " << shown[i].id << " and " << shown[j].id;
        // The banner row lowers everything but the rows that follow the height.
        const ItemRect plain = placedRect(shown[i], height, false);
        // Both rectangles use the same height, so the difference isolates the banner flag. Using
        // the height without banners for the plain one would make the bottom rows appear to move
        // as well.
        EXPECT_EQ(a.top - plain.top, banners && shown[i].id < 117 ? kBannerOffset : 0);
      }
      EXPECT_EQ(placedRect({119}, height, banners).bottom, height - 15);
    }
  }
}

// Every shown item's rectangle without the banner row, written out from the panel's own
// table of rows: the rows each kind moves its items to, the built rectangles of the rest
// and the bottom rows from the height. The pair lists keep their built height of 99.
TEST(PanelLayout, EveryShownItemLiesAtItsRowForTheKind) {
  // The test loops over this table, not over variants(), so a new variant has its rectangles
  // pinned only once it gets a row here. The rows show how one item moves between kinds: item 5
  // starts at 65 for scaling but at 119 for the block shadow position, where items 112 to 116 need
  // the space above it.
  struct Placed {
    // Must equal a Variant name character for character, since it is the key for the lookup.
    const char* variant;
    const char* rects;  // "id:left,top,right,bottom" in id order
  } const placed[] = {
      {"rotation, range",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 4:18,44,213,103 25:21,106,87,125 "
       "27:167,106,233,125 37:7,139,55,153 38:55,137,121,156 39:8,169,100,181 "
       "40:100,166,162,182 41:164,166,226,182 42:24,188,144,209 43:156,188,178,210 "
       "50:7,224,70,238 51:76,224,143,238 52:149,224,215,238 117:8,251,232,253 "
       "118:24,264,102,283 119:121,266,221,280"},
      {"rotation, list, first anchor",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 7:7,47,115,151 8:117,47,139,66 "
       "9:140,47,212,66 10:117,75,138,94 11:120,137,220,151 39:8,169,100,181 "
       "40:100,166,162,182 41:164,166,226,182 42:24,188,144,209 44:151,194,160,203 "
       "50:7,224,70,238 51:76,224,143,238 52:149,224,215,238 117:8,251,232,253 "
       "118:24,264,102,283 119:121,266,221,280"},
      {"scaling, range",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 5:18,65,213,124 6:18,181,213,240 "
       "28:7,48,87,62 29:7,164,87,178 30:21,127,87,146 32:167,127,233,146 33:21,243,87,262 "
       "35:167,243,233,262 36:114,150,132,165 37:7,276,55,290 38:55,274,121,293 "
       "39:8,306,100,318 40:100,303,162,319 41:164,303,226,319 42:24,325,144,346 "
       "43:156,325,178,347 53:7,361,70,375 54:76,361,143,375 55:149,361,219,375 "
       "56:7,384,162,398 117:8,411,232,413 118:24,424,102,443 119:121,426,221,440"},
      {"scaling, list, absolute point",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 12:8,45,88,57 13:7,58,115,157 "
       "14:117,58,139,77 15:140,58,212,77 16:117,86,138,105 17:120,143,220,157 "
       "18:52,159,70,174 19:8,176,88,188 20:7,189,115,288 21:117,189,139,208 "
       "22:140,189,212,208 23:117,217,138,236 24:120,274,220,288 39:8,306,100,318 "
       "40:100,303,162,319 41:164,303,226,319 45:24,330,38,342 46:38,326,114,345 "
       "47:121,330,135,342 48:135,326,211,345 49:217,329,230,344 53:7,361,70,375 "
       "54:76,361,143,375 55:149,361,219,375 56:7,384,162,398 117:8,411,232,413 "
       "118:24,424,102,443 119:121,426,221,440"},
      {"move horizontal/vertical, range, both centred",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 5:18,65,213,124 6:18,181,213,240 "
       "28:7,48,87,62 29:7,164,87,178 30:21,127,87,146 31:94,127,160,146 32:167,127,233,146 "
       "33:21,243,87,262 34:94,243,160,262 35:167,243,233,262 37:7,276,55,290 "
       "38:55,274,121,293 57:7,307,70,321 58:76,307,143,321 117:8,334,232,336 "
       "118:24,347,102,366 119:121,349,221,363"},
      {"move distance/angle, range",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 5:18,65,213,124 6:18,206,213,265 "
       "30:21,127,87,146 32:167,127,233,146 33:21,268,87,287 35:167,268,233,287 "
       "57:7,328,70,342 58:76,328,143,342 59:7,50,87,62 60:7,189,53,201 61:56,186,128,202 "
       "62:131,186,198,202 63:21,159,69,173 64:69,157,135,176 65:21,300,69,314 "
       "66:69,298,135,317 117:8,355,232,357 118:24,368,102,387 119:121,370,221,384"},
      {"move distance/angle, range, relative to an anchor",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 5:18,65,213,124 30:21,127,87,146 "
       "32:167,127,233,146 44:151,296,160,305 45:24,240,38,252 46:38,236,114,255 "
       "47:121,240,135,252 48:135,236,211,255 49:217,239,230,254 57:7,328,70,342 "
       "58:76,328,143,342 59:7,50,87,62 60:7,189,53,201 61:56,186,128,202 62:131,186,198,202 "
       "63:21,159,69,173 64:69,157,135,176 67:8,216,71,228 68:8,270,61,282 69:24,289,144,310 "
       "117:8,355,232,357 118:24,368,102,387 119:121,370,221,384"},
      {"move distance/angle, list",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 12:8,45,88,57 13:7,58,115,157 "
       "14:117,58,139,77 15:140,58,212,77 16:117,86,138,105 17:120,143,220,157 "
       "19:8,176,88,188 20:7,189,115,288 21:117,189,139,208 22:140,189,212,208 "
       "23:117,217,138,236 24:120,274,220,288 57:7,299,70,313 58:76,299,143,313 "
       "117:8,324,232,326 118:24,337,102,356 119:121,339,221,353"},
      {"colour, range, centred",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 4:18,44,213,103 70:7,108,87,122 "
       "71:21,127,87,146 72:94,127,160,146 73:167,127,233,146 74:19,150,235,162 "
       "75:22,162,232,178 76:19,178,235,190 77:21,199,69,213 78:69,197,135,216 "
       "79:7,232,87,246 80:21,251,87,270 81:94,251,160,270 82:167,251,233,270 "
       "83:19,274,235,286 84:22,286,232,302 85:19,302,235,314 86:21,323,69,337 "
       "87:69,321,135,340 88:7,356,87,370 89:21,375,87,394 90:94,375,160,394 "
       "91:167,375,233,394 92:19,398,235,410 93:22,410,232,426 94:19,426,235,438 "
       "95:21,447,69,461 96:69,445,135,464 97:8,472,232,474 98:8,483,57,495 "
       "99:10,500,232,532 108:9,542,57,556 109:66,542,128,556 110:137,542,199,556 "
       "117:8,566,232,568 118:24,579,102,598 119:121,581,221,595"},
      {"colour, list",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 97:8,472,232,474 98:8,483,57,495 "
       "99:10,500,232,532 100:7,47,233,412 101:6,415,28,434 102:28,415,46,433 "
       "103:110,415,131,434 104:140,418,240,432 105:8,447,106,459 106:108,443,152,462 "
       "107:159,443,229,462 108:9,542,57,556 109:66,542,128,556 110:137,542,199,556 "
       "117:8,566,232,568 118:24,579,102,598 119:121,581,221,595"},
      {"stacking order",
       "1:7,16,139,37 111:7,50,101,64 117:8,76,232,78 118:24,89,102,108 119:121,91,221,105"},
      {"live effects, hue (a group's parameter), range",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 4:18,100,213,159 25:21,162,87,181 "
       "27:167,162,233,181 37:7,195,55,209 38:55,193,121,212 112:7,49,43,61 113:43,44,179,65 "
       "114:7,77,63,89 115:63,72,209,93 117:8,225,232,227 118:24,238,102,257 "
       "119:121,240,221,254"},
      {"live effects, feather radius (one parameter), list",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 7:7,103,115,207 8:117,103,139,122 "
       "9:140,103,212,122 10:117,131,138,150 11:120,193,220,207 112:7,49,43,61 "
       "113:43,44,179,65 114:7,77,63,89 116:63,77,211,89 117:8,225,232,227 "
       "118:24,238,102,257 119:121,240,221,254"},
      {"live effects, block shadow position, range",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 5:18,119,213,178 6:18,258,213,317 "
       "28:7,102,87,116 29:7,241,87,255 30:21,181,87,200 32:167,181,233,200 33:21,320,87,339 "
       "35:167,320,233,339 63:21,213,69,227 64:69,211,135,230 65:21,352,69,366 "
       "66:69,350,135,369 112:7,49,43,61 113:43,44,179,65 114:7,77,63,89 116:63,77,211,89 "
       "117:8,382,232,384 118:24,395,102,414 119:121,397,221,411"},
      {"live effects, drop shadow position, list",
       "1:7,16,139,37 2:143,21,169,33 3:170,16,233,37 12:8,104,88,116 13:7,117,115,216 "
       "14:117,117,139,136 15:140,117,212,136 16:117,145,138,164 17:120,202,220,216 "
       "19:8,235,88,247 20:7,248,115,347 21:117,248,139,267 22:140,248,212,267 "
       "23:117,276,138,295 24:120,333,220,347 112:7,49,43,61 113:43,44,179,65 114:7,77,63,89 "
       "115:63,72,209,93 117:8,362,232,364 118:24,375,102,394 119:121,377,221,391"},
      {"live effects, a Color Randomizer seed",
       "1:7,16,139,37 112:7,49,43,61 113:43,44,179,65 114:7,77,63,89 115:63,72,209,93 "
       "117:8,101,232,103 118:24,114,102,133 119:121,116,221,130"},
  };
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.variant);
    // One side is turned into a std::string so that the text is compared; two plain char pointers
    // would compare addresses.
    const auto v = std::find_if(variants().begin(), variants().end(),
                                [&](const Variant& x) { return std::string(x.name) == p.variant; });
    // Has to stop the test before v is used, as the end iterator must not be dereferenced. A
    // misspelt name ends the whole test here, not just this row.
    ASSERT_NE(v, variants().end());
    KindSettings r;
    v->set(r);
    const int32_t height = panelHeight(r, false);
    std::ostringstream out;
    // Writes the items in the order shownItems returns them, in the exact format of the table, so
    // the order is checked along with the coordinates.
    for (const ShownItem& i : shownItems(r)) {
      const ItemRect a = placedRect(i, height, false);
      out << (out.tellp() ? " " : "") << i.id << ':' << a.left << ',' << a.top << ',' << a.right
          << ',' << a.bottom;
    }
    EXPECT_EQ(out.str(), p.rects);
  }
}

// A channel takes nine consecutive ids, so 70 + k and 88 + k are the same control two channels
// apart. Item 70 starts at 108 and item 88 at 356, which is the 248 expected here; the channel
// between them, from id 79, starts at 232, halfway.
TEST(PanelLayout, TheColourChannelsRepeatTheHueRowsLower) {
  for (int32_t k = 0; k < 9; ++k) {
    const ItemRect hue = builtRect(70 + k, 0);
    const ItemRect brightness = builtRect(88 + k, 0);
    // The parentheses around the braced rectangle are needed: the macro would otherwise split its
    // arguments at the commas inside the braces.
    EXPECT_EQ(brightness, (ItemRect{hue.left, hue.top + 248, hue.right, hue.bottom + 248}));
  }
  EXPECT_EQ(builtRect(500, 0), ItemRect{}) << "no such item";
}

}  // namespace
