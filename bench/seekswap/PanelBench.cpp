// The "Seekswap Art" panel in the headless host beside the core module, over a drawing of
// 10,000 rectangles. BM_RowEdit: a Stroke row added through the "Add Attribute" popup and
// removed again, two edits each laying the criteria rows out again; BM_ScriptFloor plays
// two panel-item commands that change nothing, the cost of driving the panel at all.
// BM_SelectionChange: all 10,000 objects selected and the change noticed, which runs the
// panel's item-state update in kind Path; BM_SelectionGather is the plain reference loop:
// the same selection set and gathered once by the host. Each is registered twice, the
// second run of the same code giving the noise floor.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "PanelScript.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/HostSuites.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;

// The drawing's size: 10,000 rectangles, or SEEKSWAP_PANEL_OBJECTS of them (the README's
// rows at 1,000, 10,000 and 100,000 run the binary once for each).
int objectCount() {
  const char* given = std::getenv("SEEKSWAP_PANEL_OBJECTS");
  const long n = given ? std::strtol(given, nullptr, 10) : 10000;
  return n >= 1 && n <= 1000000 ? static_cast<int>(n) : 10000;
}
const int kObjects = objectCount();

struct Bench {
  fs::path folder;
  std::unique_ptr<qxhost::Host> host;

  Bench() {
    folder = fs::temp_directory_path() / ("seekswap_bench_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The module keeps its settings under the application-data folder: a private one.
    setenv("APPDATA", folder.c_str(), 1);
    const fs::path file = folder / "drawing.svg";
    {
      std::ofstream out(file);
      out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">";
      for (int i = 0; i < kObjects; ++i)
        out << "<rect x=\"" << (i % 100) * 10 << "\" y=\"" << (i / 100) % 100 * 10
            << "\" width=\"8\" height=\"8\" fill=\"#c03020\"/>";
      out << "</svg>\n";
    }
    host = std::make_unique<qxhost::Host>();
    if (host->load(QXHUB_MODULE) == nullptr || host->load(SEEKSWAP_MODULE) == nullptr ||
        host->startAll() != 0)
      fail("the modules did not start");
    // Kind Path (entry 3) with a Fill Color row (entry 13).
    play("open " + file.string() + "\nmenu Seekswap Art Panel Menu Item\n" + work(2, "entry 3") +
         work(20, "entry 13"));
  }
  ~Bench() {
    host->shutdownAll();
    host.reset();
    doc::Model::current().clear();
    fs::remove_all(folder);
  }
  static std::string work(int id, const std::string& action) {
    return seekswapbench::work(id, action);
  }
  [[noreturn]] static void fail(const std::string& why) {
    seekswapbench::fail("seekswap_bench", why);
  }
  void play(const std::string& script) { seekswapbench::play(*host, script, "seekswap_bench"); }
  void selectAll() {
    doc::Model& m = doc::Model::current();
    const doc::DocRef d = m.currentDocument();
    m.forEachArt(d, [&](doc::ArtRef a, int) {
      m.setUserAttrs(a, doc::attr::kSelected, doc::attr::kSelected);
    });
  }
};

Bench& bench() {
  static Bench* b = new Bench;
  return *b;
}

void BM_RowEdit(benchmark::State& state) {
  Bench& b = bench();
  // The Stroke row goes after the Fill Color row, whose "Add Attribute" popup is item 21;
  // the new row's remove button is item 11.
  const std::string edit = Bench::work(21, "entry 10") + Bench::work(11, "click");
  b.play("deselect\nidle\n");  // the selection benchmarks may run first
  for (auto _ : state) b.play(edit);
}

void BM_ScriptFloor(benchmark::State& state) {
  Bench& b = bench();
  // The kind popup set to the kind it shows: nothing converts, nothing is laid out.
  const std::string edit = Bench::work(2, "entry 3") + Bench::work(2, "entry 3");
  b.play("deselect\nidle\n");  // the selection benchmarks may run first
  for (auto _ : state) b.play(edit);
}

void BM_SelectionChange(benchmark::State& state) {
  Bench& b = bench();
  for (auto _ : state) {
    state.PauseTiming();
    b.play("deselect\nidle\n");
    b.selectAll();
    state.ResumeTiming();
    b.play("idle\n");
  }
  state.counters["objects"] = kObjects;
}

// A popup choice while every object is selected: each choice runs the item-state update
// over the whole selection once more.
void BM_PopupWithSelection(benchmark::State& state) {
  Bench& b = bench();
  const std::string edit = Bench::work(2, "entry 3") + Bench::work(2, "entry 3");
  b.play("deselect\nidle\n");
  b.selectAll();
  b.play("idle\n");
  for (auto _ : state) b.play(edit);
  state.counters["objects"] = kObjects;
}

// The user's Find plus Select: the panel's Select (item 901) over the drawing, kind Path
// with the Fill Color row, and the selection change it causes noticed by the panel, from a
// drawing with nothing selected. `quiet`: the headless host's call lines off (its own
// bookkeeping, not a host's cost).
void BM_FindSelect(benchmark::State& state, bool quiet) {
  Bench& b = bench();
  doc::Model& m = doc::Model::current();
  b.host->setCallLogging(!quiet);
  size_t selected = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.play("deselect\nidle\n");
    state.ResumeTiming();
    b.play(Bench::work(901, "click") + "idle\n");
    state.PauseTiming();
    selected =
        m.matching(m.currentDocument(), {{-1, doc::attr::kSelected, doc::attr::kSelected}}).size();
    state.ResumeTiming();
  }
  b.host->setCallLogging(true);
  if (selected == 0) Bench::fail("Select selected nothing");
  state.counters["selected"] = static_cast<double>(selected);
  state.counters["objects"] = kObjects;
}

void BM_SelectionGather(benchmark::State& state) {
  Bench& b = bench();
  doc::Model& m = doc::Model::current();
  for (auto _ : state) {
    state.PauseTiming();
    b.play("deselect\nidle\n");
    b.selectAll();
    state.ResumeTiming();
    const auto selected =
        m.matching(m.currentDocument(), {{-1, doc::attr::kSelected, doc::attr::kSelected}});
    benchmark::DoNotOptimize(selected.data());
    if (selected.size() != static_cast<size_t>(kObjects)) Bench::fail("selection lost");
  }
}

BENCHMARK(BM_RowEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowEdit)->Name("BM_RowEdit/again")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptFloor)->Name("BM_ScriptFloor/again")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionChange)->Name("BM_SelectionChange/again")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupWithSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupWithSelection)
    ->Name("BM_PopupWithSelection/again")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSelect, logged, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSelect, logged_again, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSelect, quiet, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindSelect, quiet_again, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionGather)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectionGather)->Name("BM_SelectionGather/again")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
