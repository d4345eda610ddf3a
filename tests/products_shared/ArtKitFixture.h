// The art toolkit in the test process: the shared tier's suites plus the path and group
// suites its walks and bounds call, acquired from the headless host.
#pragma once

#include <vector>

#include "SharedFixture.h"

namespace artkittest {

class ArtKitTest : public qxtest::HostSuiteTest {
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
    std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
    r.push_back({HostPathSuite::kName, HostPathSuite::kVersion, hostSuiteSlot(&sAIPath)});
    r.push_back({HostGroupSuite::kName, HostGroupSuite::kVersion, hostSuiteSlot(&sAIGroup)});
    r.push_back(
        {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)});
    r.push_back({HostCustomColorSuite::kName, HostCustomColorSuite::kVersion,
                 hostSuiteSlot(&sAICustomColor)});
    r.push_back({HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
                 hostSuiteSlot(&sAIColorConversion)});
    return r;
  }

  // A group on top of the current layer, or inside `inside`.
  HostArtHandle newGroup(HostArtHandle inside = nullptr) { return newArt(hostart::kGroup, inside); }
};

}  // namespace artkittest
