// The host suites the adjustment framework calls beyond the shared tier's: filled by the
// module's suite table at start-up (and by tests from the headless host).
#pragma once

#include <vector>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/FilterSuites.h"
#include "host/FontSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "host/SuiteRow.h"
#include "host/TextEngineSuites.h"

extern const HostFilterSuite* sAIFilter;
extern const HostDictionaryIteratorSuite* sAIDictionaryIterator;
extern const HostMeshSuite* sAIMesh;
extern const HostMeshVertexSuite* sAIMeshVertex;
// The colour picker of the adjuster dialogs' swatches (optional: without it a swatch
// cannot be changed).
extern const HostPaintStyleSuite* sAdjustPaintStyle;
// The text engine's suites the text walk uses (optional: without them text keeps its
// character colours).
extern const HostTextFrameSuite* sAdjustTextFrame;
extern const HostATETextRangeSuite* sAdjustTextRange;
extern const HostATETextRunsIteratorSuite* sAdjustTextRuns;
// The ranges of the document's text selection (optional: without it the filter dialogs' warnings
// do not know the selected text's colours).
extern const HostATETextRangesSuite* sAdjustTextRanges;
extern const HostATECharFeaturesSuite* sAdjustCharFeatures;
extern const HostTextEnginePaintSuite* sAdjustTextPaint;
extern const HostATEApplicationPaintSuite* sAdjustApplicationPaint;
// Plug-in groups' edit art (optional: without it plug-in groups are left as they are).
extern const HostPluginGroupSuite* sAdjustPluginGroup;
// The host's report of what an art tree paints with (optional: without it the dialogs'
// warnings do not know the spot colours and overprinting inside art).
extern const HostFOConversionSuite* sAdjustFOConversion;
// Rasterizing vector art before it is adjusted (optional: without it art stays vector).
extern const HostRasterizeSuite* sAdjustRasterize;
// The inks of separation and N-channel rasters (optional: without it such rasters are left
// as they are).
extern const HostColorSpaceSuite* sAdjustColorSpace;
// The open swatch libraries, where colour records find a colour that the document lacks by
// name (optional; TintwellNeo acquires them when the application has started).
extern const HostSwatchLibrariesSuite* sAdjustSwatchLibraries;
extern const HostSwatchListSuite* sAdjustSwatchList;
// What the adjusters that build art of their own need (optional: without them they build
// nothing): opacity masks, blending modes, expanding plug-in groups and appearances, and
// breaking symbol instances.
extern const HostMaskSuite* sAdjustMask;
extern const HostBlendStyleSuite* sAdjustBlendStyle;
extern const HostExpandSuite* sAdjustExpand;
extern const HostSymbolSuite* sAdjustSymbol;
// The layers a filter run looks for selected art in (optional: without it a run has no
// targets).
extern const HostLayerSuite* sAdjustLayer;
// The outline of what an art paints, a run's clipping path (optional: without it a run
// does not clip), and the rulers' origin in artwork coordinates (optional: without it
// the page counts from artwork zero).
extern const HostArtConverterSuite* sAdjustArtConverter;
extern const HostHardSoftSuite* sAdjustHardSoft;
// Moving, scaling and turning copies of art, and the fonts whose glyph outlines stand in
// for characters (optional: without them no copy or character is placed).
extern const HostTransformArtSuite* sAdjustTransformArt;
extern const HostFontSuite* sAdjustFont;

namespace qxadjust {
std::vector<HostSuiteRow> adjustSuiteRows();
}  // namespace qxadjust
