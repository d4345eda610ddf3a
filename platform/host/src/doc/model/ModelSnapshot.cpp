// Snapshots of the document model and putting one back (undo and redo).
#include <algorithm>
#include <vector>

#include "doc/model/ModelImpl.h"
#include "doc/model/SnapshotImpl.h"

namespace qxhost::doc {

namespace {

// Puts back the slots of `pool` whose record differs between `now` (the pool as it is)
// and `saved`, as restoreLiveSlots does, and answers them. The free slots are those not
// live, the lowest handed out first; only slots put back alive or dead change them.
template <class R>
std::vector<uint32_t> restoreChanged(Pool<R>& pool, const SharedSlots<R>& now,
                                     const SharedSlots<R>& saved) {
  std::vector<uint32_t> changed, died, revived;
  const auto& slots = static_cast<const Blocks<R>&>(pool.slots);
  now.forDiffering(&saved, [&](size_t i) {
    if (i == 0 || i >= slots.size()) return;
    const R& cur = slots[i];
    const R* was = saved.at(i);
    if (was && was->live) {
      if (cur == *was) return;
      if (!cur.live) revived.push_back(static_cast<uint32_t>(i));
      pool.slots[i] = *was;
    } else {
      R dead{};
      dead.gen = was ? std::max(cur.gen, was->gen) : cur.gen;
      if (cur == dead) return;
      if (cur.live) died.push_back(static_cast<uint32_t>(i));
      pool.slots[i] = std::move(dead);
    }
    changed.push_back(static_cast<uint32_t>(i));
  });
  std::vector<uint32_t>& free = pool.freeSlots;
  if (died.empty() && revived.empty() && pool.freeSorted) return changed;
  if (!revived.empty()) std::erase_if(free, [&](uint32_t i) { return slots[i].live; });
  free.insert(free.end(), died.begin(), died.end());
  std::sort(free.begin(), free.end(), std::greater<>());
  pool.freeSorted = true;
  return changed;
}

}  // namespace

std::shared_ptr<const Model::Snapshot> Model::snapshot() const {
  const Impl& m = *impl_;
  const std::shared_ptr<const Snapshot>& last = m.lastSnapshot;
  // Nothing handed out for writing since the last snapshot: that one holds the model.
  if (last && !m.arts.slots.anyWritten() && !m.docs.slots.anyWritten() &&
      !m.dicts.slots.anyWritten() && !m.arrays.slots.anyWritten() &&
      last->selection->sameChunks(m.selection) && last->docOrder == m.docOrder &&
      last->currentDoc == m.currentDoc)
    return last;
  auto s = std::make_shared<Snapshot>();
  s->arts.take(m.arts.slots, last ? &last->arts : nullptr);
  s->docs.take(m.docs.slots, last ? &last->docs : nullptr);
  s->dicts.take(m.dicts.slots, last ? &last->dicts : nullptr);
  s->arrays.take(m.arrays.slots, last ? &last->arrays : nullptr);
  s->selection = last && last->selection->sameChunks(m.selection)
                     ? last->selection
                     : std::make_shared<const SelectionBits>(m.selection);
  s->docOrder = m.docOrder;
  s->currentDoc = m.currentDoc;
  m.arts.slots.clearWritten();
  m.docs.slots.clearWritten();
  m.dicts.slots.clearWritten();
  m.arrays.slots.clearWritten();
  m.lastSnapshot = s;
  return s;
}

uint64_t Model::handleDeaths() const { return impl_->arts.drops + impl_->docs.drops; }

size_t Model::snapshotBytes(const Snapshot& s, const Snapshot* base) {
  size_t bytes = 0;
  s.docs.forOwn(base ? &base->docs : nullptr, [&](const DocRec& d) {
    bytes += sizeof(DocRec) + d.name.size() + d.gradients.size() * sizeof(Gradient);
  });
  s.dicts.forOwn(base ? &base->dicts : nullptr, [&](const DictRec& d) {
    bytes += sizeof(DictRec) + d.entries.size() * (sizeof(Value) + 48);
  });
  s.arrays.forOwn(base ? &base->arrays : nullptr, [&](const ArrayRec& a) {
    bytes += sizeof(ArrayRec) + a.items.size() * sizeof(Value);
  });
  s.arts.forOwn(base ? &base->arts : nullptr, [&](const ArtRec& a) {
    bytes += sizeof(ArtRec) + a.segs.size() * sizeof(Segment) + a.name.size();
  });
  bytes += s.docs.ownNodeBytes(base ? &base->docs : nullptr) +
           s.dicts.ownNodeBytes(base ? &base->dicts : nullptr) +
           s.arrays.ownNodeBytes(base ? &base->arrays : nullptr) +
           s.arts.ownNodeBytes(base ? &base->arts : nullptr) +
           (base && base->selection == s.selection
                ? 0
                : s.selection->ownBytes(base ? base->selection.get() : nullptr));
  return bytes;
}

void Model::restore(const Snapshot& s) {
  Impl& m = *impl_;
  // The model as it is shares with `s` every record that did not change since: only the
  // others are put back.
  const std::shared_ptr<const Snapshot> now = snapshot();
  ++m.arts.drops;
  ++m.docs.drops;
  const std::vector<uint32_t> arts = restoreChanged(m.arts, now->arts, s.arts);
  restoreChanged(m.docs, now->docs, s.docs);
  restoreChanged(m.dicts, now->dicts, s.dicts);
  restoreChanged(m.arrays, now->arrays, s.arrays);
  m.docOrder = s.docOrder;
  m.currentDoc = s.currentDoc;
  // The trees' order and the selection change only with art that lived or died, moved or
  // was selected, deselected or targeted.
  bool selectionMoved = false;
  now->selection->forDiffering(*s.selection, [&](size_t) { return !(selectionMoved = true); });
  m.selection = *s.selection;
  if (selectionMoved) ++m.orderClock;
  for (uint32_t i : arts) {
    if (selectionMoved) break;
    const ArtRec &a = static_cast<const Blocks<ArtRec>&>(m.arts.slots)[i], &was = now->arts[i];
    if (a.live != was.live || a.gen != was.gen || a.parent != was.parent || a.prev != was.prev ||
        a.next != was.next || a.first != was.first || a.last != was.last || a.layer != was.layer ||
        a.type != was.type) {
      ++m.orderClock;
      break;
    }
  }
  m.looseDictWrites.clear();  // what they wrote is put back as well
  m.looseArrayWrites.clear();
  // What changed back is a change: the art it puts back gets a new time stamp (it and
  // its ancestors, as for every change), documents are modified, time goes on.
  const uint64_t time = m.contentClock = ++m.clock;
  for (uint32_t i : arts) {
    ArtRec& a = m.arts.slots[i];
    if (!a.live) continue;
    const ArtRec& was = now->arts[i];
    if (was.gen != a.gen || was.uuid != a.uuid || !was.live) noteUuid(m, i);
    if (was.live && was.gen == a.gen && was.stamp == a.stamp) continue;
    a.stamp = time;
    setTreeStamps(m, i, time);
    if (a.doc) m.docs.slots[a.doc].stamp = time;
  }
  for (uint32_t d : m.docOrder) m.docs.slots[d].modified = true;
}

}  // namespace qxhost::doc
