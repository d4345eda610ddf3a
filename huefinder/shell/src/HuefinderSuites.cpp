// The module's host suites: acquired on every Reload into module-wide pointers, each at a
// fixed version, and released on Unload in an order of their own. Suites that only later
// features call are held in untyped pointers until those features land.
#include <array>
#include <iterator>

#include "huefinder/shell/Huefinder.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace huefinder {

const HostMdMemorySuite* sHuefinderMdMemory = nullptr;
const HostLayerSuite* sHuefinderLayer = nullptr;
const HostFOConversionSuite* sHuefinderFOConversion = nullptr;
const HostATETextRangeSuite* sHuefinderTextRange = nullptr;
const HostATETextRunsIteratorSuite* sHuefinderTextRuns = nullptr;
const HostATECharFeaturesSuite* sHuefinderCharFeatures = nullptr;
const HostATEApplicationPaintSuite* sHuefinderApplicationPaint = nullptr;
const HostTextEnginePaintSuite* sHuefinderTextPaint = nullptr;
const HostMaskSuite* sHuefinderMask = nullptr;
const HostATETextRangesSuite* sHuefinderTextRanges = nullptr;
const HostBlendStyleSuite* sHuefinderBlendStyle = nullptr;
const HostColorSpaceSuite* sHuefinderColorSpace = nullptr;
const HostRasterizeSuite* sHuefinderRasterize = nullptr;
const HostExpandSuite* sHuefinderExpand = nullptr;
const HostPaintStyleSuite* sHuefinderPaintStyle = nullptr;
const HostSmoothShadingStyleSuite* sHuefinderSmoothShading = nullptr;
const HostIsolationModeSuite* sHuefinderIsolationMode = nullptr;
const HostLimitsSuite* sHuefinderLimits = nullptr;
const HostFontSuite* sHuefinderFont = nullptr;
const HostATEParaFeaturesSuite* sHuefinderParaFeatures = nullptr;
const HostMaskFlattenerSuite* sHuefinderMaskFlattener = nullptr;

namespace {

const void* sLayerList = nullptr;
const void* sPluginGroup = nullptr;
const void* sRasterizeSecond = nullptr;
const void* sTransformArt = nullptr;
const void* sSwatchLibraries = nullptr;
const void* sSymbolPalette = nullptr;
const void* sArray = nullptr;

template <class Suite>
HostSuiteRow row(const char* name, int32_t version, Suite** slot) {
  return {name, version, hostSuiteSlot(slot)};
}

const std::array<HostSuiteRow, 70> kRows = {{
    row("AI Block Suite", 4, &sAIBlock),  // 0
    row("SP Blocks Suite", 2, &sSPBlocks),
    row("SP Access Suite", 3, &sSPAccess),
    row("AI Live Effect Suite", 7, &sAILiveEffect),
    row("AI Filter Suite", 4, &sAIFilter),
    row("AI Menu Suite", 11, &sAIMenu),  // 5
    row("AI Undo Suite", 9, &sAIUndo),
    row("AI MdMemory Suite", 3, &sHuefinderMdMemory),
    row("AI Notifier Suite", 4, &sAINotifier),
    row("AI Action Manager Suite", 5, &sAIActionManager),
    row("AI Art Suite", 21, &sAIArt),  // 10
    row("AI Art Set Suite", 9, &sAIArtSet),
    row("AI Document Suite", 19, &sAIDocument),
    row("AI Document View Suite", 14, &sAIDocumentView),
    row("AI Path Style Suite", 14, &sAIPathStyle),
    row("AI Art Style Suite", 8, &sAIArtStyle),  // 15
    row("AI Art Style Parser Suite", 9, &sAIArtStyleParser),
    row("AI Color Conversion Suite", 10, &sAIColorConversion),
    row("AI Custom Color Suite", 8, &sAICustomColor),
    row("AI Gradient Suite", 9, &sAIGradient),
    row("AI Pattern Suite", 10, &sAIPattern),  // 20
    row("AI Preference Suite", 7, &sAIPreference),
    row("AI Runtime Suite", 13, &sAIRuntime),
    row("AI Timer Suite", 5, &sAITimer),
    row("AI Dictionary Suite", 10, &sAIDictionary),
    row("AI Dictionary Iterator Suite", 5, &sAIDictionaryIterator),  // 25
    row("AI Entry Suite", 7, &sAIEntry),
    row("AI Array Suite", 6, &sArray),
    row("AI Layer Suite", 13, &sHuefinderLayer),
    row("AI Paint Style Suite", 10, &sHuefinderPaintStyle),
    row("AI Character Encoding Suite", 5, &sAICharacterEncoding),  // 30
    row("AI Mesh Suite", 6, &sAIMesh),
    row("AI Mesh Vertex Suite", 4, &sAIMeshVertex),
    row("ATE TextRanges Suite", 1, &sHuefinderTextRanges),
    row("AI Text Frame Suite", 4, &qxartkit::sAITextFrame),
    row("ATE TextRange Suite", 1, &sHuefinderTextRange),  // 35
    row("ATE TextRunsIterator Suite", 1, &sHuefinderTextRuns),
    row("ATE CharFeatures Suite", 102, &sHuefinderCharFeatures),
    row("ATE ParaFeatures Suite", 101, &sHuefinderParaFeatures),
    row("ATE ApplicationPaint Suite", 1, &sHuefinderApplicationPaint),
    row("AIATE Paint Suite", 3, &sHuefinderTextPaint),  // 40
    row("AI Plugin Group Suite", 6, &sPluginGroup),
    row("AI FO Conversion Suite", 4, &sHuefinderFOConversion),
    row("AI Rasterize Suite", 12, &sHuefinderRasterize),
    row("AI Raster Suite", 10, &sAIRaster),
    row("AI Rasterize Suite", 12, &sRasterizeSecond),  // 45
    row("AI Path Suite", 12, &sAIPath),
    row("AI Transform Art Suite", 3, &sTransformArt),
    row("AI Real Math Suite", 5, &sAIRealMath),
    row("AI Mask Suite", 5, &sHuefinderMask),
    row("AI Blend Style Suite", 5, &sHuefinderBlendStyle),  // 50
    row("AI User Suite", 18, &sAIUser),
    row("AI Placed Suite", 10, &sAIPlaced),
    row("AI File Path Suite", 7, &sAIFilePath),
    row("AI Swatch Libraries Suite", 8, &sSwatchLibraries),
    row("AI Swatch List Suite", 7, &sAISwatchList),  // 55
    row("AI Color Space Suite", 7, &sHuefinderColorSpace),
    row("AI Unicode String Suite", 9, &sAIUnicodeString),
    row("AI Font Suite", 6, &sHuefinderFont),
    row("AI Symbol Suite", 8, &qxartkit::sAISymbol),
    row("AI Expand Suite", 4, &sHuefinderExpand),  // 60
    row("AI Symbol Palette Suite", 3, &sSymbolPalette),
    row("AI Layer List", 4, &sLayerList),
    row("AI Isolation Mode", 6, &sHuefinderIsolationMode),
    row("AI Mask Flattener Suite", 5, &sHuefinderMaskFlattener),
    row("AI Document List Suite", 11, &sAIDocumentList),  // 65
    row("AI Context Suite", 10, &sAIContext),
    row("AI Artboard Suite", 4, &sAIArtboard),
    row("AI Smooth Shading Style Suite", 1, &sHuefinderSmoothShading),
    row("AI Limits Suite", 2, &sHuefinderLimits),
}};

// Unload's order, by row index.
constexpr std::array<int, 70> kReleaseOrder = {
    3,  24, 25, 26, 27, 5,  4,  6,  7,  12, 10, 11, 28, 29, 44, 43, 45, 56, 57, 58, 59, 60, 61, 62,
    63, 64, 65, 66, 32, 31, 41, 40, 39, 37, 38, 36, 35, 33, 34, 14, 15, 16, 18, 20, 19, 17, 42, 13,
    8,  9,  21, 22, 23, 30, 46, 47, 48, 49, 50, 54, 55, 51, 52, 53, 67, 68, 69, 1,  0,  2};

}  // namespace


std::span<const HostSuiteRow> suiteRows() { return kRows; }
std::span<const int> releaseOrder() { return kReleaseOrder; }

void shareTextSuites() {
  sAdjustTextFrame = qxartkit::sAITextFrame;
  sAdjustTextRange = sHuefinderTextRange;
  sAdjustTextRuns = sHuefinderTextRuns;
  sAdjustCharFeatures = sHuefinderCharFeatures;
  sAdjustTextPaint = sHuefinderTextPaint;
  sAdjustApplicationPaint = sHuefinderApplicationPaint;
}
void unshareTextSuites() {
  sAdjustTextFrame = nullptr;
  sAdjustTextRange = nullptr;
  sAdjustTextRuns = nullptr;
  sAdjustCharFeatures = nullptr;
  sAdjustTextPaint = nullptr;
  sAdjustApplicationPaint = nullptr;
}

}  // namespace huefinder
