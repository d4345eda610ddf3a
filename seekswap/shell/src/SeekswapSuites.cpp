// The suite pointers of SeekswapSuites.h, filled by the plug-in object's import table.
#include "seekswap/SeekswapSuites.h"

namespace seekswap {

const HostHardSoftSuite* sAIHardSoft = nullptr;
const HostTransformArtSuite* sAITransformArt = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;
const HostThemeSuite* sAITheme = nullptr;
const HostPluginGroupSuite* sAIPluginGroup = nullptr;
const HostLayerSuite* sAILayer = nullptr;
const HostRasterizeSuite* sAIRasterize = nullptr;
const HostBeautifulStrokesSuite* sAIBeautifulStrokes = nullptr;

}  // namespace seekswap
