// What a snapshot of the model holds. Model sources only.
#pragma once

#include <algorithm>
#include <vector>

#include "doc/model/ModelImpl.h"

namespace qxhost::doc {

struct Model::Snapshot {
  std::vector<ArtRec> arts;
  std::vector<DocRec> docs;
  std::vector<DictRec> dicts;
  std::vector<ArrayRec> arrays;
  std::vector<uint32_t> docOrder;
  uint32_t currentDoc = 0;
};

// Puts slots back as `saved` has them (any indexable slots with a generation and a live
// flag): slots live then come back with their generation; slots made since die. A slot
// free then keeps the newer of its two generations so that no dead handle comes alive
// again.
template <class Slots, class R>
void restoreLiveSlots(Slots& slots, const std::vector<R>& saved) {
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
