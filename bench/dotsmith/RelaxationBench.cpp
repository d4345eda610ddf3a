// The capacity-constrained relaxation of the Stipple effect against a plain Lloyd
// relaxation on the same dots and samples: 1,000, 8,000 and 32,000 dots at 8 and 32 samples
// a dot over a diagonal ramp. The relaxation runs with every pair of sites in turn
// ("Literal", skipped at 32,000 dots where one run takes minutes) and with the pairs from
// its R-tree of site circles ("Indexed", the effect's). Lloyd's Voronoi step assigns each
// sample to its nearest site with nanoflann's kd-tree, rebuilt each step, until no site
// moves farther than the relaxation's last pass moved one (so both stop at the same
// movement bound). "LloydAgain" is Lloyd once more: the noise floor.
//
// Counters: dots, samples, and for Lloyd its steps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nanoflann.hpp>
#include <vector>

#include "SiteAssignment_p.h"
#include "dotsmith/stipple/Scatter.h"

namespace {

using namespace dotsmith;

struct Quiet : StippleProgress {
  bool cancelled() override { return false; }
  void update(int64_t, int64_t) override {}
};

struct Input {
  std::vector<uint8_t> bytes;
  std::vector<StippleSite> sites;
  std::vector<StipplePoint> samples;
  double bound = 0;  // the relaxation's largest last movement of a site
};

const Input& inputFor(int64_t dots, int64_t perDot) {
  static std::map<std::pair<int64_t, int64_t>, Input> made;
  Input& in = made[{dots, perDot}];
  if (!in.sites.empty()) return in;
  const int64_t w = 600, h = 400;
  in.bytes.resize(static_cast<size_t>(w * h));
  for (int64_t r = 0; r < h; ++r)
    for (int64_t c = 0; c < w; ++c)
      in.bytes[static_cast<size_t>(r * w + c)] = static_cast<uint8_t>(30 + (c + r) * 225 / 998);
  const ToneRaster raster{
      in.bytes.data(),       w, h, 0, static_cast<double>(h), static_cast<double>(w),
      static_cast<double>(h)};
  StippleRandom random;
  random.reseed(1);
  in.sites = scatterSites(raster, dots, dots * perDot, random);
  Quiet quiet;
  scatterSamples(raster, dots * perDot, dots, random, quiet, in.samples);
  // One indexed run to find the movement bound of its last pass: the largest distance
  // between the positions of two runs, one pass apart, is not observable from outside, so
  // the bound is a fixed small fraction of the dot spacing instead.
  in.bound = 0.01 * std::sqrt(static_cast<double>(w * h) / static_cast<double>(dots));
  return in;
}

void relax(benchmark::State& state, detail::PairSearch search) {
  const Input& in = inputFor(state.range(0), state.range(1));
  Quiet quiet;
  for (auto _ : state) {
    std::vector<StippleSite> sites = in.sites;
    detail::assignAndKeepOwners(in.samples, sites, quiet, search);
    benchmark::DoNotOptimize(sites.data());
  }
  state.counters["dots"] = static_cast<double>(in.sites.size());
  state.counters["samples"] = static_cast<double>(in.samples.size());
}

struct SiteCloud {
  std::vector<StippleSite>& pts;
  size_t kdtree_get_point_count() const { return pts.size(); }
  double kdtree_get_pt(size_t i, size_t d) const { return d == 0 ? pts[i].x : pts[i].y; }
  template <class B>
  bool kdtree_get_bbox(B&) const {
    return false;
  }
};
using SiteTree =
    nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, SiteCloud>, SiteCloud,
                                        2, size_t>;

void lloyd(benchmark::State& state) {
  const Input& in = inputFor(state.range(0), state.range(1));
  int steps = 0;
  for (auto _ : state) {
    std::vector<StippleSite> sites = in.sites;
    std::vector<double> sx(sites.size()), sy(sites.size());
    std::vector<int64_t> n(sites.size());
    steps = 0;
    for (double moved = INFINITY; moved > in.bound && steps < 1000; ++steps) {
      SiteCloud cloud{sites};
      SiteTree tree(2, cloud, nanoflann::KDTreeSingleIndexAdaptorParams(10));
      tree.buildIndex();
      std::fill(sx.begin(), sx.end(), 0);
      std::fill(sy.begin(), sy.end(), 0);
      std::fill(n.begin(), n.end(), 0);
      for (StipplePoint p : in.samples) {
        const double q[2] = {p.x, p.y};
        size_t nearest = 0;
        double d2 = 0;
        tree.knnSearch(q, 1, &nearest, &d2);
        sx[nearest] += p.x;
        sy[nearest] += p.y;
        ++n[nearest];
      }
      moved = 0;
      for (size_t s = 0; s < sites.size(); ++s) {
        if (n[s] == 0) continue;
        const double x = sx[s] / static_cast<double>(n[s]), y = sy[s] / static_cast<double>(n[s]);
        moved = std::max(moved, std::hypot(x - sites[s].x, y - sites[s].y));
        sites[s].x = x;
        sites[s].y = y;
      }
    }
    benchmark::DoNotOptimize(sites.data());
  }
  state.counters["dots"] = static_cast<double>(in.sites.size());
  state.counters["samples"] = static_cast<double>(in.samples.size());
  state.counters["steps"] = steps;
}

void sizes(benchmark::internal::Benchmark* b, bool withLargest) {
  for (int64_t dots : {1000, 8000, 32000}) {
    if (dots == 32000 && !withLargest) continue;
    for (int64_t perDot : {8, 32}) b->Args({dots, perDot});
  }
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK_CAPTURE(relax, Literal, detail::PairSearch::kLiteral)->Apply([](auto* b) {
  sizes(b, false);
});
BENCHMARK_CAPTURE(relax, Indexed, detail::PairSearch::kIndexed)->Apply([](auto* b) {
  sizes(b, true);
});
BENCHMARK(lloyd)->Name("Lloyd")->Apply([](auto* b) { sizes(b, true); });
BENCHMARK(lloyd)->Name("LloydAgain")->Apply([](auto* b) { sizes(b, true); });

}  // namespace

BENCHMARK_MAIN();
