// One selection change with 100 targeted objects that each carry an Opacity Brush raster in
// their opacity mask, "OBAutoExtendMasks" on and nothing to extend: the time of one
// "AI Art Selection Changed Notifier" through Mottlex.aip loaded in the headless host in
// this process (the targeted art collected, each mask's brush raster found and measured
// against its art). The rasters are made by one real stroke on each object before the
// runs. "again" is the same run once more: the noise floor. A run fails unless every
// object has its brush raster and no raster changed its size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/Notifiers.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;

constexpr int kObjects = 100, kColumns = 10;
constexpr double kWidth = 40, kHeight = 20, kGap = 8;

struct World {
  fs::path folder;
  std::unique_ptr<qxhost::Host> host;
  std::vector<doc::ArtRef> rasters;
  std::vector<int32_t> widths;

  World() {
    folder = fs::temp_directory_path() / ("mottlex_selection_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv("APPDATA", folder.c_str(), 1);  // the module's settings: a private folder
    const fs::path drawing = folder / "objects.svg";
    {
      std::ofstream svg(drawing);
      svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="480" height="280">)"
          << "\n";
      for (int k = 0; k < kObjects; ++k)
        svg << "<rect id=\"r" << k << "\" x=\"" << (k % kColumns) * (kWidth + kGap) << "\" y=\""
            << (k / kColumns) * (kHeight + kGap) << "\" width=\"" << kWidth << "\" height=\""
            << kHeight << "\" fill=\"#6fa8dc\"/>\n";
      svg << "</svg>\n";
    }
    host = std::make_unique<qxhost::Host>();
    host->setCallLogging(false);
    if (host->load(MOTTLEX_MODULE) == nullptr || host->startAll() != 0)
      fail("the module did not start");
    std::string script = "open " + drawing.string() + "\ntool OpacityBrushTool\n";
    // One stroke across each object makes its mask and brush raster (artwork y is up).
    for (int k = 0; k < kObjects; ++k) {
      const double left = (k % kColumns) * (kWidth + kGap);
      const double y = -((k / kColumns) * (kHeight + kGap) + kHeight / 2);
      const std::string id = "r" + std::to_string(k);
      script += "select " + id + "\nset " + id + " targeted on\n";
      script += "press " + std::to_string(left + 5) + " " + std::to_string(y) + "\n";
      script += "drag " + std::to_string(left + 35) + " " + std::to_string(y) + "\n";
      script += "release " + std::to_string(left + 35) + " " + std::to_string(y) + "\n";
      script += "set " + id + " targeted off\n";
    }
    for (int k = 0; k < kObjects; ++k) {
      const std::string id = "r" + std::to_string(k);
      script += "set " + id + " selected on\nset " + id + " targeted on\n";
    }
    if (!play(script)) fail("the set-up scenario failed");
    doc::Model& m = doc::Model::current();
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string n;
      if (m.artName(a, n) != 0 || n.empty() || n[0] != 'r') return;
      if (const doc::ArtRef mask = m.maskOf(a))
        for (doc::ArtRef c : m.children(mask)) {
          doc::ArtType t{};
          if (m.artType(c, t) == 0 && t == doc::ArtType::Raster) rasters.push_back(c);
        }
    });
    if (rasters.size() != kObjects) fail("not every object has its brush raster");
    widths = sizes();
  }
  ~World() {
    host->shutdownAll();
    host.reset();
    qxhost::fx::reset();
    doc::Model::current().clear();
    fs::remove_all(folder);
  }
  [[noreturn]] static void fail(const std::string& why) {
    std::fprintf(stderr, "mottlex_selection_bench: %s\n", why.c_str());
    std::exit(1);
  }
  bool play(const std::string& script) {
    qxhost::Scenario sc;
    qxhost::ui::addUICommands(sc);
    qxhost::addDocumentCommands(sc);
    qxhost::commands::addCommandCommands(sc);
    qxhost::fx::addEffectCommands(sc);
    qxhost::gestures::addToolCommands(sc);
    const bool ok = sc.run(*host, script);
    for (const auto& f : sc.failures()) std::fprintf(stderr, "%s\n", f.c_str());
    return ok && sc.failures().empty();
  }
  // Each raster's width and height.
  std::vector<int32_t> sizes() const {
    std::vector<int32_t> out;
    for (doc::ArtRef r : rasters) {
      doc::Model::Record rec;
      if (doc::Model::current().record(r, rec) != 0) fail("a raster went away");
      out.push_back(rec.width);
      out.push_back(rec.height);
    }
    return out;
  }
};

World& world() {
  static World w;
  return w;
}

void selectionChange(benchmark::State& state) {
  World& w = world();
  for (auto _ : state)
    benchmark::DoNotOptimize(w.host->broadcast(::host::notifier::kArtSelectionChanged));
  if (w.sizes() != w.widths) World::fail("a brush raster was extended");
  state.counters["objects"] = kObjects;
}

void BM_SelectionChange(benchmark::State& state) { selectionChange(state); }
void BM_SelectionChangeAgain(benchmark::State& state) { selectionChange(state); }

BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectionChangeAgain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
