// Routing of host messages: notifications, menu commands, actions, tools, annotation,
// timers and workspaces. Every override finds the target of the message by comparing the
// handle it carries with the handles stored at registration; a handle that matches none
// answers 0 and does nothing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "QXDM/ADMSuites.h"
#include "eve/Layout.h"
#include "host/AIError.h"
#include "host/DocumentNotices.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/AboutBox.h"
#include "plugin_base/Envoy.h"
#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ParamColor.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/EffectInstances.h"
#include "vestora/EnvoyHandler.h"
#include "vestora/ShellSuites.h"
#include "vestora/VestoraPlugin.h"
#include "ShellTables_p.h"

namespace vestora {
namespace {

constexpr const char* kLearnTopic = "vesd2:53cc6b89-db0c-44ea-a0bd-e8014008bc9e";
constexpr const char* kExplorerTopic = "vesd2:ffc5c209-d90e-4fcf-b9d5-feeff309ed8f";
// The product's learning page: the maker's address for it, followed by the page's id.
constexpr const char* kLearnPage =
    "https://www.brivelgraphics.com/learn/vestora/c95ceca4-74fb-4a77-9b0f-9e09297e2cfc";
constexpr const char* kToolWarningShownKey = "BrivelToolWarningShown";

// Preference keys of the product's section that the routing reads.
constexpr const char* kPreferenceSection = "Vestora";
constexpr const char* kOffsetSelectedOnlyKey = "LOSelectedOnly";
constexpr const char* kBlockShadowPreviewTypeKey = "LLSPreviewType";

// Markers the effects leave on the art they make, removed after "Expand Style".
constexpr const char* kEffectMarkers[] = {
    "QXVE1BlockShadow",
    "QXVE1BlockConsumingShadow",
    "QXVE1Offset",
    "QXVE1Architect",
    "QXVE1Splatter",
    "QXVE1CurvatureVisualizerGroup",
    "QXVE1CurvatureVisualizerPath",
};

// The host's matching-art attribute that the second art description of "Expand Style"
// asks for.
constexpr int32_t kMatchingAttribute = 0x20000;

// Deletes the art's note when it is one of the markers.
void removeEffectMarker(HostArtHandle art) {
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
    for (const char* marker : kEffectMarkers)
      if (std::strcmp(narrow, marker) == 0) {
        sAIArt->DeleteNote(art);
        return;
      }
  } catch (const ai::Error&) {
  }
}

// Items that the effect panels show only with an open document, and the Curvature
// Visualizer's scheme text.
constexpr std::pair<Panel, int32_t> kDocumentItems[] = {
    {Panel::Offset, 43},   {Panel::BlockShadow, 26},         {Panel::Architect, 47},
    {Panel::Splatter, 39}, {Panel::CurvatureVisualizer, 18},
};
constexpr int32_t kSchemeTextItem = 7;
// Items of the main panel that draw graphs.
constexpr int32_t kMainPanelGraphItems[] = {21, 24, 25, 26, 27};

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
  return hook ? hook() : p.showPanelBanners;
}

bool documentOpen() {
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

ADMDialogRef panelDialog(const VestoraPlugin& p, Panel panel) {
  return p.panels[static_cast<int>(panel)].dialog;
}

template <class F>
void forEffectPanels(VestoraPlugin& p, F&& f) {
  for (int i = static_cast<int>(Panel::Offset); i < kPanelCount; ++i)
    f(*effectPanelHooks(p.hooks, static_cast<Panel>(i)));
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

bool toolSelected(const VestoraPlugin& p, Tool tool) {
  return p.toolSelected[static_cast<int>(tool)];
}

// The current view: the first view of the current document, or none.
void takeFirstView(VestoraPlugin& p) {
  p.view.currentView = nullptr;
  if (!documentOpen() || sAIDocumentView == nullptr) return;
  HostDocumentView v = nullptr;
  if (sAIDocumentView->GetNthDocumentView(0, &v) != 0) return;
  p.view.currentView = v;
  p.view.currentViewRect = getViewRect(p.view, v);
  updateCachedViewZoom(p.view);
}

void invalidateAnnotations(VestoraPlugin& p) {
  if (sAIAnnotator == nullptr) return;
  sAIAnnotator->InvalAnnotationRect(p.view.currentView, &p.view.currentViewRect);
}

void readColorModel(VestoraPlugin& p) {
  int16_t model = 0;
  if (sAIDocument == nullptr || sAIDocument->GetDocumentColorModel(&model) != 0) return;
  p.documentColorModel = model;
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
  if (sAITimer == nullptr || preferenceFlag(nullptr, kToolWarningShownKey, false)) return;
  // A pending timer is used again: a second document does not add another one.
  if (p.toolWarningTimer != nullptr) {
    sAITimer->SetTimerActive(p.toolWarningTimer, 1);
    return;
  }
  sAITimer->AddTimer(p.pluginRef, kToolWarningTimerName, kWarningTimerPeriod, &p.toolWarningTimer);
}

void broadcastKeyHints(VestoraPlugin& p, uint8_t tool, uint8_t state) {
  if (sAINotifier != nullptr) sendToolKeysShow(p.view, tool, state);
}

// ---- reactions to the notifiers, by Notice

using Reaction = void (*)(VestoraPlugin&, const HostNotifierMessage&);

void onApplicationShutdown(VestoraPlugin& p, const HostNotifierMessage&) {
  if (p.cursorManager != nullptr && sAIUser != nullptr)
    sAIUser->DisposeCursorResourceMgr(p.cursorManager);
  p.cursorManager = nullptr;
}

void onPreferenceChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  double angle = 0;
  if (sAIPreference != nullptr)
    sAIPreference->GetRealPreference(nullptr, "constrain/angle", &angle);
  p.constrainAngle = angle;
  refreshUnitTexts(p);
}

void onDocumentOpenedOrViewActivated(VestoraPlugin& p, const HostNotifierMessage& m) {
  takeFirstView(p);
  startToolWarningTimer(p);
  if (std::strcmp(m.type, kNoticeTypes[static_cast<int>(Notice::DocumentOpened)]) != 0) return;
  // A current product tool is selected again so that its select work runs for the new
  // document.
  HostToolHandle current = toolSelected(p, Tool::BlockShadow) ? p.tools[2]
                           : toolSelected(p, Tool::Offset)    ? p.tools[1]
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
  if (toolSelected(p, Tool::BlockShadow) && blockShadowPreviewType(p) == 0)
    run(p.hooks.blockShadowTool.clearHandles);
  if (std::strcmp(m.type, kNoticeTypes[static_cast<int>(Notice::DocumentChanged)]) == 0)
    documentChanged(p);
}

void onCoordinateSystemChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  if (documentOpen()) takeFirstView(p);
}

void onUIBrightnessChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  for (int i = 0; i < kPanelCount; ++i) {
    ADMDialogRef d = p.panels[i].dialog;
    if (d == nullptr) continue;
    const int32_t id = panelBanners(p) ? kPanelRows[i].bannerPicture : kPanelRows[i].plainPicture;
    // The host panel keeps the icon's ids; the picture is ours.
    if (ADMIconRef icon = admIconSuite->GetFromResource(p.pluginRef, nullptr, id, 0)) {
      admDialogSuite->SetPanelIcon(d, 0, icon, 0);
      admImageSuite->Destroy(icon);
    }
  }
}

void onShowAllPanels(VestoraPlugin& p, const HostNotifierMessage& m) {
  int32_t show = 0;
  if (m.notifyData != nullptr) std::memcpy(&show, m.notifyData, sizeof show);
  for (PanelSlot& panel : p.panels)
    if (panel.dialog != nullptr) admDialogSuite->Show(panel.dialog, show != 0);
}

void onRefreshPanelGraphs(VestoraPlugin& p, const HostNotifierMessage&) {
  ADMDialogRef d = panelDialog(p, Panel::Main);
  if (d == nullptr) return;
  for (int32_t id : kMainPanelGraphItems)
    if (ADMItemRef item = admDialogSuite->GetItem(d, id)) admItemSuite->Invalidate(item);
}

void onSuspendedByKey(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspendedByKey = true;
  if (toolSelected(p, Tool::Vestora)) {
    invalidateAnnotations(p);
    p.view.readoutText.clear();
  } else if (toolSelected(p, Tool::Offset) || toolSelected(p, Tool::BlockShadow)) {
    invalidateAnnotations(p);
  } else {
    return;
  }
  broadcastKeyHints(p, 0, 255);
}

void onResumedByKey(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspendedByKey = false;
  if (std::any_of(p.toolSelected.begin(), p.toolSelected.end(), [](bool b) { return b; }))
    invalidateAnnotations(p);
  if (toolSelected(p, Tool::Vestora)) {
    broadcastKeyHints(p, kVestoraToolHint, 0);
  } else if (toolSelected(p, Tool::BlockShadow)) {
    broadcastKeyHints(p, kBlockShadowToolHint, 0);
  } else if (toolSelected(p, Tool::Offset)) {
    broadcastKeyHints(p, kOffsetToolHint, 0);
    if (offsetSelectedOnly(p)) run(p.hooks.offsetTool.rebuildTargets);
  }
}

void onToolSuspend(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspended = true;
  if (toolSelected(p, Tool::Vestora)) invalidateAnnotations(p);
}

void onToolResume(VestoraPlugin& p, const HostNotifierMessage&) {
  p.toolSuspended = false;
  if (toolSelected(p, Tool::Vestora)) invalidateAnnotations(p);
}

void onSelectionChanged(VestoraPlugin& p, const HostNotifierMessage& m) {
  // The gradient previews of the effect panels make and remove art of their own: the
  // change they cause is not the user's.
  if (p.skipNextSelectionChange) {
    p.skipNextSelectionChange = false;
    return;
  }
  forEffectPanels(p, [](EffectPanelHooks& h) { run(h.updateFromSelection); });
  if (toolSelected(p, Tool::BlockShadow)) run(p.hooks.blockShadowTool.rebuildTargets);
  if (toolSelected(p, Tool::Offset) && offsetSelectedOnly(p))
    run(p.hooks.offsetTool.rebuildTargets);
  const bool undoOrRedo =
      std::strcmp(m.type, kNoticeTypes[static_cast<int>(Notice::ArtSelectionChanged)]) != 0;
  if (undoOrRedo) {
    run(p.hooks.offsetTool.clearTargets);
    run(p.hooks.blockShadowTool.clearTargets);
  }
}

void onRulerUnitChanged(VestoraPlugin& p, const HostNotifierMessage&) { refreshUnitTexts(p); }

void onColorModelChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  const int32_t old = p.documentColorModel;
  readColorModel(p);
  const bool changed = old != p.documentColorModel;
  for (EffectPanelHooks* h :
       {&p.hooks.offsetPanel, &p.hooks.blockShadowPanel, &p.hooks.architectPanel,
        &p.hooks.splatterPanel, &p.hooks.curvatureVisualizerPanel})
    run(h->refreshColorSwatches, changed);
}

void rerenderGradientOffsets(VestoraPlugin& p);

void onSwatchListChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.offsetPanel.refreshColorSwatches, false);
  for (bool stroke : {true, false}) {
    run(p.hooks.offsetGradients.revalidateGradientReference, stroke);
    run(p.hooks.offsetGradients.refreshGradientSwatch, stroke);
  }
  for (EffectPanelHooks* h :
       {&p.hooks.blockShadowPanel, &p.hooks.architectPanel, &p.hooks.splatterPanel})
    run(h->refreshColorSwatches, false);
  rerenderGradientOffsets(p);
}

void onAlignmentKeyArtChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.mainPanel.refreshSyncButton);
}

void onArtPropertiesChanged(VestoraPlugin& p, const HostNotifierMessage&) {
  run(p.hooks.offsetTool.dropStaleGeometry);
  run(p.hooks.blockShadowTool.dropStaleGeometry);
}

void removeEffectMarkers(VestoraPlugin& p, const HostNotifierMessage&);
void rerenderChangedBlockShadows(VestoraPlugin& p, const HostNotifierMessage&);
void allPluginsStarted(VestoraPlugin& p, const HostNotifierMessage&);

void onDocumentScaleConverted(VestoraPlugin& p, const HostNotifierMessage&) {
  readDocumentScale(p.documentScale);
}

void nothing(VestoraPlugin&, const HostNotifierMessage&) {}

// The reaction to each notifier, in the order of Notice.
constexpr Reaction kReactions[kNoticeCount] = {
    onPreferenceChanged,  // PreferenceChanged
    onDocumentOpenedOrViewActivated,  // DocumentOpened
    nothing,  // DocumentClosed
    onViewOrDocumentChanged,  // DocumentChanged
    onViewOrDocumentChanged,  // DocumentViewChanged
    onDocumentOpenedOrViewActivated,  // ActiveViewChanged
    nothing,  // DocumentWritePreprocess
    onSelectionChanged,  // ArtSelectionChanged
    onArtPropertiesChanged,  // ArtPropertiesChanged
    nothing,  // CurrentLayer
    nothing,  // LayerSet
    nothing,  // LayerOptions
    onSelectionChanged,  // AfterUndo
    onSelectionChanged,  // AfterRedo
    nothing,  // AfterLock
    nothing,  // AfterUnlockAll
    onRulerUnitChanged,  // RulerUnitChanged
    onColorModelChanged,  // ColorModelChanged
    onToolSuspend,  // ToolSuspend
    onToolResume,  // ToolResume
    onSuspendedByKey,  // ToolSuspendedByCmdKey
    onResumedByKey,  // ToolResumedByCmdKey
    onSuspendedByKey,  // ToolSuspendedBySpacebar
    onResumedByKey,  // ToolResumedBySpacebar
    onCoordinateSystemChanged,  // CoordinateSystemChanged
    nothing,  // RulerOriginChanged
    onUIBrightnessChanged,  // UIBrightnessChanged
    onShowAllPanels,  // ShowAllPanels
    onRefreshPanelGraphs,  // RefreshPanelGraphs
    allPluginsStarted,  // AllPluginsStarted
    removeEffectMarkers,  // AfterExpandStyle
    onSwatchListChanged,  // SwatchListChanged
    onAlignmentKeyArtChanged,  // AlignmentKeyArtChanged
    rerenderChangedBlockShadows,  // ArtObjectsChanged
    onApplicationShutdown,  // ApplicationShutdown
    onDocumentScaleConverted,  // DocumentScaleConverted
};

// ---- the larger reactions

void documentChanged(VestoraPlugin& p) {
  if (documentOpen()) {
    const int32_t oldModel = p.documentColorModel;
    const double oldScale = p.documentScale;
    readColorModel(p);
    const bool modelChanged = oldModel != p.documentColorModel;
    double newScale = oldScale;
    // Only a finite positive factor rescales; both the old and the new one are.
    if (readDocumentScale(newScale) && newScale != oldScale) {
      p.documentScale = newScale;
      const double ratio = newScale / oldScale;
      for (EffectPanelHooks* h : {&p.hooks.blockShadowPanel, &p.hooks.offsetPanel,
                                  &p.hooks.architectPanel, &p.hooks.splatterPanel}) {
        if (h->collectTargets && h->collectTargets()) run(h->updateFromSelection);
        else run(h->rescaleLengths, ratio, newScale);
      }
    }
    run(p.hooks.offsetPanel.refreshColorSwatches, modelChanged);
    run(p.hooks.offsetPanel.refreshUnits);
    for (bool stroke : {true, false})
      if (p.hooks.offsetGradients.revalidateGradientReference &&
          p.hooks.offsetGradients.revalidateGradientReference(stroke))
        run(p.hooks.offsetGradients.refreshGradientSwatch, stroke);
    for (EffectPanelHooks* h : {&p.hooks.blockShadowPanel, &p.hooks.architectPanel,
                                &p.hooks.splatterPanel, &p.hooks.curvatureVisualizerPanel}) {
      run(h->refreshColorSwatches, modelChanged);
      if (h == &p.hooks.curvatureVisualizerPanel) run(p.hooks.mainPanel.redrawGradientPreview);
      run(h->refreshUnits);
    }
    run(p.hooks.parameterEditorPanel.refreshUnits);
  } else {
    for (const auto& [panel, id] : kDocumentItems)
      if (ADMDialogRef d = panelDialog(p, panel))
        if (ADMItemRef item = admDialogSuite->GetItem(d, id)) admItemSuite->Enable(item, 0);
    if (ADMDialogRef d = panelDialog(p, Panel::CurvatureVisualizer))
      if (ADMItemRef item = admDialogSuite->GetItem(d, kSchemeTextItem))
        admItemSuite->SetTextW(item, u"Open a document to change scheme");
  }
  p.rerenderedArt.clear();
}

void allPluginsStarted(VestoraPlugin& p, const HostNotifierMessage&) {
  bool tintwell = false;
  pluginbase::isMenuItemRegistered("Tintwell Panel Menu Item", tintwell);
  p.curvesEffectAvailable = tintwell;
  run(p.hooks.mainPanel.refreshContourControls, tintwell);
  run(p.hooks.mainPanel.redrawGradientPreview);
  run(p.hooks.mainPanel.buildEffectCatalogue);

  p.uiScaleFactor = sAIUser != nullptr ? sAIUser->GetUIScaleFactor() : 1.0;
  p.view.imageScaleFactor = qxshared::imageScaleFactorOf(p.uiScaleFactor);

  if (const EnvoyCommunicationSuite* envoy = envoy::envoySuite())
    envoy->AddMessageHandler(&handleEnvoyMessage);

  // The Window-menu items that show and hide every panel of the suite: made once, by the
  // first product that gets here.
  bool exists = false;
  if (pluginbase::isMenuItemRegistered(kShowAllItem, exists) != 0 || exists) return;
  auto add = [&](const char* key, const char* text, int32_t options) {
    HostMenuItemHandle item = nullptr;
    if (HostErr err =
            sAIMenu->AddMenuItem(p.pluginRef, key, kWindowGroup,
                                 pluginbase::HostString::fromPlatform(text).get(), options, &item))
      throw ai::Error(err);
    return item;
  };
  add(kWindowSeparatorItem, "", kMenuSeparator);
  p.showAllItem = add(kShowAllItem, "ZZZShow All", 0);
  if (HostErr err = sAIMenu->SetItemText(p.showAllItem,
                                         pluginbase::HostString::fromPlatform("Show All").get()))
    throw ai::Error(err);
  p.hideAllItem = add(kHideAllItem, "ZZZZHide All", 0);
  if (HostErr err = sAIMenu->SetItemText(p.hideAllItem,
                                         pluginbase::HostString::fromPlatform("Hide All").get()))
    throw ai::Error(err);
}

// After "Expand Style" the art made from the product's effects keeps no marker.
void removeEffectMarkers(VestoraPlugin&, const HostNotifierMessage&) {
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
      removeEffectMarker(art);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
}

void rerenderChangedBlockShadows(VestoraPlugin& p, const HostNotifierMessage& m) {
  const auto* data = static_cast<const HostArtObjectsChangedData*>(m.notifyData);
  HostLiveEffectHandle blockShadow = p.effects[static_cast<int>(Effect::BlockShadow)];
  if (data == nullptr || sAIUUID == nullptr || blockShadow == nullptr) return;
  for (const HostUUIDList* list : {&data->inserted, &data->modified}) {
    for (int32_t i = 0; i < list->count; ++i) {
      HostArtHandle art = nullptr;
      if (sAIUUID->GetArtFromUUID(list->uuids[i], &art) != 0 || art == nullptr) continue;
      const int16_t type = pluginbase::artType(art);
      if (type != hostart::kGroup && type != hostart::kPath && type != hostart::kCompoundPath &&
          type != hostart::kSymbol)
        continue;
      HostBool layerGroup = 0;
      if (sAIArt->IsArtLayerGroup(art, &layerGroup) == 0 && layerGroup) continue;
      // The change this plug-in caused by rendering the shadow again is not rendered again.
      auto own = std::find(p.rerenderedArt.rbegin(), p.rerenderedArt.rend(), art);
      if (own != p.rerenderedArt.rend()) {
        p.rerenderedArt.erase(std::next(own).base());
        continue;
      }
      int32_t total = 0, pre = 0;
      if (!qxshared::countEffectInstances(art, blockShadow, total, pre)) continue;
      if (sAILiveEffect->MarkDirty(art) == 0) p.rerenderedArt.push_back(art);
    }
  }
}

void rerenderGradientOffsets(VestoraPlugin& p) {
  HostLiveEffectHandle offset = p.effects[static_cast<int>(Effect::Offset)];
  const auto& takesGradient = p.hooks.offsetGradients.takesColorFromGradient;
  if (offset == nullptr || !takesGradient || sAIArtSet == nullptr) return;
  HostArtSet set = nullptr;
  if (sAIArtSet->NewArtSet(&set) != 0) return;
  const HostMatchingArtSpec any{hostart::kAny, 0, 0};
  if (sAIArtSet->MatchingArtSet(&any, 1, set) == 0) {
    size_t count = 0;
    sAIArtSet->CountArtSet(set, &count);
    for (size_t i = 0; i < count; ++i) {
      HostArtHandle art = nullptr;
      int32_t total = 0, pre = 0;
      if (sAIArtSet->IndexArtSet(set, i, &art) == 0 &&
          qxshared::countEffectInstances(art, offset, total, pre) && takesGradient(art))
        sAILiveEffect->MarkDirty(art);
    }
  }
  sAIArtSet->DisposeArtSet(&set);
}

// ---- menus, tools and annotators by handle

template <size_t N, class Handle>
int indexOf(const std::array<Handle, N>& handles, Handle h) {
  if (h == nullptr) return -1;
  for (size_t i = 0; i < N; ++i)
    if (handles[i] == h) return static_cast<int>(i);
  return -1;
}

ToolHooks& toolHooks(VestoraPlugin& p, int tool) {
  switch (static_cast<Tool>(tool)) {
    case Tool::Vestora: return p.hooks.vestoraTool;
    case Tool::Offset: return p.hooks.offsetTool;
    default: return p.hooks.blockShadowTool;
  }
}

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
      const bool selected = p.hooks.offsetPanel.select && p.hooks.offsetPanel.select(0);
      if (selected && !toolSelected(p, Tool::Offset) && sAITool != nullptr)
        sAITool->SetSelectedTool(p.tools[static_cast<int>(Tool::Offset)]);
      return p.hooks.offsetPanel.select ? 0 : hosterr::kNotHandled;
    }
    case kSelectBlockShadowsAction:
      return p.hooks.blockShadowPanel.select ? (p.hooks.blockShadowPanel.select(kind), 0)
                                             : hosterr::kNotHandled;
    case kSelectArchitectsAction:
      return p.hooks.architectPanel.select ? (p.hooks.architectPanel.select(0), 0)
                                           : hosterr::kNotHandled;
    case kSelectSplattersAction:
      return p.hooks.splatterPanel.select ? (p.hooks.splatterPanel.select(0), 0)
                                          : hosterr::kNotHandled;
    default: return 0;
  }
}

HostErr runModal(VestoraPlugin& p, const char* name, int32_t layout,
                 const std::function<ADMErr(ADMDialogRef)>& init);

}  // namespace

// ---------------------------------------------------------------- notifications

HostErr VestoraPlugin::notify(HostMessageData* message) {
  const auto& m = *reinterpret_cast<const HostNotifierMessage*>(message);
  if (m.type != nullptr && std::strcmp(m.type, hostmsg::kApplicationStartedNotifier) == 0) {
    applicationStarted();
  } else {
    const int i = indexOf(notifiers, m.notifier);
    if (i < 0) return 0;
    kReactions[i](*this, m);
  }
  run(hooks.mainPanel.refreshOnNotification, m.type);
  return 0;
}

// ---------------------------------------------------------------- menus and actions

HostErr VestoraPlugin::goMenuItem(HostMessageData* message) {
  const HostMenuItemHandle item = reinterpret_cast<HostMenuItemMessage*>(message)->menuItem;
  if (item == nullptr) return 0;
  for (int i = 0; i < kPanelCount; ++i)
    if (panels[i].menuItem == item) {
      ADMDialogRef dialog = panels[i].dialog;
      if (dialog == nullptr) return hosterr::kNotHandled;
      if (admDialogSuite->IsVisible(dialog)) admDialogSuite->Show(dialog, 0);
      else showPanel(*this, static_cast<Panel>(i));
      return 0;
    }
  if (item == aboutItem) {
    pluginbase::showAboutBox(pluginRef, pluginbase::vestoraAboutProduct());
    return 0;
  }
  if (item == learnItem) {
    pluginbase::showHelpTopic(kLearnTopic);
    pluginbase::openUrl(kLearnPage);
    return 0;
  }
  if (item == showAllItem || item == hideAllItem) {
    int32_t show = 1;
    sAINotifier->Notify(kShowAllPanelsNotifier, item == showAllItem ? &show : nullptr);
    return 0;
  }
  if (item == explorerItem) {
    pluginbase::showHelpTopic(kExplorerTopic);
    if (!hooks.mainPanel.openExplorer) return hosterr::kNotHandled;
    hooks.mainPanel.openExplorer();
    return 0;
  }
  if (item == selectArchitectItem) {
    HostErr err = selectEffects(*this, kSelectArchitectsAction, 0);
    recordSelection(kSelectArchitectsAction, kActionRows[2].event, nullptr);
    return err;
  }
  const int kind = indexOf(selectBlockShadowItems, item);
  if (kind >= 0) {
    const BlockShadowKind& k = kBlockShadowKinds[kind];
    const auto& command = hooks.blockShadowTool.selectCommand;
    HostErr err =
        command ? (command(k.code), 0) : selectEffects(*this, kSelectBlockShadowsAction, k.code);
    recordSelection(kSelectBlockShadowsAction, kActionRows[1].event, &k);
    return err;
  }
  if (item == selectOffsetItem) {
    HostErr err = selectEffects(*this, kSelectOffsetsAction, 0);
    recordSelection(kSelectOffsetsAction, kActionRows[0].event, nullptr);
    return err;
  }
  if (item == selectSplatterItem) {
    HostErr err = selectEffects(*this, kSelectSplattersAction, 0);
    recordSelection(kSelectSplattersAction, kActionRows[3].event, nullptr);
    return err;
  }
  return 0;
}

HostErr VestoraPlugin::updateMenuItem(HostMessageData*) {
  for (PanelSlot& panel : panels)
    if (panel.menuItem != nullptr)
      sAIMenu->CheckItem(panel.menuItem,
                         panel.dialog != nullptr && admDialogSuite->IsVisible(panel.dialog));
  return 0;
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

HostErr VestoraPlugin::editTool(HostMessageData* message) {
  const int tool = indexOf(tools, reinterpret_cast<HostToolMessage*>(message)->tool);
  if (tool < 0) return 0;
  // The dialogs show the shared hint until the pointer rests on a preference.
  setPreferenceHintDefault(view);
  switch (static_cast<Tool>(tool)) {
    case Tool::Vestora:
      return runModal(*this, "REPreferenceDLOG", 16002, hooks.mainPanel.initToolPreferences);
    case Tool::Offset:
      return runModal(*this, "VestoraLOPreferenceDLOG", 16013, hooks.offsetTool.initPreferences);
    default: {
      const int32_t before = blockShadowPreviewType(*this);
      HostErr err =
          runModal(*this, "VestoraLLSPreferenceDLOG", 16017, hooks.blockShadowTool.initPreferences);
      if (blockShadowPreviewType(*this) != before) run(hooks.blockShadowTool.clearHandles);
      return err;
    }
  }
}

#define VESTORA_TOOL_EVENT(operation, member)                  \
  HostErr VestoraPlugin::operation(HostMessageData* message) { \
    auto& m = *reinterpret_cast<HostToolMessage*>(message);    \
    const int tool = indexOf(tools, m.tool);                   \
    if (tool < 0) return 0;                                    \
    return callHook(toolHooks(*this, tool).member, m);         \
  }
VESTORA_TOOL_EVENT(trackToolCursor, trackCursor)
VESTORA_TOOL_EVENT(toolMouseDown, mouseDown)
VESTORA_TOOL_EVENT(toolMouseDrag, mouseDrag)
VESTORA_TOOL_EVENT(toolMouseUp, mouseUp)
#undef VESTORA_TOOL_EVENT

HostErr VestoraPlugin::selectTool(HostMessageData* message) {
  const int tool = indexOf(tools, reinterpret_cast<HostToolMessage*>(message)->tool);
  if (tool < 0) return 0;
  toolSelected[tool] = true;
  const bool autoShow = preferenceFlag(nullptr, "BrivelAutoshowPanels", true);
  switch (static_cast<Tool>(tool)) {
    case Tool::Vestora: {
      broadcastKeyHints(*this, kVestoraToolHint, 0);
      toolSuspendedByKey = false;
      const int32_t tolerance = preferenceInteger(nullptr, "snappingTolerance", 5);
      if (tolerance > snappingTolerance) snappingTolerance = tolerance;
      selectionNotificationsToIgnore = 0;
      updateCachedViewZoom(view);
      run(hooks.mainPanel.rebuildEditors);
      run(hooks.mainPanel.refresh);
      invalidateAnnotations(*this);
      showToolGuidesBefore = preferenceFlag(nullptr, "smartGuides/showToolGuides", false);
      if (sAIPreference != nullptr)
        sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides", 1);
      if (autoShow && panels[0].dialog != nullptr) admDialogSuite->Show(panels[0].dialog, 1);
      break;
    }
    case Tool::Offset:
      broadcastKeyHints(*this, kOffsetToolHint, 0);
      if (sAIAnnotator != nullptr)
        sAIAnnotator->SetAnnotatorActive(annotators[static_cast<int>(Annotator::Offset)], 1);
      invalidateView(view);
      if (autoShow && panels[1].dialog != nullptr) admDialogSuite->Show(panels[1].dialog, 1);
      break;
    case Tool::BlockShadow: {
      broadcastKeyHints(*this, kBlockShadowToolHint, 0);
      const bool shadows =
          hooks.blockShadowTool.rebuildTargets && hooks.blockShadowTool.rebuildTargets();
      broadcastKeyHints(*this, kBlockShadowToolHint, shadows ? 6 : 0);
      if (sAIAnnotator != nullptr)
        sAIAnnotator->SetAnnotatorActive(annotators[static_cast<int>(Annotator::BlockShadow)], 1);
      invalidateView(view);
      if (autoShow && panels[2].dialog != nullptr) admDialogSuite->Show(panels[2].dialog, 1);
      break;
    }
    default: break;
  }
  run(toolHooks(*this, tool).selected);
  return 0;
}

HostErr VestoraPlugin::deselectTool(HostMessageData* message) {
  const int tool = indexOf(tools, reinterpret_cast<HostToolMessage*>(message)->tool);
  if (tool < 0) return 0;
  // The readouts count as expired.
  for (bool slotB : {false, true}) expireFeedbackSlot(view, slotB);
  view.readoutText.clear();
  view.secondReadoutText.clear();
  broadcastKeyHints(*this, 0, 0);
  toolSelected[tool] = false;
  switch (static_cast<Tool>(tool)) {
    case Tool::Vestora:
      invalidateAnnotations(*this);
      run(hooks.mainPanel.clearEditors);
      run(hooks.mainPanel.refillEffectChooser);
      run(hooks.mainPanel.refresh);
      if (sAIPreference != nullptr)
        sAIPreference->PutBooleanPreference(nullptr, "smartGuides/showToolGuides",
                                            showToolGuidesBefore);
      break;
    case Tool::Offset:
      if (sAIAnnotator != nullptr)
        sAIAnnotator->SetAnnotatorActive(annotators[static_cast<int>(Annotator::Offset)], 0);
      invalidateView(view);
      run(hooks.offsetTool.clearTargets);
      break;
    default:
      if (sAIAnnotator != nullptr)
        sAIAnnotator->SetAnnotatorActive(annotators[static_cast<int>(Annotator::BlockShadow)], 0);
      invalidateView(view);
      run(hooks.blockShadowTool.clearTargets);
      break;
  }
  run(toolHooks(*this, tool).deselected);
  return 0;
}

namespace {

// The bracket keys: the tool's part steps its value down or up.
HostErr stepTool(VestoraPlugin& p, HostMessageData* message, bool up) {
  const int tool = indexOf(p.tools, reinterpret_cast<HostToolMessage*>(message)->tool);
  if (tool < 0) return 0;
  const auto& step = toolHooks(p, tool).step;
  if (!step) return hosterr::kNotHandled;
  step(up);
  return 0;
}

}  // namespace

HostErr VestoraPlugin::decreaseDiameter(HostMessageData* message) {
  return stepTool(*this, message, false);
}

HostErr VestoraPlugin::increaseDiameter(HostMessageData* message) {
  return stepTool(*this, message, true);
}

// ---------------------------------------------------------------- annotation

HostErr VestoraPlugin::drawAnnotation(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostAnnotatorMessage*>(message);
  switch (static_cast<Annotator>(indexOf(annotators, m.annotator))) {
    case Annotator::EffectEditors: return callHook(hooks.vestoraTool.annotate, m);
    case Annotator::BlockShadow: return callHook(hooks.blockShadowTool.annotate, m);
    case Annotator::Offset: return callHook(hooks.offsetTool.annotate, m);
    default: return 0;
  }
}

HostErr VestoraPlugin::invalidateAnnotation(HostMessageData* message) {
  auto& m = *reinterpret_cast<HostAnnotatorMessage*>(message);
  if (indexOf(annotators, m.annotator) < 0 || sAIAnnotator == nullptr) return 0;
  const HostViewRect bounds = getViewRect(view, m.view);
  sAIAnnotator->InvalAnnotationRect(m.view, &bounds);
  return 0;
}

// ---------------------------------------------------------------- timers

HostErr VestoraPlugin::goTimer(HostMessageData* message) {
  const HostTimerHandle timer = reinterpret_cast<HostTimerMessage*>(message)->timer;
  if (timer == nullptr) return 0;
  if (timer == hubWarningTimer) {
    sAITimer->SetTimerActive(timer, 0);
    if (hubWarningShown) return 0;
    hubWarningShown = true;
    return runModal(*this, "QXHubWarningDLOG", kHubWarningLayout, nullptr);
  }
  if (timer == toolWarningTimer) {
    sAITimer->SetTimerActive(timer, 0);
    if (preferenceFlag(nullptr, kToolWarningShownKey, false)) return 0;
    if (sAIPreference != nullptr)
      sAIPreference->PutBooleanPreference(nullptr, kToolWarningShownKey, 1);
    return runModal(*this, "QXCSToolWarning", kToolWarningLayout, nullptr);
  }
  return 0;
}

// ---------------------------------------------------------------- workspaces

namespace {

bool isMainPanel(const HostWorkspaceMessage& m) {
  return m.dialogName != nullptr && std::strcmp(m.dialogName, kPanelRows[0].name) == 0;
}

void resizeMainPanel(VestoraPlugin& p) {
  ADMDialogRef d = p.panels[0].dialog;
  if (d == nullptr) return;
  ADMRect r{};
  admDialogSuite->GetBoundsRect(d, &r);
  r.bottom = r.top + kMainPanelHeights[p.panelExpansion != 0 ? 1 : 0] + (panelBanners(p) ? 16 : 0);
  admDialogSuite->SetBoundsRect(d, &r);
}

HostErr runModal(VestoraPlugin& p, const char* name, int32_t layout,
                 const std::function<ADMErr(ADMDialogRef)>& init) {
  return Eve::runModalLayout(p.pluginRef, name, layout, init) < 0 ? hosterr::kCantHappen : 0;
}

}  // namespace

HostErr VestoraPlugin::writeWorkspace(HostMessageData* message) {
  const auto& m = *reinterpret_cast<HostWorkspaceMessage*>(message);
  if (!isMainPanel(m) || sAIWorkspace == nullptr) return 0;
  return sAIWorkspace->SetIntegerValue(m.workspace, m.dialogName, "Expansion", panelExpansion);
}

HostErr VestoraPlugin::restoreWorkspace(HostMessageData* message) {
  const auto& m = *reinterpret_cast<HostWorkspaceMessage*>(message);
  if (!isMainPanel(m) || sAIWorkspace == nullptr) return 0;
  int32_t expansion = 0;
  if (sAIWorkspace->GetIntegerValue(m.workspace, m.dialogName, "Expansion", &expansion) != 0)
    expansion = 0;
  panelExpansion = expansion;
  resizeMainPanel(*this);
  return 0;
}

HostErr VestoraPlugin::defaultWorkspace(HostMessageData* message) {
  const auto& m = *reinterpret_cast<HostWorkspaceMessage*>(message);
  if (!isMainPanel(m)) return 0;
  panelExpansion = 0;
  resizeMainPanel(*this);
  return 0;
}

}  // namespace vestora
