// Snapshots of the colour resources for undo and redo.
#include <algorithm>
#include <cstring>

#include "doc/model/SnapshotImpl.h"
#include "qxhost/ColorResources.h"

namespace qxhost::color {

struct Resources::Saved {
  std::vector<ColorSlot> colors;
  std::vector<GradientSlot> gradients;
  std::vector<SymbolSlot> symbols;
  std::vector<SwatchSlot> swatches;
  std::vector<GroupSlot> groups;
  std::vector<std::pair<doc::DocRef, std::vector<SwatchRef>>> lists;
  std::vector<std::pair<doc::DocRef, std::vector<SwatchGroupRef>>> groupLists;
};

bool Resources::SwatchSlot::operator==(const SwatchSlot& o) const {
  return gen == o.gen && live == o.live && doc == o.doc && name == o.name &&
         selected == o.selected && std::memcmp(&color, &o.color, sizeof color) == 0;
}

namespace {

// A slot that dies here moves its generation on first: a new resource taken into a dead
// slot keeps that slot's generation, which no handle of the dead one may share.
template <class Slot>
void restoreSlots(std::vector<Slot>& pool, const std::vector<Slot>& saved) {
  if (pool.size() < saved.size()) pool.resize(saved.size());
  for (size_t i = 1; i < pool.size(); ++i)
    if (pool[i].live && !(i < saved.size() && saved[i].live)) ++pool[i].gen;
  doc::restoreLiveSlots(pool, saved);
}

}  // namespace

std::shared_ptr<const Resources::Saved> Resources::save() const {
  if (lastSaved_ && !differs(*lastSaved_)) return lastSaved_;
  lastSaved_ = std::make_shared<const Saved>(
      Saved{colors_, gradients_, symbols_, swatches_, groups_, lists_, groupLists_});
  return lastSaved_;
}

bool Resources::differs(const Saved& s) const {
  return s.colors != colors_ || s.gradients != gradients_ || s.symbols != symbols_ ||
         s.swatches != swatches_ || s.groups != groups_ || s.lists != lists_ ||
         s.groupLists != groupLists_;
}

void Resources::restore(const Saved& s) {
  restoreSlots(colors_, s.colors);
  restoreSlots(gradients_, s.gradients);
  restoreSlots(symbols_, s.symbols);
  ++symbolsVersion_;
  restoreSlots(swatches_, s.swatches);
  restoreSlots(groups_, s.groups);
  lists_ = s.lists;
  groupLists_ = s.groupLists;
  pruneSwatchLists();
}

}  // namespace qxhost::color
