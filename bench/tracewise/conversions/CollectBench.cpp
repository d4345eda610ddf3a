// Flat Color to Gradient's sorting of the targeted art (collectConvertibleArt) over drawings
// of 10^3, 10^4 and 10^5 targeted paths in the headless host, half of them the members of
// two-path compound paths, beside the same sorting with the compound paths already listed
// kept in a list that is scanned for each member. One binary; run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and read the
// medians; BM_CollectHashAgain is the noise floor. Both forms give the same three lists
// (checked on every run); a flat fill on every path, a gradient stroke on every fourth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchSuites.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "plugin_base/ArtQueries.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "tracewise/conversions/FlatColorConversion.h"
#include "tracewise/toolbase/ArtStyles.h"

namespace {

using tracewise::ConvertibleArt;

// The constructor turns call logging off, then fetches the six suites into the global pointers
// that the rest of the bench calls through, so a Session has to exist before any sAI pointer is
// used.
struct Session {
  qxhost::Host host;
  Session() {
    host.setCallLogging(false);
    tracewise_bench::acquireOrAbort(host, sAIArt);
    tracewise_bench::acquireOrAbort(host, sAIArtSet);
    tracewise_bench::acquireOrAbort(host, sAIArtStyle);
    tracewise_bench::acquireOrAbort(host, sAIPathStyle);
    tracewise_bench::acquireOrAbort(host, sAIGradient);
    tracewise_bench::acquireOrAbort(host, sAIPath);
  }
};

// Made on the first call and never deleted, so the host stays alive until the process ends.
Session& session() {
  static Session* s = new Session;
  return *s;
}

// The same sorting with the compound paths already listed in a scanned list.
void collectWithList(ConvertibleArt& lists) {
  HostArtSet set = nullptr;
  size_t count = 0;
  pluginbase::getTargetedArtSet(set, count);
  lists = ConvertibleArt{};
  std::vector<HostArtHandle> compounds;
  for (size_t i = 0; i < count; ++i) {
    HostArtHandle art = nullptr;
    if (sAIArtSet->IndexArtSet(set, i, &art) != 0 || art == nullptr) continue;
    // A member stands for its whole compound path: the first member met lists the parent, and
    // later members find it in the list and are skipped. With m compound paths whose two members
    // come one after the other, the scans make m * m comparisons in all: 62,500 for the 250 of a
    // 1000-path drawing, 625 million for the 25,000 of a 100,000-path one.
    if (pluginbase::isPathInCompound(art)) {
      HostArtHandle parent = pluginbase::artParent(art);
      if (parent == nullptr ||
          std::find(compounds.begin(), compounds.end(), parent) != compounds.end())
        continue;
      compounds.push_back(parent);
      art = parent;
    }
    // The three tests are independent, so one object can enter several lists.
    if (tracewise::fillOrStrokeIsFlatColor(art)) lists.flatColors.push_back(art);
    if (tracewise::fillOrStrokeIsGradient(art)) lists.gradients.push_back(art);
    if (tracewise::fillIsGradient(art)) lists.gradientFills.push_back(art);
  }
  if (set != nullptr) sAIArtSet->DisposeArtSet(&set);
}

HostArtHandle path(double x, double y, HostArtHandle inside) {
  HostArtHandle a = nullptr;
  if (sAIArt->NewArt(hostart::kPath, inside ? hostart::kPlaceInsideOnTop : hostart::kPlaceAboveAll,
                     inside, &a) != 0)
    std::abort();
  // A right triangle with legs of 8, its handles lying on the anchors so that the sides are
  // straight.
  const HostPathSegment s[3] = {{{x, y}, {x, y}, {x, y}, 1},
                                {{x + 8, y}, {x + 8, y}, {x + 8, y}, 1},
                                {{x + 8, y + 8}, {x + 8, y + 8}, {x + 8, y + 8}, 1}};
  sAIPath->SetPathSegmentCount(a, 3);
  sAIPath->SetPathSegments(a, 0, 3, s);
  sAIPath->SetPathClosed(a, 1);
  return a;
}

void paint(HostArtHandle a, bool gradientStroke, HostGradientHandle g) {
  HostPathStyle st{};
  HostBool adv = 0;
  // The style is read first and written back whole, so the fields not set below keep the values
  // the host gave.
  sAIPathStyle->GetPathStyle(a, &st, &adv);
  st.fillPaint = 1;
  st.fill.color.kind = colorkind::kThree;
  st.fill.color.c.three = {0.2, 0.5, 0.7};
  st.strokePaint = gradientStroke ? 1 : 0;
  if (gradientStroke) {
    st.stroke.color.kind = colorkind::kGradient;
    st.stroke.color.c.gradient.gradient = g;
    st.stroke.color.c.gradient.matrix = {1, 0, 0, 1, 0, 0};
    st.stroke.color.c.gradient.length = 10;
    st.stroke.width = 1;
  }
  if (sAIPathStyle->SetPathStyle(a, &st) != 0) std::abort();
}

// Targets come in groups of four: two plain paths and the two members of one compound path. A
// group adds three flat entries, since the compound path is listed once, and one gradient entry,
// from the stroke of its first plain path. For n = 1000 that is 250 groups, 750 flat entries and
// 250 gradients. n has to be a multiple of 4, or the last group takes the targets past n.
struct Drawing {
  int64_t expectedFlat = 0;
  explicit Drawing(int64_t n) {
    session();
    qxhost::doc::Model::current().clear();
    qxhost::doc::Model::current().newDocument("collect-" + std::to_string(n), {0, 4000, 4000, 0});
    HostGradientHandle g = nullptr;
    if (sAIGradient->NewGradient(&g) != 0) std::abort();
    std::vector<HostArtHandle> targets;
    for (int64_t i = 0; i < n; i += 4) {
      // i goes up in fours, so groups stand 40 apart, 100 to a row, with rows 10 apart: i = 404
      // gives x = 40, y = 10.
      const double x = static_cast<double>(i % 400) * 10, y = static_cast<double>(i / 400) * 10;
      // Two plain paths, then a compound path of two members.
      for (int k = 0; k < 2; ++k) {
        const HostArtHandle p = path(x + 5 * k, y, nullptr);
        paint(p, k == 0, g);
        targets.push_back(p);
      }
      HostArtHandle compound = nullptr;
      sAIArt->NewArt(hostart::kCompoundPath, hostart::kPlaceAboveAll, nullptr, &compound);
      for (int k = 0; k < 2; ++k) {
        const HostArtHandle p = path(x + 20 + 5 * k, y, compound);
        paint(p, false, g);
        targets.push_back(p);
      }
      // The sorting asks about the compound path and not its members, so it needs the flat fill
      // itself.
      paint(compound, false, g);
      expectedFlat += 3;
    }
    if (sAIArt->ModifyTargetedArtSet(targets.data(), static_cast<int32_t>(targets.size()),
                                     hostart::kTargetReplace) != 0)
      std::abort();
  }
};

void collect(benchmark::State& state, bool hash) {
  // The drawing outlives the call because the library may call this function several times for one
  // size; it is rebuilt only when n changes.
  static std::unique_ptr<Drawing> d;
  static int64_t drawn = 0;
  const int64_t n = state.range(0);
  if (!d || drawn != n) {
    d.reset();
    d = std::make_unique<Drawing>(n);
    drawn = n;
  }
  ConvertibleArt lists, other;
  for (auto _ : state) {
    if (hash) tracewise::collectConvertibleArt(lists);
    else collectWithList(lists);
    benchmark::DoNotOptimize(lists.flatColors.data());
  }
  // The other form runs once, outside the timing, on the same targets. The vectors are compared
  // element by element, so both forms must also list the art in the same order.
  if (hash) collectWithList(other);
  else tracewise::collectConvertibleArt(other);
  if (lists.flatColors != other.flatColors || lists.gradients != other.gradients ||
      lists.gradientFills != other.gradientFills ||
      static_cast<int64_t>(lists.flatColors.size()) != d->expectedFlat ||
      static_cast<int64_t>(lists.gradients.size()) != n / 4)
    state.SkipWithError("the lists differ or miss art");
  state.counters["listed"] = static_cast<double>(lists.flatColors.size());
  // The library multiplies n by the iterations and divides by the time, which gives targeted paths
  // a second.
  state.counters["objects/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
void BM_CollectHash(benchmark::State& s) { collect(s, true); }
void BM_CollectHashAgain(benchmark::State& s) { collect(s, true); }
void BM_CollectList(benchmark::State& s) { collect(s, false); }

}  // namespace

#define COLLECT_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_CollectHash) COLLECT_SIZES;
BENCHMARK(BM_CollectHashAgain) COLLECT_SIZES;
BENCHMARK(BM_CollectList) COLLECT_SIZES;

BENCHMARK_MAIN();
