// What every probe module does alike: it keeps the basic suite of the message it was last
// called with, logs to the tests' log suite when the tests offer one, and acquires and
// releases suites through the basic suite. Each probe is one source file, and each copy
// of a module keeps its own state: everything here has internal linkage.
#pragma once

#include <string>

#include "HostProbe.h"
#include "host/HostSuites.h"

#ifndef PROBE_NAME
#error PROBE_NAME must name the module
#endif

namespace {

const HostBasicSuite* gBasic = nullptr;
const ProbeLogSuite* gLog = nullptr;

// Writes "<module> <text>" to the tests' log.
void log(const std::string& text) {
  if (gLog) gLog->Log((std::string(PROBE_NAME) + " " + text).c_str());
}

template <class T>
HostErr acquire(const char* name, int32_t version, const T*& out) {
  const void* p = nullptr;
  HostErr r = gBasic->AcquireSuite(name, version, &p);
  out = static_cast<const T*>(p);
  return r;
}

// A suite table that names itself (kName, kVersion).
template <class T>
HostErr acquire(const T*& out) {
  return acquire(T::kName, T::kVersion, out);
}

template <class T>
void release(const char* name, int32_t version, const T*& suite) {
  if (suite) gBasic->ReleaseSuite(name, version);
  suite = nullptr;
}

template <class T>
void release(const T*& suite) {
  release(T::kName, T::kVersion, suite);
}

// The tests' log suite is optional: a probe runs without it.
void acquireLog() { acquire(kProbeLogSuite, kProbeLogSuiteVersion, gLog); }
void releaseLog() { release(kProbeLogSuite, kProbeLogSuiteVersion, gLog); }

}  // namespace
