// What both probe modules of the view tests do alike: they keep the basic suite of the
// message they were last called with and acquire suites through it. Each probe is one
// source file with its own state: everything here has internal linkage.
#pragma once

#include <cstring>

#include "host/HostMessages.h"
#include "host/HostSuites.h"

namespace {

const HostBasicSuite* gBasic = nullptr;

// The suite, or null when the host does not offer it.
template <class T>
const T* acquire(const char* name, int32_t version) {
  const void* p = nullptr;
  return gBasic->AcquireSuite(name, version, &p) == 0 ? static_cast<const T*>(p) : nullptr;
}

// The message as the host's common data; its basic suite is kept for acquire.
HostMessageData* received(void* message) {
  auto* d = static_cast<HostMessageData*>(message);
  gBasic = d->basic;
  return d;
}

// The host's start-up call.
bool isStartup(const char* caller, const char* selector) {
  return std::strcmp(caller, hostmsg::kInterface) == 0 &&
         std::strcmp(selector, hostmsg::kStartup) == 0;
}

}  // namespace
