// A started dialog manager against the headless host, with two item types of the tests'
// own: a push button over the native "BUTTON" control and an item the dialog manager
// draws through its draw procedure.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "QXDM/ADMSuites.h"
#include "QXDM/Dialog.h"
#include "QXDM/Item.h"
#include "QXDM/Startup.h"
#include "qxhost/UI.h"
#include "qxhost/Host.h"
#include "ManagerFixture.h"
#include "RunSoon.h"

namespace qxdmtest {

inline constexpr const char* kPushButton = "Test Push Button Type";
inline constexpr const char* kUserItem = "Test User Type";

// A push button: a press (or Enter on it) notifies "ADM User Changed Notifier".
class TestButton : public QXDM::CoADMItem {
 public:
  TestButton(QXDM::CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
             ADMItemInitProc init, intptr_t data, int32_t options);
  bool isPushButton() override { return true; }
  int32_t getFocusPolicy() override { return 1; }
  LRESULT onCommand(WPARAM wParam, LPARAM lParam) override;
};

// An item of the dialog manager's own class that paints through the buffered painter.
class TestUserItem : public QXDM::CoADMItem {
 public:
  using CoADMItem::CoADMItem;
  bool wantsCustomPaint() override { return true; }
};

class DialogTest : public ManagerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Starts the dialog manager at this screen resolution (96 dpi: UI scale 100).
  void start(int dpi);
};

}  // namespace qxdmtest
