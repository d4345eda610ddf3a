/*
 * Acquires the host's expand suite at start-up and releases it at shut-down, both through one
 * import row bound to sOffsetExpand.
 */
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/SuiteSet.h"
#include "vestora/offset/OffsetEffectState.h"

namespace vestora {

const HostExpandSuite* sOffsetExpand = nullptr;

namespace {
const ImportSuite kExpandRow =
    QX_IMPORT_SUITE(HostExpandSuite::kName, HostExpandSuite::kVersion, sOffsetExpand);
}  // namespace

HostErr acquireOffsetEffectSuites() { return SuiteSet::acquireRow(kExpandRow); }

// A null pointer means there is nothing to release.
void releaseOffsetEffectSuites() {
  // Shut-down goes on whatever the host answers.
  if (sOffsetExpand != nullptr) static_cast<void>(SuiteSet::releaseRow(kExpandRow));
}

}  // namespace vestora
