// The host suites that the Offset and Block Shadow effects call, as rows of a test
// module's import table: the test modules that register the effects acquire these and then
// the rows of their own.
#pragma once

#include <initializer_list>

#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "plugin_base/SuiteSet.h"
#include "vestora/shell/ShellSuites.h"

namespace qxtest {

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

inline HostErr acquireOffsetEffectSuiteRows() {
  return acquireSuiteRows({
      suiteRow(sAIArt),
      suiteRow(sAIArtSet),
      suiteRow(sAIArtStyle),
      suiteRow(sAIGroup),
      suiteRow(sAIPath),
      suiteRow(sAIPathStyle),
      suiteRow(sAIDictionary),
      suiteRow(sAIEntry),
      suiteRow(sAIGradient),
      suiteRow(sAICustomColor),
      suiteRow(sAIPlaced),
      suiteRow(sAIRaster),
      suiteRow(sAIArtStyleParser),
      suiteRow(sAIMatchingArt),
      suiteRow(sAIDocument),
      suiteRow(sAIColorConversion),
      suiteRow(sAICountedObject),
      suiteRow(sAIArtboard),
      suiteRow(sAIDocumentList),
      suiteRow(sAIUndo),
      suiteRow(sAILiveEffect),
      suiteRow(sAIBlendStyle),
      suiteRow(sAIHardSoft),
      QX_IMPORT_SUITE(kHostUnicodeStringSuite, kHostUnicodeStringSuiteVersion, sAIUnicodeString),
      QX_IMPORT_SUITE(kHostUserSuite, kHostUserSuiteVersion, sAIUser),
  });
}

}  // namespace qxtest
