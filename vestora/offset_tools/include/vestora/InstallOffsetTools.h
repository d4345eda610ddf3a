// Wires the Offset and Block Shadow tools into the Vestora module: their tool and
// annotator messages, the bracket keys, targets, caches and preferences dialogs, with the
// effects' instances of the Offset effect state.
#pragma once

#include "vestora/BlockShadowTool.h"
#include "vestora/EffectHooks.h"
#include "vestora/OffsetTool.h"
#include "vestora/VestoraPreferences.h"

namespace vestora {

// The two tools, their context and preferences (owned by the plug-in object).
struct OffsetTools {
  ToolContext offsetContext, shadowContext;
  BezierScratch scratch;
  OffsetToolPreferences offsetPreferences;
  BlockShadowToolPreferences shadowPreferences;
  std::unique_ptr<OffsetTool> offset;
  std::unique_ptr<BlockShadowTool> shadow;
  // Held from start-up to shut-down.
  const HostATETextRangeSuite* textRange = nullptr;
};

// Fills hooks.offsetTool and hooks.blockShadowTool. With the module's stored preferences,
// the tools take their preferences from them after the module reads them (start-up) and
// give them back before it writes them (shut-down). The Offset tool reads, writes and adds
// Offset instances through offsetToolLinks(), which the Offset panel's instance access
// serves (the module fills them when it wires the panels); the Block Shadow tool uses the
// effect's instance functions.
void installOffsetTools(EffectHooks& hooks, VestoraPreferences* preferences = nullptr);
// The Select menu's Block Shadow command of kind 100 (all), 101 (standard) or 102
// (vanishing point): selects through the effect's panel hook and makes the Block Shadow
// tool current when art was selected and it is not the current tool. True when art was
// selected.
bool runSelectBlockShadowsCommand(int32_t kind);
// The tools installOffsetTools made; null before.
OffsetTools* offsetTools();
// The Offset tool's links to the effect and its panel, for the module to complete with the
// Offset panel's instance access (read instance 0, write all keys of instance 0, add an
// instance, refresh the panel's main items, reset it): the made tool's own links after
// start-up, before it those the tool will be made with.
OffsetEffectLinks* offsetToolLinks();

}  // namespace vestora
