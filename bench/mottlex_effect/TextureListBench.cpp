// The document's texture list gathered from N uses of texture effects (10^3, 10^4, 10^5),
// of N / 10 distinct textures (digest and name), in the order a document walk meets them:
// the effect's own grouping (a map on digest and exact name) beside a linear search of the
// entries for an equal one, written here. Both must give the same entries, with the same
// instances in the same order, before any timing, or the run fails. The map's counter
// `per_use` should stay flat while the linear search's grows with N. BM_ListMapAgain
// repeats the map at each N: the noise floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mottlex/effect/DocumentTextures.h"

namespace {

using mottlex::DocumentTextureEntry;
using mottlex::TextureEffectParams;

struct Use {
  HostArtHandle art;
  TextureEffectParams record;
};

// Use k takes texture k mod (N / 10), so every texture is used ten times, spread over the
// document; art handles are stand-ins (the grouping only keeps them).
std::vector<Use> uses(size_t n) {
  std::vector<Use> out(n);
  const size_t distinct = n / 10;
  for (size_t k = 0; k < n; ++k) {
    const size_t t = (k * 7919) % distinct;
    out[k].art = reinterpret_cast<HostArtHandle>(static_cast<uintptr_t>(k + 1) * 16);
    for (size_t b = 0; b < out[k].record.hash.size(); ++b)
      out[k].record.hash[b] = static_cast<uint8_t>((t * 2654435761u) >> (b % 4 * 8));
    const std::u16string name =
        u"Texture " + std::u16string(1, u'A' + t % 26) + std::u16string(1, u'a' + (t / 26) % 26) +
        std::u16string(1, u'0' + (t / 676) % 10) + std::u16string(1, u'0' + (t / 6760) % 10);
    out[k].record.name.fill(0);
    std::copy(name.begin(), name.end(), out[k].record.name.begin());
  }
  return out;
}

std::vector<DocumentTextureEntry> byMap(const std::vector<Use>& list) {
  mottlex::DocumentTextureGrouping g;
  for (const Use& u : list) g.add(u.art, u.record);
  return g.take();
}

bool sameName(const mottlex::TextureName& a, const mottlex::TextureName& b) {
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return true;
}

std::vector<DocumentTextureEntry> byLinearSearch(const std::vector<Use>& list) {
  std::vector<DocumentTextureEntry> entries;
  for (const Use& u : list) {
    DocumentTextureEntry* found = nullptr;
    for (DocumentTextureEntry& e : entries)
      if (e.hash == u.record.hash && sameName(e.name, u.record.name)) {
        found = &e;
        break;
      }
    if (found == nullptr) {
      entries.push_back({u.record.hash, u.record.name, false, false, {}});
      found = &entries.back();
    }
    found->instances.push_back(u.art);
  }
  return entries;
}

void check(size_t n) {
  const std::vector<Use> list = uses(n);
  const std::vector<DocumentTextureEntry> a = byMap(list), b = byLinearSearch(list);
  bool same = a.size() == b.size() && a.size() == n / 10;
  for (size_t i = 0; same && i < a.size(); ++i)
    same = a[i].hash == b[i].hash && sameName(a[i].name, b[i].name) &&
           a[i].instances == b[i].instances && a[i].instances.size() == 10;
  if (!same) {
    std::fprintf(stderr, "mottlex_effect_list_bench: the lists differ at %zu uses\n", n);
    std::exit(1);
  }
}

template <std::vector<DocumentTextureEntry> (*Gather)(const std::vector<Use>&)>
void run(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::vector<Use> list = uses(n);
  for (auto _ : state) benchmark::DoNotOptimize(Gather(list));
  state.counters["per_use"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ListMap(benchmark::State& s) { run<byMap>(s); }
void BM_ListMapAgain(benchmark::State& s) { run<byMap>(s); }
void BM_ListLinearSearch(benchmark::State& s) { run<byLinearSearch>(s); }

BENCHMARK(BM_ListMap)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListMapAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLinearSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  for (size_t n : {1000, 10000, 100000}) check(n);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
