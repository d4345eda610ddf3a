// A headless host whose suites the tool framework's code calls through the product's suite
// pointers and the module's held slots, with a fresh document, for the in-process tests.
#pragma once

#include <type_traits>

#include "HostSuiteFixture.h"
#include "host/HostUISuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/shell/ImportTable.h"

namespace qxtest {

class ToolbaseHostTest : public HostSuiteTest {
 protected:
  void SetUp() override {
    openDocument("toolbase", 400, 400);
    auto named = [&](auto& pointer) {
      using Suite =
          std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<decltype(pointer)>>>;
      pointer = acquire<Suite>();
    };
    named(sAIArt);
    named(sAIArtSet);
    named(sAIPath);
    named(sAIGroup);
    named(sAIArtStyle);
    named(sAIMatchingArt);
    named(sAIDocument);
    named(sAIDocumentList);
    named(sAIDocumentView);
    sAIPreference = acquire<HostPreferenceSuite>(kHostPreferenceSuite, kHostPreferenceSuiteVersion);
    tracewise::gHeldSuites[tracewise::kLayerSlot] = acquire<HostLayerSuite>();
    tracewise::gHeldSuites[tracewise::kRealBezierSlot] = acquire<HostRealBezierSuite>();
  }
  void TearDown() override {
    tracewise::gHeldSuites[tracewise::kLayerSlot] = nullptr;
    tracewise::gHeldSuites[tracewise::kRealBezierSlot] = nullptr;
    sAIDocumentView->SetDrawingMode(kHostDrawNormal);
    HostSuiteTest::TearDown();
  }
};

}  // namespace qxtest
