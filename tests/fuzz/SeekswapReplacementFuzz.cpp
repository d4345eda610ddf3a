// Seekswap's replacement entries as a document from anywhere may hold them: the three keys
// (and near misses) with entries of any type, then every reader and the clearing. An art
// entry is read as art and nothing else is; a symbol is found only by a string name;
// clearing leaves none of the three keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/ArtSuites.h"
#include "host/DictionarySuites.h"
#include "host/HostAppSuites.h"
#include "host/PaintSuites.h"
#include "host/PlumbingSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/artkit/Outlines.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "seekswap/replace/Replacement.h"

namespace {

// Makes the host on first use and fills the global suite pointers from it. The host is never
// deleted, because those pointers go on referring to its suites until the process ends.
qxhost::Host& fuzzHost() {
  static qxhost::Host* h = [] {
    auto* made = new qxhost::Host();
    // The status of AcquireSuite is not used; a slot left null is what counts as failure, so a
    // missing suite stops the run here and not at its first call.
    const auto take = [made](const char* name, int32_t version, const void** slot) {
      made->basicSuite()->AcquireSuite(name, version, slot);
      if (*slot == nullptr) std::abort();
    };
    take(HostDocumentSuite::kName, HostDocumentSuite::kVersion,
         reinterpret_cast<const void**>(&sAIDocument));
    take(HostDictionarySuite::kName, HostDictionarySuite::kVersion,
         reinterpret_cast<const void**>(&sAIDictionary));
    take(HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
         reinterpret_cast<const void**>(&sAICountedObject));
    take(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion,
         reinterpret_cast<const void**>(&sAIUnicodeString));
    take(HostArtSuite::kName, HostArtSuite::kVersion, reinterpret_cast<const void**>(&sAIArt));
    take(HostPathSuite::kName, HostPathSuite::kVersion, reinterpret_cast<const void**>(&sAIPath));
    take(HostUndoSuite::kName, HostUndoSuite::kVersion, reinterpret_cast<const void**>(&sAIUndo));
    take(HostSymbolSuite::kName, HostSymbolSuite::kVersion,
         reinterpret_cast<const void**>(&qxartkit::sAISymbol));
    return made;
  }();
  return *h;
}

// The order matters: index 0 must stay the art key, because the loop below recognises it by that
// number. The last two are the near misses, whose entries must not affect the readers.
constexpr const char* kKeys[] = {seekswap::kReplacementArtKey, seekswap::kReplaceWithSymbolKey,
                                 seekswap::kReplaceWithSymbolNameKey, "QXSQ_ReplacementAr",
                                 "QXSQ_ReplaceWithSymbolNameX"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzHost();
  qxhost::doc::Model& model = qxhost::doc::Model::current();
  model.clear();
  model.newDocument("fuzz", {0, 100, 100, 0});
  HostArtHandle square = nullptr;
  sAIArt->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &square);
  HostUnicodeString leaf = nullptr;
  sAIUnicodeString->NewFromPlatform("Leaf", -1, &leaf);
  HostPatternHandle symbol = nullptr;
  qxartkit::sAISymbol->NewSymbol(square, leaf, &symbol);
  // The name is needed just for making the symbol, so this reference to it is given back at once.
  sAIUnicodeString->Dispose(leaf);

  HostDictionaryRef d = nullptr;
  if (sAIDocument->GetDictionary(&d) != 0 || d == nullptr) std::abort();
  bool artEntry = false;
  // Two bytes make one step: the first picks the key, the second the type and value of the entry.
  // An odd last byte is ignored.
  for (size_t i = 0; i + 1 < size; i += 2) {
    const HostDictKey key = sAIDictionary->Key(kKeys[data[i] % 5]);
    const bool theArtKey = data[i] % 5 == 0;
    const uint8_t v = data[i + 1];
    switch (v % 5) {
      case 0: sAIDictionary->SetIntegerEntry(d, key, v); break;
      // Bit 3 is the flag: 6 stores false and 11 stores true, both being 1 modulo 5.
      case 1: sAIDictionary->SetBooleanEntry(d, key, v & 8); break;
      case 2: {
        HostUnicodeString s = nullptr;
        // 12 gives "Leaf", the name of the symbol made above; 2 gives "xx" and 7 an empty name.
        // The temporary string lives until the call has returned.
        sAIUnicodeString->NewFromPlatform((v & 8) ? "Leaf" : std::string(v % 7, 'x').c_str(), -1,
                                          &s);
        sAIDictionary->SetUnicodeStringEntry(d, key, s);
        sAIUnicodeString->Dispose(s);
        break;
      }
      case 3: sAIDictionary->CopyArtToEntry(d, key, square); break;
      default: sAIDictionary->DeleteEntry(d, key); break;
    }
    // The last step on the art key decides. Bytes 0, 3 store art and set this to true; a following
    // 0, 4 deletes the entry and sets it back to false.
    if (theArtKey) artEntry = v % 5 == 3;
  }
  sAICountedObject->Release(d);

  const HostArtHandle held = seekswap::replacementArt();
  if ((held != nullptr) != artEntry) std::abort();
  HostArtHandle copy = nullptr;
  // The status and the handle must tell the same story: a copy is reported exactly when one is
  // handed out and an art entry exists.
  const seekswap::CopyOut got =
      seekswap::copyReplacementArt(hostart::kPlaceAboveAll, nullptr, copy);
  if ((got == seekswap::CopyOut::kCopied) != artEntry || (copy != nullptr) != artEntry)
    std::abort();
  const HostPatternHandle found = seekswap::replacementSymbol();
  // Null is allowed whatever was stored, but a symbol that is found must be the single one made
  // here.
  if (found != nullptr && found != symbol) std::abort();
  (void)seekswap::replacementIsSymbol();
  if (held != nullptr) (void)seekswap::describeArt(held);
  seekswap::clearReplacement();
  // The readers are asked again after the clearing, which has to work for entries of the wrong
  // type too.
  if (seekswap::replacementArt() != nullptr || seekswap::replacementIsSymbol() ||
      seekswap::replacementSymbol() != nullptr)
    std::abort();
  return 0;
}
