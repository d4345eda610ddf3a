// The Vestora module's entry: its import table (every suite its code calls, the
// text-engine suites included, all required), the plug-in object, and the module's parts
// that fill the object's hooks.
#include <iterator>
#include <new>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "QXDM/ADMSuites.h"
#include "vestora/InstallOffsetPanels.h"
#include "vestora/InstallOffsetTools.h"
#include "vestora/ShellSuites.h"
#include "vestora/VestoraFiles.h"
#include "vestora/VestoraPlugin.h"
#include "vestora/offset/InstallOffsetEffect.h"
#include "vestora/panels/InstallMainPanel.h"

const ImportSuite gImportSuites[] = {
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
    QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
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
