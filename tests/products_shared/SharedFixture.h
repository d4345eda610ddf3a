// The shared product tier in the test process: the suites it calls acquired from the
// headless host into the module-wide pointers, as a product's import table would.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"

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

  // The suites acquired; a fixture of more of the tier adds its own.
  virtual std::vector<HostSuiteRow> rows() const { return qxtest::sharedTierSuiteRows(); }
};

}  // namespace sharedtest
