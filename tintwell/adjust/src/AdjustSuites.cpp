#include "tintwell/adjust/AdjustSuites.h"

const HostFilterSuite* sAIFilter = nullptr;

namespace tintwell {
std::vector<HostSuiteRow> adjustSuiteRows() {
  return {{HostFilterSuite::kName, HostFilterSuite::kVersion, hostSuiteSlot(&sAIFilter)}};
}
}  // namespace tintwell
