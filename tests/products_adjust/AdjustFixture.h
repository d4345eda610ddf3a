// The framework's tests on the headless host: the suites the framework calls, a fresh
// document, and a dictionary of their own.
#pragma once

#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/ActionSuites.h"
#include "host/ColorSuites.h"
#include "host/PaintSuites.h"
#include "host/RasterSuites.h"
#include "host/PlumbingSuites.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

namespace adjusttest {

// The suites the framework calls.
inline std::vector<HostSuiteRow> frameworkSuiteRows() {
  std::vector<HostSuiteRow> r = qxtest::sharedTierSuiteRows();
  r.push_back({HostBlockSuite::kName, HostBlockSuite::kVersion, hostSuiteSlot(&sAIBlock)});
  r.push_back({HostActionManagerSuite::kName, HostActionManagerSuite::kVersion,
               hostSuiteSlot(&sAIActionManager)});
  return r;
}

// The paint suites the colour walks call besides: custom colours, gradients, the colour
// conversion, path styles, patterns and raster art.
inline std::vector<HostSuiteRow> paintSuiteRows() {
  return {
      {HostCustomColorSuite::kName, HostCustomColorSuite::kVersion, hostSuiteSlot(&sAICustomColor)},
      {HostGradientSuite::kName, HostGradientSuite::kVersion, hostSuiteSlot(&sAIGradient)},
      {HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
       hostSuiteSlot(&sAIColorConversion)},
      {HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, hostSuiteSlot(&sAIPathStyle)},
      {HostPatternSuite::kName, HostPatternSuite::kVersion, hostSuiteSlot(&sAIPattern)},
      {HostRasterSuite::kName, HostRasterSuite::kVersion, hostSuiteSlot(&sAIRaster)},
  };
}

class AdjustTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("adjust", 200, 200);
    ASSERT_EQ(sAIDictionary->CreateDictionary(&dict), 0);
  }
  void TearDown() override {
    if (dict) sAICountedObject->Release(dict);
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() { return frameworkSuiteRows(); }
  HostDictKey key(const char* k) { return sAIDictionary->Key(k); }

  HostDictionaryRef dict = nullptr;
};

}  // namespace adjusttest
