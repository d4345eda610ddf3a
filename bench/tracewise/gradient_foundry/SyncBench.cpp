// The Gradient Foundry panel following the selection in TracewiseNeo.aip, loaded in the
// headless host: with the panel open, one selection-changed notice over 10^3, 10^4 and 10^5
// targeted triangles with gradient fills (half sharing one gradient, the others one each)
// runs the panel's selection scan and then its sync to the source found (mixed fills: the
// panel shows "Fill" and an empty ramp). The same row twice gives the noise floor; the scan
// alone is tracewise_selection_scan_bench's, so the sync is the difference. Run with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true and the medians.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GradientTriangles.h"
#include "host/ArtSuites.h"
#include "host/PaintSuites.h"
#include "host/StyleSuites.h"
#include "plugin_base/HostSuitePointers.h"
#include "plugin_base/ProductSuites.h"
#include "qxhost/Actions.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "tracewise_foundry_sync_bench: %s\n", why.c_str());
  std::exit(1);
}

struct Bench {
  fs::path folder;
  std::unique_ptr<qxhost::Host> host;

  template <class Suite>
  void take(const Suite*& pointer) {
    const void* p = nullptr;
    if (host->basicSuite()->AcquireSuite(Suite::kName, Suite::kVersion, &p) != 0)
      fail(std::string("no suite ") + Suite::kName);
    pointer = static_cast<const Suite*>(p);
  }
  void play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::addDocumentCommands(sc);
    qxhost::ui::addUICommands(sc);
    qxhost::actions::addActionCommands(sc);
    if (!sc.run(*host, script)) {
      std::string why;
      for (const auto& f : sc.failures()) why += f + "\n";
      fail(why);
    }
  }

  explicit Bench(int64_t n) {
    folder = fs::temp_directory_path() /
             ("foundry_sync_bench_" + std::to_string(getpid()) + "_" + std::to_string(n));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv("APPDATA", folder.c_str(), 1);  // the module's settings: a private folder
    qxhost::doc::Model::current().clear();
    host = std::make_unique<qxhost::Host>();
    if (host->load(TRACEWISE_MODULE) == nullptr || host->startAll() != 0)
      fail("the module did not start");
    qxhost::doc::Model::current().newDocument("sync", {0, 40000, 40000, 0});
    take(sAIArt);
    take(sAIPath);
    take(sAIPathStyle);
    take(sAIGradient);
    HostGradientHandle shared = nullptr;
    if (sAIGradient->NewGradient(&shared) != 0) fail("no gradient");
    for (int64_t i = 0; i < n; ++i) {
      HostGradientHandle g = shared;
      if (i % 2 != 0 && sAIGradient->NewGradient(&g) != 0) fail("no gradient");
      HostArtHandle a = tracewise_bench::newGradientTriangle(i, g);
      sAIArt->SetArtUserAttr(a, hostart::kTargeted | hostart::kSelected,
                             hostart::kTargeted | hostart::kSelected);
    }
    play(
        "menu Gradient Foundry Panel Menu Item\n"
        "broadcast AI Art Selection Changed Notifier\n"
        "expect-panel-text Gradient Foundry | 2 | Fill\n");
  }
  ~Bench() {
    host->shutdownAll();
    host.reset();
    qxhost::doc::Model::current().clear();
    fs::remove_all(folder);
  }
};

// One drawing at a time (the host keeps one document model). The last one is left to the
// process's end: taking the module down from a static destructor would run after the host's
// own statics are gone.
Bench& bench(int64_t n) {
  static Bench* b = nullptr;
  static int64_t made = -1;
  if (made != n) {
    delete b;
    b = new Bench(n);
    made = n;
  }
  return *b;
}

void sync(benchmark::State& state) {
  Bench& b = bench(state.range(0));
  for (auto _ : state) b.host->broadcast("AI Art Selection Changed Notifier");
  state.counters["objects/s"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
void BM_SelectionNotice(benchmark::State& s) { sync(s); }
void BM_SelectionNoticeAgain(benchmark::State& s) { sync(s); }

}  // namespace

BENCHMARK(BM_SelectionNotice)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionNoticeAgain)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
