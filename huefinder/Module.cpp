// The composition root of Huefinder: the module-wide objects (the menu commands in table
// order and the two Swap Channels instances) and the tables that hand them to the shell.
#include "huefinder/preview/OutputPreview.h"
#include "huefinder/separations/Generation.h"
#include "huefinder/separations/SeparationsPanel.h"
#include "huefinder/shell/Huefinder.h"
#include "huefinder/swap/SwapChannels.h"
#include "huefinder/swap/SwapFilter.h"

namespace huefinder {

namespace {

SEffectsSelector gEffectsSelector;
SOutputPreview gOutputPreview;
// The command table, in its order: effects selector, output preview, separations.
SMenuAction* const kCommands[] = {&gEffectsSelector, &gOutputPreview, &separationsCommand()};

void createSeparationsPanel(HostPluginRef plugin) { separationsCommand().createPanel(plugin); }
void destroySeparationsPanel() { separationsCommand().destroyPanel(); }
void showSeparationsPanel(bool show) { separationsCommand().showPanel(show); }
void generateAndRefresh() {
  generateSeparations();
  separationsCommand().refreshPanel();
}

SSwapChannels& filterSwap() {
  static SSwapChannels swap(context().adjust);
  return swap;
}
SSwapChannels& runSwap() {
  static SSwapChannels swap(context().adjust);
  return swap;
}

}  // namespace

void installModuleTables() {
  setModuleTables({.commands = kCommands,
                   .filterAdjuster = &filterSwap(),
                   .runAdjuster = &runSwap(),
                   .initLists = initSwapLists,
                   .freeLists = freeSwapLists,
                   .filterParameters = handleFilterParameters,
                   .filterGo = handleFilterGo,
                   .doAction = handleDoAction,
                   .editParameters = handleEditParameters,
                   .goLive = handleGoLive,
                   .createPanel = createSeparationsPanel,
                   .destroyPanel = destroySeparationsPanel,
                   .showPanel = showSeparationsPanel,
                   .generateSeparations = generateAndRefresh});
}

}  // namespace huefinder
