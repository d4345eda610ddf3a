// The Texture tool's targets rebuilt on a selection change: N selected and targeted boxes
// (10^2, 10^3, 10^4), each with one texture effect, the Texture tool selected, and one
// "AI Art Selection Changed Notifier" through Mottlex.aip in the headless host of this
// process timed (every object's effect read, its bounds and the library texture's
// geometry taken). Linear growth is the goal: the time per object is reported. The set-up
// and the timed notices each run inside one host context (the host's undo would otherwise
// snapshot the whole document for every message, which is the host's cost). The 10^3
// run is timed twice (the noise floor). After the runs a drag on the last box's texture
// must move it, or the run fails: the rebuild did reach every object.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <lodepng.h>

#include "host/Notifiers.h"
#include "qxhost/Commands.h"
#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Gestures.h"
#include "qxhost/Host.h"
#include "qxhost/LiveEffects.h"
#include "qxhost/Scenario.h"
#include "qxhost/UI.h"
#include "qxhost/Undo.h"

namespace {

namespace fs = std::filesystem;
namespace doc = qxhost::doc;
namespace fx = qxhost::fx;

constexpr int kColumns = 100;
constexpr double kWidth = 20, kHeight = 10, kGap = 10;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "mottlex_tool_rebuild_bench: %s\n", why.c_str());
  std::exit(1);
}

struct World {
  fs::path folder;
  std::unique_ptr<qxhost::Host> host;
  std::vector<doc::ArtRef> boxes;
  int count = 0;

  explicit World(int n) : count(n) {
    folder = fs::temp_directory_path() /
             ("mottlex_rebuild_" + std::to_string(getpid()) + "_" + std::to_string(n));
    fs::remove_all(folder);
    const fs::path textures = folder / "Brivel Graphics" / "Mottlex" / "Textures";
    fs::create_directories(textures);
    setenv("APPDATA", folder.c_str(), 1);  // the module's settings: a private folder
    std::vector<uint8_t> pixels(40 * 20 * 2, 128), png;
    if (lodepng::encode(png, pixels, 40, 20, LCT_GREY_ALPHA) != 0) fail("no texture");
    std::ofstream(textures / "Ramp.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    const fs::path drawing = folder / "boxes.svg";
    {
      std::ofstream svg(drawing);
      const int rows = (n + kColumns - 1) / kColumns;
      svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kColumns * (kWidth + kGap)
          << "\" height=\"" << rows * (kHeight + kGap) << "\">\n";
      for (int k = 0; k < n; ++k)
        svg << "<rect id=\"r" << k << "\" x=\"" << (k % kColumns) * (kWidth + kGap) << "\" y=\""
            << (k / kColumns) * (kHeight + kGap) << "\" width=\"" << kWidth << "\" height=\""
            << kHeight << "\" fill=\"#6fa8dc\"/>\n";
      svg << "</svg>\n";
    }
    host = std::make_unique<qxhost::Host>();
    host->setCallLogging(false);
    if (host->load(MOTTLEX_MODULE) == nullptr || host->startAll() != 0)
      fail("the module did not start");
    if (!play("open " + drawing.string() + "\napply-effect BRVGTexture to r0\n"))
      fail("the set-up scenario failed");
    doc::Model& m = doc::Model::current();
    std::map<std::string, doc::ArtRef> named;
    m.forEachArt(m.currentDocument(), [&](doc::ArtRef a, int) {
      std::string s;
      if (m.artName(a, s) == 0 && !s.empty() && s[0] == 'r') named[s] = a;
    });
    for (int k = 0; k < n; ++k) {
      const auto it = named.find("r" + std::to_string(k));
      if (it == named.end()) fail("a box is missing");
      boxes.push_back(it->second);
    }
    // Every box the same effect, turned off from covering so that it stays where it is.
    std::vector<fx::Instance> list = fx::instances(boxes[0]);
    if (list.size() != 1 || m.set(list[0].params, "autocover", false) != 0)
      fail("no texture effect");
    // One context around the set-up: the host's undo takes one snapshot, not one a box.
    qxhost::undo::beginContext();
    for (doc::ArtRef b : boxes) {
      if (fx::setInstances(b, list) != 0) fail("an effect was refused");
      m.setUserAttrs(b, doc::attr::kSelected | doc::attr::kTargeted,
                     doc::attr::kSelected | doc::attr::kTargeted);
    }
    qxhost::undo::endContext();
    if (!play("tool TextureTool\n")) fail("the tool did not start");
  }
  ~World() {
    host->shutdownAll();
    host.reset();
    fx::reset();
    doc::Model::current().clear();
    fs::remove_all(folder);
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
  // The last box's texture, centred on it, dragged 5 points right: only a target moves.
  void checkLastIsTarget() {
    const int k = count - 1;
    const double cx = (k % kColumns) * (kWidth + kGap) + kWidth / 2;
    const double cy = -((k / kColumns) * (kHeight + kGap) + kHeight / 2);
    const auto at = [](double x, double y) { return std::to_string(x) + " " + std::to_string(y); };
    // Click the box's centre dot (it becomes the active target), then drag the body.
    if (!play("press " + at(cx, cy) + "\nrelease " + at(cx, cy) + "\npress " + at(cx + 12, cy) +
              "\ndrag " + at(cx + 17, cy) + "\nrelease " + at(cx + 17, cy) + "\n"))
      fail("the check's gesture failed");
    const std::vector<fx::Instance> list = fx::instances(boxes.back());
    const doc::Value* v =
        list.empty() ? nullptr : doc::Model::current().get(list[0].params, "centerX");
    if (v == nullptr || std::get<double>(*v) != 5) fail("the last box is not a target");
  }
};

void rebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto start = std::chrono::steady_clock::now();
  auto w = std::make_unique<World>(n);
  std::fprintf(stderr, "%d objects set up in %.1f s\n", n,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  // Inside one context, as a notice inside a larger command: the host's undo snapshot of
  // the whole document, taken for each outermost message, stays out of the figure.
  qxhost::undo::beginContext();
  for (auto _ : state)
    benchmark::DoNotOptimize(w->host->broadcast(::host::notifier::kArtSelectionChanged));
  qxhost::undo::endContext();
  state.counters["objects"] = n;
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  w->checkLastIsTarget();
}

void BM_RebuildTargets(benchmark::State& state) { rebuild(state); }
void BM_RebuildTargetsAgain(benchmark::State& state) { rebuild(state); }

BENCHMARK(BM_RebuildTargets)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildTargetsAgain)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
