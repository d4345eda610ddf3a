// The shared product tier in the test process: the suites it calls acquired from the
// headless host into the module-wide pointers, as a product's import table would.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "HostSuiteFixture.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "products/shared/SharedSuites.h"

namespace sharedtest {

class SharedTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }

  static std::vector<HostSuiteRow> rows() {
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
        {kHostRuntimeSuite, kHostRuntimeSuiteVersion, hostSuiteSlot(&sAIRuntime)},
    };
  }
};

}  // namespace sharedtest
