#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/SuiteSet.h"
#include "vestora/offset/OffsetEffectState.h"

namespace vestora {

const HostLiveEffectSuite* sOffsetLiveEffect = nullptr;
const HostBlendStyleSuite* sOffsetBlendStyle = nullptr;
const HostUserSuite* sOffsetUser = nullptr;
const HostHardSoftSuite* sOffsetHardSoft = nullptr;
const HostExpandSuite* sOffsetExpand = nullptr;

namespace {
#define QX_OFFSET_SUITE(type, variable) QX_IMPORT_SUITE(type::kName, type::kVersion, variable)
const ImportSuite kEffectSuites[] = {
    QX_OFFSET_SUITE(HostLiveEffectSuite, sOffsetLiveEffect),
    QX_OFFSET_SUITE(HostBlendStyleSuite, sOffsetBlendStyle),
    QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sOffsetUser),
    QX_OFFSET_SUITE(HostHardSoftSuite, sOffsetHardSoft),
    QX_OFFSET_SUITE(HostExpandSuite, sOffsetExpand),
};
#undef QX_OFFSET_SUITE
}  // namespace

HostErr acquireOffsetEffectSuites() {
  for (const ImportSuite& row : kEffectSuites)
    if (HostErr r = SuiteSet::acquireRow(row)) return r;
  return 0;
}

void releaseOffsetEffectSuites() {
  for (const ImportSuite& row : kEffectSuites)
    if (*row.slot != nullptr) SuiteSet::releaseRow(row);
}

}  // namespace vestora
