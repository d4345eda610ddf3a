// The Live Effect Explorer as a part of the Vestora module: the shell's hook that opens it
// (the Effect menu's "Live Effect Explorer..." and the main panel's button), in the layout
// the preferences choose, after the note on effects of plug-ins that are not there.
#pragma once

#include <functional>

#include "vestora/explorer/dialog/LiveEffectExplorer.h"
#include "vestora/shell/EffectHooks.h"

namespace vestora {

void installLiveEffectExplorer(PartContext& context);
// The explorer installLiveEffectExplorer made (owned by the plug-in object); null before.
LiveEffectExplorer* liveEffectExplorer();

// The Vestora tool's annotation with the explorer's highlight drawn first, under the
// editors; its annotator is always on, so the highlight shows whichever tool is out.
using AnnotateHook = std::function<HostErr(HostAnnotatorMessage&)>;
AnnotateHook withExplorerHighlight(const qxshared::ViewState& view, AnnotateHook annotate);

}  // namespace vestora
