// The appearances of styled art (qxhost/LiveEffects.h): rendered by sending "Go Live" for
// each instance in order with a copy of the art produced so far, kept outside the tree,
// and made again when they are out of date.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "doc/model/LiveEffects_p.h"
#include "doc/model/ValueChanges.h"
#include "qxhost/Raster.h"
#include "qxhost/Text.h"
#include "suites/SuitesDoc.h"

namespace qxhost::fx {

using namespace qxhost::doc;
using namespace internal;

namespace {

// The most art one appearance may produce: stacked effects that copy their input (a drop
// shadow doubles it) grow it exponentially, so past this the appearance stops. Two and a
// half times the largest drawings the host is measured with (100,000 objects).
constexpr size_t kMaxAppearanceArt = 250000;

// The art in `a`'s tree, counted up to just past `limit`.
size_t artCount(Model& m, ArtRef a, size_t limit) {
  size_t n = 0;
  std::vector<ArtRef> todo{a};
  while (!todo.empty() && n <= limit) {
    ArtRef x = todo.back();
    todo.pop_back();
    ++n;
    for (ArtRef c : m.children(x)) todo.push_back(c);
  }
  return n;
}

void addBytes(std::string& out, const void* p, size_t n) {
  out.append(static_cast<const char*>(p), n);
}
template <class T>
void addPlain(std::string& out, const T& v) {
  addBytes(out, &v, sizeof v);
}
void addText(std::string& out, std::string_view s) {
  addPlain(out, s.size());
  out.append(s);
}

// A value written out whole: its type, then its contents, nested dictionaries and arrays
// included (their handles say nothing of what they hold). Art stands by its handle and
// tree stamp.
void addValue(std::string& out, const Value& v) {
  const Model& m = model();
  addPlain(out, v.index());
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, std::string>) {
          addText(out, x);
        } else if constexpr (std::is_same_v<T, std::u16string>) {
          addPlain(out, x.size());
          addBytes(out, x.data(), x.size() * sizeof(char16_t));
        } else if constexpr (std::is_same_v<T, Binary>) {
          addPlain(out, x.bytes.size());
          addBytes(out, x.bytes.data(), x.bytes.size());
        } else if constexpr (std::is_same_v<T, DictRef>) {
          const std::vector<std::string> keys = m.keys(x);
          addPlain(out, keys.size());
          for (const std::string& k : keys) {
            addText(out, k);
            if (const Value* e = m.get(x, k)) addValue(out, *e);
          }
        } else if constexpr (std::is_same_v<T, ArrayRef>) {
          int n = 0;
          m.arraySize(x, n);
          addPlain(out, n);
          for (int i = 0; i < n; ++i)
            if (const Value* e = m.at(x, i)) addValue(out, *e);
        } else if constexpr (std::is_same_v<T, ArtRef>) {
          uint64_t stamp = 0;
          m.timeStamp(x, 4, stamp);
          addPlain(out, x.bits());
          addPlain(out, stamp);
        } else if constexpr (std::is_same_v<T, Color>) {
          addPlain(out, x.kind);
          addBytes(out, x.c, sizeof x.c);
        } else if constexpr (std::is_same_v<T, Pointer>) {
          addPlain(out, x.address);
        } else if constexpr (std::is_same_v<T, StyleEntry>) {
          addText(out, styleEntryText(x) + (x.object ? x.object->name : x.symbolName));
        } else if constexpr (std::is_same_v<T, ColorObject>) {
          addPlain(out, x.kind);
          addPlain(out, x.whole);
          addPlain(out, x.object);
          addText(out, x.name);
          addBytes(out, x.values.data(), sizeof x.values);
        } else {
          static_assert(std::is_arithmetic_v<T>);
          addPlain(out, x);
        }
      },
      v);
}

// What an appearance is made from: the art (its tree stamp, which moves with every change
// of it and its contents, its own dictionary's entries included) and each instance's
// effect, kind, field, visibility and parameters. The instances' information is left out:
// modules write it while they render. Parameters live in dictionaries nested below the
// art's own, whose changes leave the stamp alone, so they are written out whole.
std::string inputsOf(ArtRef art) {
  std::string out;
  uint64_t stamp = 0;
  model().timeStamp(art, 4, stamp);
  addPlain(out, stamp);
  for (const Instance& in : instances(art)) {
    addText(out, in.name);
    addPlain(out, in.kind);
    addPlain(out, in.field);
    addPlain(out, in.visible);
    addValue(out, Value{in.params});
  }
  return out;
}

bool takesType(int32_t takes, ArtType t) {
  return (takes & liveeffect::inputBit(static_cast<int16_t>(t))) != 0;
}

// Text reaches an effect that takes no text but compound paths as its outlines (a group
// of one compound path a glyph), in its place; the frame goes. False when it stays text.
bool outlineText(int32_t takes, ArtRef& art) {
  Model& m = model();
  ArtType t = ArtType::Unknown;
  m.artType(art, t);
  if (t != ArtType::TextFrame || takesType(takes, ArtType::TextFrame) ||
      !takesType(takes, ArtType::CompoundPath))
    return false;
  ArtRef outlines;
  if (text::createOutline(m, art, outlines)) return false;
  m.disposeArt(art);
  art = outlines;
  return true;
}

// The art inside a group an effect is handed: text outlined where the effect wants it so,
// and the other leaves sorted into those the effect takes and the types of those it takes
// not. Groups and compound paths are walked into, not counted.
struct Leaves {
  size_t taken = 0;
  std::vector<ArtType> passedOver;
};
void sortLeaves(int32_t takes, ArtRef group, Leaves& out) {
  Model& m = model();
  for (ArtRef c : m.children(group)) {
    outlineText(takes, c);
    ArtType t = ArtType::Unknown;
    m.artType(c, t);
    if (t == ArtType::Group) {
      sortLeaves(takes, c, out);
    } else if (takesType(takes, t)) {
      ++out.taken;
    } else if (std::find(out.passedOver.begin(), out.passedOver.end(), t) == out.passedOver.end()) {
      out.passedOver.push_back(t);
    }
  }
}

// Whether the effect `name`, which takes the art types `takes`, gets `input` (which may
// become the text's outlines). Art of a type it takes goes as it is. A group goes whole
// when the effect takes groups, or when it takes compound paths (art of several pieces)
// and the group holds art of the types it takes: the effect works on the art inside, as
// effects written for paths do with a group. An effect of single paths only gets no group.
// Whatever the effect cannot work on is said in the log, never passed over silently.
bool handInput(const std::string& name, int32_t takes, ArtRef& input) {
  Model& m = model();
  outlineText(takes, input);
  ArtType t = ArtType::Unknown;
  m.artType(input, t);
  const bool wholeGroup = t == ArtType::Group && takesType(takes, ArtType::Group);
  if (takesType(takes, t) && !wholeGroup) return true;
  if (t != ArtType::Group || (!wholeGroup && !takesType(takes, ArtType::CompoundPath))) {
    log("'" + name + "' takes no " + artTypeName(t) + ": the instance shows its input");
    return false;
  }
  Leaves leaves;
  sortLeaves(takes, input, leaves);
  if (wholeGroup) return true;  // the effect said what it does with every member
  if (leaves.taken == 0) {
    log("'" + name + "' takes none of the art inside the group: the instance shows its input");
    return false;
  }
  for (ArtType passed : leaves.passedOver)
    log("'" + name + "' takes no " + artTypeName(passed) + ": the " + artTypeName(passed) +
        " inside the group stays as it is");
  return true;
}

// Members with effects of their own enter their group's effects as they look: each one's
// rendered appearance, made first, takes the place of its copy in `copy` (the group's
// input, a copy of `original`).
void useMembersAppearances(ArtRef original, ArtRef copy) {
  Model& m = model();
  const std::vector<ArtRef> from = m.children(original), to = m.children(copy);
  if (from.size() != to.size()) return;  // not a copy of it: nothing to match
  for (size_t i = 0; i < from.size(); ++i) {
    if (instances(from[i]).empty()) {
      useMembersAppearances(from[i], to[i]);
      continue;
    }
    if (ArtRef shown = appearance(from[i])) {
      ArtRef made;
      if (m.duplicateArt(shown, PaintOrder::Above, to[i], made) == hosterr::kNoError)
        stripInstances(made);
    }
    m.disposeArt(to[i]);  // an empty appearance shows nothing
  }
}

bool upToDate(ArtRef art) {
  auto it = st().rendered.find(art.bits());
  if (it == st().rendered.end()) return false;
  uint64_t stamp = 0;
  model().timeStamp(art, 4, stamp);
  return stamp == it->second.stamp && model().valid(it->second.holder);
}

}  // namespace

namespace internal {

void dropRendered(ArtRef art) {
  auto it = st().rendered.find(art.bits());
  if (it == st().rendered.end()) return;
  if (model().valid(it->second.holder)) model().disposeArt(it->second.holder);
  st().rendered.erase(it);
}

void dropAllRendered() {
  for (auto& [bits, r] : st().rendered)
    if (model().valid(r.holder)) model().disposeArt(r.holder);
  st().rendered.clear();
}

HostErr renderNow(ArtRef art) {
  Model& m = model();
  if (!m.valid(art)) return err::kBadRef;
  std::vector<Instance> list = instances(art);
  dropRendered(art);
  // The groups around it show this appearance inside theirs: they are made again.
  for (ArtRef p = m.parent(art); p; p = m.parent(p)) dropRendered(p);
  if (list.empty()) return hosterr::kNoError;
  ArtType type;
  m.artType(art, type);
  Rendered r;
  if (HostErr e = m.newAppearanceArt(m.documentOf(art), r.holder)) return e;
  HostErr e = m.duplicateArt(art, PaintOrder::InsideOnTop, r.holder, r.output);
  if (e) {
    m.disposeArt(r.holder);
    return e;
  }
  stripInstances(r.output);
  RenderWrites renderWrites(m);  // the effects' own records, not the document's
  ++st().rendering;
  useMembersAppearances(art, r.output);
  for (const Instance& in : list) {
    if (!in.visible) continue;
    HostLiveEffectRec* fx = effectOf(findEffect(in.name));
    if (!fx) {
      log("'" + in.name + "' is not loaded: the instance shows its input");
      continue;
    }
    HostLiveEffectInputTypeMessage ask{};
    ask.effect = fx;
    ask.parameters = detail::dictHandle(in.params);
    ask.art = detail::artHandle(r.output);
    ask.typeMask = fx->info.inputMask;
    const bool answered = send(fx, hostmsg::kInputType, &ask.d) == hosterr::kNoError;
    if (!handInput(in.name, answered ? ask.typeMask : fx->info.inputMask, r.output)) continue;
    HostLiveEffectGoMessage msg{};
    msg.effect = fx;
    msg.parameters = detail::dictHandle(in.params);
    msg.instanceInfo = detail::dictHandle(in.info);
    msg.art = detail::artHandle(r.output);
    ++st().goLives;
    uint64_t before = 0, after = 0;
    m.timeStamp(r.holder, 4, before);
    HostErr g = send(fx, hostmsg::kGoLive, &msg.d);
    ArtRef result = detail::artOf(msg.art);
    m.timeStamp(r.holder, 4, after);
    if (!g && result == r.output && before == after) {
      // The effect ran and made nothing of its input (art it does not work on, settings
      // that make nothing): said, so that the user is not left guessing.
      ArtType t = ArtType::Unknown;
      m.artType(result, t);
      log("'" + in.name + "' made nothing of the " + artTypeName(t) +
          ": the instance shows its input");
    }
    if (g) {
      log("'" + in.name + "' answered an error: the instance shows its input");
    } else if (!m.valid(result)) {
      log("'" + in.name + "' left no art: the appearance is empty");
      r.output = {};
      break;
    } else {
      if (result != r.output && m.valid(r.output) && m.parent(r.output) == r.holder &&
          m.parent(result) != r.output) {
        // The input was replaced and not used by the output: it goes.
        bool inside = false;
        for (ArtRef p = m.parent(result); p; p = m.parent(p)) inside |= p == r.output;
        if (!inside) m.disposeArt(r.output);
      }
      if (m.parent(result) != r.holder) m.reorderArt(result, PaintOrder::InsideOnTop, r.holder);
      r.output = result;
      if (artCount(m, result, kMaxAppearanceArt) > kMaxAppearanceArt) {
        log("'" + in.name + "' made more than " + std::to_string(kMaxAppearanceArt) +
            " art: the appearance is empty");
        m.disposeArt(result);
        r.output = {};
        break;
      }
      // An effect that reads the document's raster settings (kUsesAutoRasterize) makes
      // its own output: the flag says what it reads, not that its vectors become pixels.
    }
  }
  --st().rendering;
  m.timeStamp(art, 4, r.stamp);
  r.inputs = inputsOf(art);
  st().rendered[art.bits()] = std::move(r);
  return hosterr::kNoError;
}

HostErr renderIfStale(ArtRef art) {
  auto it = st().rendered.find(art.bits());
  if (it != st().rendered.end() && model().valid(it->second.holder) &&
      it->second.inputs == inputsOf(art))
    return hosterr::kNoError;
  return renderNow(art);
}

}  // namespace internal

ArtRef appearance(ArtRef art) {
  if (!upToDate(art)) renderNow(art);
  auto it = st().rendered.find(art.bits());
  return it == st().rendered.end() ? ArtRef{} : it->second.output;
}

HostErr render(ArtRef art) { return renderNow(art); }

bool isStyledArt(ArtRef art) {
  for (const auto& [bits, r] : st().rendered)
    if (r.holder == art) return true;
  return false;
}

void renderDocument(DocRef d) {
  std::vector<ArtRef> styled;
  model().forEachArt(d, [&](ArtRef a, int) {
    if (instanceArray(a)) styled.push_back(a);
  });
  for (ArtRef a : styled)
    if (!upToDate(a)) renderNow(a);
}

int goLiveCount() { return st().goLives; }

ArtRef shownAppearance(ArtRef art) {
  if (st().rendered.empty() || !upToDate(art)) return {};
  return st().rendered[art.bits()].output;
}

HostErr expandAppearance(ArtRef art, ArtRef& out) {
  Model& m = model();
  ArtRef shown = appearance(art);
  if (!shown) return hosterr::kBadParameter;  // nothing to expand
  ArtRef made;
  if (HostErr e = m.duplicateArt(shown, PaintOrder::Above, art, made)) return e;
  stripInstances(made);
  dropRendered(art);
  if (HostErr e = m.disposeArt(art)) return e;
  out = made;
  return hosterr::kNoError;
}

}  // namespace qxhost::fx
