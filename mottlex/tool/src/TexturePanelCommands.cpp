// The Texture panel's Replace, Reset and Remove buttons: they act on the active target of
// the Texture tool (its current effect, or with Alt every effect of its object), each one
// named undo step, and leave the Texture tool current.
#include <cstddef>
#include <cstdint>

#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/effect/TextureEffectStyle.h"
#include "mottlex/library/TextureLibrary.h"
#include "mottlex/panel/TextureBrowsing.h"
#include "mottlex/panel/TexturePanel.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "mottlex/tool/TextureTool.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "ToolSession.h"

namespace mottlex {

namespace {

double documentScaleOf(const MottlexPlugin& p) { return p.documentScale > 0 ? p.documentScale : 1; }

void makeToolCurrent(MottlexPlugin& p) {
  HostToolHandle tool = p.tool(ToolId::Texture).handle;
  if (tool != nullptr && sAITool != nullptr) sAITool->SetSelectedTool(tool);
}

// The panel's record and the edited effect travel through the next rebuild together.
void holdRecord(const TextureEffectParams& record) {
  TextureToolState& tool = textureToolState();
  tool.pendingRecord = record;
  tool.recordPending = true;
}

void replaceTexture(MottlexPlugin& p) {
  TextureToolTarget* target = textureToolState().current();
  TextureEditor* e = target != nullptr ? target->current() : nullptr;
  if (e == nullptr) return;
  TextureLibraryState& library = textureLibrary();
  e->record.hash = library.currentDigest;
  e->record.name = library.currentName;
  // The new texture's size decides the cover and the handles.
  placeTextureToolEditor(target->art, *e);
  if (e->record.autocover) recomputeTextureGeometry(target->art, *e, false);
  pluginbase::setUndoRedoNames("Replace Texture");
  commitTextureEffectInstance(target->art, e->location, e->record);
  placeTextureToolEditor(target->art, *e);
  holdRecord(e->record);
  markCurrentTextureRecentlyUsed(library);
  fillCurrentTexturePopup();
  makeToolCurrent(p);
  invalidateTextureToolAnnotation();
  releaseUnusedTexturePixels();
}

void resetTexture(MottlexPlugin& p, bool all) {
  TextureToolTarget* target = textureToolState().current();
  if (target == nullptr || target->current() == nullptr) return;
  const TextureLibraryState& library = textureLibrary();
  const int32_t keep = target->currentEditor;
  pluginbase::setUndoRedoNames("Reset Texture");
  for (size_t i = 0; i < target->editors.size(); ++i) {
    if (!all && static_cast<int32_t>(i) != keep) continue;
    TextureEditor& e = target->editors[i];
    TextureEffectParams& r = e.record;
    r.centerX = r.centerY = 0;
    r.abspos = false;
    r.scale = p.prefs.defaultScale / documentScaleOf(p);
    r.rotation = 0;
    const int32_t bound = findLibraryTexture(library, r.hash, r.name.data());
    r.mode = bound >= 0 ? library.entries[static_cast<size_t>(bound)]->blendMode : 1;
    r.opacity = 1;
    r.autocover = p.prefs.defaultAutoCover;
    r.invert = false;
    placeTextureToolEditor(target->art, e);
    if (r.autocover) recomputeTextureGeometry(target->art, e, false);
    target->currentEditor = static_cast<int32_t>(i);
    commitTextureEffectInstance(target->art, e.location, r);
    placeTextureToolEditor(target->art, e);
  }
  target->currentEditor = keep;
  // The panel's record takes the reset values with its own texture and Multiply.
  TextureToolState& tool = textureToolState();
  const TextureEditor& shown = *target->current();
  TextureEffectParams panel = shown.record;
  panel.hash = tool.panelRecord.hash;
  panel.name = tool.panelRecord.name;
  panel.mode = 1;
  tool.panelRecord = panel;
  makeToolCurrent(p);
  invalidateTextureToolAnnotation();
}

void removeTexture(MottlexPlugin& p, bool all) {
  TextureToolTarget* target = textureToolState().current();
  if (target == nullptr || target->current() == nullptr) return;
  pluginbase::setUndoRedoNames("Remove Texture");
  const HostArtHandle art = target->art;
  const bool removed =
      all ? removeAllTextureEffects(art) : removeTextureEffectAt(art, target->current()->location);
  if (!removed) return;
  // The editors' places have moved: the targets come again from the document.
  rebuildTextureToolTargets();
  if (p.hooks.textureToolChanged) p.hooks.textureToolChanged();
  invalidateTextureToolAnnotation();
}

}  // namespace

void installTexturePanelCommands(MottlexPlugin& plugin) {
  MottlexPlugin* p = &plugin;
  plugin.hooks.replaceTexture = [p](bool) { replaceTexture(*p); };
  plugin.hooks.resetTexture = [p](bool alt) { resetTexture(*p, alt); };
  plugin.hooks.removeTexture = [p](bool alt) { removeTexture(*p, alt); };
}

}  // namespace mottlex
