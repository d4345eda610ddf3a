// TintwellNeo.aip beside the core plug-in's stand-in in the headless host, with a fresh
// document, for tests that build art through the host's suites and choose the product's
// menu commands as a user would.
#pragma once

#include <gtest/gtest.h>

#include "EnvoyStandIn.h"
#include "HostLog.h"
#include "OwnAppData.h"
#include "host/ArtSuites.h"
#include "plugin_base/Envoy.h"
#include "qxhost/App.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace tintwelltest {

// Loads and starts the module beside the core plug-in's stand-in (without it the product
// is suspended); null when it cannot be loaded.
inline qxhost::Module* startBesideCore(qxhost::Host& host) {
  qxtest::EnvoyStandIn::reset();
  host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
  qxhost::Module* module = host.load(TINTWELL_MODULE);
  if (module != nullptr) EXPECT_EQ(host.startAll(), 0) << qxtest::logText(host);
  return module;
}

class MenuCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    module = startBesideCore(host);
    ASSERT_NE(module, nullptr);
    qxhost::doc::Model::current().newDocument("commands", {0, 400, 400, 0});
    art = acquire<HostArtSuite>();
    pathStyle = acquire<HostPathStyleSuite>();
  }
  void TearDown() override {
    EXPECT_EQ(qxtest::logCount(host, "-> 'UNIM'"), 0) << qxtest::logText(host);
    host.shutdownAll();
    qxhost::doc::Model::current().clear();
    qxtest::EnvoyStandIn::reset();
  }
  template <class T>
  const T* acquire() {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p), 0) << T::kName;
    return static_cast<const T*>(p);
  }
  // Art on top of the layer, or at the bottom of `inside`.
  HostArtHandle newArt(int16_t type, HostArtHandle inside = nullptr) {
    HostArtHandle a = nullptr;
    EXPECT_EQ(art->NewArt(type, inside ? hostart::kPlaceInsideOnBottom : hostart::kPlaceAboveAll,
                          inside, &a),
              0);
    return a;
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
  qxhost::Host host;
  qxhost::Module* module = nullptr;
  const HostArtSuite* art = nullptr;
  const HostPathStyleSuite* pathStyle = nullptr;
};

}  // namespace tintwelltest
