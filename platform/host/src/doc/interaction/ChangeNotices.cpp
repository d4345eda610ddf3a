// The notifiers the host sends when the documents change.
#include "doc/interaction/ChangeNotices.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <vector>

#include "doc/model/ModelImpl.h"
#include "doc/model/SnapshotImpl.h"
#include "host/DocumentNotices.h"
#include "host/Notifiers.h"
#include "qxhost/Host.h"
#include "qxhost/Notices.h"

namespace qxhost::doc {

namespace notifier = ::host::notifier;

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

namespace {

// A document handle as notices carry it.
void* docData(uint32_t gen, size_t slot) {
  return reinterpret_cast<void*>(static_cast<uintptr_t>((static_cast<uint64_t>(gen) << 32) | slot));
}
void* docData(Model& model, uint32_t slot) {
  return docData(model.impl().docs.slots[slot].gen, slot);
}

// The top-level layer groups of a document, front first (slot and generation).
template <class Arts, class Docs>
std::vector<uint64_t> layerList(const Arts& arts, const Docs& docs, uint32_t doc) {
  std::vector<uint64_t> out;
  if (doc >= docs.size() || !docs[doc].live) return out;
  for (uint32_t c = arts[docs[doc].root].first; c; c = arts[c].next)
    out.push_back((static_cast<uint64_t>(arts[c].gen) << 32) | c);
  return out;
}

// Documents closed, then new or opened ones (opened from a file, or new: both get the
// opened notice).
void sendDocumentNotices(Host& host, Model& model, const Model::Snapshot& before) {
  Model::Impl& m = model.impl();
  for (size_t i = 1; i < before.docs.size(); ++i) {
    const DocRec& was = before.docs[i];
    const bool gone =
        i >= m.docs.slots.size() || !m.docs.slots[i].live || m.docs.slots[i].gen != was.gen;
    if (was.live && gone) host.broadcast(notifier::kDocumentClosed, docData(was.gen, i));
  }
  for (size_t i = 1; i < m.docs.slots.size(); ++i) {
    const DocRec& now = m.docs.slots[i];
    const bool fresh =
        i >= before.docs.size() || !before.docs[i].live || before.docs[i].gen != now.gen;
    if (!now.live || !fresh) continue;
    if (now.file.empty())
      host.broadcast(notifier::kDocumentNew, docData(model, static_cast<uint32_t>(i)));
    host.broadcast(notifier::kDocumentOpened, docData(model, static_cast<uint32_t>(i)));
  }
}

using Uuid = uint8_t[16];
void addUuid(std::vector<std::array<uint8_t, 16>>& list, uint64_t id) {
  std::array<uint8_t, 16> u{};
  for (int i = 0; i < 8; ++i) u[i] = static_cast<uint8_t>(id >> (8 * i));
  list.push_back(u);
}

// A change of the selection attributes alone changes no art object.
bool selectionOnly(const ArtRec& now, const ArtRec& was) {
  constexpr uint32_t kSel = attr::kSelected | attr::kFullySelected | attr::kTargeted;
  return (now.attrs & ~kSel) == (was.attrs & ~kSel) && (now.attrs & kSel) != (was.attrs & kSel) &&
         now.segs == was.segs && now.style == was.style && now.closed == was.closed &&
         now.name == was.name && now.note == was.note && now.parent == was.parent &&
         now.prev == was.prev && now.next == was.next;
}

// Inserted, removed and changed art of the current document, by UUID; empty lists when
// nothing of the kind happened.
void sendArtObjectsChanged(Host& host, Model::Impl& m, const Model::Snapshot& before, uint32_t doc,
                           uint64_t since) {
  auto inTree = [doc](const ArtRec& a) {
    return a.live && a.doc == doc && !a.detached && !a.layer;
  };
  std::vector<std::array<uint8_t, 16>> inserted, removed, modified;
  for (size_t i = 1; i < m.arts.slots.size(); ++i) {
    const ArtRec& a = m.arts.slots[i];
    if (!inTree(a)) continue;
    const bool existed =
        i < before.arts.size() && inTree(before.arts[i]) && before.arts[i].gen == a.gen;
    if (!existed) addUuid(inserted, a.uuid);
    else if (a.stamp > since && !selectionOnly(a, before.arts[i])) addUuid(modified, a.uuid);
  }
  for (size_t i = 1; i < before.arts.size(); ++i) {
    const ArtRec& was = before.arts[i];
    if (!inTree(was)) continue;
    const bool still =
        i < m.arts.slots.size() && inTree(m.arts.slots[i]) && m.arts.slots[i].gen == was.gen;
    if (!still) addUuid(removed, was.uuid);
  }
  if (inserted.empty() && removed.empty() && modified.empty()) return;
  auto list = [](const std::vector<std::array<uint8_t, 16>>& v) {
    return HostUUIDList{static_cast<int32_t>(v.size()),
                        v.empty() ? nullptr : reinterpret_cast<const Uuid*>(v.data())};
  };
  HostArtObjectsChangedData data{list(inserted), list(removed), list(modified)};
  host.broadcast(notifier::kArtObjectsChanged, &data);
}

}  // namespace

bool documentsDiffer(const Model::Snapshot& before) {
  Model::Impl& m = Model::current().impl();
  if (m.currentDoc != before.currentDoc) return true;
  const size_t n = std::max(m.docs.slots.size(), before.docs.size());
  for (size_t i = 1; i < n; ++i) {
    const bool liveNow = i < m.docs.slots.size() && m.docs.slots[i].live;
    const bool liveBefore = i < before.docs.size() && before.docs[i].live;
    if (liveNow != liveBefore) return true;
    if (liveNow && (m.docs.slots[i].gen != before.docs[i].gen ||
                    m.docs.slots[i].currentLayer != before.docs[i].currentLayer))
      return true;
  }
  return false;
}

bool sendChangeNotices(const Model::Snapshot& before, uint64_t since) {
  Host* host = Host::current();
  if (!host) return false;
  Model& model = Model::current();
  Model::Impl& m = model.impl();
  sendDocumentNotices(*host, model, before);
  const uint32_t doc = m.currentDoc;
  if (!doc || !m.docs.slots[doc].live) return false;
  const bool sameDoc = doc == before.currentDoc && doc < before.docs.size() &&
                       before.docs[doc].live && before.docs[doc].gen == m.docs.slots[doc].gen;
  bool layers = false;
  if (sameDoc) {
    if (layerList(m.arts.slots, m.docs.slots, doc) != layerList(before.arts, before.docs, doc)) {
      host->broadcast(notifier::kLayerSet, docData(model, doc));
      layers = true;
    }
    if (m.docs.slots[doc].currentLayer != before.docs[doc].currentLayer) {
      host->broadcast(notifier::kCurrentLayer, docData(model, doc));
      layers = true;
    }
  }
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
  const bool document = properties || selection || layers || m.docs.slots[doc].stamp > since;
  if (!document) return false;

  const uint64_t* stamp = nullptr;
  if (selection) {
    stamp = newStamp();
    host->broadcast(notifier::kArtSelectionChanged, const_cast<uint64_t*>(stamp));
  }
  if (properties) {
    if (!stamp) stamp = newStamp();
    host->broadcast(notifier::kArtPropertiesChanged, const_cast<uint64_t*>(stamp));
    sendArtObjectsChanged(*host, m, before, doc, since);
  }
  host->broadcast(notifier::kDocumentChanged,
                  reinterpret_cast<void*>(static_cast<uintptr_t>(
                      model.documents().empty() ? 0 : model.currentDocument().bits())));
  return true;
}

}  // namespace qxhost::doc

namespace qxhost::notices {

namespace notifier = ::host::notifier;

namespace {
void send(const char* type, doc::DocRef d) {
  if (Host* host = Host::current())
    host->broadcast(type, reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())));
}
}  // namespace

void swatchListChanged(doc::DocRef d, bool internally) {
  send(internally ? notifier::kSwatchListChangedInternally : notifier::kSwatchListChanged, d);
}
void gradientChanged(doc::DocRef d) { send(notifier::kPaintStyleGradientStopChanged, d); }
void documentScaleConverted(doc::DocRef d) { send(notifier::kDocumentScaleConverted, d); }

}  // namespace qxhost::notices
