// The dictionary suites over the document model's dictionaries and arrays: dictionaries,
// their iterators, entries, arrays and the counted-object suite. Getters never convert a
// type (an integer entry read as a real answers err::kWrongType) and leave the caller's
// value alone when they fail.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "HostState.h"
#include "SuiteTable.h"
#include "SuitesDoc.h"
#include "doc/TextCodec.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintRecords.h"
#include "qxhost/ColorResources.h"
#include "qxhost/PaintStyle.h"
#include "qxhost/App.h"

namespace qxhost::detail {

using namespace qxhost::doc;

std::string utf8(const std::u16string& s) { return toUtf8(s); }

std::u16string utf16(const std::string& s) { return toUtf16(s); }

HostErr setText(HostUnicodeString str, const std::u16string& text) {
  State* st = state();
  if (!st || !str) return hosterr::kBadParameter;
  const void* procs = nullptr;
  if (HostErr e =
          st->acquire(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, nullptr, &procs))
    return e;
  auto* s = static_cast<const HostUnicodeStringSuite*>(procs);
  HostErr r = s->SetUTF16(str, text.data(), static_cast<int32_t>(text.size()));
  st->release(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, nullptr);
  return r;
}

namespace {

Model& model() { return Model::current(); }

// ---- Keys: interned strings that live as long as the process ---------------------------

HostDictKey keyOf(const char* text) {
  static std::set<std::string> keys;
  if (!text) return nullptr;
  return reinterpret_cast<HostDictKey>(&*keys.insert(text).first);
}
const std::string* keyText(HostDictKey k) { return reinterpret_cast<const std::string*>(k); }

// ---- Entries: counted values ------------------------------------------------------------

struct EntryRec {
  int count = 1;
  Value value;
  DictRef owner;  // the dictionary it was read from, when it was
};
std::map<uint64_t, EntryRec>& entries() {
  static std::map<uint64_t, EntryRec> e;
  return e;
}
uint64_t& nextEntry() {
  static uint64_t n = 1;
  return n;
}
HostEntryRef entryHandle(uint64_t id) {
  return reinterpret_cast<HostEntryRef>(static_cast<uintptr_t>(id | kEntryTag));
}
EntryRec* entryOf(const void* h) {
  uint64_t b = reinterpret_cast<uintptr_t>(h);
  if ((b & (3ull << 62)) != kEntryTag) return nullptr;
  auto it = entries().find(b & ~(3ull << 62));
  return it == entries().end() ? nullptr : &it->second;
}

// A new entry keeps its own count of a dictionary or array it holds.
HostEntryRef makeEntry(Value v, DictRef owner = {}) {
  if (auto* d = std::get_if<DictRef>(&v)) model().addRef(*d);
  if (auto* a = std::get_if<ArrayRef>(&v)) model().addRef(*a);
  uint64_t id = nextEntry()++;
  entries()[id] = {1, std::move(v), owner};
  return entryHandle(id);
}
void releaseEntry(uint64_t id) {
  auto it = entries().find(id);
  if (it == entries().end() || --it->second.count > 0) return;
  Value v = std::move(it->second.value);
  entries().erase(it);
  if (auto* d = std::get_if<DictRef>(&v)) model().release(*d);
  if (auto* a = std::get_if<ArrayRef>(&v)) model().release(*a);
}

int32_t hostType(const Value& v) {
  switch (typeOf(v)) {
    case EntryType::Integer: return hostentry::kInteger;
    case EntryType::Boolean: return hostentry::kBoolean;
    case EntryType::Real: return hostentry::kReal;
    case EntryType::Dict: return hostentry::kDictionary;
    case EntryType::Array: return hostentry::kArray;
    case EntryType::Binary: return hostentry::kBinary;
    case EntryType::Art: return hostentry::kArt;
    case EntryType::String:
    case EntryType::UnicodeString: return hostentry::kUnicodeString;
    case EntryType::Color: return hostentry::kColor;
    case EntryType::Pointer: return hostentry::kPointer;
    case EntryType::Gradient: return hostentry::kGradient;
    case EntryType::CustomColor: return hostentry::kCustomColor;
    case EntryType::FillStyle: return hostentry::kFillStyle;
    case EntryType::StrokeStyle: return hostentry::kStrokeStyle;
    case EntryType::Symbol: return hostentry::kSymbol;
    default: return hostentry::kUnknown;
  }
}

// Typed reads: the value when the entry holds exactly that type.
template <class T>
HostErr read(const Value* v, T* dst) {
  if (!v) return err::kNoEntry;
  const T* x = std::get_if<T>(v);
  if (!x) return err::kWrongType;
  if (!dst) return hosterr::kBadParameter;
  *dst = *x;
  return hosterr::kNoError;
}
// A dictionary or array read out of a value: the caller gets a count of its own.
template <class R, class H>
HostErr readCounted(const Value* v, H* dst, H (*wrap)(R)) {
  R inner;
  HostErr r = read(v, &inner);
  if (!r && !dst) r = hosterr::kBadParameter;
  if (!r) {
    model().addRef(inner);
    *dst = wrap(inner);
  }
  return r;
}
HostErr readArt(const Value* v, HostArtHandle* dst) {
  ArtRef art;
  HostErr r = read(v, &art);
  if (!r && !dst) r = hosterr::kBadParameter;
  if (!r) *dst = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(art.bits()));
  return r;
}
HostErr readPointer(const Value* v, intptr_t* dst) {
  Pointer p;
  HostErr r = read(v, &p);
  if (!r) r = dst ? (*dst = p.address, hosterr::kNoError) : hosterr::kBadParameter;
  return r;
}
// Colours: grey, three- and four-colour values and none are kept exactly; a gradient or
// custom colour of the current document by its handle and name (ColorObject), with the
// record's other values (tint, placement) as given. A gradient colour may name none.
// Patterns, and objects of other documents, are refused.
bool objectOf(int32_t kind, const void* handle, bool whole, ColorObject& o) {
  color::Resources& r = color::Resources::current();
  const uint64_t bits = reinterpret_cast<uintptr_t>(handle);
  if (kind == colorkind::kGradient) {
    if (handle && !r.isCurrentDocumentGradient(color::GradientRef::fromBits(bits))) return false;
    if (!handle && !whole) return false;
  } else if (kind != colorkind::kCustom ||
             !r.isCurrentDocumentColor(color::CustomColorRef::fromBits(bits))) {
    return false;
  }
  o.kind = kind;
  o.whole = whole;
  o.object = bits;
  o.name = r.colorObjectName(o);
  return true;
}
bool colorOf(const HostColor* h, Value& out) {
  if (!h) return false;
  Color c;
  if (paint::plainColor(*h, c)) return out = c, true;
  ColorObject o;
  if (h->kind != colorkind::kGradient && h->kind != colorkind::kCustom) return false;
  std::memcpy(o.values.data(), &h->c, sizeof h->c);
  const void* handle = reinterpret_cast<const void*>(static_cast<uintptr_t>(o.values[0]));
  o.values[0] = 0;  // the handle lives in `object`
  if (!objectOf(h->kind, handle, true, o)) return false;
  out = std::move(o);
  return true;
}
// The live object an entry names, found by its name in the current document when its
// handle went stale (a drawing read back, the object deleted and made again).
const ColorObject* objectEntry(const Value* v, bool whole, uint64_t& live) {
  const auto* o = std::get_if<ColorObject>(v);
  if (!o || o->whole != whole) return nullptr;
  live = color::Resources::current().liveColorObject(*o, model().currentDocument());
  return o;
}
HostErr readColor(const Value* v, HostColor* dst) {
  if (!v) return err::kNoEntry;
  uint64_t live = 0;
  if (const ColorObject* o = objectEntry(v, true, live)) {
    if (!live && (o->kind == colorkind::kCustom || !o->name.empty())) return err::kBadRef;
    if (!dst) return hosterr::kBadParameter;
    dst->kind = o->kind;
    std::memcpy(&dst->c, o->values.data(), sizeof dst->c);
    std::memcpy(&dst->c, &live, sizeof live);  // the handle is the record's first field
    return hosterr::kNoError;
  }
  Color c;
  HostErr r = read(v, &c);
  if (!r && !dst) r = hosterr::kBadParameter;
  if (r) return r;
  *dst = paint::hostColor(c);
  return hosterr::kNoError;
}
// A gradient or custom colour entry alone: its live handle.
template <class H>
HostErr readObject(const Value* v, int32_t kind, H* dst) {
  if (!v) return err::kNoEntry;
  uint64_t live = 0;
  const ColorObject* o = objectEntry(v, false, live);
  if (!o || o->kind != kind) return err::kWrongType;
  if (!live) return err::kBadRef;
  if (!dst) return hosterr::kBadParameter;
  *dst = reinterpret_cast<H>(static_cast<uintptr_t>(live));
  return hosterr::kNoError;
}
HostErr readBool(const Value* v, HostBool* dst) {
  bool b = false;
  HostErr r = read(v, &b);
  if (!r) r = dst ? (*dst = b, hosterr::kNoError) : hosterr::kBadParameter;
  return r;
}
HostErr readText(const Value* v, HostUnicodeString dst) {
  if (!v) return err::kNoEntry;
  if (auto* u = std::get_if<std::u16string>(v)) return setText(dst, *u);
  if (auto* s = std::get_if<std::string>(v)) return setText(dst, utf16(*s));
  return err::kWrongType;
}
// Binary: `size` receives the exact size; the bytes are copied when `value` is given
// and the caller's size (on entry) holds them.
HostErr readBinary(const Value* v, void* value, size_t* size) {
  if (!v) return err::kNoEntry;
  const Binary* b = std::get_if<Binary>(v);
  if (!b) return err::kWrongType;
  if (!size) return hosterr::kBadParameter;
  if (value) {
    if (*size < b->bytes.size()) return hosterr::kBadParameter;
    if (!b->bytes.empty()) std::memcpy(value, b->bytes.data(), b->bytes.size());
  }
  *size = b->bytes.size();
  return hosterr::kNoError;
}
Binary binaryOf(const void* value, size_t size) {
  Binary b;
  if (size)
    b.bytes.assign(static_cast<const uint8_t*>(value), static_cast<const uint8_t*>(value) + size);
  return b;
}

// ---- AI Dictionary Suite ------------------------------------------------------------------

#define QX_DICT(op, expr) return logged("dictionary suite", op, (expr))

const Value* entry(HostDictionaryRef d, HostDictKey k) {
  return k ? model().get(dictOf(d), *keyText(k)) : nullptr;
}
HostErr setValue(HostDictionaryRef d, HostDictKey k, Value v) {
  if (!k) return hosterr::kBadParameter;
  return model().set(dictOf(d), *keyText(k), std::move(v));
}
// A read of a dictionary that is not there is a bad reference, not a missing entry.
#define QX_CHECK_DICT(op, d) \
  if (!model().valid(dictOf(d))) QX_DICT(op, err::kBadRef)

HostErr createDictionary(HostDictionaryRef* d) {
  if (!d) QX_DICT("CreateDictionary", hosterr::kBadParameter);
  *d = dictHandle(model().newDictionary());
  QX_DICT("CreateDictionary", 0);
}
HostErr cloneDictionary(HostDictionaryRef src, HostDictionaryRef* clone) {
  DictRef c;
  HostErr r = clone ? model().copyDictionary(dictOf(src), c) : hosterr::kBadParameter;
  if (!r) *clone = dictHandle(c);
  QX_DICT("Clone", r);
}
HostErr copyDictionary(HostDictionaryRef dst, HostDictionaryRef src) {
  QX_CHECK_DICT("Copy", dst);
  for (const std::string& k : model().keys(dictOf(dst))) model().remove(dictOf(dst), k);
  QX_DICT("Copy", model().copyEntries(dictOf(src), dictOf(dst)));
}
HostDictKey key(const char* text) {
  logged("dictionary suite", "Key", 0);
  return keyOf(text);
}
const char* keyString(HostDictKey k) {
  logged("dictionary suite", "GetKeyString", 0);
  return k ? keyText(k)->c_str() : nullptr;
}
HostErr size(HostDictionaryRef d, int32_t* n) {
  QX_CHECK_DICT("Size", d);
  if (!n) QX_DICT("Size", hosterr::kBadParameter);
  *n = static_cast<int32_t>(model().keys(dictOf(d)).size());
  QX_DICT("Size", 0);
}
HostErr deleteEntry(HostDictionaryRef d, HostDictKey k) {
  QX_CHECK_DICT("DeleteEntry", d);
  QX_DICT("DeleteEntry", k ? model().remove(dictOf(d), *keyText(k)) : hosterr::kBadParameter);
}
HostErr entryType(HostDictionaryRef d, HostDictKey k, int32_t* type) {
  QX_CHECK_DICT("GetEntryType", d);
  const Value* v = entry(d, k);
  if (!v) QX_DICT("GetEntryType", err::kNoEntry);
  if (!type) QX_DICT("GetEntryType", hosterr::kBadParameter);
  *type = hostType(*v);
  QX_DICT("GetEntryType", 0);
}
HostBool isKnown(HostDictionaryRef d, HostDictKey k) {
  logged("dictionary suite", "IsKnown", 0);
  return entry(d, k) != nullptr;
}
HostErr touch(HostDictionaryRef d) {
  QX_CHECK_DICT("Touch", d);
  QX_DICT("Touch", 0);
}
HostErr getArtEntry(HostDictionaryRef d, HostDictKey k, HostArtHandle* a) {
  QX_CHECK_DICT("GetArtEntry", d);
  QX_DICT("GetArtEntry", readArt(entry(d, k), a));
}
HostErr newArtEntry(HostDictionaryRef d, HostDictKey k, int16_t type, HostArtHandle* a) {
  QX_CHECK_DICT("NewArtEntry", d);
  if (!k || !a) QX_DICT("NewArtEntry", hosterr::kBadParameter);
  ArtRef art;
  DocRef doc = model().currentDocument();
  HostErr r = model().newDetachedArt(doc, static_cast<ArtType>(type), art);
  if (!r) r = model().set(dictOf(d), *keyText(k), art);
  if (!r) *a = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(art.bits()));
  QX_DICT("NewArtEntry", r);
}
// Art in and out of entries. The entry keeps art of its own outside every tree: art is
// copied in (moving art of a document then disposes of the original; art that lives in
// an entry can only be copied), and what comes out is a copy placed in the document by
// paint order (moving it out then deletes the entry).
HostArtHandle artHandle(ArtRef a) {
  return reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(a.bits()));
}
HostErr artToEntry(HostDictionaryRef d, HostDictKey k, HostArtHandle a, bool move) {
  const ArtRef art = artOf(a);
  if (!k || !model().valid(art) || model().isLayerGroup(art) || (move && model().isDetached(art)))
    return hosterr::kBadParameter;
  ArtRef copy;
  HostErr r = model().duplicateDetached(art, copy);
  if (!r && (r = setValue(d, k, copy))) model().disposeArt(copy);
  if (!r && move) r = model().disposeArt(art);
  return r;
}
HostErr entryToArt(HostDictionaryRef d, HostDictKey k, int16_t order, HostArtHandle prep,
                   HostArtHandle* out, bool move) {
  ArtRef inEntry;
  HostErr r = out ? read(entry(d, k), &inEntry) : hosterr::kBadParameter;
  ArtRef placed;
  if (!r) r = model().duplicateArt(inEntry, static_cast<PaintOrder>(order), artOf(prep), placed);
  if (!r && move) r = model().remove(dictOf(d), *keyText(k));
  if (!r) *out = artHandle(placed);
  return r;
}
HostErr moveArtToEntry(HostDictionaryRef d, HostDictKey k, HostArtHandle a) {
  QX_CHECK_DICT("MoveArtToEntry", d);
  QX_DICT("MoveArtToEntry", artToEntry(d, k, a, true));
}
HostErr copyArtToEntry(HostDictionaryRef d, HostDictKey k, HostArtHandle a) {
  QX_CHECK_DICT("CopyArtToEntry", d);
  QX_DICT("CopyArtToEntry", artToEntry(d, k, a, false));
}
HostErr moveEntryToArt(HostDictionaryRef d, HostDictKey k, int16_t order, HostArtHandle prep,
                       HostArtHandle* out) {
  QX_CHECK_DICT("MoveEntryToArt", d);
  QX_DICT("MoveEntryToArt", entryToArt(d, k, order, prep, out, true));
}
HostErr copyEntryToArt(HostDictionaryRef d, HostDictKey k, int16_t order, HostArtHandle prep,
                       HostArtHandle* out) {
  QX_CHECK_DICT("CopyEntryToArt", d);
  QX_DICT("CopyEntryToArt", entryToArt(d, k, order, prep, out, false));
}
HostErr setDictEntry(HostDictionaryRef d, HostDictKey k, HostDictionaryRef v) {
  QX_CHECK_DICT("SetDictionaryEntry", d);
  QX_DICT("SetDictionaryEntry", setValue(d, k, dictOf(v)));
}
HostErr getDictEntry(HostDictionaryRef d, HostDictKey k, HostDictionaryRef* v) {
  QX_CHECK_DICT("GetDictionaryEntry", d);
  QX_DICT("GetDictionaryEntry", readCounted(entry(d, k), v, dictHandle));
}
HostErr setArrayEntry(HostDictionaryRef d, HostDictKey k, HostArrayRef v) {
  QX_CHECK_DICT("SetArrayEntry", d);
  QX_DICT("SetArrayEntry", setValue(d, k, arrayOf(v)));
}
HostErr getArrayEntry(HostDictionaryRef d, HostDictKey k, HostArrayRef* v) {
  QX_CHECK_DICT("GetArrayEntry", d);
  QX_DICT("GetArrayEntry", readCounted(entry(d, k), v, arrayHandle));
}
HostErr getEntry(HostDictionaryRef d, HostDictKey k, HostEntryRef* e) {
  QX_CHECK_DICT("Get", d);
  const Value* v = entry(d, k);
  if (!v) QX_DICT("Get", err::kNoEntry);
  if (!e) QX_DICT("Get", hosterr::kBadParameter);
  *e = makeEntry(*v, dictOf(d));
  QX_DICT("Get", 0);
}
HostErr setEntry(HostDictionaryRef d, HostDictKey k, HostEntryRef e) {
  QX_CHECK_DICT("Set", d);
  EntryRec* rec = entryOf(e);
  if (!rec) QX_DICT("Set", err::kBadRef);
  QX_DICT("Set", setValue(d, k, model().copyValue(rec->value)));
}
HostErr getBool(HostDictionaryRef d, HostDictKey k, HostBool* v) {
  QX_CHECK_DICT("GetBooleanEntry", d);
  QX_DICT("GetBooleanEntry", readBool(entry(d, k), v));
}
HostErr setBool(HostDictionaryRef d, HostDictKey k, HostBool v) {
  QX_CHECK_DICT("SetBooleanEntry", d);
  QX_DICT("SetBooleanEntry", setValue(d, k, v != 0));
}
HostErr getInt(HostDictionaryRef d, HostDictKey k, int32_t* v) {
  QX_CHECK_DICT("GetIntegerEntry", d);
  QX_DICT("GetIntegerEntry", read(entry(d, k), v));
}
HostErr setInt(HostDictionaryRef d, HostDictKey k, int32_t v) {
  QX_CHECK_DICT("SetIntegerEntry", d);
  QX_DICT("SetIntegerEntry", setValue(d, k, v));
}
HostErr getReal(HostDictionaryRef d, HostDictKey k, double* v) {
  QX_CHECK_DICT("GetRealEntry", d);
  QX_DICT("GetRealEntry", read(entry(d, k), v));
}
HostErr setReal(HostDictionaryRef d, HostDictKey k, double v) {
  QX_CHECK_DICT("SetRealEntry", d);
  QX_DICT("SetRealEntry", setValue(d, k, v));
}
HostErr getText(HostDictionaryRef d, HostDictKey k, HostUnicodeString v) {
  QX_CHECK_DICT("GetUnicodeStringEntry", d);
  QX_DICT("GetUnicodeStringEntry", readText(entry(d, k), v));
}
HostErr setTextEntry(HostDictionaryRef d, HostDictKey k, HostUnicodeString v) {
  QX_CHECK_DICT("SetUnicodeStringEntry", d);
  if (!v) QX_DICT("SetUnicodeStringEntry", hosterr::kBadParameter);
  QX_DICT("SetUnicodeStringEntry", setValue(d, k, app::unicodeText(v)));
}
HostErr getBinary(HostDictionaryRef d, HostDictKey k, void* value, size_t* size) {
  QX_CHECK_DICT("GetBinaryEntry", d);
  QX_DICT("GetBinaryEntry", readBinary(entry(d, k), value, size));
}
HostErr getPointer(HostDictionaryRef d, HostDictKey k, intptr_t* v) {
  QX_CHECK_DICT("GetPointerEntry", d);
  QX_DICT("GetPointerEntry", readPointer(entry(d, k), v));
}
HostErr setPointer(HostDictionaryRef d, HostDictKey k, intptr_t v) {
  QX_CHECK_DICT("SetPointerEntry", d);
  QX_DICT("SetPointerEntry", setValue(d, k, Pointer{v}));
}
HostErr getColor(HostDictionaryRef d, HostDictKey k, HostColor* v) {
  QX_CHECK_DICT("GetColorEntry", d);
  QX_DICT("GetColorEntry", readColor(entry(d, k), v));
}
HostErr setColor(HostDictionaryRef d, HostDictKey k, const HostColor* v) {
  QX_CHECK_DICT("SetColorEntry", d);
  Value c;
  QX_DICT("SetColorEntry", colorOf(v, c) ? setValue(d, k, std::move(c)) : hosterr::kBadParameter);
}
// Gradient and custom colour entries alone (positions 40 to 43).
template <int32_t Kind>
constexpr const char* objectOp(bool get) {
  if (Kind == colorkind::kGradient) return get ? "GetGradientEntry" : "SetGradientEntry";
  return get ? "GetCustomColorEntry" : "SetCustomColorEntry";
}
template <int32_t Kind, class H>
HostErr getObjectEntry(HostDictionaryRef d, HostDictKey k, H* v) {
  QX_CHECK_DICT(objectOp<Kind>(true), d);
  QX_DICT(objectOp<Kind>(true), readObject(entry(d, k), Kind, v));
}
template <int32_t Kind, class H>
HostErr setObjectEntry(HostDictionaryRef d, HostDictKey k, H v) {
  QX_CHECK_DICT(objectOp<Kind>(false), d);
  ColorObject o;
  QX_DICT(objectOp<Kind>(false),
          objectOf(Kind, v, false, o) ? setValue(d, k, std::move(o)) : hosterr::kBadParameter);
}
HostErr setBinary(HostDictionaryRef d, HostDictKey k, const void* value, size_t size) {
  QX_CHECK_DICT("SetBinaryEntry", d);
  if (size && !value) QX_DICT("SetBinaryEntry", hosterr::kBadParameter);
  QX_DICT("SetBinaryEntry", setValue(d, k, binaryOf(value, size)));
}

// ---- AI Dictionary Iterator Suite ------------------------------------------------------------

struct HostDictIteratorRecImpl {
  int count = 1;
  DictRef dict;
  std::vector<std::string> keys;  // at Begin: the walk is stable while entries change
  size_t at = 0;
};
std::map<HostDictIterator, HostDictIteratorRecImpl>& iterators() {
  static std::map<HostDictIterator, HostDictIteratorRecImpl> it;
  return it;
}
HostDictIteratorRecImpl* iter(HostDictIterator i) {
  auto it = iterators().find(i);
  return it == iterators().end() ? nullptr : &it->second;
}
HostDictIterator newIterator(HostDictIteratorRecImpl rec) {
  static uintptr_t next = 1;
  auto h = reinterpret_cast<HostDictIterator>(next++ << 4);
  model().addRef(rec.dict);
  iterators()[h] = std::move(rec);
  return h;
}
HostErr begin(HostDictionaryRef d, HostDictIterator* i) {
  QX_CHECK_DICT("Begin", d);
  if (!i) QX_DICT("Begin", hosterr::kBadParameter);
  *i = newIterator({1, dictOf(d), model().keys(dictOf(d)), 0});
  QX_DICT("Begin", 0);
}
#define QX_ITER(op, expr) return logged("dictionary iterator suite", op, (expr))
HostErr iterAddRef(HostDictIterator i) {
  auto* r = iter(i);
  if (!r) QX_ITER("AddRef", err::kBadRef);
  ++r->count;
  QX_ITER("AddRef", 0);
}
HostErr iterRelease(HostDictIterator i) {
  auto* r = iter(i);
  if (!r) QX_ITER("Release", err::kBadRef);
  if (--r->count == 0) {
    model().release(r->dict);
    iterators().erase(i);
  }
  QX_ITER("Release", 0);
}
HostErr iterClone(HostDictIterator i, HostDictIterator* c) {
  auto* r = iter(i);
  if (!r || !c) QX_ITER("Clone", r ? hosterr::kBadParameter : err::kBadRef);
  HostDictIteratorRecImpl copy = *r;
  copy.count = 1;
  *c = newIterator(std::move(copy));
  QX_ITER("Clone", 0);
}
HostBool iterEqual(HostDictIterator a, HostDictIterator b) {
  auto *x = iter(a), *y = iter(b);
  logged("dictionary iterator suite", "IsEqual", 0);
  return x && y && x->dict == y->dict && x->at == y->at;
}
HostBool atEnd(HostDictIterator i) {
  auto* r = iter(i);
  logged("dictionary iterator suite", "AtEnd", 0);
  return !r || r->at >= r->keys.size();
}
HostErr iterNext(HostDictIterator i) {
  auto* r = iter(i);
  if (!r) QX_ITER("Next", err::kBadRef);
  if (r->at < r->keys.size()) ++r->at;
  QX_ITER("Next", 0);
}
HostErr iterPrev(HostDictIterator i) {
  auto* r = iter(i);
  if (!r) QX_ITER("Prev", err::kBadRef);
  if (r->at > 0) --r->at;
  QX_ITER("Prev", 0);
}
HostDictKey iterKey(HostDictIterator i) {
  auto* r = iter(i);
  logged("dictionary iterator suite", "GetKey", 0);
  return r && r->at < r->keys.size() ? keyOf(r->keys[r->at].c_str()) : nullptr;
}
HostErr iterEntry(HostDictIterator i, HostEntryRef* e) {
  auto* r = iter(i);
  if (!r) QX_ITER("GetEntry", err::kBadRef);
  if (r->at >= r->keys.size() || !e) QX_ITER("GetEntry", hosterr::kBadParameter);
  const Value* v = model().get(r->dict, r->keys[r->at]);
  if (!v) QX_ITER("GetEntry", err::kNoEntry);  // deleted since Begin
  *e = makeEntry(*v, r->dict);
  QX_ITER("GetEntry", 0);
}

// ---- AI Entry Suite ------------------------------------------------------------------------

#define QX_ENTRY(op, expr) return logged("entry suite", op, (expr))
const Value* valueOf(HostEntryRef e) {
  EntryRec* r = entryOf(e);
  return r ? &r->value : nullptr;
}
HostErr entryAddRef(HostEntryRef e) {
  EntryRec* r = entryOf(e);
  if (!r) QX_ENTRY("AddRef", err::kBadRef);
  ++r->count;
  QX_ENTRY("AddRef", 0);
}
HostErr entryRelease(HostEntryRef e) {
  if (!entryOf(e)) QX_ENTRY("Release", err::kBadRef);
  releaseEntry(reinterpret_cast<uintptr_t>(e) & ~(3ull << 62));
  QX_ENTRY("Release", 0);
}
HostErr entryGetType(HostEntryRef e, int32_t* t) {
  const Value* v = valueOf(e);
  if (!v) QX_ENTRY("GetType", err::kBadRef);
  if (!t) QX_ENTRY("GetType", hosterr::kBadParameter);
  *t = hostType(*v);
  QX_ENTRY("GetType", 0);
}
HostErr entryClone(HostEntryRef e, HostEntryRef* c) {
  const Value* v = valueOf(e);
  if (!v) QX_ENTRY("Clone", err::kBadRef);
  if (!c) QX_ENTRY("Clone", hosterr::kBadParameter);
  Value copy = model().copyValue(*v);
  *c = makeEntry(copy);
  if (auto* d = std::get_if<DictRef>(&copy)) model().release(*d);
  if (auto* a = std::get_if<ArrayRef>(&copy)) model().release(*a);
  QX_ENTRY("Clone", 0);
}
#define QX_ENTRY_CHECK(op, e) \
  if (!valueOf(e)) QX_ENTRY(op, err::kBadRef)
HostErr toBool(HostEntryRef e, HostBool* v) {
  QX_ENTRY_CHECK("ToBoolean", e);
  QX_ENTRY("ToBoolean", readBool(valueOf(e), v));
}
HostEntryRef fromBool(HostBool v) {
  logged("entry suite", "FromBoolean", 0);
  return makeEntry(v != 0);
}
HostErr toInt(HostEntryRef e, int32_t* v) {
  QX_ENTRY_CHECK("ToInteger", e);
  QX_ENTRY("ToInteger", read(valueOf(e), v));
}
HostEntryRef fromInt(int32_t v) {
  logged("entry suite", "FromInteger", 0);
  return makeEntry(v);
}
HostErr toReal(HostEntryRef e, double* v) {
  QX_ENTRY_CHECK("ToReal", e);
  QX_ENTRY("ToReal", read(valueOf(e), v));
}
HostEntryRef fromReal(double v) {
  logged("entry suite", "FromReal", 0);
  return makeEntry(v);
}
HostErr toPointer(HostEntryRef e, intptr_t* v) {
  QX_ENTRY_CHECK("ToPointer", e);
  QX_ENTRY("ToPointer", readPointer(valueOf(e), v));
}
HostEntryRef fromPointer(intptr_t v) {
  logged("entry suite", "FromPointer", 0);
  return makeEntry(Pointer{v});
}
HostErr toColor(HostEntryRef e, HostColor* v) {
  QX_ENTRY_CHECK("ToAIColor", e);
  QX_ENTRY("ToAIColor", readColor(valueOf(e), v));
}
HostEntryRef fromColor(const HostColor* v) {
  Value c;
  bool ok = colorOf(v, c);
  logged("entry suite", "FromAIColor", ok ? 0 : hosterr::kBadParameter);
  return ok ? makeEntry(std::move(c)) : nullptr;
}
// Style entries: the colour goes in and out as a colour entry's value would.
bool styleColor(const HostColor& c, bool overprint, StyleEntry& e) {
  Value v;
  if (!colorOf(&c, v)) return false;
  if (auto* o = std::get_if<ColorObject>(&v)) e.object = *o;
  else e.color = std::get<Color>(v);
  e.overprint = overprint;
  return true;
}
HostErr readStyle(const Value* v, StyleEntry::Kind kind, HostColor& c, HostBool& overprint,
                  const StyleEntry** out) {
  if (!v) return err::kNoEntry;
  const auto* e = std::get_if<StyleEntry>(v);
  if (!e || e->kind != kind) return err::kWrongType;
  const Value color = e->object ? Value(*e->object) : Value(e->color);
  if (HostErr r = readColor(&color, &c)) return r;
  overprint = e->overprint;
  *out = e;
  return hosterr::kNoError;
}
HostErr toFillStyle(HostEntryRef e, HostFillStyle* v) {
  QX_ENTRY_CHECK("ToFillStyle", e);
  HostFillStyle fill{};
  const StyleEntry* style = nullptr;
  HostErr r = v ? readStyle(valueOf(e), StyleEntry::Kind::Fill, fill.color, fill.overprint, &style)
                : hosterr::kBadParameter;
  if (!r) *v = fill;
  QX_ENTRY("ToFillStyle", r);
}
HostEntryRef fromFillStyle(const HostFillStyle* v) {
  StyleEntry e;
  const bool ok = v && styleColor(v->color, v->overprint != 0, e);
  logged("entry suite", "FromFillStyle", ok ? 0 : hosterr::kBadParameter);
  return ok ? makeEntry(std::move(e)) : nullptr;
}
HostErr toStrokeStyle(HostEntryRef e, HostStrokeStyle* v) {
  QX_ENTRY_CHECK("ToStrokeStyle", e);
  HostStrokeStyle stroke{};
  const StyleEntry* s = nullptr;
  HostErr r =
      v ? readStyle(valueOf(e), StyleEntry::Kind::Stroke, stroke.color, stroke.overprint, &s)
        : hosterr::kBadParameter;
  if (!r) {
    stroke.width = s->width;
    stroke.miterLimit = s->miterLimit;
    stroke.cap = s->cap;
    stroke.join = s->join;
    stroke.dash.offset = s->dashOffset;
    stroke.dash.length = static_cast<int16_t>(s->dashes.size());
    std::copy(s->dashes.begin(), s->dashes.end(), stroke.dash.array);
    *v = stroke;
  }
  QX_ENTRY("ToStrokeStyle", r);
}
HostEntryRef fromStrokeStyle(const HostStrokeStyle* v) {
  StyleEntry e;
  e.kind = StyleEntry::Kind::Stroke;
  const bool ok = v && v->dash.length >= 0 && v->dash.length <= kHostDashCount &&
                  styleColor(v->color, v->overprint != 0, e);
  if (ok) {
    e.width = v->width;
    e.miterLimit = v->miterLimit;
    e.cap = v->cap;
    e.join = v->join;
    e.dashOffset = v->dash.offset;
    e.dashes.assign(v->dash.array, v->dash.array + v->dash.length);
  }
  logged("entry suite", "FromStrokeStyle", ok ? 0 : hosterr::kBadParameter);
  return ok ? makeEntry(std::move(e)) : nullptr;
}
HostErr toSymbol(HostEntryRef e, HostPatternHandle* v) {
  QX_ENTRY_CHECK("ToSymbolPattern", e);
  const auto* s = std::get_if<StyleEntry>(valueOf(e));
  HostErr r = !s || s->kind != StyleEntry::Kind::Symbol ? err::kWrongType
              : !v                                      ? hosterr::kBadParameter
                                                        : hosterr::kNoError;
  if (!r) {
    color::Resources& res = color::Resources::current();
    color::SymbolRef live = color::SymbolRef::fromBits(s->symbol);
    if (!res.valid(live) || !res.isSymbol(live))
      live = res.symbolByName(model().currentDocument(), s->symbolName);
    if (live) *v = color::handleOf<HostPatternHandle>(live);
    else r = err::kBadRef;
  }
  QX_ENTRY("ToSymbolPattern", r);
}
HostEntryRef fromSymbol(HostPatternHandle v) {
  color::Resources& res = color::Resources::current();
  const auto symbol = color::refOf<color::SymbolRef>(v);
  StyleEntry e;
  e.kind = StyleEntry::Kind::Symbol;
  const bool ok = v && res.valid(symbol) && res.isSymbol(symbol) &&
                  res.symbolName(symbol, e.symbolName) == hosterr::kNoError;
  e.symbol = symbol.bits();
  logged("entry suite", "FromSymbolPattern", ok ? 0 : hosterr::kBadParameter);
  return ok ? makeEntry(std::move(e)) : nullptr;
}
HostErr toArray(HostEntryRef e, HostArrayRef* v) {
  QX_ENTRY_CHECK("ToArray", e);
  QX_ENTRY("ToArray", readCounted(valueOf(e), v, arrayHandle));
}
HostEntryRef fromArray(HostArrayRef v) {
  logged("entry suite", "FromArray", 0);
  return model().valid(arrayOf(v)) ? makeEntry(arrayOf(v)) : nullptr;
}
HostErr toDict(HostEntryRef e, HostDictionaryRef* v) {
  QX_ENTRY_CHECK("ToDict", e);
  QX_ENTRY("ToDict", readCounted(valueOf(e), v, dictHandle));
}
HostEntryRef fromDict(HostDictionaryRef v) {
  logged("entry suite", "FromDict", 0);
  return model().valid(dictOf(v)) ? makeEntry(dictOf(v)) : nullptr;
}
HostErr toArt(HostEntryRef e, HostArtHandle* v) {
  QX_ENTRY_CHECK("ToArt", e);
  QX_ENTRY("ToArt", readArt(valueOf(e), v));
}
HostErr toText(HostEntryRef e, HostUnicodeString v) {
  QX_ENTRY_CHECK("ToUnicodeString", e);
  QX_ENTRY("ToUnicodeString", readText(valueOf(e), v));
}
HostEntryRef fromText(HostUnicodeString v) {
  logged("entry suite", "FromUnicodeString", 0);
  return v ? makeEntry(app::unicodeText(v)) : nullptr;
}
HostErr toBinary(HostEntryRef e, void* value, size_t* size) {
  QX_ENTRY_CHECK("ToBinary", e);
  QX_ENTRY("ToBinary", readBinary(valueOf(e), value, size));
}
HostEntryRef fromBinary(const void* value, size_t size) {
  logged("entry suite", "FromBinary", 0);
  return size && !value ? nullptr : makeEntry(binaryOf(value, size));
}
HostErr equiv(HostEntryRef a, HostEntryRef b, HostBool* equal) {
  const Value *x = valueOf(a), *y = valueOf(b);
  if (!x || !y) QX_ENTRY("Equiv", err::kBadRef);
  QX_ENTRY("Equiv", equal ? (*equal = *x == *y, hosterr::kNoError) : hosterr::kBadParameter);
}
HostErr entryDictionary(HostEntryRef e, HostDictionaryRef* owner) {
  EntryRec* r = entryOf(e);
  if (!r) QX_ENTRY("GetEntryDictionary", err::kBadRef);
  if (!owner || !model().valid(r->owner)) QX_ENTRY("GetEntryDictionary", err::kNoEntry);
  model().addRef(r->owner);
  *owner = dictHandle(r->owner);
  QX_ENTRY("GetEntryDictionary", 0);
}

// ---- AI Array Suite --------------------------------------------------------------------------

#define QX_ARRAY(op, expr) return logged("array suite", op, (expr))
#define QX_CHECK_ARRAY(op, a) \
  if (!model().valid(arrayOf(a))) QX_ARRAY(op, err::kBadRef)
HostErr createArray(HostArrayRef* a) {
  if (!a) QX_ARRAY("CreateArray", hosterr::kBadParameter);
  *a = arrayHandle(model().newArray());
  QX_ARRAY("CreateArray", 0);
}
HostErr cloneArray(HostArrayRef src, HostArrayRef* c) {
  ArrayRef copy;
  HostErr r = c ? model().copyArray(arrayOf(src), copy) : hosterr::kBadParameter;
  if (!r) *c = arrayHandle(copy);
  QX_ARRAY("Clone", r);
}
int32_t arraySize(HostArrayRef a) {
  int n = 0;
  logged("array suite", "Size", model().arraySize(arrayOf(a), n));
  return n;
}
HostErr deleteAt(HostArrayRef a, int32_t i) {
  QX_ARRAY("DeleteEntry", model().removeAt(arrayOf(a), i));
}
HostErr insertEntryAt(HostArrayRef a, int32_t i, HostEntryRef e) {
  QX_CHECK_ARRAY("InsertEntry", a);
  const Value* v = valueOf(e);
  if (!v) QX_ARRAY("InsertEntry", err::kBadRef);
  QX_ARRAY("InsertEntry", model().insertAt(arrayOf(a), i, model().copyValue(*v)));
}
HostErr getEntryAt(HostArrayRef a, int32_t i, HostEntryRef* e) {
  QX_CHECK_ARRAY("GetEntry", a);
  const Value* v = model().at(arrayOf(a), i);
  if (!v) QX_ARRAY("GetEntry", err::kNoEntry);
  if (!e) QX_ARRAY("GetEntry", hosterr::kBadParameter);
  *e = makeEntry(*v);
  QX_ARRAY("GetEntry", 0);
}
HostErr setEntryAt(HostArrayRef a, int32_t i, HostEntryRef e) {
  QX_CHECK_ARRAY("SetEntry", a);
  const Value* v = valueOf(e);
  if (!v) QX_ARRAY("SetEntry", err::kBadRef);
  QX_ARRAY("SetEntry", model().setAt(arrayOf(a), i, model().copyValue(*v)));
}
HostErr entryTypeAt(HostArrayRef a, int32_t i, int32_t* t) {
  QX_CHECK_ARRAY("GetEntryType", a);
  const Value* v = model().at(arrayOf(a), i);
  if (!v) QX_ARRAY("GetEntryType", err::kNoEntry);
  QX_ARRAY("GetEntryType", t ? (*t = hostType(*v), hosterr::kNoError) : hosterr::kBadParameter);
}
HostErr getBoolAt(HostArrayRef a, int32_t i, HostBool* v) {
  QX_CHECK_ARRAY("GetBooleanEntry", a);
  QX_ARRAY("GetBooleanEntry", readBool(model().at(arrayOf(a), i), v));
}
HostErr getIntAt(HostArrayRef a, int32_t i, int32_t* v) {
  QX_CHECK_ARRAY("GetIntegerEntry", a);
  QX_ARRAY("GetIntegerEntry", read(model().at(arrayOf(a), i), v));
}
HostErr getRealAt(HostArrayRef a, int32_t i, double* v) {
  QX_CHECK_ARRAY("GetRealEntry", a);
  QX_ARRAY("GetRealEntry", read(model().at(arrayOf(a), i), v));
}
HostErr getTextAt(HostArrayRef a, int32_t i, HostUnicodeString v) {
  QX_CHECK_ARRAY("GetUnicodeStringEntry", a);
  QX_ARRAY("GetUnicodeStringEntry", readText(model().at(arrayOf(a), i), v));
}
HostErr getBinaryAt(HostArrayRef a, int32_t i, void* value, size_t* size) {
  QX_CHECK_ARRAY("GetBinaryEntry", a);
  QX_ARRAY("GetBinaryEntry", readBinary(model().at(arrayOf(a), i), value, size));
}
// Setting index == size appends; a smaller index replaces.
HostErr put(HostArrayRef a, int32_t i, Value v) {
  int n = 0;
  if (HostErr e = model().arraySize(arrayOf(a), n)) return e;
  return i == n ? model().insertAt(arrayOf(a), i, std::move(v))
                : model().setAt(arrayOf(a), i, std::move(v));
}
HostErr setBoolAt(HostArrayRef a, int32_t i, HostBool v) {
  QX_ARRAY("SetBooleanEntry", put(a, i, v != 0));
}
HostErr setIntAt(HostArrayRef a, int32_t i, int32_t v) {
  QX_ARRAY("SetIntegerEntry", put(a, i, v));
}
HostErr setRealAt(HostArrayRef a, int32_t i, double v) { QX_ARRAY("SetRealEntry", put(a, i, v)); }
HostErr setTextAt(HostArrayRef a, int32_t i, HostUnicodeString v) {
  QX_ARRAY("SetUnicodeStringEntry", v ? put(a, i, app::unicodeText(v)) : hosterr::kBadParameter);
}
HostErr setBinaryAt(HostArrayRef a, int32_t i, const void* value, size_t size) {
  QX_ARRAY("SetBinaryEntry",
           size && !value ? hosterr::kBadParameter : put(a, i, binaryOf(value, size)));
}
HostErr getArrayAt(HostArrayRef a, int32_t i, HostArrayRef* v) {
  QX_CHECK_ARRAY("GetArrayEntry", a);
  QX_ARRAY("GetArrayEntry", readCounted(model().at(arrayOf(a), i), v, arrayHandle));
}
HostErr setArrayAt(HostArrayRef a, int32_t i, HostArrayRef v) {
  QX_ARRAY("SetArrayEntry", model().valid(arrayOf(v)) ? put(a, i, arrayOf(v)) : err::kBadRef);
}
HostErr getDictAt(HostArrayRef a, int32_t i, HostDictionaryRef* v) {
  QX_CHECK_ARRAY("GetDictEntry", a);
  QX_ARRAY("GetDictEntry", readCounted(model().at(arrayOf(a), i), v, dictHandle));
}
HostErr setDictAt(HostArrayRef a, int32_t i, HostDictionaryRef v) {
  QX_ARRAY("SetDictEntry", model().valid(dictOf(v)) ? put(a, i, dictOf(v)) : err::kBadRef);
}
HostErr appendEntry(HostArrayRef a, HostEntryRef e) {
  QX_CHECK_ARRAY("AppendEntry", a);
  const Value* v = valueOf(e);
  if (!v) QX_ARRAY("AppendEntry", err::kBadRef);
  int n = 0;
  model().arraySize(arrayOf(a), n);
  QX_ARRAY("AppendEntry", model().insertAt(arrayOf(a), n, model().copyValue(*v)));
}

// ---- AI Counted Object Suite -------------------------------------------------------------------

HostErr countedAddRef(void* o) {
  HostErr r = err::kBadRef;
  if (DictRef d = dictOf(o)) r = model().addRef(d);
  else if (ArrayRef a = arrayOf(o)) r = model().addRef(a);
  else if (EntryRec* e = entryOf(o)) r = (++e->count, hosterr::kNoError);
  return logged("counted object suite", "AddRef", r);
}
HostErr countedRelease(void* o) {
  HostErr r = err::kBadRef;
  if (DictRef d = dictOf(o)) r = model().release(d);
  else if (ArrayRef a = arrayOf(o)) r = model().release(a);
  else if (entryOf(o)) {
    releaseEntry(reinterpret_cast<uintptr_t>(o) & ~(3ull << 62));
    r = hosterr::kNoError;
  }
  return logged("counted object suite", "Release", r);
}
HostErr countedCount(void* o, int32_t* n) {
  HostErr r = err::kBadRef;
  if (!n) r = hosterr::kBadParameter;
  else if (DictRef d = dictOf(o); d && model().valid(d))
    r = (*n = model().refCount(d), hosterr::kNoError);
  else if (EntryRec* e = entryOf(o)) r = (*n = e->count, hosterr::kNoError);
  return logged("counted object suite", "GetRefCount", r);
}

}  // namespace

void installDictionarySuites(Host& host) {
  static const HostDictionarySuite kDict =
      SuiteBuilder<HostDictionarySuite>()
          .set<&HostDictionarySuite::CreateDictionary>(createDictionary)
          .set<&HostDictionarySuite::CreateDictionaryClone>(cloneDictionary)
          .set<&HostDictionarySuite::Clone>(cloneDictionary)
          .set<&HostDictionarySuite::Copy>(copyDictionary)
          .set<&HostDictionarySuite::Begin>(begin)
          .set<&HostDictionarySuite::Key>(key)
          .set<&HostDictionarySuite::GetKeyString>(keyString)
          .set<&HostDictionarySuite::Size>(size)
          .set<&HostDictionarySuite::DeleteEntry>(deleteEntry)
          .set<&HostDictionarySuite::GetEntryType>(entryType)
          .set<&HostDictionarySuite::IsKnown>(isKnown)
          .set<&HostDictionarySuite::TouchArt>(touch)
          .set<&HostDictionarySuite::MoveArtToEntry>(moveArtToEntry)
          .set<&HostDictionarySuite::MoveEntryToArt>(moveEntryToArt)
          .set<&HostDictionarySuite::CopyArtToEntry>(copyArtToEntry)
          .set<&HostDictionarySuite::CopyEntryToArt>(copyEntryToArt)
          .set<&HostDictionarySuite::Touch>(touch)
          .set<&HostDictionarySuite::GetArtEntry>(getArtEntry)
          .set<&HostDictionarySuite::NewArtEntry>(newArtEntry)
          .set<&HostDictionarySuite::SetDictionaryEntry>(setDictEntry)
          .set<&HostDictionarySuite::GetDictionaryEntry>(getDictEntry)
          .set<&HostDictionarySuite::SetArrayEntry>(setArrayEntry)
          .set<&HostDictionarySuite::GetArrayEntry>(getArrayEntry)
          .set<&HostDictionarySuite::Get>(getEntry)
          .set<&HostDictionarySuite::Set>(setEntry)
          .set<&HostDictionarySuite::GetBooleanEntry>(getBool)
          .set<&HostDictionarySuite::SetBooleanEntry>(setBool)
          .set<&HostDictionarySuite::GetIntegerEntry>(getInt)
          .set<&HostDictionarySuite::SetIntegerEntry>(setInt)
          .set<&HostDictionarySuite::GetRealEntry>(getReal)
          .set<&HostDictionarySuite::SetRealEntry>(setReal)
          .set<&HostDictionarySuite::GetUnicodeStringEntry>(getText)
          .set<&HostDictionarySuite::SetUnicodeStringEntry>(setTextEntry)
          .set<&HostDictionarySuite::GetBinaryEntry>(getBinary)
          .set<&HostDictionarySuite::SetBinaryEntry>(setBinary)
          .set<&HostDictionarySuite::GetPointerEntry>(getPointer)
          .set<&HostDictionarySuite::SetPointerEntry>(setPointer)
          .set<&HostDictionarySuite::GetColorEntry>(getColor)
          .set<&HostDictionarySuite::SetColorEntry>(setColor)
          .set<&HostDictionarySuite::GetGradientEntry>(
              getObjectEntry<colorkind::kGradient, HostGradientHandle>)
          .set<&HostDictionarySuite::SetGradientEntry>(
              setObjectEntry<colorkind::kGradient, HostGradientHandle>)
          .set<&HostDictionarySuite::GetCustomColorEntry>(
              getObjectEntry<colorkind::kCustom, HostCustomColorHandle>)
          .set<&HostDictionarySuite::SetCustomColorEntry>(
              setObjectEntry<colorkind::kCustom, HostCustomColorHandle>)
          .build();
  static const HostDictionaryIteratorSuite kIter =
      SuiteBuilder<HostDictionaryIteratorSuite>()
          .set<&HostDictionaryIteratorSuite::AddRef>(iterAddRef)
          .set<&HostDictionaryIteratorSuite::Release>(iterRelease)
          .set<&HostDictionaryIteratorSuite::Clone>(iterClone)
          .set<&HostDictionaryIteratorSuite::IsEqual>(iterEqual)
          .set<&HostDictionaryIteratorSuite::AtEnd>(atEnd)
          .set<&HostDictionaryIteratorSuite::Next>(iterNext)
          .set<&HostDictionaryIteratorSuite::Prev>(iterPrev)
          .set<&HostDictionaryIteratorSuite::GetKey>(iterKey)
          .set<&HostDictionaryIteratorSuite::GetEntry>(iterEntry)
          .build();
  static const HostEntrySuite kEntry =
      SuiteBuilder<HostEntrySuite>()
          .set<&HostEntrySuite::AddRef>(entryAddRef)
          .set<&HostEntrySuite::Release>(entryRelease)
          .set<&HostEntrySuite::GetType>(entryGetType)
          .set<&HostEntrySuite::Clone>(entryClone)
          .set<&HostEntrySuite::ToBoolean>(toBool)
          .set<&HostEntrySuite::FromBoolean>(fromBool)
          .set<&HostEntrySuite::ToInteger>(toInt)
          .set<&HostEntrySuite::FromInteger>(fromInt)
          .set<&HostEntrySuite::ToReal>(toReal)
          .set<&HostEntrySuite::FromReal>(fromReal)
          .set<&HostEntrySuite::ToArray>(toArray)
          .set<&HostEntrySuite::FromArray>(fromArray)
          .set<&HostEntrySuite::ToDict>(toDict)
          .set<&HostEntrySuite::FromDict>(fromDict)
          .set<&HostEntrySuite::ToArt>(toArt)
          .set<&HostEntrySuite::ToUnicodeString>(toText)
          .set<&HostEntrySuite::FromUnicodeString>(fromText)
          .set<&HostEntrySuite::ToBinary>(toBinary)
          .set<&HostEntrySuite::FromBinary>(fromBinary)
          .set<&HostEntrySuite::Equiv>(equiv)
          .set<&HostEntrySuite::GetEntryDictionary>(entryDictionary)
          .set<&HostEntrySuite::ToPointer>(toPointer)
          .set<&HostEntrySuite::FromPointer>(fromPointer)
          .set<&HostEntrySuite::ToFillStyle>(toFillStyle)
          .set<&HostEntrySuite::FromFillStyle>(fromFillStyle)
          .set<&HostEntrySuite::ToStrokeStyle>(toStrokeStyle)
          .set<&HostEntrySuite::FromStrokeStyle>(fromStrokeStyle)
          .set<&HostEntrySuite::ToSymbolPattern>(toSymbol)
          .set<&HostEntrySuite::FromSymbolPattern>(fromSymbol)
          .set<&HostEntrySuite::ToAIColor>(toColor)
          .set<&HostEntrySuite::FromAIColor>(fromColor)
          .build();
  static const HostArraySuite kArray = SuiteBuilder<HostArraySuite>()
                                           .set<&HostArraySuite::CreateArray>(createArray)
                                           .set<&HostArraySuite::Clone>(cloneArray)
                                           .set<&HostArraySuite::Size>(arraySize)
                                           .set<&HostArraySuite::DeleteEntry>(deleteAt)
                                           .set<&HostArraySuite::InsertEntry>(insertEntryAt)
                                           .set<&HostArraySuite::GetEntry>(getEntryAt)
                                           .set<&HostArraySuite::SetEntry>(setEntryAt)
                                           .set<&HostArraySuite::GetEntryType>(entryTypeAt)
                                           .set<&HostArraySuite::GetBooleanEntry>(getBoolAt)
                                           .set<&HostArraySuite::SetBooleanEntry>(setBoolAt)
                                           .set<&HostArraySuite::GetIntegerEntry>(getIntAt)
                                           .set<&HostArraySuite::SetIntegerEntry>(setIntAt)
                                           .set<&HostArraySuite::GetRealEntry>(getRealAt)
                                           .set<&HostArraySuite::SetRealEntry>(setRealAt)
                                           .set<&HostArraySuite::GetUnicodeStringEntry>(getTextAt)
                                           .set<&HostArraySuite::SetUnicodeStringEntry>(setTextAt)
                                           .set<&HostArraySuite::GetBinaryEntry>(getBinaryAt)
                                           .set<&HostArraySuite::SetBinaryEntry>(setBinaryAt)
                                           .set<&HostArraySuite::GetArrayEntry>(getArrayAt)
                                           .set<&HostArraySuite::SetArrayEntry>(setArrayAt)
                                           .set<&HostArraySuite::GetDictEntry>(getDictAt)
                                           .set<&HostArraySuite::SetDictEntry>(setDictAt)
                                           .set<&HostArraySuite::AppendEntry>(appendEntry)
                                           .build();
  static const HostCountedObjectSuite kCounted =
      SuiteBuilder<HostCountedObjectSuite>()
          .set<&HostCountedObjectSuite::AddRef>(countedAddRef)
          .set<&HostCountedObjectSuite::Release>(countedRelease)
          .set<&HostCountedObjectSuite::GetRefCount>(countedCount)
          .build();
  offer(host, &kDict);
  offer(host, &kIter);
  offer(host, &kEntry);
  offer(host, &kArray);
  offer(host, &kCounted);
}

}  // namespace qxhost::detail
