// Prepress Correct: its fixed defaults, and its action keys (six, and none of the shared
// ones) recorded and replayed.
#include <gtest/gtest.h>

#include "AdjustFixture.h"
#include "tintwell/adjusters/PrepressCorrect.h"

namespace {

using tintwell::SPrepressCorrect;
namespace overprint = qxadjust::overprint;

// Both tests work on SPrepressCorrect through its options block. One dirties a few options, resets
// them with parametersChanged(false) and reads the defaults back. The other writes the options
// into an action parameter value, checks which keys arrived and with what types, then reads that
// value into a second adjuster, so the action value is what carries the settings across.
class PrepressCorrectTest : public adjusttest::AdjustTest {
 protected:
  tintwell::AdjustContext context;
};

TEST_F(PrepressCorrectTest, FreshDefaults) {
  SPrepressCorrect a(context);
  // These three options are moved off their defaults first, so a reset that left old values in
  // place would fail the checks below.
  a.options.safeCMYK = 1;
  a.options.accurateGradientStops = 7;
  a.options.ignorePureBlack = 1;
  a.parametersChanged(false);
  const auto& o = a.options;
  EXPECT_EQ(o.safeCMYK, 0);
  EXPECT_EQ(o.safeCMYKignorePureBlack, 1);
  EXPECT_EQ(o.Overprint, overprint::kIgnoreOverprinted);
  EXPECT_EQ(o.overprintPureBlack, 0);
  EXPECT_EQ(o.overprintPureBlackValue, 1.0);
  EXPECT_EQ(o.overprintPureBlackText, 0);
  EXPECT_EQ(o.ignorePureBlack, 0);
  EXPECT_EQ(o.accurateGradientStops, 50);
  EXPECT_EQ(o.ignoreWhiteValue, 0.0);
  EXPECT_EQ(o.useCMYKAppearance, 0);
}

TEST_F(PrepressCorrectTest, SixActionKeys) {
  SPrepressCorrect a(context);
  a.options.Overprint = overprint::kRemoveWhenWhite;
  a.options.overprintPureBlack = 1;
  a.options.overprintPureBlackValue = 0.95;
  a.options.safeCMYK = 1;
  a.options.adjustFill = 0;  // not one of its keys
  HostActionParamValue value = nullptr;
  ASSERT_EQ(sAIActionManager->NewActionParamValue(&value), 0);
  ASSERT_EQ(a.writeActionParams(value), 0);
  struct Key {
    uint32_t code;
    uint32_t type;
  };
  // GetValueType succeeds even for a key that was never written, so absence shows as type 0 and
  // not as an error. Starting type at 99 proves that the call stored the 0.
  for (const Key k : {Key{hostActionCode("safe"), kHostActionBoolean},
                      Key{hostActionCode("safK"), kHostActionBoolean},
                      Key{hostActionCode("ropw"), kHostActionBoolean},
                      Key{hostActionCode("ovK "), kHostActionBoolean},
                      Key{hostActionCode("ovKv"), kHostActionUnitReal},
                      Key{hostActionCode("ovKt"), kHostActionBoolean},
                      Key{hostActionCode("fill"), 0}, Key{hostActionCode("strk"), 0},
                      Key{hostActionCode("igWt"), 0}, Key{hostActionCode("cvBC"), 0}}) {
    uint32_t type = 99;
    ASSERT_EQ(sAIActionManager->GetValueType(value, k.code, &type), 0);
    EXPECT_EQ(type, k.type) << std::hex << k.code;
  }
  // The action holds Overprint as a yes/no, so kRemoveWhenWhite has to come out as true.
  HostBool removeWhite = 0;
  ASSERT_EQ(sAIActionManager->GetBoolean(value, hostActionCode("ropw"), &removeWhite), 0);
  EXPECT_TRUE(removeWhite);
  uint32_t unit = 0;
  double percent = 0;
  // The option is a fraction and the action a percentage: 0.95 is written as 95 and read back as
  // 0.95.
  ASSERT_EQ(sAIActionManager->GetUnitReal(value, hostActionCode("ovKv"), &unit, &percent), 0);
  EXPECT_EQ(unit, kHostUnitPercent);
  EXPECT_DOUBLE_EQ(percent, 95.0);

  // Replayed over fresh defaults: the six values arrive, every other option stays.
  SPrepressCorrect b(context);
  ASSERT_EQ(b.readActionParams(value), 0);
  EXPECT_EQ(b.options.Overprint, overprint::kRemoveWhenWhite);
  EXPECT_DOUBLE_EQ(b.options.overprintPureBlackValue, 0.95);
  EXPECT_EQ(b.options.overprintPureBlack, 1);
  EXPECT_EQ(b.options.safeCMYK, 1);
  // The first adjuster had 0 here, so 1 shows that the fill option did not travel.
  EXPECT_EQ(b.options.adjustFill, 1);
  // A false key must actively set kIgnoreOverprinted, because b still holds kRemoveWhenWhite from
  // the first replay.
  ASSERT_EQ(sAIActionManager->SetBoolean(value, hostActionCode("ropw"), 0), 0);
  ASSERT_EQ(b.readActionParams(value), 0);
  EXPECT_EQ(b.options.Overprint, overprint::kIgnoreOverprinted);
  sAIActionManager->DeleteActionParamValue(value);
}

}  // namespace
