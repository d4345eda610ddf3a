// The layer comp record's equality, its comp arrays in the document dictionary, and the
// reload that keeps the plug-in's list in line with the active document.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "tracewise/layer_comps/LayerComp.h"

namespace tracewise {
namespace {

// Entries 0 to 9 have fixed places and the layer ids follow from 10. Five entries are enough to be
// read: version, name, description and the first two flags.
constexpr int32_t kMinimumEntries = 5, kFixedEntries = 10;
constexpr double kCentreLimit = 16383, kZoomMin = 1.0 / 32, kZoomMax = 64;

// Every dictionary and array taken from the host is given back at the end of its scope.
template <class Ref>
class Held {
 public:
  Held() = default;
  explicit Held(Ref r) : ref_(r) {}
  ~Held() {
    if (ref_ != nullptr && sAICountedObject != nullptr) sAICountedObject->Release(ref_);
  }
  // Two holders of one reference would release it twice, so copying is ruled out.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Hands the address to a host call that fills it in. Use it on an empty holder, since a
  // reference already held would be overwritten without being released.
  Ref* out() { return &ref_; }
  Ref get() const { return ref_; }

 private:
  Ref ref_ = nullptr;
};

// The caller owns the returned reference and puts it into a Held at once. A result that is not
// null also proves that sAIDictionary is there, so callers use that suite without testing it
// again.
HostDictionaryRef documentDictionary() {
  HostDictionaryRef d = nullptr;
  if (sAIDocument == nullptr || sAIDictionary == nullptr || sAIDocument->GetDictionary(&d) != 0)
    return nullptr;
  return d;
}

// The array's Unicode string entry i, cut to `limit` units, into a field of limit + 2.
template <size_t N>
void readText(const HostArraySuite* arrays, HostArrayRef array, int32_t i, size_t limit,
              std::array<char16_t, N>& field) {
  pluginbase::HostString s = pluginbase::HostString::fromUTF16(u"");
  // A failed read returns before the field is cleared, so the field keeps what it had.
  if (arrays->GetUnicodeStringEntry(array, i, s.get()) != 0) return;
  const char16_t* text = nullptr;
  int32_t length = 0;
  if (sAIUnicodeString->GetUTF16(s.get(), &text, &length) != 0 || text == nullptr) return;
  field.fill(0);
  // A negative length counts as 0. With a limit of 8 and ten units whose eighth is the first half
  // of a pair, n goes from 8 to 7. The units after n stay zero and end the text.
  size_t n = std::min<size_t>(static_cast<size_t>(std::max(length, 0)), limit);
  // A cut between the two halves of a surrogate pair would leave half a character.
  if (n > 0 && n < static_cast<size_t>(length) && text[n - 1] >= 0xD800 && text[n - 1] < 0xDC00)
    --n;
  std::copy_n(text, n, field.begin());
}

// Takes over the caller's reference to a freshly made entry: the array gets the entry, then this
// reference is released. Callers must not use the entry afterwards.
void appendEntry(const HostArraySuite* arrays, HostArrayRef array, HostEntryRef e) {
  if (e == nullptr) return;
  arrays->AppendEntry(array, e);
  sAIEntry->Release(e);
}

size_t unitsOf(const char16_t* text, size_t limit) {
  // The limit is tested before the unit, so a full field without a terminator is not read past its
  // end.
  size_t n = 0;
  while (n < limit && text[n] != 0) ++n;
  return n;
}

}  // namespace

LayerCompSuites& layerCompSuites() {
  // The table is made on the first call, and its suites are filled in by Panel::bindSuites. Until
  // then arrays may be null, which is why the functions here test it.
  static LayerCompSuites s;
  return s;
}

bool layerCompRecordsEqual(const LayerComp& a, const LayerComp& b) {
  if (!pluginbase::utf16Equal(a.name.data(), b.name.data())) return false;
  // The flags are compared as integers, so they have to be kept as 0 or 1; readLayerComp and the
  // panel store them that way.
  if (a.isCurrent != b.isCurrent || a.isBroken != b.isBroken) return false;
  if (a.layerIds.size() != b.layerIds.size()) return false;
  for (size_t i = 0; i < a.layerIds.size(); ++i)
    if (std::strncmp(a.layerIds[i].data(), b.layerIds[i].data(), 9) != 0) return false;
  if (a.capturesCenter != b.capturesCenter) return false;
  // Centre and zoom count only where they are captured: two comps that capture no zoom are equal
  // even if one holds 1.0 and the other 2.0.
  if (a.capturesCenter && (a.centerX != b.centerX || a.centerY != b.centerY)) return false;
  if (a.capturesZoom != b.capturesZoom) return false;
  return !a.capturesZoom || a.zoom == b.zoom;
}

bool layerCompsEqual(const std::vector<LayerComp>& a, const std::vector<LayerComp>& b) {
  // The size test comes first because this form of std::equal takes no end for b. Order matters:
  // the same comps in another order are not equal.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), layerCompRecordsEqual);
}

// Returns false, with comp untouched, for an array that is too short or has another version. Pass
// a fresh comp: ids are appended, and a fixed entry that cannot be read leaves its field as it
// was.
bool readLayerComp(LayerComp& comp, HostArrayRef array) {
  const HostArraySuite* arrays = layerCompSuites().arrays;
  if (arrays == nullptr || array == nullptr) return false;
  const int32_t size = arrays->Size(array);
  int32_t version = 0;
  if (size < kMinimumEntries || arrays->GetIntegerEntry(array, 0, &version) != 0 ||
      version != kLayerCompFormat)
    return false;
  readText(arrays, array, 1, kLayerCompNameUnits, comp.name);
  readText(arrays, array, 2, kLayerCompDescriptionUnits, comp.description);
  auto flag = [&](int32_t i, int32_t& field) {
    HostBool b = 0;
    if (arrays->GetBooleanEntry(array, i, &b) == 0) field = b != 0 ? 1 : 0;
  };
  auto real = [&](int32_t i, double& field, double low, double high) {
    double v = 0;
    // A value that is no finite number keeps the default: a clamp cannot place it.
    if (arrays->GetRealEntry(array, i, &v) == 0 && std::isfinite(v))
      field = std::clamp(v, low, high);
  };
  flag(3, comp.isCurrent);
  flag(4, comp.isBroken);
  flag(5, comp.capturesCenter);
  real(6, comp.centerX, -kCentreLimit, kCentreLimit);
  real(7, comp.centerY, -kCentreLimit, kCentreLimit);
  flag(8, comp.capturesZoom);
  real(9, comp.zoom, kZoomMin, kZoomMax);
  for (int32_t i = kFixedEntries; i < size; ++i) {
    std::array<char16_t, 10> text{};
    int32_t type = hostentry::kUnknown;
    // Entries of another type are passed over, so a stray one costs nothing but itself.
    if (arrays->GetEntryType(array, i, &type) != 0 || type != hostentry::kUnicodeString) continue;
    readText(arrays, array, i, 8, text);
    comp.layerIds.push_back(layerIdFromUnits(text.data(), text.size()));
  }
  return true;
}

// The order of these calls is the format that readLayerComp reads by index: version 0, name 1,
// description 2, flags 3 to 5, centre 6 and 7, zoom flag and zoom 8 and 9, then the ids. Change
// both functions together.
void writeLayerComp(const LayerComp& comp, HostArrayRef array) {
  const HostArraySuite* arrays = layerCompSuites().arrays;
  if (arrays == nullptr || array == nullptr || sAIEntry == nullptr) return;
  appendEntry(arrays, array, sAIEntry->FromInteger(kLayerCompFormat));
  {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(
        comp.name.data(), static_cast<int32_t>(unitsOf(comp.name.data(), kLayerCompNameUnits)));
    appendEntry(arrays, array, sAIEntry->FromUnicodeString(s.get()));
  }
  {
    pluginbase::HostString s = pluginbase::HostString::fromUTF16(
        comp.description.data(),
        static_cast<int32_t>(unitsOf(comp.description.data(), kLayerCompDescriptionUnits)));
    appendEntry(arrays, array, sAIEntry->FromUnicodeString(s.get()));
  }
  appendEntry(arrays, array, sAIEntry->FromBoolean(comp.isCurrent != 0));
  appendEntry(arrays, array, sAIEntry->FromBoolean(comp.isBroken != 0));
  appendEntry(arrays, array, sAIEntry->FromBoolean(comp.capturesCenter != 0));
  // Centre and zoom are written even when they are not captured, because the ids must start at
  // entry 10.
  appendEntry(arrays, array, sAIEntry->FromReal(comp.centerX));
  appendEntry(arrays, array, sAIEntry->FromReal(comp.centerY));
  appendEntry(arrays, array, sAIEntry->FromBoolean(comp.capturesZoom != 0));
  appendEntry(arrays, array, sAIEntry->FromReal(comp.zoom));
  for (const LayerId& id : comp.layerIds) {
    pluginbase::HostString s = layerIdText(id);
    appendEntry(arrays, array, sAIEntry->FromUnicodeString(s.get()));
  }
}

// Appends to out and leaves it alone when there is no document, no key or no array. An entry that
// cannot be read is skipped and the rest still load.
void loadLayerCompsFromDocument(std::vector<LayerComp>& out) {
  const HostArraySuite* arrays = layerCompSuites().arrays;
  if (arrays == nullptr) return;
  Held<HostDictionaryRef> dict(documentDictionary());
  if (dict.get() == nullptr) return;
  const HostDictKey key = sAIDictionary->Key(kLayerCompsKey);
  if (!sAIDictionary->IsKnown(dict.get(), key)) return;
  Held<HostArrayRef> outer;
  if (sAIDictionary->GetArrayEntry(dict.get(), key, outer.out()) != 0 || outer.get() == nullptr)
    return;
  const int32_t n = arrays->Size(outer.get());
  for (int32_t i = 0; i < n; ++i) {
    Held<HostArrayRef> inner;
    if (arrays->GetArrayEntry(outer.get(), i, inner.out()) != 0 || inner.get() == nullptr) continue;
    LayerComp comp;
    if (readLayerComp(comp, inner.get())) out.push_back(std::move(comp));
  }
}

void storeLayerCompsInDocument(const std::vector<LayerComp>& comps) {
  const HostArraySuite* arrays = layerCompSuites().arrays;
  if (arrays == nullptr || sAIEntry == nullptr) return;
  Held<HostDictionaryRef> dict(documentDictionary());
  if (dict.get() == nullptr) return;
  const HostDictKey key = sAIDictionary->Key(kLayerCompsKey);
  // The old entry goes first, so an empty list leaves no key in the document at all.
  if (sAIDictionary->IsKnown(dict.get(), key)) sAIDictionary->DeleteEntry(dict.get(), key);
  if (comps.empty()) return;
  Held<HostArrayRef> outer;
  if (arrays->CreateArray(outer.out()) != 0 || outer.get() == nullptr) return;
  for (const LayerComp& comp : comps) {
    Held<HostArrayRef> inner;
    if (arrays->CreateArray(inner.out()) != 0 || inner.get() == nullptr) continue;
    writeLayerComp(comp, inner.get());
    appendEntry(arrays, outer.get(), sAIEntry->FromArray(inner.get()));
  }
  sAIDictionary->SetArrayEntry(dict.get(), key, outer.get());
}

void pruneLastDocumentStates(LayerCompsState& state) {
  if (state.lastDocumentStates.empty()) return;
  int32_t count = 0;
  // If the open documents cannot be counted, or there are none, no kept state can be matched to a
  // document and all are dropped.
  if (sAIDocumentList == nullptr || sAIDocumentList->Count(&count) != 0 || count <= 0) {
    state.lastDocumentStates.clear();
    return;
  }
  std::set<HostDocumentHandle> open;
  for (int32_t n = 0; n < count; ++n) {
    HostDocumentHandle d = nullptr;
    if (sAIDocumentList->GetNthDocument(&d, n) == 0) open.insert(d);
  }
  std::erase_if(state.lastDocumentStates, [&](const auto& e) { return open.count(e.first) == 0; });
}

void reloadLayerComps(LayerCompsState& state) {
  // Without a panel the list is not loaded; panelExists turns true when Panel::build stores its
  // dialog.
  if (!state.panelExists || !state.panelExists()) return;
  std::vector<LayerComp> loaded;
  int32_t count = 0;
  if (sAIDocumentList != nullptr && sAIDocumentList->Count(&count) == 0 && count > 0) {
    loadLayerCompsFromDocument(loaded);
    // At most one comp may be current, and the first one wins: flags 1, 1, 0 become 1, 0, 0.
    bool seen = false;
    for (LayerComp& c : loaded) {
      if (!c.isCurrent) continue;
      if (seen) c.isCurrent = 0;
      seen = true;
    }
    pruneLastDocumentStates(state);
  }
  // An unchanged list stops here, which keeps the selection and the cycle list that listChanged
  // would clear. With no document open, loaded is empty and so empties a filled list.
  if (layerCompsEqual(state.layerComps, loaded)) return;
  state.layerComps = std::move(loaded);
  if (state.listChanged) state.listChanged();
}

}  // namespace tracewise
