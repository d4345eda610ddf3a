// The on-canvas editing of the host's own live effects: the editors' prototypes (their
// defaults kept in the preferences), the editors of favourites, and the Vestora tool's
// handlers, installed over the main panel's target list and tool entry.
#pragma once

#include "vestora/shell/EffectHooks.h"

namespace vestora {

class EditorTool;

void installEffectEditors(PartContext& context);
// The tool of the running module (null before start-up and after shut-down).
EditorTool* effectEditorTool();

}  // namespace vestora
