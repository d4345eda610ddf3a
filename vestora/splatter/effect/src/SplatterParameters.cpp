/*
 * Moves a Splatter's settings between the panel state and the host's effect dictionaries, and
 * turns a profile number into a factor along the path. Reading falls back on the panel state for
 * an absent key, and writing stores the fields under the same keys. The edit message runs both in
 * turn: dictionary to panel state, the panel shown, panel state back to dictionary. The panel's
 * kFields table spells these keys again, so a renamed key has to change in both places.
 */
#include "vestora/splatter/effect/SplatterParameters.h"

#include <algorithm>

#include "plugin_base/ProductSuites.h"
#include "vestora/helpers/DictionaryReader.h"

namespace vestora {

namespace {

// Density is a burst rate per quarter unit: at most just under a thousand.
constexpr double kDensityMin = 0.001, kDensityMax = 999.999;
constexpr int32_t kLastProfile = 4;

}  // namespace

// The clamp keeps the factor within 0 to 1 for a position outside the path. At x = 0.25 the peak
// is 0.5, at 0.5 it is 1 and at 0.75 it is 0.5 again; Valley is its mirror. A number without a
// case of its own gives 1, so the parameter does not vary.
double splatterProfileFactor(double x, int32_t profile) {
  x = std::clamp(x, 0.0, 1.0);
  const double peak = 2 * x <= 1 ? 2 * x : 2 - 2 * x;
  switch (static_cast<SplatterProfile>(profile)) {
    case SplatterProfile::Rising: return x;
    case SplatterProfile::Falling: return 1 - x;
    case SplatterProfile::Peak: return peak;
    case SplatterProfile::Valley: return 1 - peak;
    default: return 1;
  }
}

void readSplatterParameters(const SplatterEffectState& state, SplatterParams& r,
                            HostDictionaryRef dictionary) {
  // A reference, because r may be state.panel itself, as in editSplatterParameters. Each field
  // falls back only on its own counterpart, so no read depends on one that an earlier line has
  // changed.
  const SplatterParams& p = state.panel;
  const DictionaryReader in{dictionary};
  // Dictionaries with "density" but no profiles were written before profiles existed:
  // their parameters did not vary along the path.
  const bool versioned = in.has("density");
  auto profile = [&](const char* k, int32_t& out, int32_t panel) {
    in.integer(k, out, 0, kLastProfile, versioned ? 0 : panel);
  };
  in.real("density", r.density, kDensityMin, kDensityMax, p.density);
  profile("densityProfile", r.densityProfile, p.densityProfile);
  in.real("size", r.size, 0, state.sizeLimit(), p.size);
  profile("sizeProfile", r.sizeProfile, p.sizeProfile);
  in.real("throwDistance", r.throwDistance, 0, state.throwLimit(), p.throwDistance);
  profile("throwProfile", r.throwProfile, p.throwProfile);
  in.real("spreadAngle", r.spreadAngle, 0, 1, p.spreadAngle);
  profile("spreadProfile", r.spreadProfile, p.spreadProfile);
  in.real("angleOffset", r.angleOffset, -90, 90, versioned ? 0 : p.angleOffset);
  profile("angleProfile", r.angleProfile, p.angleProfile);
  in.real("curvatureBias", r.curvatureBias, 0, 1, p.curvatureBias);
  in.flag("curvatureAveraging", r.curvatureAveraging, p.curvatureAveraging);
  in.real("shaping", r.shaping, 0, 1, p.shaping);
  in.integer("positioning", r.positioning, 0, 2, p.positioning);
  in.integer("fillOp", r.fillOp, 0, 3, p.fillOp);
  in.color("fillColor", r.fillColor, p.fillColor);
  in.real("fillOpacity", r.fillOpacity, 0, 1, p.fillOpacity);
  in.anyInteger("seed", r.seed, p.seed);
}

void writeSplatterRecord(const SplatterParams& p, HostDictionaryRef d) {
  const DictionaryWriter out{d};
  out.real("density", p.density);
  out.integer("densityProfile", p.densityProfile);
  out.real("size", p.size);
  out.integer("sizeProfile", p.sizeProfile);
  out.real("throwDistance", p.throwDistance);
  out.integer("throwProfile", p.throwProfile);
  out.real("spreadAngle", p.spreadAngle);
  out.integer("spreadProfile", p.spreadProfile);
  out.real("angleOffset", p.angleOffset);
  out.integer("angleProfile", p.angleProfile);
  out.real("curvatureBias", p.curvatureBias);
  out.flag("curvatureAveraging", p.curvatureAveraging);
  out.real("shaping", p.shaping);
  out.integer("positioning", p.positioning);
  out.integer("fillOp", p.fillOp);
  out.color("fillColor", p.fillColor);
  out.real("fillOpacity", p.fillOpacity);
  out.integer("seed", p.seed);
}

void writeSplatterParameters(const SplatterEffectState& state, HostDictionaryRef d) {
  writeSplatterRecord(state.panel, d);
}

HostErr editSplatterParameters(SplatterEffectState& state, HostLiveEffectEditParamMessage& m) {
  // The dictionary is read first so that the panel opens on this instance's values. Writing
  // afterwards also stores the keys an older dictionary lacked, so its profiles no longer depend
  // on a fallback.
  readSplatterParameters(state, state.panel, m.parameters);
  if (state.showPanel) state.showPanel(state, m.isNewInstance != 0);
  writeSplatterParameters(state, m.parameters);
  sAILiveEffect->UpdateParameters(m.context);
  return 0;
}

void resetSplatterPanel(SplatterEffectState& state) {
  state.panel = SplatterParams();
  // The default lengths are meant as points on the page, while the state holds them before
  // scaling. With a document scale of 2 a default of 6 is stored as 3 and shown as 6 again.
  state.panel.size /= state.documentScale;
  state.panel.throwDistance /= state.documentScale;
}

}  // namespace vestora
