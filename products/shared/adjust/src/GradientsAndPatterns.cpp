// The engine's two rebuilt paints beyond the stops of a gradient: the accurate gradient
// adjustment, which inserts stops where the rebuilt gradient strays from the adjusted
// source, and patterns, rebuilt with their art adjusted.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugin_base/ProductSuites.h"
#include "plugin_base/TextHelpers.h"
#include "products/shared/adjust/PaintColors.h"
#include "products/shared/adjust/SAdjustment.h"

namespace qxadjust {

namespace {

// Samples are this many ramp percent apart at most; a segment strays too far when its
// largest squared colour distance passes the limit.
constexpr double kSampleSpacing = 1.015;
constexpr float kLargestError = 0.0009f;
constexpr double kEvenMidpoint = 50;

bool isProcess(const HostColor& c) {
  return c.kind == colorkind::kGray || c.kind == colorkind::kFour || c.kind == colorkind::kThree;
}

// The candidate of one segment: where it strays most, by how much, and the stop that
// would mend it there.
struct Candidate {
  double error = 0;
  HostGradientStop stop{};
};

// The opacity between two stops at a position, as the stops' midpoint shares it out.
double opacityBetween(const HostGradientStop& a, const HostGradientStop& b, double position) {
  if (a.opacity == b.opacity) return a.opacity;
  const float t = static_cast<float>((position - a.rampPoint) / (b.rampPoint - a.rampPoint));
  const float u = static_cast<float>(a.midPoint * 0.01);
  const float w = t <= u ? t / u * 0.5f : (t - u) / (1 - u) * 0.5f + 0.5f;
  return (1 - w) * a.opacity + w * b.opacity;
}

}  // namespace

void refineGradientStops(HostGradientHandle source, HostGradientHandle rebuilt, int32_t limit,
                         const std::function<void(HostColor&)>& adjust) {
  if (limit < 1 || sAIGradient == nullptr) return;
  // The colour the source has at a position, adjusted.
  auto adjustedSource = [&](double position, HostColor& out) {
    if (sAIGradient->GetGradientColorAt(source, position, &out) != 0) return false;
    adjust(out);
    return true;
  };
  auto candidateOf = [&](int16_t i) {
    Candidate best;
    HostGradientStop a{}, b{};
    if (sAIGradient->GetNthGradientStop(rebuilt, i, &a) != 0 ||
        sAIGradient->GetNthGradientStop(rebuilt, static_cast<int16_t>(i + 1), &b) != 0 ||
        !isProcess(a.color) || !isProcess(b.color))
      return best;
    const double d = b.rampPoint - a.rampPoint;
    const int k = static_cast<int>(std::ceil(d / kSampleSpacing));
    for (int j = 1; j <= k; ++j) {
      const double position = a.rampPoint + j * d / (k + 1);
      HostColor wanted{}, shown{};
      if (!adjustedSource(position, wanted) ||
          sAIGradient->GetGradientColorAt(rebuilt, position, &shown) != 0)
        continue;
      const double error = colorDistance(wanted, shown);
      if (error > best.error) {
        best.error = error;
        best.stop = {kEvenMidpoint, position, wanted, opacityBetween(a, b, position)};
      }
    }
    return best;
  };

  int16_t count = 0;
  if (sAIGradient->GetGradientStopCount(rebuilt, &count) != 0 || count < 2) return;
  std::vector<Candidate> candidates;
  for (int16_t i = 0; i + 1 < count; ++i) candidates.push_back(candidateOf(i));
  for (int32_t added = 0; added < limit; ++added) {
    size_t worst = 0;
    for (size_t i = 1; i < candidates.size(); ++i)
      if (candidates[i].error > candidates[worst].error) worst = i;
    if (candidates.empty() || !(candidates[worst].error > kLargestError)) return;
    const auto i = static_cast<int16_t>(worst);
    HostGradientStop a{}, b{};
    if (sAIGradient->GetNthGradientStop(rebuilt, i, &a) != 0 ||
        sAIGradient->GetNthGradientStop(rebuilt, static_cast<int16_t>(i + 1), &b) != 0)
      return;
    HostGradientStop inserted = candidates[worst].stop;
    if (a.midPoint != kEvenMidpoint) {
      // The new stop goes where the two colours met, and the segment before it is even.
      const double position = a.rampPoint + (b.rampPoint - a.rampPoint) * a.midPoint / 100;
      HostColor wanted{};
      if (!adjustedSource(position, wanted)) return;
      inserted = {kEvenMidpoint, position, wanted,
                  a.opacity == b.opacity ? a.opacity : (a.opacity + b.opacity) / 2};
      a.midPoint = kEvenMidpoint;
      if (sAIGradient->SetNthGradientStop(rebuilt, i, &a) != 0) return;
    }
    if (sAIGradient->InsertGradientStop(rebuilt, static_cast<int16_t>(i + 1), &inserted) != 0)
      return;
    candidates.insert(candidates.begin() + i + 1, Candidate{});
    candidates[worst] = candidateOf(i);
    candidates[worst + 1] = candidateOf(static_cast<int16_t>(i + 1));
  }
}

void rebuildGradientStops(HostGradientHandle source, int16_t count, HostGradientHandle rebuilt,
                          const std::function<void(HostColor&)>& adjust) {
  int16_t type = 0;
  if (sAIGradient->GetGradientType(source, &type) == 0) sAIGradient->SetGradientType(rebuilt, type);
  auto adjusted = [&](int16_t i, HostGradientStop& stop) {
    if (sAIGradient->GetNthGradientStop(source, i, &stop) != 0) return false;
    adjust(stop.color);
    return true;
  };
  // First and last into the new gradient's own two stops, then the inner ones from the
  // back, each at index 1, which leaves them in their old order. Write failures leave the
  // gradient as built.
  HostGradientStop stop{};
  if (adjusted(0, stop)) sAIGradient->SetNthGradientStop(rebuilt, 0, &stop);
  if (adjusted(static_cast<int16_t>(count - 1), stop))
    sAIGradient->SetNthGradientStop(rebuilt, 1, &stop);
  for (int16_t i = static_cast<int16_t>(count - 2); i >= 1; --i)
    if (adjusted(i, stop)) sAIGradient->InsertGradientStop(rebuilt, 1, &stop);
}

void SAdjustment::refineGradient(HostGradientHandle source, HostGradientHandle rebuilt) {
  RunFlags& run = context().run;
  refineGradientStops(source, rebuilt, options.accurateGradientStops, [&](HostColor& c) {
    const int32_t status = run.colorStatus;
    adjustColor(c);
    run.colorStatus = status;
  });
}

HostPatternHandle numberedPatternCopy(HostPatternHandle source, HostArtHandle art) {
  if (sAIPattern == nullptr) return nullptr;
  // The copy needs a name of its own: the source's, numbered.
  pluginbase::HostString name = pluginbase::HostString::fromUTF16(u"");
  std::u16string base = u"Pattern";
  const char16_t* units = nullptr;
  int32_t length = 0;
  if (sAIPattern->GetPatternName(source, name.get()) == 0 && sAIUnicodeString != nullptr &&
      sAIUnicodeString->GetUTF16(name.get(), &units, &length) == 0 && length > 0)
    base.assign(units, static_cast<size_t>(length));
  for (int n = 2; n < 10000; ++n) {
    std::u16string text = base + u" ";
    for (char digit : std::to_string(n)) text += static_cast<char16_t>(digit);
    pluginbase::HostString candidate = pluginbase::HostString::fromUTF16(text.c_str());
    HostPatternHandle taken = nullptr;
    if (sAIPattern->GetPatternByName(candidate.get(), &taken) == 0 && taken != nullptr) continue;
    HostPatternHandle made = nullptr;
    if (sAIPattern->NewPattern(art, candidate.get(), &made) != 0) return nullptr;
    return made;
  }
  return nullptr;
}

bool SAdjustment::adjustPatternColor(HostColor& color) {
  if (sAIPattern == nullptr) return false;
  RunFlags& run = context().run;
  auto& cache = context().patternCache;
  const HostPatternHandle source = color.c.pattern.pattern;
  // Inside text with a text-only black rule on, the pattern's art is adjusted under that
  // rule: such a rebuild is not shared with paints outside text.
  const bool cached =
      !(run.inTextWalk && ((options.convertRichBlack && options.convertRichBlackText) ||
                           (options.overprintPureBlack && options.overprintPureBlackText)));
  if (cached)
    for (const auto& [from, to] : cache)
      if (from == source) {
        if (to == nullptr) return false;
        color.c.pattern.pattern = to;
        return true;
      }
  HostArtHandle art = nullptr;
  if (sAIPattern->GetPatternArt(source, &art) != 0 || art == nullptr) return false;
  const HostPatternHandle made = numberedPatternCopy(source, art);
  if (made == nullptr) return false;
  HostArtHandle copy = nullptr;
  if (sAIPattern->GetPatternArt(made, &copy) == 0 && copy != nullptr) {
    const int32_t status = run.colorStatus;
    adjustArt(copy);
    run.colorStatus = status;
  }
  color.c.pattern.pattern = made;
  if (cached) cache.emplace_back(source, made);
  return true;
}

}  // namespace qxadjust
