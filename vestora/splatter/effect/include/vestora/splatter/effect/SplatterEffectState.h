// What the Splatter effect keeps between host messages: the panel state (what new
// instances receive and what a dictionary lacks), the instance the panel edits, the time
// warning's switch and threshold, a running go's progress and cancel flag, the document's
// scale and the generator every go re-seeds. The module owns one.
#pragma once

#include <cstdint>
#include <functional>

#include <boost/random/mersenne_twister.hpp>

#include "host/EffectSuites.h"
#include "vestora/helpers/EffectParams.h"

namespace vestora {

struct SplatterEffectState {
  SplatterParams panel;
  int32_t instanceIndex = 0;
  HostLiveEffectHandle effect = nullptr;
  HostPluginRef pluginRef = nullptr;  // the module, whose resources hold the warning
  double documentScale = 1;  // always a finite positive number
  boost::random::mt19937 random;

  // ---- The time warning before long renders of groups ----
  bool showTimeWarning = true;
  double timeWarningThreshold = 100000;  // clamped to 1000 .. 10000000 when read
  // Asks whether a long render goes on; without one the warning dialog runs.
  std::function<bool(SplatterEffectState&)> confirmLongRender;

  // Shows the panel loaded with the instance an edit reads (set by the panel; empty:
  // nothing to show); `newInstance` tells whether the effect is being applied.
  std::function<void(SplatterEffectState&, bool newInstance)> showPanel;

  // ---- A running go ----
  int32_t progress = 0, progressTotal = 0;
  bool cancelled = false;

  double sizeLimit() const { return 500 / documentScale; }
  double throwLimit() const { return 1000 / documentScale; }
};

}  // namespace vestora
