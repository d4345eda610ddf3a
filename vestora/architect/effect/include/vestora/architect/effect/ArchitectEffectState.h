// What the Architect effect keeps between host messages: the panel state (what new
// instances receive and what a dictionary lacks), the instance the panel edits, the
// document's scale and the generator every go re-seeds. The module owns one.
#pragma once

#include <cstdint>
#include <functional>

#include <boost/random/mersenne_twister.hpp>

#include "host/EffectSuites.h"
#include "vestora/helpers/EffectParams.h"

namespace vestora {

struct ArchitectEffectState {
  ArchitectParams panel;
  int32_t instanceIndex = 0;  // the Architect instance the panel edits on each target
  HostLiveEffectHandle effect = nullptr;
  double documentScale = 1;  // always a finite positive number
  boost::random::mt19937 random;
  // Shows the panel loaded with the instance an edit reads (set by the panel; empty:
  // nothing to show); `newInstance` tells whether the effect is being applied.
  std::function<void(ArchitectEffectState&, bool newInstance)> showPanel;

  // Lengths and weights are bounded on the page: in document units the bounds shrink as
  // the document's scale factor grows.
  double lengthLimit() const { return 16000 / documentScale; }
  double weightLimit() const { return 1000 / documentScale; }
};

}  // namespace vestora
