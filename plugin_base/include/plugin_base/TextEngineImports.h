// The text engine's suites as import rows: a product that reads or sets text acquires
// all of them (the text routines find the engine through them), none is called by row.
// The list is the one place that names them; a product's import table takes them with
//
//   const ImportSuite gImportSuites[] = {
//       QX_IMPORT_SUITE(...),  // the product's own rows
//       QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
//   };
//
// and each acquired table sits in gTextEngineSuite<Suite>.
#pragma once

#include "host/TextEngineSuites.h"
#include "plugin_base/SuiteSet.h"

// Every text-engine suite, by its table type (name and version are the type's).
#define QX_TEXT_ENGINE_SUITES(X)                 \
  X(HostATETextUtilSuite)                        \
  X(HostTextEnginePaintSuite)                    \
  X(HostATEApplicationPaintSuite)                \
  X(HostATEApplicationTextResourcesSuite)        \
  X(HostATEArrayApplicationPaintRefSuite)        \
  X(HostATEArrayArrayRealSuite)                  \
  X(HostATEArrayAutoKernTypeSuite)               \
  X(HostATEArrayBaselineDirectionSuite)          \
  X(HostATEArrayBoolSuite)                       \
  X(HostATEArrayBurasagariTypeSuite)             \
  X(HostATEArrayComposerEngineSuite)             \
  X(HostATEArrayDiacVPosSuite)                   \
  X(HostATEArrayDigitSetSuite)                   \
  X(HostATEArrayDirOverrideSuite)                \
  X(HostATEArrayFigureStyleSuite)                \
  X(HostATEArrayFontBaselineOptionSuite)         \
  X(HostATEArrayFontCapsOptionSuite)             \
  X(HostATEArrayFontOpenTypePositionOptionSuite) \
  X(HostATEArrayFontRefSuite)                    \
  X(HostATEArrayGlyphIDSuite)                    \
  X(HostATEArrayIntegerSuite)                    \
  X(HostATEArrayJustificationMethodSuite)        \
  X(HostATEArrayKashidaWidthSuite)               \
  X(HostATEArrayKashidasSuite)                   \
  X(HostATEArrayKinsokuRefSuite)                 \
  X(HostATEArrayLanguageSuite)                   \
  X(HostATEArrayLeadingTypeSuite)                \
  X(HostATEArrayLineSuite)                       \
  X(HostATEArrayLineCapTypeSuite)                \
  X(HostATEArrayLineJoinTypeSuite)               \
  X(HostATEArrayMojiKumiRefSuite)                \
  X(HostATEArrayMojiKumiSetRefSuite)             \
  X(HostATEArrayParagraphDirectionSuite)         \
  X(HostATEArrayParagraphJustificationSuite)     \
  X(HostATEArrayPreferredKinsokuOrderSuite)      \
  X(HostATEArrayRealSuite)                       \
  X(HostATEArrayRealMatrixSuite)                 \
  X(HostATEArrayRealPointSuite)                  \
  X(HostATEArrayStrikethroughPositionSuite)      \
  X(HostATEArrayStyleRunAlignmentSuite)          \
  X(HostATEArrayTabStopsRefSuite)                \
  X(HostATEArrayUnderlinePositionSuite)          \
  X(HostATEArrayWariChuJustificationSuite)       \
  X(HostATECharFeaturesSuite)                    \
  X(HostATECharInspectorSuite)                   \
  X(HostATECharStyleSuite)                       \
  X(HostATECharStylesSuite)                      \
  X(HostATECharStylesIteratorSuite)              \
  X(HostATECompFontSuite)                        \
  X(HostATECompFontClassSuite)                   \
  X(HostATECompFontClassSetSuite)                \
  X(HostATECompFontComponentSuite)               \
  X(HostATECompFontSetSuite)                     \
  X(HostATEDocumentTextResourcesSuite)           \
  X(HostATEFindSuite)                            \
  X(HostATEFontSuite)                            \
  X(HostATEGlyphSuite)                           \
  X(HostATEGlyphRunSuite)                        \
  X(HostATEGlyphRunsIteratorSuite)               \
  X(HostATEGlyphsSuite)                          \
  X(HostATEGlyphsIteratorSuite)                  \
  X(HostATEKinsokuSuite)                         \
  X(HostATEKinsokuSetSuite)                      \
  X(HostATEMojiKumiSuite)                        \
  X(HostATEMojiKumiSetSuite)                     \
  X(HostATEParaFeaturesSuite)                    \
  X(HostATEParaInspectorSuite)                   \
  X(HostATEParaStyleSuite)                       \
  X(HostATEParaStylesSuite)                      \
  X(HostATEParaStylesIteratorSuite)              \
  X(HostATEParagraphSuite)                       \
  X(HostATEParagraphsIteratorSuite)              \
  X(HostATESpellSuite)                           \
  X(HostATEStoriesSuite)                         \
  X(HostATEStorySuite)                           \
  X(HostATETabStopSuite)                         \
  X(HostATETabStopsSuite)                        \
  X(HostATETabStopsIteratorSuite)                \
  X(HostATETextFrameSuite)                       \
  X(HostATETextFramesIteratorSuite)              \
  X(HostATETextLineSuite)                        \
  X(HostATETextLinesIteratorSuite)               \
  X(HostATETextRangeSuite)                       \
  X(HostATETextRangesSuite)                      \
  X(HostATETextRangesIteratorSuite)              \
  X(HostATETextResourcesSuite)                   \
  X(HostATETextRunsIteratorSuite)                \
  X(HostATEVersionInfoSuite)                     \
  X(HostATEWordsIteratorSuite)

// The table acquired for a text-engine suite (null before the import table is acquired).
template <class Suite>
inline const void* gTextEngineSuite = nullptr;

#define QX_TEXT_ENGINE_IMPORT_ROW(Suite) \
  ImportSuite{Suite::kName, Suite::kVersion, &gTextEngineSuite<Suite>},
// The rows, each followed by a comma.
#define QX_TEXT_ENGINE_IMPORT_ROWS QX_TEXT_ENGINE_SUITES(QX_TEXT_ENGINE_IMPORT_ROW)
