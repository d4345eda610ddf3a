// Criteria equality as a table of pairs: a record and a copy changed in one way, with the
// answer a user expects (the same search or another one).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "seekswap/Seekswap.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/SearchColors.h"

namespace {

using namespace seekswap;

// Turns a made-up number into a handle, so that a record can refer to one host object or another
// without any existing. Such a handle points at nothing and must not be dereferenced.
template <class H>
H handle(uintptr_t v) {
  return reinterpret_cast<H>(v);
}

// A path search with default values and the given rows. Sub-rows need their parent earlier in the
// list, as in {20, 24}.
SearchCriteria pathSearch(std::initializer_list<int32_t> rows) {
  SearchCriteria c;
  c.art_kind = kPathKind;
  for (int32_t id : rows) addAttributeRow(c, id);
  return c;
}

struct Case {
  const char* name;
  // An initializer_list does not own its elements; they live as long as the table in the test. A
  // Case copied out of that table would be left with a dangling list.
  std::initializer_list<int32_t> rows;
  std::function<void(SearchCriteria&)> setUp;  // both records
  std::function<void(SearchCriteria&)> change;  // the second only
  bool equal;
};

TEST(CriteriaEquality, OneChangeAtATime) {
  // A field counts only if its row is listed and the row's other settings make use of it, hence
  // the paired cases: polygon sides do not matter to a star, but star points do. The NaN case has
  // no change at all: a record differs from its own copy because NaN is not equal to itself.
  const Case cases[] = {
      {"no rows, other values",
       {},
       nullptr,
       [](SearchCriteria& c) { c.any_opacity_max = 5; },
       true},
      {"another kind", {}, nullptr, [](SearchCriteria& c) { c.art_kind = kTextKind; }, false},
      {"rows in another order",
       {0, 1},
       nullptr,
       [](SearchCriteria& c) { std::swap(c.attribute_ids[0], c.attribute_ids[1]); },
       false},
      {"is / is not", {1}, nullptr, [](SearchCriteria& c) { c.any_blendmode_is = false; }, false},
      {"a value of a row not listed",
       {1},
       nullptr,
       [](SearchCriteria& c) { c.any_opacity_min = 12; },
       true},
      {"a NaN never matches",
       {0},
       [](SearchCriteria& c) { c.any_opacity_min = std::numeric_limits<double>::quiet_NaN(); },
       nullptr,
       false},
      {"name mode 'is default' ignores the text",
       {7},
       nullptr,
       [](SearchCriteria& c) { c.any_name_string[0] = u'x'; },
       true},
      {"name mode 'is' compares the text",
       {7},
       [](SearchCriteria& c) { c.any_name_mode = 2; },
       [](SearchCriteria& c) { c.any_name_string[0] = u'x'; },
       false},
      {"Circle ignores rounded corners",
       {18},
       [](SearchCriteria& c) { c.path_shape_type = 1; },
       [](SearchCriteria& c) { c.path_shape_roundedcorners = true; },
       true},
      {"Square compares rounded corners",
       {18},
       nullptr,
       [](SearchCriteria& c) { c.path_shape_roundedcorners = true; },
       false},
      {"Star ignores the polygon's sides",
       {18},
       [](SearchCriteria& c) { c.path_shape_type = 5; },
       [](SearchCriteria& c) { c.path_shape_polygonsides_max = 9; },
       true},
      {"Star compares its points",
       {18},
       [](SearchCriteria& c) { c.path_shape_type = 5; },
       [](SearchCriteria& c) { c.path_shape_starpoints_max = 9; },
       false},
      {"stroke patterns referring elsewhere",
       {20, 24},
       [](SearchCriteria& c) {
         setPatternColor(c.path_stroke_pattern_def, handle<HostPatternHandle>(0x10));
       },
       [](SearchCriteria& c) {
         setPatternColor(c.path_stroke_pattern_def, handle<HostPatternHandle>(0x20));
       },
       false},
      {"a colour component 1e-5 away",
       {35, 36},
       [](SearchCriteria& c) {
         // The two component cases enclose the tolerance: red 0.5 against 0.50001 is the same
         // colour, 0.5 against 0.5001 is another.
         c.path_fill_color_def.color.kind = colorkind::kThree;
         c.path_fill_color_def.color.c.three = {0.5, 0.25, 0.125};
       },
       [](SearchCriteria& c) { c.path_fill_color_def.color.c.three.red += 1e-5; },
       true},
      {"a colour component 1e-4 away",
       {35, 36},
       [](SearchCriteria& c) {
         c.path_fill_color_def.color.kind = colorkind::kThree;
         c.path_fill_color_def.color.c.three = {0.5, 0.25, 0.125};
       },
       [](SearchCriteria& c) { c.path_fill_color_def.color.c.three.red += 1e-4; },
       false},
      {"process colour ignores the tint",
       {35, 36},
       nullptr,
       [](SearchCriteria& c) { c.path_fill_color_tintVal = 40; },
       true},
      {"custom colour with tint on compares it",
       {35, 36},
       [](SearchCriteria& c) {
         // The tint counts here because a custom colour is set and the tint is switched on. The
         // case before has neither, and there 100 against 40 makes no difference.
         c.path_fill_color_def.customColor = handle<HostCustomColorHandle>(0x30);
         c.path_fill_color_useTint = true;
       },
       [](SearchCriteria& c) { c.path_fill_color_tintVal = 40; },
       false},
      {"spacing steps only for specified steps",
       {},
       [](SearchCriteria& c) {
         // Attribute 53 is no path attribute, so the kind is changed first and the row added
         // afterwards, not through the rows list. The spacing type keeps its default 0, under
         // which 20 steps against 3 is still the same search.
         c.art_kind = kBlendKind;
         addAttributeRow(c, 53);
       },
       [](SearchCriteria& c) { c.blend_spacing_stepcount = 3; },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SearchCriteria a = pathSearch(k.rows);
    if (k.setUp) k.setUp(a);
    // The copy is taken after setUp and before change, so the records share the preparation and
    // differ by the change alone.
    SearchCriteria b = a;
    if (k.change) k.change(b);
    EXPECT_EQ(a == b, k.equal);
    // Equality has to give the same answer with the operands exchanged.
    EXPECT_EQ(b == a, k.equal);
  }
}

}  // namespace
