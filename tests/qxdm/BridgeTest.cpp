// The plug-in base's dialog-manager calls, as a product links them, reach the dialog
// manager.
#include <gtest/gtest.h>

#include "QXDM/QXDMExceptions.h"
#include "QXDM/Startup.h"
#include "plugin_base/DialogManagerSeam.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace {

// Starts the dialog manager through the plug-in base's calls and compares their answers with the
// dialog manager's own state and the host's alerts. Shutdown goes the same way, after which the
// notifiers read as null.
TEST(PluginBaseBridge, CallsReachTheDialogManager) {
  qxhost::Host host;
  HostPluginRef self = nullptr;
  HostMessageData message{kHostMessageCheck, self, nullptr, host.basicSuite()};
  pbdm::startup(&message);
  EXPECT_TRUE(QXDM::started);
  EXPECT_EQ(pbdm::uiBrightnessNotifier(), QXDM::uiBrightnessNotifier);
  EXPECT_EQ(pbdm::appShutdownNotifier(), QXDM::appShutdownNotifier);
  EXPECT_EQ(pbdm::allPluginsStartedNotifier(), QXDM::allPluginsStartedNotifier);
  pbdm::errorAlert("Failed");
  ASSERT_EQ(qxhost::ui::alerts().size(), 1u);
  EXPECT_EQ(qxhost::ui::alerts()[0].text, "Failed");
  char buffer[8];
  // With no plug-in to read the string from, the call must answer the host's parameter error.
  EXPECT_EQ(pbdm::getIndexString(nullptr, 16050, 1, buffer, 8), hostCode("PARM"));
  // Keeps whatever the throwing call prints out of the test's output.
  testing::internal::CaptureStdout();
  EXPECT_THROW(pbdm::aboutBox(nullptr, "", ""), QXDMNotImpl);
  testing::internal::GetCapturedStdout();

  pbdm::shutdown();
  EXPECT_FALSE(QXDM::started);
  EXPECT_EQ(pbdm::uiBrightnessNotifier(), nullptr);
}

}  // namespace
