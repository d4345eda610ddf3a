#include "mottlex/effect/InstallTextureEffect.h"

#include <cstring>

#include "mottlex/effect/DocumentTextures.h"
#include "mottlex/effect/TextureEffectDictionary.h"
#include "mottlex/effect/TextureEffectStyle.h"
#include "mottlex/effect/TextureRender.h"
#include "mottlex/commands/TextureCommands.h"
#include "mottlex/helpers/ArtHelpers.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/EffectPanelItems.h"

namespace mottlex {

namespace {

// The companion application's help on the texture effect, shown when an instance is new.
constexpr const char* kTextureHelpTopic = "mlxd2:43a4e125-69f0-4f36-aa66-5e7bc115f678";

// The record of the instance being rendered or edited, and the last one applied.
TextureEffectParams gCurrent, gLastApplied;

std::vector<HostArtHandle> selectedArt() { return artListOf(pluginbase::getSelectedArtSet); }
// The art the appearance commands act on: the targeted art, else the selected art.
std::vector<HostArtHandle> targetedArt() {
  std::vector<HostArtHandle> out = artListOf(pluginbase::getTargetedArtSet);
  return out.empty() ? selectedArt() : out;
}

TextureRenderSettings renderSettings(const MottlexPlugin& p) {
  TextureRenderSettings s;
  s.documentScale = p.documentScale > 0 ? p.documentScale : 1;
  s.padding = p.prefs.paddingValue;
  s.crop = p.prefs.cropTextures;
  s.maskResolution = p.prefs.textureBrush.resolution;
  return s;
}

}  // namespace

TextureEffectParams newTextureEffectRecord(bool keepPanelRecord) {
  TextureLibraryState& library = textureLibrary();
  TextureEffectParams record;
  if (keepPanelRecord) {
    record = textureToolState().panelRecord;
    record.hash = library.currentDigest;
    record.name = library.currentName;
    return record;
  }
  HostDictionaryRef empty = nullptr;
  if (sAIDictionary->CreateDictionary(&empty) != 0) return record;
  readTextureEffectParams(empty, record, library, currentTextureEffectDefaults());
  if (sAICountedObject != nullptr) sAICountedObject->Release(empty);
  return record;
}

void addTextureToSelection(bool keepPanelRecord) {
  const std::vector<HostArtHandle> arts = targetedArt();
  if (arts.empty()) return;
  pluginbase::setUndoRedoNames("Add Texture");
  const TextureEffectParams record = newTextureEffectRecord(keepPanelRecord);
  gLastApplied = record;
  for (HostArtHandle art : arts) addTextureEffect(art, record);
}

void installTextureEffect(MottlexPlugin& plugin) {
  MottlexPlugin* p = &plugin;
  for (pluginbase::LiveEffectRow& row : plugin.liveEffects) {
    if (std::strcmp(row.name, kTextureEffectName) != 0) continue;
    row.artNotes = {kTextureGroupNote, kTextureRasterNote};
    row.render = [p](HostLiveEffectGoMessage& m) -> HostErr {
      readTextureEffectParams(m.parameters, gCurrent, textureLibrary(),
                              currentTextureEffectDefaults());
      return goTextureEffect(m, gCurrent, renderSettings(*p));
    };
    // No dialog: the user goes on on the canvas with the Texture tool and the panel.
    row.edit = [p](HostLiveEffectEditParamMessage& m) -> HostErr {
      if (m.isNewInstance != 0) qxshared::panelitems::sendHelpTopic(kTextureHelpTopic);
      TextureLibraryState& library = textureLibrary();
      readTextureEffectParams(m.parameters, gCurrent, library, currentTextureEffectDefaults());
      if (HostErr e = writeTextureEffectParams(gCurrent, m.parameters)) return e;
      textureToolState().panelRecord = gCurrent;
      library.currentDigest = gCurrent.hash;
      library.currentName = gCurrent.name;
      if (sAILiveEffect != nullptr) sAILiveEffect->UpdateParameters(m.context);
      if (p->panel(PanelId::Texture).dialog != nullptr)
        pluginbase::showPanel(p->panel(PanelId::Texture));
      if (HostToolHandle tool = p->tool(ToolId::Texture).handle) sAITool->SetSelectedTool(tool);
      return 0;
    };
    row.scale = [](HostLiveEffectScaleParamMessage& m) -> HostErr {
      if (scaleTextureEffectParams(m.parameters, m.scaleFactor)) m.scaledParams = 1;
      return 0;
    };
  }
  plugin.hooks.hideTextureEffects = hideSelectedTextureEffects;
  plugin.hooks.showTextureEffects = showSelectedTextureEffects;
  plugin.hooks.removeTextureEffects = removeSelectedTextureEffects;
  plugin.hooks.selectionHasTextureEffect = [] {
    for (HostArtHandle art : selectedArt())
      if (artHasTextureEffect(art)) return true;
    return false;
  };
  plugin.hooks.selectedTextureArtCount = [] {
    size_t n = 0;
    for (HostArtHandle art : selectedArt()) n += artHasTextureEffect(art) ? 1 : 0;
    return n;
  };
  plugin.hooks.selectionMarkers = [p] {
    cleanUpExpandedTextureArt(p->prefs.downsample, p->prefs.downsampleValue);
  };
  plugin.hooks.showMismatchOptions = showMismatchOptions;
  plugin.hooks.addTexture = addTextureToSelection;
  // As !targetedArt().empty(), without listing the selection (Select All notices ask twice).
  plugin.hooks.anyObjectTargeted = [] {
    if (sAIMatchingArt != nullptr && sAIMatchingArt->IsSomeArtSelected() != 0) return true;
    return !artListOf(pluginbase::getTargetedArtSet).empty();
  };
  plugin.hooks.documentOpened = checkOpenedDocumentTextures;
  plugin.hooks.recomputeTexturePlacement = [](size_t t, size_t e) {
    TextureToolState& tool = textureToolState();
    if (t >= tool.targets.size() || e >= tool.targets[t].editors.size()) return false;
    return recomputeTextureGeometry(tool.targets[t].art, tool.targets[t].editors[e], true);
  };
  plugin.hooks.documentTextureDigests = [](bool withHidden) {
    std::vector<std::array<uint8_t, 20>> digests;
    for (const DocumentTextureEntry& e : buildDocumentTextureList(textureLibrary(), withHidden))
      digests.push_back(e.hash);
    return digests;
  };
}

}  // namespace mottlex
