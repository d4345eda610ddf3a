#include "DabKernels.h"

namespace mottlex::dab {

std::vector<double>& columnOffsets() {
  thread_local std::vector<double> offsets;
  return offsets;
}

namespace {

std::vector<double>& fallOffPlaces() {
  thread_local std::vector<double> places;
  return places;
}

}  // namespace

void buildFalloffCells(FalloffCells& f, size_t count, double core, double variance, double outer,
                       double p, bool squared) {
  // A stroke's dabs mostly share their radii: the last cells made on this thread are kept.
  if (f.count == count && f.core == core && f.variance == variance && f.outer == outer &&
      f.p == p && f.squared == squared && !f.cells.empty())
    return;
  f.count = count;
  f.core = core;
  f.variance = variance;
  f.outer = outer;
  f.p = p;
  const auto measure = [&](double r) { return squared ? (r * p) * (r * p) : r; };
  std::vector<double>& places = fallOffPlaces();
  places.clear();
  // Ascending: the core's edge (m = 255), then m = 254 down to 1, then the outer radius.
  for (int m = 255; m >= 1; --m)
    places.push_back(measure(core + std::sqrt(variance * -kFalloffSteps.at[size_t(m)])));
  places.push_back(measure(outer));
  const double end = measure(outer);
  f.squared = squared;
  f.cells.assign(count, FalloffCells::kFormula);
  f.perUnit = static_cast<double>(count) / end;
  const double width = end / static_cast<double>(count);
  // Far wider than the rounding of the distances and of the places themselves.
  const double margin = width * 1e-3 + end * 1e-12;
  size_t q = 0;
  for (size_t k = 0; k < count; ++k) {
    const double low = static_cast<double>(k) * width - margin;
    const double high = static_cast<double>(k + 1) * width + margin;
    while (q < places.size() && places[q] < low) ++q;
    if (q < places.size() && places[q] <= high) continue;  // a change inside: the formula
    // q places lie below the cell: within the core for 0, strength q up to 254, beyond.
    f.cells[k] = q <= 254 ? static_cast<int16_t>(q) : FalloffCells::kUnchanged;
  }
  f.wideCells.assign(f.cells.begin(), f.cells.end());
  // A cell whose only change lies well inside it is split there. The zone around the place
  // is twice the margin (in cell widths) and the place's rounding to kSplitBits bits.
  constexpr double kSplitSteps = double(1 << FalloffCells::kSplitBits);
  f.splitZone = 2 * margin * f.perUnit + 1 / kSplitSteps;
  q = 0;
  for (size_t k = 0; k < count; ++k) {
    const double low = static_cast<double>(k) * width - margin;
    const double high = static_cast<double>(k + 1) * width + margin;
    while (q < places.size() && places[q] < low) ++q;
    if (f.cells[k] != FalloffCells::kFormula || q + 1 >= places.size() || places[q + 1] <= high ||
        q >= 255)
      continue;
    const double at = places[q] * f.perUnit - static_cast<double>(k);
    if (!(at > f.splitZone && at < 1 - f.splitZone)) continue;
    const int32_t fraction = static_cast<int32_t>(at * kSplitSteps);
    f.wideCells[k] = FalloffCells::kSplit | (fraction << 9) | static_cast<int32_t>(q);
  }
}

FalloffCells& falloffCells() {
  thread_local FalloffCells cells;
  return cells;
}

NoisyScratch& noisyScratch() {
  thread_local NoisyScratch scratch;
  return scratch;
}

void noisyRadiiPlain(NoisyRow& b, size_t from, size_t n) {
  for (size_t k = from; k < n; ++k) {
    b.squared[k] = squaredOf(b, b.dx[k]);
    b.radii[k] = noisyRadius(b.squared[k], b.draws[k], b);
  }
}

}  // namespace mottlex::dab
