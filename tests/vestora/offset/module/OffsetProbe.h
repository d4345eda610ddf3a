// The test module that carries the Offset and Block Shadow effects into the headless host.
// Besides the host's messages it answers one of the tests' own: "QX Offset Probe"/"State"
// hands out its effect state, so that a test can set panel parameters and the time
// warning's answer (the module runs in the test's process).
#pragma once

#include "host/HostMessages.h"
#include "vestora/offset/effect/OffsetEffectState.h"

inline constexpr const char* kOffsetProbeCaller = "QX Offset Probe";
inline constexpr const char* kOffsetProbeState = "State";

struct OffsetProbeStateMessage {
  HostMessageData d;
  vestora::OffsetEffectState* state = nullptr;
};
