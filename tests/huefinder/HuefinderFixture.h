// Huefinder's parts on the headless host's suites: the suites they call, a fresh document
// and a zeroed plug-in-wide state block as the module context's.
#pragma once

#include <cstring>
#include <vector>

#include "HostSuiteFixture.h"
#include "HuefinderSuiteRows.h"

namespace huefindertest {

class HuefinderTest : public qxtest::HostSuiteTest {
 protected:
  void SetUp() override {
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, rows()), 0);
    openDocument("huefinder", 200, 200);
    block.assign(huefinder::pluginGlobalsSize(1), 0);
    huefinder::context().globals = reinterpret_cast<huefinder::PluginGlobals*>(block.data());
    huefinder::context().adjust.documentColorModel = qxadjust::DocumentColorModel::Cmyk;
  }
  void TearDown() override {
    huefinder::PluginGlobals* g = huefinder::context().globals;
    for (huefinder::ScratchSlot& s : g->scratch)
      if (s.block) sAIBlock->DisposeBlock(s.block);
    if (g->spotInks.data) sAIBlock->DisposeBlock(g->spotInks.data);
    huefinder::context().globals = nullptr;
    releaseSuiteRows(gBasicSuite, rows());
    qxtest::HostSuiteTest::TearDown();
  }
  static std::vector<HostSuiteRow> rows() { return huefinderSuiteRows(); }
  huefinder::PluginGlobals& globals() { return *huefinder::context().globals; }

  std::vector<unsigned char> block;
};

}  // namespace huefindertest
