// The headless host's message loop on its main thread: the Windows stand-in's queue of
// this thread, pumped in idle passes as the real host's message loop does. Kept apart
// from the host's other sources so that <windows.h> stays out of them.
#pragma once

#include <chrono>
#include <functional>

namespace qxhost::loop {

// Takes every message waiting for the calling thread (PeekMessage) and hands it to
// `around` with the instance handle of the module whose code holds the target window's
// procedure (null for thread messages and the host's own windows); `dispatch` passes the
// message on (DispatchMessage). WM_QUIT is taken and dropped. Answers how many messages
// were handed over.
int pumpMessages(
    const std::function<void(void* moduleBase, const std::function<void()>& dispatch)>& around);

// Waits until input arrives for the calling thread's queue or the time is up.
void waitForMessages(std::chrono::milliseconds timeout);

}  // namespace qxhost::loop
