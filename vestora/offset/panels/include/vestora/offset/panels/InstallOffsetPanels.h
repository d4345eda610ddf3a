// Wires the Offset and Block Shadow panels into the Vestora module: their build
// procedures, selection and refresh entries, the settings menus, and their access to
// the effects' instances. Call after installOffsetEffect (the panels share the effects'
// state: the panel parameters are the records new instances receive).
#pragma once

#include "vestora/offset/panels/BlockShadowPanel.h"
#include "vestora/shell/EffectHooks.h"
#include "vestora/offset/panels/OffsetPanel.h"

namespace vestora {

void installOffsetPanels(PartContext& context);

// The live-effect name of the Offset effect, whose art the Offset panel selects.
inline constexpr const char* kOffsetEffectName = "BRVGQXOffset";

// The panels' entries in the module's lists, and the tools their banners and flyouts
// choose (the module links these once the tools are in; none until then).
struct OffsetPanelEntries {
  PanelId offset = kNoEntry, blockShadow = kNoEntry;
  ToolId offsetTool = kNoEntry, blockShadowTool = kNoEntry;
};
OffsetPanelEntries& offsetPanelEntries();
// The panels installOffsetPanels made (owned by the plug-in object); null before.
OffsetPanel* offsetPanel();
BlockShadowPanel* blockShadowPanel();

// Saves the panel's window as a PNG file (a picture for the main job); false when the
// panel has no window or the file cannot be written.
bool savePanelPicture(ADMDialogRef panel, const char* path);


}  // namespace vestora
