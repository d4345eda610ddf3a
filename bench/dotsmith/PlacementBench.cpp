// Symbol Stipple placing exactly 10,000 instances of a 2-point symbol over a black square in
// the headless host (the module loaded in this process): plain placement, and with Colorize
// (fixed colour) and Depth Sort by Y. Each run counts the module's host calls from the host's
// log (every suite call is one line) and reports them per placed site; the calls of the run
// itself (parameters, rasters, measuring the symbol) are separated from the per-site calls by
// a second run of 5,000 sites: (calls(10,000) - calls(5,000)) / 5,000 is the cost of one more
// site. "again" is the same run once more: the noise floor of the times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/ArtSuites.h"
#include "host/StyleSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

struct Options {
  bool colorize = false, depthsort = false;
};

struct World {
  fs::path folder;
  std::unique_ptr<qxhost::Host> host;
  long long calls = 0;  // module suite calls seen by the log sink

  World() {
    folder = fs::temp_directory_path() / ("dotsmith_placement_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv("APPDATA", folder.c_str(), 1);  // the module's settings: a private folder
    host = std::make_unique<qxhost::Host>();
    host->setLogLimit(1 << 16);
    host->setLogSink([this](const std::string& line) {
      if (line.rfind("Dotsmith: ", 0) == 0 && line.find(" -> ") != std::string::npos) ++calls;
    });
    if (host->load(DOTSMITH_MODULE) == nullptr || host->startAll() != 0)
      fail("the module did not start");
    doc::Model& m = doc::Model::current();
    m.newDocument("placement", {0, 400, 400, 0});
    HostArtHandle dot = square(0, 0, 2);
    qxhost::color::SymbolRef s;
    if (qxhost::color::Resources::current().newSymbol(m.currentDocument(), "Dot", ref(dot), s))
      fail("no symbol");
    m.disposeArt(ref(dot));
  }
  ~World() {
    host->shutdownAll();
    host.reset();
    fx::reset();
    qxhost::color::Resources::current().clear();
    doc::Model::current().clear();
    fs::remove_all(folder);
  }
  [[noreturn]] static void fail(const std::string& why) {
    std::fprintf(stderr, "qx_dotsmith_placement_bench: %s\n", why.c_str());
    std::exit(1);
  }
  static doc::ArtRef ref(HostArtHandle a) {
    return doc::ArtRef::fromBits(reinterpret_cast<uint64_t>(a));
  }
  template <class S>
  const S* suite() {
    const void* p = nullptr;
    host->basicSuite()->AcquireSuite(S::kName, S::kVersion, &p);
    return static_cast<const S*>(p);
  }
  // A black square of `side` points with its lower left corner at (x, y), not stroked.
  HostArtHandle square(double x, double y, double side) {
    const auto* art = suite<HostArtSuite>();
    const auto* path = suite<HostPathSuite>();
    const auto* style = suite<HostPathStyleSuite>();
    HostArtHandle a = nullptr;
    art->NewArt(hostart::kPath, hostart::kPlaceAboveAll, nullptr, &a);
    const HostRealPoint p[4] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    HostPathSegment segs[4];
    for (int i = 0; i < 4; ++i) segs[i] = {p[i], p[i], p[i], 1};
    path->SetPathSegmentCount(a, 4);
    path->SetPathSegments(a, 0, 4, segs);
    path->SetPathClosed(a, 1);
    HostPathStyle s{};
    HostBool advanced = 0;
    style->GetPathStyle(a, &s, &advanced);
    s.fillPaint = 1;
    s.fill.color.kind = colorkind::kGray;
    s.fill.color.c.gray = 1;
    s.strokePaint = 0;
    style->SetPathStyle(a, &s);
    return a;
  }
  // One run on a fresh square: the instances placed and the module's calls it took.
  struct Run {
    long long sites = 0, calls = 0;
  };
  Run place(double density, const Options& o) {
    doc::Model& m = doc::Model::current();
    HostArtHandle a = square(50, 50, 300);
    doc::DictRef d = m.newDictionary();
    m.set(d, "symbolname", doc::Value(std::u16string(u"Dot")));
    m.set(d, "density", doc::Value(density));
    m.set(d, "quality", doc::Value(1.0));
    m.set(d, "seed", doc::Value(int32_t{7}));
    m.set(d, "ignorewarn", doc::Value(true));
    m.set(d, "colorize", doc::Value(o.colorize));
    m.set(d, "depthsort", doc::Value(o.depthsort));
    m.set(d, "depthsorttype", doc::Value(int32_t{1}));
    const long long before = calls;
    if (fx::applyEffect(ref(a), "BRVGSymbolStipple", d, false) != 0) fail("the effect failed");
    Run r;
    r.calls = calls - before;
    r.sites = instances(fx::appearance(ref(a)));
    m.disposeArt(ref(a));
    return r;
  }
  // The placed sites in the appearance: instances, or colourised, the square paths broken
  // out of them (the input square itself is gone).
  static long long instances(doc::ArtRef art) {
    doc::Model& m = doc::Model::current();
    long long n = 0;
    for (doc::ArtRef c : m.children(art)) {
      doc::ArtType t{};
      m.artType(c, t);
      n += t == doc::ArtType::Symbol || t == doc::ArtType::Path ? 1 : instances(c);
    }
    return n;
  }
  // The density that places exactly `want` instances (the count is proportional to it).
  double densityFor(long long want, const Options& o) {
    double density = 40;
    for (int i = 0; i < 8; ++i) {
      const Run r = place(density, o);
      if (r.sites == want) return density;
      if (r.sites <= 0) fail("nothing placed");
      density *= static_cast<double>(want) / static_cast<double>(r.sites);
      if (r.sites < want) density *= 1 + 1e-9;
    }
    fail("no density places exactly " + std::to_string(want));
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

// The densities for 10,000 and 5,000 sites and the calls of the smaller run, found once for
// each setting (the repetitions share them).
struct Prepared {
  double d10 = 0;
  World::Run small;
};
const Prepared& prepared(World& w, const Options& o) {
  static Prepared cache[2];
  static bool done[2] = {false, false};
  const int k = o.colorize ? 1 : 0;
  if (!done[k]) {
    cache[k].d10 = w.densityFor(10000, o);
    cache[k].small = w.place(w.densityFor(5000, o), o);
    done[k] = true;
  }
  return cache[k];
}

void placement(benchmark::State& state, Options o) {
  World& w = world();
  const Prepared& p = prepared(w, o);
  const double d10 = p.d10;
  const World::Run small = p.small;
  World::Run run;
  for (auto _ : state) run = w.place(d10, o);
  if (run.sites != 10000) World::fail("the run placed " + std::to_string(run.sites));
  state.counters["sites"] = static_cast<double>(run.sites);
  state.counters["calls_per_site"] = static_cast<double>(run.calls) / 10000.0;
  state.counters["calls_per_extra_site"] =
      static_cast<double>(run.calls - small.calls) / static_cast<double>(10000 - small.sites);
  state.counters["calls_of_run"] =
      static_cast<double>(run.calls - (run.calls - small.calls) / (10000 - small.sites) * 10000);
}

void BM_Plain(benchmark::State& state) { placement(state, {}); }
void BM_ColorizeDepth(benchmark::State& state) { placement(state, {true, true}); }

BENCHMARK(BM_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Plain)->Name("BM_Plain/again")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColorizeDepth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColorizeDepth)
    ->Name("BM_ColorizeDepth/again")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
