// The suites Vestora's benchmarks call, taken from the headless host as the module's
// import table would take them.
#pragma once

#include "plugin_base/SuiteSet.h"

namespace qxbench {

// Fills `variable` with the suite its type names (kName, kVersion).
template <class Suite>
void acquire(const Suite*& variable) {
  SuiteSet::acquireRow(QX_IMPORT_SUITE(Suite::kName, Suite::kVersion, variable));
}

}  // namespace qxbench
