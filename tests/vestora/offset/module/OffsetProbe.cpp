// OffsetProbe: registers "BRVGQXOffset" and "BRVGQXLongShadow" as the Vestora module does
// and routes their live-effect messages to the effects.
#include "OffsetProbe.h"

#include <cstring>

#include "OffsetEffectProbe.h"
#include "ProbeEntry.h"
#include "host/EffectSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/offset/effect/BlockShadowEffect.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/OffsetEffect.h"

namespace {

vestora::OffsetEffectState gState;

HostErr startup(HostPluginRef self) {
  if (HostErr err = qxtest::acquireOffsetEffectSuiteRows()) return err;
  if (HostErr err = vestora::acquireOffsetEffectSuites()) return err;
  return qxtest::addOffsetEffects(self, gState.offsetEffect, gState.shadowEffect);
}

HostErr liveEffect(const char* selector, void* message) {
  const auto effect = static_cast<HostLiveEffectGoMessage*>(message)->effect;
  const bool offset = effect == gState.offsetEffect;
  if (!offset && effect != gState.shadowEffect) return 0;
  using namespace vestora;
  if (std::strcmp(selector, hostmsg::kGoLive) == 0) {
    auto* m = static_cast<HostLiveEffectGoMessage*>(message);
    return offset ? runOffsetEffect(gState, *m) : runBlockShadowEffect(gState, *m);
  }
  if (std::strcmp(selector, hostmsg::kEditParameters) == 0) {
    auto* m = static_cast<HostLiveEffectEditParamMessage*>(message);
    return offset ? editOffsetParameters(gState, *m) : editBlockShadowParameters(gState, *m);
  }
  if (std::strcmp(selector, hostmsg::kInterpolateParameters) == 0 && !offset)
    return interpolateBlockShadowParameters(
        *static_cast<HostLiveEffectInterpParamMessage*>(message));
  return hosterr::kNotHandled;
}

HostErr probeMessage(const char* caller, const char* selector, void* message) {
  if (std::strcmp(caller, kOffsetProbeCaller) == 0) {
    static_cast<OffsetProbeStateMessage*>(message)->state = &gState;
    return 0;
  }
  if (std::strcmp(caller, hostmsg::kLiveEffect) == 0) return liveEffect(selector, message);
  return 0;
}

}  // namespace

QX_EXPORT const HostPropertyList PluginPropertyList = {kHostPropertyListCheck, kHostPluginKind,
                                                       "OffsetProbe"};

QX_EXPORT HostErr PluginMain(const char* caller, const char* selector, void* message) {
  static constexpr qxtest::ProbeEntry kEntry{startup, vestora::releaseOffsetEffectSuites,
                                             probeMessage};
  return qxtest::probeMain(kEntry, gBasicSuite, caller, selector, message);
}
