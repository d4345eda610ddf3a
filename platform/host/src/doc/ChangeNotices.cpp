// The notifiers the host sends when the documents change.
#include "ChangeNotices.h"

#include <deque>
#include <set>

#include "ModelImpl.h"
#include "SnapshotImpl.h"
#include "qxhost/Host.h"

namespace qxhost::doc {
namespace {

// Every stamp handed out stays where it is: modules keep the data pointer of the last
// notice and compare it with the next one's.
std::deque<uint64_t>& stamps() {
  static std::deque<uint64_t> s;
  return s;
}

const uint64_t* newStamp() {
  auto& s = stamps();
  s.push_back(s.size() + 1);
  return &s.back();
}

// The art of document `doc` (a slot) that lives in its tree and is selected.
template <class Arts>
std::set<uint64_t> selectedIn(const Arts& arts, size_t count, uint32_t doc) {
  std::set<uint64_t> out;
  for (size_t i = 1; i < count; ++i) {
    const ArtRec& a = arts[i];
    if (a.live && a.doc == doc && !a.detached && !a.layer && (a.attrs & attr::kSelected))
      out.insert((static_cast<uint64_t>(a.gen) << 32) | i);
  }
  return out;
}

}  // namespace

uint64_t lastChangeStamp() { return stamps().empty() ? 0 : stamps().back(); }

bool sendChangeNotices(const Model::Snapshot& before, uint64_t since) {
  Host* host = Host::current();
  if (!host) return false;
  Model& model = Model::current();
  Model::Impl& m = model.impl();
  const uint32_t doc = m.currentDoc;
  if (!doc || !m.docs.slots[doc].live) return false;

  bool selection = doc != before.currentDoc || selectedIn(m.arts.slots, m.arts.slots.size(), doc) !=
                                                   selectedIn(before.arts, before.arts.size(), doc);
  bool properties = false;
  for (size_t i = 1; i < m.arts.slots.size() && !properties; ++i) {
    const ArtRec& a = m.arts.slots[i];
    if (a.live && a.doc == doc && a.stamp > since) properties = true;
  }
  // Art deleted since leaves no stamp behind.
  for (size_t i = 1; i < before.arts.size() && !properties; ++i) {
    const ArtRec& was = before.arts[i];
    if (was.live && was.doc == doc && !(m.arts.slots[i].live && m.arts.slots[i].gen == was.gen))
      properties = true;
  }
  const bool document = properties || selection || m.docs.slots[doc].stamp > since;
  if (!document) return false;

  const uint64_t* stamp = nullptr;
  if (selection) {
    stamp = newStamp();
    host->broadcast("AI Art Selection Changed Notifier", const_cast<uint64_t*>(stamp));
  }
  if (properties) {
    if (!stamp) stamp = newStamp();
    host->broadcast("AI Art Properties Changed Notifier", const_cast<uint64_t*>(stamp));
  }
  host->broadcast("AI Document Changed Notifier",
                  reinterpret_cast<void*>(static_cast<uintptr_t>(
                      model.documents().empty() ? 0 : model.currentDocument().bits())));
  return true;
}

}  // namespace qxhost::doc
