// "AI Live Effect Suite": modules register effects and their Effect-menu items, ask for
// renders while they edit, and read what is registered.
#include <memory>
#include <string>

#include "SuiteTable.h"
#include "doc/model/LiveEffects_p.h"
#include "suites/SuitesDoc.h"

namespace qxhost::fx {

using namespace qxhost::doc;
using namespace internal;

namespace {

// Checks everything before it writes: on any refusal *out keeps its old value and the registry is
// unchanged. An empty name is refused like a null one.
HostErr addLiveEffect(const HostLiveEffectData* data, HostLiveEffectHandle* out) {
  if (!data || !out || !data->name || !*data->name) return hosterr::kBadParameter;
  // The name acts as the effect's key: menu items store it and mergeSuite passes it on in place of
  // the handle, so two effects with one name could not be told apart.
  if (findEffect(data->name)) {
    log("'" + std::string(data->name) + "' is registered already");
    return hosterr::kBadParameter;
  }
  auto rec = std::make_unique<HostLiveEffectRec>();
  // The braces fill info by position, so this order must follow the order of its fields. An effect
  // without a title shows its name instead, so liveEffectTitle has text to give.
  rec->info = {data->self,
               data->name,
               data->title ? data->title : data->name,
               data->majorVersion,
               data->minorVersion,
               data->prefersAsInput,
               data->styleFilterFlags};
  *out = rec.get();
  // The move hands over ownership but leaves the record at its heap address, so the handle stays
  // good as the list grows. It empties rec, which is why *out is set first.
  st().effects.push_back(std::move(rec));
  return hosterr::kNoError;
}

// An Effect-menu item: the handle handed out is the item's own record, which only this
// suite knows.
HostErr addMenuItem(HostLiveEffectHandle effect, const char* name, const char* category,
                    const char* text, HostMenuItemRec** item) {
  HostLiveEffectRec* e = effectOf(effect);
  if (!e || !name || !*name || !text) return hosterr::kBadParameter;
  // Item names are unique across all effects, not per effect: once one effect has an item "blur",
  // another effect's "blur" is refused.
  for (auto& i : st().menu)
    if (i->name == name) return hosterr::kBadParameter;
  st().menu.push_back(std::make_unique<EffectMenuItem>(
      EffectMenuItem{e->info.name, name, category ? category : "", text}));
  // The caller may pass null for item if it needs no handle. The cast only changes the pointer's
  // type: what it points at is still an EffectMenuItem and must be cast back before use.
  if (item) *item = reinterpret_cast<HostMenuItemRec*>(st().menu.back().get());
  return hosterr::kNoError;
}

HostErr updateParameters(HostLiveEffectParamContext context) {
  if (!context || !model().valid(context->art)) return hosterr::kBadParameter;
  return renderNow(context->art);
}

HostErr countLiveEffects(int32_t* count) {
  if (!count) return hosterr::kBadParameter;
  *count = static_cast<int32_t>(st().effects.size());
  return hosterr::kNoError;
}
HostErr nthLiveEffect(int32_t n, HostLiveEffectHandle* out) {
  // With three effects, n may be 0 to 2. The sign is tested before the cast to size_t below, which
  // would turn -1 into a huge index.
  if (!out || n < 0 || n >= static_cast<int32_t>(st().effects.size()))
    return hosterr::kBadParameter;
  *out = st().effects[static_cast<size_t>(n)].get();
  return hosterr::kNoError;
}
// The text handed out is the record's own buffer: the caller must not free it, and it lasts only
// as long as the record's name does.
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
  // Both outputs are required, and neither is written if one is null.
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
  ArtRef a = detail::artOf(art);
  if (!model().valid(a)) return hosterr::kBadParameter;
  // Calling renderNow here would nest a render in the one under way, and an effect that marks its
  // own art could recurse without end. Success in this branch therefore means the request was
  // taken, not that the art was rendered.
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
  // Parameters are optional: null passes, but a handle that leads to no valid dictionary is
  // refused before the selection is touched.
  if (parameters && !model().valid(p)) return hosterr::kBadParameter;
  return mergeIntoSelection(e->info.name, p, action);
}

using S = HostLiveEffectSuite;

}  // namespace

void installEffectSuites(Host& host) {
  // Static because the host is given the table's address, which must outlive this call. It is
  // built on the first call, and later calls offer the same table.
  static const S kSuite = detail::SuiteBuilder<S>()
                              .set<&S::AddLiveEffect>(addLiveEffect)
                              .set<&S::AddLiveEffectMenuItem>(addMenuItem)
                              .set<&S::UpdateParameters>(updateParameters)
                              .set<&S::CountLiveEffects>(countLiveEffects)
                              .set<&S::GetNthLiveEffect>(nthLiveEffect)
                              .set<&S::GetLiveEffectName>(liveEffectName)
                              .set<&S::GetLiveEffectTitle>(liveEffectTitle)
                              .set<&S::GetLiveEffectVersion>(liveEffectVersion)
                              .set<&S::GetInputArtPreference>(inputPreference)
                              .set<&S::GetStyleFilterFlags>(styleFilterFlags)
                              .set<&S::CreateLiveEffectParameters>(createParameters)
                              .set<&S::MarkDirty>(markDirty)
                              .set<&S::MergeLiveEffectIntoSelection>(mergeSuite)
                              .build();
  // Comes before the offer, so that it cannot undo what a module registers through the suite.
  reset();
  detail::offer(host, &kSuite);
}

}  // namespace qxhost::fx
