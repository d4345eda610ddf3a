// The paint resource suites over the colour resources (qxhost/ColorResources.h): custom
// colours, the swatch list and its selection, gradients, patterns, symbols and the colour
// picker. Every operation that takes no document acts on the current one.
#include <algorithm>
#include <string>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/PaintSuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Isolation.h"
#include "qxhost/Notices.h"
#include "qxhost/SwatchLibraries.h"

namespace qxhost::detail {

using namespace qxhost::color;
using doc::ArtRef;
using doc::DocRef;
using doc::Model;

namespace {

// Carries out the paint suites' calls by turning handles into references, passing the work to
// color::Resources or the document model, and turning the results back into handles. Most
// functions build an error code `r`, write their out-parameter only when it is zero, and end in a
// macro that logs the code and returns it. Changes that others must hear of are announced after
// they succeed. Each suite's functions are gathered in a constant table, and installPaintSuites
// offers the tables to the host. The choice between fill and stroke is a single value kept at the
// end.
Resources& res() { return Resources::current(); }
Model& model() { return Model::current(); }
DocRef currentDoc() { return model().currentDocument(); }

// Returns `r` unchanged, so a call can be logged and returned in one expression. Without a host
// state it is only returned.
HostErr logged(const char* suite, const char* op, HostErr r) {
  if (State* st = state()) st->logCall(suite, op, r);
  return r;
}

// Writes an out-parameter only on success.
template <class T, class V>
HostErr put(T* dst, const V& value) {
  // A null destination is the one failure here. The value has already been worked out by the
  // caller, so an operation with side effects has to test its out-parameter earlier.
  if (!dst) return hosterr::kBadParameter;
  *dst = value;
  return hosterr::kNoError;
}

std::string nameOf(HostUnicodeString s) { return utf8(app::unicodeText(s)); }

// An earlier error wins and leaves `dst` untouched; otherwise the result is that of writing the
// text.
HostErr putName(HostUnicodeString dst, HostErr r, const std::string& name) {
  return r ? r : setText(dst, utf16(name));
}

// The n-th of a list of references as a handle; 'PARM' out of range.
template <class H, class R>
HostErr nth(const std::vector<R>& list, int32_t n, H* out) {
  // Indexes count from 0. The negative test comes first, so the later subscript is always inside
  // the list.
  if (n < 0 || n >= static_cast<int32_t>(list.size())) return hosterr::kBadParameter;
  return put(out, handleOf<H>(list[n]));
}

// Separates a failed search, kNotFound, from a null `out`, which put reports as kBadParameter.
template <class H, class R>
HostErr found(R r, H* out) {
  return r ? put(out, handleOf<H>(r)) : hosterr::kNotFound;
}

// ---- AI Custom Color Suite ----------------------------------------------------------------

#define QX_CC(op, expr) return logged("custom color suite", op, (expr))

// The kind is carried over by number, so the two enumerations must keep equal values. All four
// components are copied whatever the kind uses.
CustomColor fromHost(const HostCustomColor& c) {
  CustomColor v;
  v.kind = static_cast<CustomColor::Kind>(c.kind);
  for (int i = 0; i < 4; ++i) v.c[i] = c.c[i];
  v.flags = c.flags;
  return v;
}

// The reverse of fromHost; findNamedColor also uses it for library definitions.
HostCustomColor toHost(const CustomColor& v) {
  HostCustomColor c{static_cast<int32_t>(v.kind), v.flags, {v.c[0], v.c[1], v.c[2], v.c[3]}};
  return c;
}

HostErr newCustomColor(const HostCustomColor* color, HostUnicodeString name,
                       HostCustomColorHandle* out) {
  HostErr r = hosterr::kBadParameter;
  CustomColorRef c;
  // `r` starts as kBadParameter, so a null argument skips the creation and goes straight to the
  // log.
  if (color && out) r = res().newCustomColor(currentDoc(), nameOf(name), fromHost(*color), c);
  if (!r) {
    *out = handleOf<HostCustomColorHandle>(c);
    // Sent after the handle is written and only on success, so a refused call causes no notice.
    notifyChange(kCustomColorChanged, currentDoc());
  }
  QX_CC("new custom color", r);
}

HostErr deleteCustomColor(HostCustomColorHandle h) {
  QX_CC("delete custom color", res().deleteCustomColor(refOf<CustomColorRef>(h)));
}

HostErr getCustomColor(HostCustomColorHandle h, HostCustomColor* out) {
  CustomColor v;
  HostErr r = res().customColor(refOf<CustomColorRef>(h), v);
  QX_CC("get custom color", r ? r : put(out, toHost(v)));
}

HostErr setCustomColor(HostCustomColorHandle h, const HostCustomColor* value) {
  HostErr r = value ? res().setCustomColor(refOf<CustomColorRef>(h), fromHost(*value))
                    : hosterr::kBadParameter;
  // Only a definition that was really stored is announced.
  if (!r) notifyChange(kCustomColorChanged, currentDoc());
  QX_CC("set custom color", r);
}

HostErr getCustomColorName(HostCustomColorHandle h, HostUnicodeString name) {
  std::string text;
  HostErr r = res().customColorName(refOf<CustomColorRef>(h), text);
  QX_CC("get custom color name", putName(name, r, text));
}

HostErr setCustomColorName(HostCustomColorHandle h, HostUnicodeString name) {
  QX_CC("set custom color name", res().setCustomColorName(refOf<CustomColorRef>(h), nameOf(name)));
}

HostErr countCustomColors(int32_t* count) {
  QX_CC("count custom colors",
        put(count, static_cast<int32_t>(res().customColors(currentDoc()).size())));
}

HostErr getNthCustomColor(int32_t n, HostCustomColorHandle* out) {
  // The list is fetched again for each call, so an index refers to the document as it is now, not
  // as it was when the colours were counted.
  QX_CC("get nth custom color", nth(res().customColors(currentDoc()), n, out));
}

HostErr getCustomColorByName(HostUnicodeString name, HostCustomColorHandle* out) {
  QX_CC("get custom color by name",
        found(res().customColorByName(currentDoc(), nameOf(name)), out));
}

// A yes or no answer for the current document; it is not logged.
HostBool validateCustomColor(HostCustomColorHandle h) {
  return res().isCurrentDocumentColor(refOf<CustomColorRef>(h)) ? 1 : 0;
}

HostErr getRegistrationColor(HostCustomColorHandle* out) {
  // Tested before the search because both the loop and the creation below write through `out`.
  if (!out) QX_CC("get registration color", hosterr::kBadParameter);
  const DocRef d = currentDoc();
  for (CustomColorRef c : res().customColors(d)) {
    CustomColor v;
    // The flag identifies the registration colour, not its name, so one that was renamed is still
    // found and no second one is made.
    if (res().customColor(c, v) == 0 && (v.flags & hostpaint::kRegistrationColor)) {
      *out = handleOf<HostCustomColorHandle>(c);
      // The macro contains the return, so the first match ends the function here.
      QX_CC("get registration color", hosterr::kNoError);
    }
  }
  // The document has none yet: one is made with all four components at 1 and the flag that the
  // search above looks for, so the next call finds it.
  CustomColor v;
  v.kind = CustomColor::Kind::CMYK;
  for (double& x : v.c) x = 1;
  v.flags = hostpaint::kRegistrationColor;
  CustomColorRef made;
  HostErr r = res().newCustomColor(d, "[Registration]", v, made);
  if (!r) {
    *out = handleOf<HostCustomColorHandle>(made);
    notifyChange(kCustomColorChanged, d);
  }
  QX_CC("get registration color", r);
}

HostErr newCustomColorName(HostUnicodeString name) {
  // `name` is both input and output: it brings the wished name and takes back a free one. Null and
  // empty are treated alike and refused.
  const std::string base = name ? nameOf(name) : std::string();
  HostErr r = base.empty() ? hosterr::kBadParameter : hosterr::kNoError;
  std::string free = base;
  // Numbering starts at 2: if "Spot" is taken, "Spot 2" is tried, then "Spot 3", until no colour
  // of the document has the name.
  for (int n = 2; !r && res().customColorByName(currentDoc(), free); ++n)
    free = base + " " + std::to_string(n);
  // The caller's string is rewritten only when the wished name was taken.
  if (!r && free != base) r = setText(name, utf16(free));
  QX_CC("new custom color name", r);
}

const HostCustomColorSuite kCustomColor =
    SuiteBuilder<HostCustomColorSuite>()
        .set<&HostCustomColorSuite::NewCustomColor>(newCustomColor)
        .set<&HostCustomColorSuite::DeleteCustomColor>(deleteCustomColor)
        .set<&HostCustomColorSuite::GetCustomColor>(getCustomColor)
        .set<&HostCustomColorSuite::SetCustomColor>(setCustomColor)
        .set<&HostCustomColorSuite::GetCustomColorName>(getCustomColorName)
        .set<&HostCustomColorSuite::SetCustomColorName>(setCustomColorName)
        .set<&HostCustomColorSuite::CountCustomColors>(countCustomColors)
        .set<&HostCustomColorSuite::GetNthCustomColor>(getNthCustomColor)
        .set<&HostCustomColorSuite::GetCustomColorByName>(getCustomColorByName)
        .set<&HostCustomColorSuite::ValidateCustomColor>(validateCustomColor)
        .set<&HostCustomColorSuite::NewCustomColorName>(newCustomColorName)
        .set<&HostCustomColorSuite::GetRegistrationColor>(getRegistrationColor)
        .build();

// ---- AI Swatch List Suite and AI Swatch Libraries Suite -------------------------------------

#define QX_SW(op, expr) return logged("swatch list suite", op, (expr))

// A document's swatch list has no object of its own: its handle is the document's reference under
// another type, as getSwatchList makes it. An invalid one becomes an empty reference.
DocRef listDoc(HostSwatchListRef l) {
  DocRef d = refOf<DocRef>(l);
  return model().valid(d) ? d : DocRef{};
}

// A swatch library's list and its swatches: handles of their own kind (the top bit set),
// the library's place (and the swatch's) counted from 1.
constexpr uint64_t kLibraryTag = uint64_t{1} << 63;
// Null means that this is not a library's list, and callers then treat the handle as a document's.
// Tag plus 1 is the first library; a place of 0 or past the end is refused.
const SwatchLibrary* libraryOf(HostSwatchListRef l) {
  const auto bits = reinterpret_cast<uintptr_t>(l);
  const uint64_t n = bits & ~kLibraryTag;
  if (!(bits & kLibraryTag) || n == 0 || n > swatchLibraries().size()) return nullptr;
  return &swatchLibraries()[n - 1];
}
// Does not check `n`, so getNthLibrary tests the range first. Library 0 becomes the tag plus 1,
// which keeps a place of 0 free to mean none.
HostSwatchListRef libraryHandle(size_t n) {
  return reinterpret_cast<HostSwatchListRef>(static_cast<uintptr_t>(kLibraryTag | (n + 1)));
}
HostSwatchRef librarySwatchHandle(const SwatchLibrary& lib, size_t n) {
  // The place comes from pointer subtraction, so `lib` must be an element of swatchLibraries()
  // itself, not a copy. Swatch 4 of library 1 is packed as the tag, 2 in the upper half and 5 in
  // the lower.
  const auto at = static_cast<uint64_t>(&lib - swatchLibraries().data()) + 1;
  return reinterpret_cast<HostSwatchRef>(
      static_cast<uintptr_t>(kLibraryTag | (at << 32) | (n + 1)));
}
// Looks at the tag alone. A tagged handle with a bad place is thus still kept from the document's
// swatches, and librarySwatchOf then refuses it.
bool isLibrarySwatch(HostSwatchRef s) {
  return (reinterpret_cast<uintptr_t>(s) & kLibraryTag) != 0;
}
const LibrarySwatch* librarySwatchOf(HostSwatchRef s) {
  const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s));
  if (!(bits & kLibraryTag)) return nullptr;
  // Undoes librarySwatchHandle: the tag is cleared, the upper half is the library and the lower 32
  // bits the swatch, both counted from 1. Each is checked against its list before it is used as an
  // index.
  const uint64_t lib = (bits & ~kLibraryTag) >> 32, n = bits & 0xFFFFFFFFu;
  if (lib == 0 || lib > swatchLibraries().size()) return nullptr;
  const std::vector<LibrarySwatch>& list = swatchLibraries()[lib - 1].swatches;
  return n == 0 || n > list.size() ? nullptr : &list[n - 1];
}

HostErr getSwatchList(HostDocumentHandle document, HostSwatchListRef* list) {
  // Without a document the current one is meant. Either way it must be valid, so the call fails
  // when nothing is open.
  DocRef d = document ? refOf<DocRef>(document) : currentDoc();
  QX_SW("get swatch list",
        model().valid(d) ? put(list, handleOf<HostSwatchListRef>(d)) : hosterr::kBadParameter);
}

HostErr countSwatches(HostSwatchListRef l, int32_t* count) {
  // Libraries are tried first, because a tagged handle holds a place and not a document reference.
  if (const SwatchLibrary* lib = libraryOf(l))
    QX_SW("count swatches", put(count, static_cast<int32_t>(lib->swatches.size())));
  DocRef d = listDoc(l);
  QX_SW("count swatches",
        d ? put(count, static_cast<int32_t>(res().swatchCount(d))) : hosterr::kBadParameter);
}

HostErr getNthSwatch(HostSwatchListRef l, int32_t n, HostSwatchRef* out) {
  if (const SwatchLibrary* lib = libraryOf(l))
    QX_SW("get nth swatch", n < 0 || n >= static_cast<int32_t>(lib->swatches.size())
                                ? hosterr::kBadParameter
                                : put(out, librarySwatchHandle(*lib, static_cast<size_t>(n))));
  // A null swatch, whatever the cause, is reported as kBadParameter.
  const SwatchRef s = res().nthSwatch(listDoc(l), n);
  QX_SW("get nth swatch", s ? put(out, handleOf<HostSwatchRef>(s)) : hosterr::kBadParameter);
}

HostErr insertNthSwatch(HostSwatchListRef l, int32_t n, HostSwatchRef* out) {
  SwatchRef s;
  // A null `out` is refused before the insertion, so no swatch is added that the caller gets no
  // handle for.
  HostErr r = out ? res().insertSwatch(listDoc(l), n, s) : hosterr::kBadParameter;
  QX_SW("insert nth swatch", r ? r : put(out, handleOf<HostSwatchRef>(s)));
}

HostErr removeNthSwatch(HostSwatchListRef l, int32_t n) {
  QX_SW("remove nth swatch", res().removeSwatch(listDoc(l), n));
}

HostErr getSwatchName(HostSwatchRef s, HostUnicodeString name) {
  // The tag has to be tested before refOf, since a library swatch is not a reference into the
  // document's resources.
  if (isLibrarySwatch(s)) {
    const LibrarySwatch* one = librarySwatchOf(s);
    QX_SW("get swatch name", one ? setText(name, utf16(one->name)) : hosterr::kBadParameter);
  }
  std::string text;
  HostErr r = res().swatchName(refOf<SwatchRef>(s), text);
  QX_SW("get swatch name", putName(name, r, text));
}

HostErr setSwatchName(HostSwatchRef s, HostUnicodeString name) {
  QX_SW("set swatch name", res().setSwatchName(refOf<SwatchRef>(s), nameOf(name)));
}

HostErr getAIColor(HostSwatchRef s, HostColor* color) {
  if (isLibrarySwatch(s)) {
    const LibrarySwatch* one = librarySwatchOf(s);
    QX_SW("get swatch color", one ? put(color, one->color) : hosterr::kBadParameter);
  }
  // The colour is read into a local first, so the caller's colour stays as it was when the swatch
  // is unknown.
  HostColor c;
  HostErr r = res().swatchColor(refOf<SwatchRef>(s), c);
  QX_SW("get swatch color", r ? r : put(color, c));
}

HostErr setAIColor(HostSwatchRef s, const HostColor* color) {
  QX_SW("set swatch color",
        color ? res().setSwatchColor(refOf<SwatchRef>(s), *color) : hosterr::kBadParameter);
}

HostErr getSwatchByName(HostSwatchListRef l, HostUnicodeString name, HostSwatchRef* out) {
  if (const SwatchLibrary* lib = libraryOf(l)) {
    const std::string wanted = nameOf(name);
    // Names must match exactly, and the first match in library order wins. A library without a
    // match gives kNotFound and does not go on to the document.
    for (size_t n = 0; n < lib->swatches.size(); ++n)
      if (lib->swatches[n].name == wanted)
        QX_SW("get swatch by name", put(out, librarySwatchHandle(*lib, n)));
    QX_SW("get swatch by name", hosterr::kNotFound);
  }
  DocRef d = listDoc(l);
  QX_SW("get swatch by name",
        d ? found(res().swatchByName(d, nameOf(name)), out) : hosterr::kBadParameter);
}

const HostSwatchListSuite kSwatchList =
    SuiteBuilder<HostSwatchListSuite>()
        .set<&HostSwatchListSuite::GetSwatchList>(getSwatchList)
        .set<&HostSwatchListSuite::CountSwatches>(countSwatches)
        .set<&HostSwatchListSuite::GetNthSwatch>(getNthSwatch)
        .set<&HostSwatchListSuite::InsertNthSwatch>(insertNthSwatch)
        .set<&HostSwatchListSuite::RemoveNthSwatch>(removeNthSwatch)
        .set<&HostSwatchListSuite::GetSwatchName>(getSwatchName)
        .set<&HostSwatchListSuite::SetSwatchName>(setSwatchName)
        .set<&HostSwatchListSuite::GetAIColor>(getAIColor)
        .set<&HostSwatchListSuite::SetAIColor>(setAIColor)
        .set<&HostSwatchListSuite::GetSwatchByName>(getSwatchByName)
        .build();

// This macro holds the return, as do its siblings for the other suites: a bare use ends the
// function, even within an if or a loop.
#define QX_SL(op, expr) return logged("swatch libraries suite", op, (expr))

// The selected swatches outside the selected groups.
std::vector<SwatchRef> selectedOutsideGroups() {
  std::vector<SwatchRef> sel = res().selectedSwatches(currentDoc());
  const std::vector<SwatchGroupRef> groups = res().selectedSwatchGroups(currentDoc());
  // A swatch goes only when its group is itself selected. One in no group, or in a group that is
  // not selected, stays. This keeps the swatches of selected groups from being counted on both
  // sides by countSelectedSwatches.
  std::erase_if(sel, [&](SwatchRef s) {
    int at = 0;
    const SwatchGroupRef g = res().groupOf(s, at);
    return g && std::find(groups.begin(), groups.end(), g) != groups.end();
  });
  return sel;
}

HostErr countSelectedSwatches(int32_t* listSwatches, int32_t* groupSwatches) {
  HostErr r = listSwatches && groupSwatches ? hosterr::kNoError : hosterr::kBadParameter;
  if (!r) {
    *listSwatches = static_cast<int32_t>(selectedOutsideGroups().size());
    // Counts every swatch of the selected groups, whether or not it was picked singly.
    size_t inGroups = 0;
    for (SwatchGroupRef g : res().selectedSwatchGroups(currentDoc()))
      inGroups += res().groupSwatches(g).size();
    *groupSwatches = static_cast<int32_t>(inGroups);
  }
  QX_SL("count selected swatches", r);
}

HostErr getSelectedSwatchColors(HostColor* colors, int32_t count) {
  std::vector<SwatchRef> sel = selectedOutsideGroups();
  // The caller may ask for fewer colours than are selected and gets the first ones; asking for
  // more is refused before anything is written.
  HostErr r = colors && count >= 0 && count <= static_cast<int32_t>(sel.size())
                  ? hosterr::kNoError
                  : hosterr::kBadParameter;
  // Stops at the first swatch that fails; colours already written before it stay in the caller's
  // array.
  for (int32_t i = 0; !r && i < count; ++i) r = res().swatchColor(sel[i], colors[i]);
  QX_SL("get selected swatch colors", r);
}

int32_t countSelectedSwatchGroups() {
  const auto n = static_cast<int32_t>(res().selectedSwatchGroups(currentDoc()).size());
  // The function returns the count itself, so the logged code is dropped here.
  logged("swatch libraries suite", "count selected swatch groups", hosterr::kNoError);
  return n;
}

HostErr getSelectedSwatchGroups(HostSwatchGroupRef* groups, int32_t count) {
  const std::vector<SwatchGroupRef> sel = res().selectedSwatchGroups(currentDoc());
  // The same rule as for the colours: the array may be shorter than the selection but not longer,
  // and it must be given even for a count of 0.
  HostErr r = groups && count >= 0 && count <= static_cast<int32_t>(sel.size())
                  ? hosterr::kNoError
                  : hosterr::kBadParameter;
  for (int32_t i = 0; !r && i < count; ++i) groups[i] = handleOf<HostSwatchGroupRef>(sel[i]);
  QX_SL("get selected swatch groups", r);
}

HostErr selectSwatchGroup(HostSwatchGroupRef g, HostBool extend) {
  QX_SL("select swatch group", res().selectSwatchGroup(refOf<SwatchGroupRef>(g), extend != 0));
}

HostErr selectSwatch(HostSwatchRef s, HostBool extend) {
  QX_SL("select swatch", res().selectSwatch(refOf<SwatchRef>(s), extend != 0));
}

HostErr deselectAllSwatches() {
  res().deselectSwatches(currentDoc());
  QX_SL("deselect all swatches", hosterr::kNoError);
}

HostErr countLibraries(int32_t* count) {
  QX_SL("count libraries", put(count, static_cast<int32_t>(swatchLibraries().size())));
}

HostErr getNthLibrary(int32_t n, HostSwatchListRef* list) {
  // The range is checked here because libraryHandle packs whatever place it is given.
  QX_SL("get nth library", n < 0 || n >= static_cast<int32_t>(swatchLibraries().size())
                               ? hosterr::kBadParameter
                               : put(list, libraryHandle(static_cast<size_t>(n))));
}

HostErr findNamedColor(HostUnicodeString name, HostCustomColor* definition) {
  // A missing name and an unknown one both end as kNotFound; only a null `definition` for a known
  // name is a bad parameter.
  const LibraryColor* c = name ? findLibraryColor(nameOf(name)) : nullptr;
  QX_SL("find named color", c ? put(definition, toHost(c->definition)) : hosterr::kNotFound);
}

HostErr getSelectedSwatch(HostSwatchRef* swatch) {
  const std::vector<SwatchRef> sel = selectedOutsideGroups();
  HostErr r = swatch ? hosterr::kNoError : hosterr::kBadParameter;
  // The answer must be unambiguous: exactly one swatch and no selected group. Two swatches, or one
  // swatch beside a group, give kNotFound. The size test also guarantees that front() below has an
  // element.
  if (!r && (sel.size() != 1 || !res().selectedSwatchGroups(currentDoc()).empty()))
    r = hosterr::kNotFound;
  if (!r) *swatch = handleOf<HostSwatchRef>(sel.front());
  QX_SL("get selected swatch", r);
}

const HostSwatchLibrariesSuite kSwatchLibraries =
    SuiteBuilder<HostSwatchLibrariesSuite>()
        .set<&HostSwatchLibrariesSuite::CountSelectedSwatches>(countSelectedSwatches)
        .set<&HostSwatchLibrariesSuite::GetSelectedSwatchColors>(getSelectedSwatchColors)
        .set<&HostSwatchLibrariesSuite::SelectSwatch>(selectSwatch)
        .set<&HostSwatchLibrariesSuite::DeselectAllSwatches>(deselectAllSwatches)
        .set<&HostSwatchLibrariesSuite::CountSelectedSwatchGroups>(countSelectedSwatchGroups)
        .set<&HostSwatchLibrariesSuite::GetSelectedSwatchGroups>(getSelectedSwatchGroups)
        .set<&HostSwatchLibrariesSuite::SelectSwatchGroup>(selectSwatchGroup)
        .set<&HostSwatchLibrariesSuite::CountLibraries>(countLibraries)
        .set<&HostSwatchLibrariesSuite::GetNthLibrary>(getNthLibrary)
        .set<&HostSwatchLibrariesSuite::FindNamedColor>(findNamedColor)
        .set<&HostSwatchLibrariesSuite::GetSelectedSwatch>(getSelectedSwatch)
        .build();

// ---- AI Swatch Group Suite ------------------------------------------------------------------

#define QX_SG(op, expr) return logged("swatch group suite", op, (expr))

// Only converts the handle. res().groupOf is a different question: which group a swatch lies in.
SwatchGroupRef groupOf(HostSwatchGroupRef g) { return refOf<SwatchGroupRef>(g); }

HostErr newSwatchGroup(HostSwatchListRef l, HostUnicodeString name, HostSwatchGroupRef* out) {
  SwatchGroupRef g;
  // A group may be made without a name, in which case an empty one is passed on. A null `out` is
  // refused before anything is created.
  HostErr r = out ? res().newSwatchGroup(listDoc(l), name ? nameOf(name) : std::string(), g)
                  : hosterr::kBadParameter;
  QX_SG("new swatch group", r ? r : put(out, handleOf<HostSwatchGroupRef>(g)));
}

HostErr removeSwatchGroup(HostSwatchListRef l, HostSwatchGroupRef g, HostBool deleteSwatches) {
  const std::vector<SwatchGroupRef> groups = res().swatchGroups(listDoc(l));
  // The group must be one of this list's own, so a group of another document is refused even if
  // its handle is valid.
  QX_SG("remove swatch group", std::find(groups.begin(), groups.end(), groupOf(g)) == groups.end()
                                   ? hosterr::kBadParameter
                                   : res().removeSwatchGroup(groupOf(g), deleteSwatches != 0));
}

HostErr countSwatchGroups(HostSwatchListRef l, int32_t* count) {
  const DocRef d = listDoc(l);
  // The document is tested first, so an unknown list is an error and not a count of 0.
  QX_SG("count swatch groups", d ? put(count, static_cast<int32_t>(res().swatchGroups(d).size()))
                                 : hosterr::kBadParameter);
}

HostErr getNthSwatchGroup(HostSwatchListRef l, int32_t n, HostSwatchGroupRef* out) {
  QX_SG("get nth swatch group", nth(res().swatchGroups(listDoc(l)), n, out));
}

HostErr getSwatchGroupName(HostSwatchGroupRef g, HostUnicodeString name) {
  std::string text;
  HostErr r = res().swatchGroupName(groupOf(g), text);
  QX_SG("get swatch group name", putName(name, r, text));
}

HostErr setSwatchGroupName(HostSwatchGroupRef g, HostUnicodeString name) {
  QX_SG("set swatch group name", res().setSwatchGroupName(groupOf(g), nameOf(name)));
}

HostErr getSwatchGroupKind(HostSwatchGroupRef g, int32_t* kind) {
  int32_t k = 0;
  // `k` receives the kind first; the caller's variable is written only when the group was found.
  HostErr r = res().swatchGroupKind(groupOf(g), k);
  QX_SG("get swatch group kind", r ? r : put(kind, k));
}

HostErr setSwatchGroupKind(HostSwatchGroupRef g, int32_t kind) {
  QX_SG("set swatch group kind", res().setSwatchGroupKind(groupOf(g), kind));
}

HostBool canContainKind(HostSwatchGroupRef g, int32_t kind) {
  const bool ok = res().groupTakes(groupOf(g), kind);
  // A "no" is an answer and not a failure, so the log entry is kNoError either way.
  logged("swatch group suite", "can contain kind", hosterr::kNoError);
  return ok ? 1 : 0;
}

HostErr countGroupSwatches(HostSwatchGroupRef g, int32_t* count) {
  QX_SG("count swatches",
        res().valid(groupOf(g))
            ? put(count, static_cast<int32_t>(res().groupSwatches(groupOf(g)).size()))
            : hosterr::kBadParameter);
}

HostErr getNthGroupSwatch(HostSwatchGroupRef g, int32_t n, HostSwatchRef* out) {
  QX_SG("get nth swatch", nth(res().groupSwatches(groupOf(g)), n, out));
}

HostErr insertNthGroupSwatch(HostSwatchGroupRef g, const HostColor* color, int32_t n,
                             HostSwatchRef* out) {
  SwatchRef s;
  HostErr r =
      color && out ? res().insertGroupSwatch(groupOf(g), n, *color, s) : hosterr::kBadParameter;
  QX_SG("insert nth swatch", r ? r : put(out, handleOf<HostSwatchRef>(s)));
}

HostErr removeNthGroupSwatch(HostSwatchGroupRef g, int32_t n, HostBool deleteSwatch) {
  QX_SG("remove nth swatch", res().removeGroupSwatch(groupOf(g), n, deleteSwatch != 0));
}

HostErr locateSwatch(HostSwatchRef s, HostSwatchGroupRef* group, int32_t* index) {
  if (!group || !index || !res().valid(refOf<SwatchRef>(s)))
    QX_SG("locate swatch", hosterr::kBadParameter);
  int at = -1;
  // A swatch in no group is a success: the caller gets a null group and index -1. The index is
  // taken from `at` only when a group was found.
  const SwatchGroupRef g = res().groupOf(refOf<SwatchRef>(s), at);
  *group = g ? handleOf<HostSwatchGroupRef>(g) : nullptr;
  *index = g ? at : -1;
  QX_SG("locate swatch", hosterr::kNoError);
}

using SG = HostSwatchGroupSuite;
// Some slots share a name with the swatch list suite, such as GetNthSwatch; the functions for
// groups have "Group" in their names so that each table gets its own.
const SG kSwatchGroup = SuiteBuilder<SG>()
                            .set<&SG::NewSwatchGroup>(newSwatchGroup)
                            .set<&SG::RemoveSwatchGroup>(removeSwatchGroup)
                            .set<&SG::CountSwatchGroups>(countSwatchGroups)
                            .set<&SG::GetNthSwatchGroup>(getNthSwatchGroup)
                            .set<&SG::GetSwatchGroupName>(getSwatchGroupName)
                            .set<&SG::SetSwatchGroupName>(setSwatchGroupName)
                            .set<&SG::GetSwatchGroupKind>(getSwatchGroupKind)
                            .set<&SG::SetSwatchGroupKind>(setSwatchGroupKind)
                            .set<&SG::CanContainKind>(canContainKind)
                            .set<&SG::CountSwatches>(countGroupSwatches)
                            .set<&SG::GetNthSwatch>(getNthGroupSwatch)
                            .set<&SG::InsertNthSwatch>(insertNthGroupSwatch)
                            .set<&SG::RemoveNthSwatch>(removeNthGroupSwatch)
                            .set<&SG::LocateSwatch>(locateSwatch)
                            .build();

// ---- AI Gradient Suite --------------------------------------------------------------------

#define QX_GR(op, expr) return logged("gradient suite", op, (expr))

// Stops are percent on the interface and fractions in the model.
HostGradientStop stopOut(const doc::GradientStop& s) {
  HostGradientStop out{};
  // Copied without scaling: the midpoint is a percentage on both sides. Only the offset changes,
  // so 0.25 goes out as 25.
  out.midPoint = s.midpoint;
  out.rampPoint = s.offset * 100;
  // The ink is preferred over the shown colour, so a stop set as four colours or grey in a CMYK
  // document reads back with the components it was given.
  if (s.inkKind == colorkind::kFour) {
    out.color.kind = colorkind::kFour;
    out.color.c.four = {s.ink[0], s.ink[1], s.ink[2], s.ink[3]};
  } else if (s.inkKind == colorkind::kGray) {
    out.color.kind = colorkind::kGray;
    out.color.c.gray = s.ink[0];
  } else if (s.inkKind == colorkind::kCustom && res().valid(CustomColorRef::fromBits(s.custom))) {
    out.color.kind = colorkind::kCustom;
    // The tint of a custom colour is kept in the first ink component, where stopIn puts it.
    out.color.c.custom = {handleOf<HostCustomColorHandle>(CustomColorRef::fromBits(s.custom)),
                          s.ink[0]};
  } else {
    // A three-colour stop, or one whose custom colour is gone: the colour it shows.
    out.color.kind = colorkind::kThree;
    out.color.c.three = {s.color.r, s.color.g, s.color.b};
  }
  out.opacity = s.opacity;
  return out;
}

HostErr stopIn(const HostGradientStop& in, doc::GradientStop& out) {
  // The ranges are written as negated tests so that NaN, for which each comparison is false, is
  // refused too.
  if (!(in.rampPoint >= 0 && in.rampPoint <= 100) || !(in.midPoint >= 13 && in.midPoint <= 87) ||
      !(in.opacity >= 0 && in.opacity <= 1))
    return hosterr::kBadParameter;
  doc::Paint p;
  // Resolves the colour to what it shows. A gradient or pattern can be a paint but not the colour
  // of a stop, hence the kind test after it.
  if (HostErr e = res().paintOf(in.color, p)) return e;
  if (p.kind != doc::Paint::Kind::Color) return hosterr::kBadParameter;
  // Only the ramp point is divided: 25 becomes an offset of 0.25, while opacity and midpoint are
  // taken as they are.
  out = {in.rampPoint / 100, p.color, in.opacity, in.midPoint};
  // A custom colour stays itself with its tint in every document; `color` is what it shows.
  if (in.color.kind == colorkind::kCustom) {
    // The reference is stored as bits. stopOut turns it back and checks that the colour still
    // exists, falling back to the shown colour when it does not.
    out.inkKind = colorkind::kCustom;
    out.ink[0] = in.color.c.custom.tint;
    out.custom = refOf<CustomColorRef>(in.color.c.custom.color).bits();
    return hosterr::kNoError;
  }
  // A CMYK document's four-colour and grey stops are ink, shown through the profile, as a
  // change of the document to CMYK leaves them.
  if (model().colorModel(currentDoc()) == 2) {
    if (in.color.kind == colorkind::kFour) {
      // The components are kept as given in addition to the colour shown, so reading the stop back
      // does not pass through a conversion.
      const auto& f = in.color.c.four;
      out.inkKind = colorkind::kFour;
      out.ink[0] = f.cyan, out.ink[1] = f.magenta, out.ink[2] = f.yellow, out.ink[3] = f.black;
    } else if (in.color.kind == colorkind::kGray) {
      out.inkKind = colorkind::kGray;
      out.ink[0] = in.color.c.gray;
    }
  }
  return hosterr::kNoError;
}

// The way to a gradient that can be changed. Callers ask for it after their other arguments have
// passed; lookups and checks use the read-only res().gradient.
doc::Gradient* editable(HostGradientHandle h) { return res().editGradient(refOf<GradientRef>(h)); }

HostErr newGradient(HostGradientHandle* out) {
  GradientRef g;
  HostErr r = out ? res().newGradient(currentDoc(), g) : hosterr::kBadParameter;
  QX_GR("new gradient", r ? r : put(out, handleOf<HostGradientHandle>(g)));
}

HostErr deleteGradient(HostGradientHandle h) {
  QX_GR("delete gradient", res().deleteGradient(refOf<GradientRef>(h)));
}

HostErr countGradients(int32_t* count) {
  QX_GR("count gradients",
        put(count, static_cast<int32_t>(res().gradientHandles(currentDoc()).size())));
}

HostErr getNthGradient(int32_t n, HostGradientHandle* out) {
  QX_GR("get nth gradient", nth(res().gradientHandles(currentDoc()), n, out));
}

HostErr getGradientByName(HostUnicodeString name, HostGradientHandle* out) {
  QX_GR("get gradient by name", found(res().gradientByName(currentDoc(), nameOf(name)), out));
}

HostErr getGradientName(HostGradientHandle h, HostUnicodeString name) {
  const doc::Gradient* g = res().gradient(refOf<GradientRef>(h));
  // The name is the gradient's `id`, the same field that setGradientName changes.
  QX_GR("get gradient name", g ? setText(name, utf16(g->id)) : hosterr::kBadParameter);
}

HostErr setGradientName(HostGradientHandle h, HostUnicodeString name) {
  const std::string text = nameOf(name);
  HostErr r = hosterr::kBadParameter;
  GradientRef other = res().gradientByName(currentDoc(), text);
  // A name held by another gradient is refused, but giving a gradient the name it already has is
  // allowed.
  if (other && other != refOf<GradientRef>(h)) {
    r = Resources::kNameTaken;
  } else if (doc::Gradient* g = text.empty() ? nullptr : editable(h)) {
    g->id = text;
    DocRef owner;
    int index = -1;
    // The model is told about the document that owns the gradient, which need not be the current
    // one, and only after the new name is in place.
    if (res().gradientIndex(refOf<GradientRef>(h), owner, index) == hosterr::kNoError)
      Model::current().gradientRenamed(owner);
    r = hosterr::kNoError;
  }
  QX_GR("set gradient name", r);
}

HostErr newGradientName(HostUnicodeString name) {
  // No name to fill, or no document open: 'PARM'.
  const bool open = Model::current().valid(currentDoc());
  QX_GR("new gradient name", !name || !open
                                 ? hosterr::kBadParameter
                                 : setText(name, utf16(res().nextGradientName(currentDoc()))));
}

HostErr getGradientType(HostGradientHandle h, int16_t* type) {
  const doc::Gradient* g = res().gradient(refOf<GradientRef>(h));
  QX_GR("get gradient type",
        g ? put(type, g->radial ? hostpaint::kRadialGradient : hostpaint::kLinearGradient)
          : hosterr::kBadParameter);
}

HostErr setGradientType(HostGradientHandle h, int16_t type) {
  // The type is checked before the gradient is asked for, so an unknown type and an unknown
  // gradient both end as null and as kBadParameter.
  doc::Gradient* g = type == hostpaint::kLinearGradient || type == hostpaint::kRadialGradient
                         ? editable(h)
                         : nullptr;
  if (g) g->radial = type == hostpaint::kRadialGradient;
  QX_GR("set gradient type", g ? hosterr::kNoError : hosterr::kBadParameter);
}

HostErr getGradientStopCount(HostGradientHandle h, int16_t* count) {
  const doc::Gradient* g = res().gradient(refOf<GradientRef>(h));
  QX_GR("get gradient stop count",
        g ? put(count, static_cast<int16_t>(g->stops.size())) : hosterr::kBadParameter);
}

// `end` is exclusive. Its value is computed before the call, so callers guard against a null
// gradient in that argument themselves.
bool stopIndexIn(const doc::Gradient* g, int16_t n, size_t end) {
  return g && n >= 0 && static_cast<size_t>(n) < end;
}

HostErr getNthGradientStop(HostGradientHandle h, int16_t n, HostGradientStop* stop) {
  const doc::Gradient* g = res().gradient(refOf<GradientRef>(h));
  QX_GR("get nth gradient stop", stopIndexIn(g, n, g ? g->stops.size() : 0)
                                     ? put(stop, stopOut(g->stops[n]))
                                     : hosterr::kBadParameter);
}

// Sets or inserts a stop; the stops stay ordered by ramp point (a stop that would break
// the order is refused).
HostErr placeStop(HostGradientHandle h, int16_t n, const HostGradientStop* stop, bool insert) {
  const doc::Gradient* now = res().gradient(refOf<GradientRef>(h));
  doc::GradientStop s;
  // An insertion may also name the place after the last stop: with 2 stops, n = 2 appends, while
  // setting a stop allows only 0 and 1.
  if (!stop || !stopIndexIn(now, n, now ? now->stops.size() + (insert ? 1 : 0) : 0))
    return hosterr::kBadParameter;
  if (HostErr e = stopIn(*stop, s)) return e;
  // The change is tried on a copy, so a stop refused for its order leaves the gradient as it was.
  std::vector<doc::GradientStop> stops = now->stops;
  if (insert) stops.insert(stops.begin() + n, s);
  else stops[n] = s;
  // Equal offsets are allowed, which permits a hard edge. With stops at 0, 50 and 100 percent,
  // inserting 60 at n = 1 is refused because 50 would follow it; at n = 2 it fits.
  for (size_t i = 1; i < stops.size(); ++i)
    if (stops[i].offset < stops[i - 1].offset) return hosterr::kBadParameter;
  // The copy replaces the stops in one step, and the notices follow, so listeners find the new
  // ones in place.
  editable(h)->stops = std::move(stops);
  notifyChange(kSwatchListChangedInternally, currentDoc());
  notices::gradientChanged(currentDoc());
  return hosterr::kNoError;
}

HostErr setNthGradientStop(HostGradientHandle h, int16_t n, const HostGradientStop* stop) {
  QX_GR("set nth gradient stop", placeStop(h, n, stop, false));
}

HostErr insertGradientStop(HostGradientHandle h, int16_t n, const HostGradientStop* stop) {
  QX_GR("insert gradient stop", placeStop(h, n, stop, true));
}

HostErr deleteGradientStop(HostGradientHandle h, int16_t n) {
  const doc::Gradient* now = res().gradient(refOf<GradientRef>(h));
  HostErr r = hosterr::kBadParameter;
  // More than two are required before one is removed, so this call never leaves a gradient with a
  // single stop.
  if (stopIndexIn(now, n, now ? now->stops.size() : 0) && now->stops.size() > 2) {
    doc::Gradient* g = editable(h);
    g->stops.erase(g->stops.begin() + n);
    r = hosterr::kNoError;
    notices::gradientChanged(currentDoc());
  }
  QX_GR("delete gradient stop", r);
}

HostBool validateGradient(HostGradientHandle h) {
  return res().isCurrentDocumentGradient(refOf<GradientRef>(h)) ? 1 : 0;
}

// Where between two stops the colours stand at a fraction t of the way: the midpoint u
// takes half of each, so each side of it is a linear run.
double mixWeight(double t, double u) {
  // With u = 0.25, t = 0.25 gives 0.5 and t = 0.625 gives 0.375 / 0.75 * 0.5 + 0.5 = 0.75. The
  // midpoint must lie strictly between 0 and 1 or one of the divisions has a zero divisor; stopIn
  // admits only 13 to 87 percent.
  return t <= u ? t / u * 0.5 : (t - u) / (1 - u) * 0.5 + 0.5;
}

HostErr gradientColorAt(HostGradientHandle h, double rampPoint, HostColor* color) {
  const doc::Gradient* g = res().gradient(refOf<GradientRef>(h));
  // NaN fails the range test and is refused. The test for an empty list is needed because front()
  // and back() follow.
  if (!g || !color || g->stops.empty() || !(rampPoint >= 0 && rampPoint <= 100))
    QX_GR("get gradient color at", hosterr::kBadParameter);
  const double at = rampPoint / 100;
  const std::vector<doc::GradientStop>& s = g->stops;
  // Up to the first stop its colour holds, and from the last stop on the last colour does. Only
  // places strictly between them are mixed.
  doc::Rgb c = s.front().color;
  if (at >= s.back().offset) {
    c = s.back().color;
  } else if (at > s.front().offset) {
    // Finds the last stop at or before `at`. Because `at` lies before the final stop, the loop
    // ends with a further stop at i + 1 to mix towards.
    size_t i = 0;
    while (i + 1 < s.size() && s[i + 1].offset <= at) ++i;
    const double span = s[i + 1].offset - s[i].offset;
    // For stops at 0 and 100 percent with a midpoint of 25, the place 25 gets weight 0.5, an even
    // mix of both colours.
    const double w = span > 0 ? mixWeight((at - s[i].offset) / span, s[i].midpoint / 100) : 1;
    // The mix is of the shown RGB colours, whatever inks the stops were given in, so the answer is
    // always a three-colour one.
    c = {s[i].color.r + w * (s[i + 1].color.r - s[i].color.r),
         s[i].color.g + w * (s[i + 1].color.g - s[i].color.g),
         s[i].color.b + w * (s[i + 1].color.b - s[i].color.b)};
  }
  color->kind = colorkind::kThree;
  color->c.three = {c.r, c.g, c.b};
  QX_GR("get gradient color at", hosterr::kNoError);
}

const HostGradientSuite kGradient =
    SuiteBuilder<HostGradientSuite>()
        .set<&HostGradientSuite::NewGradient>(newGradient)
        .set<&HostGradientSuite::DeleteGradient>(deleteGradient)
        .set<&HostGradientSuite::CountGradients>(countGradients)
        .set<&HostGradientSuite::GetNthGradient>(getNthGradient)
        .set<&HostGradientSuite::GetGradientByName>(getGradientByName)
        .set<&HostGradientSuite::GetGradientName>(getGradientName)
        .set<&HostGradientSuite::SetGradientName>(setGradientName)
        .set<&HostGradientSuite::GetGradientType>(getGradientType)
        .set<&HostGradientSuite::SetGradientType>(setGradientType)
        .set<&HostGradientSuite::GetGradientStopCount>(getGradientStopCount)
        .set<&HostGradientSuite::GetNthGradientStop>(getNthGradientStop)
        .set<&HostGradientSuite::SetNthGradientStop>(setNthGradientStop)
        .set<&HostGradientSuite::InsertGradientStop>(insertGradientStop)
        .set<&HostGradientSuite::DeleteGradientStop>(deleteGradientStop)
        .set<&HostGradientSuite::ValidateGradient>(validateGradient)
        .set<&HostGradientSuite::GetGradientColorAt>(gradientColorAt)
        .set<&HostGradientSuite::NewGradientName>(newGradientName)
        .build();

// ---- AI Pattern Suite and AI Symbol Suite ---------------------------------------------------

#define QX_PT(op, expr) return logged("pattern suite", op, (expr))
// Pattern and symbol calls log under different names, which is why the shared helpers artName and
// setArtName return their result instead of logging it.
#define QX_SY(op, expr) return logged("symbol suite", op, (expr))

// A pattern or symbol of the current document (the kind asked for), or none.
PatternRef ofKind(HostPatternHandle h, bool symbol) {
  // Patterns and symbols share one handle type, so the kind must be checked: a symbol's handle
  // given to getPatternName becomes an empty reference here and kBadParameter there.
  PatternRef p = refOf<PatternRef>(h);
  return res().valid(p) && res().isSymbol(p) == symbol ? p : PatternRef{};
}

HostErr artName(HostPatternHandle h, bool symbol, HostUnicodeString name) {
  std::string text;
  HostErr r =
      ofKind(h, symbol) ? res().symbolName(refOf<PatternRef>(h), text) : hosterr::kBadParameter;
  return putName(name, r, text);
}

HostErr setArtName(HostPatternHandle h, bool symbol, HostUnicodeString name) {
  PatternRef p = ofKind(h, symbol);
  return p ? res().setArtResourceName(p, nameOf(name)) : hosterr::kBadParameter;
}

HostErr newPattern(HostArtHandle art, HostUnicodeString name, HostPatternHandle* out) {
  PatternRef p;
  // A null `out` is refused before the pattern is made, so no pattern appears that the caller has
  // no handle to.
  HostErr r = out ? res().newPattern(currentDoc(), nameOf(name), refOf<ArtRef>(art), p)
                  : hosterr::kBadParameter;
  QX_PT("new pattern", r ? r : put(out, handleOf<HostPatternHandle>(p)));
}

HostErr deletePattern(HostPatternHandle h) {
  QX_PT("delete pattern", res().deletePattern(refOf<PatternRef>(h)));
}

HostErr countPatterns(int32_t* count) {
  QX_PT("count patterns", put(count, static_cast<int32_t>(res().patterns(currentDoc()).size())));
}

HostErr getNthPattern(int32_t n, HostPatternHandle* out) {
  QX_PT("get nth pattern", nth(res().patterns(currentDoc()), n, out));
}

HostErr getPatternByName(HostUnicodeString name, HostPatternHandle* out) {
  QX_PT("get pattern by name", found(res().patternByName(currentDoc(), nameOf(name)), out));
}

HostErr getPatternName(HostPatternHandle h, HostUnicodeString name) {
  QX_PT("get pattern name", artName(h, false, name));
}

HostErr setPatternName(HostPatternHandle h, HostUnicodeString name) {
  QX_PT("set pattern name", setArtName(h, false, name));
}

HostErr getPatternArt(HostPatternHandle h, HostArtHandle* art) {
  ArtRef a = res().patternArt(refOf<PatternRef>(h));
  QX_PT("get pattern art", a ? put(art, handleOf<HostArtHandle>(a)) : hosterr::kBadParameter);
}

HostErr setPatternArt(HostPatternHandle h, HostArtHandle art) {
  QX_PT("set pattern art", res().setPatternArt(refOf<PatternRef>(h), refOf<ArtRef>(art)));
}

HostErr getPatternTileBounds(HostPatternHandle h, HostRealRect* bounds) {
  ArtRef a = res().patternArt(refOf<PatternRef>(h));
  doc::Rect b;
  // The tile's bounds are those of the art that defines it, so a pattern without art is refused.
  HostErr r = a ? model().artBounds(a, 0, b) : hosterr::kBadParameter;
  QX_PT("get pattern tile bounds",
        r ? r : put(bounds, HostRealRect{b.left, b.top, b.right, b.bottom}));
}

// Isolated art and an edited symbol are other modes and give false here.
HostBool isCurrentlyEditingPattern() { return isolation::mode() == isolation::Mode::Pattern; }

const HostPatternSuite kPattern =
    SuiteBuilder<HostPatternSuite>()
        .set<&HostPatternSuite::NewPattern>(newPattern)
        .set<&HostPatternSuite::DeletePattern>(deletePattern)
        .set<&HostPatternSuite::CountPatterns>(countPatterns)
        .set<&HostPatternSuite::GetNthPattern>(getNthPattern)
        .set<&HostPatternSuite::GetPatternByName>(getPatternByName)
        .set<&HostPatternSuite::GetPatternName>(getPatternName)
        .set<&HostPatternSuite::SetPatternName>(setPatternName)
        .set<&HostPatternSuite::GetPatternArt>(getPatternArt)
        .set<&HostPatternSuite::SetPatternArt>(setPatternArt)
        .set<&HostPatternSuite::GetPatternTileBounds>(getPatternTileBounds)
        .set<&HostPatternSuite::IsCurrentlyEditingPattern>(isCurrentlyEditingPattern)
        .build();

HostErr countSymbols(int32_t* count) {
  QX_SY("count symbols", put(count, static_cast<int32_t>(res().symbols(currentDoc()).size())));
}

HostErr getNthSymbol(int32_t n, HostPatternHandle* out) {
  QX_SY("get nth symbol", nth(res().symbols(currentDoc()), n, out));
}

HostErr getSymbolByName(HostUnicodeString name, HostPatternHandle* out) {
  QX_SY("get symbol by name", found(res().symbolByName(currentDoc(), nameOf(name)), out));
}

// A new symbol of a copy of `art`; without a name the first free "New Symbol N" from 1.
HostErr makeSymbol(HostArtHandle art, HostUnicodeString name, SymbolRef& s) {
  std::string given = name ? nameOf(name) : std::string();
  // Names are looked for only when none was passed: with "New Symbol 1" taken, the second turn
  // gives "New Symbol 2" and the loop ends. An empty string that was passed goes on to newSymbol
  // as it is.
  for (int n = 1; !name && given.empty(); ++n)
    if (!res().symbolByName(currentDoc(), "New Symbol " + std::to_string(n)))
      given = "New Symbol " + std::to_string(n);
  return res().newSymbol(currentDoc(), given, refOf<ArtRef>(art), s);
}

HostErr newSymbol(HostArtHandle art, HostUnicodeString name, HostPatternHandle* out) {
  SymbolRef s;
  // Tested first, so that no symbol is created without a place for its handle.
  HostErr r = out ? makeSymbol(art, name, s) : hosterr::kBadParameter;
  if (!r) {
    *out = handleOf<HostPatternHandle>(s);
    notifyChange(kSymbolSetChanged, currentDoc());
  }
  QX_SY("new symbol", r);
}

// The registration point of `art`: its coordinates' origin or a point of its bounds.
HostErr registrationPoint(ArtRef art, int16_t point, doc::Point& at) {
  if (point < hostsymbol::kRegistrationArtOrigin || point > hostsymbol::kRegistrationBottomRight)
    return hosterr::kBadParameter;
  at = {0, 0};
  // The origin needs no bounds, so this choice works for empty art too; the others have to measure
  // it.
  if (point == hostsymbol::kRegistrationArtOrigin) return hosterr::kNoError;
  doc::Rect b;
  if (HostErr e = model().artBounds(art, 0, b)) return e;
  if (b.empty()) return hosterr::kBadParameter;
  // The points are numbered row by row from 1 at the top left. Point 6 gives column 5 % 3 = 2 and
  // row 5 / 3 = 1, the middle of the right side.
  const int column = (point - 1) % 3, row = (point - 1) / 3;
  at.x = column == 0 ? b.left : column == 1 ? (b.left + b.right) / 2 : b.right;
  at.y = row == 0 ? b.top : row == 1 ? (b.top + b.bottom) / 2 : b.bottom;
  return hosterr::kNoError;
}

HostErr newSymbolWithRegistration(HostArtHandle art, HostUnicodeString name, int16_t point,
                                  HostBool moveToOrigin, HostBool replaceArt,
                                  HostPatternHandle* out) {
  const ArtRef source = refOf<ArtRef>(art);
  doc::Point at{0, 0};
  SymbolRef s;
  // The point is worked out before the symbol is made, so a bad point or empty art fails with
  // nothing to undo.
  HostErr r =
      out && model().valid(source) ? registrationPoint(source, point, at) : hosterr::kBadParameter;
  if (!r) r = makeSymbol(art, name, s);
  // Moves the registration point to the origin: for a point at (100, 50) the shift is (-100, -50).
  // It is applied to the symbol's definition, not to the source art.
  const doc::Matrix toOrigin{1, 0, 0, 1, -at.x, -at.y};
  if (!r && moveToOrigin)
    r = model().transformArt(res().symbolDefinition(s), toOrigin, 1, doc::xform::kObjects);
  if (!r && replaceArt) {
    // The instance draws the definition back where the art was.
    ArtRef instance;
    // The opposite shift, so the instance appears where the art was. If the definition was not
    // moved, the identity matrix does the same.
    const doc::Matrix back =
        moveToOrigin ? doc::Matrix{1, 0, 0, 1, at.x, at.y} : doc::Matrix{1, 0, 0, 1, 0, 0};
    // The instance is placed relative to the source, so the source can be disposed of only
    // afterwards. If the placing fails, the source art is kept.
    r = res().placeSymbol(s, back, instance, doc::PaintOrder::Above, source);
    if (!r) r = model().disposeArt(source);
  }
  // A failure after the symbol was made takes the symbol back out, so a failed call gives no
  // handle and sends no notice.
  if (s && r) {
    res().deleteSymbol(s);
    s = {};
  }
  if (!r) {
    *out = handleOf<HostPatternHandle>(s);
    notifyChange(kSymbolSetChanged, currentDoc());
  }
  QX_SY("new symbol with registration", r);
}

HostErr symbolCenterPointVisible(HostPatternHandle h, HostBool* visible) {
  bool on = false;
  HostErr r =
      visible ? res().symbolCenterPointVisible(refOf<SymbolRef>(h), on) : hosterr::kBadParameter;
  // The answer goes through the local `on`, so the caller's variable changes only on success.
  if (!r) *visible = on ? 1 : 0;
  QX_SY("get symbol center point visible", r);
}

HostErr setSymbolCenterPointVisible(HostPatternHandle h, HostBool visible) {
  QX_SY("set symbol center point visible",
        res().setSymbolCenterPointVisible(refOf<SymbolRef>(h), visible != 0));
}

HostErr deleteSymbol(HostPatternHandle h) {
  // The document is noted before the deletion and named in the notice after it.
  DocRef d = currentDoc();
  HostErr r = res().deleteSymbol(refOf<SymbolRef>(h));
  if (!r) notifyChange(kSymbolSetChanged, d);
  QX_SY("delete symbol", r);
}

HostErr getSymbolDefinition(HostPatternHandle h, HostArtHandle* art) {
  ArtRef a = res().symbolDefinition(refOf<SymbolRef>(h));
  QX_SY("get symbol definition", a ? put(art, handleOf<HostArtHandle>(a)) : hosterr::kBadParameter);
}

HostErr setSymbolDefinition(HostPatternHandle h, HostArtHandle art) {
  // A pattern's handle is not a symbol's.
  const HostErr r = ofKind(h, true)
                        ? res().setSymbolDefinition(refOf<SymbolRef>(h), refOf<ArtRef>(art))
                        : hosterr::kBadParameter;
  if (!r) notifyChange(kSymbolSetChanged, currentDoc());
  QX_SY("set symbol definition", r);
}

HostErr getSymbolName(HostPatternHandle h, HostUnicodeString name) {
  QX_SY("get symbol name", artName(h, true, name));
}

HostErr setSymbolName(HostPatternHandle h, HostUnicodeString name) {
  const HostErr r = setArtName(h, true, name);
  // The resources' code for a taken name is translated into the symbol suite's own; other results
  // pass unchanged.
  QX_SY("set symbol name", r == Resources::kNameTaken ? hostsymbol::kNameInUse : r);
}

HostErr placeSymbol(HostPatternHandle h, const HostRealMatrix* m, HostArtHandle* instance) {
  ArtRef a;
  // The matrix is dereferenced in the call and the handle written after it, so both pointers are
  // tested before an instance is placed.
  HostErr r = m && instance ? res().placeSymbol(refOf<SymbolRef>(h),
                                                {m->a, m->b, m->c, m->d, m->tx, m->ty}, a)
                            : hosterr::kBadParameter;
  QX_SY("place symbol", r ? r : put(instance, handleOf<HostArtHandle>(a)));
}

HostErr newInstanceCenteredAtPoint(HostPatternHandle h, HostRealPoint center, int16_t order,
                                   HostArtHandle prep, HostArtHandle* instance) {
  const SymbolRef s = ofKind(h, true);
  doc::Rect b;
  // The bounds of the definition are needed to find its centre, so a handle that is not a symbol's
  // stops here.
  HostErr r =
      instance && s ? model().artBounds(res().symbolDefinition(s), 0, b) : hosterr::kBadParameter;
  ArtRef a;
  if (!r)
    r = res().placeSymbol(
        s, {1, 0, 0, 1, center.h - (b.left + b.right) / 2, center.v - (b.top + b.bottom) / 2}, a,
        static_cast<doc::PaintOrder>(order), refOf<ArtRef>(prep));
  QX_SY("new instance centered at point", r ? r : put(instance, handleOf<HostArtHandle>(a)));
}

HostErr getSymbolOfInstance(HostArtHandle instance, HostPatternHandle* out) {
  // Art that is no symbol's instance gives kNotFound here, whereas the matrix calls below refuse
  // it as a bad parameter.
  QX_SY("get symbol of instance", found(res().symbolOf(refOf<ArtRef>(instance)), out));
}

HostErr getInstanceMatrix(HostArtHandle instance, HostRealMatrix* matrix) {
  Model::Record rec;
  // Asking for the symbol first limits the call to instances, so the matrix of other art is not
  // given out.
  HostErr r = res().symbolOf(refOf<ArtRef>(instance)) ? model().record(refOf<ArtRef>(instance), rec)
                                                      : hosterr::kBadParameter;
  const doc::Matrix& m = rec.matrix;
  QX_SY("get instance matrix", r ? r : put(matrix, HostRealMatrix{m.a, m.b, m.c, m.d, m.tx, m.ty}));
}

HostErr setInstanceMatrix(HostArtHandle instance, const HostRealMatrix* matrix) {
  ArtRef a = refOf<ArtRef>(instance);
  Model::Record rec;
  HostErr r = matrix && res().symbolOf(a) ? model().record(a, rec) : hosterr::kBadParameter;
  if (!r) {
    // The whole record is read, only its matrix replaced, and the record written back, so the
    // instance's other data is kept.
    rec.matrix = {matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty};
    r = model().setRecord(a, rec);
  }
  QX_SY("set instance matrix", r);
}

HostErr breakLinkToSymbol(HostArtHandle instance, HostArtHandle* art) {
  ArtRef a;
  // A null `art` is refused before the link is broken, as the caller would otherwise lose track of
  // the resulting art.
  HostErr r = art ? res().breakLink(refOf<ArtRef>(instance), a) : hosterr::kBadParameter;
  QX_SY("break link to symbol", r ? r : put(art, handleOf<HostArtHandle>(a)));
}

HostBool validateSymbol(HostPatternHandle h) {
  SymbolRef s = ofKind(h, true);
  // Beyond being a symbol it must have a definition, and that definition must belong to the
  // current document.
  return s && res().symbolDefinition(s) &&
                 model().documentOf(res().symbolDefinition(s)) == currentDoc()
             ? 1
             : 0;
}

HostBool inSymbolEditingMode() { return isolation::mode() == isolation::Mode::Symbol; }
HostErr getEditedSymbol(HostPatternHandle* symbol) {
  // Outside symbol editing the call succeeds with null. The mode is tested because editedResource
  // also holds the pattern while one is being edited.
  QX_SY("get edited symbol",
        put(symbol, inSymbolEditingMode() ? isolation::editedResource() : nullptr));
}

const HostSymbolSuite kSymbol =
    SuiteBuilder<HostSymbolSuite>()
        .set<&HostSymbolSuite::CountSymbols>(countSymbols)
        .set<&HostSymbolSuite::GetNthSymbol>(getNthSymbol)
        .set<&HostSymbolSuite::GetSymbolByName>(getSymbolByName)
        .set<&HostSymbolSuite::NewSymbol>(newSymbol)
        .set<&HostSymbolSuite::DeleteSymbol>(deleteSymbol)
        .set<&HostSymbolSuite::GetSymbolDefinition>(getSymbolDefinition)
        .set<&HostSymbolSuite::GetSymbolName>(getSymbolName)
        .set<&HostSymbolSuite::SetSymbolName>(setSymbolName)
        .set<&HostSymbolSuite::PlaceSymbol>(placeSymbol)
        .set<&HostSymbolSuite::GetSymbolOfInstance>(getSymbolOfInstance)
        .set<&HostSymbolSuite::GetInstanceMatrix>(getInstanceMatrix)
        .set<&HostSymbolSuite::SetInstanceMatrix>(setInstanceMatrix)
        .set<&HostSymbolSuite::BreakLinkToSymbol>(breakLinkToSymbol)
        .set<&HostSymbolSuite::ValidateSymbol>(validateSymbol)
        .set<&HostSymbolSuite::InSymbolEditingMode>(inSymbolEditingMode)
        .set<&HostSymbolSuite::GetEditedSymbol>(getEditedSymbol)
        .set<&HostSymbolSuite::NewInstanceCenteredAtPoint>(newInstanceCenteredAtPoint)
        .set<&HostSymbolSuite::NewSymbolWithRegistration>(newSymbolWithRegistration)
        .set<&HostSymbolSuite::GetSymbolCenterPointVisible>(symbolCenterPointVisible)
        .set<&HostSymbolSuite::SetSymbolCenterPointVisible>(setSymbolCenterPointVisible)
        .set<&HostSymbolSuite::SetSymbolDefinition>(setSymbolDefinition)
        .build();

// ---- AI Paint Style Suite -------------------------------------------------------------------

HostBool displayColorPicker(HostColor* color) {
  // The answer is taken from Resources, and only when there is a colour to write it to.
  std::optional<HostColor> answer = color ? res().takePickerAnswer() : std::nullopt;
  // No answer and an answer the document cannot use are treated alike, as cancelled, and the
  // caller's colour stays as it was.
  const bool accepted = answer && res().checkColor(currentDoc(), *answer) == hosterr::kNoError;
  if (accepted) *color = *answer;
  logged("paint style suite", accepted ? "color picker accepted" : "color picker cancelled",
         hosterr::kNoError);
  return accepted ? 1 : 0;
}

HostErr setActiveColor(const HostColor* color, HostBool) {
  doc::Paint p;
  // The colour is resolved to a paint once, before the loop, so an unusable colour changes no art.
  HostErr r = color ? res().paintOf(*color, p) : hosterr::kBadParameter;
  if (!r && color->kind == colorkind::kGradient && !color->c.gradient.gradient)
    r = hosterr::kBadParameter;  // the default gradient is not one of the document's
  const DocRef d = currentDoc();
  // Goes over the selected art of the current document; with nothing selected the call succeeds
  // without a change.
  if (!r)
    for (ArtRef a :
         model().matching(d, {doc::MatchSpec{-1, doc::attr::kSelected, doc::attr::kSelected}})) {
      doc::Style st;
      // Art that has no style to give is passed over and does not fail the call.
      if (model().style(a, st) != hosterr::kNoError) continue;
      (paintFocus() == PaintFocus::Stroke ? st.stroke : st.fill) = p;
      // The first style that cannot be stored ends the loop with its error; art handled before it
      // keeps the new paint.
      if ((r = model().setStyle(a, st))) break;
    }
  return logged("paint style suite", "set active color", r);
}

HostBool isFillActive() { return paintFocus() == PaintFocus::Fill ? 1 : 0; }

HostErr setFillActive(HostBool fill) {
  // Setting the side that is already active is logged but causes no notice, as setPaintFocus
  // ignores it.
  setPaintFocus(fill ? PaintFocus::Fill : PaintFocus::Stroke);
  return logged("paint style suite", fill ? "fill made active" : "stroke made active",
                hosterr::kNoError);
}

const HostPaintStyleSuite kPaintStyle =
    SuiteBuilder<HostPaintStyleSuite>()
        .set<&HostPaintStyleSuite::DisplayColorPicker>(displayColorPicker)
        .set<&HostPaintStyleSuite::SetActiveColor>(setActiveColor)
        .set<&HostPaintStyleSuite::IsFillActive>(isFillActive)
        .set<&HostPaintStyleSuite::SetFillActive>(setFillActive)
        .build();

}  // namespace

// The tables are constants at namespace scope, so the addresses given to offer stay good for as
// long as the program runs.
void installPaintSuites(Host& host) {
  offer(host, &kCustomColor);
  offer(host, &kSwatchList);
  offer(host, &kSwatchLibraries);
  offer(host, &kSwatchGroup);
  offer(host, &kGradient);
  offer(host, &kPattern);
  offer(host, &kSymbol);
  offer(host, &kPaintStyle);
}

}  // namespace qxhost::detail

namespace qxhost::color {
namespace {
// One value for the whole host and not for each document; setActiveColor reads it to choose
// between fill and stroke.
PaintFocus gPaintFocus = PaintFocus::Fill;
}  // namespace

PaintFocus paintFocus() { return gPaintFocus; }

void setPaintFocus(PaintFocus focus) {
  if (focus == gPaintFocus) return;  // the host announces changes only
  // Stored before the notice goes out, so a listener that asks for the focus gets the new one.
  gPaintFocus = focus;
  notifyChange(::host::notifier::kPaintStyleFillStrokeChanged,
               doc::Model::current().currentDocument());
}

}  // namespace qxhost::color
