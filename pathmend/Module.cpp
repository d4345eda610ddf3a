// The composition root of Pathmend: its import table (every suite its code calls, all
// required) and the list of its parts, each of which gives the plug-in object its hooks.
// Adding a part is one line in kParts.
#include "host/TextEngineSuites.h"
#include <algorithm>
#include <memory>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/ArtSets.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/cleanup/PointCleanups.h"
#include "pathmend/cleanup/StrayArt.h"
#include "pathmend/ops/Replay.h"
#include "pathmend/shell/Pathmend.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, sAIAnnotator),
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    pathmend::sAIBlendStyle),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, pathmend::sAILayer),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                    pathmend::sAIPluginGroup),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
                    qxartkit::sAITextFrame),
    QX_IMPORT_SUITE(HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion,
                    gTextEngineSuite<HostATETextRangeSuite>),
    QX_IMPORT_END,
};

namespace pathmend {

namespace {

// The recorded actions and their replay; the two clean-ups the replay runs itself, with
// the same tests as the checkup's. A code without a worker answers "not handled".
void installActions(PathmendPlugin& p) {
  addActionRows(p.actions);
  auto workers = std::make_shared<WorkerTable>();
  // A fix may change locked art only inside the layers it unlocked for the run; they are
  // locked again whether it finishes or leaves by an error.
  const auto fix = [&p](const ReplayContext& c, int32_t (*clean)(const CleanupScope&)) {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    const int32_t count = clean(CleanupScope{c.selection, p.prefs.affectLockedItems});
    unlocked.finish(count);
    return count;
  };
  (*workers)[1] = [fix](const ReplayContext& c) -> std::optional<int32_t> {
    return fix(c, removeStrayPoints);
  };
  (*workers)[4] = [fix](const ReplayContext& c) -> std::optional<int32_t> {
    return fix(c, removeEmptyTextPaths);
  };
  // The other point and path clean-ups over their operation's art set; a recorded
  // tolerance is held to the range the options allow.
  const auto fixSet = [&p](const ReplayContext& c, int32_t operation, const auto& clean) {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    HostArtSet set = nullptr;
    uint64_t count = 0;
    int32_t done = 0;
    if (collectOperationArt(operation, c.selection, p.prefs.affectLockedItems, set, count) &&
        set != nullptr) {
      IssueList issues;
      done = clean(set, issues);
      sAIArtSet->DisposeArtSet(&set);
    }
    unlocked.finish(done);
    return done;
  };
  const auto held = [](double value, double most) { return (std::min)(value, most); };
  (*workers)[2] = [fixSet, held](const ReplayContext& c) -> std::optional<int32_t> {
    return fixSet(c, 1, [&](HostArtSet set, IssueList& issues) {
      return removeUnneededPoints(c.options.ignoreBlends, held(c.options.tolerance, 0.1), set,
                                  issues, false);
    });
  };
  (*workers)[3] = [fixSet, held](const ReplayContext& c) -> std::optional<int32_t> {
    return fixSet(c, 2, [&](HostArtSet set, IssueList& issues) {
      return removeRedundantPoints(held(c.options.tolerance, 1.0), set, issues, false);
    });
  };
  (*workers)[8] = [fixSet](const ReplayContext& c) -> std::optional<int32_t> {
    return fixSet(c, 7, [&](HostArtSet set, IssueList& issues) {
      return removeUnpaintedPaths(set, c.options.ignoreBlends, issues, false);
    });
  };
  (*workers)[17] = [&p, fixSet, held](const ReplayContext& c) -> std::optional<int32_t> {
    return fixSet(c, 15, [&](HostArtSet set, IssueList& issues) {
      return closeBarelyOpenPaths(held(c.options.tolerance, 6.0), p.prefs.redundantPointTol, set,
                                  issues, false);
    });
  };
  (*workers)[18] = [fixSet](const ReplayContext& c) -> std::optional<int32_t> {
    return fixSet(c, 16, [&](HostArtSet set, IssueList& issues) {
      return closeFilledUnstrokedPaths(set, issues, false);
    });
  };
  p.playAction = [&p, workers](HostMessageData* message) {
    return playRecordedAction(message, *workers, documentHasSelectedArt(), p.resultText);
  };
  p.runScript = [&p, workers](const char* command, HostScriptMessage* message) {
    return runScriptCommand(command, message, *workers, p.prefs.superSmartRemoveTol,
                            p.prefs.superSmartProtectCorners, documentHasSelectedArt(),
                            p.resultText);
  };
}

using InstallPart = void (*)(PathmendPlugin&);
constexpr InstallPart kParts[] = {installActions};

}  // namespace

void installParts(PathmendPlugin& plugin) {
  for (InstallPart install : kParts) install(plugin);
}

}  // namespace pathmend
