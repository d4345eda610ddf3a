// "QX Main Thread Pump Suite": how a host without a window-message loop runs the core
// plug-in's main-thread work. The host calls Pump on its main thread whenever it is
// idle, or when the descriptor of WakeHandle becomes readable.
#pragma once

#include <cstdint>

inline constexpr const char* kMainThreadPumpSuiteName = "QX Main Thread Pump Suite";
inline constexpr int32_t kMainThreadPumpSuiteVersion = 1;

struct MainThreadPumpSuite {
  int32_t (*Pump)();        // runs the queued work; answers how many callbacks ran
  int32_t (*WakeHandle)();  // file descriptor readable while work waits, or -1
};
