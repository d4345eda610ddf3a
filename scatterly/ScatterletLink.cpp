// The Scatterlet tool given to the plug-in object: its tool row, annotator, values and
// options kept in the preferences.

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

// The Scatterlet tool (the second tool row and annotator): its values and options live in
// the preferences, its draws come from the plug-in's Twister reseeded at every press.
tools::ScatterletTool& scatterletTool() {
  // Built on the first call and kept for the module's life, so the references captured by the
  // callbacks below stay valid.
  static tools::ScatterletTool tool;
  return tool;
}

}  // namespace

// Wires the one tool object to the plug-in: values are copied in from the preferences, callbacks
// are set, then the second tool row, the second annotator and the matching notifier rows are
// pointed at it. The lambdas keep references to p, so p has to outlive them, and its rows must
// exist before this call.
void installScatterletTool(ScatterlyPlugin& p) {
  tools::ScatterletTool& t = scatterletTool();
  // Clears in place whatever an earlier install left, so the object's address does not change.
  t = {};
  Generators& g = generators();
  t.draws = &g.draws;
  t.annotation.scale = p.preferences.sliderScale;
  t.annotation.offset = p.preferences.sliderOffset;
  t.annotation.rotation = p.preferences.sliderRotation;
  t.annotation.sync();
  t.colorIndex = p.preferences.annotationColor;
  t.ignoreGrouping = p.preferences.toolIgnoreGrouping;
  t.nextSeed = [&g] { return static_cast<uint32_t>(g.seeds.nextRandomSeed()); };
  t.now = [] { return static_cast<uint32_t>(GetTickCount()); };
  // The high bit says the key is down, the low bit is its toggle state: Caps Lock on but not held
  // gives 1, and 1 & 0x8000 is 0.
  t.keyDown = [](int32_t key) { return (GetKeyState(key) & 0x8000) != 0; };
  t.setCursor = [&p](int32_t cursor) {
    HostAccessRef access = nullptr;
    if (sSPAccess && sAIUser && sSPAccess->GetPluginAccess(p.pluginRef, &access) == 0)
      sAIUser->SetCursor(cursor, access);
  };
  t.broadcastKeys = [&p](uint8_t tool, uint8_t state) {
    // Kept in p rather than in a local, so the bytes Notify is pointed at still exist after this
    // callback returns.
    p.keyHint = {tool, state};
    if (sAINotifier)
      sAINotifier->Notify(pluginbase::suitenotifier::kToolKeysShow, p.keyHint.data());
  };
  t.metrics.toView = [](HostRealPoint a) {
    HostViewPoint v{};
    if (sAIDocumentView) sAIDocumentView->ArtworkPointToViewPoint(nullptr, &a, &v);
    return v;
  };
  // The scales and the constrain angle are refreshed even with no document open; ruler units,
  // density and zoom then keep their last values.
  t.refreshZoom = [&t, &p] {
    t.metrics.s = p.annotationScale;
    t.documentScale = p.documentScale;
    t.in.constrainAngle = p.preferences.constrainAngle;
    double zoom = 1;
    if (!qxshared::documentOpen()) return;
    t.in.rulerUnits = qxshared::getRulerUnits();
    double display = 1;
    if (sAIDocumentView && sAIDocumentView->GetDisplayScale(nullptr, &display) == 0)
      t.highDensity = display == 2;
    // A zoom reported as 0 is stored as 0.01, so this never puts 0 into metrics.z.
    if (sAIDocumentView && sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom) == 0)
      t.metrics.z = zoom == 0 ? 0.01 : zoom;
  };
  t.refreshView = [&t, &p] {
    // Mirrors the loading at the top of the installer, and comes before the early return so the
    // values reach the preferences even with no document open. A new kept value has to be added in
    // both places.
    p.preferences.sliderScale = t.annotation.scale;
    p.preferences.sliderOffset = t.annotation.offset;
    p.preferences.sliderRotation = t.annotation.rotation;
    p.preferences.annotationColor = t.colorIndex;
    p.preferences.toolIgnoreGrouping = t.ignoreGrouping;
    // Cleared first, so that a return below leaves null and not the handle of an earlier view.
    t.currentView = nullptr;
    HostRealRect bounds{};
    if (!qxshared::documentOpen() || !sAIDocumentView || !sAIAnnotator ||
        sAIDocumentView->GetDocumentViewBounds(nullptr, &bounds) != 0)
      return;
    HostDocumentView front = nullptr;
    if (sAIDocumentView->GetNthDocumentView(0, &front) == 0) t.currentView = front;
    // The bottom right of the visible artwork, converted to view coordinates, gives the view's
    // extent: a corner landing at (1200, 800) invalidates from (0, 0) to (1200, 800).
    const HostRealPoint corner{bounds.right, bounds.bottom};
    HostViewPoint v{};
    sAIDocumentView->ArtworkPointToViewPoint(nullptr, &corner, &v);
    const HostViewRect all{0, 0, v.h, v.v};
    sAIAnnotator->InvalAnnotationRect(nullptr, &all);
  };
  t.invalidateHint = [&t, &p](HostRealPoint before, HostRealPoint now) {
    tools::invalidateHintLabels(before, now, p.uiScale, t.hintShown, t.hintStamp, GetTickCount());
  };
  t.loadImage = [&p](int32_t id, const uint8_t*& bytes, uint32_t& size) {
    return qxartkit::loadPNGIResource(p.pluginRef, id, bytes, size);
  };
  t.boolPreference = [](const char* key) {
    HostBool value = false;
    if (sAIPreference) sAIPreference->GetBooleanPreference(nullptr, key, &value);
    return value != 0;
  };
  // Switches off the S and B ranges and leaves the other settings at their defaults. It uses the
  // same draws object as t.draws, so recolouring shares one sequence with the tool's own draws.
  t.randomizeHue = [&p, &g](HostArtHandle art) {
    KindSettings hues;
    hues.kind = kColor;
    hues.colorS_rangeEnable = 0;
    hues.colorB_rangeEnable = 0;
    RandomizeContext context{
        g.draws, g.seeds, p.documentScale, p.docColorModel, p.preferences.textAsCharacters, false};
    randomizeArtColors(art, hues, context);
  };
  t.optionsDialog = [&t, &p] {
    return tools::runToolPreferencesDialog(
        p.pluginRef, t.colorIndex, t.ignoreGrouping,
        [](const std::string& topic) { qxshared::showHelpPage(kProductIdentifier, topic); });
  };
  t.in.valueDialog = [&p](int32_t part, double& value) {
    return tools::runValueDialog(p.pluginRef, part, value, qxshared::getRulerUnits());
  };
  // Everything past here needs the second row of both tables; without it the notifier rows are
  // left alone too. The annotator is captured by reference, so p.annotators must not move its
  // elements afterwards.
  if (p.tools.size() < 2 || p.annotators.size() < 2) return;
  pluginbase::ToolRow& row = p.tools[1];
  pluginbase::AnnotatorRow& annotator = p.annotators[1];
  row.selected = [&t, &annotator] {
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 1);
    t.toolSelect();
  };
  row.deselected = [&t, &annotator] {
    if (sAIAnnotator && annotator.handle) sAIAnnotator->SetAnnotatorActive(annotator.handle, 0);
    t.toolDeselect();
  };
  row.editOptions = [&t] { return t.toolEditOptions(); };
  row.trackCursor = [&t](HostToolMessage& m) { return t.toolTrackCursor(m); };
  row.mouseDown = [&t](HostToolMessage& m) { return t.toolMouseDown(m); };
  row.mouseDrag = [&t](HostToolMessage& m) { return t.toolMouseDrag(m); };
  row.mouseUp = [&t](HostToolMessage& m) { return t.toolMouseUp(m); };
  annotator.draw = [&t, &p](HostAnnotatorMessage& m) -> HostErr {
    if (!t.toolActive) return 0;
    t.drawToolAnnotation(
        m.drawer, m.view, m.invalidationRects, m.invalidationRectCount,
        [&t, &p, &m](HostAnnotatorDrawer drawer) {
          // The keys' temporary messages win over the hint while they last.
          static constexpr const char* kMessages[] = {
              "", "Change Annotation Color", "Ignore Grouping Enabled", "Ignore Grouping Disabled"};
          const uint32_t now = GetTickCount();
          // The range check keeps tempMessage a valid index into kMessages, where 0 means no
          // message.
          const bool message =
              t.tempMessage > 0 && t.tempMessage <= 3 && !tools::hintExpired(t.tempStamp, now);
          // A live message is drawn even when the hint is hidden or expired. With tempMessage at
          // 0, the hint needs both hintShown and an unexpired stamp.
          if ((!message && (!t.hintShown || tools::hintExpired(t.hintStamp, now))) ||
              !sAIDocumentView)
            return;
          const std::string text = message ? kMessages[t.tempMessage] : t.hintText;
          HostViewPoint at{};
          if (sAIDocumentView->FixedArtworkPointToViewPoint(m.view, &t.cursorPoint, &at) != 0)
            return;
          // Off the pointer at the annotations' scale; the label itself at the interface's.
          at.h += int32_t(12 * p.annotationScale);
          // The cast cuts toward zero: at scale 1.5 the offset is 18 in h and -13 in v, from
          // -13.5.
          at.v += int32_t(-9 * p.annotationScale);
          const tools::HintColors colors{{0x3333, 0x3333, 0x3333}, 0.75, {0xFFFF, 0xFFFF, 0xFFFF}};
          tools::drawHintLabel(drawer, at, text, colors, p.uiScale);
        });
    return 0;
  };
  // A selection change rebuilds the tool's selection, except the one its hue button made.
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, "AI Art Selection Changed Notifier"))
      n.react = [&t, before = std::move(n.react)](const HostNotifierMessage& m) {
        // The row's earlier reaction was moved into before, so it still runs, and runs first.
        if (before) before(m);
        if (!t.toolActive) return;
        // The flag is spent by one notification: with the tool active, the first after the hue
        // change is swallowed and the next one rebuilds again.
        if (t.hueApplied) t.hueApplied = false;
        else t.refreshToolAnnotations();
      };
  // A tool lent for a while (a modifier held) hides the control until this one is back.
  for (pluginbase::NotifierRow& n : p.notifierRows)
    if (pluginbase::sameName(n.type, hostmsg::kEffectiveToolChangedNotifier))
      n.react = [&t, name = row.name, before = std::move(n.react)](const HostNotifierMessage& m) {
        if (before) before(m);
        const auto* data = static_cast<const HostEffectiveToolChangedData*>(m.notifyData);
        // Missing data or a missing tool name counts as another tool. The tool's own name was
        // captured at install, so the row is not read here.
        t.effectiveToolChanged(data != nullptr && data->toolName != nullptr &&
                               pluginbase::sameName(data->toolName, name));
      };
}

}  // namespace scatterly
