// Locked layers made editable around a clean-up that may change locked art, and locked
// again afterwards, also when the clean-up fails part way.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ArtSuites.h"

namespace pathmend {

extern const HostLayerSuite* sAILayer;

// Every sublayer of `layer` at any depth: its children in order, then their sublayers.
void collectSublayers(HostLayerHandle layer, std::vector<HostLayerHandle>& list);

// When `affectLocked`, records every layer (top-level or nested) that is not editable in
// `unlocked` and makes it editable; otherwise does nothing.
void unlockLockedLayers(bool affectLocked, std::vector<HostLayerHandle>& unlocked);
// Makes the recorded layers non-editable again and empties the list; when the operation
// changed nothing (`count` below 1) the undo step is made silent. An empty list does
// nothing.
void relockLayers(std::vector<HostLayerHandle>& unlocked, int32_t count);

// Unlocks on construction; relocks with the count given to `finish`, or with 0 when the
// clean-up left by an error before finishing.
class UnlockedLayersScope {
 public:
  UnlockedLayersScope(bool affectLocked, std::vector<HostLayerHandle>& unlocked);
  ~UnlockedLayersScope();
  UnlockedLayersScope(const UnlockedLayersScope&) = delete;
  UnlockedLayersScope& operator=(const UnlockedLayersScope&) = delete;
  void finish(int32_t count);

 private:
  std::vector<HostLayerHandle>& unlocked_;
  bool finished_ = false;
};

}  // namespace pathmend
