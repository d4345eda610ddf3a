// The document suites over the document model (qxhost/Document.h): art, art sets,
// matching art, groups, paths, transforms, UUIDs, layers, artboards, limits, documents
// and the document list. Handles are the model's generation-checked references packed
// into the pointer-sized handle types: a disposed one is refused, never followed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/ArtSuites.h"
#include "host/HostAppSuites.h"
#include "qxhost/ColorModel.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Annotation.h"
#include "qxhost/App.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Notices.h"
#include "host/HostUISuites.h"
#include "qxhost/UI.h"
#include "qxhost/Views.h"

// Artboard properties: a copy of one artboard.
struct HostArtboardPropertiesRec {
  // Held by value, so edits made through the artboard setters stay in this record until abUpdate
  // or abAdd writes it to a document.
  qxhost::doc::Artboard board;
};

namespace qxhost::detail {

using namespace qxhost::doc;

// The one exit for suite calls: it records the suite, the call and its result, then passes the
// result through unchanged, so a return can wrap it. Without a host state the call goes unlogged
// but still answers.
HostErr logged(const char* suite, const char* op, HostErr r) {
  if (State* st = state()) st->logCall(suite, op, r);
  return r;
}

namespace {

// Looked up anew on each use rather than kept, so a suite function works on whatever model is
// current at the time of the call.
Model& model() { return Model::current(); }

// Expands to a return statement, so a line such as "if (!made) QX_ART(...)" leaves the function
// there, and what follows may rely on the check having passed. The macros of the other suites
// further down work the same way with their own suite name.
#define QX_ART(op, expr) return logged("art suite", op, (expr))

// The overloads from here to pt, rect and matrix are the sole crossing between the suite's plain
// types and the model's. Unpacking a handle does not check it: a stale or null handle becomes a
// reference that the model's valid() or the called model function has to refuse.
ArtRef art(HostArtHandle h) { return artOf(h); }
HostArtHandle handle(ArtRef a) { return artHandle(a); }
LayerRef layer(HostLayerHandle h) { return LayerRef::fromBits(reinterpret_cast<uintptr_t>(h)); }
HostLayerHandle handle(LayerRef l) {
  return reinterpret_cast<HostLayerHandle>(static_cast<uintptr_t>(l.bits()));
}
DocRef document(HostDocumentHandle h) { return DocRef::fromBits(reinterpret_cast<uintptr_t>(h)); }
HostDocumentHandle handle(DocRef d) {
  return reinterpret_cast<HostDocumentHandle>(static_cast<uintptr_t>(d.bits()));
}
SetRef artSet(HostArtSet h) { return SetRef::fromBits(reinterpret_cast<uintptr_t>(h)); }
HostArtSet handle(SetRef s) {
  return reinterpret_cast<HostArtSet>(static_cast<uintptr_t>(s.bits()));
}

// Suite points name their fields h and v, model points x and y; the order is the same, so the
// conversion is field by field in both directions.
Point pt(const HostRealPoint& p) { return {p.h, p.v}; }
HostRealPoint pt(const Point& p) { return {p.x, p.y}; }
// Both sides keep the order left, top, right, bottom. The vertical axis points up, so top is the
// larger number: a page 612 wide and 792 high is {0, 792, 612, 0}.
HostRealRect rect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Matrix matrix(const HostRealMatrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Writes an out-parameter only on success.
template <class T, class V>
HostErr out(T* dst, const V& value) {
  // A null destination is reported rather than written to. Callers compute the value first and
  // leave this check to the end, which suits getters; calls that create something test their
  // out-pointer before they start.
  if (!dst) return hosterr::kBadParameter;
  *dst = value;
  return hosterr::kNoError;
}

// Art handles answered for a walk step: none is a null handle and no error.
HostErr step(HostArtHandle a, ArtRef (Model::*f)(ArtRef) const, HostArtHandle* next) {
  // The out-pointer and the starting art are both checked before the walk, so a null handle
  // together with no error can mean just one thing: there is no such neighbour.
  if (!next) return hosterr::kBadParameter;
  if (!model().valid(art(a))) return err::kBadRef;
  *next = handle((model().*f)(art(a)));
  return hosterr::kNoError;
}

// A plain cast without a range check: a number outside the enumeration goes on to the receiver as
// it is. insertLayer has a default case for that.
PaintOrder order(int16_t o) { return static_cast<PaintOrder>(o); }

// ---- AI Art Suite ---------------------------------------------------------------------

HostErr newArt(int16_t type, int16_t paintOrder, HostArtHandle prep, HostArtHandle* made) {
  // Tested before the model is touched: art made without a place to return its handle would stay
  // in the document with the caller unable to name it.
  if (!made) QX_ART("NewArt", hosterr::kBadParameter);
  ArtRef a;
  // With a reference art the new art is placed relative to it, in whichever document that art
  // lives. Without one it goes into the current document, and an empty reference is passed in its
  // place.
  HostErr r = prep ? model().newArt(static_cast<ArtType>(type), order(paintOrder), art(prep), a)
                   : model().newArtIn(model().currentDocument(), static_cast<ArtType>(type),
                                      order(paintOrder), {}, a);
  // The caller's variable is written on success alone, so after an error it still holds what it
  // held before.
  if (!r) *made = handle(a);
  QX_ART("NewArt", r);
}
HostErr disposeArt(HostArtHandle a) { QX_ART("DisposeArt", model().disposeArt(art(a))); }
HostErr reorderArt(HostArtHandle a, int16_t o, HostArtHandle prep) {
  QX_ART("ReorderArt", model().reorderArt(art(a), order(o), art(prep)));
}
// Art copied into another document brings the custom colours its fills and strokes paint
// with: each becomes the target document's colour of the same name, made there with the
// same definition when the target has none.
void bringCustomColors(Model& m, ArtRef copy, DocRef target) {
  // Custom colours are resources of one document, and a paint names its colour by handle. A copied
  // paint would therefore still name a colour of the source document; the walk below rewrites
  // those handles.
  color::Resources& res = color::Resources::current();
  // Answers whether the paint was changed. A colour that cannot be looked up or made in the target
  // leaves the paint as it was and does not stop the rest of the walk.
  const auto remap = [&](Paint& p) {
    if (p.hostKind != colorkind::kCustom) return false;
    HostColor c{};
    // The paint keeps the suite's colour union as raw bytes. They are copied out, the one handle
    // inside is exchanged, and the whole union is copied back, so the other values of the colour,
    // a tint for instance, survive.
    std::memcpy(&c.c, p.hostValues.data(), sizeof c.c);
    const auto from = color::refOf<color::CustomColorRef>(c.c.custom.color);
    const std::vector<color::CustomColorRef> own = res.customColors(target);
    // A colour that already belongs to the target needs no change. This also makes a second visit
    // to the same paint harmless.
    if (std::find(own.begin(), own.end(), from) != own.end()) return false;
    std::string name;
    color::CustomColor definition;
    // Both the name and the definition are needed: the name to find a match in the target, the
    // definition to make the colour when there is none.
    if (res.customColorName(from, name) != 0 || res.customColor(from, definition) != 0)
      return false;
    // The name decides. If the target already has a colour called "Sky", the copy takes it even
    // when its definition differs; if not, "Sky" is made there with the source's definition. Later
    // paints in the same copy then find it by name, so it is made once.
    color::CustomColorRef to = res.customColorByName(target, name);
    if (!to && res.newCustomColor(target, name, definition, to) != 0) return false;
    c.c.custom.color = color::handleOf<HostCustomColorHandle>(to);
    std::memcpy(p.hostValues.data(), &c.c, sizeof c.c);
    return true;
  };
  // A std::function because the lambda calls itself for the children; a plain auto lambda could
  // not name itself.
  const std::function<void(ArtRef)> visit = [&](ArtRef a) {
    Style s;
    if (m.style(a, s) == 0) {
      // Two separate statements on purpose: written as remap(fill) || remap(stroke), a changed
      // fill would skip the stroke.
      const bool fill = remap(s.fill);
      const bool stroke = remap(s.stroke);
      // The style is written back just for art whose paints changed, so other art in the copy is
      // not touched.
      if (fill || stroke) m.setStyle(a, s);
    }
    // Descends whether or not the art itself had a style, since a group's members carry paints of
    // their own.
    for (ArtRef c = m.firstChild(a); c; c = m.nextSibling(c)) visit(c);
  };
  visit(copy);
}

// Copies the art next to or into the reference art. When the copy lands in another document its
// custom colours are moved over before the handle is given out, so the caller does not see paints
// that still name the source document's colours.
HostErr duplicateArt(HostArtHandle a, int16_t o, HostArtHandle prep, HostArtHandle* made) {
  if (!made) QX_ART("DuplicateArt", hosterr::kBadParameter);
  ArtRef c;
  HostErr r = model().duplicateArt(art(a), order(o), art(prep), c);
  if (!r) {
    const DocRef target = model().documentOf(c);
    // Compared by document after the copying, because the reference art, not the source, decides
    // where the copy goes.
    if (target != model().documentOf(art(a))) bringCustomColors(model(), c, target);
    *made = handle(c);
  }
  QX_ART("DuplicateArt", r);
}
// Answers the group that stands for the layer itself, not the first object in it. Callers reach
// the layer's contents by asking for that group's first child.
HostErr firstArtOfLayer(HostLayerHandle l, HostArtHandle* a) {
  if (!model().valid(layer(l))) QX_ART("GetFirstArtOfLayer", err::kBadRef);
  QX_ART("GetFirstArtOfLayer", out(a, handle(model().layerGroup(layer(l)))));
}
// The art is checked first so that a stale handle gives a bad reference error instead of an empty
// layer.
HostErr layerOfArt(HostArtHandle a, HostLayerHandle* l) {
  if (!model().valid(art(a))) QX_ART("GetLayerOfArt", err::kBadRef);
  QX_ART("GetLayerOfArt", out(l, handle(model().layerOf(art(a)))));
}
HostErr artType(HostArtHandle a, int16_t* type) {
  ArtType t;
  HostErr r = model().artType(art(a), t);
  if (!r) r = out(type, static_cast<int16_t>(t));
  QX_ART("GetArtType", r);
}
// The mask in `which` picks the attribute bits to read. The suite uses signed 32-bit numbers and
// the model unsigned ones; the casts keep the bit pattern, so a flag in the top bit passes through
// both ways.
HostErr userAttr(HostArtHandle a, int32_t which, int32_t* value) {
  uint32_t v = 0;
  HostErr r = model().userAttrs(art(a), static_cast<uint32_t>(which), v);
  if (!r) r = out(value, static_cast<int32_t>(v));
  QX_ART("GetArtUserAttr", r);
}
// The mask names the bits to change and the value gives their new state. To clear a flag, name it
// in `which` and leave it out of `value`; bits outside the mask are not meant to change.
HostErr setUserAttr(HostArtHandle a, int32_t which, int32_t value) {
  QX_ART("SetArtUserAttr",
         model().setUserAttrs(art(a), static_cast<uint32_t>(which), static_cast<uint32_t>(value)));
}
HostErr centerPointVisible(HostArtHandle a, HostBool* visible) {
  uint32_t v = 0;
  HostErr r = model().userAttrs(art(a), attr::kCenterPointVisible, v);
  // The model answers the attribute's own bit, which need not be 1, so it is reduced to 1 or 0. A
  // bit above the width of HostBool would otherwise be cut off and read as false.
  if (!r) r = out(visible, static_cast<HostBool>(v ? 1 : 0));
  QX_ART("GetArtCenterPointVisible", r);
}
HostErr setCenterPointVisible(HostArtHandle a, HostBool visible) {
  QX_ART("SetArtCenterPointVisible", model().setUserAttrs(art(a), attr::kCenterPointVisible,
                                                          visible ? attr::kCenterPointVisible : 0));
}
// This and the four walks after it share step() and differ only in the model function they pass,
// so null out-pointers, stale art and the end of a chain behave alike in all five.
HostErr artParent(HostArtHandle a, HostArtHandle* p) {
  QX_ART("GetArtParent", step(a, &Model::parent, p));
}
HostErr firstChild(HostArtHandle a, HostArtHandle* c) {
  QX_ART("GetArtFirstChild", step(a, &Model::firstChild, c));
}
HostErr lastChild(HostArtHandle a, HostArtHandle* c) {
  QX_ART("GetArtLastChild", step(a, &Model::lastChild, c));
}
HostErr sibling(HostArtHandle a, HostArtHandle* s) {
  QX_ART("GetArtSibling", step(a, &Model::nextSibling, s));
}
HostErr priorSibling(HostArtHandle a, HostArtHandle* s) {
  QX_ART("GetArtPriorSibling", step(a, &Model::prevSibling, s));
}
// Strokes count in bounds (option 8) while the host's "includeStrokeInBounds"
// preference is on: the document follows the preference store at every bounds call (a
// missing or non-boolean value leaves the document's setting as it is).
void followStrokePreference(HostArtHandle a) {
  DocRef d = model().documentOf(art(a));
  // Nothing is changed without a host state, which the preference lookup belongs to, or when the
  // art gives no document, as with a stale handle. The bounds call that follows reports the error.
  if (!state() || !d) return;
  const int on = ui::hostBooleanPreference("includeStrokeInBounds");
  // The lookup has three outcomes: negative for a missing or non-boolean value, 0 for off,
  // positive for on. Folding the negative case into off would overwrite the document's setting.
  if (on >= 0) model().setIncludeStrokeInBounds(d, on != 0);
}

// Passes 0 as options and does not consult the stroke preference, unlike boundsUnder.
HostErr artBounds(HostArtHandle a, HostRealRect* b) {
  Rect r;
  HostErr e = model().artBounds(art(a), 0, r);
  if (!e) e = out(b, rect(r));
  QX_ART("GetArtBounds", e);
}
// Shared by the transformed and the rotated bounds. It does not log, so each caller can log under
// its own call name.
HostErr boundsUnder(HostArtHandle a, const HostRealMatrix* m, int32_t flags, HostRealRect* b) {
  Rect r;
  Matrix mx = m ? matrix(*m) : Matrix{};
  // Has to run before the bounds are computed, because the model reads the document's setting
  // while it computes them.
  followStrokePreference(a);
  // A null matrix is passed on as null rather than as an identity matrix, so the model can tell
  // that no transform was asked for.
  HostErr e = model().transformBounds(art(a), m ? &mx : nullptr, static_cast<uint32_t>(flags), r);
  return e ? e : out(b, rect(r));
}
HostErr transformBounds(HostArtHandle a, const HostRealMatrix* m, int32_t flags, HostRealRect* b) {
  QX_ART("GetArtTransformBounds", boundsUnder(a, m, flags, b));
}
// The bounds of the art turned by `angle` (radians, counter-clockwise) about the origin.
HostErr rotatedBounds(HostArtHandle a, double angle, int32_t flags, HostRealRect* b) {
  double c = std::cos(angle), s = std::sin(angle);
  // With x' = a*x + c*y and y' = b*x + d*y, a quarter turn has cosine 0 and sine 1 and gives {0,
  // 1, -1, 0}: the point (1, 0) goes to (0, 1), which is counter-clockwise with the vertical axis
  // up.
  HostRealMatrix m{c, s, -s, c, 0, 0};
  QX_ART("GetArtRotatedBounds", boundsUnder(a, &m, flags, b));
}
// Paths and compound paths with a fill (a stroke) that is not none.
HostBool hasPaint(HostArtHandle a, Paint Style::*which) {
  ArtType t;
  Style st;
  if (model().artType(art(a), t) || (t != ArtType::Path && t != ArtType::CompoundPath) ||
      model().style(art(a), st))
    return 0;
  return (st.*which).kind != Paint::Kind::None;
}
HostBool artHasFill(HostArtHandle a) {
  // The comma first logs and then yields the answer. Calls that return a yes or no have no error
  // code, so 0 is logged whatever they answer.
  return logged("art suite", "ArtHasFill", 0), hasPaint(a, &Style::fill);
}
HostBool artHasStroke(HostArtHandle a) {
  return logged("art suite", "ArtHasStroke", 0), hasPaint(a, &Style::stroke);
}
// The second argument is accepted and not used. Art can exist in the model without being part of
// the document's tree, such as the mask copy made in transferAttributes, and such detached art
// answers false here.
HostBool validArt(HostArtHandle a, HostBool) {
  logged("art suite", "ValidArt", 0);
  return model().valid(art(a)) && !model().isDetached(art(a));
}
HostErr artOrder(HostArtHandle a1, HostArtHandle a2, int16_t* o) {
  // 1: a1 before a2 in document order, 2: after, 3: a1 inside a2, 4: a2 inside a1.
  if (!model().valid(art(a1)) || !model().valid(art(a2)) || !o) QX_ART("GetArtOrder", err::kBadRef);
  // Containment is settled before position. In a walk that meets parents before their children, a
  // container would come first and the answer would be 1 or 2 where 3 or 4 is due.
  for (ArtRef p = model().parent(art(a1)); p; p = model().parent(p))
    if (p == art(a2)) QX_ART("GetArtOrder", out(o, int16_t{3}));
  for (ArtRef p = model().parent(art(a2)); p; p = model().parent(p))
    if (p == art(a1)) QX_ART("GetArtOrder", out(o, int16_t{4}));
  int16_t found = 0;
  // The first of the two that the walk meets decides. The walk cannot be stopped, so the remaining
  // visits return at once after a find.
  model().forEachArt(model().documentOf(art(a1)), [&](ArtRef x, int) {
    if (found) return;
    if (x == art(a1)) found = 1;
    else if (x == art(a2)) found = 2;
  });
  // Still 0 when the walk met neither, for instance art that is detached from the document: then
  // there is no order to give, and the call reports a bad reference.
  QX_ART("GetArtOrder", found ? out(o, found) : err::kBadRef);
}
HostErr artDictionary(HostArtHandle a, HostDictionaryRef* d) {
  DictRef ref;
  // The out-pointer is tested before the model is asked, so no dictionary reference is obtained
  // that could not be handed over. On success the reference is passed to the caller and not
  // released here; copyDictionary, by contrast, releases the two it takes.
  HostErr r = d ? model().artDictionary(art(a), ref) : hosterr::kBadParameter;
  if (!r) *d = dictHandle(ref);
  QX_ART("GetDictionary", r);
}
HostErr setArtName(HostArtHandle a, HostUnicodeString name) {
  // Text crosses as a host string handle: app::unicodeText reads it and utf8 converts it, since
  // the model stores UTF-8. Getters go the other way with utf16 and setText.
  QX_ART("SetArtName", model().setArtName(art(a), utf8(app::unicodeText(name))));
}
HostErr getArtName(HostArtHandle a, HostUnicodeString name, HostBool* isDefault) {
  std::string n;
  bool dflt = false;
  // The model also says whether the name is a default one rather than one that was set. The caller
  // may pass null for isDefault when it does not care.
  HostErr r = model().artName(art(a), n, &dflt);
  if (!r) r = setText(name, utf16(n));
  if (!r && isDefault) *isDefault = dflt;
  QX_ART("GetArtName", r);
}
HostErr isLayerGroup(HostArtHandle a, HostBool* is) {
  if (!model().valid(art(a))) QX_ART("IsArtLayerGroup", err::kBadRef);
  QX_ART("IsArtLayerGroup", out(is, HostBool{model().isLayerGroup(art(a))}));
}
// Art that cannot be read answers false: the attribute call has to succeed and the bit has to be
// set.
HostBool isClipping(HostArtHandle a) {
  uint32_t v = 0;
  logged("art suite", "IsArtClipping", 0);
  return model().userAttrs(art(a), attr::kClipMask, v) == 0 && v != 0;
}
// Paths match when their segments and closing match exactly; compound paths when their
// members match in order. Any other art has no path to compare.
bool equalPaths(ArtRef a, ArtRef b) {
  Model& m = model();
  ArtType ta, tb;
  // Different kinds are unequal at once, so below this line both sides have the same type.
  if (m.artType(a, ta) || m.artType(b, tb) || ta != tb) return false;
  if (ta == ArtType::Path) {
    bool ca = false, cb = false;
    int na = 0, nb = 0;
    // Closing and counts are compared before the segments are fetched, which spares two copies in
    // the common case of paths that plainly differ. Styles, names and notes play no part.
    if (m.closed(a, ca) || m.closed(b, cb) || m.segmentCount(a, na) || m.segmentCount(b, nb) ||
        ca != cb || na != nb)
      return false;
    std::vector<Segment> sa(static_cast<size_t>(na)), sb(static_cast<size_t>(nb));
    // Compares points, handles and corner flags exactly, without a tolerance: two paths that
    // differ by a rounding error do not match.
    return m.segments(a, 0, na, sa.data()) == 0 && m.segments(b, 0, nb, sb.data()) == 0 && sa == sb;
  }
  if (ta != ArtType::CompoundPath) return false;
  ArtRef x = m.firstChild(a), y = m.firstChild(b);
  // Walks both member lists in step. With 2 members against 3 the loop ends after two pairs with x
  // empty and y not, so the last line answers false.
  for (; x && y; x = m.nextSibling(x), y = m.nextSibling(y))
    if (!equalPaths(x, y)) return false;
  return !x && !y;
}
HostBool artsHaveEqualPaths(HostArtHandle a, HostArtHandle b) {
  logged("art suite", "ArtsHaveEqualPaths", 0);
  // Null handles are turned down here, so two nulls do not count as equal.
  return a && b && equalPaths(art(a), art(b)) ? 1 : 0;
}
// Styled art: the host's group that holds a rendered appearance (where effects get their
// input), and a layer's own group, which carries the layer's appearance; so art right in a
// layer or in an appearance is inside no group of the user's.
HostBool isStyledArt(HostArtHandle a) {
  logged("art suite", "IsArtStyledArt", 0);
  const ArtRef r = art(a);
  return model().valid(r) && (fx::isStyledArt(r) || model().isLayerGroup(r)) ? 1 : 0;
}
// True when the effects engine has at least one effect instance on the art; a plain fill or stroke
// does not make a style active.
HostBool hasActiveStyle(HostArtHandle a) {
  logged("art suite", "HasActiveStyle", 0);
  const ArtRef r = art(a);
  return model().valid(r) && !fx::instances(r).empty() ? 1 : 0;
}
// The art of the current document that carries the targeted attribute changes by the list.
HostErr modifyTargetedArtSet(HostArtHandle* list, int32_t count, int32_t action) {
  Model& m = model();
  // The open documents are checked before the current one is asked for, so that with none open the
  // call ends as a bad parameter below.
  const DocRef d = m.documents().empty() ? DocRef{} : m.currentDocument();
  if (!d || count < 0 || (count > 0 && !list))
    QX_ART("ModifyTargetedArtSet", hosterr::kBadParameter);
  std::vector<ArtRef> arts;
  for (int32_t i = 0; i < count; ++i) {
    const ArtRef a = art(list[i]);
    // The whole list is checked before the first attribute changes. One stale handle, or one from
    // another document, refuses the call and leaves the targeting as it was.
    if (!m.valid(a) || m.documentOf(a) != d) QX_ART("ModifyTargetedArtSet", hosterr::kBadParameter);
    arts.push_back(a);
  }
  struct Action {
    int32_t code;
    bool clearFirst;
    uint32_t value;  // what the list's art gets
  };
  // The three actions share one path. Replace clears the target flag on the document's art first
  // and then sets it on the list; append only sets it; remove clears it on the list. So a replace
  // with an empty list clears the targeting entirely.
  static constexpr Action kActions[] = {{hostart::kTargetReplace, true, attr::kTargeted},
                                        {hostart::kTargetAppend, false, attr::kTargeted},
                                        {hostart::kTargetRemove, false, 0}};
  const Action* what = nullptr;
  for (const Action& k : kActions)
    if (k.code == action) what = &k;
  if (!what) QX_ART("ModifyTargetedArtSet", hosterr::kBadParameter);
  if (what->clearFirst)
    m.forEachArt(d, [&](ArtRef a, int) { m.setUserAttrs(a, attr::kTargeted, 0); });
  for (ArtRef a : arts) m.setUserAttrs(a, attr::kTargeted, what->value);
  QX_ART("ModifyTargetedArtSet", 0);
}
// What TransferAttributes moves, by the bits of `which`.
HostErr transferAttributes(HostArtHandle from, HostArtHandle to, uint64_t which) {
  Model& m = model();
  const ArtRef src = art(from), dst = art(to);
  // Source and target have to differ; copying art's attributes onto itself is refused instead of
  // being quietly accepted.
  if (!m.valid(src) || !m.valid(dst) || src == dst)
    QX_ART("TransferAttributes", hosterr::kBadParameter);
  Style a, b;
  HostErr r = m.style(src, a);
  if (!r) r = m.style(dst, b);
  // Paint and transparency live in the same style record, so they are moved in one write. With
  // paint alone, the source's style is taken and the target's opacity, blend mode and knockout are
  // put back; with transparency alone it is the reverse; with both, everything comes from the
  // source.
  if (!r && (which & (hostart::kTransferPaint | hostart::kTransferTransparency))) {
    Style next = (which & hostart::kTransferPaint) ? a : b;
    const Style& look = (which & hostart::kTransferTransparency) ? a : b;
    next.opacity = look.opacity;
    next.blendMode = look.blendMode;
    next.knockout = look.knockout;
    r = m.setStyle(dst, next);
  }
  if (!r && (which & hostart::kTransferDictionary)) {
    // Both references are released on every path once they are obtained, also when the copying
    // fails, and the second is released before the first.
    DictRef da, db;
    r = m.artDictionary(src, da);
    if (!r) {
      r = m.artDictionary(dst, db);
      if (!r) {
        r = m.copyEntries(da, db);
        m.release(db);
      }
      m.release(da);
    }
  }
  if (!r && (which & hostart::kTransferNote)) {
    std::string note;
    // A source without a note leaves the target's note as it is; that is not an error.
    if (m.note(src, note) == 0) r = m.setNote(dst, note);
  }
  if (!r && (which & hostart::kTransferOpacityMask)) {
    // A copy of the source's mask (none when it has none) with its options.
    ArtRef copy;
    // The copy is made detached, since a mask is not an ordinary member of the tree. It stays
    // empty when the source has no mask, and setMask with an empty reference then takes the
    // target's mask away.
    if (ArtRef mask = m.maskOf(src)) r = m.duplicateDetached(mask, copy);
    Style from, to;
    if (!r) r = m.style(src, from);
    // Read again rather than reusing `b` from above: the paint and transparency step may have
    // changed the target's style in the meantime, and writing the old one back would undo it.
    if (!r) r = m.style(dst, to);
    if (!r) {
      to.maskLinked = from.maskLinked;
      to.maskClip = from.maskClip;
      to.maskInverted = from.maskInverted;
      r = m.setStyle(dst, to);
    }
    // The mask comes last, once the options are in place. An earlier failure leaves the target's
    // mask alone.
    if (!r) r = m.setMask(dst, copy);
  }
  QX_ART("TransferAttributes", r);
}
// No key art, or no document at all, is an ordinary answer: a null handle and no error.
HostErr keyArt(HostArtHandle* a) {
  if (!a) QX_ART("GetKeyArt", hosterr::kBadParameter);
  const DocRef d = model().currentDocument();
  *a = d ? artHandle(model().keyArt(d)) : nullptr;
  QX_ART("GetKeyArt", 0);
}
HostErr cancelKeyArt() {
  const DocRef d = model().currentDocument();
  // Setting an empty reference clears the key art. With no document open there is nothing to
  // cancel, and the call succeeds.
  QX_ART("CancelKeyArt", d ? model().setKeyArt(d, {}) : 0);
}
// Adds the entries of one art's dictionary to the other's. The references are taken and released
// in nested order, so a failure to get the second still gives the first one back.
HostErr copyDictionary(HostArtHandle from, HostArtHandle to) {
  DictRef a, b;
  HostErr r = model().artDictionary(art(from), a);
  if (!r) {
    r = model().artDictionary(art(to), b);
    if (!r) {
      r = model().copyEntries(a, b);
      model().release(b);
    }
    model().release(a);
  }
  QX_ART("CopyDictionary", r);
}
HostErr timeStamp(HostArtHandle a, int32_t kind, uint32_t* stamp) {
  uint64_t s = 0;
  HostErr r = model().timeStamp(art(a), kind, s);
  // The model counts in 64 bits and the suite's type has 32, so the caller receives the low half
  // of the stamp.
  if (!r) r = out(stamp, static_cast<uint32_t>(s));
  QX_ART("GetArtTimeStamp", r);
}
HostBool hasDictionary(HostArtHandle a) {
  logged("art suite", "HasDictionary", 0);
  return model().hasDictionary(art(a));
}
// The model keeps no separate notion of an empty dictionary here: the answer is the plain opposite
// of hasDictionary, so art without a dictionary counts as empty.
HostBool dictionaryEmpty(HostArtHandle a) {
  logged("art suite", "IsDictionaryEmpty", 0);
  return !model().hasDictionary(art(a));
}
HostErr setNote(HostArtHandle a, HostUnicodeString note) {
  QX_ART("SetNote", model().setNote(art(a), utf8(app::unicodeText(note))));
}
HostErr getNote(HostArtHandle a, HostUnicodeString note) {
  std::string n;
  HostErr r = model().note(art(a), n);
  // A missing note is the one model error that is turned into success. Others, such as a stale
  // handle, still reach the caller; hasNote tells a missing note from an empty one.
  if (r == err::kNoEntry) {
    n.clear();
    r = hosterr::kNoError;  // no note reads as an empty one
  }
  if (!r) r = setText(note, utf16(n));
  QX_ART("GetNote", r);
}
HostBool hasNote(HostArtHandle a) {
  std::string n;
  logged("art suite", "HasNote", 0);
  // Tests whether the note can be read, not whether it holds text, so a note set to an empty
  // string may still count as one.
  return model().note(art(a), n) == 0;
}
HostErr deleteNote(HostArtHandle a) { QX_ART("DeleteNote", model().deleteNote(art(a))); }

// The insertion point: new art goes on top inside the current layer, which takes it while
// it is visible and not locked.
HostErr insertionPoint(HostArtHandle* a, int16_t* paintOrder, HostBool* editable) {
  DocRef d = model().currentDocument();
  LayerRef l = d ? model().currentLayer(d) : LayerRef{};
  if (!l || !a || !paintOrder) QX_ART("GetInsertionPoint", hosterr::kBadParameter);
  bool hidden = false, locked = false;
  // Both flags start as false, so a flag that cannot be read leaves the layer editable in the
  // answer. They are the layer's own flags; those of parent layers are not looked at.
  model().layerFlag(l, attr::kHidden, hidden);
  model().layerFlag(l, attr::kLocked, locked);
  *a = handle(model().layerGroup(l));
  *paintOrder = static_cast<int16_t>(PaintOrder::InsideOnTop);
  if (editable) *editable = !hidden && !locked;
  QX_ART("GetInsertionPoint", 0);
}
// Keeps just the layer of the given art, by making it current. That is consistent with
// insertionPoint, which answers the top of the current layer and no position within it.
HostErr setInsertionPoint(HostArtHandle a) {
  LayerRef l = model().layerOf(art(a));
  QX_ART("SetInsertionPoint", l ? model().setCurrentLayer(l) : err::kBadRef);
}

// ---- AI Art Set Suite -----------------------------------------------------------------

#define QX_SET(op, expr) return logged("art set suite", op, (expr))

// The model's own vector, not a copy: changes through this pointer change the set at once. It is
// null for a set that does not exist. Functions that change the vector other than through
// addArtToSet have to call forgetIndex.
std::vector<ArtRef>* setOf(HostArtSet s) { return model().artSet(artSet(s)); }

// The members of each set that AddArtToArtSet grew, so that an add needs no walk of the
// set (building a set of n objects one by one would take n^2 steps). Every other change
// of a set forgets its index; an index whose size or last member no longer matches the set
// is built again from the set.
//
// The members are an open-addressed table of their handles' bits (never 0 for art): no
// allocation per member, one block to free when the set goes.
struct MemberTable {
  std::vector<uint64_t> slots;  // 0: empty; a power of two long, at most half full
  size_t count = 0;
  void clear() {
    slots.clear();
    count = 0;
  }
  // False when the key is a member already.
  bool insert(uint64_t key) {
    // Grows before the key is looked for, so the search below meets a free slot sooner or later
    // and the endless loop ends. The first insert makes 16 slots; they hold 8 members, and the
    // ninth insert, with 9 * 2 = 18 > 16, doubles the table to 32.
    if ((count + 1) * 2 > slots.size()) grow();
    // Works as a remainder because the length is a power of two: 16 slots give the mask 15, and
    // the probe that leaves slot 15 goes on at slot 0.
    const size_t mask = slots.size() - 1;
    for (size_t i = spread(key) & mask;; i = (i + 1) & mask) {
      // The key is compared before the slot is tested for being free. Members are not removed one
      // by one from a table, so a free slot proves that the key is not further along.
      if (slots[i] == key) return false;
      if (slots[i] == 0) {
        slots[i] = key;
        ++count;
        return true;
      }
    }
  }

 private:
  // Slots are picked from the low bits alone, and the bits of different handles may differ mainly
  // in the high ones. The shifts and the multiplication carry high bits down, so such handles do
  // not all start probing at the same slot.
  static size_t spread(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    return static_cast<size_t>(k ^ (k >> 33));
  }
  void grow() {
    // The old slots are moved out first, since assign then builds an empty table in the member
    // that insert writes to.
    std::vector<uint64_t> old = std::move(slots);
    slots.assign(std::max<size_t>(16, old.size() * 2), 0);
    count = 0;
    for (uint64_t k : old)
      if (k != 0) insert(k);
  }
};
struct SetIndex {
  // The size and last member of the set when the index was last brought up to date. addArtToSet
  // compares both with the real set to notice changes made elsewhere.
  size_t size = 0;
  uint64_t last = 0;
  MemberTable members;
};
std::unordered_map<uint64_t, SetIndex>& setIndexes() {
  // Built on first use and kept for the life of the process, so sets of different documents share
  // this one map, keyed by the bits of the set's reference.
  static std::unordered_map<uint64_t, SetIndex> indexes;
  return indexes;
}
// Does no harm for a set without an index, so callers need not check whether there is one.
void forgetIndex(HostArtSet s) { setIndexes().erase(artSet(s).bits()); }

HostErr newArtSet(HostArtSet* s) { QX_SET("NewArtSet", out(s, handle(model().newArtSet()))); }
// Takes a pointer to the handle so that it can be nulled once the set is gone; if disposal fails,
// the caller keeps its handle. The index is dropped first because it is keyed by that handle, and
// its memory would otherwise stay in the map.
HostErr disposeArtSet(HostArtSet* s) {
  if (!s) QX_SET("DisposeArtSet", hosterr::kBadParameter);
  forgetIndex(*s);
  HostErr r = model().disposeArtSet(artSet(*s));
  if (!r) *s = nullptr;
  QX_SET("DisposeArtSet", r);
}
HostErr countArtSet(HostArtSet s, size_t* n) {
  auto* v = setOf(s);
  QX_SET("CountArtSet", v ? out(n, v->size()) : err::kBadRef);
}
HostErr indexArtSet(HostArtSet s, size_t i, HostArtHandle* a) {
  auto* v = setOf(s);
  if (!v) QX_SET("IndexArtSet", err::kBadRef);
  // The index is compared as an unsigned number, so the upper bound is the one check needed.
  QX_SET("IndexArtSet", i < v->size() ? out(a, handle((*v)[i])) : hosterr::kBadParameter);
}
// Replaces the contents of the set rather than adding to them. The handles are stored in the order
// given, and repeated ones stay repeated, unlike with addArtToSet.
HostErr arrayArtSet(HostArtSet s, HostArtHandle* list, size_t count) {
  auto* v = setOf(s);
  // A bad set outranks a bad list when the error is chosen. A null list is accepted with a count
  // of 0, which empties the set.
  if (!v || (count && !list)) QX_SET("ArrayArtSet", v ? hosterr::kBadParameter : err::kBadRef);
  forgetIndex(s);
  v->clear();
  for (size_t i = 0; i < count; ++i) v->push_back(art(list[i]));
  QX_SET("ArrayArtSet", hosterr::kNoError);
}
// Replaces the set with the matches from the current document and leaves the logging to its
// callers.
HostErr fillMatching(HostArtSet s, const std::vector<MatchSpec>& specs) {
  auto* v = setOf(s);
  if (!v) return err::kBadRef;
  forgetIndex(s);
  *v = model().matching(model().currentDocument(), specs);
  return hosterr::kNoError;
}
HostErr selectedArtSet(HostArtSet s) {
  // One row in the form type, mask, wanted value: -1 stands for every type, and the selected bit
  // has to be set.
  QX_SET("SelectedArtSet", fillMatching(s, {{-1, attr::kSelected, attr::kSelected}}));
}
HostErr matchingArtSet(const void* specs, int16_t count, HostArtSet s) {
  if (!specs || count <= 0) QX_SET("MatchingArtSet", hosterr::kBadParameter);
  // The suite passes the rows as an untyped pointer; they are read as an array of `count` rows.
  auto* rows = static_cast<const HostMatchingArtSpec*>(specs);
  std::vector<MatchSpec> list;
  for (int i = 0; i < count; ++i)
    list.push_back({rows[i].type, static_cast<uint32_t>(rows[i].whichAttr),
                    static_cast<uint32_t>(rows[i].attr)});
  QX_SET("MatchingArtSet", fillMatching(s, list));
}
HostErr layerArtSet(HostLayerHandle l, HostArtSet s) {
  auto* v = setOf(s);
  if (!v || !model().valid(layer(l))) QX_SET("LayerArtSet", err::kBadRef);
  forgetIndex(s);
  v->clear();
  ArtRef g = model().layerGroup(layer(l));
  // Depth first, with the parent ahead of its members: a layer holding a group with one path,
  // followed by a second path, yields group, inner path, second path. The layer's own group is
  // left out, while the groups of sublayers are members like other art.
  std::function<void(ArtRef)> walk = [&](ArtRef p) {
    for (ArtRef c = model().firstChild(p); c; c = model().nextSibling(c)) {
      v->push_back(c);
      walk(c);
    }
  };
  walk(g);
  QX_SET("LayerArtSet", hosterr::kNoError);
}
HostErr addArtToSet(HostArtSet s, HostArtHandle a) {
  auto* v = setOf(s);
  if (!v) QX_SET("AddArtToArtSet", err::kBadRef);
  if (!model().valid(art(a))) QX_SET("AddArtToArtSet", err::kBadRef);
  // Creates an empty index when the set has none. For an empty set that is already right; for a
  // set filled by arrayArtSet with 3 members the sizes 0 and 3 differ, and the index is built
  // below.
  SetIndex& index = setIndexes()[artSet(s).bits()];
  // Both tests are cheap, which keeps an add at roughly constant cost. The check for an empty set
  // stands before back(), which must not be called on an empty vector.
  if (index.size != v->size() || (!v->empty() && index.last != v->back().bits())) {
    index.members.clear();
    for (ArtRef r : *v) index.members.insert(r.bits());
  }
  // The table decides whether the art is new. Adding a member a second time changes nothing and is
  // not an error.
  if (index.members.insert(art(a).bits())) v->push_back(art(a));
  // Recorded after the push, so the next add finds the index in step with the set and skips the
  // rebuild.
  index.size = v->size();
  index.last = v->empty() ? 0 : v->back().bits();
  QX_SET("AddArtToArtSet", hosterr::kNoError);
}
HostErr removeArtFromSet(HostArtSet s, HostArtHandle a) {
  auto* v = setOf(s);
  if (!v) QX_SET("RemoveArtFromArtSet", err::kBadRef);
  forgetIndex(s);
  // Takes out every occurrence, as arrayArtSet may have stored the same art more than once. Art
  // that is not a member leaves the set as it was, without an error, and the handle is not
  // checked, so art that has since been disposed can still be taken out.
  std::erase(*v, art(a));
  QX_SET("RemoveArtFromArtSet", hosterr::kNoError);
}
HostErr clearArtSet(HostArtSet s) {
  auto* v = setOf(s);
  if (!v) QX_SET("ClearArtSet", err::kBadRef);
  forgetIndex(s);
  v->clear();
  QX_SET("ClearArtSet", hosterr::kNoError);
}

// ---- AI Matching Art Suite -------------------------------------------------------------

#define QX_MATCH(op, expr) return logged("matching art suite", op, (expr))

// The matches as a host block the caller frees; none: a null block and a count of 0.
HostErr handOut(const std::vector<ArtRef>& found, HostArtHandle** matches, int32_t* count) {
  if (!matches || !count) return hosterr::kBadParameter;
  *matches = nullptr;
  *count = 0;
  // The outputs were set to null and 0 just above, so an empty result and a failed allocation both
  // leave the caller with values it can use.
  if (found.empty()) return hosterr::kNoError;
  void* block = nullptr;
  // One block for the whole list, taken from the host's allocator because the caller frees it
  // through the host. For 3 matches it is three handles long.
  if (HostErr e = state()->allocate(found.size() * sizeof(HostArtHandle), &block)) return e;
  auto* list = static_cast<HostArtHandle*>(block);
  for (size_t i = 0; i < found.size(); ++i) list[i] = handle(found[i]);
  *matches = list;
  *count = static_cast<int32_t>(found.size());
  return hosterr::kNoError;
}
std::vector<MatchSpec> specsOf(const HostMatchingArtSpec* specs, int16_t count) {
  std::vector<MatchSpec> list;
  // A null array gives an empty list, and so does a count of 0 or less.
  for (int i = 0; specs && i < count; ++i)
    list.push_back({specs[i].type, static_cast<uint32_t>(specs[i].whichAttr),
                    static_cast<uint32_t>(specs[i].attr)});
  return list;
}
HostErr selectedArt(HostArtHandle** matches, int32_t* count) {
  QX_MATCH("GetSelectedArt", handOut(model().matching(model().currentDocument(),
                                                      {{-1, attr::kSelected, attr::kSelected}}),
                                     matches, count));
}
HostErr matchingArt(const HostMatchingArtSpec* specs, int16_t n, HostArtHandle** matches,
                    int32_t* count) {
  if (!specs || n <= 0) QX_MATCH("GetMatchingArt", hosterr::kBadParameter);
  QX_MATCH("GetMatchingArt",
           handOut(model().matching(model().currentDocument(), specsOf(specs, n)), matches, count));
}
HostErr matchingArtFromArt(HostArtHandle search, const HostMatchingArtSpec* specs, int16_t n,
                           HostArtHandle** matches, int32_t* count) {
  // Both kinds of failure enter here, and the handle is tested again to choose the code: stale
  // search art is a bad reference, missing rows are a bad parameter.
  if (!model().valid(art(search)) || !specs || n <= 0)
    QX_MATCH("GetMatchingArtFromArt",
             model().valid(art(search)) ? hosterr::kBadParameter : err::kBadRef);
  auto list = specsOf(specs, n);
  std::vector<ArtRef> found;
  // Searches below the given art, which is itself not tested. It goes on into art that did not
  // match, since a group that fails the rows can hold members that pass.
  std::function<void(ArtRef)> walk = [&](ArtRef p) {
    for (ArtRef c = model().firstChild(p); c; c = model().nextSibling(c)) {
      ArtType t;
      uint32_t a = 0;
      model().artType(c, t);
      // Reads all attribute bits once per object, so the rows can be tested without asking the
      // model again.
      model().userAttrs(c, ~0u, a);
      // The rows are alternatives, and the break keeps art that fits several of them from being
      // listed twice. Both sides are masked: with whichAttr = selected and locked, and attr =
      // selected, art matches when it is selected and not locked, whatever its other bits say.
      for (const MatchSpec& s : list)
        if ((s.type == -1 || s.type == static_cast<int16_t>(t)) &&
            (a & s.whichAttr) == (s.attr & s.whichAttr)) {
          found.push_back(c);
          break;
        }
      walk(c);
    }
  };
  walk(art(search));
  QX_MATCH("GetMatchingArtFromArt", handOut(found, matches, count));
}
HostBool someSelected() {
  logged("matching art suite", "IsSomeArtSelected", 0);
  return model().anySelected(model().currentDocument());
}
HostErr deselectAll() {
  DocRef d = model().currentDocument();
  // With no document open nothing is selected, so the call has done its job and reports no error.
  if (!d) QX_MATCH("DeselectAll", hosterr::kNoError);
  model().deselectAll(d);
  QX_MATCH("DeselectAll", hosterr::kNoError);
}

// ---- AI Group Suite -------------------------------------------------------------------

HostErr groupClipped(HostArtHandle g, HostBool* clipped) {
  bool c = false;
  HostErr r = model().clipped(art(g), c);
  if (!r) r = out(clipped, HostBool{c});
  return logged("group suite", "GetGroupClipped", r);
}
HostErr setGroupClipped(HostArtHandle g, HostBool clipped) {
  return logged("group suite", "SetGroupClipped", model().setClipped(art(g), clipped != 0));
}
HostErr groupClipArt(HostArtHandle g, HostArtHandle* clip) {
  bool c = false;
  HostErr r = model().clipped(art(g), c);
  // A group that does not clip is answered as the wrong type. That differs from a clipping group
  // in which no member carries the clip flag: there the call succeeds with a null handle.
  if (!r && !c) r = err::kWrongType;
  if (!r) {
    ArtRef found;
    // Stops at the first flagged member in sibling order and looks at direct members only, not
    // inside nested groups.
    for (ArtRef k = model().firstChild(art(g)); k && !found; k = model().nextSibling(k)) {
      uint32_t a = 0;
      model().userAttrs(k, attr::kClipMask, a);
      if (a) found = k;
    }
    r = out(clip, handle(found));
  }
  return logged("group suite", "GetGroupClipArt", r);
}

// ---- AI Path Suite --------------------------------------------------------------------

#define QX_PATH(op, expr) return logged("path suite", op, (expr))

// The suite stores the corner as a byte and the model as a bool: a value other than 0 reads as a
// corner, and a corner is written back as 1.
Segment seg(const HostPathSegment& s) { return {pt(s.p), pt(s.in), pt(s.out), s.corner != 0}; }
HostPathSegment seg(const Segment& s) {
  return {pt(s.p), pt(s.in), pt(s.out), static_cast<uint8_t>(s.corner)};
}

HostErr segmentCount(HostArtHandle p, int16_t* n) {
  int c = 0;
  HostErr r = model().segmentCount(art(p), c);
  // Refused rather than cut: 40000 segments cast to 16 bits would come out as -25536.
  if (!r && c > INT16_MAX) r = hosterr::kBadParameter;  // not expressible in 16 bits
  if (!r) r = out(n, static_cast<int16_t>(c));
  QX_PATH("GetPathSegmentCount", r);
}
HostErr setSegmentCount(HostArtHandle p, int16_t n) {
  QX_PATH("SetPathSegmentCount", model().setSegmentCount(art(p), n));
}
HostErr getSegments(HostArtHandle p, int16_t first, int16_t count, HostPathSegment* s) {
  // A negative count must not reach the vector's size, where it would turn into a huge number. It
  // is passed to the model as it is, together with the range, for the model to judge.
  std::vector<Segment> v(count > 0 ? count : 0);
  HostErr r = s ? model().segments(art(p), first, count, v.data()) : hosterr::kBadParameter;
  if (!r)
    for (int i = 0; i < count; ++i) s[i] = seg(v[i]);
  QX_PATH("GetPathSegments", r);
}
// Converts the caller's segments first and hands the model one complete run, so the change to the
// path is a single model call.
HostErr setSegments(HostArtHandle p, int16_t first, int16_t count, const HostPathSegment* s) {
  if (!s || count < 0) QX_PATH("SetPathSegments", hosterr::kBadParameter);
  std::vector<Segment> v;
  for (int i = 0; i < count; ++i) v.push_back(seg(s[i]));
  QX_PATH("SetPathSegments", model().setSegments(art(p), first, count, v.data()));
}
// `after` is passed on as given; the model decides where the new segments go and which positions
// it accepts.
HostErr insertSegments(HostArtHandle p, int16_t after, int16_t count, const HostPathSegment* s) {
  if (!s || count < 0) QX_PATH("InsertPathSegments", hosterr::kBadParameter);
  std::vector<Segment> v;
  for (int i = 0; i < count; ++i) v.push_back(seg(s[i]));
  QX_PATH("InsertPathSegments", model().insertSegments(art(p), after, count, v.data()));
}
HostErr deleteSegments(HostArtHandle p, int16_t first, int16_t count) {
  QX_PATH("DeletePathSegments", model().deleteSegments(art(p), first, count));
}
HostErr pathClosed(HostArtHandle p, HostBool* closed) {
  bool c = false;
  HostErr r = model().closed(art(p), c);
  if (!r) r = out(closed, HostBool{c});
  QX_PATH("GetPathClosed", r);
}
HostErr setPathClosed(HostArtHandle p, HostBool closed) {
  QX_PATH("SetPathClosed", model().setClosed(art(p), closed != 0));
}
HostErr segmentSelected(HostArtHandle p, int16_t i, int16_t* selected) {
  bool on = false;
  HostErr r = selected ? model().segmentSelected(art(p), i, on) : hosterr::kBadParameter;
  // The suite's type leaves room for more states, but the answer is 1 or 0. Likewise the setter
  // takes a number other than 0 as selected.
  if (!r) *selected = on ? 1 : 0;
  QX_PATH("GetPathSegmentSelected", r);
}
HostErr setSegmentSelected(HostArtHandle p, int16_t i, int16_t selected) {
  QX_PATH("SetPathSegmentSelected", model().setSegmentSelected(art(p), i, selected != 0));
}
HostErr reversePath(HostArtHandle p) {
  QX_PATH("ReversePathSegments", model().reversePath(art(p)));
}
// Gives the four control points of one piece of the path: its start, two handles and end.
// pathLength uses the same numbering, in which piece i begins at segment i.
HostErr pathBezier(HostArtHandle p, int16_t n, HostRealBezier* b) {
  Point q[4];
  HostErr r = b ? model().bezier(art(p), n, q) : hosterr::kBadParameter;
  if (!r) *b = {pt(q[0]), pt(q[1]), pt(q[2]), pt(q[3])};
  QX_PATH("GetPathBezier", r);
}
HostErr pathIsClip(HostArtHandle p, HostBool* is) {
  uint32_t a = 0;
  ArtType t;
  HostErr r = model().artType(art(p), t);
  // The clip flag is an attribute that the model can answer for other art too, so the type is
  // tested first to keep this call to paths. setPathIsClip does the same before it writes.
  if (!r && t != ArtType::Path) r = err::kWrongType;
  if (!r) r = model().userAttrs(art(p), attr::kClipMask, a);
  if (!r) r = out(is, HostBool{a != 0});
  QX_PATH("GetPathIsClip", r);
}
HostErr setPathIsClip(HostArtHandle p, HostBool is) {
  ArtType t;
  HostErr r = model().artType(art(p), t);
  if (!r && t != ArtType::Path) r = err::kWrongType;
  // The mask names the clip bit alone, so the path's other attributes stay as they are.
  if (!r) r = model().setUserAttrs(art(p), attr::kClipMask, is ? attr::kClipMask : 0);
  QX_PATH("SetPathIsClip", r);
}

// A guide is a path flagged in its free-form attributes ("guide").
HostErr pathGuide(HostArtHandle p, HostBool* guide) {
  ArtType t;
  HostErr r = model().artType(art(p), t);
  if (!r && t != ArtType::Path) r = err::kWrongType;
  // The presence of the key is what counts, not the text stored under it. The extras are read
  // through a pointer, which the type check before has tied to an existing path.
  if (!r) r = out(guide, HostBool{model().extras(art(p))->count("guide") != 0});
  QX_PATH("GetPathGuide", r);
}
HostErr setPathGuide(HostArtHandle p, HostBool guide) {
  ArtType t;
  HostErr r = model().artType(art(p), t);
  if (!r && t != ArtType::Path) r = err::kWrongType;
  if (!r) {
    // Setting a guide twice or clearing one that was not set ends in the same state as doing it
    // once.
    if (guide) (*model().extras(art(p)))["guide"] = "1";
    else model().extras(art(p))->erase("guide");
    Style s;
    model().style(art(p), s);
    model().setStyle(art(p), s);  // a change of the art: its stamp moves
  }
  QX_PATH("SetPathGuide", r);
}
// Length of a cubic: halved until the chord and the control polygon agree within the
// flatness.
double cubicLength(const Point q[4], double flatness, int depth = 0) {
  auto dist = [](Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); };
  double chord = dist(q[0], q[3]);
  // The curve is no shorter than its chord and no longer than its control polygon, so these two
  // lengths enclose the true one.
  double poly = dist(q[0], q[1]) + dist(q[1], q[2]) + dist(q[2], q[3]);
  // Takes the middle of the two bounds. The depth limit ends the recursion for curves or
  // tolerances that would not settle; it allows at most 2^16 pieces.
  if (poly - chord <= flatness || depth >= 16) return (chord + poly) / 2;
  auto mid = [](Point a, Point b) { return Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  // De Casteljau's split at the halfway parameter: midpoints of midpoints give the point m on the
  // curve, and the two halves together trace exactly the same curve.
  Point ab = mid(q[0], q[1]), bc = mid(q[1], q[2]), cd = mid(q[2], q[3]);
  Point abc = mid(ab, bc), bcd = mid(bc, cd), m = mid(abc, bcd);
  Point l[4] = {q[0], ab, abc, m}, r[4] = {m, bcd, cd, q[3]};
  // The tolerance is halved along with the curve, so the parts together stay within the one asked
  // for. For (0,0), (0,1), (1,1), (1,0) and flatness 0.5 the bounds are 1 and 3, so it splits;
  // each half has bounds of about 0.901 and 1.104, within 0.25, and the sum is about 2.005 against
  // a true length of 2.
  return cubicLength(l, flatness / 2, depth + 1) + cubicLength(r, flatness / 2, depth + 1);
}
HostErr pathLength(HostArtHandle p, double* length, double flatness) {
  const auto* segs = model().pathSegments(art(p));
  // The model gives no segments both for stale art and for art that is not a path; asking valid()
  // tells the two apart.
  if (!segs) QX_PATH("GetPathLength", model().valid(art(p)) ? err::kWrongType : err::kBadRef);
  // Written as a negated comparison so that a flatness that is not a number is refused along with
  // 0 and negative ones.
  if (!length || !(flatness > 0)) QX_PATH("GetPathLength", hosterr::kBadParameter);
  bool closed = false;
  model().closed(art(p), closed);
  int n = static_cast<int>(segs->size());
  // A closed path has one more piece, from the last segment back to the first: 4 segments make 4
  // pieces when closed and 3 when open. An open path with a single segment has none and so a
  // length of 0.
  int pieces = n == 0 ? 0 : closed ? n : n - 1;
  double total = 0;
  for (int i = 0; i < pieces; ++i) {
    Point q[4];
    model().bezier(art(p), i, q);
    total += cubicLength(q, flatness);
  }
  *length = total;
  QX_PATH("GetPathLength", 0);
}

// ---- AI Transform Art Suite -------------------------------------------------------------

// The suite's flags as the model takes them: members move only with kChildren, and our own
// bits are not the caller's to set.
uint32_t suiteTransformFlags(int32_t flags) {
  // The model's own bit is cleared first, so that a caller who happens to pass it does not change
  // the meaning of the call.
  const uint32_t f = static_cast<uint32_t>(flags) & ~xform::kOwnArtOnly;
  // Without kChildren the internal bit is added, which tells the model to move the art alone. With
  // kChildren the caller's flags go through without it.
  return (f & xform::kChildren) ? f : f | xform::kOwnArtOnly;
}
// A missing matrix is refused here. lineScale is handed to the model separately from the matrix.
HostErr transformArt(HostArtHandle a, const HostRealMatrix* m, double lineScale, int32_t flags) {
  return logged("transform art suite", "TransformArt",
                m ? model().transformArt(art(a), matrix(*m), lineScale, suiteTransformFlags(flags))
                  : hosterr::kBadParameter);
}
// The last argument is accepted and has no effect: the call does exactly what transformArt does.
HostErr transformArtWithOptions(HostArtHandle a, const HostRealMatrix* m, double lineScale,
                                int32_t flags, int32_t) {
  return logged("transform art suite", "TransformArtWithOptions",
                m ? model().transformArt(art(a), matrix(*m), lineScale, suiteTransformFlags(flags))
                  : hosterr::kBadParameter);
}

// ---- AI UUID Suite ----------------------------------------------------------------------

// A UUID is the art's unique number in the first eight bytes (little end first); the
// other eight are zero. Numbers are unique in the process and kept with saved documents.
HostErr artUuid(HostArtHandle a, uint8_t u[16]) {
  uint64_t id = 0;
  HostErr r = u ? model().uuid(art(a), id) : hosterr::kBadParameter;
  if (!r) {
    // Clears all sixteen bytes first, so the second half is zero as the format requires. The
    // number 0x0102 becomes the bytes 02 01 followed by fourteen zeros. On an error the caller's
    // array is not touched.
    std::memset(u, 0, 16);
    for (int i = 0; i < 8; ++i) u[i] = static_cast<uint8_t>(id >> (8 * i));
  }
  return logged("uuid suite", "GetArtUUID", r);
}
HostErr artFromUuid(const uint8_t u[16], HostArtHandle* a) {
  if (!u || !a) return logged("uuid suite", "GetArtFromUUID", hosterr::kBadParameter);
  uint64_t id = 0;
  // Rebuilds the number from the first eight bytes, the reverse of artUuid; the widening cast
  // comes before the shift, which reaches 56 bits.
  for (int i = 0; i < 8; ++i) id |= static_cast<uint64_t>(u[i]) << (8 * i);
  // The number does not say which document the art is in, so the open ones are asked in turn. As
  // numbers are unique in the process, the first find is the right one.
  for (DocRef d : model().documents())
    if (ArtRef found = model().artByUuid(d, id))
      return logged("uuid suite", "GetArtFromUUID", out(a, handle(found)));
  return logged("uuid suite", "GetArtFromUUID", err::kNoEntry);
}
HostErr uuidToText(const uint8_t u[16], char* text, size_t capacity) {
  // 37 is 32 hexadecimal digits, 4 dashes and the closing zero. A shorter buffer is refused, so
  // the text is not cut off.
  if (!u || !text || capacity < 37)
    return logged("uuid suite", "UUIDToText", hosterr::kBadParameter);
  // Prints the bytes in memory order, not as a number: number 0x0102 starts with "0201".
  // uuidFromText reads them back in the same order.
  std::snprintf(text, capacity,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", u[0], u[1],
                u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], u[14],
                u[15]);
  return logged("uuid suite", "UUIDToText", 0);
}
HostErr uuidFromText(const char* text, uint8_t u[16]) {
  if (!text || !u) return logged("uuid suite", "UUIDFromText", hosterr::kBadParameter);
  // Digits are gathered here and copied out at the end, so a malformed text leaves the caller's
  // array unchanged.
  uint8_t v[16];
  int n = 0;
  for (const char* p = text; *p && n < 32; ++p) {
    // Dashes are skipped wherever they stand, so a text of 32 digits without dashes reads the same
    // as the usual 8-4-4-4-12 form.
    if (*p == '-') continue;
    int d = std::isdigit(static_cast<unsigned char>(*p))    ? *p - '0'
            : std::isxdigit(static_cast<unsigned char>(*p)) ? std::tolower(*p) - 'a' + 10
                                                            : -1;
    if (d < 0) return logged("uuid suite", "UUIDFromText", hosterr::kBadParameter);
    // Two digits make a byte, the high half first. For "a7" the digit 10 stores 0xa0 and the 7 is
    // then added to give 0xa7. The first digit assigns, which also clears the uninitialised byte.
    if (n % 2 == 0) v[n / 2] = static_cast<uint8_t>(d << 4);
    else v[n / 2] |= static_cast<uint8_t>(d);
    ++n;
  }
  // Too few digits end the loop early and are refused here.
  if (n != 32) return logged("uuid suite", "UUIDFromText", hosterr::kBadParameter);
  std::memcpy(u, v, 16);
  return logged("uuid suite", "UUIDFromText", 0);
}

// ---- AI Layer Suite ---------------------------------------------------------------------

#define QX_LAYER(op, expr) return logged("layer suite", op, (expr))

// Shorthand for the rest of the suites. It can be empty when no document is open, so users either
// test it or leave it to the model function to refuse.
DocRef doc() { return model().currentDocument(); }

HostErr addLayer(HostLayerHandle prep, int16_t o, HostLayerHandle* made) {
  LayerRef l;
  // Works in the current document whatever `prep` is; insertLayer takes the document from the
  // reference layer instead.
  HostErr r = made ? model().newLayer(doc(), order(o), layer(prep), l) : hosterr::kBadParameter;
  if (!r) *made = handle(l);
  QX_LAYER("AddLayer", r);
}
HostErr deleteLayer(HostLayerHandle l) { QX_LAYER("DeleteLayer", model().deleteLayer(layer(l))); }
HostErr countLayers(int32_t* n) {
  // Having no document counts as having no layers, which is an answer and not an error.
  if (!doc()) QX_LAYER("CountLayers", out(n, 0));
  QX_LAYER("CountLayers", out(n, static_cast<int32_t>(model().layers(doc()).size())));
}
HostErr nthLayer(int32_t n, HostLayerHandle* l) {
  auto ls = model().layers(doc());
  // The lower bound is tested while the number is still signed, before the cast for the comparison
  // with the size. Number 0 is the layer that firstLayer answers.
  QX_LAYER("GetNthLayer", n >= 0 && static_cast<size_t>(n) < ls.size() ? out(l, handle(ls[n]))
                                                                       : hosterr::kBadParameter);
}
HostErr currentLayer(HostLayerHandle* l) {
  if (!doc()) QX_LAYER("GetCurrentLayer", hosterr::kBadParameter);
  QX_LAYER("GetCurrentLayer", out(l, handle(model().currentLayer(doc()))));
}
HostErr setCurrentLayer(HostLayerHandle l) {
  QX_LAYER("SetCurrentLayer", model().setCurrentLayer(layer(l)));
}
HostErr firstLayer(HostLayerHandle* l) {
  auto ls = model().layers(doc());
  // Without layers the answer is a null handle and no error, so a loop over the layers simply does
  // not start.
  QX_LAYER("GetFirstLayer", out(l, ls.empty() ? nullptr : handle(ls.front())));
}
HostErr nextLayer(HostLayerHandle prev, HostLayerHandle* next) {
  if (!model().valid(layer(prev))) QX_LAYER("GetNextLayer", err::kBadRef);
  ArtRef s = model().nextSibling(model().layerGroup(layer(prev)));
  while (s && !model().isLayerGroup(s)) s = model().nextSibling(s);
  // A layer and its group share index and generation, so the layer's reference is built straight
  // from the group's. When the walk ran out, the reference is made from an empty one.
  QX_LAYER("GetNextLayer", out(next, handle(LayerRef{s.index, s.gen})));
}
// The mirror of nextLayer: same checks and same skipping of ordinary art, in the other direction.
HostErr prevLayer(HostLayerHandle next, HostLayerHandle* prev) {
  if (!model().valid(layer(next))) QX_LAYER("GetPrevLayer", err::kBadRef);
  ArtRef s = model().prevSibling(model().layerGroup(layer(next)));
  while (s && !model().isLayerGroup(s)) s = model().prevSibling(s);
  QX_LAYER("GetPrevLayer", out(prev, handle(LayerRef{s.index, s.gen})));
}
HostErr layerByTitle(HostLayerHandle* l, HostUnicodeString title) {
  LayerRef found = model().layerByTitle(doc(), utf8(app::unicodeText(title)));
  // A title that no layer has is reported as no entry, where the walking calls answer a missing
  // layer without an error.
  QX_LAYER("GetLayerByTitle", found ? out(l, handle(found)) : err::kNoEntry);
}
HostErr layerTitle(HostLayerHandle l, HostUnicodeString title) {
  std::string t;
  HostErr r = model().layerTitle(layer(l), t);
  if (!r) r = setText(title, utf16(t));
  QX_LAYER("GetLayerTitle", r);
}
HostErr setLayerTitle(HostLayerHandle l, HostUnicodeString title) {
  QX_LAYER("SetLayerTitle", model().setLayerTitle(layer(l), utf8(app::unicodeText(title))));
}
HostErr layerVisible(HostLayerHandle l, HostBool* v) {
  bool hidden = false;
  HostErr r = model().layerFlag(layer(l), attr::kHidden, hidden);
  // The model stores the opposite, a hidden flag, so the value is negated in both directions:
  // making a layer visible means clearing kHidden.
  if (!r) r = out(v, HostBool{!hidden});
  QX_LAYER("GetLayerVisible", r);
}
HostErr setLayerVisible(HostLayerHandle l, HostBool v) {
  QX_LAYER("SetLayerVisible", model().setLayerFlag(layer(l), attr::kHidden, v == 0));
}
HostErr layerEditable(HostLayerHandle l, HostBool* v) {
  bool locked = false;
  HostErr r = model().layerFlag(layer(l), attr::kLocked, locked);
  // As with visibility, the suite's editable is the model's locked turned round; the setter below
  // negates it again.
  if (!r) r = out(v, HostBool{!locked});
  QX_LAYER("GetLayerEditable", r);
}
HostErr setLayerEditable(HostLayerHandle l, HostBool v) {
  QX_LAYER("SetLayerEditable", model().setLayerFlag(layer(l), attr::kLocked, v == 0));
}
HostErr layerHasArt(HostLayerHandle l, HostBool* has) {
  if (!model().valid(layer(l))) QX_LAYER("LayerHasArt", err::kBadRef);
  QX_LAYER("LayerHasArt",
           out(has, HostBool{static_cast<bool>(model().firstChild(model().layerGroup(layer(l))))}));
}
HostErr layerFirstChild(HostLayerHandle l, HostLayerHandle* child) {
  if (!model().valid(layer(l))) QX_LAYER("GetLayerFirstChild", err::kBadRef);
  ArtRef s = model().firstChild(model().layerGroup(layer(l)));
  while (s && !model().isLayerGroup(s)) s = model().nextSibling(s);
  QX_LAYER("GetLayerFirstChild", out(child, handle(LayerRef{s.index, s.gen})));
}
HostErr layerParent(HostLayerHandle l, HostLayerHandle* parent) {
  if (!model().valid(layer(l))) QX_LAYER("GetLayerParent", err::kBadRef);
  // The parent of a top-level layer comes back as an empty reference, without an error.
  QX_LAYER("GetLayerParent", out(parent, handle(model().parentLayer(layer(l)))));
}
HostErr layerSibling(HostLayerHandle l, HostLayerHandle* s) {
  // The same walk as nextLayer, which logs under its own name first; one call therefore leaves two
  // log entries.
  QX_LAYER("GetLayerSibling", nextLayer(l, s));
}
// The first sublayer, else the next sibling of the layer or of its nearest ancestor that
// has one.
HostErr nextPreorderLayer(HostLayerHandle prev, HostLayerHandle* next) {
  if (!model().valid(layer(prev))) QX_LAYER("GetNextPreorderLayer", err::kBadRef);
  auto nextLayerSibling = [](ArtRef a) {
    ArtRef s = model().nextSibling(a);
    while (s && !model().isLayerGroup(s)) s = model().nextSibling(s);
    return s;
  };
  // Goes down first: the front sublayer, if there is one, is the next in order.
  ArtRef s = model().firstChild(model().layerGroup(layer(prev)));
  while (s && !model().isLayerGroup(s)) s = model().nextSibling(s);
  // Climbs until some level has a following layer. With A holding A1 and A2, and B after A, the
  // calls go A, A1, A2, B: A2 has no sibling, so its parent A is tried and gives B. After B the
  // climb runs out and the answer is null.
  for (LayerRef at = layer(prev); !s && at;) {
    s = nextLayerSibling(model().layerGroup(at));
    at = model().parentLayer(at);
  }
  QX_LAYER("GetNextPreorderLayer", out(next, s ? handle(LayerRef{s.index, s.gen}) : nullptr));
}
HostErr nextNonChildPreorderLayer(HostLayerHandle prev, HostLayerHandle* next) {
  if (!model().valid(layer(prev))) QX_LAYER("GetNextNonChildPreorderLayer", err::kBadRef);
  ArtRef s;
  // Like nextPreorderLayer without the step down, so what is inside the given layer is passed
  // over: from A, which holds A1 and A2, it goes straight to B.
  for (LayerRef at = layer(prev); !s && at; at = model().parentLayer(at)) {
    s = model().nextSibling(model().layerGroup(at));
    while (s && !model().isLayerGroup(s)) s = model().nextSibling(s);
  }
  QX_LAYER("GetNextNonChildPreorderLayer",
           out(next, s ? handle(LayerRef{s.index, s.gen}) : nullptr));
}
HostErr layerColor(HostLayerHandle l, HostLayerColor* c) {
  std::array<uint16_t, 3> rgb{};
  HostErr r = c ? model().layerColor(layer(l), rgb) : hosterr::kBadParameter;
  // The three 16-bit parts go across in the order red, green, blue, and unscaled.
  if (!r) *c = {rgb[0], rgb[1], rgb[2]};
  QX_LAYER("GetLayerColor", r);
}
HostErr setLayerColor(HostLayerHandle l, const HostLayerColor* c) {
  QX_LAYER("SetLayerColor", c ? model().setLayerColor(layer(l), {c->red, c->green, c->blue})
                              : hosterr::kBadParameter);
}
// Visits the art of a layer and of its sublayers, front to back, skipping (with what is
// inside) what `enter` refuses; layer groups themselves are not visited.
void forEachArtOnLayer(ArtRef group, const std::function<bool(ArtRef)>& enter,
                       const std::function<void(ArtRef)>& visit) {
  for (ArtRef a = model().firstChild(group); a; a = model().nextSibling(a)) {
    // Asked before anything else, and for the groups of sublayers too, so refusing a sublayer
    // leaves out everything in it.
    if (!enter(a)) continue;
    if (!model().isLayerGroup(a)) visit(a);
    // Also descends into ordinary groups and other art with members, not just into sublayers.
    forEachArtOnLayer(a, enter, visit);
  }
}
// The flags set on the art itself. A lock or hidden flag further up does not show here, which is
// why selectArtOnLayer relies on the walk to skip whole branches. Art that cannot be read gives 0.
uint32_t ownAttrs(ArtRef a) {
  uint32_t v = 0;
  model().userAttrs(a, attr::kSelected | attr::kLocked | attr::kHidden, v);
  return v;
}
HostErr layerHasSelectedArt(HostLayerHandle l, HostBool* has) {
  if (!model().valid(layer(l))) QX_LAYER("LayerHasSelectedArt", err::kBadRef);
  // Asks the model instead of walking with forEachArtOnLayer, so the search is left to the model.
  const bool found = model().hasSelectedBelow(model().layerGroup(layer(l)));
  QX_LAYER("LayerHasSelectedArt", out(has, HostBool{found}));
}
HostErr deselectArtOnLayer(HostLayerHandle l) {
  if (!model().valid(layer(l))) QX_LAYER("DeselectArtOnLayer", err::kBadRef);
  forEachArtOnLayer(
      model().layerGroup(layer(l)), [](ArtRef) { return true; },
      [](ArtRef a) { model().setUserAttrs(a, attr::kSelected | attr::kFullySelected, 0); });
  QX_LAYER("DeselectArtOnLayer", hosterr::kNoError);
}
// Selects what the user could select on the layer: nothing when it is locked or hidden,
// and no locked or hidden art nor anything inside such art or sublayers.
HostErr selectArtOnLayer(HostLayerHandle l) {
  if (!model().valid(layer(l))) QX_LAYER("SelectArtOnLayer", err::kBadRef);
  const ArtRef group = model().layerGroup(layer(l));
  auto selectable = [](ArtRef a) { return !(ownAttrs(a) & (attr::kLocked | attr::kHidden)); };
  // The walk tests the members but not the group it starts from, so the layer itself has to be
  // tested here.
  if (selectable(group))
    forEachArtOnLayer(group, selectable, [](ArtRef a) {
      const uint32_t both = attr::kSelected | attr::kFullySelected;
      // Both bits are in the mask and both are set, so the art counts as selected and as wholly
      // selected.
      model().setUserAttrs(a, both, both);
    });
  QX_LAYER("SelectArtOnLayer", hosterr::kNoError);
}
// A new layer above or below a layer, or a sublayer at the top or bottom inside it.
HostErr insertLayer(HostLayerHandle at, int16_t o, HostLayerHandle* made) {
  const LayerRef prep = layer(at);
  if (!made) QX_LAYER("InsertLayer", hosterr::kBadParameter);
  if (!model().valid(prep)) QX_LAYER("InsertLayer", err::kBadRef);
  LayerRef l;
  // Remains the result for orders that have no case below, so an unknown number makes no layer and
  // is reported as a bad parameter.
  HostErr r = hosterr::kBadParameter;
  switch (order(o)) {
    case PaintOrder::Above:
    case PaintOrder::Below:
      // The document is that of the reference layer, so this also works for a document that is not
      // the current one.
      r = model().newLayer(model().documentOf(model().layerGroup(prep)), order(o), prep, l);
      break;
    case PaintOrder::InsideOnTop: r = model().newSublayer(prep, l); break;
    // The third argument asks for the bottom; without it newSublayer puts the layer on top.
    case PaintOrder::InsideOnBottom: r = model().newSublayer(prep, l, true); break;
    default: break;
  }
  if (!r) *made = handle(l);
  QX_LAYER("InsertLayer", r);
}
// The getters for printed, preview and template share this; like boundsUnder it leaves logging to
// them, so each call appears under its own name.
HostErr layerOption(HostLayerHandle l, Model::LayerOption o, HostBool* v) {
  bool on = false;
  HostErr r = model().layerOption(layer(l), o, on);
  return r ? r : out(v, HostBool{on});
}
HostErr layerPrinted(HostLayerHandle l, HostBool* v) {
  QX_LAYER("GetLayerPrinted", layerOption(l, Model::LayerOption::Printed, v));
}
HostErr setLayerPrinted(HostLayerHandle l, HostBool v) {
  QX_LAYER("SetLayerPrinted", model().setLayerOption(layer(l), Model::LayerOption::Printed, v));
}
HostErr layerPreview(HostLayerHandle l, HostBool* v) {
  QX_LAYER("GetLayerPreview", layerOption(l, Model::LayerOption::Preview, v));
}
HostErr setLayerPreview(HostLayerHandle l, HostBool v) {
  QX_LAYER("SetLayerPreview", model().setLayerOption(layer(l), Model::LayerOption::Preview, v));
}
HostErr layerTemplate(HostLayerHandle l, HostBool* v) {
  QX_LAYER("GetLayerIsTemplate", layerOption(l, Model::LayerOption::Template, v));
}
HostErr setLayerTemplate(HostLayerHandle l, HostBool v) {
  QX_LAYER("SetLayerIsTemplate", model().setLayerOption(layer(l), Model::LayerOption::Template, v));
}

// ---- AI Layer List ----------------------------------------------------------------------
// One layer list per document: its layers. Pushing lists of other modes is not built.

DocRef listDoc(HostLayerList l) { return DocRef::fromBits(reinterpret_cast<uintptr_t>(l)); }
// Also installed as GetLast: with one list per document the first is the last too.
HostErr firstList(HostLayerList* l) {
  DocRef d = doc();
  if (!d) return logged("layer list suite", "GetFirst", hosterr::kBadParameter);
  return logged("layer list suite", "GetFirst",
                out(l, reinterpret_cast<HostLayerList>(static_cast<uintptr_t>(d.bits()))));
}
HostErr nextList(HostLayerList l, HostLayerList* next) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "GetNext", err::kBadRef);
  // There is no second list, so a valid list is followed by a null one and a loop over the lists
  // runs once.
  return logged("layer list suite", "GetNext", out(next, HostLayerList{}));
}
HostErr listCount(HostLayerList l, int32_t* n) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "CountLayers", err::kBadRef);
  return logged("layer list suite", "CountLayers",
                out(n, static_cast<int32_t>(model().layers(listDoc(l)).size())));
}
HostErr listFirstLayer(HostLayerList l, HostLayerHandle* layer) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "GetFirstLayer", err::kBadRef);
  auto ls = model().layers(listDoc(l));
  return logged("layer list suite", "GetFirstLayer",
                out(layer, ls.empty() ? nullptr : handle(ls.front())));
}
HostErr listLastLayer(HostLayerList l, HostLayerHandle* layer) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "GetLastLayer", err::kBadRef);
  auto ls = model().layers(listDoc(l));
  // Same as listFirstLayer from the other end; a list without layers answers null.
  return logged("layer list suite", "GetLastLayer",
                out(layer, ls.empty() ? nullptr : handle(ls.back())));
}
HostErr listNextLayer(HostLayerList l, HostLayerHandle at, HostLayerHandle* next) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "GetNextLayer", err::kBadRef);
  // The list is merely checked; the step follows the siblings of `at`, as the layer suite's own
  // call does.
  return logged("layer list suite", "GetNextLayer", nextLayer(at, next));
}
HostErr listPrevLayer(HostLayerList l, HostLayerHandle at, HostLayerHandle* prev) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "GetPrevLayer", err::kBadRef);
  return logged("layer list suite", "GetPrevLayer", prevLayer(at, prev));
}
HostErr listMode(HostLayerList l, int32_t* mode) {
  if (!model().valid(listDoc(l))) return logged("layer list suite", "GetDisplayMode", err::kBadRef);
  // The display mode is 0 for each list, which follows from there being one kind of list.
  return logged("layer list suite", "GetDisplayMode", out(mode, int32_t{0}));
}

// ---- AI Artboard Suite ------------------------------------------------------------------
// An artboard list is the current document; properties are a copy of one artboard.

std::set<HostArtboardPropertiesRec*>& liveProperties() {
  static std::set<HostArtboardPropertiesRec*> s;
  return s;
}
HostArtboardPropertiesRec* props(HostArtboardProperties p) {
  // Looks the pointer up without following it, so a handle that was disposed or was not made by
  // abInit yields null. The artboard functions call this before they touch a record.
  return liveProperties().contains(p) ? p : nullptr;
}

HostErr abInit(HostArtboardProperties* p) {
  if (!p) return logged("artboard suite", "Init", hosterr::kBadParameter);
  *p = new HostArtboardPropertiesRec{};
  liveProperties().insert(*p);
  return logged("artboard suite", "Init", 0);
}
HostErr abDispose(HostArtboardProperties p) {
  if (!props(p)) return logged("artboard suite", "Dispose", err::kBadRef);
  // Taken out of the set before the record is deleted, so the set holds no pointer to freed
  // memory. A second dispose of the same handle finds nothing and is refused.
  liveProperties().erase(p);
  delete p;
  return logged("artboard suite", "Dispose", 0);
}
HostErr abPosition(HostArtboardProperties p, HostRealRect* r) {
  return logged("artboard suite", "GetPosition",
                props(p) ? out(r, rect(p->board.rect)) : err::kBadRef);
}
HostErr abSetPosition(HostArtboardProperties p, const HostRealRect* r) {
  if (!props(p) || !r) return logged("artboard suite", "SetPosition", err::kBadRef);
  // Changes the copy. The document's artboard moves when abUpdate writes the record back.
  p->board.rect = {r->left, r->top, r->right, r->bottom};
  return logged("artboard suite", "SetPosition", 0);
}
HostErr abRulerOrigin(HostArtboardProperties p, HostRealPoint* o) {
  if (!props(p) || !o) return logged("artboard suite", "GetRulerOrigin", err::kBadRef);
  *o = {p->board.rulerOrigin.x, p->board.rulerOrigin.y};
  return logged("artboard suite", "GetRulerOrigin", 0);
}
HostErr abSetRulerOrigin(HostArtboardProperties p, const HostRealPoint* o) {
  if (!props(p) || !o) return logged("artboard suite", "SetRulerOrigin", err::kBadRef);
  p->board.rulerOrigin = {o->h, o->v};
  return logged("artboard suite", "SetRulerOrigin", 0);
}
HostErr abList(HostArtboardList* list) {
  DocRef d = doc();
  if (!d) return logged("artboard suite", "GetArtboardList", hosterr::kBadParameter);
  // As with layer lists, the handle is the bits of the current document. It keeps naming that
  // document when another one becomes current.
  return logged("artboard suite", "GetArtboardList",
                out(list, reinterpret_cast<HostArtboardList>(static_cast<uintptr_t>(d.bits()))));
}
std::vector<Artboard>* boards(HostArtboardList list) {
  return model().artboards(DocRef::fromBits(reinterpret_cast<uintptr_t>(list)));
}
HostErr abRelease(HostArtboardList list) {
  // Nothing was allocated for the list, so releasing it comes down to checking that its document
  // still exists; the handle stays usable afterwards.
  return logged("artboard suite", "ReleaseArtboardList", boards(list) ? 0 : err::kBadRef);
}
HostErr abCount(HostArtboardList list, int32_t* n) {
  auto* b = boards(list);
  return logged("artboard suite", "GetCount",
                b ? out(n, static_cast<int32_t>(b->size())) : err::kBadRef);
}
// The same unpacking as in boards(), for the calls that want the document rather than its
// artboards.
DocRef boardsDoc(HostArtboardList list) {
  return DocRef::fromBits(reinterpret_cast<uintptr_t>(list));
}
HostErr abActive(HostArtboardList list, int32_t* i) {
  return logged("artboard suite", "GetActive",
                boards(list) ? out(i, int32_t{model().activeArtboard(boardsDoc(list))})
                             : err::kBadRef);
}
HostErr abSetActive(HostArtboardList list, int32_t i) {
  return logged("artboard suite", "SetActive", model().setActiveArtboard(boardsDoc(list), i));
}
HostErr abAdd(HostArtboardList list, HostArtboardProperties p, int32_t* i) {
  // The index pointer is required, as the artboard would otherwise be added without the caller
  // learning where.
  if (!props(p) || !i) return logged("artboard suite", "AddNew", hosterr::kBadParameter);
  int at = 0;
  HostErr r = model().addArtboard(boardsDoc(list), p->board, at);
  // The model works with an int and the suite with an int32_t, hence the separate variable; it is
  // copied on success alone.
  if (!r) *i = at;
  return logged("artboard suite", "AddNew", r);
}
HostErr abDelete(HostArtboardList list, int32_t i) {
  return logged("artboard suite", "Delete", model().deleteArtboard(boardsDoc(list), i));
}
HostErr abProperties(HostArtboardList list, int32_t i, HostArtboardProperties* p) {
  auto* b = boards(list);
  // The tests run from left to right, so *p is read after p is known not to be null, and the size
  // after the artboards are known to exist. The record has to come from abInit beforehand; this
  // call fills it and makes none.
  if (!b || !p || !props(*p) || i < 0 || static_cast<size_t>(i) >= b->size())
    return logged("artboard suite", "GetArtboardProperties",
                  b ? hosterr::kBadParameter : err::kBadRef);
  (*p)->board = (*b)[i];
  return logged("artboard suite", "GetArtboardProperties", 0);
}
HostErr abUpdate(HostArtboardList list, int32_t i, HostArtboardProperties p) {
  auto* b = boards(list);
  // The sign is tested before the cast to an unsigned type. A bad list is told apart from a bad
  // index or record by the code returned.
  if (!b || !props(p) || i < 0 || static_cast<size_t>(i) >= b->size())
    return logged("artboard suite", "Update", b ? hosterr::kBadParameter : err::kBadRef);
  (*b)[i] = p->board;
  return logged("artboard suite", "Update", 0);
}
HostErr abName(HostArtboardProperties p, HostUnicodeString name) {
  return logged("artboard suite", "GetName",
                props(p) ? setText(name, utf16(p->board.name)) : err::kBadRef);
}
HostErr abSetName(HostArtboardProperties p, HostUnicodeString name) {
  if (!props(p) || !name) return logged("artboard suite", "SetName", hosterr::kBadParameter);
  p->board.name = utf8(app::unicodeText(name));
  return logged("artboard suite", "SetName", 0);
}

// ---- AI Limits Suite ---------------------------------------------------------------------

HostErr maxArtboardRect(HostRealRect* r) {
  return logged("limits suite", "GetMaxArtboardRect",
                out(r, HostRealRect{-8192, 8192, 8192, -8192}));
}
HostErr largeCanvasScale(double* s) {
  return logged("limits suite", "GetLargeCanvasScale", out(s, 10.0));
}
HostErr maxPathSegments(int32_t* n) {
  // Below 32767, so a path within this limit can be counted and indexed with the 16-bit numbers of
  // the path suite.
  return logged("limits suite", "GetMaxPathSegments", out(n, int32_t{32000}));
}
// Returned as a floating-point width; the range given by the two stroke limits runs from 0 to
// 1000, both read as constants and not from the document.
HostErr minStroke(double* w) { return logged("limits suite", "GetMinStrokeWeight", out(w, 0.0)); }
HostErr maxStroke(double* w) {
  return logged("limits suite", "GetMaxStrokeWeight", out(w, 1000.0));
}

// ---- AI Document Suite --------------------------------------------------------------------

#define QX_DOC(op, expr) return logged("document suite", op, (expr))

HostErr docModified(HostBool* m) {
  if (!doc()) QX_DOC("GetDocumentModified", hosterr::kBadParameter);
  QX_DOC("GetDocumentModified", out(m, HostBool{model().documentModified(doc())}));
}
// Sets the flag directly, so a caller can also mark a changed document as unmodified.
HostErr setDocModified(HostBool m) {
  if (!doc()) QX_DOC("SetDocumentModified", hosterr::kBadParameter);
  model().setDocumentModified(doc(), m != 0);
  QX_DOC("SetDocumentModified", 0);
}
HostErr docDictionary(HostDictionaryRef* d) {
  DictRef ref;
  // Refused without an out-pointer before a reference is taken, as in artDictionary; on success
  // the caller receives the reference.
  HostErr r = d ? model().documentDictionary(doc(), ref) : hosterr::kBadParameter;
  if (!r) *d = dictHandle(ref);
  QX_DOC("GetDictionary", r);
}
// Meant to be called twice: with a null buffer it gives the size needed, with a buffer it copies
// the text. The size counts the closing zero, so a packet of 5 bytes asks for 6.
HostErr docXmp(char* xmp, size_t* size) {
  std::string text;
  HostErr r = size ? model().xmp(doc(), text) : hosterr::kBadParameter;
  // On the way in, *size is the room in the buffer. When it is too small nothing is copied and
  // *size stays as the caller set it.
  if (!r && xmp && *size < text.size() + 1) r = hosterr::kBadParameter;
  if (!r && xmp) std::memcpy(xmp, text.c_str(), text.size() + 1);
  if (!r) *size = text.size() + 1;
  QX_DOC("GetDocumentXMP", r);
}
HostErr setDocXmp(const char* xmp) {
  QX_DOC("SetDocumentXMP", xmp ? model().setXmp(doc(), xmp) : hosterr::kBadParameter);
}
HostErr docRulerUnits(int16_t* units) {
  if (!doc() || !units) QX_DOC("GetDocumentRulerUnits", hosterr::kBadParameter);
  *units = model().rulerUnits(doc());
  QX_DOC("GetDocumentRulerUnits", 0);
}
HostErr setDocRulerUnits(int16_t units) {
  QX_DOC("SetDocumentRulerUnits",
         doc() ? model().setRulerUnits(doc(), units) : hosterr::kBadParameter);
}
HostErr redraw() {
  if (!doc()) QX_DOC("RedrawDocument", hosterr::kBadParameter);
  // Goes to the views, not the model: redrawing changes nothing in the document.
  views::redrawDocument(doc());
  QX_DOC("RedrawDocument", 0);
}
HostErr docColorModel(int16_t* m) {
  if (!doc()) QX_DOC("GetDocumentColorModel", hosterr::kBadParameter);
  QX_DOC("GetDocumentColorModel", out(m, model().colorModel(doc())));
}
HostErr setDocColorModel(int16_t m) {
  QX_DOC("SetDocumentColorModel",
         doc() ? changeColorModel(model(), doc(), m) : hosterr::kBadParameter);
}
HostErr docScale(double* s) {
  if (!doc()) QX_DOC("GetDocumentScale", hosterr::kBadParameter);
  QX_DOC("GetDocumentScale", out(s, model().documentScale(doc())));
}
HostErr setRulerOrigin(const HostRealPoint* origin) {
  if (!doc() || !origin) QX_DOC("SetDocumentRulerOrigin", hosterr::kBadParameter);
  // The suite sets the document's ruler origin here; each artboard has one of its own, reached
  // through the artboard properties.
  QX_DOC("SetDocumentRulerOrigin", model().setRulerOrigin(doc(), {origin->h, origin->v}));
}
HostErr pageOrigin(HostRealPoint* origin) {
  if (!doc() || !origin) QX_DOC("GetDocumentPageOrigin", hosterr::kBadParameter);
  const Point p = model().pageOrigin(doc());
  *origin = {p.x, p.y};
  QX_DOC("GetDocumentPageOrigin", hosterr::kNoError);
}
HostErr setPageOrigin(const HostRealPoint* origin) {
  if (!doc() || !origin) QX_DOC("SetDocumentPageOrigin", hosterr::kBadParameter);
  QX_DOC("SetDocumentPageOrigin", model().setPageOrigin(doc(), {origin->h, origin->v}));
}
HostErr docSetup(HostDocumentSetup* setup) {
  auto* b = model().artboards(doc());
  if (!b || b->empty() || !setup) QX_DOC("GetDocumentSetup", hosterr::kBadParameter);
  const Rect& page = b->front().rect;
  // The page is the first artboard. Height is top minus bottom, since the vertical axis points up:
  // {0, 792, 612, 0} gives 612 by 792.
  QX_DOC("GetDocumentSetup",
         out(setup, HostDocumentSetup{page.right - page.left, page.top - page.bottom}));
}
HostErr setDocSetup(const HostDocumentSetup* setup) {
  if (!doc() || !setup) QX_DOC("SetDocumentSetup", hosterr::kBadParameter);
  // Passes the two sizes on; unlike newDocument, this function sets no limits of its own on them.
  QX_DOC("SetDocumentSetup", model().setPageSize(doc(), setup->width, setup->height));
}
HostErr syncDocument() {
  if (!doc()) QX_DOC("SyncDocument", hosterr::kBadParameter);
  // Effects are rendered first, then the annotations still waiting are drawn, so the latter come
  // after the art has its final look. Without a current host there are none to draw.
  fx::renderDocument(doc());
  if (Host* host = Host::current()) annotation::drawPending(*host);
  QX_DOC("SyncDocument", 0);
}
HostErr getDocument(HostDocumentHandle* d) {
  if (!doc()) QX_DOC("GetDocument", hosterr::kBadParameter);
  QX_DOC("GetDocument", out(d, handle(doc())));
}
HostErr maxArtboardBounds(HostRealRect* r) {
  auto* b = model().artboards(doc());
  if (!b || b->empty()) QX_DOC("GetDocumentMaxArtboardBounds", hosterr::kBadParameter);
  // Starts from a real artboard and not from an empty rectangle at the origin, which would pull
  // the point (0, 0) into the result.
  Rect u = b->front().rect;
  for (const Artboard& a : *b)
    u = {std::min(u.left, a.rect.left), std::max(u.top, a.rect.top),
         std::max(u.right, a.rect.right), std::min(u.bottom, a.rect.bottom)};
  QX_DOC("GetDocumentMaxArtboardBounds", out(r, rect(u)));
}
HostErr docExists(HostDocumentHandle d, HostBool* e) {
  // A stale handle is a proper question here: it answers false without an error.
  QX_DOC("DocumentExists", out(e, HostBool{model().valid(document(d))}));
}
// Declared ahead because writeDocument needs it before its definition.
HostErr saveTo(DocRef d, const std::filesystem::path& file);  // with the document list

HostErr fileSpecification(HostFilePath path) {
  HostFilePathRec* file = state() ? state()->filePath(path) : nullptr;
  if (!file || !doc()) QX_DOC("GetDocumentFileSpecification", hosterr::kBadParameter);
  // Writes into the host's record behind the caller's path handle; a document that has no file yet
  // gives an empty path.
  file->path = model().documentFile(doc());
  QX_DOC("GetDocumentFileSpecification", 0);
}
HostErr writeDocument(HostFilePath path, const char* format, HostBool) {
  HostFilePathRec* file = state() ? state()->filePath(path) : nullptr;
  std::string f = format ? format : "";
  // Put into lower case so that "SVG" and "svg" both pass. The cast to unsigned char keeps bytes
  // above 127 valid for tolower.
  for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The format need merely contain "svg"; a missing one counts as empty and is refused.
  if (!file || f.find("svg") == std::string::npos) QX_DOC("WriteDocument", hosterr::kBadParameter);
  // A copy: the document keeps its own file.
  std::filesystem::path own = model().documentFile(doc());
  bool modified = model().documentModified(doc());
  HostErr r = saveTo(doc(), file->path);
  model().setDocumentFile(doc(), own);
  model().setDocumentModified(doc(), modified);
  QX_DOC("WriteDocument", r);
}
HostErr cropBox(HostRealRect* r) {
  auto* b = model().artboards(doc());
  if (!b || b->empty()) QX_DOC("GetDocumentCropBox", hosterr::kBadParameter);
  // The crop box is the first artboard, the same one docSetup measures.
  QX_DOC("GetDocumentCropBox", out(r, rect(b->front().rect)));
}

// ---- AI Document List Suite ---------------------------------------------------------------

#define QX_LIST(op, expr) return logged("document list suite", op, (expr))

HostErr docCount(int32_t* n) {
  QX_LIST("Count", out(n, static_cast<int32_t>(model().documents().size())));
}
HostErr nthDocument(HostDocumentHandle* d, int32_t n) {
  auto ds = model().documents();
  QX_LIST("GetNthDocument", n >= 0 && static_cast<size_t>(n) < ds.size() ? out(d, handle(ds[n]))
                                                                         : hosterr::kBadParameter);
}
HostErr newDocument(HostUnicodeString title, const HostNewDocumentPreset* preset, int32_t,
                    HostDocumentHandle* d) {
  // Tested before anything is made, so no document is opened that the caller has no handle to.
  if (!d) QX_LIST("New", hosterr::kBadParameter);
  // The page without a preset: 612 wide and 792 high, with its lower left corner at the origin.
  Rect board{0, 792, 612, 0};
  if (preset) {
    // Sizes the host could not draw are refused, as are unknown units and colour models.
    const bool sized = std::isfinite(preset->width) && std::isfinite(preset->height) &&
                       preset->width >= 1 && preset->height >= 1 && preset->width <= 1.0e7 &&
                       preset->height <= 1.0e7;
    // The preset is checked as a whole before the document is made, so a refused preset leaves no
    // half-configured document behind.
    if (!sized || preset->rulerUnits < 0 || preset->rulerUnits > 11 || preset->colorModel < 0 ||
        preset->colorModel > 2)
      QX_LIST("New", hosterr::kBadParameter);
    board = {0, preset->height, preset->width, 0};
  }
  // The title in the preset wins, then the title argument. If both are missing or empty the name
  // is made from the number of open documents: with two open the third is "Untitled-3".
  std::string name =
      preset && preset->title ? utf8(app::unicodeText(preset->title)) : std::string();
  if (name.empty() && title) name = utf8(app::unicodeText(title));
  if (name.empty()) name = "Untitled-" + std::to_string(model().documents().size() + 1);
  const DocRef made = model().newDocument(name, board);
  if (preset) {
    // Set after the document exists, on the new document by reference and not through doc(), so it
    // does not matter which one is current.
    model().setRulerUnits(made, preset->rulerUnits);
    model().setColorModel(made, preset->colorModel);
  }
  *d = handle(made);
  QX_LIST("New", 0);
}
// Opening and saving: drawings are SVG files. What a drawing held that the document cannot
// is logged, one line per kind.
HostErr openDocument(HostFilePath path, int32_t, int32_t, HostBool, HostDocumentHandle* d) {
  State* st = state();
  // The path record comes from the host state, so once `file` is known to be there `st` is as
  // well, and the logging below uses it unchecked.
  HostFilePathRec* file = st ? st->filePath(path) : nullptr;
  if (!file || !d) QX_LIST("Open", hosterr::kBadParameter);
  std::vector<std::string> warnings;
  std::string error;
  DocRef opened = openSvg(model(), file->path, warnings, error);
  // Logged before the result is looked at, so the warnings gathered by a failed opening are kept
  // too.
  for (const auto& w : warnings)
    st->logLine("document list suite: " + file->path.filename().string() + ": " + w);
  if (!opened) {
    st->logLine("document list suite: " + error);
    QX_LIST("Open", hosterr::kFileError);
  }
  *d = handle(opened);
  QX_LIST("Open", 0);
}
// The common end of save, save as and write. It returns plain codes and leaves the logging of the
// call to those three; the error text goes into the log here.
HostErr saveTo(DocRef d, const std::filesystem::path& file) {
  if (!model().valid(d)) return err::kBadRef;
  // A document that was not saved before has no file, so Save on it ends here as a bad parameter;
  // the caller has to use SaveAs.
  if (file.empty()) return hosterr::kBadParameter;
  std::string error;
  // Sent before the file is written, so whoever listens can still change the document and have the
  // change saved. It is sent after the checks, so a refused save raises no notice.
  notices::aboutToWrite(d);
  if (saveSvg(model(), d, file, error)) return hosterr::kNoError;
  if (State* st = state()) st->logLine("document list suite: " + error);
  return hosterr::kFileError;
}
HostErr saveDocument(HostDocumentHandle d) {
  QX_LIST("Save", saveTo(document(d), model().documentFile(document(d))));
}
HostErr saveDocumentAs(HostDocumentHandle d, HostFilePath path) {
  HostFilePathRec* file = state() ? state()->filePath(path) : nullptr;
  // Saves to the path in the record; the document's own file plays no part in the choice of
  // target.
  QX_LIST("SaveAs", file ? saveTo(document(d), file->path) : hosterr::kBadParameter);
}
HostErr closeDocument(HostDocumentHandle d) {
  // The notice goes out while the document still exists, so listeners can read it. A stale handle
  // raises none, and closeDocument then gives the error.
  if (model().valid(document(d))) notices::aboutToClose(document(d));
  QX_LIST("Close", model().closeDocument(document(d)));
}
HostErr closeAll() {
  for (DocRef d : model().documents()) {
    // The same order as in closeDocument, one document at a time: notice first, then closing.
    notices::aboutToClose(d);
    model().closeDocument(d);
  }
  QX_LIST("CloseAll", 0);
}
// The second argument is accepted and not used; activating makes the document the model's current
// one, which doc() and the calls built on it then work on.
HostErr activate(HostDocumentHandle d, HostBool) {
  QX_LIST("Activate", model().setCurrentDocument(document(d)));
}
HostErr activeDocument(HostDocumentHandle* d) {
  DocRef c = model().currentDocument();
  QX_LIST("GetActiveDocument", c ? out(d, handle(c)) : hosterr::kBadParameter);
}

}  // namespace

// Builds one table of function pointers per suite and offers each to the host. The tables are
// static because the host is given their addresses, which have to stay valid after this function
// returns; they are built on the first call and reused by later ones.
void installDocumentSuites(Host& host) {
  // Some functions serve two slots: the precise transform bounds are the ordinary ones, and the
  // unchecked dispose still goes through the checked disposeArt. A slot marked with unbuiltValue
  // has no function of its own here.
  static const HostArtSuite kArt =
      SuiteBuilder<HostArtSuite>()
          .set<&HostArtSuite::NewArt>(newArt)
          .set<&HostArtSuite::DisposeArt>(disposeArt)
          .set<&HostArtSuite::ReorderArt>(reorderArt)
          .set<&HostArtSuite::DuplicateArt>(duplicateArt)
          .set<&HostArtSuite::GetFirstArtOfLayer>(firstArtOfLayer)
          .set<&HostArtSuite::GetLayerOfArt>(layerOfArt)
          .set<&HostArtSuite::GetArtType>(artType)
          .set<&HostArtSuite::GetArtUserAttr>(userAttr)
          .set<&HostArtSuite::SetArtUserAttr>(setUserAttr)
          .set<&HostArtSuite::GetArtParent>(artParent)
          .set<&HostArtSuite::GetArtFirstChild>(firstChild)
          .set<&HostArtSuite::GetArtSibling>(sibling)
          .set<&HostArtSuite::GetArtPriorSibling>(priorSibling)
          .set<&HostArtSuite::GetArtBounds>(artBounds)
          .set<&HostArtSuite::GetArtCenterPointVisible>(centerPointVisible)
          .set<&HostArtSuite::SetArtCenterPointVisible>(setCenterPointVisible)
          .set<&HostArtSuite::GetArtTransformBounds>(transformBounds)
          .set<&HostArtSuite::ValidArt>(validArt)
          .set<&HostArtSuite::GetArtOrder>(artOrder)
          .set<&HostArtSuite::GetDictionary>(artDictionary)
          .set<&HostArtSuite::SetArtName>(setArtName)
          .set<&HostArtSuite::GetArtName>(getArtName)
          .set<&HostArtSuite::IsArtLayerGroup>(isLayerGroup)
          .set<&HostArtSuite::IsArtClipping>(isClipping)
          .set<&HostArtSuite::GetArtLastChild>(lastChild)
          .set<&HostArtSuite::CopyDictionary>(copyDictionary)
          .set<&HostArtSuite::GetArtTimeStamp>(timeStamp)
          .set<&HostArtSuite::HasDictionary>(hasDictionary)
          .set<&HostArtSuite::IsDictionaryEmpty>(dictionaryEmpty)
          .set<&HostArtSuite::SetNote>(setNote)
          .set<&HostArtSuite::GetNote>(getNote)
          .set<&HostArtSuite::HasNote>(hasNote)
          .set<&HostArtSuite::DeleteNote>(deleteNote)
          .set<&HostArtSuite::GetPreciseArtTransformBounds>(transformBounds)
          .set<&HostArtSuite::UncheckedDisposeArt>(disposeArt)
          .set<&HostArtSuite::GetInsertionPoint>(insertionPoint)
          .set<&HostArtSuite::SetInsertionPoint>(setInsertionPoint)
          .set<&HostArtSuite::GetArtRotatedBounds>(rotatedBounds)
          .set<&HostArtSuite::ArtHasFill>(artHasFill)
          .set<&HostArtSuite::ArtHasStroke>(artHasStroke)
          .set<&HostArtSuite::ArtsHaveEqualPaths>(artsHaveEqualPaths)
          .unbuiltValue<&HostArtSuite::ArtCopyFillStyleIfEqualPaths>()
          .set<&HostArtSuite::IsArtStyledArt>(isStyledArt)
          .set<&HostArtSuite::HasActiveStyle>(hasActiveStyle)
          .set<&HostArtSuite::ModifyTargetedArtSet>(modifyTargetedArtSet)
          .set<&HostArtSuite::TransferAttributes>(transferAttributes)
          .set<&HostArtSuite::GetKeyArt>(keyArt)
          .set<&HostArtSuite::CancelKeyArt>(cancelKeyArt)
          .build();
  // addArtToSet is the one entry that keeps a set's index up to date. A new entry that changes a
  // set has to call forgetIndex, as the others do.
  static const HostArtSetSuite kArtSet =
      SuiteBuilder<HostArtSetSuite>()
          .set<&HostArtSetSuite::NewArtSet>(newArtSet)
          .set<&HostArtSetSuite::DisposeArtSet>(disposeArtSet)
          .set<&HostArtSetSuite::CountArtSet>(countArtSet)
          .set<&HostArtSetSuite::IndexArtSet>(indexArtSet)
          .set<&HostArtSetSuite::ArrayArtSet>(arrayArtSet)
          .set<&HostArtSetSuite::SelectedArtSet>(selectedArtSet)
          .set<&HostArtSetSuite::MatchingArtSet>(matchingArtSet)
          .set<&HostArtSetSuite::LayerArtSet>(layerArtSet)
          .set<&HostArtSetSuite::AddArtToArtSet>(addArtToSet)
          .set<&HostArtSetSuite::RemoveArtFromArtSet>(removeArtFromSet)
          .set<&HostArtSetSuite::ClearArtSet>(clearArtSet)
          .build();
  static const HostMatchingArtSuite kMatching =
      SuiteBuilder<HostMatchingArtSuite>()
          .set<&HostMatchingArtSuite::GetSelectedArt>(selectedArt)
          .set<&HostMatchingArtSuite::GetMatchingArt>(matchingArt)
          .set<&HostMatchingArtSuite::GetMatchingArtFromArt>(matchingArtFromArt)
          .set<&HostMatchingArtSuite::IsSomeArtSelected>(someSelected)
          .set<&HostMatchingArtSuite::DeselectAll>(deselectAll)
          .build();
  static const HostGroupSuite kGroup = SuiteBuilder<HostGroupSuite>()
                                           .set<&HostGroupSuite::GetGroupClipped>(groupClipped)
                                           .set<&HostGroupSuite::SetGroupClipped>(setGroupClipped)
                                           .set<&HostGroupSuite::GetGroupClipArt>(groupClipArt)
                                           .build();
  static const HostPathSuite kPath =
      SuiteBuilder<HostPathSuite>()
          .set<&HostPathSuite::GetPathSegmentCount>(segmentCount)
          .set<&HostPathSuite::SetPathSegmentCount>(setSegmentCount)
          .set<&HostPathSuite::GetPathSegments>(getSegments)
          .set<&HostPathSuite::SetPathSegments>(setSegments)
          .set<&HostPathSuite::InsertPathSegments>(insertSegments)
          .set<&HostPathSuite::DeletePathSegments>(deleteSegments)
          .set<&HostPathSuite::GetPathClosed>(pathClosed)
          .set<&HostPathSuite::SetPathClosed>(setPathClosed)
          .set<&HostPathSuite::ReversePathSegments>(reversePath)
          .set<&HostPathSuite::GetPathSegmentSelected>(segmentSelected)
          .set<&HostPathSuite::SetPathSegmentSelected>(setSegmentSelected)
          .set<&HostPathSuite::GetPathBezier>(pathBezier)
          .set<&HostPathSuite::GetPathIsClip>(pathIsClip)
          .set<&HostPathSuite::SetPathIsClip>(setPathIsClip)
          .set<&HostPathSuite::GetPathGuide>(pathGuide)
          .set<&HostPathSuite::SetPathGuide>(setPathGuide)
          .set<&HostPathSuite::GetPathLength>(pathLength)
          .build();
  static const HostTransformArtSuite kTransform =
      SuiteBuilder<HostTransformArtSuite>()
          .set<&HostTransformArtSuite::TransformArt>(transformArt)
          .set<&HostTransformArtSuite::TransformArtWithOptions>(transformArtWithOptions)
          .build();
  static const HostUUIDSuite kUuid = SuiteBuilder<HostUUIDSuite>()
                                         .set<&HostUUIDSuite::GetArtUUID>(artUuid)
                                         .set<&HostUUIDSuite::GetArtFromUUID>(artFromUuid)
                                         .set<&HostUUIDSuite::UUIDToText>(uuidToText)
                                         .set<&HostUUIDSuite::UUIDFromText>(uuidFromText)
                                         .build();
  static const HostLayerSuite kLayer =
      SuiteBuilder<HostLayerSuite>()
          .set<&HostLayerSuite::AddLayer>(addLayer)
          .set<&HostLayerSuite::DeleteLayer>(deleteLayer)
          .set<&HostLayerSuite::CountLayers>(countLayers)
          .set<&HostLayerSuite::GetNthLayer>(nthLayer)
          .set<&HostLayerSuite::GetCurrentLayer>(currentLayer)
          .set<&HostLayerSuite::SetCurrentLayer>(setCurrentLayer)
          .set<&HostLayerSuite::GetFirstLayer>(firstLayer)
          .set<&HostLayerSuite::GetNextLayer>(nextLayer)
          .set<&HostLayerSuite::GetPrevLayer>(prevLayer)
          .set<&HostLayerSuite::GetLayerByTitle>(layerByTitle)
          .set<&HostLayerSuite::GetLayerTitle>(layerTitle)
          .set<&HostLayerSuite::SetLayerTitle>(setLayerTitle)
          .set<&HostLayerSuite::GetLayerVisible>(layerVisible)
          .set<&HostLayerSuite::SetLayerVisible>(setLayerVisible)
          .set<&HostLayerSuite::GetLayerEditable>(layerEditable)
          .set<&HostLayerSuite::SetLayerEditable>(setLayerEditable)
          .set<&HostLayerSuite::GetLayerPrinted>(layerPrinted)
          .set<&HostLayerSuite::SetLayerPrinted>(setLayerPrinted)
          .set<&HostLayerSuite::GetLayerPreview>(layerPreview)
          .set<&HostLayerSuite::SetLayerPreview>(setLayerPreview)
          .set<&HostLayerSuite::GetLayerIsTemplate>(layerTemplate)
          .set<&HostLayerSuite::SetLayerIsTemplate>(setLayerTemplate)
          .set<&HostLayerSuite::LayerHasArt>(layerHasArt)
          .set<&HostLayerSuite::GetLayerFirstChild>(layerFirstChild)
          .set<&HostLayerSuite::GetLayerParent>(layerParent)
          .set<&HostLayerSuite::GetLayerSibling>(layerSibling)
          .set<&HostLayerSuite::GetNextPreorderLayer>(nextPreorderLayer)
          .set<&HostLayerSuite::GetLayerColor>(layerColor)
          .set<&HostLayerSuite::SetLayerColor>(setLayerColor)
          .set<&HostLayerSuite::GetNextNonChildPreorderLayer>(nextNonChildPreorderLayer)
          .set<&HostLayerSuite::LayerHasSelectedArt>(layerHasSelectedArt)
          .set<&HostLayerSuite::DeselectArtOnLayer>(deselectArtOnLayer)
          .set<&HostLayerSuite::SelectArtOnLayer>(selectArtOnLayer)
          .set<&HostLayerSuite::InsertLayer>(insertLayer)
          .build();
  // GetFirst and GetLast share one function, as there is one list per document.
  static const HostLayerListSuite kLayerList =
      SuiteBuilder<HostLayerListSuite>()
          .set<&HostLayerListSuite::GetFirst>(firstList)
          .set<&HostLayerListSuite::GetLast>(firstList)
          .set<&HostLayerListSuite::GetNext>(nextList)
          .set<&HostLayerListSuite::CountLayers>(listCount)
          .set<&HostLayerListSuite::GetFirstLayer>(listFirstLayer)
          .set<&HostLayerListSuite::GetLastLayer>(listLastLayer)
          .set<&HostLayerListSuite::GetNextLayer>(listNextLayer)
          .set<&HostLayerListSuite::GetPrevLayer>(listPrevLayer)
          .set<&HostLayerListSuite::GetDisplayMode>(listMode)
          .build();
  static const HostArtboardSuite kArtboard =
      SuiteBuilder<HostArtboardSuite>()
          .set<&HostArtboardSuite::Init>(abInit)
          .set<&HostArtboardSuite::Dispose>(abDispose)
          .set<&HostArtboardSuite::GetPosition>(abPosition)
          .set<&HostArtboardSuite::GetRulerOrigin>(abRulerOrigin)
          .set<&HostArtboardSuite::SetRulerOrigin>(abSetRulerOrigin)
          .set<&HostArtboardSuite::SetPosition>(abSetPosition)
          .set<&HostArtboardSuite::GetName>(abName)
          .set<&HostArtboardSuite::GetArtboardList>(abList)
          .set<&HostArtboardSuite::ReleaseArtboardList>(abRelease)
          .set<&HostArtboardSuite::GetCount>(abCount)
          .set<&HostArtboardSuite::GetActive>(abActive)
          .set<&HostArtboardSuite::SetActive>(abSetActive)
          .set<&HostArtboardSuite::AddNew>(abAdd)
          .set<&HostArtboardSuite::Delete>(abDelete)
          .set<&HostArtboardSuite::SetName>(abSetName)
          .set<&HostArtboardSuite::Update>(abUpdate)
          .set<&HostArtboardSuite::GetArtboardProperties>(abProperties)
          .build();
  static const HostLimitsSuite kLimits =
      SuiteBuilder<HostLimitsSuite>()
          .set<&HostLimitsSuite::GetMaxArtboardRect>(maxArtboardRect)
          .set<&HostLimitsSuite::GetMaxPathSegments>(maxPathSegments)
          .set<&HostLimitsSuite::GetMinStrokeWeight>(minStroke)
          .set<&HostLimitsSuite::GetMaxStrokeWeight>(maxStroke)
          .set<&HostLimitsSuite::GetLargeCanvasScale>(largeCanvasScale)
          .build();
  // The last two entries, for text focus and text selection, are not defined among the functions
  // above; they come from the included headers.
  static const HostDocumentSuite kDocument =
      SuiteBuilder<HostDocumentSuite>()
          .set<&HostDocumentSuite::GetDocumentCropBox>(cropBox)
          .set<&HostDocumentSuite::GetDocumentFileSpecification>(fileSpecification)
          .set<&HostDocumentSuite::WriteDocument>(writeDocument)
          .set<&HostDocumentSuite::GetDocumentModified>(docModified)
          .set<&HostDocumentSuite::SetDocumentModified>(setDocModified)
          .set<&HostDocumentSuite::GetDictionary>(docDictionary)
          .set<&HostDocumentSuite::RedrawDocument>(redraw)
          .set<&HostDocumentSuite::GetDocument>(getDocument)
          .set<&HostDocumentSuite::GetDocumentMaxArtboardBounds>(maxArtboardBounds)
          .set<&HostDocumentSuite::DocumentExists>(docExists)
          .set<&HostDocumentSuite::GetDocumentRulerUnits>(docRulerUnits)
          .set<&HostDocumentSuite::SetDocumentRulerUnits>(setDocRulerUnits)
          .set<&HostDocumentSuite::GetDocumentColorModel>(docColorModel)
          .set<&HostDocumentSuite::SetDocumentColorModel>(setDocColorModel)
          .set<&HostDocumentSuite::GetDocumentScale>(docScale)
          .set<&HostDocumentSuite::SetDocumentRulerOrigin>(setRulerOrigin)
          .set<&HostDocumentSuite::GetDocumentPageOrigin>(pageOrigin)
          .set<&HostDocumentSuite::SetDocumentPageOrigin>(setPageOrigin)
          .set<&HostDocumentSuite::GetDocumentSetup>(docSetup)
          .set<&HostDocumentSuite::SetDocumentSetup>(setDocSetup)
          .set<&HostDocumentSuite::SyncDocument>(syncDocument)
          .set<&HostDocumentSuite::GetDocumentXMP>(docXmp)
          .set<&HostDocumentSuite::SetDocumentXMP>(setDocXmp)
          .set<&HostDocumentSuite::HasTextFocus>(hasTextFocus)
          .set<&HostDocumentSuite::GetTextSelection>(getTextSelection)
          .build();
  static const HostDocumentListSuite kDocumentList =
      SuiteBuilder<HostDocumentListSuite>()
          .set<&HostDocumentListSuite::Count>(docCount)
          .set<&HostDocumentListSuite::GetNthDocument>(nthDocument)
          .set<&HostDocumentListSuite::New>(newDocument)
          .set<&HostDocumentListSuite::Close>(closeDocument)
          .set<&HostDocumentListSuite::Open>(openDocument)
          .set<&HostDocumentListSuite::Save>(saveDocument)
          .set<&HostDocumentListSuite::SaveAs>(saveDocumentAs)
          .set<&HostDocumentListSuite::CloseAll>(closeAll)
          .set<&HostDocumentListSuite::Activate>(activate)
          .set<&HostDocumentListSuite::GetActiveDocument>(activeDocument)
          .build();
  // A suite can be used by plug-ins after it is offered, so a table built above without a line
  // here would stay out of reach.
  offer(host, &kArt);
  offer(host, &kArtSet);
  offer(host, &kMatching);
  offer(host, &kGroup);
  offer(host, &kPath);
  offer(host, &kTransform);
  offer(host, &kUuid);
  offer(host, &kLayer);
  offer(host, &kLayerList);
  offer(host, &kArtboard);
  offer(host, &kLimits);
  offer(host, &kDocument);
  offer(host, &kDocumentList);
  // The dictionary suites are built elsewhere but belong with these, since the art and document
  // calls above hand out dictionary references.
  installDictionarySuites(host);
}

}  // namespace qxhost::detail
