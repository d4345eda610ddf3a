// The slot pools of the colour resources: every slot keeps a generation that moves on
// whenever what it held goes away, so that handles made before go stale.
#pragma once

#include <vector>

#include "qxhost/Document.h"

namespace qxhost::color {

// Marks every live slot of a pool dead (handles of it go stale).
template <class Slot>
void killAll(std::vector<Slot>& pool) {
  for (Slot& s : pool)
    if (s.live) {
      s.live = false;
      ++s.gen;
    }
}

// Whether slot `s` may be taken again: it is free, or its document closed.
template <class Slot>
bool slotFree(const Slot& s) {
  return !s.live || !doc::Model::current().valid(s.doc);
}

// Slot `i` (or a new one at the end when `i` is the pool's size) made live, of `d`, cleared,
// with its generation moved past any handle of what it held. `handedOut` keeps, per slot,
// the highest generation the slot has ever handed out: undo brings a slot back with the
// generation it had then, lower than handles given out since, and a slot taken again must
// start past all of them, or one of those handles would come back naming something else.
template <class Slot>
size_t claimSlot(std::vector<Slot>& pool, std::vector<uint32_t>& handedOut, size_t i,
                 doc::DocRef d) {
  if (i == pool.size()) pool.emplace_back();
  Slot& s = pool[i];
  uint32_t gen = s.live ? s.gen + 1 : s.gen;  // past a closed document's handles
  if (handedOut.size() <= i) handedOut.resize(i + 1, 0);
  if (gen <= handedOut[i]) gen = handedOut[i] + 1;
  handedOut[i] = gen;
  s = Slot();
  s.gen = gen;
  s.live = true;
  s.doc = d;
  return i;
}

// The first slot past "none" that may be taken again, else a new one at the end.
template <class Slot>
size_t takeSlot(std::vector<Slot>& pool, std::vector<uint32_t>& handedOut, doc::DocRef d) {
  size_t i = 1;
  while (i < pool.size() && !slotFree(pool[i])) ++i;
  return claimSlot(pool, handedOut, i, d);
}

}  // namespace qxhost::color
