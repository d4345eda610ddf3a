#include "vestora/offset/tools/InstallOffsetTools.h"

#include <memory>
#include <type_traits>

#include "plugin_base/HelpLinks.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectInstances.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/settings/VestoraFiles.h"
#include "vestora/offset/effect/BlockShadowInstances.h"
#include "vestora/offset/effect/InstallOffsetEffect.h"
#include "vestora/offset/effect/StepDistances.h"

namespace vestora {

namespace {

OffsetTools* gTools = nullptr;
PartContext* gContext = nullptr;
OffsetToolEntries gEntries;
// The live-effect names of the effects whose art the tools' select commands select.
constexpr const char* kOffsetEffect = "BRVGQXOffset";
constexpr const char* kBlockShadowEffect = "BRVGQXLongShadow";
// The Offset tool keeps a copy of its links; the module completes this set before the
// tool is made (at start-up).
OffsetEffectLinks gOffsetLinks;

OffsetEffectState& effects() { return *offsetEffectState(); }

int32_t countOf(HostArtHandle art, HostLiveEffectHandle effect) {
  int32_t total = 0, pre = 0;
  qxshared::countEffectInstances(art, effect, total, pre);
  return total;
}

// The tools' contexts with what the module's context says now.
void withContext() {
  for (ToolContext* c : {&gTools->offsetContext, &gTools->shadowContext}) {
    c->scratch = &gTools->scratch;
    c->suites = {sAIHitTest,   sAIHardSoft, sAILayer,         nullptr,
                 sAITextFrame, sAISymbol,   gTools->textRange};
    c->showHelp = [](const std::string& topic) { pluginbase::showHelpTopic(topic); };
    if (gContext) {
      VestoraState& s = gContext->state;
      c->view = &s.view;
      c->editedArt = &s.rerenderedArt;
      c->plugin = gContext->pluginRef();
      c->documentScale = s.documentScale > 0 ? s.documentScale : 1;
      c->constrainAngle = s.constrainAngle;
      c->uiScale = s.uiScaleFactor;
      const bool offset = c == &gTools->offsetContext;
      c->annotator = gContext->annotatorHandle(offset ? gEntries.offsetAnnotator
                                                      : gEntries.blockShadowAnnotator);
    }
  }
}

BlockShadowEffectLinks shadowLinks() {
  BlockShadowEffectLinks l;
  l.countInstances = [](HostArtHandle art) { return countOf(art, effects().shadowEffect); };
  l.readInstances = [](HostArtHandle art) {
    std::vector<BlockShadowParams> out;
    readBlockShadowInstances(effects(), art, out, -1);
    return out;
  };
  // The instance functions write the panel parameters, which the tool edits.
  l.writeInstance = [](HostArtHandle art, int32_t index, const BlockShadowParams&) {
    writeBlockShadowInstance(effects(), art, index);
  };
  l.addInstance = [](HostArtHandle art, const BlockShadowParams&) {
    addBlockShadowInstance(effects(), art);
  };
  l.setRealParam = [](HostArtHandle art, int32_t index, const char* key, double value) {
    qxshared::setEffectRealParam(art, effects().shadowEffect, index, key, value);
  };
  l.removeEffect = [](HostArtHandle art) {
    qxshared::removeEffectFromArt(art, effects().shadowEffect);
  };
  l.castingRegion = [](HostArtHandle art, const BlockShadowParams& p, CompoundPath& out) {
    uniteShadowCastingGeometry(art, p, out);
  };
  l.documentToRulerPoint = [](double x, double y, double& rx, double& ry) {
    documentToRulerPoint(effects(), x, y, rx, ry);
  };
  // The host's expansion takes the duplicate's place, directly below the art above it.
  l.expandAppearance = [](HostArtHandle duplicate) -> HostArtHandle {
    HostArtHandle above = nullptr, expanded = nullptr;
    if (sOffsetExpand == nullptr || sAIArt->GetArtPriorSibling(duplicate, &above) != 0 || !above ||
        sOffsetExpand->Expand(duplicate, 0, 0) != 0 || sAIArt->GetArtSibling(above, &expanded) != 0)
      return nullptr;
    return expanded;
  };
  l.effect = [] { return effects().shadowEffect; };
  return l;
}

// The entries every tool has, on the tool `member` of the tools: the messages answer "not
// handled" until start-up made the tool, and see the module's context as it is now.
template <auto member>
void fillToolHooks(ToolHooks& hooks) {
  using T = typename std::remove_reference_t<decltype(gTools->*member)>::element_type;
  auto tool = []() -> T* { return gTools ? (gTools->*member).get() : nullptr; };
  auto message = [tool](auto call) {
    return [tool, call](auto& m) -> HostErr {
      if (!tool()) return hosterr::kNotHandled;
      withContext();
      return call(*tool(), m);
    };
  };
  hooks.trackCursor = message([](auto& t, HostToolMessage& m) { return t.trackCursor(m); });
  hooks.mouseDown = message([](auto& t, HostToolMessage& m) { return t.mouseDown(m); });
  hooks.mouseDrag = message([](auto& t, HostToolMessage& m) { return t.mouseDrag(m); });
  hooks.mouseUp = message([](auto& t, HostToolMessage& m) { return t.mouseUp(m); });
  hooks.annotate = message([](auto& t, HostAnnotatorMessage& m) { return t.annotate(m); });
  hooks.selected = [tool] {
    if (tool()) tool()->select(HostToolMessage{});
  };
  hooks.deselected = [tool] {
    if (tool()) tool()->deselect(HostToolMessage{});
  };
  hooks.clearTargets = [tool] {
    if (tool()) tool()->clearTargets();
  };
  hooks.dropStaleGeometry = [tool] {
    if (tool()) tool()->dropStaleGeometry();
  };
  hooks.initPreferences = T::kPreferencesDialog.init;
  hooks.initPatternWarning = T::kPatternWarningDialog.init;
}

}  // namespace

bool runSelectBlockShadowsCommand(int32_t kind) {
  if (gContext == nullptr) return false;
  const EffectSelect& effect = gContext->hooks.effectSelect(kBlockShadowEffect);
  if (!effect.select) return false;
  const bool selected = effect.select(kind);
  HostToolHandle tool = gContext->toolHandle(gEntries.blockShadow);
  HostToolHandle current = nullptr;
  if (selected && sAITool != nullptr && tool != nullptr &&
      (sAITool->GetSelectedTool(&current) != 0 || current != tool))
    sAITool->SetSelectedTool(tool);
  return selected;
}

OffsetTools* offsetTools() { return gTools; }
OffsetToolEntries& offsetToolEntries() { return gEntries; }
OffsetEffectLinks* offsetToolLinks() {
  return gTools && gTools->offset ? &gTools->offset->links() : &gOffsetLinks;
}

void installOffsetTools(PartContext& context) {
  EffectHooks& hooks = context.hooks;
  gContext = &context;
  VestoraPreferences* preferences = context.files ? &context.files->preferences : nullptr;
  gTools = hooks.own(std::make_shared<OffsetTools>(preferences));
  gOffsetLinks.countInstances = [](HostArtHandle art) {
    return countOf(art, effects().offsetEffect);
  };
  gOffsetLinks.stepDistances = [](const OffsetParams& p) {
    OffsetParams copy = p;
    std::vector<double> out;
    computeOffsetDistances(effects().offsetRandom, copy, out);
    return out;
  };
  hooks.started.push_back([] {
    // Without the effects (installOffsetEffect) the tools have nothing to edit.
    if (!offsetEffectState()) return;
    // The text engine's ranges count the characters of text the Offset tool meets.
    const void* range = nullptr;
    if (gBasicSuite != nullptr &&
        gBasicSuite->AcquireSuite(HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion,
                                  &range) == 0)
      gTools->textRange = static_cast<const HostATETextRangeSuite*>(range);
    withContext();
    gTools->offset = std::make_unique<OffsetTool>(gTools->offsetContext, effects().offsetPanel(),
                                                  gTools->offsetPreferences, gOffsetLinks);
    gTools->shadow = std::make_unique<BlockShadowTool>(
        gTools->shadowContext, effects().shadowPanel(), gTools->shadowPreferences, shadowLinks());
    OffsetTool::bindDialogs(&gTools->offsetPreferences, gTools->offsetContext.view,
                            &gTools->offsetContext);
    BlockShadowTool::bindDialogs(&gTools->shadowPreferences, gTools->shadowContext.view,
                                 &gTools->shadowContext);
  });
  hooks.stopping.push_back([] {
    OffsetTool::bindDialogs(nullptr, nullptr, nullptr);
    BlockShadowTool::bindDialogs(nullptr, nullptr, nullptr);
    gTools->offset.reset();
    gTools->shadow.reset();
    if (gTools->textRange != nullptr && gBasicSuite != nullptr)
      gBasicSuite->ReleaseSuite(HostATETextRangeSuite::kName, HostATETextRangeSuite::kVersion);
    gTools->textRange = nullptr;
  });

  // The annotators in the host's order: the shadow's first.
  gEntries = {};
  gEntries.blockShadowAnnotator = hooks.addAnnotator({"Brivel LS Annotator", false});
  gEntries.offsetAnnotator = hooks.addAnnotator({"Brivel LO Annotator", false});
  ToolEntry offset{.names = {"QX Offset Tool", 8150, 9150,
                             pluginbase::kToolTracksCursor | pluginbase::kToolTakesBrackets}};
  offset.keyHints = kOffsetToolKeyHints;
  offset.annotator = gEntries.offsetAnnotator;
  offset.preferencesDialog = OffsetTool::kPreferencesDialog.name;
  offset.preferencesLayout = OffsetTool::kPreferencesDialog.layout;
  gEntries.offset = hooks.addTool(std::move(offset));
  ToolEntry shadow{.names = {"QX Block Shadow Tool", 8154, 9154, pluginbase::kToolTracksCursor}};
  shadow.keyHints = kBlockShadowToolKeyHints;
  shadow.annotator = gEntries.blockShadowAnnotator;
  shadow.preferencesDialog = BlockShadowTool::kPreferencesDialog.name;
  shadow.preferencesLayout = BlockShadowTool::kPreferencesDialog.layout;
  gEntries.blockShadow = hooks.addTool(std::move(shadow));
  // Selecting the Offset effects' art makes the Offset tool current; the Select menu's
  // Block Shadow commands are the tool's.
  hooks.effectSelect(kOffsetEffect).tool = gEntries.offset;
  hooks.effectSelect(kBlockShadowEffect).menuCommand = runSelectBlockShadowsCommand;

  ToolHooks& o = hooks.tool(gEntries.offset);
  fillToolHooks<&OffsetTools::offset>(o);
  o.step = [](bool up) {
    if (gTools && gTools->offset) gTools->offset->showStepsReadout(up);
  };
  // With "LOSelectedOnly" the tool follows the selection.
  auto followSelection = [] {
    if (gTools && gTools->offset && gTools->offsetPreferences.selectedOnly)
      gTools->offset->refreshNoSelection();
  };
  o.selectionChanged = followSelection;
  o.resumedByKey = followSelection;

  ToolHooks& b = hooks.tool(gEntries.blockShadow);
  fillToolHooks<&OffsetTools::shadow>(b);
  b.step = [](bool up) {
    if (gTools && gTools->shadow) gTools->shadow->stepScale(up);
  };
  b.rebuildTargets = [] {
    if (!gTools || !gTools->shadow) return false;
    gTools->shadow->rebuildHandles();
    return !gTools->shadow->handles().empty();
  };
  b.selectionChanged = [] {
    if (gTools && gTools->shadow) gTools->shadow->rebuildHandles();
  };
  b.clearHandles = [] {
    if (gTools && gTools->shadow) gTools->shadow->clearPreviews();
  };
  // The Full preview (type 0) is drawn for the view it was made in.
  b.viewChanged = [] {
    if (gTools && gTools->shadowPreferences.previewType == 0 && gTools->shadow)
      gTools->shadow->clearPreviews();
  };
  // A new preview type from the tool-options editor drops the previews.
  auto previewType = std::make_shared<int32_t>(0);
  b.optionsOpening = [previewType] {
    if (gTools) *previewType = gTools->shadowPreferences.previewType;
  };
  b.optionsClosed = [previewType] {
    if (gTools && gTools->shadowPreferences.previewType != *previewType && gTools->shadow)
      gTools->shadow->clearPreviews();
  };
}

}  // namespace vestora
