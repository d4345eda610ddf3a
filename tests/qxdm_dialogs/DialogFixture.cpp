#include "DialogFixture.h"

#include <qxwin_test.h>

#include <functional>
#include <map>

#include "QXDM/ItemTypes.h"

namespace qxdmtest {

namespace {

QXDM::CoADMItem* newButton(QXDM::CoADMDialog* d, void*, int32_t id, const char* type, const RECT& r,
                           ADMItemInitProc init, intptr_t data, int32_t options) {
  return new TestButton(d, type, r, id, init, data, options);
}

QXDM::CoADMItem* newUserItem(QXDM::CoADMDialog* d, void*, int32_t id, const char* type,
                             const RECT& r, ADMItemInitProc init, intptr_t data, int32_t options) {
  return new TestUserItem(d, nullptr, type, r, id, init, data, options);
}

}  // namespace

TestButton::TestButton(QXDM::CoADMDialog* dialog, const char* type, const RECT& bounds, int32_t id,
                       ADMItemInitProc init, intptr_t data, int32_t options)
    : CoADMItem(dialog, nullptr, type, u"BUTTON", bounds, id, init, data, options, BS_PUSHBUTTON) {
  SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) | WS_TABSTOP);
}

LRESULT TestButton::onCommand(WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) == BN_CLICKED) sendNotify("ADM User Changed Notifier");
  return 0;
}

void DialogTest::SetUp() { start(96); }

void DialogTest::start(int dpi) {
  if (QXDM::started) QXDM::shutdown();
  qxwinSetScreenDpi(dpi);
  message.check = kHostMessageCheck;
  message.basic = host.basicSuite();
  QXDM::startup(&message);
  QXDM::moduleHandle = qxwinThisModule();
  QXDM::registerItemType(kPushButton, newButton);
  QXDM::registerItemType(kUserItem, newUserItem);
  if (!appWindow) {
    appWindow = CreateWindowExW(0, u"STATIC", u"application", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800,
                                600, nullptr, nullptr, qxwinThisModule(), nullptr);
    host.setAppWindow(appWindow);
  }
}

void DialogTest::TearDown() {
  QXDM::shutdown();
  if (appWindow) DestroyWindow(appWindow);
  pump();
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  qxwinSetScreenDpi(96);
  for (int vk : {VK_LBUTTON, VK_RBUTTON}) qxwinSetKeyState(vk, FALSE);
}

void DialogTest::pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace qxdmtest
