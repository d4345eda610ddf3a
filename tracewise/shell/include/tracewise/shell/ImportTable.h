// The module's import table (src/ImportTable.cpp): its size and the slots of the suites
// that no typed pointer of the shared code receives.
#pragma once

#include <cstdint>

namespace tracewise {

// Required suites after the five basic ones, and the optional ones after them.
inline constexpr int32_t kRequiredSuiteCount = 162;
inline constexpr int32_t kOptionalSuiteCount = 1;
// Suites held in untyped slots (the table's rows without a typed pointer).
inline constexpr int32_t kHeldSuiteCount = 125;
extern const void* gHeldSuites[kHeldSuiteCount];
// Slots the module's own code reads.
inline constexpr int32_t kRealBezierSlot = 3, kLayerSlot = 4, kHitTestSlot = 6, kTextFrameSlot = 8,
                         kThemeSlot = 30, kAnnotatorDrawerSlot = 33;
inline constexpr int32_t kPluginGroupSlot = 9;
inline constexpr int32_t kDrawArtSlot = 34;
inline constexpr int32_t kSymbolSlot = 20;
// The array suite, the layer lists and isolation mode.
inline constexpr int32_t kArraySlot = 2, kLayerListSlot = 5, kIsolationSlot = 10;
// The blend styles, the mask flattener and rasterizing, which capturing art as pixels takes.
inline constexpr int32_t kBlendStyleSlot = 11, kFlattenerSlot = 15, kRasterizeSlot = 19;
// The swatch groups and libraries, and the opacity masks.
inline constexpr int32_t kSwatchGroupSlot = 12, kSwatchLibrariesSlot = 13, kMaskSlot = 14;
// The mesh suite, then its segment, vertex and selection suites; the text engine's frames,
// set lines and line arrays; the stored and shown coordinates.
inline constexpr int32_t kMeshSlot = 21, kATETextFrameSlot = 46;
inline constexpr int32_t kATETextLineSlot = 48, kATETextLinesIteratorSlot = 49,
                         kATEArrayLineSlot = 121, kHardSoftSlot = 18;
// The paint style: the active fill or stroke and its colour.
inline constexpr int32_t kPaintStyleSlot = 124;
// The text engine's ranges, character features and paints, for new text.
inline constexpr int32_t kATETextRangeSlot = 116, kATECharFeaturesSlot = 91, kAIATEPaintSlot = 35,
                         kATEApplicationPaintSlot = 36;

}  // namespace tracewise
