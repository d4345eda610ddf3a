// The dialog base's item routines on real dialog-manager items: the dialog manager started
// against the headless host, a resources module loaded as the dialog's plug-in, a dialog
// made by hand and a dialog object over it.
#pragma once

#include <gtest/gtest.h>

#include "AdjustFixture.h"
#include "ManagerFixture.h"
#include "TestAdjuster.h"
#include "products/shared/adjust/SAdjustmentDlg.h"

namespace adjusttest {

class DialogItemsTest : public qxdmtest::ManagerTest {
 protected:
  void SetUp() override {
    startManager(96);
    makeAppWindow();
    gBasicSuite = host.basicSuite();
    ASSERT_EQ(acquireSuiteRows(gBasicSuite, frameworkSuiteRows()), 0);
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("items", {0, 200, 200, 0});
    module = host.load(ADJUST_TEST_RESOURCES);
    ASSERT_NE(module, nullptr);
    dialog = admDialogSuite->Create(module->ref, "Adjuster Items", 1, 2, nullptr, 0, 0);
    ASSERT_NE(dialog, nullptr);
    dlg.dialog = dialog;
  }
  void TearDown() override {
    if (dialog != nullptr) admDialogSuite->Destroy(dialog);
    releaseSuiteRows(gBasicSuite, frameworkSuiteRows());
    stopManager();
    qxhost::doc::Model::current().clear();
  }
  ADMItemRef makeItem(int32_t id, const char* type, const ADMRect& bounds) {
    return admItemSuite->Create(dialog, id, type, &bounds, nullptr, 0, 0);
  }

  qxhost::Module* module = nullptr;
  ADMDialogRef dialog = nullptr;
  qxadjust::AdjustContext context;
  TestAdjuster adjuster{context};
  qxadjust::SAdjustmentDlg dlg{adjuster, static_cast<HostLiveEffectEditParamMessage*>(nullptr)};
};

}  // namespace adjusttest
