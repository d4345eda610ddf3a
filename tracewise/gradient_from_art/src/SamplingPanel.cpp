/*
 * Works out what a sampling panel shows and does from the arguments alone: button states, the redo
 * an item calls for, the pocket to save into, and a colour palette's geometry and text. No state
 * is kept between calls, so their order does not matter.
 */
#include "tracewise/gradient_from_art/SamplingPanel.h"

#include <cmath>
#include <cstdio>

namespace tracewise {

std::string stopCountText(size_t stops) {
  char text[64];
  std::snprintf(text, sizeof text, "%zd stop%s", stops, stops == 1 ? "" : "s");
  return text;
}

bool overStopCountWarning(size_t stops, int32_t x, int32_t y) {
  return stops > kRenderedStopLimit && x >= 296 && x <= 304 && y >= 4 && y <= 12;
}

SamplingButtons samplingButtons(size_t nodes, bool pending, bool selection) {
  SamplingButtons b;
  b.pocket = b.swatch = nodes >= 2 && !pending;
  b.apply = b.pocket && selection;
  return b;
}

SamplingRedo samplingRedoFor(int32_t item, size_t stops, bool rgbDocument) {
  // These two are answered before the stop count is looked at, so they resample even when there
  // are no stops.
  switch (item) {
    case 5:
    case 8: return SamplingRedo::kResample;
    default: break;
  }
  if (stops < 2) return SamplingRedo::kNone;
  switch (item) {
    case 9:
    case 12: return SamplingRedo::kRecapture;
    case 10: return rgbDocument ? SamplingRedo::kRecapture : SamplingRedo::kResample;
    case 11: return SamplingRedo::kResample;
    default: return SamplingRedo::kNone;
  }
}

int32_t pocketForSave(const PocketArray& pockets, bool alt,
                      const std::function<bool()>& overwriteLast) {
  for (size_t k = 0; k < pockets.size(); ++k)
    if (!pockets[k].filled) return static_cast<int32_t>(k);
  const int32_t last = static_cast<int32_t>(pockets.size()) - 1;
  // Alt takes the last pocket without asking; otherwise a refusal or an empty callback gives -1.
  if (alt) return last;
  return overwriteLast && overwriteLast() ? last : -1;
}

ColorPaletteLayout colorPaletteLayout(size_t stops, double centreX, double centreY) {
  ColorPaletteLayout out;
  const double n = static_cast<double>(stops);
  // Three stops give 40 + 450 + 40 = 530: swatches 150 wide start every 170, with 20 free at each
  // side. No stops need their own case, as the formula would give 20.
  const double width = stops == 0 ? 40 : 20 * (n - 1) + 150 * n + 40;
  out.backdrop = {centreX - width / 2, centreY + 70, centreX + width / 2, centreY - 70};
  for (size_t i = 0; i < stops; ++i) {
    const double left = out.backdrop.left + 20 + 170 * static_cast<double>(i);
    const double top = centreY + 50;
    out.swatches.push_back({left, top, left + 150, top - 100});
    out.labels.emplace_back(left + 3, top - 10);
  }
  return out;
}

std::string paletteHexText(double red, double green, double blue) {
  auto byte = [](double v) {
    // Truncated, but not below a channel value that only the colour's carrying in 16 bits
    // (or a double's rounding) put a hair under a whole 8-bit step: 26 / 255 reads 1a.
    constexpr double kHalf16BitStep = 255.0 / 65535 / 2;
    // NaN and infinity become 0 because their conversion to an integer is undefined. Values above
    // 1 wrap: 2.0 scales to 510 and prints fe.
    const double scaled = std::isfinite(v) ? std::trunc(v * 255 + kHalf16BitStep) : 0;
    return static_cast<unsigned>(static_cast<int64_t>(scaled) & 0xff);
  };
  char text[32];
  std::snprintf(text, sizeof text, "\nHex: %.2x%.2x%.2x", byte(red), byte(green), byte(blue));
  return text;
}

}  // namespace tracewise
