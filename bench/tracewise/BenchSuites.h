// How TracewiseNeo's benchmarks take a host suite they time from the headless host: a
// benchmark that cannot have one stops at once rather than timing nothing.
#pragma once

#include <cstdlib>

#include "qxhost/Host.h"

namespace tracewise_bench {

template <class Suite>
void acquireOrAbort(qxhost::Host& host, const Suite*& pointer) {
  const void* p = nullptr;
  if (host.basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0) std::abort();
  pointer = static_cast<const Suite*>(p);
}

}  // namespace tracewise_bench
