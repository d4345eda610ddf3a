// What a snapshot of the model holds. Model sources only.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "doc/model/ModelImpl.h"

namespace qxhost::doc {

// Slots as a snapshot keeps them: in runs of kRun, each run shared with the snapshot
// before when none of its slots changed, so a step of an edit to a large drawing costs
// the runs it touched, not the whole drawing. Runs of blocks nobody wrote to since the
// snapshot before are shared without a look at their slots.
template <class R>
class SharedSlots {
 public:
  static constexpr size_t kRun = 256;
  using Run = std::vector<R>;
  const R& operator[](size_t i) const { return (*runs_[i / kRun])[i % kRun]; }
  size_t size() const { return size_; }
  // The slots of `pool`, sharing the runs of `base` that hold the same slots. `base` must
  // be the snapshot taken when the slots' write marks were last cleared (or none).
  void take(const Blocks<R>& slots, const SharedSlots* base) {
    static_assert(Blocks<R>::kBlock % kRun == 0);
    size_ = slots.size();
    runs_.clear();
    runs_.reserve((size_ + kRun - 1) / kRun);
    for (size_t start = 0; start < size_; start += kRun) {
      const size_t end = std::min(size_, start + kRun), k = start / kRun;
      if (base && k < base->runs_.size() && base->runs_[k]->size() == end - start) {
        if (!slots.written(start / Blocks<R>::kBlock)) {
          runs_.push_back(base->runs_[k]);
          continue;
        }
        const Run& was = *base->runs_[k];
        bool same = true;
        for (size_t i = start; i < end && same; ++i) same = was[i - start] == slots[i];
        if (same) {
          runs_.push_back(base->runs_[k]);
          continue;
        }
      }
      auto run = std::make_shared<Run>();
      run->reserve(end - start);
      for (size_t i = start; i < end; ++i) run->push_back(slots[i]);
      runs_.push_back(std::move(run));
    }
  }
  // Calls f with each slot this holds in runs of its own, not shared with `base`.
  template <class F>
  void forOwn(const SharedSlots* base, F f) const {
    for (size_t k = 0; k < runs_.size(); ++k)
      if (!base || k >= base->runs_.size() || base->runs_[k] != runs_[k])
        for (const R& r : *runs_[k]) f(r);
  }

 private:
  std::vector<std::shared_ptr<const Run>> runs_;
  size_t size_ = 0;
};

struct Model::Snapshot {
  SharedSlots<ArtRec> arts;
  SharedSlots<DocRec> docs;
  SharedSlots<DictRec> dicts;
  SharedSlots<ArrayRec> arrays;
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
