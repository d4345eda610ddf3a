/*
 * Saves and loads the Architect's parameters as named settings. One table ties each name to a
 * member of ArchitectParams and its range, and both functions hand that same table to the shared
 * field helpers, so the name one writes is the name the other looks up.
 */
#include "vestora/architect/effect/ArchitectSettingsFile.h"

#include <climits>

#include "vestora/helpers/SettingsFields.h"

namespace vestora {

namespace {

using namespace settingsfields;
using A = ArchitectParams;

// The two numbers after a member are its lowest and highest value. The trailing true stands on the
// three lengths and the stroke weight, the same four that the panel multiplies by the document
// scale. length_relative_val is a factor, so 0.001 to 100 is what the panel shows as 0.1 to 10000
// percent.
constexpr Field<A> kArchitectFields[] = {
    flag<A>("extend_curved", &A::extendCurved),
    flag<A>("extend_straight", &A::extendStraight),
    flag<A>("extend_only_if_angle", &A::extendOnlyIf),
    real<A>("extend_only_if_angle_val", &A::extendOnlyIfAngle, -360, 360),
    real<A>("extend_only_if_angle_tol", &A::extendOnlyIfAngleTol, 0, 360),
    flag<A>("extend_only_if_length", &A::extendOnlyIfLength),
    real<A>("extend_only_if_length_val", &A::extendOnlyIfLengthVal, 0, 1000, true),
    flag<A>("extend_smooth", &A::extendSmooth),
    flag<A>("extend_corner", &A::extendCorner),
    flag<A>("extend_endpoints", &A::extendEndpoints),
    flag<A>("extend_compound_path_holes", &A::extendCPHoles),
    integer<A>("positioning", &A::positioning, 0, 2),
    integer<A>("length_mode", &A::lengthMode, 0, 1),
    real<A>("length_absolute_val", &A::lengthAbsVal, 0, 16000, true),
    real<A>("length_relative_val", &A::lengthRelVal, 0.001, 100),
    integer<A>("stroke_op", &A::strokeOp, 0, 3),
    colour<A>("stroke_color", &A::strokeColor),
    real<A>("stroke_weight", &A::strokeWeight, 0, 1000, true),
    integer<A>("extend_as_type", &A::extendAsType, 0, 1),
    integer<A>("end_style_type", &A::terminusType, 0, 2),
    integer<A>("dash_count", &A::terminusDashCount, 1, 9),
    integer<A>("styled_end_length_mode", &A::terminusLengthMode, 0, 1),
    real<A>("styled_end_length_absolute_val", &A::terminusLengthAbsVal, 0, 16000, true),
    real<A>("styled_end_length_relative_val", &A::terminusLengthRelVal, 0, 1),
    flag<A>("randomize", &A::randomize),
    integer<A>("random_seed", &A::seed, INT32_MIN, INT32_MAX),
    real<A>("length_variation", &A::lengthVariation, 0, 1),
    real<A>("dash_count_variation", &A::dashCountVariation, 0, 1),
    real<A>("extension_probability", &A::extensionProb, 0, 1),
};

}  // namespace

bool writeArchitectSettingsFile(QXFile& stream, const ArchitectParams& params,
                                double documentScale) {
  return writeFields<A>(stream, params, documentScale, kArchitectFields);
}

void readArchitectSettingsFile(QXFile& stream, ArchitectParams& params, double documentScale) {
  // The callback returns false for whatever field it gets, so the Architect adds no handling of
  // its own here.
  readFields<A>(stream, params, documentScale, kArchitectFields,
                [](const Field<A>&, char*) { return false; });
}

}  // namespace vestora
