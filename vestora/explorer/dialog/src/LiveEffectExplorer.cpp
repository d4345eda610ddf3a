#include "vestora/explorer/dialog/LiveEffectExplorer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostUIHelpers.h"
#include "products/shared/ParsedStyle.h"
#include "vestora/helpers/ArtCollection.h"
#include "vestora/offset/tools/ToolContext.h"
#include "vestora/shell/ShellSuites.h"

namespace vestora {

namespace {

using EffectSet = std::unordered_set<HostLiveEffectHandle>;

// Visits the parsed effects in the order the explorer changes them: pre-effects last to
// first, each paint field's effects last to first, post-effects last to first. `visit`
// answers whether it changed the parser.
template <class Visit>
bool eachEffectBackward(HostStyleParser parser, Visit visit) {
  const auto& s = *sAIArtStyleParser;
  bool changed = false;
  for (int32_t i = s.CountPreEffects(parser) - 1; i >= 0; --i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPreEffect(parser, i, &e) == 0 && e)
      changed |= visit(e, [&] { return s.RemovePreEffect(parser, e, 1) == 0; });
  }
  for (int32_t f = 0; f < s.CountPaintFields(parser); ++f) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(parser, f, &field) != 0 || !field) continue;
    for (int32_t i = s.CountEffectsOfPaintField(field) - 1; i >= 0; --i) {
      HostParserLiveEffect e = nullptr;
      if (s.GetNthEffectOfPaintField(field, i, &e) == 0 && e)
        changed |= visit(e, [&] { return s.RemoveEffectOfPaintField(field, e, 1) == 0; });
    }
  }
  for (int32_t i = s.CountPostEffects(parser) - 1; i >= 0; --i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPostEffect(parser, i, &e) == 0 && e)
      changed |= visit(e, [&] { return s.RemovePostEffect(parser, e, 1) == 0; });
  }
  return changed;
}

HostLiveEffectHandle handleOf(HostParserLiveEffect e) {
  HostLiveEffectHandle h = nullptr;
  return sAIArtStyleParser->GetLiveEffectHandle(e, &h) == 0 ? h : nullptr;
}

// The distinct art of the rows that pass `take`, and their effects.
template <class Take>
void gather(const std::vector<ExplorerEffectRow>& rows, Take take, EffectSet& effects,
            std::vector<HostArtHandle>& arts) {
  std::unordered_set<HostArtHandle> seen;
  for (const ExplorerEffectRow& r : rows) {
    if (!take(r)) continue;
    effects.insert(r.liveEffect);
    for (HostArtHandle a : r.arts)
      if (seen.insert(a).second) arts.push_back(a);
  }
}

template <class Change>
void changeArt(const std::vector<HostArtHandle>& arts, Change change) {
  for (HostArtHandle art : arts) {
    qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
    if (!style.parseable()) continue;
    if (eachEffectBackward(style.parser(), change)) style.apply();
  }
  if (sAIDocument) sAIDocument->RedrawDocument();
}

}  // namespace

std::string ExplorerEffectRow::locations() const {
  std::string out;
  const std::pair<int32_t, const char*> kinds[] = {
      {preCount, "Pre"}, {strokeCount, "Stroke"}, {fillCount, "Fill"}, {postCount, "Post"}};
  for (const auto& [count, name] : kinds)
    if (count > 0) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

void LiveEffectExplorer::addInstance(HostLiveEffectHandle effect, LocationKind kind, bool visible,
                                     HostArtHandle art) {
  auto row = std::find_if(rows.begin(), rows.end(),
                          [&](const ExplorerEffectRow& r) { return r.liveEffect == effect; });
  if (row == rows.end()) {
    ExplorerEffectRow r;
    r.liveEffect = effect;
    const char* text = nullptr;
    if (sAILiveEffect && sAILiveEffect->GetLiveEffectName(effect, &text) == 0 && text)
      r.name = text;
    if (sAILiveEffect && sAILiveEffect->GetLiveEffectTitle(effect, &text) == 0 && text)
      r.title = text;
    rows.push_back(std::move(r));
    row = rows.end() - 1;
  }
  int32_t* counts[] = {&row->preCount, &row->strokeCount, &row->fillCount, &row->postCount};
  ++*counts[static_cast<int32_t>(kind)];
  if (!visible) ++row->hiddenCount;
  if (row->artSet.insert(art).second) row->arts.push_back(art);
}

void LiveEffectExplorer::addArtEffects(HostArtHandle art) {
  qxshared::ParsedStyle style(art, qxshared::ParsedStyle::Of::ArtOnly);
  if (!style.parseable()) return;
  const auto& s = *sAIArtStyleParser;
  const HostStyleParser parser = style.parser();
  auto add = [&](HostParserLiveEffect e, LocationKind kind) {
    if (HostLiveEffectHandle h = e ? handleOf(e) : nullptr)
      addInstance(h, kind, s.IsEffectVisible(e) != 0, art);
  };
  for (int32_t i = 0; i < s.CountPreEffects(parser); ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPreEffect(parser, i, &e) == 0) add(e, LocationKind::Pre);
  }
  for (int32_t f = 0; f < s.CountPaintFields(parser); ++f) {
    HostParserPaintField field = nullptr;
    if (s.GetNthPaintField(parser, f, &field) != 0 || !field) continue;
    const LocationKind kind = s.IsStroke(field) ? LocationKind::Stroke : LocationKind::Fill;
    for (int32_t i = 0; i < s.CountEffectsOfPaintField(field); ++i) {
      HostParserLiveEffect e = nullptr;
      if (s.GetNthEffectOfPaintField(field, i, &e) == 0) add(e, kind);
    }
  }
  for (int32_t i = 0; i < s.CountPostEffects(parser); ++i) {
    HostParserLiveEffect e = nullptr;
    if (s.GetNthPostEffect(parser, i, &e) == 0) add(e, LocationKind::Post);
  }
}

bool LiveEffectExplorer::populate() {
  rows.clear();
  objectCount = groupCount = layerCount = 0;
  HostArtSet set = nullptr;
  size_t count = 0, kept = 0;
  pluginbase::getSelectedArtSet(set, count);
  if (!set) return false;
  pluginbase::pruneArtSetByStyle(set);
  sAIArtSet->CountArtSet(set, &kept);
  for (size_t i = 0; i < kept; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || !art) continue;
    if (isLayerGroup(art)) ++layerCount;
    else if (pluginbase::artType(art) == hostart::kGroup) ++groupCount;
    else ++objectCount;
    addArtEffects(art);
  }
  sAIArtSet->DisposeArtSet(&set);
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const ExplorerEffectRow& a, const ExplorerEffectRow& b) { return a.title < b.title; });
  for (ExplorerEffectRow& r : rows)
    for (HostArtHandle a : r.arts) {
      if (isLayerGroup(a)) ++r.layerCount;
      else if (pluginbase::artType(a) == hostart::kGroup) ++r.groupCount;
      else ++r.objectCount;
    }
  return kept < count;
}

bool LiveEffectExplorer::anySelected() const {
  return std::any_of(rows.begin(), rows.end(),
                     [](const ExplorerEffectRow& r) { return r.selected && !r.removed; });
}
bool LiveEffectExplorer::canHide() const {
  return std::any_of(rows.begin(), rows.end(), [](const ExplorerEffectRow& r) {
    return r.selected && !r.removed && r.hiddenCount < r.instanceCount();
  });
}
bool LiveEffectExplorer::canShow() const {
  return std::any_of(rows.begin(), rows.end(), [](const ExplorerEffectRow& r) {
    return r.selected && !r.removed && r.hiddenCount >= 1;
  });
}

void LiveEffectExplorer::removeSelected() {
  for (ExplorerEffectRow& r : rows)
    if (r.selected) {
      r.selected = false;
      r.removed = true;
    }
  EffectSet effects;
  std::vector<HostArtHandle> arts;
  gather(
      rows, [](const ExplorerEffectRow& r) { return r.removed; }, effects, arts);
  changeArt(arts, [&](HostParserLiveEffect e, const auto& remove) {
    return effects.count(handleOf(e)) != 0 && remove();
  });
}

void LiveEffectExplorer::setSelectedVisible(bool visible) {
  EffectSet effects;
  std::vector<HostArtHandle> arts;
  gather(
      rows, [](const ExplorerEffectRow& r) { return r.selected && !r.removed; }, effects, arts);
  changeArt(arts, [&](HostParserLiveEffect e, const auto&) {
    if (effects.count(handleOf(e)) == 0 || (sAIArtStyleParser->IsEffectVisible(e) != 0) == visible)
      return false;
    return sAIArtStyleParser->SetEffectVisible(e, visible ? 1 : 0) == 0;
  });
  if (sAIUndo) pluginbase::setUndoRedoNames(visible ? "Show Live Effects" : "Hide Live Effects");
  for (ExplorerEffectRow& r : rows)
    if (r.selected && !r.removed) r.hiddenCount = visible ? 0 : r.instanceCount();
}

void LiveEffectExplorer::reset() {
  for (ExplorerEffectRow& r : rows) r.selected = r.removed = false;
  if (sAIUndo) sAIUndo->UndoChanges();
  if (sAIDocument) sAIDocument->RedrawDocument();
}

void LiveEffectExplorer::highlight(bool centre) {
  if (highlightRects.empty()) {
    std::unordered_set<HostArtHandle> seen;
    for (const ExplorerEffectRow& r : rows)
      if (r.selected && !r.removed)
        for (HostArtHandle a : r.arts)
          if (seen.insert(a).second) highlightRects.push_back(getExplorerArtBounds(a));
  }
  if (centre && !highlightRects.empty() && sAIDocumentView) {
    HostRealRect u = highlightRects.front();
    for (const HostRealRect& r : highlightRects) {
      u.left = std::min(u.left, r.left);
      u.right = std::max(u.right, r.right);
      u.top = std::max(u.top, r.top);
      u.bottom = std::min(u.bottom, r.bottom);
    }
    const HostRealPoint middle{(u.left + u.right) / 2, (u.top + u.bottom) / 2};
    sAIDocumentView->SetDocumentViewCenter(nullptr, &middle);
  }
  if (invalidateView) invalidateView();
  if (sAIDocument) sAIDocument->RedrawDocument();
}

void LiveEffectExplorer::clearHighlight() {
  highlightRects.clear();
  if (invalidateView) invalidateView();
  if (sAIDocument) sAIDocument->RedrawDocument();
}

bool drawExplorerHighlight(const std::vector<HostRealRect>& rects, const qxshared::ViewState& view,
                           const HostAnnotatorMessage& m) {
  if (rects.empty() || !sAIAnnotatorDrawer || !beginToolAnnotation(view, m, false)) return false;
  constexpr HostRGBColor kWhite{65535, 65535, 65535};
  const auto grow =
      static_cast<int32_t>(std::trunc(kHighlightMarginPixels * view.imageScaleFactor));
  sAIAnnotatorDrawer->SetColor(m.drawer, &kWhite);
  sAIAnnotatorDrawer->SetOpacity(m.drawer, kHighlightOpacity);
  for (const HostRealRect& r : rects) {
    HostViewRect v = qxshared::artRectToViewRect(view, r);
    v.left -= grow;
    v.top -= grow;
    v.right += grow;
    v.bottom += grow;
    sAIAnnotatorDrawer->DrawRect(m.drawer, &v, 1);
  }
  sAIAnnotatorDrawer->SetOpacity(m.drawer, 1);
  sAIAnnotatorDrawer->SetMode(m.drawer, 1, 0);
  return true;
}

}  // namespace vestora
