// Window and thread timers.
#include <algorithm>

#include "CoreState.h"
#include "qxwin_test.h"

using namespace qxwin;

// ====================================================================== timers
QXWIN_FN UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  if (hwnd) {
    Window* w = checkedWindow(hwnd);
    if (!w) return 0;
    if (notCallersWindow(w)) return 0;
  }
  // A request of 0 therefore fires after 10 ms, not at once.
  if (elapse < 10) elapse = 10;  // USER_TIMER_MINIMUM
  if (elapse > 0x7FFFFFFF) elapse = 0x7FFFFFFF;
  uint64_t due = nowMs() + elapse;
  auto& timers = S().timers;
  if (!hwnd) {
    // Without a window, an id only finds a timer that the calling thread already has. Any other id
    // is not taken over: the timer gets a fresh number, and callers must keep the returned one.
    if (id) {
      for (Timer& t : timers)
        if (!t.hwnd && t.id == id && t.thread == q->thread) {
          t.interval = elapse;
          t.proc = proc;
          t.due = due;
          wakeAllLocked();
          return id;
        }
    }
    id = S().nextThreadTimerId++;
    timers.push_back(Timer{nullptr, id, elapse, proc, q->thread, due});
    wakeAllLocked();
    return id;
  }
  // Setting a window's timer again replaces its interval and procedure and restarts the wait, so
  // no second entry arises.
  for (Timer& t : timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = elapse;
      t.proc = proc;
      t.due = due;
      wakeAllLocked();
      // 0 is a valid id for a window timer but means failure as an answer, so 1 is returned for
      // it.
      return id ? id : 1;
    }
  timers.push_back(Timer{hwnd, id, elapse, proc, q->thread, due});
  wakeAllLocked();
  return id ? id : 1;
}

QXWIN_FN BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  Lock lk(S().m);
  auto& timers = S().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  // Killing a timer a second time ends here with an error, as its entry is already gone.
  if (it == timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  // a WM_TIMER already posted for it is not delivered (the system removes it too)
  if (ThreadQueue* q = queueFor(myQueue()->thread)) {
    auto& p = q->posted;
    p.erase(std::remove_if(p.begin(), p.end(),
                           [&](const MSG& m) {
                             return m.message == WM_TIMER && m.hwnd == hwnd && m.wParam == id;
                           }),
            p.end());
  }
  return TRUE;
}
