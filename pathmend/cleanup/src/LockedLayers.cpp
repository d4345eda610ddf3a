// Locked layers unlocked for a clean-up and locked again.
#include "pathmend/cleanup/LockedLayers.h"

#include "plugin_base/ProductSuites.h"

namespace pathmend {

// Unlocks locked layers for the time of a clean-up and afterwards locks exactly those again.
// unlockLockedLayers notes each layer it changes in a list, relockLayers works from that list and
// empties it, and UnlockedLayersScope ties the two to a block. The clean-up hands its result to
// finish; a scope left without that call relocks as if nothing had been changed.
const HostLayerSuite* sAILayer = nullptr;

namespace {

// A layer whose state cannot be read passes as editable, so it is neither unlocked nor locked
// later.
bool isEditable(HostLayerHandle layer) {
  HostBool editable = 1;
  return sAILayer->GetLayerEditable(layer, &editable) != 0 || editable != 0;
}

}  // namespace

void collectSublayers(HostLayerHandle layer, std::vector<HostLayerHandle>& list) {
  if (sAILayer == nullptr) return;
  std::vector<HostLayerHandle> children;
  HostLayerHandle child = nullptr;
  if (sAILayer->GetLayerFirstChild(layer, &child) != 0) child = nullptr;
  while (child != nullptr) {
    children.push_back(child);
    HostLayerHandle next = nullptr;
    if (sAILayer->GetLayerSibling(child, &next) != 0) break;
    child = next;
  }
  list.insert(list.end(), children.begin(), children.end());
  // The children are kept in their own vector because the recursion grows list, which would
  // invalidate a loop over it.
  for (HostLayerHandle c : children) collectSublayers(c, list);
}

void unlockLockedLayers(bool affectLocked, std::vector<HostLayerHandle>& unlocked) {
  if (!affectLocked || sAILayer == nullptr) return;
  std::vector<HostLayerHandle> layers;
  int32_t count = 0;
  if (sAILayer->CountLayers(&count) != 0) count = 0;
  for (int32_t i = 0; i < count; ++i) {
    HostLayerHandle layer = nullptr;
    if (sAILayer->GetNthLayer(i, &layer) != 0 || layer == nullptr) continue;
    layers.push_back(layer);
    collectSublayers(layer, layers);
  }
  for (HostLayerHandle layer : layers) {
    if (isEditable(layer)) continue;
    unlocked.push_back(layer);
    sAILayer->SetLayerEditable(layer, 1);
  }
}

void relockLayers(std::vector<HostLayerHandle>& unlocked, int32_t count) {
  if (unlocked.empty() || sAILayer == nullptr) return;
  for (HostLayerHandle layer : unlocked) sAILayer->SetLayerEditable(layer, 0);
  unlocked.clear();
  // With a count of 0 or less, the undo step would hold just the unlocking and relocking, so it is
  // made silent.
  if (count < 1 && sAIUndo != nullptr) sAIUndo->SetSilent(1);
}

UnlockedLayersScope::UnlockedLayersScope(bool affectLocked, std::vector<HostLayerHandle>& unlocked)
    : unlocked_(unlocked) {
  unlockLockedLayers(affectLocked, unlocked_);
}

UnlockedLayersScope::~UnlockedLayersScope() {
  if (!finished_) relockLayers(unlocked_, 0);
}

void UnlockedLayersScope::finish(int32_t count) {
  // Set first so that the destructor does not relock a second time.
  finished_ = true;
  relockLayers(unlocked_, count);
}

}  // namespace pathmend
