// Live effects (qxhost/LiveEffects.h): the registry behind "AI Live Effect Suite", the
// instances that art carries in its dictionary, and the rendering of an appearance by
// sending "Go Live" for each instance in order with a copy of the art produced so far.
#include "qxhost/LiveEffects.h"

#include <algorithm>
#include <map>
#include <memory>

#include "HostState.h"
#include "SuiteTable.h"
#include "suites/SuitesDoc.h"
#include "qxhost/Host.h"
#include "qxhost/Raster.h"

// A handle is the address of this record, so a record must never move or be copied while handles
// to it are out. A non-null `render` marks a host effect: send() then calls it directly and the
// owner in `info` plays no part.
struct HostLiveEffectRec {
  qxhost::fx::EffectInfo info;
  qxhost::fx::HostRender render = nullptr;  // the host's own effects
};

// What an edit's UpdateParameters refers to: the art and the instance being edited.
struct HostLiveEffectParamContextRec {
  qxhost::doc::ArtRef art;
  int index = 0;
};

namespace qxhost::fx {

using namespace qxhost::doc;

namespace {

// Disposing `holder` takes `output` with it, so only the holder is ever disposed to drop an entry.
// `output` may be null in a valid entry, when an effect left no art.
struct Rendered {
  ArtRef holder;  // host art outside the tree holding the output
  ArtRef output;  // the art shown in place of the art
  uint64_t stamp = 0;  // the art's tree stamp when rendered
};

// Effects and menu items are held by unique_ptr because their raw addresses are handed out: the
// vectors may reallocate without moving the records.
struct FxState {
  std::vector<std::unique_ptr<HostLiveEffectRec>> effects;
  std::vector<std::unique_ptr<EffectMenuItem>> menu;
  std::map<uint64_t, Rendered> rendered;  // by art
  int goLives = 0;
  // Above zero while renderNow runs its effects; markDirty reads it to avoid starting a render
  // inside a render.
  int rendering = 0;  // nesting of renders
};

FxState& st() {
  static FxState s;
  return s;
}

Model& model() { return Model::current(); }

void log(const std::string& line) {
  if (detail::State* s = detail::state()) s->logLine("live effects: " + line);
}

using detail::artOf;

// Compares addresses without reading through `e`, so a null handle or one left from before a
// reset() simply yields null. Handles from modules go through here before use.
HostLiveEffectRec* effectOf(HostLiveEffectHandle e) {
  for (auto& p : st().effects)
    if (p.get() == e) return p.get();
  return nullptr;
}

Module* runningOwner(HostPluginRef owner) {
  Host* h = Host::current();
  Module* m = h ? h->find(owner) : nullptr;
  return m && m->started ? m : nullptr;
}

// kNotHandled is the answer callers build on: renderNow then uses the registered input mask,
// mergeInto replaces the parameters itself, and applyEffect keeps the instance as given. A host
// effect answers just Go Live and Edit Parameters.
HostErr send(HostLiveEffectRec* e, const char* selector, HostMessageData* msg) {
  if (e->render) {
    // The host's own effects render in place and take their parameters as they are.
    if (std::string_view(selector) == hostmsg::kGoLive)
      return e->render(*reinterpret_cast<HostLiveEffectGoMessage*>(msg));
    return std::string_view(selector) == hostmsg::kEditParameters ? hosterr::kNoError
                                                                  : hosterr::kNotHandled;
  }
  Module* m = runningOwner(e->info.owner);
  // An owner that is not running looks to callers like one that declined the message, so merges
  // and edits still fall back to the host's behaviour.
  if (!m) {
    log("'" + e->info.name + "': owner not running, no '" + selector + "'");
    return hosterr::kNotHandled;
  }
  return Host::current()->send(*m, hostmsg::kLiveEffect, selector, msg);
}

// Asks the effect to edit the parameters of the art's instance at `index`.
HostErr sendEditParameters(HostLiveEffectRec* fx, ArtRef art, int index, const Instance& in,
                           bool isNew) {
  HostLiveEffectParamContextRec context{art, index};
  HostLiveEffectEditParamMessage msg{};
  msg.effect = fx;
  msg.parameters = detail::dictHandle(in.params);
  msg.context = &context;
  msg.isNewInstance = isNew ? 1 : 0;
  msg.instanceInfo = detail::dictHandle(in.info);
  return send(fx, hostmsg::kEditParameters, &msg.d);
}

// The instance array of an art; null when it has none. Reading only.
ArrayRef instanceArray(ArtRef art) {
  // Asked first so that a read does not go on to artDictionary for plain art; makeInstanceArray
  // uses that call on art that may have no dictionary yet.
  if (!model().hasDictionary(art)) return {};
  DictRef d;
  if (model().artDictionary(art, d)) return {};
  const Value* v = model().get(d, kInstancesKey);
  ArrayRef a = v && std::holds_alternative<ArrayRef>(*v) ? std::get<ArrayRef>(*v) : ArrayRef{};
  // Only the dictionary reference is given back. The array is borrowed from the art's entry, so
  // callers do not release it.
  model().release(d);
  return a;
}

// The instance array of an art, made when missing.
HostErr makeInstanceArray(ArtRef art, ArrayRef& out) {
  if ((out = instanceArray(art))) return hosterr::kNoError;
  DictRef d;
  if (HostErr e = model().artDictionary(art, d)) return e;
  ArrayRef a = model().newArray();
  HostErr e = model().set(d, kInstancesKey, a);
  model().release(d);
  if (!e) out = a;
  return e;
}

// Each entry is taken only if it has the expected type; otherwise the field keeps its Instance
// default. A value that is no dictionary gives a default Instance instead of being skipped, which
// keeps list positions equal to array positions.
Instance readInstance(const Value* v) {
  Instance in;
  if (!v || !std::holds_alternative<DictRef>(*v)) return in;
  DictRef d = std::get<DictRef>(*v);
  if (const Value* n = model().get(d, "name"); n && std::holds_alternative<std::string>(*n))
    in.name = std::get<std::string>(*n);
  if (const Value* k = model().get(d, "kind"); k && std::holds_alternative<int32_t>(*k))
    in.kind = std::get<int32_t>(*k);
  if (const Value* p = model().get(d, "params"); p && std::holds_alternative<DictRef>(*p))
    in.params = std::get<DictRef>(*p);
  if (const Value* i = model().get(d, "info"); i && std::holds_alternative<DictRef>(*i))
    in.info = std::get<DictRef>(*i);
  if (const Value* f = model().get(d, "field"); f && std::holds_alternative<int32_t>(*f))
    in.field = std::get<int32_t>(*f);
  // Stored inverted: a missing "hidden" means visible, and setInstances writes the key only for
  // hidden instances.
  if (const Value* h = model().get(d, "hidden"); h && std::holds_alternative<bool>(*h))
    in.visible = !std::get<bool>(*h);
  return in;
}

void dropRendered(ArtRef art) {
  auto it = st().rendered.find(art.bits());
  if (it == st().rendered.end()) return;
  // The holder may be gone already, in which case only the entry is erased.
  if (model().valid(it->second.holder)) model().disposeArt(it->second.holder);
  st().rendered.erase(it);
}

// Removes the instances from a copy of styled art (the copy is the effects' input, or
// expanded art: it shows itself).
void stripInstances(ArtRef copy) {
  if (!model().hasDictionary(copy)) return;
  DictRef d;
  if (model().artDictionary(copy, d)) return;
  model().remove(d, kInstancesKey);
  model().release(d);
}

// Rebuilds the cached appearance from scratch. The art itself is not changed here: a copy in a
// detached group is passed along the instances, each getting what the previous one left. With A
// visible, B hidden and C visible, A gets the copy and C gets A's output. An instance that can't
// run passes its input on.
HostErr renderNow(ArtRef art) {
  Model& m = model();
  if (!m.valid(art)) return err::kBadRef;
  std::vector<Instance> list = instances(art);
  // Done before the empty test, so that removing the last instance also clears the old appearance.
  dropRendered(art);
  if (list.empty()) return hosterr::kNoError;
  ArtType type;
  m.artType(art, type);
  Rendered r;
  if (HostErr e = m.newDetachedArt(m.documentOf(art), ArtType::Group, r.holder)) return e;
  HostErr e = m.duplicateArt(art, PaintOrder::InsideOnTop, r.holder, r.output);
  if (e) {
    m.disposeArt(r.holder);
    return e;
  }
  stripInstances(r.output);
  // The loop below leaves only by `continue` and `break`; a return inside it would skip the
  // decrement and markDirty would never render directly again.
  ++st().rendering;
  for (const Instance& in : list) {
    if (!in.visible) continue;
    // Instances name their effect by string, so art can carry effects that are not registered now
    // and will render them once they are.
    HostLiveEffectRec* fx = effectOf(findEffect(in.name));
    if (!fx) {
      log("'" + in.name + "' is not loaded: the instance shows its input");
      continue;
    }
    // Read again for each instance, since the previous effect may have turned, say, a path into a
    // group.
    ArtType now = ArtType::Unknown;
    m.artType(r.output, now);
    HostLiveEffectInputTypeMessage ask{};
    ask.effect = fx;
    ask.parameters = detail::dictHandle(in.params);
    ask.art = detail::artHandle(r.output);
    // The message starts with the registered mask, so an effect that answers without changing it
    // accepts its registered types. An error or no answer falls back to the same mask.
    ask.typeMask = fx->info.inputMask;
    int32_t takes = send(fx, hostmsg::kInputType, &ask.d) == hosterr::kNoError ? ask.typeMask
                                                                               : fx->info.inputMask;
    if (!(takes & liveeffect::inputBit(static_cast<int16_t>(now)))) {
      log("'" + in.name + "' takes no " + artTypeName(now) + ": the instance shows its input");
      continue;
    }
    HostLiveEffectGoMessage msg{};
    msg.effect = fx;
    msg.parameters = detail::dictHandle(in.params);
    msg.instanceInfo = detail::dictHandle(in.info);
    // Works both ways: the effect may edit this art in place or put another handle here, which is
    // read back after the call.
    msg.art = detail::artHandle(r.output);
    ++st().goLives;
    HostErr g = send(fx, hostmsg::kGoLive, &msg.d);
    ArtRef result = artOf(msg.art);
    // `r.output` has not been reassigned yet, so on an error the next instance continues with it,
    // whatever handle the message now holds.
    if (g) {
      log("'" + in.name + "' answered an error: the instance shows its input");
    } else if (!m.valid(result)) {
      log("'" + in.name + "' left no art: the appearance is empty");
      // Later effects would have no input, so the loop ends. The entry is still stored with a null
      // output, which counts as up to date and is not rendered again at each request.
      r.output = {};
      break;
    } else {
      // The old input is disposed only if it still sits directly in the holder and the result is
      // not within it. If the effect wrapped the input in a new group, its parent is no longer the
      // holder and it stays; if the result lies deeper inside the input, the walk up the parents
      // finds that, because disposing the input would destroy the result.
      if (result != r.output && m.valid(r.output) && m.parent(r.output) == r.holder &&
          m.parent(result) != r.output) {
        // The input was replaced and not used by the output: it goes.
        bool inside = false;
        for (ArtRef p = m.parent(result); p; p = m.parent(p)) inside |= p == r.output;
        if (!inside) m.disposeArt(r.output);
      }
      // The result must end up in the holder, since dropRendered disposes nothing else.
      if (m.parent(result) != r.holder) m.reorderArt(result, PaintOrder::InsideOnTop, r.holder);
      r.output = result;
      // If rasterizing fails, the effect's own output stays in use.
      ArtRef pixels;
      if ((fx->info.flags & liveeffect::kUsesAutoRasterize) &&
          !raster::rasterizeForEffect(m, result, pixels)) {
        // Its output becomes pixels at the document's raster settings.
        m.disposeArt(result);
        r.output = pixels;
      }
    }
  }
  --st().rendering;
  // Read after the effects have run, so changes they made to the art's tree meanwhile do not make
  // this new entry look out of date.
  m.timeStamp(art, 4, r.stamp);
  st().rendered[art.bits()] = r;
  return hosterr::kNoError;
}

// An entry counts only if the art's stamp equals the one saved at render time and the holder still
// exists. Saved 7 and now 8 means an edit since, so the caller renders again.
bool upToDate(ArtRef art) {
  auto it = st().rendered.find(art.bits());
  if (it == st().rendered.end()) return false;
  uint64_t stamp = 0;
  model().timeStamp(art, 4, stamp);
  return stamp == it->second.stamp && model().valid(it->second.holder);
}

// ---- AI Live Effect Suite

HostErr addLiveEffect(const HostLiveEffectData* data, HostLiveEffectHandle* out) {
  // Names must be unique and not empty, because instances in art find their effect by name alone.
  if (!data || !out || !data->name || !*data->name) return hosterr::kBadParameter;
  if (findEffect(data->name)) {
    log("'" + std::string(data->name) + "' is registered already");
    return hosterr::kBadParameter;
  }
  auto rec = std::make_unique<HostLiveEffectRec>();
  // Positional, so the order must follow EffectInfo's fields. A missing title falls back to the
  // name.
  rec->info = {data->self,
               data->name,
               data->title ? data->title : data->name,
               data->majorVersion,
               data->minorVersion,
               data->prefersAsInput,
               data->styleFilterFlags};
  *out = rec.get();
  // The handle was taken before this move and stays right, as moving the unique_ptr leaves the
  // record where it is.
  st().effects.push_back(std::move(rec));
  return hosterr::kNoError;
}

// An Effect-menu item: the handle handed out is the item's own record, which only this
// suite knows.
HostErr addMenuItem(HostLiveEffectHandle effect, const char* name, const char* category,
                    const char* text, HostMenuItemRec** item) {
  HostLiveEffectRec* e = effectOf(effect);
  if (!e || !name || !*name || !text) return hosterr::kBadParameter;
  for (auto& i : st().menu)
    if (i->name == name) return hosterr::kBadParameter;
  // Keeps the effect's name, not its handle; chooseEffectMenuItem looks the effect up when the
  // item is chosen.
  st().menu.push_back(std::make_unique<EffectMenuItem>(
      EffectMenuItem{e->info.name, name, category ? category : "", text}));
  if (item) *item = reinterpret_cast<HostMenuItemRec*>(st().menu.back().get());
  return hosterr::kNoError;
}

// Called by an effect while its Edit Parameters message is being handled, to show the values
// written so far.
HostErr updateParameters(HostLiveEffectParamContext context) {
  if (!context || !model().valid(context->art)) return hosterr::kBadParameter;
  return renderNow(context->art);
}

HostErr countLiveEffects(int32_t* count) {
  if (!count) return hosterr::kBadParameter;
  *count = static_cast<int32_t>(st().effects.size());
  return hosterr::kNoError;
}
// Zero-based, in order of registration, host effects included: with 3 effects, 0 to 2 are valid.
HostErr nthLiveEffect(int32_t n, HostLiveEffectHandle* out) {
  if (!out || n < 0 || n >= static_cast<int32_t>(st().effects.size()))
    return hosterr::kBadParameter;
  *out = st().effects[static_cast<size_t>(n)].get();
  return hosterr::kNoError;
}
// The text belongs to the record and lasts until reset() clears the effects; the same holds for
// the title.
HostErr liveEffectName(HostLiveEffectHandle e, const char** name) {
  HostLiveEffectRec* r = effectOf(e);
  if (!r || !name) return hosterr::kBadParameter;
  *name = r->info.name.c_str();
  return hosterr::kNoError;
}
HostErr liveEffectTitle(HostLiveEffectHandle e, const char** title) {
  HostLiveEffectRec* r = effectOf(e);
  if (!r || !title) return hosterr::kBadParameter;
  *title = r->info.title.c_str();
  return hosterr::kNoError;
}
HostErr liveEffectVersion(HostLiveEffectHandle e, int32_t* major, int32_t* minor) {
  HostLiveEffectRec* r = effectOf(e);
  if (!r || !major || !minor) return hosterr::kBadParameter;
  *major = r->info.major;
  *minor = r->info.minor;
  return hosterr::kNoError;
}
HostErr inputPreference(HostLiveEffectHandle e, int32_t* mask) {
  HostLiveEffectRec* r = effectOf(e);
  if (!r || !mask) return hosterr::kBadParameter;
  *mask = r->info.inputMask;
  return hosterr::kNoError;
}
HostErr styleFilterFlags(HostLiveEffectHandle e, int32_t* flags) {
  HostLiveEffectRec* r = effectOf(e);
  if (!r || !flags) return hosterr::kBadParameter;
  *flags = r->info.flags;
  return hosterr::kNoError;
}
HostErr createParameters(HostDictionaryRef* out) {
  if (!out) return hosterr::kBadParameter;
  *out = detail::dictHandle(model().newDictionary());
  return hosterr::kNoError;
}
HostErr markDirty(HostArtHandle art) {
  ArtRef a = artOf(art);
  if (!model().valid(a)) return hosterr::kBadParameter;
  // True during a render of whatever art, not just this one. Rendering here would send Go Live
  // from within another effect's Go Live.
  if (st().rendering) {
    // Asked from inside a render: the art is rendered again when next shown.
    dropRendered(a);
    return hosterr::kNoError;
  }
  return renderNow(a);
}

HostErr mergeSuite(HostLiveEffectHandle effect, HostDictionaryRef parameters, int32_t action) {
  HostLiveEffectRec* e = effectOf(effect);
  if (!e) return hosterr::kBadParameter;
  DictRef p = detail::dictOf(parameters);
  // A null `parameters` is allowed and later becomes an empty dictionary; a handle that refers to
  // nothing valid is refused.
  if (parameters && !model().valid(p)) return hosterr::kBadParameter;
  return mergeIntoSelection(e->info.name, p, action);
}

HostLiveEffectSuite makeSuite() {
  HostLiveEffectSuite s{};
  s.AddLiveEffect = addLiveEffect;
  s.AddLiveEffectMenuItem = addMenuItem;
  s.UpdateParameters = updateParameters;
  s.CountLiveEffects = countLiveEffects;
  s.GetNthLiveEffect = nthLiveEffect;
  s.GetLiveEffectName = liveEffectName;
  s.GetLiveEffectTitle = liveEffectTitle;
  s.GetLiveEffectVersion = liveEffectVersion;
  s.GetInputArtPreference = inputPreference;
  s.GetStyleFilterFlags = styleFilterFlags;
  s.CreateLiveEffectParameters = createParameters;
  s.MarkDirty = markDirty;
  s.MergeLiveEffectIntoSelection = mergeSuite;
  detail::fillUnbuilt(s, HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion);
  return s;
}

}  // namespace

void installEffectSuites(Host& host) {
  // Static because the host is given its address, which must stay good after this function
  // returns.
  static const HostLiveEffectSuite kSuite = makeSuite();
  reset();
  detail::offer(host, &kSuite);
}

// Ends all handles and name pointers given out before. Instances in art survive, as they live in
// the art's dictionaries and refer to effects by name.
void reset() {
  for (auto& [bits, r] : st().rendered)
    if (model().valid(r.holder)) model().disposeArt(r.holder);
  st().rendered.clear();
  st().effects.clear();
  st().menu.clear();
  // Must follow the clearing: before it, the host effects would be refused as duplicates or wiped
  // with the rest.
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

// Host effects count as running without a module; others need a started owner.
bool effectRunning(std::string_view name) {
  HostLiveEffectRec* e = effectOf(findEffect(name));
  return e && (e->render || runningOwner(e->info.owner));
}

HostErr addHostEffect(const EffectInfo& info, HostRender render) {
  // `render` is required because a null one would make send() look for an owning module.
  if (findEffect(info.name) || !render) return hosterr::kBadParameter;
  auto rec = std::make_unique<HostLiveEffectRec>();
  rec->info = info;
  rec->render = render;
  st().effects.push_back(std::move(rec));
  return hosterr::kNoError;
}

// The list is a snapshot, but each `params` and `info` still refers to the art's own dictionary,
// so writing through them changes the art. Art without instances gives an empty list.
std::vector<Instance> instances(ArtRef art) {
  std::vector<Instance> out;
  ArrayRef a = instanceArray(art);
  int n = 0;
  if (!a || model().arraySize(a, n)) return out;
  for (int i = 0; i < n; ++i) out.push_back(readInstance(model().at(a, i)));
  return out;
}

// Inserts the instance first and edits it afterwards, so that the effect can preview it through
// updateParameters while its dialog is open.
HostErr applyEffect(ArtRef art, std::string_view effectName, DictRef params, bool edit) {
  Model& m = model();
  if (!m.valid(art)) return err::kBadRef;
  HostLiveEffectRec* fx = effectOf(findEffect(effectName));
  if (!fx) return hosterr::kNotFound;
  if (params && !m.valid(params)) return err::kBadRef;
  ArrayRef list;
  if (HostErr e = makeInstanceArray(art, list)) return e;
  int32_t kind = fx->info.flags & liveeffect::kTypeMask;
  // Whatever is not a pre-effect is stored as a post-effect, so the array holds just these two
  // kinds from here.
  if (kind != liveeffect::kPreEffect) kind = liveeffect::kPostEffect;
  DictRef in = m.newDictionary();
  DictRef p;
  // Copied so that the instance has its own dictionary: mergeIntoSelection passes one set to
  // several arts, and a later edit of one must not change the others.
  if (params) {
    m.copyDictionary(params, p);
  } else {
    p = m.newDictionary();
  }
  m.set(in, "name", std::string(effectName));
  m.set(in, "kind", kind);
  m.set(in, "params", p);
  m.set(in, "info", m.newDictionary());
  // Pre-effects go after the last pre-effect, post-effects at the end.
  std::vector<Instance> now = instances(art);
  // For [pre, pre, post] a new post-effect goes to 3; a new pre-effect goes to 2, pushing the
  // post-effect back.
  int at = static_cast<int>(now.size());
  if (kind == liveeffect::kPreEffect) {
    at = 0;
    while (at < static_cast<int>(now.size()) && now[at].kind == liveeffect::kPreEffect) ++at;
  }
  if (HostErr e = m.insertAt(list, at, in)) return e;
  if (edit) {
    HostErr r = sendEditParameters(fx, art, at, instances(art)[static_cast<size_t>(at)], true);
    // An effect without an edit handler keeps its instance with the given parameters. A cancel or
    // another error takes it out again, and the render removes any preview. On art that had no
    // instances an empty array remains, which renders as plain art.
    if (r == liveeffect::kCanceled || (r && r != hosterr::kNotHandled)) {
      m.removeAt(list, at);
      renderNow(art);
      return r;
    }
  }
  return renderNow(art);
}

// Builds the whole new array from copies before touching the art's entry, so `list` may come from
// instances() of the same art.
HostErr setInstances(ArtRef art, const std::vector<Instance>& list) {
  Model& m = model();
  if (!m.valid(art)) return err::kBadRef;
  ArrayRef made = m.newArray();
  int at = 0;
  for (const Instance& in : list) {
    DictRef d = m.newDictionary(), params, info;
    if (in.params && m.valid(in.params)) m.copyDictionary(in.params, params);
    else params = m.newDictionary();
    if (in.info && m.valid(in.info)) m.copyDictionary(in.info, info);
    else info = m.newDictionary();
    m.set(d, "name", in.name);
    m.set(d, "kind", in.kind);
    m.set(d, "params", params);
    m.set(d, "info", info);
    if (in.field >= 0) m.set(d, "field", in.field);
    if (!in.visible) m.set(d, "hidden", true);
    m.insertAt(made, at++, d);
  }
  DictRef dict;
  if (HostErr e = m.artDictionary(art, dict)) {
    m.release(made);
    return e;
  }
  // An empty list removes the key instead of storing an empty array, and the unused array is
  // released.
  HostErr e = list.empty() ? (m.release(made), m.remove(dict, kInstancesKey))
                           : m.set(dict, kInstancesKey, made);
  // Removing a key that was not there is the wanted result, not a failure.
  if (e == err::kNoEntry) e = hosterr::kNoError;
  m.release(dict);
  if (e) return e;
  return renderNow(art);
}

HostErr removeInstance(ArtRef art, int index) {
  ArrayRef list = instanceArray(art);
  if (!list) return hosterr::kNotFound;
  if (HostErr e = model().removeAt(list, index)) return e;
  return renderNow(art);
}

// The effect writes straight into the instance's dictionary, so a copy is taken beforehand to
// restore on cancel.
HostErr editInstance(ArtRef art, int index) {
  Model& m = model();
  std::vector<Instance> list = instances(art);
  if (index < 0 || index >= static_cast<int>(list.size())) return hosterr::kBadParameter;
  const Instance& in = list[static_cast<size_t>(index)];
  HostLiveEffectRec* fx = effectOf(findEffect(in.name));
  if (!fx) return hosterr::kNotFound;
  DictRef before;
  if (HostErr e = m.copyDictionary(in.params, before)) return e;
  HostErr r = sendEditParameters(fx, art, index, in, false);
  if (r == liveeffect::kCanceled) {
    // All keys go first so that added ones vanish too: from {a:1} edited to {a:2, b:3}, copying
    // back alone would leave b. The dictionary itself is kept and refilled, since the array refers
    // to it.
    for (const std::string& k : m.keys(in.params)) m.remove(in.params, k);
    m.copyEntries(before, in.params);
  }
  m.release(before);
  HostErr rendered = renderNow(art);
  // An effect with nothing to edit is no error here, so the render's result is returned instead.
  return r == hosterr::kNotHandled ? rendered : r;
}

// Renders on demand. Null means either that the art has no instances or that an effect left
// nothing.
ArtRef appearance(ArtRef art) {
  if (!upToDate(art)) renderNow(art);
  auto it = st().rendered.find(art.bits());
  return it == st().rendered.end() ? ArtRef{} : it->second.output;
}

HostErr render(ArtRef art) { return renderNow(art); }

void renderDocument(DocRef d) {
  // Gathered first and rendered after the walk, because rendering creates and disposes art.
  std::vector<ArtRef> styled;
  model().forEachArt(d, [&](ArtRef a, int) {
    if (instanceArray(a)) styled.push_back(a);
  });
  for (ArtRef a : styled)
    if (!upToDate(a)) renderNow(a);
}

int goLiveCount() { return st().goLives; }

// Unlike appearance(), this never renders: an outdated or missing result gives null.
ArtRef shownAppearance(ArtRef art) {
  if (st().rendered.empty() || !upToDate(art)) return {};
  return st().rendered[art.bits()].output;
}

HostErr scaleArt(ArtRef art, double factor) {
  Model& m = model();
  Rect b;
  if (HostErr e = m.artBounds(art, bounds::kNoStroke, b)) return e;
  double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // The translation keeps the centre of the bounds fixed. For left 0, right 10 and factor 2, cx is
  // 5 and the shift 5 - 10 = -5, so the edges go to -5 and 15, still centred on 5.
  Matrix t{factor, 0, 0, factor, cx - factor * cx, cy - factor * cy};
  if (HostErr e = m.transformArt(art, t, factor, xform::kObjects | xform::kScaleLines)) return e;
  for (const Instance& in : instances(art)) {
    HostLiveEffectRec* fx = effectOf(findEffect(in.name));
    // Only effects that declare scalable parameters are asked; the rest keep their values at the
    // new size. The answers are not checked, and the render comes last to use the scaled values.
    if (!fx || !(fx->info.flags & liveeffect::kHasScalableParams)) continue;
    HostLiveEffectScaleParamMessage msg{};
    msg.effect = fx;
    msg.parameters = detail::dictHandle(in.params);
    msg.scaleFactor = factor;
    send(fx, hostmsg::kScaleParameters, &msg.d);
  }
  return renderNow(art);
}

HostErr adjustColors(ArtRef art, HostAdjustColorProc adjust, void* userData, int32_t flags,
                     bool* modified) {
  if (!adjust) return hosterr::kBadParameter;
  bool any = false;
  for (const Instance& in : instances(art)) {
    HostLiveEffectRec* fx = effectOf(findEffect(in.name));
    if (!fx || !(fx->info.flags & liveeffect::kCanGenerateColors)) continue;
    HostLiveEffectAdjustColorsMessage msg{};
    msg.effect = fx;
    msg.parameters = detail::dictHandle(in.params);
    msg.adjust = adjust;
    msg.userData = userData;
    msg.visitFlags = flags;
    send(fx, hostmsg::kAdjustColors, &msg.d);
    // Collected over all instances, so the art is rendered once at the end, and only if some
    // effect reported a change.
    any |= msg.modifiedSomething != 0;
  }
  if (modified) *modified = any;
  return any ? renderNow(art) : hosterr::kNoError;
}

std::vector<EffectMenuItem> effectMenu() {
  std::vector<EffectMenuItem> out;
  for (auto& i : st().menu) out.push_back(*i);
  return out;
}

namespace {

// The selected art of the current document, in document order.
std::vector<ArtRef> selectedArt() {
  Model& m = model();
  std::vector<ArtRef> selected;
  if (DocRef d = m.currentDocument())
    m.forEachArt(d, [&](ArtRef a, int) {
      uint32_t attrs = 0;
      m.userAttrs(a, attr::kSelected, attrs);
      if (attrs & attr::kSelected) selected.push_back(a);
    });
  return selected;
}

// "Handle Merge" for one instance; the module's answer or the host's replacement.
HostErr mergeInto(HostLiveEffectRec* fx, ArtRef art, const Instance& in, DictRef params) {
  Model& m = model();
  HostLiveEffectHandleMergeMessage msg{};
  msg.effect = fx;
  msg.art = detail::artHandle(art);
  msg.parameters = detail::dictHandle(in.params);
  msg.newParameters = detail::dictHandle(params);
  msg.mergeAction = liveeffect::kMergeParameters;
  HostErr r = send(fx, hostmsg::kHandleMerge, &msg.d);
  // The replacement is complete, not a union: {a:1, b:2} merged with {a:5} becomes {a:5}. It is
  // also used when the effect's module is not running.
  if (r == hosterr::kNotHandled) {
    for (const std::string& k : m.keys(in.params)) m.remove(in.params, k);
    r = m.copyEntries(params, in.params);
  }
  if (r) return r;
  return renderNow(art);
}

}  // namespace

// Works without a dialog and stops at the first failure, leaving art already handled changed. If
// the second of three fails, `merged` is 1 and the error is returned.
HostErr mergeIntoSelection(std::string_view effectName, DictRef params, int32_t action,
                           int* merged) {
  HostLiveEffectRec* fx = effectOf(findEffect(effectName));
  if (!fx) return hosterr::kNotFound;
  if (action != liveeffect::kAppendInstance && action != liveeffect::kMergeParameters)
    return hosterr::kBadParameter;
  Model& m = model();
  DictRef given = params;
  if (!given) given = m.newDictionary();
  else if (!m.valid(given)) return err::kBadRef;
  HostErr r = hosterr::kNoError;
  int n = 0;
  for (ArtRef a : selectedArt()) {
    // Points into `list`, which must therefore outlive the merge call. With several instances of
    // the effect, the last one is merged into; with none, the merge becomes an append.
    const Instance* last = nullptr;
    std::vector<Instance> list = instances(a);
    for (const Instance& in : list)
      if (in.name == effectName) last = &in;
    if (action == liveeffect::kMergeParameters && last) r = mergeInto(fx, a, *last, given);
    else r = applyEffect(a, effectName, given, false);
    if (r) break;
    ++n;
  }
  // Released only when made here; a dictionary passed in stays the caller's.
  if (!params) m.release(given);
  if (merged) *merged = n;
  return r;
}

HostErr chooseEffectMenuItem(std::string_view name, int* applied) {
  const EffectMenuItem* item = nullptr;
  for (auto& i : st().menu)
    if (i->name == name) item = i.get();
  if (!item) return hosterr::kNotFound;
  std::vector<ArtRef> selected = selectedArt();
  int n = 0;
  for (ArtRef a : selected) {
    HostErr e = applyEffect(a, item->effect);
    // Not reported as an error: `applied` tells how many arts got the effect before the cancel,
    // and those keep it.
    if (e == liveeffect::kCanceled) break;  // the dialog was cancelled: nothing more
    if (e) return e;
    ++n;
  }
  if (applied) *applied = n;
  return hosterr::kNoError;
}

HostErr convertColorSpace(DocRef d, int32_t space) {
  // Other values are refused before a single effect is asked, so parameters are never left half
  // converted by a bad argument.
  if (space != 1 && space != 2 && space != 4) return hosterr::kBadParameter;
  std::vector<ArtRef> styled;
  model().forEachArt(d, [&](ArtRef a, int) {
    if (instanceArray(a)) styled.push_back(a);
  });
  for (ArtRef a : styled) {
    for (const Instance& in : instances(a)) {
      HostLiveEffectRec* fx = effectOf(findEffect(in.name));
      if (!fx) continue;
      HostLiveEffectConvertColorMessage msg{};
      msg.effect = fx;
      msg.parameters = detail::dictHandle(in.params);
      msg.colorSpace = space;
      send(fx, hostmsg::kConvertColorSpace, &msg.d);
    }
    // Each art is rendered after all its instances were asked, even if none answered.
    renderNow(a);
  }
  return hosterr::kNoError;
}

// `out` must already exist, as the effect fills it. There is no fallback: an effect that does not
// interpolate gives kNotHandled and `out` is not written here.
HostErr interpolateParameters(std::string_view effectName, DictRef start, DictRef end, DictRef out,
                              double percent) {
  HostLiveEffectRec* fx = effectOf(findEffect(effectName));
  if (!fx) return hosterr::kNotFound;
  Model& m = model();
  if (!m.valid(start) || !m.valid(end) || !m.valid(out)) return err::kBadRef;
  HostLiveEffectInterpParamMessage msg{};
  msg.effect = fx;
  msg.startParameters = detail::dictHandle(start);
  msg.endParameters = detail::dictHandle(end);
  msg.outputParameters = detail::dictHandle(out);
  msg.percent = percent;
  return send(fx, hostmsg::kInterpolateParameters, &msg.d);
}

HostErr expandAppearance(ArtRef art, ArtRef& out) {
  Model& m = model();
  ArtRef shown = appearance(art);
  if (!shown) return hosterr::kBadParameter;  // nothing to expand
  ArtRef made;
  // Order matters: `shown` lives in the cached holder, so it is copied before dropRendered, and
  // the cache entry is dropped before the art it is keyed by is disposed.
  if (HostErr e = m.duplicateArt(shown, PaintOrder::Above, art, made)) return e;
  stripInstances(made);
  dropRendered(art);
  if (HostErr e = m.disposeArt(art)) return e;
  out = made;
  return hosterr::kNoError;
}

}  // namespace qxhost::fx
