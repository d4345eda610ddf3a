// The window manager: creation and destruction order, positions, subclassing, queues,
// threads, focus and capture, timers, mouse input, painting requests and monitors.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

#include <objidl.h>

#include "WinTestSupport.h"

namespace {

// Keeps the messages named in keep in their logged order, repeats included, so a comparison pins
// relative order and lets other traffic pass. {A, B, C, A} filtered by {A, C} gives {A, C, A}; the
// order inside keep has no effect.
std::vector<UINT> only(const std::vector<UINT>& all, std::initializer_list<UINT> keep) {
  std::vector<UINT> out;
  for (UINT m : all)
    if (std::find(keep.begin(), keep.end(), m) != keep.end()) out.push_back(m);
  return out;
}

TEST(WindowLifetime, CreationSendsNcCreateAndCreateInsideTheCall) {
  LogReset reset;
  int marker = 7;
  void* seenParam = nullptr;
  bool windowTextKnownInCreate = false;
  // The hook runs while the creating call is still on the stack and stores what it sees in locals
  // of the test. Returning false leaves the message to its usual handling; returning true would
  // make *r the answer.
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM l, LRESULT*) {
    if (msg == WM_CREATE) {
      seenParam = reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams;
      WCHAR buf[16];
      // GetWindowTextW returns the number of characters copied without the terminator, so 4 means
      // that a four-character title is already stored when WM_CREATE arrives.
      windowTextKnownInCreate = GetWindowTextW(h, buf, 16) == 4;
    }
    return false;
  };
  HWND w = makeWindow(WS_OVERLAPPED, nullptr, 10, 20, 200, 100, 0, &marker);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(seenParam, &marker);
  EXPECT_TRUE(windowTextKnownInCreate);
  // WM_GETMINMAXINFO comes ahead of WM_NCCREATE, so a window procedure that sets up its per-window
  // state in WM_NCCREATE must cope with one message before that state exists.
  auto order = only(messagesFor(w),
                    {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE});
  EXPECT_EQ(order, (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE,
                                      WM_SIZE, WM_MOVE}));
  DestroyWindow(w);
}

TEST(WindowLifetime, CreateAnsweringMinusOneFailsAndDestroysTheWindow) {
  LogReset reset;
  HWND seen = nullptr;
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg == WM_CREATE) {
      // The creating call gives back null here, so the handle has to be taken from inside
      // WM_CREATE to ask about the window afterwards.
      seen = h;
      *r = -1;
      return true;
    }
    return false;
  };
  EXPECT_EQ(makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 10, 10), nullptr);
  ASSERT_NE(seen, nullptr);
  EXPECT_FALSE(IsWindow(seen));
  // A procedure that frees its per-window state in WM_NCDESTROY relies on this message coming
  // exactly once, after a failed creation too.
  EXPECT_EQ(countOf(seen, WM_NCDESTROY), 1);
}

TEST(WindowLifetime, DestroyGoesParentFirstForDestroyAndChildrenFirstForNcDestroy) {
  LogReset reset;
  HWND top = makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 300, 300);
  HWND a = makeWindow(WS_CHILD | WS_VISIBLE, top, 0, 0, 50, 50, 1);
  HWND b = makeWindow(WS_CHILD | WS_VISIBLE, top, 60, 0, 50, 50, 2);
  HWND a1 = makeWindow(WS_CHILD | WS_VISIBLE, a, 0, 0, 10, 10, 3);
  messageLog().clear();
  // The order across windows matters here, so each entry pairs the handle with the message;
  // messagesFor looks at one window at a time and could not show the interleaving.
  std::vector<std::pair<HWND, UINT>> seq;
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_DESTROY || msg == WM_NCDESTROY) seq.push_back({h, msg});
    if (msg == WM_NCDESTROY) {
      EXPECT_TRUE(IsWindow(h));  // still a window while it is told
    }
    return false;
  };
  EXPECT_TRUE(DestroyWindow(top));
  // The two messages walk the tree top { a { a1 }, b } in separate passes. WM_DESTROY visits a
  // parent before its children: top, a, a1, b. WM_NCDESTROY visits it after them: a1, a, b, top. A
  // parent can thus still reach live children while it handles WM_DESTROY.
  std::vector<std::pair<HWND, UINT>> expected = {
      {top, WM_DESTROY},  {a, WM_DESTROY},   {a1, WM_DESTROY},  {b, WM_DESTROY},
      {a1, WM_NCDESTROY}, {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(seq, expected);
  for (HWND h : {top, a, b, a1}) EXPECT_FALSE(IsWindow(h));
  // The handle is stale by now, so a second destroy fails and sets the last error instead of
  // repeating the messages.
  EXPECT_FALSE(DestroyWindow(top));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
}

// A visible window is hidden as on request before it is destroyed: a child through
// ShowWindow, a top-level window by SetWindowPos; a hidden one is not hidden again.
TEST(WindowLifetime, DestroyHidesVisibleWindowsFirst) {
  LogReset reset;
  HWND top = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 300, 300);
  HWND shown = makeWindow(WS_CHILD | WS_VISIBLE, top, 0, 0, 50, 50, 1);
  HWND hidden = makeWindow(WS_CHILD, top, 60, 0, 50, 50, 2);
  UINT hideFlags = 0;
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM l, LRESULT*) {
    // The lParam points at a structure that belongs to the call in progress, so the flags are
    // copied out during the message and checked later.
    if (h == shown && msg == WM_WINDOWPOSCHANGING)
      hideFlags = reinterpret_cast<WINDOWPOS*>(l)->flags;
    return false;
  };
  messageLog().clear();
  ASSERT_TRUE(DestroyWindow(shown));
  EXPECT_EQ(only(messagesFor(shown), {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                      WM_DESTROY, WM_NCDESTROY}),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY,
                               WM_NCDESTROY}));
  EXPECT_TRUE(hideFlags & SWP_HIDEWINDOW);
  ASSERT_TRUE(DestroyWindow(hidden));
  // WM_SHOWWINDOW and WM_WINDOWPOSCHANGING are in the filter so that their absence is tested: a
  // window without WS_VISIBLE goes straight to WM_DESTROY.
  EXPECT_EQ(only(messagesFor(hidden), {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_DESTROY}),
            (std::vector<UINT>{WM_DESTROY}));
  ASSERT_TRUE(DestroyWindow(top));
  // WM_SHOWWINDOW is filtered for but not expected. That is the visible difference between the two
  // ways of hiding: the child above gets it, the top-level window gets the position messages
  // alone.
  EXPECT_EQ(only(messagesFor(top),
                 {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_DESTROY}));
}

TEST(WindowLifetime, ClassRegistrationIsPerInstanceAndChildNeedsParent) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"QXTestPerInstance";
  // The instance values serve as distinct keys. A class is found by its name together with the
  // instance, so 0x1000 and 0x2000 can each own the same name.
  wc.hInstance = reinterpret_cast<HINSTANCE>(0x1000);
  EXPECT_NE(RegisterClassExW(&wc), 0);
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLASS_ALREADY_EXISTS));
  wc.hInstance = reinterpret_cast<HINSTANCE>(0x2000);
  EXPECT_NE(RegisterClassExW(&wc), 0);  // same name, other module
  // No class was registered for 0x3000, so the lookup fails although the name exists twice under
  // other instances.
  EXPECT_EQ(CreateWindowExW(0, u"QXTestPerInstance", u"", 0, 0, 0, 1, 1, nullptr, nullptr,
                            reinterpret_cast<HINSTANCE>(0x3000), nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CANNOT_FIND_WND_CLASS));
  // With 0x1000 the class is found, which leaves WS_CHILD without a parent as the reason for the
  // failure. The different error code shows that this later check was reached.
  EXPECT_EQ(CreateWindowExW(0, u"QXTestPerInstance", u"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr,
                            reinterpret_cast<HINSTANCE>(0x1000), nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_TLW_WITH_WSCHILD));
}

TEST(WindowGeometry, SetWindowPosSendsSizeInsideTheCall) {
  LogReset reset;
  HWND top = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 100, 50, 400, 300);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 10, 20, 30, 40, 5);
  messageLog().clear();
  // SWP_NOMOVE makes the call ignore the 0, 0 position, so the child stays at 10, 20 and the size
  // alone changes. This is why no WM_MOVE is expected below.
  ASSERT_TRUE(
      SetWindowPos(child, nullptr, 0, 0, 120, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  auto seen =
      only(messagesFor(child), {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE});
  // WM_SIZE follows WM_WINDOWPOSCHANGED because DefWindowProc derives it from that message. A
  // procedure that keeps WM_WINDOWPOSCHANGED to itself would get no WM_SIZE.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}));
  auto size = std::find_if(messageLog().begin(), messageLog().end(),
                           [&](auto& m) { return m.hwnd == child && m.msg == WM_SIZE; });
  ASSERT_NE(size, messageLog().end());
  EXPECT_EQ(LOWORD(size->lParam), 120);
  EXPECT_EQ(HIWORD(size->lParam), 60);

  RECT r;
  GetWindowRect(child, &r);
  // GetWindowRect answers in screen coordinates: 100 + 10 = 110 across, 50 + 20 = 70 down, and 110
  // + 120 = 230 for the right edge. The sums hold because the parent's client area begins at its
  // window corner.
  EXPECT_EQ(r.left, 110);
  EXPECT_EQ(r.top, 70);
  EXPECT_EQ(r.right, 230);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 120);
  EXPECT_EQ(r.bottom, 60);
  POINT p{5, 5};
  // Client points of the child shift by the child's position in its parent: 5 + 10 = 15 and 5 + 20
  // = 25.
  MapWindowPoints(child, top, &p, 1);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 25);

  messageLog().clear();
  MoveWindow(child, 1, 2, 120, 60, TRUE);  // same size: a move only
  EXPECT_EQ(only(messagesFor(child), {WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_MOVE}));
  DestroyWindow(top);
}

// Answers WM_USER + 1 itself and forwards the rest to the procedure kept in the window's extra
// bytes at offset 0. That slot must be filled before another message reaches the window, as the
// forwarding has no fallback. The counter is static, so it runs on across windows; the first
// answer is 1001.
LRESULT subclassProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
  static int calls = 0;
  if (msg == WM_USER + 1) return 1000 + ++calls;
  WNDPROC previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, 0));
  return CallWindowProcW(previous, h, msg, w, l);
}

TEST(WindowData, SubclassingAndLongPointerSlots) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 10, 10);
  // SetWindowLongPtrW hands back the procedure it replaces. That value is the sole link to the old
  // behaviour, so it goes into slot 0 before messages are sent again.
  LONG_PTR old = SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclassProc));
  EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(loggingProc));
  SetWindowLongPtrW(w, 0, old);  // the class's extra bytes keep the previous procedure
  messageLog().clear();
  EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 1001);
  EXPECT_EQ(countOf(w, WM_USER + 1), 0);  // swallowed by the subclass
  SendMessageW(w, WM_USER + 2, 0, 0);
  EXPECT_EQ(countOf(w, WM_USER + 2), 1);  // passed on

  EXPECT_EQ(SetWindowLongPtrW(w, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_USERDATA), 42);
  // The extra bytes start out zeroed, and the slot at 8 is separate from the one at 0 that holds
  // the old procedure.
  EXPECT_EQ(GetWindowLongPtrW(w, 8), 0);
  SetWindowLongPtrW(w, 8, 0x1234);
  EXPECT_EQ(GetWindowLongPtrW(w, 8), 0x1234);
  // A pointer slot takes 8 bytes, so offset 8 is the last that fits into 16; offset 9 would end at
  // byte 17. Zero is also a legal stored value, so the last error is what tells failure from an
  // empty slot.
  EXPECT_EQ(GetWindowLongPtrW(w, 9), 0);  // beyond the 16 extra bytes
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_INDEX));

  LONG style = GetWindowLongW(w, GWL_STYLE);
  // The WS_DISABLED style bit is the enabled state itself, so writing the style has the same
  // effect on IsWindowEnabled as EnableWindow does.
  SetWindowLongW(w, GWL_STYLE, style | WS_DISABLED);
  EXPECT_FALSE(IsWindowEnabled(w));
  EXPECT_TRUE(EnableWindow(w, TRUE));  // it was disabled
  EXPECT_TRUE(IsWindowEnabled(w));
  DestroyWindow(w);
}

TEST(Messages, SentRunsAtOncePostedWaitsForTheLoopAndQuitEndsIt) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 10, 10);
  // Doubling the wParam makes the answer depend on the input, so 42 for 21 shows that the
  // procedure's result travels back through SendMessageW.
  messageHook() = [](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* r) {
    if (msg == WM_USER) {
      *r = LRESULT(wp * 2);
      return true;
    }
    return false;
  };
  messageLog().clear();
  EXPECT_EQ(SendMessageW(w, WM_USER, 21, 0), 42);
  EXPECT_EQ(countOf(w, WM_USER), 1);
  EXPECT_TRUE(PostMessageW(w, WM_USER + 5, 1, 0));
  EXPECT_TRUE(PostMessageW(w, WM_USER + 5, 2, 0));
  EXPECT_EQ(countOf(w, WM_USER + 5), 0);
  MSG m;
  // PM_NOREMOVE leaves the message in the queue. Were it removed here, the loop below would
  // collect {2, 3} in place of {1, 2, 3}.
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 5, WM_USER + 5, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 1u);
  PostQuitMessage(3);
  PostMessageW(w, WM_USER + 5, 3, 0);  // posted after the quit request, still delivered before it
  std::vector<WPARAM> got;
  BOOL r;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error. Comparing with > 0 ends the loop on
  // both, and the check for FALSE afterwards tells which of them it was.
  while ((r = GetMessageW(&m, nullptr, 0, 0)) > 0) {
    if (m.message == WM_USER + 5) {
      got.push_back(m.wParam);
    }
    DispatchMessageW(&m);
  }
  EXPECT_EQ(r, FALSE);
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 2, 3}));
  EXPECT_EQ(countOf(w, WM_USER + 5), 3);
  // The handle is checked when posting, so the failure shows at the call and nothing is queued for
  // a window that does not exist.
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x7777), WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_WINDOW_HANDLE));
  DestroyWindow(w);
}

// One thread posts, sends and posts to the thread while the other sits in GetMessageW. The loop
// must run before the join: the sender blocks until this thread handles its message, so joining
// first would leave both waiting for each other.
TEST(Messages, PostFromAnotherThreadWakesGetMessage) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 10, 10);
  DWORD mainThread = GetCurrentThreadId();
  std::atomic<int> handled{0};
  DWORD sentOnThread = 0;
  messageHook() = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg == WM_USER + 9) {
      sentOnThread = GetCurrentThreadId();
      *r = 77;
      return true;
    }
    if (msg == WM_USER + 8) ++handled;
    return false;
  };
  // Written by the other thread and read after join, which orders the two accesses, so it needs no
  // lock. The hook's variables are written on the thread that pumps.
  LRESULT sentResult = 0;
  std::thread other([&] {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(20));  // the main thread is waiting by now
    for (int i = 0; i < 100; ++i) PostMessageW(w, WM_USER + 8, WPARAM(i), 0);
    sentResult = SendMessageW(w, WM_USER + 9, 0, 0);  // runs on the window's thread
    // A message posted to a thread has no window, so DispatchMessageW has no procedure to call for
    // it. The loop has to notice it before dispatching.
    PostThreadMessageW(mainThread, WM_USER + 10, 5, 0);
    // Posted last, so the hundred numbered messages and the thread message have been taken from
    // the queue by the time it ends the loop.
    PostMessageW(w, WM_CLOSE, 0, 0);
  });
  MSG m;
  int received = 0;
  bool threadMessage = false;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == WM_USER + 8) {
      // received counts up from 0 in step with the posted wParam, so each comparison checks that
      // messages from one thread keep their order and that none is lost or doubled.
      EXPECT_EQ(m.wParam, WPARAM(received++));
    }
    if (m.message == WM_USER + 10) threadMessage = m.hwnd == nullptr && m.wParam == 5;
    if (m.message == WM_CLOSE) {
      // The dispatch before the break is needed: DefWindowProc destroys the window in answer to
      // WM_CLOSE.
      DispatchMessageW(&m);
      break;
    }
    DispatchMessageW(&m);
  }
  other.join();
  EXPECT_EQ(handled.load(), 100);
  EXPECT_TRUE(threadMessage);
  EXPECT_EQ(sentResult, 77);
  EXPECT_EQ(sentOnThread, mainThread);
  EXPECT_FALSE(IsWindow(w));  // WM_CLOSE reached DefWindowProc
  pumpMessages();
}

TEST(Input, FocusAndCaptureChangesAreAnnounced) {
  LogReset reset;
  HWND top = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 200, 200);
  HWND a = makeWindow(WS_CHILD | WS_VISIBLE, top, 0, 0, 50, 50, 1);
  HWND b = makeWindow(WS_CHILD | WS_VISIBLE, top, 60, 0, 50, 50, 2);
  messageLog().clear();
  SetFocus(a);  // activates the top-level window too, which takes the focus first
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), a);
  // The first SetFocus logged its own focus messages; without this the search for WM_KILLFOCUS
  // could stop at one of those.
  messageLog().clear();
  HWND prev = SetFocus(b);
  EXPECT_EQ(prev, a);
  auto kill = std::find_if(messageLog().begin(), messageLog().end(),
                           [&](auto& m) { return m.msg == WM_KILLFOCUS; });
  ASSERT_NE(kill, messageLog().end());
  EXPECT_EQ(kill->hwnd, a);
  EXPECT_EQ(reinterpret_cast<HWND>(kill->wParam), b);
  // The search begins at the WM_KILLFOCUS entry, so finding WM_SETFOCUS also proves that it came
  // later. Each of the two names the other window in its wParam.
  auto set = std::find_if(kill, messageLog().end(),
                          [&](auto& m) { return m.msg == WM_SETFOCUS && m.hwnd == b; });
  ASSERT_NE(set, messageLog().end());
  EXPECT_EQ(reinterpret_cast<HWND>(set->wParam), a);
  EnableWindow(b, FALSE);  // a disabled window loses the focus
  EXPECT_EQ(GetFocus(), nullptr);

  messageLog().clear();
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  // SetCapture returns the previous owner, and that owner learns the new one from the lParam of
  // WM_CAPTURECHANGED. On release the lParam is 0, as nobody takes over.
  EXPECT_EQ(SetCapture(top), a);
  ASSERT_EQ(countOf(a, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(reinterpret_cast<HWND>(messageLog().back().lParam), top);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(countOf(top, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(messageLog().back().lParam, 0);
  DestroyWindow(top);
}

TEST(Input, MouseGoesToTheWindowUnderItOrTheCaptureAndLeaveIsTracked) {
  LogReset reset;
  HWND top = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 200, 200);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 10, 10, 50, 50, 1);
  HWND disabled = makeWindow(WS_CHILD | WS_VISIBLE | WS_DISABLED, top, 100, 10, 50, 50, 2);
  messageLog().clear();
  // Injected positions are screen coordinates. The child's corner is at 100 + 10 = 110 both ways,
  // so 120, 125 arrives as client point 10, 15.
  ASSERT_TRUE(qxwinInjectMouse(WM_MOUSEMOVE, 120, 125, 0));
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, child, 0};
  pumpMessages();
  ASSERT_EQ(countOf(child, WM_MOUSEMOVE), 1);
  auto mv = std::find_if(messageLog().begin(), messageLog().end(),
                         [&](auto& m) { return m.msg == WM_MOUSEMOVE; });
  EXPECT_EQ(LOWORD(mv->lParam), 10);
  EXPECT_EQ(HIWORD(mv->lParam), 15);
  // Tracking is requested after the move was delivered, with the mouse inside the child. Asking
  // while the mouse is elsewhere would bring WM_MOUSELEAVE at once.
  EXPECT_TRUE(TrackMouseEvent(&t));
  TRACKMOUSEEVENT q{sizeof q, TME_QUERY, nullptr, 0};
  TrackMouseEvent(&q);
  EXPECT_EQ(q.hwndTrack, child);
  EXPECT_TRUE(q.dwFlags & TME_LEAVE);
  // The disabled child covers 200 to 250 across and 110 to 160 down on the screen, so 210, 120 is
  // inside it. The move also takes the mouse out of the tracked child, hence the single
  // WM_MOUSELEAVE.
  qxwinInjectMouse(WM_MOUSEMOVE, 210, 120, 0);  // over the disabled child: its parent gets it
  pumpMessages();
  EXPECT_EQ(countOf(child, WM_MOUSELEAVE), 1);
  EXPECT_EQ(countOf(disabled, WM_MOUSEMOVE), 0);
  EXPECT_EQ(countOf(top, WM_MOUSEMOVE), 1);

  SetCapture(child);
  // The point lies inside top but far outside child, so the press reaches child through the
  // capture alone.
  qxwinInjectMouse(WM_LBUTTONDOWN, 290, 290, 0);
  pumpMessages();
  ASSERT_EQ(countOf(child, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(messageLog().back().wParam & MK_LBUTTON, WPARAM(MK_LBUTTON));
  // GetKeyState returns a signed SHORT whose high bit means down, so a held key reads as negative
  // and a released one as zero or more. The low bit is the toggle state, which is why the released
  // case is not compared with 0.
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  qxwinInjectMouse(WM_LBUTTONUP, 290, 290, 0);
  ReleaseCapture();
  pumpMessages();
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  DestroyWindow(top);
}

TEST(Input, DisabledTopLevelWindowsGetNoMouseAndThreadWindowsAreListed) {
  LogReset reset;
  HWND owner = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 200, 200);
  HWND hidden = makeWindow(WS_POPUP, nullptr, 400, 100, 50, 50);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, owner, 0, 0, 10, 10, 1);
  HWND elsewhere = nullptr;
  std::thread other([&] { elsewhere = makeWindow(WS_POPUP, nullptr, 0, 0, 10, 10); });
  other.join();
  std::vector<HWND> listed;
  // The callback is a plain function pointer, so the lambda cannot capture and the vector travels
  // through the LPARAM. Returning TRUE asks for the next window; FALSE would end the listing
  // early.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&listed));
  EXPECT_NE(std::find(listed.begin(), listed.end(), owner), listed.end());
  // Listing does not depend on visibility: this window was made without WS_VISIBLE.
  EXPECT_NE(std::find(listed.begin(), listed.end(), hidden), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), child), listed.end())
      << "top-level windows only";
  EXPECT_EQ(std::find(listed.begin(), listed.end(), elsewhere), listed.end())
      << "this thread's only";

  EnableWindow(owner, FALSE);
  messageLog().clear();
  // A disabled child passes the mouse to its parent, but a disabled top-level window has no parent
  // to pass it to, so the injection reports that the press went nowhere.
  EXPECT_FALSE(qxwinInjectMouse(WM_LBUTTONDOWN, 150, 150, 0));
  qxwinInjectMouse(WM_LBUTTONUP, 150, 150, 0);
  pumpMessages();
  EXPECT_EQ(countOf(owner, WM_LBUTTONDOWN), 0) << "a disabled window gets no clicks";
  EnableWindow(owner, TRUE);
  EXPECT_TRUE(qxwinInjectMouse(WM_LBUTTONDOWN, 150, 150, 0));
  // The release is injected as well so that the button does not stay down in the key state for
  // whatever runs next.
  qxwinInjectMouse(WM_LBUTTONUP, 150, 150, 0);
  pumpMessages();
  EXPECT_EQ(countOf(owner, WM_LBUTTONDOWN), 1);
  DestroyWindow(owner);
  DestroyWindow(hidden);
  DestroyWindow(elsewhere);
}

int gTimerProcCalls = 0;
// A timer procedure gets no user pointer, so it counts in a global. A test that uses it must set
// the counter to zero first.
void countingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++gTimerProcCalls; }

TEST(WindowData, ThreadAndProcessOfAWindow) {
  LogReset reset;
  HWND w = makeWindow(WS_POPUP, nullptr, 0, 0, 10, 10);
  DWORD process = 0;
  EXPECT_EQ(GetWindowThreadProcessId(w, &process), GetCurrentThreadId());
  // The Win32 process id is the POSIX one, so the two can be compared and exchanged directly.
  EXPECT_EQ(process, static_cast<DWORD>(getpid()));
  EXPECT_EQ(GetCurrentProcessId(), process);
  DestroyWindow(w);
}

TEST(Timers, TickOnTheAdvancedClockAndStopAfterKill) {
  LogReset reset;
  // The clock now moves by qxwinAdvanceClock alone, which makes the tick counts exact however
  // slowly the test runs. The setting outlives the test and is therefore switched back at its end.
  qxwinSetManualClock(TRUE);
  HWND w = makeWindow(WS_OVERLAPPED, nullptr, 0, 0, 10, 10);
  DWORD t0 = GetTickCount();
  ASSERT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
  ASSERT_EQ(SetTimer(w, 2, 250, nullptr), 2u);
  gTimerProcCalls = 0;
  // Without a window the id passed in is not used; the call chooses one and returns it. That
  // value, with a null window, is what KillTimer needs later.
  UINT_PTR threadTimer = SetTimer(nullptr, 0, 200, countingTimerProc);
  ASSERT_NE(threadTimer, 0u);
  // Counts over the whole log, which is not cleared in this test, so the expected numbers below
  // are running totals.
  auto ticks = [&](UINT_PTR id) {
    int n = 0;
    for (auto& m : messageLog())
      if (m.hwnd == w && m.msg == WM_TIMER && m.wParam == id) ++n;
    return n;
  };
  pumpMessages();
  EXPECT_EQ(ticks(1), 0);  // the clock stands still
  // WM_TIMER does not pile up: several missed intervals yield a single message. The clock
  // therefore moves in steps shorter than the shortest interval, with a pump after each.
  for (int step = 0; step < 10; ++step) {
    qxwinAdvanceClock(50);
    pumpMessages();
  }
  EXPECT_EQ(GetTickCount() - t0, 500u);
  // After 500 ms the 100 ms timer fired at 100, 200, 300, 400 and 500, the 250 ms timer at 250 and
  // 500, and the 200 ms thread timer at 200 and 400.
  EXPECT_EQ(ticks(1), 5);
  EXPECT_EQ(ticks(2), 2);
  EXPECT_EQ(gTimerProcCalls, 2);
  EXPECT_TRUE(KillTimer(w, 1));
  EXPECT_FALSE(KillTimer(w, 1));
  for (int step = 0; step < 10; ++step) {
    qxwinAdvanceClock(50);
    pumpMessages();
  }
  EXPECT_EQ(ticks(1), 5);
  // Another 500 ms add ticks at 750 and 1000 to the two before, while the killed timer stays at 5.
  EXPECT_EQ(ticks(2), 4);
  SetTimer(w, 2, 100, nullptr);  // setting again re-arms with the new interval
  qxwinAdvanceClock(100);
  pumpMessages();
  EXPECT_EQ(ticks(2), 5);
  KillTimer(nullptr, threadTimer);
  DestroyWindow(w);  // its timers go with it
  // One second would be enough for timer 2 to fire had it outlived its window, so a pump that
  // handles 0 messages shows that it is gone.
  qxwinAdvanceClock(1000);
  EXPECT_EQ(pumpMessages(), 0);
  qxwinSetManualClock(FALSE);
}

TEST(Painting, PaintComesWhenTheQueueIsEmptyAndBeginPaintValidates) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  // The first painting after creation is drained here, so the log afterwards holds just what the
  // next invalidation causes.
  pumpMessages();
  messageLog().clear();
  // The window is invalidated before the message is posted, so seeing WM_USER + 3 first shows that
  // painting waits for posted messages, not that it was requested later.
  InvalidateRect(w, nullptr, TRUE);
  PostMessageW(w, WM_USER + 3, 0, 0);
  pumpMessages();
  auto seen = only(messagesFor(w), {WM_USER + 3, WM_PAINT, WM_ERASEBKGND});
  // WM_ERASEBKGND comes after WM_PAINT because BeginPaint sends it while WM_PAINT is being
  // handled.
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 3, WM_PAINT, WM_ERASEBKGND}));
  RECT u;
  EXPECT_FALSE(GetUpdateRect(w, &u, FALSE));
  ShowWindow(w, SW_HIDE);
  InvalidateRect(w, nullptr, FALSE);
  messageLog().clear();
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_PAINT), 0);  // hidden windows are not painted
  DestroyWindow(w);
}

// RDW_ERASENOW erases at once and leaves the painting to the queue.
TEST(Painting, EraseNowErasesWithoutPainting) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  // Does the painting left over from creation, so that the invalidation below starts from an empty
  // update region.
  UpdateWindow(w);
  messageLog().clear();
  InvalidateRect(w, nullptr, TRUE);
  ASSERT_TRUE(RedrawWindow(w, nullptr, nullptr, RDW_ERASENOW));
  EXPECT_EQ(only(messagesFor(w), {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_ERASEBKGND}));
  RECT u;
  EXPECT_TRUE(GetUpdateRect(w, &u, FALSE)) << "the update region waits for WM_PAINT";
  pumpMessages();
  EXPECT_EQ(only(messagesFor(w), {WM_PAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));  // erased once only
  messageLog().clear();
  InvalidateRect(w, nullptr, TRUE);
  RedrawWindow(w, nullptr, nullptr, RDW_ERASENOW | RDW_UPDATENOW);
  // With both flags the painting runs first and erases from within BeginPaint, so nothing is left
  // for RDW_ERASENOW and the background is erased once.
  EXPECT_EQ(only(messagesFor(w), {WM_PAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  DestroyWindow(w);
}

TEST(Screen, MonitorsAndWorkArea) {
  // Each entry is the full rectangle followed by the work area. The first monitor loses 40 rows at
  // the bottom and the second 30 at the top, so a mix-up of the two would show in the numbers.
  QXWIN_MONITOR_DESC mons[2] = {{{0, 0, 1000, 800}, {0, 0, 1000, 760}},
                                {{1000, 0, 2000, 800}, {1000, 30, 2000, 800}}};
  ASSERT_TRUE(qxwinSetMonitors(mons, 2));
  LogReset reset;
  HWND w = makeWindow(WS_POPUP, nullptr, 1500, 100, 100, 100);
  MONITORINFO mi{};
  // GetMonitorInfoW goes by cbSize to tell which structure it was given, so it must be set before
  // the call.
  mi.cbSize = sizeof mi;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), &mi));
  EXPECT_EQ(mi.rcWork.top, 30);
  EXPECT_EQ(mi.dwFlags, 0u);
  // The point is on neither monitor. The flag decides what that means: null with
  // MONITOR_DEFAULTTONULL, the primary monitor with MONITOR_DEFAULTTOPRIMARY.
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), nullptr);
  GetMonitorInfoW(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTOPRIMARY), &mi);
  EXPECT_EQ(mi.dwFlags, DWORD(MONITORINFOF_PRIMARY));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  // SPI_GETWORKAREA answers for the primary monitor, so the bottom is 760 although the window is
  // on the other one.
  EXPECT_EQ(work.bottom, 760);
  DestroyWindow(w);
  // The monitor layout outlives the test, so a single 1920 by 1080 monitor is set before leaving.
  QXWIN_MONITOR_DESC def{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
  qxwinSetMonitors(&def, 1);
}

// DefWindowProc offers WM_SETCURSOR to the parent of a child first; only when the parent
// declines does the child's class cursor apply.
TEST(Input, SetCursorGoesToTheParentFirst) {
  LogReset reset;
  HWND top = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 200, 200);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 10, 10, 50, 50, 1);
  HCURSOR parents = LoadCursorW(nullptr, IDC_WAIT);
  bool parentDecides = true;
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* out) {
    // parentDecides is captured by reference, so clearing it later makes the same hook decline
    // without being installed again.
    if (h != top || msg != WM_SETCURSOR || !parentDecides) return false;
    SetCursor(parents);
    *out = TRUE;
    return true;
  };
  SetCursor(nullptr);
  LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  // The TRUE set by the parent's hook comes back through the child's DefWindowProc, which tells
  // the sender that the cursor is settled.
  EXPECT_EQ(SendMessageW(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), hit), TRUE);
  EXPECT_EQ(GetCursor(), parents);
  ASSERT_EQ(countOf(top, WM_SETCURSOR), 1);
  for (auto& m : messageLog()) {
    if (m.hwnd == top && m.msg == WM_SETCURSOR) {
      EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(child));  // the window under the mouse
    }
  }
  parentDecides = false;  // the test class has no cursor: nobody sets one
  SetCursor(nullptr);
  EXPECT_EQ(SendMessageW(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child), hit), FALSE);
  // The log was not cleared, so 2 is the earlier request plus this one: the parent is asked even
  // when it then declines.
  EXPECT_EQ(countOf(top, WM_SETCURSOR), 2);
  EXPECT_EQ(GetCursor(), nullptr);
  DestroyWindow(top);
}

// Typed keys become characters by the Shift state of their own message (not the live
// state at the time of the pump), and toggle keys flip on each press.
TEST(Input, KeyStateAndTranslation) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 10, 10);
  SetFocus(w);
  // The low bit is the toggle state. It may be on or off when the test starts, so the checks
  // compare with this value, not with a fixed one.
  const bool capsWasOn = GetKeyState(VK_CAPITAL) & 1;
  messageLog().clear();
  auto press = [](int vk) {
    qxwinInjectKey(vk, TRUE);
    qxwinInjectKey(vk, FALSE);
  };
  qxwinInjectKey(VK_SHIFT, TRUE);
  press('A');
  qxwinInjectKey(VK_SHIFT, FALSE);
  press('B');
  qxwinInjectKey(VK_SHIFT, TRUE);  // still down when the queue is pumped
  press('3');
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  pumpMessages();
  qxwinInjectKey(VK_SHIFT, FALSE);
  pumpMessages();
  std::u16string typed;
  for (auto& m : messageLog())
    if (m.hwnd == w && m.msg == WM_CHAR) typed += char16_t(m.wParam);
  // Shift was down for A, up for B and down again for 3, giving "Ab#". Going by the live state at
  // the pump, where Shift is down, would give a capital B.
  EXPECT_EQ(typed, u"Ab#");
  // The five presses are Shift, A, B, Shift and 3; releases arrive as WM_KEYUP and do not count.
  EXPECT_EQ(countOf(w, WM_KEYDOWN), 5);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  press(VK_CAPITAL);
  pumpMessages();
  EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, !capsWasOn);
  // The second press puts Caps Lock back as it was found, so later tests that type are not
  // affected.
  press(VK_CAPITAL);
  pumpMessages();
  EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, capsWasOn);
  DestroyWindow(w);
}

// GetKeyState answers the key state as of the input message being handled; the live state
// is GetAsyncKeyState's.
TEST(Input, KeyStateIsTheOneOfTheMessageBeingHandled) {
  LogReset reset;
  HWND w = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  SetFocus(w);
  pumpMessages();
  std::vector<std::pair<UINT, bool>> shiftSeen;  // message, GetKeyState(VK_SHIFT) down
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
    // The state is sampled inside the handler because it belongs to the message being handled;
    // after the pump it would read as up for all three.
    if (h == w && (msg == WM_LBUTTONDOWN || msg == WM_KEYDOWN || msg == WM_KEYUP))
      shiftSeen.push_back({msg, GetKeyState(VK_SHIFT) < 0});
    return false;
  };
  qxwinInjectKey(VK_SHIFT, TRUE);
  qxwinInjectMouse(WM_LBUTTONDOWN, 10, 10, 0);
  qxwinInjectKey(VK_SHIFT, FALSE);
  // All three events are queued, yet neither function reports Shift as down: GetKeyState has not
  // reached the press, and GetAsyncKeyState is already past the release.
  EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "nothing taken from the queue yet";
  EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
  pumpMessages();
  auto down = std::find_if(messageLog().begin(), messageLog().end(),
                           [](auto& m) { return m.msg == WM_LBUTTONDOWN; });
  ASSERT_NE(down, messageLog().end());
  EXPECT_TRUE(down->wParam & MK_SHIFT);
  // The state includes the effect of the message itself, so Shift reads as down during its own
  // WM_KEYDOWN and as up during its own WM_KEYUP.
  EXPECT_EQ(shiftSeen, (std::vector<std::pair<UINT, bool>>{
                           {WM_KEYDOWN, true}, {WM_LBUTTONDOWN, true}, {WM_KEYUP, false}}));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  qxwinInjectMouse(WM_LBUTTONUP, 10, 10, 0);
  pumpMessages();
  DestroyWindow(w);
}

// Posted messages come before queued input, and mouse moves waiting in a row become one.
TEST(Input, PostedMessagesComeFirstAndMouseMovesAreCoalesced) {
  LogReset reset;
  HWND w = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  SetFocus(w);
  pumpMessages();
  messageLog().clear();
  qxwinInjectMouse(WM_MOUSEMOVE, 10, 10, 0);
  qxwinInjectMouse(WM_MOUSEMOVE, 20, 20, 0);
  qxwinInjectMouse(WM_MOUSEMOVE, 30, 31, 0);
  // The key ends the run of waiting moves. The three before it merge into one at 30, 31; the move
  // to 40, 40 stays separate, as merging across the key would change the order of input.
  qxwinInjectKey('B', TRUE);
  qxwinInjectMouse(WM_MOUSEMOVE, 40, 40, 0);
  PostMessageW(w, WM_APP, 0, 0);
  pumpMessages();
  EXPECT_EQ(only(messagesFor(w), {WM_APP, WM_MOUSEMOVE, WM_KEYDOWN}),
            (std::vector<UINT>{WM_APP, WM_MOUSEMOVE, WM_KEYDOWN, WM_MOUSEMOVE}));
  auto move = std::find_if(messageLog().begin(), messageLog().end(),
                           [](auto& m) { return m.msg == WM_MOUSEMOVE; });
  ASSERT_NE(move, messageLog().end());
  EXPECT_EQ(LOWORD(move->lParam), 30) << "the last position of the coalesced moves";
  EXPECT_EQ(HIWORD(move->lParam), 31);
  qxwinInjectKey('B', FALSE);
  pumpMessages();
  DestroyWindow(w);
}

TEST(Messages, MsgWaitWakesForEventsAndForMessages) {
  LogReset reset;
  HANDLE ev = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(ev, nullptr);
  // The event is auto-reset and unsignalled and no message is waiting, so neither source can end
  // the wait before its 10 ms are over.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, FALSE, 10, QS_ALLINPUT), DWORD(WAIT_TIMEOUT));
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SetEvent(ev);
  });
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, FALSE, INFINITE, QS_ALLINPUT), DWORD(WAIT_OBJECT_0));
  setter.join();
  EXPECT_EQ(WaitForSingleObject(ev, 0), DWORD(WAIT_TIMEOUT));  // auto-reset by the wait
  // Taken here because the same call inside the lambda would give the poster's own id.
  DWORD me = GetCurrentThreadId();
  std::thread poster([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostThreadMessageW(me, WM_USER + 20, 0, 0);
  });
  // The result names the source: WAIT_OBJECT_0 plus the index for a handle, and WAIT_OBJECT_0 plus
  // the number of handles for the message queue. With one handle a message gives + 1.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &ev, FALSE, INFINITE, QS_ALLINPUT),
            DWORD(WAIT_OBJECT_0 + 1));
  poster.join();
  MSG m;
  // The wait reports the message but leaves it in the queue, so it has to be taken out here.
  EXPECT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 20, WM_USER + 20, PM_REMOVE));
  EXPECT_TRUE(CloseHandle(ev));
  EXPECT_FALSE(CloseHandle(ev));
}

TEST(Input, HoverArrivesAfterTheMouseRestsOnTheClock) {
  LogReset reset;
  qxwinSetManualClock(TRUE);
  HWND w = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 300, 300, 50, 50);
  qxwinInjectMouse(WM_MOUSEMOVE, 310, 310, 0);
  pumpMessages();
  TRACKMOUSEEVENT t{sizeof t, TME_HOVER, w, 100};
  ASSERT_TRUE(TrackMouseEvent(&t));
  qxwinAdvanceClock(60);
  pumpMessages();
  // 60 ms have passed since the request, short of the 100 ms asked for.
  EXPECT_EQ(countOf(w, WM_MOUSEHOVER), 0);
  qxwinInjectMouse(WM_MOUSEMOVE, 312, 311, 0);  // moving starts the wait again
  qxwinAdvanceClock(60);
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_MOUSEHOVER), 0);
  // 120 ms have passed since the request but 60 since the last move. These 50 bring the rest to
  // 110 ms, enough for the hover.
  qxwinAdvanceClock(50);
  pumpMessages();
  ASSERT_EQ(countOf(w, WM_MOUSEHOVER), 1);
  // The position is in client coordinates, 312 - 300 = 12, and is that of the last move.
  EXPECT_EQ(LOWORD(messageLog().back().lParam), 12);
  qxwinAdvanceClock(500);
  pumpMessages();
  EXPECT_EQ(countOf(w, WM_MOUSEHOVER), 1);  // once per request
  // The parent is a live window, so this refusal has nothing to do with a missing parent as in the
  // class test.
  EXPECT_EQ(CreateWindowExW(0, u"EDIT", u"", WS_CHILD | ES_MULTILINE, 0, 0, 10, 10, w, nullptr,
                            nullptr, nullptr),
            nullptr);
  DestroyWindow(w);
  qxwinSetManualClock(FALSE);
}

// Code-page conversions: invalid UTF-8 is refused when asked to, the default character
// is the caller's, and UTF-8 takes no default character.
TEST(Text, ConversionFlagsAndDefaultCharacter) {
  WCHAR wide[16];
  const char bad[] = "a\xC3(b";  // a lead byte without its continuation
  // Five characters: a, the replacement for the lone lead byte, the bracket, b and the terminator,
  // which a length of -1 includes. The bracket survives, so the bad byte alone is replaced.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bad, -1, wide, 16), 5);
  EXPECT_EQ(wide[1], u'\uFFFD');
  // Clears the last error so that a value left by an earlier call cannot satisfy the check below.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bad, -1, wide, 16), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
  // a replacement character written out in the text is valid
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "x\xEF\xBF\xBD", -1, wide, 16), 3);

  char narrow[16];
  BOOL used = FALSE;
  // The text holds one character the ANSI code page lacks and one real question mark. With "#" as
  // default they come out apart, as "A#?"; with the built-in default both read as "?", and just
  // the used flag tells them apart.
  const WCHAR* text = u"A\u4E2D?";
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 16, "#", &used), 4);
  EXPECT_STREQ(narrow, "A#?");
  EXPECT_TRUE(used);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, narrow, 16, nullptr, &used), 4);
  EXPECT_STREQ(narrow, "A??");
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"plain", -1, narrow, 16, nullptr, &used), 6);
  // The call writes the flag in both cases, so the TRUE left from the line before is replaced.
  EXPECT_FALSE(used);

  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, 16, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
  // 1 byte for A, 3 for the Chinese character, 1 for the question mark and 1 for the terminator
  // make 6.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, 16, nullptr, nullptr), 6);
  const WCHAR lone[] = {u'a', 0xD800, u'b', 0};  // an unpaired surrogate
  // The lone surrogate becomes the replacement character, 3 bytes in UTF-8, so 1 + 3 + 1 + 1 = 6.
  // With the strict flag below it fails the call instead.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, -1, narrow, 16, nullptr, nullptr), 6);
  SetLastError(0);
  EXPECT_EQ(
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, narrow, 16, nullptr, nullptr),
      0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
}

}  // namespace

// Fixed memory is its own handle; moveable memory keeps its handle when it grows.
TEST(GlobalMemory, FixedIsThePointerAndMoveableKeepsItsHandle) {
  HGLOBAL fixed = GlobalAlloc(GPTR, 8);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  static_cast<char*>(fixed)[7] = 'x';
  EXPECT_EQ(GlobalSize(fixed), 8u);
  EXPECT_EQ(GlobalReAlloc(fixed, 4096, 0), nullptr) << "fixed memory may not move";
  // For a fixed block this flag permits a move to another address. The old pointer must not be
  // used after success; the contents, marked in the last byte, come along.
  HGLOBAL moved = GlobalReAlloc(fixed, 4096, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(static_cast<char*>(moved)[7], 'x');
  // GlobalFree returns null on success and the handle itself on failure.
  EXPECT_EQ(GlobalFree(moved), nullptr);

  HGLOBAL h = GlobalAlloc(GHND, 4);
  auto* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  // A moveable handle is not an address. The memory is reached through GlobalLock, and the pointer
  // holds until the unlock.
  EXPECT_NE(static_cast<void*>(p), h);
  p[3] = 'y';
  EXPECT_EQ(GlobalReAlloc(h, 4096, GMEM_ZEROINIT), nullptr) << "locked memory does not move";
  GlobalUnlock(h);
  ASSERT_EQ(GlobalReAlloc(h, 4096, GMEM_ZEROINIT), h);
  // The block may have moved while it was unlocked, so the pointer is fetched again. Byte 3 is
  // kept from before, and the added bytes up to 4095 are zero because of GMEM_ZEROINIT.
  p = static_cast<char*>(GlobalLock(h));
  EXPECT_EQ(p[3], 'y');
  EXPECT_EQ(p[4095], 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

// A stream writing past the end grows the caller's block under its handle: the handle, the
// stream's clones and the caller's later GlobalFree all stay valid.
TEST(GlobalMemory, StreamWritesGrowTheCallersBlock) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 2);
  std::memcpy(GlobalLock(h), "ab", 2);
  GlobalUnlock(h);
  IStream* s = nullptr;
  // FALSE leaves the block with the caller: releasing the stream does not free it, so the
  // GlobalFree at the end is both allowed and needed.
  ASSERT_EQ(CreateStreamOnHGlobal(h, FALSE, &s), S_OK);
  IStream* clone = nullptr;
  // The clone shares the bytes but has its own position. It is made before the seek, so it still
  // stands at 0 when the first stream writes.
  ASSERT_EQ(s->Clone(&clone), S_OK);
  LARGE_INTEGER end{};
  end.QuadPart = 2;
  s->Seek(end, STREAM_SEEK_SET, nullptr);
  std::string more(5000, 'z');
  ULONG written = 0;
  ASSERT_EQ(s->Write(more.data(), ULONG(more.size()), &written), S_OK);
  EXPECT_EQ(written, more.size());
  HGLOBAL now = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(s, &now), S_OK);
  EXPECT_EQ(now, h);
  // The write began at 2 and added 5000 bytes, so the block is 5002 bytes long.
  EXPECT_EQ(GlobalSize(h), 5002u);
  // One byte more than is read and zeroed beforehand, which ends the text for the string
  // comparison.
  char head[4] = {};
  ULONG got = 0;
  ASSERT_EQ(clone->Read(head, 3, &got), S_OK);
  EXPECT_STREQ(head, "abz");
  clone->Release();
  s->Release();
  EXPECT_EQ(GlobalFree(h), nullptr);
}

// Queue status bits as on Windows 8 and later, where input includes touch and pointer input.
TEST(Messages, QueueStatusBitsOfCurrentWindows) {
  EXPECT_EQ(QS_INPUT, 0x1C07);
  EXPECT_EQ(QS_ALLEVENTS, 0x1CBF);
  // The two masks differ by QS_SENDMESSAGE: 0x1CBF | 0x40 = 0x1CFF.
  EXPECT_EQ(QS_ALLINPUT, 0x1CFF);
}

// GetMessage and PeekMessage take WM_QUIT whatever range they filter for.
TEST(Messages, QuitIsRetrievedWhateverTheFilter) {
  PostQuitMessage(7);
  MSG m{};
  // PM_REMOVE uses up this quit request, so the 8 checked below can come from the second one
  // alone.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  PostQuitMessage(8);
  // Both calls filter for ranges without WM_QUIT. Were the filter applied to it, this call would
  // block for good instead of returning FALSE.
  EXPECT_EQ(GetMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST), FALSE);
  EXPECT_EQ(m.wParam, 8u);
}

// SetFocus refuses a disabled window and a window inside a disabled parent: it answers null
// and the focus stays where it was.
TEST(Input, SetFocusRefusesDisabledWindows) {
  LogReset reset;
  HWND top = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 200, 200);
  HWND panel = makeWindow(WS_CHILD | WS_VISIBLE, top, 0, 0, 100, 100, 1);
  HWND inner = makeWindow(WS_CHILD | WS_VISIBLE, panel, 0, 0, 50, 50, 2);
  HWND other = makeWindow(WS_CHILD | WS_VISIBLE, top, 100, 0, 50, 50, 3);
  // Puts the focus on a window outside the panel, so that disabling the panel or its child does
  // not itself move the focus.
  SetFocus(other);
  ASSERT_EQ(GetFocus(), other);
  EnableWindow(inner, FALSE);
  EXPECT_EQ(SetFocus(inner), nullptr);
  EXPECT_EQ(GetFocus(), other);
  EnableWindow(inner, TRUE);
  // The inner window is enabled again and just its parent is disabled, so the refusal must come
  // from looking up the chain of parents.
  EnableWindow(panel, FALSE);
  messageLog().clear();
  EXPECT_EQ(SetFocus(inner), nullptr);
  EXPECT_EQ(GetFocus(), other);
  // A refused request has no side effects: the window that keeps the focus is not told that it
  // lost it.
  EXPECT_EQ(countOf(other, WM_KILLFOCUS), 0);
  EnableWindow(panel, TRUE);
  EXPECT_EQ(SetFocus(inner), other);
  EXPECT_EQ(GetFocus(), inner);
  DestroyWindow(top);
}

// Keys pressed while no window has the focus go to the active window as system keys.
TEST(Input, KeysWithoutAFocusGoToTheActiveWindowAsSystemKeys) {
  LogReset reset;
  HWND w = makeWindow(WS_OVERLAPPED | WS_VISIBLE, nullptr, 0, 0, 10, 10);
  SetActiveWindow(w);
  // Takes the focus away but leaves the window active, the state in which keys have no focus
  // window to go to.
  SetFocus(nullptr);
  ASSERT_EQ(GetActiveWindow(), w);
  messageLog().clear();
  qxwinInjectKey('K', TRUE);
  qxwinInjectKey('K', FALSE);
  pumpMessages();
  EXPECT_EQ(only(messagesFor(w), {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
  // The same key with the focus in place gives the ordinary messages, so the difference comes from
  // the focus and not from the key.
  SetFocus(w);
  messageLog().clear();
  qxwinInjectKey('K', TRUE);
  qxwinInjectKey('K', FALSE);
  pumpMessages();
  EXPECT_EQ(only(messagesFor(w), {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP}),
            (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  DestroyWindow(w);
}

// DefWindowProc turns a released right button (client point made a screen point), a released
// menu key and Shift+F10 (both at -1, -1) into WM_CONTEXTMENU, which a child hands to its
// parent with the child's handle.
TEST(Messages, DefWindowProcMakesContextMenuRequests) {
  LogReset reset;
  HWND top = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 100, 50, 200, 200);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 20, 30, 50, 50, 1);
  // An expected value of 0 means that no menu is requested; no case asks for one at point 0, 0.
  // The child's corner is at 120, 80 on the screen, so client point 5, 6 becomes 125, 86. The
  // non-client message already carries screen coordinates, so 300, 400 passes unchanged.
  struct Case {
    UINT msg;
    WPARAM w;
    LPARAM l;
    bool shift;
    LPARAM expected;
  } cases[] = {
      {WM_RBUTTONUP, 0, MAKELPARAM(5, 6), false, MAKELPARAM(125, 86)},
      {WM_NCRBUTTONUP, HTBORDER, MAKELPARAM(300, 400), false, MAKELPARAM(300, 400)},
      {WM_KEYUP, VK_APPS, 0, false, LPARAM(-1)},
      {WM_SYSKEYDOWN, VK_F10, 0, true, LPARAM(-1)},
      {WM_SYSKEYDOWN, VK_F10, 0, false, 0},  // F10 alone is the menu bar's key
      {WM_KEYUP, 'A', 0, false, 0},
  };
  for (const Case& c : cases) {
    messageLog().clear();
    // The messages are sent, not taken from the input queue, so no injected key would update the
    // state in time. Shift is set directly and cleared after each case, which keeps the cases
    // independent.
    qxwinSetKeyState(VK_SHIFT, c.shift);
    SendMessageW(child, c.msg, c.w, c.l);
    qxwinSetKeyState(VK_SHIFT, FALSE);
    std::vector<LoggedMessage> menus;
    for (auto& m : messageLog())
      if (m.msg == WM_CONTEXTMENU) menus.push_back(m);
    if (c.expected == 0) {
      EXPECT_TRUE(menus.empty()) << c.msg;
      continue;
    }
    ASSERT_EQ(menus.size(), 2u) << c.msg;  // the child, then its parent
    EXPECT_EQ(menus[0].hwnd, child);
    EXPECT_EQ(menus[1].hwnd, top);
    for (auto& m : menus) {
      // The parent sees the child's handle, not its own, so a handler there can tell where the
      // request came from.
      EXPECT_EQ(reinterpret_cast<HWND>(m.wParam), child);
      EXPECT_EQ(m.lParam, c.expected) << c.msg;
    }
  }
  DestroyWindow(top);
}

// UpdateWindow paints the window and its children that wait for painting, parents first.
TEST(Painting, UpdateWindowPaintsWaitingChildren) {
  LogReset reset;
  HWND top = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  HWND child = makeWindow(WS_CHILD | WS_VISIBLE, top, 10, 10, 20, 20, 1);
  HWND hidden = makeWindow(WS_CHILD, top, 40, 40, 20, 20, 2);
  pumpMessages();
  InvalidateRect(top, nullptr, TRUE);
  // The hidden child is invalidated on its own account, so its absence from the result is due to
  // its being hidden and not to a lack of anything to paint.
  InvalidateRect(hidden, nullptr, TRUE);
  messageLog().clear();
  EXPECT_TRUE(UpdateWindow(top));
  std::vector<HWND> painted;
  for (auto& m : messageLog())
    if (m.msg == WM_PAINT) painted.push_back(m.hwnd);
  // The visible child was not invalidated directly; its WM_PAINT shows that invalidating the
  // parent reaches it. No pump runs in between, so both were painted inside UpdateWindow.
  EXPECT_EQ(painted, (std::vector<HWND>{top, child}));
  DestroyWindow(top);
}

// HWND_TOP keeps a window that is not topmost below the topmost ones; HWND_NOTOPMOST ends the
// topmost state and places the window just below the remaining topmost ones; HWND_BOTTOM
// ends it too. The order is read from the window under a shared point.
TEST(WindowGeometry, TopmostWindowsStayAboveTheOthers) {
  HWND tip = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  HWND a = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  HWND b = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  // Limits each call to the stacking order. SWP_NOACTIVATE matters because activating a window
  // could raise it and blur the result.
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  auto topmost = [](HWND h) { return (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
  ASSERT_TRUE(SetWindowPos(tip, HWND_TOPMOST, 0, 0, 0, 0, keep));
  ASSERT_TRUE(SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, keep));
  // The order is now tip, a, b: HWND_TOP lifted a above b, but not above the topmost tip.
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), tip);
  EXPECT_EQ(GetWindow(tip, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  ASSERT_TRUE(SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, keep));  // not topmost: stays
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  ASSERT_TRUE(SetWindowPos(tip, HWND_NOTOPMOST, 0, 0, 0, 0, keep));
  EXPECT_FALSE(topmost(tip));
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), tip);  // above the others still
  // The order goes from tip, a, b to a, tip, b, and the next call makes it tip, b, a.
  ASSERT_TRUE(SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, keep));
  ASSERT_TRUE(SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, keep));
  EXPECT_FALSE(topmost(a));
  EXPECT_EQ(WindowFromPoint(POINT{10, 10}), tip);
  for (HWND h : {tip, a, b}) DestroyWindow(h);
}

// WindowFromPoint looks through windows of this thread that answer HTTRANSPARENT: to the
// sibling below, else to the parent.
TEST(Input, WindowFromPointLooksThroughTransparentWindows) {
  LogReset reset;
  HWND top = makeWindow(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 200);
  HWND lower = makeWindow(WS_CHILD | WS_VISIBLE, top, 0, 0, 100, 100, 1);
  HWND upper = makeWindow(WS_CHILD | WS_VISIBLE, top, 0, 0, 100, 100, 2);
  // Raised explicitly so that the test does not depend on where a new child is placed among its
  // siblings.
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  std::vector<HWND> transparent;
  // WindowFromPoint asks by WM_NCHITTEST, so the list decides which windows let the point through
  // and can be changed between calls.
  messageHook() = [&](HWND h, UINT msg, WPARAM, LPARAM, LRESULT* r) {
    if (msg != WM_NCHITTEST ||
        std::find(transparent.begin(), transparent.end(), h) == transparent.end())
      return false;
    *r = HTTRANSPARENT;
    return true;
  };
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), upper);
  transparent = {upper};
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), lower);
  transparent = {upper, lower};
  // With both siblings transparent the parent answers for the point itself. The point 150, 150
  // below gives the same window without passing through a child, as the children end at 100.
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), top);
  EXPECT_EQ(WindowFromPoint(POINT{150, 150}), top);
  transparent = {upper, lower, top};
  // With top transparent too, no window is left to answer. This needs the point to be free of
  // other windows, so tests must destroy the ones they make.
  EXPECT_EQ(WindowFromPoint(POINT{50, 50}), nullptr);
  DestroyWindow(top);
}
