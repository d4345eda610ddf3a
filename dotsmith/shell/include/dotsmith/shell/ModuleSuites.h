// Module-wide pointers to the host suites Dotsmith calls beyond those of the plug-in base,
// and the product shell, and the count of the module's import table.
#pragma once

#include <cstddef>

#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostUISuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/ArtSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/TextEngineSuites.h"

namespace dotsmith {
// Dotsmith's own pointers, so that no other module's pointer of the same name can stand in.
extern const HostArraySuite* sAIArray;
extern const HostURLSuite* sAIURL;
extern const HostRasterizeSuite* sAIRasterize;
extern const HostThemeSuite* sAIUITheme;
extern const HostBlendStyleSuite* sAIBlendStyle;
extern const HostMaskSuite* sAIMask;
extern const HostTransformArtSuite* sAITransformArt;
extern const HostMeshSuite* sAIMesh;
extern const HostMeshVertexSuite* sAIMeshVertex;
extern const HostTextFrameSuite* sAITextFrame;
extern const HostATETextRangeSuite* sATETextRange;
extern const HostATETextRunsIteratorSuite* sATETextRuns;
extern const HostATECharFeaturesSuite* sATECharFeatures;
extern const HostTextEnginePaintSuite* sAIATEPaint;
extern const HostATEApplicationPaintSuite* sATEApplicationPaint;
extern const HostSymbolSuite* sAISymbol;
// The rows of the import table after the five basic suites, all required.
inline constexpr size_t kImportSuiteCount = 53;
}  // namespace dotsmith
