// TracewiseNeo.aip walked by the suite's module kit: every row it registers bound at a
// strict start-up, each menu item, action and notifier answered without a call the host
// lacks, and nothing held after the shut-down.
#include <gtest/gtest.h>

#include "ModuleKit.h"
#include "OwnAppData.h"

namespace {

class TracewiseWalk : public qxtest::ModuleKit {
 protected:
  TracewiseWalk() : ModuleKit(TRACEWISE_MODULE, "Tracewise") {}

  qxtest::OwnAppData appData;
};

TEST_F(TracewiseWalk, TheKitsWalkFindsEveryHandlerBoundAndAnswered) { walkModule(); }

}  // namespace
