// What the host asks of the live effects' modules (qxhost/LiveEffects.h): edits of
// instances, scaled parameters, colours, merges, colour spaces and interpolation, and the
// Effect-menu items chosen.
#include <string>
#include <vector>

#include "doc/model/LiveEffects_p.h"
#include "qxhost/Host.h"
#include "suites/SuitesDoc.h"

namespace qxhost::fx {

using namespace qxhost::doc;
using namespace internal;

namespace internal {

// Null covers three cases alike: no current host, no module for the owner, and a module that is
// found but not started.
Module* runningOwner(HostPluginRef owner) {
  Host* h = Host::current();
  Module* m = h ? h->find(owner) : nullptr;
  return m && m->started ? m : nullptr;
}

// The single way a selector reaches an effect. Callers pass the header embedded in their message
// record, and the selector tells the receiver which record surrounds it, so selector and record
// type must match.
HostErr send(HostLiveEffectRec* e, const char* selector, HostMessageData* msg) {
  if (e->render) {
    // The host's own effects render in place and take their parameters as they are.
    if (std::string_view(selector) == hostmsg::kGoLive)
      return e->render(*reinterpret_cast<HostLiveEffectGoMessage*>(msg));
    // Answering kNoError to an edit lets applyEffect keep a host effect's new instance. The
    // kNotHandled for the other selectors is what makes mergeInto do the merge itself.
    return std::string_view(selector) == hostmsg::kEditParameters ? hosterr::kNoError
                                                                  : hosterr::kNotHandled;
  }
  Module* m = runningOwner(e->info.owner);
  if (!m) {
    log("'" + e->info.name + "': owner not running, no '" + selector + "'");
    return hosterr::kNotHandled;
  }
  return Host::current()->send(*m, hostmsg::kLiveEffect, selector, msg);
}

}  // namespace internal

namespace {

// Asks the effect to edit the parameters of the art's instance at `index`.
HostErr sendEditParameters(HostLiveEffectRec* fx, ArtRef art, int index, const Instance& in,
                           bool isNew) {
  // The context lives on this stack frame, so its address is good only until send returns.
  HostLiveEffectParamContextRec context{art, index};
  HostLiveEffectEditParamMessage msg{};
  msg.effect = fx;
  msg.parameters = detail::dictHandle(in.params);
  msg.context = &context;
  msg.isNewInstance = isNew ? 1 : 0;
  msg.instanceInfo = detail::dictHandle(in.info);
  return send(fx, hostmsg::kEditParameters, &msg.d);
}

// The selected art of the current document, in document order (the model keeps the
// selection's walk until the order or the selection changes).
std::vector<ArtRef> selectedArt() {
  Model& m = model();
  DocRef d = m.currentDocument();
  if (!d) return {};
  // The mask and the wanted value are both kSelected, so an object matches when that bit is set,
  // whatever its other attributes are.
  return m.matching(d, {{-1, attr::kSelected, attr::kSelected}});
}

// "Handle Merge" for one instance; the module's answer or the host's replacement.
HostErr mergeInto(HostLiveEffectRec* fx, ArtRef art, const Instance& in, DictRef params) {
  // The module is asked first, and the host steps in only on kNotHandled. The parameters are
  // changed in the instance's own dictionary, and the art is rendered once they are in place.
  Model& m = model();
  HostLiveEffectHandleMergeMessage msg{};
  msg.effect = fx;
  msg.art = detail::artHandle(art);
  msg.parameters = detail::dictHandle(in.params);
  msg.newParameters = detail::dictHandle(params);
  msg.mergeAction = liveeffect::kMergeParameters;
  HostErr r = send(fx, hostmsg::kHandleMerge, &msg.d);
  if (r == hosterr::kNotHandled) {
    // The host's replacement is a full one: old entries are cleared before the new are copied.
    // With {a: 1, b: 2} in the instance and {b: 3} given, the result is {b: 3}, without a.
    for (const std::string& k : m.keys(in.params)) m.remove(in.params, k);
    r = m.copyEntries(params, in.params);
  }
  if (r) return r;
  return renderNow(art);
}

}  // namespace

// Art, effect name and params are checked before the instance array is made, so a bad argument
// returns before anything is written. The new instance goes into the list first and is edited
// there, because the edit message names it by its index.
HostErr applyEffect(ArtRef art, std::string_view effectName, DictRef params, bool edit) {
  Model& m = model();
  if (!m.valid(art)) return err::kBadRef;
  HostLiveEffectRec* fx = effectOf(findEffect(effectName));
  if (!fx) return hosterr::kNotFound;
  if (params && !m.valid(params)) return err::kBadRef;
  ArrayRef list;
  if (HostErr e = makeInstanceArray(art, list)) return e;
  int32_t kind = fx->info.flags & liveeffect::kTypeMask;
  // Whatever is not a pre-effect is stored as a post-effect, so an instance has one of just two
  // kinds and the placing below can rely on it.
  if (kind != liveeffect::kPreEffect) kind = liveeffect::kPostEffect;
  DictRef in = m.newDictionary();
  DictRef p;
  if (params) {
    // The instance gets its own copy, so a later edit of it does not reach the caller's
    // dictionary, and mergeIntoSelection can hand the same params to several objects.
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
  // In a list of pre, pre, post, a new pre-effect gets index 2 and a new post-effect index 3. This
  // keeps the pre-effects together at the front.
  int at = static_cast<int>(now.size());
  if (kind == liveeffect::kPreEffect) {
    at = 0;
    while (at < static_cast<int>(now.size()) && now[at].kind == liveeffect::kPreEffect) ++at;
  }
  if (HostErr e = m.insertAt(list, at, in)) return e;
  if (!edit) return renderNow(art);
  // The list is read again because `now` was taken before the insertion and lacks the new
  // instance.
  HostErr r = sendEditParameters(fx, art, at, instances(art)[static_cast<size_t>(at)], true);
  // kNotHandled means there was no editing to do, and the instance stays with the parameters
  // given. A cancel or another error takes the instance out again and renders the art without it.
  if (r == liveeffect::kCanceled || (r && r != hosterr::kNotHandled)) {
    m.removeAt(list, at);
    renderNow(art);
    return r;
  }
  return renderIfStale(art);
}

// The module edits the live dictionary, so a copy is taken beforehand for the case of a cancel. An
// index outside the list answers kBadParameter.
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
    // The old entries go back into the same dictionary instead of a new one, so handles to it
    // still lead to the instance's parameters. Clearing first drops keys the cancelled edit added.
    for (const std::string& k : m.keys(in.params)) m.remove(in.params, k);
    m.copyEntries(before, in.params);
  }
  m.release(before);
  HostErr rendered = renderIfStale(art);
  return r == hosterr::kNotHandled ? rendered : r;
}

HostErr scaleArt(ArtRef art, double factor) {
  Model& m = model();
  Rect b;
  if (HostErr e = m.artBounds(art, bounds::kNoStroke, b)) return e;
  double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // Scales about the centre of the bounds, which therefore stays put. With left 0, right 100 and
  // factor 2, cx is 50 and the shift is 50 - 100 = -50, so the edges land at -50 and 150.
  Matrix t{factor, 0, 0, factor, cx - factor * cx, cy - factor * cy};
  if (HostErr e = m.transformArt(art, t, factor, xform::kObjects | xform::kScaleLines)) return e;
  for (const Instance& in : instances(art)) {
    HostLiveEffectRec* fx = effectOf(findEffect(in.name));
    // Effects that are not registered, or do not declare scalable parameters, keep their values
    // while the art itself grows.
    if (!fx || !(fx->info.flags & liveeffect::kHasScalableParams)) continue;
    HostLiveEffectScaleParamMessage msg{};
    msg.effect = fx;
    msg.parameters = detail::dictHandle(in.params);
    msg.scaleFactor = factor;
    send(fx, hostmsg::kScaleParameters, &msg.d);
  }
  return renderNow(art);
}

// Hands the caller's colour procedure to each effect that declares it can generate colours. The
// art is rendered again only if at least one of them reports a modification.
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
    any |= msg.modifiedSomething != 0;
  }
  if (modified) *modified = any;
  return any ? renderNow(art) : hosterr::kNoError;
}

// Works through the selection in document order and stops at the first failure. Objects already
// done keep their change, and `merged` counts them: if the second of three fails, it is 1 and the
// error is returned.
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
    // Points into `list`, which has to stay unchanged until mergeInto is done. With several
    // instances of the effect, the last one takes the merge; with none, even a merge request adds
    // an instance.
    const Instance* last = nullptr;
    std::vector<Instance> list = instances(a);
    for (const Instance& in : list)
      if (in.name == effectName) last = &in;
    if (action == liveeffect::kMergeParameters && last) r = mergeInto(fx, a, *last, given);
    else r = applyEffect(a, effectName, given, false);
    if (r) break;
    ++n;
  }
  if (!params) m.release(given);
  if (merged) *merged = n;
  return r;
}

// A cancel counts as an ordinary end: cancelled on the third object, it answers kNoError with
// `applied` at 2, and the first two keep the effect. Another error returns at once and leaves
// `applied` unwritten.
HostErr chooseEffectMenuItem(std::string_view name, int* applied) {
  const EffectMenuItem* item = nullptr;
  for (auto& i : st().menu)
    if (i->name == name) item = i.get();
  if (!item) return hosterr::kNotFound;
  std::vector<ArtRef> selected = selectedArt();
  int n = 0;
  for (ArtRef a : selected) {
    HostErr e = applyEffect(a, item->effect);
    if (e == liveeffect::kCanceled) break;  // the dialog was cancelled: nothing more
    if (e) return e;
    ++n;
  }
  if (applied) *applied = n;
  return hosterr::kNoError;
}

HostErr convertColorSpace(DocRef d, int32_t space) {
  if (space != 1 && space != 2 && space != 4) return hosterr::kBadParameter;
  // The art is collected first and rendered afterwards, so the tree is not changed while
  // forEachArt walks it.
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
    // One rendering per object, after each of its instances has been asked to convert.
    renderNow(a);
  }
  return hosterr::kNoError;
}

// Leaves the computing to the effect, which writes into `out`, so that dictionary must exist
// beforehand. There is no fallback by the host: kNotHandled goes back to the caller.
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

}  // namespace qxhost::fx
