// The art toolkit in the test process: the shared tier's suites plus the path and group
// suites its walks and bounds call, acquired from the headless host.
#pragma once

#include <vector>

#include "SharedFixture.h"
#include "qxhost/LiveEffects.h"

namespace artkittest {

class ArtKitTest : public sharedtest::SharedTest {
 protected:
  std::vector<HostSuiteRow> rows() const override {
    std::vector<HostSuiteRow> r = SharedTest::rows();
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

  // An effect instance of `name` for qxhost::fx::setInstances: a pre- or post-effect, or one
  // inside paint field `field`.
  static qxhost::fx::Instance effectInstance(const char* name, int32_t kind, int32_t field = -1) {
    qxhost::fx::Instance in;
    in.name = name;
    in.kind = kind;
    in.field = field;
    in.params = qxhost::doc::Model::current().newDictionary();
    return in;
  }

  // A group on top of the current layer, or inside `inside`.
  HostArtHandle newGroup(HostArtHandle inside = nullptr) { return newArt(hostart::kGroup, inside); }
};

}  // namespace artkittest
