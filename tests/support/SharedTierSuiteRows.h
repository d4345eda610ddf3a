// The host suites that the shared product tier and a product's plug-in object call in the
// test process, as rows that acquireSuiteRows fills from the headless host.
#pragma once

#include <vector>

#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace qxtest {

// Pairs a suite's name and version with the address of the global pointer that the code under test
// calls through, one row to a suite. A test hands the rows to acquireSuiteRows before any of that
// code runs, since the calls go through these globals. The vector is built anew on every call, but
// its slots point at the same globals, so a second call can supply the rows for the release. The
// list therefore needs no storage of its own.
inline std::vector<HostSuiteRow> sharedTierSuiteRows() {
  // A row's name, version and slot must belong to the same suite, because the slot's pointer is
  // used as that suite's type.
  return {
      {kHostNotifierSuite, kHostNotifierSuiteVersion, hostSuiteSlot(&sAINotifier)},
      {HostDocumentSuite::kName, HostDocumentSuite::kVersion, hostSuiteSlot(&sAIDocument)},
      {HostDocumentListSuite::kName, HostDocumentListSuite::kVersion,
       hostSuiteSlot(&sAIDocumentList)},
      {HostDocumentViewSuite::kName, HostDocumentViewSuite::kVersion,
       hostSuiteSlot(&sAIDocumentView)},
      {kHostPreferenceSuite, kHostPreferenceSuiteVersion, hostSuiteSlot(&sAIPreference)},
      {HostDictionarySuite::kName, HostDictionarySuite::kVersion, hostSuiteSlot(&sAIDictionary)},
      {HostEntrySuite::kName, HostEntrySuite::kVersion, hostSuiteSlot(&sAIEntry)},
      {HostArtSuite::kName, HostArtSuite::kVersion, hostSuiteSlot(&sAIArt)},
      {HostArtSetSuite::kName, HostArtSetSuite::kVersion, hostSuiteSlot(&sAIArtSet)},
      {HostArtStyleSuite::kName, HostArtStyleSuite::kVersion, hostSuiteSlot(&sAIArtStyle)},
      {HostArtStyleParserSuite::kName, HostArtStyleParserSuite::kVersion,
       hostSuiteSlot(&sAIArtStyleParser)},
      {HostLiveEffectSuite::kName, HostLiveEffectSuite::kVersion, hostSuiteSlot(&sAILiveEffect)},
      {HostCountedObjectSuite::kName, HostCountedObjectSuite::kVersion,
       hostSuiteSlot(&sAICountedObject)},
      {kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, hostSuiteSlot(&sAIUnicodeString)},
      {HostAnnotatorSuite::kName, HostAnnotatorSuite::kVersion, hostSuiteSlot(&sAIAnnotator)},
      {kHostRuntimeSuite, kHostRuntimeSuiteVersion, hostSuiteSlot(&sAIRuntime)},
  };
}

}  // namespace qxtest
