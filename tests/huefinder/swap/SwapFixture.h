// A Swap Channels object with empty lists and reset targets on the headless host's document.
#pragma once

#include <cstdint>
#include <cstring>

#include "HuefinderFixture.h"
#include "huefinder/swap/SwapChannels.h"

namespace huefindertest {

class SwapTest : public HuefinderTest {
 protected:
  void SetUp() override {
    HuefinderTest::SetUp();
    swap.initLists();
    swap.parametersChanged(true);
  }
  void TearDown() override {
    swap.freeLists();
    HuefinderTest::TearDown();
  }
  void targets(int16_t c, int16_t m, int16_t y, int16_t k) {
    const int16_t t[4] = {c, m, y, k};
    std::memcpy(swap.processTarget, t, sizeof t);
  }

  huefinder::SSwapChannels swap{huefinder::context().adjust};
};

}  // namespace huefindertest
