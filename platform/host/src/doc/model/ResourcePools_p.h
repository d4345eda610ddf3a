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

// The first slot past "none" that is free or whose document closed; a new one at the end
// when there is none. The slot comes back live, of `d`, cleared, with its generation moved
// past any handle of what it held.
template <class Slot>
bool slotFree(const Slot& s) {
  return !s.live || !doc::Model::current().valid(s.doc);
}

// Slot `i` (or a new one at the end when `i` is the pool's size) made live, of `d`, cleared,
// with its generation moved past any handle of what it held.
template <class Slot>
size_t claimSlot(std::vector<Slot>& pool, size_t i, doc::DocRef d) {
  if (i == pool.size()) pool.emplace_back();
  Slot& s = pool[i];
  const uint32_t gen = s.live ? s.gen + 1 : s.gen;  // past a closed document's handles
  s = Slot();
  s.gen = gen;
  s.live = true;
  s.doc = d;
  return i;
}

template <class Slot>
size_t takeSlot(std::vector<Slot>& pool, doc::DocRef d) {
  size_t i = 1;
  while (i < pool.size() && !slotFree(pool[i])) ++i;
  return claimSlot(pool, i, d);
}

}  // namespace qxhost::color
