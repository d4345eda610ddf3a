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

// The ids go to addAttributeRow one by one in the given order, after the kind and both paint modes
// are in place. A refused id is not reported; it is simply missing from the returned record, which
// the limits test relies on. A parent must stand before its sub-rows: {21} alone yields no row,
// {20, 21} yields both.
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
    // The tests run from the lowest range up, and each one relies on those before it having
    // failed. Id 9 is past 7 and within 11, so it gives kind 1; id 40 still gives 2 and id 41
    // gives 3. A new attribute in the middle of the table shifts all the limits after it.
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
      // Each pair of kind and id is checked, so a wrongly admitted attribute fails as well as a
      // wrongly refused one. No id maps to kind 0, which leaves that kind with ids 0 to 7 alone.
      EXPECT_EQ(kindAdmitsAttribute(kind, id), kindOf(id) == -1 || kindOf(id) == kind)
          << "kind " << kind << " id " << id;
    }
  }
  // The 14 sub-attributes of 20 match the 14 ids lying between it and 35, the next parent.
  EXPECT_EQ(subAttributeCounts[20], 14);
  EXPECT_EQ(subAttributeCounts[35], 5);
  // With a count of 5 the list of parent 35 fills entries 0 to 4, ending in id 40; the entry after
  // the last one reads -1, not another id.
  EXPECT_EQ(subAttributes[35][4], 40);
  EXPECT_EQ(subAttributes[35][5], -1);
  // Attribute 48 is the tall one of the two: 54 is twice the 27 of its neighbour.
  EXPECT_EQ(attributeRowHeights[48], 54);
  EXPECT_EQ(attributeRowHeights[47], 27);
}

TEST(AttributeTablesTest, EffectMenuKeepsItsPlacesAndTheTwoTablesInvertEachOther) {
  std::set<std::string_view> hostNames(effectNames.begin(), effectNames.end());
  EXPECT_EQ(hostNames.size(), effectNames.size());  // the reserved codes name no real effect
  std::set<int32_t> codes;
  for (int32_t item = 0; item < kNamedEffectCount; ++item) {
    // The two tables are indexed alike but both return shifted numbers: effectMenuToCode takes a
    // place counted from zero and gives a code, effectCodeToMenu takes a code less
    // kFirstEffectCode and gives the place plus kFirstEffectCode. Leaving out either shift would
    // read the wrong entry.
    const int32_t code = effectMenuToCode[item];
    codes.insert(code);
    EXPECT_EQ(effectCodeToMenu[code - kFirstEffectCode], item + kFirstEffectCode);
  }
  // As many distinct codes as menu items means that no two places in the popup lead to the same
  // effect.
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
  // The names are stored by code, not by place, so the lookup takes two steps: the entry less
  // kFirstEffectCode finds the code, and the code less kFirstEffectCode finds the text. Indexing
  // the names by the entry itself would skip the menu's reordering.
  for (const Place& p : places)
    EXPECT_EQ(effectDisplayNames[effectMenuToCode[p.entry - kFirstEffectCode] - kFirstEffectCode],
              p.text)
        << p.entry;
  EXPECT_EQ(effectNames[effectMenuToCode[12 - kFirstEffectCode] - kFirstEffectCode],
            "QXSQReserved46");
  // For these entries the number in the reserved name is the entry itself, so entry 51 must give
  // "QXSQReserved51". Entry 12 above is the exception, as its name carries 46.
  for (int32_t entry = 51; entry <= 68; ++entry)
    EXPECT_EQ(effectNames[effectMenuToCode[entry - kFirstEffectCode] - kFirstEffectCode],
              "QXSQReserved" + std::to_string(entry))
        << entry;
  // These two go straight to the names by code, without the menu table, and so pin the order of
  // the codes apart from the order of the popup.
  EXPECT_EQ(effectNames[44 - kFirstEffectCode], "BRVGQXOffset");
  EXPECT_EQ(effectNames[70 - kFirstEffectCode], "BRVGOpacityRandomizer");
}

TEST(CriteriaRowsTest, AddRespectsTheLimitsAndPlacesSubRowsInTheirBlock) {
  // The ids in add are offered in order; rows and slots are what must be left afterwards. The two
  // run in parallel, so slots[i] is the panel position of rows[i].
  struct Case {
    const char* what;
    int32_t kind;
    Ids add;
    Ids rows;
    Ids slots;
  };
  // Top-level rows take slots 0 to 2 and sub-rows start at 3, at most three to a parent. In the
  // last case 20 and 35 get slots 0 and 1; 21 and 25 are then put into the list before 35 and get
  // 3 and 4, while 36 opens the second block at 6. The list order {20, 21, 25, 35, 36} therefore
  // has slots {0, 3, 4, 1, 6}, which do not rise with the index.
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
  // Assigning the mode does not move any slot, so the layout has to be computed again by hand. Row
  // 21 is still listed and keeps slot 3; the fill's 36 and 39 now follow directly at 4 and 5 where
  // they had 6 and 7.
  computeRowSlots(c);
  EXPECT_EQ(c.row_slots, (Ids{0, 3, 1, 4, 5}));
}

TEST(CriteriaRowsTest, OrphanSubRowsFollowThePaintMode) {
  struct Case {
    int32_t strokeMode;
    Ids rows;
  };
  // Each sub-row of the stroke lives under certain modes: 21 under color, 22 and 23 under
  // gradient, 24 under pattern, and 25 under all three. None and multiple keep no sub-row, any
  // keeps all of them, and the parent 20 itself is never dropped.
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
    // The return value tells whether a row was removed. Only kPaintAny leaves all six rows, so it
    // is the only mode for which false is expected.
    EXPECT_EQ(removeOrphanSubRows(c), k.rows.size() != 6) << "mode " << k.strokeMode;
    EXPECT_EQ(c.attribute_ids, k.rows) << "mode " << k.strokeMode;
  }
  // The fill's rows follow the fill's mode, not the stroke's.
  SearchCriteria f;
  f.art_kind = kPathKind;
  f.attribute_ids = {20, 21, 35, 36, 37, 38, 39};
  f.path_stroke_mode = kPaintColor;
  f.path_fill_mode = kPaintPattern;
  // The modes are chosen so that mixing them up would show: color keeps the stroke's 21, and
  // pattern keeps the fill's 38 and 39 but drops 36 and 37. With the two modes exchanged, 21 would
  // go and 36 would stay.
  EXPECT_TRUE(removeOrphanSubRows(f));
  EXPECT_EQ(f.attribute_ids, (Ids{20, 21, 35, 38, 39}));
}

TEST(CriteriaRowsTest, KindChangeRemovesRowsTheKindDoesNotAdmit) {
  SearchCriteria c = withRows(kPathKind, {0, 20, 21, 7});
  // Changing the kind leaves the rows as they are until removeRowsNotAllowedForKind is called.
  // Attributes 0 and 7 belong to all kinds and stay, while 20 and its sub-row 21 go; the slots are
  // laid out again, so 7 moves up to slot 1.
  c.art_kind = kGroupKind;
  EXPECT_TRUE(removeRowsNotAllowedForKind(c));
  EXPECT_EQ(c.attribute_ids, (Ids{0, 7}));
  EXPECT_EQ(c.row_slots, (Ids{0, 1}));
  // A second call finds nothing left to remove and says so by returning false.
  EXPECT_FALSE(removeRowsNotAllowedForKind(c));
}

TEST(CriteriaRowsTest, InsertSetsThePaintModeAndEditsReLayTheRows) {
  SearchCriteria c = withRows(kPathKind, {20, 35});
  insertAttributeRow(c, 0, 24);
  EXPECT_EQ(c.path_stroke_mode, kPaintPattern);
  // The index is that of the parent in the list as it stands now. Inserting 24 after row 0 has
  // pushed 35 from index 1 to index 2, and 37 lands right behind it.
  insertAttributeRow(c, 2, 37);
  EXPECT_EQ(c.path_fill_mode, kPaintGradient);
  EXPECT_EQ(c.attribute_ids, (Ids{20, 24, 35, 37}));
  EXPECT_EQ(countSubRows(c, 20), 1);
  // Attribute 12 is not among the rows here, and the answer is -1, not 0. A caller that uses the
  // result as a plain count has to deal with the negative value first.
  EXPECT_EQ(countSubRows(c, 12), -1);
  // Turning the stroke row into a type row orphans its pattern row.
  setRowAttribute(c, 0, 12);
  EXPECT_EQ(c.attribute_ids, (Ids{12, 35, 37}));
  // One edit can shorten the list by more than one row, so indexes taken before it are stale. The
  // change of row 0 also removed 24, which brought the fill row from index 2 down to 1.
  removeRow(c, 1);  // the fill row: its gradient row goes with it
  EXPECT_EQ(c.attribute_ids, (Ids{12}));
  EXPECT_EQ(c.row_slots, (Ids{0}));
}

TEST(CriteriaRowsTest, InsertingEachPaintSubRowSetsItsParentsMode) {
  struct Case {
    int32_t parent, id, strokeMode, fillMode;  // the modes after the insert
  };
  // An insert may change the mode of its own parent only: 21 and 36 set color, 22, 23 and 37
  // gradient, 24 and 38 pattern. Rows 25 and 39 fit several paints and so decide nothing, leaving
  // the modes at their starting values, kPaintNone for the stroke and kPaintAny for the fill.
  const Case cases[] = {
      {20, 21, kPaintColor, kPaintAny},     {20, 22, kPaintGradient, kPaintAny},
      {20, 23, kPaintGradient, kPaintAny},  {20, 24, kPaintPattern, kPaintAny},
      {20, 25, kPaintNone, kPaintAny},      {35, 36, kPaintNone, kPaintColor},
      {35, 37, kPaintNone, kPaintGradient}, {35, 38, kPaintNone, kPaintPattern},
      {35, 39, kPaintNone, kPaintAny},
  };
  for (const Case& k : cases) {
    // The stroke starts at "None" so that a fill insert touching the stroke shows.
    SearchCriteria c = withRows(kPathKind, {k.parent}, kPaintNone, kPaintAny);
    insertAttributeRow(c, 0, k.id);
    EXPECT_EQ(c.path_stroke_mode, k.strokeMode) << k.id;
    EXPECT_EQ(c.path_fill_mode, k.fillMode) << k.id;
  }
}

TEST(CriteriaRowsTest, AFreshRecordHoldsEveryDefault) {
  const SearchCriteria c;
  // Flags, integers and reals are all widened to double so that one table can hold them and one
  // loop compare them. The comparison is exact, so a field kept in single precision would fail on
  // values such as 99.9 or 71.999.
  struct Field {
    const char* name;
    double got, want;
  };
  // Nothing ties this table to the record's definition. A field added to SearchCriteria is checked
  // only once it has an entry here, and a changed default must be changed in both places.
  const Field fields[] = {
      {"art_kind", double(c.art_kind), 0},
      {"any_opacity_min", c.any_opacity_min, 0.0},
      {"any_opacity_max", c.any_opacity_max, 99.9},
      {"any_blendmode_is", double(c.any_blendmode_is), 1},
      {"any_blendmode_mode", double(c.any_blendmode_mode), 0},
      {"any_opacitymask", double(c.any_opacitymask), 1},
      {"any_linearextent_min", c.any_linearextent_min, 0.0},
      {"any_linearextent_max", c.any_linearextent_max, 72.0},
      {"any_grouped", double(c.any_grouped), 1},
      {"any_clipped", double(c.any_clipped), 1},
      {"any_effects_type", double(c.any_effects_type), 0},
      {"any_name_mode", double(c.any_name_mode), 0},
      {"group_clipping", double(c.group_clipping), 0},
      {"group_depth_min", double(c.group_depth_min), 1},
      {"group_depth_max", double(c.group_depth_max), 28},
      {"group_size_min", double(c.group_size_min), 1},
      {"group_size_max", double(c.group_size_max), 999999},
      {"group_members_mode", double(c.group_members_mode), 0},
      {"group_members_kind", double(c.group_members_kind), 0},
      {"path_type_open", double(c.path_type_open), 1},
      {"path_compound_role", double(c.path_compound_role), 0},
      {"path_clipping", double(c.path_clipping), 1},
      {"path_pointcount_min", double(c.path_pointcount_min), 1},
      {"path_pointcount_max", double(c.path_pointcount_max), 12},
      {"path_bezierhandles", double(c.path_bezierhandles), 1},
      {"path_length_min", c.path_length_min, 0.0},
      {"path_length_max", c.path_length_max, 72.0},
      {"path_shape_type", double(c.path_shape_type), 0},
      {"path_shape_roundedcorners", double(c.path_shape_roundedcorners), 0},
      {"path_shape_tolerance", double(c.path_shape_tolerance), 10},
      {"path_shape_starpoints_min", double(c.path_shape_starpoints_min), 3},
      {"path_shape_starpoints_max", double(c.path_shape_starpoints_max), 100},
      {"path_shape_polygonsides_min", double(c.path_shape_polygonsides_min), 3},
      {"path_shape_polygonsides_max", double(c.path_shape_polygonsides_max), 100},
      {"path_geometry_allowscaling", double(c.path_geometry_allowscaling), 0},
      {"path_geometry_allowrotation", double(c.path_geometry_allowrotation), 0},
      {"path_geometry_allowreversal", double(c.path_geometry_allowreversal), 1},
      {"path_geometry_tolerance", c.path_geometry_tolerance, 0.1},
      {"path_stroke_mode", double(c.path_stroke_mode), 0},
      {"path_stroke_color_mode", double(c.path_stroke_color_mode), 0},
      {"path_stroke_color_useTint", double(c.path_stroke_color_useTint), 0},
      {"path_stroke_color_tintVal", c.path_stroke_color_tintVal, 100.0},
      {"path_stroke_gradient_type", double(c.path_stroke_gradient_type), 2},
      {"path_stroke_gradientmode_is", double(c.path_stroke_gradientmode_is), 1},
      {"path_stroke_gradientmode_mode", double(c.path_stroke_gradientmode_mode), 0},
      {"path_stroke_pattern_is", double(c.path_stroke_pattern_is), 1},
      {"path_stroke_weight_min", c.path_stroke_weight_min, 0.0},
      {"path_stroke_weight_max", c.path_stroke_weight_max, 1.0},
      {"path_stroke_cap_is", double(c.path_stroke_cap_is), 1},
      {"path_stroke_cap_mode", double(c.path_stroke_cap_mode), 0},
      {"path_stroke_join_is", double(c.path_stroke_join_is), 1},
      {"path_stroke_join_mode", double(c.path_stroke_join_mode), 0},
      {"path_stroke_alignment_is", double(c.path_stroke_alignment_is), 1},
      {"path_stroke_alignment_mode", double(c.path_stroke_alignment_mode), 0},
      {"path_stroke_dashed_yes", double(c.path_stroke_dashed_yes), 1},
      {"path_stroke_arrowheads_type", double(c.path_stroke_arrowheads_type), 0},
      {"path_stroke_vw_yes", double(c.path_stroke_vw_yes), 1},
      {"path_stroke_brush_type", double(c.path_stroke_brush_type), 0},
      {"path_stroke_opacity_min", c.path_stroke_opacity_min, 0.0},
      {"path_stroke_opacity_max", c.path_stroke_opacity_max, 99.9},
      {"path_stroke_blendmode_is", double(c.path_stroke_blendmode_is), 1},
      {"path_stroke_blendmode_mode", double(c.path_stroke_blendmode_mode), 0},
      {"path_fill_mode", double(c.path_fill_mode), 0},
      {"path_fill_color_mode", double(c.path_fill_color_mode), 0},
      {"path_fill_color_useTint", double(c.path_fill_color_useTint), 0},
      {"path_fill_color_tintVal", c.path_fill_color_tintVal, 100.0},
      {"path_fill_gradient_type", double(c.path_fill_gradient_type), 2},
      {"path_fill_pattern_is", double(c.path_fill_pattern_is), 1},
      {"path_fill_opacity_min", c.path_fill_opacity_min, 0.0},
      {"path_fill_opacity_max", c.path_fill_opacity_max, 99.9},
      {"path_fill_blendmode_is", double(c.path_fill_blendmode_is), 1},
      {"path_fill_blendmode_mode", double(c.path_fill_blendmode_mode), 0},
      {"guide_type_type", double(c.guide_type_type), 0},
      {"raster_resolution_min", c.raster_resolution_min, 0.0},
      {"raster_resolution_max", c.raster_resolution_max, 71.999},
      {"raster_pixelwidth_min", double(c.raster_pixelwidth_min), 1},
      {"raster_pixelwidth_max", double(c.raster_pixelwidth_max), 500},
      {"raster_pixelheight_min", double(c.raster_pixelheight_min), 1},
      {"raster_pixelheight_max", double(c.raster_pixelheight_max), 500},
      {"raster_format_is", double(c.raster_format_is), 1},
      {"raster_format_type", double(c.raster_format_type), 3},
      {"linked_type_is", double(c.linked_type_is), 1},
      {"linked_type_type", double(c.linked_type_type), 4},
      {"symbol_instance_is", double(c.symbol_instance_is), 1},
      {"symbol_scaling_min", c.symbol_scaling_min, 0.0},
      {"symbol_scaling_max", c.symbol_scaling_max, 99.9},
      {"symbol_scaling_anamorphic", double(c.symbol_scaling_anamorphic), 0},
      {"symbol_scaling_anamorphic_yes", double(c.symbol_scaling_anamorphic_yes), 1},
      {"symbol_rotation_base", c.symbol_rotation_base, 0.0},
      {"symbol_rotation_tolerance", c.symbol_rotation_tolerance, 0.0},
      {"mesh_rowsize_min", double(c.mesh_rowsize_min), 1},
      {"mesh_rowsize_max", double(c.mesh_rowsize_max), 5},
      {"mesh_columnsize_min", double(c.mesh_columnsize_min), 1},
      {"mesh_columnsize_max", double(c.mesh_columnsize_max), 5},
      {"text_type_is", double(c.text_type_is), 1},
      {"text_type_type", double(c.text_type_type), 0},
      {"blend_spacing_type", double(c.blend_spacing_type), 0},
      {"blend_spacing_stepmode", double(c.blend_spacing_stepmode), 0},
      {"blend_spacing_stepcount", double(c.blend_spacing_stepcount), 20},
      {"blend_spline_yes", double(c.blend_spline_yes), 1},
      {"livepaint_size_min", double(c.livepaint_size_min), 1},
      {"livepaint_size_max", double(c.livepaint_size_max), 999999},
      {"envelope_type_is", double(c.envelope_type_is), 1},
      {"envelope_type_type", double(c.envelope_type_type), 0},
      {"symbolset_size_min", double(c.symbolset_size_min), 1},
      {"symbolset_size_max", double(c.symbolset_size_max), 999999},
  };
  for (const Field& f : fields) EXPECT_EQ(f.got, f.want) << f.name;
  EXPECT_TRUE(c.attribute_ids.empty() && c.row_slots.empty());
  EXPECT_TRUE(c.path_geometry_subpath.empty() && c.path_geometry_subpath_closed.empty());
  EXPECT_EQ(c.any_name_string[0], 0);
  EXPECT_EQ(c.symbol_instance_name[0], 0);
}

// Four corner anchors of a square of side 10, starting at (x0, y0). Both handles sit on their
// anchor, which makes the sides straight. The first anchor is not repeated at the end, because
// whether the subpath is closed is stored apart, in path_geometry_subpath_closed.
GeometrySubpath square(double x0, double y0) {
  GeometrySubpath s;
  // The first pair has to be spelled out: the list's element type is deduced from it, and the bare
  // braces after it are converted to that type.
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
  // Subpaths and closed flags are parallel lists, so each assignment to one is paired with a
  // matching assignment to the other.
  c.path_geometry_subpath_closed = {false};
  EXPECT_EQ(describeGeometry(c), "Open path with 4 points");
  // Four anchors of an open path are joined by three pieces; closing the path below adds a fourth,
  // from the last anchor back to the first.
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
  // Once there is more than one subpath the text counts subpaths and no longer points, and it is
  // the same however open and closed ones are mixed, as here.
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
  // The out handle of the corner (10, 10) moves by the smallest step a double can make above 10.
  // The record's own path_geometry_tolerance of 0.1 plays no part in this comparison; it is just
  // one of the compared values.
  b.path_geometry_subpath[0][2].out.h = std::nextafter(10.0, 11.0);
  EXPECT_FALSE(sameGeometry(a, b));
  // Starting again from the original keeps a single difference in each check. Without it an
  // earlier change would make the records unequal and hide a field that is not compared.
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
  // Every other field of the sample, one change at a time.
  using Edit = void (*)(SearchCriteria&);
  // The lambdas capture nothing, which lets them convert to the plain function pointer type Edit.
  // The shifts of 1e-12 are tiny but still representable next to 10 and 0, so the edited values
  // really differ.
  const std::pair<const char*, Edit> edits[] = {
      {"scaling", [](SearchCriteria& c) { c.path_geometry_allowscaling = true; }},
      {"reversal", [](SearchCriteria& c) { c.path_geometry_allowreversal = false; }},
      {"tolerance", [](SearchCriteria& c) { c.path_geometry_tolerance = 0.2; }},
      {"anchor", [](SearchCriteria& c) { c.path_geometry_subpath[0][3].p.v += 1e-12; }},
      {"in handle", [](SearchCriteria& c) { c.path_geometry_subpath[0][0].in.h -= 1e-12; }},
      {"one anchor fewer", [](SearchCriteria& c) { c.path_geometry_subpath[0].pop_back(); }},
      {"another subpath",
       [](SearchCriteria& c) {
         // The flag is added along with the subpath, so both lists of the edited record stay at
         // equal length.
         c.path_geometry_subpath.push_back(square(30, 0));
         c.path_geometry_subpath_closed.push_back(true);
       }},
  };
  for (const auto& [what, edit] : edits) {
    b = a;
    edit(b);
    // Both directions are asked because some edits change a length. Going only by the first
    // record's anchors or subpaths could miss an extra one at the end of the second.
    EXPECT_FALSE(sameGeometry(a, b)) << what;
    EXPECT_FALSE(sameGeometry(b, a)) << what;
  }
}

// Each preview piece runs from an anchor by its out handle and the next anchor's in handle:
// a sample whose handles all differ from their anchors shows every point's place.
TEST(GeometryCriterionTest, PreviewPiecesTakeTheOutThenTheInHandle) {
  GeometrySubpath s(3);
  for (size_t i = 0; i < 3; ++i) {
    const double x = 10.0 * static_cast<double>(i);
    // Anchors lie at h = 0, 10 and 20 with v = 0, in handles one to the left at v = 2, out handles
    // one to the right at v = 3, so no two of the nine points coincide.
    s[i].p = {x, 0};
    s[i].in = {x - 1, 2};
    s[i].out = {x + 1, 3};
  }
  SearchCriteria c;
  c.path_geometry_subpath = {s};
  c.path_geometry_subpath_closed = {true};
  const auto pieces = geometryPreviewPieces(c);
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_EQ(pieces[0].size(), 3u);
  // Piece k joins anchor from[k] to anchor to[k]; the last pair, 2 to 0, is the closing piece.
  const size_t from[] = {0, 1, 2}, to[] = {1, 2, 0};
  for (size_t k = 0; k < 3; ++k) {
    const auto& piece = pieces[0][k];
    // For piece 1 this gives (10, 0), (11, 3), (19, 2), (20, 0). Had the handles been taken the
    // wrong way round, the second point would be (9, 2).
    const HostRealPoint want[] = {s[from[k]].p, s[from[k]].out, s[to[k]].in, s[to[k]].p};
    for (size_t j = 0; j < 4; ++j) {
      EXPECT_EQ(piece[j].h, want[j].h) << "piece " << k << " point " << j;
      EXPECT_EQ(piece[j].v, want[j].v) << "piece " << k << " point " << j;
    }
  }
}

}  // namespace
}  // namespace seekswap
