/*
 * Connects the main panel to the plug-in object: one panel state is created, handed to the hooks
 * to own and made current, and its services, panel entry, tool entry and refresh hooks are filled
 * with small callbacks. Control then arrives through those callbacks, many of which first copy the
 * context's values into the panel state with takeContext and then call the panel code. Data goes
 * back the same way for the expansion state, which the panel reports into the context. The
 * stopping hook releases the images and detaches the state from the item procedures.
 */
#include "vestora/panels/InstallMainPanel.h"

#include <cstring>
#include <memory>

#include "QXDM/ADMSuites.h"
#include "QXDM/Picture.h"
#include "plugin_base/HostNames.h"
#include "vestora/settings/ContourEffect.h"
#include "vestora/settings/DocumentRaster.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

// Set by installMainPanel and cleared when the hooks stop. Callbacks that use it test it first, so
// after that they skip the part that needs the context.
PartContext* gContext = nullptr;
// The entries of the part: the main panel, the tool of the effect editors and its annotator.
PanelId gMainPanel = kNoEntry;
ToolId gEditorsTool = kNoEntry;

// Items of the main panel that draw graphs.
constexpr int32_t kMainPanelGraphItems[] = {21, 24, 25, 26, 27};

// Asked at each call instead of being captured, so the contour effect is applied with the handle
// the state holds at that moment; null without a context.
HostLiveEffectHandle curvesEffect() {
  return gContext ? gContext->state.curvesEffectHandle : nullptr;
}

// The parts of the settings that the panel calls: the contour effect in art, the kinds'
// instances and the document's raster resolution.
void connectSettings(VestoraPanels& p) {
  // The callbacks that capture p by reference are stored inside p itself. That holds because the
  // hooks keep the object at one address; a copy of the panel state would carry callbacks that
  // still point at the first one.
  PanelServices& s = p.services;
  s.findContourEffectIndex = [](HostArtHandle art) { return findContourEffectIndex(art); };
  s.applyContourEffect = [](HostArtHandle art, bool autoRasterize, const Contour& contour) {
    applyContourEffect(curvesEffect(), art, autoRasterize, contour);
  };
  s.removeContourEffect = [](HostArtHandle art) { removeContourEffect(art); };
  s.setContourAutoRasterize = [](HostArtHandle art) { setContourAutoRasterize(art); };
  s.readContourFromArt = [](HostArtHandle art, Contour& contour) {
    readContourFromArt(art, contour);
  };
  s.removeEditorKindEffects = [](HostArtHandle art, int kind, bool oneCopy) {
    removeEditorKindEffects(art, editorEffectName(kind), oneCopy);
  };
  s.setDocumentRasterResolution = [&p](int32_t ppi) {
    setDocumentRasterResolution(ppi, p.documentScale);
  };
  s.documentRasterResolution = [&p]() -> double {
    return getDocumentRasterResolution(p.documentScale);
  };
}

// The favourites of the files: defined from art, applied to art, and their previews.
void connectFavorites(VestoraPanels& p) {
  PanelServices& s = p.services;
  s.applyFavoriteToArt = [&p](int n, HostArtHandle art) {
    p.favorites->favorites[static_cast<size_t>(n)].applyToArt(art, p.favoriteRendering.kinds);
  };
  s.defineFavoriteFromArt = [&p](int n, HostArtHandle art) {
    UserFavorite& favorite = p.favorites->favorites[static_cast<size_t>(n)];
    favorite.setFromArt(art, p.favoriteRendering.kinds);
    p.favorites->markChanged();
    // A copy, so the suite, scale and counter filled in here for one preview do not stay in the
    // panel's own setup.
    RenderSetup setup = p.favoriteRendering;
    if (!setup.rasterize) setup.rasterize = sAIRasterize;
    setup.documentScale = p.documentScale;
    if (gContext)
      setup.selectionNotificationsToIgnore = &gContext->state.selectionNotificationsToIgnore;
    favorite.makePreview(art, setup);
  };
  // Every favourite has its preview picture: the one read with it (an imported or a
  // reloaded favourite's too), or transparent white while it is empty.
  s.favoritePreview = [&p](int n) -> ADMImageRef {
    const UserFavorite& f = p.favorites->favorites[static_cast<size_t>(n)];
    // The image is made once per favourite and kept, but its pixels are copied again at each call,
    // so a redefined favourite shows its new picture without the image being dropped.
    ADMImageRef& image = p.favoriteImages[static_cast<size_t>(n)];
    // Half the preview's pixels in layout units: a picture at twice the resolution.
    if (!image) image = admImageSuite->Create(kPreviewSide / 2, kPreviewSide / 2, 0x3);
    auto* pixels = image ? static_cast<uint8_t*>(admImageSuite->BeginPixelAccess(image)) : nullptr;
    if (!pixels) return nullptr;
    // Copied row by row because the image's stride may differ from kPreviewRowBytes.
    for (int row = 0; row < kPreviewSide; ++row)
      std::memcpy(pixels + static_cast<size_t>(row) * static_cast<size_t>(image->access.stride),
                  f.preview.data() + static_cast<size_t>(row) * kPreviewRowBytes, kPreviewRowBytes);
    admImageSuite->EndPixelAccess(image);
    return image;
  };
}

// The main panel's part of the refresh after host notifications.
PanelRefresh panelRefresh(VestoraPanels& p) {
  // Built afresh for each notification: panelExists and documentScale are values of the moment,
  // while the tool flag and the notification counter are passed by address.
  PanelRefresh r;
  r.panelExists = p.mainPanel != nullptr;
  r.vestoraToolSelected = &p.vestoraToolSelected;
  if (gContext) r.selectionNotificationsToIgnore = &gContext->state.selectionNotificationsToIgnore;
  r.rebuildTargetEditors = [&p] {
    rebuildTargetEditors(p);
    invalidateAllAnnotations(p);
  };
  r.hasFreeDistortEditor = [&p] {
    for (const TargetEditors& record : p.targetEditors)
      for (const EditorRef& e : record.editors)
        if (e->kind() == editorkind::kFreeDistort) return true;
    return false;
  };
  r.updateMainPanelState = [&p] { updateMainPanelState(p); };
  r.showResolution = [&p](int32_t resolution, bool enabled) {
    if (!p.mainPanel) return;
    if (ADMItemRef field = admDialogSuite->GetItem(p.mainPanel, 3))
      admItemSuite->SetIntValue(field, resolution);
    for (int32_t id = 2; id <= 4; ++id)
      if (ADMItemRef i = admDialogSuite->GetItem(p.mainPanel, id)) admItemSuite->Enable(i, enabled);
  };
  r.setDistanceUnits = [&p](int32_t unitCode, int32_t precision) {
    if (!p.mainPanel) return;
    if (ADMItemRef field = admDialogSuite->GetItem(p.mainPanel, 1)) {
      admItemSuite->SetUnits(field, unitCode);
      admItemSuite->SetPrecision(field, precision);
    }
  };
  r.documentScale = p.documentScale;
  return r;
}

}  // namespace

void takeContext(VestoraPanels& p, const PartContext& context) {
  VestoraState& s = context.state;
  p.plugin = context.pluginRef();
  p.view = &s.view;
  p.editorEffectHandles = s.editorEffectHandles;
  p.curvesEffectAvailable = s.curvesEffectAvailable;
  p.vestoraTool = context.toolHandle(gEditorsTool);
  p.vestoraToolSelected = context.toolSelected(gEditorsTool);
  // A scale of zero or less is not taken; the last positive one, 1 at first, stays in use for the
  // raster resolution.
  if (s.documentScale > 0) p.documentScale = s.documentScale;
  // Reads back what expansionChanged wrote into the state. Without that write, this line would
  // undo the user's choice at the next refresh.
  p.panelExpansion = s.panelExpansion;
}

VestoraPanels& installMainPanel(PartContext& context) {
  EffectHooks& hooks = context.hooks;
  VestoraFiles* files = context.files;
  gContext = &context;
  VestoraPanels* p = hooks.own(std::make_shared<VestoraPanels>());
  setCurrentPanels(p);
  connectSettings(*p);
  if (files) {
    p->preferences = &files->preferences;
    p->favorites = &files->favorites;
    p->contourPresets = &files->contourPresets;
    p->services.favoriteEditorFactory = files->editorFactory;
    // These items draw from the files' contents, so a reload has to ask for a redraw; before the
    // panel is built nothing happens.
    files->reloaded = [p] {
      for (int32_t id : {15, 16, 17, 18, 24, 25, 26, 27})
        if (ADMItemRef i = p->mainPanel ? admDialogSuite->GetItem(p->mainPanel, id) : nullptr)
          admItemSuite->Invalidate(i);
    };
  }
  p->services.expansionChanged = [](int32_t expansion) {
    if (gContext) gContext->state.panelExpansion = expansion;
  };
  PanelEntry main{.names = {"Vestora", 16005, 1, 8578, 8078, "Vestora Panel Menu Item", "Vestora"}};
  main.stopsOnFailure = true;
  main.keepsExpansion = true;
  // Added before the tool, because the tool's entry refers to the panel by this id.
  gMainPanel = hooks.addPanel(std::move(main));
  ToolEntry editors{.names = {"Vestora Tool", 8075, 9075,
                              pluginbase::kToolTracksCursor | pluginbase::kToolTakesBrackets}};
  editors.keyHints = 14;
  editors.annotator = hooks.addAnnotator({"Brivel RE Annotator", true});
  editors.panel = gMainPanel;
  editors.preferencesDialog = "REPreferenceDLOG";
  editors.preferencesLayout = 16002;
  editors.editors = true;
  editors.hooks.initPreferences = [](ADMDialogRef dialog) { return initPreferencesDialog(dialog); };
  gEditorsTool = hooks.addTool(std::move(editors));
  MainPanelHooks& m = hooks.mainPanel;
  hooks.panel(gMainPanel).build = [p](ADMDialogRef dialog) {
    // The context comes first: the build reads the expansion state, which sets the panel's height
    // and the host's panel value.
    if (gContext) takeContext(*p, *gContext);
    return buildMainPanel(dialog);
  };
  m.refresh = [p] {
    if (gContext) takeContext(*p, *gContext);
    updateMainPanelState(*p);
  };
  m.refillEffectChooser = [p] { fillPanelEditorPopup(*p); };
  m.refreshContourControls = [p](bool curvesAvailable) {
    p->curvesEffectAvailable = curvesAvailable;
    updateContourSectionVisibility(*p);
  };
  m.refreshOnNotification = [p](const char* notifierType) {
    if (gContext) takeContext(*p, *gContext);
    PanelRefresh r = panelRefresh(*p);
    refreshPanelOnNotification(notifierType ? notifierType : "", r);
  };
  m.rebuildEditors = [p] {
    if (gContext) takeContext(*p, *gContext);
    rebuildTargetEditors(*p);
  };
  m.clearEditors = [p] {
    // With no current target the refill finds no record, so it only empties the chooser.
    p->targetEditors.clear();
    p->currentTarget = -1;
    fillPanelEditorPopup(*p);
  };
  m.applyFavorite = [p](int32_t index) -> HostErr {
    if (index < 0 || index >= kFavoriteCount) return hosterr::kBadParameter;
    applyFavoriteToTargets(*p, index, false);
    return 0;
  };
  m.initToolPreferences = [](ADMDialogRef dialog) { return initPreferencesDialog(dialog); };
  connectFavorites(*p);
  // A product of the suite says the panels' graphs changed: the main panel draws its
  // graph items again.
  context.react(pluginbase::suitenotifier::kRefreshPanelGraphs,
                [&context](const HostNotifierMessage&) {
                  ADMDialogRef d = context.panelDialog(gMainPanel);
                  if (d == nullptr) return;
                  for (int32_t id : kMainPanelGraphItems)
                    if (ADMItemRef item = admDialogSuite->GetItem(d, id))
                      admItemSuite->Invalidate(item);
                });
  hooks.stopping.push_back([p] {
    // The slots are nulled as well as destroyed, so that a later preview request cannot draw into
    // a destroyed image.
    for (ADMImageRef& image : p->favoriteImages)
      if (image) {
        admImageSuite->Destroy(image);
        image = nullptr;
      }
    p->targetEditors.clear();
    p->currentTarget = -1;
    p->mainPanel = nullptr;
    if (currentPanels() == p) setCurrentPanels(nullptr);
    gContext = nullptr;
  });
  return *p;
}

}  // namespace vestora
