// Swatch groups of the documents' swatch lists, and the groups selected in the panel.
#include <algorithm>

#include "doc/model/ResourcePools_p.h"
#include "qxhost/ColorResources.h"

namespace qxhost::color {

using doc::DocRef;
using doc::Model;

// A ref resolves when its index lies in the pool, the slot is live, the generations agree and the
// owning document is still open. A ref kept past its group's removal therefore gives null, even
// after the slot has been taken again.
const Resources::GroupSlot* Resources::slot(SwatchGroupRef g) const {
  if (!g || g.index >= groups_.size()) return nullptr;
  const GroupSlot& s = groups_[g.index];
  if (!s.live || s.gen != g.gen || !Model::current().valid(s.doc)) return nullptr;
  return &s;
}

bool Resources::valid(SwatchGroupRef g) const { return slot(g) != nullptr; }

// Adds an empty list when the document has none yet, so it is called with a document already
// checked.
std::vector<SwatchGroupRef>& Resources::groupList(DocRef d) {
  for (auto& [doc, list] : groupLists_)
    if (doc == d) return list;
  return groupLists_.emplace_back(d, std::vector<SwatchGroupRef>{}).second;
}

// Goes through slot(), so a closed document gives an empty result even if its list is still
// stored.
std::vector<SwatchGroupRef> Resources::swatchGroups(DocRef d) const {
  std::vector<SwatchGroupRef> out;
  for (const auto& [doc, list] : groupLists_)
    if (doc == d)
      for (SwatchGroupRef g : list)
        if (slot(g)) out.push_back(g);
  return out;
}

HostErr Resources::newSwatchGroup(DocRef d, const std::string& name, SwatchGroupRef& out) {
  if (!Model::current().valid(d)) return hosterr::kBadParameter;
  const size_t i = takeSlot(groups_, groupGenerations_, d);
  groups_[i].name = name;
  out = {static_cast<uint32_t>(i), groups_[i].gen};
  groupList(d).push_back(out);
  notifyChange(kSwatchListChanged, d);
  return hosterr::kNoError;
}

// The swatches go first, while the group is still live: groupSwatches answers nothing for a stale
// ref. Each deleted swatch sends its own list change, and the group sends one more at the end.
HostErr Resources::removeSwatchGroup(SwatchGroupRef g, bool deleteSwatches) {
  const GroupSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  const DocRef d = s->doc;
  if (deleteSwatches) {
    const std::vector<SwatchRef> members = groupSwatches(g);
    for (SwatchRef m : members) {
      // Fetched again for each member, because the removal before has shifted the positions.
      const std::vector<SwatchRef> list = swatches(d);
      auto at = std::find(list.begin(), list.end(), m);
      if (at != list.end()) removeSwatch(d, static_cast<int>(at - list.begin()));
    }
  }
  GroupSlot& w = groups_[g.index];
  w.live = false;
  // The new generation makes every ref handed out for this group stale.
  ++w.gen;
  w.members.clear();
  std::erase(groupList(d), g);
  notifyChange(kSwatchListChanged, d);
  return hosterr::kNoError;
}

HostErr Resources::swatchGroupName(SwatchGroupRef g, std::string& out) const {
  const GroupSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  out = s->name;
  return hosterr::kNoError;
}

// Names are not compared, so two groups of a document may have the same one.
HostErr Resources::setSwatchGroupName(SwatchGroupRef g, const std::string& name) {
  const GroupSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  groups_[g.index].name = name;
  notifyChange(kSwatchListChanged, s->doc);
  return hosterr::kNoError;
}

HostErr Resources::swatchGroupKind(SwatchGroupRef g, int32_t& out) const {
  const GroupSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  out = s->kind;
  return hosterr::kNoError;
}

int32_t Resources::swatchKindOf(const HostColor& c) {
  switch (c.kind) {
    case colorkind::kCustom: {
      CustomColor v;
      // customColor answers zero on success. A colour that cannot be looked up counts as custom
      // process, the same as one without the spot flag.
      const bool spot = !current().customColor(refOf<CustomColorRef>(c.c.custom.color), v) &&
                        (v.flags & CustomColor::kSpot);
      return spot ? swatchkind::kSpot : swatchkind::kCustomProcess;
    }
    case colorkind::kPattern: return swatchkind::kPattern;
    case colorkind::kGradient: return swatchkind::kGradient;
    case colorkind::kNone: return swatchkind::kNone;
    // Grey, four-ink and three-light colours all end here.
    default: return swatchkind::kProcess;
  }
}

namespace {
bool kindTakes(int32_t groupKind, int32_t swatchKind) {
  // The range test leans on the numeric order of the swatchkind constants; renumbering them
  // changes what a colour group accepts.
  return groupKind == swatchgroupkind::kGeneral ||
         (swatchKind >= swatchkind::kProcess && swatchKind <= swatchkind::kSpot);
}
}  // namespace

// All members are tested before the kind is written, so a refusal leaves the group as it was. A
// change to the general kind is not refused on account of a member.
HostErr Resources::setSwatchGroupKind(SwatchGroupRef g, int32_t kind) {
  const GroupSlot* s = slot(g);
  if (!s || (kind != swatchgroupkind::kGeneral && kind != swatchgroupkind::kColor))
    return hosterr::kBadParameter;
  for (SwatchRef m : groupSwatches(g))
    if (!kindTakes(kind, swatchKindOf(swatches_[m.index].color))) return hosterr::kBadParameter;
  groups_[g.index].kind = kind;
  notifyChange(kSwatchListChanged, s->doc);
  return hosterr::kNoError;
}

bool Resources::groupTakes(SwatchGroupRef g, int32_t swatchKind) const {
  const GroupSlot* s = slot(g);
  // The outer range check is needed for general groups, where kindTakes would agree to any number
  // at all.
  return s && swatchKind >= swatchkind::kProcess && swatchKind <= swatchkind::kNone &&
         kindTakes(s->kind, swatchKind);
}

// removeSwatch does not touch the groups, so a member list can still name swatches that are gone;
// they are passed over here. Positions in a group count live members: with A, B, C stored and B
// removed, position 1 is C.
std::vector<SwatchRef> Resources::groupSwatches(SwatchGroupRef g) const {
  const GroupSlot* s = slot(g);
  std::vector<SwatchRef> out;
  if (s)
    for (SwatchRef m : s->members)
      if (slot(m)) out.push_back(m);
  return out;
}

// Here n is the place within the group, with -1 for its end. Everything that can be refused on
// account of the arguments is checked before insertSwatch, so such a refusal leaves no stray
// swatch in the document.
HostErr Resources::insertGroupSwatch(SwatchGroupRef g, int n, const HostColor& color,
                                     SwatchRef& out) {
  const GroupSlot* s = slot(g);
  if (!s || !groupTakes(g, swatchKindOf(color))) return hosterr::kBadParameter;
  const DocRef d = s->doc;
  std::vector<SwatchRef> members = groupSwatches(g);
  if (n == -1) n = static_cast<int>(members.size());
  if (n < 0 || n > static_cast<int>(members.size())) return hosterr::kBadParameter;
  if (HostErr e = checkColor(d, color)) return e;
  const std::vector<SwatchRef> list = swatches(d);
  // In the document's list the new swatch follows the group's last member, whatever n is. With
  // members at 1 and 2 it goes in at 3; for an empty group -1 puts it at the end of the list.
  int at = -1;
  if (!members.empty()) {
    auto last = std::find(list.begin(), list.end(), members.back());
    if (last != list.end()) at = static_cast<int>(last - list.begin()) + 1;
  }
  SwatchRef sw;
  if (HostErr e = insertSwatch(d, at, sw)) return e;
  // insertSwatch has already told of a list change, before this colour and the membership were
  // set. The notification below tells of the finished swatch.
  swatches_[sw.index].color = color;
  members.insert(members.begin() + n, sw);
  // Writing back the filtered copy also drops refs to removed swatches from the stored list.
  groups_[g.index].members = std::move(members);
  notifyChange(kSwatchListChanged, d);
  out = sw;
  return hosterr::kNoError;
}

HostErr Resources::addToGroup(SwatchGroupRef g, SwatchRef s) {
  const GroupSlot* gs = slot(g);
  const SwatchSlot* ss = slot(s);
  // Needed just to call groupOf; the position is not used.
  int at = 0;
  // A swatch belongs to one group at most, so one already in a group, this one included, is
  // refused. It must also come from the group's own document.
  if (!gs || !ss || ss->doc != gs->doc || groupOf(s, at) || !groupTakes(g, swatchKindOf(ss->color)))
    return hosterr::kBadParameter;
  groups_[g.index].members.push_back(s);
  notifyChange(kSwatchListChanged, gs->doc);
  return hosterr::kNoError;
}

HostErr Resources::removeGroupSwatch(SwatchGroupRef g, int n, bool deleteSwatch) {
  const GroupSlot* s = slot(g);
  // Harmless before the check of s, since a stale group gives an empty list.
  std::vector<SwatchRef> members = groupSwatches(g);
  if (!s || n < 0 || n >= static_cast<int>(members.size())) return hosterr::kBadParameter;
  const SwatchRef m = members[n];
  members.erase(members.begin() + n);
  const DocRef d = s->doc;
  groups_[g.index].members = std::move(members);
  if (deleteSwatch) {
    const std::vector<SwatchRef> list = swatches(d);
    auto at = std::find(list.begin(), list.end(), m);
    // removeSwatch sends the list change itself, hence the early return. Without deletion the
    // swatch stays in the document's list, ungrouped.
    if (at != list.end()) return removeSwatch(d, static_cast<int>(at - list.begin()));
  }
  notifyChange(kSwatchListChanged, d);
  return hosterr::kNoError;
}

// Searches the groups of the swatch's own document in list order. `index` is written only when a
// group is found, and then counts live members.
SwatchGroupRef Resources::groupOf(SwatchRef s, int& index) const {
  const SwatchSlot* sw = slot(s);
  if (!sw) return {};
  for (SwatchGroupRef g : swatchGroups(sw->doc)) {
    const std::vector<SwatchRef> members = groupSwatches(g);
    auto at = std::find(members.begin(), members.end(), s);
    if (at != members.end()) {
      index = static_cast<int>(at - members.begin());
      return g;
    }
  }
  return {};
}

HostErr Resources::selectSwatchGroup(SwatchGroupRef g, bool extend) {
  const GroupSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  const DocRef d = s->doc;
  // Clears the groups of this document alone; selected swatches and other documents keep their
  // state.
  if (!extend)
    for (SwatchGroupRef o : swatchGroups(d)) groups_[o.index].selected = false;
  groups_[g.index].selected = true;
  notifyChange(kSwatchSelectionChanged, d);
  return hosterr::kNoError;
}

std::vector<SwatchGroupRef> Resources::selectedSwatchGroups(DocRef d) const {
  std::vector<SwatchGroupRef> out = swatchGroups(d);
  // Indexing the pool directly is fine here because swatchGroups has already dropped stale refs.
  std::erase_if(out, [&](SwatchGroupRef g) { return !groups_[g.index].selected; });
  return out;
}

}  // namespace qxhost::color
