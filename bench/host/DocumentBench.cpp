// The document model at drawing scale: 100,000 paths in nested groups (1,000 groups of
// 10 groups of 10 paths) opened from SVG, walked for matching art, measured and saved.
// Counters: art objects per second and, for the walk, how many matched. The walks also
// run over a tenth of the drawing: their art per second should stay the same (linear).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "qxhost/Document.h"

namespace {

using namespace qxhost::doc;

// Builds an SVG text of nested groups, then times parsing it, two kinds of walk over the parsed
// model, and writing it back out. The text and the opened documents are cached in function
// statics, so the walks and the save work on shared models and must leave them unchanged. Parsing
// alone makes a new model in each iteration. Rates are based on the art count computed from the
// constants, not on a count taken from the model.
constexpr int kOuter = 1000, kInner = 10, kPaths = 10;
// Counts paths, inner groups and outer groups: 1,000 outer groups give 100,000 + 10,000 + 1,000 =
// 111,000, and 100 give 11,100.
constexpr int artCount(int outer) { return outer * kInner * kPaths + outer * kInner + outer; }
constexpr int kArt = artCount(kOuter);

std::string makeDrawing(int outer) {
  {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">\n";
    for (int g = 0; g < outer; ++g) {
      s += "<g id=\"g" + std::to_string(g) + "\">";
      for (int h = 0; h < kInner; ++h) {
        s += "<g>";
        for (int p = 0; p < kPaths; ++p) {
          // Outer groups stand 40 to a row, 25 units apart, with rows 40 units apart. For g = 41,
          // h = 2, p = 3 the path starts at (31, 46). The last group still ends inside the 1000 x
          // 1000 drawing.
          int x = (g % 40) * 25 + p * 2, y = (g / 40) * 40 + h * 3;
          s += "<path d=\"M" + std::to_string(x) + " " + std::to_string(y) + " C" +
               std::to_string(x + 1) + " " + std::to_string(y - 2) + " " + std::to_string(x + 3) +
               " " + std::to_string(y + 2) + " " + std::to_string(x + 4) + " " + std::to_string(y) +
               " Z\" fill=\"#336699\" stroke=\"#000\"/>";
        }
        s += "</g>";
      }
      s += "</g>\n";
    }
    return s + "</svg>\n";
  }
}

const std::string& drawing() {
  static const std::string text = makeDrawing(kOuter);
  return text;
}

struct Opened {
  Model model;
  DocRef doc;
  int art = 0;
  explicit Opened(int outer) : art(artCount(outer)) {
    std::vector<std::string> w;
    std::string e;
    // The full size reuses the cached text; a smaller one is generated for this call and dropped
    // afterwards.
    doc = openSvgText(model, outer == kOuter ? drawing() : makeDrawing(outer), "bench.svg", w, e);
  }
};

// The whole drawing (range 0 = 1000) or a part of it.
Opened& opened(int outer = kOuter) {
  // Held by pointer because indexing the map must first create an empty entry, and Opened cannot
  // be built without its size.
  static std::map<int, std::unique_ptr<Opened>> docs;
  auto& o = docs[outer];
  if (!o) o = std::make_unique<Opened>(outer);
  return *o;
}

void BM_OpenSvg(benchmark::State& state) {
  const std::string& text = drawing();
  for (auto _ : state) {
    // The model lives inside the loop, so its destruction is timed along with the parsing.
    Model m;
    std::vector<std::string> w;
    std::string e;
    DocRef d = openSvgText(m, text, "bench.svg", w, e);
    if (!d) state.SkipWithError(e.c_str());
    benchmark::DoNotOptimize(d);
  }
  state.counters["art/s"] = benchmark::Counter(kArt, benchmark::Counter::kIsIterationInvariantRate);
}
// A fixed count replaces the library's own search for an iteration count, which keeps this slow
// row short.
BENCHMARK(BM_OpenSvg)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MatchingWalk(benchmark::State& state) {
  Opened& o = opened(static_cast<int>(state.range(0)));
  size_t found = 0;
  for (auto _ : state) {
    auto set = o.model.matching(o.doc, {{static_cast<int16_t>(ArtType::Path), 0, 0}});
    found = set.size();
    benchmark::DoNotOptimize(set.data());
  }
  state.counters["matched"] = static_cast<double>(found);
  // Divides all the art by the time, not just the matches, so the rows for 100 and 1,000 groups
  // compare directly.
  state.counters["art/s"] =
      benchmark::Counter(o.art, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MatchingWalk)->Arg(100)->Arg(kOuter)->Unit(benchmark::kMillisecond);

void BM_BoundsOfEverything(benchmark::State& state) {
  Opened& o = opened(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double area = 0;
    o.model.forEachArt(o.doc, [&](ArtRef a, int) {
      Rect r;
      o.model.artBounds(a, bounds::kStrokeByPreference, r);
      // The sum serves only to make every measured rectangle count towards a result that the
      // compiler has to keep.
      area += (r.right - r.left) * (r.top - r.bottom);
    });
    benchmark::DoNotOptimize(area);
  }
  state.counters["art/s"] =
      benchmark::Counter(o.art, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BoundsOfEverything)->Arg(100)->Arg(kOuter)->Unit(benchmark::kMillisecond);

void BM_SaveSvg(benchmark::State& state) {
  // The default argument opens the full drawing, which is why kArt is the right count for the rate
  // below.
  Opened& o = opened();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = svgText(o.model, o.doc);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["art/s"] = benchmark::Counter(kArt, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SaveSvg)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
