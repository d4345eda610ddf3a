// The saved-search text: the writer's order, the reader's clamps and the ids its keys
// list, damaged text, and round trips of records that together hold all 58 attributes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextStream.h"
#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/SearchFile.h"

namespace seekswap {
namespace {

using Ids = std::vector<int32_t>;
using scatterly::TextStream;

// Without pictures given, the writer gets a value-initialised set, so tests that are not about
// previews can leave them out.
std::string written(const SearchCriteria& c, const RowPictures& pictures = {}) {
  TextStream out;
  writeSearchFile(c, pictures, out);
  return out.text();
}

// The record read from the text; `status` is the reader's answer expected (0: read whole).
SearchCriteria read(const std::string& text, RowPictures* pictures = nullptr, int32_t status = 0) {
  // Takes the previews when the caller does not ask for them; the reader needs somewhere to put
  // them either way.
  RowPictures scratch;
  TextStream in(text);
  SearchCriteria c;
  // A non-fatal check, because the fatal ASSERT macros cannot be used in a function that returns a
  // value. The record is returned even after a wrong or nonzero status, so callers can look at
  // what was kept.
  EXPECT_EQ(readSearchFile(c, pictures ? *pictures : scratch, in), status) << text;
  return c;
}

// The keys of the text's lines, in order (segment and value lines have none).
std::vector<std::string> keys(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    // The text must end in a newline, so that an end is found for each line and `at` moves forward
    // past it.
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    const size_t colon = line.find(':');
    // The leading tab stays part of the key, which keeps a sub-record's "\tcyan" apart from a
    // top-level key of the same spelling.
    if (colon != std::string::npos) out.push_back(line.substr(0, colon));
    at = end + 1;
  }
  return out;
}

TEST(SearchFileTest, WriterOrderOfAPathWithAStrokeColour) {
  SearchCriteria c;
  c.art_kind = kPathKind;
  // 12 is the open or closed path, 20 the stroke's paint mode and 21 its colour. Row 21 alone
  // accounts for the colour mode, the colour sub-record and the two tint keys.
  for (int32_t id : {12, 20, 21}) addAttributeRow(c, id);
  const std::string text = written(c);
  // rfind with position 0 can match only at the very start, so the result is 0 exactly when the
  // text begins with this prefix. It checks the values as well as the keys.
  EXPECT_EQ(text.rfind("art_kind: path\npath_type_open: 1\npath_stroke_mode: 0\n"
                       "path_stroke_color_mode: 0\npath_stroke_color_def:\n\tcolor_type: cmyk\n",
                       0),
            0u)
      << text;
  // The tint keys follow the whole sub-record, after color_flags, and have no tab: they belong to
  // the search and not to the colour.
  EXPECT_EQ(keys(text), (std::vector<std::string>{
                            "art_kind", "path_type_open", "path_stroke_mode",
                            "path_stroke_color_mode", "path_stroke_color_def", "\tcolor_type",
                            "\tcyan", "\tmagenta", "\tyellow", "\tblack", "\tcolor_flags",
                            "path_stroke_color_useTint", "path_stroke_color_tintVal"}));
}

// Every number the reader takes is brought into its own range: a value far below gives the
// lower end, one far above the upper end (the ranges as a saved search's reader knows them).
TEST(SearchFileTest, EveryNumberIsClampedToItsOwnRange) {
  // A pointer to member ties each key to the field it must fill, so one loop can check all rows
  // and a key stored in the wrong field fails.
  struct Real {
    const char* key;
    double SearchCriteria::*field;
    double lo, hi;
  };
  // The ends are compared exactly, so a bound must be the reader's own value: the geometry
  // tolerance stops at 0.0009999999, which is not equal to 0.001. The two rotation fields are the
  // ones here that may go below 0.
  const Real reals[] = {
      {"any_opacity_min", &SearchCriteria::any_opacity_min, 0, 100},
      {"any_opacity_max", &SearchCriteria::any_opacity_max, 0, 100},
      {"any_linearextent_min", &SearchCriteria::any_linearextent_min, 0, 32768},
      {"any_linearextent_max", &SearchCriteria::any_linearextent_max, 0, 32768},
      {"path_length_min", &SearchCriteria::path_length_min, 0, 999999},
      {"path_length_max", &SearchCriteria::path_length_max, 0, 999999},
      {"path_geometry_tolerance", &SearchCriteria::path_geometry_tolerance, 0.0009999999, 1},
      {"path_stroke_color_tintVal", &SearchCriteria::path_stroke_color_tintVal, 0, 100},
      {"path_stroke_weight_min", &SearchCriteria::path_stroke_weight_min, 0, 10000},
      {"path_stroke_weight_max", &SearchCriteria::path_stroke_weight_max, 0, 10000},
      {"path_stroke_opacity_min", &SearchCriteria::path_stroke_opacity_min, 0, 100},
      {"path_stroke_opacity_max", &SearchCriteria::path_stroke_opacity_max, 0, 100},
      {"path_fill_color_tintVal", &SearchCriteria::path_fill_color_tintVal, 0, 100},
      {"path_fill_opacity_min", &SearchCriteria::path_fill_opacity_min, 0, 100},
      {"path_fill_opacity_max", &SearchCriteria::path_fill_opacity_max, 0, 100},
      {"raster_resolution_min", &SearchCriteria::raster_resolution_min, 0, 99999},
      {"raster_resolution_max", &SearchCriteria::raster_resolution_max, 0, 99999},
      {"symbol_scaling_min", &SearchCriteria::symbol_scaling_min, 0, 10000},
      {"symbol_scaling_max", &SearchCriteria::symbol_scaling_max, 0, 10000},
      {"symbol_rotation_base", &SearchCriteria::symbol_rotation_base, -360, 360},
      {"symbol_rotation_tolerance", &SearchCriteria::symbol_rotation_tolerance, -360, 360},
  };
  struct Int {
    const char* key;
    int32_t SearchCriteria::*field;
    int32_t lo, hi;
  };
  // Lower ends differ by meaning: modes and types start at 0, counts at 1, and polygon sides and
  // star points at 3. So group_depth_min read from -1000000000 becomes 1, and from 1000000000
  // becomes 28.
  const Int ints[] = {
      {"any_blendmode_mode", &SearchCriteria::any_blendmode_mode, 0, 15},
      {"any_effects_type", &SearchCriteria::any_effects_type, 0, 70},
      {"any_name_mode", &SearchCriteria::any_name_mode, 0, 9},
      {"group_depth_min", &SearchCriteria::group_depth_min, 1, 28},
      {"group_depth_max", &SearchCriteria::group_depth_max, 1, 28},
      {"group_size_min", &SearchCriteria::group_size_min, 1, 999999},
      {"group_size_max", &SearchCriteria::group_size_max, 1, 999999},
      {"group_members_mode", &SearchCriteria::group_members_mode, 0, 2},
      {"group_members_kind", &SearchCriteria::group_members_kind, 0, 13},
      {"path_compound_role", &SearchCriteria::path_compound_role, 0, 2},
      {"path_pointcount_min", &SearchCriteria::path_pointcount_min, 1, 32000},
      {"path_pointcount_max", &SearchCriteria::path_pointcount_max, 1, 32000},
      {"path_shape_type", &SearchCriteria::path_shape_type, 0, 5},
      {"path_shape_tolerance", &SearchCriteria::path_shape_tolerance, 1, 100},
      {"path_shape_polygonsides_min", &SearchCriteria::path_shape_polygonsides_min, 3, 100},
      {"path_shape_polygonsides_max", &SearchCriteria::path_shape_polygonsides_max, 3, 100},
      {"path_shape_starpoints_min", &SearchCriteria::path_shape_starpoints_min, 3, 100},
      {"path_shape_starpoints_max", &SearchCriteria::path_shape_starpoints_max, 3, 100},
      {"path_stroke_mode", &SearchCriteria::path_stroke_mode, 0, 5},
      {"path_stroke_color_mode", &SearchCriteria::path_stroke_color_mode, 0, 5},
      {"path_stroke_gradient_type", &SearchCriteria::path_stroke_gradient_type, 0, 4},
      {"path_stroke_gradientmode_mode", &SearchCriteria::path_stroke_gradientmode_mode, 0, 2},
      {"path_stroke_cap_mode", &SearchCriteria::path_stroke_cap_mode, 0, 2},
      {"path_stroke_join_mode", &SearchCriteria::path_stroke_join_mode, 0, 2},
      {"path_stroke_alignment_mode", &SearchCriteria::path_stroke_alignment_mode, 0, 2},
      {"path_stroke_arrowheads_type", &SearchCriteria::path_stroke_arrowheads_type, 0, 3},
      {"path_stroke_brush_type", &SearchCriteria::path_stroke_brush_type, 0, 6},
      {"path_stroke_blendmode_mode", &SearchCriteria::path_stroke_blendmode_mode, 0, 15},
      {"path_fill_mode", &SearchCriteria::path_fill_mode, 0, 5},
      {"path_fill_color_mode", &SearchCriteria::path_fill_color_mode, 0, 5},
      {"path_fill_gradient_type", &SearchCriteria::path_fill_gradient_type, 0, 4},
      {"path_fill_blendmode_mode", &SearchCriteria::path_fill_blendmode_mode, 0, 15},
      {"guide_type_type", &SearchCriteria::guide_type_type, 0, 2},
      {"raster_pixelwidth_min", &SearchCriteria::raster_pixelwidth_min, 1, 99999},
      {"raster_pixelwidth_max", &SearchCriteria::raster_pixelwidth_max, 1, 99999},
      {"raster_pixelheight_min", &SearchCriteria::raster_pixelheight_min, 1, 99999},
      {"raster_pixelheight_max", &SearchCriteria::raster_pixelheight_max, 1, 99999},
      {"raster_format_type", &SearchCriteria::raster_format_type, 0, 10},
      {"linked_type_type", &SearchCriteria::linked_type_type, 0, 10},
      {"text_type_type", &SearchCriteria::text_type_type, 0, 2},
      {"mesh_columnsize_min", &SearchCriteria::mesh_columnsize_min, 1, 50},
      {"mesh_columnsize_max", &SearchCriteria::mesh_columnsize_max, 1, 50},
      {"mesh_rowsize_min", &SearchCriteria::mesh_rowsize_min, 1, 50},
      {"mesh_rowsize_max", &SearchCriteria::mesh_rowsize_max, 1, 50},
      {"blend_spacing_type", &SearchCriteria::blend_spacing_type, 0, 2},
      {"blend_spacing_stepmode", &SearchCriteria::blend_spacing_stepmode, 0, 2},
      {"blend_spacing_stepcount", &SearchCriteria::blend_spacing_stepcount, 1, 1000},
      {"livepaint_size_min", &SearchCriteria::livepaint_size_min, 1, 999999},
      {"livepaint_size_max", &SearchCriteria::livepaint_size_max, 1, 999999},
      {"envelope_type_type", &SearchCriteria::envelope_type_type, 0, 2},
      {"symbolset_size_min", &SearchCriteria::symbolset_size_min, 1, 999999},
      {"symbolset_size_max", &SearchCriteria::symbolset_size_max, 1, 999999},
  };
  // Builds a text of one line with no art_kind before it. That is enough here, because a value is
  // stored even when the record's kind does not admit its row.
  const auto text = [](const char* key, const char* value) {
    return std::string(key) + ": " + value + "\n";
  };
  for (const Real& r : reals) {
    // Both probes, a thousand million either way, still fit in 32 bits, so the integer table below
    // can use the same numbers and meet the clamp rather than an overflow.
    EXPECT_EQ(read(text(r.key, "-1000000000")).*r.field, r.lo) << r.key;
    EXPECT_EQ(read(text(r.key, "1000000000")).*r.field, r.hi) << r.key;
  }
  for (const Int& r : ints) {
    // A gradient type of 0 ("is") wants its gradient block next: a text that ends there is
    // cut short.
    const bool wantsBlock = std::string_view(r.key).ends_with("_gradient_type");
    EXPECT_EQ(read(text(r.key, "-1000000000"), nullptr, wantsBlock ? kSearchFileDamaged : 0).*
                  r.field,
              r.lo)
        << r.key;
    // The upper end of a gradient type is 4, which needs no block, so here even those two keys
    // must read with status 0.
    EXPECT_EQ(read(text(r.key, "1000000000")).*r.field, r.hi) << r.key;
  }
}

TEST(SearchFileTest, ReaderCases) {
  // Each case checks three separate things: the reader's status, the ids listed with their order,
  // and the values, through a predicate. They can differ, since a value may be stored without its
  // row being listed and a row listed without its value being readable.
  struct Case {
    const char* what;
    std::string text;
    Ids rows;
    std::function<bool(const SearchCriteria&)> check;
    int32_t status = 0;  // the reader's answer: damaged text is said to be so
  };
  // The ids come out with a parent before its part, whatever the order in the text: the stroke
  // colour mode read first still gives 20, then 21. In the length 0 case the orphaned segment line
  // runs into the next key, so path_clipping is lost with it and only path_type_open is listed.
  const Case cases[] = {
      {"a stroke opacity above the range",
       "art_kind: path\npath_stroke_mode: 0\npath_stroke_opacity_min: 150\n",
       {20, 33},
       [](const SearchCriteria& c) { return c.path_stroke_opacity_min == 100.0; }},
      {"effect code 4 reads as none",
       "any_effects_type: 4\n",
       {6},
       [](const SearchCriteria& c) { return c.any_effects_type == kEffectsNone; }},
      {"a geometry tolerance below the range lists nothing",
       "art_kind: path\npath_geometry_tolerance: 0\n",
       {},
       [](const SearchCriteria& c) { return c.path_geometry_tolerance == 0.0009999999; }},
      {"a stroke gradient without its block",
       "art_kind: path\npath_stroke_mode: 0\npath_stroke_gradient_type: 2\npath_stroke_weight_min: 2\n"
       "path_stroke_weight_max: 3\n",
       {20, 22, 25},
       [](const SearchCriteria& c) { return c.path_stroke_weight_max == 3.0; }},
      {"the colour mode before the paint mode",
       "art_kind: path\npath_stroke_color_mode: 2\npath_stroke_mode: 2\n",
       {20, 21},
       [](const SearchCriteria& c) { return c.path_stroke_color_mode == 2; }},
      {"colour flags at top level are skipped",
       "color_flags: 3\nany_grouped: 0\n",
       {4},
       [](const SearchCriteria& c) { return !c.any_grouped; }},
      {"a length of 0 drops the subpath",
       "art_kind: path\npath_geometry_subpath: 0\npath_geometry_subpath_closed: 1\n"
       "path_geometry_subpath_length: 0\n1,2,3,4,5,6,1\npath_clipping: 0\npath_type_open: 0\n",
       {12},
       [](const SearchCriteria& c) { return c.path_geometry_subpath.empty() && !c.path_type_open; },
       kSearchFileDamaged},
      {"a kind that does not admit the key keeps only the value",
       "art_kind: text\npath_type_open: 0\n",
       {},
       [](const SearchCriteria& c) { return c.art_kind == kTextKind && !c.path_type_open; }},
      {"an unknown kind word leaves any",
       "art_kind: teapot\nany_clipped: 0\n",
       {5},
       [](const SearchCriteria& c) { return c.art_kind == kAnyKind; }},
      {"a value that does not parse still lists the shape",
       "art_kind: path\npath_shape_tolerance: wide\n",
       {18},
       [](const SearchCriteria& c) { return c.path_shape_tolerance == 10; },
       kSearchFileDamaged},
      {"a real read into an integer field",
       "group_depth_max: 7.9\nart_kind: group\n",
       {9},
       [](const SearchCriteria& c) { return c.group_depth_max == 7; }},
      {"a key of 300 characters ends the reading",
       "any_clipped: 0\n" + std::string(300, 'k') + ": 1\nany_grouped: 0\n",
       {5},
       [](const SearchCriteria& c) { return c.any_grouped; }},
      {"nan and inf keep the field",
       "any_opacity_min: nan\nany_opacity_max: inf\n",
       {0},
       [](const SearchCriteria& c) {
         // Both fields keep their defaults, 0 and 99.9. An infinite value is refused as unreadable
         // and not clamped, or the maximum would have become 100.
         return c.any_opacity_min == 0.0 && c.any_opacity_max == 99.9;
       },
       kSearchFileDamaged},
      {"limits of the group size",
       "art_kind: group\ngroup_size_min: 0\ngroup_size_max: 5000000\n",
       {10},
       [](const SearchCriteria& c) { return c.group_size_min == 1 && c.group_size_max == 999999; }},
      {"a fourth top-level key stores its value unlisted",
       "any_grouped: 0\nany_clipped: 0\nany_opacitymask: 0\n"
       "any_blendmode_mode: 99\n",
       {4, 5, 2},
       [](const SearchCriteria& c) { return c.any_blendmode_mode == 15; }},
      {"the step keys are read on their own",
       "art_kind: blend\nblend_spacing_type: 0\nblend_spacing_stepcount: 0\n",
       {53},
       [](const SearchCriteria& c) { return c.blend_spacing_stepcount == 1; }},
  };
  for (const Case& c : cases) {
    const SearchCriteria r = read(c.text, nullptr, c.status);
    // Compares order as well as membership: grouped, clipped and opacity mask must give 4, 5, 2 as
    // they stood in the text, not sorted.
    EXPECT_EQ(r.attribute_ids, c.rows) << c.what;
    // Each listed id has its own slot entry, so the two lists must grow together, also when the
    // text is damaged or a row is turned away.
    EXPECT_EQ(r.row_slots.size(), r.attribute_ids.size()) << c.what;
    EXPECT_TRUE(c.check(r)) << c.what;
  }
}

TEST(SearchFileTest, DamagedGeometryDropsOnlyItsSubpath) {
  // Two segments under a declared length of 2, marked closed. This block appears twice in the long
  // text, before and after the damaged ones, to show that the reader finds its place again.
  const std::string good =
      "path_geometry_subpath: 0\npath_geometry_subpath_closed: 1\n"
      "path_geometry_subpath_length: 2\n1,2,3,4,5,6,1\n7,8,9,10,11,12,0\n";
  // The first segment is sound and the second has an x for a coordinate. A subpath is kept whole
  // or not at all, so the sound segment goes too.
  const std::string bad =
      "path_geometry_subpath: 1\npath_geometry_subpath_closed: 0\n"
      "path_geometry_subpath_length: 2\n1,2,3,4,5,6,1\n1,2,x,4,5,6,0\n";
  // A coordinate past any drawing's (its fifteen decimals would not read back), and one that
  // is no number, drop their subpaths too.
  const std::string huge =
      "path_geometry_subpath: 1\npath_geometry_subpath_closed: 0\n"
      "path_geometry_subpath_length: 1\n3333333333000000000000000000000000000000001,2,3,4,5,6,1\n";
  const std::string infinite =
      "path_geometry_subpath: 1\npath_geometry_subpath_closed: 0\n"
      "path_geometry_subpath_length: 1\n1,2,inf,4,5,6,1\n";
  // Fails before any segment is reached, because the closed key is not the one expected after the
  // subpath key.
  const std::string misspelt = "path_geometry_subpath: 2\npath_geometry_subpath_closd: 0\n";
  // What a failed step leaves of its line is scanned as a key: the misspelt key's value
  // swallows the key after it, so it comes last.
  const SearchCriteria c = read("art_kind: path\n" + good + bad + huge + infinite + good +
                                    "path_geometry_allowscaling: 1\n" + misspelt,
                                nullptr, kSearchFileDamaged);
  // Each damaged subpath alone is said so; the good one alone reads whole.
  for (const std::string& damaged : {bad, huge, infinite, misspelt})
    read("art_kind: path\n" + damaged, nullptr, kSearchFileDamaged);
  // The control for the loop above: it shows that the damaged status comes from the added blocks
  // and not from the kind line or the sound subpath.
  read("art_kind: path\n" + good);
  // Fatal on failure, since the lines below index the second subpath and its second segment.
  ASSERT_EQ(c.path_geometry_subpath.size(), 2u);
  // The closed flags run parallel to the subpaths. The dropped ones all said 0, so a flag left
  // behind by one of them would show here as an extra false.
  EXPECT_EQ(c.path_geometry_subpath_closed, (std::vector<bool>{true, true}));
  EXPECT_EQ(c.path_geometry_subpath[1][1].p.h, 9.0);
  EXPECT_EQ(c.path_geometry_subpath[1][1].in.v, 8.0);
  // This key stands after the damaged blocks, so it also shows that reading goes on past them.
  EXPECT_TRUE(c.path_geometry_allowscaling);
  // Several subpaths and the scaling key all belong to attribute 19, which is listed once however
  // many of its keys appear.
  EXPECT_EQ(c.attribute_ids, (Ids{19}));
}

TEST(SearchFileTest, ReferencesComeBackByNameWithTheirPictures) {
  SearchCriteria c;
  c.art_kind = kPathKind;
  c.path_stroke_mode = kPaintAny;
  for (int32_t id : {20, 22, 24, 35, 37, 38}) addAttributeRow(c, id);
  // The stroke and the fill use different types, 1 here and 0 below, and both bring a gradient
  // with its name and picture. Type 2, in the reader cases, does without the block.
  c.path_stroke_gradient_type = 1;
  c.path_fill_gradient_type = 0;
  // Stores the text with its own terminator, since the buffer is first filled with a non-zero
  // unit. The text must be shorter than the buffer, to leave room for that zero.
  const auto name = [](SearchColor& r, std::u16string_view text) {
    r.name.fill(0xAAAA);  // stale units after the terminator are not written
    std::copy(text.begin(), text.end(), r.name.begin());
    r.name[text.size()] = 0;
  };
  name(c.path_stroke_gradient_def, u"Rainbow");
  name(c.path_stroke_pattern_def, u"Dots");
  name(c.path_fill_gradient_def, u"Sunset");
  name(c.path_fill_pattern_def, u"Stripes \u00e9");
  RowPictures pictures;
  // Each picture gets one non-zero byte with its own value and place, so two pictures swapped on
  // the way would not compare equal. The stroke pattern uses the last byte, which a line cut short
  // by one would lose.
  pictures.strokeGradient[0] = 1;
  pictures.strokePattern[kPreviewBytes - 1] = 2;
  pictures.fillGradient[17] = 3;
  pictures.fillPattern[4000] = 4;
  const std::string text = written(c, pictures);
  // The filler unit reads AAAA in hex in either byte order, and no name or picture set here
  // contains it, so finding it would mean that stale units had been written.
  EXPECT_EQ(text.find("AAAA"), std::string::npos);

  RowPictures back;
  const SearchCriteria r = read(text, &back);
  EXPECT_EQ(r.attribute_ids, c.attribute_ids);
  EXPECT_EQ(std::u16string(r.path_stroke_gradient_def.name.data()), u"Rainbow");
  EXPECT_EQ(std::u16string(r.path_fill_pattern_def.name.data()), u"Stripes \u00e9");
  // Only the name and picture of a gradient or pattern can travel in the text; the host's handle
  // cannot, so the reader leaves a placeholder in its place.
  EXPECT_TRUE(isPlaceholder(r.path_stroke_gradient_def.color.c.gradient.gradient));
  EXPECT_EQ(r.path_fill_pattern_def.color.kind, colorkind::kPattern);
  EXPECT_TRUE(isPlaceholder(r.path_fill_pattern_def.color.c.pattern.pattern));
  // A pattern read by name comes with usable placement values, not zeros: a scale of 100 and a
  // transform whose d is 1.
  EXPECT_EQ(r.path_fill_pattern_def.color.c.pattern.scale.h, 100.0);
  EXPECT_EQ(r.path_fill_pattern_def.color.c.pattern.transform.d, 1.0);
  EXPECT_EQ(back.strokeGradient, pictures.strokeGradient);
  EXPECT_EQ(back.strokePattern, pictures.strokePattern);
  EXPECT_EQ(back.fillGradient, pictures.fillGradient);
  EXPECT_EQ(back.fillPattern, pictures.fillPattern);

  // The older 20 x 20 picture of a stroke pattern.
  const std::string legacy =
      "art_kind: path\npath_stroke_mode: 0\npath_stroke_pattern_is: 0\npath_stroke_pattern_def:\n"
      "\tpath_stroke_pattern_name: 4100\n\tpath_stroke_pattern_preview: 01020304\n";
  RowPictures old;
  const SearchCriteria o = read(legacy, &old);
  EXPECT_EQ(o.attribute_ids, (Ids{20, 24}));
  EXPECT_FALSE(o.path_stroke_pattern_is);
  // The four digits 4100 are one unit, low byte first: 0x0041, the letter A. A name shorter than
  // the full width is accepted and still ends in a zero unit.
  EXPECT_EQ(std::u16string(o.path_stroke_pattern_def.name.data()), u"A");
  // The preview's eight digits are a single pixel with the bytes 1, 2, 3, 4. Index 4 is the first
  // byte of the pixel to its right, which must repeat the 1.
  EXPECT_EQ(old.strokePattern[4], 1);  // the pixel doubled across
  // Index 40 * 4 + 3 = 163 is the fourth byte of the first pixel in the second row, so the 4 must
  // repeat there.
  EXPECT_EQ(old.strokePattern[40 * 4 + 3], 4);  // and down
}

// Records that together list all 58 attributes, each value away from its default.
std::vector<SearchCriteria> everyAttribute() {
  struct Plan {
    int32_t kind;
    Ids rows;
  };
  // The attributes are spread over several records because a record lists only a few top-level
  // rows, and only those its kind admits. Rows 20 and 35 recur because the stroke rows 21 to 34
  // are listed together with 20, and the fill rows 36 to 40 with 35.
  const Plan plans[] = {
      {kAnyKind, {0, 1, 2}},
      {kAnyKind, {3, 4, 5}},
      {kAnyKind, {6, 7}},
      {kGroupKind, {8, 9, 10}},
      {kGroupKind, {11}},
      {kPathKind, {12, 13, 14}},
      {kPathKind, {15, 16, 17}},
      {kPathKind, {18, 19, 20, 21, 22, 23}},
      {kPathKind, {20, 24, 25, 26}},
      {kPathKind, {20, 27, 28, 29}},
      {kPathKind, {20, 30, 31, 32}},
      {kPathKind, {20, 33, 34, 35, 36, 37, 38}},
      {kPathKind, {35, 39, 40}},
      {kGuideKind, {41}},
      {kRasterKind, {42, 43, 44}},
      {kRasterKind, {45}},
      {kLinkedKind, {46}},
      {kSymbolKind, {47, 48, 49}},
      {kTextKind, {50}},
      {kMeshKind, {51, 52}},
      {kBlendKind, {53, 54}},
      {kLivePaintKind, {55}},
      {kEnvelopeKind, {56}},
      {kSymbolSetKind, {57}},
  };
  std::vector<SearchCriteria> out;
  for (const Plan& p : plans) {
    SearchCriteria c;
    // Set before any row is added, because the kind decides which attributes the record admits.
    c.art_kind = p.kind;
    // All fields are set in each record, whatever its kind, while the text holds only those of the
    // listed rows. A new field should be given a value here that is not its default, or a loss in
    // reading could pass unnoticed.
    c.any_opacity_min = 12.5, c.any_opacity_max = 75.25, c.any_blendmode_is = false;
    c.any_blendmode_mode = 9, c.any_opacitymask = false, c.any_linearextent_min = 1.5;
    c.any_linearextent_max = 300, c.any_grouped = false, c.any_clipped = false;
    c.any_effects_type = 44, c.any_name_mode = 4;
    std::u16string_view star = u"St\u00e4r";
    // The copy brings no terminator of its own, so the units behind the text must still be the
    // zeros of a fresh record.
    std::copy(star.begin(), star.end(), c.any_name_string.begin());
    c.group_clipping = true, c.group_depth_min = 2, c.group_depth_max = 9, c.group_size_min = 3;
    c.group_size_max = 40, c.group_members_mode = 2, c.group_members_kind = 11;
    c.path_type_open = false, c.path_compound_role = 2, c.path_clipping = false;
    c.path_pointcount_min = 4, c.path_pointcount_max = 8, c.path_bezierhandles = false;
    c.path_length_min = 2.25, c.path_length_max = 144, c.path_shape_type = 5;
    c.path_shape_roundedcorners = true, c.path_shape_tolerance = 33;
    c.path_shape_polygonsides_min = 5, c.path_shape_polygonsides_max = 9;
    c.path_shape_starpoints_min = 4, c.path_shape_starpoints_max = 12;
    // The initialiser gives the point first, then the incoming and outgoing handles and the corner
    // flag. The subpaths have two segments and one, so a length taken from the wrong subpath would
    // show.
    c.path_geometry_subpath = {{GeometrySegment{{0, 0}, {-1, 0.5}, {1, -0.5}, 0},
                                GeometrySegment{{10, 0}, {10, 0}, {10, 0}, 1}},
                               {GeometrySegment{{0, 5}, {0, 5}, {0, 5}, 1}}};
    // One flag for each subpath, in the same order, and different from each other so that a swap
    // is noticed.
    c.path_geometry_subpath_closed = {true, false};
    c.path_geometry_allowscaling = true, c.path_geometry_allowrotation = true;
    c.path_geometry_allowreversal = false, c.path_geometry_tolerance = 0.25;
    c.path_stroke_mode = kPaintAny, c.path_stroke_color_mode = 3;
    // The stroke colour keeps its default four-component kind, while the fill colour below is
    // switched to three, so the round trip goes through both forms of the sub-record.
    c.path_stroke_color_def.color.c.four = {0.25, 0.5, 0.75, 0};
    c.path_stroke_color_useTint = true, c.path_stroke_color_tintVal = 40;
    c.path_stroke_gradient_type = 1, c.path_stroke_gradientmode_is = false;
    c.path_stroke_gradientmode_mode = 2, c.path_stroke_pattern_is = false;
    c.path_stroke_weight_min = 0.5, c.path_stroke_weight_max = 9, c.path_stroke_cap_is = false;
    c.path_stroke_cap_mode = 2, c.path_stroke_join_is = false, c.path_stroke_join_mode = 1;
    c.path_stroke_alignment_is = false, c.path_stroke_alignment_mode = 2;
    c.path_stroke_dashed_yes = false, c.path_stroke_arrowheads_type = 3,
    c.path_stroke_vw_yes = false;
    c.path_stroke_brush_type = 6, c.path_stroke_opacity_min = 5, c.path_stroke_opacity_max = 50;
    c.path_stroke_blendmode_is = false, c.path_stroke_blendmode_mode = 15;
    c.path_fill_mode = kPaintAny, c.path_fill_color_mode = 1;
    // The kind has to agree with the member of `c` set on the next line, because it tells which
    // components the writer puts out.
    c.path_fill_color_def.color.kind = colorkind::kThree;
    c.path_fill_color_def.color.c.three = {0.125, 1, 0.5};
    c.path_fill_color_useTint = true, c.path_fill_color_tintVal = 60, c.path_fill_gradient_type = 0;
    c.path_fill_pattern_is = false, c.path_fill_opacity_min = 10, c.path_fill_opacity_max = 20;
    c.path_fill_blendmode_is = false, c.path_fill_blendmode_mode = 3, c.guide_type_type = 2;
    c.raster_resolution_min = 72, c.raster_resolution_max = 300, c.raster_pixelwidth_min = 10;
    c.raster_pixelwidth_max = 20, c.raster_pixelheight_min = 30, c.raster_pixelheight_max = 40;
    c.raster_format_is = false, c.raster_format_type = 10, c.linked_type_is = false;
    c.linked_type_type = 8, c.symbol_instance_is = false;
    std::u16string_view leaf = u"Leaf";
    std::copy(leaf.begin(), leaf.end(), c.symbol_instance_name.begin());
    c.symbol_scaling_min = 50, c.symbol_scaling_max = 150, c.symbol_scaling_anamorphic = true;
    c.symbol_scaling_anamorphic_yes = false, c.symbol_rotation_base = -45;
    c.symbol_rotation_tolerance = 2.5, c.mesh_rowsize_min = 2, c.mesh_rowsize_max = 7;
    c.mesh_columnsize_min = 3, c.mesh_columnsize_max = 8, c.text_type_is = false;
    c.text_type_type = 2, c.blend_spacing_type = 1, c.blend_spacing_stepmode = 2;
    c.blend_spacing_stepcount = 33, c.blend_spline_yes = false, c.livepaint_size_min = 2;
    c.livepaint_size_max = 22, c.envelope_type_is = false, c.envelope_type_type = 2;
    c.symbolset_size_min = 4, c.symbolset_size_max = 44;
    for (int32_t id : p.rows) addAttributeRow(c, id);
    // Catches a plan that asks for a row its record would not take; without this check the
    // attribute would silently drop out of the round trip.
    EXPECT_EQ(c.attribute_ids, p.rows);
    out.push_back(c);
  }
  return out;
}

TEST(SearchFileTest, RoundTripsOfEveryAttribute) {
  // Indexed by attribute id. It gathers the ids over all records, and the loop at the end names
  // any id that no plan covers.
  std::vector<bool> seen(kAttributeCount);
  for (const SearchCriteria& c : everyAttribute()) {
    for (int32_t id : c.attribute_ids) seen[id] = true;
    const std::string text = written(c);
    const SearchCriteria back = read(text);
    EXPECT_EQ(back.art_kind, c.art_kind);
    EXPECT_EQ(back.attribute_ids, c.attribute_ids);
    // The slots are compared between the two records because they are rebuilt while reading: rows
    // found in the text must land where addAttributeRow had put them.
    EXPECT_EQ(back.row_slots, c.row_slots);
    // The values written by a record read from a fresh one: each was set away from its
    // default, so a value the reader lost would write its default instead.
    EXPECT_EQ(written(back), text);
    // A record with the same kind and rows but default values. Its text must differ from the real
    // one, or the comparison above could succeed even with a reader that stored nothing.
    SearchCriteria plain;
    plain.art_kind = c.art_kind;
    for (int32_t id : c.attribute_ids) addAttributeRow(plain, id);
    EXPECT_NE(written(plain), text);
  }
  for (int32_t id = 0; id < kAttributeCount; ++id) EXPECT_TRUE(seen[id]) << id;
}

TEST(SearchFileTest, RowsAndValuesOfAPathComeBack) {
  SearchCriteria c;
  c.art_kind = kPathKind;
  addAttributeRow(c, 12);
  addAttributeRow(c, 15);
  // Here the values are set after the rows were added, the other way round from everyAttribute:
  // the writer looks at the fields only when it is called.
  c.path_type_open = false;
  c.path_pointcount_min = 3;
  c.path_pointcount_max = 30;
  const SearchCriteria back = read(written(c));
  EXPECT_EQ(back.art_kind, kPathKind);
  EXPECT_EQ(back.attribute_ids, (Ids{12, 15}));
  EXPECT_FALSE(back.path_type_open);
  EXPECT_EQ(back.path_pointcount_min, 3);
  EXPECT_EQ(back.path_pointcount_max, 30);
  // The name is written only for the modes that compare a text.
  SearchCriteria named;
  // Attribute 7 is the name. It is admitted here although the record's kind was left at its
  // default.
  addAttributeRow(named, 7);
  named.any_name_mode = 1;
  EXPECT_EQ(written(named).find("any_name_string"), std::string::npos);
  named.any_name_mode = 2;
  // No zero unit is left in the buffer, so the writer cannot depend on finding a terminator.
  named.any_name_string.fill(u'x');  // a full buffer comes back cut to 255 units
  const SearchCriteria n = read(written(named));
  // Building the string from data() needs a terminator in the buffer. The reader makes sure of one
  // by giving up the last unit, which is why the length ends at 255.
  EXPECT_EQ(std::u16string(n.any_name_string.data()).size(), 255u);
}

}  // namespace
}  // namespace seekswap
