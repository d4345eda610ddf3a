#include "vestora/architect/effect/InstallArchitectEffect.h"

#include <cstring>
#include <memory>

#include "vestora/architect/effect/ArchitectEffect.h"
#include "vestora/architect/effect/ArchitectParameters.h"
#include "vestora/helpers/EffectSelection.h"
#include "vestora/settings/VestoraFiles.h"

namespace vestora {

namespace {

ArchitectEffectState* gState = nullptr;

constexpr const char* kArchitectEffectName = "BRVGQXArchitect";

}  // namespace

ArchitectEffectState* architectEffectState() { return gState; }

void installArchitectEffect(PartContext& context) {
  ArchitectEffectState* state = context.hooks.own(std::make_shared<ArchitectEffectState>());
  gState = state;
  context.hooks.stopping.push_back([state] {
    if (gState == state) gState = nullptr;
  });
  PartContext* c = &context;
  // The panel state comes from the stored preferences at start-up and goes back to them
  // before they are written at shut-down.
  if (VestoraFiles* files = context.files) {
    context.hooks.started.push_back(
        [files, state] { state->panel = files->preferences.architect; });
    context.hooks.files.writePreferences = [files, state,
                                            write = context.hooks.files.writePreferences] {
      files->preferences.architect = state->panel;
      if (write) write();
    };
  }
  for (size_t row = 0; row < context.effects.size(); ++row) {
    if (std::strcmp(context.effects[row].name, kArchitectEffectName) != 0) continue;
    // The row's handle and the document's scale are read when a message comes.
    auto withContext = [c, state, row]() -> ArchitectEffectState& {
      state->effect = c->effects[row].handle;
      state->documentScale = c->state.documentScale > 0 ? c->state.documentScale : 1;
      return *state;
    };
    pluginbase::LiveEffectRow& r = context.effects[row];
    // The Select menu's command and the playback of its action.
    context.hooks.effectSelect(kArchitectEffectName).select = [withContext](int32_t) {
      return selectArtCarryingEffect(withContext().effect, "Select QX Architect Effects");
    };
    r.render = [withContext](HostLiveEffectGoMessage& m) {
      return runArchitectEffect(withContext(), m);
    };
    r.edit = [withContext](HostLiveEffectEditParamMessage& m) {
      return editArchitectParameters(withContext(), m);
    };
    r.scale = [withContext](HostLiveEffectScaleParamMessage& m) {
      return scaleArchitectParameters(withContext(), m);
    };
  }
}

}  // namespace vestora
