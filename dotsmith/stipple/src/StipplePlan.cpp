/*
 * Plans a stipple run without creating host art: it estimates the run from the tone raster, stops
 * those too large or declined, scatters and relaxes the sites, and outlines the dots that remain.
 * One generator serves sites, samples and outlines in that order, so changing the number of draws
 * in one step alters the later ones.
 */
#include "dotsmith/stipple/StipplePlan.h"

#include <cmath>

#include "dotsmith/stipple/DotPath.h"
#include "dotsmith/stipple/WorkFactor.h"

namespace dotsmith {

namespace {

struct NoProgress : StippleProgress {
  bool cancelled() override { return false; }
  void update(int64_t, int64_t) override {}
};

}  // namespace

StipplePlan planStipple(const StippleParams& params, const ToneRaster& density,
                        const uint8_t* sizeTone, StippleRandom& random, const StippleHooks& hooks) {
  StipplePlan plan;
  NoProgress quiet;
  StippleProgress& progress = hooks.progress ? *hooks.progress : quiet;
  if (density.width <= 0 || density.height <= 0) return plan;

  const bool sampled = params.colorsampled != 0;
  plan.count = estimateDotCount(density, params.dotsize, params.density, sampled);
  plan.samples = stippleSampleCount(params.quality, plan.count);
  plan.cost = stippleCost(std::pow(2.0, params.quality), static_cast<double>(plan.count));
  // Tested before the warning, so ignorewarn cannot lift the limit. At quality 5 the warning
  // starts near 20,800 dots and the limit near 60,800.
  if (!stippleFitsInMemory(plan.count, plan.samples) || !stippleCostAllowed(plan.cost)) {
    plan.outcome = StipplePlan::Outcome::kTooLarge;
    return plan;
  }
  // Without a proceedWhenSlow hook, a slow run that would warn counts as declined.
  if (hooks.showWarnings && !params.ignorewarn && plan.cost > kSlowStippleCost &&
      !(hooks.proceedWhenSlow && hooks.proceedWhenSlow(plan.cost))) {
    plan.outcome = StipplePlan::Outcome::kDeclined;
    return plan;
  }

  random.reseed(params.seed);
  std::vector<StippleSite> sites = scatterSites(density, plan.count, plan.samples, random);
  std::vector<StipplePoint> samples;
  plan.cancelled = scatterSamples(density, plan.samples, plan.count, random, progress, samples);
  // After a cancel during sampling the sites keep their scattered places and still become dots.
  if (!plan.cancelled) assignSamplesToSites(samples, sites, progress);
  samples = {};

  // Read with the density raster's indices, so sizeTone needs the same layout.
  const uint8_t* sizes = sizeTone ? sizeTone : density.bytes;
  const DotSizeCurve& curve = params.dotsizecurve;
  for (const StippleSite& site : sites) {
    const int64_t i = density.indexOf(site.x, site.y);
    // A relaxed site sits at the mean of its samples, which can fall in a gap of the art.
    if (density.bytes[i] == 0) continue;
    double s = 1.0;
    if (params.scalebytone) s = dotScale(curve, params.dotSizeTable, sizes[i]);
    if (s == 0) continue;
    PlannedDot dot;
    dot.centre = {site.x, site.y};
    dot.radius = s * params.dotsize * 0.5;
    dot.pixel = i;
    dot.segments = dotSegments(dot.centre, dot.radius, params.dotround, params.dotdetail, random);
    plan.dots.push_back(std::move(dot));
  }
  return plan;
}

}  // namespace dotsmith
