// The composition root of Pathmend: its import table (every suite its code calls, all
// required) and the list of its parts, each of which gives the plug-in object its hooks.
// Adding a part is one line in kParts.
#include "host/TextEngineSuites.h"
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "pathmend/cleanup/ArtChecks.h"
#include "pathmend/cleanup/ArtTests.h"
#include "pathmend/cleanup/CheckableOperations.h"
#include "pathmend/cleanup/DocumentHelpers.h"
#include "pathmend/cleanup/LockedLayers.h"
#include "pathmend/cleanup/MaskAndUngroup.h"
#include "pathmend/cleanup/ResourceCleanups.h"
#include "pathmend/dialogs/StructureDialogs.h"
#include "pathmend/dialogs/TextDialogs.h"
#include "pathmend/dialogs/UnoutlineDialogs.h"
#include "pathmend/ops/Operations.h"
#include "pathmend/ops/Replay.h"
#include "pathmend/panel/PathmendPanel.h"
#include "pathmend/pathops/ActiveContent.h"
#include "pathmend/pathops/PathRejoin.h"
#include "pathmend/pathops/PathTidyingRun.h"
#include "pathmend/pathops/SuperSmartRemoveRun.h"
#include "pathmend/profiles/ProfileFiles.h"
#include "pathmend/shell/Pathmend.h"
#include "pathmend/text/CombinePointText.h"
#include "pathmend/text/ReplaceMissingFonts.h"
#include "pathmend/text/TextOperations.h"
#include "pathmend/unoutline/FontData.h"
#include "pathmend/unoutline/SetEditor.h"
#include "pathmend/unoutline/UnoutlineButton.h"
#include "pathmend/unoutline/UnoutlineSets.h"
#include "host/AIError.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"

const ImportSuite gImportSuites[] = {
    QX_IMPORT_SUITE(HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
                    sAIActionManager),
    QX_IMPORT_SUITE(HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, sAIAnnotator),
    QX_IMPORT_SUITE(HostArtSuite::kName, HostArtSuite::kVersion, sAIArt),
    QX_IMPORT_SUITE(HostArtboardSuite::kName, HostArtboardSuite::kVersion, sAIArtboard),
    QX_IMPORT_SUITE(HostArtSetSuite::kName, HostArtSetSuite::kVersion, sAIArtSet),
    QX_IMPORT_SUITE(HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, sAIArtStyle),
    QX_IMPORT_SUITE(HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
                    sAIArtStyleParser),
    QX_IMPORT_SUITE(HostBeautifulStrokesSuite::kName, HostBeautifulStrokesSuite::kVersion,
                    pathmend::sAIBeautifulStrokes),
    QX_IMPORT_SUITE(HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion,
                    pathmend::sAIBlendStyle),
    QX_IMPORT_SUITE(HostCharacterEncodingSuite::kName, HostCharacterEncodingSuite::kVersion,
                    sAICharacterEncoding),
    QX_IMPORT_SUITE(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
                    sAICountedObject),
    QX_IMPORT_SUITE(kHostFilePathSuite, kHostFilePathSuiteVersion, sAIFilePath),
    QX_IMPORT_SUITE(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument),
    QX_IMPORT_SUITE(HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion, sAIDocumentView),
    QX_IMPORT_SUITE(HostDocumentViewSuite15::kName, HostDocumentViewSuite15::kVersion,
                    sAIDocumentView15),
    QX_IMPORT_SUITE(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList),
    QX_IMPORT_SUITE(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary),
    QX_IMPORT_SUITE(HostFontSuite::kName, HostFontSuite::kVersion, pathmend::sAIFont),
    QX_IMPORT_SUITE(HostGroupSuite::kName, HostGroupSuite::kVersion, sAIGroup),
    QX_IMPORT_SUITE(HostGradientSuite::kName, HostGradientSuite::kVersion, sAIGradient),
    QX_IMPORT_SUITE(HostHardSoftSuite::kName, HostHardSoftSuite::kVersion, pathmend::sAIHardSoft),
    QX_IMPORT_SUITE(HostLayerSuite::kName, HostLayerSuite::kVersion, pathmend::sAILayer),
    QX_IMPORT_SUITE(HostMaskSuite::kName, HostMaskSuite::kVersion, pathmend::sAIMask),
    QX_IMPORT_SUITE(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, sAIMatchingArt),
    QX_IMPORT_SUITE(HostExpandSuite::kName, HostExpandSuite::kVersion, pathmend::sAIExpand),
    QX_IMPORT_SUITE(kHostMenuSuite, kHostMenuSuiteVersion, sAIMenu),
    QX_IMPORT_SUITE(HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                    pathmend::sAIPluginGroup),
    QX_IMPORT_SUITE(HostPathSuite::kName, HostPathSuite::kVersion, sAIPath),
    QX_IMPORT_SUITE(HostPatternSuite::kName, HostPatternSuite::kVersion, sAIPattern),
    QX_IMPORT_SUITE(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, sAIPathStyle),
    QX_IMPORT_SUITE(kHostPreferenceSuite, kHostPreferenceSuiteVersion, sAIPreference),
    QX_IMPORT_SUITE(HostRealMathSuite::kName, HostRealMathSuite::kVersion, sAIRealMath),
    QX_IMPORT_SUITE(kHostRuntimeSuite, kHostRuntimeSuiteVersion, sAIRuntime),
    QX_IMPORT_SUITE(kHostTimerSuite, kHostTimerSuiteVersion, sAITimer),
    QX_IMPORT_SUITE(HostUndoSuite::kName, HostUndoSuite::kVersion, sAIUndo),
    QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
    QX_IMPORT_SUITE(HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, sAICustomColor),
    QX_IMPORT_SUITE(HostSwatchListSuite::kName, HostSwatchListSuite::kVersion, sAISwatchList),
    QX_IMPORT_SUITE(HostSwatchGroupSuite::kName, HostSwatchGroupSuite::kVersion,
                    pathmend::sAISwatchGroup),
    QX_IMPORT_SUITE(HostSymbolSuite::kName, HostSymbolSuite::kVersion, qxartkit::sAISymbol),
    QX_IMPORT_SUITE(HostTextFrameSuite::kName, HostTextFrameSuite::kVersion,
                    qxartkit::sAITextFrame),
    QX_IMPORT_SUITE(HostTransformArtSuite::kName, HostTransformArtSuite::kVersion,
                    pathmend::sAITransformArt),
    QX_TEXT_ENGINE_IMPORT_ROWS QX_IMPORT_END,
};

namespace pathmend {

namespace {

// The text operations: their workers (codes 27, 28, 29, 33, 34, 35), the panel's text
// buttons and menu entries, and the two Type Utilities items. An engine error ends the
// command where it happened; what was made stays.
void installTextOperations(PathmendPlugin& p, WorkerTable& workers, PanelContext& panel) {
  workers[27] = [](const ReplayContext& c) -> std::optional<int32_t> {
    // 'alnc': -1 left, 0 centre, 1 right; the engine's 0 left, 1 right, 2 centre.
    const int32_t justification = c.options.alignment == 0 ? 2 : c.options.alignment == 1 ? 1 : 0;
    return changePointTextAlignment(justification);
  };
  workers[28] = [](const ReplayContext& c) -> std::optional<int32_t> {
    const int32_t b = c.options.breakInto;
    return breakText(b >= 0 && b <= 2 ? b : kBreakParagraphs);
  };
  workers[29] = [](const ReplayContext& c) -> std::optional<int32_t> {
    const int32_t mode = c.options.horizontalScaling;
    return removeTextTransforms(mode == 1 || mode == 2 ? mode : 0);
  };
  workers[21] = [&p](const ReplayContext& c) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    const int32_t merged = runCombinePointText(c.options.retainSpacing, p.prefs.affectLockedItems);
    unlocked.finish(merged);
    return merged;
  };
  workers[23] = [&p](const ReplayContext& c) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    const int32_t replaced =
        runReplaceMissingFonts(c.options.replacementFont, p.prefs.affectLockedItems);
    unlocked.finish(replaced);
    return replaced;
  };
  // Convert to Morph Figures: the other product converts the selection while it hears the
  // request, with the locked layers editable around it. What it changed stays a step of
  // its own (the step is not made silent), and the request counts nothing itself.
  workers[24] = [&p](const ReplayContext&) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    sendConvertToMorphFiguresRequest();
    unlocked.finish(1);
    return 0;
  };
  workers[33] = [](const ReplayContext&) -> std::optional<int32_t> { return removeLineBreaks(); };
  workers[34] = [](const ReplayContext& c) -> std::optional<int32_t> {
    return removeParagraphBreaks(c.options.retainDoubleBreaks);
  };
  workers[35] = [](const ReplayContext& c) -> std::optional<int32_t> {
    return breakTextAtInsertionPoint(c.options.shortcut);
  };
  const WorkerTable* table = &workers;
  // A command run as a recorded one; Break Text at Insertion Point records before it
  // changes anything.
  const auto run = [&p, table](int32_t code, const ReplayOptions& o) {
    try {
      if (code == 35) {
        recordAction(code, recordedValuesOf(code, o));
        const ReplayOutcome out = replayAction(code, o, documentHasSelectedArt(), *table);
        if (!out.undoName.empty()) pluginbase::setUndoRedoNames(out.undoName.c_str());
        return;
      }
      runRecordedCommand(code, o, documentHasSelectedArt(), *table, p.resultText);
    } catch (const ai::Error&) {
    }
  };
  panel.textKinds = [](bool& textFrame, bool& pointText) {
    try {
      selectionTextKinds(textFrame, pointText);
    } catch (const ai::Error&) {
    }
  };
  panel.textSelectionState = [](bool& editing, bool& emptyRange) {
    editing = false;
    emptyRange = true;
    HostBool focus = 0;
    if (sAIDocument == nullptr || sAIDocument->HasTextFocus(&focus) != 0 || !focus) return;
    const auto* lists =
        static_cast<const HostATETextRangesSuite*>(gTextEngineSuite<HostATETextRangesSuite>);
    const auto* ranges =
        static_cast<const HostATETextRangeSuite*>(gTextEngineSuite<HostATETextRangeSuite>);
    HostATETextRangesRef selection = nullptr;
    if (lists == nullptr || ranges == nullptr || sAIDocument->GetTextSelection(&selection) != 0)
      return;
    int32_t n = 0;
    HostATETextRangeRef first = nullptr;
    if (lists->GetSize(selection, &n) == 0 && n > 0 && lists->Item(selection, 0, &first) == 0) {
      int32_t size = 0;
      editing = true;
      emptyRange = ranges->GetSize(first, &size) != 0 || size == 0;
      ranges->Release(first);
    }
    lists->Release(selection);
  };
  panel.textButton = [run](int32_t id, bool shift, bool alt) {
    ReplayOptions o;
    switch (id) {
      case 7:
      case 8:
      case 9:
        o.alignment = id == 7 ? -1 : id == 8 ? 0 : 1;
        run(27, o);
        break;
      case 10:
      case 11:
      case 12:
        o.breakInto = id == 10   ? (shift ? kBreakParagraphs : kBreakLines)
                      : id == 11 ? kBreakWords
                                 : kBreakGlyphs;
        run(28, o);
        break;
      case 13:
        o.horizontalScaling = alt ? (shift ? 2 : 1) : 0;
        run(29, o);
        break;
      default: break;
    }
  };
  panel.textEntry = [&p, run](int32_t entry, bool shift, bool alt) {
    ReplayOptions o;
    switch (entry) {
      case 25:
        if (!runAlignmentDialog(p.pluginRef, p.alignmentChoice)) return;
        o.alignment = p.alignmentChoice == 0 ? -1 : p.alignmentChoice == 2 ? 0 : 1;
        run(27, o);
        break;
      case 26:
        if (!runBreakTextDialog(p.pluginRef, p.breakTextMode)) return;
        o.breakInto = p.breakTextMode;
        run(28, o);
        break;
      case 27:
        o.shortcut = shift;
        run(35, o);
        break;
      case 28:
        o.horizontalScaling = alt ? (shift ? 2 : 1) : 0;
        run(29, o);
        break;
      default: break;
    }
  };
  // The Type Utilities items; Shift keeps blank-line paragraph breaks.
  for (pluginbase::MenuRow& row : p.menuRows) {
    if (std::strcmp(row.key, "QX PMD Remove Line Breaks") == 0)
      row.go = [&p, run]() -> HostErr {
        if (!p.disabled) run(33, ReplayOptions{});
        return 0;
      };
    if (std::strcmp(row.key, "QX PMD Remove Paragraph Breaks") == 0)
      row.go = [&p, run]() -> HostErr {
        if (p.disabled) return 0;
        ReplayOptions o;
        o.retainDoubleBreaks = pluginbase::isKeyDown(VK_SHIFT);
        run(34, o);
        return 0;
      };
  }
}

// The recorded actions and their replay; the two clean-ups the replay runs itself, with
// the same tests as the checkup's. A code without a worker answers "not handled".
// Unoutline Text's font outline data and its sets, kept while the module is loaded.
struct UnoutlineData {
  FontDataStore fonts;
  std::vector<UnoutlineSet> sets;
};
UnoutlineData& unoutlineData() {
  static UnoutlineData data;
  return data;
}

// The preferences' set popup and its "Configure...": the sets' editor over the usable fonts;
// the glyph outlines made while matching, which the panel menu frees.
void installUnoutlineSets(PathmendPlugin& p, PanelContext& panel) {
  panel.unoutlineSetNames = [] {
    std::vector<std::u16string> names;
    for (const UnoutlineSet& s : unoutlineData().sets) names.emplace_back(s.name.data());
    return names;
  };
  panel.fontCacheHeld = [] { return !unoutlineData().fonts.transientBoxOutlines.empty(); };
  panel.flushFontCache = [] { unoutlineData().fonts.transientBoxOutlines.clear(); };
  panel.configureUnoutlineSets = [&p] {
    try {
      std::vector<std::string> usable;
      for (HostFontKey font : listUsableFonts()) {
        std::string name;
        if (fontDataName(font, name)) usable.push_back(name);
      }
      runSetEditor(p.pluginRef, unoutlineData().sets, usable, p.prefs.unoutlineSetName);
      markUnoutlineSetsChanged();
    } catch (const ai::Error&) {
    }
  };
  // Unoutline Text with the stored options (operation 29's result); the first use asks, and
  // paths that may not be glyphs bring the warning.
  // With Alt the options dialog comes first; its values serve this run only, and a set other
  // than the stored one marks the glyph data for rebuilding.
  panel.unoutline = [&p](bool shift, bool alt) {
    UnoutlineButtonRun run;
    run.tryCyrillicGlyphs = shift;
    run.combineGlyphs = p.prefs.unoutlineCombinesGlyphs;
    run.ignoreClippingPaths = p.prefs.unoutlineIgnoresClipping;
    run.affectLockedItems = p.prefs.affectLockedItems;
    run.chosenSetName = p.prefs.unoutlineSetName.data();
    if (alt) {
      std::vector<std::u16string> names;
      for (const UnoutlineSet& s : unoutlineData().sets) names.emplace_back(s.name.data());
      const int32_t current = unoutlineSetIndex(names, run.chosenSetName);
      ParameterBlock block{run.combineGlyphs ? 1.0 : 0.0, run.ignoreClippingPaths ? 1.0 : 0.0,
                           static_cast<double>(current), 0.0};
      if (!runUnoutlineTextDialog(p.pluginRef, names, block)) return;
      run.combineGlyphs = block[0] != 0.0;
      run.ignoreClippingPaths = block[1] != 0.0;
      const int32_t chosen = static_cast<int32_t>(block[2]);
      if (chosen != current) markUnoutlineSetsChanged();
      run.chosenSetName = chosen >= 0 ? names[static_cast<size_t>(chosen)] : kAllSets;
    }
    run.askFirstUse = [&p] { return runUnoutlineFirstUseDialog(p.pluginRef); };
    run.warnSuspectedPaths = [&p] { return runNonGlyphWarningDialog(p.pluginRef); };
    try {
      const int32_t count = runUnoutlineButton(unoutlineData().fonts, unoutlineData().sets, run);
      if (count >= 0) p.resultText = formatOperationResult(29, documentHasSelectedArt(), count);
    } catch (const ai::Error&) {
    }
  };
}

// The sets are read at start-up and whenever the shell reads its files again.
void installUnoutline(PathmendPlugin& p) {
  const auto readSets = [] {
    try {
      unoutlineData().sets = loadUnoutlineSets();
    } catch (const ai::Error&) {
    }
  };
  p.loadProfileFiles = [load = p.loadProfileFiles, readSets] {
    if (load) load();
    readSets();
  };
  p.reloadProfileFiles = [reload = p.reloadProfileFiles, readSets] {
    if (reload) reload();
    readSets();
  };
}

// Restores a flag on every way out of a scope.
class FlagRestore {
 public:
  FlagRestore(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagRestore() { flag_ = saved_; }
  FlagRestore(const FlagRestore&) = delete;
  FlagRestore& operator=(const FlagRestore&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

// Remove All Brivel Graphics Active Content: the caution, then the whole document made
// plain with locked art included, then the confirmation.
void removeAllActiveContent(PathmendPlugin& p, const std::function<void()>& helpTopic) {
  if (!runActiveContentDialog(p.pluginRef)) return;
  helpTopic();
  ActiveContentRemoval done;
  {
    FlagRestore affectLocked(p.prefs.affectLockedItems, true);
    UnlockedLayersScope unlocked(true, p.unlockedLayers);
    done = removeDocumentActiveContent();
    pluginbase::setUndoRedoNames("Remove All Brivel Graphics Active Content");
    unlocked.finish(done.changed ? 1 : 0);
  }
  if (done.mirrorsFlattened && sAINotifier != nullptr)
    sAINotifier->Notify("Brivel PMD Remove Mirror Axes", nullptr);
  runActiveContentConfirmDialog(p.pluginRef, done.changed);
}

// The panel menu's structure entries.
void runStructureEntry(PathmendPlugin& p, const WorkerTable& workers, bool& askUser,
                       const bool& ungroupFoundGroups, int32_t entry, bool shift,
                       const std::function<void()>& helpTopic) {
  switch (entry) {
    case menuentry::kUngroup: {
      // Shift runs with the stored options; otherwise they are confirmed first.
      UngroupOptions options{p.prefs.cUngroupIncludeClip, p.prefs.cUngroupRemoveClipping,
                             p.prefs.cUngroupWarn};
      if (!shift) {
        if (!runUngroupOptionsDialog(p.pluginRef, options)) return;
        p.prefs.cUngroupIncludeClip = options.includeClipGroups;
        p.prefs.cUngroupRemoveClipping = options.removeClippingPaths;
        p.prefs.cUngroupWarn = options.warn;
      }
      helpTopic();
      ReplayOptions o;
      o.includeClipGroups = options.includeClipGroups;
      o.removeClippingPaths = options.removeClippingPaths;
      o.showWarning = options.warn;
      FlagRestore asking(askUser, true);
      // With no group in its scope the command only says so: nothing is recorded.
      const ReplayOutcome out = replayAction(31, o, documentHasSelectedArt(), workers);
      if (!out.ran) return;
      if (!out.undoName.empty()) pluginbase::setUndoRedoNames(out.undoName.c_str());
      if (!out.resultText.empty()) p.resultText = out.resultText;
      if (ungroupFoundGroups) recordAction(31, recordedValuesOf(31, o));
      break;
    }
    case menuentry::kOpacityMasks:
      helpTopic();
      runRecordedCommand(32, ReplayOptions{}, documentHasSelectedArt(), workers, p.resultText);
      break;
    case menuentry::kMorphFigures:
      // Another product of the maker converts the selection; nothing happens without it.
      runRecordedCommand(24, ReplayOptions{}, documentHasSelectedArt(), workers, p.resultText);
      break;
    case menuentry::kActiveContent: removeAllActiveContent(p, helpTopic); break;
    default: break;
  }
}

void installActions(PathmendPlugin& p) {
  addActionRows(p.actions);
  auto workers = std::make_shared<WorkerTable>();
  // A fix may change locked art only inside the layers it unlocked for the run; they are
  // locked again whether it finishes or leaves by an error.
  const auto fix = [&p](const ReplayContext& c, int32_t operation,
                        const std::array<double, 3>& parameters) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    IssueList issues;
    const std::optional<int32_t> count =
        runCheckableOperation(operation, parameters,
                              OperationRun{c.selection, p.prefs.affectLockedItems,
                                           p.prefs.redundantPointTol, p.documentScale},
                              issues, false);
    unlocked.finish(count.value_or(0));
    return count;
  };
  const auto flag = [](bool on) { return on ? 1.0 : 0.0; };
  // The codes of the point and path clean-ups, the operation each runs and its parameters.
  (*workers)[1] = [fix](const ReplayContext& c) { return fix(c, 0, {}); };
  (*workers)[2] = [fix, flag](const ReplayContext& c) {
    return fix(c, 1, {flag(c.options.ignoreBlends), c.options.tolerance, 0});
  };
  (*workers)[3] = [fix](const ReplayContext& c) { return fix(c, 2, {c.options.tolerance, 0, 0}); };
  (*workers)[4] = [fix](const ReplayContext& c) { return fix(c, 3, {}); };
  (*workers)[8] = [fix, flag](const ReplayContext& c) {
    return fix(c, 7, {flag(c.options.ignoreBlends), 0, 0});
  };
  (*workers)[17] = [fix](const ReplayContext& c) {
    return fix(c, 15, {c.options.tolerance, 0, 0});
  };
  (*workers)[18] = [fix](const ReplayContext& c) { return fix(c, 16, {}); };
  // The structure and resource clean-ups.
  (*workers)[5] = [fix, flag](const ReplayContext& c) {
    return fix(c, 4, {flag(c.options.textBoundsFromOutlines), 0, 0});
  };
  (*workers)[6] = [fix](const ReplayContext& c) { return fix(c, 5, {}); };
  (*workers)[7] = [fix](const ReplayContext& c) { return fix(c, 6, {}); };
  (*workers)[9] = [fix, flag](const ReplayContext& c) {
    return fix(c, 8, {flag(c.options.pathGeometryOnly), 0, 0});
  };
  (*workers)[10] = [fix, flag](const ReplayContext& c) {
    return fix(c, 9, {flag(c.options.textBoundsFromOutlines), 0, 0});
  };
  (*workers)[11] = [fix](const ReplayContext& c) { return fix(c, 10, {}); };
  (*workers)[12] = [fix](const ReplayContext& c) { return fix(c, 11, {}); };
  (*workers)[13] = [fix](const ReplayContext& c) { return fix(c, 12, {}); };
  (*workers)[14] = [fix, flag](const ReplayContext& c) {
    return fix(c, 13,
               {flag(c.options.textBoundsFromOutlines), flag(c.options.includeDuplicates), 0});
  };
  (*workers)[25] = [fix](const ReplayContext& c) { return fix(c, 19, {}); };
  (*workers)[32] = [&p](const ReplayContext&) -> std::optional<int32_t> {
    return removeOpacityMasks(p.resultText);
  };
  // Run from the menu, the warning asks the user; a replay that would warn keeps the groups
  // whose look ungrouping would lose: nothing is lost without the user's word.
  auto askUser = std::make_shared<bool>(false);
  auto ungroupFoundGroups = std::make_shared<bool>(true);
  (*workers)[31] = [&p, askUser,
                    ungroupFoundGroups](const ReplayContext& c) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    const UngroupWarning ask = [&p, askUser] {
      return *askUser ? runUngroupWarningDialog(p.pluginRef) : kSkipTheseGroups;
    };
    const int32_t count = completelyUngroup(c.options.showWarning, c.options.includeClipGroups,
                                            c.options.removeClippingPaths, ask, p.resultText,
                                            ungroupFoundGroups.get());
    unlocked.finish(count);
    return (std::max)(count, 0);
  };
  // The anchor and handle tidying (angles arrive in radians).
  linkOperations(&runPathTidying, kPathTidyingOperations);
  const auto tolerance = [fix](int32_t operation) {
    return [fix, operation](const ReplayContext& c) {
      return fix(c, operation, {c.options.tolerance, 0, 0});
    };
  };
  (*workers)[15] = tolerance(14);
  (*workers)[19] = tolerance(17);
  (*workers)[20] = [fix](const ReplayContext& c) {
    return fix(c, 18, {c.options.tolerance, c.options.coincidentTolerance, 0});
  };
  (*workers)[26] = tolerance(20);
  (*workers)[30] = tolerance(21);
  // Rejoin Paths with the replayed tolerance (held to its range) and switches.
  (*workers)[16] = [&p](const ReplayContext& c) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    RejoinRun run;
    const double tol = c.options.tolerance;
    run.options =
        RejoinOptions{tol > 0 ? (std::min)(tol, 6.0) : 0.0, p.documentScale,
                      c.options.rejoinDifferentStyles, c.options.rejoinDifferentDirections};
    run.variableWidth = c.options.rejoinVariableWidth;
    run.openPathTolerance = p.prefs.openPathTol;
    run.redundantTolerance = p.prefs.redundantPointTol;
    const int32_t joins = runRejoinPaths(c.selection, p.prefs.affectLockedItems, run);
    unlocked.finish(joins);
    return joins;
  };
  // Super Smart Remove Points with the replayed (or the script's) tolerance and corners.
  (*workers)[kSuperSmartRemoveCode] = [&p](const ReplayContext& c) -> std::optional<int32_t> {
    const unsigned threads =
        p.smartRemoveThreadCount != 0 ? p.smartRemoveThreadCount : smartRemoveHardwareThreads();
    UnlockedLayersScope unlocked(p.prefs.affectLockedItems, p.unlockedLayers);
    const int32_t count = runSuperSmartRemove(CleanupScope{c.selection, p.prefs.affectLockedItems},
                                              c.options.tolerance, c.options.protectCorners,
                                              SmartRemoveThreads{threads, &p.smartRemoveMutex});
    unlocked.finish(count);
    return count;
  };
  // The panel's commands and the checkup run the clean-ups by operation number.
  auto panel = std::make_shared<PanelContext>();
  panel->workers = workers;
  panel->operationWorker = [&p](int32_t operation, const std::array<double, 3>& parameters,
                                bool selection, IssueList& issues,
                                bool countOnly) -> std::optional<int32_t> {
    UnlockedLayersScope unlocked(!countOnly && p.prefs.affectLockedItems, p.unlockedLayers);
    const std::optional<int32_t> count =
        runCheckableOperation(operation, parameters,
                              OperationRun{selection, p.prefs.affectLockedItems,
                                           p.prefs.redundantPointTol, p.documentScale},
                              issues, countOnly);
    unlocked.finish(count.value_or(0));
    return count;
  };
  panel->structureEntry = [&p, workers, askUser, ungroupFoundGroups](
                              int32_t entry, bool shift, const std::function<void()>& helpTopic) {
    try {
      runStructureEntry(p, *workers, *askUser, *ungroupFoundGroups, entry, shift, helpTopic);
    } catch (const ai::Error&) {
    }
  };
  installTextOperations(p, *workers, *panel);
  installUnoutlineSets(p, *panel);
  installPathmendPanel(p, panel);
  // Every recorded action plays back by its code.
  for (pluginbase::ActionRow& row : p.actions)
    row.play = [&p, workers](HostDoActionMessage& m) {
      return playRecordedAction(&m.d, *workers, documentHasSelectedArt(), p.resultText);
    };
  p.runScript = [&p, workers](const char* command, HostScriptMessage* message) {
    return runScriptCommand(command, message, *workers, p.prefs.superSmartRemoveTol,
                            p.prefs.superSmartProtectCorners, documentHasSelectedArt(),
                            p.resultText);
  };
}

using InstallPart = void (*)(PathmendPlugin&);
constexpr InstallPart kParts[] = {installActions, installProfiles, installUnoutline};

}  // namespace

void installParts(PathmendPlugin& plugin) {
  for (InstallPart install : kParts) install(plugin);
}

}  // namespace pathmend
