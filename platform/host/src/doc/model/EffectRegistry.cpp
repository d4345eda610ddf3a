// The registry of live effects (qxhost/LiveEffects.h): the effects modules and the host
// registered, their Effect-menu items, and the instances that art carries in its
// dictionary.
#include <algorithm>
#include <map>
#include <memory>

#include "HostState.h"
#include "doc/model/LiveEffects_p.h"
#include "suites/SuitesDoc.h"

namespace qxhost::fx {

using namespace qxhost::doc;

namespace internal {

// Built on the first call and shared by every function here, so the effects, menu items and
// goLives counter last until reset() clears them.
FxState& st() {
  static FxState s;
  return s;
}

void log(const std::string& line) {
  if (qxhost::detail::State* s = qxhost::detail::state()) s->logLine("live effects: " + line);
}

// Compares the handle by address with the registered records and does not read through it, so a
// handle that matches none gives nullptr without being dereferenced.
HostLiveEffectRec* effectOf(HostLiveEffectHandle e) {
  for (auto& p : st().effects)
    if (p.get() == e) return p.get();
  return nullptr;
}

// An empty ref stands for every way of having no list: no dictionary, a failed fetch, no entry, or
// an entry of another type. Callers test the ref instead of an error code.
ArrayRef instanceArray(ArtRef art) {
  Model& m = Model::current();
  if (!m.hasDictionary(art)) return {};
  DictRef d;
  if (m.artDictionary(art, d)) return {};
  const Value* v = m.get(d, kInstancesKey);
  ArrayRef a = v && std::holds_alternative<ArrayRef>(*v) ? std::get<ArrayRef>(*v) : ArrayRef{};
  m.release(d);
  return a;
}

HostErr makeInstanceArray(ArtRef art, ArrayRef& out) {
  Model& m = Model::current();
  // The assignment is meant: a list already there is handed back as it is, so calling this twice
  // does not replace the first array.
  if ((out = instanceArray(art))) return hosterr::kNoError;
  DictRef d;
  if (HostErr e = m.artDictionary(art, d)) return e;
  ArrayRef a = m.newArray();
  HostErr e = m.set(d, kInstancesKey, a);
  m.release(d);
  // Set only once the array is stored; on failure `out` stays the empty ref assigned above.
  if (!e) out = a;
  return e;
}

void stripInstances(ArtRef copy) {
  Model& m = Model::current();
  if (!m.hasDictionary(copy)) return;
  DictRef d;
  if (m.artDictionary(copy, d)) return;
  m.remove(d, kInstancesKey);
  m.release(d);
}

}  // namespace internal

using namespace internal;

namespace {

// Each field is taken only when its key is present with the expected type, otherwise the default
// from Instance stays. A malformed entry therefore reads as a partly default instance, not as an
// error.
Instance readInstance(const Value* v) {
  Model& m = Model::current();
  Instance in;
  if (!v || !std::holds_alternative<DictRef>(*v)) return in;
  DictRef d = std::get<DictRef>(*v);
  if (const Value* n = m.get(d, "name"); n && std::holds_alternative<std::string>(*n))
    in.name = std::get<std::string>(*n);
  if (const Value* k = m.get(d, "kind"); k && std::holds_alternative<int32_t>(*k))
    in.kind = std::get<int32_t>(*k);
  if (const Value* p = m.get(d, "params"); p && std::holds_alternative<DictRef>(*p))
    in.params = std::get<DictRef>(*p);
  if (const Value* i = m.get(d, "info"); i && std::holds_alternative<DictRef>(*i))
    in.info = std::get<DictRef>(*i);
  if (const Value* f = m.get(d, "field"); f && std::holds_alternative<int32_t>(*f))
    in.field = std::get<int32_t>(*f);
  if (const Value* h = m.get(d, "hidden"); h && std::holds_alternative<bool>(*h))
    in.visible = !std::get<bool>(*h);
  return in;
}

}  // namespace

void reset() {
  dropAllRendered();
  // The old records must go before addHostEffects, since addHostEffect refuses a name that is
  // already registered. Handles taken before a reset no longer match a record.
  st().effects.clear();
  st().menu.clear();
  addHostEffects();
  st().goLives = 0;
}

std::vector<HostLiveEffectHandle> effects() {
  std::vector<HostLiveEffectHandle> out;
  for (auto& e : st().effects) out.push_back(e.get());
  return out;
}
const EffectInfo* effectInfo(HostLiveEffectHandle e) {
  HostLiveEffectRec* r = effectOf(e);
  return r ? &r->info : nullptr;
}
HostLiveEffectHandle findEffect(std::string_view name) {
  for (auto& e : st().effects)
    if (e->info.name == name) return e.get();
  return nullptr;
}

bool effectRunning(std::string_view name) {
  HostLiveEffectRec* e = effectOf(findEffect(name));
  // A host effect counts as running through its render function; one without it needs its owner to
  // be running. An unknown name gives false.
  return e && (e->render || runningOwner(e->info.owner));
}

HostErr addHostEffect(const EffectInfo& info, HostRender render) {
  if (findEffect(info.name) || !render) return hosterr::kBadParameter;
  // The record is held by pointer so that its address, which serves as the handle, stays the same
  // when the vector grows.
  auto rec = std::make_unique<HostLiveEffectRec>();
  rec->info = info;
  rec->render = render;
  st().effects.push_back(std::move(rec));
  return hosterr::kNoError;
}

std::vector<Instance> instances(ArtRef art) {
  Model& m = Model::current();
  std::vector<Instance> out;
  ArrayRef a = instanceArray(art);
  int n = 0;
  if (!a || m.arraySize(a, n)) return out;
  // An unreadable entry still adds a default instance, so positions in the result match the stored
  // array, and with it the index that removeInstance takes.
  for (int i = 0; i < n; ++i) out.push_back(readInstance(m.at(a, i)));
  return out;
}

// Builds the whole new array before touching the art's dictionary, so a failed dictionary fetch
// leaves the old list in place. Rendering comes last, once the new list is stored.
HostErr setInstances(ArtRef art, const std::vector<Instance>& list) {
  Model& m = Model::current();
  if (!m.valid(art)) return err::kBadRef;
  ArrayRef made = m.newArray();
  int at = 0;
  for (const Instance& in : list) {
    DictRef d = m.newDictionary(), params, info;
    // Parameters and info are copied, so the stored instance does not share dictionaries with the
    // list passed in, which may come from instances() of this or another art.
    if (in.params && m.valid(in.params)) m.copyDictionary(in.params, params);
    else params = m.newDictionary();
    if (in.info && m.valid(in.info)) m.copyDictionary(in.info, info);
    else info = m.newDictionary();
    m.set(d, "name", in.name);
    m.set(d, "kind", in.kind);
    m.set(d, "params", params);
    m.set(d, "info", info);
    // A negative field is left out: -1 writes no entry, while 0 is stored.
    if (in.field >= 0) m.set(d, "field", in.field);
    if (!in.visible) m.set(d, "hidden", true);
    m.insertAt(made, at++, d);
  }
  DictRef dict;
  if (HostErr e = m.artDictionary(art, dict)) {
    m.release(made);
    return e;
  }
  HostErr e = list.empty() ? (m.release(made), m.remove(dict, kInstancesKey))
                           : m.set(dict, kInstancesKey, made);
  // Clearing art that had no list finds nothing to remove, which counts as success and still goes
  // on to render.
  if (e == err::kNoEntry) e = hosterr::kNoError;
  m.release(dict);
  if (e) return e;
  return renderNow(art);
}

HostErr removeInstance(ArtRef art, int index) {
  ArrayRef list = instanceArray(art);
  if (!list) return hosterr::kNotFound;
  if (HostErr e = Model::current().removeAt(list, index)) return e;
  // Taking out the last instance leaves an empty array in the dictionary, where setInstances would
  // remove the entry; instances() returns an empty list either way.
  return renderNow(art);
}

std::vector<EffectMenuItem> effectMenu() {
  std::vector<EffectMenuItem> out;
  for (auto& i : st().menu) out.push_back(*i);
  return out;
}

}  // namespace qxhost::fx
