// The text engine's tables as Unoutline Text calls them (a missing table raised as
// ai::Error) and its counted objects released at the end of their scope.
#pragma once

#include "host/AIError.h"
#include "host/TextEngineSuites.h"
#include "plugin_base/TextEngineImports.h"

namespace pathmend::unoutline_engine {

template <class Suite>
const Suite& engine() {
  const auto* s = static_cast<const Suite*>(gTextEngineSuite<Suite>);
  if (s == nullptr) throw ai::Error(hosterr::kBadParameter);
  return *s;
}

// A counted engine object released at the end of its scope.
template <class Suite, class Ref>
struct Held {
  Ref ref = nullptr;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (ref != nullptr && gTextEngineSuite<Suite> != nullptr) engine<Suite>().Release(ref);
  }
};
using Range = Held<HostATETextRangeSuite, HostATETextRangeRef>;
using Frame = Held<HostATETextFrameSuite, HostATETextFrameRef>;
using Story = Held<HostATEStorySuite, HostATEStoryRef>;
using Features = Held<HostATECharFeaturesSuite, HostATECharFeaturesRef>;
using Paint = Held<HostATEApplicationPaintSuite, HostATEApplicationPaintRef>;

}  // namespace pathmend::unoutline_engine
