// A started dialog manager against the headless host with a known light theme, one
// dialog to put items in, and helpers to click, read notifications and read pixels.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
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

namespace qxdmtest {

// One decoded picture of a window.
// A window's picture, frame and all; points are read in the window's client coordinates.
struct Picture {
  std::vector<unsigned char> rgba;
  unsigned width = 0, height = 0;
  int clientX = 0, clientY = 0;  // the client area's corner in the picture
  uint32_t rgb(int x, int y) const;  // 0xRRGGBB
};

// Theme colours of the tests: face, text, focus.
inline constexpr uint32_t kFace = 0xCCCCCC;
inline constexpr uint32_t kText = 0x000000;
inline constexpr uint32_t kFocus = 0x3366E5;

class WidgetTest : public ManagerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown dialog of that style (0 modal kind, 2 floating) with the given size.
  ADMDialogRef makeDialog(int32_t style = 2, int32_t width = 300, int32_t height = 200);
  ADMItemRef make(ADMDialogRef d, const char* type, ADMRect r, int32_t id = 10);
  // The notifications that reached the dialog, by type name, since the last item was made.
  std::vector<std::string>& notes();
  // Screen position of a point of an item's window.
  static POINT onScreen(ADMItemRef item, int x, int y);
  // A left click at a point of the item: the button goes down, `whileDown` runs inside
  // whatever loop the press starts, then the button comes up at (upX, upY).
  static void click(ADMItemRef item, int x, int y, std::function<void()> whileDown = {});
  static void drag(ADMItemRef item, int x, int y, int upX, int upY,
                   std::function<void()> whileDown = {});
  // Records every notification the item sends (also those its dialog never sees).
  void watch(ADMItemRef item);
  // The window painted afresh and saved as a picture.
  Picture snapshot(HWND window);
};

}  // namespace qxdmtest
