// Working records of the document model. Only the model's own sources include this.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "doc/model/SelectionBits.h"
#include "qxhost/Document.h"

namespace qxhost::text {
struct FrameLayouts;
}

namespace qxhost::doc {

struct ArtRec {
  // What walks read comes first and shares one cache line.
  uint32_t gen = 0;
  bool live = false;
  bool layer = false;  // a layer's group
  bool detached = false;  // the root of art kept in a dictionary or as a mask
  // The root of a rendered appearance: what the host makes of the art, never its content.
  bool appearance = false;
  ArtType type = ArtType::Unknown;
  uint32_t attrs = 0;  // never the selection's bits: Model::Impl::selection holds them
  uint32_t doc = 0;  // document slot
  uint32_t parent = 0, first = 0, last = 0, prev = 0, next = 0;
  std::string name;
  std::optional<std::string> note;
  std::vector<Segment> segs;
  // Which anchors are selected while the path is selected but not fully; empty otherwise.
  std::vector<bool> anchorSel;
  bool closed = false;
  Style style;
  bool clipped = false;
  Model::Record rec;
  uint64_t stamp = 0, uuid = 0;  // the tree stamp is kept beside (Model::Impl::treeStamps)
  uint32_t dict = 0;  // owns one count
  uint32_t mask = 0;  // detached group
  // Set on art once it is made another's mask (to the last such art): only art with it
  // set can be some art's mask when it goes.
  uint32_t maskOwner = 0;
  std::map<std::string, std::string> extras;
  uint8_t layerOff = 0;  // a layer's options that differ from a new layer's (DocumentOptions.cpp)
  // A layer's colour; layerColorSet false: the default colour.
  std::array<uint16_t, 3> layerColor{};
  bool layerColorSet = false;
  // Snapshots share the runs of art slots that did not change (ModelSnapshot.cpp).
  bool operator==(const ArtRec&) const = default;
};

struct DocRec {
  uint32_t gen = 0;
  bool live = false;
  std::string name;
  std::filesystem::path file;
  uint32_t root = 0;  // hidden group whose children are the top-level layer groups
  std::vector<Artboard> boards;
  std::vector<Gradient> gradients;
  // The gradients' names: the first index of each name, and the lowest number n from which
  // "Gradient n" may be free. Kept while gradients are only added through addGradient;
  // anything given the list to change drops it (namesKept false), the next look-up makes it
  // again.
  struct GradientNames {
    bool kept = false;
    std::unordered_map<std::string, int> first;
    int lowestFree = 1;
    bool operator==(const GradientNames&) const = default;
  } gradientNames;
  uint32_t dict = 0;
  uint32_t currentLayer = 0;
  bool modified = false;
  bool strokeInBounds = false;
  uint64_t stamp = 0;
  int activeBoard = 0;
  int16_t rulerUnits = 0;
  int16_t colorModel = 1;  // RGB
  double scale = 1;
  uint32_t keyArt = 0, keyArtGen = 0;  // the alignment key object (slot, generation)
  Point rulerOrigin;  // of the document's own rulers (not an artboard's)
  Point pageOrigin;  // of the print tiling
  std::string xmp;
  bool operator==(const DocRec&) const = default;
};

struct DictRec {
  uint32_t gen = 0;
  bool live = false;
  int count = 0;
  uint32_t owner = 0;  // the art whose dictionary it is: its changes are the art's
  std::map<std::string, Value, std::less<>> entries;
  bool operator==(const DictRec&) const = default;
};

struct ArrayRec {
  uint32_t gen = 0;
  bool live = false;
  int count = 0;
  std::vector<Value> items;
  bool operator==(const ArrayRec&) const = default;
};

struct SetRec {
  uint32_t gen = 0;
  bool live = false;
  std::vector<ArtRef> items;
};

// A record as a snapshot holds it: the model's own record, shared while the model leaves
// it alone; the model keeps a copy here before it writes it (Blocks::operator[]).
template <class R>
class HeldRecord {
 public:
  explicit HeldRecord(const R* live) : view_(live) {}
  HeldRecord(const HeldRecord&) = delete;
  HeldRecord& operator=(const HeldRecord&) = delete;
  const R& get() const { return *view_; }
  bool frozen() const { return frozen_ != nullptr; }
  void freeze() {
    if (frozen_) return;
    frozen_ = std::make_unique<const R>(*view_);
    view_ = frozen_.get();
  }

 private:
  const R* view_;
  std::unique_ptr<const R> frozen_;
};

// Records in blocks of 1024 that never move. A deque of records this large keeps each in
// an allocation of its own, scattered over the heap; blocks keep neighbours together,
// which is what walks of large documents are fast on.
//
// Snapshots hold the records they share with the model through HeldRecord: a snapshot
// costs the records written since the one before, not a copy of every record beside the
// model's own; a record handed out for writing while a snapshot holds it is copied for the
// snapshot first, and stays where it is for the model (pointers into it stay good).
//
// Every record handed out for writing marks its block as written: a snapshot then shares
// or compares only the blocks written since the snapshot before (SnapshotImpl.h), and a
// model nobody wrote to gives the last snapshot again.
template <class R>
class Blocks {
 public:
  static constexpr size_t kBlock = 1024;
  using Held = std::shared_ptr<HeldRecord<R>>;
  Blocks() = default;
  Blocks(const Blocks&) = delete;
  Blocks& operator=(const Blocks&) = delete;
  ~Blocks() {
    // Snapshots that outlive the records keep copies of what they hold.
    for (size_t i = 0; i < size_; ++i)
      if (Held& h = held(i); h && h.use_count() > 1) h->freeze();
  }
  R& operator[](size_t i) {
    written_[i / kBlock] = true;
    anyWritten_ = true;
    if (Held& h = held(i)) {
      if (h.use_count() > 1) h->freeze();  // a snapshot keeps the record as it is
      if (h->frozen()) h.reset();
    }
    return blocks_[i / kBlock][i % kBlock];
  }
  const R& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  size_t size() const { return size_; }
  void emplace_back() {
    if (size_ % kBlock == 0) {
      blocks_.push_back(std::make_unique<R[]>(kBlock));
      held_.push_back(std::make_unique<Held[]>(kBlock));
      written_.push_back(true);
    }
    written_[size_ / kBlock] = true;
    anyWritten_ = true;
    ++size_;
  }
  // What a snapshot holds of slot i: the one the model shares with snapshots (null when
  // it was written since), or a new one sharing the record as it is.
  std::shared_ptr<const HeldRecord<R>> sharedHeld(size_t i) const { return held(i); }
  std::shared_ptr<const HeldRecord<R>> hold(size_t i) const {
    Held& h = held(i);
    if (!h) h = std::make_shared<HeldRecord<R>>(&blocks_[i / kBlock][i % kBlock]);
    return h;
  }
  // Slot i's record equals what `h` holds (a snapshot's): the next snapshot shares it.
  void heldAgain(size_t i, const std::shared_ptr<const HeldRecord<R>>& h) const {
    held(i) = std::const_pointer_cast<HeldRecord<R>>(h);
  }
  // Whether block k (records k * kBlock on) or any block was handed out for writing since
  // the marks were last cleared.
  bool written(size_t k) const { return k >= written_.size() || written_[k]; }
  bool anyWritten() const { return anyWritten_; }
  void clearWritten() const {
    std::fill(written_.begin(), written_.end(), false);
    anyWritten_ = false;
  }

 private:
  // Which holder a slot shares with snapshots is no content: a snapshot (a const look at
  // the records) sets it.
  Held& held(size_t i) const { return held_[i / kBlock][i % kBlock]; }
  std::vector<std::unique_ptr<R[]>> blocks_;
  std::vector<std::unique_ptr<Held[]>> held_;
  // Marks, not content: a snapshot (a const look at the records) clears them.
  mutable std::vector<bool> written_;
  mutable bool anyWritten_ = true;
  size_t size_ = 0;
};

// Slots are never moved and never reused without a new generation.
template <class R>
struct Pool {
  Pool() { slots.emplace_back(); }  // slot 0 is "none"
  Blocks<R> slots;
  std::vector<uint32_t> freeSlots;
  bool freeSorted = true;  // freeSlots in decreasing order (the lowest handed out first)
  uint64_t drops = 0;  // slots that died (a live handle may have died since it last moved)
  // The newest generation each slot ever had. Undo can bring a slot back with an older
  // generation; the next record made in it must still get one no handle had before.
  std::vector<uint32_t> newestGen = {0};

  uint32_t make() {
    uint32_t i;
    if (!freeSlots.empty()) {
      i = freeSlots.back();
      freeSlots.pop_back();
      uint32_t gen = std::max(slots[i].gen, newestGen[i]) + 1;
      slots[i] = R{};
      slots[i].gen = gen;
      newestGen[i] = gen;
    } else {
      i = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
      slots[i].gen = 1;
      newestGen.push_back(1);
    }
    slots[i].live = true;
    return i;
  }
  void drop(uint32_t i) {
    ++drops;
    uint32_t gen = slots[i].gen;
    slots[i] = R{};
    slots[i].gen = gen;
    freeSorted = freeSorted && (freeSlots.empty() || i < freeSlots.back());
    freeSlots.push_back(i);
  }
  template <class Tag>
  R* find(Ref<Tag> r) {
    if (r.index == 0 || r.index >= slots.size()) return nullptr;
    R& s = slots[r.index];
    return s.live && s.gen == r.gen ? &s : nullptr;
  }
  template <class Tag>
  const R* find(Ref<Tag> r) const {
    if (r.index == 0 || r.index >= slots.size()) return nullptr;
    const R& s = slots[r.index];
    return s.live && s.gen == r.gen ? &s : nullptr;
  }
  template <class RefT>
  RefT ref(uint32_t i) const {
    return i == 0 ? RefT{} : RefT{i, slots[i].gen};
  }
};

// Slot operations the model's sources share.
// The attributes of art slot i, its selection's bits included.
uint32_t artAttrs(const Model::Impl& m, uint32_t i);
// The newest stamp of art slot i and everything inside it.
uint64_t treeStamp(const Model::Impl& m, uint32_t i);
// Gives art slot i and its ancestors tree stamp s.
void setTreeStamps(Model::Impl& m, uint32_t i, uint64_t s);
// A change of art slot i: new stamps for it and its ancestors, the document modified.
void touchArt(Model::Impl& m, uint32_t i);
// A setting or the dictionary of document r changed: modified, a new stamp (DocumentOptions.cpp).
void touchDocument(Model::Impl& m, DocRec& r);
// Frees art slot i and everything below it (it must be unlinked already). ModelTree.cpp.
void freeArt(Model::Impl& m, uint32_t i);
// Art slot i is found by its UUID from now on (ModelTree.cpp); slots whose UUID or life
// changed since are passed over when found.
void noteUuid(Model::Impl& m, uint32_t i);
// Whether art slot i hangs below `root` (a document's root): art of a dictionary, a mask,
// a rendered appearance or not placed yet hangs below a root of its own.
template <class Arts>
bool below(const Arts& arts, uint32_t i, uint32_t root) {
  uint32_t top = i;
  for (uint32_t p = arts[i].parent; p; p = arts[p].parent) top = p;
  return top == root && i != root;
}
// One count less; at none the slot goes with what it holds. ModelValues.cpp.
void releaseDict(Model::Impl& m, uint32_t slot);
void releaseArray(Model::Impl& m, uint32_t slot);
// Lets go of what a value holds and leaves it empty.
void dropValue(Model::Impl& m, Value& v);
// A deep copy of dictionary slot `from`, with a count of 1.
uint32_t copyDictSlot(Model::Impl& m, Model& model, uint32_t from);

struct Model::Impl {
  Pool<ArtRec> arts;
  Pool<DocRec> docs;
  Pool<DictRec> dicts;
  Pool<ArrayRec> arrays;
  Pool<SetRec> sets;
  std::vector<uint32_t> docOrder;
  uint32_t currentDoc = 0;
  uint64_t clock = 0;
  // The last stamp given to a change of the documents' content (appearances left out).
  uint64_t contentClock = 0;
  uint64_t selectionClock = 0;  // the same for changes of the selection alone
  uint64_t nextUuid = 1;
  // The tree stamps of the art slots: kept beside the records, so that a change of an art
  // leaves the records of its ancestors as they were for the snapshots (undo puts back
  // what changed and gives it and its ancestors new stamps).
  std::vector<uint64_t> treeStamps;
  // The art slots' selected, fully selected and targeted bits (SelectionBits.h).
  SelectionBits selection;
  // The art slots by UUID (a drawing opened twice holds the same UUIDs twice): every live
  // art is listed; an entry whose slot died or holds another UUID since is passed over
  // and goes when met.
  mutable std::unordered_multimap<uint64_t, uint32_t> uuidSlots;
  // Dictionaries and arrays written that no art owns directly (the document's dictionary,
  // one held inside another, a scratch one): whether the write changed a document is found
  // when the changes are settled (Model::settleValueChanges).
  std::vector<uint32_t> looseDictWrites, looseArrayWrites;
  int renderWrites = 0;  // RenderWrites alive: loose writes are not noted
  // The last snapshot taken, kept while the model changes: the next one shares the blocks
  // of slots not written since (the pools' marks say which), and is the same snapshot when
  // nothing was written.
  mutable std::shared_ptr<const Model::Snapshot> lastSnapshot;
  // Moves whenever the order of the trees or the selection may have changed: art linked,
  // unlinked, freed, selected, deselected or targeted, a snapshot put back that changes
  // any of it, saved values loaded.
  uint64_t orderClock = 0;
  // The art of one document's tree (as the walks visit it) that is selected, fully
  // selected or targeted, in document order, as of `orderClock`: the modules ask for the
  // selection many times between two changes of it (an edit of an object's style is none),
  // and each answer is this list filtered.
  struct SelectionOrder {
    DocRef doc;
    uint64_t orderClock = ~uint64_t{0};  // the model's then
    std::vector<ArtRef> art;
    // Of each art: its type and its selection's bits (neither moves without the clock), so
    // that a match on them alone reads no record.
    std::vector<int16_t> types;
    std::vector<uint8_t> bits;
    std::vector<ArtRef> framePaths;  // text frames' paths so marked (no walk visits them)
  };
  mutable SelectionOrder selectionOrder;
  // Every attribute bit any art has carried since the model was made (only ever more): a
  // match that asks for a bit outside it matches nothing without a walk.
  uint32_t attrsEverSet =
      attr::kSelected | attr::kFullySelected | attr::kTargeted | attr::kPartOfCompound;
  // Text frames' layouts as last set, by art slot (TextFrames.cpp): each is kept while the
  // frame's tree stamp says that neither the frame, its story nor its path changed.
  mutable std::shared_ptr<text::FrameLayouts> textLayouts;
};

inline uint32_t artAttrs(const Model::Impl& m, uint32_t i) {
  return m.arts.slots[i].attrs | m.selection.get(i);
}

}  // namespace qxhost::doc
