/*
 * Carries the parameters of both effects between a host dictionary and the panel values held in
 * OffsetEffectState. Reading goes through DictReader, which limits numbers to their ranges and
 * fills missing keys from the panel or from fixed values; writing stores the panel's values key by
 * key. An edit joins the two: read into the panel, show it, write back, then notify the host. The
 * blend between two Block Shadow instances works on the dictionaries alone, without the state. Key
 * strings must match between reader and writer, since nothing else ties them together.
 */
#include "vestora/offset/effect/EffectParameters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "plugin_base/TextHelpers.h"

namespace vestora {

using pluginbase::HostString;

namespace {

HostDictKey key(const char* text) { return sAIDictionary->Key(text); }
bool has(HostDictionaryRef d, const char* k) { return sAIDictionary->IsKnown(d, key(k)) != 0; }

// Reads typed keys with their clamps: a missing key, or a value that is not a number,
// takes `missing`; a getter that fails on a present key leaves `missing` too.
struct DictReader {
  HostDictionaryRef dict;

  // A missing key returns before the clamp, so `missing` is taken as it is, even outside the
  // range. `low` must not exceed `high`, as std::clamp requires.
  void real(const char* k, double& out, double low, double high, double missing) const {
    out = missing;
    if (!has(dict, k)) return;
    sAIDictionary->GetRealEntry(dict, key(k), &out);
    // NaN is tested first because its comparisons are false and std::clamp would let it through.
    // With the range 0 to 1, a stored 1.7 becomes 1.
    out = std::isnan(out) ? missing : std::clamp(out, low, high);
  }
  void integer(const char* k, int32_t& out, int32_t low, int32_t high, int32_t missing) const {
    out = missing;
    if (!has(dict, k)) return;
    sAIDictionary->GetIntegerEntry(dict, key(k), &out);
    out = std::clamp(out, low, high);
  }
  // The entry is read into a HostBool and then normalized, so a flag that was read is exactly 0 or
  // 1.
  void flag(const char* k, int32_t& out, int32_t missing) const {
    out = missing;
    HostBool value = 0;
    if (has(dict, k) && sAIDictionary->GetBooleanEntry(dict, key(k), &value) == 0)
      out = value ? 1 : 0;
  }
  // A colour entry; a missing or unreadable one is a copy of `fallback`.
  void color(const char* k, ParamColor& out, const ParamColor& fallback) const {
    HostColor c{};
    if (has(dict, k) && sAIDictionary->GetColorEntry(dict, key(k), &c) == 0)
      out.assignFromAIColor(c);
    else out = fallback;
  }
  // A gradient entry: its reference is found again by name. A present entry that is not a
  // gradient reads as `fallback`; a missing one as `missing`.
  void gradient(const char* k, ParamColor& out, const ParamColor& fallback,
                const ParamColor& missing) const {
    HostColor c{};
    if (!has(dict, k)) {
      out = missing;
    } else if (sAIDictionary->GetColorEntry(dict, key(k), &c) == 0 &&
               c.kind == colorkind::kGradient) {
      out.assignFromAIColor(c);
      revalidateGradientReference(out);
    } else {
      out = fallback;
    }
  }
};

void writeColor(HostDictionaryRef d, const char* k, const ParamColor& colour) {
  HostColor c{};
  colour.toAIColor(c, false);
  // A gradient or custom colour is kept by the host as its handle and found again by its
  // name when the drawing is read back. A colour the host refuses (an object of another
  // document) leaves the key as it was; it reads back by the rules for a missing one.
  sAIDictionary->SetColorEntry(d, key(k), &c);
}
// Any nonzero value is stored as true, so a 5 would read back as 1.
void writeFlag(HostDictionaryRef d, const char* k, int32_t value) {
  sAIDictionary->SetBooleanEntry(d, key(k), value ? 1 : 0);
}


}  // namespace


// Returns true when the reference changed, which includes its being reset to 0 because the
// gradient was not found. A reference that is already 0 is left alone and gives false.
bool revalidateGradientReference(ParamColor& gradient) {
  const uint64_t before = gradient.reference();
  if (before == 0) return false;
  uint64_t after = 0;
  // A labelled gradient is looked up by name even if its old handle might still be valid; only one
  // without a label falls back to validating the handle.
  if (gradient.label[0] != 0) {
    HostGradientHandle found = nullptr;
    HostString name = HostString::fromUTF16(gradient.label);
    if (sAIGradient->GetGradientByName(name.get(), &found) == 0)
      after = reinterpret_cast<uint64_t>(found);
  } else if (sAIGradient->ValidateGradient(reinterpret_cast<HostGradientHandle>(before))) {
    after = before;
  }
  gradient.setReference(after);
  return after != before;
}

// ---- Offset ----

void readOffsetParameters(const OffsetEffectState& state, OffsetParams& r,
                          HostDictionaryRef dictionary) {
  // The edit call passes the panel itself as `r`, so `p` and `r` may be the same object. Each read
  // takes its fallback from the very field it fills, which keeps the order of the reads from
  // mattering.
  const OffsetParams& p = state.offsetPanel();
  const DictReader in{dictionary};
  // The presence of "distance" marks a dictionary that already holds Offset parameters. Some keys
  // absent from such a dictionary read as 0 instead of the panel's value: with "distance" present
  // and "bothsides" absent, bothSides is 0 even if the panel has 1. Without "distance", the panel
  // supplies them.
  const bool versioned = has(dictionary, "distance");
  const double lengthLimit = state.lengthLimit();
  // Distance may be negative, so its range is symmetric, and lengthLimit must not be negative.
  in.real("distance", r.distance, -lengthLimit, lengthLimit, p.distance);
  in.flag("distanceistotal", r.distanceIsTotal, p.distanceIsTotal);
  in.flag("bothsides", r.bothSides, versioned ? 0 : p.bothSides);
  in.integer("cornertype", r.cornerType, 0, 2, p.cornerType);
  in.integer("miterlimit", r.miterLimit, 1, 500, p.miterLimit);
  in.integer("positioning", r.positioning, 0, 2, p.positioning);
  in.integer("stepcount", r.stepCount, 1, 999, p.stepCount);
  in.flag("loopsinvert", r.loopsInvert, p.loopsInvert);
  in.flag("useeasing", r.useEasing, p.useEasing);
  in.real("easingvalue", r.easingValue, 0.01, 0.99, p.easingValue);
  in.flag("userandomization", r.useRandomization, p.useRandomization);
  in.integer("randomizationvalue", r.randomizationValue, 1, 100, p.randomizationValue);
  in.integer("randomseed", r.randomSeed, INT32_MIN, INT32_MAX, p.randomSeed);
  in.flag("useopacity", r.useOpacity, p.useOpacity);
  in.real("opacityvalue", r.opacityValue, 0, 1, p.opacityValue);
  in.flag("knockoutgroup", r.knockoutGroup, versioned ? 0 : p.knockoutGroup);
  in.integer("strokeop", r.strokeOp, 0, 5, p.strokeOp);
  in.flag("strokecolorfromgradient", r.strokeColorFromGradient,
          versioned ? 0 : p.strokeColorFromGradient);
  in.real("strokeweight", r.strokeWeight, 0, state.weightLimit(), p.strokeWeight);
  in.integer("fillop", r.fillOp, 0, 3, p.fillOp);
  in.flag("fillcolorfromgradient", r.fillColorFromGradient,
          versioned ? 0 : p.fillColorFromGradient);
  in.flag("groupsascompound", r.groupsAsCompound, versioned ? 0 : p.groupsAsCompound);
  in.color("strokecolor", r.strokeColor, p.strokeColor);
  in.color("fillcolor", r.fillColor, p.fillColor);
  // For a dictionary with "distance" but no gradient key, this cleared gradient is the result, so
  // one left in the panel by another instance is not picked up.
  ParamColor none;
  clearGradient(none);
  in.gradient("strokegradient", r.strokeGradient, p.strokeGradient,
              versioned ? none : p.strokeGradient);
  in.gradient("fillgradient", r.fillGradient, p.fillGradient, versioned ? none : p.fillGradient);
}

// Every parameter is written, "distance" included, so a dictionary written here is later
// recognized by the reader as holding Offset parameters.
void writeOffsetParameters(OffsetEffectState& state, HostDictionaryRef d) {
  OffsetParams& p = state.offsetPanel();
  // `p` refers to the panel, so resolving a colour changes the panel as well as what is stored.
  // Each colour has to be resolved before its own writeColor call.
  p.strokeColor.resolveCustomColor();
  sAIDictionary->SetRealEntry(d, key("distance"), p.distance);
  writeFlag(d, "distanceistotal", p.distanceIsTotal);
  writeFlag(d, "bothsides", p.bothSides);
  sAIDictionary->SetIntegerEntry(d, key("cornertype"), p.cornerType);
  sAIDictionary->SetIntegerEntry(d, key("miterlimit"), p.miterLimit);
  sAIDictionary->SetIntegerEntry(d, key("positioning"), p.positioning);
  sAIDictionary->SetIntegerEntry(d, key("stepcount"), p.stepCount);
  writeFlag(d, "loopsinvert", p.loopsInvert);
  writeFlag(d, "useeasing", p.useEasing);
  sAIDictionary->SetRealEntry(d, key("easingvalue"), p.easingValue);
  writeFlag(d, "userandomization", p.useRandomization);
  sAIDictionary->SetIntegerEntry(d, key("randomizationvalue"), p.randomizationValue);
  sAIDictionary->SetIntegerEntry(d, key("randomseed"), p.randomSeed);
  writeFlag(d, "useopacity", p.useOpacity);
  sAIDictionary->SetRealEntry(d, key("opacityvalue"), p.opacityValue);
  writeFlag(d, "knockoutgroup", p.knockoutGroup);
  sAIDictionary->SetIntegerEntry(d, key("strokeop"), p.strokeOp);
  writeFlag(d, "strokecolorfromgradient", p.strokeColorFromGradient);
  writeColor(d, "strokecolor", p.strokeColor);
  writeColor(d, "strokegradient", p.strokeGradient);
  sAIDictionary->SetRealEntry(d, key("strokeweight"), p.strokeWeight);
  sAIDictionary->SetIntegerEntry(d, key("fillop"), p.fillOp);
  writeFlag(d, "fillcolorfromgradient", p.fillColorFromGradient);
  p.fillColor.resolveCustomColor();
  writeColor(d, "fillcolor", p.fillColor);
  writeColor(d, "fillgradient", p.fillGradient);
  writeFlag(d, "groupsascompound", p.groupsAsCompound);
}

// The order matters: the panel is loaded from the instance before it is shown, and whatever it
// holds when the callback returns is written. Without a callback the write still happens, which
// fills in missing keys and stores the clamped values. The host is notified last, once the
// dictionary is complete.
HostErr editOffsetParameters(OffsetEffectState& state, HostLiveEffectEditParamMessage& m) {
  readOffsetParameters(state, state.offsetPanel(), m.parameters);
  if (state.showOffsetPanel) state.showOffsetPanel(state, m.isNewInstance != 0);
  writeOffsetParameters(state, m.parameters);
  sAILiveEffect->UpdateParameters(m.context);
  return 0;
}


// ---- Block Shadow ----

void readBlockShadowParameters(const OffsetEffectState& state, BlockShadowParams& r,
                               HostDictionaryRef dictionary) {
  const BlockShadowParams& p = state.shadowPanel();
  const DictReader in{dictionary};
  // "length" plays the part here that "distance" plays for Offset. When it is present, an absent
  // "scale" reads as 1, "gapvalue" as 0.25 and "opacity" as 1, whatever the panel shows.
  const bool v = has(dictionary, "length");
  in.real("length", r.length, 0, state.lengthLimit(), p.length);
  // The angle is limited, not wrapped: 400 becomes 360, not 40.
  in.real("angle", r.angle, -360, 360, p.angle);
  in.real("scale", r.scale, 0, 100, v ? 1 : p.scale);
  in.flag("usegap", r.useGap, v ? 0 : p.useGap);
  in.real("gapvalue", r.gapValue, 0, 1, v ? 0.25 : p.gapValue);
  in.flag("shadowstrokes", r.shadowStrokes, p.shadowStrokes);
  in.color("shadowcolor", r.shadowColor, p.shadowColor);
  in.integer("blendmode", r.blendMode, 0, 15, v ? 0 : p.blendMode);
  in.real("opacity", r.opacity, 0, 1, v ? 1 : p.opacity);
  in.flag("useartworkcolor", r.useArtworkColor, v ? 0 : p.useArtworkColor);
  in.flag("consumefill", r.consumeFill, v ? 0 : p.consumeFill);
  in.flag("fixedVP", r.fixedVP, v ? 0 : p.fixedVP);
  in.real("VPX", r.vpX, -999999, 999999, v ? 0 : p.vpX);
  in.real("VPY", r.vpY, -999999, 999999, v ? 0 : p.vpY);
}

void writeBlockShadowParameters(OffsetEffectState& state, HostDictionaryRef d) {
  BlockShadowParams& p = state.shadowPanel();
  // Resolved before "shadowcolor" is written below; the panel's own colour changes with it.
  p.shadowColor.resolveCustomColor();
  sAIDictionary->SetRealEntry(d, key("length"), p.length);
  sAIDictionary->SetRealEntry(d, key("angle"), p.angle);
  sAIDictionary->SetRealEntry(d, key("scale"), p.scale);
  writeFlag(d, "usegap", p.useGap);
  sAIDictionary->SetRealEntry(d, key("gapvalue"), p.gapValue);
  writeFlag(d, "shadowstrokes", p.shadowStrokes);
  writeColor(d, "shadowcolor", p.shadowColor);
  sAIDictionary->SetIntegerEntry(d, key("blendmode"), p.blendMode);
  sAIDictionary->SetRealEntry(d, key("opacity"), p.opacity);
  writeFlag(d, "useartworkcolor", p.useArtworkColor);
  writeFlag(d, "consumefill", p.consumeFill);
  writeFlag(d, "fixedVP", p.fixedVP);
  sAIDictionary->SetRealEntry(d, key("VPX"), p.vpX);
  sAIDictionary->SetRealEntry(d, key("VPY"), p.vpY);
}

// Follows the same sequence as the Offset edit, on the shadow's panel values and callback.
HostErr editBlockShadowParameters(OffsetEffectState& state, HostLiveEffectEditParamMessage& m) {
  readBlockShadowParameters(state, state.shadowPanel(), m.parameters);
  if (state.showBlockShadowPanel) state.showBlockShadowPanel(state, m.isNewInstance != 0);
  writeBlockShadowParameters(state, m.parameters);
  sAILiveEffect->UpdateParameters(m.context);
  return 0;
}

// Length and angle are blended together as one vector, the remaining keys one at a time.
HostErr interpolateBlockShadowParameters(const HostLiveEffectInterpParamMessage& m) {
  // Copying first gives keys that are not blended, such as "blendmode" or "usegap", the start's
  // values. Length and angle also stay the start's if any of the four reads below fails.
  sAIDictionary->Copy(m.outputParameters, m.startParameters);
  double ls = 0, le = 0, as = 0, ae = 0;
  const HostDictKey length = key("length"), angle = key("angle");
  if (sAIDictionary->GetRealEntry(m.startParameters, length, &ls) == 0 &&
      sAIDictionary->GetRealEntry(m.endParameters, length, &le) == 0 &&
      sAIDictionary->GetRealEntry(m.startParameters, angle, &as) == 0 &&
      sAIDictionary->GetRealEntry(m.endParameters, angle, &ae) == 0) {
    // `w` is the weight of the end instance: a percent of 1 gives the start and 0 gives the end.
    const double w = 1 - m.percent;
    // Differing angles are blended through the end points of the two vectors. From length 10 at 0
    // degrees to length 10 at 90 degrees with w = 0.5, the point is (5, 5), so the result is 45
    // degrees and a length of about 7.07, shorter than either. Going from 350 to 10 degrees passes
    // through 0 rather than 180.
    if (as != ae) {
      const double toRadians = std::numbers::pi / 180;
      const double sx = ls * std::cos(as * toRadians), sy = ls * std::sin(as * toRadians);
      const double x = sx + (le * std::cos(ae * toRadians) - sx) * w;
      const double y = sy + (le * std::sin(ae * toRadians) - sy) * w;
      double degrees = std::atan2(y, x) / toRadians;
      // atan2 answers from -180 to 180 degrees; negative results are moved up a turn, so -90 is
      // stored as 270.
      if (degrees < 0) degrees += 360;
      sAIDictionary->SetRealEntry(m.outputParameters, length, std::sqrt(x * x + y * y));
      sAIDictionary->SetRealEntry(m.outputParameters, angle, degrees);
    } else if (ls != le) {
      sAIDictionary->SetRealEntry(m.outputParameters, length, ls + w * (le - ls));
    }
  }
  // "length" and "angle" are left out of these calls because they were settled above; blending
  // them singly here would replace the vector result.
  const pluginbase::LiveEffectInterpolation blend(m);
  blend.interpolateReal(key("scale"));
  blend.interpolateReal(key("gapvalue"));
  blend.interpolateColor(key("shadowcolor"));
  blend.interpolateReal(key("opacity"));
  return 0;
}


}  // namespace vestora
