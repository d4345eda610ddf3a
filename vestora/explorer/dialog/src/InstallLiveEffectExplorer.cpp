#include "vestora/explorer/dialog/InstallLiveEffectExplorer.h"

#include <memory>

#include "eve/Layout.h"
#include "vestora/settings/VestoraFiles.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

LiveEffectExplorer* gExplorer = nullptr;

// The dialog's two layouts: the compact one's list is 183 high, the normal one's 403.
constexpr int32_t kCompactLayout = 16032, kNormalLayout = 16033, kUnhandledTipLayout = 16034;

}  // namespace

LiveEffectExplorer* liveEffectExplorer() { return gExplorer; }

AnnotateHook withExplorerHighlight(const qxshared::ViewState& view, AnnotateHook annotate) {
  return [&view, annotate = std::move(annotate)](HostAnnotatorMessage& m) -> HostErr {
    if (gExplorer) drawExplorerHighlight(gExplorer->highlightRects, view, m);
    return annotate ? annotate(m) : 0;
  };
}

void installLiveEffectExplorer(PartContext& context) {
  gExplorer = context.hooks.own(std::make_shared<LiveEffectExplorer>());
  gExplorer->invalidateView = [&view = context.state.view] { qxshared::invalidateView(view); };
  PartContext* c = &context;
  context.hooks.mainPanel.openExplorer = [c] {
    LiveEffectExplorer& e = *gExplorer;
    const HostPluginRef plugin = c->pluginRef();
    if (e.populate())
      Eve::runModalLayout(plugin, "LEExplorerUETDLOG", kUnhandledTipLayout,
                          [](ADMDialogRef) { return 0; });
    const bool compact = c->files == nullptr || c->files->preferences.general.explorerCompact;
    Eve::runModalLayout(plugin, compact ? "LEExplorerCompactDLOG" : "LEExplorerNormalDLOG",
                        compact ? kCompactLayout : kNormalLayout, explorerDialogInit,
                        reinterpret_cast<intptr_t>(&e));
    e.dialog = nullptr;
    e.highlightRects.clear();
    if (e.invalidateView) e.invalidateView();
  };
}

}  // namespace vestora
