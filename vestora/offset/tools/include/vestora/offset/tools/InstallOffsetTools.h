// Wires the Offset and Block Shadow tools into the Vestora module: their tool and
// annotator messages, the bracket keys, targets, caches and preferences dialogs, with the
// effects' instances of the Offset effect state.
#pragma once

#include "vestora/offset/tools/BlockShadowTool.h"
#include "vestora/shell/EffectHooks.h"
#include "vestora/offset/tools/OffsetTool.h"
#include "vestora/settings/VestoraPreferences.h"

namespace vestora {

// The two tools, their context and preferences (owned by the plug-in object).
struct OffsetTools {
  // With the module's stored preferences the tools work on those (read at start-up and
  // written at shut-down by the module); without, on records of their own.
  explicit OffsetTools(VestoraPreferences* stored = nullptr)
      : offsetPreferences(stored ? stored->offsetSettings : ownOffset),
        shadowPreferences(stored ? stored->blockShadowSettings : ownShadow) {}

  ToolContext offsetContext, shadowContext;
  BezierScratch scratch;
  OffsetToolPreferences ownOffset;
  BlockShadowToolPreferences ownShadow;
  OffsetToolPreferences& offsetPreferences;
  BlockShadowToolPreferences& shadowPreferences;
  std::unique_ptr<OffsetTool> offset;
  std::unique_ptr<BlockShadowTool> shadow;
  // Held from start-up to shut-down.
  const HostATETextRangeSuite* textRange = nullptr;
};

// Adds the Offset and Block Shadow tools and their annotators to the hooks' lists. With the
// module's files in the context the tools' preferences are its stored records, so that they last
// from one run to the next.
void installOffsetTools(PartContext& context);
// The Select menu's Block Shadow command of kind 100 (all), 101 (standard) or 102
// (vanishing point): selects through the effect's panel hook and makes the Block Shadow
// tool current when art was selected and it is not the current tool. True when art was
// selected.
bool runSelectBlockShadowsCommand(int32_t kind);
// The tools installOffsetTools made; null before.
OffsetTools* offsetTools();
// The tools' and their annotators' entries in the module's lists (their panels are linked
// by the module).
struct OffsetToolEntries {
  ToolId offset = kNoEntry, blockShadow = kNoEntry;
  AnnotatorId offsetAnnotator = kNoEntry, blockShadowAnnotator = kNoEntry;
};
OffsetToolEntries& offsetToolEntries();
// The Offset tool's links to the effect and its panel, for the module to complete with the
// Offset panel's instance access (read instance 0, write all keys of instance 0, add an
// instance, refresh the panel's main items, reset it): the made tool's own links after
// start-up, before it those the tool will be made with.
OffsetEffectLinks* offsetToolLinks();

}  // namespace vestora
