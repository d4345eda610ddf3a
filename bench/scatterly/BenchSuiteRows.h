// The suites Scatterly's benchmarks take from the headless host in their own process: the
// shared tier's, the engine's, and the path, group, style, math and matching suites.
#pragma once

#include <vector>

#include "SharedTierSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "scatterly/engine/Randomize.h"

namespace scatterlybench {

inline std::vector<HostSuiteRow> suiteRows() {
  std::vector<HostSuiteRow> rows = qxtest::sharedTierSuiteRows();
  for (const HostSuiteRow& e : scatterly::engineSuiteRows()) rows.push_back(e);
  const auto add = [&rows](const char* name, int32_t version, auto* slot) {
    rows.push_back({name, version, hostSuiteSlot(slot)});
  };
  add(HostPathSuite::kName, HostPathSuite::kVersion, &sAIPath);
  add(HostGroupSuite::kName, HostGroupSuite::kVersion, &sAIGroup);
  add(HostPathStyleSuite::kName, HostPathStyleSuite::kVersion, &sAIPathStyle);
  add(HostRealMathSuite::kName, HostRealMathSuite::kVersion, &sAIRealMath);
  add(HostMatchingArtSuite::kName, HostMatchingArtSuite::kVersion, &sAIMatchingArt);
  add(HostBlockSuite::kName, HostBlockSuite::kVersion, &sAIBlock);
  return rows;
}

}  // namespace scatterlybench
