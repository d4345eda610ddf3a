// The plug-in object of Vestora in the test process, over the headless host's suites,
// with every hook of its parts recording its calls. Handles of registrations are set by
// the tests themselves, so that a test can send any message straight to an override.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HostSuiteFixture.h"
#include "SharedTierSuiteRows.h"
#include "host/Notifiers.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"
#include "vestora/shell/VestoraPlugin.h"

namespace vestoratest {

class ShellTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    plugin.setGlobal(&plugin);
    for (size_t i = 0; i < plugin.notifierRows.size(); ++i)
      plugin.notifierRows[i].handle = reinterpret_cast<HostNotifierHandle>(uintptr_t{0x1000} + i);
  }
  void TearDown() override {
    plugin.setGlobal(nullptr);
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }

  static std::vector<HostSuiteRow> rows() { return qxtest::sharedTierSuiteRows(); }

  // Sends a notification of the notifier registered for `type`.
  HostErr notify(const char* type, void* data = nullptr) {
    const pluginbase::NotifierRow* row = plugin.notifierRow(type);
    EXPECT_NE(row, nullptr) << type << " is not registered";
    if (row == nullptr) return hosterr::kNotHandled;
    HostNotifierMessage m{};
    m.notifier = row->handle;
    m.type = row->type;
    m.notifyData = data;
    return plugin.notify(&m.d);
  }

  // A hook that records its name when called.
  auto record(const std::string& name) {
    return [this, name](auto&&...) { calls.push_back(name); };
  }

  vestora::VestoraPlugin plugin{nullptr};
  std::vector<std::string> calls;
};

}  // namespace vestoratest
