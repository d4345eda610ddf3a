// The headless host's drawing with the suites the matcher and the pick-up call.
#pragma once

#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/PaintSuites.h"
#include "host/PluginGroupSuites.h"
#include "host/StyleSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "seekswap/SeekswapSuites.h"

namespace seekswap {

// Points the global suite pointers at the headless host and opens a 400 by 400 document for each
// test, so test bodies can call sAIPathStyle and its like directly. A derived fixture that
// overrides SetUp must still call this one.
class MatchHostTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    // On a failure ASSERT_EQ leaves SetUp before the document opens; gtest then skips the test
    // body but still runs TearDown.
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("match", 400, 400);
  }
  void TearDown() override {
    // A second call to rows() rebuilds the same names, versions and slots, so the release covers
    // exactly what SetUp requested.
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }
  // Pairs a suite's name and version with the slot of its global pointer. A suite without a row
  // here must be acquired by the test itself.
  static std::vector<HostSuiteRow> rows() {
    std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
    r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    r.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    r.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    r.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                 hostSuiteSlot(&sAIColorConversion)});
    r.push_back(
        {HostBlendStyleSuite::kName, HostBlendStyleSuite::kVersion, hostSuiteSlot(&sAIBlendStyle)});
    r.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                 hostSuiteSlot(&sAICustomColor)});
    r.push_back({HostPluginGroupSuite::kName, HostPluginGroupSuite::kVersion,
                 hostSuiteSlot(&sAIPluginGroup)});
    r.push_back({HostBeautifulStrokesSuite::kName, HostBeautifulStrokesSuite::kVersion,
                 hostSuiteSlot(&sAIBeautifulStrokes)});
    return r;
  }
};

}  // namespace seekswap
