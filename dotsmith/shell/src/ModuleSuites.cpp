#include "dotsmith/shell/ModuleSuites.h"

namespace dotsmith {
const HostArraySuite* sAIArray = nullptr;
const HostURLSuite* sAIURL = nullptr;
const HostRasterizeSuite* sAIRasterize = nullptr;
const HostThemeSuite* sAIUITheme = nullptr;
const HostBlendStyleSuite* sAIBlendStyle = nullptr;
const HostMaskSuite* sAIMask = nullptr;
const HostTransformArtSuite* sAITransformArt = nullptr;
const HostMeshSuite* sAIMesh = nullptr;
const HostMeshVertexSuite* sAIMeshVertex = nullptr;
const HostTextFrameSuite* sAITextFrame = nullptr;
const HostATETextRangeSuite* sATETextRange = nullptr;
const HostATETextRunsIteratorSuite* sATETextRuns = nullptr;
const HostATECharFeaturesSuite* sATECharFeatures = nullptr;
const HostTextEnginePaintSuite* sAIATEPaint = nullptr;
const HostATEApplicationPaintSuite* sATEApplicationPaint = nullptr;
const HostSymbolSuite* sAISymbol = nullptr;
}  // namespace dotsmith
