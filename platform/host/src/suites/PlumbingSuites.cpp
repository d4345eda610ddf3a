// Plumbing suites for plug-ins: memory blocks and handles, character encodings, folders,
// real math and Bezier pieces.
#include "SuiteTable.h"
#include "host/PlumbingSuites.h"

namespace qxhost::detail {

void installPlumbingSuites(Host&) {}

}  // namespace qxhost::detail
