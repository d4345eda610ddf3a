// The Tweakdock module's entry: its import table (26 suites after the five basic ones,
// in this order, all required) and the plug-in object with the module's parts
// (tweakdock/Module.cpp).
#include <iterator>
#include <new>

#include "QXDM/ADMSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "tweakdock/shell/ShellSuites.h"
#include "tweakdock/shell/TweakdockParts.h"
#include "tweakdock/shell/TweakdockPlugin.h"

namespace {
// Suites the module reaches only through the shell's own calls or not at all; the table
// still acquires them so that start-up fails where the host lacks one.
const HostGroupSuite* sTweakdockGroup = nullptr;
const HostDictionarySuite* sTweakdockDictionary = nullptr;
const HostUndoSuite* sTweakdockUndo = nullptr;
const HostArtboardSuite* sTweakdockArtboard = nullptr;
const HostAnnotatorSuite* sTweakdockAnnotator = nullptr;
const HostAnnotatorDrawerSuite* sTweakdockAnnotatorDrawer = nullptr;
}  // namespace

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostBlockSuite::kName, 4, sAIBlock),
    QX_IMPORT_SUITE(HostArtSuite::kName, 21, sAIArt),
    QX_IMPORT_SUITE(HostGroupSuite::kName, 5, sTweakdockGroup),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, 19, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, 11, sAIDocumentList),
    QX_IMPORT_SUITE(kHostPreferenceSuite, 7, sAIPreference),
    QX_IMPORT_SUITE(kHostMenuSuite, 11, sAIMenu),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, 10, sTweakdockDictionary),
    QX_IMPORT_SUITE(HostArraySuite::kName, 6, sAIArray),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, 9, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, 18, sAIUser),
    QX_IMPORT_SUITE(HostLayerSuite::kName, 13, sAILayer),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, 6, sTweakdockAnnotator),
    QX_IMPORT_SUITE(HostUndoSuite::kName, 9, sTweakdockUndo),
    QX_IMPORT_SUITE(kHostToolSuite, 19, sAITool),
    QX_IMPORT_SUITE(HostToolboxSuite::kName, 7, sAIToolbox),
    QX_IMPORT_SUITE(kHostTimerSuite, 5, sAITimer),
    QX_IMPORT_SUITE(kHostRuntimeSuite, 13, sAIRuntime),
    QX_IMPORT_SUITE(HostIsolationModeSuite::kName, 6, sAIIsolationMode),
    QX_IMPORT_SUITE(kHostThemeSuite, 2, sAITheme),
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, 5, sAIActionManager),
    QX_IMPORT_SUITE(HostURLSuite::kName, 3, sAIURL),
    QX_IMPORT_SUITE(kHostFilePathSuite, 7, sAIFilePath),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, 5, sAICharacterEncoding),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, 4, sTweakdockArtboard),
    QX_IMPORT_SUITE(HostAnnotatorDrawerSuite::kName, 7, sTweakdockAnnotatorDrawer),
    QX_IMPORT_END,
};

static_assert(std::size(gImportSuites) == tweakdock::kImportSuiteCount + 1);

Plugin* createPlugin(HostPluginRef plugin) {
  return new (std::nothrow) tweakdock::TweakdockPlugin(plugin, tweakdock::tweakdockParts());
}

void reloadFixup(Plugin*) {}

QX_DEFINE_PLUGIN_MAIN()
