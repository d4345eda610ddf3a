// The live-effect messages of the module's five effects: edit, render, interpolate, scale
// and adjust colours. The effect is found by its handle; a handle of none of them
// answers 0 and changes nothing.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "plugin_base/EffectInterpolation.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/ShellSuites.h"
#include "vestora/VestoraPlugin.h"

namespace vestora {
namespace {

// Help topics sent to the companion application when an effect is applied anew.
constexpr const char* kNewInstanceTopics[kEffectCount] = {
    "vesd2:06a1d601-18ea-4915-8869-c1fc9dccdea0", "vesd2:d4308cee-c274-47ca-a1cd-c03333cf7c77",
    "vesd2:a526d48e-3279-449c-9d54-e359b17a229a", "vesd2:7c8d6ba2-ca4b-4b67-be2c-bc2b63d8ad2e",
    "vesd2:3f2dab44-f530-4659-bb88-f8b854919397",
};

// How one parameter is blended between two instances.
enum class Blend { Real, Integer, Color, Choice };
struct BlendedKey {
  const char* key;
  Blend blend;
};
// The keys blended for each effect, in order (Block Shadow blends its own).
constexpr BlendedKey kOffsetKeys[] = {
    {"distance", Blend::Real},
    {"stepcount", Blend::Integer},
    {"easingvalue", Blend::Real},
    {"randomseed", Blend::Choice},
    {"randomizationvalue", Blend::Integer},
    {"opacityvalue", Blend::Real},
    {"strokecolor", Blend::Color},
    {"strokeweight", Blend::Real},
    {"fillcolor", Blend::Color},
};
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
constexpr BlendedKey kCurvatureVisualizerKeys[] = {
    {"scale", Blend::Real},   {"limitlengthval", Blend::Real}, {"colorabsoluteval", Blend::Real},
    {"opacity", Blend::Real}, {"quality", Blend::Integer},
};

// A scaled length and its limit (the lower limit is -max for a signed length, else 0),
// both divided by the document scale factor.
struct ScaledKey {
  const char* key;
  double max;
  bool isSigned;
};

int effectIndex(const VestoraPlugin& p, HostLiveEffectHandle effect) {
  if (effect == nullptr) return -1;
  for (int i = 0; i < kEffectCount; ++i)
    if (p.effects[i] == effect) return i;
  return -1;
}

LiveEffectHooks& effectHooks(VestoraPlugin& p, int effect) {
  switch (static_cast<Effect>(effect)) {
    case Effect::Offset: return p.hooks.offset;
    case Effect::BlockShadow: return p.hooks.blockShadow;
    case Effect::Architect: return p.hooks.architect;
    case Effect::Splatter: return p.hooks.splatter;
    default: return p.hooks.curvatureVisualizer;
  }
}

HostDictKey key(const char* name) { return sAIDictionary->Key(name); }

// A random seed: kept when both ends agree, otherwise a fresh one for every step.
void interpolateChoice(VestoraPlugin& p, const HostLiveEffectInterpParamMessage& m, HostDictKey k) {
  if (!sAIDictionary->IsKnown(m.startParameters, k) || !sAIDictionary->IsKnown(m.endParameters, k))
    return;
  int32_t start = 0, end = 0;
  if (sAIDictionary->GetIntegerEntry(m.startParameters, k, &start) != 0 ||
      sAIDictionary->GetIntegerEntry(m.endParameters, k, &end) != 0)
    return;
  const int32_t value = start == end ? start : static_cast<int32_t>(nextRandom32(p.view));
  sAIDictionary->SetIntegerEntry(m.outputParameters, k, value);
}

template <size_t N>
void blend(VestoraPlugin& p, const HostLiveEffectInterpParamMessage& m,
           const BlendedKey (&keys)[N]) {
  const pluginbase::LiveEffectInterpolation interpolation(m);
  for (const BlendedKey& b : keys) {
    const HostDictKey k = key(b.key);
    switch (b.blend) {
      case Blend::Real: interpolation.interpolateReal(k); break;
      case Blend::Integer: interpolation.interpolateInteger(k); break;
      case Blend::Color: interpolation.interpolateColor(k); break;
      case Blend::Choice: interpolateChoice(p, m, k); break;
    }
  }
}

// Scales the keys that are present; true when one was.
bool scaleKeys(const HostLiveEffectScaleParamMessage& m, double documentScale,
               std::initializer_list<ScaledKey> keys) {
  bool scaled = false;
  for (const ScaledKey& s : keys) {
    const HostDictKey k = key(s.key);
    double value = 0;
    if (!sAIDictionary->IsKnown(m.parameters, k) ||
        sAIDictionary->GetRealEntry(m.parameters, k, &value) != 0)
      continue;
    const double max = s.max / documentScale;
    const double result = std::clamp(value * m.scaleFactor, s.isSigned ? -max : 0.0, max);
    if (sAIDictionary->SetRealEntry(m.parameters, k, result) == 0) scaled = true;
  }
  return scaled;
}

// Passes the colour under `name` through the host's adjust procedure; a conversion
// failure is answered.
HostErr adjustColor(HostLiveEffectAdjustColorsMessage& m, const char* name) {
  const HostDictKey k = key(name);
  if (!sAIDictionary->IsKnown(m.parameters, k)) return 0;
  HostEntryRef entry = nullptr;
  if (HostErr err = sAIDictionary->Get(m.parameters, k, &entry)) return err;
  HostColor colour{};
  const HostErr read = sAIEntry->ToAIColor(entry, &colour);
  sAIEntry->Release(entry);
  if (read != 0) return read;
  HostErr result = 0;
  HostBool altered = 0;
  m.adjust(&colour, m.userData, &result, &altered);
  if (!altered) return 0;
  HostEntryRef adjusted = sAIEntry->FromAIColor(&colour);
  if (adjusted == nullptr) return hosterr::kCantHappen;
  const HostErr err = sAIDictionary->Set(m.parameters, k, adjusted);
  sAIEntry->Release(adjusted);
  if (err == 0) m.modifiedSomething = 1;
  return err;
}

bool known(HostDictionaryRef d, const char* name) { return sAIDictionary->IsKnown(d, key(name)); }

}  // namespace

HostErr VestoraPlugin::editLiveEffectParameters(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectEditParamMessage*>(message);
  const int e = effectIndex(*this, m.effect);
  if (e < 0) return 0;
  if (m.isNewInstance) pluginbase::showHelpTopic(kNewInstanceTopics[e]);
  return callHook(effectHooks(*this, e).edit, m);
}

HostErr VestoraPlugin::goLiveEffect(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectGoMessage*>(message);
  const int e = effectIndex(*this, m.effect);
  if (e < 0) return 0;
  const auto& render = effectHooks(*this, e).run;
  if (!render) return hosterr::kNotHandled;
  render(m);  // the render's own outcome is not the message's
  return 0;
}

HostErr VestoraPlugin::interpolateLiveEffectParameters(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectInterpParamMessage*>(message);
  const int e = effectIndex(*this, m.effect);
  if (e < 0) return 0;
  if (static_cast<Effect>(e) == Effect::BlockShadow)
    return callHook(hooks.blockShadow.interpolate, m);
  // Every key not blended below keeps its start value.
  sAIDictionary->Copy(m.outputParameters, m.startParameters);
  switch (static_cast<Effect>(e)) {
    case Effect::Offset: blend(*this, m, kOffsetKeys); break;
    case Effect::Architect: blend(*this, m, kArchitectKeys); break;
    case Effect::Splatter: blend(*this, m, kSplatterKeys); break;
    default: blend(*this, m, kCurvatureVisualizerKeys); break;
  }
  return 0;
}

HostErr VestoraPlugin::scaleLiveEffectParameters(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectScaleParamMessage*>(message);
  const int e = effectIndex(*this, m.effect);
  if (e < 0) return 0;
  if (static_cast<Effect>(e) == Effect::Architect) return callHook(hooks.architect.scale, m);
  // A factor that is not a finite number scales nothing.
  if (!std::isfinite(m.scaleFactor)) return 0;
  const double d = documentScale;
  bool scaled = false;
  switch (static_cast<Effect>(e)) {
    case Effect::Offset:
      scaled = scaleKeys(m, d, {{"distance", 16000, true}, {"strokeweight", 1000, false}});
      break;
    case Effect::BlockShadow: scaled = scaleKeys(m, d, {{"length", 16000, false}}); break;
    case Effect::Splatter:
      scaled = scaleKeys(m, d, {{"size", 500, false}, {"throwDistance", 1000, false}});
      break;
    default: break;
  }
  if (scaled) m.scaledParams = 1;
  return 0;
}

HostErr VestoraPlugin::adjustLiveEffectColors(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostLiveEffectAdjustColorsMessage*>(message);
  const int e = effectIndex(*this, m.effect);
  if (e < 0 || m.adjust == nullptr) return 0;
  const bool noStrokes = (m.visitFlags & hostvisit::kNoStrokes) != 0;
  const bool noFills = (m.visitFlags & hostvisit::kNoFills) != 0;
  HostErr result = 0;
  auto adjust = [&](const char* name) {
    if (HostErr err = adjustColor(m, name)) result = err;
  };
  switch (static_cast<Effect>(e)) {
    case Effect::Offset:
      if (!known(m.parameters, "strokecolor") || !known(m.parameters, "fillcolor")) break;
      if (!noStrokes) adjust("strokecolor");
      if (!noFills) adjust("fillcolor");
      break;
    case Effect::BlockShadow: {
      HostBool artworkColor = 0;
      const bool usesArtworkColor = known(m.parameters, "useartworkcolor") &&
                                    sAIDictionary->GetBooleanEntry(
                                        m.parameters, key("useartworkcolor"), &artworkColor) == 0 &&
                                    artworkColor;
      if (!noFills && !usesArtworkColor) adjust("shadowcolor");
      break;
    }
    case Effect::Architect:
      if (!noFills) adjust("strokeColor");
      break;
    case Effect::Splatter:
      if (!noStrokes) adjust("fillColor");
      break;
    default: break;
  }
  return result;
}

}  // namespace vestora
