// The headless host's timers as a module sees them through the timer suite.
#pragma once

#include <cstring>

#include "host/HostAppSuites.h"
#include "qxhost/Host.h"

namespace testsupport {

// How many of the host's timers have this name.
inline int timersNamed(qxhost::Host& host, const char* name) {
  const void* procs = nullptr;
  if (host.basicSuite()->AcquireSuite(kHostTimerSuite, kHostTimerSuiteVersion, &procs) != 0)
    return 0;
  const auto* timers = static_cast<const HostTimerSuite*>(procs);
  int32_t count = 0, found = 0;
  timers->CountTimers(&count);
  for (int32_t i = 0; i < count; ++i) {
    HostTimerHandle t = nullptr;
    const char* n = nullptr;
    if (timers->GetNthTimer(i, &t) == 0 && timers->GetTimerName(t, &n) == 0 &&
        std::strcmp(n, name) == 0)
      ++found;
  }
  host.basicSuite()->ReleaseSuite(kHostTimerSuite, kHostTimerSuiteVersion);
  return found;
}

}  // namespace testsupport
