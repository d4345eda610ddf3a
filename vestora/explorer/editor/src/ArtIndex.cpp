#include "vestora/explorer/editor/ArtIndex.h"

namespace vestora {

namespace {

// The smallest table: room for a few art before the first growth.
constexpr size_t kFirstSlots = 16;
// Each growth quadruples the table: a refresh's tables reach thousands of art in half the
// growths (each a large block, and the allocator tidies its free lists before handing one
// out), at the price of a table between one eighth and one half full.
constexpr size_t kGrowth = 4;
// Fibonacci hashing: 2^64 divided by the golden ratio spreads the handles' addresses,
// which are aligned and close together, over the whole table.
constexpr uint64_t kSpread = 0x9E3779B97F4A7C15ull;

size_t home(HostArtHandle art, size_t slots) {
  const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(art)) * kSpread;
  return static_cast<size_t>(bits >> 32) & (slots - 1);
}

}  // namespace

size_t ArtIndex::slotOf(HostArtHandle art) const {
  const size_t mask = slots_.size() - 1;
  size_t i = home(art, slots_.size());
  while (slots_[i].art && slots_[i].art != art) i = (i + 1) & mask;
  return i;
}

int64_t ArtIndex::find(HostArtHandle art) const {
  if (!art) return hasNull_ ? static_cast<int64_t>(nullPosition_) : -1;
  if (slots_.empty()) return -1;
  const Slot& s = slots_[slotOf(art)];
  return s.art ? static_cast<int64_t>(s.position) : -1;
}

std::pair<size_t, bool> ArtIndex::emplace(HostArtHandle art, size_t position) {
  if (!art) {
    if (hasNull_) return {nullPosition_, false};
    hasNull_ = true;
    nullPosition_ = position;
    return {position, true};
  }
  // At most half full, so that a run of used slots stays short.
  if (2 * (count_ + 1) > slots_.size()) grow();
  Slot& s = slots_[slotOf(art)];
  if (s.art) return {s.position, false};
  s = {art, position};
  ++count_;
  return {position, true};
}

void ArtIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? kFirstSlots : kGrowth * old.size(), Slot{});
  for (const Slot& s : old)
    if (s.art) slots_[slotOf(s.art)] = s;
}

void ArtIndex::clear() {
  slots_.clear();
  count_ = 0;
  hasNull_ = false;
}

}  // namespace vestora
