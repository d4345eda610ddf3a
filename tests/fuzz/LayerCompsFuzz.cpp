// The layer comps' reader over a document's "BrivelLC" built from the input's bytes: an
// outer array of entries of any type, comp arrays of any length whose entries have any
// type and value (reals of any bits, texts of any units and length). Every comp read keeps
// its limits (name 63 units, description 255, centre within +-16383, zoom within 1/32..64,
// marks 0 or 1, identifiers of 8 characters at most), and what was read, stored and read
// again is the same list.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzBytes.h"
#include "FuzzHeadlessHost.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/layer_comps/LayerComp.h"

namespace {

// A macro, so that __LINE__ is the line of the failing check and not one inside checkAt.
#define check(ok) checkAt((ok), __LINE__)
void checkAt(bool ok, int line) {
  if (!ok) {
    std::fprintf(stderr, "LayerCompsFuzz: check at line %d failed\n", line);
    std::abort();
  }
}

using qxfuzz::Bytes;

const HostArraySuite* gArrays = nullptr;

struct Fixture : qxfuzz::HeadlessHost {
  Fixture() {
    get(HostDictionarySuite::kName, HostDictionarySuite::kVersion, sAIDictionary);
    get(HostEntrySuite::kName, HostEntrySuite::kVersion, sAIEntry);
    get(HostArraySuite::kName, HostArraySuite::kVersion, gArrays);
    get(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion, sAICountedObject);
    get(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString);
    get(HostDocumentSuite::kName, HostDocumentSuite::kVersion, sAIDocument);
    get(HostDocumentListSuite::kName, HostDocumentListSuite::kVersion, sAIDocumentList);
    // Must follow the get calls, since it passes on the array suite they fetched; the other two
    // slots stay null.
    tracewise::layerCompSuites() = {nullptr, gArrays, nullptr};
  }
};

// Declared ahead because entries and arrays build each other recursively.
HostEntryRef entryOf(Bytes& in, int depth);

// The caller owns the returned array and must release it. It holds at most 23 entries, and fewer
// when the input runs out or an entry cannot be made; null means the array itself could not be
// created.
HostArrayRef arrayOf(Bytes& in, int depth) {
  HostArrayRef a = nullptr;
  if (gArrays->CreateArray(&a) != 0) return nullptr;
  const int n = in.byte() % 24;
  for (int i = 0; i < n && in.more(); ++i) {
    // Mostly what a comp holds where it holds it, now and then anything.
    HostEntryRef e = entryOf(in, depth + 1);
    if (e == nullptr) continue;
    gArrays->AppendEntry(a, e);
    // entryOf hands over a reference, which is dropped here whether or not the append succeeded.
    sAIEntry->Release(e);
  }
  return a;
}

// Makes one entry that the caller must release, or null on failure. Remainders 4 and 5 both give
// text, so a first byte of 10 makes a string.
HostEntryRef entryOf(Bytes& in, int depth) {
  switch (in.byte() % 6) {
    // Three of four byte values give 1, the rest any 32-bit integer.
    case 0: return sAIEntry->FromInteger((in.byte() & 3) ? 1 : in.raw<int32_t>());
    case 1: return sAIEntry->FromBoolean(in.byte() & 1);
    case 2: return sAIEntry->FromReal(in.raw<double>());
    case 3: {
      // Bounds the recursion: arrays are built at depths 0, 1 and 2, and an entry at depth 3
      // becomes the integer 0 instead.
      if (depth > 2) return sAIEntry->FromInteger(0);
      HostArrayRef a = arrayOf(in, depth);
      HostEntryRef e = a ? sAIEntry->FromArray(a) : nullptr;
      if (a) sAICountedObject->Release(a);
      return e;
    }
    default: {
      std::u16string text(in.byte() % 300, u'\0');
      // Setting the low bit keeps each unit non-zero, so 0x0000 becomes 0x0001 and no text ends
      // early. Lone surrogates such as 0xD801 remain possible.
      for (char16_t& u : text) u = static_cast<char16_t>(in.raw<uint16_t>() | 1);
      HostUnicodeString s = nullptr;
      if (sAIUnicodeString->NewFromUTF16(text.c_str(), static_cast<int32_t>(text.size()), &s) != 0)
        return nullptr;
      HostEntryRef e = sAIEntry->FromUnicodeString(s);
      sAIUnicodeString->Dispose(s);
      return e;
    }
  }
}

// Returns the capacity when there is no terminator, so it never reads past the array.
size_t units(const char16_t* t, size_t capacity) {
  size_t n = 0;
  while (n < capacity && t[n] != 0) ++n;
  return n;
}

void checkComp(const tracewise::LayerComp& c) {
  check(units(c.name.data(), c.name.size()) <= 63);
  check(units(c.description.data(), c.description.size()) <= 255);
  for (double v : {c.centerX, c.centerY}) check(std::isfinite(v) && std::fabs(v) <= 16383);
  // The lower limit, 0.03125, has a slack of 1e-12 for rounding; the upper one is exact.
  check(std::isfinite(c.zoom) && c.zoom >= 1.0 / 32 - 1e-12 && c.zoom <= 64);
  for (int32_t f : {c.isCurrent, c.isBroken, c.capturesCenter, c.capturesZoom})
    check(f == 0 || f == 1);
  // The ninth character is tested first, so strlen runs only on an identifier known to end inside
  // its array.
  for (const tracewise::LayerId& id : c.layerIds) check(id[8] == 0 && std::strlen(id.data()) <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Fixture fixture;
  // The document model outlives each input, so the previous document is cleared before a new one
  // is made.
  qxhost::doc::Model::current().clear();
  qxhost::doc::Model::current().newDocument("fuzz", {0, 100, 100, 0});
  Bytes in{data, size};
  HostDictionaryRef d = nullptr;
  if (sAIDocument->GetDictionary(&d) != 0) return 0;
  const HostDictKey key = sAIDictionary->Key(tracewise::kLayerCompsKey);
  // An odd first byte stores an array under the key, an even one an entry of any type, so the
  // reader also meets a value that is no array.
  if (in.byte() & 1) {
    HostArrayRef outer = arrayOf(in, 0);
    if (outer != nullptr) {
      sAIDictionary->SetArrayEntry(d, key, outer);
      sAICountedObject->Release(outer);
    }
  } else if (HostEntryRef e = entryOf(in, 0)) {
    sAIDictionary->Set(d, key, e);
    sAIEntry->Release(e);
  }
  sAICountedObject->Release(d);
  std::vector<tracewise::LayerComp> comps;
  tracewise::loadLayerCompsFromDocument(comps);
  for (const tracewise::LayerComp& c : comps) checkComp(c);
  tracewise::storeLayerCompsInDocument(comps);
  std::vector<tracewise::LayerComp> again;
  tracewise::loadLayerCompsFromDocument(again);
  check(tracewise::layerCompsEqual(comps, again));
  // Compares descriptions up to their first zero unit, so whatever follows the terminator does not
  // count.
  for (size_t i = 0; i < comps.size(); ++i)
    check(std::u16string(comps[i].description.data()) == again[i].description.data());
  return 0;
}
