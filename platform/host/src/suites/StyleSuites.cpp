// "AI Path Style Suite", "AI Blend Style Suite" and "AI Mask Suite" over the model's art
// styles (qxhost/PaintStyle.h) and opacity masks.
#include <algorithm>
#include <map>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ArtSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/PaintStyle.h"

namespace qxhost::detail {

using namespace qxhost::doc;

namespace {

// Answers module calls on path styles, transparency and opacity masks by turning handles into
// references and acting on the model current at that moment. Path styles and colour adjustment are
// passed on to paint; opacity, blending, knockout and the mask options are read with styleOf and
// changed through editStyle, which writes back only when the change was accepted. Mask handles are
// derived from the masked art, so the one thing that changes here besides the model is the table
// of extra mask references. installStyleSuites clears that table and offers the three suites.
Model& model() { return Model::current(); }

HostErr logged(const char* op, HostErr r) { return detail::logged("style suites", op, r); }

// ---- Path styles

HostErr getPathStyle(HostArtHandle art, HostPathStyle* style, HostBool* hasAdvFill) {
  if (!style) return logged("GetPathStyle", hosterr::kBadParameter);
  bool adv = false;
  HostErr e = paint::pathStyle(artOf(art), *style, adv);
  // The flag is optional for the caller and is written only on success.
  if (!e && hasAdvFill) *hasAdvFill = adv;
  return logged("GetPathStyle", e);
}
HostErr setPathStyle(HostArtHandle art, const HostPathStyle* style) {
  if (!style) return logged("SetPathStyle", hosterr::kBadParameter);
  return logged("SetPathStyle", paint::setPathStyle(artOf(art), *style));
}
HostErr adjustObjectColors(HostArtHandle art, void* adjustProc, void* userData, int32_t options,
                           HostBool* modified) {
  bool changed = false;
  // The table passes the callback as an untyped pointer, so the caller must supply a function that
  // really has the HostAdjustColorProc signature; nothing here can check it.
  HostErr e = paint::adjustColors(artOf(art), reinterpret_cast<HostAdjustColorProc>(adjustProc),
                                  userData, options, changed);
  // Written on failure too, so the caller always gets a defined answer when it asks for one.
  if (modified) *modified = changed;
  return logged("AdjustObjectAIColors", e);
}
HostErr initialPathStyle(HostPathStyle* style) {
  if (!style) return logged("GetInitialPathStyle", hosterr::kBadParameter);
  paint::initialPathStyle(*style);
  return logged("GetInitialPathStyle", hosterr::kNoError);
}

// ---- Transparency

// Reads the art's style, lets `f` change it and writes it back.
template <class F>
HostErr editStyle(HostArtHandle art, F f) {
  Style s;
  if (HostErr e = model().style(artOf(art), s)) return e;
  // A refusal by `f` returns before setStyle, so setters that check their value inside `f` leave
  // the art unchanged on bad input. An unreadable style is reported first, without running `f`.
  if (HostErr e = f(s)) return e;
  return model().setStyle(artOf(art), s);
}
// Drops the model's error, because the getters built on it return plain values and have no way to
// report one. Callers that must tell bad art from a real style have to ask the model themselves,
// as getArtAttrs does.
Style styleOf(HostArtHandle art) {
  Style s;
  model().style(artOf(art), s);
  return s;
}

double getOpacity(HostArtHandle art) { return styleOf(art).opacity; }
HostErr setOpacity(HostArtHandle art, double opacity) {
  return logged("SetOpacity", editStyle(art, [&](Style& s) {
                  // Written as a negated range so that NaN is refused too: every comparison with
                  // NaN is false, and a test for below 0 or above 1 would let it pass.
                  if (!(opacity >= 0 && opacity <= 1)) return hosterr::kBadParameter;
                  s.opacity = opacity;
                  return hosterr::kNoError;
                }));
}
int32_t getMode(HostArtHandle art) { return styleOf(art).blendMode; }
HostErr setMode(HostArtHandle art, int32_t mode) {
  return logged("SetBlendingMode", editStyle(art, [&](Style& s) {
                  // Relies on the modes being consecutive from kNormal to kLuminosity; setArtAttrs
                  // holds the same bounds, so change both together.
                  if (mode < hostblend::kNormal || mode > hostblend::kLuminosity)
                    return hosterr::kBadParameter;
                  s.blendMode = mode;
                  return hosterr::kNoError;
                }));
}
int32_t getKnockout(HostArtHandle art) { return styleOf(art).knockout; }
// Starts at the art itself and climbs until a parent is no longer valid. One knockout anywhere on
// the way gives on; an off nearer to the art does not override it. Invalid art gives off.
int32_t inheritedKnockout(HostArtHandle art) {
  for (ArtRef a = artOf(art); model().valid(a); a = model().parent(a))
    if (styleOf(artHandle(a)).knockout) return hostblend::kKnockoutOn;
  return hostblend::kKnockoutOff;
}
HostErr setKnockout(HostArtHandle art, int32_t knockout) {
  return logged("SetKnockout", editStyle(art, [&](Style& s) {
                  if (knockout != hostblend::kKnockoutOff && knockout != hostblend::kKnockoutOn)
                    return hosterr::kBadParameter;
                  s.knockout = knockout == hostblend::kKnockoutOn;
                  return hosterr::kNoError;
                }));
}
HostBool hasOpacityMask(HostArtHandle art) { return model().maskOf(artOf(art)) ? 1 : 0; }
// The fill or stroke choice is a template parameter because a table position holds a plain
// function with no place for an extra argument: false serves the fill, true the stroke. setFocal
// does the same.
template <bool Stroke>
HostErr focal(HostArtStyleHandle style, HostDictionaryRef attrs) {
  return focalAttrs(style, Stroke, attrs);
}
template <bool Stroke>
HostErr setFocal(HostArtStyleHandle style, HostDictionaryRef attrs, HostArtStyleHandle* out) {
  return setFocalAttrs(style, Stroke, attrs, out);
}

HostErr getArtAttrs(HostArtHandle art, HostDictionaryRef attrs) {
  Model& m = model();
  DictRef d = dictOf(attrs);
  Style s;
  if (!m.valid(d)) return logged("GetArtAttrs", hosterr::kBadParameter);
  // The style is read before the first entry is set, so a failure leaves the dictionary as it was.
  if (HostErr e = m.style(artOf(art), s)) return logged("GetArtAttrs", e);
  m.set(d, "Opacity", s.opacity);
  // Mode and knockout go in as int32_t, the type setArtAttrs looks for, so a dictionary filled
  // here can be handed back to it.
  m.set(d, "Mode", int32_t{s.blendMode});
  m.set(d, "Knockout", int32_t{s.knockout});
  // For information only: setArtAttrs does not read this key, so changing it neither makes nor
  // removes a mask.
  m.set(d, "Has Opacity Mask", hasOpacityMask(art) != 0);
  return logged("GetArtAttrs", hosterr::kNoError);
}
// Known keys of the right type are applied; the rest of the style stays.
HostErr setArtAttrs(HostArtHandle art, HostDictionaryRef attrs) {
  Model& m = model();
  DictRef d = dictOf(attrs);
  if (!m.valid(d)) return logged("SetArtAttrs", hosterr::kBadParameter);
  auto read = [&](const char* key, auto& out) {
    const Value* v = m.get(d, key);
    using T = std::remove_reference_t<decltype(out)>;
    // The type comes from the variable passed in and must match exactly. An integer 1 under
    // "Opacity" is ignored because opacity is a double, and the current value stays.
    if (v && std::holds_alternative<T>(*v)) out = std::get<T>(*v);
  };
  Style s = styleOf(art);
  double opacity = s.opacity;
  // Knockout is widened from bool to int32_t so that read finds the stored type, and so that a
  // value such as 2 can be seen and refused below.
  int32_t mode = s.blendMode, knockout = s.knockout;
  read("Opacity", opacity);
  read("Mode", mode);
  read("Knockout", knockout);
  HostErr e = editStyle(art, [&](Style& t) {
    // Everything is checked before anything is assigned: opacity 0.5 together with knockout 2 is
    // refused and the opacity does not change either.
    if (!(opacity >= 0 && opacity <= 1) || mode < hostblend::kNormal ||
        mode > hostblend::kLuminosity || knockout < 0 || knockout > 1)
      return hosterr::kBadParameter;
    t.opacity = opacity;
    t.blendMode = mode;
    t.knockout = knockout != 0;
    return hosterr::kNoError;
  });
  return logged("SetArtAttrs", e);
}

// ---- Opacity masks: a mask reference is the masked art's reference with a tag, so a
// reference dies with its art; counts are kept only while they are above one.

constexpr uint64_t kMaskTag = 1ull << 63;
// Bit 63 marks the handle as a mask, so art references must leave it clear and pointers must be 64
// bits wide. Bits 0x2A become 0x800000000000002A and lose the tag again in maskedArt. The result
// is not an address and must not be dereferenced.
HostMaskRef maskHandle(ArtRef a) {
  return reinterpret_cast<HostMaskRef>(static_cast<uintptr_t>(a.bits() | kMaskTag));
}
// Gives an empty reference for null, for an art handle without the tag and for art that has no
// mask now. Since the handle names the art and not the mask, it works again if the same art is
// given a new mask.
ArtRef maskedArt(HostMaskRef mask) {
  uint64_t b = reinterpret_cast<uintptr_t>(mask);
  ArtRef a = (b & kMaskTag) ? ArtRef::fromBits(b & ~kMaskTag) : ArtRef{};
  return model().maskOf(a) ? a : ArtRef{};
}
// Keyed by the masked art's bits. A mask without an entry counts as having one reference.
std::map<uint64_t, int32_t>& counts() {
  static std::map<uint64_t, int32_t> c;
  return c;
}
int32_t addRef(HostMaskRef mask) {
  ArtRef a = maskedArt(mask);
  // A missing entry starts at 1 before the increment, so the first call returns 2 and the next 3.
  // A dead handle returns 0.
  return a ? ++counts().try_emplace(a.bits(), 1).first->second : 0;
}
// Counts down without touching the mask. From 3 it returns 2, then 1, which drops the entry, and 0
// from then on; the mask itself goes only through deleteMask or a change in the model.
int32_t release(HostMaskRef mask) {
  ArtRef a = maskedArt(mask);
  auto it = counts().find(a.bits());
  if (!a || it == counts().end()) return 0;
  int32_t left = --it->second;
  if (left <= 1) counts().erase(it);
  return left;
}
HostErr getMask(HostArtHandle art, HostMaskRef* mask) {
  // Valid art without a mask is no error: the caller gets null and kNoError. Getting a mask does
  // not raise its count.
  if (!mask || !model().valid(artOf(art))) return logged("GetMask", hosterr::kBadParameter);
  *mask = model().maskOf(artOf(art)) ? maskHandle(artOf(art)) : nullptr;
  return logged("GetMask", hosterr::kNoError);
}
HostErr createMask(HostArtHandle art) {
  Model& m = model();
  ArtRef a = artOf(art), group;
  if (!m.valid(a)) return logged("CreateMask", hosterr::kBadParameter);
  // An existing mask is kept with its content, so repeating the call is harmless.
  if (m.maskOf(a)) return logged("CreateMask", hosterr::kNoError);
  // The group is made in the art's own document but outside its art tree; setMask then ties it to
  // the art.
  if (HostErr e = m.newDetachedArt(m.documentOf(a), ArtType::Group, group))
    return logged("CreateMask", e);
  return logged("CreateMask", m.setMask(a, group));
}
HostErr deleteMask(HostArtHandle art) {
  // A mask made later on this art has the same handle, so a count left behind would carry over to
  // it.
  counts().erase(artOf(art).bits());
  return logged("DeleteMask", model().setMask(artOf(art), {}));
}
// A mask option of the masked art's style.
template <bool Style::*Field>
HostErr setOption(HostMaskRef mask, HostBool on) {
  // The options live in the masked art's style, not in the mask's group, so a handle whose art has
  // lost its mask is refused here.
  ArtRef a = maskedArt(mask);
  if (!a) return logged("mask option", hosterr::kBadParameter);
  return logged("mask option", editStyle(artHandle(a), [&](Style& s) {
                  s.*Field = on != 0;
                  return hosterr::kNoError;
                }));
}
// A dead handle reads as 0, just like an option that is off.
template <bool Style::*Field>
HostBool getOption(HostMaskRef mask) {
  ArtRef a = maskedArt(mask);
  return a && styleOf(artHandle(a)).*Field ? 1 : 0;
}
// The destination's mask becomes a copy of the source's mask with its options.
HostErr copyMask(HostArtHandle source, HostArtHandle destination) {
  Model& m = model();
  ArtRef from = artOf(source), to = artOf(destination);
  if (!m.valid(from) || !m.valid(to)) return logged("Copy", hosterr::kBadParameter);
  ArtRef copy;
  // Duplicated before the destination is touched, so a failed copy leaves it as it was. A source
  // without a mask leaves `copy` empty, and setMask then takes the destination's mask away.
  if (ArtRef mask = m.maskOf(from))
    if (HostErr e = m.duplicateDetached(mask, copy)) return logged("Copy", e);
  Style src = styleOf(source);
  HostErr e = editStyle(destination, [&](Style& s) {
    s.maskLinked = src.maskLinked;
    s.maskClip = src.maskClip;
    s.maskInverted = src.maskInverted;
    return hosterr::kNoError;
  });
  // The mask is replaced only once the options have been written.
  return logged("Copy", e ? e : m.setMask(to, copy));
}
// A dead handle passes through as an empty reference, with no error reported.
HostArtHandle maskArt(HostMaskRef mask) { return artHandle(model().maskOf(maskedArt(mask))); }
HostArtHandle maskedArtOf(HostMaskRef mask) { return artHandle(maskedArt(mask)); }

}  // namespace

void installStyleSuites(Host& host) {
  using P = HostPathStyleSuite;
  // The tables are static because the host gets their addresses; a later install offers the same
  // ones again.
  static const P kPath = SuiteBuilder<P>()
                             .set<&P::GetPathStyle>(getPathStyle)
                             .set<&P::SetPathStyle>(setPathStyle)
                             .set<&P::AdjustObjectAIColors>(adjustObjectColors)
                             .set<&P::GetInitialPathStyle>(initialPathStyle)
                             .build();
  using B = HostBlendStyleSuite;
  static const B kBlend = SuiteBuilder<B>()
                              .set<&B::GetOpacity>(getOpacity)
                              .set<&B::SetOpacity>(setOpacity)
                              .set<&B::GetBlendingMode>(getMode)
                              .set<&B::SetBlendingMode>(setMode)
                              .set<&B::GetKnockout>(getKnockout)
                              .set<&B::GetInheritedKnockout>(inheritedKnockout)
                              .set<&B::SetKnockout>(setKnockout)
                              .set<&B::GetArtAttrs>(getArtAttrs)
                              .set<&B::SetArtAttrs>(setArtAttrs)
                              .set<&B::HasOpacityMask>(hasOpacityMask)
                              .set<&B::GetFocalFillAttrs>(focal<false>)
                              .set<&B::GetFocalStrokeAttrs>(focal<true>)
                              .set<&B::SetFocalFillAttrs>(setFocal<false>)
                              .set<&B::SetFocalStrokeAttrs>(setFocal<true>)
                              .build();
  using M = HostMaskSuite;
  static const M kMask = SuiteBuilder<M>()
                             .set<&M::AddRef>(addRef)
                             .set<&M::Release>(release)
                             .set<&M::GetMask>(getMask)
                             .set<&M::CreateMask>(createMask)
                             .set<&M::DeleteMask>(deleteMask)
                             .set<&M::SetLinked>(setOption<&Style::maskLinked>)
                             .set<&M::GetLinked>(getOption<&Style::maskLinked>)
                             .set<&M::SetInverted>(setOption<&Style::maskInverted>)
                             .set<&M::GetInverted>(getOption<&Style::maskInverted>)
                             .set<&M::SetClipping>(setOption<&Style::maskClip>)
                             .set<&M::GetClipping>(getOption<&Style::maskClip>)
                             .set<&M::Copy>(copyMask)
                             .set<&M::GetArt>(maskArt)
                             .set<&M::GetMaskedArt>(maskedArtOf)
                             .build();
  // Counts from an earlier install must not stay, as their keys could match the bits of new art.
  counts().clear();
  offer(host, &kPath);
  offer(host, &kBlend);
  offer(host, &kMask);
}

}  // namespace qxhost::detail
