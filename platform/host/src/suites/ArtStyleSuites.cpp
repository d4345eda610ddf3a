// "AI Art Style Suite" and "AI Art Style Parser Suite": art styles as immutable values made
// from an art's path style, transparency and live-effect instances, and the parser that
// edits a copy of one and makes a new style from it. Setting a style on art writes the
// paints of its topmost fill and stroke fields and its instances (pre-effects, the paint
// fields' effects, post-effects, in that order) back to the art. A style of several fills
// or strokes is kept with the art as well: the art answers it, all its fields, until its
// paint or effects are changed another way.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <cstring>
#include <deque>
#include <functional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <type_traits>
#include <sstream>
#include <vector>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "doc/io/GroupPaint.h"
#include "doc/io/SvgMeta.h"
#include "host/CanvasSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/App.h"
#include "qxhost/ColorResources.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Mesh.h"
#include "qxhost/PaintStyle.h"

using qxhost::doc::DictRef;

// One live effect of a style or parser, with its own parameters (one count held).
struct HostParserLiveEffectRec {
  std::string effect;
  DictRef params;
  bool visible = true;
  // Made by NewParserLiveEffect and never inserted: it sits in no list, so inserting it
  // needs no search of every parser and style.
  bool neverPlaced = false;
};
// The colours of a paint field that holds several: the entries with their flag words, and
// the colour groups.
struct HostColorSetRec {
  std::vector<std::pair<qxhost::doc::Color, int32_t>> entries;
  std::vector<std::vector<qxhost::doc::Color>> groups;
  bool operator==(const HostColorSetRec&) const = default;
};
struct HostParserPaintFieldRec {
  bool stroke = false;
  qxhost::doc::Style paint;  // fill or stroke paint and the stroke's geometry
  bool visible = true;
  bool freeform = false;  // a fill painted by the art's smooth shading
  // A freeform fill's colours: the shading's points in order (each entry flagged 1).
  HostColorSetRec colorSet;
  std::vector<HostParserLiveEffectRec*> effects;
};
struct HostStyleParserRec {
  bool parsed = false;
  qxhost::doc::Style base;  // transparency and what the fields do not hold
  std::vector<HostParserLiveEffectRec*> pre, post;
  std::vector<HostParserPaintFieldRec*> fields;
  int contents = 0;
  // Set by SetFocus; a field no longer in `fields` (or one of another parser's, copied with
  // a style) is no focus, and the topmost of its kind answers.
  HostParserPaintFieldRec* focusFill = nullptr;
  HostParserPaintFieldRec* focusStroke = nullptr;
};
// An art style: the parsed form, never changed once made (but for a named style that is
// redefined). A named style is a document's: `name` is its name there ("" once removed).
struct HostArtStyleRec {
  HostStyleParserRec value;
  std::string name;
  qxhost::doc::DocRef doc;
  uint64_t serial = 0;  // the order styles were made in
};

namespace qxhost::detail {

using namespace qxhost::doc;

namespace {

Model& model() { return Model::current(); }

HostErr logged(const char* op, HostErr r) { return detail::logged("art styles", op, r); }

// Everything made lives here until the host resets; handles are checked against it.
struct Pool {
  std::vector<std::unique_ptr<HostParserLiveEffectRec>> entries;
  std::vector<std::unique_ptr<HostParserPaintFieldRec>> fields;
  std::vector<std::unique_ptr<HostStyleParserRec>> parsers;
  std::vector<std::unique_ptr<HostArtStyleRec>> styles;
  std::unordered_set<const void*> live;
  // Dropped entries, fields and parsers, oldest first. One is made again only once more
  // than kQuarantine others have been dropped after it, so that a handle used after its
  // disposal is still refused while memory stays bounded by what is alive.
  static constexpr size_t kQuarantine = 4096;
  std::deque<HostParserLiveEffectRec*> deadEntries;
  std::deque<HostParserPaintFieldRec*> deadFields;
  std::deque<HostStyleParserRec*> deadParsers;
  HostStyleParserRec current;  // the style new art gets
  bool hasCurrent = false;
  // Plain styles by the hash of their value (the flattened paint and the effects' names,
  // visibility and parameters), so that finding a value met before does not compare it
  // with every style; and the named styles in the order they were made.
  std::unordered_multimap<uint64_t, HostArtStyleRec*> plainByShape;
  std::vector<HostArtStyleRec*> named;
  uint64_t nextSerial = 0;
  // Art whose style has more fills or strokes than its paint holds (the art paints with the
  // topmost of each): the style set on it, and the paint and effects it left, by a token the
  // art carries among its extras. Copies of the art carry the token too. The art answers that
  // style while its paint and effects are still those.
  struct Kept {
    HostArtStyleRec* style = nullptr;
    qxhost::doc::Style paint;
    std::vector<std::pair<std::string, int32_t>> effects;  // name and field, in order
    HostColorSetRec shading;  // the shading's colours it left (none: empty)
  };
  std::unordered_map<uint64_t, Kept> kept;
  uint64_t nextKept = 0;  // never reset: a token of an earlier session names nothing
  // The style last answered for an art (by its handle's bits), while the art keeps the time
  // stamp it had then and the current document and the named styles are the same: a
  // selection notice asks for the style of each selected art many times. Only art whose
  // value is its record alone is kept (no group fields, live effects or shading, which read
  // what may change without the art's stamp moving).
  struct Answered {
    uint64_t stamp = 0;
    DocRef doc;
    HostArtStyleRec* style = nullptr;
  };
  std::unordered_map<uint64_t, Answered> answered;
  static constexpr size_t kAnsweredLimit = size_t{1} << 20;
  // The styles last made for art that is no group and has no dictionary (so no effects and
  // no shading): such art's value is its paint and type alone, so art of the same paint
  // answers the same style whatever its stamp (selecting every art moves every stamp).
  // The most recent first, a few of them.
  struct Plain {
    ArtType type = ArtType::Unknown;
    DocRef doc;
    Style paint;
    HostArtStyleRec* style = nullptr;
  };
  std::vector<Plain> recentPlain;
  static constexpr size_t kRecentPlain = 8;
  void forgetAnswered() {
    answered.clear();
    recentPlain.clear();
  }

  HostArtStyleRec* makeStyle() {
    HostArtStyleRec* s = make(styles);
    s->serial = ++nextSerial;
    return s;
  }

  template <class T>
  std::deque<T*>& dead() {
    if constexpr (std::is_same_v<T, HostParserLiveEffectRec>) return deadEntries;
    else if constexpr (std::is_same_v<T, HostParserPaintFieldRec>) return deadFields;
    else return deadParsers;
  }
  template <class T>
  T* make(std::vector<std::unique_ptr<T>>& list) {
    T* made = nullptr;
    if constexpr (!std::is_same_v<T, HostArtStyleRec>) {
      std::deque<T*>& d = dead<T>();
      if (d.size() > kQuarantine) {
        made = d.front();
        d.pop_front();
        *made = T{};
      }
    }
    if (made == nullptr) {
      list.push_back(std::make_unique<T>());
      made = list.back().get();
    }
    live.insert(made);
    return made;
  }
  template <class T>
  void bury(T* p) {
    dead<T>().push_back(p);
  }
  template <class T>
  T* find(T* p) const {
    return p && live.count(p) ? p : nullptr;
  }
  void drop(HostParserLiveEffectRec* e) {
    if (!live.erase(e)) return;
    if (model().valid(e->params)) model().release(e->params);
    e->params = {};
    bury(e);
  }
  void drop(HostParserPaintFieldRec* f) {
    if (!live.erase(f)) return;
    for (auto* e : f->effects) drop(e);
    f->effects.clear();
    bury(f);
  }
  void clear() {
    for (auto& e : entries) drop(e.get());
    entries.clear();
    fields.clear();
    parsers.clear();
    styles.clear();
    live.clear();
    deadEntries.clear();
    deadFields.clear();
    deadParsers.clear();
    plainByShape.clear();
    named.clear();
    kept.clear();
    forgetAnswered();
    hasCurrent = false;
  }
};
Pool& pool() {
  static Pool p;
  return p;
}

// `share`: the entry holds a count of the caller's parameters instead of a copy (a value
// only read, and dropped before the parameters can change).
HostParserLiveEffectRec* newEntry(const std::string& effect, DictRef params, bool visible,
                                  bool share = false) {
  HostParserLiveEffectRec* e = pool().make(pool().entries);
  e->effect = effect;
  if (params && model().valid(params)) {
    if (share && model().addRef(params) == hosterr::kNoError) e->params = params;
    else model().copyDictionary(params, e->params);
  } else {
    e->params = model().newDictionary();
  }
  e->visible = visible;
  return e;
}
HostParserLiveEffectRec* copyEntry(const HostParserLiveEffectRec* e) {
  return newEntry(e->effect, e->params, e->visible);
}
HostParserPaintFieldRec* copyField(const HostParserPaintFieldRec* f) {
  HostParserPaintFieldRec* c = pool().make(pool().fields);
  c->stroke = f->stroke;
  c->paint = f->paint;
  c->visible = f->visible;
  c->freeform = f->freeform;
  c->colorSet = f->colorSet;
  for (auto* e : f->effects) c->effects.push_back(copyEntry(e));
  return c;
}
// A deep copy: entries and fields of the copy are its own.
void copyValue(const HostStyleParserRec& from, HostStyleParserRec& to) {
  to.parsed = true;
  to.base = from.base;
  to.contents = from.contents;
  to.pre.clear();
  to.post.clear();
  to.fields.clear();
  for (auto* e : from.pre) to.pre.push_back(copyEntry(e));
  for (auto* f : from.fields) to.fields.push_back(copyField(f));
  for (auto* e : from.post) to.post.push_back(copyEntry(e));
}
void dropValue(HostStyleParserRec& v) {
  for (auto* e : v.pre) pool().drop(e);
  for (auto* e : v.post) pool().drop(e);
  for (auto* f : v.fields) pool().drop(f);
  v.pre.clear();
  v.post.clear();
  v.fields.clear();
  v.parsed = false;
}

bool paints(ArtType t) { return t == ArtType::Path || t == ArtType::CompoundPath; }

// The value of a model style and instances: a stroke field above a fill field for paths.
void valueOf(const Style& s, ArtType type, const std::vector<fx::Instance>& list,
             HostStyleParserRec& v, bool shareParams = false) {
  dropValue(v);
  v.parsed = true;
  v.base = s;
  if (paints(type)) {
    for (bool stroke : {true, false}) {
      HostParserPaintFieldRec* f = pool().make(pool().fields);
      f->stroke = stroke;
      f->paint = s;
      v.fields.push_back(f);
    }
  }
  v.contents = static_cast<int>(v.fields.size());
  for (const fx::Instance& in : list) {
    HostParserLiveEffectRec* e = newEntry(in.name, in.params, in.visible, shareParams);
    if (in.field >= 0 && in.field < static_cast<int>(v.fields.size()))
      v.fields[static_cast<size_t>(in.field)]->effects.push_back(e);
    else if (in.kind == liveeffect::kPreEffect) v.pre.push_back(e);
    else v.post.push_back(e);
  }
}
// ---- Colour sets of fills painted by a smooth shading

// The art's shading as a colour set: one entry a point (flag 1); the shading has no colour
// groups. False for art without one.
bool shadingSet(ArtRef a, ArtType t, HostColorSetRec& out) {
  std::vector<mesh::ShadingPoint> shading;
  if (!paints(t) || mesh::shading(model(), a, shading) != 0 || shading.empty()) return false;
  out = HostColorSetRec{};
  for (const mesh::ShadingPoint& p : shading) out.entries.emplace_back(p.color, 1);
  return true;
}
// Marks the fill fields of art with a shading as freeform, holding its colours.
void shadeFields(ArtRef a, ArtType t, const std::vector<HostParserPaintFieldRec*>& fields) {
  HostColorSetRec set;
  if (!shadingSet(a, t, set)) return;
  for (HostParserPaintFieldRec* f : fields)
    if (!f->stroke) {
      f->freeform = true;
      f->colorSet = set;
    }
}
// Paints the art's shading with the colours of the value's topmost fill when that is a
// freeform field of as many colours as the shading has points (the points stay where they
// are). Other art and other values leave the shading alone.
HostErr applyColorSet(ArtRef a, const std::vector<HostParserPaintFieldRec*>& fields) {
  const HostParserPaintFieldRec* top = nullptr;
  for (const HostParserPaintFieldRec* f : fields)
    if (!f->stroke) {
      top = f;
      break;
    }
  if (!top || !top->freeform || top->colorSet.entries.empty()) return hosterr::kNoError;
  std::vector<mesh::ShadingPoint> shading;
  if (mesh::shading(model(), a, shading) != 0 || shading.size() != top->colorSet.entries.size())
    return hosterr::kNoError;
  bool differs = false;
  for (size_t i = 0; i < shading.size(); ++i) {
    differs = differs || !(shading[i].color == top->colorSet.entries[i].first);
    shading[i].color = top->colorSet.entries[i].first;
  }
  return differs ? mesh::setShading(model(), a, shading) : hosterr::kNoError;
}

// A group's own fills and strokes (its extras keep them): the fields over the members
// first, so that the contents stand below them.
void groupFields(ArtRef a, HostStyleParserRec& v) {
  const auto* extras = std::as_const(model()).extras(a);
  if (!extras) return;
  int over = 0;
  for (const svg::GroupPaintField& g : svg::readGroupPaint(*extras)) {
    HostParserPaintFieldRec* f = pool().make(pool().fields);
    f->stroke = g.stroke;
    f->paint = g.paint;
    f->visible = g.visible;
    v.fields.push_back(f);
    over += g.over ? 1 : 0;
  }
  v.contents = over;
}
// Writes the value's fields as the group's own paint; the group's style keeps its paint.
HostErr applyGroupFields(ArtRef a, const HostStyleParserRec& v) {
  auto* extras = model().extras(a);
  if (!extras) return hosterr::kBadParameter;
  std::vector<svg::GroupPaintField> fields;
  for (size_t i = 0; i < v.fields.size(); ++i) {
    svg::GroupPaintField g;
    g.stroke = v.fields[i]->stroke;
    g.visible = v.fields[i]->visible;
    g.over = static_cast<int>(i) < v.contents;
    g.paint = v.fields[i]->paint;
    fields.push_back(g);
  }
  if (fields.empty()) extras->erase(svg::kGroupPaintKey);
  else (*extras)[svg::kGroupPaintKey] = svg::groupPaintText(fields);
  return hosterr::kNoError;
}

// `shareParams`: the value's entries hold counts of the art's own effect parameters (for a
// value that is only compared and hashed, then dropped).
HostErr valueOfArt(ArtRef a, HostStyleParserRec& v, bool shareParams = false) {
  Style s;
  if (HostErr e = model().style(a, s)) return e;
  ArtType t = ArtType::Unknown;
  model().artType(a, t);
  valueOf(s, t, fx::instances(a), v, shareParams);
  if (t == ArtType::Group) groupFields(a, v);
  // A smooth shading paints the fill in place of its paint.
  shadeFields(a, t, v.fields);
  return hosterr::kNoError;
}

// The model style a value paints with: the topmost visible fill and stroke.
Style flatten(const HostStyleParserRec& v) {
  Style s = v.base;
  bool fill = false, stroke = false;
  for (auto* f : v.fields) {
    if (f->stroke && !stroke) {
      stroke = true;
      takeStrokePaint(s, f->paint);
      if (!f->visible) s.stroke.kind = Paint::Kind::None;
    } else if (!f->stroke && !fill) {
      fill = true;
      takeFillPaint(s, f->paint);
      if (!f->visible) s.fill.kind = Paint::Kind::None;
    }
  }
  return s;
}
std::vector<fx::Instance> instancesOf(const HostStyleParserRec& v) {
  std::vector<fx::Instance> out;
  auto add = [&](const HostParserLiveEffectRec* e, int32_t kind, int32_t field) {
    fx::Instance in;
    in.name = e->effect;
    in.kind = kind;
    in.params = e->params;
    in.field = field;
    in.visible = e->visible;
    out.push_back(in);
  };
  for (auto* e : v.pre) add(e, liveeffect::kPreEffect, -1);
  for (size_t i = 0; i < v.fields.size(); ++i)
    for (auto* e : v.fields[i]->effects)
      add(e, v.fields[i]->stroke ? liveeffect::kStrokeEffect : liveeffect::kFillEffect,
          static_cast<int32_t>(i));
  for (auto* e : v.post) add(e, liveeffect::kPostEffect, -1);
  return out;
}
HostErr applyValue(ArtRef a, const HostStyleParserRec& v) {
  Model& m = model();
  if (!m.valid(a)) return hosterr::kBadParameter;
  ArtType t = ArtType::Unknown;
  m.artType(a, t);
  if (t == ArtType::Group) {
    Style own;
    if (HostErr e = m.style(a, own)) return e;
    Style s = v.base;
    s.fill = own.fill;
    s.stroke = own.stroke;
    if (HostErr e = applyGroupFields(a, v)) return e;
    if (HostErr e = m.setStyle(a, s)) return e;
  } else if (HostErr e = m.setStyle(a, flatten(v))) {
    return e;
  }
  if (HostErr e = fx::setInstances(a, instancesOf(v))) return e;
  return applyColorSet(a, v.fields);
}

bool sameValue(const HostStyleParserRec& a, const HostStyleParserRec& b);
void loadNamedStyles(DocRef d);

void hashInto(uint64_t& h, uint64_t x) { h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void hashInto(uint64_t& h, double x) {
  if (x == 0) x = 0;  // -0 equals 0
  uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  hashInto(h, bits);
}
void hashInto(uint64_t& h, const Paint& p) {
  hashInto(h, static_cast<uint64_t>(p.kind));
  hashInto(h, p.color.r);
  hashInto(h, p.color.g);
  hashInto(h, p.color.b);
  hashInto(h, static_cast<uint64_t>(p.gradient));
  hashInto(h, static_cast<uint64_t>(p.hostKind));
  for (uint64_t v : p.hostValues) hashInto(h, v);
}
// Equal contents (`sameContent`) hash alike: dictionaries by their sorted keys and values,
// arrays element by element, numbers, flags and texts by value; other kinds by kind alone.
void hashContent(Model& m, const Value& v, uint64_t& h, int depth = 0) {
  hashInto(h, static_cast<uint64_t>(v.index()));
  if (depth > 16) return;
  if (const int* i = std::get_if<int>(&v)) hashInto(h, static_cast<uint64_t>(*i));
  else if (const bool* b = std::get_if<bool>(&v)) hashInto(h, static_cast<uint64_t>(*b));
  else if (const double* x = std::get_if<double>(&v)) hashInto(h, *x);
  else if (const std::string* t = std::get_if<std::string>(&v))
    hashInto(h, static_cast<uint64_t>(std::hash<std::string>{}(*t)));
  else if (const std::u16string* u = std::get_if<std::u16string>(&v))
    hashInto(h, static_cast<uint64_t>(std::hash<std::u16string>{}(*u)));
  else if (const DictRef* d = std::get_if<DictRef>(&v)) {
    if (const auto* entries = m.entries(*d))
      for (const auto& [k, e] : *entries) {
        hashInto(h, static_cast<uint64_t>(std::hash<std::string>{}(k)));
        hashContent(m, e, h, depth + 1);
      }
  } else if (const ArrayRef* a = std::get_if<ArrayRef>(&v)) {
    int n = 0;
    if (m.arraySize(*a, n) == 0)
      for (int k = 0; k < n; ++k)
        if (const Value* e = m.at(*a, k)) hashContent(m, *e, h, depth + 1);
  }
}

// Equal values (`sameValue`) hash alike. A style's entries keep dictionaries of their own
// (copied in and out), so their contents do not change under the style.
uint64_t shapeHash(const HostStyleParserRec& v) {
  uint64_t h = 0;
  const Style f = flatten(v);
  hashInto(h, f.fill);
  hashInto(h, f.stroke);
  hashInto(h, f.strokeWidth);
  hashInto(h, f.opacity);
  hashInto(h, static_cast<uint64_t>(f.blendMode));
  auto effects = [&](const std::vector<HostParserLiveEffectRec*>& list) {
    hashInto(h, static_cast<uint64_t>(list.size()));
    for (const auto* e : list) {
      hashInto(h, static_cast<uint64_t>(std::hash<std::string>{}(e->effect)));
      hashInto(h, static_cast<uint64_t>(e->visible));
      if (model().valid(e->params)) hashContent(model(), Value(e->params), h);
    }
  };
  effects(v.pre);
  hashInto(h, static_cast<uint64_t>(v.fields.size()));
  for (const auto* field : v.fields) {
    hashInto(h, static_cast<uint64_t>(field->stroke));
    hashInto(h, static_cast<uint64_t>(field->visible));
    hashInto(h, static_cast<uint64_t>(field->freeform));
    for (const auto& [c, flags] : field->colorSet.entries) {
      hashInto(h, static_cast<uint64_t>(c.kind) + (static_cast<uint64_t>(flags) << 8));
      for (double x : c.c) hashInto(h, x);
    }
    effects(field->effects);
  }
  effects(v.post);
  return h;
}
void indexPlainStyle(HostArtStyleRec* s) { pool().plainByShape.emplace(shapeHash(s->value), s); }

// Styles are values: a value met before gives the same handle, a named style of the
// current document first, then the plain style made first.
HostArtStyleRec* newStyle(const HostStyleParserRec& v) {
  DocRef d = model().currentDocument();
  loadNamedStyles(d);
  for (HostArtStyleRec* s : pool().named)
    if (pool().find(s) && !s->name.empty() && s->doc == d && sameValue(s->value, v)) return s;
  const uint64_t h = shapeHash(v);
  HostArtStyleRec* first = nullptr;
  const auto [from, to] = pool().plainByShape.equal_range(h);
  for (auto it = from; it != to; ++it) {
    HostArtStyleRec* s = it->second;
    if (pool().find(s) && s->name.empty() && sameValue(s->value, v) &&
        (first == nullptr || s->serial < first->serial))
      first = s;
  }
  if (first != nullptr) return first;
  HostArtStyleRec* s = pool().makeStyle();
  copyValue(v, s->value);
  pool().plainByShape.emplace(h, s);
  return s;
}
HostArtStyleRec* styleOf(HostArtStyleHandle h) { return pool().find(h); }
HostStyleParserRec* parserOf(HostStyleParser h) {
  HostStyleParserRec* p = pool().find(h);
  return p;
}

const HostStyleParserRec& current() {
  Pool& p = pool();
  if (!p.hasCurrent) {
    // Until a module sets one, the current paint is the host's own for a new drawing: a
    // white fill and a black stroke of 1 point (the style art made without one has is
    // another: a black fill and no stroke).
    Style paint;
    paint.fill = Paint{Paint::Kind::Color, Rgb{1, 1, 1}, -1};
    paint.stroke = Paint{Paint::Kind::Color, Rgb{0, 0, 0}, -1};
    paint.strokeWidth = 1;
    valueOf(paint, ArtType::Path, {}, p.current);
    p.hasCurrent = true;
  }
  return p.current;
}

// The selected art of the current document, in document order (the model keeps the
// selection's walk until the order or the selection changes).
std::vector<ArtRef> selectedArt() {
  Model& m = model();
  DocRef d = m.currentDocument();
  if (!m.valid(d)) return {};
  return m.matching(d, {{-1, attr::kSelected, attr::kSelected}});
}

// Whether two dictionary values hold the same: dictionaries and arrays entry by entry, art
// by reference.
bool sameContent(Model& m, const Value& p, const Value& q) {
  if (p.index() != q.index()) return false;
  if (const DictRef* d = std::get_if<DictRef>(&p)) {
    const DictRef e = std::get<DictRef>(q);
    if (*d == e) return true;
    // A disposed dictionary reads as an empty one.
    const auto* x = m.entries(*d);
    const auto* y = m.entries(e);
    const size_t nx = x ? x->size() : 0, ny = y ? y->size() : 0;
    if (nx != ny) return false;
    if (nx == 0) return true;
    for (auto i = x->begin(), j = y->begin(); i != x->end(); ++i, ++j)
      if (i->first != j->first || !sameContent(m, i->second, j->second)) return false;
    return true;
  }
  if (const ArrayRef* a = std::get_if<ArrayRef>(&p)) {
    const ArrayRef b = std::get<ArrayRef>(q);
    int n = 0, k = 0;
    if (*a == b) return true;
    if (m.arraySize(*a, n) || m.arraySize(b, k) || n != k) return false;
    for (int i = 0; i < n; ++i)
      if (!sameContent(m, *m.at(*a, i), *m.at(b, i))) return false;
    return true;
  }
  return p == q;
}

// Whether two fields paint alike: kind, visibility and what of the style the kind paints.
bool sameField(const HostParserPaintFieldRec& f, const HostParserPaintFieldRec& g) {
  if (f.stroke != g.stroke || f.visible != g.visible) return false;
  svg::GroupPaintField x, y;
  x.stroke = f.stroke;
  x.paint = f.paint;
  y.stroke = g.stroke;
  y.paint = g.paint;
  return svg::groupFieldStyle(x) == svg::groupFieldStyle(y);
}

bool sameValue(const HostStyleParserRec& a, const HostStyleParserRec& b) {
  Model& m = model();
  auto sameEntries = [&](const std::vector<HostParserLiveEffectRec*>& x,
                         const std::vector<HostParserLiveEffectRec*>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
      if (x[i]->effect != y[i]->effect || x[i]->visible != y[i]->visible ||
          !sameContent(m, x[i]->params, y[i]->params))
        return false;
    return true;
  };
  if (!(flatten(a) == flatten(b)) || a.fields.size() != b.fields.size() || a.contents != b.contents)
    return false;
  for (size_t i = 0; i < a.fields.size(); ++i)
    // A fill painted by a smooth shading is another fill than its paint alone.
    if (a.fields[i]->freeform != b.fields[i]->freeform ||
        !(a.fields[i]->colorSet == b.fields[i]->colorSet) ||
        !sameField(*a.fields[i], *b.fields[i]) ||
        !sameEntries(a.fields[i]->effects, b.fields[i]->effects))
      return false;
  return sameEntries(a.pre, b.pre) && sameEntries(a.post, b.post);
}

// ---- Art style suite

// More than one fill or more than one stroke: more than the art's paint can hold.
bool layered(const HostStyleParserRec& v) {
  int fills = 0, strokes = 0;
  for (const auto* f : v.fields) ++(f->stroke ? strokes : fills);
  return fills > 1 || strokes > 1;
}
std::vector<std::pair<std::string, int32_t>> effectsOf(ArtRef a) {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const fx::Instance& in : fx::instances(a)) out.emplace_back(in.name, in.field);
  return out;
}
HostColorSetRec shadingOf(ArtRef a) {
  ArtType t = ArtType::Unknown;
  model().artType(a, t);
  HostColorSetRec set;
  shadingSet(a, t, set);
  return set;
}
// The art's extras: the token of its kept style in this session, and what a saved drawing
// keeps of it: its paint fields (one a line: kind, visible, freeform, the field's style)
// and the paint the art was left with.
constexpr const char* kKeptKey = "layeredStyle";
constexpr const char* kFieldsKey = svg::kLayeredFieldsKey;
constexpr const char* kPaintKey = svg::kLayeredPaintKey;

void forget(std::map<std::string, std::string>& extras) {
  extras.erase(kKeptKey);
  extras.erase(kFieldsKey);
  extras.erase(kPaintKey);
}
HostArtStyleRec* keep(ArtRef a, HostArtStyleRec* s);

// The fields written by keep(), as the style of the art they were saved with; null when
// the art paints another way now.
HostArtStyleRec* restoredStyle(ArtRef a, std::map<std::string, std::string>& extras) {
  auto fields = extras.find(kFieldsKey), paint = extras.find(kPaintKey);
  Style now;
  if (fields == extras.end() || paint == extras.end() || model().style(a, now) ||
      svg::styleText(now) != paint->second)
    return nullptr;
  HostStyleParserRec v;
  if (valueOfArt(a, v, true)) return nullptr;
  for (auto* f : v.fields)
    if (!f->effects.empty()) {
      dropValue(v);
      return nullptr;
    }
  std::vector<HostParserPaintFieldRec*> read;
  bool ok = true;
  std::istringstream lines(fields->second);
  for (std::string line; ok && std::getline(lines, line);) {
    HostParserPaintFieldRec* f = pool().make(pool().fields);
    read.push_back(f);
    ok = line.size() > 4 && line[3] == ' ' && svg::readStyleText(line.substr(4), f->paint);
    if (ok) {
      f->stroke = line[0] == 's';
      f->visible = line[1] == '1';
      f->freeform = line[2] == '1';
    }
  }
  if (!ok || !layered([&] {
        HostStyleParserRec t;
        t.fields = read;
        return t;
      }())) {
    for (auto* f : read) pool().drop(f);
    dropValue(v);
    return nullptr;
  }
  for (auto* f : v.fields) pool().drop(f);
  v.fields = read;
  v.focusFill = v.focusStroke = nullptr;
  {
    ArtType t = ArtType::Unknown;
    model().artType(a, t);
    HostColorSetRec set;
    if (shadingSet(a, t, set))
      for (auto* f : v.fields)
        if (!f->stroke && f->freeform) f->colorSet = set;
  }
  HostArtStyleRec* s = newStyle(v);
  dropValue(v);
  return keep(a, s);
}

// The layered style set on the art (or on the art it was copied from, or saved with it),
// while the art still paints as that style left it.
HostArtStyleRec* keptStyle(ArtRef a) {
  const auto* kept = std::as_const(model()).extras(a);  // most art keeps none: read only
  if (!kept || !kept->count(kFieldsKey) && !kept->count(kKeptKey)) return nullptr;
  auto* extras = model().extras(a);
  auto token = extras->find(kKeptKey);
  Style now;
  if (token != extras->end()) {
    auto it = pool().kept.find(std::strtoull(token->second.c_str(), nullptr, 10));
    if (it != pool().kept.end() && pool().find(it->second.style) && model().style(a, now) == 0 &&
        now == it->second.paint && effectsOf(a) == it->second.effects &&
        shadingOf(a) == it->second.shading)
      return it->second.style;
  }
  if (HostArtStyleRec* s = restoredStyle(a, *extras)) return s;
  forget(*extras);
  return nullptr;
}

HostArtStyleRec* keep(ArtRef a, HostArtStyleRec* s) {
  Pool::Kept k;
  k.style = s;
  model().style(a, k.paint);
  k.effects = effectsOf(a);
  k.shading = shadingOf(a);
  auto& extras = *model().extras(a);
  forget(extras);
  const uint64_t token = ++pool().nextKept;
  extras[kKeptKey] = std::to_string(token);
  // A saved drawing keeps the fields (effects of single fields are not written).
  bool fieldEffects = false;
  std::string lines;
  for (const auto* f : s->value.fields) {
    fieldEffects = fieldEffects || !f->effects.empty();
    lines += std::string(f->stroke ? "s" : "f") + (f->visible ? "1" : "0") +
             (f->freeform ? "1" : "0") + " " + svg::styleText(f->paint) + "\n";
  }
  if (!fieldEffects) {
    extras[kFieldsKey] = lines;
    extras[kPaintKey] = svg::styleText(k.paint);
  }
  pool().kept[token] = std::move(k);
  return s;
}

// Whether the art's value is read from its record alone (see Pool::Answered).
bool valueOfRecordAlone(ArtType t, const HostStyleParserRec& v) {
  if (t == ArtType::Group || !v.pre.empty() || !v.post.empty()) return false;
  for (const auto* f : v.fields)
    if (f->freeform || !f->effects.empty()) return false;
  return true;
}

// The style answered before for the art, while it still holds (null: none).
HostArtStyleRec* answeredStyle(ArtRef a, uint64_t stamp) {
  auto it = pool().answered.find(a.bits());
  if (it == pool().answered.end()) return nullptr;
  const Pool::Answered& k = it->second;
  if (k.stamp != stamp || k.doc != model().currentDocument() || !pool().find(k.style))
    return nullptr;
  return k.style;
}

// Whether the art's value is its paint and type alone (see Pool::Plain).
bool paintAlone(ArtRef a, ArtType t) { return t != ArtType::Group && !model().hasDictionary(a); }

// The style made last for art of this paint and type (null: none among the recent ones).
HostArtStyleRec* recentPlainStyle(ArtType t, const Style& paint) {
  const DocRef d = model().currentDocument();
  for (const Pool::Plain& k : pool().recentPlain)
    if (k.type == t && k.doc == d && k.paint == paint && pool().find(k.style)) return k.style;
  return nullptr;
}

void keepRecentPlain(ArtType t, const Style& paint, HostArtStyleRec* s) {
  auto& recent = pool().recentPlain;
  recent.insert(recent.begin(), {t, model().currentDocument(), paint, s});
  if (recent.size() > Pool::kRecentPlain) recent.pop_back();
}

// The style answered for the art once before, made again only when the art changed.
HostArtStyleRec* styleOfArt(ArtRef a, HostErr& e) {
  e = hosterr::kNoError;
  if (HostArtStyleRec* k = keptStyle(a)) return k;
  uint64_t stamp = 0;
  bool stamped = model().timeStamp(a, 0, stamp) == hosterr::kNoError;
  if (HostArtStyleRec* k = stamped ? answeredStyle(a, stamp) : nullptr) return k;
  ArtType t = ArtType::Unknown;
  model().artType(a, t);
  Style paint;
  const bool plain = stamped && paintAlone(a, t) && model().style(a, paint) == hosterr::kNoError;
  HostArtStyleRec* s = plain ? recentPlainStyle(t, paint) : nullptr;
  if (s == nullptr) {
    // The value is only looked up (a new style copies it).
    HostStyleParserRec v;
    if ((e = valueOfArt(a, v, true))) return nullptr;
    s = newStyle(v);
    if (stamped && !valueOfRecordAlone(t, v)) stamped = false;
    dropValue(v);
    if (plain && stamped) keepRecentPlain(t, paint, s);
  }
  if (stamped) {
    if (pool().answered.size() >= Pool::kAnsweredLimit) pool().forgetAnswered();
    pool().answered[a.bits()] = {stamp, model().currentDocument(), s};
  }
  return s;
}

HostErr getArtStyle(HostArtHandle art, HostArtStyleHandle* style) {
  if (!style) return logged("GetArtStyle", hosterr::kBadParameter);
  HostErr e = hosterr::kNoError;
  HostArtStyleRec* s = styleOfArt(artOf(art), e);
  if (e) return logged("GetArtStyle", e);
  *style = s;
  return logged("GetArtStyle", hosterr::kNoError);
}
HostErr setArtStyle(HostArtHandle art, HostArtStyleHandle style) {
  HostArtStyleRec* s = styleOf(style);
  if (!s) return logged("SetArtStyle", hosterr::kBadParameter);
  const ArtRef a = artOf(art);
  if (auto* extras = model().extras(a)) forget(*extras);
  if (HostErr e = applyValue(a, s->value)) return logged("SetArtStyle", e);
  ArtType t = ArtType::Unknown;
  model().artType(a, t);
  // A group keeps all its fields itself.
  if (layered(s->value) && t != ArtType::Group) keep(a, s);
  return logged("SetArtStyle", hosterr::kNoError);
}
HostErr getCurrentArtStyle(HostArtStyleHandle* style, HostBool* mixed) {
  if (!style) return logged("GetCurrentArtStyle", hosterr::kBadParameter);
  std::vector<ArtRef> sel = selectedArt();
  bool isMixed = false;
  HostStyleParserRec first;
  if (sel.empty()) {
    copyValue(current(), first);
  } else {
    valueOfArt(sel[0], first);
    for (size_t i = 1; i < sel.size() && !isMixed; ++i) {
      HostStyleParserRec other;
      valueOfArt(sel[i], other);
      isMixed = !sameValue(first, other);
      dropValue(other);
    }
  }
  *style = newStyle(first);
  dropValue(first);
  if (mixed) *mixed = isMixed;
  return logged("GetCurrentArtStyle", hosterr::kNoError);
}
HostErr setCurrentArtStyle(HostArtStyleHandle style) {
  HostArtStyleRec* s = styleOf(style);
  if (!s) return logged("SetCurrentArtStyle", hosterr::kBadParameter);
  dropValue(pool().current);
  copyValue(s->value, pool().current);
  pool().hasCurrent = true;
  for (ArtRef a : selectedArt())
    if (HostErr e = applyValue(a, s->value)) return logged("SetCurrentArtStyle", e);
  return logged("SetCurrentArtStyle", hosterr::kNoError);
}
HostErr expandAppearance(HostArtHandle art, HostArtHandle* expanded) {
  ArtRef a = artOf(art);
  if (!expanded || !model().valid(a)) return logged("ExpandAppearance", hosterr::kBadParameter);
  if (fx::instances(a).empty()) {
    *expanded = art;
    return logged("ExpandAppearance", hosterr::kNoError);
  }
  ArtRef out;
  if (HostErr e = fx::expandAppearance(a, out)) return logged("ExpandAppearance", e);
  *expanded = artHandle(out);
  return logged("ExpandAppearance", hosterr::kNoError);
}
HostErr styledArt(HostArtHandle art, HostArtHandle* styled) {
  ArtRef a = artOf(art);
  if (!styled || !model().valid(a)) return logged("GetStyledArt", hosterr::kBadParameter);
  const ArtRef shown = fx::instances(a).empty() ? ArtRef{} : fx::appearance(a);
  *styled = shown ? artHandle(shown) : art;
  return logged("GetStyledArt", hosterr::kNoError);
}
void unreported(double (&out)[4]) {
  std::fill(std::begin(out), std::end(out), std::numeric_limits<double>::max());
}
// One half of the paint data: what a gradient paint reports, the largest double for the
// rest.
void paintData(const HostColor& c, double (&out)[4]) {
  unreported(out);
  if (c.kind != colorkind::kGradient) return;
  const HostGradientStyle& g = c.c.gradient;
  out[0] = g.origin.h;
  out[1] = g.origin.v;
  out[2] = 1;
  out[3] = 1;
  DocRef d;
  int index = 0;
  color::Resources& res = color::Resources::current();
  if (res.gradientIndex(color::refOf<color::GradientRef>(g.gradient), d, index)) return;
  const auto* list = model().gradientList(d);
  const double first = std::hypot(g.matrix.a, g.matrix.b);
  if (list && static_cast<size_t>(index) < list->size() && (*list)[index].radial && first > 0)
    out[3] = std::hypot(g.matrix.c, g.matrix.d) / first;
}

HostErr getPaintAttributes(HostArtStyleHandle style, HostPathStyle* pathStyle, HostPathStyleMap*,
                           HostArtStylePaintData* data) {
  HostArtStyleRec* s = styleOf(style);
  if (!s || !pathStyle) return logged("GetPaintAttributes", hosterr::kBadParameter);
  HostErr e = paint::toRecord(model().currentDocument(), flatten(s->value), *pathStyle);
  if (!e && data) {
    paintData(pathStyle->fill.color, data->fill);
    paintData(pathStyle->stroke.color, data->stroke);
  }
  return logged("GetPaintAttributes", e);
}
HostErr styleByPaintAttributes(const HostPathStyle* pathStyle, const HostPathStyleMap*,
                               HostArtStyleHandle* style) {
  if (!pathStyle || !style) return logged("GetArtStyleByPaintAttributes", hosterr::kBadParameter);
  Style s;
  if (HostErr e = paint::fromRecord(model().currentDocument(), *pathStyle, s))
    return logged("GetArtStyleByPaintAttributes", e);
  HostStyleParserRec v;
  valueOf(s, ArtType::Path, {}, v);
  *style = newStyle(v);
  dropValue(v);
  return logged("GetArtStyleByPaintAttributes", hosterr::kNoError);
}
// Whether a paint field of the kind paints.
HostErr hasPaint(HostArtStyleHandle style, HostBool* has, bool stroke) {
  HostArtStyleRec* s = styleOf(style);
  if (!s || !has) return hosterr::kBadParameter;
  Style f = flatten(s->value);
  *has = (stroke ? f.stroke.kind : f.fill.kind) != Paint::Kind::None;
  return hosterr::kNoError;
}
HostErr hasFill(HostArtStyleHandle style, HostBool* has) {
  return logged("HasFillStyle", hasPaint(style, has, false));
}
HostErr hasStroke(HostArtStyleHandle style, HostBool* has) {
  return logged("HasStrokeStyle", hasPaint(style, has, true));
}
HostErr defaultStyle(HostArtStyleHandle* style) {
  if (!style) return logged("GetDefaultArtStyle", hosterr::kBadParameter);
  HostStyleParserRec v;
  valueOf(Style{}, ArtType::Path, {}, v);
  *style = newStyle(v);
  dropValue(v);
  return logged("GetDefaultArtStyle", hosterr::kNoError);
}
HostErr applyDefault(HostArtHandle art) {
  HostStyleParserRec v;
  valueOf(Style{}, ArtType::Path, {}, v);
  HostErr e = applyValue(artOf(art), v);
  dropValue(v);
  return logged("ApplyDefaultArtStyle", e);
}
bool anyEffects(const HostStyleParserRec& v) {
  bool any = !v.pre.empty() || !v.post.empty();
  for (auto* f : v.fields) any |= !f->effects.empty();
  return any;
}
HostErr hasEffects(HostArtStyleHandle style, HostBool* has) {
  HostArtStyleRec* s = styleOf(style);
  if (!s || !has) return logged("ArtStyleHasEffects", hosterr::kBadParameter);
  *has = anyEffects(s->value);
  return logged("ArtStyleHasEffects", hosterr::kNoError);
}
// Whether the style does anything: a fill or a stroke that paints, or an effect.
HostErr hasAttributes(HostArtStyleHandle style, HostBool* has) {
  HostArtStyleRec* s = styleOf(style);
  if (!s || !has) return logged("ArtStyleHasAttributes", hosterr::kBadParameter);
  const Style f = flatten(s->value);
  *has = f.fill.kind != Paint::Kind::None || f.stroke.kind != Paint::Kind::None ||
         anyEffects(s->value);
  return logged("ArtStyleHasAttributes", hosterr::kNoError);
}
HostErr fullyAvailable(HostArtStyleHandle style, HostBool* available) {
  HostArtStyleRec* s = styleOf(style);
  if (!s || !available) return logged("IsArtStyleFullyAvailable", hosterr::kBadParameter);
  bool ok = true;
  auto check = [&](const std::vector<HostParserLiveEffectRec*>& list) {
    for (auto* e : list) ok &= fx::effectRunning(e->effect);
  };
  check(s->value.pre);
  for (auto* f : s->value.fields) check(f->effects);
  check(s->value.post);
  *available = ok;
  return logged("IsArtStyleFullyAvailable", hosterr::kNoError);
}
HostBool isDefaultStyle(HostArtStyleHandle style) {
  HostArtStyleRec* s = styleOf(style);
  if (!s) return 0;
  // A group's style has no paint fields: only its transparency and effects show, so any
  // paint its record carries (an SVG group's inherited fill) leaves it the default.
  if (s->value.fields.empty()) {
    const Style& b = s->value.base;
    return s->value.pre.empty() && s->value.post.empty() && b.opacity == 1 && b.blendMode == 0 &&
           !b.knockout;
  }
  HostStyleParserRec v;
  valueOf(Style{}, ArtType::Path, {}, v);
  bool same = sameValue(s->value, v);
  dropValue(v);
  return same;
}

// ---- Named styles: the document dictionary's kNamedStylesKey, an array of dictionaries
// with "name" and "art", a detached art that carries the style (so that they are saved and
// opened with the document).

constexpr const char* kNamedStylesKey = "qx:artStyles";

ArrayRef namedList(DocRef d, bool make) {
  Model& m = model();
  DictRef dd;
  if (!m.valid(d) || m.documentDictionary(d, dd)) return {};
  const Value* v = m.get(dd, kNamedStylesKey);
  ArrayRef a = v && std::holds_alternative<ArrayRef>(*v) ? std::get<ArrayRef>(*v) : ArrayRef{};
  if (!a && make) {
    a = m.newArray();
    if (m.set(dd, kNamedStylesKey, a)) a = {};
  }
  m.release(dd);
  return a;
}
struct NamedEntry {
  std::string name;
  ArtRef art;
};
std::vector<NamedEntry> namedEntries(DocRef d) {
  Model& m = model();
  std::vector<NamedEntry> out;
  ArrayRef a = namedList(d, false);
  int n = 0;
  if (!a || m.arraySize(a, n)) return out;
  for (int i = 0; i < n; ++i) {
    const Value* e = m.at(a, i);
    NamedEntry ne;
    if (e && std::holds_alternative<DictRef>(*e)) {
      DictRef entry = std::get<DictRef>(*e);
      if (const Value* x = m.get(entry, "name"); x && std::holds_alternative<std::string>(*x))
        ne.name = std::get<std::string>(*x);
      if (const Value* x = m.get(entry, "art"); x && std::holds_alternative<ArtRef>(*x))
        ne.art = std::get<ArtRef>(*x);
    }
    out.push_back(ne);
  }
  return out;
}
HostArtStyleRec* namedRec(DocRef d, const std::string& name) {
  for (HostArtStyleRec* s : pool().named)
    if (pool().find(s) && s->doc == d && s->name == name) return s;
  return nullptr;
}
// A handle for every named style of the document (those of an opened drawing included).
void loadNamedStyles(DocRef d) {
  for (const NamedEntry& e : namedEntries(d)) {
    if (e.name.empty() || namedRec(d, e.name) || !model().valid(e.art)) continue;
    HostArtStyleRec* s = pool().makeStyle();
    valueOfArt(e.art, s->value);
    s->name = e.name;
    s->doc = d;
    pool().named.push_back(s);
    pool().forgetAnswered();
  }
}
// The art a named style is kept in: a detached path (or group, for a style without paint
// fields) carrying the value.
HostErr holderOf(DocRef d, const HostStyleParserRec& v, ArtRef& out) {
  Model& m = model();
  if (HostErr e = m.newDetachedArt(d, v.fields.empty() ? ArtType::Group : ArtType::Path, out))
    return e;
  if (HostErr e = applyValue(out, v)) {
    m.disposeArt(out);
    return e;
  }
  return hosterr::kNoError;
}
// The index of a named style in the document's list; -1 when it has none of that name.
int namedIndex(DocRef d, const std::string& name) {
  std::vector<NamedEntry> list = namedEntries(d);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
HostArtStyleRec* namedOf(HostArtStyleHandle style) {
  HostArtStyleRec* s = styleOf(style);
  return s && !s->name.empty() && s->doc == model().currentDocument() ? s : nullptr;
}
std::string textOf(HostUnicodeString str) { return utf8(app::unicodeText(str)); }

HostErr getNamed(HostUnicodeString name, HostArtStyleHandle* style) {
  if (!style) return logged("GetNamedArtStyle", hosterr::kBadParameter);
  DocRef d = model().currentDocument();
  loadNamedStyles(d);
  HostArtStyleRec* s = namedRec(d, textOf(name));
  if (!s || textOf(name).empty()) return logged("GetNamedArtStyle", hosterr::kNotFound);
  *style = s;
  return logged("GetNamedArtStyle", hosterr::kNoError);
}
HostErr countNamed(int32_t* count) {
  if (!count) return logged("CountNamedArtStyles", hosterr::kBadParameter);
  *count = static_cast<int32_t>(namedEntries(model().currentDocument()).size());
  return logged("CountNamedArtStyles", hosterr::kNoError);
}
HostErr nthNamed(int32_t n, HostArtStyleHandle* style) {
  DocRef d = model().currentDocument();
  std::vector<NamedEntry> list = namedEntries(d);
  if (!style || n < 0 || n >= static_cast<int32_t>(list.size()))
    return logged("GetNthNamedArtStyle", hosterr::kBadParameter);
  loadNamedStyles(d);
  HostArtStyleRec* s = namedRec(d, list[static_cast<size_t>(n)].name);
  if (!s) return logged("GetNthNamedArtStyle", hosterr::kNotFound);
  *style = s;
  return logged("GetNthNamedArtStyle", hosterr::kNoError);
}
// A new named style of the current document with the style's value; a name that is empty
// or in use already is refused.
HostErr createNamed(HostUnicodeString name, HostArtStyleHandle style, HostArtStyleHandle* named) {
  pool().forgetAnswered();  // a named style answers before a plain one
  Model& m = model();
  HostArtStyleRec* from = styleOf(style);
  DocRef d = m.currentDocument();
  const std::string text = textOf(name);
  if (!from || !named || text.empty() || !m.valid(d) || namedIndex(d, text) >= 0)
    return logged("CreateNewNamedArtStyle", hosterr::kBadParameter);
  ArtRef holder;
  if (HostErr e = holderOf(d, from->value, holder)) return logged("CreateNewNamedArtStyle", e);
  ArrayRef list = namedList(d, true);
  int n = 0;
  m.arraySize(list, n);
  DictRef entry = m.newDictionary();
  m.set(entry, "name", text);
  m.set(entry, "art", holder);
  if (HostErr e = m.insertAt(list, n, entry)) return logged("CreateNewNamedArtStyle", e);
  HostArtStyleRec* s = pool().makeStyle();
  copyValue(from->value, s->value);
  s->name = text;
  s->doc = d;
  pool().named.push_back(s);
  *named = s;
  return logged("CreateNewNamedArtStyle", hosterr::kNoError);
}
HostErr removeNamed(HostArtStyleHandle style) {
  pool().forgetAnswered();  // a named style answers before a plain one
  HostArtStyleRec* s = namedOf(style);
  if (!s) return logged("RemoveNamedArtStyle", hosterr::kBadParameter);
  int i = namedIndex(s->doc, s->name);
  if (i >= 0) model().removeAt(namedList(s->doc, false), i);
  s->name.clear();  // the handle stays a plain style of the same value
  std::erase(pool().named, s);
  indexPlainStyle(s);
  return logged("RemoveNamedArtStyle", hosterr::kNoError);
}
HostErr styleName(HostArtStyleHandle style, HostUnicodeString name, HostBool* isDefault) {
  HostArtStyleRec* s = styleOf(style);
  if (!s) return logged("GetArtStyleName", hosterr::kBadParameter);
  HostErr e =
      name ? setText(name, namedOf(style) ? utf16(s->name) : std::u16string()) : hosterr::kNoError;
  if (isDefault) *isDefault = isDefaultStyle(style);
  return logged("GetArtStyleName", e);
}
HostErr renameNamed(HostArtStyleHandle style, HostUnicodeString name) {
  pool().forgetAnswered();  // a named style answers before a plain one
  HostArtStyleRec* s = namedOf(style);
  const std::string text = textOf(name);
  if (!s || text.empty()) return logged("SetArtStyleName", hosterr::kBadParameter);
  if (text == s->name) return logged("SetArtStyleName", hosterr::kNoError);
  const int at = namedIndex(s->doc, s->name);
  if (at < 0 || namedIndex(s->doc, text) >= 0)
    return logged("SetArtStyleName", hosterr::kBadParameter);
  const Value* e = model().at(namedList(s->doc, false), at);
  model().set(std::get<DictRef>(*e), "name", text);
  s->name = text;
  return logged("SetArtStyleName", hosterr::kNoError);
}
// The named style takes the other style's value; the document's art that wore the named
// style takes the new value too.
HostErr redefineNamed(HostArtStyleHandle named, HostArtStyleHandle style, HostBool) {
  pool().forgetAnswered();  // a named style answers before a plain one
  Model& m = model();
  HostArtStyleRec* s = namedOf(named);
  HostArtStyleRec* from = styleOf(style);
  if (!s || !from) return logged("RedefineNamedArtStyle", hosterr::kBadParameter);
  const int at = namedIndex(s->doc, s->name);
  if (at < 0) return logged("RedefineNamedArtStyle", hosterr::kBadParameter);
  if (from == s) return logged("RedefineNamedArtStyle", hosterr::kNoError);
  ArtRef holder;
  if (HostErr e = holderOf(s->doc, from->value, holder)) return logged("RedefineNamedArtStyle", e);
  std::vector<ArtRef> wearing;
  m.forEachArt(s->doc, [&](ArtRef a, int) {
    HostStyleParserRec v;
    if (valueOfArt(a, v) == hosterr::kNoError && sameValue(v, s->value)) wearing.push_back(a);
    dropValue(v);
  });
  m.set(std::get<DictRef>(*m.at(namedList(s->doc, false), at)), "art", holder);
  dropValue(s->value);
  copyValue(from->value, s->value);
  for (ArtRef a : wearing)
    if (HostErr e = applyValue(a, s->value)) return logged("RedefineNamedArtStyle", e);
  return logged("RedefineNamedArtStyle", hosterr::kNoError);
}

// ---- Parser

HostErr newParser(HostStyleParser* parser) {
  if (!parser) return logged("NewParser", hosterr::kBadParameter);
  *parser = pool().make(pool().parsers);
  return logged("NewParser", hosterr::kNoError);
}
HostErr disposeParser(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p) return logged("DisposeParser", hosterr::kBadParameter);
  dropValue(*p);
  pool().live.erase(p);
  pool().bury(p);
  return logged("DisposeParser", hosterr::kNoError);
}
HostErr parseStyle(HostStyleParser parser, HostArtStyleHandle style) {
  HostStyleParserRec* p = parserOf(parser);
  HostArtStyleRec* s = styleOf(style);
  if (!p || !s) return logged("ParseStyle", hosterr::kBadParameter);
  dropValue(*p);
  copyValue(s->value, *p);
  return logged("ParseStyle", hosterr::kNoError);
}
HostErr createNewStyle(HostStyleParser parser, HostArtStyleHandle* style) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p || !p->parsed || !style) return logged("CreateNewStyle", hosterr::kBadParameter);
  *style = newStyle(*p);
  return logged("CreateNewStyle", hosterr::kNoError);
}
HostBool parseable(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  return p && p->parsed;
}
HostBool containsEffects(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  return p && anyEffects(*p);
}
HostBool simpleStyle(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p || !p->parsed || anyEffects(*p)) return 0;
  int fills = 0, strokes = 0;
  for (auto* f : p->fields) {
    if (!f->visible) return 0;
    ++(f->stroke ? strokes : fills);
  }
  return fills <= 1 && strokes <= 1;
}
template <std::vector<HostParserLiveEffectRec*> HostStyleParserRec::*List>
int32_t countOf(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  return p ? static_cast<int32_t>((p->*List).size()) : 0;
}
int32_t countFields(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  return p ? static_cast<int32_t>(p->fields.size()) : 0;
}
template <class T>
HostErr nth(const std::vector<T*>& list, int32_t n, T** out) {
  if (!out || n < 0 || n >= static_cast<int32_t>(list.size())) return hosterr::kBadParameter;
  *out = list[static_cast<size_t>(n)];
  return hosterr::kNoError;
}
template <std::vector<HostParserLiveEffectRec*> HostStyleParserRec::*List>
HostErr nthEffect(HostStyleParser parser, int32_t n, HostParserLiveEffect* entry) {
  HostStyleParserRec* p = parserOf(parser);
  return logged("GetNthEffect", p ? nth(p->*List, n, entry) : hosterr::kBadParameter);
}
HostErr nthField(HostStyleParser parser, int32_t n, HostParserPaintField* field) {
  HostStyleParserRec* p = parserOf(parser);
  return logged("GetNthPaintField", p ? nth(p->fields, n, field) : hosterr::kBadParameter);
}
int32_t contentsPosition(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  return p ? p->contents : 0;
}
// Whether the entry or field sits in a list of a live parser or style (it may be inserted
// only when it sits nowhere).
template <class T>
bool placed(T* item) {
  auto in = [&](const HostStyleParserRec& v) {
    bool found = std::count(v.fields.begin(), v.fields.end(), (void*)item) > 0;
    found |= std::count(v.pre.begin(), v.pre.end(), (void*)item) > 0;
    found |= std::count(v.post.begin(), v.post.end(), (void*)item) > 0;
    for (auto* f : v.fields) found |= std::count(f->effects.begin(), f->effects.end(), (void*)item);
    return found;
  };
  for (auto& p : pool().parsers)
    if (pool().live.count(p.get()) && in(*p)) return true;
  for (auto& s : pool().styles)
    if (in(s->value)) return true;
  return pool().hasCurrent && in(pool().current);
}
template <class T>
bool neverPlaced(const T* item) {
  if constexpr (std::is_same_v<T, HostParserLiveEffectRec>) return item->neverPlaced;
  else return false;
}
template <class T>
HostErr insertInto(std::vector<T*>& list, int32_t n, T* item) {
  if (!pool().find(item) || n < -1 || n > static_cast<int32_t>(list.size()) ||
      (!neverPlaced(item) && placed(item)))
    return hosterr::kBadParameter;
  list.insert(n == -1 ? list.end() : list.begin() + n, item);
  if constexpr (std::is_same_v<T, HostParserLiveEffectRec>) item->neverPlaced = false;
  return hosterr::kNoError;
}
template <class T>
HostErr removeFrom(std::vector<T*>& list, T* item, HostBool deleteIt) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return hosterr::kNotFound;
  list.erase(it);
  if (deleteIt) pool().drop(item);
  return hosterr::kNoError;
}
template <std::vector<HostParserLiveEffectRec*> HostStyleParserRec::*List>
HostErr insertEffect(HostStyleParser parser, int32_t n, HostParserLiveEffect entry) {
  HostStyleParserRec* p = parserOf(parser);
  return logged("InsertNthEffect",
                p && p->parsed ? insertInto(p->*List, n, entry) : hosterr::kBadParameter);
}
HostErr insertField(HostStyleParser parser, int32_t n, HostParserPaintField field) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p || !p->parsed) return logged("InsertNthPaintField", hosterr::kBadParameter);
  HostErr e = insertInto(p->fields, n, field);
  // A field inserted above the contents moves them down.
  if (!e && (n == -1 ? static_cast<int>(p->fields.size()) - 1 : n) <= p->contents) ++p->contents;
  return logged("InsertNthPaintField", e);
}
template <std::vector<HostParserLiveEffectRec*> HostStyleParserRec::*List>
HostErr removeEffect(HostStyleParser parser, HostParserLiveEffect entry, HostBool deleteIt) {
  HostStyleParserRec* p = parserOf(parser);
  return logged("RemoveEffect", p ? removeFrom(p->*List, entry, deleteIt) : hosterr::kBadParameter);
}
HostErr removeField(HostStyleParser parser, HostParserPaintField field, HostBool deleteIt) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p) return logged("RemovePaintField", hosterr::kBadParameter);
  auto it = std::find(p->fields.begin(), p->fields.end(), field);
  if (it != p->fields.end() && it - p->fields.begin() < p->contents) --p->contents;
  return logged("RemovePaintField", removeFrom(p->fields, field, deleteIt));
}
HostErr removeAllEffects(HostStyleParser parser) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p) return logged("RemoveAllEffects", hosterr::kBadParameter);
  for (auto* e : p->pre) pool().drop(e);
  for (auto* e : p->post) pool().drop(e);
  p->pre.clear();
  p->post.clear();
  for (auto* f : p->fields) {
    for (auto* e : f->effects) pool().drop(e);
    f->effects.clear();
  }
  return logged("RemoveAllEffects", hosterr::kNoError);
}
HostErr focus(HostStyleParser parser, HostParserPaintField* field, bool stroke) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p || !field) return hosterr::kBadParameter;
  HostParserPaintFieldRec* chosen = stroke ? p->focusStroke : p->focusFill;
  if (chosen && std::find(p->fields.begin(), p->fields.end(), chosen) != p->fields.end()) {
    *field = chosen;
    return hosterr::kNoError;
  }
  for (auto* f : p->fields)
    if (f->stroke == stroke) {
      *field = f;
      return hosterr::kNoError;
    }
  *field = nullptr;
  return hosterr::kNotFound;
}
HostErr focusFill(HostStyleParser parser, HostParserPaintField* field) {
  return logged("GetFocusFill", focus(parser, field, false));
}
HostErr focusStroke(HostStyleParser parser, HostParserPaintField* field) {
  return logged("GetFocusStroke", focus(parser, field, true));
}
HostErr setFocus(HostStyleParser parser, HostParserPaintField field) {
  HostStyleParserRec* p = parserOf(parser);
  if (!p) return logged("SetFocus", hosterr::kBadParameter);
  auto it = std::find(p->fields.begin(), p->fields.end(), field);
  if (it == p->fields.end()) return logged("SetFocus", hosterr::kBadParameter);
  ((*it)->stroke ? p->focusStroke : p->focusFill) = *it;
  return logged("SetFocus", hosterr::kNoError);
}
HostParserPaintFieldRec* fieldOf(HostParserPaintField f) { return pool().find(f); }
HostParserLiveEffectRec* entryOf(HostParserLiveEffect e) { return pool().find(e); }
HostBool isFill(HostParserPaintField field) {
  HostParserPaintFieldRec* f = fieldOf(field);
  return f && !f->stroke;
}
HostBool isStroke(HostParserPaintField field) {
  HostParserPaintFieldRec* f = fieldOf(field);
  return f && f->stroke;
}
// The field's paint as a path style record.
HostErr fieldRecord(HostParserPaintFieldRec* f, bool stroke, HostPathStyle& out) {
  if (!f || f->stroke != stroke) return hosterr::kBadParameter;
  return paint::toRecord(model().currentDocument(), f->paint, out);
}
HostErr getFill(HostParserPaintField field, HostFillStyle* fill, HostArtStylePaintData* data) {
  HostPathStyle r;
  HostErr e = fill ? fieldRecord(fieldOf(field), false, r) : hosterr::kBadParameter;
  if (!e) *fill = r.fill;
  // A field that does not paint reads as the colour none (its remembered colour is not
  // what it shows).
  if (!e && !r.fillPaint) fill->color.kind = colorkind::kNone;
  if (!e && data) {
    paintData(r.fill.color, data->fill);
    unreported(data->stroke);
  }
  return logged("GetFill", e);
}
HostErr getStroke(HostParserPaintField field, HostStrokeStyle* stroke,
                  HostArtStylePaintData* data) {
  HostPathStyle r;
  HostErr e = stroke ? fieldRecord(fieldOf(field), true, r) : hosterr::kBadParameter;
  if (!e) *stroke = r.stroke;
  if (!e && !r.strokePaint) stroke->color.kind = colorkind::kNone;
  if (!e && data) {
    unreported(data->fill);
    paintData(r.stroke.color, data->stroke);
  }
  return logged("GetStroke", e);
}
// Writes one half of the field's record; the field keeps painting.
template <class F>
HostErr setHalf(HostParserPaintField field, bool stroke, F change) {
  HostParserPaintFieldRec* f = fieldOf(field);
  HostPathStyle r;
  if (HostErr e = fieldRecord(f, stroke, r)) return e;
  change(r);
  (stroke ? r.strokePaint : r.fillPaint) = 1;
  return paint::fromRecord(model().currentDocument(), r, f->paint);
}
HostErr setFill(HostParserPaintField field, const HostFillStyle* fill) {
  if (!fill) return logged("SetFill", hosterr::kBadParameter);
  return logged("SetFill", setHalf(field, false, [&](HostPathStyle& r) { r.fill = *fill; }));
}
HostErr setStroke(HostParserPaintField field, const HostStrokeStyle* stroke) {
  if (!stroke) return logged("SetStroke", hosterr::kBadParameter);
  return logged("SetStroke", setHalf(field, true, [&](HostPathStyle& r) { r.stroke = *stroke; }));
}
int32_t countFieldEffects(HostParserPaintField field) {
  HostParserPaintFieldRec* f = fieldOf(field);
  return f ? static_cast<int32_t>(f->effects.size()) : 0;
}
HostErr nthFieldEffect(HostParserPaintField field, int32_t n, HostParserLiveEffect* entry) {
  HostParserPaintFieldRec* f = fieldOf(field);
  return logged("GetNthEffectOfPaintField", f ? nth(f->effects, n, entry) : hosterr::kBadParameter);
}
HostErr insertFieldEffect(HostParserPaintField field, int32_t n, HostParserLiveEffect entry) {
  HostParserPaintFieldRec* f = fieldOf(field);
  return logged("InsertNthEffectOfPaintField",
                f ? insertInto(f->effects, n, entry) : hosterr::kBadParameter);
}
HostErr removeFieldEffect(HostParserPaintField field, HostParserLiveEffect entry,
                          HostBool deleteIt) {
  HostParserPaintFieldRec* f = fieldOf(field);
  return logged("RemoveEffectOfPaintField",
                f ? removeFrom(f->effects, entry, deleteIt) : hosterr::kBadParameter);
}
HostErr effectHandle(HostParserLiveEffect entry, HostLiveEffectHandle* effect) {
  HostParserLiveEffectRec* e = entryOf(entry);
  if (!e || !effect) return logged("GetLiveEffectHandle", hosterr::kBadParameter);
  *effect = fx::findEffect(e->effect);
  return logged("GetLiveEffectHandle", *effect ? hosterr::kNoError : hosterr::kNotFound);
}
HostErr nameAndVersion(HostParserLiveEffect entry, const char** name, int32_t* major,
                       int32_t* minor) {
  HostParserLiveEffectRec* e = entryOf(entry);
  if (!e) return logged("GetLiveEffectNameAndVersion", hosterr::kBadParameter);
  const fx::EffectInfo* info = fx::effectInfo(fx::findEffect(e->effect));
  if (name) *name = e->effect.c_str();
  if (major) *major = info ? info->major : 0;
  if (minor) *minor = info ? info->minor : 0;
  return logged("GetLiveEffectNameAndVersion", hosterr::kNoError);
}
HostErr getParams(HostParserLiveEffect entry, HostDictionaryRef* params) {
  HostParserLiveEffectRec* e = entryOf(entry);
  if (!e || !params) return logged("GetLiveEffectParams", hosterr::kBadParameter);
  model().addRef(e->params);
  *params = dictHandle(e->params);
  return logged("GetLiveEffectParams", hosterr::kNoError);
}
HostErr setParams(HostParserLiveEffect entry, HostDictionaryRef params) {
  HostParserLiveEffectRec* e = entryOf(entry);
  DictRef copy;
  if (!e || !model().valid(dictOf(params)) || model().copyDictionary(dictOf(params), copy))
    return logged("SetLiveEffectParams", hosterr::kBadParameter);
  model().release(e->params);
  e->params = copy;
  return logged("SetLiveEffectParams", hosterr::kNoError);
}
// The entry must be one of the parser's (before, inside or after the paint fields).
bool holdsEntry(const HostStyleParserRec& p, const HostParserLiveEffectRec* e) {
  auto in = [e](const std::vector<HostParserLiveEffectRec*>& list) {
    return std::find(list.begin(), list.end(), e) != list.end();
  };
  if (in(p.pre) || in(p.post)) return true;
  for (const HostParserPaintFieldRec* f : p.fields)
    if (in(f->effects)) return true;
  return false;
}
HostErr editEffectParams(HostStyleParser parser, HostParserLiveEffect entry) {
  HostStyleParserRec* p = parserOf(parser);
  HostParserLiveEffectRec* e = entryOf(entry);
  if (!p || !e || !holdsEntry(*p, e)) return logged("EditEffectParameters", hosterr::kBadParameter);
  // The dialog edits a copy, which replaces the parameters on OK only.
  DictRef copy;
  if (model().copyDictionary(e->params, copy))
    return logged("EditEffectParameters", hosterr::kBadParameter);
  const HostErr r = fx::runHostEffectDialog(e->effect, copy);
  if (r != hosterr::kNoError) {
    model().release(copy);
    return logged("EditEffectParameters", r);
  }
  model().release(e->params);
  e->params = copy;
  return logged("EditEffectParameters", hosterr::kNoError);
}
HostErr newParserEffect(HostLiveEffectHandle effect, HostDictionaryRef params,
                        HostParserLiveEffect* entry) {
  const fx::EffectInfo* info = fx::effectInfo(effect);
  if (!info || !entry || (params && !model().valid(dictOf(params))))
    return logged("NewParserLiveEffect", hosterr::kBadParameter);
  *entry = newEntry(info->name, dictOf(params), true);
  (*entry)->neverPlaced = true;
  return logged("NewParserLiveEffect", hosterr::kNoError);
}
// The visibility of a parsed effect or paint field (`call` names the operation in the log).
template <class Rec>
HostBool visibleOf(const Rec* r) {
  return r && r->visible;
}
template <class Rec>
HostErr setVisibleOf(Rec* r, HostBool visible, const char* call) {
  if (!r) return logged(call, hosterr::kBadParameter);
  r->visible = visible != 0;
  return logged(call, hosterr::kNoError);
}
HostBool effectVisible(HostParserLiveEffect entry) { return visibleOf(entryOf(entry)); }
HostErr setEffectVisible(HostParserLiveEffect entry, HostBool visible) {
  return setVisibleOf(entryOf(entry), visible, "SetEffectVisible");
}
HostBool fieldVisible(HostParserPaintField field) { return visibleOf(fieldOf(field)); }
HostErr setFieldVisible(HostParserPaintField field, HostBool visible) {
  return setVisibleOf(fieldOf(field), visible, "SetPaintFieldVisible");
}
HostErr getTransparency(HostParserPaintField field, HostDictionaryRef* attrs) {
  HostParserPaintFieldRec* f = fieldOf(field);
  if (!f || !attrs) return logged("GetPaintFieldTransparency", hosterr::kBadParameter);
  DictRef d = model().newDictionary();
  model().set(d, "Opacity", f->stroke ? f->paint.strokeOpacity : f->paint.fillOpacity);
  *attrs = dictHandle(d);
  return logged("GetPaintFieldTransparency", hosterr::kNoError);
}
HostErr freeformField(HostParserPaintField field, HostBool* freeform) {
  HostParserPaintFieldRec* f = fieldOf(field);
  if (!freeform) return logged("IsFreeformGradientField", hosterr::kBadParameter);
  *freeform = f && !f->stroke && f->freeform ? 1 : 0;
  return logged("IsFreeformGradientField", f ? hosterr::kNoError : hosterr::kBadParameter);
}
// ---- Colour sets: copies handed to the caller, each alive until released.

std::unordered_map<const HostColorSetRec*, std::unique_ptr<HostColorSetRec>>& colorSets() {
  static std::unordered_map<const HostColorSetRec*, std::unique_ptr<HostColorSetRec>> sets;
  return sets;
}
HostColorSetRec* setOf(HostColorSet set) {
  auto it = colorSets().find(set);
  return it == colorSets().end() ? nullptr : it->second.get();
}
HostErr getColorSet(HostParserPaintField field, HostBool* present, HostColorSet* set) {
  HostParserPaintFieldRec* f = fieldOf(field);
  if (!f || !present || !set) return logged("GetColorSet", hosterr::kBadParameter);
  *present = 0;
  *set = nullptr;
  if (f->stroke || !f->freeform || f->colorSet.entries.empty())
    return logged("GetColorSet", hosterr::kNoError);
  auto copy = std::make_unique<HostColorSetRec>(f->colorSet);
  *set = copy.get();
  colorSets().emplace(copy.get(), std::move(copy));
  *present = 1;
  return logged("GetColorSet", hosterr::kNoError);
}
HostErr setColorSet(HostParserPaintField field, HostColorSet set) {
  HostParserPaintFieldRec* f = fieldOf(field);
  const HostColorSetRec* c = setOf(set);
  if (!f || !c || f->stroke || !f->freeform) return logged("SetColorSet", hosterr::kBadParameter);
  const HostColorSetRec& own = f->colorSet;
  bool same = own.entries.size() == c->entries.size() && own.groups.size() == c->groups.size();
  for (size_t i = 0; same && i < own.entries.size(); ++i)
    same = own.entries[i].second == c->entries[i].second;
  for (size_t g = 0; same && g < own.groups.size(); ++g)
    same = own.groups[g].size() == c->groups[g].size();
  if (!same) return logged("SetColorSet", hosterr::kBadParameter);
  f->colorSet = *c;
  return logged("SetColorSet", hosterr::kNoError);
}
HostErr releaseColorSet(HostColorSet set) {
  return logged("ReleaseColorSet",
                colorSets().erase(set) ? hosterr::kNoError : hosterr::kBadParameter);
}
int32_t countSetEntries(HostColorSet set) {
  const HostColorSetRec* c = setOf(set);
  return c ? static_cast<int32_t>(c->entries.size()) : 0;
}
// One colour of a set: the entry, or with `group` >= 0 the group's.
doc::Color* setColor(HostColorSet set, int32_t group, int32_t n, int32_t* flags = nullptr) {
  HostColorSetRec* c = setOf(set);
  if (!c || n < 0) return nullptr;
  if (group < 0) {
    if (static_cast<size_t>(n) >= c->entries.size()) return nullptr;
    if (flags) *flags = c->entries[static_cast<size_t>(n)].second;
    return &c->entries[static_cast<size_t>(n)].first;
  }
  if (static_cast<size_t>(group) >= c->groups.size()) return nullptr;
  auto& list = c->groups[static_cast<size_t>(group)];
  return static_cast<size_t>(n) < list.size() ? &list[static_cast<size_t>(n)] : nullptr;
}
HostErr readSetColor(const doc::Color* c, HostFillStyle* fill) {
  if (!c || !fill) return hosterr::kBadParameter;
  *fill = HostFillStyle{};
  fill->color = paint::hostColor(*c);
  fill->overprint = 0;
  return hosterr::kNoError;
}
// The set holds what a shading paints with: grey, CMYK or RGB, never overprinting.
HostErr writeSetColor(doc::Color* c, const HostFillStyle* fill) {
  doc::Color made;
  if (!c || !fill || fill->overprint != 0 || !meshColor(&fill->color, made))
    return hosterr::kBadParameter;
  *c = made;
  return hosterr::kNoError;
}
HostErr getSetEntry(HostColorSet set, int32_t n, HostFillStyle* fill, int32_t* flags) {
  int32_t word = 0;
  const doc::Color* c = setColor(set, -1, n, &word);
  HostErr e = readSetColor(c, fill);
  if (!e && flags) *flags = word;
  return logged("GetColorSetEntry", e);
}
HostErr setSetEntry(HostColorSet set, int32_t n, const HostFillStyle* fill) {
  return logged("SetColorSetEntry", writeSetColor(setColor(set, -1, n), fill));
}
int32_t countGroups(HostColorSet set) {
  const HostColorSetRec* c = setOf(set);
  return c ? static_cast<int32_t>(c->groups.size()) : 0;
}
int32_t countGroupEntries(HostColorSet set, int32_t group) {
  const HostColorSetRec* c = setOf(set);
  if (!c || group < 0 || static_cast<size_t>(group) >= c->groups.size()) return 0;
  return static_cast<int32_t>(c->groups[static_cast<size_t>(group)].size());
}
HostErr getGroupEntry(HostColorSet set, int32_t group, int32_t n, HostFillStyle* fill) {
  if (group < 0) return logged("GetColorGroupEntry", hosterr::kBadParameter);
  return logged("GetColorGroupEntry", readSetColor(setColor(set, group, n), fill));
}
HostErr setGroupEntry(HostColorSet set, int32_t group, int32_t n, const HostFillStyle* fill) {
  if (group < 0) return logged("SetColorGroupEntry", hosterr::kBadParameter);
  return logged("SetColorGroupEntry", writeSetColor(setColor(set, group, n), fill));
}

HostErr strokeEffect(HostParserPaintField field, HostBool* present, HostParserLiveEffect* effect,
                     HostDictionaryRef* params) {
  HostParserPaintFieldRec* f = fieldOf(field);
  if (!f || !present) return logged("GetStrokeEffect", hosterr::kBadParameter);
  HostParserLiveEffectRec* first = f->stroke && !f->effects.empty() ? f->effects.front() : nullptr;
  *present = first ? 1 : 0;
  if (effect) *effect = first;
  if (params) {
    *params = nullptr;
    if (first && model().valid(first->params)) {
      model().addRef(first->params);
      *params = dictHandle(first->params);
    }
  }
  return logged("GetStrokeEffect", hosterr::kNoError);
}
HostErr setTransparency(HostParserPaintField field, HostDictionaryRef attrs) {
  HostParserPaintFieldRec* f = fieldOf(field);
  DictRef d = dictOf(attrs);
  if (!f || !model().valid(d)) return logged("SetPaintFieldTransparency", hosterr::kBadParameter);
  const Value* v = model().get(d, "Opacity");
  if (v && std::holds_alternative<double>(*v)) {
    double o = std::get<double>(*v);
    if (!(o >= 0 && o <= 1)) return logged("SetPaintFieldTransparency", hosterr::kBadParameter);
    (f->stroke ? f->paint.strokeOpacity : f->paint.fillOpacity) = o;
  }
  return logged("SetPaintFieldTransparency", hosterr::kNoError);
}

}  // namespace

HostErr focalAttrs(HostArtStyleHandle style, bool stroke, HostDictionaryRef attrs) {
  HostArtStyleRec* s = styleOf(style);
  DictRef d = dictOf(attrs);
  if (!s || !model().valid(d)) return logged("GetFocalAttrs", hosterr::kBadParameter);
  for (auto* f : s->value.fields)
    if (f->stroke == stroke) {
      model().set(d, "Opacity", stroke ? f->paint.strokeOpacity : f->paint.fillOpacity);
      return logged("GetFocalAttrs", hosterr::kNoError);
    }
  return logged("GetFocalAttrs", hosterr::kNotFound);
}
HostErr setFocalAttrs(HostArtStyleHandle style, bool stroke, HostDictionaryRef attrs,
                      HostArtStyleHandle* out) {
  HostArtStyleRec* s = styleOf(style);
  if (!s || !out) return logged("SetFocalAttrs", hosterr::kBadParameter);
  HostStyleParserRec v;
  copyValue(s->value, v);
  HostParserPaintField field = nullptr;
  for (auto* f : v.fields)
    if (!field && f->stroke == stroke) field = f;
  HostErr e = field ? setTransparency(field, attrs) : hosterr::kNotFound;
  if (!e) *out = newStyle(v);
  dropValue(v);
  return logged("SetFocalAttrs", e);
}

void installArtStyleSuites(Host& host) {
  using S = HostArtStyleSuite;
  static const S kStyle = SuiteBuilder<S>()
                              .set<&S::GetArtStyle>(getArtStyle)
                              .set<&S::SetArtStyle>(setArtStyle)
                              .set<&S::GetCurrentArtStyle>(getCurrentArtStyle)
                              .set<&S::GetPaintAttributes>(getPaintAttributes)
                              .set<&S::GetArtStyleByPaintAttributes>(styleByPaintAttributes)
                              .set<&S::GetArtStyleHandle>(getArtStyle)
                              .set<&S::HasFillStyle>(hasFill)
                              .set<&S::HasStrokeStyle>(hasStroke)
                              .set<&S::GetDefaultArtStyle>(defaultStyle)
                              .set<&S::ApplyDefaultArtStyle>(applyDefault)
                              .set<&S::ArtStyleHasAttributes>(hasAttributes)
                              .set<&S::ArtStyleHasEffects>(hasEffects)
                              .set<&S::IsArtStyleFullyAvailable>(fullyAvailable)
                              .set<&S::SetCurrentArtStyle>(setCurrentArtStyle)
                              .set<&S::ExpandAppearance>(expandAppearance)
                              .set<&S::GetStyledArt>(styledArt)
                              .set<&S::IsDefaultArtStyle>(isDefaultStyle)
                              .set<&S::GetNamedArtStyle>(getNamed)
                              .set<&S::CountNamedArtStyles>(countNamed)
                              .set<&S::GetNthNamedArtStyle>(nthNamed)
                              .set<&S::CreateNewNamedArtStyle>(createNamed)
                              .set<&S::RemoveNamedArtStyle>(removeNamed)
                              .set<&S::GetArtStyleName>(styleName)
                              .set<&S::SetArtStyleName>(renameNamed)
                              .set<&S::RedefineNamedArtStyle>(redefineNamed)
                              .build();
  using P = HostArtStyleParserSuite;
  static const P kParser =
      SuiteBuilder<P>()
          .set<&P::NewParser>(newParser)
          .set<&P::DisposeParser>(disposeParser)
          .set<&P::ParseStyle>(parseStyle)
          .set<&P::CreateNewStyle>(createNewStyle)
          .set<&P::IsStyleParseable>(parseable)
          .set<&P::ContainsEffects>(containsEffects)
          .set<&P::IsStyleSimple>(simpleStyle)
          .set<&P::CountPreEffects>(countOf<&HostStyleParserRec::pre>)
          .set<&P::CountPostEffects>(countOf<&HostStyleParserRec::post>)
          .set<&P::CountPaintFields>(countFields)
          .set<&P::GetNthPreEffect>(nthEffect<&HostStyleParserRec::pre>)
          .set<&P::GetNthPostEffect>(nthEffect<&HostStyleParserRec::post>)
          .set<&P::GetNthPaintField>(nthField)
          .set<&P::GetGroupContentsPosition>(contentsPosition)
          .set<&P::InsertNthPreEffect>(insertEffect<&HostStyleParserRec::pre>)
          .set<&P::InsertNthPostEffect>(insertEffect<&HostStyleParserRec::post>)
          .set<&P::InsertNthPaintField>(insertField)
          .set<&P::RemovePreEffect>(removeEffect<&HostStyleParserRec::pre>)
          .set<&P::RemovePostEffect>(removeEffect<&HostStyleParserRec::post>)
          .set<&P::RemovePaintField>(removeField)
          .set<&P::RemoveAllEffects>(removeAllEffects)
          .set<&P::GetFocusFill>(focusFill)
          .set<&P::GetFocusStroke>(focusStroke)
          .set<&P::SetFocus>(setFocus)
          .set<&P::IsFill>(isFill)
          .set<&P::IsStroke>(isStroke)
          .set<&P::GetFill>(getFill)
          .set<&P::GetStroke>(getStroke)
          .set<&P::SetFill>(setFill)
          .set<&P::SetStroke>(setStroke)
          .set<&P::CountEffectsOfPaintField>(countFieldEffects)
          .set<&P::GetNthEffectOfPaintField>(nthFieldEffect)
          .set<&P::InsertNthEffectOfPaintField>(insertFieldEffect)
          .set<&P::RemoveEffectOfPaintField>(removeFieldEffect)
          .set<&P::GetLiveEffectHandle>(effectHandle)
          .set<&P::GetLiveEffectNameAndVersion>(nameAndVersion)
          .set<&P::GetLiveEffectParams>(getParams)
          .set<&P::SetLiveEffectParams>(setParams)
          .set<&P::NewParserLiveEffect>(newParserEffect)
          .set<&P::IsEffectVisible>(effectVisible)
          .set<&P::SetEffectVisible>(setEffectVisible)
          .set<&P::IsPaintFieldVisible>(fieldVisible)
          .set<&P::SetPaintFieldVisible>(setFieldVisible)
          .set<&P::GetPaintFieldTransparency>(getTransparency)
          .set<&P::SetPaintFieldTransparency>(setTransparency)
          .set<&P::EditEffectParameters>(editEffectParams)
          .set<&P::IsFreeformGradientField>(freeformField)
          .set<&P::GetStrokeEffect>(strokeEffect)
          .set<&P::GetColorSet>(getColorSet)
          .set<&P::SetColorSet>(setColorSet)
          .set<&P::ReleaseColorSet>(releaseColorSet)
          .set<&P::CountColorSetEntries>(countSetEntries)
          .set<&P::GetColorSetEntry>(getSetEntry)
          .set<&P::SetColorSetEntry>(setSetEntry)
          .set<&P::CountColorGroups>(countGroups)
          .set<&P::CountColorGroupEntries>(countGroupEntries)
          .set<&P::GetColorGroupEntry>(getGroupEntry)
          .set<&P::SetColorGroupEntry>(setGroupEntry)
          .build();
  pool().clear();
  colorSets().clear();
  offer(host, &kStyle);
  offer(host, &kParser);
}

}  // namespace qxhost::detail
