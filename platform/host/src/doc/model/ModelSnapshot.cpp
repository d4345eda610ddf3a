// Snapshots of the document model and putting one back (undo and redo).
#include <algorithm>
#include <vector>

#include "doc/model/ModelImpl.h"
#include "doc/model/SnapshotImpl.h"

namespace qxhost::doc {

namespace {

template <class R, class Saved>
void restoreSlots(Pool<R>& pool, const Saved& saved) {
  restoreLiveSlots(pool.slots, saved);
  pool.freeSlots.clear();
  for (size_t i = pool.slots.size(); i-- > 1;)
    if (!pool.slots[i].live) pool.freeSlots.push_back(static_cast<uint32_t>(i));
}

}  // namespace

std::shared_ptr<const Model::Snapshot> Model::snapshot() const {
  const Impl& m = *impl_;
  const std::shared_ptr<const Snapshot>& last = m.lastSnapshot;
  // Nothing handed out for writing since the last snapshot: that one holds the model.
  if (last && !m.arts.slots.anyWritten() && !m.docs.slots.anyWritten() &&
      !m.dicts.slots.anyWritten() && !m.arrays.slots.anyWritten() && last->docOrder == m.docOrder &&
      last->currentDoc == m.currentDoc)
    return last;
  auto s = std::make_shared<Snapshot>();
  s->arts.take(m.arts.slots, last ? &last->arts : nullptr);
  s->docs.take(m.docs.slots, last ? &last->docs : nullptr);
  s->dicts.take(m.dicts.slots, last ? &last->dicts : nullptr);
  s->arrays.take(m.arrays.slots, last ? &last->arrays : nullptr);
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
  return bytes;
}

void Model::restore(const Snapshot& s) {
  Impl& m = *impl_;
  std::vector<std::pair<uint32_t, uint64_t>> was(m.arts.slots.size());  // gen, stamp
  for (size_t i = 1; i < was.size(); ++i) was[i] = {m.arts.slots[i].gen, m.arts.slots[i].stamp};
  ++m.arts.drops;
  ++m.docs.drops;
  restoreSlots(m.arts, s.arts);
  restoreSlots(m.docs, s.docs);
  restoreSlots(m.dicts, s.dicts);
  restoreSlots(m.arrays, s.arrays);
  m.docOrder = s.docOrder;
  m.currentDoc = s.currentDoc;
  m.looseDictWrites.clear();  // what they wrote is put back as well
  m.looseArrayWrites.clear();
  // What changed back is a change: the art it puts back gets a new time stamp (it and
  // its ancestors, as for every change), documents are modified, time goes on.
  const uint64_t now = m.contentClock = ++m.clock;
  for (size_t i = 1; i < m.arts.slots.size(); ++i) {
    ArtRec& a = m.arts.slots[i];
    if (!a.live || (was[i].first == a.gen && was[i].second == a.stamp)) continue;
    a.stamp = now;
    for (uint32_t p = static_cast<uint32_t>(i); p; p = m.arts.slots[p].parent)
      m.arts.slots[p].tree = now;
    if (a.doc) m.docs.slots[a.doc].stamp = now;
  }
  for (uint32_t d : m.docOrder) m.docs.slots[d].modified = true;
}

}  // namespace qxhost::doc
