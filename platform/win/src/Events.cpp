// Kernel event objects: CreateEventW/A, OpenEventW/A, SetEvent, ResetEvent, the waits
// and CloseHandle. An unnamed event lives in this process; a named one is shared with
// other processes through named_events.cpp, and its handles within one process are one
// object with a count.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "WinInternal.h"
#include "NamedEvents.h"

using namespace qxwin;

namespace {

struct EventObj {
  bool manual = false;
  bool signaled = false;  // unnamed events; a named one keeps its state in its FIFO
  int refs = 1;
  std::u16string name;
  int fifo = -1;  // named events
};

std::mutex gEventMutex;
std::map<std::u16string, EventObj*>& gNamedEvents = *new std::map<std::u16string, EventObj*>();
std::unordered_set<EventObj*>& gEvents = *new std::unordered_set<EventObj*>();  // live events
// One eventfd per running wait: SetEvent of an unnamed event wakes them all.
std::unordered_set<int>& gWaiters = *new std::unordered_set<int>();

EventObj* eventOf(HANDLE h) {
  auto* e = static_cast<EventObj*>(h);
  return gEvents.count(e) ? e : nullptr;
}

// The event of a handle, or null with ERROR_INVALID_HANDLE.
EventObj* eventOrError(HANDLE h) {
  EventObj* e = eventOf(h);
  if (!e) SetLastError(ERROR_INVALID_HANDLE);
  return e;
}

bool isSet(const EventObj* e) { return e->fifo >= 0 ? named::isSet(e->fifo) : e->signaled; }

// Takes the event's signal for a satisfied wait (auto-reset events reset); false when
// another process was first.
bool take(EventObj* e) {
  if (e->manual) return isSet(e);
  if (e->fifo >= 0) return named::claim(e->fifo);
  if (!e->signaled) return false;
  e->signaled = false;
  return true;
}

void give(EventObj* e) {
  if (e->fifo >= 0) named::signal(e->fifo);
  else e->signaled = true;
}

// Under gEventMutex. -2: a handle is not an event; -1: not ready; otherwise the index of
// the signalled event (0 when all are signalled with waitAll).
int readyLocked(DWORD count, const HANDLE* handles, bool waitAll) {
  std::vector<EventObj*> events(count);
  for (DWORD i = 0; i < count; ++i)
    if (!(events[i] = eventOf(handles[i]))) return -2;
  if (!waitAll) {
    for (DWORD i = 0; i < count; ++i)
      if (isSet(events[i]) && take(events[i])) return int(i);
    return -1;
  }
  if (count == 0 || !std::all_of(events.begin(), events.end(), isSet)) return -1;
  std::vector<EventObj*> taken;
  for (EventObj* e : events) {
    if (std::find(taken.begin(), taken.end(), e) != taken.end()) continue;
    if (!take(e)) {  // lost to another process: give back what was taken
      for (EventObj* t : taken)
        if (!t->manual) give(t);
      return -1;
    }
    taken.push_back(e);
  }
  return 0;
}

void wakeWaitersLocked() {
  for (int fd : gWaiters) {
    uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(fd, &one, sizeof one);
  }
}

HANDLE createEvent(BOOL manualReset, BOOL initialState, LPCWSTR name, bool create) {
  std::unique_lock<std::mutex> lk(gEventMutex);
  if (name && *name) {
    auto it = gNamedEvents.find(name);
    if (it != gNamedEvents.end()) {
      ++it->second->refs;
      SetLastError(create ? ERROR_ALREADY_EXISTS : NO_ERROR);
      return it->second;
    }
    named::Opened opened = named::open(name, create, manualReset != FALSE, initialState != FALSE);
    if (opened.fd < 0) {
      SetLastError(opened.error);
      return nullptr;
    }
    auto* e = new EventObj();
    e->manual = opened.manual;
    e->name = name;
    e->fifo = opened.fd;
    gEvents.insert(e);
    gNamedEvents[e->name] = e;
    SetLastError(create && opened.existed ? ERROR_ALREADY_EXISTS : NO_ERROR);
    return e;
  }
  if (!create) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* e = new EventObj();
  e->manual = manualReset;
  e->signaled = initialState;
  gEvents.insert(e);
  SetLastError(NO_ERROR);
  return e;
}

}  // namespace

QXWIN_FN HANDLE CreateEventW(void*, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  return createEvent(manualReset, initialState, name, true);
}

QXWIN_FN HANDLE CreateEventA(void* sa, BOOL manualReset, BOOL initialState, LPCSTR name) {
  if (!name) return CreateEventW(sa, manualReset, initialState, nullptr);
  std::u16string w = toWide(name, -1, CP_ACP);
  return CreateEventW(sa, manualReset, initialState, w.c_str());
}

QXWIN_FN HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name) {
  return createEvent(FALSE, FALSE, name, false);
}

QXWIN_FN HANDLE OpenEventA(DWORD access, BOOL inherit, LPCSTR name) {
  if (!name) return OpenEventW(access, inherit, nullptr);
  std::u16string w = toWide(name, -1, CP_ACP);
  return OpenEventW(access, inherit, w.c_str());
}

QXWIN_FN BOOL SetEvent(HANDLE h) {
  {
    std::lock_guard<std::mutex> lk(gEventMutex);
    EventObj* e = eventOrError(h);
    if (!e) return FALSE;
    give(e);
    wakeWaitersLocked();
  }
  wakeAllQueues();  // a message loop may wait for it too
  return TRUE;
}

QXWIN_FN BOOL ResetEvent(HANDLE h) {
  std::lock_guard<std::mutex> lk(gEventMutex);
  EventObj* e = eventOrError(h);
  if (!e) return FALSE;
  if (e->fifo >= 0) named::reset(e->fifo);
  else e->signaled = false;
  return TRUE;
}

QXWIN_FN DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms == INFINITE ? 0 : ms);
  const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return WAIT_FAILED;
  }
  std::unique_lock<std::mutex> lk(gEventMutex);
  gWaiters.insert(wake);
  DWORD result = WAIT_TIMEOUT;
  for (;;) {
    int ready = readyLocked(count, handles, waitAll != FALSE);
    if (ready == -2) {
      SetLastError(ERROR_INVALID_HANDLE);
      result = WAIT_FAILED;
      break;
    }
    if (ready >= 0) {
      result = WAIT_OBJECT_0 + DWORD(ready);
      break;
    }
    int timeout = -1;
    if (ms != INFINITE) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      timeout = int(left);
    }
    // Named events are signalled by other processes too: watch their FIFOs.
    std::vector<pollfd> fds{{wake, POLLIN, 0}};
    for (DWORD i = 0; i < count; ++i)
      if (EventObj* e = eventOf(handles[i]); e && e->fifo >= 0) fds.push_back({e->fifo, POLLIN, 0});
    lk.unlock();
    ::poll(fds.data(), fds.size(), timeout);
    uint64_t drained = 0;
    [[maybe_unused]] auto n = ::read(wake, &drained, sizeof drained);
    lk.lock();
  }
  gWaiters.erase(wake);
  lk.unlock();
  ::close(wake);
  return result;
}

QXWIN_FN DWORD WaitForSingleObject(HANDLE h, DWORD ms) {
  return WaitForMultipleObjects(1, &h, FALSE, ms);
}

QXWIN_FN BOOL CloseHandle(HANDLE h) {
  std::unique_lock<std::mutex> lk(gEventMutex);
  EventObj* e = eventOf(h);
  if (!e) {
    lk.unlock();
    return closeFileHandle(h) ? TRUE : FALSE;
  }
  if (--e->refs == 0) {
    if (!e->name.empty()) gNamedEvents.erase(e->name);
    if (e->fifo >= 0) ::close(e->fifo);
    gEvents.erase(e);
    delete e;
  }
  return TRUE;
}

namespace qxwin {
int eventsReady(DWORD count, const HANDLE* handles, bool waitAll) {
  std::lock_guard<std::mutex> lk(gEventMutex);
  return readyLocked(count, handles, waitAll);
}
}  // namespace qxwin
