// The catalogue of host suites: every table a module may acquire, offered unbuilt first
// (each position answers 'UNIM' and logs the call; one whose result is not an error code
// answers an empty value and logs); the areas that build operations then offer their own
// tables under the same names and versions.
#include <tuple>

#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/EffectSuites.h"
#include "host/FilterSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/PlumbingSuites.h"
#include "host/ServiceSuites.h"
#include "host/StyleSuites.h"
#include "host/TextEngineSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Annotation.h"
#include "qxhost/Commands.h"
#include "qxhost/Filters.h"
#include "qxhost/Isolation.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Services.h"
#include "qxhost/Snap.h"
#include "qxhost/Undo.h"
#include "qxhost/Views.h"

namespace qxhost::detail {
namespace {

// Every position unbuilt; those whose result is not an error code get value stubs.
template <class T>
T catalogueTable() {
  // Suites with no specialization below come through here, HostPathSuite for one. No position is
  // named, so the builder's default answer stands for the whole table. A suite that has even one
  // function returning something other than an error code needs its own specialization that names
  // that function.
  return SuiteBuilder<T>().build();
}
// Explicit specializations like this one must be declared before Catalogue's initializer first
// asks for the same type. If one were moved below that use, the general template would already
// have been instantiated for the suite and the program would be ill-formed, possibly with no
// diagnostic.
template <>
HostArtSuite catalogueTable<HostArtSuite>() {
  using S = HostArtSuite;
  // Each position is picked by a member pointer given as a template argument, so renaming or
  // removing a member of the suite struct stops the build here instead of silently shifting a stub
  // to another slot. Positions not named keep the builder's default. The eleven named here return
  // their answer directly, so the caller has no error code to look at and only the log shows that
  // the call was unbuilt.
  return SuiteBuilder<S>()
      .unbuiltValue<&S::ValidArt>()
      .unbuiltValue<&S::ArtHasFill>()
      .unbuiltValue<&S::ArtHasStroke>()
      .unbuiltValue<&S::ArtsHaveEqualPaths>()
      .unbuiltValue<&S::ArtCopyFillStyleIfEqualPaths>()
      .unbuiltValue<&S::IsArtStyledArt>()
      .unbuiltValue<&S::IsArtClipping>()
      .unbuiltValue<&S::HasDictionary>()
      .unbuiltValue<&S::IsDictionaryEmpty>()
      .unbuiltValue<&S::HasNote>()
      .unbuiltValue<&S::HasActiveStyle>()
      .build();
}
template <>
HostMatchingArtSuite catalogueTable<HostMatchingArtSuite>() {
  return SuiteBuilder<HostMatchingArtSuite>()
      .unbuiltValue<&HostMatchingArtSuite::IsSomeArtSelected>()
      .build();
}
template <>
HostDocumentViewSuite catalogueTable<HostDocumentViewSuite>() {
  // HostDocumentViewSuite and HostDocumentViewSuite15 are distinct struct types with their own
  // member pointers. A specialization for one does nothing for the other, which is why the same
  // function is named in both.
  return SuiteBuilder<HostDocumentViewSuite>()
      .unbuiltValue<&HostDocumentViewSuite::IsGPURenderingOn>()
      .build();
}
template <>
HostDocumentViewSuite15 catalogueTable<HostDocumentViewSuite15>() {
  return SuiteBuilder<HostDocumentViewSuite15>()
      .unbuiltValue<&HostDocumentViewSuite15::IsGPURenderingOn>()
      .build();
}
template <>
HostDictionarySuite catalogueTable<HostDictionarySuite>() {
  using S = HostDictionarySuite;
  // These lookups hand back their result directly, so an empty value is all the caller receives
  // from them.
  return SuiteBuilder<S>()
      .unbuiltValue<&S::Key>()
      .unbuiltValue<&S::GetKeyString>()
      .unbuiltValue<&S::IsKnown>()
      .build();
}
template <>
HostDictionaryIteratorSuite catalogueTable<HostDictionaryIteratorSuite>() {
  using S = HostDictionaryIteratorSuite;
  // The comparison, the end test and the key read return their results directly; the iterator's
  // other positions stay on the default.
  return SuiteBuilder<S>()
      .unbuiltValue<&S::IsEqual>()
      .unbuiltValue<&S::AtEnd>()
      .unbuiltValue<&S::GetKey>()
      .build();
}
template <>
HostEntrySuite catalogueTable<HostEntrySuite>() {
  using S = HostEntrySuite;
  // The nine From functions return the new entry itself and not a status, so each has to be
  // listed. Another constructor of this shape added to the suite must be added here too.
  return SuiteBuilder<S>()
      .unbuiltValue<&S::FromBoolean>()
      .unbuiltValue<&S::FromInteger>()
      .unbuiltValue<&S::FromReal>()
      .unbuiltValue<&S::FromPointer>()
      .unbuiltValue<&S::FromArray>()
      .unbuiltValue<&S::FromDict>()
      .unbuiltValue<&S::FromUnicodeString>()
      .unbuiltValue<&S::FromBinary>()
      .unbuiltValue<&S::FromAIColor>()
      .build();
}
template <>
HostArraySuite catalogueTable<HostArraySuite>() {
  // Size returns the count itself, so it is the one array position that needs a value stub.
  return SuiteBuilder<HostArraySuite>().unbuiltValue<&HostArraySuite::Size>().build();
}

// Holds one table for each type in the list and offers them all. Adding a type to HostCatalogue is
// enough to have its table both built and offered, and a specialization is needed only for
// value-returning positions.
template <class... T>
struct Catalogue {
  // The pack expands to one catalogueTable call per type, and the braces make those calls run left
  // to right. For HostPathSuite, HostArraySuite the first element comes from the general template
  // and the second from the specialization that names Size.
  std::tuple<T...> tables{catalogueTable<T>()...};
  void offerAll(Host& host) const {
    // The elements are taken by reference so that &t is the address of the table inside the tuple.
    // Taken by value, it would point at a copy that dies when the lambda returns. The comma fold
    // offers the tables in list order, from HostArtSuite to HostATEWordsIteratorSuite.
    std::apply([&](const auto&... t) { (offer(host, &t), ...); }, tables);
  }
};

using HostCatalogue = Catalogue<
    HostArtSuite, HostArtSetSuite, HostMatchingArtSuite, HostGroupSuite, HostPathSuite,
    HostPathStyleSuite, HostTransformArtSuite, HostUUIDSuite, HostLayerSuite, HostLayerListSuite,
    HostArtboardSuite, HostLimitsSuite, HostDocumentSuite, HostDocumentListSuite,
    HostDocumentViewSuite, HostDocumentViewSuite15, HostHardSoftSuite, HostUndoSuite,
    HostDictionarySuite, HostDictionaryIteratorSuite, HostEntrySuite, HostArraySuite,
    HostCountedObjectSuite, HostAnnotatorSuite, HostAnnotatorDrawerSuite, HostAnnotatorDrawerSuite8,
    HostArtStyleSuite, HostURLSuite, HostBlockSuite, HostMdMemorySuite, HostCharacterEncodingSuite,
    HostFoldersSuite, HostRealMathSuite, HostRealBezierSuite, HostATETextUtilSuite,
    HostActionManagerSuite, HostArtConverterSuite, HostArtStyleParserSuite, HostAssertionSuite,
    HostBeautifulStrokesSuite, HostBlendStyleSuite, HostColorConversionSuite, HostColorSpaceSuite,
    HostCommandManagerSuite, HostCursorSnapSuite, HostCustomColorSuite, HostDrawArtSuite,
    HostExpandSuite, HostFOConversionSuite, HostFilterSuite, HostFontSuite, HostGradientSuite,
    HostHitTestSuite, HostIsolationModeSuite, HostLiveEffectSuite, HostMaskFlattenerSuite,
    HostMaskSuite, HostMeshSegmentSuite, HostMeshSelectionSuite, HostMeshSuite, HostMeshVertexSuite,
    HostPaintStyleSuite, HostPatternSuite, HostPlacedSuite, HostPluginGroupSuite, HostRasterSuite,
    HostRasterizeSuite, HostSlicingSuite, HostSmoothShadingStyleSuite, HostSwatchGroupSuite,
    HostSwatchLibrariesSuite, HostSwatchListSuite, HostSymbolPaletteSuite, HostSymbolSuite,
    HostTextFrameSuite, HostToolboxSuite, HostTransformAgainSuite, HostWorkspaceSuite,
    HostTextEnginePaintSuite, HostATEApplicationPaintSuite, HostATEApplicationTextResourcesSuite,
    HostATEArrayApplicationPaintRefSuite, HostATEArrayArrayRealSuite, HostATEArrayAutoKernTypeSuite,
    HostATEArrayBaselineDirectionSuite, HostATEArrayBoolSuite, HostATEArrayBurasagariTypeSuite,
    HostATEArrayComposerEngineSuite, HostATEArrayDiacVPosSuite, HostATEArrayDigitSetSuite,
    HostATEArrayDirOverrideSuite, HostATEArrayFigureStyleSuite, HostATEArrayFontBaselineOptionSuite,
    HostATEArrayFontCapsOptionSuite, HostATEArrayFontOpenTypePositionOptionSuite,
    HostATEArrayFontRefSuite, HostATEArrayGlyphIDSuite, HostATEArrayIntegerSuite,
    HostATEArrayJustificationMethodSuite, HostATEArrayKashidaWidthSuite, HostATEArrayKashidasSuite,
    HostATEArrayKinsokuRefSuite, HostATEArrayLanguageSuite, HostATEArrayLeadingTypeSuite,
    HostATEArrayLineSuite, HostATEArrayLineCapTypeSuite, HostATEArrayLineJoinTypeSuite,
    HostATEArrayMojiKumiRefSuite, HostATEArrayMojiKumiSetRefSuite,
    HostATEArrayParagraphDirectionSuite, HostATEArrayParagraphJustificationSuite,
    HostATEArrayPreferredKinsokuOrderSuite, HostATEArrayRealSuite, HostATEArrayRealMatrixSuite,
    HostATEArrayRealPointSuite, HostATEArrayStrikethroughPositionSuite,
    HostATEArrayStyleRunAlignmentSuite, HostATEArrayTabStopsRefSuite,
    HostATEArrayUnderlinePositionSuite, HostATEArrayWariChuJustificationSuite,
    HostATECharFeaturesSuite, HostATECharInspectorSuite, HostATECharStyleSuite,
    HostATECharStylesSuite, HostATECharStylesIteratorSuite, HostATECompFontSuite,
    HostATECompFontClassSuite, HostATECompFontClassSetSuite, HostATECompFontComponentSuite,
    HostATECompFontSetSuite, HostATEDocumentTextResourcesSuite, HostATEFindSuite, HostATEFontSuite,
    HostATEGlyphSuite, HostATEGlyphRunSuite, HostATEGlyphRunsIteratorSuite, HostATEGlyphsSuite,
    HostATEGlyphsIteratorSuite, HostATEKinsokuSuite, HostATEKinsokuSetSuite, HostATEMojiKumiSuite,
    HostATEMojiKumiSetSuite, HostATEParaFeaturesSuite, HostATEParaInspectorSuite,
    HostATEParaStyleSuite, HostATEParaStylesSuite, HostATEParaStylesIteratorSuite,
    HostATEParagraphSuite, HostATEParagraphsIteratorSuite, HostATESpellSuite, HostATEStoriesSuite,
    HostATEStorySuite, HostATETabStopSuite, HostATETabStopsSuite, HostATETabStopsIteratorSuite,
    HostATETextFrameSuite, HostATETextFramesIteratorSuite, HostATETextLineSuite,
    HostATETextLinesIteratorSuite, HostATETextRangeSuite, HostATETextRangesSuite,
    HostATETextRangesIteratorSuite, HostATETextResourcesSuite, HostATETextRunsIteratorSuite,
    HostATEVersionInfoSuite, HostATEWordsIteratorSuite>;

const HostCatalogue& catalogue() {
  // Built on the first call and kept until the program ends, so the addresses given to offer stay
  // valid after installSuiteCatalogue returns. Later calls, for the same host or another, offer
  // these same tables, so nothing belonging to a single host may be stored in them. Initialization
  // of a local static is thread-safe.
  static const HostCatalogue c;
  return c;
}

}  // namespace

// Fills one host with its suites. The host is passed by reference to every step, and no step's
// result is checked here.
void installSuiteCatalogue(Host& host) {
  // Has to stay ahead of the install calls: run after them, it would offer unbuilt tables over the
  // working ones. A suite that no installer offers again is left with its catalogue table, so
  // acquiring it still works.
  catalogue().offerAll(host);
  // From here each area adds its own tables to the same host. An exception thrown by one installer
  // would skip those after it, leaving their suites with just the unbuilt tables offered above. A
  // new area's installer belongs anywhere below the catalogue call.
  installPlumbingSuites(host);
  installDocumentSuites(host);
  views::installViewSuites(host);
  undo::installUndoSuite(host);
  annotation::installAnnotatorSuite(host);
  snap::installToolSuites(host);
  commands::installCommandSuites(host);
  actions::installActionSuite(host);
  isolation::installIsolationSuite(host);
  services::installServiceSuites(host);
  fx::installEffectSuites(host);
  installColorSuites(host);
  installPaintSuites(host);
  installRasterSuites(host);
  installFontSuite(host);
  installTextSuites(host);
  installStyleSuites(host);
  installArtStyleSuites(host);
  filters::installFilterSuite(host);
  installPluginGroupSuites(host);
  installMeshSuites(host);
  installConversionSuites(host);
}

}  // namespace qxhost::detail
