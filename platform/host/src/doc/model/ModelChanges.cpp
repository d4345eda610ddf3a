// What changed in the model since a snapshot (see ModelChanges.h).
#include "doc/model/ModelChanges.h"

#include <algorithm>

#include "doc/model/ModelImpl.h"
#include "doc/model/SnapshotImpl.h"

namespace qxhost::doc {
namespace {

const Model::Impl& implOf(const Model& m) { return m.impl(); }

// Art of document `doc` (a slot) that lives in its tree and is selected (`sel`: its
// selection's bits): its slot and generation, else 0.
uint64_t selectedKey(const ArtRec* a, uint32_t sel, size_t i, uint32_t doc) {
  if (!a || !a->live || a->doc != doc || a->detached || a->layer || !(sel & attr::kSelected))
    return 0;
  return (static_cast<uint64_t>(a->gen) << 32) | i;
}

// The layers of a document and their sublayers in preorder, front first (slot and
// generation), each layer's sublayers closed by a 0: a layer made, deleted or moved at any
// depth changes it.
template <class Arts>
void appendLayers(const Arts& arts, uint32_t parent, bool top, std::vector<uint64_t>& out) {
  for (uint32_t c = arts[parent].first; c; c = arts[c].next) {
    if (!top && !arts[c].layer) continue;
    out.push_back((static_cast<uint64_t>(arts[c].gen) << 32) | c);
    appendLayers(arts, c, false, out);
    out.push_back(0);
  }
}
template <class Arts, class Docs>
std::vector<uint64_t> layerList(const Arts& arts, const Docs& docs, uint32_t doc) {
  std::vector<uint64_t> out;
  if (doc >= docs.size() || !docs[doc].live) return out;
  appendLayers(arts, docs[doc].root, true, out);
  return out;
}

}  // namespace

DocumentTurns documentTurns(const Model& model, const Model::Snapshot& before) {
  const Model::Impl& m = implOf(model);
  DocumentTurns out;
  for (size_t i = 1; i < before.docs.size(); ++i) {
    const DocRec& was = before.docs[i];
    const bool gone =
        i >= m.docs.slots.size() || !m.docs.slots[i].live || m.docs.slots[i].gen != was.gen;
    if (was.live && gone) out.closed.push_back(DocRef{static_cast<uint32_t>(i), was.gen});
  }
  for (size_t i = 1; i < m.docs.slots.size(); ++i) {
    const DocRec& now = m.docs.slots[i];
    const bool fresh =
        i >= before.docs.size() || !before.docs[i].live || before.docs[i].gen != now.gen;
    if (!now.live || !fresh) continue;
    out.opened.push_back({m.docs.ref<DocRef>(static_cast<uint32_t>(i)), now.file.empty()});
  }
  return out;
}

LayerChanges layerChanges(const Model& model, const Model::Snapshot& before) {
  const Model::Impl& m = implOf(model);
  LayerChanges out;
  const uint32_t doc = m.currentDoc;
  if (!doc || !m.docs.slots[doc].live) return out;
  out.doc = m.docs.ref<DocRef>(doc);
  const bool sameDoc = doc == before.currentDoc && doc < before.docs.size() &&
                       before.docs[doc].live && before.docs[doc].gen == m.docs.slots[doc].gen;
  if (sameDoc) {
    out.currentLayer = m.docs.slots[doc].currentLayer != before.docs[doc].currentLayer;
    // A layer's visible and editable states are its group's hidden and locked bits.
    constexpr uint32_t kLayerStates = attr::kHidden | attr::kLocked;
    // The list of layers lists the root's children and the layers below them: it can
    // differ only where the record of such art differs (made, freed or moved), or where
    // the root does.
    const uint32_t rootNow = m.docs.slots[doc].root, rootBefore = before.docs[doc].root;
    auto listed = [&](const ArtRec* a, uint32_t root) {
      return a && a->live && a->doc == doc && (a->layer || a->parent == root);
    };
    bool mayList = rootNow != rootBefore;
    const auto now = model.snapshot();
    now->arts.forDiffering(&before.arts, [&](size_t i) {
      const ArtRec *a = now->arts.at(i), *was = before.arts.at(i);
      mayList = mayList || listed(a, rootNow) || listed(was, rootBefore);
      out.layerOptions =
          out.layerOptions || (a && was && a->live && a->layer && a->doc == doc && was->live &&
                               was->layer && was->gen == a->gen &&
                               ((a->attrs ^ was->attrs) & kLayerStates ||
                                a->layerOff != was->layerOff || a->layerColor != was->layerColor));
    });
    out.layerList = mayList && layerList(m.arts.slots, m.docs.slots, doc) !=
                                   layerList(before.arts, before.docs, doc);
  }
  return out;
}

// What differs goes by the slots whose records differ from the snapshot's: the model's
// own snapshot shares every other one with it.
ArtChanges artChanges(const Model& model, const Model::Snapshot& before, DocRef d, uint64_t since) {
  const Model::Impl& m = implOf(model);
  const uint32_t doc = d.index;
  ArtChanges out;
  out.selection = doc != before.currentDoc;
  const auto now = model.snapshot();
  auto selectionDiffers = [&](size_t i) {
    return selectedKey(now->arts.at(i), now->selection->get(i), i, doc) !=
           selectedKey(before.arts.at(i), before.selection->get(i), i, doc);
  };
  // The selection's bits are kept apart from the records: a slot whose bits differ, or
  // whose record does (it lived, died or moved), may have changed the selection. A change
  // of the art's selection is announced as a change of its properties too (the modules
  // know that notice by the selection notice's stamp), though its time stamps stay.
  now->selection->forDiffering(*before.selection, [&](size_t i) {
    const ArtRec* a = now->arts.at(i);
    out.properties = out.properties || (a && a->live && a->doc == doc);
    out.selection = out.selection || selectionDiffers(i);
    return !(out.selection && out.properties);
  });
  now->arts.forDiffering(&before.arts, [&](size_t i) {
    const ArtRec *a = now->arts.at(i), *was = before.arts.at(i);
    if (!out.selection && selectionDiffers(i)) out.selection = true;
    if (a && a->live && a->doc == doc && a->stamp > since) out.properties = true;
    // Art deleted since leaves no stamp behind.
    if (was && was->live && was->doc == doc && !(a && a->live && a->gen == was->gen))
      out.properties = true;
  });
  out.document = m.docs.slots[doc].stamp > since;
  return out;
}

ArtObjectChanges artObjectChanges(const Model& model, const Model::Snapshot& before, DocRef d,
                                  uint64_t since) {
  const Model::Impl& m = implOf(model);
  const uint32_t doc = d.index;
  // Art of the document's tree: below its root. The children of a group kept in a
  // dictionary, as a mask or as a rendered appearance are no art of the tree.
  const uint32_t rootNow = m.docs.slots[doc].root;
  const bool docBefore = doc < before.docs.size() && before.docs[doc].live &&
                         before.docs[doc].gen == m.docs.slots[doc].gen;
  const uint32_t rootBefore = docBefore ? before.docs[doc].root : 0;
  auto candidate = [doc](const ArtRec& a) { return a.live && a.doc == doc && !a.layer; };
  auto inTreeNow = [&](size_t i) {
    return candidate(m.arts.slots[i]) && below(m.arts.slots, static_cast<uint32_t>(i), rootNow);
  };
  auto inTreeBefore = [&](size_t i) {
    return rootBefore && i < before.arts.size() && candidate(before.arts[i]) &&
           below(before.arts, static_cast<uint32_t>(i), rootBefore);
  };
  ArtObjectChanges out;
  const auto now = model.snapshot();
  now->arts.forDiffering(&before.arts, [&](size_t i) {
    const ArtRec *a = now->arts.at(i), *was = before.arts.at(i);
    const bool sameSlot = a && was && a->live && was->live && a->gen == was->gen;
    if (a && candidate(*a) && !(sameSlot && a->stamp <= since) && inTreeNow(i)) {
      if (!sameSlot || !inTreeBefore(i)) out.inserted.push_back(a->uuid);
      else out.modified.push_back(a->uuid);
    }
  });
  now->arts.forDiffering(&before.arts, [&](size_t i) {
    const ArtRec *a = now->arts.at(i), *was = before.arts.at(i);
    if (!was || !candidate(*was)) return;
    const bool sameSlot = a && a->live && a->gen == was->gen;
    if (sameSlot && a->stamp <= since) return;
    if (inTreeBefore(i) && !(sameSlot && inTreeNow(i))) out.removed.push_back(was->uuid);
  });
  return out;
}

SettingChanges settingChanges(const Model& model, const Model::Snapshot& before) {
  const Model::Impl& m = implOf(model);
  SettingChanges out;
  const uint32_t doc = m.currentDoc;
  const bool live = doc && m.docs.slots[doc].live;
  out.frontDocument = doc != before.currentDoc && live;
  const bool sameDoc = live && !out.frontDocument && doc < before.docs.size() &&
                       before.docs[doc].live && before.docs[doc].gen == m.docs.slots[doc].gen;
  if (sameDoc) {
    const DocRec &now = m.docs.slots[doc], &was = before.docs[doc];
    out.rulerUnits = now.rulerUnits != was.rulerUnits;
    out.colorModel = now.colorModel != was.colorModel;
    out.scale = now.scale != was.scale;
    out.keyArt = now.keyArt != was.keyArt || now.keyArtGen != was.keyArtGen;
    out.rulerOrigin = !(now.rulerOrigin == was.rulerOrigin);
  }
  return out;
}

bool documentsDiffer(const Model& model, const Model::Snapshot& before) {
  const Model::Impl& m = implOf(model);
  if (m.currentDoc != before.currentDoc) return true;
  if (settingChanges(model, before).any()) return true;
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

}  // namespace qxhost::doc
