// Tracker records from message sequences, the action mask, and the Tracker and Notifier
// suites.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <cstring>

#include "QXDM/ADMSuites.h"
#include "QXDM/HWNDBased.h"
#include "QXDM/TrackerEvent.h"

namespace {

using namespace QXDM;

struct Step {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::vector<int> keysDown;  // held while the message arrives
  int32_t action;
  uint32_t modifiers;
  uint8_t virtualKey;
  POINT point;
};

TEST(TrackerEvents, FromMessageSequences) {
  const Step steps[] = {
      {WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(5, 6), {VK_SHIFT}, -1, 0x20, 0, {5, 6}},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(7, 8), {}, 1, 0x4, 0, {7, 8}},
      {WM_LBUTTONDOWN,
       MK_LBUTTON | MK_CONTROL,
       MAKELPARAM(1, 2),
       {VK_CONTROL, VK_MENU},
       2,
       0x4 | 0x40 | 0x80,
       0,
       {1, 2}},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, 0, {}, 2, 0x4 | 0x800, 0, {0, 0}},
      {WM_LBUTTONUP, 0, MAKELPARAM(0xFFFF, 3), {VK_SPACE, VK_TAB}, -2, 0x200 | 0x400, 0, {-1, 3}},
      {WM_RBUTTONDOWN, MK_RBUTTON, 0, {}, 4, 0x10, 0, {0, 0}},
      {WM_MBUTTONUP, 0, 0, {}, -3, 0, 0, {0, 0}},
      {WM_KEYDOWN, VK_F13, 1, {}, -15, 0, 245, {0, 0}},
      {WM_KEYDOWN, VK_UP, 1, {VK_SHIFT}, -15, 0x20, 30, {0, 0}},
      {WM_KEYDOWN, VK_DELETE, 1, {}, -15, 0, 127, {0, 0}},
      {WM_KEYUP, 'A', 1, {}, 0, 0, 0, {0, 0}},
      {WM_SYSKEYDOWN, VK_F4, 1, {VK_MENU}, 0, 0, 0, {0, 0}},
      {WM_SYSKEYDOWN, VK_MENU, 1, {VK_MENU}, 7, 0x80, 0, {0, 0}},
      {WM_SYSKEYDOWN, VK_MENU, 2, {VK_MENU}, 0, 0, 0, {0, 0}},
      {WM_KEYUP, VK_MENU, 1, {}, -7, 0, 18, {0, 0}},
      {WM_KEYDOWN, VK_TAB, 1, {VK_TAB, VK_LBUTTON}, 10, 0x400 | 0x4, 9, {0, 0}},
      {WM_KEYDOWN, VK_SPACE, 1, {VK_SPACE}, 9, 0x200, 32, {0, 0}},
      {WM_KEYUP, VK_SHIFT, 1, {}, -5, 0, 16, {0, 0}},
  };
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    for (int vk : s.keysDown) qxwinSetKeyState(vk, TRUE);
    TrackerEvent e(nullptr, s.message, s.wParam, s.lParam);
    for (int vk : s.keysDown) qxwinSetKeyState(vk, FALSE);
    EXPECT_EQ(e.action, s.action);
    EXPECT_EQ(e.modifiers, s.modifiers);
    EXPECT_EQ(e.virtualKey, s.virtualKey);
    EXPECT_EQ(e.point.x, s.point.x);
    EXPECT_EQ(e.point.y, s.point.y);
    EXPECT_EQ(e.mouseState, 2);
  }
  qxwinSetKeyToggle(VK_CAPITAL, TRUE);
  TrackerEvent caps(nullptr, WM_MOUSEMOVE, 0, 0);
  qxwinSetKeyToggle(VK_CAPITAL, FALSE);
  EXPECT_EQ(caps.modifiers, 0x1000u);
}

TEST(TrackerEvents, ActionMask) {
  EXPECT_TRUE(actionInMask(2, 0x40006));
  EXPECT_TRUE(actionInMask(-2, 0x40006));
  EXPECT_TRUE(actionInMask(1, 0x40006));
  EXPECT_FALSE(actionInMask(-1, 0x40006));
  EXPECT_FALSE(actionInMask(11, 0x40006));
  EXPECT_TRUE(actionInMask(-15, 0x80000000u));
  EXPECT_FALSE(actionInMask(-15, 0x7FFFFFFFu));
  EXPECT_TRUE(actionInMask(-11, 1u << 27));
  EXPECT_FALSE(actionInMask(8, 0xFFFFFFFFu));
  EXPECT_FALSE(actionInMask(0, 0xFFFFFFFFu));
}

TEST(TrackerSuite, ReadsRecordsAndNull) {
  TrackerEvent e(nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(3, 4));
  ADMPoint p{};
  admTrackerSuite->GetPoint(&e, &p);
  EXPECT_EQ(p.h, 3);
  EXPECT_EQ(p.v, 4);
  EXPECT_EQ(admTrackerSuite->TestModifier(&e, 0x60), 0x20u);
  EXPECT_EQ(admTrackerSuite->TestAction(&e, 2), 1);
  admTrackerSuite->Abort(&e);
  EXPECT_EQ(e.abort, 1);
  admTrackerSuite->GetPoint(nullptr, &p);
  EXPECT_EQ(p.h, 0);
  EXPECT_EQ(admTrackerSuite->GetAction(nullptr), 0);
  EXPECT_EQ(admTrackerSuite->GetMouseState(nullptr), 2);
  EXPECT_EQ(admTrackerSuite->GetVirtualKey(nullptr), 0);
  admTrackerSuite->Abort(nullptr);
}

TEST(NotifierSuite, TypeTestAndCopy) {
  NotifierRecord record{nullptr, nullptr, "ADM Bounds Changed Notifier"};
  EXPECT_EQ(admNotifierSuite->IsNotifierType(&record, "ADM Bounds Changed Notifier"), 1);
  EXPECT_EQ(admNotifierSuite->IsNotifierType(&record, "ADM Bounds Changed"), 0);
  char buffer[10];
  admNotifierSuite->GetNotifierType(&record, buffer, 10);
  EXPECT_STREQ(buffer, "ADM Bound");
  std::strcpy(buffer, "kept");
  admNotifierSuite->GetNotifierType(&record, buffer, 0);
  EXPECT_STREQ(buffer, "kept");
  EXPECT_EQ(admNotifierSuite->GetItem(&record), nullptr);
}

}  // namespace
