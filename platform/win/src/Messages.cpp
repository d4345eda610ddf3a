// Message queues: sending across threads, posting, retrieval in Windows order, dispatch,
// registered messages and the translation of keys into characters.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "CoreState.h"
#include "qxwin_test.h"

namespace qxwin {

// The caller must hold S().m, and go on holding it while using the result: a thread that ends
// deletes its queue under that lock. Gives null for a thread that has no queue yet or has already
// ended.
ThreadQueue* queueFor(DWORD thread) {
  auto it = S().queues.find(thread);
  return it == S().queues.end() ? nullptr : it->second;
}

// Needs S().m held. Every queue is woken, not just one, so each waiting loop must check its own
// condition again after a wake.
void wakeAllLocked() {
  for (auto& [thread, q] : S().queues) q->cv.notify_all();
}

namespace {
// One queue per thread, made on first use and removed when the thread ends.
struct QueueHolder {
  ThreadQueue* q = nullptr;
  // Runs at thread exit, with S().m held to the end. The queue leaves the map before it is
  // deleted, so queueFor can no longer hand it out. Messages still waiting in it are marked done
  // without being delivered; otherwise their senders would sleep in sendMessage for good.
  ~QueueHolder() {
    if (!q) return;
    Lock l(S().m);
    S().queues.erase(q->thread);
    for (SentMessage* sm : q->sent) sm->done = true;
    wakeAllLocked();
    delete q;
  }
};
thread_local QueueHolder tQueue;
}  // namespace

// Ids count up from 1 in the order in which threads first ask, and are not the operating system's
// thread ids. A thread keeps its id for life, and window ownership and queue lookup both compare
// it.
DWORD currentThread() {
  static std::atomic<DWORD> next{1};
  thread_local DWORD id = next++;
  return id;
}

// Gives the calling thread's queue, making and registering it on the first call. Until then the
// thread cannot be posted to, as queueFor finds nothing for it.
ThreadQueue* myQueue() {
  if (!tQueue.q) {
    auto* q = new ThreadQueue();
    q->thread = currentThread();
    Lock l(S().m);
    // A new queue starts from the shared key state; later it changes only as peekOnce removes
    // input.
    q->keys = S().keys;
    S().queues[q->thread] = q;
    tQueue.q = q;
  }
  return tQueue.q;
}

// True means the caller should refuse the operation, with the last error already set. The window
// must not be null.
bool notCallersWindow(Window* w) {
  if (w->thread == myQueue()->thread) return false;
  SetLastError(ERROR_ACCESS_DENIED);
  return true;
}

namespace {
// Each message listed here needs its own case in callProc. One without a case would reach the
// default branch, which reads lParam as a creation record.
bool isTextMessage(UINT msg) {
  return msg == WM_SETTEXT || msg == WM_GETTEXT || msg == WM_NCCREATE || msg == WM_CREATE ||
         msg == WM_CHAR;
}
}  // namespace

// Calls a window procedure, converting text between the caller's and the procedure's
// character sets for the messages that carry text.
LRESULT callProc(WNDPROC proc, bool procUnicode, bool callerUnicode, HWND hwnd, UINT msg, WPARAM w,
                 LPARAM l) {
  if (!proc) return 0;
  if (procUnicode == callerUnicode || !isTextMessage(msg)) return proc(hwnd, msg, w, l);
  switch (msg) {
    case WM_SETTEXT: {
      if (!l) return proc(hwnd, msg, w, l);
      if (callerUnicode) {
        // The converted string is a local that lives just as long as the call, so a procedure that
        // wants to keep the text must copy it.
        std::string n = toNarrow(reinterpret_cast<const WCHAR*>(l), CP_ACP);
        return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(n.c_str()));
      }
      std::u16string n = toWide(reinterpret_cast<const char*>(l), -1, CP_ACP);
      return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(n.c_str()));
    }
    case WM_GETTEXT: {
      if (!l || w == 0) return proc(hwnd, msg, w, l);
      if (callerUnicode) {
        // A character may take two bytes in the ANSI code page, so the buffer is sized for that
        // plus a terminator: room for 10 wide characters gives 22 bytes. The procedure's own
        // return value is dropped, because it counts in its units and not in the caller's.
        std::vector<char> buf(w * 2 + 2, 0);
        proc(hwnd, msg, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
        return copyTextOut<WCHAR>(toWide(buf.data(), -1, CP_ACP), reinterpret_cast<WCHAR*>(l),
                                  size_t(w));
      }
      std::vector<WCHAR> buf(w + 1, 0);
      proc(hwnd, msg, buf.size(), reinterpret_cast<LPARAM>(buf.data()));
      return copyTextOut<char>(toNarrow(buf.data(), CP_ACP), reinterpret_cast<char*>(l), size_t(w));
    }
    case WM_CHAR: {
      if (callerUnicode) {
        std::string n = toNarrow(std::u16string(1, char16_t(w)), CP_ACP);
        // The cast through unsigned char stops sign extension: byte 0xE9 arrives as 0xE9, not as a
        // value with all its upper bits set. If the text converts to several bytes, just the first
        // is passed.
        return proc(hwnd, msg, WPARAM(static_cast<unsigned char>(n[0])), l);
      }
      char c = char(w);
      std::u16string n = toWide(std::string_view(&c, 1), CP_ACP);
      return proc(hwnd, msg, WPARAM(n[0]), l);
    }
    default: {  // WM_NCCREATE, WM_CREATE: the names in the creation record
      if (!l) return proc(hwnd, msg, w, l);
      if (callerUnicode) {
        CREATESTRUCTA cs;
        // Both record forms differ only in the type of their two string pointers, so the whole
        // record is copied and those two are then replaced. The procedure works on this copy, and
        // what it changes there does not reach the caller's record.
        std::memcpy(&cs, reinterpret_cast<void*>(l), sizeof cs);
        auto* src = reinterpret_cast<CREATESTRUCTW*>(l);
        std::string name = src->lpszName ? toNarrow(src->lpszName, CP_ACP) : std::string();
        // A class given as an atom is a small number in the pointer's place. It must not be read
        // as a string, so it is passed on unconverted.
        std::string cls =
            IS_INTRESOURCE(src->lpszClass) ? std::string() : toNarrow(src->lpszClass, CP_ACP);
        cs.lpszName = src->lpszName ? name.c_str() : nullptr;
        cs.lpszClass =
            IS_INTRESOURCE(src->lpszClass) ? reinterpret_cast<LPCSTR>(src->lpszClass) : cls.c_str();
        return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(&cs));
      }
      CREATESTRUCTW cs;
      std::memcpy(&cs, reinterpret_cast<void*>(l), sizeof cs);
      auto* src = reinterpret_cast<CREATESTRUCTA*>(l);
      std::u16string name = src->lpszName ? toWide(src->lpszName, -1, CP_ACP) : std::u16string();
      std::u16string cls =
          IS_INTRESOURCE(src->lpszClass) ? std::u16string() : toWide(src->lpszClass, -1, CP_ACP);
      cs.lpszName = src->lpszName ? name.c_str() : nullptr;
      cs.lpszClass =
          IS_INTRESOURCE(src->lpszClass) ? reinterpret_cast<LPCWSTR>(src->lpszClass) : cls.c_str();
      return proc(hwnd, msg, w, reinterpret_cast<LPARAM>(&cs));
    }
  }
}

// Delivers a message to a window synchronously: directly on the window's thread, or
// handed to that thread and waited for.
LRESULT sendMessage(HWND hwnd, UINT msg, WPARAM w, LPARAM l, bool unicode) {
  WNDPROC proc;
  bool procUnicode;
  DWORD thread;
  {
    // The procedure, its character set and the owning thread are copied out under the lock, which
    // is released before any window code runs.
    Lock lk(S().m);
    Window* win = checkedWindow(hwnd);
    if (!win) return 0;
    proc = win->proc;
    procUnicode = win->procUnicode;
    thread = win->thread;
  }
  ThreadQueue* mine = myQueue();
  if (thread == mine->thread) {
    return callProc(proc, procUnicode, unicode, hwnd, msg, w, l);
  }
  // The record lives on this stack and the target queue holds only a pointer to it. This function
  // therefore may not leave the wait before done is set, and there is no timeout.
  SentMessage sm{hwnd, msg, w, l, unicode};
  Lock lk(S().m);
  ThreadQueue* target = queueFor(thread);
  // The target thread may have ended since the window was looked up, as the lock was released in
  // between.
  if (!target) return 0;
  target->sent.push_back(&sm);
  target->cv.notify_all();
  while (!sm.done) {
    // While waiting, this thread still serves messages sent to it. Without this, two threads
    // sending to each other would deadlock: A waits for B, whose window procedure sends to a
    // window of A and waits for A.
    if (!mine->sent.empty()) {
      lk.unlock();
      processIncomingSent(mine);
      lk.lock();
      continue;
    }
    mine->cv.wait(lk);
  }
  return sm.result;
}

void processIncomingSent(ThreadQueue* q) {
  for (;;) {
    SentMessage* sm;
    WNDPROC proc = nullptr;
    bool procUnicode = true;
    {
      Lock lk(S().m);
      if (q->sent.empty()) return;
      sm = q->sent.front();
      // Taken off the list before the call, so that a procedure which itself retrieves messages or
      // sends does not deliver the same one twice.
      q->sent.pop_front();
      // The window may have gone since the message was queued. The sender then gets 0, but is
      // still released below.
      Window* win = findWindow(sm->hwnd);
      if (win) {
        proc = win->proc;
        procUnicode = win->procUnicode;
      }
    }
    // A counter rather than a flag, because deliveries nest when a procedure sends or retrieves
    // messages. InSendMessage reads it.
    ++q->sendDepth;
    LRESULT r =
        proc ? callProc(proc, procUnicode, sm->unicode, sm->hwnd, sm->msg, sm->wParam, sm->lParam)
             : 0;
    --q->sendDepth;
    Lock lk(S().m);
    sm->result = r;
    // The result is stored before done, both under the lock. Once the lock is released the sender
    // may return and its record is gone, so sm must not be touched after that.
    sm->done = true;
    wakeAllLocked();  // the sender, whichever thread it is
  }
}

LRESULT send(HWND hwnd, UINT msg, WPARAM w, LPARAM l) { return sendMessage(hwnd, msg, w, l, true); }

bool alive(HWND hwnd) {
  Lock lk(S().m);
  return findWindow(hwnd) != nullptr;
}

}  // namespace qxwin

using namespace qxwin;

// ====================================================================== messages
QXWIN_FN LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  return sendMessage(hwnd, msg, w, l, true);
}
QXWIN_FN LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  return sendMessage(hwnd, msg, w, l, false);
}

namespace {
// Queues a message without waiting for it to be handled. Time and cursor position are those of
// posting, not of retrieval. A thread that has never used its queue counts as an invalid thread
// id.
bool postTo(DWORD thread, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  Lock lk(S().m);
  ThreadQueue* q = queueFor(thread);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return false;
  }
  if (q->posted.size() >= 10000) {  // the default per-queue limit
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return false;
  }
  MSG m{hwnd, msg, w, l, DWORD(nowMs()), S().cursor};
  q->posted.push_back(m);
  q->cv.notify_all();
  return true;
}
}  // namespace

QXWIN_FN BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  // Without a window the message goes to the caller's own queue, which myQueue makes if needed.
  if (!hwnd) return postTo(myQueue()->thread, nullptr, msg, w, l) ? TRUE : FALSE;
  DWORD thread;
  {
    Lock lk(S().m);
    Window* win = checkedWindow(hwnd);
    if (!win) return FALSE;
    thread = win->thread;
  }
  return postTo(thread, hwnd, msg, w, l) ? TRUE : FALSE;
}

QXWIN_FN BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  return PostMessageW(hwnd, msg, w, l);
}

QXWIN_FN BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM w, LPARAM l) {
  return postTo(threadId, nullptr, msg, w, l) ? TRUE : FALSE;
}
QXWIN_FN BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM w, LPARAM l) {
  return PostThreadMessageW(threadId, msg, w, l);
}

QXWIN_FN void PostQuitMessage(int exitCode) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  // Quit is a flag, not a queued message. peekOnce reports it after posted messages and input, and
  // repeated calls before then yield one WM_QUIT with the latest exit code.
  q->quit = true;
  q->quitCode = exitCode;
  q->cv.notify_all();
}

namespace {

// A window handle of -1 accepts only messages without a window, null accepts all, and any other
// handle accepts that window and its children. A range of 0 to 0 means no limit on the message
// number.
bool inFilter(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
  if (hwnd == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (hwnd) {
    if (m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  }
  if (lo == 0 && hi == 0) return true;
  return m.message >= lo && m.message <= hi;
}

bool rangeHas(UINT msg, UINT lo, UINT hi) {
  return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi);
}

// Timers and hover of this thread that fall due now, as messages.
bool dueTimerMessage(ThreadQueue* q, HWND hwnd, UINT lo, UINT hi, bool remove, MSG* out) {
  uint64_t now = nowMs();
  if (S().trackHover && S().hoverDue && now >= S().hoverDue && rangeHas(WM_MOUSEHOVER, lo, hi)) {
    Window* w = findWindow(S().trackHover);
    if (w && w->thread == q->thread) {
      POINT p = S().cursor;
      POINT o = clientScreenOrigin(w);
      *out = MSG{w->handle, WM_MOUSEHOVER, 0, MAKELPARAM(p.x - o.x, p.y - o.y), DWORD(now), p};
      if (remove) {
        S().trackHover = nullptr;
        S().hoverDue = 0;
      }
      return true;
    }
  }
  if (!rangeHas(WM_TIMER, lo, hi)) return false;
  for (Timer& t : S().timers) {
    if (t.thread != q->thread || t.due > now) continue;
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), DWORD(now), S().cursor};
    if (!inFilter(m, hwnd, lo, hi)) continue;
    // The next tick counts from now, not from the missed due time, so late ticks merge into one.
    // With an interval of 100, due at 1000 and fetched at 1350, one message results and the next
    // is due at 1450.
    if (remove) t.due = now + t.interval;
    *out = m;
    return true;
  }
  return false;
}


// One look at the queue in Windows order: sent messages (handled here), posted messages,
// input, quit, paint, timers.
bool peekOnce(ThreadQueue* q, MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  processIncomingSent(q);
  Lock lk(S().m);
  for (size_t i = 0; i < q->posted.size(); ++i) {
    MSG m = q->posted[i];
    if (!inFilter(m, hwnd, lo, hi)) continue;
    *msg = m;
    if (remove & PM_REMOVE) q->posted.erase(q->posted.begin() + ptrdiff_t(i));
    q->lastTime = msg->time;
    q->lastPos = msg->pt;
    return true;
  }
  for (size_t i = 0; i < q->input.size(); ++i) {
    MSG m = q->input[i].msg;
    if (m.message & kRawMouse) {
      MSG probe = m;
      // The marker bit would make every range test fail, so the filter is tried on a copy without
      // it.
      probe.message &= 0xFFFF;
      if (!inFilter(probe, hwnd, lo, hi)) continue;
      ThreadQueue::Input taken = q->input[i];
      // The entry is taken out while the lock is released for the conversion, so nothing else can
      // pick it up meanwhile. This happens even for a peek that does not remove.
      q->input.erase(q->input.begin() + ptrdiff_t(i));
      lk.unlock();
      bool ok = convertRawMouse(&taken.msg);
      lk.lock();
      // The queue may have become shorter in the meantime, hence the limit on the position. Input
      // that fails to convert is dropped.
      if (ok) q->input.insert(q->input.begin() + ptrdiff_t(std::min(i, q->input.size())), taken);
      lk.unlock();
      // The search starts afresh, because the queues may have changed while the lock was released
      // and the converted message may no longer fit the filter.
      return peekOnce(q, msg, hwnd, lo, hi, remove);
    }
    if (!inFilter(m, hwnd, lo, hi)) continue;
    *msg = m;
    if (remove & PM_REMOVE) {
      // The key state recorded with this input becomes the thread's state only now that it is
      // removed. TranslateMessage depends on this: it sees Shift as it was for this key, even if
      // the user has since released it.
      q->keys = q->input[i].keys;
      q->input.erase(q->input.begin() + ptrdiff_t(i));
    }
    q->lastTime = msg->time;
    q->lastPos = msg->pt;
    return true;
  }
  if (q->quit) {  // whatever the filter, as GetMessage and PeekMessage do on Windows
    *msg = MSG{nullptr, WM_QUIT, WPARAM(q->quitCode), 0, DWORD(nowMs()), S().cursor};
    if (remove & PM_REMOVE) q->quit = false;
    return true;
  }
  // WM_PAINT is made up from the state of the windows, not stored. Since it belongs to a window,
  // the filter for messages without one skips it.
  if (rangeHas(WM_PAINT, lo, hi) && hwnd != reinterpret_cast<HWND>(-1)) {
    Window* w = findPaintWindow(S().topLevel, q->thread, hwnd);
    if (!w) w = findPaintWindow(S().messageOnly, q->thread, hwnd);
    if (w) {
      *msg = MSG{w->handle, WM_PAINT, 0, 0, DWORD(nowMs()), S().cursor};
      if (remove & PM_REMOVE) w->internalPaint = false;
      return true;
    }
  }
  if (dueTimerMessage(q, hwnd, lo, hi, (remove & PM_REMOVE) != 0, msg)) {
    q->lastTime = msg->time;
    return true;
  }
  return false;
}

// Needs S().m held. UINT64_MAX means that nothing is scheduled.
uint64_t nextDue(ThreadQueue* q) {
  uint64_t d = UINT64_MAX;
  for (const Timer& t : S().timers)
    if (t.thread == q->thread) d = std::min(d, t.due);
  if (S().trackHover && S().hoverDue) d = std::min(d, S().hoverDue);
  return d;
}

void waitForInput(ThreadQueue* q) {
  Lock lk(S().m);
  // Checked under the same lock that senders and posters hold, so a message arriving after
  // peekOnce looked is noticed here instead of being slept through.
  if (!q->posted.empty() || !q->input.empty() || !q->sent.empty() || q->quit) return;
  uint64_t due = nextDue(q);
  // A manual clock does not advance by itself, so a timed sleep would be meaningless; the wait
  // then ends by a wake of the queue. The function may return with nothing to fetch, and callers
  // have to look again.
  if (due == UINT64_MAX || S().manualClock) {
    q->cv.wait(lk);
    return;
  }
  uint64_t now = nowMs();
  if (due <= now) return;
  q->cv.wait_for(lk, std::chrono::milliseconds(due - now));
}

QXWIN_IDLE_HOOK gIdleHook = nullptr;
void* gIdleHookContext = nullptr;

bool idleQueue(ThreadQueue* q) {
  Lock lk(S().m);
  return q->posted.empty() && q->input.empty() && q->sent.empty() && !q->quit;
}

// True when nothing can fill the queue by time alone: no timer falls due (or the clock is
// manual), so only another thread, or the idle hook, could end the wait.
bool waitHasNoEnd(ThreadQueue* q) {
  Lock lk(S().m);
  return nextDue(q) == UINT64_MAX || S().manualClock;
}

// Gives -1 for bad arguments, FALSE for WM_QUIT and TRUE otherwise, so a loop that tests only for
// non-zero keeps running on an error.
BOOL getMessage(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return -1;
  }
  ThreadQueue* q = myQueue();
  for (;;) {
    if (peekOnce(q, msg, hwnd, lo, hi, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    const QXWIN_IDLE_HOOK hook = gIdleHook;
    // The hook runs with no lock taken here, so it may post messages. A non-zero answer means look
    // again at once; zero lets the thread sleep.
    if (hook && idleQueue(q) && hook(gIdleHookContext, waitHasNoEnd(q) ? TRUE : FALSE)) continue;
    waitForInput(q);
  }
}

}  // namespace

QXWIN_FN void qxwinSetIdleHook(QXWIN_IDLE_HOOK hook, void* context) {
  gIdleHookContext = context;
  gIdleHook = hook;
}

QXWIN_FN BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  return getMessage(msg, hwnd, lo, hi);
}
QXWIN_FN BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi) {
  return getMessage(msg, hwnd, lo, hi);
}

QXWIN_FN BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  if (!msg) return FALSE;
  return peekOnce(myQueue(), msg, hwnd, lo, hi, remove) ? TRUE : FALSE;
}
QXWIN_FN BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT lo, UINT hi, UINT remove) {
  return PeekMessageW(msg, hwnd, lo, hi, remove);
}

QXWIN_FN BOOL WaitMessage(void) {
  ThreadQueue* q = myQueue();
  processIncomingSent(q);
  waitForInput(q);
  return TRUE;
}

namespace qxwin {
// Takes the lock itself, for callers that do not use wakeAllLocked under a lock of their own.
void wakeAllQueues() {
  Lock lk(S().m);
  wakeAllLocked();
}
}  // namespace qxwin

QXWIN_FN DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms,
                                         DWORD wakeMask) {
  if (count > 0 && !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  ThreadQueue* const mine = myQueue();
  auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(ms == INFINITE ? 0 : ms);
  // Held across the checks and given up only inside the waits, so no wake is lost between them.
  // GetQueueStatus locks S().m again on this thread, so the mutex has to be re-entrant.
  Lock lk(S().m);
  for (;;) {
    int ready = eventsReady(count, handles, waitAll != FALSE);
    if (ready == -2) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    if (ready >= 0) return WAIT_OBJECT_0 + DWORD(ready);
    // Objects are checked before the queue and win when both are ready. The index just past the
    // last handle stands for the queue: with 3 handles, WAIT_OBJECT_0 + 3.
    if (HIWORD(GetQueueStatus(wakeMask)) & wakeMask) return WAIT_OBJECT_0 + count;
    if (ms == 0) return WAIT_TIMEOUT;
    // wake for timers that fall due on the real clock as well
    auto until = ms == INFINITE ? std::chrono::steady_clock::time_point::max() : deadline;
    uint64_t due = nextDue(mine);
    if (due != UINT64_MAX && !S().manualClock) {
      uint64_t now = nowMs();
      auto timerAt =
          std::chrono::steady_clock::now() + std::chrono::milliseconds(due > now ? due - now : 0);
      until = std::min(until, timerAt);
    }
    // With no limit at all the plain wait is used, rather than a timed wait up to the largest time
    // point.
    if (until == std::chrono::steady_clock::time_point::max()) mine->cv.wait(lk);
    else mine->cv.wait_until(lk, until);
    if (ms != INFINITE && std::chrono::steady_clock::now() >= deadline) {
      // One last look, as an object or message may have arrived just as the time ran out.
      ready = eventsReady(count, handles, waitAll != FALSE);
      if (ready >= 0) return WAIT_OBJECT_0 + DWORD(ready);
      if (HIWORD(GetQueueStatus(wakeMask)) & wakeMask) return WAIT_OBJECT_0 + count;
      return WAIT_TIMEOUT;
    }
  }
}

QXWIN_FN DWORD GetQueueStatus(UINT flags) {
  ThreadQueue* q = myQueue();
  Lock lk(S().m);
  DWORD st = 0;
  auto classify = [&](const MSG& m) {
    UINT msg = m.message & 0xFFFF;  // mouse input waits with a marker bit
    // The order of tests matters: WM_MOUSEMOVE lies just below WM_LBUTTONDOWN, and the wheel falls
    // into the button range. A posted WM_CHAR counts as a key.
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) st |= QS_KEY;
    else if (msg == WM_MOUSEMOVE) st |= QS_MOUSEMOVE;
    else if (msg >= WM_LBUTTONDOWN && msg <= WM_MOUSELAST) st |= QS_MOUSEBUTTON;
    else st |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  };
  for (const MSG& m : q->posted) classify(m);
  for (const auto& in : q->input) classify(in.msg);
  if (!q->sent.empty()) st |= QS_SENDMESSAGE;
  if (nextDue(q) <= nowMs()) st |= QS_TIMER;
  if (findPaintWindow(S().topLevel, q->thread, nullptr)) st |= QS_PAINT;
  st &= flags;
  // Both halves carry the same bits: what is waiting now, with no record of what is new since the
  // last call.
  return MAKELONG(st, st);
}

QXWIN_FN LONG GetMessageTime(void) { return LONG(myQueue()->lastTime); }
QXWIN_FN DWORD GetMessagePos(void) {
  POINT p = myQueue()->lastPos;
  // Coordinates are cut to 16 bits, x in the low half. An x of -5 is stored as 0xFFFB, so readers
  // must take each half as signed.
  return MAKELONG(WORD(p.x), WORD(p.y));
}
QXWIN_FN BOOL InSendMessage(void) { return myQueue()->sendDepth > 0 ? TRUE : FALSE; }

namespace {
LRESULT dispatch(const MSG* msg, bool unicode) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    bool known = false;
    {
      Lock lk(S().m);
      // The callback address comes from the message, which may outlive its timer. It is called
      // only if a timer with the same window, id and procedure still exists, and after the lock is
      // released.
      for (const Timer& t : S().timers)
        if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) known = true;
    }
    if (known) proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  WNDPROC proc;
  bool procUnicode;
  {
    Lock lk(S().m);
    Window* w = checkedWindow(msg->hwnd);
    if (!w) return 0;
    if (w->thread != myQueue()->thread) {
      SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
      return 0;
    }
    proc = w->proc;
    procUnicode = w->procUnicode;
  }
  if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) relayToTooltips(msg);
  LRESULT r =
      callProc(proc, procUnicode, unicode, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    // a window that did not validate during WM_PAINT is validated here so that it
    // does not receive WM_PAINT forever (as the system does for windows without BeginPaint)
    Lock lk(S().m);
    if (Window* w = findWindow(msg->hwnd)) w->internalPaint = false;
  }
  return r;
}
}  // namespace

QXWIN_FN LRESULT DispatchMessageW(const MSG* msg) { return dispatch(msg, true); }
QXWIN_FN LRESULT DispatchMessageA(const MSG* msg) { return dispatch(msg, false); }

QXWIN_FN LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!proc) return 0;
  return proc(hwnd, msg, w, l);
}
QXWIN_FN LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (!proc) return 0;
  return proc(hwnd, msg, w, l);
}

QXWIN_FN UINT RegisterWindowMessageW(LPCWSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string key(name);
  // Names are compared without regard to case, so "Refresh" and "REFRESH" give the same id. Ids
  // come from the shared nextAtom counter and are the same for every thread.
  for (auto& c : key) c = foldCase(c);
  Lock lk(S().m);
  auto it = S().registeredMessages.find(key);
  if (it != S().registeredMessages.end()) return it->second;
  UINT id = S().nextAtom++;
  S().registeredMessages[key] = id;
  return id;
}
QXWIN_FN UINT RegisterWindowMessageA(LPCSTR name) {
  // Null is passed on so that the wide form sets the error, as it does for an empty name.
  if (!name) return RegisterWindowMessageW(nullptr);
  std::u16string n = toWide(name, -1, CP_ACP);
  return RegisterWindowMessageW(n.c_str());
}

// ---------------------------------------------------------------- translation of keys
namespace {
// Gives the character for a key as on a US keyboard, or -1 if it has none. With Ctrl only letters
// yield one, a control code: Ctrl+C gives 67 - 65 + 1 = 3.
int charForKey(int vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    // Shift and Caps Lock cancel each other. Key codes equal the capitals, so 32 is added for a
    // small letter: 65 becomes 97.
    return (shift != caps) ? vk : vk + 32;
  }
  if (ctrl) return -1;
  // The digit indexes the string of shifted symbols, so Shift+2 gives '@'.
  if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : vk;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + vk - VK_NUMPAD0;
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return 8;
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
    default: return -1;
  }
}
}  // namespace

QXWIN_FN BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_KEYUP &&
      msg->message != WM_SYSKEYUP)
    return FALSE;
  if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) return TRUE;
  ThreadQueue* q = myQueue();
  bool shift, caps, ctrl;
  {
    Lock lk(S().m);
    // Bit 0x80 means the key is held down; bit 0x01 is the toggle state, which is what counts for
    // Caps Lock.
    shift = q->keys[VK_SHIFT] & 0x80;
    caps = q->keys[VK_CAPITAL] & 0x01;
    ctrl = q->keys[VK_CONTROL] & 0x80;
  }
  int ch = charForKey(int(msg->wParam), shift, caps, ctrl);
  // The result says that this was a key message, not that a character was made.
  if (ch < 0) return TRUE;
  UINT m = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  Lock lk(S().m);
  // Put at the front so that the character is retrieved before messages posted earlier, directly
  // after its key. It keeps the key's time and position. No wake is needed, as the queue belongs
  // to the running thread.
  q->posted.push_front(MSG{msg->hwnd, m, WPARAM(ch), msg->lParam, msg->time, msg->pt});
  return TRUE;
}
