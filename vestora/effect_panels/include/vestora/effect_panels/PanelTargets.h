// The art a panel acts on and the effect instances it reads from it.
#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "plugin_base/ArtQueries.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/effect_panels/PanelServices.h"

namespace vestora {

// The art of a host art set, which is disposed of.
std::vector<HostArtHandle> takeArtSet(HostArtSet set);

// The art the panel acts on: the access's own choice, else the host's targeted art
// (selected art for the flyout commands), pruned to art that carries a style.
template <class P>
std::vector<HostArtHandle> targetedArtOf(const EffectInstanceAccess<P>& access) {
  if (access.targetedArt) return access.targetedArt();
  HostArtSet set = nullptr;
  size_t count = 0;
  if (!sAIArtSet) return {};
  pluginbase::getTargetedArt(set, count);
  return takeArtSet(set);
}

template <class P>
std::vector<HostArtHandle> selectedArtOf(const EffectInstanceAccess<P>& access) {
  if (access.selectedArt) return access.selectedArt();
  HostArtSet set = nullptr;
  size_t count = 0;
  if (!sAIArtSet) return {};
  pluginbase::getSelectedArtSet(set, count);
  pluginbase::pruneArtSetByStyle(set);
  return takeArtSet(set);
}

template <class P>
std::vector<HostArtHandle> visibleArtOf(const EffectInstanceAccess<P>& access) {
  if (access.visibleArt) return access.visibleArt();
  HostArtSet set = nullptr;
  size_t count = 0;
  if (!sAIArtSet) return {};
  pluginbase::collectVisibleArt(set, count);
  return takeArtSet(set);
}

// The instances of art, counted once per style met when the access counts in styles (a
// selection of many art of few styles reads each art's style once, and parses few).
template <class P>
class InstanceCounter {
 public:
  explicit InstanceCounter(const EffectInstanceAccess<P>& access) : access_(access) {}
  int32_t operator()(HostArtHandle art) {
    if (!access_.countInStyle || !sAIArtStyle) return access_.count ? access_.count(art) : 0;
    HostArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetArtStyle(art, &style) != 0 || !style) return 0;
    auto [at, made] = byStyle_.try_emplace(style, 0);
    if (made) at->second = access_.countInStyle(style);
    return at->second;
  }

 private:
  const EffectInstanceAccess<P>& access_;
  std::unordered_map<HostArtStyleHandle, int32_t> byStyle_;
};

// The host's targeted art that carries an instance, each art's style read once: the
// pruning by style and the count both answer from it, once per distinct style.
template <class P>
bool collectInstanceTargetsByStyle(const EffectInstanceAccess<P>& access,
                                   std::vector<HostArtHandle>& targets, int32_t& maxCount) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtUnpruned(set, count);
  struct Known {
    bool available = true;  // what the pruning keeps
    int32_t instances = 0;
  };
  std::unordered_map<HostArtStyleHandle, Known> byStyle;
  bool any = false;
  for (HostArtHandle a : takeArtSet(set)) {
    HostArtStyleHandle style = nullptr;
    if (sAIArtStyle->GetArtStyle(a, &style) != 0 || !style) {
      any = true;  // kept by the pruning, no instance counted
      continue;
    }
    auto [at, made] = byStyle.try_emplace(style);
    if (made) {
      HostBool passes = 1;
      at->second.available =
          !(sAIArtStyle->IsArtStyleFullyAvailable(style, &passes) == 0 && !passes);
      if (at->second.available) at->second.instances = access.countInStyle(style);
    }
    if (!at->second.available) continue;
    any = true;
    if (at->second.instances <= 0) continue;
    targets.push_back(a);
    maxCount = std::max(maxCount, at->second.instances);
  }
  return any;
}

// The targeted art that carries an instance, in art-set order; `maxCount` takes the
// largest number of instances met. Answers whether any art was targeted at all.
template <class P>
bool collectInstanceTargets(const EffectInstanceAccess<P>& access,
                            std::vector<HostArtHandle>& targets, int32_t& maxCount) {
  maxCount = 0;
  if (!access.targetedArt && access.countInStyle && sAIArtStyle && sAIArtSet)
    return collectInstanceTargetsByStyle(access, targets, maxCount);
  const std::vector<HostArtHandle> art = targetedArtOf(access);
  InstanceCounter<P> count(access);
  for (HostArtHandle a : art) {
    const int32_t n = count(a);
    if (n <= 0) continue;
    targets.push_back(a);
    maxCount = std::max(maxCount, n);
  }
  return !art.empty();
}

// Records of the art's instances: all of them for index -1, else the one at `index` when
// the art has it. Each starts from the defaults.
template <class P>
std::vector<P> readEffectInstances(const EffectInstanceAccess<P>& access, HostArtHandle art,
                                   int32_t index) {
  std::vector<P> out;
  if (!access.count || !access.read) return out;
  const int32_t n = access.count(art);
  for (int32_t i = index < 0 ? 0 : index; i < n && (index < 0 || i == index); ++i) {
    P record;
    if (access.read(art, i, record)) out.push_back(record);
  }
  return out;
}

// Deselects everything and selects the art.
void selectOnly(const std::vector<HostArtHandle>& art);

}  // namespace vestora
