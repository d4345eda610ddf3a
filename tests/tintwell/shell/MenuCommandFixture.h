// TintwellNeo.aip beside the core plug-in's stand-in in the headless host (on the suite's
// module kit), with a fresh document, for tests that build art through the host's suites
// and choose the product's menu commands as a user would.
#pragma once

#include <gtest/gtest.h>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "ModuleKit.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace tintwelltest {

// TintwellNeo beside the core plug-in's stand-in (without it the product is suspended),
// started on the suite's module kit with a document of 400 by 400 open.
class MenuCommandTest : public qxtest::ModuleKit {
 protected:
  MenuCommandTest() : ModuleKit(TINTWELL_MODULE, "TintwellNeo") {}
  void SetUp() override {
    offerCore();
    ASSERT_NO_FATAL_FAILURE(start());
    module = ModuleKit::module();
    openDocument("commands", 400, 400);
    art = acquire<HostArtSuite>();
    pathStyle = acquire<HostPathStyleSuite>();
  }
  void TearDown() override {
    EXPECT_EQ(logCount("-> 'UNIM'"), 0) << logText();
    ModuleKit::TearDown();
  }
  void select(HostArtHandle a) { art->SetArtUserAttr(a, hostart::kSelected, hostart::kSelected); }
  bool selected(HostArtHandle a) {
    int32_t attr = 0;
    return art->GetArtUserAttr(a, hostart::kSelected, &attr) == 0 && (attr & hostart::kSelected);
  }
  HostErr choose(const char* item) {
    const HostMenuItemHandle h = qxhost::app::findMenuItem(item);
    EXPECT_NE(h, nullptr) << item;
    return qxhost::app::chooseMenuItem(h);
  }

  qxtest::OwnAppData appData;
  qxhost::Module* module = nullptr;  // the started module, as the kit's module() answers
  const HostArtSuite* art = nullptr;
  const HostPathStyleSuite* pathStyle = nullptr;
};

}  // namespace tintwelltest
