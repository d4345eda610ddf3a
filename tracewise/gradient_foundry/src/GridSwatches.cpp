/*
 * Walks the host's swatch list and keeps the colours whose kind passes listedSwatchKind, in two
 * parallel lists: the colour record and the swatch's index in the host list. Failing to reach the
 * list gives an empty grid, while a failure on one swatch skips just that swatch.
 */
#include "tracewise/gradient_foundry/GridSwatches.h"

#include "host/PaintRecords.h"
#include "host/PaintSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "tracewise/gradient_foundry/SwatchGrid.h"

namespace tracewise {

GridSwatches readGridSwatches() {
  GridSwatches grid;
  HostSwatchListRef list = nullptr;
  int32_t count = 0;
  if (sAISwatchList == nullptr || sAISwatchList->GetSwatchList(nullptr, &list) != 0 ||
      sAISwatchList->CountSwatches(list, &count) != 0)
    return grid;
  for (int32_t k = 0; k < count; ++k) {
    HostSwatchRef swatch = nullptr;
    HostColor colour{};
    if (sAISwatchList->GetNthSwatch(list, k, &swatch) != 0 || swatch == nullptr ||
        sAISwatchList->GetAIColor(swatch, &colour) != 0)
      continue;
    bool registration = false;
    if (colour.kind == colorkind::kCustom) {
      HostCustomColor definition{};
      // A custom colour whose definition can't be read is treated as registration.
      registration = sAICustomColor == nullptr ||
                     sAICustomColor->GetCustomColor(colour.c.custom.color, &definition) != 0 ||
                     (definition.flags & hostpaint::kRegistrationColor) != 0;
    }
    if (!listedSwatchKind(colour.kind, registration)) continue;
    ColorRecord record;
    record.assignFromAIColor(colour);
    grid.colors.push_back(record);
    // The host index, not the grid position: with swatch 1 skipped, position 1 holds index 2.
    grid.indices.push_back(k);
  }
  return grid;
}

}  // namespace tracewise
