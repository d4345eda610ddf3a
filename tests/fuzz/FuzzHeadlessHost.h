// A headless host for targets that call its suites in-process: suites acquired by name and
// version (a suite the host lacks ends the run).
#pragma once

#include <cstdint>
#include <cstdlib>

#include "qxhost/Host.h"

namespace qxfuzz {

struct HeadlessHost {
  template <class T>
  void get(const char* name, int32_t version, const T*& out) {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(name, version, &p) != 0) std::abort();
    out = static_cast<const T*>(p);
  }
  qxhost::Host host;
};

}  // namespace qxfuzz
