// A Swap Channels object with empty lists and reset targets on the headless host's document.
#pragma once

#include <cstdint>
#include <cstring>

#include "HuefinderFixture.h"
#include "huefinder/swap/SwapChannels.h"
#include "plugin_base/TextHelpers.h"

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
  // A spot colour (CMYK 0, 1, 1, 0) with a colour record and a row of its own.
  HostCustomColorHandle addSpot(const char16_t* name, int16_t rowTarget) {
    const HostCustomColor def{hostpaint::kCustomFourColor, hostpaint::kSpotColor, {0, 1, 1, 0}};
    HostCustomColorHandle s = nullptr;
    EXPECT_EQ(
        sAICustomColor->NewCustomColor(&def, pluginbase::HostString::fromUTF16(name).get(), &s), 0);
    qxadjust::AdjustmentColorRecord r;
    qxadjust::customColorRecordWithName(r, s);
    EXPECT_TRUE(swap.addColour(r));
    EXPECT_TRUE(swap.addSpotRow({static_cast<int16_t>(swap.colours().size() - 1), rowTarget}));
    return s;
  }
  void targets(int16_t c, int16_t m, int16_t y, int16_t k) {
    const int16_t t[4] = {c, m, y, k};
    std::memcpy(swap.processTarget, t, sizeof t);
  }

  huefinder::SSwapChannels swap{huefinder::context().adjust};
};

}  // namespace huefindertest
