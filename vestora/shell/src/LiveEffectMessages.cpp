// The live-effect work Vestora's effects share (blending, scaling and colour adjustment
// by key tables) and the rows of the effects whose parts are not in the module yet.
#include <algorithm>
#include <cmath>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/EffectRows.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {
namespace {

HostDictKey key(const char* name) { return sAIDictionary->Key(name); }

// A random seed: kept when both ends agree, otherwise a fresh one for every step.
void interpolateChoice(VestoraState& state, const HostLiveEffectInterpParamMessage& m,
                       HostDictKey k) {
  // A key missing at either end is left alone, so the output keeps what blendKeys copied from the
  // start instance.
  if (!sAIDictionary->IsKnown(m.startParameters, k) || !sAIDictionary->IsKnown(m.endParameters, k))
    return;
  int32_t start = 0, end = 0;
  if (sAIDictionary->GetIntegerEntry(m.startParameters, k, &start) != 0 ||
      sAIDictionary->GetIntegerEntry(m.endParameters, k, &end) != 0)
    return;
  // Ends of 7 and 7 give 7 at every step; ends of 7 and 9 give a new draw at each call, so the
  // steps do not share one seed.
  const int32_t value = start == end ? start : static_cast<int32_t>(nextRandom32(state.view));
  sAIDictionary->SetIntegerEntry(m.outputParameters, k, value);
}

}  // namespace

std::function<HostErr(HostLiveEffectInterpParamMessage&)> blendKeys(
    VestoraState& state, std::span<const BlendedKey> keys) {
  // The function keeps a reference to the state and a view of the table, not copies, so both must
  // outlive the effect row it is stored in; the tables below are constants at namespace scope.
  return [&state, keys](HostLiveEffectInterpParamMessage& m) -> HostErr {
    // Every key not blended below keeps its start value.
    sAIDictionary->Copy(m.outputParameters, m.startParameters);
    const pluginbase::LiveEffectInterpolation interpolation(m);
    for (const BlendedKey& b : keys) {
      const HostDictKey k = key(b.key);
      switch (b.blend) {
        case Blend::Real: interpolation.interpolateReal(k); break;
        case Blend::Integer: interpolation.interpolateInteger(k); break;
        case Blend::Color: interpolation.interpolateColor(k); break;
        case Blend::Choice: interpolateChoice(state, m, k); break;
      }
    }
    return 0;
  };
}

std::function<HostErr(HostLiveEffectScaleParamMessage&)> scaleKeys(
    VestoraState& state, std::span<const ScaledKey> keys) {
  // The document scale is read through the reference when the host asks for the scaling, so the
  // limits follow the current factor and not the one at installation.
  return [&state, keys](HostLiveEffectScaleParamMessage& m) -> HostErr {
    // A NaN factor would pass through std::clamp unchanged and an infinite one would pin nonzero
    // lengths to a limit, so neither gets as far as the dictionary.
    if (!std::isfinite(m.scaleFactor)) return 0;
    bool scaled = false;
    for (const ScaledKey& s : keys) {
      const HostDictKey k = key(s.key);
      double value = 0;
      // An absent key, or one whose entry cannot be read as a real, is skipped and the other keys
      // are still scaled.
      if (!sAIDictionary->IsKnown(m.parameters, k) ||
          sAIDictionary->GetRealEntry(m.parameters, k, &value) != 0)
        continue;
      const double max = s.max / state.documentScale;
      // With a limit of 500 and a document scale of 10, max is 50: a value of 30 and a factor of 2
      // give 60, stored as 50. std::clamp needs a lower bound that is not above the upper one, so
      // the table's limits must not be negative and the document scale must be positive.
      const double result = std::clamp(value * m.scaleFactor, s.isSigned ? -max : 0.0, max);
      if (sAIDictionary->SetRealEntry(m.parameters, k, result) == 0) scaled = true;
    }
    // The host is told of a change only when at least one value was stored.
    if (scaled) m.scaledParams = 1;
    return 0;
  };
}

HostErr adjustColor(HostLiveEffectAdjustColorsMessage& m, const char* name) {
  const HostDictKey k = key(name);
  if (!sAIDictionary->IsKnown(m.parameters, k)) return 0;
  HostEntryRef entry = nullptr;
  if (HostErr err = sAIDictionary->Get(m.parameters, k, &entry)) return err;
  HostColor colour{};
  const HostErr read = sAIEntry->ToAIColor(entry, &colour);
  // The entry is released before the read is checked, so a failed conversion does not leak the
  // reference that Get handed out.
  sAIEntry->Release(entry);
  if (read != 0) return read;
  HostErr result = 0;
  HostBool altered = 0;
  m.adjust(&colour, m.userData, &result, &altered);
  // An unaltered colour is not written back, and modifiedSomething keeps the value it came with.
  if (!altered) return 0;
  HostEntryRef adjusted = sAIEntry->FromAIColor(&colour);
  if (adjusted == nullptr) return hosterr::kCantHappen;
  const HostErr err = sAIDictionary->Set(m.parameters, k, adjusted);
  sAIEntry->Release(adjusted);
  if (err == 0) m.modifiedSomething = 1;
  return err;
}

bool knownKey(HostDictionaryRef d, const char* name) {
  return sAIDictionary->IsKnown(d, key(name));
}

// ---------------------------------------------------------------- the planned effects

namespace {

constexpr BlendedKey kArchitectKeys[] = {
    {"extendOnlyIfLengthVal", Blend::Real},
    {"lengthAbsVal", Blend::Real},
    {"strokeColor", Blend::Color},
    {"strokeWeight", Blend::Real},
    {"terminusDashCount", Blend::Integer},
    {"terminusLengthAbsVal", Blend::Real},
    {"seed", Blend::Choice},
    {"lengthvariation", Blend::Real},
    {"dashCountVariation", Blend::Real},
    {"extensionprob", Blend::Real},
};
constexpr BlendedKey kSplatterKeys[] = {
    {"density", Blend::Real},     {"size", Blend::Real},        {"throwDistance", Blend::Real},
    {"spreadAngle", Blend::Real}, {"angleOffset", Blend::Real}, {"curvatureBias", Blend::Real},
    {"shaping", Blend::Real},     {"fillColor", Blend::Color},  {"fillOpacity", Blend::Real},
    {"seed", Blend::Choice},
};
constexpr ScaledKey kSplatterLengths[] = {{"size", 500, false}, {"throwDistance", 1000, false}};
constexpr BlendedKey kCurvatureVisualizerKeys[] = {
    {"scale", Blend::Real},   {"limitlengthval", Blend::Real}, {"colorabsoluteval", Blend::Real},
    {"opacity", Blend::Real}, {"quality", Blend::Integer},
};

// The colour of `name` unless the message leaves out that kind of paint.
auto adjustUnless(const char* name, int32_t leftOut) {
  // The name is captured as a pointer, so it must be a literal or otherwise outlive the row. A
  // visit with the flag set answers 0 and leaves the dictionary untouched.
  return [name, leftOut](HostLiveEffectAdjustColorsMessage& m) -> HostErr {
    return (m.visitFlags & leftOut) != 0 ? 0 : adjustColor(m, name);
  };
}

}  // namespace

namespace {

// What the host sees of the three effects.
constexpr pluginbase::LiveEffectNames kArchitect{
    "BRVGQXArchitect",    "QX Architect",
    "QX Architect...",    6,
    kScalableColorEffect, "vesd2:a526d48e-3279-449c-9d54-e359b17a229a"};
constexpr pluginbase::LiveEffectNames kSplatter{
    "BRVGQXSplatter",     "QX Splatter",
    "QX Splatter...",     6,
    kScalableColorEffect, "vesd2:7c8d6ba2-ca4b-4b67-be2c-bc2b63d8ad2e"};
constexpr pluginbase::LiveEffectNames kVisualizer{"BRVGQXCurvatureVisualizer",
                                                  "QX Curvature Visualizer",
                                                  "QX Curvature Visualizer...",
                                                  6,
                                                  kPostEffect,
                                                  "vesd2:3f2dab44-f530-4659-bb88-f8b854919397"};

}  // namespace

void installPlannedEffects(PartContext& context) {
  VestoraState& state = context.state;
  // Architect scales its own parameters: until its part is in, the scaling is not done.
  pluginbase::LiveEffectRow architect{kArchitect};
  // removeEffectNote in Routing.cpp compares art notes with these markers after Expand Style, so
  // they must stay plain ASCII and under 64 characters to be found.
  architect.artNotes = {"QXVE1Architect"};
  architect.interpolate = blendKeys(state, kArchitectKeys);
  // Architect's stroke colour is adjusted with the fills and Splatter's fill colour with
  // the strokes (the visit flags name the paint of the art the effect is applied to).
  architect.adjustColors = adjustUnless("strokeColor", hostvisit::kNoFills);

  pluginbase::LiveEffectRow splatter{kSplatter};
  splatter.artNotes = {"QXVE1Splatter"};
  splatter.interpolate = blendKeys(state, kSplatterKeys);
  splatter.scale = scaleKeys(state, kSplatterLengths);
  splatter.adjustColors = adjustUnless("fillColor", hostvisit::kNoStrokes);

  pluginbase::LiveEffectRow visualizer{kVisualizer};
  visualizer.artNotes = {"QXVE1CurvatureVisualizerGroup", "QXVE1CurvatureVisualizerPath"};
  visualizer.interpolate = blendKeys(state, kCurvatureVisualizerKeys);
  // With an empty table the loop makes no pass and scaledParams is left as it was.
  visualizer.scale = scaleKeys(state, {});  // no lengths of its own

  // Pointers to the rows let them be moved into the list; a braced list of the rows themselves
  // would copy them.
  for (pluginbase::LiveEffectRow* row : {&architect, &splatter, &visualizer})
    context.effects.push_back(std::move(*row));
}

}  // namespace vestora
