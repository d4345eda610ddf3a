// The Vestora module's entry: its import table (every suite its code calls, the
// text-engine suites included, all required), the plug-in object, and the module's parts
// that fill the object's hooks.
#include <iterator>
#include <new>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "QXDM/ADMSuites.h"
#include "vestora/InstallOffsetPanels.h"
#include "vestora/InstallOffsetTools.h"
#include "vestora/ShellSuites.h"
#include "vestora/VestoraFiles.h"
#include "vestora/VestoraPlugin.h"
#include "vestora/offset/InstallOffsetEffect.h"
#include "vestora/panels/InstallMainPanel.h"

namespace {

// The text-engine suites: acquired so that the text routines find them; reached by row.
const void* sTextEngineSuites[89] = {};

}  // namespace

const ImportSuite gImportSuites[] = {
    ImportSuite{HostATETextUtilSuite::kName, HostATETextUtilSuite::kVersion, &sTextEngineSuites[0]},
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_SUITE(HostAnnotatorDrawerSuite::kName, HostAnnotatorDrawerSuite::kVersion,
                    sAIAnnotatorDrawer),
    QX_IMPORT_SUITE(HostAnnotatorDrawerSuite8::kName, HostAnnotatorDrawerSuite8::kVersion,
                    sAIAnnotatorDrawer8),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, sAIAnnotator),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, HostArtboardSuite::kVersion, sAIArtboard),
    QX_IMPORT_SUITE(HostAssertionSuite::kName, HostAssertionSuite::kVersion, sAIAssertion),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion, sAIBlendStyle),
    QX_IMPORT_SUITE(HostBlockSuite::kName, HostBlockSuite::kVersion, sAIBlock),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                    sAIColorConversion),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostCursorSnapSuite::kName, HostCursorSnapSuite::kVersion, sAICursorSnap),
    QX_IMPORT_SUITE(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor),
    QX_IMPORT_SUITE(HostDictionaryIteratorSuite::kName, HostDictionaryIteratorSuite::kVersion,
                    sAIDictionaryIterator),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion, sAIDocumentView),
    QX_IMPORT_SUITE(HostDocumentViewSuite15::kName, HostDocumentViewSuite15::kVersion,
                    sAIDocumentView15),
    QX_IMPORT_SUITE(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry),
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(HostFoldersSuite::kName, HostFoldersSuite::kVersion, sAIFolders),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, sAIHardSoft),
    QX_IMPORT_SUITE(HostHitTestSuite::kName, HostHitTestSuite::kVersion, sAIHitTest),
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, sAILayer),
    QX_IMPORT_SUITE(HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion, sAILiveEffect),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion, sAIPaintStyle),
    QX_IMPORT_SUITE(kHostFlyoutMenuSuite, kHostFlyoutMenuSuiteVersion, sAIFlyoutMenu),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPatternSuite::kName, HostPatternSuite::kVersion, sAIPattern),
    QX_IMPORT_SUITE(HostPlacedSuite::kName, HostPlacedSuite::kVersion, sAIPlaced),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion, sAIPluginGroup),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(HostRasterSuite::kName, HostRasterSuite::kVersion, sAIRaster),
    QX_IMPORT_SUITE(HostRasterizeSuite::kName, HostRasterizeSuite::kVersion, sAIRasterize),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, sAISymbol),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion, sAITextFrame),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(kHostToolSuite, kHostToolSuiteVersion, sAITool),
    QX_IMPORT_SUITE(HostTransformArtSuite::kName, HostTransformArtSuite::kVersion, sAITransformArt),
    QX_IMPORT_SUITE(HostUUIDSuite::kName, HostUUIDSuite::kVersion, sAIUUID),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostThemeSuite, kHostThemeSuiteVersion, sAITheme),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostWorkspaceSuite::kName, HostWorkspaceSuite::kVersion, sAIWorkspace),
    ImportSuite{HostTextEnginePaintSuite::kName, HostTextEnginePaintSuite::kVersion,
                &sTextEngineSuites[1]},
    ImportSuite{HostATEApplicationPaintSuite::kName, HostATEApplicationPaintSuite::kVersion,
                &sTextEngineSuites[2]},
    ImportSuite{HostATEApplicationTextResourcesSuite::kName,
                HostATEApplicationTextResourcesSuite::kVersion, &sTextEngineSuites[3]},
    ImportSuite{HostATEArrayApplicationPaintRefSuite::kName,
                HostATEArrayApplicationPaintRefSuite::kVersion, &sTextEngineSuites[4]},
    ImportSuite{HostATEArrayArrayRealSuite::kName, HostATEArrayArrayRealSuite::kVersion,
                &sTextEngineSuites[5]},
    ImportSuite{HostATEArrayAutoKernTypeSuite::kName, HostATEArrayAutoKernTypeSuite::kVersion,
                &sTextEngineSuites[6]},
    ImportSuite{HostATEArrayBaselineDirectionSuite::kName,
                HostATEArrayBaselineDirectionSuite::kVersion, &sTextEngineSuites[7]},
    ImportSuite{HostATEArrayBoolSuite::kName, HostATEArrayBoolSuite::kVersion,
                &sTextEngineSuites[8]},
    ImportSuite{HostATEArrayBurasagariTypeSuite::kName, HostATEArrayBurasagariTypeSuite::kVersion,
                &sTextEngineSuites[9]},
    ImportSuite{HostATEArrayComposerEngineSuite::kName, HostATEArrayComposerEngineSuite::kVersion,
                &sTextEngineSuites[10]},
    ImportSuite{HostATEArrayDiacVPosSuite::kName, HostATEArrayDiacVPosSuite::kVersion,
                &sTextEngineSuites[11]},
    ImportSuite{HostATEArrayDigitSetSuite::kName, HostATEArrayDigitSetSuite::kVersion,
                &sTextEngineSuites[12]},
    ImportSuite{HostATEArrayDirOverrideSuite::kName, HostATEArrayDirOverrideSuite::kVersion,
                &sTextEngineSuites[13]},
    ImportSuite{HostATEArrayFigureStyleSuite::kName, HostATEArrayFigureStyleSuite::kVersion,
                &sTextEngineSuites[14]},
    ImportSuite{HostATEArrayFontBaselineOptionSuite::kName,
                HostATEArrayFontBaselineOptionSuite::kVersion, &sTextEngineSuites[15]},
    ImportSuite{HostATEArrayFontCapsOptionSuite::kName, HostATEArrayFontCapsOptionSuite::kVersion,
                &sTextEngineSuites[16]},
    ImportSuite{HostATEArrayFontOpenTypePositionOptionSuite::kName,
                HostATEArrayFontOpenTypePositionOptionSuite::kVersion, &sTextEngineSuites[17]},
    ImportSuite{HostATEArrayFontRefSuite::kName, HostATEArrayFontRefSuite::kVersion,
                &sTextEngineSuites[18]},
    ImportSuite{HostATEArrayGlyphIDSuite::kName, HostATEArrayGlyphIDSuite::kVersion,
                &sTextEngineSuites[19]},
    ImportSuite{HostATEArrayIntegerSuite::kName, HostATEArrayIntegerSuite::kVersion,
                &sTextEngineSuites[20]},
    ImportSuite{HostATEArrayJustificationMethodSuite::kName,
                HostATEArrayJustificationMethodSuite::kVersion, &sTextEngineSuites[21]},
    ImportSuite{HostATEArrayKashidaWidthSuite::kName, HostATEArrayKashidaWidthSuite::kVersion,
                &sTextEngineSuites[22]},
    ImportSuite{HostATEArrayKashidasSuite::kName, HostATEArrayKashidasSuite::kVersion,
                &sTextEngineSuites[23]},
    ImportSuite{HostATEArrayKinsokuRefSuite::kName, HostATEArrayKinsokuRefSuite::kVersion,
                &sTextEngineSuites[24]},
    ImportSuite{HostATEArrayLanguageSuite::kName, HostATEArrayLanguageSuite::kVersion,
                &sTextEngineSuites[25]},
    ImportSuite{HostATEArrayLeadingTypeSuite::kName, HostATEArrayLeadingTypeSuite::kVersion,
                &sTextEngineSuites[26]},
    ImportSuite{HostATEArrayLineSuite::kName, HostATEArrayLineSuite::kVersion,
                &sTextEngineSuites[27]},
    ImportSuite{HostATEArrayLineCapTypeSuite::kName, HostATEArrayLineCapTypeSuite::kVersion,
                &sTextEngineSuites[28]},
    ImportSuite{HostATEArrayLineJoinTypeSuite::kName, HostATEArrayLineJoinTypeSuite::kVersion,
                &sTextEngineSuites[29]},
    ImportSuite{HostATEArrayMojiKumiRefSuite::kName, HostATEArrayMojiKumiRefSuite::kVersion,
                &sTextEngineSuites[30]},
    ImportSuite{HostATEArrayMojiKumiSetRefSuite::kName, HostATEArrayMojiKumiSetRefSuite::kVersion,
                &sTextEngineSuites[31]},
    ImportSuite{HostATEArrayParagraphDirectionSuite::kName,
                HostATEArrayParagraphDirectionSuite::kVersion, &sTextEngineSuites[32]},
    ImportSuite{HostATEArrayParagraphJustificationSuite::kName,
                HostATEArrayParagraphJustificationSuite::kVersion, &sTextEngineSuites[33]},
    ImportSuite{HostATEArrayPreferredKinsokuOrderSuite::kName,
                HostATEArrayPreferredKinsokuOrderSuite::kVersion, &sTextEngineSuites[34]},
    ImportSuite{HostATEArrayRealSuite::kName, HostATEArrayRealSuite::kVersion,
                &sTextEngineSuites[35]},
    ImportSuite{HostATEArrayRealMatrixSuite::kName, HostATEArrayRealMatrixSuite::kVersion,
                &sTextEngineSuites[36]},
    ImportSuite{HostATEArrayRealPointSuite::kName, HostATEArrayRealPointSuite::kVersion,
                &sTextEngineSuites[37]},
    ImportSuite{HostATEArrayStrikethroughPositionSuite::kName,
                HostATEArrayStrikethroughPositionSuite::kVersion, &sTextEngineSuites[38]},
    ImportSuite{HostATEArrayStyleRunAlignmentSuite::kName,
                HostATEArrayStyleRunAlignmentSuite::kVersion, &sTextEngineSuites[39]},
    ImportSuite{HostATEArrayTabStopsRefSuite::kName, HostATEArrayTabStopsRefSuite::kVersion,
                &sTextEngineSuites[40]},
    ImportSuite{HostATEArrayUnderlinePositionSuite::kName,
                HostATEArrayUnderlinePositionSuite::kVersion, &sTextEngineSuites[41]},
    ImportSuite{HostATEArrayWariChuJustificationSuite::kName,
                HostATEArrayWariChuJustificationSuite::kVersion, &sTextEngineSuites[42]},
    ImportSuite{HostATECharFeaturesSuite::kName, HostATECharFeaturesSuite::kVersion,
                &sTextEngineSuites[43]},
    ImportSuite{HostATECharInspectorSuite::kName, HostATECharInspectorSuite::kVersion,
                &sTextEngineSuites[44]},
    ImportSuite{HostATECharStyleSuite::kName, HostATECharStyleSuite::kVersion,
                &sTextEngineSuites[45]},
    ImportSuite{HostATECharStylesSuite::kName, HostATECharStylesSuite::kVersion,
                &sTextEngineSuites[46]},
    ImportSuite{HostATECharStylesIteratorSuite::kName, HostATECharStylesIteratorSuite::kVersion,
                &sTextEngineSuites[47]},
    ImportSuite{HostATECompFontSuite::kName, HostATECompFontSuite::kVersion,
                &sTextEngineSuites[48]},
    ImportSuite{HostATECompFontClassSuite::kName, HostATECompFontClassSuite::kVersion,
                &sTextEngineSuites[49]},
    ImportSuite{HostATECompFontClassSetSuite::kName, HostATECompFontClassSetSuite::kVersion,
                &sTextEngineSuites[50]},
    ImportSuite{HostATECompFontComponentSuite::kName, HostATECompFontComponentSuite::kVersion,
                &sTextEngineSuites[51]},
    ImportSuite{HostATECompFontSetSuite::kName, HostATECompFontSetSuite::kVersion,
                &sTextEngineSuites[52]},
    ImportSuite{HostATEDocumentTextResourcesSuite::kName,
                HostATEDocumentTextResourcesSuite::kVersion, &sTextEngineSuites[53]},
    ImportSuite{HostATEFindSuite::kName, HostATEFindSuite::kVersion, &sTextEngineSuites[54]},
    ImportSuite{HostATEFontSuite::kName, HostATEFontSuite::kVersion, &sTextEngineSuites[55]},
    ImportSuite{HostATEGlyphSuite::kName, HostATEGlyphSuite::kVersion, &sTextEngineSuites[56]},
    ImportSuite{HostATEGlyphRunSuite::kName, HostATEGlyphRunSuite::kVersion,
                &sTextEngineSuites[57]},
    ImportSuite{HostATEGlyphRunsIteratorSuite::kName, HostATEGlyphRunsIteratorSuite::kVersion,
                &sTextEngineSuites[58]},
    ImportSuite{HostATEGlyphsSuite::kName, HostATEGlyphsSuite::kVersion, &sTextEngineSuites[59]},
    ImportSuite{HostATEGlyphsIteratorSuite::kName, HostATEGlyphsIteratorSuite::kVersion,
                &sTextEngineSuites[60]},
    ImportSuite{HostATEKinsokuSuite::kName, HostATEKinsokuSuite::kVersion, &sTextEngineSuites[61]},
    ImportSuite{HostATEKinsokuSetSuite::kName, HostATEKinsokuSetSuite::kVersion,
                &sTextEngineSuites[62]},
    ImportSuite{HostATEMojiKumiSuite::kName, HostATEMojiKumiSuite::kVersion,
                &sTextEngineSuites[63]},
    ImportSuite{HostATEMojiKumiSetSuite::kName, HostATEMojiKumiSetSuite::kVersion,
                &sTextEngineSuites[64]},
    ImportSuite{HostATEParaFeaturesSuite::kName, HostATEParaFeaturesSuite::kVersion,
                &sTextEngineSuites[65]},
    ImportSuite{HostATEParaInspectorSuite::kName, HostATEParaInspectorSuite::kVersion,
                &sTextEngineSuites[66]},
    ImportSuite{HostATEParaStyleSuite::kName, HostATEParaStyleSuite::kVersion,
                &sTextEngineSuites[67]},
    ImportSuite{HostATEParaStylesSuite::kName, HostATEParaStylesSuite::kVersion,
                &sTextEngineSuites[68]},
    ImportSuite{HostATEParaStylesIteratorSuite::kName, HostATEParaStylesIteratorSuite::kVersion,
                &sTextEngineSuites[69]},
    ImportSuite{HostATEParagraphSuite::kName, HostATEParagraphSuite::kVersion,
                &sTextEngineSuites[70]},
    ImportSuite{HostATEParagraphsIteratorSuite::kName, HostATEParagraphsIteratorSuite::kVersion,
                &sTextEngineSuites[71]},
    ImportSuite{HostATESpellSuite::kName, HostATESpellSuite::kVersion, &sTextEngineSuites[72]},
    ImportSuite{HostATEStoriesSuite::kName, HostATEStoriesSuite::kVersion, &sTextEngineSuites[73]},
    ImportSuite{HostATEStorySuite::kName, HostATEStorySuite::kVersion, &sTextEngineSuites[74]},
    ImportSuite{HostATETabStopSuite::kName, HostATETabStopSuite::kVersion, &sTextEngineSuites[75]},
    ImportSuite{HostATETabStopsSuite::kName, HostATETabStopsSuite::kVersion,
                &sTextEngineSuites[76]},
    ImportSuite{HostATETabStopsIteratorSuite::kName, HostATETabStopsIteratorSuite::kVersion,
                &sTextEngineSuites[77]},
    ImportSuite{HostATETextFrameSuite::kName, HostATETextFrameSuite::kVersion,
                &sTextEngineSuites[78]},
    ImportSuite{HostATETextFramesIteratorSuite::kName, HostATETextFramesIteratorSuite::kVersion,
                &sTextEngineSuites[79]},
    ImportSuite{HostATETextLineSuite::kName, HostATETextLineSuite::kVersion,
                &sTextEngineSuites[80]},
    ImportSuite{HostATETextLinesIteratorSuite::kName, HostATETextLinesIteratorSuite::kVersion,
                &sTextEngineSuites[81]},
    ImportSuite{HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion,
                &sTextEngineSuites[82]},
    ImportSuite{HostATETextRangesSuite::kName, HostATETextRangesSuite::kVersion,
                &sTextEngineSuites[83]},
    ImportSuite{HostATETextRangesIteratorSuite::kName, HostATETextRangesIteratorSuite::kVersion,
                &sTextEngineSuites[84]},
    ImportSuite{HostATETextResourcesSuite::kName, HostATETextResourcesSuite::kVersion,
                &sTextEngineSuites[85]},
    ImportSuite{HostATETextRunsIteratorSuite::kName, HostATETextRunsIteratorSuite::kVersion,
                &sTextEngineSuites[86]},
    ImportSuite{HostATEVersionInfoSuite::kName, HostATEVersionInfoSuite::kVersion,
                &sTextEngineSuites[87]},
    ImportSuite{HostATEWordsIteratorSuite::kName, HostATEWordsIteratorSuite::kVersion,
                &sTextEngineSuites[88]},
    QX_IMPORT_END,
};

static_assert(std::size(gImportSuites) == vestora::kRequiredSuiteCount + 1);
namespace {

using namespace vestora;

ADMDialogRef panelOf(Panel panel) {
  VestoraPlugin* p = plugin();
  return p ? p->panels[static_cast<int>(panel)].dialog : nullptr;
}

// The Offset tool reads, writes and applies the effect through the Offset panel's access
// to its instances, and shows and refreshes that panel.
void linkOffsetToolToPanel() {
  OffsetEffectLinks& links = *offsetToolLinks();
  links.readFirstInstance = [](HostArtHandle art, OffsetParams& params) {
    OffsetPanel* panel = offsetPanel();
    return panel && panel->instances.read && panel->instances.read(art, 0, params);
  };
  links.writeFirstInstance = [](HostArtHandle art, const OffsetParams& params) {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->instances.writeAll)
      panel->instances.writeAll(art, 0, params);
  };
  links.applyEffect = [](HostArtHandle art, bool aboveStrokes) {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->instances.add)
      panel->instances.add(art, panel->params, aboveStrokes);
  };
  links.hasComplexStroke = [](HostArtHandle art) {
    OffsetPanel* panel = offsetPanel();
    return panel && panel->hasComplexStroke && panel->hasComplexStroke(art);
  };
  links.complexStrokeTipInit = initComplexStrokeTipDialog;
  links.refreshPanel = [] {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->dialog)
      panel->refreshOffsetPanelMainItems();
  };
  links.resetPanelToDefaults = [] {
    if (OffsetPanel* panel = offsetPanel(); panel && panel->dialog)
      panel->resetOffsetPanelToDefaults();
  };
  links.showPanel = [] {
    if (ADMDialogRef dialog = panelOf(Panel::Offset)) admDialogSuite->Show(dialog, 1);
  };
  // The panels' "don't show again" switches are the tools' preferences.
  if (OffsetPanel* panel = offsetPanel(); panel && offsetTools()) {
    OffsetToolPreferences& prefs = offsetTools()->offsetPreferences;
    panel->preEffectForComplex.link(&prefs.preEffectForComplex);
    panel->complexTipDisabled.link(&prefs.cftTipDisabled);
    panel->patternWarningDisabled.link(&prefs.patternEditingWarningDisabled);
  }
  if (BlockShadowPanel* panel = blockShadowPanel(); panel && offsetTools())
    panel->patternWarningDisabled.link(
        &offsetTools()->shadowPreferences.patternEditingWarningDisabled);
}

// Every part of the module fills its entries of the plug-in object's hooks.
void installParts(EffectHooks& hooks) {
  VestoraFiles* files = installSettingsFiles(hooks, [] {
    VestoraPlugin* p = plugin();
    return p != nullptr ? p->documentScale : 1.0;
  });
  installMainPanel(hooks, files);
  installOffsetEffect(hooks);
  installOffsetPanels(hooks);
  installOffsetTools(hooks, &files->preferences);
  linkOffsetToolToPanel();

  // The preference values the routing reads live with the parts that keep them.
  hooks.preferences.offsetSelectedOnly = [] {
    return offsetTools() != nullptr && offsetTools()->offsetPreferences.selectedOnly;
  };
  hooks.preferences.blockShadowPreviewType = [] {
    return offsetTools() != nullptr ? offsetTools()->shadowPreferences.previewType : 0;
  };
  hooks.preferences.panelBanners = [files] { return files->preferences.host.panelBanners; };
}

}  // namespace

Plugin* createPlugin(HostPluginRef plugin) {
  auto* object = new (std::nothrow) vestora::VestoraPlugin(plugin);
  if (object != nullptr) installParts(object->hooks);
  return object;
}

void reloadFixup(Plugin* plugin) { static_cast<vestora::VestoraPlugin*>(plugin)->reloadFixup(); }

QX_DEFINE_PLUGIN_MAIN()
