#include "vestora/editors/InstallEffectEditors.h"

#include <memory>

#include "QXDM/ADMSuites.h"
#include "host/Notifiers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/editors/EditorKinds.h"
#include "vestora/editors/EditorParts.h"
#include "vestora/editors/EditorTool.h"
#include "vestora/editors/GaussianBlurEditor.h"
#include "vestora/editors/HostEffectEditor.h"
#include "vestora/editors/ValueDialogs.h"
#include "vestora/settings/DocumentRaster.h"
#include "vestora/settings/VestoraFiles.h"

namespace vestora {

namespace {

struct EditorsPart {
  std::shared_ptr<EffectEditState> edit = std::make_shared<EffectEditState>();
  ToolContext context;
  std::unique_ptr<EditorTool> tool;
  VestoraPanels* panels = nullptr;
};

EditorsPart* gPart = nullptr;
PartContext* gContext = nullptr;

ToolId editorsToolOf(const EffectHooks& hooks) {
  for (size_t i = 0; i < hooks.tools.size(); ++i)
    if (hooks.tools[i].editors) return static_cast<ToolId>(i);
  return kNoEntry;
}

// The tool's context with what the module's context says now.
void refreshContext(EditorsPart& part, ToolId tool) {
  if (!gContext) return;
  VestoraState& s = gContext->state;
  ToolContext& c = part.context;
  c.view = &s.view;
  c.editedArt = &s.rerenderedArt;
  c.plugin = gContext->pluginRef();
  c.documentScale = s.documentScale > 0 ? s.documentScale : 1;
  c.constrainAngle = s.constrainAngle;
  c.uiScale = s.uiScaleFactor;
  const ToolEntry& entry = gContext->hooks.tools[static_cast<size_t>(tool)];
  c.annotator = gContext->annotatorHandle(entry.annotator);
  if (VestoraFiles* files = gContext->files) {
    part.edit->slowDragDivider = files->preferences.general.slowDragDivider;
    part.edit->annotationColorIndex = files->preferences.general.annotationColor;
  }
}

std::shared_ptr<FavoriteEditor> favoriteOfKind(int32_t kind) {
  EditorRef proto = makePrototype(kind);
  if (!proto) return nullptr;
  proto->resetToDefaults();
  return asFavoriteEditor(proto);
}

FavoriteEditorKinds favoriteKinds(EditorsPart& part) {
  FavoriteEditorKinds kinds;
  kinds.effectName = [](int32_t kind) { return editorEffectName(kind); };
  kinds.fromEffect = [&part](int32_t kind, HostArtHandle art, HostParserLiveEffect entry) {
    return asFavoriteEditor(makeEditorOf(kind, art, entry, 0, part.edit));
  };
  kinds.addToArt = [&part](HostArtHandle art, const FavoriteEditor& favorite) {
    auto* editor = dynamic_cast<EditableLE*>(const_cast<FavoriteEditor*>(&favorite));
    if (!editor || !part.panels) return;
    bindEditorSpotColor(*editor);
    addEffectInstance(*part.panels, art, *editor);
  };
  return kinds;
}

}  // namespace

EditorTool* effectEditorTool() { return gPart ? gPart->tool.get() : nullptr; }

void installEffectEditors(PartContext& context) {
  EffectHooks& hooks = context.hooks;
  const ToolId toolId = editorsToolOf(hooks);
  VestoraPanels* panels = currentPanels();
  if (toolId == kNoEntry || !panels) return;
  gContext = &context;
  EditorsPart* part = hooks.own(std::make_shared<EditorsPart>());
  gPart = part;
  part->panels = panels;
  part->tool = std::make_unique<EditorTool>(*panels, part->edit, part->context);

  ELEGaussianBlur::resolution() = [&state = context.state] {
    return static_cast<double>(getDocumentRasterResolution(state.documentScale));
  };
  EditorEnvironment& environment = editorEnvironment();
  environment.keyHints = [&state = context.state](uint8_t hint) {
    qxshared::sendToolKeysShow(state.view, kEditorToolKeyHints, hint);
  };
  environment.runDialog = [&context](const ValueDialogRequest& request, EffectEditState& edit) {
    return runValueDialog(context.pluginRef(), request, edit);
  };
  environment.toRuler = [&state = context.state](double& x, double& y) {
    qxshared::toRulerCoordinates(state.view, x, y);
  };
  environment.fromRuler = [&state = context.state](double& x, double& y) {
    qxshared::fromRulerCoordinates(state.view, x, y);
  };
  environment.rulersGrowDown = [&state = context.state] { return state.view.rulerIn4thQuad != 0; };
  environment.trackSnap = [part](const HostRealPoint& p, const char* control, HostRealPoint& out) {
    return part->tool->trackSnap(p, control, out);
  };
  environment.setCursor = [part](int32_t cursor) { part->tool->setCursor(cursor); };
  environment.snapLines = [](const HostSnapConstraint* lines, int32_t count) {
    if (!sAICursorSnap) return;
    if (count > 0) sAICursorSnap->SetCustom(lines, count);
    else sAICursorSnap->ClearCustom();
  };
  environment.alert = [](const char* text) {
    if (admBasicSuite && admBasicSuite->ErrorAlert) admBasicSuite->ErrorAlert(text);
  };
  environment.formatLength = [panels](double points) {
    std::string text;
    formatWithItemUnits(*panels, points, text);
    return text;
  };

  // The prototypes, one per kind with an editor, and what the panels make of them.
  for (int k = 0; k < editorkind::kCount; ++k)
    if (EditorRef proto = makePrototype(k))
      panels->editorPrototypes[static_cast<size_t>(k)] = proto;
  panels->services.collectEditableEffects = [part](HostArtHandle art, TargetEditors& entry) {
    part->tool->collectEditableEffects(art, entry);
  };
  panels->services.favoriteEditorFactory = favoriteOfKind;
  panels->favoriteRendering.kinds = favoriteKinds(*part);
  if (VestoraFiles* files = context.files) {
    files->editorFactory = favoriteOfKind;
    environment.offsetByXY = &files->preferences.general.offsetByXY;
  }

  // The prototypes' defaults: read at start-up, written with the preferences.
  hooks.started.push_back([panels] {
    for (EditorRef& proto : panels->editorPrototypes)
      if (proto) {
        proto->resetToDefaults();
        proto->loadDefaults();
      }
  });
  hooks.files.writePreferences = [panels, write = hooks.files.writePreferences] {
    for (const EditorRef& proto : panels->editorPrototypes)
      if (proto) proto->saveDefaults();
    if (write) write();
  };
  hooks.stopping.push_back([] {
    editorEnvironment() = {};
    ELEGaussianBlur::resolution() = nullptr;
    gPart = nullptr;
    gContext = nullptr;
  });

  part->tool->annotationHeld = [&state = context.state] { return state.annotationHold; };
  // A key suspending the tool hides its readout: the annotation then holds back.
  for (const char* type :
       {host::notifier::kToolSuspendedByCmdKey, host::notifier::kToolSuspendedBySpacebar})
    context.react(type, [part](const HostNotifierMessage&) {
      if (part->edit->toolSelected) part->edit->readoutVisible = false;
    });

  ToolHooks& t = hooks.tool(toolId);
  auto withTool = [part, toolId](auto handler) {
    return [part, toolId, handler](auto& message) -> HostErr {
      refreshContext(*part, toolId);
      return handler(*part->tool, message);
    };
  };
  t.trackCursor =
      withTool([](EditorTool& tool, HostToolMessage& m) { return tool.trackCursor(m); });
  t.mouseDown = withTool([](EditorTool& tool, HostToolMessage& m) { return tool.mouseDown(m); });
  t.mouseDrag = withTool([](EditorTool& tool, HostToolMessage& m) { return tool.mouseDrag(m); });
  t.mouseUp = withTool([](EditorTool& tool, HostToolMessage& m) { return tool.mouseUp(m); });
  t.annotate = withTool([](EditorTool& tool, HostAnnotatorMessage& m) { return tool.annotate(m); });
  t.selected = [part, toolId, &state = context.state] {
    refreshContext(*part, toolId);
    EffectEditState& e = *part->edit;
    e.toolSelected = true;
    e.mousePhase = mousephase::kIdle;
    e.dragged = e.clickArmed = e.syncCandidate = e.syncMode = e.pressedOnHandle = false;
    e.popupListOpen = e.targetHint = e.readoutVisible = e.syncCancelled = false;
    e.partHighlight.fill(0);
    e.lastEditArtKind = 0;
    state.annotationHold = false;
    e.smartGuidesOff = false;
  };
  t.deselected = [part] {
    EffectEditState& e = *part->edit;
    e.toolSelected = false;
    e.ageReadout();
    e.readoutVisible = false;
  };
}

}  // namespace vestora
