// The adjusters whose every channel goes through one transfer f of light values: inks
// (grey, CMYK) as 1 - f(1 - ink), samples through a 256-entry table of f (built once per
// run) and, for CMYK samples, its inverted twin.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "products/shared/adjust/SAdjustment.h"

namespace tintwell {

template <class Transfer>
bool adjustThroughTransfer(HostColor& color, const Transfer& f) {
  auto ink = [&](double& v) { v = 1.0 - f(1.0 - v); };
  switch (color.kind) {
    case colorkind::kGray: ink(color.c.gray); return true;
    case colorkind::kFour:
      ink(color.c.four.cyan);
      ink(color.c.four.magenta);
      ink(color.c.four.yellow);
      ink(color.c.four.black);
      return true;
    case colorkind::kThree:
      color.c.three.red = f(color.c.three.red);
      color.c.three.green = f(color.c.three.green);
      color.c.three.blue = f(color.c.three.blue);
      return true;
    default: return false;
  }
}

// One-bit images are adjusted as grey; the tables are kept for the rest of the run.
template <class Transfer>
void buildTransferTables(qxadjust::AdjustContext& context, int16_t& code, const Transfer& f) {
  using qxadjust::LookupTable;
  if (code == -2 || code == -3) code = 0;
  qxadjust::RunFlags& run = context.run;
  if (run.lookupTablesBuilt) return;
  auto& direct = context.tables[static_cast<size_t>(LookupTable::Gray)];
  auto& inverted = context.tables[static_cast<size_t>(LookupTable::Cyan)];
  for (int i = 0; i < 256; ++i)
    direct[i] = static_cast<uint8_t>(std::floor(f(i / 255.0) * 255.0 + 0.5));
  for (int v = 0; v < 256; ++v) inverted[v] = static_cast<uint8_t>(255 - direct[255 - v]);
  run.lookupTablesBuilt = true;
}

// Space 4 holds ink amounts; every other space light values. All channels share a table.
inline void applyTransferTables(const qxadjust::AdjustContext& context, int32_t space,
                                uint8_t* pixels, size_t bytes) {
  constexpr int32_t kCmykSamples = 4;
  const auto& table = context.tables[static_cast<size_t>(
      space == kCmykSamples ? qxadjust::LookupTable::Cyan : qxadjust::LookupTable::Gray)];
  if (pixels)
    for (size_t i = 0; i < bytes; ++i) pixels[i] = table[pixels[i]];
}

}  // namespace tintwell
