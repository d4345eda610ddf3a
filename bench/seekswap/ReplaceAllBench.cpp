// Replace All in the headless host beside the core module, over a drawing of 10,000 red
// squares found by their fill colour: replaced by a symbol, and by the members of a group of
// 20 paths taken in order 2 (at random). Before each repetition the saved drawing is opened
// again and the replacement picked (not timed); the click on Replace All is timed. The
// module's host calls during the click are counted from the host's log (one line a call)
// and given per placement. "again" is the same run once more: the noise floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "PanelScript.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/PlumbingSuites.h"
#include "qxhost/ColorResources.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;

constexpr int kMatches = 10000;
constexpr int kMembers = 20;

std::string rect(const std::string& id, double x, double y, double w, double h, const char* fill) {
  return "<rect id=\"" + id + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
         "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"" +
         fill + "\"/>";
}

struct Bench {
  fs::path folder, drawing;
  std::unique_ptr<qxhost::Host> host;
  long long calls = 0;  // suite calls seen by the log sink

  Bench() {
    folder = fs::temp_directory_path() / ("seekswap_replace_bench_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv("APPDATA", folder.c_str(), 1);  // the module's settings: a private folder
    const fs::path source = folder / "source.svg";
    {
      std::ofstream out(source);
      out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"1100\">";
      for (int i = 0; i < kMatches; ++i)
        out << rect("r" + std::to_string(i), (i % 100) * 10, (i / 100) * 10, 8, 8, "#ff0000");
      out << "<g id=\"members\">";
      for (int i = 0; i < kMembers; ++i)
        out << rect("m" + std::to_string(i), 1010 + (i % 4) * 40, 20 + (i / 4) * 40, 10 + i,
                    6 + i / 2.0, "#0000ff");
      out << "</g>" << rect("dot", 1100, 1050, 6, 6, "#00aa00") << "</svg>\n";
    }
    host = std::make_unique<qxhost::Host>();
    host->setLogLimit(1 << 16);
    // A suite call's line: "<caller>: <suite>: <call> -> <result>" (the panel's handlers run
    // outside a module message, so their calls are the host's).
    host->setLogSink([this](const std::string& line) {
      const size_t first = line.find(": ");
      if (first == std::string::npos || line.find(" -> ") == std::string::npos) return;
      const std::string caller = line.substr(0, first);
      const size_t second = line.find(": ", first + 2);
      if ((caller != "host" && caller != "Seekswap") || second == std::string::npos) return;
      const std::string suite = line.substr(first + 2, second - first - 2);
      if (suite.find("suite") != std::string::npos || suite == "art styles") ++calls;
    });
    const void* p = nullptr;
    host->basicSuite()->AcquireSuite(kHostPreferenceSuite, kHostPreferenceSuiteVersion, &p);
    const auto* preferences = static_cast<const HostPreferenceSuite*>(p);
    preferences->PutBooleanPreference("Seekswap", "PanelShowReplace", true);
    preferences->PutBooleanPreference("Seekswap", "PickFromGroup", true);
    preferences->PutIntegerPreference("Seekswap", "PickFromGroupOrder", 2);
    if (host->load(QXHUB_MODULE) == nullptr || host->load(SEEKSWAP_MODULE) == nullptr ||
        host->startAll() != 0)
      fail("the modules did not start");
    play("open " + source.string() + "\nmenu Seekswap Art Panel Menu Item\n");
    // The symbol: a copy of the green square, which goes.
    doc::Model& m = doc::Model::current();
    doc::ArtRef dot;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (m.artName(a, n) == 0 && n == "dot") dot = a;
    });
    qxhost::color::SymbolRef s;
    if (!dot || qxhost::color::Resources::current().newSymbol(m.currentDocument(), "Dot", dot, s))
      fail("no symbol");
    m.disposeArt(dot);
    drawing = folder / "drawing.svg";
    play("save " + drawing.string() + "\n");
    // Kind Path (entry 3), a Fill Color row (entry 11) "is" the red of the squares.
    play(work(2, "entry 3") + work(20, "entry 11") + work(23, "entry 2") +
         "swatch qxred rgb 1 0 0\npicker qxred\n" + work(150, "click"));
  }
  ~Bench() {
    host->shutdownAll();
    host.reset();
    qxhost::color::Resources::current().clear();
    doc::Model::current().clear();
    fs::remove_all(folder);
  }
  static std::string work(int id, const std::string& action) {
    return seekswapbench::work(id, action);
  }
  [[noreturn]] static void fail(const std::string& why) {
    seekswapbench::fail("seekswap_replace_bench", why);
  }
  void play(const std::string& script) {
    seekswapbench::play(*host, script, "seekswap_replace_bench");
  }
  // The saved drawing again with the replacement picked: the symbol, or the group's members.
  void prepare(bool group) {
    play("close\nopen " + drawing.string() + "\n");
    if (group)
      play("select members\nset members targeted on\n" + work(909, "click") + "deselect\n");
    else play(work(910, "choose 1"));
  }
};

Bench& bench() {
  static Bench* b = new Bench;
  return *b;
}

void replaceAll(benchmark::State& state, bool group) {
  Bench& b = bench();
  long long used = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.prepare(group);
    const long long before = b.calls;
    state.ResumeTiming();
    b.play(Bench::work(927, "click"));
    state.PauseTiming();
    used = b.calls - before;
    b.play("expect-panel-text Seekswap Art | 997 | " + std::to_string(kMatches) +
           " objects replaced\n");
    state.ResumeTiming();
  }
  state.counters["matches"] = kMatches;
  state.counters["calls_per_placement"] = static_cast<double>(used) / kMatches;
}

void BM_Symbol(benchmark::State& state) { replaceAll(state, false); }
void BM_Group(benchmark::State& state) { replaceAll(state, true); }

BENCHMARK(BM_Symbol)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Symbol)->Name("BM_Symbol/again")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Group)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Group)->Name("BM_Group/again")->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
