// The native window base: message routing, the bounds-notifier guard, exceptions at the
// window procedure, and timers on the stand-in clock.
#include <gtest/gtest.h>

#include <qxwin_test.h>

#include <string>
#include <vector>

#include "QXDM/HWNDBased.h"
#include "QXDM/Startup.h"
#include "QXDM/ThemeColors.h"

namespace {

using namespace QXDM;

// Records what the window base calls in a log owned by the fixture. The log must outlive the
// window, because even the destructor writes to it.
struct TestWindow : HWNDBased {
  std::vector<std::string>* events;
  bool throwOnKey = false;

  explicit TestWindow(std::vector<std::string>* log) : HWNDBased(false), events(log) {
    ATOM atom = registerWindowClass();
    if (!atom) throw QXDMParameterException();
    // The object passes itself as the creation parameter, which the window procedure can read from
    // the creation messages. A test then expects objectFromWindow to lead from the handle back to
    // this object.
    hwnd = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(windowClassName()), u"test",
                           WS_OVERLAPPED | WS_VISIBLE, 10, 10, 200, 100, nullptr, nullptr,
                           QXDM::moduleHandle, this);
    if (!hwnd) throw QXDMParameterException();
  }
  ~TestWindow() override { events->push_back("destroyed"); }
  void destroyWindow() override { DestroyWindow(hwnd); }
  void sendNotify(const char* type) override {
    // The base raises settingBounds around its own size changes, so this check is what keeps
    // setBoundsRect and setLocalRect silent.
    if (settingBounds) return;  // a programmatic size change notifies nobody
    events->push_back(type);
  }
  UIContext* getUIContext() override { return &uiContext(0); }
  void draw(CoADMDrawer*) override {}
  LRESULT onKeyDown(WPARAM, LPARAM) override {
    events->push_back("keydown");
    if (throwOnKey) throw std::runtime_error("handler failed");
    // An answer that default key handling does not give, so a test can tell that the result came
    // from this handler.
    return 7;
  }
  LRESULT onNcLButtonDown(WPARAM w, LPARAM l) override {
    events->push_back("nclbuttondown");
    return HWNDBased::onNcLButtonDown(w, l);
  }
};

class WindowBase : public ::testing::Test {
 protected:
  // The module handle must be in place before a TestWindow is built, because its constructor hands
  // it to CreateWindowExW. With the manual clock, time moves when a test advances it and not while
  // the test runs.
  void SetUp() override {
    QXDM::moduleHandle = qxwinThisModule();
    qxwinSetManualClock(TRUE);
  }
  void TearDown() override {
    // Walks a copy, because destroying a window also takes it out of liveWindows and would disturb
    // a loop over the live list. Tests may therefore leave their windows open.
    for (HWNDBased* w : std::vector<HWNDBased*>(liveWindows())) w->destroyWindow();
    qxwinSetManualClock(FALSE);
  }
  void pump() {
    // A null window handle fetches messages for any window of this thread. The loop ends when the
    // queue is empty, so it does not block waiting for a timer.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  std::vector<std::string> events;
};

TEST_F(WindowBase, RoutingAndBoundsGuard) {
  auto* w = new TestWindow(&events);
  ASSERT_EQ(objectFromWindow(w->hwnd), w);
  EXPECT_EQ(SendMessageW(w->hwnd, WM_ERASEBKGND, 0, 0), 1);
  EXPECT_EQ(SendMessageW(w->hwnd, WM_KEYDOWN, 'A', 0), 7);
  SendMessageW(w->hwnd, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  events.clear();

  // Both calls change the real window size, yet the log must stay empty and the flag must be down
  // again afterwards.
  w->setBoundsRect(RECT{0, 0, 300, 150});
  w->setLocalRect(RECT{0, 0, 120, 60});
  EXPECT_TRUE(events.empty()) << "programmatic size changes send no notifier";
  EXPECT_FALSE(w->settingBounds);
  // Going straight to Windows bypasses the guard, so exactly one notifier arrives. SWP_NOMOVE
  // makes the call ignore the two zero coordinates.
  SetWindowPos(w->hwnd, nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], "ADM Bounds Changed Notifier");

  w->destroyWindow();
  // The destructor has run by now, so w must not be used past this point.
  EXPECT_EQ(events.back(), "destroyed");
  EXPECT_TRUE(liveWindows().empty());
}

TEST_F(WindowBase, ExceptionsStopAtTheWindowProcedure) {
  auto* w = new TestWindow(&events);
  w->throwOnKey = true;
  LRESULT r = SendMessageW(w->hwnd, WM_KEYDOWN, 'A', 0);
  // After the exception the sender gets the default answer instead of 7. It is compared with a
  // direct default call, so no fixed number is assumed.
  EXPECT_EQ(r, DefWindowProcW(w->hwnd, WM_KEYDOWN, 'A', 0));
  EXPECT_EQ(events.back(), "keydown");
  EXPECT_TRUE(IsWindow(w->hwnd));
}

// The object never creates a window, so text and visibility calls must answer 0 or false without
// relying on a handle.
TEST_F(WindowBase, TextWithoutWindowDoesNothing) {
  struct Unbound : HWNDBased {
    Unbound() : HWNDBased(false) {}
    void destroyWindow() override {}
    void sendNotify(const char*) override {}
    UIContext* getUIContext() override { return nullptr; }
    void draw(CoADMDrawer*) override {}
  } object;
  EXPECT_EQ(object.setTextA("x"), 0);
  EXPECT_EQ(object.setTextW(u"x"), 0);
  EXPECT_FALSE(object.isVisible());
}

// A timer procedure is a plain function without captures, so its counters are static. They survive
// from test to test, and a test that uses them resets both calls and stopAfter first.
struct Ticks {
  static inline std::vector<std::pair<Timer*, int>> calls;
  static inline int stopAfter = 1000;
  // Counts ticks per timer address and asks to go on while the count is below stopAfter. With
  // stopAfter 1, the first tick makes n = 1 and the answer 0, which ends the timer.
  static int32_t proc(HWNDBased*, Timer* timer) {
    int n = 0;
    for (auto& c : calls)
      if (c.first == timer) n = ++c.second;
    if (n == 0) calls.push_back({timer, n = 1});
    return n < stopAfter ? 1 : 0;
  }
  // Compares addresses without reading through them, so it can be asked about a timer that has
  // already been removed.
  static int count(Timer* t) {
    for (auto& c : calls)
      if (c.first == t) return c.second;
    return 0;
  }
};

TEST_F(WindowBase, TimersTickOnTheirOwnAndStop) {
  Ticks::calls.clear();
  Ticks::stopAfter = 1000;
  auto* w = new TestWindow(&events);
  Timer* fast = w->createTimer(10, 0, Ticks::proc);
  Timer* slow = w->createTimer(25, 0, Ticks::proc);
  ASSERT_NE(fast, nullptr);
  ASSERT_NE(slow, nullptr);
  EXPECT_NE(fast->nativeID, slow->nativeID);
  // Steps of 5 divide both periods, so no due time is skipped. The 100 ms give the 10 ms timer 10
  // ticks and the 25 ms timer 4.
  for (int i = 0; i < 20; ++i) {
    qxwinAdvanceClock(5);
    pump();
  }
  EXPECT_EQ(Ticks::count(fast), 10);
  EXPECT_EQ(Ticks::count(slow), 4);

  w->abortTimer(slow);  // stops only that timer
  ASSERT_EQ(w->timers.size(), 1u);
  // Another 50 ms add 5 ticks to the fast timer, making 15, while the aborted one stays at 4.
  for (int i = 0; i < 10; ++i) {
    qxwinAdvanceClock(5);
    pump();
  }
  EXPECT_EQ(Ticks::count(fast), 15);
  EXPECT_EQ(Ticks::count(slow), 4);

  // A procedure that answers 0 is removed after that tick.
  Ticks::calls.clear();
  // This limit also applies to the fast timer, whose count restarts at 1 because the calls were
  // cleared. Its next tick answers 0 as well, so no timer is left after these 20 ms.
  Ticks::stopAfter = 1;
  Timer* once = w->createTimer(5, 0, Ticks::proc);
  for (int i = 0; i < 4; ++i) {
    qxwinAdvanceClock(5);
    pump();
  }
  EXPECT_EQ(Ticks::count(once), 1);
  EXPECT_EQ(w->timers.size(), 0u) << "the fast timer stopped as well after its next tick";

  // Destroying the window kills what still runs.
  Ticks::stopAfter = 1000;
  w->createTimer(5, 0, Ticks::proc);
  w->destroyWindow();
  // Ten periods pass after the window is gone. A timer still running would now call its procedure
  // with a destroyed window.
  qxwinAdvanceClock(50);
  pump();
}

TEST_F(WindowBase, ThrowingTimerProcedureStopsItsTimerOnly) {
  auto* w = new TestWindow(&events);
  Ticks::calls.clear();
  Ticks::stopAfter = 1000;
  Timer* good = w->createTimer(10, 0, Ticks::proc);
  // The return type is spelled out because the body returns nothing. Without it the lambda would
  // not convert to a timer procedure.
  w->createTimer(10, 0, [](HWNDBased*, Timer*) -> int32_t { throw std::runtime_error("tick"); });
  qxwinAdvanceClock(10);
  pump();
  qxwinAdvanceClock(10);
  pump();
  // The good timer ticks at 10 and 20 ms although the other one throws at 10, and one timer
  // remains in the list.
  EXPECT_EQ(Ticks::count(good), 2);
  EXPECT_EQ(w->timers.size(), 1u);
}

}  // namespace
