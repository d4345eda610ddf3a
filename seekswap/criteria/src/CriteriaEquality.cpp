// Whether two search records describe the same search: the same kind and rows in the same
// order, and for each row the values it tests.
#include <cmath>

#include "seekswap/Seekswap.h"
#include "seekswap/criteria/GeometryCriterion.h"

namespace seekswap {

namespace {

constexpr double kComponentTolerance = 5e-5;

bool within(double a, double b) { return std::fabs(a - b) <= kComponentTolerance; }

// Compares up to the first terminator, so leftover characters behind it do not count. An array
// filled to its last element without a terminator is compared whole.
template <size_t N>
bool sameText(const std::array<char16_t, N>& a, const std::array<char16_t, N>& b) {
  for (size_t i = 0; i < N; ++i) {
    // This comes before the terminator check, so a text that is a mere prefix of the other
    // differs: its terminator meets a character.
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

}  // namespace

// Process colours within 5e-5 a component; custom colours by their handle; gradients and
// patterns by the reference they hold.
bool colorsEqual(const SearchColor& a, const SearchColor& b) {
  // One custom colour is enough to settle the answer by handle: a custom colour never equals a
  // process colour, and two custom colours with different handles differ even if their components
  // agree. Past this line both handles are null.
  if (a.customColor != nullptr || b.customColor != nullptr) return a.customColor == b.customColor;
  // The kind decides which member of the values is read, so it must agree before any of them is
  // touched. A gray and a three-component colour that look alike are different.
  if (a.color.kind != b.color.kind) return false;
  const HostColorValues& x = a.color.c;
  const HostColorValues& y = b.color.c;
  switch (a.color.kind) {
    case colorkind::kGray: return within(x.gray, y.gray);
    case colorkind::kFour:
      return within(x.four.cyan, y.four.cyan) && within(x.four.magenta, y.four.magenta) &&
             within(x.four.yellow, y.four.yellow) && within(x.four.black, y.four.black);
    case colorkind::kThree:
      return within(x.three.red, y.three.red) && within(x.three.green, y.three.green) &&
             within(x.three.blue, y.three.blue);
    // The reference alone counts; the angle, origin and length held beside it are not compared.
    case colorkind::kGradient: return x.gradient.gradient == y.gradient.gradient;
    case colorkind::kPattern: return x.pattern.pattern == y.pattern.pattern;
    // A kind without a case here has no values to compare, so equal kinds are enough.
    default: return true;
  }
}

// The art kind and the list of rows are settled first, and then the values are compared row by
// row. Fields of rows that are not in the list are ignored, so values left over from a removed row
// do not make two searches differ.
bool operator==(const SearchCriteria& a, const SearchCriteria& b) {
  if (a.art_kind != b.art_kind) return false;
  // Without rows the art kind is the whole search, whatever the other fields hold.
  if (a.attribute_ids.empty() && b.attribute_ids.empty()) return true;
  // Once the lists are equal, walking the rows of one record walks those of both.
  if (a.attribute_ids != b.attribute_ids) return false;
  // Shared by the stroke and fill colour rows so that both follow one tint rule. The tint matters
  // only for a custom colour with its tint switched on in both records: with it off in both, tints
  // of 50 and 80 still compare equal. A process colour is settled by mode and components, and its
  // tint fields are ignored.
  const auto colourRow = [](int32_t modeA, int32_t modeB, const SearchColor& ca,
                            const SearchColor& cb, bool useA, bool useB, double tintA,
                            double tintB) {
    if (modeA != modeB || !colorsEqual(ca, cb)) return false;
    if (ca.customColor == nullptr) return true;
    if (useA != useB) return false;
    // The tint is compared exactly, without the tolerance used for colour components.
    return !useA || tintA == tintB;
  };
  for (int32_t id : a.attribute_ids) {
    // Starts as true, so a case has to find a difference for the row to fail.
    bool same = true;
    switch (id) {
      case 0:
        // Limits of ranges are compared exactly, here and in the rows below; the component
        // tolerance belongs to colours.
        same = a.any_opacity_min == b.any_opacity_min && a.any_opacity_max == b.any_opacity_max;
        break;
      case 1:
        same = a.any_blendmode_is == b.any_blendmode_is &&
               a.any_blendmode_mode == b.any_blendmode_mode;
        break;
      case 2: same = a.any_opacitymask == b.any_opacitymask; break;
      case 3:
        same = a.any_linearextent_min == b.any_linearextent_min &&
               a.any_linearextent_max == b.any_linearextent_max;
        break;
      case 4: same = a.any_grouped == b.any_grouped; break;
      case 5: same = a.any_clipped == b.any_clipped; break;
      case 6: same = a.any_effects_type == b.any_effects_type; break;
      case 7:
        same = a.any_name_mode == b.any_name_mode &&
               (a.any_name_mode < 2 || sameText(a.any_name_string, b.any_name_string));
        break;
      case 8: same = a.group_clipping == b.group_clipping; break;
      case 9:
        same = a.group_depth_min == b.group_depth_min && a.group_depth_max == b.group_depth_max;
        break;
      case 10:
        same = a.group_size_min == b.group_size_min && a.group_size_max == b.group_size_max;
        break;
      case 11:
        same = a.group_members_mode == b.group_members_mode &&
               a.group_members_kind == b.group_members_kind;
        break;
      case 12: same = a.path_type_open == b.path_type_open; break;
      case 13: same = a.path_compound_role == b.path_compound_role; break;
      case 14: same = a.path_clipping == b.path_clipping; break;
      case 15:
        same = a.path_pointcount_min == b.path_pointcount_min &&
               a.path_pointcount_max == b.path_pointcount_max;
        break;
      case 16: same = a.path_bezierhandles == b.path_bezierhandles; break;
      case 17:
        same = a.path_length_min == b.path_length_min && a.path_length_max == b.path_length_max;
        break;
      case 18: {
        // Each later test runs only while the records still agree, so t stands for the type of
        // both. Rounded corners are ignored for types 1 and 3, polygon sides count for type 4
        // alone and star points for type 5 alone. Two records of type 4 that differ only in star
        // points are therefore equal.
        const int32_t t = a.path_shape_type;
        same = t == b.path_shape_type && a.path_shape_tolerance == b.path_shape_tolerance;
        if (same && t != 1 && t != 3)
          same = a.path_shape_roundedcorners == b.path_shape_roundedcorners;
        if (same && t == 4)
          same = a.path_shape_polygonsides_min == b.path_shape_polygonsides_min &&
                 a.path_shape_polygonsides_max == b.path_shape_polygonsides_max;
        if (same && t == 5)
          same = a.path_shape_starpoints_min == b.path_shape_starpoints_min &&
                 a.path_shape_starpoints_max == b.path_shape_starpoints_max;
        break;
      }
      case 19: same = sameGeometry(a, b); break;
      case 20: same = a.path_stroke_mode == b.path_stroke_mode; break;
      case 21:
        // The tint is passed along with the colour, because a custom stroke colour at another tint
        // is another search.
        same = colourRow(a.path_stroke_color_mode, b.path_stroke_color_mode,
                         a.path_stroke_color_def, b.path_stroke_color_def,
                         a.path_stroke_color_useTint, b.path_stroke_color_useTint,
                         a.path_stroke_color_tintVal, b.path_stroke_color_tintVal);
        break;
      case 22:
        // The definition goes straight to colorsEqual, so two gradient definitions without a
        // custom colour match when they hold the same reference. Tint plays no part in this row.
        same = a.path_stroke_gradient_type == b.path_stroke_gradient_type &&
               colorsEqual(a.path_stroke_gradient_def, b.path_stroke_gradient_def);
        break;
      case 23:
        same = a.path_stroke_gradientmode_is == b.path_stroke_gradientmode_is &&
               a.path_stroke_gradientmode_mode == b.path_stroke_gradientmode_mode;
        break;
      case 24:
        // As with gradients, patterns match by reference and not by what they look like.
        same = a.path_stroke_pattern_is == b.path_stroke_pattern_is &&
               colorsEqual(a.path_stroke_pattern_def, b.path_stroke_pattern_def);
        break;
      case 25:
        same = a.path_stroke_weight_min == b.path_stroke_weight_min &&
               a.path_stroke_weight_max == b.path_stroke_weight_max;
        break;
      case 26:
        same = a.path_stroke_cap_is == b.path_stroke_cap_is &&
               a.path_stroke_cap_mode == b.path_stroke_cap_mode;
        break;
      case 27:
        same = a.path_stroke_join_is == b.path_stroke_join_is &&
               a.path_stroke_join_mode == b.path_stroke_join_mode;
        break;
      case 28:
        same = a.path_stroke_alignment_is == b.path_stroke_alignment_is &&
               a.path_stroke_alignment_mode == b.path_stroke_alignment_mode;
        break;
      case 29: same = a.path_stroke_dashed_yes == b.path_stroke_dashed_yes; break;
      case 30: same = a.path_stroke_arrowheads_type == b.path_stroke_arrowheads_type; break;
      case 31: same = a.path_stroke_vw_yes == b.path_stroke_vw_yes; break;
      case 32: same = a.path_stroke_brush_type == b.path_stroke_brush_type; break;
      case 33:
        same = a.path_stroke_opacity_min == b.path_stroke_opacity_min &&
               a.path_stroke_opacity_max == b.path_stroke_opacity_max;
        break;
      case 34:
        same = a.path_stroke_blendmode_is == b.path_stroke_blendmode_is &&
               a.path_stroke_blendmode_mode == b.path_stroke_blendmode_mode;
        break;
      case 35: same = a.path_fill_mode == b.path_fill_mode; break;
      case 36:
        // The same rule as for the stroke colour: the tint counts only for a custom colour that
        // uses it.
        same =
            colourRow(a.path_fill_color_mode, b.path_fill_color_mode, a.path_fill_color_def,
                      b.path_fill_color_def, a.path_fill_color_useTint, b.path_fill_color_useTint,
                      a.path_fill_color_tintVal, b.path_fill_color_tintVal);
        break;
      case 37:
        same = a.path_fill_gradient_type == b.path_fill_gradient_type &&
               colorsEqual(a.path_fill_gradient_def, b.path_fill_gradient_def);
        break;
      case 38:
        same = a.path_fill_pattern_is == b.path_fill_pattern_is &&
               colorsEqual(a.path_fill_pattern_def, b.path_fill_pattern_def);
        break;
      case 39:
        same = a.path_fill_opacity_min == b.path_fill_opacity_min &&
               a.path_fill_opacity_max == b.path_fill_opacity_max;
        break;
      case 40:
        same = a.path_fill_blendmode_is == b.path_fill_blendmode_is &&
               a.path_fill_blendmode_mode == b.path_fill_blendmode_mode;
        break;
      case 41: same = a.guide_type_type == b.guide_type_type; break;
      case 42:
        same = a.raster_resolution_min == b.raster_resolution_min &&
               a.raster_resolution_max == b.raster_resolution_max;
        break;
      case 43:
        same = a.raster_pixelwidth_min == b.raster_pixelwidth_min &&
               a.raster_pixelwidth_max == b.raster_pixelwidth_max;
        break;
      case 44:
        same = a.raster_pixelheight_min == b.raster_pixelheight_min &&
               a.raster_pixelheight_max == b.raster_pixelheight_max;
        break;
      case 45:
        same = a.raster_format_is == b.raster_format_is &&
               a.raster_format_type == b.raster_format_type;
        break;
      case 46:
        same = a.linked_type_is == b.linked_type_is && a.linked_type_type == b.linked_type_type;
        break;
      case 47:
        // Names are compared code unit by code unit, so a difference in letter case makes a
        // different search.
        same = a.symbol_instance_is == b.symbol_instance_is &&
               sameText(a.symbol_instance_name, b.symbol_instance_name);
        break;
      case 48:
        same = a.symbol_scaling_min == b.symbol_scaling_min &&
               a.symbol_scaling_max == b.symbol_scaling_max &&
               a.symbol_scaling_anamorphic == b.symbol_scaling_anamorphic &&
               (!a.symbol_scaling_anamorphic ||
                a.symbol_scaling_anamorphic_yes == b.symbol_scaling_anamorphic_yes);
        break;
      case 49:
        // The base is compared as a plain number without wrapping round, so 0 and 360 are
        // different.
        same = a.symbol_rotation_base == b.symbol_rotation_base &&
               a.symbol_rotation_tolerance == b.symbol_rotation_tolerance;
        break;
      case 50:
        same = a.text_type_is == b.text_type_is && a.text_type_type == b.text_type_type;
        break;
      case 51:
        same = a.mesh_columnsize_min == b.mesh_columnsize_min &&
               a.mesh_columnsize_max == b.mesh_columnsize_max;
        break;
      case 52:
        same = a.mesh_rowsize_min == b.mesh_rowsize_min && a.mesh_rowsize_max == b.mesh_rowsize_max;
        break;
      case 53:
        // Step mode and step count belong to spacing type 1. For another type they are skipped, so
        // leftover steps do not matter.
        same =
            a.blend_spacing_type == b.blend_spacing_type &&
            (a.blend_spacing_type != 1 || (a.blend_spacing_stepmode == b.blend_spacing_stepmode &&
                                           a.blend_spacing_stepcount == b.blend_spacing_stepcount));
        break;
      case 54: same = a.blend_spline_yes == b.blend_spline_yes; break;
      case 55:
        same = a.livepaint_size_min == b.livepaint_size_min &&
               a.livepaint_size_max == b.livepaint_size_max;
        break;
      case 56:
        same = a.envelope_type_is == b.envelope_type_is &&
               a.envelope_type_type == b.envelope_type_type;
        break;
      case 57:
        same = a.symbolset_size_min == b.symbolset_size_min &&
               a.symbolset_size_max == b.symbolset_size_max;
        break;
      // An unknown row counts as equal, since both records hold it. A newly added row needs a case
      // here, or a change to its values will go unnoticed.
      default: break;
    }
    // The first row that differs settles the answer.
    if (!same) return false;
  }
  return true;
}

}  // namespace seekswap
