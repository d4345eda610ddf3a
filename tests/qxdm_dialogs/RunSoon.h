// Runs a call from inside whatever message loop runs next: a thread timer that kills
// itself before the call, so a call that starts a modal loop does not fire twice.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <utility>

namespace qxdmtest {

namespace detail {

inline std::map<UINT_PTR, std::function<void()>>& soonCalls() {
  static std::map<UINT_PTR, std::function<void()>> calls;
  return calls;
}

inline void CALLBACK soonProc(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  auto it = soonCalls().find(id);
  if (it == soonCalls().end()) return;
  auto f = std::move(it->second);
  soonCalls().erase(it);
  f();
}

}  // namespace detail

// Calls `f` once from inside whatever message loop runs next (a thread timer).
inline void runSoon(std::function<void()> f) {
  UINT_PTR id = SetTimer(nullptr, 0, 1, detail::soonProc);
  detail::soonCalls()[id] = std::move(f);
}

}  // namespace qxdmtest
