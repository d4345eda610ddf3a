// A page of 10^3, 10^4 and 10^5 objects (groups of ten filled and stroked paths, every
// hundredth object a line of text) as a user works on it: opened, one object edited, the
// edit undone, everything selected. Each benchmark runs with every module of the build
// loaded or with the host alone; librsvg opening and rendering the same
// drawing is the peer, and the same librsvg run under a second name is the noise floor.
// The host runs with every module unless --host-alone is given (one host a process: run
// the binary once each way).
// Counters: the time per object (open, flat for n log n) or per command (constant), the
// undo memory of the edit and the peak memory opening took (resident, beyond what the
// process held before), per object.
// Run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qxhost/Document.h"
#include "qxhost/DocumentCommands.h"
#include "qxhost/Host.h"
#include "qxhost/Scenario.h"
#include "qxhost/Undo.h"

namespace {

using namespace qxhost::doc;

// The process's resident bytes now (VmRSS) or at their peak (VmHWM).
double statusBytes(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) * 1024;
  return 0;
}

// The peak memory a step takes beyond what the process held when it began: what the
// allocator keeps unused is given back first, and the peak is reset to now.
struct PeakMemory {
  double base = 0;
  void start() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    base = statusBytes("VmRSS:");
  }
  double taken() const { return statusBytes("VmHWM:") - base; }
};

// The drawings written so far, by their number of objects (removed at the end).
std::map<int64_t, std::filesystem::path>& drawings() {
  static std::map<int64_t, std::filesystem::path> made;
  return made;
}

// The drawing of n objects as a file of its own.
const std::filesystem::path& drawing(int64_t n) {
  auto& made = drawings();
  if (auto it = made.find(n); it != made.end()) return it->second;
  const auto file =
      std::filesystem::temp_directory_path() /
      ("qx-page-bench-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".svg");
  std::ofstream out(file);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"2000\">\n";
  int64_t objects = 0;
  for (int64_t g = 0; objects < n; ++g) {
    out << "<g>";
    ++objects;
    for (int p = 0; p < 10 && objects < n; ++p, ++objects) {
      const double x = static_cast<double>(g % 100) * 20 + p, y = static_cast<double>(g / 100) * 2;
      if (objects % 100 == 50) {
        out << "<text x=\"" << x << "\" y=\"" << y << "\" font-size=\"4\">Page</text>";
        continue;
      }
      out << "<path d=\"M" << x << ' ' << y << " C" << x + 1 << ' ' << y - 2 << ' ' << x + 3 << ' '
          << y + 2 << ' ' << x + 4 << ' ' << y << " Z\" fill=\"#3a6ea5\" stroke=\"#102030\"/>";
    }
    out << "</g>\n";
  }
  out << "</svg>\n";
  return made[n] = file;
}

bool gModules = true;  // --host-alone: false

// The host, with every module of the build or alone.
struct Session {
  qxhost::Host host;
  qxhost::Scenario scenario;
  int64_t pageSize = 0;  // the page open now (0: none)
  DocRef page;
  explicit Session(bool modules) {
    if (modules) {
      host.loadFolder(QX_PLUGIN_DIR);
      if (host.startAll() != 0) std::fprintf(stderr, "page bench: a module did not start\n");
    }
    host.idle();
    qxhost::addDocumentCommands(scenario);
  }
};

Session& session() {
  static Session* s = new Session(gModules);  // lives as long as the modules' libraries
  return *s;
}

void closeAll(Session& s) {
  Model& m = Model::current();
  for (DocRef d : m.documents()) m.closeDocument(d);
  qxhost::undo::reset();
  s.pageSize = 0;
}

// The page of n objects open in the session, the only document (opened once for the
// commands that follow).
DocRef openPage(Session& s, int64_t n) {
  if (s.pageSize == n && Model::current().valid(s.page)) return s.page;
  closeAll(s);
  if (!s.scenario.run(s.host, "open " + drawing(n).string())) return {};
  s.pageSize = n;
  s.page = Model::current().currentDocument();
  return s.page;
}

// A path in the middle of the page.
ArtRef middlePath(DocRef d) {
  std::vector<ArtRef> paths;
  Model::current().forEachArt(d, [&](ArtRef a, int) {
    ArtType t{};
    if (Model::current().artType(a, t) == 0 && t == ArtType::Path) paths.push_back(a);
  });
  return paths.empty() ? ArtRef{} : paths[paths.size() / 2];
}

void perObject(benchmark::State& state, const char* name, int64_t n) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_Open(benchmark::State& state) {
  const int64_t n = state.range(0);
  Session& s = session();
  drawing(n);
  double bytes = 0;
  PeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    closeAll(s);
    peak.start();
    state.ResumeTiming();
    if (!s.scenario.run(s.host, "open " + drawing(n).string())) state.SkipWithError("open failed");
    state.PauseTiming();
    bytes += peak.taken();
    state.ResumeTiming();
  }
  perObject(state, "s/object", n);
  state.counters["open_B/object"] =
      bytes / static_cast<double>(state.iterations()) / static_cast<double>(n);
}

// One object's fill changed, as one undo step.
void editOne(ArtRef a, double round) {
  Model& m = Model::current();
  qxhost::undo::beginContext();
  Style st;
  m.style(a, st);
  st.strokeWidth = 1 + round;
  m.setStyle(a, st);
  qxhost::undo::endContext();
}

void BM_EditOne(benchmark::State& state) {
  Session& s = session();
  const DocRef d = openPage(s, state.range(0));
  const ArtRef a = middlePath(d);
  if (!a) state.SkipWithError("no page");
  double round = 0, bytes = 0;
  editOne(a, ++round);  // the first step after opening holds the whole page
  for (auto _ : state) {
    editOne(a, ++round);
    state.PauseTiming();
    bytes += static_cast<double>(qxhost::undo::lastStepBytes());
    state.ResumeTiming();
  }
  state.counters["undo_B/step"] = bytes / static_cast<double>(state.iterations());
}

void BM_UndoOne(benchmark::State& state) {
  Session& s = session();
  const DocRef d = openPage(s, state.range(0));
  const ArtRef a = middlePath(d);
  if (!a) state.SkipWithError("no page");
  double round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    editOne(a, ++round);
    state.ResumeTiming();
    if (!qxhost::undo::undo()) state.SkipWithError("nothing to undo");
  }
}

void BM_SelectAll(benchmark::State& state) {
  Session& s = session();
  if (!openPage(s, state.range(0))) state.SkipWithError("no page");
  const int steps = qxhost::undo::pastSteps();
  for (auto _ : state) {
    if (!s.scenario.run(s.host, "command Select All")) state.SkipWithError("Select All failed");
    state.PauseTiming();
    s.scenario.run(s.host, "command Deselect All");
    state.ResumeTiming();
  }
  state.counters["undo_steps"] = qxhost::undo::pastSteps() - steps;
}

// librsvg: the drawing read and drawn at its size.
void rsvgOpenAndRender(benchmark::State& state) {
  const int64_t n = state.range(0);
  drawing(n);
  double bytes = 0;
  PeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    peak.start();
    state.ResumeTiming();
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(drawing(n).c_str(), &error);
    if (!h) {
      state.SkipWithError("librsvg could not read the drawing");
      if (error) g_error_free(error);
      break;
    }
    state.PauseTiming();
    bytes += peak.taken();
    state.ResumeTiming();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2000, 2000);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, 2000, 2000};
    rsvg_handle_render_document(h, cr, &viewport, nullptr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(h);
  }
  perObject(state, "s/object", n);
  state.counters["open_B/object"] =
      bytes / static_cast<double>(state.iterations()) / static_cast<double>(n);
}
void BM_RsvgOpenAndRender(benchmark::State& state) { rsvgOpenAndRender(state); }
void BM_RsvgOpenAndRenderFloor(benchmark::State& state) { rsvgOpenAndRender(state); }

void sizes(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000}) b->Args({n});
}

BENCHMARK(BM_Open)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditOne)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoOne)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectAll)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RsvgOpenAndRender)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RsvgOpenAndRenderFloor)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--host-alone") gModules = false;
  benchmark::AddCustomContext("host", gModules ? "every module loaded" : "alone");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [n, file] : drawings()) std::filesystem::remove(file);
  return 0;
}
