// The Guidlet module's entry: its import table (24 suites after the five basic ones, in
// this order, all required) and the plug-in object with the module's parts
// (guidlet/Module.cpp).
#include <iterator>
#include <new>

#include "QXDM/ADMSuites.h"
#include "guidlet/shell/GuidletParts.h"
#include "guidlet/shell/GuidletPlugin.h"
#include "guidlet/shell/ShellSuites.h"
#include "host/ArtSuites.h"
#include "host/CanvasSuites.h"
#include "host/DictionarySuites.h"
#include "host/ServiceSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"

namespace {
// Suites the module reaches only through the shared routines compiled into it, or not at
// all; the table still acquires them so that start-up fails where the host lacks one.
const HostGroupSuite* sGuidletGroup = nullptr;
const HostDictionarySuite* sGuidletDictionary = nullptr;
const HostArraySuite* sGuidletArray = nullptr;
const HostLayerSuite* sGuidletLayer = nullptr;
const HostUndoSuite* sGuidletUndo = nullptr;
const HostURLSuite* sGuidletURL = nullptr;
const HostArtboardSuite* sGuidletArtboard = nullptr;
const HostAnnotatorSuite* sGuidletAnnotator = nullptr;
const HostAnnotatorDrawerSuite* sGuidletAnnotatorDrawer = nullptr;
}  // namespace

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostBlockSuite::kName, 4, sAIBlock),
    QX_IMPORT_SUITE(HostArtSuite::kName, 21, sAIArt),
    QX_IMPORT_SUITE(HostGroupSuite::kName, 5, sGuidletGroup),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, 19, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentViewSuite::kName, 14, sAIDocumentView),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, 11, sAIDocumentList),
    QX_IMPORT_SUITE(kHostPreferenceSuite, 7, sAIPreference),
    QX_IMPORT_SUITE(kHostMenuSuite, 11, sAIMenu),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, 10, sGuidletDictionary),
    QX_IMPORT_SUITE(HostArraySuite::kName, 6, sGuidletArray),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, 9, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, 18, sAIUser),
    QX_IMPORT_SUITE(HostLayerSuite::kName, 13, sGuidletLayer),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, 6, sGuidletAnnotator),
    QX_IMPORT_SUITE(HostUndoSuite::kName, 9, sGuidletUndo),
    QX_IMPORT_SUITE(kHostTimerSuite, 5, sAITimer),
    QX_IMPORT_SUITE(kHostRuntimeSuite, 13, sAIRuntime),
    QX_IMPORT_SUITE(kHostThemeSuite, 2, sAITheme),
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, 5, sAIActionManager),
    QX_IMPORT_SUITE(HostURLSuite::kName, 3, sGuidletURL),
    QX_IMPORT_SUITE(kHostFilePathSuite, 7, sAIFilePath),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, 5, sAICharacterEncoding),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, 4, sGuidletArtboard),
    QX_IMPORT_SUITE(HostAnnotatorDrawerSuite::kName, 7, sGuidletAnnotatorDrawer),
    QX_IMPORT_END,
};

static_assert(std::size(gImportSuites) == guidlet::kImportSuiteCount + 1);

Plugin* createPlugin(HostPluginRef plugin) {
  return new (std::nothrow) guidlet::GuidletPlugin(plugin, guidlet::guidletParts());
}

void reloadFixup(Plugin*) {}

QX_DEFINE_PLUGIN_MAIN()
