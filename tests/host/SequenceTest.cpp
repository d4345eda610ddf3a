// The start-up sequence as a module sees it: "Reload" before "Startup", the name from
// its property list before it sets its own, and Block suite blocks that outlive an
// unload and reload.
#include "ProbeHost.h"

using qxhost::Module;

namespace {

class StartupSequence : public ProbeHost {};

TEST_F(StartupSequence, ThePropertyListNamesThePluginUntilItSetsItsOwnName) {
  Module& named = probe("HostProbeNamed");
  Module& plain = probe("HostProbeA");
  EXPECT_EQ(named.name, "Probe From Its Property List");
  EXPECT_EQ(plain.name, "HostProbeA");  // no property list: the file's name
  ASSERT_EQ(host.startAll(), 0) << logText();
  // In "Reload", before "Startup", each saw the name the host gave it.
  EXPECT_STREQ(query(named).nameAtReload, "Probe From Its Property List");
  EXPECT_STREQ(query(plain).nameAtReload, "HostProbeA");
  // Its own name, set in "Startup", replaces it.
  EXPECT_EQ(named.name, "ProbeNamed");
  EXPECT_EQ(host.find("ProbeNamed"), &named);
  EXPECT_GE(at("send Probe From Its Property List 'SP Access'/'Reload' -> 0"), 0) << logText();
  EXPECT_EQ(std::string(query(named).seen).rfind("Reload;Startup;", 0), 0u);
}

TEST_F(StartupSequence, AModuleWhoseReloadFailsIsNeverStarted) {
  Module& failing = probe("HostProbeFailReload");
  Module& a = probe("HostProbeA");
  EXPECT_EQ(host.startAll(), hosterr::kCantHappen);
  EXPECT_FALSE(failing.started);
  EXPECT_TRUE(a.started);  // the others still start
  EXPECT_STREQ(query(failing).seen, "Reload;");
  EXPECT_GE(at("HostProbeFailReload failed to start: 'CANT'"), 0) << logText();
}

TEST_F(StartupSequence, BlocksOfTheBlockSuiteSurviveUnloadAndReload) {
  Module& a = probe("HostProbeA");
  ASSERT_EQ(host.startAll(), 0);
  size_t before = host.blockCount();
  ASSERT_EQ(host.send(a, kProbeCaller, kProbeKeepBlock), 0) << logText();
  EXPECT_EQ(host.blockCount(), before + 1);
  ASSERT_EQ(host.unload(a), 0);
  ASSERT_EQ(host.reload(a), 0);
  EXPECT_EQ(host.blockCount(), before + 1);
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeCheckBlock), 0) << logText();
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeDropBlock), 0);
  EXPECT_EQ(host.blockCount(), before);
  // Disposed of: the block is gone for good.
  EXPECT_EQ(host.send(a, kProbeCaller, kProbeCheckBlock), hosterr::kNotFound);
}

}  // namespace
