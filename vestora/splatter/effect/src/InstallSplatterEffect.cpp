#include "vestora/splatter/effect/InstallSplatterEffect.h"

#include <cstring>
#include <memory>

#include "vestora/splatter/effect/SplatterEffect.h"
#include "vestora/splatter/effect/SplatterParameters.h"
#include "vestora/helpers/EffectSelection.h"
#include "vestora/settings/VestoraFiles.h"

namespace vestora {

namespace {

SplatterEffectState* gState = nullptr;

constexpr const char* kSplatterEffectName = "BRVGQXSplatter";

}  // namespace

SplatterEffectState* splatterEffectState() { return gState; }

void installSplatterEffect(PartContext& context) {
  SplatterEffectState* state = context.hooks.own(std::make_shared<SplatterEffectState>());
  state->confirmLongRender = runSplatterTimeWarning;
  gState = state;
  context.hooks.stopping.push_back([state] {
    if (gState == state) gState = nullptr;
  });
  PartContext* c = &context;
  // The panel state and the time warning come from the stored preferences at start-up and
  // go back to them before they are written at shut-down (the threshold is read only).
  if (VestoraFiles* files = context.files) {
    context.hooks.started.push_back([files, state] {
      state->panel = files->preferences.splatter;
      state->showTimeWarning = files->preferences.splatterSettings.showTimeWarning;
      state->timeWarningThreshold = files->preferences.splatterSettings.timeWarningThreshold;
    });
    context.hooks.files.writePreferences = [files, state,
                                            write = context.hooks.files.writePreferences] {
      files->preferences.splatter = state->panel;
      files->preferences.splatterSettings.showTimeWarning = state->showTimeWarning;
      if (write) write();
    };
  }
  for (size_t row = 0; row < context.effects.size(); ++row) {
    if (std::strcmp(context.effects[row].name, kSplatterEffectName) != 0) continue;
    // The row's handle, the module and the document's scale are read when a message comes.
    auto withContext = [c, state, row]() -> SplatterEffectState& {
      state->effect = c->effects[row].handle;
      state->pluginRef = c->pluginRef();
      state->documentScale = c->state.documentScale > 0 ? c->state.documentScale : 1;
      return *state;
    };
    // The Select menu's command and the playback of its action.
    context.hooks.effectSelect(kSplatterEffectName).select = [withContext](int32_t) {
      return selectArtCarryingEffect(withContext().effect, "Select QX Splatter Effects");
    };
    context.effects[row].render = [withContext](HostLiveEffectGoMessage& m) {
      return runSplatterEffect(withContext(), m);
    };
    context.effects[row].edit = [withContext](HostLiveEffectEditParamMessage& m) {
      return editSplatterParameters(withContext(), m);
    };
  }
}

}  // namespace vestora
