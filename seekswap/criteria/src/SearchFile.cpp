// The saved-search writer and reader, from one table of the attributes' key lines.
#include "seekswap/criteria/SearchFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <variant>

#include "seekswap/criteria/CriteriaRows.h"
#include "seekswap/criteria/SearchColors.h"

namespace seekswap {

namespace {

using SC = SearchCriteria;

// What a key line holds.
enum class Form {
  // Read as an integer and clamped to the line's limits.
  kInt,
  kReal,
  // Any integer other than 0 reads as true.
  kBool,
  kName,  // a UTF-16 field written as its bytes
  // Its key is repeated for each subpath, and each occurrence appends one to the criteria.
  kGeometry,  // the geometry block (written before the options)
  kColor,  // the colour block after the colour mode
  kGradient,  // the gradient block after the gradient type
  kPattern,  // the pattern block after the pattern switch
};

// When a line is written.
enum class When { kAlways, kNameText, kGradientNamed, kSpacingSteps };

// Tells which half of the criteria a block line belongs to, as stroke and fill have matching
// fields, pictures and key names.
enum class Paint { kStroke, kFill };

// One key of the file. Writer and reader both work from this record, so a key added to the table
// is written and read without further code, unless it needs a new form or condition.
struct Line {
  // The attribute row whose lines these are. writeSearchFile picks lines by it, and several lines
  // may share one id.
  int32_t id;
  const char* key;
  Form form;
  // The member's type must match form: std::get throws std::bad_variant_access if, say, a kReal
  // line points to an int32_t. Names and blocks leave it empty and find their fields by key or
  // paint.
  std::variant<std::monostate, int32_t SC::*, double SC::*, bool SC::*> field;
  double low, high;  // the reader's limits (unused for booleans and blocks)
  // May differ from id. Reading the stroke colour mode adds rows 20 and 21, while the tint and
  // geometry option lines add none, so on their own they don't bring a row into the search.
  int32_t adds[2];  // ids added by reading the key, -1 none
  When when = When::kAlways;
  // Read only for block lines. Plain lines keep the default even when their key is about the fill,
  // so paint must not be used to tell stroke from fill there.
  Paint paint = Paint::kStroke;
};

// Fits only lines whose limits are not read. On a number line both limits would be 0 and each
// value would be clamped to 0.
constexpr double kNoLimit = 0.0;
// Marks an empty slot in adds. It can't be 0, because 0 is the id of the opacity row.
constexpr int32_t kNone = -1;
// The largest tolerance below 0.001 that the panel's field takes.
constexpr double kMinGeometryTolerance = 0.0009999999;

// In writer order. The limits are those of the panel's fields; the ids are those reading
// the key lists.
const Line kLines[] = {
    {0, "any_opacity_min", Form::kReal, &SC::any_opacity_min, 0, 100, {0, kNone}},
    {0, "any_opacity_max", Form::kReal, &SC::any_opacity_max, 0, 100, {0, kNone}},
    {1, "any_blendmode_is", Form::kBool, &SC::any_blendmode_is, kNoLimit, kNoLimit, {1, kNone}},
    {1, "any_blendmode_mode", Form::kInt, &SC::any_blendmode_mode, 0, 15, {1, kNone}},
    {2, "any_opacitymask", Form::kBool, &SC::any_opacitymask, kNoLimit, kNoLimit, {2, kNone}},
    {3, "any_linearextent_min", Form::kReal, &SC::any_linearextent_min, 0, 32768, {3, kNone}},
    {3, "any_linearextent_max", Form::kReal, &SC::any_linearextent_max, 0, 32768, {3, kNone}},
    {4, "any_grouped", Form::kBool, &SC::any_grouped, kNoLimit, kNoLimit, {4, kNone}},
    {5, "any_clipped", Form::kBool, &SC::any_clipped, kNoLimit, kNoLimit, {5, kNone}},
    {6, "any_effects_type", Form::kInt, &SC::any_effects_type, 0, 70, {6, kNone}},
    {7, "any_name_mode", Form::kInt, &SC::any_name_mode, 0, 9, {7, kNone}},
    {7, "any_name_string", Form::kName, {}, kNoLimit, kNoLimit, {kNone, kNone}, When::kNameText},
    {8, "group_clipping", Form::kBool, &SC::group_clipping, kNoLimit, kNoLimit, {8, kNone}},
    {9, "group_depth_min", Form::kInt, &SC::group_depth_min, 1, 28, {9, kNone}},
    {9, "group_depth_max", Form::kInt, &SC::group_depth_max, 1, 28, {9, kNone}},
    {10, "group_size_min", Form::kInt, &SC::group_size_min, 1, 999999, {10, kNone}},
    {10, "group_size_max", Form::kInt, &SC::group_size_max, 1, 999999, {10, kNone}},
    {11, "group_members_mode", Form::kInt, &SC::group_members_mode, 0, 2, {11, kNone}},
    {11, "group_members_kind", Form::kInt, &SC::group_members_kind, 0, 13, {11, kNone}},
    {12, "path_type_open", Form::kBool, &SC::path_type_open, kNoLimit, kNoLimit, {12, kNone}},
    {13, "path_compound_role", Form::kInt, &SC::path_compound_role, 0, 2, {13, kNone}},
    {14, "path_clipping", Form::kBool, &SC::path_clipping, kNoLimit, kNoLimit, {14, kNone}},
    {15, "path_pointcount_min", Form::kInt, &SC::path_pointcount_min, 1, 32000, {15, kNone}},
    {15, "path_pointcount_max", Form::kInt, &SC::path_pointcount_max, 1, 32000, {15, kNone}},
    {16,
     "path_bezierhandles",
     Form::kBool,
     &SC::path_bezierhandles,
     kNoLimit,
     kNoLimit,
     {16, kNone}},
    {17, "path_length_min", Form::kReal, &SC::path_length_min, 0, 999999, {17, kNone}},
    {17, "path_length_max", Form::kReal, &SC::path_length_max, 0, 999999, {17, kNone}},
    {18, "path_shape_type", Form::kInt, &SC::path_shape_type, 0, 5, {18, kNone}},
    {18,
     "path_shape_roundedcorners",
     Form::kBool,
     &SC::path_shape_roundedcorners,
     kNoLimit,
     kNoLimit,
     {18, kNone}},
    {18, "path_shape_tolerance", Form::kInt, &SC::path_shape_tolerance, 1, 100, {18, kNone}},
    {18,
     "path_shape_polygonsides_min",
     Form::kInt,
     &SC::path_shape_polygonsides_min,
     3,
     100,
     {18, kNone}},
    {18,
     "path_shape_polygonsides_max",
     Form::kInt,
     &SC::path_shape_polygonsides_max,
     3,
     100,
     {18, kNone}},
    {18,
     "path_shape_starpoints_min",
     Form::kInt,
     &SC::path_shape_starpoints_min,
     3,
     100,
     {18, kNone}},
    {18,
     "path_shape_starpoints_max",
     Form::kInt,
     &SC::path_shape_starpoints_max,
     3,
     100,
     {18, kNone}},
    {19, "path_geometry_subpath", Form::kGeometry, {}, kNoLimit, kNoLimit, {kNone, kNone}},
    {19,
     "path_geometry_allowscaling",
     Form::kBool,
     &SC::path_geometry_allowscaling,
     kNoLimit,
     kNoLimit,
     {kNone, kNone}},
    {19,
     "path_geometry_allowrotation",
     Form::kBool,
     &SC::path_geometry_allowrotation,
     kNoLimit,
     kNoLimit,
     {kNone, kNone}},
    {19,
     "path_geometry_allowreversal",
     Form::kBool,
     &SC::path_geometry_allowreversal,
     kNoLimit,
     kNoLimit,
     {kNone, kNone}},
    {19,
     "path_geometry_tolerance",
     Form::kReal,
     &SC::path_geometry_tolerance,
     kMinGeometryTolerance,
     1,
     {kNone, kNone}},
    {20, "path_stroke_mode", Form::kInt, &SC::path_stroke_mode, 0, 5, {20, kNone}},
    {21, "path_stroke_color_mode", Form::kInt, &SC::path_stroke_color_mode, 0, 5, {20, 21}},
    {21, "path_stroke_color_def", Form::kColor, {}, kNoLimit, kNoLimit, {20, 21}},
    {21,
     "path_stroke_color_useTint",
     Form::kBool,
     &SC::path_stroke_color_useTint,
     kNoLimit,
     kNoLimit,
     {kNone, kNone}},
    {21,
     "path_stroke_color_tintVal",
     Form::kReal,
     &SC::path_stroke_color_tintVal,
     0,
     100,
     {kNone, kNone}},
    {22,
     "path_stroke_gradient_type",
     Form::kInt,
     &SC::path_stroke_gradient_type,
     0,
     4,
     {22, kNone}},
    {22,
     "path_stroke_gradient_def",
     Form::kGradient,
     {},
     kNoLimit,
     kNoLimit,
     {22, kNone},
     When::kGradientNamed},
    {23,
     "path_stroke_gradientmode_is",
     Form::kBool,
     &SC::path_stroke_gradientmode_is,
     kNoLimit,
     kNoLimit,
     {23, kNone}},
    {23,
     "path_stroke_gradientmode_mode",
     Form::kInt,
     &SC::path_stroke_gradientmode_mode,
     0,
     2,
     {23, kNone}},
    {24,
     "path_stroke_pattern_is",
     Form::kBool,
     &SC::path_stroke_pattern_is,
     kNoLimit,
     kNoLimit,
     {24, kNone}},
    {24, "path_stroke_pattern_def", Form::kPattern, {}, kNoLimit, kNoLimit, {24, kNone}},
    {25, "path_stroke_weight_min", Form::kReal, &SC::path_stroke_weight_min, 0, 10000, {25, kNone}},
    {25, "path_stroke_weight_max", Form::kReal, &SC::path_stroke_weight_max, 0, 10000, {25, kNone}},
    {26,
     "path_stroke_cap_is",
     Form::kBool,
     &SC::path_stroke_cap_is,
     kNoLimit,
     kNoLimit,
     {26, kNone}},
    {26, "path_stroke_cap_mode", Form::kInt, &SC::path_stroke_cap_mode, 0, 2, {26, kNone}},
    {27,
     "path_stroke_join_is",
     Form::kBool,
     &SC::path_stroke_join_is,
     kNoLimit,
     kNoLimit,
     {27, kNone}},
    {27, "path_stroke_join_mode", Form::kInt, &SC::path_stroke_join_mode, 0, 2, {27, kNone}},
    {28,
     "path_stroke_alignment_is",
     Form::kBool,
     &SC::path_stroke_alignment_is,
     kNoLimit,
     kNoLimit,
     {28, kNone}},
    {28,
     "path_stroke_alignment_mode",
     Form::kInt,
     &SC::path_stroke_alignment_mode,
     0,
     2,
     {28, kNone}},
    {29,
     "path_stroke_dashed_yes",
     Form::kBool,
     &SC::path_stroke_dashed_yes,
     kNoLimit,
     kNoLimit,
     {29, kNone}},
    {30,
     "path_stroke_arrowheads_type",
     Form::kInt,
     &SC::path_stroke_arrowheads_type,
     0,
     3,
     {30, kNone}},
    {31,
     "path_stroke_vw_yes",
     Form::kBool,
     &SC::path_stroke_vw_yes,
     kNoLimit,
     kNoLimit,
     {31, kNone}},
    {32, "path_stroke_brush_type", Form::kInt, &SC::path_stroke_brush_type, 0, 6, {32, kNone}},
    {33, "path_stroke_opacity_min", Form::kReal, &SC::path_stroke_opacity_min, 0, 100, {33, kNone}},
    {33, "path_stroke_opacity_max", Form::kReal, &SC::path_stroke_opacity_max, 0, 100, {33, kNone}},
    {34,
     "path_stroke_blendmode_is",
     Form::kBool,
     &SC::path_stroke_blendmode_is,
     kNoLimit,
     kNoLimit,
     {34, kNone}},
    {34,
     "path_stroke_blendmode_mode",
     Form::kInt,
     &SC::path_stroke_blendmode_mode,
     0,
     15,
     {34, kNone}},
    {35, "path_fill_mode", Form::kInt, &SC::path_fill_mode, 0, 5, {35, kNone}},
    {36, "path_fill_color_mode", Form::kInt, &SC::path_fill_color_mode, 0, 5, {35, 36}},
    {36,
     "path_fill_color_def",
     Form::kColor,
     {},
     kNoLimit,
     kNoLimit,
     {35, 36},
     When::kAlways,
     Paint::kFill},
    {36,
     "path_fill_color_useTint",
     Form::kBool,
     &SC::path_fill_color_useTint,
     kNoLimit,
     kNoLimit,
     {kNone, kNone}},
    {36,
     "path_fill_color_tintVal",
     Form::kReal,
     &SC::path_fill_color_tintVal,
     0,
     100,
     {kNone, kNone}},
    {37, "path_fill_gradient_type", Form::kInt, &SC::path_fill_gradient_type, 0, 4, {37, kNone}},
    {37,
     "path_fill_gradient_def",
     Form::kGradient,
     {},
     kNoLimit,
     kNoLimit,
     {37, kNone},
     When::kGradientNamed,
     Paint::kFill},
    {38,
     "path_fill_pattern_is",
     Form::kBool,
     &SC::path_fill_pattern_is,
     kNoLimit,
     kNoLimit,
     {38, kNone}},
    {38,
     "path_fill_pattern_def",
     Form::kPattern,
     {},
     kNoLimit,
     kNoLimit,
     {38, kNone},
     When::kAlways,
     Paint::kFill},
    {39, "path_fill_opacity_min", Form::kReal, &SC::path_fill_opacity_min, 0, 100, {39, kNone}},
    {39, "path_fill_opacity_max", Form::kReal, &SC::path_fill_opacity_max, 0, 100, {39, kNone}},
    {40,
     "path_fill_blendmode_is",
     Form::kBool,
     &SC::path_fill_blendmode_is,
     kNoLimit,
     kNoLimit,
     {40, kNone}},
    {40, "path_fill_blendmode_mode", Form::kInt, &SC::path_fill_blendmode_mode, 0, 15, {40, kNone}},
    {41, "guide_type_type", Form::kInt, &SC::guide_type_type, 0, 2, {41, kNone}},
    {42, "raster_resolution_min", Form::kReal, &SC::raster_resolution_min, 0, 99999, {42, kNone}},
    {42, "raster_resolution_max", Form::kReal, &SC::raster_resolution_max, 0, 99999, {42, kNone}},
    {43, "raster_pixelwidth_min", Form::kInt, &SC::raster_pixelwidth_min, 1, 99999, {43, kNone}},
    {43, "raster_pixelwidth_max", Form::kInt, &SC::raster_pixelwidth_max, 1, 99999, {43, kNone}},
    {44, "raster_pixelheight_min", Form::kInt, &SC::raster_pixelheight_min, 1, 99999, {44, kNone}},
    {44, "raster_pixelheight_max", Form::kInt, &SC::raster_pixelheight_max, 1, 99999, {44, kNone}},
    {45, "raster_format_is", Form::kBool, &SC::raster_format_is, kNoLimit, kNoLimit, {45, kNone}},
    {45, "raster_format_type", Form::kInt, &SC::raster_format_type, 0, 10, {45, kNone}},
    {46, "linked_type_is", Form::kBool, &SC::linked_type_is, kNoLimit, kNoLimit, {46, kNone}},
    {46, "linked_type_type", Form::kInt, &SC::linked_type_type, 0, 10, {46, kNone}},
    {47,
     "symbol_instance_is",
     Form::kBool,
     &SC::symbol_instance_is,
     kNoLimit,
     kNoLimit,
     {47, kNone}},
    {47, "symbol_instance_name", Form::kName, {}, kNoLimit, kNoLimit, {47, kNone}},
    {48, "symbol_scaling_min", Form::kReal, &SC::symbol_scaling_min, 0, 10000, {48, kNone}},
    {48, "symbol_scaling_max", Form::kReal, &SC::symbol_scaling_max, 0, 10000, {48, kNone}},
    {48,
     "symbol_scaling_anamorphic",
     Form::kBool,
     &SC::symbol_scaling_anamorphic,
     kNoLimit,
     kNoLimit,
     {48, kNone}},
    {48,
     "symbol_scaling_anamorphic_yes",
     Form::kBool,
     &SC::symbol_scaling_anamorphic_yes,
     kNoLimit,
     kNoLimit,
     {48, kNone}},
    {49, "symbol_rotation_base", Form::kReal, &SC::symbol_rotation_base, -360, 360, {49, kNone}},
    {49,
     "symbol_rotation_tolerance",
     Form::kReal,
     &SC::symbol_rotation_tolerance,
     -360,
     360,
     {49, kNone}},
    {50, "text_type_is", Form::kBool, &SC::text_type_is, kNoLimit, kNoLimit, {50, kNone}},
    {50, "text_type_type", Form::kInt, &SC::text_type_type, 0, 2, {50, kNone}},
    {51, "mesh_columnsize_min", Form::kInt, &SC::mesh_columnsize_min, 1, 50, {51, kNone}},
    {51, "mesh_columnsize_max", Form::kInt, &SC::mesh_columnsize_max, 1, 50, {51, kNone}},
    {52, "mesh_rowsize_min", Form::kInt, &SC::mesh_rowsize_min, 1, 50, {52, kNone}},
    {52, "mesh_rowsize_max", Form::kInt, &SC::mesh_rowsize_max, 1, 50, {52, kNone}},
    {53, "blend_spacing_type", Form::kInt, &SC::blend_spacing_type, 0, 2, {53, kNone}},
    {53,
     "blend_spacing_stepmode",
     Form::kInt,
     &SC::blend_spacing_stepmode,
     0,
     2,
     {53, kNone},
     When::kSpacingSteps},
    {53,
     "blend_spacing_stepcount",
     Form::kInt,
     &SC::blend_spacing_stepcount,
     1,
     1000,
     {53, kNone},
     When::kSpacingSteps},
    {54, "blend_spline_yes", Form::kBool, &SC::blend_spline_yes, kNoLimit, kNoLimit, {54, kNone}},
    {55, "livepaint_size_min", Form::kInt, &SC::livepaint_size_min, 1, 999999, {55, kNone}},
    {55, "livepaint_size_max", Form::kInt, &SC::livepaint_size_max, 1, 999999, {55, kNone}},
    {56, "envelope_type_is", Form::kBool, &SC::envelope_type_is, kNoLimit, kNoLimit, {56, kNone}},
    {56, "envelope_type_type", Form::kInt, &SC::envelope_type_type, 0, 2, {56, kNone}},
    {57, "symbolset_size_min", Form::kInt, &SC::symbolset_size_min, 1, 999999, {57, kNone}},
    {57, "symbolset_size_max", Form::kInt, &SC::symbolset_size_max, 1, 999999, {57, kNone}},
};

// The UTF-16 field a name key names.
std::pair<char16_t*, size_t> nameField(SC& c, std::string_view key) {
  // Any other key gets the symbol name, so a third name line in the table needs its own branch
  // here.
  if (key == "any_name_string") return {c.any_name_string.data(), c.any_name_string.size()};
  return {c.symbol_instance_name.data(), c.symbol_instance_name.size()};
}
std::pair<const char16_t*, size_t> nameField(const SC& c, std::string_view key) {
  // The cast lets both overloads share one choice of field. The pointer goes back as pointer to
  // const, and nothing is written through it here.
  auto [p, n] = nameField(const_cast<SC&>(c), key);
  return {p, n};
}

SearchColor& colorDef(SC& c, Paint p) {
  return p == Paint::kStroke ? c.path_stroke_color_def : c.path_fill_color_def;
}
SearchColor& gradientDef(SC& c, Paint p) {
  return p == Paint::kStroke ? c.path_stroke_gradient_def : c.path_fill_gradient_def;
}
SearchColor& patternDef(SC& c, Paint p) {
  return p == Paint::kStroke ? c.path_stroke_pattern_def : c.path_fill_pattern_def;
}
int32_t gradientType(const SC& c, Paint p) {
  return p == Paint::kStroke ? c.path_stroke_gradient_type : c.path_fill_gradient_type;
}
PreviewImage& gradientPicture(RowPictures& r, Paint p) {
  return p == Paint::kStroke ? r.strokeGradient : r.fillGradient;
}
PreviewImage& patternPicture(RowPictures& r, Paint p) {
  return p == Paint::kStroke ? r.strokePattern : r.fillPattern;
}
// Forms the block keys on both sides, so writer and reader have to agree on these two words. A
// change here makes blocks in existing files unreadable.
const char* paintPrefix(Paint p) { return p == Paint::kStroke ? "path_stroke" : "path_fill"; }

// Decides whether a line of a chosen row goes into the file. What is left out here must also be
// optional for the reader.
bool written(const SC& c, const Line& line) {
  switch (line.when) {
    case When::kAlways: return true;
    // Name modes 0 and 1 are saved without a text line.
    case When::kNameText: return c.any_name_mode != 0 && c.any_name_mode != 1;
    case When::kGradientNamed: {
      // The same test stands in readLine, which expects a block after types 0 and 1 only. If the
      // two differ, the reader takes the next row's key for the block, or leaves the block unread.
      const int32_t t = gradientType(c, line.paint);
      return t == 0 || t == 1;
    }
    // Step mode and count are saved for spacing type 1 only. For other types the reader leaves
    // both fields as they were.
    case When::kSpacingSteps: return c.blend_spacing_type == 1;
  }
  return true;
}

// A gradient's or pattern's block: its name and the row's picture.
void writeReferenceBlock(QXFile& file, const char* blockKey, const char* kind, const SearchColor& r,
                         const PreviewImage& picture, Paint paint) {
  // Section, name and picture must come in this order, as readReferenceBlock accepts no other. The
  // handle is not saved: the name alone identifies the gradient or pattern.
  file.writeSection(blockKey);
  const std::string prefix = std::string("\t") + paintPrefix(paint) + "_" + kind;
  file.writeKey((prefix + "_name").c_str());
  // The 64 units match the 128-byte buffer in readReferenceBlock.
  writeNameBytes(file, r.name.data(), 64);
  file.writeKey((prefix + "_preview2").c_str());
  writePreviewImage(file, picture);
}

void writeGeometry(QXFile& file, const SC& c) {
  // Writes four parts for each subpath: number, closed flag, segment count and one line per
  // segment. Without subpaths nothing is written, not even the key.
  for (size_t j = 0; j < c.path_geometry_subpath.size(); ++j) {
    file.writeKey("path_geometry_subpath");
    file.writeIntLine(static_cast<int32_t>(j));
    file.writeKey("path_geometry_subpath_closed");
    // The bounds test lets a subpath that has no entry in the flag list count as open.
    file.writeBoolLine(j < c.path_geometry_subpath_closed.size() &&
                       c.path_geometry_subpath_closed[j]);
    file.writeKey("path_geometry_subpath_length");
    file.writeIntLine(static_cast<int32_t>(c.path_geometry_subpath[j].size()));
    for (const GeometrySegment& s : c.path_geometry_subpath[j]) writeSegmentLine(file, s);
  }
}

// Values go out as they are stored. Limits are applied on reading only.
void writeLine(QXFile& file, const SC& c, const RowPictures& pictures, const Line& line) {
  if (!written(c, line)) return;
  switch (line.form) {
    case Form::kInt:
      file.writeKey(line.key);
      file.writeIntLine(c.*std::get<int32_t SC::*>(line.field));
      return;
    case Form::kReal:
      file.writeKey(line.key);
      file.writeRealLine(c.*std::get<double SC::*>(line.field));
      return;
    case Form::kBool:
      file.writeKey(line.key);
      file.writeBoolLine(c.*std::get<bool SC::*>(line.field));
      return;
    case Form::kName: {
      file.writeKey(line.key);
      const auto [text, units] = nameField(c, line.key);
      writeNameBytes(file, text, units);
      return;
    }
    case Form::kGeometry: writeGeometry(file, c); return;
    case Form::kColor:
      // Blocks open with a section line and have no value behind their key, unlike the plain lines
      // above.
      file.writeSection(line.key);
      writeSearchColor(file, line.paint == Paint::kStroke ? c.path_stroke_color_def
                                                          : c.path_fill_color_def);
      return;
    case Form::kGradient:
      writeReferenceBlock(
          file, line.key, "gradient",
          line.paint == Paint::kStroke ? c.path_stroke_gradient_def : c.path_fill_gradient_def,
          line.paint == Paint::kStroke ? pictures.strokeGradient : pictures.fillGradient,
          line.paint);
      return;
    case Form::kPattern:
      writeReferenceBlock(
          file, line.key, "pattern",
          line.paint == Paint::kStroke ? c.path_stroke_pattern_def : c.path_fill_pattern_def,
          line.paint == Paint::kStroke ? pictures.strokePattern : pictures.fillPattern, line.paint);
      return;
  }
}

// ---- Reading --------------------------------------------------------------------------

void skipLine(QXFile& file) {
  // Reads the rest of the line and drops it. Without this the next readKey would start inside an
  // unwanted value and take part of it for a key.
  char rest[QXFile::kLineCapacity];
  file.readLine(rest);
}

void addIds(SC& c, const Line& line) {
  // Both slots are looked at, so an empty first slot doesn't hide a second one.
  for (int32_t id : line.adds) {
    if (id != kNone) addAttributeRow(c, id);
  }
}

// Each reader of a part of the text answers whether it read that part whole.
bool readValue(QXFile& file, SC& c, const Line& line) {
  int32_t i = 0;
  double real = 0.0;
  // On a line that can't be read the field keeps its value. readLine adds the row all the same, so
  // the criterion stays in the search with the value it had before.
  if (!file.readNumberLine(i, real)) return false;
  // "nan" and "inf" parse as reals but are no value of a criterion: the field keeps its own.
  if (!std::isfinite(real)) return false;
  if (line.form == Form::kBool) {
    c.*std::get<bool SC::*>(line.field) = i != 0;
  } else if (line.form == Form::kInt) {
    int32_t& field = c.*std::get<int32_t SC::*>(line.field);
    // A number out of range is moved to the nearer limit and doesn't count as damage: a
    // group_depth_max of 40 becomes 28, and 0 becomes 1.
    field = std::clamp(i, static_cast<int32_t>(line.low), static_cast<int32_t>(line.high));
    // Code 4 names no effect; such a file asked for art without effects.
    if (&field == &c.any_effects_type && field == kEffectsUnused) field = kEffectsNone;
  } else {
    c.*std::get<double SC::*>(line.field) = std::clamp(real, line.low, line.high);
  }
  return true;
}

void readName(QXFile& file, SC& c, std::string_view key) {
  auto [text, units] = nameField(c, key);
  // The zeroed buffer makes a short or empty line end in zeros, so what the field held before is
  // gone.
  std::vector<uint8_t> bytes(units * 2, 0);
  // At most the field less one byte: the last unit stays the terminator.
  file.readHexLine(bytes.data(), bytes.size() - 1);
  // Each unit is stored low byte first: the bytes 41 00 give 0x0041, the letter A.
  for (size_t u = 0; u < units; ++u)
    text[u] = static_cast<char16_t>(bytes[2 * u] | bytes[2 * u + 1] << 8);
  text[units - 1] = 0;
}

// One subpath of the geometry block after its "path_geometry_subpath" key.
bool readSubpath(QXFile& file, SC& c) {
  // The keys must follow in the order writeGeometry uses. Nothing is stored until the whole
  // subpath is read, so a damaged one leaves no partial entry.
  int32_t i = 0;
  double real = 0.0;
  file.readNumberLine(i, real);  // its number is only the writer's count
  char key[QXFile::kLineCapacity];
  if (!file.readKey(key) || std::string_view(key) != "path_geometry_subpath_closed") return false;
  if (!file.readNumberLine(i, real)) return false;
  const bool closed = i != 0;
  if (!file.readKey(key) || std::string_view(key) != "path_geometry_subpath_length") return false;
  // The count is checked before memory is taken for it. A negative number, which would turn into a
  // huge size in the cast, is stopped by i < 1.
  if (!file.readNumberLine(i, real) || i < 1 || static_cast<size_t>(i) > kMaxGeometrySegments)
    return false;
  GeometrySubpath subpath(static_cast<size_t>(i));
  for (GeometrySegment& s : subpath) {
    if (!readSegmentLine(file, s)) return false;
  }
  // The two lists run in parallel, entry n of one belonging to entry n of the other, so they must
  // be extended together.
  c.path_geometry_subpath.push_back(std::move(subpath));
  c.path_geometry_subpath_closed.push_back(closed);
  // The row is added here because the geometry lines in the table add none. A file with geometry
  // options but no whole subpath gets no geometry row.
  addAttributeRow(c, kGeometryAttribute);
  return true;
}

// The block of a gradient or pattern reference behind its type or switch key: the block
// key, the name, then the picture (or the older 20 x 20 one). A key out of place ends
// the block; its line is skipped.
bool readReferenceBlock(QXFile& file, SC& c, RowPictures& pictures, Paint paint, bool pattern) {
  const std::string prefix = std::string(paintPrefix(paint)) + (pattern ? "_pattern" : "_gradient");
  char key[QXFile::kLineCapacity];
  if (!file.readKey(key)) return false;
  // The left side is a std::string, so this compares the text and not two pointers. The comma
  // drops the rest of the line before false is returned.
  if (prefix + "_def" != key) return skipLine(file), false;
  if (!file.readKey(key)) return false;
  if (prefix + "_name" != key) return skipLine(file), false;
  SearchColor& ref = pattern ? patternDef(c, paint) : gradientDef(c, paint);
  uint8_t bytes[128] = {};
  // The last byte stays 0 even when the line is full. Units beyond the bytes read become 0 as
  // well.
  file.readHexLine(bytes, sizeof bytes - 1);
  ref.name.fill(0);
  for (size_t u = 0; u < 64; ++u)
    ref.name[u] = static_cast<char16_t>(bytes[2 * u] | bytes[2 * u + 1] << 8);
  if (pattern) {
    // The file holds no handle, so a placeholder marks a reference known by name only. The name is
    // already in place, and neither branch alters it.
    setPatternColor(ref, placeholderHandle<HostPatternHandle>());
  } else {
    ref.color.kind = colorkind::kGradient;
    ref.color.c.gradient.gradient = placeholderHandle<HostGradientHandle>();
  }
  if (!file.readKey(key)) return false;
  PreviewImage& picture =
      pattern ? patternPicture(pictures, paint) : gradientPicture(pictures, paint);
  // The older key is still accepted, and the flag tells readPreviewImage which layout follows.
  // With any other key the block counts as damaged, but the name and placeholder already stored
  // remain.
  if (prefix + "_preview2" == key) {
    readPreviewImage(file, picture, false);
  } else if (prefix + "_preview" == key) {
    readPreviewImage(file, picture, true);
  } else {
    skipLine(file);
    return false;
  }
  return true;
}

bool readLine(QXFile& file, SC& c, RowPictures& pictures, const Line& line) {
  bool whole = true;
  switch (line.form) {
    case Form::kInt:
    case Form::kReal:
    case Form::kBool:
      // For a gradient type or pattern switch this is only the first part: the block behind it is
      // read in the same call, before control goes back to the key loop.
      whole = readValue(file, c, line);
      addIds(c, line);
      if (line.key == std::string_view("path_stroke_gradient_type") ||
          line.key == std::string_view("path_fill_gradient_type")) {
        // Character 5 is the first one after "path_", 's' for stroke and 'f' for fill. line.paint
        // can't be used, since these lines keep its default.
        const Paint p = line.key[5] == 's' ? Paint::kStroke : Paint::kFill;
        // Taken after clamping, so the field decides and not the text: a type of 7 has become 4,
        // and no block is expected.
        const int32_t t = gradientType(c, p);
        if (t == 0 || t == 1) {
          // The call stands left of && so that the block is consumed even when the type line was
          // damaged. The other way round its lines would be left for the key loop.
          whole = readReferenceBlock(file, c, pictures, p, false) && whole;
          addAttributeRow(c, p == Paint::kStroke ? 22 : 37);
        }
      } else if (line.key == std::string_view("path_stroke_pattern_is") ||
                 line.key == std::string_view("path_fill_pattern_is")) {
        const Paint p = line.key[5] == 's' ? Paint::kStroke : Paint::kFill;
        // The block is expected whether the switch is on or off, because the writer always saves
        // it.
        whole = readReferenceBlock(file, c, pictures, p, true) && whole;
        addAttributeRow(c, p == Paint::kStroke ? 24 : 38);
      }
      return whole;
    case Form::kName:
      readName(file, c, line.key);
      addIds(c, line);
      return true;
    case Form::kGeometry: return readSubpath(file, c);
    case Form::kColor:
      whole = readSearchColor(file, colorDef(c, line.paint));
      addIds(c, line);
      return whole;
    case Form::kGradient:
    case Form::kPattern:
      // Reached when such a key turns up without the type or switch that calls for it. The name
      // key inside the block is not in the table, so readSearchFile skips that line too. The file
      // does not count as damaged.
      skipLine(file);  // a block key is only read behind its type or switch
      return true;
  }
  return true;
}

}  // namespace

void writeSearchFile(const SearchCriteria& c, const RowPictures& pictures, QXFile& file) {
  file.writeKey("art_kind");
  // An art kind outside the word table is saved as kAnyKind, which keeps the index below within
  // bounds.
  const int32_t kind = c.art_kind >= 0 && c.art_kind < kArtKindCount ? c.art_kind : kAnyKind;
  file.writeLine(std::string(artKindWords[kind]).c_str());
  // Rows are saved in the order of attribute_ids, and the lines within a row in table order. The
  // table order matters: a type or switch line has to come directly before its block.
  for (int32_t id : c.attribute_ids) {
    for (const Line& line : kLines) {
      if (line.id == id) writeLine(file, c, pictures, line);
    }
  }
}

// Fills c and pictures from the file. Only the art kind and the geometry are reset, so fields the
// file doesn't name keep the caller's values, and rows already in c stay unless the last step
// removes them. What could be read is kept even when the result is kSearchFileDamaged.
int32_t readSearchFile(SearchCriteria& c, RowPictures& pictures, QXFile& file) {
  c.art_kind = kAnyKind;
  // readSubpath appends, so without clearing, the subpaths of an earlier search would stay in
  // front of the new ones.
  c.path_geometry_subpath.clear();
  c.path_geometry_subpath_closed.clear();
  char key[QXFile::kLineCapacity];
  bool whole = true;
  while (file.readKey(key)) {
    const std::string_view k = key;
    if (k == "art_kind") {
      char word[QXFile::kLineCapacity];
      file.readLine(word);
      const auto it = std::find(artKindWords.begin(), artKindWords.end(), std::string_view(word));
      // An unknown word leaves kAnyKind and doesn't count as damage.
      if (it != artKindWords.end()) c.art_kind = static_cast<int32_t>(it - artKindWords.begin());
      continue;
    }
    const auto line = std::find_if(std::begin(kLines), std::end(kLines),
                                   [&](const Line& l) { return k == l.key; });
    if (line == std::end(kLines)) {
      // Unknown keys are passed over without an error, so a file with additional keys can still be
      // read.
      skipLine(file);
      continue;
    }
    // readLine stands first so that it runs for each key. With whole in front, the first damaged
    // line would stop the reading of values while the loop went on.
    whole = readLine(file, c, pictures, *line) && whole;
  }
  computeRowSlots(c);
  // Has to wait until the loop ends: the art_kind line may stand anywhere in the file, and rows
  // are added as their keys turn up.
  removeRowsNotAllowedForKind(c);
  return whole ? 0 : kSearchFileDamaged;
}

}  // namespace seekswap
