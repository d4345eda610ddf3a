// What the Offset and Block Shadow effects keep between host messages: the panel
// parameters (what new instances receive and what a dictionary lacks), the instance the
// panels edit, the registered effect handles, the document's scale and ruler settings,
// the generators, the time-warning settings and the calls into the panels. The plug-in
// object owns one and hands it to every entry point of the effects.
//
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <boost/random/mersenne_twister.hpp>

#include "host/ArtSuites.h"
#include "host/EffectSuites.h"
#include "host/HostUISuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "vestora/helpers/EffectParams.h"

namespace vestora {

struct OffsetEffectState {
  OffsetEffectState() = default;
  OffsetEffectState(const OffsetEffectState&) = delete;
  OffsetEffectState& operator=(const OffsetEffectState&) = delete;

  // ---- Panel parameters and the edited instance ----
  // The panels' records when the panels point these at them, else the state's own.
  OffsetParams* offsetPanelParams = &ownOffsetPanel;
  BlockShadowParams* shadowPanelParams = &ownShadowPanel;
  OffsetParams& offsetPanel() { return *offsetPanelParams; }
  const OffsetParams& offsetPanel() const { return *offsetPanelParams; }
  BlockShadowParams& shadowPanel() { return *shadowPanelParams; }
  const BlockShadowParams& shadowPanel() const { return *shadowPanelParams; }
  int32_t offsetInstance = 0;  // the instance the Offset panel edits on its target art
  int32_t offsetInstanceCount = 0;
  int32_t shadowInstance = 0;
  int32_t shadowInstanceCount = 0;

  // ---- Registrations ----
  HostPluginRef pluginRef = nullptr;  // the module, whose resources hold the dialogs
  HostLiveEffectHandle offsetEffect = nullptr;
  HostLiveEffectHandle shadowEffect = nullptr;

  // ---- The document ----
  double documentScale = 1;  // the host document's scale factor, 1 for ordinary documents
  bool artboardRulers = false;
  bool yAxisDown = false;

  // ---- Generators ----
  // Re-seeded by every randomised Offset distance computation.
  boost::random::mt19937 offsetRandom;

  // ---- Block Shadow time warning ----
  bool showTimeWarning = true;
  int32_t timeWarningThreshold = 300;  // paths; clamped to 10 .. 10000 when read
  // Asks the user whether a long render should go on; answers true to proceed. Without
  // one the warning dialog of the module's resources runs.
  std::function<bool(OffsetEffectState&)> confirmLongRender;

  // ---- Calls into the panels (set by the panels; empty: nothing to show) ----
  // The edit answer shows the panel loaded with the instance; `newInstance` tells whether
  // the effect is being applied.
  std::function<void(OffsetEffectState&, bool newInstance)> showOffsetPanel;
  std::function<void(OffsetEffectState&, bool newInstance)> showBlockShadowPanel;

  // Art whose effect the plug-in itself has just changed (the shell's edited-art list).
  std::vector<HostArtHandle>* editedArt = nullptr;

  // Limits that depend on the document: distances and lengths, stroke weights.
  double lengthLimit() const { return 16000 / documentScale; }
  double weightLimit() const { return 1000 / documentScale; }

 private:
  OffsetParams ownOffsetPanel;
  BlockShadowParams ownShadowPanel;
};

// ---- Host suites of the effects ----
// The effects call the host through the module's suites (plugin_base/ProductSuites.h,
// vestora/shell/ShellSuites.h) and, for detaching shadows, through this one, which
// acquireOffsetEffectSuites takes through the module's basic suite at start-up.
extern const HostExpandSuite* sOffsetExpand;
HostErr acquireOffsetEffectSuites();
void releaseOffsetEffectSuites();

}  // namespace vestora
