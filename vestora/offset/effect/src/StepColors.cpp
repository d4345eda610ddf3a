/*
 * Works out the colour of each offset step, either by blending from a start colour to a target or
 * by sampling a gradient at the positions of the steps. Blends go through tints where a custom
 * colour allows it and through the components of process colours otherwise, and they fall back to
 * the plain target when the two colours cannot be mixed. Sampling also yields opacities, but only
 * if a stop is transparent; an empty opacity list tells the caller that no fading is needed.
 */
#include "vestora/offset/effect/StepColors.h"

#include <algorithm>

#include "plugin_base/ProductSuites.h"
#include "vestora/offset/effect/EffectParameters.h"
#include "vestora/offset/effect/StepDistances.h"

namespace vestora {

using namespace pluginbase;

namespace {

// Zero marks the kinds that cannot be blended component by component, such as patterns, gradients
// and custom colours.
int processComponents(int32_t kind) {
  switch (kind) {
    case colorkind::kGray: return 1;
    case colorkind::kThree: return 3;
    case colorkind::kFour: return 4;
    default: return 0;
  }
}
// Treats the components as an array that begins at four.cyan, for the one- and three-component
// kinds as well. The index must stay below processComponents for the colour's kind.
double& componentRef(HostColor& c, int i) { return (&c.c.four.cyan)[i]; }
double componentOf(const HostColor& c, int i) { return (&c.c.four.cyan)[i]; }

// A custom colour's process equivalent at its tint, in host form.
HostColor processAtTint(const ParamColor& colour) {
  ParamColor process = colour;
  // The tint is worked in while the custom colour is still set; dropping the reference first would
  // leave the tint without its colour.
  process.applyTint();
  process.customColor = 0;
  return hostColorOf(process);
}

// A negative count gives an empty list, where the bare cast would ask for a huge one.
std::vector<HostColor> copies(const HostColor& colour, int32_t count) {
  return std::vector<HostColor>(static_cast<size_t>(std::max(count, 0)), colour);
}

bool sameCustomColor(const ParamColor& a, const ParamColor& b) {
  return a.hasCustomColor() && a.customColor == b.customColor;
}

}  // namespace

HostColor hostColorOf(const ParamColor& colour) {
  HostColor c{};
  colour.toAIColor(c, false);
  return c;
}

// Mixes two process colours of the same kind: components 0.2 and 0.6 at fraction 0.25 give 0.3.
// Returns false without touching `out` if the kinds differ or have no components.
bool lerpProcessColor(const HostColor& a, const HostColor& b, double fraction, HostColor& out) {
  const int n = processComponents(a.kind);
  if (n == 0 || a.kind != b.kind) return false;
  out = a;
  for (int i = 0; i < n; ++i)
    componentRef(out, i) = componentOf(a, i) + fraction * (componentOf(b, i) - componentOf(a, i));
  return true;
}

// Keeps one custom colour and moves only its tint, ending on the target's tint at the last step.
std::vector<HostColor> tintSteps(const ParamColor& start, const ParamColor& target, int32_t count) {
  HostColor base = hostColorOf(start);
  double a = base.kind == colorkind::kCustom ? base.c.custom.tint : 0;
  const HostColor end = hostColorOf(target);
  double b = end.kind == colorkind::kCustom ? end.c.custom.tint : 0;
  // White has no custom colour of its own, so it is expressed as tint 1 of the other one. From
  // white to a custom colour of tint 0 in 4 steps the tints are 0.75, 0.5, 0.25 and 0.
  if (start.isWhite()) {
    base = end;
    a = 1;
  } else if (target.isWhite()) {
    b = 1;
  }
  // Only a custom colour carries a tint; anything else cannot ramp.
  if (base.kind != colorkind::kCustom) return copies(end, count);
  std::vector<HostColor> out;
  for (int32_t i = 1; i <= count; ++i) {
    HostColor step = base;
    step.c.custom.tint = a + (static_cast<double>(i) / count) * (b - a);
    out.push_back(step);
  }
  return out;
}

// Gives one colour per step. The start itself is not among them, and the last is the target: with
// 4 steps the fractions are 0.25, 0.5 and 0.75, then the target.
std::vector<HostColor> blendSteps(const ParamColor& start, const ParamColor& target,
                                  int32_t count) {
  const HostColor last = hostColorOf(target);
  if (count <= 1) return copies(last, count);
  // Patterns and gradients have no single colour to start from.
  if (start.kind == colorkind::kPattern || start.kind == colorkind::kGradient)
    return copies(last, count);
  const bool spot = start.isSpot() || target.isSpot();
  const bool eitherWhite = start.isWhite() || target.isWhite();
  if (spot) {
    // Two different spot colours share no tint scale, so each step takes the target at once,
    // unless one of them is white.
    if (start.hasCustomColor() && target.hasCustomColor() && !sameCustomColor(start, target) &&
        !eitherWhite)
      return copies(last, count);
    return tintSteps(start, target, count);
  }
  HostColor from{}, to{};
  if (start.hasCustomColor() || target.hasCustomColor()) {
    // One shared custom colour, or white on either side, can be ramped by tint and so keeps its
    // link to the swatch. Any other pair is blended through its process equivalents.
    if (sameCustomColor(start, target) || eitherWhite) return tintSteps(start, target, count);
    from = processAtTint(start);
    to = processAtTint(target);
  } else {
    from = hostColorOf(start);
    to = last;
  }
  std::vector<HostColor> out;
  for (int32_t i = 1; i < count; ++i) {
    HostColor step{};
    // Start and target of different kinds cannot be mixed, and the step then takes the target
    // colour.
    out.push_back(lerpProcessColor(from, to, static_cast<double>(i) / count, step) ? step : last);
  }
  out.push_back(last);
  return out;
}

// Samples the stops at position p. Without stops the answer is black, and between two stops that
// cannot be mixed it is the earlier one.
HostColor gradientColorAt(const std::vector<HostGradientStop>& stops, double p) {
  HostColor black{};
  black.kind = colorkind::kFour;
  black.c.four.black = 1;
  if (stops.empty()) return black;
  const StopSpan span = locateStop(stops, p);
  // A share of 0 means the stop's own colour applies, so the following stop, which need not exist,
  // is not read.
  if (span.share == 0) return stops[span.stop].color;
  const HostGradientStop& a = stops[span.stop];
  HostColor out{};
  const double f = midpointBlend(span.share, a.midPoint);
  return lerpProcessColor(a.color, stops[span.stop + 1].color, f, out) ? out : a.color;
}

void gradientStepColors(const std::vector<double>& distances, ParamColor& gradient,
                        std::vector<HostColor>& colors, std::vector<double>& opacities) {
  colors.clear();
  opacities.clear();
  // Has to come before the reference is read, as it may change the gradient it is given.
  revalidateGradientReference(gradient);
  const std::vector<double> positions = gradientStepPositions(distances);
  const auto handle = reinterpret_cast<HostGradientHandle>(gradient.reference());
  // Without a gradient the steps run from white to black in the document's model: position 0.25 is
  // 0.75 in each RGB component or 0.25 black. No opacities are set.
  if (handle == nullptr) {
    const bool rgb = colorEnvironment().documentColorModel == 1;
    for (double p : positions) {
      HostColor c{};
      c.kind = rgb ? colorkind::kThree : colorkind::kFour;
      if (rgb) c.c.three = {1 - p, 1 - p, 1 - p};
      else c.c.four.black = p;
      colors.push_back(c);
    }
    return;
  }
  int16_t count = 0;
  sAIGradient->GetGradientStopCount(handle, &count);
  std::vector<HostGradientStop> stops;
  bool transparent = false;
  for (int16_t i = 0; i < count; ++i) {
    HostGradientStop stop{};
    // A stop that cannot be read is left out, so indices into `stops` may differ from those of the
    // host.
    if (sAIGradient->GetNthGradientStop(handle, i, &stop) != 0) continue;
    transparent = transparent || stop.opacity < 1;
    stops.push_back(stop);
  }
  for (double p : positions) {
    // Stop colours are process colours of the gradient; steps take the document's model.
    ParamColor c;
    c.assignFromAIColor(gradientColorAt(stops, p));
    colors.push_back(hostColorOf(c));
  }
  if (!transparent) return;
  std::vector<OpacityStop> ramp;
  for (const HostGradientStop& s : stops) ramp.push_back({s.rampPoint, s.midPoint, s.opacity});
  for (double p : positions) opacities.push_back(gradientOpacityAt(p, ramp));
}

}  // namespace vestora
