// What a test module of the Offset and Block Shadow effects does alike: it acquires the
// host suites that the effects call, then the rows of its own, and registers the two
// effects.
#pragma once

#include "ImportRows.h"
#include "host/EffectSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "vestora/shell/ShellSuites.h"

namespace qxtest {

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

// Registers "BRVGQXOffset" and "BRVGQXLongShadow" ("QX Offset", "QX Block Shadow").
inline HostErr addOffsetEffects(HostPluginRef self, HostLiveEffectHandle& offset,
                                HostLiveEffectHandle& shadow) {
  const int32_t paths = liveeffect::inputBit(2) | liveeffect::inputBit(3);
  HostLiveEffectData offsetData{self, "BRVGQXOffset", "QX Offset", 1, 0, paths, 0x120002};
  HostLiveEffectData shadowData{
      self, "BRVGQXLongShadow", "QX Block Shadow", 1, 0, paths | liveeffect::inputBit(7), 0x120002};
  if (HostErr err = sAILiveEffect->AddLiveEffect(&offsetData, &offset)) return err;
  return sAILiveEffect->AddLiveEffect(&shadowData, &shadow);
}

}  // namespace qxtest
