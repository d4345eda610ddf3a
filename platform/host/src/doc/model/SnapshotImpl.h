// What a snapshot of the model holds. Model sources only.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>
#include <vector>

#include "doc/model/ModelImpl.h"

namespace qxhost::doc {

// Slots as a snapshot keeps them: each slot's record (shared with the model until it
// writes it, see Blocks), in leaves of kLeaf slots and mids of kMid leaves (one block of
// the pool), each shared with the snapshot before when none of its slots changed. A step of an edit
// costs the records it changed and the leaves and mids above them, not the runs around them; mids
// of blocks nobody wrote to since the snapshot before are shared without a look at their slots.
template <class R>
class SharedSlots {
 public:
  static constexpr size_t kLeaf = 32, kMid = 32, kSpan = kLeaf * kMid;
  using Held = std::shared_ptr<const HeldRecord<R>>;
  using Leaf = std::array<Held, kLeaf>;
  using Mid = std::array<std::shared_ptr<const Leaf>, kMid>;

  const R& operator[](size_t i) const { return *at(i); }
  size_t size() const { return size_; }
  // The slot's record, null past the end.
  const R* at(size_t i) const {
    if (i >= size_) return nullptr;
    const Held& h = (*(*mids_[i / kSpan])[i / kLeaf % kMid])[i % kLeaf];
    return h ? &h->get() : nullptr;
  }

  // The slots of `pool`, sharing the records, leaves and mids of `base` that hold the same
  // slots. `base` must be the snapshot taken when the slots' write marks were last cleared
  // (or none).
  void take(const Blocks<R>& slots, const SharedSlots* base) {
    static_assert(Blocks<R>::kBlock == kSpan);
    size_ = slots.size();
    mids_.assign((size_ + kSpan - 1) / kSpan, nullptr);
    for (size_t k = 0; k < mids_.size(); ++k) {
      const size_t start = k * kSpan, end = std::min(size_, start + kSpan);
      const Mid* was = base && k < base->mids_.size() ? base->mids_[k].get() : nullptr;
      const bool sameSpan = was && std::min(base->size_, start + kSpan) == end;
      if (sameSpan && !slots.written(k)) {
        mids_[k] = base->mids_[k];
        continue;
      }
      Mid mid;
      bool midShared = sameSpan;
      for (size_t j = 0; start + j * kLeaf < end; ++j) {
        const size_t from = start + j * kLeaf, to = std::min(end, from + kLeaf);
        const Leaf* wasLeaf = was ? (*was)[j].get() : nullptr;
        const size_t wasTo = base ? std::min(base->size_, from + kLeaf) : from;
        Leaf leaf;
        bool leafShared = wasLeaf && wasTo == to;
        for (size_t i = from; i < to; ++i) {
          const Held* old = wasLeaf && i < wasTo ? &(*wasLeaf)[i - from] : nullptr;
          Held now = slots.sharedHeld(i);
          if (old && *old == now) {
            leaf[i - from] = *old;  // not written since
          } else if (!now && old && (*old)->get() == slots[i]) {
            leaf[i - from] = *old;  // written, but to what it was
            slots.heldAgain(i, *old);
          } else {
            leaf[i - from] = now ? now : slots.hold(i);
            leafShared = false;
          }
        }
        if (leafShared) {
          mid[j] = (*was)[j];
        } else {
          mid[j] = std::make_shared<const Leaf>(std::move(leaf));
          midShared = false;
        }
      }
      mids_[k] = midShared ? base->mids_[k] : std::make_shared<const Mid>(std::move(mid));
    }
  }

  // Calls f with each record this holds that `base` does not share.
  template <class F>
  void forOwn(const SharedSlots* base, F f) const {
    forDiffering(base, [&](size_t i) {
      if (const R* r = at(i)) f(*r);
    });
  }
  // The bytes of the leaves and mids this holds that `base` does not share, and of its
  // list of mids.
  size_t ownNodeBytes(const SharedSlots* base) const {
    size_t bytes = mids_.size() * sizeof(mids_[0]);
    for (size_t k = 0; k < mids_.size(); ++k) {
      const Mid* was = base && k < base->mids_.size() ? base->mids_[k].get() : nullptr;
      if (was == mids_[k].get()) continue;
      bytes += sizeof(Mid);
      for (size_t j = 0; j < kMid; ++j)
        if ((*mids_[k])[j] && !(was && (*was)[j] == (*mids_[k])[j])) bytes += sizeof(Leaf);
    }
    return bytes;
  }
  // Calls f with the index of every slot whose record differs from the one `other` holds
  // (or that only one of them holds), in increasing order, passing over what they share.
  template <class F>
  void forDiffering(const SharedSlots* other, F f) const {
    static const SharedSlots kNone;
    const SharedSlots& o = other ? *other : kNone;
    const size_t n = std::max(size_, o.size_);
    for (size_t k = 0; k * kSpan < n; ++k) {
      const Mid* a = k < mids_.size() ? mids_[k].get() : nullptr;
      const Mid* b = k < o.mids_.size() ? o.mids_[k].get() : nullptr;
      if (a == b) continue;
      for (size_t j = 0; j < kMid && k * kSpan + j * kLeaf < n; ++j) {
        const Leaf* la = a ? (*a)[j].get() : nullptr;
        const Leaf* lb = b ? (*b)[j].get() : nullptr;
        if (la == lb) continue;
        for (size_t s = 0; s < kLeaf; ++s) {
          const HeldRecord<R>* ra = la ? (*la)[s].get() : nullptr;
          const HeldRecord<R>* rb = lb ? (*lb)[s].get() : nullptr;
          if (ra != rb) f(k * kSpan + j * kLeaf + s);
        }
      }
    }
  }

 private:
  std::vector<std::shared_ptr<const Mid>> mids_;
  size_t size_ = 0;
};

struct Model::Snapshot {
  SharedSlots<ArtRec> arts;
  SharedSlots<DocRec> docs;
  SharedSlots<DictRec> dicts;
  SharedSlots<ArrayRec> arrays;
  // The model's chunks, shared; the same list as the snapshot before's while no chunk
  // changed (one list of chunks for a run of edits).
  std::shared_ptr<const SelectionBits> selection = std::make_shared<const SelectionBits>();
  std::vector<uint32_t> docOrder;
  uint32_t currentDoc = 0;
};

// Puts slots back as `saved` has them (any indexable slots with a generation and a live
// flag): slots live then come back with their generation; slots made since die. A slot
// free then keeps the newer of its two generations so that no dead handle comes alive
// again.
template <class Slots, class Saved>
void restoreLiveSlots(Slots& slots, const Saved& saved) {
  using R = std::decay_t<decltype(saved[0])>;
  for (size_t i = 1; i < slots.size(); ++i) {
    R& slot = slots[i];
    const uint32_t gen = slot.gen;
    if (i < saved.size() && saved[i].live) {
      slot = saved[i];
      continue;
    }
    slot = R{};
    slot.gen = i < saved.size() ? std::max(gen, saved[i].gen) : gen;
  }
}

}  // namespace qxhost::doc
