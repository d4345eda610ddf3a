// The item's mouse-capture loop and the dialog's tracking loop: tracker events in layout
// units, messages for other windows delivered during a drag, button-up filtering, timers
// that stop on tracker events, and WM_QUIT.
#include <qxwin_test.h>

#include <windowsx.h>

#include <string>
#include <vector>

#include "DialogFixture.h"

namespace {

using namespace qxdmtest;

struct Tracked {
  static inline std::vector<int32_t> actions;
  static inline std::vector<POINT> points;
  static inline bool abortOnMove = false;
  static ADMBoolean track(ADMTrackerRef t) {
    actions.push_back(admTrackerSuite->GetAction(t));
    ADMPoint p{};
    admTrackerSuite->GetPoint(t, &p);
    points.push_back(POINT{p.h, p.v});
    if (abortOnMove && admTrackerSuite->GetAction(t) == 1) admTrackerSuite->Abort(t);
    return 1;
  }
  static ADMBoolean item(ADMItemRef, ADMTrackerRef t) { return track(t); }
  static ADMBoolean dialog(ADMDialogRef, ADMTrackerRef t) { return track(t); }
  static void reset() {
    actions.clear();
    points.clear();
    abortOnMove = false;
  }
};

// A plain window that counts the messages posted to it (a relay window of another part
// of the plug-in).
struct Relay {
  static inline int received = 0;
  static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_APP + 7) ++received;
    return DefWindowProcW(w, m, wp, lp);
  }
  HWND window = nullptr;
  Relay() {
    received = 0;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = qxwinThisModule();
    wc.lpszClassName = u"QXDMTestRelay";
    RegisterClassExW(&wc);
    window = CreateWindowExW(0, u"QXDMTestRelay", u"", 0, 0, 0, 0, 0, nullptr, nullptr,
                             qxwinThisModule(), nullptr);
  }
  ~Relay() { DestroyWindow(window); }
};

class Tracking : public DialogTest {
 protected:
  void SetUp() override {
    start(144);  // UI scale 150: tracker points are converted to layout units
    Tracked::reset();
    dialog = admDialogSuite->Create(plugin, "Drag", 1, 2, nullptr, 0, 0);
    const ADMRect r{10, 10, 110, 60};
    item = admItemSuite->Create(dialog, 4, kUserItem, &r, nullptr, 0, 0);
    ASSERT_NE(item, nullptr);
  }
  ADMDialogRef dialog = nullptr;
  ADMItemRef item = nullptr;
};

TEST_F(Tracking, CaptureLoopTracksThePressAndLetsOtherWindowsRun) {
  Relay relay;
  admItemSuite->SetTrackProc(item, Tracked::item);
  admItemSuite->SetMask(item, 0xFFFFFFFF);
  static int timerTicks = 0;
  timerTicks = 0;
  qxwinSetManualClock(TRUE);
  admItemSuite->CreateTimer(
      item, 5, 1u << (16 + 2) /* button up */,
      [](ADMItemRef, ADMTimerRef) -> ADMBoolean { return ++timerTicks; }, nullptr, 0);
  qxwinSetKeyState(VK_LBUTTON, TRUE);
  PostMessageW(item->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 15));
  PostMessageW(relay.window, WM_APP + 7, 0, 0);
  PostMessageW(item->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(31, 16));
  PostMessageW(item->hwnd, WM_APP + 1, 0, 0);  // after the press: not the tracker's
  SendMessageW(item->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 30));
  qxwinSetKeyState(VK_LBUTTON, FALSE);
  qxwinSetManualClock(FALSE);

  EXPECT_EQ(Tracked::actions, (std::vector<int32_t>{2, 1, -2}));
  ASSERT_EQ(Tracked::points.size(), 3u);
  EXPECT_EQ(Tracked::points[0].x, 10);  // 15 pixels at 150 percent
  EXPECT_EQ(Tracked::points[0].y, 20);
  EXPECT_EQ(Tracked::points[1].x, 20);
  EXPECT_EQ(Relay::received, 1) << "a message for another window is delivered during the press";
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(item->timers.empty()) << "the button-up stops a timer that names it";
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, item->hwnd, WM_APP + 1, WM_APP + 1, PM_NOREMOVE))
      << "the loop ended with the button-up";
}

TEST_F(Tracking, AbortDropsEverythingUntilTheButtonUp) {
  admItemSuite->SetTrackProc(item, Tracked::item);
  Tracked::abortOnMove = true;
  qxwinSetKeyState(VK_LBUTTON, TRUE);
  PostMessageW(item->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 15));
  PostMessageW(item->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 15));
  PostMessageW(item->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(40, 15));
  SendMessageW(item->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 30));
  qxwinSetKeyState(VK_LBUTTON, FALSE);
  EXPECT_EQ(Tracked::actions, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Tracking, ButtonUpWithoutItsPressIsFiltered) {
  admItemSuite->SetTrackProc(item, Tracked::item);
  EXPECT_EQ(SendMessageW(item->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5)), 0);
  EXPECT_TRUE(Tracked::actions.empty());
  // A press elsewhere, released over the item, still does not reach it.
  SendMessageW(dialog->hwnd, WM_NCLBUTTONDOWN, HTCLIENT, 0);
  SendMessageW(item->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(Tracked::actions.empty());
}

TEST_F(Tracking, QuitEndsTheCaptureLoopAndIsPostedAgain) {
  admItemSuite->SetTrackProc(item, Tracked::item);
  qxwinSetKeyState(VK_LBUTTON, TRUE);
  PostQuitMessage(4);
  SendMessageW(item->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 30));
  qxwinSetKeyState(VK_LBUTTON, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(Tracking, DialogTrackingLoop) {
  Relay relay;
  admDialogSuite->SetTrackProc(dialog, Tracked::dialog);
  PostMessageW(dialog->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 150));
  PostMessageW(relay.window, WM_APP + 7, 0, 0);
  PostMessageW(dialog->hwnd, WM_KEYDOWN, VK_SHIFT, 0);
  PostMessageW(dialog->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 150));
  SendMessageW(dialog->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  // The default mask takes button down, button up and moves with the button down; the
  // Shift key is not in it and goes to the default tracking.
  EXPECT_EQ(Tracked::actions, (std::vector<int32_t>{2, 1, -2}));
  EXPECT_EQ(Tracked::points[1].x, 200);
  EXPECT_EQ(Relay::received, 1);
  EXPECT_EQ(GetCapture(), nullptr);

  // A key that an item does not take goes to its dialog's tracker.
  Tracked::reset();
  admDialogSuite->SetMask(dialog, 0xFFFFFFFF);
  admItemSuite->SetTrackProc(item, [](ADMItemRef, ADMTrackerRef) -> ADMBoolean { return 0; });
  admItemSuite->SetMask(item, 0xFFFFFFFF);
  SendMessageW(item->hwnd, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(Tracked::actions, std::vector<int32_t>{-15});
}

// Keys the dialog's own window receives reach its tracker as key actions with the held
// modifiers and the key; the default mask leaves them out.
TEST_F(Tracking, KeysToTheDialogsWindowReachItsTracker) {
  static std::vector<std::pair<uint8_t, uint32_t>> keys;
  keys.clear();
  admDialogSuite->SetTrackProc(dialog, [](ADMDialogRef, ADMTrackerRef t) -> ADMBoolean {
    // Shift, Control and Alt (the other keys' state is left by other tests)
    keys.emplace_back(admTrackerSuite->GetVirtualKey(t), admTrackerSuite->GetModifiers(t) & 0xE0);
    return Tracked::track(t);
  });
  SendMessageW(dialog->hwnd, WM_KEYDOWN, 'C', 1);
  EXPECT_TRUE(Tracked::actions.empty()) << "not in the default mask";
  admDialogSuite->SetMask(dialog, 0xFFFFFFFF);
  qxwinSetKeyState(VK_CONTROL, TRUE);
  SendMessageW(dialog->hwnd, WM_KEYDOWN, VK_CONTROL, 1);
  SendMessageW(dialog->hwnd, WM_KEYDOWN, 'C', 1);
  qxwinSetKeyState(VK_SHIFT, TRUE);
  SendMessageW(dialog->hwnd, WM_KEYDOWN, VK_DELETE, 1);
  qxwinSetKeyState(VK_SHIFT, FALSE);
  qxwinSetKeyState(VK_CONTROL, FALSE);
  SendMessageW(dialog->hwnd, WM_KEYUP, VK_CONTROL, 1);
  // Control down and up (6, -6), other keys down (-15); 0x40 Control, 0x20 Shift.
  EXPECT_EQ(Tracked::actions, (std::vector<int32_t>{6, -15, -15, -6}));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[1], (std::pair<uint8_t, uint32_t>{'C', 0x40}));
  EXPECT_EQ(keys[2], (std::pair<uint8_t, uint32_t>{127, 0x60}));
  EXPECT_EQ(keys[3].second, 0u);
  EXPECT_EQ(GetCapture(), nullptr) << "a key starts no capture";
}

// A focused item keeps its keys, but a key pressed with Control held (a shortcut of the
// dialog) reaches the dialog's tracker first and then the item; the item's refusal does not
// send it to the dialog twice.
TEST_F(Tracking, ShortcutsReachTheDialogWhileAnItemHasTheFocus) {
  static std::vector<std::string> seen;
  seen.clear();
  admDialogSuite->SetMask(dialog, 0xFFFFFFFF);
  admDialogSuite->SetTrackProc(dialog, [](ADMDialogRef, ADMTrackerRef t) -> ADMBoolean {
    if (admTrackerSuite->GetAction(t) == -15)
      seen.push_back(std::string("dialog ") + static_cast<char>(admTrackerSuite->GetVirtualKey(t)));
    return 1;
  });
  admItemSuite->SetMask(item, 0xFFFFFFFF);
  static ADMBoolean takes = 1;
  admItemSuite->SetTrackProc(item, [](ADMItemRef, ADMTrackerRef t) -> ADMBoolean {
    if (admTrackerSuite->GetAction(t) == -15)
      seen.push_back(std::string("item ") + static_cast<char>(admTrackerSuite->GetVirtualKey(t)));
    return takes;
  });
  struct Case {
    bool control;
    ADMBoolean itemTakes;
    std::vector<std::string> order;
  } cases[] = {
      {false, 1, {"item C"}},
      {true, 1, {"dialog C", "item C"}},
      {false, 0, {"item C", "dialog C"}},
      {true, 0, {"dialog C", "item C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.control) + std::to_string(c.itemTakes));
    seen.clear();
    takes = c.itemTakes;
    qxwinSetKeyState(VK_CONTROL, c.control ? TRUE : FALSE);
    SendMessageW(item->hwnd, WM_KEYDOWN, 'C', 1);
    qxwinSetKeyState(VK_CONTROL, FALSE);
    EXPECT_EQ(seen, c.order);
  }
}

TEST_F(Tracking, HoverReachesDisabledItemsThroughTheDialog) {
  static std::vector<int32_t> hover;
  hover.clear();
  admItemSuite->SetTrackProc(item, [](ADMItemRef, ADMTrackerRef t) -> ADMBoolean {
    hover.push_back(admTrackerSuite->GetAction(t));
    return 1;
  });
  admItemSuite->SetMask(item, 0xFFFFFFFF);
  admItemSuite->Enable(item, 0);
  admDialogSuite->Show(dialog, 1);
  // Over the disabled item (device 15..165 x 15..90): the dialog forwards the hover.
  SendMessageW(dialog->hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
  EXPECT_EQ(hover, std::vector<int32_t>{11});
  SendMessageW(dialog->hwnd, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(hover, (std::vector<int32_t>{11, -11}));
}

}  // namespace
