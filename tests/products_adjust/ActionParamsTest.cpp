// The common options as action parameters: a recorded block read back, percent on the way
// out, the Overprint choice by name, and the rich-black target's bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdjustFixture.h"
#include "products/shared/adjust/CommonActionParams.h"

namespace {

using qxadjust::CommonAdjustmentOptions;

class ActionParamsTest : public adjusttest::AdjustTest {
 protected:
  void SetUp() override {
    AdjustTest::SetUp();
    ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  }
  void TearDown() override {
    sAIActionManager->DeleteActionParamValue(value);
    AdjustTest::TearDown();
  }
  HostActionParamValue value = nullptr;
  qxadjust::AdjustContext context;
};

TEST_F(ActionParamsTest, WrittenBlockReadsBack) {
  CommonAdjustmentOptions o;
  o.Overprint = 2;
  o.ignoreBlackValue = 0.95;
  o.adjustText = 0;
  o.accurateGradientStops = 9;
  o.convertRichBlackColor.color.c.four = {0.5, 0.5, 0.5, 1.0};
  ASSERT_EQ(qxadjust::writeCommonActionParams(o, value, nullptr), 0);

  const char* name = nullptr;
  int32_t choice = -1;
  ASSERT_EQ(sAIActionManager->GetEnumerated(value, hostActionCode("ovrp"), &name, &choice), 0);
  EXPECT_STREQ(name, "Remove Overprint when White");
  EXPECT_EQ(choice, 2);
  uint32_t unit = 0;
  double percent = 0;
  ASSERT_EQ(sAIActionManager->GetUnitReal(value, hostActionCode("igBv"), &unit, &percent), 0);
  EXPECT_EQ(unit, kHostUnitPercent);
  EXPECT_EQ(percent, 95.0);

  CommonAdjustmentOptions back;
  ASSERT_EQ(qxadjust::readCommonActionParams(back, value, context), 0);
  EXPECT_TRUE(qxadjust::sameCommonOptions(back, o));
  EXPECT_EQ(back.ignoreBlackValue, 0.95);
}

TEST_F(ActionParamsTest, MissingKeysLeaveTheirFields) {
  sAIActionManager->SetBoolean(value, hostActionCode("fill"), false);
  CommonAdjustmentOptions o;
  o.ignoreWhiteValue = 0.07;
  EXPECT_EQ(qxadjust::readCommonActionParams(o, value, context), 0);
  EXPECT_EQ(o.adjustFill, 0);
  EXPECT_EQ(o.ignoreWhiteValue, 0.07);
  EXPECT_EQ(o.adjustStroke, 1);
}

TEST_F(ActionParamsTest, RichBlackTargetOfAnySizeIsFetchedWhole) {
  // A block larger than any colour record: the buffer follows the stored size, so
  // nothing is fetched past it; the record is read from its front.
  std::vector<uint8_t> big(5000, 0);
  big[131] = 2;  // CMYK, all zero
  ASSERT_EQ(sAIActionManager->SetRawData(value, hostActionCode("cvBC"),
                                         static_cast<uint32_t>(big.size()), big.data()),
            0);
  CommonAdjustmentOptions o;
  EXPECT_EQ(qxadjust::readCommonActionParams(o, value, context), 0);
  EXPECT_EQ(o.convertRichBlackColor.color.c.four.black, 0.0);
  EXPECT_GE(context.scratchCapacity(0), big.size());

  // A short block does not read: the target stays.
  ASSERT_EQ(sAIActionManager->SetRawData(value, hostActionCode("cvBC"), 20, big.data()), 0);
  CommonAdjustmentOptions kept;
  EXPECT_EQ(qxadjust::readCommonActionParams(kept, value, context), 0);
  EXPECT_EQ(kept.convertRichBlackColor.color.c.four.black, 1.0);
}

}  // namespace
