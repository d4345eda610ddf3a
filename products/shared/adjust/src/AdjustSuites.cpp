/*
 * Defines global pointers for a group of host suites, all null at start, and builds a table that
 * ties each pointer to its suite's name and version. The table is given the address of each
 * pointer, not its value, so it can be built while the pointers are still null. The art walk, the
 * colour rules and the text scan read these globals directly, and many of their steps test a
 * pointer first and are skipped when it is null. A pointer added here needs its own row in the
 * table too, or nothing in the table leads to it.
 */
#include "products/shared/adjust/AdjustSuites.h"

// The const belongs to the suite and not to the pointer, so these variables can be assigned later
// and, unlike const variables, have external linkage.
const HostFilterSuite* sAIFilter = nullptr;
const HostDictionaryIteratorSuite* sAIDictionaryIterator = nullptr;
// The mesh step of adjustArt needs this pointer and the vertex one together; with either null, a
// mesh keeps its vertex colours.
const HostMeshSuite* sAIMesh = nullptr;
const HostMeshVertexSuite* sAIMeshVertex = nullptr;
const HostPaintStyleSuite* sAdjustPaintStyle = nullptr;
const HostTextFrameSuite* sAdjustTextFrame = nullptr;
// The text scan needs the range, runs, character features and text paint suites at once and gives
// up if one of them is null. The application paint suite is tested apart, since it serves just to
// release a paint.
const HostATETextRangeSuite* sAdjustTextRange = nullptr;
const HostATETextRunsIteratorSuite* sAdjustTextRuns = nullptr;
const HostATETextRangesSuite* sAdjustTextRanges = nullptr;
const HostATECharFeaturesSuite* sAdjustCharFeatures = nullptr;
const HostTextEnginePaintSuite* sAdjustTextPaint = nullptr;
const HostATEApplicationPaintSuite* sAdjustApplicationPaint = nullptr;
const HostPluginGroupSuite* sAdjustPluginGroup = nullptr;
const HostFOConversionSuite* sAdjustFOConversion = nullptr;
const HostRasterizeSuite* sAdjustRasterize = nullptr;
const HostColorSpaceSuite* sAdjustColorSpace = nullptr;
const HostSwatchLibrariesSuite* sAdjustSwatchLibraries = nullptr;
const HostSwatchListSuite* sAdjustSwatchList = nullptr;
const HostMaskSuite* sAdjustMask = nullptr;
const HostBlendStyleSuite* sAdjustBlendStyle = nullptr;
const HostExpandSuite* sAdjustExpand = nullptr;
const HostSymbolSuite* sAdjustSymbol = nullptr;
const HostLayerSuite* sAdjustLayer = nullptr;
const HostArtConverterSuite* sAdjustArtConverter = nullptr;
const HostHardSoftSuite* sAdjustHardSoft = nullptr;
const HostTransformArtSuite* sAdjustTransformArt = nullptr;
const HostFontSuite* sAdjustFont = nullptr;

namespace qxadjust {
// Each call builds a new vector, but the slots refer to globals that live as long as the module,
// so they stay valid after the vector is gone.
std::vector<HostSuiteRow> adjustSuiteRows() {
  // Name, version and slot of a row must come from the same suite type, since a mixed row would
  // put one suite's functions behind another's pointer type. The rows do not follow the order of
  // the declarations (layer stands before blend style here), so compare them by name. The first
  // two rows leave out the fourth value; the others pass true.
  return {{HostFilterSuite::kName, HostFilterSuite::kVersion, hostSuiteSlot(&sAIFilter)},
          {HostDictionaryIteratorSuite::kName, HostDictionaryIteratorSuite::kVersion,
           hostSuiteSlot(&sAIDictionaryIterator)},
          {HostMeshSuite::kName, HostMeshSuite::kVersion, hostSuiteSlot(&sAIMesh), true},
          {HostMeshVertexSuite::kName, HostMeshVertexSuite::kVersion, hostSuiteSlot(&sAIMeshVertex),
           true},
          {HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion,
           hostSuiteSlot(&sAdjustPaintStyle), true},
          {HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
           hostSuiteSlot(&sAdjustTextFrame), true},
          {HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion,
           hostSuiteSlot(&sAdjustTextRange), true},
          {HostATETextRunsIteratorSuite::kName, HostATETextRunsIteratorSuite::kVersion,
           hostSuiteSlot(&sAdjustTextRuns), true},
          {HostATETextRangesSuite::kName, HostATETextRangesSuite::kVersion,
           hostSuiteSlot(&sAdjustTextRanges), true},
          {HostATECharFeaturesSuite::kName, HostATECharFeaturesSuite::kVersion,
           hostSuiteSlot(&sAdjustCharFeatures), true},
          {HostTextEnginePaintSuite::kName, HostTextEnginePaintSuite::kVersion,
           hostSuiteSlot(&sAdjustTextPaint), true},
          {HostATEApplicationPaintSuite::kName, HostATEApplicationPaintSuite::kVersion,
           hostSuiteSlot(&sAdjustApplicationPaint), true},
          {HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
           hostSuiteSlot(&sAdjustPluginGroup), true},
          {HostFOConversionSuite::kName, HostFOConversionSuite::kVersion,
           hostSuiteSlot(&sAdjustFOConversion), true},
          {HostRasterizeSuite::kName, HostRasterizeSuite::kVersion,
           hostSuiteSlot(&sAdjustRasterize), true},
          {HostColorSpaceSuite::kName, HostColorSpaceSuite::kVersion,
           hostSuiteSlot(&sAdjustColorSpace), true},
          {HostSwatchLibrariesSuite::kName, HostSwatchLibrariesSuite::kVersion,
           hostSuiteSlot(&sAdjustSwatchLibraries), true},
          {HostSwatchListSuite::kName, HostSwatchListSuite::kVersion,
           hostSuiteSlot(&sAdjustSwatchList), true},
          {HostMaskSuite::kName, HostMaskSuite::kVersion, hostSuiteSlot(&sAdjustMask), true},
          {HostLayerSuite::kName, HostLayerSuite::kVersion, hostSuiteSlot(&sAdjustLayer), true},
          {HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
           hostSuiteSlot(&sAdjustBlendStyle), true},
          {HostExpandSuite::kName, HostExpandSuite::kVersion, hostSuiteSlot(&sAdjustExpand), true},
          {HostSymbolSuite::kName, HostSymbolSuite::kVersion, hostSuiteSlot(&sAdjustSymbol), true},
          {HostArtConverterSuite::kName, HostArtConverterSuite::kVersion,
           hostSuiteSlot(&sAdjustArtConverter), true},
          {HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, hostSuiteSlot(&sAdjustHardSoft),
           true},
          {HostTransformArtSuite::kName, HostTransformArtSuite::kVersion,
           hostSuiteSlot(&sAdjustTransformArt), true},
          {HostFontSuite::kName, HostFontSuite::kVersion, hostSuiteSlot(&sAdjustFont), true}};
}
}  // namespace qxadjust
