/*
 * Keeps state for the adjusters: gradient entries found by their source handle, default common
 * options reread only when asked for while stale, and numbered scratch blocks released with the
 * context.
 */
#include "products/shared/adjust/AdjustContext.h"

#include "plugin_base/ProductSuites.h"

namespace qxadjust {

const GradientCacheEntry* GradientCache::find(HostGradientHandle source) const {
  const auto it = index_.find(source);
  return it == index_.end() ? nullptr : &entries_[it->second];
}

const GradientCacheEntry* GradientCache::findByScan(HostGradientHandle source) const {
  for (const GradientCacheEntry& e : entries_)
    if (e.source == source) return &e;
  return nullptr;
}

void GradientCache::add(const GradientCacheEntry& entry) {
  // The size before the push is the new entry's position; a source already indexed keeps its first
  // entry, so list and index stay in step.
  if (index_.emplace(entry.source, entries_.size()).second) entries_.push_back(entry);
}

void GradientCache::clear() {
  entries_.clear();
  index_.clear();
}

AdjustContext::~AdjustContext() {
  for (Scratch& s : scratch_) {
    if (s.block && sAIBlock) sAIBlock->DisposeBlock(s.block);
  }
}

void AdjustContext::loadDefaultOptions(CommonAdjustmentOptions& options) const {
  options = defaultOptions;
  // Only the caller's copy is cleared; a stored 1 stays in the defaults.
  if (!stickyAutoRasterize) options.autoRasterize = 0;
}

bool AdjustContext::storeDefaultOptions(const CommonAdjustmentOptions& options) {
  // Compared before the assignment, which would make both sides equal.
  const bool changed = !sameCommonOptions(options, defaultOptions);
  defaultOptions = options;
  return changed;
}

void AdjustContext::loadDefaultsIfAsked(bool ask, CommonAdjustmentOptions& options) {
  if (!ask) return;
  // The reload must precede the copy below; later requests reuse the defaults until they are
  // marked stale again.
  if (defaultOptionsStale) {
    if (reloadDefaultOptions) reloadDefaultOptions(*this);
    defaultOptionsStale = false;
  }
  loadDefaultOptions(options);
}

void* AdjustContext::scratchBuffer(size_t size, int number) {
  if (number < 0 || number >= kScratchBufferCount) return nullptr;
  Scratch& s = scratch_[number];
  return growScratchBlock(s.block, s.capacity, size);
}

}  // namespace qxadjust
