// Edge rules as Windows documents them: a push button clicks only when the button is released
// over it; a rectangle holds its left and top edges but not its right and bottom ones; a window
// is visible only while its parents are; a timer that falls due late ticks once, not once per
// missed interval, and comes after the messages posted before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinTestSupport.h"

namespace {

// The test window's client area starts at its screen position (a popup has no frame).
constexpr int kDialogX = 100, kDialogY = 100;
// The push button inside it, in client coordinates: it covers x 10..89 and y 10..33.
constexpr int kButtonLeft = 10, kButtonTop = 10, kButtonWidth = 80, kButtonHeight = 24;

struct Gesture {
  const char* what;
  POINT press;  // screen point of the button press
  std::vector<POINT> moves;  // moves while the button is held
  POINT release;  // screen point of the release
  int clicks;
};

TEST(EdgeRules, APushButtonClicksOnlyWhenReleasedOverIt) {
  const int right = kDialogX + kButtonLeft + kButtonWidth;  // first column outside
  const int bottom = kDialogY + kButtonTop + kButtonHeight;  // first row outside
  const POINT inside{kDialogX + 50, kDialogY + 20};
  const POINT outside{kDialogX + 250, kDialogY + 20};
  const Gesture gestures[] = {
      {"pressed and released inside", inside, {}, inside, 1},
      {"released outside", inside, {outside}, outside, 0},
      {"released outside with no move first", inside, {}, outside, 0},
      {"released on the right edge with no move first", inside, {}, {right, inside.y}, 0},
      {"released on the right edge", inside, {{right, inside.y}}, {right, inside.y}, 0},
      {"released on the last column", inside, {{right - 1, inside.y}}, {right - 1, inside.y}, 1},
      {"released on the bottom edge", inside, {{inside.x, bottom}}, {inside.x, bottom}, 0},
      {"released on the last row", inside, {{inside.x, bottom - 1}}, {inside.x, bottom - 1}, 1},
      {"dragged out and back in", inside, {outside, inside}, inside, 1},
      {"pressed beside it, released over it", outside, {inside}, inside, 0},
  };
  for (const Gesture& g : gestures) {
    SCOPED_TRACE(g.what);
    LogReset reset;
    HWND dlg = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, kDialogX, kDialogY, 300, 200);
    HWND push = control(u"BUTTON", BS_PUSHBUTTON, dlg, kButtonLeft, kButtonTop, kButtonWidth,
                        kButtonHeight, 21, u"Go");
    ASSERT_TRUE(push);
    messageLog().clear();
    qxwinInjectMouse(WM_LBUTTONDOWN, g.press.x, g.press.y, 0);
    pumpMessages();
    for (const POINT& p : g.moves) {
      qxwinInjectMouse(WM_MOUSEMOVE, p.x, p.y, 0);
      pumpMessages();
    }
    qxwinInjectMouse(WM_LBUTTONUP, g.release.x, g.release.y, 0);
    pumpMessages();
    EXPECT_EQ(commands(dlg).size(), std::size_t(g.clicks));
    for (const auto& c : commands(dlg)) EXPECT_EQ(c, (std::pair<int, int>{21, BN_CLICKED}));
    EXPECT_EQ(SendMessageW(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the button pops up";
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(dlg);
  }
}

TEST(EdgeRules, ARectangleHoldsItsLeftAndTopEdgesOnly) {
  const RECT r{10, 20, 30, 50};
  const struct {
    POINT p;
    bool in;
  } points[] = {{{10, 20}, true},  {{29, 49}, true}, {{30, 20}, false},
                {{10, 50}, false}, {{9, 20}, false}, {{10, 19}, false}};
  for (const auto& c : points) EXPECT_EQ(PtInRect(&r, c.p) != 0, c.in) << c.p.x << "," << c.p.y;

  // Rectangles that share an edge do not meet; one a pixel wider does.
  RECT out{};
  const RECT touching{30, 20, 40, 50}, overlapping{29, 20, 40, 50};
  EXPECT_FALSE(IntersectRect(&out, &r, &touching));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(IntersectRect(&out, &r, &overlapping));
  EXPECT_EQ(out.right - out.left, 1);

  // A window's right and bottom edges belong to what is beside it.
  LogReset reset;
  HWND parent = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 200, 200, 100, 100);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, parent, 10, 10, 20, 30);
  RECT client{};
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 20);
  EXPECT_EQ(client.bottom, 30);
  EXPECT_EQ(WindowFromPoint({229, 239}), child);
  EXPECT_EQ(WindowFromPoint({230, 239}), parent);
  EXPECT_EQ(WindowFromPoint({229, 240}), parent);
  EXPECT_EQ(ChildWindowFromPoint(parent, {29, 39}), child);
  EXPECT_EQ(ChildWindowFromPoint(parent, {30, 39}), parent);
  DestroyWindow(parent);
}

TEST(EdgeRules, AWindowIsVisibleOnlyWhileItsParentIs) {
  LogReset reset;
  HWND parent = makeWindow(WS_POPUP, nullptr, 200, 200, 100, 100);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, parent, 10, 10, 40, 40);
  HWND grandchild = makeWindow(WS_CHILD | WS_VISIBLE, child, 0, 0, 20, 20);
  const auto visible = [&] {
    return std::vector<bool>{IsWindowVisible(parent) != 0, IsWindowVisible(child) != 0,
                             IsWindowVisible(grandchild) != 0};
  };
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false}));
  EXPECT_NE(GetWindowLongW(grandchild, GWL_STYLE) & WS_VISIBLE, 0) << "its own style is kept";
  // Nothing of a hidden window takes the mouse.
  EXPECT_NE(WindowFromPoint({215, 215}), grandchild);
  EXPECT_NE(WindowFromPoint({215, 215}), child);
  qxwinInjectMouse(WM_LBUTTONDOWN, 215, 215, 0);
  qxwinInjectMouse(WM_LBUTTONUP, 215, 215, 0);
  pumpMessages();
  EXPECT_EQ(countOf(grandchild, WM_LBUTTONDOWN) + countOf(child, WM_LBUTTONDOWN), 0);

  ShowWindow(parent, SW_SHOW);
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(WindowFromPoint({215, 215}), grandchild);
  ShowWindow(child, SW_HIDE);
  EXPECT_EQ(visible(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(WindowFromPoint({215, 215}), parent);
  ShowWindow(child, SW_SHOW);
  ShowWindow(parent, SW_HIDE);
  EXPECT_EQ(visible(), (std::vector<bool>{false, false, false}));
  DestroyWindow(parent);
}

TEST(EdgeRules, ALateTimerTicksOnceAndAfterPostedMessages) {
  LogReset reset;
  qxwinSetManualClock(TRUE);
  HWND w = makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 10, 10);
  ASSERT_EQ(SetTimer(w, 7, 100, nullptr), 7u);
  const auto order = [&] {
    std::vector<UINT> out;
    for (const auto& m : messageLog())
      if (m.hwnd == w && (m.msg == WM_TIMER || m.msg == WM_APP)) out.push_back(m.msg);
    return out;
  };
  // Three and a half intervals pass before the queue is read: one tick, not three.
  qxwinAdvanceClock(350);
  PostMessageW(w, WM_APP, 0, 0);
  pumpMessages();
  EXPECT_EQ(order(), (std::vector<UINT>{WM_APP, WM_TIMER}));
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_TIMER), 1);
  // The next tick is a whole interval after the late one was taken.
  qxwinAdvanceClock(99);
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_TIMER), 1);
  qxwinAdvanceClock(1);
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_TIMER), 2);
  // A tick that is due but not yet taken is still one when more intervals pass.
  qxwinAdvanceClock(100);
  MSG m;
  EXPECT_TRUE(PeekMessageW(&m, w, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  qxwinAdvanceClock(300);
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_TIMER), 3);
  DestroyWindow(w);
  qxwinSetManualClock(FALSE);
}

}  // namespace
