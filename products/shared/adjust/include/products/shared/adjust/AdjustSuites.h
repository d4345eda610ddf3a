// The host suites the adjustment framework calls beyond the shared tier's: filled by the
// module's suite table at start-up (and by tests from the headless host).
#pragma once

#include <vector>

#include "host/DictionarySuites.h"
#include "host/FilterSuites.h"
#include "host/MeshSuites.h"
#include "host/PaintSuites.h"
#include "host/SuiteRow.h"

extern const HostFilterSuite* sAIFilter;
extern const HostDictionaryIteratorSuite* sAIDictionaryIterator;
extern const HostMeshSuite* sAIMesh;
extern const HostMeshVertexSuite* sAIMeshVertex;
// The colour picker of the adjuster dialogs' swatches (optional: without it a swatch
// cannot be changed).
extern const HostPaintStyleSuite* sAdjustPaintStyle;

namespace qxadjust {
std::vector<HostSuiteRow> adjustSuiteRows();
}  // namespace qxadjust
