/*
 * Appends one effect row whose edit and render handlers only bump counters shared by the whole
 * process, which tests read through the accessor.
 */
#include "InstallTestEffect.h"

#include "vestora/shell/EffectRows.h"

namespace vestoratest {

namespace {

constexpr pluginbase::LiveEffectNames kNames{kTestEffectName, "QX Test Effect", "QX Test Effect...",
                                             6, vestora::kScalableColorEffect};
constexpr vestora::BlendedKey kBlended[] = {{"amount", vestora::Blend::Real}};
// A length of at most 100 points at a document scale of 1.
constexpr vestora::ScaledKey kLengths[] = {{"radius", 100, false}};

}  // namespace

// The counts live from the first call to the end of the process and are not zeroed by another
// install, so compare against earlier values.
TestEffectCalls& testEffectCalls() {
  static TestEffectCalls calls;
  return calls;
}

void installTestEffect(vestora::PartContext& context) {
  pluginbase::LiveEffectRow row{kNames};
  row.artNotes = {"QXVE1TestEffect"};
  row.edit = [](HostLiveEffectEditParamMessage&) -> HostErr {
    ++testEffectCalls().edits;
    return 0;
  };
  row.render = [](HostLiveEffectGoMessage&) -> HostErr {
    ++testEffectCalls().renders;
    return 0;
  };
  // Both key tables have static storage, so they outlive this call.
  row.interpolate = vestora::blendKeys(context.state, kBlended);
  row.scale = vestora::scaleKeys(context.state, kLengths);
  context.effects.push_back(std::move(row));
}

}  // namespace vestoratest
