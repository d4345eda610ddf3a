// Import rows of a test module or a test fixture: the suites a product's code calls, each
// row naming its suite, version and the pointer it fills (plugin_base/SuiteSet.h), taken
// from the host's basic suite in the test process or in a probe module alike.
#pragma once

#include <initializer_list>

#include "plugin_base/SuiteSet.h"

namespace qxtest {

// The row of a suite table that names itself (kName, kVersion).
template <class Suite>
ImportSuite suiteRow(const Suite*& variable) {
  return QX_IMPORT_SUITE(Suite::kName, Suite::kVersion, variable);
}

// Acquires the rows in order; the code of the first that fails.
inline HostErr acquireSuiteRows(std::initializer_list<ImportSuite> rows) {
  for (const ImportSuite& r : rows)
    if (HostErr err = SuiteSet::acquireRow(r)) return err;
  return 0;
}

}  // namespace qxtest
