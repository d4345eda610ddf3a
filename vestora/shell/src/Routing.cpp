// What Vestora does on the host's messages once the shell found their row: its reactions
// to the notifiers (one table of {notifier, reaction}), its tools' select, deselect and
// option work, its menu commands and actions, and the main panel's workspace values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "host/AIError.h"
#include "host/DocumentNotices.h"
#include "host/Notifiers.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/shell/VestoraPlugin.h"
#include "ShellTables_p.h"

namespace vestora {
namespace {

namespace notifier = host::notifier;
using pluginbase::sameName;

constexpr const char* kExplorerTopic = "vesd2:ffc5c209-d90e-4fcf-b9d5-feeff309ed8f";
constexpr const char* kToolWarningShownKey = "BrivelToolWarningShown";

// The host's matching-art attribute that the second art description of "Expand Style"
// asks for.
constexpr int32_t kMatchingAttribute = 0x20000;

// Deletes the art's note when it is one of the notes the module's effects leave.
void removeEffectNote(const VestoraPlugin& p, HostArtHandle art) {
  if (!sAIArt->HasNote(art)) return;
  // An ai::Error thrown by the string work ends at the catch below with the note kept, so
  // removeEffectNotes goes on with the next art.
  try {
    pluginbase::HostString note = pluginbase::HostString::fromPlatform("");
    if (sAIArt->GetNote(art, note.get()) != 0) return;
    const char16_t* text = nullptr;
    int32_t length = 0;
    if (sAIUnicodeString->GetUTF16(note.get(), &text, &length) != 0) return;
    char narrow[64] = {};
    // The buffer holds 63 characters and the terminator, and a longer note is left alone. The
    // longest marker that installPlannedEffects registers has 29 characters; a new one must stay
    // below 64.
    if (length <= 0 || length >= static_cast<int32_t>(sizeof narrow)) return;
    for (int32_t i = 0; i < length; ++i) {
      // A character outside ASCII, such as 0xE9, rules the note out, so the narrowing below never
      // loses bits.
      if (text[i] > 0x7F) return;
      narrow[i] = static_cast<char>(text[i]);
    }
    // The whole note has to match: one that merely begins with "QXVE1Splatter" is not taken for
    // that marker.
    for (const pluginbase::LiveEffectRow& effect : p.liveEffects)
      for (const char* marker : effect.artNotes)
        if (std::strcmp(narrow, marker) == 0) {
          sAIArt->DeleteNote(art);
          return;
        }
  } catch (const ai::Error&) {
  }
}

// The value starts as the fallback, which therefore stands when the suite is missing or the host
// writes nothing.
bool preferenceFlag(const char* section, const char* key, bool fallback) {
  HostBool value = fallback;
  if (sAIPreference != nullptr) sAIPreference->GetBooleanPreference(section, key, &value);
  return value != 0;
}
int32_t preferenceInteger(const char* section, const char* key, int32_t fallback) {
  int32_t value = fallback;
  if (sAIPreference != nullptr) sAIPreference->GetIntegerPreference(section, key, &value);
  return value;
}

bool panelBanners(const VestoraPlugin& p) {
  const auto& hook = p.hooks.preferences.panelBanners;
  return hook ? hook() : p.state.showPanelBanners;
}

// Calls a hook if a part filled it and drops what it returns. Parts may leave hooks empty, so the
// reactions go through here instead of calling them directly.
template <class Hook, class... Args>
void run(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

// Every panel's hooks, in registration order.
template <class F>
void forPanels(VestoraPlugin& p, F&& f) {
  for (PanelEntry& entry : p.hooks.panels) f(entry.hooks);
}

void refreshUnitTexts(VestoraPlugin& p) {
  forPanels(p, [](EffectPanelHooks& h) { run(h.refreshUnits); });
}

// The selected tool's entry and id (one tool of the module is selected at a time); null
// when none is.
ToolEntry* selectedTool(VestoraPlugin& p, ToolId* id = nullptr) {
  // Rows and entries share positions, and an entry has no row until addEntryRows has run, so the
  // loop stops at the shorter list.
  for (size_t i = 0; i < p.tools.size() && i < p.hooks.tools.size(); ++i)
    if (p.tools[i].isSelected) {
      if (id != nullptr) *id = static_cast<ToolId>(i);
      return &p.hooks.tools[i];
    }
  return nullptr;
}

// The current view: the first view of the current document, or none.
void takeFirstView(VestoraPlugin& p) {
  qxshared::ViewState& view = p.state.view;
  // Cleared before the checks, so that closing the last document leaves no pointer to a view that
  // is gone.
  view.currentView = nullptr;
  if (!qxshared::documentOpen() || sAIDocumentView == nullptr) return;
  HostDocumentView v = nullptr;
  if (sAIDocumentView->GetNthDocumentView(0, &v) != 0) return;
  view.currentView = v;
  view.currentViewRect = qxshared::getViewRect(view, v);
  qxshared::updateCachedViewZoom(view);
}

void invalidateAnnotations(VestoraPlugin& p) {
  if (sAIAnnotator == nullptr) return;
  sAIAnnotator->InvalAnnotationRect(p.state.view.currentView, &p.state.view.currentViewRect);
}

void readColorModel(VestoraPlugin& p) {
  int16_t model = 0;
  // On failure neither copy of the model changes; the state's copy and the colour routines' copy
  // must stay equal.
  if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) return;
  p.state.documentColorModel = model;
  // The colour routines write colours in this model.
  pluginbase::colorEnvironment().documentColorModel = model;
}

// The document scale factor; a value that is not a finite positive number leaves the
// stored one as it was (nothing is rescaled by it).
bool readDocumentScale(double& scale) {
  double value = 0;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentScale(&value) != 0) return false;
  // Zero has to be refused here because the stored factor is a divisor, in documentChanged for the
  // ratio and in scaleKeys for the limits.
  if (!std::isfinite(value) || value <= 0) return false;
  scale = value;
  return true;
}

void startToolWarningTimer(VestoraPlugin& p) {
  if (preferenceFlag(nullptr, kToolWarningShownKey, false)) return;
  // The front row is taken to be the tool warning's, which addMenuRows adds; a timer row put
  // before it would be started instead.
  p.startTimer(p.timers.front());
}

void broadcastKeyHints(VestoraPlugin& p, uint8_t tool, uint8_t state) {
  if (sAINotifier != nullptr) sendToolKeysShow(p.state.view, tool, state);
}

// ---- reactions to the notifiers

using Reaction = void (*)(VestoraPlugin&, const HostNotifierMessage&);

void onPreferenceChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  double angle = 0;
  if (sAIPreference != nullptr)
    sAIPreference->GetRealPreference(nullptr, "constrain/angle", &angle);
  p.state.constrainAngle = angle;
  refreshUnitTexts(p);
}

void onDocumentOpenedOrViewActivated(VestoraPlugin& p, const HostNotifierMessage& m) {
  takeFirstView(p);
  startToolWarningTimer(p);
  // Two notifiers share this reaction: a view activation ends here, after the view and the timer,
  // while an opened document goes on to the tool, the colour model and the panels.
  if (!sameName(m.type, notifier::kDocumentOpened)) return;
  // A current effect tool is selected again so that its select work runs for the new
  // document.
  ToolId id = kNoEntry;
  const ToolEntry* current = selectedTool(p, &id);
  // Going through the host's select tool makes the second call a real change of tool. The id is
  // taken beforehand, as the switch may clear isSelected and selectedTool would then find none.
  // Tools with editors are not selected again.
  if (current != nullptr && !current->editors && p.tool(id).handle != nullptr &&
      sAITool != nullptr) {
    sAITool->SetSelectedToolByName("Adobe Select Tool");
    sAITool->SetSelectedTool(p.tool(id).handle);
  }
  // Read before the hooks run, so that the panels find the new document's model in the state.
  readColorModel(p);
  forPanels(p, [](EffectPanelHooks& h) { run(h.documentOpened); });
}

void documentChanged(VestoraPlugin& p);

void onViewOrDocumentChanged(VestoraPlugin& p, const HostNotifierMessage& m) {
  takeFirstView(p);
  if (ToolEntry* tool = selectedTool(p)) run(tool->hooks.viewChanged);
  if (sameName(m.type, notifier::kDocumentChanged)) documentChanged(p);
}

void onCoordinateSystemChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  // Without a document takeFirstView would clear the stored view; the test keeps it instead.
  if (qxshared::documentOpen()) takeFirstView(p);
}

void onUIBrightnessChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  // The shell puts up the panels' icons for the banner setting after this.
  p.setPanelBanners(panelBanners(p));
}

void onSuspendedByKey(VestoraPlugin& p, const HostNotifierMessage&) {
  // The hold is noted even when none of the module's tools is selected; a resume by either key
  // takes it off.
  p.state.annotationHold = true;
  const ToolEntry* tool = selectedTool(p);
  if (tool == nullptr) return;
  invalidateAnnotations(p);
  if (tool->editors) p.state.view.readoutText.clear();
  broadcastKeyHints(p, 0, 255);
}

void onResumedByKey(VestoraPlugin& p, const HostNotifierMessage&) {
  // Lifted before the repaint is asked for, so that the annotations are drawn again without the
  // hold.
  p.state.annotationHold = false;
  if (std::any_of(p.tools.begin(), p.tools.end(), [](const auto& t) { return t.isSelected; }))
    invalidateAnnotations(p);
  if (const ToolEntry* tool = selectedTool(p)) {
    broadcastKeyHints(p, tool->keyHints, 0);
    run(tool->hooks.resumedByKey);
  }
}

void onToolSuspend(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspended = true;
  if (const ToolEntry* tool = selectedTool(p); tool && tool->editors) invalidateAnnotations(p);
}

void onToolResume(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspended = false;
  if (const ToolEntry* tool = selectedTool(p); tool && tool->editors) invalidateAnnotations(p);
}

void onSelectionChanged(VestoraPlugin& p, const HostNotifierMessage& m) {
  // The gradient previews of the effect panels make and remove art of their own: the
  // change they cause is not the user's.
  if (p.state.skipNextSelectionChange) {
    // The flag covers one notification, and the next is handled again. It is tested before the
    // type is looked at, so an undo or redo uses it up as well.
    p.state.skipNextSelectionChange = false;
    return;
  }
  forPanels(p, [](EffectPanelHooks& h) { run(h.updateFromSelection); });
  if (ToolEntry* tool = selectedTool(p)) run(tool->hooks.selectionChanged);
  // clearTargets runs for every tool here, selected or not, since an undo may have removed art
  // that a tool still points to.
  if (!sameName(m.type, notifier::kArtSelectionChanged))  // undo or redo
    for (ToolEntry& tool : p.hooks.tools) run(tool.hooks.clearTargets);
}

void onRulerUnitChanged(VestoraPlugin& p, const HostNotifierMessage&) { refreshUnitTexts(p); }

void onColorModelChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  const int32_t old = p.state.documentColorModel;
  readColorModel(p);
  const bool changed = old != p.state.documentColorModel;
  forPanels(p, [changed](EffectPanelHooks& h) { run(h.refreshColorSwatches, changed); });
}

void onSwatchListChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  forPanels(p, [](EffectPanelHooks& h) {
    // False because the swatches changed and the document's model did not.
    run(h.refreshColorSwatches, false);
    run(h.swatchesChanged);
  });
}

void onAlignmentKeyArtChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.mainPanel.refreshSyncButton);
}

void onArtPropertiesChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  for (ToolEntry& tool : p.hooks.tools) run(tool.hooks.dropStaleGeometry);
}

void documentChanged(VestoraPlugin& p) {
  VestoraState& s = p.state;
  if (qxshared::documentOpen()) {
    // Old values are taken before the reads overwrite them: the panels are told whether the model
    // changed, and the scale ratio needs both factors.
    const int32_t oldModel = s.documentColorModel;
    const double oldScale = s.documentScale;
    readColorModel(p);
    const bool modelChanged = oldModel != s.documentColorModel;
    double newScale = oldScale;
    // Only a finite positive factor rescales; both the old and the new one are.
    if (readDocumentScale(newScale) && newScale != oldScale) {
      // Stored before the hooks run, so that code reading documentScale sees the new factor. Going
      // from 1 to 10 gives a ratio of 10, from 10 to 1 a ratio of 0.1. An equal factor skips this
      // block, so lengths are not rescaled twice.
      s.documentScale = newScale;
      const double ratio = newScale / oldScale;
      for (PanelId id : p.hooks.scaledPanels) {
        EffectPanelHooks& h = p.hooks.panel(id);
        // When collectTargets answers true the panel is updated from the selection; otherwise, or
        // without that hook, it is handed the ratio to rescale its lengths.
        if (h.collectTargets && h.collectTargets()) run(h.updateFromSelection);
        else run(h.rescaleLengths, ratio, newScale);
      }
    }
    forPanels(p, [modelChanged](EffectPanelHooks& h) {
      run(h.refreshColorSwatches, modelChanged);
      run(h.refreshUnits);
      run(h.documentChanged);
    });
  } else {
    // No document is open: the item a panel names as documentItem is disabled where the dialog is
    // made. An id of 0 means the panel has no such item.
    for (size_t i = 0; i < p.panels.size() && i < p.hooks.panels.size(); ++i)
      if (const int32_t id = p.hooks.panels[i].documentItem; id != 0 && p.panels[i].dialog)
        if (ADMItemRef item = admDialogSuite->GetItem(p.panels[i].dialog, id))
          admItemSuite->Enable(item, 0);
    forPanels(p, [](EffectPanelHooks& h) { run(h.documentClosed); });
  }
  // Emptied whether or not a document is open, so no art is carried over from before the change.
  s.rerenderedArt.clear();
}

void onAllPluginsStarted(VestoraPlugin& p, const HostNotifierMessage&) {
  bool tintwell = false;
  if (pluginbase::isMenuItemRegistered("Tintwell Panel Menu Item", tintwell) != 0) tintwell = false;
  // Stored before the main panel's hooks run, since they may look at the state. The question waits
  // for this notifier because a plug-in that starts later could still add the item.
  p.state.curvesEffectAvailable = tintwell;
  run(p.hooks.mainPanel.refreshContourControls, tintwell);
  run(p.hooks.mainPanel.redrawGradientPreview);
  run(p.hooks.mainPanel.buildEffectCatalogue);

  // Without the user suite a factor of 1 is taken. The image scale below is derived from it, so
  // the two are set in this order.
  p.state.uiScaleFactor = sAIUser != nullptr ? sAIUser->GetUIScaleFactor() : 1.0;
  p.state.view.imageScaleFactor = qxshared::imageScaleFactorOf(p.state.uiScaleFactor);
  // The shell adds the companion handler and the Window menu's Show All and Hide All.
}

// After "Expand Style" the art made from the product's effects keeps no note of them.
void removeEffectNotes(VestoraPlugin& p, const HostNotifierMessage&) {
  if (sAIMatchingArt == nullptr || sAIArtSet == nullptr || sAIArt == nullptr) return;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return;
  const HostMatchingArtSpec specs[2] = {{hostart::kPath, 0, 0},
                                        {hostart::kPath, kMatchingAttribute, kMatchingAttribute}};
  // From here to DisposeArtSet nothing returns early; a return added in between would leak the
  // set.
  if (sAIArtSet->MatchingArtSet(specs, 2, set) == 0) {
    size_t count = 0;
    sAIArtSet->CountArtSet(set, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0) continue;
      // Hidden or locked art, or art inside a group that is, keeps its note.
      if (pluginbase::isArtOrAncestorHidden(art) || pluginbase::isArtOrAncestorLocked(art))
        continue;
      removeEffectNote(p, art);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
}

void onDocumentScaleConverted(VestoraPlugin& p, const HostNotifierMessage&) {
  // Takes the new factor without rescaling anything. A documentChanged that follows reads the same
  // factor, finds it equal and leaves the panels' lengths alone.
  readDocumentScale(p.state.documentScale);
}

// The notifiers the module registers, in registration order, with its reaction to each
// (none: the notification only refreshes the main panel). The shell adds what the whole
// suite does after the reaction (Show All, the panels' icons, the all-started work, the
// cursor manager at shut-down); the parts add theirs after it (PartContext::react).
struct NoticeRow {
  const char* type;
  // Null is allowed: addNotifierRows still registers the type, with no function in its row.
  Reaction reaction;
};
// A reaction may stand in several rows; where its work differs by notifier, as in
// onSelectionChanged, it tells them apart by m.type.
constexpr NoticeRow kNotices[] = {
    {notifier::kPreferenceChanged, onPreferenceChanged},
    {notifier::kDocumentOpened, onDocumentOpenedOrViewActivated},
    {notifier::kDocumentClosed, nullptr},
    {notifier::kDocumentChanged, onViewOrDocumentChanged},
    {notifier::kDocumentViewChanged, onViewOrDocumentChanged},
    {notifier::kDocumentViewStyleActiveViewChanged, onDocumentOpenedOrViewActivated},
    {notifier::kDocumentWritePreprocess, nullptr},
    {notifier::kArtSelectionChanged, onSelectionChanged},
    {notifier::kArtPropertiesChanged, onArtPropertiesChanged},
    {notifier::kCurrentLayer, nullptr},
    {notifier::kLayerSet, nullptr},
    {notifier::kLayerOptions, nullptr},
    {notifier::kCommandAfterUndo, onSelectionChanged},
    {notifier::kCommandAfterRedo, onSelectionChanged},
    {notifier::kCommandAfterLock, nullptr},
    {notifier::kCommandAfterUnlockAll, nullptr},
    {notifier::kDocumentRulerUnitChanged, onRulerUnitChanged},
    {notifier::kDocumentColorModelChanged, onColorModelChanged},
    {notifier::kToolSuspend, onToolSuspend},
    {notifier::kToolResume, onToolResume},
    {notifier::kToolSuspendedByCmdKey, onSuspendedByKey},
    {notifier::kToolResumedByCmdKey, onResumedByKey},
    {notifier::kToolSuspendedBySpacebar, onSuspendedByKey},
    {notifier::kToolResumedBySpacebar, onResumedByKey},
    {notifier::kCurrentCoordinateSystemChanged, onCoordinateSystemChanged},
    {notifier::kDocumentRulerOriginChanged, nullptr},
    {notifier::kUIBrightnessChanged, onUIBrightnessChanged},
    {kShowAllPanelsNotifier, nullptr},
    {kRefreshPanelGraphsNotifier, nullptr},  // the main panel's part redraws its graphs
    {notifier::kAllPlugInsStarted, onAllPluginsStarted},
    {notifier::kCommandAfterExpandStyle, removeEffectNotes},
    {notifier::kSwatchListChanged, onSwatchListChanged},
    {notifier::kAlignmentKeyArtChanged, onAlignmentKeyArtChanged},
    {notifier::kArtObjectsChanged, nullptr},
    {notifier::kApplicationShutdown, nullptr},
    {notifier::kDocumentScaleConverted, onDocumentScaleConverted},
};

// ---- menus and actions

// Records a select command while the host records actions.
void recordSelection(int32_t code, const char* event, const BlockShadowKind* kind) {
  HostBool recording = 0;
  if (sAIActionManager == nullptr || sAIActionManager->InRecordMode(&recording) != 0 || !recording)
    return;
  // The value belongs to this function: it is deleted after the event is recorded, and the steps
  // in between do not return.
  HostActionParamValue value = nullptr;
  if (sAIActionManager->NewActionParamValue(&value) != 0) return;
  sAIActionManager->SetString(value, kCommandKey, "");
  sAIActionManager->SetInteger(value, kCodeKey, code);
  // The kind's code stored here is what playAction reads back under kTypeCodeKey; commands without
  // a kind store neither entry.
  if (kind != nullptr) {
    sAIActionManager->SetString(value, kTypeKey, kind->text);
    sAIActionManager->SetInteger(value, kTypeCodeKey, kind->code);
  }
  sAIActionManager->RecordActionEvent(event, 0, value);
  sAIActionManager->DeleteActionParamValue(value);
}

// How the art of the effect that a select action's code names is selected; null when no
// part gave it.
EffectSelect* effectSelectOf(VestoraPlugin& p, int32_t code) {
  // Two lookups: the code gives an effect's name in kSelectActionEffects, and the name gives the
  // entry a part added to hooks.selects. Either may fail, which is why the callers test for null.
  for (const SelectActionEffect& row : kSelectActionEffects)
    if (row.code == code)
      for (EffectSelect& s : p.hooks.selects)
        if (sameName(s.effect, row.effect)) return &s;
  return nullptr;
}

bool isSelectAction(int32_t code) {
  return std::any_of(std::begin(kSelectActionEffects), std::end(kSelectActionEffects),
                     [code](const SelectActionEffect& row) { return row.code == code; });
}

HostErr selectEffects(VestoraPlugin& p, int32_t code, int32_t kind) {
  // A code that is not a select action answers 0, while a select action whose effect has no select
  // function answers kNotHandled.
  if (!isSelectAction(code)) return 0;
  const EffectSelect* s = effectSelectOf(p, code);
  if (s == nullptr || !s->select) return hosterr::kNotHandled;
  const bool selected = s->select(kind);
  // The effect's tool is taken out when art was selected, the entry names a tool that has a row,
  // and that tool is not out already; otherwise the current tool stays.
  if (selected && s->tool != kNoEntry && static_cast<size_t>(s->tool) < p.tools.size() &&
      !p.toolSelected(s->tool) && sAITool != nullptr)
    sAITool->SetSelectedTool(p.tool(s->tool).handle);
  return 0;
}

// A Select-menu command that selects through the effect's panel and records itself.
std::function<HostErr()> selectCommand(VestoraPlugin& p, ActionCode code, size_t action) {
  // The action is a position in kActionRows, so the numbers in addMenuRows depend on that table's
  // order: 2 for Architect, 0 for Offset, 3 for Splatter. The event is recorded whatever
  // selectEffects answered.
  return [&p, code, action] {
    const HostErr err = selectEffects(p, code, 0);
    recordSelection(code, kActionRows[action].event, nullptr);
    return err;
  };
}

std::function<HostErr()> selectBlockShadowsCommand(VestoraPlugin& p, const BlockShadowKind& k) {
  // The kind is held by reference, so it must outlive the menu row that keeps this command.
  return [&p, &k] {
    const EffectSelect* s = effectSelectOf(p, kSelectBlockShadowsAction);
    // A part's own menuCommand goes first and counts as success; playback of the recorded action
    // goes through selectEffects instead.
    const HostErr err = s && s->menuCommand ? (s->menuCommand(k.code), 0)
                                            : selectEffects(p, kSelectBlockShadowsAction, k.code);
    recordSelection(kSelectBlockShadowsAction, kActionRows[1].event, &k);
    return err;
  };
}

// ---- workspaces

void resizeMainPanel(VestoraPlugin& p, PanelId main) {
  ADMDialogRef d = p.panel(main).dialog;
  if (d == nullptr) return;
  ADMRect r{};
  admDialogSuite->GetBoundsRect(d, &r);
  // The bottom edge alone moves. With the top at 100, expansion 0 without banners gives 488; a
  // nonzero expansion with banners gives 100 + 207 + 16 = 323.
  r.bottom =
      r.top + kMainPanelHeights[p.state.panelExpansion != 0 ? 1 : 0] + (panelBanners(p) ? 16 : 0);
  admDialogSuite->SetBoundsRect(d, &r);
}

}  // namespace

// ---------------------------------------------------------------- rows

void VestoraPlugin::addNotifierRows() {
  for (const NoticeRow& row : kNotices) {
    pluginbase::NotifierRow made{row.type, nullptr};
    if (row.reaction != nullptr)
      made.react = [this, reaction = row.reaction](const HostNotifierMessage& m) {
        reaction(*this, m);
      };
    notifierRows.push_back(std::move(made));
  }
}

void VestoraPlugin::notified(const char* type) { run(hooks.mainPanel.refreshOnNotification, type); }

void VestoraPlugin::addMenuRows() {
  using pluginbase::kMenuSeparator;
  auto& p = *this;
  menuRows.push_back({kSelectGroup, "Vestora Select Architect", "QX Architect Effects", 0, 0,
                      nullptr, -1, selectCommand(p, kSelectArchitectsAction, 2)});
  // Opens the submenu: the next four rows name kSelectBlockShadowGroup as their group, and this
  // row has no command itself.
  menuRows.push_back({kSelectGroup, kSelectBlockShadowGroup, "QX Block Shadow Effects", 0, -1,
                      kSelectBlockShadowGroup, -1, nullptr});
  // The kinds are picked by position in kBlockShadowKinds, 0 for all, 1 for standard and 2 for
  // vanishing point, so that table's order matters.
  menuRows.push_back({kSelectBlockShadowGroup, "QXBSAll Menu Item", "All", 0, 2, nullptr, -1,
                      selectBlockShadowsCommand(p, kBlockShadowKinds[0])});
  menuRows.push_back({kSelectBlockShadowGroup, "Vestora Select BS Separator", "", kMenuSeparator,
                      -1, nullptr, -1, nullptr});
  menuRows.push_back({kSelectBlockShadowGroup, "QXBSStandard Menu Item", "Standard", 0, 2, nullptr,
                      -1, selectBlockShadowsCommand(p, kBlockShadowKinds[1])});
  menuRows.push_back({kSelectBlockShadowGroup, "QXBSVP Menu Item", "Vanishing Point", 0, 2, nullptr,
                      -1, selectBlockShadowsCommand(p, kBlockShadowKinds[2])});
  menuRows.push_back({kSelectGroup, "Vestora Select Offset", "QX Offset Effects", 0, 0, nullptr, -1,
                      selectCommand(p, kSelectOffsetsAction, 0)});
  menuRows.push_back({kSelectGroup, "Vestora Select Splatter", "QX Splatter Effects", 0, 0, nullptr,
                      -1, selectCommand(p, kSelectSplattersAction, 3)});
  menuRows.push_back({kExplorerGroup, kExplorerItem, "Live Effect Explorer...", 0, 0, nullptr,
                      kExplorerGroupOptions, [this]() -> HostErr {
                        // The help topic is shown even when no part gave openExplorer; the answer
                        // is then kNotHandled.
                        pluginbase::showHelpTopic(kExplorerTopic);
                        if (!hooks.mainPanel.openExplorer) return hosterr::kNotHandled;
                        hooks.mainPanel.openExplorer();
                        return 0;
                      }});
  // Every event plays back by its code.
  for (const ActionNames& row : kActionRows)
    actions.push_back({row, [this](HostDoActionMessage& m) { return playAction(m); }});
  // The tool warning: shown once, after the first document, unless it was shown before.
  timers.push_back({kToolWarningTimerName, pluginbase::kWarningTimerPeriod, [this]() -> HostErr {
                      if (preferenceFlag(nullptr, kToolWarningShownKey, false)) return 0;
                      // Marked as shown before the dialog runs, so another tick while it is open
                      // finds the flag and does not put up a second one.
                      if (sAIPreference != nullptr)
                        sAIPreference->PutBooleanPreference(nullptr, kToolWarningShownKey, 1);
                      return runModal("QXCSToolWarning", kToolWarningLayout, nullptr);
                    }});
}

HostErr VestoraPlugin::playAction(const HostDoActionMessage& m) {
  int32_t code = 0;
  if (sAIActionManager == nullptr) return hosterr::kNotHandled;
  const HostErr read = sAIActionManager->GetInteger(m.params, kCodeKey, &code);
  if (read != 0) return read;
  switch (code) {
    case kSelectBlockShadowsAction: {
      int32_t kind = 100;
      sAIActionManager->GetInteger(m.params, kTypeCodeKey, &kind);
      return selectEffects(*this, code, kind);
    }
    case kApplyFavoriteAction: {
      int32_t number = 0;
      sAIActionManager->GetInteger(m.params, kIndexKey, &number);
      // Recorded favourites count from 1 and the hook's from 0: number 3 applies position 2.
      return callHook(hooks.mainPanel.applyFavorite, number - 1);
    }
    default: return selectEffects(*this, code, 0);
  }
}

// ---------------------------------------------------------------- tools

void VestoraPlugin::addAnnotatorRow(AnnotatorId id) {
  const AnnotatorEntry& entry = hooks.annotators[static_cast<size_t>(id)];
  pluginbase::AnnotatorRow row{.name = entry.name, .activeAtStart = entry.activeAtStart};
  row.invalidate = [this](HostAnnotatorMessage& m) {
    if (sAIAnnotator == nullptr) return;
    // The rectangle is worked out for the view in the message, not taken from the cached current
    // view, so whichever view the host names gets its own bounds.
    const HostViewRect bounds = qxshared::getViewRect(state.view, m.view);
    sAIAnnotator->InvalAnnotationRect(m.view, &bounds);
  };
  // It draws with the annotate hook of the tool that names it.
  row.draw = [this, id](HostAnnotatorMessage& m) -> HostErr {
    // The tool is looked up at each drawing, so a hook filled after this row was made is used. The
    // first tool that names the annotator draws, selected or not.
    for (const ToolEntry& tool : hooks.tools)
      if (tool.annotator == id) return callHook(tool.hooks.annotate, m);
    return hosterr::kNotHandled;
  };
  annotators.push_back(std::move(row));
}

void VestoraPlugin::addToolRow(ToolId id) {
  ToolEntry& entry = hooks.tools[static_cast<size_t>(id)];
  // The row's functions keep this pointer and a reference to the entry, so the entry must stay
  // where it is while the row exists. Hooks are read at the call, which lets a part fill them
  // later.
  ToolHooks* h = &entry.hooks;
  pluginbase::ToolRow row{entry.names};
  row.trackCursor = [h](HostToolMessage& m) { return callHook(h->trackCursor, m); };
  row.mouseDown = [h](HostToolMessage& m) { return callHook(h->mouseDown, m); };
  row.mouseDrag = [h](HostToolMessage& m) { return callHook(h->mouseDrag, m); };
  row.mouseUp = [h](HostToolMessage& m) { return callHook(h->mouseUp, m); };
  // The bracket keys: the tool's part steps its value down or up.
  row.step = [h](bool up) -> HostErr {
    if (!h->step) return hosterr::kNotHandled;
    h->step(up);
    return 0;
  };
  // The options dialog shows the shared hint until the pointer rests on a preference.
  row.editOptions = [this, &entry]() -> HostErr {
    // optionsOpening runs before the dialog and optionsClosed after it, whatever the dialog
    // answered, so a part can pair what it sets up and clears.
    run(entry.hooks.optionsOpening);
    setPreferenceHintDefault(state.view);
    const HostErr err =
        runModal(entry.preferencesDialog, entry.preferencesLayout, entry.hooks.initPreferences);
    run(entry.hooks.optionsClosed);
    return err;
  };
  auto autoShow = [] { return preferenceFlag(nullptr, "BrivelAutoshowPanels", true); };
  // Every tool's readouts count as expired when it is put away.
  auto putAway = [this] {
    for (bool slotB : {false, true}) expireFeedbackSlot(state.view, slotB);
    state.view.readoutText.clear();
    state.view.secondReadoutText.clear();
    broadcastKeyHints(*this, 0, 0);
  };
  auto showPanelOf = [this, &entry](bool show) {
    // Nothing is shown when the tool names no panel, the panel has no row or its dialog is not
    // made. A false argument does not hide a panel that is up.
    if (show && entry.panel != kNoEntry && static_cast<size_t>(entry.panel) < panels.size() &&
        panel(entry.panel).dialog != nullptr)
      admDialogSuite->Show(panel(entry.panel).dialog, 1);
  };
  auto annotatorOf = [this, &entry]() -> HostAnnotatorHandle {
    return entry.annotator != kNoEntry && static_cast<size_t>(entry.annotator) < annotators.size()
               ? annotator(entry.annotator).handle
               : nullptr;
  };
  if (entry.editors) {
    row.selected = [this, &entry, autoShow, showPanelOf] {
      const bool show = autoShow();
      broadcastKeyHints(*this, entry.keyHints, 0);
      state.annotationHold = false;
      const int32_t tolerance = preferenceInteger(nullptr, "snappingTolerance", 5);
      if (tolerance > snappingTolerance) snappingTolerance = tolerance;
      state.selectionNotificationsToIgnore = 0;
      qxshared::updateCachedViewZoom(state.view);
      run(hooks.mainPanel.rebuildEditors);
      run(hooks.mainPanel.refresh);
      invalidateAnnotations(*this);
      // Saved only when the tool takes them over: a second selection would save its own on.
      if (!holdsToolGuides) {
        showToolGuidesBefore = preferenceFlag(nullptr, "smartGuides/showToolGuides", false);
        holdsToolGuides = true;
      }
      if (sAIPreference != nullptr)
        sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides", 1);
      showPanelOf(show);
      run(entry.hooks.selected);
    };
    row.deselected = [this, &entry, putAway] {
      putAway();
      invalidateAnnotations(*this);
      run(hooks.mainPanel.clearEditors);
      run(hooks.mainPanel.refillEffectChooser);
      run(hooks.mainPanel.refresh);
      // The guides are given back before the part's deselected hook, which runs last and finds the
      // readouts and editors already dealt with.
      restoreToolGuides();
      run(entry.hooks.deselected);
    };
  } else {
    // An effect tool's annotator is active while the tool is out, and its panel shows.
    row.selected = [this, &entry, autoShow, showPanelOf, annotatorOf] {
      const bool show = autoShow();
      broadcastKeyHints(*this, entry.keyHints, 0);
      if (entry.hooks.rebuildTargets) {
        const bool targets = entry.hooks.rebuildTargets();
        broadcastKeyHints(*this, entry.keyHints, targets ? 6 : 0);
      }
      if (sAIAnnotator != nullptr) sAIAnnotator->SetAnnotatorActive(annotatorOf(), 1);
      invalidateView(state.view);
      showPanelOf(show);
      run(entry.hooks.selected);
    };
    row.deselected = [this, &entry, putAway, annotatorOf] {
      putAway();
      // Switched off before the view is invalidated, so that the repaint comes without the tool's
      // annotations.
      if (sAIAnnotator != nullptr) sAIAnnotator->SetAnnotatorActive(annotatorOf(), 0);
      invalidateView(state.view);
      // The targets are dropped before the deselected hook runs, so that hook must not count on
      // them.
      run(entry.hooks.clearTargets);
      run(entry.hooks.deselected);
    };
  }
  tools.push_back(std::move(row));
}

// ---------------------------------------------------------------- panels

void VestoraPlugin::addPanelRow(PanelId id) {
  const PanelEntry& entry = hooks.panels[static_cast<size_t>(id)];
  pluginbase::PanelRow row{entry.names};
  row.stopsOnFailure = entry.stopsOnFailure;
  // The panel that keeps the expansion state in the workspace, and is resized by it.
  if (entry.keepsExpansion) {
    row.writeWorkspace = [this](const HostWorkspaceMessage& m) -> HostErr {
      // Without the workspace suite the call answers 0 and the expansion is simply not kept.
      if (sAIWorkspace == nullptr) return 0;
      return sAIWorkspace->SetIntegerValue(m.workspace, m.dialogName, "Expansion",
                                           state.panelExpansion);
    };
    row.restoreWorkspace = [this, id](const HostWorkspaceMessage& m) -> HostErr {
      if (sAIWorkspace == nullptr) return 0;
      int32_t expansion = 0;
      // A workspace without the value, or a failed read, puts the panel in state 0, which is 388
      // high before banners.
      if (sAIWorkspace->GetIntegerValue(m.workspace, m.dialogName, "Expansion", &expansion) != 0)
        expansion = 0;
      // Set before resizeMainPanel, which picks the height from it.
      state.panelExpansion = expansion;
      resizeMainPanel(*this, id);
      return 0;
    };
    row.defaultWorkspace = [this, id](const HostWorkspaceMessage&) -> HostErr {
      state.panelExpansion = 0;
      resizeMainPanel(*this, id);
      return 0;
    };
  }
  panels.push_back(std::move(row));
}

}  // namespace vestora
