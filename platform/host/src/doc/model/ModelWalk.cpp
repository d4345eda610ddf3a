// The read-only walk over the art tree and what opening a drawing puts back
// (qxhost/Document.h, section 5).
#include <algorithm>

#include "doc/model/ModelImpl.h"

namespace qxhost::doc {

// Gives read access to the art tree by indexing the pools directly, and lets a loader write an
// art's fields back in place. The walk does not check its refs, so callers must pass art that is
// live, and what it returns by reference belongs to the model. ArtLoad hands out references to the
// fields themselves, and writing through them does not mark the art as changed.
ArtWalk::ArtWalk(const Model& m) : m_(m.impl()) {}

ArtType ArtWalk::type(ArtRef a) const { return m_.arts.slots[a.index].type; }
uint32_t ArtWalk::attrs(ArtRef a) const { return artAttrs(m_, a.index); }
bool ArtWalk::isLayer(ArtRef a) const { return m_.arts.slots[a.index].layer; }
const std::string& ArtWalk::name(ArtRef a) const { return m_.arts.slots[a.index].name; }
const std::optional<std::string>& ArtWalk::note(ArtRef a) const {
  return m_.arts.slots[a.index].note;
}
uint64_t ArtWalk::uuid(ArtRef a) const { return m_.arts.slots[a.index].uuid; }
const std::vector<Segment>& ArtWalk::segments(ArtRef a) const {
  return m_.arts.slots[a.index].segs;
}
bool ArtWalk::closed(ArtRef a) const { return m_.arts.slots[a.index].closed; }
bool ArtWalk::clipped(ArtRef a) const { return m_.arts.slots[a.index].clipped; }
const Style& ArtWalk::style(ArtRef a) const { return m_.arts.slots[a.index].style; }
const Model::Record& ArtWalk::record(ArtRef a) const { return m_.arts.slots[a.index].rec; }
const std::map<std::string, std::string>& ArtWalk::extras(ArtRef a) const {
  return m_.arts.slots[a.index].extras;
}
ArtRef ArtWalk::mask(ArtRef a) const { return m_.arts.ref<ArtRef>(m_.arts.slots[a.index].mask); }
// An empty dictionary is reported as none, as in hasDictionary(). Unlike artDictionary(), this
// adds no count, so there is nothing to release.
DictRef ArtWalk::dictionary(ArtRef a) const {
  const uint32_t d = m_.arts.slots[a.index].dict;
  return d && !m_.dicts.slots[d].entries.empty() ? m_.dicts.ref<DictRef>(d) : DictRef{};
}
uint32_t ArtWalk::layerOptionsChanged(ArtRef a) const { return m_.arts.slots[a.index].layerOff; }
std::string ArtWalk::layerColorChanged(ArtRef a) const {
  const ArtRec& r = m_.arts.slots[a.index];
  // An empty string means no colour was set, which keeps it apart from black, written as zeros.
  if (!r.layerColorSet) return {};
  static const char* kHex = "0123456789abcdef";
  std::string s;
  // Each 16-bit channel gives four digits, highest first: 0x0A3F becomes "0a3f".
  for (uint16_t v : r.layerColor)
    for (int shift = 12; shift >= 0; shift -= 4) s += kHex[(v >> shift) & 0xF];
  return s;
}
ArtRef ArtWalk::parent(ArtRef a) const {
  return m_.arts.ref<ArtRef>(m_.arts.slots[a.index].parent);
}
ArtRef ArtWalk::first(ArtRef a) const { return m_.arts.ref<ArtRef>(m_.arts.slots[a.index].first); }
ArtRef ArtWalk::last(ArtRef a) const { return m_.arts.ref<ArtRef>(m_.arts.slots[a.index].last); }
ArtRef ArtWalk::next(ArtRef a) const { return m_.arts.ref<ArtRef>(m_.arts.slots[a.index].next); }
ArtRef ArtWalk::prev(ArtRef a) const { return m_.arts.ref<ArtRef>(m_.arts.slots[a.index].prev); }

// What it writes moves no stamp: text laid out before goes.
ArtLoad::ArtLoad(Model& m, ArtRef a) : m_(m.impl()), slot_(a.index) {
  // Done once on construction, before the caller gets any reference to write through.
  m_.textLayouts.reset();
  ++m_.orderClock;
}
std::vector<Segment>& ArtLoad::segments() { return m_.arts.slots[slot_].segs; }
bool& ArtLoad::closed() { return m_.arts.slots[slot_].closed; }
bool& ArtLoad::clipped() { return m_.arts.slots[slot_].clipped; }
Style& ArtLoad::style() { return m_.arts.slots[slot_].style; }
void ArtLoad::setUuid(uint64_t id) {
  m_.arts.slots[slot_].uuid = id;
  // Keeps new ids above all loaded ones: with 12 next, loading 40 moves it to 41, and loading 7
  // afterwards leaves it at 41.
  m_.nextUuid = std::max(m_.nextUuid, id + 1);
  // Is given the slot and not the id, so the id has to be stored first.
  noteUuid(m_, slot_);
}

}  // namespace qxhost::doc
