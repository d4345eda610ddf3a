// Layer identifiers (kept in the dictionary of each layer's group art) and the four ways a
// comp meets the document's layers: capture, apply, the broken test and the removal of
// what cannot be applied; and the repair of identifiers that two layers share.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/layer_comps/LayerComp.h"

namespace tracewise {
namespace {

constexpr double kZoomTolerance = 0.0001, kCentreTolerance = 0.001;

const HostLayerSuite* layers() { return layerCompSuites().layers; }


HostDictionaryRef layerDictionary(HostLayerHandle layer) {
  HostArtHandle group = nullptr;
  HostDictionaryRef d = nullptr;
  if (sAIArt == nullptr || sAIArt->GetFirstArtOfLayer(layer, &group) != 0 || group == nullptr ||
      sAIArt->GetDictionary(group, &d) != 0)
    return nullptr;
  return d;
}

HostLayerHandle parentOf(HostLayerHandle layer) {
  HostLayerHandle p = nullptr;
  if (layers()->GetLayerParent(layer, &p) != 0) return nullptr;
  return p;
}

bool layerVisible(HostLayerHandle layer) {
  HostBool v = 0;
  return layers()->GetLayerVisible(layer, &v) == 0 && v != 0;
}

// The layers in preorder beside their identifiers, every layer given one, with each layer's
// position and each identifier's first position looked up by hash (a comp's test is then
// linear in its identifiers and each one's ancestors). For the tests of many comps each
// layer also knows its parent's position (kTopLevel, or kOutside for a parent not listed)
// and the first position holding its own identifier, so that the walk up a comp's layers
// reads only these arrays.
struct IdentifiedLayers {
  static constexpr int64_t kTopLevel = -1, kOutside = -2;
  std::vector<HostLayerHandle> layers;
  std::vector<LayerId> ids;
  std::vector<int64_t> parent;
  std::vector<size_t> firstSame;
  std::unordered_map<HostLayerHandle, size_t> position;
  std::unordered_map<std::string, size_t> firstOf;
  int64_t indexOf(HostLayerHandle l) const {
    auto it = position.find(l);
    return it == position.end() ? -1 : static_cast<int64_t>(it->second);
  }
  int64_t firstWithId(const LayerId& id) const {
    auto it = firstOf.find(std::string(id.data()));
    return it == firstOf.end() ? -1 : static_cast<int64_t>(it->second);
  }
};

IdentifiedLayers identifiedLayers() {
  IdentifiedLayers out;
  out.layers = listLayersPreorder();
  for (size_t i = 0; i < out.layers.size(); ++i) {
    out.ids.push_back(ensureLayerId(out.layers[i]));
    out.position.emplace(out.layers[i], i);
    out.firstOf.emplace(std::string(out.ids.back().data()), i);
  }
  out.parent.resize(out.layers.size());
  out.firstSame.resize(out.layers.size());
  for (size_t i = 0; i < out.layers.size(); ++i) {
    const HostLayerHandle up = parentOf(out.layers[i]);
    const int64_t k = up == nullptr ? IdentifiedLayers::kTopLevel : out.indexOf(up);
    out.parent[i] = k < 0 && up != nullptr ? IdentifiedLayers::kOutside : k;
    out.firstSame[i] = static_cast<size_t>(out.firstWithId(out.ids[i]));
  }
  return out;
}

bool documentOpen() {
  int32_t count = 0;
  return sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0;
}

// Some ancestor of layer i has an identifier the comp does not show.
template <class Shown>
bool ancestorOutside(const IdentifiedLayers& all, size_t i, const Shown& shown) {
  for (HostLayerHandle a = parentOf(all.layers[i]); a != nullptr; a = parentOf(a)) {
    const int64_t k = all.indexOf(a);
    if (k < 0 || shown.count(all.ids[static_cast<size_t>(k)].data()) == 0) return true;
  }
  return false;
}

std::unordered_set<std::string> idSet(const std::vector<LayerId>& ids) {
  std::unordered_set<std::string> out;
  for (const LayerId& id : ids) out.insert(id.data());
  return out;
}

}  // namespace

std::vector<HostLayerHandle> listLayersPreorder() {
  std::vector<HostLayerHandle> out;
  if (layers() == nullptr) return out;
  HostLayerHandle l = nullptr;
  if (layers()->GetFirstLayer(&l) != 0) return out;
  while (l != nullptr) {
    out.push_back(l);
    HostLayerHandle next = nullptr;
    if (layers()->GetNextPreorderLayer(l, &next) != 0) break;
    l = next;
  }
  return out;
}

bool readLayerId(HostLayerHandle layer, LayerId& id) {
  HostDictionaryRef d = layerDictionary(layer);
  if (d == nullptr) return false;
  bool found = false;
  const HostDictKey key = sAIDictionary->Key(kLayerIdKey);
  if (sAIDictionary->IsKnown(d, key)) {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(u"");
    const char16_t* text = nullptr;
    int32_t length = 0;
    if (sAIDictionary->GetUnicodeStringEntry(d, key, s.get()) == 0 &&
        sAIUnicodeString->GetUTF16(s.get(), &text, &length) == 0 && text != nullptr) {
      id = layerIdFromUnits(text, static_cast<size_t>(std::max(length, 0)));
      found = true;
    }
  }
  sAICountedObject->Release(d);
  return found;
}

void writeLayerId(HostLayerHandle layer, const LayerId& id) {
  HostDictionaryRef d = layerDictionary(layer);
  if (d == nullptr) return;
  pluginbase::HostString s = layerIdText(id);
  sAIDictionary->SetUnicodeStringEntry(d, sAIDictionary->Key(kLayerIdKey), s.get());
  sAICountedObject->Release(d);
}

LayerId layerIdFromUnits(const char16_t* units, size_t length) {
  LayerId id{};
  for (size_t k = 0; k < 8 && k < length && units[k] != 0; ++k)
    id[k] = units[k] < 0x80 ? static_cast<char>(units[k]) : '?';
  return id;
}

pluginbase::HostString layerIdText(const LayerId& id) {
  return pluginbase::HostString::fromPlatform(id.data(),
                                              static_cast<int32_t>(strnlen(id.data(), 8)));
}

LayerId generateLayerId(std::mt19937& generator) {
  std::uniform_int_distribution<int> characters(kLayerIdFirst, kLayerIdLast);
  LayerId id{};
  for (size_t k = 0; k < 8; ++k) id[k] = static_cast<char>(characters(generator));
  return id;
}

LayerId ensureLayerId(HostLayerHandle layer) {
  LayerId id{};
  if (readLayerId(layer, id)) return id;
  static std::mt19937 unset{5489u};
  std::mt19937* generator = layerCompSuites().idGenerator;
  id = generateLayerId(generator != nullptr ? *generator : unset);
  writeLayerId(layer, id);
  return id;
}

bool hasHiddenAncestor(HostLayerHandle layer) {
  for (HostLayerHandle a = parentOf(layer); a != nullptr; a = parentOf(a))
    if (!layerVisible(a)) return true;
  return false;
}

void LayerComp::captureLayerStates() {
  if (layers() == nullptr) return;
  for (HostLayerHandle l : listLayersPreorder()) {
    const LayerId id = ensureLayerId(l);
    if (layerVisible(l) && !hasHiddenAncestor(l)) layerIds.push_back(id);
  }
}

void LayerComp::applyView() const {
  if (sAIDocumentView == nullptr) return;
  if (capturesZoom) {
    double now = 0;
    if (sAIDocumentView->GetDocumentViewZoom(nullptr, &now) == 0 &&
        std::fabs(now - zoom) > kZoomTolerance)
      sAIDocumentView->SetDocumentViewZoom(nullptr, zoom);
  }
  if (capturesCenter) {
    HostRealPoint now{};
    if (sAIDocumentView->GetDocumentViewCenter(nullptr, &now) == 0 &&
        (std::fabs(now.h - centerX) > kCentreTolerance ||
         std::fabs(now.v - centerY) > kCentreTolerance)) {
      const HostRealPoint c{centerX, centerY};
      sAIDocumentView->SetDocumentViewCenter(nullptr, &c);
    }
  }
}

void LayerComp::apply() const {
  applyView();
  if (layers() == nullptr) return;
  const std::unordered_set<std::string> shown = idSet(layerIds);
  for (HostLayerHandle l : listLayersPreorder()) {
    LayerId id{};
    const bool has = readLayerId(l, id);
    layers()->SetLayerVisible(l, has && shown.count(id.data()) != 0);
  }
}

namespace {
// A comp is broken when one of its identifiers names no layer, or when a layer it names
// has an ancestor whose identifier it does not show. `shown` (one mark per layer, all clear)
// marks the first position of each identifier the comp shows, and is clear again after.
bool brokenAmong(const IdentifiedLayers& all, const std::vector<LayerId>& layerIds,
                 std::vector<char>& shown) {
  std::vector<size_t> named;
  named.reserve(layerIds.size());
  bool broken = false;
  for (const LayerId& id : layerIds) {
    const int64_t i = all.firstWithId(id);
    if (i < 0) {
      broken = true;
      break;
    }
    named.push_back(static_cast<size_t>(i));
    shown[static_cast<size_t>(i)] = 1;
  }
  for (size_t n = 0; !broken && n < named.size(); ++n)
    for (int64_t a = all.parent[named[n]]; a != IdentifiedLayers::kTopLevel;
         a = all.parent[static_cast<size_t>(a)])
      if (a == IdentifiedLayers::kOutside || !shown[all.firstSame[static_cast<size_t>(a)]]) {
        broken = true;
        break;
      }
  for (size_t i : named) shown[i] = 0;
  return broken;
}
}  // namespace

bool LayerComp::checkBroken() const {
  if (!documentOpen() || layers() == nullptr) return false;
  const IdentifiedLayers all = identifiedLayers();
  std::vector<char> shown(all.layers.size(), 0);
  return brokenAmong(all, layerIds, shown);
}

std::vector<bool> brokenComps(const std::vector<LayerComp>& comps) {
  std::vector<bool> out(comps.size(), false);
  if (comps.empty() || !documentOpen() || layers() == nullptr) return out;
  const IdentifiedLayers all = identifiedLayers();
  std::vector<char> shown(all.layers.size(), 0);
  for (size_t k = 0; k < comps.size(); ++k) out[k] = brokenAmong(all, comps[k].layerIds, shown);
  return out;
}

void LayerComp::removeBrokenIds() {
  if (!documentOpen() || layers() == nullptr) return;
  const IdentifiedLayers all = identifiedLayers();
  // The list as it stands while the walk goes (an identifier removed leaves it at once).
  std::unordered_multiset<std::string> shown;
  for (const LayerId& id : layerIds) shown.insert(id.data());
  for (size_t k = layerIds.size(); k-- > 0;) {
    const int64_t i = all.firstWithId(layerIds[k]);
    if (i < 0 || ancestorOutside(all, static_cast<size_t>(i), shown)) {
      shown.erase(shown.find(layerIds[k].data()));
      layerIds.erase(layerIds.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
}

void repairDuplicateLayerIds(LayerCompsState& state) {
  if (state.layerComps.empty() || layers() == nullptr) return;
  if (state.kissDraw) state.layerIdGenerator.seed(state.kissDraw());
  std::vector<HostLayerHandle> order = listLayersPreorder();
  std::reverse(order.begin(), order.end());
  std::unordered_set<std::string> seen;
  for (HostLayerHandle l : order) {
    LayerId id{};
    if (readLayerId(l, id) && seen.insert(std::string(id.data(), strnlen(id.data(), 8))).second)
      continue;
    writeLayerId(l, generateLayerId(state.layerIdGenerator));
  }
}

}  // namespace tracewise
