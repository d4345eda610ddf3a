#include "mottlex/effect/TextureEffectStyle.h"

#include <cstring>

#include "mottlex/helpers/ArtHelpers.h"
#include "mottlex/shell/MottlexPlugin.h"
#include "mottlex/effect/TextureEffectDictionary.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "plugin_base/ProductShell.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/ParsedStyle.h"

namespace mottlex {

namespace {

constexpr int32_t kPre = 0, kFill = 1, kStroke = 2, kPost = 3;

bool removeEntry(HostStyleParser parser, const TextureEffectEntry& e) {
  const auto& s = *sAIArtStyleParser;
  switch (e.location.kind) {
    case kPre: return s.RemovePreEffect(parser, e.entry, 1) == 0;
    case kPost: return s.RemovePostEffect(parser, e.entry, 1) == 0;
    default: return s.RemoveEffectOfPaintField(e.field, e.entry, 1) == 0;
  }
}

// Runs `edit` on the art's parsed style (a copy of it, so that the style in use never
// changes) and applies the result when `edit` answers true.
bool editStyle(HostArtHandle art, const std::function<bool(HostStyleParser)>& edit) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.reparseCopy()) return false;
  return edit(style.parser()) && style.apply();
}

void forEachSelected(const std::function<void(HostArtHandle)>& f) {
  for (HostArtHandle art : artListOf(pluginbase::getSelectedArtSet)) f(art);
}

}  // namespace

bool artHasLiveEffects(HostArtHandle art) {
  return art != nullptr &&
         qxshared::ParsedStyle(art, qxshared::ParsedStyle::Of::ArtOnly).hasEffects();
}

bool isTextureEffectEntry(HostParserLiveEffect entry) {
  return entry != nullptr && qxshared::effectNamed(entry, kTextureEffectName);
}

std::vector<TextureEffectEntry> textureEffectEntries(HostStyleParser parser) {
  std::vector<TextureEffectEntry> out;
  const auto& s = *sAIArtStyleParser;
  for (int32_t i = 0, n = s.CountPreEffects(parser); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPreEffect(parser, i, &e) == 0 && isTextureEffectEntry(e))
      out.push_back({e, {kPre, i}, nullptr});
  }
  for (int32_t j = 0, fields = s.CountPaintFields(parser); j < fields; ++j) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(parser, j, &field) != 0 || field == nullptr) continue;
    const int32_t kind = s.IsFill(field) ? kFill : kStroke;
    for (int32_t i = 0, n = s.CountEffectsOfPaintField(field); i < n; ++i) {
      HostParserLiveEffect e = nullptr;
      if (s.GetNthEffectOfPaintField(field, i, &e) == 0 && isTextureEffectEntry(e))
        out.push_back({e, {kind, j * 256 + i}, field});
    }
  }
  for (int32_t i = 0, n = s.CountPostEffects(parser); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPostEffect(parser, i, &e) == 0 && isTextureEffectEntry(e))
      out.push_back({e, {kPost, i}, nullptr});
  }
  return out;
}

int32_t textureInsertionIndex(HostStyleParser parser) {
  const auto& s = *sAIArtStyleParser;
  int32_t index = 0;
  for (int32_t i = 0, n = s.CountPostEffects(parser); i < n; ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPostEffect(parser, i, &e) != 0 || e == nullptr) continue;
    if (qxshared::effectNamed(e, "Nibwave") || qxshared::effectNamed(e, "Adobe Outline Stroke"))
      index = i + 1;
  }
  return index;
}

bool addTextureEffect(HostArtHandle art, const TextureEffectParams& record) {
  const HostLiveEffectHandle effect = pluginbase::ProductShell::findLiveEffect(kTextureEffectName);
  if (effect == nullptr) return false;
  return editStyle(art, [&](HostStyleParser parser) {
    HostDictionaryRef params = nullptr;
    if (sAIDictionary == nullptr || sAIDictionary->CreateDictionary(&params) != 0) return false;
    HostParserLiveEffect entry = nullptr;
    const bool made = writeTextureEffectParams(record, params) == 0 &&
                      sAIArtStyleParser->NewParserLiveEffect(effect, params, &entry) == 0 &&
                      entry != nullptr;
    if (sAICountedObject != nullptr) sAICountedObject->Release(params);
    return made && sAIArtStyleParser->InsertNthPostEffect(parser, textureInsertionIndex(parser),
                                                          entry) == 0;
  });
}

bool removeTextureEffectAt(HostArtHandle art, TextureEffectLocation location) {
  return editStyle(art, [&](HostStyleParser parser) {
    for (const TextureEffectEntry& e : textureEffectEntries(parser))
      if (e.location.kind == location.kind && e.location.index == location.index)
        return removeEntry(parser, e);
    return false;
  });
}

bool removeAllTextureEffects(HostArtHandle art) {
  return editStyle(art, [&](HostStyleParser parser) {
    bool removed = false;
    const std::vector<TextureEffectEntry> entries = textureEffectEntries(parser);
    // From the last, so that the places of those still to go stay as they were found.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      removed = removeEntry(parser, *it) || removed;
    return removed;
  });
}

bool setTextureEffectsVisible(HostArtHandle art, bool visible) {
  return editStyle(art, [&](HostStyleParser parser) {
    bool changed = false;
    for (const TextureEffectEntry& e : textureEffectEntries(parser)) {
      if ((sAIArtStyleParser->IsEffectVisible(e.entry) != 0) == visible) continue;
      changed = sAIArtStyleParser->SetEffectVisible(e.entry, visible) == 0 || changed;
    }
    return changed;
  });
}

void hideSelectedTextureEffects() {
  pluginbase::setUndoRedoNames("Hide All Selected Textures");
  forEachSelected([](HostArtHandle art) { setTextureEffectsVisible(art, false); });
}

void showSelectedTextureEffects() {
  pluginbase::setUndoRedoNames("Show All Selected Textures");
  forEachSelected([](HostArtHandle art) { setTextureEffectsVisible(art, true); });
}

void removeSelectedTextureEffects() {
  pluginbase::setUndoRedoNames("Remove All Selected Textures");
  forEachSelected([](HostArtHandle art) { removeAllTextureEffects(art); });
}

}  // namespace mottlex
