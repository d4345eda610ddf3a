// The Offset and Block Shadow panels inside the module: what they reach of the module
// through their context, the effects' state and the host's styles.
#include "vestora/offset/panels/InstallOffsetPanels.h"

#include <windows.h>
// Pictures of a window are a service of the Windows stand-in only.
#if __has_include(<qxwin_test.h>)
#include <qxwin_test.h>
#define QX_HAVE_WINDOW_PICTURES 1
#endif

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>

#include "eve/Layout.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/offset/panels/ComplexStrokes.h"
#include "products/shared/EffectInstances.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/settings/SettingsDialogs.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/offset/effect/BlockShadowInstances.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/InstallOffsetEffect.h"
#include "vestora/offset/effect/StepColors.h"
#include "plugin_base/HostUIHelpers.h"
#include "vestora/effect_panels/PanelSettingsDialogs.h"
#include "vestora/effect_panels/PanelTargets.h"

namespace vestora {

namespace {

OffsetPanel* gOffset = nullptr;
BlockShadowPanel* gShadow = nullptr;
PartContext* gContext = nullptr;
// The stroke parameters of the complex-stroke test; taken when the application has
// started, absent on hosts without them.
const HostBeautifulStrokesSuite* gStrokes = nullptr;

// The two effects the panels edit.
enum class Effect { Offset, BlockShadow };

HostLiveEffectHandle effectHandle(Effect e) {
  OffsetEffectState* state = offsetEffectState();
  if (!state) return nullptr;
  return e == Effect::Offset ? state->offsetEffect : state->shadowEffect;
}

// The document and preferences as the module's state has them now.
template <class Panel>
void withContext(Panel& panel) {
  if (!gContext) return;
  const VestoraState& s = gContext->state;
  panel.documentScale = s.documentScale > 0 ? s.documentScale : 1;
  panel.colorModel = static_cast<int16_t>(s.documentColorModel == 1 ? 1 : 2);
  panel.banners = s.showPanelBanners;
  // "BrivelHelpButtons": on unless the user turned the help buttons off.
  HostBool help = 1;
  if (!sAIPreference ||
      sAIPreference->GetBooleanPreference(nullptr, "BrivelHelpButtons", &help) != 0)
    help = 1;
  panel.helpButtons = help != 0;
}

// A modal dialog of the module's layouts with the Offset panel as its user data; the item
// that ended it.
int32_t runLayoutDialog(const char* name, int32_t layout, ADMDialogInitProc init) {
  return gContext ? Eve::runModalLayout(gContext->pluginRef(), name, layout, init,
                                        reinterpret_cast<intptr_t>(gOffset))
                  : 0;
}

// The panels' entries, and the entries of their tools once the tools' part linked them.
OffsetPanelEntries gEntries;

// Makes the tool the host's current tool (a panel's banner was clicked).
void selectTool(ToolId tool) {
  if (gContext && sAITool) sAITool->SetSelectedTool(gContext->toolHandle(tool));
}

// A tool's preferences dialog, run as the toolbox runs it.
void showToolPreferences(ToolId tool) {
  if (gContext) gContext->editToolOptions(tool);
}

// One key of instance n through the shell's setters.
bool writeKey(Effect e, HostArtHandle art, int32_t n, const char* key, const EffectValue& v) {
  const HostLiveEffectHandle effect = effectHandle(e);
  return std::visit(
      [&](const auto& value) -> bool {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, double>)
          return qxshared::setEffectRealParam(art, effect, n, key, value);
        else if constexpr (std::is_same_v<T, int32_t>)
          return qxshared::setEffectIntegerParam(art, effect, n, key, value);
        else if constexpr (std::is_same_v<T, bool>)
          return qxshared::setEffectBooleanParam(art, effect, n, key, value);
        else {
          qxshared::setEffectColorParam(art, effect, n, key, value);
          return true;
        }
      },
      v);
}

int32_t countOf(Effect e, HostArtHandle art) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, effectHandle(e), total, pre);
  return total;
}

// The parameters of Offset instance n of the art, read by the effect's reader.
bool readOffsetInstance(HostArtHandle art, int32_t n, OffsetParams& out) {
  OffsetEffectState* state = offsetEffectState();
  if (!state) return false;
  qxshared::ParsedStyle style(art);
  if (!style.parseable()) return false;
  HostDictionaryRef params = nullptr;
  HostParserLiveEffect entry =
      qxshared::findEffectInstance(style.parser(), effectHandle(Effect::Offset), n);
  if (!entry || sAIArtStyleParser->GetLiveEffectParams(entry, &params) != 0 || !params)
    return false;
  readOffsetParameters(*state, out, params);
  sAICountedObject->Release(params);
  return true;
}

// Every key of the panel parameters into Offset instance n.
bool writeOffsetInstance(HostArtHandle art, int32_t n, const OffsetParams& params) {
  static const char* const kKeys[] = {
      "distance",        "distanceistotal",  "bothsides",
      "cornertype",      "miterlimit",       "positioning",
      "stepcount",       "loopsinvert",      "useeasing",
      "easingvalue",     "userandomization", "randomizationvalue",
      "randomseed",      "useopacity",       "opacityvalue",
      "knockoutgroup",   "strokeop",         "strokecolorfromgradient",
      "strokeweight",    "fillop",           "fillcolorfromgradient",
      "groupsascompound"};
  const OffsetParams& p = params;
  const EffectValue values[] = {p.distance,
                                p.distanceIsTotal != 0,
                                p.bothSides != 0,
                                p.cornerType,
                                p.miterLimit,
                                p.positioning,
                                p.stepCount,
                                p.loopsInvert != 0,
                                p.useEasing != 0,
                                p.easingValue,
                                p.useRandomization != 0,
                                p.randomizationValue,
                                p.randomSeed,
                                p.useOpacity != 0,
                                p.opacityValue,
                                p.knockoutGroup != 0,
                                p.strokeOp,
                                p.strokeColorFromGradient != 0,
                                p.strokeWeight,
                                p.fillOp,
                                p.fillColorFromGradient != 0,
                                p.groupsAsCompound != 0};
  if (countOf(Effect::Offset, art) < n + 1) return false;
  for (size_t i = 0; i < std::size(kKeys); ++i)
    writeKey(Effect::Offset, art, n, kKeys[i], values[i]);
  for (auto [key, colour] : {std::pair{"strokecolor", &p.strokeColor},
                             {"strokegradient", &p.strokeGradient},
                             {"fillcolor", &p.fillColor},
                             {"fillgradient", &p.fillGradient}})
    writeKey(Effect::Offset, art, n, key, *colour);
  return true;
}

// A new Offset instance of the panel parameters as the art's last post-effect, or its last
// pre-effect when it goes above the strokes.
bool addOffsetInstance(HostArtHandle art, bool aboveStrokes) {
  OffsetEffectState* state = offsetEffectState();
  if (!state) return false;
  qxshared::ParsedStyle style(art);
  HostDictionaryRef params = nullptr;
  if (!style.parseable() || sAILiveEffect->CreateLiveEffectParameters(&params) != 0 || !params)
    return false;
  writeOffsetParameters(*state, params);
  const HostStyleParser parser = style.parser();
  HostParserLiveEffect entry = nullptr;
  const bool added =
      sAIArtStyleParser->NewParserLiveEffect(effectHandle(Effect::Offset), params, &entry) == 0 &&
      (aboveStrokes ? sAIArtStyleParser->InsertNthPreEffect(
                          parser, sAIArtStyleParser->CountPreEffects(parser), entry)
                    : sAIArtStyleParser->InsertNthPostEffect(
                          parser, sAIArtStyleParser->CountPostEffects(parser), entry)) == 0 &&
      style.apply();
  sAICountedObject->Release(params);
  return added;
}

// The note the Offset rendering gives its paths.
constexpr const char* kOffsetNote = "QXVE1Offset";
// The stroke weight that marks result paths that must end up unpainted.
constexpr double kUnpaintedMarkWeight = 27.5;

bool hasOffsetNote(HostArtHandle art) {
  if (!sAIArt->HasNote(art)) return false;
  pluginbase::HostString note = pluginbase::HostString::fromUTF16(u"");
  char text[64];
  size_t length = 0;
  return sAIArt->GetNote(art, note.get()) == 0 &&
         sAIUnicodeString->GetUTF8(note.get(), text, sizeof text, &length) == 0 &&
         std::string_view(text, length) == kOffsetNote;
}

// Turns the art's Offset result at the panel's instance into plain paths next to it and
// removes its Offsets. The effect is removed only when paths were produced; on every
// failure the art keeps its Offsets and no duplicate is left behind.
bool detachOffsetArt(OffsetPanel& panel, HostArtHandle art, std::vector<HostArtHandle>& out,
                     bool above) {
  if (!sOffsetExpand) return false;
  const int16_t order = above ? hostart::kPlaceAbove : hostart::kPlaceBelow;
  HostArtHandle duplicate = nullptr;
  if (sAIArt->DuplicateArt(art, order, art, &duplicate) != 0 || !duplicate) return false;
  OffsetParams instance;
  bool marked = false;
  if (readOffsetInstance(duplicate, panel.selectedIndex, instance) && instance.fillOp == 1 &&
      instance.strokeOp == 1) {
    ParamColor black;
    black.resetForDocument();
    writeKey(Effect::Offset, duplicate, panel.selectedIndex, "strokeop", int32_t{5});
    writeKey(Effect::Offset, duplicate, panel.selectedIndex, "strokecolor", black);
    writeKey(Effect::Offset, duplicate, panel.selectedIndex, "strokeweight", kUnpaintedMarkWeight);
    marked = true;
  }
  // The expansion takes the duplicate's place next to the art.
  HostArtHandle expanded = nullptr;
  const bool made = sOffsetExpand->Expand(duplicate, 0, 0) == 0 &&
                    (above ? sAIArt->GetArtPriorSibling(art, &expanded)
                           : sAIArt->GetArtSibling(art, &expanded)) == 0 &&
                    expanded && expanded != art;
  if (!made) {
    if (sAIArt->ValidArt(duplicate, 1)) sAIArt->DisposeArt(duplicate);
    return false;
  }
  ArtList paths;
  if (pluginbase::artType(expanded) == hostart::kGroup)
    collectPathArt(expanded, paths, false, false);
  else paths.push_back(expanded);
  if (!above) std::reverse(paths.begin(), paths.end());
  std::vector<HostArtHandle> detached;
  for (HostArtHandle path : paths) {
    if (!hasOffsetNote(path)) continue;
    sAIArt->DeleteNote(path);
    HostPathStyle style{};
    HostBool advanced = 0;
    if (marked && sAIPathStyle->GetPathStyle(path, &style, &advanced) == 0 && style.strokePaint &&
        style.stroke.width == kUnpaintedMarkWeight) {
      HostPathStyle none{};
      none.fill.color.kind = none.stroke.color.kind = colorkind::kNone;
      none.resolution = 800;
      sAIPathStyle->SetPathStyle(path, &none);
    }
    if (path != expanded) sAIArt->ReorderArt(path, order, expanded);
    detached.push_back(path);
  }
  if (std::find(detached.begin(), detached.end(), expanded) == detached.end())
    sAIArt->DisposeArt(expanded);
  if (detached.empty()) return false;
  qxshared::removeEffectFromArt(art, effectHandle(Effect::Offset));
  out.insert(out.end(), detached.begin(), detached.end());
  return true;
}

// The shell destroys the panels' dialogs; the panels only forget them.
void forgetDialog(ADMDialogRef d) {
  if (gOffset && gOffset->dialog == d) gOffset->dialog = nullptr;
  if (gShadow && gShadow->dialog == d) gShadow->dialog = nullptr;
}

// The refresh entries that both panels have: each brings the panel up to date with the
// document first.
template <class Panel>
void wireRefreshes(EffectPanelHooks& h, Panel& panel, void (Panel::*update)(),
                   void (Panel::*load)(), void (Panel::*units)()) {
  h.updateFromSelection = [&panel, update] {
    withContext(panel);
    (panel.*update)();
  };
  h.refreshValues = [&panel, load] {
    withContext(panel);
    (panel.*load)();
  };
  h.refreshUnits = [&panel, units] { (panel.*units)(); };
}

// A panel's entry from its traits: its row (a Window menu item of the panel's name), the
// Apply button that needs a document, the shared settings folders.
template <class Panel>
PanelEntry panelEntryOf(const char* menuKey) {
  const EffectPanelTraits& traits = Panel::kTraits;
  PanelEntry entry{.names = {traits.name, traits.dialogId, 0, traits.bannerIcon, traits.plainIcon,
                             menuKey, traits.name}};
  entry.documentItem = traits.applyButton;
  entry.sharedSettings = true;
  return entry;
}

// The build entry of a panel: the dialog the shell made is given the panel, built, and
// forgotten by the panel when the shell destroys it.
template <class Panel>
std::function<ADMErr(ADMDialogRef)> buildEntry(Panel& panel, ADMErr (*build)(ADMDialogRef)) {
  return [&panel, build](ADMDialogRef d) {
    withContext(panel);
    admDialogSuite->SetUserData(d, reinterpret_cast<intptr_t>(&panel));
    const ADMErr err = build(d);
    admDialogSuite->SetDestroyProc(d, forgetDialog);
    return err;
  };
}

bool pickHostColor(HostColor& colour) {
  const auto* suite = gContext ? static_cast<const HostPaintStyleSuite*>(gContext->applicationSuite(
                                     pluginbase::ApplicationSuite::PaintStyle))
                               : nullptr;
  return suite && suite->DisplayColorPicker(&colour);
}


// 200 samples of a gradient through the effect's step colours (the ramp positions k / 199).
bool sampleGradient(const ParamColor& gradient, double (*colours)[3], double* opacities) {
  constexpr int kSamples = 200;
  std::vector<double> distances(kSamples);
  for (int k = 0; k < kSamples; ++k) distances[k] = 0.0025 + 0.005 * k;
  ParamColor working = gradient;
  std::vector<HostColor> steps;
  std::vector<double> alpha;
  gradientStepColors(distances, working, steps, alpha);
  if (steps.size() != kSamples) return false;
  for (int k = 0; k < kSamples; ++k) {
    ParamColor c;
    c.assignFromAIColor(steps[k]);
    if (c.kind == colorkind::kGray) {
      for (int j = 0; j < 3; ++j) colours[k][j] = 1 - c.component(0);
    } else {
      c.toRGB();
      for (int j = 0; j < 3; ++j) colours[k][j] = c.component(j);
    }
    opacities[k] = alpha.size() == kSamples ? alpha[k] : 1;
  }
  return true;
}

// Selects every visible, unlocked art that carries an Offset; true when any was found.
bool selectOffsets() {
  if (!sAIArtSet) return false;
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::collectVisibleArt(set, count);
  std::vector<HostArtHandle> kept;
  for (HostArtHandle art : takeArtSet(set))
    if (countOf(Effect::Offset, art) > 0) kept.push_back(art);
  if (kept.empty()) return false;
  selectOnly(kept);
  pluginbase::setUndoRedoNames("Select QX Offsets");
  return true;
}

void wireOffset(EffectHooks& hooks, OffsetPanel& panel) {
  EffectInstanceAccess<OffsetParams>& a = panel.instances;
  a.count = [](HostArtHandle art) { return countOf(Effect::Offset, art); };
  a.countInStyle = [](HostArtStyleHandle style) {
    int32_t total = 0, pre = 0;
    qxshared::countEffectInstancesInStyle(style, effectHandle(Effect::Offset), total, pre);
    return total;
  };
  a.read = readOffsetInstance;
  a.write = [](HostArtHandle art, int32_t n, const char* key, const EffectValue& v) {
    return writeKey(Effect::Offset, art, n, key, v);
  };
  a.writeAll = writeOffsetInstance;
  a.add = [](HostArtHandle art, const OffsetParams&, bool above) {
    return addOffsetInstance(art, above);
  };
  a.remove = [](HostArtHandle art) {
    qxshared::removeEffectFromArt(art, effectHandle(Effect::Offset));
  };
  a.detach = [&panel](HostArtHandle art, std::vector<HostArtHandle>& out) {
    OffsetParams first;
    // Above or below as the instance's positioning says (0: above the original).
    const bool above = readOffsetInstance(art, 0, first) && first.positioning == 0;
    detachOffsetArt(panel, art, out, above);
  };
  panel.pickColor = pickHostColor;
  panel.sampleGradient = sampleGradient;
  panel.pickGradient = [](ADMItemRef swatch) {
    return gContext
               ? Eve::runModalLayout(gContext->pluginRef(), "LOGradientPickerDLOG", 16018,
                                     initGradientPickerDialog, reinterpret_cast<intptr_t>(swatch))
               : 0;
  };
  panel.runSeedDialog = [](OffsetPanel& panel) {
    return gContext ? Eve::runModalLayout(gContext->pluginRef(), "LORandomSeed", 16014,
                                          initRandomSeedDialog, reinterpret_cast<intptr_t>(&panel))
                    : 0;
  };
  panel.hasComplexStroke = [](HostArtHandle art) {
    return pluginbase::artType(art) != hostart::kGroup && hasComplexStroke(art, gStrokes);
  };
  panel.holdsNibwave = holdsNibwaveArt;
  panel.runModal = runLayoutDialog;
  panel.showToolPreferences = [] { showToolPreferences(gEntries.offsetTool); };
  panel.selectTool = [] { selectTool(gEntries.offsetTool); };
  panel.skipNextSelectionRefresh = [] {
    if (gContext) gContext->state.skipNextSelectionChange = true;
  };

  PanelEntry entry = panelEntryOf<OffsetPanel>("QX Offset Panel Menu Item");
  entry.stopsOnFailure = true;
  gEntries.offset = hooks.addPanel(std::move(entry));
  hooks.effectSelect(kOffsetEffectName).select = [](int32_t) { return selectOffsets(); };
  EffectPanelHooks& h = hooks.panel(gEntries.offset);
  h.build = buildEntry(panel, buildOffsetPanelLayout);
  h.collectTargets = [&panel] { return panel.hasTargets(); };
  wireRefreshes(h, panel, &OffsetPanel::updateOffsetPanelFromSelection,
                &OffsetPanel::loadOffsetPanelItems, &OffsetPanel::refreshOffsetPanelUnits);
  // Without its dialog the Offset panel keeps its list until the dialog is made.
  h.fillSettingsList = [&panel] {
    if (panel.dialog) panel.refreshSettingsMenu();
  };
  h.refreshColorSwatches = [&panel](bool changed) {
    withContext(panel);
    panel.refreshOffsetColorSwatches(changed);
  };
  h.rescaleLengths = [&panel](double ratio, double newScale) {
    panel.params.distance /= ratio;
    panel.params.strokeWeight /= ratio;
    panel.documentScale = newScale;
    panel.refreshOffsetPanelScale();
  };
  hooks.offsetGradients.revalidateGradientReference = [&panel](bool stroke) {
    return revalidateGradientReference(stroke ? panel.params.strokeGradient
                                              : panel.params.fillGradient);
  };
  hooks.offsetGradients.refreshGradientSwatch = [&panel](bool stroke) {
    panel.refreshOffsetGradientSwatch(stroke);
  };
  // The gradient swatches follow the document's gradients: looked up again (and redrawn)
  // after a change of the swatch list, redrawn when the reference moved with a document
  // change.
  OffsetGradientHooks& gradients = hooks.offsetGradients;
  h.swatchesChanged = [&gradients] {
    for (bool stroke : {true, false}) {
      if (gradients.revalidateGradientReference) gradients.revalidateGradientReference(stroke);
      if (gradients.refreshGradientSwatch) gradients.refreshGradientSwatch(stroke);
    }
  };
  h.documentChanged = [&gradients] {
    for (bool stroke : {true, false})
      if (gradients.revalidateGradientReference && gradients.revalidateGradientReference(stroke) &&
          gradients.refreshGradientSwatch)
        gradients.refreshGradientSwatch(stroke);
  };
}

void wireBlockShadow(EffectHooks& hooks, BlockShadowPanel& panel) {
  EffectInstanceAccess<BlockShadowParams>& a = panel.instances;
  a.count = [](HostArtHandle art) { return countOf(Effect::BlockShadow, art); };
  a.read = [](HostArtHandle art, int32_t n, BlockShadowParams& out) {
    OffsetEffectState* state = offsetEffectState();
    if (!state) return false;
    std::vector<BlockShadowParams> found;
    readBlockShadowInstances(*state, art, found, n);
    if (found.empty()) return false;
    out = found.front();
    return true;
  };
  a.write = [](HostArtHandle art, int32_t n, const char* key, const EffectValue& v) {
    return writeKey(Effect::BlockShadow, art, n, key, v);
  };
  a.writeAll = [](HostArtHandle art, int32_t n, const BlockShadowParams&) {
    OffsetEffectState* state = offsetEffectState();
    return state && writeBlockShadowInstance(*state, art, n);
  };
  a.add = [](HostArtHandle art, const BlockShadowParams&, bool) {
    OffsetEffectState* state = offsetEffectState();
    return state && addBlockShadowInstance(*state, art);
  };
  a.remove = [](HostArtHandle art) {
    qxshared::removeEffectFromArt(art, effectHandle(Effect::BlockShadow));
  };
  a.detach = [](HostArtHandle art, std::vector<HostArtHandle>& out) {
    if (OffsetEffectState* state = offsetEffectState()) detachBlockShadows(*state, art, out);
  };
  panel.pickColor = pickHostColor;
  panel.holdsNibwave = holdsNibwaveArt;
  panel.runModal = runLayoutDialog;
  panel.showToolPreferences = [] { showToolPreferences(gEntries.blockShadowTool); };
  panel.selectTool = [] { selectTool(gEntries.blockShadowTool); };
  panel.toVanishingPoint = [](HostArtHandle art, int32_t n) {
    OffsetEffectState* state = offsetEffectState();
    if (!state) return ShadowConversion::kNotPossible;
    switch (convertBlockShadowToVanishingPoint(*state, art, n)) {
      case VanishingPointConversion::converted: return ShadowConversion::kConverted;
      case VanishingPointConversion::notPossible: return ShadowConversion::kNotPossible;
      default: return ShadowConversion::kAlreadyThatType;
    }
  };
  panel.toStandard = [](HostArtHandle art, int32_t n) {
    if (OffsetEffectState* state = offsetEffectState())
      convertBlockShadowToStandard(*state, art, n);
  };
  panel.documentToRuler = [](HostRealPoint p) {
    HostRealPoint out = p;
    if (OffsetEffectState* state = offsetEffectState())
      documentToRulerPoint(*state, p.h, p.v, out.h, out.v);
    return out;
  };
  panel.rulerToDocument = [](HostRealPoint p) {
    HostRealPoint out = p;
    if (OffsetEffectState* state = offsetEffectState())
      rulerToDocumentPoint(*state, p.h, p.v, out.h, out.v);
    return out;
  };

  PanelEntry entry = panelEntryOf<BlockShadowPanel>("QX Block Shadow Panel Menu Item");
  gEntries.blockShadow = hooks.addPanel(std::move(entry));
  EffectPanelHooks& h = hooks.panel(gEntries.blockShadow);
  h.build = buildEntry(panel, buildBlockShadowPanelLayout);
  h.collectTargets = [&panel] {
    std::vector<HostArtHandle> targets;
    panel.collectTargets(targets);
    return !targets.empty();
  };
  wireRefreshes(h, panel, &BlockShadowPanel::updateBlockShadowPanelFromSelection,
                &BlockShadowPanel::loadBlockShadowPanelItems,
                &BlockShadowPanel::refreshBlockShadowPanelUnits);
  h.fillSettingsList = [&panel] { panel.refreshSettingsMenu(); };
  h.refreshColorSwatches = [&panel](bool) { panel.refreshBlockShadowColorSwatch(); };
  h.rescaleLengths = [&panel](double ratio, double newScale) {
    panel.params.length /= ratio;
    panel.documentScale = newScale;
    panel.refreshBlockShadowPanelMainItems();
  };
}

}  // namespace

OffsetPanel* offsetPanel() { return gOffset; }
OffsetPanelEntries& offsetPanelEntries() { return gEntries; }
BlockShadowPanel* blockShadowPanel() { return gShadow; }

void installOffsetPanels(PartContext& context) {
  EffectHooks& hooks = context.hooks;
  gContext = &context;
  gOffset = hooks.own(std::make_shared<OffsetPanel>());
  gShadow = hooks.own(std::make_shared<BlockShadowPanel>());
  gEntries = {};
  wireOffset(hooks, *gOffset);
  wireBlockShadow(hooks, *gShadow);
  // Block Shadow's lengths are rescaled before Offset's.
  hooks.scaledPanels.push_back(gEntries.blockShadow);
  hooks.scaledPanels.push_back(gEntries.offset);
  const auto plugin = [] { return gContext ? gContext->pluginRef() : HostPluginRef{}; };
  wireSettingsDialogs(gOffset->settingsFolder, plugin);
  wireSettingsDialogs(gShadow->settingsFolder, plugin);
  hooks.started.push_back([] {
    const void* strokes = nullptr;
    if (gBasicSuite &&
        gBasicSuite->AcquireSuite(HostBeautifulStrokesSuite::kName,
                                  HostBeautifulStrokesSuite::kVersion, &strokes) == 0)
      gStrokes = static_cast<const HostBeautifulStrokesSuite*>(strokes);
    if (gContext) gShadow->editedArtList = &gContext->state.rerenderedArt;
    // The effects give new instances the panels' records and show the panels on Edit.
    if (OffsetEffectState* state = offsetEffectState()) {
      // One time-warning switch for the effect and the panel's "Reset Warning Dialogs".
      gShadow->showTimeWarning.link(&state->showTimeWarning);
      state->offsetPanelParams = &gOffset->params;
      state->shadowPanelParams = &gShadow->params;
      state->showOffsetPanel = [](OffsetEffectState&, bool) {
        withContext(*gOffset);
        gOffset->updateOffsetPanelFromSelection();
      };
      state->showBlockShadowPanel = [](OffsetEffectState&, bool) {
        withContext(*gShadow);
        gShadow->updateBlockShadowPanelFromSelection();
      };
    }
  });
  hooks.stopping.push_back([] {
    if (gStrokes && gBasicSuite)
      gBasicSuite->ReleaseSuite(HostBeautifulStrokesSuite::kName,
                                HostBeautifulStrokesSuite::kVersion);
    gStrokes = nullptr;
    gShadow->showTimeWarning.link(nullptr);
    gShadow->editedArtList = &gShadow->editedArt;
    gOffset->dialog = nullptr;
    gShadow->dialog = nullptr;
    gOffset = nullptr;
    gShadow = nullptr;
    gContext = nullptr;
  });
}

bool savePanelPicture(ADMDialogRef panel, const char* path) {
#ifdef QX_HAVE_WINDOW_PICTURES
  HWND window = panel ? admDialogSuite->GetWindowRef(panel) : nullptr;
  return window && qxwinSaveWindowPNG(window, path);
#else
  (void)panel;
  (void)path;
  return false;
#endif
}

}  // namespace vestora
