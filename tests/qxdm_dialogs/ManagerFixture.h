// What the dialog and widget fixtures share: the dialog manager started against the
// headless host at a screen resolution, with an application window, and stopped again
// with the queue emptied and no mouse button left down.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <qxwin_test.h>

#include "QXDM/ADMSuites.h"
#include "QXDM/Startup.h"
#include "qxhost/Host.h"
#include "qxhost/UI.h"

namespace qxdmtest {

class ManagerTest : public ::testing::Test {
 protected:
  // Starts the dialog manager (again) at this screen resolution (96 dpi: UI scale 100).
  void startManager(int dpi) {
    if (QXDM::started) QXDM::shutdown();
    qxwinSetScreenDpi(dpi);
    message.check = kHostMessageCheck;
    message.basic = host.basicSuite();
    QXDM::startup(&message);
    QXDM::moduleHandle = qxwinThisModule();
  }
  // The application window, made once.
  void makeAppWindow() {
    if (appWindow) return;
    appWindow = CreateWindowExW(0, u"STATIC", u"application", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800,
                                600, nullptr, nullptr, qxwinThisModule(), nullptr);
    host.setAppWindow(appWindow);
  }
  void stopManager() {
    if (QXDM::started) QXDM::shutdown();
    if (appWindow) DestroyWindow(appWindow);
    appWindow = nullptr;
    pump();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    qxwinSetScreenDpi(96);
    for (int vk : {VK_LBUTTON, VK_RBUTTON}) qxwinSetKeyState(vk, FALSE);
  }
  // Runs posted and sent messages until the queue is empty.
  static void pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  qxhost::Host host;
  HostMessageData message{};
  HostPluginRef plugin = reinterpret_cast<HostPluginRef>(&pluginTag);
  HWND appWindow = nullptr;

 private:
  static inline int pluginTag = 0;
};

}  // namespace qxdmtest
