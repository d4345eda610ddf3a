// One headless host with TintwellNeo.aip loaded and started (the companion's envoy a stand-in,
// the host's call log off: it is the stand-in's own work, not the module's), for the whole
// benchmark program.
#pragma once

#include <cstdlib>

#include "EnvoyStandIn.h"
#include "OwnAppData.h"
#include "plugin_base/Envoy.h"
#include "qxhost/Host.h"

namespace tintwellbench {

struct ModuleSession {
  qxtest::OwnAppData appData;
  qxhost::Host host;
  ModuleSession() {
    host.setCallLogging(false);
    qxtest::EnvoyStandIn::reset();
    host.addSuite(kEnvoySuiteName, kEnvoySuiteVersion, &qxtest::kEnvoyStandIn, 7);
    if (host.load(TINTWELL_MODULE) == nullptr || host.startAll() != 0) std::abort();
  }
  template <class T>
  const T* acquire() {
    const void* p = nullptr;
    if (host.basicSuite()->AcquireSuite(T::kName, T::kVersion, &p) != 0) std::abort();
    return static_cast<const T*>(p);
  }
};

// The program's one session, made at its first use and kept to the end.
inline ModuleSession& session() {
  static ModuleSession* s = new ModuleSession;
  return *s;
}

}  // namespace tintwellbench
