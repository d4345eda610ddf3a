/*
 * Brings a colour record into range before it is used: a record of no known kind, or with a value
 * that is not finite, becomes four-colour black, and the rest is clamped to 0 to 1. Playback runs
 * the same check on a copy.
 */
#include "tracewise/snapacts/StoredColor.h"

#include <algorithm>
#include <cmath>

namespace tracewise::snapacts {

void keepStoredColor(ParamColor& colour) {
  colour.label[pluginbase::kLabelUnits - 1] = u'\0';
  const int32_t kind = colour.kind;
  const bool process = kind == colorkind::kFour || kind == colorkind::kThree;
  if (!process && kind != colorkind::kCustom && !colour.hasCustomColor()) {
    colour = fourColorBlack();
    return;
  }
  const int components = kind == colorkind::kThree ? 3 : 4;
  bool finite = std::isfinite(colour.tint);
  // NaN would slip through the range tests and the clamp below, so it has to be caught first.
  // Custom colours have only their tint checked.
  for (int i = 0; process && i < components; ++i)
    finite = finite && std::isfinite(colour.component(i));
  if (!finite) {
    colour = fourColorBlack();
    return;
  }
  bool changed = colour.tint < 0 || colour.tint > 1;
  colour.tint = std::clamp(colour.tint, 0.0, 1.0);
  for (int i = 0; process && i < components; ++i) {
    const double v = colour.component(i);
    if (v < 0 || v > 1) {
      colour.setComponent(i, std::clamp(v, 0.0, 1.0));
      changed = true;
    }
  }
  // The cached equivalents of values that were not kept are worked out again.
  if (changed) colour.markNotComputed();
}

ParamColor playedBackColor(const ParamColor& bytes) {
  ParamColor colour = bytes;
  if (colour.hasCustomColor()) colour.customColor = pluginbase::kUnresolvedCustomColor;
  keepStoredColor(colour);
  return colour;
}

}  // namespace tracewise::snapacts
