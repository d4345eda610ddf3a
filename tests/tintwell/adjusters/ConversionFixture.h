// The adjuster fixture with the host's colour conversion acquired, for the adjusters that
// convert colours between models.
#pragma once

#include <vector>

#include "AdjustFixture.h"

namespace tintwelltest {

class ConversionTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, conversionRows()), 0);
  }
  void TearDown() override {
    releaseSuiteRows(gBasicSuite, conversionRows());
    AdjustTest::TearDown();
  }
  static std::vector<HostSuiteRow> conversionRows() {
    return {{HostColorConversionSuite::kName, HostColorConversionSuite::kVersion,
             hostSuiteSlot(&sAIColorConversion)}};
  }
};

}  // namespace tintwelltest
