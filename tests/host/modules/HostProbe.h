// What the host tests and the probe modules share: the probe's own messages, its query
// record, the log suite the tests offer and the suite each probe publishes.
#pragma once

#include "host/HostMessages.h"

inline constexpr const char* kProbeCaller = "HostProbe";
inline constexpr const char* kProbeQuery = "Query";  // fills a ProbeQuery
inline constexpr const char* kProbePing = "Ping";  // counts, does nothing else
inline constexpr const char* kProbeThrow = "Throw";  // lets an exception escape
inline constexpr const char* kProbeLeaveContext = "LeaveContext";  // pushes without popping
inline constexpr const char* kProbeRecurse = "Recurse";  // calls itself through the access suite
inline constexpr const char* kProbeNotify = "Notify";  // broadcasts kProbeNotifierType
inline constexpr const char* kProbeNotifierType = "HostProbe Test Notifier";
// A block from the Block suite kept across messages: KeepBlock makes it (64 bytes of a
// pattern), CheckBlock answers 0 when it is still there with its size and pattern,
// DropBlock disposes of it.
inline constexpr const char* kProbeKeepBlock = "KeepBlock";
inline constexpr const char* kProbeCheckBlock = "CheckBlock";
inline constexpr const char* kProbeDropBlock = "DropBlock";
// Probes built with a pump (HostProbeA) queue work as messages to a message-only window.
inline constexpr const char* kProbeQueue = "Queue";  // two callbacks for the next pump
inline constexpr const char* kProbeQueueLater = "QueueLater";  // one callback queued by a thread

struct ProbeQuery {
  HostMessageData d;
  int32_t moduleMessages;  // module-wide counter of every message this module got
  int32_t globalsMessages;  // counter kept in the globals the host hands back
  int32_t headerFaults;  // messages whose header was wrong (check word, globals)
  int32_t peerValue;  // the peer's counter read through its published suite
  HostErr peerResult;  // result of acquiring the peer's suite
  char seen[2048];  // selectors received, "Reload;Startup;AI Notify:<type>;..."
  char nameAtReload[64];  // its name as the host gave it in the first "Reload"
};

// Offered by the tests, acquired by the probes when present.
inline constexpr const char* kProbeLogSuite = "HostProbe Log Suite";
inline constexpr int32_t kProbeLogSuiteVersion = 1;
struct ProbeLogSuite {
  void (*Log)(const char* line);
};

// Published by each probe as "<module> Suite" version 1.
struct ProbeSuite {
  int32_t (*Counter)();
};
