// The main panel and the Reference Point Setter given to the plug-in object: the panel's
// model over the object's records, the notices that bring it up to date, the setter's tool
// row, annotator and cursor.

#include <windows.h>

#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/RasterSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostNames.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "plugin_base/TextEngineImports.h"
#include "products/shared/artkit/Outlines.h"
#include "products/shared/artkit/PngiResources.h"
#include "scatterly/effects/EffectInterpolation.h"
#include "scatterly/effects/ImageRecolor.h"
#include "scatterly/effects/ColorRandomizer.h"
#include "scatterly/effects/ColorRandomizerDialog.h"
#include "scatterly/effects/OpacityRandomizer.h"
#include "scatterly/effects/Perturb.h"
#include "scatterly/effects/PerturbPanel.h"
#include "scatterly/effects/OpacityRandomizerDialog.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HelpLinks.h"
#include "products/shared/PanelChrome.h"
#include "scatterly/engine/ColorRandomizer.h"
#include "scatterly/engine/Randomize.h"

#include "scatterly/Scatterly.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/engine/StackingShuffle.h"
#include "scatterly/panel/ColorSection.h"
#include "scatterly/panel/ScatterlyPanel.h"
#include "scatterly/playback/ApplySettings.h"
#include "scatterly/settings/SettingsFolders.h"
#include "scatterly/tools/HintLabels.h"
#include "scatterly/tools/ReferencePointSetter.h"
#include "scatterly/tools/Scatterlet.h"
#include "scatterly/tools/ScatterletDialogs.h"
#include "products/shared/ViewState.h"

#include "PartLinks.h"

namespace scatterly {

namespace {

// The Reference Point Setter, shared by its tool row, its annotator and the panel's
// set-point button.
tools::ReferencePointSetter& pointSetter() {
  static tools::ReferencePointSetter setter;
  return setter;
}

// How the document shows coordinates: its scale, the ruler's direction (the host's
// "isRulerIn4thQuad": y grows downwards) and the active artboard's rulers.
panel::PointFrame documentFrame(const ScatterlyPlugin& p) {
  panel::PointFrame frame;
  frame.scale = p.documentScale;
  frame.flippedY = p.preferences.rulerIn4thQuad;
  HostRealPoint origin{};
  HostRealRect bounds{};
  if (sAIArtboard && qxshared::documentOpen() && qxshared::activeArtboard(origin, bounds)) {
    frame.artboardRulers = true;
    frame.left = bounds.left;
    frame.top = bounds.top;
    frame.originH = origin.h;
    frame.originV = origin.v;
  }
  return frame;
}

}  // namespace

// The setter's tool row (the first tool), its annotator (the first one: the hint beside
// the pointer) and its cursor from the module's resources.
void installReferencePointSetter(ScatterlyPlugin& p) {
  tools::ReferencePointSetter& setter = pointSetter();
  setter = {};
  setter.settings = &p.panelSettings;
  setter.setCursor = [&p](int32_t cursor) {
    HostAccessRef access = nullptr;
    if (sSPAccess && sAIUser && sSPAccess->GetPluginAccess(p.pluginRef, &access) == 0)
      sAIUser->SetCursor(cursor, access);
  };
  setter.applyRelativeReference = [&p] {
    if (pluginbase::PanelRow* row = p.panelNamed("Scatterly"); row && row->dialog)
      panel::syncPanel(row->dialog);
  };
  setter.invalidateHint = [&p, &setter](HostRealPoint before, HostRealPoint now) {
    tools::invalidateHintLabels(before, now, p.uiScale, setter.hint.shown, setter.hint.stamp,
                                GetTickCount());
  };
  if (p.tools.empty() || p.annotators.empty()) return;
  pluginbase::ToolRow& tool = p.tools.front();
  pluginbase::AnnotatorRow& annotator = p.annotators.front();
  auto handler = [&setter](tools::SetterEvent event) {
    return [&setter, event](HostToolMessage& m) {
      return tools::referencePointToolHandler(setter, m, event, GetTickCount());
    };
  };
  tool.trackCursor = handler(tools::SetterEvent::TrackCursor);
  tool.mouseDown = handler(tools::SetterEvent::MouseDown);
  tool.mouseDrag = handler(tools::SetterEvent::MouseDrag);
  tool.mouseUp = handler(tools::SetterEvent::MouseUp);
  tool.selected = [&setter, &annotator] {
    setter.cursorPoint = setter.previousCursorPoint = tools::kNoCursorPoint;
    setter.active = true;
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 1);
  };
  tool.deselected = [&setter, &annotator] {
    setter.active = false;
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 0);
  };
  annotator.draw = [&p, &setter](HostAnnotatorMessage& m) -> HostErr {
    if (!setter.hint.shown || tools::hintExpired(setter.hint.stamp, GetTickCount()) ||
        !sAIDocumentView || !sAIAnnotatorDrawer)
      return 0;
    HostViewPoint at{};
    if (sAIDocumentView->FixedArtworkPointToViewPoint(m.view, &setter.cursorPoint, &at) != 0)
      return 0;
    // Off the pointer at the annotations' scale; the label itself at the interface's.
    at.h += int32_t(12 * p.annotationScale);
    at.v += int32_t(-9 * p.annotationScale);
    const tools::HintColors colors{{0x3333, 0x3333, 0x3333}, 0.75, {0xFFFF, 0xFFFF, 0xFFFF}};
    tools::drawHintLabel(m.drawer, at, setter.hint.text, colors, p.uiScale);
    return 0;
  };
}

// The main panel, built in code over the object's panel record and remembered records;
// its Randomize runs the engine as the recorded actions do, and its buttons follow the
// selection.
void installMainPanel(ScatterlyPlugin& p) {
  static panel::PanelModel model;
  model = {&p.panelSettings, &p.lastUsedSettings, &p.preferences.ignoreGrouping};
  model.textAsCharacters = &p.preferences.textAsCharacters;
  model.applyImmediately = &p.preferences.applyImmediately;
  model.setValues = &p.preferences;
  model.setReferencePoint = [&p] {
    if (!p.tools.empty()) tools::startReferencePointSetter(pointSetter(), p.tools.front().handle);
  };
  model.pointFrame = [&p] { return documentFrame(p); };
  // Only a built panel has taken them (and may have changed them).
  static bool taken = false;
  taken = false;
  p.hooks.keepPanelValues = [&p] {
    if (taken) panel::givePanelPreferences(model, p.preferences);
  };
  model.selectionColors = [&p](const KindSettings& settings) {
    Generators& g = generators();
    RandomizeContext context{
        g.draws, g.seeds, p.documentScale, p.docColorModel, p.preferences.textAsCharacters, false};
    std::vector<HostColor> colours;
    collectSelectionColors(settings, context, colours);
    return colours;
  };
  model.previewDraws = &generators().draws;
  model.documentColorModel = [&p] { return int32_t(p.docColorModel); };
  model.uiScale = [&p] { return p.uiScale; };
  model.randomize = [&p](const KindSettings& settings, bool ignoreGrouping) {
    Generators& g = generators();
    PlaybackContext context{g.draws,         g.seeds,
                            g.shuffle,       p.preferences.textAsCharacters,
                            p.documentScale, p.docColorModel};
    randomizeTargetedArt(context, settings, ignoreGrouping);
  };
  pluginbase::PanelRow* row = p.panelNamed("Scatterly");
  if (!row) return;
  // The companion says the saved settings changed: the flyout lists them again.
  p.hooks.refreshSavedSettings = [&p] {
    if (pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly"); panelRow && panelRow->dialog)
      panel::refreshSavedSettings(panelRow->dialog);
  };
  p.hooks.panelsDestroyed = [] { panel::releaseColorSection(); };
  model.startPreviewAnimation = [&p] { p.startMessageTimer(); };
  p.hooks.animatePreviewStrip = [&p] {
    pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly");
    return panel::animatePreviewStrip(panelRow ? panelRow->dialog : nullptr);
  };
  row->build = [&p](ADMDialogRef dialog) {
    // The banner preferences are read at start-up, before the panels are made.
    model.banners = p.preferences.panelBanners;
    model.helpButtons = p.preferences.helpButtons;
    panel::takePanelPreferences(model, p.preferences);
    taken = true;
    panel::bindPanelModel(&model);
    return panel::initScatterlyPanel(dialog);
  };
  const auto dialog = [&p]() -> ADMDialogRef {
    pluginbase::PanelRow* panelRow = p.panelNamed("Scatterly");
    return panelRow ? panelRow->dialog : nullptr;
  };
  // What each notice brings up to date in the panel, after the object's own reaction.
  const auto follow = [&p](const char* type, std::function<void(const HostNotifierMessage&)> f) {
    for (pluginbase::NotifierRow& n : p.notifierRows)
      if (pluginbase::sameName(n.type, type))
        n.react = [before = std::move(n.react), f](const HostNotifierMessage& m) {
          if (before) before(m);
          f(m);
        };
  };
  for (const char* type :
       {"AI Preference Changed Notifier", "AI Current Coordinate System Changed Notifier",
        "AI Document Ruler Origin Changed Notifier", "AI Document Ruler Unit Changed Notifier",
        "AI Document Changed Notifier", "AI Doc Swatches Selection Changed Notifier",
        "AI Document Scale Converted Notifier"})
    follow(type,
           [dialog](const HostNotifierMessage&) { panel::refreshPanelUnitsAndButtons(dialog()); });
  follow("AI Art Selection Changed Notifier", [dialog](const HostNotifierMessage&) {
    panel::refreshPanelUnitsAndButtons(dialog());
    panel::selectionChanged(dialog());
  });
  follow("AI Art Custom Color Changed Notifier", [&p, dialog](const HostNotifierMessage&) {
    panel::refreshPanelColors(dialog(), false, p.docColorModel);
  });
  follow("AI Document Opened Notifier", [&p, dialog](const HostNotifierMessage&) {
    panel::refreshPanelColors(dialog(), false, p.docColorModel);
    panel::refreshPanelUnitsAndButtons(dialog());
  });
  // The object reads the new model; the panel's colours convert only when it changed.
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, "AI Document Color Model Changed Notifier"))
      n.react = [&p, dialog, before = std::move(n.react)](const HostNotifierMessage& m) {
        const int16_t was = p.docColorModel;
        if (before) before(m);
        if (p.docColorModel != was) panel::colorModelChanged(dialog(), p.docColorModel);
      };
}

}  // namespace scatterly
