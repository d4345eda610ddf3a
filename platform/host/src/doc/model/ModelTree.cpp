// The document model: documents, layers, the art tree, paths, walks and art sets. Bounds
// and transforms are in ModelGeometry.cpp, dictionaries and arrays in ModelValues.cpp.
#include <algorithm>
#include <iterator>
#include <utility>

#include "doc/model/ModelImpl.h"
#include "qxhost/Raster.h"

namespace qxhost::doc {

// Keeps documents, layers and art as numbered slots joined into trees by parent, sibling and child
// links, and answers the queries and edits made on them through handles. An edit of art looks its
// handle up, checks where art may go, relinks slots and then touches the art, which moves its
// stamps and, for document content, the document's modified mark. Slot 0 means none, and a handle
// whose generation no longer matches its slot is refused. A document's tree hangs from a hidden
// root group flagged as a layer, whose children are the top-level layers. Selection bits live
// beside the records and move a clock of their own; the ordered list of selected art is cached
// until the order clock moves. Art must be unlinked before it is freed.
const char* artTypeName(ArtType t) {
  switch (t) {
    case ArtType::Group: return "group";
    case ArtType::Path: return "path";
    case ArtType::CompoundPath: return "compound";
    case ArtType::Placed: return "placed";
    case ArtType::Raster: return "raster";
    case ArtType::PluginGroup: return "plugin-group";
    case ArtType::Mesh: return "mesh";
    case ArtType::TextFrame: return "text";
    case ArtType::Symbol: return "symbol";
    case ArtType::Foreign: return "foreign";
    // Unknown and values outside the enum end here, so artName has a word to put in its brackets
    // for any type.
    default: return "unknown";
  }
}

namespace {

// Text frames are left out because they take one path at most; resolve admits them with a test of
// their own.
bool isContainer(ArtType t) {
  return t == ArtType::Group || t == ArtType::CompoundPath || t == ArtType::PluginGroup;
}

// Refuses Unknown and stray values before a slot is made for them, so newArtIn and newDetachedArt
// have nothing to undo.
bool creatable(ArtType t) {
  switch (t) {
    case ArtType::Group:
    case ArtType::Path:
    case ArtType::CompoundPath:
    case ArtType::Placed:
    case ArtType::Raster:
    case ArtType::PluginGroup:
    case ArtType::Mesh:
    case ArtType::TextFrame:
    case ArtType::Symbol:
    case ArtType::Foreign: return true;
    default: return false;
  }
}

}  // namespace

// ---- Helpers on slots -------------------------------------------------------------------

namespace {

using Impl = Model::Impl;

// The writing look-up: it marks the slot's block as written and first copies the record for a
// snapshot that holds it. Code that only reads should go through a const Impl, or the next
// snapshot has more to compare and store.
ArtRec& art(Impl& m, uint32_t i) { return m.arts.slots[i]; }
// The reading look-up leaves the write marks and the records shared with snapshots as they are.
const ArtRec& art(const Impl& m, uint32_t i) { return m.arts.slots[i]; }

// Art i changed at time s: when it is content (art of a document's tree or kept by the
// document: a dictionary's art, a mask), `clock` moves to s and its document is modified.
// A rendered appearance, or a copy not placed yet, leaves both where they were.
void markContent(Impl& m, uint32_t i, uint64_t s, uint64_t& clock) {
  const Impl& read = m;  // the ancestors are read only: their records stay as they were
  uint32_t root = i;
  while (art(read, root).parent) root = art(read, root).parent;
  const ArtRec& r = art(read, root);
  // A document's tree ends in the hidden root, which carries the layer flag; a mask or a
  // dictionary's art ends in a detached root. A copy under construction ends in neither, so
  // building it moves no content clock.
  if (!r.layer && !(r.detached && !r.appearance)) return;
  clock = s;
  // Slot 0 stands for no document: the clock has moved, but there is no record to mark.
  if (const uint32_t doc = art(read, i).doc) {
    DocRec& d = m.docs.slots[doc];
    d.modified = true;
    d.stamp = s;
  }
}

// A change of art i: its own stamp and the tree stamp of it and every ancestor move, and
// the content clock (what undo steps and change notices go by) when it is content.
void touch(Impl& m, uint32_t i) {
  // Counting up before use makes the first stamp 1, so a stamp of 0 from treeStamp means that the
  // slot was never stamped since it was made.
  const uint64_t s = ++m.clock;
  art(m, i).stamp = s;
  setTreeStamps(m, i, s);
  markContent(m, i, s, m.contentClock);
}

// A change of art i's selection alone: no change of its content, so its record and its
// own stamp stay as they were (SelectionBits.h); the selection clock moves instead
// (notices, but no undo step unless one is asked for) and the art's document is modified.
// The tree stamps (kept beside the records) move: modules watch a layer's tree by them.
void touchSelection(Impl& m, uint32_t i) {
  // Content and selection changes draw from the same clock, so their stamps can be compared; only
  // the second clock that follows it differs.
  const uint64_t s = ++m.clock;
  setTreeStamps(m, i, s);
  markContent(m, i, s, m.selectionClock);
}

// Closes the gap that i leaves: its neighbours, or the parent's first or last when i is at an end,
// are joined past it. Of A, B, C, taking out A sets the parent's first to B and B's prev to 0. Art
// without a parent is left alone, so a detached root can go through here on its way to freeArt.
void unlink(Impl& m, uint32_t i) {
  ArtRec& a = art(m, i);
  if (!a.parent) return;
  ArtRec& p = art(m, a.parent);
  if (a.prev) art(m, a.prev).next = a.next;
  else p.first = a.next;
  if (a.next) art(m, a.next).prev = a.prev;
  else p.last = a.prev;
  // Kept aside because the next line clears the link and the touch below still needs it.
  uint32_t parent = a.parent;
  a.parent = a.prev = a.next = 0;
  a.attrs &= ~attr::kPartOfCompound;
  ++m.orderClock;
  // Art i no longer reaches the tree, so the change is stamped from its old parent upwards; i
  // keeps its own stamp.
  touch(m, parent);
}

// Links i into parent in front of `before` (0: at the back).
void linkBefore(Impl& m, uint32_t i, uint32_t parent, uint32_t before) {
  // Art i must be linked nowhere, as its old neighbours are not mended here, and `before` must be
  // a child of `parent`. With children A, C, linking B before C sets A.next to B, B.prev to A,
  // B.next to C and C.prev to B; the parent's first changes only when `before` was in front.
  ArtRec& a = art(m, i);
  ArtRec& p = art(m, parent);
  a.parent = parent;
  if (before) {
    ArtRec& b = art(m, before);
    a.prev = b.prev;
    a.next = before;
    if (b.prev) art(m, b.prev).next = i;
    else p.first = i;
    b.prev = i;
  } else {
    a.prev = p.last;
    a.next = 0;
    if (p.last) art(m, p.last).next = i;
    else p.first = i;
    p.last = i;
  }
  // The bit follows from the parent alone, so it is set or cleared at each link; setUserAttrs
  // refuses to change it for the same reason.
  if (p.type == ArtType::CompoundPath) a.attrs |= attr::kPartOfCompound;
  else a.attrs &= ~attr::kPartOfCompound;
  ++m.orderClock;
  // Touching comes last so that the climb for the tree stamps passes through the new parent and
  // its ancestors.
  touch(m, i);
}

// Counts the steps from i up to the nearest layer or to a root without a parent. A layer itself
// gives 0, a group directly in it 1 and a group inside that group 2; callers add 1 for the art
// they put in.
int depthBelowLayer(const Impl& m, uint32_t i) {
  int d = 0;
  for (uint32_t p = i; p && !art(m, p).layer && art(m, p).parent; p = art(m, p).parent) ++d;
  return d;
}

// The number of levels below i: 0 for art without children, 1 for a group of paths, 2 for a group
// holding such a group. Added to the new depth, it tells whether a whole subtree fits under
// kMaxDepth.
int subtreeHeight(const Impl& m, uint32_t i) {
  int h = 0;
  for (uint32_t c = art(m, i).first; c; c = art(m, c).next)
    h = std::max(h, 1 + subtreeHeight(m, c));
  return h;
}

// Art counts as its own ancestor here, so one call refuses a move into the art itself as well as
// into anything below it.
bool isAncestor(const Impl& m, uint32_t anc, uint32_t i) {
  for (uint32_t p = i; p; p = art(m, p).parent)
    if (p == anc) return true;
  return false;
}

// Climbs to the topmost art, which is the document's hidden root, a detached root, or i itself
// when it is linked nowhere.
uint32_t rootOf(const Impl& m, uint32_t i) {
  while (art(m, i).parent) i = art(m, i).parent;
  return i;
}

// Where art goes: parent and the sibling it goes in front of.
struct Place {
  // A `before` of 0 means the back of the parent's children, as linkBefore takes it.
  uint32_t parent = 0, before = 0;
};

// Turns an order and its reference art into a parent and a sibling, and checks that the type may
// go there. Nothing is linked here, so a refusal leaves the tree as it was. `prep` is read only
// for the orders that need it, and callers must have looked it up before.
HostErr resolve(Impl& m, uint32_t docSlot, PaintOrder order, uint32_t prep, ArtType type,
                Place& out) {
  switch (order) {
    case PaintOrder::AboveAll:
    case PaintOrder::BelowAll: {
      DocRec& d = m.docs.slots[docSlot];
      uint32_t layer = d.currentLayer;
      if (!layer) return hosterr::kBadParameter;
      out.parent = layer;
      // The first child is the topmost, so above all means in front of the present first and below
      // all means the back. An empty layer gives 0 for both.
      out.before = order == PaintOrder::AboveAll ? art(m, layer).first : 0;
      break;
    }
    case PaintOrder::Above:
    case PaintOrder::Below: {
      const ArtRec& p = art(m, prep);
      // Layers are ordered by moveLayer, and art without a parent has no siblings to be placed
      // among.
      if (p.layer || !p.parent) return err::kCantPlace;
      out.parent = p.parent;
      // Among A, B, C, above B gives B as the sibling to go before, below B gives C, and below C
      // gives 0, the back.
      out.before = order == PaintOrder::Above ? prep : p.next;
      break;
    }
    case PaintOrder::InsideOnTop:
    case PaintOrder::InsideOnBottom: {
      const ArtRec& p = art(m, prep);
      // The one-path rule for text frames is checked further down, once the parent is known, so it
      // also holds for art placed beside a frame's path.
      if (!isContainer(p.type) && p.type != ArtType::TextFrame) return err::kCantPlace;
      out.parent = prep;
      out.before = order == PaintOrder::InsideOnTop ? p.first : 0;
      break;
    }
    default: return hosterr::kBadParameter;
  }
  const ArtRec& parent = art(m, out.parent);
  // Only paths may be direct members of a compound path; groups and nested compounds are refused
  // whichever order led here.
  if (parent.type == ArtType::CompoundPath && type != ArtType::Path) return err::kCantPlace;
  // A text frame holds one path: the area or line its text follows.
  if (parent.type == ArtType::TextFrame && (type != ArtType::Path || parent.first))
    return err::kCantPlace;
  if (parent.layer && parent.parent == 0) return err::kCantPlace;  // the document root
  return hosterr::kNoError;
}

// Makes art linked nowhere, with a new UUID and its type's starting fill. The caller sets the
// layer or detached flag before touching or linking it, because those flags decide whether the
// change counts as content.
uint32_t makeArt(Impl& m, ArtType type, uint32_t docSlot) {
  uint32_t i = m.arts.make();
  // The selection's bits are kept outside the record, so resetting a reused slot does not clear
  // them.
  m.selection.set(i, 0);
  ArtRec& a = art(m, i);
  a.type = type;
  a.doc = docSlot;
  // Putting back a snapshot leaves this counter alone, so art made after an undo does not get a
  // UUID that undone art had.
  a.uuid = m.nextUuid++;
  noteUuid(m, i);
  // A reused slot would otherwise answer with the tree stamp of the art that held it before.
  if (i < m.treeStamps.size()) m.treeStamps[i] = 0;
  if (type == ArtType::Path) a.style.fill.kind = Paint::Kind::Color;
  // An image paints its own pixels: it starts without a fill.
  if (type == ArtType::Raster) a.style.fill.kind = Paint::Kind::None;
  return i;
}

}  // namespace

void freeArt(Impl& m, uint32_t i) {
  // The children are listed first because freeing one resets its record, and its next link with
  // it; walking on from there would stop after the first child.
  std::vector<uint32_t> kids;
  for (uint32_t c = art(m, i).first; c; c = art(m, c).next) kids.push_back(c);
  for (uint32_t c : kids) freeArt(m, c);
  // Both are read before the drop, which resets the record. They are let go of afterwards, when no
  // live art refers to them any more.
  uint32_t dict = art(m, i).dict, mask = art(m, i).mask;
  m.selection.set(i, 0);
  m.arts.drop(i);
  ++m.orderClock;
  if (dict) releaseDict(m, dict);
  // A mask is a detached tree owned by its art alone, so it is freed outright, while the
  // dictionary only loses one count.
  if (mask) freeArt(m, mask);
}

namespace {

// A copy of art i (and its members) that is linked nowhere yet.
uint32_t copyArt(Impl& m, Model& model, uint32_t i, uint32_t docSlot) {
  // Copies i and what hangs below it, with new UUIDs from makeArt and copies of its dictionary and
  // mask, so later edits of one do not show in the other. The copy's root is neither linked nor
  // detached; the caller links it or marks it. The layer flag is not carried over.
  uint32_t c = makeArt(m, art(m, i).type, docSlot);
  {
    const ArtRec& s = art(m, i);
    ArtRec& d = art(m, c);
    // The copy has no parent yet. For members of a compound path, linkBefore sets the bit again
    // when they are linked into the copied compound.
    d.attrs = s.attrs & ~attr::kPartOfCompound;
    m.selection.set(c, m.selection.get(i));
    d.name = s.name;
    d.note = s.note;
    d.segs = s.segs;
    d.closed = s.closed;
    d.style = s.style;
    d.clipped = s.clipped;
    d.rec = s.rec;
    d.extras = s.extras;
  }
  if (art(m, i).dict) {
    // The new dictionary comes with a count of 1, which is the one the copy's record owns and
    // freeArt gives back.
    uint32_t nd = copyDictSlot(m, model, art(m, i).dict);
    art(m, c).dict = nd;
    // The owner must be the copy, so that later writes to this dictionary count as its changes and
    // not as changes of the art it came from.
    m.dicts.slots[nd].owner = c;
  }
  if (art(m, i).mask) {
    // The mask's tree is copied the same way, then marked as a detached root belonging to the
    // copy; disposeArt looks at both fields when that mask goes.
    uint32_t mk = copyArt(m, model, art(m, i).mask, docSlot);
    art(m, mk).detached = true;
    art(m, mk).maskOwner = c;
    art(m, c).mask = mk;
  }
  for (uint32_t k = art(m, i).first; k; k = art(m, k).next) {
    uint32_t kc = copyArt(m, model, k, docSlot);
    // Linking each child at the back while walking from first to last keeps their order.
    linkBefore(m, kc, c, 0);
  }
  // The copy's root has no parent and no flag yet, so this moves its stamps without marking the
  // document; linking it into a tree does that.
  touch(m, c);
  return c;
}


}  // namespace

// ---- Model ------------------------------------------------------------------------------

Model::Model() : impl_(new Impl) {}
// Impl is a complete type only where ModelImpl.h is included, which is why the delete stands in
// this source.
Model::~Model() { delete impl_.get(); }

// One model for the process, made at the first call.
Model& Model::current() {
  static Model model;
  return model;
}

void Model::clear() {
  // documents() answers a list of its own, so closing a document, which takes it out of docOrder,
  // does not disturb the loop.
  for (DocRef d : documents()) closeDocument(d);
  // Everything else goes too, slot by slot: handles made before stay dead.
  Impl& m = *impl_;
  // Slot 0 is the reserved none and stays. Dropping slots instead of making new pools keeps their
  // generations, so the next record in a slot gets a higher one than an old handle has.
  for (uint32_t i = 1; i < m.arts.slots.size(); ++i)
    if (m.arts.slots[i].live) {
      m.selection.set(i, 0);
      m.arts.drop(i);
    }
  for (uint32_t i = 1; i < m.dicts.slots.size(); ++i)
    if (m.dicts.slots[i].live) m.dicts.drop(i);
  for (uint32_t i = 1; i < m.arrays.slots.size(); ++i)
    if (m.arrays.slots[i].live) m.arrays.drop(i);
  for (uint32_t i = 1; i < m.sets.slots.size(); ++i)
    if (m.sets.slots[i].live) m.sets.drop(i);
  // The slots these lists name are gone, so no loose write is left to settle.
  m.looseDictWrites.clear();
  m.looseArrayWrites.clear();
}

uint64_t Model::clock() const { return impl_->clock; }
uint64_t Model::contentClock() const { return impl_->contentClock; }
uint64_t Model::selectionClock() const { return impl_->selectionClock; }

// Documents ------------------------------------------------------------------------------

DocRef Model::newDocument(std::string name, Rect artboard) {
  Impl& m = *impl_;
  uint32_t d = m.docs.make();
  m.docs.slots[d].name = std::move(name);
  m.docs.slots[d].boards.push_back({"Artboard 1", artboard});
  // The root is made before any layer because newLayer links below it and reads it from the
  // document's record.
  uint32_t root = makeArt(m, ArtType::Group, d);
  // The flag must be set before anything is linked below, since markContent takes a tree as
  // content by the flag on its root.
  art(m, root).layer = true;  // the root only; top-level layers hang below it
  m.docs.slots[d].root = root;
  m.docOrder.push_back(d);
  m.currentDoc = d;
  LayerRef l;
  // With no reference layer this goes to the front of the root, and as the document has no current
  // layer yet, it becomes that too.
  newLayer(m.docs.ref<DocRef>(d), PaintOrder::AboveAll, {}, l);
  setLayerTitle(l, "Layer 1");
  raster::addRasterSettings(*this, m.docs.ref<DocRef>(d));
  // Linking and naming the first layer marked the document as modified; a new document starts
  // without that mark, so this must stay after those steps.
  m.docs.slots[d].modified = false;
  return m.docs.ref<DocRef>(d);
}

void touchArt(Impl& m, uint32_t i) { touch(m, i); }

uint64_t treeStamp(const Impl& m, uint32_t i) {
  // A slot beyond the end of the list was never stamped and answers 0, which is below any stamp
  // given.
  return i < m.treeStamps.size() ? m.treeStamps[i] : 0;
}

void setTreeStamps(Impl& m, uint32_t i, uint64_t s) {
  const Impl& read = m;
  // The list is grown to the whole pool at once, so the climb below can write any ancestor's slot
  // without a check.
  if (m.treeStamps.size() < read.arts.slots.size()) m.treeStamps.resize(read.arts.slots.size());
  // The climb ends at a root without a parent. Stamps inside a mask therefore stop at the mask's
  // own root and do not reach the art that it masks.
  for (uint32_t p = i; p; p = art(read, p).parent) m.treeStamps[p] = s;
}

HostErr Model::closeDocument(DocRef r) {
  Impl& m = *impl_;
  DocRec* d = m.docs.find(r);
  if (!d) return err::kBadRef;
  // Copied out before the drop below resets the record and loses both slots.
  uint32_t root = d->root, dict = d->dict;
  freeArt(m, root);
  // Art of this document kept elsewhere (dictionaries of other documents) is left alone;
  // art sets keep dead references, which look-ups refuse.
  m.docs.drop(r.index);
  // Gives back the one count that the document held; a caller that still holds the dictionary
  // keeps it alive.
  if (dict) releaseDict(m, dict);
  std::erase(m.docOrder, r.index);
  // The document last in the order becomes current, or none when the order is empty. With 1, 2, 3
  // open and 2 current, closing 2 makes 3 current.
  if (m.currentDoc == r.index) m.currentDoc = m.docOrder.empty() ? 0 : m.docOrder.back();
  return hosterr::kNoError;
}

std::vector<DocRef> Model::documents() const {
  std::vector<DocRef> out;
  for (uint32_t d : impl_->docOrder) out.push_back(impl_->docs.ref<DocRef>(d));
  return out;
}

DocRef Model::currentDocument() const { return impl_->docs.ref<DocRef>(impl_->currentDoc); }

HostErr Model::setCurrentDocument(DocRef d) {
  if (!impl_->docs.find(d)) return err::kBadRef;
  impl_->currentDoc = d.index;
  return hosterr::kNoError;
}

bool Model::valid(DocRef d) const { return impl_->docs.find(d) != nullptr; }

HostErr Model::documentName(DocRef r, std::string& out) const {
  const DocRec* d = impl_->docs.find(r);
  if (!d) return err::kBadRef;
  out = d->name;
  return hosterr::kNoError;
}

// Renaming moves no stamp and leaves the modified mark as it is.
HostErr Model::setDocumentName(DocRef r, std::string name) {
  DocRec* d = impl_->docs.find(r);
  if (!d) return err::kBadRef;
  d->name = std::move(name);
  return hosterr::kNoError;
}

std::filesystem::path Model::documentFile(DocRef r) const {
  const DocRec* d = impl_->docs.find(r);
  return d ? d->file : std::filesystem::path();
}

void Model::setDocumentFile(DocRef r, std::filesystem::path file) {
  if (DocRec* d = impl_->docs.find(r)) d->file = std::move(file);
}

// The look-up is what marks the record as handed out for writing and parts it from a snapshot. A
// pointer fetched before a snapshot must be fetched again before writing after it. The same goes
// for the other writable pointers handed out here.
std::vector<Artboard>* Model::artboards(DocRef r) {
  DocRec* d = impl_->docs.find(r);
  return d ? &d->boards : nullptr;
}

std::vector<Gradient>* Model::gradients(DocRef r) {
  DocRec* d = impl_->docs.find(r);
  if (!d) return nullptr;
  // The caller may rename, reorder or remove gradients through the list, so the index of names is
  // dropped and made again at the next look-up.
  d->gradientNames.kept = false;
  return &d->gradients;
}

// Unlike gradients(), this keeps the index of names. A caller that changes the gradient's id must
// call gradientRenamed, or look-ups go on answering by the old name.
Gradient* Model::gradientAt(DocRef r, int index) {
  DocRec* d = impl_->docs.find(r);
  if (!d || index < 0 || index >= static_cast<int>(d->gradients.size())) return nullptr;
  return &d->gradients[static_cast<size_t>(index)];
}

void Model::gradientRenamed(DocRef r) {
  if (DocRec* d = impl_->docs.find(r)) d->gradientNames.kept = false;
}

// For reading only: neither the index of names nor the write marks change.
const std::vector<Gradient>* Model::gradientList(DocRef r) const {
  const DocRec* d = impl_->docs.find(r);
  return d ? &d->gradients : nullptr;
}

namespace {
// Makes the index again when it was dropped. emplace leaves an entry that is already there, so a
// name used twice keeps its lowest index: ids A, B, A give A 0 and B 1. The search for a free
// number starts again at 1, since removed names may have freed lower ones.
DocRec::GradientNames& keptNames(DocRec& d) {
  DocRec::GradientNames& n = d.gradientNames;
  if (!n.kept) {
    n.first.clear();
    for (size_t i = 0; i < d.gradients.size(); ++i)
      n.first.emplace(d.gradients[i].id, static_cast<int>(i));
    n.lowestFree = 1;
    n.kept = true;
  }
  return n;
}
}  // namespace

HostErr Model::addGradient(DocRef r, Gradient g) {
  DocRec* d = impl_->docs.find(r);
  if (!d) return err::kBadRef;
  DocRec::GradientNames& n = keptNames(*d);
  // The index is taken before the gradient is pushed, so the present size is its place, and the id
  // is read before g is moved from. If the name is taken, the first index stays.
  n.first.emplace(g.id, static_cast<int>(d->gradients.size()));
  d->gradients.push_back(std::move(g));
  return hosterr::kNoError;
}

// Not const because it may have to make the index first. It answers -1 for an unknown name as well
// as for a dead document.
int Model::gradientNamed(DocRef r, const std::string& name) {
  DocRec* d = impl_->docs.find(r);
  if (!d) return -1;
  const DocRec::GradientNames& n = keptNames(*d);
  auto it = n.first.find(name);
  return it == n.first.end() ? -1 : it->second;
}

// With "Gradient 1" and "Gradient 3" present it answers 2. Once "Gradient 2" is added through
// addGradient, the next call goes on from 2, passes 3 and answers 4. The number is not reserved,
// so asking twice without adding gives the same one. A dead document answers 1.
int Model::freeGradientNumber(DocRef r) {
  DocRec* d = impl_->docs.find(r);
  if (!d) return 1;
  DocRec::GradientNames& n = keptNames(*d);
  // Names are only added while the index is kept: a number found taken stays taken.
  while (n.first.count("Gradient " + std::to_string(n.lowestFree))) ++n.lowestFree;
  return n.lowestFree;
}

HostErr Model::documentDictionary(DocRef r, DictRef& out) {
  Impl& m = *impl_;
  DocRec* d = m.docs.find(r);
  if (!d) return err::kBadRef;
  if (!d->dict) {
    uint32_t s = m.dicts.make();
    // This count belongs to the document and is given back in closeDocument.
    m.dicts.slots[s].count = 1;
    m.docs.slots[r.index].dict = s;
  }
  uint32_t s = m.docs.slots[r.index].dict;
  // A second count goes to the caller, who must release it. After the first call the count is 2,
  // one for the document and one for the caller.
  ++m.dicts.slots[s].count;
  out = m.dicts.ref<DictRef>(s);
  return hosterr::kNoError;
}

bool Model::documentModified(DocRef r) const {
  const DocRec* d = impl_->docs.find(r);
  return d && d->modified;
}

void Model::setDocumentModified(DocRef r, bool on) {
  if (DocRec* d = impl_->docs.find(r)) d->modified = on;
}

bool Model::includeStrokeInBounds(DocRef r) const {
  const DocRec* d = impl_->docs.find(r);
  return d && d->strokeInBounds;
}

void Model::setIncludeStrokeInBounds(DocRef r, bool on) {
  if (DocRec* d = impl_->docs.find(r)) d->strokeInBounds = on;
}

DocRef Model::documentOf(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  return a ? impl_->docs.ref<DocRef>(a->doc) : DocRef{};
}

// Layers ---------------------------------------------------------------------------------

namespace {

// A layer's handle has the same slot and generation as its group's art handle, so the two kinds
// convert without a look-up.
LayerRef asLayer(const Impl& m, uint32_t i) {
  return i ? LayerRef{i, m.arts.slots[i].gen} : LayerRef{};
}

// The test for a parent leaves out the hidden root, which carries the layer flag too. Functions
// that take a layer handle through here therefore cannot rename, move or delete the root.
const ArtRec* layerRec(const Impl& m, LayerRef l) {
  const ArtRec* a = m.arts.find(ArtRef{l.index, l.gen});
  return a && a->layer && a->parent ? a : nullptr;
}

// Goes down only through layers, so a layer inside an ordinary group would not be found. The order
// is front to back, each layer before its sublayers.
void collectLayers(const Impl& m, uint32_t group, std::vector<LayerRef>& out, bool deep) {
  for (uint32_t c = art(m, group).first; c; c = art(m, c).next)
    if (art(m, c).layer) {
      out.push_back(asLayer(m, c));
      if (deep) collectLayers(m, c, out, true);
    }
}

}  // namespace

HostErr Model::newLayer(DocRef dr, PaintOrder order, LayerRef prep, LayerRef& out) {
  Impl& m = *impl_;
  DocRec* d = m.docs.find(dr);
  if (!d) return err::kBadRef;
  uint32_t parent = d->root, before = 0;
  if (prep) {
    // With a reference layer the new one becomes its sibling, at whatever level that is; only
    // above and below make sense then.
    const ArtRec* p = layerRec(m, prep);
    if (!p) return err::kBadRef;
    parent = p->parent;
    if (order == PaintOrder::Above) before = prep.index;
    else if (order == PaintOrder::Below) before = p->next;
    else return hosterr::kBadParameter;
  } else {
    // Without a reference, below means the back of the top level and the remaining orders mean the
    // front.
    before = order == PaintOrder::BelowAll || order == PaintOrder::Below ? 0 : art(m, parent).first;
  }
  uint32_t l = makeArt(m, ArtType::Group, dr.index);
  art(m, l).layer = true;
  // Counted before the new layer is linked, sublayers included: two layers and one sublayer make
  // the next one "Layer 4". The name may repeat one in use, as nothing checks it.
  art(m, l).name = "Layer " + std::to_string(allLayers(dr).size() + 1);
  linkBefore(m, l, parent, before);
  // Only a document without a current layer takes the new one; otherwise the user's layer stays
  // current.
  if (!m.docs.slots[dr.index].currentLayer) m.docs.slots[dr.index].currentLayer = l;
  out = asLayer(m, l);
  return hosterr::kNoError;
}

HostErr Model::newSublayer(LayerRef parentLayer, LayerRef& out, bool atBottom) {
  Impl& m = *impl_;
  const ArtRec* p = layerRec(m, parentLayer);
  if (!p) return err::kBadRef;
  uint32_t l = makeArt(m, ArtType::Group, p->doc);
  art(m, l).layer = true;
  art(m, l).name = "Sublayer";
  // Sublayers share the chain of children with the layer's art, so the front here is in front of
  // that art as well.
  linkBefore(m, l, parentLayer.index, atBottom ? 0 : art(m, parentLayer.index).first);
  out = asLayer(m, l);
  return hosterr::kNoError;
}

HostErr Model::deleteLayer(LayerRef l) {
  Impl& m = *impl_;
  const ArtRec* a = layerRec(m, l);
  if (!a) return err::kBadRef;
  uint32_t docSlot = a->doc;
  DocRef dr = m.docs.ref<DocRef>(docSlot);
  // The only top-level layer must stay, because new art needs a layer to go to. A sublayer may go
  // even then, since its parent is not the root.
  if (layers(dr).size() == 1 && art(m, a->parent).parent == 0) return hosterr::kBadParameter;
  unlink(m, l.index);
  freeArt(m, l.index);
  DocRec& d = m.docs.slots[docSlot];
  // The current layer may be the deleted one or one that was inside it; the second case shows as a
  // slot that is no longer live. The frontmost top-level layer takes its place.
  if (d.currentLayer == l.index || !m.arts.slots[d.currentLayer].live) {
    auto ls = layers(dr);
    d.currentLayer = ls.empty() ? 0 : ls.front().index;
  }
  return hosterr::kNoError;
}

HostErr Model::moveLayer(LayerRef l, PaintOrder order, LayerRef target) {
  Impl& m = *impl_;
  const ArtRec* a = layerRec(m, l);
  const ArtRec* t = layerRec(m, target);
  if (!a || !t) return err::kBadRef;
  // A layer cannot go to another document, beside itself or inside its own sublayers; the last
  // would cut the branch off from the root.
  if (a->doc != t->doc || l.index == target.index || isAncestor(m, l.index, target.index))
    return err::kCantPlace;
  uint32_t parent = 0, before = 0;
  switch (order) {
    case PaintOrder::Above: parent = t->parent, before = target.index; break;
    case PaintOrder::Below: parent = t->parent, before = t->next; break;
    case PaintOrder::InsideOnTop: parent = target.index, before = t->first; break;
    case PaintOrder::InsideOnBottom: parent = target.index, before = 0; break;
    default: return hosterr::kBadParameter;
  }
  // This happens when l already follows the target directly. Going on would unlink l and then link
  // it in front of itself.
  if (before == l.index) return hosterr::kNoError;  // already there
  unlink(m, l.index);
  linkBefore(m, l.index, parent, before);
  return hosterr::kNoError;
}

std::vector<LayerRef> Model::layers(DocRef dr) const {
  std::vector<LayerRef> out;
  if (const DocRec* d = impl_->docs.find(dr)) collectLayers(*impl_, d->root, out, false);
  return out;
}

std::vector<LayerRef> Model::allLayers(DocRef dr) const {
  std::vector<LayerRef> out;
  if (const DocRec* d = impl_->docs.find(dr)) collectLayers(*impl_, d->root, out, true);
  return out;
}

LayerRef Model::currentLayer(DocRef dr) const {
  const DocRec* d = impl_->docs.find(dr);
  return d ? asLayer(*impl_, d->currentLayer) : LayerRef{};
}

HostErr Model::setCurrentLayer(LayerRef l) {
  const ArtRec* a = layerRec(*impl_, l);
  if (!a) return err::kBadRef;
  impl_->docs.slots[a->doc].currentLayer = l.index;
  return hosterr::kNoError;
}

// Titles need not be unique: the first match from the front wins, a layer before its sublayers.
LayerRef Model::layerByTitle(DocRef dr, std::string_view title) const {
  for (LayerRef l : allLayers(dr))
    if (art(*impl_, l.index).name == title) return l;
  return {};
}

ArtRef Model::layerGroup(LayerRef l) const {
  return layerRec(*impl_, l) ? ArtRef{l.index, l.gen} : ArtRef{};
}

LayerRef Model::layerOf(ArtRef r) const {
  const Impl& m = *impl_;
  if (!m.arts.find(r)) return {};
  // The climb starts at the art itself, so a layer's group answers its own layer. Art under a
  // detached root passes no layer and answers none.
  for (uint32_t p = r.index; p; p = art(m, p).parent)
    if (art(m, p).layer && art(m, p).parent) return asLayer(m, p);
  return {};
}

LayerRef Model::parentLayer(LayerRef l) const {
  const ArtRec* a = layerRec(*impl_, l);
  if (!a) return {};
  const ArtRec& p = art(*impl_, a->parent);
  // Only the root has no parent, so a top-level layer answers none instead of showing the hidden
  // root.
  return p.parent ? asLayer(*impl_, a->parent) : LayerRef{};
}

bool Model::valid(LayerRef l) const { return layerRec(*impl_, l) != nullptr; }

HostErr Model::layerTitle(LayerRef l, std::string& out) const {
  const ArtRec* a = layerRec(*impl_, l);
  if (!a) return err::kBadRef;
  out = a->name;
  return hosterr::kNoError;
}

HostErr Model::setLayerTitle(LayerRef l, std::string title) {
  if (!layerRec(*impl_, l)) return err::kBadRef;
  art(*impl_, l.index).name = std::move(title);
  touch(*impl_, l.index);
  return hosterr::kNoError;
}

HostErr Model::layerFlag(LayerRef l, uint32_t bit, bool& on) const {
  const ArtRec* a = layerRec(*impl_, l);
  if (!a) return err::kBadRef;
  on = (artAttrs(*impl_, l.index) & bit) != 0;
  return hosterr::kNoError;
}

HostErr Model::setLayerFlag(LayerRef l, uint32_t bit, bool on) {
  // A layer's flags are its group's attributes, so stamps, clocks and selection handling are those
  // of any other art.
  return setUserAttrs(ArtRef{l.index, l.gen}, bit, on ? bit : 0);
}

// Art ------------------------------------------------------------------------------------

bool Model::valid(ArtRef a) const { return impl_->arts.find(a) != nullptr; }

HostErr Model::newArt(ArtType type, PaintOrder order, ArtRef prep, ArtRef& out) {
  // The reference art decides the document; the current one is used only without a reference. A
  // dead reference gives an empty document here and is refused on the next line.
  DocRef d = prep ? documentOf(prep) : currentDocument();
  if (prep && !valid(prep)) return err::kBadRef;
  return newArtIn(d, type, order, prep, out);
}

HostErr Model::newArtIn(DocRef dr, ArtType type, PaintOrder order, ArtRef prep, ArtRef& out) {
  Impl& m = *impl_;
  if (!m.docs.find(dr)) return err::kBadRef;
  if (!creatable(type)) return hosterr::kBadParameter;
  // Only the two orders relative to the current layer do without a reference. For the others it
  // must be live before resolve reads its slot.
  bool needsPrep = order != PaintOrder::AboveAll && order != PaintOrder::BelowAll;
  if (needsPrep && !m.arts.find(prep)) return err::kBadRef;
  Place place;
  if (HostErr e = resolve(m, dr.index, order, prep.index, type, place)) return e;
  // Art put directly in a layer is at depth 0 + 1 = 1. All checks come before makeArt, so a
  // refusal leaves no stray slot behind.
  if (depthBelowLayer(m, place.parent) + 1 > kMaxDepth) return err::kTooDeep;
  uint32_t i = makeArt(m, type, dr.index);
  linkBefore(m, i, place.parent, place.before);
  out = m.arts.ref<ArtRef>(i);
  return hosterr::kNoError;
}

HostErr Model::disposeArt(ArtRef r) {
  Impl& m = *impl_;
  ArtRec* a = m.arts.find(r);
  if (!a) return err::kBadRef;
  if (a->layer) return hosterr::kBadParameter;  // layers go through deleteLayer
  // A mask's art disposed of leaves its art without a mask, not with a freed slot.
  // Only art once made a mask can be one; the walk reads, and writes only what it clears.
  if (a->detached && a->maskOwner) {
    // The const view matters: the writing look-up would mark all blocks as written, and the next
    // snapshot would have to compare the whole pool.
    const Blocks<ArtRec>& slots = m.arts.slots;
    for (uint32_t i = 1; i < slots.size(); ++i)
      if (slots[i].live && slots[i].mask == r.index) {
        m.arts.slots[i].mask = 0;
        touch(m, i);
      }
  }
  // Must come before freeArt, which does not mend the links of neighbours. For a mask's root it
  // does nothing, as there is no parent.
  unlink(m, r.index);
  freeArt(m, r.index);
  return hosterr::kNoError;
}

HostErr Model::reorderArt(ArtRef r, PaintOrder order, ArtRef prep) {
  Impl& m = *impl_;
  ArtRec* a = m.arts.find(r);
  if (!a || a->layer) return err::kBadRef;
  bool needsPrep = order != PaintOrder::AboveAll && order != PaintOrder::BelowAll;
  if (needsPrep && !m.arts.find(prep)) return err::kBadRef;
  if (prep == r && needsPrep) return err::kCantPlace;
  if (needsPrep && art(m, prep.index).doc != a->doc) return err::kCantPlace;  // another document
  Place place;
  if (HostErr e = resolve(m, a->doc, order, prep.index, a->type, place)) return e;
  // Moving art into itself or its own members would make a loop that no climb to the root gets out
  // of.
  if (isAncestor(m, r.index, place.parent)) return err::kCantPlace;
  // The whole subtree must fit: a group of paths, height 1, moved into a group directly in a layer
  // reaches 1 + 1 + 1 = 3.
  if (depthBelowLayer(m, place.parent) + 1 + subtreeHeight(m, r.index) > kMaxDepth)
    return err::kTooDeep;
  // Art placed below the art it already follows stays where it is: in front of its own next.
  const uint32_t before = place.before == r.index ? art(m, r.index).next : place.before;
  unlink(m, r.index);
  linkBefore(m, r.index, place.parent, before);
  return hosterr::kNoError;
}

HostErr Model::duplicateArt(ArtRef r, PaintOrder order, ArtRef prep, ArtRef& out) {
  Impl& m = *impl_;
  ArtRec* a = m.arts.find(r);
  if (!a || a->layer) return err::kBadRef;
  bool needsPrep = order != PaintOrder::AboveAll && order != PaintOrder::BelowAll;
  if (needsPrep && !m.arts.find(prep)) return err::kBadRef;
  // A copy belongs to the document of its reference art, which may differ from the source's.
  uint32_t docSlot = needsPrep ? art(m, prep.index).doc : a->doc;
  // Art kept in another document's dictionary can outlive its own document, and then there is no
  // current layer to place a copy in.
  if (!needsPrep && !m.docs.slots[docSlot].live) return err::kBadRef;
  Place place;
  if (HostErr e = resolve(m, docSlot, order, prep.index, a->type, place)) return e;
  if (depthBelowLayer(m, place.parent) + 1 + subtreeHeight(m, r.index) > kMaxDepth)
    return err::kTooDeep;
  uint32_t c = copyArt(m, *this, r.index, docSlot);
  linkBefore(m, c, place.parent, place.before);
  out = m.arts.ref<ArtRef>(c);
  return hosterr::kNoError;
}

HostErr Model::duplicateDetached(ArtRef r, ArtRef& out) {
  Impl& m = *impl_;
  ArtRec* a = m.arts.find(r);
  if (!a) return err::kBadRef;
  uint32_t c = copyArt(m, *this, r.index, a->doc);
  // Marked only after copying, so making the copy moves no content clock; later changes below it
  // count as content.
  art(m, c).detached = true;
  out = m.arts.ref<ArtRef>(c);
  return hosterr::kNoError;
}

HostErr Model::newDetachedArt(DocRef d, ArtType type, ArtRef& out) {
  Impl& m = *impl_;
  if (!m.docs.find(d)) return err::kBadRef;
  if (!creatable(type)) return hosterr::kBadParameter;
  uint32_t i = makeArt(m, type, d.index);
  // The flag is set before the touch, so making detached art counts as a change of the document's
  // content.
  art(m, i).detached = true;
  touch(m, i);
  out = m.arts.ref<ArtRef>(i);
  return hosterr::kNoError;
}

HostErr Model::newAppearanceArt(DocRef d, ArtRef& out) {
  Impl& m = *impl_;
  if (!m.docs.find(d)) return err::kBadRef;
  uint32_t i = makeArt(m, ArtType::Group, d.index);
  // With the appearance flag set before the touch, markContent returns early, and building a
  // rendered appearance neither modifies the document nor moves the content clock.
  art(m, i).detached = art(m, i).appearance = true;
  touch(m, i);
  out = m.arts.ref<ArtRef>(i);
  return hosterr::kNoError;
}

HostErr Model::artType(ArtRef r, ArtType& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  out = a->type;
  return hosterr::kNoError;
}

namespace {
// One look-up serves all five links, the field being chosen at compile time. A dead handle and a
// link of 0 both answer an empty handle, which ends a caller's loop.
template <uint32_t ArtRec::*Field>
ArtRef step(const Impl& m, ArtRef r) {
  const ArtRec* a = m.arts.find(r);
  if (!a) return {};
  uint32_t n = a->*Field;
  // A top-level layer answers no parent, so callers climbing the tree do not meet the hidden root.
  if (Field == &ArtRec::parent && n && !art(m, n).parent && art(m, n).layer) return {};  // the root
  return m.arts.ref<ArtRef>(n);
}
}  // namespace

ArtRef Model::parent(ArtRef a) const { return step<&ArtRec::parent>(*impl_, a); }
ArtRef Model::firstChild(ArtRef a) const { return step<&ArtRec::first>(*impl_, a); }
ArtRef Model::lastChild(ArtRef a) const { return step<&ArtRec::last>(*impl_, a); }
ArtRef Model::nextSibling(ArtRef a) const { return step<&ArtRec::next>(*impl_, a); }
ArtRef Model::prevSibling(ArtRef a) const { return step<&ArtRec::prev>(*impl_, a); }

std::vector<ArtRef> Model::children(ArtRef r) const {
  std::vector<ArtRef> out;
  for (ArtRef c = firstChild(r); c; c = nextSibling(c)) out.push_back(c);
  return out;
}

bool Model::isLayerGroup(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  return a && a->layer && a->parent;
}

bool Model::isDetached(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  // The flag sits on the root alone, so art at any depth below a detached root answers true.
  return a && impl_->arts.slots[rootOf(*impl_, r.index)].detached;
}

HostErr Model::userAttrs(ArtRef r, uint32_t which, uint32_t& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  out = artAttrs(*impl_, r.index) & which;
  return hosterr::kNoError;
}

// Changes only the bits in `which` and ignores value bits outside it: in binary, attributes 0101
// with which 0011 and value 0010 become 0110. Selection bits and the rest are stored apart and
// move different clocks, so one call may do both halves.
HostErr Model::setUserAttrs(ArtRef r, uint32_t which, uint32_t value) {
  Impl& m = *impl_;
  const ArtRec* a = std::as_const(m.arts).find(r);  // read: selecting writes no record
  if (!a) return err::kBadRef;
  which &= ~attr::kPartOfCompound;  // follows from the parent alone
  const uint32_t was = artAttrs(m, r.index);
  const uint32_t next = (was & ~which) | (value & which);
  // Setting what is already set moves no stamp or clock, so it neither modifies the document nor
  // drops the cached selection order.
  if (next == was) return hosterr::kNoError;
  // matching drops specs that ask for a bit missing from this set, so a new bit must be added
  // before anyone searches for it.
  m.attrsEverSet |= next;
  constexpr uint32_t kSelection = SelectionBits::kBits;
  if ((next ^ was) & kSelection) {
    // Selected or deselected as a whole: no anchor subset any more.
    if ((next ^ was) & (attr::kSelected | attr::kFullySelected) && !a->anchorSel.empty())
      m.arts.slots[r.index].anchorSel.clear();
    m.selection.set(r.index, next);
    // The cached selection order holds these bits and must be made again.
    ++m.orderClock;
    touchSelection(m, r.index);
  }
  if ((next ^ was) & ~kSelection) {
    // The selection's bits stay out of the record; artAttrs joins them on reading.
    m.arts.slots[r.index].attrs = next & ~kSelection;
    touch(m, r.index);
  }
  return hosterr::kNoError;
}

HostErr Model::artName(ArtRef r, std::string& out, bool* isDefault) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  if (isDefault) *isDefault = a->name.empty();
  // An unnamed path answers "<path>" with isDefault set. A layer answers its own name even when
  // that is empty.
  out = a->name.empty() && !a->layer ? std::string("<") + artTypeName(a->type) + ">" : a->name;
  return hosterr::kNoError;
}

HostErr Model::setArtName(ArtRef r, std::string name) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  a->name = std::move(name);
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::note(ArtRef r, std::string& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  if (!a->note) return err::kNoEntry;
  out = *a->note;
  return hosterr::kNoError;
}

HostErr Model::setNote(ArtRef r, std::string text) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  a->note = std::move(text);
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::deleteNote(ArtRef r) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  a->note.reset();
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::uuid(ArtRef r, uint64_t& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  out = a->uuid;
  return hosterr::kNoError;
}

// Lists the slot at most once under a UUID, so calling it again is harmless. An entry under an
// earlier UUID of the slot stays until artByUuid meets it.
void noteUuid(Impl& m, uint32_t i) {
  const uint64_t id = art(m, i).uuid;
  auto [it, end] = m.uuidSlots.equal_range(id);
  for (; it != end; ++it)
    if (it->second == i) return;
  m.uuidSlots.emplace(id, i);
}

// The art of the document's tree that the walks visit (a text frame's path is part of
// the frame), in constant time: the UUID's slots, then the art's ancestors.
ArtRef Model::artByUuid(DocRef d, uint64_t id) const {
  const Impl& m = *impl_;
  const DocRec* doc = m.docs.find(d);
  if (!doc) return {};
  ArtRef found;
  auto [it, end] = m.uuidSlots.equal_range(id);
  while (it != end) {
    const uint32_t i = it->second;
    const ArtRec& a = art(m, i);
    // Entries of dead or reused slots are removed here, while the search passes them; erase gives
    // the next iterator, so the loop must not step as well.
    if (!a.live || a.uuid != id) {
      it = m.uuidSlots.erase(it);
      continue;
    }
    ++it;
    // When several live arts share the UUID, the first that qualifies is kept, but the loop runs
    // on to clear the remaining stale entries.
    if (found || a.doc != d.index || a.layer || !below(m.arts.slots, i, doc->root)) continue;
    // A frame's path can be deeper than a direct child of the art tested, so all ancestors are
    // looked at.
    bool inFrame = false;
    for (uint32_t p = a.parent; p && !inFrame; p = art(m, p).parent)
      inFrame = art(m, p).type == ArtType::TextFrame;
    if (!inFrame) found = m.arts.ref<ArtRef>(i);
  }
  return found;
}

HostErr Model::timeStamp(ArtRef r, int kind, uint64_t& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  // Kind 4 asks for the stamp of the whole subtree; other kinds answer the art's own, which a
  // change of a child or of the selection leaves alone.
  out = kind == 4 ? treeStamp(*impl_, r.index) : a->stamp;
  return hosterr::kNoError;
}

HostErr Model::style(ArtRef r, Style& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  out = a->style;
  return hosterr::kNoError;
}

HostErr Model::setStyle(ArtRef r, const Style& s) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  a->style = s;
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::clipped(ArtRef r, bool& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  if (a->type != ArtType::Group) return err::kWrongType;
  out = a->clipped;
  return hosterr::kNoError;
}

HostErr Model::setClipped(ArtRef r, bool on) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  // A layer's group can be asked for its clipping but not given any, though its type is Group as
  // well.
  if (a->type != ArtType::Group || a->layer) return err::kWrongType;
  a->clipped = on;
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::record(ArtRef r, Record& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  out = a->rec;
  return hosterr::kNoError;
}

HostErr Model::setRecord(ArtRef r, const Record& rec) {
  ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  a->rec = rec;
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

ArtRef Model::maskOf(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  return a ? impl_->arts.ref<ArtRef>(a->mask) : ArtRef{};
}

HostErr Model::setMask(ArtRef r, ArtRef group) {
  Impl& m = *impl_;
  if (!m.arts.find(r)) return err::kBadRef;
  if (group) {
    ArtRec* g = m.arts.find(group);
    // Linked art is refused, since a mask is freed together with its art and would leave dead
    // links in a tree.
    if (!g || g->parent) return err::kBadRef;
    g->detached = true;
    g->maskOwner = r.index;
  }
  if (uint32_t old = art(m, r.index).mask) freeArt(m, old);
  // An empty handle has index 0, which takes the mask off.
  art(m, r.index).mask = group.index;
  touch(m, r.index);
  return hosterr::kNoError;
}

// Changes made through the pointer move no stamp and do not mark the document.
std::map<std::string, std::string>* Model::extras(ArtRef r) {
  ArtRec* a = impl_->arts.find(r);
  return a ? &a->extras : nullptr;
}
const std::map<std::string, std::string>* Model::extras(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  return a ? &a->extras : nullptr;
}

// Paths ----------------------------------------------------------------------------------

namespace {
// Gives either a path's record or the reason there is none. This is the writing look-up, so
// queries use pathSegments instead.
ArtRec* pathRec(Impl& m, ArtRef r, HostErr& e) {
  ArtRec* a = m.arts.find(r);
  e = !a ? err::kBadRef : a->type != ArtType::Path ? err::kWrongType : hosterr::kNoError;
  return e ? nullptr : a;
}
}  // namespace

const std::vector<Segment>* Model::pathSegments(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  return a && a->type == ArtType::Path ? &a->segs : nullptr;
}

HostErr Model::segmentCount(ArtRef r, int& out) const {
  const auto* s = pathSegments(r);
  if (!s) return valid(r) ? err::kWrongType : err::kBadRef;
  out = static_cast<int>(s->size());
  return hosterr::kNoError;
}

HostErr Model::setSegmentCount(ArtRef r, int count) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  if (count < 0) return hosterr::kBadParameter;
  a->segs.resize(static_cast<size_t>(count));
  // While a subset of anchors is selected its list must stay as long as the path: segmentSelected
  // ignores a list of another length. Added anchors start unselected.
  if (!a->anchorSel.empty()) a->anchorSel.resize(static_cast<size_t>(count), false);
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::segments(ArtRef r, int first, int count, Segment* out) const {
  const auto* s = pathSegments(r);
  if (!s) return valid(r) ? err::kWrongType : err::kBadRef;
  // The sum is made in size_t, so a large first and count cannot overflow an int. With 3 anchors,
  // first 1 and count 2 pass, while first 2 and count 2 do not. A count of 0 needs no buffer.
  if (first < 0 || count < 0 || static_cast<size_t>(first) + count > s->size() || (count && !out))
    return hosterr::kBadParameter;
  std::copy_n(s->begin() + first, count, out);
  return hosterr::kNoError;
}

HostErr Model::setSegments(ArtRef r, int first, int count, const Segment* in) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  if (first < 0 || count < 0 || static_cast<size_t>(first) + count > a->segs.size() ||
      (count && !in))
    return hosterr::kBadParameter;
  std::copy_n(in, count, a->segs.begin() + first);
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

// The new anchors go behind index `after`; -1 puts them in front and is the only value an empty
// path takes. `in` must not point into the path's own list, which may move while it grows.
HostErr Model::insertSegments(ArtRef r, int after, int count, const Segment* in) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  if (after < -1 || after >= static_cast<int>(a->segs.size()) || count < 0 || (count && !in))
    return hosterr::kBadParameter;
  a->segs.insert(a->segs.begin() + (after + 1), in, in + count);
  if (!a->anchorSel.empty())
    a->anchorSel.insert(a->anchorSel.begin() + (after + 1), static_cast<size_t>(count), false);
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::deleteSegments(ArtRef r, int first, int count) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  if (first < 0 || count < 0 || static_cast<size_t>(first) + count > a->segs.size())
    return hosterr::kBadParameter;
  a->segs.erase(a->segs.begin() + first, a->segs.begin() + first + count);
  if (!a->anchorSel.empty())
    a->anchorSel.erase(a->anchorSel.begin() + first, a->anchorSel.begin() + first + count);
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::closed(ArtRef r, bool& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  if (a->type != ArtType::Path) return err::kWrongType;
  out = a->closed;
  return hosterr::kNoError;
}

HostErr Model::setClosed(ArtRef r, bool on) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  a->closed = on;
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::bezier(ArtRef r, int n, Point out[4]) const {
  const auto* s = pathSegments(r);
  if (!s) return valid(r) ? err::kWrongType : err::kBadRef;
  const ArtRec& a = art(*impl_, r.index);
  int count = static_cast<int>(s->size());
  // A closed path has one more piece, from the last anchor back to the first. Four anchors give 4
  // pieces closed and 3 open; an empty path gives none, so any n is refused.
  int pieces = a.closed ? count : count - 1;
  if (n < 0 || n >= pieces) return hosterr::kBadParameter;
  const Segment& b = (*s)[n];
  // The remainder wraps the closing piece: with 4 anchors, piece 3 ends at anchor (3 + 1) % 4 = 0.
  const Segment& e = (*s)[(n + 1) % count];
  out[0] = b.p;
  out[1] = b.out;
  out[2] = e.in;
  out[3] = e.p;
  return hosterr::kNoError;
}

HostErr Model::reversePath(ArtRef r) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  std::reverse(a->segs.begin(), a->segs.end());
  // Walked the other way, the handle that led into an anchor leads out of it; without the swap the
  // curve would change shape.
  for (Segment& s : a->segs) std::swap(s.in, s.out);
  // The anchors' marks turn with them, so the same points stay selected. An empty list stays
  // empty.
  std::reverse(a->anchorSel.begin(), a->anchorSel.end());
  touch(*impl_, r.index);
  return hosterr::kNoError;
}

HostErr Model::segmentSelected(ArtRef r, int i, bool& out) const {
  const ArtRec* a = impl_->arts.find(r);
  if (!a) return err::kBadRef;
  if (a->type != ArtType::Path) return err::kWrongType;
  if (i < 0 || static_cast<size_t>(i) >= a->segs.size()) return hosterr::kBadParameter;
  const uint32_t attrs = artAttrs(*impl_, r.index);
  if (attrs & attr::kFullySelected) out = true;
  else
    out = (attrs & attr::kSelected) && a->anchorSel.size() == a->segs.size() &&
          a->anchorSel[static_cast<size_t>(i)];
  return hosterr::kNoError;
}

// Works the selection out anchor by anchor and stores the shortest form: both bits and no list
// when all are selected, neither bit and no list when none is, kSelected with the list in between.
// It sets the bits itself because setUserAttrs would clear the list.
HostErr Model::setSegmentSelected(ArtRef r, int i, bool on) {
  HostErr e;
  ArtRec* a = pathRec(*impl_, r, e);
  if (!a) return e;
  const size_t n = a->segs.size();
  if (i < 0 || static_cast<size_t>(i) >= n) return hosterr::kBadParameter;
  const uint32_t was = impl_->selection.get(r.index);
  // Starts from all selected or none, then takes the stored subset if there is a valid one. In a
  // fully selected path of 4, switching anchor 2 off gives 1, 1, 0, 1: three are left, so only
  // kSelected stays.
  std::vector<bool> sel(n, (was & attr::kFullySelected) != 0);
  if (!(was & attr::kFullySelected) && (was & attr::kSelected) && a->anchorSel.size() == n)
    sel = a->anchorSel;
  sel[static_cast<size_t>(i)] = on;
  const auto count = static_cast<size_t>(std::count(sel.begin(), sel.end(), true));
  // Only these two bits are worked out again; kTargeted stays as it was.
  uint32_t bits = was & ~(attr::kSelected | attr::kFullySelected);
  if (count == n) bits |= attr::kSelected | attr::kFullySelected;
  else if (count > 0) bits |= attr::kSelected;
  a->anchorSel = count == n || count == 0 ? std::vector<bool>{} : std::move(sel);
  impl_->selection.set(r.index, bits);
  impl_->attrsEverSet |= bits;
  ++impl_->orderClock;
  touchSelection(*impl_, r.index);
  return hosterr::kNoError;
}

// Walks ----------------------------------------------------------------------------------

void Model::forEachArt(DocRef dr, const std::function<void(ArtRef, int)>& f) const {
  const Impl& m = *impl_;
  const DocRec* d = m.docs.find(dr);
  if (!d) return;
  // Iterative preorder: the walk of a deep tree must not run out of stack.
  struct Frame {
    uint32_t node;
    int depth;
  };
  std::vector<Frame> stack;
  // Children are pushed from last to first, so the first comes off the stack first and the walk
  // goes front to back. The stack holds bare slots, so f must not free or move art while the walk
  // runs.
  for (uint32_t c = art(m, d->root).last; c; c = art(m, c).prev) stack.push_back({c, 0});
  while (!stack.empty()) {
    Frame fr = stack.back();
    stack.pop_back();
    const ArtRec& a = art(m, fr.node);
    int childDepth = fr.depth;
    // Layers are passed through without a call and add no depth: in layer, group, path, the group
    // is reported at 0 and the path at 1.
    if (!a.layer) {
      f(m.arts.ref<ArtRef>(fr.node), fr.depth);
      childDepth = fr.depth + 1;
    }
    if (a.type == ArtType::TextFrame) continue;  // the frame's path is part of the frame
    for (uint32_t c = a.last; c; c = art(m, c).prev) stack.push_back({c, childDepth});
  }
}

namespace {

constexpr uint32_t kSelectionBits = attr::kSelected | attr::kFullySelected | attr::kTargeted;
// selectionOrder narrows the bits to uint8_t, so a higher selection bit would be lost without this
// check.
static_assert(kSelectionBits <= 0xFF, "the selection order keeps the bits in a byte");

// Whether any of the specs takes art of this type and these attributes.
bool takes(const std::vector<MatchSpec>& specs, int16_t type, uint32_t attrs) {
  // Type -1 takes any type. Only bits in whichAttr are compared, so a spec can also ask for a
  // cleared bit: whichAttr kSelected with attr 0 takes unselected art. An empty list takes
  // nothing.
  for (const MatchSpec& s : specs)
    if ((s.type == -1 || s.type == type) && (attrs & s.whichAttr) == (s.attr & s.whichAttr))
      return true;
  return false;
}

bool matches(const Model::Impl& m, uint32_t i, const std::vector<MatchSpec>& specs) {
  return takes(specs, static_cast<int16_t>(art(m, i).type), artAttrs(m, i));
}

// The selection of document `dr`, walked once until the order or the selection changes.
const Model::Impl::SelectionOrder& selectionOrder(const Model& model, DocRef dr) {
  const Model::Impl& m = model.impl();
  Model::Impl::SelectionOrder& sel = m.selectionOrder;
  // The document's handle is compared with its generation, so a reused slot does not match. Only
  // one document's list is kept: a call for another overwrites what an earlier reference shows.
  if (sel.orderClock == m.orderClock && sel.doc == dr) return sel;
  sel.art.clear();
  sel.types.clear();
  sel.bits.clear();
  sel.framePaths.clear();
  model.forEachArt(dr, [&](ArtRef r, int) {
    const ArtRec& a = art(m, r.index);
    if (const uint32_t bits = m.selection.get(r.index)) {
      sel.art.push_back(r);
      sel.types.push_back(static_cast<int16_t>(a.type));
      sel.bits.push_back(static_cast<uint8_t>(bits));  // the attr bits fit in a byte
    }
    if (a.type != ArtType::TextFrame) return;
    // The walk skips what is inside a frame, so its selected paths are noted apart, for
    // hasSelectedBelow.
    for (uint32_t c = a.first; c; c = art(m, c).next)
      if (m.selection.get(c)) sel.framePaths.push_back(m.arts.ref<ArtRef>(c));
  });
  sel.doc = dr;
  sel.orderClock = m.orderClock;
  return sel;
}

}  // namespace

std::vector<ArtRef> Model::matching(DocRef dr, const std::vector<MatchSpec>& given) const {
  std::vector<ArtRef> out;
  const Impl& m = *impl_;
  // A spec asking for a bit that no art ever carried matches nothing: such specs are left
  // out (the list is copied only when there is one).
  const auto possible = [&](const MatchSpec& s) {
    // Only bits that must be set can rule a spec out; asking for a bit to be clear is always
    // possible.
    return !(s.whichAttr & s.attr & ~m.attrsEverSet);
  };
  std::vector<MatchSpec> kept;
  const bool allPossible = std::all_of(given.begin(), given.end(), possible);
  if (!allPossible) std::copy_if(given.begin(), given.end(), std::back_inserter(kept), possible);
  const std::vector<MatchSpec>& specs = allPossible ? given : kept;
  if (specs.empty()) return out;
  // Specs that each ask for a selection bit match only art of the selection: the document
  // is walked once for it until the order or the selection changes.
  const bool selectionOnly =
      !specs.empty() && std::all_of(specs.begin(), specs.end(), [](const MatchSpec& s) {
        // A bit in whichAttr alone is not enough: a spec for unselected art needs the full walk.
        return (s.whichAttr & s.attr & kSelectionBits) != 0;
      });
  // A dead document is refused before selectionOrder runs, so it does not replace the list kept
  // for a live one.
  if (!m.docs.find(dr)) return out;
  if (!selectionOnly) {
    forEachArt(dr, [&](ArtRef r, int) {
      if (matches(m, r.index, specs)) out.push_back(r);
    });
    return out;
  }
  const Impl::SelectionOrder& sel = selectionOrder(*this, dr);
  const bool onSelectionBits = std::all_of(specs.begin(), specs.end(), [](const MatchSpec& s) {
    return (s.whichAttr & ~kSelectionBits) == 0;
  });
  if (!onSelectionBits) {
    // Some spec asks for another attribute too, so the records are read, but only those of the
    // selected or targeted art.
    for (ArtRef r : sel.art)
      if (matches(m, r.index, specs)) out.push_back(r);
    return out;
  }
  for (size_t k = 0; k < sel.art.size(); ++k)
    if (takes(specs, sel.types[k], sel.bits[k])) out.push_back(sel.art[k]);
  return out;
}

bool Model::anySelected(DocRef dr) const {
  if (!impl_->docs.find(dr)) return false;
  const Impl::SelectionOrder& sel = selectionOrder(*this, dr);
  // The list also holds art that is only targeted, so the bit has to be tested.
  return std::any_of(sel.bits.begin(), sel.bits.end(),
                     [](uint8_t b) { return (b & attr::kSelected) != 0; });
}

// Goes through the selection instead of the group's subtree and climbs from each selected art. The
// climb starts at the parent, so the group's own selection does not count. Selected paths of text
// frames count, though matching does not report them.
bool Model::hasSelectedBelow(ArtRef group) const {
  const Impl& m = *impl_;
  const ArtRec* g = m.arts.find(group);
  if (!g || !g->doc) return false;
  const Impl::SelectionOrder& sel = selectionOrder(*this, m.docs.ref<DocRef>(g->doc));
  auto selectedBelow = [&](ArtRef r) {
    const ArtRec& a = art(m, r.index);
    if (!(m.selection.get(r.index) & attr::kSelected) || a.layer) return false;
    for (uint32_t p = a.parent; p; p = art(m, p).parent)
      if (p == group.index) return true;
    return false;
  };
  return std::any_of(sel.art.begin(), sel.art.end(), selectedBelow) ||
         std::any_of(sel.framePaths.begin(), sel.framePaths.end(), selectedBelow);
}

void Model::deselectAll(DocRef dr) {
  // The answer is a list of its own, so the calls below may move the order clock without
  // disturbing the loop. Targeted bits are kept.
  std::vector<ArtRef> sel = matching(dr, {{-1, attr::kSelected, attr::kSelected},
                                          {-1, attr::kFullySelected, attr::kFullySelected}});
  for (ArtRef a : sel) setUserAttrs(a, attr::kSelected | attr::kFullySelected, 0);
}

// Art sets -------------------------------------------------------------------------------

SetRef Model::newArtSet() { return impl_->sets.ref<SetRef>(impl_->sets.make()); }

HostErr Model::disposeArtSet(SetRef s) {
  if (!impl_->sets.find(s)) return err::kBadRef;
  impl_->sets.drop(s.index);
  return hosterr::kNoError;
}

// The items may name art freed since they were added, so callers check a handle before use. Sets
// are no part of snapshots: undo leaves their lists alone.
std::vector<ArtRef>* Model::artSet(SetRef s) {
  SetRec* r = impl_->sets.find(s);
  return r ? &r->items : nullptr;
}

}  // namespace qxhost::doc
