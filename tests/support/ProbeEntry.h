// The entry of a test module (a probe that registers some rows in the headless host): it
// checks the message, keeps the host's basic suite and hands start-up, shut-down and every
// other caller to the probe's own functions. Host probes and product probes alike.
#pragma once

#include <cstring>

#include "host/HostMessages.h"

namespace qxtest {

struct ProbeEntry {
  // Start-up; a probe that fails releases what it acquired before it answers.
  HostErr (*startup)(HostPluginRef self);
  void (*shutdown)();
  // Every caller but the interface's start-up and shut-down.
  HostErr (*message)(const char* caller, const char* selector, void* message);
};

// `basic` is the probe's pointer to the basic suite, set from every message.
inline HostErr probeMain(const ProbeEntry& entry, const HostBasicSuite*& basic, const char* caller,
                         const char* selector, void* message) {
  auto* d = static_cast<HostMessageData*>(message);
  if (!d || d->check != kHostMessageCheck || !d->basic) return hosterr::kBadParameter;
  basic = d->basic;
  if (std::strcmp(caller, hostmsg::kInterface) == 0) {
    if (std::strcmp(selector, hostmsg::kStartup) == 0) return entry.startup(d->self);
    if (std::strcmp(selector, hostmsg::kShutdown) == 0) entry.shutdown();
    return 0;
  }
  return entry.message(caller, selector, message);
}

}  // namespace qxtest
