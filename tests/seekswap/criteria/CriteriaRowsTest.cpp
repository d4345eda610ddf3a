// The row list of the search record, the attribute tables and the geometry sample's
// description and equality.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "seekswap/Seekswap.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/GeometryCriterion.h"

namespace seekswap {
namespace {

using Ids = std::vector<int32_t>;

SearchCriteria withRows(int32_t kind, const Ids& ids, int32_t strokeMode = kPaintAny,
                        int32_t fillMode = kPaintAny) {
  SearchCriteria c;
  c.art_kind = kind;
  c.path_stroke_mode = strokeMode;
  c.path_fill_mode = fillMode;
  for (int32_t id : ids) addAttributeRow(c, id);
  return c;
}

TEST(AttributeTablesTest, EveryAttributeBelongsToExactlyTheKindsOfItsRow) {
  // Independent reading of the attribute table: each id's kind, by the id ranges the
  // table is laid out in (-1 for all kinds).
  const auto kindOf = [](int32_t id) {
    if (id <= 7) return -1;
    if (id <= 11) return 1;
    if (id <= 40) return 2;
    if (id == 41) return 3;
    if (id <= 45) return 4;
    if (id == 46) return 5;
    if (id <= 49) return 6;
    if (id == 50) return 7;
    if (id <= 52) return 8;
    if (id <= 54) return 9;
    if (id == 55) return 10;
    if (id == 56) return 11;
    return 12;
  };
  for (int32_t kind = 0; kind < kArtKindCount; ++kind) {
    for (int32_t id = 0; id < kAttributeCount; ++id) {
      EXPECT_EQ(kindAdmitsAttribute(kind, id), kindOf(id) == -1 || kindOf(id) == kind)
          << "kind " << kind << " id " << id;
    }
  }
  EXPECT_EQ(subAttributeCounts[20], 14);
  EXPECT_EQ(subAttributeCounts[35], 5);
  EXPECT_EQ(subAttributes[35][4], 40);
  EXPECT_EQ(subAttributes[35][5], -1);
  EXPECT_EQ(attributeRowHeights[48], 54);
  EXPECT_EQ(attributeRowHeights[47], 27);
}

TEST(AttributeTablesTest, EffectMenuKeepsItsPlacesAndTheTwoTablesInvertEachOther) {
  std::set<std::string_view> hostNames(effectNames.begin(), effectNames.end());
  EXPECT_EQ(hostNames.size(), effectNames.size());  // the reserved codes name no real effect
  std::set<int32_t> codes;
  for (int32_t item = 0; item < kNamedEffectCount; ++item) {
    const int32_t code = effectMenuToCode[item];
    codes.insert(code);
    EXPECT_EQ(effectCodeToMenu[code - kFirstEffectCode], item + kFirstEffectCode);
  }
  EXPECT_EQ(codes.size(), static_cast<size_t>(kNamedEffectCount));
  // Entries by their place in the popup, as the host lists its effects; the maker's other
  // effects' places (12 and 51-68) hold the reserved codes.
  struct Place {
    int32_t entry;
    std::string_view text;
  };
  const Place places[] = {
      {5, "3D"},
      {11, "Gaussian Blur"},
      {13, "Inner Glow"},
      {19, "Tintwell Brightness/Contrast"},
      {30, "Tintwell Temperature/Tint"},
      {31, "Pucker & Bloat"},
      {32, "Scatterly Color Randomizer"},
      {35, "Rasterize"},
      {40, "Dotsmith Stipple"},
      {42, "Vestora QX Architect"},
      {46, "Vestora QX Splatter"},
      {47, "Mottlex Texture"},
      {50, "Twist"},
      {69, "Warp"},
      {70, "Zig Zag"},
  };
  for (const Place& p : places)
    EXPECT_EQ(effectDisplayNames[effectMenuToCode[p.entry - kFirstEffectCode] - kFirstEffectCode],
              p.text)
        << p.entry;
  EXPECT_EQ(effectNames[effectMenuToCode[12 - kFirstEffectCode] - kFirstEffectCode],
            "QXSQReserved46");
  for (int32_t entry = 51; entry <= 68; ++entry)
    EXPECT_EQ(effectNames[effectMenuToCode[entry - kFirstEffectCode] - kFirstEffectCode],
              "QXSQReserved" + std::to_string(entry))
        << entry;
  EXPECT_EQ(effectNames[44 - kFirstEffectCode], "BRVGQXOffset");
  EXPECT_EQ(effectNames[70 - kFirstEffectCode], "BRVGOpacityRandomizer");
}

TEST(CriteriaRowsTest, AddRespectsTheLimitsAndPlacesSubRowsInTheirBlock) {
  struct Case {
    const char* what;
    int32_t kind;
    Ids add;
    Ids rows;
    Ids slots;
  };
  const Case cases[] = {
      {"fresh record", kPathKind, {}, {}, {}},
      {"a fourth top-level row is refused", kPathKind, {12, 13, 14, 15}, {12, 13, 14}, {0, 1, 2}},
      {"a duplicate is refused", kPathKind, {12, 12}, {12}, {0}},
      {"a sub-row needs its parent", kPathKind, {21}, {}, {}},
      {"a fourth sub-row is refused",
       kPathKind,
       {20, 21, 25, 26, 27},
       {20, 21, 25, 26},
       {0, 3, 4, 5}},
      {"sub-rows go after the parent's block",
       kPathKind,
       {20, 35, 21, 36, 25},
       {20, 21, 25, 35, 36},
       {0, 3, 4, 1, 6}},
  };
  for (const Case& c : cases) {
    const SearchCriteria r = withRows(c.kind, c.add);
    EXPECT_EQ(r.attribute_ids, c.rows) << c.what;
    EXPECT_EQ(r.row_slots, c.slots) << c.what;
  }
}

TEST(CriteriaRowsTest, FillSubRowsTakeTheSecondSlotsWhenBothPaintRowsShowSubRows) {
  // The stroke has one sub-row, yet the fill's start at slot 6.
  SearchCriteria c = withRows(kPathKind, {20, 21, 35, 36, 39});
  EXPECT_EQ(c.row_slots, (Ids{0, 3, 1, 6, 7}));
  // With the stroke showing none, the fill's block is the first.
  c.path_stroke_mode = kPaintNone;
  computeRowSlots(c);
  EXPECT_EQ(c.row_slots, (Ids{0, 3, 1, 4, 5}));
}

TEST(CriteriaRowsTest, OrphanSubRowsFollowThePaintMode) {
  struct Case {
    int32_t strokeMode;
    Ids rows;
  };
  const Case cases[] = {
      {kPaintNone, {20}},
      {kPaintMultiple, {20}},
      {kPaintPattern, {20, 24, 25}},
      {kPaintColor, {20, 21, 25}},
      {kPaintGradient, {20, 22, 23, 25}},
      {kPaintAny, {20, 21, 22, 23, 24, 25}},
  };
  for (const Case& k : cases) {
    SearchCriteria c;
    c.art_kind = kPathKind;
    c.attribute_ids = {20, 21, 22, 23, 24, 25};  // more than the panel allows, to see each rule
    c.path_stroke_mode = k.strokeMode;
    EXPECT_EQ(removeOrphanSubRows(c), k.rows.size() != 6) << "mode " << k.strokeMode;
    EXPECT_EQ(c.attribute_ids, k.rows) << "mode " << k.strokeMode;
  }
}

TEST(CriteriaRowsTest, KindChangeRemovesRowsTheKindDoesNotAdmit) {
  SearchCriteria c = withRows(kPathKind, {0, 20, 21, 7});
  c.art_kind = kGroupKind;
  EXPECT_TRUE(removeRowsNotAllowedForKind(c));
  EXPECT_EQ(c.attribute_ids, (Ids{0, 7}));
  EXPECT_EQ(c.row_slots, (Ids{0, 1}));
  EXPECT_FALSE(removeRowsNotAllowedForKind(c));
}

TEST(CriteriaRowsTest, InsertSetsThePaintModeAndEditsReLayTheRows) {
  SearchCriteria c = withRows(kPathKind, {20, 35});
  insertAttributeRow(c, 0, 24);
  EXPECT_EQ(c.path_stroke_mode, kPaintPattern);
  insertAttributeRow(c, 2, 37);
  EXPECT_EQ(c.path_fill_mode, kPaintGradient);
  EXPECT_EQ(c.attribute_ids, (Ids{20, 24, 35, 37}));
  EXPECT_EQ(countSubRows(c, 20), 1);
  EXPECT_EQ(countSubRows(c, 12), -1);
  // Turning the stroke row into a type row orphans its pattern row.
  setRowAttribute(c, 0, 12);
  EXPECT_EQ(c.attribute_ids, (Ids{12, 35, 37}));
  removeRow(c, 1);  // the fill row: its gradient row goes with it
  EXPECT_EQ(c.attribute_ids, (Ids{12}));
  EXPECT_EQ(c.row_slots, (Ids{0}));
}

GeometrySubpath square(double x0, double y0) {
  GeometrySubpath s;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}}) {
    GeometrySegment g;
    g.p = g.in = g.out = {x0 + x, y0 + y};
    g.corner = 1;
    s.push_back(g);
  }
  return s;
}

TEST(GeometryCriterionTest, DescriptionsPreviewPiecesAndDefaults) {
  SearchCriteria c;
  EXPECT_EQ(describeGeometry(c), "No geometry specified");
  EXPECT_FALSE(c.path_geometry_allowscaling);
  EXPECT_FALSE(c.path_geometry_allowrotation);
  EXPECT_TRUE(c.path_geometry_allowreversal);
  EXPECT_EQ(c.path_geometry_tolerance, 0.1);

  c.path_geometry_subpath = {square(0, 0)};
  c.path_geometry_subpath_closed = {false};
  EXPECT_EQ(describeGeometry(c), "Open path with 4 points");
  EXPECT_EQ(geometryPreviewPieces(c)[0].size(), 3u);
  c.path_geometry_subpath_closed = {true};
  EXPECT_EQ(describeGeometry(c), "Closed path with 4 points");
  const auto closed = geometryPreviewPieces(c)[0];
  ASSERT_EQ(closed.size(), 4u);
  EXPECT_EQ(closed[3][0].v, 10.0);  // from the last anchor (0, 10) ...
  EXPECT_EQ(closed[3][3].h, 0.0);  // ... back to the first
  EXPECT_EQ(closed[3][3].v, 0.0);

  c.path_geometry_subpath = {square(0, 0), square(20, 0), {square(0, 0)[0]}};
  c.path_geometry_subpath_closed = {true, false, true};
  EXPECT_EQ(describeGeometry(c), "Compound path with 3 subpaths");
  // A closed one-anchor subpath gives one degenerate closing piece.
  EXPECT_EQ(geometryPreviewPieces(c)[2].size(), 1u);
}

TEST(GeometryCriterionTest, EqualityIsExact) {
  SearchCriteria a;
  a.path_geometry_subpath = {square(0, 0)};
  a.path_geometry_subpath_closed = {true};
  SearchCriteria b = a;
  EXPECT_TRUE(sameGeometry(a, b));
  b.path_geometry_subpath[0][2].out.h = std::nextafter(10.0, 11.0);
  EXPECT_FALSE(sameGeometry(a, b));
  b = a;
  b.path_geometry_subpath[0][1].corner = 7;  // any non-zero flag is a corner
  EXPECT_TRUE(sameGeometry(a, b));
  b.path_geometry_subpath[0][1].corner = 0;
  EXPECT_FALSE(sameGeometry(a, b));
  b = a;
  b.path_geometry_subpath_closed = {false};
  EXPECT_FALSE(sameGeometry(a, b));
  b = a;
  b.path_geometry_allowrotation = true;
  EXPECT_FALSE(sameGeometry(a, b));
}

}  // namespace
}  // namespace seekswap
