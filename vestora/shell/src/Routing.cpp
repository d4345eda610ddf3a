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

// Preference keys of the product's section that the routing reads.
constexpr const char* kPreferenceSection = "Vestora";
constexpr const char* kOffsetSelectedOnlyKey = "LOSelectedOnly";
constexpr const char* kBlockShadowPreviewTypeKey = "LLSPreviewType";

// The host's matching-art attribute that the second art description of "Expand Style"
// asks for.
constexpr int32_t kMatchingAttribute = 0x20000;

// Items that the effect panels show only with an open document, and the Curvature
// Visualizer's scheme text.
constexpr std::pair<Panel, int32_t> kDocumentItems[] = {
    {Panel::Offset, 43},   {Panel::BlockShadow, 26},         {Panel::Architect, 47},
    {Panel::Splatter, 39}, {Panel::CurvatureVisualizer, 18},
};
constexpr int32_t kSchemeTextItem = 7;

// Deletes the art's note when it is one of the notes the module's effects leave.
void removeEffectNote(const VestoraPlugin& p, HostArtHandle art) {
  if (!sAIArt->HasNote(art)) return;
  try {
    pluginbase::HostString note = pluginbase::HostString::fromPlatform("");
    if (sAIArt->GetNote(art, note.get()) != 0) return;
    const char16_t* text = nullptr;
    int32_t length = 0;
    if (sAIUnicodeString->GetUTF16(note.get(), &text, &length) != 0) return;
    char narrow[64] = {};
    if (length <= 0 || length >= static_cast<int32_t>(sizeof narrow)) return;
    for (int32_t i = 0; i < length; ++i) {
      if (text[i] > 0x7F) return;
      narrow[i] = static_cast<char>(text[i]);
    }
    for (const pluginbase::LiveEffectRow& effect : p.liveEffects)
      for (const char* marker : effect.artNotes)
        if (std::strcmp(narrow, marker) == 0) {
          sAIArt->DeleteNote(art);
          return;
        }
  } catch (const ai::Error&) {
  }
}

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

bool offsetSelectedOnly(const VestoraPlugin& p) {
  const auto& hook = p.hooks.preferences.offsetSelectedOnly;
  return hook ? hook() : preferenceFlag(kPreferenceSection, kOffsetSelectedOnlyKey, false);
}
int32_t blockShadowPreviewType(const VestoraPlugin& p) {
  const auto& hook = p.hooks.preferences.blockShadowPreviewType;
  return hook ? hook() : preferenceInteger(kPreferenceSection, kBlockShadowPreviewTypeKey, 0);
}
bool panelBanners(const VestoraPlugin& p) {
  const auto& hook = p.hooks.preferences.panelBanners;
  return hook ? hook() : p.state.showPanelBanners;
}

ADMDialogRef panelDialog(VestoraPlugin& p, Panel panel) { return p.panel(panel).dialog; }

template <class F>
void forEffectPanels(VestoraPlugin& p, F&& f) {
  for (int i = static_cast<int>(Panel::Offset); i < kPanelCount; ++i)
    f(p.hooks.panel(static_cast<Panel>(i)));
}

void refreshUnitTexts(VestoraPlugin& p) {
  forEffectPanels(p, [](EffectPanelHooks& h) {
    if (h.refreshUnits) h.refreshUnits();
  });
}

template <class Hook, class... Args>
void run(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

// The current view: the first view of the current document, or none.
void takeFirstView(VestoraPlugin& p) {
  qxshared::ViewState& view = p.state.view;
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
  if (!std::isfinite(value) || value <= 0) return false;
  scale = value;
  return true;
}

void startToolWarningTimer(VestoraPlugin& p) {
  if (preferenceFlag(nullptr, kToolWarningShownKey, false)) return;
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
  if (!sameName(m.type, notifier::kDocumentOpened)) return;
  // A current product tool is selected again so that its select work runs for the new
  // document.
  HostToolHandle current = p.toolSelected(Tool::BlockShadow) ? p.tool(Tool::BlockShadow).handle
                           : p.toolSelected(Tool::Offset)    ? p.tool(Tool::Offset).handle
                                                             : nullptr;
  if (current != nullptr && sAITool != nullptr) {
    sAITool->SetSelectedToolByName("Adobe Select Tool");
    sAITool->SetSelectedTool(current);
  }
  readColorModel(p);
  if (ADMDialogRef d = panelDialog(p, Panel::CurvatureVisualizer))
    if (ADMItemRef item = admDialogSuite->GetItem(d, kSchemeTextItem))
      admItemSuite->SetTextW(item, u"Click to change scheme");
}

void documentChanged(VestoraPlugin& p);

void onViewOrDocumentChanged(VestoraPlugin& p, const HostNotifierMessage& m) {
  takeFirstView(p);
  if (p.toolSelected(Tool::BlockShadow) && blockShadowPreviewType(p) == 0)
    run(p.hooks.tool(Tool::BlockShadow).clearHandles);
  if (sameName(m.type, notifier::kDocumentChanged)) documentChanged(p);
}

void onCoordinateSystemChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  if (qxshared::documentOpen()) takeFirstView(p);
}

void onUIBrightnessChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  // The shell puts up the panels' icons for the banner setting after this.
  p.setPanelBanners(panelBanners(p));
}

void onSuspendedByKey(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspendedByKey = true;
  if (p.toolSelected(Tool::Vestora)) {
    invalidateAnnotations(p);
    p.state.view.readoutText.clear();
  } else if (p.toolSelected(Tool::Offset) || p.toolSelected(Tool::BlockShadow)) {
    invalidateAnnotations(p);
  } else {
    return;
  }
  broadcastKeyHints(p, 0, 255);
}

void onResumedByKey(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspendedByKey = false;
  if (std::any_of(p.tools.begin(), p.tools.end(), [](const auto& t) { return t.isSelected; }))
    invalidateAnnotations(p);
  if (p.toolSelected(Tool::Vestora)) {
    broadcastKeyHints(p, kVestoraToolHint, 0);
  } else if (p.toolSelected(Tool::BlockShadow)) {
    broadcastKeyHints(p, kBlockShadowToolHint, 0);
  } else if (p.toolSelected(Tool::Offset)) {
    broadcastKeyHints(p, kOffsetToolHint, 0);
    if (offsetSelectedOnly(p)) run(p.hooks.tool(Tool::Offset).rebuildTargets);
  }
}

void onToolSuspend(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspended = true;
  if (p.toolSelected(Tool::Vestora)) invalidateAnnotations(p);
}

void onToolResume(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspended = false;
  if (p.toolSelected(Tool::Vestora)) invalidateAnnotations(p);
}

void onSelectionChanged(VestoraPlugin& p, const HostNotifierMessage& m) {
  // The gradient previews of the effect panels make and remove art of their own: the
  // change they cause is not the user's.
  if (p.state.skipNextSelectionChange) {
    p.state.skipNextSelectionChange = false;
    return;
  }
  forEffectPanels(p, [](EffectPanelHooks& h) { run(h.updateFromSelection); });
  if (p.toolSelected(Tool::BlockShadow)) run(p.hooks.tool(Tool::BlockShadow).rebuildTargets);
  if (p.toolSelected(Tool::Offset) && offsetSelectedOnly(p))
    run(p.hooks.tool(Tool::Offset).rebuildTargets);
  if (!sameName(m.type, notifier::kArtSelectionChanged)) {  // undo or redo
    run(p.hooks.tool(Tool::Offset).clearTargets);
    run(p.hooks.tool(Tool::BlockShadow).clearTargets);
  }
}

void onRulerUnitChanged(VestoraPlugin& p, const HostNotifierMessage&) { refreshUnitTexts(p); }

void onColorModelChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  const int32_t old = p.state.documentColorModel;
  readColorModel(p);
  const bool changed = old != p.state.documentColorModel;
  for (EffectPanelHooks* h : {&p.hooks.panel(Panel::Offset), &p.hooks.panel(Panel::BlockShadow),
                              &p.hooks.panel(Panel::Architect), &p.hooks.panel(Panel::Splatter),
                              &p.hooks.panel(Panel::CurvatureVisualizer)})
    run(h->refreshColorSwatches, changed);
}

void onSwatchListChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.panel(Panel::Offset).refreshColorSwatches, false);
  for (bool stroke : {true, false}) {
    run(p.hooks.offsetGradients.revalidateGradientReference, stroke);
    run(p.hooks.offsetGradients.refreshGradientSwatch, stroke);
  }
  for (EffectPanelHooks* h : {&p.hooks.panel(Panel::BlockShadow), &p.hooks.panel(Panel::Architect),
                              &p.hooks.panel(Panel::Splatter)})
    run(h->refreshColorSwatches, false);
}

void onAlignmentKeyArtChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.mainPanel.refreshSyncButton);
}

void onArtPropertiesChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.tool(Tool::Offset).dropStaleGeometry);
  run(p.hooks.tool(Tool::BlockShadow).dropStaleGeometry);
}

void documentChanged(VestoraPlugin& p) {
  VestoraState& s = p.state;
  if (qxshared::documentOpen()) {
    const int32_t oldModel = s.documentColorModel;
    const double oldScale = s.documentScale;
    readColorModel(p);
    const bool modelChanged = oldModel != s.documentColorModel;
    double newScale = oldScale;
    // Only a finite positive factor rescales; both the old and the new one are.
    if (readDocumentScale(newScale) && newScale != oldScale) {
      s.documentScale = newScale;
      const double ratio = newScale / oldScale;
      for (EffectPanelHooks* h :
           {&p.hooks.panel(Panel::BlockShadow), &p.hooks.panel(Panel::Offset),
            &p.hooks.panel(Panel::Architect), &p.hooks.panel(Panel::Splatter)}) {
        if (h->collectTargets && h->collectTargets()) run(h->updateFromSelection);
        else run(h->rescaleLengths, ratio, newScale);
      }
    }
    run(p.hooks.panel(Panel::Offset).refreshColorSwatches, modelChanged);
    run(p.hooks.panel(Panel::Offset).refreshUnits);
    for (bool stroke : {true, false})
      if (p.hooks.offsetGradients.revalidateGradientReference &&
          p.hooks.offsetGradients.revalidateGradientReference(stroke))
        run(p.hooks.offsetGradients.refreshGradientSwatch, stroke);
    for (EffectPanelHooks* h :
         {&p.hooks.panel(Panel::BlockShadow), &p.hooks.panel(Panel::Architect),
          &p.hooks.panel(Panel::Splatter), &p.hooks.panel(Panel::CurvatureVisualizer)}) {
      run(h->refreshColorSwatches, modelChanged);
      if (h == &p.hooks.panel(Panel::CurvatureVisualizer))
        run(p.hooks.mainPanel.redrawGradientPreview);
      run(h->refreshUnits);
    }
    run(p.hooks.panel(Panel::ParameterEditor).refreshUnits);
  } else {
    for (const auto& [panel, id] : kDocumentItems)
      if (ADMDialogRef d = panelDialog(p, panel))
        if (ADMItemRef item = admDialogSuite->GetItem(d, id)) admItemSuite->Enable(item, 0);
    if (ADMDialogRef d = panelDialog(p, Panel::CurvatureVisualizer))
      if (ADMItemRef item = admDialogSuite->GetItem(d, kSchemeTextItem))
        admItemSuite->SetTextW(item, u"Open a document to change scheme");
  }
  s.rerenderedArt.clear();
}

void onAllPluginsStarted(VestoraPlugin& p, const HostNotifierMessage&) {
  bool tintwell = false;
  if (pluginbase::isMenuItemRegistered("Tintwell Panel Menu Item", tintwell) != 0) tintwell = false;
  p.state.curvesEffectAvailable = tintwell;
  run(p.hooks.mainPanel.refreshContourControls, tintwell);
  run(p.hooks.mainPanel.redrawGradientPreview);
  run(p.hooks.mainPanel.buildEffectCatalogue);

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
  if (sAIArtSet->MatchingArtSet(specs, 2, set) == 0) {
    size_t count = 0;
    sAIArtSet->CountArtSet(set, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIArtSet->IndexArtSet(set, i, &art) != 0) continue;
      if (pluginbase::isArtOrAncestorHidden(art) || pluginbase::isArtOrAncestorLocked(art))
        continue;
      removeEffectNote(p, art);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
}

void onDocumentScaleConverted(VestoraPlugin& p, const HostNotifierMessage&) {
  readDocumentScale(p.state.documentScale);
}

// The notifiers the module registers, in registration order, with its reaction to each
// (none: the notification only refreshes the main panel). The shell adds what the whole
// suite does after the reaction (Show All, the panels' icons, the all-started work, the
// cursor manager at shut-down); the parts add theirs after it (PartContext::react).
struct NoticeRow {
  const char* type;
  Reaction reaction;
};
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
  HostActionParamValue value = nullptr;
  if (sAIActionManager->NewActionParamValue(&value) != 0) return;
  sAIActionManager->SetString(value, kCommandKey, "");
  sAIActionManager->SetInteger(value, kCodeKey, code);
  if (kind != nullptr) {
    sAIActionManager->SetString(value, kTypeKey, kind->text);
    sAIActionManager->SetInteger(value, kTypeCodeKey, kind->code);
  }
  sAIActionManager->RecordActionEvent(event, 0, value);
  sAIActionManager->DeleteActionParamValue(value);
}

HostErr selectEffects(VestoraPlugin& p, int32_t code, int32_t kind) {
  switch (code) {
    case kSelectOffsetsAction: {
      const bool selected =
          p.hooks.panel(Panel::Offset).select && p.hooks.panel(Panel::Offset).select(0);
      if (selected && !p.toolSelected(Tool::Offset) && sAITool != nullptr)
        sAITool->SetSelectedTool(p.tool(Tool::Offset).handle);
      return p.hooks.panel(Panel::Offset).select ? 0 : hosterr::kNotHandled;
    }
    case kSelectBlockShadowsAction:
      return p.hooks.panel(Panel::BlockShadow).select
                 ? (p.hooks.panel(Panel::BlockShadow).select(kind), 0)
                 : hosterr::kNotHandled;
    case kSelectArchitectsAction:
      return p.hooks.panel(Panel::Architect).select ? (p.hooks.panel(Panel::Architect).select(0), 0)
                                                    : hosterr::kNotHandled;
    case kSelectSplattersAction:
      return p.hooks.panel(Panel::Splatter).select ? (p.hooks.panel(Panel::Splatter).select(0), 0)
                                                   : hosterr::kNotHandled;
    default: return 0;
  }
}

// A Select-menu command that selects through the effect's panel and records itself.
std::function<HostErr()> selectCommand(VestoraPlugin& p, ActionCode code, size_t action) {
  return [&p, code, action] {
    const HostErr err = selectEffects(p, code, 0);
    recordSelection(code, kActionRows[action].event, nullptr);
    return err;
  };
}

std::function<HostErr()> selectBlockShadowsCommand(VestoraPlugin& p, const BlockShadowKind& k) {
  return [&p, &k] {
    const auto& command = p.hooks.tool(Tool::BlockShadow).selectCommand;
    const HostErr err =
        command ? (command(k.code), 0) : selectEffects(p, kSelectBlockShadowsAction, k.code);
    recordSelection(kSelectBlockShadowsAction, kActionRows[1].event, &k);
    return err;
  };
}

// ---- workspaces

void resizeMainPanel(VestoraPlugin& p) {
  ADMDialogRef d = panelDialog(p, Panel::Main);
  if (d == nullptr) return;
  ADMRect r{};
  admDialogSuite->GetBoundsRect(d, &r);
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
  menuRows.push_back({kSelectGroup, kSelectBlockShadowGroup, "QX Block Shadow Effects", 0, -1,
                      kSelectBlockShadowGroup, -1, nullptr});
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
                        pluginbase::showHelpTopic(kExplorerTopic);
                        if (!hooks.mainPanel.openExplorer) return hosterr::kNotHandled;
                        hooks.mainPanel.openExplorer();
                        return 0;
                      }});
  for (const ActionRow& row : kActionRows) actions.push_back(row);
  // The tool warning: shown once, after the first document, unless it was shown before.
  timers.push_back({kToolWarningTimerName, pluginbase::kWarningTimerPeriod, [this]() -> HostErr {
                      if (preferenceFlag(nullptr, kToolWarningShownKey, false)) return 0;
                      if (sAIPreference != nullptr)
                        sAIPreference->PutBooleanPreference(nullptr, kToolWarningShownKey, 1);
                      return runModal("QXCSToolWarning", kToolWarningLayout, nullptr);
                    }});
}

HostErr VestoraPlugin::doAction(HostMessageData* message) {
  const auto& m = *reinterpret_cast<HostDoActionMessage*>(message);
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
      return callHook(hooks.mainPanel.applyFavorite, number - 1);
    }
    default: return selectEffects(*this, code, 0);
  }
}

// ---------------------------------------------------------------- tools

void VestoraPlugin::addToolRows() {
  for (int i = 0; i < kAnnotatorCount; ++i) {
    pluginbase::AnnotatorRow row{.name = kAnnotatorNames[i],
                                 .activeAtStart = i == static_cast<int>(Annotator::EffectEditors)};
    row.invalidate = [this](HostAnnotatorMessage& m) {
      if (sAIAnnotator == nullptr) return;
      const HostViewRect bounds = qxshared::getViewRect(state.view, m.view);
      sAIAnnotator->InvalAnnotationRect(m.view, &bounds);
    };
    annotators.push_back(std::move(row));
  }
  annotator(Annotator::EffectEditors).draw = [this](HostAnnotatorMessage& m) {
    return callHook(hooks.tool(Tool::Vestora).annotate, m);
  };
  annotator(Annotator::BlockShadow).draw = [this](HostAnnotatorMessage& m) {
    return callHook(hooks.tool(Tool::BlockShadow).annotate, m);
  };
  annotator(Annotator::Offset).draw = [this](HostAnnotatorMessage& m) {
    return callHook(hooks.tool(Tool::Offset).annotate, m);
  };

  for (int i = 0; i < kToolCount; ++i) {
    pluginbase::ToolRow row{kToolRows[i]};
    ToolHooks* h = &hooks.tools[i];
    row.trackCursor = [h](HostToolMessage& m) { return callHook(h->trackCursor, m); };
    row.mouseDown = [h](HostToolMessage& m) { return callHook(h->mouseDown, m); };
    row.mouseDrag = [h](HostToolMessage& m) { return callHook(h->mouseDrag, m); };
    row.mouseUp = [h](HostToolMessage& m) { return callHook(h->mouseUp, m); };
    tools.push_back(std::move(row));
  }
  // The bracket keys: the tool's part steps its value down or up.
  for (int i = 0; i < kToolCount; ++i)
    tools[i].step = [h = &hooks.tools[i]](bool up) -> HostErr {
      if (!h->step) return hosterr::kNotHandled;
      h->step(up);
      return 0;
    };

  // The options dialogs show the shared hint until the pointer rests on a preference.
  auto options = [this](const char* name, int32_t layout,
                        const std::function<ADMErr(ADMDialogRef)>& init) {
    setPreferenceHintDefault(state.view);
    return runModal(name, layout, init);
  };
  tool(Tool::Vestora).editOptions = [this, options] {
    return options("REPreferenceDLOG", 16002, hooks.mainPanel.initToolPreferences);
  };
  tool(Tool::Offset).editOptions = [this, options] {
    return options("VestoraLOPreferenceDLOG", 16013, hooks.tool(Tool::Offset).initPreferences);
  };
  tool(Tool::BlockShadow).editOptions = [this, options] {
    const int32_t before = blockShadowPreviewType(*this);
    const HostErr err =
        options("VestoraLLSPreferenceDLOG", 16017, hooks.tool(Tool::BlockShadow).initPreferences);
    if (blockShadowPreviewType(*this) != before) run(hooks.tool(Tool::BlockShadow).clearHandles);
    return err;
  };

  auto autoShow = [] { return preferenceFlag(nullptr, "BrivelAutoshowPanels", true); };
  tool(Tool::Vestora).selected = [this, autoShow] {
    const bool show = autoShow();
    broadcastKeyHints(*this, kVestoraToolHint, 0);
    toolSuspendedByKey = false;
    const int32_t tolerance = preferenceInteger(nullptr, "snappingTolerance", 5);
    if (tolerance > snappingTolerance) snappingTolerance = tolerance;
    state.selectionNotificationsToIgnore = 0;
    qxshared::updateCachedViewZoom(state.view);
    run(hooks.mainPanel.rebuildEditors);
    run(hooks.mainPanel.refresh);
    invalidateAnnotations(*this);
    showToolGuidesBefore = preferenceFlag(nullptr, "smartGuides/showToolGuides", false);
    if (sAIPreference != nullptr)
      sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides", 1);
    if (show && panel(Panel::Main).dialog != nullptr)
      admDialogSuite->Show(panel(Panel::Main).dialog, 1);
    run(hooks.tool(Tool::Vestora).selected);
  };
  // An effect tool's annotator is active while the tool is out, and its panel shows.
  auto takeOutEffectTool = [this](Annotator shown, Panel effectPanel, ToolHooks& h, bool show) {
    if (sAIAnnotator != nullptr) sAIAnnotator->SetAnnotatorActive(annotator(shown).handle, 1);
    invalidateView(state.view);
    if (show && panel(effectPanel).dialog != nullptr)
      admDialogSuite->Show(panel(effectPanel).dialog, 1);
    run(h.selected);
  };
  tool(Tool::Offset).selected = [this, autoShow, takeOutEffectTool] {
    const bool show = autoShow();
    broadcastKeyHints(*this, kOffsetToolHint, 0);
    takeOutEffectTool(Annotator::Offset, Panel::Offset, hooks.tool(Tool::Offset), show);
  };
  tool(Tool::BlockShadow).selected = [this, autoShow, takeOutEffectTool] {
    const bool show = autoShow();
    broadcastKeyHints(*this, kBlockShadowToolHint, 0);
    const bool shadows = hooks.tool(Tool::BlockShadow).rebuildTargets &&
                         hooks.tool(Tool::BlockShadow).rebuildTargets();
    broadcastKeyHints(*this, kBlockShadowToolHint, shadows ? 6 : 0);
    takeOutEffectTool(Annotator::BlockShadow, Panel::BlockShadow, hooks.tool(Tool::BlockShadow),
                      show);
  };

  // Every tool's readouts count as expired when it is put away.
  auto putAway = [this] {
    for (bool slotB : {false, true}) expireFeedbackSlot(state.view, slotB);
    state.view.readoutText.clear();
    state.view.secondReadoutText.clear();
    broadcastKeyHints(*this, 0, 0);
  };
  tool(Tool::Vestora).deselected = [this, putAway] {
    putAway();
    invalidateAnnotations(*this);
    run(hooks.mainPanel.clearEditors);
    run(hooks.mainPanel.refillEffectChooser);
    run(hooks.mainPanel.refresh);
    if (sAIPreference != nullptr)
      sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides",
                                          showToolGuidesBefore);
    run(hooks.tool(Tool::Vestora).deselected);
  };
  // The effect tools' annotators are active only while their tool is out.
  auto putAwayEffectTool = [this, putAway](Annotator shown, ToolHooks& h) {
    return [this, putAway, shown, &h] {
      putAway();
      if (sAIAnnotator != nullptr) sAIAnnotator->SetAnnotatorActive(annotator(shown).handle, 0);
      invalidateView(state.view);
      run(h.clearTargets);
      run(h.deselected);
    };
  };
  tool(Tool::Offset).deselected = putAwayEffectTool(Annotator::Offset, hooks.tool(Tool::Offset));
  tool(Tool::BlockShadow).deselected =
      putAwayEffectTool(Annotator::BlockShadow, hooks.tool(Tool::BlockShadow));
}

// ---------------------------------------------------------------- panels

void VestoraPlugin::addPanelRows() {
  for (int i = 0; i < kPanelCount; ++i) {
    pluginbase::PanelRow row{kPanelRows[i]};
    // The main and Offset panels are tested one by one, the others together.
    row.stopsOnFailure = i <= static_cast<int>(Panel::Offset);
    panels.push_back(std::move(row));
  }
  pluginbase::PanelRow& main = panel(Panel::Main);
  main.writeWorkspace = [this](const HostWorkspaceMessage& m) -> HostErr {
    if (sAIWorkspace == nullptr) return 0;
    return sAIWorkspace->SetIntegerValue(m.workspace, m.dialogName, "Expansion",
                                         state.panelExpansion);
  };
  main.restoreWorkspace = [this](const HostWorkspaceMessage& m) -> HostErr {
    if (sAIWorkspace == nullptr) return 0;
    int32_t expansion = 0;
    if (sAIWorkspace->GetIntegerValue(m.workspace, m.dialogName, "Expansion", &expansion) != 0)
      expansion = 0;
    state.panelExpansion = expansion;
    resizeMainPanel(*this);
    return 0;
  };
  main.defaultWorkspace = [this](const HostWorkspaceMessage&) -> HostErr {
    state.panelExpansion = 0;
    resizeMainPanel(*this);
    return 0;
  };
}

}  // namespace vestora
