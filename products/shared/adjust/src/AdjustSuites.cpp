#include "products/shared/adjust/AdjustSuites.h"

const HostFilterSuite* sAIFilter = nullptr;
const HostDictionaryIteratorSuite* sAIDictionaryIterator = nullptr;
const HostMeshSuite* sAIMesh = nullptr;
const HostMeshVertexSuite* sAIMeshVertex = nullptr;
const HostPaintStyleSuite* sAdjustPaintStyle = nullptr;

namespace qxadjust {
std::vector<HostSuiteRow> adjustSuiteRows() {
  return {{HostFilterSuite::kName, HostFilterSuite::kVersion, hostSuiteSlot(&sAIFilter)},
          {HostDictionaryIteratorSuite::kName, HostDictionaryIteratorSuite::kVersion,
           hostSuiteSlot(&sAIDictionaryIterator)},
          {HostMeshSuite::kName, HostMeshSuite::kVersion, hostSuiteSlot(&sAIMesh), true},
          {HostMeshVertexSuite::kName, HostMeshVertexSuite::kVersion, hostSuiteSlot(&sAIMeshVertex),
           true},
          {HostPaintStyleSuite::kName, HostPaintStyleSuite::kVersion,
           hostSuiteSlot(&sAdjustPaintStyle), true}};
}
}  // namespace qxadjust
