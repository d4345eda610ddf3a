// What the change probe module and its test share.
#pragma once

#include <cstdint>

#include "host/DocumentTypes.h"

// Published by the test: where the probe reports the notices it receives and the art it
// is to select when asked.
inline constexpr const char* kChangeProbeSuite = "Change Probe Suite";
inline constexpr int32_t kChangeProbeSuiteVersion = 1;
struct ChangeProbeSuite {
  // `stamp` is what the notice's data points to (0 for a null pointer), `data` the pointer.
  void (*Heard)(const char* type, const void* data);
  HostArtHandle (*Target)();
  // More notifier types to listen to, ended by null (null: none).
  const char* const* extraTypes;
};

// The notices the probe always listens to (beside its suite's extraTypes).
inline constexpr const char* kSelectionNotice = "AI Art Selection Changed Notifier";
inline constexpr const char* kPropertiesNotice = "AI Art Properties Changed Notifier";
inline constexpr const char* kDocumentNotice = "AI Document Changed Notifier";

// Messages the test sends the probe (caller kChangeProbeCaller).
inline constexpr const char* kChangeProbeCaller = "Change Probe";
inline constexpr const char* kChangeProbeSelect = "Select";  // selects Target() itself
