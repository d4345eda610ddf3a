// The panel's Unoutline Text button: the command with the stored options, the set chosen in
// the preferences, and the conversion's state kept while the module is loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pathmend/unoutline/FontData.h"
#include "pathmend/unoutline/UnoutlineSets.h"

namespace pathmend {

struct UnoutlineButtonRun {
  bool tryCyrillicGlyphs = false;  // Shift at the click
  bool combineGlyphs = true, ignoreClippingPaths = true, affectLockedItems = false;
  std::u16string chosenSetName;  // "[All]" or no set of that name: every font
  std::function<bool()> askFirstUse;
  std::function<int32_t()> warnSuspectedPaths;
};

// The command's answer (-1 when the first use was cancelled).
int32_t runUnoutlineButton(FontDataStore& store, std::vector<UnoutlineSet>& sets,
                           const UnoutlineButtonRun& run);
// The set list was edited: the next run checks the data again.
void markUnoutlineSetsChanged();

}  // namespace pathmend
