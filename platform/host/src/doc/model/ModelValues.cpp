// The document model's values: dictionaries and arrays (counted, typed entries, deep
// copies) and the values they hold.
#include <algorithm>
#include <sstream>

#include "doc/model/ModelImpl.h"
#include "doc/model/ValueChanges.h"
#include "host/PaintRecords.h"
#include "qxhost/LiveEffects.h"

namespace qxhost::doc {

namespace {
using Impl = Model::Impl;
// Stores the counted dictionaries and arrays of a document model and settles who owns what they
// hold. A write checks the ref and the value, has adopt() take the container's share, puts the new
// value in, and lets dropValue() give up the old one. A write to an art's own dictionary marks
// that art at once. Other writes may go on the loose lists, which settleValueChanges() later
// traces to the art or document keeping the container. Copies are deep and recurse through
// copyValue(). Slots can be made in the middle of these steps, so records are looked up again by
// index afterwards.
ArtRec& art(Impl& m, uint32_t i) { return m.arts.slots[i]; }
}  // namespace

// Gives up a container's share of a value: one count of a dictionary or array, but the whole art,
// since a container owns the art it holds. A ref its pool no longer finds is skipped.
void dropValue(Impl& m, Value& v) {
  if (auto* d = std::get_if<DictRef>(&v)) {
    if (m.dicts.find(*d)) releaseDict(m, d->index);
  } else if (auto* a = std::get_if<ArrayRef>(&v)) {
    if (m.arrays.find(*a)) releaseArray(m, a->index);
  } else if (auto* art = std::get_if<ArtRef>(&v)) {
    if (m.arts.find(*art)) freeArt(m, art->index);
  }
  // Left empty, the value can be dropped a second time without giving back another count.
  v = std::monostate{};
}

// The caller has already checked that the slot is live; the public release() does so through
// find().
void releaseDict(Impl& m, uint32_t slot) {
  DictRec& d = m.dicts.slots[slot];
  if (--d.count > 0) return;
  // The entries are moved out and the slot dropped first, because dropping them can come back into
  // this pool through nested dictionaries.
  auto entries = std::move(d.entries);
  m.dicts.drop(slot);
  for (auto& [k, v] : entries) dropValue(m, v);
}

void releaseArray(Impl& m, uint32_t slot) {
  ArrayRec& a = m.arrays.slots[slot];
  if (--a.count > 0) return;
  auto items = std::move(a.items);
  m.arrays.drop(slot);
  for (auto& v : items) dropValue(m, v);
}

// Returns a new slot with a count of 1 that belongs to the caller. Nested containers and art are
// copied too, so the two dictionaries share none of them.
uint32_t copyDictSlot(Impl& m, Model& model, uint32_t from) {
  uint32_t to = m.dicts.make();
  m.dicts.slots[to].count = 1;
  // Works from a snapshot: copyValue() can call back here and make more slots, so no reference
  // into the pool is held across it, and slots[to] is indexed afresh for each entry.
  std::vector<std::pair<std::string, Value>> entries(m.dicts.slots[from].entries.begin(),
                                                     m.dicts.slots[from].entries.end());
  for (auto& [k, v] : entries) {
    Value c = model.copyValue(v);
    m.dicts.slots[to].entries.emplace(k, std::move(c));
  }
  return to;
}

// Dictionaries ---------------------------------------------------------------------------

const char* entryTypeName(EntryType t) {
  switch (t) {
    case EntryType::Integer: return "integer";
    case EntryType::Boolean: return "boolean";
    case EntryType::Real: return "real";
    case EntryType::String: return "string";
    case EntryType::Dict: return "dict";
    case EntryType::Array: return "array";
    case EntryType::Binary: return "binary";
    case EntryType::Art: return "art";
    case EntryType::UnicodeString: return "unicode";
    case EntryType::Color: return "color";
    case EntryType::Pointer: return "pointer";
    case EntryType::Gradient: return "gradient";
    case EntryType::CustomColor: return "customcolor";
    case EntryType::FillStyle: return "fillstyle";
    case EntryType::StrokeStyle: return "strokestyle";
    case EntryType::Symbol: return "symbol";
    default: return "none";
  }
}

// For colours, whole is tested first and wins over kind; of the rest, kind 4 is a gradient and any
// other kind a custom colour.
EntryType typeOf(const Value& v) {
  // Indexed by the variant's alternative number, so this order must follow the order of the
  // alternatives in Value. Colour objects and style entries return before the lookup and have no
  // place here.
  static constexpr EntryType kTypes[] = {
      EntryType::None,   EntryType::Integer,       EntryType::Boolean, EntryType::Real,
      EntryType::String, EntryType::Dict,          EntryType::Array,   EntryType::Binary,
      EntryType::Art,    EntryType::UnicodeString, EntryType::Color,   EntryType::Pointer};
  if (const auto* o = std::get_if<ColorObject>(&v))
    return o->whole       ? EntryType::Color
           : o->kind == 4 ? EntryType::Gradient
                          : EntryType::CustomColor;
  if (const auto* e = std::get_if<StyleEntry>(&v)) {
    // Follows the numbering of StyleEntry::Kind, 0 to 2, the same range readStyleEntryText()
    // accepts.
    constexpr EntryType kStyles[] = {EntryType::FillStyle, EntryType::StrokeStyle,
                                     EntryType::Symbol};
    return kStyles[static_cast<int>(e->kind)];
  }
  return kTypes[v.index()];
}

// "kind overprint colour-kind c0 c1 c2 c3 width miter cap join offset n dash..." with
// reals written exactly (17 significant digits).
std::string styleEntryText(const StyleEntry& e) {
  std::ostringstream out;
  out.precision(17);
  out << static_cast<int>(e.kind) << ' ' << e.overprint << ' ' << e.color.kind;
  for (double c : e.color.c) out << ' ' << c;
  // The dash count goes before the dashes so the reader knows how many to expect: a pattern of 3
  // and 1.5 ends the text with "2 3 1.5".
  out << ' ' << e.width << ' ' << e.miterLimit << ' ' << e.cap << ' ' << e.join << ' '
      << e.dashOffset << ' ' << e.dashes.size();
  for (double d : e.dashes) out << ' ' << d;
  return out.str();
}

// Reads the fields in the order styleEntryText() writes them. On failure e may already be partly
// overwritten, so a caller must not use it after false.
bool readStyleEntryText(const std::string& text, StyleEntry& e) {
  std::istringstream in(text);
  int kind = -1, overprint = 0;
  size_t n = 0;
  in >> kind >> overprint >> e.color.kind;
  for (double& c : e.color.c) in >> c;
  in >> e.width >> e.miterLimit >> e.cap >> e.join >> e.dashOffset >> n;
  // The count is checked before it sizes the vector. A count written as -1 wraps to a huge
  // unsigned number and is turned away here as well.
  if (!in || kind < 0 || kind > 2 || n > static_cast<size_t>(kHostDashCount)) return false;
  e.dashes.assign(n, 0);
  for (double& d : e.dashes) in >> d;
  e.kind = static_cast<StyleEntry::Kind>(kind);
  e.overprint = overprint != 0;
  // Catches missing or malformed dashes. Reaching the end of the text right after the last number
  // is not a failure, and with no dashes the stream is still good from the check above.
  return static_cast<bool>(in);
}

// The count of 1 is the caller's handle, to be given back with release(). Storing the dictionary
// in a container adds a count and does not use this one up.
DictRef Model::newDictionary() {
  uint32_t s = impl_->dicts.make();
  impl_->dicts.slots[s].count = 1;
  return impl_->dicts.ref<DictRef>(s);
}

ArrayRef Model::newArray() {
  uint32_t s = impl_->arrays.make();
  impl_->arrays.slots[s].count = 1;
  return impl_->arrays.ref<ArrayRef>(s);
}

HostErr Model::addRef(DictRef d) {
  DictRec* r = impl_->dicts.find(d);
  if (!r) return err::kBadRef;
  ++r->count;
  return hosterr::kNoError;
}

// The ref is looked up first because releaseDict() works on the bare slot and would take a count
// from whatever lives there.
HostErr Model::release(DictRef d) {
  if (!impl_->dicts.find(d)) return err::kBadRef;
  releaseDict(*impl_, d.index);
  return hosterr::kNoError;
}

HostErr Model::addRef(ArrayRef a) {
  ArrayRec* r = impl_->arrays.find(a);
  if (!r) return err::kBadRef;
  ++r->count;
  return hosterr::kNoError;
}

HostErr Model::release(ArrayRef a) {
  if (!impl_->arrays.find(a)) return err::kBadRef;
  releaseArray(*impl_, a.index);
  return hosterr::kNoError;
}

int Model::refCount(DictRef d) const {
  const DictRec* r = impl_->dicts.find(d);
  return r ? r->count : 0;
}

bool Model::valid(DictRef d) const { return impl_->dicts.find(d) != nullptr; }
bool Model::valid(ArrayRef a) const { return impl_->arrays.find(a) != nullptr; }

// Makes the art's dictionary on first request. The caller gets a count of its own and must release
// it: after the first call the count is 2, one for the art and one for the caller.
HostErr Model::artDictionary(ArtRef r, DictRef& out) {
  Impl& m = *impl_;
  if (!m.arts.find(r)) return err::kBadRef;
  if (!art(m, r.index).dict) {
    uint32_t s = m.dicts.make();
    m.dicts.slots[s].count = 1;
    // The link back to the art is what lets touchOwnerOf() mark it when the dictionary is written.
    m.dicts.slots[s].owner = r.index;
    art(m, r.index).dict = s;
  }
  uint32_t s = art(m, r.index).dict;
  ++m.dicts.slots[s].count;
  out = m.dicts.ref<DictRef>(s);
  return hosterr::kNoError;
}

// A dictionary that was made but holds no entries counts as none, so merely asking for one through
// artDictionary() does not change the answer.
bool Model::hasDictionary(ArtRef r) const {
  const ArtRec* a = impl_->arts.find(r);
  return a && a->dict && !impl_->dicts.slots[a->dict].entries.empty();
}

namespace {
// Takes what a container keeps of a value: its own count of a dictionary or array, the
// art itself when it is detached, a detached copy of art that lives in a tree.
HostErr adopt(Model& model, Impl& m, Value& v) {
  if (auto* d = std::get_if<DictRef>(&v)) {
    if (!m.dicts.find(*d)) return err::kBadRef;
    ++m.dicts.slots[d->index].count;
  } else if (auto* a = std::get_if<ArrayRef>(&v)) {
    if (!m.arrays.find(*a)) return err::kBadRef;
    ++m.arrays.slots[a->index].count;
  } else if (auto* art = std::get_if<ArtRef>(&v)) {
    const ArtRec* r = m.arts.find(*art);
    if (!r) return err::kBadRef;
    if (r->parent || !r->detached) {
      ArtRef copy;
      if (HostErr e = model.duplicateDetached(*art, copy)) return e;
      *art = copy;
    }
  }
  return hosterr::kNoError;
}

// Whether storing `v` into dictionary `into` would make it hold itself.
bool holds(const Impl& m, const Value& v, uint32_t into) {
  if (auto* d = std::get_if<DictRef>(&v)) {
    if (d->index == into) return true;
    if (const DictRec* r = m.dicts.find(*d))
      for (auto& [k, inner] : r->entries)
        if (holds(m, inner, into)) return true;
  } else if (auto* a = std::get_if<ArrayRef>(&v)) {
    if (const ArrayRec* r = m.arrays.find(*a))
      for (auto& inner : r->items)
        if (holds(m, inner, into)) return true;
  }
  return false;
}

// Adds a written dictionary or array to a list of loose writes, kept short: a run of writes
// to one is one entry, and the list drops its repeats each time it doubles past 4096.
// Only one counted at least twice can be kept by a document: a container's count and the
// writer's handle. One the writer alone counts is its scratch (a container that takes it
// later is written then), and writes while effects render are theirs: neither is noted, so
// neither costs the walk when the context ends.
void noteLooseWrite(const Impl& m, std::vector<uint32_t>& writes, uint32_t slot, int count) {
  if (count < 2 || m.renderWrites) return;
  // Checks just the last entry, which is enough to fold a run of writes to one container. Repeats
  // further back cost space but do no harm, as the keepers are made unique later.
  if (!writes.empty() && writes.back() == slot) return;
  writes.push_back(slot);
  const size_t n = writes.size();
  // True at 4096, 8192 and further powers of two. Sorting loses the order of the writes, which
  // settling does not need.
  if (n >= 4096 && (n & (n - 1)) == 0) {
    std::sort(writes.begin(), writes.end());
    writes.erase(std::unique(writes.begin(), writes.end()), writes.end());
  }
}

void touchOwnerOf(Impl& m, uint32_t dictSlot) {
  uint32_t owner = m.dicts.slots[dictSlot].owner;
  // The owner's slot may have been freed or taken by another art since, so it counts only while it
  // is live and still points back to this dictionary. An owner of 0 means the dictionary was not
  // made for an art.
  if (owner && m.arts.slots[owner].live && m.arts.slots[owner].dict == dictSlot) touchArt(m, owner);
  else noteLooseWrite(m, m.looseDictWrites, dictSlot, m.dicts.slots[dictSlot].count);
}
}  // namespace

// An empty value is refused because removal has its own call. The checks come before adopt(), so a
// refused write leaves the counts alone.
HostErr Model::set(DictRef d, std::string_view key, Value v) {
  Impl& m = *impl_;
  if (!m.dicts.find(d)) return err::kBadRef;
  if (key.empty() || std::holds_alternative<std::monostate>(v)) return hosterr::kBadParameter;
  if (holds(m, v, d.index)) return hosterr::kBadParameter;
  if (HostErr e = adopt(*this, m, v)) return e;
  // Taken after adopt(), which may duplicate art and so should not run while a reference into the
  // pool is held.
  auto& entries = m.dicts.slots[d.index].entries;
  auto it = entries.find(key);
  if (it != entries.end()) {
    // The old value goes last. Storing again a dictionary that only this entry counts takes it
    // from 1 to 2 and back to 1; dropping first would free it before it was stored.
    Value old = std::move(it->second);
    it->second = std::move(v);
    dropValue(m, old);
  } else {
    entries.emplace(std::string(key), std::move(v));
  }
  touchOwnerOf(m, d.index);
  return hosterr::kNoError;
}

// The pointer leads into the stored entry and carries no count. It must not be used after the key
// is removed or the dictionary freed, and a set() on the same key changes what it shows.
const Value* Model::get(DictRef d, std::string_view key) const {
  const DictRec* r = impl_->dicts.find(d);
  if (!r) return nullptr;
  auto it = r->entries.find(key);
  return it == r->entries.end() ? nullptr : &it->second;
}

HostErr Model::remove(DictRef d, std::string_view key) {
  Impl& m = *impl_;
  DictRec* r = m.dicts.find(d);
  if (!r) return err::kBadRef;
  auto it = r->entries.find(key);
  if (it == r->entries.end()) return err::kNoEntry;
  Value old = std::move(it->second);
  // The entry is gone from the map before its value is dropped, so the nested releases never meet
  // a half-removed entry.
  r->entries.erase(it);
  dropValue(m, old);
  touchOwnerOf(m, d.index);
  return hosterr::kNoError;
}

const std::map<std::string, Value, std::less<>>* Model::entries(DictRef d) const {
  const DictRec* r = impl_->dicts.find(d);
  return r ? &r->entries : nullptr;
}

// The names are copied in key order, so a caller can go through them while it sets or removes
// entries.
std::vector<std::string> Model::keys(DictRef d) const {
  std::vector<std::string> out;
  if (const DictRec* r = impl_->dicts.find(d))
    for (auto& [k, v] : r->entries) out.push_back(k);
  return out;
}

// Goes through the pools slot by slot rather than down from the documents, so nested containers
// are reached without recursion, and live ones that nothing but a handle counts are searched too.
bool Model::holdsColorObject(const ColorObject& probe) const {
  auto names = [&probe](const Value& v) {
    const auto* o = std::get_if<ColorObject>(&v);
    if (const auto* style = std::get_if<StyleEntry>(&v); style && style->object)
      o = &*style->object;  // a fill or stroke style's colour
    // A stored colour matches by its object number. Kind and name are compared only when the
    // stored number is 0, so two numbered colours with the same name stay distinct.
    return o && (o->object == probe.object ||
                 (o->object == 0 && o->kind == probe.kind && o->name == probe.name));
  };
  const Impl& m = *impl_;
  for (size_t i = 1; i < m.dicts.slots.size(); ++i)
    if (m.dicts.slots[i].live)
      for (const auto& [k, v] : m.dicts.slots[i].entries)
        if (names(v)) return true;
  for (size_t i = 1; i < m.arrays.slots.size(); ++i) {
    const ArrayRec& a = m.arrays.slots[i];
    if (a.live && std::any_of(a.items.begin(), a.items.end(), names)) return true;
  }
  return false;
}

// Returns an empty value when the source is gone or can't be copied. A copied dictionary or array
// comes with a count of 1 that the caller must store or release; copied art is detached.
Value Model::copyValue(const Value& v) {
  Impl& m = *impl_;
  if (auto* d = std::get_if<DictRef>(&v)) {
    if (!m.dicts.find(*d)) return std::monostate{};
    return m.dicts.ref<DictRef>(copyDictSlot(m, *this, d->index));
  }
  if (auto* a = std::get_if<ArrayRef>(&v)) {
    ArrayRef c;
    if (copyArray(*a, c)) return std::monostate{};
    return c;
  }
  if (auto* a = std::get_if<ArtRef>(&v)) {
    ArtRef c;
    if (duplicateDetached(*a, c)) return std::monostate{};
    return c;
  }
  return v;
}

HostErr Model::copyDictionary(DictRef from, DictRef& out) {
  if (!impl_->dicts.find(from)) return err::kBadRef;
  out = impl_->dicts.ref<DictRef>(copyDictSlot(*impl_, *this, from.index));
  return hosterr::kNoError;
}

// Merges into the target: equal keys are replaced and its other keys stay. An error stops the loop
// and leaves the entries already copied in place.
HostErr Model::copyEntries(DictRef from, DictRef to) {
  Impl& m = *impl_;
  if (!m.dicts.find(from) || !m.dicts.find(to)) return err::kBadRef;
  if (from == to) return hosterr::kNoError;
  std::vector<std::pair<std::string, Value>> entries(m.dicts.slots[from.index].entries.begin(),
                                                     m.dicts.slots[from.index].entries.end());
  for (auto& [k, v] : entries) {
    Value c = copyValue(v);
    // set() refuses empty values, so an entry that could not be copied is passed over instead of
    // ending the merge.
    if (std::holds_alternative<std::monostate>(c)) continue;
    // set() takes its own count of a dictionary or array; give back the copy's.
    HostErr e = set(to, k, c);
    // Released before the error is looked at. After a successful set() the copy goes from 2 to 1;
    // after a failed one it goes from 1 to 0 and is freed.
    if (auto* d = std::get_if<DictRef>(&c)) release(*d);
    if (auto* a = std::get_if<ArrayRef>(&c)) release(*a);
    if (e) return e;
  }
  return hosterr::kNoError;
}

// A counter rather than a flag, so scopes can nest and noting resumes when the outermost one ends.
RenderWrites::RenderWrites(Model& model) : model_(model) { ++model_.impl().renderWrites; }
RenderWrites::~RenderWrites() { --model_.impl().renderWrites; }

void forgetValueChanges(Model& model) {
  model.impl().looseDictWrites.clear();
  model.impl().looseArrayWrites.clear();
}

// Marks the arts and documents whose nested values were written since the last settling or
// forgetting, and tells whether there were any. The walk covers all live arts and documents, so it
// is skipped when nothing was noted.
bool settleValueChanges(Model& model) {
  Impl& m = model.impl();
  if (m.looseDictWrites.empty() && m.looseArrayWrites.empty()) return false;
  const Impl& c = m;  // reads only: the pools' write marks stay as they are
  // Who keeps each dictionary and array, at any depth: an art (its slot) or a document
  // (kDocument with its slot); the first keeper found is the one that counts.
  constexpr uint64_t kDocument = uint64_t{1} << 32;
  // One mark for each slot, 0 meaning not reached. Art slot 3 is kept as 3 and document slot 3 as
  // 2^32 + 3, so the two can't be confused.
  std::vector<uint64_t> dictKeeper(c.dicts.slots.size(), 0), arrayKeeper(c.arrays.slots.size(), 0);
  std::vector<std::pair<bool, uint32_t>> todo;  // (a dictionary, slot)
  // The walk from a dictionary; an art's own dictionary leaves out its live effects'
  // instances, records the host changes only through calls that mark the art themselves
  // (the effects' parameters and instance records are theirs while they work).
  auto walk = [&](uint32_t dict, uint64_t keeper) {
    todo.assign(1, {true, dict});
    const bool artDict = !(keeper & kDocument);
    while (!todo.empty()) {
      const auto [isDict, slot] = todo.back();
      todo.pop_back();
      std::vector<uint64_t>& mark = isDict ? dictKeeper : arrayKeeper;
      // A slot that already has a keeper is not walked again, which makes the first keeper count
      // and also ends the walk on shared or circular values.
      if (slot >= mark.size() || mark[slot]) continue;
      mark[slot] = keeper;
      auto hold = [&](const Value& v) {
        if (const auto* d = std::get_if<DictRef>(&v); d && c.dicts.find(*d))
          todo.emplace_back(true, d->index);
        else if (const auto* a = std::get_if<ArrayRef>(&v); a && c.arrays.find(*a))
          todo.emplace_back(false, a->index);
      };
      if (isDict)
        for (const auto& entry : c.dicts.slots[slot].entries) {
          // Applies just to the top level of an art's dictionary; the same key deeper down or in a
          // document's dictionary is followed.
          if (artDict && slot == dict && entry.first == fx::kInstancesKey) continue;
          hold(entry.second);
        }
      else
        for (const Value& v : c.arrays.slots[slot].items) hold(v);
    }
  };
  // Documents are walked before arts, so a value reachable from both is credited to the document.
  for (uint32_t i = 1; i < c.docs.slots.size(); ++i)
    if (c.docs.slots[i].live && c.docs.slots[i].dict) walk(c.docs.slots[i].dict, kDocument | i);
  for (uint32_t i = 1; i < c.arts.slots.size(); ++i)
    if (c.arts.slots[i].live && c.arts.slots[i].dict) walk(c.arts.slots[i].dict, i);
  std::vector<uint64_t> keepers;
  // A noted container without a keeper belongs to no live art or document and marks nothing. The
  // bounds check guards the lookup by slot.
  for (uint32_t d : m.looseDictWrites)
    if (d < dictKeeper.size() && dictKeeper[d]) keepers.push_back(dictKeeper[d]);
  for (uint32_t a : m.looseArrayWrites)
    if (a < arrayKeeper.size() && arrayKeeper[a]) keepers.push_back(arrayKeeper[a]);
  forgetValueChanges(model);
  // Many writes under one keeper become a single touch.
  std::sort(keepers.begin(), keepers.end());
  keepers.erase(std::unique(keepers.begin(), keepers.end()), keepers.end());
  for (uint64_t k : keepers) {
    // The cast cuts off the document bit and leaves the slot: 2^32 + 3 becomes 3.
    const auto slot = static_cast<uint32_t>(k);
    if (k & kDocument) touchDocument(m, m.docs.slots[slot]);
    else touchArt(m, slot);
  }
  return !keepers.empty();
}

HostErr Model::arraySize(ArrayRef a, int& out) const {
  const ArrayRec* r = impl_->arrays.find(a);
  if (!r) return err::kBadRef;
  out = static_cast<int>(r->items.size());
  return hosterr::kNoError;
}

// The pointer leads into the array's storage, so inserting or removing items can invalidate it.
// Null means a bad ref or an index out of range.
const Value* Model::at(ArrayRef a, int i) const {
  const ArrayRec* r = impl_->arrays.find(a);
  if (!r || i < 0 || static_cast<size_t>(i) >= r->items.size()) return nullptr;
  return &r->items[i];
}

HostErr Model::setAt(ArrayRef a, int i, Value v) {
  Impl& m = *impl_;
  ArrayRec* r = m.arrays.find(a);
  if (!r) return err::kBadRef;
  if (i < 0 || static_cast<size_t>(i) >= r->items.size()) return err::kNoEntry;
  if (std::holds_alternative<std::monostate>(v)) return hosterr::kBadParameter;
  if (auto* inner = std::get_if<ArrayRef>(&v); inner && *inner == a) return hosterr::kBadParameter;
  if (HostErr e = adopt(*this, m, v)) return e;
  // Indexed again rather than through r, since adopt() has run in between. As in set(), the new
  // value is in place before the old one is dropped.
  Value old = std::move(m.arrays.slots[a.index].items[i]);
  m.arrays.slots[a.index].items[i] = std::move(v);
  dropValue(m, old);
  noteLooseWrite(m, m.looseArrayWrites, a.index, m.arrays.slots[a.index].count);
  return hosterr::kNoError;
}

HostErr Model::insertAt(ArrayRef a, int i, Value v) {
  Impl& m = *impl_;
  ArrayRec* r = m.arrays.find(a);
  if (!r) return err::kBadRef;
  // An index equal to the size is allowed and appends: for three items 0 to 3 are valid here,
  // while setAt() and removeAt() stop at 2.
  if (i < 0 || static_cast<size_t>(i) > r->items.size()) return err::kNoEntry;
  if (std::holds_alternative<std::monostate>(v)) return hosterr::kBadParameter;
  if (auto* inner = std::get_if<ArrayRef>(&v); inner && *inner == a) return hosterr::kBadParameter;
  if (HostErr e = adopt(*this, m, v)) return e;
  auto& items = m.arrays.slots[a.index].items;
  items.insert(items.begin() + i, std::move(v));
  noteLooseWrite(m, m.looseArrayWrites, a.index, m.arrays.slots[a.index].count);
  return hosterr::kNoError;
}

HostErr Model::removeAt(ArrayRef a, int i) {
  Impl& m = *impl_;
  ArrayRec* r = m.arrays.find(a);
  if (!r) return err::kBadRef;
  if (i < 0 || static_cast<size_t>(i) >= r->items.size()) return err::kNoEntry;
  Value old = std::move(r->items[i]);
  r->items.erase(r->items.begin() + i);
  // Dropped after the erase, when the array no longer holds the value.
  dropValue(m, old);
  noteLooseWrite(m, m.looseArrayWrites, a.index, m.arrays.slots[a.index].count);
  return hosterr::kNoError;
}

// The result has a count of 1 for the caller, and out is left alone if the source is not found.
HostErr Model::copyArray(ArrayRef from, ArrayRef& out) {
  Impl& m = *impl_;
  if (!m.arrays.find(from)) return err::kBadRef;
  ArrayRef to = newArray();
  std::vector<Value> items = m.arrays.slots[from.index].items;
  for (const Value& v : items) {
    Value c = copyValue(v);
    // An item that can't be copied goes in as an empty value, so the items after it keep their
    // indexes.
    m.arrays.slots[to.index].items.push_back(std::move(c));
  }
  out = to;
  return hosterr::kNoError;
}

}  // namespace qxhost::doc
