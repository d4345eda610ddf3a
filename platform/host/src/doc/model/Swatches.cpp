// Swatch lists per document, the swatches selected in the panel, the colour picker's
// answers, and the hook through which colour resource changes are told.
#include <algorithm>

#include "doc/model/ResourcePools_p.h"
#include "host/ColorSuites.h"
#include "qxhost/Color.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"

namespace qxhost::color {

using doc::DocRef;
using doc::Model;

namespace {

ChangeHook& hook() {
  static ChangeHook h;
  return h;
}

// The document travels as its bits inside the pointer argument, which is not an address to read
// from. Without a host there is nobody to tell, and that counts as success.
HostErr broadcastChange(const char* notifier, DocRef d) {
  Host* host = Host::current();
  if (!host) return hosterr::kNoError;
  host->broadcast(notifier, reinterpret_cast<void*>(static_cast<uintptr_t>(d.bits())));
  return hosterr::kNoError;
}

}  // namespace

// Replaces the hook set before; an empty one brings back the broadcast to the host.
void setChangeHook(ChangeHook h) { hook() = std::move(h); }

void notifyChange(const char* notifier, DocRef d) {
  // A hook takes the place of the broadcast, it does not add to it.
  if (hook()) hook()(notifier, d);
  else broadcastChange(notifier, d);
}

// Same rule as for groups: index, live flag, generation and an open document must all agree.
// Methods that have been through here may then index swatches_ directly for writing.
const Resources::SwatchSlot* Resources::slot(SwatchRef r) const {
  if (!r || r.index >= swatches_.size()) return nullptr;
  const SwatchSlot& s = swatches_[r.index];
  if (!s.live || s.gen != r.gen || !Model::current().valid(s.doc)) return nullptr;
  return &s;
}

bool Resources::valid(SwatchRef s) const { return slot(s) != nullptr; }

// The writing side's access, which adds an empty list for a document without one. Readers use
// openSwatchList, which adds nothing.
std::vector<SwatchRef>& Resources::swatchList(DocRef d) {
  for (auto& [doc, list] : lists_)
    if (doc == d) return list;
  return lists_.emplace_back(d, std::vector<SwatchRef>{}).second;
}

// A document's list holds only its live swatches: removing one takes it out of the list,
// clearing empties every list, and a restored list comes with the slots it was saved with
// (and is pruned of any that did not come back). So while the document is open its list
// answers the count and the n-th swatch as it stands, without a walk.
const std::vector<SwatchRef>* Resources::openSwatchList(DocRef d) const {
  // Asked first because the list of a closed document may still be stored.
  if (!Model::current().valid(d)) return nullptr;
  for (const auto& [doc, list] : lists_)
    if (doc == d) return &list;
  return nullptr;
}

void Resources::pruneSwatchLists() {
  // Only the slots are asked: the document itself may come back after its resources.
  for (auto& [doc, list] : lists_)
    std::erase_if(list, [&](SwatchRef s) {
      // The test of slot() without its question about the document.
      return s.index >= swatches_.size() || !swatches_[s.index].live ||
             swatches_[s.index].gen != s.gen;
    });
}

// A copy, so a caller may remove swatches while walking it.
std::vector<SwatchRef> Resources::swatches(DocRef d) const {
  const std::vector<SwatchRef>* list = openSwatchList(d);
  return list ? *list : std::vector<SwatchRef>{};
}

int Resources::swatchCount(DocRef d) const {
  const std::vector<SwatchRef>* list = openSwatchList(d);
  return list ? static_cast<int>(list->size()) : 0;
}

// A position out of range, or a document that is not open, gives a null ref.
SwatchRef Resources::nthSwatch(DocRef d, int n) const {
  const std::vector<SwatchRef>* list = openSwatchList(d);
  if (!list || n < 0 || n >= static_cast<int>(list->size())) return {};
  return (*list)[static_cast<size_t>(n)];
}

// Both -1 and the list's size append. The position is checked before a slot is taken, so a refused
// call uses up no slot. Name and colour are left for the caller to set.
HostErr Resources::insertSwatch(DocRef d, int n, SwatchRef& out) {
  if (!Model::current().valid(d)) return hosterr::kBadParameter;
  std::vector<SwatchRef>& list = swatchList(d);
  if (n == -1) n = static_cast<int>(list.size());
  if (n < 0 || n > static_cast<int>(list.size())) return hosterr::kBadParameter;
  const size_t i = takeSlot(swatches_, swatchGenerations_, d);
  out = {static_cast<uint32_t>(i), swatches_[i].gen};
  list.insert(list.begin() + n, out);
  // Sent once the list and `out` are both in place, so a listener that reads the list finds the
  // new swatch.
  notifyChange(kSwatchListChanged, d);
  return hosterr::kNoError;
}

// The slot stays in the pool, dead and with a new generation, so indices of other swatches do not
// move. Group member lists are not edited here; groupSwatches passes over the stale ref.
HostErr Resources::removeSwatch(DocRef d, int n) {
  if (!Model::current().valid(d)) return hosterr::kBadParameter;
  std::vector<SwatchRef>& list = swatchList(d);
  if (n < 0 || n >= static_cast<int>(list.size())) return hosterr::kBadParameter;
  SwatchSlot& s = swatches_[list[n].index];
  const bool wasSelected = s.selected;
  s.live = false;
  ++s.gen;
  list.erase(list.begin() + n);
  notifyChange(kSwatchListChanged, d);
  // A removed swatch that was selected changes the selection too, so that is told as well, after
  // the list change.
  if (wasSelected) notifyChange(kSwatchSelectionChanged, d);
  return hosterr::kNoError;
}

HostErr Resources::swatchName(SwatchRef r, std::string& out) const {
  const SwatchSlot* s = slot(r);
  if (!s) return hosterr::kBadParameter;
  out = s->name;
  return hosterr::kNoError;
}

HostErr Resources::setSwatchName(SwatchRef r, const std::string& name) {
  const SwatchSlot* s = slot(r);
  if (!s) return hosterr::kBadParameter;
  swatches_[r.index].name = name;
  notifyChange(kSwatchListChanged, s->doc);
  return hosterr::kNoError;
}

HostErr Resources::swatchColor(SwatchRef r, HostColor& out) const {
  const SwatchSlot* s = slot(r);
  if (!s) return hosterr::kBadParameter;
  out = s->color;
  return hosterr::kNoError;
}

HostErr Resources::setSwatchColor(SwatchRef r, const HostColor& c) {
  const SwatchSlot* s = slot(r);
  if (!s) return hosterr::kBadParameter;
  // Checked against the swatch's own document: a colour that refers to another document's
  // resources is refused and the old colour stays.
  if (HostErr e = checkColor(s->doc, c)) return e;
  swatches_[r.index].color = c;
  notifyChange(kSwatchListChanged, s->doc);
  return hosterr::kNoError;
}

// Names need not be unique; the first in list order is returned, or a null ref when none matches.
SwatchRef Resources::swatchByName(DocRef d, const std::string& name) const {
  for (SwatchRef s : swatches(d))
    if (swatches_[s.index].name == name) return s;
  return {};
}

HostErr Resources::selectSwatch(SwatchRef r, bool extend) {
  const SwatchSlot* s = slot(r);
  if (!s) return hosterr::kBadParameter;
  const DocRef d = s->doc;
  // Without `extend` the other swatches of this document are deselected first. Selected groups are
  // left alone; deselectSwatches clears both.
  if (!extend)
    for (SwatchRef o : swatches(d)) swatches_[o.index].selected = false;
  swatches_[r.index].selected = true;
  notifyChange(kSwatchSelectionChanged, d);
  return hosterr::kNoError;
}

// Tells of a change only if a swatch or a group was in fact selected, so repeated calls stay
// silent.
void Resources::deselectSwatches(DocRef d) {
  bool any = false;
  for (SwatchRef o : swatches(d)) {
    // Must be read before the flag is cleared on the next line.
    any = any || swatches_[o.index].selected;
    swatches_[o.index].selected = false;
  }
  for (SwatchGroupRef g : swatchGroups(d)) {
    any = any || groups_[g.index].selected;
    groups_[g.index].selected = false;
  }
  if (any) notifyChange(kSwatchSelectionChanged, d);
}

std::vector<SwatchRef> Resources::selectedSwatches(DocRef d) const {
  std::vector<SwatchRef> out = swatches(d);
  std::erase_if(out, [&](SwatchRef s) { return !swatches_[s.index].selected; });
  return out;
}

// Whether the colour may be stored in document d: components must lie within 0 to 1, and a custom
// colour, gradient or pattern it names must be live and belong to d. An unknown kind falls out of
// the switch and is refused.
HostErr Resources::checkColor(DocRef d, const HostColor& c) const {
  auto inRange = [](std::initializer_list<double> v) {
    // NaN fails too, as both comparisons are false for it.
    return std::all_of(v.begin(), v.end(), [](double x) { return x >= 0 && x <= 1; });
  };
  switch (c.kind) {
    case colorkind::kGray: return inRange({c.c.gray}) ? 0 : hosterr::kBadParameter;
    case colorkind::kFour:
      return inRange({c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black})
                 ? 0
                 : hosterr::kBadParameter;
    case colorkind::kThree:
      return inRange({c.c.three.red, c.c.three.green, c.c.three.blue}) ? 0 : hosterr::kBadParameter;
    case colorkind::kNone: return hosterr::kNoError;
    case colorkind::kCustom: {
      const ColorSlot* s = slot(refOf<CustomColorRef>(c.c.custom.color));
      // The 0 here and in the other cases is the no-error answer.
      return s && s->doc == d && inRange({c.c.custom.tint}) ? 0 : hosterr::kBadParameter;
    }
    case colorkind::kGradient: {
      // A null gradient is the default one.
      if (!c.c.gradient.gradient) return hosterr::kNoError;
      const GradientSlot* s = slot(refOf<GradientRef>(c.c.gradient.gradient));
      return s && s->doc == d ? 0 : hosterr::kBadParameter;
    }
    case colorkind::kPattern: {
      const SymbolSlot* s = slot(refOf<PatternRef>(c.c.pattern.pattern));
      // Patterns and symbols share a pool, told apart by this flag, so a ref that leads to a
      // symbol is refused.
      return s && !s->symbol && s->doc == d ? 0 : hosterr::kBadParameter;
    }
  }
  return hosterr::kBadParameter;
}

// Works on a local paint and writes `out` only at the end, so on an error the caller's paint is
// unchanged.
HostErr Resources::paintOf(const HostColor& c, doc::Paint& out) const {
  doc::Paint p;
  p.kind = doc::Paint::Kind::Color;
  float rgb[3];
  // Takes at most four components, the size of `in`. The colour is set only if the conversion
  // succeeds; otherwise the error goes back to the caller.
  auto convert = [&](int32_t space, std::initializer_list<double> v) {
    float in[4];
    int i = 0;
    for (double x : v) in[i++] = static_cast<float>(x);
    HostErr e = convertSample(space, in, hostcolor::kRGB, rgb);
    if (!e) p.color = {rgb[0], rgb[1], rgb[2]};
    return e;
  };
  switch (c.kind) {
    case colorkind::kGray:
      // Grey is ink: its RGB equal is 1 - grey, exactly.
      if (!(c.c.gray >= 0 && c.c.gray <= 1)) return hosterr::kBadParameter;
      // A grey of 0.3 gives 0.7 in all three. The profiles are not used, which keeps the result
      // exact.
      p.color = {1 - c.c.gray, 1 - c.c.gray, 1 - c.c.gray};
      break;
    // Already RGB, so the values pass through without conversion.
    case colorkind::kThree: p.color = {c.c.three.red, c.c.three.green, c.c.three.blue}; break;
    case colorkind::kFour:
      if (HostErr e = convert(hostcolor::kCMYK,
                              {c.c.four.cyan, c.c.four.magenta, c.c.four.yellow, c.c.four.black}))
        return e;
      break;
    case colorkind::kCustom: {
      // customColorRGB applies the tint as well, so v is the finished colour.
      double v[3];
      if (HostErr e = customColorRGB(refOf<CustomColorRef>(c.c.custom.color), c.c.custom.tint, v))
        return e;
      p.color = {v[0], v[1], v[2]};
      break;
    }
    case colorkind::kGradient: {
      DocRef d;
      int index = 0;
      // The paint names its gradient by index, not by ref, so the ref is translated here. The
      // document that comes with it is not needed.
      if (HostErr e = gradientIndex(refOf<GradientRef>(c.c.gradient.gradient), d, index)) return e;
      p.kind = doc::Paint::Kind::Gradient;
      p.gradient = index;
      break;
    }
    case colorkind::kNone: p.kind = doc::Paint::Kind::None; break;
    default: return hosterr::kUnimplemented;  // patterns are not painted by the model yet
  }
  out = p;
  return hosterr::kNoError;
}

// Answers are handed out in queue order, each once. An empty queue gives nullopt, which the caller
// can tell from an answer of the none colour.
std::optional<HostColor> Resources::takePickerAnswer() {
  if (picker_.empty()) return std::nullopt;
  HostColor c = picker_.front();
  picker_.erase(picker_.begin());
  return c;
}

}  // namespace qxhost::color
