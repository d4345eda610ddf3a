// The text engine's suites ("ATE ..."), the bridge between the text engine and the host's
// paint ("AIATE Paint Suite"), the text utilities and text frames (fonts: host/FontSuites.h).
// Their operations are not built yet: every position answers hosterr::kUnimplemented and the call
// is logged. Each table has 32 positions; give a position a name and type when it is built.
#pragma once

#include "host/FontSuites.h"
#include "host/SuiteCommon.h"

QX_HOST_OPAQUE_SUITE(HostATETextUtilSuite, "AI ATE Text Util Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostTextFrameSuite, "AI Text Frame Suite", 4, 32);
QX_HOST_OPAQUE_SUITE(HostTextEnginePaintSuite, "AIATE Paint Suite", 3, 32);
QX_HOST_OPAQUE_SUITE(HostATEApplicationPaintSuite, "ATE ApplicationPaint Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEApplicationTextResourcesSuite, "ATE ApplicationTextResources Suite", 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayApplicationPaintRefSuite, "ATE ArrayApplicationPaintRef Suite", 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayArrayRealSuite, "ATE ArrayArrayReal Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayAutoKernTypeSuite, "ATE ArrayAutoKernType Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayBaselineDirectionSuite, "ATE ArrayBaselineDirection Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayBoolSuite, "ATE ArrayBool Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayBurasagariTypeSuite, "ATE ArrayBurasagariType Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayComposerEngineSuite, "ATE ArrayComposerEngine Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayDiacVPosSuite, "ATE ArrayDiacVPos Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayDigitSetSuite, "ATE ArrayDigitSet Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayDirOverrideSuite, "ATE ArrayDirOverride Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFigureStyleSuite, "ATE ArrayFigureStyle Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontBaselineOptionSuite, "ATE ArrayFontBaselineOption Suite", 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontCapsOptionSuite, "ATE ArrayFontCapsOption Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontOpenTypePositionOptionSuite,
                     "ATE ArrayFontOpenTypePositionOption Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayFontRefSuite, "ATE ArrayFontRef Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayGlyphIDSuite, "ATE ArrayGlyphID Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayIntegerSuite, "ATE ArrayInteger Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayJustificationMethodSuite, "ATE ArrayJustificationMethod Suite", 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayKashidaWidthSuite, "ATE ArrayKashidaWidth Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayKashidasSuite, "ATE ArrayKashidas Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayKinsokuRefSuite, "ATE ArrayKinsokuRef Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLanguageSuite, "ATE ArrayLanguage Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLeadingTypeSuite, "ATE ArrayLeadingType Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLineSuite, "ATE ArrayLine Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLineCapTypeSuite, "ATE ArrayLineCapType Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayLineJoinTypeSuite, "ATE ArrayLineJoinType Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayMojiKumiRefSuite, "ATE ArrayMojiKumiRef Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayMojiKumiSetRefSuite, "ATE ArrayMojiKumiSetRef Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayParagraphDirectionSuite, "ATE ArrayParagraphDirection Suite", 1,
                     32);
QX_HOST_OPAQUE_SUITE(HostATEArrayParagraphJustificationSuite,
                     "ATE ArrayParagraphJustification Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayPreferredKinsokuOrderSuite, "ATE ArrayPreferredKinsokuOrder Suite",
                     1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayRealSuite, "ATE ArrayReal Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayRealMatrixSuite, "ATE ArrayRealMatrix Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayRealPointSuite, "ATE ArrayRealPoint Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayStrikethroughPositionSuite, "ATE ArrayStrikethroughPosition Suite",
                     1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayStyleRunAlignmentSuite, "ATE ArrayStyleRunAlignment Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayTabStopsRefSuite, "ATE ArrayTabStopsRef Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayUnderlinePositionSuite, "ATE ArrayUnderlinePosition Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEArrayWariChuJustificationSuite, "ATE ArrayWariChuJustification Suite",
                     1, 32);
QX_HOST_OPAQUE_SUITE(HostATECharFeaturesSuite, "ATE CharFeatures Suite", 102, 32);
QX_HOST_OPAQUE_SUITE(HostATECharInspectorSuite, "ATE CharInspector Suite", 102, 32);
QX_HOST_OPAQUE_SUITE(HostATECharStyleSuite, "ATE CharStyle Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECharStylesSuite, "ATE CharStyles Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECharStylesIteratorSuite, "ATE CharStylesIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontSuite, "ATE CompFont Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontClassSuite, "ATE CompFontClass Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontClassSetSuite, "ATE CompFontClassSet Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontComponentSuite, "ATE CompFontComponent Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATECompFontSetSuite, "ATE CompFontSet Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEDocumentTextResourcesSuite, "ATE DocumentTextResources Suite", 101, 32);
QX_HOST_OPAQUE_SUITE(HostATEFindSuite, "ATE Find Suite", 101, 32);
QX_HOST_OPAQUE_SUITE(HostATEFontSuite, "ATE Font Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphSuite, "ATE Glyph Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphRunSuite, "ATE GlyphRun Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphRunsIteratorSuite, "ATE GlyphRunsIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphsSuite, "ATE Glyphs Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEGlyphsIteratorSuite, "ATE GlyphsIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEKinsokuSuite, "ATE Kinsoku Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEKinsokuSetSuite, "ATE KinsokuSet Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEMojiKumiSuite, "ATE MojiKumi Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEMojiKumiSetSuite, "ATE MojiKumiSet Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaFeaturesSuite, "ATE ParaFeatures Suite", 101, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaInspectorSuite, "ATE ParaInspector Suite", 101, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaStyleSuite, "ATE ParaStyle Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaStylesSuite, "ATE ParaStyles Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParaStylesIteratorSuite, "ATE ParaStylesIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParagraphSuite, "ATE Paragraph Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEParagraphsIteratorSuite, "ATE ParagraphsIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATESpellSuite, "ATE Spell Suite", 102, 32);
QX_HOST_OPAQUE_SUITE(HostATEStoriesSuite, "ATE Stories Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEStorySuite, "ATE Story Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETabStopSuite, "ATE TabStop Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETabStopsSuite, "ATE TabStops Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETabStopsIteratorSuite, "ATE TabStopsIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextFrameSuite, "ATE TextFrame Suite", 101, 32);
QX_HOST_OPAQUE_SUITE(HostATETextFramesIteratorSuite, "ATE TextFramesIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextLineSuite, "ATE TextLine Suite", 2, 32);
QX_HOST_OPAQUE_SUITE(HostATETextLinesIteratorSuite, "ATE TextLinesIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextRangeSuite, "ATE TextRange Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextRangesSuite, "ATE TextRanges Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextRangesIteratorSuite, "ATE TextRangesIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextResourcesSuite, "ATE TextResources Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATETextRunsIteratorSuite, "ATE TextRunsIterator Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEVersionInfoSuite, "ATE VersionInfo Suite", 1, 32);
QX_HOST_OPAQUE_SUITE(HostATEWordsIteratorSuite, "ATE WordsIterator Suite", 1, 32);
