// What both probe modules of the view tests do alike: they keep the basic suite of the
// message they were last called with and acquire suites through it. Each probe is one
// source file with its own state: everything here has internal linkage.
#pragma once

#include "host/HostSuites.h"

namespace {

const HostBasicSuite* gBasic = nullptr;

// The suite, or null when the host does not offer it.
template <class T>
const T* acquire(const char* name, int32_t version) {
  const void* p = nullptr;
  return gBasic->AcquireSuite(name, version, &p) == 0 ? static_cast<const T*>(p) : nullptr;
}

}  // namespace
