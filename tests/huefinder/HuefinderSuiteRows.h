// The suites Huefinder's parts call, as rows to acquire on the headless host: for its tests
// and for its benchmarks, which build without the test framework.
#pragma once

#include <vector>

#include "SharedTierSuiteRows.h"
#include "host/ActionSuites.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "host/RasterSuites.h"
#include "host/SuiteRow.h"
#include "host/TextEngineSuites.h"
#include "huefinder/shell/Huefinder.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/adjust/AdjustSuites.h"
#include "products/shared/artkit/Outlines.h"

namespace huefindertest {

// Builds a table of suites to acquire, each row pairing a suite's name and version with the slot
// of the global pointer through which the code calls it. The rows shared between products come
// first and Huefinder's own are appended. The fixture passes one such table to acquireSuiteRows in
// SetUp and builds another for releaseSuiteRows in TearDown, so two calls must give the same rows.
// A part that calls a further suite needs its row here before its tests can run.
inline std::vector<HostSuiteRow> huefinderSuiteRows() {
  std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
  // The fixture itself depends on this row: its TearDown disposes of the scratch blocks and the
  // spot-ink list through sAIBlock before it releases the rows.
  r.push_back({HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)});
  r.push_back({HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
               hostSuiteSlot(&sAIActionManager)});
  r.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
               hostSuiteSlot(&sAICustomColor)});
  r.push_back({HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)});
  r.push_back(
      {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
  // The leading :: takes the mesh pointers from the global namespace, while the sHuefinder
  // pointers further down live in namespace huefinder.
  r.push_back({HostMeshSuite::kName, HostMeshSuite::kVersion, hostSuiteSlot(&::sAIMesh)});
  r.push_back(
      {HostMeshVertexSuite::kName, HostMeshVertexSuite::kVersion, hostSuiteSlot(&::sAIMeshVertex)});
  r.push_back({HostLayerSuite::kName, HostLayerSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderLayer)});
  r.push_back({HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)});
  r.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
               hostSuiteSlot(&sAIColorConversion)});
  // This pointer belongs to qxartkit, as does the symbol one below, so the row fills the slot that
  // the shared art code reads.
  r.push_back({HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
               hostSuiteSlot(&qxartkit::sAITextFrame)});
  // convertForeignObjects does nothing while this pointer is null, so without the row a conversion
  // would be skipped silently instead of failing.
  r.push_back({HostFOConversionSuite::kName, HostFOConversionSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderFOConversion)});
  r.push_back({HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderTextRange)});
  r.push_back({HostATETextRunsIteratorSuite::kName, HostATETextRunsIteratorSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderTextRuns)});
  r.push_back({HostATECharFeaturesSuite::kName, HostATECharFeaturesSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderCharFeatures)});
  // The two paint suites work as a pair: the text-paint suite in the next row makes a paint
  // reference from a HostColor, and this one releases it.
  r.push_back({HostATEApplicationPaintSuite::kName, HostATEApplicationPaintSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderApplicationPaint)});
  r.push_back({HostTextEnginePaintSuite::kName, HostTextEnginePaintSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderTextPaint)});
  r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
  r.push_back(
      {HostMaskSuite::kName, HostMaskSuite::kVersion, hostSuiteSlot(&huefinder::sHuefinderMask)});
  r.push_back({HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderBlendStyle)});
  r.push_back({HostPatternSuite::kName, HostPatternSuite::kVersion, hostSuiteSlot(&sAIPattern)});
  r.push_back(
      {HostSymbolSuite::kName, HostSymbolSuite::kVersion, hostSuiteSlot(&qxartkit::sAISymbol)});
  r.push_back({HostRasterizeSuite::kName, HostRasterizeSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderRasterize)});
  r.push_back({HostSmoothShadingStyleSuite::kName, HostSmoothShadingStyleSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderSmoothShading)});
  r.push_back({HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderPaintStyle)});
  r.push_back({HostExpandSuite::kName, HostExpandSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderExpand)});
  r.push_back({HostMaskFlattenerSuite::kName, HostMaskFlattenerSuite::kVersion,
               hostSuiteSlot(&huefinder::sHuefinderMaskFlattener)});
  return r;
}

}  // namespace huefindertest
