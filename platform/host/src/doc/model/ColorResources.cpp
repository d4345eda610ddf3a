// Custom colours and gradient handles per document (see qxhost/ColorResources.h). A slot
// remembers the document it belongs to; the document's own handle generation makes every
// handle of a closed document stale without the model telling anyone.
#include "qxhost/ColorResources.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "doc/model/ResourcePools_p.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"

namespace qxhost::color {

using doc::DocRef;
using doc::Model;

// Keeps custom colours, gradient handles, symbols and patterns in pools of slots, and hands out
// handles made of a slot index and a generation. Each use of a handle goes through a slot()
// overload, which refuses dead slots, older generations and closed documents. A gradient slot only
// points at an index in the model's gradient list, whereas symbols and patterns share one pool,
// told apart by a flag, and own detached definition art. Symbol instances refer to their symbol by
// name, so names, definitions and instances have to be changed together and in order. Changes to
// the shared pool raise symbolsVersion_, which tells artResources that its kept list is out of
// date.
Resources& Resources::current() {
  static Resources r;
  return r;
}

void Resources::clear() {
  killAll(colors_);
  killAll(symbols_);
  ++symbolsVersion_;
  // gradientSlotOf_ and freeGradientSlots_ may still hold old entries after this; gradientHandle
  // and takeGradientSlot check an entry against its slot before using it.
  killAll(gradients_);
  gradientsSweptAt_ = 0;  // all free: the next slot taken sweeps them up
  killAll(swatches_);
  killAll(groups_);
  lists_.clear();
  groupLists_.clear();
  picker_.clear();
}

// The validity rules live in the const overload alone. Casting the const away is allowed because
// this object is not const here.
Resources::ColorSlot* Resources::slot(CustomColorRef c) {
  return const_cast<ColorSlot*>(static_cast<const Resources*>(this)->slot(c));
}

const Resources::ColorSlot* Resources::slot(CustomColorRef c) const {
  if (!c || c.index >= colors_.size()) return nullptr;
  const ColorSlot& s = colors_[c.index];
  // The generation catches reuse: a handle of generation 3 is refused once its slot has moved on
  // to 4, even though the slot is live again.
  if (!s.live || s.gen != c.gen || !Model::current().valid(s.doc)) return nullptr;
  return &s;
}

const Resources::GradientSlot* Resources::slot(GradientRef g) const {
  if (!g || g.index >= gradients_.size()) return nullptr;
  const GradientSlot& s = gradients_[g.index];
  if (!s.live || s.gen != g.gen) return nullptr;
  if (!Model::current().valid(s.doc)) return nullptr;
  const auto* list = Model::current().gradientList(s.doc);
  // A live slot can outlast its gradient. An index that is negative or past the end of the list
  // makes the handle invalid, so callers may use the index without checking it again.
  if (!list || s.index < 0 || static_cast<size_t>(s.index) >= list->size()) return nullptr;
  return &s;
}

HostErr Resources::newCustomColor(DocRef d, const std::string& name, const CustomColor& c,
                                  CustomColorRef& out) {
  if (!Model::current().valid(d) || name.empty()) return hosterr::kBadParameter;
  // An enum value can be cast from any number, so the range is checked before the kind is stored.
  if (static_cast<int32_t>(c.kind) < 0 || static_cast<int32_t>(c.kind) > 2)
    return hosterr::kBadParameter;
  // Names are unique within one document; another document may use the same name.
  if (customColorByName(d, name)) return kNameTaken;
  size_t i = takeSlot(colors_, colorGenerations_, d);
  ColorSlot& s = colors_[i];
  s.name = name;
  s.value = c;
  out = {static_cast<uint32_t>(i), s.gen};
  return hosterr::kNoError;
}

HostErr Resources::deleteCustomColor(CustomColorRef c) {
  ColorSlot* s = slot(c);
  // A colour that the model still holds cannot be deleted, so no paint is left with a dead handle.
  if (!s || Model::current().holdsColorObject({colorkind::kCustom, false, c.bits(), s->name}))
    return hosterr::kBadParameter;
  s->live = false;
  // Raising the generation makes the handles already given out stale, also after the slot is taken
  // again.
  ++s->gen;
  return hosterr::kNoError;
}

HostErr Resources::customColor(CustomColorRef c, CustomColor& out) const {
  const ColorSlot* s = slot(c);
  if (!s) return hosterr::kBadParameter;
  out = s->value;
  return hosterr::kNoError;
}

HostErr Resources::setCustomColor(CustomColorRef c, const CustomColor& value) {
  ColorSlot* s = slot(c);
  if (!s || static_cast<int32_t>(value.kind) < 0 || static_cast<int32_t>(value.kind) > 2)
    return hosterr::kBadParameter;
  s->value = value;
  return hosterr::kNoError;
}

HostErr Resources::customColorName(CustomColorRef c, std::string& out) const {
  const ColorSlot* s = slot(c);
  if (!s) return hosterr::kBadParameter;
  out = s->name;
  return hosterr::kNoError;
}

HostErr Resources::setCustomColorName(CustomColorRef c, const std::string& name) {
  ColorSlot* s = slot(c);
  if (!s || name.empty()) return hosterr::kBadParameter;
  CustomColorRef other = customColorByName(s->doc, name);
  // Finding the colour itself is no clash, so setting a colour's present name succeeds.
  if (other && other != c) return kNameTaken;
  s->name = name;
  return hosterr::kNoError;
}

CustomColorRef Resources::customColorByName(DocRef d, const std::string& name) const {
  for (size_t i = 1; i < colors_.size(); ++i) {
    CustomColorRef r{static_cast<uint32_t>(i), colors_[i].gen};
    // A deleted slot keeps its name and document, so a match on those still has to pass slot().
    // The handle is built from the slot's own generation, which leaves liveness to decide.
    if (colors_[i].doc == d && colors_[i].name == name && slot(r)) return r;
  }
  return {};
}

std::vector<CustomColorRef> Resources::customColors(DocRef d) const {
  std::vector<CustomColorRef> out;
  for (size_t i = 1; i < colors_.size(); ++i) {
    CustomColorRef r{static_cast<uint32_t>(i), colors_[i].gen};
    if (colors_[i].doc == d && slot(r)) out.push_back(r);
  }
  return out;
}

bool Resources::valid(CustomColorRef c) const { return slot(c) != nullptr; }

bool Resources::isCurrentDocumentColor(CustomColorRef c) const {
  const ColorSlot* s = slot(c);
  return s && s->doc == Model::current().currentDocument();
}

// Tint runs from 0, the full colour, to 1, no colour at all. With tint 0.25 f is 0.75: a cyan of
// 0.8 becomes 0.6 before conversion, and an RGB component of 0.2 becomes 1 - 0.8 * 0.75 = 0.4. rgb
// is left untouched on failure.
HostErr Resources::customColorRGB(CustomColorRef c, double tint, double rgb[3]) const {
  const ColorSlot* s = slot(c);
  // Written as a negated range so that NaN is refused too.
  if (!s || !(tint >= 0 && tint <= 1)) return hosterr::kBadParameter;
  const double f = 1 - tint;
  const CustomColor& v = s->value;
  float out[3];
  switch (v.kind) {
    case CustomColor::Kind::CMYK: {
      float in[4];
      for (int i = 0; i < 4; ++i) in[i] = static_cast<float>(v.c[i] * f);
      if (HostErr e = convertSample(hostcolor::kCMYK, in, hostcolor::kRGB, out)) return e;
      for (int i = 0; i < 3; ++i) rgb[i] = out[i];
      return hosterr::kNoError;
    }
    case CustomColor::Kind::Lab: {
      float in[3] = {static_cast<float>(v.c[0]), static_cast<float>(v.c[1]),
                     static_cast<float>(v.c[2])};
      if (HostErr e = convertSample(hostcolor::kLab, in, hostcolor::kRGB, out)) return e;
      // The fade towards white is applied to the RGB result, since scaling Lab itself would lower
      // L and head for black.
      for (int i = 0; i < 3; ++i) rgb[i] = 1 - (1 - out[i]) * f;
      return hosterr::kNoError;
    }
    case CustomColor::Kind::RGB:
      for (int i = 0; i < 3; ++i) rgb[i] = 1 - (1 - v.c[i]) * f;
      return hosterr::kNoError;
  }
  return hosterr::kBadParameter;
}

// A live slot names one document's gradient index, and no two live slots name the same
// one: a slot is taken only when none is found, and reordering maps indexes one to one.
HostErr Resources::gradientHandle(DocRef d, int index, GradientRef& out) {
  if (!Model::current().valid(d)) return hosterr::kBadParameter;
  const auto* list = Model::current().gradientList(d);
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
    return hosterr::kBadParameter;
  const GradientKey key{d.bits(), index};
  // The map is only a hint, as a slot's index can change behind it; an entry counts only if its
  // slot still names this document and index.
  auto holds = [&](size_t i) {
    if (i >= gradients_.size()) return false;
    const GradientSlot& s = gradients_[i];
    return s.live && s.doc == d && s.index == index;
  };
  auto it = gradientSlotOf_.find(key);
  if (it != gradientSlotOf_.end() && !holds(it->second)) {
    // Moved or dropped since (undo brings slots back as they were): index them again.
    indexGradientSlots();
    it = gradientSlotOf_.find(key);
  }
  // Checked again because reindexing adds and overwrites keys but leaves old ones of open
  // documents. If slot 5 moved from index 2 to 0, key 2 may still lead to slot 5, and a new slot
  // is then taken for index 2.
  if (it != gradientSlotOf_.end() && holds(it->second)) {
    out = {static_cast<uint32_t>(it->second), gradients_[it->second].gen};
    return hosterr::kNoError;
  }
  const size_t i = takeGradientSlot(d);
  // The reference is taken after takeGradientSlot, which may have grown the pool.
  GradientSlot& s = gradients_[i];
  s.index = index;
  gradientSlotOf_[key] = i;
  out = {static_cast<uint32_t>(i), s.gen};
  return hosterr::kNoError;
}

// Every live slot under its key; keys of closed documents go (their slots never come back).
void Resources::indexGradientSlots() {
  for (size_t i = 1; i < gradients_.size(); ++i) {
    const GradientSlot& s = gradients_[i];
    if (s.live && Model::current().valid(s.doc)) gradientSlotOf_[{s.doc.bits(), s.index}] = i;
  }
  std::erase_if(gradientSlotOf_, [](const auto& e) {
    return !Model::current().valid(DocRef::fromBits(e.first.doc));
  });
}

// A slot freed here before, else one of those freed elsewhere, found by a sweep each time
// the pool has doubled since the last; else a new one at the end.
size_t Resources::takeGradientSlot(DocRef d) {
  for (;;) {
    while (!freeGradientSlots_.empty()) {
      const size_t i = freeGradientSlots_.back();
      freeGradientSlots_.pop_back();
      // An entry may have gone out of date since it was listed, so the slot is tested again and
      // passed over if it is in use.
      if (i >= 1 && i < gradients_.size() && slotFree(gradients_[i]))
        return claimSlot(gradients_, gradientGenerations_, i, d);
    }
    // After a sweep at 64 slots the next comes at 128, which keeps the cost per new handle low
    // however large the pool grows. A mark of 0 sweeps at once.
    if (gradients_.size() < 2 * gradientsSweptAt_) break;
    // Runs from the last slot down to 1 and leaves out slot 0. As entries are taken from the back,
    // the lowest free slot is used first.
    for (size_t i = gradients_.size(); i-- > 1;)
      if (slotFree(gradients_[i])) freeGradientSlots_.push_back(i);
    gradientsSweptAt_ = gradients_.size();
    // With something found, the loop goes round again and takes it from the list.
    if (freeGradientSlots_.empty()) break;
  }
  return claimSlot(gradients_, gradientGenerations_, gradients_.size(), d);
}

// The pointer leads into the model's own list, so it should not be kept across a change to that
// list. slot() has already checked the list and the index.
const doc::Gradient* Resources::gradient(GradientRef g) const {
  const GradientSlot* s = slot(g);
  return s ? &(*Model::current().gradientList(s->doc))[s->index] : nullptr;
}

HostErr Resources::gradientIndex(GradientRef g, DocRef& d, int& index) const {
  const GradientSlot* s = slot(g);
  if (!s) return hosterr::kBadParameter;
  d = s->doc;
  index = s->index;
  return hosterr::kNoError;
}

bool Resources::valid(GradientRef g) const { return slot(g) != nullptr; }

bool Resources::isCurrentDocumentGradient(GradientRef g) const {
  const GradientSlot* s = slot(g);
  return s && s->doc == Model::current().currentDocument();
}

const Resources::SymbolSlot* Resources::slot(SymbolRef r) const {
  if (!r || r.index >= symbols_.size()) return nullptr;
  const SymbolSlot& s = symbols_[r.index];
  // The definition art must be alive as well: disposing of it invalidates the handle even if the
  // slot was never freed.
  if (!s.live || s.gen != r.gen || !Model::current().valid(s.doc) ||
      !Model::current().valid(s.definition))
    return nullptr;
  return &s;
}

// With adopt the given art itself becomes the definition and must already be detached; otherwise a
// detached copy is made and the caller's art stays where it is. Symbols and patterns both come
// through here.
HostErr Resources::newArtResource(DocRef d, const std::string& name, doc::ArtRef art, bool symbol,
                                  bool adopt, SymbolRef& out) {
  Model& m = Model::current();
  if (!m.valid(d) || name.empty() || !m.valid(art) || m.documentOf(art) != d ||
      (adopt && !m.isDetached(art)))
    return hosterr::kBadParameter;
  // A symbol and a pattern may share a name, as only the same kind is searched. Checking before
  // the copy means a refused name leaves no stray art.
  if (artResourceByName(d, name, symbol)) return kNameTaken;
  doc::ArtRef copy = art;
  if (!adopt)
    if (HostErr e = m.duplicateDetached(art, copy)) return e;
  // A definition is nobody's selection: what the art was made from may be selected and
  // targeted, its copy is not (nor are instances broken out of it later).
  constexpr uint32_t kPicked =
      doc::attr::kSelected | doc::attr::kFullySelected | doc::attr::kTargeted;
  for (std::vector<doc::ArtRef> todo{copy}; !todo.empty();) {
    const doc::ArtRef a = todo.back();
    todo.pop_back();
    // The mask names the attributes to change and 0 clears them, for the whole tree under the
    // definition.
    m.setUserAttrs(a, kPicked, 0);
    for (doc::ArtRef c : m.children(a)) todo.push_back(c);
  }
  ++symbolsVersion_;
  size_t i = takeSlot(symbols_, symbolGenerations_, d);
  SymbolSlot& s = symbols_[i];
  s.name = name;
  s.definition = copy;
  s.symbol = symbol;
  out = {static_cast<uint32_t>(i), s.gen};
  return hosterr::kNoError;
}

HostErr Resources::newSymbol(DocRef d, const std::string& name, doc::ArtRef definitionArt,
                             SymbolRef& out) {
  return newArtResource(d, name, definitionArt, true, false, out);
}

HostErr Resources::deleteSymbol(SymbolRef r) {
  const SymbolSlot* s = slot(r);
  if (!s || !s->symbol) return hosterr::kBadParameter;
  Model& m = Model::current();
  // Every symbol instance in the document is resolved back to its symbol, and a single one that
  // uses this symbol blocks the deletion.
  for (doc::ArtRef a :
       m.matching(s->doc, {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::Symbol), 0, 0}}))
    if (symbolOf(a) == r) return hosterr::kBadParameter;
  m.disposeArt(s->definition);
  ++symbolsVersion_;
  // Reached by index, because slot(r) no longer answers once the definition has been disposed of.
  SymbolSlot& w = symbols_[r.index];
  w.live = false;
  ++w.gen;
  return hosterr::kNoError;
}

doc::ArtRef Resources::symbolDefinition(SymbolRef r) const {
  const SymbolSlot* s = slot(r);
  // A pattern's handle gives a null reference here, although both kinds use the same handle type
  // and pool.
  return s && s->symbol ? s->definition : doc::ArtRef{};
}

HostErr Resources::symbolName(SymbolRef r, std::string& out) const {
  const SymbolSlot* s = slot(r);
  if (!s) return hosterr::kBadParameter;
  out = s->name;
  return hosterr::kNoError;
}

SymbolRef Resources::artResourceByName(DocRef d, const std::string& name, bool symbol) const {
  // The first live one of the name, in slot order (as artResources lists them): the name
  // is compared before the slot's art is looked up.
  for (size_t i = 1; i < symbols_.size(); ++i) {
    const SymbolSlot& s = symbols_[i];
    if (s.doc != d || s.symbol != symbol || s.name != name) continue;
    const SymbolRef r{static_cast<uint32_t>(i), s.gen};
    if (slot(r)) return r;
  }
  return {};
}

std::vector<SymbolRef> Resources::artResources(DocRef d, bool symbol) const {
  // A slot can become invalid without any change here, when its document closes or its definition
  // dies. The model's count of dead handles is therefore part of the key beside symbolsVersion_.
  const uint64_t deaths = Model::current().handleDeaths();
  ListKept& k = listKept_;
  if (k.kept && k.version == symbolsVersion_ && k.deaths == deaths && k.doc == d &&
      k.symbol == symbol)
    return k.list;
  std::vector<SymbolRef> out;
  for (size_t i = 1; i < symbols_.size(); ++i) {
    SymbolRef r{static_cast<uint32_t>(i), symbols_[i].gen};
    if (symbols_[i].doc == d && symbols_[i].symbol == symbol && slot(r)) out.push_back(r);
  }
  // One list is kept, for the last document and kind asked for; asking for symbols and patterns in
  // turn rebuilds it each time.
  k = ListKept{true, symbolsVersion_, deaths, d, symbol, out};
  return out;
}

SymbolRef Resources::symbolByName(DocRef d, const std::string& name) const {
  return artResourceByName(d, name, true);
}

std::vector<SymbolRef> Resources::symbols(DocRef d) const { return artResources(d, true); }

bool Resources::valid(SymbolRef s) const { return slot(s) != nullptr; }

bool Resources::isSymbol(SymbolRef s) const {
  const SymbolSlot* p = slot(s);
  return p && p->symbol;
}

HostErr Resources::symbolCenterPointVisible(SymbolRef s, bool& out) const {
  const SymbolSlot* p = slot(s);
  if (!p || !p->symbol) return hosterr::kBadParameter;
  out = p->centerPointVisible;
  return hosterr::kNoError;
}

HostErr Resources::setSymbolCenterPointVisible(SymbolRef s, bool on) {
  const SymbolSlot* p = slot(s);
  if (!p || !p->symbol) return hosterr::kBadParameter;
  // Every write to the shared pool raises the version, even one that leaves the list of handles
  // the same.
  ++symbolsVersion_;
  symbols_[s.index].centerPointVisible = on;
  return hosterr::kNoError;
}

HostErr Resources::setArtResourceName(SymbolRef r, const std::string& name) {
  const SymbolSlot* s = slot(r);
  if (!s || name.empty()) return hosterr::kBadParameter;
  SymbolRef other = artResourceByName(s->doc, name, s->symbol);
  if (other && other != r) return kNameTaken;
  Model& m = Model::current();
  // Instances hold the symbol's name in rec.source, so a rename has to rewrite each of them.
  // Patterns have no such instances and skip this.
  if (s->symbol)
    for (doc::ArtRef a :
         m.matching(s->doc, {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::Symbol), 0, 0}})) {
      if (symbolOf(a) != r) continue;
      Model::Record rec;
      m.record(a, rec);
      rec.source = name;
      if (HostErr e = m.setRecord(a, rec)) return e;
    }
  ++symbolsVersion_;
  // The slot's name changes last. symbolOf looks instances up by the old name, and with the new
  // one already in place the loop above would not recognise those still to be rewritten.
  symbols_[r.index].name = name;
  return hosterr::kNoError;
}

HostErr Resources::newPattern(DocRef d, const std::string& name, doc::ArtRef art, PatternRef& out) {
  return newArtResource(d, name, art, false, false, out);
}

HostErr Resources::deletePattern(PatternRef p) {
  const SymbolSlot* s = slot(p);
  if (!s || s->symbol) return hosterr::kBadParameter;
  // Unlike deleteSymbol, this does not search for users; handles held elsewhere simply become
  // stale.
  Model::current().disposeArt(s->definition);
  ++symbolsVersion_;
  SymbolSlot& w = symbols_[p.index];
  w.live = false;
  ++w.gen;
  return hosterr::kNoError;
}

std::vector<PatternRef> Resources::patterns(DocRef d) const { return artResources(d, false); }

PatternRef Resources::patternByName(DocRef d, const std::string& name) const {
  return artResourceByName(d, name, false);
}

doc::ArtRef Resources::patternArt(PatternRef p) const {
  const SymbolSlot* s = slot(p);
  return s && !s->symbol ? s->definition : doc::ArtRef{};
}

HostErr Resources::setPatternArt(PatternRef p, doc::ArtRef art) {
  const SymbolSlot* s = slot(p);
  Model& m = Model::current();
  if (!s || s->symbol || !m.valid(art) || m.documentOf(art) != s->doc)
    return hosterr::kBadParameter;
  doc::ArtRef copy;
  // Copied before the old definition goes, so the pattern survives a failed copy and the new art
  // may even come from inside the old definition.
  if (HostErr e = m.duplicateDetached(art, copy)) return e;
  m.disposeArt(s->definition);
  ++symbolsVersion_;
  symbols_[p.index].definition = copy;
  return hosterr::kNoError;
}

HostErr Resources::setSymbolDefinition(SymbolRef r, doc::ArtRef art) {
  const SymbolSlot* s = slot(r);
  Model& m = Model::current();
  if (!s || !s->symbol || !m.valid(art) || m.documentOf(art) != s->doc)
    return hosterr::kBadParameter;
  // Art inside the definition itself (or the definition) cannot replace it.
  for (doc::ArtRef up = art; up; up = m.parent(up))
    if (up == s->definition) return hosterr::kBadParameter;
  doc::ArtRef copy;
  if (HostErr e = m.duplicateDetached(art, copy)) return e;
  // The definition holds nothing selected or targeted, whatever the art was.
  constexpr uint32_t kPicked =
      doc::attr::kSelected | doc::attr::kFullySelected | doc::attr::kTargeted;
  for (std::vector<doc::ArtRef> todo{copy}; !todo.empty();) {
    const doc::ArtRef a = todo.back();
    todo.pop_back();
    m.setUserAttrs(a, kPicked, 0);
    for (doc::ArtRef c : m.children(a)) todo.push_back(c);
  }
  doc::Rect extent;
  // The bounds are measured while the old definition is still in place. If that fails, the copy is
  // dropped and the symbol is unchanged.
  if (HostErr e = m.artBounds(copy, 0, extent)) {
    m.disposeArt(copy);
    return e;
  }
  m.disposeArt(s->definition);
  ++symbolsVersion_;
  // Must come before the loop below: symbolOf accepts a symbol only while its definition is alive,
  // so with the disposed art still in the slot no instance would be found.
  symbols_[r.index].definition = copy;
  for (doc::ArtRef a :
       m.matching(s->doc, {doc::MatchSpec{static_cast<int16_t>(doc::ArtType::Symbol), 0, 0}})) {
    if (symbolOf(a) != r) continue;
    Model::Record rec;
    if (m.record(a, rec) != 0) continue;
    // Each instance carries the definition's extent in its record, as placeSymbol sets it, and has
    // to follow the new one. Its matrix, and so its placement, stays.
    rec.extent = extent;
    if (HostErr e = m.setRecord(a, rec)) return e;
  }
  return hosterr::kNoError;
}

HostErr Resources::placeSymbol(SymbolRef r, const doc::Matrix& matrix, doc::ArtRef& instance,
                               doc::PaintOrder order, doc::ArtRef prep) {
  const SymbolSlot* s = slot(r);
  if (!s || !s->symbol) return hosterr::kBadParameter;
  Model& m = Model::current();
  doc::Rect extent;
  // Measured before the instance is made, so a definition without usable bounds leaves no art
  // behind.
  if (HostErr e = m.artBounds(s->definition, 0, extent)) return e;
  doc::ArtRef a;
  if (HostErr e = m.newArtIn(s->doc, doc::ArtType::Symbol, order, prep, a)) return e;
  Model::Record rec;
  // The instance holds the symbol's name, extent and matrix, not a copy of the art; symbolOf finds
  // the way back through this name.
  rec.source = s->name;
  rec.extent = extent;
  rec.matrix = matrix;
  if (HostErr e = m.setRecord(a, rec)) {
    // An instance without its record would belong to no symbol, so it is removed again. The
    // caller's reference is set only on success.
    m.disposeArt(a);
    return e;
  }
  instance = a;
  return hosterr::kNoError;
}

SymbolRef Resources::symbolOf(doc::ArtRef instance) const {
  Model& m = Model::current();
  doc::ArtType t;
  Model::Record rec;
  // An error code other than 0 counts as true, so a failed call ends the test and gives a null
  // reference.
  if (m.artType(instance, t) || t != doc::ArtType::Symbol || m.record(instance, rec)) return {};
  // The name is looked up in the instance's own document, so a symbol of the same name elsewhere
  // is never found.
  return symbolByName(m.documentOf(instance), rec.source);
}

HostErr Resources::breakLink(doc::ArtRef instance, doc::ArtRef& out) {
  SymbolRef r = symbolOf(instance);
  if (!r) return hosterr::kBadParameter;
  Model& m = Model::current();
  Model::Record rec;
  if (HostErr e = m.record(instance, rec)) return e;
  doc::ArtRef copy;
  // The copy goes directly above the instance and so takes its place in the stacking order; the
  // instance has to exist until this is done.
  if (HostErr e = m.duplicateArt(symbolDefinition(r), doc::PaintOrder::Above, instance, copy))
    return e;
  // Line widths need a single factor, so the square root of the area scale is used: a matrix
  // scaling by 2 and 8 has determinant 16 and gives 4. A rotation gives 1, and abs covers mirrored
  // matrices, whose determinant is negative.
  const double lineScale =
      std::sqrt(std::abs(rec.matrix.a * rec.matrix.d - rec.matrix.b * rec.matrix.c));
  if (HostErr e =
          m.transformArt(copy, rec.matrix, lineScale,
                         doc::xform::kObjects | doc::xform::kChildren | doc::xform::kFillGradients |
                             doc::xform::kStrokeGradients | doc::xform::kFillPatterns |
                             doc::xform::kStrokePatterns | doc::xform::kLinkedMasks))
    return e;
  // The instance goes only once the copy is in place and transformed, so an error before this
  // leaves it in the document.
  m.disposeArt(instance);
  out = copy;
  return hosterr::kNoError;
}

}  // namespace qxhost::color
