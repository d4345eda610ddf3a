// "AI Plugin Group Suite" and "AI Expand Suite" (host/PluginGroupSuites.h). A plug-in
// group's result art is its only child, a group; its edit art is a group kept in the art's
// dictionary under kEditArtKey, so it is saved and copied with the art.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "HostState.h"
#include "StrokeArea_p.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "host/PluginGroupSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Text.h"

// Keeps the registry of plug-in groups and serves the calls made on their art, and expands art
// into plain artwork. Art is tied to its entry by name: useGroup writes the name into the art's
// record, and ownerOf looks it up again. The calls on plug-in art pass their handle through
// pluginArt, which turns other art into a null ref that the later steps refuse. The data calls
// copy the block out of the art's dictionary, and the setters change the copy and write it back
// whole. expand picks one conversion by effects, art type and flags, and may dispose of the art it
// was given.
struct HostPluginGroupRec {
  HostPluginRef owner = nullptr;
  std::string name, description;
  int32_t major = 0, minor = 0, options = 0;
};

namespace qxhost::detail {

using namespace qxhost::doc;

namespace {

// Saved art carries this key, so a changed spelling would leave its edit art unfound.
constexpr const char* kEditArtKey = "qx:editArt";
// The plug-in art's own bytes, in its dictionary so that they are saved and copied.
constexpr const char* kDataKey = "qx:pluginData";

Model& model() { return Model::current(); }
// The qualified name reaches the three-argument function of the enclosing namespace; unqualified,
// lookup would stop at this one.
HostErr logged(const char* op, HostErr r) { return detail::logged("plugin group suite", op, r); }

// Handles are the addresses of these records. Each record is held by its own unique_ptr, so the
// addresses stay put when the vector grows.
std::vector<std::unique_ptr<HostPluginGroupRec>>& entries() {
  static std::vector<std::unique_ptr<HostPluginGroupRec>> list;
  return list;
}
// Compares addresses without reading through the handle, so an unknown one gives null.
HostPluginGroupRec* entryOf(HostPluginGroupHandle e) {
  for (auto& r : entries())
    if (r.get() == e) return r.get();
  return nullptr;
}
// The match is exact, case included. addGroup refuses a name already taken, so there is at most
// one match.
HostPluginGroupRec* entryNamed(const std::string& name) {
  for (auto& r : entries())
    if (r->name == name) return r.get();
  return nullptr;
}

// The plug-in group art, or null for anything else.
ArtRef pluginArt(HostArtHandle h) {
  ArtRef a = artOf(h);
  ArtType t = ArtType::Unknown;
  // A failed type lookup also ends as a null ref, so callers need just one test.
  return model().artType(a, t) == 0 && t == ArtType::PluginGroup ? a : ArtRef{};
}
// Null when the art is null, its record can't be read, or no entry of the recorded name has been
// added since the last install. The last can happen with art whose plug-in has not registered its
// group.
HostPluginGroupRec* ownerOf(ArtRef a) {
  Model::Record r;
  if (!a || model().record(a, r)) return nullptr;
  return entryNamed(r.source);
}
ArtRef editArt(ArtRef a) {
  if (!model().hasDictionary(a)) return {};
  DictRef d;
  if (model().artDictionary(a, d)) return {};
  // The ref is copied out while the dictionary is still held; v points at the model's own value
  // and is not used after the release. A value of another type counts as no edit art.
  const Value* v = model().get(d, kEditArtKey);
  ArtRef e = v && std::holds_alternative<ArtRef>(*v) ? std::get<ArtRef>(*v) : ArtRef{};
  model().release(d);
  return e;
}

// Registers a group and hands out its record as the handle. Null data is accepted and leaves
// version 0.0 and an empty description.
HostErr addGroup(HostPluginRef self, const char* name, const HostAddPluginGroupData* data,
                 int32_t options, HostPluginGroupHandle* out) {
  // A name in use is refused because ownerOf has just the name to go by; two entries with one name
  // could not be told apart.
  if (!name || !*name || !out || entryNamed(name))
    return logged("AddAIPluginGroup", hosterr::kBadParameter);
  auto r = std::make_unique<HostPluginGroupRec>();
  r->owner = self;
  r->name = name;
  if (data) {
    r->major = data->major;
    r->minor = data->minor;
    // A std::string can't be assigned from a null pointer, so a null description becomes empty
    // text.
    r->description = data->description ? data->description : "";
  }
  r->options = options;
  *out = r.get();
  // The handle was taken before this move, which empties r but leaves the record at the same
  // address.
  entries().push_back(std::move(r));
  return logged("AddAIPluginGroup", hosterr::kNoError);
}
// Turns the art into an instance of the entry: old children out, the entry's name in, then a new
// empty result group and a new empty edit group. The data block under kDataKey is not touched.
HostErr useGroup(HostArtHandle art, HostPluginGroupHandle entry) {
  Model& m = model();
  ArtRef a = pluginArt(art), result, edit;
  HostPluginGroupRec* e = entryOf(entry);
  if (!a || !e) return logged("UseAIPluginGroup", hosterr::kBadParameter);
  // The old children go first, so that the result group made below is the first child, which is
  // where artResult and expand look for it.
  for (ArtRef c : m.children(a)) m.disposeArt(c);
  Model::Record rec;
  // The record is read, changed in one field and written back, which keeps its other fields.
  m.record(a, rec);
  rec.source = e->name;
  m.setRecord(a, rec);
  if (HostErr r = m.newArtIn(m.documentOf(a), ArtType::Group, PaintOrder::InsideOnTop, a, result))
    return logged("UseAIPluginGroup", r);
  // The edit group is made detached, so it does not become a second child beside the result art.
  if (HostErr r = m.newDetachedArt(m.documentOf(a), ArtType::Group, edit))
    return logged("UseAIPluginGroup", r);
  DictRef d;
  m.artDictionary(a, d);
  // The outcome is kept rather than returned here, so that the dictionary is released on failure
  // too.
  HostErr r = m.set(d, kEditArtKey, edit);
  m.release(d);
  return logged("UseAIPluginGroup", r);
}
// Common form of the getters with a single output: checks the handle and the output pointer, then
// stores what get reads from the entry. On a refusal the output is left as it was.
template <class T, class F>
HostErr fromEntry(const char* op, HostPluginGroupHandle entry, T* out, F get) {
  HostPluginGroupRec* e = entryOf(entry);
  if (!e || !out) return logged(op, hosterr::kBadParameter);
  *out = get(*e);
  return logged(op, hosterr::kNoError);
}
// The pointer leads into the entry's own string, which does not change after addGroup. It holds
// until the next install clears the registry.
HostErr groupName(HostPluginGroupHandle e, const char** name) {
  return fromEntry("GetAIPluginGroupName", e, name,
                   [](HostPluginGroupRec& r) { return r.name.c_str(); });
}
HostErr groupVersion(HostPluginGroupHandle e, int32_t* major, int32_t* minor) {
  HostPluginGroupRec* r = entryOf(e);
  // Both outputs are required; if one is null, neither is written.
  if (!r || !major || !minor) return logged("GetAIPluginGroupVersion", hosterr::kBadParameter);
  *major = r->major;
  *minor = r->minor;
  return logged("GetAIPluginGroupVersion", hosterr::kNoError);
}
HostErr groupDescription(HostPluginGroupHandle e, const char** text) {
  return fromEntry("GetAIPluginGroupDescription", e, text,
                   [](HostPluginGroupRec& r) { return r.description.c_str(); });
}
HostErr groupOptions(HostPluginGroupHandle e, int32_t* options) {
  return fromEntry("GetAIPluginGroupOptions", e, options,
                   [](HostPluginGroupRec& r) { return r.options; });
}
HostErr groupPlugin(HostPluginGroupHandle e, HostPluginRef* plugin) {
  return fromEntry("GetAIPluginGroupPlugin", e, plugin,
                   [](HostPluginGroupRec& r) { return r.owner; });
}
HostErr countGroups(int32_t* n) {
  if (!n) return logged("CountAIPluginGroups", hosterr::kBadParameter);
  *n = static_cast<int32_t>(entries().size());
  return logged("CountAIPluginGroups", hosterr::kNoError);
}
// Indexes follow the order of adding and start at 0: with three entries, 0 to 2 are accepted and 3
// is refused. Entries are not removed one by one, so an index stays good until the next install.
HostErr nthGroup(int32_t n, HostPluginGroupHandle* out) {
  if (!out || n < 0 || n >= static_cast<int32_t>(entries().size()))
    return logged("GetNthAIPluginGroup", hosterr::kBadParameter);
  *out = entries()[static_cast<size_t>(n)].get();
  return logged("GetNthAIPluginGroup", hosterr::kNoError);
}
// Art that is not a plug-in group and art whose entry is not registered both end as a null entry,
// and so as the same bad parameter.
HostErr artName(HostArtHandle art, const char** name) {
  HostPluginGroupRec* e = ownerOf(pluginArt(art));
  if (!e || !name) return logged("GetPluginArtName", hosterr::kBadParameter);
  *name = e->name.c_str();
  return logged("GetPluginArtName", hosterr::kNoError);
}
HostErr artGroup(HostArtHandle art, HostPluginGroupHandle* out) {
  HostPluginGroupRec* e = ownerOf(pluginArt(art));
  if (!e || !out) return logged("GetPluginArtPluginGroup", hosterr::kBadParameter);
  *out = e;
  return logged("GetPluginArtPluginGroup", hosterr::kNoError);
}
HostErr artEdit(HostArtHandle art, HostArtHandle* out) {
  ArtRef e = editArt(pluginArt(art));
  if (!e || !out) return logged("GetPluginArtEditArt", hosterr::kBadParameter);
  *out = artHandle(e);
  return logged("GetPluginArtEditArt", hosterr::kNoError);
}
// The data block of plug-in art: read into `bytes`, or written from it.
HostErr readData(ArtRef a, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!a) return hosterr::kBadParameter;
  // Art without a dictionary has an empty block, which is no error: its data count is 0.
  if (!model().hasDictionary(a)) return hosterr::kNoError;
  DictRef d;
  if (HostErr e = model().artDictionary(a, d)) return e;
  const Value* v = model().get(d, kDataKey);
  // The bytes are copied before the release, as v points into the dictionary. A value of another
  // type reads as an empty block.
  if (v && std::holds_alternative<Binary>(*v)) bytes = std::get<Binary>(*v).bytes;
  model().release(d);
  return hosterr::kNoError;
}
// Replaces the whole block; callers that change a part must read the rest first.
HostErr writeData(ArtRef a, std::vector<uint8_t> bytes) {
  DictRef d;
  if (HostErr e = model().artDictionary(a, d)) return e;
  const HostErr r = model().set(d, kDataKey, Binary{std::move(bytes)});
  model().release(d);
  return r;
}
HostErr dataCount(HostArtHandle art, uint32_t* count) {
  std::vector<uint8_t> bytes;
  // The count pointer is tested before anything is read, and is written just when the read
  // succeeded.
  const HostErr r = count ? readData(pluginArt(art), bytes) : hosterr::kBadParameter;
  if (!r) *count = static_cast<uint32_t>(bytes.size());
  return logged("GetPluginArtDataCount", r);
}
// Shortens the block or lengthens it with zeros: 10 bytes set to 4 keep the first 4, and 4 set to
// 10 gain six zero bytes. readData refuses null art, so writeData is not reached with it.
HostErr setDataCount(HostArtHandle art, uint32_t count) {
  const ArtRef a = pluginArt(art);
  std::vector<uint8_t> bytes;
  HostErr r = readData(a, bytes);
  if (!r) {
    bytes.resize(count, 0);
    r = writeData(a, std::move(bytes));
  }
  return logged("SetPluginArtDataCount", r);
}
HostErr dataRange(HostArtHandle art, void* data, uint32_t index, uint32_t count) {
  std::vector<uint8_t> bytes;
  HostErr r = data ? readData(pluginArt(art), bytes) : hosterr::kBadParameter;
  // The index is tested first, or the subtraction would wrap. Subtracting also avoids a 32-bit sum
  // that wraps: with 8 bytes, index 4 and count 0xFFFFFFFF would add up to 3 and pass, while here
  // the count exceeds the 4 bytes left and is refused.
  if (!r && (index > bytes.size() || count > bytes.size() - index)) r = hosterr::kBadParameter;
  // An empty block may have a null data pointer, which memcpy must not be given even for no bytes.
  if (!r && count) std::memcpy(data, bytes.data() + index, count);
  return logged("GetPluginArtDataRange", r);
}
// Overwrites bytes inside the existing block and can't lengthen it; a plug-in must set the data
// count first.
HostErr setDataRange(HostArtHandle art, const void* data, uint32_t index, uint32_t count) {
  const ArtRef a = pluginArt(art);
  std::vector<uint8_t> bytes;
  HostErr r = data ? readData(a, bytes) : hosterr::kBadParameter;
  if (!r && (index > bytes.size() || count > bytes.size() - index)) r = hosterr::kBadParameter;
  if (!r) {
    if (count) std::memcpy(bytes.data() + index, data, count);
    r = writeData(a, std::move(bytes));
  }
  return logged("SetPluginArtDataRange", r);
}
HostErr artResult(HostArtHandle art, HostArtHandle* out) {
  ArtRef a = pluginArt(art);
  ArtRef r = a ? model().firstChild(a) : ArtRef{};
  if (!r || !out) return logged("GetPluginArtResultArt", hosterr::kBadParameter);
  *out = artHandle(r);
  return logged("GetPluginArtResultArt", hosterr::kNoError);
}
// Sends an update message to the plug-in that added the art's group and passes on its answer.
HostErr markDirty(HostArtHandle art) {
  ArtRef a = pluginArt(art);
  HostPluginGroupRec* e = ownerOf(a);
  if (!e) return logged("MarkPluginArtDirty", hosterr::kBadParameter);
  Host* h = Host::current();
  Module* m = h ? h->find(e->owner) : nullptr;
  // Without a running host, or with an owner that is not found or not started, nobody can take the
  // message, and the caller gets kNotHandled rather than a bad parameter.
  if (!m || !m->started) return logged("MarkPluginArtDirty", hosterr::kNotHandled);
  // The message is a local, so the receiver can use it only while send runs.
  HostPluginGroupMessage msg{};
  msg.entry = e;
  msg.art = art;
  return logged("MarkPluginArtDirty",
                h->send(*m, hostmsg::kPluginGroup, hostmsg::kPluginGroupUpdate, &msg.d));
}

// What Expand's flags ask for beyond effects and plug-in groups (always expanded): text
// into its glyph outlines, strokes into filled shapes, symbol instances into their artwork.
constexpr int32_t kExpandText = 0x2, kExpandStroke = 0x4, kExpandPattern = 0x8,
                  kExpandSymbols = 0x40;

// At most this many tiles are cut for one fill; a larger one is refused.
constexpr double kMostPatternTiles = 100000;

// The lattice of a pattern paint over bounds `r`: the tile, its size, its placement and
// the places i0..i1 x j0..j1 that meet the bounds. kNotHandled past kMostPatternTiles.
struct Lattice {
  ArtRef tile;
  Rect t;
  Matrix place;
  // The default ranges are empty: a loop from 0 to -1 runs no times. The places are doubles so
  // that infinite or huge values can be tested before use.
  double i0 = 0, i1 = -1, j0 = 0, j1 = -1;
};
// Works out which tiles a pattern paint needs, without changing the document. A null out asks for
// the checks alone, as expand does for a stroke.
HostErr patternTiles(const Paint& paint, const Rect& r, Lattice* out) {
  Model& m = model();
  HostColor c{};
  // The paint keeps the host's colour as raw 64-bit words. The copy stops at the shorter of the
  // two sizes, and what it does not reach stays zero from the initialiser.
  std::memcpy(&c.c, paint.hostValues.data(),
              std::min(sizeof c.c, paint.hostValues.size() * sizeof(uint64_t)));
  const ArtRef tile =
      color::Resources::current().patternArt(color::refOf<color::PatternRef>(c.c.pattern.pattern));
  Rect t;
  // Width and height must be above zero, because the lattice places are found by dividing by them.
  if (!tile || m.artBounds(tile, 0, t) || !(t.right > t.left && t.top > t.bottom))
    return hosterr::kBadParameter;
  const HostRealMatrix& h = c.c.pattern.transform;
  Matrix place{h.a, h.b, h.c, h.d, h.tx, h.ty};
  // An all-zero matrix stands for no placement here; kept as it is, it would have no inverse and
  // be refused just below.
  if (place == Matrix{0, 0, 0, 0, 0, 0}) place = Matrix{};
  Matrix back;
  if (!place.inverse(back)) return hosterr::kBadParameter;
  // The art's bounds in the tile's space, and the lattice places that meet them.
  const double w = t.right - t.left, ht = t.top - t.bottom;
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  // All four corners are mapped back, since under a rotation or skew the extremes can come from
  // any of them.
  for (const Point& q : {Point{r.left, r.bottom}, Point{r.right, r.bottom}, Point{r.left, r.top},
                         Point{r.right, r.top}}) {
    const Point p = back.apply(q);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // With t.left 0, w 10 and bounds from 5 to 25, i0 is floor(0.5) = 0 and i1 is ceil(2.5) - 1 = 2,
  // so three columns. With bounds ending at 20, i1 is ceil(2) - 1 = 1: a tile that just touches
  // the edge is left out.
  const double i0 = std::floor((x0 - t.left) / w), i1 = std::ceil((x1 - t.left) / w) - 1,
               j0 = std::floor((y0 - t.bottom) / ht), j1 = std::ceil((y1 - t.bottom) / ht) - 1;
  // The finite tests are needed because a product that is not a number would compare false and
  // pass the limit. Counting at least 1 per axis keeps an empty axis from hiding a huge one.
  if (!std::isfinite(i0) || !std::isfinite(i1) || !std::isfinite(j0) || !std::isfinite(j1) ||
      (std::max(i1 - i0 + 1, 1.0) * std::max(j1 - j0 + 1, 1.0)) > kMostPatternTiles)
    return hosterr::kNotHandled;
  if (out) *out = Lattice{tile, t, place, i0, i1, j0, j1};
  return hosterr::kNoError;
}

// A pattern fill cut into its tiles: copies of the pattern's art at every lattice place that
// meets the art's bounds, in a group clipped by a copy of the art's shape, below the art.
// The art keeps its stroke (its fill taken off), or goes when it has none.
HostErr expandPatternFill(ArtRef a, const Style& style) {
  Model& m = model();
  Rect r;
  Lattice l;
  if (m.artBounds(a, 0, r)) return hosterr::kBadParameter;
  // Comes before any art is made, so a refusal leaves the document as it was.
  if (HostErr e = patternTiles(style.fill, r, &l)) return e;
  // An art of no area shows none of its fill: nothing to cut.
  if (r.right < r.left || r.top < r.bottom) {
    if (style.stroke.kind == Paint::Kind::None) return m.disposeArt(a);
    Style strokeOnly = style;
    strokeOnly.fill = Paint{};
    return m.setStyle(a, strokeOnly);
  }
  const ArtRef tile = l.tile;
  const Matrix place = l.place;
  const double w = l.t.right - l.t.left, ht = l.t.top - l.t.bottom;
  const double i0 = l.i0, i1 = l.i1, j0 = l.j0, j1 = l.j1;
  ArtRef group, clip;
  // The group lies below the art, so the stroke that the art keeps is painted over the tiles.
  if (HostErr e = m.newArt(ArtType::Group, PaintOrder::Below, a, group)) return e;
  // Drops the group with the tiles made so far. The art itself is unchanged wherever this is used.
  const auto fail = [&](HostErr e) {
    m.disposeArt(group);
    return e;
  };
  // Gradients, patterns and linked masks inside the tile's art must move along with its outlines,
  // or the copies would not look alike.
  constexpr uint32_t kMove = xform::kObjects | xform::kChildren | xform::kFillGradients |
                             xform::kStrokeGradients | xform::kFillPatterns |
                             xform::kStrokePatterns | xform::kLinkedMasks;
  // Line widths get one factor for both directions, the root of the area scale: a placement
  // scaling by 2 across and 8 up gives sqrt(16) = 4.
  const double lineScale = std::sqrt(std::abs(place.a * place.d - place.b * place.c));
  for (double j = j0; j <= j1; ++j)
    for (double i = i0; i <= i1; ++i) {
      ArtRef copy;
      if (HostErr e = m.duplicateArt(tile, PaintOrder::InsideOnTop, group, copy)) return fail(e);
      // The step is taken in the tile's own space and then placed: column 2 of a tile 10 wide
      // shifts by 20, which a placement scaling by 3 turns into 60.
      const Matrix at = Matrix{1, 0, 0, 1, i * w, j * ht}.then(place);
      if (HostErr e = m.transformArt(copy, at, lineScale, kMove)) return fail(e);
    }
  // Made after the tiles, so that the clipping shape is on top in the group, and before the art
  // can be disposed of.
  if (HostErr e = m.duplicateArt(a, PaintOrder::InsideOnTop, group, clip)) return fail(e);
  Style shape = style;
  // The copy loses its fill and stroke, so it clips without painting.
  shape.fill = Paint{};
  shape.stroke = Paint{};
  m.setStyle(clip, shape);
  m.setUserAttrs(clip, attr::kClipMask, attr::kClipMask);
  m.setClipped(group, true);
  // With no stroke the art has nothing left to show. It goes last, as the clip was copied from it.
  if (style.stroke.kind == Paint::Kind::None) return m.disposeArt(a);
  Style strokeOnly = style;
  strokeOnly.fill = Paint{};
  return m.setStyle(a, strokeOnly);
}

// Takes the first case that fits: live effects, plug-in group, text, symbol, then path. One call
// does one of these, so art with effects gets just its appearance expanded. Art that fits no case
// is left alone and reported as success. The third argument is not read.
HostErr expand(HostArtHandle art, int32_t flags, int32_t) {
  Model& m = model();
  ArtRef a = artOf(art);
  if (!m.valid(a)) return logged("Expand", hosterr::kBadParameter);
  if (!fx::instances(a).empty()) {
    ArtRef out;
    return logged("Expand", fx::expandAppearance(a, out));
  }
  if (ArtRef p = pluginArt(art)) {
    // The result art's members take the plug-in group's place, in order.
    if (ArtRef result = m.firstChild(p))
      for (ArtRef c : m.children(result))
        if (HostErr e = m.reorderArt(c, PaintOrder::Below, p)) return logged("Expand", e);
    // The members have been moved out by now, so just the emptied result group is disposed of with
    // the plug-in art.
    return logged("Expand", m.disposeArt(p));
  }
  ArtType type = ArtType::Unknown;
  m.artType(a, type);
  if ((flags & kExpandText) != 0 && type == ArtType::TextFrame) {
    ArtRef outlines;
    // The frame is disposed of after its outlines exist, so a failure here keeps the text.
    if (HostErr e = text::createOutline(m, a, outlines)) return logged("Expand", e);
    return logged("Expand", m.disposeArt(a));
  }
  if ((flags & kExpandSymbols) != 0 && type == ArtType::Symbol) {
    ArtRef artwork;
    return logged("Expand", color::Resources::current().breakLink(a, artwork));
  }
  // A pattern fill is cut into its tiles, a pattern stroke outlined and its area cut the
  // same way. A stroke is outlined into a filled shape.
  Style style;
  if ((type == ArtType::Path || type == ArtType::CompoundPath) &&
      m.style(a, style) == hosterr::kNoError) {
    // The stroke's own kind decides whether it is painted; its hostKind is looked at only then.
    const bool stroked = style.stroke.kind != Paint::Kind::None;
    const bool pattern = style.fill.hostKind == colorkind::kPattern ||
                         (stroked && style.stroke.hostKind == colorkind::kPattern);
    const bool fillPattern = style.fill.hostKind == colorkind::kPattern;
    const bool strokePattern = stroked && style.stroke.hostKind == colorkind::kPattern;
    if ((flags & kExpandPattern) != 0 && pattern) {
      // Too many tiles for the stroke is refused before anything changes: its area lies
      // within the art's bounds grown by the stroke's reach.
      if (strokePattern) {
        Rect r;
        // A mitred corner can reach half the width times the limit: width 10 and limit 4 give 20.
        // A limit below 1 still leaves half the width, 5.
        const double reach = style.strokeWidth / 2 * std::max(1.0, style.miterLimit);
        if (m.artBounds(a, 0, r)) return logged("Expand", hosterr::kBadParameter);
        r.left -= reach, r.right += reach, r.bottom -= reach, r.top += reach;
        if (HostErr e = patternTiles(style.stroke, r, nullptr)) return logged("Expand", e);
      }
      if (fillPattern) {
        if (HostErr e = expandPatternFill(a, style)) return logged("Expand", e);
        // Art without a stroke is gone after its fill was cut, and the work is done. Otherwise the
        // style is read again, because its fill has been taken off.
        if (!m.valid(a) || m.style(a, style) != hosterr::kNoError)
          return logged("Expand", hosterr::kNoError);
      }
      // A pattern stroke: its area outlined, and that area's pattern fill cut into tiles.
      if (strokePattern) {
        ArtRef outlined;
        if (HostErr e = expandStroke(a, outlined)) return logged("Expand", e);
        // The pattern may sit on the outlined art itself or on one of its direct children; of
        // several such children the last is taken.
        ArtRef area = outlined;
        Style painted;
        if (m.style(area, painted) || painted.fill.hostKind != colorkind::kPattern)
          for (ArtRef c : m.children(outlined))
            if (m.style(c, painted) == 0 && painted.fill.hostKind == colorkind::kPattern) area = c;
        // If no pattern fill is found in the outlined art, the outline stays as it is and the call
        // succeeds.
        if (m.style(area, painted) || painted.fill.hostKind != colorkind::kPattern)
          return logged("Expand", hosterr::kNoError);
        return logged("Expand", expandPatternFill(area, painted));
      }
    }
    // Also reached after a pattern fill was cut, when the remaining stroke is not a pattern: with
    // both flags set, one call does both.
    if ((flags & kExpandStroke) != 0 && style.stroke.kind != Paint::Kind::None) {
      ArtRef outlined;
      return logged("Expand", expandStroke(a, outlined));
    }
  }
  return logged("Expand", hosterr::kNoError);
}

}  // namespace

// The tables are static and built once, so the addresses offered to the host stay good.
void installPluginGroupSuites(Host& host) {
  using S = HostPluginGroupSuite;
  static const S kGroups = SuiteBuilder<S>()
                               .set<&S::AddAIPluginGroup>(addGroup)
                               .set<&S::UseAIPluginGroup>(useGroup)
                               .set<&S::GetAIPluginGroupName>(groupName)
                               .set<&S::GetAIPluginGroupVersion>(groupVersion)
                               .set<&S::GetAIPluginGroupDescription>(groupDescription)
                               .set<&S::GetAIPluginGroupOptions>(groupOptions)
                               .set<&S::GetAIPluginGroupPlugin>(groupPlugin)
                               .set<&S::CountAIPluginGroups>(countGroups)
                               .set<&S::GetNthAIPluginGroup>(nthGroup)
                               .set<&S::GetPluginArtName>(artName)
                               .set<&S::GetPluginArtPluginGroup>(artGroup)
                               .set<&S::GetPluginArtEditArt>(artEdit)
                               .set<&S::GetPluginArtResultArt>(artResult)
                               .set<&S::MarkPluginArtDirty>(markDirty)
                               .set<&S::GetPluginArtDataCount>(dataCount)
                               .set<&S::SetPluginArtDataCount>(setDataCount)
                               .set<&S::GetPluginArtDataRange>(dataRange)
                               .set<&S::SetPluginArtDataRange>(setDataRange)
                               .build();
  static const HostExpandSuite kExpand =
      SuiteBuilder<HostExpandSuite>().set<&HostExpandSuite::Expand>(expand).build();
  // Handles from an earlier install end here. Art keeps its group's name and finds its entry again
  // once a plug-in adds that name.
  entries().clear();
  offer(host, &kGroups);
  offer(host, &kExpand);
}

}  // namespace qxhost::detail
