/*
 * Moves Architect's parameters between the host's dictionary and the record the effect works with.
 * Reading clamps what is present and fills gaps from the panel state; writing stores the record
 * unchanged, so reader and writer must agree on key names and types. An edit runs both around the
 * panel, while scaling changes the stored lengths directly and leaves the panel state alone. The
 * length and weight bounds come from the document scale in the shared state.
 */
#include "vestora/architect/effect/ArchitectParameters.h"

#include <algorithm>
#include <cmath>

#include "plugin_base/ProductSuites.h"
#include "vestora/helpers/DictionaryReader.h"

namespace vestora {

namespace {

HostDictKey key(const char* text) { return sAIDictionary->Key(text); }

}  // namespace

// An edit passes the panel state itself as `r`, so source and target are then one object. This
// works because each fallback is the same field as its target: a missing key keeps its value, and
// no field depends on one already overwritten.
void readArchitectParameters(const ArchitectEffectState& state, ArchitectParams& r,
                             HostDictionaryRef dictionary) {
  const ArchitectParams& p = state.panel;
  const DictionaryReader in{dictionary};
  // The bounds are in document units: at a scale of 2, lengths stop at 8000 and weights at 500.
  const double lengths = state.lengthLimit(), weights = state.weightLimit();
  // Dictionaries that hold "length" were written before the curved extensions, the styled
  // ends and the 180-degree rule existed: those read as they rendered then.
  const bool older = in.has("length");
  in.flag("extendCurved", r.extendCurved, p.extendCurved);
  in.flag("extendStraight", r.extendStraight, p.extendStraight);
  in.flag("extendOnlyIf", r.extendOnlyIf, p.extendOnlyIf);
  in.real("extendOnlyIfAngle", r.extendOnlyIfAngle, -360, 360, p.extendOnlyIfAngle);
  in.real("extendOnlyIfAngleTol", r.extendOnlyIfAngleTol, 0, 360, p.extendOnlyIfAngleTol);
  // The writer stores "length" too, so a complete dictionary also counts as older. That has no
  // effect on it, because these fallbacks apply to missing keys.
  in.flag("extendOnlyIfAngleIgnore180", r.extendOnlyIfAngleIgnore180,
          older ? 1 : p.extendOnlyIfAngleIgnore180);
  in.flag("extendOnlyIfLength", r.extendOnlyIfLength, p.extendOnlyIfLength);
  // Bounded by the weight limit, as in scaleArchitectParameters; both places must use the same
  // limit, or a scaled value would change on the next read.
  in.real("extendOnlyIfLengthVal", r.extendOnlyIfLengthVal, 0, weights, p.extendOnlyIfLengthVal);
  in.flag("extendSmooth", r.extendSmooth, p.extendSmooth);
  in.flag("extendCorner", r.extendCorner, p.extendCorner);
  in.flag("extendEndpoints", r.extendEndpoints, p.extendEndpoints);
  in.flag("extendCPHoles", r.extendCPHoles, p.extendCPHoles);
  in.integer("positioning", r.positioning, 0, 2, p.positioning);
  in.integer("length", r.lengthMode, 0, 1, p.lengthMode);
  in.real("lengthAbsVal", r.lengthAbsVal, 0, lengths, p.lengthAbsVal);
  // A factor of the path's bounds diagonal. The lower bound keeps it above 0, whereas an absolute
  // length may be 0 and then draws nothing.
  in.real("lengthRelVal", r.lengthRelVal, 0.001, 100, p.lengthRelVal);
  in.integer("strokeOp", r.strokeOp, 0, 3, p.strokeOp);
  in.color("strokeColor", r.strokeColor, p.strokeColor);
  in.real("strokeWeight", r.strokeWeight, 0, weights, p.strokeWeight);
  in.integer("extendAsType", r.extendAsType, 0, 1, older ? 0 : p.extendAsType);
  in.integer("terminusType", r.terminusType, 0, 2, older ? 0 : p.terminusType);
  // splitIntoDashes divides by this count, so it must not fall below 1 here.
  in.integer("terminusDashCount", r.terminusDashCount, 1, 9, p.terminusDashCount);
  in.integer("terminusLengthMode", r.terminusLengthMode, 0, 1, p.terminusLengthMode);
  in.real("terminusLengthAbsVal", r.terminusLengthAbsVal, 0, lengths, p.terminusLengthAbsVal);
  in.real("terminusLengthRelVal", r.terminusLengthRelVal, 0, 1, p.terminusLengthRelVal);
  in.flag("randomize", r.randomize, p.randomize);
  // Any integer is accepted; the go converts it to unsigned, so negative seeds work as well.
  in.anyInteger("seed", r.seed, p.seed);
  // This key and "extensionprob" are spelled unlike their fields. The writer uses the same
  // spelling, and changing either side would make stored values read as missing.
  in.real("lengthvariation", r.lengthVariation, 0, 1, p.lengthVariation);
  in.real("dashCountVariation", r.dashCountVariation, 0, 1, p.dashCountVariation);
  in.real("extensionprob", r.extensionProb, 0, 1, p.extensionProb);
}

// Writes every key, even for options that are switched off. A key left out would later be filled
// from whatever the panel holds at that time. Nothing is clamped here; that happens on reading.
void writeArchitectRecord(const ArchitectParams& p, HostDictionaryRef d) {
  const DictionaryWriter out{d};
  out.flag("extendCurved", p.extendCurved);
  out.flag("extendStraight", p.extendStraight);
  out.flag("extendOnlyIf", p.extendOnlyIf);
  out.real("extendOnlyIfAngle", p.extendOnlyIfAngle);
  out.real("extendOnlyIfAngleTol", p.extendOnlyIfAngleTol);
  out.flag("extendOnlyIfAngleIgnore180", p.extendOnlyIfAngleIgnore180);
  out.flag("extendOnlyIfLength", p.extendOnlyIfLength);
  out.real("extendOnlyIfLengthVal", p.extendOnlyIfLengthVal);
  out.flag("extendSmooth", p.extendSmooth);
  out.flag("extendCorner", p.extendCorner);
  out.flag("extendEndpoints", p.extendEndpoints);
  out.flag("extendCPHoles", p.extendCPHoles);
  out.integer("positioning", p.positioning);
  out.integer("length", p.lengthMode);
  out.real("lengthAbsVal", p.lengthAbsVal);
  out.real("lengthRelVal", p.lengthRelVal);
  out.integer("strokeOp", p.strokeOp);
  out.color("strokeColor", p.strokeColor);
  out.real("strokeWeight", p.strokeWeight);
  out.integer("extendAsType", p.extendAsType);
  out.integer("terminusType", p.terminusType);
  out.integer("terminusDashCount", p.terminusDashCount);
  out.integer("terminusLengthMode", p.terminusLengthMode);
  out.real("terminusLengthAbsVal", p.terminusLengthAbsVal);
  out.real("terminusLengthRelVal", p.terminusLengthRelVal);
  out.flag("randomize", p.randomize);
  out.integer("seed", p.seed);
  out.real("lengthvariation", p.lengthVariation);
  out.real("dashCountVariation", p.dashCountVariation);
  out.real("extensionprob", p.extensionProb);
}

void writeArchitectParameters(const ArchitectEffectState& state, HostDictionaryRef d) {
  writeArchitectRecord(state.panel, d);
}

// The order matters: the panel must hold the instance's values before it is shown, and the write
// follows so that it stores what the panel changed. Without a panel, the instance gets its own
// values back, clamped and with missing keys filled in.
HostErr editArchitectParameters(ArchitectEffectState& state, HostLiveEffectEditParamMessage& m) {
  readArchitectParameters(state, state.panel, m.parameters);
  if (state.showPanel) state.showPanel(state, m.isNewInstance != 0);
  writeArchitectParameters(state, m.parameters);
  sAILiveEffect->UpdateParameters(m.context);
  return 0;
}

// A factor that is not finite is refused, since clamping would let a NaN through into the
// dictionary. The state supplies just the limits and is not changed.
HostErr scaleArchitectParameters(const ArchitectEffectState& state,
                                 HostLiveEffectScaleParamMessage& m) {
  // Without the absolute length the instance has nothing of its own to scale.
  if (!sAIDictionary->IsKnown(m.parameters, key("lengthAbsVal")) || !std::isfinite(m.scaleFactor))
    return 0;
  struct Scaled {
    const char* key;
    double limit;
  };
  // Each limit matches the one the reader uses for the same key.
  const Scaled scaled[] = {{"lengthAbsVal", state.lengthLimit()},
                           {"strokeWeight", state.weightLimit()},
                           {"terminusLengthAbsVal", state.lengthLimit()},
                           {"extendOnlyIfLengthVal", state.weightLimit()}};
  for (const Scaled& s : scaled) {
    double value = 0;
    // A key that is missing or cannot be read as a real is passed over, and the others are still
    // scaled.
    if (!sAIDictionary->IsKnown(m.parameters, key(s.key)) ||
        sAIDictionary->GetRealEntry(m.parameters, key(s.key), &value) != 0)
      continue;
    // With a document scale of 1, a length of 12000 scaled by 2 would be 24000 and is stored as
    // 16000; scaling back by half then gives 8000.
    sAIDictionary->SetRealEntry(m.parameters, key(s.key),
                                std::clamp(value * m.scaleFactor, 0.0, s.limit));
  }
  // Tells the host that the parameters were changed.
  m.scaledParams = 1;
  return 0;
}

}  // namespace vestora
