// The plug-in base's dialog-manager calls reach the dialog manager; hooks replace them.
#include <gtest/gtest.h>

#include "QXDM/QXDMExceptions.h"
#include "QXDM/Startup.h"
#include "qxhost/UI.h"
#include "plugin_base/DialogManagerSeam.h"
#include "qxhost/Host.h"

namespace {

TEST(PluginBaseBridge, RealCallsAndHooks) {
  qxhost::Host host;
  HostMessageData message{kHostMessageCheck, nullptr, nullptr, host.basicSuite()};
  pbdm::startup(&message);
  EXPECT_TRUE(QXDM::started);
  pbdm::errorAlert("Failed");
  ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
  EXPECT_EQ(qxhost::ui::alerts()[0].text, "Failed");
  char buffer[8];
  EXPECT_EQ(pbdm::getIndexString(nullptr, 16050, 1, buffer, 8), hostCode("PARM"));
  testing::internal::CaptureStdout();
  EXPECT_THROW(pbdm::aboutBox(nullptr, "", ""), QXDMNotImpl);
  testing::internal::GetCapturedStdout();

  pbdm::Hooks hooks;
  int shutdowns = 0;
  hooks.shutdown = [&] { ++shutdowns; };
  hooks.uiBrightnessNotifier = reinterpret_cast<HostNotifierHandle>(0x10);
  pbdm::setHooks(&hooks);
  pbdm::shutdown();
  EXPECT_EQ(shutdowns, 1);
  EXPECT_TRUE(QXDM::started);
  EXPECT_EQ(pbdm::uiBrightnessNotifier(), reinterpret_cast<HostNotifierHandle>(0x10));
  pbdm::setHooks(nullptr);
  pbdm::shutdown();
  EXPECT_FALSE(QXDM::started);
}

}  // namespace
