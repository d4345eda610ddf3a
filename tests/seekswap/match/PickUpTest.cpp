// The eyedroppers on the headless host's drawing: ranges over the selected objects with
// the clearance, first-object rows, the paint row a forced stroke pick-up adds, and the
// enable test's agreement rules.
#include <gtest/gtest.h>

#include <vector>

#include "MatchHostTest.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "seekswap/SeekswapSuites.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/match/PickUp.h"

namespace seekswap {
namespace {

class PickUpTest : public MatchHostTest {
 protected:
  void SetUp() override {
    MatchHostTest::SetUp();
    context.colors.documentIsRgb = true;
  }
  HostArtHandle stroked(double x, double r, double g, double b) {
    HostArtHandle a = newSquare(x, 0, 10);
    HostPathStyle s{};
    s.strokePaint = 1;
    s.stroke.color.kind = colorkind::kThree;
    s.stroke.color.c.three = {r, g, b};
    s.stroke.width = 2;
    s.stroke.miterLimit = 4;
    EXPECT_EQ(sAIPathStyle->SetPathStyle(a, &s), 0);
    return a;
  }
  static SearchCriteria search(int32_t kind, std::vector<int32_t> ids) {
    SearchCriteria c;
    c.art_kind = kind;
    c.attribute_ids = std::move(ids);
    computeRowSlots(c);
    return c;
  }
  MatchContext context;
};

// Opacities 40 and 80 with a clearance of 10 % give 36 to 88; with 100 % the widened
// maximum stays at 100.
TEST_F(PickUpTest, RangesStretchOverTheSelectionAndWiden) {
  HostArtHandle a = newSquare(0, 0, 10), b = newSquare(20, 0, 10);
  sAIBlendStyle->SetOpacity(a, 0.4);
  sAIBlendStyle->SetOpacity(b, 0.8);
  SearchCriteria c = search(kPathKind, {0});
  PickUpOptions widen{false, true, 10};
  pickUpCriteriaFromArt(c, {a, b}, 0, widen, context);
  EXPECT_NEAR(c.any_opacity_min, 36, 1e-9);
  EXPECT_NEAR(c.any_opacity_max, 88, 1e-9);
  sAIBlendStyle->SetOpacity(b, 1.0);
  pickUpCriteriaFromArt(c, {a, b}, 0, widen, context);
  EXPECT_NEAR(c.any_opacity_max, 100, 1e-9);
  pickUpCriteriaFromArt(c, {a, b}, 0, PickUpOptions{}, context);
  EXPECT_NEAR(c.any_opacity_min, 40, 1e-9);
  // Lengths of 40 and 60 (squares of side 10 and 15), unwidened.
  HostArtHandle big = newSquare(40, 0, 15);
  pickUpCriteriaFromArt(c, {a, big}, 17, PickUpOptions{}, context);
  EXPECT_NEAR(c.path_length_min, 40, 1e-6);
  EXPECT_NEAR(c.path_length_max, 60, 1e-6);
}

// Objects that give a range row no value leave the row at its start values: a group has no
// segments, length, strokes, fills, raster, instance or mesh (and this host lends no raster,
// symbol or mesh suite at all, which is an error of each query too).
TEST_F(PickUpTest, ARowWhoseObjectsGiveNoValueKeepsItsStartValues) {
  HostArtHandle group = newArt(hostart::kGroup);
  newSquare(0, 0, 10, group);
  struct Row {
    int32_t id;
    double min, max;
  };
  const Row rows[] = {{15, 32000, 1},  {17, 999999, 0}, {25, 10000, 0}, {33, 100, 0},
                      {39, 100, 0},    {42, 999999, 0}, {43, 99999, 0}, {44, 99999, 0},
                      {48, 999999, 0}, {51, 50, 1},     {52, 50, 0},    {55, 999999, 1},
                      {57, 999999, 1}};
  for (const Row& r : rows) {
    SearchCriteria c = search(kAnyKind, {r.id});
    pickUpCriteriaFromArt(c, {group}, r.id, PickUpOptions{}, context);
    const std::pair<double, double> got = [&]() -> std::pair<double, double> {
      switch (r.id) {
        case 15: return {c.path_pointcount_min, c.path_pointcount_max};
        case 17: return {c.path_length_min, c.path_length_max};
        case 25: return {c.path_stroke_weight_min, c.path_stroke_weight_max};
        case 33: return {c.path_stroke_opacity_min, c.path_stroke_opacity_max};
        case 39: return {c.path_fill_opacity_min, c.path_fill_opacity_max};
        case 42: return {c.raster_resolution_min, c.raster_resolution_max};
        case 43: return {c.raster_pixelwidth_min, c.raster_pixelwidth_max};
        case 44: return {c.raster_pixelheight_min, c.raster_pixelheight_max};
        case 48: return {c.symbol_scaling_min, c.symbol_scaling_max};
        case 51: return {c.mesh_columnsize_min, c.mesh_columnsize_max};
        case 52: return {c.mesh_rowsize_min, c.mesh_rowsize_max};
        case 55: return {c.livepaint_size_min, c.livepaint_size_max};
        default: return {c.symbolset_size_min, c.symbolset_size_max};
      }
    }();
    EXPECT_EQ(got.first, r.min) << "row " << r.id;
    EXPECT_EQ(got.second, r.max) << "row " << r.id;
  }
  // The raster rows' tests fail the same art quietly.
  ArtMatcher matcher(context);
  for (int32_t id : {42, 43, 44, 45})
    EXPECT_FALSE(matcher.matches(search(kAnyKind, {id}), group)) << "row " << id;
}

// A default name gives "is default", forced "is" with the default name's text; a proper
// name "is" with the name.
TEST_F(PickUpTest, NamesAndMembers) {
  HostArtHandle a = newSquare(0, 0, 10);
  SearchCriteria c = search(kPathKind, {7});
  pickUpCriteriaFromArt(c, {a}, 7, PickUpOptions{}, context);
  EXPECT_EQ(c.any_name_mode, 0);
  pickUpCriteriaFromArt(c, {a}, 7, PickUpOptions{true, false, 0}, context);
  EXPECT_EQ(c.any_name_mode, 2);
  EXPECT_NE(c.any_name_string[0], u'\0');
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"Moon");
  sAIArt->SetArtName(a, name.get());
  pickUpCriteriaFromArt(c, {a}, 7, PickUpOptions{}, context);
  EXPECT_EQ(c.any_name_mode, 2);
  EXPECT_EQ(std::u16string(c.any_name_string.data()), u"Moon");
  // A group of two paths: all members are paths.
  HostArtHandle group = newArt(hostart::kGroup);
  newSquare(0, 20, 5, group);
  newSquare(10, 20, 5, group);
  SearchCriteria g = search(kGroupKind, {11});
  EXPECT_TRUE(canPickUpAttribute(g, {group}, 11, context));
  pickUpCriteriaFromArt(g, {group}, 11, PickUpOptions{}, context);
  EXPECT_EQ(g.group_members_mode, 2);
  EXPECT_EQ(g.group_members_kind, memberKindOf(kPathKind));
  EXPECT_FALSE(canPickUpAttribute(g, {group, group}, 11, context)) << "one group only";
}

// A forced Stroke pick-up from one stroked path takes its mode and adds the Color row with
// the stroke's colour; the Color eyedropper needs one stroke of colour paint on every
// object and the same colour on all.
TEST_F(PickUpTest, StrokePickUpAddsItsPaintRow) {
  HostArtHandle green = stroked(0, 0, 1, 0), green2 = stroked(20, 0, 1, 0);
  HostArtHandle blue = stroked(40, 0, 0, 1);
  HostArtHandle bare = newSquare(60, 0, 10);
  SearchCriteria c = search(kPathKind, {20});
  EXPECT_TRUE(pickUpCriteriaFromArt(c, {green}, 20, PickUpOptions{true, false, 0}, context));
  EXPECT_EQ(c.path_stroke_mode, kPaintColor);
  ASSERT_EQ(c.attribute_ids, (std::vector<int32_t>{20, 21}));
  EXPECT_EQ(c.path_stroke_color_def.color.kind, colorkind::kThree);
  EXPECT_NEAR(c.path_stroke_color_def.color.c.three.green, 1, 1e-6);
  EXPECT_NEAR(c.path_stroke_color_def.color.c.three.red, 0, 1e-6);
  EXPECT_TRUE(canPickUpAttribute(c, {green, green2}, 21, context));
  EXPECT_FALSE(canPickUpAttribute(c, {green, blue}, 21, context));
  EXPECT_FALSE(canPickUpAttribute(c, {green, bare}, 21, context));
  EXPECT_FALSE(canPickUpAttribute(c, {green}, 18, context)) << "Shape is never picked up";
  // Geometry: paths of one compound path agree, of two do not.
  HostArtHandle one = newArt(hostart::kCompoundPath), two = newArt(hostart::kCompoundPath);
  HostArtHandle p1 = newSquare(0, 50, 5, one), p2 = newSquare(10, 50, 5, one);
  HostArtHandle p3 = newSquare(30, 50, 5, two);
  EXPECT_TRUE(canPickUpAttribute(c, {p1, p2}, 19, context));
  EXPECT_FALSE(canPickUpAttribute(c, {p1, p3}, 19, context));
  // Picked geometry starts at the origin with the compound's two subpaths.
  SearchCriteria geo = search(kPathKind, {19});
  pickUpCriteriaFromArt(geo, {p1}, 19, PickUpOptions{}, context);
  ASSERT_EQ(geo.path_geometry_subpath.size(), 2u);
  EXPECT_EQ(geo.path_geometry_subpath[0][0].p.h, 0);
  EXPECT_EQ(geo.path_geometry_subpath[0][0].p.v, 0);
  EXPECT_EQ(geo.path_geometry_subpath[1][0].p.h, 10);
  // The picked geometry finds its compound path and not the other one.
  ArtMatcher matcher(context);
  EXPECT_TRUE(matcher.matches(geo, one));
  EXPECT_FALSE(matcher.matches(geo, two));
}

// Rotations 0 and 90 give 45 +- 45; 10 and 350 give 0 +- 10; 0, 120 and 240 the lowest
// of the equally good degrees, 0, with 120.
TEST(PickUpRotation, TheScanOverWholeDegrees) {
  constexpr double d = 3.14159265358979323846 / 180;
  struct Case {
    std::vector<double> degrees;
    double base, tolerance;
  };
  for (const Case& c : {Case{{0, 90}, 45, 45}, Case{{10, 350}, 0, 10}, Case{{0, 120, 240}, 0, 120},
                        Case{{30, 30}, 30, 0}}) {
    std::vector<double> r;
    for (double x : c.degrees) r.push_back(x * d);
    double base = -1, tolerance = -1;
    rotationBaseAndTolerance(r, base, tolerance);
    EXPECT_NEAR(base, c.base, 1e-9) << c.degrees.size();
    EXPECT_NEAR(tolerance, c.tolerance, 1e-9) << c.degrees.size();
  }
}

}  // namespace
}  // namespace seekswap
