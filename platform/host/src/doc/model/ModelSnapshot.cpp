// Snapshots of the document model and putting one back (undo and redo).
#include <algorithm>
#include <vector>

#include "doc/model/ModelImpl.h"
#include "doc/model/SnapshotImpl.h"

namespace qxhost::doc {

namespace {

template <class R>
std::vector<R> copySlots(const Pool<R>& pool) {
  std::vector<R> out;
  out.reserve(pool.slots.size());
  for (size_t i = 0; i < pool.slots.size(); ++i) out.push_back(pool.slots[i]);
  return out;
}

template <class R, class Saved>
void restoreSlots(Pool<R>& pool, const Saved& saved) {
  restoreLiveSlots(pool.slots, saved);
  pool.freeSlots.clear();
  for (size_t i = pool.slots.size(); i-- > 1;)
    if (!pool.slots[i].live) pool.freeSlots.push_back(static_cast<uint32_t>(i));
}

}  // namespace

std::shared_ptr<const Model::Snapshot> Model::snapshot() const {
  auto s = std::make_shared<Snapshot>();
  const std::shared_ptr<const Snapshot> last = impl_->lastSnapshot.lock();
  s->arts.take(impl_->arts.slots, last ? &last->arts : nullptr);
  s->docs = copySlots(impl_->docs);
  s->dicts = copySlots(impl_->dicts);
  s->arrays = copySlots(impl_->arrays);
  s->docOrder = impl_->docOrder;
  s->currentDoc = impl_->currentDoc;
  impl_->lastSnapshot = s;
  return s;
}

size_t Model::snapshotBytes(const Snapshot& s, const Snapshot* base) {
  size_t bytes = s.docs.size() * sizeof(DocRec) + s.dicts.size() * sizeof(DictRec) +
                 s.arrays.size() * sizeof(ArrayRec);
  s.arts.forOwn(base ? &base->arts : nullptr, [&](const ArtRec& a) {
    bytes += sizeof(ArtRec) + a.segs.size() * sizeof(Segment) + a.name.size();
  });
  return bytes;
}

void Model::restore(const Snapshot& s) {
  Impl& m = *impl_;
  std::vector<std::pair<uint32_t, uint64_t>> was(m.arts.slots.size());  // gen, stamp
  for (size_t i = 1; i < was.size(); ++i) was[i] = {m.arts.slots[i].gen, m.arts.slots[i].stamp};
  restoreSlots(m.arts, s.arts);
  restoreSlots(m.docs, s.docs);
  restoreSlots(m.dicts, s.dicts);
  restoreSlots(m.arrays, s.arrays);
  m.docOrder = s.docOrder;
  m.currentDoc = s.currentDoc;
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
