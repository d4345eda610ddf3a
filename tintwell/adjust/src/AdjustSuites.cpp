/*
 * Defines two host suite pointers, null at the start, and lists for each the name, version and
 * slot that belong together.
 */
#include "tintwell/adjust/AdjustSuites.h"

const HostFilterSuite* sAIFilter = nullptr;
const HostDictionaryIteratorSuite* sAIDictionaryIterator = nullptr;

namespace tintwell {
std::vector<HostSuiteRow> adjustSuiteRows() {
  return {{HostFilterSuite::kName, HostFilterSuite::kVersion, hostSuiteSlot(&sAIFilter)},
          {HostDictionaryIteratorSuite::kName, HostDictionaryIteratorSuite::kVersion,
           hostSuiteSlot(&sAIDictionaryIterator)}};
}
}  // namespace tintwell
