// What the style tests share: an RGB colour record, and a host whose suites a test
// acquires as a module does.
#pragma once

#include <gtest/gtest.h>

#include "host/PaintRecords.h"
#include "qxhost/Host.h"

namespace qxtest {

inline HostColor rgb(double r, double g, double b) {
  HostColor c{};
  c.kind = colorkind::kThree;
  c.c.three = {r, g, b};
  return c;
}

class SuiteTest : public ::testing::Test {
 protected:
  template <class T>
  const T* acquire() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
    return static_cast<const T*>(p);
  }
  qxhost::Host host;
};

}  // namespace qxtest
