/*
 * Saves and loads a Splatter's settings as named fields in a settings file. One table gives each
 * field's name, member and range to both the writer and the reader, so the two cannot drift apart.
 */
#include "vestora/splatter/effect/SplatterSettingsFile.h"

#include <climits>

#include "vestora/helpers/SettingsFields.h"

namespace vestora {

namespace {

using namespace settingsfields;
using S = SplatterParams;

// The names differ from the dictionary keys, for instance "throw" for "throwDistance" and
// "random_seed" for "seed", so the two sets cannot be exchanged. The ranges repeat those of
// readSplatterParameters and have to change with them. Only the two lengths carry the trailing
// true.
constexpr Field<S> kSplatterFields[] = {
    real<S>("density", &S::density, 0.001, 999.999),
    integer<S>("density_profile", &S::densityProfile, 0, 4),
    real<S>("size", &S::size, 0, 500, true),
    integer<S>("size_profile", &S::sizeProfile, 0, 4),
    real<S>("throw", &S::throwDistance, 0, 1000, true),
    integer<S>("throw_profile", &S::throwProfile, 0, 4),
    real<S>("spread", &S::spreadAngle, 0, 1),
    integer<S>("spread_profile", &S::spreadProfile, 0, 4),
    real<S>("angle", &S::angleOffset, -90, 90),
    integer<S>("angle_profile", &S::angleProfile, 0, 4),
    real<S>("curvature_bias", &S::curvatureBias, 0, 1),
    flag<S>("curvature_averaging", &S::curvatureAveraging),
    real<S>("shaping_value", &S::shaping, 0, 1),
    integer<S>("positioning", &S::positioning, 0, 2),
    integer<S>("fill_op", &S::fillOp, 0, 3),
    colour<S>("fill_color", &S::fillColor),
    real<S>("fill_opacity", &S::fillOpacity, 0, 1),
    integer<S>("random_seed", &S::seed, INT32_MIN, INT32_MAX),
};

}  // namespace

bool writeSplatterSettingsFile(QXFile& stream, const SplatterParams& params, double documentScale) {
  return writeFields<S>(stream, params, documentScale, kSplatterFields);
}

void readSplatterSettingsFile(QXFile& stream, SplatterParams& params, double documentScale) {
  // Files written before the profiles and the angle existed did not vary along the path.
  params.densityProfile = params.sizeProfile = params.throwProfile = params.spreadProfile =
      params.angleProfile = 0;
  // Like the profiles above, this must be zeroed before readFields runs, so that a value present
  // in the file replaces the zero.
  params.angleOffset = 0;
  readFields<S>(stream, params, documentScale, kSplatterFields,
                [](const Field<S>&, char*) { return false; });
}

}  // namespace vestora
